#pragma once
// Parser of the channel "nnPolling": every poll report of the room (meeting notification MT_POLLING) becomes one
// KRCPollingNOT, stamped with its core message type and posted as "KRCMeetingEventPollingUpdate" (110), kind 3. The
// nested polls, questions, answers, user actions and the basic-info block are converted here too; each converter
// answers 1 when its record is usable and 0 when a required field is missing (the caller drops the record).

#include "Parser/KRCParser.h"
#include "Util/KRCPollingRecords.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class PollingNOT;
class PollingNOT_BasicPollingInfo;
class PollingNOT_PollingUserAction;
class PollingInfo;
class PollingQuestionInfo;
class PollingAnswerInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserPolling : public KRCParser {
public:
    KRCParserPolling() : KRCParser(KRCChannel::kPolling) {}

    // 1 when the notification was taken (whatever its handler then did), 0 without `polling` or its message type.
    int ParsePollingNotification(const wire::MeetingNotificationProto &notification) const;

    // One handler per wire sub-kind: 1 when it posted, 0 when it rejected the message.
    int ParsePollingBasicInfoNotification(const wire::PollingNOT &in) const;
    int ParsePollingDetailInfoNotification(const wire::PollingNOT &in) const;
    int ParsePollingStatusChangeNotification(const wire::PollingNOT &in) const;
    int ParsePollingDocReceivedNotification(const wire::PollingNOT &in) const;
    int ParsePollingResultUpdatedNotification(const wire::PollingNOT &in) const;
    int ParsePollingActionNotification(const wire::PollingNOT &in) const;
    int ParsePollingTakeInChargeNotification(const wire::PollingNOT &in) const;
    int ParsePollingSyncAnswerNotification(const wire::PollingNOT &in) const;
    int ParsePollingDisplayOnKRNotification(const wire::PollingNOT &in) const;
    int ParsePollingRoleChangedNotification(const wire::PollingNOT &in) const;
    int ParsePollingSessionInactiveNotification(const wire::PollingNOT &in) const;
    int ParsePollingRandomOrderNotification(const wire::PollingNOT &in) const;
    int ParsePollingOneByOneNotification(const wire::PollingNOT &in) const;
    int ParsePollingShowAnswerToAllNotification(const wire::PollingNOT &in) const;
    int ParsePollingAllowPanelistToVoteNotification(const wire::PollingNOT &in) const;
    int ParsePollingShowPollOverlayNotification(const wire::PollingNOT &in) const;

    // What one poll report converts at the outside, polls, questions at every depth and answers together. The bound
    // is on memory, not on a meeting's polls: a report of twenty polls of ten questions of four answers holds about
    // a thousand entries, and this is thirty times that, while a frame of empty entries (two bytes each) could ask
    // for a quarter of a million. Each entry costs its decoded message and its record (about half a KiB at the
    // most, checked where the records are converted), so a report holds some 16 MiB at the most. Beyond it the rest
    // of the report is left out, said in one line.
    static constexpr int kMostPollingEntries = 32000;

    // Record conversion; the records come in freshly built. Each call converts at most kMostPollingEntries entries.
    int ParsePollingInfo(const wire::PollingInfo &in, KRCPollingInfo &out) const;
    int ParsePollingQuestionInfo(const wire::PollingQuestionInfo &in, KRCPollingQuestionInfo &out) const;
    int ParsePollingAnswer(const wire::PollingAnswerInfo &in, KRCPollingAnswer &out) const;
    int ParsePollingUserAction(const wire::PollingNOT_PollingUserAction &in, KRCPollingUserAction &out) const;
    int ParseBasicPollingInfo(const wire::PollingNOT_BasicPollingInfo &in, KRCPollingNOT &out) const;

    // Wire enumeration values to core values; out of range gives 0.
    KRCPollingRoleType ParsePollingRoleType(int value) const;
    KRCPollingType ParsePollingType(int value) const;
    KRCPollingStatus ParsePollingStatus(int value) const;
    KRCPollingQuestionType ParsePollingQuestionType(int value) const;

private:
    class EntryBudget;
    // The conversions above with one budget shared across the calls of one report.
    int ParsePollingInfo(const wire::PollingInfo &in, KRCPollingInfo &out, EntryBudget &budget) const;
    int ParsePollingQuestionInfo(const wire::PollingQuestionInfo &in, KRCPollingQuestionInfo &out,
                                 EntryBudget &budget) const;
    // The option sub-kinds: one option entry of the given type with the wire flag.
    int PostOption(bool has, bool value, KRCPollingOptionType type, const char *method, const char *absentText,
                   const char *parsingText) const;
    void Post(KRCPollingNOT &&note) const;
};

} // namespace KRC
