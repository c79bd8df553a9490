/*
 * Turns the room's participant messages into changes of the meeting's lists and context, sends the
 * participant requests, and answers questions about who may do what. A parsed message is matched
 * by event name to a handler, which reads the payload, updates the shared state and then tells the
 * sinks. The participant list arrives in pages: one page chain follows the people present, a
 * second the people who left, and the reload state decides when a page replaces the list or the
 * load starts over. The left chain is started once the present one has ended. Queries read the
 * context afresh and fall back to a fixed answer without one.
 */
#include "KRService/KRCParticipantHelper.h"

#include <algorithm>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCParticipantPaging.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

// An absent word reads as all bits clear, so callers need no separate check. The cast to unsigned
// comes before the shift so that a negative word shifts in zeros; bit must lie in 0 to 63. For a
// word of 256, bit 8 gives true and bit 7 false.
bool Bit(const Pmx::OptionalField<int64_t> &word, int bit) {
    return word.has_value() && ((static_cast<uint64_t>(word.Get()) >> bit) & 1u) != 0;
}

} // namespace

// The handler table is filled before the observer is added, so the first notification already
// finds its handler. With a null service the object still exists, but it observes nothing, gives
// its request object no sink, and its queries return their fallbacks.
KRCParticipantHelper::KRCParticipantHelper(EnableCreate<KRCParticipantHelper>::Private,
                                           KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The key is the name part of the event key, the same text OnParseDone looks up in a message.
    // A new event needs an entry here, since a name without one is dropped there.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventListParticipants).name,
                       &KRCParticipantHelper::HandleListParticipants);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingBatchUserChanged).name,
                       &KRCParticipantHelper::HandleBatchUserChanged);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventChangeHost).name, &KRCParticipantHelper::HandleChangeHost);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventFetchUserInfo).name, &KRCParticipantHelper::HandleFetchUserInfo);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventClaimHost).name, &KRCParticipantHelper::HandleClaimHost);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowRaiseHandForAttendee).name,
                       &KRCParticipantHelper::HandleAllowRaiseHandForAttendee);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowAttendeesRenameThemselves).name,
                       &KRCParticipantHelper::HandleAllowAttendeesRenameThemselves);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowAttendeesAnnotate).name,
                       &KRCParticipantHelper::HandleAllowAttendeesAnnotate);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventHideProfilePictures).name,
                       &KRCParticipantHelper::HandleHideProfilePictures);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventRemoteAdminStatus).name,
                       &KRCParticipantHelper::HandleRemoteAdminStatus);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The lambda holds a bare this, so the registration must not outlive the object; the
    // destructor removes it under the same this pointer.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kParticipant, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// Undoes the constructor's two links. The request sink is cleared even when there was no service,
