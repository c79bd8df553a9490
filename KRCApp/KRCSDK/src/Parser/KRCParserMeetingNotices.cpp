// The meeting parser's handlers of notices that change what is known about a running meeting
// (bandwidth limit, a new meeting information, encryption and mesh state, extending the meeting,
// the pairing QR code, the keypad setting, the assistant's recording steps), of the security code
// and the join flow, and of integration meetings with the answer to starting or joining one.

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeeting.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingNoticeRecords.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCVeritorRecords.h"

namespace KRC {

// Only is_enable is required. The limits are copied whenever info is present, even if is_enable is
// false, so a reader of the record has to look at isEnable as well.
int KRCParserMeeting::ParseBandwidthLimitNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_bandwidth_limit_info()) {
        KRC_LOG(3) << "bandwidth_limit_info is absent ";
        return 0;
    }
    const wire::BandwidthLimitInfoNOT &in = notification.bandwidth_limit_info();
    if (!in.has_is_enable()) {
        KRC_LOG(3) << "bandwidth_limit_info is_enable is absent ";
        return 0;
    }
    KRCBandwidthLimitNot res;
    res.isEnable = in.is_enable() ? 1 : 0;
    // Without info the four limit fields keep the record's initial values. Inside info there are
    // no presence checks: a missing field reads as its protobuf default and can't be told from one
    // sent with that value.
    if (in.has_info()) {
        res.disableSendVideo = in.info().disable_send_video() ? 1 : 0;
        res.disableRecvVideo = in.info().disable_recv_video() ? 1 : 0;
        res.videoUpStreamLimit = in.info().video_up_stream_limit();
        res.videoDownStreamLimit = in.info().video_down_stream_limit();
    }
    KRC_LINE(2) << "parsing KRCBandwidthLimitNot, isEnable " << res.isEnable << ", disableRecvVideo"
                << res.disableRecvVideo << ", disableSendVideo" << res.disableSendVideo << ", videoDownStreamLimit"
                << res.videoDownStreamLimit << ", videoUpStreamLimit" << res.videoUpStreamLimit;
    ParseDone(KRCMeetingEventBandwidthLimit, "KRCMeetingEventBandwidthLimit", KRCRoomMessageTypeNotification, res);
    return 1;
}

// Converts the complete meeting information and posts it as a whole. Nothing is compared with an
// earlier state, so a listener gets the full record even if a single field changed.
int KRCParserMeeting::ParseUpdateMeetingInfoNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_updated_meeting_info()) {
        KRC_LOG(3) << "updated_meeting_info is absent ";
        return 0;
    }
    // The wrapper and the information inside it are checked separately, because reading an absent
    // submessage would yield a default instance and post an empty-looking meeting.
    if (!notification.updated_meeting_info().has_meeting_info()) {
        KRC_LOG(3) << "meeting_info is absent ";
        return 0;
    }
    KRCUpdatedMeetingInfoNot res;
    res.meetingInfo = ParseMeetingInfo(notification.updated_meeting_info().meeting_info());
    KRC_LINE(2) << "parse UpdateMeetingInfoNot Done";
    ParseDone(KRCMeetingEventUpdateMeetingInfo, "KRCMeetingEventUpdateMeetingInfo", KRCRoomMessageTypeNotification,
              std::move(res));
    return 1;
}

int KRCParserMeeting::ParseE2eeMeetingStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_e2e_enc_meeting_status()) {
        KRC_LOG(3) << "e2e_enc_meeting_status is absent ";
        return 0;
    }
    // Absence is not read as false: a missing flag posts nothing, while a flag sent as false is
    // posted as 0.
    if (!notification.e2e_enc_meeting_status().has_is_e2ee_meeting_pqc_protected()) {
        KRC_LOG(3) << "is_e2ee_meeting_pqc_protected is absent ";
        return 0;
    }
    KRCE2eeMeetingStatusNot res;
    res.isE2eeMeetingPqcProtected = notification.e2e_enc_meeting_status().is_e2ee_meeting_pqc_protected() ? 1 : 0;
    KRC_LINE(2) << "e2ee meeting status: " << res.isE2eeMeetingPqcProtected;
    ParseDone(KRCMeetingEventE2eeMeetingStatus, "KRCMeetingEventE2eeMeetingStatus", KRCRoomMessageTypeNotification,
              res);
    return 1;
}

