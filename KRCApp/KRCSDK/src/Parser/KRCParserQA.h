#pragma once
// Parser of the channel "nnQA": each Q&A report of the room (meeting notification MT_MEETING_QA) becomes one
// KRCMeetingQANot with all the data that came along, posted as "KRCMeetingEventMeetingQA" (151), kind 3. A question's
// answers and comments convert by the same routine, to any depth.

#include "Parser/KRCParser.h"
#include "Util/KRCMeetingQARecords.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class MeetingQASettings;
class MeetingQAMessage;
class MeetingQADisplayInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserQA : public KRCParser {
public:
    KRCParserQA() : KRCParser(KRCChannel::kQA) {}

    // 1 when posted; 0 without `meeting_qa` or its action.
    int ParseQANotification(const wire::MeetingNotificationProto &notification) const;
    int ParseMeetingQASettings(const wire::MeetingQASettings &in, KRCMeetingQASettings &out) const;
    // 0 when one of the nine required fields is missing; an answer that fails is left out of its question.
    int ParseMeetingQAMessage(const wire::MeetingQAMessage &in, KRCMeetingQAMessage &out) const;
    int ParseMeetingQADisplayInfo(const wire::MeetingQADisplayInfo &in, KRCMeetingQADisplayInfo &out) const;
};

} // namespace KRC
