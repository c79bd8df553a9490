// The room calendar against recording calendar services of the web-service module and its calendar
// request service, which holds the maker's calendar requests until they are answered: each
// provider's operations, the answers posted on "calendarRouter", stale and failed answers, and what
// its log lines leave out.

#include <gtest/gtest.h>

#include <json/json.h>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/KRCCalendar.h"
#include "FakeCalendarWebService.h"
#include "Util/KRCCalendarKeys.h"
#include "Util/KRCNotificationCenter.h"

namespace room_calendar_test {

using KRC::KRCCalendar;
using KRC::KRCCalendarEvent;
using KRC::KRCCalendarInfo;
using Text = Pmx::CStringT<char>;
using EventList = std::vector<KRCCalendarEvent>;

// The events of the room's calendar at the maker's calendar service.
const std::string kRoomEvents = "/kcalendar/v1/calendars/room-7%40kalo.example/events";

Json::Value ReadJson(const std::string &text) {
    Json::Value root;
    Json::Reader().parse(text, root);
    return root;
}

// What the observers of "calendarRouter" received.
struct Posts {
    struct List {
        std::string requestId;
        unsigned result;
        EventList events;
    };
    struct One {
        std::string name, requestId;
        unsigned result;
        KRCCalendarEvent event;
    };
    std::vector<List> lists;
    std::vector<One> events;
    std::vector<std::pair<std::string, unsigned>> cancels;
    int configs = 0;
};

class RoomCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        // The maker's calendar is reached through the module's calendar request service, which holds
        // each request until the test answers it.
        m_web.offerRequests = true;
        m_web.calendarApiKey = "maker-web-key";
        m_center = KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("calendarRouter");
        m_center->AddObserver(KRC::KEY_Sink_ListCalendarEvents, this,
                              std::function<void(const Text &, unsigned int, const EventList &)>(
                                  [this](const Text &id, unsigned int r, const EventList &e) {
                                      m_posts.lists.push_back({id.str(), r, e});
                                  }));
        for (const std::string *name : {&KRC::KEY_Sink_CreateCalendarEvent, &KRC::KEY_Sink_PatchCalendarEvent}) {
            const std::string key = *name;
            m_center->AddObserver(*name, this,
                                  std::function<void(const Text &, unsigned int, const KRCCalendarEvent &)>(
                                      [this, key](const Text &id, unsigned int r, const KRCCalendarEvent &e) {
                                          m_posts.events.push_back({key, id.str(), r, e});
                                      }));
        }
        m_center->AddObserver(KRC::KEY_Sink_CancelCalendarEvent, this,
                              std::function<void(const Text &, unsigned int)>([this](const Text &id, unsigned int r) {
                                  m_posts.cancels.emplace_back(id.str(), r);
                              }));
        m_center->AddObserver(KRC::KEY_Sink_ConfigCalendarInfo, this,
                              std::function<void(int)>([this](int) { ++m_posts.configs; }));
    }
    // The maker-calendar helper handed the fake module to the calendar utility: it goes with it.
    void TearDown() override {
        m_center->RemoveObserver(this);
        CKMCalenderUtility::Init(nullptr);
        kalo_calendarapp::CalendarServiceConfigDataHelper::GetInstance()->Init(nullptr);
    }

    static KRCCalendarInfo Info(int type, int subType) {
        KRCCalendarInfo info;
        info.type = type;
        info.subType = subType;
        info.account = "room.account@corp.example";
        info.resourceEmail = "room-7@corp.example";
        info.password = "pa55";
        info.graphMailbox = "room-7@corp.example";
        info.googleAccessToken = "g-token";
        info.googleCalendarId = "room-7-calendar";
        info.kaloResourceEmail = "room-7@kalo.example";
        return info;
    }
    void Configure(int type, int subType) { m_calendar.ConfigCalendarInfo(Info(type, subType)); }
    // The maker calendar's requests held under the module, and the answer to one of them.
    calendar_fake::HeldCalendarRequests &Requests() { return m_web.requests; }
    std::string LastId(const std::string &method, const std::string &urlPart) {
        const calendar_fake::HeldCalendarRequests::Held *held = Requests().Last(method, urlPart);
        return held ? held->id : std::string();
    }
    void Answer(const std::string &id, int32_t status, const std::string &body = "") {
        EXPECT_TRUE(Requests().Answer(id, status, body)) << "no request held under " << id;
    }

    calendar_fake::FakeCalendarWebService m_web;
    calendar_fake::HostedWebService m_host{m_web};
    KRC::KRCNotificationCenter *m_center = nullptr;
    Posts m_posts;
    KRCCalendar m_calendar;
};

TX_webservice::OutlookCalendarEvent_s OutlookItem(const char *id, int type, const char *uid) {
    TX_webservice::OutlookCalendarEvent_s item;
    item.id = id;
    item.changeKey = std::string("ck-") + id;
    item.eventType = type;
    item.uid = uid;
    item.subject = "Stand-up";
    item.start = "2024-05-02T09:00:00Z";
    item.end = "2024-05-02T09:15:00Z";
    item.body = "https://kalo.example/j/123456789";
    return item;
}

