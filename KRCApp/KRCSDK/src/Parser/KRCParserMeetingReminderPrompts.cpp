// The reminder parser's further prompts: the room-level video-preview option, why the video could
// not be opened, the need-confirm prompts and the room's answer to confirming the privacy notice,
// the device lock and the choice of a vanity URL.

#include <limits>
#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeetingReminder.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingReminderRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCRoomRes.h"

namespace KRC {

namespace {

// Supplies the text for the log line of the need-confirm prompt. A type without a case, such as
// KRCMeetingConfirmTypeNone, gives an empty string and not null, so the caller can build a
// std::string from the result directly.
const char *ConfirmTypeName(KRCMeetingConfirmType type) {
    switch (type) {
    case KRCMeetingConfirmTypeCNMeetingPrivacy:
        return "KRCMeetingConfirmTypeCNMeetingPrivacy";
    case KRCMeetingConfirmTypeJoinMeetingVideoPreview:
        return "KRCMeetingConfirmTypeJoinMeetingVideoPreview";
    case KRCMeetingConfirmTypeMeetingDisclaimer:
        return "KRCMeetingConfirmTypeMeetingDisclaimer";
    case KRCMeetingConfirmTypeJoinWebinarAsPanelist:
        return "KRCMeetingConfirmTypeJoinWebinarAsPanelist";
    case KRCMeetingConfirmTypeJoinExternalMeeting:
        return "KRCMeetingConfirmTypeJoinExternalMeeting";
    case KRCMeetingConfirmTypeCustomized:
        return "KRCMeetingConfirmTypeCustomized";
    case KRCMeetingConfirmTypeTempDisplayName:
        return "KRCMeetingConfirmTypeTempDisplayName";
    default:
        return "";
    }
}

} // namespace

void KRCParserMeetingReminder::ParseConfDeviceLockStatus(const wire::ConfDeviceLockStatus &in,
                                                         KRCConfDeviceLockStatus &out) const {
    // Each field is guarded because out may already hold values. With out at isLocked = 1 and
    // remainTimeSec = 60, a message carrying just remain_time_sec = 30 gives 1 and 30; an
    // unguarded read would also reset isLocked.
    if (in.has_is_locked()) out.isLocked = in.is_locked() ? 1 : 0;
    if (in.has_remain_time_sec()) out.remainTimeSec = in.remain_time_sec();
    if (in.has_wrong_psw_input_count()) out.wrongPswInputCount = in.wrong_psw_input_count();
}

int KRCParserMeetingReminder::ParseAlwaysShowVideoPreviewNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_always_show_video_preview()) {
        KRC_LOG(3) << "always_show_video_preview notification is absent ";
        return 0;
    }
    // Starts without a value and gets one only if the room sent enabled. The option is posted in
    // both cases, so a receiver must test for presence before reading the int; an empty option
    // does not mean disabled.
    Pmx::OptionalField<int> option;
    if (notification.always_show_video_preview().has_enabled()) {
        const bool enabled = notification.always_show_video_preview().enabled();
        option = enabled ? 1 : 0;
        KRC_LOG(2) << "parse AlwaysShowVideoPreviewNOT, always show video preview is "
                   << (enabled ? "enabled" : "disabled") << " ";
    }
    ParseDone(KRCPtEventAlwaysShowVideoPreview, "KRCPtEventAlwaysShowVideoPreview", KRCRoomMessageTypeNotification,
              option);
    return 1;
}

int KRCParserMeetingReminder::ParseMessageEventNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_message_event_notificaiton()) {
        KRC_LOG(3) << "message event notification is absent ";
        return 0;
    }
    if (!notification.message_event_notificaiton().has_message_event()) {
        KRC_LOG(3) << "message_event is absent ";
        return 0;
    }
    const int value = notification.message_event_notificaiton().message_event();
    // Stays in force for values that match no known event. Those are still posted and still return
    // 1, so a receiver has to expect KRCMessageEventNone.
    KRCMessageEvent event = KRCMessageEventNone;
    switch (value) {
    case 0:
        event = KRCMessageEventOpenVideoFailForHostStop;
        KRC_LOG(2) << "parsing MessageEventNOT, failed to open video because host stop ";
        break;
    case 1:
        event = KRCMessageEventOpenVideoFailForForceVBButUserOptionDisabled;
        KRC_LOG(2) << "parsing MessageEventNOT, failed to open video because user option is disabled when force "
                      "virtual background option is enabled ";
        break;
    case 2:
        event = KRCMessageEventOpenVideoFailForForceVBButNoGreenScreen;
        KRC_LOG(2) << "parsing MessageEventNOT, failed to open video because user no green screen when force "
                      "virtual background option is enabled ";
        break;
    case 3:
        event = KRCMessageEventOpenVideoFailForForceVBButDeviceNotSupport;
        KRC_LOG(2) << "parsing MessageEventNOT, failed to open video because device not support when force virtual "
                      "background option is enabled ";
        break;
    // The two int32 extremes also end as KRCMessageEventNone, but without the log line that other
    // unknown values get.
    case std::numeric_limits<int32_t>::max():
    case std::numeric_limits<int32_t>::min():
        break;
    // A value such as 7 is logged with its number here, because the posted event no longer carries
    // it.
    default:
        KRC_LOG(2) << "parsing MessageEventNOT, unknown messageEvent " << value << " ";
        break;
    }
    ParseDone(KRCMeetingEventMessageEvent, "KRCMeetingEventMessageEvent", KRCRoomMessageTypeNotification, event);
    return 1;
}

