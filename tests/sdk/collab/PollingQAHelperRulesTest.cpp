// The core polling and Q&A helpers of a room session fed room messages directly, without a link: what each poll
// report leaves in the meeting context (details merged by id, options, overlay, synchronised answers by role), and
// the Q&A list with its load gating, replies found under their question and the open-question count.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPollingHelper.h"
#include "KRService/KRCQAHelper.h"
#include "Parser/KRCParser.h"
#include "SessionTestEnv.h"
#include "Util/KRCMeetingEvent.h"

using namespace KRC;

namespace polling_qa_rules_test {

constexpr const char *kRoom = "room-polling-qa-rules";

// Each callback becomes one short text in the recorder, so a test can ask with Has whether
// something was told, or compare Joined when the order of the calls matters.
class RulesQASink : public IKRCQAHelperSink, public sessiontest::CallRecorder {
public:
    // Start and end stand side by side without a separator: start 1 and end 0 give "load:10".
    void OnLoadMessages(int start, int end) override { Add("load:" + std::to_string(start) + std::to_string(end)); }
    void OnReceiveMessages(const std::vector<KRCMeetingQAMessage> &m) override {
        Add("received:" + std::to_string(m.size()));
    }
    void OnUpdateMessage(const KRCMeetingQAMessage &m) override { Add("updated:" + m.messageID.str()); }
    void OnUpdateOpenQuestionCount(int count) override { Add("open:" + std::to_string(count)); }
    void OnSettingsUpdated(const KRCMeetingQASettings &) override { Add("settings"); }
};

KRCPollingAnswer StoredAnswer(const char *id) {
    KRCPollingAnswer a;
    a.answerID = id;
    return a;
}

// The poll's status and this room's own status are set separately because the rules below treat
// them differently. Each poll built here carries the same multiple-choice question "q" with
// unselected answers "a" and "b", so a report that names only the question could fit all of them,
// and the statuses have to decide.
KRCPollingInfo StoredPoll(const char *id, KRCPollingStatus status, KRCPollingStatus mine) {
    KRCPollingInfo p;
    p.pollingID = id;
    p.pollingStatus = status;
    p.myPollingStatus = mine;
    KRCPollingQuestionInfo q;
    q.questionID = "q";
    q.questionType = KRCPollingQuestionTypeMulti;
    q.answers = {StoredAnswer("a"), StoredAnswer("b")};
    p.questions.push_back(q);
    return p;
}

KRCMeetingQAMessage Message(const char *id, KRCMeetingQAMessageType type = KRCMeetingQAMessageTypeQuestion) {
    KRCMeetingQAMessage m;
    m.messageID = id;
    m.messageType = type;
    return m;
}

class PollingQAHelperRules : public ::testing::Test {
protected:
    // The service manager is created before the session. The two helpers are looked up by name in
    // the session and remain the session's property, so the raw pointers are valid only until
    // TearDown resets it.
    void SetUp() override {
        KRCServiceManager::SharedInstance();
        session = std::make_unique<KRCKaloRoomsService>(kRoom, 0);
        polling = dynamic_cast<KRCPollingHelper *>(session->GetServiceInterface(kPollingHelperName));
        qa = dynamic_cast<KRCQAHelper *>(session->GetServiceInterface(kQAHelperName));
        ASSERT_TRUE(polling && qa);
        qa->AddSink(qaSink);
        poster.SetRoomID(kRoom);
    }
    // The session goes first, while the service manager still exists; destroying the manager
    // afterwards lets the next test start with a new instance.
    void TearDown() override {
        session.reset();
        IKRCServiceManager::DestroyInstance();
    }
    // Hands the notice to the parser as if it had just been decoded for this room. The tests read
    // the meeting context directly after the call, without waiting.
    void Poll(const KRCPollingNOT &note) {
        poster.ParseDone(KRCMeetingEventPollingUpdate, "KRCMeetingEventPollingUpdate", 3, note);
    }
    // Q&A notices need a parser of their own because the fixture's poster is bound to the polling
    // channel. It lives for one notice only and needs the room id before ParseDone, just as the
    // poster gets it in SetUp.
    void QA(const KRCMeetingQANot &note) {
        KRCParser qaPoster(KRCChannel::kQA);
        qaPoster.SetRoomID(kRoom);
        qaPoster.ParseDone(KRCMeetingEventMeetingQA, "KRCMeetingEventMeetingQA", 3, note);
    }
    KRCMeetingContext &Context() { return *session->GetRawMeetingContext(); }

    std::unique_ptr<KRCKaloRoomsService> session;
    KRCPollingHelper *polling = nullptr;
    KRCQAHelper *qa = nullptr;
    std::shared_ptr<RulesQASink> qaSink = std::make_shared<RulesQASink>();
    KRCParser poster{KRCChannel::kPolling};
};

} // namespace polling_qa_rules_test

using namespace polling_qa_rules_test;

