/*
 * Sends the room's webinar and backstage requests and takes in the messages that come back.
 * Messages arrive on the webinar channel at OnParseDone, which finds the handler by event name;
 * handlers of webinar state write it to the meeting context before calling the sinks. The session
 * queries hold no state of their own and compute their answers from that context. The backstage
 * and unencrypted attendee lists load page by page: a request marks the index awaited, the
 * matching answer fills the list, and the list update asks for the next page.
 */
#include "KRService/KRCWebinarHelper.h"

#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCParticipantPaging.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

// The backstage status, or -1 without backstage info.
int BackstageStatus(const KRCMeetingContext *context) {
    // Covers a null context as well, so callers pass GetMeetingContext() unchecked. The -1 equals
    // none of the statuses compared below, so without backstage info the room counts as in neither
    // the webinar, the backstage nor the debrief.
    if (!context || !context->GetBackstageInfo().has_value()) return -1;
    return static_cast<int>(context->GetBackstageInfo().Get().status);
}
} // namespace

// The handler table is filled before the observer is added, so the first message delivered already
// finds its handler. A new event needs an entry here, since OnParseDone drops names it cannot
// find.
KRCWebinarHelper::KRCWebinarHelper(EnableCreate<KRCWebinarHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventWebinarRoleChanged).name, &KRCWebinarHelper::HandleWebinarRoleChangedNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarInfo).name, &KRCWebinarHelper::HandleWebinarInfoNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarPracticeSession).name,
                       &KRCWebinarHelper::HandleWebinarPracticeSessionNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarAtteendeeBaseInfo).name,
                       &KRCWebinarHelper::HandleWebinarAtteendeeBaseInfoNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarUnencryptedInfo).name,
                       &KRCWebinarHelper::HandleWebinarUnencryptedInfoNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventDynamicWebinarAtteendeeList).name,
                       &KRCWebinarHelper::HandleDynamicWebinarAtteendeeListRes);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarAttendeeControl).name,
                       &KRCWebinarHelper::HandleWebinarAttendeeControlNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowAttendeeViewParticipantCount).name,
                       &KRCWebinarHelper::HandleAllowAttendeeViewParticipantCountNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarParticipantCount).name,
                       &KRCWebinarHelper::HandleWebinarParticipantCountNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventBackstage).name, &KRCWebinarHelper::HandleBackstageNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventBackstageUserChange).name,
                       &KRCWebinarHelper::HandleBackstageBatchUserChangedNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventListBackstageParticipants).name,
                       &KRCWebinarHelper::HandleListBackstageParticipants);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSessionBranding).name, &KRCWebinarHelper::HandleSessionBrandingNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventProductionStudio).name, &KRCWebinarHelper::HandleProductionStudioNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without the service there is no notification center to observe and no request sink to set;
    // the queries then answer 0 or false through their null checks.
    if (!m_pKaloRoomsService) return;
    // The callback captures a raw this, which is valid only because the destructor removes the
    // observer.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kWebinar, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCWebinarHelper::~KRCWebinarHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // Has to happen before the members go away: a notification delivered later would call
    // OnParseDone on a destroyed object.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// The KRC:: qualifier is needed, as the member AddSink hides the free function of the same name.
