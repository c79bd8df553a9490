// Calls that involve a party outside the room's own meeting: a call placed into a meeting to the
// room (the call, the answer to accepting or declining it, the notice that the room dealt with it),
// the room's local presentation (a sharing meeting for a laptop or a phone) and calling a phone
// number into the meeting.

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeeting.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCCallOutRecords.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCMeetingCallRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

namespace {
constexpr int32_t kRoomResponse = KRCRoomMessageTypeResponse;
} // namespace

// Shared by the incoming call notice, the answer to it and the notice that it was dealt with, so
// all three describe a call in the same way. Every plain field is overwritten without a presence
// check, and an unsent one becomes empty or takes its protobuf default.
void KRCParserMeeting::ParseIncomingVideoCallInfo(const wire::IncomingVideoCallInfo &info,
                                                  KRCIncomingCall &call) const {
    const Pmx::CStringT<char> callerJid(info.callerjid());
    bool known = false;
    // callerNames is a list of maps keyed by caller JID, and all of them are searched. An empty
    // list gives no match, so the pair is put at the front. If the JID is already there, no second
    // entry is added and the listed name stays as it was, while callerName below still takes the
    // new one.
    for (const auto &names : call.callerNames)
        known = known || names.count(callerJid) != 0;
    if (!known) call.callerNames.push_front({{callerJid, Pmx::CStringT<char>(info.callername())}});
    call.callerJid = callerJid;
    call.callerName = info.callername();
    call.calleeJid = info.calleejid();
    call.meetingId = info.meetingid();
    call.password = info.password();
    call.callerAvatarUrl = info.avatarurl();
    call.expireTime = static_cast<int64_t>(info.expiretime());
    call.meetingOptions = info.meetingoptions();
    call.meetingNumber = info.meetingnumber();
    // Identifiers are half masked, the caller name and meeting id are replaced by stars, and the
    // password and avatar URL appear only as lengths. A field added to this line needs the same
    // consideration.
    KRC_LOG(2) << "callerJid = " << MaskFrontHalfForLog(call.callerJid).c_str() << ", callerName = *****"
               << ", callerAvatarUrl.length = " << call.callerAvatarUrl.GetLength()
               << ", calleeJid = " << MaskFrontHalfForLog(call.calleeJid).c_str() << ", meetingId = *****"
               << ", password.length = " << call.password.GetLength() << ", meetingOptions = " << call.meetingOptions
               << ", meetingNumber = " << MaskFrontHalfForLog(std::to_string(call.meetingNumber))
               << ", expireTime = " << call.expireTime << " ";
}

// Both levels have to be present, the incoming_call part and the call_info inside it. What
// call_info itself lacks does not stop the notice.
int KRCParserMeeting::ParseIncomingCallNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_incoming_call()) {
        KRC_LOG(3) << "incoming_call is absent ";
        return 0;
    }
    if (!notification.incoming_call().has_call_info()) {
        KRC_LOG(3) << "incoming_call_info is absent ";
        return 0;
    }
    KRCIncomingCall call;
    ParseIncomingVideoCallInfo(notification.incoming_call().call_info(), call);
    // The same event number also carries the answer posted by ParseAnswerInComingCallRES.
    // Listeners tell the two apart by message type, notification here and response there, and the
    // payload type differs accordingly.
    ParseDone(KRCPtEventKMIncomingCall, "KRCPtEventKMIncomingCall", KRCRoomMessageTypeNotification, std::move(call));
    return 1;
}

