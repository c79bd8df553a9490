// A room paired over the room session with the simulated room, in a meeting whose threaded chat holds 45 threads,
// driven through the public chat helper: the history is paged in by 20 before the earliest thread held (the threads
// at that time named), a thread and a reply are sent and come back as the room reports them, and the legacy chat is
// refused while the meeting uses the threaded one; reactions are added, refused and taken back, who reacted is
// fetched, the chat privilege and the room's chat display are changed; and the reaction, privilege and legacy rules
// are read from the live contexts. The simulated room checks every request field by field.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "KRService/KRCMeetingChatService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "PublicOverSession.h"
#include "RoomChatModel.h"
#include "ServiceComponents/IMeetingChatHelper.h"
#include "Util/KRCReactionEmoji.h"

using namespace meetingtest;

namespace chat_over_session_test {

class PublicChatSink : public KRCSDK::IMeetingChatHelperSink, public sessiontest::CallRecorder {
public:
    void OnMessageLoaded(const KRCSDK::ChatMessageSyncFilter &f, bool result,
                         const std::vector<KRCSDK::NewMeetingChatMessage> &m, bool more, bool) override {
        Add("loaded:" + std::to_string(f.syncType) + ":" + B(result) + ":" + std::to_string(m.size()) + ":" + B(more));
    }
    void OnThreadSent(const KRCSDK::NewMeetingChatMessage &t) override { Add("sent:" + t.body); }
    void OnCommentSent(const KRCSDK::NewMeetingChatMessage &c, const KRCSDK::NewMeetingChatMessage &t) override {
        Add("reply:" + c.body + ":" + t.messageID);
    }
    void OnEmojiUpdated(const std::vector<KRCSDK::NewMeetingChatMessage> &messages) override {
        for (const auto &m : messages) {
            std::string counts;
            for (const auto &c : m.emojiCounts)
                counts += "[" + c.emoji + std::to_string(c.countValue) + B(c.countFlag) + "]";
            Add("emoji:" + m.messageID + ":" + counts);
        }
    }
    void OnEmojiDetail(const std::string &id, const std::string &emoji, bool first, bool last,
                       const std::vector<KRCSDK::ChatEmojiComment> &senders) override {
        std::string names;
        for (const auto &c : senders)
            names += "[" + c.displayName + "]";
        Add("detail:" + id + ":" + emoji + ":" + B(first) + B(last) + ":" + names);
    }
    void OnMeetingChatPrivilegeNotification(const KRCSDK::MeetingChatPrivilege &p) override {
        Add("privilege:" + std::to_string(p.chatPrivilegeType) + ":" + std::to_string(p.panelistPrivilegeType));
    }
    void OnChatDisplaySettingsChanged(bool notification, bool list) override {
        Add("display:" + B(notification) + B(list));
    }
    void OnThreadDeleted(const KRCSDK::NewMeetingChatMessage &t) override { Add("threadDeleted:" + t.messageID); }
    void OnChatMessageResponse(int result, int action) override {
        Add("legacyAnswer:" + std::to_string(result) + ":" + std::to_string(action));
    }
    void OnMeetingChatMessagesNotification(const std::vector<KRCSDK::MeetingChatMessage> &messages) override {
        std::string text = "legacy";
        for (const auto &m : messages)
            text += ":" + m.messageID + "=" + m.messageContent;
        Add(text);
    }
    void OnCommentDeleted(const KRCSDK::NewMeetingChatMessage &c, const KRCSDK::NewMeetingChatMessage &t) override {
        Add("commentDeleted:" + c.messageID + ":" + t.messageID);
    }
    void OnMessagesUpdated(const std::vector<KRCSDK::NewMeetingChatMessage> &messages) override {
        std::string text = "updated";
        for (const auto &m : messages)
            text += ":" + m.messageID + "=" + m.body;
        Add(text);
    }
};

constexpr const char *kJoy = "\xF0\x9F\x98\x82";
constexpr const char *kThumbsUp = "\xF0\x9F\x91\x8D";
constexpr const char *kParty = "\xF0\x9F\x8E\x89";

class ChatOverSession : public PublicOverSession {
protected:
    void SetUpChat(int threads) {
        PairPublic();
        chat = service->GetMeetingChatHelper();
        ASSERT_NE(chat, nullptr);
        chat->RegisterSink(&sink);
        sim->Chat([&](roomsim::RoomChatModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            // Two threads share each visible time, so a page's start time names both.
            for (int i = 0; i < threads; ++i)
                m.threads.push_back(m.Thread("T" + std::to_string(i), 100 + i / 2));
            pushes.push_back(roomsim::Wrap(m.ChatReadyNotice()));
        });
        ASSERT_TRUE(RunUntil([&] {
            bool isNew = false;
            return chat->IsNewChatExperience(isNew) == KRCSDK::KRCSDKErrorSuccess && isNew;
        })) << "the chat state arrived";
    }
    size_t Threads() {
        std::vector<KRCSDK::NewMeetingChatThreadItem> list;
        chat->GetNewMeetingChatMessageList(list);
        return list.size();
    }
    void TearDown() override {
        if (chat) chat->DeregisterSink(&sink);
        PublicOverSession::TearDown();
    }

