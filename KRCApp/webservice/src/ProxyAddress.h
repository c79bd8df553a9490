#pragma once
// The proxy's address as the login settings give it ("[scheme://]host[:port][/...]"), in the "host:port" form the
// module matches credentials by and asks the user for them with.

#include <string>

namespace TX_webservice {

// "host:port" of a proxy text: "scheme://" and everything from the first "/" on left out; without a port, 1080 for
// a socks scheme, else 80. Empty when no host is left.
std::string ProxyHostPort(const std::string &proxy);

// The host (before the last ':') and the port (the digits that lead what follows it; 0 without any, or past
// 65535) of a "host:port".
void SplitProxyHostPort(const std::string &hostPort, std::string &host, unsigned &port);

} // namespace TX_webservice
