// A room paired over the room session with the simulated room, in a meeting with polls and Q&A, driven through the
// public polling and Q&A helpers. Polls: the attendee's answer is checked against the open poll (while an earlier poll
// of the list shares its results), synchronised and submitted, the host then closes the poll and shares its results;
// a room not in charge is refused, and takes charge; the device in charge enables and shows the poll overlay, and the
// room's other poll notices reach the application. Q&A: every change of the meeting info loads the settings and
// the list once; the main controller posts a question and a comment and upvotes; a settings change goes out whole,
// and each setting the room changes reaches its callback and query. The simulated room checks every request field
// by field.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPollingHelper.h"
#include "PublicOverSession.h"
#include "RoomPollModel.h"
#include "RoomQAModel.h"
#include "ServiceComponents/IMeetingPollingHelper.h"
#include "ServiceComponents/IMeetingQAHelper.h"
#include "ServiceComponents/MeetingPollingHelper.h"
#include "ServiceComponents/MeetingQAHelper.h"

using namespace meetingtest;

namespace polling_qa_over_session_test {

// Writes each callback as its name followed by its values, separated by colons, with flags passed
// through B. The tests wait with RunUntil until an expected text turns up, so a change in one of
// these formats also has to be made in the strings the tests look for.
class PublicPollSink : public KRCSDK::IMeetingPollingHelperSink, public sessiontest::CallRecorder {
public:
    // Role, number of polls and whether this room is in charge: "basic:3:3:1" is an attendee (3)
    // with three polls who is in charge.
    void OnUpdatePollingBasicInfo(const KRCSDK::PollingBasicInfo &i) override {
        Add("basic:" + std::to_string(i.roleType) + ":" + std::to_string(i.pollingInfos.size()) + ":" +
            B(i.isSelfInCharge));
    }
    // The poll's new status comes before the role: "status:P-live:2:1" says that P-live is closed
    // (2) and that this room is host (1). The last parameter is not recorded.
    void OnPollingStatusChange(const KRCSDK::PollingInfo &p, KRCSDK::PollingRoleType role,
                               const std::string &) override {
        Add("status:" + p.pollingID + ":" + std::to_string(p.pollingStatus) + ":" + std::to_string(role));
    }
    // Action, result, poll: "action:3:0:P-live" is a submit (3) that succeeded (0).
    void OnPollingActionNotification(const KRCSDK::PollingUserAction &a) override {
        Add("action:" + std::to_string(a.actionType) + ":" + std::to_string(a.result) + ":" + a.pollingID);
    }
    // Only the number of answers is kept, which is enough to see that a single choice came back
    // with its one chosen answer.
    void OnPollingAnswerUpdated(const KRCSDK::PollingQuestionInfo &q) override {
        Add("answer:" + q.questionID + ":" + std::to_string(q.answers.size()));
    }
    void OnTakeInChargeNotification(bool self) override { Add("charge:" + B(self)); }
    void OnUpdateDetailPollingInfo(const KRCSDK::PollingInfo &p) override {
        Add("detail:" + p.pollingID + ":" + std::to_string(p.questions.size()));
    }
    // Records the detailed poll's id, the length of the whole list and the visibility of the
    // polling button, as in "doc:P-doc:2:1".
    void OnPollingDocReceived(const KRCSDK::PollingInfo &detail, const std::vector<KRCSDK::PollingInfo> &polls,
                              bool visible) override {
        Add("doc:" + detail.pollingID + ":" + std::to_string(polls.size()) + ":" + B(visible));
    }
    void OnPollingResultUpdated(const KRCSDK::PollingInfo &p) override { Add("result:" + p.pollingID); }
    void OnPollingDisplayOnKRNotification(bool shown) override { Add("displayOnKR:" + B(shown)); }
    void OnPollingIsShowPollOverlay(bool shown) override { Add("overlay:" + B(shown)); }
    void OnPollingRoleChanged(KRCSDK::PollingRoleType role, bool visible) override {
        Add("role:" + std::to_string(role) + ":" + B(visible));
    }
    void OnPollingSessionInactiveNotification(bool inactive) override { Add("inactive:" + B(inactive)); }
    void OnDownloadingFinished(const std::string &path, unsigned int result) override {
        Add("downloaded:" + path + ":" + std::to_string(result));
    }
    // The options are joined into one text in the order received, each as kind=flag, so one notice
    // gives one entry however many options it carries.
    void OnPollingOptionsUpdated(const std::vector<KRCSDK::PollingOption> &options) override {
        std::string text = "options";
        for (const KRCSDK::PollingOption &o : options)
            text += ":" + std::to_string(o.optionType) + "=" + B(o.isEnabled);
        Add(text);
    }
};

// The Q&A counterpart of the poll sink. Each setting has a name of its own here, and
// QASettingsBothWays uses those names to find the callback that belongs to a setting.
class PublicQASink : public KRCSDK::IMeetingQAHelperSink, public sessiontest::CallRecorder {
public:
    void OnBecomeMainKRC(bool main) override { Add("main:" + B(main)); }
    void OnAllowUpvoteUpdated(bool allowed) override { Add("upvote:" + B(allowed)); }
    // "load:11" is a load that starts and ends in the same call, so the whole list came in one
    // page.
    void OnLoadMessages(bool start, bool end) override { Add("load:" + B(start) + B(end)); }
    // Only the first message's id is recorded; an empty list gives "received:" instead of reading
    // a front element that does not exist.
    void OnReceiveMessages(const std::vector<KRCSDK::MeetingQAMessage> &m) override {
        Add("received:" + (m.empty() ? std::string() : m.front().messageID));
    }
    // The upvote count is recorded with the id, so a test can tell the update caused by its own
    // upvote from another update of the same question.
    void OnUpdateMessage(const KRCSDK::MeetingQAMessage &m) override {
        Add("updated:" + m.messageID + ":" + std::to_string(m.upvoteNumber));
    }
    void OnMeetingQAEnabledUpdated(bool on) override { Add("enabled:" + B(on)); }
    void OnAllowSubmitQuestionsUpdated(bool on) override { Add("submit:" + B(on)); }
    void OnAllowAnonymousQuestionsUpdated(bool on) override { Add("anonymous:" + B(on)); }
    void OnAllowViewAllQuestionsUpdated(bool on) override { Add("viewAll:" + B(on)); }
    void OnAllowCommentUpdated(bool on) override { Add("comment:" + B(on)); }
    void OnShowOnKRUpdated(bool on) override { Add("shown:" + B(on)); }
};

pb::PollingAnswerInfo PollAnswer(const char *id) {
    pb::PollingAnswerInfo a;
    a.set_answer_id(id);
    a.set_answer_content(std::string("Option ") + id);
    return a;
}

// The index is a signed int for the callers' convenience and is converted to the unsigned type of
// the message, so a negative one must not be passed.
pb::PollingQuestionInfo PollQuestion(const char *id, pb::PollingQuestionInfo::QuestionType type, int index,
                                     bool required) {
    pb::PollingQuestionInfo q;
    q.set_question_id(id);
    q.set_question_type(type);
    q.set_question_index(static_cast<uint32_t>(index));
    q.set_question_content(std::string("Question ") + id);
    q.set_is_required(required);
    return q;
}

// The poll's status and the room's own status start out the same. The poll has no questions until
// the caller adds them.
pb::PollingInfo MakePoll(const char *id, pb::PollingInfo::PollingStatus status) {
    pb::PollingInfo p;
    p.set_polling_id(id);
    p.set_polling_name(std::string("Poll ") + id);
    p.set_polling_type(pb::PollingInfo::POLLING_TYPE_BASIC);
    p.set_polling_status(status);
    p.set_my_polling_status(status);
    return p;
}

// Sets the id and the selected flag and leaves the text empty; questions answered by text fill
// textAnswer in afterwards.
KRCSDK::PollingAnswer Chosen(const char *id, bool selected) {
    KRCSDK::PollingAnswer a;
    a.answerID = id;
    a.answerFlag = selected;
    return a;
}

// Pairs a room, registers a recording sink and fills the simulated room's model. A test calls
// SetUpPolls or SetUpQA at its start, so only the helper it needs is fetched and the other pointer
// stays null.
class PollingQAOverSession : public PublicOverSession {
protected:
    // The role and the device in charge are the caller's choice, an empty string meaning that
    // nobody is in charge. The sink is registered before the room pushes its state, otherwise the
    // first report could be missed and the wait at the end would fail. The function returns void
    // because the ASSERT macros need that.
    void SetUpPolls(pb::PollingNOT::PollingRoleType role, const std::string &inCharge) {
        PairPublic();
        polling = service->GetMeetingPollingHelper();
        ASSERT_NE(polling, nullptr);
        polling->RegisterSink(&pollSink);
        // The callback changes the room's model and queues the notice built from it, so the pushed
        // message already shows the new polls, role and device.
        sim->Polls([&](roomsim::RoomPollModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            // An earlier poll shows its results; the open one after it takes the answers.
            pb::PollingInfo shown = MakePoll("P-shown", pb::PollingInfo::POLLING_STATUS_SHARERESULT);
            *shown.add_questions() = PollQuestion("q-old", pb::PollingQuestionInfo::QUESTION_TYPE_SINGLE, 0, true);
            pb::PollingInfo live = MakePoll("P-live", pb::PollingInfo::POLLING_STATUS_OPEN);
            pb::PollingQuestionInfo single = PollQuestion("q1", pb::PollingQuestionInfo::QUESTION_TYPE_SINGLE, 0, true);
            *single.add_answers() = PollAnswer("a");
            *single.add_answers() = PollAnswer("b");
            *live.add_questions() = single;
            // The length limits of 2 to 10 belong to this stored question. The answers passed in
            // by the tests carry no limits, so too short and too long are judged against these
            // values.
            pb::PollingQuestionInfo text =
                PollQuestion("q2", pb::PollingQuestionInfo::QUESTION_TYPE_SHORTANSWER, 1, false);
            text.set_min_answer_length(2);
            text.set_max_answer_length(10);
            *text.add_answers() = PollAnswer("t");
            *live.add_questions() = text;
            // The order matters to the tests: P-shown at index 0 comes before the open poll, and
            // P-live at index 1 is the one changed by index later.
            m.polls = {shown, live, MakePoll("P-next", pb::PollingInfo::POLLING_STATUS_NOTSTART)};
            m.role = role;
            m.inChargeDeviceID = inCharge;
            m.deviceTakingCharge = kRoomId;
            pushes.push_back(roomsim::Wrap(m.BasicInfoNotice()));
        });
        ASSERT_TRUE(RunUntil([&] { return !pollSink.calls.empty(); })) << "the room's poll state arrived";
    }
    // The meeting info notice is what makes the helper ask for the settings and the list. Waiting
    // for a load that has both started and ended ensures that q-1 is in the list before the test
    // goes on.
    void SetUpQA() {
        PairPublic();
        qa = service->GetMeetingQAHelper();
        ASSERT_NE(qa, nullptr);
        qa->RegisterSink(&qaSink);
        sim->QA([&](roomsim::RoomQAModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            m.questions = {roomsim::RoomQAModel::Question("q-1", "What is next?")};
            pushes.push_back(roomsim::Wrap(m.MeetingInfoNotice()));
        });
        ASSERT_TRUE(RunUntil([&] { return qaSink.Has("load:11"); })) << "the Q&A list was loaded";
    }
    // Reads the settings and list request counters from the model. Nothing is pushed, which is why
    // the second parameter of the callback has no name.
    std::pair<int, int> QARequests() {
        std::pair<int, int> counts;
        sim->QA([&](roomsim::RoomQAModel &m, auto &) { counts = {m.settingsRequests, m.loadRequests}; });
        return counts;
    }
    // Looks in the core session's meeting context and not in the room's model, so it shows what
    // the session kept. The pointer refers to an element of that list, which a later report may
    // replace; look the poll up again after each step instead of keeping the pointer.
    const KRC::KRCPollingInfo *StoredPoll(const char *id) {
        for (const KRC::KRCPollingInfo &p : session->GetRawMeetingContext()->GetPollingInfos())
            if (p.pollingID == id) return &p;
        return nullptr;
    }
    // The sinks are members of the fixture, so they are taken off the helpers before the base
    // class ends the session. A test that set up only polls or only Q&A leaves the other helper
    // null, hence the checks.
    void TearDown() override {
        if (polling) polling->DeregisterSink(&pollSink);
        if (qa) qa->DeregisterSink(&qaSink);
        PublicOverSession::TearDown();
    }

