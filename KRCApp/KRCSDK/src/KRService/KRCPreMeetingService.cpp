/*
 * Takes a controller from an open link to a paired room and then turns the room's messages into
 * context updates and sink calls. Connecting may first fetch fresh handshake data from the web;
 * once the link is up, a verify request and an init request go out, and the init answer carries
 * the snapshot that fills the contexts. Later messages arrive through the room's notification
 * centre and are routed by event name. The flags m_connected, m_verified and
 * m_awaitingHandShakeInfo steer all this, so the order in which they are set, tested and cleared
 * matters.
 */
#include "KRService/KRCPreMeetingService.h"

#include <string>
#include <utility>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCDeviceSettingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCPhoneCallService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Network/KRCConnectionChannel.h"
#include "Parser/KRCInitConnectRes.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCWebSettingsUpdate.h"
#include "WebService/KRCWebService.h"
#include "WebService/KRCWebServiceReceiver.h"

namespace KRC {

namespace {

// Both strings go out in each init request and describe the same build in two forms, so they have
// to be changed together.
constexpr const char *kControllerVersion = "6.5.0.812";
constexpr const char *kControllerDisplayVersion = "6.5.0 (812)";

// Turns an absent field into an empty string, so whoever receives the result cannot tell "not
// reported" from "reported empty".
Pmx::CStringT<char> TextOf(const Pmx::OptionalField<Pmx::CStringT<char>> &field) {
    return field.has_value() ? field.value() : Pmx::CStringT<char>();
}

// The centre is looked up by name on each use. The constructor adds the observer and the
// destructor removes it through this one function, which keeps both on the same centre.
KRCNotificationCenter *WebServiceRouter() {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter");
}

// The line of a step whose neighbour is missing; the step is skipped.
void LogMissing(const void *owner, const char *method, const char *name, const char *callText) {
    KRC_LOG_OBJ(4, owner, method) << "Unsafe Call: [" << name << "](nullptr) call " << callText;
}

} // namespace

// The handler table is filled before the room pointer is tested, so a service without a room has a
// complete table but observes nothing. The raw room pointer is kept for the request sink too; this
// object does not own it.
KRCPreMeetingService::KRCPreMeetingService(EnableCreate<KRCPreMeetingService>::Private,
                                           KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService), m_pRequestSink(roomsService), m_request(roomsService) {
    // Handling a further room event takes an entry here as well as the method: OnRoomMessage drops
    // an event without an entry and logs nothing.
    m_handlers.emplace(KRCEventKey(KRCPtEventInitConnect).name, &KRCPreMeetingService::HandleInitConnectRes);
    m_handlers.emplace(KRCEventKey(KRCPtEventLogout).name, &KRCPreMeetingService::HandleLogoutNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventAvailableRoomTime).name,
                       &KRCPreMeetingService::HandleAvailableRoomTimeNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventUpdateWebSettings).name,
                       &KRCPreMeetingService::HandleUpdateWebSettingsNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventPassLoginCredential).name,
                       &KRCPreMeetingService::HandleLoginCredentialNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventOtherDeviceLogin).name, &KRCPreMeetingService::HandleOtherDeviceLoginNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventCommonResponse).name, &KRCPreMeetingService::HandleCommonResponse);
    m_handlers.emplace(KRCEventKey(KRCPtEventOperatePairedDevice).name,
                       &KRCPreMeetingService::HandleOperatePairedDeviceNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventThirdPartyKRC).name, &KRCPreMeetingService::HandleThirdPartyKRCNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventEnforceLogout).name, &KRCPreMeetingService::HandleEnforceLogoutNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventCoverScreen).name, &KRCPreMeetingService::HandleCoverScreenNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventKMCPairKey).name, &KRCPreMeetingService::HandleKMCPairKeyNot);
    KRC_LOG(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Everything below needs the room's notification centre or serves its connection, so without a
    // room no observer is registered, the web one included.
    if (!m_pKaloRoomsService) return;
    KRCNotificationCenter *center = m_pKaloRoomsService->GetNotificationCenter();
    // Ordinary messages and the parsed init answer come on two channels but share one router,
    // because the event name inside the message picks the handler. The lambdas capture this, which
    // is why the destructor has to remove the observers.
    center->AddObserver(KRCChannel::kPreMeeting, this, [this](KRCNotification *n) { OnRoomMessage(n); });
    center->AddObserver(KRCChannel::kParseInitInfo, this, [this](KRCNotification *n) { OnRoomMessage(n); });
    center->AddObserver("nnProtoDataAfterParse", this, [this](KRCNotification *n) { OnRawData(n); });
    // The web's answer to this room's request for fresh handshake data (see
    // CheckIfApplyNewKRHandShakePassiveInfo). A full-access controller's connect waits for it: without
    // this observer that controller would never reach its room.
    WebServiceRouter()->AddObserver(
        KEY_OnRequestKRHandShakePassiveInfoDone, static_cast<void *>(this),
        KRCWebServiceReceiver::PassiveInfoDone(
            [this](unsigned result, int, const TX_webservice::KRHandShakePassiveInfo_s &info) {
                OnHandShakePassiveInfo(result, info);
            }));
}

