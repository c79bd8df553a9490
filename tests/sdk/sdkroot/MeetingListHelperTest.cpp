// The public meeting-list helper: its checks before the core is asked, the bookings it builds for
// the room, and the room's calendar events as the application receives them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "SdkFixture.h"
#include "ServiceComponents/MeetingListHelper.h"
#include "Util/KRCTimeUtil.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"

namespace meeting_list_helper_test {

using namespace KRCSDK;

namespace {

// Drives CMeetingListHelper from both sides: as the application, calling its operations and
// listening through AppSink, and as the room, handing it lists, results and alerts. What goes down
// is read from core->calls, the record of the fake core helper; what comes up is read from
// app.calls. SetUp makes the room before the helper, so that the helper finds a core helper to
// register with. Bookings must be in core->items before a test converts them with Public, since
// operations on a booking are refused when the room's list has no match.
KRC::KRCMeetingItem CoreBooking(const char *number, const char *start, const char *checkIn = "0") {
    KRC::KRCMeetingItem item;
    item.meetingNumber = number;
    item.meetingName = std::string("Meeting ") + number;
    item.startTime = start;
    item.endTime = "2030-01-01T10:00:00.000Z";
    item.isAllDayEvent = 1;
    item.checkInStatus = checkIn;
    return item;
}

// Writes each callback as one string into a single vector, so that one comparison checks the
// values and the order across different callbacks.
class AppSink : public IMeetingListHelperSink {
public:
    std::vector<std::string> calls;
    // Flattens a list into its result and meeting numbers, with a star for a checked-in meeting:
    // result 0 with 111 checked in and 222 not gives "list:0:111*;222;".
    void OnUpdateMeetingList(ListMeetingResult r, const std::vector<MeetingItem> &list) override {
        std::string s = "list:" + std::to_string(r) + ":";
        for (const auto &i : list)
            s += i.meetingNumber + (i.isCheckedIn ? "*" : "") + ";";
        calls.push_back(s);
    }
    void OnUpdatedScheduleCalendarEventNotification(ScheduleCalendarEventResult r) override {
        calls.push_back("schedule:" + std::to_string(r));
    }
    void OnUpdatedDeleteCalendarEventNotification(DeleteCalendarEventResult r) override {
        calls.push_back("delete:" + std::to_string(r));
    }
    void OnShowUpcomingMeetingAlertResult(int r, const MeetingItem &i) override {
        calls.push_back("show:" + std::to_string(r) + ":" + i.meetingNumber);
    }
    void OnCloseUpcomingMeetingAlertResult(int r) override { calls.push_back("close:" + std::to_string(r)); }
    void OnShowAutoReleaseMeetingAlertNotification(const MeetingItem &i) override {
        calls.push_back("release:" + i.meetingNumber);
    }
};

class MeetingListHelperTest : public krctest::SdkFixture {
public: // the case table's callables reach the fixture
    void SetUp() override {
        SdkFixture::SetUp();
        room = &controller->Room("room");
        core = room->meetingList.get();
        // The starts lie on either side of the real clock, 2020 behind it and 2099 ahead, and this
        // decides between "show 1" and "show 0" in the upcoming-alert rows.
        core->items = {CoreBooking("111", "2020-01-01T09:00:00.000Z"), CoreBooking("222", "2099-01-01T09:00:00.000Z")};
        helper = CMeetingListHelper::CreateHelper("room");
        helper->RegisterSink(&app);
    }
    // Goes through FromKRCMeetingItem so that the result matches the core item it came from. The
    // index is not range-checked and refers to the list as it is at the time of the call.
    MeetingItem Public(int index) { return FromKRCMeetingItem("room", core->items[index]); }

