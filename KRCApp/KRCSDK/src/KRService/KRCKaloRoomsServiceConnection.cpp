// The room session's connection: set-up, connect and close through the channel, the channel's
// connect and close events, room-info updates, and the waits for the room's answers.

#include "KRService/KRCKaloRoomsService.h"

#include <cstdlib>

#include <vx/vx.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCParticipantHelper.h"
#include "Network/KRCConnectionChannel.h"
#include "Request/KRCRequestMeetingList.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

void KRCKaloRoomsService::SetupKaloRoomConnection(KRCConnectionType type, const KRCRoomConnectionInfo &info,
                                                  const TX_webservice::KREncryptionInfo &encryption) {
    SetEncryptionInfo(encryption);
    SetupKaloRoomConnection(type, info);
}

void KRCKaloRoomsService::SetEncryptionInfo(const TX_webservice::KREncryptionInfo &encryption) {
    const bool sameKey =
        m_encryptionInfo.aesKey.has_value() == encryption.aesKey.has_value() &&
        (!encryption.aesKey.has_value() || m_encryptionInfo.aesKey.value() == encryption.aesKey.value());
    if (!sameKey) m_nonceGuard.Reset();
    m_encryptionInfo = encryption;
}

void KRCKaloRoomsService::SetupKaloRoomConnection(KRCConnectionType type, const KRCRoomConnectionInfo &info) {
    m_connectionType = type;
    m_connectionInfo = info;
    if (m_pChannel) m_pChannel->SetupKaloRoomConnection(type, info);
    m_stateMachine.SetState(Authenticated);
}

int KRCKaloRoomsService::ConnectWithKaloPresence() {
    m_stateMachine.SetState(ConnectingToKR);
    m_watchLink = false;
    m_awaitingRoom = false;
    EndProof();
    m_verifyAnswer.Reset();
    m_initAnswer.Reset();
    const int result = m_pChannel ? m_pChannel->ConnectToKR() : -1;
    if (result == 0) WaitingPtResponse(KRCPtEventConnectKR);
    return result;
}

void KRCKaloRoomsService::CloseConnectionWithKaloPresence() {
    m_stateMachine.SetState(Authenticated);
    EndProof();
    if (m_pChannel) m_pChannel->CloseConnection();
    RemoveAllWaitingResponse();
    m_verifyAnswer.Reset();
    m_initAnswer.Reset();
}

void KRCKaloRoomsService::OnConnect(int result) {
    m_stateMachine.SetState(result == 0 ? ConnectedToKR : Authenticated);
    if (KRCPreMeetingService *service = PreMeetingService())
        service->OnKRConnectionConnect(result);
    else
        KRC_LOG(4) << "Unsafe Call: ["
                   << "pPreMeetingService"
                   << "](nullptr) call "
                   << "OnKRConnectionConnect(result)";
    ReceivePtResponse(KRCPtEventConnectKR);
}

void KRCKaloRoomsService::OnCloseWithReason(int reason) {
    m_stateMachine.SetState(Authenticated);
    EndProof();
    if (KRCPreMeetingService *service = PreMeetingService())
        service->OnKRConnectionCloseWithReason(reason);
    else
        KRC_LOG(4) << "Unsafe Call: ["
                   << "pPreMeetingService"
                   << "](nullptr) call "
                   << "OnKRConnectionCloseWithReason(reason)";
    RemoveAllWaitingResponse();
    m_verifyAnswer.Reset();
    m_initAnswer.Reset();
}

void KRCKaloRoomsService::UpdateRoomConnectionInfo(const KRCRoomConnectionInfo &info) {
    if (m_connectionType != kKRCConnectionFullAccess) {
        KRC_LOG(4) << "only full access controller should update connection info!! current connection type is "
                   << m_connectionType;
        return;
    }
    m_connectionInfo = info;
    if (m_pChannel) m_pChannel->SetupKaloRoomConnection(1, info);
}

