#pragma once
// The core's session with one paired room: owns the room's connection channel, its parser manager,
// its connection state, its two state stores (pre-meeting and meeting context) and the registry
// of the room's helpers and services. It is the connection sink of its channel (everything the
// room sends comes in through OnReceivedData) and the request sink of every request class
// (everything sent to the room goes out through OnSendData).
//
// Link encryption: unless the channel runs over TLS pinned to the room's certificate with a
// handshake token held, every envelope to the room travels inside an encrypted message, and an
// envelope from the room that is not encrypted is dropped. A session without a usable key sends
// nothing rather than plaintext.
//
// Threads: everything runs on the heartbeat thread; no locks.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <pmx/Time.h>

#include "KRService/IKRCRoomService.h"
#include "KRService/KPKickedOutReason.h"
#include "KRService/KRCAwaitedAnswer.h"
#include "KRService/KRCNonceGuard.h"
#include "KRService/KRCPendingResponses.h"
#include "KRService/KRCUnansweredRequests.h"
#include "Network/IKRCConnectionSink.h"
#include "Network/KRCConnectionType.h"
#include "Network/KRCRoomConnectionInfo.h"
#include "Network/KRHandShakePassiveInfo_s.h"
#include "Parser/KRCParserManager.h"
#include "Request/IKRCRequestSink.h"
#include "Request/KRCPreMeetingRequestRecords.h"
#include "Util/KRCPairedRoomInfoRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomSettings.h"
#include "Util/KRCStateMachine.h"
#include "Util/KREncryptionInfo.h"

namespace TX_webservice {
struct KRRoomAppsInfo_s;
} // namespace TX_webservice

namespace KRC {

class IKRCAudioHelper;
class IKRCBYODHelper;
class IKRCBreakoutRoomHelper;
class IKRCCameraControlHelper;
class IKRCClosedCaptionHelper;
class IKRCContactHelper;
class IKRCDeviceSettingHelper;
class IKRCHWIOHelper;
class IKRCHardwareHelper;
class IKRCInviteHelper;
class IKRCMeetingChatService;
class IKRCMeetingControlHelper;
class IKRCMeetingHelper;
class IKRCMeetingListHelper;
class IKRCMeetingReminderHelper;
class IKRCNDIHelper;
class IKRCNetworkWBCHelper;
class IKRCParticipantHelper;
class IKRCPhoneCallService;
class IKRCPollingHelper;
class IKRCPreMeetingHelper;
class IKRCQAHelper;
class IKRCReactionEmojiHelper;
class IKRCRecordingHelper;
class IKRCRoomControlHelper;
class IKRCRoomSettingHelper;
class IKRCScreenOperationHelper;
class IKRCShareHelper;
class IKRCSmartTagHelper;
class IKRCVideoHelper;
class IKRCViewLayoutHelper;
class IKRCVirtualBackgroundHelper;
class IKRCVoiceCommandHelper;
class IKRCWaitingRoomHelper;
class IKRCWebinarBOHelper;
class IKRCWebinarHelper;
class IKRCWhiteboardHelper;
class KRCCompanionService;
class IKRCRoomService;
class KRCConnectionChannel;
class KRCMeetingContext;
class KRCNotification;
class KRCNotificationCenter;
class KRCPreMeetingContext;
class KRCPreMeetingService;

using KRCAppRunningMode = int32_t;

// The intermediate form of one outgoing encrypted message.
enum KRCEncryptAlgorithm : int32_t {
    KRCEncryptAlgorithmNone = 0,
    KRCEncryptAlgorithmCBC = 1,
    KRCEncryptAlgorithmGCM = 2,
};

struct KRCEncryptedMessage {
    KRCEncryptAlgorithm algorithm = KRCEncryptAlgorithmNone;
    Pmx::CStringT<char> data;         // ciphertext
    Pmx::CStringT<char> encryptedKey; // the session key for the room (third-party controllers)
};

class KRCKaloRoomsService : public IKRCConnectionSink, public IKRCRequestSink {
public:
    // Encrypted envelopes nested deeper than this are dropped.
    static constexpr int kMaxEncryptedNesting = 4;

