// The multipart/mixed batch answers: a table of answers, hostile ones among them (boundary
// missing, empty or with more after it, negative part lengths, truncated answers), and the three
// record kinds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Parsers/GoogleApiParser.h"

namespace google_batch_parser_test {

using kalo_calendarapp::GoogleApiParser;
using Text = Pmx::CStringT<char>;

// Names the same boundary that Body uses by default; the two must change together or the table's
// bodies no longer split.
const std::string kType = "multipart/mixed; boundary=batch_b1";

// A page with one event: "a" gives the page token "next-a" and the event id "a-e1", so a result
// can be traced back to its part.
std::string EventsJson(const char *id) {
    return std::string(R"({"nextPageToken":"next-)") + id + R"(","items":[{"id":")" + id + R"(-e1"}]})";
}

// One part: its MIME headers, then the inner HTTP response.
std::string Part(const std::string &contentId, const std::string &statusLine, const std::string &json,
                 const std::string &innerHeaders = "Content-Type: application/json; charset=UTF-8\r\n",
                 const std::string &outerHeaders = "Content-Type: application/http\r\n") {
    // The first blank line ends the part's MIME headers and the second ends the inner response's
    // headers. An empty statusLine still leaves its line break, which is how the table makes a
    // response without a status.
    return outerHeaders + "Content-ID: " + contentId + "\r\n\r\n" + statusLine + "\r\n" + innerHeaders + "\r\n" + json;
}

// Wraps the parts in text before the first delimiter and after the last, which must not become
// records. Passing false for closed leaves out the final delimiter, so the last part has no end.
std::string Body(const std::vector<std::string> &parts, bool closed = true, const std::string &boundary = "batch_b1") {
    std::string body = "preamble text\r\n";
    for (const auto &p : parts)
        body += "--" + boundary + "\r\n" + p + "\r\n";
    if (closed) body += "--" + boundary + "--\r\nepilogue";
    return body;
}

// The status is the parser's reading, not the raw HTTP number: 200 and 204 become 0, 404 stays
// 404, and a missing or unreadable status line gives -1.
struct Expect {
    std::string id;
    int status;
    size_t events;
};

// A result of 1 means the answer could be split, even if its parts are unusable; 0 goes with an
// empty record list. Records are expected in the order of the parts.
struct BatchCase {
    const char *name;
    std::string contentType;
    std::string body;
    int result;
    std::vector<Expect> records;
};

// A part lies between two delimiters, so text after the last delimiter yields no record and a lone
// closing line yields result 0. Delimiters with nothing usable between them still make a record,
// with an empty id, status -1 and no events.
std::vector<BatchCase> Cases() {
    const std::string ok = "HTTP/1.1 200 OK";
    const std::string a = Part("<response-calA>", ok, EventsJson("a"));
    // The id is expected as "calB": the "response-" prefix goes, and so does everything from the
    // next hyphen on.
    const std::string b = Part("<response-calB-2>", ok, EventsJson("b"));
    const std::string json = EventsJson("a");
    // Status and body are judged apart. "HTTP/1.1 abc" gives -1 yet its one event is still read,
    // while JSON cut short under a 200 gives 0 with no events. That is why boundary text within a
    // summary makes two records: the cut first half with status 0, and the remainder with an empty
    // id and -1.
    return {
        {"two parts in order", kType, Body({a, b}), 1, {{"calA", 0, 1}, {"calB", 0, 1}}},
        // The boundary is the rest of the value, as it stands.
        {"quotes are part of the boundary", R"(multipart/mixed; boundary="batch_b1")", Body({a}), 0, {}},
        {"boundary with blanks and quotes taken verbatim",
         R"(multipart/mixed; boundary=b "q" 1)",
         Body({a}, true, R"(b "q" 1)"),
         1,
         {{"calA", 0, 1}}},
        {"parameter after the boundary joins it", kType + "; charset=UTF-8", Body({a}), 0, {}},
        {"media type in capitals", "Multipart/Mixed; boundary=batch_b1", Body({a}), 0, {}},
        {"no boundary parameter", "multipart/mixed", Body({a}), 0, {}},
        {"empty boundary", "multipart/mixed; boundary=", Body({a}), 0, {}},
        {"another media type", "application/json; boundary=batch_b1", Body({a}), 0, {}},
        {"unterminated quoted boundary", R"(multipart/mixed; boundary="batch_b1)", Body({a}), 0, {}},
        {"boundary not in the body", "multipart/mixed; boundary=other", Body({a}), 0, {}},
        {"only the closing line", kType, "--batch_b1--\r\n", 0, {}},
        {"empty body", kType, "", 0, {}},
        {"closing line missing: the cut last part is left",
         kType,
         Body({a}, false) + "--batch_b1\r\n" + b.substr(0, 40),
         1,
         {{"calA", 0, 1}}},
        {"boundary text inside a value cuts the part there",
         kType,
         Body({Part("<response-calA>", ok, R"({"items":[{"id":"x","summary":"see --batch_b1 here"}]})")}),
         1,
         {{"calA", 0, 0}, {"", -1, 0}}},
        {"statuses",
         kType,
         Body({Part("<response-s204>", "HTTP/1.1 204 No Content", ""),
               Part("<response-s404>", "HTTP/1.1 404 Not Found", R"({"error":{"code":404}})"),
               Part("<response-bad>", "HTTP/1.1 abc", EventsJson("c")),
               Part("<response-nostatus>", "", EventsJson("d"))}),
         1,
         {{"s204", 0, 0}, {"s404", 404, 0}, {"bad", -1, 1}, {"nostatus", -1, 1}}},
        {"adjacent delimiters: negative length",
         kType,
         "--batch_b1\r\n--batch_b1\r\n" + a + "\r\n--batch_b1--",
         1,
         {{"", -1, 0}, {"calA", 0, 1}}},
        {"boundaries too close for a part", kType, "--batch_b1--batch_b1--", 1, {{"", -1, 0}}},
        {"part without header block", kType, Body({"\r\n" + ok + "\r\n\r\n" + json}), 1, {{"", 0, 1}}},
        {"part without blank line", kType, Body({"Content-ID: <response-x>"}), 1, {{"", -1, 0}}},
        // A part's own headers are not judged: a declared length or a nested type changes nothing.
        {"declared lengths and nested types are not judged",
         kType,
         Body({Part("<response-calA>", ok, json, "Content-Length: 99999\r\n"),
               Part("<response-calB>", ok, json, "Content-Length: -5\r\n"),
               Part("<response-calC>", ok, json, "", "Content-Length: 4096\r\n"),
               Part("<response-calD>", ok, json, "", "Content-Type: multipart/mixed; boundary=inner\r\n"),
               Part("<response-calE>", ok, "--inner\r\n" + a + "\r\n--inner--",
                    "Content-Type: multipart/mixed; boundary=inner\r\n")}),
         1,
         {{"calA", 0, 1}, {"calB", 0, 1}, {"calC", 0, 1}, {"calD", 0, 1}, {"calE", 0, 0}}},
        {"inner JSON not readable", kType, Body({Part("<response-calA>", ok, "{\"items\":[")}), 1, {{"calA", 0, 0}}},
    };
}

TEST(GoogleBatchAnswer, ListEventsTable) {
    for (const auto &c : Cases()) {
        SCOPED_TRACE(c.name);
        GoogleApiParser parser;
        std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> out;
        EXPECT_EQ(parser.ParseBatchListEventsResponse(c.body, c.contentType, out), c.result);
        // Stops the case on a different count, since the loop indexes the expected records by the
        // position in out.
        ASSERT_EQ(out.size(), c.records.size());
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(out[i].calendarId.str(), c.records[i].id);
            EXPECT_EQ(out[i].statusCode, c.records[i].status);
            EXPECT_EQ(out[i].events.size(), c.records[i].events);
        }
    }
}

TEST(GoogleBatchAnswer, PagesTokensAndLogLines) {
    logging::ScopedLogCapture log;
    GoogleApiParser parser;
    std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> out;
    // The second part begins with a blank line, so it has no MIME headers, and its status line is
    // not followed by a blank line, so no inner header block is found either. Each lack is logged
    // once.
    const std::string body = Body({Part("<response-calA>", "HTTP/1.1 200 OK", EventsJson("a")), "\r\nHTTP/1.1 200 OK"});
    ASSERT_EQ(parser.ParseBatchListEventsResponse(body, kType, out), 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].nextPageToken.str(), "next-a");
    EXPECT_EQ(out[0].events[0].id.str(), "a-e1");
    EXPECT_EQ(log.Count("ParseGoogleBatchResponseHeader input is empty"), 1u);
    EXPECT_EQ(log.Count("ParseGoogleBatchRepsonseHeaderOfBody responseHeader is empty"), 1u);
    // The second part's empty body still goes to the page parser, which says so.
    EXPECT_TRUE(log.Contains("[GoogleApiParser::ParseGoogleCalendarData] Failed to parse JSON data for:"));
    // The event id was parsed but must not appear in the log.
    EXPECT_FALSE(log.Contains("a-e1"));

