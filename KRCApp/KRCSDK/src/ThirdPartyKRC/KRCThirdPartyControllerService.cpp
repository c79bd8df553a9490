// The controller service's object: creation and destruction, the room-session registry, the
// lookups of the public layer, the heartbeat and the rooms' notifications.

#include "ThirdPartyKRC/KRCThirdPartyControllerService.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCInitService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Network/KRCConnectionChannel.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCStateMachine.h"
#include "WebService/KRCWebService.h"

namespace KRC {

// The service manager's factory for the controller service.
template <>
KRCServiceFactory KRCInitService<4>::func =
    [] { return std::static_pointer_cast<IKRCService>(KRCThirdPartyControllerService::Create()); };

namespace {

const char *const kRoomNotificationNames[] = {"nnThirdPartyConnectionVerified", "nnThirdPartyRoomSettingUpdated",
                                              "kvoLoginPAAPCollectionOption", "kvoMeetingPAAPCollectionOption",
                                              kStateMachineStateChanged};

KRCNotificationCenter *RoomCenter(const Pmx::CStringT<char> &roomID) {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(roomID.str());
}

} // namespace

KRCThirdPartyControllerService::KRCThirdPartyControllerService(EnableCreate<KRCThirdPartyControllerService>::Private) {
    KRC_LOG(2) << "[LifeCycle]";
    RegisterWebServiceSinks();
    m_eventTracker.Init(this);
}

KRCThirdPartyControllerService::~KRCThirdPartyControllerService() {
    KRC_LOG(2) << "[LifeCycle]";
    m_eventTracker.Uninit();
    UnRegisterWebServiceSinks();
    // The rooms' centres keep no callback into a service that is gone, even when nobody cleans
    // the centres after it.
    KRCNotificationCenterManager *centers = KRCNotificationCenterManager::SharedInstance();
    for (auto &[roomID, session] : m_roomServices) {
        if (centers->HasCenter(roomID.str())) centers->GetNotificationCenter(roomID.str())->RemoveObserver(this);
        session.reset();
    }
    m_roomServices.clear();
    m_retiredSessions.clear();
}

std::shared_ptr<KRCCommonService> KRCThirdPartyControllerService::CommonService() const {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    if (!manager) return nullptr;
    return std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(Pmx::CStringT<char>(kCommonServiceName)));
}

KRCWebService *KRCThirdPartyControllerService::GetKRCWebService() const {
    std::shared_ptr<KRCCommonService> common = CommonService();
    return common ? common->GetWebService() : nullptr;
}

TX_webservice::ITXWebServiceAPI *KRCThirdPartyControllerService::GetTXWebService() const {
    std::shared_ptr<KRCCommonService> common = CommonService();
    return common ? common->GetTXWebService() : nullptr;
}

KRCKaloRoomsService *KRCThirdPartyControllerService::GetKaloRoomsService(const CString &roomID) const {
    auto it = m_roomServices.find(roomID);
    return it == m_roomServices.end() ? nullptr : it->second.get();
}

void KRCThirdPartyControllerService::RegisterOAuthSink(std::weak_ptr<IKRCOAuthSink> sink) {
    m_pOAuthSink = std::move(sink);
}

void KRCThirdPartyControllerService::RegisterThirdPartySink(std::weak_ptr<IKRCThirdPartySink> sink) {
    m_pThirdPartySink = std::move(sink);
}

bool KRCThirdPartyControllerService::InitializeDB() {
    CString directory;
    if (std::shared_ptr<IKRCThirdPartySink> sink = m_pThirdPartySink.lock()) directory = sink->OnGetAppContentDirPath();
    m_keepsDatabase = true;
    return m_dataManager.Initialize(directory);
}

bool KRCThirdPartyControllerService::ThirdParty_ReadHeldStore() {
    if (!m_dataManager.ReadHeldStore()) return false;
    // The device id the rooms were paired with is the one in the file.
    InitializeDeviceInfo();
    return true;
}