    KRCSDK::IMeetingPollingHelper *polling = nullptr;
    KRCSDK::IMeetingQAHelper *qa = nullptr;
    PublicPollSink pollSink;
    PublicQASink qaSink;
};

} // namespace polling_qa_over_session_test

using namespace polling_qa_over_session_test;

namespace {

// Builds the core form of an answer, where selection is an int and not the flag of the public
// type.
KRC::KRCPollingAnswer CoreAnswer(const char *id, int selected, const char *text = "") {
    KRC::KRCPollingAnswer a;
    a.answerID = id;
    a.isSelected = selected;
    a.textAnswer = text;
    return a;
}

KRC::KRCPollingQuestionInfo CoreQuestion(const char *id, KRC::KRCPollingQuestionType type,
                                         std::vector<KRC::KRCPollingAnswer> answers) {
    KRC::KRCPollingQuestionInfo q;
    q.questionID = id;
    // A fixed index other than 0 makes it visible on the wire whether an index was sent: a
    // top-level question shows 7, while a sub-question whose index is left out reads as 0.
    q.questionIndex = 7;
    q.questionType = type;
    q.answers = std::move(answers);
    return q;
}

} // namespace

// An answer reaches the room as the room reads it: the chosen answers of a choice question; each sub-question's
// first choice of a matching under the sub-question's id alone (a sub-question without a choice is left out); the
// text of each blank that has one under the blank's id, without the answer's id.
TEST_F(PollingQAOverSession, SyncedAnswerCarriesOnlyWhatTheRoomNeeds) {
    SetUpPolls(pb::PollingNOT::POLLING_ROLE_TYPE_ATTENDEE, kRoomId);
    // SyncAnswer is called on the core helper directly, so the public helper's answer check does
    // not stand in the way and questions that are not in the open poll can be sent.
    auto *core = dynamic_cast<KRC::KRCPollingHelper *>(session->GetServiceInterface(KRC::kPollingHelperName));
    ASSERT_NE(core, nullptr);
    // Collects the question of each synchronise request the room has received so far, oldest
    // first, skipping frames that could not be decoded and requests of other kinds.
    const auto synced = [&] {
        std::vector<pb::PollingQuestionInfo> wire;
        for (const roomsim::Frame &f : sim->Requests())
            if (f.decoded && f.envelope.has_meeting_request() && f.envelope.meeting_request().has_polling() &&
                f.envelope.meeting_request().polling().message_type() ==
                    pb::PollingNOT::POLLING_MESSAGE_TYPE_SYNC_ANSWER)
                wire.push_back(f.envelope.meeting_request().polling().sync_question());
        return wire;
    };
    // Counts the requests before sending and waits for one more, so the question read back is the
    // one just sent and not the previous one. It hands the result out through a parameter because
    // ASSERT needs a void return.
    const auto send = [&](const KRC::KRCPollingQuestionInfo &question, pb::PollingQuestionInfo &wire) {
        const size_t before = synced().size();
        ASSERT_EQ(core->SyncAnswer(question), 1);
        ASSERT_TRUE(RunUntil([&] { return synced().size() > before; }));
        wire = synced().back();
    };
    // a, c, x and y are chosen and b is not; x is the only one with text. The cases below combine
    // these five so that each rule has something to keep and something to drop.
    const KRC::KRCPollingAnswer a = CoreAnswer("A", 1), b = CoreAnswer("B", 0), c = CoreAnswer("C", 1);
    const KRC::KRCPollingAnswer x = CoreAnswer("X", 1, "typed"), y = CoreAnswer("Y", 1);
    pb::PollingQuestionInfo wire;

    // Of the three answers, B is not chosen and falls away, so C moves up from index 2 to index 1.
    send(CoreQuestion("q", KRC::KRCPollingQuestionTypeMulti, {a, b, c}), wire);
    EXPECT_EQ(wire.question_id(), "q");
    EXPECT_EQ(wire.question_index(), 7u);
    ASSERT_EQ(wire.answers_size(), 2);
    EXPECT_EQ(wire.answers(0).answer_id(), "A");
    EXPECT_EQ(wire.answers(1).answer_id(), "C");
    EXPECT_TRUE(wire.answers(1).is_selected());

    // A question without answers is still sent, with its id and an empty answer list.
    send(CoreQuestion("q", KRC::KRCPollingQuestionTypeShortAnswer, {}), wire);
    EXPECT_EQ(wire.question_id(), "q");
    EXPECT_EQ(wire.answers_size(), 0);

    // The matching has an answer of its own, which must not be sent. In s1 the unchosen b is
    // skipped and X is taken as the first choice, so Y is dropped; s2 has only b and disappears;
    // s3 sends Y. Three sub-questions become two.
    KRC::KRCPollingQuestionInfo matching = CoreQuestion("m", KRC::KRCPollingQuestionTypeMatching, {a});
    matching.subQuestions = {CoreQuestion("s1", {}, {b, x, y}), CoreQuestion("s2", {}, {b}),
                             CoreQuestion("s3", {}, {y})};
    send(matching, wire);
    EXPECT_EQ(wire.answers_size(), 0) << "a matching sends its choices under its sub-questions only";
    ASSERT_EQ(wire.sub_questions_size(), 2);
    EXPECT_EQ(wire.sub_questions(0).question_id(), "s1");
    // The sub-question was built with index 7; reading 0 here shows that the index was not sent.
    EXPECT_EQ(wire.sub_questions(0).question_index(), 0u);
    ASSERT_EQ(wire.sub_questions(0).answers_size(), 1);
    EXPECT_EQ(wire.sub_questions(0).answers(0).answer_id(), "X");
    EXPECT_EQ(wire.sub_questions(1).question_id(), "s3");
    EXPECT_EQ(wire.sub_questions(1).answers(0).answer_id(), "Y");

    // In s1 only x has text, so y is skipped although it is chosen. s2 has no answers and is left
    // out, whereas s3 has an answer without text and its sub-question still goes out. Again two of
    // the three remain.
    KRC::KRCPollingQuestionInfo blanks = matching;
    blanks.questionType = KRC::KRCPollingQuestionTypeFillBlank;
    blanks.subQuestions = {CoreQuestion("s1", {}, {x, y}), CoreQuestion("s2", {}, {}), CoreQuestion("s3", {}, {b})};
    send(blanks, wire);
    ASSERT_EQ(wire.sub_questions_size(), 2);
    EXPECT_EQ(wire.sub_questions(0).question_id(), "s1");
    EXPECT_EQ(wire.sub_questions(0).question_index(), 0u);
    ASSERT_EQ(wire.sub_questions(0).answers_size(), 1);
    EXPECT_EQ(wire.sub_questions(0).answers(0).text_answer(), "typed");
    // The blank is identified by its sub-question; x has the id "X" and is selected in the input,
    // and neither reaches the room.
    EXPECT_EQ(wire.sub_questions(0).answers(0).answer_id(), "");
    EXPECT_FALSE(wire.sub_questions(0).answers(0).is_selected());
    EXPECT_EQ(wire.sub_questions(1).question_id(), "s3");
}

