/*
 * Turns three notices of the running meeting, the lock, the top banner and the pronouns prompt,
 * into posted events. Each handler checks that its sub-message is there, then that the flag inside
 * it was sent, and only then hands the value to ParseDone as a notification. An absent part is
 * logged and ends the handler with 0 before anything is posted. The handlers share no state and do
 * not depend on the order of calls.
 */
#include "Parser/KRCParserMeetingControl.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

int KRCParserMeetingControl::ParseLockMeetingNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_lock_meeting()) {
        KRC_LOG(3) << "lockMeeting is absent ";
        return 0;
    }
    // An unset protobuf flag reads as its default, so without this check a notice lacking
    // is_locked would be posted as if the room had sent that default.
    if (!notification.lock_meeting().has_is_locked()) {
        KRC_LOG(3) << "isLocked is absent ";
        return 0;
    }
    const int locked = notification.lock_meeting().is_locked(); // posted as sent
    KRC_LOG(2) << "parsing lockMeetingNotification, meetingLocked = " << locked << " ";
    ParseDone(KRCMeetingEventLockMeeting, "KRCMeetingEventLockMeeting", KRCRoomMessageTypeNotification, locked);
    return 1;
}

int KRCParserMeetingControl::ParseDisplayTopBannerNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_display_top_banner()) {
        KRC_LOG(3) << "display top banner notification is absent ";
        return 0;
    }
    if (!notification.display_top_banner().has_is_display_top_banner()) {
        KRC_LOG(3) << "is_display_top_banner is absent ";
        return 0;
    }
    const int shown = notification.display_top_banner().is_display_top_banner() ? 1 : 0;
    KRC_LOG(2) << "top banner turned to be " << (shown ? "shown" : "hidden") << " ";
    ParseDone(KRCMeetingEventDisplayTopBanner, "KRCMeetingEventDisplayTopBanner", KRCRoomMessageTypeNotification,
              shown);
    return 1;
}

int KRCParserMeetingControl::ParseShareMyPronounsNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_confirm_share_my_pronouns()) {
        KRC_LOG(3) << "confirm_share_my_prononus is absent ";
        return 0;
    }
    // The outer message can arrive without the flag, so both levels are checked before is_show is
    // read.
    if (!notification.confirm_share_my_pronouns().has_is_show()) {
        KRC_LOG(3) << "is_show is absent ";
        return 0;
    }
    const int show = notification.confirm_share_my_pronouns().is_show() ? 1 : 0;
    KRC_LOG(2) << "parsing shareMyPronounsNotification, " << (show ? "" : "not ") << "show share my pronouns confirm ";
    ParseDone(KRCMeetingEventShareMyPronouns, "KRCMeetingEventShareMyPronouns", KRCRoomMessageTypeNotification, show);
    return 1;
}

} // namespace KRC