// Sinks are held weakly, so registering one does not keep it alive.
void KRCWebinarHelper::AddSink(std::weak_ptr<IKRCWebinarHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

// Fetched anew on each call and not cached, so the result follows the service's current meeting.
// It can be null, and callers must test it.
KRCMeetingContext *KRCWebinarHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCWebinarHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// ---- Requests

int KRCWebinarHelper::StartWebinarFromPracticeSession() { return m_request.StartWebinarFromPracticeSession(); }
// Asks for one page from index 0, with the last argument 0 where the unencrypted list passes 1. It
// leaves m_attendeePages alone, so a keyword search does not disturb an unencrypted load in
// progress.
int KRCWebinarHelper::ListWebinarAttendees(const Pmx::CStringT<char> *keywords) {
    return m_request.ListWebinarAttendees(keywords, 0, kAttendeePageSize, 0);
}
int KRCWebinarHelper::ListUnencryptedWebinarAttendees() {
    // A load of the unencrypted list from its start: its answer is the page awaited.
    m_attendeePages.Restart();
    // Marked before the request goes out, because HandleDynamicWebinarAtteendeeListRes drops an
    // unencrypted page whose index is not awaited.
    m_attendeePages.Asked(0);
    return m_request.ListWebinarAttendees(nullptr, 0, kAttendeePageSize, 1);
}
int KRCWebinarHelper::ChangeWebinarRole(int userId, int toPanelist, int enterBackstageAutomatically) {
    return m_request.ChangeWebinarRole(userId, toPanelist, enterBackstageAutomatically);
}
int KRCWebinarHelper::AllowWebinarAttendeeTalk(int allow, int userId) {
    return m_request.AllowWebinarAttendeeTalk(allow, userId);
}
int KRCWebinarHelper::AllowWebinarAttendeeViewParticipantCount(int allow) {
    return m_request.AllowWebinarAttendeeViewParticipantCount(allow);
}
int KRCWebinarHelper::GetSessionBrandingAppearanceInfo() { return m_request.GetSessionBrandingAppearanceInfo(); }
int KRCWebinarHelper::SetSessionBrandingAppearanceInfo(const Pmx::CStringT<char> &userGuid,
                                                       const Pmx::CStringT<char> &vbId,
                                                       const KRCMeetingUserNameTag &nameTag) {
    return m_request.SetSessionBrandingAppearanceInfo(userGuid, vbId, nameTag);
}
// These move requests change nothing locally. In this class the backstage status changes in
// HandleBackstageNot and the backstage list through its own messages, so a query made right after
// a move still gives the old answer.
int KRCWebinarHelper::MoveAllToBackstage(int includeSelf) { return m_request.MoveAllToBackstage(includeSelf); }
int KRCWebinarHelper::MoveAllToWebinar(int includeSelf) { return m_request.MoveAllToWebinar(includeSelf); }
int KRCWebinarHelper::MoveToBackstage(const std::vector<int> &userIds) { return m_request.MoveToBackstage(userIds); }
int KRCWebinarHelper::MoveToWebinar(const std::vector<int> &userIds) { return m_request.MoveToWebinar(userIds); }
int KRCWebinarHelper::EndWebinarForAttendees() { return m_request.EndWebinarForAttendees(); }
int KRCWebinarHelper::GoToBackstage() { return m_request.GoToBackstage(); }
int KRCWebinarHelper::GoToWebinar() { return m_request.GoToWebinar(); }
int KRCWebinarHelper::SetWebinarVolume(float volume) { return m_request.SetWebinarVolume(volume); }
int KRCWebinarHelper::AllowMoveBetweenWebinarAndBackstage(int allow) {
    return m_request.AllowMoveBetweenWebinarAndBackstage(allow);
}
int KRCWebinarHelper::ShowVideoPreview(int show) { return m_request.ShowVideoPreview(show); }
int KRCWebinarHelper::HideWelcomeGuide() { return m_request.HideWelcomeGuide(); }
int KRCWebinarHelper::SwitchWebinarLiveFeed(int show) { return m_request.SwitchWebinarLiveFeed(show); }
int KRCWebinarHelper::ListBackStargeParticipants(int index, int count) {
    // A request for the list's start begins a load of its own; the answer at index is the page awaited.
    if (index == 0) m_backstagePages.Restart();
    // UpdateInitBackstageParticipants also asks for its follow-up pages through this method. Their
    // index is above 0, so they extend the current load and do not restart it.
    m_backstagePages.Asked(index);
    return m_request.ListBackStargeParticipants(index, count);
}

// ---- Queries

int KRCWebinarHelper::GetUserIDByGUIDBetweenMainAndBackStage(const Pmx::CStringT<char> &guid, KRCConfInstType type) {
    // Returns 0 when there is no meeting context to look the user up in.
    const KRCMeetingContext *context = GetMeetingContext();
    return context ? context->GetUserIDByGUIDBetweenMainAndBackStage(guid, type) : 0;
}

// A room on the move counts as still being where it came from: status 3, on its way to the
// backstage, is in the webinar here, while status 4, on its way to the webinar, is in the
// backstage in IsInBackstage. The status sets of the three queries do not overlap, so at most one
// of them is true.
bool KRCWebinarHelper::IsInWebinarForGR() {
    const int status = BackstageStatus(GetMeetingContext());
    return status == 1 || status == 3; // in the webinar, joining the backstage
}

bool KRCWebinarHelper::IsInBackstage() {
    const int status = BackstageStatus(GetMeetingContext());
    return status == 0 || status == 4 || status == 5; // in the backstage, joining the webinar or the debrief
}

bool KRCWebinarHelper::IsInDebriefSession() { return BackstageStatus(GetMeetingContext()) == 2; }

// The main session is what remains of a webinar once the backstage, the webinar breakout rooms and
// the debrief are ruled out.
bool KRCWebinarHelper::IsInMainSession() {
    if (!m_pKaloRoomsService) return false;
    IKRCMeetingHelper *meeting = m_pKaloRoomsService->GetMeetingHelper();
    // The breakout helper is looked up by its registered name, which must match
    // kWebinarBOHelperName. If it is absent or has another interface the cast gives null, and the
    // answer is false because breakout membership cannot be ruled out.
    auto *webinarBO = dynamic_cast<IKRCWebinarBOHelper *>(m_pKaloRoomsService->GetServiceInterface("KRCWebinarBO"));
    if (!meeting || !webinarBO) return false;
    if (!meeting->IsInMeeting() || !meeting->IsWebinarMeeting()) return false;
    if (IsInBackstage() || webinarBO->AmIInWebinarBO() || IsInDebriefSession()) return false;
    // No backstage info: the main session. With one, its status says, an unknown status included.
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context || !context->GetBackstageInfo().has_value()) return true;
    // Statuses 0, 2, 4 and 5 have already returned above, so this separates 1 and 3 from values
    // not known here: a status of 6, for example, gives false.
    return IsInWebinarForGR();
}

