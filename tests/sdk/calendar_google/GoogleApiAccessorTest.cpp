// The Google calendar accessor through the real web-service module, over HTTPS with the test CA, to
// the fake web's Google-shaped calendar service: each operation's answer as the sink receives it,
// its failures, the page chains, logout and destruction; and the outcome judging on its own.

#include <gtest/gtest.h>

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <webservice/HttpCall.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/GoogleApiAccessor.h"
#include "ComposedRequest.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "GoogleAccessorFixture.h"
#include "WebTestEnv.h"

namespace google_api_accessor_test {

using namespace kalo_calendarapp;
using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;

// Runs accessor operations through the fixture's Send and compares three records of each run: the
// callbacks kept by RecordingSink, the requests logged by the fake web, and the captured log
// lines. The sink overwrites its fields with each callback, so a test has to read them before it
// starts the next operation. Failures are produced by switches set on a path of the fake web, or
// by calendars that the fake service answers in a special way. The two plain TESTs at the end use
// accessors without module or sink and hand finished exchanges straight to the judging code.
constexpr const char *kToken = "goog-token-7f3a9c";
constexpr const char *kGuest = "guest.person@corp.example";

// What the sink was told, in order of arrival.
struct RecordingSink : IKMCalendarServiceSink {
    // Counts operation callbacks only: HandleRequestCompleted does not pass through Note. Tests
    // compare it before and after a run to prove that a chain of pages gives one report.
    int calls = 0;
    int finished = 0; // requests that reached the Google family's notice
    std::string last; // the last operation's name
    // Starts at 1, not 0, so that a test expecting success cannot pass on a sink that was never
    // called.
    uint32_t code = 1;
    CalText id;
    std::vector<GOOGCalendarEvent_s> events;
    GOOGCalendarEvent_s event;
    std::map<CalText, CalendarEventsBatchResult> batch;
    std::vector<CalendarListResource_> calendars;
    CalendarListResource_ entry;
    GoogleCalendarGetFreeBusyResponse_ busy;
    TX_webservice::Attendee_s attendee;
    KMCalendarAPIErrorInfo_s error;

