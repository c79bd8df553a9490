/*
 * Plays one meeting room on the loopback interface: it takes controllers over TCP, TLS or an MQTT
 * broker, answers their requests and pushes notifications. A message goes from a stream connection
 * or OnMqtt into OnMessage, is decrypted and recorded, and reaches HandlePt or HandleMeeting,
 * where the first model that takes it shapes the answer. Outgoing envelopes pass Send and
 * SendWith, which apply the planned faults. The room's state belongs to Impl's strand, so the
 * public methods hop there with Run, while the records that tests poll are guarded by the mutex
 * rec. Start has to succeed before a controller can connect.
 */
#include "RoomSimulator.h"
#include "RoomProAvSettings.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <thread>

#include <unistd.h>

#include <asio.hpp>
#include <asio/ssl.hpp>
#include <json/json.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>

#include "FreePort.h"
#include "RoomAudioModel.h"
#include "RoomByodModel.h"
#include "RoomCameraModel.h"
#include "RoomCompanionModel.h"
#include "RoomContactModel.h"
#include "RoomControlModel.h"
#include "RoomCrypto.h"
#include "RoomDeviceModels.h"
#include "RoomEnvelope.h"
#include "RoomIntegrationModel.h"
#include "RoomMediaDevices.h"
#include "RoomMeetingList.h"
#include "RoomParticipantsModel.h"
#include "RoomVideoModel.h"
#include "RoomChatModel.h"
#include "RoomPollModel.h"
#include "RoomQAModel.h"
#include "RoomWebinarModel.h"
#include "RoomWaitingRoomModel.h"
#include "RoomCaptionModel.h"
#include "RoomRecordingModel.h"
#include "RoomReactionModel.h"
#include "RoomSmartTagModel.h"
#include "RoomWhiteboardModel.h"
#include "RoomModel.h"
#include "RoomPhoneModel.h"
#include "RoomScreenHardwareModels.h"
#include "RoomSettingsModel.h"
#include "RoomWhiteboardCameraModel.h"
#include "TestPki.h"

