/*
 * Plays the room's phone: its SIP calls, voicemail, call history and phone service settings.
 * HandlePt routes a controller's request to one handler, which checks it fully before touching any
 * state, then changes the lists or the calls map and appends notifications to out.pushes; a
 * refused request leaves the phone as it was. Methods such as IncomingCall, PeerAnswers and
 * NewVoicemail act out the far side and push into a vector given by the caller. Call changes go
 * through NewCall, SetStatus and End, so the stored call and the pushed one agree.
 */
#include "RoomPhoneModel.h"

#include <algorithm>

namespace roomsim {

namespace {

using Status = pb::SIPCallStatusChangeNot;
using Req = pb::SIPCallReq;
constexpr int64_t kNewest = 1765000000000; // create time of the newest entry, milliseconds

// Takes 1 to 32 characters, a leading plus included in the count. The plus is accepted only in
// first place; spaces, dashes and letters are refused.
bool IsDialable(const std::string &number) {
    if (number.empty() || number.size() > 32) return false;
    for (size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (!(c >= '0' && c <= '9') && !(c == '+' && i == 0)) return false;
    }
    return true;
}

// A number, or a SIP URI of one ("sip:<number>@<host>").
bool IsDialableUri(const std::string &uri) {
    // Anything without the prefix must be a plain number. For "sip:123@host" the at sign is at
    // index 7, so substr(4, 3) gives "123". The prefix holds no at sign, so at - 4 cannot go below
    // zero. An empty number or an empty host is refused.
    if (uri.rfind("sip:", 0) != 0) return IsDialable(uri);
    const size_t at = uri.find('@');
    return at != std::string::npos && at + 1 < uri.size() && IsDialable(uri.substr(4, at - 4));
}

bool IsDtmf(const std::string &keys) {
    // all_of is true for an empty range, so no keys at all must be turned away here.
    if (keys.empty()) return false;
    return std::all_of(keys.begin(), keys.end(), [](char c) { return (c >= '0' && c <= '9') || c == '*' || c == '#'; });
}

// A call held by the far side still counts as connected; one held by this room does not, nor does
// one that is ringing. This decides which calls take DTMF, can be held or warm-transferred, and
// which ones give way when another call is accepted.
bool Talking(int status) {
    return status == Status::SIPCallStatus_Accepted || status == Status::SIPCallStatus_InCall ||
           status == Status::SIPCallStatus_Remote_Hold;
}

} // namespace

RoomPhoneModel::RoomPhoneModel() {
    for (int i = 0; i < 5; ++i) {
        pb::Voicemail mail;
        mail.set_id("vm-" + std::to_string(i + 1));
        // Entries run from newest to oldest, a minute apart, so vm-5 is 240000 ms older than vm-1.
        // History pages through the list in stored order and relies on this.
        mail.set_create_time(kNewest - i * 60000);
        // vm-1 and vm-2 start unread, so the first NewVoicemail reports an unread count of 3 if
        // none has been read or removed before.
        mail.set_is_unread(i < 2);
        mail.set_user_name("Caller " + std::to_string(i + 1));
        mail.set_number("+1555010020" + std::to_string(i));
        auto *file = mail.add_media_files();
        file->set_id("file-" + std::to_string(i + 1));
        file->set_duration(30 + i);
        mail.set_is_allow_play(true);
        mail.set_is_allow_delete(true);
        voicemails.push_back(mail);
    }
    for (int i = 0; i < 4; ++i) {
        pb::PBXCloudHistory entry;
        entry.set_id("h-" + std::to_string(i + 1));
        entry.set_create_time(kNewest - i * 120000);
        // Only h-2 is missed, and it has no duration. Odd values of i are inbound, which makes h-2
        // and h-4 inbound and keeps the missed call an inbound one.
        entry.set_duration(i == 1 ? 0 : 45);
        entry.set_is_missed(i == 1);
        entry.set_is_inbound(i % 2 == 1);
        entry.mutable_from_caller_id()->set_number("+1555010030" + std::to_string(i));
        entry.set_peer_attest_level(0);
        histories.push_back(entry);
    }
}

// Describes a call the same way in each call notification. Optional fields are set only when they
// have a value, so a receiver can tell an absent name, related call or conference from an empty
// one. Change the call before calling this, as the info is a copy of its state at that moment.
void RoomPhoneModel::FillInfo(const Call &call, pb::SIPCallInfo *info) {
    info->set_call_id(call.id);
    info->set_peer_number(call.peerNumber);
    info->set_peer_uri("sip:" + call.peerNumber + "@pbx.invalid");
    if (!call.peerName.empty()) info->set_peer_display_number(call.peerName);
    info->set_is_incoming_call(call.incoming);
    if (!call.originalPeerUri.empty()) info->set_original_peer_uri(call.originalPeerUri);
    if (!call.relatedCallId.empty()) info->set_related_call_id(call.relatedCallId);
    if (call.merged) info->mutable_conference_info()->set_role(pb::SIPCallConferenceInfo::SIPCallConferenceRole_Host);
    if (call.emergency) info->mutable_emergency_call()->set_location_permission(false);
}

// Also the source for ServiceChanges, so the init snapshot and a later service notification cannot
// disagree about the phone service.
void RoomPhoneModel::FillSnapshot(pb::PTInitInfos &snapshot) const {
    auto *service = snapshot.mutable_sip_service_info();
    service->set_sip_service_status(pb::SIPServiceInfo::SIPServiceStatus_Registered);
    service->set_user_name("room-sip-user");
    service->set_display_name("Simulated Room phone");
    service->set_response_code(200);
    auto *pbx = service->mutable_cloudpbx_service_info();
    pbx->set_extension("4711");
    pbx->set_company_number("+15550100100");
    pbx->set_country_code(countryCode);
    pbx->set_flags(1ULL << 11); // emergency calls through the PBX
    pbx->mutable_emergency_call()->set_location_permission(locationPermission);
    for (const std::string &number : customEmergencyNumbers)
        pbx->mutable_emergency_call()->add_custom_emergency_numbers(number);
}

// Returns the notification instead of pushing it, so the caller picks its place in the order. With
// succeeded false the result field is left unset rather than set to a failure code;
// InviteToMeeting uses that, as an invitation has no outcome yet.
pb::KaloPresenceMessage RoomPhoneModel::ExNotice(int type, const Call &call, bool succeeded) {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_SIP_CALL_EX_NOT);
    n.mutable_sip_call_ex_not()->set_type(static_cast<pb::SIPCallExNOT::NotifyType>(type));
    if (succeeded) n.mutable_sip_call_ex_not()->set_result(0);
    FillInfo(call, n.mutable_sip_call_ex_not()->mutable_call_info());
    return Wrap(n);
}