TEST_F(PollingQAHelperRules, PollReportsFillTheMeetingContext) {
    KRCPollingNOT basic;
    basic.messageType = KRCPollingMessageTypeBasicInfo;
    // p1 is open in both senses; p2 is closed as a poll but still open for this room. That
    // difference is what the synchronised answer below depends on.
    basic.pollingInfos = {StoredPoll("p1", KRCPollingStatusOpen, KRCPollingStatusOpen),
                          StoredPoll("p2", KRCPollingStatusClosed, KRCPollingStatusOpen)};
    basic.pollingOptions = {{KRCPollingOptionTypeAllowRandomOrder, 1}, {KRCPollingOptionTypeAllowPanelistToVote, 0}};
    Poll(basic);
    EXPECT_EQ(Context().GetPollingRoleType(), KRCPollingRoleTypeNone) << "no role reported";
    EXPECT_EQ(Context().m_AllowRandomOrder, 1);
    EXPECT_EQ(Context().m_AllowPanelistToVote, 0);
    EXPECT_FALSE(Context().GetIsShowPollOverlay().has_value()) << "an overlay not reported stays unknown";
    ASSERT_EQ(Context().GetPollingInfos().size(), 2u);

    // A detail replaces its poll in place; one of an unknown poll is appended.
    KRCPollingNOT detail;
    detail.messageType = KRCPollingMessageTypeDetailInfo;
    // Besides the new name, p1 becomes closed for this room as well, which takes it out of the
    // running for the synchronised answer later on.
    KRCPollingInfo changed = StoredPoll("p1", KRCPollingStatusClosed, KRCPollingStatusClosed);
    changed.pollingName = "renamed";
    detail.detailPollingInfo = changed;
    Poll(detail);
    // The same notice object is used again with an id the context does not hold yet, so the list
    // grows from two polls to three and p3 lands at index 2.
    detail.detailPollingInfo = StoredPoll("p3", KRCPollingStatusNotStart, KRCPollingStatusNotStart);
    Poll(detail);
    const std::vector<KRCPollingInfo> &polls = Context().GetPollingInfos();
    ASSERT_EQ(polls.size(), 3u);
    EXPECT_EQ(polls[0].pollingName, "renamed");
    EXPECT_EQ(polls[2].pollingID, "p3");

    // As an attendee the own status decides: p2 (closed, but open for this room) takes the synchronised answer.
    KRCPollingNOT role;
    role.messageType = KRCPollingMessageTypeRoleChanged;
    role.roleType = KRCPollingRoleTypeAttendee;
    Poll(role);
    // The synchronised question names no poll. p1, p2 and p3 all hold "q" with an answer "b"; p1
    // is closed for this room, p3 has not started, and only p2 is open for it.
    KRCPollingNOT sync;
    sync.messageType = KRCPollingMessageTypeSyncAnswer;
    KRCPollingQuestionInfo q;
    q.questionID = "q";
    q.questionType = KRCPollingQuestionTypeMulti;
    KRCPollingAnswer b = StoredAnswer("b");
    b.isSelected = 1;
    // Only "b" is sent, so it is at index 0 here but at index 1 in the stored question; the match
    // has to go by answer id and not by position.
    q.answers = {b};
    sync.syncQuestion = q;
    Poll(sync);
    EXPECT_EQ(Context().GetPollingInfos()[1].questions[0].answers[1].isSelected, 1);
    EXPECT_EQ(Context().GetPollingInfos()[0].questions[0].answers[1].isSelected, 0) << "p1 is closed for this room";

    // A successful submit gives every poll of that id the statuses the room reports; a failed one changes nothing.
    KRCPollingNOT action;
    action.messageType = KRCPollingMessageTypeAction;
    KRCPollingUserAction submit;
    submit.actionType = KRCPollingActionTypeSubmit;
    submit.pollingID = "p2";
    submit.pollingStatus = KRCPollingStatusShareResult;
    submit.myPollingStatus = KRCPollingStatusClosed;
    // A result other than 0 means failure. The statuses in this notice differ from the stored
    // ones, so wrongly applying it would show in p2.
    submit.result = 1;
    action.pollingAction = submit;
    Poll(action);
    EXPECT_EQ(Context().GetPollingInfos()[1].myPollingStatus, KRCPollingStatusOpen) << "a failed submit";
    // Only the result changes; the action is assigned to the notice again so that it carries the
    // new value, and the same statuses now have to be stored.
    submit.result = 0;
    action.pollingAction = submit;
    {
        // The capture covers only the successful submit, so the single line counted below cannot
        // come from the failed one.
        logging::ScopedLogCapture log;
        Poll(action);
        size_t lines = 0;
        for (const auto &line : log.Lines()) {
            if (line.text.find("On submit success") == std::string::npos) continue;
            ++lines;
            EXPECT_EQ(line.level, 2);
            // The line has to end directly after the colon and the space: no poll id or status
            // follows. Only the start of the line, before the method name, is left open.
            const std::string tail = "::HandlePollingMessageInfoUpdateNot]  On submit success, update polling: ";
            EXPECT_TRUE(line.text.size() >= tail.size() && line.text.ends_with(tail)) << line.text;
        }
        EXPECT_EQ(lines, 1u);
    }
    EXPECT_EQ(Context().GetPollingInfos()[1].pollingStatus, KRCPollingStatusShareResult);
    EXPECT_EQ(Context().GetPollingInfos()[1].myPollingStatus, KRCPollingStatusClosed);
    EXPECT_EQ(Context().GetPollingInfos()[0].myPollingStatus, KRCPollingStatusClosed) << "p1 untouched";

    // An empty document list with no detail leaves no polls.
    KRCPollingNOT docs;
    docs.messageType = KRCPollingMessageTypeDocReceived;
    Poll(docs);
    EXPECT_TRUE(Context().GetPollingInfos().empty());
}

