/*
 * Turns poll records and their enum values into text. Each StringFrom function keeps a table of
 * words indexed by the enum's number and hands it to one shared lookup, which makes a numbered
 * fallback for a value outside the table. The stream operators build on these functions and write
 * one line without a line end, leaving out several texts, such as a poll's name and a question's
 * wording.
 */
#include "Util/KRCPollingRecords.h"

#include <iterator>

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
// N is deduced from the table, so adding a word widens the accepted range by itself. The words
// must stand in the order of the enum's numbers, starting at 0 with no gaps. The fallback is a
// format string and must take exactly one int.
template <size_t N>
Pmx::CStringT<char> NameOrFallback(const char *const (&names)[N], int32_t value, const char *fallback) {
    // Negative values and values from N up both go to the fallback: with the four status words, 3
    // gives "shareResult" while 4 gives "unknownPollingStatus(4)".
    if (value >= 0 && static_cast<size_t>(value) < N) return names[value];
    Pmx::CStringT<char> text;
    text.Format(fallback, value);
    return text;
}
} // namespace

Pmx::CStringT<char> StringFromKRCPollingType(KRCPollingType value) {
    static const char *const kNames[] = {"unknown", "basic", "advanced", "quiz"};
    return NameOrFallback(kNames, value, "unknownPollingType(%d)");
}

Pmx::CStringT<char> StringFromKRCPollingStatus(KRCPollingStatus value) {
    static const char *const kNames[] = {"notStart", "open", "closed", "shareResult"};
    return NameOrFallback(kNames, value, "unknownPollingStatus(%d)");
}

Pmx::CStringT<char> StringFromKRCPollingActionType(KRCPollingActionType value) {
    static const char *const kNames[] = {"fetch", "start", "close", "submit", "share", "stop", "error", "reopen"};
    return NameOrFallback(kNames, value, "unknownPollingActionType(%d)");
}

Pmx::CStringT<char> StringFromKRCPollingDisplayType(KRCPollingDisplayType value) {
    static const char *const kNames[] = {"question", "image", "answers"};
    return NameOrFallback(kNames, value, "unknownPollingDisplayType(%d)");
}

Pmx::CStringT<char> StringFromKRCPollingOptionType(KRCPollingOptionType value) {
    static const char *const kNames[] = {"allowRandomOrder", "showQuestionOneByOne", "showAnswerToAll",
                                         "allowPanelistToVote"};
    return NameOrFallback(kNames, value, "unknownPollingOptionsType(%d)");
}

Pmx::CStringT<char> StringFromKRCPollingQuestionType(KRCPollingQuestionType value) {
    static const char *const kNames[] = {"unknown",     "single",     "multi",     "matching", "rankOrder",
                                         "shortAnswer", "longAnswer", "fillBlank", "NPS",      "dropdown"};
    return NameOrFallback(kNames, value, "unknownPollingQuestionType(%d)");
}

std::ostream &operator<<(std::ostream &os, const KRCPollingInfo &r) {
    return os << "pollingID = " << r.pollingID << ", pollingType = " << StringFromKRCPollingType(r.pollingType)
              << ", pollingStatus = " << StringFromKRCPollingStatus(r.pollingStatus)
              << ", myPollingStatus = " << StringFromKRCPollingStatus(r.myPollingStatus);
}

// Sub-questions and answers appear only as counts, so a nested question does not make the dump
// recurse.
std::ostream &operator<<(std::ostream &os, const KRCPollingQuestionInfo &r) {
    return os << "[questionID = " << r.questionID << ", questionIndex=" << r.questionIndex
              << ", questionType = " << StringFromKRCPollingQuestionType(r.questionType)
              << ", isRequired=" << DumpBoolWord(r.isRequired) << ", sub-question size=" << r.subQuestions.size()
              << ", answers size=" << r.answers.size() << "]";
}

// Empty members are left out, so an answer with none of the three texts reads "[]". Of the typed
// answer only the length is written.
std::ostream &operator<<(std::ostream &os, const KRCPollingAnswer &r) {
    Pmx::CStringT<char> text;
    if (!r.answerID.IsEmpty()) text += "answerID = " + r.answerID;
    if (!r.answerContent.IsEmpty()) text += ", answerContent = " + TextLengthNote(r.answerContent);
    if (!r.textAnswer.IsEmpty()) {
        // The separator depends on what is already there: a typed answer of 5 characters alone
        // reads "[textAnswer length = 5]".
        if (!text.IsEmpty()) text += ", ";
        text.AppendFormat("textAnswer length = %zu", r.textAnswer.GetLength());
    }
    return os << "[" << text << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCPollingUserAction &r) {
    return os << "[actionType = " << StringFromKRCPollingActionType(r.actionType) << ", result = " << r.result
              << ", pollingStatus = " << StringFromKRCPollingStatus(r.pollingStatus)
              << ", myPollingStatus = " << StringFromKRCPollingStatus(r.myPollingStatus)
              << ", pollingID = " << r.pollingID << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCPollingDisplayOnKRInfo &r) {
    os << "show on KRC otpion is " << (r.showOnKRCOption ? "ON" : "OFF") << ", "
       << (r.isShowOnKRC ? "show" : "not show") << " on KRC";
    // This tests whether the field is present, not its value, so a present 0 is still written, as
    // "question".
    if (r.displayType) os << ", display type is " << StringFromKRCPollingDisplayType(r.displayType.Get());
    if (!r.pollingID.IsEmpty()) os << ", pollingID = " << r.pollingID;
    if (!r.questionID.IsEmpty()) os << ", questionID = " << r.questionID;
    if (r.questionIndex) os << ", questionIndex = " << r.questionIndex.Get();
    return os;
}

} // namespace KRC