// The observers hold a raw this, so they have to be gone before the object is. The room's service
// is still used here, which means it has to outlive this object.
KRCPreMeetingService::~KRCPreMeetingService() {
    KRC_LOG(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    WebServiceRouter()->RemoveObserver(static_cast<void *>(this));
    m_pKaloRoomsService = nullptr;
    m_pRequestSink = nullptr;
}

// Resets the per-connection flags without closing a link or telling a sink; use the closing
// methods when somebody has to hear of the end.
void KRCPreMeetingService::CleanupPreMeetingData() {
    m_connected = 0;
    m_verified = 0;
    // The handshake answer names no room: one asked for by the old connection must not reach the new one.
    m_awaitingHandShakeInfo = false;
}

// Sinks are held weakly: adding one does not keep it alive, and its owner decides how long it
// listens. The KRC:: qualifier is needed because this member hides the free function of the same
// name.
void KRCPreMeetingService::AddSink(std::weak_ptr<IKRCPreMeetingHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

// Returns 0 when there is no room, so a caller cannot tell that case from a state machine that is
// itself in state 0.
int KRCPreMeetingService::GetCurrentState() {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetStateMachine()->GetState() : 0;
}

bool KRCPreMeetingService::IsUsingMQTTConnection() {
    return m_pKaloRoomsService && m_pKaloRoomsService->IsUsingMQTTConnection();
}

// Falls back to status 0 without a context, the same value a fresh context starts with.
KRCMeetingStatus KRCPreMeetingService::GetMeetingStatus() const {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->GetMeetingStatus() : KRCMeetingStatus(0);
}

// The pointer is borrowed and may be null. The session replaces the context when it drops its
// connection data, so fetch it again for each use instead of storing it.
KRCPreMeetingContext *KRCPreMeetingService::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// The sink answers with an int; non-zero becomes true. A missing sink counts as not sent.
bool KRCPreMeetingService::SendDataToKaloPresence(const void *data, unsigned int size) {
    return m_pRequestSink && m_pRequestSink->OnSendData(data, size) != 0;
}

// --- routing ---

void KRCPreMeetingService::OnRoomMessage(KRCNotification *notification) {
    // A notification that carries no room message yields null and is ignored, so a foreign post on
    // the same channel does no harm.
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // The table stores member function pointers, hence the call through this. Events without an
    // entry end here silently.
    const auto it = m_handlers.find(message->eventName);
    if (it != m_handlers.end()) (this->*(it->second))(message);
}

void KRCPreMeetingService::OnRawData(KRCNotification *notification) {
    if (!notification) return;
    if (notification->GetName() != "nnProtoDataAfterParse") {
        KRC_LOG(3) << "unhandled notification: " << notification->GetName();
        return;
    }
    // The raw-data post carries the decoded bytes; a post of that name carrying something else says nothing.
    auto *raw = dynamic_cast<KRCValueNotification<Pmx::CStringT<char>> *>(notification);
    if (!raw) return;
    // The bytes stay owned by the notification. Sinks get a pointer and a length, so they have to
    // copy what they want to keep and should rely on the length, since raw data may contain zero
    // bytes.
    const Pmx::CStringT<char> &rawData = raw->GetValue();
    CallSinks(__func__, "OnKRConnectionReceivedData(1, rawData.c_str(), rawData.size())",
              [&](IKRCPreMeetingHelperSink &s) { s.OnKRConnectionReceivedData(1, rawData.c_str(), rawData.length()); });
}

// --- connecting ---

Pmx::CStringT<char> KRCPreMeetingService::RoomToken() const {
    if (!m_pKaloRoomsService) return Pmx::CStringT<char>();
    const KRCRoomConnectionInfo &info = m_pKaloRoomsService->GetConnectionInfo();
    // A connection of type 2 prefers the sharing key. With an empty key it falls back to krToken,
    // as do the other types, so the result is empty only when krToken is empty too.
    if (m_pKaloRoomsService->GetConnectionType() == 2 && !info.sharingKey.empty()) return info.sharingKey;
    return info.krToken;
}

// Picks the tracking code by transport, testing MQTT before TLS. With (209, 211, 213), an MQTT
// connection gives 213 even if it also counts as new TLS, a new TLS one gives 209, and a plain one
// or a missing room gives 211.
int KRCPreMeetingService::TrackingCode(int tls, int tcp, int mqtt) const {
    if (m_pKaloRoomsService && m_pKaloRoomsService->IsUsingMQTTConnection()) return mqtt;
    if (m_pKaloRoomsService && m_pKaloRoomsService->IsNewTLSConnection()) return tls;
    return tcp;
}

// A return of 0 does not mean connected. If the web was asked for fresh handshake data, nothing
// has been opened yet and the connect continues when OnHandShakePassiveInfo hands the answer to
// the room's service. Connections of type 3 are turned away with -1.
int KRCPreMeetingService::ConnectWithKaloPresence() {
    if (m_pKaloRoomsService && m_pKaloRoomsService->GetConnectionType() == 3) return -1;
    if (CheckIfApplyNewKRHandShakePassiveInfo()) return 0;
    return DoConnectWithKaloPresence();
}

// With the link already up, this repeats the handshake on it instead of opening a second one, and
// returns 0 whatever that handshake leads to. Without a room it returns -1.
int KRCPreMeetingService::DoConnectWithKaloPresence() {
    if (m_connected) {
        KRC_LOG(2) << "already connected to KR, init kalo presence connection";
        InitKaloPresenceConnection();
        return 0;
    }
    KRC_LOG(2) << "not connected to KR, do connect with kalo presence";
    if (!m_pKaloRoomsService) return -1;
    return m_pKaloRoomsService->ConnectWithKaloPresence();
}

// Closes the link and clears the state but tells no sink. Callers that have to report the end call
// OnKRConnectionCloseWithReason afterwards; since m_verified is 0 by then, reason 0 is reported
// there as a failed verification.
void KRCPreMeetingService::CloseConnectionWithKaloPresence() {
    KRC_LOG(2) << "close connection";
    if (m_pKaloRoomsService) m_pKaloRoomsService->CloseConnectionWithKaloPresence();
    CleanupReportedDeviceInfo();
    m_connected = 0;
    m_verified = 0;
    m_awaitingHandShakeInfo = false; // a late answer does not reopen a closed link
}

// True means a request is on its way and the caller has to wait for the answer. Every false makes
// the caller connect at once with the handshake data it already has, so a missing service, profile
// or room setting, or a failed request, does not block the connect.
bool KRCPreMeetingService::CheckIfApplyNewKRHandShakePassiveInfo() {
    // Only a full-access controller refreshes its handshake data from the web.
    if (!m_pKaloRoomsService || m_pKaloRoomsService->GetConnectionType() != 1) return false;
    const auto common = SharedCommonService();
    if (!common) return false;
    const KRCLoginInfo &login = common->GetLoginInfo();
    KRCWebService *web = common->GetWebService();
    if (!login.userProfile.has_value() || !login.roomSettings.has_value() || !web) return false;
    // The web request carries the work mode, and just 1 and 2 qualify; for another mode the
    // refresh is skipped.
    const int workMode = common->GetDeviceWorkMode();
    if (workMode != 1 && workMode != 2) {
        KRC_LOG(3) << "device work mode not KRC or KRP, current mode:" << workMode;
        return false;
    }
    const KRCRoomSettings &settings = login.roomSettings.value();
    // One of the two flags is enough, but it has to be exactly 1: flags 0 and 1 give 1, flags 2
    // and 0 give 0.
    const int personalRoom = settings.profileFlag4_50 == 1 || settings.profileFlag4_51 == 1 ? 1 : 0;
    if (!web->RequestKRHandShakePassiveInfo(common->GetDeviceID(), workMode, 1, personalRoom)) {
        KRC_LOG(3) << "failed to sent request apply new handshake passive info";
        return false;
    }
    KRC_LOG(2) << "requesting new handshake passive info...";
    // Set once the request has been accepted, so a failed request leaves no expectation behind
    // that some later answer could match.
    m_awaitingHandShakeInfo = true;
    return true;
}

// Accepts one answer per request. An answer that arrives after the link was closed or the data
// cleaned up finds the flag cleared and is dropped, and so is a second answer.
void KRCPreMeetingService::OnHandShakePassiveInfo(unsigned int result,
                                                  const TX_webservice::KRHandShakePassiveInfo_s &info) {
    // The answer carries no room: it belongs to the session that asked, once.
    if (!m_awaitingHandShakeInfo || !m_pKaloRoomsService) return;
    // Cleared before the call below, because that call may lead to a new connect and a new
    // request; clearing afterwards would wipe the flag which that request had just set.
    m_awaitingHandShakeInfo = false;
    // Result 0 means success and is passed on as true. Failures are handed over as well, so the
    // room's service can decide how to go on.
    m_pKaloRoomsService->OnRequestKRHandShakePassiveInfoDone(0, result == 0, info);
}

void KRCPreMeetingService::OnKRConnectionConnect(int result) {
    // Set before the init step, which reads m_connected to learn whether the link was up and
    // whether it was closed along the way.
    m_connected = result == 0 ? 1 : 0;
    if (result != 0) {
        KRC_LOG(2) << "failed to connect to KaloPresence";
        // Closing tells no sink, so execution goes on to the calls below, which deliver the
        // failing result.
        CloseConnectionWithKaloPresence();
    } else {
        KRC_LOG(2) << "succeed in connecting to KaloPresence";
        InitKaloPresenceConnection();
    }
    KRC_LOG(2) << "current using kr address:"
               << "*****";
    if (result == 0 && !m_connected) {
        // The handshake failed inside the init (no room token, a room key this controller cannot use, a verify
        // request that could not go): the link is closed and its end was told (a kick-out; the public layer takes it
        // as the end of the attempt begun when the session started connecting, with its one result). A connect told
        // now would leave the sinks with a link that is up, for good.
        KRC_LOG(2) << "connection closed while it was initialised, the connect is not reported";
        return;
    }
    // Copied into a local, so the pre-meeting sinks and the companion sinks are given the same
    // address even if the first group changes the connection.
    const Pmx::CStringT<char> address =
        m_pKaloRoomsService ? m_pKaloRoomsService->GetUsingKRAddress() : Pmx::CStringT<char>();
    CallSinks(__func__, "OnKRConnectionConnect(result, m_pKaloRoomsService->GetUsingKRAddress())",
              [&](IKRCPreMeetingHelperSink &s) { s.OnKRConnectionConnect(result, address); });
    // The companion sinks come second and get the same result. Like the sinks above, they are
    // reached for a failed connect but not for one whose handshake closed the link.
    if (m_pKaloRoomsService)
        m_pKaloRoomsService->CallCompanionSinks("OnConnect(result, m_pKaloRoomsService->GetUsingKRAddress())",
                                                [&](IKRCCompanionServiceSink &s) { s.OnConnect(result, address); });
}

// Runs for a fresh link and again when a connect is asked for on a link that is already up, so its
// steps have to tolerate repetition. The web reports are limited to connections of type 1.
void KRCPreMeetingService::InitKaloPresenceConnection() {
    KRC_LOG(2) << "init KR connection";
    if (m_pKaloRoomsService && m_pKaloRoomsService->GetConnectionType() == 1) {
        if (const auto common = SharedCommonService()) {
            common->UpdateDeviceInfoOnWeb();
            common->UpdateNewDeviceInfoOnWeb(1);
            common->ReportASAMStatus();
        }
    }
    // The verify and init requests both carry the token, so without one the room could not match
    // this controller. The link is closed and its end reported instead of being left open without
    // a handshake.
    if (RoomToken().empty()) {
        KRC_LOG(4) << "KaloPresence Token = nil !!!";
        CloseConnectionWithKaloPresence();
        OnKRConnectionCloseWithReason(0);
        return;
    }
    // Remembered before the verify step because that step may close the link. Comparing before and
    // after tells "closed just now", already dealt with, from "was not up in the first place".
    const bool linkUp = m_connected != 0;
    const bool sent = DoVerifyConnect();
    // The verify step closed the link itself (the room's key algorithm is not one this controller speaks).
    if (linkUp && !m_connected) return;
    if (linkUp && !sent) {
        // Nothing would end a link whose room never hears the verify request: no wait is armed for it.
        KRC_LOG(4) << "verify connect request not sent, close connection";
        CloseConnectionWithKaloPresence();
        OnKRConnectionCloseWithReason(0);
        return;
    }
    // Type 3 stops here and sends its init request once the room has accepted the verification, in
    // HandleCommonResponse. The other types send it right behind the verify request without
    // waiting, so either answer may be the first to arrive.
    if (m_pKaloRoomsService && m_pKaloRoomsService->GetConnectionType() != 3) DoInitConnect();
}

// Returns whether the request went out, not whether the room accepted it; acceptance arrives later
// through HandleCommonResponse or a valid init answer.
bool KRCPreMeetingService::DoVerifyConnect() {
    if (!m_pKaloRoomsService) return false;
    Pmx::CStringT<char> userJid;
    // The user's JID goes along for type 2 when a profile is present. For other types the string
    // stays empty.
    if (m_pKaloRoomsService->GetConnectionType() == 2) {
        if (const auto common = SharedCommonService()) {
            const KRCLoginInfo &login = common->GetLoginInfo();
            if (login.userProfile.has_value()) userJid = login.userProfile.value().jid;
        }
    }
    const bool sent = m_request.VerifyConnect(RoomToken(), m_pKaloRoomsService->GetKRCWorkMode(), userJid,
                                              m_pKaloRoomsService->GetUUID(), GetControllerDeviceInfo(),
                                              m_pKaloRoomsService->GetConnectionInfo().krHandShakeToken);
    // The wait is armed only for a request that was really sent. Read the request ID straight
    // after sending, since a further request would replace it as the last one.
    if (sent) {
        m_pKaloRoomsService->AwaitingHandshakeAnswer(KRCPtEventVerifyConnect, m_request.LastRequestID());
        m_pKaloRoomsService->WaitingPtResponse(KRCPtEventVerifyConnect);
    }
    return sent;
}

void KRCPreMeetingService::DoInitConnect() {
    if (!m_pKaloRoomsService) return;
    const auto common = SharedCommonService();
    if (!common) return;
    const KRCConnectionType type = m_pKaloRoomsService->GetConnectionType();
    // The feature list is asked for in work mode 1 or on connection types 2 to 5. Mode 2 with type
    // 1 gives 0, mode 2 with type 4 gives 1, and mode 1 gives 1 for any type.
    const int withFeatureList = common->GetDeviceWorkMode() == 1 || (type >= 2 && type <= 5) ? 1 : 0;
    // The account's sign-in kind and what the application says the device can do.
    const KRCLoginType loginType = loginTypeFromSNSType(common->GetLoginInfo().userProfile->snsType);
    KRCDeviceCapability capability;
    // The capability is an output argument: what nobody fills in keeps its default and is sent
    // that way.
    common->OnGetDeviceCapability(capability);
    const bool sent = m_request.InitConnect(
        loginType, Pmx::CStringT<char>(), RoomToken(), kControllerVersion, kControllerDisplayVersion, withFeatureList,
        capability, m_pKaloRoomsService->GetUUID(), GetFeatureList(), type == 3 ? 1 : 0, GetControllerDeviceInfo());
    if (!sent) KRC_LOG(3) << "init connect request not sent";
    // The pairing is done only with the room's snapshot: the wait ends it as failed when none comes in time, an init
    // request that did not go included.
    m_pKaloRoomsService->AwaitingHandshakeAnswer(KRCPtEventInitConnect, m_request.LastRequestID());
    m_pKaloRoomsService->WaitingPtResponse(KRCPtEventInitConnect);
}

// Starts from a small baseline and refines it by work mode. The entries are addressed by field
// number, so the table of field numbers and the entries have to stay parallel.
KRCControllerFeatureList KRCPreMeetingService::GetFeatureList() {
    KRCControllerFeatureList list;
    const auto &fields = KRCRequestPreMeeting::FeatureFieldNumbers();
    // Looks up the position of a field number and writes the entry there. A number missing from
    // the table changes nothing and gives no warning, so check a new number against the table.
    auto set = [&](int field, int32_t value) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == field) list.entries[i] = value;
    };
    set(56, -1);
    set(66, -1);
    set(74, -1);
    set(80, 1);
    // Without a room the mode becomes 0, which ends in the unsupported branch with the baseline
    // list.
    const KRCWorkMode w = m_pKaloRoomsService ? m_pKaloRoomsService->GetKRCWorkMode() : 0;
    // The companion's list replaces the baseline entirely. If there is no companion service, modes
    // 4 and 9 match neither branch below and the baseline is returned.
    if (w == 4 || w == 9) {
        // The whiteboard-device and companion-room connections announce the companion's own list.
        if (KRCCompanionService *companion = m_pKaloRoomsService->GetCompanionService())
            return companion->GetFeatureList();
    }
    // These modes send the baseline: -1 for fields 56, 66 and 74, 1 for field 80, and defaults
    // elsewhere.
    if (w == 0 || w == 2 || w == 3 || w == 5 || w == 7) {
        KRC_LOG(2) << "featureList unsupport workMode = " << w;
        return list;
    }
    if (w == 1 || w == 6 || w == 8) {
        // The blanket 1 has to come first, because the lines after it are exceptions to it. In
        // mode 6, field 66 goes from -1 to 1 to 14, and field 54 from 1 to 0; in mode 1, field 54
        // stays 1. Run in the other order, all the exceptions would be lost.
        for (auto &entry : list.entries)
            entry = 1;
        set(54, w == 1 ? 1 : 0);
        set(77, 0);
        set(3, 3);
        set(56, 1);
        set(66, 14);
        set(72, 25);
        set(74, 1);
        set(80, 2);
        set(83, 1);
        set(92, 1);
        set(109, 7);
    }
    return list;
}

