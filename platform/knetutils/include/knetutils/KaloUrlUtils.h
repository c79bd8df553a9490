#pragma once
// URL helpers of the network layer: splitting a URL into its parts, percent-encoding a query or
// form value, forcing the https scheme on a web domain, and the test whether a URL belongs to the
// maker's web service (the only hosts that may receive the session cookie and the NWS tokens).

#include <string>
#include <utility>
#include <vector>

namespace kNet {

struct UrlParts {
    std::string scheme; // lower case, without "://"
    std::string host;   // without brackets for IPv6 literals
    int port = 0;       // 0 when the URL names none
    std::string path;   // from the first "/" up to "?" or "#" ("" when none)
    std::string query;  // after "?" up to "#"
};

// Splits an absolute URL "scheme://host[:port][/path][?query][#fragment]". False for a URL
// without scheme or host, with user information ("user@host"), or with a malformed port.
bool SplitUrl(const std::string &url, UrlParts &out);

// Decodes "%XX" escapes (and "+" as a space when plusIsSpace). False for a "%" not followed by two
// hex digits, or a NUL (escaped or not): a decoded text holds none.
bool PercentDecode(const std::string &text, std::string &out, bool plusIsSpace = false);

// An action URL taken apart: scheme (lower case), action (the host), path, and the query's
// name/value pairs percent-decoded, in order.
struct UrlAction {
    std::string scheme;
    std::string action;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;
};

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string PercentEncode(const std::string &text);

// The domain with the scheme "https://": an "http://" (any letter case) is replaced, a domain
// without scheme gets it in front, an "https://" domain is returned unchanged.
std::string WithHttpsScheme(const std::string &domain);

class KaloUrlUtils {
public:
    KaloUrlUtils();

    // True when url (a web domain or a full URL; "https://" is assumed when it has no scheme)
    // belongs to the maker's web service: its host is the development domain or a sub-domain of
    // it, or the whole text matches one of the maker-domain patterns.
    bool IsKaloWebService(const std::string &url) const;

    // Cloud tests of an address ("https://" assumed): its host is the cloud's domain or a
    // sub-domain of it.
    bool IsPubCloud(const std::string &url) const; // the public .us, .com and China domains
    bool IsDevCloud(const std::string &url) const; // the development domain
    bool IsGovCloud(const std::string &url) const;
    bool IsGovDevCloud(const std::string &url) const;
    bool IsGovMilCloud(const std::string &url) const;
    bool IsGovMilDevCloud(const std::string &url) const;
    // Splits an address into scheme, host, port text and path (with the query); false when it
    // cannot be split.
    bool ParseUrl(const std::string &url, std::string &scheme, std::string &host, std::string &port,
                  std::string &path) const;

    // Splits an action URL ("scheme://action[/path][?name=value&...]"); false when it cannot be
    // split or an escape in the path or the query is malformed.
    bool ParseUrlAction(const std::string &url, UrlAction &out) const;

    // The development domain (a host name). An empty one matches nothing.
    void SetDevelopmentDomain(const std::string &domain) { m_devDomain = domain; }
    const std::string &DevelopmentDomain() const { return m_devDomain; }
    // The six maker-domain patterns: ECMAScript regular expressions matched against the whole
    // "https://" URL.
    const std::vector<std::string> &MakerDomainPatterns() const { return m_patterns; }

private:
    std::string m_devDomain;
    std::vector<std::string> m_patterns;
};

// The maker's domains (settings; without leading dot).
namespace domain {
constexpr const char *kPublicUs = "kalo.us";
constexpr const char *kPublicCom = "kalo.com";
constexpr const char *kChina = "kalo.com.cn";
constexpr const char *kInternal = "kalo.team";
constexpr const char *kGov = "kalogov.com";
constexpr const char *kGovDev = "kalogovdev.com";
constexpr const char *kGovMil = "kalogovmil.us";
constexpr const char *kGovMilDev = "kalogovmildev.us";
} // namespace domain

// True when the host of url ("https://" assumed) is domain or a sub-domain of it.
bool HostIsInDomain(const std::string &url, const std::string &domain);

// The process-wide instance (of this copy of the library). Never null.
KaloUrlUtils *GetKaloUrlUtils();

// True when name is a token of RFC 7230 (a header or cookie name): one or more visible ASCII
// characters other than the separators ()<>@,;:\"/[]?={} and blanks.
bool IsHttpToken(const std::string &name);
// True when value may stand in a header or cookie value: no CR, LF or NUL.
bool IsSafeHeaderValue(const std::string &value);

} // namespace kNet
