/*
 * Converts polling notifications into KRCPollingNOT records and posts them under a single polling
 * event. The entry method picks a handler from a table by the wire's message type; the handler
 * checks its part of the message, converts it through the shared poll, question and answer
 * converters, sets messageType and posts. Polls hold questions, and questions hold sub-questions
 * and answers, so conversion recurses. An EntryBudget created for the report is passed by
 * reference through that recursion and caps how many entries are converted; what exceeds it is
 * left out and the rest is still posted. Enumeration values outside the known range are logged and
 * replaced by a fallback.
 */
#include "Parser/KRCParserPolling.h"

#include <algorithm>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

// An entry of a report costs at the most a question: its decoded message and its record. The texts are the frame's.
static_assert(size_t{KRCParserPolling::kMostPollingEntries} *
                      (sizeof(wire::PollingQuestionInfo) + sizeof(KRCPollingQuestionInfo)) <=
                  size_t{16} << 20,
              "a poll report's entries stay within 16 MiB");
// Supports the bound above: the budget counts polls, questions and answers alike, so multiplying
// the count by a question's size covers a report only while no other entry is larger. If a poll or
// an answer record outgrows a question, this stops the build and the bound has to be worked out
// again.
static_assert(sizeof(wire::PollingQuestionInfo) + sizeof(KRCPollingQuestionInfo) >=
                      std::max(sizeof(wire::PollingInfo) + sizeof(KRCPollingInfo),
                               sizeof(wire::PollingAnswerInfo) + sizeof(KRCPollingAnswer)),
              "a question is the largest entry");

// The entries one report may still convert; the first that finds none left says so, once.
class KRCParserPolling::EntryBudget {
public:
    // The parser pointer serves the log line only and is not owned. Budgets are locals of the
    // parser's own methods, so the parser outlives them.
    explicit EntryBudget(const KRCParserPolling *parser) : m_parser(parser) {}
    // Call it before converting an entry and stop the loop when it returns false. With one entry
    // left, the first call returns true and brings the count to 0, the second returns false and
    // logs, and later ones return false silently.
    bool Take() {
        if (m_left > 0) {
            --m_left;
            return true;
        }
        // When the budget runs out deep in a question, the enclosing loops each ask once more on
        // the way out. The flag keeps that from logging the same cut several times.
        if (!m_cut)
            KRC_LOG_OBJ(3, m_parser, "EntryBudget")
                << "poll report holds more than " << kMostPollingEntries
                << " polls, questions and answers: the rest is left out ";
        m_cut = true;
        return false;
    }

private:
    const KRCParserPolling *m_parser;
    // One count for the whole report. The object has to travel by reference: a copy handed to a
    // nested call would spend its own entries and leave the outer count untouched.
    int m_left = kMostPollingEntries;
    bool m_cut = false;
};

namespace {
const char *PollingTrueFalse(bool value) { return value ? "true" : "false"; }
} // namespace

// Every sub-kind leaves through here with the same event, so messageType is what tells the
// observers which members to read. It must be set before the call, after which the note has been
// moved from.
void KRCParserPolling::Post(KRCPollingNOT &&note) const {
    ParseDone(KRCMeetingEventPollingUpdate, "KRCMeetingEventPollingUpdate", KRCRoomMessageTypeNotification,
              std::move(note));
}

