#pragma once
// Public records of in-meeting features: caption languages and settings, video pages and the
// thumbnail, polling actions, chat synchronisation filters and NDI usage.

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

struct NewLTTCaptionLanguage {
    int32_t language = -1; // -1: none
    std::string displayName;
    std::string abbreviatedName;
};

struct NewLTTCaptionSpeakingLanguageInfo {
    NewLTTCaptionLanguage currentSpeakingLanguage;
    std::vector<NewLTTCaptionLanguage> availableSpeakingLanguages;
};

struct NewLTTCaptionTranslationInfo {
    NewLTTCaptionLanguage currentTranslationLanguage;
    std::vector<NewLTTCaptionLanguage> availableTranslationLanguages;
    std::vector<NewLTTCaptionLanguage> recentlyUsedTranslationLanguages;
};

struct NewLTTCaptionInfo {
    bool isNewLTTCaptionFeatureOn = false;
    bool isAutomatedCaptionFeatureOn = false;
    bool isTranslationFeatureOn = false;
    bool isManualCaptionFeatureOn = false;
    int32_t fontSize = 0; // ClosedCaptionFontSize
    bool isManualCaptionEnabled = false;
    bool isShowOriginalAndTranslated = false;
    NewLTTCaptionSpeakingLanguageInfo speakingLanguageInfo;
    NewLTTCaptionTranslationInfo translationInfo;
    bool isMmrSupportDisableLttCaption = false;
    bool isCaptionDisabled = false;
    bool isAllowShowCaption = false;
    bool isAllowRequestCaption = false;
    bool isTranscriptPanelShownOnKR = false;
    bool isAllowViewFullTranscript = false;
};

struct VideoPageStatus {
    bool isInFirstPage = false;
    bool isInLastPage = false;
    int32_t canTurnOnVideo = 0; // PageVideoType
    int32_t videoCountInCurrentPage = 0;
};

struct VideoThumbInfo {
    bool isSupported = false;
    int32_t position = 0; // VideoThumbPosition
    int32_t size = 0;     // VideoThumbSize
    VideoPageStatus pageStatus;
    bool isThumbnailOnTop = false;
};

struct PollingUserAction {
    int32_t actionType = 0; // PollingActionType
    int32_t result = 0;
    std::string pollingID;
    int32_t pollingStatus = 0;   // PollingStatus
    int32_t myPollingStatus = 0; // PollingStatus
    std::string errorMessage;
    int32_t extraValue = -1;
};

struct ChatMessageSyncFilter {
    int32_t syncType = 0; // MeetingChatSyncType
    int32_t sync = 0;     // MeetingChatMessageSubType
    int32_t loadSize = 0;
    std::string threadID;
    int64_t startVisibleTime = 0;
};

struct NDIUsageSettings {
    bool isPersistentNDIEnabled = false;
    bool isPersistentNDILocked = false;
    bool isNDIEnabledForPreMeeting = false;
    int32_t resolution = -1; // NDIResolution
    int32_t frameRate = -1;  // NDIFrameRate
    std::vector<int32_t> supportedResolutions;
    std::vector<int32_t> supportedFrameRates;
    int32_t outputCount = 12;
    int32_t maxOutputCount = 12;
};

} // namespace KRCSDK