    // Shared by the operation callbacks. It replaces name, code and id but leaves the payload
    // members alone, so a payload of another operation stays readable until its own callback
    // overwrites it.
    void Note(const char *name, uint32_t c, const CalText &requestId) {
        ++calls;
        last = name;
        code = c;
        id = requestId;
    }
    // The bool is added as 0 or 1, so notices of other families leave the count unchanged.
    void HandleRequestCompleted(const int32_t &family, Handler *) override { finished += family == 1; }
    void HandleListCalendarEvents(uint32_t c, const CalText &requestId, const std::vector<GOOGCalendarEvent_s> &e,
                                  const CalText &, const CalText &, int32_t) override {
        Note("list", c, requestId);
        events = e;
    }
    // This callback is given neither a code nor a request id. Note therefore records 0 and a blank
    // id, and a test recognises a sync by its name "sync".
    void HandleSyncCalendarEvents(const CalText &, const std::vector<GOOGCalendarEvent_s> &e) override {
        Note("sync", 0, "");
        events = e;
    }
    void HandleListEventInstances(uint32_t c, const CalText &requestId,
                                  const std::vector<GOOGCalendarEvent_s> &e) override {
        Note("instances", c, requestId);
        events = e;
    }
    void HandleCalendarEventReqResponse(uint32_t c, const CalText &requestId, const GOOGCalendarEvent_s &e) override {
        Note("event", c, requestId);
        event = e;
    }
    void HandleDeleteCalendarEvent(uint32_t c, const CalText &requestId) override { Note("delete", c, requestId); }
    void HandleGetFreeBusyStatus(uint32_t c, const CalText &requestId,
                                 const GoogleCalendarGetFreeBusyResponse_ &s) override {
        Note("freebusy", c, requestId);
        busy = s;
    }
    void HandleSendEventResponseStatus(uint32_t c, const CalText &requestId, const TX_webservice::Attendee_s &a,
                                   bool) override {
        Note("rsvp", c, requestId);
        attendee = a;
    }
    void HandleListCalendars(uint32_t c, const CalText &requestId, const std::vector<CalendarListResource_> &list,
                             const std::vector<CalendarFolder_> &, int32_t, int32_t) override {
        Note("calendars", c, requestId);
        calendars = list;
    }
    void HandleCalendarListReqResponse(uint32_t c, const CalText &requestId,
                                       const CalendarListResource_ &e) override {
        Note("entry", c, requestId);
        entry = e;
    }
    // The code arrives inside the error record here. It speaks for the whole batch; failures of
    // single calendars are found in the entries of the result map.
    void HandleBatchListCalendarEvents(const KMCalendarAPIErrorInfo_s &e, const CalText &requestId,
                                       const std::map<CalText, CalendarEventsBatchResult> &results) override {
        Note("batch", e.errorCode, requestId);
        error = e;
        batch = results;
    }
    // The request id comes before the code, the reverse of the other callbacks. The results go
    // into the same member as those of a batch listing.
    void HandleSearchCalendarEvent(const CalText &requestId, uint32_t c,
                                    const std::map<CalText, CalendarEventsBatchResult> &results) override {
        Note("search", c, requestId);
        batch = results;
    }
};

// Keeps the order of arrival, so comparing with {"e1", "e2"} checks the order of the pages as well
// as their content.
std::vector<std::string> Ids(const std::vector<GOOGCalendarEvent_s> &events) {
    std::vector<std::string> ids;
    for (const auto &e : events)
        ids.push_back(e._event_id.str());
    return ids;
}

// A window of one day, midnight to midnight, with the UTC offset written into both bounds. The
// members not set here keep their defaults, and tests that need a sync token or a filter add it to
// the returned record.
ListCalendarEventsQueryParam_ ListOf(const char *calendar) {
    ListCalendarEventsQueryParam_ p;
    p.calendarId = calendar;
    p.timeMin = "2026-12-21T00:00:00+01:00";
    p.timeMax = "2026-12-22T00:00:00+01:00";
    return p;
}

class GoogleApiAccessorTest : public calendar_google_test::GoogleAccessorFixture<RecordingSink> {
public:
    // The fixture gets the same constant that the tests later look for in the authorization header
    // and must not find in the log.
    GoogleApiAccessorTest() : GoogleAccessorFixture(kToken) {}
    // Passes on Send's verdict without comparing ids: a listing is reported under the caller's own
    // id, such as "list-1", and a sync without one, so the id handed back by the accessor need not
    // be the one the sink hears.
    bool Run(const Operation &op) { return Send(op); }
    // The events of one listing of the calendar.
    bool List(const char *calendar, const char *originalId = "list-1") {
        return Run([&](GoogleApiAccessor &a, CalText &id) { return a.ListCalendarEvents(ListOf(calendar), originalId, id); });
    }
};

// The cases share one accessor, sink and fake service and run in table order. The delete of e1
// comes before the answer to the invitation and the search, which still expect e1 to exist, so the
// fake service must answer a delete without dropping the event.
TEST_F(GoogleApiAccessorTest, EachOperationReachesTheSinkWithItsAnswer) {
    // Opened before the first request, so that the checks for token, guest and comment at the end
    // cover the log of all the cases.
    logging::ScopedLogCapture log;
    struct Case {
        const char *name;
        // Takes the accessor and the id to be filled in. The returned int is 1 when the request
        // was sent and 0 when it was refused, as the tests further down check directly.
        std::function<int(GoogleApiAccessor &, CalText &)> op;
        std::string sinkCall;
        uint32_t code;
        // Looks at the payload alone, after the loop has compared name, code and count. An ASSERT
        // in it leaves the lambda only, so the loop still goes on to the next case.
        std::function<void(const RecordingSink &)> check;
    };
    const Case cases[] = {
        {"get",
         [](GoogleApiAccessor &a, CalText &id) {
             GetCalendarEventQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             return a.GetCalendarEvent(p, id);
         },
         "event", 0, [](const RecordingSink &s) { EXPECT_EQ(s.event._summary, "Board"); }},
        {"get of a deleted event",
         [](GoogleApiAccessor &a, CalText &id) {
             GetCalendarEventQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             // The sink is called for a deleted event too, with a code of its own and an event
             // without id. The "Board" event left by the case before must be overwritten for the
             // check to hold.
             p.eventId = "gone";
             return a.GetCalendarEvent(p, id);
         },
         "event", GoogleApiAccessor::kEventDeleted, [](const RecordingSink &s) { EXPECT_TRUE(s.event._event_id.IsEmpty()); }},
        {"insert",
         [](GoogleApiAccessor &a, CalText &id) {
             InsertCalendarEventQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.summary = "Planning";
             // The times carry no offset, unlike the bounds of a listing; the zone is given
             // separately in timeZone.
             p.start = "2026-12-22T09:00:00";
             p.end = "2026-12-22T10:00:00";
             p.timeZone = "Europe/Berlin";
             return a.InsertCalendarEvent(p, id);
         },
         "event", 0,
         [](const RecordingSink &s) {
             // The id is assigned by the service. The room already lists e1 and e2, and the
             // inserted event is answered as e3.
             EXPECT_EQ(s.event._event_id, "e3");
             EXPECT_EQ(s.event._summary, "Planning");
         }},
        {"patch",
         [](GoogleApiAccessor &a, CalText &id) {
             PatchCalendarEventQueryParam_ p;
             // Calendar and event are named by entries of the same map that holds the changed
             // field. Of the three entries only summary is a change; the other two say which event
             // is meant.
             p.changes = {{"calendarId", fakeweb::calendar::kRoom}, {"eventId", "e1"}, {"summary", "Board"}};
             return a.PatchCalendarEvent(p, id);
         },
         "event", 0, [](const RecordingSink &s) { EXPECT_EQ(s.event._event_id, "e1"); }},
        {"delete answered 204",
         [](GoogleApiAccessor &a, CalText &id) {
             // A 204 has no body, so the report consists of code and id. For a delete that is
             // success, code 0, while the outcome test below expects the same status on a read to
             // stay 204.
             DeleteCalendarEventQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             return a.DeleteCalendarEvent(p, id);
         },
         "delete", 0, [](const RecordingSink &) {}},
        {"free/busy",
         [](GoogleApiAccessor &a, CalText &id) {
             GetFreeBusyStatusQueryParam_ p;
             p.timeMin = "2026-12-21T00:00:00+01:00";
             p.timeMax = "2026-12-22T00:00:00+01:00";
             p.timeZone = "Europe/Berlin";
             // A value of the caller's that has to come back with the report: the check reads the
             // same 7 from the response record.
             p.aux = 7;
             p.calendarIds = {fakeweb::calendar::kRoom};
             return a.GetFreeBusyStatus(p, id);
         },
         "freebusy", 0,
         [](const RecordingSink &s) {
             // Guards the index in the next line; with an empty list the case ends here instead of
             // reading past the end.
             ASSERT_EQ(s.busy.calendars.size(), 1u);
             EXPECT_EQ(s.busy.calendars[0].busy.size(), 1u);
             EXPECT_EQ(s.busy.aux, 7);
         }},
        {"answer to an invitation",
         [](GoogleApiAccessor &a, CalText &id) {
             ResponseRSVPStatusQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             p.email = kGuest;
             p.responseStatus = "accepted";
             p.comment = "see you";
             return a.SendEventResponseStatus(p, id);
         },
         "rsvp", 0,
         [](const RecordingSink &s) {
             EXPECT_EQ(s.attendee.email, kGuest);
             EXPECT_EQ(s.attendee.responseStatus, "accepted");
             EXPECT_EQ(s.attendee.comment, "see you");
             // The record sent has no such flag set, so the 1 shows that the reported attendee is
             // more than an echo of the parameters.
             EXPECT_EQ(s.attendee.self, 1);
         }},
        {"patch of a calendar-list entry",
         [](GoogleApiAccessor &a, CalText &id) {
             PatchCalendarListQueryParam_ p;
             p.fieldMap = {{"calendarId", fakeweb::calendar::kRoom}, {"summary", "Room"}};
             return a.PatchCalendarList(p, id);
         },
         "entry", 0, [](const RecordingSink &s) { EXPECT_EQ(s.entry.id, fakeweb::calendar::kRoom); }},
        {"search",
         [](GoogleApiAccessor &a, CalText &id) {
             SearchCalendarEventQueryParam p;
             p.keyword = "Board";
             p.calendarIdMap = {{fakeweb::calendar::kRoom, "10"}};
             return a.SearchCalendarEvent(p, id);
         },
         "search", 0,
         [](const RecordingSink &s) {
             // Tested with count first because at() throws for a missing key, which would end the
             // whole test instead of failing this case.
             ASSERT_EQ(s.batch.count(fakeweb::calendar::kRoom), 1u);
             EXPECT_EQ(Ids(s.batch.at(fakeweb::calendar::kRoom).events), (std::vector<std::string>{"e1", "e2"}));
         }},
    };
    for (const Case &c : cases) {
        // The sink is not reset between cases, so the completion notice is checked as a
        // difference: exactly one more than before the run.
        const int finished = sink.finished;
        // Fatal on purpose: if nothing was sent, the sink would still show the answer of the
        // previous case and the checks below would judge that.
        ASSERT_TRUE(Run(c.op)) << c.name;
        EXPECT_EQ(sink.last, c.sinkCall) << c.name;
        EXPECT_EQ(sink.code, c.code) << c.name;
        EXPECT_EQ(sink.finished, finished + 1) << c.name;
        c.check(sink);
    }
    // The answer to the invitation went out as a patch of the event with the attendee.
    const auto patches = env.web().RequestsTo("/calendar/v3/calendars/room@corp.example/events/e1");
    bool rsvp = false;
    for (const auto &r : patches) {
        // Method alone is not enough, because the "patch" case sends a PATCH to the same path. The
        // guest's address in the body tells the two apart.
        if (r.method == "PATCH" && r.body.find(kGuest) != std::string::npos) rsvp = true;
        // Checked for each request to this path, whatever its method. The header name is looked up
        // in lower case, and at() throws if the header is absent.
        EXPECT_EQ(r.headers.at("authorization"), std::string("Bearer ") + kToken);
    }
    EXPECT_TRUE(rsvp);
    EXPECT_FALSE(log.Contains(kToken));
    EXPECT_FALSE(log.Contains(kGuest));
    EXPECT_FALSE(log.Contains("see you"));
    // The request lines close with one blank; an emitted request is named by its request id alone.
    size_t started = 0, emitted = 0;
    for (const auto &line : log.Lines()) {
        if (line.text == "SendRequest Start ") ++started;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix; other lines are passed over.
        if (line.text.rfind("SendRequest Emit request:", 0) != 0) continue;
        ++emitted;
        EXPECT_EQ(line.text.back(), ' ') << line.text;
        EXPECT_EQ(line.text.find("original"), std::string::npos) << line.text;
    }
    // Without this, a changed wording of the log line would let the checks in the loop pass by
    // never running.
    EXPECT_GT(emitted, 0u);
    // There may be more starts than emitted requests, but no emitted request without a start line
    // before the count is taken.
    EXPECT_GE(started, emitted);
}

// Runs a listing and a single read under each kind of failure. The codes agree except for an
// unreadable body, where the read reports 0 with a blank event and the listing reports
// kUnreadPage.
TEST_F(GoogleApiAccessorTest, FailuresReachTheSinkWithTheirCodes) {
    const std::string events = "/calendar/v3/calendars/room@corp.example/events";
    struct Case {
        fakeweb::Switch sw;
        uint32_t code;
        uint32_t listCode;
    } cases[] = {
        {{fakeweb::Switch::ResultCode, 403}, 403, 403},
        {{fakeweb::Switch::HttpError, 500}, 500, 500}, // no error body: still not a success
        // An event answer without data; a listing whose page is unreadable is not an empty day.
        {{fakeweb::Switch::Malformed}, 0, GoogleApiAccessor::kUnreadPage},
        {{fakeweb::Switch::Drop}, TX_webservice::kHttpReplyTransportFailure, TX_webservice::kHttpReplyTransportFailure},
    };
    for (const Case &c : cases) {
        env.web().SetSwitch(events, c.sw);
        // The listing and the single read use different paths, so the switch has to be set on both
        // before the two operations run.
        env.web().SetSwitch(events + "/e1", c.sw);
        ASSERT_TRUE(List(fakeweb::calendar::kRoom)) << c.sw.kind;
        EXPECT_EQ(sink.code, c.listCode) << c.sw.kind;
        // Checked next to the code because an empty list on its own would look like a day without
        // events.
        EXPECT_TRUE(sink.events.empty()) << c.sw.kind;
        ASSERT_TRUE(Run([](GoogleApiAccessor &a, CalText &id) {
            GetCalendarEventQueryParam_ p;
            p.calendarId = fakeweb::calendar::kRoom;
            p.eventId = "e1";
            return a.GetCalendarEvent(p, id);
        })) << c.sw.kind;
        EXPECT_EQ(sink.code, c.code) << c.sw.kind;
        EXPECT_TRUE(sink.event._event_id.IsEmpty()) << c.sw.kind;
    }
    env.web().ClearSwitches();

    // Records that make no request (refused by the factory or by the module), and operations that
    // are not built here, send nothing.
    CalText untouched = "as it was";
    GetCalendarEventQueryParam_ noEvent;
    noEvent.calendarId = fakeweb::calendar::kRoom;
    EXPECT_EQ(accessor->GetCalendarEvent(noEvent, untouched), 0);
    EXPECT_EQ(accessor->GetSchedule(GetScheduleQueryParam(), untouched), 0);
    EXPECT_EQ(accessor->GetCalendarEventAttachment(GetCalendarEventAttachmentParam_(), untouched), 0);
    EXPECT_EQ(untouched, "as it was");
}

// The steps build on each other. The first listing stores the sync token that the second one
// sends, so the two cannot be swapped or run alone.
TEST_F(GoogleApiAccessorTest, ListingsFollowTheirPagesAndReportOnce) {
    // Two pages become one report; the next-sync token is kept for the calendar. Asked for an
    // incremental listing before any token was stored, it lists in full and says so.
    logging::ScopedLogCapture log;
    ListCalendarEventsQueryParam_ first = ListOf(fakeweb::calendar::kRoom);
    first.useSyncToken = 1;
    ASSERT_TRUE(Run([&](GoogleApiAccessor &a, CalText &id) { return a.ListCalendarEvents(first, "list-1", id); }));
    EXPECT_TRUE(log.Contains("Sync Token is not found"));
    EXPECT_EQ(sink.last, "list");
    EXPECT_EQ(sink.code, 0u);
    // The report carries the id given by the caller, not the one the accessor writes to its last
    // argument.
    EXPECT_EQ(sink.id, "list-1");
    EXPECT_EQ(Ids(sink.events), (std::vector<std::string>{"e1", "e2"}));
    const auto pages = env.web().RequestsTo("/calendar/v3/calendars/room@corp.example/events");
    ASSERT_EQ(pages.size(), 2u);
    // The cursor has to be percent-encoded, or its own characters would break up the query. Here
    // "page 2/=&x" becomes page%202%2F%3D%26x: blank to %20, slash to %2F, equals sign to %3D and
    // ampersand to %26.
    EXPECT_NE(pages[1].query.find("pageToken=page%202%2F%3D%26x"), std::string::npos) << pages[1].query;
    EXPECT_EQ(pages[0].query.find("syncToken"), std::string::npos) << pages[0].query;

    // An incremental listing sends the stored token and is reported as a sync.
    ListCalendarEventsQueryParam_ sync = ListOf(fakeweb::calendar::kRoom);
    sync.useSyncToken = 1;
    ASSERT_TRUE(Run([&](GoogleApiAccessor &a, CalText &id) { return a.ListCalendarEvents(sync, "sync-run", id); }));
    EXPECT_EQ(sink.last, "sync");
    // Takes the last request on any path, which is the sync just run. The token sync-1 was
    // delivered by the full listing above.
    EXPECT_NE(env.web().Requests().back().query.find("syncToken=sync-1"), std::string::npos);

    // A chain that cannot read on reports what it gathered with its reason.
    struct Case {
        const char *calendar;
        uint32_t code;
        // Counts the requests made on the calendar's own path. Each page read brings one event, so
        // for the kUnreadPage cases this is also the number of events reported.
        size_t requests;
    } cases[] = {
        {fakeweb::calendar::kLoop, GoogleApiAccessor::kUnreadPage, 2},
        {fakeweb::calendar::kEndless, GoogleApiAccessor::kUnreadPage, GoogleApiAccessor::kMaxPages},
        {fakeweb::calendar::kBroken, 503, 2},
    };
    for (const Case &c : cases) {
        const int before = sink.calls;
        // The calendar's name serves as the report id too, so the id check below shows which chain
        // the report belongs to.
        ASSERT_TRUE(List(c.calendar, c.calendar)) << c.calendar;
        EXPECT_EQ(sink.calls, before + 1) << c.calendar;
        EXPECT_EQ(sink.code, c.code) << c.calendar;
        EXPECT_EQ(sink.id, c.calendar);
        // Events gathered before the stop are kept. kLoop makes 2 requests and reports 2 events;
        // kBroken also makes 2, but the second fails with 503, so 1 event remains.
        EXPECT_EQ(sink.events.size(), c.code == 503 ? 1u : c.requests) << c.calendar;
        // The request log is not cleared in this test. The total equals the length of the chain
        // because each of these calendars has been listed once on its own path so far.
        EXPECT_EQ(env.web().RequestsTo(std::string("/calendar/v3/calendars/") + c.calendar + "/events").size(),
                  c.requests)
            << c.calendar;
    }

    // Instances and the calendar list page the same way.
    ListEventInstancesQueryParam_ instances;
    instances.calendarId = fakeweb::calendar::kRoom;
    instances.eventId = "e1";
    instances.timeMin = "2026-12-21T00:00:00+01:00";
    instances.timeMax = "2026-12-31T00:00:00+01:00";
    ASSERT_TRUE(Run([&](GoogleApiAccessor &a, CalText &id) { return a.ListEventInstances(instances, "", "inst", id); }));
    EXPECT_EQ(sink.last, "instances");
    EXPECT_EQ(sink.code, 0u);
    EXPECT_EQ(Ids(sink.events), (std::vector<std::string>{"e1", "e2"}));

    ListCalendarListQueryParam_ calendars;
    // For the calendar list the report id travels in the parameter record, not as an argument of
    // its own; the sink must hear "cals".
    calendars.jsCallId = "cals";
    // A second capture, so that the counts below cover the lines of this operation only.
    logging::ScopedLogCapture pageLines;
    ASSERT_TRUE(Run([&](GoogleApiAccessor &a, CalText &id) { return a.ListCalendarList(calendars, id); }));
    // A page cursor is no credential: each page's line names it.
    EXPECT_EQ(pageLines.Count("[GoogleApiAccessor::HandleListCalendarList], result = 0 nextPageToken: cal-2"), 1u);
    // This text is also contained in the line that names cal-2, so the count of 2 covers both
    // pages: the one with a cursor and the last one.
    EXPECT_EQ(pageLines.Count("[GoogleApiAccessor::HandleListCalendarList], result = 0 nextPageToken: "), 2u);
    EXPECT_EQ(sink.last, "calendars");
    EXPECT_EQ(sink.code, 0u);
    EXPECT_EQ(sink.id, "cals");
    ASSERT_EQ(sink.calendars.size(), 2u);
    EXPECT_EQ(sink.calendars[1].id, "other@corp.example");

    // A batch of three calendars: one answered at once, one in two passes, one not known to the
    // service. Only the calendar with a next page is asked again; one report carries them all.
    BatchListCalendarEventsQueryParam_ batch;
    for (const char *id : {fakeweb::calendar::kRoom, fakeweb::calendar::kBroken, "other@corp.example"})
        batch.calendars[id] = ListOf(id);
    const int before = sink.calls;
    ASSERT_TRUE(Run([&](GoogleApiAccessor &a, CalText &id) { return a.BatchListCalendarEvents(batch, "all", id); }));
    EXPECT_EQ(sink.calls, before + 1);
    EXPECT_EQ(sink.last, "batch");
    // One unknown calendar does not fail the batch. The overall code stays 0 and the 404 is found
    // in that calendar's own entry.
    EXPECT_EQ(sink.code, 0u);
    EXPECT_EQ(sink.id, "all");
    ASSERT_EQ(sink.batch.size(), 3u);
    EXPECT_EQ(Ids(sink.batch.at(fakeweb::calendar::kRoom).events), (std::vector<std::string>{"e1", "e2"}));
    // Asked through the batch path, this calendar delivers its second page, unlike the direct
    // listing above, which ended with 503 after e1.
    EXPECT_EQ(Ids(sink.batch.at(fakeweb::calendar::kBroken).events), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(sink.batch.at("other@corp.example").errorInfo.errorCode, 404u);
    const auto passes = env.web().RequestsTo("/batch/calendar/v3");
    // Three calendars cost two HTTP requests: the first pass asks for all of them, the second only
    // for the one that returned a cursor.
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[1].body.find(fakeweb::calendar::kRoom), std::string::npos) << passes[1].body;
    EXPECT_NE(passes[1].body.find("pageToken=next"), std::string::npos) << passes[1].body;
}

// A batch listing keeps the events' attachments as the batch asks, whatever its calendars' own
// listings say.
TEST_F(GoogleApiAccessorTest, ABatchListingKeepsAttachmentsAsTheBatchAsks) {
    for (uint32_t include : {0u, 1u}) {
        SCOPED_TRACE(include);
        BatchListCalendarEventsQueryParam_ batch;
        batch.filter.includeAttachments = include;
        // The index creates the map entry and the reference keeps it at hand. The whole record is
        // assigned next, so the filter must be set after that or it would be overwritten.
        ListCalendarEventsQueryParam_ &part = batch.calendars[fakeweb::calendar::kRoom];
        part = ListOf(fakeweb::calendar::kRoom);
        // Set to the opposite of the batch's value, 1 for 0 and 0 for 1, so the result shows which
        // of the two filters was followed.
        part.filter.includeAttachments = 1 - include;
        ASSERT_TRUE(Run([&](GoogleApiAccessor &a, CalText &id) { return a.BatchListCalendarEvents(batch, "all", id); }));
        const auto &events = sink.batch[fakeweb::calendar::kRoom].events;
        ASSERT_EQ(Ids(events), (std::vector<std::string>{"e1", "e2"}));
        // e1 has a single attachment, so the expected number equals the flag: none for 0, one for
        // 1.
        EXPECT_EQ(events[0]._attachments.size(), include);
    }
}

// The patch gives a background colour as a plain value. Without a foreground the accessor has to
// add white, and a foreground given by the caller must go out unchanged.
TEST_F(GoogleApiAccessorTest, APatchedCalendarEntryGetsItsForegroundForACustomBackground) {
    logging::ScopedLogCapture log;
    const std::string path = std::string("/calendar/v3/users/me/calendarList/") + fakeweb::calendar::kRoom;
    struct Case {
        const char *foreground; // nullptr: none given
        const char *sent;
    } cases[] = {{nullptr, "#FFFFFF"}, {"#101010", "#101010"}};
    for (const Case &c : cases) {
        PatchCalendarListQueryParam_ p;
        p.fieldMap = {{"calendarId", fakeweb::calendar::kRoom}, {"backgroundColor", "#b14312"}};
        if (c.foreground) p.fieldMap["foregroundColor"] = c.foreground;
        ASSERT_TRUE(Run([&](GoogleApiAccessor &a, CalText &id) { return a.PatchCalendarList(p, id); }));
        // Requests of both cases pile up under this path, so the last one is the patch just sent.
        const auto sent = env.web().RequestsTo(path);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(composed_request::ReadJsonText(sent.back().body)["foregroundColor"].asString(), c.sent)
            << sent.back().body;
    }
    EXPECT_TRUE(log.Contains("no color id"));
    EXPECT_FALSE(log.Contains(fakeweb::calendar::kRoom)); // calendar ids only masked
}

// Starts a read that is answered slowly, then logs out or destroys the accessor while the answer
// is still outstanding. Its sink must hear neither the result nor the completion notice.
TEST_F(GoogleApiAccessorTest, NoCompletionAfterLogoutOrDestruction) {
    const std::string slowPath = "/calendar/v3/calendars/room@corp.example/events/e1";
    env.web().SetSwitch(slowPath, {fakeweb::Switch::Slow, 0, 300});
    GetCalendarEventQueryParam_ get;
    get.calendarId = fakeweb::calendar::kRoom;
    get.eventId = "e1";
    for (bool destroy : {false, true}) {
        // Declared before the accessor that keeps a pointer to it. Locals are destroyed in reverse
        // order, so the sink outlives the accessor.
        RecordingSink gone;
        auto doomed = std::make_unique<GoogleApiAccessor>(env.api(), &gone);
        doomed->Init(env.api(), &gone);
        CalText id;
        // Must be 1: if nothing had been sent, the silence checked below would prove nothing.
        ASSERT_EQ(doomed->GetCalendarEvent(get, id), 1);
        if (destroy)
            doomed.reset();
        else
            doomed->HandleLogout();
        // The marker: a request sent afterwards on the same slow path has its answer.
        ASSERT_TRUE(Run([&](GoogleApiAccessor &a, CalText &out) { return a.GetCalendarEvent(get, out); })) << destroy;
        // The marker runs on the fixture's accessor and reports to its own sink. It was sent later
        // on the same slow path, so once it is answered, the doomed request has had its time as
        // well.
        EXPECT_EQ(gone.calls, 0) << destroy;
        EXPECT_EQ(gone.finished, 0) << destroy;
        if (!destroy) {
            CalText after;
            EXPECT_EQ(doomed->GetCalendarEvent(get, after), 0); // no module until the next Init
        }
    }
}

// The outcome judging of a finished exchange, without the network.
// The profile's completion logs only an answer it was given; without one it says nothing.
TEST(GoogleApiProfile, ACompletionWithoutAnAnswerLogsNothing) {
    // Neither module nor sink is needed, because the completion is called directly and only its
    // log line is of interest.
    GoogleApiAccessor accessor(nullptr, nullptr);
    logging::ScopedLogCapture log;
    accessor.OnGetUserProfileDone(nullptr);
    EXPECT_FALSE(log.Contains("OnGetUserProfileDone"));
    // Has to come from new, since the completion deletes it. An object on the stack or in a smart
    // pointer would be destroyed twice.
    auto *answered = new TX_webservice::GoogleAPIGetUserProfileRequest();
    answered->resultCode = 401;
    accessor.OnGetUserProfileDone(answered); // frees it
    EXPECT_TRUE(log.Contains("[GoogleApiAccessor::OnGetUserProfileDone] return code : 401"));
}

// Feeds hand-made exchanges to the judging code. A transport failure is decided first, then a
// readable error body, then the bare HTTP status.
TEST(GoogleApiOutcome, FinishedExchangesAreJudgedByStageAndCode) {
    struct Case {
        const char *name;
        int32_t type;
        // The inputs of a case, together with type and body: the code set by the module, the
        // transport's own code and the HTTP status.
        int32_t returnCode, transport, status;
        std::string body;
        // In the table 1 stands for a failed transport, 3 for an error body that could be read,
        // and 2 for an outcome taken from the HTTP status, success included.
        int32_t kind;
        // The type and the reason matter as well as the status. A 204 gives 0 for a delete and 204
        // for a read; a 410 gives 5035 with reason DELETED and stays 410 with another reason.
        uint32_t code;
        // Filled from a readable error body only, its status preferred to its message:
        // PERMISSION_DENIED is expected, not "no". With a code of -1 or "400" the body does not
        // count and the text stays blank.
        std::string message;
    } cases[] = {
        {"a delete answered 204", TX_webservice::GoogleAPI_DeleteCalendarEvent, 0, 0, 204, "", 2, 0, ""},
        {"a read answered 204", TX_webservice::GoogleAPI_GetCalendarEvent, 0, 0, 204, "", 2, 204, ""},
        {"an event deleted", TX_webservice::GoogleAPI_GetCalendarEvent, 0, 0, 410,
         R"({"error":{"code":410,"message":"gone","errors":[{"reason":"DELETED"}]}})", 3, 5035, "gone"},
        {"another 410", TX_webservice::GoogleAPI_GetCalendarEvent, 0, 0, 410,
         R"({"error":{"code":410,"message":"gone","errors":[{"reason":"fullSyncRequired"}]}})", 3, 410, "gone"},
        {"status before message", TX_webservice::GoogleAPI_ListCalendarEvents, 0, 0, 403,
         R"({"error":{"code":403,"status":"PERMISSION_DENIED","message":"no"}})", 3, 403, "PERMISSION_DENIED"},
        {"a negative code is no error body", TX_webservice::GoogleAPI_ListCalendarEvents, 0, 0, 400,
         R"({"error":{"code":-1,"message":"x"}})", 2, 400, ""},
        {"a text code is no error body", TX_webservice::GoogleAPI_ListCalendarEvents, 0, 0, 400,
         R"({"error":{"code":"400","message":"x"}})", 2, 400, ""},
        {"a server error without a body", TX_webservice::GoogleAPI_ListCalendarEvents, 0, 0, 502, "", 2, 502, ""},
        {"a dropped connection", TX_webservice::GoogleAPI_ListCalendarEvents, TX_webservice::kHttpReplyTransportFailure,
         56, 0, "", 1, TX_webservice::kHttpReplyTransportFailure, ""},
        {"a success", TX_webservice::GoogleAPI_ListCalendarEvents, 0, 0, 200, R"({"items":[]})", 2, 0, ""},
    };
    logging::ScopedLogCapture log;
    for (const Case &c : cases) {
        TX_webservice::Callbackable2<GoogleGetEventRequestHanlder> h;
        h.type = c.type;
        h.returnCode = c.returnCode;
        h.transportCode = c.transport;
        h.httpResponseCode = c.status;
        h.responseBody = c.body;
        KMCalendarAPIErrorInfo_s info;
        // Preset to a value that no case expects, so a judgement that fails to write the code is
        // noticed, above all where 0 is expected.
        info.errorCode = 4294967295u;
        ParseGoogleApiBaseRequest(&h, info);
        EXPECT_EQ(info.errorType, c.kind) << c.name;
        EXPECT_EQ(info.errorCode, c.code) << c.name;
        // The judgement is written back to the exchange too. The 403 case goes in with returnCode
        // 0 and must come out with 403; the cast only matches the signedness.
        EXPECT_EQ(static_cast<uint32_t>(h.returnCode), c.code) << c.name;
        EXPECT_EQ(info.errorMsg, c.message) << c.name;
    }
    // The service's error is logged as it came, each line closed with one blank.
    EXPECT_TRUE(log.Contains(
        "ParseGoogleCalendarServiceErrorInfo service error code:403 error reason:  error message: PERMISSION_DENIED "));
    size_t judged = 0;
    for (const auto &line : log.Lines())
        if (line.text.rfind("ParseGoogleApiBaseRequest curl ret: ", 0) == 0) {
            ++judged;
            EXPECT_EQ(line.text.back(), ' ') << line.text;
        }
    // One line for each case, successes included. It also proves that the loop above found lines
    // to check.
    EXPECT_EQ(judged, sizeof(cases) / sizeof(cases[0]));
    EXPECT_TRUE(log.Contains("ParseGoogleApiBaseRequest curl ret: 56 http ret: 0 "));
    KMCalendarErrorCollector::DeleteInstance();

    // The classic colours of the modern ones, in any letter case.
    GoogleApiAccessor colours(nullptr, nullptr);
    // A colour without a classic counterpart comes back exactly as given: "#FFFFFF" and "#abcdef"
    // each keep their letter case.
    const std::pair<const char *, const char *> pairs[] = {
        {"#795548", "#AC725E"}, {"#795548", "#AC725E"}, {"#d50000", "#F83A22"}, {"#FFFFFF", "#FFFFFF"}, {"#abcdef", "#abcdef"}};
    for (const auto &[modern, classic] : pairs) {
        // Fresh for each pair, so a colour that is not written cannot pass with the result of the
        // pair before.
        CalText out;
        colours.GoogleNewColorMatchOldColors(modern, out);
        EXPECT_EQ(out, classic) << modern;
    }
    EXPECT_EQ(colours.ClearCachedEvents("none"), 0);
}

} // namespace google_api_accessor_test
