/*
 * Keeps two lists of certificate exceptions, one replaced as a whole by Update and one that grows
 * through Accept, and answers from both in Covers. Hosts and fingerprints are brought to one
 * normal form when stored and again when asked for, so plain string comparison is enough. The
 * caller supplies the current time, in the same seconds as the expiry.
 */
#include "CertBypassList.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <json/json.h>

#include "ModuleLog.h"
#include <pmx/JsonParse.h>

namespace TX_webservice {

namespace {
std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

std::string CertBypassList::NormalFingerprint(const std::string &text) {
    std::string hex;
    for (unsigned char c : text) {
        if (c == ':') continue;
        if (!std::isxdigit(c)) return std::string();
        hex += static_cast<char>(std::tolower(c));
    }
    // 32 bytes make 64 hex digits. A text of 32 pairs joined by 31 colons has 95 characters and
    // comes out as 64; a shorter hash gives an empty text, which callers treat as invalid.
    return hex.size() == 64 ? hex : std::string();
}

void CertBypassList::Update(const std::vector<Pmx::CStringT<char>> &items, int64_t nowSeconds) {
    m_web.clear();
    size_t dropped = 0;
    for (const Pmx::CStringT<char> &text : items) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value v;
        std::string errors;
        const std::string &s = text.str();
        Item item;
        // The object test must come before the member lookups, since JsonCpp does not allow a
        // lookup by name on an array or a number.
        if (Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &v, &errors) && v.isObject() && v["host"].isString() &&
            v["fingerprint"].isString() && v["expires"].isInt64()) {
            item.host = Lower(v["host"].asString());
            item.fingerprint = NormalFingerprint(v["fingerprint"].asString());
            item.expires = v["expires"].asInt64();
        }
        // An item that failed to parse still has its empty fields, so this one test drops
        // malformed, unusable and expired items alike.
        if (item.host.empty() || item.fingerprint.empty() || item.expires <= nowSeconds) {
            ++dropped;
            continue;
        }
        m_web.push_back(item);
    }
    TXWS_LOG(2, "bypass list updated, items " << m_web.size() << ", ignored " << dropped);
}

// The expiry is stored unchecked; Covers ignores the item once that time is reached.
void CertBypassList::Accept(const VerifyCertEvent_s &event, int64_t expiresSeconds) {
    Item item{Lower(event.hostName().str()), NormalFingerprint(event.fingerprint().str()), expiresSeconds};
    if (item.host.empty() || item.fingerprint.empty()) {
        TXWS_LOG(3, "certificate not accepted: no host or fingerprint");
        return;
    }
    m_accepted.push_back(item);
}

bool CertBypassList::Covers(const std::string &host, const std::string &fingerprint, int64_t nowSeconds) const {
    const std::string h = Lower(host);
    const std::string f = NormalFingerprint(fingerprint);
    if (h.empty() || f.empty()) return false;
    // Host and fingerprint must match within the same item. The expiry second itself no longer
    // counts: with expires 1000, 999 is covered and 1000 is not.
    for (const auto *list : {&m_web, &m_accepted})
        for (const Item &item : *list)
            if (item.host == h && item.fingerprint == f && nowSeconds < item.expires) return true;
    return false;
}

} // namespace TX_webservice
