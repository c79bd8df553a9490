/*
 * Describes captions, video paging, polls, chat loading and NDI output as plain value records that
 * start in a defined state. The small records nest into larger ones: a language sits in the
 * speaking and translation records, which sit in NewLTTCaptionInfo, and VideoPageStatus sits in
 * VideoThumbInfo. Copying an outer record therefore copies all it holds, and no two records share
 * data. Some fields use the enum types declared here, while others keep a plain int32_t with the
 * enum named beside it.
 */
#pragma once
// Public records of in-meeting features: caption languages and settings, video pages and the
// thumbnail, polling actions, chat synchronisation filters and NDI usage.

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

// Not a direction mask, although the first values look like one: UpRight is 3 = Up | Right, but
// Down | Right would be 6, which is Left, while DownRight is 5. Use the named corners and never
// combine sides.
enum VideoThumbPosition : int32_t {
    VideoThumbPositionCenter = 0,
    VideoThumbPositionUp = 1,
    VideoThumbPositionRight = 2,
    VideoThumbPositionUpRight = 3,
    VideoThumbPositionDown = 4,
    VideoThumbPositionDownRight = 5,
    VideoThumbPositionLeft = 6,
    VideoThumbPositionUpLeft = 7,
    VideoThumbPositionDownLeft = 8,
};

// The view whose video pages are turned.
enum PageVideoType : int32_t {
    PageVideoTypeOther = -1,
    PageVideoTypeGallery = 0,
    PageVideoTypeFloatingStrip = 1,
    PageVideoTypeDynamicLayout = 2,
};

// language decides whether a language is set; 0 is not the empty value, so test against -1 and not
// for truth.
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

enum ClosedCaptionFontSize : int32_t {
    ClosedCaptionFontSizeSmall = 0,
    ClosedCaptionFontSizeMedium = 1,
    ClosedCaptionFontSizeLarge = 2,
};

// The feature flags and the states are held apart: manual captions have both
// isManualCaptionFeatureOn and isManualCaptionEnabled, and neither follows from the other in this
// record.
struct NewLTTCaptionInfo {
    bool isNewLTTCaptionFeatureOn = false;
    bool isAutomatedCaptionFeatureOn = false;
    bool isTranslationFeatureOn = false;
    bool isManualCaptionFeatureOn = false;
    ClosedCaptionFontSize fontSize = ClosedCaptionFontSizeSmall;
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

// A single page is both first and last, so the two flags do not exclude each other. An unfilled
// record has both false, which looks like a middle page; its video count of 0 gives it away.
struct VideoPageStatus {
    bool isInFirstPage = false;
    bool isInLastPage = false;
    PageVideoType canTurnOnVideo = PageVideoTypeGallery;
    int32_t videoCountInCurrentPage = 0;
};

struct VideoThumbInfo {
    bool isSupported = false;
    VideoThumbPosition position = VideoThumbPositionCenter;
    int32_t size = 0; // VideoThumbSize
    VideoPageStatus pageStatus;
    bool isThumbnailOnTop = false;
};

// What was done to a poll, as opposed to PollingStatus, the state it is in. The numbers agree only
// at first: Start and Open are 1, Close and Closed are 2, but Share is 4 while ShareResult is 3.
// Never cast one to the other.
enum PollingActionType : int32_t {
    PollingActionTypeFetch = 0,
    PollingActionTypeStart = 1,
    PollingActionTypeClose = 2,
    PollingActionTypeSubmit = 3,
    PollingActionTypeShare = 4,
    PollingActionTypeStop = 5, // stop sharing the results
    PollingActionTypeError = 6,
    PollingActionTypeReopen = 7,
};

enum PollingStatus : int32_t {
    PollingStatusNotStart = 0,
    PollingStatusOpen = 1,
    PollingStatusClosed = 2,
    PollingStatusShareResult = 3,
};

struct PollingUserAction {
    PollingActionType actionType = PollingActionTypeFetch;
    int32_t result = 0;
    std::string pollingID;
    PollingStatus pollingStatus = PollingStatusNotStart;
    PollingStatus myPollingStatus = PollingStatusNotStart;
    std::string errorMessage;
    int32_t extraValue = -1;
};

// Both enum values are raw int32_t, so the compiler does not notice if syncType and sync are
// swapped.
struct ChatMessageSyncFilter {
    int32_t syncType = 0; // MeetingChatSyncType
    int32_t sync = 0;     // MeetingChatMessageSubType
    int32_t loadSize = 0;
    std::string threadID;
    int64_t startVisibleTime = 0;
};

enum NDIResolution : int32_t {
    NDIResolutionUnknown = -1,
    NDIResolution360P = 0,
    NDIResolution720P = 1,
    NDIResolution1080P = 2,
};

// The number is a position in the list, not a rate, and differs from HWIOVideoFrameRate: 60 fps is
// 5 here and 4 there. 29.97 and 59.94 are the NTSC rates 30000/1001 and 60000/1001, distinct from
// 30 and 60.
enum NDIFrameRate : int32_t {
    NDIFrameRateUnknown = -1,
    NDIFrameRate25FPS = 0,
    NDIFrameRate29_97FPS = 1,
    NDIFrameRate30FPS = 2,
    NDIFrameRate50FPS = 3,
    NDIFrameRate59_94FPS = 4,
    NDIFrameRate60FPS = 5,
};

// Resolution and frame rate start as Unknown and the supported lists start empty, so an unfilled
// record offers no choice, although its output count already stands at the maximum of 12.
struct NDIUsageSettings {
    bool isPersistentNDIEnabled = false;
    bool isPersistentNDILocked = false;
    bool isNDIEnabledForPreMeeting = false;
    NDIResolution resolution = NDIResolutionUnknown;
    NDIFrameRate frameRate = NDIFrameRateUnknown;
    std::vector<NDIResolution> supportedResolutions;
    std::vector<NDIFrameRate> supportedFrameRates;
    int32_t outputCount = 12;
    int32_t maxOutputCount = 12;
};

} // namespace KRCSDK
