// Workspaces, the reservation statistics report and hot desks against the fake web: each call ends
// at its key with the code of each failure; the report's retries; the inputs as the web got them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KaloPresence/rooms.pb.h"
#include "WebCallTable.h"
#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRCWebServiceReceiver.h"

using namespace KRC;
using namespace webtest;
using R = KRCWebServiceReceiver;
using Text = Pmx::CStringT<char>;

namespace {

// Writes each event as six fields with colons between and a semicolon at the end. An empty field
// keeps its place: desk-ev-1:Planning:123456789:Single::2; has no check-in status and two rights.
std::string EventsSummary(const std::vector<KRCCalendarEvent> &events) {
    std::string s;
    for (const auto &e : events)
        s += e.eventID.str() + ":" + e.meetingName.str() + ":" + e.meetingNumber.str() + ":" + e.itemType.str() + ":" +
             e.checkInStatus.str() + ":" + std::to_string(e.effectiveRights.size()) + ";";
    return s;
}

// The item that both bind and unbind send. Its roomID is what goes out as workspaceId, so ws-1 is
// looked for in both bodies.
KRCMeetingItem Item() {
    KRCMeetingItem item;
    item.eventID = "ev-1";
    item.roomID = "ws-1";
    item.meetingName = "Planning";
    item.startTime = "2026-12-18T09:00:00Z";
    item.endTime = "2026-12-18T10:00:00Z";
    return item;
}

// Registers an observer for each key these tests use, before a call is made, and turns each post
// into one line of text that a table can compare. env is declared before rec, because rec is built
// from env.router() and must be destroyed while the environment is still up.
struct DeskWeb : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        rec.On(KEY_OnGetWorkspaceFeaturesFinished,
               R::WorkspaceFeaturesDone([this](unsigned c, const Text &w, const KRCWorkspaceInfo &i) {
                   // Eight fields in the order of the expected text: in
                   // ws-1|31|7|30|1700000000000|3|1|90 the 31 is featureBlock[31], the one entry
                   // compared out of the block, then come value1 to value4, limitPresent as 1 and
                   // the limit 90.
                   rec.Add(KEY_OnGetWorkspaceFeaturesFinished, c,
                           w.str() + "|" + std::to_string(i.featureBlock[31]) + "|" + std::to_string(i.value1) + "|" +
                               std::to_string(i.value2) + "|" + std::to_string(i.value3) + "|" +
                               std::to_string(i.value4) + "|" + std::to_string(i.limitPresent) + "|" +
                               std::to_string(i.limit));
               }));
        rec.On(KEY_OnVerifyWorkspaceReservationFinished,
               R::WorkspaceReservationDone([this](unsigned c, const Text &second, const Text &result) {
                   rec.Add(KEY_OnVerifyWorkspaceReservationFinished, c, second.str() + "|" + result.str());
               }));
        // Bind and unbind post the same shape, so one loop serves both; key is captured by value
        // because the observer outlives the loop. The summary says only whether an id came, not
        // which one.
        for (const char *key : {KEY_OnBindWorkspaceEventFinished, KEY_OnUnBindWorkspaceEventFinished})
            rec.On(key, R::WorkspaceBindDone(
                            [this, key](unsigned c, const Text &id) { rec.Add(key, c, id.empty() ? "no id" : "id"); }));
        rec.On(KEY_OnVerifyWorkspaceEventDeleteFinished,
               R::WorkspaceDeleteCheckDone([this](unsigned c, const Text &ev, const Text &ws, const Text &user) {
                   rec.Add(KEY_OnVerifyWorkspaceEventDeleteFinished, c, ev.str() + "|" + ws.str() + "|" + user.str());
               }));
        rec.On(KEY_OnGetRoomOccupancyStatusFinished,
               R::OccupancyDone([this](unsigned c, const std::vector<KRCRoomOccupancyStatus> &list) {
                   // Two digits per room, people detected first and in a meeting second: room-1=10
                   // is a room with people and no meeting, room-2=01 the reverse.
                   std::string s;
                   for (const auto &o : list)
                       s += o.roomID.str() + "=" + std::to_string(o.isPeopleDetected) + std::to_string(o.isInMeeting) + ";";
                   rec.Add(KEY_OnGetRoomOccupancyStatusFinished, c, s);
               }));
        // A std::map walks in key order, so the text does not depend on the order in which the web
        // listed the rooms.
        rec.On(KEY_OnRoomsWorkModeFinished, R::RoomsWorkModeDone([this](unsigned c, const std::map<Text, int> &m) {
                   std::string s;
                   for (const auto &[id, mode] : m)
                       s += id.str() + "=" + std::to_string(mode) + ";";
                   rec.Add(KEY_OnRoomsWorkModeFinished, c, s);
               }));
        rec.On(KEY_OnHotDeskListEventsFinished,
               R::HotDeskEventsDone([this](unsigned c, const Text &response, std::vector<KRCCalendarEvent> &events) {
                   rec.Add(KEY_OnHotDeskListEventsFinished, c, response.str() + "|" + EventsSummary(events));
               }));
        rec.On(KEY_OnHotDeskBatchListEventsFinished,
               R::HotDeskBatchDone([this](unsigned c, const Text &, std::vector<KRCRoomCalendarEvents> &rooms) {
                   // Two texts and a count are written here, yet the expected line has five
                   // fields: the further bars between desk, times and time zone come with the
                   // reply's own texts.
                   std::string s;
                   for (const auto &r : rooms)
                       s += r.text1.str() + "|" + r.text2.str() + "|" + std::to_string(r.events.size()) + ";";
                   rec.Add(KEY_OnHotDeskBatchListEventsFinished, c, s);
               }));
        rec.On(KEY_OnMyHotDeskReserveEventFinished,
               R::MyHotDeskReserveDone([this](unsigned c, const Text &, KRCCalendarEvent &e) {
                   rec.Add(KEY_OnMyHotDeskReserveEventFinished, c,
                           e.eventID.str() + "|" + e.hotDeskUserID.str() + "|" + e.itemType.str() + "|" +
                               e.location.str());
               }));
        rec.On(KEY_OnOtherHotDeskReserveEventFinished,
               R::OtherHotDeskReserveDone([this](unsigned c, const Text &, const Text &user, KRCCalendarEvent &e) {
                   rec.Add(KEY_OnOtherHotDeskReserveEventFinished, c,
                           user.str() + "|" + e.eventID.str() + "|" + e.hotDeskUserID.str() + "|" + e.itemType.str());
               }));
        rec.On(KEY_OnHotDeskGetQRCodeFinished,
               R::HotDeskQRCodeDone([this](unsigned c, const Text &, const KRCHotDeskQRCodeInfo &q, const Text &id) {
                   rec.Add(KEY_OnHotDeskGetQRCodeFinished, c,
                           std::to_string(q.action) + "|" + q.hotDeskID.str() + "|" + q.qrCodeInfo.str() + "|" +
                               std::to_string(q.qrCodeInfoTtl) + (id.empty() ? "|no id" : "|id"));
               }));
        rec.On(KEY_OnHotDeskGetUserInfosFinished,
               R::HotDeskUsersDone([this](unsigned c, const Text &,
                                          const std::vector<TX_webservice::KaloCalendarEventUserInfo_s> &users,
                                          const Text &) {
                   std::string s;
                   for (const auto &u : users)
                       s += u.userID.str() + ":" + u.userName.str() + ";";
                   rec.Add(KEY_OnHotDeskGetUserInfosFinished, c, s);
               }));
        rec.On(KEY_OnHotDeskUpdateEventFinished,
               R::HotDeskUpdateDone([this](unsigned c, const Text &, KRCHotDeskUpdateAction a, const Text &) {
                   rec.Add(KEY_OnHotDeskUpdateEventFinished, c, std::to_string(a));
               }));
        rec.On(KEY_OnHotDeskDeleteEventFinished,
               R::HotDeskDeleteDone([this](unsigned c, const Text &response, const Text &) {
                   rec.Add(KEY_OnHotDeskDeleteEventFinished, c, response.str());
               }));
    }

    WebEnv env;
    PostRecorder rec{env.router()};
    // Filled in by the calls that take it. It is a member so that the table's lambdas can reach it
    // through this and a test can check that a refused call left it alone.
    Text requestId;
};

} // namespace

