/*
 * Holds what participants produce in a meeting, each item as a self-contained value: a poll with
 * its questions and answers, a chat message, a caption, or a question with its replies. Polling
 * questions and Q&A messages contain vectors of their own type, so they form trees that a reader
 * has to walk recursively and that are copied whole. Kinds and states are int32_t numbers to be
 * read with the enum named beside them. ParticipantRecords.h is included for the speaker tag of a
 * caption.
 */
#pragma once
// Public records of a meeting's interactive content: polls, reaction statistics, chat messages of
// the threaded and the classic chat, live-transcription captions and the question-and-answer panel.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/ParticipantRecords.h"

namespace KRCSDK {

struct PollingAnswer {
    std::string answerID;
    std::string answerContent;
    std::string textAnswer;
    bool answerFlag = false;
    int32_t answerValue = 0;
};

// A vector of the type being defined is allowed as a member since C++17, and the elements live on
// the heap, so the size of the record stays finite. Code that counts or searches questions must
// descend into subQuestions, as the outer vector shows only the top level.
struct PollingQuestionInfo {
    std::string questionID;
    int32_t questionType = 0; // PollingQuestionType
    bool isRequired = false;
    std::string questionContent;
    int32_t questionValue = 0;
    std::string imageURL;
    std::string imageContent;
    // -1 marks a question without a position, since 0 is a usable index; check it before indexing.
    int32_t questionIndex = -1;
    std::string subQuestionSerialNum;
    int64_t questionValue64 = 0;
    bool questionFlag = false;
    std::vector<PollingQuestionInfo> subQuestions;
    std::vector<PollingAnswer> answers;
    std::vector<PollingAnswer> secondAnswers;
};

// Keeps two states that can differ: pollingStatus and myPollingStatus, both numbered by
// PollingStatus. For example, 1 and 2 together mean that the poll is open while the room's own
// status is closed.
struct PollingInfo {
    std::string pollingID;
    std::string pollingName;
    int32_t pollingType = 0;     // PollingType
    int32_t pollingStatus = 0;   // PollingStatus
    int32_t myPollingStatus = 0; // PollingStatus
    bool pollingFlag = false;
    // The empty braces set both elements to 0; without them a default-initialised std::array of
    // int32_t would hold indeterminate values.
    std::array<int32_t, 2> pollingValues{};
    int64_t pollingValue64A = 0;
    int64_t pollingValue64B = 0;
    std::vector<PollingQuestionInfo> questions;
};

// type chooses the field to read: with 1 the emoji string, with 2 the feedback number. count
// belongs to that one reaction.
struct ReactionStatisticsInfoItem {
    int32_t type = 0; // ReactionInfoType: 1 emoji, 2 feedback
    std::string emoji;
    int32_t feedback = 0; // ReactionFeedback
    int32_t count = 0;
};

struct ChatEmojiCountInfo {
    std::string emoji;
    int64_t countValue = 0;
    int64_t countValue2 = 0;
    bool countFlag = false;
};

struct ChatEmojiComment {
    std::string userGuid;
    int32_t commentValue = 0;
    std::string displayName;
    int64_t commentValue64 = 0;
};

// The attachment key and IV decrypt the file for the application; they are never logged.
struct NewMeetingChatMessage {
    std::string messageID;
    std::string threadID;
    int32_t messageType = 0;    // MeetingChatMessageType
    int32_t messageSubType = 0; // MeetingChatMessageSubType
    int32_t receiverType = -1;  // MeetingChatMSGSendToType
    std::string body;
    bool isDeleted = false;
    bool isExist = false;
    bool isUnsupportedType = false;
    int32_t state = 0; // MeetingChatMessageState
    int64_t threadServerTime = 0;
    int64_t messageServerTime = 0;
    int64_t messageEditTime = 0;
    std::string senderConfUserID;
    int32_t senderMeetingUserID = 0;
    std::string senderUserGuid;
    std::string senderName;
    std::string receiverConfUserID;
    int32_t receiverMeetingUserID = 0;
    std::string receiverUserGuid;
    std::string receiverName;
    std::vector<ChatEmojiCountInfo> emojiCounts;
    int64_t commentCount = 0;
    // These three start at -1, unlike the server times above, which start at 0, so a duration of 0
    // can be told from one that was not set.
    int64_t meetingStartedRealTime = -1;
    int64_t meetingEndedRealTime = -1;
    int64_t meetingRealDuration = -1;
    std::string fileName;
    std::string fileID;
    bool isDownloadPlainAttach = false;
    int32_t fileEncryptionAlgorithm = -1; // EncryptionAlgorithm
    std::string fileEncryptionKey;
    std::string fileEncryptionIV;
    int64_t messageVisibleTime = 0;
    bool canBeDeleted = false;
    bool canBeReplied = false;
    bool isCurrentMeetingMessage = false;
    bool messageFlag = false;
};

struct ShareFileInMeetingChatParam {
    std::string previewURL;
    std::string downloadURL;
    std::string fileName;
    std::string thumbnailURL;
    // The size is text, not a number, so it has to be parsed before it is compared or added up: as
    // strings, "9" sorts after "10".
    std::string fileSize;
    std::string fileID;
    std::string fileType;
};

// The message of the classic chat. It has a file name and URL of its own besides those in
// shareFileParam, and nothing in the record keeps the two in step.
struct MeetingChatMessage {
    int32_t chatKind = 0;
    std::string messageID;
    std::string messageContent;
    bool chatFlag1 = false;
    int32_t receiverType = -1; // MeetingChatMSGSendToType
    bool chatFlag2 = false;
    std::string fileURL;
    std::string fileName;
    std::array<int32_t, 4> chatValues{};
    std::string senderDisplayName;
    std::string receiverDisplayName;
    std::string messageTimeStamp;
    bool chatFlag3 = false;
    ShareFileInMeetingChatParam shareFileParam;
    bool chatFlag4 = false;
    bool chatFlag5 = false;
    bool chatFlag6 = false;
};

// Check result before showing the text, since the same record also reports that transcription is
// not supported. The user and the speaker are separate, each with an id and a name, so the two
// names can differ.
struct LTTCaptionMessage {
    int32_t result = 0; // 1: transcription not supported
    std::string messageID;
    int32_t userNodeID = 0;
    std::string userName;
    int64_t messageTime = 0;
    std::string messageContent;
    int32_t writingDirection = 0; // 0 left to right, 1 right to left
    int32_t speakerID = 0;
    std::string speakerName;
    SmartTagUser speakerTag;
    std::string attendeeJid; // external id
};

// Questions, answers and comments share this type, and messageType tells them apart. A question
// carries its replies in answers, each again a full message, so a search by messageID has to go
// through the nested vectors too.
struct MeetingQAMessage {
    int32_t messageType = 0; // MeetingQAMessageType
    std::string messageID;
    int64_t timestamp = 0;
    std::string content;
    std::string senderName;
    std::string senderAvatar;
    bool isMyselfMessage = false;
    bool isGuest = false;
    bool isMarkedAsDeleted = false;
    std::string questionID;
    bool isPrivate = false;
    bool isLiveAnswer = false;
    bool hasTextAnswers = false;
    // The typing and live-answering states each come as a flag plus a list of names; the record
    // does not tie them together, so handle a set flag with an empty list.
    bool typeAnswering = false;
    std::vector<std::string> typingUserNames;
    bool hasLiveAnswers = false;
    bool liveAnswering = false;
    std::vector<std::string> livingUserNames;
    bool amILiveAnswering = false;
    bool isAnonymous = false;
    bool isMarkedAsAnswered = false;
    bool isMarkedAsDismissed = false;
    int32_t upvoteNumber = 0;
    bool isMyselfUpvoted = false;
    std::vector<MeetingQAMessage> answers;
};

} // namespace KRCSDK
