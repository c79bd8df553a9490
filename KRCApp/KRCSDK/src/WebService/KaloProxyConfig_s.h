#pragma once
// The proxy of the web traffic: mode 1 no proxy, 0 a PAC file or a proxy text.

#include <cstdint>

#include <pmx/CStringT.h>

namespace kNet {

struct KaloProxyConfig_s {
    int32_t mode = 1;
    Pmx::CStringT<char> pacFilePath;
    Pmx::CStringT<char> proxyString;
    Pmx::CStringT<char> extra; // stays empty
};

} // namespace kNet
