#pragma once
// Small rules shared by the calendar provider clients: where credentials may go (only to an https
// URL) and how a decimal number in a reply is read.

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <pmx/CStringT.h>
#include <pmx/StringNumber.h>

namespace kalo_calendarapp {

// True when the URL starts with "https://" (letter case aside) and names something after it.
inline bool IsHttpsServiceUrl(const Pmx::CStringT<char> &url) {
    static const char kScheme[] = "https://";
    const size_t n = sizeof(kScheme) - 1;
    if (url.GetLength() <= n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(url.c_str()[i])) != kScheme[i]) return false;
    return true;
}


} // namespace kalo_calendarapp
