/*
 * Checks calendar events and the meeting items derived from them: identity hash, equality, sort
 * order, times against the current day, edit rights and dump text. Events are built from UTC
 * texts, and a test clock supplies the current time, since an event without a start or end borrows
 * today's local midnights. The item tests show which fields feed the hash, which are only compared
 * and which take part in neither. Two tests fix the time zone as well, because local midnight
 * moves against UTC when the clocks change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

#include <pmx/TestClock.h>

#include "ScopedZone.h"
#include "Util/KRCCalendarEvent.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCTimeUtil.h"

using namespace KRC;

namespace {

// The texts are stored as given and read as times later; an empty one stands for a time that was
// not supplied.
KRCCalendarEvent Event(const char *start, const char *end) {
    KRCCalendarEvent event;
    event.startTime = start;
    event.endTime = end;
    return event;
}

Pmx::Time At(const char *text) { return Pmx::Time::FromStringT(text); }

template <typename R> std::string Dump(const R &record) {
    std::ostringstream os;
    os << record;
    return os.str();
}

} // namespace

TEST(CalendarEvent, UniqueIdentityCoversExactlyTheHashedFields) {
    KRCCalendarEvent base = Event("2024-03-05T09:00:00Z", "2024-03-05T10:00:00Z");
    base.meetingName = "Weekly sync";
    base.meetingNumber = "81234567890";

    // Lower-case hex without leading zeros; a hash of zero would read 0x0.
    const std::regex idForm("0x(0|[1-9a-f][0-9a-f]*)");
    EXPECT_TRUE(std::regex_match(base.GetUniqueID().str(), idForm)) << base.GetUniqueID();

    // Each hashed field changes the identity.
    std::vector<KRCCalendarEvent> changed(7, base);
    changed[0].startTime = "2024-03-05T09:30:00Z";
    changed[1].endTime = "2024-03-05T10:30:00Z";
    changed[2].isPrivate = 1;
    changed[3].isAllDayEvent = 1;
    changed[4].meetingName = "Weekly sync 2";
    changed[5].meetingNumber = "81234567891";
    changed[6].scheduledFrom = -1;
    for (size_t i = 0; i < changed.size(); ++i)
        EXPECT_NE(changed[i].GetUniqueHash(), base.GetUniqueHash()) << "field " << i;

    // Flags count as set or not set, whatever word they hold; other fields take no part.
    KRCCalendarEvent same = base;
    same.isPrivate = 0;
    same.hostName = "Someone else";
    same.eventID = "AAMkAGI2";
    same.checkInStatus = "1";
    same.attendees.push_back("a@example.com");
    EXPECT_EQ(same.GetUniqueID(), base.GetUniqueID());
    KRCCalendarEvent flagOne = base, flagSeven = base;
    flagOne.isPrivate = 1;
    flagSeven.isPrivate = 7;
    EXPECT_EQ(flagOne.GetUniqueHash(), flagSeven.GetUniqueHash());
}

TEST(MeetingItem, IdentityAndEquality) {
    KRCCalendarEvent event = Event("2024-03-05T09:00:00Z", "2024-03-05T10:00:00Z");
    event.meetingName = "Board review";
    const KRCMeetingItem item(event);

    // A meeting item always mixes in its two own values, so it never shares the event's identity.
    EXPECT_NE(item.GetUniqueID(), event.GetUniqueID());
    EXPECT_EQ(item.isInstantMeeting, 0);
    EXPECT_FALSE(item.isHost.has_value());
    // The identity is virtual: the base's GetUniqueID reaches the item's hash.
    const KRCCalendarEvent &asEvent = item;
    EXPECT_EQ(asEvent.GetUniqueID(), item.GetUniqueID());

    // The fields set from here to checkOutStatus take part in neither equality nor hash, so the
    // copy still equals the item. A field that starts to count in either must move to the group of
    // variants below.
    KRCMeetingItem other = item;
    other.roomID = "room-2";
    other.canJBH = 1;
    other.enableWaitingRoom = 1;
    other.lobbyInfo = KRCMeetingLobbyInfo{"Main lobby", {"Speaker"}};
    other.thirdPartyMeeting = KRCThirdPartyMeeting{};
    other.scheduledByUserInfo = TX_webservice::KaloCalendarEventUserInfo_s{"u1", "User", "", ""};
    other.organizerEmail = "org@example.com";
    other.checkOutStatus = "1";
    EXPECT_TRUE(other == item);
    EXPECT_EQ(other.GetUniqueID(), item.GetUniqueID());

    KRCMeetingItem instant = item, event1 = item, host = item, hostFalse = item, password = item;
    instant.isInstantMeeting = 1;
    event1.meetingItemType = KRCKaloMeetingItemTypeSingleSession;
    host.isHost = 1;
    hostFalse.isHost = 0;
    password.meetingPassword = "123456";
    EXPECT_FALSE(instant == item);
    EXPECT_NE(instant.GetUniqueID(), item.GetUniqueID());
    EXPECT_FALSE(event1 == item);
    EXPECT_NE(event1.GetUniqueID(), item.GetUniqueID());
    EXPECT_FALSE(host == item);
    // Both sides hold a value here, so the value itself is compared, 1 against 0, and not just
    // whether there is one.
    EXPECT_FALSE(host == hostFalse);
    EXPECT_FALSE(password == item);
    EXPECT_EQ(password.GetUniqueID(), item.GetUniqueID()); // the passcode is compared, not hashed

    // The same two words in another order make the items unequal: rights are compared as a
    // sequence, not as a set.
    KRCMeetingItem rights = item;
    rights.effectiveRights = {"Modify", "Delete"};
    KRCMeetingItem reversed = item;
    reversed.effectiveRights = {"Delete", "Modify"};
    EXPECT_FALSE(rights == reversed);

    KRCMeetingItem assigned;
    assigned = other;
    // The reference turns the next line into a self-assignment, which must not empty the strings
    // or the optional lobby while copying them onto themselves.
    KRCMeetingItem &self = assigned;
    assigned = self;
    EXPECT_TRUE(assigned == other);
    EXPECT_EQ(assigned.roomID, "room-2");
    EXPECT_EQ(assigned.lobbyInfo->speakers.size(), 1u);
}

TEST(CalendarEvent, OrderByStartThenEndIncludingYearsBefore1970) {
    std::vector<KRCCalendarEvent> events = {
        Event("2024-03-05T10:00:00Z", "2024-03-05T11:00:00Z"), Event("2024-03-05T09:00:00Z", "2024-03-05T12:00:00Z"),
        Event("1969-07-20T20:17:00Z", "1969-07-21T02:56:00Z"), Event("2024-03-05T09:00:00Z", "2024-03-05T09:30:00Z"),
        Event("1970-01-01T00:00:00Z", "1970-01-01T00:00:01Z"),
    };
    std::sort(events.begin(), events.end());
    const char *starts[] = {"1969-07-20T20:17:00Z", "1970-01-01T00:00:00Z", "2024-03-05T09:00:00Z",
                            "2024-03-05T09:00:00Z", "2024-03-05T10:00:00Z"};
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].startTime, starts[i]) << i;
    // Two events start at 09:00, so the end decides: the one until 09:30 comes before the one
    // until 12:00.
    EXPECT_EQ(events[2].endTime, "2024-03-05T09:30:00Z");

    // Times before 1970 are negative counts. Compared as unsigned numbers they would be huge, and
    // 1969 would sort last instead of first.
    EXPECT_LT(events[0].GetStartClockTime().ToMicrosecondsSinceEpoch(), 0);
    // std::sort needs a strict order, in which no event comes before itself.
    EXPECT_FALSE(events[2] < events[2]);
}

TEST(CalendarEvent, TimesAllDayAndRange) {
    Pmx::TestClock clock;
    clock.SetNow(At("2024-03-05T09:30:00Z"));
    const Pmx::Time midnight = Pmx::Time::LocalMidnight(clock.Now());
    // A fixed day length reaches the next midnight only on a day without a clock change; the two
    // zone tests below take the other days.
    const Pmx::Time tomorrow = midnight + Pmx::TimeDelta::FromDays(1);

    // No times at all: the whole of today.
    KRCCalendarEvent open;
    EXPECT_EQ(open.GetStartClockTime(), midnight);
    EXPECT_EQ(open.GetEndClockTime(), tomorrow);
    EXPECT_TRUE(open.IsAllDayMeeting());
    EXPECT_TRUE(open.IsTimeInMeetingRange());

    KRCCalendarEvent meeting = Event("2024-03-05T09:00:00Z", "2024-03-05T10:00:00Z");
    EXPECT_FALSE(meeting.IsAllDayMeeting());
    EXPECT_TRUE(meeting.IsTimeInMeetingRange());
    clock.SetNow(At("2024-03-05T09:00:00Z"));
    EXPECT_TRUE(meeting.IsTimeInMeetingRange()); // exactly at the start
    clock.SetNow(At("2024-03-05T10:00:00Z"));
    EXPECT_TRUE(meeting.IsTimeInMeetingRange()); // exactly at the end
    // Both ends belong to the range, and one millisecond past the end is already outside, so the
    // comparison must not round to seconds.
    clock.SetNow(At("2024-03-05T10:00:00.001Z"));
    EXPECT_FALSE(meeting.IsTimeInMeetingRange());

    // Spanning today counts as all-day; the provider's flag does too, whatever the times.
    clock.SetNow(At("2024-03-05T12:00:00Z"));
    // The span leaves days to spare on both sides of 5 March, so it covers today in whatever zone
    // the test runs.
    KRCCalendarEvent spanning = Event("2024-03-01T00:00:00Z", "2024-03-09T00:00:00Z");
    EXPECT_TRUE(spanning.IsAllDayMeeting());
    KRCCalendarEvent flagged = Event("1969-12-31T10:00:00Z", "1969-12-31T11:00:00Z");
    EXPECT_FALSE(flagged.IsAllDayMeeting());
    EXPECT_FALSE(flagged.IsTimeInMeetingRange());
    // The flag alone turns both answers round: the times still lie in 1969, yet the event now
    // counts as all-day and as running.
    flagged.isAllDayEvent = 1;
    EXPECT_TRUE(flagged.IsAllDayMeeting());
    EXPECT_TRUE(flagged.IsTimeInMeetingRange());

    // Only one of the two times given: the other falls back to today's bounds.
    const Pmx::Time laterToday = Pmx::Time::LocalMidnight(clock.Now()) + Pmx::TimeDelta::FromMinutes(90);
    // The start is 90 minutes after local midnight, so the event misses the beginning of today in
    // any zone and cannot count as all-day, although its open end reaches midnight.
    KRCCalendarEvent startOnly = Event(PmxTimeToUTCString(laterToday).c_str(), "");
    EXPECT_EQ(startOnly.GetEndClockTime(), Pmx::Time::LocalMidnight(clock.Now()) + Pmx::TimeDelta::FromDays(1));
    EXPECT_FALSE(startOnly.IsAllDayMeeting());
}

// An event without an end lasts to the next local midnight, also on the days the clocks change (23 and 25 hours).
TEST(CalendarEvent, AnOpenEndIsTheNextLocalMidnightOnEveryDay) {
    // A POSIX rule: one hour ahead of UTC, and two hours from the last Sunday in March to the last
    // Sunday in October, which are the two change days in the table. The object needs a name so
    // that the zone holds until the test ends.
    const krc_test::ScopedZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    Pmx::TestClock clock;
    const struct {
        const char *now, *end;
    } cases[] = {
        {"2026-03-05T09:30:00Z", "2026-03-05T23:00:00Z"}, // a winter day: midnight is 23:00 UTC
        {"2026-03-29T09:30:00Z", "2026-03-29T22:00:00Z"}, // clocks go forward: the day has 23 hours
        {"2026-10-25T09:30:00Z", "2026-10-25T23:00:00Z"}, // clocks go back: the day has 25 hours
        {"2026-07-01T21:59:59Z", "2026-07-01T22:00:00Z"}, // a summer day, a second before midnight
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.now);
        clock.SetNow(At(c.now));
        // A default event has neither time, so the end comes from clock and zone alone. On 29
        // March the local day starts at 23:00 UTC the evening before; adding 24 hours would give
        // 23:00, an hour past the real midnight at 22:00.
        EXPECT_EQ(KRCCalendarEvent().GetEndClockTime(), At(c.end));
    }
}

// Spanning today means reaching the next local midnight, also on the days the clocks change.
TEST(CalendarEvent, AllDayReachesTheNextLocalMidnightOnEveryDay) {
    const krc_test::ScopedZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    Pmx::TestClock clock;
    // The 22:30 row tells a real midnight from a fixed day length. The local day of 25 October
    // starts at 22:00 UTC on the 24th, so 22:30 on the 25th is 24.5 hours later, yet midnight
    // comes only at 23:00.
    const struct {
        const char *now, *start, *end;
        bool allDay;
    } cases[] = {
        {"2026-03-05T09:30:00Z", "2026-03-04T23:00:00Z", "2026-03-05T23:00:00Z", true},  // a winter day
        {"2026-03-05T09:30:00Z", "2026-03-04T23:00:00Z", "2026-03-05T22:59:59Z", false}, // a second short
        {"2026-03-29T09:30:00Z", "2026-03-28T23:00:00Z", "2026-03-29T22:00:00Z", true},  // a day of 23 hours
        {"2026-10-25T09:30:00Z", "2026-10-24T22:00:00Z", "2026-10-25T22:30:00Z", false}, // 23:30 of a 25-hour day
        {"2026-10-25T09:30:00Z", "2026-10-24T22:00:00Z", "2026-10-25T23:00:00Z", true},
        {"2026-10-25T09:30:00Z", "2026-10-24T22:00:00Z", "", true}, // an open end lasts the day
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.now) + " " + c.start + " " + c.end);
        clock.SetNow(At(c.now));
        EXPECT_EQ(static_cast<bool>(Event(c.start, c.end).IsAllDayMeeting()), c.allDay);
    }
}

// The meeting item's own flags are 32-bit words: compared by value, hashed as set or not set.
TEST(MeetingItem, FlagsKeepTheirWord) {
    KRCMeetingItem one, two;
    one.isInstantMeeting = 1;
    two.isInstantMeeting = 2;
    EXPECT_EQ(two.isInstantMeeting, 2);
    EXPECT_FALSE(one == two);
    // Equality sees 1 against 2, while the hash sees two set flags. Unequal items may therefore
    // share an identity, but equal ones must never differ in it.
    EXPECT_EQ(one.GetUniqueID(), two.GetUniqueID());
    two.canJBH = 3;
    two.enableWaitingRoom = -1;
    const KRCMeetingItem copy = two;
    EXPECT_EQ(copy.canJBH, 3);
    EXPECT_EQ(copy.enableWaitingRoom, -1);
    const std::string dump = Dump(copy);
    EXPECT_NE(dump.find(",isInstantMeeting=true,"), std::string::npos) << dump;
    // 36 is the length of the expected ending. The brace straight after the last flag shows that
    // no optional part was written.
    EXPECT_EQ(dump.substr(dump.size() - 36), ",canJBH=true,enableWaitingRoom=true}") << dump;
}

TEST(CalendarEvent, RecurrenceCheckInAndEditRights) {
    KRCCalendarEvent event;
    EXPECT_FALSE(event.isRecurringEvent());
    event.itemType = "Occurrence";
    EXPECT_TRUE(event.isRecurringEvent());
    // The item type is matched with its case: a small first letter no longer marks a recurring
    // event.
    event.itemType = "occurrence";
    EXPECT_FALSE(event.isRecurringEvent());
    event.itemType = "RecurringMaster";
    EXPECT_TRUE(event.isRecurringEvent());
    // Single is not a recurring type, so from here the series ID alone makes the event recurring.
    event.itemType = "Single";
    event.recurringEventID = "series-1";
    EXPECT_TRUE(event.isRecurringEvent());
    EXPECT_FALSE(event.IsRecurringCloudMeeting());
    event.scheduledFrom = 3;
    EXPECT_TRUE(event.IsRecurringCloudMeeting());

    event.checkInStatus = "1";
    // The word "true" does not count as checked out, whereas "1" above counts as checked in.
    event.checkOutStatus = "true";
    EXPECT_TRUE(event.IsCheckedIn());
    EXPECT_FALSE(event.IsCheckedOut());

    struct Case {
        const char *role;
        std::vector<Pmx::CStringT<char>> rights;
        bool canEdit;
    };
    // The role decides first: owner and writer may edit whatever the rights say, and a reader may
    // not even with both rights. Without a role the rights decide: an empty list permits,
    // otherwise Modify and Delete must both be there, in any order but in exactly this case.
    const Case cases[] = {
        {"OWNER", {}, true},
        {"writer", {"Read"}, true},
        {"reader", {"Modify", "Delete"}, false},
        {"", {}, true},
        {"", {"Modify"}, false},
        {"", {"Read", "Delete", "Modify"}, true},
        {"", {"modify", "delete"}, false},
    };
    for (const auto &c : cases) {
        KRCCalendarEvent e;
        e.accessRole = c.role;
        e.effectiveRights = c.rights;
        EXPECT_EQ(static_cast<bool>(e.CanEdit()), c.canEdit) << c.role << " " << c.rights.size();
    }
}

TEST(MeetingItem, Dumps) {
    KRCMeetingItem item;
    const std::string id = item.GetUniqueID().str();
    // The whole line is compared, so a new or moved field must be entered here too. Masked fields
    // print five stars even when empty, while isHost, the rights and the two optional records are
    // left out until they hold something.
    EXPECT_EQ(Dump(item),
              "KRCMeetingItem{uniqueID=" + id +
                  ",eventID=,meetingNumber=*****,meetingName=*****,startTime=,endTime=,hostName=*****,"
                  "creatorName=*****,creatorEmail=*****,organizerEmail=*****,checkInStatus=,checkOutStatus=,"
                  "isPrivate=false,isAllDayEvent=false,scheduledFrom=0,ewsUniqueID=*****,ewsIsOrganizer=false,"
                  "eventChangeKey=*****,absentTimesForRecurringMeeting=,hotDeskUserID=*****,"
                  "originalMeetingNumber=*****,accessRole=,location=*****,scheduledBy=*****,recurringEventID=*****,"
                  "recurringEventChangekey=*****,isInstantMeeting=false,meetingDomain=,roomID=*****,"
                  "roDoruEventJoinURL=,roDoruEventViewURL=,canJBH=false,enableWaitingRoom=false}");

    // Longer than the dump shows: the first eight characters are kept and three dots follow.
    item.eventID = "AAMkAGI2TG93AAA=";
    item.meetingNumber = "81234567890";
    item.effectiveRights = {"Modify", "Delete"};
    item.isHost = 2;
    item.meetingDomain = "kalo.us";
    KRCThirdPartyMeeting other;
    other.serviceProvider = KRCThirdPartyMeetingServiceProviderMicrosoftTeams;
    other.meetingNumber = "123";
    // Each number gives a masked entry of its own, so the dump tells how many there are but not
    // what they are.
    other.dialNumbers = {{"+1", "5550100"}, {"+44", "2079460000"}};
    item.thirdPartyMeeting = other;
    // Of these texts the dump gives lengths only: 9 for the ID and 15 for the picture address. The
    // empty name prints nothing, and the fourth value does not appear.
    item.scheduledByUserInfo = TX_webservice::KaloCalendarEventUserInfo_s{"user-0001", "", "https://a/b.png", "x"};
    const std::string dump = Dump(item);
    EXPECT_NE(dump.find(",eventID=AAMkAGI2...,"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("81234567890"), std::string::npos);
    EXPECT_NE(dump.find(",accessRole=,effectiveRights=Modify Delete ,location=*****,"), std::string::npos);
    EXPECT_NE(dump.find(",isInstantMeeting=false,isHost=true,meetingDomain=kalo.us,"), std::string::npos);
    const std::string tail =
        ",canJBH=false,enableWaitingRoom=false"
        ",thirdPartyMeeting={serviceProvider=Microsoft Teams,meetingNumber=*****,"
        "dialNumber=*****,dialNumber=*****,sipAddress=*****,h323Address=*****,joinMeetingURL=*****}"
        ", scheduledByUserInfo ={ userID=  length:9, userName= , userAvatarUrl=  length:15 }}";
    // Has to stop the test on failure: with a dump shorter than the tail, the unsigned subtraction
    // below would wrap and substr would throw.
    ASSERT_GE(dump.size(), tail.size());
    EXPECT_EQ(dump.substr(dump.size() - tail.size()), tail);

    KRCCalendarEvent event;
    EXPECT_EQ(Dump(event).rfind("KRCCalendarEvent{uniqueID=", 0), 0u);
    // The base record ends with this field, 30 characters with the brace, where a meeting item
    // goes on with its own fields.
    EXPECT_EQ(Dump(event).substr(Dump(event).size() - 30), "recurringEventChangekey=*****}");
}