int KRCParserMeeting::ParseMeshInfoNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_mesh_info()) {
        KRC_LOG(3) << "mesh_info is absent ";
        return 0;
    }
    const wire::MeshInfoNOT &in = notification.mesh_info();
    KRCMeshInfoNot res;
    // Both fields are required, and each KRC_REQUIRE copies its field as it checks it. A count
    // that arrives without the URL is therefore dropped with the local record, not posted half
    // filled.
    if (!KRC_REQUIRE(in, unsigned_participant_count, res.unsignedParticipantCount,
                     "unsigned_participant_count is absent"))
        return 0;
    if (!KRC_REQUIRE(in, mesh_meeting_privacy_url, res.meshMeetingPrivacyUrl, "mesh_meeting_privacy_url is absent"))
        return 0;
    KRC_LINE(2) << "mesh info: " << res.unsignedParticipantCount << ", " << res.meshMeetingPrivacyUrl.c_str();
    ParseDone(KRCMeetingEventMeshInfo, "KRCMeetingEventMeshInfo", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeeting::ParseShowKMCPairQRCodeNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_pair_qr_code()) {
        KRC_LOG(3) << "pair_qr_code is absent ";
        return 0;
    }
    // Only the presence of pair_qr_code is checked here. Its content is left to
    // ParsePairQRCodeNOT, whose record is posted as it comes back.
    ParseDone(KRCMeetingEventShowKMCPairQRCode, "KRCMeetingEventShowKMCPairQRCode", KRCRoomMessageTypeNotification,
              ParsePairQRCodeNOT(notification.pair_qr_code()));
    return 1;
}

int KRCParserMeeting::ParsePexipMeetingSettingsNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_pexip_meeting_settings()) {
        KRC_LOG(3) << "pexip_meeting_settings is absent ";
        return 0;
    }
    if (!notification.pexip_meeting_settings().has_show_keypad()) {
        KRC_LOG(3) << "show_keypad is absent ";
        return 0;
    }
    // The payload is a bare int, 1 to show the keypad and 0 to hide it, so a listener must read it
    // as a number and not as a record.
    const int show = notification.pexip_meeting_settings().show_keypad() ? 1 : 0;
    KRC_LINE(2) << "ParsePexipMeetingSettingsNotification, " << (show ? "show" : "hide") << " keypad in meeting";
    ParseDone(KRCMeetingEventPexipMeetingSettings, "KRCMeetingEventPexipMeetingSettings",
              KRCRoomMessageTypeNotification, show);
    return 1;
}

// Handles two things that one message may carry: whether to show the prompt, and the outcome of an
// extension. Which fields are required depends on both. With is_show true, is_first_extend true
// and extend_time 15, extendTime is 15. With is_show false and no outcome, it is posted as 10.
// With is_show false and is_extend_success true but no extend_time, nothing is posted.
int KRCParserMeeting::ParseExtendMeetingTimeNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_extend_meeting_time()) {
        KRC_LOG(3) << "extend_meeting_time is absent ";
        return 0;
    }
    const wire::ExtendMeetingTimeNOT &in = notification.extend_meeting_time();
    KRCExtendMeetingTimeNot res;
    // The fallback has to be set before the checks below, which overwrite it when they read
    // extend_time. It survives when the prompt is hidden and no success is reported.
    res.extendTime = 10;
    if (!KRC_REQUIRE(in, is_show, res.isShow, "is_show is absent")) return 0;
    // A hidden prompt needs neither of these fields, so a message that only hides it passes
    // without them.
    if (res.isShow) {
        if (!KRC_REQUIRE(in, is_first_extend, res.isFirstExtend, "is_first_extend is absent")) return 0;
        if (!KRC_REQUIRE(in, extend_time, res.extendTime, "extend_time is absent")) return 0;
    }
    // The outcome is optional and independent of is_show. A failure is posted without needing a
    // time; a success must say how long the extension is, or the whole message is dropped.
    if (in.has_is_extend_success()) {
        res.isExtendSuccess = in.is_extend_success() ? 1 : 0;
        if (in.is_extend_success()) {
            if (!KRC_REQUIRE(in, extend_time, res.extendTime, "extend_time is absent")) return 0;
        }
    }
    KRC_LINE(2) << "ExtendMeetingTimeNot: " << res;
    ParseDone(KRCPtEventExtendMeetingTime, "KRCPtEventExtendMeetingTime", KRCRoomMessageTypeNotification, res);
    return 1;
}

