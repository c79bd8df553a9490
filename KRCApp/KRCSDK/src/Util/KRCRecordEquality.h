#pragma once
// Equality of records the core keeps, used to tell whether a stored record changed. The linked
// meeting and its dial numbers compare through the operators beside their own types.

#include "Util/CheckInInfo.h"
#include "Util/KaloCalendarEventUserInfo_s.h"

namespace KRC {

// Each of the seven values equal in the optional sense (a present value never equals an absent one).
bool operator==(const TX_webservice::CheckInInfo &a, const TX_webservice::CheckInInfo &b);

// userName, userAvatarUrl and userID equal; other members do not take part.
bool operator==(const TX_webservice::KaloCalendarEventUserInfo_s &a,
                const TX_webservice::KaloCalendarEventUserInfo_s &b);

} // namespace KRC
