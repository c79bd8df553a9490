/*
 * Feeds core records about room state (screen layouts, output settings, interoperability, own
 * video, signaling apps, document sharing and the Veritor records) to the converters in
 * RoomStateRecordsConvert.h and checks the public results. Most tests build one core record,
 * convert it and compare fields, and several loop over tables that pair a raw value with its
 * expected public value. Together they fix the rules callers rely on: integer flags count as true
 * when non-zero, unknown enum values turn into a fallback that differs by field, and lists keep
 * their order.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/RoomStateRecordsConvert.h"

using namespace KRCSDK;

namespace {

// Builds one core layout from plain numbers, so that tests can pass values outside the enums. Each
// entry in controls becomes a control with enable 1 and visible 0; the differing flags reveal a
// swap of the two.
KRC::KRCScreenLayoutInfo CoreLayout(int32_t index, int32_t layout, std::vector<int32_t> controls) {
    KRC::KRCScreenLayoutInfo info;
    info.index = static_cast<KRC::KRCMeetingScreen>(index);
    info.layout = static_cast<KRC::KRCScreenLayout>(layout);
    for (int32_t c : controls)
        info.ctrlInfos.push_back({static_cast<KRC::KRCScreenLayout>(c), 1, 0});
    return info;
}

TEST(RoomStateRecords, ScreenLayoutsGuardScreensAndLayouts) {
    KRC::KRCScreenLayoutStatus core;
    core.canShowShareContentOnly = 1;
    // A flag of 2 has to read as true as well, so the converter may not compare with 1.
    core.isInShareContentOnly = 2;
    core.canAdjustFloatingVideo = 0;
    core.canSwitchFloatingShareContent = 1;
    core.isInFloatingShareContent = 1;
    core.isShowAudioParticipantsOptionVisible = 1; // not carried
    // Each layout probes another guard: the first has a valid screen and layout but mixed
    // controls, the second an unknown screen 3, the third an unknown layout -1.
    core.screenLayoutInfos = {CoreLayout(100, 12, {13, 0, -1}), CoreLayout(3, 5, {}), CoreLayout(2, -1, {12})};

    const ScreenLayoutStatus status = FromKRCScreenLayoutStatus(core);
    EXPECT_TRUE(status.canShowShareContentOnly);
    EXPECT_TRUE(status.isInShareContentOnly);
    EXPECT_FALSE(status.canAdjustFloatingVideo);
    EXPECT_TRUE(status.canSwitchFloatingShareContent);
    EXPECT_TRUE(status.isInFloatingShareContent);
    ASSERT_EQ(status.layouts.size(), 3u);
    EXPECT_EQ(status.layouts[0].index, 100);
    EXPECT_EQ(status.layouts[0].layout, 12);
    ASSERT_EQ(status.layouts[0].controls.size(), 3u);
    // Control layout 13 is one past the accepted 12 and becomes -1, as does -1 itself, while 0 is
    // a real layout and stays 0. Entries that are not known keep their place in the list; they are
    // not dropped.
    EXPECT_EQ(status.layouts[0].controls[0].layout, -1);
    EXPECT_EQ(status.layouts[0].controls[1].layout, 0);
    EXPECT_EQ(status.layouts[0].controls[2].layout, -1);
    EXPECT_TRUE(status.layouts[0].controls[0].enable);
    EXPECT_FALSE(status.layouts[0].controls[0].visible);
    // The screen and the layout are guarded separately: screen 3 becomes -1, yet layout 5 of the
    // same entry is kept. The third entry shows the reverse, with screen 2 kept and its layout at
    // -1.
    EXPECT_EQ(status.layouts[1].index, -1);
    EXPECT_EQ(status.layouts[1].layout, 5);
    EXPECT_TRUE(status.layouts[1].controls.empty());
    EXPECT_EQ(status.layouts[2].index, 2);
    EXPECT_EQ(status.layouts[2].layout, -1);
    EXPECT_TRUE(FromKRCScreenLayoutStatus(KRC::KRCScreenLayoutStatus{}).layouts.empty());
}

TEST(RoomStateRecords, ProAVOutputSettings) {
    KRC::KRCProAVVideoOverlaySettings overlay;
    overlay.isActiveSpeakerGreenOutlineEnabled = 1;
    overlay.isRaiseHandIconEnabled = 3;
    overlay.isMuteIconEnabled = 1;
    // Positions 0 and 2 are kept, and 3 and -1 give -1. The flags are checked on every pass, so a
    // position that is not known must not disturb them; isRaiseHandIconEnabled holds 3 to cover a
    // non-zero value other than 1.
    for (const auto &[position, expected] : {std::pair{0, 0}, {2, 2}, {3, -1}, {-1, -1}}) {
        overlay.nameStrapPosition = static_cast<KRC::KRCProAVVideoNameStrapPosition>(position);
        const ProAVVideoOverlaySettings s = FromKRCProAVVideoOverlaySettings(overlay);
        EXPECT_EQ(s.nameStrapPosition, expected) << position;
        EXPECT_TRUE(s.isActiveSpeakerGreenOutlineEnabled);
        EXPECT_FALSE(s.isReactionIconsEnabled);
        EXPECT_TRUE(s.isRaiseHandIconEnabled);
        EXPECT_FALSE(s.isNameStrapEnabled);
        EXPECT_TRUE(s.isMuteIconEnabled);
        EXPECT_FALSE(s.isPollOverlayEnabled);
    }
    // The two columns fall back differently: types 2 and -1 both read as 1, while rooms 3 and -1
    // both read as -1. For example, {2, 3} is expected as type 1 with room -1, and the wallpaper
    // index 4 is copied in each case.
    const struct {
        int32_t type, room, publicType, publicRoom;
    } cases[] = {{0, 0, 0, 0}, {1, 2, 1, 2}, {2, 3, 1, -1}, {-1, -1, 1, -1}};
    for (const auto &c : cases) {
        KRC::KRCProAVUnassignedBehavior core;
        core.unassignmentType = static_cast<KRC::KRCProAVUnassignedBehaviorType>(c.type);
        core.roomType = static_cast<KRC::KRCProAVWallpaperRoomType>(c.room);
        core.wallpaperIndex = 4;
        const ProAVUnassignedBehavior b = FromKRCProAVUnassignedBehavior(core);
        EXPECT_EQ(b.unassignmentType, c.publicType) << c.type;
        EXPECT_EQ(b.roomType, c.publicRoom) << c.room;
        EXPECT_EQ(b.wallpaperIndex, 4);
    }
}

// Output settings the room has not reported yet (the records as the session keeps them until then) name no name-strap
// position and no wallpaper room on either side: they must not read as the left position or the main room.
TEST(RoomStateRecords, UnreportedOutputSettingsNameNoPositionAndNoRoom) {
    EXPECT_EQ(FromKRCProAVVideoOverlaySettings(KRC::KRCProAVVideoOverlaySettings()).nameStrapPosition, -1);
    const ProAVUnassignedBehavior behavior = FromKRCProAVUnassignedBehavior(KRC::KRCProAVUnassignedBehavior());
    EXPECT_EQ(behavior.unassignmentType, ProAVUnassignedBehaviorTypeOff);
    EXPECT_EQ(behavior.roomType, ProAVWallpaperRoomTypeNone);
    EXPECT_EQ(behavior.wallpaperIndex, 0);
    // The opposite direction has to agree: a default public record must convert to a core record
    // that names no room either, or sending back an untouched record would pick one.
    EXPECT_EQ(ToKRCProAVUnassignedBehavior(ProAVUnassignedBehavior()).roomType, KRC::KRCProAVWallpaperRoomTypeNone);
}

TEST(RoomStateRecords, InteroperabilityKeepsOnlyTrueFlagsAndKnownJoinMethods) {
    TX_webservice::KRInterOperabilityInfo_s core;
    core.meetingType = static_cast<TX_webservice::RemoteControlMeetingType>(8);
    core.supportJoinMeeting = true;
    core.supportJoinWebClient = false; // present but false
    core.supportPhoneJoin = true;
    // The unknown methods 2 and -1 are left out altogether, unlike the layout controls above,
    // which keep a -1 entry. The rest keeps its order and its duplicates, so {2, 0, 1, 0, -1}
    // gives {0, 1, 0}.
    core.joinMethod = {2, 0, 1, 0, -1};
    core.enablePexip = true;
    core.showOnHomeScreen = true;
    const InterOperabilityInfo info = FromKRCInterOperabilityInfo(core);
    EXPECT_EQ(info.meetingType, 8);
    EXPECT_TRUE(info.supportJoinMeeting);
    EXPECT_FALSE(info.supportJoinWebClient);
    EXPECT_FALSE(info.supportSipJoin); // absent
    EXPECT_TRUE(info.supportPhoneJoin);
    EXPECT_EQ(info.joinMethods, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_TRUE(info.enablePexip);

    // Meeting type 8, checked above, is still accepted, but 9 and -1 fall back to 0, the same
    // value an empty record gives.
    for (const auto &[type, expected] : {std::pair{0, 0}, {1, 1}, {9, 0}, {-1, 0}}) {
        TX_webservice::KRInterOperabilityInfo_s other;
        other.meetingType = static_cast<TX_webservice::RemoteControlMeetingType>(type);
        EXPECT_EQ(FromKRCInterOperabilityInfo(other).meetingType, expected) << type;
    }
    const InterOperabilityInfo empty = FromKRCInterOperabilityInfo(TX_webservice::KRInterOperabilityInfo_s{});
    EXPECT_EQ(empty.meetingType, 0);
    EXPECT_TRUE(empty.joinMethods.empty());
    EXPECT_FALSE(empty.enablePexip);
}

TEST(RoomStateRecords, OwnVideoSettings) {
    // The initialiser is positional, so the order of the core fields matters: touch-up switch,
    // strength 70, low-light switch, its automatic mode, value 35, then the enhance, alert and
    // lock flags. The lock flag is 2 to show that any non-zero value reads as true.
    const KRC::KRCMyVideoSettings core{1, 70, 1, 0, 35, 1, 0, 2};
    const MyVideoSettings s = FromKRCMyVideoSettings(core);
    EXPECT_TRUE(s.touchUp.enable);
    EXPECT_EQ(s.touchUp.faceBeautyStrength, 70);
    EXPECT_TRUE(s.lowLight.enable);
    EXPECT_FALSE(s.lowLight.isAuto);
    EXPECT_EQ(s.lowLight.value, 35);
    EXPECT_TRUE(s.allowUserEnhanceAppearance);
    EXPECT_FALSE(s.showInMeetingAlert);
    EXPECT_TRUE(s.isLocked);
    const MyVideoSettings empty = FromKRCMyVideoSettings(KRC::KRCMyVideoSettings{});
    EXPECT_FALSE(empty.touchUp.enable);
    EXPECT_EQ(empty.lowLight.value, 0);
}

TEST(RoomStateRecords, SignalingAppsWithUsersAndScopesInOrder) {
    KRC::KRCSignalingAppInfo core;
    core.appID = "app-1";
    core.appName = "Notes";
    core.appIconUrl = "https://icon";
    core.appPermissionLink = "https://perm";
    core.accessedUsers = {{"Ann", "g-1", "https://a"}, {"Bob", "g-2", ""}};
    // The count is 5 although two users are listed: it must be copied as reported and not worked
    // out from the size of the list.
    core.accessedUserCount = 5;
    core.accessedScopes = {"chat", "video"};
    // This goes through the generic convert template with both types named, which shows that the
    // template handles this pair of records; the empty case below calls the named function
    // directly.
    const SignalingAppInfo info = convert<SignalingAppInfo, KRC::KRCSignalingAppInfo>(core);
    EXPECT_EQ(info.appID, "app-1");
    EXPECT_EQ(info.appName, "Notes");
    EXPECT_EQ(info.appIconUrl, "https://icon");
    EXPECT_EQ(info.appPermissionLink, "https://perm");
    ASSERT_EQ(info.accessedUsers.size(), 2u);
    EXPECT_EQ(info.accessedUsers[0].userName, "Ann");
    EXPECT_EQ(info.accessedUsers[0].userGuid, "g-1");
    EXPECT_EQ(info.accessedUsers[0].avatarUrl, "https://a");
    EXPECT_EQ(info.accessedUsers[1].userName, "Bob");
    EXPECT_EQ(info.accessedUserCount, 5);
    EXPECT_EQ(info.accessedScopes, (std::vector<std::string>{"chat", "video"}));
    const SignalingAppInfo empty = FromKRCSignalingAppInfo(KRC::KRCSignalingAppInfo{});
    EXPECT_TRUE(empty.accessedUsers.empty());
    EXPECT_TRUE(empty.accessedScopes.empty());
}

} // namespace

TEST(RoomStateRecords, DocsShareSettingsGuardPrivileges) {
    // Both privileges fall back to 0, but their ranges differ: share accepts up to 2 and initiate
    // up to 3. That is why the row {2, 3} is kept whole while {3, 4} gives zeros.
    const struct {
        int32_t share, initiate, publicShare, publicInitiate;
    } cases[] = {{1, 1, 1, 1}, {2, 3, 2, 3}, {0, 0, 0, 0}, {3, 4, 0, 0}, {-1, -1, 0, 0}};
    for (const auto &c : cases) {
        KRC::KRCDocsShareSettingsInfo core;
        core.isSupported = 1;
        core.allowParticipantsShareDocs = 2;
        core.sharePrivilege = KRC::KRCDocsSharePrivilegeType(c.share);
        core.initiatePrivilege = KRC::KRCDocsInitiatePrivilegeType(c.initiate);
        // Some names change on the way: docsSettingFlag5 arrives as docsShareFlag2, and
        // allowParticipantsShareDocs as docsShareFlag.
        core.docsSettingFlag5 = 0;
        const DocsShareSettingsInfo info = FromKRCDocsShareSettingsInfo(core);
        EXPECT_TRUE(info.isSupported);
        EXPECT_TRUE(info.docsShareFlag);
        EXPECT_EQ(info.sharePrivilege, c.publicShare) << c.share;
        EXPECT_EQ(info.initiatePrivilege, c.publicInitiate) << c.initiate;
        EXPECT_FALSE(info.docsShareFlag2);
    }
    // The opposite setting of the loop above, with just docsSettingFlag5 on, so a converter that
    // mixed up the three flags would fail in one of the two places.
    KRC::KRCDocsShareSettingsInfo locked;
    locked.docsSettingFlag5 = 1;
    const DocsShareSettingsInfo lockedInfo = FromKRCDocsShareSettingsInfo(locked);
    EXPECT_TRUE(lockedInfo.docsShareFlag2);
    EXPECT_FALSE(lockedInfo.isSupported);
    EXPECT_FALSE(lockedInfo.docsShareFlag);
}

TEST(RoomStateRecords, VeritorRequestAndStatus) {
    // Actions 1 and 2 are known, and anything else in the table reads as 0. The remaining fields
    // are still expected in full when the action falls back.
    const std::pair<int32_t, int32_t> actions[] = {{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}};
    for (const auto &[action, expected] : actions) {
        KRC::KRCVeritorRequestInfo core;
        core.type = action;
        core.isShow = 1; // not carried
        core.senderNames = {"Ada", "Grace"};
        // Bit 40 plus 5 needs more than 32 bits. If the option passed through a 32-bit integer
        // anywhere, the high bit would be lost and 5 would be left.
        core.VRTOption = (int64_t{1} << 40) | 5;
        core.switchAction = 7;
        const VeritorRequestInfo request = FromKRCVeritorRequestInfo(core);
        EXPECT_EQ(request.action, expected) << action;
        EXPECT_EQ(request.senderNames, (std::vector<std::string>{"Ada", "Grace"}));
        EXPECT_EQ(request.option, (int64_t{1} << 40) | 5);
        EXPECT_EQ(request.switchAction, 7);
    }
    // The braces stand for a default core record, so this checks the values a caller sees when
    // nothing has been filled in.
    const VeritorRequestInfo emptyRequest = FromKRCVeritorRequestInfo({});
    EXPECT_EQ(emptyRequest.action, 0);
    EXPECT_TRUE(emptyRequest.senderNames.empty());
    EXPECT_EQ(emptyRequest.option, 0);

    KRC::KRCVeritorStatusInfo status;
    status.isShow = 1;
    // Again a value too wide for 32 bits. VRTOption is read back as statusValue and assetsOption
    // as statusValue2, where the negative -3 is kept without a guard.
    status.VRTOption = int64_t{1} << 62;
    status.assetsOption = -3;
    const VeritorStatusInfo info = FromKRCVeritorStatusInfo(status);
    EXPECT_EQ(info.statusValue, int64_t{1} << 62);
    EXPECT_EQ(info.statusValue2, -3);
    EXPECT_EQ(FromKRCVeritorStatusInfo({}).statusValue, 0);
}