// The attendee answers the open poll although a poll sharing its results comes first in the list; a single choice
// with nothing chosen and a text answer that is too short are refused before anything is sent; the submit follows.
// Then the room, now host, closes the poll and shares its results.
TEST_F(PollingQAOverSession, PollFromOpenToAnswerToSharedResults) {
    SetUpPolls(pb::PollingNOT::POLLING_ROLE_TYPE_ATTENDEE, kRoomId);
    EXPECT_TRUE(pollSink.Has("basic:3:3:1")) << pollSink.Joined();

    KRCSDK::PollingQuestionInfo single;
    single.questionID = "q1";
    single.questionType = 1;
    single.questionIndex = 0;
    // The ids match the options of the open poll's q1, so the only thing wrong with this answer is
    // that nothing is chosen.
    single.answers = {Chosen("a", false), Chosen("b", false)};
    EXPECT_EQ(polling->SyncAnswer(single), KRCSDK::KRCSDKErrorPollingSingleAnswerNotChosen);
    KRCSDK::PollingQuestionInfo text;
    text.questionID = "q2";
    text.questionType = 5;
    text.questionIndex = 1;
    text.answers = {Chosen("t", false)};
    text.answers[0].textAnswer = "\xc3\xa9"; // one character of two bytes: below the room's minimum of 2
    EXPECT_EQ(polling->SyncAnswer(text), KRCSDK::KRCSDKErrorPollingAnswerTooShort);

    // The poll that shows its results takes no answers; the open one after it does.
    KRCSDK::PollingQuestionInfo shown;
    shown.questionID = "q-old";
    shown.questionType = 1;
    shown.questionIndex = 0;
    shown.answers = {Chosen("x", true)};
    // The answer has a chosen option, but q-old belongs to P-shown. Only the questions of the open
    // poll are searched, so the id is not found and counts as an invalid parameter.
    EXPECT_EQ(polling->SyncAnswer(shown), KRCSDK::KRCSDKErrorInvalidParameter);
    // Choosing "b" makes the refused question valid. The room's echo then carries one answer, the
    // chosen one, which gives "answer:q1:1".
    single.answers[1].answerFlag = true;
    ASSERT_EQ(polling->SyncAnswer(single), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pollSink.Has("answer:q1:1"); })) << pollSink.Joined();
    // The choice has to land on "b", at index 1 of the stored q1, although the echo held only one
    // answer.
    const KRC::KRCPollingInfo *live = StoredPoll("P-live");
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->questions.at(0).answers.at(1).isSelected, 1) << "the room's echo is kept in the stored poll";

    ASSERT_EQ(polling->OperatePolling(KRCSDK::PollingActionTypeSubmit, "P-live"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pollSink.Has("action:3:0:P-live"); })) << pollSink.Joined();
    std::vector<std::string> submitted;
    // The list is copied out of the model inside the callback and compared outside it; it proves
    // that the room took exactly one submit, for P-live.
    sim->Polls([&](roomsim::RoomPollModel &m, auto &) { submitted = m.submitted; });
    EXPECT_EQ(submitted, std::vector<std::string>{"P-live"});
    EXPECT_EQ(StoredPoll("P-live")->myPollingStatus, KRC::KRCPollingStatusClosed) << "a successful submit is stored";

    // The attendee may not run the poll.
    EXPECT_EQ(polling->OperatePolling(KRCSDK::PollingActionTypeClose, "P-live"), KRCSDK::KRCSDKErrorNoPrivilege);

    // The role is changed in the model first, and the basic info then tells this room about it.
    // Waiting for "basic:1:3:1" is needed because the next calls are judged by the role the helper
    // knows.
    sim->Polls([&](roomsim::RoomPollModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
        m.role = pb::PollingNOT::POLLING_ROLE_TYPE_HOST;
        pushes.push_back(roomsim::Wrap(m.BasicInfoNotice()));
    });
    ASSERT_TRUE(RunUntil([&] { return pollSink.Has("basic:1:3:1"); })) << pollSink.Joined();
    // Starting a poll that is already open asks nothing of the room.
    EXPECT_EQ(polling->OperatePolling(KRCSDK::PollingActionTypeStart, "P-live"), KRCSDK::KRCSDKErrorSuccess);
    // Close comes before share, and each is awaited through the status it leads to: 2 for closed,
    // then 3 for results shared. Both texts end in 1, the host role.
    ASSERT_EQ(polling->OperatePolling(KRCSDK::PollingActionTypeClose, "P-live"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pollSink.Has("status:P-live:2:1"); })) << pollSink.Joined();
    ASSERT_EQ(polling->OperatePolling(KRCSDK::PollingActionTypeShare, "P-live"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pollSink.Has("status:P-live:3:1"); })) << pollSink.Joined();
    EXPECT_EQ(StoredPoll("P-live")->pollingStatus, KRC::KRCPollingStatusShareResult);
    // Fetching is refused even for the host in charge and a poll that exists.
    EXPECT_EQ(polling->OperatePolling(KRCSDK::PollingActionTypeFetch, "P-live"), KRCSDK::KRCSDKErrorInvalidParameter);
    ExpectNoViolations();
}

