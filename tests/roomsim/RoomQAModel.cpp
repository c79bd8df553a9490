/*
 * Plays the room's side of meeting Q&A, keeping the questions with their replies, the Q&A settings
 * and whether the controller is the main one. HandleMeeting acts on each request and queues the
 * resulting notice in out.pushes, leaving new posts to Create. Posting and upvoting are refused
 * until a become-main request has set the flag, unless it was set directly. The settings in turn
 * decide which questions Create accepts.
 */
#include "RoomQAModel.h"

namespace roomsim {

namespace {
// The room's Q&A actions.
constexpr int kLoad = 1, kReceive = 2, kUpdate = 3, kCreate = 4, kUpvote = 8, kSettingsUpdated = 15, kBecomeMain = 16,
              kGetSettings = 17;
} // namespace

// The model is kept by reference and read again for each meeting-info notice, so it must outlive
// this object.
RoomQAModel::RoomQAModel(RoomModel &model) : m_model(model) {
    settings.set_enable_meeting_qa(true);
    settings.set_enable_submit_questions(true);
    settings.set_allow_anonymous_questions(false);
    settings.set_allow_view_all_questions(true);
    settings.set_allow_upvote(true);
    settings.set_allow_comment(true);
    settings.set_can_send_questions(true);
}

// Builds a question from another attendee with a fixed timestamp, which keeps results repeatable.
// Create starts from it as well and then overrides the sender fields for the room's own posts.
pb::MeetingQAMessage RoomQAModel::Question(const std::string &id, const std::string &text) {
    pb::MeetingQAMessage m;
    m.set_message_type(pb::MeetingQAMessage::MESSAGE_TYPE_QUESTION);
    m.set_message_id(id);
    m.set_timestamp(1700000000000ULL);
    m.set_content(text);
    m.set_sender_name("Attendee");
    m.set_sender_avatar("");
    m.set_is_myself_message(false);
    m.set_is_guest(false);
    m.set_is_marked_as_deleted(false);
    return m;
}

pb::MeetingNotificationProto RoomQAModel::Notice(int action) const {
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_MEETING_QA);
    n.mutable_meeting_qa()->set_action(static_cast<pb::MeetingQAAction>(action));
    return n;
}

// Starts from the room's current meeting info so that the notice carries the other fields too, and
// sets only the Q&A availability on the copy.
pb::MeetingNotificationProto RoomQAModel::MeetingInfoNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_UPDATE_MEETING_INFO);
    pb::MeetingInfo *info = n.mutable_updated_meeting_info()->mutable_meeting_info();
    *info = m_model.MeetingSnapshot().meeting_info();
    info->set_is_meeting_qa_feature_available(true);
    return n;
}

pb::MeetingNotificationProto RoomQAModel::SettingsNotice() const {
    pb::MeetingNotificationProto n = Notice(kSettingsUpdated);
    *n.mutable_meeting_qa()->mutable_qa_settings() = settings;
    return n;
}

