/*
 * Keeps the breakout session, the room list and the breakout participant list in the meeting
 * context up to date, and answers questions about them. Messages arrive through an observer on the
 * rooms service, are looked up by event name and split by kind, then change the context before the
 * sinks hear of them. Participants come in pages: m_pages tracks which page is awaited, m_reloads
 * decides when a list is replaced or asked for again, and each accepted page may request the next.
 * The queries read the context afresh on each call and fall back to empty values or 0 when
 * something is absent.
 */
#include "KRService/KRCBreakoutRoomHelper.h"

#include "KRService/IKRCMeetingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCParticipantPaging.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

// Returns a pointer into the participant, not a copy, so it must not be kept longer than the
// participant. Null covers both a missing participant and one without breakout status, which lets
// callers make a single test.
const KRCBreakoutRoomStatus *StatusOf(const KRCParticipant *participant) {
    return participant && participant->breakoutRoomStatus.has_value() ? &participant->breakoutRoomStatus.Get()
                                                                      : nullptr;
}

// The room list changes with these session events only: opened, edited, created, or a notice without an event.
bool ChangesRoomList(const Pmx::OptionalField<int32_t> &event) {
    return !event.has_value() || event.Get() == 1 || event.Get() == 8 || event.Get() == 9;
}

} // namespace

KRCBreakoutRoomHelper::KRCBreakoutRoomHelper(EnableCreate<KRCBreakoutRoomHelper>::Private,
                                             KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCMeetingEventBreakoutSession).name, &KRCBreakoutRoomHelper::HandleBreakoutSession);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventListBOParticipants).name,
                       &KRCBreakoutRoomHelper::HandleListBOParticipants);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventBOBatchUserChanged).name,
                       &KRCBreakoutRoomHelper::HandleBOBatchUserChangedNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // The handler table is complete by now; without a service no observer is registered and
    // m_request gets no sink here.
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kBreakoutRoom, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCBreakoutRoomHelper::~KRCBreakoutRoomHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // The registered lambda captures this, so the observer has to go before the object does.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCBreakoutRoomHelper::AddSink(std::weak_ptr<IKRCBreakoutRoomHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCBreakoutRoomHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCBreakoutRoomHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// ---- queries ----------------------------------------------------------------------------------------------------

const KRCBreakoutSessionInfo &KRCBreakoutRoomHelper::GetBreakoutSessionInfo() {
    // The static empty value gives the returned reference something that outlives the call when
    // there is no meeting context.
    static const KRCBreakoutSessionInfo kNone;
    const KRCMeetingContext *context = GetMeetingContext();
    return context ? context->GetBreakoutSessionInfo() : kNone;
}

const std::vector<KRCBreakoutRoomInfo> &KRCBreakoutRoomHelper::GetBreakoutRoomInfoList() {
    static const std::vector<KRCBreakoutRoomInfo> kNone;
    const KRCMeetingContext *context = GetMeetingContext();
    return context ? context->GetBreakoutRoomInfoList() : kNone;
}

int KRCBreakoutRoomHelper::IsBOStarted() {
    const int status = GetBreakoutSessionInfo().status;
    return status == 2 || status == 3 ? 1 : 0; // started or stopping
}

int KRCBreakoutRoomHelper::IsInMainSession() {
    IKRCMeetingHelper *meeting = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    if (!meeting || !GetMeetingContext()) return 0;
    if (!meeting->IsInMeeting() || meeting->IsInSilentMode() || meeting->IsWebinarMeeting()) return 0;
    const KRCBreakoutSessionInfo &info = GetBreakoutSessionInfo();
    // An empty breakoutID means main session whatever userStatus says. With an id, userStatus 1 is
    // the main session and 2 a sub session, so for another value such as 0 both this method and
    // IsInSubSession return 0: one is not the negation of the other.
    if (info.breakoutID.empty()) return 1;
    return info.userStatus == 1 ? 1 : 0;
}

int KRCBreakoutRoomHelper::IsInSubSession() {
    IKRCMeetingHelper *meeting = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    if (!meeting || !GetMeetingContext()) return 0;
    // A session that is stopping (status 3) still counts here, since IsBOStarted accepts both 2
    // and 3.
    if (meeting->IsInSilentMode() || meeting->IsWebinarMeeting() || !IsBOStarted()) return 0;
    return GetBreakoutSessionInfo().userStatus == 2 ? 1 : 0;
}

