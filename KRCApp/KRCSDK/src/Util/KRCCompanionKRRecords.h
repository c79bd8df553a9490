#pragma once
// Companion rooms (other room systems joining the same meeting as companions): their cameras and
// control devices, the breakout room they are in and the disclaimers they agreed to.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCollaborationEnums.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCVideoSettingsRecords.h"

namespace KRC {

// A request about a companion room; only renaming is known.
struct KRCCompanionKRCommonReq {
    KRCCompanionKRCommonRequestType requestType = KRCCompanionKRCommonRequestTypeUnknown;
    Pmx::CStringT<char> companionKRID;
    Pmx::CStringT<char> companionKRName;
};

// The devices of one companion room.
struct KRCCompanionKRDeviceInfo {
    Pmx::CStringT<char> companionKRID;
    std::vector<KRCDevice> cameraList;
    Pmx::OptionalField<KRCCameraControlInfo> mainCameraInfo; // the camera in use and its controls
    int32_t canSwitchCameraForVideo = 0;
    std::vector<KRCDevice> switchableCameras;
    std::vector<KRCDevice> comDeviceList; // serial control devices
    std::vector<KRCCameraControlInfo> multiCameraInfo;
    int32_t allowSmartGalleryAndMultiCameraParallel = 0;
    // Two until the room says otherwise: a room that never sends its count would otherwise hold every multi-camera
    // choice as past its maximum (a maximum of 0 is reached before any camera is chosen).
    int32_t maxMultiCameraCount = 2;
    int32_t isCameraEnable = 0;
    Pmx::CStringT<char> companionKRName;
};

// The whole list of companion rooms with their devices, as the room reports it.
struct KRCCompanionKRDeviceUpdateNot {
    std::vector<KRCCompanionKRDeviceInfo> companionKRDeviceInfos;
};

// The user's own video appearance in the meeting with this event ID.
struct KRCMeetingVideoSettingsNot {
    KRCMyVideoSettings myVideoSettings;
    Pmx::CStringT<char> eventID;
};

// The breakout room a companion room is in; token joins it and never reaches the log.
struct KRCCompanionKRBOInfo {
    Pmx::CStringT<char> boID;
    int32_t reason = 0; // why the companion room moved
    Pmx::CStringT<char> title;
    Pmx::CStringT<char> token;
};

// What the companion room's users agreed to.
struct KRCCompanionKRDisclaimerInfo {
    int32_t agreedRecording = 0;
    int32_t agreedArchiving = 0;
    int32_t agreedLiveStream = 0;
    int32_t agreedMeetingSummary = 0;
    int32_t agreedMeetingQuery = 0;
    int32_t agreedVRTPlus = 0;
};

struct KRCCompanionKRInfo {
    Pmx::OptionalField<KRCCompanionKRBOInfo> boInfo;
    Pmx::OptionalField<KRCCompanionKRDisclaimerInfo> disclaimerInfo;
};

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRDeviceInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRBOInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRDisclaimerInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRInfo &r);

} // namespace KRC