// The response itself carries only a result. Which call it concerns, and whether it was accepted
// or declined, comes from the request the room echoes back. The result is checked first, so a
// missing result gives 0 even when the echo is missing too.
int KRCParserMeeting::ParseAnswerInComingCallRES(const wire::PTResponseProto &response) const {
    if (!response.has_common_res()) {
        KRC_LOG(2) << "common_res is absent ";
        return 0;
    }
    if (!response.common_res().has_result()) {
        KRC_LOG(2) << "result is absent ";
        return 0;
    }
    if (!response.has_pt_request_data()) return 1; // an answer without the echoed request reports nothing
    const wire::PTRequestProto &request = response.pt_request_data();
    if (!request.has_request_id()) {
        KRC_LOG(3) << "request_id is absent ";
        return 0;
    }
    if (!request.has_answer_call()) {
        KRC_LOG(3) << "answer_call is absent ";
        return 0;
    }
    const wire::AnswerKaloCallREQ &answer = request.answer_call();
    if (!answer.has_decline()) {
        KRC_LOG(3) << "is_decline is absent ";
        return 0;
    }
    if (!answer.has_in_call()) {
        KRC_LOG(3) << "in_call is absent ";
        return 0;
    }
    KRCIncomingCallRes res;
    res.result = response.common_res().result();
    res.requestId = request.request_id();
    // The call is rebuilt from the echoed request, because the parser keeps no record of the calls
    // it reported earlier.
    ParseIncomingVideoCallInfo(answer.in_call(), res.call);
    // The wire flag says declined and the record says accepted, so the value is inverted: decline
    // = false gives accepted = 1. This is what was asked for; whether the request succeeded is
    // told by result.
    res.accepted = answer.decline() ? 0 : 1;
    ParseDone(KRCPtEventKMIncomingCall, "KRCPtEventKMIncomingCall", kRoomResponse, std::move(res));
    return 1;
}

// Reports that an incoming call has been dealt with. Unlike the echoed answer above, the wire flag
// here already means accepted, so it is copied without inversion.
int KRCParserMeeting::ParseTreatedIncomingCallNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_treated_call()) {
        KRC_LOG(3) << "treated_call is absent ";
        return 0;
    }
    const wire::TreatedKaloCallNOT &treated = notification.treated_call();
    if (!treated.has_accepted()) {
        KRC_LOG(3) << "accepted is absent ";
        return 0;
    }
    if (!treated.has_call_info()) {
        KRC_LOG(3) << "call_info is absent ";
        return 0;
    }
    KRCTreatedIncomingCallNot res;
    ParseIncomingVideoCallInfo(treated.call_info(), res.call);
    KRC_LOG(2) << "KP has " << (treated.accepted() ? "accepted" : "declined") << " the call ";
    res.accepted = treated.accepted() ? 1 : 0;
    ParseDone(KRCPtEventTreatedIncomingCall, "KRCPtEventTreatedIncomingCall", KRCRoomMessageTypeNotification,
              std::move(res));
    return 1;
}

// Only the success flag is required. A failed start is posted as well, with success = 0, and the
// meeting number and password are filled in only if they were sent.
int KRCParserMeeting::ParseStartLocalPresentMeetingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_start_local_present_meeting()) {
        KRC_LOG(3) << "start_local_present_meeting is absent ";
        return 0;
    }
    const wire::StartLocalPresentMeetingNOT &in = notification.start_local_present_meeting();
    if (!in.has_is_success()) {
        KRC_LOG(3) << "is_success is absent ";
        return 0;
    }
    KRCStartLocalPresentMeetingNOT res;
    res.success = in.is_success() ? 1 : 0;
    KRC_LOG(2) << "start local present meeting notification: " << (in.is_success() ? "success" : "failed") << " ";
    if (in.has_meeting_number()) {
        res.meetingNumber = in.meeting_number();
        KRC_LOG(2) << "meeting number = " << res.meetingNumber.c_str() << " ";
    }
    if (in.has_meeting_password()) {
        res.meetingPassword = in.meeting_password();
        KRC_LOG(2) << "passcode length = " << res.meetingPassword.GetLength() << " ";
    }
    ParseDone(KRCPtEventStartLocalPresentation, "KRCPtEventStartLocalPresentation", KRCRoomMessageTypeNotification,
              std::move(res));
    return 1;
}

// ReadAnswer does the common checks and hands back the result and the echoed request. The echo is
// optional here: without it the answer is still posted with just the result and the command. Once
// there is an echo, its share details become mandatory and a missing one drops the answer.
int KRCParserMeeting::ParseStartLocalPresentationRES(const wire::PTResponseProto &response) const {
    KRCStartLocalPresentRes res;
    const wire::PTRequestProto *echoed = nullptr;
    if (!ReadAnswer(__func__, response, res.result, echoed, {.commonRes = "commonResponse"})) return 0;
    res.command = KRCPtEventStartLocalPresentation;
    if (echoed != nullptr) {
        const wire::PTRequestProto &request = *echoed;
        res.requestId = request.request_id();
        if (!request.has_share_now()) {
            KRC_LOG(3) << "share_now is absent ";
            return 0;
        }
        const wire::StartLocalPresentMeetingREQ &share = request.share_now();
        if (!KRC_REQUIRE(share, sharing_meeting, res.forShareLaptop, "for_share_laptop is absent")) return 0;
        if (!share.has_share_instruction_display_state()) {
            KRC_LOG(3) << "init_shareinstruction_display_state is absent ";
            return 0;
        }
        const int state = share.share_instruction_display_state();
        // The display state must be present but need not be known. States 0 to 3 are copied; a 5
        // leaves the record's default in place and the answer is still posted.
        if (state >= 0 && state <= 3) res.initShareInstructionDisplayState = state;
    }
    ParseDone(KRCPtEventStartLocalPresentation, "KRCPtEventStartLocalPresentation", kRoomResponse, std::move(res));
    return 1;
}

