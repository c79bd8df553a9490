// Poll and Q&A notices in, posted records out: every poll sub-kind with its core message type and members, the poll,
// question and answer conversions with their required fields, and the Q&A reports with their action mapping and the
// messages that convert; routed through the parser manager onto "nnPolling" and "nnQA".

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserPolling.h"
#include "ParserTestSupport.h"
#include "Util/KRCMeetingQARecords.h"
#include "Util/KRCPollingRecords.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace polling_qa_parser_test {

// Both helpers below pass this one room name to ManagerNotice, so each polling and Q&A notice in
// the suite is addressed to the same room.
constexpr const char *kRoom = "polling-qa-parser-room";

// Sets the id, name, status and type that a convertible poll needs. Cases that want a poll to be
// refused skip this helper and set only some of the fields by hand. The status is a plain number
// so a case can pick another one: 2 reads back as KRCPollingStatusClosed and 3 as
// KRCPollingStatusShareResult.
void FillPoll(pb::PollingInfo &p, const char *id, int status = 1) {
    p.set_polling_id(id);
    p.set_polling_name("Poll name");
    p.set_polling_status(static_cast<pb::PollingInfo_PollingStatus>(status));
    p.set_polling_type(pb::PollingInfo::POLLING_TYPE_QUIZ);
}

// Runs one polling notice through the manager and returns what was last posted. mutable_polling()
// creates the sub-message before fill runs, so it is present even when fill sets little or
// nothing, and an "absent" line in the log is about a field inside it.
parsertest::LastPost Poll(const std::function<void(pb::PollingNOT &)> &fill) {
    return parsertest::ManagerNotice<KRCPollingNOT>(kRoom, "nnPolling", MR::MT_POLLING,
                                                    [&](pb::MeetingNotificationProto &n) { fill(*n.mutable_polling()); });
}

// The Q&A counterpart of Poll: same room and route, but with its own message type, sub-message,
// record type and helper name, so a caller only fills the MeetingQANOT.
parsertest::LastPost QA(const std::function<void(pb::MeetingQANOT &)> &fill) {
    return parsertest::ManagerNotice<KRCMeetingQANot>(
        kRoom, "nnQA", MR::MT_MEETING_QA, [&](pb::MeetingNotificationProto &n) { fill(*n.mutable_meeting_qa()); });
}

// Fills a message with enough to convert, so a test can clear one field and know that this field
// alone caused the rejection. The text, name and avatar hold marker words that the test later
// searches for in the log.
void FillQAMessage(pb::MeetingQAMessage &m, const char *id, int type = 1) {
    m.set_message_type(static_cast<pb::MeetingQAMessage_MeetingQAMessageType>(type));
    m.set_message_id(id);
    m.set_timestamp(1700000000123ULL);
    m.set_content("Question text secret");
    m.set_sender_name("Sender Secret");
    m.set_sender_avatar("avatar-secret");
    // The three flags are set although they are false, because the parser asks whether a field is
    // present and not what it holds: clearing is_guest later yields "is_guest is absent".
    m.set_is_myself_message(false);
    m.set_is_guest(false);
    m.set_is_marked_as_deleted(false);
}

class PollingQAParser : public ::testing::Test {
protected:
    // The minimum log level outlives a single test, and these tests assert on captured lines, so
    // the level is fixed here instead of being inherited from whatever ran before.
    void SetUp() override {
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    // Puts the saved level back, otherwise level 1 would carry over to tests that run later in the
    // same process.
    void TearDown() override { logging::SetMinLogLevel(m_level); }
    // The level found by SetUp. GoogleTest builds a new fixture object for each test, so the value
    // is not shared between tests.
    int m_level = 0;
};

} // namespace polling_qa_parser_test

using namespace polling_qa_parser_test;

