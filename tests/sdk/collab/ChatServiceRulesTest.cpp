// The core meeting chat service of a room session fed room messages directly, without a link: the threaded store
// through receive, send, delete, update and load reports of the current session (and none of another), each message
// normalised on its way in; the chat state and its change; the legacy messages kept in sequence order; and the
// webinar attendees who chatted, kept for the meeting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCTrackingEventInfo.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingChatService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCParser.h"
#include "SessionTestEnv.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCNotificationCenter.h"

using namespace KRC;

namespace chat_service_rules_test {

// The service and the poster are both given this room ID.
constexpr const char *kRoom = "room-chat-rules";
// The session that SetUp puts into the chat state, and the default of Message. A report that
// carries another one, such as "S-other", leaves the store and the sink untouched.
constexpr const char *kSession = "S-1";

// Turns the callbacks into short strings, so a test can check with Joined, Has and calls both what
// was told and in which order. Only the parts put into the string are checked this way; a body or
// a state has to be read back from the service.
class RulesChatSink : public IKRCMeetingChatServiceSink, public sessiontest::CallRecorder {
public:
    // The two numbers are joined without a separator, so backend 1 and team 0 read "pmc:10". This
    // stays unambiguous as long as both are single digits; the tip below is written the same way.
    void OnUpdatePMCInfo(int backend, int team) override { Add("pmc:" + std::to_string(backend) + std::to_string(team)); }
    void OnUpdatePMCTip(KRCPMCUserType type, int show) override {
        Add("tip:" + std::to_string(type) + std::to_string(show));
    }
    void OnIsReadyForLoadMessageChanged() override { Add("ready"); }
    void OnThreadReceived(const KRCNewMeetingChatMessage &t) override { Add("thread:" + t.messageID.str()); }
    // The thread handed over with the comment is not recorded, so a comment whose thread is not
    // held looks the same here as one that was stored.
    void OnCommentReceived(const KRCNewMeetingChatMessage &c, const KRCNewMeetingChatMessage &) override {
        Add("comment:" + c.messageID.str());
    }
    void OnThreadSent(const KRCNewMeetingChatMessage &t) override { Add("sent:" + t.messageID.str()); }
    // Reads as result, number of messages, more flag: a load with result 0, two messages and
    // nothing more gives "loaded:0:2:0". The filter and the last number are dropped.
    void OnMessageLoaded(const KRCChatMessageSyncFilter &, int result, const std::vector<KRCNewMeetingChatMessage> &m,
                         int more, int) override {
        Add("loaded:" + std::to_string(result) + ":" + std::to_string(m.size()) + ":" + std::to_string(more));
    }
    void OnSendMessageFailed(const Pmx::CStringT<char> &id) override { Add("failed:" + id.str()); }
};

// Builds a text message that may be deleted and replied to, so a 0 read back later comes from the
// service and not from here. A thread carries its own ID as thread ID, as in Message("A", "A",
// false); a comment names the thread it belongs to, as in Message("C2", "A", true).
KRCNewMeetingChatMessage Message(const char *id, const char *thread, bool comment, const char *session = kSession) {
    KRCNewMeetingChatMessage m;
    m.sessionID = session;
    m.messageID = id;
    m.threadID = thread;
    m.messageSubType = comment ? KRCMeetingChatMessageSubTypeComment : KRCMeetingChatMessageSubTypeThread;
    m.messageType = KRCMeetingChatMessageTypeText;
    m.isCurrentMeetingMessage = 1;
    m.canBeDeleted = m.canBeReplied = 1;
    return m;
}

// Gives each test a fresh room session whose chat service already knows its session and the own
// JID. The initial state has by then put two entries into the sink, "pmc:10" and "tip:00", and the
// totals checked on sink->calls include them.
class ChatServiceRules : public ::testing::Test {
protected:
    void SetUp() override {
        KRCServiceManager::SharedInstance();
        session = std::make_unique<KRCKaloRoomsService>(kRoom, 0);
        // The cast yields null when the interface is absent or of another class; the assertion
        // then ends SetUp before the pointer is used.
        chat = dynamic_cast<KRCMeetingChatService *>(session->GetServiceInterface(kMeetingChatServiceName));
        ASSERT_NE(chat, nullptr);
        // The sink has to be added before the chat state is posted below, or the first two entries
        // would be missing and the counts in the tests would be off by two.
        chat->AddSink(sink);
        poster.SetRoomID(kRoom);
        KRCMeetingChatInitInfo info;
        info.sessionID = kSession;
        // Compared with a message's senderJID later: an equal one marks the message as sent by the
        // room itself.
        info.myJID = "me@chat";
        info.isPMCForBackendEnabled = 1;
        info.isNewChatExperience = 1;
        // The number goes with the payload type: the initial state and the answers to requests are
        // posted with 2, the Not structures with 3, even where the event is the same.
        poster.ParseDone(KRCMeetingEventChatInfo, "KRCMeetingEventChatInfo", 2, info);
    }
    void TearDown() override {
        // The session goes first, while the service manager it was created under still exists.
        // From here on chat dangles, as it only points into the session.
        session.reset();
        IKRCServiceManager::DestroyInstance();
    }
    void Report(const KRCNewMeetingChatNot &note) {
        poster.ParseDone(KRCMeetingEventMeetingNewChatMessage, "KRCMeetingEventMeetingNewChatMessage", 3, note);
    }
    // The type picks the path through the service: 1 is a received message, 2 a sent one, 3 a
    // deletion. Without a comment the report is about the thread itself. For a deletion this
    // decides what goes: with a comment only that comment, without one the whole thread.
    void Received(const KRCNewMeetingChatMessage &thread, const KRCNewMeetingChatMessage *comment = nullptr,
                  int type = 1) {
        KRCNewMeetingChatNot note;
        note.type = type;
        note.thread = thread;
        if (comment) note.comment = *comment;
        Report(note);
    }
    // Writes the store as one line in the order of the service's list: threads parted by blanks,
    // comments behind their thread after a slash. "B A/C2" is thread B without comments, then
    // thread A with comment C2; an empty store gives "".
    std::string Store() {
        std::string out;
        for (const KRCNewChatThreadItem &item : chat->GetNewMeetingChatMessageList()) {
            out += (out.empty() ? "" : " ") + item.thread.messageID.str();
            for (const KRCNewMeetingChatMessage &c : item.comments)
                out += "/" + c.messageID.str();
        }
        return out;
    }

