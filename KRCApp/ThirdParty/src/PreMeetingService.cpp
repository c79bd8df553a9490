#include "PreMeetingService.h"
#include "Internal/CoreResult.h"

#include <algorithm>

#include <pmx/Guid.h>

#include "Internal/CoreHelperNames.h"
#include "KRCSDK.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/IKRCPreMeetingHelper.h"
#include "ServiceComponents/BYODHelper.h"
#include "ServiceComponents/ContactHelper.h"
#include "ServiceComponents/ControlSystemHelper.h"
#include "Utils.h"

#ifndef KRC_PROBLEM_REPORT_RECIPIENT
#define KRC_PROBLEM_REPORT_RECIPIENT "problem-report@example.invalid"
#endif

namespace KRCSDK {

namespace {

// The room's log-type bits of a problem report.
int32_t LogTypeBits(LogType logType) {
    switch (static_cast<int32_t>(logType)) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 8;
    default:
        return 1;
    }
}

} // namespace

CPreMeetingService::CPreMeetingService(Private key, const Pmx::CStringT<char> &roomID)
    : KRCSDKHelperBase(key, roomID) {}

CPreMeetingService::~CPreMeetingService() { m_sinks.clear(); }

KRCSDKError CPreMeetingService::RegisterSink(IPreMeetingServiceSink *sink) {
    if (!sink) return KRCSDKErrorSuccess;
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CPreMeetingService::AddSink] The callback has been registered!"
                                    << " ";
        return KRCSDKErrorSuccess;
    }
    m_sinks.push_back(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CPreMeetingService::DeregisterSink(IPreMeetingServiceSink *sink) {
    if (!sink) return KRCSDKErrorSuccess;
    auto found = std::find(m_sinks.begin(), m_sinks.end(), sink);
    if (found == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CPreMeetingService::RemoveSink] Failed to find the specified callback!"
                                       << " ";
        return KRCSDKErrorSuccess;
    }
    m_sinks.erase(found);
    return KRCSDKErrorSuccess;
}

KRCSDKError CPreMeetingService::GetConnectionState(ConnectionState &state) {
    KRC_TP_OP_LOG(2, "GetConnectionState") << "tracking ";
    state = m_connectionState;
    return KRCSDKErrorSuccess;
}

KRCSDKError CPreMeetingService::NotifyKaloRoomsSendProblemReport(const std::string &subject, const std::string &body,
                                                                 LogType logType) {
    KRC_TP_OP_LOG(2, "NotifyKaloRoomsSendProblemReport")
        << " subject:" << MaskedLength(subject) << ", body:" << MaskedLength(body)
        << ", logType:" << static_cast<int32_t>(logType) << " ";
    auto helper = Core<KRC::IKRCRoomSettingHelper>();
    if (!helper) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "NotifyKaloRoomsSendProblemReport", kEverySession, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    const int sendToMicrosoft = 0;
    return ConvertKRCErrorToSDKError(helper->SendKaloRoomsProblemReport(
        KRC_PROBLEM_REPORT_RECIPIENT, subject, body, Pmx::GenerateGUID(), LogTypeBits(logType), &sendToMicrosoft));
}

KRCSDKError CPreMeetingService::IsKaloRoomSupportRestartOS(bool &supported) {
    KRC_TP_OP_LOG(2, "IsKaloRoomSupportRestartOS") << "tracking ";
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "IsKaloRoomSupportRestartOS", kEverySession, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    supported = context->GetRoomCapability().restartOS != 0;
    return KRCSDKErrorSuccess;
}

KRCSDKError CPreMeetingService::RestartKaloRoomOS() {
    KRC_TP_OP_LOG(2, "RestartKaloRoomOS") << "tracking ";
    auto helper = Core<KRC::IKRCScreenOperationHelper>();
    if (!helper) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "RestartKaloRoomOS", kEverySession, [&context](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && context->GetRoomCapability().restartOS == 0)
                return KRCSDKErrorFeatureDisabled;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(helper->RestartKaloRoomOS());
}

