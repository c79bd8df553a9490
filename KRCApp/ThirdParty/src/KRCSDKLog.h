#pragma once
// Log lines of the public layer. The operation line: "KRC_THIRDPARTY_SDK: " + operation + " " +
// text. The unsafe-call line (level 4), when an object a call needs is missing:
// "KRCSDK: [<object>::<method>] Unsafe Call: [<expression>](nullptr) call <call> ", or, for a weak
// reference that expired, "... Unsafe Call:[ <expression>](expired) call <call> " (or without the closing blank,
// KRC_TP_UNSAFE_EXPIRED_UNCLOSED).

#include <pmx/Logging.h>

#include "Util/KRCLog.h"

#define KRC_TP_OP_LOG(level, operation) PMX_LOG(level) << "KRC_THIRDPARTY_SDK: " << operation << " "

#define KRC_TP_UNSAFE_NULL(obj, method, expression, call) KRC_TP_UNSAFE_NULL_UNCLOSED(obj, method, expression, call) << " "

// The same line ending with the call's text, for the helpers whose line has no closing blank.
#define KRC_TP_UNSAFE_NULL_UNCLOSED(obj, method, expression, call)                                                     \
    PMX_LOG(4) << KRC_LOG_PREFIX_OBJ(obj, (method)) << "Unsafe Call: [" << (expression) << "](nullptr) call " << (call)

#define KRC_TP_UNSAFE_EXPIRED(obj, method, expression, call)                                                           \
    KRC_TP_UNSAFE_EXPIRED_UNCLOSED(obj, method, expression, call) << " "

// The same line ending with the call's text, for the helpers whose line has no closing blank.
#define KRC_TP_UNSAFE_EXPIRED_UNCLOSED(obj, method, expression, call)                                                  \
    PMX_LOG(4) << KRC_LOG_PREFIX_OBJ(obj, (method)) << "Unsafe Call:[ " << (expression) << "](expired) call " << (call)

namespace KRCSDK {
// A value that must not be logged: nothing when empty, else " length:" and its byte length.
template <typename S> inline std::string MaskedLength(const S &text) {
    const size_t n = text.length();
    return n ? " length:" + std::to_string(n) : std::string();
}
} // namespace KRCSDK
