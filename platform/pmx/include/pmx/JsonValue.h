#pragma once
// Members of a JSON value that came from outside, read without throwing. jsoncpp's conversions throw
// when a value does not fit the type asked for (a negative number for an unsigned one, a number beyond
// 64 bits, a text or an array for a number), and isIntegral() or isNumeric() do not tell that the
// conversion fits; each reader here checks the exact type first. A missing member, a member of another
// type or a value that is not an object gives the empty text or 0 (or, for the Read forms, false with
// the output untouched). Include it only where jsoncpp is already used.

#include <cstdint>
#include <string>
#include <utility>

#include <json/json.h>
#include <pmx/CStringT.h>

namespace Pmx {

// The member of an object; a null value for a missing member or a value that is not an object.
inline const Json::Value &JsonMember(const Json::Value &object, const char *name) {
    static const Json::Value null;
    return object.isObject() ? object[name] : null;
}

// Whether the object has the member, of any type (a null member included).
inline bool JsonHas(const Json::Value &object, const char *name) { return object.isObject() && object.isMember(name); }

inline CStringT<char> JsonText(const Json::Value &object, const char *name) {
    const Json::Value &v = JsonMember(object, name);
    return v.isString() ? CStringT<char>(v.asString()) : CStringT<char>();
}

inline int32_t JsonInt(const Json::Value &object, const char *name) {
    const Json::Value &v = JsonMember(object, name);
    return v.isInt() ? v.asInt() : 0;
}

inline int64_t JsonInt64(const Json::Value &object, const char *name) {
    const Json::Value &v = JsonMember(object, name);
    return v.isInt64() ? v.asInt64() : 0;
}

// A text member into the output; with nonEmpty an empty text leaves the output too.
inline bool ReadJsonText(const Json::Value &object, const char *name, CStringT<char> &out, bool nonEmpty = false) {
    const Json::Value &v = JsonMember(object, name);
    if (!v.isString()) return false;
    std::string text = v.asString();
    if (nonEmpty && text.empty()) return false;
    out = std::move(text);
    return true;
}

// A boolean member into the output as 1 or 0.
inline bool ReadJsonBool(const Json::Value &object, const char *name, int32_t &out) {
    const Json::Value &v = JsonMember(object, name);
    if (!v.isBool()) return false;
    out = v.asBool() ? 1 : 0;
    return true;
}

inline bool ReadJsonUInt(const Json::Value &object, const char *name, uint32_t &out) {
    const Json::Value &v = JsonMember(object, name);
    if (!v.isUInt()) return false;
    out = v.asUInt();
    return true;
}

inline bool ReadJsonInt64(const Json::Value &object, const char *name, int64_t &out) {
    const Json::Value &v = JsonMember(object, name);
    if (!v.isInt64()) return false;
    out = v.asInt64();
    return true;
}

} // namespace Pmx