// Pushes even when the status stays the same. Answer uses this to send a call's details again
// after a cancelled transfer.
void RoomPhoneModel::SetStatus(Call &call, int status, std::vector<pb::KaloPresenceMessage> &pushes) {
    call.status = status;
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_SIP_CALL_CALL_STATUS);
    n.mutable_sip_call_status_change()->set_status(static_cast<Status::SIPCallStatus>(status));
    FillInfo(call, n.mutable_sip_call_status_change()->mutable_info());
    pushes.push_back(Wrap(n));
}

// The controller gets the Terminated status first, then the notice with the reason. The call is
// erased last because both notices are filled from it. References and pointers to the call are
// dead afterwards, so callers keep a copy of its id. An unknown id does nothing.
void RoomPhoneModel::End(const std::string &callId, int reason, std::vector<pb::KaloPresenceMessage> &pushes) {
    const auto it = calls.find(callId);
    if (it == calls.end()) return;
    SetStatus(it->second, Status::SIPCallStatus_Terminated, pushes);
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_SIP_CALL_CALL_TERMINATED);
    n.mutable_sip_call_terminated()->set_reason(static_cast<pb::SIPCallTerminatedNot::SIPCallTerminateReason>(reason));
    FillInfo(it->second, n.mutable_sip_call_terminated()->mutable_info());
    pushes.push_back(Wrap(n));
    calls.erase(it);
}

