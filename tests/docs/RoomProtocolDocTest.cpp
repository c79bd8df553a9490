// The worked examples of the room maker's document (docs/room-protocol.md), read out of the document itself and run
// through the controller's own code: the frame encoder and decoder of the transport, the web module's crypto, and the
// room session's receive and send paths (over a real link to a peer that plays the room). A document whose bytes no
// longer match the code fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "DocExamples.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "FrameDecoder.h"
#include "KRService/IKRCNDIHelper.h"
#include "KRService/IKRCNDIHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPendingResponses.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCUnansweredRequests.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Link.h"
#include "MosquittoBroker.h"
#include "Network/KRCConnectionCandidates.h"
#include "Network/KRCConnectionChannel.h"
#include "Network/KRCMqttClient.h"
#include "Network/KRCTpClient.h"
#include "RecordingSinks.h"
#include "RequireFixture.h"
#include "ServerPeer.h"
#include "SessionTestEnv.h"
#include "TestPeer.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCStateMachine.h"
#include "webservice/ITXCrypto.h"
#include "webservice/ITXWebServiceAPI.h"

using namespace sessiontest;
using namespace docexamples;
using Text = Pmx::CStringT<char>;

namespace {

// The pre-meeting sink's record of an accepting verify answer.
const std::string kVerified = "common:" + std::to_string(KRC::KRCPtEventVerifyConnect) + ":0";

// RSA-OAEP (SHA-256, MGF1-SHA-256) decryption with a PEM private key, as a room does it.
bool OpenSealed(const std::string &privatePem, const std::string &sealed, std::string &plain) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(privatePem.data(), int(privatePem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                    EVP_PKEY_CTX_free);
    size_t len = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(sealed.data());
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) != 1 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), nullptr, &len, in, sealed.size()) != 1)
        return false;
    plain.assign(len, '\0');
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &len, in, sealed.size()) != 1)
        return false;
    plain.resize(len);
    return true;
}

class RoomProtocolDoc : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.ok()) << "the web-service module did not load";
        api = KRC::GetLoadedWebServiceAPI();
        ASSERT_NE(api, nullptr);
        crypto = api->GetCrypto();
        examples = ReadExamples();
        for (const char *name : {"frame", "envelope", "aes-gcm", "session-key", "rsa-oaep", "mqtt", "answers", "waits",
                                 "addresses", "newer", "login type"})
            ASSERT_EQ(examples.count(name), 1u) << "the document has no example " << name;
    }
    void TearDown() override { session.reset(); }

    bool Base64(const std::string &text, std::string &bytes) {
        unsigned char *out = nullptr;
        unsigned int len = 0;
        const bool ok = api->Base64Decode(reinterpret_cast<const unsigned char *>(text.data()),
                                          static_cast<unsigned int>(text.size()), &out, &len);
        if (ok && out) bytes.assign(reinterpret_cast<const char *>(out), len);
        api->FreeBuffer(out);
        return ok;
    }
    const std::string &At(const char *example, const char *label) {
        const auto &e = examples[example];
        const auto it = e.find(label);
        EXPECT_NE(it, e.end()) << example << " has no " << label;
        static const std::string none;
        return it == e.end() ? none : it->second;
    }
    std::string KeyText() { return Trimmed(At("aes-gcm", "key text")); }

    // A session of a controller paired through the web service, holding the document's session key and the room's
    // public key of the document, with the link at address.
    void SetUpSession(const std::string &address) {
        session = std::make_unique<KRC::KRCKaloRoomsService>("room-doc", 0);
        sink = AttachSink(*session);
        KRC::KRCRoomConnectionInfo info;
        info.krAddress = Text(address);
        info.krToken = Text("room-token-doc");
        info.isSupportAESGCM = 1;
        info.isRequireAESGCM = 1;
        info.krPublicKey = Text(Trimmed(At("rsa-oaep", "public key")));
        info.krEncryptAlgorithm = Text("RSA256");
        TX_webservice::KREncryptionInfo encryption;
        encryption.aesKey = Text(KeyText());
        encryption.aesIV = Text(KeyText());
        session->SetupKaloRoomConnection(3, info, encryption);
    }
    // As once the link's verify request went out, for an answer read without a link.
    void AwaitVerifyAnswer() { session->AwaitingHandshakeAnswer(KRC::KRCPtEventVerifyConnect, Text()); }
    KRC::KRCPreMeetingService &PreMeeting() {
        return *dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper());
    }

    CoreUp core;
    TX_webservice::ITXWebServiceAPI *api = nullptr;
    TX_webservice::ITXCrypto *crypto = nullptr;
    std::map<std::string, Example> examples;
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
};

} // namespace