    // Lines of that level whose text is exactly the given one.
    size_t Lines(int level, const std::string &text) const {
        size_t n = 0;
        for (const auto &line : log.Lines())
            n += line.level == level && line.text == text ? 1 : 0;
        return n;
    }

    KRCSDK::IMeetingChatHelper *chat = nullptr;
    PublicChatSink sink;
};

} // namespace chat_over_session_test

using namespace chat_over_session_test;

TEST_F(ChatOverSession, ThreadedChatSentAndReceivedWithHistoryPaging) {
    SetUpChat(45);
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("loaded:1:1:20:1"); })) << sink.Joined();
    EXPECT_EQ(Threads(), 20u);
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Threads() == 40u; })) << sink.Joined();
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("loaded:2:1:5:0"); })) << sink.Joined();
    EXPECT_EQ(Threads(), 45u);
    std::vector<int64_t> starts;
    sim->Chat([&](roomsim::RoomChatModel &m, auto &) { starts = m.threadPageStarts; });
    // The first page holds T25..T44 (times 112..122), the second T5..T24 (times 102..112).
    EXPECT_EQ(starts, (std::vector<int64_t>{-1, 112, 102}));

    std::vector<KRCSDK::NewMeetingChatThreadItem> list;
    ASSERT_EQ(chat->GetNewMeetingChatMessageList(list), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(list.front().thread.messageID, "T0") << "ordered by visible time";
    EXPECT_EQ(list.back().thread.messageID, "T44");

    ASSERT_EQ(chat->SendNewChatMessage("", 0, KRCSDK::MeetingChatMSGSendToTypeAll, "Hello room"),
              KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("sent:Hello room"); })) << sink.Joined();
    EXPECT_EQ(Threads(), 46u);
    ASSERT_EQ(chat->SendNewChatMessage("T3", 0, KRCSDK::MeetingChatMSGSendToTypeAll, "A reply"),
              KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("reply:A reply:T3"); })) << sink.Joined();
    ASSERT_EQ(chat->GetNewMeetingChatMessageList(list), KRCSDK::KRCSDKErrorSuccess);
    for (const auto &item : list)
        if (item.thread.messageID == "T3") {
            ASSERT_EQ(item.comments.size(), 1u);
            EXPECT_EQ(item.comments[0].body, "A reply");
        }

    // The room's own thread may be edited and deleted; another's may not.
    std::string mine;
    ASSERT_EQ(chat->GetNewMeetingChatMessageList(list), KRCSDK::KRCSDKErrorSuccess);
    for (const auto &item : list)
        if (item.thread.body == "Hello room") mine = item.thread.messageID;
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(chat->EditNewChatMessage("T3", "changed"), KRCSDK::KRCSDKErrorChatMessageNotEditable);
    ASSERT_EQ(chat->EditNewChatMessage(mine, "Hello again"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] {
        std::vector<KRCSDK::NewMeetingChatThreadItem> now;
        chat->GetNewMeetingChatMessageList(now);
        return !now.empty() && now.back().thread.body == "Hello again";
    })) << "the edit is reported and stored";
    ASSERT_EQ(chat->DeleteNewChatMessage(mine), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Threads() == 45u; })) << "the deleted thread left the store";
    EXPECT_EQ(chat->DeleteNewChatMessage(mine), KRCSDK::KRCSDKErrorChatMessageNotFound);
    ASSERT_EQ(chat->DeleteNewChatMessage("T40"), KRCSDK::KRCSDKErrorSuccess) << "the host may delete any message";
    ASSERT_TRUE(RunUntil([&] { return Threads() == 44u; }));

    EXPECT_EQ(chat->SendNewChatMessage("T-none", 0, KRCSDK::MeetingChatMSGSendToTypeAll, "x"),
              KRCSDK::KRCSDKErrorChatParentMessageNotFound);
    EXPECT_EQ(chat->SendNewChatMessage("T3", 7, KRCSDK::MeetingChatMSGSendToTypePrivate, "x"),
              KRCSDK::KRCSDKErrorInvalidChatReceiverType)
        << "a reply keeps its thread's kind";
    EXPECT_EQ(chat->SendNewChatMessage("", 0, KRCSDK::MeetingChatMSGSendToTypeAll, ""),
              KRCSDK::KRCSDKErrorEmptyChatMessage);
    EXPECT_EQ(chat->SendChatMessage(0, KRCSDK::MeetingChatMSGSendToTypeAll, "old"),
              KRCSDK::KRCSDKErrorLegacyChatNotSupported);
    ExpectNoViolations();
}

