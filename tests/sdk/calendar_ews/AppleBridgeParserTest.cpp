// The Apple-bridge reply reader: calendar lists, event lists and single events with their times,
// visibility, transparency, types, attendees, reminders and extended properties; unusable
// envelopes fail, unusable items are skipped, and no reply text reaches the log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Parsers/AppleBridgeApiParser.h"

namespace apple_parser_test {

using namespace kalo_calendarapp;
using Event = TX_webservice::GoogleCalendarEvent_s;

TEST(AppleBridgeParser, CalendarLists) {
    AppleBridgeApiParser parser;
    struct Case {
        const char *what;
        const char *body;
        int32_t result;
        size_t count;
    } cases[] = {
        {"empty items", R"({"items":[]})", 5002, 0},
        {"no items", R"({"data":[]})", 5002, 0},
        {"not JSON", "<html>", 5002, 0},
        {"one valid, one not an object", R"({"items":[{"id":"a"}, 7]})", 0, 1},
    };
    for (const Case &c : cases) {
        std::vector<CalendarListResource_> out;
        EXPECT_EQ(parser.ParseAppleListCalendarsResp(c.body, "me@example.test", out), c.result) << c.what;
        EXPECT_EQ(out.size(), c.count) << c.what;
    }
    std::vector<CalendarListResource_> out;
    ASSERT_EQ(
        parser.ParseAppleListCalendarsResp(
            R"({"items":[{"id":"home","primary":true,"accessRole":"owner","color":"#1BADF8FF","href":"/123456/principal/"},
                              {"id":"b","accessRole":"Owner","primary":"yes","href":"123/x"}]})",
            "me@example.test", out),
        0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].primary, 1);
    EXPECT_EQ(out[0].selected, 1);
    EXPECT_EQ(out[0].backgroundColor, "#1BADF8");
    EXPECT_EQ(out[0].principalId, "123456");
    EXPECT_EQ(out[0].ownerEmail, "me@example.test");
    EXPECT_EQ(out[1].primary, 0);
    EXPECT_TRUE(out[1].ownerEmail.IsEmpty()) << "the owner test is case-sensitive";
    EXPECT_TRUE(out[1].principalId.IsEmpty());
}

TEST(AppleBridgeParser, EventFieldsByRule) {
    AppleBridgeApiParser parser;
    struct Case {
        const char *what;
        std::string json;
        std::function<void(const Event &)> check;
    } cases[] = {
        {"all-day", R"({"id":"e","start":{"date":"2024-05-06"},"end":{"date":"2024-05-07"}})",
         [](const Event &e) {
             EXPECT_EQ(e.isAllDay, 1);
             EXPECT_TRUE(e.startTime.IsEmpty());
             EXPECT_EQ(e.startTimestamp, 0);
         }},
        {"timed start, dated end",
         R"({"id":"e","start":{"dateTime":"2024-05-06T09:00:00Z"},"end":{"date":"2024-05-07"}})",
         [](const Event &e) {
             EXPECT_EQ(e.isAllDay, 0);
             EXPECT_EQ(e.startTimestamp, 1714986000);
             EXPECT_EQ(e.endTimestamp, 0);
         }},
        {"visibility in capitals", R"({"id":"e","visibility":"PRIVATE"})",
         [](const Event &e) {
             EXPECT_EQ(e.visibility, 0);
             EXPECT_EQ(e.isPrivate, 0);
         }},
        {"private", R"({"id":"e","visibility":"private","transparency":"transparent"})",
         [](const Event &e) {
             EXPECT_EQ(e.visibility, 2);
             EXPECT_EQ(e.isPrivate, 1);
             EXPECT_EQ(e.isBusy, 0);
         }},
        {"transparency busy", R"({"id":"e","transparency":"busy"})", [](const Event &e) { EXPECT_EQ(e.isBusy, 1); }},
        {"event type in capitals", R"({"id":"e","eventType":"OUTOFOFFICE"})",
         [](const Event &e) { EXPECT_EQ(e.eventType, 2); }},
        {"occurrence", R"({"id":"e","recurringEventId":"m"})", [](const Event &e) { EXPECT_EQ(e.instanceType, 3); }},
        {"series master", R"({"id":"e","recurrence":["RRULE:FREQ=DAILY"]})",
         [](const Event &e) {
             EXPECT_EQ(e.instanceType, 2);
             EXPECT_EQ(e.recurrence, "[\"RRULE:FREQ=DAILY\"]");
         }},
        {"extended properties",
         R"({"id":"e","extendedProperties":{"shared":{"EVENT-USER-ID":"u1","kmMeetingNum":"12x","KALO_CheckInStatus":"0"},
             "private":{"EVENT-USER-ID":"u2","kmMeetingNum":"987","KALO_CheckInStatus":"1"}}})",
         [](const Event &e) {
             EXPECT_EQ(e.eventUserId, "u2");
             EXPECT_EQ(e.extendedProperties.at("EVENT-USER-ID"), "u1");
             EXPECT_EQ(e.uniqueMeetingNumber, 987);
             EXPECT_EQ(e.checkInStatus, "1");
         }},
        {"attendees",
         R"({"id":"e","attendees":[{"email":"b@x","responseStatus":"accepted"},{"displayName":"no address"},
             {"email":"room@x","resource":true},{"email":"org@x","organizer":true},null]})",
         [](const Event &e) {
             ASSERT_EQ(e.attendees.size(), 2u);
             EXPECT_EQ(e.attendees[0].email, "org@x") << "the organizer comes first";
             EXPECT_EQ(e.resources.size(), 1u);
             EXPECT_EQ(e.selfResponseStatus, "unknown");
         }},
        {"self attendee", R"({"id":"e","attendees":[{"email":"me@x","self":true,"responseStatus":"declined"}]})",
         [](const Event &e) { EXPECT_EQ(e.selfResponseStatus, "declined"); }},
        {"reminders",
         R"({"id":"e","reminders":{"useDefault":false,"overrides":[{"method":"email","minutes":10},{"method":"sms","minutes":5},
             {"method":"popup","minutes":1.5},{"method":"popup","minutes":30}]}})",
         [](const Event &e) {
             EXPECT_EQ(e.remindersUseDefault, 0);
             ASSERT_EQ(e.reminderOverrides.size(), 2u);
             EXPECT_EQ(e.reminderOverrides[0].method, 1);
             EXPECT_EQ(e.reminderOverrides[1].minutes, 30);
         }},
        {"attachments",
         R"({"id":"e","attachments":[{"fileId":"f1","title":"Agenda","fileUrl":"https://files.example.test/f1",
             "mimeType":"text/plain"},"not an object"]})",
         [](const Event &e) {
             ASSERT_EQ(e.attachments.size(), 1u);
             EXPECT_EQ(e.attachments[0].fileId, "f1");
             EXPECT_EQ(e.attachments[0].title, "Agenda");
             EXPECT_EQ(e.attachments[0].attachmentKind, 2);
         }},
    };
    for (const Case &c : cases) {
        Event e;
        ASSERT_EQ(parser.ParseAppleEventResp(c.json.c_str(), e), 1) << c.what;
        c.check(e);
    }
}

