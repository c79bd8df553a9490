/*
 * Serves one room: it starts and ends the pairing, owns the room's five services and tells the
 * application's sinks what happened. Requests go to the controller service under the internal room
 * id, while the public id is used for the stored row and for what the application sees. Results
 * come back through the root to the On... methods, and connection changes arrive through the
 * room's notification centre and decide which service data is dropped. An OAuth pairing has two
 * stages, the web step and then the link, and m_pendingOAuthRoad remembers between them which of
 * the two roads was taken.
 */
#include "KaloRoomsService.h"
#include "Internal/CoreHelperNames.h"
#include "Internal/CoreResult.h"

#include <algorithm>

#include "KRCSDKLog.h"
#include "KRService/IKRCPreMeetingHelper.h"
#include "MeetingService.h"
#include "PhoneCallService.h"
#include "PreMeetingService.h"
#include "ProAVService.h"
#include "SettingService.h"
#include "ThirdPartyKRC/IKRCThirdPartyControllerService.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

CKaloRoomsService::CKaloRoomsService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}

// The sinks go first, so nothing that happens while the services are destroyed can reach the
// application through these two members. The explicit resets fix the order in which the services
// go, whatever order the members are declared in.
CKaloRoomsService::~CKaloRoomsService() {
    m_sinks.clear();
    m_pVelmoraSink = nullptr;
    // The state observer stays registered: its weak guard drops what arrives after this object has gone.
    m_pProAVService.reset();
    m_pPhoneCallService.reset();
    m_pMeetingService.reset();
    m_pPreMeetingService.reset();
    m_pSettingService.reset();
}

// Cannot be done in the constructor: the weak self-reference that AddObserver needs is empty until
// a shared pointer owns the object.
void CKaloRoomsService::Initialize() {
    m_className = "CKaloRoomsService";
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    if (center) {
        center->AddObserver(KRC::kStateMachineStateChanged, GetWeakPtr(), &CKaloRoomsService::OnNotificationReceived);
    } else {
        KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter",
                           "AddObserver(KRCStateMachine_StateChanged, GetWeakPtr(), "
                           "&CKaloRoomsService::OnNotificationReceived)");
    }
    // The pre-meeting service is built at once, so the pairing results below find it; the other
    // four services wait until they are first asked for.
    GetPreMeetingService();
}

// Sinks ----------------------------------------------------------------------------------------

KRCSDKError CKaloRoomsService::RegisterSink(IKaloRoomsServiceSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CKaloRoomsService::DeregisterSink(IKaloRoomsServiceSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

std::vector<IKaloRoomsServiceSink *>::iterator CKaloRoomsService::FindSink(IKaloRoomsServiceSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

// A sink is held once, so it hears each event once; a second registration is logged and ignored.
// The pointer is not owned, so a sink must be deregistered before it is destroyed.
void CKaloRoomsService::AddSink(IKaloRoomsServiceSink *sink) {
    if (!sink) return;
    if (FindSink(sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CKaloRoomsService::AddSink] The callback has been registered!";
        return;
    }
    m_sinks.push_back(sink);
}

void CKaloRoomsService::RemoveSink(IKaloRoomsServiceSink *sink) {
    if (!sink) return;
    auto found = FindSink(sink);
    if (found == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CKaloRoomsService::RemoveSink] Failed to find the specified callback!";
        return;
    }
    m_sinks.erase(found);
}

// Pairing --------------------------------------------------------------------------------------

std::string CKaloRoomsService::FormatActivationCode(const std::string &code) {
    // Removes blanks and hyphens only, so a code typed in groups, such as "12-34 56", becomes
    // "123456". Other characters are kept for the core to judge.
    std::string formatted;
    formatted.reserve(code.size());
    for (char c : code)
        if (c != ' ' && c != '-') formatted.push_back(c);
    return formatted;
}

// The return value only tells whether the core accepted the request; the outcome of the pairing
// arrives later in OnPairRoomResult. The code itself is never logged, only its length before and
// after formatting.
KRCSDKError CKaloRoomsService::PairRoomWithActivationCode(const std::string &activationCode) {
    KRC_TP_OP_LOG(1, "PairRoomWithActivationCode") << ", input activationCode:" << MaskedLength(activationCode) << " ";
    if (activationCode.empty()) return KRCSDKErrorInvalidParameter;
    const std::string formatted = FormatActivationCode(activationCode);
    KRC_TP_OP_LOG(1, "PairRoomWithActivationCode") << ", formatted activationCode:" << MaskedLength(formatted) << " ";
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) return KRCSDKErrorNotInitialized;
    // Stores the pair of public and internal id, by which a later CreateKaloRoomsService or a
    // reload finds this room again.
    if (KRC::IKRCThirdRoomListTableAPI *table = service->GetThirdRoomListTableAPI())
        table->AddRow_ThirdRoomList(m_publicRoomID, m_roomID);
    return ConvertKRCErrorToSDKError(service->ThirdParty_PairRoom(formatted, m_roomID));
}

KRCSDKError CKaloRoomsService::UnpairRoom() {
    KRC_TP_OP_LOG(2, "UnpairRoom") << "tracking ";
    return ConvertKRCErrorToSDKError(UnpairRoom(1));
}

// Shared by the application's UnpairRoom(), which passes 1 for reportKDM, and by the root's
// UnpairRoom. Returns 1 when the core has unpaired the room, else 0, also without a service. The
// services' data is dropped only after a successful unpair, so a refused one leaves them as they
// were.
int CKaloRoomsService::UnpairRoom(int reportKDM) {
    KRC_TP_OP_LOG(1, "UnpairRoom") << "  reportKDM:" << reportKDM << " ";
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) return 0;
    const int result = service->ThirdParty_UnpairRoom(reportKDM, m_roomID) ? 1 : 0;
    if (result != 0) CleanupKaloRoomData();
    if (KRC::IKRCThirdRoomListTableAPI *table = service->GetThirdRoomListTableAPI())
        table->DeleteRow_ThirdRoomList(m_publicRoomID);
    return result;
}

