#pragma once
// The proxy of the module's HTTP traffic, as the host hands it over (ITXWebServiceAPI::
// InitProxyConfiguration).

#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {

struct ProxyConfig_s {
    // 1: no proxy (every request goes direct); 0: the proxy text, or else the PAC file, applies.
    int32_t mode = 1;
    Pmx::CStringT<char> pacFilePath;
    // "host:port" or "scheme://host:port" (schemes as libcurl takes them: http, https, socks5...).
    Pmx::CStringT<char> proxyString;
};

} // namespace TX_webservice