int KRCWebinarHelper::CanShowLiveFeed() {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context || !context->GetMeetingInfo().isGreenRoomEnabled) return 0;
    // The conditional applies to the whole && expression: 1 only when no practice session is
    // running and the room is in the backstage.
    return !context->IsInWebinarPracticeSession() && IsInBackstage() ? 1 : 0;
}

int KRCWebinarHelper::SupportJoinOrLeaveBackstage() {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return 0;
    const KRCMeetingInfo &info = context->GetMeetingInfo();
    // Rooms that joined as view-only are refused, including those allowed to talk.
    if (!info.isGreenRoomEnabled || info.isViewOnly || info.isViewOnlyCanTalk) return 0;
    // The has_value() test is not redundant: without backstage info IsInDebriefSession is false
    // too, and the first half alone would answer 1.
    return !IsInDebriefSession() && context->GetBackstageInfo().has_value() ? 1 : 0;
}

// Requires the debrief feature, a room that is host or cohost, no practice session, no debrief
// already running, and backstage info present.
int KRCWebinarHelper::CanStartDebriefSession() {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context || !context->GetMeetingInfo().isDebriefSessionEnabled) return 0;
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    // The helper hands out a weak reference; the locked pointer keeps the list alive while the
    // role is read. A missing helper and an expired list both end in 0.
    auto list = participants ? participants->GetCurrentConfParticipantList().lock() : nullptr;
    if (!list || !list->AmIHostOrCohost()) return 0;
    if (context->IsInWebinarPracticeSession() || IsInDebriefSession()) return 0;
    return context->GetBackstageInfo().has_value() ? 1 : 0;
}