KRCSDKError CKaloRoomsService::RetryToPairRoom() {
    KRC_TP_OP_LOG(2, "RetryToPairRoom") << "tracking ";
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) return KRCSDKErrorNotInitialized;
    return ConvertKRCErrorToSDKError(service->ThirdParty_RetryToPairRoom(m_roomID));
}

// canRetryToPair is written only when the service exists; on KRCSDKErrorNotInitialized the
// caller's value is unchanged.
KRCSDKError CKaloRoomsService::CanRetryToPairLastRoom(bool &canRetryToPair) {
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) return KRCSDKErrorNotInitialized;
    canRetryToPair = service->ThirdParty_CanRoomRetryToPair(m_roomID) != 0;
    KRC_TP_OP_LOG(2, "CanRetryToPairLastRoom") << " canRetryToPair:" << (canRetryToPair ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

// Gives a default KaloRoomInfo when the service, its room table or the room's settings are
// missing, so a caller has to expect empty fields. The settings are looked up by the internal id,
// but roomID is filled with the public one. worker points at this object without owning it and is
// valid only as long as the room exists.
KaloRoomInfo CKaloRoomsService::GetKaloRoomInfo() {
    KaloRoomInfo info;
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service || !service->GetThirdRoomListTableAPI()) return info;
    const auto settings = Utils::GetRoomSettings(m_roomID);
    if (!settings.has_value()) return info;
    info.roomName = settings->roomName.str();
    info.displayName = settings->shortName.str();
    info.roomID = m_publicRoomID.str();
    info.worker = static_cast<IKaloRoomsService *>(this);
    CanRetryToPairLastRoom(info.canRetryToPair);
    KRC_TP_OP_LOG(2, "GetKaloRoomInfo") << "room info, id:" << MaskedLength(info.roomID)
                                        << ", worker:" << static_cast<const void *>(info.worker)
                                        << ", roomName:" << MaskedLength(info.roomName)
                                        << ", displayName:" << MaskedLength(info.displayName) << " ";
    return info;
}

// Succeeds even when there is nothing to tell; info then holds the defaults.
KRCSDKError CKaloRoomsService::GetLastKaloRoomInfo(KaloRoomInfo &info) {
    info = GetKaloRoomInfo();
    return KRCSDKErrorSuccess;
}

