// The simulated room against a minimal controller written here: plain framing over a socket (TCP,
// or TLS with the fingerprint checked), the SDK's own crypto module for the session key and the
// ciphers, and a plain MQTT client for the broker path. It proves the handshake, the room's checks,
// the faults, the state models and the line commands.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "ModuleFixture.h"
#include "MosquittoBroker.h"
#include "RoomBreakoutModel.h"
#include "RoomChatModel.h"
#include "RoomDeviceModels.h"
#include "RoomIoPool.h"
#include "RoomWaitingRoomModel.h"
#include "RoomWebinarModel.h"
#include "RoomParticipantsModel.h"
#include "RoomSimCommands.h"
#include "RoomSimulator.h"

using namespace roomsim;
using namespace std::chrono_literals;
using Pmx::CStringT;

namespace {

using Msg = pb::KaloPresenceMessage;

// The SDK's crypto module, loaded once: the client encrypts exactly as the SDK does.
TX_webservice::ITXCrypto *Crypto() {
    // Loaded on the first call and kept until the process ends, so the tests share one module. A
    // module that failed to load gives a null pointer; tests that open with ASSERT_NE(Crypto(),
    // nullptr) stop there, before the pointer is used.
    static kwebtest::LoadedModule module;
    return module.ok() ? module.api()->GetCrypto() : nullptr;
}

// EVP_EncodeBlock writes four characters for every three bytes begun, then a NUL. The buffer is
// sized for both and the resize drops the NUL: 32 bytes need 4 * ((32 + 2) / 3) + 1 = 45
// characters and leave 44. Empty input gives an empty string.
std::string B64(const std::string &bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                        reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// The time is a constant, so two requests of one room carry the same id unless a test sets
// another. The room checks both halves: the part before the @ must be its own id, the part after
// it a UTC time of this form.
std::string NowId(const std::string &roomId) { return roomId + "@2026-12-16T21:03:05.042Z"; }

// A controller reduced to framing and encryption.
class MiniClient {
public:
    // Runs also when an ASSERT leaves a test early, so the socket and the TLS objects go with the
    // client.
    ~MiniClient() { Close(); }

    // Takes the room's data without opening a socket. The MQTT tests need it because Wrap reads
    // the public key from m_ci while the broker, not this client, carries the bytes.
    void Use(const ConnectionInfo &ci) { m_ci = ci; }

    // Goes to the loopback address at ci.port; the address text in ci is not used. The handles are
    // overwritten here, not released, so call it on a client that holds no link. After a false
    // return whatever was opened stays in the fields until Close or the destructor frees it.
    bool Connect(const ConnectionInfo &ci) {
        m_ci = ci;
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(ci.port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) return false;
        // 400,000 microseconds, set before SSL_connect so that the reads inside the TLS handshake
        // are bounded as well.
        timeval tv{0, 400000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        if (ci.transport != Transport::Tls) return true;
        // A client context does not by default end the handshake over a certificate it cannot
        // verify, so SSL_connect succeeds here with the room's own certificate. What ties the peer
        // to the room is the digest taken below, which the tests compare with ci.fingerprint.
        m_ctx = SSL_CTX_new(TLS_client_method());
        m_ssl = SSL_new(m_ctx);
        SSL_set_fd(m_ssl, m_fd);
        if (SSL_connect(m_ssl) != 1) return false;
        // This call hands over a reference of its own, hence the X509_free after the digest. The
        // SHA-256 digest is kept as 32 raw bytes, not as hex text, the same form as
        // ci.fingerprint.
        X509 *cert = SSL_get1_peer_certificate(m_ssl);
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned len = 0;
        X509_digest(cert, EVP_sha256(), md, &len);
        X509_free(cert);
        m_peerFingerprint.assign(reinterpret_cast<char *>(md), len);
        return true;
    }

    // SSL_set_fd leaves the descriptor to its owner, so SSL_free does not close it and the ::close
    // here must. Resetting the three fields lets Close run again, from the destructor for one,
    // without freeing anything twice. No TLS shutdown is sent first.
    void Close() {
        if (m_ssl) SSL_free(m_ssl);
        if (m_ctx) SSL_CTX_free(m_ctx);
        if (m_fd >= 0) ::close(m_fd);
        m_ssl = nullptr;
        m_ctx = nullptr;
        m_fd = -1;
    }

    // Stays empty on a TCP link. The restart test relies on that when it compares this value with
    // ci.fingerprint for both transports.
    const std::string &peerFingerprint() const { return m_peerFingerprint; }
    // How long one read waits for bytes (400 ms from Connect).
    void ReadTimeout(std::chrono::milliseconds wait) {
        // Splits the wait into seconds and microseconds: 1500 ms becomes 1 and 500,000. Call it
        // after Connect, which creates the socket and sets its own 400 ms. A wait of zero would
        // mean no time-out at all to the socket.
        timeval tv{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }

    // True means the whole buffer was taken in one call; a partial write counts as a failure and
    // is not continued. MSG_NOSIGNAL turns a write to a link the room has closed into a false
    // return instead of a SIGPIPE that would end the test process.
    bool WriteRaw(const std::string &bytes) {
        if (m_ssl) return SSL_write(m_ssl, bytes.data(), static_cast<int>(bytes.size())) == int(bytes.size());
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Puts the payload's length before it as four bytes, highest first: 300 goes out as 00 00 01
    // 2C. Header and payload leave in one write. ReadFrame undoes this on the way back.
    bool SendFrame(const std::string &payload) {
        const uint32_t n = static_cast<uint32_t>(payload.size());
        return WriteRaw(std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + payload);
    }

    // Reads exactly n bytes; false on time-out or end of stream (eof tells which).
    bool ReadN(std::string &out, size_t n, bool *eof = nullptr) {
        // Filled to the full length first so the loop can write straight into it. On failure it is
        // cut back to the bytes that did arrive.
        out.assign(n, '\0');
        size_t got = 0;
        // A stream may hand over fewer bytes than asked, so reading goes on until n are there. The
        // socket's time-out applies to each read, not to the whole, so a slow but steady sender is
        // waited for. With n of 0 the loop is skipped and an empty payload counts as read.
        while (got < n) {
            const int r = m_ssl ? SSL_read(m_ssl, out.data() + got, static_cast<int>(n - got))
                                : static_cast<int>(::recv(m_fd, out.data() + got, n - got, 0));
            if (r <= 0) {
                // Zero is the end of the stream, and over TLS the peer's close notice counts too.
                // A time-out on a plain socket gives a negative result, which leaves eof false.
                // The flag is written on failure alone, so callers set it to false beforehand.
                if (eof) *eof = r == 0 || (m_ssl && SSL_get_error(m_ssl, r) == SSL_ERROR_ZERO_RETURN);
                out.resize(got);
                return false;
            }
            got += static_cast<size_t>(r);
        }
        return true;
    }
    // One frame; header holds the announced length.
    bool ReadFrame(std::string &payload, uint32_t *announced = nullptr, bool *eof = nullptr) {
        std::string h;
        if (!ReadN(h, 4, eof)) return false;
        // The casts to uint8_t come first because char may be signed: a byte of 0x80 widened
        // directly would set all the higher bits and spoil the length.
        const uint32_t n = (uint32_t(uint8_t(h[0])) << 24) | (uint32_t(uint8_t(h[1])) << 16) |
                           (uint32_t(uint8_t(h[2])) << 8) | uint8_t(h[3]);
        // Stored before the size check, so a caller can still see the length of a frame that is
        // then refused. The oversize fault is recognised by exactly this number.
        if (announced) *announced = n;
        // A frame of up to 512 KiB is read, that size included. Above it the header is consumed
        // and the payload is left in the stream, so the link cannot be read as frames any further.
        if (n > 524288) return false;
        return ReadN(payload, n, eof);
    }

    // ---- the controller's encryption ----
    std::string sessionKey = B64(std::string(32, 'k')); // Base64 text, as the pairing makes it
    // Base64 text of the session key under the room's RSA key, made by the first encrypting Wrap
    // and repeated in each later envelope. Clearing it makes the next Wrap run RSA again, which a
    // test uses to change the text in mid-session.
    std::string encryptedKey;
    // Governs sending alone: when false, Wrap returns the bare message. Unwrap goes by the type it
    // finds in each answer, so it reads plain and encrypted messages whatever this says.
    bool encrypt = true;

    // Serialises the message, encrypts it under the session key and puts the result into an outer
    // message of the same protobuf type, next to the RSA-wrapped key. Connect or Use must have run
    // before, since the public key comes from m_ci. If the RSA step fails the result is an empty
    // string.
    std::string Wrap(const Msg &m) {
        std::string plain;
        m.SerializeToString(&plain);
        if (!encrypt) return plain;
        // OAEP padding is random, so wrapping the same key twice gives two different texts, and
        // the room records a violation when the text changes within a session. That is why the
        // first result is kept and reused.
        if (encryptedKey.empty()) {
            CStringT<char> rsa;
            if (!Crypto()->RSAEncrypt(sessionKey, m_ci.publicKey, TX_webservice::kRSAOAEPSHA256, rsa)) return {};
            encryptedKey = B64(rsa.str());
        }
        CStringT<char> data;
        // The session key text fills two parameters of this call. Unwrap passes it in the same two
        // places, so a change to one side has to be made in the other.
        Crypto()->SymmetricEncrypt(plain, sessionKey, sessionKey, data, 0, TX_webservice::kCryptoAES256GCM);
        // The envelope is itself a Msg, so an encrypted message can hold another encrypted one.
        // Unwrap relies on this when it peels level after level.
        Msg env;
        env.set_type(Msg::ENCRYPTED_MESSAGE);
        auto *em = env.mutable_encrypted_message();
        em->set_algorithm(pb::EncryptedMessage::AES_GCM);
        em->set_encrypted_data(data.str());
        em->set_encrypted_key(encryptedKey);
        em->set_key_type(pb::EncryptedMessage::THIRD_RANDOM_KEY);
        std::string out;
        env.SerializeToString(&out);
        return out;
    }
    // True says that the bytes were written, not that the room accepted them; what the room
    // thought of a message is read from its answer or its violations.
    bool Send(const Msg &m) { return SendFrame(Wrap(m)); }

    // Unwraps up to `depth` encryption levels; the levels peeled are counted.
    bool Unwrap(const std::string &wire, Msg &out, int *levels = nullptr) {
        // Each pass parses the bytes in hand; an envelope is decrypted and its content becomes the
        // bytes of the next pass, until a message of another type turns up.
        std::string bytes = wire;
        // Eight passes bound the work. An answer under five levels is peeled in passes 0 to 4 and
        // recognised in pass 5; seven levels are the most that still succeed, because the eighth
        // pass is then needed for the message inside.
        for (int i = 0; i < 8; ++i) {
            // The caller's message doubles as scratch space, so after a false return it may hold
            // an outer envelope or a partial parse. Bytes that parse but carry no type are refused
            // too.
            if (!out.ParseFromString(bytes) || !out.has_type()) return false;
            if (out.type() != Msg::ENCRYPTED_MESSAGE) return true;
            if (levels) ++*levels;
            const auto &em = out.encrypted_message();
            CStringT<char> plain;
            // The field's presence is asked first, so an absent algorithm becomes 0 here instead
            // of whatever default the accessor would report.
            const int alg = em.has_algorithm() ? em.algorithm() : 0;
            if (alg == pb::EncryptedMessage::AES_GCM)
                Crypto()->SymmetricDecrypt(em.encrypted_data(), sessionKey, sessionKey, plain, 0,
                                           TX_webservice::kCryptoAES256GCM);
            else if (alg == pb::EncryptedMessage::AES)
                Crypto()->SymmetricDecrypt(em.encrypted_data(), sessionKey, sessionKey, plain, 0,
                                           TX_webservice::kCryptoAES256CBC);
            // The result of the decryption call is not looked at: an empty text is the sign of
            // failure. An algorithm that matches neither branch leaves the text empty and ends
            // here as well.
            if (plain.empty()) return false;
            bytes = plain.str();
        }
        return false;
    }
    // Takes exactly one message off the link, whatever its kind. Tests that call it several times
    // therefore depend on the order in which the room sends, and a push nobody expected shifts
    // each later check by one.
    bool Receive(Msg &m) {
        std::string wire;
        return ReadFrame(wire) && Unwrap(wire, m);
    }

    // Fills in what the room checks on a first request: its token, its own id in the request id,
    // the connection type and the device info. The table in RecordsWhatARoomChecks spoils these
    // one at a time, so a field dropped here would add a violation to the tests that expect none.
    static Msg Verify(const ConnectionInfo &ci) {
        Msg m;
        m.set_type(Msg::PT_REQUEST);
        auto *r = m.mutable_pt_request();
        r->set_type(pb::PTRequestProto::PT_VERIFY_CONNECT);
        r->set_request_id(NowId(ci.roomId));
        auto *v = r->mutable_verify_connect();
        v->set_token(ci.roomToken);
        v->set_udid("controller-udid");
        v->set_connection_type(pb::VerifyConnectREQ::KRC_AS_THIRD_PARTY_CONTROLLER);
        v->mutable_controller_device_info()->set_platform("Linux");
        // Sent only when the room was given such a token. On a pinned TLS link it is what allows
        // the controller to speak in the clear.
        if (!ci.handShakeToken.empty()) v->set_hand_shake_token(ci.handShakeToken);
        return m;
    }
    static Msg Init(const ConnectionInfo &ci) {
        Msg m;
        m.set_type(Msg::PT_REQUEST);
        auto *r = m.mutable_pt_request();
        r->set_type(pb::PTRequestProto::PT_INIT_CONNECT);
        r->set_request_id(NowId(ci.roomId));
        auto *i = r->mutable_init_connect();
        i->set_token(ci.roomToken);
        i->mutable_controller_device_info()->set_platform("Linux");
        // Calling the mutable accessor is enough to mark the sub-message as present; it goes out
        // empty.
        i->mutable_device_capability();
        return m;
    }
    // Builds the frame of a request and leaves the body to the caller, who adds the sub-message
    // the event needs. The event comes as an int and is cast without a check.
    static Msg Pt(const ConnectionInfo &ci, int event) {
        Msg m;
        m.set_type(Msg::PT_REQUEST);
        m.mutable_pt_request()->set_type(static_cast<pb::PTRequestProto::PtEvent>(event));
        m.mutable_pt_request()->set_request_id(NowId(ci.roomId));
        return m;
    }

    // Verify and init, each answered; the snapshot is returned.
    bool Handshake(const ConnectionInfo &ci, Msg *snapshot = nullptr) {
        // Leaves four frames in the room's record: verify, its answer, init, its answer. Several
        // tests count on that number. Both answers must be the next messages on the link, so a
        // notification pushed in between would make this return false.
        Msg a, b;
        // Event 0 is the verify. The presence of pt_response is asked first because the type of an
        // absent sub-message would also read as its default value.
        if (!Send(Verify(ci)) || !Receive(a) || !a.has_pt_response() || a.pt_response().type() != 0) return false;
        // An absent pt_response reads as an empty one, for which has_init_connect is false, so
        // this one test covers both cases.
        if (!Send(Init(ci)) || !Receive(b) || !b.pt_response().has_init_connect()) return false;
        if (snapshot) *snapshot = b;
        return true;
    }

private:
    // Copied by Connect or Use; Wrap takes the public key from it.
    ConnectionInfo m_ci;
    // -1 stands for no socket, which is what Close tests for.
    int m_fd = -1;
    // This and m_ssl are owned and freed by Close. A copy of the client would hold the same
    // pointers, so tests that need several clients keep them as separate objects or behind
    // unique_ptr.
    SSL_CTX *m_ctx = nullptr;
    SSL *m_ssl = nullptr;
    std::string m_peerFingerprint;
};

// The options are taken by value, so the smaller key stays local, and it replaces any rsaBits the
// caller set. A failed start is reported with EXPECT because ASSERT cannot be used in a function
// that returns a value; the room is returned all the same, with the failure on the test's record.
std::unique_ptr<RoomSimulator> StartSim(RoomSimOptions o) {
    o.rsaBits = 1024; // quick to make; the link does not depend on the size
    auto sim = std::make_unique<RoomSimulator>(o);
    EXPECT_TRUE(sim->Start()) << sim->error();
    return sim;
}

// One line per violation, such as "[1] encrypted message on a plain link", the number being the
// link. Comparing this text with an empty string, as most tests do at their end, makes a failure
// print what the room objected to.
std::string Violations(const RoomSimulator &sim) {
    std::string out;
    for (const auto &v : sim.Violations())
        out += "[" + std::to_string(v.link) + "] " + v.what + "\n";
    return out;
}

} // namespace

// The parameter is the transport, so the one test body below runs over plain TCP and over TLS.
class RoomSimHandshake : public ::testing::TestWithParam<Transport> {};

// Runs one handshake and looks at it from both ends: what the controller read, then what the room
// recorded, including that the key text the room saw is the one the controller made.
TEST_P(RoomSimHandshake, AnswersVerifyAndInitEncryptedAndRecordsBothWays) {
    ASSERT_NE(Crypto(), nullptr);
    RoomSimOptions o;
    o.transport = GetParam();
    // A room that starts in a meeting puts the meeting's part into the init answer, which the
    // checks on meeting_init_info and IN_MEETING below need.
    o.startInMeeting = true;
    auto sim = StartSim(o);
    const ConnectionInfo ci = sim->connectionInfo();
    ASSERT_FALSE(ci.publicKey.empty());
    EXPECT_EQ(ci.encryptAlgorithm, "RSA256");

    MiniClient c;
    ASSERT_TRUE(c.Connect(ci));
    if (GetParam() == Transport::Tls) {
        // rfind with position 0 can match at the very start alone, so it is a test for a prefix.
        // The port that follows differs from run to run and is left out.
        EXPECT_EQ(ci.address.rfind("ssl|pkg|rlb://127.0.0.1:", 0), 0u);
        ASSERT_EQ(ci.fingerprint.size(), 32u);
        EXPECT_EQ(c.peerFingerprint(), ci.fingerprint);
    } else {
        EXPECT_EQ(ci.address.rfind("tcp|pkg|rlb://127.0.0.1:", 0), 0u);
    }
    Msg snapshot;
    ASSERT_TRUE(c.Handshake(ci, &snapshot));
    const auto &init = snapshot.pt_response().init_connect();
    EXPECT_EQ(init.pt_init_infos().room_info().room_name(), o.roomName);
    EXPECT_TRUE(init.pt_init_infos().has_settings_info());
    EXPECT_TRUE(init.pt_init_infos().has_airplayblackmagistatus());
    EXPECT_TRUE(init.has_meeting_init_info());
    EXPECT_EQ(init.pt_init_infos().status().meeting_status(), pb::PTMeetingStatus::IN_MEETING);
    EXPECT_EQ(snapshot.pt_response().pt_request_data().type(), pb::PTRequestProto::PT_INIT_CONNECT);

    EXPECT_EQ(sim->InitAnswers(), 1);
    EXPECT_EQ(Violations(*sim), "");
    const auto frames = sim->Frames();
    // The indexes below hold only for exactly this sequence: verify in, answer out, init in,
    // answer out. The numbers passed to IsPtRequest and IsPtResponse are the event values, 0 for
    // verify and 1 for init.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_TRUE(frames[0].direction == Direction::In && frames[0].encrypted && frames[0].IsPtRequest(0));
    EXPECT_TRUE(frames[1].direction == Direction::Out && frames[1].encrypted && frames[1].IsPtResponse(0));
    EXPECT_EQ(frames[1].algorithm, pb::EncryptedMessage::AES_GCM);
    EXPECT_TRUE(frames[2].IsPtRequest(1) && frames[3].IsPtResponse(1));
    EXPECT_EQ(frames[0].encryptedKey, c.encryptedKey);
    EXPECT_EQ(sim->Requests().size(), 2u);
}

// MQTT is not in the list because MiniClient opens a socket to the room itself; the broker path
// has tests of its own further down.
INSTANTIATE_TEST_SUITE_P(Stream, RoomSimHandshake, ::testing::Values(Transport::Tcp, Transport::Tls));

TEST(RoomSim, PinnedTlsLinkMayGoPlainWithTheHandshakeToken) {
    RoomSimOptions o;
    o.transport = Transport::Tls;
    o.handShakeToken = "hand-shake-token";
    auto sim = StartSim(o);
    MiniClient c;
    // Set before the first message, so no session key ever reaches the room. A controller that
    // starts encrypted and then goes plain is a violation, as the table in the next test shows.
    c.encrypt = false;
    ASSERT_TRUE(c.Connect(sim->connectionInfo()));
    ASSERT_TRUE(c.Handshake(sim->connectionInfo()));
    EXPECT_EQ(Violations(*sim), "");
    EXPECT_FALSE(sim->Frames().at(1).encrypted); // answered as it was asked
}

// What the room checks: each case spoils one thing of a well-behaved controller.
TEST(RoomSim, RecordsWhatARoomChecks) {
    // run sends the spoiled request, and violation is a piece of the text the room must record. A
    // piece is enough since some of the texts carry varying parts such as the request id.
    struct Case {
        const char *name;
        std::function<void(MiniClient &, const ConnectionInfo &)> run;
        const char *violation;
    };
    const Case cases[] = {
        {"wrong token",
         [](MiniClient &c, const ConnectionInfo &ci) {
             Msg v = MiniClient::Verify(ci);
             v.mutable_pt_request()->mutable_verify_connect()->set_token("stolen");
             c.Send(v);
         },
         "verify: wrong token"},
        {"connection type",
         [](MiniClient &c, const ConnectionInfo &ci) {
             Msg v = MiniClient::Verify(ci);
             // Cleared, not set to a wrong value, so the text to expect says the field is absent.
             v.mutable_pt_request()->mutable_verify_connect()->clear_connection_type();
             c.Send(v);
         },
         "verify: connection type absent, expected 8"},
        {"device info",
         [](MiniClient &c, const ConnectionInfo &ci) {
             Msg v = MiniClient::Verify(ci);
             v.mutable_pt_request()->mutable_verify_connect()->clear_controller_device_info();
             c.Send(v);
         },
         "verify: no controller device info"},
        {"request id form",
         [](MiniClient &c, const ConnectionInfo &ci) {
             Msg v = MiniClient::Verify(ci);
             // A blank in place of the T, no milliseconds and no Z. The room id in front is right,
             // so the time's form is all that can be objected to.
             v.mutable_pt_request()->set_request_id(ci.roomId + "@2026-12-16 21:03:05");
             c.Send(v);
         },
         "is not <id>@<UTC time>"},
        {"request id owner",
         [](MiniClient &c, const ConnectionInfo &ci) {
             Msg v = MiniClient::Verify(ci);
             // Well formed, so it passes the check of the form and is caught by the check of whose
             // id it is.
             v.mutable_pt_request()->set_request_id(NowId("other-room"));
             c.Send(v);
         },
         "not the room id"},
        {"init first", [](MiniClient &c, const ConnectionInfo &ci) { c.Send(MiniClient::Init(ci)); },
         "first request is not verify"},
        {"plaintext after the key",
         [](MiniClient &c, const ConnectionInfo &ci) {
             // This message is encrypted and brings the room the key. The plain one after it is
             // then wrong because of the change; its content is a proper init request. The answer
             // to the verify is left unread.
             c.Send(MiniClient::Verify(ci));
             c.encrypt = false;
             c.Send(MiniClient::Init(ci));
         },
         "plaintext after the session key is known"},
        {"plaintext on tcp",
         [](MiniClient &c, const ConnectionInfo &ci) {
             // Plain from the first message, over a link with the default options and no handshake
             // token, unlike the pinned TLS room above.
             c.encrypt = false;
             c.Send(MiniClient::Verify(ci));
         },
         "plaintext on a link that must be encrypted"},
        {"key changes",
         [](MiniClient &c, const ConnectionInfo &ci) {
             c.Send(MiniClient::Verify(ci));
             c.encryptedKey.clear(); // a second RSA step: a different text for the same key
             c.Send(MiniClient::Init(ci));
         },
         "encrypted key changed within the session"},
        {"no key",
         [](MiniClient &c, const ConnectionInfo &ci) {
             c.encryptedKey = "";
             std::string wire = c.Wrap(MiniClient::Verify(ci));
             // Wrap would put a key in, so the finished envelope is parsed again and its key
             // emptied. That works without decrypting, as the key lies beside the encrypted data
             // and not inside it.
             Msg env;
             env.ParseFromString(wire);
             env.mutable_encrypted_message()->set_encrypted_key("");
             env.SerializeToString(&wire);
             c.SendFrame(wire);
         },
         "first encrypted message without an encrypted key"},
    };
    // A new room for each case, so neither the violations nor the session key of one case can be
    // seen by the next.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto sim = StartSim(RoomSimOptions());
        MiniClient c;
        ASSERT_TRUE(c.Connect(sim->connectionInfo()));
        k.run(c, sim->connectionInfo());
        // The room handles the request on its own after Send has returned, so the violation may
        // come a moment later. The wait ends as soon as one is there.
        ASSERT_TRUE(sim->WaitFor([&] { return !sim->Violations().empty(); }, 3s));
        EXPECT_NE(Violations(*sim).find(k.violation), std::string::npos) << Violations(*sim);
    }
}

// Each fault on the verify answer, seen by the controller.
TEST(RoomSim, FaultsOnTheVerifyAnswer) {
    struct Case {
        // The second number is the event whose answer is spoiled, here verify. The last one, where
        // given, is read according to the kind: 7 is the result code returned, 5 the levels of
        // nesting, and in the delay test 600 the milliseconds.
        Fault fault;
        // Receives exactly what one ReadFrame call produced: the payload, the length its header
        // announced, whether a full frame came and whether the stream ended.
        std::function<void(MiniClient &, const std::string &wire, uint32_t announced, bool got, bool eof)> check;
    };
    const Case cases[] = {
        {{FaultKind::Drop, 0},
         [](MiniClient &, const std::string &, uint32_t, bool got, bool eof) { EXPECT_FALSE(got || eof); }},
        {{FaultKind::ErrorResult, 0, -1, 1, 7},
         [](MiniClient &c, const std::string &w, uint32_t, bool got, bool) {
             Msg m;
             ASSERT_TRUE(got && c.Unwrap(w, m));
             EXPECT_EQ(m.pt_response().common_res().result(), 7);
         }},
        {{FaultKind::MissingSubMessage, 0},
         [](MiniClient &c, const std::string &w, uint32_t, bool got, bool) {
             Msg m;
             ASSERT_TRUE(got && c.Unwrap(w, m));
             EXPECT_EQ(m.type(), Msg::PT_RESPONSE);
             // The outer type says response while the part it names is missing, so the has_ test
             // is what tells this answer from one with default values.
             EXPECT_FALSE(m.has_pt_response());
         }},
        {{FaultKind::ReplyPlaintext, 0},
         [](MiniClient &, const std::string &w, uint32_t, bool got, bool) {
             Msg m;
             // Parsed directly and not through Unwrap, which would accept an encrypted answer too
             // and so prove nothing.
             ASSERT_TRUE(got && m.ParseFromString(w));
             EXPECT_EQ(m.type(), Msg::PT_RESPONSE);
         }},
        {{FaultKind::ReplyCbc, 0},
         [](MiniClient &c, const std::string &w, uint32_t, bool got, bool) {
             Msg outer, m;
             ASSERT_TRUE(got && outer.ParseFromString(w));
             EXPECT_EQ(outer.encrypted_message().algorithm(), pb::EncryptedMessage::AES);
             ASSERT_TRUE(c.Unwrap(w, m)); // CBC under the session key and IV
             EXPECT_EQ(m.type(), Msg::PT_RESPONSE);
         }},
        {{FaultKind::UnknownAlgorithm, 0},
         [](MiniClient &, const std::string &w, uint32_t, bool got, bool) {
             Msg outer;
             ASSERT_TRUE(got && outer.ParseFromString(w));
             EXPECT_EQ(int(outer.encrypted_message().algorithm()), 7);
         }},
        {{FaultKind::AlgorithmAbsent, 0},
         [](MiniClient &, const std::string &w, uint32_t, bool got, bool) {
             Msg outer;
             ASSERT_TRUE(got && outer.ParseFromString(w));
             // Presence is tested, not the value: reading the value of an absent field gives a
             // default and would hide the difference.
             EXPECT_FALSE(outer.encrypted_message().has_algorithm());
         }},
        {{FaultKind::BadGcmTag, 0},
         [](MiniClient &c, const std::string &w, uint32_t, bool got, bool) {
             Msg outer, m;
             ASSERT_TRUE(got && outer.ParseFromString(w));
             // The envelope still names GCM, so Unwrap does take the GCM branch and the failure on
             // the next line comes from the content.
             EXPECT_EQ(outer.encrypted_message().algorithm(), pb::EncryptedMessage::AES_GCM);
             EXPECT_FALSE(c.Unwrap(w, m));
         }},
        {{FaultKind::Garbage, 0},
         [](MiniClient &, const std::string &w, uint32_t, bool got, bool) {
             Msg m;
             // The frame itself arrives whole; it is the payload that does not parse.
             ASSERT_TRUE(got);
             EXPECT_FALSE(m.ParseFromString(w));
         }},
        {{FaultKind::Oversize, 0},
         [](MiniClient &, const std::string &, uint32_t announced, bool got, bool) {
             // ReadFrame gives up after the header, so no payload is read and the announced length
             // is the evidence.
             EXPECT_FALSE(got);
             EXPECT_GT(announced, 524288u);
         }},
        {{FaultKind::Nested, 0, -1, 1, 5},
         [](MiniClient &c, const std::string &w, uint32_t, bool got, bool) {
             Msg m;
             // Must begin at zero, as Unwrap adds to it and never sets it.
             int levels = 0;
             ASSERT_TRUE(got && c.Unwrap(w, m, &levels));
             EXPECT_EQ(levels, 5);
             EXPECT_EQ(m.type(), Msg::PT_RESPONSE);
         }},
        {{FaultKind::CloseMidStream, 0},
         [](MiniClient &, const std::string &, uint32_t, bool got, bool eof) {
             // The end of the stream is what separates this from a dropped answer, where the read
             // times out with the link still open.
             EXPECT_FALSE(got);
             EXPECT_TRUE(eof);
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(FaultName(k.fault.kind));
        auto sim = StartSim(RoomSimOptions());
        // Placed before the client sends anything, so that it is waiting when the verify answer is
        // made.
        sim->AddFault(k.fault);
        MiniClient c;
        ASSERT_TRUE(c.Connect(sim->connectionInfo()));
        ASSERT_TRUE(c.Send(MiniClient::Verify(sim->connectionInfo())));
        std::string wire;
        uint32_t announced = 0;
        bool eof = false;
        // A single read, which for the dropped answer returns after the 400 ms time-out set in
        // Connect.
        const bool got = c.ReadFrame(wire, &announced, &eof);
        k.check(c, wire, announced, got, eof);
        // The answer is recorded with the fault that spoiled it, and the fault is used up.
        ASSERT_TRUE(sim->WaitFor([&] { return sim->FrameCount() >= 2; }, 2s));
        // Frame 0 is the request and frame 1 its answer. A dropped answer is recorded too, so the
        // index holds for each kind in the table.
        EXPECT_EQ(sim->Frames()[1].fault, FaultName(k.fault.kind));
        EXPECT_EQ(Violations(*sim), "");
    }
}

TEST(RoomSim, DelayedAnswerArrivesLater) {
    auto sim = StartSim(RoomSimOptions());
    sim->AddFault({FaultKind::Delay, 0, -1, 1, 600});
    MiniClient c;
    ASSERT_TRUE(c.Connect(sim->connectionInfo()));
    // The answer may come no sooner than the delay after the room read the request, and so no sooner than
    // that after it was sent, however late this thread runs; reads time out after 400 ms each.
    const auto sent = std::chrono::steady_clock::now();
    c.Send(MiniClient::Verify(sim->connectionInfo()));
    Msg m;
    bool got = false;
    // At most ten reads of 400 ms, about 4 s. A read that times out before the answer begins has
    // consumed nothing, so the next one starts at the frame's header; with a delay of 600 ms the
    // second read usually gets it.
    for (int read = 0; read < 10 && !got; ++read) got = c.Receive(m);
    ASSERT_TRUE(got);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(600));
    EXPECT_EQ(m.pt_response().type(), 0);
    EXPECT_EQ(sim->Frames().at(1).fault, "delay");
}

// A controller that stops reading: the room's record keeps its last frames, and once the link holds more unsent than
// the room allows, the room drops it instead of queueing without end.
TEST(RoomSim, AControllerThatDoesNotReadIsDroppedAndTheRecordStaysBounded) {
    ASSERT_NE(Crypto(), nullptr);
    RoomSimOptions o;
    o.maxRecordedFrames = 8;
    // 1 MiB, that is four of the messages sent below. The kernel's buffers take some more before
    // anything counts as unsent, so the drop comes later than the fourth message.
    o.maxUnsentBytes = 1u << 20;
    auto sim = StartSim(o);
    MiniClient c;
    ASSERT_TRUE(c.Connect(sim->connectionInfo()));
    ASSERT_TRUE(c.Handshake(sim->connectionInfo()));
    ASSERT_EQ(sim->OpenLinks(), 1);
    // 256 KiB a message, never read here: past what the kernel buffers on both ends and the room's bound hold.
    const std::string big(256 * 1024, 'x');
    // Counts each message handed to the room, the one that brought the drop included. The limit of
    // 128 messages, 32 MiB in all, ends the loop if the room never drops the link.
    int sent = 0;
    for (; sent < 128 && sim->LinksDroppedUnread() == 0; ++sent)
        sim->SendRawMessage(big);
    EXPECT_EQ(sim->LinksDroppedUnread(), 1) << sent << " messages sent";
    EXPECT_EQ(sim->OpenLinks(), 0);
    EXPECT_LT(sent, 128);
    // The handshake's four frames and the messages sent before the drop went by the record; it kept the last eight.
    const auto frames = sim->Frames();
    // With 20 messages sent, 4 + 20 = 24 frames would have passed the record: 8 are kept and 16
    // counted as let go. The message that led to the drop is recorded like the others, otherwise
    // the sum would be one too high.
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(sim->DroppedFrames(), size_t(4 + sent - 8));
    EXPECT_EQ(frames.back().fault, "raw");
    EXPECT_EQ(Violations(*sim), "");
}

// A room whose links block waits for a slow controller as a device's full socket does: what it sends past its bound of
// unsent bytes all arrives, in order, once the controller reads, and the link stays up.
TEST(RoomSim, ARoomWhoseLinksBlockWaitsForItsControllerInsteadOfDroppingIt) {
    ASSERT_NE(Crypto(), nullptr);
    RoomSimOptions o;
    o.maxRecordedFrames = 8;
    o.maxUnsentBytes = 1u << 20;
    o.blockWhenUnread = true;
    auto sim = StartSim(o);
    MiniClient c;
    ASSERT_TRUE(c.Connect(sim->connectionInfo()));
    ASSERT_TRUE(c.Handshake(sim->connectionInfo()));
    c.ReadTimeout(std::chrono::seconds(10)); // a bound on a stall, not a pace: each read ends when its bytes come
    // 32 messages of 256 KiB: eight times the room's bound, far past what the kernel buffers on both ends.
    constexpr int kMessages = 32;
    // Atomic because the sending thread writes it while this one is reading frames.
    std::atomic<int> sent{0};
    // Sending needs a thread of its own: once the buffers are full SendRawMessage waits for the
    // controller to read, and the reads happen on this thread, so a loop here would wait for
    // itself.
    std::thread room([&] {
        for (int i = 0; i < kMessages; ++i) {
            // The letter changes with each message, a for the first, z for the 26th and a again
            // for the 27th, so a message lost or out of order shows in the comparison below.
            sim->SendRawMessage(std::string(256 * 1024, char('a' + i % 26)));
            ++sent;
        }
    });
    int received = 0;
    std::string payload;
    // Each payload is 256 KiB, under the 512 KiB that ReadFrame accepts. The loop also ends on a
    // failed read, and the count checked after it then tells how far it got.
    for (; received < kMessages && c.ReadFrame(payload); ++received)
        ASSERT_EQ(payload, std::string(256 * 1024, char('a' + received % 26))) << "message " << received;
    // Joined before the counters are compared, so the last increment of sent has happened by then.
    room.join();
    EXPECT_EQ(received, kMessages);
    EXPECT_EQ(sent.load(), kMessages);
    EXPECT_EQ(sim->LinksDroppedUnread(), 0);
    EXPECT_EQ(sim->OpenLinks(), 1);
    EXPECT_EQ(Violations(*sim), "");
}

// The frame count is of every frame the room recorded, not of those its record still keeps, so a wait for a count
// past the record's bound ends; clearing the records leaves it, as it leaves the count of frames let go.
TEST(RoomSim, TheFrameCountGoesPastTheRecordsBound) {
    RoomSimOptions o;
    o.maxRecordedFrames = 3;
    auto sim = StartSim(o);
    MiniClient c;
    ASSERT_TRUE(c.Connect(sim->connectionInfo()));
    ASSERT_TRUE(c.Handshake(sim->connectionInfo())); // four frames
    for (int i = 0; i < 6; ++i)
        sim->SendRawMessage("notice " + std::to_string(i));
    // Four frames of the handshake and six notices make ten. Three fit the record, so seven were
    // let go.
    ASSERT_TRUE(sim->WaitFor([&] { return sim->FrameCount() >= 10; }, 5s)) << sim->FrameCount();
    EXPECT_EQ(sim->FrameCount(), 10u);
    EXPECT_EQ(sim->Frames().size(), 3u);
    EXPECT_EQ(sim->DroppedFrames(), 7u);

    sim->ClearRecords();
    sim->SendRawMessage("after the clear");
    // One frame more makes eleven, as the clear did not reset the count. The frame it removed from
    // the record is not added to the seven let go either.
    ASSERT_TRUE(sim->WaitFor([&] { return sim->FrameCount() >= 11; }, 5s)) << sim->FrameCount();
    EXPECT_EQ(sim->FrameCount(), 11u);
    ASSERT_EQ(sim->Frames().size(), 1u);
    // A raw message is recorded as the very bytes given to SendRawMessage, without an envelope.
    EXPECT_EQ(sim->Frames()[0].wire, "after the clear");
    EXPECT_EQ(sim->DroppedFrames(), 7u);
}

// Takes each message with one Receive in the order the room sends it, so the sequence itself is
// under test: an extra or missing push would make the next check read the wrong message.
TEST(RoomSim, StateModelsPushTheirNotificationsAndAnswerRequests) {
    auto sim = StartSim(RoomSimOptions());
    const ConnectionInfo ci = sim->connectionInfo();
    MiniClient c;
    ASSERT_TRUE(c.Connect(ci));
    ASSERT_TRUE(c.Handshake(ci));
    Msg m;

    // Gives three messages: two call status notifications, with meeting status 1 and then 2, and
    // the notice that the meeting is ready with its id.
    sim->StartMeeting("42", "Board");
    for (int status : {1, 2}) {
        ASSERT_TRUE(c.Receive(m));
        EXPECT_EQ(m.pt_notification().type(), pb::PTRequestProto::PT_CALL_STATUS);
        EXPECT_EQ(m.pt_notification().meeting_status().status().meeting_status(), status);
    }
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.meeting_notification().on_conf_ready().meeting_infos().meeting_info().meeting_id(), "42");

    // The first number is the first id, the second how many. A thousand changes are the most one
    // notification holds, so a single Receive takes them all.
    sim->AddParticipants(100, 1000);
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.meeting_notification().type(), pb::MeetingRequestProto::MT_ON_USER_CHANGED);
    EXPECT_EQ(m.meeting_notification().on_batch_user_changed().changed_user_list_size(), 1000);
    sim->RemoveParticipant(100);
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.meeting_notification().on_batch_user_changed().changed_user_list(0).user_action(),
              pb::OnUserChangedNOT::LEFT_MEETING);
    EXPECT_EQ(sim->ParticipantCount(), 1000); // the room itself and 999 others

    // A pro-AV request changes the model, is answered, and the change is pushed.
    Msg req = MiniClient::Pt(ci, pb::PTRequestProto::PT_PROAV_SETTINGS);
    auto *p = req.mutable_pt_request()->mutable_proav_output_settings();
    p->set_action(pb::ProAVOutputSettingsREQ::SET_UNASSIGNED_BEHAVIOR);
    p->mutable_unassigned_behavior()->set_unassignment_type(pb::ProAVUnassignedBehavior::WALLPAPER);
    p->mutable_unassigned_behavior()->set_room_type(pb::ProAVUnassignedBehavior::ROOM_TYPE_MAIN);
    p->mutable_unassigned_behavior()->set_wallpaper_index(2);
    c.Send(req);
    // The answer to the request comes first and the notification of the change after it. A request
    // that is refused, as the next one is, gets the answer alone.
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.pt_response().type(), pb::PTRequestProto::PT_PROAV_SETTINGS);
    EXPECT_EQ(m.pt_response().common_res().result(), 0);
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.pt_notification().proav_output_settings().unassigned_behavior().unassignment_type(),
              pb::ProAVUnassignedBehavior::WALLPAPER);

    // An overlay request changes exactly one switch: one with two is refused, recorded and changes nothing.
    Msg two = MiniClient::Pt(ci, pb::PTRequestProto::PT_PROAV_SETTINGS);
    auto *o = two.mutable_pt_request()->mutable_proav_output_settings();
    o->set_action(pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY);
    o->mutable_overlay_settings()->set_enable_show_mute_icon(true);
    o->mutable_overlay_settings()->set_enable_show_poll_overlay(true);
    c.Send(two);
    ASSERT_TRUE(c.Receive(m));
    // No notification follows a refusal. If one did, the Receive after the next request would read
    // it in place of the generic answer and fail there.
    EXPECT_EQ(m.pt_response().common_res().result(), 1);
    ASSERT_FALSE(sim->Violations().empty());
    EXPECT_EQ(sim->Violations().back().what, "proav settings: overlay request changes 2 switches");
    EXPECT_FALSE(sim->ProAvOverlay().enable_show_mute_icon());
    // Removes the violation that was provoked on purpose, so the check at the end of the test can
    // ask for none.
    sim->ClearRecords();

    // A request the room has no model for gets a generic answer.
    c.Send(MiniClient::Pt(ci, pb::PTRequestProto::PT_KM_IM_RECONNECTING));
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.pt_response().type(), pb::PTRequestProto::PT_KM_IM_RECONNECTING);
    EXPECT_TRUE(m.pt_response().has_common_res());

    sim->EndMeeting();
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.meeting_notification().type(), pb::MeetingRequestProto::MT_EXIT_MEETING);
    EXPECT_EQ(Violations(*sim), "");
}

