/*
 * Turns one smart-tag control notice of the room into a single KRCSmartTagControlNOT and posts it
 * as a notification. The method walks the wire message field by field, copies what is present into
 * a local record and hands that record over at the end. Enum numbers are range-checked before they
 * are cast, and users go through the inherited ParseSmartTagUser.
 */
#include "Parser/KRCParserSmartTag.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCSmartTagRecords.h"

namespace KRC {

// Only the sub-message itself is required. A missing or unknown field inside it does not stop the
// post, so a receiver must expect a record in which just some of the members were set.
int KRCParserSmartTag::ParseSmartTagControlNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_smart_tag_control()) KRC_ABSENT("smart_tag_control");
    const wire::SmartTagControlNOT &in = notification.smart_tag_control();
    KRCSmartTagControlNOT out;
    if (in.has_tag_type()) {
        const int value = in.tag_type();
        KRC_LINE(2) << "smart control tag type = " << value;
        // The number is checked before the cast, so the record never holds a tag type outside 0
        // and 1. A value of 2 is logged and tagType keeps its initial value.
        if (value == 0 || value == 1)
            out.tagType = static_cast<KRCSmartTagControlTagType>(value);
        else
            KRC_LINE(3) << "unknown tag type = " << value;
    }
    if (in.has_control_type()) {
        const int value = in.control_type();
        KRC_LINE(2) << "smart control control type = " << value;
        // Same guard for 0 to 8: a 9 is logged as unknown, controlType stays as constructed, and
        // parsing goes on.
        if (value >= 0 && value <= 8)
            out.controlType = static_cast<KRCSmartTagControlControlType>(value);
        else
            KRC_LINE(3) << "unknown control type = " << value;
    } else {
        KRC_LINE(3) << "has no control type";
    }
    if (in.has_is_enable()) {
        // Stored as 1 or 0 only when the field is present; otherwise the member keeps its initial
        // value.
        out.isEnabled = in.is_enable() ? 1 : 0;
        KRC_LINE(2) << "isEnable = " << out.isEnabled;
    }
    for (const auto &attendee : in.attendees()) {
        KRCMeetingInvitationAttendee a;
        a.displayName = attendee.display_name();
        a.email = attendee.email();
        a.avatarUrl = attendee.avatar_url();
        a.jid = attendee.jid();
        KRC_LINE(2) << "smart control meeting attendee = " << a;
        // The attendee is moved into the list, so it has to be logged before this line.
        out.attendees.push_back(std::move(a));
    }
    for (const auto &tag : in.unnamed_smart_tag_users()) {
        out.unnamedSmartTagUsers.push_back(ParseSmartTagUser(tag));
        KRC_LINE(2) << "unnamed smart tag user: " << out.unnamedSmartTagUsers.back();
    }
    if (in.has_avatar_user()) {
        out.avatarUser = ParseSmartTagUser(in.avatar_user());
        KRC_LINE(2) << "smart tag user avatar: " << out.avatarUser;
    }
    if (in.has_is_support()) {
        out.isSupport = in.is_support() ? 1 : 0;
        KRC_LINE(2) << "isSupport = " << out.isSupport;
    }
    for (const auto &tag : in.smart_speaker_tag_users()) {
        out.smartSpeakerTagUsers.push_back(ParseSmartTagUser(tag));
        KRC_LINE(2) << "smart tag list: " << out.smartSpeakerTagUsers.back();
    }
    if (in.has_avatar_url()) {
        // The log line below shows that a URL came but masks its value; the same is done for the
        // jid.
        out.avatarUrl = in.avatar_url();
        KRC_LINE(2) << "avatarUrl: *****";
    }
    if (in.has_jid()) {
        out.jid = in.jid();
        KRC_LINE(2) << "jid: *****";
    }
    if (in.has_unsupport_reason()) {
        const int value = in.unsupport_reason();
        KRC_LINE(2) << "unsupport reason = " << value;
        // Reasons 0 to 5 are taken over; a 6 is logged and unsupportedReason is left untouched.
        if (value >= 0 && value <= 5)
            out.unsupportedReason = static_cast<KRCUnsupportedReason>(value);
        else
            KRC_LINE(3) << "unknown unsupport reason type = " << value;
    }
    // The record is moved out here, so nothing may read it afterwards.
    ParseDone(KRCMeetingEventSmartTag, "KRCMeetingEventSmartTag", KRCRoomMessageTypeNotification, std::move(out));
    return 1;
}

} // namespace KRC
