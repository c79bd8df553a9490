// The Graph answer parser: events and pages of events, their attendees and the maker's
// properties, calendars, the profile, and the item-not-found error.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <pmx/Logging.h>

#include "Calendar/Parsers/MicrosoftGraphApiParser.h"

namespace graph_api_parser_test {

using namespace kalo_calendarapp;
using TX_webservice::OutlookCalendarEvent_s;

// The tests hand the parser literal JSON texts and compare the result code and the filled record
// with what is expected, so no request is sent. This parser is shared and const, which limits the
// tests using it to const methods. Where one call can influence a later one, as with the automatic
// calendar colours, the test makes a parser of its own. In these tests 0 stands for a usable
// answer and 5002 for one that cannot be used, while the item-not-found check hands back the code
// it was given unless the body names that error.
const MicrosoftGraphApiParser kParser;

TEST(GraphApiParser, OneEvent) {
    struct Case {
        const char *what;
        const char *json;
        uint32_t result;
        // Empty for the refused cases. A std::function made from nullptr tests false, which is
        // what the loop asks before it calls; calling an empty one would throw.
        std::function<void(const OutlookCalendarEvent_s &)> check;
    } cases[] = {
        {"timed event in UTC form",
         R"({"id":"e1","start":{"dateTime":"2024-05-06T09:30:00.0000000","timeZone":"UTC"},
             "end":{"dateTime":"2024-05-06T10:00:00Z","timeZone":"UTC"},"body":{"contentType":"html","content":"a\r\nb"},
             "organizer":{"emailAddress":{"name":"N","address":"Owner@Example.TEST"}},"lastModifiedDateTime":"2024-05-01T08:00:00.123Z"})",
         0,
         [](const OutlookCalendarEvent_s &e) {
             // The input carries seven decimals and no zone letter, with UTC in its own member.
             // The fraction is cut and "Z" added, so this start has the same form as the end,
             // which arrives with "Z" already.
             EXPECT_EQ(e.start.str(), "2024-05-06T09:30:00Z");
             EXPECT_EQ(e.end.str(), "2024-05-06T10:00:00Z");
             // Inside the raw literal \r\n is a JSON escape, so the body really holds a carriage
             // return and a line feed between a and b. Both are expected to be gone.
             EXPECT_EQ(e.body.str(), "ab");
             // Addresses are expected in lower case, whatever case the answer uses.
             EXPECT_EQ(e.organizerEmail.str(), "owner@example.test");
             EXPECT_EQ(e.lastModified.str(), "2024-05-01T08:00:00Z");
             EXPECT_EQ(e.isBusy, 1) << "no showAs reads as busy";
         }},
        {"all-day event keeps the dates",
         R"({"id":"e2","isAllDay":true,"start":{"dateTime":"2024-05-06T00:00:00.0000000"},"end":{"dateTime":"2024-05-07T00:00:00.0000000"}})",
         0,
         [](const OutlookCalendarEvent_s &e) {
             // The time part is cut and no zone is applied, so the date cannot move by a day. The
             // end stays the 7th for an event that fills the 6th: it is the first day after the
             // event, as Graph gives it.
             EXPECT_EQ(e.start.str(), "2024-05-06");
             EXPECT_EQ(e.end.str(), "2024-05-07");
             EXPECT_EQ(e.isAllDay, 1);
         }},
        {"show-as, response, type and attendees",
         R"({"id":"e3","showAs":"oof","type":"SeriesMaster","responseStatus":{"response":"organizer"},
             "attendees":[{"type":"RESOURCE","status":{"response":"organizer"},"emailAddress":{"address":"Room@X.Test"}},
                          {"type":"optional","status":{"response":"tentativelyAccepted"},"emailAddress":{"address":"a@x.test"}},
                          {"type":"required","status":{"response":"accepted"}}]})",
         0,
         [](const OutlookCalendarEvent_s &e) {
             EXPECT_EQ(e.showAsCode, 2);
             EXPECT_EQ(e.isBusy, 1);
             // The type arrives as "SeriesMaster" and the attendee's type below as "RESOURCE";
             // both are recognised in these spellings, so the case of the letters does not decide.
             EXPECT_EQ(e.eventType, 2);
             // On the event itself the response "organizer" reads as accepted. The same word on an
             // attendee reads as needsAction, as the room below shows, so the two places need
             // separate mappings.
             EXPECT_EQ(e.responseStatus.str(), "accepted");
             // The size is asserted because indexing an empty vector is undefined. A failed ASSERT
             // leaves just this lambda; the loop goes on with the next case.
             ASSERT_EQ(e.resources.size(), 1u);
             EXPECT_EQ(e.resources[0].email.str(), "room@x.test");
             EXPECT_EQ(e.resources[0].responseStatus.str(), "needsAction");
             ASSERT_EQ(e.attendees.size(), 1u) << "an attendee without address object is dropped";
             EXPECT_EQ(e.attendees[0].optional, 1);
             EXPECT_EQ(e.attendees[0].responseStatus.str(), "tentative");
         }},
        {"the maker's properties",
         R"({"id":"e4","showAs":"WORKINGELSEWHERE","singleValueExtendedProperties":[
             {"id":"String {00020329-0000-0000-c000-000000000046} Name EVENT-USER-ID","value":"first"},
             {"id":"String {00020329-0000-0000-c000-000000000046} Name kmMeetingInfoEx","value":"{\"shared\":{\"kmMeetingNum\":\"987\",\"kmCreateEventType\":\"room\"}}"},
             {"id":"String {00020329-0000-0000-c000-000000000046} Name EVENT-USER-ID","value":"second"},
             {"id":"only id"},
             {"id":"String {00020329-0000-0000-c000-000000000046} Name kmMeetingNum","value":"5"}]})",
         0,
         [](const OutlookCalendarEvent_s &e) {
             // "WORKINGELSEWHERE" counts as not busy, again in capitals, whereas "oof" and a
             // missing showAs count as busy.
             EXPECT_EQ(e.isBusy, 0);
             // The number comes from the text "987" in the JSON nested inside the value of
             // kmMeetingInfoEx. The kmMeetingNum of 5 stands behind the property that has only an
             // id, so it is not reached and 987 stays.
             EXPECT_EQ(e.uniqueMeetingNumber, 987) << "the walk stops at the property without value";
             EXPECT_EQ(e.createEventType.str(), "room");
             // The key is the part of the id after "Name ". The property occurs twice, and the
             // first value wins over "second".
             EXPECT_EQ(e.extendedProperties.at("EVENT-USER-ID").str(), "first");
         }},
        {"attachments",
         R"({"id":"e5","attachments":[{"id":"a1","name":"doc.pdf","contentType":"application/pdf"},{"id":"a2"}]})", 0,
         [](const OutlookCalendarEvent_s &e) {
             // The second attachment has an id and nothing else, so it is left out without
             // spoiling the event.
             ASSERT_EQ(e.attachments.size(), 1u);
             EXPECT_EQ(e.attachments[0].title.str(), "doc.pdf");
         }},
        {"no id", R"({"subject":"x"})", 5002, nullptr},
        {"not JSON", R"({"id":)", 5002, nullptr},
    };
    for (const Case &c : cases) {
        // A new event for each case, so a field the parser does not set shows its default and not
        // a value of the case before.
        OutlookCalendarEvent_s e;
        EXPECT_EQ(kParser.ParseOutlookCalendarEventInfo(c.json, e), c.result) << c.what;
        if (c.check) {
            // The expectations in the lambdas do not say which case they belong to; the trace adds
            // its name to their failures.
            SCOPED_TRACE(c.what);
            c.check(e);
        }
    }
}

