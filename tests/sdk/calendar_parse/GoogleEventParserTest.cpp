// The Google-format event answers: list pages (good, missing members, wrong types, not JSON), one
// event field by field, members of the wrong JSON type, and what reaches the log.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Parsers/GoogleApiParser.h"

namespace google_event_parser_test {

using kalo_calendarapp::GoogleApiParser;
using TX_webservice::GoogleCalendarEvent_s;
using Text = Pmx::CStringT<char>;

// Reduces the events to their ids in list order, so one comparison covers which items were kept,
// how many and in what order.
std::vector<std::string> Ids(const std::vector<GoogleCalendarEvent_s> &events) {
    std::vector<std::string> out;
    for (const auto &e : events) out.push_back(e.id.str());
    return out;
}

// One list answer and what the call must leave behind. Since both tokens start as "before", that
// word in a row means the parser did not write the token, and "" means it wrote an empty one.
struct PageCase {
    const char *name;
    const char *json;
    int result;
    std::vector<std::string> ids;
    const char *pageToken; // after the call (both start as "before")
    const char *syncToken;
};

TEST(GoogleEventList, PagesTable) {
    const PageCase cases[] = {
        {"good page, bad items dropped",
         R"({"accessRole":"owner","nextPageToken":"p2","nextSyncToken":"s2","timeZone":"UTC","items":[
              {"id":"a","iCalUID":"a@x"},{"iCalUID":"no-id"},{"id":""},{"id":7},{"id":"b"},null,"text"]})",
         1, {"a", "b"}, "p2", "s2"},
        {"empty items, no tokens", R"({"items":[]})", 1, {}, "", "before"},
        {"null tokens", R"({"items":[],"nextPageToken":null,"nextSyncToken":null})", 1, {}, "", "before"},
        {"no items member", R"({"nextPageToken":"p2"})", 0, {}, "before", "before"},
        {"items an object", R"({"items":{"id":"a"},"nextPageToken":"p2"})", 0, {}, "before", "before"},
        {"root an array", R"([{"id":"a"}])", 0, {}, "before", "before"},
        {"not JSON", R"({"items":[{"id":"a"},)", 0, {}, "before", "before"},
        {"empty text", "", 0, {}, "before", "before"},
        {"comments allowed", "/* page */ {\"items\":[{\"id\":\"a\"}] // end\n}", 1, {"a"}, "", "before"},
    };
    // The two tokens behave differently in a good answer. A missing or null nextPageToken clears
    // the page token, which ends the paging, while a missing nextSyncToken leaves the caller's old
    // one in place. In a failing answer neither is touched, even where nextPageToken is "p2", so
    // the items array is checked before the tokens are stored.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh parser and fresh outputs for each row, so no row depends on the one before it.
        GoogleApiParser parser;
        Text page = "before", sync = "before";
        std::vector<GoogleCalendarEvent_s> events;
        EXPECT_EQ(parser.ParseGoogleCalendarData(c.json, page, sync, events), c.result);
        EXPECT_EQ(Ids(events), c.ids);
        EXPECT_EQ(page.str(), c.pageToken);
        EXPECT_EQ(sync.str(), c.syncToken);
    }
}

TEST(GoogleEventList, AccessRoleAndAppendAndLogLines) {
    logging::ScopedLogCapture log;
    GoogleApiParser parser;
    Text page, sync;
    // One empty event is already in the vector, which makes the difference between appending and
    // replacing visible.
    std::vector<GoogleCalendarEvent_s> events(1);
    ASSERT_EQ(parser.ParseGoogleCalendarData(R"({"accessRole":"reader","items":[{"id":"a"},{"summary":"x"},{"id":""}]})",
                                             page, sync, events),
              1);
    ASSERT_EQ(events.size(), 2u); // appended to what was there
    // The role stands on the page, not on the item; the parser copies it into the event it adds.
    EXPECT_EQ(events[1].accessRole.str(), "reader");
    EXPECT_EQ(log.Count("[GoogleApiParser::ParseGoogleCalendarEventInJson] One item has no id"), 1u);
    EXPECT_EQ(log.Count("[GoogleApiParser::ParseGoogleCalendarEventInJson] parse event id failed!"), 1u);
    // None of the three items has an iCalUID, yet the line comes once: the two without a usable id
    // are left before that check. A missing iCalUID is logged but does not drop the event.
    EXPECT_EQ(log.Count("One item has no iCalUID"), 1u);

    // Emptied so that the next checks see just what the broken text writes. The failure line must
    // not quote the input, which may hold ids.
    log.Clear();
    EXPECT_EQ(parser.ParseGoogleCalendarData(R"({"items":[{"id":"secret-id-123"},)", page, sync, events), 0);
    EXPECT_EQ(log.Count("[GoogleApiParser::ParseGoogleCalendarData] Failed to parse JSON data for:"), 1u);
    EXPECT_FALSE(log.Contains("secret-id-123"));
}

