/*
 * Checks how polls, reactions, chat messages, captions and question-and-answer records change on
 * the way from the core's KRC types to the public SDK types, and for polling answers and questions
 * also on the way back. A test fills a record, converts it and compares the fields, reaching the
 * converter through the convert template or through its named From function. Numbers outside the
 * known range must come out as a fallback, 0 or -1 depending on the field, and flags differ in
 * whether 2 counts as set. The tests share no fixture, but the caption test installs an external
 * id resolver and must give it up before it ends.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/IdentityConversion.h"
#include "Internal/DataUtil/InteractionRecordsConvert.h"

using namespace KRCSDK;
using Text = Pmx::CStringT<char>;

namespace {

// Fills id, type and children and leaves the other fields at their defaults. The type comes in as
// a plain integer and is cast, so a test can also pass a number the converter does not know, such
// as 10. The children are taken by value and moved in, which lets nested calls build a tree from
// the leaves upward.
KRC::KRCPollingQuestionInfo Question(const char *id, int32_t type, std::vector<KRC::KRCPollingQuestionInfo> subs) {
    KRC::KRCPollingQuestionInfo q;
    q.questionID = id;
    q.questionType = static_cast<KRC::KRCPollingQuestionType>(type);
    q.subQuestions = std::move(subs);
    return q;
}

TEST(InteractionRecords, PollingAnswersRoundTrip) {
    // The default-constructed answer runs through the same checks as the filled one, so an empty
    // record has to survive both conversions as well.
    for (const PollingAnswer &answer : {PollingAnswer{"a1", "Yes", "free text", true, 7}, PollingAnswer{}}) {
        const KRC::KRCPollingAnswer core = convert<KRC::KRCPollingAnswer, PollingAnswer>(answer);
        const PollingAnswer back = convert<PollingAnswer, KRC::KRCPollingAnswer>(core);
        EXPECT_EQ(back.answerID, answer.answerID);
        EXPECT_EQ(back.answerContent, answer.answerContent);
        EXPECT_EQ(back.textAnswer, answer.textAnswer);
        EXPECT_EQ(back.answerFlag, answer.answerFlag);
        EXPECT_EQ(back.answerValue, answer.answerValue);
    }
    // Set apart from the loop because a public answer holds a plain bool and cannot produce a 2 on
    // the core side.
    KRC::KRCPollingAnswer two;
    two.isSelected = 2; // only 1 sets the flag
    EXPECT_FALSE(FromKRCPollingAnswer(two).answerFlag);
}

// Conversion has to recurse: the tree is three levels deep, and a question whose own type is
// unknown must still bring its children along.
TEST(InteractionRecords, PollsKeepTheirQuestionTree) {
    KRC::KRCPollingInfo poll;
    poll.pollingID = "p1";
    poll.pollingName = "Lunch";
    poll.pollingType = static_cast<KRC::KRCPollingType>(2);
    poll.pollingStatus = static_cast<KRC::KRCPollingStatus>(3);
    // One above the status on the line before. 3 passes through unchanged, while 4 is expected to
    // come out as 0.
    poll.myPollingStatus = static_cast<KRC::KRCPollingStatus>(4);
    poll.pollFlag = 1;
    poll.pollValue1 = 5;
    poll.pollValue2 = 6;
    // The cast comes before the shift because shifting a 32-bit int by 40 is undefined. The result
    // does not fit 32 bits, so a converter that narrowed it would lose the value.
    poll.pollValue64 = int64_t(1) << 40;
    poll.pollValue3 = 9;
    // The types mix known and unknown values over the levels: 10 at the root falls back to 0,
    // while 1 and 9 on the first branch are kept. The second branch ends in a 0, which stays 0.
    KRC::KRCPollingQuestionInfo root = Question(
        "q1", 10, {Question("q1.1", 1, {Question("q1.1.1", 9, {})}), Question("q1.2", 2, {Question("q1.2.1", 0, {})})});
    root.isRequired = 1;
    root.questionContent = "Where?";
    root.questionValue1 = 3;
    root.imageUrl = "https://img";
    root.imageContent = "alt";
    root.questionIndex = 4;
    root.subQuestionSerialNum = "1.a";
    root.minAnswerLength = 8;
    root.questionFlag = 1;
    // The two answers differ in the fourth field, the selected flag. The first has 1 and must read
    // as flagged.
    root.answers = {{"a1", "Here", "", 1, 0, ""}, {"a2", "There", "", 0, 0, ""}};
    root.secondaryAnswers = {{"b1", "", "typed", 0, 3, ""}};
    // The braces copy root into the vector, so its fields have to be complete by now; a later
    // change to root would not reach the poll.
    poll.questions = {root};

    const PollingInfo info = convert<PollingInfo, KRC::KRCPollingInfo>(poll);
    EXPECT_EQ(info.pollingID, "p1");
    EXPECT_EQ(info.pollingName, "Lunch");
    EXPECT_EQ(info.pollingType, 2);
    EXPECT_EQ(info.pollingStatus, 3);
    EXPECT_EQ(info.myPollingStatus, 0);
    EXPECT_TRUE(info.pollingFlag);
    // Two separate core fields land in one array, in order: pollValue1 gives element 0 and
    // pollValue2 gives element 1.
    EXPECT_EQ(info.pollingValues, (std::array<int32_t, 2>{5, 6}));
    EXPECT_EQ(info.pollingValue64A, int64_t(1) << 40);
    EXPECT_EQ(info.pollingValue64B, 9);
    // An ASSERT stops the test here when the size is wrong. With an EXPECT it would go on and
    // index an empty vector.
    ASSERT_EQ(info.questions.size(), 1u);
    const PollingQuestionInfo &q = info.questions[0];
    EXPECT_EQ(q.questionType, 0); // 10 is no question type
    EXPECT_TRUE(q.isRequired);
    EXPECT_EQ(q.questionContent, "Where?");
    EXPECT_EQ(q.questionValue, 3);
    EXPECT_EQ(q.imageURL, "https://img");
    EXPECT_EQ(q.imageContent, "alt");
    EXPECT_EQ(q.questionIndex, 4);
    EXPECT_EQ(q.subQuestionSerialNum, "1.a");
    // The public field has another name than its source: the 8 was set as minAnswerLength.
    EXPECT_EQ(q.questionValue64, 8);
    EXPECT_TRUE(q.questionFlag);
    ASSERT_EQ(q.answers.size(), 2u);
    EXPECT_EQ(q.answers[0].answerID, "a1");
    EXPECT_TRUE(q.answers[0].answerFlag);
    EXPECT_EQ(q.answers[1].answerContent, "There");
    ASSERT_EQ(q.secondAnswers.size(), 1u);
    EXPECT_EQ(q.secondAnswers[0].textAnswer, "typed");
    EXPECT_EQ(q.secondAnswers[0].answerValue, 3);
    ASSERT_EQ(q.subQuestions.size(), 2u);
    EXPECT_EQ(q.subQuestions[0].questionID, "q1.1");
    EXPECT_EQ(q.subQuestions[0].questionType, 1);
    ASSERT_EQ(q.subQuestions[0].subQuestions.size(), 1u);
    EXPECT_EQ(q.subQuestions[0].subQuestions[0].questionID, "q1.1.1");
    // 9 is kept at the third level while 10 became 0 at the root, so the accepted types reach at
    // least to 9 and stop before 10.
    EXPECT_EQ(q.subQuestions[0].subQuestions[0].questionType, 9);
    EXPECT_EQ(q.subQuestions[1].questionID, "q1.2");
    ASSERT_EQ(q.subQuestions[1].subQuestions.size(), 1u);
    EXPECT_EQ(q.subQuestions[1].subQuestions[0].questionType, 0);
    EXPECT_TRUE(FromKRCPollingInfo(KRC::KRCPollingInfo{}).questions.empty());
}

// Starts from the public side, unlike the poll test, so both directions of the question converter
// have to agree on the fields checked here.
TEST(InteractionRecords, QuestionTreesRoundTrip) {
    PollingQuestionInfo leaf;
    leaf.questionID = "q1.1";
    leaf.questionType = 9;
    leaf.answers = {{"a", "A", "", true, 1}};
    PollingQuestionInfo root;
    root.questionID = "q1";
    root.questionType = 4;
    root.isRequired = true;
    root.questionContent = "Pick";
    root.questionValue = 2;
    root.imageURL = "https://img";
    root.imageContent = "alt";
    // Zero is a real index here. The untouched child added below reads -1 after the same trip, so
    // the two must not be merged.
    root.questionIndex = 0;
    root.subQuestionSerialNum = "1";
    root.questionValue64 = 5;
    root.questionFlag = true;
    // The second child is left at its defaults and must keep its place in the list instead of
    // being dropped as empty.
    root.subQuestions = {leaf, PollingQuestionInfo{}};
    root.secondAnswers = {{"b", "", "text", false, 3}};

    const PollingQuestionInfo back = FromKRCPollingQuestionInfo(FromPollingQuestionInfo(root));
    EXPECT_EQ(back.questionID, "q1");
    EXPECT_EQ(back.questionType, 4);
    EXPECT_TRUE(back.isRequired);
    EXPECT_EQ(back.questionContent, "Pick");
    EXPECT_EQ(back.questionValue, 2);
    EXPECT_EQ(back.imageURL, "https://img");
    EXPECT_EQ(back.imageContent, "alt");
    EXPECT_EQ(back.questionIndex, 0);
    EXPECT_EQ(back.subQuestionSerialNum, "1");
    EXPECT_EQ(back.questionValue64, 5);
    EXPECT_TRUE(back.questionFlag);
    ASSERT_EQ(back.subQuestions.size(), 2u);
    EXPECT_EQ(back.subQuestions[0].questionID, "q1.1");
    EXPECT_EQ(back.subQuestions[0].questionType, 9);
    ASSERT_EQ(back.subQuestions[0].answers.size(), 1u);
    EXPECT_TRUE(back.subQuestions[0].answers[0].answerFlag);
    EXPECT_EQ(back.subQuestions[1].questionIndex, -1);
    ASSERT_EQ(back.secondAnswers.size(), 1u);
    EXPECT_EQ(back.secondAnswers[0].textAnswer, "text");
    EXPECT_EQ(back.secondAnswers[0].answerValue, 3);

    // The range check also works towards the core: an unknown public type is replaced by 0 and not
    // cast into the core's enumeration.
    root.questionType = 10;
    EXPECT_EQ(FromPollingQuestionInfo(root).questionType, 0);
}

TEST(InteractionRecords, ReactionStatisticsAndEmoji) {
    // Type and feedback are judged separately. In the fourth row type 0 stays 0 and feedback 1 is
    // still kept; in the third row 3 and 7 are both unknown and both become 0. The core's feedback
    // is unsigned, so the last row sends the largest 32-bit value, which must give 0 and not turn
    // into -1.
    const struct {
        int32_t type;
        uint32_t feedback;
        int32_t publicType, publicFeedback;
    } cases[] = {{1, 0, 1, 0}, {2, 6, 2, 6}, {3, 7, 0, 0}, {0, 1, 0, 1}, {-1, 0xFFFFFFFFu, 0, 0}};
    for (const auto &c : cases) {
        const ReactionStatisticsInfoItem item = convert<ReactionStatisticsInfoItem, KRC::KRCEachReactionStatisticsInfo>(
            {c.type, "U+1F44F", c.feedback, 12});
        // The streamed input value names the failing row, since the rows share one line of code.
        EXPECT_EQ(item.type, c.publicType) << c.type;
        EXPECT_EQ(item.feedback, c.publicFeedback) << c.feedback;
        EXPECT_EQ(item.emoji, "U+1F44F");
        EXPECT_EQ(item.count, 12);
    }
    // The last field is 2 and must still read as true: this flag takes a non-zero value as set,
    // unlike the selected flag of a polling answer, which needs exactly 1.
    const ChatEmojiCountInfo count = FromKRCChatEmojiCountInfo({"U+2764", 3, 4, 2});
    EXPECT_EQ(count.emoji, "U+2764");
    EXPECT_EQ(count.countValue, 3);
    EXPECT_EQ(count.countValue2, 4);
    EXPECT_TRUE(count.countFlag);
    // The third field is the name and the fourth the first number, so the public fields are
    // checked by name and not by position.
    const ChatEmojiComment comment = FromKRCChatEmojiComment({"jid", "g-1", "Ann", 5, 6});
    EXPECT_EQ(comment.userGuid, "g-1");
    EXPECT_EQ(comment.commentValue, 5);
    EXPECT_EQ(comment.displayName, "Ann");
    EXPECT_EQ(comment.commentValue64, 6);
}

// First a message with most fields filled, then the same message with three coded fields swapped
// for known and unknown numbers.
TEST(InteractionRecords, ThreadedChatMessages) {
    KRC::KRCNewMeetingChatMessage core;
    core.messageID = "m1";
    core.threadID = "t1";
    core.messageType = static_cast<KRC::KRCMeetingChatMessageType>(8);
    core.messageSubType = static_cast<KRC::KRCMeetingChatMessageSubType>(2);
    core.receiverType = 7;
    core.body = "hello";
    core.isDeleted = 1;
    core.unsupportType = 1;
    core.state = static_cast<KRC::KRCMeetingChatMessageState>(3);
    core.threadServerTime = 10;
    core.messageServerTime = 11;
    core.messageEditTime = 12;
    core.senderConfUserID = "c1";
    core.senderMeetingUserID = 16778240;
    core.senderUserGUID = "g1";
    core.senderName = "Ann";
    core.receiverConfUserID = "c2";
    core.receiverMeetingUserID = 2;
    core.receiverUserGUID = "g2";
    core.receiverName = "Bob";
    core.emojiCounts = {{"U+1F600", 1, 0, 0}, {"U+1F601", 2, 0, 1}};
    core.commentCount = 4;
    // Of the three real-time fields this one alone is set. The start and the duration stay absent
    // and are expected as -1, not as 0.
    core.meetingEndedRealTime = int64_t(99);
    core.fileName = "deck.pdf";
    core.fileID = "f1";
    core.isDownloadPlainAttach = 1;
    core.encryptionAlgorithm = 2;
    core.encryptionKey = "k";
    core.encryptionIV = "iv";
    core.messageVisibleTime = 13;
    core.canBeDeleted = 1;
    core.isCurrentMeetingMessage = 1;

    const NewMeetingChatMessage m = convert<NewMeetingChatMessage, KRC::KRCNewMeetingChatMessage>(core);
    EXPECT_EQ(m.messageID, "m1");
    EXPECT_EQ(m.threadID, "t1");
    EXPECT_EQ(m.messageType, 8);
    EXPECT_EQ(m.messageSubType, 2);
    EXPECT_EQ(m.receiverType, 7);
    EXPECT_EQ(m.body, "hello");
    EXPECT_TRUE(m.isDeleted);
    // Never set on the core side, like canBeReplied and messageFlag below, so it must come out
    // false beside its neighbours that are true.
    EXPECT_FALSE(m.isExist);
    EXPECT_TRUE(m.isUnsupportedType);
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.threadServerTime, 10);
    EXPECT_EQ(m.messageServerTime, 11);
    EXPECT_EQ(m.messageEditTime, 12);
    EXPECT_EQ(m.senderConfUserID, "c1");
    EXPECT_EQ(m.senderMeetingUserID, 16778240);
    EXPECT_EQ(m.senderUserGuid, "g1");
    EXPECT_EQ(m.senderName, "Ann");
    EXPECT_EQ(m.receiverConfUserID, "c2");
    EXPECT_EQ(m.receiverMeetingUserID, 2);
    EXPECT_EQ(m.receiverUserGuid, "g2");
    EXPECT_EQ(m.receiverName, "Bob");
    ASSERT_EQ(m.emojiCounts.size(), 2u);
    EXPECT_EQ(m.emojiCounts[1].emoji, "U+1F601");
    EXPECT_EQ(m.commentCount, 4);
    EXPECT_EQ(m.meetingStartedRealTime, -1);
    EXPECT_EQ(m.meetingEndedRealTime, 99);
    EXPECT_EQ(m.meetingRealDuration, -1);
    EXPECT_EQ(m.fileName, "deck.pdf");
    EXPECT_EQ(m.fileID, "f1");
    EXPECT_TRUE(m.isDownloadPlainAttach);
    EXPECT_EQ(m.fileEncryptionAlgorithm, 2);
    EXPECT_EQ(m.fileEncryptionKey, "k");
    EXPECT_EQ(m.fileEncryptionIV, "iv");
    EXPECT_EQ(m.messageVisibleTime, 13);
    EXPECT_TRUE(m.canBeDeleted);
    EXPECT_FALSE(m.canBeReplied);
    EXPECT_TRUE(m.isCurrentMeetingMessage);
    EXPECT_FALSE(m.messageFlag);

    // The fallbacks differ by field: an unknown message type gives 0, an unknown receiver or
    // algorithm gives -1, because 0 is a valid value for those two. In the first row 5, 5, 4
    // becomes 0, -1, -1; in the last row 1, 0, 3 passes unchanged.
    const struct {
        int32_t type, receiver, algorithm, publicType, publicReceiver, publicAlgorithm;
    } cases[] = {{5, 5, 4, 0, -1, -1}, {4, 3, 0, 0, 3, 0}, {11, 4, -1, 11, -1, -1}, {1, 0, 3, 1, 0, 3}};
    for (const auto &c : cases) {
        // The message filled above is reused, and these three fields are overwritten in each pass,
        // so no row depends on the one before.
        core.messageType = static_cast<KRC::KRCMeetingChatMessageType>(c.type);
        core.receiverType = c.receiver;
        core.encryptionAlgorithm = c.algorithm;
        const NewMeetingChatMessage n = FromKRCNewMeetingChatMessage(core);
        EXPECT_EQ(n.messageType, c.publicType) << c.type;
        EXPECT_EQ(n.receiverType, c.publicReceiver) << c.receiver;
        EXPECT_EQ(n.fileEncryptionAlgorithm, c.publicAlgorithm) << c.algorithm;
    }
}

TEST(InteractionRecords, ClassicChatMessages) {
    KRC::KRCMeetingChatMessage core;
    core.index = 3;
    core.messageID = "m1";
    core.messageContent = "hi";
    core.messageFlag4 = 1;
    // A message type with no matching receiver: it must give receiver type -1. The second half of
    // the test uses a type that has one, and expects 7.
    core.msgType = static_cast<KRC::KRCMeetingChatMSGType>(5);
    core.fileUrl = "https://f";
    core.fileName = "a.txt";
    core.messageNumber9 = 1;
    core.messageNumber11 = 2;
    core.senderUserID = 3;
    core.receiverUserID = 4;
    core.senderDisplayName = "Ann";
    core.receiverDisplayName = "Everyone";
    core.messageTimeStamp = "12:00";
    core.messageFlag19 = 1;
    // Three core flags are set in this message and three public flags are expected true, so a 2
    // has to count as set here.
    core.messageFlag23 = 2;
    MeetingChatMessage m = convert<MeetingChatMessage, KRC::KRCMeetingChatMessage>(core);
    EXPECT_EQ(m.chatKind, 3);
    EXPECT_EQ(m.messageID, "m1");
    EXPECT_EQ(m.messageContent, "hi");
    EXPECT_TRUE(m.chatFlag1);
    EXPECT_EQ(m.receiverType, -1);
    EXPECT_FALSE(m.chatFlag2);
    EXPECT_EQ(m.fileURL, "https://f");
    EXPECT_EQ(m.fileName, "a.txt");
    // Four core numbers are gathered into one array in the order messageNumber9, messageNumber11,
    // senderUserID, receiverUserID. The values 1 to 4 make a swap visible.
    EXPECT_EQ(m.chatValues, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(m.senderDisplayName, "Ann");
    EXPECT_EQ(m.receiverDisplayName, "Everyone");
    EXPECT_EQ(m.messageTimeStamp, "12:00");
    EXPECT_TRUE(m.chatFlag3);
    EXPECT_FALSE(m.chatFlag4);
    EXPECT_FALSE(m.chatFlag5);
    EXPECT_TRUE(m.chatFlag6);
    // The core's share parameter is optional and not set yet, while the public record holds a
    // plain member that can be read without a presence check.
    EXPECT_EQ(m.shareFileParam.fileID, "");

    core.msgType = KRC::KRCMeetingChatMSGTypeToBackstage;
    // The fields are positional: preview, download, file name, thumbnail, size, id, type. They are
    // seven different strings, so a mix-up shows in the checks below.
    core.shareFileParam =
        KRC::KRCShareFileInMeetingChatParam{"https://p", "https://d", "deck.pdf", "https://t", "2 MB", "f1", "pdf"};
    m = FromKRCMeetingChatMessage(core);
    EXPECT_EQ(m.receiverType, 7);
    EXPECT_EQ(m.shareFileParam.previewURL, "https://p");
    EXPECT_EQ(m.shareFileParam.downloadURL, "https://d");
    EXPECT_EQ(m.shareFileParam.fileName, "deck.pdf");
    EXPECT_EQ(m.shareFileParam.thumbnailURL, "https://t");
    EXPECT_EQ(m.shareFileParam.fileSize, "2 MB");
    EXPECT_EQ(m.shareFileParam.fileID, "f1");
    EXPECT_EQ(m.shareFileParam.fileType, "pdf");
    // The dereference needs the optional filled above. The parameter converted on its own must
    // equal the one converted as part of the message.
    const ShareFileInMeetingChatParam file =
        convert<ShareFileInMeetingChatParam, KRC::KRCShareFileInMeetingChatParam>(*core.shareFileParam);
    EXPECT_EQ(file.previewURL, m.shareFileParam.previewURL);
    EXPECT_EQ(file.fileType, m.shareFileParam.fileType);
}

TEST(InteractionRecords, CaptionsCarryMeetingIdsOnly) {
    SetExternalIDResolver([](ExternalIDScope scope, const Text &roomId, const Text &internalId) {
        return internalId.empty() ? std::string()
                                  : std::string(scope == ExternalIDScope::Meeting ? "m:" : "p:") + roomId.str() + ":" +
                                        internalId.str();
    });
    KRC::KRCLTTCaptionMessage core;
    core.result = 1;
    core.messageID = "c1";
    core.userNodeID = 16778240;
    core.userName = "Ann";
    core.messageTime = 1700000000;
    core.messageContent = "Good morning";
    core.writingDirection = 1;
    core.speakerID = 4;
    core.speakerName = "Speaker";
    core.attendeeJid = "jid-a";
    // The room id goes in as an extra argument because the resolver needs it to build the external
    // id.
    LTTCaptionMessage m = convert<LTTCaptionMessage, KRC::KRCLTTCaptionMessage>(Text("room-1"), core);
    EXPECT_EQ(m.result, 1);
    EXPECT_EQ(m.messageID, "c1");
    EXPECT_EQ(m.userNodeID, 16778240);
    EXPECT_EQ(m.userName, "Ann");
    EXPECT_EQ(m.messageTime, 1700000000);
    EXPECT_EQ(m.messageContent, "Good morning");
    EXPECT_EQ(m.writingDirection, 1);
    EXPECT_EQ(m.speakerID, 4);
    EXPECT_EQ(m.speakerName, "Speaker");
    // No speaker tag was sent, and the public record shows that by tag id -1.
    EXPECT_EQ(m.speakerTag.tagID, -1);
    EXPECT_EQ(m.attendeeJid, "m:room-1:jid-a");

    KRC::KRCSmartTagUser tag;
    tag.tagID = 2;
    tag.bindJid = "jid-b";
    // The tag is stored as a copy, so its fields are filled before this line. The two values after
    // it lie outside the accepted range and must both read 0.
    core.instanceOnlySpeakerTag = tag;
    core.writingDirection = 2;
    core.result = 2;
    m = FromKRCLTTCaptionMessage(Text("room-1"), core);
    EXPECT_EQ(m.writingDirection, 0);
    EXPECT_EQ(m.result, 0);
    EXPECT_EQ(m.speakerTag.tagID, 2);
    // The id inside the nested tag goes through the resolver too, with the same room and scope as
    // the attendee's.
    EXPECT_EQ(m.speakerTag.bindJid, "m:room-1:jid-b");
    // The resolver was set through a free function and does not belong to this test, so the lambda
    // must not stay behind for later tests. The checks above are EXPECTs, which let a failing test
    // still reach this line.
    SetExternalIDResolver(nullptr);
}

// A question-and-answer message holds answers of its own type, so the converter has to call itself
// for each level.
TEST(InteractionRecords, QuestionsWithNestedAnswers) {
    KRC::KRCMeetingQAMessage question;
    question.messageType = static_cast<KRC::KRCMeetingQAMessageType>(1);
    question.messageID = "q1";
    // This value is too large for 32 bits and must arrive unshortened.
    question.timestamp = 1700000000000;
    question.content = "When?";
    question.senderName = "Ann";
    question.senderAvatar = "https://a";
    question.isMyselfMessage = 1;
    question.isPrivate = 1;
    question.typeAnswering = 1;
    question.typingUserNames = {"Bob", "Eve"};
    question.hasLiveAnswers = 1;
    question.livingUserNames = {"Host"};
    question.isAnonymous = 1;
    question.isMarkedAsAnswered = 1;
    question.upvoteNumber = 3;
    question.isMyselfUpvoted = 1;
    KRC::KRCMeetingQAMessage answer;
    answer.messageType = static_cast<KRC::KRCMeetingQAMessageType>(4);
    answer.messageID = "a1";
    answer.questionID = "q1";
    KRC::KRCMeetingQAMessage nested;
    nested.messageID = "a1.1";
    // The nested answer has to be in place before the next line, which copies the answer into the
    // question.
    answer.answers = {nested};
    question.answers = {answer, KRC::KRCMeetingQAMessage{}};

    const MeetingQAMessage m = convert<MeetingQAMessage, KRC::KRCMeetingQAMessage>(question);
    EXPECT_EQ(m.messageType, 1);
    EXPECT_EQ(m.messageID, "q1");
    EXPECT_EQ(m.timestamp, 1700000000000);
    EXPECT_EQ(m.content, "When?");
    EXPECT_EQ(m.senderName, "Ann");
    EXPECT_EQ(m.senderAvatar, "https://a");
    EXPECT_TRUE(m.isMyselfMessage);
    EXPECT_FALSE(m.isGuest);
    EXPECT_TRUE(m.isPrivate);
    EXPECT_TRUE(m.typeAnswering);
    EXPECT_EQ(m.typingUserNames, (std::vector<std::string>{"Bob", "Eve"}));
    EXPECT_TRUE(m.hasLiveAnswers);
    EXPECT_EQ(m.livingUserNames, std::vector<std::string>{"Host"});
    EXPECT_TRUE(m.isAnonymous);
    EXPECT_TRUE(m.isMarkedAsAnswered);
    EXPECT_FALSE(m.isMarkedAsDismissed);
    EXPECT_EQ(m.upvoteNumber, 3);
    EXPECT_TRUE(m.isMyselfUpvoted);
    ASSERT_EQ(m.answers.size(), 2u);
    // Type 4 is unknown and falls back to 0, yet the answer keeps its question id and its own
    // nested answer.
    EXPECT_EQ(m.answers[0].messageType, 0);
    EXPECT_EQ(m.answers[0].questionID, "q1");
    ASSERT_EQ(m.answers[0].answers.size(), 1u);
    EXPECT_EQ(m.answers[0].answers[0].messageID, "a1.1");
    EXPECT_TRUE(m.answers[1].answers.empty());
}

} // namespace
