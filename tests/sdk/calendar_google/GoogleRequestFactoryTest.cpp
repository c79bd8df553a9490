// The Google-format composers under the Google codes and the maker calendar API's codes: what each
// writes (method, URL, headers, body read back as JSON), what each refuses and where the refusal is
// filed, and values that would change the request if they went in as they are.

#include <gtest/gtest.h>

#include <functional>

#include <pmx/Logging.h>

#include "Common/KRCCalendarApiConstants.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/GoogInsertEventRequestBuilder.h"
#include "Calendar/Providers/KaloCalendarAPIRequestFactory.h"
#include "Calendar/Providers/KaloCalendarRequestHandlers.h"
#include "ComposedRequest.h"
#include "FakeCalendarWebService.h"
#include "Calendar/Core/CKMCalenderUtility.h"

namespace google_request_factory_test {

using namespace kalo_calendarapp;
using namespace composed_request;

// Handed to Make for the maker's handlers, which take their domain one by one. The Google handlers
// get none and use the domain set in SetUp, so an expected URL shows by its host which of the two
// was used.
constexpr const char *kMaker = "https://kcal.test";

// Composes requests without sending them: a handler goes in with its parameters filled, and the
// tests read the method, URL, headers and body that the factory left in its request member.
class GoogleRequestComposers : public ::testing::Test {
protected:
    void SetUp() override {
        CKMCalenderUtility::Init(&m_web);
        KRC::CalendarApi::SetGoogleCalendarApiDomain("https://gcal.test");
    }
    // The utility, the domain and the error collector are reached through static calls and outlive
    // the test. Without the reset the utility would keep a pointer to the destroyed m_web, and the
    // next test would see errors filed by this one.
    void TearDown() override {
        CKMCalenderUtility::Init(nullptr);
        KRC::CalendarApi::SetGoogleCalendarApiDomain("");
        KMCalendarErrorCollector::DeleteInstance();
    }
    // Through the dispatcher of the service the code belongs to.
    int Compose(Handler *h) {
        // The code alone decides the dispatcher. For example, 9402 (Google's event listing) is
        // below 9600 and goes to m_google, while 9603 (the maker's event listing) goes to m_kalo.
        // Any other code from 9600 up also lands at m_kalo.
        return h->type >= 9600 ? m_kalo.ComposeKaloCalendarAPIRequest(h) : m_google.ComposeGoogleCalendarAPIRequest(h);
    }
    std::vector<KMCalendarAPIErrorInfo_s> Filed(const char *jsCallId) {
        std::vector<KMCalendarAPIErrorInfo_s> out;
        KMCalendarErrorCollector::GetInstance()->GetCurError(out, jsCallId, "");
        return out;
    }