// The room deletes a thread, deletes a comment of another and edits a message: each reaches the application's sink.
TEST_F(ChatOverSession, DeletedAndEditedMessagesReachTheSink) {
    SetUpChat(2);
    using NC = pb::NewChatMessage;
    struct Row {
        std::string heard;
        std::function<void(roomsim::RoomChatModel &, pb::NewMeetingChatNOT &)> fill;
    };
    const Row rows[] = {
        {"threadDeleted:T0",
         [](roomsim::RoomChatModel &m, pb::NewMeetingChatNOT &n) {
             n.set_type(pb::NewMeetingChatNOT::MESSAGE_DELETED);
             *n.mutable_thread() = m.threads[0];
         }},
        {"commentDeleted:C1:T1",
         [](roomsim::RoomChatModel &m, pb::NewMeetingChatNOT &n) {
             n.set_type(pb::NewMeetingChatNOT::MESSAGE_DELETED);
             *n.mutable_thread() = m.threads[1];
             NC comment = m.Thread("C1", 105);
             comment.set_thread_id("T1");
             comment.set_message_sub_type(NC::MESSAGE_SUB_TYPE_COMMENT);
             *n.mutable_comment() = comment;
         }},
        {"updated:T1=Edited",
         [](roomsim::RoomChatModel &m, pb::NewMeetingChatNOT &n) {
             n.set_type(pb::NewMeetingChatNOT::MESSAGE_UPDATED);
             NC edited = m.threads[1];
             edited.set_body("Edited");
             *n.add_messages() = edited;
         }},
    };
    for (const Row &row : rows) {
        sim->Chat([&](roomsim::RoomChatModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            pb::MeetingNotificationProto n = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_NEW_CHAT);
            row.fill(m, *n.mutable_new_meeting_chat());
            pushes.push_back(roomsim::Wrap(n));
        });
        EXPECT_TRUE(RunUntil([&] { return sink.Has(row.heard); })) << row.heard << ": " << sink.Joined();
    }
    ExpectNoViolations();
}

// The legacy chat: the room's messages reach the sink, and so do its answers to each kind of legacy chat request with
// their result and the request's action.
TEST_F(ChatOverSession, LegacyMessagesAndAnswersReachTheSink) {
    SetUpChat(0);
    sim->Chat([&](roomsim::RoomChatModel &, std::vector<pb::KaloPresenceMessage> &pushes) {
        pb::MeetingNotificationProto n = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_CHAT_MESSAGE);
        for (const char *id : {"L-1", "L-2"}) {
            pb::MeetingChatMessage *m = n.mutable_chat_message()->add_chat_messages();
            m->set_message_index(id[2] - '0');
            m->set_message_id(id);
            m->set_message_content(std::string("text ") + id);
        }
        pushes.push_back(roomsim::Wrap(n));
    });
    EXPECT_TRUE(RunUntil([&] { return sink.Has("legacy:L-1=text L-1:L-2=text L-2"); })) << sink.Joined();

    using A = pb::MeetingChatMessageREQ;
    const struct {
        A::ActionType action;
        int result;
    } answers[] = {{A::Fetch, 0}, {A::Delete, 1}, {A::Send, 0}};
    int requestId = 7000;
    for (const auto &a : answers) {
        pb::KaloPresenceMessage env;
        env.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
        pb::MeetingResponseProto *r = env.mutable_meeting_response();
        r->set_type(pb::MeetingRequestProto::MT_CHAT_MESSAGE);
        r->mutable_common_res()->set_result(a.result);
        pb::MeetingRequestProto *asked = r->mutable_meeting_request_data();
        asked->set_type(pb::MeetingRequestProto::MT_CHAT_MESSAGE);
        asked->set_request_id(std::to_string(++requestId));
        asked->mutable_chat_message()->set_action(a.action);
        sim->PushEnvelope(env);
        const std::string heard = "legacyAnswer:" + std::to_string(a.result) + ":" + std::to_string(a.action);
        EXPECT_TRUE(RunUntil([&] { return sink.Has(heard); })) << heard << ": " << sink.Joined();
    }
    ExpectNoViolations();
}

