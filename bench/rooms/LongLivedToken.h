#pragma once
// Tokens for a paired room that the heartbeat finds far from expiry, so that it has nothing to refresh.

#include <openssl/evp.h>

#include <string>

#include "WebService/KRNwsTokenResponse_s.h"

namespace benchrooms {

// A signed-token shape whose payload says it lives 90 days from its issue.
inline TX_webservice::KRNwsTokenResponse_s LongLivedToken(const std::string &kind, int room) {
    const std::string payload = R"({"iat":0, "exp":7776000})"; // 24 bytes: base64 without padding
    unsigned char encoded[64] = {};
    EVP_EncodeBlock(encoded, reinterpret_cast<const unsigned char *>(payload.data()), static_cast<int>(payload.size()));
    TX_webservice::KRNwsTokenResponse_s record;
    record.nwsToken = Pmx::CStringT<char>("h." + std::string(reinterpret_cast<const char *>(encoded)) + "." + kind +
                                          std::to_string(room));
    return record;
}

} // namespace benchrooms
