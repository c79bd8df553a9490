/*
 * Turns the room's recording reports into updates of the meeting context, the main participant
 * list and the sinks, and answers questions about recording from that same context. Reports enter
 * at OnParseDone and go by event name to a handler; the event for the conference's recording is
 * split once more into responses and notifications. Simple reports pass through RelayRoomReport
 * with a storing step and a sink step, while those with optional parts are taken apart by hand and
 * reach the sinks through CallSinks. The notification email is shared state: a request writes it
 * first, and later reports confirm, replace or empty it.
 */
#include "KRService/KRCRecordingHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCRoomReportRelay.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {
// Tells whether one bit of an optional option word is set; an unset word counts as all bits clear.
// The word is made unsigned so that the shift brings in zeros for a negative value too. For the
// word 512, bit 9 gives 512 >> 9 = 1 and so true, while bit 29 gives 0 and so false. The bit must
// lie between 0 and 63, as a larger shift is undefined.
bool RecordingBitSet(const Pmx::OptionalField<int64_t> &word, int bit) {
    return word.has_value() && ((static_cast<uint64_t>(word.Get()) >> bit) & 1U) != 0;
}
} // namespace

KRCRecordingHelper::KRCRecordingHelper(EnableCreate<KRCRecordingHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowRecording).name, &KRCRecordingHelper::HandleAllowRecordingNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventConfRecording).name, &KRCRecordingHelper::HandleConfRecording);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSetRecordingNotificationEmail).name,
                       &KRCRecordingHelper::HandleSetRecordingNotificationEmailNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventRequestRecording).name,
                       &KRCRecordingHelper::HandleRequestRecordingNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // With no service the handler table is filled but nothing is registered, so no report arrives.
    // The question methods still work, each with its own answer for a missing meeting.
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kRecording, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// The registration is keyed by this, and its lambda calls into the helper, so it is taken back
// before the members go. The service must still be alive here.
KRCRecordingHelper::~KRCRecordingHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCRecordingHelper::AddSink(std::weak_ptr<IKRCRecordingHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCRecordingHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCRecordingHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// ---- requests and questions ---------------------------------------------------------------------

int KRCRecordingHelper::SetMeetingRecordingNotificationEmail(const Pmx::CStringT<char> &email) {
    KRCMeetingContext *meeting = GetMeetingContext();
    // Outside a meeting the request still goes out, with an empty meeting id and number, and the
    // address is not stored anywhere.
    if (!meeting) return m_request.SetMeetingRecordingNotificationEmail(email, {}, {}) ? 1 : 0;
    // The address is stored before the room has answered. HandleSetRecordingNotificationEmailNot
    // empties it again when the room reports a result other than 0.
    meeting->SetCloudRecordingNotificationEmail(email);
    const KRCMeetingInfo &info = meeting->GetMeetingInfo();
    return m_request.SetMeetingRecordingNotificationEmail(email, info.realMeetingId, info.meetingNumber) ? 1 : 0;
}

int KRCRecordingHelper::ResponseToRecordingRequest(const Pmx::CStringT<char> &reqID, int senderID,
                                                   KRCRequestRecordingType recordingType,
                                                   KRCRequestRecordingResponseType resType, int isPersist) {
    // Only local and cloud recording can be answered; for another type 0 is returned and no
    // request is made.
    if (recordingType != KRCRequestRecordingTypeLocal && recordingType != KRCRequestRecordingTypeCloud) return 0;
    return m_request.ResponseToRecordingRequest(reqID, senderID, recordingType, resType, isPersist) ? 1 : 0;
}

int KRCRecordingHelper::IsMeetingCMRNoStorage() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // Bit 9 of scheduleOption2 decides. No meeting or an unset word gives 0, which reads as
    // storage being there.
    return meeting && RecordingBitSet(meeting->GetMeetingInfo().scheduleOption2, 9) ? 1 : 0;
}