void KRCKaloRoomsService::UpdateEncryptionInfo(const TX_webservice::KREncryptionInfo &encryption) {
    if (m_connectionType != kKRCConnectionFullAccess) {
        KRC_LOG(4) << "only full access controller should update encrypt info!! current connection type is "
                   << m_connectionType;
        return;
    }
    SetEncryptionInfo(encryption);
}

void KRCKaloRoomsService::UpdateRoomSettings(const KRCRoomSettings &settings) {
    KRCKVONotification<KRCRoomSettings> notification("kvoRoomSettings");
    notification.SetOldValue(m_roomSettings);
    notification.SetNewValue(settings);
    m_roomSettings = settings;
    GetNotificationCenter()->PostNotification(&notification);
}

void KRCKaloRoomsService::OnUpdateRoomInfoForPairedKRC(const KRCRoomInfoForPairedController &info) {
    m_roomSettings.UpdateFromPairedControllerInfo(info);
}

void KRCKaloRoomsService::OnUpdateRoomInfoForPhoneKRC(const KRCRoomInfoForPairedController &info) {
    if (m_connectionType != kKRCConnectionPhone) return;
    m_accountJID = info.kaloJid;
    OnUpdateRoomInfoForPairedKRC(info);
    KRCNotification notification("nnPhoneKRCRoomSettingUpdated");
    GetNotificationCenter()->PostNotification(&notification);
}

void KRCKaloRoomsService::OnUpdateRoomInfoForThirdPartyKRC(const KRCRoomInfoForPairedController &info) {
    if (m_connectionType != kKRCConnectionControllerService) return;
    m_roomInfoForController = info;
    OnUpdateRoomInfoForPairedKRC(info);
    KRCNotification notification("nnThirdPartyRoomSettingUpdated");
    GetNotificationCenter()->PostNotification(&notification);
}

void KRCKaloRoomsService::OnRequestKRHandShakePassiveInfoDone(
    unsigned int /*requestId*/, bool success, const TX_webservice::KRHandShakePassiveInfo_s &handshake) {
    if (!success) return;
    if (handshake.token.empty())
        KRC_LOG(2) << ", "
                   << "handShakeToken"
                   << " = ";
    else
        KRC_LOG(2) << ", "
                   << "handShakeToken"
                   << " = "
                   << " length:" << handshake.token.length();
    m_connectionInfo.krHandShakeToken = handshake.token;
    m_connectionInfo.krHandShakeNumber = handshake.number;
    m_connectionInfo.krCertFgp = handshake.tlsInfo.krFingerPrint;
    m_connectionInfo.krTLSAddressList = handshake.tlsInfo.ipList;
    if (m_pChannel) m_pChannel->UpdateHandShakeInfo(handshake);
    if (const auto common = SharedCommonService()) {
        // The signed-in account's copy of the room link reaches the room the same way from now on.
        KRCLoginInfo &login = common->GetLoginInfo();
        if (login.roomConnectionInfo.has_value()) {
            KRCRoomConnectionInfo &stored = login.roomConnectionInfo.Get();
            stored.krHandShakeToken = handshake.token;
            stored.krHandShakeNumber = handshake.number;
            stored.krCertFgp = handshake.tlsInfo.krFingerPrint;
            stored.krTLSAddressList = handshake.tlsInfo.ipList;
        }
    }
    if (KRCPreMeetingService *service = PreMeetingService()) {
        KRC_LOG(2) << "apply new hand shake info done, do connect with kalo presence";
        service->DoConnectWithKaloPresence();
    }
}

// --- waits ---

void KRCKaloRoomsService::AwaitingHandshakeAnswer(KRCPtEvent event, const Pmx::CStringT<char> &requestId) {
    if (event == KRCPtEventVerifyConnect) m_verifyAnswer.Sent(requestId);
    if (event == KRCPtEventInitConnect) m_initAnswer.Sent(requestId);
}