// A type 5 connection describes itself with the companion's data when that service exists;
// otherwise the device data of the common service is used. Without the common service the result
// is a default-constructed info, and the requests still go out with it.
KRCControllerDeviceInfo KRCPreMeetingService::GetControllerDeviceInfo() {
    KRCControllerDeviceInfo info;
    if (m_pKaloRoomsService && m_pKaloRoomsService->GetConnectionType() == 5) {
        if (KRCCompanionService *companion = m_pKaloRoomsService->GetCompanionService())
            return companion->GetControllerDeviceInfo();
    }
    const auto common = SharedCommonService();
    if (!common) return info;
    const TX_webservice::KRNewDeviceInfo_s device = common->GetDeviceInfo();
    info.platform = TextOf(device.os);
    info.OSVersion = TextOf(device.os_version);
    info.model = TextOf(device.device_type);
    // Type 2 adds a companion part that names the device. For the other types that part is left at
    // its default.
    if (m_pKaloRoomsService && m_pKaloRoomsService->GetConnectionType() == 2) {
        KRCCompanionDeviceInfo part;
        part.companionItemType = 1;
        part.platformType = 2;
        part.deviceName = TextOf(device.device_name);
        info.companionDeviceInfo = part;
    }
    return info;
}

// Both closing methods call this, so it runs twice when one follows the other.
void KRCPreMeetingService::CleanupReportedDeviceInfo() {
    if (const auto common = SharedCommonService())
        common->CleanupReportedDeviceInfo();
    else
        LogMissing(this, __func__, "common.get()", "CleanupReportedDeviceInfo()");
}

