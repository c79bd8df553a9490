// The room's notices about its SIP calls and its answers to the call commands, turned into the
// records the phone-call service keeps. Peer numbers, names and URIs reach the log only through
// the records' masked dumps or as a length.

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCParserSIPCall.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCSIPCallNotices.h"

namespace KRC {

namespace {

// Guards the cast to KRCSIPCallStatus, since the numbering has gaps: 31 and 33 pass, while 32 and
// 35 do not. A new status has to be added here as well as in StringFromSIPCallStatus, or it is
// named in the log but never reaches the record.
bool IsKnownCallStatus(int status) {
    return status == 0 || status == 5 || status == 15 || (status >= 20 && status <= 31) || status == 33 || status == 34;
}

const char *Outcome(bool succeeded) { return succeeded ? "succeeded" : "failed"; }

// Takes the raw wire number rather than the record's enum, so a type the record cannot hold still
// shows in the log: 4 gives "UnknownTransfer(4)".
Pmx::CStringT<char> TransferTypeName(int type) {
    switch (type) {
    case 0:
        return "BlindTransfer";
    case 1:
        return "WarmTransfer";
    case 2:
        return "WarmTransferComplete";
    case 3:
        return "VoicemailTransfer";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownTransfer(%d)", type);
    return text;
}

} // namespace

// Expects a freshly built record, as each caller here passes: the first fields are overwritten
// even when absent, later ones are kept when absent, and remote members are appended. The caller
// sets the status itself if its notice has one.
void KRCParserSIPCall::ParseSIPCallInfo(const wire::SIPCallInfo &in, KRCSIPCallInfo &out) const {
    out.callID = in.call_id();
    out.peerName = in.peer_display_number();
    out.peerNumber = in.peer_number();
    out.peerURI = in.peer_uri();
    // A call whose direction the room leaves out counts as incoming; only an explicit false gives
    // 0.
    out.isIncomingCall = in.has_is_incoming_call() ? (in.is_incoming_call() ? 1 : 0) : 1;
    if (in.has_caller_id()) {
        KRCSIPCallMemberInfo self;
        if (in.caller_id().has_name()) self.name = in.caller_id().name();
        if (in.caller_id().has_number()) self.number = in.caller_id().number();
        // selfInfo is set by the mere presence of caller_id, so its name and number may both be
        // empty.
        out.selfInfo = self;
    }
    if (in.has_conference_info()) {
        const auto &wireConference = in.conference_info();
        KRCSIPCallConferenceInfo conference;
        // Role 0 is treated like an absent role and passes without a log line. Roles 1 and 2 are
        // stored, and 3 is logged while the conference itself is still kept.
        if (wireConference.has_role() && wireConference.role() != 0) {
            const int role = wireConference.role();
            if (role == 1 || role == 2)
                conference.role = static_cast<KRCSIPCallConferenceRole>(role);
            else
                KRC_LOG(3) << "unknownSIPCallConferenceRole(" << role << ") ";
        }
        if (wireConference.has_host_callid()) conference.hostCallID = wireConference.host_callid();
        out.conferenceInfo = conference;
    }
    // Every member is added in wire order, including one with no fields set, and duplicates are
    // not merged.
    for (const auto &wireMember : in.remote_members()) {
        KRCSIPCallMemberInfo member;
        if (wireMember.has_name()) member.name = wireMember.name();
        if (wireMember.has_number()) member.number = wireMember.number();
        if (wireMember.has_attest_level()) member.attestLevel = wireMember.attest_level();
        out.remoteMembers.push_back(std::move(member));
    }
    if (in.has_elapsed_call_time()) out.elapsedCallTime = static_cast<int64_t>(in.elapsed_call_time());
    if (in.has_related_call_id()) out.relatedCallID = in.related_call_id();
    if (in.has_thirdparty_display_name()) out.transferFrom = in.thirdparty_display_name();
    if (in.has_original_peer_uri()) out.originalPeerUri = in.original_peer_uri();
    if (in.has_peer_spam_type()) out.peerSpamType = in.peer_spam_type();
    if (in.has_peer_attest_level()) out.peerAttestLevel = in.peer_attest_level();
    if (in.has_redirect_info()) {
        const auto &wireRedirect = in.redirect_info();
        KRCSIPCallRedirectInfo redirect;
        if (wireRedirect.has_end_type()) {
            const int endType = wireRedirect.end_type();
            // End types 0 to 6 fit the record's enum; 7 is logged and the redirect is kept with
            // its initial type, along with its name and number.
            if (endType >= 0 && endType <= 6)
                redirect.endType = static_cast<KRCSIPCallThirdpartyType>(endType);
            else
                KRC_LOG(3) << "unknownSIPCallRedirectInfoEndType(" << endType << ") ";
        }
        if (wireRedirect.has_end_name()) redirect.endName = wireRedirect.end_name();
        if (wireRedirect.has_end_number()) redirect.endNumber = wireRedirect.end_number();
        out.redirectInfo = redirect;
    }
    if (in.has_emergency_call()) {
        KRCEmergencyCall emergency;
        ParseEmergencyCall(in.emergency_call(), emergency);
        out.emergencyCall = emergency;
    }
}

// Unlike ParseSIPCallInfo, each field here is copied only when present, so nothing in the record
// is blanked by a short message.
void KRCParserSIPCall::ParseSIPLineCallInfo(const wire::SIPLineCallInfo &in, KRCSIPLineCallInfo &out) const {
    if (in.has_line_call_id()) out.lineCallID = in.line_call_id();
    if (in.has_line_id()) out.lineID = in.line_id();
    if (in.has_user_id()) out.userID = in.user_id();
    if (in.has_peer_name()) out.peerName = in.peer_name();
    if (in.has_peer_number()) out.peerNumber = in.peer_number();
    if (in.has_peer_attest_level()) out.peerAttestLevel = in.peer_attest_level();
    if (in.has_owner_name()) out.ownerName = in.owner_name();
    if (in.has_owner_number()) out.ownerNumber = in.owner_number();
    if (in.has_status()) {
        const int status = in.status();
        // Only 0 to 3 are stored. A status of 4 is logged, and the rest of the line call is still
        // read.
        if (status >= 0 && status <= 3)
            out.status = status;
        else
            KRC_LOG(3) << "unknownSIPLineCallInfoStatus(" << status << ") ";
    }
    if (in.has_elapsed_call_time()) out.elapsedCallTime = static_cast<int64_t>(in.elapsed_call_time());
    if (in.has_is_belong_to_me()) out.isBelongToMe = in.is_belong_to_me() ? 1 : 0;
    if (in.has_related_local_call_id()) out.relatedLocalCallID = in.related_local_call_id();
    if (in.has_is_locked()) out.isLocked = in.is_locked();
    KRC_LOG(2) << "parse SIPLineCallInfo, " << out << " ";
}

// The notice can carry the room's own call, a shared line's call or both, and each half is stored
// only if present. With neither, an empty record is still posted.
bool KRCParserSIPCall::ParseSIPCallStatusChangeNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_sip_call_status_change()) {
        KRC_LOG(3) << "sip_call_status_change is absent ";
        return false;
    }
    const auto &change = notification.sip_call_status_change();
    KRCSIPCallStatusNot out;
    if (change.has_info()) {
        KRCSIPCallInfo call;
        ParseSIPCallInfo(change.info(), call);
        // A call without a status makes the whole notice useless: this returns before the line
        // call is read, so that half is not posted either.
        if (!change.has_status()) {
            KRC_LOG(3) << "call_status_info is absent ";
            return false;
        }
        const int status = change.status();
        // An unknown number leaves the call's initial status in place, but the notice goes out and
        // the log below shows the raw number. A status of 32 is thus logged as sent and not
        // stored.
        if (IsKnownCallStatus(status)) call.status = static_cast<KRCSIPCallStatus>(status);
        KRC_LOG(2) << "parsing SIP call status change notification, SIP call = [" << call
                   << "], status = " << StringFromSIPCallStatus(change.status()) << " ";
        out.sipCallInfo = call;
    }
    if (change.has_line_call_info()) {
        KRCSIPLineCallInfo lineCall;
        ParseSIPLineCallInfo(change.line_call_info(), lineCall);
        out.lineCallInfo = lineCall;
    }
    ParseDone(KRCPtEventSIPCallStatus, "KRCPtEventSIPCallStatus", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

// Posts the call record itself with no wrapper. Its status stays at the initial value, because
// ParseSIPCallInfo does not set one and this notice is not asked for one.
bool KRCParserSIPCall::ParseSIPCallIncomingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_sip_call_incoming()) {
        KRC_LOG(3) << "sip_call_incoming is absent ";
        return false;
    }
    if (!notification.sip_call_incoming().has_info()) {
        KRC_LOG(3) << "call_info is absent ";
        return false;
    }
    KRCSIPCallInfo call;
    ParseSIPCallInfo(notification.sip_call_incoming().info(), call);
    KRC_LOG(2) << "parse incoming SIP call = [" << call << "] ";
    ParseDone(KRCPtEventSIPCallIncoming, "KRCPtEventSIPCallIncoming", KRCRoomMessageTypeNotification, std::move(call));
    return true;
}