TEST_F(RoomCalendar, ExchangeListingProbesFindsAndGetsItems) {
    Configure(2, 1);
    ASSERT_NE(m_web.log.Last("EWS_Init"), nullptr);
    EXPECT_EQ(m_web.log.Last("EWS_Init")->args[0], "room.account@corp.example"); // no domain: the account as it is

    // No token and no known method: one probe, no find.
    EXPECT_EQ(m_calendar.ListCalendarEvents(), 1);
    EXPECT_EQ(m_web.log.Count("EWS_GetAuthenticationMethods"), 1u);
    EXPECT_EQ(m_web.log.Count("EWS_FindItem"), 0u);
    // The server offers NTLM: the method is set and the find request follows.
    m_web.ewsSink->Sink_EWS_GetAuthenticationMethods("req-1", 0, 4);
    EXPECT_EQ(m_web.log.Last("EWS_SetAuthenticationMethod")->args[0], "2");
    ASSERT_EQ(m_web.log.Count("EWS_FindItem"), 1u);
    const Text findId = m_web.log.Last("EWS_FindItem")->id;
    ASSERT_FALSE(findId.IsEmpty());

    // A find answer under another id is stale; the find's own answer is still awaited.
    m_web.ewsSink->Sink_EWS_FindItem("old-id", 0, {OutlookItem("x", 1, "u")});
    EXPECT_EQ(m_web.log.Count("EWS_GetItems"), 0u);

    // Items found: a get-items request, no notification yet; its answer posts the events, the
    // occurrence with its master's id and change key.
    m_web.ewsSink->Sink_EWS_FindItem(findId, 0, {OutlookItem("occ", 3, "series-1"), OutlookItem("single", 1, "s")});
    ASSERT_EQ(m_web.log.Count("EWS_GetItems"), 1u);
    EXPECT_EQ(m_web.log.Last("EWS_GetItems")->args[0], "occ/ck-occ;single/ck-single;");
    EXPECT_EQ(m_web.log.Last("EWS_GetItems")->args[3], "1");
    EXPECT_TRUE(m_posts.lists.empty());
    const Text itemsId = m_web.log.Last("EWS_GetItems")->id;
    m_web.ewsSink->Sink_EWS_GetItems(itemsId, 0, {OutlookItem("occ", 3, "series-1"), OutlookItem("single", 1, "s")},
                                     {OutlookItem("master", 2, "series-1")});
    ASSERT_EQ(m_posts.lists.size(), 1u);
    const EventList &events = m_posts.lists[0].events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].recurringEventID.str(), "master");
    EXPECT_EQ(events[0].recurringEventChangekey.str(), "ck-master");
    EXPECT_EQ(events[0].itemType.str(), "Occurrence");
    EXPECT_EQ(events[0].meetingNumber.str(), "123456789");
    EXPECT_TRUE(events[1].recurringEventID.IsEmpty());

    // With a token there is no probe, even while no method is known.
    KRCCalendarInfo withToken = Info(2, 1);
    withToken.ewsAccessToken = "ews-token";
    m_calendar.ConfigCalendarInfo(withToken);
    m_calendar.ListCalendarEvents();
    EXPECT_EQ(m_web.log.Count("EWS_GetAuthenticationMethods"), 1u);
    EXPECT_EQ(m_web.log.Count("EWS_FindItem"), 2u);
}

TEST_F(RoomCalendar, ExchangeFailuresEndTheListing) {
    Configure(3, 1);
    m_calendar.ListCalendarEvents();
    m_web.ewsSink->Sink_EWS_GetAuthenticationMethods("req-2", 5002, 0);
    ASSERT_EQ(m_posts.lists.size(), 1u);
    EXPECT_EQ(m_posts.lists[0].requestId, "req-2"); // the probe's own id
    EXPECT_EQ(m_posts.lists[0].result, 5002u);

    m_calendar.SetEWSAuthenticationMethod(1);
    m_calendar.ListCalendarEvents();
    m_web.ewsSink->Sink_EWS_FindItem(m_web.log.Last("EWS_FindItem")->id, 5037, {});
    ASSERT_EQ(m_posts.lists.size(), 2u);
    EXPECT_EQ(m_posts.lists[1].result, 5037u);
    // The method is forgotten: the next listing probes again.
    const size_t probes = m_web.log.Count("EWS_GetAuthenticationMethods");
    m_calendar.ListCalendarEvents();
    EXPECT_EQ(m_web.log.Count("EWS_GetAuthenticationMethods"), probes + 1);

    // 5030: the find is sent again and the folder's access asked for, nothing posted.
    m_calendar.SetEWSAuthenticationMethod(2);
    m_calendar.ListCalendarEvents();
    const size_t finds = m_web.log.Count("EWS_FindItem");
    m_web.ewsSink->Sink_EWS_FindItem(m_web.log.Last("EWS_FindItem")->id, 5030, {});
    EXPECT_EQ(m_web.log.Count("EWS_FindItem"), finds + 1);
    EXPECT_EQ(m_web.log.Count("EWS_GetFolderProperties"), 1u);
    EXPECT_EQ(m_posts.lists.size(), 2u);

    // Not organized by the room: cancelling declines; organized: deletes.
    KRCCalendarEvent event;
    event.eventID = "e1";
    event.eventChangeKey = "ck1";
    Text id;
    EXPECT_EQ(m_calendar.CancelCalendarEvent(event, 0, id), 1);
    EXPECT_EQ(m_web.log.Count("EWS_DeclineItem"), 1u);
    event.ewsIsOrganizer = 1;
    EXPECT_EQ(m_calendar.CancelCalendarEvent(event, 0, id), 1);
    EXPECT_EQ(m_web.log.Count("EWS_DeleteItem"), 1u);
    m_web.ewsSink->Sink_EWS_DeleteItem(id, 0);
    ASSERT_EQ(m_posts.cancels.size(), 1u);
    EXPECT_EQ(m_posts.cancels[0].first, id.str());
}