void KRCKaloRoomsService::WaitingPtResponse(KRCPtEvent event) { m_pendingResponses[event] = Pmx::Time::Now(); }

void KRCKaloRoomsService::ReceivePtResponse(KRCPtEvent event) { m_pendingResponses.erase(event); }

void KRCKaloRoomsService::OnMeetingListAnswered(const Pmx::CStringT<char> &echoedId) {
    if (m_proof != LinkProof::Asked) return;
    if (!echoedId.empty() && echoedId != m_proofRequestId) {
        KRC_LOG(2) << "an answer to an earlier meeting list request, not the proof's: the proof still waits";
        return;
    }
    // Only a room that kept the session answers a request before a verify.
    KRC_LOG(2) << "the room answered in " << std::llabs((Pmx::Time::Now() - m_proofSince).InMilliseconds())
               << " ms after its link was taken up again: its session goes on";
    EndProof();
    LoadParticipantsAgain();
}

void KRCKaloRoomsService::RemoveAllWaitingResponse() { m_pendingResponses.clear(); }

void KRCKaloRoomsService::ReportConnectFailureTracking() {
    const auto common = SharedCommonService();
    if (!common) return;
    common->ForceTrackingControllerEvent(IsUsingMQTTConnection() ? 214 : IsNewTLSConnection() ? 210 : 212);
}

int64_t KRCKaloRoomsService::QuietLinkRequestDue(int64_t lastHeardUs) {
    constexpr int64_t round = kQuietLinkRoundSeconds * 1000000;
    const int64_t quietEnough = lastHeardUs + kQuietLinkSeconds * 1000000;
    // The first instant of the grid at or after it (floor division, so a time before the epoch rounds up too).
    int64_t rounds = quietEnough / round;
    if (rounds * round > quietEnough) --rounds;
    return rounds * round == quietEnough ? quietEnough : (rounds + 1) * round;
}

void KRCKaloRoomsService::OnTimerCheckSilentLink(Pmx::Time now) {
    // The tick's time, read once for every session: an idle session's tick compares two times, and its services
    // are looked at only when the request is due or its answer is (either way round: a clock set back far enough
    // makes them due too).
    const int64_t nowUs = now.ToMicrosecondsSinceEpoch();
    if (m_awaitingRoom) {
        if (std::llabs((m_awaitingRoomSince - now).InMicroseconds()) < kSilentLinkSeconds * 1000000) return;
    } else {
        const int64_t heardUs = m_lastHeardFrom.ToMicrosecondsSinceEpoch();
        if (nowUs < QuietLinkRequestDue(heardUs) && nowUs > heardUs - kQuietLinkSeconds * 1000000) return;
    }
    KRCPreMeetingService *service = PreMeetingService();
    if (!service || !service->IsConnectionVerified()) {
        // Not a verified link (yet, or any more): the room's next message looks again.
        m_watchLink = false;
        m_awaitingRoom = false;
        return;
    }
    if (m_pChannel && m_pChannel->IsReceivingMessage()) {
        // The room is sending: a large message over a slow link takes its time, and the bytes of it that keep coming
        // are not silence. Should they stop, the transport's limit on a message's remaining bytes ends the link.
        m_awaitingRoom = false;
        m_lastHeardFrom = now;
        return;
    }
    if (!m_awaitingRoom) {
        // The room has been quiet: it is asked for its meeting list, a request that changes nothing and that a room
        // answers with its generic response in every state, in a meeting or not. (The controller's reports, battery
        // or passcode, are the room's to answer or not.)
        m_awaitingRoom = true;
        m_awaitingRoomSince = now;
        // Its answer may wait for those of the other rooms of the round (the watch waits seconds for it): the loop
        // reads them together.
        const tnx::answers_may_wait_t answerMayWait;
        SendProbe();
        return;
    }
    if (IsUsingMQTTConnection()) {
        if (m_pChannel && !m_pChannel->IsMqttDeliveryConfirmed()) {
            // The broker may not have passed the request on: its own watch gives a silent broker up within the bound,
            // and the room is then proved once it is back.
            if (std::llabs((now - m_awaitingRoomSince).InSeconds()) < kUnacknowledgedSeconds) return;
            m_awaitingRoom = false;
            m_lastHeardFrom = now;
            return;
        }
        m_awaitingRoom = false;
        m_watchLink = false;
        // The broker took the request for the room: the room may be there under a session of its own.
        PairAgain("nothing from the room since the quiet-link request");
        return;
    }
    m_awaitingRoom = false;
    m_watchLink = false;
    KRC_LOG(2) << "nothing from the room for " << std::llabs((now - m_lastHeardFrom).InSeconds())
               << " seconds, nor an answer to the meeting list request: the link is lost.";
    service->CloseConnectionWithKaloPresence();
    CallPreMeetingSinks("OnNotifyDisconnected()", [](IKRCPreMeetingHelperSink &s) { s.OnNotifyDisconnected(); });
}