// Answers for one participant and one direction, join non-zero for entering the backstage and 0
// for leaving it. The participant's own state is checked first, then the room's right to move that
// participant.
int KRCWebinarHelper::CanParticipantJoinOrLeaveBackstage(KRCParticipant *participant, int join) {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!participant || !context || !context->GetMeetingInfo().isGreenRoomEnabled || IsInDebriefSession()) return 0;
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    auto list = participants ? participants->GetCurrentConfParticipantList().lock() : nullptr;
    if (!list) return 0;
    // This is the room's own role, not the participant's.
    const int hostOrCohost = list->AmIHostOrCohost();
    const KRCParticipant &p = *participant;
    // XOR clears the bits two ids share, so a result below 1024 means they differ in the low ten
    // bits at most. For example 2048 and 2051 give 3 and match, while 2048 and 3072 give 1024 and
    // do not. The unsigned casts matter: a difference in the top bit would otherwise make the
    // result negative and pass the test.
    if (join) {
        // The room's companion user shares the room's user id above the stream number of the low ten bits.
        const bool companionOfRoom =
            (static_cast<uint32_t>(p.id) ^ static_cast<uint32_t>(context->GetKRWUserID())) < 1024u;
        // Any one of these rules out joining. A participant already in the backstage or on the way
        // there is refused, so the same move is not offered twice.
        if (!p.isSupportGreenRoom || p.isInSilentMode || p.isMultiStreamVideoUser || p.isCompanionKRUser ||
            companionOfRoom || p.isViewOnlyUser || p.isViewOnlyUserCanTalk || p.isInGreenRoom || p.isJoiningGreenRoom)
            return 0;
    } else if (!p.isInGreenRoom) {
        // Leaving has a single condition on the participant's state: being in the backstage now.
        // One who is still joining does not qualify unless isInGreenRoom is set as well.
        return 0;
    }
    // Moving somebody else takes host or cohost rights. For the room itself the host or cohost may
    // move freely, and other panelists depend on the switch in the backstage info; without that
    // info the answer is 0.
    if (!p.isMySelf) return hostOrCohost ? 1 : 0;
    if (hostOrCohost) return 1;
    const auto &backstage = context->GetBackstageInfo();
    return backstage.has_value() && backstage.Get().canPanelistMoveBetweenWebinarAndBackstage ? 1 : 0;
}

// ---- Participant lists

void KRCWebinarHelper::UpdateInitBackstageParticipants(const KRCParticipantsInfo &info, bool answersRequest) {
    // Serves both a page that answers a request and a list that arrives unasked. An unasked list
    // opens a new load, so it is first compared with the one that opened the load in progress.
    const KRCMeetingContext *context = GetMeetingContext();
    const std::shared_ptr<KRCParticipantList> list = context ? context->BackstageParticipantList : nullptr;
    if (!answersRequest) {
        // A copy of the notice or snapshot that began the load in progress asks for nothing again.
        if (m_backstagePages.RepeatsOpening(list ? list->GetLogTag() : Pmx::CStringT<char>(), info)) return;
        m_backstagePages.StartsAt(info);
    }
    // The load is over unless a page is asked below; what began it is noted once the page it asks for is asked.
    KRCPageSettle settle(m_backstagePages, info, !answersRequest);
    // The returns from here on come after settle is constructed, so a page that is ignored still
    // ends its load. A negative total marks a page that is not to be applied.
    if (IsScheduleDisplayDevice() || info.totalOfParticipants < 0) return;
    if (!list) return;
    // An empty list without an index means the backstage is empty, so the local list is cleared.
    // An empty page that carries an index clears nothing.
    if (info.participantList.empty() && !info.index.has_value()) {
        list->CleanUp();
        list->TriggerKVO(0);
    }
    // Participants are added to what the list holds, with no clean-up even at index 0, unlike the
    // unencrypted attendees below.
    if (!info.participantList.empty()) {
        list->AddParticipantFromParticipantList(info.participantList);
        list->TriggerKVO(0);
    }
    // A negative next means there is no further page, and Advances is then not consulted. Advances
    // is given the list's count after this page was added, so the order of these steps matters.
    if (const int next = NextPageToAsk(info);
        next >= 0 && m_backstagePages.Advances(*list, " (backstage)", info, next, list->ParticipantCount())) {
        // Tells settle that the load goes on; without it the chain would be closed on return
        // although a page had just been requested.
        settle.Asking();
        ListBackStargeParticipants(next, kParticipantPageSize);
    }
}

