#pragma once
// Parser of the channel "nnMeetingReminder": the prompts a room raises while it joins or runs a
// meeting (the meeting password, waiting for the host, the recording consent reminder, consents
// and combined consents). It keeps no state between messages; a prompt whose show flag is false
// is posted like any other (it takes the prompt down).

#include "Parser/KRCParser.h"
#include "Util/KRCMeetingEnums.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
}

namespace KRC {

class KRCParserMeetingReminder : public KRCParser {
public:
    KRCParserMeetingReminder() : KRCParser(KRCChannel::kMeetingReminder) {}

    // Each returns 1 when it posted the message, 0 when a required part is absent.
    int ParseOnMeetingNeedsPasswordNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseOnWaitForHostNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseRecordingConsentNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseConsentNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseCombinedConsentNotification(const wire::MeetingNotificationProto &notification) const;

    // The core consent type of a wire one: equal up to 13, 15 becomes 14, anything else -1.
    static KRCConsentType ConsentTypeFromWire(int wire);
};

} // namespace KRC
