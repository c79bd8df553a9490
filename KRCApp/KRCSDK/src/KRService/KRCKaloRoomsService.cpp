// The room session's life: construction, the registry of the room's helpers, accessors, the
// periodic tick and the clean-up paths.

#include "KRService/KRCKaloRoomsService.h"

#include "KRService/KRCDeviceSettingHelper.h"
#include "KRService/KRCHWIOHelper.h"
#include "KRService/KRCBYODHelper.h"
#include "KRService/KRCPhoneCallService.h"
#include "KRService/KRCCompanionService.h"
#include "KRService/KRCHardwareHelper.h"
#include "KRService/KRCRoomControlHelper.h"
#include "KRService/KRCContactHelper.h"
#include "KRService/KRCNetworkWBCHelper.h"
#include "KRService/KRCScreenOperationHelper.h"
#include "KRService/KRCNDIHelper.h"
#include "KRService/KRCVideoHelper.h"
#include "KRService/KRCVirtualBackgroundHelper.h"
#include "KRService/KRCCameraControlHelper.h"
#include "KRService/KRCAudioHelper.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCInviteHelper.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingControlHelper.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCMeetingListHelper.h"
#include "KRService/KRCMeetingReminderHelper.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCRoomSettingHelper.h"
#include "KRService/KRCWebinarBOHelper.h"
#include "KRService/KRCWebinarHelper.h"
#include "KRService/KRCShareHelper.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "KRService/KRCMeetingChatService.h"
#include "KRService/KRCPollingHelper.h"
#include "KRService/KRCQAHelper.h"
#include "KRService/KRCWaitingRoomHelper.h"
#include "KRService/KRCClosedCaptionHelper.h"
#include "KRService/KRCRecordingHelper.h"
#include "KRService/KRCReactionEmojiHelper.h"
#include "KRService/KRCSmartTagHelper.h"
#include "KRService/KRCWhiteboardHelper.h"
#include "KRService/KRCVoiceCommandHelper.h"
#include "Network/KRCConnectionChannel.h"
#include "Common/KRCChannelServices.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

namespace {
constexpr const char *kPreMeetingHelperName = "KRCPreMeetingHelper";

} // namespace

