// The room session's life: construction, the registry of the room's helpers, accessors, the
// periodic tick and the clean-up paths.

#include "KRService/KRCKaloRoomsService.h"

#include <algorithm>

#include "KRService/KRCAudioHelper.h"
#include "KRService/KRCBYODHelper.h"
#include "KRService/KRCCameraControlHelper.h"
#include "KRService/KRCCompanionService.h"
#include "KRService/KRCContactHelper.h"
#include "KRService/KRCDeviceSettingHelper.h"
#include "KRService/KRCHWIOHelper.h"
#include "KRService/KRCHardwareHelper.h"
#include "KRService/KRCNDIHelper.h"
#include "KRService/KRCNetworkWBCHelper.h"
#include "KRService/KRCPhoneCallService.h"
#include "KRService/KRCRoomControlHelper.h"
#include "KRService/KRCScreenOperationHelper.h"
#include "KRService/KRCVideoHelper.h"
#include "KRService/KRCVirtualBackgroundHelper.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCClosedCaptionHelper.h"
#include "KRService/KRCInviteHelper.h"
#include "KRService/KRCMeetingChatService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingControlHelper.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCMeetingListHelper.h"
#include "KRService/KRCMeetingReminderHelper.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPollingHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCQAHelper.h"
#include "KRService/KRCReactionEmojiHelper.h"
#include "KRService/KRCRecordingHelper.h"
#include "KRService/KRCRoomSettingHelper.h"
#include "KRService/KRCShareHelper.h"
#include "KRService/KRCSmartTagHelper.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "KRService/KRCVoiceCommandHelper.h"
#include "KRService/KRCWaitingRoomHelper.h"
#include "KRService/KRCWebinarBOHelper.h"
#include "KRService/KRCWebinarHelper.h"
#include "KRService/KRCWhiteboardHelper.h"
#include "Network/KRCConnectionChannel.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

namespace {
constexpr const char *kPreMeetingHelperName = "KRCPreMeetingHelper";
constexpr const char *kPhoneCallServiceName = "KRCPhoneCallService";
constexpr const char *kScreenOperationHelperName = "KRCScreenOperation";
constexpr const char *kContactHelperName = "KRCContact";
constexpr const char *kRoomControlHelperName = "KRCRoomControl";
constexpr const char *kDeviceSettingHelperName = "KRCDeviceSetting";
constexpr const char *kNDIHelperName = "KRCNDI";
constexpr const char *kRoomSettingHelperName = "KRCRoomSetting";
constexpr const char *kCameraControlHelperName = "KRCCameraControl";
constexpr const char *kBYODHelperName = "KRCBYOD";
constexpr const char *kNetworkWBCHelperName = "KRCNetworkWBC";
constexpr const char *kHWIOHelperName = "KRCHWIO";
constexpr const char *kHardwareHelperName = "KRCHardware";

} // namespace

KRCKaloRoomsService::KRCKaloRoomsService(const Pmx::CStringT<char> &roomID, KRCAppRunningMode mode)
    : m_roomID(roomID), m_stateMachine(roomID.str()) {
    KRC_LOG(2) << "[LifeCycle] mode = " << mode << ", roomID = " << m_roomID.c_str();
    m_pPreMeetingContext = std::make_shared<KRCPreMeetingContext>(m_roomID, this);
    m_pMeetingContext = std::make_shared<KRCMeetingContext>(m_roomID, this);
    m_pChannel = new KRCConnectionChannel(this);
    m_connectionType = kKRCConnectionNone;
    InitServices(mode);
    GetNotificationCenter()->AddObserver(kStateMachineStateChanged, this,
                                         [this](KRCNotification *n) { OnStateChanged(n); });
}

KRCKaloRoomsService::~KRCKaloRoomsService() {
    KRC_LOG(2) << "[LifeCycle]";
    GetNotificationCenter()->RemoveObserver(this);
    TermServices();
    delete m_pChannel;
    m_pChannel = nullptr;
}

