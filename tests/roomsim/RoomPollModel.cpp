/*
 * Plays the room's side of polling: requests are checked against polls held in memory, and
 * accepted ones change that state and queue notices in out.pushes. HandleMeeting picks the path by
 * message type, passing user actions to Act and answers to Sync and handling the other types
 * itself. Sync keeps answers by question id and Act looks them up when a submit comes in, so the
 * answers to required questions must arrive before the submit. The role decides which actions and
 * answers are accepted.
 */
#include "RoomPollModel.h"

#include <algorithm>

namespace roomsim {

namespace {
using PN = pb::PollingNOT;

// The result points into the poll and is valid only while its questions stay unchanged. Null means
// the poll lacks the question, which Sync uses to tell which poll an answer belongs to.
const pb::PollingQuestionInfo *PollQuestion(const pb::PollingInfo &poll, const std::string &id) {
    for (const pb::PollingQuestionInfo &q : poll.questions())
        if (q.question_id() == id) return &q;
    return nullptr;
}

bool HasAnswerID(const pb::PollingQuestionInfo &q, const std::string &id) {
    for (const pb::PollingAnswerInfo &a : q.answers())
        if (a.answer_id() == id) return true;
    return false;
}

pb::MeetingNotificationProto PollNotice(PN::PollingMessageType type) {
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_POLLING);
    n.mutable_polling()->set_message_type(type);
    return n;
}
} // namespace

// The result points into polls, so adding or removing a poll can invalidate it; Act changes the
// stored poll through it. An unknown id gives null, and of two polls with the same id the first is
// found.
pb::PollingInfo *RoomPollModel::Find(const std::string &pollingID) {
    for (pb::PollingInfo &poll : polls)
        if (poll.polling_id() == pollingID) return &poll;
    return nullptr;
}

pb::MeetingNotificationProto RoomPollModel::BasicInfoNotice() const {
    pb::MeetingNotificationProto n = PollNotice(PN::POLLING_MESSAGE_TYPE_BASIC_INFO);
    PN::BasicPollingInfo *basic = n.mutable_polling()->mutable_basic_info();
    basic->set_role_type(role);
    basic->set_is_polling_button_visible(true);
    basic->set_is_poll_session_inactive(false);
    basic->set_in_charge_device_id(inChargeDeviceID);
    for (const pb::PollingInfo &poll : polls)
        *basic->add_polling_infos() = poll;
    basic->set_is_show_poll_overlay(false);
    return n;
}

// The poll is copied as it stands, so a new status has to be set before this is called.
pb::MeetingNotificationProto RoomPollModel::StatusNotice(const pb::PollingInfo &poll) const {
    pb::MeetingNotificationProto n = PollNotice(PN::POLLING_MESSAGE_TYPE_STATUS_CHANGED);
    PN::PollingStatusChanged *changed = n.mutable_polling()->mutable_status_changed();
    *changed->mutable_detail_polling_info() = poll;
    changed->set_role_type(role);
    changed->set_in_charge_device_id(inChargeDeviceID);
    return n;
}

