// The meeting requests beyond start, join and leave: PSTN calls and call-outs, event sessions, incoming calls,
// local sharing, the test meeting, the host key, extension, DTMF, statistics, the security code, the join flow's
// media and the pairing QR code. Secrets (host key, passwords, JMAK, DTMF key) are never logged.

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequestMeetingV2.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
constexpr int kPtKMIncomingCall = 22;
constexpr int kPtStartLocalPresentMeeting = 26;
constexpr int kPtJoinTestMeeting = 64;
constexpr int kPtStartMeetingWithHostKey = 102;
constexpr int kPtExtendMeetingTime = 135;
constexpr int kMtPSTNCallOut = 26;
constexpr int kMtDTMFCall = 28;
constexpr int kMtStatisticalInfo = 87;
constexpr int kMtE2ESecurityCode = 88;
constexpr int kMtNewJoinFlow = 127;
constexpr int kMtShowPairQRCode = 168;
constexpr int kMeetingTypePSTNCallout = 3;

const char *SharingInstructionName(KRCSharingInstructionDisplayState state) {
    switch (state) {
    case KRCSharingInstructionDisplayStateNone:
        return "none";
    case KRCSharingInstructionDisplayStateLaptop:
        return "laptop";
    case KRCSharingInstructionDisplayStateIOSDevice:
        return "iPhone/iPad";
    case KRCSharingInstructionDisplayStateCamera:
        return "Camera";
    default:
        return "";
    }
}

// Indexed by the join-flow type plus one.
const char *const kJoinFlowTexts[] = {"unknown", "video preview", "join before host", "waiting room", "go to webinar"};

const char *JoinFlowText(KRCJoinFlowType type) {
    const int index = static_cast<int>(type) + 1;
    return index >= 0 && index < 5 ? kJoinFlowTexts[index] : "";
}

const char *OnOff(const int *value, const char *on, const char *off) { return value ? (*value ? on : off) : ", none"; }

} // namespace

