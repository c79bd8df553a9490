// The texts of a calendar invitation, as whoever sends it writes them: the description, location and body
// the calendar utility reads the meeting link, meeting number, original meeting number, passcode, personal
// link, event-directory links and huddle links from (links wrapped by the safe-links service and by Google's
// redirect included), the add-in's meeting data, the web calendar's description, and the provider events'
// conversions that call them all with the event's conference data.
// Input: byte 0 picks the reader (low 4 bits) and the numbers the event already carries (bits 4-5: none, a
// meeting number, a unique meeting number, both); the rest is the text. The conversions cut it at 0x1f into
// the event's fields (description, location, summary, then conference id, provider, passcode, video link,
// conference number and a room's name). The last reader takes the text to the utility's date-time, rectangle,
// JSON-member and URL-encoding helpers.
// Checked: a link, domain, passcode or number read as it stands in the text is a piece of the text; a read
// through a decoding or a rewrite is no longer than the text; meeting numbers have 9 to 12 digits, a personal
// link at most 40 characters, a passcode that runs to the text's end at most 1024; a huddle link is a valid
// link with "/js/"; a text without a NUL URL-encoded decodes back to itself; the same text gives the same result again.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "FakeCalendarWebService.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "FuzzQuiet.h"
#include "WebService/KRCCalendarWebRecords.h"

