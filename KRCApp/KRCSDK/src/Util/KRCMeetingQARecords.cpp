/*
 * Turns the question-and-answer records into log text as "name = value" pairs. The operators add
 * neither a record name nor enclosing braces, so the caller has to frame the text. Participants'
 * words and names are kept out of it, while IDs remain for following a message.
 */
#include "Util/KRCMeetingQARecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

// The flags are int32_t, so without DumpBoolWord they would print as bare numbers.
std::ostream &operator<<(std::ostream &os, const KRCMeetingQASettings &r) {
    return os << "enableMeetingQA = " << DumpBoolWord(r.enableMeetingQA)
              << ", isShowOnKR = " << DumpBoolWord(r.isShowOnKR)
              << ", sortByUpvoteNumber = " << DumpBoolWord(r.sortByUpvoteNumber)
              << ", enableSubmitQuestions = " << DumpBoolWord(r.enableSubmitQuestions)
              << ", allowAnonymousQuestions = " << DumpBoolWord(r.allowAnonymousQuestions)
              << ", allowViewAllQuestions = " << DumpBoolWord(r.allowViewAllQuestions)
              << ", allowUpvote = " << DumpBoolWord(r.allowUpvote)
              << ", allowComment = " << DumpBoolWord(r.allowComment)
              << ", canSendQuestions = " << DumpBoolWord(r.canSendQuestions);
}

// Content appears only as its length, sender name and avatar as a mask, and the two name lists as
// counts: two people typing give "typingUserNames count = 2". The nested answers are not written
// at all, so dumping a question does not recurse; stream an answer itself to see it. A new member
// holding personal text needs the same treatment.
std::ostream &operator<<(std::ostream &os, const KRCMeetingQAMessage &r) {
    return os << "messageType = " << StringFromKRCMeetingQAMessageType(r.messageType) << ", messageID = " << r.messageID
              << ", timestamp = " << r.timestamp << ", content.length = " << r.content.GetLength()
              << ", senderName = " << kDumpMask << ", senderAvatar = " << kDumpMask
              << ", isMyselfMessage = " << DumpBoolWord(r.isMyselfMessage)
              << ", isPrivate = " << DumpBoolWord(r.isPrivate) << ", questionID = " << r.questionID
              << ", isLiveAnswer = " << DumpBoolWord(r.isLiveAnswer)
              << ", hasTextAnswers = " << DumpBoolWord(r.hasTextAnswers)
              << ", typeAnswering = " << DumpBoolWord(r.typeAnswering)
              << ", typingUserNames count = " << r.typingUserNames.size()
              << ", hasLiveAnswers = " << DumpBoolWord(r.hasLiveAnswers)
              << ", liveAnswering = " << DumpBoolWord(r.liveAnswering)
              << ", livingUserNames count = " << r.livingUserNames.size()
              << ", amILiveAnswering = " << DumpBoolWord(r.amILiveAnswering)
              << ", isAnonymous = " << DumpBoolWord(r.isAnonymous)
              << ", isMarkedAsAnswered = " << DumpBoolWord(r.isMarkedAsAnswered)
              << ", isMarkedAsDismissed = " << DumpBoolWord(r.isMarkedAsDismissed)
              << ", isGuest = " << DumpBoolWord(r.isGuest) << ", upvoteNumber = " << r.upvoteNumber
              << ", isMyselfUpvoted = " << DumpBoolWord(r.isMyselfUpvoted)
              << ", isMarkedAsDeleted = " << DumpBoolWord(r.isMarkedAsDeleted);
}

// Both members are written whatever the type, so a default record shows the unknown type and
// nothing after "displayQuestionID = ".
std::ostream &operator<<(std::ostream &os, const KRCMeetingQADisplayInfo &r) {
    return os << "displayType = " << StringFromKRCMeetingQADisplayType(r.displayType)
              << ", displayQuestionID = " << r.displayQuestionID;
}

} // namespace KRC
