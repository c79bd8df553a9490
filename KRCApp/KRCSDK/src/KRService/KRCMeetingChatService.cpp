/*
 * Keeps a meeting's chat state, decides who may write to whom, and turns chat commands into
 * requests to the room. Reports from the room reach OnParseDone, which picks a handler by event
 * name; a handler that changes stored state does so before it tells the sinks, so a sink that
 * queries the service from its callback sees the new state. Session-based messages live in
 * m_threads as threads with their comments, and the older, numbered messages live in
 * m_legacyMessages. HandleMeetingChatInfoResp has to store the session id first, because
 * session-based reports are dropped unless they carry that id. The permission checks build on one
 * another, from the room's participant lists and chat privilege up to the edit, reply, react and
 * delete answers.
 */
#include "KRService/KRCMeetingChatService.h"

#include <algorithm>
#include <cctype>

#include "Common/KRCCommonService.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {
// Telemetry events of the chat's display and reactions.
constexpr int64_t kChatReactEvent = 136;
constexpr int64_t kChatListShownEvent = 139, kChatListHiddenEvent = 140;
constexpr int64_t kChatNoticeShownEvent = 141, kChatNoticeHiddenEvent = 142;

// Cuts spaces, tabs and line breaks from both ends and leaves those inside alone. For two spaces,
// "hi" and a line break, first is 2 and the last kept position is 3, so 3 - 2 + 1 = 2 characters
// remain. Text made only of blanks gives an empty string, and the early return also keeps npos out
// of that arithmetic.
Pmx::CStringT<char> ChatTrimmed(const Pmx::CStringT<char> &text) {
    const std::string &s = text.str();
    const char *blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return Pmx::CStringT<char>(s.substr(first, s.find_last_not_of(blanks) - first + 1));
}
} // namespace

// A null roomsService is accepted: the handler table is still filled, but nothing is observed and
// no request sink is set. The attendee list is built from the parameter and not from
// m_pKaloRoomsService, so it does not depend on the order in which the members are declared.
KRCMeetingChatService::KRCMeetingChatService(EnableCreate<KRCMeetingChatService>::Private,
                                             KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService),
      m_chattedAttendees(roomsService ? roomsService->GetRoomID() : Pmx::CStringT<char>(),
                         "kvoWebinarChattedAttendeesChanged", roomsService) {
    // The table is keyed by event name, the same string OnParseDone looks up in the message. A new
    // report needs an entry here, or OnParseDone drops it without a log line. Two of the events,
    // chat info and chat message, carry both responses and notifications, so their handlers split
    // again by message type.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventChatInfo).name, &KRCMeetingChatService::HandleEventChatInfo);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventNewChat).name, &KRCMeetingChatService::HandleNewMeetingChatResponse);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingNewChatMessage).name,
                       &KRCMeetingChatService::HandleNewMeetingChatNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingChatMessage).name, &KRCMeetingChatService::HandleChatMessage);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventChatDisplaySettings).name,
                       &KRCMeetingChatService::HandleChatDisplaySettingsNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingChatPrivilege).name,
                       &KRCMeetingChatService::HandleMeetingChatPrivilegeNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The lambda captures a bare this, so the registration must not outlive the object; the
    // destructor removes it using the same observer pointer.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kMeetingChat, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// Undoes the two links the constructor made, in the same order: first no more reports can arrive
// through the notification center, then the request object lets go of the rooms service. The
// service pointer is tested again because construction without one is allowed.
KRCMeetingChatService::~KRCMeetingChatService() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Puts the per-meeting state back to its start so that nothing of one meeting shows up in the
// next. Sinks, handlers and the observer registration stay, since they belong to the service and
// not to a meeting. A new per-meeting field has to be reset here as well.
void KRCMeetingChatService::CleanupMeetingData() {
    m_pmcForBackend = m_pmcUserType = m_pmcTipNeedShow = m_tipShown = 0;
    m_teamChat = m_newChatExperience = m_replyDisabled = 0;
    m_sessionID = Pmx::CStringT<char>();
    m_myJID = Pmx::CStringT<char>();
    m_readyForLoad = m_editEnabled = m_reactEmojiEnabled = m_onlySelectedEmojis = m_hyperlinksAllowed = 0;
    m_threads.clear();
    // Starts at 1, not 0: until a thread load has reported otherwise, there may be older threads
    // to fetch.
    m_moreThreadsToLoad = 1;
    m_legacyMessages.clear();
    m_chattedAttendees.CleanUp();
}

void KRCMeetingChatService::AddSink(std::weak_ptr<IKRCMeetingChatServiceSink> sink) {
    // The qualified name is needed: inside this member function a plain AddSink would find the
    // member itself and hide the free function that works on the sink list.
    KRC::AddSink(m_sinks, std::move(sink));
}

// Gives a borrowed pointer that is null without a rooms service, and callers also have to expect
// null from the service itself. The permission checks below each choose their own answer for that
// case.
KRCMeetingContext *KRCMeetingChatService::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCMeetingChatService::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// The single way this service reaches its sinks. The handler name and the call text are passed
// along as plain strings, so they have to be kept in step by hand when a sink method or its
// arguments change.
template <typename Call> void KRCMeetingChatService::Tell(const char *handler, const char *callText, Call &&call) {
    CallSinks(m_sinks, this, handler, callText, std::forward<Call>(call));
}

// Telemetry is optional: without the common service the event is dropped and the calling command
// goes on as usual.
void KRCMeetingChatService::Track(int64_t eventID) const {
    if (const std::shared_ptr<KRCCommonService> common = SharedCommonService()) common->KRCTrackingEvent(eventID, {});
}

// ---- meeting-level switches -----------------------------------------------------------------------

int KRCMeetingChatService::IsChatEnabled() {
    // Chat counts as off until the meeting's schedule option is known. The bit is a disabling one:
    // with 0x201 the mask leaves 0x200 and the answer is 0, while with 0x001 it leaves 0 and the
    // answer is 1.
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !meeting->GetMeetingInfo().scheduleOption.has_value()) return 0;
    return (meeting->GetMeetingInfo().scheduleOption.Get() & 0x200) == 0 ? 1 : 0;
}

int KRCMeetingChatService::IsPrivateChatEnabled() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // Unlike IsChatEnabled, a missing meeting or option gives 1 here, so private chat counts as
    // allowed until the room says otherwise.
    if (!meeting || !meeting->GetMeetingInfo().scheduleOption.has_value()) return 1;
    // Bit 32 disables private chat: 0x100000000 shifted right by 32 is 1, which gives 0. The
    // option has to stay a 64-bit value up to the shift, as a 32-bit one would have lost this bit.
    return ((static_cast<uint64_t>(meeting->GetMeetingInfo().scheduleOption.Get()) >> 32) & 1U) == 0 ? 1 : 0;
}

// Here a set bit enables, the reverse of the two checks above, and an unknown option means
// deleting is not allowed. CanDeleteMessage and Old_CanDeleteMessage both depend on this answer.
int KRCMeetingChatService::IsDeleteChatEnabled() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !meeting->GetMeetingInfo().scheduleOption4.has_value()) return 0;
    return (meeting->GetMeetingInfo().scheduleOption4.Get() & 0x40000) != 0 ? 1 : 0;
}

