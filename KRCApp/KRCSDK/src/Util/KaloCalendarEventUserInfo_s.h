#pragma once
// The web-service module's user record: who scheduled a calendar entry, or a hot-desk user.

#include <pmx/CStringT.h>

namespace TX_webservice {

struct KaloCalendarEventUserInfo_s {
    Pmx::CStringT<char> userID;
    Pmx::CStringT<char> userName;
    Pmx::CStringT<char> userAvatarUrl;
    // Carried along unchanged; nothing in the core reads it.
    Pmx::CStringT<char> extraUserText;
};

} // namespace TX_webservice