    krctest::FakeRoom *room = nullptr;
    // Borrowed from room->meetingList, so it must not be used once a test has reset that pointer.
    krctest::FakeMeetingListHelper *core = nullptr;
    std::shared_ptr<CMeetingListHelper> helper;
    AppSink app;
};

struct CheckCase {
    const char *name;
    // Takes the fixture as an argument, so that a row can reach the helper and the bookings of the
    // running test.
    std::function<KRCSDKError(MeetingListHelperTest &)> call;
    KRCSDKError expected;
    const char *coreCall; // empty: the core is not asked
};

} // namespace

TEST_F(MeetingListHelperTest, OperationsAskTheCoreOnlyWhenEveryCheckPasses) {
    // Sets only the two times. "a" and "b" are no dates, yet the row that passes both succeeds, so
    // the helper checks here for empty strings and not for a time format.
    auto param = [](const char *start, const char *end) {
        ScheduleCalendarEventParam p;
        p.startTime = start;
        p.endTime = end;
        return p;
    };
    const std::vector<CheckCase> cases = {
        {"list", [](auto &t) { return t.helper->ListMeeting(); }, KRCSDKErrorSuccess, "list"},
        {"schedule without start", [&](auto &t) { return t.helper->ScheduleCalendarEvent(param("", "b")); },
         KRCSDKErrorInvalidParameter, ""},
        {"schedule without end", [&](auto &t) { return t.helper->ScheduleCalendarEvent(param("a", "")); },
         KRCSDKErrorInvalidParameter, ""},
        {"schedule", [&](auto &t) { return t.helper->ScheduleCalendarEvent(param("a", "b")); }, KRCSDKErrorSuccess,
         "schedule 0 0"},
        {"delete a booking of the list", [](auto &t) { return t.helper->DeleteCalendarEvent(t.Public(0)); },
         KRCSDKErrorSuccess, "delete"},
        {"delete a booking the room does not have",
         [](auto &t) {
             // Starts from a listed booking and changes only its end, so the refusal shows that a
             // matching meeting number alone is not enough.
             MeetingItem other = t.Public(0);
             other.endTime = "2031-01-01T10:00:00.000Z";
             return t.helper->DeleteCalendarEvent(other);
         },
         KRCSDKErrorMeetingNotFound, ""},
        {"check in", [](auto &t) { return t.helper->CheckInCalendarEvent(t.Public(1)); }, KRCSDKErrorSuccess,
         "checkin"},
        {"check out of an unknown booking", [](auto &t) { return t.helper->CheckOutCalendarEvent(MeetingItem()); },
         KRCSDKErrorMeetingNotFound, ""},
        {"upcoming alert of a started booking: during the meeting",
         [](auto &t) { return t.helper->ShowUpcomingMeetingAlert(t.Public(0)); }, KRCSDKErrorSuccess, "show 1"},
        {"upcoming alert of a future booking: before it",
         [](auto &t) { return t.helper->ShowUpcomingMeetingAlert(t.Public(1)); }, KRCSDKErrorSuccess, "show 0"},
        {"close upcoming alert", [](auto &t) { return t.helper->CloseUpcomingMeetingAlert(); }, KRCSDKErrorSuccess,
         "close"},
        {"close auto-release alert while none shows", [](auto &t) { return t.helper->CloseAutoReleaseMeetingAlert(); },
         KRCSDKErrorOperationNotAllowed, ""},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that the single call expected below belongs to this operation
        // and a refused one can show an empty record.
        core->calls.clear();
        EXPECT_EQ(c.call(*this), c.expected);
        if (*c.coreCall) {
            // Must be an ASSERT, since front() on an empty vector is undefined.
            ASSERT_EQ(core->calls.size(), 1u);
            EXPECT_EQ(core->calls.front().what, c.coreCall);
        } else {
            EXPECT_TRUE(core->calls.empty());
        }
    }

    // A core that does not send is a failure; a room without the core helper gives 2.
    core->sent = false;
    EXPECT_EQ(helper->ListMeeting(), KRCSDKErrorFailed);
    // The room's session and its helpers are gone.
    room->removed = true;
    // Leaves core without its owner, so nothing after this step may read through it.
    room->meetingList.reset();
    EXPECT_EQ(helper->ListMeeting(), KRCSDKErrorNotInitialized);
}

TEST_F(MeetingListHelperTest, ABookingCarriesTheRoomsLocationAndNoSecretReachesTheLog) {
    // Capture starts before the first operation, so the checks for absent text cover everything
    // that scheduling logs.
    logging::ScopedLogCapture log;
    ScheduleCalendarEventParam p;
    p.meetingName = "Budget";
    p.meetingPassword = "pw-Secret-77";
    p.startTime = "2030-01-01T09:00:00.000Z";
    p.endTime = "2030-01-01T10:00:00.000Z";
    p.attendees = {"a@example.invalid", "b@example.invalid"};
    p.scheduleRequestFlag = true;
    ASSERT_EQ(helper->ScheduleCalendarEvent(p), KRCSDKErrorSuccess);
    ASSERT_EQ(core->calls.size(), 1u);
    // The case table, which leaves scheduleRequestFlag alone, expects "schedule 0 0"; here the
    // flag is set.
    EXPECT_EQ(core->calls[0].what, "schedule 0 1");
    const KRC::KRCMeetingItem &sent = core->calls[0].items[0];
    EXPECT_EQ(sent.meetingName.str(), "Budget");
    EXPECT_EQ(sent.meetingPassword.str(), "pw-Secret-77");
    // The parameter never had a location set, so this text can only have been filled in from the
    // room.
    EXPECT_EQ(sent.location.str(), "Room A");
    EXPECT_EQ(sent.scheduledFrom, 1);
    EXPECT_EQ(sent.isPrivate, 0);
    EXPECT_TRUE(sent.meetingNumber.empty());
    EXPECT_EQ(sent.attendees.size(), 2u);
    // Texts are logged by length only: "Budget" and "Room A" have 6 characters each, and a time
    // such as 2030-01-01T09:00:00.000Z has 24.
    EXPECT_TRUE(log.Contains(", meetingName: length:6, startTime: length:24, endTime: length:24, attendees count:2, "
                             "location: length:6"));
    EXPECT_FALSE(log.Contains("pw-Secret-77"));
    EXPECT_FALSE(log.Contains("Budget"));

    // An unknown booking is reported with the lengths of its number and name only.
    MeetingItem unknown;
    unknown.meetingNumber = "123456789";
    unknown.meetingName = "Private talk";
    EXPECT_EQ(helper->DeleteCalendarEvent(unknown), KRCSDKErrorMeetingNotFound);
    // "123456789" gives 9 and "Private talk" gives 12, counting the blank.
    EXPECT_TRUE(log.Contains("invalid meeting, meeting number: length:9, meeting name: length:12"));
    EXPECT_FALSE(log.Contains("Private talk"));
}

TEST_F(MeetingListHelperTest, CheckOutEndsTheBookingNow) {
    // The clock is not handed to the helper; it has to be in place before the check-out runs, so
    // that the end time written there can be compared as an exact string.
    Pmx::TestClock clock;
    clock.SetNow(Pmx::Time::FromStringT("2025-06-01T12:00:00.000Z"));
    const std::string now = KRC::PmxTimeToUTCString(clock.Now()).str();
    // The three starts stand in different relations to the fixed noon: an hour before it, three
    // hours after it, and empty.
    core->items = {CoreBooking("111", "2025-06-01T11:00:00.000Z"), CoreBooking("222", "2025-06-01T15:00:00.000Z"),
                   CoreBooking("333", "")};
    struct Expect {
        int index;
        std::string start;
    };
    // Local midnight written in UTC depends on the time zone of the machine, so it is computed and
    // not spelled out.
    const std::string midnight = KRC::PmxTimeToUTCString(Pmx::Time::LocalMidnight(clock.Now())).str();
    // A start at 11:00 is kept. A start at 15:00 would lie after the new end of 12:00, so it is
    // pulled back to now. An empty start becomes local midnight of the same day.
    for (const Expect &e : {Expect{0, "2025-06-01T11:00:00.000Z"}, Expect{1, now}, Expect{2, midnight}}) {
        SCOPED_TRACE(e.index);
        core->calls.clear();
        ASSERT_EQ(helper->CheckOutCalendarEvent(Public(e.index)), KRCSDKErrorSuccess);
        ASSERT_EQ(core->calls.size(), 1u);
        const auto &items = core->calls[0].items;
        // The core receives a pair, the untouched booking first and the changed one second; the
        // order matters because the checks below read them by index.
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].meetingNumber, core->items[e.index].meetingNumber) << "the booking as it was";
        EXPECT_EQ(items[0].isAllDayEvent, 1);
        EXPECT_EQ(items[1].startTime.str(), e.start);
        EXPECT_EQ(items[1].endTime.str(), now);
        // CoreBooking marks its bookings as all-day; only the changed copy loses the mark, since
        // it now ends at a time of day.
        EXPECT_EQ(items[1].isAllDayEvent, 0);
    }
}