void KRCWebinarHelper::BackstageBatchUserChanged(const std::vector<KRCUserChangedEntity> &changes) {
    if (IsScheduleDisplayDevice()) return;
    const KRCMeetingContext *context = GetMeetingContext();
    const std::shared_ptr<KRCParticipantList> list = context ? context->BackstageParticipantList : nullptr;
    // Changes are applied only on top of a list that already has participants. While it is empty
    // they are dropped here, and the list is filled by a load instead.
    if (!list || list->ParticipantCount() == 0) return;
    for (const KRCUserChangedEntity &change : changes)
        if (change.changeType == -1) KRC_LINE(3) << "unknown userChangedEvent = " << change.changeType;
    // An entry with change type -1 is logged above but not removed, so ApplyUserChanges receives
    // the complete batch in its original order.
    ApplyUserChanges(*list, changes);
    list->TriggerKVO(0);
}

void KRCWebinarHelper::UpdateAttendeeParticipants(const KRCParticipantsInfo &info,
                                                  KRCDynamicWebinarAttendeeListType type) {
    // Two lists with different rules follow: the unencrypted attendees are built up over several
    // pages, the other list is replaced as a whole by each answer.
    if (IsScheduleDisplayDevice() || info.totalOfParticipants < 0) return;
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return;
    if (type == KRCDynamicWebinarAttendeeListTypeUnencrypted) {
        const std::shared_ptr<KRCParticipantList> list = context->AttendeesInUnencryptedList;
        if (!list) return;
        // The first page replaces the old content and later pages add to it, so clearing on every
        // page would leave only the last one.
        if (info.index.Get() == 0) list->CleanUp();
        list->AddParticipantFromParticipantList(info.participantList);
        list->TriggerKVO(0);
        // Here -1 is passed where the backstage load passes its list's participant count.
        if (const int next = NextPageToAsk(info);
            next >= 0 && m_attendeePages.Advances(*list, " (unencrypted attendees)", info, next, -1)) {
            // The request is sent directly and not through ListUnencryptedWebinarAttendees, which
            // would restart the chain and ask for index 0 again.
            m_attendeePages.Asked(next);
            m_request.ListWebinarAttendees(nullptr, next, kAttendeePageSize, 1);
            return;
        }
        // Reached when no page follows or the chain does not advance. It closes the load, so no
        // further page is awaited until the next request.
        m_attendeePages.Ended();
        return;
    }
    const std::shared_ptr<KRCParticipantList> list = context->AttendeesInWebinarList;
    if (!list) return;
    // Whatever the previous answer held is discarded, an empty answer included, and no further
    // page is requested for this list.
    list->CleanUp();
    list->AddParticipantFromParticipantList(info.participantList);
    list->TriggerKVO(0);
}

// ---- The room's messages

Pmx::CStringT<char> KRCWebinarHelper::ListTag(KRCParticipantListType type) const {
    // Any type other than the backstage selects the unencrypted attendee list, so a further list
    // type would need its own branch. The tag is empty without a meeting or without the list.
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return {};
    const std::shared_ptr<KRCParticipantList> &list = type == KRCParticipantListTypeWebinarBackstage
                                                          ? context->BackstageParticipantList
                                                          : context->AttendeesInUnencryptedList;
    return list ? list->GetLogTag() : Pmx::CStringT<char>();
}

// A notification that carries no room message, or one whose event has no entry in m_handlers, is
// ignored without notice.
void KRCWebinarHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCWebinarHelper::HandleWebinarRoleChangedNot(const KRCMessage *message) {
    const auto *state = RoomMessagePayload<KRCWebinarRoleChangedState>(message);
    // The handlers share this rule: without a payload of the expected type they leave the context
    // untouched and call no sink.
    if (!state) return;
    // The lambda captures the handler's locals by reference, so it must not be kept beyond this
    // call.
    CallSinks(m_sinks, this, "HandleWebinarRoleChangedNot", "OnWebinarRoleChangedNotification(roleChangedState)",
              [&](IKRCWebinarHelperSink &s) { s.OnWebinarRoleChangedNotification(*state); });
}