// One case per sub-kind: what is filled, whether it posts, and a check of the record.
TEST_F(PollingQAParser, EverySubKindPostsItsRecord) {
    using PN = pb::PollingNOT;
    // One row of the table. An empty log means that no line is required, and an empty check means
    // that the row has nothing to verify beyond the message type, which is why the loop tests both
    // before using them.
    struct Case {
        const char *name;
        std::function<void(pb::PollingNOT &)> fill;
        // Negative values also encode the expected return: -1 is a notice that is handled but
        // posts nothing, -2 one that is not handled at all. Values from 0 up are compared with the
        // record's messageType.
        int messageType; // -1: nothing posted
        // Called only after a post. An ASSERT inside one of these lambdas leaves just the lambda,
        // so the loop goes on to the next row.
        std::function<void(const KRCPollingNOT &)> check;
        const char *log;
    };
    const std::vector<Case> cases = {
        {"basic info with only the host role",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_BASIC_INFO);
             // The role is the one field basic info cannot do without: this row posts with nothing
             // else set, while the row that has no role is rejected as a whole.
             p.mutable_basic_info()->set_role_type(PN::POLLING_ROLE_TYPE_HOST);
         },
         0,
         [](const KRCPollingNOT &r) {
             ASSERT_TRUE(r.roleType.has_value());
             EXPECT_EQ(r.roleType.Get(), KRCPollingRoleTypeHost);
             // Members whose wire field was not sent stay unset instead of reading as 0, so a
             // consumer can tell "not told" from "off".
             EXPECT_FALSE(r.isPollingButtonVisible.has_value());
             EXPECT_FALSE(r.detailPollingInfo.has_value());
             EXPECT_TRUE(r.pollingOptions.empty());
             EXPECT_TRUE(r.pollingInfos.empty());
         },
         ""},
        {"basic info options in field order",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_BASIC_INFO);
             auto *b = p.mutable_basic_info();
             b->set_role_type(PN::POLLING_ROLE_TYPE_ATTENDEE);
             // Each option that is present becomes one list entry, whatever its value: one-by-one
             // gives type 1 with isEnabled 1, and the panelist vote, sent as false, gives type 3
             // with isEnabled 0. The random-order option is not sent, so no type 0 entry appears.
             b->set_is_show_question_one_by_one(true);
             b->set_is_allow_panelist_vote(false);
             // The record carries the id in full while the log line gives only its length, 13 for
             // this text. The loop checks after every row that the id itself was not written.
             b->set_in_charge_device_id("device-secret");
         },
         0,
         [](const KRCPollingNOT &r) {
             EXPECT_EQ(r.roleType.Get(), KRCPollingRoleTypeAttendee);
             ASSERT_EQ(r.pollingOptions.size(), 2u);
             EXPECT_EQ(r.pollingOptions[0].optionType, 1);
             EXPECT_EQ(r.pollingOptions[0].isEnabled, 1);
             EXPECT_EQ(r.pollingOptions[1].optionType, 3);
             EXPECT_EQ(r.pollingOptions[1].isEnabled, 0);
             EXPECT_EQ(r.inchargeDeviceID.Get(), "device-secret");
         },
         "inchargeDeviceID =  length:13"},
        {"basic info without role", [](PN &p) { p.set_message_type(PN::POLLING_MESSAGE_TYPE_BASIC_INFO); }, -1, {},
         "basic_info is absent"},
        {"detail", [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_DETAIL_INFO);
             FillPoll(*p.mutable_detail_polling_info(), "p1");
         },
         1, [](const KRCPollingNOT &r) { EXPECT_EQ(r.detailPollingInfo->pollingID, "p1"); }, ""},
        {"status change without role",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_STATUS_CHANGED);
             // The poll is complete here, so the missing role is the only thing that can stop the
             // post.
             FillPoll(*p.mutable_status_changed()->mutable_detail_polling_info(), "p1");
         },
         -1, {}, "role_type is absent"},
        {"status change",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_STATUS_CHANGED);
             // Status 2 takes the place of the helper's default of 1, so the check shows the
             // status being read from this poll.
             FillPoll(*p.mutable_status_changed()->mutable_detail_polling_info(), "p1", 2);
             p.mutable_status_changed()->set_role_type(PN::POLLING_ROLE_TYPE_PANELIST);
         },
         2,
         [](const KRCPollingNOT &r) {
             EXPECT_EQ(r.roleType.Get(), KRCPollingRoleTypePanelist);
             // No device id was sent, so the member stays unset even though the log reports a size
             // of 0. Compare the take-in-charge row, where the same log text goes with a member
             // that is set but empty.
             EXPECT_FALSE(r.inchargeDeviceID.has_value());
             EXPECT_EQ(r.detailPollingInfo->pollingStatus, KRCPollingStatusClosed);
         },
         "incharge device id size = 0"},
        {"documents skip the poll without a name",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_DOC_RECEIVED);
             auto *d = p.mutable_doc_received();
             FillPoll(*d->add_polling_infos(), "a");
             // Only the id is set, so this middle poll fails to convert. It is dropped alone: "a"
             // and "c" are kept in their order, and the notice is still posted.
             d->add_polling_infos()->set_polling_id("b");
             FillPoll(*d->add_polling_infos(), "c");
         },
         3,
         [](const KRCPollingNOT &r) {
             EXPECT_FALSE(r.detailPollingInfo.has_value());
             ASSERT_EQ(r.pollingInfos.size(), 2u);
             EXPECT_EQ(r.pollingInfos[0].pollingID, "a");
             EXPECT_EQ(r.pollingInfos[1].pollingID, "c");
             // The visibility flag was not sent, yet the record holds it as a set 0. Basic info
             // behaves differently and leaves the same member unset.
             ASSERT_TRUE(r.isPollingButtonVisible.has_value());
             EXPECT_EQ(r.isPollingButtonVisible.Get(), 0);
         },
         "polling_name is absent"},
        {"result in the detail member",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_RESULT_UPDATED);
             // A result has no record member of its own: the poll lands in detailPollingInfo, and
             // message type 4 is what tells it apart from a detail notice, which is type 1.
             FillPoll(*p.mutable_result_polling_info(), "r", 3);
         },
         4, [](const KRCPollingNOT &r) { EXPECT_EQ(r.detailPollingInfo->pollingStatus, KRCPollingStatusShareResult); },
         ""},
        {"action without value",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_ACTION);
             p.mutable_polling_action()->set_action_type(PN::POLLING_ACTION_TYPE_SUBMIT);
             // A result of 0 has to be set explicitly, because presence is what counts. The row
             // "action without result" leaves it out and is rejected.
             p.mutable_polling_action()->set_result(0);
         },
         5,
         [](const KRCPollingNOT &r) {
             EXPECT_EQ(r.pollingAction->actionType, KRCPollingActionTypeSubmit);
             // The two missing optional fields come out differently: actionValue stays unset,
             // while pollingID is a plain string and is simply empty.
             EXPECT_FALSE(r.pollingAction->actionValue.has_value());
             EXPECT_TRUE(r.pollingAction->pollingID.IsEmpty());
         },
         ""},
        {"action without result",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_ACTION);
             p.mutable_polling_action()->set_action_type(PN::POLLING_ACTION_TYPE_START);
         },
         -1, {}, "result is absent"},
        {"empty take in charge",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_TAKE_IN_CHARGE);
             // Calling the mutable accessor only creates the sub-message, with no device id in it.
             // That is enough to post, and the record's id is then set but empty.
             p.mutable_take_in_charge();
         },
         6,
         [](const KRCPollingNOT &r) {
             ASSERT_TRUE(r.inchargeDeviceID.has_value());
             EXPECT_TRUE(r.inchargeDeviceID.Get().IsEmpty());
         },
         "incharge device id size = 0"},
        {"role changed",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_POLLING_ROLE_CHANGED);
             p.mutable_role_changed()->set_role_type_changed(PN::POLLING_ROLE_TYPE_ATTENDEE);
         },
         9,
         [](const KRCPollingNOT &r) {
             EXPECT_EQ(r.roleType.Get(), KRCPollingRoleTypeAttendee);
             // As with documents, the button flag is set to 0 although the notice says nothing
             // about it.
             EXPECT_EQ(r.isPollingButtonVisible.Get(), 0);
         },
         ""},
        {"allow panelist vote is an option",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_ALLOW_PANELIST_VOTE);
             // This flag sits directly on the notice and not in basic info, but it ends up in the
             // same option list with the same number, 3. Message type 11 is shared with the
             // random-order row, so optionType is what tells the two apart.
             p.set_is_allow_panelist_vote(true);
         },
         11,
         [](const KRCPollingNOT &r) {
             ASSERT_EQ(r.pollingOptions.size(), 1u);
             EXPECT_EQ(r.pollingOptions[0].optionType, 3);
             EXPECT_EQ(r.pollingOptions[0].isEnabled, 1);
         },
         "isAllowPenaleistVote = true"},
        {"random order is an option",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_RANDOM_ORDER);
             p.set_is_show_question_in_random_order(false);
         },
         11, [](const KRCPollingNOT &r) { EXPECT_EQ(r.pollingOptions.at(0).optionType, 0); }, ""},
        {"overlay is type 12",
         [](PN &p) {
             p.set_message_type(PN::POLLING_MESSAGE_TYPE_SHOW_POLL_OVERLAY_ON_KR);
             p.set_is_show_poll_overlay(true);
         },
         12, [](const KRCPollingNOT &r) { EXPECT_EQ(r.isShowPollOverlay.Get(), 1); }, ""},
        {"overlay without its flag",
         [](PN &p) { p.set_message_type(PN::POLLING_MESSAGE_TYPE_SHOW_POLL_OVERLAY_ON_KR); }, -1, {},
         "has_is_show_poll_overlay is absent"},
        {"no message type", [](PN &p) { p.set_is_show_poll_overlay(true); }, -2, {}, "message_type is absent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is created before the notice is sent and again for each row, so a line left
        // by one row cannot satisfy the next.
        logging::ScopedLogCapture capture;
        const parsertest::LastPost run = Poll(c.fill);
        if (!std::string(c.log).empty()) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.log;
        }
        EXPECT_FALSE(capture.Contains("device-secret"));
        parsertest::ExpectHandlerLinesClosed(capture);
        if (c.messageType < 0) {
            // For -1 the right side is true and the notice must be handled; for -2, the notice
            // without a message type, it is false and handled must be false as well.
            EXPECT_EQ(run.handled, c.messageType == -1); // a rejected sub-kind is still taken
            EXPECT_EQ(run.posts, 0);
            continue;
        }
        EXPECT_TRUE(run.handled);
        // An ASSERT at this level ends the whole test, later rows included. It has to come before
        // the payload is read, since without a post there is no record to look at.
        ASSERT_EQ(run.posts, 1);
        EXPECT_EQ(run.event, "KRCMeetingEventPollingUpdate");
        EXPECT_EQ(run.kind, 3);
        const KRCPollingNOT *r = run.Payload<KRCPollingNOT>();
        // Guards the dereferences below: a record of another type than KRCPollingNOT must fail
        // here instead of being read.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->messageType, c.messageType);
        if (c.check) c.check(*r);
    }
}

