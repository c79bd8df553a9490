/*
 * Splits, encodes and classifies URLs by plain string scanning. SplitUrl is the base: the cloud
 * tests reach it through HostIsInDomain, which first puts the https scheme on the address, while
 * ParseUrl and ParseUrlAction pass the text as it is and so need a scheme. IsKaloWebService
 * combines a host comparison against the configurable development domain with a scan of the whole
 * text for the fixed maker domains. The functions report malformed input by returning false, and
 * the one shared state is the process-wide instance with its development domain.
 */
#include "knetutils/KaloUrlUtils.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#ifndef KRC_MAKER_DEV_DOMAIN
#define KRC_MAKER_DEV_DOMAIN "kalodev.us"
#endif

namespace kNet {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsHostChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; }

// A host name and any sub-domain of it, an optional port and anything after a "/".
std::string MakerPattern(const char *escapedDomain) {
    // MatchesMakerPattern implements this same grammar by hand, so a change to one must be made in
    // the other.
    return std::string(R"(https://([A-Za-z0-9-]+\.)*)") + escapedDomain + R"((:[0-9]{1,5})?(/.*)?)";
}

// The maker's domains, each written into a pattern of MakerPattern.
constexpr const char *kMakerDomains[] = {domain::kPublicUs, domain::kPublicCom, domain::kChina,
                                         domain::kInternal, domain::kGov,       domain::kGovMil};

bool IsLabelChar(unsigned char c) { return std::isalnum(c) || c == '-'; }

// Whether the whole of url matches MakerPattern(domain) (the domain's dots escaped), read in one pass
// instead of by a regular expression: the library's matcher recurses once per character, and a long
// URL overflowed the stack.
bool MatchesMakerPattern(const std::string &url, const std::string &domain) {
    static const std::string kScheme = "https://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) return false;
    const size_t hostStart = kScheme.size();
    // The host ends only at ":" or "/". A "?", "#" or "@" before that stays in the host and fails
    // the label or suffix test below.
    const size_t hostEnd = std::min(url.find_first_of(":/", hostStart), url.size());
    const std::string_view host(url.data() + hostStart, hostEnd - hostStart);
    // The domain, after any number of labels of letters, digits and "-", each with its ".".
    if (host.size() < domain.size() || host.substr(host.size() - domain.size()) != domain) return false;
    const std::string_view labels = host.substr(0, host.size() - domain.size());
    // Each label must be non-empty and closed by its dot. For kalo.us, "a.b.kalo.us" leaves
    // "a.b.", which ends with the count at 0 and passes; "evilkalo.us" leaves "evil", ends at 4
    // and is refused.
    size_t labelLength = 0;
    for (unsigned char c : labels) {
        if (c == '.') {
            if (labelLength == 0) return false;
            labelLength = 0;
        } else if (IsLabelChar(c)) {
            ++labelLength;
        } else {
            return false;
        }
    }
    if (labelLength != 0) return false;
    size_t at = hostEnd;
    if (at < url.size() && url[at] == ':') {
        size_t digits = 0;
        while (at + 1 + digits < url.size() && std::isdigit(static_cast<unsigned char>(url[at + 1 + digits])))
            ++digits;
        // Only the number of digits is checked here, as in the pattern; the range of the port is
        // not.
        if (digits < 1 || digits > 5) return false;
        at += 1 + digits;
    }
    if (at == url.size()) return true;
    // "/" and anything but a line end.
    return url[at] == '/' && url.find_first_of("\r\n", at) == std::string::npos;
}

} // namespace