TEST_F(DeskWeb, WorkspaceCallsEndAtTheirKeys) {
    namespace p = fakeweb::path;
    // What a failed call still posts: the workspace asked for, value2 and limit at 1440, and 0 for
    // the rest, so the observer gets defaults and not an all-zero record.
    const std::string failedFeatures = "ws-1|0|0|1440|0|0|0|1440";
    // Each row ends with two summaries, the one for a good answer and the one for a failure. In
    // the failure text the parts known from the call itself stay, such as res-2 or ev-1|ws-1, and
    // those only the web could give are empty.
    const std::vector<WebCall> calls = {
        {"features", p::kWorkspaceFeatures, KEY_OnGetWorkspaceFeaturesFinished, false,
         [](WebEnv &e) { return e.facade()->GetWorkspaceFeatures("ws-1"); }, "ws-1|31|7|30|1700000000000|3|1|90",
         failedFeatures},
        {"reservation check", p::kWorkspaceReservationVerify, KEY_OnVerifyWorkspaceReservationFinished, false,
         [](WebEnv &e) { return e.facade()->VerifyWorkspaceReservation("ws-1", "res-2"); }, "res-2|verified-res-2",
         "res-2|"},
        {"bind", p::kWorkspaceEventBind, KEY_OnBindWorkspaceEventFinished, false,
         [this](WebEnv &e) { return e.facade()->BindWorkspaceEvent(Item(), "u", "l", requestId); }, "id", "id"},
        {"deletion check", p::kWorkspaceDeletionVerify, KEY_OnVerifyWorkspaceEventDeleteFinished, true,
         [](WebEnv &e) { return e.facade()->VerifyDeleteWorkspaceEvent("ann@localhost", "ws-1", "ev-1"); },
         "ev-1|ws-1|user-of-ann@localhost", "ev-1|ws-1|"},
        {"unbind", p::kWorkspaceEventUnbind, KEY_OnUnBindWorkspaceEventFinished, true,
         [this](WebEnv &e) { return e.facade()->UnbindWorkspaceEvent(Item(), "user-1", requestId); }, "id", "id"},
        {"occupancy", p::kOccupancy, KEY_OnGetRoomOccupancyStatusFinished, true,
         [](WebEnv &e) {
             return e.facade()->GetRoomOccupancyStatus({"room-1", "room-2"});
         },
         "room-1=10;room-2=01;", ""},
        {"work mode", p::kRoomsWorkMode, KEY_OnRoomsWorkModeFinished, true,
         [](WebEnv &e) {
             return e.facade()->GetRoomsWorkMode({"room-1", "room-2"});
         },
         "room-1=1;room-2=2;", ""},
    };
    // The table has to run first: front() below needs at least one logged request for each path.
    RunWebCallTable(env, rec, calls);

    // What the bind and unbind calls sent.
    const auto bind = env.web().RequestsTo(p::kWorkspaceEventBind).front();
    // The bind call sends a form, so the colons of 09:00:00Z arrive as %3A. The unbind call sends
    // JSON with a blank on both sides of the colon, and the search text has to match that.
    EXPECT_NE(bind.body.find("workspaceId=ws-1"), std::string::npos) << bind.body;
    EXPECT_NE(bind.body.find("startTime=2026-12-18T09%3A00%3A00Z"), std::string::npos) << bind.body;
    EXPECT_NE(env.web().RequestsTo(p::kWorkspaceEventUnbind).front().body.find("\"workspaceId\" : \"ws-1\""),
              std::string::npos);
    // The work-mode body is the list of rooms itself.
    EXPECT_EQ(env.web().RequestsTo(p::kRoomsWorkMode).front().body, "[\n\t\"room-1\",\n\t\"room-2\"\n]");
}

