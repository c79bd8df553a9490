#pragma once
// Paired meeting clients and companion devices of a room: the client with its device and features,
// the companion-list item, the request to operate a paired device, the companion-room notices and
// the invited attendee that smart tags match; and the text of the meeting-asset bit set.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCollaborationEnums.h"

namespace KRC {

// Meeting-asset bits: 1 summary, 2 recording, 4 whiteboard. "None" for 0, else " +Summary",
// " +Recording", " +Whiteboard" per set bit followed by the text of the remaining unnamed bits.
Pmx::CStringT<char> StringifyMeetingAssets(int64_t flags);

struct KRCCompanionDeviceInfo {
    int32_t companionItemType = 0;
    Pmx::CStringT<char> deviceName;
    int32_t platformType = 0;
};

struct KRCControllerDeviceInfo {
    Pmx::CStringT<char> platform;
    Pmx::CStringT<char> OSVersion;
    Pmx::CStringT<char> model;
    Pmx::CStringT<char> ipAddress;
    Pmx::OptionalField<KRCCompanionDeviceInfo> companionDeviceInfo;
};

struct KRCKMCFeatureListInfo {
    int32_t supportsUnpairAfterMeeting = 0;
    int32_t supportsInputPassword = 0;
    int64_t supportsClaimAndSaveAssets = 0; // meeting-asset bits
    int32_t supportsVRTRecord = 0;
};

struct KRCKMCFeatureCapability {
    int32_t isMeetingSummaryEnabled = 0;
    int32_t isCloudRecordingEnabled = 0;
};

// One paired meeting client.
struct KRCKMCInfo {
    Pmx::CStringT<char> userJID;
    KRCControllerDeviceInfo controllerDeviceInfo;
    Pmx::CStringT<char> UUID;
    uint64_t socketID = 0;
    KRCKMCFeatureListInfo kmcFeatureListInfo;
};

// One entry of the room's companion list.
struct KRCCompanionModeItem {
    Pmx::CStringT<char> ID;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> avatarUrl;
    KRCCompanionDeviceInfo deviceInfo;
    uint64_t socketID = 0;
    KRCKMCFeatureListInfo kmcFeatureListInfo;
    KRCKMCFeatureCapability kmcFeatureCapability;
};

struct KRCOperatePairedDeviceReq {
    int32_t action = 0;
    Pmx::CStringT<char> deviceID;
    uint64_t socketID = 0;
};

struct KRCCompanionKRInitInfo {
    Pmx::CStringT<char> companionKRID;
    Pmx::CStringT<char> companionKRName;
};

struct KRCCompanionKRDisconnectInfo {
    KRCCompanionKRDisconnectReason reason = KRCCompanionKRDisconnectReason(0);
    Pmx::CStringT<char> disconnectMessage;
};

struct KRCCompanionKRCommonNot {
    KRCCompanionKRCommonNotifyType type = KRCCompanionKRCommonNotifyTypeUnknown;
    Pmx::OptionalField<KRCCompanionKRDisconnectInfo> disconnectInfo;
};

struct KRCMeetingInvitationAttendee {
    Pmx::CStringT<char> displayName;
    Pmx::CStringT<char> email;
    Pmx::CStringT<char> avatarUrl;
    Pmx::CStringT<char> jid;
};

std::ostream &operator<<(std::ostream &os, const KRCCompanionDeviceInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCControllerDeviceInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCKMCFeatureListInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCKMCFeatureCapability &r);
std::ostream &operator<<(std::ostream &os, const KRCKMCInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionModeItem &r);
std::ostream &operator<<(std::ostream &os, const KRCOperatePairedDeviceReq &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRInitInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRDisconnectInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRCommonNot &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingInvitationAttendee &r);

} // namespace KRC