Pmx::CStringT<char> KRCKaloRoomsService::SendProbe() {
    m_sendingProbe = true;
    KRCRequestMeetingList request(this);
    request.ListMeeting();
    m_sendingProbe = false;
    return request.LastRequestID();
}

void KRCKaloRoomsService::OnLinkTakenUp() {
    KRCPreMeetingService *service = PreMeetingService();
    if (!service || !service->IsConnectedToKaloPresence()) return;
    if (!service->IsConnectionVerified() || m_pendingResponses.count(KRCPtEventInitConnect) != 0) {
        // The pairing was under way (no verify answer yet, or no init answer): what the room answered meanwhile is lost
        // with the ended session, so its handshake starts again, still the application's pairing (its waits and results
        // as at its start).
        KRC_LOG(2) << "link taken up again during the handshake, verifying again";
        // A pairing again that was under way gets its time anew.
        if (m_proof == LinkProof::PairingAgain) m_proofSince = Pmx::Time::Now();
        service->InitKaloPresenceConnection();
        return;
    }
    KRC_LOG(2) << "link taken up again, the room is asked to prove its session";
    m_proof = LinkProof::Asked;
    m_proofSince = Pmx::Time::Now();
    // The quiet-link watch starts over once the proof is done.
    m_awaitingRoom = false;
    m_lastHeardFrom = m_proofSince;
    m_proofRequestId = SendProbe();
}

void KRCKaloRoomsService::OnTimerCheckProof(Pmx::Time now) {
    const int64_t waitedMs = std::llabs((now - m_proofSince).InMilliseconds());
    if (m_proof == LinkProof::Asked) {
        if (waitedMs < kProofSeconds * 1000) return;
        // A request the broker has not acknowledged yet is given its time to reach the room.
        if (IsUsingMQTTConnection() && m_pChannel && !m_pChannel->IsMqttDeliveryConfirmed() &&
            waitedMs < kUnacknowledgedSeconds * 1000)
            return;
        PairAgain("no answer to the meeting list request");
        return;
    }
    if (waitedMs < kPairAgainSeconds * 1000) return;
    KRC_LOG(3) << "the room was not paired again in " << kPairAgainSeconds << " seconds: the link is lost.";
    if (KRCPreMeetingService *service = PreMeetingService()) service->CloseConnectionWithKaloPresence();
    EndProof();
    CallPreMeetingSinks("OnNotifyDisconnected()", [](IKRCPreMeetingHelperSink &s) { s.OnNotifyDisconnected(); });
}

void KRCKaloRoomsService::PairAgain(const char *why) {
    KRCPreMeetingService *service = PreMeetingService();
    if (!service) return;
    KRC_LOG(2) << "the room did not prove its session (" << why << "): pairing it again";
    m_proof = LinkProof::PairingAgain;
    m_proofSince = Pmx::Time::Now();
    m_awaitingRoom = false;
    // The handshake as at the first pairing; one that cannot even start closes the link and tells its end.
    service->InitKaloPresenceConnection();
}