// Success means that the web step was accepted, not that the room is paired. Only then is the road
// noted, so that a link failure reported later to OnPairRoomResult can be told as the failure of a
// LAN pairing. A refused request leaves the road as it was.
KRCSDKError CKaloRoomsService::OAuth_PairRoomOverLAN(const std::string &accessToken) {
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = ConvertKRCErrorToSDKError(service->OAuth_PairRoomOverLAN(accessToken, m_roomID));
    if (result == KRCSDKErrorSuccess) m_pendingOAuthRoad = OAuthRoad::Lan;
    return result;
}

// The same as for LAN, with a later link failure told as that of a WAN pairing.
KRCSDKError CKaloRoomsService::OAuth_PairRoomOverWAN(const std::string &accessToken) {
    auto service = Utils::GetKRCThirdPartyControllerService().lock();
    if (!service) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = ConvertKRCErrorToSDKError(service->OAuth_PairRoomOverWAN(accessToken, m_roomID));
    if (result == KRCSDKErrorSuccess) m_pendingOAuthRoad = OAuthRoad::Wan;
    return result;
}

KRCSDKError CKaloRoomsService::CloseConnectionWithKaloPresence() {
    if (!Utils::GetKRCThirdPartyControllerService().lock()) return KRCSDKErrorNotInitialized;
    // Built once and shared by all rooms, since the helper's name does not depend on the room; the
    // room id passed with it selects the room's own helper.
    static const Pmx::CStringT<char> name(kCoreHelperName<KRC::IKRCPreMeetingHelper>);
    auto helper = Utils::GetCoreHelper<KRC::IKRCPreMeetingHelper>(m_roomID, name);
    if (!helper) return KRCSDKErrorNotInitialized;
    helper->CloseConnectionWithKaloPresence();
    return KRCSDKErrorSuccess;
}

// Services ---------------------------------------------------------------------------------------

ISettingService *CKaloRoomsService::GetSettingService() {
    // Built on first request and then kept, so repeated calls return the same pointer. This object
    // owns the service, and the pointer is valid until the room is destroyed. The other service
    // getters work the same way.
    if (!m_pSettingService) m_pSettingService = CSettingService::CreateHelper(m_roomID);
    return m_pSettingService.get();
}

IPreMeetingService *CKaloRoomsService::GetPreMeetingService() { return GetPreMeetingServiceObject(); }

// Returns the class rather than the interface, because OnKRCStateChanged calls BeginAttempt() on
// it.
CPreMeetingService *CKaloRoomsService::GetPreMeetingServiceObject() {
    if (!m_pPreMeetingService) m_pPreMeetingService = CPreMeetingService::CreateHelper(m_roomID);
    return m_pPreMeetingService.get();
}

IMeetingService *CKaloRoomsService::GetMeetingService() { return GetMeetingServiceObject(); }

CMeetingService *CKaloRoomsService::GetMeetingServiceObject() {
    if (!m_pMeetingService) m_pMeetingService = CMeetingService::CreateHelper(m_roomID);
    return m_pMeetingService.get();
}

IPhoneCallService *CKaloRoomsService::GetPhoneCallService() {
    if (!m_pPhoneCallService) m_pPhoneCallService = CPhoneCallService::CreateHelper(m_roomID);
    return m_pPhoneCallService.get();
}

IProAVService *CKaloRoomsService::GetProAVService() {
    if (!m_pProAVService) m_pProAVService = CProAVService::CreateHelper(m_roomID);
    return m_pProAVService.get();
}

// Connection state -------------------------------------------------------------------------------

void CKaloRoomsService::OnNotificationReceived(KRC::KRCNotification *notification) {
    // Anything other than a state change is ignored, as is a notification that does not carry an
    // old and a new KRCState.
    if (!notification || notification->GetName() != KRC::kStateMachineStateChanged) return;
    auto *kvo = KRC::AsKVO<KRCState>(notification);
    if (kvo) OnKRCStateChanged(kvo->GetOldValue(), kvo->GetNewValue());
}