// The texts of a capture's lines, in order.
std::vector<std::string> TextsOf(const logging::ScopedLogCapture &log) {
    std::vector<std::string> texts;
    for (const auto &line : log.Lines()) texts.push_back(line.text);
    return texts;
}

TEST(AppleBridgeParser, ListsSkipBadItemsAndFailOnBadEnvelopes) {
    AppleBridgeApiParser parser;
    logging::SetMinLogLevel(2);
    logging::ScopedLogCapture log;
    std::vector<Event> events;
    ASSERT_TRUE(parser.ParseAppleListEventsResp(
        R"({"data":[{"id":"a","summary":"Secret board","creator":{"self":true}},{"id":""},{"summary":"no id"},5]})",
        events));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].accessRole, "owner");
    events.clear();
    ASSERT_TRUE(parser.ParseAppleListEventsResp(
        R"({"accessRole":"reader","data":[{"id":"a","creator":{"self":true}}]})", events));
    EXPECT_EQ(events[0].accessRole, "reader");
    for (const char *bad : {"[]", R"({"data":{}})", "nope", ""}) {
        std::vector<Event> none;
        EXPECT_FALSE(parser.ParseAppleListEventsResp(bad, none)) << bad;
    }
    Event e;
    EXPECT_EQ(parser.ParseAppleEventResp("[1]", e), 0);
    EXPECT_FALSE(log.Contains("Secret board"));
    // Each line: the operation's name, a colon, its text (which begins with a blank), what follows it and a blank.
    const std::vector<std::string> expected = {
        "ParseAppleCalEvent: iCalUID is missing in item ",
        "ParseAppleCalEvent: Unknown event type:  ",
        "ParseAppleCalEvent: Invalid event id in item: ***** ",
        "ParseAppleListEventsResp: Failed to parse item: ***** ",
        "ParseAppleCalEvent: id is missing in item: ***** ",
        "ParseAppleListEventsResp: Failed to parse item: ***** ",
        "ParseAppleListEventsResp: Failed to parse item: ***** ",
        "ParseAppleCalEvent: iCalUID is missing in item ",
        "ParseAppleCalEvent: Unknown event type:  ",
        "ParseAppleListEventsResp: Invalid root object in input: ***** ",
        "ParseAppleListEventsResp: Invalid data object in input: ***** ",
    };
    const std::vector<std::string> lines = TextsOf(log);
    ASSERT_EQ(lines.size(), expected.size() + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(expected.size())), expected);
    // The reader's own words follow the text of an unreadable body.
    for (size_t i = expected.size(); i < expected.size() + 2; ++i)
        EXPECT_EQ(lines[i].rfind("ParseAppleListEventsResp: Failed to parse JSON: ", 0), 0u) << lines[i];
    EXPECT_EQ(lines.back(), "ParseAppleEventResp: Invalid root object in input: ***** ");
}