// The answer check by question type, against the open poll's questions (q1 single, q2 short answer of 2 to 10
// characters): the first rule a question breaks gives its code, and nothing is sent. With no poll open every question
// is refused as a poll not found.
TEST_F(PollingQAOverSession, AnswerCheckByQuestionType) {
    SetUpPolls(pb::PollingNOT::POLLING_ROLE_TYPE_ATTENDEE, kRoomId);
    // CheckAnswerValid is called on the concrete helper class. It only judges the question and
    // sends nothing, so the cases with a success code leave no answer behind that could affect the
    // next case.
    auto *helper = static_cast<KRCSDK::CMeetingPollingHelper *>(polling);
    using Q = KRCSDK::PollingQuestionInfo;
    // The index is set to 0 because a negative one is refused; the cases about a missing index set
    // -1 themselves.
    const auto question = [](const char *id, int type, std::vector<KRCSDK::PollingAnswer> answers) {
        Q q;
        q.questionID = id;
        q.questionType = type;
        q.questionIndex = 0;
        q.answers = std::move(answers);
        return q;
    };
    // A text answer is left unselected: the cases that succeed with it show that the text counts
    // for these types and not the flag.
    const auto typed = [](const char *id, const char *text) {
        KRCSDK::PollingAnswer a = Chosen(id, false);
        a.textAnswer = text;
        return a;
    };
    // A matching question of two sub-questions, each with two options of which one is chosen.
    const auto matching = [&](int type) {
        Q q = question("q1", type, {});
        q.subQuestions = {question("s1", 0, {Chosen("a", true), Chosen("b", false)}),
                          question("s2", 0, {Chosen("a", false), Chosen("b", true)})};
        return q;
    };
    // A fill-in-the-blank question of three blanks, the first two filled.
    const auto blanks = [&] {
        // The third blank has an answer with an id but no text. Left as it is, the question is
        // incomplete; the cases below change just this blank.
        Q q = question("q1", 7, {});
        q.subQuestions = {question("b1", 0, {typed("x", "one")}), question("b2", 0, {typed("y", "two")}),
                          question("b3", 0, {typed("z", "")})};
        return q;
    };
    // The text in the first field is printed when a case fails, since the loop gives all cases the
    // same source line.
    struct Case {
        const char *what;
        Q q;
        KRCSDK::KRCSDKError expected;
    };
    // The type is taken from the question passed in and not from the stored one: q1 is stored as a
    // single choice, yet it is checked here as types 2, 3, 4, 7 and 9 as well. Types 0 and 10 lie
    // just outside the accepted range. Apart from the unknown id, the questions keep the id of one
    // in the open poll, so that the lookup succeeds and the type's own rules are reached.
    std::vector<Case> cases = {
        {"no question of that id in the open poll", question("q-none", 1, {Chosen("a", true)}),
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"type 0", question("q1", 0, {Chosen("a", true), Chosen("b", false)}),
         KRCSDK::KRCSDKErrorInvalidPollingQuestionType},
        {"type 10", question("q1", 10, {Chosen("a", true), Chosen("b", false)}),
         KRCSDK::KRCSDKErrorInvalidPollingQuestionType},
        {"single without answers", question("q1", 1, {}), KRCSDK::KRCSDKErrorPollingAnswerMissing},
        {"single with one option", question("q1", 1, {Chosen("a", true)}), KRCSDK::KRCSDKErrorTooManyPollingAnswers},
        {"single with an empty answer id", question("q1", 1, {Chosen("a", true), Chosen("", false)}),
         KRCSDK::KRCSDKErrorInvalidPollingAnswer},
        {"single with two chosen", question("q1", 1, {Chosen("a", true), Chosen("b", true)}),
         KRCSDK::KRCSDKErrorPollingSingleAnswerNotChosen},
        {"dropdown with one chosen", question("q1", 9, {Chosen("a", false), Chosen("b", true)}),
         KRCSDK::KRCSDKErrorSuccess},
        {"multi with one option, chosen", question("q1", 2, {Chosen("a", true)}),
         KRCSDK::KRCSDKErrorTooManyPollingAnswers},
        {"multi with none chosen", question("q1", 2, {Chosen("a", false), Chosen("b", false)}),
         KRCSDK::KRCSDKErrorPollingAnswerNotChosen},
        {"multi with two chosen", question("q1", 2, {Chosen("a", true), Chosen("b", true)}),
         KRCSDK::KRCSDKErrorSuccess},
        {"matching with one sub-question",
         [&] {
             // Dropping one of the two sub-questions leaves a single one, which is too few to
             // match.
             Q q = matching(3);
             q.subQuestions.pop_back();
             return q;
         }(),
         KRCSDK::KRCSDKErrorPollingSubQuestionsMissing},
        {"matching, a sub-question without id",
         [&] {
             Q q = matching(3);
             q.subQuestions[1].questionID.clear();
             return q;
         }(),
         KRCSDK::KRCSDKErrorEmptyPollingSubQuestionID},
        {"rank order, a sub-question without index",
         [&] {
             // Type 4 goes through the same sub-question rules as type 3. The index of -1 is set
             // on the sub-question while the question itself keeps index 0.
             Q q = matching(4);
             q.subQuestions[0].questionIndex = -1;
             return q;
         }(),
         KRCSDK::KRCSDKErrorInvalidPollingSubQuestionIndex},
        {"matching, a sub-question without answers",
         [&] {
             Q q = matching(3);
             q.subQuestions[0].answers.clear();
             return q;
         }(),
         KRCSDK::KRCSDKErrorPollingSubAnswerMissing},
        {"matching, a sub-question with one answer",
         [&] {
             // One option is left in s1, and it is the chosen one, so it is the number of options
             // that is refused and not a missing choice.
             Q q = matching(3);
             q.subQuestions[0].answers.pop_back();
             return q;
         }(),
         KRCSDK::KRCSDKErrorTooManyPollingSubAnswers},
        {"matching, a sub-answer without id",
         [&] {
             Q q = matching(3);
             q.subQuestions[1].answers[0].answerID.clear();
             return q;
         }(),
         KRCSDK::KRCSDKErrorEmptyPollingSubAnswer},
        {"matching, a sub-question with both chosen",
         [&] {
             // s2 already has "b" chosen; adding "a" makes two choices where exactly one is
             // allowed.
             Q q = matching(3);
             q.subQuestions[1].answers[0].answerFlag = true;
             return q;
         }(),
         KRCSDK::KRCSDKErrorPollingSubAnswerCountInvalid},
        {"matching, one chosen in each", matching(3), KRCSDK::KRCSDKErrorSuccess},
        {"short answer with two answers", question("q2", 5, {typed("t", "ab"), typed("u", "cd")}),
         KRCSDK::KRCSDKErrorTooManyPollingAnswers},
        {"short answer without answer id", question("q2", 5, {typed("", "ab")}),
         KRCSDK::KRCSDKErrorInvalidPollingAnswer},
        {"short answer without text", question("q2", 5, {typed("t", "")}), KRCSDK::KRCSDKErrorEmptyPollingAnswerText},
        {"short answer at the minimum, counted in characters", question("q2", 5, {typed("t", "\xc3\xa9\xc3\xa9")}),
         KRCSDK::KRCSDKErrorSuccess},
        {"long answer over the maximum", question("q2", 6, {typed("t", "eleven char")}),
         KRCSDK::KRCSDKErrorPollingAnswerTooLong},
        {"fill in the blank without blanks", question("q1", 7, {}), KRCSDK::KRCSDKErrorPollingSubQuestionsMissing},
        {"fill in the blank, a blank's answer without id",
         [&] {
             Q q = blanks();
             q.subQuestions[2].answers[0].answerID.clear();
             return q;
         }(),
         KRCSDK::KRCSDKErrorEmptyPollingSubAnswer},
        {"fill in the blank, all filled",
         [&] {
             // With the last blank filled, three of three have text and the question passes.
             Q q = blanks();
             q.subQuestions[2].answers[0].textAnswer = "three";
             return q;
         }(),
         KRCSDK::KRCSDKErrorSuccess},
    };
    // Kept out of the table because the helper lambda sets the index to 0. The answers are valid,
    // so the index alone decides.
    Q noIndex = question("q1", 1, {Chosen("a", true), Chosen("b", false)});
    noIndex.questionIndex = -1;
    cases.push_back({"single without index", noIndex, KRCSDK::KRCSDKErrorInvalidPollingQuestionIndex});
    for (const Case &c : cases)
        EXPECT_EQ(helper->CheckAnswerValid(c.q), c.expected) << c.what;

    {
        // The incomplete question is checked apart from the table because its log line matters
        // too: two filled blanks out of three give fillSize 2 and blankSize 3.
        logging::ScopedLogCapture log;
        EXPECT_EQ(helper->CheckAnswerValid(blanks()), KRCSDK::KRCSDKErrorPollingAnswerIncomplete);
        EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: CheckAnswerValid  fillSize:2, blankSize:3 "), 1u);
    }

    // P-live, at index 1, was the only open poll. Closing it in the model and pushing the basic
    // info leaves none that takes answers.
    sim->Polls([&](roomsim::RoomPollModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
        m.polls[1].set_polling_status(pb::PollingInfo::POLLING_STATUS_CLOSED);
        pushes.push_back(roomsim::Wrap(m.BasicInfoNotice()));
    });
    // The check reads the polls stored in the session, so the test waits until the closed status
    // has arrived there. The pointer is tested first because the lookup gives null when the poll
    // is not in the list.
    ASSERT_TRUE(RunUntil([&] {
        const KRC::KRCPollingInfo *live = StoredPoll("P-live");
        return live && live->pollingStatus == KRC::KRCPollingStatusClosed;
    }));
    // matching(3) passed while the poll was open, so the different result comes from the poll's
    // status alone.
    EXPECT_EQ(helper->CheckAnswerValid(matching(3)), KRCSDK::KRCSDKErrorPollingNotFound);
    EXPECT_EQ(helper->CheckAnswerValid(question("q-old", 1, {Chosen("a", true), Chosen("b", false)})),
              KRCSDK::KRCSDKErrorPollingNotFound)
        << "a poll that shares its results takes no answers";
    std::vector<std::string> submitted;
    sim->Polls([&](roomsim::RoomPollModel &m, auto &) { submitted = m.submitted; });
    EXPECT_TRUE(submitted.empty());
    ExpectNoViolations();
}

