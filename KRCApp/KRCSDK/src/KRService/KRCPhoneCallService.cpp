/*
 * Keeps the list of the room's SIP calls and the state of its SIP service, sends the user's call,
 * voicemail and history requests, and turns the room's messages into sink calls. A message enters
 * through OnParseDone, which picks a handler by event name; the handler first updates what is
 * stored and then tells the sinks through Notify. Commands and handlers change the call list
 * through PublishCalls, which posts the old and the new list to observers. Calls still ringing and
 * calls invited to a meeting are not in that list but in the pre-meeting context, reached through
 * the rooms service.
 */
#include "KRService/KRCPhoneCallService.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCFeatureListInfo.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCSIPServiceStatusNot.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

// The room's call actions (the wire's numbers).
using CallAction = us::kalo::kalopresence::SIPCallReq_SIPCallResponseCallAction;
// One request, AnswerIncomingSIPCall, carries all of these actions, so hanging up or holding a
// current call goes the same way as answering an incoming one.
constexpr CallAction kActionAccept = static_cast<CallAction>(50);
constexpr CallAction kActionDecline = static_cast<CallAction>(51);
constexpr CallAction kActionHangup = static_cast<CallAction>(52);
constexpr CallAction kActionHoldAndAccept = static_cast<CallAction>(53);
constexpr CallAction kActionEndAndAccept = static_cast<CallAction>(54);
constexpr CallAction kActionHold = static_cast<CallAction>(55);
constexpr CallAction kActionUnhold = static_cast<CallAction>(56);

// The status groups further down are lists of bare numbers given to this test. A status that no
// list names gets false here, which IsInCall turns into true.
bool StatusIn(int status, std::initializer_list<int> values) {
    for (int value : values)
        if (status == value) return true;
    return false;
}

} // namespace

