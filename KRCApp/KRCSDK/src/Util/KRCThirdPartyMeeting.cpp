/*
 * Compares linked meetings by value; the dial-number vectors compare through the KRCDialNumber
 * operator, so the same numbers in another order make two meetings unequal.
 */
#include "Util/KRCThirdPartyMeeting.h"

namespace KRC {

bool operator==(const KRCDialNumber &a, const KRCDialNumber &b) {
    return a.countryCode == b.countryCode && a.phoneNumber == b.phoneNumber;
}

bool operator==(const KRCThirdPartyMeeting &a, const KRCThirdPartyMeeting &b) {
    return a.serviceProvider == b.serviceProvider && a.meetingNumber == b.meetingNumber &&
           a.sipAddress == b.sipAddress && a.h323Address == b.h323Address && a.joinMeetingURL == b.joinMeetingURL &&
           a.dialNumbers == b.dialNumbers;
}

} // namespace KRC
