#pragma once
// Conversions between the public records of DataUtil/InteractionRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/InteractionRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCChatRecords.h"
#include "Util/KRCMeetingQARecords.h"
#include "Util/KRCPollingRecords.h"

namespace KRCSDK {

PollingAnswer FromKRCPollingAnswer(const KRC::KRCPollingAnswer &from);
KRC::KRCPollingAnswer FromPollingAnswer(const PollingAnswer &from);
PollingQuestionInfo FromKRCPollingQuestionInfo(const KRC::KRCPollingQuestionInfo &from);
KRC::KRCPollingQuestionInfo FromPollingQuestionInfo(const PollingQuestionInfo &from);
PollingInfo FromKRCPollingInfo(const KRC::KRCPollingInfo &from);
ReactionStatisticsInfoItem FromKRCEachReactionStatisticsInfo(const KRC::KRCEachReactionStatisticsInfo &from);
ChatEmojiCountInfo FromKRCChatEmojiCountInfo(const KRC::KRCChatEmojiCountInfo &from);
ChatEmojiComment FromKRCChatEmojiComment(const KRC::KRCChatEmojiComment &from);
NewMeetingChatMessage FromKRCNewMeetingChatMessage(const KRC::KRCNewMeetingChatMessage &from);
ShareFileInMeetingChatParam FromKRCShareFileInMeetingChatParam(const KRC::KRCShareFileInMeetingChatParam &from);
MeetingChatMessage FromKRCMeetingChatMessage(const KRC::KRCMeetingChatMessage &from);
LTTCaptionMessage FromKRCLTTCaptionMessage(const Pmx::CStringT<char> &roomId, const KRC::KRCLTTCaptionMessage &from);
MeetingQAMessage FromKRCMeetingQAMessage(const KRC::KRCMeetingQAMessage &from);
template <> PollingAnswer convert<PollingAnswer, KRC::KRCPollingAnswer>(const KRC::KRCPollingAnswer &from);
template <> KRC::KRCPollingAnswer convert<KRC::KRCPollingAnswer, PollingAnswer>(const PollingAnswer &from);
template <>
PollingQuestionInfo convert<PollingQuestionInfo, KRC::KRCPollingQuestionInfo>(const KRC::KRCPollingQuestionInfo &from);
template <> PollingInfo convert<PollingInfo, KRC::KRCPollingInfo>(const KRC::KRCPollingInfo &from);
template <>
ReactionStatisticsInfoItem
convert<ReactionStatisticsInfoItem, KRC::KRCEachReactionStatisticsInfo>(const KRC::KRCEachReactionStatisticsInfo &from);
template <>
ChatEmojiCountInfo convert<ChatEmojiCountInfo, KRC::KRCChatEmojiCountInfo>(const KRC::KRCChatEmojiCountInfo &from);
template <> ChatEmojiComment convert<ChatEmojiComment, KRC::KRCChatEmojiComment>(const KRC::KRCChatEmojiComment &from);
template <>
NewMeetingChatMessage
convert<NewMeetingChatMessage, KRC::KRCNewMeetingChatMessage>(const KRC::KRCNewMeetingChatMessage &from);
template <>
ShareFileInMeetingChatParam convert<ShareFileInMeetingChatParam, KRC::KRCShareFileInMeetingChatParam>(
    const KRC::KRCShareFileInMeetingChatParam &from);
template <>
MeetingChatMessage convert<MeetingChatMessage, KRC::KRCMeetingChatMessage>(const KRC::KRCMeetingChatMessage &from);
template <>
LTTCaptionMessage convert<LTTCaptionMessage, KRC::KRCLTTCaptionMessage>(const Pmx::CStringT<char> &roomId,
                                                                        const KRC::KRCLTTCaptionMessage &from);
template <> MeetingQAMessage convert<MeetingQAMessage, KRC::KRCMeetingQAMessage>(const KRC::KRCMeetingQAMessage &from);

} // namespace KRCSDK
