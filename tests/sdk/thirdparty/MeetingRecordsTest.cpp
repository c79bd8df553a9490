/*
 * Checks the conversions that turn core meeting records into the SDK's public structs: calendar
 * items, running-meeting information, query settings, backstage state and signaling app lists. A
 * test fills a core record by hand, passes it through its FromKRC function and compares the public
 * fields one by one. Besides plain copies, it pins down how integer words become bools, how
 * out-of-range enum values fall back, and what a default-constructed record yields. Calendar items
 * also carry a user id, which is rewritten by a process-wide resolver, so the fixture installs one
 * before each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/IdentityConversion.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"

using namespace KRCSDK;
using Text = Pmx::CStringT<char>;

namespace {

// The resolver is shared state outside the fixture object, so SetUp and TearDown must stay paired;
// otherwise the lambda would still be installed when later tests run in the same process.
class MeetingRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        // The result spells out its inputs, so one string comparison proves scope, room and id
        // together: PreMeeting, "room-1" and "user-7" give "p:room-1:user-7". An empty internal id
        // is not special here and would give "p:room-1:".
        SetExternalIDResolver([](ExternalIDScope scope, const Text &roomId, const Text &internalId) {
            return std::string(scope == ExternalIDScope::PreMeeting ? "p:" : "m:") + roomId.str() + ":" +
                   internalId.str();
        });
    }
    void TearDown() override { SetExternalIDResolver(nullptr); }
};

// Builds a fresh item by value on each call, so a test can alter its copy without touching another
// case. The enum fields are cast from plain numbers, which lets the expectations compare against
// the same numbers.
KRC::KRCMeetingItem FullItem() {
    KRC::KRCMeetingItem item;
    item.meetingItemType = static_cast<KRC::KRCKaloMeetingItemType>(3);
    item.meetingNumber = "123456789";
    item.meetingName = "Weekly";
    item.hostName = "Ann";
    item.startTime = "2026-12-16T10:00:00Z";
    item.endTime = "2026-12-16T11:00:00Z";
    item.scheduledFrom = 1;
    item.isPrivate = 1;
    // Deliberately neither 0 nor 1: the public bool is expected to be false, which a plain nonzero
    // test would get wrong.
    item.isAllDayEvent = 2;
    item.checkInStatus = "1";
    item.meetingDomain = "example.com";
    item.isInstantMeeting = 1;
    KRC::KRCThirdPartyMeeting other;
    other.serviceProvider = static_cast<KRC::KRCThirdPartyMeetingServiceProvider>(8);
    other.meetingNumber = "987";
    other.sipAddress = "sip:987@example.com";
    other.h323Address = "10.0.0.1##987";
    other.joinMeetingURL = "https://join";
    other.dialNumbers = {{"+1", "5550100"}, {"+44", "2079460000"}};
    item.thirdPartyMeeting = other;
    // The first member is the internal id, which must not appear unchanged in the public item; the
    // name and the avatar link are copied as they are.
    item.scheduledByUserInfo = TX_webservice::KaloCalendarEventUserInfo_s{"user-7", "Bob", "https://bob", ""};
    return item;
}

TEST_F(MeetingRecordsTest, MeetingItems) {
    const MeetingItem item = FromKRCMeetingItem(Text("room-1"), FullItem());
    EXPECT_EQ(item.kaloMeetingItemType, 3);
    EXPECT_EQ(item.meetingNumber, "123456789");
    EXPECT_EQ(item.meetingName, "Weekly");
    EXPECT_EQ(item.hostName, "Ann");
    EXPECT_EQ(item.startTime, "2026-12-16T10:00:00Z");
    EXPECT_EQ(item.endTime, "2026-12-16T11:00:00Z");
    EXPECT_EQ(item.scheduledFrom, 1);
    EXPECT_TRUE(item.isPrivate);
    EXPECT_FALSE(item.isAllDayEvent);
    EXPECT_TRUE(item.isCheckedIn);
    EXPECT_EQ(item.meetingDomain, "example.com");
    EXPECT_TRUE(item.isInstantMeeting);
    EXPECT_EQ(item.thirdPartyMeeting.serviceProvider, 8);
    EXPECT_EQ(item.thirdPartyMeeting.meetingNumber, "987");
    EXPECT_EQ(item.thirdPartyMeeting.sipAddress, "sip:987@example.com");
    EXPECT_EQ(item.thirdPartyMeeting.h323Address, "10.0.0.1##987");
    EXPECT_EQ(item.thirdPartyMeeting.joinMeetingURL, "https://join");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The parentheses around the expected value are needed because the preprocessor splits macro
    // arguments at commas inside braces. Comparing whole vectors also fixes the order of the
    // dial-in numbers.
    EXPECT_EQ(item.thirdPartyMeeting.dialInNumbers, (Pairs{{"+1", "5550100"}, {"+44", "2079460000"}}));
    EXPECT_EQ(item.scheduledByUserID, "p:room-1:user-7"); // the scope that outlives meetings
    EXPECT_EQ(item.scheduledByUserName, "Bob");
    EXPECT_EQ(item.scheduledByUserAvatarUrl, "https://bob");

    // The check-in status is text, and just the exact string "1" counts as checked in. "11" rules
    // out a prefix match, and "true" rules out a general reading of truth words.
    for (const char *status : {"0", "true", "", "11"}) {
        KRC::KRCMeetingItem other = FullItem();
        other.checkInStatus = status;
        EXPECT_FALSE(FromKRCMeetingItem(Text("room-1"), other).isCheckedIn) << status;
    }

    // Neither a third-party meeting nor a scheduling user is set here, so the nested public fields
    // must come out as zero or empty. The type 4 falls back to 0, while 3 in the full item is
    // kept; scheduledFrom has no such guard at -1 and passes through.
    KRC::KRCMeetingItem bare;
    bare.scheduledFrom = -1;
    bare.meetingItemType = static_cast<KRC::KRCKaloMeetingItemType>(4);
    const MeetingItem empty = FromKRCMeetingItem(Text("room-1"), bare);
    EXPECT_EQ(empty.kaloMeetingItemType, 0);
    EXPECT_EQ(empty.scheduledFrom, -1);
    EXPECT_EQ(empty.thirdPartyMeeting.serviceProvider, 0);
    EXPECT_EQ(empty.thirdPartyMeeting.meetingNumber, "");
    EXPECT_TRUE(empty.thirdPartyMeeting.dialInNumbers.empty());
    // Since the fixture's resolver would return "p:room-1:" for an empty id, an empty string here
    // shows that no resolved id is put into the item when there is no scheduling user.
    EXPECT_EQ(empty.scheduledByUserID, "");
    EXPECT_EQ(empty.scheduledByUserName, "");
    EXPECT_EQ(empty.scheduledByUserAvatarUrl, "");
}

TEST_F(MeetingRecordsTest, MeetingInformation) {
    KRC::KRCMeetingInfo core;
    core.realMeetingId = "real-1";
    core.meetingNumber = "123";
    core.meetingName = "Board";
    core.meetingType = static_cast<KRC::KRCMeetingType>(4);
    core.meetingPassword = "pw";
    core.numericPassword = "4711";
    core.inviteEmailSubject = "Join";
    core.inviteEmailContent = "Body";
    core.inviteLink = "https://invite";
    core.isWebinar = 1;
    // A word of 2 reads as false for this field, whereas amIOriginalHost below holds 3 and is
    // expected to read as true. The two fields therefore can't share one simple "equals 1" rule.
    core.canIdentifyGuestParticipants = 2;
    // The highest encryption value that is expected to survive; 3 is tried further down and
    // becomes 0.
    core.encryptionAlgorithm = 2;
    core.myUserId = 16778240;
    core.isViewOnly = 1;
    core.amIOriginalHost = 3;
    core.isWaitingRoom = 1;
    core.allowHostAssignCCEditor = 0;
    core.isPAC = 1;
    core.isPACShareForbidden = 1;
    core.isGreenRoomEnabled = 1;
    const MeetingInfo info = FromKRCMeetingInfo(core);
    EXPECT_EQ(info.realMeetingID, "real-1");
    EXPECT_EQ(info.meetingNumber, "123");
    EXPECT_EQ(info.meetingName, "Board");
    EXPECT_EQ(info.meetingType, 4);
    EXPECT_EQ(info.meetingPassword, "pw");
    EXPECT_EQ(info.numericPassword, "4711");
    EXPECT_EQ(info.inviteEmailSubject, "Join");
    EXPECT_EQ(info.inviteEmailContent, "Body");
    EXPECT_EQ(info.inviteLink, "https://invite");
    EXPECT_TRUE(info.isWebinar);
    EXPECT_FALSE(info.canIdentifyGuestParticipants);
    EXPECT_EQ(info.encryptionType, 2);
    EXPECT_EQ(info.myUserID, 16778240);
    EXPECT_TRUE(info.isViewOnly);
    EXPECT_FALSE(info.isViewOnlyCanTalk);
    EXPECT_TRUE(info.amIOriginalHost);
    EXPECT_TRUE(info.isInWaitingRoom);
    EXPECT_FALSE(info.allowHostAssignCCEditor);
    EXPECT_TRUE(info.isPAC);
    EXPECT_FALSE(info.isPACVideoOn);
    EXPECT_TRUE(info.isPACShareOn);
    EXPECT_TRUE(info.isGreenRoom);
    EXPECT_FALSE(info.isDebriefSession);

    // One step past the values accepted above: meeting type 4 and encryption 2 were kept, 5 and 3
    // turn into 0. The -1 that follows covers the lower end, so a check of the upper bound alone
    // would fail.
    core.meetingType = static_cast<KRC::KRCMeetingType>(5);
    core.encryptionAlgorithm = 3;
    EXPECT_EQ(FromKRCMeetingInfo(core).meetingType, 0);
    EXPECT_EQ(FromKRCMeetingInfo(core).encryptionType, 0);
    core.encryptionAlgorithm = -1;
    EXPECT_EQ(FromKRCMeetingInfo(core).encryptionType, 0);
    // A default record must give true here, unlike the explicit 0 set earlier, so the conversion
    // has to read the field's value and not treat an untouched record as all false.
    EXPECT_TRUE(FromKRCMeetingInfo(KRC::KRCMeetingInfo{}).allowHostAssignCCEditor); // the core default is on
}

TEST_F(MeetingRecordsTest, QueriesBackstageAndApps) {
    // Fields left unset, such as isMeetingQueryOn and canDisplayPrivilegeSetting, are expected to
    // read as false next to their set neighbours, which would expose a mix-up between them.
    KRC::KRCMeetingQueryInfo query;
    query.isMeetingQueryFeatureOn = 1;
    query.isQueryEntranceEnabled = 1;
    query.canChangePrivilegeSetting = 1;
    query.currentPrivilegeSettingID = 2;
    query.privilegeSettingItems = {{1, "Host only"}, {2, "Everyone"}};
    const MeetingQueryInfo q = FromKRCMeetingQueryInfo(query);
    EXPECT_TRUE(q.isMeetingQueryFeatureOn);
    EXPECT_FALSE(q.isMeetingQueryOn);
    EXPECT_FALSE(q.canDisplayPrivilegeSetting);
    EXPECT_TRUE(q.canChangePrivilegeSetting);
    EXPECT_EQ(q.currentPrivilegeSettingID, 2);
    // ASSERT and not EXPECT, because the lines below index the vector; a wrong size has to end the
    // test before an out-of-range access.
    ASSERT_EQ(q.privilegeSettingItems.size(), 2u);
    EXPECT_EQ(q.privilegeSettingItems[1].id, 2);
    EXPECT_EQ(q.privilegeSettingItems[1].name, "Everyone");

    KRC::KRCBackstageInfo backstage;
    backstage.showWelcomeGuide = 1;
    // Six integer words become six bools in the same order. The fourth is 2 and must read as
    // false, so {1, 0, 1, 2, 1, 0} gives {true, false, true, false, true, false}.
    backstage.videoPreviewInfo = {1, 0, 1, 2, 1, 0};
    backstage.webinarVolume = 0.5f;
    backstage.isShowingWebinarLiveFeed = 1;
    backstage.showVideoPreview = 1;
    // The first element names std::pair so that the list's type can be deduced; the others convert
    // to it. Status 5 is the last one kept, and 6 and -1 both become -1. The fallback can't be 0
    // here, since 0 is itself a valid status.
    for (const auto &[status, expected] : {std::pair{0, 0}, {5, 5}, {6, -1}, {-1, -1}}) {
        backstage.status = static_cast<KRC::KRCBackstageStatus>(status);
        const BackstageInfo b = FromKRCBackstageInfo(backstage);
        EXPECT_EQ(b.status, expected) << status;
        EXPECT_FLOAT_EQ(b.webinarVolume, 0.5f);
        EXPECT_TRUE(b.isShowingWebinarLiveFeed);
        EXPECT_FALSE(b.canSwitchBetweenBackstageContentAndLiveFeed);
        EXPECT_TRUE(b.showVideoPreview);
        EXPECT_EQ(b.videoPreviewFlags, (std::array<bool, 6>{true, false, true, false, true, false}));
    }

    KRC::KRCSignalingAppList apps;
    apps.title = Text("Apps");
    apps.signalingApps = {KRC::KRCSignalingAppInfo{"a1", "Notes", "", "", {}, 0, {}},
                          KRC::KRCSignalingAppInfo{"a2", "Polls", "", "", {}, 0, {}}};
    const SignalingAppList list = FromKRCSignalingAppList(apps);
    EXPECT_EQ(list.error, "");
    EXPECT_EQ(list.title, "Apps");
    EXPECT_EQ(list.summary, "");
    ASSERT_EQ(list.signalingApps.size(), 2u);
    EXPECT_EQ(list.signalingApps[1].appName, "Polls");
    // Same list as before with just the message added: the public error is empty while the core
    // has no message and carries its text once there is one.
    apps.errorMessage = Text("listing failed");
    EXPECT_EQ(FromKRCSignalingAppList(apps).error, "listing failed");

    const SignalingAppAccessedUserList users =
        FromKRCSignalingAppAccessedUserList({"a1", {{"Ann", "g1", ""}, {"Bob", "g2", ""}}});
    EXPECT_EQ(users.appID, "a1");
    ASSERT_EQ(users.accessedUsers.size(), 2u);
    EXPECT_EQ(users.accessedUsers[1].userGuid, "g2");

    KRC::KRCSignalingAppPermissionLink link;
    link.permissionLink = "https://perm";
    link.appID = "a1";
    EXPECT_EQ(FromKRCSignalingAppPermissionLink(link).error, "");
    EXPECT_EQ(FromKRCSignalingAppPermissionLink(link).permissionLink, "https://perm");
    link.errorMessage = Text("denied");
    EXPECT_EQ(FromKRCSignalingAppPermissionLink(link).error, "denied");
}

} // namespace