TEST_F(MeetingListHelperTest, TheRoomsEventsReachTheApplicationMapped) {
    auto list = [](std::vector<KRC::KRCMeetingItem> items, int64_t result) {
        KRC::KRCMeetingList l;
        l.result = result;
        l.meetingItems = std::move(items);
        return l;
    };
    // A meeting delivered checked in stays so while later lists carry it; once dropped, the room's
    // word stands again.
    helper->OnUpdateMeetingList(list({CoreBooking("111", "s", "1"), CoreBooking("222", "s")}, 0));
    helper->OnUpdateMeetingList(list({CoreBooking("111", "s", "0"), CoreBooking("222", "s")}, 0));
    helper->OnUpdateMeetingList(list({CoreBooking("222", "s")}, 5018));
    helper->OnUpdateMeetingList(list({CoreBooking("111", "s", "0")}, 0));
    // Results are mapped, not passed on: 0 stays 0, 3403 becomes 2 and 5 becomes 1.
    for (unsigned int r : {0u, 3403u, 5u})
        helper->OnUpdatedScheduleCalendarEventNotification(r);
    // Deletion has its own mapping: 2 stays 2 and 7 becomes 3.
    for (unsigned int r : {2u, 7u})
        helper->OnUpdatedDeleteCalendarEventNotification(r);
    // The result 4 arrives unchanged, while the request id is not part of what the application's
    // callback receives.
    helper->OnShowUpcomingMeetingAlertResult(4, "req-1", CoreBooking("222", "s"));
    helper->OnCloseUpcomingMeetingAlertResult(0, "req-2");
    helper->OnShowAutoReleaseMeetingAlertNotification(0, CoreBooking("111", "s"));
    // With 1 as the first argument the application hears nothing: the expected calls hold a single
    // "release:111", from the call with 0.
    helper->OnShowAutoReleaseMeetingAlertNotification(1, CoreBooking("111", "s"));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"list:0:111*;222;", "list:0:111*;222;", "list:2:222;", "list:0:111;",
                                                   "schedule:0", "schedule:2", "schedule:1", "delete:2", "delete:3",
                                                   "show:4:222", "close:0", "release:111"}));

    // The stored alert goes back to the room, twice if asked twice; cleaning the room's data drops it.
    core->calls.clear();
    EXPECT_EQ(helper->CloseAutoReleaseMeetingAlert(), KRCSDKErrorSuccess);
    EXPECT_EQ(helper->CloseAutoReleaseMeetingAlert(), KRCSDKErrorSuccess);
    ASSERT_EQ(core->calls.size(), 2u);
    EXPECT_EQ(core->calls[1].items[0].meetingNumber.str(), "111");
    helper->CleanupPreMeetingData();
    EXPECT_EQ(helper->CloseAutoReleaseMeetingAlert(), KRCSDKErrorOperationNotAllowed);

    // Registration without duplicates; a deregistered sink hears nothing more.
    EXPECT_EQ(helper->RegisterSink(&app), KRCSDKErrorSuccess);
    EXPECT_EQ(helper->DeregisterSink(&app), KRCSDKErrorSuccess);
    app.calls.clear();
    helper->OnCloseUpcomingMeetingAlertResult(0, "x");
    EXPECT_TRUE(app.calls.empty());
    // Removing a sink that is no longer registered also counts as success.
    EXPECT_EQ(helper->DeregisterSink(&app), KRCSDKErrorSuccess);
}

TEST_F(MeetingListHelperTest, InitializeRegistersWithTheCoreHelper) {
    // The test itself registered nothing with the core; this entry comes from CreateHelper in
    // SetUp.
    ASSERT_EQ(core->sinks.size(), 1u);
    EXPECT_FALSE(core->sinks[0].expired());
    // Drops the fixture's shared pointer; a strong reference held by the core would keep the
    // object alive and the entry unexpired.
    helper.reset();
    EXPECT_TRUE(core->sinks[0].expired()) << "the core holds the helper weakly";
}

} // namespace meeting_list_helper_test
