// The public meeting-reminder helper: its sinks, its registration with the core helpers and the operator's
// answers, each through the precondition frame.

#include "ServiceComponents/MeetingReminderHelper.h"
#include "Internal/CoreResult.h"

#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

// The room's core helpers by name, as weak references that each use locks for one call; empty while the room has
// none of that name.
std::weak_ptr<KRC::IKRCMeetingReminderHelper> CMeetingReminderHelper::GetKRCMeetingReminderHelper() const {
    // The getters look the helper up by m_roomID at each call and keep nothing here, so callers
    // must test the result of lock() every time.
    return Utils::GetCoreHelper<KRC::IKRCMeetingReminderHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCRecordingHelper> CMeetingReminderHelper::GetKRCRecordingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCRecordingHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCMeetingControlHelper> CMeetingReminderHelper::GetKRCMeetingControlHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingControlHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCClosedCaptionHelper> CMeetingReminderHelper::GetKRCClosedCaptionHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCClosedCaptionHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCMeetingHelper> CMeetingReminderHelper::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

// Registers this object with four core helpers, each on its own, so one that is missing only costs
// a log line and the others are still tried. The meeting helper is not among them; it is only
// asked for data.
void CMeetingReminderHelper::Initialize() {
    // The answer methods hand this name to RunChecks, so it has to be set before they are used.
    m_className = "CMeetingReminderHelper";
    // Needs the object to be owned by a shared_ptr already; otherwise self is null and all four
    // registrations are skipped.
    const std::shared_ptr<CMeetingReminderHelper> self = GetWeakPtr().lock();
    if (auto reminder = GetKRCMeetingReminderHelper().lock(); reminder && self)
        reminder->AddSink(std::weak_ptr<KRC::IKRCMeetingReminderHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCMeetingReminderHelper()", "AddSink(GetSharedPtr())");
    if (auto recording = GetKRCRecordingHelper().lock(); recording && self)
        recording->AddSink(std::weak_ptr<KRC::IKRCRecordingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCRecordingHelper()", "AddSink(GetSharedPtr())");
    auto control = GetKRCMeetingControlHelper().lock();
    if (control && self)
        control->AddSink(std::weak_ptr<KRC::IKRCMeetingControlHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCMeetingControlHelper()", "AddSink(GetSharedPtr())");
    if (auto caption = GetKRCClosedCaptionHelper().lock(); caption && self)
        caption->AddSink(std::weak_ptr<KRC::IKRCClosedCaptionHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCClosedCaptionHelper()", "AddSink(GetSharedPtr())");
}

// Reports success whatever AddSinkTo finds; the caller cannot tell from the result whether the
// sink was new. Sinks in m_sinks receive the reminders, consents and privacy alerts.
KRCSDKError CMeetingReminderHelper::RegisterSink(IMeetingReminderHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingReminderHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
    return KRCSDKErrorSuccess;
}

// Success is returned here too, even when the sink was not in the list.
KRCSDKError CMeetingReminderHelper::DeregisterSink(IMeetingReminderHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingReminderHelper::RemoveSink] Failed to find the specified callback!",
                   SinkLineEnd::TextOnly);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingReminderHelper::ConfirmMeetingReminder(bool agree, MeetingReminderType type) {
    KRC_TP_OP_LOG(2, "ConfirmMeetingReminder") << "tracking";
    // Every reminder type is answered through one of these three, and all three must be there.
    auto reminder = GetKRCMeetingReminderHelper().lock();
    auto recording = GetKRCRecordingHelper().lock();
    auto control = GetKRCMeetingControlHelper().lock();
    // Tested before RunChecks, so a missing helper gives KRCSDKErrorNotInitialized even where a
    // check would have failed as well.
    if (!reminder || !recording || !control) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ConfirmMeetingReminder", kInAnyMeeting, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    // The core takes the answer as a number, 1 for agreement and 0 for refusal.
    const int value = agree ? 1 : 0;
    switch (type) {
    case MeetingReminderTypeStartOrJoinMeetingDisclaimer:
        return ConvertKRCErrorToSDKError(reminder->ConfirmMeetingDisclaimer(value));
    case MeetingReminderTypeJoinExternalMeeting:
        return ConvertKRCErrorToSDKError(reminder->ConfirmJoinExternalMeeting(value));
    case MeetingReminderTypeRecordingReminder:
        return ConvertKRCErrorToSDKError(reminder->AgreeRecordingConsentReminder(value));
    case MeetingReminderTypeStartRecordingDisclaimer:
        return ConvertKRCErrorToSDKError(recording->AgreeStartRecordingDisclaimer(value));
    case MeetingReminderTypeArchivingFailed:
        // The core call takes no answer, so agree has no effect for this type: yes and no both
        // just confirm the notice.
        return ConvertKRCErrorToSDKError(control->ConfirmArchivingFail());
    case MeetingReminderTypeJoinWebinarAsPanelist:
        return ConvertKRCErrorToSDKError(reminder->ConfirmJoinWebinarAsPanelist(value));
    // Unknown gives the same error as an unlisted value, only without the log line.
    case MeetingReminderTypeUnknown:
        return KRCSDKErrorInvalidParameter;
    default:
        KRC_TP_OP_LOG(1, "ConfirmMeetingReminder") << " Invalid parameter, type" << static_cast<int>(type) << " ";
        return KRCSDKErrorInvalidParameter;
    }
}

// The id tells the core which customized disclaimer is meant; it is passed on unchecked, and the
// core's result is converted for the caller.
KRCSDKError CMeetingReminderHelper::ConfirmCustomizedMeetingReminder(bool agree, int id) {
    KRC_TP_OP_LOG(2, "ConfirmCustomizedMeetingReminder") << "tracking";
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ConfirmCustomizedMeetingReminder", kInAnyMeeting, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(reminder->ConfirmCustomizedDisclaimer(agree ? 1 : 0, id));
}

// Finds out what a refusal would mean, lets the checks reject answers that a prompt does not
// allow, then translates the type for the core. The missing helper and the missing context are
// reported differently, as not initialized and as failed.
KRCSDKError CMeetingReminderHelper::ConfirmConsent(bool isAgree, ConsentType type) {
    KRC_TP_OP_LOG(2, "ConfirmConsent") << " isAgree:" << (isAgree ? 1 : 0) << ", type:" << static_cast<int>(type)
                                       << " ";
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const bool hostOrCohost = Utils::AmIHostOrCohost(m_roomID);
    const bool queryEntrance = context->GetMeetingQueryInfo().isQueryEntranceEnabled != 0;
    // Stays None for the types whose refusal has no special action, such as archiving or
    // livestreaming.
    KRC::KRCConsentDisagreeType disagree = KRC::KRCConsentDisagreeTypeNone;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ConfirmConsent", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter)
                return type == ConsentTypeUnknown ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            switch (type) {
            case ConsentTypeFocusModeStart:
            case ConsentTypeFocusModeEnd:
            case ConsentTypePersonalAudioConference:
            case ConsentTypeHDMIConnected:
            case ConsentTypeVeritor:
                // These prompts can only be acknowledged.
                return isAgree ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
            case ConsentTypeMeetingSummary:
                // Chosen whether or not the user agrees, but used only for a refusal. A host's
                // refusal turns the summary off; another participant's means leaving.
                disagree =
                    hostOrCohost ? KRC::KRCConsentDisagreeTypeDisableFeatures : KRC::KRCConsentDisagreeTypeLeaveMeeting;
                return KRCSDKErrorSuccess;
            // Has to stay in step with HandleConsentMeetingQuery, which labels the button by the
            // same two conditions.
            case ConsentTypeMeetingQuery:
                disagree = queryEntrance && hostOrCohost ? KRC::KRCConsentDisagreeTypeDisableFeatures
                                                         : KRC::KRCConsentDisagreeTypeLeaveMeeting;
                return KRCSDKErrorSuccess;
            default:
                return KRCSDKErrorSuccess;
            }
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    const int value = static_cast<int>(type);
    // The numbers 0 to 11 are cast directly, so both enums must agree in that range: 5 goes to the
    // core as 5. Veritor is matched by name, and anything else becomes Unknown.
    const KRC::KRCConsentType coreType = value >= 0 && value <= 11     ? static_cast<KRC::KRCConsentType>(value)
                                         : value == ConsentTypeVeritor ? KRC::KRCConsentTypeVeritor
                                                                       : KRC::KRCConsentTypeUnknown;
    return ConvertKRCErrorToSDKError(isAgree ? reminder->AgreeConsent(coreType)
                                             : reminder->DisagreeConsentWithAction(coreType, disagree));
}

// consentType is the value delivered with OnCombinedConsentNotification. It is not tested against
// any list here, since it is the room's own number.
KRCSDKError CMeetingReminderHelper::ConfirmCombinedConsent(bool agree, long long consentType) {
    KRC_TP_OP_LOG(2, "ConfirmCombinedConsent")
        << " agree:" << (agree ? 1 : 0) << ", consentType:" << consentType << " ";
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ConfirmCombinedConsent", kInAnyMeeting, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(reminder->AgreeCombinedConsent(agree ? 1 : 0, consentType));
}

// Answers the alerts that HandlePrivacyAlertNotification delivered. Here the checks run before the
// helper is looked up, so a failed check is reported ahead of a missing caption helper.
KRCSDKError CMeetingReminderHelper::HandlePrivacyAlert(PrivacyAlertAction action, PrivacyAlertType type) {
    KRC_TP_OP_LOG(2, "HandlePrivacyAlert")
        << " action:" << static_cast<int>(action) << ", type:" << static_cast<int>(type) << " ";
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "HandlePrivacyAlert", kInAnyMeeting, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    auto caption = GetKRCClosedCaptionHelper().lock();
    if (!caption) return KRCSDKErrorNotInitialized;
    const int value = static_cast<int>(action);
    // Limits the number to 0 to 4 before the cast, so an action of 9 reaches the core as 0 and is
    // not rejected.
    const auto coreAction = static_cast<KRC::KRCPrivacyAlertAction>(value >= 1 && value <= 4 ? value : 0);
    // Only live transcription is tested for; every other type value is treated as captions.
    return ConvertKRCErrorToSDKError(type == PrivacyAlertTypeLiveTranscription
                                         ? caption->HandleLiveTranscriptionPrivacyAlert(coreAction)
                                         : caption->HandleNewLTTPrivacyAlert(coreAction));
}

} // namespace KRCSDK