// Only the event is required, and even an unknown one is posted. Listeners therefore have to cope
// with KRCVRTRecordEventNone.
int KRCParserMeeting::ParseVRTRecordNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_vrt_record()) {
        KRC_LOG(3) << "vrt_record is absent ";
        return 0;
    }
    const wire::VRTRecordNOT &in = notification.vrt_record();
    if (!in.has_event()) {
        KRC_LOG(3) << "event is absent ";
        return 0;
    }
    KRCVRTRecordNot res;
    // Set before the switch because the default branch only logs and leaves this value in place.
    res.event = KRCVRTRecordEventNone;
    // Maps wire values to the SDK's own enum one by one, so the two numberings need not agree. A
    // new wire value needs a case here, or it reaches listeners as KRCVRTRecordEventNone. Note
    // that STARTING_RECORDING becomes the Confirmed event.
    switch (static_cast<int>(in.event())) {
    case wire::VRTRecordNOT::SHOW_QR_CODE:
        res.event = KRCVRTRecordEventShowQRCode;
        break;
    case wire::VRTRecordNOT::WAITING_FOR_CONFIRM:
        res.event = KRCVRTRecordEventWaitingConfirm;
        break;
    case wire::VRTRecordNOT::STARTING_RECORDING:
        res.event = KRCVRTRecordEventConfirmed;
        break;
    case wire::VRTRecordNOT::CANCEL:
        res.event = KRCVRTRecordEventCancel;
        break;
    case wire::VRTRecordNOT::TIMEOUT:
        res.event = KRCVRTRecordEventTimeOut;
        break;
    case wire::VRTRecordNOT::KMC_UNSUPPORT:
        res.event = KRCVRTRecordEventKMCUnsupported;
        break;
    default:
        KRC_LINE(2) << "receive a unkown notification event, event = " << static_cast<int>(in.event());
        break;
    }
    // These details are copied whenever they are present, whatever the event is. None of them is
    // required, so a listener can't count on a user name for a given event.
    if (in.has_is_show()) res.isShow = in.is_show() ? 1 : 0;
    if (in.has_user_jid()) res.userJID = in.user_jid();
    if (in.has_user_name()) res.userName = in.user_name();
    KRC_LINE(2) << "parse AIRecocorder, noti : " << res;
    ParseDone(KRCPtEventVRTRecord, "KRCPtEventVRTRecord", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeeting::ParseE2EMeetingSecurityCodeNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_e2e_enc_meeting_security_code()) {
        KRC_LOG(3) << "e2e_enc_meeting_security_code is absent ";
        return 0;
    }
    const wire::E2EEncMeetingSecurityCodeNOT &in = notification.e2e_enc_meeting_security_code();
    if (!in.has_security_code()) {
        KRC_LOG(3) << "security_code is absent ";
        return 0;
    }
    KRCE2ESecurityCode res;
    res.securityCode = in.security_code();
    // The time is optional: without it the code is still posted and res.seconds stays as
    // constructed. The log line then prints 0, so a 0 there may mean that no time was sent.
    if (in.has_seconds()) res.seconds = static_cast<int64_t>(in.seconds());
    // The code is shown to every participant to be compared aloud: it vouches for the keys without being one.
    KRC_LINE(2) << "parsing E2EEncMeetingSecurityCodeNOT, security code  = " << res.securityCode.c_str()
                << ", seconds = " << (res.seconds ? res.seconds.Get() : 0);
    ParseDone(KRCMeetingEventE2ESecurityCode, "KRCMeetingEventE2ESecurityCode", KRCRoomMessageTypeNotification, res);
    return 1;
}