KRCSDKError CPreMeetingService::LogoutKaloRoomDevice() {
    KRC_TP_OP_LOG(2, "LogoutKaloRoomDevice") << "tracking ";
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    auto helper = Core<KRC::IKRCPreMeetingHelper>();
    if (!helper) return KRCSDKErrorNotInitialized;
    // The account the room is signed in with arrives with the room's information once the link is
    // verified and initialised; before that there is nothing to sign out of.
    const Pmx::OptionalField<int32_t> &loginType = context->GetRoomInfo().loginType;
    if (!loginType.has_value()) return KRCSDKErrorFailed;
    KRC_TP_OP_LOG(2, "LogoutKaloRoomDevice") << "logout kr, type:" << *loginType << " ";
    return ConvertKRCErrorToSDKError(helper->Logout(static_cast<KRC::KRCLoginType>(*loginType)));
}

KRCSDKError CPreMeetingService::WakeKaloRoomUp() {
    KRC_TP_OP_LOG(2, "WakeKaloRoomUp") << "tracking ";
    auto helper = Core<KRC::IKRCScreenOperationHelper>();
    if (!helper) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "WakeKaloRoomUp", kEverySession, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(helper->WakeKaloPresenceUp());
}

IContactHelper *CPreMeetingService::GetContactHelper() {
    if (!m_pContactHelper) m_pContactHelper = CContactHelper::CreateHelper(m_roomID);
    return m_pContactHelper.get();
}

IBYODHelper *CPreMeetingService::GetBYODHelper() {
    if (!m_pBYODHelper) m_pBYODHelper = CBYODHelper::CreateHelper(m_roomID);
    return m_pBYODHelper.get();
}

IControlSystemHelper *CPreMeetingService::GetControlSystemHelper() {
    if (!m_pControlSystemHelper) m_pControlSystemHelper = CControlSystemHelper::CreateHelper(m_roomID);
    return m_pControlSystemHelper.get();
}