    KRCKaloRoomsService(const Pmx::CStringT<char> &roomID, KRCAppRunningMode mode);
    ~KRCKaloRoomsService() override;
    KRCKaloRoomsService(const KRCKaloRoomsService &) = delete;
    KRCKaloRoomsService &operator=(const KRCKaloRoomsService &) = delete;

    // --- registry ---
    void InitServices(KRCAppRunningMode mode);
    void TermServices();
    IKRCRoomService *GetServiceInterface(const Pmx::CStringT<char> &name);
    std::weak_ptr<IKRCRoomService> GetWeakServiceHelper(const Pmx::CStringT<char> &name);
    std::weak_ptr<IKRCRoomService> GetServiceHelper(const Pmx::CStringT<char> &name) {
        return GetWeakServiceHelper(name);
    }
    // The registered helper of each name as its interface; null when it is absent or of another type.
    IKRCMeetingChatService *GetMeetingChatService();
    IKRCPhoneCallService *GetPhoneCallService();
    IKRCScreenOperationHelper *GetScreenOperationHelper();
    IKRCContactHelper *GetContactHelper();
    IKRCMeetingListHelper *GetMeetingListHelper();
    IKRCRoomControlHelper *GetRoomControlHelper();
    IKRCVirtualBackgroundHelper *GetVirtualBackgroundHelper();
    IKRCDeviceSettingHelper *GetDeviceSettingHelper();
    IKRCNDIHelper *GetNDIHelper();
    IKRCRoomSettingHelper *GetRoomSettingHelper();
    IKRCPollingHelper *GetPollingHelper();
    IKRCQAHelper *GetQAHelper();
    IKRCMeetingHelper *GetMeetingHelper();
    IKRCMeetingControlHelper *GetMeetingControlHelper();
    IKRCBreakoutRoomHelper *GetBreakoutRoomHelper();
    IKRCReactionEmojiHelper *GetReactionEmojiHelper();
    IKRCMeetingReminderHelper *GetMeetingReminderHelper();
    IKRCAudioHelper *GetAudioHelper();
    IKRCVideoHelper *GetVideoHelper();
    IKRCShareHelper *GetShareHelper();
    IKRCClosedCaptionHelper *GetClosedCaptionHelper();
    IKRCWebinarHelper *GetWebinarHelper();
    IKRCInviteHelper *GetInviteHelper();
    IKRCWhiteboardHelper *GetWhiteboardHelper();
    IKRCRecordingHelper *GetRecordingHelper();
    IKRCCameraControlHelper *GetCameraControlHelper();
    IKRCWaitingRoomHelper *GetWaitingRoomHelper();
    IKRCParticipantHelper *GetParticipantHelper();
    IKRCBYODHelper *GetBYODHelper();
    IKRCVoiceCommandHelper *GetVoiceCommandHelper();
    IKRCNetworkWBCHelper *GetNetworkWBCHelper();
    IKRCHWIOHelper *GetHWIOHelper();
    IKRCHardwareHelper *GetHardwareHelper();
    IKRCViewLayoutHelper *GetViewLayoutHelper();
    IKRCPreMeetingHelper *GetPreMeetingHelper();
    IKRCSmartTagHelper *GetSmartTagHelper();
    IKRCWebinarBOHelper *GetWebinarBOHelper();
    // Exists only in running mode 1; null otherwise.
    KRCCompanionService *GetCompanionService();
    // Calls fn on every live sink of the companion service, when it exists; expired ones are
    // counted, logged under the list name "pCompanionService->GetSinks()" and dropped. The line names the
    // operation that makes the call (the caller's own, unless given).
    template <typename Fn>
    void CallCompanionSinks(const char *callText, Fn &&fn, const char *method = __builtin_FUNCTION());

