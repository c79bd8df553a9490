#pragma once
// The host's network state, handed to the module when it changes. The module keeps and logs the
// number; no value changes what it does.

#include <cstdint>

namespace TX_webservice {

enum KaloNetworkState : int32_t {
    KaloNetworkState_Unknown = 0,
};

} // namespace TX_webservice
