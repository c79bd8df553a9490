#pragma once
// Pinning share sources to the room's screens, the pin status of each screen, and the
// notifications about who owns a shared whiteboard or joins a whiteboard device.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCollaborationEnums.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCSharingEnums.h"

namespace KRC {

// What to pin where. shareType: 0-2 as received, 255 when the received value is outside 0-2, -1 when the room
// names none.
struct KRCPinShareSourceOnScreenPinInfo {
    KRCMeetingScreen screenIndex{};
    int32_t userID = 0;
    int32_t sourceID = 0;
    int32_t pinAfterDoubleConfirm = 0;
    KRCConfInstType confInstType{};
    int32_t shareType = -1;
};

struct KRCPinShareSourceOnScreenPinInstructionInfo {
    int32_t showInstruction = 0;
};

// action: 0 pin (pinInfo), 1 instruction (instructionInfo), -1 unknown (also until the room names it).
struct KRCPinShareSourceOnScreenReq {
    int32_t action = -1;
    KRCPinShareSourceOnScreenPinInfo pinInfo;
    KRCPinShareSourceOnScreenPinInstructionInfo instructionInfo;
};

// Pin state of one screen. screenIndex: 0-2 the room's screens, 100 the confidence monitor, -1 none.
struct KRCPinStatusOfScreen {
    int32_t screenIndex = -1;
    int32_t canBePinned = 0;
    std::vector<uint32_t> pinnedUserIDs;
    KRCScreenLayout screenLayout{};
    int32_t pinnedShareUserID = 0;
    KRCShareSourceType shareSourceType{};
    int32_t canPinShare = 0;
    KRCCanNotPinShareReason canNotPinShareReason = KRCCanNotPinShareReasonUnknown;
    int32_t isKRW = 0; // the screen belongs to a room whiteboard device
    int32_t isThumbnailScreen = 0;
    int32_t isWebinarLiveFeedScreen = 0;
    KRCCanNotPinVideoReason whyCanNotPinVideo{};
    // The kind of the share pinned here (0-2, 255 for a kind the room names outside them, -1 unset) and the
    // kinds the screen lists, both passed on to the room as they came.
    int32_t pinnedShareType = -1;
    std::vector<uint32_t> shareTypes;
    int32_t pinnedShareSourceID = 0;
};

// The room reports the pin status of its screens.
struct KRCMTUpdateScreenStatueForPinNot {
    std::vector<KRCPinStatusOfScreen> pinStatusList;
    Pmx::OptionalField<KRCPinShareWarningType> warningType;
};

struct KRCWhiteboardOwner {
    Pmx::CStringT<char> userId;
    Pmx::CStringT<char> userName;
};

// A meeting client reports a change of whiteboard owner.
struct KRCKMCChangeWhiteboardOwnerNot {
    Pmx::CStringT<char> docId;
    KRCWhiteboardOwner owner;
    KRCKMCChangeWhiteboardOwnerErrorCode errorCode{};
    KRCKMCChangeWhiteboardOwnerTriggerReason triggerReason{};
};

// The same change relayed for a room whiteboard device.
struct KRCKRWOwnerChangeNot {
    KRCKMCChangeWhiteboardOwnerNot kmcChangeWhiteboardOwnerNot;
    Pmx::CStringT<char> kmcUserId;
};

// A user joins (type 0) or leaves (any other type) a room whiteboard device.
struct KRCOnKRWUserChangeNot {
    int32_t type = 0;
    int32_t userId = 0;
};

std::ostream &operator<<(std::ostream &os, const KRCPinShareSourceOnScreenPinInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCPinShareSourceOnScreenPinInstructionInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCPinShareSourceOnScreenReq &r);
std::ostream &operator<<(std::ostream &os, const KRCPinStatusOfScreen &r);
std::ostream &operator<<(std::ostream &os, const KRCMTUpdateScreenStatueForPinNot &r);
std::ostream &operator<<(std::ostream &os, const KRCWhiteboardOwner &r);
std::ostream &operator<<(std::ostream &os, const KRCKMCChangeWhiteboardOwnerNot &r);
std::ostream &operator<<(std::ostream &os, const KRCKRWOwnerChangeNot &r);
std::ostream &operator<<(std::ostream &os, const KRCOnKRWUserChangeNot &r);

} // namespace KRC