// Another device in charge refuses every poll operation of this room; with nobody in charge the room takes it.
TEST_F(PollingQAOverSession, TakesChargeOfThePolls) {
    // The role is host, so the refusal below is due to nobody being in charge and not to a missing
    // privilege.
    SetUpPolls(pb::PollingNOT::POLLING_ROLE_TYPE_HOST, "");
    EXPECT_EQ(polling->OperatePolling(KRCSDK::PollingActionTypeStart, "P-next"),
              KRCSDK::KRCSDKErrorNotInChargeOfPolling);
    // It starts as true so that the false read below must have been written by the call.
    bool self = true;
    ASSERT_EQ(polling->IsSelfInChargePolling(self), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(self);
    // Success only means that the request went out. The room's notice, heard as "charge:1", is
    // what puts this room in charge, and the start that was refused above is accepted only after
    // it.
    ASSERT_EQ(polling->TakeInChargePolling(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pollSink.Has("charge:1"); })) << pollSink.Joined();
    ASSERT_EQ(polling->OperatePolling(KRCSDK::PollingActionTypeStart, "P-next"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pollSink.Has("status:P-next:1:1"); })) << pollSink.Joined();
    EXPECT_EQ(polling->TakeInChargePolling(), KRCSDK::KRCSDKErrorPollingInChargeByOther)
        << "the room in charge is this room, not the controller's device";
    ExpectNoViolations();
}