void KRCWebinarHelper::HandleWebinarInfoNot(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCWebinarInfo>(message);
    if (!info) return;
    // Only the can-talk flag is copied into the context; the rest of the info reaches the sinks
    // alone.
    if (KRCMeetingContext *context = GetMeetingContext()) context->OverwriteViewOnlyCanTalk(info->isViewOnlyCanTalk);
    CallSinks(m_sinks, this, "HandleWebinarInfoNot", "OnUpdateWebinarInfo(info)",
              [&](IKRCWebinarHelperSink &s) { s.OnUpdateWebinarInfo(*info); });
}

void KRCWebinarHelper::HandleWebinarPracticeSessionNot(const KRCMessage *message) {
    // The payload comes as a pointer, so a value of 0 is distinct from no payload: the end of a
    // practice session is stored and passed on like its start.
    const int *value = RoomMessagePayload<int>(message);
    if (!value) return;
    // CanShowLiveFeed and CanStartDebriefSession read this state back, so it is stored before the
    // sinks run and a sink that queries them gets the new answer.
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetInWebinarPracticeSession(*value);
    CallSinks(m_sinks, this, "HandleWebinarPracticeSessionNot",
              "OnWebinarPracticeSessionNotification(inPracticeSession)",
              [&](IKRCWebinarHelperSink &s) { s.OnWebinarPracticeSessionNotification(*value); });
}

void KRCWebinarHelper::HandleWebinarAtteendeeBaseInfoNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCWebinarAttendeeBaseInfoNOT>(message);
    if (!noti) return;
    if (KRCMeetingContext *context = GetMeetingContext()) {
        // HandleWebinarParticipantCountNot sets the attendee count as well, so the context holds
        // the value of whichever message came last.
        context->SetWebinarAttendeeCount(noti->attendeeCount);
        context->SetWebinarRaisedHandCount(noti->raisedHandCount);
    }
    CallSinks(m_sinks, this, "HandleWebinarAtteendeeBaseInfoNot", "OnWebinarAttendeeBaseInfoNotification(noti)",
              [&](IKRCWebinarHelperSink &s) { s.OnWebinarAttendeeBaseInfoNotification(*noti); });
}

void KRCWebinarHelper::HandleWebinarUnencryptedInfoNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCWebinarUnencryptedInfoNOT>(message);
    if (!noti) return;
    if (KRCMeetingContext *context = GetMeetingContext()) {
        context->SetWebinarUnencryptedAttendeeCount(noti->unencryptedAttendeeCount);
        context->SetWebinarUnencryptedPhoneCount(noti->unencryptedPhoneCount);
    }
    CallSinks(m_sinks, this, "HandleWebinarUnencryptedInfoNot", "OnWebinarUnencryptedInfoNotification(noti)",
              [&](IKRCWebinarHelperSink &s) { s.OnWebinarUnencryptedInfoNotification(*noti); });
}

// The sinks are called after the list is updated and, for a paged load, after the next page is
// requested. They therefore hear each accepted page, not just the completed list.
void KRCWebinarHelper::HandleDynamicWebinarAtteendeeListRes(const KRCMessage *message) {
    const auto *res = RoomMessagePayload<KRCDynamicWebinarAtteendeeListRes>(message);
    if (!res) return;
    // Of the unencrypted list, paged, only the page awaited is taken: a second copy, a late page and a stray one
    // change nothing and ask nothing, and the sinks do not hear them.
    if (res->listType == KRCDynamicWebinarAttendeeListTypeUnencrypted &&
        !m_attendeePages.Answers(ListTag(KRCParticipantListTypeUnencryptedAttendee), " (unencrypted attendees)",
                                 res->participantsInfo))
        return;
    UpdateAttendeeParticipants(res->participantsInfo, res->listType);
    CallSinks(m_sinks, this, "HandleDynamicWebinarAtteendeeListRes", "OnDynamicWebinarAtteendeeListResponse(res)",
              [&](IKRCWebinarHelperSink &s) { s.OnDynamicWebinarAtteendeeListResponse(*res); });
}