// The documents' line follows what their conversions say: first the poll that is absent (converted as an empty one),
// then the skipped one, then the summary, then the post.
TEST_F(PollingQAParser, DocumentsAreSummedUpAfterTheirConversions) {
    logging::ScopedLogCapture capture;
    const parsertest::LastPost run = Poll([](pb::PollingNOT &p) {
        p.set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DOC_RECEIVED);
        p.mutable_doc_received()->set_is_polling_button_visible(true);
        // This poll has an id but no name, so it accounts for the "polling_name is absent" line.
        // The "polling_id is absent" line comes from the detail poll, which this kind of notice
        // does not carry.
        p.mutable_doc_received()->add_polling_infos()->set_polling_id("b");
    });
    ASSERT_EQ(run.posts, 1);
    // Collects the marks in the order in which their lines were written. A mark is pushed for
    // every line that contains it, so the comparison below fails on a wrong order, on a missing
    // mark and also on one logged twice.
    std::vector<std::string> order;
    for (const auto &line : capture.Lines())
        for (const char *mark : {"polling_id is absent", "polling_name is absent", "isPollingButtonVisible = true",
                                 "ParseDone, helper:nnPolling"})
            if (line.text.find(mark) != std::string::npos) order.push_back(mark);
    EXPECT_EQ(order, (std::vector<std::string>{"polling_id is absent", "polling_name is absent",
                                               "isPollingButtonVisible = true", "ParseDone, helper:nnPolling"}));
}