// The result says that a polling message with a type was seen, not that something was posted: it
// is 1 even when the chosen handler finds its part absent, or when no handler exists for the type.
int KRCParserPolling::ParsePollingNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_polling()) {
        KRC_LOG(3) << "polling is absent ";
        return 0;
    }
    const wire::PollingNOT &in = notification.polling();
    if (!in.has_message_type()) {
        KRC_LOG(3) << "message_type is absent ";
        return 0;
    }
    KRC_LINE(2) << "parsing ParsePollingNotification, message type is "
                << StringFromPollingMessageType(in.message_type());
    using H = int (KRCParserPolling::*)(const wire::PollingNOT &) const;
    // A handler's position is its wire message type, from 0 for the basic info to 15 for the poll
    // overlay. New handlers go at the end; one inserted in the middle would shift the later types
    // onto the wrong handlers. The wire number is not the record's messageType: types 11 to 14 are
    // all posted as KRCPollingMessageTypeOptionsUpdated.
    static constexpr H kHandlers[] = {
        &KRCParserPolling::ParsePollingBasicInfoNotification,
        &KRCParserPolling::ParsePollingDetailInfoNotification,
        &KRCParserPolling::ParsePollingStatusChangeNotification,
        &KRCParserPolling::ParsePollingDocReceivedNotification,
        &KRCParserPolling::ParsePollingResultUpdatedNotification,
        &KRCParserPolling::ParsePollingActionNotification,
        &KRCParserPolling::ParsePollingTakeInChargeNotification,
        &KRCParserPolling::ParsePollingSyncAnswerNotification,
        &KRCParserPolling::ParsePollingDisplayOnKRNotification,
        &KRCParserPolling::ParsePollingRoleChangedNotification,
        &KRCParserPolling::ParsePollingSessionInactiveNotification,
        &KRCParserPolling::ParsePollingRandomOrderNotification,
        &KRCParserPolling::ParsePollingOneByOneNotification,
        &KRCParserPolling::ParsePollingShowAnswerToAllNotification,
        &KRCParserPolling::ParsePollingAllowPanelistToVoteNotification,
        &KRCParserPolling::ParsePollingShowPollOverlayNotification,
    };
    const int type = in.message_type();
    // Both ends are checked because the type indexes the table directly. 15 is the last that runs;
    // 16 or -1 runs nothing and leaves only the log line above.
    if (type >= 0 && type < static_cast<int>(std::size(kHandlers))) (this->*kHandlers[type])(in);
    return 1;
}

// ---- sub-kinds ----------------------------------------------------------------------------------

int KRCParserPolling::ParsePollingBasicInfoNotification(const wire::PollingNOT &in) const {
    if (!in.has_basic_info()) {
        KRC_LOG(3) << "basic_info is absent ";
        return 0;
    }
    KRCPollingNOT note;
    // Fills the note in place. When it returns 0, the note may hold some members already, so it is
    // dropped here unposted.
    if (!ParseBasicPollingInfo(in.basic_info(), note)) return 0;
    note.messageType = KRCPollingMessageTypeBasicInfo;
    Post(std::move(note));
    return 1;
}

int KRCParserPolling::ParsePollingDetailInfoNotification(const wire::PollingNOT &in) const {
    if (!in.has_detail_polling_info()) {
        KRC_LOG(3) << "detail_polling is absent ";
        return 0;
    }
    // The poll is converted into a local first, and the note takes it over only on success. A poll
    // that lacks a required field thus cannot reach the observers half filled.
    KRCPollingInfo poll;
    if (!ParsePollingInfo(in.detail_polling_info(), poll)) return 0;
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeDetailInfo;
    note.detailPollingInfo = std::move(poll);
    Post(std::move(note));
    return 1;
}

int KRCParserPolling::ParsePollingStatusChangeNotification(const wire::PollingNOT &in) const {
    if (!in.has_status_changed()) {
        KRC_LOG(3) << "status_changed is absent ";
        return 0;
    }
    const auto &changed = in.status_changed();
    if (!changed.has_detail_polling_info()) {
        KRC_LOG(3) << "detail_polling is absent ";
        return 0;
    }
    KRCPollingInfo poll;
    if (!ParsePollingInfo(changed.detail_polling_info(), poll)) return 0;
    // Checked after the poll has been converted, so a change without a role leaves the poll's
    // lines in the log but is not posted.
    if (!changed.has_role_type()) {
        KRC_LOG(3) << "role_type is absent ";
        return 0;
    }
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeStatusChanged;
    note.detailPollingInfo = std::move(poll);
    note.roleType = ParsePollingRoleType(changed.role_type());
    // Absent and empty differ: an absent id leaves the member as the new note has it, while a
    // present but empty one sets it to an empty string. The log gets the id's length, not the id.
    if (changed.has_in_charge_device_id()) note.inchargeDeviceID = Pmx::CStringT<char>(changed.in_charge_device_id());
    KRC_LINE(2) << "parsing PollingStatusChange, role type is " << StringFromPollingRoleType(changed.role_type())
                << ", incharge device id size = " << changed.in_charge_device_id().size();
    Post(std::move(note));
    return 1;
}

