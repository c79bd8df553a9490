/*
 * Turns the room's Q&A notification of a meeting into one core record and raises a single event
 * with it. ParseQANotification leads: it maps the action, then passes settings, messages and
 * display state to the helpers and stores what they return in the record. Messages and display
 * state are first converted into local objects and kept only when the helper returns 1, because a
 * failing helper may leave its output half filled. Only a missing action stops the event; a broken
 * message or display part is left out and the rest still goes through.
 */
#include "Parser/KRCParserQA.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

namespace {
const char *QATrueFalse(bool value) { return value ? "true" : "false"; }

// The room's action to the core's: 1 to 3 as they are, 14 to 16 moved up by one; 0 for the others.
int CoreQAActionFromWire(int wire) {
    // A new wire action needs its own case here; until then it reaches the core as
    // KRCMeetingQAActionNone.
    switch (wire) {
    case wire::LOAD_MESSAGES:
    case wire::RECV_MESSAGES:
    case wire::UPDATE_MESSAGE:
        return wire;
    case wire::DISPLAY_UPDATED:
        return KRCMeetingQAActionDisplayUpdated;
    case wire::SETTINGS_UPDATED:
        return KRCMeetingQAActionSettingsUpdated;
    case wire::BECOME_MAIN_KRC:
        return KRCMeetingQAActionBecomeMainKRC;
    default:
        return KRCMeetingQAActionNone;
    }
}
} // namespace

// The action is the only required field. The others are copied when present, so the receiver can
// tell an unsent flag from a sent false only by the record's initial value.
int KRCParserQA::ParseQANotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_qa()) {
        KRC_LOG(3) << "meeting_qa is absent ";
        return 0;
    }
    const wire::MeetingQANOT &in = notification.meeting_qa();
    if (!in.has_action()) {
        KRC_LOG(3) << "action is absent ";
        return 0;
    }
    KRCMeetingQANot note;
    note.action = static_cast<KRCMeetingQAAction>(CoreQAActionFromWire(in.action()));
    // An unknown action is logged but does not end the parse: the event still goes out with the
    // action None and whatever else was sent.
    if (note.action == KRCMeetingQAActionNone) KRC_LINE(3) << "unknown action: " << static_cast<int>(in.action());
    KRC_LINE(2) << "parse meeting QA notification, action = " << StringFromMeetingQAAction(in.action());
    if (in.has_qa_settings()) ParseMeetingQASettings(in.qa_settings(), note.settings);
    if (in.has_all_message_count()) {
        note.allMessageCount = static_cast<int32_t>(in.all_message_count());
        KRC_LINE(2) << "parse meeting QA notification, all message count = " << note.allMessageCount;
    }
    // Each message stands or falls alone. If the second of three lacks its sender_name, the event
    // carries the first and third, in their old order.
    for (const wire::MeetingQAMessage &message : in.messages()) {
        KRCMeetingQAMessage converted;
        if (ParseMeetingQAMessage(message, converted)) note.receivedMessages.push_back(std::move(converted));
    }
    if (in.has_is_load_start()) {
        note.isLoadStart = in.is_load_start() ? 1 : 0;
        KRC_LINE(2) << "parse meeting QA notification, isLoadStart = " << QATrueFalse(in.is_load_start());
    }
    if (in.has_is_load_end()) {
        note.isLoadEnd = in.is_load_end() ? 1 : 0;
        KRC_LINE(2) << "parse meeting QA notification, isLoadEnd = " << QATrueFalse(in.is_load_end());
    }
    if (in.has_updated_message()) {
        // Converted aside so that an incomplete message leaves note.updatedMessage as it was.
        KRCMeetingQAMessage converted;
        if (ParseMeetingQAMessage(in.updated_message(), converted)) note.updatedMessage = std::move(converted);
    }
    if (in.has_need_main_krc()) {
        note.needMainKRC = in.need_main_krc() ? 1 : 0;
        KRC_LINE(2) << "parse meeting QA notification, needMainKRC = " << QATrueFalse(in.need_main_krc());
    }
    if (in.has_is_main_krc()) {
        note.isMainKRC = in.is_main_krc() ? 1 : 0;
        KRC_LINE(2) << "parse meeting QA notification, isMainKRC = " << QATrueFalse(in.is_main_krc());
    }
    if (in.has_display_info()) {
        // Starts as the unknown type with an empty question id, so an unrecognised display_type is
        // reported as KRCMeetingQADisplayTypeUnknown. It reaches the note only if the question id
        // was there.
        KRCMeetingQADisplayInfo scratch{KRCMeetingQADisplayTypeUnknown, {}};
        if (ParseMeetingQADisplayInfo(in.display_info(), scratch)) note.displayInfo = scratch;
    }
    // The note is moved away here, so nothing may read it afterwards.
    ParseDone(KRCMeetingEventMeetingQA, "KRCMeetingEventMeetingQA", KRCRoomMessageTypeNotification, std::move(note));
    return 1;
}