namespace roomsim {

// The process id keeps ids of parallel processes apart and the counter those within one process.
// With prefix "room" in process 4242 the first two calls give "room-4242-1" and "room-4242-2". The
// counter is atomic, so threads may call this at the same time without getting the same number.
std::string UniqueClientId(const std::string &prefix) {
    static std::atomic<unsigned> made{0};
    return prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
}

namespace {

using Tcp = asio::ip::tcp;
using TlsStream = asio::ssl::stream<Tcp::socket>;
// The largest frame body the room accepts, 512 KiB. ReadHeader closes the link for a longer
// announced length, so 524288 still passes and 524289 does not. The oversize faults build on the
// same constant to be sure of exceeding it.
constexpr uint32_t kMaxFrame = 524288;
// Registrations from controllers arrive on this one topic, whichever room they are meant for. Data
// for a room arrives on ControllerTopic(roomClientId) instead, and OnMqtt tells the two apart by
// comparing the topic.
constexpr const char *kServerTopic = "km/kr/controller/server";
constexpr const char *kServerPeerId = "server";

std::string ControllerTopic(const std::string &id) { return "km/kr/controller/" + id; }

// Puts the body length in front as four bytes, most significant first, which is the form
// ReadHeader decodes. A payload of 300 bytes gets the prefix 00 00 01 2C, as 300 is 1 * 256 + 44.
std::string FrameBytes(const std::string &payload) {
    const uint32_t len = static_cast<uint32_t>(payload.size());
    std::string out{char(len >> 24), char(len >> 16), char(len >> 8), char(len)};
    return out + payload;
}

std::string Serialize(const pb::KaloPresenceMessage &m) {
    std::string out;
    m.SerializeToString(&out);
    return out;
}

// Bytes that no protobuf reader accepts: a varint of more than ten bytes.
std::string GarbageBytes() {
    std::string bytes(12, '\xff');
    bytes.append("not a message");
    return bytes;
}

// One accepted TCP or TLS connection: reads frames, writes queued byte strings in order. A controller that leaves
// more than maxUnsent bytes unread has its link dropped (Overran()), as a device with a full send buffer drops it;
// a blocking link (blockWhenFull) keeps them, and its room's sender waits instead (onUnsent tells it what is queued).
class StreamConn {
public:
    virtual ~StreamConn() = default;
    virtual void Start() = 0;
    virtual void Write(std::string bytes, bool closeAfter) = 0;
    virtual void Close() = 0;
    bool Overran() const { return overran; }
    // The three callbacks are set by Accept before Start, so that no event is lost between them.
    // onClosed is called at most once for a connection, because Closed returns early when the
    // connection is already marked closed.
    std::function<void(std::string)> onMessage;
    std::function<void(const std::string &)> onClosed;
    // The change of the bytes the link holds unsent: more queued (positive), sent or let go with the link (negative).
    std::function<void(std::ptrdiff_t)> onUnsent;
    // The default of 1 MiB stands until Accept replaces it with the room's own option. The limit
    // counts bytes waiting in this process, including the write under way, and not those the
    // socket has already taken.
    size_t maxUnsent = 1u << 20;
    bool blockWhenFull = false;

protected:
    bool overran = false;
};

// Carries the framing for both socket kinds; S is either a plain socket or a TLS stream around
// one. Handlers hold a shared_ptr to the connection, so it outlives the links map's interest in it
// until its last read or write has completed. It has no lock of its own and relies on its handlers
// running on the room's strand.
template <typename S> class StreamConnT : public StreamConn, public std::enable_shared_from_this<StreamConnT<S>> {
public:
    // Passes its arguments straight to the stream: a plain connection takes the accepted socket, a
    // TLS one the socket and the TLS context. Reading cannot begin here, since shared_from_this
    // works only once a shared_ptr owns the object; that is why Start is a separate step.
    template <typename... A> explicit StreamConnT(A &&...args) : m_stream(std::forward<A>(args)...) {}

    void Start() override {
        auto self = this->shared_from_this();
        // A TLS link reads its first frame only after the handshake has succeeded. A failed
        // handshake ends in Closed, so the link is reported closed without having heard a message.
        if constexpr (std::is_same_v<S, TlsStream>) {
            m_stream.async_handshake(asio::ssl::stream_base::server, [self](std::error_code ec) {
                if (ec) return self->Closed("TLS handshake failed: " + ec.message());
                self->ReadHeader();
            });
        } else {
            ReadHeader();
        }
    }

    void Write(std::string bytes, bool closeAfter) override {
        if (m_closed) return;
        // The check counts what is queued plus the new bytes. With a limit of 1000 and 900 unsent,
        // a write of 100 is queued and one of 101 drops the link. The overran flag has to be set
        // before Close, because Close calls onClosed at once and Accept's handler asks Overran()
        // there.
        if (!blockWhenFull && m_unsent + bytes.size() > maxUnsent) {
            overran = true;
            return Close();
        }
        m_unsent += bytes.size();
        Unsent(static_cast<std::ptrdiff_t>(bytes.size()));
        // Queued rather than written directly, since one stream may have only one async_write
        // under way at a time. The bytes keep their place in the deque until they are sent: adding
        // at the back leaves references to the front element valid.
        m_out.emplace_back(std::move(bytes), closeAfter);
        if (!m_writing) WriteNext();
    }

    // Shuts the socket down at once and lets go of what is still queued. To close after the queued
    // data, call Write with closeAfter instead, as CloseAll does.
    void Close() override {
        if (m_closed) return;
        std::error_code ignored;
        m_stream.lowest_layer().shutdown(Tcp::socket::shutdown_both, ignored);
        m_stream.lowest_layer().close(ignored);
        Closed("closed by the room");
    }

private:
    // Every end of a connection comes through here: a failed handshake, a read or write error, an
    // oversized header or the room's own Close. The first call wins and its reason is the one
    // reported; later ones, such as the cancelled read after a close, find m_closed set and do
    // nothing.
    void Closed(const std::string &why) {
        if (m_closed) return;
        m_closed = true;
        std::error_code ignored;
        m_stream.lowest_layer().close(ignored);
        // What was never sent goes now; a write under way keeps its buffer, the front, until its handler runs.
        if (m_writing && !m_out.empty())
            m_out.erase(m_out.begin() + 1, m_out.end());
        else
            m_out.clear();
        // Takes this link's whole remainder out of the room's total in one step. Without it a
        // blocking room's sender would go on waiting for bytes that nobody will send any more.
        // WriteNext's handler skips its own subtraction once m_closed is set, so nothing is
        // subtracted twice.
        Unsent(-static_cast<std::ptrdiff_t>(m_unsent));
        m_unsent = 0;
        if (onClosed) onClosed(why);
    }

    void Unsent(std::ptrdiff_t change) {
        if (change != 0 && onUnsent) onUnsent(change);
    }

    // Reads one frame, hands it over and only then asks for the next header, so the messages of
    // one link are handled one by one in the order they came. A frame of length zero is legal
    // here: it yields an empty message, which OnMessage then records as one that does not decode.
    void ReadHeader() {
        auto self = this->shared_from_this();
        asio::async_read(m_stream, asio::buffer(m_header), [self](std::error_code ec, size_t) {
            if (ec) return self->Closed(ec == asio::error::eof ? "closed by the controller" : ec.message());
            // Each byte is widened to uint32_t before the shift, as a shift of a promoted int by
            // 24 could reach the sign bit. The bytes 00 00 01 2C give 256 + 44 = 300.
            const uint32_t len = (uint32_t(self->m_header[0]) << 24) | (uint32_t(self->m_header[1]) << 16) |
                                 (uint32_t(self->m_header[2]) << 8) | self->m_header[3];
            // Checked before the body is allocated, so an announced length cannot make the room
            // reserve more than kMaxFrame bytes.
            if (len > kMaxFrame) return self->Closed("frame over 512 KiB from the controller");
            self->m_body.assign(len, '\0');
            asio::async_read(self->m_stream, asio::buffer(self->m_body), [self](std::error_code e, size_t) {
                if (e) return self->Closed(e.message());
                // A frame read just before the room closed the link is not heard.
                if (self->m_closed) return;
                if (self->onMessage) self->onMessage(std::move(self->m_body));
                // The message handler may itself have closed the link, for example through a fault
                // or by overrunning the unsent limit, and then no further read may be started.
                if (!self->m_closed) self->ReadHeader();
            });
        });
    }

    // Sends the front of the queue and calls itself again from the completion handler until the
    // queue is empty. m_writing stays true for that whole run, which is how Write knows that it
    // need only append.
    void WriteNext() {
        if (m_out.empty() || m_closed) {
            m_writing = false;
            return;
        }
        m_writing = true;
        auto self = this->shared_from_this();
        asio::async_write(m_stream, asio::buffer(m_out.front().first), [self](std::error_code ec, size_t) {
            // Read before pop_front, which destroys the element. The same holds for the size taken
            // off m_unsent below.
            const bool closeAfter = self->m_out.front().second;
            if (!self->m_closed) {
                self->m_unsent -= self->m_out.front().first.size();
                self->Unsent(-static_cast<std::ptrdiff_t>(self->m_out.front().first.size()));
            }
            self->m_out.pop_front();
            if (ec) return self->Closed(ec.message());
            // The close follows the completed write, so everything queued ahead of the marked
            // entry has gone to the socket first.
            if (closeAfter) return self->Close();
            self->WriteNext();
        });
    }

    S m_stream;
    std::array<unsigned char, 4> m_header{};
    std::string m_body;
    std::deque<std::pair<std::string, bool>> m_out;
    size_t m_unsent = 0; // the bytes in m_out
    bool m_writing = false;
    bool m_closed = false;
};

// One session with a controller, over a connection or over the broker. A link is never taken out
// of the links map when it closes, only marked with open = false, so ids held by timers, callbacks
// and mqttLinks still lead to an entry. Exactly one of conn and mqttController is used, and the
// send paths choose by testing conn.
struct Link {
    int id = 0;
    std::shared_ptr<StreamConn> conn; // TCP/TLS
    std::string mqttController;       // MQTT: the controller's client id
    bool open = true;
    // Pushes go only to links with this flag (Spoken). Before the first message the room cannot
    // tell whether the controller expects encrypted messages and has no session key to use.
    bool spoke = false;    // a message arrived: the room knows how to answer
    bool encrypts = false; // the controller encrypts its messages
    bool keyKnown = false;
    bool sawRequest = false;
    bool verifyAnswered = false;
    bool registeredAgain = false; // MQTT: its controller registered again while the link was open
    // MQTT: a session started by a registration (newSessionAtRegistration) that has not seen its verify: the room
    // answers nothing on it, and sends nothing.
    bool awaitsVerify = false;
    std::string sessionKey;   // secret: never printed
    std::string encryptedKey; // the first encrypted_key text
};

// Lets CountPtRequests pass one of the Frame tests as an argument; want follows the same rule as
// there, so a negative number matches any event.
bool MatchesEvent(const Frame &f, int want, bool (Frame::*is)(int) const) { return (f.*is)(want); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Frame helpers

bool Frame::IsPtRequest(int event) const {
    // A negative event accepts any request of this family. Both the type and the payload are
    // tested, because a message may name a type and carry no payload: an answer stripped by the
    // MissingSubMessage fault still has its type and yet fails the matching test. A frame that did
    // not decode matches nothing.
    return decoded && envelope.type() == pb::KaloPresenceMessage::PT_REQUEST && envelope.has_pt_request() &&
           (event < 0 || envelope.pt_request().type() == event);
}
bool Frame::IsMeetingRequest(int event) const {
    return decoded && envelope.type() == pb::KaloPresenceMessage::MEETING_REQUEST && envelope.has_meeting_request() &&
           (event < 0 || envelope.meeting_request().type() == event);
}
bool Frame::IsPtResponse(int event) const {
    return decoded && envelope.type() == pb::KaloPresenceMessage::PT_RESPONSE && envelope.has_pt_response() &&
           (event < 0 || envelope.pt_response().type() == event);
}
bool Frame::IsPtNotification(int event) const {
    return decoded && envelope.type() == pb::KaloPresenceMessage::PT_NOTIFICATION && envelope.has_pt_notification() &&
           (event < 0 || envelope.pt_notification().type() == event);
}
bool Frame::IsMeetingNotification(int event) const {
    return decoded && envelope.type() == pb::KaloPresenceMessage::MEETING_NOTIFICATION &&
           envelope.has_meeting_notification() && (event < 0 || envelope.meeting_notification().type() == event);
}

namespace {
// The single table behind FaultName and ParseFaultName. A fault kind without a row here would
// print as "?" and could not be named in a command.
const std::pair<FaultKind, const char *> kFaultNames[] = {
    {FaultKind::Drop, "drop"},
    {FaultKind::Delay, "delay"},
    {FaultKind::ErrorResult, "error"},
    {FaultKind::MissingSubMessage, "missing"},
    {FaultKind::CloseMidStream, "close-mid-stream"},
    {FaultKind::ReplyPlaintext, "plaintext"},
    {FaultKind::ReplyCbc, "cbc"},
    {FaultKind::UnknownAlgorithm, "unknown-algorithm"},
    {FaultKind::AlgorithmAbsent, "no-algorithm"},
    {FaultKind::BadGcmTag, "bad-tag"},
    {FaultKind::Garbage, "garbage"},
    {FaultKind::Oversize, "oversize"},
    {FaultKind::Nested, "nested"},
    {FaultKind::Duplicate, "duplicate"},
    {FaultKind::Late, "late"},
};
} // namespace

const char *FaultName(FaultKind kind) {
    for (const auto &[k, n] : kFaultNames)
        if (k == kind) return n;
    return "?";
}

// On an unknown name kind is left untouched, so the caller has to look at the result before using
// it.
bool ParseFaultName(const std::string &name, FaultKind &kind) {
    for (const auto &[k, n] : kFaultNames)
        if (name == n) {
            kind = k;
            return true;
        }
    return false;
}

// Gives the fields a controller needs to connect, on one line because the indentation is empty.
// The fingerprint goes out in its base64 form and the certificate text is left out. Fields that do
// not belong to the transport are still written, with whatever connectionInfo left in them.
std::string ConnectionInfo::ToJson() const {
    Json::Value v(Json::objectValue);
    v["transport"] = transport == Transport::Tcp ? "tcp" : transport == Transport::Tls ? "tls" : "mqtt";
    v["host"] = host;
    v["port"] = port;
    v["address"] = address;
    v["fingerprint"] = fingerprintBase64;
    v["publicKey"] = publicKey;
    v["encryptAlgorithm"] = encryptAlgorithm;
    v["roomId"] = roomId;
    v["roomToken"] = roomToken;
    v["handShakeToken"] = handShakeToken;
    v["mqttUrl"] = mqttUrl;
    v["mqttSessionToken"] = mqttSessionToken;
    v["controllerClientId"] = controllerClientId;
    v["roomClientId"] = roomClientId;
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

// ---------------------------------------------------------------------------------------------

struct RoomSimulator::Impl {
    // Has to stay the first member: ownIo, io and strand are initialised from it in the order of
    // their declarations, and each depends on the one before. Moving one of them up would read a
    // member that is not yet built.
    RoomSimOptions opt;
    Encryption encryption = Encryption::Required;
    std::string error;

    // The room's I/O context: its own, run by a thread of its own, or one that the caller shares among rooms and runs
    // (RoomSimOptions::sharedIo). Every handler of the room runs on its strand, so that on a context that several
    // threads run the room's links and state are still touched by one handler at a time, in the order they came.
    std::unique_ptr<asio::io_context> ownIo;
    // Refers to ownIo or to the caller's context. A shared context must therefore outlive the
    // room, which posts to it right up to the end of its destructor.
    asio::io_context &io;
    asio::strand<asio::io_context::executor_type> strand;
    // Keeps run() from returning while the room has nothing to do, for instance before the first
    // accept. It is set only with a context of the room's own and released in the destructor.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    // Dropped on the strand as the room goes: a handler that a shared context runs after that (a read or an accept
    // that completed, or was cancelled, as the links closed) finds it gone and does nothing.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    asio::ssl::context ssl{asio::ssl::context::tls_server};
    std::unique_ptr<Tcp::acceptor> acceptor;
    kwebtest::TestCert cert;
    RoomKeyPair keys;
    std::string publicKey;

    std::unique_ptr<kwebtest::TestBroker> broker;
    int brokerPort = 0;
    bool brokerShared = false; // another room uses this room's broker
    mosquitto *mosq = nullptr;
    // The answer to the current connection attempt: 0 while none has come, 1 when the broker
    // accepted, -1 when it refused. ConnectMqtt resets it before each attempt and waits for it to
    // leave 0; the client library's thread writes it, hence the atomic.
    std::atomic<int> mqttConnected{0};
    std::atomic<int> pendingSubs{0};   // of the client's current broker connection
    std::atomic<int> mqttSessions{0};  // broker connections whose subscriptions were acknowledged
    // Subscription acknowledgements arrive through the same callback for a fresh connection and
    // for SubscribeRoomTopic. This flag decides which counter they go to, so that a topic change
    // does not disturb pendingSubs.
    std::atomic<bool> topicChange{false}; // the room leaves or takes its own topic again (SubscribeRoomTopic)
    std::atomic<int> topicAcks{0};        // the broker's acknowledgements of those changes
    std::atomic<unsigned> mqttClients{0}; // clients made, the latest one's number
    // The room is lost: over TCP/TLS it hears and answers nothing on links that stay open; over MQTT its client is
    // gone, or (Hang) silent. Restart() brings it back.
    bool lost = false;
    // A hung room's client (Hang): the client library's network thread is held in its log callback, which it calls
    // before each packet it sends or takes in, so it sends nothing more, pings included, on a connection that stays
    // open. Thawed before the client is stopped, so that the thread is never cancelled while held.
    std::mutex freezeMutex;
    std::condition_variable thawed;
    bool frozen = false; // under freezeMutex
    std::atomic<std::thread::id> mqttThreadId{};
    bool certLoaded = false;

    // Grows for the life of the room, since closed links stay in it. Loops over it therefore have
    // to test open, and closing a link inside such a loop does not invalidate the iteration.
    std::map<int, std::shared_ptr<Link>> links;
    // An entry stays after its link has closed. Users look up the link and test open, and the next
    // registration then points the entry at a new link.
    std::map<std::string, int> mqttLinks; // controller client id -> its latest link
    int nextLink = 1;
    // Declared ahead of the models below that are built with a reference to it; people likewise
    // comes before audio, which takes both. Keep that order, as members are built from top to
    // bottom and destroyed in reverse.
    RoomModel model;
    RoomDeviceModels devices{model};
    RoomMediaDevices mediaDevices;
    RoomSettingsModel settings;
    RoomMeetingList calendar{model};
    RoomParticipantsModel people{model};
    std::unique_ptr<asio::steady_timer> churnTimer;
    // Also the sign that a churn is running: ChurnRunning tests it for being above zero, and
    // StopChurn sets it to 0 so that a step still to come ends at once.
    int churnBatchesLeft = 0;
    RoomScreenHardwareModels screens;
    RoomByodModel byod;
    RoomPhoneModel phone;
    RoomIntegrationModel integration;
    RoomCompanionModel companion;
    RoomCameraModel cameras{model};
    RoomShareModel sharing{model};
    RoomWaitingRoomModel waitingRoom{model};
    RoomBreakoutModel breakout{model};
    RoomControlModel roomControl;
    RoomContactModel contacts;
    RoomWhiteboardCameraModel whiteboardCameras;
    RoomAudioModel audio{model, people};
    RoomVideoModel video{model};
    RoomWebinarModel webinar{model};
    RoomPollModel polls;
    RoomQAModel qa{model};
    RoomChatModel chat{model};
    RoomCaptionModel captions{model};
    RoomRecordingModel recording{model};
    RoomReactionModel reactions{model};
    RoomSmartTagModel smartTags{model};
    RoomWhiteboardModel whiteboards{model};
    RoomMeetingPlay play;
    std::string joinMeetingId;
    // Searched from the front by TakeFault, so of two faults that match the same message the one
    // added first is used first.
    std::vector<Fault> faults;
    // The last answer of each event sent on each link (link id, PT event or 1,000,000 + meeting event), for the Late
    // fault.
    std::map<std::pair<int, int>, pb::KaloPresenceMessage> lastAnswers;
    bool neverOnline = false;
    std::function<void(const Frame &)> hook;

    // Guards the records that tests read from their own threads: frames, violations, session keys,
    // the counters below and play.answers. Readers can thus look without going through the strand,
    // and would not be held up by a handler at work there. recChanged is notified after the
    // changes made through Record, Violate and Count.
    mutable std::mutex rec;
    mutable std::condition_variable recChanged;
    std::deque<Frame> frames; // the last opt.maxRecordedFrames
    size_t recordedFrames = 0; // every frame recorded since the start, kept or not
    size_t droppedFrames = 0;
    std::vector<Violation> violations;
    int droppedUnread = 0;
    std::vector<std::string> sessionKeys; // secrets: compared by tests, never printed
    int initAnswers = 0;
    int ignoredBeforeVerify = 0;
    int openLinks = 0;
    int linksSeen = 0;
    std::atomic<bool> started{false};
    std::mutex unsentLock;
    std::condition_variable unsentFell;
    size_t unsentBytes = 0; // under unsentLock

    explicit Impl(RoomSimOptions o)
        : opt(std::move(o)), ownIo(opt.sharedIo ? nullptr : std::make_unique<asio::io_context>()),
          io(opt.sharedIo ? *opt.sharedIo : *ownIo), strand(asio::make_strand(io)) {
        mediaDevices.cameras = &cameras; // the camera model owns the cameras of the device snapshot
        encryption = opt.encryption;
        // Default is resolved once, from the transport. TLS gives Auto; MQTT with a handshake
        // token gives Plain; TCP, and MQTT without such a token, give Required. Under Auto neither
        // plaintext nor encryption is reported in itself, and the room answers in the form the
        // controller uses.
        if (encryption == Encryption::Default) {
            if (opt.transport == Transport::Tls)
                encryption = Encryption::Auto;
            else if (opt.transport == Transport::Mqtt && !opt.handShakeToken.empty())
                encryption = Encryption::Plain; // a room on the broker with a handshake token speaks in the clear
            else
                encryption = Encryption::Required;
        }
        neverOnline = opt.mqttNeverOnline;
        model.roomName = opt.roomName;
        model.renamesParticipants = opt.renamesParticipants;
        play.options = opt.meeting;
        if (opt.startInByod) byod.status = pb::BYODModeInfo::BYOD_MODE_ACTIVE;
        // Comes last, when every member is built, because the thread may run handlers that use any
        // of them from this moment. A room on a shared context starts no thread, and its work runs
        // when the caller runs that context.
        if (ownIo) {
            work.emplace(ownIo->get_executor());
            thread = std::thread([this] { ownIo->run(); });
        }
    }

    // The order matters: the links are closed first, then alive is dropped on the strand so that
    // late handlers find the room gone, and only then is the room's own context stopped and its
    // thread joined. With a shared context the destructor ends earlier, as the context belongs to
    // the caller.
    ~Impl() {
        Stop();
        Run([this] {
            StopChurn();
            alive.reset();
        });
        if (!ownIo) return;
        work.reset();
        ownIo->stop();
        if (thread.joinable()) thread.join();
    }

    // Runs f on the room's strand and waits for it. On the strand already (in a handler, a request hook) f runs at
    // once, and so it does on a shared context that no thread runs any more (its threads were joined, so nothing
    // else touches the room). Called from a handler of another room on the same shared context it holds that thread
    // while it waits.
    template <typename F> auto Run(F &&f) -> decltype(f()) {
        // Without the first test a call from a handler or a hook would wait for a task queued
        // behind itself and never return. The second covers a shared context that has been
        // stopped, where a posted task would never run.
        if (strand.running_in_this_thread() || (!ownIo && io.stopped())) return f();
        std::packaged_task<decltype(f())()> task(std::forward<F>(f));
        auto result = task.get_future();
        // The task may be captured by reference because this function does not leave before the
        // result is there. An exception thrown by f is carried through the future and comes out of
        // get() in the calling thread.
        asio::post(strand, [&task] { task(); });
        return result.get();
    }

    // f as a handler that runs only while the room lives (see `alive`).
    template <typename F> auto WhileAlive(F f) {
        // The lambda holds a weak_ptr, so pending handlers do not keep the room alive. The test is
        // enough without a lock, since these handlers and the reset of alive both run on the
        // strand: the room cannot go between the test and the call.
        return [life = std::weak_ptr<int>(alive), f = std::move(f)](auto &&...args) mutable {
            if (!life.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

    // ---- recording ----
    // With KRC_ROOMSIM_FRAME_DIR set, every decoded envelope (decrypted, both directions) is also written
    // there, one file each: the seeds of the fuzz corpora (scripts/fuzz-corpus-from-sim.sh).
    static void DumpFrame(const Frame &f) {
        // The environment is read once for the whole process, so setting the variable after the
        // first recorded frame has no effect. File names hold the process id and a running number
        // shared by all rooms of the process, for example frame-4242-7-out for the seventh dumped
        // frame.
        static const char *dir = std::getenv("KRC_ROOMSIM_FRAME_DIR");
        static std::atomic<int> number{0};
        if (!dir || !*dir || !f.decoded) return;
        const std::string path = std::string(dir) + "/frame-" + std::to_string(getpid()) + "-" +
                                 std::to_string(++number) + (f.direction == Direction::In ? "-in" : "-out");
        std::ofstream(path, std::ios::binary) << f.envelope.SerializeAsString();
    }
    // Takes the frame by value, as callers that are done with it move it in and others pass a
    // copy. The time is taken here, so it tells when the frame was recorded, not when its bytes
    // reached the network.
    void Record(Frame f) {
        DumpFrame(f);
        f.at = std::chrono::steady_clock::now();
        {
            std::lock_guard<std::mutex> lock(rec);
            frames.push_back(std::move(f));
            ++recordedFrames;
            // At least one frame is kept even with a limit of 0. With a limit of 3 the fourth
            // frame pushes out the first: frames holds 2, 3 and 4, recordedFrames is 4 and
            // droppedFrames is 1.
            for (; frames.size() > std::max<size_t>(1, opt.maxRecordedFrames); ++droppedFrames)
                frames.pop_front();
        }
        recChanged.notify_all();
    }
    // Notes a breach of the protocol by the controller and changes nothing else; whether the
    // message is still handled is up to the caller. Link 0 stands for "no link", which cannot be
    // confused with a real one because ids start at 1.
    void Violate(int link, std::string what) {
        {
            std::lock_guard<std::mutex> lock(rec);
            violations.push_back({link, std::move(what)});
        }
        recChanged.notify_all();
    }
    // For the counters guarded by rec. The notice goes out after the lock is released, so that a
    // waiting reader does not wake up only to block on the mutex.
    void Count(int &counter, int delta) {
        {
            std::lock_guard<std::mutex> lock(rec);
            counter += delta;
        }
        recChanged.notify_all();
    }

    // ---- start / stop ----
    bool Start() {
        // A second call on a running room succeeds without doing anything. started is set only at
        // the end, so a failed start leaves it false; Stop then skips the links but still takes
        // down a client or broker that was already made.
        if (started) return true;
        // The client library runs an MQTT room's broker connection on a thread of its own in any case.
        if (opt.sharedIo && opt.transport == Transport::Mqtt)
            return Fail("a shared I/O context serves TCP and TLS rooms only, not MQTT");
        if (!keys.Generate(opt.rsaBits)) return Fail("RSA key generation failed");
        publicKey = keys.PublicKeyBase64();
        if (opt.transport == Transport::Mqtt) {
            if (!StartMqtt()) return false;
        } else {
            // The listening socket is made on the strand, where its accept handlers will run as
            // well. StartMqtt, by contrast, runs in the calling thread and may wait there for the
            // broker.
            if (!Run([this] { return Listen(); })) return false;
        }
        started = true;
        return true;
    }

    bool Fail(const std::string &why) {
        error = why;
        return false;
    }

    // Listens on port (0: a free one); a restarted room keeps its certificate.
    bool Listen(unsigned short port = 0) {
        // The certificate is made on the first listen only. A restarted room thus shows the
        // fingerprint it had before, and a controller that remembered it still recognises the
        // room.
        if (opt.transport == Transport::Tls && !certLoaded) {
            cert = kwebtest::MakeSelfSignedCert();
            std::error_code ec;
            if (!cert.ok()) return Fail("no certificate");
            ssl.use_certificate(asio::buffer(cert.certPem), asio::ssl::context::pem, ec);
            if (!ec) ssl.use_private_key(asio::buffer(cert.keyPem), asio::ssl::context::pem, ec);
            if (ec) return Fail("certificate not usable: " + ec.message());
            certLoaded = true;
        }
        // A port of its own outside the ephemeral range, so that a restart finds it free again; one taken between
        // its choice and the bind (by a program beside the test) is passed over for another.
        const bool again = port != 0;
        std::error_code ec = std::make_error_code(std::errc::address_in_use);
        // ec starts as address_in_use merely to enter the loop. A first listen tries up to five
        // ports; a restart gets one try, since it has to come back on the port the controller
        // knows. Any error other than a taken address ends the loop at once.
        for (int attempt = 0; attempt < (again ? 1 : 5) && ec == std::errc::address_in_use; ++attempt) {
            ec.clear();
            const unsigned short at = again ? port : krctest::FreeLoopbackPort();
            if (at == 0) return Fail("cannot listen: no free port outside the ephemeral range");
            acceptor = std::make_unique<Tcp::acceptor>(strand);
            Tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), at);
            acceptor->open(ep.protocol(), ec);
            // Lets a restarted room bind its old port although connections of the earlier run may
            // still linger in TIME_WAIT.
            if (!ec) acceptor->set_option(Tcp::acceptor::reuse_address(true), ec);
            if (!ec) acceptor->bind(ep, ec);
            if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            const std::string taken = again ? krctest::PortTakenNote(port) : std::string();
            return Fail(taken.empty() ? "cannot listen: " + ec.message() : "cannot listen again: " + taken);
        }
        Accept();
        return true;
    }

    void Accept() {
        // One accept is pending at a time, and the handler asks for the next at its end. Closing
        // the acceptor completes it with an error, which ends the chain. The new socket inherits
        // the acceptor's executor, the strand, so its reads and writes are serialised with the
        // rest of the room.
        acceptor->async_accept(WhileAlive([this](std::error_code ec, Tcp::socket s) {
            if (ec) return; // closed
            std::error_code ignored;
            s.set_option(Tcp::no_delay(true), ignored);
            std::shared_ptr<StreamConn> conn;
            if (opt.transport == Transport::Tls)
                conn = std::make_shared<StreamConnT<TlsStream>>(std::move(s), ssl);
            else
                conn = std::make_shared<StreamConnT<Tcp::socket>>(std::move(s));
            auto link = NewLink();
            link->conn = conn;
            conn->maxUnsent = opt.maxUnsentBytes;
            conn->blockWhenFull = opt.blockWhenUnread;
            conn->onUnsent = WhileAlive([this](std::ptrdiff_t change) { CountUnsent(change); });
            const int id = link->id;
            // The callbacks hold the link's id and look it up again, rather than holding the link
            // itself. Since the link owns the connection, a shared pointer back to it would form a
            // cycle that keeps both alive.
            conn->onMessage = WhileAlive([this, id](std::string bytes) {
                auto it = links.find(id);
                if (it != links.end()) OnMessage(*it->second, bytes);
            });
            // The raw pointer is valid here because the callback is a member of the very
            // connection it points to. Droppedunread is counted before LinkClosed, so whoever sees
            // the open links fall finds the reason already recorded.
            conn->onClosed = WhileAlive([this, id, raw = conn.get()](const std::string &) {
                if (raw->Overran()) Count(droppedUnread, 1);
                LinkClosed(id);
            });
            conn->Start();
            Accept();
        }));
    }

    // Hands out ids from 1 upwards without reuse, also across a restart. openLinks and linksSeen
    // are raised together under one lock, so a reader never sees one without the other.
    std::shared_ptr<Link> NewLink() {
        auto link = std::make_shared<Link>();
        link->id = nextLink++;
        links[link->id] = link;
        {
            std::lock_guard<std::mutex> lock(rec);
            ++openLinks;
            ++linksSeen;
        }
        recChanged.notify_all();
        return link;
    }

    // Marks the link closed and lowers the count exactly once; repeated calls, such as the one in
    // Restart after the connection's own callback, return at the open test. It does not touch the
    // connection or tell the controller, which is left to the callers.
    void LinkClosed(int id) {
        auto it = links.find(id);
        if (it == links.end() || !it->second->open) return;
        it->second->open = false;
        Count(openLinks, -1);
        // A closed link answers nothing more: its answers kept for a late copy go with it.
        lastAnswers.erase(lastAnswers.lower_bound({id, std::numeric_limits<int>::min()}),
                          lastAnswers.lower_bound({id + 1, std::numeric_limits<int>::min()}));
    }

    // The bytes the room's links hold unsent, for a blocking room's sender (RoomSimOptions::blockWhenUnread).
    void CountUnsent(std::ptrdiff_t change) {
        {
            std::lock_guard<std::mutex> lock(unsentLock);
            // The sum is formed in the signed type, because change may be negative. The total
            // covers all links of the room together, not a single one.
            unsentBytes = static_cast<size_t>(static_cast<std::ptrdiff_t>(unsentBytes) + change);
        }
        // Growth cannot release a waiting sender, so only a fall is announced.
        if (change < 0) unsentFell.notify_all();
    }
    // A blocking room's send waits while its links hold maxUnsentBytes unsent, until its controllers have read half
    // of it (or the room stops), as a send on a full socket waits. On the room's own strand nothing waits: the writes
    // it would wait for run there.
    void WaitWhileLinksFull() {
        if (!opt.blockWhenUnread || strand.running_in_this_thread()) return;
        std::unique_lock<std::mutex> lock(unsentLock);
        // The wait ends at half the limit, and a sender that finds no more than that passes
        // without waiting. With maxUnsentBytes at 1000, 600 unsent bytes hold the sender until 500
        // or fewer are left. Clearing started lets it go as well, which is why Stop notifies.
        unsentFell.wait(lock, [this] { return unsentBytes <= opt.maxUnsentBytes / 2 || !started; });
    }

    // May be called again without harm: the exchange lets the links be closed once, and the
    // pointers to the client and broker are tested. The client goes before the broker, so it
    // leaves with an ordinary disconnect instead of seeing its connection break.
    void Stop() {
        if (started.exchange(false))
            Run([this] {
                if (acceptor) {
                    std::error_code ignored;
                    acceptor->close(ignored);
                }
                for (auto &[id, link] : links)
                    if (link->conn) link->conn->Close();
            });
        // Also after a start that failed half-way.
        if (mosq) {
            // A hung client's thread is held in OnMqttLog, and mosquitto_loop_stop waits for that
            // thread; it has to be let go first.
            ThawMqtt();
            mosquitto_disconnect(mosq);
            mosquitto_loop_stop(mosq, true);
            mosquitto_destroy(mosq);
            mosq = nullptr;
        }
        if (broker) broker->Stop();
        {
            // Taken once, so that a sender between its test of `started` and its wait hears the notice.
            std::lock_guard<std::mutex> lock(unsentLock);
        }
        unsentFell.notify_all(); // a sender waiting on a full link goes on
    }

    // ---- MQTT ----
    static void OnMqttMessage(mosquitto *, void *obj, const mosquitto_message *msg, const mosquitto_property *props) {
        // Runs on the client library's network thread. The message and its properties belong to
        // the library and end with this call, so everything is copied into strings and posted to
        // the strand, where the room's state may be touched.
        auto *self = static_cast<Impl *>(obj);
        std::string topic = msg->topic ? msg->topic : "";
        std::string payload;
        if (msg->payload && msg->payloadlen > 0)
            payload.assign(static_cast<const char *>(msg->payload), msg->payloadlen);
        std::string kind, from;
        char *name = nullptr;
        char *value = nullptr;
        // The reader returns freshly allocated strings for each user property, so both are freed
        // on every turn. The last argument tells it to skip the property it stands on: false for
        // the first read, true afterwards, or the loop would find the same pair again. If a name
        // occurs twice, the later value wins.
        const mosquitto_property *p =
            mosquitto_property_read_string_pair(props, MQTT_PROP_USER_PROPERTY, &name, &value, false);
        while (p) {
            if (name && value && std::string(name) == "kind") kind = value;
            if (name && value && std::string(name) == "from") from = value;
            std::free(name);
            std::free(value);
            name = value = nullptr;
            p = mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &name, &value, true);
        }
        asio::post(self->strand, [self, topic = std::move(topic), payload = std::move(payload), kind = std::move(kind),
                                  from = std::move(from)] { self->OnMqtt(topic, payload, kind, from); });
    }

    // Uses the broker on sharedBrokerPort when one is given and starts its own otherwise. In the
    // first case the member broker stays null, which makes the broker controls such as
    // RestartBroker return false.
    bool StartMqtt() {
        kwebtest::TestBroker *admitting = opt.admitOn;
        if (opt.sharedBrokerPort > 0) {
            brokerPort = opt.sharedBrokerPort;
        } else {
            if (!kwebtest::TestBroker::Installed(opt.broker))
                return Fail(opt.broker == kwebtest::BrokerKind::Ejabberd ? kNoEjabberd : kNoBrokerBinary);
            broker = kwebtest::TestBroker::Start(opt.broker);
            if (!broker->running()) return Fail("no broker: " + broker->error());
            brokerPort = broker->port();
            admitting = broker.get();
        }
        // Both client ids have to be known to the broker before anything connects. The controller
        // is admitted under its bare id and the room under MqttClientId(), the two with the same
        // session token as password. With a shared broker this is done only if the caller passed
        // one in admitOn.
        if (admitting) {
            admitting->Admit(opt.controllerClientId, opt.mqttSessionToken);
            admitting->Admit(MqttClientId(), opt.mqttSessionToken);
        }
        // A static local runs the library's initialisation once for the process, even if several
        // rooms start at the same time.
        static const int libInit = mosquitto_lib_init();
        (void)libInit;
        return ConnectMqtt();
    }

    // The presence report the service sends a room's controller when the room's client leaves the broker without a
    // goodbye: the client's will, so that the broker sends it when the client dies. The server role of the
    // simulated room lives in the same client, so the will carries the server peer's name.
    void SetWill() {
        // Without a known controller there is no topic to publish the will on, so none is set.
        if (opt.controllerClientId.empty()) return;
        Json::Value v(Json::objectValue);
        v["clientId"] = opt.roomClientId;
        v["selfClientId"] = opt.controllerClientId;
        v["state"] = 0;
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        const std::string payload = Json::writeString(w, v);
        mosquitto_property *p = nullptr;
        mosquitto_property_add_string_pair(&p, MQTT_PROP_USER_PROPERTY, "kind", "0");
        mosquitto_property_add_string_pair(&p, MQTT_PROP_USER_PROPERTY, "from", kServerPeerId);
        // On success the library takes over the property list, so it is freed here only when the
        // call fails. The will has to be set before the connection is made, since it travels in
        // the CONNECT packet.
        if (mosquitto_will_set_v5(mosq, ControllerTopic(opt.controllerClientId).c_str(),
                                  static_cast<int>(payload.size()), payload.data(), 1, false, p) != MOSQ_ERR_SUCCESS)
            mosquitto_property_free_all(&p);
    }

    static void OnMqttLog(mosquitto *, void *obj, int, const char *) {
        auto *self = static_cast<Impl *>(obj);
        // The library also logs from threads that call into it, such as the strand when it
        // publishes. Holding one of those would freeze the whole simulator instead of just the
        // client.
        if (std::this_thread::get_id() != self->mqttThreadId.load()) return; // the client's own thread only
        std::unique_lock<std::mutex> lock(self->freezeMutex);
        self->thawed.wait(lock, [self] { return !self->frozen; });
    }

    // Kept as a member so that a restarted room's new client uses the same context, and released
    // through OpenSSL's own function.
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> brokerTls{nullptr, SSL_CTX_free};

    void FreezeMqtt() {
        std::lock_guard<std::mutex> lock(freezeMutex);
        frozen = true;
    }

    // Every path that stops or replaces the client calls this first. The lock is released before
    // the notice, so the held thread can take it straight away.
    void ThawMqtt() {
        {
            std::lock_guard<std::mutex> lock(freezeMutex);
            frozen = false;
        }
        thawed.notify_all();
    }

    // The room's client's TLS: the broker's certificate checked against the authorities in caFile and for 127.0.0.1.
    // A connection the broker's end cuts without TLS's own close (a broker killed, a front that drops a node's
    // connections) counts as lost, as over TCP: the library's network thread reconnects then, where it would end on
    // a TLS error.
    static SSL_CTX *BrokerTlsContext(const std::string &caFile) {
        SSL_CTX *ctx = SSL_CTX_new(TLS_client_method());
        if (!ctx) return nullptr;
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
        if (SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr) != 1 ||
            X509_VERIFY_PARAM_set1_ip_asc(SSL_CTX_get0_param(ctx), "127.0.0.1") != 1) {
            SSL_CTX_free(ctx);
            return nullptr;
        }
        return ctx;
    }

    // The id the room's client uses on the broker, distinct from roomClientId itself, which names
    // the room in topics and messages. It also serves as the user name in the login.
    std::string MqttClientId() const { return "room-sim-" + opt.roomClientId; }

    // The room's client joins the broker. Its subscriptions are made on every connection, the reconnections of the
    // client's network thread after a broker restart too (a restarted broker has forgotten them). A broker that ends
    // the session with a DISCONNECT of its own (a node of a cluster that failed the client's publication, one that
    // shuts down) leaves the network thread ended; the client then connects again after the same delay, as when a
    // connection is lost, unless another client took its session over.
    bool ConnectMqtt() {
        // Called at the start and again by Restart, there on the strand. Waiting there is possible
        // because the connection callbacks run on the library's own thread and write only atomics;
        // messages that arrive meanwhile are posted and handled after this returns.
        mqttConnected = 0;
        // Remembered so that the wait at the end asks for one more acknowledged session than
        // before. After a restart the count is already above zero, and testing it against zero
        // would return before the new subscriptions exist.
        const int sessions = mqttSessions;
        mosq = mosquitto_new(MqttClientId().c_str(), true, this);
        // Gives this client a number. A reconnect timer set for an earlier client compares it in
        // ReconnectMqtt and finds that it is out of date.
        ++mqttClients;
        if (!mosq) return Fail("mosquitto client not created");
        mosquitto_username_pw_set(mosq, MqttClientId().c_str(), opt.mqttSessionToken.c_str());
        mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_int_option(mosq, MOSQ_OPT_TCP_NODELAY, 1);
        mosquitto_reconnect_delay_set(mosq, 1, 1, false);
        if (!opt.brokerCaFile.empty()) {
            // The context is built on first use and its result tested below, where a null pointer
            // means that the authorities could not be loaded.
            if (!brokerTls) brokerTls.reset(BrokerTlsContext(opt.brokerCaFile));
            // The context as made, with none of the library's settings.
            if (!brokerTls || mosquitto_void_option(mosq, MOSQ_OPT_SSL_CTX, brokerTls.get()) != MOSQ_ERR_SUCCESS ||
                mosquitto_int_option(mosq, MOSQ_OPT_SSL_CTX_WITH_DEFAULTS, 0) != MOSQ_ERR_SUCCESS)
                return Fail("no TLS context with the broker's certificate authorities " + opt.brokerCaFile);
        }
        SetWill();
        mosquitto_message_v5_callback_set(mosq, &Impl::OnMqttMessage);
        mosquitto_log_callback_set(mosq, &Impl::OnMqttLog);
        mosquitto_connect_v5_callback_set(mosq, [](mosquitto *m, void *o, int rc, int, const mosquitto_property *) {
            auto *self = static_cast<Impl *>(o);
            self->mqttThreadId = std::this_thread::get_id(); // the library's network thread
            if (rc == 0) {
                // Two acknowledgements are due, one for the server topic and one for the room's
                // own. The subscribe callback counts down and reports a session at exactly 0; the
                // value -1 after a failed call can only move further away, so such a connection is
                // never reported as ready.
                self->pendingSubs = 2;
                if (mosquitto_subscribe_v5(m, nullptr, kServerTopic, 1, 0, nullptr) != MOSQ_ERR_SUCCESS ||
                    mosquitto_subscribe_v5(m, nullptr, ControllerTopic(self->opt.roomClientId).c_str(), 1, 0,
                                           nullptr) != MOSQ_ERR_SUCCESS)
                    self->pendingSubs = -1;
            }
            // Written last, after the subscriptions were requested, because ConnectMqtt goes on as
            // soon as it sees a value other than 0.
            self->mqttConnected = rc == 0 ? 1 : -1;
        });
        mosquitto_disconnect_v5_callback_set(mosq, [](mosquitto *, void *o, int rc, const mosquitto_property *) {
            if (rc < MQTT_RC_UNSPECIFIED || rc == MQTT_RC_SESSION_TAKEN_OVER) return;
            auto *self = static_cast<Impl *>(o);
            // The reconnect is left to the strand, as the network thread that runs this callback
            // cannot stop and join itself. The handler holds the timer's shared_ptr, which keeps
            // it alive until it has fired.
            auto timer = std::make_shared<asio::steady_timer>(self->strand, std::chrono::seconds(1));
            timer->async_wait([self, client = self->mqttClients.load(), timer](const std::error_code &) {
                self->ReconnectMqtt(client);
            });
        });
        mosquitto_subscribe_v5_callback_set(mosq, [](mosquitto *, void *o, int, int, const int *,
                                                     const mosquitto_property *) {
            auto *self = static_cast<Impl *>(o);
            if (self->topicChange) {
                self->topicAcks++;
                return;
            }
            // A session counts once both subscriptions stand. A test may therefore note
            // MqttSessions(), restart the broker and wait for a higher number before it sends
            // anything.
            if (--self->pendingSubs == 0) self->mqttSessions++;
        });
        mosquitto_unsubscribe_v5_callback_set(
            mosq, [](mosquitto *, void *o, int, const mosquitto_property *) { static_cast<Impl *>(o)->topicAcks++; });
        const int rc =
            mosquitto_connect_bind_v5(mosq, "127.0.0.1", brokerPort, opt.mqttKeepAliveSeconds, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) return Fail(std::string("cannot reach the broker: ") + mosquitto_strerror(rc));
        if (mosquitto_loop_start(mosq) != MOSQ_ERR_SUCCESS) return Fail("no MQTT network thread");
        // A refusal comes back quickly as -1, while silence costs the full 10 s; the two give
        // different error texts.
        if (!WaitReal([this] { return mqttConnected != 0; }))
            return Fail("the broker did not answer the room's connection within 10 s");
        if (mqttConnected != 1) return Fail("broker refused the room");
        if (!WaitReal([this, sessions] { return mqttSessions > sessions; }))
            return Fail("the broker did not acknowledge the room's subscriptions within 10 s");
        return true;
    }

    // Whether a controller's message starts its session anew: a verify, in plaintext or under a session key other
    // than the link's.
    static bool StartsSession(const Link &link, const std::string &bytes) {
        pb::KaloPresenceMessage outer;
        if (!outer.ParseFromString(bytes)) return false;
        if (outer.type() == pb::KaloPresenceMessage::ENCRYPTED_MESSAGE)
            return outer.has_encrypted_message() && outer.encrypted_message().encrypted_key() != link.encryptedKey;
        // A plaintext verify marks a new session. Bytes that do not parse return false above, so
        // they are handed to the old link, where OnMessage records them as a violation.
        return outer.type() == pb::KaloPresenceMessage::PT_REQUEST && outer.has_pt_request() &&
               outer.pt_request().type() == pb::PTRequestProto::PT_VERIFY_CONNECT;
    }

    // On the I/O thread, after the broker ended the client's session: its network thread has returned.
    void ReconnectMqtt(unsigned client) {
        if (!started || lost || !mosq || client != mqttClients) return; // stopped, lost or started again meanwhile
        // The thread has already returned, so this only joins it, without the force flag. A new
        // loop cannot be started before the old one has been joined.
        mosquitto_loop_stop(mosq, false);
        // A broker not back yet: the network thread goes on trying, the delay between tries.
        mosquitto_reconnect_async(mosq);
        mosquitto_loop_start(mosq);
    }

    bool SubscribeRoomTopic(bool subscribed) {
        if (!mosq) return false;
        // Set before the request goes out, because the acknowledgement may arrive on the library's
        // thread before this function reaches its wait. One change at a time is assumed: the wait
        // is for any acknowledgement beyond the count noted here.
        topicChange = true;
        const int before = topicAcks;
        const std::string topic = ControllerTopic(opt.roomClientId);
        const int rc = subscribed ? mosquitto_subscribe_v5(mosq, nullptr, topic.c_str(), 1, 0, nullptr)
                                  : mosquitto_unsubscribe_v5(mosq, nullptr, topic.c_str(), nullptr);
        const bool acknowledged = rc == MOSQ_ERR_SUCCESS && WaitReal([&] { return topicAcks > before; });
        topicChange = false;
        return acknowledged;
    }

    // The room's client dies on the broker, which then publishes its will (on the I/O thread).
    void DropMqtt() {
        if (!mosq) return;
        ThawMqtt();
        mosquitto_disconnect_v5(mosq, MQTT_RC_DISCONNECT_WITH_WILL_MSG, nullptr);
        mosquitto_loop_stop(mosq, true);
        mosquitto_destroy(mosq);
        mosq = nullptr;
        // The entries in mqttLinks stay and point to closed links. A controller that registers
        // after a restart is thus given a new link, and data from one that does not register is
        // reported.
        for (auto &[controller, id] : mqttLinks)
            LinkClosed(id);
    }

    // Polls every 2 ms for up to 10 s of real time. It blocks the calling thread, so the condition
    // must be one that another thread brings about, as the client library's does here.
    static bool WaitReal(const std::function<bool()> &pred) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    void Publish(const std::string &topic, const std::string &payload, const std::string &kind,
                 const std::string &from) {
        // Lost or stopped rooms have no client, and publishing then quietly does nothing. Messages
        // go out with quality of service 1 and are not retained, so a controller that subscribes
        // later does not receive old ones.
        if (!mosq) return;
        mosquitto_property *p = nullptr;
        mosquitto_property_add_string_pair(&p, MQTT_PROP_USER_PROPERTY, "kind", kind.c_str());
        mosquitto_property_add_string_pair(&p, MQTT_PROP_USER_PROPERTY, "from", from.c_str());
        mosquitto_publish_v5(mosq, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 1, false,
                             p);
        mosquitto_property_free_all(&p);
    }

    void PublishServer(const std::string &controllerId, const Json::Value &v) {
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        Publish(ControllerTopic(controllerId), Json::writeString(w, v), "0", kServerPeerId);
    }

    // Tells the controller in the service's name that the room came or went. The state alone
    // changes nothing on the room's side; callers that report offline close the link themselves.
    void PublishPresence(const std::string &controllerId, bool online) {
        Json::Value v(Json::objectValue);
        v["clientId"] = opt.roomClientId;
        v["selfClientId"] = controllerId;
        v["state"] = online ? 1 : 0;
        PublishServer(controllerId, v);
    }

    void OnMqtt(const std::string &topic, const std::string &payload, const std::string &kind,
                const std::string &from) {
        // What the client took from the broker before the room was lost is not heard either.
        if (!started || lost) return;
        if (topic == kServerTopic) {
            // The kind property separates the two conversations: "0" is talk with the service, "1"
            // is room data. Anything else on either topic is ignored without a violation.
            if (kind != "0") return;
            Json::Value root;
            Json::CharReaderBuilder b;
            std::unique_ptr<Json::CharReader> r(b.newCharReader());
            std::string errs;
            if (!r->parse(payload.data(), payload.data() + payload.size(), &root, &errs) || !root.isObject() ||
                root["eventType"].asString() != "register") {
                Violate(0, "server peer: a message that is not a registration");
                return;
            }
            // A clientId of another JSON type is treated as missing, since converting an object or
            // array to a string would throw.
            const std::string controllerId = root["clientId"].isString() ? root["clientId"].asString() : "";
            // On a shared broker the other rooms' controllers register too.
            if ((opt.sharedBrokerPort > 0 || brokerShared) && controllerId != opt.controllerClientId) return;
            // The id in the body has to agree with the sender named in the message's from
            // property.
            if (controllerId.empty() || controllerId != from) {
                Violate(0, "server peer: registration without a matching clientId");
                return;
            }
            // A controller that registers again while its link is open took its broker session up again: the link
            // goes on, unless the controller's next message starts a session anew.
            auto old = mqttLinks.find(controllerId);
            std::shared_ptr<Link> link;
            // Three cases follow. An open link with newSessionAtRegistration is closed and
            // replaced by one that waits for its verify. An open link without that option goes on
            // and is marked registeredAgain. No link yet, or a closed one, gives a new link. The
            // new link starts without keys, so the controller has to bring a session key again.
            if (old != mqttLinks.end() && links[old->second]->open && opt.newSessionAtRegistration) {
                // A new session: what the room knew of the old one (its keys among it) goes.
                LinkClosed(old->second);
                link = NewLink();
                link->mqttController = controllerId;
                link->awaitsVerify = true;
                old->second = link->id;
            } else if (old != mqttLinks.end() && links[old->second]->open) {
                link = links[old->second];
                link->registeredAgain = true;
            } else {
                link = NewLink();
                link->mqttController = controllerId;
                mqttLinks[controllerId] = link->id;
            }
            if (!opt.controllerClientId.empty() && controllerId != opt.controllerClientId)
                Violate(link->id, "server peer: registration from controller id " + controllerId);
            // Checked after the link was made, so the violation can name it. The controller simply
            // gets no presence report, which to it looks like a room that is offline.
            if (root["token"].asString() != opt.mqttSessionToken) {
                Violate(link->id, "server peer: registration with a wrong token");
                return; // the room never comes online for it
            }
            if (!neverOnline) PublishPresence(controllerId, true);
            // Its session was taken up again, clean: what the room published to it meanwhile is lost. In a meeting the
            // room may say its count again, with which the controller loads the participant list again.
            if (link->registeredAgain && !neverOnline && model.inMeeting && opt.countWhenRegisteredAgain) {
                // Sent to this link alone rather than through PushAll, because the other
                // controllers missed nothing.
                DeviceOutcome outcome;
                people.NotifyCount(outcome);
                for (const auto &push : outcome.pushes)
                    Send(*link, push, false);
            }
            return;
        }
        if (topic == ControllerTopic(opt.roomClientId)) {
            if (kind != "1") return;
            auto it = mqttLinks.find(from);
            // Data is accepted only from a sender that registered and whose link is still open.
            // After the room reported itself offline the controller therefore has to register
            // again before it is heard.
            if (it == mqttLinks.end() || !links[it->second]->open) {
                Violate(0, "room data from an unregistered controller");
                return;
            }
            std::shared_ptr<Link> link = links[it->second];
            if (link->registeredAgain) {
                link->registeredAgain = false;
                // Decided by the first message after the repeated registration, and only then, as
                // the mark is cleared just above. A link that never spoke has no old session to
                // end. If the message begins a new one, the link is replaced, so that its fresh
                // key is not taken for a key changed within the session.
                if (link->spoke && StartsSession(*link, payload)) {
                    LinkClosed(link->id);
                    link = NewLink();
                    link->mqttController = from;
                    it->second = link->id;
                }
            }
            OnMessage(*link, payload);
        }
    }

    // ---- receiving ----
    void OnMessage(Link &link, const std::string &bytes) {
        // The lost room still reads from its open TCP and TLS links but neither records nor
        // answers, so to the controller it looks alive and silent.
        if (lost) return;
        Frame f;
        f.direction = Direction::In;
        f.link = link.id;
        f.wire = bytes;
        pb::KaloPresenceMessage outer;
        // The type is tested as well, since an empty message parses without error. The frame is
        // recorded in any case, with decoded left false, so that a test can look at its bytes.
        if (!outer.ParseFromString(bytes) || !outer.has_type()) {
            Violate(link.id, "a message that does not decode");
            Record(std::move(f));
            return;
        }
        if (outer.type() == pb::KaloPresenceMessage::ENCRYPTED_MESSAGE) {
            f.encrypted = true;
            if (!Decrypt(link, outer, f)) {
                Record(std::move(f));
                return;
            }
        } else {
            // Plaintext is reported but still handled, here and on a link that must be encrypted.
            // A test then sees the violation and the exchange goes on instead of hanging.
            if (link.keyKnown)
                Violate(link.id, "plaintext after the session key is known");
            else if (encryption == Encryption::Required)
                Violate(link.id, "plaintext on a link that must be encrypted");
            f.envelope = std::move(outer);
            f.decoded = true;
        }
        if (link.awaitsVerify) {
            const bool verify = f.envelope.type() == pb::KaloPresenceMessage::PT_REQUEST &&
                                f.envelope.has_pt_request() &&
                                f.envelope.pt_request().type() == pb::PTRequestProto::PT_VERIFY_CONNECT;
            if (!verify) {
                // The session waits for its verify: anything else is read and left unanswered.
                Record(std::move(f));
                Count(ignoredBeforeVerify, 1);
                return;
            }
            link.awaitsVerify = false;
        }
        link.spoke = true;
        // Recorded before Handle, so in the list of frames a request stands ahead of its answer. A
        // copy is passed because Handle still needs the frame.
        Record(f);
        Handle(link, f);
    }

    // Fills f from the encrypted envelope and returns false when no message could be won from it.
    // Some findings, such as a wrong key type or an unexpected algorithm, are noted and the
    // decryption is still tried; the returns mark the ones after which nothing is left to read.
    bool Decrypt(Link &link, const pb::KaloPresenceMessage &outer, Frame &f) {
        if (encryption == Encryption::Plain) Violate(link.id, "encrypted message on a plain link");
        if (!outer.has_encrypted_message()) {
            Violate(link.id, "encrypted message without its payload");
            return false;
        }
        const pb::EncryptedMessage &em = outer.encrypted_message();
        // -1 stands for an algorithm field that is absent, to keep it apart from a field that is
        // present with its zero value.
        f.algorithm = em.has_algorithm() ? em.algorithm() : -1;
        f.encryptedKey = em.encrypted_key();
        if (!em.has_key_type() || em.key_type() != pb::EncryptedMessage::THIRD_RANDOM_KEY)
            Violate(link.id, "encrypted message without key type THIRD_RANDOM_KEY");
        if (f.algorithm != pb::EncryptedMessage::AES_GCM)
            Violate(link.id, "encrypted message not in AES-GCM (algorithm " + std::to_string(f.algorithm) + ")");
        if (!link.keyKnown) {
            if (em.encrypted_key().empty()) {
                Violate(link.id, "first encrypted message without an encrypted key");
                return false;
            }
            std::string rsa, key;
            // The controller chooses the session key and sends it encrypted with the room's public
            // key, so opening it needs the key pair made in Start. The text around it is base64.
            if (!crypto::Base64Decode(em.encrypted_key(), rsa) || !keys.Decrypt(rsa, key)) {
                Violate(link.id, "encrypted key does not decrypt with the room's private key");
                return false;
            }
            if (key.size() < 32) {
                Violate(link.id, "session key shorter than 32 bytes");
                return false;
            }
            // The key holds for the rest of the link, even if the data of this very message turns
            // out unreadable below. Later messages are compared with the key text kept here, and a
            // different text is a violation, while decryption goes on with the first key.
            link.sessionKey = key;
            link.encryptedKey = em.encrypted_key();
            link.keyKnown = true;
            {
                std::lock_guard<std::mutex> lock(rec);
                sessionKeys.push_back(key);
            }
            link.encrypts = encryption != Encryption::Plain; // a room that speaks in the clear goes on doing so
        } else if (em.encrypted_key() != link.encryptedKey) {
            Violate(link.id, "encrypted key changed within the session");
        }
        std::string plain;
        const bool ok = f.algorithm == pb::EncryptedMessage::AES_GCM
                            ? crypto::GcmDecrypt(em.encrypted_data(), link.sessionKey, plain)
                            : crypto::CbcDecrypt(em.encrypted_data(), link.sessionKey, link.sessionKey, plain);
        if (!ok) {
            Violate(link.id, "encrypted data does not decrypt");
            return false;
        }
        pb::KaloPresenceMessage inner;
        if (!inner.ParseFromString(plain) || !inner.has_type()) {
            Violate(link.id, "decrypted message does not decode");
            return false;
        }
        // One layer of encryption is accepted. An encrypted message inside another one is refused
        // rather than opened in turn.
        if (inner.type() == pb::KaloPresenceMessage::ENCRYPTED_MESSAGE) {
            Violate(link.id, "nested encrypted message from the controller");
            return false;
        }
        f.envelope = std::move(inner);
        f.decoded = true;
        return true;
    }

    void CheckRequestId(const Link &link, bool has, const std::string &id, const std::string &what) {
        // The first group is greedy, so the split falls at the last "@" that is followed by a full
        // time stamp: "a@b@<time>" gives the id "a@b". The time needs exactly three digits of
        // milliseconds and a final Z. The expression is static because building a regex is costly.
        static const std::regex form(R"(^(.*)@\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$)");
        std::smatch m;
        if (!has) {
            Violate(link.id, what + ": no request id");
        } else if (!std::regex_match(id, m, form)) {
            Violate(link.id, what + ": request id \"" + id + "\" is not <id>@<UTC time>");
        } else if (!opt.roomId.empty() && m[1].str() != opt.roomId) {
            Violate(link.id, what + ": request id starts with \"" + m[1].str() + "\", not the room id");
        }
    }

    void Handle(Link &link, const Frame &f) {
        const pb::KaloPresenceMessage &env = f.envelope;
        if (env.type() == pb::KaloPresenceMessage::PT_REQUEST && env.has_pt_request()) {
            const pb::PTRequestProto &req = env.pt_request();
            const std::string what = "request " + std::to_string(req.type());
            // The flag is set by any request, so the complaint about a missing verify comes at
            // most once for a link. The hook runs after the checks and before the answer, which
            // lets it add a fault that already applies to this request.
            if (!link.sawRequest && req.type() != pb::PTRequestProto::PT_VERIFY_CONNECT)
                Violate(link.id, "first request is not verify but " + std::to_string(req.type()));
            link.sawRequest = true;
            CheckRequestId(link, req.has_request_id(), req.request_id(), what);
            if (hook) hook(f);
            HandlePt(link, req);
        } else if (env.type() == pb::KaloPresenceMessage::MEETING_REQUEST && env.has_meeting_request()) {
            const pb::MeetingRequestProto &req = env.meeting_request();
            if (!link.sawRequest) Violate(link.id, "first request is a meeting request");
            link.sawRequest = true;
            CheckRequestId(link, req.has_request_id(), req.request_id(),
                           "meeting request " + std::to_string(req.type()));
            if (hook) hook(f);
            HandleMeeting(link, req);
        } else {
            if (hook) hook(f);
            // Notices from a companion device of the room.
            DeviceOutcome outcome;
            // A notice that companion does not take stays without an answer and without a
            // violation; it can still be found among the recorded frames.
            const bool meeting =
                env.type() == pb::KaloPresenceMessage::MEETING_NOTIFICATION && env.has_meeting_notification();
            const bool pt = env.type() == pb::KaloPresenceMessage::PT_NOTIFICATION && env.has_pt_notification();
            if (meeting || pt) {
                if (meeting ? companion.HandleMeetingNotice(env.meeting_notification(), outcome)
                            : companion.HandlePtNotice(env.pt_notification(), outcome)) {
                    for (const auto &what : outcome.violations)
                        Violate(link.id, what);
                    for (const auto &push : outcome.pushes)
                        PushAll(push);
                }
            }
        }
    }

    // The generic answer: the type of the request, a result and the request itself as an echo. The
    // models add their own payload to it, and Send removes the echo again when the room is set up
    // not to echo.
    static pb::KaloPresenceMessage PtAnswer(const pb::PTRequestProto &req, int result) {
        pb::KaloPresenceMessage env;
        env.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
        auto *r = env.mutable_pt_response();
        r->set_type(req.type());
        r->mutable_common_res()->set_result(result);
        *r->mutable_pt_request_data() = req;
        return env;
    }

    static pb::KaloPresenceMessage MeetingAnswer(const pb::MeetingRequestProto &req, int result) {
        pb::KaloPresenceMessage env;
        env.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
        auto *r = env.mutable_meeting_response();
        r->set_type(req.type());
        r->mutable_common_res()->set_result(result);
        *r->mutable_meeting_request_data() = req;
        return env;
    }

    // Reports each departure separately and refuses nothing, so one verify may yield several
    // violations and is still answered with success. An expected connection type below 0 and an
    // empty expected handshake token switch off their checks.
    void CheckVerify(const Link &link, const pb::PTRequestProto &req) {
        if (!req.has_verify_connect()) {
            Violate(link.id, "verify: no verify_connect");
            return;
        }
        const auto &v = req.verify_connect();
        if (v.token() != opt.roomToken) Violate(link.id, "verify: wrong token");
        if (opt.expectedConnectionType >= 0 &&
            (!v.has_connection_type() || v.connection_type() != opt.expectedConnectionType))
            Violate(link.id, "verify: connection type " +
                                 (v.has_connection_type() ? std::to_string(v.connection_type()) : "absent") +
                                 ", expected " + std::to_string(opt.expectedConnectionType));
        if (!v.has_controller_device_info()) Violate(link.id, "verify: no controller device info");
        if (!opt.handShakeToken.empty() && v.hand_shake_token() != opt.handShakeToken)
            Violate(link.id, "verify: wrong handshake token");
    }

    // The order of the handshake is checked through verifyAnswered, which HandlePt sets when it
    // handles the verify. An init sent together with the verify is handled after it and passes;
    // one sent first is reported.
    void CheckInit(const Link &link, const pb::PTRequestProto &req) {
        if (!link.verifyAnswered) Violate(link.id, "init: sent before the verify answer");
        if (!req.has_init_connect()) {
            Violate(link.id, "init: no init_connect");
            return;
        }
        const auto &i = req.init_connect();
        if (i.token() != opt.roomToken) Violate(link.id, "init: wrong token");
        if (!i.has_controller_device_info()) Violate(link.id, "init: no controller device info");
        if (!i.has_device_capability()) Violate(link.id, "init: no device capability");
    }

    // A request of the NDI, HWIO or network-audio models: its violations, the generic answer, then
    // the notifications of the change.
    void ApplyDeviceOutcome(Link &link, const pb::KaloPresenceMessage &answer, const DeviceOutcome &outcome) {
        for (const auto &what : outcome.violations)
            Violate(link.id, what);
        // A silent outcome ends here, so neither the answer nor its notifications are sent.
        // Otherwise the asking controller gets its answer first, and the notifications then go to
        // all controllers that have spoken, the asking one included.
        if (outcome.silent) return;
        Send(link, answer, true);
        for (const auto &push : outcome.pushes)
            PushAll(push);
    }

    void HandlePt(Link &link, const pb::PTRequestProto &req) {
        using R = pb::PTRequestProto;
        // One outcome serves the whole chain of models. The first that returns true ends the
        // search, so a model placed earlier takes a request that a later one could handle too.
        // What none of them takes falls to the switch, whose default answers with success.
        DeviceOutcome outcome;
        if (devices.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (mediaDevices.HandlePt(req, outcome))
            return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (calendar.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        // These models write their payload into the answer, so it is made beforehand and sent as
        // they leave it; outcome.result is not copied into it on this path.
        if (auto answer = PtAnswer(req, 0); screens.HandlePt(req, outcome, answer))
            return ApplyDeviceOutcome(link, answer, outcome);
        if (byod.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (auto answer = PtAnswer(req, 0); phone.HandlePt(req, outcome, answer))
            return ApplyDeviceOutcome(link, answer, outcome);
        if (integration.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (companion.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (cameras.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (roomControl.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (settings.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (contacts.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (whiteboardCameras.HandlePt(req, outcome))
            return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (whiteboards.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        if (video.HandlePt(req, outcome)) return ApplyDeviceOutcome(link, PtAnswer(req, outcome.result), outcome);
        switch (req.type()) {
        case R::PT_VERIFY_CONNECT:
            CheckVerify(link, req);
            link.verifyAnswered = true;
            Send(link, PtAnswer(req, 0), true);
            return;
        case R::PT_INIT_CONNECT: {
            CheckInit(link, req);
            // The snapshot is assigned as a whole first and the Fill calls then add to it. An
            // assignment after them would wipe out what they wrote.
            auto env = PtAnswer(req, 0);
            *env.mutable_pt_response()->mutable_init_connect() = model.Snapshot();
            auto *initInfos = env.mutable_pt_response()->mutable_init_connect()->mutable_pt_init_infos();
            // The connect answer carries the same devices and volumes the room's device updates report.
            auto *deviceInfos = initInfos->mutable_settings_info();
            mediaDevices.FillSnapshot(*deviceInfos);
            settings.FillSnapshot(*initInfos);
            FillDanteSnapshot(opt.dante, model.roomName, devices, *initInfos);
            // A room tells the controller it paired with its name, and its personal meeting number when it has one.
            pb::RoomInfoForPairedKRC *info = initInfos->mutable_room_info_for_third_party_krc();
            info->set_room_name(model.roomName);
            info->set_room_short_name(model.roomName);
            if (!opt.personalMeetingNumber.empty()) info->set_pmi(opt.personalMeetingNumber);
            phone.FillSnapshot(*initInfos);
            video.FillSnapshot(*initInfos);
            if (opt.startInByod) byod.FillSnapshot(*initInfos);
            Count(initAnswers, 1); // before the write: a reader of the answer sees the count
            // Send returns false for a dropped answer, a closed link or a lost room, and the early
            // count is taken back. A delayed answer returns true and counts from the moment the
            // delay begins.
            if (!Send(link, env, true)) Count(initAnswers, -1);
            return;
        }
        case R::PT_START_MEETING:
        case R::PT_START_PMI:
            // The answer goes ahead of the status changes that StartMeeting pushes, so the
            // controller knows its request was taken before it sees the room connecting.
            Send(link, PtAnswer(req, 0), true);
            StartMeeting(StartedMeetingId(req), "Simulated meeting");
            return;
        case R::PT_JOIN_MEETING:
            PlayJoin(link, req);
            return;
        case R::PT_CONTROLLER_INFO:
            // The controller's battery and passcode reports: one-way, as a room may take them.
            return;
        case R::PT_PROAV_SETTINGS: {
            std::vector<std::string> violations;
            const bool accepted = ApplyProAvSettings(req, model, violations);
            for (const auto &what : violations)
                Violate(link.id, what);
            Send(link, PtAnswer(req, accepted ? 0 : 1), true);
            // Other controllers learn of the change through this notification, so a refused change
            // must not send it.
            if (accepted) PushAll(Wrap(model.ProAvNotification()));
            return;
        }
        default:
            Send(link, PtAnswer(req, 0), true);
            return;
        }
    }

    void HandleMeeting(Link &link, const pb::MeetingRequestProto &req) {
        using M = pb::MeetingRequestProto;
        DeviceOutcome outcome;
        if (devices.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (cameras.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (settings.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (sharing.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        // Needs two models, the share model to act and the breakout model to say whether rooms are
        // running, and so it is joined together here instead of inside one of them.
        if (req.type() == M::MT_SHARE_TO_BO) {
            sharing.ShareToBreakoutRooms(req, breakout.Running(), outcome);
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        }
        if (waitingRoom.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (captions.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (recording.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (reactions.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (smartTags.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (whiteboards.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (video.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        // Has to come before the general MT_EXIT_MEETING case below. While a join is still waiting
        // for a password, a host or admission, inMeeting is false, and the general case would
        // answer with result 1 instead of ending the wait.
        if (PlayMeetingRequest(link, req)) return;
        if (audio.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (auto answer = MeetingAnswer(req, 0); people.HandleMeeting(req, outcome, answer))
            return ApplyDeviceOutcome(link, answer, outcome);
        if (polls.HandleMeeting(req, outcome) || qa.HandleMeeting(req, outcome) || chat.HandleMeeting(req, outcome))
            return ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
        if (auto answer = MeetingAnswer(req, 0); webinar.HandleMeeting(req, outcome, answer)) {
            // The answer was built with result 0 before the model ran, so the model's verdict is
            // copied in afterwards.
            answer.mutable_meeting_response()->mutable_common_res()->set_result(outcome.result);
            return ApplyDeviceOutcome(link, answer, outcome);
        }
        if (auto answer = MeetingAnswer(req, 0); breakout.HandleMeeting(req, outcome, answer))
            return ApplyDeviceOutcome(link, answer, outcome);
        // Outside a meeting an unclaimed meeting request gets result 1, inside one 0. A request
        // for all meeting infos then carries no payload, and an exit is answered and changes
        // nothing, since EndMeeting finds no meeting.
        auto env = MeetingAnswer(req, model.inMeeting ? 0 : 1);
        switch (req.type()) {
        case M::MT_GET_ALL_MEETING_INFOS:
            if (model.inMeeting)
                *env.mutable_meeting_response()->mutable_all_infos_res()->mutable_meeting_infos() =
                    model.MeetingSnapshot();
            Send(link, env, true);
            return;
        case M::MT_EXIT_MEETING:
            Send(link, env, true);
            EndMeeting();
            return;
        default:
            Send(link, env, true);
            return;
        }
    }

    // ---- sending ----
    static bool Repeats(FaultKind kind) { return kind == FaultKind::Duplicate || kind == FaultKind::Late; }

    // The first fault that matches env: of the kind `only` when one is given, else of a kind that is no repetition.
    std::optional<Fault> TakeFault(const pb::KaloPresenceMessage &env, std::optional<FaultKind> only = std::nullopt) {
        // -1 marks the family the message does not belong to. A fault's event is compared only
        // when it is 0 or more, so the unused -1 never matches by accident.
        int pt = -1, mt = -1;
        if (env.has_pt_response()) pt = env.pt_response().type();
        if (env.type() == pb::KaloPresenceMessage::PT_NOTIFICATION) pt = env.pt_notification().type();
        if (env.has_meeting_response()) mt = env.meeting_response().type();
        if (env.type() == pb::KaloPresenceMessage::MEETING_NOTIFICATION) mt = env.meeting_notification().type();
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            // A fault that names neither event fits every message. One that names both fits a
            // message of either kind.
            const bool any = it->ptEvent < 0 && it->meetingEvent < 0;
            const bool match =
                any || (it->ptEvent >= 0 && it->ptEvent == pt) || (it->meetingEvent >= 0 && it->meetingEvent == mt);
            if (!match || (only ? it->kind != *only : Repeats(it->kind))) continue;
            Fault f = *it;
            // The copy f was made before this, because the erase invalidates the iterator. With
            // times at 2 the fault is used twice and then removed; with 0 it is not counted down
            // and stays until ClearFaults.
            if (it->times > 0 && --it->times == 0) faults.erase(it);
            return f;
        }
        return std::nullopt;
    }

    // A link whose key is not known yet gets a random one, so an encrypted reply forced by a fault
    // is still well formed, though the controller has no key that opens it.
    std::string SessionKey(const Link &link) const { return link.keyKnown ? link.sessionKey : crypto::RandomBytes(32); }

    // One ENCRYPTED_MESSAGE envelope carrying plain, as the room writes it.
    std::string EncryptedWire(const Link &link, const std::string &plain, FaultKind how, int value) {
        const std::string key = SessionKey(link);
        switch (how) {
        case FaultKind::ReplyCbc:
            return EncryptedEnvelope(plain, key, key, pb::EncryptedMessage::AES);
        case FaultKind::UnknownAlgorithm:
            return EncryptedEnvelope(plain, key, std::string(), value ? value : 7);
        case FaultKind::AlgorithmAbsent:
            return EncryptedEnvelope(plain, key, std::string(), -1);
        case FaultKind::BadGcmTag: {
            std::string data;
            crypto::GcmEncrypt(plain, key, data);
            // The exclusive or with a value other than zero is certain to change the last byte,
            // whatever it was, while the length stays the same.
            if (!data.empty()) data.back() = char(data.back() ^ 0x5a);
            return EnvelopeAround(data, pb::EncryptedMessage::AES_GCM);
        }
        default:
            return EncryptedEnvelope(plain, key, std::string(), pb::EncryptedMessage::AES_GCM);
        }
    }

    // Sends env on one link, applying the next matching fault (a room that echoes no request sends its answers without
    // the request). False when nothing was sent.
    bool Send(Link &link, const pb::KaloPresenceMessage &given, bool answer) {
        if (!link.open) return false;
        std::optional<pb::KaloPresenceMessage> unechoed;
        // The echo is cleared in a copy, made only when it is needed, as the caller may send the
        // same envelope on other links.
        if (!opt.echoRequests && given.has_pt_response() && given.pt_response().has_pt_request_data()) {
            unechoed = given;
            unechoed->mutable_pt_response()->clear_pt_request_data();
        }
        const pb::KaloPresenceMessage &env = unechoed ? *unechoed : given;
        // Up to three faults may act on one message: a repetition, a late copy and one that
        // changes the message itself. With a Duplicate and an ErrorResult both planned, the error
        // answer goes out twice. Late applies to answers only, so a notification does not use one
        // up.
        const std::optional<Fault> copies = TakeFault(env, FaultKind::Duplicate);
        const std::optional<Fault> late = answer ? TakeFault(env, FaultKind::Late) : std::nullopt;
        std::optional<Fault> fault = TakeFault(env);
        // The answer before this one of the same event on this link, for a late copy of it.
        std::optional<pb::KaloPresenceMessage> before;
        if (answer && (env.has_pt_response() || env.has_meeting_response())) {
            // Adding 1,000,000 keeps meeting events apart from PT events with the same number: PT
            // event 12 is kept under 12, meeting event 12 under 1000012.
            const std::pair<int, int> key{link.id, env.has_pt_response() ? env.pt_response().type()
                                                                         : 1000000 + env.meeting_response().type()};
            if (const auto it = lastAnswers.find(key); it != lastAnswers.end()) before = it->second;
            // The stored answer is the one the room meant to send, before a fault alters or drops
            // it. The earlier one was copied out just above, or it would be overwritten here.
            lastAnswers[key] = env;
        }
        // A late copy goes ahead of the new answer unless the fault's value is 1, in which case it
        // follows. On the first answer of an event there is no earlier one, so nothing extra is
        // sent although the fault has been used.
        const bool lateFirst = late && before && late->value != 1;
        if (lateFirst) SendWith(link, *before, std::nullopt, FaultName(FaultKind::Late));
        // This result alone is returned. A dropped message whose duplicate was requested gives
        // false, and its copies meet the same fault. With a value of 3 the message is sent once
        // and copied three times; a value of 0 still makes one copy.
        const bool sent = SendWith(link, env, fault);
        for (int i = 0; copies && i < std::max(1, copies->value); ++i)
            SendWith(link, env, fault, FaultName(FaultKind::Duplicate));
        if (late && before && !lateFirst) SendWith(link, *before, std::nullopt, FaultName(FaultKind::Late));
        return sent;
    }

    // Writes one envelope on one link, with at most one fault applied. The envelope is taken by
    // value because some faults edit it. What is recorded is the edited form, so a test sees what
    // the controller was given.
    bool SendWith(Link &link, pb::KaloPresenceMessage env, std::optional<Fault> fault, const char *label = nullptr) {
        if (lost) return false;
        Frame f;
        f.direction = Direction::Out;
        f.link = link.id;
        f.decoded = true;
        // Drop is a mere placeholder when there is no fault; that is why the tests below ask for
        // fault as well as for the kind.
        FaultKind kind = fault ? fault->kind : FaultKind::Drop;
        if (fault) f.fault = FaultName(kind);
        if (label) f.fault = label;
        if (fault && kind == FaultKind::Drop) {
            f.envelope = env;
            Record(std::move(f));
            return false;
        }
        if (fault && kind == FaultKind::Delay) {
            auto timer = std::make_shared<asio::steady_timer>(strand, std::chrono::milliseconds(fault->value));
            // The link is found again by id when the time is up and may have closed by then.
            // Encryption and recording also happen at that point, so the frame appears in the
            // records when it is sent and not when the delay began.
            const int id = link.id;
            timer->async_wait(WhileAlive([this, timer, id, env](std::error_code ec) {
                auto it = links.find(id);
                if (!ec && it != links.end() && it->second->open)
                    SendWith(*it->second, env, std::nullopt, FaultName(FaultKind::Delay));
            }));
            return true;
        }
        if (fault && kind == FaultKind::ErrorResult) {
            if (env.has_pt_response()) env.mutable_pt_response()->mutable_common_res()->set_result(fault->value);
            if (env.has_meeting_response())
                env.mutable_meeting_response()->mutable_common_res()->set_result(fault->value);
        }
        if (fault && kind == FaultKind::MissingSubMessage) {
            // The type stays while the payload it announces is removed, which leaves a message
            // that still parses.
            switch (env.type()) {
            case pb::KaloPresenceMessage::PT_RESPONSE:
                // An init answer loses its snapshot; every other answer its whole payload.
                if (env.pt_response().has_init_connect())
                    env.mutable_pt_response()->clear_init_connect();
                else
                    env.clear_pt_response();
                break;
            case pb::KaloPresenceMessage::MEETING_RESPONSE:
                env.clear_meeting_response();
                break;
            case pb::KaloPresenceMessage::PT_NOTIFICATION:
                env.clear_pt_notification();
                break;
            case pb::KaloPresenceMessage::MEETING_NOTIFICATION:
                env.clear_meeting_notification();
                break;
            default:
                break;
            }
        }
        f.envelope = env;
        const std::string plain = Serialize(env);
        std::string wire;
        if (fault && kind == FaultKind::Garbage) {
            wire = GarbageBytes();
            f.decoded = false;
        } else if (fault && kind == FaultKind::Oversize) {
            f.decoded = false;
            f.wire = "\x00\x10\x00\x00"; // announces 1 MiB
            Record(std::move(f));
            if (link.conn)
                link.conn->Write(std::string("\x00\x10\x00\x00", 4) + std::string(64, 'x'), false);
            else
                Publish(ControllerTopic(link.mqttController), std::string(kMaxFrame + 1024, 'x'), "1",
                        opt.roomClientId);
            return true;
        } else if (fault && kind == FaultKind::ReplyPlaintext) {
            wire = plain;
        } else if (fault && (kind == FaultKind::ReplyCbc || kind == FaultKind::UnknownAlgorithm ||
                             kind == FaultKind::AlgorithmAbsent || kind == FaultKind::BadGcmTag)) {
            wire = EncryptedWire(link, plain, kind, fault->value);
            f.encrypted = true;
        } else if (fault && kind == FaultKind::Nested) {
            wire = plain;
            // Wraps the message in that many layers, five when the fault gives no positive number.
            // With a value of 2, an encrypted envelope contains another one, which contains the
            // plain message. FaultKind::Drop merely selects the ordinary GCM form in
            // EncryptedWire.
            const int depth = fault->value > 0 ? fault->value : 5;
            for (int i = 0; i < depth; ++i)
                wire = EncryptedWire(link, wire, FaultKind::Drop, 0);
            f.encrypted = true;
        } else if (link.encrypts) {
            wire = EncryptedWire(link, plain, FaultKind::Drop, 0);
            f.encrypted = true;
        } else {
            wire = plain;
        }
        if (f.encrypted) {
            // The outer envelope is parsed again to record the algorithm that really went out,
            // since several faults change or omit it.
            pb::KaloPresenceMessage outer;
            outer.ParseFromString(wire);
            f.algorithm = outer.encrypted_message().has_algorithm() ? outer.encrypted_message().algorithm() : -1;
        }
        f.wire = wire;
        Record(std::move(f));
        const bool midStream = fault && kind == FaultKind::CloseMidStream;
        if (link.conn) {
            std::string framed = FrameBytes(wire);
            // Cuts the frame after its header was made, so the length announces more than follows.
            // For a body of 100 bytes the frame has 104, of which 52 are sent before the link
            // closes, and the controller is left waiting for 52 more.
            if (midStream) framed.resize(framed.size() / 2);
            link.conn->Write(std::move(framed), midStream);
        } else {
            Publish(ControllerTopic(link.mqttController), midStream ? wire.substr(0, wire.size() / 2) : wire, "1",
                    opt.roomClientId);
            if (midStream) {
                // A broker connection is shared and cannot be cut for one controller. The room
                // sends half a message, reports itself offline and closes the link on its side.
                PublishPresence(link.mqttController, false);
                LinkClosed(link.id);
            }
        }
        return true;
    }

    // Returns shared pointers in a list of its own, so the caller can go on sending even when a
    // send closes one of the links. A lost room yields none, and so its pushes go nowhere.
    std::vector<std::shared_ptr<Link>> Spoken() const {
        std::vector<std::shared_ptr<Link>> out;
        if (lost) return out;
        for (const auto &[id, link] : links)
            if (link->open && link->spoke) out.push_back(link);
        return out;
    }

    // Acts on one of the models on the simulator's thread, then pushes what the act listed to every controller.
    template <typename Model, typename Act> void ActAndPush(Model &target, const Act &act) {
        Run([&] {
            std::vector<pb::KaloPresenceMessage> pushes;
            act(target, pushes);
            for (const auto &push : pushes)
                PushAll(push);
        });
    }

    void PushAll(const pb::KaloPresenceMessage &env) {
        for (auto &link : Spoken())
            Send(*link, env, false);
    }

    // Writes the bytes without encryption and without consulting the fault list. Unframed bytes
    // reach a stream controller without a length header, so it takes their first four as one; over
    // MQTT the flag makes no difference.
    void RawAll(const std::string &bytes, bool framed) {
        for (auto &link : Spoken()) {
            Frame f;
            f.direction = Direction::Out;
            f.link = link->id;
            f.wire = bytes;
            f.fault = "raw";
            Record(std::move(f));
            if (link->conn)
                link->conn->Write(framed ? FrameBytes(bytes) : bytes, false);
            else
                Publish(ControllerTopic(link->mqttController), bytes, "1", opt.roomClientId);
        }
    }

    void CloseAll() {
        for (auto &[id, link] : links) {
            if (!link->open) continue;
            if (link->conn) {
                // An empty string with closeAfter set takes its place at the end of the queue. Its
                // write completes without sending anything, and the completion handler then closes
                // the link.
                link->conn->Write(std::string(), true); // after what is queued
            } else {
                PublishPresence(link->mqttController, false);
                LinkClosed(id);
            }
        }
    }

    // ---- the room's loss and restart ----
    void Lose() {
        // The flag is set before the client is dropped. Whatever the client still delivers to the
        // strand is then ignored in OnMqtt.
        if (lost) return;
        lost = true;
        DropMqtt();
    }

    // Leaves the connection open and silent. Over MQTT no will is sent at this point; the broker
    // does that when the keep-alive has run out, as the frozen client sends no pings.
    void Hang() {
        if (lost) return;
        lost = true;
        if (mosq) FreezeMqtt();
    }

    bool Restart() {
        // Its links end as a process's do when it stops: the TCP/TLS ones with a FIN, the MQTT ones with the client.
        for (auto &[id, link] : links) {
            // Close runs the connection's onClosed, which already marks the link closed, so the
            // call after it matters for MQTT links, which have no connection.
            if (link->conn) link->conn->Close();
            LinkClosed(id);
        }
        DropMqtt();
        unsigned short port = 0;
        if (acceptor) {
            std::error_code ec;
            // The port has to be read while the acceptor is still open. If that fails the port is
            // 0, and Listen chooses a new one.
            port = acceptor->local_endpoint(ec).port();
            acceptor->close(ec);
        }
        // A room that starts again is in no meeting; what it stores (its outputs, its persistent NDI sources) stays.
        EndMeeting();
        // Reset only after EndMeeting. By then all links are closed, so the end of the meeting
        // changes the models without sending a controller anything.
        lost = false;
        return opt.transport == Transport::Mqtt ? ConnectMqtt() : Listen(port);
    }

    // ---- state models ----
    void PushStatus(int status) {
        // Stored before the push, because the notification is built from the model.
        model.callStatus = status;
        PushAll(Wrap(model.StatusNotification()));
    }

    void StartMeeting(const std::string &id, const std::string &name) {
        PushStatus(pb::PTMeetingStatus::CONNECTING_MEETING);
        EnterMeeting(id, name);
    }

    // In the meeting from connecting: the status, then the snapshot with the real meeting id.
    void EnterMeeting(const std::string &id, const std::string &name) {
        play.phase = MeetingPhase::InMeeting;
        // The model is filled completely before the first push, since the status makes a
        // controller ask for details and the ready notification carries the snapshot. JoinSelf
        // comes after the meeting's id and name are set.
        model.inMeeting = true;
        model.meetingId = id;
        model.meetingName = name;
        model.JoinSelf();
        PushStatus(pb::PTMeetingStatus::IN_MEETING);
        PushAll(Wrap(model.ConfReadyNotification()));
    }

    // The end notification is built as the argument, that is before EndMeetingWith clears the
    // meeting's data.
    void EndMeeting() { EndMeetingWith(model.MeetingEndNotification()); }

    // Refused during a meeting and also while a join is in progress. The webinar flag is set ahead
    // of StartMeeting, whose notifications are built from the model. The backstage panelists then
    // join as ordinary participants, and their ids are kept in webinar.backstage before the
    // webinar's own notices go out.
    bool StartWebinar(int attendees, int backstage) {
        if (model.inMeeting || play.phase != MeetingPhase::NotInMeeting) return false;
        model.webinar = true;
        StartMeeting("987654321", "Simulated webinar");
        DeviceOutcome outcome;
        webinar.backstage = people.Change(backstage, {}, outcome);
        PushOutcome(outcome);
        webinar.attendees = attendees;
        for (const auto &push : webinar.StartNotices())
            PushAll(push);
        return true;
    }

    // Pushes what a participant change yields.
    void PushOutcome(const DeviceOutcome &outcome) {
        for (const auto &push : outcome.pushes)
            PushAll(push);
    }

    // One batch of the churn every interval until the batches are done or the meeting ends.
    void ChurnStep(const ChurnPlan &plan) {
        // The meeting may have ended since the last batch, so this is tested at each step. A plan
        // of 3 batches runs the first at once and the others one interval apart; no timer is set
        // after the third.
        if (churnBatchesLeft <= 0 || !model.inMeeting) return StopChurn();
        --churnBatchesLeft;
        DeviceOutcome outcome;
        // The leaving participants are chosen before the change begins, as arguments are evaluated
        // first, so those who join in this batch are not among them. With 3 joins and 2 leaves the
        // meeting grows by one a batch as long as enough are present.
        people.Change(plan.joins, people.Oldest(plan.leaves), outcome);
        PushOutcome(outcome);
        if (churnBatchesLeft <= 0) return StopChurn();
        churnTimer->expires_after(plan.interval);
        churnTimer->async_wait(WhileAlive([this, plan](std::error_code ec) {
            if (!ec) ChurnStep(plan);
        }));
    }

    void StopChurn() {
        churnBatchesLeft = 0;
        if (churnTimer) churnTimer->cancel();
    }

    // Out of the meeting (or of a join still connecting): exit notification, end info, status.
    void EndMeetingWith(const pb::PTNotificationProto &endInfo) {
        // joining covers a room that is past the request but not inside: connecting, at the
        // password, or waiting for the host or for admission. With neither a meeting nor a join
        // the function returns, so a second end pushes nothing.
        const bool joining = play.phase != MeetingPhase::NotInMeeting && !model.inMeeting;
        if (!model.inMeeting && !joining) return;
        const bool wasIn = model.inMeeting;
        // The state is cleared before the first notification, so each of them describes a room
        // that has already left. Participants, pins, webinar, breakout rooms and churn belong to
        // the meeting and must not leak into the next one.
        play.phase = MeetingPhase::NotInMeeting;
        model.inMeeting = false;
        model.participants.clear();
        model.leftParticipants.clear();
        model.ndiPinned.clear();
        model.webinar = false;
        webinar.attendees = 0;
        webinar.backstage.clear();
        breakout.Reset();
        StopChurn();
        PushAll(Wrap(model.ExitMeetingNotification()));
        // End info belongs to a meeting the room was in. A join that was broken off gets just the
        // exit notification and the new status.
        if (wasIn) PushAll(Wrap(endInfo));
        PushStatus(pb::PTMeetingStatus::NOT_IN_MEETING);
    }

    // ---- meetings played (RoomMeetingPlay) ----
    static std::string StartedMeetingId(const pb::PTRequestProto &req) {
        // A personal meeting number of "0" counts as none, like an empty one. The order is the
        // personal number, then the number in the start request, then the stock id.
        if (req.has_start_pmi() && !req.start_pmi().meeting_number().empty() && req.start_pmi().meeting_number() != "0")
            return req.start_pmi().meeting_number();
        if (req.has_start_meeting() && !req.start_meeting().meeting_number().empty())
            return req.start_meeting().meeting_number();
        return "123456789";
    }

    // Follows the options in a fixed order, and the first that is set decides: refusal, connect
    // error, password, waiting for the host, waiting room, straight in. With a password and
    // waitForHost both set, the password is asked for first and PlayMeetingRequest goes on to the
    // host once it is right.
    void PlayJoin(Link &link, const pb::PTRequestProto &req) {
        const MeetingPlayOptions &o = play.options;
        if (o.refuseJoinResult != 0) {
            Send(link, PtAnswer(req, o.refuseJoinResult), true);
            return;
        }
        Send(link, PtAnswer(req, 0), true);
        const auto &join = req.join_meeting();
        joinMeetingId = join.meeting_number().empty() ? "123456789" : join.meeting_number();
        play.phase = MeetingPhase::Connecting;
        PushStatus(pb::PTMeetingStatus::CONNECTING_MEETING);
        if (o.connectErrorCode != 0) {
            // No meeting was entered, so EndMeetingWith is not used: the phase is put back by
            // hand, and the error and the idle status follow.
            play.phase = MeetingPhase::NotInMeeting;
            PushAll(Wrap(RoomMeetingPlay::ConnectError(o.connectErrorCode, "Unable to connect to the meeting")));
            PushStatus(pb::PTMeetingStatus::NOT_IN_MEETING);
        } else if (!o.password.empty()) {
            play.phase = MeetingPhase::WaitingPassword;
            PushAll(Wrap(RoomMeetingPlay::NeedPassword(true, false)));
        } else if (o.waitForHost) {
            play.phase = MeetingPhase::WaitingHost;
            PushAll(Wrap(RoomMeetingPlay::WaitingHost(true)));
        } else if (o.waitingRoom) {
            play.phase = MeetingPhase::WaitingRoom;
            // A room in the waiting room reports the status of a meeting while model.inMeeting
            // stays false. MeetingId() is therefore still empty, and meeting requests that no
            // model claims are refused, until AdmitRoom.
            PushStatus(pb::PTMeetingStatus::IN_MEETING);
            PushAll(Wrap(RoomWaitingRoomModel::InSilentMode(true, nullptr)));
        } else {
            EnterMeeting(joinMeetingId, "Joined meeting");
        }
    }

    // The password, prompt answers and exit; false for a request the room handles elsewhere.
    bool PlayMeetingRequest(Link &link, const pb::MeetingRequestProto &req) {
        using M = pb::MeetingRequestProto;
        PromptAnswer answer;
        if (DeviceOutcome outcome; play.AnswerCustomized(req, answer, outcome)) {
            if (outcome.result == 0) {
                // play.answers is read by PromptAnswers from other threads under rec, which is why
                // this one part of play needs the lock although the handler is on the strand.
                std::lock_guard<std::mutex> lock(rec);
                play.answers.push_back(answer);
            }
            recChanged.notify_all();
            ApplyDeviceOutcome(link, MeetingAnswer(req, outcome.result), outcome);
            return true;
        }
        if (RoomMeetingPlay::AnswerFrom(req, answer)) {
            {
                std::lock_guard<std::mutex> lock(rec);
                play.answers.push_back(answer);
            }
            recChanged.notify_all();
            Send(link, MeetingAnswer(req, 0), true);
            return true;
        }
        if (req.type() == M::MT_CONF_NEED_PASSWORD) {
            const bool waiting = play.phase == MeetingPhase::WaitingPassword;
            Send(link, MeetingAnswer(req, waiting ? 0 : 1), true);
            if (!waiting || !req.has_input_password()) return true;
            const auto &in = req.input_password();
            // Three ways on: a cancel takes the prompt away and ends the join; the right password
            // takes it away and leads to the host or into the meeting; a wrong one is counted and
            // the prompt is pushed again with its second flag set. The request itself was already
            // answered with 0 in all three.
            if (in.cancel()) {
                PushAll(Wrap(RoomMeetingPlay::NeedPassword(false, false)));
                EndMeetingWith(model.MeetingEndNotification());
            } else if (in.password() == play.options.password) {
                PushAll(Wrap(RoomMeetingPlay::NeedPassword(false, false)));
                if (play.options.waitForHost) {
                    play.phase = MeetingPhase::WaitingHost;
                    PushAll(Wrap(RoomMeetingPlay::WaitingHost(true)));
                } else {
                    EnterMeeting(joinMeetingId, "Joined meeting");
                }
            } else {
                ++play.wrongPasswords;
                PushAll(Wrap(RoomMeetingPlay::NeedPassword(true, true)));
            }
            return true;
        }
        if (req.type() == M::MT_JBH_WAITING_HOST) {
            const bool waiting = play.phase == MeetingPhase::WaitingHost;
            Send(link, MeetingAnswer(req, waiting ? 0 : 1), true);
            if (waiting && req.has_jbh_waiting() && req.jbh_waiting().cancel()) {
                PushAll(Wrap(RoomMeetingPlay::WaitingHost(false)));
                EndMeeting();
            }
            return true;
        }
        // Catches the exit from a join that has not reached the meeting. A room in a meeting, or
        // in none, falls through to HandleMeeting.
        if (req.type() == M::MT_EXIT_MEETING && !model.inMeeting && play.phase != MeetingPhase::NotInMeeting) {
            Send(link, MeetingAnswer(req, 0), true);
            EndMeeting();
            return true;
        }
        return false;
    }

    // The host admits the room from its waiting room: out of silent mode with the meeting's snapshot, then the
    // meeting is ready as after any join.
    void AdmitRoom() {
        // Does nothing in another phase. No status is pushed here, because PlayJoin already
        // reported IN_MEETING when the room entered the waiting room; leaving silent mode is what
        // tells the controller that it is inside.
        if (play.phase != MeetingPhase::WaitingRoom) return;
        play.phase = MeetingPhase::InMeeting;
        model.inMeeting = true;
        model.meetingId = joinMeetingId;
        model.meetingName = "Joined meeting";
        model.JoinSelf();
        const pb::MeetingInitInfos snapshot = model.MeetingSnapshot();
        PushAll(Wrap(RoomWaitingRoomModel::InSilentMode(false, &snapshot)));
        PushAll(Wrap(model.ConfReadyNotification()));
    }

    // The notice that the waiting is over comes before the meeting's own status changes. Like
    // AdmitRoom, this is ignored unless the room is in the matching phase.
    void HostJoins() {
        if (play.phase != MeetingPhase::WaitingHost) return;
        PushAll(Wrap(RoomMeetingPlay::WaitingHost(false)));
        EnterMeeting(joinMeetingId, "Joined meeting");
    }

    void RoomStartsMeeting(const std::string &id, const std::string &name) {
        PushAll(Wrap(RoomMeetingPlay::GoingToBeInMeeting(pb::MeetingInfo::MEETING_NORMAL, true)));
        StartMeeting(id, name);
    }
};

// ---------------------------------------------------------------------------------------------

RoomSimulator::RoomSimulator(RoomSimOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {
    // Feeds the model the same kind of request a controller would send, so the starting devices
    // pass through the model's ordinary rules. The outcome is dropped, since no link exists yet to
    // be told. Run is needed here because the room's thread may already be running.
    if (m_impl->opt.dante.rxChannels > 0 || m_impl->opt.dante.txChannels > 0)
        m_impl->Run([this] {
            DeviceOutcome made;
            m_impl->devices.HandlePt(DanteStartDeviceRequest(m_impl->opt.dante), made);
        });
    // Sets the state directly instead of calling StartMeeting: nobody is connected, and
    // controllers learn of the meeting from the snapshot in their init answer.
    if (m_impl->opt.startInMeeting)
        m_impl->Run([this] {
            auto &m = m_impl->model;
            m.inMeeting = true;
            m.meetingId = "123456789";
            m.meetingName = "Simulated meeting";
            m.callStatus = pb::PTMeetingStatus::IN_MEETING;
            m_impl->play.phase = MeetingPhase::InMeeting;
            m.JoinSelf();
        });
}

// Defined here, where Impl is a complete type; unique_ptr needs that to destroy it.
RoomSimulator::~RoomSimulator() = default;

bool RoomSimulator::Start() { return m_impl->Start(); }
void RoomSimulator::Stop() { m_impl->Stop(); }
const std::string &RoomSimulator::error() const { return m_impl->error; }
const RoomSimOptions &RoomSimulator::options() const { return m_impl->opt; }

// Meant to be called after Start, which makes the key, the port and the certificate. The broker
// fields are filled for MQTT, and the address, fingerprint and certificate for a listening room. A
// plain TCP room has an empty fingerprint, and the base64 form then stays empty too.
ConnectionInfo RoomSimulator::connectionInfo() const {
    const Impl &m = *m_impl;
    ConnectionInfo ci;
    ci.transport = m.opt.transport;
    ci.host = "127.0.0.1";
    ci.publicKey = m.publicKey;
    ci.encryptAlgorithm = "RSA256";
    ci.roomId = m.opt.roomId;
    ci.roomToken = m.opt.roomToken;
    ci.handShakeToken = m.opt.handShakeToken;
    if (m.opt.transport == Transport::Mqtt) {
        ci.port = m.brokerPort;
        ci.mqttUrl = "mqtt://127.0.0.1:" + std::to_string(ci.port);
        ci.mqttSessionToken = m.opt.mqttSessionToken;
        ci.controllerClientId = m.opt.controllerClientId;
        ci.roomClientId = m.opt.roomClientId;
    } else if (m.acceptor) {
        std::error_code ec;
        ci.port = m.acceptor->local_endpoint(ec).port();
        ci.address = std::string(m.opt.transport == Transport::Tls ? "ssl" : "tcp") +
                     "|pkg|rlb://127.0.0.1:" + std::to_string(ci.port);
        ci.fingerprint = m.cert.fingerprint;
        if (!ci.fingerprint.empty()) ci.fingerprintBase64 = crypto::Base64Encode(ci.fingerprint);
        ci.certificatePem = m.cert.certPem;
    }
    return ci;
}

// Returns copies made under the lock, so the caller may go through them while the room records
// more. Older frames may already have been pushed out by the limit; DroppedFrames tells how many.
std::vector<Frame> RoomSimulator::Frames() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return {m_impl->frames.begin(), m_impl->frames.end()};
}

size_t RoomSimulator::DroppedFrames() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->droppedFrames;
}

std::vector<std::string> RoomSimulator::SessionKeys() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->sessionKeys;
}

int RoomSimulator::LinksDroppedUnread() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->droppedUnread;
}

size_t RoomSimulator::FrameCount() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->recordedFrames;
}

// Frames whose decryption failed are left out, because the two tests need a decoded envelope. Only
// what is still kept can be found, so the limit on recorded frames applies here too.
std::vector<Frame> RoomSimulator::Requests() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    std::vector<Frame> out;
    for (const auto &f : m_impl->frames)
        if (f.direction == Direction::In && (f.IsPtRequest() || f.IsMeetingRequest())) out.push_back(f);
    return out;
}

std::vector<Frame> RoomSimulator::OwnRequests() const {
    std::vector<Frame> out = Requests();
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const Frame &f) {
                                 if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS)) return true;
                                 // The request for the meeting list (an empty one): what the controller sends a quiet
                                 // room over a direct link.
                                 return f.IsPtRequest(pb::PTRequestProto::PT_LIST_MEETING) &&
                                        f.envelope.pt_request().list_meeting().ByteSizeLong() == 0;
                             }),
              out.end());
    return out;
}

// From then on OnMqtt passes over registrations of controllers other than the room's own, where it
// would otherwise record a violation and open a link for them.
void RoomSimulator::ShareBroker() {
    m_impl->Run([&] { m_impl->brokerShared = true; });
}

void RoomSimulator::Lose() {
    m_impl->Run([&] { m_impl->Lose(); });
}

void RoomSimulator::Hang() {
    m_impl->Run([&] { m_impl->Hang(); });
}

bool RoomSimulator::Restart() {
    return m_impl->Run([&] { return m_impl->Restart(); });
}

bool RoomSimulator::Lost() const {
    return m_impl->Run([&] { return m_impl->lost; });
}

// Works for a room that started its own broker. It runs in the calling thread, so the room's
// strand stays free, and the room's client reconnects on its own thread; MqttSessions rises when
// its subscriptions are back.
bool RoomSimulator::RestartBroker() {
    if (!m_impl->broker) return false;
    const bool back = m_impl->broker->Restart();
    if (!back) m_impl->error = m_impl->broker->error();
    return back;
}

bool RoomSimulator::StopBroker() {
    if (!m_impl->broker) return false;
    m_impl->broker->Stop();
    return true;
}

bool RoomSimulator::StartBrokerAgain() {
    if (!m_impl->broker) return false;
    const bool back = m_impl->broker->StartAgain();
    if (!back) m_impl->error = m_impl->broker->error();
    return back;
}

bool RoomSimulator::FreezeBroker() {
    if (!m_impl->broker || !m_impl->broker->running()) return false;
    m_impl->broker->Pause();
    return true;
}

bool RoomSimulator::ThawBroker() {
    if (!m_impl->broker || !m_impl->broker->running()) return false;
    m_impl->broker->Resume();
    return true;
}

int RoomSimulator::MqttSessions() const { return m_impl->mqttSessions; }

// Not sent through Run, as it may wait up to 10 s for the broker's acknowledgement and would hold
// up the strand for that time.
bool RoomSimulator::SubscribeRoomTopic(bool subscribed) { return m_impl->SubscribeRoomTopic(subscribed); }

// An envelope with no type set comes back when no request of the controller's own has been
// recorded.
pb::KaloPresenceMessage RoomSimulator::LastRequest() const {
    const std::vector<Frame> requests = OwnRequests();
    return requests.empty() ? pb::KaloPresenceMessage() : requests.back().envelope;
}

int RoomSimulator::CountPtRequests(int event) const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    int n = 0;
    for (const auto &f : m_impl->frames)
        if (f.direction == Direction::In && MatchesEvent(f, event, &Frame::IsPtRequest)) ++n;
    return n;
}

std::vector<Violation> RoomSimulator::Violations() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->violations;
}

// Empties the frames and violations but leaves FrameCount, the link counts and the session keys as
// they are, so a test can compare totals across a clear.
void RoomSimulator::ClearRecords() {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    m_impl->frames.clear();
    m_impl->violations.clear();
}

int RoomSimulator::OpenLinks() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->openLinks;
}

int RoomSimulator::LinksSeen() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->linksSeen;
}

int RoomSimulator::InitAnswers() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->initAnswers;
}

int RoomSimulator::IgnoredBeforeVerify() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->ignoredBeforeVerify;
}

void RoomSimulator::SetRequestHook(std::function<void(const Frame &)> hook) {
    m_impl->Run([&] { m_impl->hook = std::move(hook); });
}

// The condition is evaluated without the lock, because it will often call readers such as
// Frames(), which take the same mutex themselves. A change between the test and the wait could be
// missed, so the wait lasts no longer than 20 ms. With a timeout of 0 the condition is still tried
// once. Calling this from the request hook would hold the strand that has to bring the change
// about.
bool RoomSimulator::WaitFor(const std::function<bool()> &pred, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (pred()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::unique_lock<std::mutex> lock(m_impl->rec);
        m_impl->recChanged.wait_for(lock, std::chrono::milliseconds(20));
    }
}

void RoomSimulator::AddFault(const Fault &fault) {
    m_impl->Run([&] { m_impl->faults.push_back(fault); });
}
void RoomSimulator::ClearFaults() {
    m_impl->Run([&] { m_impl->faults.clear(); });
}
void RoomSimulator::SetMqttNeverOnline(bool never) {
    m_impl->Run([&] { m_impl->neverOnline = never; });
}
void RoomSimulator::ReportMqttPresence(bool online) {
    m_impl->Run([&] {
        for (auto &[controller, id] : m_impl->mqttLinks) {
            if (!m_impl->links[id]->open) continue;
            m_impl->PublishPresence(controller, online);
            // Reporting offline also closes the link, so the controller has to register again.
            // Reporting online repeats the news on links that are still open and does not open
            // closed ones.
            if (!online) m_impl->LinkClosed(id);
        }
    });
}

void RoomSimulator::PushEnvelope(const pb::KaloPresenceMessage &envelope) {
    // Waits before going to the strand. Inside Run the wait would be skipped, as the writes that
    // free the space run on that same strand.
    m_impl->WaitWhileLinksFull();
    m_impl->Run([&] { m_impl->PushAll(envelope); });
}
void RoomSimulator::PushPtNotification(const pb::PTNotificationProto &notification) {
    m_impl->WaitWhileLinksFull();
    m_impl->Run([&] { m_impl->PushAll(Wrap(notification)); });
}
void RoomSimulator::PushMeetingNotification(const pb::MeetingNotificationProto &notification) {
    m_impl->WaitWhileLinksFull();
    m_impl->Run([&] { m_impl->PushAll(Wrap(notification)); });
}
void RoomSimulator::SendRawMessage(const std::string &bytes) {
    m_impl->WaitWhileLinksFull();
    m_impl->Run([&] { m_impl->RawAll(bytes, true); });
}
void RoomSimulator::SendRawBytes(const std::string &bytes) {
    m_impl->Run([&] { m_impl->RawAll(bytes, false); });
}
void RoomSimulator::SendGarbage() { SendRawMessage(GarbageBytes()); }
// Over MQTT the message itself is too large, 524288 + 1024 bytes. On a stream the header is
// enough: it announces 0x00100000, that is 1 MiB, and just 64 bytes follow. The length of 4 is
// given to the string constructor because the literal begins with a zero byte.
void RoomSimulator::SendOversizeFrame() {
    if (m_impl->opt.transport == Transport::Mqtt)
        SendRawMessage(std::string(kMaxFrame + 1024, 'x'));
    else
        SendRawBytes(std::string("\x00\x10\x00\x00", 4) + std::string(64, 'x'));
}
void RoomSimulator::CloseLinks() {
    m_impl->Run([&] { m_impl->CloseAll(); });
}

void RoomSimulator::KickOut(int reason, const std::string &description) {
    m_impl->Run([&] {
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_OTHER_DEVICE_LOGIN);
        auto *k = n.mutable_other_login()->mutable_kick_out_controller();
        k->set_kick_out_reason(static_cast<pb::KickOutKRCInfo::KickOutKRCReason>(reason));
        k->set_kick_out_description(description);
        // The notification goes out while the links are open. MQTT controllers then hear of it
        // from the service as well and their links are closed, which leaves the stream links for
        // CloseAll; there the close waits behind the queued notification.
        m_impl->PushAll(Wrap(n));
        for (auto &[controller, id] : m_impl->mqttLinks) {
            if (!m_impl->links[id]->open) continue;
            Json::Value v(Json::objectValue);
            v["cmd"] = "kickedout";
            v["data"]["krClientIds"].append(m_impl->opt.roomClientId);
            m_impl->PublishServer(controller, v);
            m_impl->LinkClosed(id);
        }
        m_impl->CloseAll();
    });
}

void RoomSimulator::OtherDeviceLoggedIn(int deviceType, bool reachedMaxConnection) {
    m_impl->Run([&] {
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_OTHER_DEVICE_LOGIN);
        n.mutable_other_login()->set_login_device_type(deviceType);
        n.mutable_other_login()->set_reached_max_connection(reachedMaxConnection);
        m_impl->PushAll(Wrap(n));
    });
}

// Changes the reported status alone. The phase, the participants and inMeeting stay as they are,
// so use StartMeeting or EndMeeting for a real change.
void RoomSimulator::SetRoomStatus(int callStatus) {
    m_impl->Run([&] { m_impl->PushStatus(callStatus); });
}
int RoomSimulator::RoomStatus() const {
    return m_impl->Run([&] { return m_impl->model.callStatus; });
}
void RoomSimulator::StartMeeting(const std::string &meetingId, const std::string &name) {
    m_impl->Run([&] { m_impl->StartMeeting(meetingId, name); });
}
bool RoomSimulator::StartWebinar(int attendees, int panelistsInBackstage) {
    return m_impl->Run([&] { return m_impl->StartWebinar(attendees, panelistsInBackstage); });
}
void RoomSimulator::EndMeeting() {
    m_impl->Run([&] { m_impl->EndMeeting(); });
}
bool RoomSimulator::InMeeting() const {
    return m_impl->Run([&] { return m_impl->model.inMeeting; });
}

void RoomSimulator::SetMeetingPlay(const MeetingPlayOptions &options) {
    m_impl->Run([&] { m_impl->play.options = options; });
}
MeetingPhase RoomSimulator::Phase() const {
    return m_impl->Run([&] { return m_impl->play.phase; });
}
std::string RoomSimulator::MeetingId() const {
    return m_impl->Run([&] { return m_impl->model.inMeeting ? m_impl->model.meetingId : std::string(); });
}
int RoomSimulator::WrongPasswords() const {
    return m_impl->Run([&] { return m_impl->play.wrongPasswords; });
}
void RoomSimulator::RoomStartsMeeting(const std::string &meetingId, const std::string &name) {
    m_impl->Run([&] { m_impl->RoomStartsMeeting(meetingId, name); });
}
void RoomSimulator::HostJoins() {
    m_impl->Run([&] { m_impl->HostJoins(); });
}
void RoomSimulator::AdmitRoom() {
    m_impl->Run([&] { m_impl->AdmitRoom(); });
}
std::vector<int> RoomSimulator::WaitParticipants(int count) {
    return m_impl->Run([&] {
        DeviceOutcome outcome;
        std::vector<int> ids = m_impl->waitingRoom.Wait(count, outcome);
        m_impl->PushOutcome(outcome);
        return ids;
    });
}
void RoomSimulator::WaitingRoom(const std::function<void(RoomWaitingRoomModel &, RoomModel &)> &change) {
    m_impl->Run([&] { change(m_impl->waitingRoom, m_impl->model); });
}
void RoomSimulator::HostEndsMeeting(int errorCode, const std::string &info) {
    m_impl->Run([&] { m_impl->EndMeetingWith(RoomMeetingPlay::MeetingEnded(errorCode, info)); });
}
void RoomSimulator::ShowConsent(int consentType) {
    m_impl->Run([&] { m_impl->PushAll(Wrap(RoomMeetingPlay::Consent(consentType, true))); });
}
void RoomSimulator::ShowCombinedConsent(int64_t consentType) {
    m_impl->Run([&] { m_impl->PushAll(Wrap(RoomMeetingPlay::CombinedConsent(consentType, true))); });
}
void RoomSimulator::ShowRecordingConsent() {
    m_impl->Run([&] { m_impl->PushAll(Wrap(RoomMeetingPlay::RecordingConsent(true))); });
}
void RoomSimulator::ShowCustomizedDisclaimer(int subType) {
    m_impl->Run([&] {
        m_impl->play.customizedShown = subType;
        m_impl->PushAll(Wrap(RoomMeetingPlay::CustomizedDisclaimer(subType, true)));
    });
}
std::vector<PromptAnswer> RoomSimulator::PromptAnswers() const {
    std::lock_guard<std::mutex> lock(m_impl->rec);
    return m_impl->play.answers;
}

// Puts the participant in without asking whether a meeting is on, and replaces one that has the
// same id. JoinParticipants is the way that lets the participants model choose the ids and does
// nothing outside a meeting.
void RoomSimulator::AddParticipant(int userId, const std::string &name) {
    m_impl->Run([&] {
        auto user = RoomModel::MakeUser(userId, name);
        m_impl->model.participants[userId] = user;
        m_impl->PushAll(Wrap(m_impl->model.UserChanged(pb::OnUserChangedNOT::JOINED_MEETING, user)));
    });
}

// Tells the controllers of all of them in a single notification. First id 100 with count 3 and
// step 2 gives 100, 102 and 104. The count must not be negative, since it is converted to an
// unsigned size, and a step of 0 would put every user under one id.
void RoomSimulator::AddParticipants(int firstUserId, int count, int step) {
    m_impl->Run([&] {
        std::vector<pb::MeetingUserItem> users;
        users.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int id = firstUserId + i * step;
            auto user = RoomModel::MakeUser(id, "Participant " + std::to_string(id));
            m_impl->model.participants[id] = user;
            users.push_back(std::move(user));
        }
        m_impl->PushAll(Wrap(m_impl->model.BatchJoined(users)));
    });
}

void RoomSimulator::RemoveParticipant(int userId) {
    m_impl->Run([&] {
        DeviceOutcome outcome;
        m_impl->people.Change(0, {userId}, outcome);
        m_impl->PushOutcome(outcome);
    });
}

int RoomSimulator::ParticipantCount() const {
    return m_impl->Run([&] { return static_cast<int>(m_impl->model.participants.size()); });
}

std::vector<int> RoomSimulator::JoinParticipants(int count) {
    return m_impl->Run([&] {
        DeviceOutcome outcome;
        std::vector<int> ids;
        if (m_impl->model.inMeeting) ids = m_impl->people.Change(count, {}, outcome);
        m_impl->PushOutcome(outcome);
        return ids;
    });
}

void RoomSimulator::LeaveParticipants(const std::vector<int> &userIds) {
    m_impl->Run([&] {
        DeviceOutcome outcome;
        if (m_impl->model.inMeeting) m_impl->people.Change(0, userIds, outcome);
        m_impl->PushOutcome(outcome);
    });
}

std::vector<int> RoomSimulator::LongestPresent(int count) const {
    return m_impl->Run([&] { return m_impl->people.Oldest(count); });
}

// Ends a running churn before it begins. The timer has to exist before ChurnStep, which sets it
// for the second batch, and the first batch has already been pushed when this returns.
void RoomSimulator::StartChurn(const ChurnPlan &plan) {
    m_impl->Run([&] {
        m_impl->StopChurn();
        if (!m_impl->model.inMeeting || plan.batches <= 0) return;
        m_impl->churnTimer = std::make_unique<asio::steady_timer>(m_impl->strand);
        m_impl->churnBatchesLeft = plan.batches;
        m_impl->ChurnStep(plan);
    });
}

void RoomSimulator::StopChurn() {
    m_impl->Run([&] { m_impl->StopChurn(); });
}

bool RoomSimulator::ChurnRunning() const {
    return m_impl->Run([&] { return m_impl->churnBatchesLeft > 0; });
}

// Runs one change of the participants model in a meeting and pushes what it yields.
template <typename R, typename F> R PeopleChange(RoomSimulator::Impl &impl, R none, F &&change) {
    return impl.Run([&] {
        DeviceOutcome outcome;
        // Outside a meeting the change is not run and none is returned: false for most callers, 0
        // for ChangeParticipantId. The outcome is then empty and pushes nothing.
        const R result = impl.model.inMeeting ? change(impl.people, outcome) : none;
        impl.PushOutcome(outcome);
        return result;
    });
}

bool RoomSimulator::ChangeHost(int userId) {
    return PeopleChange(*m_impl, false, [&](RoomParticipantsModel &p, DeviceOutcome &o) {
        // The breakout model hears of a new host only if the participants model accepted the
        // change. Both write to the same outcome, so their notifications go out in that order.
        if (!p.ChangeHost(userId, o)) return false;
        m_impl->breakout.HostChanged(userId, o);
        return true;
    });
}

bool RoomSimulator::SetParticipantMuted(int userId, bool muted) {
    return PeopleChange(*m_impl, false,
                        [&](RoomParticipantsModel &p, DeviceOutcome &o) { return p.SetMuted(userId, muted, o); });
}

bool RoomSimulator::SetHandRaised(int userId, bool raised) {
    return PeopleChange(*m_impl, false,
                        [&](RoomParticipantsModel &p, DeviceOutcome &o) { return p.SetHandRaised(userId, raised, o); });
}

int RoomSimulator::ChangeParticipantId(int userId) {
    return PeopleChange(*m_impl, 0, [&](RoomParticipantsModel &p, DeviceOutcome &o) { return p.ChangeUserId(userId, o); });
}

bool RoomSimulator::UpdateParticipant(int userId, const std::function<void(pb::MeetingUserItem &)> &change) {
    return PeopleChange(*m_impl, false,
                        [&](RoomParticipantsModel &p, DeviceOutcome &o) { return p.Update(userId, change, o); });
}

void RoomSimulator::NotifyParticipantCount() {
    PeopleChange(*m_impl, false, [&](RoomParticipantsModel &p, DeviceOutcome &o) {
        p.NotifyCount(o);
        return true;
    });
}

// Sets the numbers without telling the controllers; a later message built from the model, such as
// one caused by NotifyParticipantCount, is where they can show.
void RoomSimulator::StateParticipantCounts(int present, int left) {
    m_impl->Run([&] {
        m_impl->model.statedCount = present;
        m_impl->model.statedLeftCount = left;
    });
}

void RoomSimulator::SetSnapshotEntries(int snapshotEntries) {
    m_impl->Run([&] { m_impl->model.snapshotEntries = snapshotEntries; });
}

void RoomSimulator::PushMeetingSnapshot() {
    m_impl->Run([&] {
        if (m_impl->model.inMeeting) m_impl->PushAll(Wrap(m_impl->model.ConfReadyNotification()));
    });
}

std::vector<pb::MeetingUserItem> RoomSimulator::ParticipantList() const {
    return m_impl->Run([&] {
        std::vector<pb::MeetingUserItem> list;
        for (const auto &[id, user] : m_impl->model.participants)
            list.push_back(user);
        return list;
    });
}

std::vector<pb::MeetingUserItem> RoomSimulator::LeftParticipantList() const {
    return m_impl->Run([&] { return m_impl->model.leftParticipants; });
}

void RoomSimulator::SetRefuseAssignments(bool refuse) {
    m_impl->Run([&] { m_impl->devices.refuseAssignments = refuse; });
}

void RoomSimulator::SetIgnoreAssignments(bool ignore, bool take) {
    m_impl->Run([&] {
        m_impl->devices.ignoreAssignments = ignore;
        // Taking an ignored assignment makes sense only while assignments are ignored, so the
        // second flag is forced to false without the first.
        m_impl->devices.takeIgnoredAssignments = ignore && take;
    });
}

// Like the setters after it, replaces the state first and then builds the notification from it, as
// if the change had been made at the room itself.
void RoomSimulator::SetNdiSettings(const pb::NDIUsageSettings &settings) {
    m_impl->Run([&] {
        m_impl->model.ndi = settings;
        m_impl->PushAll(Wrap(m_impl->model.NdiNotification()));
    });
}
void RoomSimulator::SetNdiDevices(const std::vector<pb::MediaDeviceInfo> &devices) {
    m_impl->Run([&] {
        m_impl->model.ndiDevices = devices;
        m_impl->PushAll(Wrap(m_impl->model.NdiDevicesNotification()));
    });
}
void RoomSimulator::SetHwioInfo(const pb::HWIOInfo &info) {
    m_impl->Run([&] {
        m_impl->model.hwio = info;
        m_impl->PushAll(Wrap(m_impl->model.HwioNotification()));
    });
}
void RoomSimulator::SetProAvOverlay(const pb::ProAVVideoOverlaySettings &settings) {
    m_impl->Run([&] {
        m_impl->model.proAvOverlay = settings;
        m_impl->PushAll(Wrap(m_impl->model.ProAvNotification()));
    });
}
void RoomSimulator::SetProAvUnassigned(const pb::ProAVUnassignedBehavior &behavior) {
    m_impl->Run([&] {
        m_impl->model.proAvUnassigned = behavior;
        m_impl->PushAll(Wrap(m_impl->model.ProAvNotification()));
    });
}
void RoomSimulator::SetDanteDevices(const std::vector<pb::NetworkAudioDeviceInfo> &devices) {
    m_impl->Run([&] {
        m_impl->model.danteDevices = devices;
        m_impl->PushAll(Wrap(m_impl->model.DanteNotification()));
    });
}
pb::PTSettingsDeviceInfos RoomSimulator::MediaDevices() const {
    return m_impl->Run([&] { return m_impl->mediaDevices.Devices(); });
}
pb::PTGenericSettingsInfo RoomSimulator::GenericSettings() const {
    return m_impl->Run([&] { return m_impl->settings.Generic(); });
}
// ---- the room's calendar (RoomMeetingList) ----
void RoomSimulator::SetCalendar(const std::vector<pb::PTMeetingListItem> &bookings) {
    m_impl->Run([&] {
        m_impl->model.calendar = bookings;
        m_impl->PushAll(Wrap(m_impl->calendar.ListNotification()));
    });
}
std::vector<pb::PTMeetingListItem> RoomSimulator::Calendar() const {
    return m_impl->Run([&] { return m_impl->model.calendar; });
}
void RoomSimulator::ShowAutoReleaseAlert(int index) {
    m_impl->Run([&] { m_impl->PushAll(Wrap(m_impl->calendar.AutoReleaseAlert(true, index))); });
}
int RoomSimulator::LastUpcomingAlertPhase() const {
    return m_impl->Run([&] { return m_impl->calendar.LastAlertPhase(); });
}

// The model is lent for the length of the call, on the strand. Copy out what is needed, because
// the reference may change under other handlers as soon as the callback has returned. The other
// Inspect methods follow the same rule.
void RoomSimulator::InspectDevices(const std::function<void(const RoomDeviceModels &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->devices); });
}
void RoomSimulator::PushControlSystem() {
    m_impl->Run([&] {
        const RoomControlModel &control = m_impl->roomControl;
        m_impl->PushAll(Wrap(control.DeviceListNotification(0, control.devices)));
        m_impl->PushAll(Wrap(control.SceneListNotification()));
    });
}
// The callback changes the model and lists the messages to send, and ActAndPush sends them in that
// order within the same turn of the strand, so no request is handled in between.
void RoomSimulator::Phone(const std::function<void(RoomPhoneModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->phone, act);
}
void RoomSimulator::InspectPhone(const std::function<void(const RoomPhoneModel &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->phone); });
}
void RoomSimulator::Breakout(const std::function<void(RoomBreakoutModel &, DeviceOutcome &)> &act) {
    m_impl->Run([&] {
        DeviceOutcome outcome;
        act(m_impl->breakout, outcome);
        m_impl->PushOutcome(outcome);
    });
}
void RoomSimulator::Audio(const std::function<void(RoomAudioModel &, DeviceOutcome &)> &act) {
    m_impl->Run([&] {
        DeviceOutcome outcome;
        act(m_impl->audio, outcome);
        for (const auto &push : outcome.pushes)
            m_impl->PushAll(push);
    });
}
void RoomSimulator::Video(const std::function<void(RoomVideoModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->video, act);
}
void RoomSimulator::InspectVideo(const std::function<void(const RoomVideoModel &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->video); });
}
void RoomSimulator::Webinar(const std::function<void(RoomWebinarModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->webinar, act);
}
void RoomSimulator::Polls(const std::function<void(RoomPollModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->polls, act);
}
void RoomSimulator::QA(const std::function<void(RoomQAModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->qa, act);
}
void RoomSimulator::Chat(const std::function<void(RoomChatModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->chat, act);
}
void RoomSimulator::Captions(const std::function<void(RoomCaptionModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->captions, act);
}
void RoomSimulator::Recording(const std::function<void(RoomRecordingModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->recording, act);
}
void RoomSimulator::Reactions(const std::function<void(RoomReactionModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->reactions, act);
}
void RoomSimulator::SmartTags(const std::function<void(RoomSmartTagModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->smartTags, act);
}
void RoomSimulator::Whiteboards(
    const std::function<void(RoomWhiteboardModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
    m_impl->ActAndPush(m_impl->whiteboards, act);
}
void RoomSimulator::PushDirectory() {
    m_impl->Run([&] {
        for (const auto &n : m_impl->contacts.DirectoryNotifications())
            m_impl->PushAll(Wrap(n));
    });
}
void RoomSimulator::InspectContacts(const std::function<void(const RoomContactModel &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->contacts); });
}
void RoomSimulator::InspectWhiteboardCameras(
    const std::function<void(const RoomWhiteboardCameraModel &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->whiteboardCameras); });
}
void RoomSimulator::InspectRoomControl(const std::function<void(const RoomControlModel &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->roomControl); });
}
void RoomSimulator::InspectCameras(const std::function<void(const RoomCameraModel &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->cameras); });
}
// The change stays within the model: no notification is sent from here, in contrast to Breakout or
// Audio, which push what their callbacks put in the outcome.
void RoomSimulator::Sharing(const std::function<void(RoomShareModel &)> &change) {
    m_impl->Run([&] { change(m_impl->sharing); });
}