void KRCKaloRoomsService::InitServices(KRCAppRunningMode mode) {
    // The helpers, in the order they are created: each may reach the ones made before it, the contexts and the
    // channel from its constructor.
    AddRoomService(kMeetingChatServiceName, KRCMeetingChatService::Create(this));
    AddRoomService(kPhoneCallServiceName, KRCPhoneCallService::Create(this));
    AddRoomService(kScreenOperationHelperName, KRCScreenOperationHelper::Create(this));
    AddRoomService(kContactHelperName, KRCContactHelper::Create(this));
    AddRoomService(kMeetingListHelperName, KRCMeetingListHelper::Create(this));
    AddRoomService(kRoomControlHelperName, KRCRoomControlHelper::Create(this));
    AddRoomService(kVirtualBackgroundHelperName, KRCVirtualBackgroundHelper::Create(this));
    AddRoomService(kDeviceSettingHelperName, KRCDeviceSettingHelper::Create(this));
    AddRoomService(kNDIHelperName, KRCNDIHelper::Create(this));
    AddRoomService(kRoomSettingHelperName, KRCRoomSettingHelper::Create(this));
    AddRoomService(kPollingHelperName, KRCPollingHelper::Create(this));
    AddRoomService(kQAHelperName, KRCQAHelper::Create(this));
    AddRoomService(kMeetingHelperName, KRCMeetingHelper::Create(this));
    AddRoomService(kMeetingControlHelperName, KRCMeetingControlHelper::Create(this));
    AddRoomService(kBreakoutRoomHelperName, KRCBreakoutRoomHelper::Create(this));
    AddRoomService(kReactionEmojiHelperName, KRCReactionEmojiHelper::Create(this));
    AddRoomService(kMeetingReminderHelperName, KRCMeetingReminderHelper::Create(this));
    AddRoomService(kAudioHelperName, KRCAudioHelper::Create(this));
    AddRoomService(kVideoHelperName, KRCVideoHelper::Create(this));
    AddRoomService(kShareHelperName, KRCShareHelper::Create(this));
    AddRoomService(kClosedCaptionHelperName, KRCClosedCaptionHelper::Create(this));
    AddRoomService(kWebinarHelperName, KRCWebinarHelper::Create(this));
    AddRoomService(kInviteHelperName, KRCInviteHelper::Create(this));
    AddRoomService(kWhiteboardHelperName, KRCWhiteboardHelper::Create(this));
    AddRoomService(kRecordingHelperName, KRCRecordingHelper::Create(this));
    AddRoomService(kCameraControlHelperName, KRCCameraControlHelper::Create(this));
    AddRoomService(kWaitingRoomHelperName, KRCWaitingRoomHelper::Create(this));
    AddRoomService(kParticipantHelperName, KRCParticipantHelper::Create(this));
    AddRoomService(kBYODHelperName, KRCBYODHelper::Create(this));
    AddRoomService(kVoiceCommandHelperName, KRCVoiceCommandHelper::Create(this));
    AddRoomService(kNetworkWBCHelperName, KRCNetworkWBCHelper::Create(this));
    AddRoomService(kHWIOHelperName, KRCHWIOHelper::Create(this));
    AddRoomService(kHardwareHelperName, KRCHardwareHelper::Create(this));
    AddRoomService(kViewLayoutHelperName, KRCViewLayoutHelper::Create(this));
    AddRoomService(kPreMeetingHelperName, KRCPreMeetingService::Create(this));
    AddRoomService(kSmartTagHelperName, KRCSmartTagHelper::Create(this));
    AddRoomService(kWebinarBOHelperName, KRCWebinarBOHelper::Create(this));
    // A companion device of the room (running mode 1) gets its service last, when every helper it
    // forwards to exists.
    if (mode == 1) AddRoomService(kCompanionServiceName, KRCCompanionService::Create(this));
    m_parserManager.SetRoomID(m_roomID);
}

void KRCKaloRoomsService::TermServices() {
    for (const auto &[name, service] : m_services)
        KRC_LOG(2) << "shareService[" << name << "].use_count = " << service.use_count();
    m_tickedServices.clear();
    m_services.clear();
}

std::weak_ptr<IKRCRoomService> KRCKaloRoomsService::GetWeakServiceHelper(const Pmx::CStringT<char> &name) {
    if (name.empty()) return {};
    const auto it = m_services.find(name);
    if (it == m_services.end()) return {};
    return it->second;
}

IKRCRoomService *KRCKaloRoomsService::GetServiceInterface(const Pmx::CStringT<char> &name) {
    const std::shared_ptr<IKRCRoomService> locked = GetWeakServiceHelper(name).lock();
    return locked.get();
}

template <typename T> T *KRCKaloRoomsService::ServiceAs(const char *name) {
    return dynamic_cast<T *>(GetServiceInterface(name));
}