    std::unique_ptr<KRCKaloRoomsService> session;
    // Not owned; valid only between SetUp and the reset of the session in TearDown.
    KRCMeetingChatService *chat = nullptr;
    std::shared_ptr<RulesChatSink> sink = std::make_shared<RulesChatSink>();
    // Plays the part of the room: what is handed to ParseDone reaches the service as if it had
    // been parsed from a message on the chat channel. It needs the room ID from SetUp before the
    // first post.
    KRCParser poster{KRCChannel::kMeetingChat};
};

} // namespace chat_service_rules_test

using namespace chat_service_rules_test;

TEST_F(ChatServiceRules, ChatStateIsStoredAndTold) {
    // Backend is 1 from isPMCForBackendEnabled; the team value and the tip were not set in the
    // initial state and read 0.
    EXPECT_EQ(sink->Joined(), "pmc:10 tip:00");
    EXPECT_EQ(chat->IsNewChatExperience(), 1);
    KRCMeetingChatInfoNot change;
    change.pmcTipNeedShow = 1;
    poster.ParseDone(KRCMeetingEventChatInfo, "KRCMeetingEventChatInfo", 3, change);
    // The same report again: the tip is told once more although nothing changed, so three reports
    // give three "tip:01". The ready entry in contrast follows only the report that turns the flag
    // on.
    poster.ParseDone(KRCMeetingEventChatInfo, "KRCMeetingEventChatInfo", 3, change);
    change.isReadyForLoadMessage = 1;
    poster.ParseDone(KRCMeetingEventChatInfo, "KRCMeetingEventChatInfo", 3, change);
    EXPECT_EQ(sink->Joined(), "pmc:10 tip:00 tip:01 tip:01 tip:01 ready") << "ready only when it changes";
    EXPECT_EQ(chat->IsReadyForLoadMessage(), 1);
}

