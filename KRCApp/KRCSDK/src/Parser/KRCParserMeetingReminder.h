#pragma once
// Parser of the channel "nnMeetingReminder": the prompts a room raises while it joins or runs a
// meeting (the meeting password, waiting for the host, the recording consent reminder, consents
// and combined consents, need-confirm prompts, why the video could not be opened, the device lock,
// the vanity URL choice) and the room-level option to always show the video preview. It keeps no state between messages; a prompt whose show flag is false
// is posted like any other (it takes the prompt down).

#include "Parser/KRCParser.h"
#include "Util/KRCMeetingEnums.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class MeetingResponseProto;
class PTNotificationProto;
class ConfDeviceLockStatus;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCConfDeviceLockStatus;

class KRCParserMeetingReminder : public KRCParser {
public:
    KRCParserMeetingReminder() : KRCParser(KRCChannel::kMeetingReminder) {}

    // Each returns 1 when it posted the message, 0 when a required part is absent.
    int ParseOnMeetingNeedsPasswordNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseOnWaitForHostNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseRecordingConsentNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseConsentNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseCombinedConsentNotification(const wire::MeetingNotificationProto &notification) const;
    // Posts an optional int: present with 1 or 0, or not present when the room left the flag out.
    int ParseAlwaysShowVideoPreviewNotification(const wire::PTNotificationProto &notification) const;
    int ParseMessageEventNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseMeetingNeedConfirmNotification(const wire::MeetingNotificationProto &notification) const;
    // Posts only the answer to confirming the privacy notice; 0 for any other confirmation.
    int ParseMeetingNeedConfirmResponse(const wire::MeetingResponseProto &response) const;
    int ParseConfDeviceLockStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseSelectVanityUrlNotification(const wire::MeetingNotificationProto &notification) const;

    // Copies the fields that are present and leaves the others as they were.
    void ParseConfDeviceLockStatus(const wire::ConfDeviceLockStatus &in, KRCConfDeviceLockStatus &out) const;

    // The core consent type of a wire one: equal up to 13, 15 becomes 14, anything else -1.
    static KRCConsentType ConsentTypeFromWire(int wire);
    // The lock state of the password prompt and of the device-lock notice: an absent field gives 0.
    static KRCConfDeviceLockStatus LockStatusOrZero(const wire::ConfDeviceLockStatus &in);
};

} // namespace KRC
