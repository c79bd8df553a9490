/*
 * Splits an address into transport, host and port, and fills the caller's struct only after the
 * last check, so a refused address leaves it untouched.
 */
#include "AddressParser.h"

#include "vx/socket_ctx_t.h"

namespace tnx {

bool ParseAddress(const std::string &url, ParsedAddress &out) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return false;
    const std::string scheme = url.substr(0, sep);
    // Without a '|', find() gives npos and the whole scheme is kept; words after the first are not
    // checked.
    const std::string transport = scheme.substr(0, scheme.find('|'));
    uint32_t kind;
    if (transport == "tcp")
        kind = TRANSPORT_TCP;
    else if (transport == "ssl")
        kind = TRANSPORT_TLS;
    else
        return false;

    const std::string rest = url.substr(sep + 3);
    std::string host;
    std::string portText;
    if (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        // For "[::1]:443" the bracket closes at index 4, giving host "::1" and port text "443".
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':') return false;
        host = rest.substr(1, close - 1);
        portText = rest.substr(close + 2);
    } else {
        const size_t colon = rest.rfind(':');
        if (colon == std::string::npos) return false;
        host = rest.substr(0, colon);
        portText = rest.substr(colon + 1);
        if (host.find(':') != std::string::npos) return false; // IPv6 without brackets
    }
    // At most five digits keep the sum within 99999, so it cannot wrap before the range check.
    if (host.empty() || portText.empty() || portText.size() > 5) return false;
    uint32_t port = 0;
    for (char c : portText) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + static_cast<uint32_t>(c - '0');
    }
    if (port == 0 || port > 65535) return false;
    out.transport = kind;
    out.host = host;
    out.port = static_cast<uint16_t>(port);
    return true;
}

} // namespace tnx