bool RoomPollModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (request.type() != pb::MeetingRequestProto::MT_POLLING) return false;
    // A poll request without its type still returns true: false would tell the caller that the
    // request belongs to another model.
    if (!request.has_polling() || !request.polling().has_message_type()) {
        out.Refuse("polling: no message type");
        return true;
    }
    const pb::PollingREQ &req = request.polling();
    switch (req.message_type()) {
    case PN::POLLING_MESSAGE_TYPE_DETAIL_INFO: {
        const pb::PollingInfo *poll = Find(req.detail_polling_id());
        if (!poll) {
            out.Refuse("polling: detail of unknown poll " + req.detail_polling_id());
            break;
        }
        pb::MeetingNotificationProto n = PollNotice(PN::POLLING_MESSAGE_TYPE_DETAIL_INFO);
        *n.mutable_polling()->mutable_detail_polling_info() = *poll;
        out.pushes.push_back(Wrap(n));
        break;
    }
    case PN::POLLING_MESSAGE_TYPE_ACTION:
        Act(req.polling_action(), out);
        break;
    case PN::POLLING_MESSAGE_TYPE_SYNC_ANSWER:
        Sync(req.sync_question(), out);
        break;
    case PN::POLLING_MESSAGE_TYPE_TAKE_IN_CHARGE: {
        if (req.take_in_charge().take_in_charge_action() !=
            PN::PollingTakeInCharge::POLLING_TAKE_IN_CHARGE_ACTION_REGISTER) {
            out.Refuse("polling: take in charge without register");
            break;
        }
        // Any holder blocks a new registration, even the same device asking again, and no request
        // handled here clears the id.
        if (!inChargeDeviceID.empty()) {
            out.Refuse("polling: another device is in charge");
            break;
        }
        // The id comes from the model, not from the request, so it has to be set beforehand. If it
        // is empty, no device counts as in charge and the next register is accepted too.
        inChargeDeviceID = deviceTakingCharge;
        pb::MeetingNotificationProto n = PollNotice(PN::POLLING_MESSAGE_TYPE_TAKE_IN_CHARGE);
        n.mutable_polling()->mutable_take_in_charge()->set_in_charge_device_id(inChargeDeviceID);
        out.pushes.push_back(Wrap(n));
        break;
    }
    case PN::POLLING_MESSAGE_TYPE_RANDOM_ORDER:
    case PN::POLLING_MESSAGE_TYPE_QUESTION_ONE_BY_ONE:
    case PN::POLLING_MESSAGE_TYPE_SHOW_ANSWER_TO_ALL:
    case PN::POLLING_MESSAGE_TYPE_ALLOW_PANELIST_VOTE:
        if (role != PN::POLLING_ROLE_TYPE_HOST) out.Refuse("polling: option change by a non-host");
        optionTypes.push_back(req.message_type());
        break;
    default:
        break; // display and overlay choices are taken as they come
    }
    return true;
}

void RoomPollModel::Act(const PN::PollingUserAction &action, DeviceOutcome &out) {
    pb::PollingInfo *poll = Find(action.polling_id());
    if (!poll || !action.has_action_type()) return out.Refuse("polling: action without a known poll or its type");
    using S = pb::PollingInfo;
    PN::PollingUserAction reply;
    reply.set_action_type(action.action_type());
    reply.set_polling_id(poll->polling_id());
    const bool host = role == PN::POLLING_ROLE_TYPE_HOST;
    // Role and current state are both checked before anything is written, so a refused move leaves
    // the poll as it was. For example, a start on a NOTSTART poll sets both statuses to OPEN and
    // queues the status notice ahead of the action reply built below; a second start finds OPEN
    // and is refused.
    auto move = [&](S::PollingStatus from, S::PollingStatus to) {
        if (!host) return out.Refuse("polling: host action by a non-host");
        if (poll->polling_status() != from) return out.Refuse("polling: action in the wrong state");
        poll->set_polling_status(to);
        poll->set_my_polling_status(to);
        out.pushes.push_back(Wrap(StatusNotice(*poll)));
    };
    switch (action.action_type()) {
    case PN::POLLING_ACTION_TYPE_START:
        move(S::POLLING_STATUS_NOTSTART, S::POLLING_STATUS_OPEN);
        break;
    case PN::POLLING_ACTION_TYPE_CLOSE:
        move(S::POLLING_STATUS_OPEN, S::POLLING_STATUS_CLOSED);
        break;
    case PN::POLLING_ACTION_TYPE_SHARE:
        move(S::POLLING_STATUS_CLOSED, S::POLLING_STATUS_SHARERESULT);
        break;
    case PN::POLLING_ACTION_TYPE_STOP:
        move(S::POLLING_STATUS_SHARERESULT, S::POLLING_STATUS_CLOSED);
        break;
    // Reopening needs CLOSED, so a poll that is sharing its results has to be stopped first.
    case PN::POLLING_ACTION_TYPE_REOPEN:
        move(S::POLLING_STATUS_CLOSED, S::POLLING_STATUS_OPEN);
        break;
    case PN::POLLING_ACTION_TYPE_SUBMIT: {
        if (host) return out.Refuse("polling: submit by the host");
        if (poll->polling_status() != S::POLLING_STATUS_OPEN) return out.Refuse("polling: submit of a poll not open");
        // Only the presence of a kept answer is tested, because Sync has already checked its
        // content. Optional questions may stay unanswered.
        for (const pb::PollingQuestionInfo &q : poll->questions())
            if (q.is_required() && !answers.count(q.question_id()))
                return out.Refuse("polling: submit without an answer to " + q.question_id());
        // Only the room's own status closes. The poll itself stays open, so the reply carries OPEN
        // as the poll's status and CLOSED as the room's.
        poll->set_my_polling_status(S::POLLING_STATUS_CLOSED);
        submitted.push_back(poll->polling_id());
        break;
    }
    default:
        return out.Refuse("polling: unexpected action");
    }
    // A return inside move leaves only the lambda, so a refused move also gets here, and the
    // recorded violation is what stops the success reply. This relies on out arriving without
    // violations.
    if (!out.violations.empty()) return;
    reply.set_result(0);
    reply.set_polling_status(poll->polling_status());
    reply.set_my_polling_status(poll->my_polling_status());
    pb::MeetingNotificationProto n = PollNotice(PN::POLLING_MESSAGE_TYPE_ACTION);
    *n.mutable_polling()->mutable_polling_action() = reply;
    out.pushes.push_back(Wrap(n));
}