TEST_F(ChatServiceRules, ThreadStoreFollowsTheReports) {
    const KRCNewMeetingChatMessage a = Message("A", "A", false), b = Message("B", "B", false);
    const KRCNewMeetingChatMessage stray = Message("C1", "Z", true);
    // The report carries thread B, but its comment names thread Z, which the store does not hold.
    Received(b, &stray);
    EXPECT_TRUE(sink->Has("comment:C1")) << "a comment of a thread not held is told";
    EXPECT_EQ(Store(), "B") << "but only the thread is stored";
    // A lands behind B: threads stand in order of arrival, not of their IDs.
    Received(a);
    const KRCNewMeetingChatMessage c2 = Message("C2", "A", true);
    Received(a, &c2);
    // This copy comes without any comment. The thread has to keep both its place behind B and its
    // comment C2, while the body is taken over.
    KRCNewMeetingChatMessage again = a;
    again.body = "edited";
    Received(again);
    EXPECT_EQ(Store(), "B A/C2") << "a second copy replaces the thread and keeps its comments";
    EXPECT_EQ(chat->FindNewMeetingChatMessage("A")->body, "edited");
    // The same lookup finds a comment by its own ID, not only threads.
    EXPECT_EQ(chat->FindNewMeetingChatMessage("C2")->messageID, "C2");

    Received(Message("X", "X", false, "S-other"));
    EXPECT_FALSE(sink->Has("thread:X")) << "another session is ignored";

    // A sent message is reported twice, first while sending and then as sent. The sink hears of it
    // at once, but the store takes it only with the second state, so D appears once and at the
    // end.
    KRCNewMeetingChatMessage sending = Message("D", "D", false);
    sending.state = KRCMeetingChatMessageStateSending;
    Received(sending, nullptr, 2);
    EXPECT_TRUE(sink->Has("sent:D"));
    EXPECT_EQ(Store(), "B A/C2") << "a message still sending is not stored";
    sending.state = KRCMeetingChatMessageStateSent;
    Received(sending, nullptr, 2);
    EXPECT_EQ(Store(), "B A/C2 D");

    // Thread A is named only as the owner of C2 here and has to stay.
    Received(a, &c2, 3);
    EXPECT_EQ(Store(), "B A D");
    Received(b, nullptr, 3);
    EXPECT_EQ(Store(), "A D");
    EXPECT_TRUE(chat->FindNewMeetingChatThread("D").has_value());
    EXPECT_FALSE(chat->FindNewMeetingChatThread("B").has_value());
}

TEST_F(ChatServiceRules, MessagesAreNormalisedOnTheWayIn) {
    // No file ID is set, which is what turns the image into a file. With isNotExist set, the
    // canBeReplied of 1 from Message has to come out as 0.
    KRCNewMeetingChatMessage image = Message("I", "I", false);
    image.messageType = KRCMeetingChatMessageTypeImage;
    image.senderJID = "me@chat";
    image.isNotExist = 1;
    // The third number decides the order: 5, 3, 3, 1 comes in and 1, 3, 3, 5 is stored. The two
    // entries with 3 stay as they arrived, e3a before e3b.
    image.emojiCounts = {{"e5", 0, 5, 0}, {"e3a", 0, 3, 0}, {"e3b", 0, 3, 0}, {"e1", 0, 1, 0}};
    Received(image);
    const KRCNewMeetingChatMessage stored = chat->FindNewMeetingChatMessage("I").Get();
    EXPECT_EQ(stored.messageType, KRCMeetingChatMessageTypeFile) << "an image without a file id is a file";
    EXPECT_EQ(stored.isSentByMe, 1) << "the own chat JID";
    EXPECT_EQ(stored.canBeReplied, 0);
    // Ends the test when entries were lost, as the lines below index up to 3.
    ASSERT_EQ(stored.emojiCounts.size(), 4u);
    EXPECT_EQ(stored.emojiCounts[0].emoji, "e1");
    EXPECT_EQ(stored.emojiCounts[1].emoji, "e3a");
    EXPECT_EQ(stored.emojiCounts[2].emoji, "e3b");
    EXPECT_EQ(stored.emojiCounts[3].emoji, "e5");
}