RoomPhoneModel::Call &RoomPhoneModel::NewCall(const std::string &number, bool incoming) {
    // The counter only goes up, so the id of an ended call does not come back for a new one.
    const std::string id = "call-" + std::to_string(m_nextCall++);
    Call &call = calls[id];
    call.id = id;
    call.peerNumber = number;
    call.incoming = incoming;
    // An incoming call is ready to be answered at once. An outgoing one gets no status here, so
    // the caller has to follow with SetStatus. Nothing is pushed for either.
    if (incoming)
        call.status = Status::SIPCallStatus_Incoming;
    else
        call.originalPeerUri = number;
    return call;
}

std::string RoomPhoneModel::IncomingCall(const std::string &number, const std::string &name,
                                         std::vector<pb::KaloPresenceMessage> &pushes) {
    // The call already has its Incoming status, so the controller hears of it through the
    // incoming-call notice below and not through a status change.
    Call &call = NewCall(number, true);
    call.peerName = name;
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_SIP_CALL_INCOMING_CALL);
    FillInfo(call, n.mutable_sip_call_incoming()->mutable_info());
    pushes.push_back(Wrap(n));
    return call.id;
}

void RoomPhoneModel::PeerAnswers(const std::string &callId, std::vector<pb::KaloPresenceMessage> &pushes) {
    const auto it = calls.find(callId);
    // Goes to InCall from whatever status the call had; an id that is not in calls is ignored.
    if (it != calls.end()) SetStatus(it->second, Status::SIPCallStatus_InCall, pushes);
}

void RoomPhoneModel::PeerHangsUp(const std::string &callId, std::vector<pb::KaloPresenceMessage> &pushes) {
    // The one ending reported as remote. Those a controller's request causes are reported as
    // local.
    End(callId, pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByRemote, pushes);
}

std::string RoomPhoneModel::InviteToMeeting(const std::string &number, std::vector<pb::KaloPresenceMessage> &pushes) {
    // The invitation is stored as an incoming call, so the controller accepts or declines it
    // through Answer like any ringing call. Only the notice announcing it differs.
    const Call &call = NewCall(number, true);
    pushes.push_back(ExNotice(pb::SIPCallExNOT::INVITE_TO_JOIN_MEETING, call, false));
    return call.id;
}

void RoomPhoneModel::NewVoicemail(const std::string &id, std::vector<pb::KaloPresenceMessage> &pushes) {
    pb::Voicemail mail;
    mail.set_id(id);
    // Dated a minute past kNewest for each voicemail held: with the five initial ones it is
    // kNewest + 300000, later than all of them. Inserting at the front then keeps the list newest
    // first.
    mail.set_create_time(kNewest + 60000 * static_cast<int64_t>(voicemails.size()));
    mail.set_is_unread(true);
    mail.set_number("+15550100299");
    voicemails.insert(voicemails.begin(), mail);
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_PBX_VOICEMAIL);
    auto *update = n.mutable_pbx_voicemail();
    update->set_notify_type(pb::PBXHistoryNOT::UPDATE);
    *update->add_voicemails() = mail;
    pushes.push_back(Wrap(n));
    // A second notice carries the unread total. It is counted after the insert, so the new
    // voicemail is included.
    pb::PTNotificationProto count;
    count.set_type(pb::PTRequestProto::PT_PBX_VOICEMAIL);
    count.mutable_pbx_voicemail()->set_notify_type(pb::PBXHistoryNOT::UNREAD_COUNT);
    count.mutable_pbx_voicemail()->set_unread_count(static_cast<int>(
        std::count_if(voicemails.begin(), voicemails.end(), [](const pb::Voicemail &m) { return m.is_unread(); })));
    pushes.push_back(Wrap(count));
}

bool RoomPhoneModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out, pb::KaloPresenceMessage &answer) {
    using R = pb::PTRequestProto;
    switch (request.type()) {
    case R::PT_SIP_CALL: {
        pb::SIPCallRES res;
        SipCall(request, out, res);
        // Read only after SipCall has run, so the call response and the common response below
        // carry the same result.
        res.set_call_result(out.result);
        *answer.mutable_pt_response()->mutable_sip_call_res() = res;
        break;
    }
    case R::PT_PBX_VOICEMAIL:
        History(request, true, out);
        break;
    case R::PT_PBX_CLOUD_HISTORY:
        History(request, false, out);
        break;
    case R::PT_PBX_HISTORY_MEDIA_PLAY:
        MediaPlay(request, out);
        break;
    case R::PT_SIP_CALL_SERVICE_STATUS:
        ServiceChange(request, out);
        break;
    default:
        // Leaves out and answer untouched for a request that is not the phone's.
        return false;
    }
    answer.mutable_pt_response()->mutable_common_res()->set_result(out.result);
    return true;
}