TEST_F(RoomProtocolDoc, FrameIsTheTransportsEncodingAndDecoding) {
    const std::string message = Unhex(At("frame", "message"));
    const std::string frame = Unhex(At("frame", "frame"));
    const uint32_t largest = uint32_t(std::stoul(At("frame", "largest")));
    EXPECT_EQ(largest, tnx::VX_MAX_PAYLOAD);

    tnx::msg_db_t *msg = tnx::msg_db_t::new_instance(uint32_t(message.size()));
    ASSERT_EQ(msg->write(message.data(), uint32_t(message.size())), 0);
    std::vector<uint8_t> encoded;
    tnx::Link::AppendFrame(encoded, msg, uint32_t(message.size()));
    msg->release();
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), frame);

    // A frame of length 0 before it carries nothing; the message comes out once.
    const std::string stream = std::string(4, '\0') + frame;
    tnx::FrameDecoder decoder(tnx::VX_MAX_PAYLOAD);
    std::vector<std::string> delivered;
    const auto deliver = [&](tnx::msg_db_t *m) {
        delivered.emplace_back(reinterpret_cast<const char *>(m->get_rd_ptr()), m->get_length());
        m->release();
    };
    EXPECT_EQ(decoder.Feed(reinterpret_cast<const uint8_t *>(stream.data()), stream.size(), deliver),
              tnx::FrameDecoder::Status::Ok);
    EXPECT_EQ(delivered, std::vector<std::string>{message});

    // The bound: a length of largest is taken, one more is refused before anything is read into it.
    for (const uint32_t length : {largest, largest + 1}) {
        SCOPED_TRACE(length);
        const uint8_t header[4] = {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
        tnx::FrameDecoder bounded(tnx::VX_MAX_PAYLOAD);
        EXPECT_EQ(bounded.Feed(header, 4, deliver),
                  length > largest ? tnx::FrameDecoder::Status::Oversize : tnx::FrameDecoder::Status::Ok);
    }
}

// A frame still arriving is not silence ("The frame"). A paired room sends the document's frame (its answer to the
// probe, encrypted as the link needs it) one byte at a time, a byte every 2 s of the session's clock, past the
// quiet-link probe's 8 + 5 s: the link stays up, no probe goes out, and the answer is taken once its last byte is in,
// not before. A room that stops inside a length is closed by the frame's own bound, with its code, no sooner than that
// bound after its last byte, however long the session's clock runs meanwhile.
TEST_F(RoomProtocolDoc, AFrameUnderWayIsNotSilenceAndAStalledOneEndsAtItsBound) {
    const std::string frame = Unhex(At("frame under way", "frame"));
    const int every = std::stoi(At("frame under way", "byte every"));
    const std::string stalled = Unhex(At("frame under way", "stalled after"));
    EXPECT_EQ(std::stoi(At("frame under way", "closed with")), tnx::VX_ERR_FRAME_TIMEOUT);
    const int bound = std::stoi(At("frame under way", "closed after"));
    EXPECT_EQ(bound * 1000, int(tnx::VX_PARTIAL_FRAME_LIMIT_MS));
    // The frame: its length, then the message, encrypted under the session key.
    ASSERT_GT(frame.size(), 4u);
    EXPECT_EQ(frame.substr(0, 4), std::string({0, 0, 0, char(frame.size() - 4)}));
    pb::KaloPresenceMessage envelope, message;
    ASSERT_TRUE(envelope.ParseFromString(frame.substr(4)));
    std::string plain;
    ASSERT_TRUE(OpenGcm(envelope.encrypted_message().encrypted_data(), KeyText().substr(0, 32), plain));
    EXPECT_EQ(plain, Unhex(At("frame under way", "message")));
    ASSERT_TRUE(message.ParseFromString(plain));
    EXPECT_EQ("the answer to " + pb::PTRequestProto::PtEvent_Name(message.pt_response().type()) + ", result " +
                  std::to_string(message.pt_response().common_res().result()),
              Trimmed(At("frame under way", "read as")));
    const std::string answered = "common:" + std::to_string(KRC::KRCPtEventListMeeting) + ":0";
    const std::string accepted = EncryptedEnvelope(Unhex(At("answers", "verify accepted")), KeyText(), "", 1);
    const std::string init = EncryptedEnvelope(Unhex(At("answers", "init accepted")), KeyText(), "", 1);
    for (const bool stall : {false, true}) {
        SCOPED_TRACE(stall ? "stalled" : "a byte at a time");
        // The room pairs the controller, then writes what the test hands it, piece by piece.
        std::mutex m;
        std::condition_variable handed;
        std::deque<std::string> pieces;
        bool over = false;
        std::atomic<int> written{0};
        std::atomic<int64_t> lastWrittenNs{0};
        vxtest::TestPeer room(vxtest::TestPeer::Mode::Tcp);
        room.Run([&](vxtest::TestPeer &p) {
            std::string f;
            if (!p.Accept() || !p.ReadFrame(f) || !p.WriteFrame(accepted) || !p.ReadFrame(f) || !p.WriteFrame(init))
                return;
            for (;;) {
                std::unique_lock<std::mutex> lock(m);
                handed.wait(lock, [&] { return over || !pieces.empty(); });
                if (pieces.empty()) break;
                const std::string piece = pieces.front();
                pieces.pop_front();
                lock.unlock();
                if (!p.WriteRaw(piece)) return;
                lastWrittenNs = std::chrono::steady_clock::now().time_since_epoch().count();
                ++written;
            }
            p.WaitClosed(std::chrono::seconds(2 * bound));
        });
        const auto hand = [&](const std::string &piece) {
            std::lock_guard<std::mutex> lock(m);
            pieces.push_back(piece);
            handed.notify_one();
        };
        // However the case ends, the room's script ends with it.
        struct End {
            std::mutex &m;
            std::condition_variable &handed;
            bool &over;
            void operator()() {
                std::lock_guard<std::mutex> lock(m);
                over = true;
                handed.notify_one();
            }
            ~End() { (*this)(); }
        } end{m, handed, over};
        SetUpSession(room.url());
        Pmx::TestClock clock; // the session's watch follows this clock; the link keeps real time
        ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
        ASSERT_TRUE(RunUntil([&] { return sink->Has("init"); })) << sink->Joined();
        const std::string paired = sink->Joined();
        const auto arriving = [&] { return session->GetChannel()->IsReceivingMessage(); };
        // The session's clock runs on by seconds, its heartbeat looking at the link each time.
        const auto runClock = [&](int seconds) {
            for (int s = 0; s < seconds; ++s) {
                clock.Advance(Pmx::TimeDelta::FromSeconds(1));
                session->OnTimer();
            }
        };
        logging::ScopedLogCapture log;
        // The transport hands the message over whole: the line its sink writes for it.
        const std::string read = "on_data_indicate, " + std::to_string(frame.size() - 4) + " B";
        if (!stall) {
            for (size_t i = 0; i < frame.size(); ++i) {
                hand(frame.substr(i, 1));
                const bool last = i + 1 == frame.size();
                ASSERT_TRUE(RunUntil([&] {
                    return written == int(i + 1) && (last ? log.Count(read) == 1 : arriving());
                })) << "byte "
                    << i << ": " << sink->Joined() << LogTail(log);
                if (!last) ASSERT_FALSE(sink->Has(answered)) << "taken before its last byte, at byte " << i;
                runClock(every);
            }
            EXPECT_EQ(log.Count(read), 1u) << "the message read once, whole";
            EXPECT_FALSE(arriving());
            ASSERT_TRUE(RunUntil([&] { return sink->Has(answered); })) << sink->Joined() << LogTail(log);
            EXPECT_EQ(std::count(sink->calls.begin(), sink->calls.end(), answered), 1) << sink->Joined();
        } else {
            hand(stalled);
            ASSERT_TRUE(RunUntil([&] { return written == 1 && arriving(); }));
            runClock(3 * bound);
            EXPECT_EQ(sink->Joined(), paired) << "the probe left the link to the frame's bound";
            ASSERT_TRUE(RunUntil([&] { return sink->calls.size() > 1 && sink->Has("close:518"); },
                                 std::chrono::seconds(2 * bound)))
                << sink->Joined();
            const auto since = std::chrono::steady_clock::now().time_since_epoch() -
                               std::chrono::steady_clock::duration(lastWrittenNs.load());
            EXPECT_GE(since, std::chrono::seconds(bound) - std::chrono::milliseconds(100)) << "not before the bound";
        }
        EXPECT_EQ(log.Count("nothing from the room for"), 0u);
        if (!stall) EXPECT_EQ(sink->Joined(), paired + " " + answered) << "the link stays up";
        end();
        session.reset();
        room.Join();
    }
}