std::vector<Pmx::CStringT<char>> KRCThirdPartyControllerService::ReloadKaloRoomsServices() {
    std::vector<ThirdRoomInfoParams_s> rows;
    m_dataManager.ReadAllRoomInfos(rows);
    KRC_LOG(2) << "read all room info list size:" << rows.size();
    std::vector<CString> roomIDs;
    for (const ThirdRoomInfoParams_s &row : rows) {
        if (!row.pk_room_id.has_value()) {
            KRC_LOG(3) << "absent pk room id!";
            continue;
        }
        if (row.pk_room_id.value().empty()) {
            KRC_LOG(3) << "empty pk room id!";
            continue;
        }
        KRC_LOG(2) << "reload room id:" << row.pk_room_id.value().c_str();
        roomIDs.push_back(row.pk_room_id.value());
    }
    return roomIDs;
}

bool KRCThirdPartyControllerService::AddKaloRoomsService(const CString &roomID) {
    if (m_roomServices.count(roomID)) return true;
    auto session = std::make_unique<KRCKaloRoomsService>(roomID, 0);
    KRCKaloRoomsService *raw = session.get();
    m_roomServices[roomID] = std::move(session);
    KRCNotificationCenter *center = RoomCenter(roomID);
    for (const char *name : kRoomNotificationNames)
        center->AddObserver(name, this, [this](KRCNotification *n) { OnNotificationReceived(n); });
    CString name, shortName;
    if (m_dataManager.ReadRoomName(roomID, name, shortName)) {
        KRCRoomInfoForPairedController &info = raw->RoomInfoForPairedControllerForUpdate();
        info.roomName = name;
        info.shortName = shortName;
        // The session's room settings carry the names too (its meeting-list helper reads them there).
        KRCRoomSettings &settings = raw->RoomSettingsForUpdate();
        settings.roomName = name;
        settings.shortName = shortName;
    }
    m_roomTokens[roomID] = ThirdRoomTokenEntry();
    return true;
}

bool KRCThirdPartyControllerService::RemoveKaloRoomsService(const CString &roomID) {
    auto entry = m_roomServices.find(roomID);
    if (entry == m_roomServices.end()) return false;
    KRCKaloRoomsService *session = entry->second.get();
    RoomCenter(roomID)->RemoveObserver(this);
    // A room that leaves the registry keeps no live link: nothing would follow or close it. A link
    // still being set up (a connect under way, a broker entry waiting for the room) goes as well,
    // so that no answer of it reaches the session once it is freed.
    CloseRoomLink(session);
    if (KRCConnectionChannel *channel = session->GetChannel()) channel->CloseConnection();
    session->Cleanup();
    // The room's loggers go back to the pool: the state change that would free them is no longer
    // heard.
    m_eventTracker.ReleaseMonitorLogService(roomID);
    m_dataManager.RemoveUnpairedRoom(roomID);
    m_roomTokens.erase(roomID);
    // The connection its session asked for is no later session's.
    m_connectionRequests.erase(roomID);
    ClearSessionMemo(roomID);
    // Nothing of the room stays: a program that pairs and unpairs rooms for ever (each pairing under
    // a new id) would otherwise keep every session it ever made. Adding the room again makes a
    // fresh session.
    session->Detach();
    // The public layer's objects of the room went before it: their entries on the room's centre
    // would stay, never called, for as long as the process runs.
    RoomCenter(roomID)->Cleanup();
    m_retiredSessions.push_back(std::move(entry->second));
    m_roomServices.erase(entry);
    return true;
}

std::weak_ptr<IKRCRoomService> KRCThirdPartyControllerService::GetServiceHelper(const CString &roomID,
                                                                                const CString &serviceName) {
    KRCKaloRoomsService *session = GetKaloRoomsService(roomID);
    return session ? session->GetWeakServiceHelper(serviceName) : std::weak_ptr<IKRCRoomService>();
}

// The centre named by the room id, made when first asked for: the one the room's session posts on, and there
// already for an object made before that session.
KRCNotificationCenter *KRCThirdPartyControllerService::GetRoomNotificationCenter(const CString &roomID) {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(roomID.str());
}

std::weak_ptr<IKRCPreMeetingContext> KRCThirdPartyControllerService::GetPreMeetingContext(const CString &roomID) {
    KRCKaloRoomsService *session = GetKaloRoomsService(roomID);
    if (!session) return std::weak_ptr<IKRCPreMeetingContext>();
    return std::weak_ptr<IKRCPreMeetingContext>(session->GetPreMeetingContext().lock());
}