TEST(GoogleEventList, WorkingLocationsPage) {
    GoogleApiParser parser;
    // This page is read more loosely than the plain event list: a missing items member is no
    // failure. The flag starts as 7, so 7 in a row means it was not written. That happens for the
    // failing answers, and also for "yes", which is no JSON boolean and is skipped while the
    // answer still returns 1.
    struct {
        const char *json;
        int result, enabled;
        size_t events;
    } cases[] = {
        {R"({"items":[{"id":"a"}],"workingLocationEnabled":true})", 1, 1, 1},
        {R"({"items":[{"id":"a"}],"workingLocationEnabled":false})", 1, 0, 1},
        {R"({"items":[],"workingLocationEnabled":"yes"})", 1, 7, 0},
        {R"({"workingLocationEnabled":true})", 1, 1, 0}, // no items: still read
        {R"([1])", 0, 7, 0},
        {R"({"items":)", 0, 7, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        Text page, sync;
        std::vector<GoogleCalendarEvent_s> events;
        int enabled = 7;
        EXPECT_EQ(parser.ParseWorkingLocationsData(c.json, page, sync, events, enabled), c.result);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(events.size(), c.events);
    }
}

// One event with most members set, shared by the field test and the log test below, so a changed
// value may have to be changed in both. Several facts are given more than once with different
// values: the meeting number stands in shared, private and conference data, the password in a
// property and in the join link. Usable and unusable entries are mixed in the reminders, attendees
// and attachments. The number that wins, 9876543210, does not fit into 32 bits.
const char *const kFullEvent = R"({
  "id": "ev1", "iCalUID": "ev1@google.com", "summary": "", "description": "Agenda",
  "creator": {"email": "Boss@Example.COM", "displayName": "Boss"},
  "organizer": {"email": "Org@Example.com", "displayName": "Org", "self": true},
  "start": {"dateTime": "2024-03-10T09:00:00+01:00", "timeZone": "Europe/Berlin"},
  "end": {"dateTime": "2024-03-10T10:00:00+01:00", "timeZone": "Europe/Berlin"},
  "location": "Room 1", "updated": "2024-03-01T00:00:00Z", "created": "2024-02-01T00:00:00Z",
  "htmlLink": "https://cal.example/ev1", "status": "confirmed",
  "recurrence": ["RRULE:FREQ=WEEKLY;BYDAY=MO"],
  "visibility": "private", "transparency": "transparent",
  "guestsCanInviteOthers": false, "guestsCanModify": true, "guestsCanSeeOtherGuests": false,
  "originalStartTime": {"dateTime": "2024-03-10T09:00:00+01:00", "timeZone": "Europe/Berlin"},
  "reminders": {"useDefault": false, "overrides": [
      {"method": "popup", "minutes": 10}, {"method": "sms", "minutes": 5},
      {"method": "email", "minutes": "30"}, {"method": "email", "minutes": 60}]},
  "guestLocalChange": {"a": 1},
  "eventType": "outOfOffice",
  "outOfOfficeProperties": {"autoDeclineMode": "declineAllConflictingInvitations", "declineMessage": "Away",
                            "outOfOfficeStatus": 2},
  "workingLocationProperties": {"type": "officeLocation", "officeLocation": {"label": "HQ"},
                                "customLocation": {"name": "no label"}},
  "attendeesOmitted": true,
  "extendedProperties": {
      "shared": {"EVENT-USER-ID": "shared-user", "KALO_CheckInStatus": "in", "kmMeetingNum": "123456789",
                 "keEventId": "k1", "other": "x"},
      "private": {"EVENT-USER-ID": "private-user", "KALO_ConferencePassword": "pp", "kmMeetingNum": "notnum"}},
  "attendees": [
      {"email": "A@x.com", "responseStatus": "accepted", "optional": true},
      {"email": "Room@x.com", "resource": true, "displayName": "Room"},
      {"email": "Org@Example.com", "organizer": true, "self": true, "responseStatus": "tentative",
       "additionalGuests": 2, "group": false},
      {"displayName": "no mail"},
      {"email": ""}],
  "attachments": [{"fileId": "f1", "title": "Doc", "mimeType": "application/vnd.google-apps.DOCUMENT",
                   "fileUrl": "https://d/f1"}, {"fileId": "f2", "mimeType": "image/png"}, null],
  "conferenceData": {"conferenceSolution": {"name": "Meet"}, "conferenceId": "abc",
      "entryPoints": [{"entryPointType": "video", "uri": "https://j.example/j/1?pwd=fromuri"},
                      {"entryPointType": "phone", "uri": "tel:+1", "pin": "42"}],
      "parameters": {"addOnParameters": {"parameters": {"realMeetingId": "9876543210"}}}},
  "focusTimeProperties": {"autoDeclineMode": "DECLINENONE", "chatStatus": "doNotDisturb", "declineMessage": "busy"}
})";

