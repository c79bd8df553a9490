#include "KRService/KRCRoomSettingHelper.h"

#include <set>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {
using RoomSettingSink = IKRCRoomSettingHelperSink;
constexpr const char *kFeatureAmendment = "nnFeatureAmendmentReqChangeFeatureIDs";

// The common service posts feature amendments on the application's default centre, not on a room's.
KRCNotificationCenter *FeatureAmendmentCenter() {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
}
} // namespace

KRCRoomSettingHelper::KRCRoomSettingHelper(EnableCreate<KRCRoomSettingHelper>::Private,
                                           KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventUploadKaloLogs).name, &KRCRoomSettingHelper::HandleUploadKaloLogs);
    m_handlers.emplace(KRCEventKey(KRCPtEventGenericSettings).name, &KRCRoomSettingHelper::HandleGenericSettingsNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventAudioSystemFailure).name,
                       &KRCRoomSettingHelper::HandleAudioSystemFailureNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventRoomProfileUpdate).name,
                       &KRCRoomSettingHelper::HandleRoomProfileUpdateNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventScreenResolutionStatus).name,
                       &KRCRoomSettingHelper::HandleScreenResolutionStatusNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventChangeWindowsPassword).name,
                       &KRCRoomSettingHelper::HandleChangeWindwosPasswordNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventAdjustUltrasoundVolume).name,
                       &KRCRoomSettingHelper::HandleAdjustUltrasoundVolumeNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventKaloRoomCapability).name,
                       &KRCRoomSettingHelper::HandleKaloRoomCapabilityNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventUltrasoundPlayerCandidate).name,
                       &KRCRoomSettingHelper::HandleUltrasoundPlayerCandidateNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventSilenceRinger).name, &KRCRoomSettingHelper::HandleSilenceRingerNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventWorkspaceManagement).name,
                       &KRCRoomSettingHelper::HandleWorkspaceManagementNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventSupportHelpButton).name,
                       &KRCRoomSettingHelper::HandleSupportHelpButtonNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventUpdateRoomPasscodeSuccess).name,
                       &KRCRoomSettingHelper::HandleUpdateRoomPasscodeSuccessNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kRoomSetting, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    if (KRCNotificationCenter *center = FeatureAmendmentCenter())
        center->AddObserver(kFeatureAmendment, this, [this](KRCNotification *n) { OnNotificationReceived(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCRoomSettingHelper::~KRCRoomSettingHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) {
        m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
        if (KRCNotificationCenter *center = FeatureAmendmentCenter()) center->RemoveObserver(this);
    }
    m_request.SetRequestSink(nullptr);
}

void KRCRoomSettingHelper::AddSink(std::weak_ptr<IKRCRoomSettingHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCPreMeetingContext *KRCRoomSettingHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

KRCMeetingContext *KRCRoomSettingHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

// --- requests ---

bool KRCRoomSettingHelper::SendKaloRoomsProblemReport(const Text &email, const Text &subject, const Text &body,
                                                      const Text &caseID, int32_t logType,
                                                      const int *sendLogsToThirdParty) {
    return m_request.SendKaloRoomsProblemReport(email, subject, body, caseID, logType, sendLogsToThirdParty);
}
bool KRCRoomSettingHelper::SetMyVideoHidden(int hidden) { return m_request.SetMyVideoHidden(hidden); }
bool KRCRoomSettingHelper::MuteMyAudioVideoWhenMeetingBegins(int mute) {
    return m_request.MuteMyAudioVideoWhenMeetingBegins(mute);
}
bool KRCRoomSettingHelper::OptimizeVideoSharing(int optimize) { return m_request.OptimizeVideoSharing(optimize); }
bool KRCRoomSettingHelper::EnableUltrasoundManually(int enable) { return m_request.EnableUltrasoundManually(enable); }
bool KRCRoomSettingHelper::ExpandConfSelfVideo(int expand) { return m_request.ExpandConfSelfVideo(expand); }
bool KRCRoomSettingHelper::NotifySwitchToTab(KRCTabType tab, int isManually) {
    return m_request.NotifySwitchToTab(tab, isManually);
}
bool KRCRoomSettingHelper::ReportControllerBatteryLevel(float level, int isCharging, int connectionType) {
    return m_request.ReportControllerBatteryLevel(level, isCharging, connectionType);
}
bool KRCRoomSettingHelper::ReportPasscodeAttempt(int isWrongPasscode) {
    return m_request.ReportPasscodeAttempt(isWrongPasscode, GetKRCWorkMode());
}
bool KRCRoomSettingHelper::SelectRoomProfile(const Text &profileID, const Text &profileName) {
    return m_request.SelectRoomProfile(profileID, profileName);
}
bool KRCRoomSettingHelper::AdjustScreenResolution(KRCScreenResolutionAdjustmentCommand command) {
    return m_request.AdjustScreenResolution(command);
}
bool KRCRoomSettingHelper::ChangeWindowsPassword(const Text &oldPassword, const Text &newPassword) {
    const auto common = SharedCommonService();
    if (!common || !m_pKaloRoomsService) return false;
    // Both passwords travel only enciphered, keyed by the room JID the session holds.
    const Text &key = m_pKaloRoomsService->GetAccountJID();
    Text oldCipher;
    Text newCipher;
    common->EncryptPassword(Pmx::CSensitiveStringT<char>(oldPassword), oldCipher, key);
    common->EncryptPassword(Pmx::CSensitiveStringT<char>(newPassword), newCipher, key);
    // A password that could not be enciphered is never sent in its place.
    if ((!oldPassword.empty() && oldCipher.empty()) || (!newPassword.empty() && newCipher.empty())) return false;
    return m_request.RequestChangeWindowsPassword(oldCipher, newCipher);
}
bool KRCRoomSettingHelper::ReportMicrophoneAccessStatus(const KRCDeviceCapability &capability) {
    return m_request.ReportMicrophoneAccessStatus(capability);
}
bool KRCRoomSettingHelper::EnableSilenceRinger(int enable) { return m_request.EnableSilenceRinger(enable); }
bool KRCRoomSettingHelper::NotifyKRSwitchWorkspace(const Text &domain) {
    return m_request.NotifyKRSwitchWorkspace(domain);
}
KRCWorkMode KRCRoomSettingHelper::GetKRCWorkMode() {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetKRCWorkMode() : KRCWorkMode();
}
bool KRCRoomSettingHelper::AdjustUltrasoundVolume(int volume) { return m_request.AdjustUltrasoundVolume(volume); }
bool KRCRoomSettingHelper::NotifyKRVerifyRoomPasscodeSuccess() { return m_request.NotifyKRVerifyRoomPasscodeSuccess(); }

// --- what the room reports ---

void KRCRoomSettingHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCRoomSettingHelper::OnNotificationReceived(KRCNotification *notification) {
    if (!notification || notification->GetName() != kFeatureAmendment) return;
    const auto *ids = dynamic_cast<const KRCValueNotification<std::set<Text>> *>(notification);
    if (!ids || ids->GetValue().count(Text("kr_support")) == 0) return;
    CallSinks(m_sinks, this, "OnNotificationReceived", "OnRefreshSupportPage()",
              [&](RoomSettingSink &s) { s.OnRefreshSupportPage(); });
}

void KRCRoomSettingHelper::HandleUploadKaloLogs(const KRCMessage *message) {
    if (message->messageType == 3) {
        const KRCUploadKaloLogsInfo *info = RoomMessagePayload<KRCUploadKaloLogsInfo>(message);
        if (!info) return;
        CallSinks(m_sinks, this, "HandleUploadKaloLogsNoti", "OnSendProblemReportNotification(info)",
                  [&](RoomSettingSink &s) { s.OnSendProblemReportNotification(*info); });
    } else if (message->messageType == 2) {
        // The response ends the session's wait for it before anything else is checked.
        if (m_pKaloRoomsService) m_pKaloRoomsService->ReceivePtResponse(static_cast<KRCPtEvent>(message->event));
        const KRCUploadKaloLogsInfo *info = RoomMessagePayload<KRCUploadKaloLogsInfo>(message);
        if (!info) return;
        CallSinks(m_sinks, this, "HandleUploadKaloLogsResp", "OnUploadKaloLogsResult(info)",
                  [&](RoomSettingSink &s) { s.OnUploadKaloLogsResult(*info); });
    } else {
        KRC_LINE(3) << "unexpected message type:" << message->messageType
                    << " when handle event:" << message->eventName;
    }
}

void KRCRoomSettingHelper::HandleGenericSettingsNot(const KRCMessage *message) {
    const KRCGenericSettings *settings = RoomMessagePayload<KRCGenericSettings>(message);
    if (!settings) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetGenericSettings(*settings);
    CallSinks(m_sinks, this, "HandleGenericSettingsNot", "OnUpdatedGenericSettings(settings)",
              [&](RoomSettingSink &s) { s.OnUpdatedGenericSettings(*settings); });
}

void KRCRoomSettingHelper::HandleAudioSystemFailureNot(const KRCMessage *message) {
    const int *isDismiss = RoomMessagePayload<int>(message);
    if (!isDismiss) return;
    CallSinks(m_sinks, this, "HandleAudioSystemFailureNot", "OnAudioSystemFailureNotification(isDismiss)",
              [&](RoomSettingSink &s) { s.OnAudioSystemFailureNotification(*isDismiss); });
}

void KRCRoomSettingHelper::HandleRoomProfileUpdateNot(const KRCMessage *message) {
    const KRCRoomProfileList *list = RoomMessagePayload<KRCRoomProfileList>(message);
    if (!list) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetRoomProfileList(*list);
    CallSinks(m_sinks, this, "HandleRoomProfileUpdateNot", "OnUpdateRoomProfileList(list)",
              [&](RoomSettingSink &s) { s.OnUpdateRoomProfileList(*list); });
}

void KRCRoomSettingHelper::HandleScreenResolutionStatusNot(const KRCMessage *message) {
    const KRCScreenResolutionStatus *status = RoomMessagePayload<KRCScreenResolutionStatus>(message);
    if (!status) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_ScreenResolutionStatus = *status;
    CallSinks(m_sinks, this, "HandleScreenResolutionStatusNot", "OnScreenResolutionStatusChanged(status)",
              [&](RoomSettingSink &s) { s.OnScreenResolutionStatusChanged(*status); });
}

void KRCRoomSettingHelper::HandleChangeWindwosPasswordNot(const KRCMessage *message) {
    const int *result = RoomMessagePayload<int>(message);
    if (!result) return;
    CallSinks(m_sinks, this, "HandleChangeWindwosPasswordNot", "OnChangeWindowsPasswordNotification(result)",
              [&](RoomSettingSink &s) { s.OnChangeWindowsPasswordNotification(*result); });
}

void KRCRoomSettingHelper::HandleAdjustUltrasoundVolumeNot(const KRCMessage *message) {
    const int *volume = RoomMessagePayload<int>(message);
    if (!volume) return;
    CallSinks(m_sinks, this, "HandleAdjustUltrasoundVolumeNot", "OnAdjustUltrasoundVolumeNotification(volume)",
              [&](RoomSettingSink &s) { s.OnAdjustUltrasoundVolumeNotification(*volume); });
}

void KRCRoomSettingHelper::HandleKaloRoomCapabilityNot(const KRCMessage *message) {
    const KRCRoomCapability *capability = RoomMessagePayload<KRCRoomCapability>(message);
    if (!capability) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetRoomCapability(*capability);
    CallSinks(m_sinks, this, "HandleKaloRoomCapabilityNot", "OnUpdateKaloRoomCapability(roomCapability)",
              [&](RoomSettingSink &s) { s.OnUpdateKaloRoomCapability(*capability); });
}

void KRCRoomSettingHelper::HandleUltrasoundPlayerCandidateNot(const KRCMessage *message) {
    const KRCUltrasoundPlayerCandidate *candidate = RoomMessagePayload<KRCUltrasoundPlayerCandidate>(message);
    if (!candidate) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_UltrasoundPlayerCandidate = *candidate;
    CallSinks(m_sinks, this, "HandleUltrasoundPlayerCandidateNot", "OnUpdateUltrasoundPlayerCandidate(candidate)",
              [&](RoomSettingSink &s) { s.OnUpdateUltrasoundPlayerCandidate(*candidate); });
}

void KRCRoomSettingHelper::HandleSilenceRingerNot(const KRCMessage *message) {
    const Pmx::OptionalField<int> *isSilenceRinger = RoomMessagePayload<Pmx::OptionalField<int>>(message);
    if (!isSilenceRinger) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_SilenceRinger = *isSilenceRinger;
    CallSinks(m_sinks, this, "HandleSilenceRingerNot", "OnUpdateSilenceRinger(isSilenceRinger)",
              [&](RoomSettingSink &s) { s.OnUpdateSilenceRinger(*isSilenceRinger); });
}

void KRCRoomSettingHelper::HandleWorkspaceManagementNot(const KRCMessage *message) {
    const Text *domain = RoomMessagePayload<Text>(message);
    if (!domain) return;
    CallSinks(m_sinks, this, "HandleWorkspaceManagementNot", "OnUpdateKaloWorkspace(domain)",
              [&](RoomSettingSink &s) { s.OnUpdateKaloWorkspace(*domain); });
}

void KRCRoomSettingHelper::HandleSupportHelpButtonNot(const KRCMessage *message) {
    const int *isEnable = RoomMessagePayload<int>(message);
    if (!isEnable) return;
    CallSinks(m_sinks, this, "HandleSupportHelpButtonNot", "OnSupportPageNotification(isEnable)",
              [&](RoomSettingSink &s) { s.OnSupportPageNotification(*isEnable); });
}

void KRCRoomSettingHelper::HandleUpdateRoomPasscodeSuccessNot(const KRCMessage * /*message*/) {
    // Any passcode update ends the lock of failed attempts, whatever the notice's flag says.
    if (const auto common = SharedCommonService()) common->CleanUpRoomPasscodeInfo();
}

} // namespace KRC