bool SplitUrl(const std::string &url, UrlParts &out) {
    out = UrlParts();
    const size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    std::string scheme = url.substr(0, sep);
    if (!std::all_of(scheme.begin(), scheme.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return false;
    const size_t authStart = sep + 3;
    const size_t authEnd = url.find_first_of("/?#", authStart);
    const std::string authority =
        url.substr(authStart, authEnd == std::string::npos ? std::string::npos : authEnd - authStart);
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    std::string host = authority;
    std::string port;
    // An IPv6 literal has colons of its own, so its port is looked for only after the closing
    // bracket.
    if (authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            port = rest.substr(1);
        }
    } else {
        const size_t colon = authority.rfind(':');
        if (colon != std::string::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
    }
    if (host.empty()) return false;
    // A trailing colon without digits is refused, too. The limit of five digits keeps stoi from
    // overflowing, and port 0 is refused because 0 in the result means that none was named.
    if (!port.empty() || (authority.back() == ':')) {
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return false;
        out.port = std::stoi(port);
        if (out.port < 1 || out.port > 65535) return false;
    }
    out.scheme = Lower(scheme);
    out.host = host;
    if (authEnd != std::string::npos) {
        std::string rest = url.substr(authEnd);
        // The fragment is cut off first, since a "?" inside it starts no query: "/p?a=1#x?y"
        // becomes "/p?a=1", then path "/p" and query "a=1".
        const size_t hash = rest.find('#');
        if (hash != std::string::npos) rest.resize(hash);
        const size_t q = rest.find('?');
        out.path = rest.substr(0, q);
        if (q != std::string::npos) out.query = rest.substr(q + 1);
    }
    return true;
}

bool PercentDecode(const std::string &text, std::string &out, bool plusIsSpace) {
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must be there: "%4" has size 2 and fails, "%41" has size 3 and gives 4 *
            // 16 + 1 = 65, "A". An escaped plus, "%2B", stays a plus even when plusIsSpace is set,
            // as the decoded byte is not looked at again.
            if (i + 2 >= text.size()) return false;
            const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            c = ' ';
        }
        // No NUL in a decoded text, escaped or not.
        if (c == '\0') return false;
        decoded += c;
    }
    // The result is handed over only on success; a failed decode leaves out as it was.
    out = std::move(decoded);
    return true;
}

std::string PercentEncode(const std::string &text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The loop variable is unsigned, so both indexes stay within 0 to 15; a space (32)
            // gives "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string WithHttpsScheme(const std::string &domain) {
    const std::string lower = Lower(domain.substr(0, 8));
    if (lower.rfind("https://", 0) == 0) return domain;
    if (lower.rfind("http://", 0) == 0) return "https://" + domain.substr(7);
    return "https://" + domain;
}

KaloUrlUtils::KaloUrlUtils() : m_devDomain(KRC_MAKER_DEV_DOMAIN) {
    for (const char *d : kMakerDomains) {
        std::string escaped;
        // The dots are escaped so that they match only a dot in the regular expression. These
        // patterns are only handed out; IsKaloWebService scans the same domain list without them.
        for (const char *c = d; *c; ++c)
            escaped += *c == '.' ? std::string("\\.") : std::string(1, *c);
        m_patterns.push_back(MakerPattern(escaped.c_str()));
    }
}

bool HostIsInDomain(const std::string &url, const std::string &domain) {
    UrlParts parts;
    if (domain.empty() || !SplitUrl(WithHttpsScheme(url), parts)) return false;
    const std::string host = Lower(parts.host);
    const std::string d = Lower(domain);
    // The character before the suffix must be a dot. Against "kalo.us" (7 characters),
    // "api.kalo.us" has "." at index 11 - 7 - 1 = 3 and matches, while "evilkalo.us" has "l" there
    // and does not. The size test comes first so that the subtraction cannot wrap.
    return host == d || (host.size() > d.size() && host.compare(host.size() - d.size(), d.size(), d) == 0 &&
                         host[host.size() - d.size() - 1] == '.');
}

bool KaloUrlUtils::IsPubCloud(const std::string &url) const {
    return HostIsInDomain(url, domain::kPublicUs) || HostIsInDomain(url, domain::kPublicCom) ||
           HostIsInDomain(url, domain::kChina);
}
bool KaloUrlUtils::IsDevCloud(const std::string &url) const { return HostIsInDomain(url, m_devDomain); }
bool KaloUrlUtils::IsGovCloud(const std::string &url) const { return HostIsInDomain(url, domain::kGov); }
bool KaloUrlUtils::IsGovDevCloud(const std::string &url) const { return HostIsInDomain(url, domain::kGovDev); }
bool KaloUrlUtils::IsGovMilCloud(const std::string &url) const { return HostIsInDomain(url, domain::kGovMil); }
bool KaloUrlUtils::IsGovMilDevCloud(const std::string &url) const { return HostIsInDomain(url, domain::kGovMilDev); }