bool KRCParserSIPCall::ParseSIPCallTerminatedNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_sip_call_terminated()) {
        KRC_LOG(3) << "sip_call_terminated is absent ";
        return false;
    }
    const auto &terminated = notification.sip_call_terminated();
    KRCSIPCallTerminatedNot out;
    if (terminated.has_info()) {
        KRCSIPCallInfo call;
        ParseSIPCallInfo(terminated.info(), call);
        // A missing reason is read as 0, which logs as "Unknown". The reason is looked at only
        // when the room's own call is present, so a notice with just a line call keeps the
        // record's initial reason.
        const int reason = terminated.has_reason() ? terminated.reason() : 0;
        // Keeps the cast within the six reasons named in StringFromSIPCallTerminateReason. A
        // reason of 6 is not stored, yet the log still prints it as a number.
        if (reason >= 0 && reason <= 5) out.reason = static_cast<KRCSIPCallTerminateReason>(reason);
        KRC_LOG(2) << "SIP call [" << call << "] is terminated, "
                   << StringFromSIPCallTerminateReason(
                          static_cast<wire::SIPCallTerminatedNot_SIPCallTerminateReason>(reason))
                   << " ";
        out.sipCallInfo = call;
    }
    if (terminated.has_line_call_info()) {
        KRCSIPLineCallInfo lineCall;
        ParseSIPLineCallInfo(terminated.line_call_info(), lineCall);
        out.lineCallInfo = lineCall;
    }
    ParseDone(KRCPtEventSIPCallTerminated, "KRCPtEventSIPCallTerminated", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

bool KRCParserSIPCall::ParseSIPCallAudioStatusNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_sip_call_audio_status()) {
        KRC_LOG(3) << "sip_call_audio_status is absent ";
        return false;
    }
    // Presence is tested apart from the value, since an absent flag would otherwise read as false
    // and be announced as unmuted.
    if (!notification.sip_call_audio_status().has_is_muted()) {
        KRC_LOG(3) << "is_muted is absent ";
        return false;
    }
    const bool muted = notification.sip_call_audio_status().is_muted();
    KRC_LOG(2) << "SIP call audio status is " << (muted ? "muted" : "unmuted") << " ";
    // The payload is a bare int, 1 for muted and 0 for unmuted; the explicit template argument
    // fixes that type for the receiver.
    ParseDone<int>(KRCPtEventSIPCallAudioStatus, "KRCPtEventSIPCallAudioStatus", KRCRoomMessageTypeNotification,
                   muted ? 1 : 0);
    return true;
}