    // --- accessors ---
    const Pmx::CStringT<char> &GetRoomID() const { return m_roomID; }
    KRCNotificationCenter *GetNotificationCenter() const;
    KRCStateMachine *GetStateMachine() { return &m_stateMachine; }
    KRCPreMeetingContext *GetRawPreMeetingContext() const { return m_pPreMeetingContext.get(); }
    KRCMeetingContext *GetRawMeetingContext() const { return m_pMeetingContext.get(); }
    std::weak_ptr<KRCPreMeetingContext> GetPreMeetingContext() const { return m_pPreMeetingContext; }
    std::weak_ptr<KRCMeetingContext> GetMeetingContext() const { return m_pMeetingContext; }
    KRCConnectionChannel *GetChannel() const { return m_pChannel; }
    bool IsConnectedToKaloPresence();
    bool IsNewTLSConnection() const;
    bool IsUsingMQTTConnection() const;
    Pmx::CStringT<char> GetUsingKRAddress() const;
    KRCConnectionType GetConnectionType() const { return m_connectionType; }
    const KRCRoomConnectionInfo &GetConnectionInfo() const { return m_connectionInfo; }
    const KRCRoomSettings &GetRoomSettings() const { return m_roomSettings; }
    KRCRoomSettings &RoomSettingsForUpdate() { return m_roomSettings; }
    // What the room last told this third-party controller about itself; the controller service fills the names
    // from its database when it makes the session.
    const KRCRoomInfoForPairedController &GetRoomInfoForPairedController() const { return m_roomInfoForController; }
    KRCRoomInfoForPairedController &RoomInfoForPairedControllerForUpdate() { return m_roomInfoForController; }
    const Pmx::CStringT<char> &GetAccountJID() const { return m_accountJID; }

    // --- identity ---
    Pmx::CStringT<char> GetUUID() override;
    KRCWorkMode GetKRCWorkMode();

    // --- periodic work and clean-up ---
    void OnTimer();
    void OnStateChanged(KRCNotification *notification);
    void CleanupServicesData();
    void CleanupServicesMeetingData();
    void Cleanup();
    // Stops the session and its helpers from hearing the room's centre, before the session is
    // retired for a fresh one of the same room: its helpers are freed later, outside any call
    // that may be on their stack.
    void Detach();
    void SignOff(bool keep);
    // The signed-in account's user id becomes the session's account id.
    void SignInFinished();
    // Hooks of the common service's news; the session has nothing to do on them.
    void OnGetNwsAccessToken(unsigned int /*result*/) {}
    void OnGetRoomAppsInfo(const TX_webservice::KRRoomAppsInfo_s & /*info*/) {}
    void OnThemeModeChanged() {}
    void TriggerAllParticipantKVO();

    // --- receiving ---
    void OnReceivedData(const void *data, unsigned int length) override;
    // 1 when a parser handled the message, 0 otherwise.
    int ParseData(const void *data, unsigned int length);
    bool DecryptData(const void *data, unsigned int length, int algorithm, Pmx::CStringT<char> &plaintext);
    static Pmx::CStringT<char> StringFromMessageType(int type);

    // --- sending ---
    int OnSendData(const void *data, unsigned int length) override;
    // Over the broker, the request is kept until its answer comes (see KRCUnansweredRequests).
    void OnAwaitingAnswer(const std::string &requestId, int event) override;
    // A new message (owned by the caller), or null when the link itself is secure.
    KRCEncryptedMessage *Try2EncryptData(const void *data, unsigned int length);
    bool MakeEncryptionRequest(KRCEncryptedMessage *message);
    void OnSendWithReason(int reason) override;
    static Pmx::CStringT<char> StringFromEncryptAlgorithm(KRCEncryptAlgorithm algorithm);