    calendar_fake::FakeCalendarWebService m_web;
    GoogleWebAPIRequestFactory m_google;
    KaloCalendarAPIRequestFactory m_kalo;
};

// One request as it should come out. In the table method 0 goes with reads, 1 with posts, 2 with
// patches and 3 with deletes. Body type 2 marks JSON, and 4 marks the multipart text of a batch or
// an empty body. make is a function so that the handler is built only when its turn comes.
struct ComposeCase {
    const char *name;
    std::function<std::unique_ptr<Handler>()> make;
    int method;
    std::string url;
    int bodyType;
    std::string body; // JSON text for body kind 2, the exact text otherwise
    // Left empty by the rows that expect no Content-Type value on the handler, which includes
    // several with a JSON body.
    std::string contentType = "";
};

// Closes the query of each part in Google's batch listing. The maker's search is sent as a batch
// too, but its part carries no field list.
const char *const kBatchFields =
    "&fields=nextPageToken,items(id,summary,start,end,colorId,transparency,eventType,visibility,location,attendees)";

TEST_F(GoogleRequestComposers, EachCodeComposesItsRequest) {
    const ComposeCase cases[] = {
        {"list events",
         [] {
             // The empty entry among the event types is skipped, and the other two become repeated
             // eventTypes parameters. The page token p+1/2= has to be encoded to p%2B1%2F2%3D,
             // since a bare + in a query is commonly read as a blank.
             auto h = Make<GoogleListEventsRequestHanlder>();
             auto &p = h->params;
             p.calendarId = "room@corp.example";
             p.timeMin = "2026-12-19T00:00:00+01:00";
             p.timeMax = "2026-12-20T00:00:00+01:00";
             p.timeZone = "Europe/Berlin";
             p.pageToken = "p+1/2=";
             p.maxResults = 50;
             p.eventTypes = {"default", "", "focusTime"};
             return h;
         },
         0,
         "https://gcal.test/calendar/v3/calendars/room%40corp.example/events?singleEvents=true"
         "&timeMax=2026-12-20T00%3A00%3A00%2B01%3A00&timeMin=2026-12-19T00%3A00%3A00%2B01%3A00"
         "&timeZone=Europe%2FBerlin&pageToken=p%2B1%2F2%3D&maxResults=50&eventTypes=default&eventTypes=focusTime",
         4, ""},
        {"maker's sync listing needs no window",
         [] {
             // With a sync token the start and end times may be missing; without one an empty
             // start is refused. No maxResults is set here, so the default of 1000 is written.
             auto h = Make<KaloListEventsRequestHanlder>(kMaker);
             h->params.calendarId = "c1";
             h->params.syncToken = "s=1";
             return h;
         },
         0, "https://kcal.test/kcalendar/v1/calendars/c1/events?syncToken=s%3D1&maxResults=1000", 4, ""},
        {"maker's get event",
         [] {
             auto h = Make<KaloGetEventRequestHanlder>(kMaker);
             h->params.calendarId = "c1";
             h->params.eventId = "e/1";
             h->params.timeZone = "UTC";
             return h;
         },
         0, "https://kcal.test/kcalendar/v1/calendars/c1/events/e%2F1?timeZone=UTC", 4, ""},
        {"delete with an unknown sendUpdates value, no body for Google",
         [] {
             // An unknown sendUpdates number does not refuse the request: 5 gives the parameter
             // with an empty value. Comment and cid are filled to show that the Google form drops
             // both and sends no body.
             auto h = Make<GoogleDeleteEventRequestHanlder>();
             h->params.calendarId = "c1";
             h->params.eventId = "e1";
             h->params.sendUpdates = 5;
             h->params.comment = "not sent";
             h->params.cid = "not sent";
             return h;
         },
         3, "https://gcal.test/calendar/v3/calendars/c1/events/e1?sendUpdates=", 4, ""},
        {"maker's delete with comment and cid",
         [] {
             // The same operation under the maker's code uses both extras: cid joins the query,
             // its blank written as %20, and the comment makes a JSON body, so the body type
             // changes from 4 to 2.
             auto h = Make<KaloDeleteEventRequestHanlder>(kMaker);
             h->params.calendarId = "c1";
             h->params.eventId = "e1";
             h->params.sendUpdates = 2;
             h->params.comment = "bye";
             h->params.cid = "c 1";
             return h;
         },
         3, "https://kcal.test/kcalendar/v1/calendars/c1/events/e1?sendUpdates=none&cid=c%201", 2,
         R"({"comment":"bye"})"},
        {"instances",
         [] {
             auto h = Make<GoogleListEventInstancesRequestHanlder>();
             h->params.calendarId = "c1";
             h->params.eventId = "e1";
             h->params.timeMin = "a";
             h->params.timeMax = "b";
             h->params.pageToken = "t1";
             return h;
         },
         0, "https://gcal.test/calendar/v3/calendars/c1/events/e1/instances?timeMax=b&timeMin=a&pageToken=t1", 4, ""},
        {"maker's calendar list, next page",
         [] {
             auto h = Make<KaloListCalendarListRequestHanlder>(kMaker);
             h->params.pageToken = "n&x";
             return h;
         },
         0, "https://kcal.test/kcalendar/v1/users/me/calendarList?maxResults=250&showType=folder&pageToken=n%26x", 4,
         ""},
        {"calendar-list patch without a colour id",
         [] {
             // Values arrive as texts and are converted by key: "true" becomes a boolean, summary
             // is renamed to summaryOverride, and the notification list is wrapped in an object.
             // "maybe" is no boolean, so selected is left out while the rest still goes. The
             // all-day reminders are dropped for Google. With no colour id given,
             // colorRgbFormat=true is added.
             auto h = Make<GooglePatchCalendarListRequestHandler>();
             h->params.fieldMap = {{"calendarId", "c@x"},
                                   {"summary", "Board"},
                                   {"hidden", "true"},
                                   {"selected", "maybe"},
                                   {"defaultReminders", R"([{"method":"popup","minutes":10}])"},
                                   {"defaultAllDayReminders", "[]"},
                                   {"notificationSettings", R"([{"type":"eventCreation","method":"email"}])"}};
             return h;
         },
         2, "https://gcal.test/calendar/v3/users/me/calendarList/c%40x?colorRgbFormat=true", 2,
         R"({"summaryOverride":"Board","hidden":true,"defaultReminders":[{"method":"popup","minutes":10}],
             "notificationSettings":{"notifications":[{"type":"eventCreation","method":"email"}]}})"},
        {"maker's calendar-list patch with a colour id",
         [] {
             // A colour id takes the place of the RGB form, so colorRgbFormat is gone from the
             // URL. The maker's form keeps the all-day reminders, and an empty list is sent as an
             // empty list.
             auto h = Make<KaloPatchCalendarListRequestHandler>(kMaker);
             h->params.fieldMap = {{"calendarId", "c1"}, {"colorId", "7"}, {"defaultAllDayReminders", "[]"}};
             return h;
         },
         2, "https://kcal.test/kcalendar/v1/users/me/calendarList/c1", 2,
         R"({"colorId":"7","defaultAllDayReminders":[]})"},
        {"maker's free/busy",
         [] {
             // The time zone is left unset and still written, as an empty text. suggestTime is a
             // number in the parameters and a boolean in the body; the Google row below sets it
             // too and must not send it.
             auto h = Make<KaloGetFreeBusyStatusRequestHandler>(kMaker);
             h->params.timeMin = "a";
             h->params.timeMax = "b";
             h->params.suggestTime = 1;
             h->params.calendarIds = {"c1", "c2"};
             return h;
         },
         1, "https://kcal.test/kcalendar/v1/freeBusy", 2,
         R"({"timeMin":"a","timeMax":"b","timeZone":"","suggestTime":true,"items":[{"id":"c1"},{"id":"c2"}]})",
         "application/json"},
        {"Google free/busy has no suggestTime",
         [] {
             auto h = Make<GoogleGetFreeBusyStatusRequestHandler>();
             h->params.timeMin = "a";
             h->params.timeMax = "b";
             h->params.timeZone = "UTC";
             h->params.suggestTime = 1;
             h->params.calendarIds = {"c1"};
             return h;
         },
         1, "https://gcal.test/calendar/v3/freeBusy", 2,
         R"({"timeMin":"a","timeMax":"b","timeZone":"UTC","items":[{"id":"c1"}]})", "application/json"},
        {"maker's RSVP with a time proposal",
         [] {
             // An answer to an invitation is a patch of the event that carries just the one
             // attendee, and attendeesOmitted marks that list as incomplete. The proposed times
             // share one time zone and sit inside the attendee, while respondToAllExceptions and
             // cid go into the query.
             auto h = Make<KaloSendEventResponseRequestHandler>(kMaker);
             auto &p = h->params;
             p.calendarId = "c1";
             p.eventId = "e1";
             p.email = "a@corp.example";
             p.responseStatus = "tentative";
             p.comment = "late";
             p.additionalGuests = 2;
             p.proposedStart = "s";
             p.proposedEnd = "e";
             p.proposedTimeZone = "z";
             p.respondToAllExceptions = 1;
             p.cid = "k";
             return h;
         },
         2, "https://kcal.test/kcalendar/v1/calendars/c1/events/e1?exceptionRespondAll=true&cid=k", 2,
         R"({"attendees":[{"email":"a@corp.example","responseStatus":"tentative","comment":"late","additionalGuests":2,
             "timeProposal":{"start":{"dateTime":"s","timeZone":"z"},"end":{"dateTime":"e","timeZone":"z"}}}],
             "attendeesOmitted":true})",
         "application/json"},
        {"out-of-office patch ignores the later fields",
         [] {
             // Once isOutOfOffice is true, the body holds only the summary and the out-of-office
             // properties: recurrence, attendees and description are given but must not appear.
             // The outOfOfficeStatus key has no place in Google's form either. displayTimeZone
             // ends up as the query's timeZone.
             auto h = Make<GooglePatchEventRequestHanlder>();
             h->params.changes = {{"calendarId", "c1"},
                                  {"eventId", "e1"},
                                  {"displayTimeZone", "Europe/Paris"},
                                  {"sendUpdates", "all"},
                                  {"isOutOfOffice", "true"},
                                  {"autoDeclineMode", "declineAllConflictingInvitations"},
                                  {"declineMessage", "away"},
                                  {"outOfOfficeStatus", "2"},
                                  {"recurrence", R"(["RRULE:FREQ=DAILY"])"},
                                  {"summary", "S"},
                                  {"attendees", R"([{"email":"p@x"}])"},
                                  {"description", "d"}};
             return h;
         },
         2, "https://gcal.test/calendar/v3/calendars/c1/events/e1?timeZone=Europe%2FParis&sendUpdates=all", 2,
         R"({"summary":"S","outOfOfficeProperties":{"autoDeclineMode":"declineAllConflictingInvitations","declineMessage":"away"}})"},
        {"maker's all-day patch, attachments the only query",
         [] {
             // For an all-day event date is set while dateTime and timeZone are sent as null,
             // which in a patch clears what a timed event had there. An empty location likewise
             // becomes null, but empty attachments become an empty list and still add
             // supportsAttachments=true. Rooms are appended to the attendees in one list, and
             // "free" is translated to "transparent".
             auto h = Make<KaloPatchEventRequestHanlder>(kMaker);
             h->params.comment = "c";
             h->params.changes = {{"calendarId", "c1"},
                                  {"eventId", "e1"},
                                  {"isAllDayEvent", "true"},
                                  {"tmStart", "2026-12-19"},
                                  {"tmEnd", "2026-12-20"},
                                  {"timeZone", ""},
                                  {"attachments", ""},
                                  {"transparency", "free"},
                                  {"location", ""},
                                  {"guestsCanModify", "false"},
                                  {"attendees", R"([{"email":"p@x"}])"},
                                  {"rooms", R"([{"email":"r@x","resource":true}])"}};
             return h;
         },
         2, "https://kcal.test/kcalendar/v1/calendars/c1/events/e1?supportsAttachments=true", 2,
         R"({"comment":"c","start":{"date":"2026-12-19","dateTime":null,"timeZone":null},
             "end":{"date":"2026-12-20","dateTime":null,"timeZone":null},"transparency":"transparent","location":null,
             "guestsCanModify":false,"attendees":[{"email":"p@x"},{"email":"r@x","resource":true}],"attachments":[]})"},
        {"ordinary insert",
         [] {
             auto h = Make<GoogleInsertEventRequestHanlder>();
             auto &p = h->params;
             p.calendarId = "c1";
             p.start = "s";
             p.end = "e";
             p.timeZone = "z";
             p.summary = "Board";
             // This value produces no visibility member at all, unlike the 2 in the
             // working-location row, which is written as "public".
             p.visibility = 4;
             p.sendUpdates = 1;
             p.encodedText = "Europe/Berlin";
             p.remindersUseDefault = 0;
             // Each pair is method and minutes. The minutes are held between 0 and 40320, which is
             // four weeks: 50000 comes out as 40320 and -5 as 0. The unknown method 7 does not
             // discard its reminder, which is sent with minutes 5 and no method.
             p.reminderOverrides = {{0, 50000}, {1, 10}, {7, 5}, {0, -5}};
             // An attendee without a mail address is left out. Since it is the only one here, the
             // body has an empty attendees list and not a missing member.
             TX_webservice::Attendee_s nameless;
             nameless.displayName = "n";
             p.attendees = {nameless};
             return h;
         },
         1, "https://gcal.test/calendar/v3/calendars/c1/events?sendUpdates=externalOnly&timeZone=Europe%2FBerlin", 2,
         R"({"summary":"Board","start":{"dateTime":"s","timeZone":"z"},"end":{"dateTime":"e","timeZone":"z"},
             "attendees":[],"extendedProperties":{"shared":null},"guestsCanInviteOthers":true,"guestsCanModify":false,
             "guestsCanSeeOtherGuests":true,"reminders":{"useDefault":false,"overrides":[{"method":"popup","minutes":40320},
             {"method":"email","minutes":10},{"minutes":5},{"method":"popup","minutes":0}]}})"},
        {"maker's out-of-office insert",
         [] {
             // Event kind 2 is out of office, and its body stays short: description, check-in
             // status and attendees are set but do not appear. isAllDay turns start and end into
             // plain dates, and sendUpdates, not set here, is written as all.
             auto h = Make<KaloInsertEventRequestHanlder>(kMaker);
             auto &p = h->params;
             p.calendarId = "c1";
             p.start = "s";
             p.end = "e";
             p.isAllDay = 1;
             p.eventKind = 2;
             p.cid = "k";
             p.oooStatus = 3;
             p.oooDeclineMessage = "away";
             p.description = "d";
             p.checkInStatus = 1;
             TX_webservice::Attendee_s a;
             a.email = "a@x";
             p.attendees = {a};
             return h;
         },
         1, "https://kcal.test/kcalendar/v1/calendars/c1/events?sendUpdates=all&cid=k", 2,
         R"({"start":{"date":"s"},"end":{"date":"e"},"eventType":"outOfOffice","visibility":"default",
             "outOfOfficeProperties":{"declineMessage":"away","outOfOfficeStatus":3}})"},
        {"working-location insert",
         [] {
             // Two sources name the user, and the explicit extended property wins: "u2" is sent,
             // not the "u1" of eventUserId. The check-in status is stored beside it as the text
             // "1". Turning off default reminders without giving any overrides writes no reminders
             // member for this kind of event, and transparency is transparent although nothing
             // asked for it.
             auto h = Make<GoogleInsertEventRequestHanlder>();
             auto &p = h->params;
             p.calendarId = "c1";
             p.start = "s";
             p.end = "e";
             p.eventKind = 3;
             p.visibility = 2;
             p.checkInStatus = 1;
             p.eventUserId = "u1";
             p.extendedProperties = {{"EVENT-USER-ID", "u2"}};
             p.workingLocation.type = "officeLocation";
             p.workingLocation.officeLabel = "HQ";
             p.remindersUseDefault = 0;
             return h;
         },
         1, "https://gcal.test/calendar/v3/calendars/c1/events?sendUpdates=all", 2,
         R"({"start":{"dateTime":"s","timeZone":""},"end":{"dateTime":"e","timeZone":""},"eventType":"workingLocation",
             "visibility":"public","transparency":"transparent",
             "extendedProperties":{"shared":{"KALO_CheckInStatus":"1","EVENT-USER-ID":"u2"}},
             "workingLocationProperties":{"type":"officeLocation","officeLocation":{"label":"HQ"}}})"},
        {"focus-time insert with enum values out of range",
         [] {
             // Values out of range fall back and do not refuse the request: decline mode 9 is
             // written as declineNone. A recurrence that is no JSON is left out in the same way.
             // With no extended properties given, shared is an explicit null.
             auto h = Make<GoogleInsertEventRequestHanlder>();
             auto &p = h->params;
             p.calendarId = "c1";
             p.start = "s";
             p.end = "e";
             p.eventKind = 1;
             p.focusAutoDeclineMode = 9;
             p.focusChatStatus = 1;
             p.transparency = 0;
             p.recurrence = "not json";
             return h;
         },
         1, "https://gcal.test/calendar/v3/calendars/c1/events?sendUpdates=all", 2,
         R"({"start":{"dateTime":"s","timeZone":""},"end":{"dateTime":"e","timeZone":""},"eventType":"focusTime",
             "visibility":"default","transparency":"transparent","extendedProperties":{"shared":null},
             "focusTimeProperties":{"autoDeclineMode":"declineNone","declineMessage":"","chatStatus":"doNotDisturb"}})"},
        {"batch list, a mail address stays as it is in its part",
         [] {
             // The query of each part follows its own parameters: the first has a page token and
             // an empty timeZone, the second a zone and an event type. In the path the blank of "b
             // c" becomes %20, but the @ is kept, unlike in the URL of a single listing, where it
             // is %40.
             auto h = Make<GoogleBatchListEventsRequestHanlder>();
             ListCalendarEventsQueryParam_ a, b;
             a.calendarId = "a@corp.example";
             a.timeMin = b.timeMin = "t0";
             a.timeMax = b.timeMax = "t1";
             a.pageToken = "pg";
             b.calendarId = "b c";
             b.timeZone = "UTC";
             b.eventTypes = {"default"};
             h->params.calendars = {{a.calendarId, a}, {b.calendarId, b}};
             return h;
         },
         1, "https://gcal.test/batch/calendar/v3", 4,
         BatchPart("a@corp.example", std::string("GET /calendar/v3/calendars/a@corp.example/events?singleEvents=true"
                                                 "&timeMax=t1&timeMin=t0&timeZone=&pageToken=pg&maxResults=1000") +
                                         kBatchFields) +
             BatchPart("b c", std::string("GET /calendar/v3/calendars/b%20c/events?singleEvents=true&timeMax=t1"
                                          "&timeMin=t0&timeZone=UTC&maxResults=1000&eventTypes=default") +
                                  kBatchFields) +
             kBatchEnd,
         "multipart/mixed; boundary=END_OF_PART"},
        {"maker's batch list without calendars", [] { return Make<KaloBatchListEventsRequestHanlder>(kMaker); }, 1,
         "https://kcal.test/batch/kcalendar/v1", 4, "", "multipart/mixed; boundary=END_OF_PART"},
        {"maker's search",
         [] {
             // The search becomes a batch with one part for each calendar in the map, whose value
             // is that calendar's result limit: "5" gives maxResults=5. The & in the keyword must
             // be encoded, or "b" would start a parameter of its own. An unset end time is simply
             // omitted.
             auto h = Make<KaloSearchEventRequestHanlder>(kMaker);
             h->params.keyword = "a&b";
             h->params.calendarIdMap = {{"c1", "5"}};
             h->params.timeMin = "t";
             h->params.eventTypes = {"default"};
             return h;
         },
         1, "https://kcal.test/batch/kcalendar/v1", 4,
         BatchPart("c1", "GET /kcalendar/v1/calendars/c1/events?singleEvents=true&orderBy=updated&q=a%26b"
                         "&sortClosest=true&timeMin=t&maxResults=5&eventTypes=default") +
             kBatchEnd,
         "multipart/mixed; boundary=END_OF_PART"},
    };
    for (const ComposeCase &c : cases) {
        std::unique_ptr<Handler> h = c.make();
        ASSERT_EQ(Compose(h.get()), 1) << c.name;
        EXPECT_EQ(h->request.method, c.method) << c.name;
        EXPECT_EQ(h->request.url.str(), c.url) << c.name;
        EXPECT_EQ(h->request.bodyType, c.bodyType) << c.name;
        EXPECT_EQ(Header(*h, "Content-Type"), c.contentType) << c.name;
        // JSON is compared as parsed values, so member order and blanks do not matter, but a null
        // member and a missing one still differ. The other bodies must match to the character.
        if (c.bodyType == 2)
            EXPECT_EQ(ReadJsonText(h->request.body.str()), ReadJsonText(c.body)) << c.name;
        else
            EXPECT_EQ(h->request.body.str(), c.body) << c.name;
    }
}

