#pragma once
// The room's in-meeting apps news: the platform's status push and the app access token handed out on request.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

struct KRCKaloAppsStatusKpnsNotify {
    int32_t status = 0;
    Pmx::CStringT<char> data;
};

struct KRCPTKaloAppsNot {
    Pmx::OptionalField<KRCKaloAppsStatusKpnsNotify> statusNotify;
};

// action: 0 an app access token, -1 none.
struct KRCMeetingKaloAppsNot {
    int32_t action = -1;
    Pmx::CStringT<char> token;
};

} // namespace KRC