    // --- waits for the room's answers ---
    // The verify (KRCPtEventVerifyConnect) or init (KRCPtEventInitConnect) request of the link went out with this id:
    // the room's first answer to it is read, any copy, or an answer to no such request of the link, is dropped
    // before it is parsed (KRCAwaitedAnswer).
    void AwaitingHandshakeAnswer(KRCPtEvent event, const Pmx::CStringT<char> &requestId);
    void WaitingPtResponse(KRCPtEvent event);
    void ReceivePtResponse(KRCPtEvent event);
    // The room answered a meeting list request, its answer echoing echoedId (empty: none). While a link taken up again
    // is proved, the answer to the proof's own request (or one echoing none) proves the room kept its session.
    void OnMeetingListAnswered(const Pmx::CStringT<char> &echoedId);
    void RemoveAllWaitingResponse();
    void OnTimerCheckPtResponse();
    // The room will not answer the request waited for as event (nor those behind it): ends the link as that wait
    // running out ends it. method: the operation that gives up, which its log and sink lines name.
    void EndUnansweredWait(KRCPtEvent event, const char *method);
    // The reason a request is told as not received with when its answer did not come in its time: no broker reason
    // code (those fit in a byte) is this.
    static constexpr int kReasonNotAnswered = 256;
    // Each request over the broker whose answer has not come in its time is told to the pre-meeting sinks as not
    // received (OnKRConnectionSendWithReason(kReasonNotAnswered)), once, oldest first; the link is left as it is.
    void OnTimerCheckUnanswered(Pmx::Time now);
    // The silent-link watch of a verified link, direct (TCP or TLS) or over the broker. A room that hangs or whose
    // network goes sends no FIN, and while only its process is stopped its kernel still acknowledges data and
    // keep-alive probes, so neither the socket nor a request's own wait tells soon; over the broker a room that hangs
    // without a will is never reported offline. Once nothing has come from the room for
    // kQuietLinkSeconds the session asks the room for its meeting list, a request that changes nothing and that the
    // room answers with its generic response in every state (the controller's battery and passcode reports are
    // one-way: a room need not answer them); when nothing has come kSilentLinkSeconds after that, the link is taken
    // for lost: within about 15 s of the room's last message, as the broker reports a hung room over MQTT (one and a
    // half of its 10 s keep-alive). Over the broker the room is first paired again (below, as after a link taken up
    // again whose room does not answer), and only a pairing that fails loses it. The quiet time is the longer of the
    // two: an idle room is asked once every 9 s, which is what a thousand idle rooms cost a tick. The requests go out
    // on a grid common to every session: a room quiet for kQuietLinkSeconds is asked at the next whole
    // kQuietLinkRoundSeconds of the clock (at most 9 s after its last message, 14 s before it is lost). Rooms asked one
    // by one as each came due answered one by one, each answer a wake-up of the loop of its own (ten a tick with a
    // thousand idle rooms); asked in rounds, the answers of a round come back together. A message of the room that is
    // still arriving is no silence: while one has begun and not all come, the room counts as heard from at each look,
    // and the transport's own limit on its remaining bytes (VX_ERR_FRAME_TIMEOUT, 20 s without any of them) ends a link
    // on which it stops.
    static constexpr int64_t kQuietLinkSeconds = 8;
    static constexpr int64_t kQuietLinkRoundSeconds = 1;
    static constexpr int64_t kSilentLinkSeconds = 5;
    // When the quiet-link request is due for a room last heard from at lastHeardUs (microseconds since the epoch).
    static int64_t QuietLinkRequestDue(int64_t lastHeardUs);
    void OnTimerCheckSilentLink(Pmx::Time now);

    // --- proving the room's session after its link was taken up again ---
    // Over the broker the link may be taken up again under a paired session (the broker back, another node, the front
    // restarted): the controller registers again and the service reports the room online, which says the room's
    // client is on the broker, not that the room kept the session. A room may take the registration as the start of
    // a new session (its keys dropped, waiting for a verify and an init) and would then read nothing the controller
    // sends. So the session asks the room at once for its meeting list, a request a room keeping its session answers
    // in every state: answered within kProofSeconds, the session goes on and, in a meeting, the participant list is
    // loaded again from its start (the room's may have changed while the link was away). Not answered, the room is
    // paired again as at the first pairing (verify, init, the room's snapshot, then the list loaded again), the
    // application hearing nothing of it; only when that is not done within kPairAgainSeconds is the link lost (the
    // application hears the link disconnected, once).
    static constexpr int64_t kProofSeconds = 2;
    static constexpr int64_t kPairAgainSeconds = 10;
    // Over the broker a request the broker has not acknowledged yet may not have reached the room: while what went
    // over the broker is not all acknowledged, an answer not come is not the room's silence, up to this bound (longer
    // than the broker connection's own silence bound, 17 s, after which a silent broker is given up and its rooms
    // taken up again, and proved then).
    static constexpr int64_t kUnacknowledgedSeconds = 18;
    void OnLinkTakenUp() override;
    // The session is being paired again after an unproved link (the application is not told of it).
    bool IsPairingAgain() const { return m_proof == LinkProof::PairingAgain; }
    // The room's session is being proved: its answer awaited, or the pairing again under way.
    bool IsProvingLink() const { return m_proof != LinkProof::None; }
    // The init answer of a pairing again was taken.
    void OnPairedAgain();