int KRCBreakoutRoomHelper::CanManageBO() {
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    // Locking the weak pointer keeps the list alive for the whole method; an expired list gives 0.
    const auto list = participants ? participants->GetMasterConfParticipantList().lock() : nullptr;
    if (!list) return 0;
    if (list->AmIHost()) return 1;
    if (!list->AmICohost()) return 0;
    // A cohost's right depends on the host's own status entry, not the cohost's. If the host or
    // that entry is missing, the answer is no.
    const KRCBreakoutRoomStatus *host = StatusOf(list->Host());
    return host && host->supportCohostStartAndStop ? 1 : 0;
}

int KRCBreakoutRoomHelper::CanChooseBO() {
    const KRCBreakoutSessionInfo &info = GetBreakoutSessionInfo();
    // Stricter than IsBOStarted: only status 2 passes, so nobody can choose a room while the
    // session is stopping (3).
    if (info.status != 2) return 0;
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    const auto list = participants ? participants->GetMasterConfParticipantList().lock() : nullptr;
    if (!list) return 0;
    const KRCBreakoutRoomStatus *host = StatusOf(list->Host());
    const bool hostLetsChoose = host && host->supportSelfChooseRoom;
    if (list->AmIHost()) return 1;
    // A cohost who is already in a sub session (userStatus 2) may choose even if the host's status
    // does not allow it. An ordinary participant needs both the host's supportSelfChooseRoom and
    // the session's letParticipantsChooseRoom.
    if (list->AmICohost()) return hostLetsChoose || info.userStatus == 2 ? 1 : 0;
    return hostLetsChoose && info.letParticipantsChooseRoom ? 1 : 0;
}

int KRCBreakoutRoomHelper::IsSelfJoinedBO(const Pmx::CStringT<char> &) {
    if (!IsBOStarted()) return 0;
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    const auto list = participants ? participants->GetParticipantList(KRCParticipantListTypeBOMaster).lock() : nullptr;
    // Uses one's own entry in the BO master list, not the session info that IsInSubSession reads.
    // A missing list, entry or status gives 0.
    const KRCBreakoutRoomStatus *mine = list ? StatusOf(list->Myself()) : nullptr;
    return mine && mine->userStatus == 2 ? 1 : 0;
}

int KRCBreakoutRoomHelper::IsUserAssignedToBO(KRCParticipant *participant, const Pmx::CStringT<char> &sessionBID) {
    const KRCBreakoutRoomStatus *status = StatusOf(participant);
    return status && status->breakoutID == sessionBID ? 1 : 0;
}

// Copies the first room with this id into out and returns 1. When none matches it returns 0 and
// leaves out untouched, so callers must check the result before using out.
int KRCBreakoutRoomHelper::GetBORoomInfoByBID(const Pmx::CStringT<char> &sessionBID, KRCBreakoutRoomInfo &out) {
    for (const KRCBreakoutRoomInfo &room : GetBreakoutRoomInfoList()) {
        if (room.breakoutID != sessionBID) continue;
        // Only the length of the room name is logged, not the name itself.
        const std::string length =
            room.breakoutName.empty() ? std::string() : " length:" + std::to_string(room.breakoutName.str().size());
        KRC_LINE(2) << " found breakout room:" << length << " of BID:" << room.breakoutID;
        out = room;
        return 1;
    }
    return 0;
}

// ---- state updates ----------------------------------------------------------------------------------------------

void KRCBreakoutRoomHelper::UpdateBreakoutSession(const KRCBreakoutSessionNot &note) {
    KRCMeetingContext *context = GetMeetingContext();
    if (!context) return;
    // The two parts are updated independently: a notice without session info keeps the old info,
    // and one whose event is, say, 2 keeps the old room list. When the list does change, the
    // notice's list is handed over as it came, with no merging here.
    if (note.sessionInfo.has_value()) context->SetBreakoutSessionInfo(note.sessionInfo.Get());
    if (ChangesRoomList(note.event)) context->SetBreakoutRoomInfoList(note.roomInfoList);
}

bool KRCBreakoutRoomHelper::ListBreakoutRoomParticipants(int startIndex, int count) {
    // Index 0 begins a new load, so the paging state is cleared first. The page is then noted as
    // asked before the request goes out, so that HandleListBOParticipantsRes can recognise its
    // answer.
    if (startIndex == 0) m_pages.Restart();
    m_pages.Asked(startIndex);
    return m_request.ListBreakoutRoomParticipants(startIndex, count);
}

