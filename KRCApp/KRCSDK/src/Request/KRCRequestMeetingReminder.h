#pragma once
// Answers to the prompts a room raises while it joins or runs a meeting: the meeting password,
// waiting for the host, the recording consent reminder, consents and combined consents, the
// need-confirm prompts and the vanity URL choice, and the video-preview setting. Each is an
// in-meeting request but the video-preview setting; none waits for the room's answer.

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingRequestRecords.h"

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

    // A room-level request: always show the video preview before a meeting.
    bool EnableAlwaysShowVideoPreview(int enable);
    // The shared builder of the confirmations; an unknown action is logged and sent with an empty
    // request. Writes no log line on its normal path.
    bool MakeMeetingConfirmRequest(const KRCMeetingConfirmReq &request);
    bool ConfirmMeeting(int agree);
    // joinWithAudio: null when the operator was not asked.
    bool ConfirmMeetingVideoPreview(int agree, int joinWithVideo, const int *joinWithAudio, int alwaysShowVideoPreview);
    bool ConfirmMeetingDisclaimer(int agree);
    bool ConfirmJoinWebinarAsPanelist(int agree);
    bool ConfirmJoinExternalMeeting(int agree);
    bool ConfirmCustomizedDisclaimer(int agree, int customizedSubType);
    // The name is never logged.
    bool ConfirmTempDisplayName(const Pmx::CStringT<char> &tempDisplayName);
    // The URL is logged by its length only.
    bool SelectVanityUrl(int confirm, const Pmx::CStringT<char> &vanityUrl);
};

} // namespace KRC
