// The room's calendar end to end: requests of the core and public meeting-list helpers travel over
// the room session to the simulated room, which changes its calendar as a room would and answers;
// the answers come back through the parser into the pre-meeting context and out to the sinks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "FakeControllerService.h"
#include "KRService/IKRCMeetingListHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingListHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "ServiceComponents/MeetingListHelper.h"
#include "SessionRoomTest.h"
#include "SessionTestEnv.h"

using namespace sessiontest;
using KRC::KRCKaloRoomsService;

namespace {

constexpr const char *kRoomId = "room-calendar";

std::string Numbers(const std::vector<KRC::KRCMeetingItem> &items) {
    std::string out;
    for (const auto &i : items)
        out += (out.empty() ? "" : ",") + i.meetingNumber.str() + (i.checkInStatus.str() == "1" ? "*" : "");
    return out;
}

// Records the core helper's sink calls as short texts.
class CoreSink : public KRC::IKRCMeetingListHelperSink {
public:
    std::vector<std::string> calls;
    void OnUpdateMeetingList(const KRC::KRCMeetingList &l) override {
        calls.push_back("list:" + std::to_string(l.result) + ":" + Numbers(l.meetingItems));
    }
    void OnUpdatedScheduleCalendarEventNotification(unsigned int r) override {
        calls.push_back("schedule:" + std::to_string(r));
    }
    void OnUpdatedDeleteCalendarEventNotification(unsigned int r) override {
        calls.push_back("delete:" + std::to_string(r));
    }
    void OnShowUpcomingMeetingAlertResult(int r, const Pmx::CStringT<char> &id,
                                          const KRC::KRCMeetingItem &item) override {
        calls.push_back("show:" + std::to_string(r) + ":" + item.meetingNumber.str() + (id.empty() ? ":no-id" : ":id"));
    }
    void OnCloseUpcomingMeetingAlertResult(int r, const Pmx::CStringT<char> &) override {
        calls.push_back("close:" + std::to_string(r));
    }
    void OnShowAutoReleaseMeetingAlertNotification(int show, const KRC::KRCMeetingItem &item) override {
        calls.push_back("release:" + std::to_string(show) + ":" + item.meetingNumber.str());
    }
    bool Has(const std::string &c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};

// Records the application's sink calls of the public helper.
class AppSink : public KRCSDK::IMeetingListHelperSink {
public:
    std::vector<std::string> calls;
    std::vector<KRCSDK::MeetingItem> lastList;
    void OnUpdateMeetingList(KRCSDK::ListMeetingResult r, const std::vector<KRCSDK::MeetingItem> &list) override {
        lastList = list;
        std::string numbers;
        for (const auto &i : list)
            numbers += (numbers.empty() ? "" : ",") + i.meetingNumber + (i.isCheckedIn ? "*" : "");
        calls.push_back("list:" + std::to_string(r) + ":" + numbers);
    }
    void OnUpdatedScheduleCalendarEventNotification(KRCSDK::ScheduleCalendarEventResult r) override {
        calls.push_back("schedule:" + std::to_string(r));
    }
    void OnUpdatedDeleteCalendarEventNotification(KRCSDK::DeleteCalendarEventResult r) override {
        calls.push_back("delete:" + std::to_string(r));
    }
    void OnShowUpcomingMeetingAlertResult(int r, const KRCSDK::MeetingItem &item) override {
        calls.push_back("show:" + std::to_string(r) + ":" + item.meetingNumber);
    }
    void OnCloseUpcomingMeetingAlertResult(int r) override { calls.push_back("close:" + std::to_string(r)); }
    void OnShowAutoReleaseMeetingAlertNotification(const KRCSDK::MeetingItem &item) override {
        calls.push_back("release:" + item.meetingNumber);
    }
    bool Has(const std::string &c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};

class MeetingListOverSession : public SessionRoomTest<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionRoomTest::SetUp());
        ASSERT_TRUE(ConnectRoom(kRoomId, {}, false));
    }
    // The core sink hears the list of the room's snapshot.
    void SessionMade() override {
        coreSink = std::make_shared<CoreSink>();
        Core().AddSink(coreSink);
    }
    void TearDown() override {
        publicHelper.reset();
        SessionRoomTest::TearDown();
    }

    KRC::KRCMeetingListHelper &Core() {
        return *dynamic_cast<KRC::KRCMeetingListHelper *>(session->GetMeetingListHelper());
    }
    const std::vector<KRC::KRCMeetingItem> &Stored() {
        return session->GetRawPreMeetingContext()->m_MeetingList.meetingItems;
    }

    std::shared_ptr<CoreSink> coreSink;
    std::shared_ptr<KRCSDK::CMeetingListHelper> publicHelper;
};