// A page is usable when "value" is a list that is either empty or yields at least one event. One
// readable event among three entries gives 0 with one event, while a list whose single entry has
// no id gives 5002.
TEST(GraphApiParser, EventPages) {
    struct Case {
        const char *json;
        uint32_t result;
        size_t events;
        // Three outcomes are told apart: a link in the answer replaces the old one, an empty link
        // empties it, and a missing link leaves it as it was. A caller that reuses the variable
        // for the next page must therefore clear it, or it would see the previous link again.
        const char *nextLink; // after a previous link "old"
    } cases[] = {
        {R"({"value":[{"id":"a"},{"subject":"no id"},null],"@odata.nextLink":"https://h/next"})", 0, 1,
         "https://h/next"},
        {R"({"value":[]})", 0, 0, "old"},
        {R"({"value":[],"@odata.nextLink":""})", 0, 0, ""},
        {R"({"value":[{"subject":"x"}]})", 5002, 0, "old"},
        {R"({"value":{}})", 5002, 0, "old"},
        {R"([1])", 5002, 0, "old"},
    };
    for (const Case &c : cases) {
        std::vector<OutlookCalendarEvent_s> events;
        // Starting from a text that is not empty makes "left alone" and "set to empty"
        // distinguishable.
        CalText next = "old";
        EXPECT_EQ(kParser.ParseOutlookCalendarEventInfos(c.json, events, next), c.result) << c.json;
        EXPECT_EQ(events.size(), c.events) << c.json;
        EXPECT_EQ(next.str(), c.nextLink) << c.json;
    }
}