TEST(GoogleEvent, EveryFieldOfAFullEvent) {
    GoogleApiParser parser;
    GoogleCalendarEvent_s e;
    ASSERT_EQ(parser.ParseGoogleCalendarEvent(kFullEvent, e), 1);
    EXPECT_EQ(e.id.str(), "ev1");
    EXPECT_EQ(e.iCalUID.str(), "ev1@google.com");
    EXPECT_EQ(e.summary.str(), "");
    // Addresses are stored in lower case, here and for the organizer and the attendees, so they
    // can be compared as plain text.
    EXPECT_EQ(e.creatorEmail.str(), "boss@example.com");
    EXPECT_EQ(e.organizerEmail.str(), "org@example.com");
    EXPECT_EQ(e.organizerSelf, 1);
    EXPECT_EQ(e.startTime.str(), "2024-03-10T09:00:00+01:00");
    // The offset is applied: 09:00 at +01:00 is 08:00 UTC, which is 1710057600. The end is one
    // hour, 3600 seconds, later.
    EXPECT_EQ(e.startTimestamp, 1710057600);
    EXPECT_EQ(e.endTimestamp, 1710061200);
    EXPECT_EQ(e.isAllDay, 0);
    // The rules are kept as the JSON text of the whole array, without spaces or a line break at
    // the end, not as separate strings.
    EXPECT_EQ(e.recurrence.str(), R"(["RRULE:FREQ=WEEKLY;BYDAY=MO"])");
    // The code follows from which members are present: a recurrence without recurringEventId gives
    // 2. The table in the next test has the other combinations.
    EXPECT_EQ(e.instanceType, 2);
    // One member feeds two fields: "private" sets visibility to 2 and isPrivate to 1. As the table
    // below shows, "confidential" also counts as private.
    EXPECT_EQ(e.visibility, 2);
    EXPECT_EQ(e.isPrivate, 1);
    EXPECT_EQ(e.isBusy, 0);
    EXPECT_EQ(e.guestsCanInviteOthers, 0);
    EXPECT_EQ(e.guestsCanModify, 1);
    EXPECT_EQ(e.guestsCanSeeOtherGuests, 0);
    EXPECT_EQ(e.originalStartTimeZone.str(), "Europe/Berlin");
    EXPECT_EQ(e.remindersUseDefault, 0);
    // Two of the four overrides are dropped: "sms" is no known method, and the minutes "30" are a
    // text rather than a number. What is left is popup as method 0 and email as method 1.
    ASSERT_EQ(e.reminderOverrides.size(), 2u);
    EXPECT_EQ(e.reminderOverrides[0].method, 0);
    EXPECT_EQ(e.reminderOverrides[1].method, 1);
    EXPECT_EQ(e.reminderOverrides[1].minutes, 60);
    // Unlike the recurrence, this object is stored as formatted JSON text with spaces around the
    // colon, so the check looks for a part of it instead of the exact text.
    EXPECT_NE(e.guestLocalChange.str().find("\"a\" : 1"), std::string::npos);
    // The out-of-office, working-location and focus-time members are all read from this one event,
    // so eventType does not decide which of them are filled.
    EXPECT_EQ(e.eventType, 2);
    EXPECT_EQ(e.oooAutoDeclineMode.str(), "declineAllConflictingInvitations");
    EXPECT_EQ(e.oooStatus, 2);
    // The working location is an array whose index carries the meaning: 0 is the type, 5 the
    // office label and 6 the custom label. Moving an element changes the meaning for whoever reads
    // it.
    EXPECT_EQ(e.workingLocation[0].str(), "officeLocation");
    EXPECT_EQ(e.workingLocation[5].str(), "HQ");
    EXPECT_EQ(e.workingLocation[6].str(), ""); // a custom location without a label
    EXPECT_EQ(e.attendeesOmitted, 1);
    // Properties: "private" wins in the fields, "shared" in the map; a bad number is ignored.
    EXPECT_EQ(e.eventUserId.str(), "private-user");
    EXPECT_EQ(e.extendedProperties.at("EVENT-USER-ID").str(), "shared-user");
    // The map takes known property names and leaves out the rest, such as "other".
    EXPECT_EQ(e.extendedProperties.count("keEventId"), 1u);
    EXPECT_EQ(e.extendedProperties.count("other"), 0u);
    // The private properties have no check-in status, so the shared one fills the field.
    EXPECT_EQ(e.checkInStatus.str(), "in");
    // The conference's meeting id comes after the property and wins; the password in the
    // property is kept over the one in the join link.
    EXPECT_EQ(e.uniqueMeetingNumber, 9876543210);
    EXPECT_EQ(e.conferencePassword.str(), "pp");
    // The link is stored whole, with its query, even though a password can be read out of it.
    EXPECT_EQ(e.videoEntryUri.str(), "https://j.example/j/1?pwd=fromuri");
    EXPECT_EQ(e.phoneEntryUri.str(), "tel:+1");
    EXPECT_EQ(e.phonePin.str(), "42");
    EXPECT_EQ(e.conferenceSolutionName.str(), "Meet");
    // Attendees: the organizer first, the room only among the resources, the unusable dropped.
    ASSERT_EQ(e.attendees.size(), 2u);
    // The organizer is third in the answer and is moved to the front. Of the five entries the room
    // goes to resources, and the two without a usable address are dropped.
    EXPECT_EQ(e.attendees[0].email.str(), "org@example.com");
    EXPECT_EQ(e.attendees[0].additionalGuests, 2);
    // The member "group" is false here, and the attendee's own address is still expected as
    // groupEmail.
    EXPECT_EQ(e.attendees[0].groupEmail.str(), "org@example.com");
    EXPECT_EQ(e.attendees[1].email.str(), "a@x.com");
    EXPECT_EQ(e.attendees[1].optional, 1);
    ASSERT_EQ(e.resources.size(), 1u);
    EXPECT_EQ(e.resources[0].email.str(), "room@x.com");
    // Taken from the attendee marked as self, not from the first one that has a response status.
    EXPECT_EQ(e.selfResponseStatus.str(), "tentative");
    // The null is dropped, while the second file is kept although it has neither title nor link.
    ASSERT_EQ(e.attachments.size(), 2u);
    // The kind follows from the MIME type without regard to case: the Google document type gives 5
    // despite its capitals, and the image gives 2.
    EXPECT_EQ(e.attachments[0].attachmentKind, 5);
    EXPECT_EQ(e.attachments[1].attachmentKind, 2);
    EXPECT_EQ(e.focusAutoDeclineMode, 0);
    EXPECT_EQ(e.focusChatStatus, 1);
    EXPECT_EQ(e.focusDeclineMessage.str(), "busy");
}

