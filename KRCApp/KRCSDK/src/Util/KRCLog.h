#pragma once
// The core's log line form: "KRCSDK: [" + the object's address + "::" + the method + "] " + text.
// Nothing after the macro is evaluated when the level is below the minimum.

#include <pmx/Logging.h>

#define KRC_LOG_PREFIX_OBJ(obj, method) "KRCSDK: [" << static_cast<const void*>(obj) << "::" << method << "] "

// Inside a member function: names this object and the enclosing function.
#define KRC_LOG(level) PMX_LOG(level) << KRC_LOG_PREFIX_OBJ(this, __func__)
// With an explicit object and method name.
#define KRC_LOG_OBJ(level, obj, method) PMX_LOG(level) << KRC_LOG_PREFIX_OBJ(obj, method)
// Lines without an object: "KRCSDK: " + text.
#define KRC_LOG_PLAIN(level) PMX_LOG(level) << "KRCSDK: "