// Reports the end of a link to both groups of sinks. Reason 0 on an unverified link is announced
// as a kick-out first and as a close second. A verified link that ends with reason 0, or an
// unverified one that ends with reason 5, brings the close alone.
void KRCPreMeetingService::OnKRConnectionCloseWithReason(int reason) {
    CleanupReportedDeviceInfo();
    if (reason == 0 && !m_verified) {
        if (const auto common = SharedCommonService()) common->ForceTrackingControllerEvent(TrackingCode(210, 212, 214));
        CallSinks(__func__, "OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyConnectionFail)",
                  [](IKRCPreMeetingHelperSink &s) {
                      s.OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyConnectionFail);
                  });
        if (m_pKaloRoomsService)
            m_pKaloRoomsService->CallCompanionSinks(
                "OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyConnectionFail)",
                [](IKRCCompanionServiceSink &s) { s.OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyConnectionFail); });
    }
    // Cleared after the test above, which needs the old value, and before the close is announced:
    // a sink that reconnects from its callback then opens a new link instead of repeating the
    // handshake on the dead one.
    m_connected = 0;
    m_verified = 0;
    CallSinks(__func__, "OnKRConnectionCloseWithReason(reason)",
              [&](IKRCPreMeetingHelperSink &s) { s.OnKRConnectionCloseWithReason(reason); });
    if (m_pKaloRoomsService)
        m_pKaloRoomsService->CallCompanionSinks("OnCloseWithReason(reason)",
                                                [&](IKRCCompanionServiceSink &s) { s.OnCloseWithReason(reason); });
}