// In a meeting the room reports NDI as a room does: available on its 12 outputs, in the snapshot and after each
// change; a pin on its last output is taken; with a smaller output count the room reports only what its outputs
// carry, and the end of the meeting drops every pin.
TEST(RoomSim, InAMeetingNdiIsReportedOnTheRoomsOutputsAndAPinIsTaken) {
    RoomSimOptions o;
    o.startInMeeting = true;
    auto sim = StartSim(o);
    const ConnectionInfo ci = sim->connectionInfo();
    MiniClient c;
    ASSERT_TRUE(c.Connect(ci));
    Msg m;
    ASSERT_TRUE(c.Handshake(ci, &m));
    // A reference into m, which the next Receive overwrites, so it is read right here and not used
    // further down.
    const pb::NDIUsageInfo &snapshot = m.pt_response().init_connect().meeting_init_info().ndi_usage_info();
    EXPECT_TRUE(snapshot.is_ndi_enabled());
    EXPECT_EQ(snapshot.support_max_count(), 12);
    EXPECT_EQ(m.pt_response().init_connect().pt_init_infos().ndi_usage_settings().output_count(), 12);

    Msg pin;
    pin.set_type(Msg::MEETING_REQUEST);
    auto *r = pin.mutable_meeting_request();
    r->set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
    r->set_request_id(NowId(ci.roomId));
    r->mutable_ndi_usage()->set_action(pb::NDIUsageREQ::NDI_ACTION_PIN);
    r->mutable_ndi_usage()->set_persistent(false);
    auto *source = r->mutable_ndi_usage()->mutable_ndi_source_info();
    source->set_source_type(pb::NDISourceInfo::NDI_SOURCE_TYPE_USER_VIDEO);
    source->set_source_id(RoomModel::kSelfUserId);
    // The outputs are numbered from 1, so 12 is the last one of a room that reports twelve.
    source->set_index(12);
    ASSERT_TRUE(c.Send(pin));
    // A pin that is taken gives two messages, the answer and then a notification with the pins now
    // in force. The same pair comes for the second pin below.
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.meeting_response().common_res().result(), 0);
    ASSERT_TRUE(c.Receive(m));
    ASSERT_EQ(m.meeting_notification().ndi_usage().ndi_usage_info().pinned_sources_size(), 1);
    EXPECT_EQ(m.meeting_notification().ndi_usage().ndi_usage_info().pinned_sources(0).index(), 12);

    // Changes a copy; the room learns of it when SetNdiSettings is called, which pushes the new
    // settings.
    pb::NDIUsageSettings fewer = sim->NdiSettings();
    fewer.set_output_count(4);
    sim->SetNdiSettings(fewer);
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.pt_notification().ndi_usage_settings().settings().output_count(), 4);
    // source points into the pin request, so changing the index and sending that message again is
    // enough for a second pin.
    source->set_index(2);
    ASSERT_TRUE(c.Send(pin));
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.meeting_response().common_res().result(), 0);
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.meeting_notification().ndi_usage().ndi_usage_info().support_max_count(), 4);
    ASSERT_EQ(m.meeting_notification().ndi_usage().ndi_usage_info().pinned_sources_size(), 1)
        << "output 12 is gone with the smaller count";
    EXPECT_EQ(m.meeting_notification().ndi_usage().ndi_usage_info().pinned_sources(0).index(), 2);

    fewer.set_output_count(12);
    sim->SetNdiSettings(fewer);
    // With twelve outputs again both pins are reported, 12 and 2: the smaller count had hidden the
    // pin on output 12 without removing it. Ending the meeting, just below, is what removes them.
    EXPECT_EQ(sim->InitSnapshot().meeting_init_info().ndi_usage_info().pinned_sources_size(), 2);
    sim->EndMeeting();
    sim->StartMeeting();
    EXPECT_EQ(sim->InitSnapshot().meeting_init_info().ndi_usage_info().pinned_sources_size(), 0);
    EXPECT_EQ(Violations(*sim), "");
}