void CPreMeetingService::Initialize() {
    m_className = "CPreMeetingService";
    auto self = GetWeakPtr().lock();
    if (auto helper = Core<KRC::IKRCPreMeetingHelper>())
        helper->AddSink(std::weak_ptr<KRC::IKRCPreMeetingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCPreMeetingHelper()", "AddSink(GetSharedPtr())");
    if (auto helper = Core<KRC::IKRCRoomSettingHelper>())
        helper->AddSink(std::weak_ptr<KRC::IKRCRoomSettingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCRoomSettingHelper()", "AddSink(GetSharedPtr())");
    if (auto helper = Core<KRC::IKRCScreenOperationHelper>())
        helper->AddSink(std::weak_ptr<KRC::IKRCScreenOperationHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCScreenOperationHelper()", "AddSink(GetSharedPtr())");
    GetContactHelper();
}

void CPreMeetingService::CleanupPreMeetingData() {
    m_connectionState = ConnectionStateDisconnected;
    m_externalIDs.CleanUp();
    if (m_pContactHelper)
        m_pContactHelper->CleanupPreMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupPreMeetingData", "m_pContactHelper", "CleanupPreMeetingData()");
    if (m_pBYODHelper)
        m_pBYODHelper->CleanupPreMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupPreMeetingData", "m_pBYODHelper", "CleanupPreMeetingData()");
    if (m_pControlSystemHelper)
        m_pControlSystemHelper->CleanupPreMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupPreMeetingData", "m_pControlSystemHelper", "CleanupPreMeetingData()");
}

void CPreMeetingService::CleanupMeetingData() {
    if (m_pContactHelper)
        m_pContactHelper->CleanupMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupMeetingData", "m_pContactHelper", "CleanupMeetingData()");
    if (m_pBYODHelper)
        m_pBYODHelper->CleanupMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupMeetingData", "m_pBYODHelper", "CleanupMeetingData()");
    if (m_pControlSystemHelper)
        m_pControlSystemHelper->CleanupMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupMeetingData", "m_pControlSystemHelper", "CleanupMeetingData()");
}

void CPreMeetingService::SetConnectionState(ConnectionState state) {
    m_connectionState = state;
    if (m_reportedState == state) return;
    m_reportedState = state;
    const std::vector<IPreMeetingServiceSink *> sinks = m_sinks;
    for (IPreMeetingServiceSink *sink : sinks)
        if (sink) sink->OnKRConnectionStateChanged(state);
}

// Reports to the root when one exists; the line names the call that was skipped otherwise.
#define KRC_TO_ROOT(method, call, text)                                                                                \
    do {                                                                                                               \
        if (KRCSDK *root = KRCSDK::ExistingInstance())                                                                 \
            root->call;                                                                                                \
        else                                                                                                           \
            KRC_TP_UNSAFE_NULL(this, method, "KRCSDK::SharedInstance()", text);                                        \
    } while (0)

void CPreMeetingService::TellConnectionLost(ConnectionLostReason reason) {
    if (m_reportedState != ConnectionStatePairedAndConnected) return;
    const std::vector<IPreMeetingServiceSink *> sinks = m_sinks;
    for (IPreMeetingServiceSink *sink : sinks)
        if (sink) sink->OnKRConnectionLost(reason);
}

void CPreMeetingService::EndAttemptWithoutResult(const char *method) {
    if (!m_attemptOpen) return;
    m_attemptOpen = false;
    KRC_TO_ROOT(method, OnPairRoomResult(m_roomID, 100), "OnPairRoomResult(m_roomID, 100)");
}

void CPreMeetingService::OnKRConnectionConnect(int result, const Pmx::CStringT<char> & /*address*/) {
    KRC_TP_OP_LOG(2, "OnKRConnectionConnect") << "tracking ";
    m_attemptOpen = result == 0;
    // A link that did not come up is that attempt's end, told whether or not its start was seen.
    if (result != 0)
        KRC_TO_ROOT("OnKRConnectionConnect", OnPairRoomResult(m_roomID, 100), "OnPairRoomResult(m_roomID, 100)");
    SetConnectionState(result == 0 ? ConnectionStateEstablished : ConnectionStateDisconnected);
}

void CPreMeetingService::OnKRConnectionCloseWithReason(int reason) {
    KRC_TP_OP_LOG(2, "OnKRConnectionCloseWithReason") << "tracking ";
    if (m_reportedState == ConnectionStatePairedAndConnected) {
        // Over the room service's broker, -1 is the service's word that the room is offline (or kicked this
        // controller out) and 0 a close of the session's own; any other code is the broker connection's own loss.
        // Over a direct link every code is the room's link ending.
        auto helper = Core<KRC::IKRCPreMeetingHelper>();
        const bool overBroker = helper && helper->IsUsingMQTTConnection();
        TellConnectionLost(overBroker && reason > 0 ? ConnectionLostReasonRoomService : ConnectionLostReasonRoom);
    }
    EndAttemptWithoutResult("OnKRConnectionCloseWithReason");
    SetConnectionState(ConnectionStateDisconnected);
}

void CPreMeetingService::OnKRKickedOutByReason(KRC::KPKickedOutReason reason) {
    KRC_TP_OP_LOG(2, "OnKRKickedOutByReason") << "tracking ";
    if (reason == KRC::KPKickedOutByKaloPresenceVerifyTimeOut) {
        m_attemptOpen = false;
        KRC_TO_ROOT("OnKRKickedOutByReason", OnPairRoomResult(m_roomID, 102),
                    "OnPairRoomResult(m_roomID, int32_t(102))");
    } else if (reason == KRC::KPKickedOutByKaloPresenceVerifyConnectionFail) {
        m_attemptOpen = false;
        KRC_TO_ROOT("OnKRKickedOutByReason", OnPairRoomResult(m_roomID, 101),
                    "OnPairRoomResult(m_roomID, int32_t(101))");
    } else {
        EndAttemptWithoutResult("OnKRKickedOutByReason");
    }
    // A paired room's link the session ends for what the room sent (CBC where GCM is required, a key it cannot use)
    // is the room's loss too.
    TellConnectionLost(ConnectionLostReasonRoom);
    SetConnectionState(ConnectionStateDisconnected);
}

void CPreMeetingService::OnNotifyDisconnected() {
    KRC_TP_OP_LOG(2, "OnNotifyDisconnected") << "tracking ";
    // The session gave the link up itself: the room stopped answering (a quiet link that brought nothing after its
    // probe, or an answer that did not come in its time). The room went away, as when it closes the link.
    TellConnectionLost(ConnectionLostReasonRoom);
    EndAttemptWithoutResult("OnNotifyDisconnected");
    SetConnectionState(ConnectionStateDisconnected);
}

void CPreMeetingService::OnUpdatePTInitInfos(const KRC::KRCPTInitInfos & /*infos*/) {
    KRC_TP_OP_LOG(2, "OnUpdatePTInitInfos") << "tracking ";
    m_attemptOpen = false;
    KRC_TO_ROOT("OnUpdatePTInitInfos", OnPairRoomResult(m_roomID, 0), "OnPairRoomResult(m_roomID, 0)");
    SetConnectionState(ConnectionStatePairedAndConnected);
}

void CPreMeetingService::RoDoruPresenceSignedOutNotification(const KRC::KRCLogoutNot & /*note*/) {
    KRC_TP_OP_LOG(2, "RoDoruPresenceSignedOutNotification") << "tracking ";
    // The unpairing may tear this room down: keep the object alive until the call returns.
    auto self = GetWeakPtr().lock();
    KRC_TO_ROOT("RoDoruPresenceSignedOutNotification", UnpairRoom(m_roomID, true), "UnpairRoom(m_roomID, PmxTrue)");
}

void CPreMeetingService::OnOtherDeviceLoginNotification(const KRC::KRCOtherDeviceLoginNot &note) {
    KRC_TP_OP_LOG(2, "OnOtherDeviceLoginNotification") << "tracking ";
    auto self = GetWeakPtr().lock();
    const int32_t reason = note.reason;
    // The two reasons the application is told of are the link's outcome; any other ends it without one, and a paired
    // room's link ends as the room's loss, as when the room closes it.
    if (reason == KRC::KickOutKRCReason_ThirdKRC_KRInE2EMeeting ||
        reason == KRC::KickOutKRCReason_ThirdKRC_RemovedOnKDM) {
        m_attemptOpen = false;
    } else {
        EndAttemptWithoutResult("OnOtherDeviceLoginNotification");
        TellConnectionLost(ConnectionLostReasonRoom);
    }
    if (reason == KRC::KickOutKRCReason_ThirdKRC_KRInE2EMeeting) {
        KRC_TO_ROOT("OnOtherDeviceLoginNotification",
                    OnRoomUnpairedReason(m_roomID, KRC::KRCThirdPartyRoomUnpairedReason_KRInE2EMeeting),
                    "OnRoomUnpairedReason(m_roomID, KRCThirdPartyRoomUnpairedReason_KRInE2EMeeting)");
    } else if (reason == KRC::KickOutKRCReason_ThirdKRC_RemovedOnKDM) {
        KRC_TO_ROOT("OnOtherDeviceLoginNotification", UnpairRoom(m_roomID, false), "UnpairRoom(m_roomID, PmxFalse)");
        KRC_TO_ROOT("OnOtherDeviceLoginNotification",
                    OnRoomUnpairedReason(m_roomID, KRC::KRCThirdPartyRoomUnpairedReason_RemovedOnKDM),
                    "OnRoomUnpairedReason(m_roomID, KRCThirdPartyRoomUnpairedReason_RemovedOnKDM)");
    }
    SetConnectionState(ConnectionStateDisconnected);
}

void CPreMeetingService::OnKRCShutdownOSNot(const KRC::KRCShutdownOSNot &note) {
    KRC_TP_OP_LOG(2, "OnKRCShutdownOSNot") << "tracking ";
    const std::vector<IPreMeetingServiceSink *> sinks = m_sinks;
    for (IPreMeetingServiceSink *sink : sinks)
        if (sink) sink->RoDoruRoomShutdownOS(note.restartOS != 0);
}

} // namespace KRCSDK