// Rules that decide one field each: a minimal event plus one change.
TEST(GoogleEvent, FieldRulesTable) {
    // Each row adds members to an otherwise empty event and checks a single field. For an all-day
    // event it is the end that decides in the mixed rows: a start with both forms and an end with
    // a date gives 1, a start with a date and an end with dateTime gives 0. A null dateTime counts
    // as absent. Transparency and visibility are matched with their case, so "Transparent" stays
    // busy and "Private" gives 0.
    struct Case {
        const char *members; // added to {"id":"x", ...}
        // A pointer to the member under test, so one loop can check different fields. It fits int
        // fields only.
        int GoogleCalendarEvent_s::*field;
        int expected;
    } cases[] = {
        {R"("start":{"date":"2024-03-10"},"end":{"date":"2024-03-11"})", &GoogleCalendarEvent_s::isAllDay, 1},
        {R"("start":{"date":"2024-03-10","dateTime":null},"end":{"date":"2024-03-11"})", &GoogleCalendarEvent_s::isAllDay, 1},
        {R"("start":{"dateTime":"2024-03-10T09:00:00Z","date":"2024-03-10"},"end":{"date":"2024-03-11"})",
         &GoogleCalendarEvent_s::isAllDay, 1},
        {R"("start":{"date":"2024-03-10"},"end":{"dateTime":"2024-03-10T10:00:00Z"})", &GoogleCalendarEvent_s::isAllDay, 0},
        {"", &GoogleCalendarEvent_s::isBusy, 1},
        {R"("transparency":"Transparent")", &GoogleCalendarEvent_s::isBusy, 1},
        {R"("transparency":"transparent")", &GoogleCalendarEvent_s::isBusy, 0},
        {R"("visibility":"Private")", &GoogleCalendarEvent_s::visibility, 0},
        {R"("visibility":"confidential")", &GoogleCalendarEvent_s::isPrivate, 1},
        {R"("visibility":"public")", &GoogleCalendarEvent_s::visibility, 1},
        {"", &GoogleCalendarEvent_s::instanceType, 1},
        {R"("recurringEventId":"series")", &GoogleCalendarEvent_s::instanceType, 3},
        {R"("recurringEventId":"series","instanceType":"SINGLEEXCEPTION")", &GoogleCalendarEvent_s::instanceType, 1},
        {R"("recurringEventId":"series","recurrence":["RRULE:FREQ=DAILY"])", &GoogleCalendarEvent_s::instanceType, 0},
        {R"("eventType":"focusTime")", &GoogleCalendarEvent_s::eventType, 1},
        {R"("eventType":"birthday")", &GoogleCalendarEvent_s::eventType, 0},
        {R"("focusTimeProperties":{"chatStatus":"AVAILABLE"})", &GoogleCalendarEvent_s::focusChatStatus, 0},
        {R"("focusTimeProperties":{"autoDeclineMode":"declineOnlyNewConflictingInvitations"})",
         &GoogleCalendarEvent_s::focusAutoDeclineMode, 2},
    };
    // The instance type is derived in these rows: neither member gives 1, recurringEventId alone
    // 3, and both it and a recurrence 0. An instanceType in the answer overrides that, which is
    // why the row with "SINGLEEXCEPTION" expects 1 rather than 3.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.members);
        // The comma is added just when there are members. With an empty row the text has to be
        // {"id":"x"}, since a comma before the closing brace is not valid JSON.
        const std::string json = std::string(R"({"id":"x")") + (*c.members ? "," : "") + c.members + "}";
        GoogleApiParser parser;
        GoogleCalendarEvent_s event;
        ASSERT_EQ(parser.ParseGoogleCalendarEvent(json, event), 1);
        // The dot binds tighter than the pointer-to-member operator, so this reads the field of
        // event that c.field points to.
        EXPECT_EQ(event.*c.field, c.expected);
    }
}

