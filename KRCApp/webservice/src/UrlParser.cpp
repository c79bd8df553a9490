/*
 * Parses absolute http and https URLs through libcurl's URL API and returns the scheme and path,
 * the path being all that a KaloUrl keeps.
 */
#include "UrlParser.h"

#include <cstring>
#include <memory>

#include <curl/curl.h>

namespace TX_webservice {

namespace {

// Lets the unique_ptr clean up the handle on each early return.
struct CurlUrlFree {
    void operator()(CURLU *h) const { curl_url_cleanup(h); }
};

// libcurl allocates the part, so it is copied and then released with curl_free. On failure out
// keeps its old value.
bool GetPart(CURLU *h, CURLUPart part, std::string &out) {
    char *value = nullptr;
    if (curl_url_get(h, part, &value, 0) != CURLUE_OK || value == nullptr) return false;
    out = value;
    curl_free(value);
    return true;
}

} // namespace

bool ParseAbsoluteWebUrl(const std::string &text, std::string &scheme, std::string &path) {
    // The strlen comparison refuses an embedded NUL, at which libcurl would stop reading.
    if (text.empty() || text.size() > kMaxParsedUrlLength || std::strlen(text.c_str()) != text.size()) return false;
    std::unique_ptr<CURLU, CurlUrlFree> h(curl_url());
    // No flags: no guessed or default scheme, no spaces, no schemes libcurl does not know.
    if (!h || curl_url_set(h.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
    std::string parsedScheme, host, parsedPath;
    if (!GetPart(h.get(), CURLUPART_SCHEME, parsedScheme) || (parsedScheme != "http" && parsedScheme != "https"))
        return false;
    if (!GetPart(h.get(), CURLUPART_HOST, host) || host.empty()) return false;
    // libcurl also takes "http:/host" and "http:///host"; an absolute URL has its authority right
    // after "//".
    const size_t authority = parsedScheme.size() + 3;
    if (text.size() <= authority || text.compare(parsedScheme.size(), 3, "://") != 0 || text[authority] == '/')
        return false;
    if (!GetPart(h.get(), CURLUPART_PATH, parsedPath)) return false;
    // Written after the last check, so a refused text leaves both outputs untouched.
    scheme = parsedScheme;
    path = parsedPath;
    return true;
}

int KaloUrl::Parse(const CalText &url, int option) {
    m_path.clear();
    std::string scheme, path;
    if (option != kUrlParseAbsoluteWeb || !ParseAbsoluteWebUrl(url.str(), scheme, path)) return 1;
    m_path = path;
    return 0;
}

} // namespace TX_webservice