// Recording counts as available unless something speaks against it: bit 29 of the meeting's
// scheduleOption2, or a room in the backstage of a webinar. With no meeting, no service or no
// webinar helper the matching check is passed over, so a helper without a service answers 1. A
// word of 536870912 (1 << 29) gives 0 at the first check, before the webinar helper is asked.
int KRCRecordingHelper::IsRecordingAvailable() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (meeting && RecordingBitSet(meeting->GetMeetingInfo().scheduleOption2, 29)) return 0;
    auto *webinar =
        m_pKaloRoomsService
            ? dynamic_cast<IKRCWebinarHelper *>(m_pKaloRoomsService->GetServiceInterface(kWebinarHelperName))
            : nullptr;
    if (webinar && webinar->IsInBackstage()) return 0;
    return 1;
}

const KRCMeetingRecordingInfo &KRCRecordingHelper::GetMeetingRecordingInfo() {
    // A reference is returned, so the empty value for "no meeting" has to outlive the call; being
    // static, it is one constant object shared by all helpers.
    static const KRCMeetingRecordingInfo none;
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetMeetingRecordingInfo() : none;
}

// ---- reports of the room ------------------------------------------------------------------------

void KRCRecordingHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // Event names without a handler are passed over silently, and find leaves the map as it was.
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCRecordingHelper::HandleAllowRecordingNot(const KRCMessage *message) {
    RelayRoomReport<KRCOnAllowRecordingNOT>(
        m_sinks, this, message, "HandleAllowRecordingNot", "OnAllowRecordingNotification(note)",
        [this](const KRCOnAllowRecordingNOT &note) {
            // The meeting's own list, whichever session the room is in: the breakout list is not where a
            // participant's recording state is kept.
            KRCMeetingContext *meeting = GetMeetingContext();
            // Both the meeting and its list may be missing; the participant's state is then not
            // kept.
            if (meeting && meeting->MeetingParticipantList)
                meeting->MeetingParticipantList->UpdateUserRecordingStatus(note.userId, note.canRecord,
                                                                           note.isRecording, note.recordingDisabled);
        },
        [](IKRCRecordingHelperSink &s, const KRCOnAllowRecordingNOT &note) { s.OnAllowRecordingNotification(note); });
}

// Responses and notifications share this one event name, so the handler is picked by the message's
// kind. A new kind needs its own member set in this table.
void KRCRecordingHelper::HandleConfRecording(const KRCMessage *message) {
    KRCMessageKindHandlers<KRCRecordingHelper> kinds;
    kinds.onResponse = &KRCRecordingHelper::HandleConfRecordingRes;
    kinds.onNotification = &KRCRecordingHelper::HandleConfRecordingNot;
    DispatchByKind(this, "HandleConfRecording", message, kinds);
}

void KRCRecordingHelper::HandleConfRecordingRes(const KRCMessage *message) {
    RelayRoomReport<KRCConfRecordingRes>(
        m_sinks, this, message, "HandleConfRecordingRes", "OnSetMeetingRecordingResult(res)",
        [this](const KRCConfRecordingRes &res) {
            KRCMeetingContext *meeting = GetMeetingContext();
            // The stored address changes only on success with an address in the answer. A result
            // of 0 with an empty address, as well as any other result, leaves the earlier one in
            // place.
            if (meeting && res.result == 0 && !res.recordingNotificationEmail.empty())
                meeting->SetCloudRecordingNotificationEmail(res.recordingNotificationEmail);
        },
        [](IKRCRecordingHelperSink &s, const KRCConfRecordingRes &res) { s.OnSetMeetingRecordingResult(res); });
}