bool KRCParserSIPCall::ParseSIPCallTreatedIncomingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_sip_treated_call()) {
        KRC_LOG(3) << "treated_sip_call is absent ";
        return false;
    }
    const auto &treated = notification.sip_treated_call();
    // This checks that the room gave an answer at all; accepted = false is a valid notice and is
    // posted as a decline.
    if (!treated.has_accepted()) {
        KRC_LOG(3) << "accepted is absent ";
        return false;
    }
    if (!treated.has_info()) {
        KRC_LOG(3) << "call_info is absent ";
        return false;
    }
    KRCSIPCallTreatedNot out;
    out.accepted = treated.accepted();
    ParseSIPCallInfo(treated.info(), out.sipCallInfo);
    KRC_LOG(2) << "KR has " << (out.accepted ? "accepted" : "declined") << " incoming SIP call [" << out.sipCallInfo
               << "] ";
    ParseDone(KRCPtEventSIPCallTreated, "KRCPtEventSIPCallTreated", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

// Range, result and call are all checked before the record is built, so a posted record has a
// valid type and a parsed call. The switch further down only picks the log text.
bool KRCParserSIPCall::ParseSIPCallExNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_sip_call_ex_not()) {
        KRC_LOG(3) << "sip_call_ex_not is absent ";
        return false;
    }
    const auto &ex = notification.sip_call_ex_not();
    if (!ex.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return false;
    }
    const int wireType = ex.type();
    // Types outside 0 to 4 are dropped without a log line. The cast below and the switch's default
    // case, which stands for 4, both rely on this check.
    if (wireType < 0 || wireType > 4) return false;
    // Types 0 to 2 report how an operation ended and must have a result; 3 and 4 announce
    // something and are accepted without one.
    const bool carriesResult = wireType <= 2;
    if (carriesResult && !ex.has_result()) {
        KRC_LOG(3) << "result is absent ";
        return false;
    }
    if (!ex.has_call_info()) {
        KRC_LOG(3) << "call_info is absent ";
        return false;
    }
    KRCSIPCallExNot out;
    // The record's enum runs one above the wire's: wire 0 becomes 1 and wire 4 becomes 5.
    out.type = static_cast<KRCSIPCallExType>(wireType + 1);
    // A result of 0 means success. For types 3 and 4 this is 0 whatever the wire holds, so a
    // receiver must check the type before reading it as a failure.
    out.isSuccess = carriesResult && ex.result() == 0 ? 1 : 0;
    ParseSIPCallInfo(ex.call_info(), out.sipCallInfo);
    switch (wireType) {
    case 0:
        KRC_LOG(2) << "transfer SIP call [" << out.sipCallInfo << "] is " << Outcome(out.isSuccess) << " ";
        break;
    case 1:
        KRC_LOG(2) << "upgrade SIP call [" << out.sipCallInfo << "] to meeting is " << Outcome(out.isSuccess) << " ";
        break;
    case 2:
        KRC_LOG(2) << "merge SIP call [" << out.sipCallInfo << "] is " << Outcome(out.isSuccess) << " ";
        break;
    case 3:
        KRC_LOG(2) << "invite SIP call [" << out.sipCallInfo << "] to join meeting ";
        break;
    default:
        KRC_LOG(2) << "SIP call [" << out.sipCallInfo << "] is activated ";
        break;
    }
    ParseDone(KRCPtEventSIPCallEx, "KRCPtEventSIPCallEx", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

// A true return means the answer was understood, not that it was posted: several paths below
// return true early. Only the ParseDone at the end posts, and it does so for failed commands too,
// with the code in out.result.
bool KRCParserSIPCall::ParseSIPCallRES(const wire::PTResponseProto &response) const {
    if (!response.has_sip_call_res()) {
        KRC_LOG(3) << "sip_call_res is absent ";
        return false;
    }
    const auto &answer = response.sip_call_res();
    if (!answer.has_call_result()) {
        KRC_LOG(3) << "call_result is absent ";
        return false;
    }
    KRCSIPCallRes out;
    out.result = answer.call_result();
    if (!KRC_REQUIRE(answer, call_req_type, out.reqType, "call_req_type is absent")) return false;
    const bool succeeded = out.result == 0;
    const int type = out.reqType;
    // Request types other than these five need no record, so they end here as handled.
    if (type != 1 && type != 2 && type != 4 && type != 6 && type != 7) return true;

    // The command the room echoes: its request id, its call and, by type, the part that says what
    // was asked. Each missing part ends the answer without a post.
    const wire::SIPCallReq *command = nullptr;
    // Type 2 needs nothing from the echo, and type 4 is posted even without one. For types 1, 6
    // and 7 a missing echo ends the answer, and the switch relies on that: it dereferences command
    // for them without a null check.
    if (type != 2) {
        if (!response.has_pt_request_data()) {
            if (type != 4) return true;
        } else {
            const auto &echoed = response.pt_request_data();
            if (!echoed.has_request_id()) {
                KRC_LOG(3) << "request_id is absent ";
                return true;
            }
            // Set only from an echo, so an answer of type 2, or of type 4 without an echo, is
            // posted with the initial request id.
            out.requestID = echoed.request_id();
            if (!echoed.has_sip_call()) {
                KRC_LOG(3) << "sip_call is absent ";
                return true;
            }
            // Points into the response, which outlives this call; nothing that is posted keeps the
            // pointer.
            command = &echoed.sip_call();
            // Once an echo is there, type 4 needs its call as much as the others do.
            if (!command->has_info()) {
                KRC_LOG(3) << (type == 1 || type == 4 ? "sip_call_info is absent" : "info is absent") << " ";
                return true;
            }
            KRCSIPCallInfo call;
            ParseSIPCallInfo(command->info(), call);
            out.sipCallInfo = call;
        }
    }

    switch (type) {
    case 1: {
        if (!command->has_call_action()) {
            KRC_LOG(3) << "call_action is absent ";
            return true;
        }
        const int action = command->call_action();
        if (action == 55 || action == 56) return true; // hold and unhold are answered by status notices
        // Tells what was asked, not whether it worked: actions 50, 53 and 54 give 1 and any other
        // that gets here, such as 51, gives 0. The outcome is in out.result.
        out.isAccept = action == 50 || action == 53 || action == 54 ? 1 : 0;
        KRC_LOG(2) << "resopnse call result = " << DumpBoolWord(succeeded) << ", SIP call = [" << out.sipCallInfo.Get()
                   << "] ";
        break;
    }
    case 2:
        KRC_LOG(2) << "updateSipCallAudio result = " << DumpBoolWord(succeeded) << " ";
        break;
    // The one type that may arrive here with or without a call, so the record is tested before
    // Get; types 1, 6 and 7 have had theirs filled above.
    case 4:
        if (out.sipCallInfo)
            KRC_LOG(2) << "call peer result = " << DumpBoolWord(succeeded) << ", SIP call = [" << out.sipCallInfo.Get()
                       << "] ";
        else
            KRC_LOG(2) << "call peer result = " << DumpBoolWord(succeeded) << " ";
        break;
    // The target and the kind of transfer must both be echoed, otherwise a receiver could not tell
    // which transfer the result belongs to.
    case 6: {
        if (!command->has_transfer_info()) {
            KRC_LOG(3) << "transfer_info is absent ";
            return true;
        }
        const auto &transfer = command->transfer_info();
        if (!transfer.has_peer_uri()) {
            KRC_LOG(3) << "peer_uri is absent ";
            return true;
        }
        if (!transfer.has_transfer_type()) {
            KRC_LOG(3) << "type is absent ";
            return true;
        }
        out.transferInfo.peerURI = transfer.peer_uri();
        const int transferType = transfer.transfer_type();
        // An unknown kind does not stop the post. A transfer type of 4 leaves the record's initial
        // type and is logged as "UnknownTransfer(4)".
        if (transferType >= 0 && transferType <= 3)
            out.transferInfo.type = static_cast<KRCSIPCallTransferInfoType>(transferType);
        Pmx::CStringT<char> uriNote;
        // Only the size of the target is written out: a URI of 12 characters gives " length:12",
        // and an empty one leaves the note blank.
        if (!out.transferInfo.peerURI.empty())
            uriNote.Format(" length:%d", static_cast<int>(out.transferInfo.peerURI.GetLength()));
        KRC_LOG(2) << "transfer SIP call result = " << Outcome(succeeded) << ", " << TransferTypeName(transferType)
                   << ", sipCall = [" << out.sipCallInfo.Get() << "]"
                   << ", peerUri = " << uriNote << " ";
        break;
    }
    default: { // 7
        if (!command->has_upgrade_meeting_action()) {
            KRC_LOG(3) << "meeting_action is absent ";
            return true;
        }
        // Any non-zero action is stored as 1, so the record does not keep the action's own number.
        out.isJoin = command->upgrade_meeting_action() != 0 ? 1 : 0;
        KRC_LOG(2) << "upgrade SIP call to meeting result = " << (succeeded ? "success" : "failed")
                   << ", isJoin = " << DumpBoolWord(out.isJoin) << " ";
        break;
    }
    }
    // Reached only by the cases that leave the switch with break. The log lines come earlier
    // because the record is moved away here.
    ParseDone(KRCPtEventSIPCall, "KRCPtEventSIPCall", KRCRoomMessageTypeResponse, std::move(out));
    return true;
}

} // namespace KRC