// Reactions to a thread of the simulated room's chat, added, refused and taken back as the room counts them, with who
// reacted; then, as the meeting's host, who may chat is changed and the room's own screen shows the chat list.
TEST_F(ChatOverSession, ReactionsAndChatPrivilegeOverTheRoom) {
    SetUpChat(3);
    sim->Chat([&](roomsim::RoomChatModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
        // Someone else gave T2 a thumbs up.
        pb::ChatEmojiCountInfo *c = m.threads[2].add_emoji_counts();
        c->set_emoji(kThumbsUp);
        c->set_count_value(1);
        c->set_order_value(1);
        m.othersReactions.emplace_back(kThumbsUp, "Someone");
        pushes.push_back(roomsim::Wrap(m.PrivilegeNotice()));
    });
    ASSERT_TRUE(RunUntil([&] { return sink.Has("privilege:1:-1"); })) << sink.Joined();
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Threads() == 3u; })) << sink.Joined();

    bool flag = false;
    ASSERT_EQ(chat->IsReactEmojiEnabled(flag), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(flag);
    ASSERT_EQ(chat->IsOnlySelectedEmojisEnabled(flag), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(flag);
    std::string selected;
    ASSERT_EQ(chat->GetSelectedEmojisForReaction(selected), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(selected.size(), 182u);
    EXPECT_NE(selected.find(kJoy), std::string::npos);
    EXPECT_EQ(selected, KRC::g_strReactionEmojis); // the SDK's one reaction table, as it is
    // Clapping hands and thumbs up with their five skin tones, then joy, hushed, red heart and party popper.
    const std::string clap = "\xF0\x9F\x91\x8F", thumbs = kThumbsUp;
    const char *const tones[] = {"\xF0\x9F\x8F\xBB", "\xF0\x9F\x8F\xBC", "\xF0\x9F\x8F\xBD", "\xF0\x9F\x8F\xBE",
                                 "\xF0\x9F\x8F\xBF"};
    auto withTones = [&](const std::string &base) {
        std::string out = "[\"" + base + "\"";
        for (const char *tone : tones)
            out += ", \"" + base + tone + "\"";
        return out + "]";
    };
    EXPECT_EQ(selected, "[" + withTones(clap) + ", " + withTones(thumbs) + ", [\"" + kJoy +
                            "\"], [\"\xF0\x9F\x98\xAF\"], [\"\xE2\x9D\xA4\xEF\xB8\x8F\"], [\"" + kParty + "\"]]");
    // Any fragment of that text passes the selection test, a lone skin tone included.
    ASSERT_EQ(chat->ReactNewChatEmoji("T1", true, tones[0]), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has(std::string("emoji:T1:[") + tones[0] + "11]"); })) << sink.Joined();
    ASSERT_EQ(chat->ReactNewChatEmoji("T1", false, tones[0]), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("emoji:T1:"); })) << sink.Joined();
    sink.calls.clear();

    ASSERT_EQ(chat->ReactNewChatEmoji("T1", true, kJoy), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has(std::string("emoji:T1:[") + kJoy + "11]"); })) << sink.Joined();
    const struct {
        const char *id;
        bool add;
        std::string emoji;
        KRCSDK::KRCSDKError expected;
    } refused[] = {
        {"T1", true, kJoy, KRCSDK::KRCSDKErrorNoChange},                         // the room reacted so already
        {"T1", false, kParty, KRCSDK::KRCSDKErrorChatEmojiNotFound},             // nobody reacted so
        {"T2", false, kThumbsUp, KRCSDK::KRCSDKErrorOperationNotAllowed},        // someone else did, not the room
        {"T1", true, "x", KRCSDK::KRCSDKErrorChatEmojiTooLong},                  // not among the selected emojis
        {"T1", true, std::string(21, 'x'), KRCSDK::KRCSDKErrorInvalidParameter}, // longer than 20 bytes
        {"T1", true, "", KRCSDK::KRCSDKErrorInvalidParameter},
        {"T-none", true, kJoy, KRCSDK::KRCSDKErrorChatMessageNotFound},
    };
    for (const auto &c : refused)
        EXPECT_EQ(chat->ReactNewChatEmoji(c.id, c.add, c.emoji), c.expected) << c.id << " add " << c.add;
    EXPECT_EQ(chat->FetchNewChatEmojiDetail("T1", kParty), KRCSDK::KRCSDKErrorChatEmojiNotFound);

    ASSERT_EQ(chat->FetchNewChatEmojiDetail("T2", kThumbsUp), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has(std::string("detail:T2:") + kThumbsUp + ":11:[Someone]"); }))
        << sink.Joined();
    ASSERT_EQ(chat->ReactNewChatEmoji("T1", false, kJoy), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("emoji:T1:"); })) << "the room's reaction was taken back";
    EXPECT_EQ(chat->ReactNewChatEmoji("T1", false, kJoy), KRCSDK::KRCSDKErrorChatEmojiNotFound);

    // Outside a webinar the host chooses among everyone, host only, no attendee chat and host-and-public.
    EXPECT_EQ(chat->SetChatPrivilege(KRCSDK::MeetingChatPrivilegeTypeAllPanelist), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(chat->SetChatPanelistPrivilege(KRCSDK::MeetingChatPanelistPrivilegeTypeAll),
              KRCSDK::KRCSDKErrorNotInWebinar);
    ASSERT_EQ(chat->SetChatPrivilege(KRCSDK::MeetingChatPrivilegeTypeHost), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("privilege:3:-1"); })) << sink.Joined();
    ASSERT_EQ(chat->ShowChatListOnKR(true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("display:01"); })) << sink.Joined();
    int privilege = 0;
    sim->Chat([&](roomsim::RoomChatModel &m, auto &) { privilege = m.privilege; });
    EXPECT_EQ(privilege, 3);
    ExpectNoViolations();
}

