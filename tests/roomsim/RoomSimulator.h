#pragma once
// A simulated room for tests and the demo, on loopback only.
//
// It plays the room end of a controller's link over plain TCP, TLS (a self-signed certificate made
// at run time; its SHA-256 fingerprint is handed out for pinning) or MQTT (a mosquitto broker, or a
// private ejabberd node whose MQTT service lets in only the room's and its controller's clients, that
// it starts on a free 127.0.0.1 port, where it plays both the broker-side "server" peer, which
// takes the controller's registration and reports the room online, and the room itself). Frames on
// TCP/TLS are a 4-byte big-endian length and one encoded KaloPresenceMessage; over MQTT one
// publication is one message.
//
// The room owns an RSA key pair made at run time and hands out its public key (Base64 of the DER
// SubjectPublicKeyInfo) for the controller's connection info. It learns the session key from the
// first encrypted message (RSA-OAEP-SHA256, key type THIRD_RANDOM_KEY), decrypts every message,
// answers the handshake (verify: a generic response; init: the init snapshot with room info,
// devices, outputs and, when in a meeting, the meeting snapshot), answers the room-level and
// meeting requests it knows (the others with a generic response), and keeps small state models
// (room status, meeting, participants, NDI, HWIO, pro-AV and Dante outputs) whose changes push the
// matching notifications. Answers go encrypted (AES-256-GCM, nonce(12) || ciphertext || tag(16))
// on a link whose controller encrypts, plain otherwise (over MQTT with a handshake token the
// controller must not encrypt: see Encryption).
//
// It checks what a room checks (token, connection type, request id "<room id>@<UTC time>",
// controller device info, one unchanging encrypted key, no plaintext once the key is known) and
// records each failure as a violation; it records every frame both ways, decoded.
//
// Threading: the simulator runs on threads of its own: one I/O thread that owns every link and all
// room state, plus libmosquitto's network thread for MQTT, which only hands messages over to the
// I/O thread. It never touches the caller's run loop and never waits for the caller's thread, so a
// test may drive the SDK's Pmx::RunLoop on its main thread (RunUntil with a predicate over
// Frames()/Requests()) and call any method here in between. Every public method may be called
// from any thread; those that change state or send run on the I/O thread and return once it has
// done so (called from the simulator's own thread, e.g. inside a request hook, they run at once).
// Delays are real time on the I/O thread; they do not follow the SDK's test clock.
// Many TCP/TLS rooms may instead share one I/O context that the caller runs (RoomSimOptions::sharedIo,
// RoomIoPool): each room then keeps to a strand of it, which stands for its I/O thread above.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDanteOffer.h"
#include "RoomMeetingPlay.h"
#include "RoomShareModel.h"
#include "RoomBreakoutModel.h"
#include "TestBroker.h"

namespace asio {
class io_context;
}

