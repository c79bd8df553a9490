// The maker calendar service's own answers: attendees and group members, groups, attachments and
// export, room resources, subscription validity, searches, a folder and the service error body.

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Parsers/KaloCalendarApiParser.h"

namespace kalo_calendar_api_parser_test {

using namespace kalo_calendarapp;
using P = KaloCalendarApiParser;
using Text = Pmx::CStringT<char>;

// Of the six elements only Ann and cy survive. An unusable element is skipped without failing the
// page: bob has a status the parser does not know, and the last three carry no address. The frame
// table below then separates a bad page from a bad element.
TEST(KaloAttendees, MembersListTable) {
    logging::ScopedLogCapture log;
    std::vector<GoogleCalendarAttendee_> members;
    // Starts non-empty, so the later check for "" proves that the parser cleared it and did not
    // just leave it alone.
    Text token = "before";
    ASSERT_EQ(P::ParseKaloListGroupMembers(R"({"members":[
        {"email":"Ann@X.com","displayName":"Ann","responseStatus":"declined","optional":true,"additionalGuests":3,
         "timeProposal":{"start":"s","end":"e"},"comment":"c"},
        {"email":"bob@x.com","responseStatus":"Accepted"},
        {"email":"cy@x.com","timeProposal":{"start":"s"},"additionalGuests":-1},
        {"displayName":"no mail"}, null, 5]})",
                                           members, token),
              1);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].email.str(), "ann@x.com");
    // "declined" reads as 2, and "tentative" reads as 3 further down. The match is exact, which is
    // why bob's capitalised "Accepted" drops him.
    EXPECT_EQ(members[0].responseStatus, 2);
    EXPECT_EQ(members[0].optional, 1);
    EXPECT_EQ(members[0].additionalGuests, 3u);
    EXPECT_EQ(members[0].proposedEnd.str(), "e");
    EXPECT_EQ(members[1].email.str(), "cy@x.com");
    // A proposed time needs both ends. Cy sent only a start, so neither is kept.
    EXPECT_EQ(members[1].proposedStart.str(), "");
    // The count is unsigned, so -1 has to become 0 and must not wrap to a huge number of guests.
    EXPECT_EQ(members[1].additionalGuests, 0u);
    EXPECT_EQ(token.str(), ""); // no token in the answer
    // Only bob's unknown value is logged. Cy has no status at all, which is neither an error nor a
    // reason to drop the entry.
    EXPECT_EQ(log.Count("parse responseStatus error"), 1u);
    EXPECT_EQ(log.Count("parse displayName error"), 2u); // bob and cy, each read that far
    // Attendee addresses and names are personal and must stay out of the log. The second check
    // also covers the address in the case it was sent in.
    EXPECT_FALSE(log.Contains("ann@x.com"));
    EXPECT_FALSE(log.Contains("Ann"));

    // An empty array is a valid last page: result 1 and an empty token. A page that cannot be read
    // gives 0 and leaves the caller's token as it was, so the result has to be checked before the
    // token is used.
    struct {
        const char *json;
        int result;
        const char *token;
    } frames[] = {{R"({"members":[],"nextPageToken":""})", 1, ""},
                  {R"({"members":[],"nextPageToken":"t2"})", 1, "t2"},
                  {R"({"members":{}})", 0, "kept"},
                  {"[]", 0, "kept"},
                  {"{", 0, "kept"}};
    for (const auto &f : frames) {
        SCOPED_TRACE(f.json);
        Text t = "kept";
        std::vector<GoogleCalendarAttendee_> m;
        EXPECT_EQ(P::ParseKaloListGroupMembers(f.json, m, t), f.result);
        EXPECT_EQ(t.str(), f.token);
    }
    GoogleCalendarAttendee_ one;
    EXPECT_EQ(P::ParseKaloCalendarAttendee(R"({"email":"a@x","responseStatus":"tentative"})", one), 1);
    EXPECT_EQ(one.responseStatus, 3);
    // JSON null parses as text but is no attendee, so it is refused just like broken JSON.
    EXPECT_EQ(P::ParseKaloCalendarAttendee("null", one), 0);
    EXPECT_EQ(P::ParseKaloCalendarAttendee("{", one), 0);
}

