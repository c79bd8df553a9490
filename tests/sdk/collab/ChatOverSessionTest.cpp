// A room paired over the room session with the simulated room, in a meeting whose threaded chat holds 45 threads,
// driven through the public chat helper: the history is paged in by 20 before the earliest thread held (the threads
// at that time named), a thread and a reply are sent and come back as the room reports them, and the legacy chat is
// refused while the meeting uses the threaded one. The simulated room checks every request field by field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PublicOverSession.h"
#include "RoomChatModel.h"
#include "ServiceComponents/IMeetingChatHelper.h"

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
};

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
              KRCSDK::KRCSDKErrorInvalidChatReceiverType) << "a reply keeps its thread's kind";
    EXPECT_EQ(chat->SendNewChatMessage("", 0, KRCSDK::MeetingChatMSGSendToTypeAll, ""),
              KRCSDK::KRCSDKErrorEmptyChatMessage);
    EXPECT_EQ(chat->SendChatMessage(0, KRCSDK::MeetingChatMSGSendToTypeAll, "old"),
              KRCSDK::KRCSDKErrorLegacyChatNotSupported);
    ExpectNoViolations();
}