// A lost room hears and answers nothing and keeps its link open; once it restarts, the link ends with a FIN (the
// first thing the controller reads) and the room listens on its port again with its key and certificate.
TEST(RoomSim, ALostRoomIsSilentAndARestartedOneKeepsItsPortAndKey) {
    for (Transport transport : {Transport::Tcp, Transport::Tls}) {
        RoomSimOptions o;
        o.transport = transport;
        auto sim = StartSim(o);
        const ConnectionInfo ci = sim->connectionInfo();
        MiniClient c;
        ASSERT_TRUE(c.Connect(ci));
        ASSERT_TRUE(c.Handshake(ci));
        // Noted after the handshake, so that a request heard during the loss would show as a
        // larger number later.
        const size_t requests = sim->Requests().size();
        sim->Lose();
        // The send succeeds although nobody will handle it, because the link is still open and the
        // kernel takes the bytes.
        ASSERT_TRUE(c.Send(MiniClient::Pt(ci, pb::PTRequestProto::PT_KM_IM_RECONNECTING)));
        sim->StartMeeting(); // nothing of it goes out
        EXPECT_EQ(sim->OpenLinks(), 1);
        ASSERT_TRUE(sim->Restart()) << sim->error();
        std::string rest;
        bool eof = false;
        // Anything the room had sent while lost would be read here as a frame, so a failed read
        // together with eof shows both the silence and the end of the link.
        EXPECT_FALSE(c.ReadFrame(rest, nullptr, &eof));
        EXPECT_TRUE(eof) << "the FIN of the restart, with no answer or notification before it";
        EXPECT_EQ(sim->Requests().size(), requests) << "the lost room heard nothing";
        // The meeting started during the loss is not carried over the restart.
        EXPECT_FALSE(sim->InMeeting());

        const ConnectionInfo again = sim->connectionInfo();
        EXPECT_EQ(again.port, ci.port);
        EXPECT_EQ(again.publicKey, ci.publicKey);
        EXPECT_EQ(again.fingerprint, ci.fingerprint);
        // A second client is used because the link of the first one has ended and Connect expects
        // a client without handles.
        MiniClient d;
        ASSERT_TRUE(d.Connect(again));
        EXPECT_EQ(d.peerFingerprint(), ci.fingerprint);
        EXPECT_TRUE(d.Handshake(again));
        EXPECT_EQ(Violations(*sim), "");
    }
}