TEST_F(RoomCalendar, GraphAnswersAreMatchedByTheirListing) {
    Configure(2, 2);
    EXPECT_EQ(m_web.log.Last("Graph_SetAuthInfo")->args[2], ""); // no impersonation
    EXPECT_EQ(m_calendar.ListCalendarEvents(), 1);
    const Text id = m_web.log.Last("Graph_ListItems")->id;
    m_web.graphSink->Sink_Graph_ListItems("req-other", 0, {OutlookItem("a", 1, "u")});
    EXPECT_TRUE(m_posts.lists.empty());

    TX_webservice::OutlookCalendarEvent_s privateItem = OutlookItem("p", 1, "u");
    privateItem.sensitivity = "private";
    m_web.graphSink->Sink_Graph_ListItems(id, 0, {OutlookItem("a", 1, "u"), privateItem});
    ASSERT_EQ(m_posts.lists.size(), 1u);
    ASSERT_EQ(m_posts.lists[0].events.size(), 2u);
    EXPECT_EQ(m_posts.lists[0].events[1].isPrivate, 1); // lower case counts for Graph
    // Answered: the same answer again is stale.
    m_web.graphSink->Sink_Graph_ListItems(id, 0, {OutlookItem("a", 1, "u")});
    EXPECT_EQ(m_posts.lists.size(), 1u);

    // Patching the absent times addresses the series.
    Text patchId;
    const int32_t allDay = 0;
    m_calendar.PatchCalendarEvent("occ-1", "", "series-1", "KALO_AbsentTimesForRecurringMeeting", "t1",
                                  "2024-05-02T09:00:00Z", "2024-05-02T10:00:00Z", &allDay, patchId);
    EXPECT_EQ(m_web.log.Last("Graph_UpdateItem")->args[1], "series-1");
    m_web.graphSink->Sink_Graph_UpdateItem(patchId, 7, TX_webservice::OutlookCalendarEvent_s());
    ASSERT_EQ(m_posts.events.size(), 1u);
    EXPECT_EQ(m_posts.events[0].name, KRC::KEY_Sink_PatchCalendarEvent);
    EXPECT_EQ(m_posts.events[0].result, 7u);

    // Without the Graph service the listing falls back to the maker's calendar helper, which has
    // no calendar here: nothing is sent.
    m_web.offerGraph = false;
    EXPECT_EQ(m_calendar.ListCalendarEvents(), 0);
}

TEST_F(RoomCalendar, GoogleCreateFollowsTheCalendarsAccessRole) {
    Configure(1, 0);
    ASSERT_EQ(m_web.log.Count("GA_GetCalendar"), 1u);
    Text id;
    const std::vector<Text> attendees{"a@corp.example"};
    // Not known to be writable: the account's calendar, the room's second.
    EXPECT_EQ(m_calendar.CreateCalendarEvent("Review", "123456789", "2024-05-02T09:00:00Z", "2024-05-02T10:00:00Z", 1,
                                             0, 1, "Room 7", "user-1", attendees, id),
              1);
    const calendar_fake::Call *insert = m_web.log.Last("GC_Events_Insert");
    EXPECT_EQ(insert->args[1], "room.account@corp.example");
    EXPECT_EQ(insert->args[2], "room-7-calendar");
    EXPECT_EQ(insert->args[3], "https://rooms.example.test/j/123456789 Powered by Kalo");
    m_web.googleSink->Sink_GA_GetCalendar("req-x", 0, TX_webservice::GoogleCalendar_s{"", "", "writer"});
    m_calendar.CreateCalendarEvent("Review", "", "2024-05-02T09:00:00Z", "2024-05-02T10:00:00Z", 1, 0, 0, "", "", {},
                                   id);
    insert = m_web.log.Last("GC_Events_Insert");
    EXPECT_EQ(insert->args[1], "room-7-calendar");
    EXPECT_EQ(insert->args[2], "");
    EXPECT_EQ(insert->args[3], " Powered by Kalo");

    // A failed insert posts the error with an empty event.
    TX_webservice::GoogleCalendarEvent_s created;
    created.id = "g-1";
    m_web.googleSink->Sink_GC_Events_Insert(id, 401, created);
    ASSERT_EQ(m_posts.events.size(), 1u);
    EXPECT_EQ(m_posts.events[0].result, 401u);
    EXPECT_TRUE(m_posts.events[0].event.eventID.IsEmpty());

    // Listing: Google events are converted, also declined ones.
    m_calendar.ListCalendarEvents();
    TX_webservice::GoogleCalendarEvent_s listed;
    listed.id = "g-2";
    listed.selfResponseStatus = "declined";
    listed.organizerEmail = "boss@corp.example";
    m_web.googleSink->Sink_GA_ListCalendarEvents(m_web.log.Last("GA_ListCalendarEvents")->id, 0, {listed}, "", 0);
    ASSERT_EQ(m_posts.lists.size(), 1u);
    ASSERT_EQ(m_posts.lists[0].events.size(), 1u);
    EXPECT_EQ(m_posts.lists[0].events[0].creatorName.str(), "boss");
}

