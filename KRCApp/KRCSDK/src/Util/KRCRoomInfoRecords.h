#pragma once
// The connected room as the controller learns it: identity, settings profiles, what its operating
// system lets the controller do, the controller's own device capability, cameras and virtual
// backgrounds.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCVideoSettingsRecords.h"

namespace KRC {

// Identity of the connected room, from its init-info snapshot.
struct KRRoomInfo {
    Pmx::OptionalField<Pmx::CStringT<char>> email;
    Pmx::OptionalField<int32_t> loginType;                 // a KRCLoginType value
    Pmx::OptionalField<Pmx::CStringT<char>> meetingNumber; // the room's personal meeting number
    Pmx::OptionalField<Pmx::CStringT<char>> roomName;
    Pmx::OptionalField<Pmx::CStringT<char>> accountEmail; // of the account that owns the room
    Pmx::OptionalField<Pmx::CStringT<char>> platform;
    Pmx::OptionalField<Pmx::CStringT<char>> roomVersion;
    Pmx::OptionalField<Pmx::CStringT<char>> roomDisplayVersion;
    Pmx::OptionalField<Pmx::CStringT<char>> firmwareVersion;
    Pmx::CStringT<char> chromiumVersion; // the room's embedded browser engine
    Pmx::OptionalField<Pmx::CStringT<char>> osAccountName;
    Pmx::OptionalField<Pmx::CStringT<char>> deviceID;
    Pmx::OptionalField<Pmx::CStringT<char>> deviceName;
    Pmx::OptionalField<Pmx::CStringT<char>> deviceType;
    Pmx::OptionalField<int64_t> supportRoomTypes;  // bit set
    Pmx::OptionalField<int64_t> supportLoginTypes; // bit set
    Pmx::OptionalField<int32_t> autoAnswerOn;
    Pmx::OptionalField<int32_t> autoAnswerEnabled;
};

// One settings profile the room offers. issueDevices: 0 microphone, 1 speaker, 2 camera.
struct KRCRoomProfile {
    Pmx::CStringT<char> profileID;
    Pmx::CStringT<char> profileName;
    uint32_t isSelected = 0;
    std::vector<uint32_t> issueDevices;
};

// What the room's operating system lets the controller do.
struct KRCRoomCapability {
    int32_t osAutoLogin = 0;
    int32_t shutdownOS = 0;
    int32_t restartOS = 0;
    int32_t notSupportDigitalSignage = 0;
    int32_t notSupportMicAdvancedOption = 0;
};

// What the controller's own device can do; reported to the room on connection and when microphone
// access changes.
struct KRCDeviceCapability {
    int32_t ultrasoundCapability = 0;
    int32_t hasMicrophone = 0;
    int32_t microphoneAccessStatus = 0;
};

// One camera of the room as the controller may steer it.
struct KRCCameraControlInfo {
    Pmx::CStringT<char> deviceID;
    int32_t canCurrentCameraBeControlled = 0;
    int32_t ownVideoMirrored = 0;
    Pmx::OptionalField<KRCCameraPresetInfo> cameraPresetInfo;
    Pmx::OptionalField<int32_t> panTiltSpeedPercentage;
    int32_t smartCameraCapability = 0; // bit set
    KRCSmartCameraMode smartCameraMode;
    Pmx::OptionalField<int32_t> directorPosition; // 0-2
};

// One virtual background image.
struct KRCVirtualBackground {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> bigImageURL;
    Pmx::CStringT<char> smallImageURL;
    int32_t isDownloadedOnKR = 0; // the image is on the room
    int32_t resourceType = 0;
    Pmx::CStringT<char> downloadFileId;
    int32_t isTempVB = 0;
};

// The room's virtual backgrounds and their settings.
struct KRCVirtualBackgroundList {
    std::vector<KRCVirtualBackground> backgrounds;
    Pmx::OptionalField<Pmx::CStringT<char>> selectedVirtualBackgroundID;
    Pmx::OptionalField<int32_t> isEnableGreenScreen;
    Pmx::OptionalField<int32_t> isSupportSmart;
    Pmx::OptionalField<int32_t> isSupportGreenScreen;
    Pmx::OptionalField<int32_t> isSettingLockedOnWeb;
    Pmx::OptionalField<int32_t> isForceEnabledOnWeb;
    Pmx::OptionalField<int32_t> isImmersiveCutOut;
    Pmx::OptionalField<int32_t> isSupportBlur;
};

std::ostream &operator<<(std::ostream &os, const KRRoomInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCRoomProfile &r);
std::ostream &operator<<(std::ostream &os, const KRCRoomCapability &r);
std::ostream &operator<<(std::ostream &os, const KRCDeviceCapability &r);
std::ostream &operator<<(std::ostream &os, const KRCCameraControlInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCVirtualBackground &r);
std::ostream &operator<<(std::ostream &os, const KRCVirtualBackgroundList &r);

} // namespace KRC