std::weak_ptr<IKRCMeetingContext> KRCThirdPartyControllerService::GetMeetingContext(const CString &roomID) {
    KRCKaloRoomsService *session = GetKaloRoomsService(roomID);
    if (!session) return std::weak_ptr<IKRCMeetingContext>();
    return std::weak_ptr<IKRCMeetingContext>(session->GetMeetingContext().lock());
}

Pmx::OptionalField<KRCRoomInfoForPairedController>
KRCThirdPartyControllerService::GetRoomSettings(const CString &roomID) {
    KRCKaloRoomsService *session = GetKaloRoomsService(roomID);
    if (!session) return Pmx::OptionalField<KRCRoomInfoForPairedController>();
    return session->GetRoomInfoForPairedController();
}

bool KRCThirdPartyControllerService::IsInMeeting(const CString &roomID) {
    KRCKaloRoomsService *session = GetKaloRoomsService(roomID);
    if (!session) return false;
    std::shared_ptr<KRCMeetingContext> context = session->GetMeetingContext().lock();
    if (!context) return false;
    return !context->GetMeetingInfo().meetingNumber.empty();
}

bool KRCThirdPartyControllerService::ClearSessionMemo(const CString &roomID) {
    m_accessSessionMemos.erase(roomID);
    m_refreshSessionMemos.erase(roomID);
    return true;
}

bool KRCThirdPartyControllerService::SaveKnownRoomName(const CString &roomID) {
    const Pmx::OptionalField<KRCRoomInfoForPairedController> settings = GetRoomSettings(roomID);
    if (!m_keepsDatabase || !settings.has_value()) return true;
    const KRCRoomInfoForPairedController &info = settings.Get();
    if (info.roomName.empty() && info.shortName.empty()) return true;
    return m_dataManager.SaveRoomName(roomID, info.roomName, info.shortName);
}

bool KRCThirdPartyControllerService::SetKnownRoomName(const CString &roomID, const CString &name,
                                                      const CString &shortName) {
    KRCKaloRoomsService *session = GetKaloRoomsService(roomID);
    if (!session) return false;
    KRCRoomInfoForPairedController &info = session->RoomInfoForPairedControllerForUpdate();
    if (!info.roomName.empty() || !info.shortName.empty()) return true;
    KRC_LOG(2) << "roomID:" << roomID.c_str() << ", roomName length:" << name.length()
               << ", shortName length:" << shortName.length();
    info.roomName = name;
    info.shortName = shortName;
    return true;
}

bool KRCThirdPartyControllerService::ThirdParty_ReadRoomName(const CString &roomID, CString &name, CString &shortName) {
    return m_dataManager.ReadRoomName(roomID, name, shortName);
}

bool KRCThirdPartyControllerService::ThirdParty_SaveRoomName(const CString &roomID, const CString &name,
                                                             const CString &shortName) {
    return m_dataManager.SaveRoomName(roomID, name, shortName);
}

bool KRCThirdPartyControllerService::ThirdParty_AddRoomInfo(const CString &roomID) {
    return m_dataManager.AddRow_ThirdRoomInfo(roomID);
}

bool KRCThirdPartyControllerService::ThirdParty_RemoveRoomInfo(const CString &roomID) {
    return m_dataManager.DeleteRow_ThirdRoomInfo(roomID);
}

bool KRCThirdPartyControllerService::ThirdParty_SaveDeviceID() {
    return m_dataManager.SaveDeviceID(m_deviceInfo.device_id);
}

void KRCThirdPartyControllerService::HeartBeat() {
    // The heartbeat runs from the run loop, never inside a call of a retired session.
    m_retiredSessions.clear();
    // The clock is read once: every report and memo is looked at with the tick's time.
    const Pmx::Time now = Pmx::Time::Now();
    // Every session of the registry, in key order. A tick may reach a sink that adds rooms (the walk keeps its place)
    // or removes them: a removed room's session is retired, not freed, and the walk goes on after the room just
    // ticked.
    for (auto it = m_roomServices.begin(); it != m_roomServices.end();) {
        KRCKaloRoomsService *session = it->second.get();
        const size_t retired = m_retiredSessions.size();
        session->OnTimer();
        it = m_retiredSessions.size() == retired ? std::next(it) : m_roomServices.upper_bound(session->GetRoomID());
    }
    ReportEveryRoomsDevice(now);
    CheckEveryRoomsTokens(now);
}

