#pragma once
// Parser of the channel "nnSmartTag": the room's smart-tag control notice, every kind of it in one record (kind 3).
// Every present field is taken over whatever the control type; names, addresses and identities are never logged.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserSmartTag : public KRCParser {
public:
    KRCParserSmartTag() : KRCParser(KRCChannel::kSmartTag) {}

    // "KRCMeetingEventSmartTag" (149): 1 when posted, 0 without its sub-message.
    int ParseSmartTagControlNotification(const wire::MeetingNotificationProto &notification) const;
};

} // namespace KRC
