#include "Request/KRCRequestQA.h"

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {
// The length of a text to post, or nothing for an empty one.
std::string QATextLength(const Pmx::CStringT<char> &text) {
    return text.IsEmpty() ? std::string() : " length:" + std::to_string(text.GetLength());
}

// The core action on the wire: 1 and 4 to 13 as they are, 14 to 18 rotated; -1 for the others.
int WireQAAction(int core) {
    if (core == KRCMeetingQAActionLoadMessages) return 1;
    if (core >= KRCMeetingQAActionCreateMessage && core <= KRCMeetingQAActionStopLiving) return core;
    switch (core) {
    case KRCMeetingQAActionRefreshList:
        return 18;
    case KRCMeetingQAActionDisplayUpdated:
        return 14;
    case KRCMeetingQAActionSettingsUpdated:
        return 15;
    case KRCMeetingQAActionBecomeMainKRC:
        return 16;
    case KRCMeetingQAActionGetSettings:
        return 17;
    default:
        return -1;
    }
}
KRCMeetingQAReq QAReq(int action) {
    KRCMeetingQAReq req;
    req.action = action;
    return req;
}
} // namespace

bool KRCRequestQA::LoadMessages() {
    KRC_LOG(2) << "making request - Load Messages ";
    return MakeQARequest(QAReq(KRCMeetingQAActionLoadMessages));
}

bool KRCRequestQA::CreateQuestion(const Pmx::CStringT<char> &content, int isAnonymous) {
    KRC_LOG(2) << "making request - Create Question, context:" << QATextLength(content) << ", "
               << (isAnonymous ? "anonymous" : "not anonymous") << " ";
    const KRCMeetingQAMessageInfo info{KRCMeetingQAMessageTypeQuestion, content, {}, 0, isAnonymous};
    KRCMeetingQAReq req = QAReq(KRCMeetingQAActionCreateMessage);
    req.messageInfo = &info;
    return MakeQARequest(req);
}

bool KRCRequestQA::CreateAnswer(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID,
                                int isPrivate) {
    KRC_LOG(2) << "making request - Create Answer, context:" << QATextLength(content) << ", questionID = *****, "
               << (isPrivate ? "private" : "not private") << " ";
    const KRCMeetingQAMessageInfo info{KRCMeetingQAMessageTypeAnswer, content, questionID, isPrivate, 0};
    KRCMeetingQAReq req = QAReq(KRCMeetingQAActionCreateMessage);
    req.messageInfo = &info;
    return MakeQARequest(req);
}

bool KRCRequestQA::CreateComment(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID) {
    KRC_LOG(2) << "making request - Create Comment, context:" << QATextLength(content) << ", questionID = ***** ";
    const KRCMeetingQAMessageInfo info{KRCMeetingQAMessageTypeComment, content, questionID, 0, 0};
    KRCMeetingQAReq req = QAReq(KRCMeetingQAActionCreateMessage);
    req.messageInfo = &info;
    return MakeQARequest(req);
}

bool KRCRequestQA::ById(int action, const char *method, const char *text, const Pmx::CStringT<char> &id) {
    KRC_LOG_OBJ(2, this, method) << "making request - " << text << ", ID: " << id << " ";
    KRCMeetingQAReq req = QAReq(action);
    req.messageID = id;
    return MakeQARequest(req);
}

bool KRCRequestQA::DeleteMessage(const Pmx::CStringT<char> &messageID) {
    return ById(KRCMeetingQAActionDeleteMessage, "DeleteMessage", "Delete Message", messageID);
}
bool KRCRequestQA::DismissQuestion(const Pmx::CStringT<char> &questionID) {
    return ById(KRCMeetingQAActionDismissQuestion, "DismissQuestion", "Dismiss Question", questionID);
}
bool KRCRequestQA::ReopenQuestion(const Pmx::CStringT<char> &questionID) {
    return ById(KRCMeetingQAActionReopenQuestion, "ReopenQuestion", "Reopen Question", questionID);
}
bool KRCRequestQA::UpvoteQuestion(const Pmx::CStringT<char> &questionID) {
    return ById(KRCMeetingQAActionUpvoteQuestion, "UpvoteQuestion", "Upvote Question", questionID);
}
bool KRCRequestQA::RevokeUpvoteQuestion(const Pmx::CStringT<char> &questionID) {
    return ById(KRCMeetingQAActionRevokeUpvote, "RevokeUpvoteQuestion", "Revoke Upvote Question", questionID);
}
bool KRCRequestQA::StartComposing(const Pmx::CStringT<char> &questionID) {
    return ById(KRCMeetingQAActionStartComposing, "StartComposing", "Start Composing", questionID);
}
bool KRCRequestQA::StopComposing(const Pmx::CStringT<char> &questionID) {
    return ById(KRCMeetingQAActionStopComposing, "StopComposing", "Stop Composing", questionID);
}
bool KRCRequestQA::StartLiving(const Pmx::CStringT<char> &questionID) {
    return ById(KRCMeetingQAActionStartLiving, "StartLiving", "Start Living", questionID);
}
bool KRCRequestQA::StopLiving(const Pmx::CStringT<char> &questionID) {
    return ById(KRCMeetingQAActionStopLiving, "StopLiving", "Stop Living", questionID);
}