// On null the refusal has already been recorded with its reason, so callers simply return. what
// names the request at the start of that reason.
RoomPhoneModel::Call *RoomPhoneModel::Find(const pb::SIPCallReq &req, DeviceOutcome &out, const std::string &what) {
    if (!req.has_info() || !req.info().has_call_id()) {
        out.Refuse(what + ": no call id");
        return nullptr;
    }
    const auto it = calls.find(req.info().call_id());
    if (it == calls.end()) {
        out.Refuse(what + ": unknown call " + req.info().call_id());
        return nullptr;
    }
    return &it->second;
}

void RoomPhoneModel::SipCall(const pb::PTRequestProto &request, DeviceOutcome &out, pb::SIPCallRES &res) {
    if (!request.has_sip_call() || !request.sip_call().has_call_req_type()) {
        out.Refuse("sip call: no sip_call or request type");
        return;
    }
    const pb::SIPCallReq &req = request.sip_call();
    // Set before the checks that follow, so the response names the request type even when the call
    // request is refused.
    res.set_call_req_type(req.call_req_type());
    switch (req.call_req_type()) {
    case Req::SIPCallReqType_ResopnseCall:
        Answer(req, out);
        return;
    case Req::SIPCallReqType_UpdateAudioStatus: {
        if (!req.has_mute_audio()) return out.Refuse("sip call audio: no mute_audio");
        // Muting applies to the phone as a whole: no call id is read and the notice names no call.
        muted = req.mute_audio();
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_SIP_CALL_CALL_AUDIO_STATUS);
        n.mutable_sip_call_audio_status()->set_is_muted(muted);
        out.pushes.push_back(Wrap(n));
        return;
    }
    case Req::SIPCallReqType_DTMF: {
        if (!IsDtmf(req.dtmf_key())) return out.Refuse("sip call dtmf: keys not of 0-9*#");
        Call *call = Find(req, out, "sip call dtmf");
        if (!call) return;
        // A call this room has put on hold takes no keys until it is resumed.
        if (!Talking(call->status)) return out.Refuse("sip call dtmf: call not connected");
        // Keys pile up across requests and calls: "12" followed by "#" leaves "12#" added at the
        // end.
        dtmfSent += req.dtmf_key();
        return;
    }
    case Req::SIPCallReqType_CallPeer: {
        // Here peer_uri must be a bare number; unlike a transfer target, a SIP URI is refused.
        if (!req.has_info() || !IsDialable(req.info().peer_uri()))
            return out.Refuse("sip call out: peer number not dialable");
        if (req.info().has_call_id()) return out.Refuse("sip call out: call id given by the controller");
        // The call stays Ringing until PeerAnswers moves it on or it is ended.
        SetStatus(NewCall(req.info().peer_uri(), false), Status::SIPCallStatus_Ringing, out.pushes);
        return;
    }
    case Req::SIPCallReqType_MergeCall: {
        if (!req.has_mergeinfo()) return out.Refuse("sip call merge: no mergeinfo");
        const auto src = calls.find(req.mergeinfo().src_callid());
        const auto dst = calls.find(req.mergeinfo().dst_callid());
        // Equal iterators mean both ids name one call, which cannot be merged with itself.
        if (src == calls.end() || dst == calls.end() || src == dst)
            return out.Refuse("sip call merge: calls unknown or the same");
        // Both calls are marked before anything is pushed, so the details sent below already show
        // the conference. The source call stays in calls and gets no notice of its own.
        src->second.merged = dst->second.merged = true;
        SetStatus(dst->second, Status::SIPCallStatus_InCall, out.pushes);
        out.pushes.push_back(ExNotice(pb::SIPCallExNOT::MERGE_CALL_RESULT, dst->second, true));
        return;
    }
    case Req::SIPCallReqType_Transfer:
        Transfer(req, out);
        return;
    case Req::SIPCallReqType_UpgradeMeeting: {
        Call *call = Find(req, out, "sip call upgrade");
        if (!call) return;
        if (!req.has_upgrade_meeting_action()) return out.Refuse("sip call upgrade: no meeting action");
        // Any action other than joining is recorded as an upgrade. The call itself goes on
        // unchanged in both cases.
        if (req.upgrade_meeting_action() == pb::SIPCallReq::SIPCallMeeting_JoinMeeting)
            joinedToMeeting.push_back(call->id);
        else
            upgradedToMeeting.push_back(call->id);
        out.pushes.push_back(ExNotice(pb::SIPCallExNOT::UPGRADE_MEETING_RESULT, *call, true));
        return;
    }
    case Req::SIPCallReqType_PickUpLine:
        // This room shares no lines.
        if (!req.has_line_call_info() || !req.line_call_info().has_line_call_id())
            return out.Refuse("sip call pick up: no line call id");
        return out.Refuse("sip call pick up: unknown line call");
    default:
        return out.Refuse("sip call: request type " + std::to_string(req.call_req_type()));
    }
}