// Group entries need both an address and a name, as non-empty strings. The second part runs three
// single-text readers through one table, because they share a signature but treat the output
// differently on failure.
TEST(KaloGroupsAndAttachments, TextMembersTable) {
    std::vector<KaloGroupInfo_> groups;
    EXPECT_EQ(P::ParseKaloListGroups(
                  R"({"groups":[{"groupEmail":"G@X.com","groupName":"G"},{"groupEmail":"h@x","groupName":""},
                                        {"groupEmail":1,"groupName":"x"},"x"]})",
                  groups),
              1);
    // Only the first entry stays: the second has an empty name, the third a numeric address, and
    // the fourth is not an object.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].email.str(), "g@x.com");
    EXPECT_EQ(P::ParseKaloListGroups(R"({"groups":{}})", groups), 0);

    using Reader = int (*)(const Text &, Text &);
    // On failure the upload and download readers leave the output untouched, while the export
    // reader clears it, even for text that is not JSON. Successful values come back exactly as
    // they were sent.
    struct {
        Reader read;
        const char *json;
        int result;
        const char *out;
    } cases[] = {
        {&P::ParseKaloUploadAttachmentsResponse, R"({"fileId":"f1"})", 1, "f1"},
        {&P::ParseKaloUploadAttachmentsResponse, R"({"fileId":""})", 0, "kept"},
        {&P::ParseKaloUploadAttachmentsResponse, R"({"fileId":5})", 0, "kept"},
        {&P::ParseKaloUploadAttachmentsResponse, "[1]", 0, "kept"},
        {&P::ParseKaloDownloadAttachment, R"({"data":"QUJD"})", 1, "QUJD"},
        {&P::ParseKaloDownloadAttachment, "{", 0, "kept"},
        {&P::ParseKaloExportIcsFileData, R"({"data":"BEGIN:VCALENDAR"})", 1, "BEGIN:VCALENDAR"},
        {&P::ParseKaloExportIcsFileData, R"({"data":""})", 0, ""},
        {&P::ParseKaloExportIcsFileData, "x", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // The seed shows which readers write on failure: "kept" means untouched, "" means cleared.
        Text out = "kept";
        EXPECT_EQ(c.read(c.json, out), c.result);
        EXPECT_EQ(out.str(), c.out);
    }
}