// Once doc_received is there, this handler posts whatever the rest looks like: its polls are
// optional, and one that cannot be converted is left out without failing the report.
int KRCParserPolling::ParsePollingDocReceivedNotification(const wire::PollingNOT &in) const {
    if (!in.has_doc_received()) {
        KRC_LOG(3) << "doc_received is absent ";
        return 0;
    }
    const auto &doc = in.doc_received();
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeDocReceived;
    // Read without a presence check, so an absent flag is posted as the field's default and the
    // observers cannot tell the two apart.
    note.isPollingButtonVisible = doc.is_polling_button_visible() ? 1 : 0;
    // An absent poll converts as an empty one, which has no id and leaves the member absent.
    EntryBudget budget(this);
    KRCPollingInfo detail;
    // When the report has no detail poll, this call still logs a missing polling_id; here that
    // line is part of normal running. The questions and answers of a detail poll come out of the
    // same budget as the list below, so a large one leaves room for fewer polls.
    if (ParsePollingInfo(doc.detail_polling_info(), detail, budget)) note.detailPollingInfo = std::move(detail);
    for (const wire::PollingInfo &poll : doc.polling_infos()) {
        KRCPollingInfo converted;
        // The entry is taken before the conversion, so a poll that turns out to lack its id is
        // paid for as well. Once the budget is spent it stays spent, hence break and not continue.
        if (!budget.Take()) break;
        if (ParsePollingInfo(poll, converted, budget)) note.pollingInfos.push_back(std::move(converted));
    }
    KRC_LINE(2) << "parsing PollingDocReceived, isPollingButtonVisible = "
                << PollingTrueFalse(doc.is_polling_button_visible());
    Post(std::move(note));
    return 1;
}

// Same conversion as for the detail info, and the same member of the note receives the poll; only
// the wire field and messageType differ.
int KRCParserPolling::ParsePollingResultUpdatedNotification(const wire::PollingNOT &in) const {
    if (!in.has_result_polling_info()) {
        KRC_LOG(3) << "result_polling_info is absent ";
        return 0;
    }
    KRCPollingInfo poll;
    if (!ParsePollingInfo(in.result_polling_info(), poll)) return 0;
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeResultUpdated;
    note.detailPollingInfo = std::move(poll);
    Post(std::move(note));
    return 1;
}

int KRCParserPolling::ParsePollingActionNotification(const wire::PollingNOT &in) const {
    if (!in.has_polling_action()) {
        KRC_LOG(3) << "polling_action is absent ";
        return 0;
    }
    KRCPollingUserAction action;
    // Needs both an action type and a result; without either one nothing is posted.
    if (!ParsePollingUserAction(in.polling_action(), action)) return 0;
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeAction;
    note.pollingAction = std::move(action);
    Post(std::move(note));
    return 1;
}

int KRCParserPolling::ParsePollingTakeInChargeNotification(const wire::PollingNOT &in) const {
    if (!in.has_take_in_charge()) {
        KRC_LOG(3) << "take_in_charge is absent ";
        return 0;
    }
    // Only the enclosing message is checked for presence. An absent id reads as the field's
    // default and is posted as the device id, unlike in the status change, where the member is
    // then left alone.
    const std::string &id = in.take_in_charge().in_charge_device_id();
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeTakeInCharge;
    note.inchargeDeviceID = Pmx::CStringT<char>(id);
    KRC_LINE(2) << "parsing TakeInCharge, incharge device id size = " << id.size();
    Post(std::move(note));
    return 1;
}

int KRCParserPolling::ParsePollingSyncAnswerNotification(const wire::PollingNOT &in) const {
    if (!in.has_sync_question()) {
        KRC_LOG(3) << "sync_question is absent ";
        return 0;
    }
    KRCPollingQuestionInfo question;
    // The question comes alone, without its poll, and is converted with a budget of its own that
    // covers its sub-questions and answers.
    if (!ParsePollingQuestionInfo(in.sync_question(), question)) return 0;
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeSyncAnswer;
    note.syncQuestion = std::move(question);
    Post(std::move(note));
    return 1;
}