// The helper's lines as written: a report's own line before the in-charge query it makes, the poll found for its
// details, the role read, and the clean-up of the meeting's data, which forgets the enabled overlay.
TEST_F(PollingQAOverSession, PollingLinesAsWritten) {
    SetUpPolls(pb::PollingNOT::POLLING_ROLE_TYPE_HOST, "");
    // Gives the index of the first line at level 2 that equals the text exactly, searching from
    // the given index, or the number of lines when there is none. An index below the size
    // therefore means that the line was found. The trailing spaces in the searched texts belong to
    // the lines.
    auto at = [&](const std::string &text, size_t from = 0) {
        const auto lines = log.Lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].level == 2 && lines[i].text == text) return i;
        return lines.size();
    };
    const size_t basic = at("KRC_THIRDPARTY_SDK: OnUpdatePollingBasicInfo tracking ");
    ASSERT_LT(basic, log.Lines().size());
    // The search begins at the report's own line, so an in-charge query logged earlier does not
    // count.
    EXPECT_LT(at("KRC_THIRDPARTY_SDK: IsSelfInChargePolling tracking ", basic), log.Lines().size())
        << "the in-charge query follows the report's line";

    ASSERT_EQ(polling->TakeInChargePolling(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pollSink.Has("charge:1"); })) << pollSink.Joined();
    // The same order is expected for the second kind of report: its own line first, then a query
    // from that position on.
    const size_t charge = at("KRC_THIRDPARTY_SDK: OnTakeInChargeNotification tracking ");
    ASSERT_LT(charge, log.Lines().size());
    EXPECT_LT(at("KRC_THIRDPARTY_SDK: IsSelfInChargePolling tracking ", charge), log.Lines().size());

    // P-live is in the list, so it is found and its details are requested. P-none is not, and the
    // call is refused as an invalid parameter.
    ASSERT_EQ(polling->GetPollingDetail("P-live"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_LT(at("KRC_THIRDPARTY_SDK: GetPollingDetail  found polling:P-live in polling list"), log.Lines().size());
    EXPECT_EQ(polling->GetPollingDetail("P-none"), KRCSDK::KRCSDKErrorInvalidParameter);
    // Starts as none so that the host role read below must come from the call; the log shows the
    // same role as its number, 1.
    KRCSDK::PollingRoleType role = KRCSDK::PollingRoleTypeNone;
    ASSERT_EQ(polling->GetMyPollingRoleType(role), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(role, KRCSDK::PollingRoleTypeHost);
    EXPECT_LT(at("KRC_THIRDPARTY_SDK: GetMyPollingRoleType  myRole:1"), log.Lines().size());

    // The clean-up has to run without writing either of these two lines for the polling helper.
    service->CleanupMeetingData();
    EXPECT_FALSE(log.Contains("CMeetingPollingHelper tracking"));
    EXPECT_FALSE(log.Contains("CleanupPreMeetingData CMeetingPollingHelper"));
    ExpectNoViolations();
}

// A question's image: an empty address or path is refused, and so is a meeting without its key; once the room's
// meeting info carries the key the download starts, and its completion reaches the sink once. The key is never
// logged.
TEST_F(PollingQAOverSession, QuestionImageDownloadNeedsTheMeetingsKey) {
    // Nobody is in charge and the room is an attendee, and neither stands in the way of a
    // download.
    SetUpPolls(pb::PollingNOT::POLLING_ROLE_TYPE_ATTENDEE, "");
    const std::string url = "https://x.invalid/q.png";
    struct Case {
        std::string url, path;
        KRCSDK::KRCSDKError expected;
    };
    // The first two rows have one empty argument each. The third has both, so what stops it is the
    // missing key, and it gets a different code from the bad arguments.
    const Case refusals[] = {
        {"", "/tmp/q.png", KRCSDK::KRCSDKErrorInvalidParameter},
        {url, "", KRCSDK::KRCSDKErrorInvalidParameter},
        {url, "/tmp/q.png", KRCSDK::KRCSDKErrorFailed}, // the meeting has no key yet
    };
    for (const Case &c : refusals)
        EXPECT_EQ(polling->DownloadQuestionImage(c.url, c.path), c.expected) << c.url << " -> " << c.path;

    // The update carries a complete meeting info, so the current one is copied from the model and
    // only the key is added. A fresh message would change the meeting's other values as well.
    pb::MeetingInfo info;
    sim->WaitingRoom([&](auto &, roomsim::RoomModel &m) { info = m.MeetingSnapshot().meeting_info(); });
    info.set_kmk("meeting-key-7");
    pb::MeetingNotificationProto update = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_UPDATE_MEETING_INFO);
    *update.mutable_updated_meeting_info()->mutable_meeting_info() = info;
    sim->PushMeetingNotification(update);
    // The download is refused until the key is stored in the session, so the test waits for it
    // there.
    ASSERT_TRUE(RunUntil([&] { return !session->GetRawMeetingContext()->GetMeetingInfo().kmk.IsEmpty(); }));

    // Clearing the log limits both the search for the request id and the later checks for the key
    // and the address to this one download.
    log.Clear();
    ASSERT_EQ(polling->DownloadQuestionImage(url, "/tmp/q.png"), KRCSDK::KRCSDKErrorSuccess);
    std::string requestID;
    // The request id is not returned to the caller, so it is read from the log. The line is this
    // head, the id and one space: with the id "42" it ends in "reqID:42 ", and cutting off the
    // head and the last character leaves "42".
    const std::string head = "KRC_THIRDPARTY_SDK: DownloadQuestionImage  emit reqID:";
    for (const auto &line : log.Lines())
        if (line.text.rfind(head, 0) == 0 && line.text.back() == ' ')
            requestID = line.text.substr(head.size(), line.text.size() - head.size() - 1);
    auto *helper = dynamic_cast<KRCSDK::CMeetingPollingHelper *>(polling);
    ASSERT_NE(helper, nullptr);
    pollSink.calls.clear();
    // The completion is called directly, so the result does not depend on the transfer. A foreign
    // id is ignored, the right id is told once, and the same id a second time finds no pending
    // request any more. One entry remains out of three calls.
    helper->OnDownloadingFinished(Pmx::CStringT<char>(requestID + "-other"), Pmx::CStringT<char>("/tmp/x"), 1);
    helper->OnDownloadingFinished(Pmx::CStringT<char>(requestID), Pmx::CStringT<char>("/tmp/q.png"), 0);
    helper->OnDownloadingFinished(Pmx::CStringT<char>(requestID), Pmx::CStringT<char>("/tmp/q.png"), 0);
    EXPECT_EQ(pollSink.calls, std::vector<std::string>{"downloaded:/tmp/q.png:0"});
    EXPECT_FALSE(log.Contains("meeting-key-7"));
    EXPECT_FALSE(log.Contains(url)) << "the address is logged by its length";
    ExpectNoViolations();
}

// Q&A: one settings and one list request per change of the meeting info; the main controller posts a question and a
// comment (an answer is refused while the room is a questioner) and upvotes; a settings change is sent whole.
TEST_F(PollingQAOverSession, QALoadedAndPosted) {
    SetUpQA();
    // The two numbers are the settings requests and the list requests; the one meeting info pushed
    // in the set-up caused one of each.
    EXPECT_EQ(QARequests(), std::make_pair(1, 1));
    std::vector<KRCSDK::MeetingQAMessage> messages;
    ASSERT_EQ(qa->GetAllMessages(messages), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].content, "What is next?");

    // The same question is accepted a few lines further down, so only the missing main controller
    // role can be the reason for the refusal.
    EXPECT_EQ(qa->CreateQuestion("How?", false), KRCSDK::KRCSDKErrorQANotEnabled) << "not the main controller yet";
    ASSERT_EQ(qa->BecomeMainKRC(true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return qaSink.Has("main:1"); })) << qaSink.Joined();
    EXPECT_EQ(qa->BecomeMainKRC(true), KRCSDK::KRCSDKErrorNoChange);

    ASSERT_EQ(qa->CreateQuestion("How?", false), KRCSDK::KRCSDKErrorSuccess);
    // The room gives the new question the id m1 and sends it back; the question enters the list
    // through that notice.
    ASSERT_TRUE(RunUntil([&] { return qaSink.Has("received:m1"); })) << qaSink.Joined();
    // The second argument asks for an anonymous question, which the room's settings do not allow
    // at this point.
    EXPECT_EQ(qa->CreateQuestion("Who?", true), KRCSDK::KRCSDKErrorAnonymousQuestionsNotAllowed);
    EXPECT_EQ(qa->CreateAnswer("Soon", "q-1", false), KRCSDK::KRCSDKErrorQAAnswerNotAllowed);
    ASSERT_EQ(qa->CreateComment("Agreed", "q-1"), KRCSDK::KRCSDKErrorSuccess);
    // A new comment arrives as its question, with the comment inside, so the id heard is q-1 and
    // not one of the comment.
    ASSERT_TRUE(RunUntil([&] { return qaSink.Has("received:q-1"); })) << qaSink.Joined();
    ASSERT_EQ(qa->UpvoteQuestion("q-1"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return qaSink.Has("updated:q-1:1"); })) << qaSink.Joined();

    // The vector still holds the one message of the first query. Two messages now, q-1 and m1,
    // show that the call replaces the contents and does not append, which would give three.
    ASSERT_EQ(qa->GetAllMessages(messages), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].upvoteNumber, 1);
    ASSERT_EQ(messages[0].answers.size(), 1u);
    EXPECT_EQ(messages[0].answers[0].content, "Agreed");
    EXPECT_TRUE(messages[1].isMyselfMessage);

    // The change takes effect with the room's notice. Only after "upvote:0" has been heard is the
    // same value reported as no change and an upvote refused.
    ASSERT_EQ(qa->AllowUpvote(false), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return qaSink.Has("upvote:0"); })) << qaSink.Joined();
    EXPECT_EQ(qa->AllowUpvote(false), KRCSDK::KRCSDKErrorNoChange);
    EXPECT_EQ(qa->UpvoteQuestion("q-1"), KRCSDK::KRCSDKErrorQAUpvoteNotAllowed);
    // Starts as true, the opposite of the expected value, so that a call that wrote nothing would
    // be noticed.
    bool allowed = true;
    ASSERT_EQ(qa->IsAllowUpvote(allowed), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(allowed);

    // The next change of the meeting info reloads once more.
    sim->QA([&](roomsim::RoomQAModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
        pushes.push_back(roomsim::Wrap(m.MeetingInfoNotice()));
    });
    // Both counters have to reach 2 and not go beyond it: one more notice, one more request of
    // each kind.
    ASSERT_TRUE(RunUntil([&] { return QARequests() == std::make_pair(2, 2); }));
    ExpectNoViolations();
}