int KRCParserMeetingReminder::ParseMeetingNeedConfirmNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_need_confirm()) {
        KRC_LOG(3) << "meeting_need_confirm is absent ";
        return 0;
    }
    const wire::MeetingNeedConfirmNOT &in = notification.meeting_need_confirm();
    if (!in.has_is_show()) {
        KRC_LOG(3) << "is_show is absent ";
        return 0;
    }
    // Unlike the plain consent prompt, this one needs its type: an unset type would read as a
    // default and could be taken for a real confirmation.
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return 0;
    }
    KRCMTMeetingNeedConfirmNot res;
    const int wireType = in.type();
    // The range is tested on the int before the cast, so 6 is kept and 7 or -1 becomes
    // KRCMeetingConfirmTypeNone. A new wire type needs a wider range, an enum member of the same
    // number and a name in ConfirmTypeName.
    res.type =
        wireType >= 0 && wireType <= 6 ? static_cast<KRCMeetingConfirmType>(wireType) : KRCMeetingConfirmTypeNone;
    std::string typeName = ConfirmTypeName(res.type);
    // The sub type counts only for a customized prompt. It is also appended to the name for the
    // log, so a sub type of 12 shows as "KRCMeetingConfirmTypeCustomized(12)".
    if (res.type == KRCMeetingConfirmTypeCustomized && in.has_customized_sub_type()) {
        res.customizedId = in.customized_sub_type();
        typeName += "(" + std::to_string(res.customizedId) + ")";
    }
    // The URL and the disclaimer below are taken whatever the type is; the fields after them are
    // bound to one type each.
    if (in.has_cn_meeting_privacy_url()) res.privacyUrl = in.cn_meeting_privacy_url();
    KRC_LOG(2) << "show = " << (in.is_show() ? "true" : "false") << ", privacyUrl = " << res.privacyUrl.c_str()
               << ", type = " << typeName << " ";
    if (in.has_meeting_disclaimer()) {
        res.disclaimer = ParseDisclaimerPrivacy(in.meeting_disclaimer());
        // Records that the room sent a disclaimer, independent of what the parse made of its
        // content.
        res.hasDisclaimer = 1;
        KRC_LOG(2) << "meeting disclaimer: " << res.disclaimer << " ";
    }
    // Join flow info and download status belong to the video preview prompt; if the room sends
    // them with another type they are left out of the record.
    if (res.type == KRCMeetingConfirmTypeJoinMeetingVideoPreview) {
        if (in.has_new_join_flow_info()) {
            KRCNewJoinFlowInfo info;
            if (ParseNewJoinFlowInfo(in.new_join_flow_info(), info)) res.newJoinFlowInfo = info;
        }
        if (in.has_temp_vb_download_status()) {
            const int status = in.temp_vb_download_status();
            // Values 0 to 2 pass and others become -1. The log line prints the received number, so
            // a status of 5 is logged as 5 while the record holds -1.
            res.tempVBDownloadStatus = status >= 0 && status <= 2 ? status : -1;
            KRC_LOG(2) << "tempVBDownloadStatus: " << status << " ";
        }
    }
    if (res.type == KRCMeetingConfirmTypeTempDisplayName && in.has_temp_display_name()) {
        res.tempDisplayName = in.temp_display_name();
        // The log gets the mask in place of the display name; the name itself goes only into the
        // record.
        KRC_LOG(2) << "tempDisplayName: " << kDumpMask << " ";
    }
    res.show = in.is_show() ? 1 : 0;
    ParseDone(KRCMeetingEventMeetingNeedConfirm, "KRCMeetingEventMeetingNeedConfirm", KRCRoomMessageTypeNotification,
              res);
    return 1;
}

