#pragma once
// Parser of the channel "nnMeeting": the meeting flow of a room (generic acknowledgements of
// meeting commands, start of a personal or scheduled meeting, connect errors, the end of a
// meeting, call status, going to be in a meeting, third-party meeting invitations, host-key
// starts, leaving and the data-centre region notice). It keeps no state between messages.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTResponseProto;
class PTNotificationProto;
class MeetingResponseProto;
class MeetingNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserMeeting : public KRCParser {
public:
    KRCParserMeeting() : KRCParser(KRCChannel::kMeeting) {}

    // Each returns 1 when it posted the message, 0 when a required part is absent.
    int ParseMeetingCommonResponseProto(const wire::MeetingResponseProto &response) const;
    int ParseStartPMIRES(const wire::PTResponseProto &response) const;
    int ParseStartPmiNotification(const wire::PTNotificationProto &notification) const;
    int ParseStartMeetingRES(const wire::PTResponseProto &response) const;
    int ParseConnectMeetingErrorNotification(const wire::PTNotificationProto &notification) const;
    int ParseMeetingEndedInfoNotification(const wire::PTNotificationProto &notification) const;
    int ParseCallStatusNotification(const wire::PTNotificationProto &notification) const;
    int ParseGoingToBeInMeetingNotification(const wire::PTNotificationProto &notification) const;
    int ParseAskToJoinThirdPartyMeetingNotification(const wire::PTNotificationProto &notification) const;
    int ParseStartMeetingWithHostKeyNotification(const wire::PTNotificationProto &notification) const;
    int ParseExitMeetingNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseDataCenterRegionNotification(const wire::MeetingNotificationProto &notification) const;

    // The meeting command a wire meeting event is acknowledged as; 0 for an event without one.
    static int32_t CommandFromMeetingEvent(int wireEvent);

private:
    // The generic answer of a start request: its result and, when the answer repeats the request,
    // that request and its id. False (logged under `method`) when a required part is absent.
    bool ReadStartAnswer(const char *method, const wire::PTResponseProto &response, int32_t &result,
                         const wire::PTRequestProto *&request, Pmx::CStringT<char> &requestId) const;
};

} // namespace KRC