KRCKaloRoomsService::KRCKaloRoomsService(const Pmx::CStringT<char> &roomID, KRCAppRunningMode mode)
    : m_roomID(roomID), m_stateMachine(roomID.str()) {
    KRC_LOG(2) << "[LifeCycle] mode = " << mode << ", roomID = " << m_roomID.c_str();
    m_pPreMeetingContext = std::make_shared<KRCPreMeetingContext>(m_roomID, this);
    m_pMeetingContext = std::make_shared<KRCMeetingContext>(m_roomID, this);
    m_pChannel = new KRCConnectionChannel(this, CommonChannelServices());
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

namespace {
// The tick's choice of helpers rests on this: a hook of a helper's own is seen, the empty default is not.
struct TimedRoomService : IKRCRoomService {
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
    void OnRoomServiceTimer() override {}
};
struct UntimedRoomService : IKRCRoomService {
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
};
static_assert(HasOwnRoomServiceTimer<TimedRoomService>() && !HasOwnRoomServiceTimer<UntimedRoomService>());
} // namespace

void KRCKaloRoomsService::InitServices(KRCAppRunningMode mode) {
    // The helpers of this build, in the order they are created. Further helpers join this list
    // as they are built; the companion service exists only in another running mode.
    AddRoomService(kPreMeetingHelperName, KRCPreMeetingService::Create(this));
    AddRoomService("KRCHWIO", KRCHWIOHelper::Create(this));
    AddRoomService("KRCNDI", KRCNDIHelper::Create(this));
    AddRoomService("KRCCameraControl", KRCCameraControlHelper::Create(this));
    AddRoomService("KRCDeviceSetting", KRCDeviceSettingHelper::Create(this));
    AddRoomService("KRCRoomSetting", KRCRoomSettingHelper::Create(this));
    AddRoomService(kVideoHelperName, KRCVideoHelper::Create(this));
    AddRoomService(kShareHelperName, KRCShareHelper::Create(this));
    AddRoomService(kViewLayoutHelperName, KRCViewLayoutHelper::Create(this));
    AddRoomService(kVirtualBackgroundHelperName, KRCVirtualBackgroundHelper::Create(this));
    AddRoomService(kParticipantHelperName, KRCParticipantHelper::Create(this));
    AddRoomService(kMeetingHelperName, KRCMeetingHelper::Create(this));
    AddRoomService(kMeetingReminderHelperName, KRCMeetingReminderHelper::Create(this));
    AddRoomService(kMeetingControlHelperName, KRCMeetingControlHelper::Create(this));
    AddRoomService(kBreakoutRoomHelperName, KRCBreakoutRoomHelper::Create(this));
    AddRoomService(kWebinarHelperName, KRCWebinarHelper::Create(this));
    AddRoomService(kWebinarBOHelperName, KRCWebinarBOHelper::Create(this));
    AddRoomService(kMeetingListHelperName, KRCMeetingListHelper::Create(this));
    AddRoomService(kInviteHelperName, KRCInviteHelper::Create(this));
    AddRoomService("KRCHardware", KRCHardwareHelper::Create(this));
    AddRoomService("KRCRoomControl", KRCRoomControlHelper::Create(this));
    AddRoomService("KRCScreenOperation", KRCScreenOperationHelper::Create(this));
    AddRoomService("KRCBYOD", KRCBYODHelper::Create(this));
    AddRoomService("KRCPhoneCallService", KRCPhoneCallService::Create(this));
    AddRoomService("KRCContact", KRCContactHelper::Create(this));
    AddRoomService("KRCNetworkWBC", KRCNetworkWBCHelper::Create(this));
    AddRoomService(kAudioHelperName, KRCAudioHelper::Create(this));
    AddRoomService(kWaitingRoomHelperName, KRCWaitingRoomHelper::Create(this));
    AddRoomService(kMeetingChatServiceName, KRCMeetingChatService::Create(this));
    AddRoomService(kPollingHelperName, KRCPollingHelper::Create(this));
    AddRoomService(kQAHelperName, KRCQAHelper::Create(this));
    AddRoomService(kClosedCaptionHelperName, KRCClosedCaptionHelper::Create(this));
    AddRoomService(kRecordingHelperName, KRCRecordingHelper::Create(this));
    AddRoomService(kReactionEmojiHelperName, KRCReactionEmojiHelper::Create(this));
    AddRoomService(kVoiceCommandHelperName, KRCVoiceCommandHelper::Create(this));
    AddRoomService(kSmartTagHelperName, KRCSmartTagHelper::Create(this));
    AddRoomService(kWhiteboardHelperName, KRCWhiteboardHelper::Create(this));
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
    const auto it = m_services.find(name.str());
    if (it == m_services.end()) return {};
    return it->second;
}

IKRCRoomService *KRCKaloRoomsService::GetServiceInterface(const Pmx::CStringT<char> &name) {
    const std::shared_ptr<IKRCRoomService> locked = GetWeakServiceHelper(name).lock();
    return locked.get();
}

IKRCPreMeetingHelper *KRCKaloRoomsService::GetPreMeetingHelper() {
    return dynamic_cast<IKRCPreMeetingHelper *>(GetServiceInterface(kPreMeetingHelperName));
}

IKRCMeetingListHelper *KRCKaloRoomsService::GetMeetingListHelper() {
    return dynamic_cast<IKRCMeetingListHelper *>(GetServiceInterface(kMeetingListHelperName));
}

IKRCMeetingHelper *KRCKaloRoomsService::GetMeetingHelper() {
    return dynamic_cast<IKRCMeetingHelper *>(GetServiceInterface(kMeetingHelperName));
}

KRCCompanionService *KRCKaloRoomsService::GetCompanionService() {
    return dynamic_cast<KRCCompanionService *>(GetServiceInterface(kCompanionServiceName));
}

KRCPreMeetingService *KRCKaloRoomsService::PreMeetingService() {
    return dynamic_cast<KRCPreMeetingService *>(GetServiceInterface(kPreMeetingHelperName));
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
    return m_pChannel && !m_pChannel->HasTpClient() && m_pChannel->HasMqttClient();
}

Pmx::CStringT<char> KRCKaloRoomsService::GetUsingKRAddress() const {
    if (!m_pChannel) return m_connectionInfo.krAddress;
    if (!m_pChannel->GetCurrentAddress().empty()) return m_pChannel->GetCurrentAddress();
    return m_connectionInfo.krAddress;
}

Pmx::CStringT<char> KRCKaloRoomsService::GetUUID() {
    if (m_connectionType == kKRCConnectionDirect || m_connectionType == kKRCConnectionCompanion) {
        KRCCompanionService *companion = GetCompanionService();
        return companion ? companion->GetUUID() : Pmx::CStringT<char>();
    }
    if (m_connectionType == kKRCConnectionControllerService) return m_roomID;
    const std::shared_ptr<KRCCommonService> common = SharedCommonService();
    if (!common) return Pmx::CStringT<char>();
    const TX_webservice::KRNewDeviceInfo_s device = common->GetDeviceInfo();
    return device.device_id.has_value() ? device.device_id.value() : Pmx::CStringT<char>();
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
    return mode >= 0 && mode < 10 ? mode : 0;
}

void KRCKaloRoomsService::OnTimer() {
    if (!m_pendingResponses.Empty()) OnTimerCheckPtResponse();
    if (m_watchLink) OnTimerCheckSilentLink();
    // The registry of helpers is filled in the constructor and emptied only in the destructor, so
    // a helper's hook (even one that ends the session's connection) cannot change it while it is
    // walked: no copy per tick. Only the helpers with a hook of their own are walked.
    for (IKRCRoomService *service : m_tickedServices)
        service->OnRoomServiceTimer();
    TriggerAllParticipantKVO();
}

void KRCKaloRoomsService::TriggerAllParticipantKVO() {
    if (--m_participantKVOCountdown != 0) return;
    AnnounceParticipantLists();
    m_participantKVOCountdown = 2;
}

void KRCKaloRoomsService::AnnounceParticipantLists() {
    // The meeting context's participant lists announce their changes here, at most every
    // second tick. The lists are looked at only when one of them has counted a change since the
    // last announcement (it tells the session), so an idle room's tick reads none of them; a list
    // without changes is only looked at: no reference is taken on it.
    if (!m_participantListsPending || !m_pMeetingContext) return;
    // A change counted while the lists are announced (by an observer) sets it again.
    m_participantListsPending = false;
    const std::shared_ptr<KRCMeetingContext> context = m_pMeetingContext;
    const KRCParticipantList *lists[] = {
        context->MeetingParticipantList.get(),   context->BOParticipantList.get(),
        context->AttendeesInWebinarList.get(),   context->AttendeesInUnencryptedList.get(),
        context->BackstageParticipantList.get(), context->InWebinarBORParticipantList.get()};
    bool pending = false;
    for (const KRCParticipantList *list : lists)
        pending = pending || (list && list->HasPendingChanges());
    if (!pending) return;
    for (const auto &list :
         {context->MeetingParticipantList, context->BOParticipantList, context->AttendeesInWebinarList,
          context->AttendeesInUnencryptedList, context->BackstageParticipantList, context->InWebinarBORParticipantList})
        if (list) list->TriggerKVO(1);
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

} // namespace KRC
