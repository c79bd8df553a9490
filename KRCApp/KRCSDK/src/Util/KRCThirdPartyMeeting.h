#pragma once
// A meeting of another provider that a calendar entry links to, with its dial-in numbers.

#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCContactEnums.h"

namespace KRC {

struct KRCDialNumber {
    Pmx::CStringT<char> countryCode;
    Pmx::CStringT<char> phoneNumber;
};

struct KRCThirdPartyMeeting {
    KRCThirdPartyMeetingServiceProvider serviceProvider = KRCThirdPartyMeetingServiceProviderUnknown;
    Pmx::CStringT<char> meetingNumber;
    Pmx::CStringT<char> sipAddress;
    Pmx::CStringT<char> h323Address;
    Pmx::CStringT<char> joinMeetingURL;
    std::vector<KRCDialNumber> dialNumbers;
};

// Both texts equal.
bool operator==(const KRCDialNumber &a, const KRCDialNumber &b);
// Provider, the four texts and the dial numbers position by position.
bool operator==(const KRCThirdPartyMeeting &a, const KRCThirdPartyMeeting &b);

} // namespace KRC