IKRCMeetingChatService *KRCKaloRoomsService::GetMeetingChatService() {
    return ServiceAs<IKRCMeetingChatService>(kMeetingChatServiceName);
}
IKRCPhoneCallService *KRCKaloRoomsService::GetPhoneCallService() {
    return ServiceAs<IKRCPhoneCallService>(kPhoneCallServiceName);
}
IKRCScreenOperationHelper *KRCKaloRoomsService::GetScreenOperationHelper() {
    return ServiceAs<IKRCScreenOperationHelper>(kScreenOperationHelperName);
}
IKRCContactHelper *KRCKaloRoomsService::GetContactHelper() { return ServiceAs<IKRCContactHelper>(kContactHelperName); }
IKRCMeetingListHelper *KRCKaloRoomsService::GetMeetingListHelper() {
    return ServiceAs<IKRCMeetingListHelper>(kMeetingListHelperName);
}
IKRCRoomControlHelper *KRCKaloRoomsService::GetRoomControlHelper() {
    return ServiceAs<IKRCRoomControlHelper>(kRoomControlHelperName);
}
IKRCVirtualBackgroundHelper *KRCKaloRoomsService::GetVirtualBackgroundHelper() {
    return ServiceAs<IKRCVirtualBackgroundHelper>(kVirtualBackgroundHelperName);
}
IKRCDeviceSettingHelper *KRCKaloRoomsService::GetDeviceSettingHelper() {
    return ServiceAs<IKRCDeviceSettingHelper>(kDeviceSettingHelperName);
}
IKRCNDIHelper *KRCKaloRoomsService::GetNDIHelper() { return ServiceAs<IKRCNDIHelper>(kNDIHelperName); }
IKRCRoomSettingHelper *KRCKaloRoomsService::GetRoomSettingHelper() {
    return ServiceAs<IKRCRoomSettingHelper>(kRoomSettingHelperName);
}
IKRCPollingHelper *KRCKaloRoomsService::GetPollingHelper() { return ServiceAs<IKRCPollingHelper>(kPollingHelperName); }
IKRCQAHelper *KRCKaloRoomsService::GetQAHelper() { return ServiceAs<IKRCQAHelper>(kQAHelperName); }
IKRCMeetingHelper *KRCKaloRoomsService::GetMeetingHelper() { return ServiceAs<IKRCMeetingHelper>(kMeetingHelperName); }
IKRCMeetingControlHelper *KRCKaloRoomsService::GetMeetingControlHelper() {
    return ServiceAs<IKRCMeetingControlHelper>(kMeetingControlHelperName);
}
IKRCBreakoutRoomHelper *KRCKaloRoomsService::GetBreakoutRoomHelper() {
    return ServiceAs<IKRCBreakoutRoomHelper>(kBreakoutRoomHelperName);
}
IKRCReactionEmojiHelper *KRCKaloRoomsService::GetReactionEmojiHelper() {
    return ServiceAs<IKRCReactionEmojiHelper>(kReactionEmojiHelperName);
}
IKRCMeetingReminderHelper *KRCKaloRoomsService::GetMeetingReminderHelper() {
    return ServiceAs<IKRCMeetingReminderHelper>(kMeetingReminderHelperName);
}
IKRCAudioHelper *KRCKaloRoomsService::GetAudioHelper() { return ServiceAs<IKRCAudioHelper>(kAudioHelperName); }
IKRCVideoHelper *KRCKaloRoomsService::GetVideoHelper() { return ServiceAs<IKRCVideoHelper>(kVideoHelperName); }
IKRCShareHelper *KRCKaloRoomsService::GetShareHelper() { return ServiceAs<IKRCShareHelper>(kShareHelperName); }
IKRCClosedCaptionHelper *KRCKaloRoomsService::GetClosedCaptionHelper() {
    return ServiceAs<IKRCClosedCaptionHelper>(kClosedCaptionHelperName);
}
IKRCWebinarHelper *KRCKaloRoomsService::GetWebinarHelper() { return ServiceAs<IKRCWebinarHelper>(kWebinarHelperName); }
IKRCInviteHelper *KRCKaloRoomsService::GetInviteHelper() { return ServiceAs<IKRCInviteHelper>(kInviteHelperName); }
IKRCWhiteboardHelper *KRCKaloRoomsService::GetWhiteboardHelper() {
    return ServiceAs<IKRCWhiteboardHelper>(kWhiteboardHelperName);
}
IKRCRecordingHelper *KRCKaloRoomsService::GetRecordingHelper() {
    return ServiceAs<IKRCRecordingHelper>(kRecordingHelperName);
}
IKRCCameraControlHelper *KRCKaloRoomsService::GetCameraControlHelper() {
    return ServiceAs<IKRCCameraControlHelper>(kCameraControlHelperName);
}
IKRCWaitingRoomHelper *KRCKaloRoomsService::GetWaitingRoomHelper() {
    return ServiceAs<IKRCWaitingRoomHelper>(kWaitingRoomHelperName);
}
IKRCParticipantHelper *KRCKaloRoomsService::GetParticipantHelper() {
    return ServiceAs<IKRCParticipantHelper>(kParticipantHelperName);
}
IKRCBYODHelper *KRCKaloRoomsService::GetBYODHelper() { return ServiceAs<IKRCBYODHelper>(kBYODHelperName); }
IKRCVoiceCommandHelper *KRCKaloRoomsService::GetVoiceCommandHelper() {
    return ServiceAs<IKRCVoiceCommandHelper>(kVoiceCommandHelperName);
}
IKRCNetworkWBCHelper *KRCKaloRoomsService::GetNetworkWBCHelper() {
    return ServiceAs<IKRCNetworkWBCHelper>(kNetworkWBCHelperName);
}
IKRCHWIOHelper *KRCKaloRoomsService::GetHWIOHelper() { return ServiceAs<IKRCHWIOHelper>(kHWIOHelperName); }
IKRCHardwareHelper *KRCKaloRoomsService::GetHardwareHelper() {
    return ServiceAs<IKRCHardwareHelper>(kHardwareHelperName);
}
IKRCViewLayoutHelper *KRCKaloRoomsService::GetViewLayoutHelper() {
    return ServiceAs<IKRCViewLayoutHelper>(kViewLayoutHelperName);
}
IKRCPreMeetingHelper *KRCKaloRoomsService::GetPreMeetingHelper() {
    return ServiceAs<IKRCPreMeetingHelper>(kPreMeetingHelperName);
}
IKRCSmartTagHelper *KRCKaloRoomsService::GetSmartTagHelper() {
    return ServiceAs<IKRCSmartTagHelper>(kSmartTagHelperName);
}
IKRCWebinarBOHelper *KRCKaloRoomsService::GetWebinarBOHelper() {
    return ServiceAs<IKRCWebinarBOHelper>(kWebinarBOHelperName);
}