// Rooms alive together hold keys of their own, also when they take the keys the build made, and a
// controller reaches each with its own key.
TEST(RoomSim, RoomsAliveTogetherHoldDistinctKeys) {
    std::vector<std::unique_ptr<RoomSimulator>> rooms;
    std::set<std::string> keys;
    for (int i = 0; i < 16; ++i) {
        // Made directly, not through StartSim, which would cut the keys to 1024 bits.
        rooms.push_back(std::make_unique<RoomSimulator>(RoomSimOptions())); // 2048-bit keys
        ASSERT_TRUE(rooms.back()->Start()) << rooms.back()->error();
        // Equal keys would fall together in the set, so the set is as large as the list of rooms
        // only if all sixteen differ.
        keys.insert(rooms.back()->connectionInfo().publicKey);
    }
    EXPECT_EQ(keys.size(), rooms.size());
    for (size_t i : {size_t(0), rooms.size() - 1}) {
        const ConnectionInfo ci = rooms[i]->connectionInfo();
        MiniClient c;
        ASSERT_TRUE(c.Connect(ci));
        EXPECT_TRUE(c.Handshake(ci)) << "room " << i;
        EXPECT_EQ(Violations(*rooms[i]), "");
    }
}

// Rooms on one I/O context that two threads run: each answers its own controller in the order it asked while the
// others answer theirs, a request hook that calls its own room runs at once, a room may go while the threads run and
// the others keep answering, and the rest go after the threads were joined. An MQTT room refuses the context.
TEST(RoomSim, RoomsSharingAnIoContextAnswerInOrderAndMayGoAtAnyTime) {
    // Declared before the rooms, so it is destroyed after them even when an ASSERT leaves the test
    // early; the rooms work on its context.
    RoomIoPool pool(2);
    std::vector<std::unique_ptr<RoomSimulator>> rooms;
    std::vector<ConnectionInfo> infos;
    std::vector<std::unique_ptr<MiniClient>> clients;
    for (Transport transport : {Transport::Tcp, Transport::Tls, Transport::Tcp, Transport::Tls}) {
        RoomSimOptions o;
        o.transport = transport;
        // The size is read before the room is added, which gives the ids 0 to 3. Each room needs
        // its own, as it accepts only request ids that begin with it.
        o.roomId = "shared-room-" + std::to_string(rooms.size());
        o.sharedIo = pool.context();
        rooms.push_back(StartSim(o));
        infos.push_back(rooms.back()->connectionInfo());
        clients.push_back(std::make_unique<MiniClient>());
        ASSERT_TRUE(clients.back()->Connect(infos.back()));
        ASSERT_TRUE(clients.back()->Handshake(infos.back()));
    }
    RoomSimulator &first = *rooms[0];
    // Atomic because the hook writes it from one of the pool's threads. -1 means that the hook has
    // not run.
    std::atomic<int> statusInHook{-1};
    // Calls back into the room that is just handling a request. If the room had to finish that
    // request first, the call would never return and the answers would stay out.
    first.SetRequestHook([&](const Frame &) { statusInHook = first.RoomStatus(); });

    // Writes the number of the question into the milliseconds of the request id: question 7 of
    // room 0 is "shared-room-0@2026-12-16T21:03:05.007Z". The id keeps the form the room checks
    // and still differs from question to question.
    const auto ask = [&](size_t room, int k) {
        char id[64];
        std::snprintf(id, sizeof id, "%s@2026-12-16T21:03:05.%03dZ", infos[room].roomId.c_str(), k);
        Msg m = MiniClient::Pt(infos[room], pb::PTRequestProto::PT_KM_IM_RECONNECTING);
        m.mutable_pt_request()->set_request_id(id);
        return m;
    };
    // Reads the answers to questions from up to, but not including, to, and compares the request
    // id each one echoes with the one expected at that place. An empty string means all came in
    // order; a missing answer ends the reading at once, while wrong ids are collected.
    const auto answers = [&](size_t room, int from, int to) {
        std::string wrong;
        for (int k = from; k < to; ++k) {
            Msg m;
            if (!clients[room]->Receive(m)) return "room " + std::to_string(room) + ": no answer " + std::to_string(k);
            if (m.pt_response().pt_request_data().request_id() != ask(room, k).pt_request().request_id())
                wrong += " " + m.pt_response().pt_request_data().request_id();
        }
        return wrong.empty() ? std::string() : "room " + std::to_string(room) + " answered out of order:" + wrong;
    };
    // Every controller asks twenty times before it reads, so the rooms answer on both threads at once.
    constexpr int kAsks = 20;
    // The question is the outer loop, so the rooms are asked in turn and their requests overlap
    // instead of one room being served after another.
    for (int k = 0; k < kAsks; ++k)
        for (size_t room = 0; room < rooms.size(); ++room)
            ASSERT_TRUE(clients[room]->Send(ask(room, k)));
    for (size_t room = 0; room < rooms.size(); ++room)
        EXPECT_EQ(answers(room, 0, kAsks), "");
    EXPECT_EQ(statusInHook, 0) << "the hook's call to its own room ran at once";

    // A room goes while the threads run, a request of its controller on the way: at most that is answered, then the
    // link ends, and the others answer on.
    ASSERT_TRUE(clients[1]->Send(ask(1, kAsks)));
    // The request just sent may or may not have been handled by now, so the count of answers
    // afterwards can be 0 or 1.
    rooms[1].reset();
    std::string frame;
    int after = 0;
    bool eof = false;
    // Reads on until the link ends, so that the end itself can be checked and not only the absence
    // of an answer.
    while (clients[1]->ReadFrame(frame, nullptr, &eof))
        ++after;
    EXPECT_TRUE(eof);
    EXPECT_LE(after, 1);
    for (size_t room : {size_t(0), size_t(2), size_t(3)}) {
        // Question number 20, one past those asked before, so an answer left over from the first
        // round could not pass for this one.
        ASSERT_TRUE(clients[room]->Send(ask(room, kAsks)));
        EXPECT_EQ(answers(room, kAsks, kAsks + 1), "");
        EXPECT_EQ(Violations(*rooms[room]), "");
    }

    RoomSimOptions mqtt;
    mqtt.transport = Transport::Mqtt;
    mqtt.sharedIo = pool.context();
    // Not through StartSim, which would count the failed start as an error; here the refusal is
    // the expected result.
    RoomSimulator refused(mqtt);
    EXPECT_FALSE(refused.Start());
    EXPECT_NE(refused.error().find("not MQTT"), std::string::npos) << refused.error();

    // The rest go after the threads were joined.
    pool.Stop();
    // No thread runs the context any more, so a room that waited for one while it is being
    // destroyed would hang the test here.
    rooms.clear();
}

