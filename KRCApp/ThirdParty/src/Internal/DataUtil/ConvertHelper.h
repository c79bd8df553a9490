#pragma once
// Generic conversion between the core records and the public records. Each record family declares
// the convert<> instances of its pairs beside its converter functions; every instance returns exactly
// what the matching from-core or to-core function returns.

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRCSDK {

template <typename To, typename From> To convert(const From &from);
template <typename To, typename From> To convert(const Pmx::CStringT<char> &roomId, const From &from);

// Texts are copied as NUL-terminated text, without re-encoding.
template <> inline std::string convert<std::string, Pmx::CStringT<char>>(const Pmx::CStringT<char> &from) {
    return std::string(from.c_str());
}
template <> inline Pmx::CStringT<char> convert<Pmx::CStringT<char>, std::string>(const std::string &from) {
    return Pmx::CStringT<char>(from.c_str());
}

// Converts every element of the range in order: as many results as inputs, no sorting or filtering.
template <typename To, typename From, typename It> std::vector<To> ConvertList(It first, It last) {
    std::vector<To> out;
    out.reserve(static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first)
        out.push_back(convert<To, From>(*first));
    return out;
}

template <typename To, typename From, typename It>
std::vector<To> ConvertList(const Pmx::CStringT<char> &roomId, It first, It last) {
    std::vector<To> out;
    out.reserve(static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first)
        out.push_back(convert<To, From>(roomId, *first));
    return out;
}

// Shorthands for the converters: a whole container, and a core text as a public one.
template <typename To, typename From, typename Container> std::vector<To> ConvertAll(const Container &list) {
    return ConvertList<To, From>(list.begin(), list.end());
}
inline std::string ToText(const Pmx::CStringT<char> &text) { return convert<std::string, Pmx::CStringT<char>>(text); }
inline Pmx::CStringT<char> CoreText(const std::string &text) { return convert<Pmx::CStringT<char>, std::string>(text); }
inline std::vector<std::string> Texts(const std::vector<Pmx::CStringT<char>> &texts) {
    return ConvertAll<std::string, Pmx::CStringT<char>>(texts);
}
// A core text the room may leave out, as a public text (empty when absent).
inline std::string TextOrEmpty(const Pmx::OptionalField<Pmx::CStringT<char>> &text) {
    return text.has_value() ? ToText(*text) : std::string();
}

// Flags and values as the room sends them: a flag is on when it is 1; a value outside its range reads as the
// fallback.
inline bool IsOne(int32_t value) { return value == 1; }
inline int32_t InRangeOr(int32_t value, int32_t low, int32_t high, int32_t fallback) {
    return value >= low && value <= high ? value : fallback;
}

} // namespace KRCSDK
