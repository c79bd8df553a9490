#include "Request/KRCRequestSIPCall.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

constexpr const char *kMasked = "*****";

// The call a request acts on: each text only when not empty; the message itself always.
void SetCallIdentification(pb::SIPCallReq *req, const KRCSIPCallInfo &call) {
    pb::SIPCallInfo *info = req->mutable_info();
    if (!call.callID.empty()) info->set_call_id(call.callID.str());
    if (!call.peerURI.empty()) info->set_peer_uri(call.peerURI.str());
    if (!call.peerNumber.empty()) info->set_peer_number(call.peerNumber.str());
    if (!call.peerName.empty()) info->set_peer_display_number(call.peerName.str());
}

pb::SIPCallReq *SipCallRequest(pb::PTRequestProto *request, pb::SIPCallReq::SIPCallReqType type) {
    request->set_type(pb::PTRequestProto::PT_SIP_CALL);
    pb::SIPCallReq *req = request->mutable_sip_call();
    req->set_call_req_type(type);
    return req;
}

} // namespace

Pmx::CStringT<char> KRCRequestSIPCall::StringFromSIPCallResponseCallAction(int action) {
    switch (action) {
    case pb::SIPCallReq::SIPCallAction_None:
        return "None";
    case pb::SIPCallReq::SIPCallAction_Accept:
        return "Accept";
    case pb::SIPCallReq::SIPCallAction_Decline:
        return "Decline";
    case pb::SIPCallReq::SIPCallAction_Hangup:
        return "Hangup";
    case pb::SIPCallReq::SIPCallAction_HoldAndAccept:
        return "HoldAndAccept";
    case pb::SIPCallReq::SIPCallAction_EndAndAccept:
        return "EndAndAccept";
    case pb::SIPCallReq::SIPCallAction_Hold:
        return "Hold";
    case pb::SIPCallReq::SIPCallAction_Unhold:
        return "Unhold";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownSIPCallResponseCallAction(%d)", action);
    return text;
}

bool KRCRequestSIPCall::AnswerIncomingSIPCall(const KRCSIPCallInfo &call,
                                              pb::SIPCallReq::SIPCallResponseCallAction action) {
    KRC_LOG(2) << "making request - " << StringFromSIPCallResponseCallAction(action) << " SIP call " << kMasked << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::SIPCallReq *req = SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_ResopnseCall);
    req->set_call_action(action);
    SetCallIdentification(req, call);
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::MuteSIPCallAudio(int mute) {
    KRC_LOG(2) << "making request - " << (mute ? "mute" : "unmute") << " SIP call audio ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_UpdateAudioStatus)->set_mute_audio(mute != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::SendDTMFToSIPCall(const Pmx::CStringT<char> &key, const KRCSIPCallInfo &call) {
    KRC_LOG(2) << "making request - send DTMF key " << kMasked << " to SIP call [" << call << "] ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::SIPCallReq *req = SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_DTMF);
    req->set_dtmf_key(key.str());
    SetCallIdentification(req, call);
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::CallSIP(const Pmx::CStringT<char> &peer, const Pmx::OptionalField<KRCSIPCallerID> &callerID) {
    KRC_LOG(2) << "making request - SIP call out " << kMasked << " ";
    if (callerID.has_value()) KRC_LOG(2) << "caller name = " << kMasked << ", caller number = " << kMasked << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::SIPCallInfo *info = SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_CallPeer)->mutable_info();
    if (!peer.empty()) info->set_peer_uri(peer.str());
    if (callerID.has_value()) {
        pb::CallerID *wire = info->mutable_caller_id();
        if (!callerID.value().name.empty()) wire->set_name(callerID.value().name.str());
        if (!callerID.value().number.empty()) wire->set_number(callerID.value().number.str());
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::MergeSIPCall(const KRCSIPCallInfo &source, const KRCSIPCallInfo &destination) {
    KRC_LOG(2) << "making request - merge src sip call [" << source << "] to dst sip call [" << destination << "] ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::SIPCallMergeInfo *merge =
        SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_MergeCall)->mutable_mergeinfo();
    merge->set_src_callid(source.callID.str());
    merge->set_dst_callid(destination.callID.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::TransferSIPCall(const KRCSIPCallInfo &call, const KRCSIPCallTransferInfo &transfer) {
    KRC_LOG(2) << "making request - transfer src sip call [" << call << "] to [" << transfer << "] ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::SIPCallReq *req = SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_Transfer);
    SetCallIdentification(req, call);
    pb::SIPCallTransferInfo *wire = req->mutable_transfer_info();
    if (static_cast<uint32_t>(transfer.type) <= 3u)
        wire->set_transfer_type(static_cast<pb::SIPCallTransferInfo::SIPCallTransferType>(transfer.type));
    if (!transfer.peerURI.empty()) wire->set_peer_uri(transfer.peerURI.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::CancelTransfer(const KRCSIPCallInfo &call) {
    KRC_LOG(2) << "making request - cancel transfer SIP call [" << call << "] ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::SIPCallReq *req = SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_ResopnseCall);
    req->set_call_action(pb::SIPCallReq::SIPCallAction_Hangup);
    SetCallIdentification(req, call);
    req->mutable_transfer_info()->set_transfer_type(pb::SIPCallTransferInfo::TransferType_WarmTransferCancel);
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::UpgradeSIPCallToMeeting(const KRCSIPCallInfo &call, int join, int endInProgressMeeting) {
    KRC_LOG(2) << "making request - " << (join ? "join" : "upgrade") << " SIP call [" << call << "] to meeting, "
               << (endInProgressMeeting ? "end" : "leave") << " inprogress meeting ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::SIPCallReq *req = SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_UpgradeMeeting);
    SetCallIdentification(req, call);
    req->set_upgrade_meeting_action(join ? pb::SIPCallReq::SIPCallMeeting_JoinMeeting
                                         : pb::SIPCallReq::SIPCallMeeting_UpgradeMeeting);
    req->set_end_in_progress_meeting(endInProgressMeeting != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::PickupSIPLineCallInfo(const KRCSIPLineCallInfo &lineCall) {
    KRC_LOG(2) << "making request - pickup line call id: " << kMasked << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::SIPLineCallInfo *wire =
        SipCallRequest(request, pb::SIPCallReq::SIPCallReqType_PickUpLine)->mutable_line_call_info();
    if (!lineCall.lineCallID.empty()) wire->set_line_call_id(lineCall.lineCallID.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::ChooseSIPLineCallerID(const KRCSIPLineCallerID &callerID) {
    KRC_LOG(2) << "making request - choose line caller id: " << kMasked << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_SIP_CALL_SERVICE_STATUS);
    pb::SIPLineCallerID *wire = request->mutable_sip_service_status_change()->mutable_line_caller_id();
    wire->set_line_id(callerID.lineID.str());
    wire->set_name(callerID.name.str());
    wire->set_number(callerID.number.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::SetLocationPermissionEnable(int enable) {
    KRC_LOG(2) << "making request - set location permission : " << (enable ? "enalbe" : "disable") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_SIP_CALL_SERVICE_STATUS);
    request->mutable_sip_service_status_change()->mutable_emergency_call()->set_location_permission(enable != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::RequestVoicemailOrCloudHistory(int isVoicemail,
                                                       pb::PBXHistoryREQ::PBXHistoryRequestType requestType,
                                                       const int64_t *beforeTime, const Pmx::CStringT<char> *id) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    pb::PBXHistoryREQ *req = nullptr;
    if (isVoicemail) {
        request->set_type(pb::PTRequestProto::PT_PBX_VOICEMAIL);
        req = request->mutable_pbx_voicemail();
    } else {
        request->set_type(pb::PTRequestProto::PT_PBX_CLOUD_HISTORY);
        req = request->mutable_pbx_cloud_history();
    }
    req->set_request_type(requestType);
    if (beforeTime) req->set_before_time(*beforeTime);
    if (id) req->add_history_ids(id->str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::MoreSIPVoicemails(int64_t beforeTime) {
    KRC_LOG(2) << "making request - more voicemails before time " << beforeTime << " ";
    return RequestVoicemailOrCloudHistory(1, pb::PBXHistoryREQ::ADD, &beforeTime, nullptr);
}

bool KRCRequestSIPCall::RemoveSIPVoicemail(const Pmx::CStringT<char> &id) {
    KRC_LOG(2) << "making request - remove voicemail with ID " << id << " ";
    return RequestVoicemailOrCloudHistory(1, pb::PBXHistoryREQ::REMOVE, nullptr, &id);
}

bool KRCRequestSIPCall::RemoveAllSIPVoicemails() {
    KRC_LOG(2) << "making request - remove all voicemails ";
    return RequestVoicemailOrCloudHistory(1, pb::PBXHistoryREQ::REMOVE_ALL, nullptr, nullptr);
}

bool KRCRequestSIPCall::MoreSIPCloudHistorys(int64_t beforeTime) {
    KRC_LOG(2) << "making request - more cloud history before time " << beforeTime << " ";
    return RequestVoicemailOrCloudHistory(0, pb::PBXHistoryREQ::ADD, &beforeTime, nullptr);
}

bool KRCRequestSIPCall::RemoveSIPCloudHistory(const Pmx::CStringT<char> &id) {
    KRC_LOG(2) << "making request - remove cloud history with ID " << id << " ";
    return RequestVoicemailOrCloudHistory(0, pb::PBXHistoryREQ::REMOVE, nullptr, &id);
}

bool KRCRequestSIPCall::RemoveAllSIPCloudHistorys() {
    KRC_LOG(2) << "making request - remove all cloud history ";
    return RequestVoicemailOrCloudHistory(0, pb::PBXHistoryREQ::REMOVE_ALL, nullptr, nullptr);
}

bool KRCRequestSIPCall::ClearMissedSIPCloudHistorys() {
    KRC_LOG(2) << "making request - clear missed cloud history ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_PBX_CLOUD_HISTORY);
    request->mutable_pbx_cloud_history()->set_request_type(pb::PBXHistoryREQ::CLEAR_MISSED);
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::RequestVoicemailMedia(pb::PBXHistoryMediaPlayREQ::PBXHistoryMediaPlayAction action,
                                              const Pmx::CStringT<char> &id, const int *progress) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY);
    pb::PBXHistoryMediaPlayREQ *req = request->mutable_pbx_history_media_play();
    req->set_action(action);
    req->set_history_id(id.str());
    if (progress) req->set_progress(*progress);
    return EncodeAndPassMessage(message);
}

bool KRCRequestSIPCall::PlaySIPVoicemailMedia(const Pmx::CStringT<char> &id, int progress) {
    KRC_LOG(2) << "making request - play voicemail media with ID: " << id << ", progress: " << progress << " ";
    return RequestVoicemailMedia(pb::PBXHistoryMediaPlayREQ::PLAY, id, &progress);
}

bool KRCRequestSIPCall::PauseSIPVoicemailMedia(const Pmx::CStringT<char> &id) {
    KRC_LOG(2) << "making request - pause voicemail media with ID " << id << " ";
    return RequestVoicemailMedia(pb::PBXHistoryMediaPlayREQ::PAUSE, id, nullptr);
}

bool KRCRequestSIPCall::StopSIPVoicemailMedia(const Pmx::CStringT<char> &id) {
    KRC_LOG(2) << "making request - stop voicemail media with ID " << id << " ";
    return RequestVoicemailMedia(pb::PBXHistoryMediaPlayREQ::STOP, id, nullptr);
}

bool KRCRequestSIPCall::TranscribeSIPVoicemailMedia(const Pmx::CStringT<char> &id) {
    KRC_LOG(2) << "making request - transcribe voicemail media with ID " << id << " ";
    return RequestVoicemailMedia(pb::PBXHistoryMediaPlayREQ::TRANSCRIBE, id, nullptr);
}

} // namespace KRC