// A poll's questions, sub-questions and answers: the required fields, what is dropped, what every field becomes.
TEST_F(PollingQAParser, QuestionsAndAnswersConvertFieldByField) {
    logging::ScopedLogCapture capture;
    const parsertest::LastPost run = Poll([](pb::PollingNOT &p) {
        p.set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DETAIL_INFO);
        pb::PollingInfo *poll = p.mutable_detail_polling_info();
        FillPoll(*poll, "p1");
        poll->set_polling_flag(true);
        // 2 to the power 40 does not fit in 32 bits, and its low 32 bits are all zero, so a
        // narrowing anywhere on the way would show up as 0.
        poll->set_polling_value_b(int64_t(1) << 40);
        pb::PollingQuestionInfo *q = poll->add_questions();
        q->set_question_id("q1");
        q->set_question_content("What?");
        q->set_question_type(pb::PollingQuestionInfo::QUESTION_TYPE_MATCHING);
        q->set_is_required(true);
        // Differs from the question's position in the list, which is 0, so the check proves that
        // the index is copied from the wire and not counted.
        q->set_question_index(4);
        q->set_min_answer_length(2);
        q->set_max_answer_length(20);
        // A sub-question without an id is dropped and logged with its index, 0. The next one,
        // "s2", therefore becomes the first entry of subQuestions.
        q->add_sub_questions()->set_question_content("no id");
        pb::PollingQuestionInfo *sub = q->add_sub_questions();
        sub->set_question_id("s2");
        sub->set_question_content("second");
        // Unlike polls and questions, an answer has no required field. This empty one is kept at
        // position 0, and "a2" stays at position 1.
        q->add_answers(); // an answer without fields is kept
        pb::PollingAnswerInfo *a = q->add_answers();
        a->set_answer_id("a2");
        a->set_is_selected(true);
        // The typed text must arrive in the record but must not be written to the log; both are
        // checked below.
        a->set_text_answer("typed secret");
        // A question without content is dropped like a sub-question without an id, which leaves
        // one question in the poll.
        poll->add_questions()->set_question_id("no content");
    });
    const KRCPollingNOT *r = run.Payload<KRCPollingNOT>();
    ASSERT_NE(r, nullptr);
    const KRCPollingInfo &poll = r->detailPollingInfo.Get();
    EXPECT_EQ(poll.pollFlag, 1);
    EXPECT_EQ(poll.pollValue64, int64_t(1) << 40);
    EXPECT_EQ(poll.pollingType, KRCPollingTypeQuiz);
    ASSERT_EQ(poll.questions.size(), 1u);
    const KRCPollingQuestionInfo &q = poll.questions[0];
    EXPECT_EQ(q.questionType, KRCPollingQuestionTypeMatching);
    EXPECT_EQ(q.isRequired, 1);
    EXPECT_EQ(q.questionIndex, 4);
    EXPECT_EQ(q.minAnswerLength, 2);
    EXPECT_EQ(q.maxAnswerLength, 20);
    ASSERT_EQ(q.subQuestions.size(), 1u);
    EXPECT_EQ(q.subQuestions[0].questionID, "s2");
    ASSERT_EQ(q.answers.size(), 2u);
    EXPECT_TRUE(q.answers[0].answerID.IsEmpty());
    EXPECT_EQ(q.answers[1].isSelected, 1);
    EXPECT_EQ(q.answers[1].textAnswer, "typed secret");
    EXPECT_TRUE(capture.Contains("parsing Sub-PollingQuestionInfo error, missing questionID, index:0 "));
    EXPECT_TRUE(capture.Contains("question_content is absent"));
    EXPECT_FALSE(capture.Contains("typed secret"));
    parsertest::ExpectHandlerLinesClosed(capture);
}

