#include "Util/KRCBreakoutRecords.h"

#include "Util/KRCDumpText.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCTextUtil.h"

namespace KRC {

namespace {
const char *Enabled(bool value) { return value ? "enabled" : "disabled"; }

const char *SessionStatusText(int32_t status) {
    switch (status) {
    case -1:
        return ", breakout status is unknown";
    case 1:
        return ", breakout status is Edit";
    case 2:
        return ", breakout status is Started";
    case 3:
        return ", breakout status is Stopping";
    case 4:
        return ", breakout status is Ended";
    }
    return "";
}

const char *UserStatusText(int64_t status) {
    switch (status) {
    case -1:
        return ", user status is unknown";
    case 1:
        return ", user status is in main session";
    case 2:
        return ", user status is in breakout room";
    case 3:
        return ", user status is leaving";
    }
    return "";
}

const char *FeedbackWord(uint32_t feedback) {
    static const char *const kWords[] = {"None", "Hand", "Yes", "No", "Speed up", "Slow down", "I am away"};
    return feedback < 7 ? kWords[feedback] : "Unknown";
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRCBreakoutSessionInfo &r) {
    os << "breakout session info";
    if (!r.breakoutID.IsEmpty()) os << ", breakout ID is " << r.breakoutID;
    if (!r.breakoutName.IsEmpty()) os << ", breakout name is " << kDumpMask;
    os << SessionStatusText(r.status) << UserStatusText(r.userStatus);
    os << ", auto join is " << Enabled(r.autoJoin) << ", back to main session is " << Enabled(r.backToMainSession);
    if (r.sessionRemainingTime) os << ", session remaining time is " << r.sessionRemainingTime.Get();
    if (r.sessionScheduleTime) os << ", session schedule time is " << r.sessionScheduleTime.Get();
    if (r.autoEndTime) {
        os << ", auto end time is " << r.autoEndTime.Get();
        os << ", notify me when the time is up is " << Enabled(r.notifyWhenTimeIsUp);
        if (r.autoEndRemainingTime) os << ", auto end remaining time is " << r.autoEndRemainingTime.Get();
    }
    return os << ", let participants choose room is " << Enabled(r.letParticipantsChooseRoom) << ", pre-assign is "
              << Enabled(r.preAssign) << ", max room count is " << r.maxRoomCount
              << ", default session schedule time is " << r.defaultSessionScheduleTime << ", default auto end time is "
              << r.defaultAutoEndTime;
}

std::ostream &operator<<(std::ostream &os, const KRCBreakoutRoomInfo &r) {
    os << "breakout room info";
    if (!r.breakoutID.IsEmpty()) os << ", breakout ID is " << r.breakoutID;
    if (!r.breakoutName.IsEmpty()) os << ", breakout name is " << kDumpMask;
    for (const auto &guid : r.userGuids)
        os << ", " << MaskFrontHalfForLog(guid);
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCBreakoutRoomStatus &r) {
    if (!r.breakoutID.IsEmpty()) os << "breakout ID is " << r.breakoutID;
    if (r.userStatus >= 1 && r.userStatus <= 3) os << UserStatusText(r.userStatus);
    return os << ", " << SupportText(r.supportForceJoinAndLeave) << " force join and leave"
              << ", " << SupportText(r.supportSelfChooseRoom) << " self choose room"
              << ", " << SupportText(r.supportCohostStartAndStop) << " cohost start and stop breakout room"
              << ", " << SupportText(r.supportTGMoveToMainSession) << " TG move to main session"
              << ", is " << (r.isValidBreakoutRoomUser ? "valid" : "invalid") << " breakout room user";
}

// The DumpText dump of a KRCInterpretLanguageInfo is made beside the participant's (KRCParticipantRecords.cpp).
std::ostream &operator<<(std::ostream &os, const KRCInterpretLanguageInfo &r) {
    DumpText text(os, 96);
    text << r;
    return text.WriteTo(os);
}

std::ostream &operator<<(std::ostream &os, const KRCEachReactionStatisticsInfo &r) {
    os << "[";
    switch (r.type) {
    case 0:
        os << "type = Unknown";
        break;
    case 1:
        os << "type = Emoji (" << r.emoji << ") ";
        break;
    case 2:
        os << "type = Feedback (" << FeedbackWord(r.feedback) << ")";
        break;
    default:
        break;
    }
    return os << ", count = " << static_cast<int32_t>(r.count) << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCRoDoruEventSetting &r) {
    os << "rodoru event setting: [";
    if (!r.detailLink.IsEmpty()) os << "detail link = " << kDumpMask;
    return os << "]";
}

} // namespace KRC
