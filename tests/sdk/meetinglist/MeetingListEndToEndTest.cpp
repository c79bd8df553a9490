// The room's calendar end to end: requests of the core and public meeting-list helpers travel over
// the room session to the simulated room, which changes its calendar as a room would and answers;
// the answers come back through the parser into the pre-meeting context and out to the sinks.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "FakeControllerService.h"
#include "KRService/IKRCMeetingListHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingListHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "ServiceComponents/MeetingListHelper.h"
#include "SessionRoomTest.h"
#include "SessionTestEnv.h"
#include "Util/KRCMeetingListRecords.h"
#include "Util/KRCNotificationCenter.h"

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
    // Any other non-zero flag is during the meeting too; 0 is before it.
    for (const auto &[duringMeeting, phase] : {std::pair{5, 2}, std::pair{0, 1}}) {
        SCOPED_TRACE(duringMeeting);
        const auto shows = std::count(coreSink->calls.begin(), coreSink->calls.end(), "show:0:444555666:id");
        ASSERT_TRUE(Core().ShowUpcomingMeetingAlert(duringMeeting, "Design review", "soon", "", Stored()[0]));
        ASSERT_TRUE(RunUntil(
            [&] { return std::count(coreSink->calls.begin(), coreSink->calls.end(), "show:0:444555666:id") > shows; }));
        EXPECT_EQ(sim->LastUpcomingAlertPhase(), phase);
    }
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

// Bookings made here take place at the room's short name as the session's settings hold it, else at its name;
// the web profile's own short name is not that one.
TEST_F(MeetingListOverSession, BookingsTakePlaceAtTheRoomsShortNameElseItsName) {
    KRC::KRCRoomSettings &settings = session->RoomSettingsForUpdate();
    settings.roomName = "Board Room";
    settings.shortName = "BR-1";
    settings.roomShortName = "web short name";
    EXPECT_EQ(Core().GetScheduleLocation().str(), "BR-1");
    settings.shortName = "";
    EXPECT_EQ(Core().GetScheduleLocation().str(), "Board Room");
}

// The calendar needs a newer room only when the room takes web-settings pushes, the account's calendar is the
// maker's own (type 7) and the room does not announce calendar services (bit 0).
TEST_F(MeetingListOverSession, TheCalendarUpgradeCheckNeedsAllThreeConditions) {
    auto common = KRC::SharedCommonService();
    ASSERT_TRUE(common);
    KRC::KRCLoginInfo &login = common->GetLoginInfo();
    const auto savedSettings = login.roomSettings;
    struct Case {
        bool push;
        bool withSettings;
        int32_t calendarType;
        int32_t services;
        bool needsUpgrade;
    };
    const Case cases[] = {{true, true, 7, 0, true},  {true, true, 7, 2, true},  {false, true, 7, 0, false},
                          {true, true, 3, 0, false}, {true, true, 7, 1, false}, {true, true, 7, 3, false},
                          {true, false, 7, 0, false}};
    for (const Case &c : cases) {
        KRC::KRCFeatureListInfo features;
        features.supportsWebSettingsPushNotification = c.push;
        features.calendarServices = c.services;
        session->GetRawPreMeetingContext()->SetFeatureListInfo(features);
        login.roomSettings.reset();
        if (c.withSettings) {
            KRC::KRCRoomSettings settings;
            settings.calendarInfo.type = c.calendarType;
            login.roomSettings = settings;
        }
        EXPECT_EQ(Core().IsKRNeedUpgradeForCalendar(), c.needsUpgrade)
            << c.push << c.withSettings << c.calendarType << c.services;
    }
    login.roomSettings = savedSettings;
}

// Notices as the meeting-list parser posts them: a hidden auto-release alert carries no booking even when the
// room sent one, a shown one without a booking reaches no one, and a sink that went is reported once and dropped.
TEST_F(MeetingListOverSession, AutoReleaseNoticesAndSinksThatWent) {
    auto post = [&](const char *event, const auto &payload) {
        using T = std::decay_t<decltype(payload)>;
        KRC::KRCRoomMessage<T> message(0, event, KRC::KRCRoomMessageTypeNotification, payload);
        KRC::KRCRoomMessageNotification notification(KRC::KRCChannel::kMeetingList);
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
    };
    coreSink->calls.clear();
    KRC::KRCMeetingItem booking;
    booking.meetingNumber = "123123123";
    KRC::KRCAutoReleaseMeetingNot hidden;
    hidden.isShow = 0;
    hidden.meetingItem = booking;
    post("KRCPtEventAutoReleaseMeeting", hidden);
    KRC::KRCAutoReleaseMeetingNot shownWithout;
    shownWithout.isShow = 1;
    post("KRCPtEventAutoReleaseMeeting", shownWithout);
    EXPECT_TRUE(log.Contains("param error, missing meetingItem"));
    KRC::KRCAutoReleaseMeetingNot shown = hidden;
    shown.isShow = 1;
    post("KRCPtEventAutoReleaseMeeting", shown);
    EXPECT_EQ(coreSink->calls, (std::vector<std::string>{"release:0:", "release:1:123123123"}));

    auto gone = std::make_shared<CoreSink>();
    Core().AddSink(gone);
    Core().AddSink(coreSink); // already there: refused
    EXPECT_TRUE(log.Contains("Sink: Add Fail (The callback has been registered!)"));
    gone.reset();
    coreSink->calls.clear();
    log.Clear();
    post("KRCPtEventScheduleCalendarEvent", 4u);
    post("KRCPtEventDeleteCalendarEvent", 5u);
    EXPECT_EQ(coreSink->calls, (std::vector<std::string>{"schedule:4", "delete:5"}));
    EXPECT_EQ(log.Count("Unsafe Call: 1 of m_sinks(expired) call OnUpdatedScheduleCalendarEventNotification(result)"),
              1u);
    EXPECT_EQ(log.Count("Unsafe Call: "), 1u);
}

} // namespace
