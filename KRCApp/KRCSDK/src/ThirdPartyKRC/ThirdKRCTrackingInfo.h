#pragma once
// One tracked public call: the class and operation it belongs to and its outcome.

#include <cstdint>

#include <pmx/CStringT.h>

namespace KRC {

struct ThirdKRCTrackingInfo {
    Pmx::CStringT<char> className;
    Pmx::CStringT<char> operationName;
    int32_t result = 0;
};

} // namespace KRC
