#pragma once
// Answers to the prompts a room raises while it joins or runs a meeting: the meeting password,
// waiting for the host, the recording consent reminder, consents and combined consents. Each is an
// in-meeting request; none waits for the room's answer.

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCMeetingEnums.h"

namespace KRC {

class KRCRequestMeetingReminder : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    ~KRCRequestMeetingReminder() override = default;

    // Each returns true when the encoded request was handed to the room link.
    // The password is never logged.
    bool ProvideMeetingPassword(const Pmx::CStringT<char> &password, int cancel);
    bool SendMeetingPassword(const Pmx::CStringT<char> &password) { return ProvideMeetingPassword(password, 0); }
    bool CancelEnteringMeetingPassword() { return ProvideMeetingPassword(Pmx::CStringT<char>(), 1); }
    bool CancelWaitingForHost();
    bool AgreeRecordingConsentReminder(int agree);
    bool AgreeConsent(int agree, KRCConsentType consentType, KRCConsentDisagreeType disagreeType);
    bool AgreeCombinedConsent(int agree, long long type);
};

} // namespace KRC