void RoomPhoneModel::Answer(const pb::SIPCallReq &req, DeviceOutcome &out) {
    if (!req.has_call_action()) return out.Refuse("sip call answer: no call action");
    Call *call = Find(req, out, "sip call answer");
    if (!call) return;
    // Copied because End may erase the call, after which the pointer must not be used.
    const std::string id = call->id;
    // Incoming is a call waiting for this room. An outgoing call that is Ringing at the far end
    // cannot be accepted or declined, only hung up.
    const bool ringingHere = call->status == Status::SIPCallStatus_Incoming;
    switch (req.call_action()) {
    case Req::SIPCallAction_Accept:
    case Req::SIPCallAction_HoldAndAccept:
    case Req::SIPCallAction_EndAndAccept: {
        if (!ringingHere) return out.Refuse("sip call answer: call is not ringing here");
        // Acts only for hold-and-accept. A plain accept leaves other connected calls as they are,
        // so several can be in progress together.
        for (auto &[otherId, other] : calls) {
            if (otherId == id || !Talking(other.status)) continue;
            if (req.call_action() == Req::SIPCallAction_HoldAndAccept)
                SetStatus(other, Status::SIPCallStatus_Hold, out.pushes);
        }
        if (req.call_action() == Req::SIPCallAction_EndAndAccept) {
            // The ids are gathered first because End erases from calls, which must not happen
            // while looping over it.
            std::vector<std::string> ending;
            for (const auto &[otherId, other] : calls)
                if (otherId != id && Talking(other.status)) ending.push_back(otherId);
            for (const auto &otherId : ending)
                End(otherId, pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByLocal, out.pushes);
        }
        // Comes last, so the controller sees the other calls held or ended before this one
        // connects.
        SetStatus(calls[id], Status::SIPCallStatus_InCall, out.pushes);
        return;
    }
    case Req::SIPCallAction_Decline:
        if (!ringingHere) return out.Refuse("sip call answer: declining a call that is not ringing");
        End(id, pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByLocal, out.pushes);
        return;
    case Req::SIPCallAction_Hangup:
        if (req.has_transfer_info()) {
            // Cancelling a warm transfer ends the consulted call and keeps this one.
            if (req.transfer_info().transfer_type() != pb::SIPCallTransferInfo::TransferType_WarmTransferCancel)
                return out.Refuse("sip call hang up: transfer info other than a warm-transfer cancel");
            const auto consulted = calls.find(call->relatedCallId);
            // relatedCallId is empty outside a warm transfer, and no call has an empty id, so the
            // lookup fails as wanted.
            if (consulted == calls.end()) return out.Refuse("sip call cancel transfer: call is not in a warm transfer");
            const std::string consultedId = consulted->first;
            // Cleared before the pushes below, so the details sent again no longer name the
            // consulted call.
            call->relatedCallId.clear();
            End(consultedId, pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByLocal, out.pushes);
            // Sends the call again with its status unchanged. A warm transfer put it on hold, and
            // cancelling does not resume it: that takes an Unhold request.
            SetStatus(calls[id], calls[id].status, out.pushes);
            return;
        }
        // A plain hang-up works in any status, also for a call that is ringing or on hold.
        End(id, pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByLocal, out.pushes);
        return;
    case Req::SIPCallAction_Hold:
        if (!Talking(call->status)) return out.Refuse("sip call hold: call not connected");
        SetStatus(*call, Status::SIPCallStatus_Hold, out.pushes);
        return;
    case Req::SIPCallAction_Unhold:
        if (call->status != Status::SIPCallStatus_Hold) return out.Refuse("sip call unhold: call not on hold");
        SetStatus(*call, Status::SIPCallStatus_InCall, out.pushes);
        return;
    default:
        return out.Refuse("sip call answer: action " + std::to_string(req.call_action()));
    }
}