// The end of the meeting's data forgets the settings the helper last sent or heard, without a line of its own: a
// setting in force before is no longer taken as in force.
TEST_F(PollingQAOverSession, QASettingsForgottenWithTheMeetingData) {
    SetUpQA();
    ASSERT_EQ(qa->BecomeMainKRC(true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return qaSink.Has("main:1"); })) << qaSink.Joined();
    // This is the state to be forgotten: the helper knows that upvotes are allowed and sends
    // nothing.
    ASSERT_EQ(qa->AllowUpvote(true), KRCSDK::KRCSDKErrorNoChange) << "the room allows upvotes";
    auto *helper = dynamic_cast<KRCSDK::CMeetingQAHelper *>(qa);
    ASSERT_NE(helper, nullptr);
    // The clean-up is called on the concrete helper class, so only the Q&A helper forgets its data
    // while the session and the main controller role stay as they are.
    helper->CleanupMeetingData();
    EXPECT_FALSE(log.Contains("CMeetingQAHelper tracking"));
    qaSink.calls.clear();
    // The very call that was no change before is now sent, because there is no remembered value to
    // compare with. The recorder was cleared just before, so the "upvote:1" awaited is the room's
    // reply to this request.
    ASSERT_EQ(qa->AllowUpvote(true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return qaSink.Has("upvote:1"); })) << qaSink.Joined();
    ExpectNoViolations();
}

