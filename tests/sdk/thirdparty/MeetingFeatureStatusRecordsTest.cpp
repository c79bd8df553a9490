// The public records of the meeting's feature states, the directory pages and favorites, the network
// audio devices, reactions, poll options and far-end audio devices: every field filled on the core
// side and read back on the public side, the defaults of an empty record, and the values that a
// converter must not pass through.

#include <gtest/gtest.h>

#include <type_traits>

#include "Internal/DataUtil/DirectoryRecordsConvert.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioDeviceRecordsConvert.h"
#include "Internal/DataUtil/BYODRecordsConvert.h"
#include "Internal/DataUtil/ContactRecordsConvert.h"

using namespace KRCSDK;

namespace {

using Text = Pmx::CStringT<char>;

// Status records of the meeting: audio control, settings, camera sharing, confidence monitor,
// data-centre notice, captions, layout, recording, third-party share, chat privilege and reactions.
TEST(MeetingFeatureStatusRecords, StatusRecordsFullAndEmpty) {
    // Positional values for the three flags. The 2 shows that these are tested against zero and
    // not against 1.
    KRC::KRCAudioControlStatus audio{1, 2, 0};
    const AudioControlStatus a = FromKRCAudioControlStatus(audio);
    EXPECT_TRUE(a.canIRequestAudioControl);
    EXPECT_TRUE(a.canBeRequestedAudioControl); // non-zero counts
    EXPECT_FALSE(a.amIControllingAudio);

    KRC::KRCGenericSettings settings;
    settings.isMyVideoHidden = 1;
    settings.isMyAudioVideoMutedWhenMeetingBegins = 1; // as the room-setting parser derives it
    settings.isVideoSharingOptimizable = 1;
    settings.isVideoSharingOptimized = 2; // only 1 counts
    settings.isConfSelfVideoExpanded = 1;
    GenericSettings g = FromKRCGenericSettings(settings);
    EXPECT_TRUE(g.isMyVideoHidden);
    EXPECT_TRUE(g.isMutedWhenMeetingBegins);
    EXPECT_TRUE(g.isVideoSharingOptimizable);
    EXPECT_FALSE(g.isVideoSharingOptimized);
    EXPECT_TRUE(g.hasConfSelfVideoExpanded);
    EXPECT_TRUE(g.isConfSelfVideoExpanded);
    // Clears the optional instead of setting it to 0. The public record splits it into two bools,
    // one for presence and one for the value, and without a value both must be false.
    settings.isConfSelfVideoExpanded.reset();
    settings.isMyAudioVideoMutedWhenMeetingBegins = 0;
    g = FromKRCGenericSettings(settings);
    EXPECT_FALSE(g.hasConfSelfVideoExpanded);
    EXPECT_FALSE(g.isConfSelfVideoExpanded);
    EXPECT_FALSE(g.isMutedWhenMeetingBegins) << "the derived flag decides";

    KRC::KRCCameraSharingStatus camera;
    camera.isSharing = 1;
    camera.deviceId = "cam-2";
    // Two flags of one record follow different rules: 7 makes canBeControlled true because
    // non-zero is enough, while the 2 in isMirrored reads false because it needs exactly 1.
    camera.canBeControlled = 7;
    camera.isMirrored = 2;
    camera.panTiltSpeedPercentage = 40;
    CameraSharingStatus c = FromKRCCameraSharingStatus(camera);
    EXPECT_EQ(c.deviceId, "cam-2");
    EXPECT_TRUE(c.isSharing);
    EXPECT_FALSE(c.isMirrored);
    EXPECT_TRUE(c.canBeControlled);
    EXPECT_EQ(c.panTiltSpeedPercentage, 40);
    // An absent speed reads 0 here, unlike fields elsewhere in these tests that use -1 for
    // absence.
    EXPECT_EQ(FromKRCCameraSharingStatus(KRC::KRCCameraSharingStatus{}).panTiltSpeedPercentage, 0);

    // The first pair fixes the element type and the braces after it follow. Layouts 0 and 2 pass,
    // 3 and -1 become -1, because 0 is itself a layout and cannot serve as the fallback.
    for (const auto &[layout, expected] : {std::pair{0, 0}, {2, 2}, {3, -1}, {-1, -1}}) {
        KRC::KRCConfidenceMonitorInfo monitor{KRC::KRCConfidenceMonitorLayout(layout), 1};
        EXPECT_EQ(FromKRCConfidenceMonitorInfo(monitor).layoutType, expected) << layout;
        // The availability flag must hold for the unknown layouts as well: a bad layout does not
        // discard the rest of the record.
        EXPECT_TRUE(FromKRCConfidenceMonitorInfo(monitor).isSharedContentAvailable);
    }
    const DataCenterRegionMessage dc = FromKRCDataCenterRegionMessageNot({"Data stays in EU", "https://x.invalid/dc"});
    EXPECT_EQ(dc.message, "Data stays in EU");
    EXPECT_EQ(dc.learnMoreURL, "https://x.invalid/dc");

    // Font sizes 1 and 2 pass and others give 0. Here 0 is no size of its own, so it can stand for
    // unknown.
    for (const auto &[size, expected] : {std::pair{1, 1}, {2, 2}, {3, 0}, {0, 0}}) {
        const ClosedCaptionInfo cc = FromKRCClosedCaptionInfo(KRC::KRCClosedCaptionInfo{1, 1, static_cast<KRC::KRCClosedCaptionFontSize>(size)});
        EXPECT_TRUE(cc.isAvailable);
        EXPECT_TRUE(cc.isVisible);
        EXPECT_EQ(cc.fontSize, expected) << size;
    }

    // The eight positional ones set the whole record, so the loop can expect true throughout. A
    // failure in the loop does not say which flag it was.
    KRC::KRCMeetingRecordingInfo recording{1, 1, 1, 1, 1, 1, 1, 1};
    MeetingRecordingInfo r = FromKRCMeetingRecordingInfo(recording);
    for (bool flag : {r.isMeetingBeingRecorded, r.canIRecord, r.amIRecording, r.isCmrInProgress, r.isRecordingPaused,
                      r.isConnectingToCmr, r.isRecordingOnCloud, r.hasLocalRecording})
        EXPECT_TRUE(flag);
    // The other seven fields stay 1, so the false result can come from nothing but the missing
    // pause field.
    recording.isPaused = Pmx::OptionalField<int32_t>(); // without the room's word there is no pause
    EXPECT_FALSE(FromKRCMeetingRecordingInfo(recording).isRecordingPaused);

    // The first number is the state, the second the availability. State 1 passes and 2 falls back
    // to 0, while an availability of 3 counts as true.
    EXPECT_EQ(FromKRCThirdPartyContentShareInfo({1, 3}).state, 1);
    EXPECT_TRUE(FromKRCThirdPartyContentShareInfo({1, 3}).isAvailable);
    EXPECT_EQ(FromKRCThirdPartyContentShareInfo({2, 0}).state, 0);

    // The core holds the room's chat-off flag as sent and whether attendees may chat; the public record says chat
    // off as it is, attendee chat as its opposite.
    const struct {
        int chatOffFlag, attendeeAllowed;
        bool chatOff, attendeeDisallowed;
    } flags[] = {{1, 1, true, false}, {0, 0, false, true}, {1, 0, true, true}, {0, 1, false, false}};
    // Row three as an example: the flag 1 gives isChatOff true, and attendee chat allowed 0 gives
    // isAttendeeChatDisallowed true. The four rows cover each combination, so neither field can
    // depend on the other unnoticed.
    for (const auto &f : flags) {
        KRC::KRCMeetingChatPrivilege core;
        core.isChatOn = f.chatOffFlag;
        core.isAttendeeChatAllowed = f.attendeeAllowed;
        const MeetingChatPrivilege out = FromKRCMeetingChatPrivilege(core);
        EXPECT_EQ(out.isChatOff, f.chatOff) << f.chatOffFlag << f.attendeeAllowed;
        EXPECT_EQ(out.isAttendeeChatDisallowed, f.attendeeDisallowed) << f.chatOffFlag << f.attendeeAllowed;
    }
    EXPECT_FALSE(FromKRCMeetingChatPrivilege(KRC::KRCMeetingChatPrivilege{}).isChatOff); // never reported
    KRC::KRCMeetingChatPrivilege chat;
    // This privilege has the public number 4. Below, 6 is no known privilege and gives -1.
    chat.privilegeType = KRC::KRCMeetingChatPrivilegeTypeDisableAttendeeChat;
    chat.panelistPrivilegeType = 2;
    MeetingChatPrivilege p = FromKRCMeetingChatPrivilege(chat);
    EXPECT_EQ(p.chatPrivilegeType, 4);
    EXPECT_EQ(p.panelistPrivilegeType, 2);
    chat.privilegeType = static_cast<KRC::KRCMeetingChatPrivilegeType>(6);
    // One above the accepted 2, so it is expected as -1, the same result as for a field that was
    // never sent.
    chat.panelistPrivilegeType = 3;
    p = FromKRCMeetingChatPrivilege(chat);
    EXPECT_EQ(p.chatPrivilegeType, -1);
    EXPECT_EQ(p.panelistPrivilegeType, -1);
    EXPECT_EQ(FromKRCMeetingChatPrivilege(KRC::KRCMeetingChatPrivilege{}).panelistPrivilegeType, -1); // absent

    // The core's order is on, feedback, skin tone, intensity. Feedback and tone are both 6 here,
    // so this record alone would not show the two swapped.
    const ReactionStatus on = FromKRCReactionStatus(
        KRC::KRCReactionStatus{1, KRC::KRCReactionFeedbackIAmAway, KRC::KRCHandSkinTone6, KRC::KRCReactionIntensityMedium});
    EXPECT_TRUE(on.isReactionOn);
    EXPECT_EQ(on.skinTone, 6);
    EXPECT_EQ(on.feedback, 6);
    EXPECT_EQ(on.intensity, 2);
    // Each value lies one above those in the previous record: feedback 7, tone 7 and intensity 3
    // all fall back to 0. The switch is 2 and reads as off, since it needs exactly 1.
    const ReactionStatus off = FromKRCReactionStatus(KRC::KRCReactionStatus{2, static_cast<KRC::KRCReactionFeedback>(7),
                                                                       static_cast<KRC::KRCHandSkinTone>(7),
                                                                       static_cast<KRC::KRCReactionIntensity>(3)});
    EXPECT_FALSE(off.isReactionOn);
    EXPECT_EQ(off.skinTone, 0);
    EXPECT_EQ(off.feedback, 0);
    EXPECT_EQ(off.intensity, 0);

    KRC::KRCReactionStatisticsInfo statistics;
    // The third entry has an unknown type 3 and an unknown feedback 9. It must stay in the list
    // with both set to 0, so the size remains three.
    statistics.statistics = {{1, "U+1F44D", 0, 4}, {2, "", 3, 2}, {3, "x", 9, 1}};
    const ReactionStatisticsInfo s = FromKRCReactionStatisticsInfo(statistics);
    ASSERT_EQ(s.statistics.size(), 3u);
    EXPECT_EQ(s.statistics[0].emoji, "U+1F44D");
    EXPECT_EQ(s.statistics[0].count, 4);
    EXPECT_EQ(s.statistics[1].feedback, 3);
    EXPECT_EQ(s.statistics[2].type, 0);
    EXPECT_EQ(s.statistics[2].feedback, 0);

    // The core's reaction carries its kind and feedback as the core's enumerations.
    static_assert(std::is_same_v<decltype(KRC::KRCReactionInfo::type), KRC::KRCReactionInfoType>);
    // These two checks break the build, not the run, if a field becomes a plain integer, because
    // is_same_v asks for the exact type.
    static_assert(std::is_same_v<decltype(KRC::KRCReactionInfo::feedback), KRC::KRCReactionFeedback>);
    const ReactionInfo reaction =
        FromKRCReactionInfo({KRC::KRCReactionInfoTypeEmoji, "U+2764", KRC::KRCReactionFeedbackSlowDown});
    EXPECT_EQ(reaction.type, 1);
    EXPECT_EQ(reaction.emoji, "U+2764");
    EXPECT_EQ(reaction.feedback, 5);
    // The casts are needed to put unlisted numbers into enumeration fields. Type 3 and feedback 7
    // must both read 0.
    const KRC::KRCReactionInfo unknown{static_cast<KRC::KRCReactionInfoType>(3), "",
                                       static_cast<KRC::KRCReactionFeedback>(7)};
    EXPECT_EQ(FromKRCReactionInfo(unknown).type, 0);
    EXPECT_EQ(FromKRCReactionInfo(unknown).feedback, 0);

    // Option types 1 and 3 pass, and 0 and 4 give 0. The enabled flag stays true in the unknown
    // cases too.
    for (const auto &[type, expected] : {std::pair{1, 1}, {3, 3}, {0, 0}, {4, 0}}) {
        const PollingOption option = convert<PollingOption, KRC::KRCPollingOption>(
            KRC::KRCPollingOption{static_cast<KRC::KRCPollingOptionType>(type), 1});
        EXPECT_EQ(option.optionType, expected) << type;
        EXPECT_TRUE(option.isEnabled);
    }
    // Enabled needs exactly 1, so 2 reads as false although the option type is a known one.
    EXPECT_FALSE(FromKRCPollingOption({KRC::KRCPollingOptionTypeShowQuestionOneByOne, 2}).isEnabled);
}

TEST(MeetingFeatureStatusRecords, LayoutAndWallView) {
    // Thirteen switches are set one by one, and the loop below reads back the same thirteen. A new
    // switch has to be added in both places to be covered.
    KRC::KRCVideoLayoutStatus layout;
    layout.canSwitchSpeakerview = 1;
    layout.canSwitchThumbnailView = 1;
    layout.canSwitchWallview = 1;
    layout.canSwitchShareOnAllScreens = 1;
    layout.canSwitchDynamicLayout = 1;
    layout.isInFloatingVideoStrip = 1;
    layout.isInWallview = 1;
    layout.isInShareOnAllScreens = 1;
    layout.isInImmersive = 1;
    layout.isInDynamicLayout = 1;
    layout.canAdjustFloatingVideo = 1;
    layout.canSwitchFloatingShareContent = 1;
    layout.isInFloatingShareContent = 1;
    const VideoLayoutStatus full = FromKRCVideoLayoutStatus(layout);
    for (bool flag : {full.canSwitchSpeakerview, full.canSwitchThumbnailView, full.canSwitchWallview,
                      full.canSwitchShareOnAllScreens, full.canSwitchDynamicLayout, full.isInFloatingVideoStrip,
                      full.isInWallview, full.isInShareOnAllScreens, full.isInImmersive, full.isInDynamicLayout,
                      full.canAdjustFloatingVideo, full.canSwitchFloatingShareContent, full.isInFloatingShareContent})
        EXPECT_TRUE(flag);

    // Absent switches: speaker view stays possible, thumbnail view and dynamic layout do not.
    const VideoLayoutStatus none = FromKRCVideoLayoutStatus(KRC::KRCVideoLayoutStatus{});
    EXPECT_TRUE(none.canSwitchSpeakerview);
    EXPECT_FALSE(none.canSwitchThumbnailView);
    EXPECT_FALSE(none.canSwitchDynamicLayout);
    // An explicit 0 does switch speaker view off, so the true above belongs to absence alone. The
    // record keeps its other values and is used again for the full notice further down.
    layout.canSwitchSpeakerview = 0;
    EXPECT_FALSE(FromKRCVideoLayoutStatus(layout).canSwitchSpeakerview);

    // Of the three parts of the notice, the page status alone is filled, which shows what the
    // public record holds for the other two.
    KRC::KRCUpdateWallviewNot onlyPage;
    onlyPage.videoPageStatus = KRC::KRCVideoPageStatus{1, 1, static_cast<KRC::KRCPageVideoType>(3), 6};
    const UpdateWallview wall = FromKRCUpdateWallviewNot(onlyPage);
    EXPECT_TRUE(wall.pageStatus.isInFirstPage);
    // The page's video type 3 is unknown and reads -1, while the page flag and the count of 6
    // beside it are kept.
    EXPECT_EQ(wall.pageStatus.canTurnOnVideo, -1);
    EXPECT_EQ(wall.pageStatus.videoCountInCurrentPage, 6);
    // The layout status is always part of the notice and always converted: its absent speaker-view switch
    // reads as possible, as in a converted layout status of its own.
    EXPECT_TRUE(wall.layoutStatus.canSwitchSpeakerview);
    EXPECT_FALSE(wall.layoutStatus.isInWallview);
    EXPECT_FALSE(wall.thumbInfo.isSupported);
    // Copies the notice first, so the page status stays the same and the two added parts account
    // for the differences.
    KRC::KRCUpdateWallviewNot all = onlyPage;
    all.videoLayoutStatus = layout;
    KRC::KRCVideoThumbInfo thumb;
    thumb.isSupported = 1;
    all.videoThumbInfo = thumb;
    const UpdateWallview both = FromKRCUpdateWallviewNot(all);
    // The layout status from above had isInWallview set, and the converted notice must now show it
    // instead of the default false.
    EXPECT_TRUE(both.layoutStatus.isInWallview);
    EXPECT_TRUE(both.thumbInfo.isSupported);
}

// An optional bool becomes a number in the public record: 0 when absent, 1 for true, 2 for false.
// A plain bool could not tell absent from off.
TEST(MeetingFeatureStatusRecords, BringYourOwnDeviceTriStates) {
    KRC::KRCBYODInfo info;
    info.status = KRC::KRCBYODModeStatusActive;
    KRC::KRCDevice device;
    device.id = "usb-cam";
    device.name = "USB Camera";
    // The camera is optional in the core, but the public record has a plain device whose id is
    // empty when no camera was sent.
    info.cameraInfo = device;
    info.autoFramingOn = true;
    info.microphoneMuted = false; // present and off
    info.speakerVolume = 35;
    info.supportManuallyOperate = 1;
    info.capability = 1;
    info.isHDMIReady = 1;
    info.supportEmergencyCall = 1;
    BYODInfo b = FromKRCBYODInfo(info);
    EXPECT_EQ(b.status, 3);
    EXPECT_EQ(b.device.id, "usb-cam");
    EXPECT_EQ(b.device.name, "USB Camera");
    EXPECT_EQ(b.autoFramingOn, 1);
    // The microphone was reported as not muted, which gives 2. Reading this number as a bool would
    // turn it into muted.
    EXPECT_EQ(b.microphoneMuted, 2);
    EXPECT_EQ(b.speakerVolume, 35);
    EXPECT_TRUE(b.supportManuallyOperate);
    EXPECT_EQ(b.capability, 1);
    EXPECT_TRUE(b.isHDMIReady);
    EXPECT_TRUE(b.supportEmergencyCall);

    b = FromKRCBYODInfo(KRC::KRCBYODInfo{});
    EXPECT_EQ(b.autoFramingOn, 0);
    EXPECT_EQ(b.microphoneMuted, 0);
    // An absent volume gives -1, which keeps it apart from a volume of 0.
    EXPECT_EQ(b.speakerVolume, -1);
    EXPECT_TRUE(b.device.id.empty());
    // Active reads 3, and 4 lies just above it, so it falls back to 0. The other fields of info
    // stay filled for the next step.
    info.status = static_cast<KRC::KRCBYODModeStatus>(4);
    EXPECT_EQ(FromKRCBYODInfo(info).status, 0);

    // The other way round: off reads 2, muted reads 1.
    info.autoFramingOn = false;
    info.microphoneMuted = true;
    b = FromKRCBYODInfo(info);
    EXPECT_EQ(b.autoFramingOn, 2);
    EXPECT_EQ(b.microphoneMuted, 1);

    // With a result and nothing else, the three optional answers must read 0, the number for
    // absent.
    KRC::KRCBYODModeRes res;
    res.result = 3;
    EXPECT_EQ(FromKRCBYODModeRes(res).result, 3);
    EXPECT_EQ(FromKRCBYODModeRes(res).isBYODActive, 0);
    EXPECT_EQ(FromKRCBYODModeRes(res).hdmiStatus, 0);
    EXPECT_EQ(FromKRCBYODModeRes(res).manualOperate, 0);
    res.isBYODActive = true;
    res.agreeToHDMI = false;
    // Enter is 0 in the core, so the converter has to test for presence and not for a non-zero
    // value. Enter becomes 1 and Exit becomes 2, which leaves 0 free for absent.
    res.manualOperate = KRC::KRCBYODManualOperateEnter; // present and 0
    BYODModeRes m = FromKRCBYODModeRes(res);
    EXPECT_EQ(m.isBYODActive, 1);
    // The agreement was sent as false, so the status is 2. An absent agreement gave 0 above.
    EXPECT_EQ(m.hdmiStatus, 2);
    EXPECT_EQ(m.manualOperate, 1);
    res.manualOperate = KRC::KRCBYODManualOperateExit;
    EXPECT_EQ(FromKRCBYODModeRes(res).manualOperate, 2);
}

TEST(MeetingFeatureStatusRecords, GalleryGridBothWaysAndFarEndAudio) {
    // Rows and columns differ, so a swap in either direction of the conversion would show.
    const NDIGalleryGridSize grid = FromKRCGalleryGridSize({3, 4});
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(grid.columns, 4);
    const KRC::KRCGalleryGridSize back = ToKRCGalleryGridSize(grid);
    EXPECT_EQ(back.rows, 3);
    EXPECT_EQ(back.columns, 4);

    KRC::KRCFarEndAudioControllingUserDeviceInfo user;
    user.userID = 16778240;
    user.muteState = 1;
    // The order is id, name, volume, volume adjustable, device flag. The microphone ends in 1, 0
    // and the speaker in 0, 1, so the two flags cannot be exchanged without a failing check.
    user.selectedMicrophone = {"mic-1", "Desk mic", 70, 1, 0};
    user.selectedSpeaker = {"spk-1", "Speaker", 40, 0, 1};
    // Both lists copy the selected devices, which therefore have to be filled first. The second
    // microphone appears in the list alone.
    user.microphones = {user.selectedMicrophone, {"mic-2", "Headset", 10, 1, 1}};
    user.speakers = {user.selectedSpeaker};
    const FarEndAudioControllingUserDeviceInfo u =
        convert<FarEndAudioControllingUserDeviceInfo, KRC::KRCFarEndAudioControllingUserDeviceInfo>(user);
    EXPECT_EQ(u.farEndUserID, 16778240);
    EXPECT_TRUE(u.muteState);
    EXPECT_EQ(u.currentMicrophone.deviceID, "mic-1");
    EXPECT_EQ(u.currentMicrophone.deviceName, "Desk mic");
    EXPECT_EQ(u.currentMicrophone.volume, 70);
    EXPECT_TRUE(u.currentMicrophone.volumeCanAdjust);
    EXPECT_FALSE(u.currentMicrophone.deviceFlag);
    EXPECT_TRUE(u.currentSpeaker.deviceFlag);
    ASSERT_EQ(u.microphones.size(), 2u);
    EXPECT_EQ(u.microphones[1].deviceID, "mic-2");
    ASSERT_EQ(u.speakers.size(), 1u);
    EXPECT_EQ(u.speakers[0].volume, 40);
}

// Builds a contact with an id and a screen name, and leaves the other fields at their defaults.
KRC::KRCContact Contact(const char *jid, const char *name) {
    KRC::KRCContact contact;
    contact.jid = jid;
    contact.screenName = name;
    return contact;
}

// The directory: counts per buddy type, a page of the dynamic directory, and the favorites.
TEST(DirectoryRecords, DynamicPageContactTypesAndFavorites) {
    KRC::KRCDynamicContactListNot page;
    page.searchSIPContact = 1;
    page.startIndex = 20;
    page.contactCount = 10;
    page.searchFilter = "ann";
    // The total is larger than the page: the notice starts at 20, asks for 10 and carries two
    // contacts. The converter must pass these numbers on and not work them out from the list.
    page.total = 42;
    page.contacts = {Contact("ann@x.invalid", "Ann"), Contact("anna@x.invalid", "Anna")};
    // Beyond 32 bits, so the bits have to stay 64 bits wide on both sides.
    page.buddyTypeBits = int64_t(1) << 40;
    const DynamicContactList list = FromKRCDynamicContactListNot("room", page);
    EXPECT_TRUE(list.isSIPContacts);
    EXPECT_EQ(list.startIndex, 20);
    EXPECT_EQ(list.requestedCount, 10);
    EXPECT_EQ(list.filter, "ann");
    EXPECT_EQ(list.totalCount, 42);
    ASSERT_EQ(list.contacts.size(), 2u);
    EXPECT_EQ(list.contacts[0].screenName, "Ann");
    EXPECT_EQ(list.contacts[1].screenName, "Anna");
    // The expected id comes from converting the single contact for the same room, so the check
    // holds whatever external id the resolver gives.
    EXPECT_EQ(list.contacts[0].jid, FromKRCContact("room", page.contacts[0]).jid); // the room's external id
    EXPECT_EQ(list.buddyTypeBits, int64_t(1) << 40);

    const ContactTypeInfo type = convert<ContactTypeInfo, KRC::KRCContactTypeInfo>(KRC::KRCContactTypeInfo{KRC::KRCIMBuddyTypeNone, 17});
    // The number is compared through the buddy type converter, so the record must agree with that
    // converter and not with a number written here.
    EXPECT_EQ(type.buddyType, FromKRCIMBuddyType(0));
    EXPECT_EQ(type.number, 17);

    KRC::KRCH323RoomDeviceItem system;
    system.name = "Board H.323";
    system.ip = "192.0.2.7";
    KRC::KRCPhoneInfo phone{"Work", "+1", "5550100"};
    // Four entries, one for each case: a contact that also carries a phone, a room system, a
    // phone, and an empty one.
    std::vector<KRC::KRCFavoritesItem> favorites(4);
    favorites[0].contact = Contact("bob@x.invalid", "Bob");
    favorites[0].phoneNumber = phone; // a contact wins over the phone entry it carries
    favorites[1].h323Room = system;
    favorites[2].phoneNumber = phone;
    // favorites[3] carries nothing and is skipped
    FavoritesList out;
    // The output already holds a contact before parsing. The parser must append to it, so the
    // result is Kept followed by Bob.
    out.contacts.push_back(FromKRCContact("room", Contact("kept@x.invalid", "Kept")));
    ParseKRCFavoritesItemList("room", favorites, out);
    ASSERT_EQ(out.contacts.size(), 2u);
    EXPECT_EQ(out.contacts[0].screenName, "Kept");
    EXPECT_EQ(out.contacts[1].screenName, "Bob");
    ASSERT_EQ(out.legacyRoomSystems.size(), 1u);
    EXPECT_EQ(out.legacyRoomSystems[0].ip, "192.0.2.7");
    // One phone entry, from favorites[2]. The phone carried by Bob's entry must not be added as a
    // second one.
    ASSERT_EQ(out.phoneContacts.size(), 1u);
    EXPECT_EQ(out.phoneContacts[0].phoneNumber, "5550100");

    std::vector<KRC::KRCCustomizeHomeScreenContactItem> home(1);
    home[0].homeScreenNumber = 3;
    home[0].h323Room = system;
    FavoritesList pinned;
    // Home screen items go into the same kind of list as favorites, and a room system lands among
    // the legacy systems here too.
    ParseKRCCustomizeHomeScreenContactItemList("room", home, pinned);
    ASSERT_EQ(pinned.legacyRoomSystems.size(), 1u);
    EXPECT_EQ(pinned.legacyRoomSystems[0].name, "Board H.323");

    // A room the SDK does not know gives the plain conversion back.
    LegacyRoomSystem handedBack;
    handedBack.name = "Board H.323";
    // The conversion back to the core takes the room id as well, because it can look up the system
    // in that room.
    const KRC::KRCH323RoomDeviceItem item = convert<KRC::KRCH323RoomDeviceItem, LegacyRoomSystem>("room", handedBack);
    EXPECT_EQ(item.name.str(), "Board H.323");
    // The address was never set in the public record, so the core's optional stays without a
    // value.
    EXPECT_FALSE(item.ip.has_value());
}

TEST(NetworkAudioDeviceRecords, DevicesChannelsAndTheWayBack) {
    KRC::KRCNetworkAudioDevice device;
    device.state = KRCNetworkAudioDeviceStateOccupied;
    device.networkDeviceID = "dante-1";
    device.networkDeviceName = "Ceiling array";
    device.identifiable = true;
    KRC::KRCNetworkAudioChannelInfo first;
    first.state = KRCNetworkAudioDeviceStateConnecting;
    first.signalType = 1;
    first.networkDeviceID = Text("dante-1");
    first.channelName = "Mic 1";
    // Neither state nor device id is set for this channel, and its signal type 3 is outside the
    // accepted range. It is expected as channel type 0, signal type -1 and no device id.
    KRC::KRCNetworkAudioChannelInfo second;
    second.signalType = 3;
    second.channelName = "Mic 2";
    device.channels = {first, second};
    const NetworkAudioDevice d = convert<NetworkAudioDevice, KRC::KRCNetworkAudioDevice>(device);
    // Occupied has the public number 6. Further down the number 7 is cast into the state and gives
    // 0.
    EXPECT_EQ(d.state, 6);
    EXPECT_EQ(d.networkDeviceID, "dante-1");
    EXPECT_EQ(d.networkDeviceName, "Ceiling array");
    EXPECT_TRUE(d.deviceFlag);
    ASSERT_EQ(d.channels.size(), 2u);
    // The channel's connection state appears under the name channelType in the public record,
    // where Connecting is 2.
    EXPECT_EQ(d.channels[0].channelType, 2);
    EXPECT_EQ(d.channels[0].signalType, 1);
    EXPECT_EQ(d.channels[0].networkChannelName, "Mic 1");
    EXPECT_EQ(d.channels[0].networkDeviceID, "dante-1");
    EXPECT_EQ(d.channels[1].channelType, 0);
    EXPECT_EQ(d.channels[1].signalType, -1);
    EXPECT_TRUE(d.channels[1].networkDeviceID.empty());
    device.state = static_cast<KRCNetworkAudioDeviceState>(7);
    EXPECT_EQ(FromKRCNetworkAudioDevice(device).state, 0);

    // Round trip of a channel, and the values the room would not accept.
    const KRC::KRCNetworkAudioChannelInfo back = ToKRCNetworkAudioChannelInfo(d.channels[0]);
    // Public channel type 2 has to lead back to Connecting, the state the channel started with.
    EXPECT_EQ(back.state, KRCNetworkAudioDeviceStateConnecting);
    EXPECT_EQ(back.signalType, 1);
    EXPECT_EQ(back.channelName.str(), "Mic 1");
    EXPECT_EQ(back.networkDeviceID.str(), "dante-1");
    // Both numbers are out of range for the core: channel type 9 must become the None state and
    // signal type 5 must become -1. They are replaced, not cast.
    NetworkAudioChannelInfo odd;
    odd.channelType = 9;
    odd.signalType = 5;
    const KRC::KRCNetworkAudioChannelInfo clamped = ToKRCNetworkAudioChannelInfo(odd);
    EXPECT_EQ(clamped.state, KRCNetworkAudioDeviceStateNone);
    EXPECT_EQ(clamped.signalType, -1);
    EXPECT_TRUE(clamped.networkDeviceID.empty());
}

} // namespace
