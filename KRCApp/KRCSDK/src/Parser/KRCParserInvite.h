#pragma once
// Parser of the channel "nnInvite": the room systems the room can call (sent in pieces), the result
// of an invitation e-mail, a room system that joined, and the progress of calling a room system by
// hand. It keeps no state between messages.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class MeetingNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserInvite : public KRCParser {
public:
    KRCParserInvite() : KRCParser(KRCChannel::kInvite) {}

    // Each returns 1 when it handled the message, 0 when a required part is absent.
    int ParseLegacyRoomListNotification(const wire::PTNotificationProto &notification) const;
    // Posts the result only for the meeting invitation; another e-mail event is dropped with 1.
    int ParseSendEmailNotification(const wire::PTNotificationProto &notification) const;
    int ParseRoomSystemJoinedNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseRoomSystemCallingStatusNotification(const wire::MeetingNotificationProto &notification) const;
};

} // namespace KRC
