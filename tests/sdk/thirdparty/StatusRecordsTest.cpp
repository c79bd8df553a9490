/*
 * Feeds hand-filled core status records to the FromKRC converters and checks the SDK records that
 * come back. Each test builds its own input, so nothing carries over from one test to the next.
 * The interesting inputs are enum numbers just outside the accepted range, flags holding 2 or 3
 * instead of 1, and records left at their defaults. What counts as a set flag differs from field
 * to field: some accept 2 as true, others do not, and the expectations pin this down for the
 * fields tried.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Internal/DataUtil/StatusRecordsConvert.h"

using namespace KRCSDK;

namespace {

TEST(StatusRecords, AudioVideoAndCameraControl) {
    // The first element must spell out std::pair: the braced pairs after it take no part in
    // deducing the list's element type. Types 1 and 2 pass through, while 3 and -1 fall back to 0.
    for (const auto &[type, expected] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}) {
        KRC::KRCAudioStatus audio;
        audio.audioType = static_cast<KRC::KRCAudioType>(type);
        // With 2 instead of 1 the check fails if the converter compares the flag with 1.
        audio.muted = 2;
        EXPECT_EQ(FromKRCAudioStatus(audio).audioType, expected) << type;
        EXPECT_TRUE(FromKRCAudioStatus(audio).isMuted);
    }
    EXPECT_FALSE(FromKRCAudioStatus(KRC::KRCAudioStatus{}).isMuted);

    KRC::KRCVideoStatus video;
    video.hasSource = 1;
    // Again a nonzero value other than 1 that must read as true. The two flags not assigned here
    // have to come out false.
    video.sending = 3;
    const VideoStatus v = FromKRCVideoStatus(video);
    EXPECT_TRUE(v.hasSource);
    EXPECT_FALSE(v.isReceiving);
    EXPECT_TRUE(v.isSending);
    EXPECT_FALSE(v.canControl);

    // The flags alternate between 1 and 0, so mixing up two neighbouring fields fails the test. A
    // swap of the first and third would go unnoticed, since both are 1.
    const CameraControlStatus c = FromKRCCameraControlStatus(KRC::KRCCameraControlStatus{1, 0, 1, 0, 1});
    EXPECT_TRUE(c.canIRequestControl);
    EXPECT_FALSE(c.amIControlling);
    EXPECT_TRUE(c.canSwitchCamera);
    EXPECT_FALSE(c.canMoveCamera);
    EXPECT_TRUE(c.canVavuCamera);
}

// Flag, time and tone are converted independently. Row two is not raised because its flag is 2,
// yet it keeps the time 5, the whole part of 5.9. Tone 6 is kept, while 7 and -1 become 0.
// Converting NaN to an integer is undefined in C++, so the converter has to examine the double
// before casting it.
TEST(StatusRecords, HandsOnlyRaisedAtOneWithTheirTime) {
    const struct {
        int32_t raised;
        double time;
        int32_t tone;
        bool isRaised;
        int64_t raisedTime;
        int32_t skinTone;
    } cases[] = {
        {1, 1700000000123.0, 6, true, 1700000000123, 6},
        {2, 5.9, 7, false, 5, 0},
        {0, 0, -1, false, 0, 0},
        {1, std::numeric_limits<double>::quiet_NaN(), 1, true, 0, 1},
        {1, 1e30, 1, true, 0, 1}, // beyond 64 bits: no time rather than an undefined one
    };
    for (const auto &c : cases) {
        KRC::KRCHandStatus core;
        core.raised = c.raised;
        core.timestamp = c.time;
        core.skinTone = static_cast<KRC::KRCHandSkinTone>(c.tone);
        const HandStatus hand = FromKRCHandStatus(core);
        EXPECT_EQ(hand.isRaised, c.isRaised) << c.raised;
        EXPECT_EQ(hand.raisedTime, c.raisedTime) << c.time;
        EXPECT_EQ(hand.skinTone, c.skinTone) << c.tone;
    }
}

TEST(StatusRecords, SpotlightSharingAndShareSettings) {
    KRC::KRCSpotlightStatus spotlight;
    spotlight.isInSpotlightMode = 1;
    // The small id sits between two large ones, so a converter that sorted the list would fail:
    // the order must be kept.
    spotlight.spotlightedUsers = {16778240, 3, 16778241};
    const SpotlightStatus s = FromKRCSpotlightStatus(spotlight);
    EXPECT_TRUE(s.isInSpotlightMode);
    EXPECT_EQ(s.spotlightedUserIDs, (std::vector<int32_t>{16778240, 3, 16778241}));
    // Here 2 does not count as set, unlike the mute flag of the audio status.
    spotlight.isInSpotlightMode = 2;
    EXPECT_FALSE(FromKRCSpotlightStatus(spotlight).isInSpotlightMode);

    // Status 5 falls back to 0, while 4, checked below, is accepted.
    const SharingStatus sharing = FromKRCSharingStatus(KRC::KRCSharingStatus{5, 1, 1, 2});
    EXPECT_EQ(sharing.sharingStatus, 0);
    EXPECT_TRUE(sharing.canShareToBO);
    EXPECT_FALSE(sharing.isSharingToBO);
    EXPECT_EQ(FromKRCSharingStatus(KRC::KRCSharingStatus{4, 0, 0, 1}).sharingStatus, 4);

    KRC::KRCMeetingShareSetting setting;
    setting.isMultiShare = 1;
    setting.sharePrivilegeSettingType = 9;
    setting.isSharePrivilegeSettingLocked = 1;
    // The setting type was not assigned, and that must show as -1 because 0 is an accepted value
    // of its own. The privilege type 9 is out of range and falls back to 0 instead.
    const MeetingShareSetting absent = FromKRCMeetingShareSetting(setting);
    EXPECT_TRUE(absent.isMultiShare);
    EXPECT_FALSE(absent.isMultiShareDisabled);
    EXPECT_EQ(absent.sharePrivilegeSettingType, 0);
    EXPECT_EQ(absent.meetingShareSettingType, -1);
    EXPECT_TRUE(absent.isSharePrivilegeSettingLocked);
    for (const auto &[type, expected] : {std::pair{0, 0}, {3, 3}, {4, -1}, {-1, -1}}) {
        setting.meetingShareSettingType = static_cast<KRC::KRCMeetingSharePrivilegeType>(type);
        // 8 is the accepted neighbour of the 9 tried above.
        setting.sharePrivilegeSettingType = 8;
        EXPECT_EQ(FromKRCMeetingShareSetting(setting).meetingShareSettingType, expected) << type;
        EXPECT_EQ(FromKRCMeetingShareSetting(setting).sharePrivilegeSettingType, 8);
    }
}

TEST(StatusRecords, AirplayAndCaptureSharing) {
    KRC::KRCAirplayBlackMagicStatus core;
    core.wifiName = Pmx::CStringT<char>("room-wifi");
    core.password = Pmx::CStringT<char>("4711");
    core.directPresentationSharingKey = Pmx::CStringT<char>("KEY");
    core.shareInstructionDisplayState = static_cast<KRC::KRCSharingInstructionDisplayState>(3);
    // Flags with similar names get different values: isBlackMagicSharingLocally is 1 while
    // isBlackMagicSharingLocallyAvailable stays unset, so reading one for the other fails. Strings
    // left unset have to arrive as empty strings.
    core.isAirHostClientConnected = 1;
    core.isSharingBlackMagic = 1;
    core.isBlackMagicSharingLocally = 1;
    const AirplayBlackMagicStatus s = FromKRCAirplayBlackMagicStatus(core);
    EXPECT_EQ(s.shareInstructionDisplayState, 3);
    EXPECT_EQ(s.wifiName, "room-wifi");
    EXPECT_EQ(s.serverName, "");
    EXPECT_EQ(s.password, "4711");
    EXPECT_EQ(s.directPresentationPairingCode, "");
    EXPECT_EQ(s.directPresentationSharingKey, "KEY");
    EXPECT_TRUE(s.isAirHostClientConnected);
    EXPECT_FALSE(s.isBlackMagicConnected);
    EXPECT_FALSE(s.isBlackMagicDataAvailable);
    EXPECT_TRUE(s.isSharingBlackMagic);
    EXPECT_FALSE(s.isDirectPresentationConnected);
    EXPECT_FALSE(s.isBlackMagicSharingLocallyAvailable);
    EXPECT_TRUE(s.isBlackMagicSharingLocally);
    // State 3 passed above; 4 is the first number beyond it and falls back to 0.
    core.shareInstructionDisplayState = static_cast<KRC::KRCSharingInstructionDisplayState>(4);
    EXPECT_EQ(FromKRCAirplayBlackMagicStatus(core).shareInstructionDisplayState, 0);
    EXPECT_EQ(FromKRCAirplayBlackMagicStatus(KRC::KRCAirplayBlackMagicStatus{}).wifiName, "");
}

} // namespace

TEST(StatusRecords, DeviceLockAndHardwareStatus) {
    KRC::KRCConfDeviceLockStatus lock;
    // Any reading of this flag as "equal to 1" would report the device as unlocked.
    lock.isLocked = 2;
    lock.remainTimeSec = 90;
    lock.wrongPswInputCount = 3;
    const ConfDeviceLockStatus l = FromKRCConfDeviceLockStatus(lock);
    EXPECT_TRUE(l.isLocked);
    EXPECT_EQ(l.remainTimeSec, 90);
    EXPECT_EQ(l.wrongPswInputCount, 3);
    const ConfDeviceLockStatus unlocked = FromKRCConfDeviceLockStatus({});
    EXPECT_FALSE(unlocked.isLocked);
    EXPECT_EQ(unlocked.remainTimeSec, 0);

    // Only the value 1 marks a disabled device.
    const struct {
        // The first two rows differ between microphone and camera, which exposes swapped fields.
        // In the third row 2 and -1 are both nonzero, yet neither device is disabled.
        int32_t mic, camera;
        bool micDisabled, cameraDisabled;
    } cases[] = {{1, 0, true, false}, {0, 1, false, true}, {2, -1, false, false}, {1, 1, true, true}};
    for (const auto &c : cases) {
        const HardwareStatus h = FromKRCHardwareStatus({c.mic, c.camera});
        EXPECT_EQ(h.isMicDisabled, c.micDisabled) << c.mic;
        EXPECT_EQ(h.isCameraDisabled, c.cameraDisabled) << c.camera;
    }
}