bool KRCRequestQA::RefreshList() {
    KRC_LOG(2) << "making request - Refresh List ";
    return MakeQARequest(QAReq(KRCMeetingQAActionRefreshList));
}

bool KRCRequestQA::UpdateDisplay(const KRCMeetingQADisplayInfo &info) {
    KRC_LOG(2) << "making request - Update Display, " << info << " ";
    KRCMeetingQAReq req = QAReq(KRCMeetingQAActionDisplayUpdated);
    req.displayInfo = &info;
    return MakeQARequest(req);
}

bool KRCRequestQA::UpdateSettings(const KRCMeetingQASettings &settings) {
    KRC_LOG(2) << "making request - Update Settings, " << settings << " ";
    KRCMeetingQAReq req = QAReq(KRCMeetingQAActionSettingsUpdated);
    req.settings = &settings;
    return MakeQARequest(req);
}

bool KRCRequestQA::BecomeMainKRC(int become) {
    KRC_LOG(2) << "making request - " << (become ? "Become" : "Release") << " Main KRC ";
    KRCMeetingQAReq req = QAReq(KRCMeetingQAActionBecomeMainKRC);
    req.becomeMain = &become;
    return MakeQARequest(req);
}

bool KRCRequestQA::GetSettings() {
    KRC_LOG(2) << "making request - Get QA Settings ";
    return MakeQARequest(QAReq(KRCMeetingQAActionGetSettings));
}

bool KRCRequestQA::MakeQARequest(KRCMeetingQAReq req) {
    pb::KaloPresenceMessage envelope;
    MR *meeting = MakeMeetingRequestFromMessage(envelope);
    if (!meeting) return false;
    meeting->set_type(MR::MT_MEETING_QA);
    pb::MeetingQAREQ *wire = meeting->mutable_meeting_qa();
    const int action = WireQAAction(req.action);
    if (action < 0)
        KRC_LOG_OBJ(3, this, "MakeQARequest") << "unknown action = " << req.action << " ";
    else
        wire->set_action(action);
    if (!req.messageID.IsEmpty()) wire->set_message_id(req.messageID.str());
    if (req.messageInfo) {
        pb::MeetingQAREQ_MeetingQAMessageInfo *info = wire->mutable_message_info();
        const KRCMeetingQAMessageInfo &in = *req.messageInfo;
        switch (in.type) {
        case KRCMeetingQAMessageTypeQuestion:
            info->set_message_type(1);
            info->set_context(in.content.str());
            info->set_is_anonymous(in.isAnonymous != 0);
            break;
        case KRCMeetingQAMessageTypeAnswer:
            info->set_message_type(2);
            info->set_context(in.content.str());
            info->set_question_id(in.questionID.str());
            info->set_is_private(in.isPrivate != 0);
            break;
        case KRCMeetingQAMessageTypeComment:
            info->set_message_type(3);
            info->set_context(in.content.str());
            info->set_question_id(in.questionID.str());
            break;
        default:
            KRC_LOG_OBJ(3, this, "MakeQARequest") << "unknown message type = " << static_cast<int>(in.type) << " ";
            break;
        }
    }
    if (req.displayInfo) {
        pb::MeetingQADisplayInfo *display = wire->mutable_display_info();
        const int type = req.displayInfo->displayType;
        if (type >= 0 && type <= 4)
            display->set_display_type(static_cast<pb::MeetingQADisplayInfo_MeetingQADisplayType>(type));
        else
            KRC_LOG_OBJ(3, this, "MakeQARequest") << "unknown display type = " << type << " ";
        display->set_display_question_id(req.displayInfo->displayQuestionID.str());
    }
    if (req.settings) {
        pb::MeetingQASettings *s = wire->mutable_qa_settings();
        const KRCMeetingQASettings &in = *req.settings;
        s->set_enable_meeting_qa(in.enableMeetingQA != 0);
        s->set_is_show_on_kr(in.isShowOnKR != 0);
        s->set_sort_by_upvote_number(in.sortByUpvoteNumber != 0);
        s->set_enable_submit_questions(in.enableSubmitQuestions != 0);
        s->set_allow_anonymous_questions(in.allowAnonymousQuestions != 0);
        s->set_allow_view_all_questions(in.allowViewAllQuestions != 0);
        s->set_allow_upvote(in.allowUpvote != 0);
        s->set_allow_comment(in.allowComment != 0);
    }
    if (req.becomeMain) wire->set_become_main(*req.becomeMain != 0);
    return EncodeAndPassMessage(envelope) != 0;
}

} // namespace KRC
