#pragma once
// An operation of a public helper whose room-side counterpart this SDK does not carry yet: it logs its operation line
// and answers as the operation frame answers when the core helper it needs is missing, never with success.

#include "KRCSDKError.h"
#include "KRCSDKLog.h"

namespace KRCSDK {

inline KRCSDKError UnavailableOperation(const Pmx::CStringT<char> &className, const char *operation) {
    KRC_TP_OP_LOG(2, operation) << className << " not available ";
    return KRCSDKErrorNotInitialized;
}

} // namespace KRCSDK