// The handler table is filled before the observer is added, so a message that arrives right after
// the registration already finds its handler. Messages are looked up by the name that KRCEventKey
// gives for an event, so a new event needs its line in the table and its handler in the class.
KRCPhoneCallService::KRCPhoneCallService(EnableCreate<KRCPhoneCallService>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    const std::pair<const char *, Handler> table[] = {
        {KRCEventKey(KRCPtEventSIPCallServiceStatus).name, &KRCPhoneCallService::HandleEventSIPCallServiceStatus},
        {KRCEventKey(KRCPtEventSIPVoicemailMediaPlay).name, &KRCPhoneCallService::HandleEventSIPVoicemailMediaPlay},
        {KRCEventKey(KRCPtEventSIPCall).name, &KRCPhoneCallService::HandleSIPCallResponse},
        {KRCEventKey(KRCPtEventSIPCallIncoming).name, &KRCPhoneCallService::HandleSIPCallIncomingNot},
        {KRCEventKey(KRCPtEventSIPCallTerminated).name, &KRCPhoneCallService::HandleSIPCallTerminatedNot},
        {KRCEventKey(KRCPtEventSIPCallStatus).name, &KRCPhoneCallService::HandleSIPCallStatusNot},
        {KRCEventKey(KRCPtEventSIPCallAudioStatus).name, &KRCPhoneCallService::HandleSIPCallAudioStatusNot},
        {KRCEventKey(KRCPtEventSIPCallTreated).name, &KRCPhoneCallService::HandleSIPCallTreatedNot},
        {KRCEventKey(KRCPtEventSIPCallEx).name, &KRCPhoneCallService::HandleSIPCallExNot},
        {KRCEventKey(KRCPtEventSIPVoicemail).name, &KRCPhoneCallService::HandleSIPVoicemailNot},
        {KRCEventKey(KRCPtEventSIPCloudHistory).name, &KRCPhoneCallService::HandleSIPCloudHistoryNot},
    };
    for (const auto &[name, handler] : table)
        m_handlers.emplace(name, handler);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without a rooms service nothing is observed and no request sink is set, and the other
    // methods test the pointer again before they use it.
    if (!m_pKaloRoomsService) return;
    // The callback captures this as a plain pointer, so the registration must not outlive the
    // object; the destructor takes it back under the same key.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kPhoneCall, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCPhoneCallService::~KRCPhoneCallService() {
    KRC_LINE(2) << "[LifeCycle]";
    // The rooms service is still called here, so it has to be alive whenever this object is
    // destroyed.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// The call list is emptied in place and not through PublishCalls, so this reset posts no
// kvoSIPCallInfos notification. The sinks and the handlers stay registered.
void KRCPhoneCallService::CleanupPreMeetingData() {
    m_sipService = KRCSIPService();
    m_calls.clear();
}

void KRCPhoneCallService::AddSink(std::weak_ptr<IKRCPhoneCallServiceSink> sink) {
    // The KRC:: qualifier is needed, because inside the class the member AddSink hides the free
    // function of that name. The sink is held weakly, so whoever registers it must keep it alive.
    KRC::AddSink(m_sinks, std::move(sink));
}

// The handler name and the call text are only text beside the call; what a sink really receives is
// decided by fn. When a sink call changes, its text has to be changed by hand too. The template is
// defined in this source file, so only code here can use it.
template <typename Fn> void KRCPhoneCallService::Notify(const char *handler, const char *callText, Fn &&fn) {
    CallSinks(m_sinks, this, handler, callText, std::forward<Fn>(fn));
}

KRCPreMeetingContext *KRCPhoneCallService::GetPreMeetingContext() const {
    // Null when there is no rooms service, so callers test the result before touching the
    // context's lists.
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// ---- commands ----
// A command whose request was not handed to the room leaves the lists as they were: the room will
// never answer it, so nothing may look accepted, declined or dialled.

int KRCPhoneCallService::AcceptIncomingSIPCall(const KRCSIPCallInfo &call) {
    const bool sent = m_request.AnswerIncomingSIPCall(call, kActionAccept);
    if (!sent) return 0;
    // The lists change as soon as the request is handed over, without waiting for the room's
    // answer: the call enters m_calls and leaves the incoming calls. When the answer comes,
    // HandleSIPCallResponse removes it from the incoming calls once more, whatever the result.
    UpdateSIPCall(call);
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->RemoveIncomingSIPCall(call);
    return 1;
}

int KRCPhoneCallService::HoldAndAcceptIncomingSIPCall(const KRCSIPCallInfo &call) {
    const bool sent = m_request.AnswerIncomingSIPCall(call, kActionHoldAndAccept);
    if (!sent) return 0;
    // Only the accepted call is written here. The entry of the call being put on hold keeps its
    // old status until a status notice for it arrives.
    UpdateSIPCall(call);
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->RemoveIncomingSIPCall(call);
    return 1;
}

int KRCPhoneCallService::EndAndAcceptIncomingSIPCall(const KRCSIPCallInfo &call) {
    const bool sent = m_request.AnswerIncomingSIPCall(call, kActionEndAndAccept);
    if (!sent) return 0;
    // The call being ended stays in m_calls at this point; a terminated or status notice from the
    // room takes it out.
    UpdateSIPCall(call);
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->RemoveIncomingSIPCall(call);
    return 1;
}

// A declined call is not put into m_calls, so the context's incoming calls are the only list to
// change.
int KRCPhoneCallService::DeclineIncomingSIPCall(const KRCSIPCallInfo &call) {
    const bool sent = m_request.AnswerIncomingSIPCall(call, kActionDecline);
    if (!sent) return 0;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->RemoveIncomingSIPCall(call);
    return 1;
}

int KRCPhoneCallService::HangupSIPCall(const KRCSIPCallInfo &call) {
    const bool sent = m_request.AnswerIncomingSIPCall(call, kActionHangup);
    if (!sent) return 0;
    // Hanging up drops a pending meeting invitation of the call at once, but the call itself stays
    // in m_calls until the room reports its end, through HandleSIPCallTerminatedNot or
    // HandleSIPCallStatusNot.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->RemoveSIPToMeetingCall(call);
    return 1;
}

// Any hold other than 0 asks for hold, 0 asks to resume. Nothing is changed locally: the new
// status reaches the list with the room's status notice.
int KRCPhoneCallService::HoldSIPCall(const KRCSIPCallInfo &call, int hold) {
    return m_request.AnswerIncomingSIPCall(call, hold ? kActionHold : kActionUnhold) ? 1 : 0;
}

// As with the other commands, 1 means that the request was handed over, not that the room carried
// it out; the outcome reaches the sinks as OnUpdateSIPCallAudioResult.
int KRCPhoneCallService::MuteSIPCallAudio(int mute) { return m_request.MuteSIPCallAudio(mute) ? 1 : 0; }

int KRCPhoneCallService::SendDTMFToSIPCall(const Pmx::CStringT<char> &keys, const KRCSIPCallInfo &call) {
    return m_request.SendDTMFToSIPCall(keys, call) ? 1 : 0;
}

int KRCPhoneCallService::CallSIP(const Pmx::CStringT<char> &number,
                                 const Pmx::OptionalField<KRCSIPCallerID> &callerID) {
    // The call stands in the list from now on, without a call id, until the room's first status
    // notice for it (matched by its original peer URI) or a failed call-out answer.
    KRCSIPCallInfo placeholder;
    placeholder.peerNumber = number;
    placeholder.peerURI = number;
    // FindSIPCall compares this field for an entry without a call id. Dialling 1001 leaves an
    // entry with an empty id and the URI 1001; a notice with a new id and the original peer URI
    // 1001 then replaces that entry and does not add a second one.
    placeholder.originalPeerUri = number;
    // The entry goes in before the request is sent, so it is already there when an answer or a
    // notice is handled. Dialling the same number again while its entry is the first without an id
    // replaces that entry.
    UpdateSIPCall(placeholder);
    if (m_request.CallSIP(number, callerID)) return 1;
    RemoveSIPCall(placeholder); // never dialled: no answer will come to take it out
    return 0;
}

// The list does not change here, and HandleSIPCallResponse has no case for a merge: the outcome
// comes as a KRCSIPCallExTypeMergeResult notice.
int KRCPhoneCallService::MergeSIPCall(const KRCSIPCallInfo &call, const KRCSIPCallInfo &other) {
    return m_request.MergeSIPCall(call, other) ? 1 : 0;
}

// Sinks hear of a transfer in two ways: OnTransferSIPCallResult for the answer to this request,
// and OnTransferSIPCallNotification for the transfer result notice.
int KRCPhoneCallService::TransferSIPCall(const KRCSIPCallInfo &call, const KRCSIPCallTransferInfo &info) {
    return m_request.TransferSIPCall(call, info) ? 1 : 0;
}

int KRCPhoneCallService::CancelTransfer(const KRCSIPCallInfo &call) { return m_request.CancelTransfer(call) ? 1 : 0; }

int KRCPhoneCallService::UpgradeSIPCallToMeeting(const KRCSIPCallInfo &call, int join, int endInProgressMeeting) {
    const bool sent = m_request.UpgradeSIPCallToMeeting(call, join, endInProgressMeeting);
    if (!sent) return 0;
    // Only joining takes the call off the context's invited calls here. With join 0 the request is
    // sent and the invitation stays in the context.
    if (join)
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->RemoveSIPToMeetingCall(call);
    return 1;
}

// Voicemails are not stored in this class. Entries reach the sinks through HandleSIPVoicemailNot,
// and the return value only tells whether the request went out.
int KRCPhoneCallService::MoreSIPVoicemails(long long beforeTime) {
    return m_request.MoreSIPVoicemails(beforeTime) ? 1 : 0;
}
int KRCPhoneCallService::RemoveSIPVoicemail(const Pmx::CStringT<char> &voicemailID) {
    return m_request.RemoveSIPVoicemail(voicemailID) ? 1 : 0;
}
int KRCPhoneCallService::RemoveAllSIPVoicemails() { return m_request.RemoveAllSIPVoicemails() ? 1 : 0; }
int KRCPhoneCallService::PlaySIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID, int progress) {
    return m_request.PlaySIPVoicemailMedia(voicemailID, progress) ? 1 : 0;
}
// The answer to a pause or a stop is not passed to the sinks; they learn of it from the
// notification that HandleSIPVoicemailMediaPlayNoti handles.
int KRCPhoneCallService::PauseSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) {
    return m_request.PauseSIPVoicemailMedia(voicemailID) ? 1 : 0;
}
int KRCPhoneCallService::StopSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) {
    return m_request.StopSIPVoicemailMedia(voicemailID) ? 1 : 0;
}
int KRCPhoneCallService::TranscribeSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) {
    return m_request.TranscribeSIPVoicemailMedia(voicemailID) ? 1 : 0;
}
// Also called by the service itself with -1, when the feature list allows it and when the room
// resets its history list.
int KRCPhoneCallService::MoreSIPCloudHistorys(long long beforeTime) {
    return m_request.MoreSIPCloudHistorys(beforeTime) ? 1 : 0;
}
int KRCPhoneCallService::RemoveSIPCloudHistory(const Pmx::CStringT<char> &historyID) {
    return m_request.RemoveSIPCloudHistory(historyID) ? 1 : 0;
}
int KRCPhoneCallService::RemoveSIPAllCloudHistorys() { return m_request.RemoveAllSIPCloudHistorys() ? 1 : 0; }
int KRCPhoneCallService::ClearMissedSIPCloudHistorys() { return m_request.ClearMissedSIPCloudHistorys() ? 1 : 0; }
int KRCPhoneCallService::ChooseSIPLineCallerID(const KRCSIPLineCallerID &id) {
    return m_request.ChooseSIPLineCallerID(id) ? 1 : 0;
}
int KRCPhoneCallService::PickupSIPLineCallInfo(const KRCSIPLineCallInfo &lineCall) {
    return m_request.PickupSIPLineCallInfo(lineCall) ? 1 : 0;
}
int KRCPhoneCallService::SetLocationPermissionEnable(int enable) {
    return m_request.SetLocationPermissionEnable(enable) ? 1 : 0;
}

