// The maker's meetings found in calendar texts: join links and their numbers, passcodes and
// original numbers, personal links, links rewritten by mail-security services and Google's
// redirect, event-directory links, conference data and huddle links; and no such value in the log.

#include <gtest/gtest.h>

#include <random>
#include <regex>

#include <pmx/Logging.h>

#include "Calendar/Core/GOOGCalendarEvent_s.h"
#include "FakeCalendarWebService.h"
#include "ModuleFixture.h"
#include "Calendar/Core/CKMCalenderUtility.h"

namespace meeting_link_in_event_test {

using Text = Pmx::CStringT<char>;

// The tested functions are called on the class itself and use the web service last handed to Init,
// so that pointer is shared state. TearDown clears it while m_web still lives; a test that swaps
// in another service must put m_web back before its later checks.
class MeetingLinks : public ::testing::Test {
protected:
    void SetUp() override { CKMCalenderUtility::Init(&m_web); }
    void TearDown() override { CKMCalenderUtility::Init(nullptr); }
    calendar_fake::FakeCalendarWebService m_web;
};

TEST_F(MeetingLinks, FoundInEventBodies) {
    struct Case {
        const char *name;
        std::string body;
        int64_t meetNo;
        const char *joinUrl;
        const char *passcode;
        const char *personalLink;
        int64_t omn;
    };
    // Nine and twelve digits are taken, eight and thirteen refused, and a longer run isn't cut
    // down: 1234567890123 gives 0, not its first twelve digits. Link and passcode end by different
    // rules: ?pwd=ab_cd keeps ab_cd in the join link but yields the passcode ab, and
    // omn=987654321x ends the link before the x. A refused link leaves the join link, passcode and
    // personal link empty.
    const Case cases[] = {
        {"plain join link", "Join: https://kalo.example/j/123456789 today", 123456789, "https://kalo.example/j/123456789",
         "", "", 0},
        {"twelve digits, then a query", "https://kalo.example/j/123456789012?x=1", 123456789012,
         "https://kalo.example/j/123456789012", "", "", 0},
        {"eight digits are no meeting", "https://kalo.example/j/12345678", 0, "", "", "", 0},
        {"thirteen digits are no meeting", "https://kalo.example/j/1234567890123", 0, "", "", "", 0},
        {"the /w/ form", "see https://kalo.example/w/987654321", 987654321, "https://kalo.example/w/987654321", "", "",
         0},
        {"a bad /j/ part hides a later /w/ part", "https://kalo.example/j/12/w/987654321", 0, "", "", "", 0},
        {"passcode: the link runs past an underscore, the passcode stops before it",
         "https://kalo.example/j/123456789?pwd=ab_cd more", 123456789, "https://kalo.example/j/123456789?pwd=ab_cd", "ab",
         "", 0},
        {"omn before pwd: the link ends after the passcode",
         "https://kalo.example/j/123456789?omn=987654321&pwd=Secret1", 123456789,
         "https://kalo.example/j/123456789?omn=987654321&pwd=Secret1", "Secret1", "", 987654321},
        {"pwd before omn: the link ends after the omn digits",
         "https://kalo.example/j/123456789?pwd=Secret1&omn=987654321x", 123456789,
         "https://kalo.example/j/123456789?pwd=Secret1&omn=987654321", "Secret1", "", 987654321},
        {"an HTML-escaped passcode key is stored plain", "https://kalo.example/j/123456789?x=1&amp;pwd=abc", 123456789,
         "https://kalo.example/j/123456789?x=1&pwd=abc", "abc", "", 0},
        {"an encoded passcode key is stored plain", "https://kalo.example/j/123456789?pwd%3Dabc", 123456789,
         "https://kalo.example/j/123456789?pwd=abc", "abc", "", 0},
        {"personal link in capitals", "https://kalo.example/my/Team.Room", 0, "https://kalo.example/my/Team.Room", "",
         "team.room", 0},
        {"personal link of digits only", "https://kalo.example/my/12345", 0, "", "", "", 0},
        {"personal link of 41 bytes", "https://kalo.example/my/" + std::string(41, 'a'), 0, "", "", "", 0},
        {"line breaks and HTML breaks separate words", "Meeting<br>https://kalo.example/j/123456789\r\nPasscode: x",
         123456789, "https://kalo.example/j/123456789", "", "", 0},
        {"a safe-links wrapped link",
         "https://eur01.safelinks.protection.example/?url=https%3A%2F%2Fkalo.example%2Fj%2F123456789%3Fpwd%3Dzz&data=1",
         123456789, "https://kalo.example/j/123456789?pwd=zz", "zz", "", 0},
        {"no link at all", "Lunch with the team", 0, "", "", "", 0},
    };
    for (const Case &c : cases) {
        // A new event for each row, because a number already in the event steers which link is
        // taken.
        GOOGCalendarEvent_s event;
        // The result is true even for a text with no link at all, so a caller learns only from
        // _meetNo or the link fields whether something was found.
        EXPECT_TRUE(CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(c.body, event));
        EXPECT_EQ(event._meetNo, c.meetNo) << c.name;
        EXPECT_EQ(event._join_url.str(), c.joinUrl) << c.name;
        EXPECT_EQ(event._password.str(), c.passcode) << c.name;
        EXPECT_EQ(event._personal_link.str(), c.personalLink) << c.name;
        EXPECT_EQ(event._meetingOmn, c.omn) << c.name;
        if (c.joinUrl[0]) {
            EXPECT_EQ(event._join_domain.str(), "kalo.example") << c.name;
        }
        EXPECT_EQ(event._url_has_password, c.passcode[0] ? 1 : 0) << c.name;
    }
}

// A host that carries the maker's link paths but is a partner's (a pattern of the table without
// wildcards, read as a host) gives no meeting, whatever its digits.
TEST_F(MeetingLinks, PartnerHostsGiveNoMeeting) {
    // Counts the hosts really tested; the loop would otherwise pass unnoticed if the set were
    // empty or each pattern had a wildcard.
    size_t tried = 0;
    for (const std::string &pattern : CKMCalenderUtility::m_setNotKaloDomain) {
        if (pattern.find('*') != std::string::npos) continue;
        std::string host;
        // Dropping the backslashes turns an escaped dot back into a plain one: a pattern written
        // a\.b gives the host a.b.
        for (char c : pattern)
            if (c != '\\') host += c;
        GOOGCalendarEvent_s event;
        CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation("https://" + host + "/j/123456789", event);
        EXPECT_EQ(event._meetNo, 0) << host;
        ++tried;
    }
    EXPECT_GT(tried, 0u);
}

// A link and a description are read whole, however long: the partner hosts are searched with a matcher whose
// time grows with the text and whose stack does not (a backtracking one recursed once per byte and ran off the
// stack on a link of some tens of kilobytes, and took seconds over a description of many long links).
TEST_F(MeetingLinks, LongLinksAndManyLinksAreReadWhole) {
    // The prefix is 38 bytes long, so the first row adds 4058 bytes to reach exactly 4096 and the
    // second reaches 4097. The pair would show a limit at 4 KB, and the third row goes far past
    // it.
    const std::string link = "https://kalo.us/j/123456789?pwd=abc&x=";
    // 19 bytes of scheme and name, 4062 of filler and 20 of domain and path make 4101 bytes. Its
    // number, 555555555, would give away a partner link taken by mistake.
    const std::string partner = "https://ringcentral" + std::string(4092 - 30, 'a') + ".kalo.us/j/555555555";
    std::string sixteen, partners;
    for (int i = 0; i < 16; ++i) {
        // Each link has its own number, 111111111 to 111111126, so the expected 111111111 proves
        // that the first one is taken.
        sixteen += "https://kalo.us/j/" + std::to_string(111111111 + i) + "?x=" + std::string(4092 - 30, 'b') + " ";
        partners += partner + " ";
    }
    // The ringcentral rows differ in what follows the filler. Without .kalo.us the link is taken,
    // with it the result is 0, and a carriage return before .kalo.us breaks the partner match, so
    // the number comes back.
    const struct {
        std::string text;
        int64_t number;
    } cases[] = {
        {link + std::string(4096 - link.size(), 'a'), 123456789},
        {link + std::string(4097 - link.size(), 'a'), 123456789},
        {link + std::string(1 << 20, 'a'), 123456789},
        {"https://ringcentral" + std::string(60000, 'a') + "/j/123456789", 123456789}, // not under the maker's domain
        {"https://ringcentral" + std::string(60000, 'a') + ".kalo.us/j/123456789", 0},
        {"https://ringcentral" + std::string(1 << 20, '.') + ".kalo.us/j/123456789", 0},
        {sixteen, 111111111},                                 // 16 links of 4 KB: the first
        {partners + link, 123456789},                         // 16 partner links of 4 KB, then the maker's
        {"https://ringcentral" + std::string(60000, 'a') + "\r.kalo.us/j/123456789", 123456789},
    };
    for (const auto &c : cases) {
        GOOGCalendarEvent_s event;
        CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(c.text, event);
        EXPECT_EQ(event._meetNo, c.number) << c.text.size();
    }
}

// A link is refused exactly when an ECMAScript search of a partner pattern finds a match in it, on links built of
// the patterns' own pieces, line breaks and other characters.
TEST_F(MeetingLinks, PartnerHostsAreThoseThePatternsMatch) {
    // Compiled once up front, because each of the 5000 rounds searches with them until one
    // matches.
    std::vector<std::regex> patterns;
    // The dot of an ECMAScript pattern matches neither \n nor \r, so these two pieces build hosts
    // that hold a pattern's parts in order and still don't match across the break.
    std::vector<std::string> pieces = {"\n", "\r", "x", ".", "-"};
    for (const std::string &pattern : CKMCalenderUtility::m_setNotKaloDomain) {
        patterns.emplace_back(pattern, std::regex::ECMAScript);
        std::string plain;
        // Backslashes and stars go, dots stay as cutting points: a pattern foo.*\.bar becomes
        // foo..bar and yields the pieces foo and bar, the empty part between the two dots being
        // skipped.
        for (char c : pattern)
            if (c != '\\' && c != '*') plain += c;
        for (size_t from = 0; from < plain.size();) {
            // find gives npos after the last dot, and min turns that into the end of the text.
            // Without it, dot + 1 would wrap round to 0 and the loop would start again for ever.
            const size_t dot = std::min(plain.find('.', from), plain.size());
            if (dot > from) pieces.push_back(plain.substr(from, dot - from));
            from = dot + 1;
        }
    }
    // A fixed seed and a plain remainder, rather than a library distribution, repeat the same
    // draws on each run, so a failing URL can be reached again. The hosts also depend on the order
    // of the pattern set, which decides the order of pieces.
    std::mt19937 random(20261230);
    for (int round = 0; round < 5000; ++round) {
        std::string host;
        for (size_t n = random() % 7; n > 0; --n)
            host += pieces[random() % pieces.size()];
        const std::string url = "https://" + host + "/j/123456789";
        bool partner = false;
        for (const auto &re : patterns)
            partner = partner || std::regex_search(url, re);
        MeetingInfoInEvent info;
        ASSERT_EQ(CKMCalenderUtility::ParseNormalMeetingInfoFromPlainURL(url, info), !partner) << url;
    }
}

TEST_F(MeetingLinks, AnEventThatKnowsItsNumberTakesItsOwnLink) {
    GOOGCalendarEvent_s event;
    // With 222222222 known beforehand the first link is passed over, although it would win in an
    // event without a number.
    event._meetNo = 222222222;
    CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(
        "https://kalo.example/j/111111111 and https://kalo.example/j/222222222?pwd=p2", event);
    EXPECT_EQ(event._meetNo, 222222222);
    EXPECT_EQ(event._password.str(), "p2");

    // No link matches the known unique number: the first usable one wins and the number is dropped.
    GOOGCalendarEvent_s other;
    other._unique_meeting_num = 333333333;
    CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(
        "https://kalo.example/j/111111111 https://kalo.example/j/222222222", other);
    EXPECT_EQ(other._meetNo, 111111111);
    EXPECT_EQ(other._unique_meeting_num, 0);

    // A number and a different unique number: the unique one becomes the original number.
    GOOGCalendarEvent_s known;
    known._meetNo = 111111111;
    known._unique_meeting_num = 999999999;
    CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation("https://kalo.example/j/111111111", known);
    // The link has no omn parameter, so 999999999 can come only from the unique number.
    EXPECT_EQ(known._meetingOmn, 999999999);
}

TEST_F(MeetingLinks, GoogleRedirectAndEventDirectoryLinks) {
    GOOGCalendarEvent_s wrapped;
    // The first redirect leads to a page without a meeting, so the parser has to go on to the
    // second. There %3Fpwd%3Dq1 decodes to ?pwd=q1, and &sa=D, which belongs to the redirect, must
    // not reach the passcode.
    EXPECT_TRUE(CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite(
        "<a href=\"https://www.google.com/url?q=https://nothing.example/page\">x</a> "
        "<a href=\"https://www.google.com/url?q=https%3A%2F%2Fkalo.example%2Fj%2F123456789%3Fpwd%3Dq1&sa=D\">join</a>",
        wrapped));
    EXPECT_EQ(wrapped._meetNo, 123456789);
    EXPECT_EQ(wrapped._password.str(), "q1");
    GOOGCalendarEvent_s twice;
    // Two layers of encoding: %253A becomes %3A in the first pass and a colon in the second, so a
    // single pass would leave the target still encoded.
    EXPECT_TRUE(CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite(
        "url=https%3A%2F%2Fwww.google.com%2Furl%3Fq%3Dhttps%253A%252F%252Fkalo.example%252Fj%252F987654321>", twice));
    EXPECT_EQ(twice._meetNo, 987654321);

    // A decoder that reports a failure on the outer layer but still hands out its text: the text is
    // decoded again, as the second pass alone decides.
    struct OuterFailingDecoder : calendar_fake::FakeCalendarWebService {
        // For the text below, the outer pass leaves %3A in its output and reports false, while the
        // inner pass leaves none. A parser that gave up at the first false would find no meeting.
        bool URLDecode(const Text &text, Text &out, int option) override {
            const bool ok = FakeCalendarWebService::URLDecode(text, out, option);
            return ok && out.Find("%3A") == Text::npos;
        }
    } outerFailing;
    CKMCalenderUtility::Init(&outerFailing);
    GOOGCalendarEvent_s stillDecoded;
    EXPECT_TRUE(CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite(
        "url=https%3A%2F%2Fwww.google.com%2Furl%3Fq%3Dhttps%253A%252F%252Fkalo.example%252Fj%252F987654321>",
        stillDecoded));
    EXPECT_EQ(stillDecoded._meetNo, 987654321);
    // outerFailing is a local of this test, so it must not stay registered, and the checks below
    // expect the ordinary fake.
    CKMCalenderUtility::Init(&m_web);

    // A redirect rewritten by the URL-defense service: its escapes are turned back, then decoded twice.
    GOOGCalendarEvent_s defended;
    // The prefix is read from the utility's own table, so the test follows a change there. In the
    // rest, -253A turns into %253A, then %3A, then a colon.
    EXPECT_TRUE(CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite(
        "see " + CKMCalenderUtility::m_encodeProofPointSymbols[0].str() +
            "https-253A-252F-252Fkalo.example-252Fj-252F123456789> now",
        defended));
    EXPECT_EQ(defended._meetNo, 123456789);

    GOOGCalendarEvent_s directory;
    // Two view links stand in the text and the later one wins; the host link between them is
    // stored apart as the join link.
    EXPECT_TRUE(CKMCalenderUtility::ParseEventDirectoryFromCalendar(
        "https://events.example/ev/first https://events.example/s/host-join https://events.example/ev/second", directory));
    EXPECT_EQ(directory._strEventDirectMeetingViewUrl.str(), "https://events.example/ev/second");
    EXPECT_EQ(directory._strEventDirectMeetingJoinUrl.str(), "https://events.example/s/host-join");
    EXPECT_EQ(directory._has_event_directory_link, 1);
    // A host link alone still returns true but isn't stored; above, it was kept beside a view
    // link.
    GOOGCalendarEvent_s hostOnly;
    EXPECT_TRUE(CKMCalenderUtility::ParseEventDirectoryFromCalendar("https://events.example/s/host-join", hostOnly));
    EXPECT_TRUE(hostOnly._strEventDirectMeetingJoinUrl.IsEmpty());
    GOOGCalendarEvent_s attendee;
    CKMCalenderUtility::ParseEventDirectoryFromCalendar("https://events.example/ejl/abc", attendee);
    EXPECT_EQ(CKMCalenderUtility::GetRoDoruCalendarEventType(attendee), 2);
    // A path counts when it holds /ej, then at most one character that isn't a line break, then a
    // slash, in lower case and at any position. /ejxy/abc fails with two characters in between,
    // while /ejxy/ej1/ passes on its second part. The two long paths, a megabyte of slashes and
    // 500,000 bytes of near misses, put the deciding part at the very end.
    const struct {
        std::string path;
        bool attendee;
    } paths[] = {
        {"/ejx/abc", true},   {"/ejxy/abc", false},  {"/ej/", true},          {"a/ejl/", true},
        {"/ej\n/", false},    {"/ej\r/", false},     {"/ej", false},          {"/eJx/", false},
        {"/ej/ej", true},     {"/ejxy/ej1/", true},  {std::string(1 << 20, '/') + "ej", false},
        {[] { std::string s; for (int i = 0; i < 100000; ++i) s += "/ejxy"; return s + "/ej/"; }(), true},
    };
    for (const auto &c : paths)
        EXPECT_EQ(CKMCalenderUtility::IsEventDirectoryAttendeeJoinUrl(c.path), c.attendee) << c.path.substr(0, 16);
}

TEST_F(MeetingLinks, ConversionOrderOfTheProviders) {
    // Google conference data of the maker's meeting wins over the description.
    TX_webservice::GoogleCalendarEvent_s google;
    google.id = "g1";
    // The conference data says 555555555 and the description 111111111, so the number in the
    // result shows which source was used.
    google.conferenceId = "555555555";
    google.conferenceSolutionName = "KALO meeting";
    google.videoEntryUri = "https://kalo.example/j/555555555?pwd=cd";
    google.description = "https://kalo.example/j/111111111";
    GOOGCalendarEvent_s fromGoogle;
    CKMCalenderUtility::ConvertFromTXGoogleEventToGooGCalEvent(google, fromGoogle, EventDataFilter{});
    EXPECT_EQ(fromGoogle._meetNo, 555555555);
    EXPECT_EQ(fromGoogle._from_conference_data, 1);
    EXPECT_EQ(fromGoogle._url_has_password, 1);

    // An Outlook event without a meeting in its body takes the one of its location.
    TX_webservice::OutlookCalendarEvent_s outlook;
    outlook.id = "o1";
    outlook.subject = "Weekly";
    outlook.body = "Agenda only";
    outlook.location = "Room 4; https://kalo.example/j/444444444";
    outlook.sensitivity = "private";
    GOOGCalendarEvent_s fromOutlook;
    CKMCalenderUtility::ConvertFromOutlookCalEventToGooGCalEvent(outlook, fromOutlook, EventDataFilter{});
    EXPECT_EQ(fromOutlook._meetNo, 444444444);
    EXPECT_EQ(fromOutlook._meeting_url.str(), "https://kalo.example/j/444444444");
    EXPECT_EQ(fromOutlook._is_private, 1);
    EXPECT_EQ(fromOutlook._private_flag_copy, 1);
    EXPECT_EQ(fromOutlook._guests_can_invite_others, 0); // not the organizer

    // A location without a meeting may carry a huddle link.
    TX_webservice::GoogleCalendarEvent_s huddle;
    huddle.location = "https://kalo.example/js/abc https://kalo.example/other";
    GOOGCalendarEvent_s fromHuddle;
    CKMCalenderUtility::ConvertFromTXGoogleEventToGooGCalEvent(huddle, fromHuddle, EventDataFilter{});
    EXPECT_EQ(fromHuddle._huddle_url.str(), "https://kalo.example/js/abc");
}

TEST_F(MeetingLinks, PasscodesAddInNumbersAndTimes) {
    Text passcode;
    // The spaces after the label are skipped and the passcode runs to the next space, so
    // punctuation such as ! stays in it.
    EXPECT_TRUE(CKMCalenderUtility::ParseKaloMeetingPlainPasswordFromCalendarBody("Passcode:  Ab1!x rest", passcode));
    EXPECT_EQ(passcode.str(), "Ab1!x");
    Text longCode;
    // 1024 bytes is the longest passcode taken; one byte more makes the call return false.
    EXPECT_FALSE(CKMCalenderUtility::ParseKaloMeetingPasswordFromContent("x?pwd=" + std::string(1025, 'a'), longCode));
    EXPECT_TRUE(CKMCalenderUtility::ParseKaloMeetingPasswordFromContent("x?pwd=" + std::string(1024, 'a'), longCode));

    Text addIn = "{\"meetingKey\":\"{\\\"id\\\": 123456789, \\\"x\\\":1}\"}";
    int64_t number = -1;
    EXPECT_TRUE(CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn(addIn, number));
    EXPECT_EQ(number, 123456789);
    Text noComma = "meetingKey 123456789";
    EXPECT_FALSE(CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn(noComma, number));
    // number still held 123456789 from the call before; a failed read sets it back to 0.
    EXPECT_EQ(number, 0);

    Text domain = "keep";
    // Of several addresses the last one counts, and its port stays part of the domain.
    EXPECT_TRUE(CKMCalenderUtility::ParseKaloMeetingDomainFromURL(" https://a.example/x https://b.example:8443/y", domain));
    EXPECT_EQ(domain.str(), "b.example:8443");
    domain = "keep";
    EXPECT_FALSE(CKMCalenderUtility::ParseKaloMeetingDomainFromURL("https://", domain));
    // Unlike the add-in number, the domain keeps its old value on failure.
    EXPECT_EQ(domain.str(), "keep");

    EXPECT_EQ(CKMCalenderUtility::GetMeetingScheduledFromValue("Instant Meeting", "Powered by Kalo"), 2);
    EXPECT_EQ(CKMCalenderUtility::GetMeetingScheduledFromValue("instant meeting", "Powered by Kalo"), 1);
    // 10:00 at two hours ahead of UTC is 08:00 UTC; the offset is read with and without its colon.
    EXPECT_EQ(CKMCalenderUtility::StringToTimeT("2024-01-31T10:00:00+02:00"),
              CKMCalenderUtility::StringToTimeT("2024-01-31T08:00:00Z"));
    EXPECT_EQ(CKMCalenderUtility::StringToTimeT("2024-01-31T10:00:00+0200"),
              CKMCalenderUtility::StringToTimeT("2024-01-31T08:00:00Z"));
    EXPECT_EQ(CKMCalenderUtility::StringToTimeT("2024-01-31T10:00:0"), 0);
    EXPECT_EQ(CKMCalenderUtility::StringToTimeT("1969-12-31T23:00:00+01:00"), -3601);
    Text rfc;
    EXPECT_TRUE(CKMCalenderUtility::TimeIso8601ToRfc3339("20240131T101500Z", rfc));
    EXPECT_EQ(rfc.str(), "2024-01-31T10:15:00Z");
    EXPECT_FALSE(CKMCalenderUtility::TimeIso8601ToRfc3339("20240131T1015", rfc));

    Text huddles;
    // Semicolons split the text; the empty part and the plain.example address are passed over.
    CKMCalenderUtility::ParseHuddlesLinkFromCalendar("Room 4;;http://plain.example/x;https://kalo.example/js/h1", huddles);
    EXPECT_EQ(huddles.str(), "https://kalo.example/js/h1");

    Text location = "Main hall, Room A";
    TX_webservice::Attendee_s room;
    room.displayName = "Room A";
    CKMCalenderUtility::CutRoomsNameInLocation(location, {room});
    EXPECT_EQ(location.str(), "Main hall");
}

TEST_F(MeetingLinks, NoLinkNumberPasscodeOrAddressInTheLog) {
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    logging::ScopedLogCapture log;
    TX_webservice::GoogleCalendarEvent_s google;
    google.summary = "Board review";
    google.description = "https://kalo.example/j/123456789?pwd=TopSecret9 with Jane";
    google.location = "Room 7";
    TX_webservice::Attendee_s attendee;
    attendee.email = "jane.doe@corp.example";
    attendee.displayName = "Jane Doe";
    google.attendees.push_back(attendee);
    GOOGCalendarEvent_s event;
    CKMCalenderUtility::ConvertFromTXGoogleEventToGooGCalEvent(google, event, EventDataFilter{});
    // Put back before the first ASSERT, since a failing one leaves the test at once and would keep
    // level 1 for the tests after it.
    logging::SetMinLogLevel(oldLevel);
    // These two guards come first: if nothing was parsed or logged, the absence checks below would
    // pass without proving a thing.
    ASSERT_EQ(event._meetNo, 123456789);
    ASSERT_FALSE(log.Lines().empty());
    for (const char *secret : {"123456789", "TopSecret9", "jane.doe", "Jane Doe", "kalo.example/j"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
    EXPECT_TRUE(log.Contains("email length:21"));

    // An Outlook event: its subject is logged as it is, its organizer only by length.
    logging::SetMinLogLevel(1);
    logging::ScopedLogCapture outlookLog;
    TX_webservice::OutlookCalendarEvent_s outlook;
    outlook.subject = "Board review";
    outlook.organizerEmail = "jane.doe@corp.example";
    outlook.organizerName = "Jane Doe";
    GOOGCalendarEvent_s converted;
    CKMCalenderUtility::ConvertFromOutlookCalEventToGooGCalEvent(outlook, converted, EventDataFilter{});
    logging::SetMinLogLevel(oldLevel);
    EXPECT_TRUE(outlookLog.Contains("subject:Board review"));
    EXPECT_FALSE(outlookLog.Contains("jane.doe"));
    EXPECT_FALSE(outlookLog.Contains("Jane Doe"));
}

// The same links through the web-service module the product loads, not the stand-in.
TEST(MeetingLinksWithTheModule, EventDirectoryAndHuddleLinks) {
    kwebtest::LoadedModule module;
    ASSERT_TRUE(module.ok()) << module.error();
    CKMCalenderUtility::Init(module.api());

    GOOGCalendarEvent_s event;
    // HTML breaks and the line break end the words, so the view link keeps ?tk=1 and nothing after
    // it. The last link has an empty host; it stands where a later view link would otherwise win,
    // so it must be passed over.
    CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation("Watch:<br>https://events.example/ev/abc?tk=1<br/>Host: "
                                                           "https://events.example/s/host-join\r\nhttps:///x/ev/late",
                                                           event);
    EXPECT_EQ(event._strEventDirectMeetingViewUrl.str(), "https://events.example/ev/abc?tk=1");
    EXPECT_EQ(event._strEventDirectMeetingJoinUrl.str(), "https://events.example/s/host-join");
    EXPECT_EQ(event._has_event_directory_link, 1);

    Text huddle;
    CKMCalenderUtility::ParseHuddleUrlFromLocation("Room 4 https:///js/nohost https://kalo.example/js/h1", huddle);
    EXPECT_EQ(huddle.str(), "https://kalo.example/js/h1");
    Text link;
    CKMCalenderUtility::ParseHuddlesLinkFromCalendar("Room 4;http://plain.example/x;https://kalo.example/js/h2", link);
    EXPECT_EQ(link.str(), "https://kalo.example/js/h2");

    // Cleared while module is still in scope, so the utility doesn't keep a pointer obtained from
    // it after this test.
    CKMCalenderUtility::Init(nullptr);
}

} // namespace meeting_link_in_event_test