TEST_F(DeskWeb, WorkspaceCallsRefusedBeforeSendingLeaveTheRequestId) {
    logging::ScopedLogCapture log;
    requestId = "kept";
    env.api()->SetWebDomain(""); // the module takes no request
    EXPECT_FALSE(env.facade()->BindWorkspaceEvent(Item(), "u", "l", requestId));
    EXPECT_TRUE(log.Contains("[WebService::BindWorkspaceEvent] Failed to emit request"));
    // The domain comes back before the other checks, so that each later refusal is due to its own
    // empty argument, and because Barrier() has to send its marker through the module.
    env.api()->SetWebDomain(env.web().Domain());
    EXPECT_FALSE(env.facade()->UnbindWorkspaceEvent(Item(), "", requestId)); // no user id
    EXPECT_FALSE(env.facade()->VerifyDeleteWorkspaceEvent("", "ws-1", "ev-1"));
    EXPECT_FALSE(env.facade()->GetRoomOccupancyStatus({}));
    EXPECT_EQ(requestId, "kept");
    // After the barrier, no post and no request show that a refused call answers through its
    // return value alone, and not also at its key.
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(rec.posts.empty());
    for (const char *path : {fakeweb::path::kWorkspaceEventBind, fakeweb::path::kWorkspaceEventUnbind,
                             fakeweb::path::kWorkspaceDeletionVerify, fakeweb::path::kOccupancy})
        EXPECT_TRUE(env.web().RequestsTo(path).empty()) << path;
}