// An answer to a storage query reports the storage and nothing of the recording's state; the disclaimer steps run
// in both cases.
void KRCRecordingHelper::HandleConfRecordingNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCConfRecordingNot>(message);
    if (!note) return;
    const char *handler = "HandleConfRecordingNot";
    // May be null. The storing steps below check for it, while the sinks are told either way.
    KRCMeetingContext *meeting = GetMeetingContext();
    // The flag must be both present and not 0; a flag present with 0 is treated as an ordinary
    // notification and takes the other branch.
    if (note->isQueryResult.has_value() && note->isQueryResult.Get()) {
        CallSinks(m_sinks, this, handler,
                  "OnQueryMeetingCloudRecordingNotification(confRecording.errorCode, confRecording.hasCMREdit)",
                  [&](IKRCRecordingHelperSink &s) {
                      s.OnQueryMeetingCloudRecordingNotification(note->errorCode, note->hasCMREdit);
                  });
    } else {
        // At most one error call is made for each notification. An explicit showRecordingError
        // goes first and is passed on even when it is 0, with the other fields as they came. An
        // error code alone counts as an error to be shown: code 5 without showRecordingError
        // reaches the sinks as (1, 5, 0, 0). With neither field there is no error call.
        if (note->showRecordingError.has_value()) {
            CallSinks(m_sinks, this, handler,
                      "OnMeetingCloudRecordingErrorNotification(confRecording.showRecordingError.Get(), "
                      "confRecording.errorCode, confRecording.hasCMREdit, confRecording.gracePeriodDate)",
                      [&](IKRCRecordingHelperSink &s) {
                          s.OnMeetingCloudRecordingErrorNotification(note->showRecordingError.Get(), note->errorCode,
                                                                     note->hasCMREdit, note->gracePeriodDate);
                      });
        } else if (note->errorCode.has_value()) {
            CallSinks(m_sinks, this, handler,
                      "OnMeetingCloudRecordingErrorNotification(1, confRecording.errorCode, 0, 0)",
                      [&](IKRCRecordingHelperSink &s) {
                          s.OnMeetingCloudRecordingErrorNotification(1, note->errorCode, 0, 0);
                      });
        }
        // Independent of the error above, so one notification can bring the sinks an error and
        // then new recording information.
        if (note->recordingInfo.has_value()) {
            // Stored before the sinks are called, so that a sink asking GetMeetingRecordingInfo
            // from its callback finds the new state.
            if (meeting) meeting->SetMeetingRecordingInfo(note->recordingInfo.Get());
            CallSinks(m_sinks, this, handler, "OnUpdateMeetingRecordingInfo(confRecording.recordingInfo.Get())",
                      [&](IKRCRecordingHelperSink &s) { s.OnUpdateMeetingRecordingInfo(note->recordingInfo.Get()); });
        }
    }
    // Tested for presence, not for value: a 0 is stored and reported too, which is how an earlier
    // need is withdrawn. An absent field leaves the context as it was.
    if (note->needPromptStartRecordingDisclaimer.has_value()) {
        const int need = note->needPromptStartRecordingDisclaimer.Get();
        if (meeting) meeting->SetNeedPromptStartRecordingDisclaimer(need);
        CallSinks(m_sinks, this, handler,
                  "OnUpdateNeedPromptStartRecordingDisclaimer(confRecording.needPromptStartRecordingDisclaimer.Get())",
                  [&](IKRCRecordingHelperSink &s) { s.OnUpdateNeedPromptStartRecordingDisclaimer(need); });
    }
    // Goes to the sinks alone; unlike the need for a prompt above, it is not kept in the context,
    // so a sink added later cannot look it up there.
    if (note->isShowStartRecordingDisclaimer.has_value()) {
        const int show = note->isShowStartRecordingDisclaimer.Get();
        CallSinks(m_sinks, this, handler,
                  "OnUpdateShowRecordingDisclaimer(confRecording.isShowStartRecordingDisclaimer.Get())",
                  [&](IKRCRecordingHelperSink &s) { s.OnUpdateShowRecordingDisclaimer(show); });
    }
}

void KRCRecordingHelper::HandleSetRecordingNotificationEmailNot(const KRCMessage *message) {
    RelayRoomReport<int>(
        m_sinks, this, message, "HandleSetRecordingNotificationEmailNot",
        "OnSetRecordingNotificationEmailNotification(result)",
        [this](int result) {
            KRCMeetingContext *meeting = GetMeetingContext();
            // A result other than 0 empties the address that SetMeetingRecordingNotificationEmail
            // stored ahead of the answer; a result of 0 keeps it.
            if (meeting && result != 0) meeting->SetCloudRecordingNotificationEmail(Pmx::CStringT<char>());
        },
        [](IKRCRecordingHelperSink &s, int result) { s.OnSetRecordingNotificationEmailNotification(result); });
}