TEST(GraphApiParser, CalendarsProfileAndErrors) {
    // A parser of its own keeps whatever the calendar list leaves behind in it away from the
    // shared one.
    MicrosoftGraphApiParser parser;
    std::vector<CalendarListResource_> calendars;
    CalText next;
    // The second calendar has no id and is dropped, yet the answer as a whole still counts as
    // read.
    EXPECT_EQ(
        parser.ParseOutlookCalendarInfos(
            R"({"value":[{"id":"c1","name":"Cal","isDefaultCalendar":true,"canEdit":true,"canShare":false,)"
            R"("canViewPrivateItems":true,"owner":{"name":"Room A","address":"Room.A@Example.TEST"}},{"name":"no id"}]})",
            calendars, next),
        0u);
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0].primary, 1);
    // The role is worked out from the flags: canEdit without canShare gives "writer".
    EXPECT_EQ(calendars[0].accessRole.str(), "writer");
    EXPECT_EQ(calendars[0].canViewPrivateItems, 1);
    EXPECT_EQ(calendars[0].ownerName.str(), "Room A");
    EXPECT_EQ(calendars[0].ownerEmail.str(), "room.a@example.test");

    CalendarACLRule_ rule;
    EXPECT_EQ(kParser.ParseOutlookCalendarACLRule(
                  R"({"id":"r1","role":"write","allowedRoles":["freeBusyRead","read","write"],"isRemovable":false,)"
                  R"("emailAddress":{"name":"P","address":"P@Example.TEST"}})",
                  rule),
              0u);
    EXPECT_EQ(rule.role, 4);
    // The allowed roles use the same numbers as the role itself and keep the order of the answer:
    // freeBusyRead is 1, read is 3, write is 4.
    EXPECT_EQ(rule.allowedRoles, (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(rule.isRemovable, 0);
    EXPECT_EQ(rule.scopeType, 1);
    EXPECT_EQ(rule.scopeValue.str(), "p@example.test");

    KMCalendarUserProfileNameInfo profile;
    // A profile without a mail address is refused, but the fields read so far are filled all the
    // same. Callers have to go by the result and not by whether a name is present.
    EXPECT_EQ(kParser.ParseUserProfile(R"({"givenName":"A","displayName":"A B"})", profile), 5002u);
    EXPECT_EQ(profile.displayName.str(), "A B");
    EXPECT_EQ(profile.serviceType, 3);
    // The mail address alone is enough for a profile.
    EXPECT_EQ(kParser.ParseUserProfile(R"({"mail":"a@x.test"})", profile), 0u);

    // The second argument is the code the request ended with. It is replaced by 5035 when the body
    // names ErrorItemNotFound; with another error code, or with a body that is not JSON, it comes
    // back unchanged.
    EXPECT_EQ(kParser.HandErrorCodeForGetEventRequest(R"({"error":{"code":"ErrorItemNotFound","message":"m"}})", 404),
              5035u);
    EXPECT_EQ(kParser.HandErrorCodeForGetEventRequest(R"({"error":{"code":"Other"}})", 404), 404u);
    EXPECT_EQ(kParser.HandErrorCodeForGetEventRequest("", 7), 7u);
}

TEST(GraphApiParser, AnUploadedAttachment) {
    TX_webservice::EventAttachment_s a;
    EXPECT_EQ(kParser.ParseUploadAttachmentResponse(
                  R"({"id":"att-1","name":"agenda.pdf","contentType":"application/pdf",)"
                  R"("lastModifiedDateTime":"2024-01-31T10:00:00Z"})",
                  a),
              0u);
    EXPECT_EQ(a.fileId.str(), "att-1");
    EXPECT_EQ(a.title.str(), "agenda.pdf");
    EXPECT_EQ(a.mimeType.str(), "application/pdf");
    // The answer says nothing about a kind; the parser sets this value for an uploaded file.
    EXPECT_EQ(a.attachmentKind, 2);
    // Seconds since 1970: midnight of that day is 1706659200, and ten hours add 36000.
    EXPECT_EQ(a.lastModified, 1706695200); // 2024-01-31T10:00:00Z
    TX_webservice::EventAttachment_s unnamed;
    // Unlike the id of a calendar, the id of an attachment is not enough by itself: this answer
    // has neither name nor content type and is refused.
    EXPECT_EQ(kParser.ParseUploadAttachmentResponse(R"({"id":"att-1"})", unnamed), 5002u);
}

// A downloaded attachment needs its Base64 content; the name is optional.
TEST(GraphApiParser, ADownloadedAttachment) {
    struct Case {
        const char *body;
        uint32_t result;
        const char *bytes, *name;
    } cases[] = {
        {R"({"contentBytes":"QUJD","name":"agenda.pdf"})", 0, "QUJD", "agenda.pdf"},
        {R"({"contentBytes":"QUJD"})", 0, "QUJD", ""},
        {R"({"name":"agenda.pdf"})", 5002, "", ""},
        {R"({"contentBytes":""})", 5002, "", ""},
        {R"([1])", 5002, "", ""},
        {"not json", 5002, "", ""},
    };
    for (const Case &c : cases) {
        Attachment_ a;
        EXPECT_EQ(kParser.ParseDownAttachmentResponse(c.body, a), c.result) << c.body;
        // The content is expected as the Base64 text that was received, not decoded.
        EXPECT_EQ(a.contentBytes.str(), c.bytes) << c.body;
        // For the answer that has a name but no content, the name is expected to be empty as well,
        // so a refused answer leaves neither field filled.
        EXPECT_EQ(a.name.str(), c.name) << c.body;
    }
}

// A calendar answer whose id or name is unusable says what it held; the item-not-found test says what it
// decided.
TEST(GraphApiParser, UnusableMembersAreNamedInTheLog) {
    // The capture has to exist before the calls whose lines it is to hold.
    logging::ScopedLogCapture log;
    CalendarResource_ calendar;
    // The id is a number where a text is needed. The log shows the value as JSON writes it, 7
    // without quotes, so the wrong type can be seen.
    EXPECT_EQ(kParser.ParseOutlookCalendarInfo(R"({"id":7})", calendar), 5002u);
    EXPECT_TRUE(log.Contains("ParseOutlookCalendarInfoInJson: Invalid calendar id: 7"));
    // An empty name is logged but does not refuse the calendar, since the id is what the rest
    // depends on: the result stays 0 and the id is set.
    EXPECT_EQ(kParser.ParseOutlookCalendarInfo(R"({"id":"cal-1","name":""})", calendar), 0u);
    EXPECT_EQ(calendar.id.str(), "cal-1");
    EXPECT_TRUE(log.Contains("ParseOutlookCalendarInfoInJson: Invalid calendar name: \"\""));
    EXPECT_EQ(kParser.HandErrorCodeForGetEventRequest(R"({"error":{"code":"ErrorItemNotFound"}})", 404), 5035u);
    EXPECT_TRUE(log.Contains("[MicrosoftGraphApiParser::HandErrorCodeForGetEventRequest], errorCode = 5035"));
}

TEST(GraphApiParser, CalendarColours) {
    // One parser serves all rows, because automatic colours are handed out in turn and remembered
    // by calendar id. The rows depend on their order: removing or moving an "auto" row changes the
    // colours of those after it.
    MicrosoftGraphApiParser parser;
    struct Case {
        const char *json;
        // A hexColor wins over the colour name: h1 is named lightRed but gets the id that belongs
        // to #0078d4. A hex value outside the palette, as with h2, is kept and has an empty id. An
        // unknown name falls back to the colour that lightBlue gives.
        const char *background, *colorId;
    } cases[] = {
        {R"({"id":"h1","hexColor":"#0078d4","color":"lightRed"})", "#0078d4", "14"},
        {R"({"id":"h2","hexColor":"#ffffff"})", "#ffffff", ""},
        {R"({"id":"n1","color":"lightBlue"})", "#0078d4", "14"},
        {R"({"id":"n2","color":"noSuchColour"})", "#0078d4", "14"},
        {R"({"id":"a1","color":"auto"})", "#00cc6a", "12"},
        {R"({"id":"a2","color":"Auto","isDefaultCalendar":true})", "#0078d4", "14"},
        {R"({"id":"a3","color":"AUTO"})", "#69797e", "19"}, // the primary calendar took a place too
        {R"({"id":"a1","color":"auto"})", "#00cc6a", "12"}, // seen again: its colour, the palette stays
        {R"({"id":"a4","color":"auto"})", "#fde300", "9"},
    };
    for (const Case &c : cases) {
        CalendarListResource_ calendar;
        // Asserted, because a row that fails to parse would shift the palette for the rows after
        // it.
        ASSERT_EQ(parser.ParseOutlookCalendarInfo(c.json, calendar), 0u) << c.json;
        EXPECT_EQ(calendar.backgroundColor.str(), c.background) << c.json;
        EXPECT_EQ(calendar.colorId.str(), c.colorId) << c.json;
    }
}

TEST(GraphApiParser, BatchAnswers) {
    const char *answer = R"({"responses":[
        {"id":"a","status":204,"body":{"value":[{"id":"e1"}],"@odata.nextLink":"https://h/next"}},
        {"id":"b","status":200},
        null,
        {"id":"c","status":"200","body":{"value":[]}}]})";
    std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> list;
    ASSERT_TRUE(kParser.ParseBatchListEventsResponse(answer, list));
    ASSERT_EQ(list.size(), 2u) << "the part without body adds nothing";
    // The HTTP status 204 is reported as 0, so a success reads the same whichever 2xx code the
    // part carried.
    EXPECT_EQ(list[0].status, 0);
    EXPECT_EQ(list[0].nextLink.str(), "https://h/next");
    EXPECT_EQ(list[0].events.size(), 1u);
    // The part is still listed, so its caller learns of it, with -1 in place of a status.
    EXPECT_EQ(list[1].status, -1) << "a status that is not a number";

    // The first hit has no resource id and falls back to its hitId, the second has no hitId and is
    // dropped, and the third has both, where the resource's own id wins.
    const char *search = R"({"responses":[
        {"status":200,"body":{"value":[{"hitsContainers":[{"hits":[{"hitId":"AAA/BBB","resource":{"subject":"s"}},{"resource":{"id":"x"}}]}]}]}},
        {"status":200,"body":{"value":[{"hitsContainers":[{"hits":[{"hitId":"C","resource":{"id":"own-id"}}]}]}]}}]})";
    std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> found;
    ASSERT_TRUE(kParser.ParseBatchSearchEventsResponse(search, found));
    ASSERT_EQ(found.size(), 1u) << "the parts fold into one";
    ASSERT_EQ(found[0].events.size(), 2u);
    // The slash in the hitId becomes a dash.
    EXPECT_EQ(found[0].events[0].id.str(), "AAA-BBB");
    EXPECT_EQ(found[0].events[1].id.str(), "own-id");
    {
        // Every body is read as a search reply of its own: its start line, and its refusal of a body
        // without "value", which adds nothing to the folded record.
        logging::ScopedLogCapture log;
        const char *partly = R"({"responses":[
            {"status":200,"body":{"value":[{"hitsContainers":[{"hits":[{"hitId":"D","resource":{}}]}]}]}},
            {"status":404,"body":{"error":{"code":"x"}}}]})";
        std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> folded;
        ASSERT_TRUE(kParser.ParseBatchSearchEventsResponse(partly, folded));
        ASSERT_EQ(folded.size(), 1u);
        // The failed part sets the status of the folded record although the part before it
        // succeeded, and the event already read stays. A caller can thus meet a failure code
        // together with events.
        EXPECT_EQ(folded[0].status, 404);
        ASSERT_EQ(folded[0].events.size(), 1u);
        EXPECT_EQ(folded[0].events[0].id.str(), "D");
        EXPECT_EQ(log.Count("ParseOutlookCalendarEventSearchResults: start parsing"), 2u);
        EXPECT_EQ(log.Count("ParseOutlookCalendarEventSearchResults: has no value member"), 1u);
    }

    // Parts that are not objects (a number, a text, a list) are skipped in every batch answer; reading
    // their status threw out of the parser.
    const char *odd = R"({"responses":[2,"x",[1],{"id":"d","status":200,"body":{"value":[]}}]})";
    std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> parts;
    ASSERT_TRUE(kParser.ParseBatchListEventsResponse(odd, parts));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].id.str(), "d");
    std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> searched;
    EXPECT_TRUE(kParser.ParseBatchSearchEventsResponse(odd, searched));
    std::vector<TX_webservice::OutlookCalendarBatchGetEventsResponse> got;
    ASSERT_TRUE(kParser.ParseBatchGetEventsResponse(odd, got));
    EXPECT_EQ(got.size(), 1u);

    std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> none;
    // "responses" has to be a list; an object is refused. The vector is still empty afterwards, so
    // the schedules parsed into it below can be counted from zero.
    EXPECT_FALSE(kParser.ParseBatchListEventsResponse(R"({"responses":{}})", none));
    EXPECT_FALSE(kParser.ParseGetScheduleResponse("not json", none));
    ASSERT_TRUE(kParser.ParseGetScheduleResponse(
        R"({"value":[{"scheduleId":"r","scheduleItems":[{"status":"oof","isPrivate":true,"start":{"dateTime":"2024-05-06T09:00:00.0000000","timeZone":"UTC"},"end":{"dateTime":"2024-05-06T10:00:00Z"}}]},
                     {"scheduleId":"e","scheduleItems":[]},{"scheduleId":"x","error":{"responseCode":"404"}}]})",
        none));
    ASSERT_EQ(none.size(), 2u) << "a schedule without items adds nothing";
    ASSERT_EQ(none[0].events.size(), 1u);
    EXPECT_EQ(none[0].events[0].start.str(), "2024-05-06T09:00:00Z");
    EXPECT_EQ(none[0].events[0].showAsCode, 2);
    // The item's isPrivate flag is turned into a sensitivity code, and "oof" gets the same show-as
    // code as in a normal event.
    EXPECT_EQ(none[0].events[0].sensitivityCode, 2);
    // The schedule's error code arrives as the text "404" and is read as a number. This differs
    // from the status of a batch part, where a text gives -1.
    EXPECT_EQ(none[1].status, 404);
}