// A meeting's full set of polls, twenty of ten questions of four answers each with a second list of two, arrives
// whole in each form that carries polls: no poll, question or answer is left out, the last ones included.
TEST_F(PollingQAParser, AMeetingsPollsConvertWhole) {
    // This comes to 20 * (1 + 10 * (1 + 4 + 2)) = 1420 polls, questions and answers in one notice.
    // The parser's limit, kMostPollingEntries, must leave room for them, so lowering it too far
    // breaks this test.
    constexpr int kPolls = 20, kQuestions = 10, kAnswers = 4, kSecond = 2;
    // Takes the repeated field and not the notice, because documents and basic info hold their
    // polls in different sub-messages but as the same type. The case lambdas refer to this object,
    // so it must stay declared before them and live as long as they do.
    const auto fill = [](google::protobuf::RepeatedPtrField<pb::PollingInfo> &polls) {
        for (int p = 0; p < kPolls; ++p) {
            pb::PollingInfo *poll = polls.Add();
            // The temporary string lives until the end of this statement, and the protobuf setter
            // copies the characters, so passing its c_str() is fine here.
            FillPoll(*poll, ("p" + std::to_string(p)).c_str());
            for (int q = 0; q < kQuestions; ++q) {
                pb::PollingQuestionInfo *question = poll->add_questions();
                question->set_question_id("q" + std::to_string(q));
                question->set_question_content("c");
                for (int a = 0; a < kAnswers; ++a)
                    question->add_answers()->set_answer_id("a" + std::to_string(a));
                // The second list has its own destination, secondaryAnswers, and is checked
                // separately, so answers moved from one list to the other would change both sizes.
                for (int a = 0; a < kSecond; ++a)
                    question->add_additional_answers()->set_answer_id("b" + std::to_string(a));
            }
        }
    };
    const struct {
        const char *name;
        std::function<void(pb::PollingNOT &)> fill;
    } cases[] = {
        {"doc received",
         [&](pb::PollingNOT &p) {
             p.set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DOC_RECEIVED);
             fill(*p.mutable_doc_received()->mutable_polling_infos());
         }},
        {"basic info",
         [&](pb::PollingNOT &p) {
             p.set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_BASIC_INFO);
             // Without a role the whole basic info would be rejected and there would be no polls
             // to count.
             p.mutable_basic_info()->set_role_type(pb::PollingNOT::POLLING_ROLE_TYPE_HOST);
             fill(*p.mutable_basic_info()->mutable_polling_infos());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture capture;
        const parsertest::LastPost run = Poll(c.fill);
        const KRCPollingNOT *r = run.Payload<KRCPollingNOT>();
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->pollingInfos.size(), size_t(kPolls));
        for (const KRCPollingInfo &poll : r->pollingInfos) {
            ASSERT_EQ(poll.questions.size(), size_t(kQuestions));
            for (const KRCPollingQuestionInfo &question : poll.questions) {
                ASSERT_EQ(question.answers.size(), size_t(kAnswers));
                ASSERT_EQ(question.secondaryAnswers.size(), size_t(kSecond));
            }
        }
        // Sizes alone would not notice a last entry that was converted empty. Answer ids run from
        // a0 to a3 within each question, so the last one must be "a3".
        EXPECT_EQ(r->pollingInfos.back().questions.back().answers.back().answerID, "a3");
        // The parser writes this text when it reaches its limit, so its absence confirms that the
        // set stayed within it.
        EXPECT_FALSE(capture.Contains("the rest is left out"));
    }
}