// ---- questions ----

bool KRCPhoneCallService::IsSIPServiceAvailable() const {
    // An idle status alone does not make the service unavailable: an idle record that still has a
    // user name or a display name counts as available. All three tests must fail for false.
    return m_sipService.status != KRCSIPServiceStatusIdle || !m_sipService.userName.empty() ||
           !m_sipService.displayName.empty();
}

bool KRCPhoneCallService::IsPBXServiceAvailable() const {
    // The optional PBX record is tested before it is read, and one with an empty extension counts
    // as no PBX service.
    return IsSIPServiceAvailable() && m_sipService.cloudPBXServiceInfo.has_value() &&
           !m_sipService.cloudPBXServiceInfo.Get().extension.empty();
}

// The first entry with this id wins, and an empty id is not refused: it finds a call dialled but
// not yet confirmed. The iterator points into m_calls, so it must not be used after PublishCalls
// has replaced the list.
IKRCPhoneCallService::CallList::const_iterator
KRCPhoneCallService::GetSIPCallByCallID(const Pmx::CStringT<char> &callID) const {
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it)
        if (it->callID == callID) return it;
    return m_calls.end();
}

bool KRCPhoneCallService::CanDTMF(const KRCSIPCallInfo &call) const {
    return StatusIn(call.status, {26, 27, 28, 30, 31, 33});
}
// HandleSIPCallStatusNot takes a listed call out of the list when its status is one of these.
bool KRCPhoneCallService::IsFailedCall(const KRCSIPCallInfo &call) const {
    return StatusIn(call.status, {5, 21, 22, 23, 24, 25});
}
// Differs from IsShouldAccept by 27 and 31, which that list has and this one leaves out.
bool KRCPhoneCallService::IsActiveCall(const KRCSIPCallInfo &call) const {
    return StatusIn(call.status, {0, 20, 26, 28, 30, 33});
}
// Defined by exclusion: a status that is not 0, 20 or 33 counts as in call, so one that no list
// here names does too. A call with status 33 is active by IsActiveCall but not in call.
bool KRCPhoneCallService::IsInCall(const KRCSIPCallInfo &call) const { return !StatusIn(call.status, {0, 20, 33}); }
// Decides whether a status notice may add a call that is not listed yet. The set is that of
// CanDTMF plus 0 and 20, so a late notice with status 21 for a call already removed does not bring
// it back.
bool KRCPhoneCallService::IsShouldAccept(const KRCSIPCallInfo &call) const {
    return StatusIn(call.status, {0, 20, 26, 27, 28, 30, 31, 33});
}

bool KRCPhoneCallService::IsTransferringCall(const KRCSIPCallInfo &call) const {
    // Without this test an entry whose call id and related id are both empty would be found by the
    // empty id, match itself and count as transferring.
    if (call.callID.empty()) return false;
    const auto related = GetSIPCallByCallID(call.relatedCallID);
    // Both calls must name each other: a call with id a and related id b is transferring only when
    // a listed call b has the related id a. A related call that is missing, or that points
    // elsewhere, gives false.
    return related != m_calls.end() && related->relatedCallID == call.callID;
}

