/*
 * Reduces a proxy setting to "host:port" and splits such a text again, working on the characters
 * alone without checking that the host is valid.
 */
#include "ProxyAddress.h"

namespace TX_webservice {

std::string ProxyHostPort(const std::string &proxy) {
    std::string rest = proxy;
    std::string scheme;
    const size_t sep = rest.find("://");
    if (sep != std::string::npos) {
        scheme = rest.substr(0, sep);
        rest = rest.substr(sep + 3);
    }
    rest = rest.substr(0, rest.find('/'));
    if (rest.empty()) return rest;
    const size_t colon = rest.rfind(':');
    // A bracketed IPv6 host without a port ends in ']', so "[::1]" becomes "[::1]:80" despite its
    // colons. The scheme is matched by prefix: "socks5" gets 1080 too.
    if (colon == std::string::npos || rest.back() == ']') rest += scheme.rfind("socks", 0) == 0 ? ":1080" : ":80";
    return rest;
}

void SplitProxyHostPort(const std::string &hostPort, std::string &host, unsigned &port) {
    const size_t colon = hostPort.rfind(':');
    // Without a colon this is the whole text.
    host = hostPort.substr(0, colon);
    port = 0;
    if (colon == std::string::npos) return;
    // The digits that lead the text after it, as a port can have them.
    unsigned value = 0;
    size_t digits = 0;
    for (size_t i = colon + 1; i < hostPort.size() && hostPort[i] >= '0' && hostPort[i] <= '9'; ++i, ++digits) {
        // A sixth digit leaves port at 0, and value cannot overflow.
        if (digits == 5) return;
        value = value * 10 + static_cast<unsigned>(hostPort[i] - '0');
    }
    if (digits > 0 && value <= 65535) port = value;
}

} // namespace TX_webservice
