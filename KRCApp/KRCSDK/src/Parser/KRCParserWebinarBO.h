#pragma once
// Parser of the channel "nnWebinarBO": the participants of the webinar breakout room the room is in and their
// changes, the users of a breakout room the controller asked about or subscribed to, the breakout session itself,
// and the room's moves between meeting features.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class MeetingResponseProto;
class WebinarBOUserChange;
class WebinarBreakoutSessionInfo;
class WebinarBreakoutSessionConfig;
class NewBreakoutRoomInfo;
class MTFeature;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCWebinarBOUserChangeInfo;
struct KRCWebinarBOSessionInfo;
struct KRCWebinarBOSessionConfig;
struct KRCNewBOInfo;
struct KRCMeetingFeatureInfo;

class KRCParserWebinarBO : public KRCParser {
public:
    KRCParserWebinarBO() : KRCParser(KRCChannel::kWebinarBO) {}

    // Each returns 1 when it posted, 0 (after a level-3 line naming the missing field) when it did not.
    int ParseInWebinarBOListParticipantsRes(const wire::MeetingResponseProto &response) const;
    int ParseInWebinarBOListParticipantsNot(const wire::MeetingNotificationProto &notification) const;
    int ParseInWebinarBOUserChangeNot(const wire::MeetingNotificationProto &notification) const;
    int ParseWebinarBOListRoomUsersMetaInfoRes(const wire::MeetingResponseProto &response) const;
    int ParseWebinarBOListRoomUsersDetailInfoRes(const wire::MeetingResponseProto &response) const;
    int ParseWebinarBOUsersUpdateNot(const wire::MeetingNotificationProto &notification) const;
    int ParseWebinarBOSessionNot(const wire::MeetingNotificationProto &notification) const;
    int ParseMTFeatureSwitchNot(const wire::MeetingNotificationProto &notification) const;

    // 1 converted, 0 rejected; the target keeps what was copied before a rejection.
    int ParseWebinarBOUserChangeInfo(const wire::WebinarBOUserChange &in, KRCWebinarBOUserChangeInfo &info) const;
    int ParseWebinarBOSessionInfo(const wire::WebinarBreakoutSessionInfo &in, KRCWebinarBOSessionInfo &info) const;
    int ParseWebinarBOSessionConfig(const wire::WebinarBreakoutSessionConfig &in,
                                    KRCWebinarBOSessionConfig &config) const;
    KRCNewBOInfo ParseNewBreakoutRoomInfo(const wire::NewBreakoutRoomInfo &in) const;
    KRCMeetingFeatureInfo ParseMTFeatureInfo(const wire::MTFeature &in) const;
};

} // namespace KRC