void KRCKaloRoomsService::OnPairedAgain() {
    KRC_LOG(2) << "the room was paired again in " << std::llabs((Pmx::Time::Now() - m_proofSince).InMilliseconds())
               << " ms";
    EndProof();
    LoadParticipantsAgain();
}

void KRCKaloRoomsService::LoadParticipantsAgain() {
    if (m_stateMachine.GetState() != InMeeting) return;
    if (auto *participants = dynamic_cast<KRCParticipantHelper *>(GetParticipantHelper()))
        participants->LoadListAgain();
}

void KRCKaloRoomsService::OnTimerCheckPtResponse() {
    // Only the lowest event that is due is handled in a tick.
    if (m_pendingResponses.empty()) return;
    KRCPtEvent expired = KRCPtEventUnknown;
    int64_t elapsed = 0;
    if (!KRCPendingResponses::FirstDue(m_pendingResponses, Pmx::Time::Now(), expired, elapsed)) return;
    KRC_LOG(2) << "no response " << StringFromKRCPtEvent(expired).c_str() << " for " << elapsed << " seconds.";
    EndUnansweredWait(expired, __func__);
}

void KRCKaloRoomsService::EndUnansweredWait(KRCPtEvent expired, const char *method) {
    KRCPreMeetingService *service = PreMeetingService();
    if (expired == KRCPtEventConnectKR) {
        ReportConnectFailureTracking();
        if (service) service->CloseConnectionWithKaloPresence();
        const Pmx::CStringT<char> address = GetUsingKRAddress();
        if (service)
            CallPreMeetingSinks(
                "OnKRConnectionConnect(-1, GetUsingKRAddress())",
                [&](IKRCPreMeetingHelperSink &s) { s.OnKRConnectionConnect(-1, address); }, method);
        CallCompanionSinks(
            "OnConnect(-1, GetUsingKRAddress())", [&](IKRCCompanionServiceSink &s) { s.OnConnect(-1, address); },
            method);
        return;
    }
    if (!service) {
        KRC_LOG_OBJ(2, this, method) << "reconnecting Kalo Rooms immediately.";
        return;
    }
    if (m_proof == LinkProof::PairingAgain) {
        // A pairing the application did not ask for fails as the link it was to keep: lost, not refused.
        KRC_LOG_OBJ(3, this, method) << "the room was not paired again: the link is lost.";
        service->CloseConnectionWithKaloPresence();
        CallPreMeetingSinks(
            "OnNotifyDisconnected()", [](IKRCPreMeetingHelperSink &s) { s.OnNotifyDisconnected(); }, method);
        return;
    }
    // The handshake is not done until the init answer came: a link that brought the verify answer and no init
    // answer in its time fails as one that brought neither.
    if (!service->IsConnectionVerified() || expired == KRCPtEventInitConnect) {
        KRC_LOG_OBJ(2, this, method) << (expired == KRCPtEventInitConnect ? "connection not initialised."
                                                                          : "connection not verified.");
        ReportConnectFailureTracking();
        CallPreMeetingSinks(
            "OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyTimeOut)",
            [](IKRCPreMeetingHelperSink &s) { s.OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyTimeOut); },
            method);
        CallCompanionSinks(
            "OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyTimeOut)",
            [](IKRCCompanionServiceSink &s) { s.OnKRKickedOutByReason(KPKickedOutByKaloPresenceVerifyTimeOut); },
            method);
    } else {
        KRC_LOG_OBJ(2, this, method) << "reconnecting Kalo Rooms immediately.";
    }
    service->CloseConnectionWithKaloPresence();
    CallPreMeetingSinks(
        "OnNotifyDisconnected()", [](IKRCPreMeetingHelperSink &s) { s.OnNotifyDisconnected(); }, method);
}

} // namespace KRC
