#pragma once
// Splits "<transport>|pkg|rlb://<host>:<port>" into its parts.

#include <cstdint>
#include <string>

namespace tnx {

struct ParsedAddress {
    uint32_t transport = 0; // transport_t
    std::string host;       // without brackets
    uint16_t port = 0;
};

// The transport is the first "|"-separated word of the scheme ("tcp" or "ssl"); the port must be
// 1-65535; an IPv6 host must be bracketed. False for anything else.
bool ParseAddress(const std::string &url, ParsedAddress &out);

} // namespace tnx
