#include "Parser/KRCParserRecording.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCRecordingNoticeRecords.h"

namespace KRC {

int KRCParserRecording::ParseAllowRecordingNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_allow_recording()) KRC_ABSENT("allow_recording");
    const wire::OnAllowRecordingNOT &in = notification.allow_recording();
    if (!in.has_can_record()) KRC_ABSENT("can_record");
    if (!in.has_is_recording()) KRC_ABSENT("is_recording");
    if (!in.has_user_id()) KRC_ABSENT("user_id");
    KRCOnAllowRecordingNOT note;
    note.userId = in.user_id();
    note.canRecord = in.can_record() ? 1 : 0;
    note.isRecording = in.is_recording() ? 1 : 0;
    note.recordingDisabled = in.has_recording_disabled() && in.recording_disabled() ? 1 : 0;
    KRC_LINE(2) << "parsing allowRecordingNotification, userId = " << note.userId
                << ", canRecord = " << DumpBoolWord(note.canRecord)
                << ", isRecording = " << DumpBoolWord(note.isRecording)
                << ", recordingDisabled = " << DumpBoolWord(note.recordingDisabled);
    ParseDone(KRCMeetingEventAllowRecording, "KRCMeetingEventAllowRecording", KRCRoomMessageTypeNotification, note);
    return 1;
}

int KRCParserRecording::ParseConfRecordingResponse(const wire::MeetingResponseProto &response) const {
    if (!response.has_common_res()) KRC_ABSENT("commonResponse");
    if (!response.common_res().has_result()) KRC_ABSENT("result");
    KRCConfRecordingRes res;
    res.result = response.common_res().result();
    if (response.has_meeting_request_data()) {
        const wire::MeetingRequestProto &request = response.meeting_request_data();
        if (!request.has_request_id()) KRC_ABSENT("request_id");
        res.requestID = Pmx::CStringT<char>(request.request_id());
        if (!request.has_record_conf()) KRC_ABSENT("record_conf");
        const wire::ConfRecordingReq &conf = request.record_conf();
        if (conf.has_recording_notification_email())
            res.recordingNotificationEmail = Pmx::CStringT<char>(conf.recording_notification_email());
        if (conf.has_cloud_recording() && conf.cloud_recording()) {
            if (conf.has_start())
                res.recordingRequestType = conf.start() ? 0 : 1;
            else if (conf.has_pause())
                res.recordingRequestType = conf.pause() ? 2 : 3;
        }
    } else {
        KRC_LINE(4) << "ParseConfRecordingResponse MeetingRequestData is empty!!!";
    }
    KRC_LINE(2) << "ParseConfRecordingResponse, onSetMeetingRecordingResult, result = " << res.result
                << ", requestID = " << res.requestID.c_str() << ", recordingNotificationEmail = " << kDumpMask
                << ", recordingRequestType = " << res.recordingRequestType;
    ParseDone(KRCMeetingEventConfRecording, "KRCMeetingEventConfRecording", KRCRoomMessageTypeResponse, std::move(res));
    return 1;
}