void KRCThirdPartyControllerService::OnNotificationReceived(KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    const CString roomID(notification->GetSender());
    if (name == "nnThirdPartyConnectionVerified") {
        KRC_LOG(2) << "connection verified for room:" << roomID.c_str();
        ThirdParty_ReportDeviceInfo(roomID, 1);
    } else if (name == "nnThirdPartyRoomSettingUpdated") {
        const Pmx::OptionalField<KRCRoomInfoForPairedController> settings = GetRoomSettings(roomID);
        const KRCRoomInfoForPairedController &info = settings.Get();
        KRC_LOG(2) << " third room setting updated for room:" << roomID.c_str()
                   << ", roomName length:" << info.roomName.length()
                   << ", shortName length:" << info.shortName.length();
        if (settings.has_value()) m_dataManager.SaveRoomName(roomID, info.roomName, info.shortName);
    } else if (name == "kvoLoginPAAPCollectionOption" || name == "kvoMeetingPAAPCollectionOption") {
        using Option = Pmx::OptionalField<KRCPAAPCollectionOption>;
        auto *kvo = dynamic_cast<KRCKVONotification<Option> *>(notification);
        if (!kvo) return;
        TrackerConfigPAAPToggles(kvo->GetNewValue(), name == "kvoMeetingPAAPCollectionOption" ? 1 : 0, roomID);
    } else if (name == kStateMachineStateChanged) {
        auto *kvo = dynamic_cast<KRCKVONotification<KRCState> *>(notification);
        if (!kvo) return;
        const int oldState = kvo->GetOldValue();
        const int newState = kvo->GetNewValue();
        if (oldState < ConnectedToKR && newState >= ConnectedToKR)
            TrackerAcquireMonitorLogService(roomID);
        else if (oldState >= ConnectedToKR && newState < ConnectedToKR)
            TrackerReleaseMonitorLogService(roomID);
    }
}

std::shared_ptr<IKRCThirdPartySink> KRCThirdPartyControllerService::ThirdPartySinkFor(const char *callText) const {
    std::shared_ptr<IKRCThirdPartySink> sink = m_pThirdPartySink.lock();
    if (!sink)
        KRC_LOG(4) << "Unsafe Call:[ "
                   << "m_pThirdPartySink"
                   << " ](expired) call " << callText;
    return sink;
}

void KRCThirdPartyControllerService::CallPairRoomResult(const CString &roomID, unsigned int result,
                                                        const char *callText) {
    if (std::shared_ptr<IKRCThirdPartySink> sink = ThirdPartySinkFor(callText)) sink->OnPairRoomResult(roomID, result);
}

void KRCThirdPartyControllerService::CallRoomUnpairedReason(const CString &roomID,
                                                            KRCThirdPartyRoomUnpairedReason reason,
                                                            const char *callText) {
    if (std::shared_ptr<IKRCThirdPartySink> sink = ThirdPartySinkFor(callText))
        sink->OnRoomUnpairedReason(roomID, reason);
}

// Usage telemetry: the public layer's tracked calls, the rooms' collection options and one pair of
// monitor loggers per connected room.
bool KRCThirdPartyControllerService::ThirdParty_TrackingEvent(const ThirdKRCTrackingInfo &info, const CString &roomID) {
    return m_eventTracker.TrackingThirdKRCInteractEvent(info, roomID) == 1;
}

void KRCThirdPartyControllerService::TrackerConfigPAAPToggles(const Pmx::OptionalField<KRCPAAPCollectionOption> &option,
                                                              int meeting, const CString &roomID) {
    m_eventTracker.ConfigPAAPToggles(option, meeting, roomID);
}

void KRCThirdPartyControllerService::TrackerAcquireMonitorLogService(const CString &roomID) {
    m_eventTracker.AcquireMonitorLogService(roomID);
}

void KRCThirdPartyControllerService::TrackerReleaseMonitorLogService(const CString &roomID) {
    m_eventTracker.ReleaseMonitorLogService(roomID);
}

} // namespace KRC