TEST_F(RoomCalendar, MakerCalendarOperationsThroughTheHelper) {
    Configure(7, 0);
    EXPECT_EQ(m_posts.configs, 2); // the configuration, then the helper's readiness
    EXPECT_EQ(m_web.cancelledCategories.size(), 0u);

    // Today's events of the room's calendar; the declined event is left out.
    EXPECT_EQ(m_calendar.ListCalendarEvents(), 1);
    const calendar_fake::HeldCalendarRequests::Held *list = Requests().Last("GET", kRoomEvents);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->call.url.find("timeMin="), std::string::npos) << list->call.url;
    Answer(list->id, 200, R"({"items":[
        {"id":"k1","summary":"Planning","description":"https://kalo.example/j/123456789",
         "organizer":{"email":"lead@corp.example"}},
        {"id":"k2","attendees":[{"email":"room-7@kalo.example","self":true,"responseStatus":"declined"}]}]})");
    ASSERT_EQ(m_posts.lists.size(), 1u);
    EXPECT_EQ(m_posts.lists[0].requestId, "");
    ASSERT_EQ(m_posts.lists[0].events.size(), 1u);
    EXPECT_EQ(m_posts.lists[0].events[0].meetingNumber.str(), "123456789");
    EXPECT_EQ(m_posts.lists[0].events[0].creatorName.str(), "lead");

    // A refused listing (401) reaches the room as 5031.
    m_calendar.ListCalendarEvents();
    Answer(LastId("GET", kRoomEvents), 401);
    ASSERT_EQ(m_posts.lists.size(), 2u);
    EXPECT_EQ(m_posts.lists[1].result, 5031u);

    // Create: the request carries the room's calendar, the check-in and the attendee; a failed answer is posted
    // with its code and an empty event.
    Text createId;
    EXPECT_EQ(m_calendar.CreateCalendarEvent("Sync", "987654321", "2024-05-02T09:00:00Z", "2024-05-02T10:00:00Z", 1, 0,
                                             1, "Room 7", "user-9", {"x@corp.example"}, createId),
              1);
    const calendar_fake::HeldCalendarRequests::Held *insert = Requests().Last("POST", kRoomEvents);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->id, createId.str());
    const Json::Value inserted = ReadJson(insert->call.body);
    EXPECT_EQ(inserted["attendees"][0]["email"].asString(), "x@corp.example") << insert->call.body;
    EXPECT_EQ(inserted["extendedProperties"]["shared"]["KALO_CheckInStatus"].asString(), "1") << insert->call.body;
    Answer(createId.str(), 500);
    ASSERT_EQ(m_posts.events.size(), 1u);
    EXPECT_EQ(m_posts.events[0].requestId, createId.str());
    EXPECT_EQ(m_posts.events[0].result, 500u);
    EXPECT_TRUE(m_posts.events[0].event.meetingName.IsEmpty());

    // Check-out carries its extended property; the value of the key is not.
    Text patchId;
    {
        const int oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        logging::ScopedLogCapture log;
        m_calendar.PatchCalendarEvent("k1", "", "", "KALO_CheckOutStatus", "ignored", "", "", nullptr, patchId);
        logging::SetMinLogLevel(oldLevel);
        // The fragment is logged as sent: it holds no name, address or secret.
        EXPECT_TRUE(log.Contains("KRKaloCalendarHelper::GetExtendedProperties() extendedProperty: {\"private\": "
                                 "{\r\n\"KALO_CheckOutStatus\":\"1\"}},"));
    }
    const calendar_fake::HeldCalendarRequests::Held *patch = Requests().Last("PATCH", kRoomEvents + "/k1");
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->id, patchId.str());
    const Json::Value patched = ReadJson(patch->call.body);
    EXPECT_EQ(patched["extendedProperties"]["private"]["KALO_CheckOutStatus"].asString(), "1") << patch->call.body;
    EXPECT_EQ(patch->call.body.find("ignored"), std::string::npos) << patch->call.body;
    EXPECT_EQ(patched.getMemberNames(), std::vector<std::string>{"extendedProperties"}) << patch->call.body;

    // Cancelling a recurring event deletes the series.
    KRCCalendarEvent series;
    series.eventID = "occ";
    series.recurringEventID = "series";
    Text cancelId;
    m_calendar.ListCalendarEvents(); // today's events again: "k1" is cached
    Answer(LastId("GET", kRoomEvents), 200, R"({"items":[{"id":"k1","summary":"Planning"}]})");
    {
        const int oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        logging::ScopedLogCapture log;
        EXPECT_EQ(m_calendar.CancelCalendarEvent(series, 1, cancelId), 1);
        logging::SetMinLogLevel(oldLevel);
        // The cache lookup names each cached id beside the one sought.
        EXPECT_TRUE(log.Contains("KRKaloCalendarHelper::GetEventFromLocalEventsByEventId() iter->_event_id: k1, "
                                 "eventId: series"));
    }
    EXPECT_EQ(LastId("DELETE", kRoomEvents + "/series"), cancelId.str());
    Answer(cancelId.str(), 204);
    ASSERT_EQ(m_posts.cancels.size(), 1u);
    EXPECT_EQ(m_posts.cancels[0], std::make_pair(cancelId.str(), 0u));

    // A module that does not take the request: 0, and nothing stored or posted.
    Requests().accept = false;
    EXPECT_EQ(m_calendar.CreateCalendarEvent("x", "", "", "", 0, 0, 0, "", "", {}, createId), 0);

    // Sign-out cancels what is still pending and logs the accessor out.
    Requests().accept = true;
    m_calendar.ListCalendarEvents();
    m_calendar.Cleanup();
    EXPECT_FALSE(m_web.cancelled.empty());
    EXPECT_EQ(m_web.cancelledCategories, std::vector<std::string>(2, "CALENDAR_API_REQUEST"));
    EXPECT_EQ(m_calendar.ListCalendarEvents(), 0);
}

