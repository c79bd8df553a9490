// The certificate bypass list of the login settings: the web's items (one JSON object a line of the input, after the
// input's first 8 bytes, the time now), replaced by each update while the items the user accepted stay.
// Checked against a reader of its own: a host and fingerprint are covered now exactly when some well-formed item
// that has not expired names them (the host in any case, the fingerprint in either case with or without colons),
// never once the latest of those items has expired, and never without a fingerprint of 32 bytes of hex. The items a
// user accepted (the first item's host and fingerprint) survive an update that drops every web item.

#include <algorithm>
#include <climits>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>
#include <pmx/JsonParse.h>

#include "CertBypassList.h"
#include "FuzzCheck.h"
#include "FuzzModuleLog.h"
#include "FuzzRun.h"

namespace {

using TX_webservice::CertBypassList;

std::string Lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// 64 hex digits, colons anywhere between them ignored, in lower case; empty otherwise.
std::string Fingerprint(const std::string &text) {
    std::string hex;
    for (const char c : text) {
        if (c == ':') continue;
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit) return {};
        hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return hex.size() == 64 ? hex : std::string();
}

struct Probe {
    std::string host, fingerprint;
};

// An item as the list reads it: a JSON object with a text "host", a text "fingerprint" and an integral "expires".
bool ReadItem(const std::string &text, Probe &probe, int64_t &expires) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value v;
    std::string errors;
    if (!Pmx::ParseJson(*reader, text.data(), text.data() + text.size(), &v, &errors) || !v.isObject()) return false;
    if (!v["host"].isString() || !v["fingerprint"].isString()) return false;
    probe = {v["host"].asString(), v["fingerprint"].asString()};
    if (!v["expires"].isInt64()) return false;
    expires = v["expires"].asInt64();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    FuzzModuleLogToProduct();
    if (size < 8) return 0;
    int64_t now = 0;
    std::memcpy(&now, data, sizeof now);
    now = now == INT64_MIN ? 0 : now;
    const std::string rest(reinterpret_cast<const char *>(data + 8), size - 8);
    std::vector<Pmx::CStringT<char>> items;
    std::vector<std::string> texts;
    for (size_t at = 0; at <= rest.size();) {
        const size_t end = std::min(rest.find('\n', at), rest.size());
        texts.push_back(rest.substr(at, end - at));
        items.emplace_back(texts.back());
        at = end + 1;
    }

    CertBypassList list;
    list.Update(items, now);
    // What covers what, by the reader of this target: the latest expiry of each host and fingerprint.
    std::map<std::pair<std::string, std::string>, int64_t> latest;
    std::vector<Probe> probes;
    for (const std::string &text : texts) {
        Probe probe;
        int64_t expires = 0;
        const bool read = ReadItem(text, probe, expires);
        if (!probe.host.empty() || !probe.fingerprint.empty()) probes.push_back(probe);
        if (!read) continue;
        const std::string host = Lower(probe.host), fingerprint = Fingerprint(probe.fingerprint);
        if (host.empty() || fingerprint.empty() || expires <= now) continue;
        int64_t &at = latest[{host, fingerprint}];
        at = std::max(at, expires);
    }
    for (const Probe &probe : probes) {
        const auto found = latest.find({Lower(probe.host), Fingerprint(probe.fingerprint)});
        const bool covered = list.Covers(probe.host, probe.fingerprint, now);
        FUZZ_CHECK(covered == (found != latest.end()));
        if (!covered) continue;
        FUZZ_CHECK(Fingerprint(probe.fingerprint).size() == 64);
        std::string upper = probe.host;
        for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        FUZZ_CHECK(list.Covers(upper, Fingerprint(probe.fingerprint), now));
        FUZZ_CHECK(!list.Covers(probe.host, probe.fingerprint, found->second));
    }

    // An accepted certificate stays through an update that leaves no web item.
    if (probes.empty()) return 0;
    const Probe &first = probes.front();
    TX_webservice::VerifyCertEvent_s event;
    event.hostName() = Pmx::CStringT<char>(first.host);
    event.fingerprint() = Pmx::CStringT<char>(first.fingerprint);
    const int64_t until = now < INT64_MAX - 60 ? now + 60 : INT64_MAX;
    list.Accept(event, until);
    list.Update({}, now);
    const bool acceptable = !Lower(first.host).empty() && !Fingerprint(first.fingerprint).empty() && now < until;
    FUZZ_CHECK(list.Covers(first.host, first.fingerprint, now) == acceptable);
    return 0;
}