// Stricter than the recording notice above: an unknown type or an unreadable info drops the whole
// message, and nothing is posted.
int KRCParserMeeting::ParseNewJoinFlowNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_new_join_flow()) {
        KRC_LOG(3) << "new_join_flow is absent ";
        return 0;
    }
    const wire::NewJoinFlowNOT &in = notification.new_join_flow();
    if (!in.has_join_flow_type()) {
        KRC_LOG(3) << "join_flow_type is absent ";
        return 0;
    }
    const int type = in.join_flow_type();
    // The unsigned cast folds both bounds into one test: 0 to 3 pass, 4 fails, and -1 fails
    // because it becomes 4294967295. It must come before the cast to KRCJoinFlowType, so that only
    // values in this range become the enum.
    if (static_cast<unsigned>(type) > 3u) {
        KRC_LINE(3) << "join_flow_type is unknown";
        return 0;
    }
    KRCNewJoinFlowNOT res;
    res.joinFlowType = static_cast<KRCJoinFlowType>(type);
    // info is read without a presence check. If it is absent, protobuf hands over a default
    // instance, and ParseNewJoinFlowInfo decides whether that is acceptable.
    if (!ParseNewJoinFlowInfo(in.info(), res.info)) {
        KRC_LINE(3) << "ParseNewJoinFlowInfo failed";
        return 0;
    }
    ParseDone(KRCMeetingEventNewJoinFlow, "KRCMeetingEventNewJoinFlow", KRCRoomMessageTypeNotification, res);
    return 1;
}

// Every part of the message is optional, so an empty integration_meeting is still posted, with
// nothing filled in. The event is the same one that ParseIntegrationMeetingRES posts, but with
// another record type; a listener must look at the message type, notification or response, before
// it reads the payload.
int KRCParserMeeting::ParseIntegrationNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_integration_meeting()) {
        KRC_LOG(3) << "integration meeting notification is absent ";
        return 0;
    }
    const wire::IntegrationMeetingNOT &in = notification.integration_meeting();
    KRCIntegrationMeetingNot res;
    if (in.has_integration_meeting_info()) {
        // The return value can be ignored, because the converter gives 1 on its only way out and
        // merely leaves out what it can't use.
        KRCIntegrationMeetingInfo info;
        ParseIntegrationMeetingInfo(in.integration_meeting_info(), info);
        res.integrationMeetingInfo = info;
    }
    // Each support flag is written only if it was sent. A missing flag leaves its field as
    // constructed, which is not the same step as storing 0 for "not support".
    if (in.has_support_teams_meeting()) {
        res.supportIntegrationTeams = in.support_teams_meeting() ? 1 : 0;
        KRC_LINE(2) << (in.support_teams_meeting() ? "support" : "not support") << " integration teams meeting";
    }
    if (in.has_support_teams_meeting_adhoc()) {
        res.supportIntegrationTeamsForAdhoc = in.support_teams_meeting_adhoc() ? 1 : 0;
        KRC_LINE(2) << (in.support_teams_meeting_adhoc() ? "support" : "not support")
                    << " integration teams meeting adhoc";
    }
    if (in.has_support_google_meet()) {
        res.supportIntegrationGoogleMeet = in.support_google_meet() ? 1 : 0;
        KRC_LINE(2) << (in.support_google_meet() ? "support" : "not support") << " integration google meet";
    }
    ParseDone(KRCPtEventIntegrationMeeting, "KRCPtEventIntegrationMeeting", KRCRoomMessageTypeNotification, res);
    return 1;
}

