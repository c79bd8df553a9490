#pragma once
// Small public status records that the meeting and participant services hand to the application,
// each filled from its core twin.

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

struct AudioStatus {
    int32_t audioType = 0; // AudioType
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

struct HandStatus {
    bool isRaised = false;
    int64_t raisedTime = 0;
    int32_t skinTone = 0; // HandSkinTone
};

struct SpotlightStatus {
    bool isInSpotlightMode = false;
    std::vector<int32_t> spotlightedUserIDs;
};

struct SharingStatus {
    int32_t sharingStatus = 0; // SharingState
    bool canShareToBO = false;
    bool isSharingToBO = false;
};

struct MeetingShareSetting {
    bool isMultiShare = false;
    bool isMultiShareDisabled = false;
    int32_t sharePrivilegeSettingType = 0; // KRSharePrivilegeType
    int32_t meetingShareSettingType = -1;  // MeetingSharePrivilegeType
    bool isSharePrivilegeSettingLocked = false;
};

// Texts the room shows people in it for sharing to it; passed through, never stored or logged.
struct AirplayBlackMagicStatus {
    int32_t shareInstructionDisplayState = 0; // SharingInstructionDisplayState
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