// The flag sits directly in the polling message, so its presence is the whole check: false is
// posted as 0, absent posts nothing.
int KRCParserPolling::ParsePollingDisplayOnKRNotification(const wire::PollingNOT &in) const {
    if (!in.has_is_show_on_kr_option()) {
        KRC_LOG(3) << "is_show_on_kr_option is absent ";
        return 0;
    }
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeDisplayOnKR;
    note.isShowOnKrOption = in.is_show_on_kr_option() ? 1 : 0;
    KRC_LINE(2) << "parsing PollingDisplayOnKR, isShowOnKrOption = " << PollingTrueFalse(in.is_show_on_kr_option());
    Post(std::move(note));
    return 1;
}

int KRCParserPolling::ParsePollingRoleChangedNotification(const wire::PollingNOT &in) const {
    if (!in.has_role_changed()) {
        KRC_LOG(3) << "role_changed is absent ";
        return 0;
    }
    const auto &changed = in.role_changed();
    if (!changed.has_role_type_changed()) {
        KRC_LOG(3) << "role_type_changed is absent ";
        return 0;
    }
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeRoleChanged;
    note.roleType = ParsePollingRoleType(changed.role_type_changed());
    // Assigned whether or not the wire carries the flag; an absent one becomes the field's
    // default. The basic info treats the same member differently and sets it only when the flag is
    // present.
    note.isPollingButtonVisible = changed.is_polling_button_visible() ? 1 : 0;
    KRC_LINE(2) << "parsing PollingRoleChanged, isPollingButtonVisible = "
                << PollingTrueFalse(changed.is_polling_button_visible()) << ", role type is "
                << StringFromPollingRoleType(changed.role_type_changed());
    Post(std::move(note));
    return 1;
}

int KRCParserPolling::ParsePollingSessionInactiveNotification(const wire::PollingNOT &in) const {
    if (!in.has_is_poll_session_inactive()) {
        KRC_LOG(3) << "is_poll_session_inactive is absent ";
        return 0;
    }
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeSessionInactive;
    note.isPollSessionInactive = in.is_poll_session_inactive() ? 1 : 0;
    KRC_LINE(2) << "parsing PollingSessionInactive, isPollSessionInactive = "
                << PollingTrueFalse(in.is_poll_session_inactive());
    Post(std::move(note));
    return 1;
}

// Common body of the four option notifications. The callers pass presence and value already read,
// with the option's type and their log texts, and the note carries exactly one option. An observer
// therefore has to apply it as a change to one option, not as the full set.
int KRCParserPolling::PostOption(bool has, bool value, KRCPollingOptionType type, const char *method,
                                 const char *absentText, const char *parsingText) const {
    if (!has) {
        // The caller's method name is passed to the log, so that the line names the handler that
        // was run and not this shared helper.
        KRC_LINE_OBJ(3, this, method) << absentText;
        return 0;
    }
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeOptionsUpdated;
    note.pollingOptions.push_back({type, value ? 1 : 0});
    KRC_LINE_OBJ(2, this, method) << parsingText << PollingTrueFalse(value);
    Post(std::move(note));
    return 1;
}

// Presence and value are both read before PostOption looks at either. That works because a
// protobuf getter returns the default for an absent field, and PostOption ignores the value when
// has is false.
int KRCParserPolling::ParsePollingRandomOrderNotification(const wire::PollingNOT &in) const {
    return PostOption(in.has_is_show_question_in_random_order(), in.is_show_question_in_random_order(),
                      KRCPollingOptionTypeAllowRandomOrder, "ParsePollingRandomOrderNotification",
                      "is_show_question_in_random_order is absent",
                      "parsing PollingRandomOrder, isAllowRandomOrder = ");
}

int KRCParserPolling::ParsePollingOneByOneNotification(const wire::PollingNOT &in) const {
    return PostOption(in.has_is_show_question_one_by_one(), in.is_show_question_one_by_one(),
                      KRCPollingOptionTypeShowQuestionOneByOne, "ParsePollingOneByOneNotification",
                      "is_show_question_one_by_one is absent", "parsing PollingOneByOne, isAllowQuestionOneByOne = ");
}

