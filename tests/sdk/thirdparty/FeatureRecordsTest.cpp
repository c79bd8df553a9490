/*
 * Converts the core records for captions, video pages, polling, chat filters and NDI settings and
 * compares each public field with a literal. Fallbacks differ from field to field, 0 in some and
 * -1 in others, so each range is tested by itself with values on both sides of its edge. Optional
 * core values are tested both set and unset. The NDI settings are also written back to the core,
 * which carries fewer fields than reading does.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/FeatureRecordsConvert.h"

using namespace KRCSDK;

namespace {

// The short name is the same for each language, so the tests tell languages apart by number and
// display name.
KRC::KRCNewLTTCaptionLanguage Language(int32_t id, const char *name) { return {id, name, "xx"}; }

TEST(FeatureRecords, CaptionSettingsWithTheirLanguages) {
    KRC::KRCNewLTTCaptionInfo core;
    core.isNewLTTCaptionFeatureOn = 1;
    core.isAutomatedCaptionFeatureOn = 2; // only 1 counts
    core.isTranslatedCaptionFeatureOn = 1;
    core.isShowCaptionOn = 1;
    core.fontSize = 2;
    core.manualCaption = 1;
    core.isShowOriginalAndTranslated = 1;
    KRC::KRCNewLTTCaptionSpeakingLanguageInfo speaking;
    speaking.currentLanguage = Language(5, "German");
    speaking.availableLanguages = {Language(1, "English"), Language(5, "German")};
    core.speakingLanguageInfo = speaking;
    // The current translation language is left unset on purpose, and the public record must then
    // report language -1.
    KRC::KRCNewLTTCaptionTranslationInfo translation;
    translation.availableLanguages = {Language(9, "Japanese")};
    translation.recentlyUsedLanguages = {Language(2, "French"), Language(9, "Japanese")};
    core.translationInfo = translation;
    core.isCaptionDisabled = 1;
    core.isAllowRequestCaption = 1;
    core.isAllowViewFullTranscript = 1;

    const NewLTTCaptionInfo info = FromKRCNewLTTCaptionInfo(core);
    EXPECT_TRUE(info.isNewLTTCaptionFeatureOn);
    EXPECT_FALSE(info.isAutomatedCaptionFeatureOn);
    EXPECT_TRUE(info.isTranslationFeatureOn);
    EXPECT_TRUE(info.isManualCaptionFeatureOn);
    EXPECT_EQ(info.fontSize, 2);
    EXPECT_TRUE(info.isManualCaptionEnabled);
    EXPECT_TRUE(info.isShowOriginalAndTranslated);
    EXPECT_EQ(info.speakingLanguageInfo.currentSpeakingLanguage.language, 5);
    EXPECT_EQ(info.speakingLanguageInfo.currentSpeakingLanguage.displayName, "German");
    EXPECT_EQ(info.speakingLanguageInfo.currentSpeakingLanguage.abbreviatedName, "xx");
    // Asserting the size first keeps the index below within the list.
    ASSERT_EQ(info.speakingLanguageInfo.availableSpeakingLanguages.size(), 2u);
    EXPECT_EQ(info.speakingLanguageInfo.availableSpeakingLanguages[0].displayName, "English");
    EXPECT_EQ(info.translationInfo.currentTranslationLanguage.language, -1); // none chosen
    ASSERT_EQ(info.translationInfo.availableTranslationLanguages.size(), 1u);
    ASSERT_EQ(info.translationInfo.recentlyUsedTranslationLanguages.size(), 2u);
    EXPECT_EQ(info.translationInfo.recentlyUsedTranslationLanguages[1].language, 9);
    EXPECT_FALSE(info.isMmrSupportDisableLttCaption);
    EXPECT_TRUE(info.isCaptionDisabled);
    // isShowCaptionOn was set above, yet this stays false: showing captions and being allowed to
    // show them are separate flags.
    EXPECT_FALSE(info.isAllowShowCaption);
    EXPECT_TRUE(info.isAllowRequestCaption);
    EXPECT_FALSE(info.isTranscriptPanelShownOnKR);
    EXPECT_TRUE(info.isAllowViewFullTranscript);

    // Sizes 0 to 2 are carried, counting the 2 checked above, and larger ones become 0. 0xFFFFFFFF
    // would read as -1 in a signed 32-bit field, so it shows that the range is checked on the
    // unsigned value or that negatives are caught too.
    for (const auto &[size, expected] : {std::pair{0u, 0}, {1u, 1}, {3u, 0}, {0xFFFFFFFFu, 0}}) {
        core.fontSize = size;
        EXPECT_EQ(FromKRCNewLTTCaptionInfo(core).fontSize, expected) << size;
    }
    // With neither language group set, the current languages are -1 and the lists empty.
    const NewLTTCaptionInfo empty = FromKRCNewLTTCaptionInfo(KRC::KRCNewLTTCaptionInfo{});
    EXPECT_EQ(empty.speakingLanguageInfo.currentSpeakingLanguage.language, -1);
    EXPECT_TRUE(empty.speakingLanguageInfo.availableSpeakingLanguages.empty());
    EXPECT_EQ(empty.translationInfo.currentTranslationLanguage.language, -1);
    EXPECT_TRUE(empty.translationInfo.recentlyUsedTranslationLanguages.empty());
}

TEST(FeatureRecords, VideoPagesAndThumbnail) {
    // Type 3 is a known value that maps to -1, while unknown types such as 4 and -1 map to 0. A
    // negative result therefore does not mean an unknown type here.
    for (const auto &[type, expected] : {std::pair{1, 1}, {2, 2}, {3, -1}, {4, 0}, {-1, 0}}) {
        // The values are first-page flag, last-page flag, video type and video count.
        const KRC::KRCVideoPageStatus page{1, 0, static_cast<KRC::KRCPageVideoType>(type), 9};
        const VideoPageStatus status = FromKRCVideoPageStatus(page);
        EXPECT_EQ(status.canTurnOnVideo, expected) << type;
        EXPECT_TRUE(status.isInFirstPage);
        EXPECT_FALSE(status.isInLastPage);
        EXPECT_EQ(status.videoCountInCurrentPage, 9);
    }
    KRC::KRCVideoThumbInfo thumb;
    thumb.isSupported = 1;
    // Positions are renumbered and not copied: core 12 becomes public 8.
    thumb.position = static_cast<KRC::KRCVideoThumbPosition>(12);
    // Size 5 is out of range and comes out as 0.
    thumb.size = static_cast<KRC::KRCVideoThumbSize>(5);
    thumb.videoPageStatus = KRC::KRCVideoPageStatus{0, 1, static_cast<KRC::KRCPageVideoType>(2), 4};
    thumb.isThumbnailOnTop = 1;
    const VideoThumbInfo info = FromKRCVideoThumbInfo(thumb);
    EXPECT_TRUE(info.isSupported);
    EXPECT_EQ(info.position, 8); // down-left
    EXPECT_EQ(info.size, 0);
    EXPECT_TRUE(info.pageStatus.isInLastPage);
    EXPECT_EQ(info.pageStatus.canTurnOnVideo, 2);
    EXPECT_TRUE(info.isThumbnailOnTop);
    // A thumbnail record without a page status still gives a usable one with a count of 0.
    EXPECT_EQ(FromKRCVideoThumbInfo(KRC::KRCVideoThumbInfo{}).pageStatus.videoCountInCurrentPage, 0);
}

TEST(FeatureRecords, PollingActionsAndChatFilters) {
    KRC::KRCPollingUserAction action;
    // 7 is the last action type accepted; the second pass below uses 8, which becomes 0.
    action.actionType = static_cast<KRC::KRCPollingActionType>(7);
    action.result = 3;
    action.pollingID = "poll-1";
    action.pollingStatus = static_cast<KRC::KRCPollingStatus>(3);
    // The two status fields are guarded separately: 3 is carried in one while 4 becomes 0 in the
    // other.
    action.myPollingStatus = static_cast<KRC::KRCPollingStatus>(4);
    action.errorMessage = "closed";
    PollingUserAction a = FromKRCPollingUserAction(action);
    EXPECT_EQ(a.actionType, 7);
    EXPECT_EQ(a.result, 3);
    EXPECT_EQ(a.pollingID, "poll-1");
    EXPECT_EQ(a.pollingStatus, 3);
    EXPECT_EQ(a.myPollingStatus, 0);
    EXPECT_EQ(a.errorMessage, "closed");
    // No action value was set, and -1 says so; the explicit 0 set below must come out as 0.
    EXPECT_EQ(a.extraValue, -1);
    action.actionType = static_cast<KRC::KRCPollingActionType>(8);
    action.actionValue = 0;
    a = FromKRCPollingUserAction(action);
    EXPECT_EQ(a.actionType, 0);
    EXPECT_EQ(a.extraValue, 0);

    KRC::KRCChatMessageSyncFilter filter;
    filter.syncType = static_cast<KRC::KRCMeetingChatSyncType>(2);
    // Sync type 2 is known, but subtype 3 is not and becomes 0.
    filter.sync = static_cast<KRC::KRCMeetingChatMessageSubType>(3);
    filter.sessionID = "s";
    filter.loadSize = 50;
    filter.threadID = "t-1";
    // The number does not fit in 32 bits, so a narrowing anywhere on the way would change it.
    filter.startVisibleTime = 1700000000000;
    const ChatMessageSyncFilter f = FromKRCChatMessageSyncFilter(filter);
    EXPECT_EQ(f.syncType, 2);
    EXPECT_EQ(f.sync, 0);
    EXPECT_EQ(f.loadSize, 50);
    EXPECT_EQ(f.threadID, "t-1");
    EXPECT_EQ(f.startVisibleTime, 1700000000000);
}

TEST(FeatureRecords, NdiUsageSettingsRoundTrip) {
    KRC::KRCNDIUsageSettings core;
    core.isPersistentNDIEnabled = 1;
    core.isPersistentNDILocked = 2;
    core.isNDIEnabledForPreMeeting = 1;
    core.resolution = static_cast<KRC::KRCNDIResolution>(2);
    // Frame rate 7 is unknown and becomes -1, not 0, because 0 is a real value in these NDI
    // enumerations, as resolution 0 meaning 360P shows.
    core.frameRate = static_cast<KRC::KRCNDIFrameRate>(7);
    core.supportedResolutions = {static_cast<KRC::KRCNDIResolution>(0), static_cast<KRC::KRCNDIResolution>(3)};
    core.supportedFrameRates = {static_cast<KRC::KRCNDIFrameRate>(3), static_cast<KRC::KRCNDIFrameRate>(7)};
    core.maxOutputCount = 4;
    const NDIUsageSettings s = FromKRCNDIUsageSettings(core);
    EXPECT_TRUE(s.isPersistentNDIEnabled);
    EXPECT_FALSE(s.isPersistentNDILocked);
    EXPECT_TRUE(s.isNDIEnabledForPreMeeting);
    EXPECT_EQ(s.resolution, 2);
    EXPECT_EQ(s.frameRate, -1);
    // An unknown entry is kept in its place as Unknown and not dropped, so the list stays as long
    // as the core's.
    EXPECT_EQ(s.supportedResolutions, (std::vector<NDIResolution>{NDIResolution360P, NDIResolutionUnknown}));
    EXPECT_EQ(s.supportedFrameRates, (std::vector<NDIFrameRate>{NDIFrameRate50FPS, NDIFrameRateUnknown}));
    // The core's output count was left unset, and the public record then reports 12; the maximum
    // of 4 was set and is carried.
    EXPECT_EQ(s.outputCount, 12);
    EXPECT_EQ(s.maxOutputCount, 4);

    // Writing back carries the switches, the resolution and the frame rate. The supported lists
    // and the output counts are left unset, so they cannot be recovered from this record.
    const KRC::KRCNDIUsageSettings back = ToKRCNDIUsageSettings(s);
    EXPECT_EQ(back.isPersistentNDIEnabled, 1);
    EXPECT_EQ(back.isPersistentNDILocked, 0);
    EXPECT_EQ(back.isNDIEnabledForPreMeeting, 1);
    EXPECT_EQ(back.resolution, 2);
    EXPECT_EQ(back.frameRate, -1);
    EXPECT_TRUE(back.supportedResolutions.empty());
    EXPECT_FALSE(back.outputCount.has_value());
    EXPECT_FALSE(back.maxOutputCount.has_value());
    // A second read must agree with the first, including the frame rate of -1, which survives the
    // trip as unknown.
    const NDIUsageSettings again = FromKRCNDIUsageSettings(back);
    EXPECT_EQ(again.resolution, s.resolution);
    EXPECT_EQ(again.frameRate, s.frameRate);
    EXPECT_EQ(again.isPersistentNDIEnabled, s.isPersistentNDIEnabled);

    NDIUsageSettings out;
    // 3 is beyond the known resolutions and is written as -1, while 60 FPS is written as 5.
    out.resolution = NDIResolution(3);
    out.frameRate = NDIFrameRate60FPS;
    EXPECT_EQ(ToKRCNDIUsageSettings(out).resolution, -1);
    EXPECT_EQ(ToKRCNDIUsageSettings(out).frameRate, 5);
}

} // namespace