// Room resources come through two paths with different rules: the listing lowercases the room's
// address, while the search keeps its case. In both, a bad element is skipped and the answer still
// succeeds.
TEST(KaloRooms, ListingGetAndSearch) {
    std::vector<TX_webservice::KaloRoomResource_s> rooms;
    Text token = "kept";
    ASSERT_EQ(P::ParseKaloRoomResources(R"({"nextPageToken":"n","items":[
        {"resourceId":"r1","resourceName":"Big","resourceEmail":"Big@X.com","capacity":12,"floorName":"2"},
        {"resourceId":"","resourceName":"no id"},{"resourceName":"no id"},{"resourceId":"r4","capacity":-3},null]})",
                                        rooms, token),
              1);
    // r1 and r4 remain. The rooms with an empty or missing id and the null are dropped; r4 shows
    // that an id alone is enough.
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].resourceEmail.str(), "big@x.com");
    EXPECT_EQ(rooms[0].capacity, 12u);
    // The -3 of r4 becomes 0, as the field is unsigned.
    EXPECT_EQ(rooms[1].capacity, 0u);
    EXPECT_EQ(token.str(), "n");

    // A listing without "items" is a valid page with no rooms and still hands over its token.
    // "items" of the wrong type fails the page, and the token stays as it was.
    struct {
        const char *json;
        int result;
        const char *token;
    } frames[] = {{R"({"nextPageToken":"t"})", 1, "t"},
                  {R"({"items":{},"nextPageToken":"t"})", 0, "kept"},
                  {"[]", 0, "kept"},
                  {"{", 0, "kept"}};
    for (const auto &f : frames) {
        SCOPED_TRACE(f.json);
        Text t = "kept";
        std::vector<TX_webservice::KaloRoomResource_s> r;
        EXPECT_EQ(P::ParseKaloRoomResources(f.json, r, t), f.result);
        EXPECT_EQ(t.str(), f.token);
        EXPECT_TRUE(r.empty());
    }
    TX_webservice::KaloRoomResource_s one;
    EXPECT_EQ(P::ParseKaloRoomResource(R"({"resourceId":"r","floorSection":"E"})", one), 1);
    EXPECT_EQ(one.floorSection.str(), "E");
    TX_webservice::KaloRoomResource_s noId;
    EXPECT_EQ(P::ParseKaloRoomResource(R"({"resourceName":"x"})", noId), 0);

    // Capture starts only here, so lines from the listing calls above cannot affect the counts.
    logging::ScopedLogCapture log;
    std::vector<RoomResource_> found;
    ASSERT_EQ(P::ParseSearchRooms(R"({"items":[{"resourceId":"r1","resourceEmail":"Big@X.com","resourceName":""},
                                               {"resourceName":"secret room"}]})",
                                  found),
              1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].resourceEmail.str(), "Big@X.com"); // the search keeps the case
    // A room's answer names no person: the lines show the element or answer that failed.
    const Json::Value skipped = [] {
        // The log holds the element as the JSON library prints it, not as it was sent, so the
        // expected text is built with the same printer.
        Json::Value v(Json::objectValue);
        v["resourceName"] = "secret room";
        return v;
    }();
    EXPECT_EQ(log.Count("Failed to parse a room: " + skipped.toStyledString()), 1u);
    // Each kind of bad answer has its own line. The colon ending the first text keeps it from
    // matching the array message, which goes on with a comma.
    const struct {
        const char *answer, *line;
    } bad[] = {
        {R"({"rooms":[]})", " Invalid search room result: "},
        {R"({"items":{"resourceId":"x"}})", " Invalid search room result, an array is expected: "},
        {"{", " Failed to parse search room result"},
    };
    for (const auto &b : bad) {
        std::vector<RoomResource_> r;
        EXPECT_EQ(P::ParseSearchRooms(b.answer, r), 0) << b.answer;
        EXPECT_TRUE(log.Contains(b.line)) << b.answer;
    }
    // The whole refused answer is logged, not only the fixed prefix.
    Json::Value noItems(Json::objectValue);
    noItems["rooms"] = Json::Value(Json::arrayValue);
    EXPECT_TRUE(log.Contains(" Invalid search room result: " + noItems.toStyledString()));
}

// Calendar names can be personal, so unlike the room search a skipped calendar is logged with its
// content masked.
TEST(KaloCalendars, SearchAndFolder) {
    logging::ScopedLogCapture log;
    std::vector<CalendarResource_> calendars;
    ASSERT_EQ(P::ParseSearchCalendars(R"({"items":[{"id":"c1","summary":"Team"},{"summary":"No id"},"x"]})", calendars),
              1);
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0].summary.str(), "Team");
    // One line for the entry without an id and one for the plain string.
    EXPECT_EQ(log.Count("Failed to parse a calendar: *****"), 2u);
    std::vector<CalendarResource_> none;
    // The result tells whether the answer had the right shape, not whether it held anything: with
    // every element skipped it is still 1.
    EXPECT_EQ(P::ParseSearchCalendars(R"({"items":[{"summary":"a"}]})", none), 1);
    EXPECT_TRUE(none.empty());
    // Here a missing "items" is a failure, unlike in the room listing.
    EXPECT_EQ(P::ParseSearchCalendars(R"({"kind":"x"})", none), 0);
    EXPECT_EQ(P::ParseSearchCalendars(R"({"items":"x"})", none), 0);
    EXPECT_FALSE(log.Contains("No id"));

    CalendarFolder_ folder;
    EXPECT_EQ(P::ParseCalendarFolder(R"({"id":"f","name":"N","orderBy":"custom"})", folder), 1);
    EXPECT_EQ(folder.orderBy, 1);
    EXPECT_EQ(P::ParseCalendarFolder("[1]", folder), 0);
}