namespace {

using Text = Pmx::CStringT<char>;
using U = CKMCalenderUtility;
using Summary = std::vector<std::string>;

constexpr int64_t kNumberLimit = 1000000000000LL; // 12 digits
constexpr int64_t kKnownNumber = 123456789;

struct Input {
    std::string text;
    int known = 0; // bit 0: the event carries a meeting number, bit 1: a unique meeting number
};

bool Piece(const std::string &whole, const std::string &part) {
    return part.empty() || whole.find(part) != std::string::npos;
}

bool Piece(const std::string &whole, const Text &part) { return Piece(whole, part.str()); }

std::string Lower(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool MeetingNumber(int64_t n) { return n == 0 || (n > 0 && n < kNumberLimit); }

// The meeting information of an event, bounded by the text it came from.
Summary Event(const GOOGCalendarEvent_s &e, size_t limit) {
    const Text *texts[] = {&e._personal_link,
                           &e._join_url,
                           &e._join_domain,
                           &e._meeting_url,
                           &e._password,
                           &e._strEventDirectMeetingJoinUrl,
                           &e._strEventDirectMeetingViewUrl,
                           &e._huddle_url,
                           &e._location,
                           &e._description};
    Summary s;
    for (const Text *t : texts) {
        FUZZ_CHECK(t->length() <= limit);
        s.push_back(t->str());
    }
    FUZZ_CHECK(e._personal_link.length() <= 40);
    FUZZ_CHECK(e._has_event_directory_link ==
               (!e._strEventDirectMeetingJoinUrl.empty() || !e._strEventDirectMeetingViewUrl.empty() ? 1 : 0));
    for (int64_t n : {e._meetNo, e._meetingOmn, e._unique_meeting_num, int64_t{e._url_has_password},
                      int64_t{e._password_from_url}, int64_t{e._from_conference_data}})
        s.push_back(std::to_string(n));
    return s;
}

void Known(GOOGCalendarEvent_s &e, int known) {
    if (known & 1) e._meetNo = kKnownNumber;
    if (known & 2) e._unique_meeting_num = kKnownNumber + 1;
}

// A description or location read for the meeting link.
Summary DescriptionOrLocation(const Input &in) {
    GOOGCalendarEvent_s e;
    Known(e, in.known);
    FUZZ_CHECK(U::ParseMeetingInfoFromDescOrLocation(in.text, e));
    FUZZ_CHECK(MeetingNumber(e._meetNo) && MeetingNumber(e._meetingOmn));
    return Event(e, in.text.size());
}

Summary GoogleInvite(const Input &in) {
    GOOGCalendarEvent_s e;
    Known(e, in.known);
    const bool found = U::ParseMeetingInfoFromGoogleInvite(in.text, e);
    FUZZ_CHECK(MeetingNumber(e._meetNo) && MeetingNumber(e._meetingOmn));
    Summary s = Event(e, in.text.size());
    s.push_back(std::to_string(found));
    return s;
}

Summary EventDirectory(const Input &in) {
    GOOGCalendarEvent_s e;
    const bool found = U::ParseEventDirectoryFromCalendar(in.text, e);
    FUZZ_CHECK(Piece(in.text, e._strEventDirectMeetingJoinUrl) && Piece(in.text, e._strEventDirectMeetingViewUrl));
    Summary s = Event(e, in.text.size());
    s.push_back(std::to_string(found));
    s.push_back(std::to_string(U::GetRoDoruCalendarEventType(e)));
    return s;
}

Summary Passcodes(const Input &in) {
    Text fromContent("kept"), fromCalendar("kept"), plain;
    const bool content = U::ParseKaloMeetingPasswordFromContent(in.text, fromContent);
    FUZZ_CHECK(Piece(in.text, fromContent) && content == !fromContent.empty());
    if (content) {
        size_t key = in.text.find("?pwd=");
        if (key == std::string::npos) key = in.text.find("&pwd=");
        FUZZ_CHECK(in.text.compare(key + 5, fromContent.length(), fromContent.str()) == 0);
        if (key + 5 + fromContent.length() == in.text.size()) FUZZ_CHECK(fromContent.length() <= 1024);
    }
    U::ParseKaloMeetingPasswordFromCalendar(in.text, fromCalendar);
    FUZZ_CHECK(fromCalendar.length() <= in.text.size());
    const bool plainFound = U::ParseKaloMeetingPlainPasswordFromCalendarBody(in.text, plain);
    FUZZ_CHECK(Piece(in.text, plain) && plain.length() <= 1024 && plainFound == !plain.empty());
    return {fromContent.str(), fromCalendar.str(), plain.str()};
}

Summary AddIn(const Input &in) {
    Text text(in.text);
    int64_t number = -1;
    const bool found = U::ParseMeetingNumFromOutlook365AddIn(text, number);
    FUZZ_CHECK(text.length() <= in.text.size() && number >= 0 && (found || number == 0));
    return {text.str(), std::to_string(found), std::to_string(number)};
}

Summary Huddles(const Input &in) {
    Text huddle, link;
    U::ParseHuddleUrlFromLocation(in.text, huddle);
    FUZZ_CHECK(Piece(in.text, huddle));
    if (!huddle.empty())
        FUZZ_CHECK(Lower(huddle.str()).find("/js/") != std::string::npos && U::GetWebService()->IsValidURL(huddle));
    U::ParseHuddlesLinkFromCalendar(in.text, link);
    FUZZ_CHECK(Piece(in.text, link) && link.str().find(';') == std::string::npos);
    return {huddle.str(), link.str()};
}

// The web calendar's meeting number, alone and through the event it fills.
Summary WebDescription(const Input &in) {
    Text number("kept");
    FUZZ_CHECK(KRC::ParseMeetingNumberFromCalendar(in.text, number));
    FUZZ_CHECK(Piece(in.text, number));
    FUZZ_CHECK(number.empty() || (number.length() >= 9 && number.length() <= 12 &&
                                  number.str().find_first_not_of("0123456789") == std::string::npos));
    TX_webservice::KaloCalendarEvent_s web;
    web.description = in.text;
    KRC::KRCCalendarEvent event;
    FUZZ_CHECK(KRC::parseKaloCalendarEvent(web, event));
    FUZZ_CHECK(event.meetingNumber == number);
    return {number.str()};
}

// The grammar of a single link, and the plain readers of a text.
Summary Links(const Input &in) {
    Summary s;
    MeetingInfoInEvent info;
    const bool meeting = U::ParseNormalMeetingInfoFromURL(in.text, info);
    FUZZ_CHECK(MeetingNumber(info.meetNo) && MeetingNumber(info.originalMeetingNumber));
    FUZZ_CHECK(info.meetPersonalLink.size() <= 40 && info.strJoinUrl.size() <= in.text.size() &&
               info.strJoinDomain.size() <= in.text.size());
    if (meeting) FUZZ_CHECK(info.meetNo > 0 || !info.meetPersonalLink.empty());
    s.insert(s.end(), {std::to_string(meeting), std::to_string(info.meetNo), std::to_string(info.originalMeetingNumber),
                       info.meetPersonalLink, info.strJoinUrl, info.strJoinDomain});
    Text domain, join, safeDomain;
    if (U::ParseKaloMeetingDomainFromURL(in.text, domain))
        FUZZ_CHECK(!domain.empty() && Piece(in.text, domain) && domain.str().find('/') == std::string::npos);
    if (U::ParseKaloMeetingJoinURLFromURL(in.text, join))
        FUZZ_CHECK(Piece(in.text, join) && Lower(join.str()).rfind("http", 0) == 0);
    if (U::ParseKaloMeetingDomainFromSafeLinksURL(in.text, safeDomain))
        FUZZ_CHECK(!safeDomain.empty() && safeDomain.length() <= in.text.size());
    int64_t omn = -1;
    if (U::ParseKaloOriginalMeetingNumberFromURL(in.text, omn))
        FUZZ_CHECK(omn > 0 && omn < kNumberLimit);
    else
        FUZZ_CHECK(omn == 0);
    std::vector<Text> urls;
    U::ParseUrlsFromCalendar(in.text, urls);
    for (const Text &url : urls) {
        FUZZ_CHECK(Piece(in.text, url) && Lower(url.str()).find("http") != std::string::npos);
        s.push_back(url.str());
    }
    const int64_t from = U::GetMeetingScheduledFromValue(in.text, in.text);
    FUZZ_CHECK(from >= 0 && from <= 2);
    Text body;
    U::GetEventBodyWithoutKaloMeetingInviation(in.text, body);
    FUZZ_CHECK(body.length() <= in.text.size());
    s.insert(s.end(), {domain.str(), join.str(), safeDomain.str(), std::to_string(omn), body.str()});
    return s;
}

std::vector<std::string> Fields(const std::string &text, size_t count) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() + 1 < count) {
        const size_t cut = text.find('\x1f', start);
        if (cut == std::string::npos) break;
        fields.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    fields.push_back(text.substr(std::min(start, text.size())));
    fields.resize(count);
    return fields;
}

Summary GoogleEvent(const Input &in) {
    const std::vector<std::string> f = Fields(in.text, 9);
    TX_webservice::GoogleCalendarEvent_s g;
    g.description = f[0];
    g.location = f[1];
    g.summary = f[2];
    g.conferenceId = f[3];
    g.conferenceSolutionName = f[4];
    g.conferencePassword = f[5];
    g.videoEntryUri = f[6];
    g.conferenceNumber = f[7];
    if (!f[8].empty()) {
        TX_webservice::Attendee_s room;
        room.displayName = f[8];
        g.resources.push_back(room);
    }
    if (in.known & 2) g.uniqueMeetingNumber = kKnownNumber + 1;
    GOOGCalendarEvent_s e;
    U::ConvertFromTXGoogleEventToGooGCalEvent(g, e, EventDataFilter());
    FUZZ_CHECK(e._location.length() <= g.location.length());
    Summary s = Event(e, in.text.size());
    s.push_back(std::to_string(U::IsParseEventContentSuccess(e)));
    return s;
}

Summary OutlookEvent(const Input &in) {
    const std::vector<std::string> f = Fields(in.text, 3);
    TX_webservice::OutlookCalendarEvent_s o;
    o.body = f[0];
    o.location = f[1];
    o.subject = f[2];
    if (in.known & 2) o.uniqueMeetingNumber = kKnownNumber + 1;
    GOOGCalendarEvent_s e;
    U::ConvertFromOutlookCalEventToGooGCalEvent(o, e, EventDataFilter());
    FUZZ_CHECK(MeetingNumber(e._meetNo) && MeetingNumber(e._meetingOmn));
    Summary s = Event(e, in.text.size());
    s.push_back(std::to_string(e._scheduled_from));
    return s;
}

// The utility's text helpers of the provider parsers: date-time texts, a rectangle, a JSON object's optional
// members, and the module's URL encoding (decoded back to the text).
Summary Helpers(const Input &in) {
    Summary s;
    for (int local : {0, 1}) {
        int64_t time = -1;
        const bool read = U::Str2Time(in.text, time, local);
        FUZZ_CHECK(read || time == -1);
        s.push_back(std::to_string(read) + ":" + std::to_string(time));
    }
    Text rfc("kept");
    if (U::TimeIso8601ToRfc3339(in.text, rfc))
        FUZZ_CHECK(rfc.length() == (in.text.size() == 16 ? 20u : 19u));
    else
        FUZZ_CHECK(rfc == "kept");
    int x = 0, y = 0, w = 0, h = 0;
    s.push_back(std::to_string(U::ParseRect(in.text, x, y, w, h)) + ":" + std::to_string(x) + "," + std::to_string(y) +
                "," + std::to_string(w) + "," + std::to_string(h));
    Json::Value object;
    if (U::GetJsonObject(in.text, object)) {
        FUZZ_CHECK(object.isObject());
        Text text;
        int flag = -1;
        uint32_t number = 0;
        if (U::ParseOptionalStringChild(object, "id", text)) FUZZ_CHECK(object["id"].isString());
        if (U::ParseOptionalBoolChild(object, "isAllDay", flag)) FUZZ_CHECK(flag == 0 || flag == 1);
        if (U::ParseOptionalUIntChild(object, "sequence", number)) FUZZ_CHECK(object["sequence"].isUInt());
        s.push_back(text.str() + ":" + std::to_string(flag) + ":" + std::to_string(number));
    }
    Text encoded, decoded;
    if (U::URLEncode(in.text, encoded)) {
        // A decoded text never holds a NUL: such a text does not come back.
        FUZZ_CHECK(U::URLDecode(encoded, decoded, 0) == (in.text.find('\0') == std::string::npos));
        if (!decoded.empty()) FUZZ_CHECK(decoded.str() == in.text);
        s.push_back(encoded.str());
    }
    s.push_back(rfc.str());
    return s;
}

using Reader = std::function<Summary(const Input &)>;

const std::vector<Reader> &Readers() {
    static const std::vector<Reader> all = {
        DescriptionOrLocation, GoogleInvite, EventDirectory, Passcodes,    AddIn,  Huddles,
        WebDescription,        Links,        GoogleEvent,    OutlookEvent, Helpers};
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    // The module's URL decoding, URL parser and URL check (percent-decoding and the network layer's splitter).
    static calendar_fake::FakeCalendarWebService module;
    CKMCalenderUtility::Init(&module);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const std::vector<Reader> &readers = Readers();
    const Reader &read = readers[(data[0] & 0x0f) % readers.size()];
    Input in;
    in.known = (data[0] >> 4) & 3;
    in.text.assign(reinterpret_cast<const char *>(data + 1), size - 1);
    const Summary first = read(in);
    FUZZ_CHECK(read(in) == first);
    return 0;
}