TEST_F(RoomProtocolDoc, AesGcmAndTheSessionKeyAreTheWebModulesCrypto) {
    const std::string keyText = KeyText();
    const std::string nonce = Unhex(At("aes-gcm", "nonce"));
    const std::string plaintext = Unhex(At("aes-gcm", "plaintext"));
    const std::string data = Unhex(At("aes-gcm", "encrypted data"));
    const std::string aesKey = Unhex(At("session-key", "aes key"));
    ASSERT_EQ(keyText.size(), 44u);
    EXPECT_EQ(Trimmed(At("session-key", "key text")), keyText);
    EXPECT_EQ(aesKey, keyText.substr(0, 32)) << "the AES key is the key text's first 32 bytes";
    ASSERT_EQ(data.size(), 12 + plaintext.size() + 16);
    EXPECT_EQ(data.substr(0, 12), nonce);

    // The module opens the example with the key text, and with its first 32 bytes alone; not with the 32 bytes the
    // text decodes to.
    std::string decoded;
    ASSERT_TRUE(Base64(keyText, decoded));
    ASSERT_EQ(decoded.size(), 32u);
    struct Case {
        const char *name;
        std::string key;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"key text", keyText, true}, {"its first 32 bytes", aesKey, true}, {"the bytes it decodes to", decoded, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Text out;
        crypto->SymmetricDecrypt(Text(data), Text(c.key), Text(), out, 0, TX_webservice::kCryptoAES256GCM);
        EXPECT_EQ(out.str(), c.opens ? plaintext : std::string());
    }
    std::string plain;
    EXPECT_TRUE(OpenGcm(data, aesKey, plain));
    EXPECT_EQ(plain, plaintext);

    // What the module seals has the same layout, a fresh nonce each time.
    Text first, second;
    ASSERT_TRUE(
        crypto->SymmetricEncrypt(Text(plaintext), Text(keyText), Text(), first, 0, TX_webservice::kCryptoAES256GCM));
    ASSERT_TRUE(
        crypto->SymmetricEncrypt(Text(plaintext), Text(keyText), Text(), second, 0, TX_webservice::kCryptoAES256GCM));
    EXPECT_EQ(first.str().size(), data.size());
    EXPECT_NE(first.str().substr(0, 12), second.str().substr(0, 12));
    ASSERT_TRUE(OpenGcm(first.str(), aesKey, plain));
    EXPECT_EQ(plain, plaintext);
}