// --- the room's answers ---

void KRCPreMeetingService::HandleCommonResponse(const KRCMessage *message) {
    // The answer shared by many requests; its command tells which one it belongs to. A payload of
    // another type yields null and is ignored.
    const KRCRoomRes *res = RoomMessagePayload<KRCRoomRes>(message);
    if (!res || !m_pKaloRoomsService) return;
    // Ends the wait for this command first, whatever the result. A refusal is an answer too, and
    // must not be followed by a timeout for the same request.
    m_pKaloRoomsService->ReceivePtResponse(static_cast<KRCPtEvent>(res->command));
    if (res->command == KRCPtEventListMeeting) m_pKaloRoomsService->OnMeetingListAnswered(res->requestId);
    if (res->command == KRCPtEventVerifyConnect) {
        if (res->result != 0) {
            // The room refused this controller: the connection ends here, before any init request.
            KRC_LOG(3) << "verify connection refused, result = " << res->result;
            // Closing first clears m_verified, so the next call takes the kick-out branch. The
            // return keeps OnPtCommonResponse from the sinks, who learn of the refusal through the
            // kick-out and the close.
            CloseConnectionWithKaloPresence();
            OnKRConnectionCloseWithReason(0);
            return;
        }
        m_verified = 1;
        KRC_LOG(2) << "connection verified.";
        // The init step held back for type 3 is made up for here. The notification lives on the
        // stack and the post ends before it goes out of scope, so observers must not keep a
        // pointer to it.
        if (m_pKaloRoomsService->GetConnectionType() == 3) {
            KRC_LOG(2) << "Third party controller received verify connect response, init connect with kr.";
            DoInitConnect();
            KRCNotification verified("nnThirdPartyConnectionVerified");
            m_pKaloRoomsService->GetNotificationCenter()->PostNotification(&verified);
        }
    }
    // The sinks read a copy, so what they see does not depend on the message staying alive while
    // they run.
    const KRCRoomRes copy = *res;
    CallSinks(__func__, "OnPtCommonResponse(res)", [&](IKRCPreMeetingHelperSink &s) { s.OnPtCommonResponse(copy); });
}

