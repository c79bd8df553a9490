// The poll and Q&A requests, read back from the bytes the room link receives: every field sent, by field number, with
// the log line each writes; typed answers, message texts and question ids of posts never logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCRequestPolling.h"
#include "Request/KRCRequestQA.h"
#include "RequestTable.h"

using namespace KRC;
using requesttest::Case;

namespace polling_qa_request_test {
class PollingQARequests : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        polling.SetRequestSink(&sink);
        qa.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    requesttest::RecordingRequestSink sink;
    KRCRequestPolling polling;
    KRCRequestQA qa;
    int m_oldLevel = 0;
};

KRCPollingAnswer Answer(const char *id, int selected, const char *text = "") {
    KRCPollingAnswer a;
    a.answerID = id;
    a.isSelected = selected;
    a.textAnswer = text;
    a.answerContent = "not sent";
    return a;
}
} // namespace polling_qa_request_test

using namespace polling_qa_request_test;

TEST_F(PollingQARequests, PollingFieldByField) {
    KRCPollingQuestionInfo question;
    question.questionID = "q1";
    question.questionIndex = 2;
    question.questionContent = "not sent";
    question.answers = {Answer("a", 1, "typed secret"), Answer("b", 0)};
    KRCPollingQuestionInfo sub;
    sub.questionID = "s1";
    sub.questionIndex = 0;
    sub.answers = {Answer("c", 1)};
    KRCPollingQuestionInfo deeper;
    deeper.questionID = "deep";
    sub.subQuestions.push_back(deeper);
    question.subQuestions.push_back(sub);
    KRCPollingDisplayOnKRInfo display;
    display.showOnKRCOption = 1;
    display.displayType = KRCPollingDisplayType(3);
    display.pollingID = "P-1";
    KRCPollingDisplayOnKRInfo displayAll = display;
    displayAll.displayType = KRCPollingDisplayTypeAnswers;
    displayAll.questionID = "q1";
    displayAll.questionIndex = 0;
    KRCPollingOverlayInfo both;
    both.isShow = 1;
    both.isEnable = 0;
    both.pollingID = "P-1";
    both.questionIndex = 3;
    KRCPollingOverlayInfo enableOnly;
    enableOnly.isEnable = 1;
    const std::vector<Case> cases = {
        {"detail", [&] { return polling.GetPollingDetail("P-1"); }, 1, 124, "98:{1:1 2:'P-1'}",
         "making request - get polling detial, polling id is P-1"},
        {"detail without id", [&] { return polling.GetPollingDetail(""); }, 1, 124, "98:{1:1}", ""},
        {"start", [&] { return polling.OperatePolling(KRCPollingActionTypeStart, "P-1"); }, 1, 124,
         "98:{1:5 3:{1:1 4:'P-1'}}", "making request - start polling P-1"},
        {"fetch sends no action type", [&] { return polling.OperatePolling(KRCPollingActionTypeFetch, "P-1"); }, 1, 124,
         "98:{1:5 3:{4:'P-1'}}", "making request - fetch polling P-1"},
        {"error sends no action type", [&] { return polling.OperatePolling(KRCPollingActionTypeError, ""); }, 1, 124,
         "98:{1:5 3:''}", ""},
        {"answers and one level of sub-questions", [&] { return polling.SyncAnswer(question); }, 1, 124,
         "98:{1:7 5:{1:'q1' 8:2 13:{1:'s1' 8:0 14:{1:'c' 4:1}} 14:{1:'a' 3:'typed secret' 4:1} 14:{1:'b' 4:0}}}",
         "making request - sync question answer q1"},
        {"one by one",
         [&] {
             return polling.UpdatePollingOption({KRCPollingOptionTypeShowQuestionOneByOne, 1});
         },
         1, 124, "98:{1:12 8:1}", "making request - enable showQuestionOneByOne"},
        {"panelist vote off",
         [&] {
             return polling.UpdatePollingOption({KRCPollingOptionTypeAllowPanelistToVote, 0});
         },
         1, 124, "98:{1:14 10:0}", "making request - disable allowPanelistToVote"},
        {"unknown option is sent empty",
         [&] {
             return polling.UpdatePollingOption({KRCPollingOptionType(4), 1});
         },
         1, 124, "98:''", "unknownPollingOptionsType(4)"},
        {"take in charge", [&] { return polling.TakeInChargePolling(); }, 1, 124, "98:{1:6 4:{1:1}}",
         "making request - take incharge"},
        {"display type out of range left out", [&] { return polling.UpdateDisplayOnKRInfo(display); }, 1, 124,
         "98:{1:8 6:{1:1 2:0 4:'P-1'}}", "UpdateDisplayOnKRInfo"},
        {"display with everything", [&] { return polling.UpdateDisplayOnKRInfo(displayAll); }, 1, 124,
         "98:{1:8 6:{1:1 2:0 3:2 4:'P-1' 5:'q1' 6:0}}", ""},
        {"overlay shown wins over enabled", [&] { return polling.UpdateShowPollOverlayInfo(both); }, 1, 124,
         "98:{1:15 11:{2:1 3:'P-1' 4:'' 5:3}}", "UpdateShowPollOverlayInfo"},
        {"overlay enabled", [&] { return polling.UpdateShowPollOverlayInfo(enableOnly); }, 1, 124,
         "98:{1:15 11:{1:1 3:'' 4:'' 5:0}}", ""},
    };
    requesttest::RunRequestCases(sink, cases, {"typed secret", "not sent"});
}