// Each switch is written as 1 or 0 only when sent, and the rest of out is left alone. No field is
// required, so the result is always 1 and the caller does not test it.
int KRCParserQA::ParseMeetingQASettings(const wire::MeetingQASettings &in, KRCMeetingQASettings &out) const {
    if (in.has_enable_meeting_qa()) out.enableMeetingQA = in.enable_meeting_qa() ? 1 : 0;
    if (in.has_is_show_on_kr()) out.isShowOnKR = in.is_show_on_kr() ? 1 : 0;
    if (in.has_sort_by_upvote_number()) out.sortByUpvoteNumber = in.sort_by_upvote_number() ? 1 : 0;
    if (in.has_enable_submit_questions()) out.enableSubmitQuestions = in.enable_submit_questions() ? 1 : 0;
    if (in.has_allow_anonymous_questions()) out.allowAnonymousQuestions = in.allow_anonymous_questions() ? 1 : 0;
    if (in.has_allow_view_all_questions()) out.allowViewAllQuestions = in.allow_view_all_questions() ? 1 : 0;
    if (in.has_allow_upvote()) out.allowUpvote = in.allow_upvote() ? 1 : 0;
    if (in.has_allow_comment()) out.allowComment = in.allow_comment() ? 1 : 0;
    if (in.has_can_send_questions()) out.canSendQuestions = in.can_send_questions() ? 1 : 0;
    KRC_LINE(2) << "parse meeting qa settings, " << out;
    return 1;
}

// Required fields are checked one by one and written to out as they pass, so a 0 can leave out
// partly filled. Callers should pass a fresh object and discard it on 0, as those here do; the
// name lists and answers are appended to.
int KRCParserQA::ParseMeetingQAMessage(const wire::MeetingQAMessage &in, KRCMeetingQAMessage &out) const {
    if (!in.has_message_type()) {
        KRC_LOG(3) << "message_type is absent ";
        return 0;
    }
    if (!KRC_REQUIRE(in, message_id, out.messageID, "message_id is absent")) return 0;
    if (!KRC_REQUIRE(in, timestamp, out.timestamp, "timestamp is absent")) return 0;
    if (!KRC_REQUIRE(in, content, out.content, "content is absent")) return 0;
    if (!KRC_REQUIRE(in, sender_name, out.senderName, "sender_name is absent")) return 0;
    if (!KRC_REQUIRE(in, sender_avatar, out.senderAvatar, "sender_avatar is absent")) return 0;
    if (!KRC_REQUIRE(in, is_myself_message, out.isMyselfMessage, "is_myself_message is absent")) return 0;
    if (!KRC_REQUIRE(in, is_guest, out.isGuest, "is_guest is absent")) return 0;
    if (!KRC_REQUIRE(in, is_marked_as_deleted, out.isMarkedAsDeleted, "is_marked_as_deleted is absent")) return 0;
    // The type is mapped once every required field is there.
    const int type = in.message_type();
    // A type outside 1 to 3 is logged and leaves messageType at its initial value, yet the message
    // still counts as converted: type 4 returns 1 like type 2.
    if (type >= 1 && type <= 3)
        out.messageType = static_cast<KRCMeetingQAMessageType>(type);
    else
        KRC_LINE(3) << "unknown message_type: " << type;
    if (in.has_question_id()) out.questionID = in.question_id();
    if (in.has_is_private()) out.isPrivate = in.is_private();
    if (in.has_is_live_answer()) out.isLiveAnswer = in.is_live_answer() ? 1 : 0;
    if (in.has_has_text_answers()) out.hasTextAnswers = in.has_text_answers() ? 1 : 0;
    if (in.has_type_answering()) out.typeAnswering = in.type_answering() ? 1 : 0;
    if (in.has_has_live_answers()) out.hasLiveAnswers = in.has_live_answers() ? 1 : 0;
    if (in.has_live_answering()) out.liveAnswering = in.live_answering() ? 1 : 0;
    for (const std::string &name : in.living_user_names())
        out.livingUserNames.emplace_back(name);
    for (const std::string &name : in.typing_user_names())
        out.typingUserNames.emplace_back(name);
    if (in.has_am_i_live_answering()) out.amILiveAnswering = in.am_i_live_answering() ? 1 : 0;
    if (in.has_is_anonymous()) out.isAnonymous = in.is_anonymous() ? 1 : 0;
    if (in.has_is_marked_as_answered()) out.isMarkedAsAnswered = in.is_marked_as_answered() ? 1 : 0;
    if (in.has_is_marked_as_dismissed()) out.isMarkedAsDismissed = in.is_marked_as_dismissed() ? 1 : 0;
    if (in.has_upvote_number()) out.upvoteNumber = in.upvote_number();
    if (in.has_is_myself_upvoted()) out.isMyselfUpvoted = in.is_myself_upvoted() ? 1 : 0;
    // Logged before the replies are converted, so a question's line comes before those of its
    // answers.
    KRC_LINE(2) << "parse meeting qa message, " << out;
    // Replies are messages of the same form, so the method calls itself and the same required
    // fields apply at every level. A reply that fails is left out without failing its parent, and
    // the nesting follows that of the input.
    for (const wire::MeetingQAMessage &reply : in.replies()) {
        KRCMeetingQAMessage converted;
        if (ParseMeetingQAMessage(reply, converted)) out.answers.push_back(std::move(converted));
    }
    return 1;
}

int KRCParserQA::ParseMeetingQADisplayInfo(const wire::MeetingQADisplayInfo &in, KRCMeetingQADisplayInfo &out) const {
    if (!in.has_display_type()) {
        KRC_LOG(3) << "display_type is absent ";
        return 0;
    }
    const int type = in.display_type();
    // Types 0 to 4 are taken over; for 5 or -1 out keeps the type the caller put there, and the
    // parse goes on.
    if (type >= 0 && type <= 4)
        out.displayType = static_cast<KRCMeetingQADisplayType>(type);
    else
        KRC_LINE(3) << "unknown display_type: " << type;
    // The type has already been written when this check fails, so on 0 the caller must not use
    // out.
    if (!KRC_REQUIRE(in, display_question_id, out.displayQuestionID, "display_question_id is absent")) return 0;
    KRC_LINE(2) << "parse meeting qa display info, " << out;
    return 1;
}

} // namespace KRC