KRCCompanionService *KRCKaloRoomsService::GetCompanionService() {
    return ServiceAs<KRCCompanionService>(kCompanionServiceName);
}

KRCPreMeetingService *KRCKaloRoomsService::PreMeetingService() {
    return ServiceAs<KRCPreMeetingService>(kPreMeetingHelperName);
}

KRCNotificationCenter *KRCKaloRoomsService::GetNotificationCenter() const {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(m_roomID.str());
}

bool KRCKaloRoomsService::IsConnectedToKaloPresence() {
    KRCPreMeetingService *service = PreMeetingService();
    return service && service->IsConnectedToKaloPresence();
}

bool KRCKaloRoomsService::IsNewTLSConnection() const { return m_pChannel && m_pChannel->IsUsingTLSConnection(); }

bool KRCKaloRoomsService::IsUsingMQTTConnection() const {
    // A direct client without a socket carries nothing: a phone's link over the broker keeps one for its next try.
    return m_pChannel && m_pChannel->IsUsingMQTTConnection();
}

Pmx::CStringT<char> KRCKaloRoomsService::GetUsingKRAddress() const {
    if (!m_pChannel) return m_connectionInfo.krAddress;
    if (!m_pChannel->GetCurrentAddress().empty()) return m_pChannel->GetCurrentAddress();
    return m_pChannel->GetConnectionInfo().krAddress;
}

Pmx::CStringT<char> KRCKaloRoomsService::GetUUID() {
    if (m_connectionType == kKRCConnectionDirect || m_connectionType == kKRCConnectionCompanion) {
        KRCCompanionService *companion = GetCompanionService();
        return companion ? companion->GetUUID() : Pmx::CStringT<char>();
    }
    if (m_connectionType == kKRCConnectionControllerService) return m_roomID;
    const std::shared_ptr<KRCCommonService> common = SharedCommonService();
    return common ? common->GetDeviceID() : Pmx::CStringT<char>();
}

KRCWorkMode KRCKaloRoomsService::GetKRCWorkMode() {
    switch (m_connectionType) {
    case 2:
        return 6;
    case 3:
        return 8;
    case 4:
        return 4;
    case 5:
        return 9;
    default:
        break;
    }
    const std::shared_ptr<KRCCommonService> common = SharedCommonService();
    if (!common) return 0;
    const int mode = common->GetDeviceWorkMode();
    return mode < 10 ? mode : 0;
}