int KRCMeetingChatService::IsChatEnabledInCurrentMeeting() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // A privilegeType of -1 means no privilege is known, and then isChatOn is not consulted and
    // the schedule option alone decides. Once it is known, a nonzero isChatOn blocks chat, so read
    // that field by its use here and not by its name.
    if (meeting && meeting->GetMeetingChatPrivilege().privilegeType != -1 &&
        meeting->GetMeetingChatPrivilege().isChatOn != 0)
        return 0;
    return IsChatEnabled();
}

int KRCMeetingChatService::IsAllowShowMeetingChat() {
    // The conditional covers the whole && expression: 0 comes only from an existing service whose
    // room settings disable the chat view. Without a service the answer is 1.
    return m_pKaloRoomsService && m_pKaloRoomsService->GetRoomSettings().showMeetingChatDisabled ? 0 : 1;
}

// The strictest of the meeting-level checks: the schedule option, the meeting's isChatOn and the
// room's own setting must all permit chat, and anything that cannot be read counts as a refusal.
// Unlike IsChatEnabledInCurrentMeeting, it looks at isChatOn even while privilegeType is -1.
int KRCMeetingChatService::IsMeetingChatAvailable() {
    if (!IsChatEnabled()) return 0;
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || meeting->GetMeetingChatPrivilege().isChatOn != 0) return 0;
    if (!m_pKaloRoomsService) return 0;
    return m_pKaloRoomsService->GetRoomSettings().showMeetingChatDisabled ? 0 : 1;
}

int KRCMeetingChatService::IsNeedShowCMCTip() {
    // The room's tip flag only counts when the backend feature is on and a participant list is
    // alive; otherwise the tip is held back whatever m_pmcTipNeedShow says.
    if (!m_pmcForBackend) return 0;
    auto *participants = dynamic_cast<KRCParticipantHelper *>(
        (m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr));
    if (!participants || !participants->GetCurrentConfParticipantList().lock()) return 0;
    return m_pmcTipNeedShow;
}

// Answers 1 when the second text has the form of a link and differs from the first after trimming.
// Empty text on either side and equal texts give 0. The comparison is case sensitive, since
// lowering happens only afterwards and only for the link test.
int KRCMeetingChatService::IsSuspiciousWhenOpenLink(const Pmx::CStringT<char> &first,
                                                    const Pmx::CStringT<char> &second) {
    const Pmx::CStringT<char> a = ChatTrimmed(first);
    Pmx::CStringT<char> b = ChatTrimmed(second);
    if (a.IsEmpty() || b.IsEmpty() || a == b) return 0;
    std::string lower = b.str();
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t scheme = lower.find("://");
    if (scheme == std::string::npos) return lower.rfind("www.", 0) == 0 ? 1 : 0;
    if (scheme == 0) return 0;
    return lower.size() > scheme + 3 ? 1 : 0;
}

// ---- requests -------------------------------------------------------------------------------------

int KRCMeetingChatService::FetchChatMessages(int fromIndex, int count) {
    // As with the other commands below, the result only passes on what the request object
    // answered. The stores are not touched here; they change when the room's report comes in
    // through OnParseDone.
    return m_request.FetchChatMessages(fromIndex, count) ? 1 : 0;
}
int KRCMeetingChatService::DeleteChatMessage(Pmx::CStringT<char> messageID) {
    return m_request.DeleteChatMessage(std::move(messageID)) ? 1 : 0;
}
int KRCMeetingChatService::SendChatMessage(Pmx::OptionalField<int> receiverUserID, KRCMeetingChatMSGType type,
                                           const Pmx::CStringT<char> &text) {
    return m_request.SendChatMessage(receiverUserID, type, text) ? 1 : 0;
}
int KRCMeetingChatService::ShowChatNotificationOnKR(int show) {
    // Tracked before the request goes out and whatever its outcome, so the event records that
    // showing or hiding was asked for, not that the room did it.
    Track(show ? kChatNoticeShownEvent : kChatNoticeHiddenEvent);
    return m_request.ShowChatNotificationOnKR(show) ? 1 : 0;
}
int KRCMeetingChatService::ShowChatListOnKR(int show) {
    Track(show ? kChatListShownEvent : kChatListHiddenEvent);
    return m_request.ShowChatListOnKR(show) ? 1 : 0;
}
int KRCMeetingChatService::PMCTipShowed() {
    // Set before the request and not taken back when the request fails; CleanupMeetingData clears
    // it.
    m_tipShown = 1;
    return m_request.PMCTipShowed() ? 1 : 0;
}
// Maps a plain on/off switch to a privilege. Off disables attendee chat. On gives everyone full
// chat only if private chat is allowed; with bit 32 of the schedule option set,
// IsPrivateChatEnabled returns 0 and the privilege sent is HostPublic.
int KRCMeetingChatService::EnableAttendeesChat(int enable) {
    KRCMeetingChatPrivilegeType privilege = KRCMeetingChatPrivilegeTypeDisableAttendeeChat;
    if (enable)
        privilege = IsPrivateChatEnabled() ? KRCMeetingChatPrivilegeTypeAll : KRCMeetingChatPrivilegeTypeHostPublic;
    return m_request.SetChatPrivilege(privilege) ? 1 : 0;
}
int KRCMeetingChatService::UpdateChatPriviledge(KRCMeetingChatPrivilegeType type) {
    return m_request.SetChatPrivilege(type) ? 1 : 0;
}
int KRCMeetingChatService::UpdateChatPanelistPriviledge(KRCMeetingChatPanelistPrivilegeType type) {
    return m_request.SetChatPanelistPrivilege(type) ? 1 : 0;
}
int KRCMeetingChatService::OpenChatPageOnKRC(int open) { return m_request.OpenChatPageOnKRC(open) ? 1 : 0; }

// Packs the arguments and the current session id into a filter. The report that answers a load
// carries a filter too, and HandleNewMeetingChatNot drops it if the session has changed in the
// meantime. The id list is only copied, although it is taken by non-const reference.
int KRCMeetingChatService::LoadNewChatMessages(KRCMeetingChatSyncType syncType, KRCMeetingChatMessageSubType subType,
                                               unsigned int loadSize, const Pmx::CStringT<char> &threadID,
                                               long long startVisibleTime,
                                               std::vector<Pmx::CStringT<char>> &myMessageIDs) {
    KRCChatMessageSyncFilter filter;
    filter.syncType = syncType;
    filter.sync = subType;
    filter.sessionID = m_sessionID;
    filter.loadSize = loadSize;
    filter.threadID = threadID;
    filter.startVisibleTime = startVisibleTime;
    filter.myMessageIDs = myMessageIDs;
    return m_request.LoadNewChatMessages(filter) ? 1 : 0;
}

int KRCMeetingChatService::SendNewChatMessage(const Pmx::CStringT<char> &text, int receiverUserID,
                                              KRCMeetingChatMSGType type, const Pmx::CStringT<char> &threadID) {
    // The session-based chat knows two kinds of receiver, everyone or one person, and other types
    // are refused before anything is sent. For a message to all, receiver stays unset, so a
    // receiverUserID passed along with it is ignored.
    if (type != KRCMeetingChatMSGTypeToAll && type != KRCMeetingChatMSGTypeToIndividual) return 0;
    Pmx::OptionalField<int> receiver;
    if (type == KRCMeetingChatMSGTypeToIndividual) receiver = receiverUserID;
    return m_request.SendNewChatMessage(m_sessionID, threadID, receiver, type, text) ? 1 : 0;
}