// True for an empty list as well, so a caller that needs at least one call must check for that
// itself.
bool KRCPhoneCallService::IsAllSIPCallsInCall() const {
    for (const KRCSIPCallInfo &call : m_calls)
        if (!IsInCall(call)) return false;
    return true;
}

bool KRCPhoneCallService::HasMergedCall() const {
    for (const KRCSIPCallInfo &call : m_calls)
        if (call.conferenceInfo.has_value()) return true;
    return false;
}

bool KRCPhoneCallService::HasWarmTransferringCall() const {
    int related = 0;
    for (const KRCSIPCallInfo &call : m_calls)
        if (!call.relatedCallID.empty()) ++related;
    // Exactly two calls with a related id are the two sides of a warm transfer; one or three give
    // false. Unlike IsTransferringCall, this only counts and does not check that the two name each
    // other.
    return related == 2;
}

// ---- the call list ----

namespace {
// GetSIPCall's rule over a list or a const one.
template <class List> auto FindSIPCall(const KRCSIPCallInfo &call, List &list) -> decltype(list.begin()) {
    // An id that is not found does not end the search: the call may be the first notice for a
    // number just dialled, whose entry has no id yet, so the search goes on with the entries
    // without an id.
    if (!call.callID.empty())
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->callID == call.callID) return it;
    // Only the first entry without an id is considered. When its URI differs, later entries
    // without an id are not tried.
    auto unconfirmed = list.begin();
    while (unconfirmed != list.end() && !unconfirmed->callID.empty())
        ++unconfirmed;
    if (unconfirmed == list.end()) return list.end();
    // A call without an original peer URI matches that entry whatever its URI. The blank record
    // that a failed call-out answer may produce finds the dialled entry this way. With a URI the
    // two must be equal: 1002 does not match an entry dialled as 1001.
    if (call.originalPeerUri.empty() || unconfirmed->originalPeerUri == call.originalPeerUri) return unconfirmed;
    return list.end();
}
} // namespace

IKRCPhoneCallService::CallList::iterator KRCPhoneCallService::GetSIPCall(const KRCSIPCallInfo &call,
                                                                         std::vector<KRCSIPCallInfo> &list) const {
    // Searches the list passed in and not m_calls, so that the iterator can be used to erase from
    // the caller's working copy.
    return FindSIPCall(call, list);
}

IKRCPhoneCallService::CallList::const_iterator KRCPhoneCallService::GetSIPCall(const KRCSIPCallInfo &call) const {
    return FindSIPCall(call, m_calls);
}

// Adds the call or replaces its entry. The whole record is replaced, with no field merged from the
// old one, and the new record goes to the end: updating A in [A, B] gives [B, A]. The work is done
// on a copy, so that PublishCalls still has the earlier list for its old value.
void KRCPhoneCallService::UpdateSIPCall(const KRCSIPCallInfo &call) {
    CallList calls = m_calls;
    const auto match = GetSIPCall(call, calls);
    if (match != calls.end()) calls.erase(match);
    calls.push_back(call);
    PublishCalls(std::move(calls));
}

void KRCPhoneCallService::RemoveSIPCall(const KRCSIPCallInfo &call) {
    CallList calls = m_calls;
    const auto match = GetSIPCall(call, calls);
    if (match != calls.end()) calls.erase(match);
    // Published even when nothing matched, so observers may get a notification whose old and new
    // lists are the same.
    PublishCalls(std::move(calls));
}

void KRCPhoneCallService::PublishCalls(CallList calls) {
    KRCKVONotification<CallList> notification("kvoSIPCallInfos");
    // The old value has to be set while m_calls still holds the earlier list, and the new one
    // before calls is moved from.
    notification.SetOldValue(m_calls);
    notification.SetNewValue(calls);
    // Stored before the notification is posted, so an observer that asks this service for its
    // calls while being notified already sees the new list.
    m_calls = std::move(calls);
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->PostNotification(&notification);
}

void KRCPhoneCallService::OnKRFeatureListInfo(const KRCFeatureListInfo &featureList) {
    // The service is found by name and cast to its class; if either step yields nothing, no
    // history is asked for.
    auto common = std::dynamic_pointer_cast<KRCCommonService>(
        KRCServiceManager::SharedInstance()->GetService(Pmx::CStringT<char>(kCommonServiceName)));
    if (!common) return;
    // The first page of history is asked for only when three conditions hold: the device is not a
    // schedule display, the room supports PBX cloud history, and it is the user's personal room.
    if (!common->IsScheduleDisplay() && featureList.supportsPBXCloudHistory && common->IsMyPersonalKaloRooms())
        MoreSIPCloudHistorys(-1);
}

// ---- the room's events ----

void KRCPhoneCallService::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // Messages of this channel whose event name has no handler are dropped without a log line.
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCPhoneCallService::StoreService(const KRCSIPService &service) { m_sipService = service; }

void KRCPhoneCallService::HandleEventSIPCallServiceStatus(const KRCMessage *message) {
    // One event name carries two payload types: the answer brings a KRCSIPService, the
    // notification a KRCSIPCallServiceStatusNot. Each therefore needs its own handler.
    DispatchByKind(this, __func__, message,
                   {.onResponse = &KRCPhoneCallService::HandleSIPCallServiceStatusResp,
                    .onNotification = &KRCPhoneCallService::HandleSIPCallServiceStatusNoti});
}

