#pragma once
// Parser of the channel "nnBreakoutRoom": the room's answers to breakout-session requests, its breakout-session
// notices (state, event, help result, rooms and the user who caused them), the breakout participant list (answer and
// notice) and the batches of participant changes inside breakout rooms; and the two converters the meeting snapshot
// uses for its breakout parts.

#include "Parser/KRCParserParticipant.h"

namespace us::kalo::kalopresence {
class MeetingResponseProto;
class MeetingNotificationProto;
class BreakoutSessionInfo;
class MeetingParticipants;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCBreakoutSessionInfo;

class KRCParserBreakoutRoom : public KRCParser {
public:
    KRCParserBreakoutRoom() : KRCParser(KRCChannel::kBreakoutRoom) {}

    // Each returns 1 when it posted, 0 (after a level-3 line naming the missing part) when it did not.
    int ParseBreakoutSessionResponse(const wire::MeetingResponseProto &response) const;
    int ParseBreakoutSessionNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseListBreakoutRoomParticipants(const wire::MeetingResponseProto &response) const;
    int ParseListBreakoutRoomParticipantNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseOnBreakoutRoomUserChangedNotification(const wire::MeetingNotificationProto &notification) const;

    // Converters that post nothing. The session info always converts (1); the snapshot's breakout participants
    // give their counts only, and 0 when the total count is absent.
    int ParseBreakSessionInfo(const wire::BreakoutSessionInfo &in, KRCBreakoutSessionInfo &out) const;
    int ParseInitBreakoutRoomParticipants(const wire::MeetingParticipants &in, KRCParticipantsInfo &out) const;
};

} // namespace KRC