bool KRCRequestMeetingV2::StartPSTNCall(unsigned int duration, const Pmx::OptionalField<KRCMeetingItem> &meetingItem) {
    KRC_LOG(2) << "making request - startPmiMeetingForPSTNCall, duration = " << duration << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(MeetingV2Event::kPtStartPMI));
    pb::StartPMIREQ *start = request->mutable_start_pmi();
    if (!start) return false;
    start->set_duration(static_cast<int32_t>(duration));
    start->set_start_type(kMeetingTypePSTNCallout);
    if (meetingItem.has_value()) {
        if (::logging::IsLevelOn(2)) {
            std::ostringstream dump;
            dump << meetingItem.Get();
            KRC_LOG(2) << "meeting list item = " << dump.str() << " ";
        }
        pb::PTMeetingListItem *item = start->mutable_meeting_list_item();
        if (!item) return false;
        SetPTMeetingListItem(item, meetingItem.Get());
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::JoinKaloEventSessionWithJmak(const Pmx::CStringT<char> &jmak) {
    KRC_LOG(2) << "making request - join kalo event with jmak = ***** ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(MeetingV2Event::kPtStartMeeting));
    pb::StartMeetingREQ *start = request->mutable_start_meeting();
    if (!start) return false;
    if (!jmak.empty()) start->set_meeting_jmak(jmak.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::AnswerInstantCall(const KRCIncomingCall &call, int decline) {
    KRC_LOG(2) << "making request - answerInstantCall from *****" << (decline ? ", decline" : ", accept") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(kPtKMIncomingCall));
    pb::AnswerKaloCallREQ *answer = request->mutable_answer_call();
    if (!answer) return false;
    answer->set_decline(decline != 0);
    pb::IncomingVideoCallInfo *in = answer->mutable_in_call();
    if (!in) return false;
    in->set_callerjid(call.callerJid.str());
    in->set_callername(call.callerName.str());
    in->set_calleejid(call.calleeJid.str());
    in->set_password(call.password.str());
    in->set_meetingid(call.meetingId.str());
    in->set_meetingoptions(call.meetingOptions);
    in->set_meetingnumber(call.meetingNumber);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::LaunchSharingMeeting(int isSharingMeeting, unsigned int duration,
                                               const Pmx::CStringT<char> &passcode,
                                               KRCSharingInstructionDisplayState state) {
    KRC_LOG(2) << "making request - " << (isSharingMeeting ? "launchSharingMeeting" : "launchMeeting")
               << ", duration = " << duration << " minutes, passcode length = " << passcode.length()
               << ", sharingInstruction = " << SharingInstructionName(state) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(kPtStartLocalPresentMeeting));
    pb::StartLocalPresentMeetingREQ *share = request->mutable_share_now();
    if (!share) return false;
    share->set_duration(static_cast<int32_t>(duration));
    if (!passcode.empty()) share->set_password(passcode.str());
    share->set_sharing_meeting(isSharingMeeting != 0);
    const int wire = state >= 1 && state <= 3 ? static_cast<int>(state) : 0;
    share->set_share_instruction_display_state(
        static_cast<pb::StartLocalPresentMeetingREQ_ShareInstructionDisplayState>(wire));
    share->set_option_5(true);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::JoinTestMeeting() {
    KRC_LOG(2) << "making request - joinTestMeeting ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(kPtJoinTestMeeting));
    if (!request->mutable_join_test_meeting()) return false;
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::StartMeetingWithHostKey(const Pmx::CStringT<char> &hostKey) {
    KRC_LOG(2) << "making request - startMeeting, host key length = " << hostKey.length() << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(kPtStartMeetingWithHostKey));
    pb::StartMeetingWithHostkeyREQ *start = request->mutable_start_meeting_with_hostkey();
    if (!start) return false;
    if (!hostKey.empty()) start->set_host_key(hostKey.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::ExtendMeeting(int extend) {
    KRC_LOG(2) << "making request - isExtend = " << (extend ? "true" : "false") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(kPtExtendMeetingTime));
    pb::ExtendMeetingTimeREQ *req = request->mutable_extend_meeting_time();
    if (!req) return false;
    req->set_is_extend(extend != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::CallOutPSTNUser(const Pmx::CStringT<char> *phoneNumber, const Pmx::CStringT<char> *userName,
                                          int cancelCall, int hasVoicePrompt, int switchToMeeting, int ringingOnKR) {
    if (switchToMeeting)
        KRC_LOG(2) << "making request - switch PSTN call to meeting. ";
    else
        KRC_LOG(2) << "making request - pstnCallOut, phoneNumber = *****, userName = *****, cancelCall = " << cancelCall
                   << ", ringingOnKR = " << ringingOnKR << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::MeetingRequestProto_MeetingEvent>(kMtPSTNCallOut));
    pb::PSTNCallOutReq *call = request->mutable_pstn_callout();
    if (!call) return false;
    call->set_iscancelcallout(cancelCall != 0);
    if (phoneNumber) call->set_phonenumber(phoneNumber->str());
    if (userName) call->set_username(userName->str());
    call->set_hasvoiceprompt(hasVoicePrompt != 0);
    call->set_isswitchtonormalmeeting(switchToMeeting != 0);
    call->set_isringingonroom(ringingOnKR != 0);
    call->set_controllerflag7(true);
    call->set_controllerflag8(true);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::SendDTMF(const Pmx::CStringT<char> &dialKey, int userID) {
    KRC_LOG(2) << "making request - send DTMF key: ***** ";
    if (dialKey.empty()) return false;
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::MeetingRequestProto_MeetingEvent>(kMtDTMFCall));
    pb::DTMFCallRequest *dtmf = request->mutable_dtmf_call();
    if (!dtmf) return false;
    dtmf->set_dialkey(dialKey.str());
    dtmf->set_userid(userID);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::EnableAutoRefreshStatisticalInfo(int enable) {
    KRC_LOG(2) << "making request - EnableAutoRefreshStatisticalInfo, enable" << (enable ? "true" : "false") << " ";
    return RequestStatisticalInfo(Pmx::OptionalField<int>(enable), KRCStatisticalTypeNone);
}

bool KRCRequestMeetingV2::RefreshStatisticalDiagnosticInfo() {
    KRC_LOG(2) << "making request - RefreshStatisticalDiagnosticInfo ";
    return RequestStatisticalInfo(Pmx::OptionalField<int>(), KRCStatisticalTypeDiagnostic);
}

bool KRCRequestMeetingV2::RequestStatisticalInfo(Pmx::OptionalField<int> autoRefresh, KRCStatisticalType type) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::MeetingRequestProto_MeetingEvent>(kMtStatisticalInfo));
    pb::StatisticalInfoREQ *info = request->mutable_statistical_info();
    if (!info) return false;
    if (autoRefresh.has_value())
        info->set_enable_auto_refresh(autoRefresh.Get() != 0);
    else
        info->set_statistical_type(static_cast<int32_t>(type));
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::RequestE2ESecurityCode() {
    KRC_LOG(2) << "making request - request e2e security code ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::MeetingRequestProto_MeetingEvent>(kMtE2ESecurityCode));
    if (!request->mutable_e2e_enc_meeting_security_code()) return false;
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::UpdateNewJoinFlowMediaStatus(KRCJoinFlowType type, const int *videoOn, const int *audioOn) {
    KRC_LOG(2) << "making request - UpdateNewJoinFlowMediaStatus, type = " << JoinFlowText(type)
               << OnOff(videoOn, ", videoOn", ", videoOff") << OnOff(audioOn, ", audioOn", ", audioOff") << " ";
    if (type == KRCJoinFlowTypeUnknown || (!videoOn && !audioOn)) return false;
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::MeetingRequestProto_MeetingEvent>(kMtNewJoinFlow));
    pb::NewJoinFlowREQ *flow = request->mutable_new_join_flow();
    if (!flow) return false;
    if (type >= 0 && type <= 3) flow->set_join_flow_type(static_cast<pb::NewJoinFlowREQ_JoinFlowType>(type));
    if (videoOn) flow->set_video_on(*videoOn != 0);
    if (audioOn) flow->set_audio_on(*audioOn != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::ShowQRCodeOnKRInMeeting(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show " : "hide") << " QR code on KR in meeting ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::MeetingRequestProto_MeetingEvent>(kMtShowPairQRCode));
    pb::PairQRCodeREQ *qr = request->mutable_pair_qr_code();
    if (!qr) return false;
    qr->set_show(show != 0);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
