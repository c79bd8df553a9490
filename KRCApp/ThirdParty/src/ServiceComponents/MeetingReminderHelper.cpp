// The public meeting-reminder helper: its sinks, its registration with the core helpers and the operator's
// answers, each through the precondition frame.

#include "ServiceComponents/MeetingReminderHelper.h"
#include "Internal/CoreResult.h"

#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/UnavailableOperation.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {
} // namespace

std::shared_ptr<KRC::IKRCMeetingReminderHelper> CMeetingReminderHelper::GetKRCMeetingReminderHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingReminderHelper>(m_roomID, "KRCMeetingReminder");
}

void CMeetingReminderHelper::Initialize() {
    m_className = "CMeetingReminderHelper";
    const std::shared_ptr<CMeetingReminderHelper> self = GetWeakPtr().lock();
    if (auto reminder = GetKRCMeetingReminderHelper(); reminder && self)
        reminder->AddSink(std::weak_ptr<KRC::IKRCMeetingReminderHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingReminderHelper()", "AddSink(GetSharedPtr())");
    // The room session has no core recording or closed-caption helper yet: their prompts (start-recording
    // disclaimer, privacy alerts) cannot arrive.
    KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCRecordingHelper()", "AddSink(GetSharedPtr())");
    auto control = Utils::GetCoreHelper<KRC::IKRCMeetingControlHelper>(m_roomID, "KRCMeetingControl");
    if (control && self)
        control->AddSink(std::weak_ptr<KRC::IKRCMeetingControlHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingControlHelper()", "AddSink(GetSharedPtr())");
    KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCClosedCaptionHelper()", "AddSink(GetSharedPtr())");
}

KRCSDKError CMeetingReminderHelper::RegisterSink(IMeetingReminderHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingReminderHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingReminderHelper::DeregisterSink(IMeetingReminderHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingReminderHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingReminderHelper::ConfirmMeetingReminder(bool, MeetingReminderType) {
    KRC_TP_OP_LOG(2, "ConfirmMeetingReminder") << " tracking ";
    // Every reminder type is answered through one of the meeting-reminder, recording and meeting-control core
    // helpers, and all three must be there; the room session has no core recording helper yet.
    return UnavailableOperation(m_className, "ConfirmMeetingReminder");
}

KRCSDKError CMeetingReminderHelper::ConfirmCustomizedMeetingReminder(bool, int) {
    KRC_TP_OP_LOG(2, "ConfirmCustomizedMeetingReminder") << " tracking ";
    // The core meeting-reminder helper does not send customised-disclaimer answers yet.
    return UnavailableOperation(m_className, "ConfirmCustomizedMeetingReminder");
}

KRCSDKError CMeetingReminderHelper::ConfirmConsent(bool isAgree, ConsentType type) {
    KRC_TP_OP_LOG(2, "ConfirmConsent") << " isAgree:" << (isAgree ? 1 : 0) << ", type:" << static_cast<int>(type)
                                       << " ";
    auto reminder = GetKRCMeetingReminderHelper();
    if (!reminder) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const bool hostOrCohost = Utils::AmIHostOrCohost(m_roomID);
    const bool queryEntrance = context->GetMeetingQueryInfo().isQueryEntranceEnabled != 0;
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
                disagree =
                    hostOrCohost ? KRC::KRCConsentDisagreeTypeDisableFeatures : KRC::KRCConsentDisagreeTypeLeaveMeeting;
                return KRCSDKErrorSuccess;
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
    const KRC::KRCConsentType coreType = value >= 0 && value <= 11     ? static_cast<KRC::KRCConsentType>(value)
                                         : value == ConsentTypeVeritor ? KRC::KRCConsentTypeVeritor
                                                                       : KRC::KRCConsentTypeUnknown;
    return ConvertKRCSentToSDKError(isAgree ? reminder->AgreeConsent(coreType)
                                            : reminder->DisagreeConsentWithAction(coreType, disagree));
}

KRCSDKError CMeetingReminderHelper::ConfirmCombinedConsent(bool agree, long long consentType) {
    KRC_TP_OP_LOG(2, "ConfirmCombinedConsent")
        << " agree:" << (agree ? 1 : 0) << ", consentType:" << consentType << " ";
    auto reminder = GetKRCMeetingReminderHelper();
    if (!reminder) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ConfirmCombinedConsent", kInAnyMeeting, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCSentToSDKError(reminder->AgreeCombinedConsent(agree ? 1 : 0, consentType));
}

KRCSDKError CMeetingReminderHelper::HandlePrivacyAlert(PrivacyAlertAction action, PrivacyAlertType type) {
    KRC_TP_OP_LOG(2, "HandlePrivacyAlert")
        << " action:" << static_cast<int>(action) << ", type:" << static_cast<int>(type) << " ";
    // The answer goes through the room's core closed-caption helper, which the room session does not have yet: the
    // operation answers before the precondition frame, which would report it as done.
    return UnavailableOperation(m_className, "HandlePrivacyAlert");
}

} // namespace KRCSDK
