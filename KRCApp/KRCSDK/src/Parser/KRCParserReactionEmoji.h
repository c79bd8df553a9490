#pragma once
// Parser of the channel "nnReactionEmoji": the room's own reaction settings and the meeting's running counts of each
// reaction. Each handler posts one notification (kind 3) and answers true, or false when it posted nothing.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class ReactionStatus;
class ReactionStatisticsInfo;
class ReactionInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCReactionStatus;
struct KRCReactionStatisticsInfo;
struct KRCReactionInfo;

class KRCParserReactionEmoji : public KRCParser {
public:
    KRCParserReactionEmoji() : KRCParser(KRCChannel::kReactionEmoji) {}

    // "KRCMeetingEventReactionStatus" (107).
    bool ParseReactionStatusNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventReaction" (74).
    bool ParseReactionStatisticsNotification(const wire::MeetingNotificationProto &notification) const;

    // Sub-messages, also for the meeting snapshot: every field of the status is optional; a counted reaction that
    // does not convert, or has no count, is left out of the statistics.
    bool ParseReactionStatus(const wire::ReactionStatus &in, KRCReactionStatus &out) const;
    bool ParseReactionStatisticsInfo(const wire::ReactionStatisticsInfo &in, KRCReactionStatisticsInfo &out) const;
    bool ParseReactionInfo(const wire::ReactionInfo &in, KRCReactionInfo &out) const;
    // 2 medium, 1 full, anything else hidden (0).
    static int ReactionIntensityFromValue(int value);
};

} // namespace KRC