void KRCPhoneCallService::HandleSIPCallServiceStatusResp(const KRCMessage *message) {
    const KRCSIPService *sipService = RoomMessagePayload<KRCSIPService>(message);
    if (!sipService) return;
    // Stored before the sinks are told, so a sink that calls IsSIPServiceAvailable from its
    // callback gets the answer for the new state.
    StoreService(*sipService);
    Notify("HandleSIPCallServiceStatusResp", "OnUpdateSIPServiceStatusNotification(sipService)",
           [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPServiceStatusNotification(*sipService); });
}

void KRCPhoneCallService::HandleSIPCallServiceStatusNoti(const KRCMessage *message) {
    const auto *statusNot = RoomMessagePayload<KRCSIPCallServiceStatusNot>(message);
    if (!statusNot) return;
    // A notice may come without the service record; the stored one is then kept and its sink call
    // left out.
    if (statusNot->hasSIPService) {
        StoreService(statusNot->sipService);
        Notify("HandleSIPCallServiceStatusNoti",
               "OnUpdateSIPServiceStatusNotification(krcSIPCallServiceStatusNot.sipService.Get())",
               [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPServiceStatusNotification(statusNot->sipService); });
    }
    // The caller ids and line users are passed on with every notice, with or without a service
    // record, and are not stored here.
    Notify("HandleSIPCallServiceStatusNoti",
           "OnUpdateSIPLineCallerIDListNotification(krcSIPCallServiceStatusNot.lineCallerIDs)",
           [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPLineCallerIDListNotification(statusNot->lineCallerIDs); });
    Notify("HandleSIPCallServiceStatusNoti",
           "OnUpdateSIPLineUserListNotification(krcSIPCallServiceStatusNot.lineUsers)",
           [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPLineUserListNotification(statusNot->lineUsers); });
}

void KRCPhoneCallService::HandleSIPCallResponse(const KRCMessage *message) {
    const KRCSIPCallRes *res = RoomMessagePayload<KRCSIPCallRes>(message);
    if (!res) return;
    // The rooms service is told of the answer before the result is read, so a request that the
    // room refused counts as answered too.
    if (m_pKaloRoomsService) m_pKaloRoomsService->ReceivePtResponse(static_cast<KRCPtEvent>(message->event));
    // The room reports success as result 0, while the sinks expect 1 for success: 0 becomes 1, and
    // any other result becomes 0.
    const int succeeded = res->result == 0 ? 1 : 0;
    const bool namesCall = res->sipCallInfo.has_value();
    switch (res->reqType) {
    // The call leaves the incoming calls whatever the result, and sinks learn from succeeded
    // whether the room did as asked.
    case KRCSIPCallReqTypeResponseCall:
        // An answer that names no call stands for the default record, as the room sent it.
        if (KRCPreMeetingContext *context = GetPreMeetingContext())
            context->RemoveIncomingSIPCall(res->sipCallInfo.Get());
        Notify("HandleSIPCallResponse",
               "OnAnswerSIPCallResult(succeeded, res.requestID, res.sipCallInfo.Get(), res.accepted)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnAnswerSIPCallResult(succeeded, res->requestID, res->sipCallInfo.Get(), res->isAccept);
               });
        break;
    case KRCSIPCallReqTypeUpdateAudioStatus:
        Notify("HandleSIPCallResponse", "OnUpdateSIPCallAudioResult(succeeded)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPCallAudioResult(succeeded); });
        break;
    case KRCSIPCallReqTypeCallPeer:
        // On failure the entry that CallSIP added has to go. If the answer names no call, a blank
        // record is used, which FindSIPCall matches to the first entry without an id. On success
        // the entry stays and waits for the status notice that brings its id.
        if (!succeeded) RemoveSIPCall(namesCall ? res->sipCallInfo.Get() : KRCSIPCallInfo());
        Notify("HandleSIPCallResponse", "OnUpdateSIPCallPeerResult(succeeded, res.requestID, res.sipCallInfo)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnUpdateSIPCallPeerResult(succeeded, res->requestID, res->sipCallInfo);
               });
        break;
    // Only a successful transfer of type 1 writes the call from the answer to the list; for other
    // types the sinks are told and the list stays as it is.
    case KRCSIPCallReqTypeTransfer:
        // A warm transfer's answer without its call would put a blank call in the list.
        if (succeeded && res->transferInfo.type == 1 && namesCall) UpdateSIPCall(res->sipCallInfo.Get());
        Notify("HandleSIPCallResponse",
               "OnTransferSIPCallResult(succeeded, res.requestID, res.sipCallInfo.Get(), res.transferInfo)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnTransferSIPCallResult(succeeded, res->requestID, res->sipCallInfo.Get(), res->transferInfo);
               });
        break;
    case KRCSIPCallReqTypeUpgradeMeeting:
        // Once the upgrade has joined a meeting, the context's ringing calls and invitations of
        // all three kinds are cleared. A failed upgrade, or one that did not join, leaves them for
        // the user to answer.
        if (succeeded && res->isJoin) {
            if (KRCPreMeetingContext *context = GetPreMeetingContext()) {
                context->ClearIncomingSIPCalls();
                context->ClearSIPToMeetingCalls();
                context->ClearIncomingMeetingCalls();
            }
        }
        Notify("HandleSIPCallResponse",
               "OnUpgradeSIPCallToMeetingResult(succeeded, res.requestID, res.sipCallInfo.Get(), res.joined)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnUpgradeSIPCallToMeetingResult(succeeded, res->requestID, res->sipCallInfo.Get(), res->isJoin);
               });
        break;
    // Other request types have been reported to the rooms service by now, but no sink hears of
    // their answer.
    default:
        break;
    }
}