TEST_F(RoomProtocolDoc, RsaOaepOpensToTheKeyTextAndTheModuleSealsTheSameWay) {
    const std::string publicKey = Trimmed(At("rsa-oaep", "public key"));
    const std::string privatePem = Trimmed(At("rsa-oaep", "private key")) + "\n";
    const std::string keyText = Trimmed(At("rsa-oaep", "key text"));
    EXPECT_EQ(keyText, KeyText());
    ASSERT_EQ(publicKey.find_first_of(" \n"), std::string::npos) << "the public key is on one line";

    std::string sealed, opened;
    ASSERT_TRUE(Base64(Trimmed(At("rsa-oaep", "encrypted key")), sealed));
    ASSERT_TRUE(OpenSealed(privatePem, sealed, opened)) << "the example's private key does not open its ciphertext";
    EXPECT_EQ(opened, keyText);

    // The module seals the key text with the public key as it is given, and the private key opens what it sealed.
    Text mine;
    ASSERT_TRUE(crypto->RSAEncrypt(Text(keyText), Text(publicKey), TX_webservice::kRSAOAEPSHA256, mine));
    ASSERT_TRUE(OpenSealed(privatePem, mine.str(), opened));
    EXPECT_EQ(opened, keyText);

    // The same key wrapped in 64-character lines does not decode, so nothing can be sealed with it.
    std::string wrapped;
    for (size_t at = 0; at < publicKey.size(); at += 64)
        wrapped += publicKey.substr(at, 64) + "\n";
    std::string ignored;
    EXPECT_FALSE(Base64(wrapped, ignored));
    EXPECT_FALSE(crypto->RSAEncrypt(Text(keyText), Text(wrapped), TX_webservice::kRSAOAEPSHA256, mine));
}

TEST_F(RoomProtocolDoc, EnvelopeIsWhatTheSessionOpensAndTheClearOneIsDropped) {
    const std::string clear = Unhex(At("envelope", "clear"));
    const std::string encrypted = Unhex(At("envelope", "encrypted"));
    EXPECT_EQ(clear, Unhex(At("aes-gcm", "plaintext")));
    EXPECT_EQ(clear, Unhex(At("frame", "message")));
    EXPECT_EQ(Unhex(At("mqtt", "payload")), encrypted) << "over MQTT the payload is the message, no frame length";

    pb::KaloPresenceMessage answer;
    ASSERT_TRUE(answer.ParseFromString(clear));
    EXPECT_EQ(answer.type(), pb::KaloPresenceMessage::PT_RESPONSE);
    EXPECT_EQ(answer.pt_response().type(), pb::PTRequestProto::PT_VERIFY_CONNECT);
    ASSERT_TRUE(answer.pt_response().common_res().has_result());
    EXPECT_EQ(answer.pt_response().common_res().result(), 0);
    EXPECT_EQ(answer.SerializeAsString(), clear);
    pb::KaloPresenceMessage envelope;
    ASSERT_TRUE(envelope.ParseFromString(encrypted));
    EXPECT_EQ(envelope.type(), pb::KaloPresenceMessage::ENCRYPTED_MESSAGE);
    EXPECT_EQ(envelope.encrypted_message().algorithm(), pb::EncryptedMessage::AES_GCM);
    EXPECT_EQ(envelope.encrypted_message().encrypted_data(), Unhex(At("aes-gcm", "encrypted data")));
    EXPECT_FALSE(envelope.encrypted_message().has_encrypted_key());

    // Over a link that encrypts, the answer in the clear is dropped; encrypted, it is the verify answer; the same
    // frame again is refused.
    SetUpSession("tcp|pkg|rlb://127.0.0.1:9");
    AwaitVerifyAnswer();
    logging::ScopedLogCapture log;
    session->OnReceivedData(clear.data(), unsigned(clear.size()));
    EXPECT_TRUE(log.Contains("unencrypted PtResponse on a link that needs encryption, dropped"));
    EXPECT_FALSE(sink->Has(kVerified)) << sink->Joined();
    session->OnReceivedData(encrypted.data(), unsigned(encrypted.size()));
    EXPECT_TRUE(sink->Has(kVerified)) << sink->Joined();
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
    const size_t calls = sink->calls.size();
    session->OnReceivedData(encrypted.data(), unsigned(encrypted.size()));
    EXPECT_EQ(sink->calls.size(), calls) << sink->Joined();
    EXPECT_TRUE(log.Contains("replayed encrypted message dropped"));
}