    // Cleared so that the count below belongs to the call with the wrong content type alone.
    log.Clear();
    EXPECT_EQ(parser.ParseBatchListEventsResponse(body, "text/plain", out), 0);
    EXPECT_EQ(log.Count("ParseBatchListEventsResponse can't find [multipart/mixed; boundary=] in headers"), 1u);
}

TEST(GoogleBatchAnswer, PatchAndUserSettingsRecords) {
    GoogleApiParser parser;
    std::vector<TX_webservice::GCCalendarBatchResponse_s> patched;
    // Three outcomes in one answer: a patched event, a refused one, and a 200 with an empty body
    // that declares ten bytes. The last still counts as result 0, because the declared length is
    // not compared with the body.
    ASSERT_EQ(parser.ParseGoogleBatchPatchEventsResponse(
                  Body({Part("<response-p1>", "HTTP/1.1 200 OK", R"({"id":"ev1","summary":"S"})"),
                        Part("<response-p2>", "HTTP/1.1 403 Forbidden", R"({"error":{}})"),
                        Part("<response-p3>", "HTTP/1.1 200 OK", "", "Content-Length: 10\r\n")}),
                  kType, patched),
              1);
    ASSERT_EQ(patched.size(), 3u);
    EXPECT_EQ(patched[0].requestId.str(), "p1");
    EXPECT_EQ(patched[0].result, 0);
    EXPECT_EQ(patched[0].event.summary.str(), "S");
    EXPECT_EQ(patched[1].result, 403);
    // The error part still gets a record, so results stay aligned with the requests, but its event
    // remains empty.
    EXPECT_EQ(patched[1].event.id.str(), "");
    EXPECT_EQ(patched[2].result, 0);
    std::vector<TX_webservice::GCCalendarBatchResponse_s> none;
    // A single delimiter encloses no part, so the call returns 0 and adds nothing to the output.
    EXPECT_EQ(parser.ParseGoogleBatchPatchEventsResponse("--x\r\n", "multipart/mixed; boundary=x", none), 0);
    EXPECT_TRUE(none.empty());

    std::vector<kalo_calendarapp::GCCalendarBatchGetUserSettingsResponse_s> settings;
    ASSERT_EQ(GoogleApiParser::ParseBatchGetCalendarUserSettingsResponse(
                  Body({Part("<response-u1>", "HTTP/1.1 200 OK", R"({"id":"workingHours","value":"9-17"})"),
                        Part("<response-u2>", "HTTP/1.1 404 Not Found", R"({"error":{}})")}),
                  kType, settings),
              1);
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].calendarId.str(), "u1");
    // The part's id is stored in this field as well as in calendarId.
    EXPECT_EQ(settings[0].text3.str(), "u1");
    // The part's JSON names the setting in "id", and its "value" lands in the field for that
    // setting.
    EXPECT_EQ(settings[0].workingHours.str(), "9-17");
    EXPECT_EQ(settings[1].statusCode, 404);
    EXPECT_EQ(settings[1].workingHours.str(), "");
}