// One event carries several kinds of message, told apart by messageType, and each kind needs its
// own optional fields. A case that has what it needs calls the sinks and returns. A case with a
// field missing breaks out of the switch, as an unknown type does, and ends at the log line below
// without any sink being called. A new case must therefore end in return once it is handled, or it
// would be logged as an error.
void KRCRecordingHelper::HandleRequestRecordingNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCRequestRecordingNot>(message);
    if (!noti) return;
    const char *handler = "HandleRequestRecordingNot";
    switch (noti->messageType) {
    case KRCRequestRecordingMessageTypePermissionInfo:
        if (!noti->permissionInfo.has_value()) break;
        if (KRCMeetingContext *meeting = GetMeetingContext())
            meeting->UpdateRecordingPermissionInfo(noti->permissionInfo.Get());
        // The context was updated just before, so sinks that read the permission there see the
        // same values they are given.
        CallSinks(m_sinks, this, handler, "OnUpdateRecordingPermission(noti.permissionInfo.Get())",
                  [&](IKRCRecordingHelperSink &s) { s.OnUpdateRecordingPermission(noti->permissionInfo.Get()); });
        return;
    case KRCRequestRecordingMessageTypeCheckCanRequestCloudRecording:
        // Both fields are needed, since Get is called on each below; a result without a reason is
        // logged and not reported.
        if (!noti->result.has_value() || !noti->reason.has_value()) break;
        CallSinks(m_sinks, this, handler, "OnCheckCanRequestCloudRecordingResult(noti.result.Get(), noti.reason.Get())",
                  [&](IKRCRecordingHelperSink &s) {
                      s.OnCheckCanRequestCloudRecordingResult(noti->result.Get(), noti->reason.Get());
                  });
        return;
    case KRCRequestRecordingMessageTypeRequestToStartCloudRecording:
        if (!noti->result.has_value() || !noti->reason.has_value()) break;
        CallSinks(m_sinks, this, handler, "OnRequestToStartCloudRecordingResult(noti.result.Get(), noti.reason.Get())",
                  [&](IKRCRecordingHelperSink &s) {
                      s.OnRequestToStartCloudRecordingResult(noti->result.Get(), noti->reason.Get());
                  });
        return;
    case KRCRequestRecordingMessageTypeReceiveRecordingRequest: {
        // Just the type and the show flag are required. A message with these two alone still
        // reaches the sinks, with an empty reqID, senderID 0 and isSDKUser 0.
        if (!noti->recordingType.has_value() || !noti->isShow.has_value()) break;
        KRCRecordingRequestInfo info;
        info.recordingType = noti->recordingType.Get();
        info.reqID = noti->reqID.value_or(Pmx::CStringT<char>());
        info.senderID = noti->senderID.value_or(0);
        // Taken over as it came, without a default of its own.
        info.senderName = noti->senderName;
        info.isSDKUser = noti->isSDKUser.value_or(0);
        info.isShow = noti->isShow.Get();
        CallSinks(m_sinks, this, handler, "OnReceiveRecordingRequest(info)",
                  [&](IKRCRecordingHelperSink &s) { s.OnReceiveRecordingRequest(info); });
        return;
    }
    case KRCRequestRecordingMessageTypeReceiveCMRResponse:
        // The sinks get all three values in one call, so a single missing one drops the whole
        // report. Declined and timed out are separate flags and are passed on unjudged.
        if (!noti->recordingType.has_value() || !noti->isDecline.has_value() || !noti->isTimeout.has_value()) break;
        CallSinks(m_sinks, this, handler,
                  "OnReceiveResponseOfRecordingResult(noti.recordingType.Get(), noti.isDecline.Get(), "
                  "noti.isTimeout.Get())",
                  [&](IKRCRecordingHelperSink &s) {
                      s.OnReceiveResponseOfRecordingResult(noti->recordingType.Get(), noti->isDecline.Get(),
                                                           noti->isTimeout.Get());
                  });
        return;
    default:
        break;
    }
    // Reached through break alone: an unknown messageType or a known one without its required
    // fields. The type is logged to tell the two apart.
    KRC_LINE(3) << "param error: event = " << noti->messageType;
}

} // namespace KRC