// Blind and voicemail transfers hand the call over and end it here; a warm transfer first holds the call and
// consults the target on a call of its own, tied to it, and its completion hands the call to that target.
void RoomPhoneModel::Transfer(const pb::SIPCallReq &req, DeviceOutcome &out) {
    using T = pb::SIPCallTransferInfo;
    Call *call = Find(req, out, "sip call transfer");
    if (!call) return;
    if (!req.has_transfer_info() || !req.transfer_info().has_transfer_type() ||
        !IsDialableUri(req.transfer_info().peer_uri()))
        return out.Refuse("sip call transfer: transfer type or target missing");
    const int type = req.transfer_info().transfer_type();
    if (type > T::TransferType_VoicemailTransfer) return out.Refuse("sip call transfer: type out of range");
    const std::string id = call->id;
    // Only a warm transfer requires a connected call; a blind or voicemail transfer goes through
    // in any status. The second check keeps a call to one consultation at a time.
    if (type == T::TransferType_WarmTransfer) {
        if (!Talking(call->status)) return out.Refuse("sip call warm transfer: call not connected");
        if (!call->relatedCallId.empty()) return out.Refuse("sip call warm transfer: already transferring");
    }
    if (type == T::TransferType_WarmTransferComplete) {
        const auto consulted = calls.find(call->relatedCallId);
        if (consulted == calls.end()) return out.Refuse("sip call complete transfer: call is not in a warm transfer");
        const std::string &uri = req.transfer_info().peer_uri();
        if (uri != consulted->second.peerNumber && uri != "sip:" + consulted->second.peerNumber + "@pbx.invalid")
            return out.Refuse("sip call complete transfer: target is not the consulted call");
    }
    // All checks are done by now. The result notice goes out before any call is ended, since it is
    // filled from the call.
    transferTargets.push_back(req.transfer_info().peer_uri());
    out.pushes.push_back(ExNotice(pb::SIPCallExNOT::TRANSFER_RESULT, *call, true));
    switch (type) {
    case T::TransferType_WarmTransfer: {
        Call &consulted = NewCall(req.transfer_info().peer_uri(), false);
        // The two calls point at each other before either status is pushed, so both notices carry
        // the link.
        consulted.relatedCallId = id;
        calls[id].relatedCallId = consulted.id;
        SetStatus(calls[id], Status::SIPCallStatus_Hold, out.pushes);
        // The consulted call connects at once, without a Ringing stage, so no PeerAnswers is
        // needed before completing the transfer.
        SetStatus(consulted, Status::SIPCallStatus_InCall, out.pushes);
        return;
    }
    case T::TransferType_WarmTransferComplete: {
        // The consulted call ends first, then the transferred one. The target is in
        // transferTargets already, the only trace left once both calls are gone.
        const std::string consulted = calls[id].relatedCallId;
        End(consulted, pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByLocal, out.pushes);
        End(id, pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByLocal, out.pushes);
        return;
    }
    default:
        End(id, pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByLocal, out.pushes);
    }
}