bool KaloUrlUtils::ParseUrl(const std::string &url, std::string &scheme, std::string &host, std::string &port,
                            std::string &path) const {
    UrlParts parts;
    if (!SplitUrl(url, parts)) return false;
    scheme = parts.scheme;
    host = parts.host;
    // A URL without a port gives an empty text, not "0". The fragment is dropped, and so is a "?"
    // with nothing after it.
    port = parts.port ? std::to_string(parts.port) : std::string();
    path = parts.path + (parts.query.empty() ? std::string() : "?" + parts.query);
    return true;
}

bool KaloUrlUtils::ParseUrlAction(const std::string &url, UrlAction &out) const {
    out = UrlAction();
    UrlParts parts;
    if (!SplitUrl(url, parts)) return false;
    UrlAction a;
    a.scheme = parts.scheme;
    a.action = parts.host;
    // A plus in the path stays a plus; only the names and values of the query read it as a space.
    if (!PercentDecode(parts.path, a.path)) return false;
    size_t start = 0;
    while (start < parts.query.size()) {
        size_t end = parts.query.find('&', start);
        if (end == std::string::npos) end = parts.query.size();
        // The query is split before it is decoded, so an escaped separator stays part of its
        // value: "a=1%262&b" gives a = "1&2" and b with an empty value. Only the first "=" of a
        // pair divides it.
        const std::string pair = parts.query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        std::string name, value;
        if (!PercentDecode(pair.substr(0, eq), name, true)) return false;
        if (eq != std::string::npos && !PercentDecode(pair.substr(eq + 1), value, true)) return false;
        a.params.emplace_back(std::move(name), std::move(value));
    }
    out = std::move(a);
    return true;
}

bool KaloUrlUtils::IsKaloWebService(const std::string &url) const {
    const std::string d = WithHttpsScheme(url);
    UrlParts parts;
    // SplitUrl lets characters such as a backslash or a blank stay in the host, so the host must
    // consist of host characters before its ending is compared. This branch ignores letter case
    // and allows any path or query.
    if (!m_devDomain.empty() && SplitUrl(d, parts) && !parts.host.empty() &&
        std::all_of(parts.host.begin(), parts.host.end(), [](unsigned char c) { return IsHostChar(c); })) {
        const std::string host = Lower(parts.host);
        const std::string dev = Lower(m_devDomain);
        if (host == dev) return true;
        // A sub-domain ends in "." and the domain (which may stand earlier in the name as well).
        if (host.size() > dev.size() && host.compare(host.size() - dev.size(), dev.size(), dev) == 0 &&
            host[host.size() - dev.size() - 1] == '.')
            return true;
    }
    // This test reads the text as it stands, so the maker domain must be in lower case here.
    for (const char *maker : kMakerDomains)
        if (MatchesMakerPattern(d, maker)) return true;
    return false;
}

KaloUrlUtils *GetKaloUrlUtils() {
    // Never deleted, so it can still be used during static destruction. A development domain set
    // on it holds for all its callers.
    static KaloUrlUtils *utils = new KaloUrlUtils();
    return utils;
}

bool IsHttpToken(const std::string &name) {
    if (name.empty()) return false;
    static const std::string separators = "()<>@,;:\\\"/[]?={} \t";
    // The byte is unsigned, so the range test refuses control characters, the blank, DEL and all
    // non-ASCII bytes.
    for (unsigned char c : name)
        if (c <= 32 || c >= 127 || separators.find(static_cast<char>(c)) != std::string::npos) return false;
    return true;
}

bool IsSafeHeaderValue(const std::string &value) {
    // The length 3 is given because the NUL would otherwise end the literal and be left out of the
    // set. A CR or LF in a value could end the header line and start another.
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

} // namespace kNet