TEST_F(PollingQARequests, OverlayWithoutEitherFlagIsNotSent) {
    sink.frames.clear();
    EXPECT_FALSE(polling.UpdateShowPollOverlayInfo(KRCPollingOverlayInfo{}));
    EXPECT_TRUE(sink.frames.empty());
}

TEST_F(PollingQARequests, QAFieldByField) {
    KRCMeetingQADisplayInfo display{KRCMeetingQADisplayTypeOpenQuestions, "q9"};
    KRCMeetingQADisplayInfo badDisplay{KRCMeetingQADisplayType(5), "q9"};
    KRCMeetingQASettings settings;
    settings.enableMeetingQA = 1;
    settings.allowUpvote = 1;
    settings.canSendQuestions = 1;
    KRCMeetingQAMessageInfo unknown{KRCMeetingQAMessageTypeUnknown, "text", "q", 1, 1};
    KRCMeetingQAReq unknownReq;
    unknownReq.action = 4;
    unknownReq.messageInfo = &unknown;
    KRCMeetingQAReq receive;
    receive.action = 2;
    const std::vector<Case> cases = {
        {"load", [&] { return qa.LoadMessages(); }, 1, 166, "126:{1:1}", "making request - Load Messages"},
        {"question", [&] { return qa.CreateQuestion("Secret question", 1); }, 1, 166,
         "126:{1:4 4:{1:1 2:'Secret question' 4:1}}", "Create Question, context: length:15, anonymous"},
        {"empty question text is sent", [&] { return qa.CreateQuestion("", 0); }, 1, 166, "126:{1:4 4:{1:1 2:'' 4:0}}",
         "Create Question, context:, not anonymous"},
        {"answer", [&] { return qa.CreateAnswer("Secret answer", "qid-secret", 1); }, 1, 166,
         "126:{1:4 4:{1:2 2:'Secret answer' 3:1 5:'qid-secret'}}",
         "Create Answer, context: length:13, questionID = *****, private"},
        {"comment", [&] { return qa.CreateComment("Secret comment", "qid-secret"); }, 1, 166,
         "126:{1:4 4:{1:3 2:'Secret comment' 5:'qid-secret'}}",
         "Create Comment, context: length:14, questionID = *****"},
        {"unknown message type is sent empty", [&] { return qa.MakeQARequest(unknownReq); }, 1, 166, "126:{1:4 4:''}",
         "::MakeQARequest] unknown message type = 0 "},
        {"delete without id", [&] { return qa.DeleteMessage(""); }, 1, 166, "126:{1:5}", "Delete Message, ID: "},
        {"dismiss", [&] { return qa.DismissQuestion("q1"); }, 1, 166, "126:{1:6 3:'q1'}", "Dismiss Question, ID: q1"},
        {"reopen", [&] { return qa.ReopenQuestion("q1"); }, 1, 166, "126:{1:7 3:'q1'}", "Reopen Question, ID: q1"},
        {"upvote", [&] { return qa.UpvoteQuestion("q1"); }, 1, 166, "126:{1:8 3:'q1'}", "Upvote Question, ID: q1"},
        {"revoke upvote", [&] { return qa.RevokeUpvoteQuestion("q1"); }, 1, 166, "126:{1:9 3:'q1'}",
         "Revoke Upvote Question, ID: q1"},
        {"start composing", [&] { return qa.StartComposing("q1"); }, 1, 166, "126:{1:10 3:'q1'}", "Start Composing"},
        {"stop composing", [&] { return qa.StopComposing("q1"); }, 1, 166, "126:{1:11 3:'q1'}", "Stop Composing"},
        {"start living", [&] { return qa.StartLiving("q1"); }, 1, 166, "126:{1:12 3:'q1'}", "Start Living"},
        {"stop living", [&] { return qa.StopLiving("q1"); }, 1, 166, "126:{1:13 3:'q1'}", "Stop Living"},
        {"refresh is 18 on the wire", [&] { return qa.RefreshList(); }, 1, 166, "126:{1:18}", "Refresh List"},
        {"display is 14 on the wire", [&] { return qa.UpdateDisplay(display); }, 1, 166, "126:{1:14 5:{1:2 2:'q9'}}",
         "Update Display, displayType = "},
        {"unknown display type leaves it out", [&] { return qa.UpdateDisplay(badDisplay); }, 1, 166,
         "126:{1:14 5:{2:'q9'}}", "::MakeQARequest] unknown display type = 5 "},
        {"settings never send can-send-questions", [&] { return qa.UpdateSettings(settings); }, 1, 166,
         "126:{1:15 2:{1:1 2:0 3:0 4:0 5:0 6:0 7:1 8:0}}", "Update Settings, enableMeetingQA = true"},
        {"release the main controller", [&] { return qa.BecomeMainKRC(0); }, 1, 166, "126:{1:16 6:0}",
         "making request - Release Main KRC"},
        {"get settings is 17 on the wire", [&] { return qa.GetSettings(); }, 1, 166, "126:{1:17}", "Get QA Settings"},
        {"receive is never sent as an action", [&] { return qa.MakeQARequest(receive); }, 1, 166, "126:''",
         "::MakeQARequest] unknown action = 2 "},
    };
    requesttest::RunRequestCases(sink, cases, {"Secret question", "Secret answer", "Secret comment", "qid-secret"});
}