// The handshake as the document gives it, over a real TCP link to a peer playing the room: the controller's first
// frame is the verify request, sealed with the key the document's private key opens; the document's encrypted answer
// verifies the link, and the init request follows.
TEST_F(RoomProtocolDoc, HandshakeOverALinkIsTheDocumentedOne) {
    const std::string privatePem = Trimmed(At("rsa-oaep", "private key")) + "\n";
    const std::string aesKey = Unhex(At("session-key", "aes key"));
    const std::string answer = Unhex(At("envelope", "encrypted"));
    std::vector<std::string> fromController;
    vxtest::TestPeer room(vxtest::TestPeer::Mode::Tcp);
    room.Run([&](vxtest::TestPeer &p) {
        std::string frame;
        if (!p.Accept() || !p.ReadFrame(frame)) return;
        fromController.push_back(frame);
        if (!p.WriteFrame(answer) || !p.ReadFrame(frame)) return;
        fromController.push_back(frame);
        p.WaitClosed();
    });
    SetUpSession(room.url());
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return sink->Has(kVerified); })) << sink->Joined();
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
    // The init request is written before the answer's handling ends; the peer has it once the link closes.
    session.reset();
    room.Join();
    ASSERT_EQ(fromController.size(), 2u);

    const pb::PTRequestProto::PtEvent expected[] = {pb::PTRequestProto::PT_VERIFY_CONNECT,
                                                    pb::PTRequestProto::PT_INIT_CONNECT};
    for (size_t i = 0; i < fromController.size(); ++i) {
        SCOPED_TRACE(i);
        pb::KaloPresenceMessage envelope;
        ASSERT_TRUE(envelope.ParseFromString(fromController[i]));
        ASSERT_EQ(envelope.type(), pb::KaloPresenceMessage::ENCRYPTED_MESSAGE);
        const pb::EncryptedMessage &sealed = envelope.encrypted_message();
        EXPECT_EQ(sealed.algorithm(), pb::EncryptedMessage::AES_GCM);
        EXPECT_EQ(sealed.key_type(), pb::EncryptedMessage::THIRD_RANDOM_KEY);
        std::string key, keyText;
        ASSERT_TRUE(Base64(sealed.encrypted_key(), key));
        ASSERT_TRUE(OpenSealed(privatePem, key, keyText));
        EXPECT_EQ(keyText, KeyText());
        std::string plain;
        ASSERT_TRUE(OpenGcm(sealed.encrypted_data(), aesKey, plain));
        pb::KaloPresenceMessage request;
        ASSERT_TRUE(request.ParseFromString(plain));
        ASSERT_EQ(request.type(), pb::KaloPresenceMessage::PT_REQUEST);
        EXPECT_EQ(request.pt_request().type(), expected[i]);
        // The request id: the udid, "@", the UTC time of sending to the millisecond.
        EXPECT_TRUE(std::regex_match(request.pt_request().request_id(),
                                     std::regex(R"(room-doc@\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
            << request.pt_request().request_id();
        if (i == 0) {
            const pb::VerifyConnectREQ &verify = request.pt_request().verify_connect();
            EXPECT_EQ(verify.token(), "room-token-doc");
            EXPECT_EQ(verify.connection_type(), pb::VerifyConnectREQ::KRC_AS_THIRD_PARTY_CONTROLLER);
            EXPECT_EQ(verify.udid(), "room-doc") << "the udid is the paired room's id";
        } else {
            EXPECT_EQ(request.pt_request().init_connect().token(), "room-token-doc");
            EXPECT_EQ(request.pt_request().init_connect().udid(), "room-doc");
        }
    }
}

// The init request carries `login_type` only for an account whose sign-in kind has a wire value: the kinds of the
// document's table give their value, a phone account and one of no named kind (the test rig's) none.
TEST_F(RoomProtocolDoc, TheInitRequestsLoginTypeIsTheAccountsSignInKind) {
    auto common = std::dynamic_pointer_cast<KRC::KRCCommonService>(
        KRC::IKRCServiceManager::GetInstance()->GetService(KRC::kCommonServiceName));
    ASSERT_NE(common, nullptr);
    const KRC::KRCLoginInfo saved = common->GetLoginInfo();
    const std::string accepted = EncryptedEnvelope(Unhex(At("answers", "verify accepted")), KeyText(), "", 1);
    const std::string aesKey = Unhex(At("session-key", "aes key"));
    EXPECT_EQ(examples["login type"].size(), 7u) << "every row of the document is checked";
    for (const auto &[label, row] : examples["login type"]) {
        SCOPED_TRACE(label);
        // "<the web's sns_type, or absent> gives <the login_type field's bytes, or nothing>"
        const size_t gives = row.find(" gives ");
        ASSERT_NE(gives, std::string::npos) << row;
        const std::string sns = row.substr(0, gives), bytes = Trimmed(row.substr(gives + 7));
        common->GetLoginInfo() = saved;
        if (sns != "absent") common->GetLoginInfo().userProfile->snsType = std::stoi(sns);
        std::string init;
        vxtest::TestPeer room(vxtest::TestPeer::Mode::Tcp);
        room.Run([&](vxtest::TestPeer &p) {
            std::string frame;
            if (!p.Accept() || !p.ReadFrame(frame) || !p.WriteFrame(accepted) || !p.ReadFrame(init)) return;
            p.WaitClosed();
        });
        SetUpSession(room.url());
        ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
        ASSERT_TRUE(RunUntil([&] { return sink->Has(kVerified); })) << sink->Joined();
        session.reset();
        room.Join();
        pb::KaloPresenceMessage envelope, request;
        std::string plain;
        ASSERT_TRUE(envelope.ParseFromString(init));
        ASSERT_TRUE(OpenGcm(envelope.encrypted_message().encrypted_data(), aesKey, plain));
        ASSERT_TRUE(request.ParseFromString(plain));
        const pb::InitConnectREQ &req = request.pt_request().init_connect();
        ASSERT_TRUE(request.pt_request().has_init_connect());
        std::string sent = "nothing";
        if (req.has_login_type()) {
            pb::InitConnectREQ only;
            only.set_login_type(req.login_type());
            sent.clear();
            for (const unsigned char c : only.SerializeAsString()) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%s%02x", sent.empty() ? "" : " ", c);
                sent += hex;
            }
        }
        EXPECT_EQ(sent, bytes);
    }
    common->GetLoginInfo() = saved;
}

// Each handshake answer of the document, sent by a room over a link to the controller, ends as its table says: the
// accepted ones verify and pair, one without its result or to another request is not read (the wait gives up), an init
// answer without its snapshot or its event ends the pairing at once.
TEST_F(RoomProtocolDoc, HandshakeAnswersEndAsTheDocumentSays) {
    const struct {
        const char *label;
        bool init;         // an init answer: sent after the accepting verify answer
        bool waitsOut;     // nothing happens until the 10 s wait ends
        std::string calls; // the pre-meeting sink's calls after the connect
    } rows[] = {
        {"verify accepted", false, false, kVerified},
        {"verify without result", false, true, "kick:51 disconnected"},
        {"verify without common", false, true, "kick:51 disconnected"},
        {"verify to another", false, true, "kick:51 disconnected"},
        {"init accepted", true, false, kVerified + " init"},
        {"init without infos", true, false, kVerified + " kick:100 close:0"},
        {"init without type", true, false, kVerified + " kick:100 close:0"},
    };
    EXPECT_EQ(examples["answers"].size(), std::size(rows)) << "every answer of the document is checked";
    const std::string accepted = EncryptedEnvelope(Unhex(At("answers", "verify accepted")), KeyText(), "", 1);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        const std::string answer = EncryptedEnvelope(Unhex(At("answers", row.label)), KeyText(), "", 1);
        vxtest::TestPeer room(vxtest::TestPeer::Mode::Tcp);
        room.Run([&](vxtest::TestPeer &p) {
            std::string frame;
            if (!p.Accept() || !p.ReadFrame(frame)) return;
            if (row.init && (!p.WriteFrame(accepted) || !p.ReadFrame(frame))) return;
            if (!p.WriteFrame(answer)) return;
            p.WaitClosed();
        });
        SetUpSession(room.url());
        int framed = 0;
        session->GetNotificationCenter()->AddObserver("nnProtoDataBeforeParse", &framed,
                                                      [&framed](KRC::KRCNotification *) { ++framed; });
        Pmx::TestClock clock; // the waits follow this clock; the link keeps real time
        ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
        ASSERT_TRUE(RunUntil([&] { return framed == (row.init ? 2 : 1); })) << sink->Joined();
        if (row.waitsOut) {
            EXPECT_EQ(sink->Joined(), "connect:0") << "the answer is not read";
            clock.Advance(Pmx::TimeDelta::FromSeconds(10));
            session->OnTimer();
        }
        EXPECT_EQ(sink->Joined(), "connect:0 " + row.calls);
        session->GetNotificationCenter()->RemoveObserver(&framed);
        session.reset();
        room.Join();
    }
}