TEST_F(RoomCalendar, MakerCalendarChosenFromTheCalendarList) {
    // Without a resource e-mail the helper asks for the calendar list at once; readiness follows its answer.
    KMCalendarInfo info;
    info.type = 7;
    KRKaloCalendarHelper helper;
    struct Ready final : IKRKaloCalendarHelperSink {
        void SinkListCalendarEvents(uint32_t, const std::vector<GOOGCalendarEvent_s> &, const Text &) override {}
        void SinkCreateCalendarEvent(uint32_t r, const GOOGCalendarEvent_s &e, const Text &) override {
            created.emplace_back(r, e._summary.str());
        }
        void SinkDeleteCalendarEvent(uint32_t, const GOOGCalendarEvent_s &, const Text &) override {}
        void SinkPatchCalendarEvent(uint32_t, const GOOGCalendarEvent_s &, const Text &) override { ++patched; }
        void SinkBatchPatchCalendarEvents(uint32_t, const Text &) override {}
        void SinkGetCalendarConfig(uint32_t r) override { results.push_back(r); }
        std::vector<uint32_t> results;
        std::vector<std::pair<uint32_t, std::string>> created;
        int patched = 0;
    } ready;
    helper.Init(&m_web, info, &ready);
    EXPECT_TRUE(ready.results.empty());
    EXPECT_EQ(Requests().Count("GET", "/kcalendar/v1/users/me/calendarList"), 1u);
    std::vector<kalo_calendarapp::CalendarListResource_> calendars(3);
    calendars[0].id = "A";
    calendars[0].primary = 1;
    calendars[1].id = "B";
    calendars[2].id = "C";
    helper.HandleListCalendars(0, "", calendars, {}, 0, 0);
    EXPECT_EQ(ready.results, std::vector<uint32_t>{0});
    // The answered listing is no longer pending: there is nothing to cancel.
    helper.CancelSentRequest();
    EXPECT_TRUE(m_web.cancelled.empty());

    // A failed create reports the event that was sent, not the empty answer; a 403 becomes 5031.
    GOOGCalendarEvent_s event;
    event._summary = "Sync";
    event._start_time = "2024-05-02T09:00:00Z";
    event._end_time = "2024-05-02T10:00:00Z";
    Text id;
    ASSERT_EQ(helper.CreateCalendarEvent(event, id), 1);
    EXPECT_EQ(LastId("POST", "/kcalendar/v1/calendars/B/events"), id.str());
    helper.HandleCalendarEventReqResponse(403, id, GOOGCalendarEvent_s());
    ASSERT_EQ(ready.created.size(), 1u);
    EXPECT_EQ(ready.created[0].first, 5031u);
    EXPECT_EQ(ready.created[0].second, "Sync");
    helper.CancelSentRequest();
    EXPECT_TRUE(m_web.cancelled.empty());

    // An event answer under the id of a listing is not taken for an event.
    Text listId;
    ASSERT_EQ(helper.ListCalendarEvents(listId), 1);
    helper.HandleCalendarEventReqResponse(0, listId, event);
    EXPECT_EQ(ready.created.size(), 1u);
    EXPECT_EQ(ready.patched, 0);
}