// Each Q&A setting both ways. The room's change reaches its callback and its query; only the main controller changes
// a setting, which goes to the room whole with the field set and comes back through the callback; the value in force
// asked for again is not sent.
TEST_F(PollingQAOverSession, QASettingsBothWays) {
    using Helper = KRCSDK::IMeetingQAHelper;
    using Settings = pb::MeetingQASettings;
    // One row ties together everything that belongs to a setting: the name its callback is
    // recorded under, the helper's setter and query, and the getter and setter of the field in the
    // room's settings. A new setting needs only a new row.
    struct Row {
        const char *callback;
        KRCSDK::KRCSDKError (Helper::*set)(bool);
        KRCSDK::KRCSDKError (Helper::*is)(bool &);
        bool (Settings::*field)() const;
        void (Settings::*setField)(bool);
    };
    const Row rows[] = {
        {"submit", &Helper::AllowSubmitQuestions, &Helper::IsAllowSubmitQuestions, &Settings::enable_submit_questions,
         &Settings::set_enable_submit_questions},
        {"anonymous", &Helper::AllowAnonymousQuestions, &Helper::IsAllowAnonymousQuestions,
         &Settings::allow_anonymous_questions, &Settings::set_allow_anonymous_questions},
        {"viewAll", &Helper::AllowViewAllQuestions, &Helper::IsAllowViewAllQuestions,
         &Settings::allow_view_all_questions, &Settings::set_allow_view_all_questions},
        {"comment", &Helper::AllowComment, &Helper::IsAllowComment, &Settings::allow_comment,
         &Settings::set_allow_comment},
        {"shown", &Helper::ShowOnKR, &Helper::IsShowOnKR, &Settings::is_show_on_kr, &Settings::set_is_show_on_kr},
        // Last: with Q&A off the other settings are not available.
        {"enabled", &Helper::EnableMeetingQA, &Helper::IsMeetingQAEnabled, &Settings::enable_meeting_qa,
         &Settings::set_enable_meeting_qa},
    };
    SetUpQA();
    auto heard = [](const char *callback, bool value) { return std::string(callback) + (value ? ":1" : ":0"); };
    // Reads the value from the room's model through the row's getter, not from the helper, so it
    // can serve as the reference for both directions.
    auto inRoom = [&](const Row &row) {
        bool value = false;
        sim->QA([&](roomsim::RoomQAModel &m, auto &) { value = (m.settings.*row.field)(); });
        return value;
    };
    auto asked = [&](const Row &row) {
        // Starts as the opposite of the room's value, so a query that succeeds without writing its
        // result cannot pass for a correct one.
        bool value = !inRoom(row);
        EXPECT_EQ((qa->*row.is)(value), KRCSDK::KRCSDKErrorSuccess) << row.callback;
        return value;
    };
    bool main = true;
    ASSERT_EQ(qa->IsMainKRC(main), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(main);
    // The opposite of the value in force is asked for, so that the refusal cannot be a mere no
    // change: the room is not the main controller yet.
    for (const Row &row : rows)
        EXPECT_EQ((qa->*row.set)(!inRoom(row)), KRCSDK::KRCSDKErrorQANotEnabled) << row.callback;
    ASSERT_EQ(qa->BecomeMainKRC(true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return qaSink.Has("main:1"); })) << qaSink.Joined();
    ASSERT_EQ(qa->IsMainKRC(main), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(main);

    for (const Row &row : rows) {
        SCOPED_TRACE(row.callback);
        // Each round flips the setting from the room's side and puts it back from the
        // application's side. With true at the start, the room sends false and "submit:0" is
        // heard, then the helper sets true and "submit:1" is heard. The room ends the round as it
        // began, so the rows do not influence each other.
        const bool was = inRoom(row);
        EXPECT_EQ(asked(row), was);
        qaSink.calls.clear();
        sim->QA([&](roomsim::RoomQAModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            (m.settings.*row.setField)(!was);
            pushes.push_back(roomsim::Wrap(m.SettingsNotice()));
        });
        ASSERT_TRUE(RunUntil([&] { return qaSink.Has(heard(row.callback, !was)); })) << qaSink.Joined();
        EXPECT_EQ(asked(row), !was);

        // Cleared again so that the next wait is met by the reply to the helper's own change and
        // not by an entry from the first half.
        qaSink.calls.clear();
        ASSERT_EQ((qa->*row.set)(was), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_TRUE(RunUntil([&] { return qaSink.Has(heard(row.callback, was)); })) << qaSink.Joined();
        EXPECT_EQ(inRoom(row), was) << "the room took the change";
        EXPECT_EQ(asked(row), was);
        EXPECT_EQ((qa->*row.set)(was), KRCSDK::KRCSDKErrorNoChange);
    }
    ExpectNoViolations();
}

// The device in charge enables the poll overlay on the room's screen and shows it, each change reaching the room with
// the poll and the question it is for; showing it while it is not enabled is refused. Then the room's other poll
// notices reach the application's sink converted.
TEST_F(PollingQAOverSession, PollOverlayAndTheRoomsPollNotices) {
    using PN = pb::PollingNOT;
    // The room is host and in charge from the start, so the refusal below is due to the overlay
    // not being enabled.
    SetUpPolls(PN::POLLING_ROLE_TYPE_HOST, kRoomId);
    // Collects the overlay part of each overlay request the room has received, in order. Enabling
    // and showing use the same message type and differ only in which field is set.
    auto overlays = [&] {
        std::vector<pb::PollingREQ::PollingOverlayInfo> out;
        for (const roomsim::Frame &f : sim->Requests())
            if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_POLLING) &&
                f.envelope.meeting_request().polling().message_type() ==
                    PN::POLLING_MESSAGE_TYPE_SHOW_POLL_OVERLAY_ON_KR)
                out.push_back(f.envelope.meeting_request().polling().overlay_info());
        return out;
    };
    // This refused call must not reach the room: the wait after enabling expects exactly one
    // request.
    EXPECT_EQ(polling->ShowPollOverlay(true, "P-live", "q1", 0), KRCSDK::KRCSDKErrorPollOverlayDisabled);
    ASSERT_EQ(polling->EnableShowPollOverlay(true, "P-live", "q1", 0), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return overlays().size() == 1; })) << "the room heard the overlay enabled";
    EXPECT_EQ(polling->EnableShowPollOverlay(true, "P-live", "q1", 0), KRCSDK::KRCSDKErrorNoChange);
    // Showing names another question than enabling did, q2 at index 1, so the values checked in
    // the second request cannot be left over from the first. The repeated enabling in between was
    // not sent either, which keeps the total at two.
    ASSERT_EQ(polling->ShowPollOverlay(true, "P-live", "q2", 1), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return overlays().size() == 2; })) << "the room heard the overlay shown";
    const std::vector<pb::PollingREQ::PollingOverlayInfo> sent = overlays();
    // Each request carries only the flag it is about. The has checks tell a field that is absent
    // from one that was sent as false.
    EXPECT_TRUE(sent[0].has_enable_poll_overlay() && sent[0].enable_poll_overlay());
    EXPECT_FALSE(sent[0].has_show_poll_overlay());
    EXPECT_EQ(sent[0].polling_id(), "P-live");
    EXPECT_EQ(sent[0].question_id(), "q1");
    EXPECT_TRUE(sent[1].has_show_poll_overlay() && sent[1].show_poll_overlay());
    EXPECT_FALSE(sent[1].has_enable_poll_overlay());
    EXPECT_EQ(sent[1].question_id(), "q2");
    EXPECT_EQ(sent[1].question_index(), 1u);

    // The text expected from the sink, the type of the notice and the function that fills in the
    // part belonging to that type.
    struct Row {
        std::string heard;
        PN::PollingMessageType type;
        std::function<void(PN &)> fill;
    };
    // The notices are sent in this order to one session, so their effects add up. The role change
    // is still in force at the end, and the inactive session comes last because it stops the
    // overlay calls.
    const Row rows[] = {
        {"detail:P-next:1", PN::POLLING_MESSAGE_TYPE_DETAIL_INFO,
         [](PN &n) {
             // One question is added so that the count in "detail:P-next:1" is not simply zero.
             pb::PollingInfo poll = MakePoll("P-next", pb::PollingInfo::POLLING_STATUS_NOTSTART);
             *poll.add_questions() = PollQuestion("q9", pb::PollingQuestionInfo::QUESTION_TYPE_SINGLE, 0, true);
             *n.mutable_detail_polling_info() = poll;
         }},
        {"doc:P-doc:2:1", PN::POLLING_MESSAGE_TYPE_DOC_RECEIVED,
         [](PN &n) {
             // The same poll is used as the detail and as the first list entry; with P-doc2 the
             // list has two, which gives "doc:P-doc:2:1".
             const pb::PollingInfo poll = MakePoll("P-doc", pb::PollingInfo::POLLING_STATUS_NOTSTART);
             n.mutable_doc_received()->set_is_polling_button_visible(true);
             *n.mutable_doc_received()->mutable_detail_polling_info() = poll;
             *n.mutable_doc_received()->add_polling_infos() = poll;
             *n.mutable_doc_received()->add_polling_infos() =
                 MakePoll("P-doc2", pb::PollingInfo::POLLING_STATUS_NOTSTART);
         }},
        {"result:P-shown", PN::POLLING_MESSAGE_TYPE_RESULT_UPDATED,
         [](PN &n) {
             *n.mutable_result_polling_info() = MakePoll("P-shown", pb::PollingInfo::POLLING_STATUS_SHARERESULT);
         }},
        {"displayOnKR:1", PN::POLLING_MESSAGE_TYPE_DISPLAY_ON_KR, [](PN &n) { n.set_is_show_on_kr_option(true); }},
        {"overlay:1", PN::POLLING_MESSAGE_TYPE_SHOW_POLL_OVERLAY_ON_KR,
         [](PN &n) { n.set_is_show_poll_overlay(true); }},
        {"options:" + std::to_string(KRCSDK::PollingOptionKindAllowRandomOrder) + "=1",
         PN::POLLING_MESSAGE_TYPE_RANDOM_ORDER, [](PN &n) { n.set_is_show_question_in_random_order(true); }},
        {"role:" + std::to_string(KRCSDK::PollingRoleTypePanelist) + ":0",
         PN::POLLING_MESSAGE_TYPE_POLLING_ROLE_CHANGED,
         [](PN &n) {
             // The room was host before, so the panelist role read after the loop can only come
             // from this notice.
             n.mutable_role_changed()->set_role_type_changed(PN::POLLING_ROLE_TYPE_PANELIST);
             n.mutable_role_changed()->set_is_polling_button_visible(false);
         }},
        {"inactive:1", PN::POLLING_MESSAGE_TYPE_SESSION_INACTIVE, [](PN &n) { n.set_is_poll_session_inactive(true); }},
    };
    for (const Row &row : rows) {
        pb::MeetingNotificationProto n = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_POLLING);
        n.mutable_polling()->set_message_type(row.type);
        row.fill(*n.mutable_polling());
        sim->PushMeetingNotification(n);
        // Each notice is awaited before the next is pushed. EXPECT is used so that one missing
        // callback does not keep the remaining rows from being tried.
        EXPECT_TRUE(RunUntil([&] { return pollSink.Has(row.heard); })) << row.heard << ": " << pollSink.Joined();
    }
    KRCSDK::PollingRoleType role = KRCSDK::PollingRoleTypeNone;
    ASSERT_EQ(polling->GetMyPollingRoleType(role), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(role, KRCSDK::PollingRoleTypePanelist) << "the role the room reported last";
    // The overlay was enabled earlier, so without the inactive session this call would not be
    // turned away as a poll that is not found.
    EXPECT_EQ(polling->ShowPollOverlay(false, "P-live", "q1", 0), KRCSDK::KRCSDKErrorPollingNotFound)
        << "the poll session is inactive";
    ExpectNoViolations();
}