// A lost link stays closed: the SDK connects again only when the application pairs again. Here the room pairs the
// controller and then closes the link; an hour of the session's ticks later it has not connected again.
TEST_F(RoomProtocolDoc, ALostLinkStaysClosedUntilTheApplicationPairsAgain) {
    const std::string accepted = EncryptedEnvelope(Unhex(At("answers", "verify accepted")), KeyText(), "", 1);
    const std::string init = EncryptedEnvelope(Unhex(At("answers", "init accepted")), KeyText(), "", 1);
    vxtest::TestPeer room(vxtest::TestPeer::Mode::Tcp);
    room.Run([&](vxtest::TestPeer &p) {
        std::string frame;
        if (!p.Accept() || !p.ReadFrame(frame) || !p.WriteFrame(accepted) || !p.ReadFrame(frame) || !p.WriteFrame(init))
            return;
        p.Close();
    });
    SetUpSession(room.url());
    int connects = 0;
    session->GetNotificationCenter()->AddObserver(
        KRC::kStateMachineStateChanged, &connects, [&connects](KRC::KRCNotification *n) {
            auto *change = dynamic_cast<KRC::KRCKVONotification<KRCState> *>(n);
            if (change && change->GetNewValue() == ConnectingToKR) ++connects;
        });
    Pmx::TestClock clock;
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("init") && sink->Has("close:505"); })) << sink->Joined();
    room.Join();
    for (int minute = 0; minute < 60; ++minute) {
        clock.Advance(Pmx::TimeDelta::FromSeconds(60));
        session->OnTimer();
    }
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(session->GetStateMachine()->GetState(), Authenticated);
    session->GetNotificationCenter()->RemoveObserver(&connects);
}