TEST(AppleBridgeParser, FreeBusyAndBatchReplies) {
    AppleBridgeApiParser parser;
    GoogleCalendarGetFreeBusyResponse_ status;
    ASSERT_EQ(parser.ParseAppleCalFreeBusyStatus(
                  R"({"timeMin":"2024-05-06T00:00:00Z","timeMax":"2024-05-07T00:00:00Z",
                      "calendars":{"free":{"busy":[]},"home":{"busy":[{"start":"2024-05-06T09:00:00Z","end":""},
                      {"start":"2024-05-06T09:00:00Z","end":"2024-05-06T10:00:00Z"}]}}})",
                  status),
              1);
    EXPECT_EQ(status.timeMin, 1714953600);
    ASSERT_EQ(status.calendars.size(), 1u) << "a free calendar does not appear";
    EXPECT_EQ(status.calendars[0].calendarId, "home");
    ASSERT_EQ(status.calendars[0].busy.size(), 1u) << "the period without end is skipped";
    EXPECT_EQ(status.calendars[0].busy[0].end - status.calendars[0].busy[0].start, 3600);
    GoogleCalendarGetFreeBusyResponse_ compact; // busy times in the compact form, read as they stand
    ASSERT_EQ(parser.ParseAppleCalFreeBusyStatus(
                  R"({"timeMin":"2024-05-06T00:00:00Z","timeMax":"2024-05-07T00:00:00Z",
                      "calendars":{"home":{"busy":[{"start":"20240506T090000","end":"20240506T100000Z"}]}}})",
                  compact),
              1);
    ASSERT_EQ(compact.calendars.size(), 1u);
    ASSERT_EQ(compact.calendars[0].busy.size(), 1u);
    EXPECT_EQ(compact.calendars[0].busy[0].start, 1714986000); // 2024-05-06T09:00:00
    EXPECT_EQ(compact.calendars[0].busy[0].end, 1714989600);
    for (const char *bad : {R"({"timeMin":"a"})", R"({"timeMin":"","timeMax":"b","calendars":{}})", "[]", "x"}) {
        GoogleCalendarGetFreeBusyResponse_ none;
        EXPECT_EQ(parser.ParseAppleCalFreeBusyStatus(bad, none), 0) << bad;
    }

    BatchListCalendarEventsQueryParam_ batch;
    batch.calendars["b1"].calendarId = "home";
    batch.calendars["b2"].calendarId = "home";
    batch.calendars["b3"].calendarId = "gone";
    std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> results;
    logging::SetMinLogLevel(2);
    logging::ScopedLogCapture log;
    EXPECT_FALSE(
        parser.ParseBatchListEventsResponse(R"([{"batchId":"b1","code":200,"response":{"data":[]}}])", batch, results))
        << "two answers for three sub-requests";
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(parser.ParseBatchListEventsResponse(
        R"([{"batchId":"b1","code":200,"response":{"data":[{"id":"e1"},{"id":""}]}},
            {"batchId":"bX","code":200},
            {"batchId":"b3","code":404,"message":"no such calendar"}])",
        batch, results));
    ASSERT_EQ(results.size(), 2u) << "the unknown batch id is skipped";
    EXPECT_EQ(results[0].events.size(), 1u);
    EXPECT_EQ(results[1].calendarId, "gone");
    EXPECT_EQ(results[1].statusCode, 404);
    EXPECT_TRUE(results[1].events.empty());
    const std::vector<std::string> expected = {
        "ParseBatchListEventsResponse: input: ***** ",
        "ParseBatchListEventsResponse: Response size 1 doesn't match request size 3 ",
        "ParseBatchListEventsResponse: input: ***** ",
        "ParseAppleCalEvent: iCalUID is missing in item ",
        "ParseAppleCalEvent: Unknown event type:  ",
        "ParseAppleCalEvent: Invalid event id in item: ***** ",
        "ParseBatchListEventsResponse: Failed to parse item: ***** ",
        "ParseBatchListEventsResponse: Unknown batchId: bX ",
        "ParseBatchListEventsResponse: Request failed. statusCode: 404, errMsg: no such calendar ",
    };
    EXPECT_EQ(TextsOf(log), expected);
}

} // namespace apple_parser_test