// Decides how much to forget. Falling back to Authenticated from a connected state, or starting a
// new connection, drops everything; leaving a meeting while still connected drops only meeting
// data. So InMeeting to ConnectedToKR keeps the pre-meeting data and InMeeting to Authenticated
// does not.
void CKaloRoomsService::OnKRCStateChanged(KRCState oldState, KRCState newState) {
    KRC_TP_OP_LOG(2, "OnKRCStateChanged")
        << "  oldState:" << static_cast<int>(oldState) << ", newState:" << static_cast<int>(newState) << " ";
    // The range check relies on the numeric order of KRCState: the states from ConnectedToKR to
    // InMeeting count as connected. Reaching Authenticated from a state outside that range drops
    // nothing here.
    if (newState == Authenticated && oldState >= ConnectedToKR && oldState <= InMeeting) {
        CleanupKaloRoomData();
    } else if (newState == ConnectingToKR) {
        CleanupKaloRoomData();
        // From here the attempt is told once, however it ends: a handshake that cannot start closes the link before
        // the connect is told, with a kick-out and no result of its own.
        GetPreMeetingServiceObject()->BeginAttempt();
    } else if (newState == ConnectedToKR && oldState == InMeeting) {
        CleanupMeetingData();
    }
}

// A template because the services have no common base to call through: KRCSDKHelperBase is a
// different class for each of them. member is used only in the log line, and meeting selects which
// of the two cleanups runs.
template <typename S>
static void CleanOne(CKaloRoomsService *self, const std::shared_ptr<S> &service, const char *member, bool meeting) {
    const char *call = meeting ? "CleanupMeetingData()" : "CleanupPreMeetingData()";
    if (!service) {
        KRC_TP_UNSAFE_NULL(self, meeting ? "CleanupMeetingData" : "CleanupKaloRoomData", member, call);
        return;
    }
    if (meeting)
        service->CleanupMeetingData();
    else
        service->CleanupPreMeetingData();
}

// Cleans only the services that exist; it never builds one. A service that was never requested is
// skipped with a warning line, so such lines are normal: a room with only its pre-meeting service
// logs four of them here.
void CKaloRoomsService::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << "tracking ";
    CleanOne(this, m_pMeetingService, "m_pMeetingService", true);
    CleanOne(this, m_pPhoneCallService, "m_pPhoneCallService", true);
    CleanOne(this, m_pPreMeetingService, "m_pPreMeetingService", true);
    CleanOne(this, m_pProAVService, "m_pProAVService", true);
    CleanOne(this, m_pSettingService, "m_pSettingService", true);
}

// Drops meeting data in all services first and pre-meeting data afterwards, so an existing service
// gets both calls. The second pass has its own order, with the meeting service after the phone,
// pre-meeting and ProAV services. With only the pre-meeting service built, the two passes log
// eight warning lines.
void CKaloRoomsService::CleanupKaloRoomData() {
    KRC_TP_OP_LOG(2, "CleanupKaloRoomData") << "tracking ";
    CleanupMeetingData();
    CleanOne(this, m_pPhoneCallService, "m_pPhoneCallService", false);
    CleanOne(this, m_pPreMeetingService, "m_pPreMeetingService", false);
    CleanOne(this, m_pProAVService, "m_pProAVService", false);
    CleanOne(this, m_pMeetingService, "m_pMeetingService", false);
    CleanOne(this, m_pSettingService, "m_pSettingService", false);
}

// Events from the root ----------------------------------------------------------------------------

void CKaloRoomsService::OnPairRoomResult(unsigned result) {
    // Whatever told it (the web step, the link), the attempt has its result: nothing more is told of it.
    if (m_pPreMeetingService) m_pPreMeetingService->EndAttemptTold();
    // The loop runs over a copy, because a sink may register or deregister from inside its call,
    // which would invalidate iterators of m_sinks. Such changes count from the next event on.
    const std::vector<IKaloRoomsServiceSink *> sinks = m_sinks;
    for (IKaloRoomsServiceSink *sink : sinks)
        if (sink) sink->OnPairRoomResult(result);
    // A room app's pairing: the web step was reported as done; a link that then fails (a broker or
    // room that cannot be reached, a refused verification) is that pairing's failure, with its code.
    const OAuthRoad road = m_pendingOAuthRoad;
    // Cleared before the Velmora sink is called, so one link failure is told once and a new
    // pairing started from inside that call keeps the road it sets.
    m_pendingOAuthRoad = OAuthRoad::None;
    // Only a failed link of an OAuth pairing goes on from here. After a WAN request whose web step
    // reported 0, a link result of 5 gives the sink a second OAuth_OnPairRoomOverWANDone, now with
    // 5; a link result of 0 adds nothing, since success was already told.
    if (!m_pVelmoraSink || road == OAuthRoad::None || result == 0) return;
    KRC_TP_OP_LOG(3, "OnPairRoomResult") << "link of the " << (road == OAuthRoad::Wan ? "WAN" : "LAN")
                                         << " pairing failed, result:" << result << " ";
    if (road == OAuthRoad::Wan)
        m_pVelmoraSink->OAuth_OnPairRoomOverWANDone(static_cast<int>(result));
    else
        m_pVelmoraSink->OAuth_OnPairRoomOverLANDone(static_cast<int>(result));
}

