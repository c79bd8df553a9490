#pragma once
// The URL objects the module hands out (ITXCalendarServices.h) and its URL check, on libcurl's URL
// parser.

#include <string>

#include "webservice/ITXCalendarServices.h"

namespace TX_webservice {

// The option of IKaloURL::Parse that the calendar code passes: a full parse of an absolute web URL.
constexpr int kUrlParseAbsoluteWeb = 12;
// Longer texts are refused before they are parsed (they come from calendar events).
constexpr size_t kMaxParsedUrlLength = 8 * 1024;

// Splits an absolute http or https URL ("scheme://host[:port]/path?query#fragment", the host
// present and written right after "//"), with its scheme in lower case and its path with the dot
// segments resolved ("/" when the URL has none). False for a longer, empty or malformed text, a
// text with spaces or control bytes, another scheme, or a missing host.
bool ParseAbsoluteWebUrl(const std::string &text, std::string &scheme, std::string &path);

class KaloUrl final : public IKaloURL {
public:
    // 0 when the text is an absolute web URL (option kUrlParseAbsoluteWeb); 1 otherwise, also for
    // any other option. The path of an earlier parse is dropped first.
    int Parse(const CalText &url, int option) override;
    CalText GetPath() const override { return CalText(m_path); }
    void Release() override { delete this; }

private:
    ~KaloUrl() = default;
    std::string m_path;
};

class KaloUrlParserFactory final : public IKaloURLParserFactory {
public:
    IKaloURL *CreateURL() override { return new KaloUrl(); }
};

} // namespace TX_webservice