void KRCPhoneCallService::HandleSIPCallIncomingNot(const KRCMessage *message) {
    const KRCSIPCallInfo *sipCallInfo = RoomMessagePayload<KRCSIPCallInfo>(message);
    if (!sipCallInfo) return;
    // A ringing call is kept in the context and not in m_calls; it enters m_calls when the user
    // accepts it or when a status notice shows it in a listed state.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->AddIncomingSIPCall(*sipCallInfo);
    Notify("HandleSIPCallIncomingNot", "OnReceiveIncomingSIPCallNotification(sipCallInfo)",
           [&](IKRCPhoneCallServiceSink &s) { s.OnReceiveIncomingSIPCallNotification(*sipCallInfo); });
}

void KRCPhoneCallService::HandleSIPCallTerminatedNot(const KRCMessage *message) {
    const auto *terminated = RoomMessagePayload<KRCSIPCallTerminatedNot>(message);
    if (!terminated) return;
    // When the SIP service itself stops, no single call is looked up: the incoming calls are
    // cleared and an empty list is published, so that observers see the calls go.
    if (terminated->reason == KRCSIPCallTerminateReasonBySipServiceStoped) {
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->ClearIncomingSIPCalls();
        PublishCalls(CallList());
    } else if (terminated->sipCallInfo.has_value()) {
        const KRCSIPCallInfo &call = terminated->sipCallInfo.Get();
        // The ended call may have been ringing, invited to a meeting or in progress, so it is
        // taken out of all three lists.
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) {
            context->RemoveIncomingSIPCall(call);
            context->RemoveSIPToMeetingCall(call);
        }
        RemoveSIPCall(call);
    }
    // Sinks are told even when the notice names no call and no list was changed; they get the
    // optional call and line records as the room sent them.
    Notify("HandleSIPCallTerminatedNot",
           "OnTerminateSIPCallNotification(sipCallTerminatedNot.reason, sipCallTerminatedNot.sipCallInfo, "
           "sipCallTerminatedNot.sipCallLineInfo)",
           [&](IKRCPhoneCallServiceSink &s) {
               s.OnTerminateSIPCallNotification(terminated->reason, terminated->sipCallInfo, terminated->lineCallInfo);
           });
}

void KRCPhoneCallService::HandleSIPCallStatusNot(const KRCMessage *message) {
    const auto *statusNot = RoomMessagePayload<KRCSIPCallStatusNot>(message);
    if (!statusNot) return;
    if (statusNot->sipCallInfo.has_value()) {
        const KRCSIPCallInfo &call = statusNot->sipCallInfo.Get();
        // A notice that a call is ringing does not touch m_calls, since ringing calls belong to
        // the context; the sinks are still told.
        if (call.status != KRCSIPCallStatusIncoming) {
            // For a listed call, status 22 removes it and 28 replaces its record. For an unlisted
            // call, 22 is ignored and 28 adds it. The id is not the only match: a dialled entry
            // without an id counts as listed here, and gets its id through UpdateSIPCall.
            if (GetSIPCall(call) != m_calls.end()) {
                if (IsFailedCall(call) || call.status == KRCSIPCallStatusTerminated)
                    RemoveSIPCall(call);
                else
                    UpdateSIPCall(call);
            } else if (IsShouldAccept(call)) {
                UpdateSIPCall(call);
            }
        }
        // The reference points into the message and not into m_calls, so it stays valid even if
        // the call has just been removed from the list.
        Notify("HandleSIPCallStatusNot", "OnUpdateSIPCallStatusNotification(sipCallStatusNot.sipCallInfo.Get())",
               [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPCallStatusNotification(call); });
    }
    // Independent of the part above: a notice may bring a call, a line's call, or both, and each
    // has its own sink call.
    if (statusNot->lineCallInfo.has_value())
        Notify(
            "HandleSIPCallStatusNot", "OnUpdateSIPLineCallInfoNotification(sipCallStatusNot.sipCallLineInfo.Get())",
            [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPLineCallInfoNotification(statusNot->lineCallInfo.Get()); });
}

void KRCPhoneCallService::HandleSIPCallAudioStatusNot(const KRCMessage *message) {
    // The payload is a bare int, handed to the sinks unchanged; this class keeps no mute state.
    const int *muted = RoomMessagePayload<int>(message);
    if (!muted) return;
    Notify("HandleSIPCallAudioStatusNot", "OnUpdateSIPCallAudioStatusNotification(muted)",
           [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPCallAudioStatusNotification(*muted); });
}

void KRCPhoneCallService::HandleSIPCallTreatedNot(const KRCMessage *message) {
    const auto *treated = RoomMessagePayload<KRCSIPCallTreatedNot>(message);
    if (!treated) return;
    // A treated call no longer rings, so it leaves the incoming calls whether it was accepted or
    // not. m_calls is not changed here; an accepted call gets there through a status notice or
    // AcceptIncomingSIPCall.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->RemoveIncomingSIPCall(treated->sipCallInfo);
    Notify("HandleSIPCallTreatedNot",
           "OnTreatSIPCallNotification(sipCallTreatedNot.accepted, sipCallTreatedNot.sipCallInfo)",
           [&](IKRCPhoneCallServiceSink &s) {
               s.OnTreatSIPCallNotification(treated->accepted ? 1 : 0, treated->sipCallInfo);
           });
}

