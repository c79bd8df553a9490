/*
 * Converts the prompts of a joining or running meeting from protobuf notifications into the SDK's
 * own records and hands them to ParseDone. The notification methods share one path: test that the
 * sub-message is there, test the flags the prompt cannot do without, fill a local record, log it,
 * post it and return 1. A missing required part is logged and ends the method with 0 before
 * anything is posted. Optional parts are copied when present and otherwise leave the record as
 * constructed. Since the records are local and the methods const, the notifications can arrive in
 * any order.
 */
#include "Parser/KRCParserMeetingReminder.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingReminderRecords.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

// Reads the getters without asking for presence, so an unset field arrives as its protobuf
// default. Every call starts from a new record, so nothing of an earlier lock state survives;
// ParseConfDeviceLockStatus is the variant that updates an existing record.
KRCConfDeviceLockStatus KRCParserMeetingReminder::LockStatusOrZero(const wire::ConfDeviceLockStatus &in) {
    KRCConfDeviceLockStatus out;
    out.isLocked = in.is_locked() ? 1 : 0;
    out.remainTimeSec = in.remain_time_sec();
    out.wrongPswInputCount = in.wrong_psw_input_count();
    return out;
}

KRCConsentType KRCParserMeetingReminder::ConsentTypeFromWire(int wire) {
    // The cast relies on the enum having the wire's numbers from 0 to 13; renumbering either side
    // breaks it without a compile error.
    if (wire >= 0 && wire <= 13) return static_cast<KRCConsentType>(wire);
    // Wire 14 passes neither test and ends as unknown, so 13 stays 13, 14 gives -1 and 15 gives
    // 14.
    if (wire == 15) return KRCConsentTypeVeritor;
    return KRCConsentTypeUnknown;
}

int KRCParserMeetingReminder::ParseOnMeetingNeedsPasswordNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_conf_need_pass()) {
        KRC_LOG(3) << "conf_need_pass is absent ";
        return 0;
    }
    const wire::ConfNeedPasswordNOT &in = notification.conf_need_pass();
    // This tests presence, not the value: is_open = false passes and is posted with
    // showPasswordDialog = 0.
    if (!in.has_is_open()) {
        KRC_LOG(3) << "is_open is absent ";
        return 0;
    }
    if (!in.has_error_retry()) {
        KRC_LOG(3) << "error_retry is absent ";
        return 0;
    }
    KRCMTMeetingNeedsPasswordNot res;
    res.showPasswordDialog = in.is_open() ? 1 : 0;
    res.wrongAndRetry = in.error_retry() ? 1 : 0;
    KRC_LOG(2) << "parsing OnMeetingNeedsPasswordNotification, showPasswordDialog = " << res.showPasswordDialog
               << ", wrongAndRetry = " << res.wrongAndRetry << " ";
    // The lock state is optional here; without it the prompt is still posted and lockStatus keeps
    // the record's default.
    if (in.has_lock_status()) {
        const KRCConfDeviceLockStatus lock = LockStatusOrZero(in.lock_status());
        KRC_LOG(2) << "isLocked = " << lock.isLocked << ", remainTimeSec = " << lock.remainTimeSec
                   << ", wrongPswInputCount = " << lock.wrongPswInputCount << " ";
        res.lockStatus = lock;
    }
    ParseDone(KRCMeetingEventMeetingNeedsPassword, "KRCMeetingEventMeetingNeedsPassword",
              KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeetingReminder::ParseOnWaitForHostNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_jbh_waiting_host()) {
        KRC_LOG(3) << "jbh_waiting_host is absent ";
        return 0;
    }
    const wire::JBHWaitingHostNOT &in = notification.jbh_waiting_host();
    if (!in.has_is_open()) {
        KRC_LOG(3) << "is_open is absent ";
        return 0;
    }
    KRCMTJBHWaitingHostNot res;
    res.showWaitForHostDialog = in.is_open() ? 1 : 0;
    const char *reason = "";
    // Presence is tested first because the getter of an unset enum returns a default value, which
    // could be mistaken for a reason the room gave.
    if (in.has_waiting_type() && in.waiting_type() == wire::JBHWaitingHostNOT::WAITING_HOST_START) {
        reason = "start meeting";
    } else if (in.has_waiting_type() && in.waiting_type() == wire::JBHWaitingHostNOT::WAITING_HOST_END_ANOTHER) {
        // Only this case changes waitingReason. A wait for the start and an unset or other type
        // all keep the record's default and differ just in the log text.
        res.waitingReason = 1;
        reason = "end another meeting";
    }
    res.startMeetingWithHost = in.enable_start_meeting_with_host() ? 1 : 0;
    KRC_LOG(2) << "parsing OnWaitForHostNotification, showWaitForHostDialog = " << res.showWaitForHostDialog
               << ", waiting host " << reason << ", " << (res.startMeetingWithHost ? "enabled" : "disabled")
               << " start meeting with host ";
    if (in.has_meeting_item()) {
        KRCMeetingItem item;
        ParsePTMeetingItem(in.meeting_item(), item);
        res.meetingItem = item;
    }
    if (in.has_new_join_flow_info()) {
        KRCNewJoinFlowInfo info;
        // A failed parse drops the join flow info alone; the prompt itself is still posted.
        if (ParseNewJoinFlowInfo(in.new_join_flow_info(), info)) res.newJoinFlowInfo = info;
    }
    ParseDone(KRCMeetingEventJBHWaitingHost, "KRCMeetingEventJBHWaitingHost", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeetingReminder::ParseRecordingConsentNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_recording_consent()) {
        KRC_LOG(3) << "recording consent notification is absent. ";
        return 0;
    }
    if (!notification.recording_consent().has_is_show()) {
        KRC_LOG(3) << "is_show is absent. ";
        return 0;
    }
    // The payload is a bare int, not a record as in the other prompts of this group, so a receiver
    // must read it as such.
    const int show = notification.recording_consent().is_show() ? 1 : 0;
    KRC_LOG(2) << "parsing RecordingConsentNOT," << (show ? "show" : "hide") << " the recording consent reminder. ";
    ParseDone(KRCMeetingEventRecordingConsent, "KRCMeetingEventRecordingConsent", KRCRoomMessageTypeNotification, show);
    return 1;
}

