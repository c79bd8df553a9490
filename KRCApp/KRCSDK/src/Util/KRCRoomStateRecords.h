#pragma once
// Room-side state that the init snapshot carries and the pre-meeting context stores: the meeting
// list, devices, generic settings, feature flags, profiles, screen lock, presence, BYOD mode,
// transferable meetings and the data-collection option.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCContactEnums.h"
#include "Util/KRCFeatureListInfo.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCVideoSettingsRecords.h"

namespace KRC {

// The room's meeting status (the room-level call status).
enum KRCMeetingStatus : int32_t {
    KRCMeetingStatusNotInMeeting = 0,
    KRCMeetingStatusConnectingMeeting = 1,
    KRCMeetingStatusInMeeting = 2,
    KRCMeetingStatusLoggedOut = 3,
};

struct KRCMeetingList {
    int64_t result = 0; // the room's result code of the list (0 success)
    std::vector<KRCMeetingItem> meetingItems;
};

// The room's camera boundary: whether it is supported and configured, the smart camera modes
// (bits) in which it can be used and those in which it is on.
struct KRCBoundaryInfo {
    bool supportsBoundary = false;
    bool isBoundaryConfigured = false;
    int32_t cameraBoundaryCapability = 0;
    Pmx::OptionalField<int32_t> cameraBoundaryEnableStatus;
};

// The room's audio and video devices, one complete snapshot; the first three lists are read by the
// pre-meeting context. The camera members after the volumes describe the current camera.
struct KRCDeviceInfos {
    std::vector<KRCDevice> microphones;
    std::vector<KRCDevice> speakers;
    std::vector<KRCDevice> cameras;
    // Absent when the snapshot does not carry the volume, so that a device change without one leaves the
    // operator's volume as it was instead of showing 0.
    Pmx::OptionalField<float> micVolume;
    Pmx::OptionalField<float> speakerVolume;
    bool aecDisabled = false;
    bool canCurrentCameraBeControlled = false;
    bool ownVideoMirrored = false;
    bool micVolumeAdjustable = true;
    bool speakerVolumeAdjustable = true;
    Pmx::OptionalField<bool> agcDisabled;
    bool canSwitchCameraForVideo = false;
    Pmx::OptionalField<KRCCameraPresetInfo> cameraPresetInfo;
    std::vector<KRCDevice> switchableCameras;
    int32_t confirmedCombinedMicCount = 0;
    bool highlyReverberantRoom = false;
    std::vector<KRCDevice> comDeviceList;
    Pmx::OptionalField<int32_t> panTiltSpeedPercentage;
    int32_t micPermissionStatus = 0; // 0 allowed, 1 declined, 2 not determined
    Pmx::OptionalField<int32_t> advancedNoiseSuppressionMode; // 0 auto, 1 high, 2 off
    Pmx::OptionalField<bool> hardwareTroubleshootingEnabled;
    std::vector<KRCDevice> additionalDevices;
    int32_t smartCameraCapability = 1;
    KRCSmartCameraMode smartCameraMode{1, 0};
    bool multiCameraEnabled = false;
    std::vector<KRCCameraControlInfo> multiCameraControlInfos;
    bool allowSmartGalleryAndMultiCameraParallel = false;
    Pmx::OptionalField<KRCMyVideoSettings> myVideoSettings;
    int32_t maxMultiCameraCount = 2;
    Pmx::OptionalField<bool> audioFramingEnabled;
    Pmx::OptionalField<KRCDirectionalAudio> directionalAudio;
    Pmx::OptionalField<KRCIntelligentDirectorInfo> intelligentDirectorInfo;
    int32_t multiCameraParallelNumInSmartGallery = 0;
    Pmx::OptionalField<KRCBoundaryInfo> cameraBoundaryInfo;
    bool speakerVolumeLocked = false;
    Pmx::OptionalField<KRCMicrophoneFeatureList> micFeatureList;
    bool disableNoiseSuppressionOperation = false;
};

// The controller's generic settings in the room. Flags hold 0 or 1; the two optional ones are set only
// when the room reported them.
struct KRCGenericSettings {
    int32_t isMyVideoHidden = 0;
    // The room mutes the controller's audio or its video (or both) when a meeting begins.
    int32_t isMyAudioVideoMutedWhenMeetingBegins = 0;
    // The room reports a sharing-optimisation state at all.
    int32_t isVideoSharingOptimizable = 0;
    int32_t isVideoSharingOptimized = 0;
    Pmx::OptionalField<int32_t> ultrasoundEnabledManually;
    Pmx::OptionalField<int32_t> isConfSelfVideoExpanded;
    int32_t isRoomPasscodeProtectionEnabled = 0;
};

// One problem report or log upload: the room's result and the request it answers (a response),
// or 0 and no request (a notice).
struct KRCUploadKaloLogsInfo {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    Pmx::CStringT<char> email;
    Pmx::OptionalField<Pmx::CStringT<char>> subject;
    Pmx::OptionalField<Pmx::CStringT<char>> body;
    Pmx::OptionalField<Pmx::CStringT<char>> caseID;
    Pmx::OptionalField<int32_t> logType; // bit set of the logs sent
};

struct KRCRoomProfileList {
    std::vector<KRCRoomProfile> profiles;
};

// The room's lock-screen state, each member set only when the room sent it; flags hold 0 or 1. The pass
// code is never logged.
struct KRCScreenLockStatus {
    Pmx::OptionalField<int32_t> screenLockEnabled;
    Pmx::OptionalField<int32_t> screenLocked;
    Pmx::OptionalField<Pmx::CStringT<char>> passCode;
    Pmx::OptionalField<uint64_t> lockTimeOut; // seconds
    Pmx::OptionalField<int32_t> digitalScreensaverEnabled;
    Pmx::OptionalField<int32_t> skipSetUpPinCode;
    Pmx::OptionalField<int32_t> cancelIncomingSharing;
};

struct KRCPresenceInfo {
    KRCPresenceType presenceType = KRCPresenceTypeOffline;
    int32_t presenceStatus = 0;
};

enum KRCBYODModeStatus : int32_t {
    KRCBYODModeStatusIDLE = 0,
    KRCBYODModeStatusPlugin = 1,
    KRCBYODModeStatusInactive = 2,
    KRCBYODModeStatusActive = 3,
};

// Bits of KRCBYODInfo::capability.
enum KRCBYODCapability : int32_t {
    KRCBYODCapabilityHDMI = 1, // the room can take the laptop's HDMI input as well
};

// The values the room may leave out are optional: absent is not the same as off.
struct KRCBYODInfo {
    KRCBYODModeStatus status = KRCBYODModeStatusIDLE;
    Pmx::OptionalField<KRCDevice> cameraInfo; // the camera used in BYOD mode
    Pmx::OptionalField<bool> autoFramingOn;
    Pmx::OptionalField<bool> microphoneMuted;
    Pmx::OptionalField<int32_t> speakerVolume;
    bool supportManuallyOperate = false;
    int32_t capability = 0; // bits of KRCBYODCapability
    bool isHDMIReady = false;
    bool removeVolumeForShareInBYOD = false;
    bool showDisabledTip = false; // the room asks for the tip that BYOD mode is disabled
    bool supportEmergencyCall = false;
};

// A meeting running on another device of the account that the room can take over: the device,
// then the meeting.
struct KRCTransferMeetingInfo {
    Pmx::CStringT<char> deviceName;
    Pmx::CStringT<char> deviceID;
    Pmx::CStringT<char> resource;
    int32_t deviceType = 0; // 1..4, 0 for any other code
    Pmx::CStringT<char> meetingNumber;
    Pmx::CStringT<char> meetingTopic;
    Pmx::CStringT<char> hostName;
};

// Where and whether usage data may be collected.
struct KRCPAAPCollectionOption {
    Pmx::CStringT<char> collectionUrl;
    int32_t toggle = 0;
    int32_t disableLegacyEventTracker = 0;
};

} // namespace KRC

namespace KRC {

// A change of the room's virtual background or of its detection.
struct KRCVBUpdateNot {
    Pmx::OptionalField<Pmx::CStringT<char>> selectedVirtualBackgroundID;
    int32_t isDetecting = 0;
    Pmx::OptionalField<int32_t> detectResult;
    Pmx::OptionalField<int32_t> isEnableGreenScreen;
    Pmx::OptionalField<int32_t> isImmersiveCutOut;
};

} // namespace KRC