int KRCParserRecording::ParseConfRecordingNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_conf_recording_status()) KRC_ABSENT("conf_recording_status");
    const wire::ConfRecordingNOT &in = notification.conf_recording_status();
    KRCConfRecordingNot note;
    if (in.has_recordinfo()) note.recordingInfo = ParseConfRecordingInfo(in.recordinfo());
    if (in.has_error_code()) {
        note.errorCode = in.error_code();
        const int code = in.error_code();
        Pmx::CStringT<char> text;
        if (code == -100)
            text = "KMS key not ready";
        else if (code == 0)
            text = "Storage Full";
        else
            text.Format("unknownConfRecordingError(%d)", code);
        KRC_LINE(2) << "parsing ConfRecordingNOT, error: " << text.c_str();
    }
    if (in.has_is_query_result()) {
        note.isQueryResult = in.is_query_result() ? 1 : 0;
        KRC_LINE(2) << "parsing ConfRecordingNOT, " << (in.is_query_result() ? "is" : "not") << " query result";
    }
    if (in.has_need_prompt_start_recording_disclaimer()) {
        note.needPromptStartRecordingDisclaimer = in.need_prompt_start_recording_disclaimer() ? 1 : 0;
        KRC_LINE(2) << "parsing ConfRecordingNOT, "
                    << (in.need_prompt_start_recording_disclaimer() ? "need" : "no need")
                    << " prompt start recording disclaimer";
    }
    if (in.has_is_show_start_recording_disclaimer()) {
        note.isShowStartRecordingDisclaimer = in.is_show_start_recording_disclaimer() ? 1 : 0;
        KRC_LINE(2) << "parsing ConfRecordingNOT, " << (in.is_show_start_recording_disclaimer() ? "show" : "not show")
                    << " start recording disclaimer";
    }
    if (in.has_has_cmr_edit()) {
        note.hasCMREdit = in.has_cmr_edit() ? 1 : 0;
        KRC_LINE(2) << "parsing ConfRecordingNOT, " << (in.has_cmr_edit() ? "has" : "no") << " CMR edit right";
    }
    if (in.has_grace_period_date()) {
        note.gracePeriodDate = in.grace_period_date();
        KRC_LINE(2) << "parsing ConfRecordingNOT, grace period date: " << note.gracePeriodDate;
    }
    if (in.has_show_recording_error()) {
        note.showRecordingError = in.show_recording_error() ? 1 : 0;
        KRC_LINE(2) << "parsing ConfRecordingNOT, " << (in.show_recording_error() ? "show" : "not show")
                    << " recording error";
    }
    ParseDone(KRCMeetingEventConfRecording, "KRCMeetingEventConfRecording", KRCRoomMessageTypeNotification,
              std::move(note));
    return 1;
}

KRCMeetingRecordingInfo KRCParserRecording::ParseConfRecordingInfo(const wire::ConfRecordingInfo &in) const {
    KRCMeetingRecordingInfo info;
    info.isMeetingBeingRecorded = in.is_meeting_being_recorded() ? 1 : 0;
    info.amIRecording = in.am_i_recording() ? 1 : 0;
    info.isCmrInProgress = in.is_cmr_in_progress() ? 1 : 0;
    info.isConnectingToCmr = in.is_connecting_to_cmr() ? 1 : 0;
    info.canIRecord = in.can_i_record() ? 1 : 0;
    KRC_LINE(2) << "parsing ConfRecordingInfo, isMeetingBeingRecorded = " << DumpBoolWord(info.isMeetingBeingRecorded)
                << ", amIRecording = " << DumpBoolWord(info.amIRecording)
                << ", isConnectingToCmr = " << DumpBoolWord(info.isConnectingToCmr)
                << ", isCmrInProgress = " << DumpBoolWord(info.isCmrInProgress)
                << ", canIRecord = " << DumpBoolWord(info.canIRecord);
    if (in.has_is_recording_on_cloud()) {
        info.isRecordingOnCloud = in.is_recording_on_cloud() ? 1 : 0;
        KRC_LINE(2) << "is" << (info.isRecordingOnCloud ? "" : " not") << " recording on cloud";
    }
    if (in.has_has_local_recording()) {
        info.hasLocalRecording = in.has_local_recording() ? 1 : 0;
        KRC_LINE(2) << (info.hasLocalRecording ? "has" : "no") << " local recording";
    }
    if (in.has_is_recording_paused()) {
        info.isPaused = in.is_recording_paused() ? 1 : 0;
        KRC_LINE(2) << "recording is " << (in.is_recording_paused() ? "paused" : "resumed");
    } else {
        KRC_LINE(2) << "recording can not pause";
    }
    return info;
}

int KRCParserRecording::ParseSetRecordingNotificationEmailNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_set_notification_email()) KRC_ABSENT("set_notification_email");
    if (!notification.set_notification_email().has_result()) KRC_ABSENT("result");
    const int result = notification.set_notification_email().result();
    if (result == 0)
        KRC_LINE(2) << "parse SetCouldRecordingNotificationEmailNOT, result = success";
    else
        KRC_LINE(2) << "parse SetCouldRecordingNotificationEmailNOT, result = " << result;
    ParseDone<int>(KRCMeetingEventSetRecordingNotificationEmail, "KRCMeetingEventSetRecordingNotificationEmail",
                   KRCRoomMessageTypeNotification, result);
    return 1;
}