// The helper's cache of today's events: a list answer replaces it, without declined or cancelled meetings, with the
// organizer as creator and with a check-in the room made itself, while the room calendar gets the events as listed; a
// refused delete of a pending request still takes the event out of the cache.
TEST_F(RoomCalendar, MakerCalendarCacheKeepsTheRoomsOwnView) {
    KMCalendarInfo info;
    info.type = 7;
    info.resourceEmail = "room-7@kalo.example";
    KRKaloCalendarHelper helper;
    struct Answers final : IKRKaloCalendarHelperSink {
        void SinkListCalendarEvents(uint32_t, const std::vector<GOOGCalendarEvent_s> &events, const Text &) override {
            listed = events;
        }
        void SinkCreateCalendarEvent(uint32_t, const GOOGCalendarEvent_s &, const Text &) override {}
        void SinkDeleteCalendarEvent(uint32_t r, const GOOGCalendarEvent_s &e, const Text &) override {
            deleted.emplace_back(r, e._event_id.str());
        }
        void SinkPatchCalendarEvent(uint32_t, const GOOGCalendarEvent_s &, const Text &) override {}
        void SinkBatchPatchCalendarEvents(uint32_t, const Text &) override {}
        void SinkGetCalendarConfig(uint32_t) override {}
        std::vector<GOOGCalendarEvent_s> listed;
        std::vector<std::pair<uint32_t, std::string>> deleted;
    } answers;
    helper.Init(&m_web, info, &answers);
    const auto cached = [&helper] {
        std::vector<GOOGCalendarEvent_s> events;
        helper.GetCalendarEvents(events);
        return events;
    };
    const auto event = [](const char *id) {
        GOOGCalendarEvent_s e;
        e._event_id = id;
        return e;
    };

    GOOGCalendarEvent_s checkedIn = event("k1");
    checkedIn._check_in_status = "1";
    checkedIn._organizer_email = "ann@corp.example";
    GOOGCalendarEvent_s bareDomain = event("k2");
    bareDomain._organizer_email = "@corp.example";
    bareDomain._creator_name = "Kept";
    helper.HandleListCalendarEvents(0, "", {checkedIn, bareDomain}, "", "", 0);
    std::vector<GOOGCalendarEvent_s> cache = cached();
    ASSERT_EQ(cache.size(), 2u);
    for (const GOOGCalendarEvent_s &e : cache)
        EXPECT_EQ(e._creator_name.str(), e._event_id == "k1" ? "ann" : "Kept") << e._event_id;

    // The next answer no longer carries the check-in; the cache keeps it, the room calendar gets the list as it came.
    GOOGCalendarEvent_s again = event("k1");
    GOOGCalendarEvent_s declined = event("k3");
    declined._self_response_status = "declined";
    GOOGCalendarEvent_s cancelled = event("k4");
    cancelled._status = "cancelled";
    helper.HandleListCalendarEvents(0, "", {again, declined, cancelled}, "", "", 0);
    EXPECT_EQ(answers.listed.size(), 3u);
    for (const GOOGCalendarEvent_s &e : answers.listed)
        EXPECT_TRUE(e._check_in_status.IsEmpty()) << e._event_id;
    cache = cached();
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0]._event_id.str(), "k1");
    EXPECT_EQ(cache[0]._check_in_status.str(), "1");

    Text deleteId;
    ASSERT_EQ(helper.DeleteCalendarEvent(event("k1"), deleteId), 1);
    helper.HandleDeleteCalendarEvent(500, deleteId);
    EXPECT_TRUE(cached().empty());
    ASSERT_EQ(answers.deleted.size(), 1u);
    EXPECT_EQ(answers.deleted[0], std::make_pair(500u, std::string("k1")));
}

// The calendar type and the Exchange access method pick the service that is configured and that lists the events.
TEST_F(RoomCalendar, TypeAndSubTypePickTheService) {
    struct Case {
        int type, subType;
        const char *configured; // the module call of the configuration (none: the maker's calendar or no calendar)
        const char *listed;     // the module call of a listing; "maker": the maker's calendar accessor; none: nothing
    };
    const Case cases[] = {
        {2, 2, "Graph_SetAuthInfo", "Graph_ListItems"},
        {3, 2, "Graph_SetAuthInfo", "Graph_ListItems"},
        {2, 1, "EWS_Init", "EWS_GetAuthenticationMethods"},
        {3, 1, "EWS_Init", "EWS_GetAuthenticationMethods"},
        {2, 0, nullptr, "maker"},
        {3, 5, nullptr, "maker"},
        {7, 0, nullptr, "maker"},
        {7, 2, nullptr, "maker"},
        {1, 2, "GA_GetCalendar", "GA_ListCalendarEvents"},
        {0, 0, nullptr, nullptr},
    };
    const char *configurations[] = {"Graph_SetAuthInfo", "EWS_Init", "GA_GetCalendar"};
    const char *listings[] = {"Graph_ListItems", "EWS_GetAuthenticationMethods", "EWS_FindItem",
                              "GA_ListCalendarEvents"};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.subType));
        std::map<std::string, size_t> before;
        for (const char *name : configurations)
            before[name] = m_web.log.Count(name);
        for (const char *name : listings)
            before[name] = m_web.log.Count(name);
        Configure(c.type, c.subType);
        const size_t makerLists = Requests().Count("GET", kRoomEvents);
        for (const char *name : configurations)
            EXPECT_EQ(m_web.log.Count(name) - before[name], c.configured && std::string(name) == c.configured ? 1u : 0u)
                << name;
        EXPECT_EQ(m_calendar.ListCalendarEvents() != 0, c.listed != nullptr);
        for (const char *name : listings)
            EXPECT_EQ(m_web.log.Count(name) - before[name], c.listed && std::string(name) == c.listed ? 1u : 0u)
                << name;
        EXPECT_EQ(Requests().Count("GET", kRoomEvents) - makerLists,
                  c.listed && std::string(c.listed) == "maker" ? 1u : 0u);
    }
}

