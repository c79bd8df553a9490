// The phone-call service's life cycle, its sinks, the relay of the core service's events and the call operations.

#include "PhoneCallService.h"

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/PhoneRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "UtilsHelperLookup.h"
#include "Internal/CoreHelperNames.h"

namespace KRCSDK {

namespace {

constexpr const char *kPhoneCallServiceClassName = "CPhoneCallService";

using Core = KRC::IKRCPhoneCallService;
using Call = KRC::KRCSIPCallInfo;

// This reason is the one OnTerminateSIPCallNotification accepts without a call, and it clears the
// ids even while the core still lists calls.
constexpr int kTerminatedSIPServiceStopped = 5;
constexpr int kTransferTypeWarm = 1;

// Both hold states count, so HoldSIPCall reports no change for either of them. UnholdSIPCall does
// not use this test; it looks for the in-call status instead.
bool IsHeld(int status) { return status == KRC::KRCSIPCallStatusHold || status == KRC::KRCSIPCallStatusBothHold; }

// Exactly one key is accepted: "5" and "#" pass, while "", "12" and "A" do not. The size test
// comes first so that dtmf[0] is read just when there is one character.
bool IsDTMFKey(const std::string &dtmf) {
    return dtmf.size() == 1 &&
           ((dtmf[0] >= '0' && dtmf[0] <= '9') || dtmf[0] == '*' || dtmf[0] == '+' || dtmf[0] == '#');
}

// Null means that either the cloud phone record or its emergency part is absent. The pointer leads
// into the service record passed in and is not a copy, so it must not be kept beyond the life or
// the next change of that record.
const KRC::KRCEmergencyCall *EmergencySettings(const KRC::KRCSIPService &service) {
    if (!service.cloudPBXServiceInfo.has_value()) return nullptr;
    const auto &emergency = service.cloudPBXServiceInfo->emergencyCall;
    return emergency.has_value() ? &emergency.Get() : nullptr;
}

// The call an operation names, copied for the command; the missing code when the list does not hold it.
template <typename Call> KRCSDKError Pick(const Call *current, Call &found, KRCSDKError missing) {
    // On null, the output keeps its old value and the returned error stops Operate before its
    // command. The copy matters on success: the command runs later than the check and must not
    // depend on a pointer into a list or map that may have changed.
    if (!current) return missing;
    found = *current;
    return KRCSDKErrorSuccess;
}

// ": call id = " and the id's length tag: call ids are never logged.
std::string CallIDText(const SIPCallInfo &call) { return ": call id = " + MaskedLength(call.callID); }

} // namespace

// ---- life cycle and sinks ------------------------------------------------------------------------------------------

void CPhoneCallService::Initialize() {
    m_className = kPhoneCallServiceClassName;
    // The object must already be owned by a shared_ptr when this runs, so the call cannot move
    // into the constructor. The core receives a weak pointer, which lets its sink list refer to
    // this service without keeping it alive.
    const std::shared_ptr<CPhoneCallService> self = GetWeakPtr().lock();
    const auto core = GetKRCPhoneCallService();
    if (core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCPhoneCallServiceSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCPhoneCallService()", "AddSink(GetSharedPtr())");
}

void CPhoneCallService::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << "tracking"
                                              << " ";
    // The ids and the audio status are dropped together, as in OnTerminateSIPCallNotification. A
    // status left over from earlier calls would make MuteSIPCallAudio compare a new request with
    // an outdated state.
    m_externalIDs.CleanUp();
    m_sipAudioStatus = 0;
}

// The result is success in every case, a sink registered twice included, so a caller cannot learn
// of a repeat from the return value.
KRCSDKError CPhoneCallService::RegisterSink(IPhoneCallServiceSink *sink) {
    AddSinkTo(m_sinks, sink, "[CPhoneCallService::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

// As with registration, the result is success even when the sink is not in the list.
KRCSDKError CPhoneCallService::DeregisterSink(IPhoneCallServiceSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CPhoneCallService::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// The helper is looked up by room id on each use and not cached here. It can be null, so callers
// test it, and they hold the shared_ptr for as long as they use the service.
std::shared_ptr<KRC::IKRCPhoneCallService> CPhoneCallService::GetKRCPhoneCallService() const {
    return Utils::GetCoreHelper<KRC::IKRCPhoneCallService>(m_roomID);
}

std::shared_ptr<KRC::IKRCMeetingHelper> CPhoneCallService::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

// This is more than a conversion: it enters the core's call id in m_externalIDs and puts the
// resulting id in the public record. Find and FindIn later translate that id back, so a call given
// to the application must pass through here to be usable in an operation. The emergency flag is
// only ever raised, never cleared, so a flag set by the conversion survives.
SIPCallInfo CPhoneCallService::ToPublic(const KRC::KRCSIPCallInfo &call) {
    SIPCallInfo out = FromKRCSIPCallInfo(call);
    out.callID = m_externalIDs.Add(call.callID);
    if (IsEmergencyCall(call)) out.isEmergencyCall = true;
    return out;
}

// ---- relay of the core's events ------------------------------------------------------------------------------------

template <typename Fn> void CPhoneCallService::Relay(const char *name, Fn &&relay) {
    KRC_TP_OP_LOG(2, name) << "tracking"
                           << " ";
    // The handlers' lambdas capture their arguments by reference, so they have to run before the
    // handler returns and must not be queued for later. ToPublic sits inside those lambdas and
    // therefore runs once per sink called, not once per event.
    CallEachSink(m_sinks, relay);
}

// The core's integer flags become bool by a test against zero, here and in the handlers below. The
// unnamed string argument is not passed on to the sinks.
void CPhoneCallService::OnAnswerSIPCallResult(int result, const Pmx::CStringT<char> &, const KRC::KRCSIPCallInfo &call,
                                              int accepted) {
    Relay("OnAnswerSIPCallResult",
          [&](IPhoneCallServiceSink &s) { s.OnAnswerSIPCallResult(result != 0, ToPublic(call), accepted != 0); });
}

void CPhoneCallService::OnUpdateSIPCallAudioResult(int result) {
    Relay("OnUpdateSIPCallAudioResult", [&](IPhoneCallServiceSink &s) { s.OnUpdateSIPCallAudioResult(result != 0); });
}

void CPhoneCallService::OnUpdateSIPCallPeerResult(int result, const Pmx::CStringT<char> &,
                                                  const Pmx::OptionalField<KRC::KRCSIPCallInfo> &call) {
    Relay("OnUpdateSIPCallPeerResult", [&](IPhoneCallServiceSink &s) {
        // A result without a call still reaches the sinks, with a default SIPCallInfo in its
        // place, so a sink has to expect an empty record here.
        s.OnUpdateSIPCallPeerResult(result != 0, call.has_value() ? ToPublic(call.Get()) : SIPCallInfo());
    });
}

void CPhoneCallService::OnTransferSIPCallResult(int result, const Pmx::CStringT<char> &,
                                                const KRC::KRCSIPCallInfo &call,
                                                const KRC::KRCSIPCallTransferInfo &transfer) {
    Relay("OnTransferSIPCallResult", [&](IPhoneCallServiceSink &s) {
        s.OnTransferSIPCallResult(result != 0, ToPublic(call), FromKRCSIPCallTransferInfo(transfer));
    });
}

void CPhoneCallService::OnUpgradeSIPCallToMeetingResult(int result, const Pmx::CStringT<char> &,
                                                        const KRC::KRCSIPCallInfo &call, int isJoin) {
    Relay("OnUpgradeSIPCallToMeetingResult", [&](IPhoneCallServiceSink &s) {
        // One core event answers two operations. AcceptSIPCallToMeeting sends its upgrade with
        // join 1 and UpgradeSIPCallToMeeting with 0, and the same distinction picks the callback
        // here.
        if (isJoin)
            s.OnAcceptSIPCallToMeetingResult(result != 0, ToPublic(call));
        else
            s.OnUpgradeSIPCallToMeetingResult(result != 0, ToPublic(call));
    });
}

void CPhoneCallService::OnUpdateSIPServiceStatusNotification(const KRC::KRCSIPService &service) {
    Relay("OnUpdateSIPServiceStatusNotification",
          [&](IPhoneCallServiceSink &s) { s.OnUpdateSIPServiceStatusNotification(FromKRCSIPService(service)); });
}

void CPhoneCallService::OnReceiveIncomingSIPCallNotification(const KRC::KRCSIPCallInfo &call) {
    Relay("OnReceiveIncomingSIPCallNotification",
          [&](IPhoneCallServiceSink &s) { s.OnReceiveIncomingSIPCallNotification(ToPublic(call)); });
}

void CPhoneCallService::OnTerminateSIPCallNotification(KRC::KRCSIPCallTerminateReason reason,
                                                       const Pmx::OptionalField<KRC::KRCSIPCallInfo> &call,
                                                       const Pmx::OptionalField<KRC::KRCSIPLineCallInfo> &) {
    KRC_TP_OP_LOG(2, "OnTerminateSIPCallNotification") << "tracking"
                                                       << " ";
    const auto core = GetKRCPhoneCallService();
    if (!core) return;
    const bool serviceStopped = reason == kTerminatedSIPServiceStopped;
    // A stopped service is handled even without a call, since its clean-up is still due. For other
    // reasons a missing call leaves nothing to do, and the ids stay as they are.
    if (!serviceStopped && !call.has_value()) return;
    // The core's list no longer holds the ended call: with the last call gone no id handed out names a call.
    if (serviceStopped || core->GetAllSIPCalls().empty()) {
        // The clearing comes before the relay below. ToPublic then enters the ended call's id
        // again, so the sinks still get a record with an id in the final notification.
        m_externalIDs.CleanUp();
        m_sipAudioStatus = 0;
    }
    // A service stop without a call ends here: the state is cleared, but no sink is told.
    if (!call.has_value()) return;
    // Reasons 1 to 5 keep their number and anything else becomes 0. For example 5 stays 5, while 7
    // and a negative value both give 0.
    const int mapped = reason >= 1 && reason <= 5 ? static_cast<int>(reason) : 0;
    CallEachSink(m_sinks,
                 [&](IPhoneCallServiceSink &s) { s.OnTerminateSIPCallNotification(mapped, ToPublic(call.Get())); });
}

void CPhoneCallService::OnUpdateSIPCallStatusNotification(const KRC::KRCSIPCallInfo &call) {
    Relay("OnUpdateSIPCallStatusNotification",
          [&](IPhoneCallServiceSink &s) { s.OnUpdateSIPCallStatusNotification(ToPublic(call)); });
}

void CPhoneCallService::OnUpdateSIPCallAudioStatusNotification(int status) {
    // The status is stored before the relay, so a sink that calls MuteSIPCallAudio from its
    // callback is already compared with the new state.
    m_sipAudioStatus = status;
    Relay("OnUpdateSIPCallAudioStatusNotification",
          [&](IPhoneCallServiceSink &s) { s.OnUpdateSIPCallAudioStatusNotification(status != 0); });
}

void CPhoneCallService::OnTreatSIPCallNotification(int accepted, const KRC::KRCSIPCallInfo &call) {
    Relay("OnTreatSIPCallNotification",
          [&](IPhoneCallServiceSink &s) { s.OnTreatSIPCallNotification(accepted != 0, ToPublic(call)); });
}

void CPhoneCallService::OnTransferSIPCallNotification(int success, const KRC::KRCSIPCallInfo &call) {
    Relay("OnTransferSIPCallNotification",
          [&](IPhoneCallServiceSink &s) { s.OnTransferSIPCallNotification(success != 0, ToPublic(call)); });
}

void CPhoneCallService::OnUpgradeSIPCallToMeetingNotification(int success, const KRC::KRCSIPCallInfo &call) {
    Relay("OnUpgradeSIPCallToMeetingNotification",
          [&](IPhoneCallServiceSink &s) { s.OnUpgradeSIPCallToMeetingNotification(success != 0, ToPublic(call)); });
}

void CPhoneCallService::OnInviteSIPCallToJoinMeetingNotification(const KRC::KRCSIPCallInfo &call) {
    Relay("OnInviteSIPCallToJoinMeetingNotification",
          [&](IPhoneCallServiceSink &s) { s.OnInviteSIPCallToJoinMeetingNotification(ToPublic(call)); });
}

// A call the room reports as activated reaches the sinks as a status update.
void CPhoneCallService::OnForegroundSIPCallNotification(const KRC::KRCSIPCallInfo &call) {
    Relay("OnForegroundSIPCallNotification",
          [&](IPhoneCallServiceSink &s) { s.OnUpdateSIPCallStatusNotification(ToPublic(call)); });
}

// ---- the operations' frame -----------------------------------------------------------------------------------------

const KRC::KRCSIPCallInfo *CPhoneCallService::Find(const KRC::IKRCPhoneCallService &core,
                                                   const SIPCallInfo &call) const {
    // The public id is translated first, because the core knows its own ids and not those handed
    // out by ToPublic. The result points into the core's call list, so callers copy the record
    // before sending a command that might change the list.
    const Pmx::CStringT<char> internalID = m_externalIDs.GetInternalID(call.callID);
    if (internalID.empty()) return nullptr; // a call placed here has no id until the room names it
    const auto it = core.GetSIPCallByCallID(internalID);
    // The comparison relies on GetSIPCallByCallID returning an iterator of the very list that
    // GetAllSIPCalls exposes. An end iterator of another container would not be comparable.
    return it == core.GetAllSIPCalls().end() ? nullptr : &*it;
}

template <typename Map>
const typename Map::mapped_type *CPhoneCallService::FindIn(const Map &map, const SIPCallInfo &call) const {
    // This is the counterpart of Find for the pre-meeting context's maps, which are keyed by the
    // core's call id. The pointer leads into the map passed in, so the caller has to pass a map
    // that outlives it, not a temporary copy.
    const Pmx::CStringT<char> internalID = m_externalIDs.GetInternalID(call.callID);
    if (internalID.empty()) return nullptr;
    const auto it = map.find(internalID);
    return it == map.end() ? nullptr : &it->second;
}

// The public operations go through this frame: helpers are fetched, checks run, and the command is
// sent just when the checks succeed. A missing core service or meeting helper gives
// KRCSDKErrorNotInitialized, a missing pre-meeting context KRCSDKErrorFailed, and both are
// reported before any check. The check is called with a kind of check and returns success for
// kinds it has no interest in.
template <typename Check, typename Act>
KRCSDKError CPhoneCallService::Operate(const char *api, uint64_t mask, Needs needs, Check &&check, Act &&act) {
    const auto core = GetKRCPhoneCallService();
    if (!core) return KRCSDKErrorNotInitialized;
    std::shared_ptr<KRC::IKRCMeetingHelper> meeting;
    // The meeting helper is looked up just for operations that ask for it, so that the others
    // still work when there is none. The assignment inside the condition is intended.
    if (needs == kMeetingAndContext && !(meeting = GetKRCMeetingHelper())) return KRCSDKErrorNotInitialized;
    std::shared_ptr<KRC::IKRCPreMeetingContext> context;
    if (needs != kCoreOnly && !(context = Utils::GetPreMeetingContext(m_roomID).lock())) return KRCSDKErrorFailed;
    // Scope borrows the helpers, while the shared pointers above keep them alive until the command
    // has returned. The meeting and context pointers are null when the operation did not ask for
    // them, so a check or command that uses one must be paired with the matching Needs value.
    Scope scope{*core, meeting.get(), context.get()};
    // Checks also pass data on: the parameter check stores the record it finds in a variable of
    // the operation, and later checks and the command read it there.
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, api, mask, [&](APICheckType kind) { return check(kind, scope); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return act(scope);
}

// ---- incoming calls and calls invited to the meeting ---------------------------------------------------------------

KRCSDKError CPhoneCallService::AcceptIncoming(const char *api, const SIPCallInfo &call, bool otherCallsWanted,
                                              int (KRC::IKRCPhoneCallService::*answer)(const KRC::KRCSIPCallInfo &)) {
    KRC_TP_OP_LOG(2, api) << CallIDText(call) << " ";
    // Filled by the parameter check and read by the command. The call comes from the context's
    // incoming calls and not from the core's list, which the business check uses to count the
    // other calls.
    KRC::KRCSIPCallInfo pending;
    return Operate(
        api, kInAnyMeeting, kContext,
        [&](APICheckType kind, Scope &s) {
            if (kind == APICheckTypeParameter)
                return Pick(FindIn(s.context->GetIncomingSIPCalls(), call), pending, KRCSDKErrorIncomingCallNotFound);
            if (kind == APICheckTypeBusinessLogic) {
                // With an empty list a plain accept passes, while hold-and-accept and
                // end-and-accept give KRCSDKErrorNoActiveSIPCall. With one call in the list it is
                // the reverse: the plain accept gives KRCSDKErrorOtherSIPCallActive and the other
                // two pass.
                const bool hasCalls = !s.core.GetAllSIPCalls().empty();
                if (!otherCallsWanted && hasCalls) return KRCSDKErrorOtherSIPCallActive;
                if (otherCallsWanted && !hasCalls) return KRCSDKErrorNoActiveSIPCall;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Scope &s) {
            // The answer goes out first, so that a refused one, 0, leaves the other pending calls
            // alone. Any other answer declines them, but success also needs the answer to be
            // kKRCRequestSent and all the declines to be handed over. An error here therefore does
            // not prove that the call was left unanswered.
            const int answered = (s.core.*answer)(pending);
            const bool othersDeclined = answered != 0 && DeclineAllMeetingCall();
            return answered == kKRCRequestSent && othersDeclined ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
        });
}

// After an incoming SIP call was answered: every SIP call waiting to join the meeting is hung up, then every
// pending incoming meeting call declined, each in map order, stopping at the first that is not handed to the
// room. False then, or without the core service, the meeting helper or the pre-meeting context. The maps are
// walked over copies, as each answered call leaves them.
bool CPhoneCallService::DeclineAllMeetingCall() {
    const auto core = GetKRCPhoneCallService();
    const auto meeting = GetKRCMeetingHelper();
    const auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!core || !meeting || !context) return false;
    bool result = true;
    const KRC::KRCSIPCallMap waiting = context->GetSIPToMeetingCalls();
    // The result is part of both loop conditions. If the first of three hang-ups returns 0, the
    // other two calls are not touched and the meeting calls are not declined either.
    for (auto it = waiting.begin(); result && it != waiting.end(); ++it)
        result = core->HangupSIPCall(it->second) != 0;
    const KRC::KRCIncomingCallMap meetingCalls = context->GetIncomingMeetingCalls();
    for (auto it = meetingCalls.begin(); result && it != meetingCalls.end(); ++it)
        result = meeting->AnswerInstantCall(it->second, 1) != 0;
    return result;
}

KRCSDKError CPhoneCallService::AcceptIncomingSIPCall(const SIPCallInfo &call) {
    return AcceptIncoming("AcceptIncomingSIPCall", call, false, &KRC::IKRCPhoneCallService::AcceptIncomingSIPCall);
}

KRCSDKError CPhoneCallService::HoldAndAcceptIncomingSIPCall(const SIPCallInfo &call) {
    return AcceptIncoming("HoldAndAcceptIncomingSIPCall", call, true,
                          &KRC::IKRCPhoneCallService::HoldAndAcceptIncomingSIPCall);
}

// The checks are the same as for hold-and-accept; just the core's command differs, and with it
// what becomes of the call in progress.
KRCSDKError CPhoneCallService::EndAndAcceptIncomingSIPCall(const SIPCallInfo &call) {
    return AcceptIncoming("EndAndAcceptIncomingSIPCall", call, true,
                          &KRC::IKRCPhoneCallService::EndAndAcceptIncomingSIPCall);
}

// An operation on a call pending in one of the context's maps: found there by its id (650 when it is not), then
// the core's command with the pending record.
KRCSDKError CPhoneCallService::OnPendingCall(const char *api, const SIPCallInfo &call, Needs needs,
                                             const KRC::KRCSIPCallMap &(KRC::IKRCPreMeetingContext::*map)() const,
                                             int (*act)(KRC::IKRCPhoneCallService &, const KRC::KRCSIPCallInfo &)) {
    KRC_TP_OP_LOG(2, api) << CallIDText(call) << " ";
    // The map getter and the command come in as parameters, so one frame serves incoming calls and
    // calls waiting to join a meeting. The command is a plain function pointer, so the lambdas
    // given for it cannot capture anything.
    KRC::KRCSIPCallInfo pending;
    return Operate(
        api, kInAnyMeeting, needs,
        [&](APICheckType kind, Scope &s) {
            // There is no business check for a pending call: being in the map is the one condition
            // this operation adds itself.
            if (kind != APICheckTypeParameter) return KRCSDKErrorSuccess;
            return Pick(FindIn((s.context->*map)(), call), pending, KRCSDKErrorIncomingCallNotFound);
        },
        [&](Scope &s) { return ConvertKRCErrorToSDKError(act(s.core, pending)); });
}

KRCSDKError CPhoneCallService::DeclineIncomingSIPCall(const SIPCallInfo &call) {
    return OnPendingCall("DeclineIncomingSIPCall", call, kContext, &KRC::IKRCPreMeetingContext::GetIncomingSIPCalls,
                         [](KRC::IKRCPhoneCallService &core, const KRC::KRCSIPCallInfo &pending) {
                             return core.DeclineIncomingSIPCall(pending);
                         });
}

// Joins a SIP call waiting to join the meeting into the room's meeting: every pending incoming SIP call is
// declined, every other waiting SIP call hung up and every pending incoming meeting call declined (their answers
// are not looked at), then the upgrade is asked for (join, the meeting in progress kept); its answer decides.
KRCSDKError CPhoneCallService::AcceptSIPCallToMeeting(const SIPCallInfo &call) {
    KRC_TP_OP_LOG(2, "AcceptSIPCallToMeeting") << CallIDText(call) << " ";
    KRC::KRCSIPCallInfo invited;
    return Operate(
        "AcceptSIPCallToMeeting", kInAnyMeeting, kMeetingAndContext,
        [&](APICheckType kind, Scope &s) {
            if (kind != APICheckTypeParameter) return KRCSDKErrorSuccess;
            return Pick(FindIn(s.context->GetSIPToMeetingCalls(), call), invited, KRCSDKErrorIncomingCallNotFound);
        },
        [&](Scope &s) {
            // The others are dismissed before the upgrade is requested and are not restored if it
            // fails. The invited record was copied by the parameter check, so changes to the
            // context's maps do not affect it. The maps are copied too, as in
            // DeclineAllMeetingCall.
            const KRC::KRCSIPCallMap incoming = s.context->GetIncomingSIPCalls();
            for (const auto &[id, pending] : incoming)
                s.core.DeclineIncomingSIPCall(pending);
            const KRC::KRCSIPCallMap waiting = s.context->GetSIPToMeetingCalls();
            // The invited call is itself in this map and has to be skipped; hanging it up would
            // end the call that is about to be upgraded. Both sides of the comparison are the
            // core's own ids.
            for (const auto &[id, other] : waiting)
                if (!(other.callID == invited.callID)) s.core.HangupSIPCall(other);
            const KRC::KRCIncomingCallMap meetingCalls = s.context->GetIncomingMeetingCalls();
            for (const auto &[key, meetingCall] : meetingCalls)
                s.meeting->AnswerInstantCall(meetingCall, 1);
            return ConvertKRCErrorToSDKError(s.core.UpgradeSIPCallToMeeting(invited, 1, 0));
        });
}

// There is no separate decline command for these calls: turning down the invitation hangs up the
// SIP call, as DeclineAllMeetingCall does for waiting calls.
KRCSDKError CPhoneCallService::DeclineSIPCallToMeeting(const SIPCallInfo &call) {
    return OnPendingCall("DeclineSIPCallToMeeting", call, kContext, &KRC::IKRCPreMeetingContext::GetSIPToMeetingCalls,
                         [](KRC::IKRCPhoneCallService &core, const KRC::KRCSIPCallInfo &invited) {
                             return core.HangupSIPCall(invited);
                         });
}

// ---- calls in progress ---------------------------------------------------------------------------------------------

KRCSDKError CPhoneCallService::CallSIP(const std::string &uri) {
    KRC_TP_OP_LOG(2, "CallSIP") << ": uri = " << uri << " ";
    return Operate(
        "CallSIP", kInAnyMeeting, kCoreOnly,
        [&](APICheckType kind, Scope &s) {
            if (kind == APICheckTypeFeatureOption && !s.core.IsSIPServiceAvailable())
                return KRCSDKErrorSIPServiceNotAvailable;
            if (kind == APICheckTypeBusinessLogic) {
                const auto &calls = s.core.GetAllSIPCalls();
                // Four calls are the limit: with three in the list a fourth may be placed, and
                // with four the request is refused.
                if (calls.size() > 3) return KRCSDKErrorTooManySIPCalls;
                // The empty list is tested first, so the first call does not depend on the state
                // of calls that do not exist.
                if (!calls.empty() && !s.core.IsAllSIPCallsInCall()) return KRCSDKErrorSIPServiceNotRegistered;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Scope &s) { return ConvertKRCErrorToSDKError(s.core.CallSIP(uri, {})); });
}

// An operation on a call of the core's list: the operation's own checks (a parameter check first), the call found by
// its id (3 when it is not), then the core's command with the found record.
template <typename Check, typename Act>
KRCSDKError CPhoneCallService::OnCall(const char *api, const SIPCallInfo &call, Check &&check, Act &&act) {
    // Empty until the parameter check has succeeded. An operation's own check must therefore not
    // read it in the parameter kind, nor in a kind that runs earlier.
    KRC::KRCSIPCallInfo found;
    return Operate(
        api, kInAnyMeeting, kCoreOnly,
        [&](APICheckType kind, Scope &s) {
            // The operation's own parameter check goes before the lookup, so its error wins:
            // SendDTMFToSIPCall with the key "12" and an unknown call gives
            // KRCSDKErrorInvalidParameter, not KRCSDKErrorSIPCallNotFound.
            const KRCSDKError own = check(kind, s.core, found);
            if (own != KRCSDKErrorSuccess || kind != APICheckTypeParameter) return own;
            return Pick(Find(s.core, call), found, KRCSDKErrorSIPCallNotFound);
        },
        [&](Scope &s) { return ConvertKRCErrorToSDKError(act(s.core, found)); });
}

// The call just has to exist: unlike hold, merge or transfer, hanging up is not refused for an
// emergency call or because of the call's status.
KRCSDKError CPhoneCallService::HangupSIPCall(const SIPCallInfo &call) {
    KRC_TP_OP_LOG(2, "HangupSIPCall") << CallIDText(call) << " ";
    return OnCall(
        "HangupSIPCall", call, [](APICheckType, Core &, const Call &) { return KRCSDKErrorSuccess; },
        [](Core &core, const Call &found) { return core.HangupSIPCall(found); });
}

KRCSDKError CPhoneCallService::MuteSIPCallAudio(bool mute) {
    KRC_TP_OP_LOG(2, "MuteSIPCallAudio") << ": mute = " << (mute ? 1 : 0) << " ";
    return Operate(
        "MuteSIPCallAudio", kInAnyMeeting, kCoreOnly,
        [&](APICheckType kind, Scope &s) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // The call list is tested before the status, because the status says nothing useful
            // when there is no call.
            if (s.core.GetAllSIPCalls().empty()) return KRCSDKErrorNoSIPCallAudio;
            // The status is the last one the room reported. With status 1, a mute request gives
            // KRCSDKErrorNoChange and an unmute request is sent. The command does not update the
            // field itself; that waits for OnUpdateSIPCallAudioStatusNotification.
            if (m_sipAudioStatus == (mute ? 1 : 0)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](Scope &s) { return ConvertKRCErrorToSDKError(s.core.MuteSIPCallAudio(mute ? 1 : 0)); });
}

KRCSDKError CPhoneCallService::SendDTMFToSIPCall(const std::string &dtmf, const SIPCallInfo &call) {
    KRC_TP_OP_LOG(2, "SendDTMFToSIPCall") << CallIDText(call) << " ";
    return OnCall(
        "SendDTMFToSIPCall", call,
        [&](APICheckType kind, Core &core, const Call &found) {
            if (kind == APICheckTypeParameter && !IsDTMFKey(dtmf)) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic) {
                // The order decides which error is seen: an emergency call for which the core also
                // refuses tones gives KRCSDKErrorDTMFNotAllowed.
                if (!core.CanDTMF(found)) return KRCSDKErrorDTMFNotAllowed;
                if (IsEmergencyCall(found)) return KRCSDKErrorEmergencyCall;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Core &core, const Call &found) { return core.SendDTMFToSIPCall(dtmf, found); });
}

KRCSDKError CPhoneCallService::HoldSIPCall(const SIPCallInfo &call) {
    KRC_TP_OP_LOG(2, "HoldSIPCall") << CallIDText(call) << " ";
    return OnCall(
        "HoldSIPCall", call,
        [&](APICheckType kind, Core &core, const Call &found) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!core.IsAllSIPCallsInCall()) return KRCSDKErrorSIPServiceNotRegistered;
            // The emergency test comes before the status test, so an emergency call is refused as
            // such even when it is already on hold.
            if (IsEmergencyCall(found)) return KRCSDKErrorEmergencyCall;
            return IsHeld(found.status) ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
        },
        [](Core &core, const Call &found) { return core.HoldSIPCall(found, 1); });
}

KRCSDKError CPhoneCallService::UnholdSIPCall(const SIPCallInfo &call) {
    KRC_TP_OP_LOG(2, "UnholdSIPCall") << CallIDText(call) << " ";
    return OnCall(
        "UnholdSIPCall", call,
        [](APICheckType kind, Core &core, const Call &found) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!core.IsAllSIPCallsInCall()) return KRCSDKErrorSIPServiceNotRegistered;
            // Just a call already in progress counts as unchanged. A call in any other status,
            // held or not, goes on to the core, which decides.
            return found.status == KRC::KRCSIPCallStatusInCall ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
        },
        [](Core &core, const Call &found) { return core.HoldSIPCall(found, 0); });
}

KRCSDKError CPhoneCallService::MergeSIPCall(const SIPCallInfo &host, const SIPCallInfo &participant) {
    KRC_TP_OP_LOG(2, "MergeSIPCall") << ": hostSIPCallInfo's id = " << MaskedLength(host.callID)
                                     << ": participantSIPCallInfo's id = " << MaskedLength(participant.callID) << " ";
    KRC::KRCSIPCallInfo hostCall, participantCall;
    return Operate(
        "MergeSIPCall", kInAnyMeeting, kCoreOnly,
        [&](APICheckType kind, Scope &s) {
            if (kind == APICheckTypeParameter) {
                // The host is looked up first, and nothing is copied until both calls are found.
                // Both misses give the same error, so a caller cannot tell from it which of the
                // two calls is unknown.
                const KRC::KRCSIPCallInfo *foundHost = Find(s.core, host);
                if (!foundHost) return KRCSDKErrorSIPCallNotFound;
                const KRC::KRCSIPCallInfo *foundParticipant = Find(s.core, participant);
                if (!foundParticipant) return KRCSDKErrorSIPCallNotFound;
                hostCall = *foundHost;
                participantCall = *foundParticipant;
            } else if (kind == APICheckTypeBusinessLogic) {
                if (!s.core.IsAllSIPCallsInCall()) return KRCSDKErrorSIPServiceNotRegistered;
                // These host tests repeat the ones in GetMergeableCalls on purpose of a precise
                // error. Without them that list would simply be empty, and each of these cases
                // would end as KRCSDKErrorCallsNotMergeable.
                if (IsEmergencyCall(hostCall)) return KRCSDKErrorEmergencyCall;
                if (s.core.HasMergedCall()) return KRCSDKErrorMergeNotAllowed;
                if (s.core.IsTransferringCall(hostCall)) return KRCSDKErrorSIPCallBusy;
                // What remains concerns the participant: it is the host itself, an emergency call,
                // tied to a related call, or no longer in the core's list.
                if (!IsInMergeableCalls(hostCall, participantCall)) return KRCSDKErrorCallsNotMergeable;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Scope &s) { return ConvertKRCErrorToSDKError(s.core.MergeSIPCall(hostCall, participantCall)); });
}

KRCSDKError CPhoneCallService::TransferSIPCall(const SIPCallInfo &call, const SIPCallTransferInfo &transfer) {
    KRC_TP_OP_LOG(2, "TransferSIPCall") << CallIDText(call) << ", peer uri = " << transfer.peerURI
                                        << ", transfer type = " << transfer.type << " ";
    return OnCall(
        "TransferSIPCall", call,
        [&](APICheckType kind, Core &core, const Call &found) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!core.IsAllSIPCallsInCall()) return KRCSDKErrorSIPServiceNotRegistered;
            if (IsEmergencyCall(found)) return KRCSDKErrorEmergencyCall;
            // A warm transfer in progress on any call blocks a new transfer of any type, not just
            // one on the same call.
            if (core.HasWarmTransferringCall()) return KRCSDKErrorTransferNotAllowed;
            if (found.conferenceInfo.has_value()) return KRCSDKErrorSIPCallTransferring;
            // A warm transfer is held to the same limit of four as CallSIP: with three calls it
            // passes, with four it is refused. Other transfer types are not subject to this count.
            if (transfer.type == kTransferTypeWarm && core.GetAllSIPCalls().size() == 4)
                return KRCSDKErrorTooManySIPCalls;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core, const Call &found) {
            return core.TransferSIPCall(found, ToKRCSIPCallTransferInfo(transfer));
        });
}

KRCSDKError CPhoneCallService::OnWarmTransfer(const char *api, const SIPCallInfo &call,
                                              int (*act)(KRC::IKRCPhoneCallService &, const KRC::KRCSIPCallInfo &,
                                                         const KRC::KRCSIPCallInfo &)) {
    KRC_TP_OP_LOG(2, api) << CallIDText(call) << " ";
    // A warm transfer involves two calls: the one named by the caller and the one its
    // relatedCallID points to. Both are copied in the parameter check, so the command works with
    // the pair that was checked.
    KRC::KRCSIPCallInfo found, related;
    return Operate(
        api, kInAnyMeeting, kCoreOnly,
        [&](APICheckType kind, Scope &s) {
            if (kind == APICheckTypeParameter) {
                const KRCSDKError picked = Pick(Find(s.core, call), found, KRCSDKErrorSIPCallNotFound);
                if (picked != KRCSDKErrorSuccess) return picked;
                // The related id comes from a core record and is already an internal one, so it
                // goes straight to the core without a translation through m_externalIDs.
                const auto other = s.core.GetSIPCallByCallID(found.relatedCallID);
                if (other == s.core.GetAllSIPCalls().end()) return KRCSDKErrorWarmTransferSameCall;
                related = *other;
            } else if (kind == APICheckTypeBusinessLogic) {
                if (!s.core.IsAllSIPCallsInCall()) return KRCSDKErrorSIPServiceNotRegistered;
                if (found.relatedCallID.empty()) return KRCSDKErrorNoWarmTransfer;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Scope &s) { return ConvertKRCErrorToSDKError(act(s.core, found, related)); });
}

KRCSDKError CPhoneCallService::CompleteWarmTransfer(const SIPCallInfo &call) {
    return OnWarmTransfer(
        "CompleteWarmTransfer", call,
        [](KRC::IKRCPhoneCallService &core, const KRC::KRCSIPCallInfo &found, const KRC::KRCSIPCallInfo &related) {
            // Completion is sent as another transfer of the first call, with the type for
            // completing and the related call's peer as target. The caller supplies no address; it
            // is taken from the related call found by the checks.
            KRC::KRCSIPCallTransferInfo complete;
            complete.type = KRC::KRCSIPCallTransferInfoTypeWarmComplete;
            complete.peerURI = related.peerURI;
            return core.TransferSIPCall(found, complete);
        });
}

// The command needs just the named call, but the shared checks still require the related one to be
// in the core's list.
KRCSDKError CPhoneCallService::CancelWarmTransfer(const SIPCallInfo &call) {
    return OnWarmTransfer("CancelWarmTransfer", call,
                          [](KRC::IKRCPhoneCallService &core, const KRC::KRCSIPCallInfo &found,
                             const KRC::KRCSIPCallInfo &) { return core.CancelTransfer(found); });
}

KRCSDKError CPhoneCallService::UpgradeSIPCallToMeeting(const SIPCallInfo &call, bool endInProgressMeeting) {
    KRC_TP_OP_LOG(2, "UpgradeSIPCallToMeeting") << CallIDText(call) << " ";
    return OnCall(
        "UpgradeSIPCallToMeeting", call,
        [&](APICheckType kind, Core &core, const Call &found) {
            if (kind == APICheckTypeFeatureOption) {
                // An upgrade needs a cloud phone record with an extension. This branch looks at
                // the service alone and not at the call, so it does not depend on the lookup
                // having been done.
                const auto &pbx = core.GetSIPService().cloudPBXServiceInfo;
                if (!pbx.has_value() || pbx->extension.empty()) return KRCSDKErrorSIPServiceNotAvailable;
            } else if (kind == APICheckTypeBusinessLogic) {
                if (!core.IsAllSIPCallsInCall()) return KRCSDKErrorSIPServiceNotRegistered;
                if (IsEmergencyCall(found)) return KRCSDKErrorEmergencyCall;
                if (core.IsTransferringCall(found)) return KRCSDKErrorSIPCallBusy;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Core &core, const Call &found) {
            // The 0 marks an upgrade that is not a join, so its result reaches the sinks through
            // OnUpgradeSIPCallToMeetingResult. The last argument says whether the meeting in
            // progress is to be ended.
            return core.UpgradeSIPCallToMeeting(found, 0, endInProgressMeeting ? 1 : 0);
        });
}

// ---- emergency location and the call list ---------------------------------------------------------------------------

KRCSDKError CPhoneCallService::SetLocationPermissionEnable(bool enable) {
    KRC_TP_OP_LOG(2, "SetLocationPermissionEnable") << ": enable = " << (enable ? 1 : 0) << " ";
    return Operate(
        "SetLocationPermissionEnable", kEverySession, kContext,
        [&](APICheckType kind, Scope &s) {
            if (kind == APICheckTypeFeatureOption) {
                // The tests go from the general to the particular, so the error tells which level
                // is absent: the SIP service, the cloud phone record, or the emergency settings
                // inside it.
                if (!s.core.IsSIPServiceAvailable()) return KRCSDKErrorSIPServiceNotAvailable;
                if (!s.core.GetSIPService().cloudPBXServiceInfo.has_value())
                    return KRCSDKErrorEmergencyLocationNotSupported;
                if (!EmergencySettings(s.core.GetSIPService())) return KRCSDKErrorLocationPermissionNotSupported;
            } else if (kind == APICheckTypeBusinessLogic) {
                // The pointer is used without a null test because the feature check above has to
                // have passed first; keep the two together. The stored value counts as enabled
                // when it is not zero, so a request equal to that state is not sent.
                if ((EmergencySettings(s.core.GetSIPService())->locationPermission != 0) == enable)
                    return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Scope &s) { return ConvertKRCErrorToSDKError(s.core.SetLocationPermissionEnable(enable ? 1 : 0)); });
}

KRCSDKError CPhoneCallService::GetLocationPermissionEnable(bool &enable) {
    KRC_TP_OP_LOG(2, "GetLocationPermissionEnable") << "tracking"
                                                    << " ";
    return Operate(
        "GetLocationPermissionEnable", kEverySession, kCoreOnly,
        [&](APICheckType kind, Scope &s) {
            if (kind != APICheckTypeFeatureOption) return KRCSDKErrorSuccess;
            if (!s.core.GetSIPService().cloudPBXServiceInfo.has_value())
                return KRCSDKErrorEmergencyLocationNotSupported;
            if (!EmergencySettings(s.core.GetSIPService())) return KRCSDKErrorLocationPermissionNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](Scope &s) {
            // The feature check guarantees the settings read here. The output is written just on
            // this path, so after an error the caller's variable keeps its old value.
            enable = EmergencySettings(s.core.GetSIPService())->locationPermission != 0;
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CPhoneCallService::GetSIPCallList(std::vector<SIPCallInfo> &calls) {
    KRC_TP_OP_LOG(2, "GetSIPCallList") << "tracking"
                                       << " ";
    return Operate(
        "GetSIPCallList", kEverySession, kCoreOnly, [](APICheckType, Scope &) { return KRCSDKErrorSuccess; },
        [&](Scope &s) {
            // The list is cleared here and not at the start, so a failed check leaves the caller's
            // vector as it was. On success old entries are replaced, and no calls at all gives an
            // empty vector with success.
            calls.clear();
            for (const KRC::KRCSIPCallInfo &current : s.core.GetAllSIPCalls())
                calls.push_back(ToPublic(current));
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CPhoneCallService::GetUnholdSIPCall(SIPCallInfo &call) {
    KRC_TP_OP_LOG(2, "GetUnholdSIPCall") << "tracking"
                                         << " ";
    return Operate(
        "GetUnholdSIPCall", kEverySession, kCoreOnly, [](APICheckType, Scope &) { return KRCSDKErrorSuccess; },
        [&](Scope &s) {
            for (const KRC::KRCSIPCallInfo &current : s.core.GetAllSIPCalls())
                if (current.status == KRC::KRCSIPCallStatusInCall) {
                    // The first call in progress in the core's order is returned, and later ones
                    // are not looked at.
                    call = ToPublic(current);
                    return KRCSDKErrorSuccess;
                }
            // With no call in progress the output is reset as well, so an old record cannot be
            // taken for a current call. An error from the frame itself comes earlier and leaves
            // the output untouched.
            call = SIPCallInfo();
            return KRCSDKErrorNoHeldSIPCall;
        });
}

} // namespace KRCSDK
