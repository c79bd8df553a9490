/*
 * Wraps a room's core chat service for the SDK: callers issue commands and queries, and the core's
 * reports are converted to SDK types and passed to registered sinks. Most commands go through Run
 * or CoreCommand with two lambdas, one answering each kind of check and one making the core call;
 * simple queries ask the service directly. Messages stay in the core, and this class keeps only
 * its sinks and markers of which loads have begun. Initialize has to run once a shared pointer
 * owns the object, and CleanupMeetingData resets the load markers so that the next load starts
 * afresh.
 */
#include "ServiceComponents/MeetingChatHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/FeatureRecordsConvert.h"
#include "Internal/DataUtil/InteractionRecordsConvert.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/KRCMeetingChatService.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCReactionEmoji.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Normal meetings and their breakout rooms.
constexpr uint64_t kNewChatSessions = kNormalAndBreakout;
// Both threads and comments are requested in pages of this size, for the first load and for older
// history alike.
constexpr unsigned int kChatPageSize = 20;
// Applied to the result of CalcUTF8CharacterSize, not to the byte length of the string, in both
// the new and the legacy send. 1000 is still accepted, 1001 is not.
constexpr uint64_t kMaxChatCharacters = 1000;
// Compared with std::string::size(), so this one counts bytes: a 20-byte code passes and a 21-byte
// code is an invalid parameter.
constexpr size_t kMaxEmojiCodeBytes = 20;

// Initialize registers one observer per entry, while OnNotificationReceived compares against
// entries 0 and 1 by index. A third entry would be observed but then ignored until the handler is
// extended too.
const char *const kChatDisplayNotifications[] = {"kvoIsShowChatNotificationOnKR", "kvoIsShowChatListOnKR"};

// Title and text are handed unchanged to each sink by OnUpdatePMCTip, whatever user type the core
// reports.
const char *const kPMCTipTitle = "You are chatting as a guest";
// The non-ASCII characters are written as UTF-8 bytes. A hex escape runs on for as long as hex
// digits follow, so the character after an escape must not be 0-9 or a-f; here it is a space or a
// "t". Split the literal if an edit puts such a character there.
const char *const kPMCTipText = "Messages sent here are also posted in a meeting group chat in Corvane. This means:\n"
                                " \xE2\x88\x99 Guests like you can post and see messages only during the meeting.\n"
                                " \xE2\x88\x99 All others can see, save, and share all posts even if they "
                                "aren\xE2\x80\x99t present in the meeting.";

// Ascending by visible time; equal times keep the core's order.
template <typename T, typename Time> void ByVisibleTime(std::vector<T> &list, Time &&time) {
    // The comparison has to stay a strict "less than": with "<=" equal elements would break the
    // ordering that std::stable_sort requires. The time getter is a parameter so that thread items
    // and plain messages can share this sort.
    std::stable_sort(list.begin(), list.end(), [&](const T &a, const T &b) { return time(a) < time(b); });
}

// The start time (the earliest visible time, 0 for an empty list) and the ids of the messages that share it.
int64_t EarliestIDs(const std::vector<KRC::KRCNewMeetingChatMessage> &sorted, std::vector<Pmx::CStringT<char>> &ids) {
    // The list must already be sorted ascending, because only the front is looked at for the
    // earliest time. With times 100, 100, 105 the result is 100 and the first two ids; an empty
    // list gives 0 and adds no ids.
    const int64_t start = sorted.empty() ? 0 : sorted.front().messageVisibleTime;
    for (const KRC::KRCNewMeetingChatMessage &m : sorted) {
        // In a sorted list the equal times stand together at the front, so the first different
        // time ends the search.
        if (m.messageVisibleTime != start) break;
        ids.push_back(m.messageID);
    }
    return start;
}

} // namespace

// Hooks this object up to the core service and to the room's notification center. Both get weak
// pointers, so neither registration keeps the helper alive.
void CMeetingChatHelper::Initialize() {
    m_className = "CMeetingChatHelper";
    // GetWeakPtr() can be locked only while a shared pointer owns the object, so calling this from
    // a constructor would register nothing. In that case only the class name has been set.
    const std::shared_ptr<CMeetingChatHelper> self = GetWeakPtr().lock();
    if (!self) return;
    // The service and the notification center are looked up independently. A missing service does
    // not stop the code below from trying to add the observers.
    if (auto core = GetKRCMeetingChatService())
        core->AddSink(std::weak_ptr<KRC::IKRCMeetingChatServiceSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingChatService()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // One handler serves both notification names and tells them apart by the name it receives.
    if (center) {
        for (const char *name : kChatDisplayNotifications)
            center->AddObserver(name, GetWeakPtr(), &CMeetingChatHelper::OnNotificationReceived);
        return;
    }
    // Without a center neither observer is added, and each of the two registrations gets its own
    // report.
    KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter",
                       "AddObserver(KRCKVO_IsShowChatNotificationOnKR, GetWeakPtr(), "
                       "&CMeetingChatHelper::OnNotificationReceived)");
    KRC_TP_UNSAFE_NULL(
        this, "Initialize", "pCenter",
        "AddObserver(KRCKVO_IsShowChatListOnKR, GetWeakPtr(), &CMeetingChatHelper::OnNotificationReceived)");
}

// Makes the next LoadThreadMessages and the next LoadCommentMessages of each thread an initial
// load again. If the markers survived into another meeting, its first request would ask for older
// history instead. Sinks and observers stay registered.
void CMeetingChatHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << "tracking ";
    m_threadLoadStarted = 0;
    m_commentLoadStarted.clear();
}

// Returns end() when the sink is not registered. The iterator is good only until m_sinks changes,
// so use it at once, as AddSink and RemoveSink do.
std::vector<IMeetingChatHelperSink *>::iterator CMeetingChatHelper::FindSink(IMeetingChatHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

// The lookup result goes along with the sink so that the shared helper can recognise a duplicate.
// The list holds raw pointers and nothing here deletes them: whoever registers a sink must keep it
// alive until it is removed.
void CMeetingChatHelper::AddSink(IMeetingChatHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CMeetingChatHelper::AddSink] The callback has been registered!");
}

void CMeetingChatHelper::RemoveSink(IMeetingChatHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingChatHelper::RemoveSink] Failed to find the specified callback!");
}