void KRCPhoneCallService::HandleSIPCallExNot(const KRCMessage *message) {
    const auto *exNot = RoomMessagePayload<KRCSIPCallExNot>(message);
    if (!exNot) return;
    const KRCSIPCallInfo &call = exNot->sipCallInfo;
    // The transfer, upgrade and merge results only go to the sinks. Stored state changes in two
    // cases: an invitation to a meeting and a call brought to the foreground.
    switch (exNot->type) {
    case KRCSIPCallExTypeTransferResult:
        Notify("HandleSIPCallExNot", "OnTransferSIPCallNotification(sipCallExNot.succeeded, sipCallExNot.sipCallInfo)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnTransferSIPCallNotification(exNot->isSuccess, call); });
        break;
    case KRCSIPCallExTypeUpgradeMeetingResult:
        Notify("HandleSIPCallExNot",
               "OnUpgradeSIPCallToMeetingNotification(sipCallExNot.succeeded, sipCallExNot.sipCallInfo)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnUpgradeSIPCallToMeetingNotification(exNot->isSuccess, call); });
        break;
    case KRCSIPCallExTypeMergeResult:
        Notify("HandleSIPCallExNot", "OnMergeSIPCallNotification(sipCallExNot.succeeded, sipCallExNot.sipCallInfo)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnMergeSIPCallNotification(exNot->isSuccess, call); });
        break;
    case KRCSIPCallExTypeInviteToJoinMeeting:
        // The invitation stays in the context until the user joins or hangs up, the call ends, or
        // a successful upgrade answer clears the list.
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->AddSIPToMeetingCall(call);
        Notify("HandleSIPCallExNot", "OnInviteSIPCallToJoinMeetingNotification(sipCallExNot.sipCallInfo)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnInviteSIPCallToJoinMeetingNotification(call); });
        break;
    case KRCSIPCallExTypeForegroundCall: {
        // A foreground notice never adds a call. For a listed one, UpdateSIPCall puts the record
        // at the end: with [A, B, C], bringing A to the foreground gives [B, C, A].
        const auto listed = GetSIPCall(call);
        if (listed != m_calls.end()) {
            KRCSIPCallInfo moved = call;
            // Read before UpdateSIPCall runs, because that call replaces m_calls and the iterator
            // would no longer be valid.
            moved.status = listed->status; // the notice carries no status of its own
            UpdateSIPCall(moved);
        }
        // Sinks receive the notice's own record, not the copy with the kept status, so a sink that
        // needs the status has to look the call up in the list.
        Notify("HandleSIPCallExNot", "OnForegroundSIPCallNotification(sipCallExNot.sipCallInfo)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnForegroundSIPCallNotification(call); });
        break;
    }
    default:
        break;
    }
}

void KRCPhoneCallService::HandleEventSIPVoicemailMediaPlay(const KRCMessage *message) {
    if (!message) return;
    // The answer and the notification share this event name but have different payloads, so the
    // message type decides; any other type is logged and goes no further.
    if (message->messageType == KRCRoomMessageTypeNotification)
        HandleSIPVoicemailMediaPlayNoti(message);
    else if (message->messageType == KRCRoomMessageTypeResponse)
        HandleSIPVoicemailMediaPlayResp(message);
    else
        KRC_LINE(3) << "unexpected message type:" << message->messageType
                    << " when handle event:" << message->eventName;
}

void KRCPhoneCallService::HandleSIPVoicemailMediaPlayResp(const KRCMessage *message) {
    const auto *res = RoomMessagePayload<KRCSIPVoicemailMediaPlayRes>(message);
    if (!res) return;
    if (m_pKaloRoomsService) m_pKaloRoomsService->ReceivePtResponse(static_cast<KRCPtEvent>(message->event));
    const int succeeded = res->result == 0 ? 1 : 0;
    // Only play and transcribe answers have a sink call. For other actions the handling ends once
    // the rooms service has been told of the answer.
    if (res->actionType == KRCSIPVoicemailMediaActionPlay)
        Notify("HandleSIPVoicemailMediaPlayResp",
               "OnPlaySIPVoicemailMediaResult(succeeded, res.requestID, res.voicemailID)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnPlaySIPVoicemailMediaResult(succeeded, res->requestID, res->voicemailID);
               });
    else if (res->actionType == KRCSIPVoicemailMediaActionTranscribe)
        Notify("HandleSIPVoicemailMediaPlayResp",
               "OnTranscribeSIPVoicemailMediaResult(succeeded, res.requestID, res.voicemailID)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnTranscribeSIPVoicemailMediaResult(succeeded, res->requestID, res->voicemailID);
               });
}

void KRCPhoneCallService::HandleSIPVoicemailMediaPlayNoti(const KRCMessage *message) {
    const auto *playNot = RoomMessagePayload<KRCSIPVoicemailMediaPlayNot>(message);
    if (!playNot) return;
    switch (playNot->action) {
    // Play and pause share one sink call, whose second argument tells them apart: 0 while playing,
    // 1 when paused. Both carry the progress.
    case KRCSIPVoicemailMediaActionPlay:
        Notify("HandleSIPVoicemailMediaPlayNoti",
               "OnPlaySIPVoicemailMediaNotification(sipVoicemailMediaPlayNot.voicemailID, 0, "
               "sipVoicemailMediaPlayNot.progress)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnPlaySIPVoicemailMediaNotification(playNot->voicemailID, 0, playNot->progress);
               });
        break;
    case KRCSIPVoicemailMediaActionPause:
        Notify("HandleSIPVoicemailMediaPlayNoti",
               "OnPlaySIPVoicemailMediaNotification(sipVoicemailMediaPlayNot.voicemailID, 1, "
               "sipVoicemailMediaPlayNot.progress)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnPlaySIPVoicemailMediaNotification(playNot->voicemailID, 1, playNot->progress);
               });
        break;
    // A stop has a sink call of its own and passes no progress, only the voicemail's id.
    case KRCSIPVoicemailMediaActionStop:
        Notify("HandleSIPVoicemailMediaPlayNoti",
               "OnStopSIPVoicemailMediaNotification(sipVoicemailMediaPlayNot.voicemailID)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnStopSIPVoicemailMediaNotification(playNot->voicemailID); });
        break;
    case KRCSIPVoicemailMediaActionDownload:
        Notify("HandleSIPVoicemailMediaPlayNoti",
               "OnDownloadSIPVoicemailMediaNotification(sipVoicemailMediaPlayNot.voicemailID, "
               "sipVoicemailMediaPlayNot.actionResult, sipVoicemailMediaPlayNot.extraErrorCode)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnDownloadSIPVoicemailMediaNotification(playNot->voicemailID, playNot->actionResult,
                                                             playNot->extraErrorCode);
               });
        break;
    case KRCSIPVoicemailMediaActionTranscribe:
        Notify("HandleSIPVoicemailMediaPlayNoti",
               "OnTranscribeSIPVoicemailMediaNotification(sipVoicemailMediaPlayNot.voicemailID, "
               "sipVoicemailMediaPlayNot.actionResult, sipVoicemailMediaPlayNot.transcript)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnTranscribeSIPVoicemailMediaNotification(playNot->voicemailID, playNot->actionResult,
                                                               playNot->transcript.Get());
               });
        break;
    default:
        break;
    }
}