// Two kinds of refusal are told apart here: those that file one error under the call id, and those
// that only return 0.
TEST_F(GoogleRequestComposers, RefusalsAreFiledUnderTheScriptCallIdWhereTheyAreCollected) {
    struct Case {
        const char *name;
        std::function<std::unique_ptr<Handler>()> make;
        const char *message; // filed with code 5001; nullptr: nothing filed
    };
    // The callers empty one argument at a time, so the filed message must name exactly that field.
    auto list = [](const char *min, const char *max, const char *cal) {
        auto h = Make<GoogleListEventsRequestHanlder>();
        h->params.jsCallId = "js";
        h->params.timeMin = min;
        h->params.timeMax = max;
        h->params.calendarId = cal;
        return h;
    };
    auto insert = [](const char *start, const char *end, const char *cal) {
        auto h = Make<KaloInsertEventRequestHanlder>(kMaker);
        h->params.jsCallId = "js";
        h->params.start = start;
        h->params.end = end;
        h->params.calendarId = cal;
        return h;
    };
    auto patch = [](std::map<Text, Text> changes) {
        auto h = Make<GooglePatchEventRequestHanlder>();
        h->params.jsCallId = "js";
        h->params.changes = std::move(changes);
        return h;
    };
    const Case cases[] = {
        {"list without start", [&] { return list("", "b", "c"); }, "Start Time is Empty"},
        {"list without end", [&] { return list("a", "", "c"); }, "End Time is Empty"},
        {"list without calendar", [&] { return list("a", "b", ""); }, "Calendar ID is Empty"},
        {"instances without calendar",
         [] {
             // The time window is empty here as well, yet the one error filed is about the
             // calendar. Its wording, "Invalid Calendar ID", also differs from the listing's
             // "Calendar ID is Empty".
             auto h = Make<GoogleListEventInstancesRequestHanlder>();
             h->params.jsCallId = "js";
             h->params.eventId = "e";
             return h;
         },
         "Invalid Calendar ID"},
        {"get without event",
         [] {
             auto h = Make<KaloGetEventRequestHanlder>(kMaker);
             h->params.jsCallId = "js";
             h->params.calendarId = "c";
             return h;
         },
         "Invalid Event ID"},
        {"delete without event",
         [] {
             auto h = Make<GoogleDeleteEventRequestHanlder>();
             h->params.jsCallId = "js";
             h->params.calendarId = "c";
             return h;
         },
         "Invalid Event ID"},
        {"insert without start", [&] { return insert("", "e", "c"); }, "Start Time is Empty"},
        {"insert without end", [&] { return insert("s", "", "c"); }, "End Time is Empty"},
        {"insert without calendar", [&] { return insert("s", "e", ""); }, "Calendar ID is Empty"},
        {"patch without event id",
         [&] {
             return patch({{"calendarId", "c"}});
         },
         "Event ID is Empty"},
        {"patch without calendar id",
         [&] {
             return patch({{"eventId", "e"}, {"calendarId", ""}});
         },
         "Calendar ID is Empty"},
        {"patch with a boolean that is none",
         [&] {
             // In an event patch a value that is no boolean refuses the entire request, whereas
             // the calendar-list patch only drops the member, as it does with "maybe" above.
             return patch({{"calendarId", "c"}, {"eventId", "e"}, {"guestsCanModify", "yes"}});
         },
         nullptr},
        {"patch with an unknown transparency",
         [&] {
             return patch({{"calendarId", "c"}, {"eventId", "e"}, {"transparency", "grey"}});
         },
         nullptr},
        {"RSVP with an unknown status",
         [] {
             auto h = Make<GoogleSendEventResponseRequestHandler>();
             h->params.calendarId = "c";
             h->params.eventId = "e";
             h->params.email = "a@x";
             h->params.responseStatus = "maybe";
             return h;
         },
         nullptr},
        {"free/busy without calendars",
         [] {
             auto h = Make<GoogleGetFreeBusyStatusRequestHandler>();
             h->params.timeMin = "a";
             h->params.timeMax = "b";
             return h;
         },
         nullptr},
        {"search without keyword",
         [] {
             // The map is filled so that the missing keyword is the only reason for the refusal;
             // RefusalLines covers the opposite, a keyword without calendars.
             auto h = Make<GoogleSearchEventRequestHanlder>();
             h->params.calendarIdMap = {{"c", "5"}};
             return h;
         },
         nullptr},
        {"calendar-list patch without calendar", [] { return Make<GooglePatchCalendarListRequestHandler>(); }, nullptr},
    };
    for (const Case &c : cases) {
        // The rows share the call id "js" and one collector, so errors of the row before have to
        // go first, or the expected count of one would not hold.
        KMCalendarErrorCollector::GetInstance()->RemoveErrors("js", "");
        std::unique_ptr<Handler> h = c.make();
        EXPECT_EQ(Compose(h.get()), 0) << c.name;
        const auto filed = Filed("js");
        if (!c.message) {
            EXPECT_TRUE(filed.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(filed.size(), 1u) << c.name;
        EXPECT_EQ(filed[0].errorCode, 5001u) << c.name;
        EXPECT_EQ(filed[0].errorMsg.str(), c.message) << c.name;
    }

    // An empty patch is filed as not judged (code -1), and no refused handler carries a URL that
    // a later send could use.
    KMCalendarErrorCollector::GetInstance()->RemoveErrors("js", "");
    auto empty = patch({});
    EXPECT_EQ(Compose(empty.get()), 0);
    ASSERT_EQ(Filed("js").size(), 1u);
    // The code is compared as an unsigned number, and -1 in 32 bits is 4294967295.
    EXPECT_EQ(Filed("js")[0].errorCode, 4294967295u);
    EXPECT_TRUE(empty->request.url.IsEmpty());
}

TEST_F(GoogleRequestComposers, TheDispatchersServeOnlyTheirOwnCodes) {
    logging::ScopedLogCapture log;
    auto google = Make<GoogleListEventsRequestHanlder>();
    // A calendar id and a sync token are enough for the maker's listing to be composed, as the
    // table shows. Its handler gets the same parameters below, so the refusal can only come from
    // its code being given to the other dispatcher.
    google->params.calendarId = "c";
    google->params.syncToken = "s";
    auto maker = Make<KaloListEventsRequestHanlder>(kMaker);
    maker->params = google->params;
    EXPECT_EQ(m_kalo.ComposeKaloCalendarAPIRequest(google.get()), 0);
    EXPECT_TRUE(log.Contains("no exist composer with req type: 9402"));
    EXPECT_EQ(m_google.ComposeGoogleCalendarAPIRequest(maker.get()), 0);
    EXPECT_TRUE(log.Contains("no exist composer with req type: 9603"));
    EXPECT_EQ(m_google.ComposeGoogleCalendarAPIRequest(nullptr), 0);
    // A handler of one operation handed to the composer of another is refused, not misread.
    EXPECT_EQ(m_google.ComposeGoogleGetEventRequest(google.get()), 0);
}

TEST_F(GoogleRequestComposers, RefusalLines) {
    logging::ScopedLogCapture log;
    auto search = Make<GoogleSearchEventRequestHanlder>();
    search->params.keyword = "budget review";
    EXPECT_EQ(Compose(search.get()), 0);
    EXPECT_TRUE(log.Contains("ComposeGoogleSearchEventRequest keyword: budget review, params.calendarIdMap.size(): 0"));

    // An RSVP handler with a code of neither service composes nothing and says nothing.
    auto rsvp = Make<GoogleSendEventResponseRequestHandler>();
    // The code is changed after Make while the parameters stay complete, so nothing but the code
    // can cause the refusal. The composer is called directly below because Compose would send 9999
    // to the maker's dispatcher, as it is not below 9600.
    rsvp->type = 9999;
    rsvp->params.calendarId = "c";
    rsvp->params.eventId = "e";
    rsvp->params.email = "a@x";
    rsvp->params.responseStatus = "accepted";
    log.Clear();
    EXPECT_EQ(m_google.ComposeGoogleSendEventResponseStatusRequest(rsvp.get()), 0);
    EXPECT_FALSE(log.Contains("ComposeGoogleSendEventResponseStatusRequest"));
    EXPECT_TRUE(rsvp->request.url.IsEmpty());
}

TEST_F(GoogleRequestComposers, HostileValuesStayInsideTheirPlace) {
    // Without the module's encoder the values are still encoded, and an id keeps its segment.
    CKMCalenderUtility::Init(nullptr);
    auto get = Make<GoogleGetEventRequestHanlder>();
    // The slashes become %2F, so the value remains one path segment and its dots cannot climb to
    // another resource. In the event id ? and # are encoded too, or they would end the path early.
    get->params.calendarId = "../users/other";
    get->params.eventId = "e1?x=1#y";
    get->params.timeZone = "UTC&timeZone=evil";
    ASSERT_EQ(Compose(get.get()), 1);
    EXPECT_EQ(get->request.url.str(), "https://gcal.test/calendar/v3/calendars/..%2Fusers%2Fother/events/"
                                      "e1%3Fx%3D1%23y?timeZone=UTC%26timeZone%3Devil");

    // A token of URL-safe characters goes in unchanged; one that is not cannot add a parameter.
    auto list = Make<GoogleListEventsRequestHanlder>();
    list->params.calendarId = "c";
    list->params.syncToken = "CPDAlvWDx70CEPDAlvWDx70CGAU=&maxResults=1";
    // The real limit differs from the 1 hidden in the token, so the expected URL shows that only
    // this one takes effect.
    list->params.maxResults = 10;
    ASSERT_EQ(Compose(list.get()), 1);
    EXPECT_EQ(
        list->request.url.str(),
        "https://gcal.test/calendar/v3/calendars/c/events?syncToken=CPDAlvWDx70CEPDAlvWDx70CGAU%3D%26maxResults%3D1"
        "&maxResults=10");

    // A batch part whose calendar id would end its header line is left out; the others go.
    CKMCalenderUtility::Init(&m_web);
    logging::ScopedLogCapture log;
    auto batch = Make<GoogleBatchListEventsRequestHanlder>();
    ListCalendarEventsQueryParam_ bad, good;
    // Written out raw, the line breaks would end the part's headers and place a second request
    // line in the batch body. The word "settings" occurs only in this id, so searching the body
    // for it shows whether anything leaked through.
    bad.calendarId = "x\r\n\r\nGET /calendar/v3/users/me/settings";
    good.calendarId = "ok";
    batch->params.calendars = {{bad.calendarId, bad}, {good.calendarId, good}};
    ASSERT_EQ(Compose(batch.get()), 1);
    const std::string &body = batch->request.body.str();
    EXPECT_EQ(body.find("settings"), std::string::npos);
    EXPECT_NE(body.find("Content-ID: ok\r\n"), std::string::npos);
    // The body must still end with the closing boundary, even though one of its two parts was left
    // out.
    EXPECT_EQ(body.rfind(kBatchEnd), body.size() - kBatchEnd.size());
    EXPECT_FALSE(log.Contains("GET /calendar/v3/users/me/settings")) << "the id is masked in the log";
}

TEST_F(GoogleRequestComposers, InsertBuilderUrlsAndRecurrence) {
    InsertCalendarEventQueryParam_ p;
    p.calendarId = "c1";
    p.start = "s";
    p.end = "e";
    p.sendUpdates = 5;
    GoogInsertEventRequestBuilder builder;
    kWebService_Biz::kCalendarAPIRequest_s request;
    KMCalendarAPIErrorInfo_s error;
    ASSERT_EQ(builder.ComposeUrlAndMethod(p, TX_webservice::GoogleAPI_InsertCalendarEvent, request, error), 1);
    EXPECT_EQ(request.url.str(), "https://gcal.test/calendar/v3/calendars/c1/events?sendUpdates=");
    // The parameters are the same as in the successful call, only the code is wrong. Called
    // directly, the builder reports through the caller's error object, so no script call id is
    // involved.
    EXPECT_EQ(builder.ComposeUrlAndMethod(p, TX_webservice::GoogleAPI_ListCalendarEvents, request, error), 0);
    EXPECT_EQ(error.errorCode, 5001u);
    EXPECT_EQ(error.errorMsg.str(), "Invalid Request Type");

    // The recurrence is read with comments allowed; a text that does not read is logged with the reader's messages
    // and left out.
    struct Case {
        const char *text;
        const char *recurrence; // JSON of the member; nullptr: no member
    } cases[] = {
        {"/* weekly */ [\"RRULE:FREQ=WEEKLY\"] // until further notice", R"(["RRULE:FREQ=WEEKLY"])"},
        {"not json", nullptr},
    };
    for (const Case &c : cases) {
        logging::ScopedLogCapture log;
        p.recurrence = c.text;
        // Starts as a null value, for which isMember is false, so a member found afterwards was
        // put there by the builder.
        Json::Value body;
        builder.InsertEventRecurrence(p, body);
        EXPECT_EQ(body.isMember("recurrence"), c.recurrence != nullptr) << c.text;
        // The guard matters: operator[] on a non-const Json::Value creates a missing member, so
        // body is indexed only when one is expected.
        if (c.recurrence) EXPECT_EQ(body["recurrence"], ReadJsonText(c.recurrence)) << c.text;
        EXPECT_EQ(log.Contains("InsertEventRecurrence: Failed to parse JSON data for Recurrence: * Line 1, Column 1"),
                  c.recurrence == nullptr)
            << c.text;
    }
}

} // namespace google_request_factory_test