namespace roomsim {

namespace pb = us::kalo::kalopresence;

// prefix-<process id>-<n>, n counting the ids this process made: an MQTT client id no other room of any process has.
std::string UniqueClientId(const std::string &prefix);

class RoomDeviceModels;
class RoomScreenHardwareModels;
class RoomByodModel;
class RoomIntegrationModel;
class RoomCompanionModel;
class RoomCameraModel;
class RoomControlModel;
class RoomPhoneModel;
class RoomAudioModel;
struct DeviceOutcome;
class RoomContactModel;
class RoomWhiteboardCameraModel;
class RoomMediaDevices;
class RoomSettingsModel;
class RoomVideoModel;
class RoomWebinarModel;
class RoomPollModel;
class RoomChatModel;
class RoomQAModel;
class RoomWaitingRoomModel;
class RoomCaptionModel;
class RoomRecordingModel;
class RoomReactionModel;
class RoomSmartTagModel;
class RoomWhiteboardModel;

enum class Transport { Tcp, Tls, Mqtt };

// The start error of an MQTT room on a machine without the broker's binaries (a missing fixture, see
// RequireFixture.h); a broker that is there but does not start is a failure.
inline constexpr const char *kNoBrokerBinary = "no broker: mosquitto binary not found";
inline constexpr const char *kNoEjabberd = "no broker: ejabberd not installed";
inline bool MissingBroker(const std::string &startError) {
    return startError == kNoBrokerBinary || startError == kNoEjabberd;
}

// What the controller must do about encryption. Default: Auto over TLS (a pinned TLS link with a
// handshake token may go plain); over MQTT, Plain with a handshake token (the room speaks in the
// clear there, as the controller must), Required without one; Required over TCP. On a Plain link the
// room answers in the clear even to a controller that encrypts.
enum class Encryption { Default, Required, Auto, Plain };

struct RoomSimOptions {
    Transport transport = Transport::Tcp;
    Encryption encryption = Encryption::Default;
    // The room's identity: expected before "@" in every request id (empty: not checked).
    std::string roomId = "sim-room-1";
    std::string roomToken = "sim-room-token-0123456789";
    std::string roomName = "Simulated Room";
    // When not empty, the verify request must carry it as hand_shake_token.
    std::string handShakeToken;
    // VerifyConnectREQ.connection_type the room expects (8: third-party controller); -1: any.
    int expectedConnectionType = 8;
    // MQTT: the ids and the session token of the broker connection. The controller's client logs in with its id
    // and the token, the room's client ("room-sim-" and the room's client id) with its own id and the same token; a
    // broker that checks its clients (ejabberd) lets in these two.
    // Each room's own by default (the process id and a count in them): two rooms of a test, or of two tests that
    // run together on one broker, never take over each other's broker sessions.
    std::string controllerClientId = UniqueClientId("sim-controller");
    std::string roomClientId = UniqueClientId("sim-room-client");
    std::string mqttSessionToken = "sim-mqtt-session-token";
    // MQTT: the broker the room starts.
    kwebtest::BrokerKind broker = kwebtest::BrokerKind::Mosquitto;
    // MQTT: the port of a broker another simulated room runs, to share it as rooms share their cloud broker (0: the
    // room starts its own). A room on a shared broker answers only its own controller's registration.
    int sharedBrokerPort = 0;
    // MQTT, with sharedBrokerPort: the broker there (a node of a cluster the test runs, maybe behind a front at that
    // port) when it checks its clients; the room admits its own client and its controller's on it.
    kwebtest::TestBroker *admitOn = nullptr;
    // MQTT: when not empty, the room's client reaches the broker over TLS, trusting these certificate authorities
    // (PEM) for the broker's certificate, which must name 127.0.0.1.
    std::string brokerCaFile;
    bool mqttNeverOnline = false; // the server peer never reports the room online
    // MQTT: the room takes each registration of its controller as the start of a new session, also one while its
    // link is open (a controller that took its broker session up again): the link's keys are dropped and the room
    // answers nothing, and sends nothing, until the controller's next verify; it says no count. Otherwise (as the
    // room protocol document asks) the link goes on and only a verify starts a new session.
    bool newSessionAtRegistration = false;
    // MQTT: a room whose link goes on through a registration again says its count then, in a meeting (with which
    // the controller would load the list again of its own accord), as the room protocol document once asked; false:
    // a room that says nothing more than the presence report, whose list the controller must load again itself.
    bool countWhenRegisteredAgain = true;
    // MQTT: the keep-alive of the room's broker connection (5 s at least, as the client library takes). The broker
    // drops a client that has sent nothing for one and a half of it and hands on the client's will: the server
    // peer's report that the room is offline. So a room that hangs (Hang) is reported lost within that bound.
    int mqttKeepAliveSeconds = 10;
    bool startInMeeting = false;
    // A laptop is plugged in and the room is in BYOD mode already; its connect answer says so.
    bool startInByod = false;
    // How a join goes (password, waiting for the host, refusal, connect error).
    MeetingPlayOptions meeting;
    // Dante output: offered or not, and a local device the room has from the start.
    DanteOffer dante;
    // When not empty, the connect answer tells the third-party controller the room's names and this personal
    // meeting number.
    std::string personalMeetingNumber;
    // The room lets its controller rename the meeting's participants (a room that does not refuses a rename).
    bool renamesParticipants = false;
    int rsaBits = 2048;
    // TCP/TLS: when set, the room's links and state live on this context, which the caller runs, instead of on a
    // thread of the room's own, so that many rooms are served by a few threads (RoomIoPool) and a message to a
    // sleeping room wakes no thread of its own. The context must be running when the room is made and while it is
    // used; its threads may be stopped and joined before the room is destroyed, or the room destroyed while they
    // run. An MQTT room refuses it (Start() fails).
    asio::io_context *sharedIo = nullptr;
    // The frames the room keeps on record (Frames(), Requests() ...): past it the oldest go, and DroppedFrames() counts
    // them. A process that plays a thousand rooms for a long run keeps few.
    size_t maxRecordedFrames = 20000;
    // TCP/TLS: the bytes a link may hold unsent while its controller does not read; past it the room drops the link
    // (closes it, as a device whose send buffer is full drops its peer) and LinksDroppedUnread() counts it.
    size_t maxUnsentBytes = 1u << 20;
    // TCP/TLS: a link that holds maxUnsentBytes unsent is kept, and the room's next send (PushEnvelope,
    // PushPtNotification, PushMeetingNotification, SendRawMessage) waits until its controllers have read half of it,
    // as a device's send on a full socket waits for a slow reader. A send the room makes on its own thread (an
    // answer, a hook) never waits.
    bool blockWhenUnread = false;
    // The room's answers to room-level requests carry the request back in pt_request_data (its request id among it);
    // false: they carry none, as the echo is optional.
    bool echoRequests = true;
};

// Everything a controller needs to reach this room.
struct ConnectionInfo {
    Transport transport = Transport::Tcp;
    std::string host;              // "127.0.0.1"
    int port = 0;                  // the room's port (TCP/TLS) or the broker's (MQTT)
    std::string address;           // "tcp|pkg|rlb://127.0.0.1:<port>" / "ssl|pkg|rlb://..."; empty for MQTT
    std::string fingerprint;       // TLS: SHA-256 of the certificate's DER, 32 raw bytes
    std::string fingerprintBase64; // the same, Base64 (the form of the web's "krCertFgp")
    std::string certificatePem;    // TLS: the certificate itself, for a test that trusts it as a CA
    std::string publicKey;         // Base64 DER SubjectPublicKeyInfo of the room's RSA key
    std::string encryptAlgorithm;  // "RSA256"
    std::string roomId, roomToken, handShakeToken;
    std::string mqttUrl; // "mqtt://127.0.0.1:<port>" (MQTT only)
    std::string mqttSessionToken, controllerClientId, roomClientId;
    // One JSON object on one line (what krc-room-sim prints); secrets are included: it is a fixture.
    std::string ToJson() const;
};

// Participants coming and going while a meeting runs (StartChurn).
struct ChurnPlan {
    int joins = 10;
    int leaves = 10;
    std::chrono::milliseconds interval{100};
    int batches = 10;
};

enum class Direction { In, Out };

// One message on a link, as it went on the wire and decoded.
struct Frame {
    Direction direction = Direction::In;
    int link = 0;             // 1, 2, ... in the order links were opened
    std::string wire;         // the message bytes (without the length prefix)
    bool encrypted = false;   // wire was an ENCRYPTED_MESSAGE
    int algorithm = -1;       // its algorithm (-1: plain or absent)
    std::string encryptedKey; // its encrypted_key text
    bool decoded = false;     // envelope holds the (decrypted) message
    pb::KaloPresenceMessage envelope;
    std::string fault; // outgoing: the name of the fault applied, empty if none
    std::chrono::steady_clock::time_point at;