// What a newer room may send: an event the controller does not know changes nothing, a field it does not know is
// skipped and the answer is read (here the verify answer, which verifies the controller).
TEST_F(RoomProtocolDoc, UnknownEventsAndFieldsAreSafe) {
    SetUpSession("tcp|pkg|rlb://127.0.0.1:9");
    AwaitVerifyAnswer();
    const std::string event = EncryptedEnvelope(Unhex(At("newer", "unknown event")), KeyText(), "", 1);
    const std::string field = EncryptedEnvelope(Unhex(At("newer", "unknown field")), KeyText(), "", 1);
    logging::ScopedLogCapture log;
    session->OnReceivedData(event.data(), unsigned(event.size()));
    std::string lines;
    for (const auto &line : log.Lines())
        lines += line.text + "\n";
    EXPECT_NE(lines.find("parsing pt notification, "), std::string::npos) << lines;
    EXPECT_EQ(sink->Joined(), "");
    EXPECT_EQ(session->GetStateMachine()->GetState(), Authenticated);
    session->OnReceivedData(field.data(), unsigned(field.size()));
    EXPECT_EQ(sink->Joined(), kVerified);
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
}

// What an NDI output shows is what the room's next NDI usage notification says: the pinned sources reach the NDI
// helper's sinks, and a notification without its usage reads as NDI off with nothing pinned.
TEST_F(RoomProtocolDoc, AnNdiPinIsShownByTheNextUsageNotification) {
    struct Sink : KRC::IKRCNDIHelperSink {
        std::vector<KRC::KRCNDIUsageInfo> usages;
        void OnNDIUsageNotification(const KRC::KRCNDIUsageInfo &info) override { usages.push_back(info); }
    };
    SetUpSession("tcp|pkg|rlb://127.0.0.1:9");
    auto ndi = std::make_shared<Sink>();
    ASSERT_NE(session->GetNDIHelper(), nullptr);
    session->GetNDIHelper()->AddSink(ndi);
    for (const char *label : {"pinned", "no usage"}) {
        const std::string notice = EncryptedEnvelope(Unhex(At("ndi", label)), KeyText(), "", 1);
        session->OnReceivedData(notice.data(), unsigned(notice.size()));
    }
    ASSERT_EQ(ndi->usages.size(), 2u);
    const KRC::KRCNDIUsageInfo &pinned = ndi->usages[0];
    EXPECT_EQ(pinned.isNDIEnabled, 1);
    EXPECT_EQ(pinned.maxCount, 4);
    ASSERT_EQ(pinned.sources.size(), 1u);
    EXPECT_EQ(pinned.sources[0].type, KRC::KRCNDISourceTypeUser);
    EXPECT_EQ(pinned.sources[0].sourceID, 16778241);
    EXPECT_EQ(pinned.sources[0].ndiIndex, 2);
    EXPECT_EQ(ndi->usages[1].isNDIEnabled, 0);
    EXPECT_TRUE(ndi->usages[1].sources.empty());
}

// The waits the document lists are the controller's.
TEST_F(RoomProtocolDoc, WaitsAreTheControllersOwn) {
    using KRC::KRCPendingResponses::LimitSeconds;
    using Mqtt = KRC::KRCMqttClient;
    const auto seconds = [](int64_t s) { return std::to_string(s); };
    std::ostringstream pause;
    pause << Mqtt::kFirstPauseMs / 1000.0 << " to " << Mqtt::kLongestPauseMs / 1000.0 << ", doubled each time";
    const std::map<std::string, std::string> waits = {
        {"address", seconds(KRC::KRCTpClient::kConnectTimeoutMs / 1000)},
        {"registration", seconds(Mqtt::kUnmatchedWindowMs / 1000)},
        {"registration sendings", seconds(Mqtt::kMaxTries)},
        {"registration pause", pause.str()},
        {"connect", seconds(LimitSeconds(KRC::KRCPtEventConnectKR))},
        {"verify", seconds(LimitSeconds(KRC::KRCPtEventVerifyConnect))},
        {"init", seconds(LimitSeconds(KRC::KRCPtEventInitConnect))},
        {"start pmi", seconds(LimitSeconds(KRC::KRCPtEventStartPMI))},
        {"start meeting", seconds(LimitSeconds(KRC::KRCPtEventStartMeeting))},
        {"join meeting", seconds(LimitSeconds(KRC::KRCPtEventJoinMeeting))},
        {"presentation", seconds(LimitSeconds(KRC::KRCPtEventStartLocalPresentation))},
        {"sign in", seconds(LimitSeconds(KRC::KRCPtEventPassLoginCredential))},
        {"over mqtt", seconds(KRC::KRCUnansweredRequests::kAnswerSeconds)},
    };
    EXPECT_EQ(examples["waits"].size(), waits.size());
    for (const auto &[label, value] : waits)
        EXPECT_EQ(Trimmed(At("waits", label.c_str())), value) << label;
}

// The order in which the document says a room's addresses are tried is the connection channel's.
TEST_F(RoomProtocolDoc, AddressesAreTriedInTheDocumentsOrder) {
    const auto words = [](const std::string &text) {
        std::istringstream in(text);
        std::vector<std::string> out;
        for (std::string w; in >> w;)
            out.push_back(w);
        return out;
    };
    std::vector<Text> tls;
    for (const std::string &a : words(At("addresses", "tls")))
        tls.push_back(Text(a));
    std::vector<std::string> tried;
    for (const Text &a : KRC::detail::OrderKRAddressCandidates(Text(Trimmed(At("addresses", "primary"))), tls))
        tried.push_back(a.str());
    EXPECT_EQ(tried, words(At("addresses", "tried")));
}