int KRCParserMeetingReminder::ParseConsentNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_consent()) {
        KRC_LOG(3) << "consent is absent ";
        return 0;
    }
    const wire::ConsentNOT &in = notification.consent();
    KRCConsentNOT res;
    // Neither the type nor the show flag is required here: an unset one is posted as its protobuf
    // default, after the type has gone through the mapping.
    res.type = ConsentTypeFromWire(in.consent_type());
    res.show = in.is_show_alert() ? 1 : 0;
    if (in.has_disclaimer()) {
        res.disclaimer = ParseDisclaimerPrivacy(in.disclaimer());
        KRC_LOG(2) << "parsing consentNOT, disclaimer: " << res.disclaimer << " ";
    }
    KRC_LOG(2) << "parsing consentNOT, " << (res.show ? "show" : "hide") << " consent alert, type = " << res.type
               << " ";
    ParseDone(KRCMeetingEventConsent, "KRCMeetingEventConsent", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeetingReminder::ParseCombinedConsentNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_combined_consent()) {
        KRC_LOG(3) << "combined_consent is absent ";
        return 0;
    }
    const wire::CombinedConsentNOT &in = notification.combined_consent();
    if (!in.has_is_show()) {
        KRC_LOG(3) << "is_show is absent ";
        return 0;
    }
    KRCCombinedConsentNot res;
    res.isShow = in.is_show() ? 1 : 0;
    // The number is passed on as received, without ConsentTypeFromWire: 15 stays 15 here, while a
    // single consent would turn it into 14.
    res.type = in.consent_type();
    if (in.has_disclaimer()) res.disclaimer = ParseDisclaimerPrivacy(in.disclaimer());
    KRC_LOG(2) << "parsing combinedConsentNOT, isShow = " << (res.isShow ? "true" : "false") << ", type = " << res.type
               << ", disclaimer = " << res.disclaimer << " ";
    ParseDone(KRCMeetingEventCombinedConsent, "KRCMeetingEventCombinedConsent", KRCRoomMessageTypeNotification, res);
    return 1;
}

} // namespace KRC