TEST_F(DeskWeb, FailedReservationReportsAreSentAgainThreeTimesExceptLists) {
    // Two events that differ on purpose: a is well filled, b has little more than an id, so a
    // value carried over from a to b would show. Checked in means the text 1 exactly; 01 does not
    // count.
    KRCCalendarEvent a;
    a.eventID = "ev-1";
    a.startTime = "2026-12-18T09:00:00Z";
    a.endTime = "2026-12-18T10:00:00Z";
    a.checkInStatus = "1";
    a.scheduledBy = "ann";
    a.meetingNumber = "123456789";
    KRCCalendarEvent b;
    b.eventID = "ev-2";
    b.checkInStatus = "01";
    struct Case {
        kWebService_Biz::KRStatisticalReservationAction action;
        bool fails;
        // Requests in all, the first one included: a failing check-out goes 1 + 3 = 4 times, a
        // failing list once, and a success is not repeated. The last row is an action number the
        // schema has no value for, and it is still sent.
        size_t sent;
    };
    const Case cases[] = {
        {kWebService_Biz::KRStatisticalReservationActionCheckOut, true, 4},
        {kWebService_Biz::KRStatisticalReservationActionList, true, 1},
        {kWebService_Biz::KRStatisticalReservationActionCheckIn, false, 1},
        {static_cast<kWebService_Biz::KRStatisticalReservationAction>(9), false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // Requests and log both start empty for each row, since the counts below are for one
        // action. The switch has to be set before the report goes out; a default Switch{} makes
        // the web answer normally again after the failing rows.
        env.web().ClearRequests();
        env.web().SetSwitch(fakeweb::path::kStatisticalReport,
                            c.fails ? fakeweb::Switch{fakeweb::Switch::HttpError, 500} : fakeweb::Switch{});
        logging::ScopedLogCapture log;
        ASSERT_TRUE(env.facade()->ReservationDataReport({a, b}, c.action));
        // Waits for exactly the expected number of attempts in the log, then for them to reach the
        // web; the barrier after that lets a surplus one show up.
        ASSERT_TRUE(krctest::RunUntil([&] { return log.Count("Reservation data report action type = ") == c.sent; }));
        for (const auto &line : log.Lines())
            if (line.text.find("Reservation data report action type = ") != std::string::npos)
                EXPECT_EQ(line.text.back(), ' ') << "the line's closing blank: " << line.text;
        ASSERT_TRUE(krctest::RunUntil(
            [&] { return env.web().RequestsTo(fakeweb::path::kStatisticalReport).size() >= size_t(c.sent); }));
        ASSERT_TRUE(env.Barrier()); // and no further one
        const auto sent = env.web().RequestsTo(fakeweb::path::kStatisticalReport);
        ASSERT_EQ(sent.size(), c.sent);
        if (c.action == 9) {
            EXPECT_TRUE(log.Contains("Report  reservation data to web "));
        }
        for (const auto &r : sent) {
            us::kalo::web::kr::proto::Request request;
            ASSERT_TRUE(request.ParseFromString(r.body));
            const auto &data = request.analysis_data().reservation_data();
            EXPECT_EQ(request.analysis_data().event_type(), 1);
            if (c.action <= 5) {
                EXPECT_EQ(static_cast<int>(data.action_type()), static_cast<int>(c.action));
            } else {
                EXPECT_FALSE(data.has_action_type()); // an action the schema does not know is not sent
            }
            // 86,400,000 ms are 24 hours: the reported span is one day, and the time of reporting
            // is not before its start.
            EXPECT_EQ(data.end_time() - data.start_time(), 86400000);
            EXPECT_GE(data.report_time(), data.start_time());
            ASSERT_EQ(data.reservation_details_size(), 2);
            const auto &d0 = data.reservation_details(0);
            const auto &d1 = data.reservation_details(1);
            // 2026-12-18T09:00:00Z in milliseconds: 1,797,584,400 s since 1970, times 1000.
            EXPECT_EQ(d0.start_time(), 1797584400000);
            EXPECT_TRUE(d0.checked_in());
            EXPECT_EQ(d0.user_id(), "ann");
            EXPECT_EQ(d0.meeting_number(), "123456789");
            EXPECT_FALSE(d1.checked_in()); // "01" is not checked in, and nothing carries over
            EXPECT_FALSE(d1.has_user_id());
            EXPECT_FALSE(d1.has_meeting_number());
            EXPECT_FALSE(d1.has_organizer_email()); // empty texts are not sent
        }
    }
}

TEST_F(DeskWeb, HotDeskCallsEndAtTheirKeys) {
    namespace p = fakeweb::path;
    const std::vector<WebCall> calls = {
        {"my events", p::kHotDeskMyEvents, KEY_OnHotDeskListEventsFinished, false,
         [](WebEnv &e) { return e.facade()->HotDeskListEvents(); },
         "ok|desk-ev-1:Planning:123456789:Single::2;desk-ev-2:::Occurrence:1:0;", ""},
        {"batch", p::kHotDeskBatchEvents, KEY_OnHotDeskBatchListEventsFinished, false,
         [](WebEnv &e) {
             // The expected texts repeat the +01:00 times and the zone as given, so a conversion
             // to UTC on the way would fail this row.
             return e.facade()->HotDeskBatchListEvents({"d1", "d2"}, "2026-12-18T09:00:00+01:00",
                                                       "2026-12-18T18:00:00+01:00", "Europe/Paris");
         },
         "d1|2026-12-18T09:00:00+01:00|2026-12-18T18:00:00+01:00|Europe/Paris|2;"
         "d2|2026-12-18T09:00:00+01:00|2026-12-18T18:00:00+01:00|Europe/Paris|2;",
         ""},
        {"reserve", p::kHotDeskReserve, KEY_OnMyHotDeskReserveEventFinished, false,
         [](WebEnv &e) {
             // Even a failed reservation is posted with the item type Single, while the ids and
             // the location are empty. In the next row bob is posted in front as well, because the
             // name comes from the call and not from the answer.
             return e.facade()->MyHotDeskReserveEvent("2026-12-18T09:00:00+01:00", "2026-12-18T10:00:00+01:00",
                                                      "Europe/Paris", {{"floor", "3"}});
         },
         "desk-reservation-1|me|Single|{\"floor\":\"3\"}", "||Single|"},
        {"reserve for another", p::kHotDeskReserveOther, KEY_OnOtherHotDeskReserveEventFinished, false,
         [](WebEnv &e) {
             return e.facade()->OtherHotDeskReserveEvent("bob", "2026-12-18T09:00:00Z", "2026-12-18T10:00:00Z", "UTC",
                                                         {});
         },
         "bob|desk-reservation-1|bob|Single", "bob|||Single"},
        {"QR code", p::kHotDeskQRCode, KEY_OnHotDeskGetQRCodeFinished, false,
         [this](WebEnv &e) {
             // On a failure the action 2 and desk-7 are kept from the call, the code is empty and
             // its lifetime 0. The request id is still posted, so the caller can match the failure
             // to its call.
             return e.facade()->HotDeskGetQRCode(KRCGetQRActionDelete, "desk-7", "dev", "res", "ev-9", requestId);
         },
         "2|desk-7|qr-delete-desk-7-ev-9|300|id", "2|desk-7||0|id"},
        {"users", p::kHotDeskUsers, KEY_OnHotDeskGetUserInfosFinished, false,
         [this](WebEnv &e) {
             return e.facade()->HotDeskGetUserInfos({"u1", "u2"}, requestId);
         },
         "u1:Name u1;u2:Name u2;", ""},
        {"update", p::kHotDeskUpdate, KEY_OnHotDeskUpdateEventFinished, false,
         [this](WebEnv &e) {
             // Extend is 3, and it is posted both ways, so the observer learns which action
             // failed.
             return e.facade()->HotDeskUpdateEvent("a", "b", "c", "d", KRCHotDeskUpdateActionExtend, requestId);
         },
         "3", "3"},
        {"delete", p::kHotDeskDelete, KEY_OnHotDeskDeleteEventFinished, false,
         [this](WebEnv &e) { return e.facade()->HotDeskDeleteEvent("ev-9", requestId); }, "ok", ""},
    };
    RunWebCallTable(env, rec, calls);
}

TEST_F(DeskWeb, HotDeskActionsAreSentAndReportedAsTheRulesSay) {
    namespace p = fakeweb::path;
    // A delete QR code needs its event; the user list must not be empty: nothing is sent.
    logging::ScopedLogCapture log;
    requestId = "kept";
    // Both refusals come before anything is sent, so requestId must keep its old text; a caller
    // could otherwise wait for an id that gets no answer.
    EXPECT_FALSE(env.facade()->HotDeskGetQRCode(KRCGetQRActionDelete, "desk-7", "dev", "res", "", requestId));
    EXPECT_TRUE(log.Contains("[WebService::HotDeskGetQRCode] EventID is empty when delete action"));
    EXPECT_FALSE(env.facade()->HotDeskGetUserInfos({}, requestId));
    EXPECT_EQ(requestId, "kept");
    EXPECT_TRUE(env.web().RequestsTo(p::kHotDeskQRCode).empty());
    EXPECT_TRUE(env.web().RequestsTo(p::kHotDeskUsers).empty());

    struct Case {
        KRCGetQRAction action;
        const char *eventId;
        const char *sentAction; // as the web read it
        bool sentEvent;
        const char *posted;
    };
    // The event id is a field of the check-in request even when it is empty, and the other actions
    // here leave it out even when the caller gives ev-1. An unknown action such as 9 goes out with
    // an empty action text and is posted as 0, the same as None.
    const Case cases[] = {
        {KRCGetQRActionCheckin, "", "calcheckin", true, "3|desk-7|qr-calcheckin-desk-7-|300|id"},
        {KRCGetQRActionNone, "ev-1", "", false, "0|desk-7|qr--desk-7-|300|id"},
        {KRCGetQRActionReserve, "ev-1", "reserve", false, "1|desk-7|qr-reserve-desk-7-|300|id"},
        {KRCGetQRActionWorkspaceUnified, "ev-1", "workspaceunified", false,
         "4|desk-7|qr-workspaceunified-desk-7-|300|id"},
        {static_cast<KRCGetQRAction>(9), "ev-1", "", false, "0|desk-7|qr--desk-7-|300|id"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentAction);
        // Remembers how many posts there are before the call, so WaitFor() cannot take the post of
        // an earlier row for this one.
        const size_t from = rec.posts.size();
        ASSERT_TRUE(env.facade()->HotDeskGetQRCode(c.action, "desk-7", "dev", "res", c.eventId, requestId));
        const auto posted = rec.WaitFor(KEY_OnHotDeskGetQRCodeFinished, from);
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->summary, c.posted);
        const std::string body = env.web().RequestsTo(p::kHotDeskQRCode).back().body;
        // The & after the name makes this an exact match: for an empty action it looks for
        // action=& and not just action=.
        EXPECT_NE(body.find(std::string("action=") + c.sentAction + "&"), std::string::npos) << body;
        EXPECT_EQ(body.find("eventId=") != std::string::npos, c.sentEvent) << body;
    }
    // The event id is logged with its back half hidden.
    EXPECT_TRUE(log.Contains(", eventID=ev..."));

    // An update action outside check in, check out and extend is sent and reported as 0.
    for (int action : {0, 7}) {
        const size_t from = rec.posts.size();
        ASSERT_TRUE(env.facade()->HotDeskUpdateEvent("a", "b", "c", "d", static_cast<KRCHotDeskUpdateAction>(action),
                                                     requestId));
        const auto posted = rec.WaitFor(KEY_OnHotDeskUpdateEventFinished, from);
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->summary, "0");
        EXPECT_NE(env.web().RequestsTo(p::kHotDeskUpdate).back().body.find("action=0"), std::string::npos);
    }
}