void KRCWebinarHelper::HandleWebinarAttendeeControlNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCWebinarAttendeeControlNOT>(message);
    if (!noti) return;
    // The action type selects one sink call, 2 for the panelist limit and 1 for the prompt to let
    // an attendee talk. Other values reach no sink.
    if (noti->actionType == 2)
        CallSinks(m_sinks, this, "HandleWebinarAttendeeControlNot",
                  "OnPanelistReachMaximumCapacityNotification(noti.maximumCapacity)", [&](IKRCWebinarHelperSink &s) {
                      s.OnPanelistReachMaximumCapacityNotification(noti->maximumCapacity);
                  });
    else if (noti->actionType == 1)
        CallSinks(m_sinks, this, "HandleWebinarAttendeeControlNot",
                  "OnNeedPromteAttendeeToAllowTalkingNotification(noti.userID, noti.username)",
                  [&](IKRCWebinarHelperSink &s) {
                      s.OnNeedPromteAttendeeToAllowTalkingNotification(noti->userID, noti->username);
                  });
}

void KRCWebinarHelper::HandleAllowAttendeeViewParticipantCountNot(const KRCMessage *message) {
    const int *isAllow = RoomMessagePayload<int>(message);
    if (!isAllow) return;
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetCanAttendeeViewParticipantCount(*isAllow);
    CallSinks(m_sinks, this, "HandleAllowAttendeeViewParticipantCountNot",
              "OnAllowAttendeeViewParticipantCountNotification(isAllow)",
              [&](IKRCWebinarHelperSink &s) { s.OnAllowAttendeeViewParticipantCountNotification(*isAllow); });
}

void KRCWebinarHelper::HandleWebinarParticipantCountNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCWebinarParticipantCountNOT>(message);
    if (!noti) return;
    if (KRCMeetingContext *context = GetMeetingContext()) {
        context->SetWebinarAttendeeCount(noti->attendeeCount);
        context->SetWebinarPanelistCount(noti->panelistCount);
    }
    CallSinks(m_sinks, this, "HandleWebinarParticipantCountNot", "OnWebinarParticipantCountNotification(noti)",
              [&](IKRCWebinarHelperSink &s) { s.OnWebinarParticipantCountNotification(*noti); });
}

void KRCWebinarHelper::HandleBackstageNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCBackstageNot>(message);
    if (!noti) return;
    // Replaces the info that the backstage queries above are computed from. It is set first, so a
    // sink calling IsInBackstage gets the answer for the new status.
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetBackstageInfo(noti->backstageInfo);
    CallSinks(m_sinks, this, "HandleBackstageNot", "OnBackstageNotification(noti)",
              [&](IKRCWebinarHelperSink &s) { s.OnBackstageNotification(*noti); });
}

void KRCWebinarHelper::HandleBackstageBatchUserChangedNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCMTBatchUserChangedNot>(message);
    if (!noti) return;
    // The sinks are told of the changes even when this call skips them because the local list is
    // empty. The participant count goes to the sinks only and is not stored here.
    BackstageBatchUserChanged(noti->changedUserList);
    CallSinks(m_sinks, this, "HandleBackstageBatchUserChangedNot",
              "OnBackstageBatchUserChangedNotification(noti.changedUserList, noti.participantCount.Get())",
              [&](IKRCWebinarHelperSink &s) {
                  s.OnBackstageBatchUserChangedNotification(noti->changedUserList, noti->participantCount.Get());
              });
}