int KRCParserMeetingReminder::ParseMeetingNeedConfirmResponse(const wire::MeetingResponseProto &response) const {
    KRCRoomRes res;
    const wire::MeetingRequestProto *echoed = nullptr;
    // ReadAnswer has to succeed before echoed is used: it starts as null and is dereferenced right
    // after this check. On failure nothing is posted.
    if (!ReadAnswer(__func__, response, res.result, echoed,
                    {.commonRes = "commonResponse", .requestData = "request_data"}))
        return 0;
    const wire::MeetingRequestProto &request = *echoed;
    // The id comes from the request echoed in the answer, which lets a receiver match the result
    // to what it asked.
    res.requestId = request.request_id();
    if (!request.has_meeting_confirm()) {
        KRC_LOG(3) << "meeting_confirm is absent ";
        return 0;
    }
    // Presence matters because type 0 is the one that gets posted: an unset type could otherwise
    // read as 0 and pass for the privacy confirmation.
    if (!request.meeting_confirm().has_confirm_type()) {
        KRC_LOG(3) << "meeting confirm type is absent ";
        return 0;
    }
    const int type = request.meeting_confirm().confirm_type();
    // Answers to other confirmations return 0 although nothing is missing from them, so 0 here
    // does not always mean an incomplete message.
    if (type != 0) {
        KRC_LOG(2) << "not CN_MEETING_PRIVACY, type " << type << " ";
        return 0;
    }
    // Uses the same event as the need-confirm prompt, but with the response message type and a
    // KRCRoomRes payload. A receiver must look at the message type before it reads the payload.
    ParseDone(KRCMeetingEventMeetingNeedConfirm, "KRCMeetingEventMeetingNeedConfirm", KRCRoomMessageTypeResponse, res);
    return 1;
}

int KRCParserMeetingReminder::ParseConfDeviceLockStatusNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_device_lock_status()) {
        KRC_LOG(3) << "device_lock_status is absent ";
        return 0;
    }
    // The notice wraps the same lock message that the password prompt carries, so the wrapper and
    // its content are tested separately. A wrapper without content is dropped and not posted as an
    // unlocked device.
    if (!notification.device_lock_status().has_lock_status()) {
        KRC_LOG(3) << "lock_status is absent ";
        return 0;
    }
    const KRCConfDeviceLockStatus lock = LockStatusOrZero(notification.device_lock_status().lock_status());
    KRCMTConfDeviceLockStatusNot res;
    // The posted record is a type of its own, so the lock state is copied member by member; a
    // field added to KRCConfDeviceLockStatus has to be added here as well.
    res.isLocked = lock.isLocked;
    res.remainTimeSec = lock.remainTimeSec;
    res.wrongPswInputCount = lock.wrongPswInputCount;
    KRC_LOG(2) << "parsing ParseOnDeviceLockNotification, isLocked = " << res.isLocked
               << ", remainTimeSec = " << res.remainTimeSec << ", wrongPswInputCount = " << res.wrongPswInputCount
               << " ";
    ParseDone(KRCMeetingEventConfDeviceLockStauts, "KRCMeetingEventConfDeviceLockStauts",
              KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeetingReminder::ParseSelectVanityUrlNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_select_vanity_url()) {
        KRC_LOG(3) << "select_vanity_url is absent ";
        return 0;
    }
    const wire::SelectVanityURLNOT &in = notification.select_vanity_url();
    if (!in.has_is_show()) {
        KRC_LOG(3) << "is_show is absent ";
        return 0;
    }
    KRCSelectVanityUrlNot res;
    res.isShow = in.is_show() ? 1 : 0;
    // Reserves the known count so the loop does not reallocate. A count of 0 is fine: the prompt
    // is posted with an empty list, as may happen when it is taken down.
    res.vanityUrlList.reserve(static_cast<size_t>(in.vanity_url_list_size()));
    for (const auto &item : in.vanity_url_list()) {
        KRCVanityUrlItem out;
        out.vanityUrl = item.vanity_url();
        // The flag is copied per item with no check across the list, so a receiver cannot count on
        // exactly one item having it set. Items keep the room's order.
        out.itemFlag = item.is_default() ? 1 : 0;
        res.vanityUrlList.push_back(out);
    }
    KRC_LOG(2) << "parsing SelectVanityURLNOT, isShow = " << res.isShow << ", count = " << res.vanityUrlList.size()
               << " ";
    ParseDone(KRCMeetingEventSelectVanityUrl, "KRCMeetingEventSelectVanityUrl", KRCRoomMessageTypeNotification, res);
    return 1;
}

} // namespace KRC
