#pragma once
// A Microsoft Graph calendar token as the calendar core keeps it (the token, its lifetime, its domain and calendar id),
// low in the layers so that the web receiver posts the same record.

#include <cstdint>

#include <pmx/CStringT.h>

namespace kalo_calendarapp {

struct GraphAccessToken_s {
    Pmx::CStringT<char> accessToken;
    int32_t expiresIn = 0; // seconds
    Pmx::CStringT<char> domain;
    Pmx::CStringT<char> calendarId;
};

} // namespace kalo_calendarapp