// One frame can carry a quarter of a million empty sub-questions or polls: a report converts a bounded number of
// polls, questions and answers, in order, and says once that it left the rest out.
TEST_F(PollingQAParser, AReportConvertsABoundedTree) {
    // Taken from the parser so the expected numbers follow its limit. It has to remain a const int
    // with a constant initialiser: the lambdas below capture nothing and can use it only because
    // it is a compile-time constant.
    const int most = KRCParserPolling::kMostPollingEntries;
    {
        logging::ScopedLogCapture capture;
        const parsertest::LastPost run = Poll([](pb::PollingNOT &p) {
            p.set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DETAIL_INFO);
            pb::PollingInfo *poll = p.mutable_detail_polling_info();
            FillPoll(*poll, "p1");
            pb::PollingQuestionInfo *q = poll->add_questions();
            q->set_question_id("q1");
            q->set_question_content("Match");
            // Goes 20000 past the limit, so the cut falls inside a single question's sub-questions
            // and many entries remain after it.
            for (int i = 0; i < most + 20000; ++i) {
                pb::PollingQuestionInfo *sub = q->add_sub_questions();
                sub->set_question_id("s" + std::to_string(i));
                sub->set_question_content("c");
            }
            // Sub-questions are converted before answers, so by the time this answer is reached
            // the limit is used up and the record's answers stay empty.
            q->add_answers()->set_answer_id("a1");
        });
        const KRCPollingNOT *r = run.Payload<KRCPollingNOT>();
        ASSERT_NE(r, nullptr);
        const KRCPollingQuestionInfo &q = r->detailPollingInfo.Get().questions.at(0);
        // The question takes one entry and leaves most - 1 for its sub-questions. Their ids start
        // at s0, so the last one kept is s(most - 2). The detail poll itself does not count here,
        // unlike the polls of a document list below.
        ASSERT_EQ(q.subQuestions.size(), size_t(most - 1)) << "the question and the first sub-questions";
        EXPECT_EQ(q.subQuestions.back().questionID, "s" + std::to_string(most - 2));
        EXPECT_TRUE(q.answers.empty());
        // Thousands of entries are left out, yet the line must be written exactly once, so an
        // oversized notice cannot flood the log.
        EXPECT_EQ(capture.Count("poll report holds more than " + std::to_string(most) +
                                " polls, questions and answers: the rest is left out"),
                  1u);
    }
    logging::ScopedLogCapture capture;
    const parsertest::LastPost run = Poll([](pb::PollingNOT &p) {
        p.set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DOC_RECEIVED);
        // Sends as many polls as there are entries allowed, each with one question. A pair uses
        // two entries, so only the first half of the polls fits.
        for (int i = 0; i < most; ++i) {
            pb::PollingInfo *poll = p.mutable_doc_received()->add_polling_infos();
            FillPoll(*poll, ("p" + std::to_string(i)).c_str());
            pb::PollingQuestionInfo *q = poll->add_questions();
            q->set_question_id("q");
            q->set_question_content("c");
        }
    });
    const KRCPollingNOT *r = run.Payload<KRCPollingNOT>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->pollingInfos.size(), size_t(most / 2)) << "each poll and its question";
    // The last poll that is kept still has its question, so the limit falls between two polls and
    // not inside one.
    EXPECT_EQ(r->pollingInfos.back().questions.size(), 1u);
    EXPECT_EQ(capture.Count("the rest is left out"), 1u);
}