namespace chat_over_session_test {

// What the rules read, set straight in the room's contexts for each case.
struct RuleState {
    bool host = true;
    bool webinar = false;
    int64_t scheduleOption = 0;
    int privilege = 1;
    int panelistPrivilege = -1; // -1: not reported
    bool privilegeControl = false;
    bool sendChat = true;
    bool messageGone = false; // the message is marked as no longer in the chat
};

} // namespace chat_over_session_test

// The rules of reactions, of who may change the chat privilege, of deleting a legacy message and of private messages
// to webinar attendees who chatted, read from the live contexts of a room in a meeting.
TEST_F(ChatOverSession, ReactionPrivilegeAndLegacyRulesReadTheLiveContexts) {
    SetUpChat(1);
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Threads() == 1u; })) << sink.Joined();
    auto *core = dynamic_cast<KRC::KRCMeetingChatService *>(session->GetServiceInterface(KRC::kMeetingChatServiceName));
    ASSERT_NE(core, nullptr);
    KRC::KRCMeetingContext *meeting = session->GetRawMeetingContext();
    KRC::KRCPreMeetingContext *preMeeting = session->GetRawPreMeetingContext();
    KRC::KRCParticipant *me = meeting->MeetingParticipantList->Myself();
    ASSERT_NE(me, nullptr);
    ASSERT_TRUE(me->isHost) << "the simulated room hosts its meeting";
    const KRC::KRCMeetingInfo original = meeting->GetMeetingInfo();
    const KRC::KRCFeatureListInfo originalFeatures = preMeeting->GetFeatureListInfo();
    auto apply = [&](const RuleState &s) {
        me->isHost = s.host ? 1 : 0;
        KRC::KRCMeetingInfo info = original;
        info.isWebinar = s.webinar ? 1 : 0;
        info.scheduleOption = s.scheduleOption;
        info.scheduleOption4 = 0x40000;
        meeting->SetMeetingInfo(info);
        KRC::KRCMeetingChatPrivilege privilege;
        privilege.privilegeType = static_cast<KRC::KRCMeetingChatPrivilegeType>(s.privilege);
        if (s.panelistPrivilege != -1) privilege.panelistPrivilegeType = s.panelistPrivilege;
        meeting->SetMeetingChatPrivilege(privilege);
        KRC::KRCFeatureListInfo features = originalFeatures;
        features.supportsChatPrivilegeControl = s.privilegeControl ? 1 : 0;
        features.supportsSendMeetingChat = s.sendChat ? 1 : 0;
        preMeeting->SetFeatureListInfo(features);
    };
    // Legacy messages: the room's own, another's (which only a host may delete), one the room may not delete.
    sim->Chat([&](roomsim::RoomChatModel &, std::vector<pb::KaloPresenceMessage> &pushes) {
        pb::MeetingNotificationProto n = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_CHAT_MESSAGE);
        auto add = [&](int index, const char *id, bool mine, bool deletable) {
            pb::MeetingChatMessage *m = n.mutable_chat_message()->add_chat_messages();
            m->set_message_index(index);
            m->set_message_id(id);
            m->set_message_content("text");
            m->set_is_self_message(mine);
            m->set_can_be_deleted(deletable);
        };
        add(1, "L-mine", true, true);
        add(2, "L-other", false, true);
        add(3, "L-kept", true, false);
        pushes.push_back(roomsim::Wrap(n));
    });
    ASSERT_TRUE(RunUntil([&] { return core->Old_GetMeetingChatMessages().size() == 3u; }));
    std::vector<KRC::KRCParticipant> none;
    core->Old_GetWebinarChattedAttendees(none);
    EXPECT_TRUE(none.empty()) << "outside a webinar nobody is tracked";

    ASSERT_TRUE(core->FindNewMeetingChatThread("T0").has_value());
    const KRC::KRCNewMeetingChatMessage message = core->FindNewMeetingChatThread("T0").Get();
    const struct {
        const char *what;
        RuleState state;
        int control, reactAvailable, react, deleteMine, deleteOther, deleteKept;
    } cases[] = {
        {"host of a meeting", {}, 1, 1, 1, 1, 1, 0},
        {"host of a webinar without privilege control", {.webinar = true}, 0, 1, 1, 1, 1, 0},
        {"host of a webinar with privilege control", {.webinar = true, .privilegeControl = true}, 1, 1, 1, 1, 1, 0},
        {"participant", {.host = false}, 0, 1, 1, 1, 0, 0},
        {"participant, attendees may not chat", {.host = false, .privilege = 4}, 0, 0, 0, 1, 0, 0},
        // May send, but only privately to a host: a message to everyone takes no reaction.
        {"participant, host only", {.host = false, .privilege = 3}, 0, 1, 0, 1, 0, 0},
        {"host, a message gone from the chat", {.messageGone = true}, 1, 0, 0, 1, 1, 0},
        {"host, the room cannot send chat", {.sendChat = false}, 1, 1, 1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        apply(c.state);
        KRC::KRCNewMeetingChatMessage m = message;
        m.isNotExist = c.state.messageGone ? 1 : 0;
        EXPECT_EQ(core->CanControlChatPrivilege(), c.control) << c.what;
        EXPECT_EQ(core->CanReactMessageWithEmoji(m), c.react) << c.what;
        EXPECT_EQ(core->IsReactMessageWithEmojiAvailable(m), c.reactAvailable) << c.what;
        EXPECT_EQ(core->Old_CanDeleteMessage("L-mine"), c.deleteMine) << c.what;
        EXPECT_EQ(core->Old_CanDeleteMessage("L-other"), c.deleteOther) << c.what;
        EXPECT_EQ(core->Old_CanDeleteMessage("L-kept"), c.deleteKept) << c.what;
        EXPECT_EQ(core->Old_CanDeleteMessage(""), 0) << c.what;
        EXPECT_EQ(core->Old_CanDeleteMessage("L-none"), 0) << c.what;
    }

    // In a webinar, the attendees who chatted: one not in the meeting's list who wrote to everyone, one the room wrote
    // to privately with panelists in copy; the room's own co-participant who is a panelist is not one of them.
    apply({.webinar = true});
    sim->Chat([&](roomsim::RoomChatModel &, std::vector<pb::KaloPresenceMessage> &pushes) {
        pb::MeetingNotificationProto n = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_CHAT_MESSAGE);
        pb::MeetingChatMessage *a = n.mutable_chat_message()->add_chat_messages();
        a->set_message_index(10);
        a->set_message_id("W-1");
        a->set_chat_msg_type(pb::MeetingChatMessage::ChatMsgType_to_All);
        a->set_sender_user_id(900 << 10);
        a->set_sender_display_name("Attendee A");
        pb::MeetingChatMessage *b = n.mutable_chat_message()->add_chat_messages();
        b->set_message_index(11);
        b->set_message_id("W-2");
        b->set_is_self_message(true);
        b->set_chat_msg_type(pb::MeetingChatMessage::ChatMsgType_to_Individual_ccPanelist);
        b->set_receiver_user_id(901 << 10);
        b->set_receiver_display_name("Attendee B");
        pb::MeetingChatMessage *c = n.mutable_chat_message()->add_chat_messages();
        c->set_message_index(12);
        c->set_message_id("W-3");
        c->set_chat_msg_type(pb::MeetingChatMessage::ChatMsgType_to_All);
        c->set_sender_user_id(me->id);
        *n.mutable_chat_message()->add_chat_messages() = *a; // the same message twice is tracked once
        pushes.push_back(roomsim::Wrap(n));
    });
    ASSERT_TRUE(RunUntil([&] { return core->Old_GetMeetingChatMessages().size() == 6u; }));
    std::vector<KRCSDK::MeetingParticipant> attendees;
    ASSERT_EQ(chat->GetWebinarChattedAttendees(attendees), KRCSDK::KRCSDKErrorSuccess);
    std::vector<std::string> names;
    for (const auto &a : attendees)
        names.push_back(a.userName + (a.isViewOnlyUser ? " (attendee)" : ""));
    std::sort(names.begin(), names.end()); // in the list's own order
    EXPECT_EQ(names, (std::vector<std::string>{"Attendee A (attendee)", "Attendee B (attendee)"}));
    ASSERT_EQ(chat->GetWebinarChattedAttendees(attendees), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(attendees.size(), 2u) << "the public list is replaced";
    std::vector<KRC::KRCParticipant> appended;
    core->Old_GetWebinarChattedAttendees(appended);
    core->Old_GetWebinarChattedAttendees(appended);
    EXPECT_EQ(appended.size(), 4u) << "the core appends";

    // A panelist writes privately (panelists in copy) only to an attendee who chatted, and only while private chat
    // is on and the panelist privilege lets panelists write to everyone.
    EXPECT_EQ(core->Old_CanSendMessageTo(901 << 10, KRC::KRCMeetingChatMSGTypeToIndividualCCPanelist), 1);
    EXPECT_EQ(core->Old_CanSendMessageTo(902 << 10, KRC::KRCMeetingChatMSGTypeToIndividualCCPanelist), 0);
    apply({.host = false, .webinar = true, .panelistPrivilege = 1});
    EXPECT_EQ(core->Old_CanSendMessageTo(901 << 10, KRC::KRCMeetingChatMSGTypeToIndividualCCPanelist), 0);
    apply({.host = false, .webinar = true, .panelistPrivilege = 2});
    EXPECT_EQ(core->Old_CanSendMessageTo(901 << 10, KRC::KRCMeetingChatMSGTypeToIndividualCCPanelist), 1);
    apply({.webinar = true, .scheduleOption = int64_t{1} << 32});
    EXPECT_EQ(core->Old_CanSendMessageTo(901 << 10, KRC::KRCMeetingChatMSGTypeToIndividualCCPanelist), 0)
        << "private chat is off";
    EXPECT_EQ(core->Old_CanSendMessageTo(-1, KRC::KRCMeetingChatMSGTypeToBackstage), 0)
        << "the webinar has no backstage";

    // In a webinar a view-only attendee sends only while attendee chat is allowed, and only to whom the privilege
    // names; a panelist writes to everyone unless a panelist privilege keeps panelists among themselves.
    const struct {
        const char *what;
        bool viewOnly, attendeeAllowed;
        int privilege, panelistPrivilege;
        int available, toAll, toPanelists;
    } webinarRules[] = {
        {"attendee, attendee chat off", true, false, 1, -1, 0, 0, 0},
        {"attendee, everyone", true, true, 1, -1, 1, 1, 1},
        {"attendee, panelists only", true, true, 2, -1, 1, 0, 1},
        {"attendee, host only", true, true, 3, -1, 0, 0, 0},
        {"panelist, no panelist privilege", false, false, 4, -1, 1, 1, 1},
        {"panelist, among panelists", false, false, 1, 1, 1, 0, 1},
        {"panelist, to everyone", false, false, 1, 2, 1, 1, 1},
    };
    for (const auto &c : webinarRules) {
        apply({.host = false, .webinar = true, .privilege = c.privilege, .panelistPrivilege = c.panelistPrivilege});
        KRC::KRCMeetingInfo info = meeting->GetMeetingInfo();
        info.isViewOnly = c.viewOnly ? 1 : 0;
        meeting->SetMeetingInfo(info);
        KRC::KRCMeetingChatPrivilege privilege = meeting->GetMeetingChatPrivilege();
        privilege.isAttendeeChatAllowed = c.attendeeAllowed ? 1 : 0;
        meeting->SetMeetingChatPrivilege(privilege);
        EXPECT_EQ(core->Old_IsSendMessageAvailable(), c.available) << c.what;
        EXPECT_EQ(core->Old_CanSendMessageTo(-1, KRC::KRCMeetingChatMSGTypeToAll), c.toAll) << c.what;
        EXPECT_EQ(core->Old_CanSendMessageTo(-1, KRC::KRCMeetingChatMSGTypeToPanelist), c.toPanelists) << c.what;
    }
    apply({});
    ExpectNoViolations();
}