void KRCWebinarHelper::HandleListBackstageParticipants(const KRCMessage *message) {
    // The table is built once and shared by all instances, which works because it holds member
    // pointers and no object. The order of the entries decides which kind goes to which handler,
    // and the null entry leaves the first kind without one.
    static const KRCMessageKindHandlers<KRCWebinarHelper> kinds{nullptr,
                                                                &KRCWebinarHelper::HandleListBackstageParticipantsRes,
                                                                &KRCWebinarHelper::HandleListBackstageParticipantsNot};
    DispatchByKind(this, "HandleListBackstageParticipants", message, kinds);
}

void KRCWebinarHelper::HandleListBackstageParticipantsNot(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCParticipantsInfo>(message);
    if (!info) return;
    // UpdateInitBackstageParticipants makes the same test but returns nothing, so without this one
    // the sinks would be told of a copy that changed nothing.
    if (m_backstagePages.RepeatsOpening(ListTag(KRCParticipantListTypeWebinarBackstage), *info)) return;
    UpdateInitBackstageParticipants(*info);
    CallSinks(m_sinks, this, "HandleListBackstageParticipantsNot", "OnListBackstageParticipantsNotification(info)",
              [&](IKRCWebinarHelperSink &s) { s.OnListBackstageParticipantsNotification(*info); });
}

void KRCWebinarHelper::HandleListBackstageParticipantsRes(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCParticipantsInfo>(message);
    if (!info) return;
    // Only the page awaited is taken, as for the attendees.
    if (!m_backstagePages.Answers(ListTag(KRCParticipantListTypeWebinarBackstage), " (backstage)", *info)) return;
    // Passing true marks this as the awaited page, which keeps it from being taken for the opening
    // of a new load.
    UpdateInitBackstageParticipants(*info, true);
    CallSinks(m_sinks, this, "HandleListBackstageParticipantsRes", "OnListBackstageParticipantsResponse(info)",
              [&](IKRCWebinarHelperSink &s) { s.OnListBackstageParticipantsResponse(*info); });
}

void KRCWebinarHelper::HandleSessionBrandingNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCSessionBrandingNOT>(message);
    if (!note) return;
    // Shared by actions 2 and 0, as the answer to a get request reports the virtual background
    // status too.
    const auto tellStatus = [&] {
        CallSinks(m_sinks, this, "HandleSessionBrandingNot", "OnUpdateSessionBrandingVBStatus(note.myVbSupportStatus)",
                  [&](IKRCWebinarHelperSink &s) { s.OnUpdateSessionBrandingVBStatus(note->myVbSupportStatus); });
    };
    switch (note->action) {
    case 2:
        tellStatus();
        break;
    case 1:
        // Without a result there is nothing to report, so the sinks are not called.
        if (note->result)
            CallSinks(m_sinks, this, "HandleSessionBrandingNot", "OnSetSessionBrandingAppearance(note.result.Get())",
                      [&](IKRCWebinarHelperSink &s) { s.OnSetSessionBrandingAppearance(note->result.Get()); });
        break;
    case 0:
        if (note->result) {
            // A get answer without name tags is reported with result 1 whatever the room sent: a
            // result of 0 with an empty tag list reaches the sinks as 1. The sinks receive the
            // lists in either case.
            const int result = note->nameTags.empty() ? 1 : note->result.Get();
            CallSinks(m_sinks, this, "HandleSessionBrandingNot",
                      "OnGetSessionBrandingAppearance(result, note.vbs, note.nameTags)", [&](IKRCWebinarHelperSink &s) {
                          s.OnGetSessionBrandingAppearance(result, note->vbs, note->nameTags);
                      });
            // Comes after the appearance call, so a sink has the appearance before the status, and
            // both are left out when the message has no result.
            tellStatus();
        }
        break;
    default:
        break;
    }
}

void KRCWebinarHelper::HandleProductionStudioNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCProductionStudioNOT>(message);
    if (!noti) return;
    // The publishing state is handed on without being stored, so a sink that needs it later has to
    // keep it.
    CallSinks(m_sinks, this, "HandleProductionStudioNot", "OnProductionStudioNotification(pMessage->GetValue())",
              [&](IKRCWebinarHelperSink &s) { s.OnProductionStudioNotification(noti->isProducerPublishing); });
}

} // namespace KRC
