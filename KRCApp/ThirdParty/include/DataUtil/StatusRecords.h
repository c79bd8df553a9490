#pragma once
// Small public status records that the meeting and participant services hand to the application,
// each filled from its core twin.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/EnumRecords.h"

namespace KRCSDK {

// How a participant or the room takes part in the meeting's audio.
enum AudioType : int32_t {
    AudioTypeNone = 0,
    AudioTypeVoIP = 1,
    AudioTypeTelephone = 2,
};

struct AudioStatus {
    AudioType audioType = AudioTypeNone;
    bool isMuted = false;
};

struct VideoStatus {
    bool hasSource = false;
    bool isReceiving = false;
    bool isSending = false;
    bool canControl = false;
};

struct CameraControlStatus {
    bool canIRequestControl = false;
    bool amIControlling = false;
    bool canSwitchCamera = false;
    bool canMoveCamera = false;
    bool canVavuCamera = false;
};

// 0 none, 1 to 6 the six skin tones.
enum HandSkinTone : int32_t {
    HandSkinToneNone = 0,
    HandSkinTone1 = 1,
    HandSkinTone2 = 2,
    HandSkinTone3 = 3,
    HandSkinTone4 = 4,
    HandSkinTone5 = 5,
    HandSkinTone6 = 6,
};

struct HandStatus {
    bool isRaised = false;
    int64_t raisedTime = 0;
    HandSkinTone skinTone = HandSkinToneNone;
};

struct SpotlightStatus {
    bool isInSpotlightMode = false;
    std::vector<int32_t> spotlightedUserIDs;
};

struct SharingStatus {
    SharingState sharingStatus = SharingStateNone;
    bool canShareToBO = false;
    bool isSharingToBO = false;
};

// Whether and when sharing to the room's meeting is allowed, with the room's numbers.
enum KRSharePrivilegeType : int32_t {
    KRSharePrivilegeTypeEnableShare = 0,
    KRSharePrivilegeTypeDisableShare = 1,
    KRSharePrivilegeTypeDisableParticipantShare = 2,
    KRSharePrivilegeTypeDisableStartShareWhileOthersShare = 3,
    KRSharePrivilegeTypeDisableStartShareWhileGuestsInMeeting = 4,
    KRSharePrivilegeTypeDisableStartShareWhileCloudWB = 5,
    KRSharePrivilegeTypeDisableStartShareInBOWhileMainSessionShare = 6,
    KRSharePrivilegeTypeDisableStartShareInSimulive = 7,
    KRSharePrivilegeTypeDisableStartShareForDSOnly = 8,
};

enum MeetingSharePrivilegeType : int32_t {
    MeetingSharePrivilegeTypeUnknown = -1,
    MeetingSharePrivilegeTypeHostGrab = 0,
    MeetingSharePrivilegeTypeLockShare = 1,
    MeetingSharePrivilegeTypeAnyoneGrab = 2,
    MeetingSharePrivilegeTypeMultiShare = 3,
};

struct MeetingShareSetting {
    bool isMultiShare = false;
    bool isMultiShareDisabled = false;
    KRSharePrivilegeType sharePrivilegeSettingType = KRSharePrivilegeTypeEnableShare;
    MeetingSharePrivilegeType meetingShareSettingType = MeetingSharePrivilegeTypeUnknown;
    bool isSharePrivilegeSettingLocked = false;
};

// What the room's screens show while they ask for a share.
enum SharingInstructionDisplayState : int32_t {
    SharingInstructionDisplayStateNone = 0,
    SharingInstructionDisplayStateLaptop = 1,
    SharingInstructionDisplayStateIOSDevice = 2,
    SharingInstructionDisplayStateCamera = 3,
};

// Texts the room shows people in it for sharing to it; passed through, never stored or logged.
struct AirplayBlackMagicStatus {
    SharingInstructionDisplayState shareInstructionDisplayState = SharingInstructionDisplayStateNone;
    std::string wifiName;
    std::string serverName;
    std::string password;
    std::string directPresentationPairingCode;
    std::string directPresentationSharingKey;
    bool isAirHostClientConnected = false;
    bool isBlackMagicConnected = false;
    bool isBlackMagicDataAvailable = false;
    bool isSharingBlackMagic = false;
    bool isDirectPresentationConnected = false;
    bool isBlackMagicSharingLocallyAvailable = false;
    bool isBlackMagicSharingLocally = false;
};

struct ConfDeviceLockStatus {
    bool isLocked = false;
    int32_t remainTimeSec = 0;
    int32_t wrongPswInputCount = 0;
};

struct HardwareStatus {
    bool isMicDisabled = false;
    bool isCameraDisabled = false;
};

} // namespace KRCSDK
