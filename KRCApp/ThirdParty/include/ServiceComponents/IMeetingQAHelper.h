#pragma once
// The public helper for the questions and answers of the room's meeting. One of the room's controllers is the main
// Q&A controller, and only it acts on the meeting's Q&A: posting questions, answers and comments, moderating (as host
// or co-host), typing and live-answer notices, upvotes and the Q&A settings. The sink hears of the room's Q&A events.
// Texts are UTF-8.

#include <string>
#include <vector>

#include "DataUtil/InteractionRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingQAHelperSink {
public:
    virtual ~IMeetingQAHelperSink() = default;
    virtual void OnBecomeMainKRC(bool /*isMainKRC*/) {}
    virtual void OnMeetingQAEnabledUpdated(bool /*enabled*/) {}
    virtual void OnAllowSubmitQuestionsUpdated(bool /*allowed*/) {}
    virtual void OnAllowAnonymousQuestionsUpdated(bool /*allowed*/) {}
    virtual void OnAllowViewAllQuestionsUpdated(bool /*allowed*/) {}
    virtual void OnAllowUpvoteUpdated(bool /*allowed*/) {}
    virtual void OnAllowCommentUpdated(bool /*allowed*/) {}
    virtual void OnShowOnKRUpdated(bool /*shown*/) {}
    virtual void OnLoadMessages(bool /*isLoadStart*/, bool /*isLoadEnd*/) {}
    virtual void OnReceiveMessages(const std::vector<MeetingQAMessage> & /*messages*/) {}
    virtual void OnUpdateMessage(const MeetingQAMessage & /*message*/) {}
};

class IMeetingQAHelper {
public:
    virtual ~IMeetingQAHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingQAHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingQAHelperSink *sink) = 0;
    virtual KRCSDKError BecomeMainKRC(bool become) = 0;
    virtual KRCSDKError CreateQuestion(const std::string &content, bool isAnonymous) = 0;
    virtual KRCSDKError CreateAnswer(const std::string &content, const std::string &questionID, bool isPrivate) = 0;
    virtual KRCSDKError CreateComment(const std::string &content, const std::string &questionID) = 0;
    virtual KRCSDKError DeleteMessage(const std::string &messageID) = 0;
    virtual KRCSDKError DismissQuestion(const std::string &questionID) = 0;
    virtual KRCSDKError ReopenQuestion(const std::string &questionID) = 0;
    virtual KRCSDKError StartComposing(const std::string &questionID) = 0;
    virtual KRCSDKError StopComposing(const std::string &questionID) = 0;
    virtual KRCSDKError StartLiving(const std::string &questionID) = 0;
    virtual KRCSDKError StopLiving(const std::string &questionID) = 0;
    virtual KRCSDKError UpvoteQuestion(const std::string &questionID) = 0;
    virtual KRCSDKError RevokeUpvoteQuestion(const std::string &questionID) = 0;
    virtual KRCSDKError EnableMeetingQA(bool enable) = 0;
    virtual KRCSDKError AllowSubmitQuestions(bool allow) = 0;
    virtual KRCSDKError AllowAnonymousQuestions(bool allow) = 0;
    virtual KRCSDKError AllowViewAllQuestions(bool allow) = 0;
    virtual KRCSDKError AllowUpvote(bool allow) = 0;
    virtual KRCSDKError AllowComment(bool allow) = 0;
    virtual KRCSDKError ShowOnKR(bool show) = 0;
    virtual KRCSDKError IsMainKRC(bool &isMainKRC) = 0;
    virtual KRCSDKError GetAllMessages(std::vector<MeetingQAMessage> &messages) = 0;
    virtual KRCSDKError IsMeetingQAEnabled(bool &enabled) = 0;
    virtual KRCSDKError IsAllowSubmitQuestions(bool &allowed) = 0;
    virtual KRCSDKError IsAllowAnonymousQuestions(bool &allowed) = 0;
    virtual KRCSDKError IsAllowViewAllQuestions(bool &allowed) = 0;
    virtual KRCSDKError IsAllowUpvote(bool &allowed) = 0;
    virtual KRCSDKError IsAllowComment(bool &allowed) = 0;
    virtual KRCSDKError IsShowOnKR(bool &shown) = 0;
};

} // namespace KRCSDK