    // --- connection ---
    void SetupKaloRoomConnection(KRCConnectionType type, const KRCRoomConnectionInfo &info,
                                 const TX_webservice::KREncryptionInfo &encryption);
    void SetupKaloRoomConnection(KRCConnectionType type, const KRCRoomConnectionInfo &info);
    int ConnectWithKaloPresence();
    void CloseConnectionWithKaloPresence();
    void OnConnect(int result) override;
    void OnCloseWithReason(int reason) override;
    void UpdateRoomConnectionInfo(const KRCRoomConnectionInfo &info);
    void UpdateEncryptionInfo(const TX_webservice::KREncryptionInfo &encryption);
    void UpdateRoomSettings(const KRCRoomSettings &settings);
    void OnUpdateRoomInfoForPhoneKRC(const KRCRoomInfoForPairedController &info);
    void OnUpdateRoomInfoForThirdPartyKRC(const KRCRoomInfoForPairedController &info);
    void OnUpdateRoomInfoForPairedKRC(const KRCRoomInfoForPairedController &info);
    void OnRequestKRHandShakePassiveInfoDone(unsigned int requestId, bool success,
                                             const TX_webservice::KRHandShakePassiveInfo_s &handshake);

private:
    // Tests reach the replay guard through it (to bound a key's life to a few frames and read what it took).
    friend struct KRCKaloRoomsServiceTestProbe;

    KRCPreMeetingService *PreMeetingService();
    // The helper registered under name, converted to T; null when absent or of another type.
    template <typename T> T *ServiceAs(const char *name);
    // owned: the bytes when this receive holds them in a text of its own (a decrypted payload); they then
    // become the framing notifications' value without a copy.
    int ParseDataAtDepth(const void *data, unsigned int length, int depth, Pmx::CStringT<char> *owned = nullptr);
    // The same decryption of a payload handed over as a text (moved out of its envelope: not copied again).
    bool DecryptData(Pmx::CStringT<char> &&payload, int algorithm, Pmx::CStringT<char> &plaintext);
    // Whether an opened AES-GCM payload of the link has a nonce new under the key; a replay's plaintext is emptied.
    bool TakeNonce(const Pmx::CStringT<char> &payload, Pmx::CStringT<char> &plaintext);
    // False when response is a handshake answer the link does not await (see AwaitingHandshakeAnswer).
    bool TakeHandshakeAnswer(const us::kalo::kalopresence::PTResponseProto &response);
    // Takes the encryption info; the nonces taken are forgotten when its key is another.
    void SetEncryptionInfo(const TX_webservice::KREncryptionInfo &encryption);
    // Close through the pre-meeting service, then tell its sinks kicked out and disconnected.
    // The sink lines name method, the operation that gives up the link.
    void KickOut(KPKickedOutReason reason, const char *callText, const char *method = __builtin_FUNCTION());
    // Calls fn on every live sink of the pre-meeting service; expired ones are counted, logged
    // under the list name "pPreMeetingService->GetSinks()" and dropped; the lines name method, the operation that
    // makes the call (the caller's own, unless given).
    template <typename Fn>
    void CallPreMeetingSinks(const char *callText, Fn &&fn, const char *method = __builtin_FUNCTION());
    void ReportConnectFailureTracking();
    template <typename T> void AddRoomService(const char *name, std::shared_ptr<T> service) {
        const Pmx::CStringT<char> key(name);
        // A helper whose class keeps the interface's empty tick has nothing to do on one: it is left out of the
        // tick's walk, which would otherwise visit every helper of every room on every heartbeat.
        if constexpr (std::is_same_v<decltype(&T::OnTimer), void (IKRCRoomService::*)()>)
            m_tickedServices.erase(key);
        else
            m_tickedServices.insert_or_assign(key, service.get());
        m_services.insert_or_assign(key, std::move(service));
    }

