/*
 * Keeps the room's view of webinar breakout sessions and tells the sinks what changes in it. It
 * maintains two participant lists: that of the sub-session, loaded page by page with m_pages
 * deciding which answers count, and that of a subscribed room, whose details are fetched in
 * batches and then changed by notices. Subscribing comes first for the second list, since
 * unsubscribing and a fresh pull both take the room from m_subscribedRoomID. Session notices store
 * the session info, and for some events the room list, in the meeting context, from which the
 * permission queries answer.
 */
#include "KRService/KRCWebinarBOHelper.h"

#include <algorithm>
#include <iterator>

#include "KRService/IKRCWebinarHelper.h"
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
// Largest number of users asked for in one detail request: 120 pending indexes go out as 50, 50
// and 20.
constexpr size_t kDetailBatchSize = 50;
} // namespace

KRCWebinarBOHelper::KRCWebinarBOHelper(EnableCreate<KRCWebinarBOHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCMeetingEventInWebinarBOListParticipants).name,
                       &KRCWebinarBOHelper::HandleInWebinarBOListParticipants);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventInWebinarBOBatchUserChanged).name,
                       &KRCWebinarBOHelper::HandleInWebinarBOBatchUserChangedNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarBOListRoomUsersMetaInfo).name,
                       &KRCWebinarBOHelper::HandleWebinarBOListRoomUsersMetaInfoRes);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarBOListRoomUsersDetailInfo).name,
                       &KRCWebinarBOHelper::HandleWebinarBOListRoomUsersDetailInfoRes);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarBOSubscribedUsersUpdate).name,
                       &KRCWebinarBOHelper::HandleWebinarBOUsersUpdateNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWebinarBOSession).name,
                       &KRCWebinarBOHelper::HandleWebinarBOSessionNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventFeatureSwitch).name, &KRCWebinarBOHelper::HandleFeatureSwitchNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    KRCNotificationCenter *center = m_pKaloRoomsService->GetNotificationCenter();
    center->AddObserver(KRCChannel::kWebinarBO, this, [this](KRCNotification *n) { OnParseDone(n); });
    // List changes come on a channel of their own and go straight to OnParticipantChanged, past
    // the handler table.
    center->AddObserver("kvoInWebinarBORParticipantListChanged", this,
                        [this](KRCNotification *n) { OnParticipantChanged(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCWebinarBOHelper::~KRCWebinarBOHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Drops the queued detail indexes and forgets the subscription without sending an unsubscribe
// request. The participant lists are not touched here.
void KRCWebinarBOHelper::CleanupMeetingData() {
    m_pendingUserIndexes.clear();
    m_subscribedRoomID = 0;
}

void KRCWebinarBOHelper::AddSink(std::weak_ptr<IKRCWebinarBOHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCWebinarBOHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCWebinarBOHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// The returned shared pointer keeps the list alive while the caller changes it. Null means no
// service, no participant helper, an expired list or a list of another class.
std::shared_ptr<KRCParticipantList> KRCWebinarBOHelper::ListOfType(KRCParticipantListType type) const {
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    // The lists this helper fills are the meeting context's own.
    return participants ? std::dynamic_pointer_cast<KRCParticipantList>(participants->GetParticipantList(type).lock())
                        : nullptr;
}

// ---- Requests

int KRCWebinarBOHelper::JoinWebinarBOR(int roomID) { return m_request.JoinWebinarBOR(roomID); }
int KRCWebinarBOHelper::LeaveWebinarBOR() { return m_request.LeaveWebinarBOR(); }
int KRCWebinarBOHelper::CloseAllWebinarBOR() { return m_request.CloseAllWebinarBOR(); }
int KRCWebinarBOHelper::AttendeeAgreeDisclaimer(int agree) { return m_request.AttendeeAgreeDisclaimer(agree); }

int KRCWebinarBOHelper::SubscribeWebinarBORUsersChange(int roomID) {
    KRCNewBOInfo room;
    // The room must be in the stored breakout list. For an unknown ID nothing is sent and the
    // current subscription stays as it is.
    if (!GetRoomInfo(roomID, room)) {
        KRC_LINE(3) << "unexist room, ID = " << roomID;
        return 0;
    }
    // Noted before the request is sent and kept whatever that returns, because unsubscribing and a
    // repull take the room from here.
    m_subscribedRoomID = roomID;
    KRCWebinarBOListRoomUsersMetaInfoReq req;
    req.action = KRCWebinarBOParticipantsListActionSubscribeUserUpdate;
    req.roomID = roomID;
    return m_request.ListWebinarBORoomUsersMetaInfo(req);
}

int KRCWebinarBOHelper::UnSubscribeWebinarBORUsersChange() {
    KRCWebinarBOListRoomUsersMetaInfoReq req;
    req.action = KRCWebinarBOParticipantsListActionUnSubscribeUserUpdate;
    // Copied into the request before the member is reset; the other order would send room 0.
    req.roomID = m_subscribedRoomID;
    m_subscribedRoomID = 0;
    // Emptied at once, without waiting for the room's answer, so users of the old room do not mix
    // with those of the next subscription.
    if (auto list = ListOfType(KRCParticipantListTypeWebinarSubscribedBO)) list->CleanUp();
    return m_request.ListWebinarBORoomUsersMetaInfo(req);
}

int KRCWebinarBOHelper::GetWebinarBORUsersDetailInfo(const std::vector<int> &uniqueJoinIndexes) {
    // Replaces indexes still waiting from an earlier call instead of adding to them. The method
    // returns 1 even for an empty vector, where nothing is sent.
    m_pendingUserIndexes.assign(uniqueJoinIndexes.begin(), uniqueJoinIndexes.end());
    FetchSubscribedUserInfo();
    return 1;
}

// Sends one batch and returns. HandleWebinarBOListRoomUsersDetailInfoRes calls it again after each
// stored answer, which keeps the requests one behind the other until the queue is empty.
void KRCWebinarBOHelper::FetchSubscribedUserInfo() {
    const size_t batch = std::min(m_pendingUserIndexes.size(), kDetailBatchSize);
    if (batch == 0) {
        KRC_LINE(2) << "fetched all user, batchSize = " << batch;
        return;
    }
    KRC_LINE(2) << "fetched next batch user, batchSize = " << batch;
    KRCWebinarBOListRoomUsersDetailInfoReq req;
    auto end = m_pendingUserIndexes.begin();
    std::advance(end, static_cast<std::ptrdiff_t>(batch));
    // Copied before the erase, which invalidates these iterators. The batch leaves the queue
    // before the request goes out, so the next call goes on with the following users and does not
    // ask for these again.
    req.userIds.assign(m_pendingUserIndexes.begin(), end);
    m_pendingUserIndexes.erase(m_pendingUserIndexes.begin(), end);
    m_request.ListWebinarBORoomUsersDetailInfo(req);
}

// ---- Queries

int KRCWebinarBOHelper::GetRoomInfo(int roomID, KRCNewBOInfo &info) {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return 0;
    // The first room with this ID fills three fields of info. Without a match info stays as the
    // caller passed it.
    for (const KRCNewBOInfo &room : context->GetWebinarBORList()) {
        if (room.BORoomID != roomID) continue;
        info.BORoomID = room.BORoomID;
        info.name = room.name;
        info.userCount = room.userCount;
        return 1;
    }
    return 0;
}

int KRCWebinarBOHelper::IsWebinarBOEnabled() {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return 0;
    const KRCMeetingInfo &info = context->GetMeetingInfo();
    // Both flags are needed, and the answer is brought to 1 or 0 whatever non-zero values they
    // hold.
    return info.isWebinar != 0 && info.isWebinarBOEnabled != 0 ? 1 : 0;
}

int KRCWebinarBOHelper::IsWebinarBOAvaiable() {
    if (!IsWebinarBOEnabled()) return 0;
    // Used without a null test because a non-zero answer above came from a meeting context, and
    // there is none without a service.
    auto *webinar = dynamic_cast<IKRCWebinarHelper *>(m_pKaloRoomsService->GetServiceInterface("KRCWebinar"));
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    // In a debrief session breakouts count as not available, even in a webinar that has them
    // enabled.
    if (!webinar || !participants || webinar->IsInDebriefSession()) return 0;
    // The room's own webinar-breakout support, as the main webinar list shows the room itself.
    auto list = participants->GetParticipantList(KRCParticipantListTypeWebinarMaster).lock();
    const KRCParticipant *me = list ? list->Myself() : nullptr;
    return me && me->webinarBOUserInfo.has_value() && me->webinarBOUserInfo.Get().isSupportWebinarBO != 0 ? 1 : 0;
}

int KRCWebinarBOHelper::AmIInWebinarBO() {
    if (!IsWebinarBOAvaiable()) return 0;
    // The context exists here, since IsWebinarBOAvaiable gives 0 without one; the queries below
    // rely on the same guard.
    const int state = static_cast<int>(GetMeetingContext()->GetWebinarBOSessionLocalState());
    return state >= 3 && state <= 5 ? 1 : 0; // in, switching to or leaving a sub-session
}

int KRCWebinarBOHelper::IsBOStarted() {
    if (!IsWebinarBOAvaiable()) return 0;
    const int status = static_cast<int>(GetMeetingContext()->GetWebinarBOSessionStatus());
    return status == 2 || status == 3 ? 1 : 0;
}

int KRCWebinarBOHelper::CanIManageWebinarBO() {
    if (!IsWebinarBOAvaiable()) return 0;
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    // Host rights come from the current conference's list here, while CanIChooseBORoom reads the
    // master list, so the two need not agree.
    auto list = participants ? participants->GetCurrentConfParticipantList().lock() : nullptr;
    return list && list->AmIHostOrCohost() ? 1 : 0;
}

int KRCWebinarBOHelper::CanIChooseBORoom() {
    if (!IsWebinarBOAvaiable()) return 0;
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    auto list = participants ? participants->GetMasterConfParticipantList().lock() : nullptr;
    const KRCParticipant *me = list ? list->Myself() : nullptr;
    if (!me || !me->webinarBOUserInfo.has_value()) return 0;
    // A host or co-host may choose whatever the config says, so this test comes before the two
    // settings.
    if (list->AmIHostOrCohost()) return 1;
    const KRCWebinarBOSessionConfig &config = GetMeetingContext()->GetWebinarBOSessionInfo().config;
    // View-only users follow the attendee setting and the others the panelist one. With
    // isLetAttendeeChooseRoom on and isLetPanelistChooseRoom off, a view-only user gets 1 and a
    // panelist 0.
    if (me->webinarBOUserInfo.Get().isViewOnlyInMainConf) return config.isLetAttendeeChooseRoom ? 1 : 0;
    return config.isLetPanelistChooseRoom ? 1 : 0;
}

int KRCWebinarBOHelper::CanILeaveWebinarBO() {
    if (!AmIInWebinarBO()) return 0;
    const KRCWebinarBOSessionInfo &info = GetMeetingContext()->GetWebinarBOSessionInfo();
    // A stopping session may be left even if the config does not allow going back. In the
    // remaining case leaving is up to those who can manage the breakout.
    if (info.status == KRCWebinarBOSessionStatusStopping || info.config.isAllowBackToMainSession) return 1;
    return CanIManageWebinarBO();
}

// ---- Participant lists

void KRCWebinarBOHelper::UpdateInitInWebinarBOParticipants(const KRCParticipantsInfo &info, bool answersRequest) {
    // Takes one page of the sub-session's participants: the opening one from a notice or snapshot
    // or, with answersRequest set, one that was asked for. Each call stores its page and asks for
    // at most one more, so a long list is loaded over several answers.
    const KRCMeetingContext *context = GetMeetingContext();
    const std::shared_ptr<KRCParticipantList> list = context ? context->InWebinarBORParticipantList : nullptr;
    if (!answersRequest) {
        // A copy of the notice or snapshot that began the load in progress asks for nothing again.
        if (m_pages.RepeatsOpening(list ? list->GetLogTag() : Pmx::CStringT<char>(), info)) return;
        m_pages.StartsAt(info);
    }
    // The load is over unless a page is asked below; what began it is noted once the page it asks for is asked.
    KRCPageSettle settle(m_pages, info, !answersRequest);
    // A schedule display device takes no participants in; the stored list stays untouched.
    if (IsScheduleDisplayDevice()) return;
    if (!list) return;
    list->SetTotalUserCountForDisplay(info.totalUserCountForDisplay);
    // A total below 1 is a complete answer: the list is emptied, its change is announced and no
    // further page is asked.
    if (info.totalOfParticipants < 1) {
        list->CleanUp();
        list->TriggerKVO(0);
        return;
    }
    // With neither users nor a page index the old entries go before the pages arrive. An empty
    // page that has an index removes nothing.
    if (info.participantList.empty() && !info.index.has_value()) list->CleanUp();
    if (!info.participantList.empty()) {
        // Added before the next page is considered, since the count passed to Advances below has
        // to include this page.
        list->AddParticipantFromParticipantList(info.participantList);
        list->TriggerKVO(0);
    }
    if (const int next = NextPageToAsk(info);
        next >= 0 && m_pages.Advances(*list, " (webinar breakout)", info, next, list->ParticipantCount())) {
        // The guard first learns that the load goes on, and the page is noted as asked before the
        // request is sent, so its answer can be matched in HandleInWebinarBOListParticipantsRes.
        settle.Asking();
        m_pages.Asked(next);
        m_request.ListInWebinarBOParticipants(next, kParticipantPageSize);
    }
}

void KRCWebinarBOHelper::InWebinarBOBatchUserChanged(const std::vector<KRCUserChangedEntity> &changes,
                                                     const KRCParticipantCount &count) {
    if (IsScheduleDisplayDevice()) return;
    const KRCMeetingContext *context = GetMeetingContext();
    const std::shared_ptr<KRCParticipantList> list = context ? context->InWebinarBORParticipantList : nullptr;
    // Changes build on a loaded list. While it is empty they are dropped, the new total count
    // included.
    if (!list || list->ParticipantCount() == 0) return;
    ApplyUserChanges(*list, changes);
    list->SetTotalUserCountForDisplay(count);
    list->TriggerKVO(0);
}

// Adds the users of one detail answer to the subscribed list. It triggers no list notice, so the
// sinks hear of them from the calling handler.
void KRCWebinarBOHelper::UpdateSubscribeWebinarBOUsersDetailInfo(const std::vector<KRCParticipant> &users) {
    auto list = ListOfType(KRCParticipantListTypeWebinarSubscribedBO);
    if (!list) return;
    for (const KRCParticipant &user : users)
        list->AddParticipant(user);
}

// Tells whether a batch of changes has a gap against the known users, without applying anything;
// one change that cannot be placed is enough. Since the lists stay as they are during the check, a
// user added earlier in the same batch is not yet in the subscribed list for a later change.
bool KRCWebinarBOHelper::IsNeedResubscribe(const std::vector<KRCWebinarBOUserChangeInfo> &changes) {
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    if (!participants) return false;
    auto master = participants->GetMasterConfParticipantList().lock();
    auto subscribed = participants->GetParticipantList(KRCParticipantListTypeWebinarSubscribedBO).lock();
    // False here means that no repull is started, not that the changes fit.
    if (!master || !subscribed) return false;
    bool headUsed = false;
    for (const KRCWebinarBOUserChangeInfo &change : changes) {
        // Used in the log lines alone: the user item's index, else the change's own, else 0.
        const int index = change.userItem ? change.userItem.Get().uniqueJoinIndex
                                          : (change.uniqueJoinIndex ? change.uniqueJoinIndex.Get() : 0);
        int mustExist = -1; // the index that must be known, -1 for none
        bool toHead = false;
        const bool addOrUpdate =
            change.event == KRCWebinarBOUserUpdateEventAdd || change.event == KRCWebinarBOUserUpdateEventUpdate;
        // An add or update can name the user before it. There 0 means the head of the list,
        // another value a user who must be known; without the field nothing is checked.
        if (addOrUpdate && change.preUniqueJoinIndex) {
            if (change.preUniqueJoinIndex.Get() == 0)
                toHead = true;
            else
                mustExist = change.preUniqueJoinIndex.Get();
        } else if (change.event == KRCWebinarBOUserUpdateEventRemove && change.uniqueJoinIndex) {
            mustExist = change.uniqueJoinIndex.Get();
        }
        bool failed = false;
        const char *outcome = "";
        if (toHead) {
            // The head can be taken once per batch. Of two adds with preUniqueJoinIndex 0 the
            // first succeeds and the second fails, which leads to a repull.
            failed = headUsed;
            headUsed = true;
            outcome = failed ? "[Fail]: operation to head more than once" : "[Success]: operation to head";
        } else if (mustExist >= 0) {
            // Either list is enough, so a user known to the master list passes even if the
            // subscribed list lacks them.
            failed = !master->SafeParticipantByUniqueJoinIndex(mustExist).lock() &&
                     !subscribed->SafeParticipantByUniqueJoinIndex(mustExist).lock();
            outcome = failed ? "[Fail]: user not exist, checked uniqueJoinIndex = "
                             : "[Success]: operation to list, checked uniqueJoinIndex = ";
        }
        if (mustExist >= 0)
            KRC_LINE(2) << "WBOUser Update: " << change.event << " user, uniqueJoinIndex = " << index << outcome
                        << mustExist;
        else
            KRC_LINE(2) << "WBOUser Update: " << change.event << " user, uniqueJoinIndex = " << index << outcome;
        // Later changes are neither checked nor logged, as the whole list is then pulled anew.
        if (failed) return true;
    }
    return false;
}

void KRCWebinarBOHelper::UpdateSubscribeWebinarBOUsersDetailInfo(
    const std::vector<KRCWebinarBOUserChangeInfo> &changes) {
    // A gap makes the whole batch worthless: none of it is applied, and the list is emptied and
    // requested again.
    if (IsNeedResubscribe(changes)) {
        KRC_LINE(3) << "WBOUser Update: clean and repull";
        // Saved first because unsubscribing resets the member to 0. If the room has gone from the
        // breakout list meanwhile, the new subscription is refused and none remains.
        const int roomID = m_subscribedRoomID;
        UnSubscribeWebinarBORUsersChange();
        SubscribeWebinarBORUsersChange(roomID);
        return;
    }
    auto list = ListOfType(KRCParticipantListTypeWebinarSubscribedBO);
    if (!list) return;
    for (const KRCWebinarBOUserChangeInfo &change : changes) {
        // A change that lacks the field its event needs matches no branch and is skipped.
        if (change.event == KRCWebinarBOUserUpdateEventAdd && change.userItem) {
            list->AddParticipant(change.userItem.Get());
        } else if (change.event == KRCWebinarBOUserUpdateEventUpdate && change.userItem) {
            list->UpdateParticipant(change.userItem.Get());
        } else if (change.event == KRCWebinarBOUserUpdateEventRemove && change.uniqueJoinIndex) {
            // Looked up in the subscribed list alone. A user known only to the master list passed
            // the check above but changes nothing here.
            if (auto user = list->SafeParticipantByUniqueJoinIndex(change.uniqueJoinIndex.Get()).lock())
                list->AddLeftParticipant(*user);
        }
    }
}

// ---- The room's messages

void KRCWebinarBOHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCWebinarBOHelper::OnParticipantChanged(KRCNotification *) {
    // The notification's content is not used: the sinks learn that the list changed and have to
    // read it themselves.
    CallSinks(m_sinks, this, "OnParticipantChanged", "OnInWebinarBOPListChanged()",
              [](IKRCWebinarBOHelperSink &s) { s.OnInWebinarBOPListChanged(); });
}

// Identifies the sub-session list to m_pages; without a context or list the tag is empty.
Pmx::CStringT<char> KRCWebinarBOHelper::ListTag() const {
    const KRCMeetingContext *context = GetMeetingContext();
    return context && context->InWebinarBORParticipantList ? context->InWebinarBORParticipantList->GetLogTag()
                                                           : Pmx::CStringT<char>();
}

void KRCWebinarBOHelper::HandleInWebinarBOListParticipants(const KRCMessage *message) {
    // Static because the table holds member pointers and no object, so instances can share it.
    // Notices open a load and answers continue one, which is why they have separate handlers.
    static const KRCMessageKindHandlers<KRCWebinarBOHelper> kinds{
        nullptr, &KRCWebinarBOHelper::HandleInWebinarBOListParticipantsRes,
        &KRCWebinarBOHelper::HandleInWebinarBOListParticipantsNot};
    DispatchByKind(this, "HandleInWebinarBOListParticipants", message, kinds);
}

void KRCWebinarBOHelper::HandleInWebinarBOListParticipantsNot(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCParticipantsInfo>(message);
    if (!info) return;
    // Tested here as well as in UpdateInitInWebinarBOParticipants, whose own test would skip the
    // storing but still let the sinks hear a repeated notice.
    if (m_pages.RepeatsOpening(ListTag(), *info)) return;
    UpdateInitInWebinarBOParticipants(*info);
    CallSinks(m_sinks, this, "HandleInWebinarBOListParticipantsNot", "OnListInWebinarBOParticipantsNotification(info)",
              [&](IKRCWebinarBOHelperSink &s) { s.OnListInWebinarBOParticipantsNotification(*info); });
}

void KRCWebinarBOHelper::HandleInWebinarBOListParticipantsRes(const KRCMessage *message) {
    const auto *res = RoomMessagePayload<KRCListParticipantsRes>(message);
    if (!res) return;
    // Only the page awaited is taken: a second copy, a late page and a stray one change nothing and ask nothing, and
    // the sinks do not hear them.
    if (!m_pages.Answers(ListTag(), " (webinar breakout)", res->participantsInfo)) return;
    // The true marks this page as part of the running load, so it is not taken for a new opening.
    UpdateInitInWebinarBOParticipants(res->participantsInfo, true);
    CallSinks(m_sinks, this, "HandleInWebinarBOListParticipantsRes",
              "OnListInWebinarBOParticipantsResponse(res.participantsInfo)",
              [&](IKRCWebinarBOHelperSink &s) { s.OnListInWebinarBOParticipantsResponse(res->participantsInfo); });
}

void KRCWebinarBOHelper::HandleInWebinarBOBatchUserChangedNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCMTBatchUserChangedNot>(message);
    if (!noti) return;
    // The sinks are called afterwards even if the changes were dropped because no list is loaded.
    InWebinarBOBatchUserChanged(noti->changedUserList, noti->participantCount.Get());
    CallSinks(m_sinks, this, "HandleInWebinarBOBatchUserChangedNot",
              "OnInWebinarBOBatchUserChangedNotification(noti.changedUserList, noti.participantCount.Get())",
              [&](IKRCWebinarBOHelperSink &s) {
                  s.OnInWebinarBOBatchUserChangedNotification(noti->changedUserList, noti->participantCount.Get());
              });
}

void KRCWebinarBOHelper::HandleWebinarBOListRoomUsersMetaInfoRes(const KRCMessage *message) {
    const auto *indexes = RoomMessagePayload<std::vector<int>>(message);
    if (!indexes) return;
    // The answer holds join indexes and not users, and nothing is stored. Details are fetched once
    // indexes are given to GetWebinarBORUsersDetailInfo.
    CallSinks(m_sinks, this, "HandleWebinarBOListRoomUsersMetaInfoRes", "OnWebinarBOListRoomUsersMetaInfoRes(res)",
              [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOListRoomUsersMetaInfoRes(*indexes); });
}

void KRCWebinarBOHelper::HandleWebinarBOListRoomUsersDetailInfoRes(const KRCMessage *message) {
    const auto *users = RoomMessagePayload<std::vector<KRCParticipant>>(message);
    if (!users) return;
    UpdateSubscribeWebinarBOUsersDetailInfo(*users);
    // Asks for the next batch once this one is stored. With 120 users the third answer finds the
    // queue empty and the chain ends.
    FetchSubscribedUserInfo();
    CallSinks(m_sinks, this, "HandleWebinarBOListRoomUsersDetailInfoRes", "OnWebinarBOListRoomUsersDetailInfoRes(res)",
              [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOListRoomUsersDetailInfoRes(*users); });
}

void KRCWebinarBOHelper::HandleWebinarBOUsersUpdateNot(const KRCMessage *message) {
    const auto *changes = RoomMessagePayload<std::vector<KRCWebinarBOUserChangeInfo>>(message);
    if (!changes) return;
    // This may end in a repull of the whole list; the sinks get the original changes in both
    // cases.
    UpdateSubscribeWebinarBOUsersDetailInfo(*changes);
    CallSinks(m_sinks, this, "HandleWebinarBOUsersUpdateNot", "OnWebinarBOUsersUpdateNotification(noti)",
              [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOUsersUpdateNotification(*changes); });
}

void KRCWebinarBOHelper::HandleFeatureSwitchNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCMeetingFeatureSwitchNot>(message);
    if (!noti) return;
    CallSinks(m_sinks, this, "HandleFeatureSwitchNot", "OnFeatureSwitchNotification(noti)",
              [&](IKRCWebinarBOHelperSink &s) { s.OnFeatureSwitchNotification(*noti); });
}

// Turns one session notice into a sink call of its own for each event. A case first checks the
// fields it needs, then stores what it has to store and calls the sinks last, so they can query
// the new state.
void KRCWebinarBOHelper::HandleWebinarBOSessionNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCWebinarBOSessionNot>(message);
    if (!noti) return;
    const auto &n = *noti;
    const bool hasInfo = n.sessionInfo.has_value();
    const bool hasAgree = n.isAttendeeAgreeJoinDisclaimer.has_value();
    // Copied as the room gave it, without its presence flag.
    const int32_t agreed = n.isAttendeeAgreeJoinDisclaimer.Get();
    KRCMeetingContext *context = GetMeetingContext();
    const auto store = [&](bool withRooms) {
        // Without a context the storing is skipped, but the sinks are still called.
        if (!context) return;
        // Replaced for the opened, edited and sync events alone. The other cases pass false, so a
        // notice of theirs cannot empty the stored room list.
        if (withRooms) context->SetWebinarBORList(n.newBORInfoList);
        context->SetWebinarBOSessionIfo(n.sessionInfo.Get());
    };
    const auto call = [&](const char *text, auto &&fn) {
        CallSinks(m_sinks, this, "HandleWebinarBOSessionNot", text, fn);
    };
    // Turns false when a needed field is missing or the event is unknown. Then nothing is stored
    // or told, and the line at the end is logged.
    bool accepted = true;
    switch (n.event) {
    case KRCWebinarBOSessionEventNone:
        return;
    case KRCWebinarBOSessionEventOpened:
        // Assigns and tests at once, so a missing field skips the body and reaches the log. The
        // target room is not required and goes to the sinks as an optional field.
        if ((accepted = hasInfo && hasAgree)) {
            store(true);
            const KRCWebinarBOSessionOpenNot r{n.sessionInfo.Get(), n.newBORInfoList, agreed, n.targetRoom};
            call("OnWebinarBOOpened(openNot)", [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOOpened(r); });
        }
        break;
    case KRCWebinarBOSessionEventEdited:
        if ((accepted = hasInfo && hasAgree)) {
            store(true);
            const KRCWebinarBOSessionEditNot r{n.sessionInfo.Get(), n.newBORInfoList, agreed};
            call("OnWebinarBOSessionEdit(editNot)", [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOSessionEdit(r); });
        }
        break;
    case KRCWebinarBOSessionEventClosed:
        if ((accepted = hasInfo)) {
            store(false);
            const KRCWebinarBOSessionClosedNot r{n.sessionInfo.Get()};
            call("OnWebinarBOSessionClosed(closedNot)",
                 [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOSessionClosed(r); });
        }
        break;
    case KRCWebinarBOSessionEventHostInvite:
        // An invitation needs its target room, since the record made below takes the room's value
        // and not the optional field.
        if ((accepted = hasInfo && hasAgree && n.targetRoom.has_value())) {
            store(false);
            const KRCWebinarBOHostInviteNot r{n.sessionInfo.Get(), agreed, n.targetRoom.Get()};
            call("OnWebinarBOHostInvited(inviteNot)", [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOHostInvited(r); });
        }
        break;
    case KRCWebinarBOSessionEventLocalStateChanged:
        if ((accepted = hasInfo)) {
            store(false);
            // Both rooms stay optional fields, so a sink can tell an absent room from a given one.
            const KRCWebinarBOSessionLocalStateChangedNot r{n.sessionInfo.Get(), n.targetRoom, n.fromRoom,
                                                            static_cast<int32_t>(n.errorType.Get()), n.errorCode.Get()};
            call("OnWebinarBOLocalStateChanged(localStateNot)",
                 [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOLocalStateChanged(r); });
        }
        break;
    case KRCWebinarBOSessionEventTimeIsUp:
        // Needs no field of the notice, so it cannot be refused, and it stores nothing.
        call("OnWebinarBOTimeUp()", [](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOTimeUp(); });
        break;
    case KRCWebinarBOSessionEventAttendeeAgreeDisclaimerChanged:
        // The disclaimer answer goes to the sinks alone; the context is left as it was.
        if ((accepted = hasAgree)) {
            const KRCWebinarBOAttendeeAgreeDisclaimerChangedNot r{agreed};
            call("OnWebinarBOAttendeeAgreeDisclaimerChanged(agreeNot)",
                 [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOAttendeeAgreeDisclaimerChanged(r); });
        }
        break;
    case KRCWebinarBOSessionEventSyncInfo:
        // The fullest report: it brings what an opened notice does and adds the source room and
        // the error values of a local state change.
        if ((accepted = hasInfo && hasAgree)) {
            store(true);
            const KRCWebinarBOSessionSyncNot r{
                n.sessionInfo.Get(), n.newBORInfoList, agreed,
                n.targetRoom,        n.fromRoom,       static_cast<int32_t>(n.errorType.Get()),
                n.errorCode.Get()};
            call("OnWebinarBOSessionSync(syncNot)", [&](IKRCWebinarBOHelperSink &s) { s.OnWebinarBOSessionSync(r); });
        }
        break;
    default:
        // An unknown event is logged in the same way as a missing field.
        accepted = false;
        break;
    }
    if (!accepted) KRC_LINE(3) << "param error: event = " << n.event;
}

} // namespace KRC