// The answer names the number of its parts: past the most a batch holds, the rest is ignored, once logged;
// up to it every part is a record.
TEST(GoogleBatchAnswer, PartsPastTheBoundAreIgnored) {
    const size_t max = GoogleApiParser::kMaxBatchParts;
    const std::string ok = "HTTP/1.1 200 OK";
    // Builds n parts whose ids run from c0 to c(n-1), so the ids show which parts were kept.
    const auto parts = [&](size_t n) {
        std::vector<std::string> out;
        for (size_t i = 0; i < n; ++i)
            out.push_back(Part("<response-c" + std::to_string(i) + ">", ok, EventsJson("a")));
        return out;
    };
    const char *excess = "ParseBatchListEventsResponse more parts than a batch holds";
    // The unclosed answer has max + 1 delimiters and so only max complete parts, which is why
    // nothing is logged for it. Closing the same answer completes one more part, and the excess is
    // logged once. The body of plain x characters holds no "--x" at all, yet fills the bound,
    // because the boundary text alone is what gets matched.
    struct {
        const char *name;
        std::string contentType, body;
        size_t records, logged;
    } cases[] = {
        {"as many parts as a batch holds", kType, Body(parts(max)), max, 0},
        {"the most a batch holds, not closed", kType, Body(parts(max + 1), false), max, 0},
        {"one part more", kType, Body(parts(max + 1)), max, 1},
        {"a one-character boundary throughout a large answer", "multipart/mixed; boundary=x", std::string(1 << 20, 'x'),
         max, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture log;
        GoogleApiParser parser;
        std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> out;
        // Going past the bound is not a failure: the call still returns 1 with the parts it kept.
        EXPECT_EQ(parser.ParseBatchListEventsResponse(c.body, c.contentType, out), 1);
        ASSERT_EQ(out.size(), c.records);
        EXPECT_EQ(log.Count(excess), c.logged);
        // The other body has no real parts, so there are no ids or events to compare.
        if (c.contentType == kType) {
            EXPECT_EQ(out.front().calendarId.str(), "c0");
            // The last kept id is c(max-1), which shows that the first parts are kept and the
            // surplus is dropped from the end.
            EXPECT_EQ(out.back().calendarId.str(), "c" + std::to_string(max - 1));
            EXPECT_EQ(out.back().events.size(), 1u);
        }
    }
    // The bound is the splitter's, so the other record kinds keep to it too.
    std::vector<TX_webservice::GCCalendarBatchResponse_s> patched;
    // Here the boundary is a single hyphen and the body is nothing but hyphens, so matches far
    // outnumber the bound.
    ASSERT_EQ(GoogleApiParser().ParseGoogleBatchPatchEventsResponse(std::string(4096, '-'),
                                                                    "multipart/mixed; boundary=-", patched),
              1);
    EXPECT_EQ(patched.size(), max);
    std::vector<kalo_calendarapp::GCCalendarBatchGetUserSettingsResponse_s> settings;
    // Three parts too many, cut to the same bound by the settings parser.
    ASSERT_EQ(GoogleApiParser::ParseBatchGetCalendarUserSettingsResponse(Body(parts(max + 3)), kType, settings), 1);
    EXPECT_EQ(settings.size(), max);
}

// The header name matches in either case, and blanks, angle brackets and a leading "response-" are
// removed from the value before it is cut at the next hyphen: "<response-abc-1>" gives "abc" and
// "<x-y>" gives "x".
TEST(GoogleBatchAnswer, PartHeaderReader) {
    struct {
        const char *header;
        const char *id;
    } ids[] = {
        {"Content-ID: <response-abc>", "abc"}, {"content-id:   <response-abc-1>  ", "abc"},
        {"Content-ID: plain", "plain"},        {"Content-ID: <x-y>", "x"},
        {"Content-ID: <response->", ""},       {"X-Other: v", "unchanged"},
    };
    for (const auto &c : ids) {
        SCOPED_TRACE(c.header);
        GoogleApiParser::HeaderMap headers;
        // Preset so that a block without a Content-ID can be told from one with an empty id: the
        // first leaves this text, the second clears it. Both return 1.
        Text id = "unchanged";
        EXPECT_EQ(GoogleApiParser::ParseGoogleBatchResponseHeader(c.header, headers, id), 1);
        EXPECT_EQ(id.str(), c.id);
    }
    GoogleApiParser::HeaderMap headers;
    Text id;
    // Reading goes on past the blank line, and the first of two equal names wins, so A stays 1. A
    // line without a colon becomes a key as it stands, trailing blank included, while a name and
    // value around a colon are trimmed: " B :  x " gives B and x.
    EXPECT_EQ(GoogleApiParser::ParseGoogleBatchResponseHeader("A: 1\r\n\r\nA: 2\r\nNoColon \r\n B :  x ", headers, id),
              1);
    EXPECT_EQ(headers.at("A").str(), "1");
    EXPECT_EQ(headers.count("NoColon "), 1u);
    EXPECT_EQ(headers.at("B").str(), "x");
    // Only an empty header text returns 0.
    EXPECT_EQ(GoogleApiParser::ParseGoogleBatchResponseHeader("", headers, id), 0);
}

} // namespace google_batch_parser_test
