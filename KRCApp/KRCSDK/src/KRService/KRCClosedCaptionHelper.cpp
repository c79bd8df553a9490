/*
 * Turns the caption events of the room session into stored state and sink calls, and answers
 * questions from that state. Events come in through the notification centre, OnParseDone picks a
 * handler by event name, and the handler passes the payload on to the store and the sinks.
 * Caption, transcription and language settings go to the meeting context, while the caption lines
 * and the history flag live in the helper itself. Two further observers work on those lines: one
 * refreshes avatars in place, the other empties the cache when the webinar breakout state changes.
 */
#include "KRService/KRCClosedCaptionHelper.h"

#include <algorithm>
#include <unordered_set>

#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCRoomReportRelay.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"
#include "Util/KRCWebinarRecords.h"

namespace KRC {

namespace {
// The number of lines LoadLTTCaptionMessage asks for in one request.
constexpr int kCaptionPageSize = 20;
// An absent word reads as if all its bits were clear. The bit index must be 0 to 63, because a
// wider shift of a 64-bit value is undefined. With the word 8, bit 3 gives true and bit 2 gives
// false.
bool CaptionBitSet(const Pmx::OptionalField<int64_t> &word, int bit) {
    return word.has_value() && ((static_cast<uint64_t>(word.Get()) >> bit) & 1U) != 0;
}
} // namespace

KRCClosedCaptionHelper::KRCClosedCaptionHelper(EnableCreate<KRCClosedCaptionHelper>::Private,
                                               KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The table is keyed by event name, and emplace keeps the entry already there, so a second
    // handler for the same name would be silently ignored.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventClosedCaption).name, &KRCClosedCaptionHelper::HandleClosedCaption);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventInterpretLanguageUpdate).name,
                       &KRCClosedCaptionHelper::HandleInterpretLanguageUpdateNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventLiveTranscription).name,
                       &KRCClosedCaptionHelper::HandleLiveTranscriptionNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventNewLTTCaption).name, &KRCClosedCaptionHelper::HandleNewLTTCaptionNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventLTTCaptionMessage).name,
                       &KRCClosedCaptionHelper::HandleLTTCaptionMessageNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without a session the helper still exists but observes nothing and has no request sink. The
    // getters then fall back to their defaults.
    if (!m_pKaloRoomsService) return;
    KRCNotificationCenter *centre = m_pKaloRoomsService->GetNotificationCenter();
    // All three observers are registered under `this`, which lets the destructor drop them with
    // one call. The lambdas capture the raw pointer, so they must not outlive the helper.
    centre->AddObserver(KRCChannel::kClosedCaption, this, [this](KRCNotification *n) { OnParseDone(n); });
    centre->AddObserver("kvoJidAvatarUpdate", this, [this](KRCNotification *n) { OnJidAvatarUpdate(n); });
    centre->AddObserver("kvoWebinarBOSessionInfo", this,
                        [this](KRCNotification *n) { OnWebinarBOSessionInfoUpdate(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCClosedCaptionHelper::~KRCClosedCaptionHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // This has to happen before the members go away, since a notification arriving later would run
    // a lambda on a destroyed helper.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    // Runs with or without a session, so the request object is left with no pointer to it.
    m_request.SetRequestSink(nullptr);
}

void KRCClosedCaptionHelper::CleanupMeetingData() {
    // A new meeting starts with 1, the same value as the member's initialiser, so history counts
    // as available until a loaded page says otherwise. The state held in the meeting context is
    // not touched here.
    m_hasMoreMessageHistoryOnKR = 1;
    m_messages.clear();
}

void KRCClosedCaptionHelper::AddSink(std::weak_ptr<IKRCClosedCaptionHelperSink> sink) {
    // The qualifier is needed: inside the class the plain name finds this member function and
    // hides the free function in the namespace.
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCClosedCaptionHelper::GetMeetingContext() const {
    // Null means there is no session or the session has no meeting context at the moment. The
    // callers below test for it each time and do not keep the pointer.
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCClosedCaptionHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// ---- questions ----------------------------------------------------------------------------------

const KRCClosedCaptionInfo &KRCClosedCaptionHelper::GetClosedCaptionInfo() {
    // The method returns a reference, so the fallback must outlive the call. One static default
    // record serves every call made without a meeting.
    static const KRCClosedCaptionInfo none;
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetClosedCaptionInfo() : none;
}

const Pmx::OptionalField<KRCLiveTranscriptionInfo> &KRCClosedCaptionHelper::GetLiveTranscriptionInfo() {
    static const Pmx::OptionalField<KRCLiveTranscriptionInfo> none;
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetLiveTranscriptionInfo() : none;
}

const KRCNewLTTCaptionInfo &KRCClosedCaptionHelper::GetNewLTTCaptionInfo() {
    static const KRCNewLTTCaptionInfo none;
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetNewLTTCaptionInfo() : none;
}

// With no meeting this reads the default record, so the answer is that record's initial value.
int KRCClosedCaptionHelper::IsAllowViewFullTranscript() { return GetNewLTTCaptionInfo().isAllowViewFullTranscript; }

// Says yes when all conditions hold together: a participant list and a meeting exist, the meeting
// allows the host to assign a caption editor, automated captions are on, this room is the host,
// and it is in the main session.
int KRCClosedCaptionHelper::CanEnableManualCc() {
    // A dynamic_cast of null yields null, so a missing session, a missing helper and a helper of
    // another type all end in the same test below.
    auto *participants = dynamic_cast<KRCParticipantHelper *>(
        (m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr));
    // Locking turns the weak reference into a shared one, which keeps the list alive until the
    // checks are done.
    const std::shared_ptr<IKRCParticipantList> list =
        participants ? participants->GetCurrentConfParticipantList().lock() : nullptr;
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!list || !meeting) return 0;
    if (!meeting->GetMeetingInfo().allowHostAssignCCEditor) return 0;
    if (!GetNewLTTCaptionInfo().isAutomatedCaptionFeatureOn) return 0;
    if (!list->AmIHost()) return 0;
    // The session is used without a test because a non-null list can only have come through a
    // non-null session. Keep the early return above if this is reordered.
    auto *breakout =
        dynamic_cast<IKRCBreakoutRoomHelper *>(m_pKaloRoomsService->GetServiceInterface(kBreakoutRoomHelperName));
    return breakout && breakout->IsInMainSession() ? 1 : 0;
}

// Works as a chain of exceptions: a test that matches answers 1, and 0 remains for the rest. An
// absent option word counts as clear bits, so a meeting without meetingOptionEx gets 1 at the
// first bit test.
int KRCClosedCaptionHelper::CanSaveCCForLegalNotice() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // No meeting means 1 here, the opposite of CanEnableManualCc, which answers 0 in that case.
    if (!meeting) return 1;
    const KRCMeetingInfo &info = meeting->GetMeetingInfo();
    if (!CaptionBitSet(info.meetingOptionEx, 51)) return 1;
    if (CaptionBitSet(info.meetingOptionEx, 28) && !CaptionBitSet(info.scheduleOption4, 8)) return 1;
    if (!CaptionBitSet(info.scheduleOption2, 37)) return 1;
    // With meetingOptionEx bit 51 and scheduleOption2 bit 37 set, and bit 28 clear, archiving bits
    // 0 and 24 both set leave the choice to scheduleOption4 bit 8: set gives 0, clear gives 1. If
    // either archiving bit is clear, the result is 0. When bit 28 is set, bit 8 must be set to get
    // this far.
    if (CaptionBitSet(info.archivingOptions, 0) && CaptionBitSet(info.archivingOptions, 24))
        return CaptionBitSet(info.scheduleOption4, 8) ? 0 : 1;
    return 0;
}

// Searches from the oldest line and returns a pointer into the cache, or null if the id is not
// there. Adding a line, merging a page or a cleanup can invalidate the pointer, so use it at once
// or copy the line.
const KRCLTTCaptionMessage *
KRCClosedCaptionHelper::GetLTTCaptionMessageByMessageID(const Pmx::CStringT<char> &messageID) {
    const auto it = std::find_if(m_messages.begin(), m_messages.end(),
                                 [&](const KRCLTTCaptionMessage &m) { return m.messageID == messageID; });
    return it == m_messages.end() ? nullptr : &*it;
}

// The result only says whether the request call succeeded. The lines themselves come later in a
// caption message notice, which merges them into the cache.
int KRCClosedCaptionHelper::LoadLTTCaptionMessage() {
    KRCLTTCaptionMessageSyncFilter filter;
    filter.count = kCaptionPageSize;
    // An empty cache has no line to page from, so the request carries no message id.
    if (m_messages.empty()) {
        filter.type = 1;
    } else {
        filter.type = 2;
        // The front is the oldest cached line and serves as the paging position. With lines a, b,
        // c cached, the request names a.
        filter.messageID = m_messages.front().messageID;
    }
    return m_request.LoadLTTCaptionMessage(filter) ? 1 : 0;
}

// ---- reports of the room ------------------------------------------------------------------------

void KRCClosedCaptionHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    // A notification without a room message is ignored, and so is an event name that has no entry
    // in the table.
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCClosedCaptionHelper::HandleClosedCaption(const KRCMessage *message) {
    // Answers and notices arrive under the same event name, so this handler splits them by kind.
    // The other kinds are left as the struct initialises them.
    KRCMessageKindHandlers<KRCClosedCaptionHelper> kinds;
    kinds.onResponse = &KRCClosedCaptionHelper::HandleClosedCaptionRes;
    kinds.onNotification = &KRCClosedCaptionHelper::HandleClosedCaptionNot;
    DispatchByKind(this, "HandleClosedCaption", message, kinds);
}

void KRCClosedCaptionHelper::HandleClosedCaptionNot(const KRCMessage *message) {
    RelayRoomReport<KRCClosedCaptionInfo>(
        m_sinks, this, message, "HandleClosedCaptionNot", "OnUpdateClosedCaptionNotification(info)",
        [this](const KRCClosedCaptionInfo &info) {
            // With no meeting context nothing is stored. The sink step below works from the
            // received info and does not need the context.
            if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetClosedCaptionInfo(info);
        },
        [](IKRCClosedCaptionHelperSink &s, const KRCClosedCaptionInfo &info) {
            s.OnUpdateClosedCaptionNotification(info);
        });
}

// The answer carries the room's new visibility and size; whether captions are available stays as it was.
void KRCClosedCaptionHelper::HandleClosedCaptionRes(const KRCMessage *message) {
    RelayRoomReport<KRCClosedCaptionRes>(
        m_sinks, this, message, "HandleClosedCaptionRes", "OnClosedCaptionResponse(res)",
        [this](const KRCClosedCaptionRes &res) {
            KRCMeetingContext *meeting = GetMeetingContext();
            if (!meeting) return;
            // The record is built anew, so a field not assigned here goes back to its default. A
            // field added to the record later has to be carried over here as `available` is.
            KRCClosedCaptionInfo info;
            info.available = meeting->GetClosedCaptionInfo().available;
            info.visible = res.visible;
            info.fontSize = res.fontSize;
            meeting->SetClosedCaptionInfo(info);
        },
        [](IKRCClosedCaptionHelperSink &s, const KRCClosedCaptionRes &res) { s.OnClosedCaptionResponse(res); });
}

void KRCClosedCaptionHelper::HandleInterpretLanguageUpdateNot(const KRCMessage *message) {
    RelayRoomReport<KRCInterpretLanguageInfoList>(
        m_sinks, this, message, "HandleInterpretLanguageUpdateNot", "OnUpdateInterpretLanguageNotification(infoList)",
        [this](const KRCInterpretLanguageInfoList &list) {
            if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetInterpretLanguageInfoList(list);
        },
        [](IKRCClosedCaptionHelperSink &s, const KRCInterpretLanguageInfoList &list) {
            s.OnUpdateInterpretLanguageNotification(list);
        });
}

void KRCClosedCaptionHelper::HandleLiveTranscriptionNot(const KRCMessage *message) {
    RelayRoomReport<KRCLiveTranscriptionNOT>(
        m_sinks, this, message, "HandleLiveTranscriptionNot", "OnLiveTranscriptionNotification(note)",
        [this](const KRCLiveTranscriptionNOT &note) {
            KRCMeetingContext *meeting = GetMeetingContext();
            // A notice without info leaves the stored transcription state as it was. The sink step
            // is still given the whole note, so a sink has to test the info itself.
            if (meeting && note.info.has_value()) meeting->SetLiveTranscriptionInfo(note.info.Get());
        },
        [](IKRCClosedCaptionHelperSink &s, const KRCLiveTranscriptionNOT &note) {
            s.OnLiveTranscriptionNotification(note);
        });
}

void KRCClosedCaptionHelper::HandleNewLTTCaptionNot(const KRCMessage *message) {
    RelayRoomReport<KRCNewLTTCaptionNOT>(
        m_sinks, this, message, "HandleNewLTTCaptionNot", "OnNewLTTLanguageNotification(note)",
        [this](const KRCNewLTTCaptionNOT &note) {
            KRCMeetingContext *meeting = GetMeetingContext();
            // The stored info is what IsAllowViewFullTranscript and CanEnableManualCc read later,
            // so a notice without info leaves their input unchanged.
            if (meeting && note.info.has_value()) meeting->SetNewLTTCaptionInfo(note.info.Get());
        },
        [](IKRCClosedCaptionHelperSink &s, const KRCNewLTTCaptionNOT &note) { s.OnNewLTTLanguageNotification(note); });
}

void KRCClosedCaptionHelper::HandleLTTCaptionMessageNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCLTTCaptionMessageNot>(message);
    // Actions outside 1 to 6 stop here, which is why the default branch of the switch can only
    // mean 6.
    if (!note || note->action < 1 || note->action > 6) return;
    // Apart from a loaded page, an action uses just the first line of the notice, and further
    // lines are ignored. The pointer refers into the message and is valid only during this call.
    const KRCLTTCaptionMessage *first = note->messages.empty() ? nullptr : &note->messages.front();
    switch (note->action) {
    case 1:
        if (!first) return;
        // The cache changes before the sinks are called, so a sink that asks for the list in its
        // callback already finds the new line.
        AppendMessage(*first);
        CallSinks(m_sinks, this, "HandleLTTCaptionMessageNot", "OnMessageAdd(*message)",
                  [&](IKRCClosedCaptionHelperSink &s) { s.OnMessageAdd(*first); });
        return;
    case 2:
    case 3:
        if (!first) return;
        // Actions 2 and 3 are treated alike. If the id is not cached the cache stays as it is, but
        // the sinks still receive the line.
        UpdateMessage(*first);
        CallSinks(m_sinks, this, "HandleLTTCaptionMessageNot", "OnMessageUpdate(*message)",
                  [&](IKRCClosedCaptionHelperSink &s) { s.OnMessageUpdate(*first); });
        return;
    case 4:
        if (!first) return;
        // An unsupported line is cached like an added one, and only the sink call differs.
        AppendMessage(*first);
        CallSinks(m_sinks, this, "HandleLTTCaptionMessageNot", "OnMessageNotSupported(*message)",
                  [&](IKRCClosedCaptionHelperSink &s) { s.OnMessageNotSupported(*first); });
        return;
    case 5:
        MergeLoadedPage(note->messages);
        // An empty page ends the history whatever its flag says, so a caller that loads while the
        // flag is set stops asking.
        m_hasMoreMessageHistoryOnKR = note->messages.empty() ? 0 : note->hasMoreHistory;
        CallSinks(
            m_sinks, this, "HandleLTTCaptionMessageNot", "OnMessageLoad(messages, m_hasMoreMessageHistoryOnKR)",
            [&](IKRCClosedCaptionHelperSink &s) { s.OnMessageLoad(note->messages, m_hasMoreMessageHistoryOnKR); });
        return;
    default:
        if (!first) return;
        // Replaces the whole line and not just its speaker tag, so the received message has to be
        // complete.
        UpdateMessage(*first);
        CallSinks(m_sinks, this, "HandleLTTCaptionMessageNot", "OnMessageSpeakerTagUpdate(*message)",
                  [&](IKRCClosedCaptionHelperSink &s) { s.OnMessageSpeakerTagUpdate(*first); });
        return;
    }
}

void KRCClosedCaptionHelper::OnJidAvatarUpdate(KRCNotification *notification) {
    const auto *kvo = dynamic_cast<const KRCKVONotification<KRCJidAvatar> *>(notification);
    // The cast gives null for a notification of another type, which is then ignored.
    if (!kvo) return;
    const KRCJidAvatar &avatar = kvo->GetNewValue();
    for (KRCLTTCaptionMessage &message : m_messages) {
        // Lines without a speaker tag, or with a tag bound to another jid, are skipped. The
        // has_value test must come first, because the second part reads inside the optional.
        if (!message.instanceOnlySpeakerTag.has_value() || message.instanceOnlySpeakerTag->bindJid != avatar.first)
            continue;
        // Changes the cached line in place without calling the sinks, so the new URL shows when
        // the lines are next read.
        message.instanceOnlySpeakerTag->avatarUrl = avatar.second;
        KRC_LINE(2) << "Message instance only speaker tag avatar url update, message ID = "
                    << message.messageID.c_str();
    }
}

// Moving into, between or out of a webinar breakout room starts a new caption history.
void KRCClosedCaptionHelper::OnWebinarBOSessionInfoUpdate(KRCNotification *notification) {
    const auto *kvo = dynamic_cast<const KRCKVONotification<KRCWebinarBOSessionInfo> *>(notification);
    if (!kvo) return;
    const int state = static_cast<int>(kvo->GetNewValue().localState);
    // Three values of localState lead to a reset, and the others leave the cached lines alone.
    if (state != 2 && state != 4 && state != 5) return;
    KRC_LINE(2) << "Webinar BO session info update from KVO: " << notification->GetName();
    // The call goes through the base interface but is virtual, so it still reaches the cleanup
    // above: the lines are dropped and the history flag returns to 1.
    static_cast<IKRCRoomService *>(this)->CleanupMeetingData();
}

// ---- the caption cache --------------------------------------------------------------------------

void KRCClosedCaptionHelper::AppendMessage(const KRCLTTCaptionMessage &message) { m_messages.push_back(message); }

// The newest cached line with the id takes every field of the received one; none cached: nothing changes.
void KRCClosedCaptionHelper::UpdateMessage(const KRCLTTCaptionMessage &message) {
    // Searching from the back finds the newest line first, and this matters if an id occurs twice.
    const auto it = std::find_if(m_messages.rbegin(), m_messages.rend(),
                                 [&](const KRCLTTCaptionMessage &m) { return m.messageID == message.messageID; });
    // Every field is overwritten, including an avatar URL that OnJidAvatarUpdate had put into the
    // cached line.
    if (it != m_messages.rend()) *it = message;
}

// The page in its order, then every cached line whose id the page (or an earlier kept line) does not have.
void KRCClosedCaptionHelper::MergeLoadedPage(const std::vector<KRCLTTCaptionMessage> &page) {
    // The first page is taken as it is, without looking for repeated ids.
    if (m_messages.empty()) {
        m_messages = page;
        return;
    }
    // The page goes in front because the cache runs from oldest to newest and paging asks from its
    // oldest line.
    std::vector<KRCLTTCaptionMessage> merged = page;
    std::unordered_set<std::string> seen;
    for (const KRCLTTCaptionMessage &m : page)
        seen.insert(m.messageID.str());
    // The insert succeeds only for an id not met before, so the page's copy wins over a cached
    // one. Page a, b, c with cached c, d gives a, b, c, d. The id is copied into the set before
    // the line is moved, and the emptied lines are replaced right after the loop.
    for (KRCLTTCaptionMessage &m : m_messages)
        if (seen.insert(m.messageID.str()).second) merged.push_back(std::move(m));
    m_messages = std::move(merged);
}

} // namespace KRC