// AddSink returns nothing, so the result is success for a duplicate as well. Callers cannot learn
// from it whether the sink was new.
KRCSDKError CMeetingChatHelper::RegisterSink(IMeetingChatHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Success is returned here too when the sink was not in the list, because RemoveSink reports
// nothing back.
KRCSDKError CMeetingChatHelper::DeregisterSink(IMeetingChatHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Adds this room's service, room id and class name to a command and leaves the rest to
// CoreCommand. The check lambda is given an APICheckType and must return success for each kind it
// has no opinion on; the call lambda does the actual work. The sessions mask names the session
// kinds the command is meant for.
template <typename Check, typename Call>
KRCSDKError CMeetingChatHelper::Run(const char *api, uint64_t sessions, Check &&check, Call &&call) {
    return CoreCommand(GetKRCMeetingChatService(), m_roomID, m_className, api, sessions, check, call);
}

// Feature check shared by the new chat's commands. Availability is tested first, so a meeting
// without chat reports KRCSDKErrorChatNotAvailable even if the new experience is off as well.
KRCSDKError CMeetingChatHelper::NewChatFeature(KRC::IKRCMeetingChatService &core) {
    if (!core.IsMeetingChatAvailable()) return KRCSDKErrorChatNotAvailable;
    if (!core.IsNewChatExperience()) return KRCSDKErrorNewChatNotEnabled;
    return KRCSDKErrorSuccess;
}

// Adds the reaction setting to the new-chat check. The earlier error wins, so
// KRCSDKErrorNotSupported means that the new chat itself is there and only reactions are off.
KRCSDKError CMeetingChatHelper::ReactionFeature(KRC::IKRCMeetingChatService &core) {
    const KRCSDKError feature = NewChatFeature(core);
    if (feature != KRCSDKErrorSuccess) return feature;
    return core.IsReactEmojiEnabled() ? KRCSDKErrorSuccess : KRCSDKErrorNotSupported;
}

// True while the tip is needed and has not been shown yet. Loading, sending, editing, deleting and
// reacting in the new chat are refused during that time; ConfirmCMCTip is the one command that
// requires it.
bool CMeetingChatHelper::TipPending(KRC::IKRCMeetingChatService &core) {
    return core.IsNeedShowCMCTip() && !core.IsCMCTipShowed();
}

// ---- state queries --------------------------------------------------------------------------------

KRCSDKError CMeetingChatHelper::IsNewChatExperience(bool &isNewChatExperience) {
    const auto core = GetKRCMeetingChatService();
    // The out parameter is left as the caller set it when there is no service, so read it only
    // after a success result.
    if (!core) return KRCSDKErrorNotInitialized;
    isNewChatExperience = core->IsNewChatExperience() != 0;
    KRC_TP_OP_LOG(2, "IsNewChatExperience") << ": " << (isNewChatExperience ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingChatHelper::IsRequiredConfirmCMCTip(bool &required) {
    const auto core = GetKRCMeetingChatService();
    if (!core) return KRCSDKErrorNotInitialized;
    // Uses the same test as the privilege checks, so a true answer here means that those commands
    // would currently return KRCSDKErrorChatThreadsNotSupported.
    required = TipPending(*core);
    KRC_TP_OP_LOG(2, "IsRequiredConfirmCMCTip") << "required:" << (required ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

// Common body of the simple yes/no queries. The getter comes in as a member function pointer, and
// its int becomes a bool: 0 is false, anything else true. The api name is used for the log line
// only.
KRCSDKError CMeetingChatHelper::ReadState(const char *api, bool &out, int (KRC::IKRCMeetingChatService::*read)()) {
    const auto core = GetKRCMeetingChatService();
    if (!core) return KRCSDKErrorNotInitialized;
    // The service is dereferenced first because std::shared_ptr has no "->*" operator.
    out = ((*core).*read)() != 0;
    KRC_TP_OP_LOG(2, api) << ": " << (out ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

// This query and the four after it go straight to the service through ReadState. They run no
// session, feature or privilege check, so the one error they return themselves is
// KRCSDKErrorNotInitialized.
KRCSDKError CMeetingChatHelper::IsReplyChatDisabled(bool &disabled) {
    return ReadState("IsReplyChatDisabled", disabled, &KRC::IKRCMeetingChatService::IsReplyChatDisabled);
}

KRCSDKError CMeetingChatHelper::IsEditMessageEnabled(bool &enabled) {
    return ReadState("IsEditMessageEnabled", enabled, &KRC::IKRCMeetingChatService::IsEditMessageEnabled);
}

KRCSDKError CMeetingChatHelper::IsReactEmojiEnabled(bool &enabled) {
    return ReadState("IsReactEmojiEnabled", enabled, &KRC::IKRCMeetingChatService::IsReactEmojiEnabled);
}

KRCSDKError CMeetingChatHelper::IsAllowHyperlinks(bool &allowed) {
    return ReadState("IsAllowHyperlinks", allowed, &KRC::IKRCMeetingChatService::IsAllowHyperlinks);
}

KRCSDKError CMeetingChatHelper::IsReadyForLoadMessage(bool &ready) {
    return ReadState("IsReadyForLoadMessage", ready, &KRC::IKRCMeetingChatService::IsReadyForLoadMessage);
}

KRCSDKError CMeetingChatHelper::GetNewMeetingChatMessageList(std::vector<NewMeetingChatThreadItem> &threads) {
    const auto core = GetKRCMeetingChatService();
    if (!core) return KRCSDKErrorNotInitialized;
    // Cleared only after the service was found: on KRCSDKErrorNotInitialized the caller's previous
    // list is still intact, and on success it is replaced, not appended to.
    threads.clear();
    std::vector<KRC::KRCNewChatThreadItem> items = core->GetNewMeetingChatMessageList();
    // The list is a local copy, so sorting it here does not reorder anything the core holds.
    // Threads come out oldest first.
    ByVisibleTime(items, [](const KRC::KRCNewChatThreadItem &i) { return i.thread.messageVisibleTime; });
    for (KRC::KRCNewChatThreadItem &item : items) {
        NewMeetingChatThreadItem out;
        out.thread = FromKRCNewMeetingChatMessage(item.thread);
        // Comments are sorted within their own thread, independently of the order of the threads.
        // The loop variable is a non-const reference so that this can happen in place.
        ByVisibleTime(item.comments, [](const KRC::KRCNewMeetingChatMessage &m) { return m.messageVisibleTime; });
        for (const KRC::KRCNewMeetingChatMessage &comment : item.comments)
            out.comments.push_back(FromKRCNewMeetingChatMessage(comment));
        // The finished item is moved to avoid copying its comments; it is not used again in this
        // turn of the loop.
        threads.push_back(std::move(out));
    }
    KRC_TP_OP_LOG(2, "GetNewMeetingChatMessageList") << "messages count:" << threads.size() << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingChatHelper::GetOldMeetingChatMessages(std::vector<MeetingChatMessage> &messages) {
    KRC_TP_OP_LOG(2, "GetOldMeetingChatMessages") << "tracking ";
    const auto core = GetKRCMeetingChatService();
    if (!core) return KRCSDKErrorNotInitialized;
    // As with the new chat's list, the caller's vector is emptied only once a service exists. The
    // messages keep the order in which the core returns them; no sort is applied here.
    messages.clear();
    for (const KRC::KRCMeetingChatMessage &m : core->Old_GetMeetingChatMessages())
        messages.push_back(FromKRCMeetingChatMessage(m));
    KRC_TP_OP_LOG(2, "GetOldMeetingChatMessages") << "get message count:" << messages.size() << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingChatHelper::GetWebinarChattedAttendees(std::vector<MeetingParticipant> &attendees) {
    KRC_TP_OP_LOG(2, "GetWebinarChattedAttendees") << "tracking ";
    const auto core = GetKRCMeetingChatService();
    if (!core) return KRCSDKErrorNotInitialized;
    std::vector<KRC::KRCParticipant> list;
    // The core fills a list of its own participant type, which is then converted. The conversion
    // needs the room id besides the participant.
    core->Old_GetWebinarChattedAttendees(list);
    attendees.clear();
    for (const KRC::KRCParticipant &p : list)
        attendees.push_back(FromKRCParticipant(m_roomID, p));
    KRC_TP_OP_LOG(2, "GetWebinarChattedAttendees") << "get webinar chatted attendees count:" << attendees.size() << " ";
    return KRCSDKErrorSuccess;
}

// ---- the new chat -----------------------------------------------------------------------------------

KRCSDKError CMeetingChatHelper::OpenChatPageOnKRC(bool open) {
    // Asks only for chat to be available, not for the new experience, so it works with either kind
    // of chat.
    KRC_TP_OP_LOG(2, "OpenChatPageOnKRC") << "open:" << (open ? 1 : 0) << " ";
    return Run(
        "OpenChatPageOnKRC", kInAnyMeeting,
        [](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            if (kind == APICheckTypeFeatureOption && !core.IsMeetingChatAvailable()) return KRCSDKErrorChatNotAvailable;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            // Exactly 1 counts as success from the core; 0 or any other number is converted as a
            // failure. The other commands that call the core in this class follow the same rule.
            return ConvertKRCErrorToSDKError(core.OpenChatPageOnKRC(open) == 1);
        });
}

KRCSDKError CMeetingChatHelper::ConfirmCMCTip() {
    KRC_TP_OP_LOG(2, "ConfirmCMCTip") << "tracking ";
    return Run(
        "ConfirmCMCTip", kNewChatSessions,
        [](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            if (kind == APICheckTypeFeatureOption) return NewChatFeature(core);
            // This is the negation of TipPending: there must be a pending tip to confirm. The
            // other new-chat commands refuse in just the opposite case, while the tip is still
            // pending.
            if (kind == APICheckTypePrivilege && (!core.IsNeedShowCMCTip() || core.IsCMCTipShowed()))
                return KRCSDKErrorChatTipNotApplicable;
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCMeetingChatService &core) { return ConvertKRCErrorToSDKError(core.PMCTipShowed() == 1); });
}

// The first call in a meeting asks for an initial page, and each later call asks for older threads
// than those the core holds. The result tells only whether the request was accepted; no messages
// are returned here.
KRCSDKError CMeetingChatHelper::LoadThreadMessages() {
    KRC_TP_OP_LOG(2, "LoadThreadMessages") << "tracking ";
    return Run(
        "LoadThreadMessages", kNewChatSessions,
        [](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            if (kind == APICheckTypeFeatureOption) return NewChatFeature(core);
            if (kind == APICheckTypePrivilege && TipPending(core)) return KRCSDKErrorChatThreadsNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            std::vector<Pmx::CStringT<char>> ids;
            // One marker covers all threads of the meeting. It records that the initial load was
            // requested and stays set until CleanupMeetingData.
            if (!m_threadLoadStarted) {
                m_threadLoadStarted = 1;
                KRC_TP_OP_LOG(2, "LoadThreadMessages") << "Init thread messages ";
                // The initial load has no position yet: the thread id is empty, -1 stands where a
                // later load passes a visible time, and the id list is still empty.
                return ConvertKRCErrorToSDKError(core.LoadNewChatMessages(KRC::KRCMeetingChatSyncTypeInitLoad,
                                                                          KRC::KRCMeetingChatMessageSubTypeThread,
                                                                          kChatPageSize, {}, -1, ids) == 1);
            }
            std::vector<KRC::KRCNewMeetingChatMessage> threads;
            // The position is worked out from the core's current list on each call, so no cursor
            // has to be kept in step with messages that arrive or are deleted in between.
            for (const KRC::KRCNewChatThreadItem &item : core.GetNewMeetingChatMessageList())
                threads.push_back(item.thread);
            ByVisibleTime(threads, [](const KRC::KRCNewMeetingChatMessage &m) { return m.messageVisibleTime; });
            // Several messages can share the earliest time, so the time alone does not fix the
            // position; the ids already held at that time go with it. For threads at 100, 100 and
            // 105 the request carries 100 and two ids.
            const int64_t start = EarliestIDs(threads, ids);
            KRC_TP_OP_LOG(2, "LoadThreadMessages") << "load more threads before the visible time:" << start << " ";
            KRC_TP_OP_LOG(2, "LoadThreadMessages") << "same visible time message id size:" << ids.size() << " ";
            return ConvertKRCErrorToSDKError(core.LoadNewChatMessages(KRC::KRCMeetingChatSyncTypeLoadMoreHistory,
                                                                      KRC::KRCMeetingChatMessageSubTypeThread,
                                                                      kChatPageSize, {}, start, ids) == 1);
        });
}

KRCSDKError CMeetingChatHelper::LoadCommentMessages(const std::string &threadID) {
    KRC_TP_OP_LOG(2, "LoadCommentMessages") << "threadID:" << threadID << " ";
    // Converted once and used by both lambdas. They capture this local and the arguments by
    // reference, so they are valid only while Run is executing and must not be stored for later.
    const Pmx::CStringT<char> thread(threadID);
    return Run(
        "LoadCommentMessages", kNewChatSessions,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            // Unlike a thread load, a comment load needs a parent, so an empty id is refused as a
            // parameter error. An id that is not empty but unknown to the core gets its own error
            // below.
            if (kind == APICheckTypeParameter && threadID.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeFeatureOption) return NewChatFeature(core);
            if (kind == APICheckTypePrivilege && TipPending(core)) return KRCSDKErrorChatThreadsNotSupported;
            if (kind == APICheckTypeBusinessLogic && !core.FindNewMeetingChatThread(thread))
                return KRCSDKErrorChatParentMessageNotFound;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            std::vector<Pmx::CStringT<char>> ids;
            // Each thread has its own marker. Indexing adds a zero entry for a thread seen for the
            // first time, so its first load is an initial one even when other threads are already
            // paging through history.
            int &started = m_commentLoadStarted[threadID];
            if (!started) {
                started = 1;
                KRC_TP_OP_LOG(2, "LoadCommentMessages") << "Init comment messages ";
                return ConvertKRCErrorToSDKError(core.LoadNewChatMessages(KRC::KRCMeetingChatSyncTypeInitLoad,
                                                                          KRC::KRCMeetingChatMessageSubTypeComment,
                                                                          kChatPageSize, thread, -1, ids) == 1);
            }
            std::vector<KRC::KRCNewMeetingChatMessage> comments;
            for (const KRC::KRCNewChatThreadItem &item : core.GetNewMeetingChatMessageList()) {
                // Finds the parent in the core's list and takes its comments. If it is not there
                // the list stays empty, and the request then goes out with time 0 and no ids.
                if (item.thread.threadID != thread) continue;
                // A copy is needed because the item is const here and the comments are sorted
                // below. Only one thread can be wanted, so the search stops at the first match.
                comments = item.comments;
                break;
            }
            ByVisibleTime(comments, [](const KRC::KRCNewMeetingChatMessage &m) { return m.messageVisibleTime; });
            const int64_t start = EarliestIDs(comments, ids);
            KRC_TP_OP_LOG(2, "LoadCommentMessages") << "load more comments before the visible time:" << start << " ";
            KRC_TP_OP_LOG(2, "LoadCommentMessages") << "same visible time message id size:" << ids.size() << " ";
            return ConvertKRCErrorToSDKError(core.LoadNewChatMessages(KRC::KRCMeetingChatSyncTypeLoadMoreHistory,
                                                                      KRC::KRCMeetingChatMessageSubTypeComment,
                                                                      kChatPageSize, thread, start, ids) == 1);
        });
}

// An empty threadID starts a new thread, while any other value replies to that thread. The two
// cases share the parameter, feature and tip checks and part ways in the business check.
KRCSDKError CMeetingChatHelper::SendNewChatMessage(const std::string &threadID, int receiverMeetingUserID,
                                                   MeetingChatMSGSendToType chatMSGType, const std::string &text) {
    // The log line gets the byte length of the text and not the text itself. Keep it that way when
    // changing the log, so that message contents stay out of it.
    KRC_TP_OP_LOG(2, "SendNewChatMessage")
        << "threadID:" << threadID << ", receiverMeetingUserID:" << receiverMeetingUserID
        << ", chatMSGType:" << static_cast<int>(chatMSGType) << ", text.length:" << text.size() << " ";
    // The core's enum is used for the core calls and the comparison with the thread, while the
    // parameter checks go by the SDK value. Keep the two apart: the literal numbers below belong
    // to the SDK enum.
    const auto type = static_cast<KRC::KRCMeetingChatMSGType>(ToKRCMeetingChatMSGType(chatMSGType));
    const Pmx::CStringT<char> thread(threadID);
    return Run(
        "SendNewChatMessage", kNewChatSessions,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            switch (kind) {
            case APICheckTypeParameter:
                // Empty text is reported before length and receiver are looked at, so an empty
                // message with a bad receiver still gives KRCSDKErrorEmptyChatMessage.
                if (text.empty()) return KRCSDKErrorEmptyChatMessage;
                if (Utils::CalcUTF8CharacterSize(Pmx::CStringT<char>(text)) > kMaxChatCharacters)
                    return KRCSDKErrorChatMessageTooLong;
                // Types 2 and 3 need a particular receiver, whose id must be at least 1. Receiver
                // 0 is thus refused for type 2 but not looked at by this test for type 1.
                if ((chatMSGType == 2 || chatMSGType == 3) && receiverMeetingUserID < 1)
                    return KRCSDKErrorInvalidParameter;
                if (chatMSGType == -1) return KRCSDKErrorInvalidParameter;
                return KRCSDKErrorSuccess;
            case APICheckTypeFeatureOption:
                return NewChatFeature(core);
            case APICheckTypePrivilege:
                return TipPending(core) ? KRCSDKErrorChatThreadsNotSupported : KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic: {
                // A new thread has no parent to compare with, so the core is asked directly
                // whether this receiver and type are allowed.
                if (threadID.empty())
                    return core.CanSendMessage(receiverMeetingUserID, type) ? KRCSDKErrorSuccess
                                                                            : KRCSDKErrorChatNotAllowed;
                const Pmx::OptionalField<KRC::KRCNewMeetingChatMessage> found = core.FindNewMeetingChatThread(thread);
                if (!found) return KRCSDKErrorChatParentMessageNotFound;
                // A reply must use the receiver type of its thread; it cannot, for example, turn a
                // thread sent to everyone into a private one.
                if (type != found->receiverType) return KRCSDKErrorInvalidChatReceiverType;
                // Two ids are the same participant when they differ only in the stream bits.
                auto same = [](int a, int b) { return (a ^ b) < 1024 && (a ^ b) >= 0; };
                // In a type 3 thread the receiver has to be one of its two parties, the sender or
                // the receiver of the parent message. Anyone else is refused before the core is
                // asked.
                if (chatMSGType == 3 && !same(receiverMeetingUserID, found->senderMeetingUserID) &&
                    !same(receiverMeetingUserID, found->receiverMeetingUserID))
                    return KRCSDKErrorChatSendNotAllowed;
                return core.CanReplyMessage(found.Get()) ? KRCSDKErrorSuccess : KRCSDKErrorChatReceiverNotFound;
            }
            default:
                return KRCSDKErrorSuccess;
            }
        },
        [&](KRC::IKRCMeetingChatService &core) {
            return ConvertKRCErrorToSDKError(
                core.SendNewChatMessage(Pmx::CStringT<char>(text), receiverMeetingUserID, type, thread) == 1);
        });
}

KRCSDKError CMeetingChatHelper::DeleteNewChatMessage(const std::string &messageID) {
    KRC_TP_OP_LOG(2, "DeleteNewChatMessage") << "messageID:" << messageID << " ";
    const Pmx::CStringT<char> id(messageID);
    return Run(
        "DeleteNewChatMessage", kNewChatSessions,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            if (kind == APICheckTypeParameter && messageID.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeFeatureOption) return NewChatFeature(core);
            if (kind == APICheckTypePrivilege && TipPending(core)) return KRCSDKErrorChatThreadsNotSupported;
            if (kind == APICheckTypeBusinessLogic) {
                // The permission call takes the message, not its id, so the lookup comes first. It
                // also keeps apart an unknown id and a message that exists but may not be deleted.
                const Pmx::OptionalField<KRC::KRCNewMeetingChatMessage> found = core.FindNewMeetingChatMessage(id);
                if (!found) return KRCSDKErrorChatMessageNotFound;
                if (!core.CanDeleteMessage(found.Get())) return KRCSDKErrorChatMessageNotDeletable;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            return ConvertKRCErrorToSDKError(core.DeleteNewChatMessage(id) == 1);
        });
}

// Goes through the same stages as a delete, with the text checked in addition. The message id is
// tested before the text, so a call with both empty returns KRCSDKErrorInvalidParameter.
KRCSDKError CMeetingChatHelper::EditNewChatMessage(const std::string &messageID, const std::string &text) {
    KRC_TP_OP_LOG(2, "EditNewChatMessage") << "messageID:" << messageID << ", text.length:" << text.size() << " ";
    const Pmx::CStringT<char> id(messageID);
    return Run(
        "EditNewChatMessage", kNewChatSessions,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            if (kind == APICheckTypeParameter) {
                if (messageID.empty()) return KRCSDKErrorInvalidParameter;
                if (text.empty()) return KRCSDKErrorEmptyChatMessage;
            }
            if (kind == APICheckTypeFeatureOption) return NewChatFeature(core);
            if (kind == APICheckTypePrivilege && TipPending(core)) return KRCSDKErrorChatThreadsNotSupported;
            if (kind == APICheckTypeBusinessLogic) {
                const Pmx::OptionalField<KRC::KRCNewMeetingChatMessage> found = core.FindNewMeetingChatMessage(id);
                if (!found) return KRCSDKErrorChatMessageNotFound;
                // Whether editing is allowed is decided for the particular message found above, on
                // top of the general feature and tip checks.
                if (!core.CanEditMessage(found.Get())) return KRCSDKErrorChatMessageNotEditable;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            return ConvertKRCErrorToSDKError(core.EditNewChatMessage(id, Pmx::CStringT<char>(text)) == 1);
        });
}

// Asks the core who reacted to a message with one emoji. The success result covers the request
// alone; OnEmojiDetail is the callback that carries senders to the sinks.
KRCSDKError CMeetingChatHelper::FetchNewChatEmojiDetail(const std::string &messageID, const std::string &emojiCode) {
    KRC_TP_OP_LOG(2, "FetchNewChatEmojiDetail") << "messageID:" << messageID << ", emojiCode:" << emojiCode << " ";
    const Pmx::CStringT<char> id(messageID);
    const Pmx::CStringT<char> emoji(emojiCode);
    return Run(
        "FetchNewChatEmojiDetail", kNewChatSessions,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            if (kind == APICheckTypeParameter && (messageID.empty() || emojiCode.empty()))
                return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeFeatureOption) return ReactionFeature(core);
            if (kind == APICheckTypePrivilege && TipPending(core)) return KRCSDKErrorChatThreadsNotSupported;
            if (kind == APICheckTypeBusinessLogic) {
                const Pmx::OptionalField<KRC::KRCNewMeetingChatMessage> found = core.FindNewMeetingChatMessage(id);
                if (!found) return KRCSDKErrorChatMessageNotFound;
                if (!core.CanReactMessageWithEmoji(found.Get())) return KRCSDKErrorChatReactionNotAllowed;
                const auto &counts = found->emojiCounts;
                // The emoji must already be among the message's reactions. For a message without
                // reactions none_of is true on the empty list, so the result is
                // KRCSDKErrorChatEmojiNotFound.
                if (std::none_of(counts.begin(), counts.end(),
                                 [&](const KRC::KRCChatEmojiCountInfo &c) { return c.emoji == emoji; }))
                    return KRCSDKErrorChatEmojiNotFound;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            return ConvertKRCErrorToSDKError(core.FetchNewChatEmojiDetail(id, emoji) == 1);
        });
}

// The answer is in the out parameter and the return value tells only whether the query could run.
// The parameter is written in the call lambda alone, so a refused query leaves it untouched.
KRCSDKError CMeetingChatHelper::IsOnlySelectedEmojisEnabled(bool &isOnlySelectedEmojisEnabled) {
    return Run(
        "IsOnlySelectedEmojisEnabled", kEverySession,
        [](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            return kind == APICheckTypeFeatureOption ? ReactionFeature(core) : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            isOnlySelectedEmojisEnabled = core.IsOnlySelectedEmojisEnabled() != 0;
            KRC_TP_OP_LOG(2, "IsOnlySelectedEmojisEnabled")
                << "isOnlySelectedEmojisEnabled:" << (isOnlySelectedEmojisEnabled ? 1 : 0) << " ";
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CMeetingChatHelper::GetSelectedEmojisForReaction(std::string &selectedEmojis) {
    return Run(
        "GetSelectedEmojisForReaction", kEverySession,
        [](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            return kind == APICheckTypeFeatureOption ? ReactionFeature(core) : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &) {
            // The list is a shared string and not something the service supplies, hence the
            // unnamed parameter; the feature check still asks the service. ReactNewChatEmoji
            // searches this same string when reactions are restricted.
            selectedEmojis = KRC::g_strReactionEmojis;
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CMeetingChatHelper::ReactNewChatEmoji(const std::string &messageID, bool add,
                                                  const std::string &emojiCode) {
    KRC_TP_OP_LOG(2, "ReactNewChatEmoji")
        << "messageID:" << messageID << ", add:" << (add ? 1 : 0) << ", emojiCode:" << emojiCode << " ";
    const Pmx::CStringT<char> id(messageID);
    const Pmx::CStringT<char> emoji(emojiCode);
    return Run(
        "ReactNewChatEmoji", kNewChatSessions,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            switch (kind) {
            case APICheckTypeParameter:
                // The empty code has to be refused before the search below, since searching for an
                // empty string succeeds at position 0.
                if (messageID.empty() || emojiCode.empty() || emojiCode.size() > kMaxEmojiCodeBytes)
                    return KRCSDKErrorInvalidParameter;
                // The list matters only while the core limits reactions to selected emojis.
                // Otherwise a code that passed the length test is not compared with the list at
                // all.
                if (core.IsOnlySelectedEmojisEnabled() && KRC::g_strReactionEmojis.find(emojiCode) == std::string::npos)
                    return KRCSDKErrorChatEmojiTooLong;
                return KRCSDKErrorSuccess;
            case APICheckTypeFeatureOption:
                return ReactionFeature(core);
            case APICheckTypePrivilege:
                return TipPending(core) ? KRCSDKErrorChatThreadsNotSupported : KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic: {
                const Pmx::OptionalField<KRC::KRCNewMeetingChatMessage> found = core.FindNewMeetingChatMessage(id);
                if (!found) return KRCSDKErrorChatMessageNotFound;
                if (!core.CanReactMessageWithEmoji(found.Get())) return KRCSDKErrorChatReactionNotAllowed;
                const auto &counts = found->emojiCounts;
                // The result depends on the entry, its flag and the direction. No entry: adding is
                // fine, removing finds no emoji. Entry with the flag set: adding changes nothing,
                // removing is fine. Entry without the flag, so only others reacted: adding is
                // fine, removing is not allowed.
                const auto entry = std::find_if(counts.begin(), counts.end(),
                                                [&](const KRC::KRCChatEmojiCountInfo &c) { return c.emoji == emoji; });
                // The room's user reacted with this emoji already: it may take it back, not add it again.
                if (entry == counts.end()) return add ? KRCSDKErrorSuccess : KRCSDKErrorChatEmojiNotFound;
                if (entry->emojiFlag4) return add ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
                return add ? KRCSDKErrorSuccess : KRCSDKErrorOperationNotAllowed;
            }
            default:
                return KRCSDKErrorSuccess;
            }
        },
        [&](KRC::IKRCMeetingChatService &core) {
            return ConvertKRCErrorToSDKError(core.ReactNewChatEmoji(id, add ? 1 : 0, emoji) == 1);
        });
}

// ---- the legacy chat ----------------------------------------------------------------------------------

KRCSDKError CMeetingChatHelper::FetchChatMessages(int start, int count) {
    KRC_TP_OP_LOG(2, "FetchChatMessages") << "start:" << start << ", count:" << count << " ";
    return Run(
        "FetchChatMessages", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            // start counts from 0 and at least one message must be asked for, so the smallest
            // valid request is start 0, count 1.
            if (kind == APICheckTypeParameter && (start < 0 || count < 1)) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeFeatureOption) {
                if (!core.IsMeetingChatAvailable()) return KRCSDKErrorChatNotAvailable;
                // The reverse of NewChatFeature: legacy commands are refused when the new
                // experience is on. At any one time, therefore, only one of the two families of
                // send and delete commands gets past its feature check.
                if (core.IsNewChatExperience()) return KRCSDKErrorLegacyChatNotSupported;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            return ConvertKRCErrorToSDKError(core.FetchChatMessages(start, count) == 1);
        });
}

KRCSDKError CMeetingChatHelper::DeleteChatMessage(const std::string &messageID) {
    KRC_TP_OP_LOG(2, "DeleteChatMessage") << "messageID:" << messageID << " ";
    const Pmx::CStringT<char> id(messageID);
    return Run(
        "DeleteChatMessage", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            if (kind == APICheckTypeParameter && messageID.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeFeatureOption) {
                if (!core.IsMeetingChatAvailable()) return KRCSDKErrorChatNotAvailable;
                if (core.IsNewChatExperience()) return KRCSDKErrorLegacyChatNotSupported;
            }
            // The legacy permission call takes the id itself, so there is no lookup first and no
            // separate error for an unknown message.
            if (kind == APICheckTypePrivilege && !core.Old_CanDeleteMessage(id))
                return KRCSDKErrorChatMessageNotDeletable;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) { return ConvertKRCErrorToSDKError(core.DeleteChatMessage(id) == 1); });
}

// Legacy counterpart of SendNewChatMessage. It has no threads and no tip check; whether the
// receiver is acceptable is left to the core's own test.
KRCSDKError CMeetingChatHelper::SendChatMessage(int receiverID, MeetingChatMSGSendToType type,
                                                const std::string &content) {
    KRC_TP_OP_LOG(2, "SendChatMessage") << "receiverID:" << receiverID << ", type:" << static_cast<int>(type)
                                        << ", content.length:" << content.size() << " ";
    const auto coreType = static_cast<KRC::KRCMeetingChatMSGType>(ToKRCMeetingChatMSGType(type));
    return Run(
        "SendChatMessage", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            switch (kind) {
            case APICheckTypeParameter:
                if (content.empty()) return KRCSDKErrorEmptyChatMessage;
                if (Utils::CalcUTF8CharacterSize(Pmx::CStringT<char>(content)) > kMaxChatCharacters)
                    return KRCSDKErrorChatMessageTooLong;
                return KRCSDKErrorSuccess;
            case APICheckTypeFeatureOption:
                if (!core.IsMeetingChatAvailable()) return KRCSDKErrorChatNotAvailable;
                return core.IsNewChatExperience() ? KRCSDKErrorLegacyChatNotSupported : KRCSDKErrorSuccess;
            case APICheckTypePrivilege:
                // Two separate conditions share one error: sending has to be available at all, and
                // this receiver and type have to be permitted.
                if (!core.Old_IsSendMessageAvailable() || !core.Old_CanSendMessageTo(receiverID, coreType))
                    return KRCSDKErrorChatNotAllowed;
                return KRCSDKErrorSuccess;
            default:
                return KRCSDKErrorSuccess;
            }
        },
        [&](KRC::IKRCMeetingChatService &core) {
            Pmx::OptionalField<int> receiver;
            // The receiver is passed on for types 2 and 3 only. With type 1 and receiverID 7 the
            // core gets an unset optional, although the 7 was still given to the permission test
            // above.
            if (type == 2 || type == 3) receiver = receiverID;
            return ConvertKRCErrorToSDKError(core.SendChatMessage(receiver, coreType, Pmx::CStringT<char>(content)) ==
                                             1);
        });
}

KRCSDKError CMeetingChatHelper::ShowChatNotificationOnKR(bool show) {
    KRC_TP_OP_LOG(2, "ShowChatNotificationOnKR") << ": show = " << (show ? 1 : 0) << " ";
    return Run(
        "ShowChatNotificationOnKR", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            // Chat must be enabled in the current meeting and the room must be allowed to show it.
            // If either is missing the caller gets the same error.
            if (kind == APICheckTypeFeatureOption &&
                (!core.IsChatEnabledInCurrentMeeting() || !core.IsAllowShowMeetingChat()))
                return KRCSDKErrorChatNotShownOnRoom;
            // Tested in addition to the session mask given to Run, so the room has to be in a
            // meeting by this check as well.
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            return ConvertKRCErrorToSDKError(core.ShowChatNotificationOnKR(show ? 1 : 0) == 1);
        });
}

// Applies the same conditions as ShowChatNotificationOnKR but controls the other display setting.
// If the rules for showing chat on the room change, both methods need the change.
KRCSDKError CMeetingChatHelper::ShowChatListOnKR(bool show) {
    KRC_TP_OP_LOG(2, "ShowChatListOnKR") << ": show = " << (show ? 1 : 0) << " ";
    return Run(
        "ShowChatListOnKR", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &core) {
            if (kind == APICheckTypeFeatureOption &&
                (!core.IsChatEnabledInCurrentMeeting() || !core.IsAllowShowMeetingChat()))
                return KRCSDKErrorChatNotShownOnRoom;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingChatService &core) {
            return ConvertKRCErrorToSDKError(core.ShowChatListOnKR(show ? 1 : 0) == 1);
        });
}

// Which privilege types the meeting lets the host choose: a webinar's, or a meeting's with or without private chat.
KRCSDKError CMeetingChatHelper::SetChatPrivilege(MeetingChatPrivilegeType type) {
    KRC_TP_OP_LOG(2, "SetChatPrivilege") << ": type = " << static_cast<int>(type) << " ";
    // Service and meeting are both fetched before any check, because the checks need the two
    // together. Holding them as shared pointers keeps them alive until the command is done. A
    // missing service gives KRCSDKErrorNotInitialized and a missing meeting KRCSDKErrorFailed.
    const auto core = GetKRCMeetingChatService();
    if (!core) return KRCSDKErrorNotInitialized;
    const std::shared_ptr<KRC::IKRCMeetingContext> meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    // The core service found above serves the whole operation.
    return CoreCommand(
        core, m_roomID, m_className, "SetChatPrivilege", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &chat) {
            switch (kind) {
            case APICheckTypeParameter: {
                const KRC::KRCMeetingInfo &info = meeting->GetMeetingInfo();
                // The bit is read as stored, reported or not.
                const bool privateChatOff = ((static_cast<uint64_t>(info.scheduleOption.Get()) >> 32) & 1U) != 0;
                bool allowed = false;
                // The webinar case is decided first, so the private-chat bit has no effect there.
                // Type 4 is allowed in all three cases, type 2 only in a webinar, types 3 and 5
                // only outside one, and type 1 everywhere except in a meeting with private chat
                // off.
                if (info.isWebinar)
                    allowed = type == 1 || type == 2 || type == 4;
                else if (privateChatOff)
                    allowed = type == 3 || type == 4 || type == 5;
                else
                    allowed = type == 1 || type == 3 || type == 4 || type == 5;
                return allowed ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
            }
            case APICheckTypeFeatureOption:
                // A privilegeType of -1 or disabled chat means there is nothing to set, which is
                // reported differently from a user who lacks the right to change it.
                if (meeting->GetMeetingChatPrivilege().privilegeType == -1 || !chat.IsChatEnabled())
                    return KRCSDKErrorChatPrivilegeNotSupported;
                return KRCSDKErrorSuccess;
            case APICheckTypePrivilege:
                return chat.CanControlChatPrivilege() ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
            default:
                return KRCSDKErrorSuccess;
            }
        },
        [&](KRC::IKRCMeetingChatService &chat) {
            // The checks work on the SDK value; the conversion to the core's enum happens only
            // here, at the call.
            return ConvertKRCErrorToSDKError(chat.UpdateChatPriviledge(static_cast<KRC::KRCMeetingChatPrivilegeType>(
                                                 ToKRCMeetingChatPrivilegeType(type))) == 1);
        });
}

// Follows the same pattern as SetChatPrivilege, including the early return when service or meeting
// is missing, but applies to webinars alone.
KRCSDKError CMeetingChatHelper::SetChatPanelistPrivilege(MeetingChatPanelistPrivilegeType type) {
    KRC_TP_OP_LOG(2, "SetChatPanelistPrivilege") << ": type = " << static_cast<int>(type) << " ";
    const auto core = GetKRCMeetingChatService();
    if (!core) return KRCSDKErrorNotInitialized;
    const std::shared_ptr<KRC::IKRCMeetingContext> meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    // The core service found above serves the whole operation.
    return CoreCommand(
        core, m_roomID, m_className, "SetChatPanelistPrivilege", kInAnyMeeting,
        [&](APICheckType kind, KRC::IKRCMeetingChatService &chat) {
            switch (kind) {
            case APICheckTypeParameter:
                return type == 1 || type == 2 ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
            case APICheckTypeFeatureOption:
                // Tested before the privilege itself, so an ordinary meeting gets the more precise
                // KRCSDKErrorNotInWebinar.
                if (!meeting->GetMeetingInfo().isWebinar) return KRCSDKErrorNotInWebinar;
                if (!meeting->GetMeetingChatPrivilege().panelistPrivilegeType || !chat.IsChatEnabled())
                    return KRCSDKErrorChatPrivilegeNotSupported;
                return KRCSDKErrorSuccess;
            case APICheckTypePrivilege:
                return chat.CanControlChatPrivilege() ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
            default:
                return KRCSDKErrorSuccess;
            }
        },
        [&](KRC::IKRCMeetingChatService &chat) {
            return ConvertKRCErrorToSDKError(
                chat.UpdateChatPanelistPriviledge(static_cast<KRC::KRCMeetingChatPanelistPrivilegeType>(
                    ToKRCMeetingChatPanelistPrivilegeType(type))) == 1);
        });
}

// ---- reports of the core service ------------------------------------------------------------------------

template <typename Call> void CMeetingChatHelper::Broadcast(const char *name, Call &&call) {
    KRC_TP_OP_LOG(2, name) << "tracking ";
    // The loop runs over a copy, so a sink may register or deregister sinks from inside its
    // callback without invalidating the iteration. The change takes effect with the next report: a
    // sink removed midway is still called in this round and must therefore outlive it.
    const std::vector<IMeetingChatHelperSink *> sinks = m_sinks;
    for (IMeetingChatHelperSink *sink : sinks)
        if (sink) call(*sink);
}

void CMeetingChatHelper::OnUpdatePMCInfo(int isPMCForBackendEnabled, int isTeamChatEnabled) {
    // The core reports flags as ints and the sinks take bools, so each flag is compared with 0.
    // The later reports do the same.
    Broadcast("OnUpdatePMCInfo", [&](IMeetingChatHelperSink &s) {
        s.OnUpdatePMCInfo(isPMCForBackendEnabled != 0, isTeamChatEnabled != 0);
    });
}

void CMeetingChatHelper::OnUpdatePMCTip(KRC::KRCPMCUserType, int pmcTipNeedShow) {
    // The user type is not passed on. The sinks get the flag along with the fixed title and text,
    // also when the tip need not be shown.
    Broadcast("OnUpdatePMCTip",
              [&](IMeetingChatHelperSink &s) { s.OnUpdatePMCTip(pmcTipNeedShow != 0, kPMCTipTitle, kPMCTipText); });
}

void CMeetingChatHelper::OnIsReadyForLoadMessageChanged() {
    Broadcast("OnIsReadyForLoadMessageChanged", [](IMeetingChatHelperSink &s) { s.OnIsReadyForLoadMessageChanged(); });
}

void CMeetingChatHelper::OnThreadReceived(const KRC::KRCNewMeetingChatMessage &thread) {
    // The conversion sits inside the lambda, so it is repeated for each sink and does not happen
    // at all when none is registered. Each sink thus gets an object of its own.
    Broadcast("OnThreadReceived",
              [&](IMeetingChatHelperSink &s) { s.OnThreadReceived(FromKRCNewMeetingChatMessage(thread)); });
}

void CMeetingChatHelper::OnCommentReceived(const KRC::KRCNewMeetingChatMessage &comment,
                                           const KRC::KRCNewMeetingChatMessage &thread) {
    // In the comment reports the comment comes first and its parent thread second. Both have the
    // same type, so the compiler would not notice if they were swapped.
    Broadcast("OnCommentReceived", [&](IMeetingChatHelperSink &s) {
        s.OnCommentReceived(FromKRCNewMeetingChatMessage(comment), FromKRCNewMeetingChatMessage(thread));
    });
}

void CMeetingChatHelper::OnThreadSent(const KRC::KRCNewMeetingChatMessage &thread) {
    Broadcast("OnThreadSent", [&](IMeetingChatHelperSink &s) { s.OnThreadSent(FromKRCNewMeetingChatMessage(thread)); });
}

void CMeetingChatHelper::OnCommentSent(const KRC::KRCNewMeetingChatMessage &comment,
                                       const KRC::KRCNewMeetingChatMessage &thread) {
    Broadcast("OnCommentSent", [&](IMeetingChatHelperSink &s) {
        s.OnCommentSent(FromKRCNewMeetingChatMessage(comment), FromKRCNewMeetingChatMessage(thread));
    });
}

void CMeetingChatHelper::OnThreadDeleted(const KRC::KRCNewMeetingChatMessage &thread) {
    Broadcast("OnThreadDeleted",
              [&](IMeetingChatHelperSink &s) { s.OnThreadDeleted(FromKRCNewMeetingChatMessage(thread)); });
}

void CMeetingChatHelper::OnCommentDeleted(const KRC::KRCNewMeetingChatMessage &comment,
                                          const KRC::KRCNewMeetingChatMessage &thread) {
    Broadcast("OnCommentDeleted", [&](IMeetingChatHelperSink &s) {
        s.OnCommentDeleted(FromKRCNewMeetingChatMessage(comment), FromKRCNewMeetingChatMessage(thread));
    });
}

void CMeetingChatHelper::OnMessagesUpdated(const std::vector<KRC::KRCNewMeetingChatMessage> &messages) {
    // The list is built anew for each sink and keeps the core's order. An empty list is delivered
    // too, so sinks must be able to handle one.
    Broadcast("OnMessagesUpdated", [&](IMeetingChatHelperSink &s) {
        std::vector<NewMeetingChatMessage> converted;
        for (const KRC::KRCNewMeetingChatMessage &m : messages)
            converted.push_back(FromKRCNewMeetingChatMessage(m));
        s.OnMessagesUpdated(converted);
    });
}

void CMeetingChatHelper::OnEmojiUpdated(const std::vector<KRC::KRCNewMeetingChatMessage> &messages) {
    // Has the same form as OnMessagesUpdated but ends in a different sink callback, so that a sink
    // can tell the two kinds of report apart.
    Broadcast("OnEmojiUpdated", [&](IMeetingChatHelperSink &s) {
        std::vector<NewMeetingChatMessage> converted;
        for (const KRC::KRCNewMeetingChatMessage &m : messages)
            converted.push_back(FromKRCNewMeetingChatMessage(m));
        s.OnEmojiUpdated(converted);
    });
}

void CMeetingChatHelper::OnEmojiDetail(const Pmx::CStringT<char> &messageID, const Pmx::CStringT<char> &emojiCode,
                                       int isFirstPage, int isLastPage,
                                       const std::vector<KRC::KRCChatEmojiComment> &emojiSenders) {
    // Senders arrive in pages. The two page flags go along so that a sink can see where a list
    // begins and ends; nothing is collected here between pages, and a single page can have both
    // flags set.
    Broadcast("OnEmojiDetail", [&](IMeetingChatHelperSink &s) {
        std::vector<ChatEmojiComment> converted;
        for (const KRC::KRCChatEmojiComment &c : emojiSenders)
            converted.push_back(FromKRCChatEmojiComment(c));
        s.OnEmojiDetail(messageID.str(), emojiCode.str(), isFirstPage != 0, isLastPage != 0, converted);
    });
}

void CMeetingChatHelper::OnMessageLoaded(const KRC::KRCChatMessageSyncFilter &filter, int result,
                                         const std::vector<KRC::KRCNewMeetingChatMessage> &messages, int hasMoreHistory,
                                         int hasMoreRecent) {
    // The filter is passed on with the messages so that a sink can relate them to a request. The
    // messages are not sorted here, unlike the list from GetNewMeetingChatMessageList.
    Broadcast("OnMessageLoaded", [&](IMeetingChatHelperSink &s) {
        std::vector<NewMeetingChatMessage> converted;
        for (const KRC::KRCNewMeetingChatMessage &m : messages)
            converted.push_back(FromKRCNewMeetingChatMessage(m));
        s.OnMessageLoaded(FromKRCChatMessageSyncFilter(filter), result != 0, converted, hasMoreHistory != 0,
                          hasMoreRecent != 0);
    });
}

// Only a request of this room: the request id carries the room's id.
void CMeetingChatHelper::OnSendMessageFailed(const Pmx::CStringT<char> &requestID) {
    KRC_TP_OP_LOG(2, "OnSendMessageFailed") << "tracking ";
    // The room id may stand anywhere in the request id. The other reports have no such filter and
    // go to the sinks directly.
    if (requestID.str().find(m_roomID.str()) == std::string::npos) return;
    // Iterates over a copy for the same reason as Broadcast: a sink may change the list from its
    // callback.
    const std::vector<IMeetingChatHelperSink *> sinks = m_sinks;
    for (IMeetingChatHelperSink *sink : sinks)
        if (sink) sink->OnSendMessageFailed();
}

void CMeetingChatHelper::OnMeetingChatPrivilegeNotification(const KRC::KRCMeetingChatPrivilege &privilege) {
    Broadcast("OnMeetingChatPrivilegeNotification", [&](IMeetingChatHelperSink &s) {
        s.OnMeetingChatPrivilegeNotification(FromKRCMeetingChatPrivilege(privilege));
    });
}

void CMeetingChatHelper::OnChatMessageResponse(const KRC::KRCChatMessageRes &res) {
    // Result and action are handed over as the core reports them, without conversion or any test
    // for failure.
    Broadcast("OnChatMessageResponse",
              [&](IMeetingChatHelperSink &s) { s.OnChatMessageResponse(res.result, res.action); });
}

void CMeetingChatHelper::OnMeetingChatMessagesNotification(const KRC::KRCMTMeetingChatMessageNot &note) {
    Broadcast("OnMeetingChatMessagesNotification", [&](IMeetingChatHelperSink &s) {
        std::vector<MeetingChatMessage> converted;
        // Legacy messages have their own SDK type and converter; do not mix them with the new
        // chat's conversion used in the other reports.
        for (const KRC::KRCMeetingChatMessage &m : note.messages)
            converted.push_back(FromKRCMeetingChatMessage(m));
        s.OnMeetingChatMessagesNotification(converted);
    });
}

// Both display settings are read again for every sink.
void CMeetingChatHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    // GetName() gives a std::string, so the comparisons with the array entries below compare text
    // and not pointers.
    const std::string &name = notification->GetName();
    if (name != kChatDisplayNotifications[0] && name != kChatDisplayNotifications[1]) return;
    const std::vector<IMeetingChatHelperSink *> sinks = m_sinks;
    for (IMeetingChatHelperSink *sink : sinks) {
        // The meeting is looked up again for each sink because a callback may have ended it. If it
        // is gone, the remaining sinks are not called, as there are no settings left to read. The
        // shared pointer keeps the meeting alive during the call.
        const std::shared_ptr<KRC::IKRCMeetingContext> meeting = Utils::GetMeetingContext(m_roomID).lock();
        if (!meeting) return;
        if (sink)
            sink->OnChatDisplaySettingsChanged(meeting->IsShowChatNotificationOnKR() != 0,
                                               meeting->IsShowChatListOnKR() != 0);
    }
}

// The service is looked up on each use and never cached in this class, so a service that comes or
// goes is noticed at the next call. The result can be null and has to be tested. The shared
// pointer keeps the service alive while the caller uses it.
std::shared_ptr<KRC::IKRCMeetingChatService> CMeetingChatHelper::GetKRCMeetingChatService() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingChatService>(m_roomID);
}

} // namespace KRCSDK
