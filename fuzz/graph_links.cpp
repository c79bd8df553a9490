// A next-page link of a calendar listing as the Graph answer gives it: the calendar's access token follows it
// only when it has the origin of the request it came from. Input: byte 0 picks the request's base URL, the
// rest is the link; byte 0 over the number of bases picks the listing composed with it.
// Checked: a link taken as of the same origin leads, as the module's HTTP client (libcurl) reads it, to the
// base's scheme, host and port, or is refused by that client; every base is of its own origin. A listing
// composed with the link as its page token goes to the link exactly when the link is of the base's origin, and
// is refused, its address left as it was, otherwise.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <curl/curl.h>

#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Providers/MicrosoftGraphAPIRequestFactory.h"
#include "Calendar/Providers/MicrosoftGraphRequestHandlers.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "FuzzQuiet.h"

namespace {

using kalo_calendarapp::MicrosoftGraphAPIRequestFactory;
using Text = Pmx::CStringT<char>;

const char *const kBases[] = {
    "https://graph.example.com/v1.0/",
    "https://Graph.Example.com:443/v1.0/me/events?$top=50",
    "https://graph.example.com:8443/v1.0/",
    "https://[2001:db8::1]/v1.0/",
    "http://127.0.0.1:8080/v1.0/",
    "https://web.example.com/nws/calendar/graph/v1.0/",
};

constexpr unsigned kBaseCount = sizeof kBases / sizeof kBases[0];

struct Origin {
    std::string scheme, host, port;
    bool operator==(const Origin &o) const { return scheme == o.scheme && host == o.host && port == o.port; }
};

std::string Lower(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<std::string> Part(CURLU *u, CURLUPart part, unsigned flags) {
    char *text = nullptr;
    if (curl_url_get(u, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

// Where libcurl goes for url, read as a transfer reads the URL it is given (a C string).
std::optional<Origin> CurlOrigin(const std::string &url) {
    CURLU *u = curl_url();
    std::optional<Origin> out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        const auto scheme = Part(u, CURLUPART_SCHEME, 0);
        const auto host = Part(u, CURLUPART_HOST, 0);
        const auto port = Part(u, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (scheme && host && port) out = Origin{Lower(*scheme), Lower(*host), *port};
    }
    curl_url_cleanup(u);
    return out;
}

// A listing of the given kind composed on base with link as its next page (its other values filled so that
// only the link decides): whether it was composed, and its address.
template <class H> std::pair<bool, std::string> Composed(int32_t type, const std::string &base, const std::string &link) {
    static MicrosoftGraphAPIRequestFactory factory;
    TX_webservice::Callbackable2<H> h;
    h.type = type;
    h.request.url = Text(base);
    auto &p = h.params;
    p.pageToken = Text(link);
    if constexpr (requires { p.timeMin; }) {
        p.timeMin = "2026-01-05T00:00:00Z";
        p.timeMax = "2026-01-06T00:00:00Z";
    }
    if constexpr (requires { p.timeZone; }) p.timeZone = "UTC";
    if constexpr (requires { p.eventId; }) p.eventId = "e1";
    if constexpr (requires { p.eventUid; }) p.eventUid = "uid-1";
    const bool composed = factory.ComposeMicrosoftGraphAPIRequest(&h) != 0;
    return {composed, h.request.url.str()};
}

// The listings that page by link, picked by kind.
std::pair<bool, std::string> ComposedListing(unsigned kind, const std::string &base, const std::string &link) {
    using namespace kalo_calendarapp;
    switch (kind % 5) {
    case 0: return Composed<MicrosoftGraphListCalendarsRequestHanlder>(MSGraph_ListCalendars, base, link);
    case 1: return Composed<MicrosoftGraphListEventsRequestHanlder>(MSGraph_ListEvents, base, link);
    case 2: return Composed<MicrosoftGraphListEventInstancesRequestHanlder>(MSGraph_ListEventInstances, base, link);
    case 3: return Composed<MicrosoftGraphFindEventRequestHanlder>(MSGraph_FindEvent, base, link);
    default:
        return Composed<MicrosoftGraphListCalendarACLRulesRequestHanlder>(MSGraph_ListACLRules, base, link);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    for (const char *base : kBases)
        FUZZ_CHECK(MicrosoftGraphAPIRequestFactory::IsSameOrigin(Text(base), Text(base)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const std::string base = kBases[data[0] % kBaseCount];
    const std::string link(reinterpret_cast<const char *>(data + 1), size - 1);
    const bool sameOrigin = MicrosoftGraphAPIRequestFactory::IsSameOrigin(Text(link), Text(base));
    if (!link.empty() && link.find('\0') == std::string::npos) {
        const auto [composed, url] = ComposedListing(data[0] / kBaseCount, base, link);
        FUZZ_CHECK(composed == sameOrigin);
        FUZZ_CHECK(url == (sameOrigin ? link : base));
    }
    if (!sameOrigin) return 0;
    const std::optional<Origin> to = CurlOrigin(link);
    if (!to) return 0; // the client refuses it: nothing is sent
    const std::optional<Origin> from = CurlOrigin(base);
    FUZZ_CHECK(from && *to == *from);
    return 0;
}
