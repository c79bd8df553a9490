// Lookups of the public layer: meeting state by the pre-meeting context, and public meeting items
// matched to the room's meeting list.

#include <gtest/gtest.h>

#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "SdkFixture.h"
#include "Utils.h"

namespace lookups_test {

using namespace KRCSDK;

namespace {

// Checks the Utils lookups that take a room id: whether the room is in a meeting, what its
// settings are, and which item of its meeting list a public MeetingItem stands for. Each test
// first makes the fake room "r" through the fixture's controller, sets the state the lookup reads
// and then asks by id. The id "unknown", for which no room is made, gives the answer for a missing
// room: false, no value or a null pointer.
class LookupsTest : public krctest::SdkFixture {};

TEST_F(LookupsTest, InMeetingOnlyWhenTheRoomIsInOne) {
    krctest::FakeRoom &room = controller->Room("r");
    const std::pair<KRC::KRCMeetingStatus, bool> cases[] = {{KRC::KRCMeetingStatusNotInMeeting, false},
                                                            {KRC::KRCMeetingStatusConnectingMeeting, false},
                                                            {KRC::KRCMeetingStatusInMeeting, true},
                                                            {KRC::KRCMeetingStatusLoggedOut, false}};
    // One room goes through all the states in turn, so a true remembered from the in-meeting row
    // would fail the logged-out row after it.
    for (const auto &[status, expected] : cases) {
        room.preMeetingContext->SetMeetingStatus(status);
        EXPECT_EQ(Utils::IsInMeeting("r"), expected) << status;
    }
    EXPECT_FALSE(Utils::IsInMeeting("unknown"));
    EXPECT_FALSE(Utils::IsInIntegrationMeeting("r")); // no integration meeting reported
    EXPECT_FALSE(Utils::AmIHost("r"));                // no participant helper
}

TEST_F(LookupsTest, RoomSettingsTakeThePairedInfoIntoAFreshRecord) {
    // Called for its effect: the room has to exist before its settings can be looked up.
    controller->Room("r");
    EXPECT_FALSE(Utils::GetRoomSettings("unknown").has_value());
    const Pmx::OptionalField<KRC::KRCRoomSettings> settings = Utils::GetRoomSettings("r");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->roomName.str(), "Room r");
    EXPECT_EQ(settings->shortName.str(), "R-r");
    // Members the paired info does not carry keep the record's own defaults.
    const KRC::KRCRoomSettings fresh;
    // Comparing with a newly constructed record instead of literals keeps these checks right when
    // a default changes.
    EXPECT_EQ(settings->signageValue, fresh.signageValue);
    EXPECT_EQ(settings->powerLevelForAlerts, fresh.powerLevelForAlerts);
    EXPECT_EQ(settings->durationMinutes, fresh.durationMinutes);
}

TEST_F(LookupsTest, EquivalentMeetingIsTheFirstSameItem) {
    KRC::KRCMeetingItem core;
    core.meetingNumber = "123456789";
    core.meetingName = "Weekly";
    core.startTime = "1700000000";
    core.endTime = "1700003600";
    core.hostName = "host a";
    core.meetingItemType = KRC::KRCKaloMeetingItemType(1);
    krctest::FakeRoom &room = controller->Room("r");
    KRC::KRCMeetingItem other = core;
    other.meetingNumber = "987654321";
    // Index 0 differs in its number and is passed over; 1 and 2 are equal by value, so only the
    // address compared below can show that the search stops at the first match.
    room.meetingList->items = {other, core, core};

    MeetingItem item = FromKRCMeetingItem("r", core);
    item.hostName = "another host"; // host and domain do not take part
    item.meetingDomain = "elsewhere";
    EXPECT_TRUE(Utils::IsSameMeetingItem(item, core));
    EXPECT_EQ(Utils::GetEquivalentMeeting(item, "r"), &room.meetingList->items[1]);

    // Each row changes one field of an item that otherwise matches, so a failure names the field
    // that the comparison ignored. The lambdas capture nothing, which is what lets them convert to
    // plain function pointers.
    const struct {
        const char *what;
        void (*change)(MeetingItem &);
    } differences[] = {
        {"name case", [](MeetingItem &m) { m.meetingName = "weekly"; }},
        {"private", [](MeetingItem &m) { m.isPrivate = true; }},
        {"instant", [](MeetingItem &m) { m.isInstantMeeting = true; }},
        {"all day", [](MeetingItem &m) { m.isAllDayEvent = true; }},
        {"end time", [](MeetingItem &m) { m.endTime = "1700007200"; }},
        {"type", [](MeetingItem &m) { m.kaloMeetingItemType = KaloMeetingItemTypeMultiSession; }},
    };
    for (const auto &d : differences) {
        // A new copy for each row keeps the changes from adding up, which would hide an ignored
        // field behind an earlier difference.
        MeetingItem changed = item;
        d.change(changed);
        EXPECT_FALSE(Utils::IsSameMeetingItem(changed, core)) << d.what;
        EXPECT_EQ(Utils::GetEquivalentMeeting(changed, "r"), nullptr) << d.what;
    }
    EXPECT_EQ(Utils::GetEquivalentMeeting(item, "unknown"), nullptr);
}

} // namespace

} // namespace lookups_test