void KRCPhoneCallService::HandleSIPVoicemailNot(const KRCMessage *message) {
    const auto *mailNot = RoomMessagePayload<KRCSIPVoicemailNot>(message);
    if (!mailNot) return;
    // The type decides which fields of the notice are used: the count, the entries with hasMore,
    // hasMore alone, or the removed ids. Nothing is stored here, so a sink that shows the list has
    // to apply these changes itself, in the order they come.
    switch (mailNot->notifyType) {
    case KRCSIPListNotifyTypeUnreadCount:
        Notify(
            "HandleSIPVoicemailNot", "OnUpdateSIPVoicemailUnreadCountNotification(sipVoicemailNot.unreadCount)",
            [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPVoicemailUnreadCountNotification(mailNot->unreadCount); });
        break;
    case KRCSIPListNotifyTypeAdd:
        Notify("HandleSIPVoicemailNot",
               "OnAddSIPVoicemailListNotification(sipVoicemailNot.hasMore, sipVoicemailNot.voicemailList)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnAddSIPVoicemailListNotification(mailNot->hasMore, mailNot->voicemails);
               });
        break;
    // Only passed on: unlike the reset of the cloud history, this one does not make the service
    // ask for a new page.
    case KRCSIPListNotifyTypeListReset:
        Notify("HandleSIPVoicemailNot", "OnResetSIPVoicemailListNotification(sipVoicemailNot.hasMore)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnResetSIPVoicemailListNotification(mailNot->hasMore); });
        break;
    case KRCSIPListNotifyTypeUpdate:
        Notify("HandleSIPVoicemailNot", "OnUpdateSIPVoicemailListNotification(sipVoicemailNot.voicemailList)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPVoicemailListNotification(mailNot->voicemails); });
        break;
    case KRCSIPListNotifyTypeRemove:
        Notify("HandleSIPVoicemailNot", "OnRemoveSIPVoicemailIDListNotification(sipVoicemailNot.voicemailIDList)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnRemoveSIPVoicemailIDListNotification(mailNot->removedVoicemailIDs);
               });
        break;
    default:
        break;
    }
}

void KRCPhoneCallService::HandleSIPCloudHistoryNot(const KRCMessage *message) {
    const auto *historyNot = RoomMessagePayload<KRCSIPCloudHistoryNot>(message);
    if (!historyNot) return;
    // Same types as for voicemails, and the history is not stored here either; the reset is the
    // one case that does more than tell the sinks.
    switch (historyNot->notifyType) {
    case KRCSIPListNotifyTypeUnreadCount:
        Notify("HandleSIPCloudHistoryNot",
               "OnUpdateSIPCloudHistoryUnreadCountNotification(sipCloudHistoryNot.unreadCount)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnUpdateSIPCloudHistoryUnreadCountNotification(historyNot->unreadCount);
               });
        break;
    case KRCSIPListNotifyTypeAdd:
        Notify("HandleSIPCloudHistoryNot",
               "OnAddSIPCloudHistoryListNotification(sipCloudHistoryNot.hasMore, sipCloudHistoryNot.cloudHistoryList)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnAddSIPCloudHistoryListNotification(historyNot->hasMore, historyNot->histories);
               });
        break;
    case KRCSIPListNotifyTypeListReset:
        // The room dropped its list: ask for the newest page before the sinks hear of the reset.
        MoreSIPCloudHistorys(-1);
        // The result of the request above is not looked at, so sinks hear of the reset even when
        // the request could not be handed over.
        Notify("HandleSIPCloudHistoryNot", "OnResetSIPCloudHistoryListNotification(sipCloudHistoryNot.hasMore)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnResetSIPCloudHistoryListNotification(historyNot->hasMore); });
        break;
    case KRCSIPListNotifyTypeUpdate:
        Notify("HandleSIPCloudHistoryNot",
               "OnUpdateSIPCloudHistoryListNotification(sipCloudHistoryNot.cloudHistoryList)",
               [&](IKRCPhoneCallServiceSink &s) { s.OnUpdateSIPCloudHistoryListNotification(historyNot->histories); });
        break;
    case KRCSIPListNotifyTypeRemove:
        Notify("HandleSIPCloudHistoryNot",
               "OnRemoveSIPCloudHistoryIDListNotification(sipCloudHistoryNot.historyIDList)",
               [&](IKRCPhoneCallServiceSink &s) {
                   s.OnRemoveSIPCloudHistoryIDListNotification(historyNot->removedHistoryIDs);
               });
        break;
    // A type without a case is ignored, and no sink is called.
    default:
        break;
    }
}

} // namespace KRC
