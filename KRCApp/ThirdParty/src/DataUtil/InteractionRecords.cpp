#include "Internal/DataUtil/InteractionRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/IdentityConversion.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"

namespace KRCSDK {

namespace {

bool NonZero(int64_t value) { return value != 0; }
int64_t PresentOr(const Pmx::OptionalField<int64_t> &value, int64_t fallback) {
    return value.has_value() ? *value : fallback;
}
} // namespace

PollingAnswer FromKRCPollingAnswer(const KRC::KRCPollingAnswer &from) {
    PollingAnswer to;
    to.answerID = ToText(from.answerID);
    to.answerContent = ToText(from.answerContent);
    to.textAnswer = ToText(from.textAnswer);
    to.answerFlag = IsOne(from.isSelected);
    to.answerValue = from.answerValue2;
    return to;
}

KRC::KRCPollingAnswer FromPollingAnswer(const PollingAnswer &from) {
    KRC::KRCPollingAnswer to;
    to.answerID = CoreText(from.answerID);
    to.answerContent = CoreText(from.answerContent);
    to.textAnswer = CoreText(from.textAnswer);
    to.isSelected = from.answerFlag ? 1 : 0;
    to.answerValue2 = from.answerValue;
    return to;
}

PollingQuestionInfo FromKRCPollingQuestionInfo(const KRC::KRCPollingQuestionInfo &from) {
    PollingQuestionInfo to;
    to.questionID = ToText(from.questionID);
    to.questionType = FromKRCPollingQuestionType(from.questionType);
    to.isRequired = IsOne(from.isRequired);
    to.questionContent = ToText(from.questionContent);
    to.questionValue = from.questionValue1;
    to.imageURL = ToText(from.imageUrl);
    to.imageContent = ToText(from.imageContent);
    to.questionIndex = from.questionIndex;
    to.subQuestionSerialNum = ToText(from.subQuestionSerialNum);
    to.questionValue64 = from.minAnswerLength;
    to.questionFlag = IsOne(from.questionFlag);
    to.subQuestions = ConvertAll<PollingQuestionInfo, KRC::KRCPollingQuestionInfo>(from.subQuestions);
    to.answers = ConvertAll<PollingAnswer, KRC::KRCPollingAnswer>(from.answers);
    to.secondAnswers = ConvertAll<PollingAnswer, KRC::KRCPollingAnswer>(from.secondaryAnswers);
    return to;
}

KRC::KRCPollingQuestionInfo FromPollingQuestionInfo(const PollingQuestionInfo &from) {
    KRC::KRCPollingQuestionInfo to;
    to.questionID = CoreText(from.questionID);
    to.questionType = static_cast<KRC::KRCPollingQuestionType>(KRCSDK::FromPollingQuestionType(from.questionType));
    to.isRequired = from.isRequired ? 1 : 0;
    to.questionContent = CoreText(from.questionContent);
    to.questionValue1 = from.questionValue;
    to.imageUrl = CoreText(from.imageURL);
    to.imageContent = CoreText(from.imageContent);
    to.questionIndex = from.questionIndex;
    to.subQuestionSerialNum = CoreText(from.subQuestionSerialNum);
    to.minAnswerLength = static_cast<int32_t>(from.questionValue64);
    to.questionFlag = from.questionFlag ? 1 : 0;
    for (const PollingQuestionInfo &sub : from.subQuestions)
        to.subQuestions.push_back(FromPollingQuestionInfo(sub));
    for (const PollingAnswer &answer : from.answers)
        to.answers.push_back(FromPollingAnswer(answer));
    for (const PollingAnswer &answer : from.secondAnswers)
        to.secondaryAnswers.push_back(FromPollingAnswer(answer));
    return to;
}

PollingInfo FromKRCPollingInfo(const KRC::KRCPollingInfo &from) {
    PollingInfo to;
    to.pollingID = ToText(from.pollingID);
    to.pollingName = ToText(from.pollingName);
    to.pollingType = FromKRCPollingType(from.pollingType);
    to.pollingStatus = FromKRCPollingStatus(from.pollingStatus);
    to.myPollingStatus = FromKRCPollingStatus(from.myPollingStatus);
    to.pollingFlag = IsOne(from.pollFlag);
    to.pollingValues = {from.pollValue1, from.pollValue2};
    to.pollingValue64A = from.pollValue64;
    to.pollingValue64B = from.pollValue3;
    to.questions = ConvertAll<PollingQuestionInfo, KRC::KRCPollingQuestionInfo>(from.questions);
    return to;
}

ReactionStatisticsInfoItem FromKRCEachReactionStatisticsInfo(const KRC::KRCEachReactionStatisticsInfo &from) {
    ReactionStatisticsInfoItem to;
    to.type = FromKRCReactionInfoType(from.type);
    to.emoji = ToText(from.emoji);
    to.feedback = from.feedback >= 1 && from.feedback <= 6 ? static_cast<int32_t>(from.feedback) : 0;
    to.count = static_cast<int32_t>(from.count);
    return to;
}

ChatEmojiCountInfo FromKRCChatEmojiCountInfo(const KRC::KRCChatEmojiCountInfo &from) {
    ChatEmojiCountInfo to;
    to.emoji = ToText(from.emoji);
    to.countValue = from.count;
    to.countValue2 = from.emojiNumber3;
    to.countFlag = NonZero(from.emojiFlag4);
    return to;
}

ChatEmojiComment FromKRCChatEmojiComment(const KRC::KRCChatEmojiComment &from) {
    ChatEmojiComment to;
    to.userGuid = ToText(from.guid);
    to.commentValue = from.senderNumber3;
    to.displayName = ToText(from.displayName);
    to.commentValue64 = from.senderNumber5;
    return to;
}

NewMeetingChatMessage FromKRCNewMeetingChatMessage(const KRC::KRCNewMeetingChatMessage &from) {
    NewMeetingChatMessage to;
    to.messageID = ToText(from.messageID);
    to.threadID = ToText(from.threadID);
    to.messageType = FromKRCMeetingChatMessageType(from.messageType);
    to.messageSubType = FromKRCMeetingChatMessageSubType(from.messageSubType);
    to.receiverType = FromKRCMeetingChatMSGType(from.receiverType);
    to.body = ToText(from.body);
    to.isDeleted = NonZero(from.isDeleted);
    to.isExist = NonZero(from.isNotExist);
    to.isUnsupportedType = NonZero(from.unsupportType);
    to.state = FromKRCMeetingChatMessageState(from.state);
    to.threadServerTime = from.threadServerTime;
    to.messageServerTime = from.messageServerTime;
    to.messageEditTime = from.messageEditTime;
    to.senderConfUserID = ToText(from.senderConfUserID);
    to.senderMeetingUserID = from.senderMeetingUserID;
    to.senderUserGuid = ToText(from.senderUserGUID);
    to.senderName = ToText(from.senderName);
    to.receiverConfUserID = ToText(from.receiverConfUserID);
    to.receiverMeetingUserID = from.receiverMeetingUserID;
    to.receiverUserGuid = ToText(from.receiverUserGUID);
    to.receiverName = ToText(from.receiverName);
    to.emojiCounts = ConvertAll<ChatEmojiCountInfo, KRC::KRCChatEmojiCountInfo>(from.emojiCounts);
    to.commentCount = from.commentCount;
    to.meetingStartedRealTime = PresentOr(from.meetingStartedRealTime, -1);
    to.meetingEndedRealTime = PresentOr(from.meetingEndedRealTime, -1);
    to.meetingRealDuration = PresentOr(from.meetingRealDuration, -1);
    to.fileName = ToText(from.fileName);
    to.fileID = ToText(from.fileID);
    to.isDownloadPlainAttach = NonZero(from.isDownloadPlainAttach);
    to.fileEncryptionAlgorithm = FromKRCEncryptionAlgorithm(from.encryptionAlgorithm);
    to.fileEncryptionKey = ToText(from.encryptionKey);
    to.fileEncryptionIV = ToText(from.encryptionIV);
    to.messageVisibleTime = from.messageVisibleTime;
    to.canBeDeleted = NonZero(from.canBeDeleted);
    to.canBeReplied = NonZero(from.canBeReplied);
    to.isCurrentMeetingMessage = NonZero(from.isCurrentMeetingMessage);
    to.messageFlag = NonZero(from.isSentByMe);
    return to;
}

ShareFileInMeetingChatParam FromKRCShareFileInMeetingChatParam(const KRC::KRCShareFileInMeetingChatParam &from) {
    ShareFileInMeetingChatParam to;
    to.previewURL = ToText(from.previewURL);
    to.downloadURL = ToText(from.downloadURL);
    to.fileName = ToText(from.fileName);
    to.thumbnailURL = ToText(from.thumbnailURL);
    to.fileSize = ToText(from.fileSize);
    to.fileID = ToText(from.fileID);
    to.fileType = ToText(from.type);
    return to;
}

MeetingChatMessage FromKRCMeetingChatMessage(const KRC::KRCMeetingChatMessage &from) {
    MeetingChatMessage to;
    to.chatKind = from.index;
    to.messageID = ToText(from.messageID);
    to.messageContent = ToText(from.messageContent);
    to.chatFlag1 = NonZero(from.messageFlag4);
    to.receiverType = FromKRCMeetingChatMSGType(from.msgType);
    to.chatFlag2 = NonZero(from.messageFlag6);
    to.fileURL = ToText(from.fileUrl);
    to.fileName = ToText(from.fileName);
    to.chatValues = {from.messageNumber9, from.messageNumber11, from.senderUserID, from.receiverUserID};
    to.senderDisplayName = ToText(from.senderDisplayName);
    to.receiverDisplayName = ToText(from.receiverDisplayName);
    to.messageTimeStamp = ToText(from.messageTimeStamp);
    to.chatFlag3 = NonZero(from.messageFlag19);
    if (from.shareFileParam.has_value()) to.shareFileParam = FromKRCShareFileInMeetingChatParam(*from.shareFileParam);
    to.chatFlag4 = NonZero(from.messageFlag21);
    to.chatFlag5 = NonZero(from.messageFlag22);
    to.chatFlag6 = NonZero(from.messageFlag23);
    return to;
}

LTTCaptionMessage FromKRCLTTCaptionMessage(const Pmx::CStringT<char> &roomId, const KRC::KRCLTTCaptionMessage &from) {
    LTTCaptionMessage to;
    to.result = from.result == 1 ? 1 : 0;
    to.messageID = ToText(from.messageID);
    to.userNodeID = from.userNodeID;
    to.userName = ToText(from.userName);
    to.messageTime = from.messageTime;
    to.messageContent = ToText(from.messageContent);
    to.writingDirection = from.writingDirection == 1 ? 1 : 0;
    to.speakerID = static_cast<int32_t>(from.speakerID);
    to.speakerName = ToText(from.speakerName);
    if (from.instanceOnlySpeakerTag.has_value())
        to.speakerTag = FromKRCSmartTagUser(roomId, *from.instanceOnlySpeakerTag);
    to.attendeeJid = ToExternalID(ExternalIDScope::Meeting, roomId, from.attendeeJid);
    return to;
}

MeetingQAMessage FromKRCMeetingQAMessage(const KRC::KRCMeetingQAMessage &from) {
    MeetingQAMessage to;
    to.messageType = FromKRCMeetingQAMessageType(from.messageType);
    to.messageID = ToText(from.messageID);
    to.timestamp = static_cast<int64_t>(from.timestamp);
    to.content = ToText(from.content);
    to.senderName = ToText(from.senderName);
    to.senderAvatar = ToText(from.senderAvatar);
    to.isMyselfMessage = NonZero(from.isMyselfMessage);
    to.isGuest = NonZero(from.isGuest);
    to.isMarkedAsDeleted = NonZero(from.isMarkedAsDeleted);
    to.questionID = ToText(from.questionID);
    to.isPrivate = NonZero(from.isPrivate);
    to.isLiveAnswer = NonZero(from.isLiveAnswer);
    to.hasTextAnswers = NonZero(from.hasTextAnswers);
    to.typeAnswering = NonZero(from.typeAnswering);
    to.typingUserNames = Texts(from.typingUserNames);
    to.hasLiveAnswers = NonZero(from.hasLiveAnswers);
    to.liveAnswering = NonZero(from.liveAnswering);
    to.livingUserNames = Texts(from.livingUserNames);
    to.amILiveAnswering = NonZero(from.amILiveAnswering);
    to.isAnonymous = NonZero(from.isAnonymous);
    to.isMarkedAsAnswered = NonZero(from.isMarkedAsAnswered);
    to.isMarkedAsDismissed = NonZero(from.isMarkedAsDismissed);
    to.upvoteNumber = from.upvoteNumber;
    to.isMyselfUpvoted = NonZero(from.isMyselfUpvoted);
    to.answers = ConvertAll<MeetingQAMessage, KRC::KRCMeetingQAMessage>(from.answers);
    return to;
}

template <> PollingAnswer convert<PollingAnswer, KRC::KRCPollingAnswer>(const KRC::KRCPollingAnswer &from) {
    return FromKRCPollingAnswer(from);
}
template <> KRC::KRCPollingAnswer convert<KRC::KRCPollingAnswer, PollingAnswer>(const PollingAnswer &from) {
    return FromPollingAnswer(from);
}
template <>
PollingQuestionInfo convert<PollingQuestionInfo, KRC::KRCPollingQuestionInfo>(const KRC::KRCPollingQuestionInfo &from) {
    return FromKRCPollingQuestionInfo(from);
}
template <> PollingInfo convert<PollingInfo, KRC::KRCPollingInfo>(const KRC::KRCPollingInfo &from) {
    return FromKRCPollingInfo(from);
}
template <>
ReactionStatisticsInfoItem convert<ReactionStatisticsInfoItem, KRC::KRCEachReactionStatisticsInfo>(
    const KRC::KRCEachReactionStatisticsInfo &from) {
    return FromKRCEachReactionStatisticsInfo(from);
}
template <>
ChatEmojiCountInfo convert<ChatEmojiCountInfo, KRC::KRCChatEmojiCountInfo>(const KRC::KRCChatEmojiCountInfo &from) {
    return FromKRCChatEmojiCountInfo(from);
}
template <> ChatEmojiComment convert<ChatEmojiComment, KRC::KRCChatEmojiComment>(const KRC::KRCChatEmojiComment &from) {
    return FromKRCChatEmojiComment(from);
}
template <>
NewMeetingChatMessage
convert<NewMeetingChatMessage, KRC::KRCNewMeetingChatMessage>(const KRC::KRCNewMeetingChatMessage &from) {
    return FromKRCNewMeetingChatMessage(from);
}
template <>
ShareFileInMeetingChatParam convert<ShareFileInMeetingChatParam, KRC::KRCShareFileInMeetingChatParam>(
    const KRC::KRCShareFileInMeetingChatParam &from) {
    return FromKRCShareFileInMeetingChatParam(from);
}
template <>
MeetingChatMessage convert<MeetingChatMessage, KRC::KRCMeetingChatMessage>(const KRC::KRCMeetingChatMessage &from) {
    return FromKRCMeetingChatMessage(from);
}
template <>
LTTCaptionMessage convert<LTTCaptionMessage, KRC::KRCLTTCaptionMessage>(const Pmx::CStringT<char> &roomId,
                                                                        const KRC::KRCLTTCaptionMessage &from) {
    return FromKRCLTTCaptionMessage(roomId, from);
}
template <> MeetingQAMessage convert<MeetingQAMessage, KRC::KRCMeetingQAMessage>(const KRC::KRCMeetingQAMessage &from) {
    return FromKRCMeetingQAMessage(from);
}

} // namespace KRCSDK
