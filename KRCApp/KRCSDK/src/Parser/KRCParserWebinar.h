#pragma once
// Parser of the channel "nnWebinar": the room's webinar role, the webinar info and practice session, attendee
// counts, the pages of the attendee lists, attendee control, session branding, the backstage with its participant
// list and changes, and the production studio.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class MeetingNotificationProto;
class MeetingResponseProto;
class BackStageInfo;
class ProtoColor;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCBackstageInfo;
struct KRCProtoColor;

class KRCParserWebinar : public KRCParser {
public:
    KRCParserWebinar() : KRCParser(KRCChannel::kWebinar) {}

    // Each returns 1 when it posted, 0 (after a level-3 line naming the missing field) when it did not.
    int ParseWebinarRoleChangedNotification(const wire::PTNotificationProto &notification) const;
    int ParseWebinarInfoNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseWebinarPracticeSessionNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseWebinarAtteendeeBaseInfoNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseWebinarUnencryptedInfoNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseDynamicWebinarAtteendeeListResponse(const wire::MeetingResponseProto &response) const;
    int ParseWebinarAttendeeControlNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseAllowAttendeeViewPariticipantCountNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseWebinarParticipantCountChangedNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseSessionBrandingNOT(const wire::MeetingNotificationProto &notification) const;
    int ParseBackstageNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseListBackstageParticipantsNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseListBackstageParticipants(const wire::MeetingResponseProto &response) const;
    int ParseBackstageUserChangedNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseProductionStudioNotification(const wire::MeetingNotificationProto &notification) const;

    // 1 converted, 0 rejected (a required field missing, or a status the record cannot hold); `info` keeps what
    // was copied before the rejection.
    int ParseBackstageInfo(const wire::BackStageInfo &in, KRCBackstageInfo &info) const;
    // 1 with all three components copied; 0 leaves `color` untouched.
    int ParseProtoColor(const wire::ProtoColor &in, KRCProtoColor &color) const;
};

} // namespace KRC
