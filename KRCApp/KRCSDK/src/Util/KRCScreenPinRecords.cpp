#include "Util/KRCScreenPinRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCPinShareSourceOnScreenPinInfo &r) {
    return os << "screenIndex = " << StringFromKRCMeetingScreen(r.screenIndex) << ", userID = " << r.userID
              << ", sourceID = " << r.sourceID << ", pinAfterDoubleConfirm = " << DumpBoolWord(r.pinAfterDoubleConfirm)
              << ", confInstType = " << StringFromKRCConfInstType(r.confInstType);
}

std::ostream &operator<<(std::ostream &os, const KRCPinShareSourceOnScreenPinInstructionInfo &r) {
    return os << "showInstruction = " << DumpBoolWord(r.showInstruction);
}

std::ostream &operator<<(std::ostream &os, const KRCPinShareSourceOnScreenReq &r) {
    switch (r.action) {
    case 0:
        os << "action = "
           << "Pin, pinInfo: " << r.pinInfo;
        break;
    case 1:
        os << "action = "
           << "Instruction, pinInstructionInfo: " << r.instructionInfo;
        break;
    case -1:
        os << "Unknown";
        break;
    default:
        break;
    }
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCPinStatusOfScreen &r) {
    return os << "screenIndex = " << r.screenIndex << ", canBePinned = " << DumpBoolWord(r.canBePinned)
              << ", pinnedUserIDs.size() = " << r.pinnedUserIDs.size()
              << ", screenLayout = " << StringFromKRCScreenLayout(r.screenLayout)
              << ", pinnedShareUserID = " << r.pinnedShareUserID << ", pinnedShareSourceID = " << r.pinnedShareSourceID
              << ", shareSourceType = " << StringFromKRCShareSourceType(r.shareSourceType)
              << ", canPinShare = " << DumpBoolWord(r.canPinShare)
              << ", canNotPinShareReason = " << StringFromKRCCanNotPinShareReason(r.canNotPinShareReason)
              << ", isKRW = " << DumpBoolWord(r.isKRW) << ", isThumbnailScreen = " << DumpBoolWord(r.isThumbnailScreen)
              << ", isWebinarLiveFeedScreen = " << DumpBoolWord(r.isWebinarLiveFeedScreen)
              << ", whyCanNotPinVideo = " << StringFromKRCCanNotPinVideoReason(r.whyCanNotPinVideo);
}

std::ostream &operator<<(std::ostream &os, const KRCMTUpdateScreenStatueForPinNot &r) {
    os << "pinStatusList: ";
    for (const auto &status : r.pinStatusList)
        os << status << "\n";
    if (r.warningType) os << ", warningType = " << StringFromKRCPinShareWarningType(r.warningType.Get());
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCWhiteboardOwner &) {
    return os << "userId = " << kDumpMask << "userName = " << kDumpMask;
}

std::ostream &operator<<(std::ostream &os, const KRCKMCChangeWhiteboardOwnerNot &r) {
    return os << "docId = " << MaskFrontHalfForLog(r.docId) << "owner = " << r.owner
              << "errorCode = " << StringFromKRCKMCChangeWhiteboardOwnerErrorCode(r.errorCode)
              << "triggerReason = " << StringFromKRCKMCChangeWhiteboardOwnerTriggerReason(r.triggerReason);
}

std::ostream &operator<<(std::ostream &os, const KRCKRWOwnerChangeNot &r) {
    return os << "kmcUserId = " << kDumpMask << ", kmcChangeWhiteboardOwnerNot: " << r.kmcChangeWhiteboardOwnerNot;
}

std::ostream &operator<<(std::ostream &os, const KRCOnKRWUserChangeNot &r) {
    return os << "type = " << (r.type == 0 ? "Join" : "Leave") << ", userId = " << r.userId;
}

} // namespace KRC