void KRCPreMeetingService::HandleAvailableRoomTimeNot(const KRCMessage *message) {
    // The payload accessor returns null when the message carries another type, in which case the
    // sinks hear nothing.
    const unsigned long long *minutes = RoomMessagePayload<unsigned long long>(message);
    if (!minutes) return;
    const unsigned long long value = *minutes;
    CallSinks(__func__, "OnAvailableInstantMeetingDurationNotification(availableMinutes)",
              [&](IKRCPreMeetingHelperSink &s) { s.OnAvailableInstantMeetingDurationNotification(value); });
}

void KRCPreMeetingService::HandleCoverScreenNot(const KRCMessage *message) {
    const KRCCoverScreenInfo *info = RoomMessagePayload<KRCCoverScreenInfo>(message);
    if (!info) return;
    const KRCCoverScreenInfo coverScreenInfo = *info;
    // Stored before the sinks are called, so a sink that looks at the context finds the new value.
    // Without a context the sinks are still told.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetCoverScreenInfo(coverScreenInfo);
    CallSinks(__func__, "OnCoverScreenNotification(coverScreenInfo)",
              [&](IKRCPreMeetingHelperSink &s) { s.OnCoverScreenNotification(coverScreenInfo); });
}

// The type decides who understands the data. Types 1, 2, 3, 6 and 7 go to parsers of the common
// service and are dropped when it is missing; 4 and 5 are posted on for observers of this room; 0
// is logged, and unknown numbers are ignored silently.
void KRCPreMeetingService::HandleUpdateWebSettingsNot(const KRCMessage *message) {
    const KRCUpdateWebSettingsNot *update = RoomMessagePayload<KRCUpdateWebSettingsNot>(message);
    if (!update) return;
    const auto common = SharedCommonService();
    switch (update->type) {
    case 0:
        KRC_LOG(3) << "unknown web setting data!";
        break;
    case 1:
        if (common) common->ParseProfileAmendmentFrom(update->data);
        break;
    case 2:
        if (common) common->ParseFeatureAmendmentFrom(update->data);
        break;
    case 3:
        if (common) common->ParseFeatureAmendmentResponseFrom(update->data);
        break;
    case 4:
    case 5:
        // Both types post the same kind of notification with the data unchanged; just the name
        // differs, so an observer subscribes to the one it wants. The data is not parsed here.
        if (m_pKaloRoomsService) {
            KRCValueNotification<Pmx::CStringT<char>> post(update->type == 4 ? "nnQRAction"
                                                                             : "nnKaloAppsNotifyResponse");
            post.SetValue(update->data);
            m_pKaloRoomsService->GetNotificationCenter()->PostNotification(&post);
        }
        break;
    case 6:
        if (common) common->ParseTakeScreenshotFrom(update->data);
        break;
    case 7:
        if (common) common->ParseKRCoreFeatureAmendmentNotifyFrom(update->data);
        break;
    default:
        break;
    }
}

// This and the next requests pass straight to the request object without looking at m_connected or
// m_verified; the returned bool is the request object's own answer.
bool KRCPreMeetingService::Logout(KRCLoginType loginType) { return m_request.Logout(loginType); }

bool KRCPreMeetingService::EnforceLogout(int logoutImmediately) { return m_request.EnforceLogout(logoutImmediately); }

bool KRCPreMeetingService::SendUsageTrack(KaloRoomsLogLocation location, KaloRoomsLogEvent event,
                                          KaloRoomsLogSubevent subevent, const Pmx::CStringT<char> &extJson) {
    return m_request.SendUsageTrack(location, event, subevent, extJson);
}

bool KRCPreMeetingService::SendDeployCode(const Pmx::CStringT<char> &code) { return m_request.SendDeployCode(code); }

// Merges through RefreshMeetingList so that check-ins made on this controller survive a lagging
// list. Without a context the list is dropped.
void KRCPreMeetingService::UpdateMeetingList(const KRCMeetingList &list) {
    KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return;
    RefreshMeetingList(context->m_MeetingList, list);
}