    Pmx::CStringT<char> m_roomID;
    Pmx::CStringT<char> m_accountJID;
    KRCConnectionChannel *m_pChannel = nullptr; // owned
    KRCParserManager m_parserManager;
    std::shared_ptr<KRCPreMeetingContext> m_pPreMeetingContext;
    std::shared_ptr<KRCMeetingContext> m_pMeetingContext;
    std::map<Pmx::CStringT<char>, std::shared_ptr<IKRCRoomService>> m_services;
    // The helpers of m_services with a tick of their own, in the same order of names (owned there).
    std::map<Pmx::CStringT<char>, IKRCRoomService *> m_tickedServices;
    KRCConnectionType m_connectionType = kKRCConnectionNone;
    KRCRoomConnectionInfo m_connectionInfo;
    TX_webservice::KREncryptionInfo m_encryptionInfo;
    KRCRoomSettings m_roomSettings;
    Pmx::OptionalField<Pmx::CStringT<char>> m_encryptedSessionKey;
    KRCStateMachine m_stateMachine;
    std::map<KRCPtEvent, Pmx::Time> m_pendingResponses;
    int32_t m_participantKVOCountdown = 2;

    // The nonces the link's key has taken: a frame sent again is dropped.
    KRCNonceGuard m_nonceGuard;
    bool m_fromLink = false; // the message being read came from the channel
    KRCRoomInfoForPairedController m_roomInfoForController;
    // The requests over the broker that wait for their answer.
    KRCUnansweredRequests m_unanswered;
    // The link's handshake requests and the answers they await.
    KRCAwaitedAnswer m_verifyAnswer;
    KRCAwaitedAnswer m_initAnswer;
    // The proof of a link taken up again: the meeting list request awaits its answer, or the room is paired again,
    // since m_proofSince.
    enum class LinkProof { None, Asked, PairingAgain };
    LinkProof m_proof = LinkProof::None;
    Pmx::Time m_proofSince;
    // The id the proof's request went out with: an answer that echoes another id (one to a probe sent before the link
    // went away, which the broker held for the controller's session) proves nothing of the room's session now.
    Pmx::CStringT<char> m_proofRequestId;
    // A request of the session's own (a probe) is going out: it is not one whose answer the application waits for.
    bool m_sendingProbe = false;
    // Sends the meeting list request as a probe of the session's own; returns the id it went out with.
    Pmx::CStringT<char> SendProbe();
    void OnTimerCheckProof(Pmx::Time now);
    // The room did not prove its session (why, for the log): it is paired again.
    void PairAgain(const char *why);
    // The room's list may have changed while its link was away: in a meeting, it is loaded again.
    void LoadParticipantsAgain();
    void EndProof() { m_proof = LinkProof::None; }
    // The silent-link watch.
    // Something came from the room since the watch last found the link not to be a verified one.
    bool m_watchLink = false;
    // The quiet-link request went out on the verified link at m_awaitingRoomSince and nothing has come since.
    bool m_awaitingRoom = false;
    Pmx::Time m_awaitingRoomSince;
    Pmx::Time m_lastHeardFrom; // when the room last sent something
};

} // namespace KRC

#include "KRService/KRCPreMeetingService.h"

template <typename Fn>
void KRC::KRCKaloRoomsService::CallPreMeetingSinks(const char *callText, Fn &&fn, const char *method) {
    KRCPreMeetingService *service = PreMeetingService();
    if (!service) {
        KRC_LOG_OBJ(4, this, method) << "Unsafe Call: ["
                                     << "pPreMeetingService"
                                     << "](nullptr) call " << callText;
        return;
    }
    CallSinksOf(service->GetSinks(), this, method, "pPreMeetingService->GetSinks()", callText, std::forward<Fn>(fn));
}

#include "KRService/KRCCompanionService.h"

template <typename Fn>
void KRC::KRCKaloRoomsService::CallCompanionSinks(const char *callText, Fn &&fn, const char *method) {
    KRCCompanionService *service = GetCompanionService();
    if (!service) return;
    CallSinksOf(service->GetSinks(), this, method, "pCompanionService->GetSinks()", callText, std::forward<Fn>(fn));
}