// Fills what it can: a field that is absent or has an unknown value is left as it was in out, and
// the rest is still converted. Start with a fresh record, since nothing is reset here.
int KRCParserMeeting::ParseIntegrationMeetingInfo(const wire::IntegrationMeetingInfo &in,
                                                  KRCIntegrationMeetingInfo &out) const {
    if (in.has_service_provider()) {
        const int provider = in.service_provider();
        // The check keeps numbers without a known provider out of the enum. 0 and 9 are logged and
        // serviceProvider is left alone; 1 and 8 are the outermost values accepted. A new provider
        // needs a wider range here.
        if (provider >= 1 && provider <= 8)
            out.serviceProvider = static_cast<KRCThirdPartyMeetingServiceProvider>(provider);
        else
            KRC_LINE(3) << "unknown serviceProvider (" << provider << ")";
    }
    if (in.has_meeting_state()) {
        const int state = in.meeting_state();
        // Here 0 is a valid state, unlike for the provider above; 8 and -1 are logged and skipped.
        if (state >= 0 && state <= 7)
            out.meetingState = state;
        else
            KRC_LINE(3) << "unknown meetingState (" << state << ")";
    }
    if (in.has_meeting_title()) out.meetingTitle = Pmx::CStringT<char>(in.meeting_title());
    if (in.has_meeting_id()) out.meetingID = Pmx::CStringT<char>(in.meeting_id());
    if (in.has_is_audio_muted()) out.isAudioMuted = in.is_audio_muted() ? 1 : 0;
    if (in.has_is_video_muted()) out.isVideoMuted = in.is_video_muted() ? 1 : 0;
    // Code and message are taken independently, so one may be set without the other.
    if (in.has_error_info()) {
        if (in.error_info().has_error_code()) out.errorCode = in.error_info().error_code();
        if (in.error_info().has_error_info()) out.errorMessage = Pmx::CStringT<char>(in.error_info().error_info());
    }
    if (in.has_meeting_list_item()) {
        // Converted into a local item first and then assigned, so out.meetingItem is touched only
        // when the wire carries a meeting.
        KRCMeetingItem item;
        ParsePTMeetingItem(in.meeting_list_item(), item);
        out.meetingItem = item;
    }
    if (in.has_support_camera_control()) out.supportCameraControl = in.support_camera_control() ? 1 : 0;
    if (in.has_correlation_id()) out.correlationID = Pmx::CStringT<char>(in.correlation_id());
    if (in.has_third_party_content_share_info()) {
        const auto &share = in.third_party_content_share_info();
        KRCIntegrationHDMIContentShare record;
        // Availability and connection are read without presence checks, so inside a present share
        // block a missing flag becomes its protobuf default. The state is treated differently: it
        // is stored only if it was sent and is 0 or 1.
        record.isHDMIContentShareAvailable = share.is_hdmi_content_share_available() ? 1 : 0;
        if (share.has_content_share_state()) {
            const int state = share.content_share_state();
            if (state == 0 || state == 1)
                record.contentShareState = state;
            else
                KRC_LINE(3) << "unknown contentShareState (" << state << ")";
        }
        record.isHDMIConnected = share.is_hdmi_connected() ? 1 : 0;
        // The share record is attached even when its state was rejected, so a listener may find
        // the flags without a usable state.
        out.hdmiContentShare = record;
    }
    if (in.has_third_party_layout()) {
        KRC_LINE(2) << "parse integration meeting info has third party layout";
        KRCIntegrationMeetingLayout layout;
        // Both layout values are copied as they arrive, with no range check; a missing one reads
        // as its protobuf default.
        layout.availableLayoutType = in.third_party_layout().available_layout_type();
        layout.selectedLayoutType = in.third_party_layout().selected_layout_type();
        out.layout = layout;
    } else {
        KRC_LINE(2) << "parse integration meeting info has no third party layout";
    }
    KRC_LINE(2) << "parse integration meeting info, " << out;
    return 1;
}

// Reports the outcome of a request, failures included, by combining the answer's result with what
// the echoed request asked for. A return of 1 does not prove that something was posted: the
// missing echo and the other action types below also give 1.
int KRCParserMeeting::ParseIntegrationMeetingRES(const wire::PTResponseProto &response) const {
    KRCIntergrationMeetingRes res;
    const wire::PTRequestProto *echoed = nullptr;
    if (!ReadAnswer(__func__, response, res.result, echoed)) return 0;
    // Without the echo the action is unknown, so there is nothing to report, yet the answer counts
    // as handled. ParseUpcomingMeetingAlertRES returns 0 in the same situation.
    if (echoed == nullptr) return 1;
    const wire::PTRequestProto &request = *echoed;
    res.requestID = request.request_id();
    if (!request.has_integration_meeting()) {
        KRC_LOG(3) << "integration_meeting is absent ";
        return 0;
    }
    const wire::IntegrationMeetingREQ &asked = request.integration_meeting();
    if (!asked.has_action_type()) {
        KRC_LOG(3) << "action_type is absent ";
        return 0;
    }
    const int action = asked.action_type();
    // An action of 3, for example, leaves here with 1 and no post. This test comes after the
    // has_action_type check, so a missing action is logged and gives 0 instead of passing as a
    // default value.
    if (action != 0 && action != 7) return 1; // only starting and joining are reported
    // A result of 0 is success. The log says "start" for both reported actions, so it does not
    // tell them apart.
    KRC_LINE(2) << "start integration meeting result = " << (res.result == 0 ? "true" : "false");
    // The provider comes from the request, not the answer, and stays as constructed if the request
    // did not name one.
    if (asked.has_service_provider())
        res.serviceProvider = static_cast<KRCThirdPartyMeetingServiceProvider>(asked.service_provider());
    ParseDone(KRCPtEventIntegrationMeeting, "KRCPtEventIntegrationMeeting", KRCRoomMessageTypeResponse, res);
    return 1;
}

} // namespace KRC