int KRCParserPolling::ParsePollingShowAnswerToAllNotification(const wire::PollingNOT &in) const {
    return PostOption(in.has_is_show_answer_to_all(), in.is_show_answer_to_all(), KRCPollingOptionTypeShowAnswerToAll,
                      "ParsePollingShowAnswerToAllNotification", "is_show_answer_to_all is absent",
                      "parsing PollingShowAnswerToAll, isAllowShowAnswerToAll = ");
}

int KRCParserPolling::ParsePollingAllowPanelistToVoteNotification(const wire::PollingNOT &in) const {
    return PostOption(in.has_is_allow_panelist_vote(), in.is_allow_panelist_vote(),
                      KRCPollingOptionTypeAllowPanelistToVote, "ParsePollingAllowPanelistToVoteNotification",
                      "is_allow_panelist_vote is absent",
                      "parsing PollingAllowPanelistToVote, isAllowPenaleistVote = ");
}

// Does not go through PostOption: the overlay has its own message type and its own member in the
// note, and is not an entry of pollingOptions.
int KRCParserPolling::ParsePollingShowPollOverlayNotification(const wire::PollingNOT &in) const {
    if (!in.has_is_show_poll_overlay()) {
        KRC_LOG(3) << "has_is_show_poll_overlay is absent ";
        return 0;
    }
    KRCPollingNOT note;
    note.messageType = KRCPollingMessageTypeShowPollOverlay;
    note.isShowPollOverlay = in.is_show_poll_overlay() ? 1 : 0;
    KRC_LINE(2) << "parsing PollingShowPollOverlay, isShowPollOverlay = "
                << PollingTrueFalse(in.is_show_poll_overlay());
    Post(std::move(note));
    return 1;
}

// ---- records ------------------------------------------------------------------------------------

int KRCParserPolling::ParsePollingInfo(const wire::PollingInfo &in, KRCPollingInfo &out) const {
    // A fresh budget suits a report that holds a single poll. Code that converts several polls of
    // one report must use the overload below with one shared budget, or each poll would get the
    // full allowance.
    EntryBudget budget(this);
    return ParsePollingInfo(in, out, budget);
}

// Id, name, status and type are required, checked in that order; a 0 leaves out with whatever was
// set before the failing check, so callers convert into a local and drop it. The poll's own entry
// is not taken here: the loops over polls take it before they call, and a single detail poll goes
// uncounted.
int KRCParserPolling::ParsePollingInfo(const wire::PollingInfo &in, KRCPollingInfo &out, EntryBudget &budget) const {
    if (!KRC_REQUIRE(in, polling_id, out.pollingID, "polling_id is absent")) return 0;
    if (!KRC_REQUIRE(in, polling_name, out.pollingName, "polling_name is absent")) return 0;
    if (!in.has_polling_status()) {
        KRC_LOG(3) << "polling_status is absent ";
        return 0;
    }
    out.pollingStatus = ParsePollingStatus(in.polling_status());
    if (!in.has_polling_type()) {
        KRC_LOG(3) << "polling_type is absent ";
        return 0;
    }
    out.pollingType = ParsePollingType(in.polling_type());
    if (in.has_my_polling_status()) out.myPollingStatus = ParsePollingStatus(in.my_polling_status());
    if (in.has_polling_flag()) out.pollFlag = in.polling_flag() ? 1 : 0;
    // The wire's letters and the record's numbers do not run in step: a goes to pollValue1, d to
    // pollValue2, b to pollValue64 and c to pollValue3. Only b is assigned without narrowing to 32
    // bits. Keep the pairs as they are when adding a field.
    if (in.has_polling_value_a()) out.pollValue1 = static_cast<int32_t>(in.polling_value_a());
    if (in.has_polling_value_d()) out.pollValue2 = static_cast<int32_t>(in.polling_value_d());
    if (in.has_polling_value_b()) out.pollValue64 = in.polling_value_b();
    if (in.has_polling_value_c()) out.pollValue3 = static_cast<int32_t>(in.polling_value_c());
    for (const wire::PollingQuestionInfo &question : in.questions()) {
        KRCPollingQuestionInfo converted;
        if (!budget.Take()) break;
        // A question that fails its checks is skipped and the next one is tried, so the record may
        // hold fewer questions than the wire and positions in the two lists may differ.
        if (ParsePollingQuestionInfo(question, converted, budget)) out.questions.push_back(std::move(converted));
    }
    KRC_LINE(2) << "parsing PollingInfo, " << out;
    return 1;
}