// where it changes nothing of note.
KRCParticipantHelper::~KRCParticipantHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Sinks are held weakly: registering one does not keep it alive, and its owner decides when it
// goes.
void KRCParticipantHelper::AddSink(std::weak_ptr<IKRCParticipantHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

// The pointer is borrowed from the service and null without one. Methods here fetch it anew on
// each call and test it instead of storing it, as a context may come and go with a meeting.
KRCMeetingContext *KRCParticipantHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCParticipantHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// Returns a shared pointer, so a handler that keeps it in a local has the list alive until it
// returns, even if the context lets go of it meanwhile.
std::shared_ptr<KRCParticipantList> KRCParticipantHelper::MainList() const {
    const KRCMeetingContext *context = GetMeetingContext();
    return context ? context->MeetingParticipantList : nullptr;
}

bool KRCParticipantHelper::IsScheduleDisplay() const { return IsScheduleDisplayDevice(); }

// Three states become two here: no context and a value never set both read as 0, like an explicit
// 0. Callers that want another answer without a context must test for it first, as
// IsAttendeesRenameThemselvesEnabled does.
int KRCParticipantHelper::AllowRenameValue() const {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return 0;
    const auto &allow = context->GetAllowAttendeesRenameThemselves();
    return allow.has_value() ? allow.Get() : 0;
}

// ---- Actions: each is one request, unchecked; the public layer checks the queries below first.

bool KRCParticipantHelper::ListParticipants() {
    // A load of the list from its start: its answer is the page awaited.
    m_presentPages.Restart();
    // The page is noted as awaited before the request goes out, so its answer is recognised
    // however soon it comes. The other page requests in this class keep the same order.
    m_presentPages.Asked(0);
    return m_request.ListParticipants(0, kParticipantPageSize, 0);
}
// Unlike ListParticipants, this also tells the reload state to expect pages, as a count notice
// does, so the people held stay in the list until the first page replaces them. False means either
// that nothing was asked, for a schedule display or a missing list, or that the request itself
// returned false.
bool KRCParticipantHelper::LoadListAgain() {
    if (IsScheduleDisplay() || !MainList()) return false;
    m_reloads.ExpectPagesFromCount();
    m_presentPages.Restart();
    m_presentPages.Asked(0);
    return m_request.ListParticipants(0, kParticipantPageSize, 0);
}
bool KRCParticipantHelper::UpdateUserInfo(const std::vector<int> &userIds) { return m_request.UpdateUserInfo(userIds); }
bool KRCParticipantHelper::AssignHost(int userId) { return m_request.AssignHost(userId); }
bool KRCParticipantHelper::AssignCohost(int userId, int assign) { return m_request.AssignCohost(userId, assign); }
bool KRCParticipantHelper::ClaimHost(const Pmx::CStringT<char> &hostKey) { return m_request.ClaimHost(hostKey); }
bool KRCParticipantHelper::RenameUser(int userId, const Pmx::CStringT<char> &name) {
    return m_request.RenameUser(userId, name);
}
bool KRCParticipantHelper::EnableAttendeesRenameThemselves(int enable) {
    return m_request.EnableAttendeesRenameThemselves(enable);
}
bool KRCParticipantHelper::ExpelUser(int userId) { return m_request.ExpelUser(userId); }
bool KRCParticipantHelper::ExpelUsers(const std::vector<int> &userIds) { return m_request.ExpelUsers(userIds); }
// The first argument of the request says whose hand is meant: 0 here for the caller's own, a user
// id in LowerUserHand, and the reserved values -1 and -2 for the two group actions below. The
// second is 1 to raise and 0 to lower.
bool KRCParticipantHelper::RaiseHand(int raise) { return m_request.RaiseHand(0, raise); }
bool KRCParticipantHelper::LowerUserHand(int userId) { return m_request.RaiseHand(userId, 0); }
bool KRCParticipantHelper::LowerAllHands() { return m_request.RaiseHand(-1, 0); }
bool KRCParticipantHelper::LowerAllAttendeesHands() { return m_request.RaiseHand(-2, 0); }
bool KRCParticipantHelper::AllowWebinarAttendeeRaiseHand(int allow) {
    return m_request.AllowWebinarAttendeeRaiseHand(allow);
}
bool KRCParticipantHelper::EnableAttendeesAnnotate(int enable) { return m_request.EnableAttendeesAnnotate(enable); }
bool KRCParticipantHelper::ReportIssue(const std::vector<int> &userIds, int type, const Pmx::CStringT<char> &email) {
    return m_request.ReportIssue(userIds, type, email);
}
bool KRCParticipantHelper::SuspendParticipantsActivities(int suspend) {
    return m_request.SuspendParticipantsActivities(suspend);
}
bool KRCParticipantHelper::HideProfilePictures(int hide) { return m_request.HideProfilePictures(hide); }

// ---- Lists

std::weak_ptr<IKRCParticipantList> KRCParticipantHelper::GetParticipantList(KRCParticipantListType type) {
    // The context stays the owner: this local shared pointer ends with the call and the caller
    // gets a weak one, to be locked at each use. No context, an unlisted type or an unset list all
    // end in an expired result and a log line.
    std::shared_ptr<KRCParticipantList> list;
    if (const KRCMeetingContext *c = GetMeetingContext()) {
        switch (type) {
        // Three types share one list, because the context's main list holds whichever of these
        // conferences the room is in. The other types have lists of their own.
        case KRCParticipantListTypeNormal:
        case KRCParticipantListTypeBOInBO:
        case KRCParticipantListTypeWebinarMaster:
            list = c->MeetingParticipantList;
            break;
        case KRCParticipantListTypeUnencryptedAttendee:
            list = c->AttendeesInUnencryptedList;
            break;
        case KRCParticipantListTypeBOMaster:
            list = c->BOParticipantList;
            break;
        case KRCParticipantListTypeWebinarInBO:
            list = c->InWebinarBORParticipantList;
            break;
        case KRCParticipantListTypeWebinarBackstage:
            list = c->BackstageParticipantList;
            break;
        case KRCParticipantListTypeWebinarAttendee:
            list = c->AttendeesInWebinarList;
            break;
        case KRCParticipantListTypeWebinarSubscribedBO:
            list = c->SubscribedWebinarBORParticipantList;
            break;
        }
    }
    if (!list) KRC_LINE(3) << "pPList expired, type = " << type;
    return list;
}

namespace {
// Tells apart the conference the room is in now and the one it belongs to; the two differ only in
// breakout and backstage sessions.
enum class ConfRole { Current, Master };

// The list type of a session type for the current or the master conference; -1 for none.
int ListTypeOfSession(KRCConfSessionType session, ConfRole role) {
    // The main list changes sides with the session. In KRCConfSessionTypeBOInBO, Current gives the
    // BOInBO type, which is the main list, and Master gives the separate BOParticipantList. In
    // KRCConfSessionTypeWebinarInBO it is the reverse: Current gives InWebinarBORParticipantList
    // and Master the main list.
    switch (session) {
    case KRCConfSessionTypeNormal:
        return KRCParticipantListTypeNormal;
    case KRCConfSessionTypeBOMaster:
    case KRCConfSessionTypeBOInBO:
        return role == ConfRole::Current ? KRCParticipantListTypeBOInBO : KRCParticipantListTypeBOMaster;
    case KRCConfSessionTypeWebinarMaster:
    case KRCConfSessionTypeWebinarDebriefSession:
        return KRCParticipantListTypeWebinarMaster;
    case KRCConfSessionTypeWebinarBackstage:
        return role == ConfRole::Current ? KRCParticipantListTypeWebinarBackstage : KRCParticipantListTypeWebinarMaster;
    case KRCConfSessionTypeWebinarInBO:
        return role == ConfRole::Current ? KRCParticipantListTypeWebinarInBO : KRCParticipantListTypeWebinarMaster;
    default:
        // Outside the range of list types on purpose: both callers test for type >= 0 before the
        // cast, so an unknown session yields an expired list instead of a wrong one.
        return -1;
    }
}
} // namespace

std::weak_ptr<IKRCParticipantList> KRCParticipantHelper::GetCurrentConfParticipantList() {
    IKRCMeetingHelper *meeting = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    if (!meeting) return {};
    const KRCConfSessionType session = meeting->GetConfSessionType();
    const int type = ListTypeOfSession(session, ConfRole::Current);
    std::weak_ptr<IKRCParticipantList> list;
    // For an unknown session the weak pointer stays empty and is logged below with the session
    // type. A known type without a list is logged twice, once in GetParticipantList with the list
    // type and once here.
    if (type >= 0) list = GetParticipantList(static_cast<KRCParticipantListType>(type));
    if (list.expired()) KRC_LINE(3) << "current conf pPList expired, sessionType = " << session;
    return list;
}

std::weak_ptr<IKRCParticipantList> KRCParticipantHelper::GetMasterConfParticipantList() {
    IKRCMeetingHelper *meeting = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    if (!meeting) return {};
    const KRCConfSessionType session = meeting->GetConfSessionType();
    const int type = ListTypeOfSession(session, ConfRole::Master);
    std::weak_ptr<IKRCParticipantList> list;
    if (type >= 0) list = GetParticipantList(static_cast<KRCParticipantListType>(type));
    if (list.expired()) KRC_LINE(3) << "master conf pPList expired, sessionType = " << session;
    return list;
}

std::weak_ptr<IKRCParticipantList> KRCParticipantHelper::GetCurrentExpectInBackstageParticipantList() {
    IKRCMeetingHelper *meeting = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    if (!meeting) return {};
    // The current conference's list, except in backstage, where the master conference's list
    // stands in for it. The permission queries below build on this choice, so in backstage they
    // are answered from the main list and not from BackstageParticipantList.
    switch (meeting->GetConfSessionType()) {
    case KRCConfSessionTypeNormal:
    case KRCConfSessionTypeBOMaster:
    case KRCConfSessionTypeBOInBO:
    case KRCConfSessionTypeWebinarMaster:
    case KRCConfSessionTypeWebinarInBO:
    case KRCConfSessionTypeWebinarDebriefSession:
        return GetCurrentConfParticipantList();
    case KRCConfSessionTypeWebinarBackstage:
        return GetMasterConfParticipantList();
    default:
        return {};
    }
}

// ---- Queries

int KRCParticipantHelper::AmIOriginalHost() {
    const KRCMeetingContext *c = GetMeetingContext();
    return c ? c->GetMeetingInfo().amIOriginalHost : 0;
}

int KRCParticipantHelper::HasPurePhoneParticipantNamed(const Pmx::CStringT<char> &name) {
    // The lock keeps the list alive for the length of the query; an expired list counts as nobody
    // found.
    auto list = GetCurrentExpectInBackstageParticipantList().lock();
    return list ? list->HasPurePhoneParticipantNamed(name) : 0;
}

const KRCSharingAnnotationInfo &KRCParticipantHelper::GetSharingAnnotationInfo() {
    // The fallback is static because the method returns a reference, which must outlive the call.
    static const KRCSharingAnnotationInfo kNone;
    const KRCMeetingContext *c = GetMeetingContext();
    return c ? c->GetSharingAnnotationInfo() : kNone;
}

int KRCParticipantHelper::IsAttendeesRenameThemselvesEnabled() {
    const KRCMeetingContext *c = GetMeetingContext();
    // Without a context the answer is 1, although AllowRenameValue would give 0, hence the
    // separate test.
    if (!c) return 1;
    const auto &option3 = c->GetMeetingInfo().scheduleOption3;
    // The live value counts only when bits 44 and 55 are both set; if either is clear, or the word
    // is absent, the answer is 1 whatever the room last sent.
    if (!Bit(option3, 44) || !Bit(option3, 55)) return 1;
    return AllowRenameValue();
}

int KRCParticipantHelper::IsAttendeesRenameThemselvesLocked() {
    const KRCMeetingContext *c = GetMeetingContext();
    if (!c) return 0;
    const auto &option3 = c->GetMeetingInfo().scheduleOption3;
    if (!Bit(option3, 55)) return 0;
    // Reached only with bit 55 set. The comparison binds tighter than the conditional, so the
    // result is 1 when the live value differs from bit 44. With bit 44 set, a live value of 0
    // gives 1 and a live value of 1 gives 0. The comparison is with exactly 0 or 1, so a live
    // value of 2 would differ from both.
    return AllowRenameValue() != (Bit(option3, 44) ? 1 : 0) ? 1 : 0;
}

int KRCParticipantHelper::IsAttendeesRenameThemselvesAllowed() { return AllowRenameValue(); }

// The tests run from the general to the particular, and their order matters: a missing list,
// target or feature refuses first, then come the caller's own entry, the host, the co-host, and
// last everybody else.
int KRCParticipantHelper::CanRenameUser(int userId) {
    auto list = GetCurrentExpectInBackstageParticipantList().lock();
    if (!list) return 0;
    const KRCParticipant *target = list->ParticipantByUserId(userId);
    if (!target) return 0;
    const KRCPreMeetingContext *pre = m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
    if (!pre || !pre->GetFeatureListInfo().supportsRenameParticipant) return 0;
    const int allow = AllowRenameValue();
    // One's own entry is settled here, so the rules below deal with other entries only. A host or
    // co-host may always rename themselves; others depend on the room's setting.
    if (target->isMySelf) return list->AmIHostOrCohost() ? 1 : allow;
    if (list->AmIHost()) return 1;
    // A co-host may rename neither the host nor another co-host.
    const auto notHostNorCohost = [](const KRCParticipant &p) { return !p.isHost && !p.isCohost ? 1 : 0; };
    if (list->AmICohost()) {
        // A multi-stream entry is judged by its parent, the person it belongs to: allowed if that
        // is the caller, refused if the parent is host or co-host, and refused if the parent is
        // not in the list, since its role is then unknown.
        if (!target->isMultiStreamVideoUser) return notHostNorCohost(*target);
        const KRCParticipant *parent = list->ParticipantByUserId(target->parentUserID);
        if (!parent) return 0;
        return parent->isMySelf ? 1 : notHostNorCohost(*parent);
    }
    // A caller without a role may rename, besides themselves, only multi-stream entries whose
    // parent they are, and only while the setting allows it.
    if (target->isMultiStreamVideoUser) {
        const KRCParticipant *parent = list->ParticipantByUserId(target->parentUserID);
        if (parent && parent->isMySelf) return allow ? 1 : 0;
    }
    return 0;
}

int KRCParticipantHelper::GetCanRaiseHandForAttendee() {
    const KRCMeetingContext *c = GetMeetingContext();
    return c ? c->GetCanRaiseHandForAttendee() : 0;
}

int KRCParticipantHelper::CanLowerAllHands() {
    auto list = GetCurrentExpectInBackstageParticipantList().lock();
    return list ? list->CanLowerAllHands() : 0;
}

int KRCParticipantHelper::CanLowerAllAttendeesHands() {
    const KRCMeetingContext *c = GetMeetingContext();
    // Decided by the context's count of raised hands and not by a participant list, unlike
    // CanLowerAllHands.
    return c && c->GetWebinarRaisedHandCount() > 0 ? 1 : 0;
}

int KRCParticipantHelper::IsDisableShowUserAvatar() {
    const KRCMeetingContext *c = GetMeetingContext();
    return c && Bit(c->GetMeetingInfo().scheduleOption3, 50) ? 1 : 0;
}

const KRCParticipant *KRCParticipantHelper::GetNonAttendeeParticipantByUserID(int userId) {
    const KRCPreMeetingContext *pre = m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
    // Outside a running meeting the answer is null even if a list still holds that user id.
    if (!pre || pre->GetMeetingStatus() != KRCMeetingStatusInMeeting) return nullptr;
    auto list = GetCurrentExpectInBackstageParticipantList().lock();
    // The result is a bare pointer that keeps nothing alive, as the lock taken here ends with the
    // call. Use it at once and do not store it.
    return list ? list->ParticipantByUserId(userId) : nullptr;
}

const KRCParticipant *KRCParticipantHelper::GetMyselfFromCurrentParticipantListExceptInBackstage() {
    auto list = GetCurrentExpectInBackstageParticipantList().lock();
    return list ? list->Myself() : nullptr;
}

// ---- Loading and applying the room's participant messages

void KRCParticipantHelper::UpdateInitMeetingParticipants(const KRCParticipantsInfo &info, bool answersRequest) {
    // Takes both what the room sends unasked and the answers to page requests. The steps are: note
    // the opening, deal with a bare count, replace or extend the list, then ask for the next page,
    // for the whole list again, or for the people who left.
    auto list = MainList();
    if (!answersRequest) {
        // A copy of the notice or snapshot that began the load in progress asks for nothing again.
        if (m_presentPages.RepeatsOpening(list ? list->GetLogTag() : Pmx::CStringT<char>(), info)) return;
        // Only unasked information begins a new chain. An answer belongs to the chain in progress,
        // which its caller has already checked.
        m_presentPages.StartsAt(info);
    }
    // However the load goes on from here, what began it is noted once the page it asks for is asked.
    struct NoteOpening {
        // The destructor runs at each return below, so the early exits note the opening too, and
        // none of them has to remember it. The members are references, which is sound because both
        // the chain and info outlive this local. For an answer, unasked is false and nothing is
        // noted.
        KRCPageChain &pages;
        const KRCParticipantsInfo &info;
        bool unasked;
        ~NoteOpening() {
            if (unasked) pages.Opened(info);
        }
    } noteOpening{m_presentPages, info, !answersRequest};
    const KRCMeetingContext *c = GetMeetingContext();
    if (!list || !c) return;
    // Kept in a local because it is set twice: now, ahead of the early returns, and again after a
    // clean-up.
    const int kbMode = Bit(c->GetMeetingInfo().scheduleOption4, 8) ? 1 : 0;
    list->m_isKbMode = kbMode;
    if (IsScheduleDisplay()) {
        KRC_LINE(4) << "isPanel = 1";
        return;
    }
    // A negative total is no count at all: the list, its display total and the reload state stay
    // untouched, and no page is asked for.
    if (info.totalOfParticipants < 0) {
        KRC_LINE(4) << "totalOfParticipants = " << info.totalOfParticipants;
        return;
    }
    list->SetTotalUserCountForDisplay(info.totalUserCountForDisplay);
    // Both conditions are needed: an empty list that carries an index is a page with nobody on it,
    // and only one without an index is a bare count.
    const bool countNotice = info.participantList.empty() && !info.index.has_value();
    const int held = list->ParticipantCount();
    // With 3 people held, a bare count of 0 leads to a new request and the 3 stay. With nobody
    // held there is nothing to doubt, so the same notice runs on, marks the list loaded and goes
    // to the people who left.
    if (countNotice && info.totalOfParticipants == 0 && held != 0) {
        // A count is a hint: nobody, while the list holds people, is asked again rather than believed, and the
        // list stays as it is until the answer replaces it.
        m_reloads.EndedWithoutReload();
        AskForTheListAgain(*list, "count notice", 0, held);
        return;
    }
    if (countNotice) {
        // A count of people is loaded by its pages: the list stays as it is until the first page replaces it, so
        // nobody is shown "nobody" between the notice and the room's answer.
        m_reloads.ExpectPagesFromCount();
    } else if (m_reloads.ReplacesList(info)) {
        // Only the page the reload state picks as a replacement empties the list; the pages after
        // it add to what is there.
        list->CleanUp();
        list->TriggerKVO(0);
        // The clean-up resets the keying mode; a reload's first page is added keyed as the meeting is.
        list->m_isKbMode = kbMode;
    }
    if (!info.participantList.empty()) {
        // The total cannot be negative here, as that case returned above. Reserving for the whole
        // total at the first page spares growth during the later ones.
        list->ReserveFor(info.totalOfParticipants);
        m_reloads.AddPage(*list, info);
        list->TriggerKVO(0);
    }
    // The room's word, a page or "nobody", is a loaded list; a count notice of people is loaded by its pages.
    if (!countNotice || info.totalOfParticipants == 0) list->MarkLoaded();
    // (Below the total, the next start is an int.)
    const int64_t next = NextPageIndex(info);
    if (next < info.totalOfParticipants) {
        // Being below the total is not enough to go on: the chain also weighs the next start and
        // the number of people now held, which stops a load that gets nowhere from asking for
        // ever.
        if (m_presentPages.Advances(*list, "", info, next, list->ParticipantCount())) {
            m_presentPages.Asked(next);
            m_request.ListParticipants(static_cast<int>(next), kParticipantPageSize, 0);
            return;
        }
        // A count the pages never reach: the list is what the room listed, and asking it again would not change it.
        m_reloads.EndedWithoutReload();
        AskForLeftParticipants();
        return;
    }
    // The last page: people who left while the pages came can have moved others over a page boundary unseen,
    // so a total that the list does not match loads it again.
    if (countNotice)
        m_reloads.EndedWithoutReload();
    else if (m_reloads.AsksAgainAtLastPage(*list, info.totalOfParticipants, list->ParticipantCount())) {
        // The people who left are not asked for yet; that waits until the repeated load reaches
        // its own end.
        m_presentPages.Restart();
        m_presentPages.Asked(0);
        m_request.ListParticipants(0, kParticipantPageSize, 0);
        return;
    }
    AskForLeftParticipants();
}

// Closes the present chain before opening the left one, so the two loads run one after the other.
// The last request argument, 1, asks for people who left, where 0 asks for those present.
void KRCParticipantHelper::AskForLeftParticipants() {
    m_presentPages.Ended();
    m_leftPages.Restart();
    m_leftPages.Asked(0);
    m_request.ListParticipants(0, kParticipantPageSize, 1);
}

// The reload state is told first, with the reason and both counts, since it judges the pages that
// follow. The list itself is not changed here; it is passed on for that state to use.
void KRCParticipantHelper::AskForTheListAgain(const KRCParticipantList &list, const char *why, int count, int held) {
    m_reloads.AskingAgain(list, why, count, held);
    m_presentPages.Restart();
    m_presentPages.Asked(0);
    m_request.ListParticipants(0, kParticipantPageSize, 0);
}

void KRCParticipantHelper::UpdateMeetingLeftParticipants(const KRCParticipantsInfo &info) {
    auto list = MainList();
    if (!list || IsScheduleDisplay() || info.totalOfParticipants < 0) return;
    // Pages of people who left are only ever added; there is no replacing or reloading step as for
    // those present.
    list->AddLeftParticipantFromParticipantList(info.participantList);
    list->TriggerKVO(0);
    const int64_t next = NextPageIndex(info);
    // Passes -1 where the present chain passes the number of people held, as that number says
    // nothing about how far this load has come. The chain's own log suffix keeps the two apart.
    if (next < info.totalOfParticipants && m_leftPages.Advances(*list, " (left)", info, next, -1)) {
        m_leftPages.Asked(next);
        m_request.ListParticipants(static_cast<int>(next), kParticipantPageSize, 1);
        return;
    }
    m_leftPages.Ended();
}

void KRCParticipantHelper::UpdateMeetingUserInfo(const std::vector<KRCParticipant> &participants) {
    auto list = MainList();
    if (!list || IsScheduleDisplay()) return;
    // In the loop the update stands to the left of the ||, so it runs for each participant. Turned
    // round, the first match would short-circuit the rest: with three known people, only the first
    // would be updated. The trigger then fires once for the whole batch, and not at all if nobody
    // matched.
    bool found = false;
    for (const KRCParticipant &p : participants)
        found = list->UpdateParticipant(p) != nullptr || found;
    if (found) list->TriggerKVO(0);
}

void KRCParticipantHelper::MeetingBatchUserChanged(const std::vector<KRCUserChangedEntity> &changes,
                                                   const Pmx::OptionalField<KRCParticipantCount> &participantCount) {
    // Noted before any early return, so the reload state learns of changes that arrive while pages
    // are under way even when the list below does not take them.
    m_reloads.NoteBatch(changes);
    auto list = MainList();
    // An empty list is ambiguous, and IsLoaded settles it. Empty and loaded means the room said
    // nobody is there, so a person joining is applied; empty and not loaded means the first page
    // is still to come, so the changes are left out.
    if (!list || IsScheduleDisplay() || (list->ParticipantCount() == 0 && !list->IsLoaded())) return;
    ApplyBatchUserChanges(*list, changes, participantCount);
}

// ---- Handlers

void KRCParticipantHelper::OnParseDone(KRCNotification *notification) {
    // A notification that yields no message, or an event name without an entry, ends here
    // silently, as other kinds of message may share the channel.
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCParticipantHelper::HandleListParticipants(const KRCMessage *message) {
    // Answers and notices carry different payload types under one event name, so they are split by
    // message kind before the payload is read.
    DispatchByKind(this, "HandleListParticipants", message,
                   KRCMessageKindHandlers<KRCParticipantHelper>{
                       .onResponse = &KRCParticipantHelper::HandleListParticipantsRes,
                       .onNotification = &KRCParticipantHelper::HandleListParticipantsNot});
}

void KRCParticipantHelper::HandleListParticipantsNot(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCParticipantsInfo>(message);
    if (!info) return;
    const auto list = MainList();
    // UpdateInitMeetingParticipants makes the same test for its other callers; it is needed here
    // as well so that the sinks do not hear a repeated notice.
    if (m_presentPages.RepeatsOpening(list ? list->GetLogTag() : Pmx::CStringT<char>(), *info)) return;
    // The list is brought up to date before the sinks are called, so a sink that queries this
    // helper in its callback sees the new state. The other handlers keep this order.
    UpdateInitMeetingParticipants(*info);
    CallSinks(m_sinks, this, "HandleListParticipantsNot", "OnListParticipantsNotification(info)",
              [&](IKRCParticipantHelperSink &s) { s.OnListParticipantsNotification(*info); });
}

void KRCParticipantHelper::HandleListParticipantsRes(const KRCMessage *message) {
    const auto *res = RoomMessagePayload<KRCListParticipantsRes>(message);
    if (!res) return;
    // Only the page awaited is taken: a second copy, a late page and a stray one change nothing and ask nothing, and
    // the sinks do not hear them.
    const auto list = MainList();
    const Pmx::CStringT<char> tag = list ? list->GetLogTag() : Pmx::CStringT<char>();
    // Each load has its own chain, so an answer about people who left cannot be taken for the page
    // awaited of those present.
    KRCPageChain &pages = res->forLeftParticipants ? m_leftPages : m_presentPages;
    // Must come before the update: the update asks for the next page and so changes which page is
    // awaited.
    if (!pages.Answers(tag, res->forLeftParticipants ? " (left)" : "", res->participantsInfo)) return;
    if (res->forLeftParticipants)
        UpdateMeetingLeftParticipants(res->participantsInfo);
    else
        UpdateInitMeetingParticipants(res->participantsInfo, true);
    CallSinks(m_sinks, this, "HandleListParticipantsRes", "OnListParticipantsResponse(res)",
              [&](IKRCParticipantHelperSink &s) { s.OnListParticipantsResponse(*res); });
}

void KRCParticipantHelper::HandleBatchUserChanged(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCMTBatchUserChangedNot>(message);
    if (!noti) return;
    // The list may decline the changes, for instance before it is loaded, but the sinks are told
    // of them either way.
    MeetingBatchUserChanged(noti->changedUserList, noti->participantCount);
    CallSinks(m_sinks, this, "HandleBatchUserChanged",
              "OnBatchUserChangedNotification(noti.changedUserList, noti.participantCount)",
              [&](IKRCParticipantHelperSink &s) {
                  s.OnBatchUserChangedNotification(noti->changedUserList, noti->participantCount);
              });
}

void KRCParticipantHelper::HandleChangeHost(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCMTChangeHostNot>(message);
    if (!note) return;
    // A missing list skips only the list update; the sinks still hear of the new host.
    if (auto list = MainList()) list->UpdateUserHostStatus(note->hostId, 0);
    CallSinks(m_sinks, this, "HandleChangeHost", "OnHostChangedNotification(note.hostId, note.amIHost)",
              [&](IKRCParticipantHelperSink &s) { s.OnHostChangedNotification(note->hostId, note->amIHost); });
}

void KRCParticipantHelper::HandleFetchUserInfo(const KRCMessage *message) {
    const auto *res = RoomMessagePayload<KRCFetchUserInfoRes>(message);
    if (!res) return;
    UpdateMeetingUserInfo(res->participantList);
    CallSinks(m_sinks, this, "HandleFetchUserInfo", "OnFetchUserInfoResponse(res)",
              [&](IKRCParticipantHelperSink &s) { s.OnFetchUserInfoResponse(*res); });
}

void KRCParticipantHelper::HandleClaimHost(const KRCMessage *message) {
    const auto *result = RoomMessagePayload<KRCClaimHostResult>(message);
    if (!result) return;
    // Nothing is stored: the result of a claim only passes through to the sinks, and the list
    // changes its host through HandleChangeHost.
    CallSinks(m_sinks, this, "HandleClaimHost", "OnClaimHostNotification(result)",
              [&](IKRCParticipantHelperSink &s) { s.OnClaimHostNotification(*result); });
}

void KRCParticipantHelper::HandleAllowRaiseHandForAttendee(const KRCMessage *message) {
    const auto *value = RoomMessagePayload<int>(message);
    // This tests the pointer, not the value: a payload of 0 is a valid setting and goes on to be
    // stored and announced.
    if (!value) return;
    if (KRCMeetingContext *c = GetMeetingContext()) c->SetCanRaiseHandForAttendee(*value);
    CallSinks(m_sinks, this, "HandleAllowRaiseHandForAttendee", "OnAllowRaiseHandForAttendeeNotification(canRaiseHand)",
              [&](IKRCParticipantHelperSink &s) { s.OnAllowRaiseHandForAttendeeNotification(*value); });
}

void KRCParticipantHelper::HandleAllowAttendeesRenameThemselves(const KRCMessage *message) {
    const auto *value = RoomMessagePayload<int>(message);
    if (!value) return;
    // The stored value is what AllowRenameValue reads, so from here on it also steers the rename
    // queries and CanRenameUser.
    if (KRCMeetingContext *c = GetMeetingContext()) c->SetAllowAttendeesRenameThemselves(*value);
    CallSinks(m_sinks, this, "HandleAllowAttendeesRenameThemselves",
              "OnAllowAttendeesRenameThemselvesNotification(enabled)",
              [&](IKRCParticipantHelperSink &s) { s.OnAllowAttendeesRenameThemselvesNotification(*value); });
}

void KRCParticipantHelper::HandleAllowAttendeesAnnotate(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCSharingAnnotationInfo>(message);
    if (!info) return;
    if (KRCMeetingContext *c = GetMeetingContext()) c->SetSharingAnnotationInfo(*info);
    CallSinks(m_sinks, this, "HandleAllowAttendeesAnnotate", "OnUpdateSharingAnnotationInfo(info)",
              [&](IKRCParticipantHelperSink &s) { s.OnUpdateSharingAnnotationInfo(*info); });
}

void KRCParticipantHelper::HandleHideProfilePictures(const KRCMessage *message) {
    const auto *value = RoomMessagePayload<int>(message);
    if (!value) return;
    if (KRCMeetingContext *c = GetMeetingContext()) c->SetHideProfilePictures(*value);
    CallSinks(m_sinks, this, "HandleHideProfilePictures", "OnUpdateHideProfilePictures(isHideProfilePictures)",
              [&](IKRCParticipantHelperSink &s) { s.OnUpdateHideProfilePictures(*value); });
}

void KRCParticipantHelper::HandleRemoteAdminStatus(const KRCMessage *message) {
    const auto *status = RoomMessagePayload<KRCRemoteAdminStatus>(message);
    if (!status) return;
    KRCMeetingContext *c = GetMeetingContext();
    if (c) c->SetHasRemoteControlAdmin(status->isAdminExist);
    CallSinks(m_sinks, this, "HandleRemoteAdminStatus", "OnUpdateHasRemoteControlAdmin(status.isAdminExist)",
              [&](IKRCParticipantHelperSink &s) { s.OnUpdateHasRemoteControlAdmin(status->isAdminExist); });
    // The assistant's state is optional in the message. When it is absent, the stored value stays
    // as it was and the sinks hear only about the admin; an explicit 0 is stored and announced.
    if (!status->isAssistantExist.has_value()) return;
    const int assistant = status->isAssistantExist.Get();
    if (c) c->SetHasRemoteControlAssistant(assistant);
    CallSinks(m_sinks, this, "HandleRemoteAdminStatus",
              "OnUpdateHasRemoteControlAssistant(status.isAssistantExist.Get())",
              [&](IKRCParticipantHelperSink &s) { s.OnUpdateHasRemoteControlAssistant(assistant); });
}

} // namespace KRC