TEST_F(MeetingListOverSession, TheInitSnapshotFillsTheListAndARefreshKeepsALocalCheckIn) {
    // The simulated room's calendar: 111222333 checked in, 444555666 not.
    EXPECT_EQ(Numbers(Stored()), "111222333*,444555666");
    EXPECT_EQ(Numbers(Core().GetMeetingList()), "111222333*,444555666");

    // The room's refresh no longer carries the check-in; the stored list keeps it.
    auto bookings = sim->Calendar();
    ASSERT_EQ(bookings.size(), 2u);
    bookings[0].set_check_in_status("0");
    sim->SetCalendar(bookings);
    ASSERT_TRUE(RunUntil([&] { return !coreSink->calls.empty(); }));
    EXPECT_EQ(coreSink->calls.front(), "list:0:111222333,444555666") << "the sinks get the room's list";
    EXPECT_EQ(Numbers(Stored()), "111222333*,444555666");
}

TEST_F(MeetingListOverSession, CoreRequestsChangeTheRoomsCalendarAndTheAnswersReachTheSinks) {
    ASSERT_TRUE(Core().ListMeeting());
    ASSERT_TRUE(RunUntil([&] { return coreSink->Has("list:0:111222333*,444555666"); })) << coreSink->calls.size();

    // Book a meeting: the room reports the result, then its new list.
    KRC::KRCMeetingItem booking;
    booking.meetingName = "Budget";
    booking.startTime = "2026-12-18T09:00:00.000Z";
    booking.endTime = "2026-12-18T10:00:00.000Z";
    booking.meetingNumber = "777888999";
    ASSERT_TRUE(Core().ScheduleCalendarEvent(booking, 0, 1));
    ASSERT_TRUE(RunUntil([&] { return coreSink->Has("list:0:111222333*,444555666,777888999"); }));
    EXPECT_TRUE(coreSink->Has("schedule:0"));
    const auto booked = sim->Calendar();
    ASSERT_EQ(booked.size(), 3u);
    EXPECT_EQ(booked[2].meeting_name(), "Budget");

    // Check in to the second booking, then delete the first.
    const KRC::KRCMeetingItem second = Stored()[1];
    ASSERT_TRUE(Core().CheckInCalendarEvent(second));
    ASSERT_TRUE(RunUntil([&] { return coreSink->Has("list:0:111222333*,444555666*,777888999"); }));
    const KRC::KRCMeetingItem first = Stored()[0];
    ASSERT_TRUE(Core().DeleteCalendarEvent(first, "desk"));
    ASSERT_TRUE(RunUntil([&] { return coreSink->Has("list:0:444555666*,777888999"); }));
    EXPECT_TRUE(coreSink->Has("delete:0"));

    // The upcoming-meeting alert: the room's answer echoes the request.
    ASSERT_TRUE(Core().ShowUpcomingMeetingAlert(1, "Design review", "soon", "", Stored()[0]));
    ASSERT_TRUE(RunUntil([&] { return coreSink->Has("show:0:444555666:id"); }));
    EXPECT_EQ(sim->LastUpcomingAlertPhase(), 2);
    ASSERT_TRUE(Core().CloseUpcomingMeetingAlert());
    ASSERT_TRUE(RunUntil([&] { return coreSink->Has("close:0"); }));
    ExpectNoViolations();
}

TEST_F(MeetingListOverSession, ThePublicHelperFetchesTheListAndClosesTheRoomsAutoReleaseAlert) {
    publicHelper = KRCSDK::CMeetingListHelper::CreateHelper(kRoomId);
    AppSink app;
    ASSERT_EQ(publicHelper->RegisterSink(&app), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(publicHelper->CloseAutoReleaseMeetingAlert(), KRCSDK::KRCSDKErrorOperationNotAllowed);

    ASSERT_EQ(publicHelper->ListMeeting(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return app.Has("list:0:111222333*,444555666"); }));
    const auto requests = sim->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(requests.back().envelope.pt_request().has_list_meeting());

    // Check in through the public helper: the room marks it and the next list shows it.
    ASSERT_EQ(publicHelper->CheckInCalendarEvent(app.lastList[1]), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return app.Has("list:0:111222333*,444555666*"); }));

    // The room shows the auto-release alert of the first booking; closing it sends that booking back.
    sim->ShowAutoReleaseAlert(0);
    ASSERT_TRUE(RunUntil([&] { return app.Has("release:111222333"); }));
    ASSERT_EQ(publicHelper->CloseAutoReleaseMeetingAlert(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return coreSink->Has("release:0:"); }));
    const auto sent = sim->Requests().back().envelope.pt_request();
    EXPECT_EQ(sent.auto_release_alert().meeting_item().meeting_number(), "111222333");
    // The room took the alert down: nothing is left to close.
    EXPECT_EQ(publicHelper->CloseAutoReleaseMeetingAlert(), KRCSDK::KRCSDKErrorOperationNotAllowed);
    ExpectNoViolations();
}

} // namespace
