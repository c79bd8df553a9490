#include "Request/KRCRequestMeetingControl.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestMeetingControl::LockMeeting(int lock) {
    KRC_LOG(2) << "making request - lockMeeting, lock = " << lock << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_LOCK_MEETING);
    request->mutable_lock_meeting()->set_lock(lock != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::ShowTopBanner(int show) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(show, "show", "hide") << " top banner. ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_DISPLAY_TOP_BANNER);
    request->mutable_display_top_banner()->set_show(show != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::RequestAppSignaling(pb::AppSignalingREQ::ActionType action,
                                                   const Pmx::CStringT<char> *appID) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_APP_SIGNALING);
    pb::AppSignalingREQ *signaling = request->mutable_app_signaling();
    signaling->set_action(action);
    if (appID) signaling->set_app_id(appID->str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::ListSignalingApps() {
    KRC_LOG(2) << "making request - list signaling apps ";
    return RequestAppSignaling(pb::AppSignalingREQ::LIST_SIGNALING_APPS, nullptr);
}

bool KRCRequestMeetingControl::ListSignalingAppAccessedUsers(const Pmx::CStringT<char> *appID) {
    KRC_LOG(2) << "making request - list app accessed user ";
    return RequestAppSignaling(pb::AppSignalingREQ::LIST_APP_ACCESSED_USER, appID);
}

bool KRCRequestMeetingControl::GetSignalingAppPermissionLink(const Pmx::CStringT<char> *appID) {
    KRC_LOG(2) << "making request - get app permission link ";
    return RequestAppSignaling(pb::AppSignalingREQ::GET_APP_PERMISSION_LINK, appID);
}

bool KRCRequestMeetingControl::ConfirmArchivingFail() {
    KRC_LOG(2) << "making request - confirm archiving fail ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_ARCHIVING_STATUS);
    request->mutable_archiving_status()->set_confirm_fail(true);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::StartFocusMode(int start) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(start, "start", "stop") << " focus mode ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_FOCUS_MODE);
    request->mutable_focus_mode()->set_start(start != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::ShareMyPronouns(int share) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(share, "share", "unshare") << " my pronouns ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SHARE_MY_PRONOUNS);
    request->mutable_share_my_pronouns()->set_share(share != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::EnableHiFiMusicMode(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " hifi music mode ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_HIFI_MUSIC_MODE);
    request->mutable_hifi_music_mode()->set_enable(enable != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::SendSmartSummaryAlertAction(KRCPrivacyAlertAction action) {
    KRC_LOG(2) << "making request - send smart summary action : " << StringFromPrivacyAlertAction(action).c_str()
               << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MEETING_SUMMARY);
    pb::MeetingSummaryREQ *summary = request->mutable_meeting_summary();
    summary->set_action(pb::MeetingSummaryREQ::PRIVACY_ALERT_ACTION);
    const int value = static_cast<int>(action);
    if (value >= 0 && value <= 4) summary->set_privacy_alert_action(value);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::StartMeetingSummary(int start) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(start, "Start", "Stop") << " meeting summary ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MEETING_SUMMARY);
    pb::MeetingSummaryREQ *summary = request->mutable_meeting_summary();
    summary->set_action(pb::MeetingSummaryREQ::MEETING_SUMMARY_ACTION);
    summary->set_start(start != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::RequestMeetingQuery(const KRCMeetingQueryREQ &query) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MEETING_QUERY);
    pb::MeetingQueryREQ *wire = request->mutable_meeting_query();
    if (query.action == 1) {
        wire->set_action(pb::MeetingQueryREQ::CHANGE_PRIVILEGE_SETTING_ID);
        wire->set_privilege_setting_id(query.privilegeSettingID);
    } else if (query.action == 0) {
        wire->set_action(pb::MeetingQueryREQ::START_QUERY);
        wire->set_start(query.start != 0);
    } else {
        KRC_LOG_OBJ(3, this, "RequestMeetingQuery") << "unknown action = " << query.action << " ";
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingControl::StartMeetingQuery(int start) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(start, "Start", "Stop") << " meeting query ";
    KRCMeetingQueryREQ query;
    query.action = 0;
    query.start = start;
    return RequestMeetingQuery(query);
}

bool KRCRequestMeetingControl::ChangeMeetingQueryPrivilegeSetting(int privilegeSettingID) {
    KRC_LOG(2) << "making request - ChangeMeetingQueryPrivilegeSetting, privilegeSettingID = " << privilegeSettingID
               << " ";
    KRCMeetingQueryREQ query;
    query.action = 1;
    query.privilegeSettingID = privilegeSettingID;
    return RequestMeetingQuery(query);
}

bool KRCRequestMeetingControl::SetNotificationEmail(const Pmx::CStringT<char> &email,
                                                    const Pmx::CStringT<char> &meetingID,
                                                    const Pmx::CStringT<char> &meetingNumber,
                                                    KRCNotificationEmailType type) {
    KRC_LOG(2) << "making request - set email " << kDumpMask << " to receive notification of "
               << StringFromNotificationEmailType(type).c_str() << " for meeting ID " << meetingID.c_str()
               << ", meeting number " << MaskFrontHalfForLog(meetingNumber) << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SET_NOTIFICATION_EMAIL);
    pb::SetNotificationEmailREQ *wire = request->mutable_set_notification_email();
    if (type == KRCNotificationEmailTypeMeetingSummary)
        wire->set_email_type(pb::SetNotificationEmailREQ::Meeting_Summary);
    else
        KRC_LOG_OBJ(2, this, "SetNotificationEmail")
            << "send email for unknown notification type, type = " << static_cast<int>(type) << " ";
    if (!email.empty()) wire->set_notification_email(email.str());
    if (!meetingID.empty()) wire->set_meeting_id(meetingID.str());
    if (!meetingNumber.empty()) wire->set_meeting_number(meetingNumber.str());
    return EncodeAndPassMessage(message);
}

} // namespace KRC
