#pragma once
// The meeting-reminder helper of a room: relays the room's prompts and sends the operator's answers.

#include <memory>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCMeetingReminderHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCIntegrationMeetingRecords.h"

namespace KRC {

class IKRCMeetingReminderHelper : public IKRCRoomService {
public:
    ~IKRCMeetingReminderHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCMeetingReminderHelperSink> sink) = 0;
    // Each returns true when the answer was handed to the room session. The password is never logged.
    virtual bool EnableAlwaysShowVideoPreview(int enable) = 0;
    virtual bool SendMeetingPassword(const Pmx::CStringT<char> &password) = 0;
    virtual bool CancelEnteringMeetingPassword() = 0;
    virtual bool CancelWaitingForHost() = 0;
    virtual bool AgreeRecordingConsentReminder(int agree) = 0;
    // The answer to the privacy notice.
    virtual bool ConfirmMeeting(int agree) = 0;
    // The answer to the video preview; withAudio may be null (the room's own choice of audio stands).
    virtual bool ConfirmMeetingVideoPreview(int agree, int withVideo, const int *withAudio,
                                            int alwaysShowVideoPreview) = 0;
    // The answers to the start-or-join disclaimer, to joining a webinar as a panelist and to joining an external
    // meeting.
    virtual bool ConfirmMeetingDisclaimer(int agree) = 0;
    virtual bool ConfirmJoinWebinarAsPanelist(int agree) = 0;
    virtual bool ConfirmJoinExternalMeeting(int agree) = 0;
    // The answer to a customised disclaimer; subType: the room's id of the disclaimer, sent back unchanged.
    virtual bool ConfirmCustomizedDisclaimer(int agree, int subType) = 0;
    // The name the room shows for itself in this meeting only; never logged.
    virtual bool ConfirmTempDisplayName(const Pmx::CStringT<char> &name) = 0;
    virtual bool AgreeConsent(KRCConsentType type) = 0;
    virtual bool DisagreeConsentWithAction(KRCConsentType type, KRCConsentDisagreeType action) = 0;
    // type: the combined prompt's value, sent back unchanged.
    virtual bool AgreeCombinedConsent(int agree, long long type) = 0;
    // confirm 0 leaves the choice to the room.
    virtual bool SelectVanityUrl(int confirm, const Pmx::CStringT<char> &url) = 0;

    // The current meeting's disclaimers and links, read from the meeting context's meeting info (empty outside a
    // meeting); the references stay valid until the meeting info is replaced.
    virtual const Pmx::OptionalField<KRCDisclaimerPrivacy> &GetRecordingReminderDisclaimer() = 0;
    virtual const Pmx::OptionalField<KRCDisclaimerPrivacy> &GetStartRecordingDisclaimer() = 0;
    virtual const Pmx::OptionalField<KRCDisclaimerPrivacy> &GetArchivingDisclaimer() = 0;
    virtual const Pmx::CStringT<char> &GetArchiveInfoLearnMoreUrl() = 0;
    virtual const Pmx::CStringT<char> &GetKaloPhoneACRAccountOwnerUrl() = 0;
    virtual const Pmx::CStringT<char> &GetKaloPhoneACRArchiveInfoLearnMoreUrl() = 0;
    virtual const Pmx::CStringT<char> &GetPrivacyPolicyUrl() = 0;
    virtual const Pmx::CStringT<char> &GetPrivacyNotifyUrl() = 0;
};

} // namespace KRC