TEST(RoomSim, KickOutTellsTheReasonAndCloses) {
    auto sim = StartSim(RoomSimOptions());
    MiniClient c;
    ASSERT_TRUE(c.Connect(sim->connectionInfo()));
    ASSERT_TRUE(c.Handshake(sim->connectionInfo()));
    sim->KickOut(21, "removed");
    Msg m;
    // The notice has to be read before the end of the stream is looked for: the room sends the
    // reason first and closes after it.
    ASSERT_TRUE(c.Receive(m));
    EXPECT_EQ(m.pt_notification().other_login().kick_out_controller().kick_out_reason(), 21);
    std::string rest;
    bool eof = false;
    EXPECT_FALSE(c.ReadFrame(rest, nullptr, &eof));
    EXPECT_TRUE(eof);
    // The controller may see the end before the room has taken the link off its count, hence a
    // wait and not a direct check.
    EXPECT_TRUE(sim->WaitFor([&] { return sim->OpenLinks() == 0; }, 2s));
}

// ---- MQTT: the server peer and the room through a real broker ----

namespace {

// A controller's end of the broker, carrying bytes it does not interpret; MiniClient does the
// encryption beside it. The library's own thread runs the callbacks and fills received and
// subAcks, while the test thread publishes and polls. A test waits for subAcks before it
// registers, so the answer cannot precede the subscription.
struct MqttController {
    mosquitto *mosq = nullptr;
    std::mutex mutex;
    // Written on the library's thread and read on the test's, so access goes through the mutex;
    // Count and At take it.
    std::vector<std::pair<std::string, std::string>> received; // (from, payload)
    std::atomic<int> subAcks{0};