// Letting attendees chat asks the room for "everyone" where private chat is allowed and for "host and public" where
// the meeting turns private chat off; stopping them asks for no attendee chat. Each is what the room then reports.
TEST_F(ChatOverSession, AttendeesChatFollowsWhetherPrivateChatIsAllowed) {
    SetUpChat(0);
    auto *core = dynamic_cast<KRC::KRCMeetingChatService *>(session->GetServiceInterface(KRC::kMeetingChatServiceName));
    ASSERT_NE(core, nullptr);
    KRC::KRCMeetingContext *meeting = session->GetRawMeetingContext();
    auto withOption = [&](int64_t option) {
        KRC::KRCMeetingInfo info = meeting->GetMeetingInfo();
        info.scheduleOption = option;
        meeting->SetMeetingInfo(info);
    };
    auto roomPrivilege = [&] {
        int privilege = 0;
        sim->Chat([&](roomsim::RoomChatModel &m, auto &) { privilege = m.privilege; });
        return privilege;
    };
    withOption(int64_t{1} << 32);
    ASSERT_EQ(core->EnableAttendeesChat(1), 1);
    ASSERT_TRUE(RunUntil([&] { return roomPrivilege() == 5; })) << "host and public";
    ASSERT_EQ(core->EnableAttendeesChat(0), 1);
    ASSERT_TRUE(RunUntil([&] { return roomPrivilege() == 4; })) << "no attendee chat";
    withOption(0);
    ASSERT_EQ(core->EnableAttendeesChat(7), 1);
    ASSERT_TRUE(RunUntil([&] { return roomPrivilege() == 1; })) << "everyone";
}