void RoomPollModel::Sync(const pb::PollingQuestionInfo &question, DeviceOutcome &out) {
    if (role != PN::POLLING_ROLE_TYPE_ATTENDEE) return out.Refuse("polling: answer by a non-attendee");
    // The poll is found by question id alone. If several open polls contain the id, the last of
    // them is used.
    const pb::PollingInfo *open = nullptr;
    for (const pb::PollingInfo &poll : polls)
        if (poll.polling_status() == pb::PollingInfo::POLLING_STATUS_OPEN && PollQuestion(poll, question.question_id()))
            open = &poll;
    if (!open) return out.Refuse("polling: answer to a question of no open poll: " + question.question_id());
    // Cannot be null, since the loop above chose this poll for having the question.
    const pb::PollingQuestionInfo &asked = *PollQuestion(*open, question.question_id());
    if (question.question_index() != asked.question_index()) return out.Refuse("polling: answer with another index");
    using Q = pb::PollingQuestionInfo;
    switch (asked.question_type()) {
    case Q::QUESTION_TYPE_SINGLE:
    case Q::QUESTION_TYPE_NPS:
    case Q::QUESTION_TYPE_DROPDOWN:
        // Two answers, none, or one that is not marked selected are all refused; a single selected
        // one goes on to the id check below.
        if (question.answers_size() != 1 || !question.answers(0).is_selected())
            return out.Refuse("polling: a single choice needs exactly one chosen answer");
        [[fallthrough]];
    case Q::QUESTION_TYPE_MULTI:
        // An empty list passes for a multiple-choice question, as there is no id to check.
        for (const pb::PollingAnswerInfo &a : question.answers())
            if (!HasAnswerID(asked, a.answer_id())) return out.Refuse("polling: unknown answer " + a.answer_id());
        break;
    case Q::QUESTION_TYPE_SHORTANSWER:
    case Q::QUESTION_TYPE_LONGANSWER:
        if (question.answers_size() != 1 || question.answers(0).text_answer().empty())
            return out.Refuse("polling: a text answer needs its text");
        break;
    default:
        // The remaining types must bring sub-questions, whose content is not examined.
        if (question.sub_questions_size() == 0) return out.Refuse("polling: answer without its parts");
        break;
    }
    // A later answer to the same question replaces the earlier one. It is kept as received; the
    // type and text taken from the poll's question go into the notice only.
    answers[question.question_id()] = question;
    pb::MeetingNotificationProto n = PollNotice(PN::POLLING_MESSAGE_TYPE_SYNC_ANSWER);
    *n.mutable_polling()->mutable_sync_question() = question;
    n.mutable_polling()->mutable_sync_question()->set_question_type(asked.question_type());
    n.mutable_polling()->mutable_sync_question()->set_question_content(asked.question_content());
    out.pushes.push_back(Wrap(n));
}

} // namespace roomsim
