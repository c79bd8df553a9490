#pragma once
// A TCP port on 127.0.0.1 that nothing listens on (bound once, then released).

#include <cstdint>

namespace krctest {

uint16_t FreeLoopbackPort();

} // namespace krctest
