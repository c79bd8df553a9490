// Addresses that come from outside: the room link's "<transport>|pkg|rlb://<host>:<port>" (from the
// web's connection information) and the web domains and URLs that are tested for the maker's web
// service before a session cookie or a token goes to them. The first byte picks the reader; the rest
// is the text. Checked:
// - an address the link reads is "tcp" or "ssl" before the first "|" of the scheme, a port 1-65535
//   written as 1 to 5 digits after the last ":", and the host between, bracketed when it holds a ":";
//   written back in that form it reads as the same address;
// - a URL is the maker's web service only when its host (after "https://", up to the port or the
//   path) is one of the maker's domains or the development domain or a sub-domain of one of them,
//   and every host of the development domain with a plain host name is one; the maker's domains are
//   told as the regular expressions of MakerDomainPatterns() tell them;
// - an action URL ("scheme://action[/path][?name=value&...]") read is read the same once written again.

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include <knetutils/KaloUrlUtils.h>

#include "AddressParser.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "vx/socket_ctx_t.h"

namespace {

bool Digits(const std::string &s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void CheckLinkAddress(const std::string &url) {
    tnx::ParsedAddress out;
    out.transport = 77;
    out.port = 7;
    if (!tnx::ParseAddress(url, out)) {
        FUZZ_CHECK(out.transport == 77 && out.port == 7 && out.host.empty());
        return;
    }
    const size_t sep = url.find("://");
    FUZZ_CHECK(sep != std::string::npos);
    const std::string scheme = url.substr(0, sep);
    const std::string transport = scheme.substr(0, scheme.find('|'));
    FUZZ_CHECK((transport == "tcp" && out.transport == tnx::TRANSPORT_TCP) ||
               (transport == "ssl" && out.transport == tnx::TRANSPORT_TLS));
    FUZZ_CHECK(!out.host.empty() && out.port > 0);
    const std::string rest = url.substr(sep + 3);
    const size_t colon = rest.rfind(':');
    FUZZ_CHECK(colon != std::string::npos);
    const std::string portText = rest.substr(colon + 1);
    FUZZ_CHECK(Digits(portText) && portText.size() <= 5 && std::stoul(portText) == out.port);
    const std::string hostText = rest.substr(0, colon);
    if (hostText == "[" + out.host + "]") {
        FUZZ_CHECK(out.host.find(']') == std::string::npos);
    } else {
        FUZZ_CHECK(hostText == out.host && out.host.find(':') == std::string::npos && out.host[0] != '[');
    }
    // The address written in its plain form reads the same.
    const bool bracket = out.host.find(':') != std::string::npos || out.host[0] == '[';
    const std::string again =
        transport + "://" + (bracket ? "[" + out.host + "]" : out.host) + ":" + std::to_string(out.port);
    tnx::ParsedAddress back;
    FUZZ_CHECK(tnx::ParseAddress(again, back));
    FUZZ_CHECK(back.transport == out.transport && back.host == out.host && back.port == out.port);
}

std::string Lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// host is domain or a sub-domain of it.
bool InDomain(const std::string &host, const std::string &domain) {
    return host == domain ||
           (host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
            host[host.size() - domain.size() - 1] == '.');
}

bool PlainHost(const std::string &host) {
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
    return true;
}

void CheckWebService(const std::string &url) {
    const kNet::KaloUrlUtils &utils = *kNet::GetKaloUrlUtils();
    const bool maker = utils.IsKaloWebService(url);
    const std::string full = kNet::WithHttpsScheme(url);
    kNet::UrlParts parts;
    const bool splits = kNet::SplitUrl(full, parts);
    const std::string host = splits ? Lower(parts.host) : std::string();
    const std::string dev = Lower(utils.DevelopmentDomain());
    if (maker) {
        // The host as the text names it: after the scheme, before a port, a path, a query or a fragment.
        FUZZ_CHECK(full.compare(0, 8, "https://") == 0 || Lower(full.substr(0, 8)) == "https://");
        const std::string authority = full.substr(8, full.find_first_of("/?#", 8) - 8);
        const std::string named = Lower(authority[0] == '[' ? authority.substr(1, authority.find(']') - 1)
                                                            : authority.substr(0, authority.find(':')));
        bool known = InDomain(named, dev);
        for (const char *d : {kNet::domain::kPublicUs, kNet::domain::kPublicCom, kNet::domain::kChina,
                              kNet::domain::kInternal, kNet::domain::kGov, kNet::domain::kGovMil})
            known = known || InDomain(named, d);
        FUZZ_CHECK(known);
        FUZZ_CHECK(authority.find('@') == std::string::npos);
    }
    if (splits && PlainHost(host) && InDomain(host, dev)) FUZZ_CHECK(maker);
    // The maker's patterns, as the regular expressions they are written as, decide alike (on texts short
    // enough for the library's recursive matcher, and for a sample of them, picked by their bytes: the
    // expressions cost more than all the rest).
    uint32_t h = 2166136261u;
    for (unsigned char c : url)
        h = (h ^ c) * 16777619u;
    if (h % 8 == 0 && full.size() <= 256 && !(splits && PlainHost(host) && InDomain(host, dev))) {
        static const std::vector<std::regex> expressions = [&] {
            std::vector<std::regex> v;
            for (const std::string &p : utils.MakerDomainPatterns())
                v.emplace_back(p);
            return v;
        }();
        bool matched = false;
        for (const std::regex &e : expressions)
            matched = matched || std::regex_match(full, e);
        FUZZ_CHECK(matched == maker);
    }
}

bool SameAction(const kNet::UrlAction &a, const kNet::UrlAction &b) {
    return a.scheme == b.scheme && a.action == b.action && a.path == b.path && a.params == b.params;
}

// An action URL from outside (the application's URL scheme, a web link): a refused one leaves nothing behind; a read
// one, written again with its path and query percent-encoded, reads as the same action.
void CheckUrlAction(const std::string &url) {
    const kNet::KaloUrlUtils &utils = *kNet::GetKaloUrlUtils();
    kNet::UrlAction out;
    out.scheme = "left";
    out.params.emplace_back("left", "over");
    if (!utils.ParseUrlAction(url, out)) {
        FUZZ_CHECK(SameAction(out, kNet::UrlAction()));
        return;
    }
    FUZZ_CHECK(out.path.empty() || out.path[0] == '/');
    // An action that is no plain name (brackets of its own) is not written again.
    if (out.action.find_first_of("[]") != std::string::npos) return;
    std::string again = out.scheme + "://" +
                        (out.action.find(':') != std::string::npos ? "[" + out.action + "]" : out.action);
    if (!out.path.empty()) again += "/" + kNet::PercentEncode(out.path.substr(1));
    for (size_t i = 0; i < out.params.size(); ++i)
        again += (i ? "&" : "?") + kNet::PercentEncode(out.params[i].first) + "=" +
                 kNet::PercentEncode(out.params[i].second);
    kNet::UrlAction back;
    FUZZ_CHECK(utils.ParseUrlAction(again, back));
    FUZZ_CHECK(SameAction(back, out));
}

} // namespace

// Byte 0: 0 a link address, 1 a web URL, 2 an action URL.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] & 1)
        CheckWebService(text);
    else if (data[0] & 2)
        CheckUrlAction(text);
    else
        CheckLinkAddress(text);
    return 0;
}