    bool IsPtRequest(int event = -1) const;
    bool IsMeetingRequest(int event = -1) const;
    bool IsPtResponse(int event = -1) const;
    bool IsPtNotification(int event = -1) const;
    bool IsMeetingNotification(int event = -1) const;
};

struct Violation {
    int link = 0;
    std::string what;
};

enum class FaultKind {
    Drop,              // no answer at all
    Delay,             // answer after `value` milliseconds
    ErrorResult,       // generic answer with common_res.result = `value`
    MissingSubMessage, // the answer's payload left out (pt_response / init_connect / meeting_response ...)
    CloseMidStream,    // write half of the answer's frame, then close the link
    ReplyPlaintext,    // answer unencrypted on an encrypted link
    ReplyCbc,          // answer encrypted with AES-256-CBC (algorithm AES) under the session key and IV
    UnknownAlgorithm,  // answer encrypted, with algorithm = `value` (default 7)
    AlgorithmAbsent,   // answer encrypted with GCM but without the algorithm field
    BadGcmTag,         // answer encrypted with a GCM tag that does not verify
    Garbage,           // instead of the answer, a frame of bytes that do not decode
    Oversize,          // instead of the answer, a frame header announcing 1 MiB (more than a link takes)
    Nested,            // answer wrapped in `value` levels of encryption (default 5)
    // As a transport that delivers at least once: these two apply beside one fault of the kinds above.
    Duplicate, // the message is sent again right after itself, `value` more times (default 1)
    Late,      // an answer: the room's last answer of the same event on the link is sent again, late, before this one
               // (`value` 1: after it); the first answer of an event has none
};

// A fault applies to the next outgoing message that matches: an answer to room-level event
// `ptEvent` or meeting event `meetingEvent`; with both -1, any outgoing message (answer or
// notification). `times`: how many messages it affects (0: all). A message takes the first matching fault of the
// kinds that change or replace it, and besides it the first matching Duplicate and the first matching Late.
struct Fault {
    FaultKind kind = FaultKind::Drop;
    int ptEvent = -1;
    int meetingEvent = -1;
    int times = 1;
    int value = 0;
};

const char *FaultName(FaultKind kind);
// "drop", "delay", ... (the names FaultName gives); false for an unknown name.
bool ParseFaultName(const std::string &name, FaultKind &kind);

class RoomSimulator {
public:
    explicit RoomSimulator(RoomSimOptions options = RoomSimOptions());
    ~RoomSimulator();
    RoomSimulator(const RoomSimulator &) = delete;
    RoomSimulator &operator=(const RoomSimulator &) = delete;