// Receive and update wait for the end of a load; replies are found under their question; the open questions are
// counted at the top level and are 0 for a questioner.
TEST_F(PollingQAHelperRules, QAListFollowsTheLoad) {
    // A first page with the start flag but no end flag: the load stays open after it, which is
    // what holds back the message received next.
    KRCMeetingQANot load;
    load.action = KRCMeetingQAActionLoadMessages;
    load.isLoadStart = 1;
    // q1 holds the answer r1, and r1 holds the comment "deep", giving three levels. "stray" is an
    // answer at the top level, where only questions are accepted, so one of the two messages is
    // kept.
    KRCMeetingQAMessage question = Message("q1");
    question.answers = {Message("r1", KRCMeetingQAMessageTypeAnswer)};
    question.answers[0].answers = {Message("deep", KRCMeetingQAMessageTypeComment)};
    load.receivedMessages = {question, Message("stray", KRCMeetingQAMessageTypeAnswer)};
    QA(load);
    ASSERT_EQ(qa->GetAllMessages().size(), 1u) << "only questions are loaded";
    // The replies r1 and "deep" do not add to the count; q1 alone gives 1.
    EXPECT_TRUE(qaSink->Has("open:1"));

    KRCMeetingQANot receive;
    receive.action = KRCMeetingQAActionReceiveMessages;
    receive.receivedMessages = {Message("q2")};
    QA(receive);
    EXPECT_FALSE(qaSink->Has("received:1")) << "the load has not ended";
    EXPECT_EQ(qa->GetAllMessages().size(), 1u);

    // The same notice is turned into the closing page. Without the start flag its messages are
    // appended to the list: q1 from the first page and q2 from this one make 2.
    load.isLoadStart = 0;
    load.isLoadEnd = 1;
    load.receivedMessages = {Message("q2")};
    QA(load);
    EXPECT_EQ(qa->GetAllMessages().size(), 2u) << "the second page follows the first";
    EXPECT_TRUE(qaSink->Has("open:2"));

    KRCMeetingQANot update;
    update.action = KRCMeetingQAActionUpdateMessage;
    update.updatedMessage = Message("r1", KRCMeetingQAMessageTypeAnswer);
    update.updatedMessage.content = "edited";
    QA(update);
    EXPECT_EQ(qa->GetAllMessages()[0].answers[0].content, "edited");
    // An update that matches nothing is still passed on to the sink, although the list stays as it
    // is.
    update.updatedMessage = Message("unknown");
    QA(update);
    EXPECT_TRUE(qaSink->Has("updated:unknown"));
    EXPECT_EQ(qa->GetAllMessages().size(), 2u) << "an unknown update is not added";
    // Only a question's own answers and comments are looked up: a message nested one level further is not one.
    update.updatedMessage = Message("deep", KRCMeetingQAMessageTypeComment);
    update.updatedMessage.content = "edited";
    {
        logging::ScopedLogCapture log;
        QA(update);
        EXPECT_EQ(log.Count("Not find message, ID: deep "), 1u);
    }
    EXPECT_EQ(qa->GetAllMessages()[0].answers[0].answers[0].content, "");

    // q2 is already in the list. Marked as answered it no longer counts as open, which leaves q1
    // and a count of 1.
    KRCMeetingQAMessage answered = Message("q2");
    answered.isMarkedAsAnswered = 1;
    receive.receivedMessages = {answered};
    QA(receive);
    EXPECT_TRUE(qaSink->Has("open:1"));

    KRCMeetingQANot settings;
    settings.action = KRCMeetingQAActionSettingsUpdated;
    // Being allowed to send questions makes this room a questioner, so the open count falls to 0
    // although q1 is still unanswered. The recorder is cleared first so that Joined holds just the
    // two calls this notice causes.
    settings.settings.canSendQuestions = 1;
    qaSink->calls.clear();
    QA(settings);
    EXPECT_EQ(qaSink->Joined(), "open:0 settings") << "the count changes before the settings are told";
    EXPECT_EQ(qa->GetOpenQuestionCount(), 0);
    EXPECT_EQ(qa->EnableMeetingQA(0), 1) << "unchanged: nothing to send";
}