// Both the status and the type are missing, but conversion stops at the first missing field, so
// only the status is reported. The notice counts as handled although nothing is posted.
TEST_F(PollingQAParser, PollWithoutStatusIsRejectedBeforeItsType) {
    logging::ScopedLogCapture capture;
    const parsertest::LastPost run = Poll([](pb::PollingNOT &p) {
        p.set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DETAIL_INFO);
        p.mutable_detail_polling_info()->set_polling_id("p");
        p.mutable_detail_polling_info()->set_polling_name("n");
    });
    EXPECT_TRUE(run.handled);
    EXPECT_EQ(run.posts, 0);
    EXPECT_TRUE(capture.Contains("polling_status is absent"));
    EXPECT_FALSE(capture.Contains("polling_type is absent"));
}

// The Q&A actions: the room's numbering folded onto the core's; an unknown one posts action 0 with its data.
TEST_F(PollingQAParser, QAActionsMapOntoTheCoreNumbering) {
    // Each pair is the number on the wire and the one expected in the record. 1 to 3 stay as they
    // are, 14 to 16 move up by one, and 4 and 18 have no counterpart and become 0.
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {14, 15}, {15, 16}, {16, 17}, {18, 0}};
    for (const auto &actions : cases) {
        const int wire = actions.first;
        const int core = actions.second;
        SCOPED_TRACE(wire);
        logging::ScopedLogCapture capture;
        const parsertest::LastPost run = QA([&](pb::MeetingQANOT &q) {
            q.set_action(static_cast<pb::MeetingQAAction>(wire));
            // Set in each case so the check below shows that the data arrives even when the action
            // is unknown.
            q.set_all_message_count(7);
        });
        ASSERT_EQ(run.posts, 1);
        EXPECT_EQ(run.event, "KRCMeetingEventMeetingQA");
        EXPECT_EQ(run.kind, 3);
        EXPECT_EQ(run.Payload<KRCMeetingQANot>()->action, core);
        EXPECT_EQ(run.Payload<KRCMeetingQANot>()->allMessageCount, 7);
        // Compares two booleans, so it works both ways: the line must appear for 4 and 18 and must
        // not appear for the actions that are mapped.
        EXPECT_EQ(capture.Contains("unknown action: " + std::to_string(wire) + " "), core == 0);
        EXPECT_TRUE(capture.Contains("parse meeting QA notification, all message count = 7 "));
        parsertest::ExpectHandlerLinesClosed(capture);
    }
    // A missing action is treated differently from an unknown one: the notice is not handled and
    // nothing is posted, even though another field is filled.
    const parsertest::LastPost none = QA([](pb::MeetingQANOT &q) { q.set_is_load_end(true); });
    EXPECT_FALSE(none.handled);
    EXPECT_EQ(none.posts, 0);
}

// The load and main-controller switches are held as 1 or 0, each from its own wire field.
TEST_F(PollingQAParser, QASwitchesAreOneOrZero) {
    // Within each row the two load flags differ and so do the two controller flags, and the second
    // row inverts the first. Mixing up start and end, or needed and is-main, therefore fails, and
    // every member is seen as both 1 and 0.
    const struct {
        bool loadStart, loadEnd, needMain, isMain;
    } cases[] = {{true, false, true, false}, {false, true, false, true}};
    for (const auto &c : cases) {
        const parsertest::LastPost run = QA([&](pb::MeetingQANOT &q) {
            q.set_action(static_cast<pb::MeetingQAAction>(1));
            q.set_is_load_start(c.loadStart);
            q.set_is_load_end(c.loadEnd);
            q.set_need_main_krc(c.needMain);
            q.set_is_main_krc(c.isMain);
        });
        ASSERT_EQ(run.posts, 1);
        const KRCMeetingQANot &note = *run.Payload<KRCMeetingQANot>();
        EXPECT_EQ(note.isLoadStart, c.loadStart ? 1 : 0);
        EXPECT_EQ(note.isLoadEnd, c.loadEnd ? 1 : 0);
        EXPECT_EQ(note.needMainKRC, c.needMain ? 1 : 0);
        EXPECT_EQ(note.isMainKRC, c.isMain ? 1 : 0);
    }
}