// Reports the answer to a phone call-out request. The cancel and switch flags of the echoed
// request are required because they say which kind of request was answered; the phone number and
// user name are optional.
int KRCParserMeeting::ParsePSTNCallOutResponse(const wire::MeetingResponseProto &response) const {
    int32_t result = 0;
    const wire::MeetingRequestProto *echoed = nullptr;
    // Naming requestData is what sets this call apart from the one in
    // ParseStartLocalPresentationRES. The code below dereferences echoed without a null test, so
    // it relies on ReadAnswer failing when the echo is absent.
    if (!ReadAnswer(__func__, response, result, echoed,
                    {.commonRes = "commonResponse", .requestData = "meeting_request_data"}))
        return 0;
    const wire::MeetingRequestProto &request = *echoed;
    if (!request.has_pstn_callout()) {
        KRC_LOG(3) << "pstn_callout is absent ";
        return 0;
    }
    const wire::PSTNCallOutReq &callout = request.pstn_callout();
    if (!callout.has_iscancelcallout()) {
        KRC_LOG(3) << "iscancelcallout is absent ";
        return 0;
    }
    if (!callout.has_isswitchtonormalmeeting()) {
        KRC_LOG(3) << "isswitchtonormalmeeting is absent ";
        return 0;
    }
    KRCPSTNCallOutRes res;
    res.result = result;
    res.requestID = request.request_id();
    res.isCancel = callout.iscancelcallout() ? 1 : 0;
    res.isSwitchToNormalMeeting = callout.isswitchtonormalmeeting() ? 1 : 0;
    if (callout.has_phonenumber()) res.phoneNumber = callout.phonenumber();
    if (callout.has_username()) res.userName = callout.username();
    // The text is built from the complete record, so it has to be made after the optional fields
    // are set and before res is moved into ParseDone.
    std::ostringstream dump;
    dump << res;
    KRC_LOG(2) << "parsing PSTNCallOutRes: " << dump.str() << " ";
    ParseDone(KRCMeetingEventPSTNCallout, "KRCMeetingEventPSTNCallout", kRoomResponse, std::move(res));
    return 1;
}

int KRCParserMeeting::ParsePSTNCalloutNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_callout_status_changed()) {
        KRC_LOG(3) << "callout notification is absent ";
        return 0;
    }
    const wire::PSTNCallOutStatusChangedNOT &in = notification.callout_status_changed();
    if (!in.has_call_out_status()) {
        KRC_LOG(3) << "call out status is absent ";
        return 0;
    }
    const int value = in.call_out_status();
    // Statuses 1 to 16 carry over by number. Both 0 and 17 are logged and stay Unknown, and the
    // notice is still posted so that listeners learn the status changed.
    KRCPSTNCallOutStatus status = KRCPSTNCallOutStatusUnknown;
    if (value >= 1 && value <= 16) {
        status = static_cast<KRCPSTNCallOutStatus>(value);
    } else {
        KRC_LOG(2) << "unknowncallStatus(" << value << ") ";
    }
    KRC_LOG(2) << "parsing PSTNCalloutNotification, callStatus = " << stringFromPSTNCallOutStatus(status).c_str() << " ";
    // The payload is the bare status value, not a record. The answer to a call-out request uses
    // the same event with a response type and a KRCPSTNCallOutRes, so a listener must check the
    // message type before reading the payload.
    ParseDone(KRCMeetingEventPSTNCallout, "KRCMeetingEventPSTNCallout", KRCRoomMessageTypeNotification, status);
    return 1;
}

} // namespace KRC
