#pragma once
// Conversions between the public records of DataUtil/FeatureRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/FeatureRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCChatRecords.h"
#include "Util/KRCPollingRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCScreenLayoutRecords.h"

namespace KRCSDK {

NewLTTCaptionLanguage FromKRCNewLTTCaptionLanguage(const KRC::KRCNewLTTCaptionLanguage &from);
NewLTTCaptionSpeakingLanguageInfo
FromKRCNewLTTCaptionSpeakingLanguageInfo(const KRC::KRCNewLTTCaptionSpeakingLanguageInfo &from);
NewLTTCaptionTranslationInfo FromKRCNewLTTCaptionTranslationInfo(const KRC::KRCNewLTTCaptionTranslationInfo &from);
NewLTTCaptionInfo FromKRCNewLTTCaptionInfo(const KRC::KRCNewLTTCaptionInfo &from);
VideoPageStatus FromKRCVideoPageStatus(const KRC::KRCVideoPageStatus &from);
VideoThumbInfo FromKRCVideoThumbInfo(const KRC::KRCVideoThumbInfo &from);
PollingUserAction FromKRCPollingUserAction(const KRC::KRCPollingUserAction &from);
ChatMessageSyncFilter FromKRCChatMessageSyncFilter(const KRC::KRCChatMessageSyncFilter &from);
NDIUsageSettings FromKRCNDIUsageSettings(const KRC::KRCNDIUsageSettings &from);
KRC::KRCNDIUsageSettings ToKRCNDIUsageSettings(const NDIUsageSettings &from);
template <>
NewLTTCaptionLanguage
convert<NewLTTCaptionLanguage, KRC::KRCNewLTTCaptionLanguage>(const KRC::KRCNewLTTCaptionLanguage &from);

} // namespace KRCSDK