TEST_F(RoomCalendar, ConfigurationKeepsItsProviderForNewTokens) {
    struct Case {
        int type;
        bool configures;
    };
    for (const Case c : {Case{0, false}, Case{4, false}, Case{5, false}, Case{6, false}}) {
        const size_t calls = m_web.log.calls.size();
        const int configs = m_posts.configs;
        Configure(c.type, 0);
        EXPECT_EQ(m_web.log.calls.size(), calls) << c.type;
        EXPECT_EQ(m_posts.configs, configs + 1) << c.type;
        EXPECT_FALSE(m_calendar.HasCalendar()) << c.type;
    }
    Configure(2, 2);
    KRCCalendarInfo info = Info(2, 2);
    info.subType = 1; // not compared
    info.graphAccessToken = "fresh";
    EXPECT_TRUE(m_calendar.UpdateCalendarInfo(info));
    EXPECT_EQ(m_web.log.Last("Graph_SetAuthInfo")->args[0], "fresh");
    const size_t graphLists = m_web.log.Count("Graph_ListItems");
    m_calendar.ListCalendarEvents();
    EXPECT_EQ(m_web.log.Count("Graph_ListItems"), graphLists + 1) << "the listing still goes to Microsoft Graph";
    EXPECT_EQ(m_web.log.Count("EWS_FindItem") + m_web.log.Count("EWS_GetAuthenticationMethods"), 0u);
    info.password = "changed";
    EXPECT_FALSE(m_calendar.UpdateCalendarInfo(info));
    EXPECT_EQ(m_web.sinkRegistrations, 1); // registered once

    KRCCalendarInfo exchange;
    exchange.type = 2;
    exchange.account = "room";
    exchange.password = "x";
    m_calendar.ConfigCalendarInfo(exchange);
    EXPECT_TRUE(m_calendar.HasAuthorization());
    EXPECT_EQ(KRCCalendar::GetUserNameWithDomain("", "a@b.example").str(), "a@b.example");
    EXPECT_EQ(KRCCalendar::GetUserNameWithDomain("CORP", "a@b.example").str(), "CORP\\a");
    EXPECT_EQ(KRCCalendar::GetUserNameWithDomain("CORP", "alice").str(), "CORP\\alice");
}

// The module outlives a calendar of the common service: a freed calendar withdraws its sinks.
TEST(RoomCalendarLife, AFreedCalendarWithdrawsItsSinks) {
    calendar_fake::FakeCalendarWebService web;
    calendar_fake::HostedWebService host(web);
    {
        KRCCalendar calendar;
        KRCCalendarInfo info;
        info.type = 2;
        info.subType = 2;
        calendar.ConfigCalendarInfo(info);
        EXPECT_EQ(web.graphSink, &calendar);
        EXPECT_EQ(web.googleApiSink, &calendar);
    }
    EXPECT_EQ(web.graphSink, nullptr);
    EXPECT_EQ(web.ewsSink, nullptr);
    EXPECT_EQ(web.googleSink, nullptr);
    EXPECT_EQ(web.googleApiSink, nullptr);
}

TEST(RoomCalendarConversion, MeetingNumbersInLinks) {
    struct Case {
        const char *text;
        const char *number;
    };
    const Case cases[] = {
        {"https://kalo.example/j/1234567890123", ""},
        {"https://kalo.example/j/123456789012", "123456789012"},
        {"https://kalo.example/j/abc https://kalo.example/w/123456789", "123456789"},
        {"https://kalo.example/j/12345678\nnext", ""},
        {"https://kalo.example/j/123456789\nnext line", "123456789"},
        {"kalo.example/j/123456789", ""}, // no scheme: not a link
    };
    for (const Case &c : cases) {
        Text number = "stale";
        EXPECT_EQ(KRCCalendar::ParseMeetingNumberFromCalendar(c.text, number), 1);
        EXPECT_EQ(number.str(), c.number) << c.text;
    }
}