    explicit MqttController(const ConnectionInfo &ci) {
        mosquitto_lib_init();
        // The object's own address is handed over for the callbacks, so it has to stay where it is
        // for as long as the client lives.
        mosq = mosquitto_new(ci.controllerClientId.c_str(), true, this);
        // Chosen before connecting. The sender and the kind of a message travel as user
        // properties, which MQTT has from version 5 on.
        mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        // Both callbacks are in place before the connection and the loop's thread start, so no
        // message or acknowledgement can come without them.
        mosquitto_message_v5_callback_set(
            mosq, [](mosquitto *, void *o, const mosquitto_message *msg, const mosquitto_property *props) {
                auto *self = static_cast<MqttController *>(o);
                char *name = nullptr, *value = nullptr;
                std::string from;
                // The first call looks at the list from its start; the later ones pass the
                // property found last and true to skip it, otherwise the same pair would be found
                // over and over. A null result ends the loop, also at once when there is no such
                // property, and from is then empty.
                const mosquitto_property *p =
                    mosquitto_property_read_string_pair(props, MQTT_PROP_USER_PROPERTY, &name, &value, false);
                while (p) {
                    if (std::string(name) == "from") from = value;
                    // The library allocates both strings on each successful read and leaves them
                    // to the caller to free.
                    std::free(name);
                    std::free(value);
                    p = mosquitto_property_read_string_pair(p, MQTT_PROP_USER_PROPERTY, &name, &value, true);
                }
                std::lock_guard<std::mutex> lock(self->mutex);
                // Built with its length because the payload may be an encrypted or serialised
                // message with zero bytes in it.
                self->received.emplace_back(from, std::string(static_cast<char *>(msg->payload), msg->payloadlen));
            });
        mosquitto_subscribe_v5_callback_set(
            mosq, [](mosquitto *, void *o, int, int, const int *, const mosquitto_property *) {
                static_cast<MqttController *>(o)->subAcks++;
            });
        mosquitto_connect_bind_v5(mosq, "127.0.0.1", ci.port, 30, nullptr, nullptr);
        mosquitto_loop_start(mosq);
        // Only requests the subscription; the acknowledgement comes later on the loop's thread and
        // raises subAcks. The topic ends in the controller's own client id, and that is where the
        // server peer and the room write to it.
        mosquitto_subscribe_v5(mosq, nullptr, ("km/kr/controller/" + ci.controllerClientId).c_str(), 1, 0, nullptr);
    }
    // The order matters: disconnect, stop the thread, then destroy. A callback still running after
    // the destroy would use a client and a vector that are gone.
    ~MqttController() {
        mosquitto_disconnect(mosq);
        mosquitto_loop_stop(mosq, true);
        mosquitto_destroy(mosq);
    }
    void Publish(const std::string &topic, const std::string &payload, const std::string &kind,
                 const std::string &from) {
        // The property list belongs to the caller even after the publish, so it is freed here.
        // Kind is "0" for the registration and "1" for messages to a room in these tests.
        mosquitto_property *p = nullptr;
        mosquitto_property_add_string_pair(&p, MQTT_PROP_USER_PROPERTY, "kind", kind.c_str());
        mosquitto_property_add_string_pair(&p, MQTT_PROP_USER_PROPERTY, "from", from.c_str());
        mosquitto_publish_v5(mosq, nullptr, topic.c_str(), int(payload.size()), payload.data(), 1, false, p);
        mosquitto_property_free_all(&p);
    }
    // Tells the server peer, on its own topic, that this controller is there. The token is a
    // parameter and not taken from ci so that a test can offer a wrong one.
    void Register(const ConnectionInfo &ci, const std::string &token) {
        Publish("km/kr/controller/server",
                "{\"clientId\":\"" + ci.controllerClientId +
                    "\",\"clientType\":\"krc\",\"eventType\":\"register\","
                    "\"group\":\"\",\"token\":\"" +
                    token + "\"}",
                "0", ci.controllerClientId);
    }
    size_t Count() {
        std::lock_guard<std::mutex> lock(mutex);
        return received.size();
    }
    // Returns a copy made under the lock, since the vector may grow and move its elements at any
    // moment. An index that is not there yet throws, so tests wait on Count first.
    std::pair<std::string, std::string> At(size_t i) {
        std::lock_guard<std::mutex> lock(mutex);
        return received.at(i);
    }
};

} // namespace

TEST(RoomSimMqtt, RegistrationPresenceHandshakeAndKickOut) {
    KWEB_REQUIRE_MOSQUITTO();
    RoomSimOptions o;
    o.transport = Transport::Mqtt;
    auto sim = StartSim(o);
    const ConnectionInfo ci = sim->connectionInfo();
    EXPECT_EQ(ci.mqttUrl, "mqtt://127.0.0.1:" + std::to_string(ci.port));

    MqttController ctl(ci);
    // Registering before this would risk a presence report sent while nothing is subscribed to the
    // topic.
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.subAcks > 0; }, 5s));
    ctl.Register(ci, ci.mqttSessionToken);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 1; }, 5s));
    EXPECT_EQ(ctl.At(0).first, "server");
    EXPECT_NE(ctl.At(0).second.find("\"state\":1"), std::string::npos);
    EXPECT_NE(ctl.At(0).second.find(ci.roomClientId), std::string::npos);

    MiniClient enc; // only its encryption
    enc.Use(ci);
    // The payload has no length in front, unlike on a socket: MQTT keeps the bounds of a message
    // itself.
    ctl.Publish("km/kr/controller/" + ci.roomClientId, enc.Wrap(MiniClient::Verify(ci)), "1", ci.controllerClientId);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 2; }, 5s));
    EXPECT_EQ(ctl.At(1).first, ci.roomClientId);
    Msg m;
    ASSERT_TRUE(enc.Unwrap(ctl.At(1).second, m));
    EXPECT_EQ(m.pt_response().type(), 0);

    sim->KickOut();
    // The kick-out produces two messages, which takes the count from 2 to 4; the one that names it
    // is the second.
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 4; }, 5s));
    EXPECT_NE(ctl.At(3).second.find("kickedout"), std::string::npos);
    EXPECT_EQ(Violations(*sim), "");
}

// With a handshake token a room on the broker speaks in the clear, and counts a controller's encrypted message as a
// fault; it answers in the clear all the same, as such a room does.
TEST(RoomSimMqtt, WithAHandshakeTokenTheRoomSpeaksInTheClear) {
    KWEB_REQUIRE_MOSQUITTO();
    for (bool controllerEncrypts : {false, true}) {
        SCOPED_TRACE(controllerEncrypts ? "controller encrypts" : "controller in the clear");
        RoomSimOptions o;
        o.transport = Transport::Mqtt;
        o.handShakeToken = "hand-shake-token";
        auto sim = StartSim(o);
        const ConnectionInfo ci = sim->connectionInfo();
        MqttController ctl(ci);
        ASSERT_TRUE(sim->WaitFor([&] { return ctl.subAcks > 0; }, 5s));
        ctl.Register(ci, ci.mqttSessionToken);
        ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 1; }, 5s));

        MiniClient enc; // only its encryption
        // Set before Wrap, which decides here whether an envelope is made.
        enc.encrypt = controllerEncrypts;
        enc.Use(ci);
        ctl.Publish("km/kr/controller/" + ci.roomClientId, enc.Wrap(MiniClient::Verify(ci)), "1",
                    ci.controllerClientId);
        ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 2; }, 5s));
        Msg answer;
        // Parsed without Unwrap, so an encrypted answer would show the type of the envelope and
        // fail the check that follows.
        ASSERT_TRUE(answer.ParseFromString(ctl.At(1).second));
        EXPECT_EQ(answer.type(), Msg::PT_RESPONSE) << "answered in the clear";
        EXPECT_EQ(Violations(*sim), controllerEncrypts ? "[1] encrypted message on a plain link\n" : "");
    }
}

TEST(RoomSimMqtt, NeverOnlineAndWrongTokenGetNoPresence) {
    KWEB_REQUIRE_MOSQUITTO();
    for (bool wrongToken : {false, true}) {
        RoomSimOptions o;
        o.transport = Transport::Mqtt;
        // Each round has one reason for silence: first a room that never comes online although the
        // token is right, then a room that would, asked with a wrong token.
        o.mqttNeverOnline = !wrongToken;
        auto sim = StartSim(o);
        const ConnectionInfo ci = sim->connectionInfo();
        MqttController ctl(ci);
        ASSERT_TRUE(sim->WaitFor([&] { return ctl.subAcks > 0; }, 5s));
        ctl.Register(ci, wrongToken ? "forged" : ci.mqttSessionToken);
        // The registration counts as a link even when it gets no presence, so this tells that it
        // was handled before the marker is sent.
        ASSERT_TRUE(sim->WaitFor([&] { return sim->LinksSeen() == 1; }, 5s));
        // A marker: the room's offline report, sent by the same server peer once the registration has been
        // handled, is the first thing the controller hears.
        sim->ReportMqttPresence(false);
        ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() > 0; }, 5s)) << "the offline report within 5 s";
        // That nothing was sent cannot be waited for. A known message sent afterwards can: if it
        // is the first and only one, nothing came before it.
        ASSERT_EQ(ctl.Count(), 1u);
        EXPECT_NE(ctl.At(0).second.find("\"state\":0"), std::string::npos) << ctl.At(0).second;
        // The violation is expected in the wrong-token round and must be missing in the other, so
        // one comparison covers both.
        EXPECT_EQ(Violations(*sim).find("wrong token") != std::string::npos, wrongToken);
    }
}

// A room whose client dies is reported offline to its controller by the broker (the client's will, in the server
// peer's name); restarted, it comes online again for the controller's registration and answers with the same key.
TEST(RoomSimMqtt, ALostRoomIsReportedOfflineAndARestartedOneAnswersWithItsKey) {
    KWEB_REQUIRE_MOSQUITTO();
    RoomSimOptions o;
    o.transport = Transport::Mqtt;
    auto sim = StartSim(o);
    const ConnectionInfo ci = sim->connectionInfo();
    MqttController ctl(ci);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.subAcks > 0; }, 5s));
    ctl.Register(ci, ci.mqttSessionToken);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 1; }, 5s));

    sim->Lose();
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 2; }, 5s)) << "the offline report within 5 s";
    EXPECT_EQ(ctl.At(1).first, "server");
    // Compared as whole text, so a change in the order or number of the fields fails here too.
    EXPECT_EQ(ctl.At(1).second, "{\"clientId\":\"" + ci.roomClientId + "\",\"selfClientId\":\"" +
                                    ci.controllerClientId + "\",\"state\":0}");
    // Unlike a lost room on a socket, which keeps its link open until the restart.
    EXPECT_EQ(sim->OpenLinks(), 0);

    ASSERT_TRUE(sim->Restart()) << sim->error();
    EXPECT_EQ(sim->connectionInfo().publicKey, ci.publicKey);
    // The controller's own connection to the broker has lasted through the loss, so no new
    // subscription is needed, but the restarted room reports itself in answer to a registration.
    ctl.Register(ci, ci.mqttSessionToken);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 3; }, 5s));
    EXPECT_NE(ctl.At(2).second.find("\"state\":1"), std::string::npos) << ctl.At(2).second;
    // A new client wraps the session key afresh, with the public key from before the loss. The
    // answer can be read only if the restarted room still holds the matching private key.
    MiniClient enc;
    enc.Use(ci);
    ctl.Publish("km/kr/controller/" + ci.roomClientId, enc.Wrap(MiniClient::Verify(ci)), "1", ci.controllerClientId);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 4; }, 5s));
    Msg m;
    ASSERT_TRUE(enc.Unwrap(ctl.At(3).second, m));
    EXPECT_EQ(m.pt_response().type(), 0);
    EXPECT_EQ(Violations(*sim), "");
}

// After its broker restarts the room's client joins it again and subscribes again, so a controller that registers
// on the restarted broker is answered.
TEST(RoomSimMqtt, AfterABrokerRestartTheRoomSubscribesAgain) {
    KWEB_REQUIRE_MOSQUITTO();
    RoomSimOptions o;
    o.transport = Transport::Mqtt;
    auto sim = StartSim(o);
    const ConnectionInfo ci = sim->connectionInfo();
    // One session stands for the subscriptions made at the start; the count goes to 2 once they
    // are made again on the new broker.
    EXPECT_EQ(sim->MqttSessions(), 1);
    ASSERT_TRUE(sim->RestartBroker()) << sim->error();
    ASSERT_TRUE(sim->WaitFor([&] { return sim->MqttSessions() == 2; }, 10s)) << "the room's subscriptions again";
    // Created after the restart, so it meets the new broker alone. The data in ci is from before,
    // which requires that port, ids and token have stayed the same.
    MqttController ctl(ci);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.subAcks > 0; }, 5s));
    ctl.Register(ci, ci.mqttSessionToken);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 1; }, 5s)) << "the presence report within 5 s";
    EXPECT_NE(ctl.At(0).second.find("\"state\":1"), std::string::npos);
    MiniClient enc;
    enc.Use(ci);
    ctl.Publish("km/kr/controller/" + ci.roomClientId, enc.Wrap(MiniClient::Verify(ci)), "1", ci.controllerClientId);
    ASSERT_TRUE(sim->WaitFor([&] { return ctl.Count() >= 2; }, 5s)) << "the verify answer within 5 s";
    EXPECT_EQ(Violations(*sim), "");
}