int KRCMeetingChatService::DeleteNewChatMessage(const Pmx::CStringT<char> &messageID) {
    return m_request.DeleteNewChatMessage(m_sessionID, messageID) ? 1 : 0;
}
int KRCMeetingChatService::EditNewChatMessage(const Pmx::CStringT<char> &messageID, const Pmx::CStringT<char> &text) {
    return m_request.EditNewChatMessage(m_sessionID, messageID, text) ? 1 : 0;
}
int KRCMeetingChatService::FetchNewChatEmojiDetail(const Pmx::CStringT<char> &messageID,
                                                   const Pmx::CStringT<char> &emoji) {
    return m_request.FetchNewChatEmojiDetail(m_sessionID, messageID, emoji) ? 1 : 0;
}
int KRCMeetingChatService::ReactNewChatEmoji(const Pmx::CStringT<char> &messageID, int add,
                                             const Pmx::CStringT<char> &emoji) {
    // Only adding a reaction is counted; taking one back goes to the room without an event.
    if (add) Track(kChatReactEvent);
    return m_request.ReactNewChatEmoji(m_sessionID, messageID, add, emoji) ? 1 : 0;
}

// ---- store lookups --------------------------------------------------------------------------------

Pmx::OptionalField<KRCNewMeetingChatMessage>
KRCMeetingChatService::FindNewMeetingChatMessage(const Pmx::CStringT<char> &id) {
    // Looks at a thread and then at its comments before moving on to the next thread, and returns
    // a copy, so the caller's message does not follow later updates of the store. An unset result
    // means that the message is not held, not that it does not exist in the room.
    for (const KRCNewChatThreadItem &item : m_threads) {
        if (item.thread.messageID == id) return item.thread;
        for (const KRCNewMeetingChatMessage &comment : item.comments)
            if (comment.messageID == id) return comment;
    }
    return {};
}

namespace {
// The first thread item whose own thread id is threadID; null when none.
const KRCNewChatThreadItem *ThreadItemByThreadID(const std::vector<KRCNewChatThreadItem> &items,
                                                 const Pmx::CStringT<char> &threadID) {
    // Compares threadID, whereas ThreadItemByMessageID further down compares messageID; the two
    // are not interchangeable. The returned pointer leads into the vector and ends with the next
    // insertion or removal, which is why both callers copy from it at once.
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const KRCNewChatThreadItem &item) { return item.thread.threadID == threadID; });
    return it == items.end() ? nullptr : &*it;
}
} // namespace

Pmx::OptionalField<KRCNewMeetingChatMessage>
KRCMeetingChatService::FindNewMeetingChatThread(const Pmx::CStringT<char> &id) {
    const KRCNewChatThreadItem *item = ThreadItemByThreadID(m_threads, id);
    return item ? Pmx::OptionalField<KRCNewMeetingChatMessage>(item->thread)
                : Pmx::OptionalField<KRCNewMeetingChatMessage>();
}

Pmx::OptionalField<KRCNewChatThreadItem>
KRCMeetingChatService::FindNewMeetingChatThreadItem(const Pmx::CStringT<char> &id) {
    const KRCNewChatThreadItem *item = ThreadItemByThreadID(m_threads, id);
    return item ? Pmx::OptionalField<KRCNewChatThreadItem>(*item) : Pmx::OptionalField<KRCNewChatThreadItem>();
}

// ---- reports of the room ----------------------------------------------------------------------------