// Serves both lists with the same rules; voicemail picks the request field, the list and the
// notice. The entries travel in the pushed notification, while the direct answer carries just the
// result.
void RoomPhoneModel::History(const pb::PTRequestProto &request, bool voicemail, DeviceOutcome &out) {
    const std::string what = voicemail ? "voicemail" : "call history";
    const bool has = voicemail ? request.has_pbx_voicemail() : request.has_pbx_cloud_history();
    if (!has) return out.Refuse(what + ": no request");
    const pb::PBXHistoryREQ &req = voicemail ? request.pbx_voicemail() : request.pbx_cloud_history();
    pb::PTNotificationProto n;
    n.set_type(voicemail ? pb::PTRequestProto::PT_PBX_VOICEMAIL : pb::PTRequestProto::PT_PBX_CLOUD_HISTORY);
    pb::PBXHistoryNOT *update = voicemail ? n.mutable_pbx_voicemail() : n.mutable_pbx_cloud_history();
    switch (req.request_type()) {
    case pb::PBXHistoryREQ::ADD: {
        if (!req.has_before_time()) return out.Refuse(what + ": page without before_time");
        if (req.history_ids_size() != 0) return out.Refuse(what + ": page with ids");
        const int64_t before = req.before_time();
        int taken = 0;
        bool more = false;
        const size_t count = voicemail ? voicemails.size() : histories.size();
        for (size_t i = 0; i < count; ++i) {
            const int64_t time = voicemail ? voicemails[i].create_time() : histories[i].create_time();
            // before_time is the paging cursor: -1 starts at the newest entry, any other value
            // takes strictly older ones. With a pageSize of 2 the initial voicemails come as vm-1
            // and vm-2, then, asking before vm-2's time, vm-3 and vm-4, then vm-5 alone.
            if (before != -1 && time >= before) continue;
            // Reached only when a further matching entry exists beyond a full page, so a last page
            // that is exactly full still reports no more.
            if (taken == pageSize) {
                more = true;
                break;
            }
            if (voicemail)
                *update->add_voicemails() = voicemails[i];
            else
                *update->add_cloud_histories() = histories[i];
            ++taken;
        }
        update->set_notify_type(pb::PBXHistoryNOT::ADD);
        update->set_has_more(more);
        break;
    }
    case pb::PBXHistoryREQ::REMOVE: {
        if (req.history_ids_size() != 1 || req.has_before_time()) return out.Refuse(what + ": remove needs one id");
        // Refers to the request's own string, so it stays valid for the notice after the entry is
        // erased.
        const std::string &id = req.history_ids(0);
        bool found = false;
        if (voicemail) {
            const auto it = std::find_if(voicemails.begin(), voicemails.end(),
                                         [&](const pb::Voicemail &m) { return m.id() == id; });
            if ((found = it != voicemails.end())) voicemails.erase(it);
        } else {
            const auto it = std::find_if(histories.begin(), histories.end(),
                                         [&](const pb::PBXCloudHistory &h) { return h.id() == id; });
            if ((found = it != histories.end())) histories.erase(it);
        }
        if (!found) return out.Refuse(what + ": unknown id " + id);
        update->set_notify_type(pb::PBXHistoryNOT::REMOVE);
        update->add_history_ids(id);
        break;
    }
    case pb::PBXHistoryREQ::REMOVE_ALL:
        if (req.history_ids_size() != 0 || req.has_before_time()) return out.Refuse(what + ": remove-all with data");
        if (voicemail)
            voicemails.clear();
        else
            histories.clear();
        // The reset notice carries no entries, which tells the controller the list is now empty.
        update->set_notify_type(pb::PBXHistoryNOT::LIST_RESET);
        update->set_has_more(false);
        break;
    case pb::PBXHistoryREQ::CLEAR_MISSED:
        if (voicemail) return out.Refuse("voicemail: clear missed is for the call history");
        for (auto &entry : histories)
            if (entry.is_missed()) {
                // Cleared before the copy, so the notice shows the new state. Only entries that
                // were missed are sent; if there are none, an empty update still goes out.
                entry.set_is_missed(false);
                *update->add_cloud_histories() = entry;
            }
        update->set_notify_type(pb::PBXHistoryNOT::UPDATE);
        break;
    default:
        return out.Refuse(what + ": request type " + std::to_string(req.request_type()));
    }
    // Refused requests returned earlier, so their half-built notification is dropped.
    out.pushes.push_back(Wrap(n));
}

