#include "Request/KRCRequestPolling.h"

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {
void FillSyncedAnswers(const std::vector<KRCPollingAnswer> &answers, pb::PollingQuestionInfo &out) {
    for (const KRCPollingAnswer &answer : answers) {
        pb::PollingAnswerInfo *wire = out.add_answers();
        wire->set_answer_id(answer.answerID.str());
        wire->set_is_selected(answer.isSelected != 0);
        if (!answer.textAnswer.IsEmpty()) wire->set_text_answer(answer.textAnswer.str());
    }
}
} // namespace

bool KRCRequestPolling::GetPollingDetail(const Pmx::CStringT<char> &pollingID) {
    KRC_LOG(2) << "making request - get polling detial, polling id is " << pollingID << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_POLLING);
    pb::PollingREQ *req = meeting->mutable_polling();
    req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DETAIL_INFO);
    if (!pollingID.IsEmpty()) req->set_detail_polling_id(pollingID.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestPolling::OperatePolling(KRCPollingActionType action, const Pmx::CStringT<char> &pollingID) {
    KRC_LOG(2) << "making request - " << StringFromKRCPollingActionType(action) << " polling " << pollingID << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_POLLING);
    pb::PollingREQ *req = meeting->mutable_polling();
    req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_ACTION);
    pb::PollingNOT_PollingUserAction *wire = req->mutable_polling_action();
    switch (action) {
    case KRCPollingActionTypeStart:
    case KRCPollingActionTypeClose:
    case KRCPollingActionTypeSubmit:
    case KRCPollingActionTypeShare:
    case KRCPollingActionTypeStop:
    case KRCPollingActionTypeReopen:
        wire->set_action_type(static_cast<pb::PollingNOT_PollingActionType>(action));
        break;
    default:
        break;
    }
    if (!pollingID.IsEmpty()) wire->set_polling_id(pollingID.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestPolling::SyncAnswer(const KRCPollingQuestionInfo &question) {
    KRC_LOG(2) << "making request - sync question answer " << question.questionID << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_POLLING);
    pb::PollingREQ *req = meeting->mutable_polling();
    req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_SYNC_ANSWER);
    pb::PollingQuestionInfo *wire = req->mutable_sync_question();
    wire->set_question_id(question.questionID.str());
    wire->set_question_index(static_cast<uint32_t>(question.questionIndex));
    FillSyncedAnswers(question.answers, *wire);
    for (const KRCPollingQuestionInfo &sub : question.subQuestions) {
        pb::PollingQuestionInfo *subWire = wire->add_sub_questions();
        subWire->set_question_id(sub.questionID.str());
        subWire->set_question_index(static_cast<uint32_t>(sub.questionIndex));
        FillSyncedAnswers(sub.answers, *subWire);
    }
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestPolling::UpdatePollingOption(const KRCPollingOption &option) {
    KRC_LOG(2) << "making request - " << (option.isEnabled ? "enable" : "disable") << " "
               << StringFromKRCPollingOptionType(option.optionType) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_POLLING);
    pb::PollingREQ *req = meeting->mutable_polling();
    const bool enable = option.isEnabled != 0;
    switch (option.optionType) {
    case KRCPollingOptionTypeAllowRandomOrder:
        req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_RANDOM_ORDER);
        req->set_allow_random_order(enable);
        break;
    case KRCPollingOptionTypeShowQuestionOneByOne:
        req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_QUESTION_ONE_BY_ONE);
        req->set_show_question_one_by_one(enable);
        break;
    case KRCPollingOptionTypeShowAnswerToAll:
        req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_SHOW_ANSWER_TO_ALL);
        req->set_show_answer_to_all(enable);
        break;
    case KRCPollingOptionTypeAllowPanelistToVote:
        req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_ALLOW_PANELIST_VOTE);
        req->set_allow_panelist_to_vote(enable);
        break;
    default:
        break;
    }
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestPolling::TakeInChargePolling() {
    KRC_LOG(2) << "making request - take incharge ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_POLLING);
    pb::PollingREQ *req = meeting->mutable_polling();
    req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_TAKE_IN_CHARGE);
    req->mutable_take_in_charge()->set_take_in_charge_action(
        pb::PollingNOT_PollingTakeInCharge::POLLING_TAKE_IN_CHARGE_ACTION_REGISTER);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestPolling::UpdateDisplayOnKRInfo(const KRCPollingDisplayOnKRInfo &info) {
    KRC_LOG(2) << "making request - UpdateDisplayOnKRInfo, " << info << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_POLLING);
    pb::PollingREQ *req = meeting->mutable_polling();
    req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DISPLAY_ON_KR);
    pb::PollingREQ_PollingDisplayOnKRInfo *wire = req->mutable_display_info();
    wire->set_show_on_room_option(info.showOnKRCOption != 0);
    wire->set_show_on_room(info.isShowOnKRC != 0);
    if (info.displayType && info.displayType.Get() >= 0 && info.displayType.Get() <= 2)
        wire->set_display_type(
            static_cast<pb::PollingREQ_PollingDisplayOnKRInfo_PollingDisplayType>(info.displayType.Get()));
    if (!info.pollingID.IsEmpty()) wire->set_polling_id(info.pollingID.str());
    if (!info.questionID.IsEmpty()) wire->set_question_id(info.questionID.str());
    if (info.questionIndex) wire->set_question_index(static_cast<uint32_t>(info.questionIndex.Get()));
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestPolling::UpdateShowPollOverlayInfo(const KRCPollingOverlayInfo &info) {
    KRC_LOG(2) << "making request - UpdateShowPollOverlayInfo, " << info << " ";
    if (!info.isShow && !info.isEnable) return false;
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_POLLING);
    pb::PollingREQ *req = meeting->mutable_polling();
    req->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_SHOW_POLL_OVERLAY_ON_KR);
    pb::PollingREQ_PollingOverlayInfo *wire = req->mutable_overlay_info();
    if (info.isShow)
        wire->set_show_poll_overlay(info.isShow.Get() != 0);
    else
        wire->set_enable_poll_overlay(info.isEnable.Get() != 0);
    wire->set_polling_id(info.pollingID.str());
    wire->set_question_id(info.questionID.str());
    wire->set_question_index(static_cast<uint32_t>(info.questionIndex));
    return EncodeAndPassMessage(message) != 0;
}

} // namespace KRC