// ---- the meeting's participants ----

// Walks the list as a controller does (pages of 50 from index 0 until the total is reached) over
// lists of the sizes that matter for paging: the pages start where asked, hold what is left up to
// 50, and together list every participant once.
TEST(RoomSimParticipants, ListPagesCoverTheListOnceAtEveryBoundary) {
    // An empty list, exactly one page, one person more than a page, and twenty full pages.
    for (int total : {0, 50, 51, 1000}) {
        for (bool left : {false, true}) {
            // The model is used on its own, without a simulator, so the room itself is not in the
            // list and the total is exactly the number added.
            RoomModel model;
            for (int i = 0; i < total; ++i) {
                auto user = RoomModel::MakeUser(model.NewUserId(), "p");
                if (left)
                    model.leftParticipants.push_back(user);
                else
                    model.participants[user.user_id()] = user;
            }
            std::set<int> seen;
            int index = 0, pages = 0;
            // Runs at least once, as a controller has to ask before it can know that a list is
            // empty.
            do {
                const pb::MeetingParticipants page = model.ParticipantsPage(index, 50, left);
                ++pages;
                ASSERT_EQ(page.start_index(), index);
                ASSERT_EQ(page.total_user_count(), total);
                // With 51 people the first page holds 50 and the second min(50, 51 - 50) = 1.
                ASSERT_EQ(page.participants_size(), std::min(50, total - index)) << total << " from " << index;
                EXPECT_EQ(page.has_total_user_count_for_display(), !left);
                for (const auto &u : page.participants())
                    EXPECT_TRUE(seen.insert(u.user_id()).second) << "listed twice: " << u.user_id();
                // Goes on by what came and not by 50. The ASSERT above guarantees at least one
                // participant while the index is below the total, so the loop ends.
                index += page.participants_size();
            } while (index < total);
            EXPECT_EQ(static_cast<int>(seen.size()), total);
            // Rounds up: 50 gives 99 / 50 = 1, 51 gives 2, 1000 gives 20. The empty list gives 0,
            // which max raises to the one page that was asked for.
            EXPECT_EQ(pages, std::max(1, (total + 49) / 50)) << total;
            EXPECT_EQ(model.ParticipantsPage(total, 50, left).participants_size(), 0); // past the end
        }
    }
    // Count 0 asks for everything from the index on; a count past the end gets what is there.
    RoomModel model;
    for (int i = 0; i < 120; ++i) {
        const int id = model.NewUserId();
        model.participants[id] = RoomModel::MakeUser(id, "p");
    }
    EXPECT_EQ(model.ParticipantsPage(0, 0, false).participants_size(), 120);
    EXPECT_EQ(model.ParticipantsPage(100, 500, false).participants_size(), 20);
}

// Ids the room gives name one person each above the low 10 bits, whichever way participants come in;
// a changed id keeps its person; the room holds at most its maximum (10,000).
TEST(RoomSimParticipants, IdsDifferAboveTheStreamBitsAndTheRoomHoldsTenThousand) {
    constexpr int kMax = RoomParticipantsModel::kMaxParticipants;
    auto sim = StartSim(RoomSimOptions());
    sim->StartMeeting("42", "Board");
    sim->AddParticipants(100, 3);
    // Asks for more than there is room for and gets the 9,996 that still fit instead of a refusal.
    // A full room then returns an empty list.
    const std::vector<int> joined = sim->JoinParticipants(kMax);
    EXPECT_EQ(joined.size(), size_t(kMax - 4)); // the room itself and three are in already
    EXPECT_TRUE(sim->JoinParticipants(1).empty());
    // Collects the part of each id that names the person; a second insert of the same value would
    // mean two people that cannot be told apart.
    std::set<int> persons;
    for (const auto &u : sim->ParticipantList())
        EXPECT_TRUE(persons.insert(RoomModel::Person(u.user_id())).second) << u.user_id();
    EXPECT_EQ(persons.size(), size_t(kMax));

    const int newId = sim->ChangeParticipantId(joined[0]);
    EXPECT_NE(newId, joined[0]);
    EXPECT_EQ(RoomModel::Person(newId), RoomModel::Person(joined[0]));
    // Three ids are given but two people leave, because the first no longer belongs to anyone. The
    // list of those who left keeps the order given, with the changed id in front.
    sim->LeaveParticipants({joined[0], newId, joined[1]}); // the old id is no one now
    const auto left = sim->LeftParticipantList();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].user_id(), newId);
    EXPECT_EQ(sim->ParticipantCount(), kMax - 2);
    // A newcomer never takes the person number of one who left.
    const int next = sim->JoinParticipants(1).at(0);
    for (const auto &u : left)
        EXPECT_NE(RoomModel::Person(next), RoomModel::Person(u.user_id()));
}

// A batch of 2,500 joins reaches the controller in notifications of at most 1,000 changes each, in order.
TEST(RoomSimParticipants, ALargeBatchIsSplitIntoNotificationsOfAThousand) {
    RoomModel model;
    model.inMeeting = true;
    RoomParticipantsModel people(model);
    // No link is involved: the model puts the messages it would send into this outcome, and the
    // test reads them from there.
    DeviceOutcome out;
    // 2,500 joins and nobody leaving, which has to give batches of 1,000, 1,000 and 500.
    const std::vector<int> joined = people.Change(2500, {}, out);
    ASSERT_EQ(joined.size(), 2500u);
    std::vector<int> pushed;
    for (const auto &push : out.pushes)
        for (const auto &change : push.meeting_notification().on_batch_user_changed().changed_user_list())
            pushed.push_back(change.meeting_user_info().user_id());
    ASSERT_EQ(out.pushes.size(), 3u);
    EXPECT_EQ(out.pushes[2].meeting_notification().on_batch_user_changed().changed_user_list_size(), 500);
    // Comparing the two lists checks the order as well as the content across the three
    // notifications.
    EXPECT_EQ(pushed, joined);
}

// Over the link: the list answer carries the page asked for, the left list says so, and the changes
// push what a room pushes (host, mute notice then the record, hands, churn batches).
TEST(RoomSimParticipants, RequestsAreAnsweredAndChangesPushed) {
    auto sim = StartSim(RoomSimOptions());
    const ConnectionInfo ci = sim->connectionInfo();
    MiniClient c;
    ASSERT_TRUE(c.Connect(ci));
    ASSERT_TRUE(c.Handshake(ci));
    sim->StartMeeting("42", "Board");
    // Fifty join, the first of them leaves and one more comes: 51 present and one who left, which
    // puts exactly one person on the second page.
    const std::vector<int> ids = sim->JoinParticipants(50); // 51 with the room itself
    sim->LeaveParticipants({ids[0]});
    sim->JoinParticipants(1);
    const auto list = [&](int index, bool left) {
        Msg m;
        m.set_type(Msg::MEETING_REQUEST);
        auto *r = m.mutable_meeting_request();
        r->set_type(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS);
        r->set_request_id(NowId(ci.roomId));
        r->mutable_list_meeting_participant()->set_user_start_index(index);
        r->mutable_list_meeting_participant()->set_user_count(50);
        r->mutable_list_meeting_participant()->set_for_left_participants(left);
        return m;
    };
    // The joins and the meeting's start have pushed notifications that still wait on the link, so
    // messages are read and skipped until a response turns up. A read that times out ends the
    // search with false.
    const auto answer = [&](Msg &m) {
        while (c.Receive(m))
            if (m.has_meeting_response()) return true;
        return false;
    };
    Msg m;
    ASSERT_TRUE(c.Send(list(50, false)) && answer(m));
    EXPECT_EQ(m.meeting_response().common_res().result(), 0);
    EXPECT_EQ(m.meeting_response().list_meeting_participant().list().start_index(), 50);
    EXPECT_EQ(m.meeting_response().list_meeting_participant().list().total_user_count(), 51);
    EXPECT_EQ(m.meeting_response().list_meeting_participant().list().participants_size(), 1);
    ASSERT_TRUE(c.Send(list(0, true)) && answer(m));
    EXPECT_TRUE(m.meeting_response().list_meeting_participant().for_left_participants());
    ASSERT_EQ(m.meeting_response().list_meeting_participant().list().participants_size(), 1);
    EXPECT_EQ(m.meeting_response().list_meeting_participant().list().participants(0).user_id(), ids[0]);

    // Counts what the room sent of one kind, from its record and not from the link, so the
    // controller need not have read anything.
    const auto pushed = [&](int event) {
        int n = 0;
        for (const auto &f : sim->Frames())
            n += f.direction == Direction::Out && f.IsMeetingNotification(event);
        return n;
    };
    // Empties the record so that the indexes below begin at the first change made here.
    sim->ClearRecords();
    EXPECT_FALSE(sim->ChangeHost(ids[0])); // left already
    ASSERT_TRUE(sim->ChangeHost(ids[1]));
    ASSERT_TRUE(sim->SetParticipantMuted(ids[1], false));
    ASSERT_TRUE(sim->SetHandRaised(ids[2], true));
    const auto frames = sim->Frames();
    // One frame for the host, two for the mute (the notice, then the participant's record) and one
    // for the hand. The change refused above added none.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].envelope.meeting_notification().on_host_changed().host_id(), ids[1]);
    EXPECT_FALSE(frames[0].envelope.meeting_notification().on_host_changed().am_i_host());
    EXPECT_EQ(frames[1].envelope.meeting_notification().mute_user_audio().status().audio_state(),
              pb::MeetingAudioStatus::AUDIO_UNMUTED);
    const auto &update = frames[2].envelope.meeting_notification().on_batch_user_changed().changed_user_list(0);
    EXPECT_EQ(update.user_action(), pb::OnUserChangedNOT::USER_INFO_UPDATED);
    // An update carries the participant's whole record, so the host role given two steps earlier
    // shows in the notification about the microphone.
    EXPECT_TRUE(update.meeting_user_info().is_host());
    EXPECT_TRUE(frames[3].envelope.meeting_notification().on_batch_user_changed().changed_user_list(0)
                    .meeting_user_info().hand_status().raised());
    // Naming a host must take the role from the one before, so the count is 1 and not 2.
    int hosts = 0;
    for (const auto &u : sim->ParticipantList())
        hosts += u.is_host();
    EXPECT_EQ(hosts, 1);

    sim->ClearRecords();
    // Five joins and two leaves every 20 ms, three times over. Each round adds three people, hence
    // 51 + 9 = 60 below, and goes out as one notification.
    sim->StartChurn({5, 2, 20ms, 3});
    ASSERT_TRUE(sim->WaitFor([&] { return !sim->ChurnRunning(); }, 5s));
    EXPECT_EQ(pushed(pb::MeetingRequestProto::MT_ON_USER_CHANGED), 3);
    EXPECT_EQ(sim->ParticipantCount(), 51 + 3 * 3);
    for (const auto &u : sim->ParticipantList())
        EXPECT_FALSE(u.is_host() && u.user_id() != ids[1]); // churn leaves the host and the room alone
    EXPECT_EQ(Violations(*sim), "");
}