bool RoomQAModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (request.type() != pb::MeetingRequestProto::MT_MEETING_QA) return false;
    const pb::MeetingQAREQ &req = request.meeting_qa();
    if (!req.has_action()) {
        out.Refuse("qa: no action");
        return true;
    }
    switch (req.action()) {
    case kGetSettings:
        ++settingsRequests;
        out.pushes.push_back(Wrap(SettingsNotice()));
        break;
    case kLoad: {
        ++loadRequests;
        pb::MeetingNotificationProto n = Notice(kLoad);
        // The whole list goes out in one notice, which is therefore both the start and the end of
        // the load. With no questions it is still sent, with a count of 0.
        n.mutable_meeting_qa()->set_is_load_start(true);
        n.mutable_meeting_qa()->set_is_load_end(true);
        n.mutable_meeting_qa()->set_all_message_count(static_cast<uint32_t>(questions.size()));
        for (const pb::MeetingQAMessage &q : questions)
            *n.mutable_meeting_qa()->add_messages() = q;
        out.pushes.push_back(Wrap(n));
        break;
    }
    case kBecomeMain: {
        if (!req.has_become_main()) {
            out.Refuse("qa: become main without its flag");
            return true;
        }
        // The flag may be false, in which case the controller gives up the main role and later
        // posts and upvotes are refused.
        isMain = req.become_main();
        pb::MeetingNotificationProto n = Notice(kBecomeMain);
        n.mutable_meeting_qa()->set_is_main_krc(isMain);
        out.pushes.push_back(Wrap(n));
        break;
    }
    case kCreate:
        Create(req, out);
        break;
    case kUpvote: {
        if (!isMain) {
            out.Refuse("qa: upvote by a controller that is not the main one");
            return true;
        }
        // The loop works on references, so the vote changes the stored question and later loads
        // show it. The notice carries the updated question whole.
        for (pb::MeetingQAMessage &q : questions) {
            if (q.message_id() != req.message_id()) continue;
            q.set_upvote_number(q.upvote_number() + 1);
            q.set_is_myself_upvoted(true);
            pb::MeetingNotificationProto n = Notice(kUpdate);
            *n.mutable_meeting_qa()->mutable_updated_message() = q;
            out.pushes.push_back(Wrap(n));
            return true;
        }
        out.Refuse("qa: upvote of an unknown question " + req.message_id());
        break;
    }
    case kSettingsUpdated:
        if (!req.has_qa_settings()) {
            out.Refuse("qa: settings without their record");
            return true;
        }
        // Does not return yet, so that the missing fields below are reported along with this.
        if (req.qa_settings().has_can_send_questions()) out.Refuse("qa: the controller set can-send-questions");
        {
            const pb::MeetingQASettings &in = req.qa_settings();
            const bool present[] = {in.has_enable_meeting_qa(),         in.has_is_show_on_kr(),
                                    in.has_sort_by_upvote_number(),     in.has_enable_submit_questions(),
                                    in.has_allow_anonymous_questions(), in.has_allow_view_all_questions(),
                                    in.has_allow_upvote(),              in.has_allow_comment()};
            // Every field must be present because the record replaces the old one whole. Numbers
            // in the messages start at 1: if only allow_upvote is missing, index 6 is reported as
            // field 7.
            for (int field = 0; field < 8; ++field)
                if (!present[field]) out.Refuse("qa: settings without field " + std::to_string(field + 1));
        }
        if (!out.violations.empty()) break;
        {
            // Saved before the assignment, which would otherwise drop it: an accepted request
            // never carries this field.
            const bool canSend = settings.can_send_questions();
            settings = req.qa_settings();
            settings.set_can_send_questions(canSend);
        }
        out.pushes.push_back(Wrap(SettingsNotice()));
        break;
    // Other actions are accepted without a notice or a change.
    default:
        break;
    }
    return true;
}

void RoomQAModel::Create(const pb::MeetingQAREQ &req, DeviceOutcome &out) {
    if (!isMain) return out.Refuse("qa: post by a controller that is not the main one");
    if (!req.has_message_info()) return out.Refuse("qa: post without its message");
    const auto &info = req.message_info();
    if (!info.has_context() || info.context().empty()) return out.Refuse("qa: post without text");
    pb::MeetingQAMessage m = Question("m" + std::to_string(nextMessage++), info.context());
    m.set_is_myself_message(true);
    m.set_sender_name("Simulated Room");
    switch (info.message_type()) {
    case pb::MeetingQAMessage::MESSAGE_TYPE_QUESTION:
        // Both switches must be on: the one a controller can change and the one only the room
        // holds. Answers and comments are not subject to either.
        if (!settings.enable_submit_questions() || !settings.can_send_questions())
            return out.Refuse("qa: question while questions are off");
        if (info.has_question_id()) return out.Refuse("qa: question with a question id");
        if (info.is_anonymous() && !settings.allow_anonymous_questions())
            return out.Refuse("qa: anonymous question while not allowed");
        m.set_is_anonymous(info.is_anonymous());
        questions.push_back(m);
        break;
    case pb::MeetingQAMessage::MESSAGE_TYPE_ANSWER:
    case pb::MeetingQAMessage::MESSAGE_TYPE_COMMENT: {
        pb::MeetingQAMessage *question = nullptr;
        // Replies attach to a stored question only; the id of another reply is not found here.
        for (pb::MeetingQAMessage &q : questions)
            if (q.message_id() == info.question_id()) question = &q;
        if (!question) return out.Refuse("qa: reply to an unknown question " + info.question_id());
        // Question marked the message as a question, so the real type has to be set before it is
        // stored as a reply.
        m.set_message_type(static_cast<pb::MeetingQAMessage::MeetingQAMessageType>(info.message_type()));
        m.set_question_id(info.question_id());
        m.set_is_private(info.is_private());
        *question->add_replies() = m;
        // The notice carries the whole question with its replies, not the reply alone. The copy
        // must come after the reply is added, or the notice would lack it.
        m = *question;
        break;
    }
    default:
        return out.Refuse("qa: post of an unknown type");
    }
    pb::MeetingNotificationProto n = Notice(kReceive);
    *n.mutable_meeting_qa()->add_messages() = m;
    out.pushes.push_back(Wrap(n));
}

} // namespace roomsim