// Takes one page, whether an answer, a notice or a snapshot, into the breakout list. It sets the
// totals and flags, clears the list if this page starts it over, adds the page's people, then asks
// for the next page or, after the last one, possibly for the whole list again. The answers to
// those requests come back here through HandleListBOParticipantsRes, so a load is a chain of calls
// and not a loop.
void KRCBreakoutRoomHelper::UpdateInitBOMeetingParticipants(const KRCParticipantsInfo &info, bool answersRequest) {
    const KRCMeetingContext *context = GetMeetingContext();
    const std::shared_ptr<KRCParticipantList> list = context ? context->BOParticipantList : nullptr;
    if (!answersRequest) {
        // A copy of the notice or snapshot that began the load in progress asks for nothing again.
        if (m_pages.RepeatsOpening(list ? list->GetLogTag() : Pmx::CStringT<char>(), info)) return;
        m_pages.StartsAt(info);
    }
    // The load is over unless a page is asked below; what began it is noted once the page it asks for is asked.
    KRCPageSettle settle(m_pages, info, !answersRequest);
    // settle already exists at this point, so leaving here without asking for a page ends the
    // load.
    if (!list || IsScheduleDisplayDevice()) return;
    list->SetTotalUserCountForDisplay(info.totalUserCountForDisplay);
    const Pmx::OptionalField<int64_t> &option4 = context->GetMeetingInfo().scheduleOption4;
    // Tests bit 8 of the option: 256 and 768 give 1, 255 and 512 give 0, and an absent option
    // gives 0. The cast to unsigned keeps the shift free of sign extension.
    list->m_isKbMode = option4.has_value() && ((static_cast<uint64_t>(option4.Get()) >> 8) & 1u) ? 1 : 0;
    // A total below 1 empties the list and ends the load, even if the page carries participants.
    if (info.totalOfParticipants < 1) {
        list->CleanUp();
        list->TriggerKVO(0);
        return;
    }
    // A positive total with neither participants nor an index clears the list but does not return:
    // the paging code below still decides whether a page is to be asked for.
    if (info.participantList.empty() && !info.index.has_value()) {
        list->CleanUp();
        list->TriggerKVO(0);
    } else if (m_reloads.ReplacesList(info)) {
        // The flag was worked out for this page a few lines above, so it is saved and put back
        // around CleanUp to be sure it survives.
        const int kbMode = list->m_isKbMode;
        list->CleanUp();
        list->TriggerKVO(0);
        list->m_isKbMode = kbMode;
    }
    // Adding comes after any clearing, so a page that replaces the list is the first content of
    // the new one.
    if (!info.participantList.empty()) {
        m_reloads.AddPage(*list, info);
        list->TriggerKVO(0);
    }
    // A negative result means there is no further page, and control goes on to the last-page
    // check.
    if (const int next = NextPageToAsk(info); next >= 0) {
        if (m_pages.Advances(*list, " (breakout)", info, next, list->ParticipantCount())) {
            // Tells settle that the load goes on; without it the load would be closed on return
            // although a page is on its way.
            settle.Asking();
            ListBreakoutRoomParticipants(next, kParticipantPageSize);
            return;
        }
        // A count the pages never reach: the list is what the room listed, and asking it again would not change it.
        m_reloads.EndedWithoutReload();
        // Leaving here skips the last-page check, which could otherwise start the load over for a
        // count that the pages do not reach.
        return;
    }
    // The last page, as for the main list: a list that does not hold the room's count (a page nobody asked for
    // added to it, people who left between pages) is asked for again, and the answer replaces it.
    if (m_reloads.AsksAgainAtLastPage(*list, info.totalOfParticipants, list->ParticipantCount())) {
        settle.Asking();
        // Asking from index 0 also restarts m_pages, so the reload is tracked as a fresh load.
        ListBreakoutRoomParticipants(0, kParticipantPageSize);
    }
}

void KRCBreakoutRoomHelper::BOBatchUserChanged(const std::vector<KRCUserChangedEntity> &changes,
                                               const Pmx::OptionalField<KRCParticipantCount> &participantCount) {
    const KRCMeetingContext *context = GetMeetingContext();
    const std::shared_ptr<KRCParticipantList> list = context ? context->BOParticipantList : nullptr;
    // The batch is noted before the early returns, so m_reloads knows of changes that are not
    // applied to the list, such as those arriving while it is still empty.
    m_reloads.NoteBatch(changes);
    if (!list || IsScheduleDisplayDevice()) return;
    // Both counts matter: a list with nobody shown but two people in silent mode is loaded and
    // takes the changes.
    if (list->ParticipantCount() + list->ParticipantCountInSilentMode() == 0) return; // not loaded yet
    ApplyBatchUserChanges(*list, changes, participantCount);
}

// ---- room messages ----------------------------------------------------------------------------------------------