void KRCMeetingChatService::OnParseDone(KRCNotification *notification) {
    // A notification without a room message, or one with an event this service did not register,
    // is ignored. The payload belongs to the message, so handlers copy what they want to keep.
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// Response and notification share one event name but carry different payload types, so the message
// type must be checked before either handler reads the payload.
void KRCMeetingChatService::HandleEventChatInfo(const KRCMessage *message) {
    if (message->messageType == KRCRoomMessageTypeNotification) return HandleMeetingChatInfoNoti(message);
    if (message->messageType == KRCRoomMessageTypeResponse) return HandleMeetingChatInfoResp(message);
    KRC_LINE(3) << "unexpected message type:" << message->messageType << " when handle event:" << message->eventName;
}

void KRCMeetingChatService::HandleChatMessage(const KRCMessage *message) {
    if (message->messageType == KRCRoomMessageTypeNotification) return HandleMeetingChatMessageNot(message);
    if (message->messageType == KRCRoomMessageTypeResponse) return HandleChatMessageRes(message);
    KRC_LINE(3) << "unexpected message type:" << message->messageType << " when handle event:" << message->eventName;
}

void KRCMeetingChatService::HandleMeetingChatInfoResp(const KRCMessage *message) {
    const KRCMeetingChatInitInfo *info = RoomMessagePayload<KRCMeetingChatInitInfo>(message);
    if (!info) return;
    // The whole response is stored before the first sink is told, so a sink reacting to the first
    // call already finds the new session id and switches. A change of the ready-for-load flag is
    // not announced from here, only from the notification handler.
    m_pmcForBackend = info->isPMCForBackendEnabled;
    m_pmcUserType = info->pmcUserType;
    m_pmcTipNeedShow = info->pmcTipNeedShow;
    m_teamChat = info->isTeamChatEnabled;
    m_newChatExperience = info->isNewChatExperience;
    m_replyDisabled = info->isReplyChatDisabled;
    // From here on, reports are measured against this session: HandleNewMeetingChatNot and
    // SessionMessages discard what belongs to another one. m_myJID, stored next, decides who sent
    // a message that has no sender GUID.
    m_sessionID = info->sessionID;
    m_myJID = info->myJID;
    m_readyForLoad = info->isReadyForLoadMessage;
    m_editEnabled = info->isEditMessageEnabled;
    m_reactEmojiEnabled = info->isReactEmojiEnabled;
    m_onlySelectedEmojis = info->isOnlySelectedEmojisEnabled;
    m_hyperlinksAllowed = info->isAllowHyperlinks;
    Tell("HandleMeetingChatInfoResp", "OnUpdatePMCInfo(isPMCForBackendEnabled, isTeamChatEnabled)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnUpdatePMCInfo(m_pmcForBackend, m_teamChat); });
    Tell("HandleMeetingChatInfoResp", "OnUpdatePMCTip(pmcUserType, pmcTipNeedShow)",
         [&](IKRCMeetingChatServiceSink &s) {
             s.OnUpdatePMCTip(static_cast<KRCPMCUserType>(m_pmcUserType), m_pmcTipNeedShow);
         });
}

// The notification carries only the tip fields and the ready flag; the session id and the feature
// switches stay as the last response left them. The tip is announced each time, the ready flag
// only when it changes.
void KRCMeetingChatService::HandleMeetingChatInfoNoti(const KRCMessage *message) {
    const KRCMeetingChatInfoNot *info = RoomMessagePayload<KRCMeetingChatInfoNot>(message);
    if (!info) return;
    m_pmcUserType = info->pmcUserType;
    m_pmcTipNeedShow = info->pmcTipNeedShow;
    Tell("HandleMeetingChatInfoNoti", "OnUpdatePMCTip(pmcUserType, pmcTipNeedShow)",
         [&](IKRCMeetingChatServiceSink &s) {
             s.OnUpdatePMCTip(static_cast<KRCPMCUserType>(m_pmcUserType), m_pmcTipNeedShow);
         });
    // The comparison must come before the assignment, or a change could no longer be seen. A
    // repeated notification with the same flag ends here, which spares the sinks a second signal
    // to load.
    if (info->isReadyForLoadMessage == m_readyForLoad) return;
    m_readyForLoad = info->isReadyForLoadMessage;
    Tell("HandleMeetingChatInfoNoti", "OnIsReadyForLoadMessageChanged()",
         [](IKRCMeetingChatServiceSink &s) { s.OnIsReadyForLoadMessageChanged(); });
}

void KRCMeetingChatService::HandleChatDisplaySettingsNot(const KRCMessage *message) {
    const KRCMTChatDisplaySettingsNot *note = RoomMessagePayload<KRCMTChatDisplaySettingsNot>(message);
    if (!note) return;
    // The settings are kept in the meeting context, not in this service. Without a context they
    // are not stored, but the sinks still hear of them.
    if (KRCMeetingContext *meeting = GetMeetingContext()) {
        meeting->SetIsShowChatNotificationOnKR(note->isShowChatNotificationOnKR);
        meeting->SetIsShowChatListOnKR(note->isShowChatListOnKR);
    }
    Tell("HandleChatDisplaySettingsNot", "OnChatDisplaySettingsNotification(note)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnChatDisplaySettingsNotification(*note); });
}

void KRCMeetingChatService::HandleMeetingChatPrivilegeNot(const KRCMessage *message) {
    const KRCMeetingChatPrivilege *privilege = RoomMessagePayload<KRCMeetingChatPrivilege>(message);
    if (!privilege) return;
    // This stored privilege is what the sending rules below read, so it is replaced before the
    // sinks are told; a sink that asks CanSendMessage in its callback gets the new rule.
    if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetMeetingChatPrivilege(*privilege);
    Tell("HandleMeetingChatPrivilegeNot", "OnMeetingChatPrivilegeNotification(chatPrivilege)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnMeetingChatPrivilegeNotification(*privilege); });
}

void KRCMeetingChatService::HandleNewMeetingChatResponse(const KRCMessage *message) {
    const KRCNewMeetingChatRes *res = RoomMessagePayload<KRCNewMeetingChatRes>(message);
    // Only action 2, sending, and action 4, editing, are handled. Success needs no call, because
    // the message itself comes in a separate report; a failure is passed on with the request id so
    // that the sink can match it to its own request.
    if (!res || (res->action != 2 && res->action != 4)) return;
    KRC_LINE(2) << (res->action == 2 ? "send new chat message " : "edit new chat message ")
                << (res->result == 0 ? "succeeded" : "failed");
    if (res->result == 0) return;
    Tell("HandleNewMeetingChatResponse", "OnSendMessageFailed(res.requestID)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnSendMessageFailed(res->requestID); });
}

// Completes a message in place with what the room leaves to the client: whether this device's user
// sent it, and corrected type and permission fields. It has to run before a message is stored or
// reported, because the Can... checks rely on these fields.
void KRCMeetingChatService::HandleNewChatMessage(KRCNewMeetingChatMessage &message) {
    if (!message.senderUserGUID.IsEmpty()) {
        auto *participants = dynamic_cast<KRCParticipantHelper *>(
            (m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr));
        const std::shared_ptr<IKRCParticipantList> list =
            participants ? participants->GetCurrentConfParticipantList().lock() : nullptr;
        // Without a participant list the GUID cannot be compared with the user's own, and the
        // message keeps the values it arrived with, including the fields treated below.
        if (!list) return;
        const KRCParticipant *sender = list->ParticipantByUserGUID(message.senderUserGUID);
        const KRCParticipant *myself = list->Myself();
        // The sender must be found in the list and the user's own entry must exist; equal GUIDs
        // alone are not enough.
        message.isSentByMe = sender && myself && message.senderUserGUID == myself->userGUID ? 1 : 0;
    } else {
        // Without a sender GUID, the JID from the chat info response is the only way to recognize
        // the user's own messages.
        message.isSentByMe = message.senderJID == m_myJID ? 1 : 0;
    }
    // An image without a file id is treated as a file from here on, so later checks and sinks see
    // the changed type.
    if (message.messageType == KRCMeetingChatMessageTypeImage && message.fileID.IsEmpty())
        message.messageType = KRCMeetingChatMessageTypeFile;
    if (message.isNotExist) message.canBeReplied = 0;
    // CanEditMessage reads an unsupportType of 0 as not editable, so this also rules out editing a
    // message without a type.
    if (message.messageType == KRCMeetingChatMessageTypeNone) message.unsupportType = 0;
    // A message from outside the current meeting can be neither deleted nor replied to, whatever
    // the room sent for it.
    if (!message.isCurrentMeetingMessage) message.canBeDeleted = message.canBeReplied = 0;
    // Orders the reactions by emojiNumber3, ascending. The sort is stable, so entries with equal
    // numbers keep the order in which the room listed them.
    std::stable_sort(
        message.emojiCounts.begin(), message.emojiCounts.end(),
        [](const KRCChatEmojiCountInfo &a, const KRCChatEmojiCountInfo &b) { return a.emojiNumber3 < b.emojiNumber3; });
}

// Filters a batch down to the current session and completes each message that is kept. The input
// belongs to the const payload, so HandleNewChatMessage works on the copy in out. The order of the
// batch is preserved, which matters for MessageLoaded.
std::vector<KRCNewMeetingChatMessage>
KRCMeetingChatService::SessionMessages(const std::vector<KRCNewMeetingChatMessage> &in) {
    std::vector<KRCNewMeetingChatMessage> out;
    for (const KRCNewMeetingChatMessage &m : in) {
        if (m.sessionID != m_sessionID) continue;
        out.push_back(m);
        HandleNewChatMessage(out.back());
    }
    return out;
}

void KRCMeetingChatService::HandleNewMeetingChatNot(const KRCMessage *message) {
    const KRCNewMeetingChatNot *payload = RoomMessagePayload<KRCNewMeetingChatNot>(message);
    if (!payload) return;
    const KRCNewMeetingChatNot &note = *payload;
    // Copies, because HandleNewChatMessage changes them and the payload is const. A missing part
    // becomes a default message; for the comment, note.comment still tells whether there was one.
    KRCNewMeetingChatMessage thread = note.thread.value_or(KRCNewMeetingChatMessage{});
    KRCNewMeetingChatMessage comment = note.comment.value_or(KRCNewMeetingChatMessage{});
    switch (note.type) {
    case 1:
    case 2:
    case 3:
        // For types 1 to 3, received, sent and deleted, the thread's session decides for the
        // comment too. A comment always comes with its thread here, and its presence selects the
        // comment variant of the step.
        if (thread.sessionID != m_sessionID) return;
        HandleNewChatMessage(thread);
        if (note.comment) HandleNewChatMessage(comment);
        if (note.type == 1) return note.comment ? CommentReceived(comment, thread) : ThreadReceived(thread);
        if (note.type == 2) return note.comment ? CommentSent(comment, thread) : ThreadSent(thread);
        return note.comment ? CommentDeleted(comment, thread) : ThreadDeleted(thread);
    case 4:
        // Unlike a single message, a batch is not dropped as a whole: messages of other sessions
        // are removed one by one. The sinks are told even if none are left.
        return MessagesUpdated(SessionMessages(note.messages));
    case 5:
        return EmojiUpdated(SessionMessages(note.messages));
    case 6:
        // For a load, the filter must match the session as well as each message, since the filter
        // and the history flags would otherwise be applied to the wrong session.
        if (note.filter.sessionID != m_sessionID) return;
        return MessageLoaded(note.filter, note.result, SessionMessages(note.messages), note.hasMoreHistory,
                             note.hasMoreRecent);
    case 7:
        // Emoji details are passed straight to the sinks, with their page flags, and are not kept
        // in the store.
        if (note.emojiDetail.sessionID != m_sessionID) return;
        return Tell(
            "HandleNewMeetingChatNot", "OnEmojiDetail(messageID, emojiCode, isFirstPage, isLastPage, emojiSenders)",
            [&](IKRCMeetingChatServiceSink &s) {
                s.OnEmojiDetail(note.emojiDetail.messageID, note.emojiDetail.emoji, note.emojiDetail.isFirstPage,
                                note.emojiDetail.isLastPage, note.emojiDetail.emojiSenders);
            });
    default:
        return;
    }
}

// ---- the threaded store and its report steps -----------------------------------------------------------

namespace {
// The reports' sink calls are named after the handler that received them.
constexpr const char *kNewChatHandler = "HandleNewMeetingChatNot";
} // namespace

// Finds a thread by its message id, which is also what a comment's threadID refers to. The
// iterator is valid only until m_threads changes, and end() means that the thread is not held.
std::vector<KRCNewChatThreadItem>::iterator
KRCMeetingChatService::ThreadItemByMessageID(const Pmx::CStringT<char> &messageID) {
    return std::find_if(m_threads.begin(), m_threads.end(),
                        [&](const KRCNewChatThreadItem &item) { return item.thread.messageID == messageID; });
}

// A thread replaces the first thread with its message id (its comments kept); a comment's thread id names its thread
// by the thread's message id, and the comment replaces the first comment with its id there. Otherwise each is
// appended when add is set; a comment whose thread is not held, and a message of no sub type, change nothing.
void KRCMeetingChatService::MergeMessage(const KRCNewMeetingChatMessage &message, bool add) {
    if (message.messageSubType == KRCMeetingChatMessageSubTypeThread) {
        const auto item = ThreadItemByMessageID(message.messageID);
        if (item != m_threads.end())
            item->thread = message;
        else if (add)
            m_threads.push_back({message, {}});
        return;
    }
    if (message.messageSubType != KRCMeetingChatMessageSubTypeComment) return;
    const auto item = ThreadItemByMessageID(message.threadID);
    if (item == m_threads.end()) return;
    const auto comment =
        std::find_if(item->comments.begin(), item->comments.end(),
                     [&](const KRCNewMeetingChatMessage &m) { return m.messageID == message.messageID; });
    if (comment != item->comments.end())
        *comment = message;
    else if (add)
        item->comments.push_back(message);
}

void KRCMeetingChatService::UpdateOrAddMessage(const KRCNewMeetingChatMessage &message) { MergeMessage(message, true); }
void KRCMeetingChatService::UpdateExistingMessage(const KRCNewMeetingChatMessage &message) {
    MergeMessage(message, false);
}
// Removing a thread takes its comments with it, since they are stored in the same item. An unknown
// id changes nothing.
void KRCMeetingChatService::RemoveThreadMessage(const Pmx::CStringT<char> &messageID) {
    const auto item = ThreadItemByMessageID(messageID);
    if (item != m_threads.end()) m_threads.erase(item);
}
void KRCMeetingChatService::RemoveCommentMessage(const Pmx::CStringT<char> &commentMessageID,
                                                 const Pmx::CStringT<char> &threadMessageID) {
    const auto item = ThreadItemByMessageID(threadMessageID);
    if (item == m_threads.end()) return;
    const auto comment =
        std::find_if(item->comments.begin(), item->comments.end(),
                     [&](const KRCNewMeetingChatMessage &m) { return m.messageID == commentMessageID; });
    if (comment != item->comments.end()) item->comments.erase(comment);
}

void KRCMeetingChatService::ThreadReceived(const KRCNewMeetingChatMessage &thread) {
    UpdateOrAddMessage(thread);
    Tell(kNewChatHandler, "OnThreadReceived(thread)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnThreadReceived(thread); });
}

void KRCMeetingChatService::CommentReceived(const KRCNewMeetingChatMessage &comment,
                                            const KRCNewMeetingChatMessage &thread) {
    // The thread has to be merged first: MergeMessage drops a comment whose thread is not held, so
    // in the reverse order the first comment on an unknown thread would be lost.
    UpdateOrAddMessage(thread);
    UpdateOrAddMessage(comment);
    Tell(kNewChatHandler, "OnCommentReceived(comment, thread)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnCommentReceived(comment, thread); });
}

// A message still being sent is reported but kept only once the room has sent it.
void KRCMeetingChatService::ThreadSent(const KRCNewMeetingChatMessage &thread) {
    if (thread.state != KRCMeetingChatMessageStateSending) UpdateOrAddMessage(thread);
    Tell(kNewChatHandler, "OnThreadSent(thread)", [&](IKRCMeetingChatServiceSink &s) { s.OnThreadSent(thread); });
}

void KRCMeetingChatService::CommentSent(const KRCNewMeetingChatMessage &comment,
                                        const KRCNewMeetingChatMessage &thread) {
    // The comment's state decides for both, so while it is still being sent the thread is not
    // refreshed either. Otherwise the order is again thread first, then comment.
    if (comment.state != KRCMeetingChatMessageStateSending) {
        UpdateOrAddMessage(thread);
        UpdateOrAddMessage(comment);
    }
    Tell(kNewChatHandler, "OnCommentSent(comment, thread)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnCommentSent(comment, thread); });
}

void KRCMeetingChatService::ThreadDeleted(const KRCNewMeetingChatMessage &thread) {
    // The sinks are told even if the thread was not held, for instance because it was never
    // loaded; they get the thread from the report, not from the store.
    RemoveThreadMessage(thread.messageID);
    Tell(kNewChatHandler, "OnThreadDeleted(thread)", [&](IKRCMeetingChatServiceSink &s) { s.OnThreadDeleted(thread); });
}

// The thread comes along with its new comment count; it replaces the stored one, never adds one.
void KRCMeetingChatService::CommentDeleted(const KRCNewMeetingChatMessage &comment,
                                           const KRCNewMeetingChatMessage &thread) {
    RemoveCommentMessage(comment.messageID, thread.messageID);
    UpdateExistingMessage(thread);
    Tell(kNewChatHandler, "OnCommentDeleted(comment, thread)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnCommentDeleted(comment, thread); });
}

void KRCMeetingChatService::MessagesUpdated(const std::vector<KRCNewMeetingChatMessage> &messages) {
    // An update concerns only messages already held. One that was never loaded is not added, as it
    // would land at the end of the list out of its place, but it is still part of what the sinks
    // receive.
    for (const KRCNewMeetingChatMessage &m : messages)
        UpdateExistingMessage(m);
    Tell(kNewChatHandler, "OnMessagesUpdated(messagesList)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnMessagesUpdated(messages); });
}

void KRCMeetingChatService::EmojiUpdated(const std::vector<KRCNewMeetingChatMessage> &messages) {
    for (const KRCNewMeetingChatMessage &m : messages)
        UpdateExistingMessage(m);
    Tell(kNewChatHandler, "OnEmojiUpdated(messagesList)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnEmojiUpdated(messages); });
}

// Only a load that worked is kept; loaded threads not yet held go to the end of the list. The sinks hear of every
// load.
void KRCMeetingChatService::MessageLoaded(const KRCChatMessageSyncFilter &filter, int result,
                                          const std::vector<KRCNewMeetingChatMessage> &messages, int hasMoreHistory,
                                          int hasMoreRecent) {
    // Here a nonzero result stands for a load that worked, while in HandleNewMeetingChatResponse
    // zero is the success.
    if (result) {
        // Only a load of threads says whether there are more threads. For a load of comments,
        // hasMoreHistory concerns that load alone and reaches the sinks without changing the flag.
        if (filter.sync == KRCMeetingChatMessageSubTypeThread) m_moreThreadsToLoad = hasMoreHistory;
        // Merged in the order of the batch. A comment is kept only if its thread is already stored
        // or stands earlier in the same batch.
        for (const KRCNewMeetingChatMessage &m : messages)
            UpdateOrAddMessage(m);
    }
    Tell(kNewChatHandler,
         "OnMessageLoaded(newMeetingChatNot.filter, newMeetingChatNot.result, messagesList, "
         "newMeetingChatNot.hasMoreHistory, newMeetingChatNot.hasMoreRecent)",
         [&](IKRCMeetingChatServiceSink &s) {
             s.OnMessageLoaded(filter, result, messages, hasMoreHistory, hasMoreRecent);
         });
}

// ---- the legacy chat ------------------------------------------------------------------------------

void KRCMeetingChatService::HandleChatMessageRes(const KRCMessage *message) {
    const KRCChatMessageRes *res = RoomMessagePayload<KRCChatMessageRes>(message);
    if (!res) return;
    Tell("HandleChatMessageRes", "OnChatMessageResponse(res)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnChatMessageResponse(*res); });
}

void KRCMeetingChatService::HandleMeetingChatMessageNot(const KRCMessage *message) {
    const KRCMTMeetingChatMessageNot *note = RoomMessagePayload<KRCMTMeetingChatMessageNot>(message);
    if (!note) return;
    // The store is brought up to date first, so a sink that calls Old_CanDeleteMessage from its
    // callback already finds the new messages.
    OnUpdateMeetingChatMessages(*note);
    Tell("HandleMeetingChatMessageNot", "OnMeetingChatMessagesNotification(note)",
         [&](IKRCMeetingChatServiceSink &s) { s.OnMeetingChatMessagesNotification(*note); });
}

// Ascending by sequence number, one message per number: a later copy of a number replaces the stored one.
void KRCMeetingChatService::OnUpdateMeetingChatMessages(const KRCMTMeetingChatMessageNot &note) {
    for (const KRCMeetingChatMessage &m : note.messages) {
        const auto same = std::find(m_legacyMessages.begin(), m_legacyMessages.end(), m);
        // A message equal to a stored one changes nothing and is not considered again for the
        // attendee list; equality is the message type's own operator.
        if (same != m_legacyMessages.end()) continue;
        UpdateChattedWebinarAttendeeListIfNeeded(m);
        auto it = m_legacyMessages.end();
        bool replaced = false;
        // Walks back from the end, which is short when new messages carry the highest numbers.
        // With 3, 5, 8 stored, 6 passes 8, stops at 5 and goes in before 8; a changed 5 passes 8
        // and overwrites the stored 5. The smallest number walks to begin() and is inserted there.
        while (it != m_legacyMessages.begin() && !replaced) {
            const auto before = std::prev(it);
            if (before->index < m.index) break;
            if (before->index == m.index) {
                *before = m;
                replaced = true;
            } else {
                it = before;
            }
        }
        if (!replaced) m_legacyMessages.insert(it, m);
    }
}

} // namespace KRC

// ---- webinar attendees who chatted -----------------------------------------------------------------

namespace KRC {

// Records the webinar attendees with whom a private exchange is possible later:
// Old_CanSendMessageTo allows a message to an individual with panelists in copy only for ids in
// this list. Outside webinars, and for messages with messageFlag21 set, nothing is recorded.
void KRCMeetingChatService::UpdateChattedWebinarAttendeeListIfNeeded(const KRCMeetingChatMessage &message) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !meeting->GetMeetingInfo().isWebinar || message.messageFlag21) return;
    KRCParticipant attendee;
    // messageFlag4 decides which end of the message is the attendee: when set, the receiver of an
    // individual message with panelists in copy; when not set, the sender. The second case
    // compares message types with <, so it depends on the numeric order of the enum values.
    if (message.messageFlag4 && message.msgType == KRCMeetingChatMSGTypeToIndividualCCPanelist) {
        attendee.name = message.receiverDisplayName;
        attendee.id = message.receiverUserID;
    } else if (!message.messageFlag4 && message.msgType < KRCMeetingChatMSGTypeToIndividualCCPanelist) {
        const std::shared_ptr<IKRCParticipantList> list = ListWithoutBackstage();
        if (!list) return;
        const KRCParticipant *sender = list->ParticipantByUserId(message.senderUserID);
        // A sender found in the list who is not view-only is no attendee and is left out. A sender
        // not found in the list is still recorded, from the name and id in the message.
        if (sender && !sender->isViewOnlyUser) return;
        attendee.name = message.senderDisplayName;
        attendee.id = message.senderUserID;
    } else {
        return;
    }
    // Set by hand, since the entry is built from the message and not copied from a participant
    // list.
    attendee.isViewOnlyUser = 1;
    // The log shows only whether there was a name, never the name itself.
    KRC_LINE(1) << "add webinar chatted attendee, userName:" << (attendee.name.str().empty() ? "" : "*****")
                << ", userID:" << attendee.id;
    m_chattedAttendees.AddParticipant(attendee);
}

// Appends copies to out without clearing it, so a caller that reuses a vector has to empty it
// first. Entries whose participant is gone by the time of the lock are skipped.
void KRCMeetingChatService::Old_GetWebinarChattedAttendees(std::vector<KRCParticipant> &out) {
    std::vector<std::weak_ptr<KRCParticipant>> present;
    m_chattedAttendees.GetParticipantsInMeeting(present, Filter4ValidReal);
    for (const std::weak_ptr<KRCParticipant> &weak : present)
        if (const std::shared_ptr<KRCParticipant> p = weak.lock()) out.push_back(*p);
}

} // namespace KRC

// ---- sending rules ------------------------------------------------------------------------------------

namespace KRC {

// Every missing link, be it the service, the helper, the expected helper type or a list that has
// expired, ends in null, so callers need just one test. The shared pointer keeps the list alive
// while they use participants from it.
std::shared_ptr<IKRCParticipantList> KRCMeetingChatService::ConfList() const {
    auto *participants = dynamic_cast<KRCParticipantHelper *>(
        (m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr));
    return participants ? participants->GetCurrentConfParticipantList().lock() : nullptr;
}

// A different list from the one ConfList gives. The sending rules take the user's own role from
// ConfList and look up other people here, so the two must not be swapped.
std::shared_ptr<IKRCParticipantList> KRCMeetingChatService::ListWithoutBackstage() const {
    auto *participants = dynamic_cast<KRCParticipantHelper *>(
        (m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr));
    return participants ? participants->GetCurrentExpectInBackstageParticipantList().lock() : nullptr;
}

// Says whether the user may write at all, before any receiver is chosen. Digital signage rooms
// never may, and a host or cohost may under any privilege.
int KRCMeetingChatService::IsSendMessageAvailable() {
    if (!m_pKaloRoomsService || m_pKaloRoomsService->GetRoomSettings().isDigitalSignage) return 0;
    const std::shared_ptr<IKRCParticipantList> conf = ConfList();
    if (!conf) return 0;
    if (conf->AmIHostOrCohost()) return 1;
    const KRCMeetingContext *meeting = GetMeetingContext();
    const int privilege = meeting ? meeting->GetMeetingChatPrivilege().privilegeType : -1;
    // For everyone else a missing privilege, a privilege limited to panelists and disabled
    // attendee chat mean no. Other values mean yes, except negative ones below -1, which the
    // default case also refuses.
    switch (privilege) {
    case -1:
    case KRCMeetingChatPrivilegeTypeAllPanelist:
    case KRCMeetingChatPrivilegeTypeDisableAttendeeChat:
        return 0;
    default:
        return privilege < -1 ? 0 : 1;
    }
}

int KRCMeetingChatService::IsParticipantValidChatUser(int userID) {
    const std::shared_ptr<IKRCParticipantList> list = ListWithoutBackstage();
    const KRCParticipant *p = list ? list->ParticipantByUserId(userID) : nullptr;
    // Not valid as a chat partner: someone not in the list, the user, a virtual assistant, anyone
    // with a nonzero userType, and view-only attendees, whom the webinar rules handle separately.
    if (!p || p->isMySelf || p->isVirtualAssistant || p->userType != 0 || p->isViewOnlyUser) return 0;
    if (p->webinarBOUserInfo && p->webinarBOUserInfo->userStatus != 0) return 0;
    return 1;
}

// The central rule for one receiver and type. It returns -1 when a participant list is missing and
// the question cannot be answered, otherwise 0 or 1; CanSendMessage folds the -1 into 0. A message
// to all needs no valid userID, so -1 may be passed for it.
int KRCMeetingChatService::PrivilegeAllowsSending(int userID, KRCMeetingChatMSGType type) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    const int privilege = meeting ? meeting->GetMeetingChatPrivilege().privilegeType : -1;
    const std::shared_ptr<IKRCParticipantList> conf = ConfList();
    const std::shared_ptr<IKRCParticipantList> list = ListWithoutBackstage();
    if (!conf || !list) return -1;
    auto asHost = [&] {
        if (type == KRCMeetingChatMSGTypeToAll) return 1;
        if (type == KRCMeetingChatMSGTypeToIndividual) return IsParticipantValidChatUser(userID);
        return 0;
    };
    // Under a privilege limited to hosts, an individual message is allowed only if the receiver is
    // a valid chat partner and is host or cohost right now.
    auto hostReachable = [&] {
        const KRCParticipant *p = list->ParticipantByUserId(userID);
        return p && IsParticipantValidChatUser(userID) && (p->isHost || p->isCohost) ? 1 : 0;
    };
    // The role comes before the privilege: a host or cohost is not bound by the setting, and the
    // same rule then serves everyone under the All privilege.
    if (conf->AmIHostOrCohost()) return asHost();
    switch (privilege) {
    case KRCMeetingChatPrivilegeTypeAll:
        return asHost();
    case KRCMeetingChatPrivilegeTypeHostPublic:
        if (type == KRCMeetingChatMSGTypeToAll) return 1;
        return type == KRCMeetingChatMSGTypeToIndividual ? hostReachable() : 0;
    case KRCMeetingChatPrivilegeTypeHost:
        return type == KRCMeetingChatMSGTypeToIndividual ? hostReachable() : 0;
    default:
        return 0;
    }
}

int KRCMeetingChatService::CanSendMessage(int userID, KRCMeetingChatMSGType type) {
    if (!m_pKaloRoomsService) return 0;
    // Turns the -1 for missing lists into a plain no: max(0, -1) is 0, while 0 and 1 pass
    // unchanged.
    return std::max(0, PrivilegeAllowsSending(userID, type));
}

// Finds the other side of a message: the receiver if the user sent it, otherwise the sender. A
// message not addressed to an individual has no single peer, so it succeeds with -1. False means
// that an individual peer is not in the list, and callers then refuse the action.
bool KRCMeetingChatService::PeerOf(const KRCNewMeetingChatMessage &message, int &peer) {
    peer = -1;
    if (message.receiverType != KRCMeetingChatMSGTypeToIndividual) return true;
    const std::shared_ptr<IKRCParticipantList> list = ListWithoutBackstage();
    const KRCParticipant *p =
        list ? list->ParticipantByUserGUID(message.isSentByMe ? message.receiverUserGUID : message.senderUserGUID)
             : nullptr;
    if (!p) return false;
    peer = p->id;
    return true;
}

// Replying is judged as sending a new message to the same audience: PeerOf supplies the user and
// the message's own receiver type is kept. A private message whose peer has left the list can
// therefore not be answered.
int KRCMeetingChatService::CanReplyMessage(const KRCNewMeetingChatMessage &message) {
    int peer = -1;
    if (!PeerOf(message, peer) || IsReplyChatDisabled()) return 0;
    return CanSendMessage(peer, static_cast<KRCMeetingChatMSGType>(message.receiverType));
}

int KRCMeetingChatService::CanEditMessage(const KRCNewMeetingChatMessage &message) {
    // Editing is for the user's own text messages of this meeting that have been delivered and
    // still exist. The peer and privilege checks follow, so an edit is refused once the user could
    // no longer send to that audience.
    if (!IsSendMessageAvailable() || !IsEditMessageEnabled() || message.isDeleted || message.unsupportType == 0 ||
        !message.isSentByMe || message.messageType != KRCMeetingChatMessageTypeText ||
        (message.state != KRCMeetingChatMessageStateSent && message.state != KRCMeetingChatMessageStateReceived) ||
        message.isNotExist || !message.isCurrentMeetingMessage)
        return 0;
    int peer = -1;
    if (!PeerOf(message, peer)) return 0;
    return CanSendMessage(peer, static_cast<KRCMeetingChatMSGType>(message.receiverType));
}

// Unlike editing, this does not ask whether the user may still send; a host or cohost may delete
// anyone's message, others only their own. canBeDeleted was already cleared by
// HandleNewChatMessage for messages from outside the current meeting.
int KRCMeetingChatService::CanDeleteMessage(const KRCNewMeetingChatMessage &message) {
    if (message.isDeleted || !IsDeleteChatEnabled() || !message.canBeDeleted || message.isNotExist) return 0;
    const std::shared_ptr<IKRCParticipantList> conf = ConfList();
    if (!conf) return 0;
    return conf->AmIHostOrCohost() || message.isSentByMe != 0 ? 1 : 0;
}

// Asks only whether reactions are possible on this message at all. CanReactMessageWithEmoji adds
// the check of the audience, so a reaction needs the same right as a message to that audience.
int KRCMeetingChatService::IsReactMessageWithEmojiAvailable(const KRCNewMeetingChatMessage &message) {
    return IsSendMessageAvailable() && IsReactEmojiEnabled() && !message.isDeleted && !message.isNotExist &&
                   message.isCurrentMeetingMessage
               ? 1
               : 0;
}

int KRCMeetingChatService::CanReactMessageWithEmoji(const KRCNewMeetingChatMessage &message) {
    int peer = -1;
    if (!PeerOf(message, peer) || !IsReactMessageWithEmojiAvailable(message)) return 0;
    return CanSendMessage(peer, static_cast<KRCMeetingChatMSGType>(message.receiverType));
}

int KRCMeetingChatService::CanControlChatPrivilege() {
    const std::shared_ptr<IKRCParticipantList> conf = ConfList();
    if (!conf || !conf->AmIHostOrCohost()) return 0;
    auto *meetingHelper =
        dynamic_cast<IKRCMeetingHelper *>(m_pKaloRoomsService->GetServiceInterface(kMeetingHelperName));
    if (!meetingHelper || meetingHelper->GetConfSessionType() == KRCConfSessionTypeBOInBO) return 0;
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return 0;
    if (!meeting->GetMeetingInfo().isWebinar) return 1;
    // In an ordinary meeting being host or cohost is enough; a webinar also requires the room to
    // list the feature among those it supports.
    const KRCPreMeetingContext *preMeeting = GetPreMeetingContext();
    return preMeeting && preMeeting->GetFeatureListInfo().supportsChatPrivilegeControl ? 1 : 0;
}

int KRCMeetingChatService::Old_CanDeleteMessage(const Pmx::CStringT<char> &messageID) {
    if (messageID.IsEmpty() || !m_pKaloRoomsService) return 0;
    const KRCPreMeetingContext *preMeeting = GetPreMeetingContext();
    if (!preMeeting || !preMeeting->GetFeatureListInfo().supportsSendMeetingChat || !IsDeleteChatEnabled()) return 0;
    // Judged by the stored legacy message, so an id that has not been reported yet, or was cleared
    // with the meeting, gives 0. For anyone but a host or cohost, messageFlag4 of that message is
    // the answer.
    const auto found = std::find_if(m_legacyMessages.begin(), m_legacyMessages.end(),
                                    [&](const KRCMeetingChatMessage &m) { return m.messageID == messageID; });
    if (found == m_legacyMessages.end() || found->messageFlag21 || !found->messageFlag22) return 0;
    const std::shared_ptr<IKRCParticipantList> conf = ConfList();
    if (!conf) return 0;
    return conf->AmIHostOrCohost() ? 1 : found->messageFlag4;
}

// Differs from IsSendMessageAvailable only in webinars: there anyone who is not view-only may
// write, and a view-only attendee needs isAttendeeChatAllowed together with an All or AllPanelist
// privilege.
int KRCMeetingChatService::Old_IsSendMessageAvailable() {
    if (!m_pKaloRoomsService || m_pKaloRoomsService->GetRoomSettings().isDigitalSignage) return 0;
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (meeting && meeting->GetMeetingInfo().isWebinar) {
        if (!meeting->GetMeetingInfo().isViewOnly) return 1;
        const KRCMeetingChatPrivilege &p = meeting->GetMeetingChatPrivilege();
        return p.isAttendeeChatAllowed != 0 && (p.privilegeType == KRCMeetingChatPrivilegeTypeAll ||
                                                p.privilegeType == KRCMeetingChatPrivilegeTypeAllPanelist)
                   ? 1
                   : 0;
    }
    return IsSendMessageAvailable();
}

// Outside webinars this is CanSendMessage. In a webinar the answer depends on the side: a
// view-only attendee can reach panelists or, under All, everyone, while the other side is judged
// by receiver type and by the separate panelist privilege.
int KRCMeetingChatService::Old_CanSendMessageTo(int userID, KRCMeetingChatMSGType type) {
    if (!m_pKaloRoomsService || !ConfList() || !ListWithoutBackstage()) return 0;
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !meeting->GetMeetingInfo().isWebinar) return CanSendMessage(userID, type);
    const KRCMeetingChatPrivilege &p = meeting->GetMeetingChatPrivilege();
    const bool host = ConfList()->AmIHostOrCohost() != 0;
    if (meeting->GetMeetingInfo().isViewOnly) {
        if (p.isAttendeeChatAllowed == 0) return 0;
        if (p.privilegeType == KRCMeetingChatPrivilegeTypeAllPanelist) return type == KRCMeetingChatMSGTypeToPanelist;
        if (p.privilegeType == KRCMeetingChatPrivilegeTypeAll)
            return type == KRCMeetingChatMSGTypeToAll || type == KRCMeetingChatMSGTypeToPanelist;
        return 0;
    }
    switch (type) {
    case KRCMeetingChatMSGTypeToAll:
        // An unset panelist privilege counts as permission. If it is set, only the value 2 lets
        // someone who is neither host nor cohost write to all.
        return host || !p.panelistPrivilegeType || p.panelistPrivilegeType.Get() == 2 ? 1 : 0;
    case KRCMeetingChatMSGTypeToPanelist:
        return 1;
    case KRCMeetingChatMSGTypeToIndividualCCPanelist:
        if (!IsPrivateChatEnabled()) return 0;
        // The same panelist privilege as for messages to all, written as a refusal: a value that
        // is set and is not 2 stops anyone but a host or cohost.
        if (!host && p.panelistPrivilegeType && p.panelistPrivilegeType.Get() != 2) return 0;
        // The receiver must be in the list that UpdateChattedWebinarAttendeeListIfNeeded fills
        // from the legacy messages, so an attendee who has not taken part in the chat cannot be
        // addressed this way.
        return m_chattedAttendees.ParticipantByUserId(userID) ? 1 : 0;
    case KRCMeetingChatMSGTypeToIndividual:
        return IsPrivateChatEnabled() && IsParticipantValidChatUser(userID) ? 1 : 0;
    case KRCMeetingChatMSGTypeToBackstage: {
        auto *webinar = dynamic_cast<IKRCWebinarHelper *>(m_pKaloRoomsService->GetServiceInterface(kWebinarHelperName));
        if (!webinar || !webinar->SupportJoinOrLeaveBackstage()) return 0;
        // Backstage can be written to by a host or cohost from anywhere and by others only while
        // they are there themselves; a webinar without backstage support was refused just before.
        return host || webinar->IsInBackstage() ? 1 : 0;
    }
    default:
        return 0;
    }
}

} // namespace KRC