// Applies the room's snapshot. The order is deliberate: waits are ended, the contexts filled, the
// pre-meeting sinks told, and a running meeting handed over last. The notifying setters post while
// this runs, so their observers can meet a store that is only partly updated; code that needs the
// whole snapshot should wait for OnUpdatePTInitInfos.
void KRCPreMeetingService::HandleInitConnectRes(const KRCMessage *message) {
    const KRCInitConnectRes *res = RoomMessagePayload<KRCInitConnectRes>(message);
    if (!res || !m_pKaloRoomsService) return;
    // Ends the wait before the answer is judged, so a bad answer fails the pairing once, through
    // the branch below, and not again by timeout.
    m_pKaloRoomsService->ReceivePtResponse(KRCPtEventInitConnect);
    if (!res->valid) {
        // An init answer without the room's snapshot (or its event) leaves the controller nothing to pair with: the
        // pairing fails now, as one the room refused, rather than staying connected and unpaired for good.
        KRC_LOG(3) << "init answer without the room's snapshot, the pairing fails and the connection is closed";
        CloseConnectionWithKaloPresence();
        OnKRConnectionCloseWithReason(0);
        return;
    }
    const auto common = SharedCommonService();
    if (!common) return;
    // Both contexts are needed before anything is applied. Leaving early here avoids a
    // half-applied snapshot, but the sinks then hear nothing of this answer.
    KRCPreMeetingContext *context = m_pKaloRoomsService->GetRawPreMeetingContext();
    KRCMeetingContext *meetingContext = m_pKaloRoomsService->GetRawMeetingContext();
    if (!context || !meetingContext) return;
    const KRCPTInitInfos &infos = res->ptInitInfos;

    // A valid snapshot proves that the room accepted the controller, so it also settles the verify
    // wait. That matters because for types other than 3 the init answer can arrive before the
    // verify answer.
    if (infos.valid) {
        m_verified = 1;
        context->m_RoomInfo = infos.roomInfo;
        m_pKaloRoomsService->ReceivePtResponse(KRCPtEventVerifyConnect);
        KRC_LOG(2) << "connection verified";
    }
    if (infos.meetingList.has_value()) UpdateMeetingList(infos.meetingList.value());
    if (infos.featureListInfo.has_value()) {
        context->SetFeatureListInfo(infos.featureListInfo.value());
        // The phone asks for the cloud call history of a personal room by itself.
        auto *phone = dynamic_cast<KRCPhoneCallService *>(
            m_pKaloRoomsService->GetServiceInterface(Pmx::CStringT<char>("KRCPhoneCallService")));
        if (phone)
            phone->OnKRFeatureListInfo(context->GetFeatureListInfo());
        else
            LogMissing(this, __func__, "pPhoneCallService", "OnKRFeatureListInfo(pContext->GetFeatureListInfo())");
    }
    // Looked up once and used for two steps below. It may be null; the data is then still stored,
    // and just the helper and its sinks miss it.
    auto *devices = dynamic_cast<KRCDeviceSettingHelper *>(
        m_pKaloRoomsService->GetServiceInterface(Pmx::CStringT<char>("KRCDeviceSetting")));
    if (infos.deviceInfos.has_value()) {
        // Stored first, because the helper is given the context's own object and not the copy in
        // the message.
        context->m_DeviceInfos = infos.deviceInfos.value();
        // The device helper derives the current devices, volumes and camera state and tells its sinks.
        if (devices)
            devices->OnUpdateDeviceInfos(context->m_DeviceInfos);
        else
            LogMissing(this, __func__, "pDeviceSettingHelper", "OnUpdateDeviceInfos(pContext->GetDeviceInfos())");
    }
    // Written without a presence test: an answer with no adapters replaces the stored list with an
    // empty one.
    context->SetNetworkAdapterInfos(infos.networkAdapterInfos);
    if (devices)
        CallSinksOf(devices->GetSinks(), this, "HandleInitConnectRes", "pDeviceSettingHelper->GetSinks()",
                    "OnNetworkAdapterUpdateInfo(initInfos.networkAdapterInfos)",
                    [&](IKRCDeviceSettingHelperSink &s) { s.OnNetworkAdapterUpdateInfo(infos.networkAdapterInfos); });
    else
        LogMissing(this, __func__, "pDeviceSettingHelper", "OnNetworkAdapterUpdateInfo(initInfos.networkAdapterInfos)");
    // Two patterns run through the lines below. Guarded fields keep their earlier value when the
    // room leaves them out; unguarded ones are overwritten by each answer. Pick deliberately for a
    // new field: guarding a list means it can never be emptied by omission.
    if (infos.genericSettings.has_value()) context->SetGenericSettings(infos.genericSettings.value());
    if (infos.microphoneMuted.has_value()) context->SetMicrophoneMuted(infos.microphoneMuted.value());
    if (infos.roomProfileList.has_value()) context->SetRoomProfileList(infos.roomProfileList.value());
    if (infos.roomCapability.has_value()) context->SetRoomCapability(infos.roomCapability.value());
    // This value belongs to the meeting context, not the pre-meeting one, which is why both were
    // required above.
    if (infos.airplayBlackMagicStatus.has_value())
        meetingContext->SetAirPlayBlackMagicStatus(infos.airplayBlackMagicStatus.value());
    // The argument type selects the compound overload, which updates several background fields and
    // may post more than one notification.
    if (infos.virtualBackgroundList.has_value()) context->SetVirtualBackgroundList(infos.virtualBackgroundList.value());
    context->SetLocalView(infos.localView);
    // The room's network whiteboard camera: absent when the room sent no camera data, which clears the one held.
    Pmx::OptionalField<KRCWhiteboardCameraInfo> networkCamera;
    // The store expects an info object around the camera, so the received camera is wrapped before
    // it is passed on.
    if (infos.networkCameraInfo.has_value()) {
        KRCWhiteboardCameraInfo camera;
        camera.camera = infos.networkCameraInfo.Get();
        networkCamera = camera;
    }
    context->UpdateNetworkCameraInfo(networkCamera);
    if (infos.screenLockStatus.has_value()) context->m_ScreenLockStatus = infos.screenLockStatus.value();
    context->SetSupportIntegrationTeamsMeeting(infos.supportIntegrationTeamsMeeting);
    context->SetSupportIntegrationTeamsMeetingForAdhoc(infos.supportIntegrationTeamsMeetingForAdhoc);
    context->SetSupportIntegrationGoogleMeet(infos.supportIntegrationGoogleMeet);
    if (infos.videoPreviewShown.has_value()) context->m_AlwaysShowVideoPreview = infos.videoPreviewShown.value();
    if (infos.myPresence.has_value()) context->m_MyPresence = infos.myPresence.value();
    // Type 2 connections skip this even when the room sent settings, so the context keeps what it
    // had.
    if (infos.voiceCommandSettings.has_value() && m_pKaloRoomsService->GetConnectionType() != 2)
        context->m_VoiceCommandSettings = infos.voiceCommandSettings.value();
    if (infos.silenceRinger.has_value()) context->m_SilenceRinger = infos.silenceRinger.value();
    context->m_ScreenAlertShown = infos.alexaScreenAlertShown;
    if (infos.byodInfo.has_value()) context->SetBYODInfo(infos.byodInfo.value());
    context->m_CompanionModeItems = infos.companionModeItems;
    if (infos.cloudWhiteboardStatus.has_value()) context->SetCloudWhiteboardStatus(infos.cloudWhiteboardStatus.value());
    context->m_RegionInCnMoHk = infos.inRegionCnMoHk;
    context->m_TransferMeetingList = infos.transferMeetingInfos;
    if (infos.ndiUsageSettings.has_value()) context->SetNdiUsageSettings(infos.ndiUsageSettings.value());
    // Room details for the phone and third-party controllers go to the room's service, which has
    // its own handling for them, and not into the context.
    if (infos.roomInfoForPhone.has_value())
        m_pKaloRoomsService->OnUpdateRoomInfoForPhoneKRC(infos.roomInfoForPhone.value());
    if (infos.roomInfoForThirdPartyKRC.has_value())
        m_pKaloRoomsService->OnUpdateRoomInfoForThirdPartyKRC(infos.roomInfoForThirdPartyKRC.value());
    if (infos.hwioInfo.has_value()) context->SetHWIOServiceStatus(infos.hwioInfo.value());
    if (infos.proAVVideoOverlaySettings.has_value())
        context->SetProAVVideoOverlaySettings(infos.proAVVideoOverlaySettings.value());
    if (infos.proAVUnassignedBehavior.has_value())
        context->SetProAVUnassignedBehavior(infos.proAVUnassignedBehavior.value());
    // Written when it is not empty, so an answer without a seed leaves the stored one untouched.
    if (!infos.paapHashSeed.empty()) common->OnSetKeyValueToDBForKPController("com.paap.hash.seed", infos.paapHashSeed);
    context->SetLoginPAAPCollectionOption(infos.loginPAAPCollectionOption);
    context->SetPAAPDeviceInfo(infos.paapDeviceInfo);
    context->SetCompanionKRDeviceInfos(infos.companionKRDeviceInfos);
    context->SetLocalNetworkAudioDeviceInfo(infos.localNetworkAudioDeviceInfo);
    // Tracked once the snapshot has been applied. These codes are the counterparts of 210, 212 and
    // 214, which are sent when an unverified link ends; a new TLS connection gives 209 here and
    // 210 there.
    common->ForceTrackingControllerEvent(TrackingCode(209, 211, 213));
    // The sinks hear the room's state before the meeting helper reports a meeting in progress. A pairing again after a
    // link taken up again is not one of theirs: to them the room stayed paired.
    const KRCPTInitInfos copy = infos;
    // Read once before any sink runs, because a sink may change the session's state, and the
    // choice of whether to tell them has to be made on the state at arrival.
    const bool pairedAgain = m_pKaloRoomsService->IsPairingAgain();
    if (!pairedAgain)
        CallSinks(__func__, "OnUpdatePTInitInfos(ptInitInfos)",
                  [&](IKRCPreMeetingHelperSink &s) { s.OnUpdatePTInitInfos(copy); });
    // A regular meeting takes precedence: the integration meeting is looked at only when the
    // answer holds no meeting snapshot.
    if (res->mtInitInfos.has_value()) {
        TakeMeetingSnapshot(copy, res->mtInitInfos.Get());
    } else if (res->integrationMeetingInfo.has_value()) {
        // An integration meeting running at handshake time reaches the meeting helper as a notice.
        KRCIntegrationMeetingNot notice;
        notice.integrationMeetingInfo = res->integrationMeetingInfo.Get();
        if (auto *helper = dynamic_cast<KRCMeetingHelper *>(m_pKaloRoomsService->GetMeetingHelper()))
            helper->UpdateIntegrationMeetingInfo(notice);
        else
            LogMissing(this, __func__, "pMeetingHelper", "UpdateIntegrationMeetingInfo(notification)");
    }
    // Tested again because the meeting helper ran in between and may have ended the pairing. The
    // session is told only if it was pairing again at the start and still is.
    if (pairedAgain && m_pKaloRoomsService->IsPairingAgain()) m_pKaloRoomsService->OnPairedAgain();
}

// The room is in a meeting at handshake time: the meeting helper takes its status and, in a
// meeting, its snapshot.
void KRCPreMeetingService::TakeMeetingSnapshot(const KRCPTInitInfos &infos, const KRCMeetingInitInfos &snapshot) {
    // Without a status there is no telling whether the room is in the meeting, so the snapshot is
    // left unused.
    if (!infos.meetingStatus.has_value()) return;
    auto *helper = dynamic_cast<KRCMeetingHelper *>(m_pKaloRoomsService->GetMeetingHelper());
    if (!helper) {
        LogMissing(this, __func__, "pMeetingHelper", "UpdateMeetingStatus(meetingStatus)");
        return;
    }
    const KRCMeetingStatus status = infos.meetingStatus.Get();
    // The status goes first, so the helper already knows it is in a meeting when the snapshot
    // arrives. With any other status the snapshot is not passed on.
    helper->UpdateMeetingStatus(status);
    if (status == KRCMeetingStatusInMeeting) helper->OnConfReady(snapshot);
}

} // namespace KRC