TEST(GoogleEvent, StartWithoutZoneAndPasswordsFromLinks) {
    GoogleApiParser parser;
    GoogleCalendarEvent_s e;
    ASSERT_EQ(parser.ParseGoogleCalendarEvent(
                  R"({"id":"x","start":{"dateTime":"2024-03-10T09:00:00Z"},"end":{"dateTime":"2024-03-10T10:00:00Z"}})", e),
              1);
    // A start with dateTime but no timeZone is not taken at all: text and timestamp stay at their
    // defaults. The end has no zone either, but its text is stored, so an event can come out with
    // an end and no start.
    EXPECT_EQ(e.startTime.str(), "");
    EXPECT_EQ(e.endTime.str(), "2024-03-10T10:00:00Z");
    EXPECT_EQ(e.startTimestamp, 0);

    // The order in which a password is looked for: the entry's own "password", then "passcode",
    // then the pwd parameter of the link, be it first or later in the query. A null password
    // counts as absent, so the search goes on to the passcode "code" and does not stop at an empty
    // value.
    struct {
        const char *entry;
        const char *password;
    } links[] = {
        {R"({"entryPointType":"video","uri":"https://j/1?pwd=abc"})", "abc"},
        {R"({"entryPointType":"video","uri":"https://j/1?x=1&pwd=def"})", "def"},
        {R"({"entryPointType":"video","uri":"https://j/1?pwd=abc","password":"own"})", "own"},
        {R"({"entryPointType":"video","uri":"https://j/1?pwd=abc","password":null,"passcode":"code"})", "code"},
        {R"({"entryPointType":"video","uri":"https://j/1"})", ""},
    };
    for (const auto &l : links) {
        SCOPED_TRACE(l.entry);
        GoogleCalendarEvent_s event;
        const std::string json = std::string(R"({"id":"x","conferenceData":{"entryPoints":[)") + l.entry + "]}}";
        ASSERT_EQ(parser.ParseGoogleCalendarEvent(json, event), 1);
        EXPECT_EQ(event.conferencePassword.str(), l.password);
    }
}

// Sub-objects given with another JSON type are skipped: no throw, the defaults stay.
TEST(GoogleEvent, MembersOfTheWrongTypeAreAbsent) {
    // The JSON library throws when a member is looked up by name in a string or a number, so the
    // parser has to check the type before it goes into a sub-object. Each row puts a wrong type at
    // another level, from the member itself down to entries in nested arrays. A new sub-object in
    // the parser needs a row here.
    const char *const members[] = {
        R"("creator":"x","organizer":[1])",
        R"("start":"x","end":{"dateTime":"2024-01-01T00:00:00Z"})",
        R"("extendedProperties":{"shared":"x","private":[1]})",
        R"("extendedProperties":["x"])",
        R"("attendees":{"email":"a@x"})",
        R"("attendees":[1,"x",[],{"email":5},{"email":"a@x","timeProposal":"x","displayName":3}])",
        R"("conferenceData":[1])",
        R"("conferenceData":{"conferenceSolution":"x","entryPoints":{"a":1}})",
        R"("conferenceData":{"entryPoints":[1,{"entryPointType":3},{"entryPointType":"video","uri":5}]})",
        R"("conferenceData":{"parameters":"x"})",
        R"("conferenceData":{"parameters":{"addOnParameters":[1]}})",
        R"("conferenceData":{"parameters":{"addOnParameters":{"parameters":{"realMeetingId":12}}}})",
        R"("recurrence":"RRULE:FREQ=DAILY","reminders":[1])",
        R"("reminders":{"overrides":{"method":"popup"}})",
        R"("originalStartTime":"x","guestLocalChange":"x")",
        R"("attachments":{"fileId":"x"})",
        R"("attachments":[1,"x"])",
        R"("outOfOfficeProperties":"x","workingLocationProperties":3)",
        R"("workingLocationProperties":{"customLocation":"x","officeLocation":7})",
        R"("focusTimeProperties":"x")",
        R"("colorId":5,"visibility":2,"transparency":false,"eventType":4,"summary":1)",
    };
    for (const char *m : members) {
        SCOPED_TRACE(m);
        const std::string json = std::string(R"({"id":"x",)") + m + "}";
        GoogleApiParser parser;
        GoogleCalendarEvent_s event;
        // The inner check runs inside the no-throw check, so an exception is reported for its row
        // and the loop goes on with the next one.
        EXPECT_NO_THROW(EXPECT_EQ(parser.ParseGoogleCalendarEvent(json, event), 1));
        EXPECT_EQ(event.id.str(), "x");
        // In the last row visibility is the number 2, the code that "private" gets. It must not be
        // taken over as a code, so the field stays 0.
        EXPECT_EQ(event.visibility, 0);
        // One row gives realMeetingId as the number 12. The id is read from a string only, so
        // nothing is stored.
        EXPECT_EQ(event.uniqueMeetingNumber, 0);
    }
    GoogleApiParser parser;
    GoogleCalendarEvent_s event;
    // Valid JSON whose root is no object is refused as well, as there is no event to read.
    EXPECT_EQ(parser.ParseGoogleCalendarEvent("[1]", event), 0);
    EXPECT_EQ(parser.ParseGoogleCalendarEvent("\"text\"", event), 0);
    // Nesting deep enough to exhaust a recursive reader is refused as not JSON.
    const std::string deep = R"({"id":"x","description":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // The brackets are balanced, so it is the depth of 200000 and not a syntax error that leads to
    // the 0.
    EXPECT_EQ(parser.ParseGoogleCalendarEvent(deep, event), 0);
}

TEST(GoogleEvent, NoNameMailOrMeetingIdInTheLog) {
    logging::ScopedLogCapture log;
    GoogleApiParser parser;
    GoogleCalendarEvent_s e;
    ASSERT_EQ(parser.ParseGoogleCalendarEvent(kFullEvent, e), 1);
    Text page, sync;
    std::vector<GoogleCalendarEvent_s> events;
    // The same event goes through the list parser too, since that path may write lines of its own.
    // The result is not checked because just the log matters here.
    parser.ParseGoogleCalendarData(std::string(R"({"items":[)") + kFullEvent + "]}", page, sync, events);
    // Without any captured line the checks below would pass without proving anything.
    ASSERT_FALSE(log.Lines().empty());
    // The organizer's address and the creator's name are searched in both spellings, because the
    // parser turns addresses into lower case and a line could hold the text from before or after
    // that step.
    for (const char *secret : {"9876543210", "org@example.com", "Org@Example.com", "boss", "Boss", "Agenda", "fromuri",
                               "Room 1", "shared-user", "private-user"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
    // The meeting id is cut to its last five digits, 9876543210 to 43210, which is enough to match
    // lines without giving the number.
    EXPECT_TRUE(log.Contains("strRealMeetingID:...43210"));
}

TEST(GoogleEvent, AttendeeTextAndDriveMetadata) {
    // The attendee reader works on text of its own here, not on a part of an event. The proposed
    // zone comes from the start of the proposal; the end has none, and that is no error.
    TX_webservice::Attendee_s attendee;
    EXPECT_EQ(GoogleApiParser::ParseCalendarAttendeeInfos(
                  R"({"email":"X@Y.z","timeProposal":{"start":{"dateTime":"s","timeZone":"UTC"},"end":{"dateTime":"e"}}})",
                  attendee),
              1);
    EXPECT_EQ(attendee.email.str(), "x@y.z");
    EXPECT_EQ(attendee.proposedStart.str(), "s");
    EXPECT_EQ(attendee.proposedTimeZone.str(), "UTC");
    // An attendee needs an address: the JSON null, broken text and an object with just a name give
    // 0.
    EXPECT_EQ(GoogleApiParser::ParseCalendarAttendeeInfos("null", attendee), 0);
    EXPECT_EQ(GoogleApiParser::ParseCalendarAttendeeInfos("{", attendee), 0);
    EXPECT_EQ(GoogleApiParser::ParseCalendarAttendeeInfos(R"({"displayName":"n"})", attendee), 0);

    // File metadata uses other names than an attachment inside an event (id, name and webViewLink
    // instead of fileId, title and fileUrl) but fills the same structure.
    TX_webservice::EventAttachment_s file;
    ASSERT_EQ(GoogleApiParser::ParseEventAttachmentResponse(
                  R"({"id":"f","name":"Plan","mimeType":"text/plain","webViewLink":"https://d/f",
                      "capabilities":{"canDownload":true},"modifiedTime":"2024-01-01T00:00:00Z"})",
                  file),
              1);
    EXPECT_EQ(file.fileId.str(), "f");
    EXPECT_EQ(file.canDownload, 1);
    // Midnight UTC on 1 January 2024 in Unix seconds.
    EXPECT_EQ(file.lastModified, 1704067200);
    EXPECT_EQ(file.attachmentKind, 2);
    TX_webservice::EventAttachment_s doc;
    ASSERT_EQ(GoogleApiParser::ParseEventAttachmentResponse(
                  R"({"mimeType":"application/vnd.google-apps.form","capabilities":{"canDownload":true}})", doc),
              1);
    // A Google form is of kind 5 like the Google document above, and for it canDownload stays 0
    // even though the answer says true: such files have no content of their own to download and
    // can at most be exported. The missing id does not fail this reader.
    EXPECT_EQ(doc.attachmentKind, 5);
    EXPECT_EQ(doc.canDownload, 0);
    EXPECT_EQ(GoogleApiParser::ParseEventAttachmentResponse("[]", doc), 0);
    EXPECT_EQ(GoogleApiParser::ParseEventAttachmentResponse("x", doc), 0);
}

} // namespace google_event_parser_test
