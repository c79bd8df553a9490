#pragma once
// The account's list of certificates to accept although their verification failed: each item
// names one host, one SHA-256 fingerprint and an expiry (rules in VerifyCertEvent_s.h).

#include <cstdint>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "webservice/VerifyCertEvent_s.h"

namespace TX_webservice {

class CertBypassList {
public:
    // Replaces the web's items (malformed ones are dropped); items the user accepted stay.
    void Update(const std::vector<Pmx::CStringT<char>> &items, int64_t nowSeconds);
    void Accept(const VerifyCertEvent_s &event, int64_t expiresSeconds);
    bool Covers(const std::string &host, const std::string &fingerprint, int64_t nowSeconds) const;

    // Lower-case hex without separators, or empty when the text is not 32 bytes of hex.
    static std::string NormalFingerprint(const std::string &text);

private:
    struct Item {
        std::string host; // lower case
        std::string fingerprint;
        int64_t expires = 0;
    };
    std::vector<Item> m_web;
    std::vector<Item> m_accepted;
};

} // namespace TX_webservice