// The lifetime must be text made up of digits: a JSON number and "1h" are both refused.
// 99999999999 is above 2147483647, the largest int32_t, and is refused rather than cut short.
TEST(KaloSubscription, TimeToLiveTable) {
    struct {
        const char *json;
        int result, ttl;
    } cases[] = {
        {R"({"watches":[{"params":{"ttl":"3600"}}]})", 1, 3600},
        {R"({"watches":[{"params":{"ttl":3600}}]})", 0, -1},
        {R"({"watches":[{"params":{"ttl":"1h"}}]})", 0, -1},
        {R"({"watches":[{"params":{"ttl":"99999999999"}}]})", 0, -1},
        {R"({"watches":["x"]})", 0, -1},
        {R"({"watches":[{"params":"x"}]})", 0, -1},
        {R"({"watches":[]})", 0, -1},
        {R"({"watches":{}})", 0, -1},
        {"[]", 0, -1},
        {"{", 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // Neither a valid lifetime in the table nor the failure value, so the -1 on failure must
        // have been written by the parser.
        int32_t ttl = 7;
        EXPECT_EQ(P::ParseKaloSubscriptionTimeValidityInterval(c.json, ttl), c.result);
        EXPECT_EQ(ttl, c.ttl);
    }
}

// An error body counts only with a numeric code and a message; otherwise the earlier code and
// reason survive. The reason is optional and comes from the first entry of "errors", so the 404
// row is found but keeps "prior".
TEST(KaloServiceError, ErrorBodyTable) {
    struct {
        const char *body;
        bool found;
        uint32_t code;
        const char *reason;
    } cases[] = {
        {R"({"error":{"code":410,"message":"Resource has been deleted","errors":[{"reason":"deleted"},{"reason":"x"}]}})",
         true, 410, "deleted"},
        {R"({"error":{"code":404,"message":"Not found"}})", true, 404, "prior"},
        {R"({"error":{"code":400,"message":"m","errors":[{"reason":3}]}})", true, 400, "prior"},
        {R"({"error":{"code":"410","message":"m"}})", false, 1, "prior"},
        {R"({"error":{"code":410}})", false, 1, "prior"},
        {R"({"error":"bad"})", false, 1, "prior"},
        {R"({"items":[]})", false, 1, "prior"},
        {"not json", false, 1, "prior"},
        {"", false, 1, "prior"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        KMCalendarAPIErrorInfo_s info;
        info.errorCode = 1;
        info.errorReason = "prior";
        EXPECT_EQ(ParseKaloCalendarServiceErrorInfo(c.body, info), c.found);
        EXPECT_EQ(info.errorCode, c.code);
        EXPECT_EQ(info.errorReason.str(), c.reason);
    }
    // The service may quote a person's address in its message. The caller gets the full message,
    // while the log gets only the code and the reason.
    logging::ScopedLogCapture log;
    KMCalendarAPIErrorInfo_s info;
    ASSERT_TRUE(ParseKaloCalendarServiceErrorInfo(
        R"({"error":{"code":403,"message":"jane@x.com may not read this calendar","errors":[{"reason":"forbidden"}]}})",
        info));
    EXPECT_EQ(info.errorMsg.str(), "jane@x.com may not read this calendar");
    EXPECT_TRUE(log.Contains("ParseKaloCalendarServiceErrorInfo error code:403 error reason: forbidden"));
    EXPECT_FALSE(log.Contains("jane@x.com"));
}

} // namespace kalo_calendar_api_parser_test