TEST_F(ChatServiceRules, LoadsStoreOnlyWhenTheyWorked) {
    KRCNewMeetingChatNot load;
    // Type 6 is a load report: the messages come in the list and the session is read from the
    // filter, not from a single thread.
    load.type = 6;
    load.filter.sessionID = kSession;
    load.filter.sync = KRCMeetingChatMessageSubTypeThread;
    load.messages = {Message("A", "A", false), Message("B", "B", false)};
    // For a load 0 means failure and 1 success. The failed one is still told to the sink, but
    // neither its messages nor its more flag of 0 are taken over, so there is still history to
    // load.
    load.result = 0;
    Report(load);
    EXPECT_TRUE(sink->Has("loaded:0:2:0"));
    EXPECT_EQ(Store(), "");
    EXPECT_EQ(chat->HasMoreThreadsToLoad(), 1);
    load.result = 1;
    Report(load);
    EXPECT_EQ(Store(), "A B");
    EXPECT_EQ(chat->HasMoreThreadsToLoad(), 0) << "no more history";
    load.filter.sessionID = "S-other";
    Report(load);
    // Two entries from SetUp and one for each of the two loads of the current session.
    EXPECT_EQ(sink->calls.size(), 4u) << "a load of another session is not told";

    KRCNewMeetingChatRes failed;
    // An answer with action 2 and a result other than success reaches the sink with its request
    // ID. The same answer with action 6 adds nothing, so the total grows by one, from 4 to 5.
    failed.action = 2;
    failed.result = 3;
    failed.requestID = "room@1";
    poster.ParseDone(KRCMeetingEventNewChat, "KRCMeetingEventNewChat", 2, failed);
    failed.action = 6;
    poster.ParseDone(KRCMeetingEventNewChat, "KRCMeetingEventNewChat", 2, failed);
    EXPECT_EQ(sink->calls.back(), "failed:room@1");
    EXPECT_EQ(sink->calls.size(), 5u) << "only sends and edits are answered";
    // Beyond emptying the store, the cleanup sets the more flag back to 1, so that history can be
    // loaded again from the start.
    chat->CleanupMeetingData();
    EXPECT_EQ(Store(), "");
    EXPECT_EQ(chat->HasMoreThreadsToLoad(), 1);
}

TEST_F(ChatServiceRules, LegacyMessagesKeepTheirSequence) {
    auto legacy = [](int index, const char *content) {
        KRCMeetingChatMessage m;
        m.index = index;
        m.messageContent = content;
        return m;
    };
    KRCMTMeetingChatMessageNot note;
    // Indexes 5, 3, 9, 3, 9 arrive in one report. They are stored as 3, 5, 9: a message is put in
    // by its index, and one with an index already held replaces the older, so "three again" wins
    // over "three".
    note.messages = {legacy(5, "five"), legacy(3, "three"), legacy(9, "nine"), legacy(3, "three again"),
                     legacy(9, "nine")};
    poster.ParseDone(KRCMeetingEventMeetingChatMessage, "KRCMeetingEventMeetingChatMessage", 3, note);
    const std::vector<KRCMeetingChatMessage> &stored = chat->Old_GetMeetingChatMessages();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].messageContent, "three again");
    EXPECT_EQ(stored[1].index, 5);
    EXPECT_EQ(stored[2].index, 9);
}

