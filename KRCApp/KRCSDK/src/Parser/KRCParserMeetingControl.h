#pragma once
// Parser of the channel "nnMeetingControl": the running meeting's controls (meeting lock, top
// banner, the prompt to share one's pronouns). It keeps no state between messages.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
}

namespace KRC {

class KRCParserMeetingControl : public KRCParser {
public:
    KRCParserMeetingControl() : KRCParser(KRCChannel::kMeetingControl) {}

    // Each returns 1 when it posted the message, 0 when a required part is absent.
    int ParseLockMeetingNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseDisplayTopBannerNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseShareMyPronounsNotification(const wire::MeetingNotificationProto &notification) const;
};

} // namespace KRC