int KRCParserPolling::ParsePollingQuestionInfo(const wire::PollingQuestionInfo &in, KRCPollingQuestionInfo &out) const {
    EntryBudget budget(this);
    return ParsePollingQuestionInfo(in, out, budget);
}

// Calls itself for sub-questions, on the same budget. A question with 2 plain sub-questions and 3
// answers uses 5 entries here, besides the one its caller took for it. Running out is not a
// failure: the question returns 1 with the part that was converted.
int KRCParserPolling::ParsePollingQuestionInfo(const wire::PollingQuestionInfo &in, KRCPollingQuestionInfo &out,
                                               EntryBudget &budget) const {
    if (!KRC_REQUIRE(in, question_id, out.questionID, "question_id is absent")) return 0;
    KRC_LINE(2) << "start parsing PollingQuestionInfo, questionID:" << in.question_id();
    if (!KRC_REQUIRE(in, question_content, out.questionContent, "question_content is absent")) return 0;
    // An absent type keeps the record's default, whereas a present type outside the known range is
    // turned into KRCPollingQuestionTypeUnknown. The optional fields below likewise leave their
    // members alone when absent.
    if (in.has_question_type()) out.questionType = ParsePollingQuestionType(in.question_type());
    if (in.has_is_required()) out.isRequired = in.is_required() ? 1 : 0;
    if (in.has_question_value()) out.questionValue1 = static_cast<int32_t>(in.question_value());
    if (in.has_image_url()) out.imageUrl = in.image_url();
    if (in.has_image_content()) out.imageContent = in.image_content();
    if (in.has_question_index()) out.questionIndex = static_cast<int32_t>(in.question_index());
    if (in.has_sub_question_serial_num()) out.subQuestionSerialNum = in.sub_question_serial_num();
    if (in.has_min_answer_length()) out.minAnswerLength = static_cast<int32_t>(in.min_answer_length());
    if (in.has_max_answer_length()) out.maxAnswerLength = static_cast<int32_t>(in.max_answer_length());
    if (in.has_question_flag()) out.questionFlag = in.question_flag() ? 1 : 0;
    // Counted by index because the log line for a sub-question without an id has nothing else to
    // name it by.
    for (int i = 0; i < in.sub_questions_size(); ++i) {
        if (!budget.Take()) break;
        const wire::PollingQuestionInfo &sub = in.sub_questions(i);
        // Only chooses the log line. A sub-question without an id is still passed on and is turned
        // down by the first check of the recursive call, so it is not stored and the loop goes on.
        if (sub.has_question_id())
            KRC_LINE(2) << "start parsing Sub-PollingQuestionInfo, questionID:" << sub.question_id();
        else
            KRC_LINE(3) << "parsing Sub-PollingQuestionInfo error, missing questionID, index:" << i;
        KRCPollingQuestionInfo converted;
        if (ParsePollingQuestionInfo(sub, converted, budget)) out.subQuestions.push_back(std::move(converted));
    }
    // The order of the three loops decides what a short budget costs: sub-questions with all they
    // contain are served first, then the answers, and the additional answers last.
    for (const wire::PollingAnswerInfo &answer : in.answers()) {
        if (!budget.Take()) break;
        KRCPollingAnswer converted;
        ParsePollingAnswer(answer, converted);
        out.answers.push_back(std::move(converted));
    }
    // Kept apart from the answers above: the wire's additional_answers land in secondaryAnswers,
    // with the same converter and the same cost of one entry each.
    for (const wire::PollingAnswerInfo &answer : in.additional_answers()) {
        if (!budget.Take()) break;
        KRCPollingAnswer converted;
        ParsePollingAnswer(answer, converted);
        out.secondaryAnswers.push_back(std::move(converted));
    }
    KRC_LINE(2) << "parsing PollingQuestionInfo, " << out;
    return 1;
}