void RoomSimulator::InspectScreensAndHardware(
    const std::function<void(const RoomScreenHardwareModels &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->screens); });
}

void RoomSimulator::InspectCompanion(const std::function<void(const RoomCompanionModel &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->companion); });
}

void RoomSimulator::InspectByod(const std::function<void(const RoomByodModel &)> &inspect) const {
    m_impl->Run([&] { inspect(m_impl->byod); });
}

void RoomSimulator::EditIntegration(const std::function<void(RoomIntegrationModel &)> &edit) {
    m_impl->Run([&] { edit(m_impl->integration); });
}

// Pushes nothing to open links. A controller sees the edited devices in its next init answer,
// where FillSnapshot reads them; the same goes for EditSettings.
void RoomSimulator::EditMediaDevices(const std::function<void(RoomMediaDevices &)> &edit) {
    m_impl->Run([&] { edit(m_impl->mediaDevices); });
}

void RoomSimulator::EditSettings(const std::function<void(RoomSettingsModel &)> &edit) {
    m_impl->Run([&] { edit(m_impl->settings); });
}

void RoomSimulator::EditCompanion(const std::function<void(RoomCompanionModel &)> &edit) {
    m_impl->Run([&] { edit(m_impl->companion); });
}

pb::NDIUsageSettings RoomSimulator::NdiSettings() const {
    return m_impl->Run([&] { return m_impl->model.ndi; });
}
pb::HWIOInfo RoomSimulator::HwioInfo() const {
    return m_impl->Run([&] { return m_impl->model.hwio; });
}
pb::ProAVVideoOverlaySettings RoomSimulator::ProAvOverlay() const {
    return m_impl->Run([&] { return m_impl->model.proAvOverlay; });
}
pb::ProAVUnassignedBehavior RoomSimulator::ProAvUnassigned() const {
    return m_impl->Run([&] { return m_impl->model.proAvUnassigned; });
}
std::vector<pb::NetworkAudioDeviceInfo> RoomSimulator::DanteDevices() const {
    return m_impl->Run([&] { return m_impl->model.danteDevices; });
}
// The model's own part of the init answer. The devices, settings, phone and video parts that
// HandlePt adds for a real init are not in it.
pb::InitConnectRES RoomSimulator::InitSnapshot() const {
    return m_impl->Run([&] { return m_impl->model.Snapshot(); });
}

} // namespace roomsim