// The MQTT exchange as the document gives it, through the controller's MQTT client, the web module and a real
// broker, with the room and the service peer played by a plain client: the registration, the presence report, the
// room's publication (dropped without either user property), and the controller's publication to the room.
TEST_F(RoomProtocolDoc, MqttExchangeIsTheControllersClientOnABroker) {
    KWEB_REQUIRE_MOSQUITTO();
    kwebtest::MosquittoBroker broker;
    ASSERT_TRUE(broker.running()) << broker.error();
    mqtttest::ServerPeer peer(broker.port());
    ASSERT_TRUE(peer.ok());
    const auto field = [&](const char *label) { return Trimmed(At("mqtt", label)); };
    const std::string controller = field("controller id"), room = field("room id");
    const std::string registrationTopic = field("registration topic"), topic = field("topic");
    const std::string roomTopic = field("room topic"), payload = Unhex(At("mqtt", "payload"));
    EXPECT_EQ(topic, "km/kr/controller/" + controller);
    EXPECT_EQ(roomTopic, "km/kr/controller/" + room);
    EXPECT_EQ(field("qos"), "1");
    ASSERT_TRUE(peer.Subscribe(registrationTopic));
    ASSERT_TRUE(peer.Subscribe(roomTopic));

    // The module's events are applied in its pump, which the heartbeat turns; the test turns it too.
    const auto pump = [&](const std::function<bool()> &pred) {
        return RunUntil([&] {
            api->HeartBeat();
            return pred();
        });
    };
    KRC::KRCMqttClient client;
    client.Initialize(api, "THIRD_KRC");
    krctest::RecordingMqttSink sink;
    ASSERT_TRUE(client.ConnectToKR(Text("mqtt://127.0.0.1:" + std::to_string(broker.port())),
                                   Text(field("session token")), Text(controller), Text(), Text("doc"), &sink));
    ASSERT_TRUE(pump([&] { return !peer.Messages(registrationTopic).empty(); }));
    const mqtttest::ServerPeer::Message registration = peer.Messages(registrationTopic)[0];
    EXPECT_EQ(registration.payload, field("registration") + "\n") << "the example's line, and its line feed";
    EXPECT_EQ(registration.props, (mqtttest::ServerPeer::Props{{"kind", "0"}, {"from", controller}}));

    ASSERT_TRUE(peer.Publish(topic, field("presence"), {{"kind", "0"}, {"from", "server"}}));
    ASSERT_TRUE(pump([&] { return !sink.calls.empty(); }));
    EXPECT_EQ(sink.calls[0], krctest::Connect(0));

    // Without kind, without from: dropped unread; the publication with both, sent after them, is the one heard.
    ASSERT_TRUE(peer.Publish(topic, payload, {{"from", room}}));
    ASSERT_TRUE(peer.Publish(topic, payload, {{"kind", field("kind")}}));
    ASSERT_TRUE(peer.Publish(topic, payload, {{"kind", field("kind")}, {"from", field("from")}}));
    ASSERT_TRUE(pump([&] { return sink.calls.size() >= 2; }));
    EXPECT_EQ(sink.calls, (std::vector<krctest::Call>{krctest::Connect(0), krctest::Data(payload)}));

    EXPECT_GT(client.SendData(payload.data(), unsigned(payload.size()), Text(controller)), 0);
    ASSERT_TRUE(pump([&] { return !peer.Messages(roomTopic).empty(); }));
    const mqtttest::ServerPeer::Message toRoom = peer.Messages(roomTopic)[0];
    EXPECT_EQ(toRoom.payload, payload);
    EXPECT_EQ(toRoom.props, (mqtttest::ServerPeer::Props{{"kind", field("kind")}, {"from", controller}}));
    client.DisconnectToMQTTServer();
}

// The quiet-link probe goes out at the first whole second of the controller's wall clock (UTC) at least 8 s after the
// room's last frame, as the document's times give it.
TEST_F(RoomProtocolDoc, TheProbesSecondIsAWholeSecondOfTheWallClock) {
    // "YYYY-MM-DDTHH:MM:SS.mmmZ" to microseconds since the epoch, and back.
    const auto parse = [](const std::string &text) {
        std::tm tm{};
        int ms = 0;
        EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                              &tm.tm_min, &tm.tm_sec, &ms),
                  7)
            << text;
        tm.tm_year -= 1900;
        tm.tm_mon -= 1;
        return int64_t(timegm(&tm)) * 1000000 + int64_t(ms) * 1000;
    };
    const auto format = [](int64_t us) {
        const std::time_t seconds = std::time_t(us / 1000000);
        std::tm tm{};
        gmtime_r(&seconds, &tm);
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                      tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(us % 1000000 / 1000));
        return std::string(text);
    };
    for (const auto &[last, probe] : {std::pair{"last frame", "probe"}, {"last frame on the second", "probe then"}}) {
        SCOPED_TRACE(last);
        const int64_t heard = parse(Trimmed(At("quiet-link probe", last)));
        EXPECT_EQ(format(KRC::KRCKaloRoomsService::QuietLinkRequestDue(heard)), Trimmed(At("quiet-link probe", probe)));
    }
}