Pmx::CStringT<char> KRCBreakoutRoomHelper::ListTag() const {
    // The tag is empty when there is no context or list; callers still pass it on to the paging
    // checks.
    const KRCMeetingContext *context = GetMeetingContext();
    return context && context->BOParticipantList ? context->BOParticipantList->GetLogTag() : Pmx::CStringT<char>();
}

void KRCBreakoutRoomHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCBreakoutRoomHelper::HandleBreakoutSession(const KRCMessage *message) {
    DispatchByKind(this, "HandleBreakoutSession", message,
                   KRCMessageKindHandlers<KRCBreakoutRoomHelper>{
                       .onResponse = &KRCBreakoutRoomHelper::HandleBreakoutSessionRes,
                       .onNotification = &KRCBreakoutRoomHelper::HandleBreakoutSessionNot});
}

void KRCBreakoutRoomHelper::HandleBreakoutSessionRes(const KRCMessage *message) {
    const auto *res = RoomMessagePayload<KRCBreakoutSessionRes>(message);
    // A response only reaches the sinks; the session state changes with notices alone.
    if (!res) return;
    CallSinks(m_sinks, this, "HandleBreakoutSessionRes", "OnBreakoutSessionResponse(res)",
              [&](IKRCBreakoutRoomHelperSink &s) { s.OnBreakoutSessionResponse(*res); });
}

void KRCBreakoutRoomHelper::HandleBreakoutSessionNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCBreakoutSessionNot>(message);
    if (!note) return;
    // The context is updated first, so a sink that calls GetBreakoutSessionInfo or
    // GetBreakoutRoomInfoList from its callback sees the new state.
    UpdateBreakoutSession(*note);
    CallSinks(m_sinks, this, "HandleBreakoutSessionNot", "OnBreakoutSessionNotification(note)",
              [&](IKRCBreakoutRoomHelperSink &s) { s.OnBreakoutSessionNotification(*note); });
}

void KRCBreakoutRoomHelper::HandleListBOParticipants(const KRCMessage *message) {
    DispatchByKind(this, "HandleListBOParticipants", message,
                   KRCMessageKindHandlers<KRCBreakoutRoomHelper>{
                       .onResponse = &KRCBreakoutRoomHelper::HandleListBOParticipantsRes,
                       .onNotification = &KRCBreakoutRoomHelper::HandleListBOParticipantsNot});
}

void KRCBreakoutRoomHelper::HandleListBOParticipantsRes(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCParticipantsInfo>(message);
    if (!info) return;
    // Only the page awaited is taken: a second copy, a late page and a stray one change nothing and ask nothing, and
    // the sinks do not hear them.
    if (!m_pages.Answers(ListTag(), " (breakout)", *info)) return;
    // Passing true skips the repeated-opening check and StartsAt, which are meant for pages that
    // begin a load unasked.
    UpdateInitBOMeetingParticipants(*info, true);
    // The sinks get the page just received, not the whole list. If a further page was due, its
    // request has been made before they are called.
    CallSinks(m_sinks, this, "HandleListBOParticipantsRes", "OnListBOParticipantsResponse(info)",
              [&](IKRCBreakoutRoomHelperSink &s) { s.OnListBOParticipantsResponse(*info); });
}

void KRCBreakoutRoomHelper::HandleListBOParticipantsNot(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCParticipantsInfo>(message);
    if (!info) return;
    // The update makes the same check but returns nothing, so it is made here too; otherwise the
    // sinks would hear a repeated notice that changed nothing.
    if (m_pages.RepeatsOpening(ListTag(), *info)) return;
    UpdateInitBOMeetingParticipants(*info);
    CallSinks(m_sinks, this, "HandleListBOParticipantsNot", "OnListBOParticipantsNotification(info)",
              [&](IKRCBreakoutRoomHelperSink &s) { s.OnListBOParticipantsNotification(*info); });
}

void KRCBreakoutRoomHelper::HandleBOBatchUserChangedNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCMTBatchUserChangedNot>(message);
    if (!noti) return;
    // The list is changed before the sinks are told, and they are told even when the list skipped
    // the changes because it was not loaded or this is a schedule display device.
    BOBatchUserChanged(noti->changedUserList, noti->participantCount);
    CallSinks(m_sinks, this, "HandleBOBatchUserChangedNot",
              "OnBOBatchUserChangedNotification(noti.changedUserList, noti.participantCount)",
              [&](IKRCBreakoutRoomHelperSink &s) {
                  s.OnBOBatchUserChangedNotification(noti->changedUserList, noti->participantCount);
              });
}

} // namespace KRC