TEST_F(ChatServiceRules, SuspiciousLinks) {
    // Both texts are compared without the white space around them. The answer is 1 only if the
    // first is not empty, the second looks like a link and the two differ.
    struct Case {
        const char *first, *second;
        int suspicious;
    };
    const std::vector<Case> cases = {
        {"click here", " www.example.invalid ", 1}, {"a", "word", 0},          {"a", "HTTPS://x", 1},
        {"a", "https://", 0},                        {" same ", "same\t", 0},   {"", "www.x", 0},
        {"a", "://x", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chat->IsSuspiciousWhenOpenLink(c.first, c.second), c.suspicious) << c.first << " / " << c.second;
}

// Outside a meeting the room has no conference list: nothing may be sent, whatever the privilege says, and the
// legacy chat answers the same.
TEST_F(ChatServiceRules, NothingIsSentWithoutTheConferenceList) {
    KRCMeetingContext *meeting = session->GetRawMeetingContext();
    ASSERT_NE(meeting, nullptr);
    // Runs through the values the other tests use and those between them, so that no privilege
    // opens sending here.
    for (int type : {-1, 0, 1, 2, 3, 4, 5}) {
        KRCMeetingChatPrivilege privilege;
        privilege.privilegeType = static_cast<KRCMeetingChatPrivilegeType>(type);
        meeting->SetMeetingChatPrivilege(privilege);
        EXPECT_EQ(chat->IsSendMessageAvailable(), 0) << "privilege " << type;
        EXPECT_EQ(chat->Old_IsSendMessageAvailable(), chat->IsSendMessageAvailable()) << "privilege " << type;
        EXPECT_EQ(chat->CanSendMessage(-1, KRCMeetingChatMSGTypeToAll), 0) << "privilege " << type;
    }
    EXPECT_EQ(chat->IsNeedShowCMCTip(), 0);
}

// The webinar attendee the room wrote to privately, panelists in copy, is remembered for the meeting only; a message
// the room may not delete or a meeting that is no webinar tracks nobody.
TEST_F(ChatServiceRules, ChattedWebinarAttendeesLastTheMeeting) {
    KRCMeetingContext *meeting = session->GetRawMeetingContext();
    ASSERT_NE(meeting, nullptr);
    // Participant IDs are a number shifted left by 10 bits, so the name is made by shifting back:
    // 9 << 10 is 9216 and gives "Attendee 9". With messageFlag21 set to 1 the receiver is not
    // remembered.
    auto toAttendee = [](int index, int receiver, int deleted) {
        KRCMeetingChatMessage m;
        m.index = index;
        m.messageFlag4 = 1;
        m.msgType = KRCMeetingChatMSGTypeToIndividualCCPanelist;
        m.receiverUserID = receiver;
        m.receiverDisplayName = "Attendee " + std::to_string(receiver >> 10);
        m.messageFlag21 = deleted;
        return m;
    };
    // Fills a new vector at each call, so entries of an earlier call cannot add to the count.
    auto count = [&] {
        std::vector<KRCParticipant> out;
        chat->Old_GetWebinarChattedAttendees(out);
        return out.size();
    };
    KRCMTMeetingChatMessageNot note;
    // Attendee 7 is judged when the message arrives. Turning the meeting into a webinar afterwards
    // does not bring it back, which is why only one attendee is found below.
    note.messages = {toAttendee(1, 7 << 10, 0)};
    poster.ParseDone(KRCMeetingEventMeetingChatMessage, "KRCMeetingEventMeetingChatMessage", 3, note);
    EXPECT_EQ(count(), 0u) << "not a webinar";
    // The info is read, changed and set as a whole, so the other fields keep their values.
    KRCMeetingInfo info = meeting->GetMeetingInfo();
    info.isWebinar = 1;
    meeting->SetMeetingInfo(info);
    // Attendee 8 is dropped for its flag, and attendee 9 comes twice with the same index but is
    // listed once.
    note.messages = {toAttendee(2, 8 << 10, 1), toAttendee(3, 9 << 10, 0), toAttendee(3, 9 << 10, 0)};
    poster.ParseDone(KRCMeetingEventMeetingChatMessage, "KRCMeetingEventMeetingChatMessage", 3, note);
    std::vector<KRCParticipant> out;
    chat->Old_GetWebinarChattedAttendees(out);
    ASSERT_EQ(out.size(), 1u);
    // The entry is made from the message alone: ID and name of its receiver, marked as view-only.
    // No such participant was added to the meeting before.
    EXPECT_EQ(out[0].id, 9 << 10);
    EXPECT_EQ(out[0].name, "Attendee 9");
    EXPECT_EQ(out[0].isViewOnlyUser, 1);
    // One cleanup clears both the remembered attendees and the legacy messages.
    chat->CleanupMeetingData();
    EXPECT_EQ(count(), 0u);
    EXPECT_TRUE(chat->Old_GetMeetingChatMessages().empty());
}

// Showing or hiding the chat on the room and adding a reaction are counted, each as its own event, also when the
// request cannot be sent; taking a reaction back is not counted.
TEST_F(ChatServiceRules, ChatDisplayAndReactionsAreCounted) {
    std::vector<int64_t> events;
    KRCNotificationCenter *centre =
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
    // The address of the vector serves as the observer's key, and the callback writes into that
    // vector. It has to be removed before the vector goes out of scope, since the centre is
    // reached through a shared manager and not owned by the test.
    centre->AddObserver("nnTrackingTelemetryEvent", &events, [&events](KRCNotification *n) {
        // Notifications with another payload type give null here and are passed over.
        if (auto *v = dynamic_cast<KRCValueNotification<KRCTrackingEventInfo> *>(n))
            events.push_back(v->GetValue().eventId);
    });
    chat->ShowChatNotificationOnKR(1);
    chat->ShowChatNotificationOnKR(0);
    // A value other than 0 counts as showing. In order the calls give 141 and 142 for the
    // notification on and off, 139 and 140 for the list, and 136 for the added reaction; the last
    // call gives nothing.
    chat->ShowChatListOnKR(2);
    chat->ShowChatListOnKR(0);
    chat->ReactNewChatEmoji("T1", 1, "x");
    chat->ReactNewChatEmoji("T1", 0, "x");
    centre->RemoveObserver(&events);
    EXPECT_EQ(events, (std::vector<int64_t>{141, 142, 139, 140, 136}));
}

// The meeting's switches come from its schedule options: chat needs the option word and its chat bit clear; private
// chat is on unless its bit is set (also without the word); deleting needs the fourth word's bit. A privilege that
// turns chat off wins over the schedule.
TEST_F(ChatServiceRules, MeetingSwitchesReadTheScheduleOptions) {
    KRCMeetingContext *meeting = session->GetRawMeetingContext();
    struct Case {
        // Optional, as a missing word differs from a word of 0: without it chat is off, with 0
        // chat is on.
        Pmx::OptionalField<int64_t> option, option4;
        int chat, privateChat, deleteChat;
    } cases[] = {
        {{}, {}, 0, 1, 0},
        {int64_t{0}, int64_t{0x40000}, 1, 1, 1},
        {int64_t{0x200}, int64_t{0x3FFFF}, 0, 1, 0},
        {int64_t{1} << 32, {}, 1, 0, 0},
    };
    // The rows show the bits: 0x200 turns chat off, bit 32 turns private chat off, and 0x40000 in
    // the fourth word allows deleting. 0x3FFFF sets all bits below that one and allows nothing.
    // Bit 32 lies beyond an int, so the 1 is widened before the shift.
    for (const Case &c : cases) {
        KRCMeetingInfo info = meeting->GetMeetingInfo();
        info.scheduleOption = c.option;
        info.scheduleOption4 = c.option4;
        meeting->SetMeetingInfo(info);
        EXPECT_EQ(chat->IsChatEnabled(), c.chat);
        EXPECT_EQ(chat->IsPrivateChatEnabled(), c.privateChat);
        EXPECT_EQ(chat->IsDeleteChatEnabled(), c.deleteChat);
        // No privilege has been set yet, so the schedule alone decides and both answers agree.
        EXPECT_EQ(chat->IsChatEnabledInCurrentMeeting(), c.chat);
    }
    // The privilege's chat-off flag as the room sends it: set, chat is off in the meeting; the meeting's own switch
    // reads it only once the room reported a privilege type.
    const struct {
        KRCMeetingChatPrivilegeType type;
        int32_t chatOff;
        int inCurrentMeeting, available;
    } flags[] = {
        {KRCMeetingChatPrivilegeTypeAll, 1, 0, 0},
        {KRCMeetingChatPrivilegeTypeAll, 0, 1, 1},
        {KRCMeetingChatPrivilegeTypeNone, 1, 1, 0},
        {KRCMeetingChatPrivilegeTypeNone, 0, 1, 1},
    };
    // The schedule of the last row above still holds, with chat on, so a 0 from here on comes from
    // the privilege.
    for (const auto &f : flags) {
        KRCMeetingChatPrivilege privilege;
        privilege.privilegeType = f.type;
        // Despite its name, 1 in this field means chat is off. With type None and 1,
        // IsChatEnabledInCurrentMeeting still answers 1, while IsMeetingChatAvailable already
        // answers 0, as it heeds the flag without a type.
        privilege.isChatOn = f.chatOff;
        meeting->SetMeetingChatPrivilege(privilege);
        EXPECT_EQ(chat->IsChatEnabledInCurrentMeeting(), f.inCurrentMeeting) << f.type << f.chatOff;
        EXPECT_EQ(chat->IsMeetingChatAvailable(), f.available) << f.type << f.chatOff;
    }
}

// A participant who is neither host nor co-host sends by the meeting's privilege: under "host only" only privately to
// a host, under "host and public" also to everyone, under "all" to any valid chat user; a host is reachable only as a
// valid chat user.
TEST_F(ChatServiceRules, AParticipantSendsByThePrivilege) {
    // Status and snapshot come before the participants and the checks, as sending is refused for
    // any privilege outside a meeting.
    session->GetRawPreMeetingContext()->SetMeetingStatus(KRCMeetingStatusInMeeting);
    KRCMeetingInitInfos snapshot;
    KRCMeetingInfo normal;
    normal.meetingType = KRCMeetingTypeNormalMeeting;
    snapshot.meetingInfo = normal;
    dynamic_cast<KRCMeetingHelper *>(session->GetMeetingHelper())->UpdateMeetingInitInfo(snapshot);
    KRCMeetingContext *meeting = session->GetRawMeetingContext();
    // The callback sets the role before the participant is added, so the list gets it complete.
    // Key and GUID differ per person, and the returned ID is what CanSendMessage takes as
    // receiver.
    auto person = [&](int key, void (*set)(KRCParticipant &)) {
        KRCParticipant p;
        p.id = key << 10;
        p.userGUID = "guid-" + std::to_string(key);
        set(p);
        meeting->MeetingParticipantList->AddParticipant(p);
        return p.id;
    };
    // The room itself, with no host or co-host flag; as a host it would not be bound by the
    // privilege in the same way.
    person(1, [](KRCParticipant &p) { p.isMySelf = 1; });
    const int host = person(2, [](KRCParticipant &p) { p.isHost = 1; });
    const int attendee = person(3, [](KRCParticipant &) {});
    // A co-host who only views is no valid chat user, so this receiver is refused in all rows,
    // even under "all".
    const int viewOnlyHost = person(4, [](KRCParticipant &p) { p.isCohost = p.isViewOnlyUser = 1; });
    struct Case {
        int privilege;
        int available, toEveryone, toHost, toAttendee, toViewOnlyHost;
    } cases[] = {
        {-1, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0}, {2, 0, 0, 0, 0, 0},
        {3, 1, 0, 1, 0, 0},  {4, 0, 0, 0, 0, 0}, {5, 1, 1, 1, 0, 0},
    };
    // Privilege 1 is "all", 3 "host only" and 5 "host and public"; -1, 2 and 4 allow nothing.
    // Under 3, for example, sending is available and the host can be reached, but neither everyone
    // nor the attendee.
    for (const Case &c : cases) {
        KRCMeetingChatPrivilege privilege;
        privilege.privilegeType = static_cast<KRCMeetingChatPrivilegeType>(c.privilege);
        meeting->SetMeetingChatPrivilege(privilege);
        EXPECT_EQ(chat->IsSendMessageAvailable(), c.available) << "privilege " << c.privilege;
        // A message to everyone has no single receiver, so -1 stands in the place of the ID.
        EXPECT_EQ(chat->CanSendMessage(-1, KRCMeetingChatMSGTypeToAll), c.toEveryone) << "privilege " << c.privilege;
        EXPECT_EQ(chat->CanSendMessage(host, KRCMeetingChatMSGTypeToIndividual), c.toHost)
            << "privilege " << c.privilege;
        EXPECT_EQ(chat->CanSendMessage(attendee, KRCMeetingChatMSGTypeToIndividual), c.toAttendee)
            << "privilege " << c.privilege;
        EXPECT_EQ(chat->CanSendMessage(viewOnlyHost, KRCMeetingChatMSGTypeToIndividual), c.toViewOnlyHost)
            << "privilege " << c.privilege;
        // Writing to the panelists is refused under each of these privileges in a normal meeting,
        // even with a host as receiver who can be reached individually.
        EXPECT_EQ(chat->CanSendMessage(host, KRCMeetingChatMSGTypeToPanelist), 0) << "privilege " << c.privilege;
    }
}