// No field is required, so the result is 1 for any input and the callers store the answer without
// testing it. An answer with nothing set becomes a record of defaults.
int KRCParserPolling::ParsePollingAnswer(const wire::PollingAnswerInfo &in, KRCPollingAnswer &out) const {
    if (in.has_answer_id()) out.answerID = in.answer_id();
    if (in.has_answer_content()) out.answerContent = in.answer_content();
    if (in.has_text_answer()) out.textAnswer = in.text_answer();
    if (in.has_is_selected()) out.isSelected = in.is_selected() ? 1 : 0;
    if (in.has_answer_value()) out.answerValue2 = static_cast<int32_t>(in.answer_value());
    if (in.has_answer_label()) out.answerLabel = in.answer_label();
    KRC_LINE(2) << "parsing PollingAnswer info, " << out;
    return 1;
}

int KRCParserPolling::ParsePollingUserAction(const wire::PollingNOT_PollingUserAction &in,
                                             KRCPollingUserAction &out) const {
    if (!in.has_action_type()) {
        KRC_LOG(3) << "action_type is absent ";
        return 0;
    }
    const int type = in.action_type();
    // An absent action type rejects the action, but an unlisted one does not: 0 to 7 are cast,
    // while 8 or -1 is logged, leaves actionType at its default and goes on. Such an action is
    // still posted if its result is present.
    if (type >= 0 && type <= 7)
        out.actionType = static_cast<KRCPollingActionType>(type);
    else
        KRC_LINE(2) << "parsing ActionType, action type = " << StringFromPollingActionType(type);
    if (!KRC_REQUIRE(in, result, out.result, "result is absent")) return 0;
    if (in.has_action_value()) out.actionValue = static_cast<int32_t>(in.action_value());
    if (in.has_polling_id()) out.pollingID = in.polling_id();
    if (in.has_polling_status()) out.pollingStatus = ParsePollingStatus(in.polling_status());
    if (in.has_my_polling_status()) out.myPollingStatus = ParsePollingStatus(in.my_polling_status());
    if (in.has_error_message()) out.errorMessage = in.error_message();
    KRC_LINE(2) << "parsing PollingUserAction info, " << out;
    return 1;
}

// Only the role is required. Each other field is copied when present and otherwise leaves its
// member as the new note has it, so a report may cover just part of the state. Setting messageType
// is left to the caller.
int KRCParserPolling::ParseBasicPollingInfo(const wire::PollingNOT_BasicPollingInfo &in, KRCPollingNOT &out) const {
    if (!in.has_role_type()) {
        KRC_LOG(3) << "role_type is absent ";
        return 0;
    }
    out.roleType = ParsePollingRoleType(in.role_type());
    if (in.has_is_polling_button_visible()) {
        out.isPollingButtonVisible = in.is_polling_button_visible() ? 1 : 0;
        KRC_LINE(2) << "isPollingButtonVisible = " << PollingTrueFalse(in.is_polling_button_visible());
    }
    if (in.has_is_poll_session_inactive()) {
        out.isPollSessionInactive = in.is_poll_session_inactive() ? 1 : 0;
        KRC_LINE(2) << "isPollSessionInactive = " << PollingTrueFalse(in.is_poll_session_inactive());
    }
    if (in.has_in_charge_device_id()) {
        out.inchargeDeviceID = Pmx::CStringT<char>(in.in_charge_device_id());
        // The id itself stays out of the log; only its length is written, and an empty id gets a
        // line without one.
        if (in.in_charge_device_id().empty())
            KRC_LINE(2) << "inchargeDeviceID = ";
        else
            KRC_LINE(2) << "inchargeDeviceID =  length:" << in.in_charge_device_id().size();
    }
    if (in.has_is_show_on_kr_option()) {
        out.isShowOnKrOption = in.is_show_on_kr_option() ? 1 : 0;
        KRC_LINE(2) << "isShowOnKrOption = " << PollingTrueFalse(in.is_show_on_kr_option());
    }
    struct OptionField {
        bool has;
        bool value;
        KRCPollingOptionType type;
        const char *text;
    };
    // Built anew for each report because it holds the report's values. The rows pair the wire
    // flags with the same option types that the four single-option handlers post, so a new option
    // has to be added in both places.
    const OptionField options[] = {
        {in.has_is_show_question_in_random_order(), in.is_show_question_in_random_order(),
         KRCPollingOptionTypeAllowRandomOrder, "isInRandomOrder = "},
        {in.has_is_show_question_one_by_one(), in.is_show_question_one_by_one(),
         KRCPollingOptionTypeShowQuestionOneByOne, "isShowQuestionOneByOne = "},
        {in.has_is_show_answer_to_all(), in.is_show_answer_to_all(), KRCPollingOptionTypeShowAnswerToAll,
         "isShowAnswerToAll = "},
        {in.has_is_allow_panelist_vote(), in.is_allow_panelist_vote(), KRCPollingOptionTypeAllowPanelistToVote,
         "isAllowPanelistVote = "},
    };
    for (const OptionField &option : options) {
        // Absent options get no entry. With only the first and third present, pollingOptions
        // receives two entries in that order, so an option is to be found by its type and not by
        // its position.
        if (!option.has) continue;
        out.pollingOptions.push_back({option.type, option.value ? 1 : 0});
        KRC_LINE(2) << option.text << PollingTrueFalse(option.value);
    }
    // Shared by the detail poll and the list. A detail poll with 2 questions of 4 answers each
    // uses 2 + 8 = 10 entries before the first poll of the list is looked at.
    EntryBudget budget(this);
    if (in.has_detail_polling_info()) {
        KRCPollingInfo detail;
        // A detail poll that cannot be converted leaves the member absent; the basic info is still
        // reported with the rest.
        if (ParsePollingInfo(in.detail_polling_info(), detail, budget)) out.detailPollingInfo = std::move(detail);
    }
    for (const wire::PollingInfo &poll : in.polling_infos()) {
        KRCPollingInfo converted;
        // Taken once per poll of the list, and before its questions take theirs, so a poll met
        // with an empty budget is not converted at all.
        if (!budget.Take()) break;
        if (ParsePollingInfo(poll, converted, budget)) out.pollingInfos.push_back(std::move(converted));
    }
    if (in.has_is_show_poll_overlay()) {
        out.isShowPollOverlay = in.is_show_poll_overlay() ? 1 : 0;
        KRC_LINE(2) << "isShowPollOverlay = " << PollingTrueFalse(in.is_show_poll_overlay());
    }
    return 1;
}

