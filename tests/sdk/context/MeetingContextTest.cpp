/*
 * Checks KRCMeetingContext by itself, without a session: what its setters store and post, what its
 * getters return for absent or out-of-range input, and how its participant lists live and
 * announce. Setters are called on the context, the posts travel through the notification centre of
 * kRoom, and a probe subscribed beforehand records them for comparison. Contexts built for the
 * same room share that centre, so a probe hears any of them. Tests with tables build a fresh
 * context for each row where leftovers of an earlier row would change the result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KvoProbe.h"

using namespace KRC;
using namespace ctxtest;

namespace {

// The null second argument stands where a session would be, so no timer runs and lists post only
// when a test makes them. Probes are locals of the test bodies and unsubscribe before TearDown
// cleans up the centres, while ctx is a member and is destroyed after TearDown.
struct MeetingContext : testing::Test {
    void TearDown() override { KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
    std::unique_ptr<KRCMeetingContext> ctx = std::make_unique<KRCMeetingContext>(kRoom, nullptr);
};

// Fills just the two fields that the lookup by GUID needs: the GUID it searches for and the id it
// returns.
KRCParticipant Participant(int id, const char *guid) {
    KRCParticipant p;
    p.id = id;
    p.userGUID = guid;
    return p;
}

// Builds a record whose parts can be told apart by user ID, mute state and number of speakers. The
// speakers themselves are default elements, so tests compare the size of the list and not its
// content.
KRCFarEndAudioControllingUserDeviceInfo FarEnd(int userID, int muteState = 0, size_t speakers = 0) {
    KRCFarEndAudioControllingUserDeviceInfo info;
    info.userID = userID;
    info.muteState = muteState;
    info.speakers.resize(speakers);
    return info;
}

} // namespace

// Every notifying setter posts its own name with (new, old) on every call; the first old value
// is the field's initial value (0 or a default record for optionals set from a plain value).
TEST_F(MeetingContext, EveryNotifyingSetterPostsItsNameWithNewAndOldValue) {
    // The generic lambda lets each setter bring its own argument type. No call below passes an
    // initial value, so the pack is empty and the default argument applies, a default-constructed
    // value. For an int setter the calls are 3, 5, 5 and the expected (new, old) pairs are (3, 0),
    // (5, 3), (5, 5).
    auto Check = [this](auto setter, const char *name, auto... initial) {
        CheckNotifyingSetter(*ctx, setter, name, initial...);
    };
    // All checks run on the same context, so a setter may be listed once only: a second check
    // would find the last sample in the field where the initial value is expected. For record
    // types Sample and Same do not vary the content, so these rows check the name, the value type
    // and the number of posts.
    Check(&KRCMeetingContext::SetMeetingInfo, "kvoMeetingInfo");
    Check(&KRCMeetingContext::SetDataCenterRegionMessage, "kvoDataCenterRegionMessage");
    Check(&KRCMeetingContext::SetMeetingLocked, "kvoMeetingLocked");
    Check(&KRCMeetingContext::SetInWebinarPracticeSession, "kvoIsInWebinarPracticeSession");
    Check(&KRCMeetingContext::SetDisplayTopBanner, "kvoDisplayTopBanner");
    Check(&KRCMeetingContext::SetHifiMusicMode, "kvoHifiMusicMode");
    Check(&KRCMeetingContext::SetLiveStreamStatusInfo, "kvoLiveStreamStatusInfo");
    Check(&KRCMeetingContext::SetLiveStreamUnencrypted, "kvoLiveStreamUnencrypted");
    Check(&KRCMeetingContext::SetFocusModeOptions, "kvoFocusModeOptions");
    Check(&KRCMeetingContext::SetAudioStatus, "kvoAudioStatus");
    Check(&KRCMeetingContext::SetAudioTroubleShootingStatus, "kvoAudioTroubleShootingStatus");
    Check(&KRCMeetingContext::SetOnEntryMuted, "kvoOnEntryMuted");
    Check(&KRCMeetingContext::SetAllowPlayJoinAndLeaveSound, "kvoAllowPlayJoinAndLeaveSound");
    Check(&KRCMeetingContext::SetVideoStatus, "kvoVideoStatus");
    Check(&KRCMeetingContext::SetVideoLayoutStatus, "kvoVideoLayoutStatus");
    Check(&KRCMeetingContext::SetVideoThumbInfo, "kvoVideoThumbInfo");
    Check(&KRCMeetingContext::SetVideoPageStatus, "kvoVideoPageStatus");
    Check(&KRCMeetingContext::SetScreenLayoutStatus, "kvoScreenLayoutStatus");
    Check(&KRCMeetingContext::SetVideoOrderInfo, "kvoVideoOrderInfo");
    // This setter takes an optional, so the probe records optionals: the first old value is an
    // absent one, and the samples are present ones holding 3 and 5.
    Check(&KRCMeetingContext::SetAutoSwitchSpeakerEnabled, "kvoAutoSwitchSpeakerEnabled");
    Check(&KRCMeetingContext::SetNdiUsageInfo, "kvoNdiUsageInfo");
    Check(&KRCMeetingContext::SetShowUpTo49PerPageInGallery, "kvoShowUpTo49PerPageInGallery");
    Check(&KRCMeetingContext::SetAttendeeViewLayout, "kvoAttendeeViewLayout");
    Check(&KRCMeetingContext::SetAttendeeViewLayoutEnableShareContentOnly,
          "kvoAttendeeViewLayoutEnableShareContentOnly");
    Check(&KRCMeetingContext::SetSharingStatus, "kvoSharingStatus");
    Check(&KRCMeetingContext::SetKRWSharingStatus, "kvoKRWSharingStatus");
    Check(&KRCMeetingContext::SetAirPlayBlackMagicStatus, "kvoAirPlayBlackMagicStatus");
    Check(&KRCMeetingContext::SetCameraSharingStatus, "kvoCameraSharingStatus");
    Check(&KRCMeetingContext::SetWhiteboardShareStatus, "kvoWhiteboardShareStatus");
    Check(&KRCMeetingContext::SetShareSources, "kvoShareSources");
    Check(&KRCMeetingContext::SetKRWShareSources, "kvoKRWShareSources");
    Check(&KRCMeetingContext::SetKRWUserID, "kvoKRWUserID");
    Check(&KRCMeetingContext::SetSharingAnnotationInfo, "kvoSharingAnnotationInfo");
    Check(&KRCMeetingContext::SetAttendeesWhiteboardsInfo, "kvoAttendeesWhiteboardsInfo");
    Check(&KRCMeetingContext::SetWhiteboardSettingsInfo, "kvoWhiteboardSettingsInfo");
    Check(&KRCMeetingContext::SetHDMI60FpsShareInfo, "kvoHDMI60FpsShareInfo");
    Check(&KRCMeetingContext::SetSlideControlInfos, "kvoSlideControlInfos");
    Check(&KRCMeetingContext::SetDocsShareSettingsInfo, "kvoDocsShareSettingsInfo");
    Check(&KRCMeetingContext::SetWebinarPanelistCount, "kvoWebinarPanelistCount");
    Check(&KRCMeetingContext::SetWebinarAttendeeCount, "kvoWebinarAttendeeCount");
    Check(&KRCMeetingContext::SetWebinarRaisedHandCount, "kvoWebinarRaisedHandCount");
    Check(&KRCMeetingContext::SetWebinarUnencryptedAttendeeCount, "kvoWebinarUnencryptedAttendeeCount");
    Check(&KRCMeetingContext::SetWebinarUnencryptedPhoneCount, "kvoWebinarUnencryptedPhoneCount");
    Check(&KRCMeetingContext::SetInCallingNumberList, "kvoInCallingNumberList");
    Check(&KRCMeetingContext::SetCanRaiseHandForAttendee, "kvoCanRaiseHandForAttendee");
    Check(&KRCMeetingContext::SetCanAttendeeViewParticipantCount, "kvoCanAttendeeViewParticipantCount");
    Check(&KRCMeetingContext::SetHideProfilePictures, "kvoHideProfilePictures");
    Check(&KRCMeetingContext::SetHasRemoteControlAdmin, "kvoHasRemoteControlAdmin");
    Check(&KRCMeetingContext::SetHasRemoteControlAssistant, "kvoHasRemoteControlAssistant");
    Check(&KRCMeetingContext::SetAudioParticipantsShowed, "kvoAudioParticipantsShowed");
    Check(&KRCMeetingContext::SetCanAttendeesUnmuteThemselves, "kvoCanAttendeesUnmuteThemselves");
    Check(&KRCMeetingContext::SetAllowAttendeesRenameThemselves, "kvoAllowAttendeesRenameThemselves");
    // The field is optional but the setter takes a plain int, so the post carries ints and the
    // absent field is reported as old value 0.
    Check(&KRCMeetingContext::SetCanAttendeesStartVideo, "kvoCanAttendeesStartVideo");
    Check(&KRCMeetingContext::SetHideFullRoomViewUserIDs, "kvoHideFullRoomViewUserIDs");
    Check(&KRCMeetingContext::SetCloudRecordingNotificationEmail, "kvoCloudRecordingNotificationEmail");
    Check(&KRCMeetingContext::SetMeetingRecordingInfo, "kvoMeetingRecordingInfo");
    Check(&KRCMeetingContext::SetNeedPromptStartRecordingDisclaimer, "kvoNeedPromptStartRecordingDisclaimer");
    Check(&KRCMeetingContext::UpdateRecordingPermissionInfo, "kvoRecordingPermissionInfo");
    Check(&KRCMeetingContext::SetSpeakerSwitchingEnabledOnWeb, "kvoSpeakerSwitchingEnabledOnWeb");
    Check(&KRCMeetingContext::SetSpeakerSwitchingEnabledOnKR, "kvoSpeakerSwitchingEnabledOnKR");
    Check(&KRCMeetingContext::SetSpeakerSwitchingPresetStartIndex, "kvoSpeakerSwitchingPresetStartIndex");
    Check(&KRCMeetingContext::SetMainCameraControlInfo, "kvoMainCameraControlInfo");
    Check(&KRCMeetingContext::SetMultiCameraControlInfos, "kvoMultiCameraControlInfos");
    Check(&KRCMeetingContext::SetPinShareWarningType, "kvoPinShareWarningType");
    // The argument is a vector, for which the samples are lists of 3 and 5 default elements. Old
    // and new values are compared by size alone.
    Check(&KRCMeetingContext::SetPinStatusOfScreens, "kvoPinStatusOfScreens");
    Check(&KRCMeetingContext::SetKRWPinStatusOfScreen, "kvoKRWPinStatusOfScreen");
    Check(&KRCMeetingContext::SetConfidenceMonitorPinStatusOfScreen, "kvoConfidenceMonitorPinStatusOfScreen");
    Check(&KRCMeetingContext::SetSpotlightStatus, "kvoSpotlightStatus");
    Check(&KRCMeetingContext::SetMeetingChatPrivilege, "kvoMeetingChatPrivilege");
    Check(&KRCMeetingContext::SetChatMessageCount, "kvoChatMessageCount");
    Check(&KRCMeetingContext::SetIsShowChatNotificationOnKR, "kvoIsShowChatNotificationOnKR");
    Check(&KRCMeetingContext::SetIsShowChatListOnKR, "kvoIsShowChatListOnKR");
    Check(&KRCMeetingContext::SetCanAutoIntoWaitingRoomOnEntry, "kvoCanAutoIntoWaitingRoomOnEntry");
    Check(&KRCMeetingContext::SetAdmitGuestEnabled, "kvoAdmitGuestEnabled");
    Check(&KRCMeetingContext::SetInSilentMode, "kvoInSilentMode");
    Check(&KRCMeetingContext::SetSilentModeForNoHost, "kvoSilentModeForNoHost");
    Check(&KRCMeetingContext::SetPutInByManual, "kvoPutInByManual");
    Check(&KRCMeetingContext::SetSilentModeJoinFlowInfo, "kvoSilentModeJoinFlowInfo");
    Check(&KRCMeetingContext::SetBreakoutSessionInfo, "kvoBreakoutSessionInfo");
    Check(&KRCMeetingContext::SetBreakoutRoomInfoList, "kvoBreakoutRoomInfoList");
    Check(&KRCMeetingContext::SetClosedCaptionInfo, "kvoClosedCaptionInfo");
    Check(&KRCMeetingContext::SetLiveTranscriptionInfo, "kvoLiveTranscriptionInfo");
    Check(&KRCMeetingContext::SetNewLTTCaptionInfo, "kvoNewLTTCaptionInfo");
    Check(&KRCMeetingContext::SetInterpretLanguageInfoList, "kvoInterpretLanguageInfoList");
    Check(&KRCMeetingContext::SetArchivingStatusInfo, "kvoArchivingStatusInfo");
    // The posted name does not follow the setter's name here. Observers subscribe by the string,
    // so the string is what has to stay the same.
    Check(&KRCMeetingContext::SetKaloPhoneACRStatusInfo, "kvoPhoneACRArchivingStatusInfo");
    Check(&KRCMeetingContext::SetMeetingDisclaimer, "kvoMeetingDisclaimer");
    Check(&KRCMeetingContext::SetReactionStatisticsInfo, "kvoReactionStatisticsInfo");
    Check(&KRCMeetingContext::SetReactionStatus, "kvoReactionStatus");
    Check(&KRCMeetingContext::SetHasNewAppSignaling, "kvoHasNewAppSignaling");
    Check(&KRCMeetingContext::SetAppSignalingInfo, "kvoAppSignalingInfo");
    Check(&KRCMeetingContext::SetAppSignalingPermissionLink, "kvoAppSignalingPermissionLink");
    Check(&KRCMeetingContext::SetAppsProto, "kvoAppsProto");
    Check(&KRCMeetingContext::SetUnnamedSmartTagUsers, "kvoUnnamedSmartTagUsers");
    Check(&KRCMeetingContext::SetIsSmartNameTagEnabled, "kvoIsSmartNameTagEnabled");
    Check(&KRCMeetingContext::SetIsSmartNameTagSupport, "kvoIsSmartNameTagSupport");
    Check(&KRCMeetingContext::SetSmartSpeakerTagUsers, "kvoSmartSpeakerTagUsers");
    Check(&KRCMeetingContext::SetIsSmartSpeakerTagEnabled, "kvoIsSmartSpeakerTagEnabled");
    Check(&KRCMeetingContext::SetIsSmartSpeakerTagSupport, "kvoIsSmartSpeakerTagSupport");
    Check(&KRCMeetingContext::SetMeetingQueryInfo, "kvoMeetingQueryInfo");
    Check(&KRCMeetingContext::SetMeetingSummaryInfo, "kvoMeetingSummaryInfo");
    Check(&KRCMeetingContext::SetBackstageInfo, "kvoBackstageInfo");
    Check(&KRCMeetingContext::SetMeetingQASettings, "kvoMeetingQASettings");
    Check(&KRCMeetingContext::SetWebinarBORList, "kvoWebinarBORList");
    // The setter ends in Ifo while the posted name ends in Info; each has to be written as it
    // stands.
    Check(&KRCMeetingContext::SetWebinarBOSessionIfo, "kvoWebinarBOSessionInfo");
    Check(&KRCMeetingContext::SetMeetingPAAPCollectionOption, "kvoMeetingPAAPCollectionOption");
}

// The stored value moves into the change as its old value: the field still ends with the new one, also when
// the setter is handed the stored value itself.
TEST_F(MeetingContext, ASetterKeepsTheNewValueAlsoWhenGivenTheStoredOne) {
    // Subscribed before the first call, so both posts are recorded: the one that fills the field
    // and the one that stores it into itself.
    KvoProbe<KRCNDIUsageInfo> probe("kvoNdiUsageInfo");
    KRCNDIUsageInfo usage;
    usage.isNDIEnabled = true;
    usage.maxCount = 4;
    usage.sources.resize(3);
    // Marks the last element, so that the checks can tell a kept list from one that merely has the
    // right size.
    usage.sources[2].ndiIndex = 7;
    ctx->SetNdiUsageInfo(usage);
    // The argument may refer to the field itself. If the setter moved the field out as the old
    // value before it had secured the argument, it would store an emptied record here.
    ctx->SetNdiUsageInfo(ctx->GetNdiUsageInfo());
    ASSERT_EQ(probe.posts.size(), 2u);
    // Fatal on a wrong size. In the second post, an empty new value would mean that the argument
    // was lost in the move.
    for (const auto &post : probe.posts) ASSERT_EQ(post.newValue.sources.size(), 3u);
    // The first old value is the initial record, which has no sources.
    EXPECT_TRUE(probe.posts[0].oldValue.sources.empty());
    // The old value of the second post must be as complete as the new one, so both are real
    // records and neither is a moved-from shell.
    ASSERT_EQ(probe.posts[1].oldValue.sources.size(), 3u);
    EXPECT_EQ(probe.posts[1].oldValue.sources[2].ndiIndex, 7);
    // The last checks read the field and not the posts, since a post could be right while the
    // stored record had lost its list.
    const KRCNDIUsageInfo &stored = ctx->GetNdiUsageInfo();
    EXPECT_TRUE(stored.isNDIEnabled);
    EXPECT_EQ(stored.maxCount, 4);
    ASSERT_EQ(stored.sources.size(), 3u);
    EXPECT_EQ(stored.sources[2].ndiIndex, 7);
}

// An optional field can be set from a plain value, which makes it present, or from an optional,
// which can also make it absent again. The Has getters tell absent from present; the Is getters
// give false for absent and for a present 0 alike.
TEST_F(MeetingContext, OptionalFieldsFromPlainValuesAndFromOptionals) {
    KvoProbe<int> startVideo("kvoCanAttendeesStartVideo");
    EXPECT_FALSE(ctx->GetCanAttendeesStartVideo().has_value());
    ctx->SetCanAttendeesStartVideo(1);
    ASSERT_EQ(startVideo.posts.size(), 1u);
    // The field was absent, and the int post has no way to say so: it reports 0.
    EXPECT_EQ(startVideo.posts[0].oldValue, 0);
    ASSERT_TRUE(ctx->GetCanAttendeesStartVideo().has_value());
    EXPECT_EQ(ctx->GetCanAttendeesStartVideo().Get(), 1);

    // Optional argument: the field takes the argument's present flag.
    ctx->SetAutoSwitchSpeakerEnabled(Pmx::OptionalField<int>(0));
    EXPECT_TRUE(ctx->HasAutoSwitchSpeakerEnabled());
    EXPECT_FALSE(ctx->IsAutoSwitchSpeakerEnabled());
    // 2 counts as enabled as well, so the getter must not compare with 1.
    ctx->SetAutoSwitchSpeakerEnabled(Pmx::OptionalField<int>(2));
    EXPECT_TRUE(ctx->IsAutoSwitchSpeakerEnabled());
    // An empty optional takes the earlier 2 away, so the field does not keep its last value.
    ctx->SetAutoSwitchSpeakerEnabled(Pmx::OptionalField<int>());
    EXPECT_FALSE(ctx->HasAutoSwitchSpeakerEnabled());
    EXPECT_FALSE(ctx->IsAutoSwitchSpeakerEnabled());

    ctx->SetAttendeeViewLayoutEnableShareContentOnly(Pmx::OptionalField<int>(1));
    EXPECT_TRUE(ctx->IsAttendeeViewLayoutEnableShareContentOnly());
    // The setter above touched only its own field; this neighbouring optional is still absent.
    EXPECT_FALSE(ctx->HasShowUpTo49PerPageInGallery());
    // A plain 0 is a value too: the field becomes present although it holds the same number as a
    // default int.
    ctx->SetShowUpTo49PerPageInGallery(0);
    EXPECT_TRUE(ctx->HasShowUpTo49PerPageInGallery());

    // Record argument: the field becomes present; the value read is the stored one either way.
    EXPECT_FALSE(ctx->HasScreenLayoutStatus());
    // Even a default record makes the field present, so presence cannot be worked out by comparing
    // the content with a default.
    ctx->SetScreenLayoutStatus(KRCScreenLayoutStatus());
    EXPECT_TRUE(ctx->HasScreenLayoutStatus());
    EXPECT_FALSE(ctx->HasAudioTroubleShootingStatus());
    KRCAudioTroubleShootingStatus trouble;
    trouble.timeLeft = 3;
    ctx->SetAudioTroubleShootingStatus(trouble);
    EXPECT_TRUE(ctx->HasAudioTroubleShootingStatus());
    EXPECT_EQ(ctx->GetAudioTroubleShootingStatus().timeLeft, 3);
}

// Values a fresh context gives before anything is written. Callers rely on them to tell "not told
// yet" from a real value, above all where the getter returns an optional.
TEST_F(MeetingContext, InitialValuesOfDirectlyWrittenFields) {
    // The one number here that is not zero, so default initialization of the field would not be
    // enough.
    EXPECT_EQ(ctx->GetThumbnailsPosition(), -1);
    EXPECT_EQ(ctx->GetMeetingType(), 0);
    EXPECT_FALSE(ctx->GetIsShowPollOverlay().has_value());
    EXPECT_TRUE(ctx->GetInchargeDeviceID().empty());
    EXPECT_FALSE(ctx->GetWebinarBOEndTimeStamp().has_value());
    EXPECT_FALSE(ctx->GetWebinarBOCountDownEndTimeStamp().has_value());
    // No permission is read as "none" before the room has said which it is.
    EXPECT_EQ(ctx->GetRecordingPermissionInfo().permission, KRCLocalRecordingPermissionUnknown);
}

// Two independent sources decide the result and either one is enough: a backstage status of 3, 4
// or 5, or a local state of 2, 4 or 5. Row {1, 5} is true through the local state alone, {3, 0}
// through the backstage status alone, and {2, 3} is false because neither value is in its set.
TEST_F(MeetingContext, IsSwitchingMeeting) {
    struct Row {
        int backstageStatus; // -2: no backstage info
        int localState;
        bool switching;
    };
    // The values 0 to 5 are covered for both sources, and -1 for the backstage status. Local state
    // 3 lies between two switching values and must not count, so a range check from 2 upward would
    // be wrong.
    const Row rows[] = {
        {-2, 0, false}, {-1, 0, false}, {0, 0, false},  {1, 1, false}, {2, 3, false}, {3, 0, true}, {4, 0, true},
        {5, 0, true},   {-2, 2, true},  {-2, 3, false}, {-2, 4, true}, {-2, 5, true}, {1, 5, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.backstageStatus << "/" << row.localState);
        // A new context for each row, because backstage info set by one row would otherwise still
        // be there in a later row that wants none.
        KRCMeetingContext fresh(kRoom, nullptr);
        // The setter is skipped altogether for -2, so these rows test a context that never
        // received backstage info, which differs from one that holds a status of -1.
        if (row.backstageStatus != -2) {
            KRCBackstageInfo info;
            info.status = KRCBackstageStatus(row.backstageStatus);
            fresh.SetBackstageInfo(info);
        }
        KRCWebinarBOSessionInfo bo;
        bo.localState = KRCWebinarBOSessionLocalState(row.localState);
        fresh.SetWebinarBOSessionIfo(bo);
        EXPECT_EQ(fresh.IsSwitchingMeeting(), row.switching);
        EXPECT_EQ(fresh.GetWebinarBOSessionLocalState(), row.localState);
    }
}

// Screen numbers come from the room: anything outside the list gives no entry.
TEST_F(MeetingContext, PinStatusOfScreenIsBoundsChecked) {
    // The entries carry 10, 11 and 12, so the returned pointer can be matched to its position:
    // screen 2 must give 12. The monitor carries 77, which no list entry has.
    std::vector<KRCPinStatusOfScreen> screens(3);
    for (int i = 0; i < 3; ++i)
        screens[i].screenIndex = 10 + i;
    ctx->SetPinStatusOfScreens(screens);
    KRCPinStatusOfScreen monitor;
    monitor.screenIndex = 77;
    ctx->SetConfidenceMonitorPinStatusOfScreen(monitor);

    // Pairs of screen number and expected screenIndex, with -1 for a null result. 3 is the first
    // number past the end, 99 and 101 surround the special number 100, and the int limits would
    // give an invalid index if they were used unchecked.
    const std::pair<int, int> rows[] = {{0, 10},
                                        {2, 12},
                                        {100, 77},
                                        {3, -1},
                                        {-1, -1},
                                        {99, -1},
                                        {101, -1},
                                        {std::numeric_limits<int>::max(), -1},
                                        {std::numeric_limits<int>::min(), -1}};
    for (const auto &[screen, expected] : rows) {
        SCOPED_TRACE(screen);
        const KRCPinStatusOfScreen *status = ctx->GetPinStatusOfScreen(screen);
        if (expected < 0)
            EXPECT_EQ(status, nullptr);
        else {
            // Fatal on null, since the next line reads through the pointer.
            ASSERT_NE(status, nullptr);
            EXPECT_EQ(status->screenIndex, expected);
        }
    }
    // Screen 100 is the monitor even when the list is longer than 100.
    ctx->SetPinStatusOfScreens(std::vector<KRCPinStatusOfScreen>(150));
    // Element 100 exists in this list of 150 but is a default entry, so 77 shows that the monitor
    // is looked up before the list.
    ASSERT_NE(ctx->GetPinStatusOfScreen(100), nullptr);
    EXPECT_EQ(ctx->GetPinStatusOfScreen(100)->screenIndex, 77);
    // 149 is the last valid index, so numbers above 100 reach the list again once it is long
    // enough.
    EXPECT_NE(ctx->GetPinStatusOfScreen(149), nullptr);
}

// Remaining seconds that arrive in a record become absolute end times, counted from the moment the
// setter runs. An end time that a later record does not mention stays as it was, until a record
// with status 2 clears both.
TEST_F(MeetingContext, WebinarBreakoutTimeStamps) {
    // Created before now is read, so that now and the times taken inside the setter come from the
    // same test clock and the differences are exact.
    Pmx::TestClock clock;
    const Pmx::Time now = Pmx::Time::Now();
    KvoProbe<KRCWebinarBOSessionInfo> probe("kvoWebinarBOSessionInfo");

    KRCWebinarBOSessionInfo edit;
    edit.status = KRCWebinarBOSessionStatus(1);
    edit.config.sessionRemainingTime = 60u;
    ctx->SetWebinarBOSessionIfo(edit);
    ASSERT_TRUE(ctx->GetWebinarBOEndTimeStamp().has_value());
    EXPECT_EQ(ctx->GetWebinarBOEndTimeStamp().Get() - now, Pmx::TimeDelta::FromSeconds(60));
    // The record gave no auto-end time, so no countdown end is made up for it.
    EXPECT_FALSE(ctx->GetWebinarBOCountDownEndTimeStamp().has_value());

    // Moves the clock so that an end time kept from the first record differs from one computed
    // again.
    clock.Advance(Pmx::TimeDelta::FromSeconds(5));
    KRCWebinarBOSessionInfo countDown;
    countDown.status = KRCWebinarBOSessionStatus(1);
    countDown.config.autoEndRemainingTime = 30u;
    ctx->SetWebinarBOSessionIfo(countDown);
    // Still 60 seconds after the start: the stored time is absolute and this record has no session
    // time, so it is neither cleared nor moved on by the 5 seconds.
    EXPECT_EQ(ctx->GetWebinarBOEndTimeStamp().Get() - now, Pmx::TimeDelta::FromSeconds(60)) << "kept";
    // 5 seconds already passed plus the 30 remaining give 35, which shows that the countdown
    // starts from the current time and not from the first record.
    EXPECT_EQ(ctx->GetWebinarBOCountDownEndTimeStamp().Get() - now, Pmx::TimeDelta::FromSeconds(35));

    // Started clears both before the remaining times of the same record are applied.
    KRCWebinarBOSessionInfo started;
    started.status = KRCWebinarBOSessionStatus(2);
    ctx->SetWebinarBOSessionIfo(started);
    EXPECT_FALSE(ctx->GetWebinarBOEndTimeStamp().has_value());
    EXPECT_FALSE(ctx->GetWebinarBOCountDownEndTimeStamp().has_value());
    // The same status again, now with a remaining time. Clearing comes first, so the new end time
    // survives; in the opposite order it would be wiped at once.
    started.config.sessionRemainingTime = 10u;
    ctx->SetWebinarBOSessionIfo(started);
    EXPECT_TRUE(ctx->GetWebinarBOEndTimeStamp().has_value());
    EXPECT_EQ(ctx->GetWebinarBOSessionStatus(), 2);
    // Four calls so far and four posts, so changes of the time stamps cause no extra post under
    // this name.
    EXPECT_EQ(probe.posts.size(), 4u);

    // A remaining time too large for the clock saturates instead of wrapping into the past.
    KRCWebinarBOSessionInfo huge;
    // The two values overflow at different steps. The first is already too large when turned into
    // a finer unit. The second is 9223372036854 seconds, the most whole seconds that fit into 64
    // signed bits as microseconds; it leaves less than one second of room, so adding the current
    // time to it overflows.
    huge.config.sessionRemainingTime = std::numeric_limits<uint64_t>::max();
    huge.config.autoEndRemainingTime = static_cast<uint64_t>(std::numeric_limits<int64_t>::max() / 1000000);
    ctx->SetWebinarBOSessionIfo(huge);
    EXPECT_GT(ctx->GetWebinarBOEndTimeStamp().Get(), Pmx::Time::Now());
    EXPECT_GT(ctx->GetWebinarBOCountDownEndTimeStamp().Get(), Pmx::Time::Now());
}

// The settings are stored by a setter that posts under the permission's name. An observer of
// "kvoRecordingSettingsInfo" hears nothing from it and has to watch "kvoRecordingPermissionInfo"
// instead.
TEST_F(MeetingContext, RecordingSettingsPostOnlyThePermissionWithEqualValues) {
    KvoProbe<KRCRecordPermissionInfo> permission("kvoRecordingPermissionInfo");
    KvoProbe<KRCConfRecordingSettingsInfo> settings("kvoRecordingSettingsInfo");
    KRCConfRecordingSettingsInfo info;
    info.isMeetingSupportCMR = 1;
    ctx->SetRecordingSettingsInfo(info);
    EXPECT_TRUE(settings.posts.empty());
    ASSERT_EQ(permission.posts.size(), 1u);
    // The record is stored although no post under its own name tells of it.
    EXPECT_EQ(ctx->GetRecordingSettingsInfo().isMeetingSupportCMR, 1);
}

// Entries are kept by a key derived from the user ID, and the IDs here fit userID / 1024: 2048,
// 2049 and 2050 give 2, while 3072 gives 3. Two IDs with the same key share one entry, and the
// entry holds the ID written last.
TEST_F(MeetingContext, FarEndAudioDevices) {
    // Zero and negative IDs are ignored and must not create an entry.
    ctx->AddFarEndAudioControllingUserDeviceInfo(0);
    ctx->AddFarEndAudioControllingUserDeviceInfo(-5);
    EXPECT_TRUE(ctx->GetAllFarEndAudioControllingUserDeviceInfo().empty());

    ctx->AddFarEndAudioControllingUserDeviceInfo(2049);
    // Found through another ID of the same key, so the record returned may carry a different
    // userID from the one asked for.
    EXPECT_EQ(ctx->GetFarEndAudioControllingUserDeviceInfo(2048).userID, 2049) << "same key 2";
    // A lookup without an entry gives a record with user ID 0, which callers can test for.
    EXPECT_EQ(ctx->GetFarEndAudioControllingUserDeviceInfo(3072).userID, 0);

    // Adding again resets the entry to the user ID alone.
    ctx->SetFarEndAudioSpeakers(FarEnd(2049, 1, 2));
    EXPECT_EQ(ctx->GetFarEndAudioControllingUserDeviceInfo(2049).speakers.size(), 2u);
    // 2050 has key 2 as well, so this call meets the entry of 2049 and not an empty place: the ID
    // changes and the two speakers are dropped.
    ctx->AddFarEndAudioControllingUserDeviceInfo(2050);
    EXPECT_EQ(ctx->GetFarEndAudioControllingUserDeviceInfo(2049).userID, 2050);
    EXPECT_TRUE(ctx->GetFarEndAudioControllingUserDeviceInfo(2049).speakers.empty());

    // 2047 + 2 is 2049. The entry now carries 2050, so it is removed by key and not by an exact
    // match of the ID.
    ctx->DeleteFarEndAudioControllingUserDeviceInfo(2047 + 2); // key 2
    // Its key is 97, which has no entry; deleting it must change nothing.
    ctx->DeleteFarEndAudioControllingUserDeviceInfo(99999);
    EXPECT_TRUE(ctx->GetAllFarEndAudioControllingUserDeviceInfo().empty());
}

// The five setters behave alike apart from the posted name: each replaces the whole record under
// the key, not just the part in its own name, and posts the record it replaced as the old value.
TEST_F(MeetingContext, FarEndAudioSettersStoreWholeRecordsAndPostTheirNames) {
    using Setter = void (KRCMeetingContext::*)(const KRCFarEndAudioControllingUserDeviceInfo &);
    // The first posted name has no "Far" in it, unlike its setter and the four others. Observers
    // match the string as it is.
    const std::pair<Setter, const char *> rows[] = {
        {&KRCMeetingContext::SetFarEndAudioMuteState, "kvoEndAudioMuteState"},
        {&KRCMeetingContext::SetFarEndAudioSelectedMicrophone, "kvoFarEndAudioSelectedMicrophone"},
        {&KRCMeetingContext::SetFarEndAudioSelectedSpeaker, "kvoFarEndAudioSelectedSpeaker"},
        {&KRCMeetingContext::SetFarEndAudioMicrophones, "kvoFarEndAudioMicrophones"},
        {&KRCMeetingContext::SetFarEndAudioSpeakers, "kvoFarEndAudioSpeakers"},
    };
    for (const auto &[setter, name] : rows) {
        SCOPED_TRACE(name);
        // Starting without entries makes the first old value a default record in each row; with a
        // shared context it would be the record left by the row before.
        KRCMeetingContext fresh(kRoom, nullptr);
        KvoProbe<KRCFarEndAudioControllingUserDeviceInfo> probe(name);
        // A user never added gets an entry; the first old value is a default record.
        (fresh.*setter)(FarEnd(5120, 1, 1));
        (fresh.*setter)(FarEnd(5121, 0, 3)); // same key 5
        ASSERT_EQ(probe.posts.size(), 2u);
        EXPECT_EQ(probe.posts[0].oldValue.userID, 0);
        EXPECT_EQ(probe.posts[0].newValue.muteState, 1);
        // 5120 and 5121 both have key 5, so the second call finds the first record and reports it
        // as the old value.
        EXPECT_EQ(probe.posts[1].oldValue.userID, 5120);
        EXPECT_EQ(probe.posts[1].newValue.userID, 5121);
        // Asked for by the first ID, the entry returns the second record in full: mute state 0 and
        // three speakers, even when the setter was the one for the microphone.
        const auto stored = fresh.GetFarEndAudioControllingUserDeviceInfo(5120);
        EXPECT_EQ(stored.userID, 5121);
        EXPECT_EQ(stored.muteState, 0);
        EXPECT_EQ(stored.speakers.size(), 3u);
        // One entry after two calls, so the second replaced the first and was not added beside it.
        EXPECT_EQ(fresh.GetAllFarEndAudioControllingUserDeviceInfo().size(), 1u);
    }
}

// Avatars are kept by jid. Adding one for a known jid overwrites it and posts again, and a jid
// without an avatar gives an empty text.
TEST_F(MeetingContext, SpeakerTagAvatars) {
    KvoProbe<KRCJidAvatar> probe("kvoJidAvatarUpdate");
    EXPECT_TRUE(ctx->GetSmartSpeakerTagAvatarByJid("a@x").empty());
    ctx->AddJidSpeakerTagAvatar("a@x", "avatar-1");
    ctx->AddJidSpeakerTagAvatar("a@x", "avatar-2");
    ctx->AddJidSpeakerTagAvatar("b@x", "avatar-3");
    EXPECT_EQ(ctx->GetSmartSpeakerTagAvatarByJid("a@x"), "avatar-2");
    // The lookup tells upper from lower case, so "A@x" does not find the entry of "a@x".
    EXPECT_EQ(ctx->GetSmartSpeakerTagAvatarByJid("A@x"), "");
    ASSERT_EQ(probe.posts.size(), 3u);
    // The old value is an empty pair in each post, also in the second, where "avatar-1" was
    // replaced. An observer cannot learn the former avatar from it.
    for (const auto &post : probe.posts) {
        EXPECT_TRUE(post.oldValue.first.empty() && post.oldValue.second.empty());
    }
    EXPECT_EQ(probe.posts[1].newValue, KRCJidAvatar("a@x", "avatar-2"));
}

// Covers the lists a context creates and the lookup that picks one of two lists by the instance
// type.
TEST_F(MeetingContext, ParticipantListsAndTheMainBackstageLookup) {
    const std::pair<KRCParticipantList *, const char *> lists[] = {
        {ctx->MeetingParticipantList.get(), "kvoMeetingParticipantListChanged"},
        {ctx->AttendeesInWebinarList.get(), "kvoAttendeesInWebinarChanged"},
        {ctx->AttendeesInUnencryptedList.get(), "kvoAttendeesInUnencryptedChanged"},
        {ctx->BackstageParticipantList.get(), "kvoBackstageParticipantListChanged"},
        {ctx->BOParticipantList.get(), "kvoBOParticipantListChanged"},
        {ctx->InWebinarBORParticipantList.get(), "kvoInWebinarBORParticipantListChanged"},
        {ctx->SubscribedWebinarBORParticipantList.get(), ""},
    };
    // Each list tells its changes under its own name, when the session's timer has it post them.
    for (const auto &[list, name] : lists) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->ParticipantCount(), 0);
        // Lives for one pass of the loop, so it counts only the posts caused by this list and
        // unsubscribes before the next list is tried.
        PostCounter told(name);
        // An argument of 0 only counts a change and 1 has the counted changes posted, so the two
        // calls give one post. The session's timer normally makes the second kind of call.
        list->TriggerKVO(0);
        list->TriggerKVO(1);
        EXPECT_EQ(told.count, 1) << name;
    }
    // Both lists are still empty, and an unknown GUID gives 0 and not an error.
    EXPECT_EQ(ctx->GetUserIDByGUIDBetweenMainAndBackStage("g", KRCConfInstType(0)), 0);

    // The same GUID is put into both lists with different ids, so the id returned shows which list
    // was searched.
    ctx->MeetingParticipantList->AddParticipant(Participant(16778240, "both"));
    ctx->BackstageParticipantList->AddParticipant(Participant(16779264, "both"));
    ctx->MeetingParticipantList->AddParticipant(Participant(16780288, "main-only"));
    // Type 0 searches the meeting list and type 2 the backstage list; other types, -1 included,
    // give 0. There is no fallback from one list to the other: "main-only" with type 2 gives 0
    // although the meeting list knows it.
    const std::tuple<const char *, int, int> rows[] = {
        {"both", 0, 16778240}, {"both", 2, 16779264}, {"both", 1, 0},      {"both", 3, 0},
        {"both", -1, 0},       {"main-only", 0, 0},   {"main-only", 2, 0}, {"", 0, 0},
    };
    for (const auto &[guid, type, expected] : rows) {
        SCOPED_TRACE(testing::Message() << guid << "/" << type);
        EXPECT_EQ(ctx->GetUserIDByGUIDBetweenMainAndBackStage(guid, KRCConfInstType(type)), expected);
    }
}

// A list outlives the context while another holder keeps it; a fresh context brings fresh lists
// that post under the same names on the same room centre.
TEST_F(MeetingContext, ListsOutliveTheContextAndAFreshContextStartsEmpty) {
    // A second owner beside the context, so the list must not refer back to the context in a way
    // that fails once the context is gone.
    std::shared_ptr<KRCParticipantList> held = ctx->MeetingParticipantList;
    held->AddParticipant(Participant(4096, "g"));
    std::weak_ptr<IKRCMeetingContext> weak;
    {
        auto shared = std::make_shared<KRCMeetingContext>(kRoom, nullptr);
        // The weak reference shows that the context is destroyed at the end of the block. If its
        // lists or the notification centre owned it in turn, it would not expire.
        weak = shared;
        ctx->SetMeetingLocked(1);
    }
    EXPECT_TRUE(weak.expired());
    // The new context is built completely before the assignment destroys the old one, so for a
    // moment both exist for the same room. Their lists must not disturb each other on the shared
    // centre.
    ctx = std::make_unique<KRCMeetingContext>(kRoom, nullptr);
    // The held list keeps its participant although the context that made it is gone, and the new
    // context's list does not take it over.
    EXPECT_EQ(held->ParticipantCount(), 1);
    EXPECT_EQ(ctx->MeetingParticipantList->ParticipantCount(), 0);
    EXPECT_EQ(ctx->GetMeetingLocked(), 0);

    // Only the new list is triggered. One post shows that it has the same name on the centre as
    // the old list, so observers need not subscribe again.
    PostCounter counter("kvoMeetingParticipantListChanged");
    ctx->MeetingParticipantList->TriggerKVO(0);
    ctx->MeetingParticipantList->TriggerKVO(1);
    EXPECT_EQ(counter.count, 1);
}

// Checks the log lines written when a context is created and destroyed. A room ID of its own keeps
// the list lines apart from those of the fixture's room.
TEST_F(MeetingContext, LifeCycleLines) {
    logging::ScopedLogCapture capture;
    // The level applies to the whole process, so it is saved and put back before the checks;
    // otherwise later tests would run with the changed level.
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    { KRCMeetingContext other("room-9", nullptr); }
    logging::SetMinLogLevel(oldLevel);
    EXPECT_TRUE(capture.Contains("::KRCMeetingContext] [LifeCycle] pKaloRoomsService = "));
    EXPECT_TRUE(capture.Contains("::~KRCMeetingContext] [LifeCycle]"));
    // One line for each of the seven participant lists. The count covers construction and
    // destruction together, so a list writes this line once and not at both ends.
    EXPECT_EQ(capture.Count("[LifeCycle] roomID = room-9, KVOName = "), 7u);
}