void RoomPhoneModel::MediaPlay(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_pbx_history_media_play()) return out.Refuse("voicemail media: no request");
    const auto &req = request.pbx_history_media_play();
    if (!req.has_action() || !req.has_history_id()) return out.Refuse("voicemail media: no action or id");
    const auto mail = std::find_if(voicemails.begin(), voicemails.end(),
                                   [&](const pb::Voicemail &m) { return m.id() == req.history_id(); });
    if (mail == voicemails.end()) return out.Refuse("voicemail media: unknown voicemail " + req.history_id());
    // The first media file sets the length. A voicemail made by NewVoicemail has no file, so its
    // length is 0 and it can be played only from progress 0.
    const int duration = mail->media_files_size() ? mail->media_files(0).duration() : 0;
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY);
    auto *note = n.mutable_pbx_history_media_play();
    note->set_action_type(req.action());
    note->set_history_id(req.history_id());
    switch (req.action()) {
    case pb::PBXHistoryMediaPlayREQ::PLAY:
        // Both ends are allowed: vm-1 lasts 30, so 0 to 30 is accepted.
        if (!req.has_progress() || req.progress() < 0 || req.progress() > duration)
            return out.Refuse("voicemail media: play progress out of range");
        // One voicemail plays at a time; starting another simply replaces it, with no stop notice
        // for the first.
        playingId = req.history_id();
        playProgress = req.progress();
        note->set_progress(playProgress);
        break;
    case pb::PBXHistoryMediaPlayREQ::PAUSE:
    case pb::PBXHistoryMediaPlayREQ::STOP:
        if (req.has_progress()) return out.Refuse("voicemail media: progress on pause or stop");
        if (playingId != req.history_id()) return out.Refuse("voicemail media: not playing " + req.history_id());
        // Playback does not advance, so this is the progress the play request started from. A
        // pause keeps playingId and can be followed by a stop; a stop clears it, so a second stop
        // is refused.
        note->set_progress(playProgress);
        if (req.action() == pb::PBXHistoryMediaPlayREQ::STOP) playingId.clear();
        break;
    case pb::PBXHistoryMediaPlayREQ::TRANSCRIBE: {
        // The text is the same for any voicemail, and asking for it neither needs nor disturbs
        // playback.
        note->set_action_result(0);
        auto *transcript = note->mutable_transcript();
        transcript->set_history_id(req.history_id());
        transcript->set_asr_engine_type(1);
        transcript->add_lines()->set_text("Hello, please call me back.");
        transcript->add_lines()->set_text("Thank you.");
        break;
    }
    default:
        return out.Refuse("voicemail media: action " + std::to_string(req.action()));
    }
    // Any accepted action marks the voicemail read, transcribing included. No new unread count is
    // pushed for it.
    mail->set_is_unread(false);
    out.pushes.push_back(Wrap(n));
}

void RoomPhoneModel::ServiceChange(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_sip_service_status_change()) return out.Refuse("sip service: no change");
    const auto &change = request.sip_service_status_change();
    // Refused even if the request also carries a location permission, so a mixed change is not
    // half applied.
    if (change.has_line_caller_id()) return out.Refuse("sip service: this room shares no line caller ids");
    if (!change.has_emergency_call() || !change.emergency_call().has_location_permission())
        return out.Refuse("sip service: no location permission");
    // The location permission is the only setting a controller can change here. It is stored
    // first, because the notice is built from the current state.
    locationPermission = change.emergency_call().location_permission();
    ServiceChanges(out.pushes);
}

void RoomPhoneModel::ServiceChanges(std::vector<pb::KaloPresenceMessage> &pushes) const {
    // A scratch snapshot: only its SIP service part is used, so the controller gets the complete
    // service state and not just what changed.
    pb::PTInitInfos snapshot;
    FillSnapshot(snapshot);
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_SIP_CALL_SERVICE_STATUS);
    *n.mutable_sip_service_status_change()->mutable_info() = snapshot.sip_service_info();
    pushes.push_back(Wrap(n));
}

} // namespace roomsim