// ---- enumerations -------------------------------------------------------------------------------

KRCPollingRoleType KRCParserPolling::ParsePollingRoleType(int value) const {
    // The record's numbers are one higher than the wire's: 0 becomes 1, 1 becomes 2 and 2 becomes
    // 3. Anything else, such as 3 or -1, is logged and becomes None. StringFromPollingRoleType is
    // given the wire number here and in the handlers, so do not pass it the converted role.
    if (value >= 0 && value <= 2) return static_cast<KRCPollingRoleType>(value + 1);
    KRC_LINE(2) << "parsing RoleType, role type = " << StringFromPollingRoleType(value);
    return KRCPollingRoleTypeNone;
}

KRCPollingType KRCParserPolling::ParsePollingType(int value) const {
    // Here wire and record share their numbers, so 0 to 3 are cast unchanged. The range check must
    // precede the cast, which would accept any number.
    if (value >= 0 && value <= 3) return static_cast<KRCPollingType>(value);
    KRC_LINE(2) << "parsing PollingType, type = " << StringFromPollingType(value);
    return KRCPollingTypeUnknown;
}

// Serves both the poll's status and the user's own. An unlisted status such as 4 is reported as
// not started, so an observer cannot tell it from a real one; only the log line shows the
// difference.
KRCPollingStatus KRCParserPolling::ParsePollingStatus(int value) const {
    if (value >= 0 && value <= 3) return static_cast<KRCPollingStatus>(value);
    KRC_LINE(2) << "parsing PollingStatus, status = " << StringFromPollingStatus(value);
    return KRCPollingStatusNotStart;
}

KRCPollingQuestionType KRCParserPolling::ParsePollingQuestionType(int value) const {
    // Wire types 0 to 9 carry over unchanged. A type added to the wire and the enum also needs
    // this upper limit raised, or its questions keep arriving as Unknown.
    if (value >= 0 && value <= 9) return static_cast<KRCPollingQuestionType>(value);
    KRC_LINE(2) << "parsing QuestionType, type = " << StringFromPollingQuestionType(value);
    return KRCPollingQuestionTypeUnknown;
}

} // namespace KRC
