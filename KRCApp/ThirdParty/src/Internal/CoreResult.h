#pragma once
// A core request's answer as a public result. The core's request functions answer 1 (or true) when the
// request was accepted and sent to the room, anything else when it was not.

#include "KRCSDKError.h"

namespace KRCSDK {

inline constexpr int kKRCRequestSent = 1;

// Success for kKRCRequestSent, KRCSDKErrorFailed for anything else.
inline KRCSDKError ConvertKRCErrorToSDKError(int coreResult) {
    return coreResult == kKRCRequestSent ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

} // namespace KRCSDK