void CKaloRoomsService::OnRoomUnpairedReason(KRC::KRCThirdPartyRoomUnpairedReason reason) {
    KRC_TP_OP_LOG(2, "OnRoomUnpairedReason") << "tracking ";
    // The public reasons carry the core's numbers; any other number is dropped.
    const auto value = static_cast<RoomUnpairedReason>(reason);
    // The cast above accepts any number, so this switch is what keeps unknown reasons from the
    // application. A new public reason has to be added here as well, or it is dropped silently.
    switch (value) {
    case RoomUnpairedReason_TokenInvalid:
    case RoomUnpairedReason_RefreshTokenFail:
    case RoomUnpairedReason_RemovedOnKDM:
    case RoomUnpairedReason_KRInE2EMeeting:
        break;
    default:
        return;
    }
    // With a Velmora sink registered, the reason goes to it alone and the ordinary sinks hear
    // nothing, unlike a pairing result, which they are always told.
    if (m_pVelmoraSink) {
        m_pVelmoraSink->OnRoomUnpairedReason(value);
        return;
    }
    const std::vector<IKaloRoomsServiceSink *> sinks = m_sinks;
    for (IKaloRoomsServiceSink *sink : sinks)
        if (sink) sink->OnRoomUnpairedReason(value);
}

// The end of the web step over LAN. A failure ends the attempt, so the road is cleared and
// OnPairRoomResult will not report it again. A result of 0 keeps the road, because the link is
// still to come and may fail.
void CKaloRoomsService::OAuth_OnPairRoomOverLANDone(int result) {
    if (result != 0) {
        m_pendingOAuthRoad = OAuthRoad::None; // reported here
        if (m_pPreMeetingService) m_pPreMeetingService->EndAttemptTold();
    }
    if (m_pVelmoraSink)
        m_pVelmoraSink->OAuth_OnPairRoomOverLANDone(result);
    else
        KRC_TP_UNSAFE_NULL(this, "OAuth_OnPairRoomOverLANDone", "m_pVelmoraSink",
                           "OAuth_OnPairRoomOverLANDone(result)");
}

// The WAN counterpart: a failure ends the attempt here, while 0 leaves the road set for the link's
// result.
void CKaloRoomsService::OAuth_OnPairRoomOverWANDone(int result) {
    if (result != 0) {
        m_pendingOAuthRoad = OAuthRoad::None; // reported here
        if (m_pPreMeetingService) m_pPreMeetingService->EndAttemptTold();
    }
    if (m_pVelmoraSink)
        m_pVelmoraSink->OAuth_OnPairRoomOverWANDone(result);
    else
        KRC_TP_UNSAFE_NULL(this, "OAuth_OnPairRoomOverWANDone", "m_pVelmoraSink",
                           "OAuth_OnPairRoomOverWANDone(result)");
}

void CKaloRoomsService::OnDownloadingFinished(const Pmx::CStringT<char> &requestID,
                                              const Pmx::CStringT<char> &localFilePath, unsigned result) {
    // The meeting service is not built for this event. The root offers each download to each room,
    // so a room whose meeting service was never requested only logs a warning.
    if (m_pMeetingService)
        m_pMeetingService->OnDownloadingFinished(requestID, localFilePath, result);
    else
        KRC_TP_UNSAFE_NULL(this, "OnDownloadingFinished", "m_pMeetingService",
                           "OnDownloadingFinished(requestID, localFilePath, result)");
}

} // namespace KRCSDK