TEST(GraphApiParser, BusyPeriodsInTheZoneAskedFor) {
    GoogleCalendarGetFreeBusyResponse_ response;
    EXPECT_EQ(kParser.ParseOutlookCalendarBusyStatus(R"({"value":[
        {"scheduleId":"room@x","scheduleItems":[
            {"status":"busy","start":{"dateTime":"2024-05-06T09:30:00.0000000","timeZone":"W. Europe Standard Time"},"end":{"dateTime":"2024-05-06T10:30:00.0000000"}},
            {"status":"tentative","start":{"dateTime":"2024-05-06T11:00:00","timeZone":"UTC"},"end":{"dateTime":"2024-05-06T12:00:00"}}]},
        {"scheduleId":"free@x","scheduleItems":[{"status":"free","start":{"dateTime":"2024-05-06T11:00:00","timeZone":"UTC"},"end":{"dateTime":"2024-05-06T12:00:00"}}]}]})",
                                                     response),
              0u);
    ASSERT_EQ(response.calendars.size(), 1u) << "a calendar without busy periods is left out";
    // The room has two items, but the tentative one does not count as busy.
    ASSERT_EQ(response.calendars[0].busy.size(), 1u);
    EXPECT_EQ(response.calendars[0].busy[0].start, 1714980600) << "09:30 in Berlin summer time is 07:30 UTC";
    // The end names no zone and is read in the zone of the start: 10:30 becomes 08:30 UTC, one
    // hour or 3600 seconds after 1714980600.
    EXPECT_EQ(response.calendars[0].busy[0].end, 1714984200);
    // A "value" that is null is refused, in contrast to an empty list of events, which is a valid
    // answer.
    EXPECT_EQ(kParser.ParseOutlookCalendarBusyStatus(R"({"value":null})", response), 5002u);
}

} // namespace graph_api_parser_test