    // Listens (TCP/TLS) or starts the broker and its MQTT peers. False with error() on failure;
    // over MQTT without a mosquitto binary error() starts with "no broker".
    bool Start();
    void Stop();
    const std::string &error() const;
    const RoomSimOptions &options() const;
    ConnectionInfo connectionInfo() const;

    // ---- Recording ----
    std::vector<Frame> Frames() const;
    // Every frame recorded since the start, both directions, whether the record still keeps it or not (as
    // DroppedFrames(), ClearRecords() leaves it): Frames() holds the last of them.
    size_t FrameCount() const;
    size_t DroppedFrames() const;        // frames let go as the record was full (RoomSimOptions::maxRecordedFrames)
    std::vector<Frame> Requests() const; // incoming PT_REQUEST / MEETING_REQUEST frames
    // MQTT: another simulated room now shares this room's broker (see RoomSimOptions::sharedBrokerPort); from now on
    // this room answers only its own controller's registration.
    void ShareBroker();
    // ---- The room's loss and restart ----
    // The room is lost: over TCP/TLS it stops hearing and answering, and its links stay open (no FIN, as when its
    // network or machine goes); over MQTT its client dies, so the broker sends the controller the client's will: the
    // server peer's presence report 0, as the service reports a room whose client is gone.
    void Lose();
    // The room hangs, as a process stopped with SIGSTOP: it hears and answers nothing and its links stay open (no
    // FIN, no goodbye); over MQTT its client also stops talking to the broker, keep-alive included, so the broker
    // drops it at its keep-alive bound (RoomSimOptions::mqttKeepAliveSeconds) and hands on its will, the server
    // peer's presence report 0. Lost() is true from now on; Restart() brings the room back.
    void Hang();
    bool Lost() const;
    // The room starts again with the same key, certificate, port, ids and tokens, so that a controller pairs again
    // without a new pairing: its links close (TCP/TLS with a FIN; over MQTT its client leaves with its will), it
    // leaves any meeting, then listens again or joins the broker again. Also after Lose(). False with error() when it
    // cannot listen or reach the broker.
    bool Restart();
    // MQTT, on the broker this room started: the broker restarts on the same port; the room's client joins it again
    // and subscribes again. MqttSessions() counts the room's broker connections whose subscriptions were
    // acknowledged (1 after Start()). False when the room runs no broker or it did not come back.
    bool RestartBroker();
    // MQTT, on the broker this room started: the broker is killed (no client hears a DISCONNECT) and stays away until
    // StartBrokerAgain() starts it on the same port, where the room's client joins it again as after a restart. False
    // when the room runs no broker, or it did not come back.
    bool StopBroker();
    bool StartBrokerAgain();
    // MQTT, on the broker this room started: the broker freezes (SIGSTOP: its connections stay open, nothing answers)
    // until ThawBroker (SIGCONT), as a frozen node or a pulled cable looks to its clients. False when the room runs no
    // broker.
    bool FreezeBroker();
    bool ThawBroker();
    int MqttSessions() const;
    // MQTT: the room's client leaves its own topic (false) or takes it again (true), as a room moving between the
    // nodes of a broker cluster is for a moment subscribed nowhere, and waits for the broker's acknowledgement.
    // False when the room has no client on the broker or the acknowledgement did not come within 10 s.
    bool SubscribeRoomTopic(bool subscribed);
    // The requests without those a controller sends on its own: the participant-list pages while a meeting runs and
    // the meeting-list requests to a quiet room over a direct link; and
    // the last of them decoded (an empty envelope when there is none).
    std::vector<Frame> OwnRequests() const;
    pb::KaloPresenceMessage LastRequest() const;
    int CountPtRequests(int event) const;
    std::vector<Violation> Violations() const;
    void ClearRecords();
    int OpenLinks() const; // links open now
    int LinksSeen() const; // links opened so far
    // Links the room dropped because their controller left too much unsent (RoomSimOptions::maxUnsentBytes).
    int LinksDroppedUnread() const;
    // The session keys the room learned from its controllers, one a link that sent encrypted, oldest first.
    // Secrets: for comparing, never for printing.
    std::vector<std::string> SessionKeys() const;
    // Number of init snapshots answered (handshakes completed from the room's view).
    int InitAnswers() const;
    // Requests the room left unanswered because their link's session had not been verified yet
    // (newSessionAtRegistration).
    int IgnoredBeforeVerify() const;
    // Called on the I/O thread for every incoming request, after the checks and before the answer.
    void SetRequestHook(std::function<void(const Frame &)> hook);
    // Blocks the calling thread (real time) until pred holds; for tests that do not drive a run loop.
    bool WaitFor(const std::function<bool()> &pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // ---- Faults ----
    void AddFault(const Fault &fault);
    void ClearFaults();
    // MQTT: the server peer reports the room online (true) or offline (false) now; while set to
    // never online, registrations get no presence answer.
    void SetMqttNeverOnline(bool never);
    void ReportMqttPresence(bool online);

    // ---- Scripting (all open links whose controller has spoken; encrypted as the link is) ----
    void PushEnvelope(const pb::KaloPresenceMessage &envelope);
    void PushPtNotification(const pb::PTNotificationProto &notification);
    void PushMeetingNotification(const pb::MeetingNotificationProto &notification);
    // Raw bytes as one framed message (TCP/TLS) or one publication (MQTT), no encryption.
    void SendRawMessage(const std::string &bytes);
    // Raw bytes on the stream, no framing (TCP/TLS only).
    void SendRawBytes(const std::string &bytes);
    void SendGarbage();
    void SendOversizeFrame();
    void CloseLinks();
    // The room turns the controller away: PT_OTHER_DEVICE_LOGIN with kick_out_controller (reason,
    // description), then (MQTT) the server's "kickedout" message, then the link is closed.
    void KickOut(int reason = 21, const std::string &description = "removed by the room");
    // Another device took the room: PT_OTHER_DEVICE_LOGIN with login_device_type (and the
    // maximum-of-connections flag).
    void OtherDeviceLoggedIn(int deviceType = 1, bool reachedMaxConnection = false);

    // ---- State models (each change pushes its notification) ----
    // PTMeetingStatus.PTCallStatus: 0 not in meeting, 1 connecting, 2 in meeting, 3 logged out.
    void SetRoomStatus(int callStatus);
    int RoomStatus() const;
    void StartMeeting(const std::string &meetingId = "123456789", const std::string &name = "Simulated meeting");
    void EndMeeting();
    bool InMeeting() const;
    // The room starts a webinar (a meeting marked a webinar, its breakout rooms enabled): panelistsInBackstage
    // participants join and wait in the backstage, and attendees (at most 10,000) view it; false while in a meeting.
    bool StartWebinar(int attendees, int panelistsInBackstage = 0);
    // ---- Meetings (RoomMeetingPlay) ----
    // Start and join requests take the room through connecting to in meeting (the join as the
    // meeting options say); the exit request and HostEndsMeeting() end it.
    void SetMeetingPlay(const MeetingPlayOptions &options);
    MeetingPhase Phase() const;
    std::string MeetingId() const;
    int WrongPasswords() const;
    // The room starts a meeting by itself (going to be in a meeting, connecting, in meeting, snapshot).
    void RoomStartsMeeting(const std::string &meetingId = "555000111", const std::string &name = "Room meeting");
    // The host arrives while a join waits for the host.
    void HostJoins();
    // The host admits the room while a join waits in the waiting room (MeetingPlayOptions::waitingRoom).
    void AdmitRoom();
    // ---- The meeting's waiting room (RoomWaitingRoomModel) ----
    // count participants join straight into the waiting room (in a meeting only); returns their ids.
    std::vector<int> WaitParticipants(int count);
    // Reads or changes the waiting room and the meeting's waiting-room flags of the room model.
    void WaitingRoom(const std::function<void(RoomWaitingRoomModel &, RoomModel &)> &change);
    // The host ends the meeting: exit notification, end info (errorCode), not in meeting.
    void HostEndsMeeting(int errorCode = 0, const std::string &info = "The host has ended this meeting");
    // Prompts; the controller's answers are recorded in PromptAnswers().
    void ShowConsent(int consentType);
    void ShowCombinedConsent(int64_t consentType);
    void ShowRecordingConsent();
    // A customised disclaimer of this sub type; the answer must name it, and withdraws it.
    void ShowCustomizedDisclaimer(int subType);
    std::vector<PromptAnswer> PromptAnswers() const;
    void AddParticipant(int userId, const std::string &name);
    // count participants in one batch notification: firstUserId, then ids `step` apart (by default 1024: one person
    // each; a step below 1024 numbers several entries of one person, as a room that keys people otherwise does).
    void AddParticipants(int firstUserId, int count, int step = RoomModel::UserId(1, 0));
    void RemoveParticipant(int userId);
    int ParticipantCount() const;
    // ---- The meeting's participants (RoomParticipantsModel) ----
    // The room answers list requests page by page (50 at a time, present participants, then those who
    // left); the meeting's snapshot carries the first page. Each change below pushes what a room pushes
    // for it; each needs a meeting (outside one nothing happens and the result is empty or false).
    // count new participants join in one batch, with user ids as the room gives them (a person number
    // above the low 10 bits, the stream in them); the room holds at most 10,000. Returns their ids.
    std::vector<int> JoinParticipants(int count);
    // The present participants with these ids leave in one batch; others are skipped.
    void LeaveParticipants(const std::vector<int> &userIds);
    // The ids of the count longest-present participants other than the room itself and the host.
    std::vector<int> LongestPresent(int count) const;
    // Churn: every interval one batch in which `leaves` of the longest-present participants (never the
    // room itself or the host) leave and `joins` new ones join, `batches` times (a new plan replaces a
    // running one; the meeting's end stops it).
    void StartChurn(const ChurnPlan &plan);
    void StopChurn();
    bool ChurnRunning() const;
    // False when userId is not present.
    bool ChangeHost(int userId);
    bool SetParticipantMuted(int userId, bool muted);
    bool SetHandRaised(int userId, bool raised);
    // The participant comes back on another stream (same person, other low 10 bits); its new id, or 0.
    int ChangeParticipantId(int userId);
    // The participant's record changes as `change` says (its id stays) and the room pushes the update; false when
    // userId is not present.
    bool UpdateParticipant(int userId, const std::function<void(pb::MeetingUserItem &)> &change);
    // The room's participant count notice (controllers reload the list from its start).
    void NotifyParticipantCount();
    // From now on the room's pages and meeting snapshot state these counts of participants present and of those who
    // left instead of how many it has (-1: how many it has), as a room whose count disagrees with its list; the
    // meeting snapshot lists its first snapshotEntries participants (0: all; 50 unless set).
    void StateParticipantCounts(int present, int left = -1);
    void SetSnapshotEntries(int snapshotEntries);
    // The room sends its meeting snapshot again (the meeting is ready), as it does when it enters a meeting.
    void PushMeetingSnapshot();
    // The present participants in the order the room pages them, and those who left in the order they left.
    std::vector<pb::MeetingUserItem> ParticipantList() const;
    std::vector<pb::MeetingUserItem> LeftParticipantList() const;
    // While set, every output assignment (NDI pin, HWIO assignment, Dante binding) is refused.
    void SetRefuseAssignments(bool refuse);
    // While set, every output assignment is taken in silence: the room neither does it nor answers it (with `take`,
    // a HWIO assignment or an NDI pin, unpin or kept source is done all the same and only its answer is lost).
    void SetIgnoreAssignments(bool ignore, bool take = false);
    void SetNdiSettings(const pb::NDIUsageSettings &settings);
    void SetNdiDevices(const std::vector<pb::MediaDeviceInfo> &devices);
    void SetHwioInfo(const pb::HWIOInfo &info);
    void SetProAvOverlay(const pb::ProAVVideoOverlaySettings &settings);
    void SetProAvUnassigned(const pb::ProAVUnassignedBehavior &behavior);
    void SetDanteDevices(const std::vector<pb::NetworkAudioDeviceInfo> &devices);
    pb::NDIUsageSettings NdiSettings() const;
    pb::HWIOInfo HwioInfo() const;
    pb::ProAVVideoOverlaySettings ProAvOverlay() const;
    pb::ProAVUnassignedBehavior ProAvUnassigned() const;
    std::vector<pb::NetworkAudioDeviceInfo> DanteDevices() const;
    // The room's calendar: replacing it pushes the new list; the room shows the auto-release alert
    // of the booking at index; the phase of the last upcoming-meeting alert request (-1 none).
    void SetCalendar(const std::vector<pb::PTMeetingListItem> &bookings);
    std::vector<pb::PTMeetingListItem> Calendar() const;
    void ShowAutoReleaseAlert(int index);
    int LastUpcomingAlertPhase() const;
    // Runs inspect on the simulator's thread with the NDI, HWIO and network-audio models.
    void InspectDevices(const std::function<void(const RoomDeviceModels &)> &inspect) const;
    // The room's microphones, speakers and cameras with their selection and volumes.
    pb::PTSettingsDeviceInfos MediaDevices() const;
    // The audio devices' settings and tests, the camera choices, and the room's own settings: read or change on the
    // room's thread (a change pushes nothing by itself).
    void EditMediaDevices(const std::function<void(RoomMediaDevices &)> &edit);
    void EditSettings(const std::function<void(RoomSettingsModel &)> &edit);
    // The controller's generic settings as the room holds them.
    pb::PTGenericSettingsInfo GenericSettings() const;
    // Runs inspect on the simulator's thread with the screen and hardware models.
    void InspectScreensAndHardware(const std::function<void(const RoomScreenHardwareModels &)> &inspect) const;
    // Runs inspect on the simulator's thread with the bring-your-own-device model.
    void InspectCompanion(const std::function<void(const RoomCompanionModel &)> &inspect) const;
    void InspectByod(const std::function<void(const RoomByodModel &)> &inspect) const;
    void EditCompanion(const std::function<void(RoomCompanionModel &)> &edit);
    // The room's integration meetings: read or change on the room's thread.
    void EditIntegration(const std::function<void(RoomIntegrationModel &)> &edit);
    void InspectCameras(const std::function<void(const RoomCameraModel &)> &inspect) const;
    // The room's sharing and layout, read or changed on the room's thread.
    void Sharing(const std::function<void(RoomShareModel &)> &change);
    // The control system: push its whole device list and its scene list as a room does to a new controller.
    void PushControlSystem();
    void InspectRoomControl(const std::function<void(const RoomControlModel &)> &inspect) const;
    // The SIP phone: act runs on the simulator's thread with the phone model (an incoming call, the far
    // end answering or hanging up, a new voicemail ...) and the notices it adds are pushed, in order.
    void Phone(const std::function<void(RoomPhoneModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    void InspectPhone(const std::function<void(const RoomPhoneModel &)> &inspect) const;
    // The meeting's audio: act runs on the simulator's thread with the audio model (read its state, or play what the
    // far end or the host does); the notices it adds are pushed, in order.
    void Audio(const std::function<void(RoomAudioModel &, DeviceOutcome &)> &act);
    // The chat directory: push what a room tells a controller that connects (connection result, own
    // presence, the directory's counts, favourites, home-screen contacts, cloud-contact folders).
    void PushDirectory();
    void InspectContacts(const std::function<void(const RoomContactModel &)> &inspect) const;
    void InspectWhiteboardCameras(const std::function<void(const RoomWhiteboardCameraModel &)> &inspect) const;
    // The room's own video and virtual backgrounds: act runs on the simulator's thread (a changed list, a
    // withdrawn one ...) and the notices it adds are pushed, in order.
    void Video(const std::function<void(RoomVideoModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    void InspectVideo(const std::function<void(const RoomVideoModel &)> &inspect) const;
    // The webinar (RoomWebinarModel): act changes it and lists what the room pushes to every controller.
    void Webinar(const std::function<void(RoomWebinarModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    // The meeting's polls (RoomPollModel) and its Q&A (RoomQAModel): act changes them and lists what the room
    // pushes to every controller.
    void Polls(const std::function<void(RoomPollModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    void QA(const std::function<void(RoomQAModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    // The meeting's chat (RoomChatModel), the same way.
    void Chat(const std::function<void(RoomChatModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    // Captions and their privacy alerts (RoomCaptionModel), recording and its start disclaimer (RoomRecordingModel): act
    // reads or changes the model on the simulator's thread and lists what the room pushes to every controller.
    void Captions(const std::function<void(RoomCaptionModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    void Recording(const std::function<void(RoomRecordingModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    // Reactions (RoomReactionModel), the same way.
    void Reactions(const std::function<void(RoomReactionModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    // Smart tags (RoomSmartTagModel), the same way.
    void SmartTags(const std::function<void(RoomSmartTagModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    // Whiteboards (RoomWhiteboardModel), the same way.
    void Whiteboards(const std::function<void(RoomWhiteboardModel &, std::vector<pb::KaloPresenceMessage> &)> &act);
    // The snapshot an init request gets now.
    pb::InitConnectRES InitSnapshot() const;
    // The meeting's breakout rooms: act runs on the simulator's thread with the breakout model (open or close the
    // rooms, read where the room is); the notices it adds are pushed, in order.
    void Breakout(const std::function<void(RoomBreakoutModel &, DeviceOutcome &)> &act);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace roomsim