// All-day events of Exchange (rule 0) and Graph (rule 1) listings that do not belong to today,
// with the room in Berlin on 2 May 2024 (local midnight 22:00 UTC the day before).
TEST(RoomCalendarConversion, AllDayEventsOfOtherDaysAreRemoved) {
    const char *oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    {
        Pmx::TestClock clock;
        clock.SetNow(Pmx::Time::FromTimeT(1714644000)); // 2024-05-02T10:00:00Z
        KRCCalendar calendar;
        auto allDay = [](const char *id, const char *start, const char *end) {
            KRCCalendarEvent e;
            e.eventID = id;
            e.isAllDayEvent = 1;
            e.startTime = start;
            e.endTime = end;
            return e;
        };
        auto ids = [](const EventList &events) {
            std::string out;
            for (const KRCCalendarEvent &e : events)
                out += e.eventID.str() + " ";
            return out;
        };
        EventList graph{allDay("whole", "2024-05-02T00:00:00Z", "2024-05-03T00:00:00Z"),
                        allDay("late", "2024-05-02T00:00:01Z", "2024-05-03T00:00:00Z"),
                        allDay("short", "2024-05-02T00:00:00Z", "2024-05-02T23:00:00Z"),
                        allDay("untimed", "", "2024-05-02T23:00:00Z")};
        KRCCalendarEvent timed = allDay("timed", "2024-05-02T12:00:00Z", "2024-05-02T13:00:00Z");
        timed.isAllDayEvent = 0;
        graph.push_back(timed);
        calendar.RemoveInvalidAllDayEvent(graph, 1);
        EXPECT_EQ(ids(graph), "whole untimed timed ");

        EventList exchange{allDay("yesterday", "2024-04-30T22:00:00Z", "2024-05-01T22:00:00Z"),
                           allDay("today", "2024-05-01T22:00:00Z", "2024-05-02T22:00:00Z"),
                           allDay("tomorrow", "2024-05-02T22:00:00Z", "2024-05-03T22:00:00Z")};
        calendar.RemoveInvalidAllDayEvent(exchange, 0);
        EXPECT_EQ(ids(exchange), "today ");
    }
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(RoomCalendar, ObserversOfAnotherSignatureAreNotCalled) {
    int wrong = 0;
    m_center->AddObserver(KRC::KEY_Sink_ListCalendarEvents, &wrong,
                          std::function<void(const Text &, int, const EventList &)>(
                              [&wrong](const Text &, int, const EventList &) { ++wrong; }));
    Configure(2, 2);
    m_calendar.ListCalendarEvents();
    m_web.graphSink->Sink_Graph_ListItems(m_web.log.Last("Graph_ListItems")->id, 0, {});
    EXPECT_EQ(m_posts.lists.size(), 1u);
    EXPECT_EQ(wrong, 0);
    m_center->RemoveObserver(&wrong);
}

// A post hands its observers one copy of the answer: an observer whose call makes the module reuse the
// answer's buffer (here: the request id text) does not change what the observers after it receive.
TEST_F(RoomCalendar, ObserversReceiveTheAnswerAsItWasWhenPosted) {
    Configure(2, 2);
    Text answerId("answer-1");
    int changer = 0, reader = 0;
    std::vector<std::string> seen;
    const auto reuse = [&answerId] { answerId = "reused"; };
    m_center->AddObserver(KRC::KEY_Sink_PatchCalendarEvents, &changer,
                          std::function<void(const Text &, unsigned int, const EventList &)>(
                              [&](const Text &, unsigned int, const EventList &) { reuse(); }));
    m_center->AddObserver(KRC::KEY_Sink_PatchCalendarEvents, &reader,
                          std::function<void(const Text &, unsigned int, const EventList &)>(
                              [&](const Text &id, unsigned int, const EventList &e) {
                                  seen.push_back(id.str() + "/" + std::to_string(e.size()));
                              }));
    m_center->AddObserver(KRC::KEY_Sink_CreateCalendarEvent, &changer,
                          std::function<void(const Text &, unsigned int, const KRCCalendarEvent &)>(
                              [&](const Text &, unsigned int, const KRCCalendarEvent &) { reuse(); }));
    m_center->AddObserver(KRC::KEY_Sink_CreateCalendarEvent, &reader,
                          std::function<void(const Text &, unsigned int, const KRCCalendarEvent &)>(
                              [&](const Text &id, unsigned int, const KRCCalendarEvent &e) {
                                  seen.push_back(id.str() + "/" + e.eventID.str());
                              }));
    m_web.graphSink->Sink_Graph_KR_UpdateItems(answerId, 0, {OutlookItem("a", 1, "u"), OutlookItem("b", 1, "v")});
    answerId = "answer-2";
    m_web.graphSink->Sink_Graph_CreateItem(answerId, 0, OutlookItem("c", 1, "w"));
    m_center->RemoveObserver(&changer);
    m_center->RemoveObserver(&reader);
    EXPECT_EQ(seen, (std::vector<std::string>{"answer-1/2", "answer-2/c"}));
}

TEST_F(RoomCalendar, NamesAddressesAndTokensStayOutOfTheLog) {
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    logging::ScopedLogCapture log;
    Configure(7, 0);
    Text id;
    m_calendar.CreateCalendarEvent("Salary talk with Jane", "123456789", "2024-05-02T09:00:00Z", "2024-05-02T10:00:00Z",
                                   1, 1, 1, "Jane's office", "jane-user", {"jane.doe@corp.example"}, id);
    Answer(id.str(), 200, R"({"id":"k9","summary":"Salary talk with Jane"})");
    Configure(2, 1);
    m_calendar.ListCalendarEvents();
    logging::SetMinLogLevel(oldLevel);
    ASSERT_EQ(m_posts.events.size(), 1u);
    for (const char *secret : {"Jane", "jane", "123456789", "pa55", "room.account", "room-7@"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
    EXPECT_TRUE(log.Contains("meetingTitle= length:21"));
}

} // namespace room_calendar_test
