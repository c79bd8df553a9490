#include "Internal/DataUtil/FeatureRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"

namespace KRCSDK {

namespace {

NewLTTCaptionLanguage LanguageOrNone(const Pmx::OptionalField<KRC::KRCNewLTTCaptionLanguage> &language) {
    return language.has_value() ? FromKRCNewLTTCaptionLanguage(*language) : NewLTTCaptionLanguage();
}

std::vector<NewLTTCaptionLanguage> Languages(const std::vector<KRC::KRCNewLTTCaptionLanguage> &languages) {
    return ConvertAll<NewLTTCaptionLanguage, KRC::KRCNewLTTCaptionLanguage>(languages);
}

} // namespace

NewLTTCaptionLanguage FromKRCNewLTTCaptionLanguage(const KRC::KRCNewLTTCaptionLanguage &from) {
    NewLTTCaptionLanguage to;
    to.language = from.language;
    to.displayName = ToText(from.displayName);
    to.abbreviatedName = ToText(from.abbreviatedName);
    return to;
}

NewLTTCaptionSpeakingLanguageInfo
FromKRCNewLTTCaptionSpeakingLanguageInfo(const KRC::KRCNewLTTCaptionSpeakingLanguageInfo &from) {
    NewLTTCaptionSpeakingLanguageInfo to;
    to.currentSpeakingLanguage = LanguageOrNone(from.currentLanguage);
    to.availableSpeakingLanguages = Languages(from.availableLanguages);
    return to;
}

NewLTTCaptionTranslationInfo FromKRCNewLTTCaptionTranslationInfo(const KRC::KRCNewLTTCaptionTranslationInfo &from) {
    NewLTTCaptionTranslationInfo to;
    to.currentTranslationLanguage = LanguageOrNone(from.currentLanguage);
    to.availableTranslationLanguages = Languages(from.availableLanguages);
    to.recentlyUsedTranslationLanguages = Languages(from.recentlyUsedLanguages);
    return to;
}

NewLTTCaptionInfo FromKRCNewLTTCaptionInfo(const KRC::KRCNewLTTCaptionInfo &from) {
    NewLTTCaptionInfo to;
    to.isNewLTTCaptionFeatureOn = IsOne(from.isNewLTTCaptionFeatureOn);
    to.isAutomatedCaptionFeatureOn = IsOne(from.isAutomatedCaptionFeatureOn);
    to.isTranslationFeatureOn = IsOne(from.isTranslatedCaptionFeatureOn);
    to.isManualCaptionFeatureOn = IsOne(from.isShowCaptionOn);
    to.fontSize = static_cast<ClosedCaptionFontSize>(
        from.fontSize == 1 || from.fontSize == 2 ? static_cast<int32_t>(from.fontSize) : 0);
    to.isManualCaptionEnabled = IsOne(from.manualCaption);
    to.isShowOriginalAndTranslated = IsOne(from.isShowOriginalAndTranslated);
    if (from.speakingLanguageInfo.has_value())
        to.speakingLanguageInfo = FromKRCNewLTTCaptionSpeakingLanguageInfo(*from.speakingLanguageInfo);
    if (from.translationInfo.has_value())
        to.translationInfo = FromKRCNewLTTCaptionTranslationInfo(*from.translationInfo);
    to.isMmrSupportDisableLttCaption = IsOne(from.isMmrSupportDisableLttCaption);
    to.isCaptionDisabled = IsOne(from.isCaptionDisabled);
    to.isAllowShowCaption = IsOne(from.isAllowShowCaption);
    to.isAllowRequestCaption = IsOne(from.isAllowRequestCaption);
    to.isTranscriptPanelShownOnKR = IsOne(from.isTranscriptPanelShownOnKR);
    to.isAllowViewFullTranscript = IsOne(from.isAllowViewFullTranscript);
    return to;
}

VideoPageStatus FromKRCVideoPageStatus(const KRC::KRCVideoPageStatus &from) {
    VideoPageStatus to;
    to.isInFirstPage = from.isInFirstPage != 0;
    to.isInLastPage = from.isInLastPage != 0;
    to.canTurnOnVideo = PageVideoType(FromKRCPageVideoType(from.canTurnOnVideo));
    to.videoCountInCurrentPage = from.videoCountInCurrentPage;
    return to;
}

VideoThumbInfo FromKRCVideoThumbInfo(const KRC::KRCVideoThumbInfo &from) {
    VideoThumbInfo to;
    to.isSupported = IsOne(from.isSupported);
    to.position = VideoThumbPosition(FromKRCVideoThumbPosition(from.position));
    to.size = FromKRCVideoThumbSize(from.size);
    if (from.videoPageStatus.has_value()) to.pageStatus = FromKRCVideoPageStatus(*from.videoPageStatus);
    to.isThumbnailOnTop = IsOne(from.isThumbnailOnTop);
    return to;
}

PollingUserAction FromKRCPollingUserAction(const KRC::KRCPollingUserAction &from) {
    PollingUserAction to;
    to.actionType = static_cast<PollingActionType>(FromKRCPollingActionType(from.actionType));
    to.result = from.result;
    to.pollingID = ToText(from.pollingID);
    to.pollingStatus = static_cast<PollingStatus>(FromKRCPollingStatus(from.pollingStatus));
    to.myPollingStatus = static_cast<PollingStatus>(FromKRCPollingStatus(from.myPollingStatus));
    to.errorMessage = ToText(from.errorMessage);
    to.extraValue = from.actionValue.has_value() ? *from.actionValue : -1;
    return to;
}

ChatMessageSyncFilter FromKRCChatMessageSyncFilter(const KRC::KRCChatMessageSyncFilter &from) {
    ChatMessageSyncFilter to;
    to.syncType = FromKRCMeetingChatSyncType(from.syncType);
    to.sync = FromKRCMeetingChatMessageSubType(from.sync);
    to.loadSize = static_cast<int32_t>(from.loadSize);
    to.threadID = ToText(from.threadID);
    to.startVisibleTime = from.startVisibleTime;
    return to;
}

NDIUsageSettings FromKRCNDIUsageSettings(const KRC::KRCNDIUsageSettings &from) {
    NDIUsageSettings to;
    to.isPersistentNDIEnabled = IsOne(from.isPersistentNDIEnabled);
    to.isPersistentNDILocked = IsOne(from.isPersistentNDILocked);
    to.isNDIEnabledForPreMeeting = IsOne(from.isNDIEnabledForPreMeeting);
    to.resolution = NDIResolution(FromKRCNDIResolution(from.resolution));
    to.frameRate = NDIFrameRate(FromKRCNDIFrameRate(from.frameRate));
    for (KRC::KRCNDIResolution resolution : from.supportedResolutions)
        to.supportedResolutions.push_back(NDIResolution(FromKRCNDIResolution(resolution)));
    for (KRC::KRCNDIFrameRate frameRate : from.supportedFrameRates)
        to.supportedFrameRates.push_back(NDIFrameRate(FromKRCNDIFrameRate(frameRate)));
    to.outputCount = from.outputCount.has_value() ? *from.outputCount : 12;
    to.maxOutputCount = from.maxOutputCount.has_value() ? *from.maxOutputCount : 12;
    return to;
}

// A request carries the three switches and the format; the room's capabilities and counts stay empty.
KRC::KRCNDIUsageSettings ToKRCNDIUsageSettings(const NDIUsageSettings &from) {
    KRC::KRCNDIUsageSettings to;
    to.isPersistentNDIEnabled = from.isPersistentNDIEnabled ? 1 : 0;
    to.isPersistentNDILocked = from.isPersistentNDILocked ? 1 : 0;
    to.isNDIEnabledForPreMeeting = from.isNDIEnabledForPreMeeting ? 1 : 0;
    to.resolution = static_cast<KRC::KRCNDIResolution>(ToKRCNDIResolution(from.resolution));
    to.frameRate = static_cast<KRC::KRCNDIFrameRate>(ToKRCNDIFrameRate(from.frameRate));
    return to;
}

template <>
NewLTTCaptionLanguage
convert<NewLTTCaptionLanguage, KRC::KRCNewLTTCaptionLanguage>(const KRC::KRCNewLTTCaptionLanguage &from) {
    return FromKRCNewLTTCaptionLanguage(from);
}

} // namespace KRCSDK