// With refusal on, each kind of output assignment is answered with a non-zero result and changes
// nothing, without counting as the controller's fault; with it off the same request is taken.
TEST(RoomSimParticipants, RefuseModeTurnsDownEveryOutputAssignment) {
    struct Case {
        const char *name;
        std::function<bool(RoomDeviceModels &, DeviceOutcome &)> assign; // true: handled
        // Looks at the state itself, so a refusal that had still changed something would be found.
        std::function<bool(const RoomDeviceModels &, const RoomModel &)> assigned;
    };
    const std::vector<Case> cases = {
        {"ndi",
         [](RoomDeviceModels &d, DeviceOutcome &o) {
             pb::MeetingRequestProto r;
             r.set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
             r.mutable_ndi_usage()->set_action(pb::NDIUsageREQ::NDI_ACTION_PIN);
             r.mutable_ndi_usage()->set_persistent(false);
             r.mutable_ndi_usage()->mutable_ndi_source_info()->set_index(1);
             r.mutable_ndi_usage()->mutable_ndi_source_info()->set_source_type(
                 pb::NDISourceInfo::NDI_SOURCE_TYPE_ACTIVE_SPEAKER);
             return d.HandleMeeting(r, o);
         },
         [](const RoomDeviceModels &d, const RoomModel &) { return d.NdiUsage().pinned_sources_size() == 1; }},
        {"hwio",
         [](RoomDeviceModels &d, DeviceOutcome &o) {
             pb::PTRequestProto r;
             r.set_type(pb::PTRequestProto::PT_HWIO_DEVICE);
             r.mutable_hwio_device()->set_request_type(pb::HWIODeviceREQ::ASSIGN_DEVICE);
             auto *a = r.mutable_hwio_device()->mutable_assign_device();
             a->set_device_id(1);
             a->set_channel_id(2);
             a->mutable_assignment_status()->mutable_video_assignment()->set_assignment_type(
                 pb::HWIOVideoAssignment::OUTPUT_ACTIVE_SPEAKER);
             return d.HandlePt(r, o);
         },
         [](const RoomDeviceModels &, const RoomModel &m) {
             // Device 1 and channel 2 of the request are found at the indexes 0 and 1 of these
             // lists.
             return m.hwio.device_infos(0).channel_infos(1).assignment_status().video_assignment().assignment_type() ==
                    pb::HWIOVideoAssignment::OUTPUT_ACTIVE_SPEAKER;
         }},
        {"dante",
         [](RoomDeviceModels &d, DeviceOutcome &o) {
             // A channel can be bound only on a device that exists, so one with two sending
             // channels is made first. This is not an assignment and must succeed with refusal on
             // as well.
             pb::PTRequestProto create;
             create.set_type(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
             auto *c = create.mutable_local_network_audio_device();
             c->set_operation_type(pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
             c->set_network_device_name("room");
             c->set_rx_channel_count(0);
             c->set_tx_channel_count(2);
             // A separate outcome, so the one checked by the loop holds the result of the binding
             // alone.
             DeviceOutcome created;
             d.HandlePt(create, created);
             pb::MeetingRequestProto r;
             r.set_type(pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
             auto *b = r.mutable_network_audio_broadcast();
             b->set_operation_type(pb::NetworkAudioBroadcastREQ::BIND_MIXED_AUDIO);
             b->set_signal_type(0);
             b->mutable_tx_channel()->set_channel_id(1);
             return created.result == 0 && d.HandleMeeting(r, o);
         },
         [](const RoomDeviceModels &d, const RoomModel &) { return d.Connections().size() == 1; }},
    };
    for (const Case &k : cases) {
        for (bool refuse : {true, false}) {
            // Made anew for both modes, otherwise an assignment taken in one run could be mistaken
            // for the result of another.
            RoomModel model;
            model.inMeeting = true;
            RoomDeviceModels devices(model);
            devices.refuseAssignments = refuse;
            DeviceOutcome out;
            ASSERT_TRUE(k.assign(devices, out)) << k.name;
            EXPECT_EQ(out.result != 0, refuse) << k.name;
            EXPECT_EQ(k.assigned(devices, model), !refuse) << k.name;
            // The text after << is evaluated only when the check fails, that is when there is a
            // violation, so front() is never called on an empty list. It should stay inside the
            // failure message.
            EXPECT_TRUE(out.violations.empty()) << k.name << ": " << out.violations.front();
        }
    }
}

// ---- line commands ----

// The meeting's breakout rooms, chat, waiting room and webinar, the room's loss and restart, from the command line.
TEST(RoomSimCommands, MeetingCommandsPlayBreakoutRoomsChatWaitingRoomAndWebinar) {
    auto sim = StartSim(RoomSimOptions());
    std::string error;
    // Puts the command and its error text into the failure and returns the outcome, so calls
    // joined with && stop at the first command that fails.
    const auto run = [&](const std::string &line) {
        const bool ok = RunCommand(*sim, line, error);
        EXPECT_TRUE(ok) << line << ": " << error;
        return ok;
    };
    // What a fresh room has assigned: one hardware output, channel 2 of device 1, showing the
    // shared screen. The whole text is compared, so the order of the keys counts.
    EXPECT_EQ(OutputsJson(*sim), "{\"outputs\":{\"dante\":[],\"hwio\":[{\"channel\":2,\"device\":1,\"userGuid\":\"\","
                                 "\"video\":" +
                                     std::to_string(pb::HWIOVideoAssignment::OUTPUT_SCREENSHARE) +
                                     "}],\"ndi\":[],\"ndiPersistent\":[]}}");
    ASSERT_TRUE(run("meeting start 42 Weekly") && run("participants add 6"));
    const std::vector<pb::MeetingUserItem> people = sim->ParticipantList();
    ASSERT_EQ(people.size(), 7u);
    const int moved = people.back().user_id();
    // Six people are dealt to two rooms in turn, three each. The last of them is in the second
    // room and moves to the first, which leaves 4 and 2. The command counts the rooms from 1.
    ASSERT_TRUE(run("breakout open 2") && run("breakout move " + std::to_string(moved) + " 1"));
    // An ASSERT inside this lambda leaves the lambda alone, and the test goes on after it with the
    // failure recorded.
    sim->Breakout([&](RoomBreakoutModel &b, DeviceOutcome &) {
        ASSERT_EQ(b.Rooms().size(), 2u);
        EXPECT_TRUE(b.Running());
        EXPECT_EQ(b.Rooms()[0].members.size(), 4u) << "three in turn and the one moved";
        EXPECT_EQ(b.Rooms()[1].members.size(), 2u);
        EXPECT_EQ(b.Rooms()[0].members.back(), moved);
    });
    EXPECT_TRUE(run("breakout close"));
    sim->Breakout([&](RoomBreakoutModel &b, DeviceOutcome &) { EXPECT_FALSE(b.Running()); });

    ASSERT_TRUE(run("chat " + std::to_string(moved) + " Can you hear me?"));
    sim->Chat([&](RoomChatModel &c, auto &) {
        ASSERT_FALSE(c.threads.empty());
        EXPECT_EQ(c.threads.back().body(), "Can you hear me?");
        EXPECT_EQ(c.threads.back().sender_name(), people.back().user_name());
    });
    ASSERT_TRUE(run("waiting add 3"));
    sim->WaitingRoom([&](RoomWaitingRoomModel &w, RoomModel &) { EXPECT_EQ(w.Waiting().size(), 3u); });

    // Some of these are malformed, others come at the wrong time: the breakout rooms are closed by
    // now, and a meeting is running when the webinar is asked for. The same form of webinar
    // command is taken below, after the meeting has ended.
    for (const char *bad : {"breakout close", "breakout move 1 1", "breakout open 0", "breakout open 2 x", "chat 1 hi",
                            "chat x hi", "waiting add 0", "webinar start 10", "webinar start x"})
        EXPECT_FALSE(RunCommand(*sim, bad, error)) << bad;

    ASSERT_TRUE(run("meeting end") && run("webinar start 500 2"));
    const pb::MeetingInfo info = sim->InitSnapshot().meeting_init_info().meeting_info();
    EXPECT_TRUE(info.is_webinar());
    EXPECT_TRUE(info.webinar_bo_enabled());
    sim->Webinar([&](RoomWebinarModel &w, auto &) {
        EXPECT_EQ(w.attendees, 500);
        EXPECT_EQ(w.backstage.size(), 2u);
    });
    ASSERT_TRUE(run("meeting end"));
    // The webinar marks belong to the meeting and have to be gone once it ends.
    EXPECT_FALSE(sim->InitSnapshot().meeting_init_info().meeting_info().is_webinar());

    ASSERT_TRUE(run("lose"));
    EXPECT_TRUE(sim->Lost());
    ASSERT_TRUE(run("restart"));
    EXPECT_FALSE(sim->Lost());
    EXPECT_EQ(Violations(*sim), "");
}

TEST(RoomSimCommands, CommandsDriveTheRoomAndBadOnesAreRefused) {
    auto sim = StartSim(RoomSimOptions());
    std::string error;
    // Run in this order, since later commands need what earlier ones set up: participant 5 must be
    // added before it can be removed, and the counts checked below are the sum of them all.
    for (const char *good :
         {"status 2", "meeting start 77 Weekly sync", "participant add 5 Ann", "participants add 10 3",
          "participant remove 5", "output ndi-count 3", "output proav-namestrap 0", "output dante dante-1 3",
          "participants add 2", "participants leave 1", "participants notify", "churn 2 1 10 1", "churn stop",
          "output refuse 1", "output hwio 0", "fault drop pt=0 times=2", "fault clear", "other-login 2", "garbage",
          "close"})
        EXPECT_TRUE(RunCommand(*sim, good, error)) << good << ": " << error;
    EXPECT_EQ(sim->RoomStatus(), 2);
    EXPECT_TRUE(sim->InMeeting());
    EXPECT_EQ(sim->ParticipantCount(), 6); // the room itself, 10 and two 1024 apart, then +2 -1 and churn +2 -1
    // Built from the participant list in its own order, so the text must name the same people in
    // the same sequence, separated by commas without blanks.
    std::string ids; // "participants list": their ids as the room pages them
    for (const auto &user : sim->ParticipantList()) ids += (ids.empty() ? "" : ",") + std::to_string(user.user_id());
    EXPECT_EQ(ParticipantsJson(*sim), "{\"participants\":[" + ids + "]}");
    EXPECT_EQ(sim->NdiSettings().output_count(), 3);
    EXPECT_FALSE(sim->ProAvOverlay().enable_show_name_strap());
    EXPECT_EQ(sim->DanteDevices()[0].state(), pb::NetworkAudioDeviceInfo::STATE_CONNECTED);
    EXPECT_FALSE(sim->HwioInfo().is_service_available());
    // The help names every command.
    for (const char *word : {"status", "meeting", "participant", "participants", "churn", "output", "breakout", "chat",
                             "waiting", "webinar", "kick", "other-login", "close", "presence", "lose", "restart",
                             "fault", "garbage", "oversize", "outputs"})
        EXPECT_NE(std::string(CommandHelp()).find(word), std::string::npos) << word;
    // An empty line, missing or non-numeric values, unknown words and names, and people who are
    // not in the meeting: each has to return false.
    for (const char *bad : {"", "status", "status x", "fly", "fault nope", "fault drop pt=x", "output dante none 3",
                            "output ndi-volume 3", "participant add x", "participants add", "participant host 7",
                            "participant mute 1", "churn 1 1 0 1", "churn x"})
        EXPECT_FALSE(RunCommand(*sim, bad, error)) << bad;

    // Filled in by hand, without a link. The wire bytes are left empty, hence "bytes":0 in the
    // text, and the check stops after the @ because the rest of the request id is a time.
    Frame f;
    f.link = 3;
    f.decoded = true;
    f.envelope = MiniClient::Verify(sim->connectionInfo());
    EXPECT_EQ(RequestJson(f).rfind("{\"bytes\":0,\"encrypted\":false,\"event\":0,\"eventName\":\"PT_VERIFY_CONNECT\","
                                   "\"kind\":\"pt_request\",\"link\":3,\"requestId\":\"sim-room-1@",
                                   0),
              0u);
}
