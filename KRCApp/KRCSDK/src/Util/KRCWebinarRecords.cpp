#include "Util/KRCWebinarRecords.h"

#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCOptionalDump.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCNewJoinFlowInfo &r) {
    return os << "showVideo = " << DumpBoolWord(r.showVideo) << ", videoOn = " << DumpBoolWord(r.videoOn)
              << ", canTurnOnVideo = " << DumpBoolWord(r.canTurnOnVideo)
              << ", showAudio = " << DumpBoolWord(r.showAudio) << ", audioOn = " << DumpBoolWord(r.audioOn)
              << ", canTurnOnAudio = " << DumpBoolWord(r.canTurnOnAudio);
}

std::ostream &operator<<(std::ostream &os, const KRCBackstageInfo &r) {
    return os << "showWelcomeGuide = " << DumpBoolWord(r.showWelcomeGuide)
              << ", status = " << StringFromKRCBackstageStatus(r.status)
              << ", videoPreviewInfo : " << r.videoPreviewInfo << ", webinarVolume = " << r.webinarVolume
              << ", isShowingWebinarLiveFeed = " << DumpBoolWord(r.isShowingWebinarLiveFeed)
              << ", canSwitchBetweenBackstageContentAndLiveFeed = "
              << DumpBoolWord(r.canSwitchBetweenBackstageContentAndLiveFeed)
              << ", canPanelistMoveBetweenWebinarAndBackstage = "
              << DumpBoolWord(r.canPanelistMoveBetweenWebinarAndBackstage)
              << ", showVideoPreview = " << DumpBoolWord(r.showVideoPreview);
}

std::ostream &operator<<(std::ostream &os, const KRCBackstageNot &r) {
    return os << "backstageInfo = " << r.backstageInfo
              << ", errorType = " << StringFromKRCBackstageErrorType(r.errorType) << ", errorCode = " << r.errorCode;
}

std::ostream &operator<<(std::ostream &os, const KRCWebinarBOSessionConfig &r) {
    return os << "isAllowBackToMainSession = " << DumpBoolWord(r.isAllowBackToMainSession)
              << ", isNotifyMeWhenTimeIsUp = " << DumpBoolWord(r.isNotifyMeWhenTimeIsUp)
              << ", isLetPanelistChooseRoom = " << DumpBoolWord(r.isLetPanelistChooseRoom)
              << ", maxUserCountPerRoom = " << r.maxUserCountPerRoom
              << ", isLetAttendeeChooseRoom = " << DumpBoolWord(r.isLetAttendeeChooseRoom)
              << ", isEnableAutoJoin = " << DumpBoolWord(r.isEnableAutoJoin)
              << ", sessionScheduleTime = " << DumpBraced(r.sessionScheduleTime)
              << ", defaultSessionScheduleTime = " << r.defaultSessionScheduleTime
              << ", autoEndTime = " << DumpBraced(r.autoEndTime) << ", defaultAutoEndTime = " << r.defaultAutoEndTime
              << ", sessionRemainingTime = " << DumpBraced(r.sessionRemainingTime)
              << ", autoEndRemainingTime = " << DumpBraced(r.autoEndRemainingTime);
}

std::ostream &operator<<(std::ostream &os, const KRCWebinarBOSessionInfo &r) {
    return os << "config: " << r.config << ", status = " << r.status << ", localState = " << r.localState;
}

std::ostream &operator<<(std::ostream &os, const KRCWebinarBOUserChangeInfo &r) {
    os << "event = " << r.event << ", uniqueJoinIndex = " << DumpBraced(r.uniqueJoinIndex)
       << ", preUniqueJoinIndex = " << DumpBraced(r.preUniqueJoinIndex);
    if (!r.userItem) return os << ", absent userItem";
    return os << ", has userItem, userItem.uniqueJoinIndex = " << r.userItem->uniqueJoinIndex;
}

std::ostream &operator<<(std::ostream &os, const KRCNewBOInfo &r) {
    return os << "BORoomID = " << r.BORoomID << ", name = " << kDumpMask << ", userCount = " << r.userCount;
}

std::ostream &operator<<(std::ostream &os, const KRCWebinarBOListRoomUsersMetaInfoReq &r) {
    return os << "action = " << r.action << ", roomID = " << r.roomID;
}

std::ostream &operator<<(std::ostream &os, const KRCWebinarBOSessionNot &r) {
    os << "event = " << r.event << ", sessionInfo: " << DumpBraced(r.sessionInfo)
       << ", isAttendeeAgreeJoinDisclaimer = " << DumpBraced(r.isAttendeeAgreeJoinDisclaimer)
       << ", targetRoom: " << DumpBraced(r.targetRoom) << ", fromRoom: " << DumpBraced(r.fromRoom)
       << ", errorType = " << DumpBraced(r.errorType) << ", errorCode = " << DumpBraced(r.errorCode)
       << ", newBORInfoList = ";
    DumpItemList(os, r.newBORInfoList);
    return os;
}

} // namespace KRC
