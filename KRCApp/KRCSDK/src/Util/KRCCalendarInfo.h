#pragma once
// The room's calendar-service configuration, part of the room settings.

#include <array>
#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

namespace KRC {

struct KRCCalendarInfo {
    // 1 Google, 2 and 3 Exchange-style (subType 1 Web Services, 2 Microsoft Graph), 7 the
    // maker's calendar; anything else no calendar.
    int32_t type = 0;
    int32_t subType = 0;
    Pmx::CStringT<char> account;
    Pmx::CStringT<char> resourceEmail;
    Pmx::CStringT<char> graphDomain;
    Pmx::CStringT<char> graphAccessToken;
    Pmx::CStringT<char> graphMailbox;
    int32_t graphImpersonation = 0;
    Pmx::Time graphTokenExpiry;
    Pmx::CStringT<char> ewsUrl;
    Pmx::CStringT<char> domain;
    Pmx::CStringT<char> password;
    Pmx::CStringT<char> ewsAccessToken;
    Pmx::Time ewsTokenExpiry;
    int32_t ewsImpersonation = 0;
    int32_t updateMarker = 0;
    Pmx::CStringT<char> googleAccessToken;
    Pmx::CStringT<char> googleCalendarId;
    Pmx::Time googleTokenExpiry;
    std::array<int32_t, 4> extraValues{0, 0, 0, 115};
    Pmx::CStringT<char> kaloCalendarAux;
    Pmx::CStringT<char> kaloResourceEmail;
};

} // namespace KRC