void KRCKaloRoomsService::OnTimer() {
    OnTimerCheckPtResponse();
    // The clock is read only for a check that needs it: a room that is not connected has none, and a read for every
    // room on every tick is a good share of what such a room costs.
    if (!m_unanswered.Empty() || m_watchLink || m_proof != LinkProof::None) {
        const Pmx::Time now = Pmx::Time::Now();
        if (!m_unanswered.Empty()) OnTimerCheckUnanswered(now);
        // While the session is proved, the proof's own wait is the watch.
        if (m_proof != LinkProof::None)
            OnTimerCheckProof(now);
        else if (m_watchLink)
            OnTimerCheckSilentLink(now);
    }
    // The registry of helpers is filled in the constructor and emptied only in the destructor, so
    // a helper's hook (even one that ends the session's connection) cannot change it while it is
    // walked: no copy per tick. Every registered helper with a tick of its own is called, in the
    // registry's order of names (the others' tick is the interface's, which does nothing).
    for (const auto &[name, service] : m_tickedServices)
        service->OnTimer();
    TriggerAllParticipantKVO();
}

void KRCKaloRoomsService::TriggerAllParticipantKVO() {
    if (--m_participantKVOCountdown != 0) return;
    // Each list announces only when it counted a change since it last did. The context held here keeps its lists
    // (made with it, never replaced) alive through whatever an announcement sets off, so the lists are walked by plain
    // pointer: a copy of each list's shared pointer would be two atomic operations a list for every room on every
    // second tick.
    if (const std::shared_ptr<KRCMeetingContext> context = m_pMeetingContext) {
        for (KRCParticipantList *list :
             {context->MeetingParticipantList.get(), context->BOParticipantList.get(),
              context->AttendeesInWebinarList.get(), context->AttendeesInUnencryptedList.get(),
              context->BackstageParticipantList.get(), context->InWebinarBORParticipantList.get()})
            if (list) list->TriggerKVO(1);
    }
    m_participantKVOCountdown = 2;
}

void KRCKaloRoomsService::OnStateChanged(KRCNotification *notification) {
    auto *change = dynamic_cast<KRCKVONotification<KRCState> *>(notification);
    if (!change) return;
    if (change->GetNewValue() == ConnectingToKR)
        CleanupServicesData();
    else if (change->GetNewValue() == ConnectedToKR && change->GetOldValue() == InMeeting)
        CleanupServicesMeetingData();
}

void KRCKaloRoomsService::CleanupServicesData() {
    m_pPreMeetingContext.reset();
    m_pPreMeetingContext = std::make_shared<KRCPreMeetingContext>(m_roomID, this);
    m_pMeetingContext.reset();
    m_pMeetingContext = std::make_shared<KRCMeetingContext>(m_roomID, this);
    const auto services = m_services;
    for (const auto &entry : services) {
        entry.second->CleanupMeetingData();
        entry.second->CleanupPreMeetingData();
    }
}

void KRCKaloRoomsService::CleanupServicesMeetingData() {
    m_pMeetingContext.reset();
    m_pMeetingContext = std::make_shared<KRCMeetingContext>(m_roomID, this);
    const auto services = m_services;
    for (const auto &entry : services)
        entry.second->CleanupMeetingData();
}

void KRCKaloRoomsService::Cleanup() {
    m_connectionType = kKRCConnectionNone;
    m_connectionInfo = KRCRoomConnectionInfo();
    m_encryptionInfo = TX_webservice::KREncryptionInfo();
    m_nonceGuard.Reset();
    m_verifyAnswer.Reset();
    m_initAnswer.Reset();
    m_roomSettings = KRCRoomSettings();
    m_accountJID = Pmx::CStringT<char>();
    m_encryptedSessionKey.reset();
    CleanupServicesData();
    m_stateMachine.SetState(Start);
}

void KRCKaloRoomsService::Detach() {
    KRCNotificationCenter *center = GetNotificationCenter();
    center->RemoveObserver(this);
    // Each helper watches under its own address, the start of the whole object.
    for (const auto &[name, service] : m_services)
        center->RemoveObserver(dynamic_cast<void *>(service.get()));
}

void KRCKaloRoomsService::SignOff(bool keep) {
    if (!keep) Cleanup();
}

void KRCKaloRoomsService::SignInFinished() {
    const std::shared_ptr<KRCCommonService> common = SharedCommonService();
    if (!common) return;
    const KRCLoginInfo &login = common->GetLoginInfo();
    if (login.userProfile.has_value()) m_accountJID = login.userProfile.value().jid;
}

} // namespace KRC