// The history pages back from the earliest threads held, naming those at that time; once the meeting's data is
// cleaned up the next load starts the history anew.
TEST_F(ChatOverSession, CommentHistoryContinuesBeforeTheEarliestComment) {
    SetUpChat(2); // T0 and T1, both at time 100
    sim->Chat([&](roomsim::RoomChatModel &m, auto &) {
        // The room holds T0's comments out of time order: C3 at 20, C2 at 10, C1 at 20.
        for (const auto &[id, time] :
             std::vector<std::pair<std::string, int64_t>>{{"C3", 20}, {"C2", 10}, {"C1", 20}}) {
            pb::NewChatMessage c = m.Thread(id, time);
            c.set_thread_id("T0");
            c.set_message_sub_type(pb::NewChatMessage::MESSAGE_SUB_TYPE_COMMENT);
            m.comments.push_back(c);
        }
    });
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Threads() == 2u; })) << sink.Joined();
    EXPECT_EQ(chat->LoadCommentMessages("T-none"), KRCSDK::KRCSDKErrorChatParentMessageNotFound);

    ASSERT_EQ(chat->LoadCommentMessages("T0"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.Has("loaded:1:1:3:0"); })) << sink.Joined();
    std::vector<KRCSDK::NewMeetingChatThreadItem> list;
    ASSERT_EQ(chat->GetNewMeetingChatMessageList(list), KRCSDK::KRCSDKErrorSuccess);
    std::vector<std::string> order;
    for (const auto &item : list)
        if (item.thread.messageID == "T0")
            for (const auto &c : item.comments)
                order.push_back(c.messageID);
    EXPECT_EQ(order, (std::vector<std::string>{"C2", "C3", "C1"}))
        << "by visible time; equal times in the core's order";

    // The next load continues before the earliest comment and names the one held at that time; a thread without
    // comments continues from 0 and names none.
    ASSERT_EQ(chat->LoadCommentMessages("T0"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(chat->LoadCommentMessages("T1"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(chat->LoadCommentMessages("T1"), KRCSDK::KRCSDKErrorSuccess);
    std::vector<roomsim::RoomChatModel::CommentPage> pages;
    ASSERT_TRUE(RunUntil([&] {
        sim->Chat([&](roomsim::RoomChatModel &m, auto &) { pages = m.commentPages; });
        return pages.size() == 4u;
    }));
    const std::vector<std::tuple<std::string, int64_t, std::vector<std::string>>> expected = {
        {"T0", -1, {}}, {"T0", 10, {"C2"}}, {"T1", -1, {}}, {"T1", 0, {}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pages[i].threadID, std::get<0>(expected[i])) << i;
        EXPECT_EQ(pages[i].start, std::get<1>(expected[i])) << i;
        EXPECT_EQ(pages[i].ids, std::get<2>(expected[i])) << i;
    }
    EXPECT_EQ(Lines(2, "KRC_THIRDPARTY_SDK: LoadCommentMessages Init comment messages "), 2u);
    EXPECT_EQ(Lines(2, "KRC_THIRDPARTY_SDK: LoadCommentMessages load more comments before the visible time:10 "), 1u);
    EXPECT_EQ(Lines(2, "KRC_THIRDPARTY_SDK: LoadCommentMessages load more comments before the visible time:0 "), 1u);

    // After the meeting's data is cleaned up, each thread starts its comments again.
    service->CleanupMeetingData();
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Threads() == 2u; })) << sink.Joined();
    ASSERT_EQ(chat->LoadCommentMessages("T0"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(Lines(2, "KRC_THIRDPARTY_SDK: LoadCommentMessages Init comment messages "), 3u);
    ExpectNoViolations();
}

TEST_F(ChatOverSession, CleanupStartsTheThreadHistoryAgain) {
    SetUpChat(25); // T0..T24 at times 100..112, two a time
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Threads() == 20u; })) << sink.Joined();
    EXPECT_EQ(Lines(2, "KRC_THIRDPARTY_SDK: LoadThreadMessages Init thread messages "), 1u);
    // The first page holds T5..T24; T4 and T5 share time 102, and only T5 is held.
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Threads() == 25u; })) << sink.Joined();
    EXPECT_EQ(Lines(2, "KRC_THIRDPARTY_SDK: LoadThreadMessages load more threads before the visible time:102 "), 1u);
    EXPECT_EQ(Lines(2, "KRC_THIRDPARTY_SDK: LoadThreadMessages same visible time message id size:1 "), 1u);

    service->CleanupMeetingData();
    EXPECT_GE(Lines(2, "KRC_THIRDPARTY_SDK: CleanupMeetingData tracking "), 2u) << "the service's line and the chat's";
    EXPECT_FALSE(log.Contains("CMeetingChatHelper tracking"));
    ASSERT_EQ(chat->LoadThreadMessages(), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(Lines(2, "KRC_THIRDPARTY_SDK: LoadThreadMessages Init thread messages "), 2u);
    std::vector<int64_t> starts;
    ASSERT_TRUE(RunUntil([&] {
        sim->Chat([&](roomsim::RoomChatModel &m, auto &) { starts = m.threadPageStarts; });
        return starts.size() == 3u;
    }));
    EXPECT_EQ(starts, (std::vector<int64_t>{-1, 102, -1}));
    ExpectNoViolations();
}