int KRCParserRecording::ParseRecordPermissionInfo(const wire::RecordPermissionInfo &in,
                                                  KRCRecordPermissionInfo &out) const {
    if (!in.has_local_record_permission()) KRC_ABSENT("local_record_permission");
    const int permission = in.local_record_permission();
    if (permission >= 0 && permission <= 2)
        out.permission = static_cast<KRCLocalRecordingPermission>(permission);
    else
        KRC_LINE(3) << "unknown permission = " << permission;
    if (!in.has_is_allow_request_host_start_cmr()) KRC_ABSENT("has_is_allow_request_host_start_cmr");
    out.isAllowRequestHostStartCMR = in.is_allow_request_host_start_cmr() ? 1 : 0;
    return 1;
}

int KRCParserRecording::ParseRecordingSettingsInfo(const wire::ConfRecordingSettingsInfo &in,
                                                   KRCConfRecordingSettingsInfo &out) const {
    if (!in.has_record_permission_info()) KRC_ABSENT("record_permission_info");
    KRCRecordPermissionInfo permission;
    permission.permission = KRCLocalRecordingPermissionUnknown;
    if (ParseRecordPermissionInfo(in.record_permission_info(), permission)) out.recordPermissionInfo = permission;
    if (!in.has_is_local_record_tandem_switch_on()) KRC_ABSENT("is_local_record_tandem_switch_on");
    out.isLocalRecordTandemSwitchOn = in.is_local_record_tandem_switch_on() ? 1 : 0;
    if (!in.has_is_meeting_support_cmr()) KRC_ABSENT("is_meeting_support_cmr");
    out.isMeetingSupportCMR = in.is_meeting_support_cmr() ? 1 : 0;
    if (!in.has_is_allow_participant_local_record_locked()) KRC_ABSENT("is_allow_participant_local_record_locked");
    out.isAllowParticipantLocalRecordLocked = in.is_allow_participant_local_record_locked() ? 1 : 0;
    if (!in.has_is_allow_request_host_start_cmr_locked()) KRC_ABSENT("is_allow_request_host_start_cmr_locked");
    out.isAllowRequestHostStartCMRLocked = in.is_allow_request_host_start_cmr_locked() ? 1 : 0;
    if (!in.has_need_show_designed_local_record_tip()) KRC_ABSENT("need_show_designed_local_record_tip");
    out.needShowDesignedLocalRecordTip = in.need_show_designed_local_record_tip() ? 1 : 0;
    return 1;
}

int KRCParserRecording::ParseRequestRecordingNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_request_record_permission()) KRC_ABSENT("request_record_permission");
    const wire::RequestRecordPermissionNOT &in = notification.request_record_permission();
    if (!in.has_message_type()) KRC_ABSENT("message_type");
    KRCRequestRecordingNot note;
    const int type = in.message_type();
    if (type >= 0 && type <= 6) {
        note.messageType = static_cast<KRCRequestRecordingMessageType>(type);
    } else {
        note.messageType = KRCRequestRecordingMessageTypeUnknown;
        KRC_LINE(3) << "unknown message type = " << type;
    }
    if (in.has_record_permission_info()) {
        KRCRecordPermissionInfo permission;
        permission.permission = KRCLocalRecordingPermissionUnknown;
        if (ParseRecordPermissionInfo(in.record_permission_info(), permission)) note.permissionInfo = permission;
    }
    if (in.has_result()) note.result = in.result() ? 1 : 0;
    if (in.has_reason()) note.reason = Pmx::CStringT<char>(in.reason());
    if (in.has_request_record_type()) {
        const int recordingType = in.request_record_type();
        if (recordingType == 0 || recordingType == 1)
            note.recordingType = static_cast<KRCRequestRecordingType>(recordingType);
        else
            KRC_LINE(3) << "unknown request type = " << recordingType;
    }
    if (in.has_req_id()) note.reqID = Pmx::CStringT<char>(in.req_id());
    if (in.has_sender_id()) note.senderID = in.sender_id();
    if (in.has_sender_name()) note.senderName = Pmx::CStringT<char>(in.sender_name());
    if (in.has_is_sdk_user()) note.isSDKUser = in.is_sdk_user() ? 1 : 0;
    if (in.has_is_show()) note.isShow = in.is_show() ? 1 : 0;
    if (in.has_is_decline()) note.isDecline = in.is_decline() ? 1 : 0;
    if (in.has_is_timeout()) note.isTimeout = in.is_timeout() ? 1 : 0;
    KRC_LINE(2) << "parse RequestRecordingNot, noti = " << note;
    ParseDone(KRCMeetingEventRequestRecording, "KRCMeetingEventRequestRecording", KRCRoomMessageTypeNotification,
              std::move(note));
    return 1;
}

} // namespace KRC