// Messages: a batch keeps those that convert, a question keeps the answers that convert, a failed update or display
// leaves its member at the start value; names and texts never reach the log.
TEST_F(PollingQAParser, QAMessagesKeepWhatConverts) {
    logging::ScopedLogCapture capture;
    const parsertest::LastPost run = QA([](pb::MeetingQANOT &q) {
        q.set_action(pb::MeetingQAAction(2));
        FillQAMessage(*q.add_messages(), "m1");
        FillQAMessage(*q.add_messages(), "m2");
        // Clearing this one field makes "m2" fail to convert, so it is missing from the batch
        // while its neighbours stay.
        q.mutable_messages(1)->clear_sender_avatar();
        pb::MeetingQAMessage *third = q.add_messages();
        // Type 0 is not known to the parser, but that does not reject the message: it is kept with
        // the type Unknown and the number is logged.
        FillQAMessage(*third, "m3", 0);
        third->add_living_user_names("L1");
        third->add_typing_user_names("T1");
        FillQAMessage(*third->add_replies(), "r1", 2);
        FillQAMessage(*third->add_replies(), "r2", 3);
        // Loses the second reply only. The question itself converts and keeps "r1" as its single
        // answer.
        third->mutable_replies(1)->clear_is_guest();
        // Its type is looked at only once every required field is there: it goes with its missing name alone.
        FillQAMessage(*q.add_messages(), "m4", 9);
        q.mutable_messages(3)->clear_sender_name();
        FillQAMessage(*q.mutable_updated_message(), "u");
        // The update lacks a required field, so updatedMessage keeps its start value with an empty
        // id; the rest of the notice is still posted.
        q.mutable_updated_message()->clear_timestamp();
        // A display type alone is not enough without the question id, so displayInfo stays at its
        // start value and its type reads Unknown although one was sent.
        q.mutable_display_info()->set_display_type(pb::MeetingQADisplayInfo::MEETING_QA_DISPLAY_TYPE_OPEN_QUESTIONS);
        q.mutable_qa_settings()->set_sort_by_upvote_number(true);
    });
    const KRCMeetingQANot *r = run.Payload<KRCMeetingQANot>();
    ASSERT_NE(r, nullptr);
    // Four messages go in and two come out: "m1" and "m3". "m3" therefore moves up to index 1.
    ASSERT_EQ(r->receivedMessages.size(), 2u);
    EXPECT_EQ(r->receivedMessages[0].messageID, "m1");
    const KRCMeetingQAMessage &third = r->receivedMessages[1];
    EXPECT_EQ(third.messageType, KRCMeetingQAMessageTypeUnknown);
    ASSERT_EQ(third.answers.size(), 1u);
    EXPECT_EQ(third.answers[0].messageType, KRCMeetingQAMessageTypeAnswer);
    EXPECT_EQ(third.livingUserNames.at(0), "L1");
    EXPECT_EQ(third.typingUserNames.at(0), "T1");
    // The value needs more than 32 bits, so a narrowing on the way would change it.
    EXPECT_EQ(third.timestamp, 1700000000123ULL);
    EXPECT_TRUE(r->updatedMessage.messageID.IsEmpty());
    EXPECT_EQ(r->displayInfo.displayType, KRCMeetingQADisplayTypeUnknown);
    EXPECT_EQ(r->settings.sortByUpvoteNumber, 1);
    // Settings need no complete set of fields: the one that was sent is taken over and these three
    // stay 0.
    EXPECT_EQ(r->settings.enableMeetingQA + r->settings.allowUpvote + r->settings.canSendQuestions, 0);
    EXPECT_TRUE(capture.Contains("sender_avatar is absent"));
    EXPECT_TRUE(capture.Contains("is_guest is absent"));
    EXPECT_TRUE(capture.Contains("timestamp is absent"));
    EXPECT_TRUE(capture.Contains("display_question_id is absent"));
    EXPECT_TRUE(capture.Contains("unknown message_type: 0 "));
    EXPECT_TRUE(capture.Contains("sender_name is absent"));
    EXPECT_FALSE(capture.Contains("unknown message_type: 9"));
    for (const char *secret : {"Question text secret", "Sender Secret", "avatar-secret"})
        EXPECT_FALSE(capture.Contains(secret)) << secret;
    parsertest::ExpectHandlerLinesClosed(capture);
}
