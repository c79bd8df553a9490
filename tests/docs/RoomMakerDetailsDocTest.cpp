// The details a room maker of the document (docs/room-protocol.md) would otherwise guess, read out of the document and
// checked against the controller's own code, the simulated room and the brokers the tests start: which requests wait
// for their answer over MQTT, the handshake requests' field numbers as they go on the wire, a room without a token
// as the test rig hands it to the controller, and what a broker sends its clients when it is stopped.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "DocExamples.h"
#include "FakeRoomSim.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCUnansweredRequests.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "MosquittoBroker.h"
#include "Parser/KRCPTResponseRoutes.h"
#include "Request/KRCRequestHWIO.h"
#include "Request/KRCRequestRoomSetting.h"
#include "Request/KRCRequestVideo.h"
#include "RequireFixture.h"
#include "RoomSimulator.h"
#include "SessionRoomTest.h"
#include "SessionTestEnv.h"
#include "TestBroker.h"
#include "TestPeer.h"

using namespace sessiontest;
using namespace docexamples;
using Text = Pmx::CStringT<char>;

namespace {

class RoomProtocolDocDetails : public SessionRoomTest<> {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionRoomTest::SetUp());
        examples = ReadExamples();
        for (const char *name : {"aes-gcm", "rsa-oaep", "envelope", "waits over mqtt", "room sim", "broker stopped"})
            ASSERT_EQ(examples.count(name), 1u) << "the document has no example " << name;
    }
    const std::string &At(const char *example, const char *label) {
        const auto &e = examples[example];
        const auto it = e.find(label);
        EXPECT_NE(it, e.end()) << example << " has no " << label;
        static const std::string none;
        return it == e.end() ? none : it->second;
    }
    std::string KeyText() { return Trimmed(At("aes-gcm", "key text")); }

    // A session of a controller paired through the web service, with the document's session key and room key, to a
    // room at address with the room token token; the link is then asked for.
    int ConnectTo(const std::string &address, const std::string &token) {
        session = std::make_unique<KRC::KRCKaloRoomsService>("room-doc", 0);
        preSink = AttachSink(*session);
        KRC::KRCRoomConnectionInfo info;
        info.krAddress = Text(address);
        info.krToken = Text(token);
        info.isSupportAESGCM = 1;
        info.isRequireAESGCM = 1;
        info.krPublicKey = Text(Trimmed(At("rsa-oaep", "public key")));
        info.krEncryptAlgorithm = Text("RSA256");
        TX_webservice::KREncryptionInfo encryption;
        encryption.aesKey = Text(KeyText());
        encryption.aesIV = Text(KeyText());
        session->SetupKaloRoomConnection(3, info, encryption);
        return dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper())->DoConnectWithKaloPresence();
    }

    std::map<std::string, Example> examples;
};

// The document's text from the heading `## <title>` to the next heading of that level.
std::string Section(const std::string &title) {
    std::ifstream in(KRC_ROOM_PROTOCOL_DOC);
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = doc.find("\n## " + title + "\n");
    if (at == std::string::npos) return std::string();
    return doc.substr(at, doc.find("\n## ", at + 1) - at);
}

// The length-delimited fields of an encoded message, by field number (fields of other wire types are stepped over);
// false when the bytes are no message.
bool LengthDelimitedFields(const std::string &bytes, std::multimap<int, std::string> &fields) {
    size_t at = 0;
    const auto varint = [&](uint64_t &value) {
        value = 0;
        for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
            const uint8_t b = uint8_t(bytes[at++]);
            value |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    };
    while (at < bytes.size()) {
        uint64_t key = 0, value = 0;
        if (!varint(key)) return false;
        switch (key & 7) {
        case 0:
            if (!varint(value)) return false;
            break;
        case 1:
            at += 8;
            break;
        case 5:
            at += 4;
            break;
        case 2:
            if (!varint(value) || value > bytes.size() - at) return false;
            fields.emplace(int(key >> 3), bytes.substr(at, size_t(value)));
            at += size_t(value);
            break;
        default:
            return false;
        }
        if (at > bytes.size()) return false;
    }
    return true;
}

std::set<int> Numbers(const std::string &text) {
    std::set<int> out;
    std::istringstream in(text);
    for (int n; in >> n;)
        out.insert(n);
    return out;
}

// What a raw MQTT 5 client connected to the broker receives once the broker is stopped, until its connection ends:
// "DISCONNECT <reason>" for each DISCONNECT packet, then "the connection closed" (or "still open" when nothing ends it
// within 25 s). An empty text when the client could not connect.
std::string WhatAClientSeesOfAStop(kwebtest::TestBroker &broker) {
    const std::string user = "doc-probe", password = "doc-probe-password";
    broker.Admit(user, password);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(broker.port()));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return std::string();
    }
    const auto text = [](const std::string &s) { return std::string{char(s.size() >> 8), char(s.size())} + s; };
    // CONNECT: protocol "MQTT" 5, user name and password, clean start, keep-alive 60 s, no properties.
    const std::string body =
        text("MQTT") + std::string{5, char(0xC2), 0, 60, 0} + text(user) + text(user) + text(password);
    const std::string connect = std::string{char(0x10), char(body.size())} + body;
    std::string got;
    const auto readSome = [&](int ms) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return -2; // nothing within ms
        char buf[512];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0) got.append(buf, size_t(n));
        return int(n);
    };
    std::string seen;
    if (::send(fd, connect.data(), connect.size(), MSG_NOSIGNAL) == ssize_t(connect.size())) {
        // The CONNACK, accepting (reason 0).
        while (got.size() < 4 && readSome(5000) > 0) {
        }
        if (got.size() >= 4 && uint8_t(got[0]) == 0x20 && got[3] == 0) {
            got.erase(0, size_t(2 + uint8_t(got[1])));
            broker.StopCleanly();
            int n = 0;
            while ((n = readSome(25000)) > 0) {
            }
            // Each packet: its type in the first byte's upper half, its remaining length (short ones: one byte).
            for (size_t at = 0; at + 1 < got.size(); at += 2 + uint8_t(got[at + 1]))
                if (uint8_t(got[at]) == 0xE0)
                    seen += "DISCONNECT " + std::to_string(got[at + 1] ? uint8_t(got[at + 2]) : 0) + ", then ";
            seen += n == -2 ? "still open" : "the connection closed"; // an end or a reset
        }
    }
    ::close(fd);
    return seen;
}

} // namespace

// Over MQTT a room-level request waits for its answer exactly when its event is one the document lists: those whose
// response the controller reads, and no other. Over a broker the room leaves four requests unanswered: a controller
// report of a listed event, a pro-AV setting and a HWIO configure (answered by notifications) and the meeting request
// of a video turned off. 20 s later the listed one alone is told as not received, and the link stays.
TEST_F(RoomProtocolDocDetails, OverMqttTheRequestsOfTheListedEventsWaitForTheirAnswer) {
    using Pt = pb::PTRequestProto;
    std::set<int> routed;
    for (int event = 0; event < Pt::PtEvent_ARRAYSIZE; ++event)
        if (KRC::PTResponseRoute(event) != KRC::KRCPTResponseRoute::None) routed.insert(event);
    EXPECT_EQ(Numbers(At("waits over mqtt", "waiting events")), routed) << "the events whose requests wait";

    Pmx::TestClock clock;
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Mqtt;
    const auto connected = ConnectRoom("room-doc-waits", options);
    if (!connected) {
        KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(sim->error()), sim->error());
        FAIL() << connected.message();
    }
    ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
    const auto mt = [](const roomsim::Frame &f) {
        return f.IsMeetingRequest(pb::MeetingRequestProto::MT_UPDATE_MY_VIDEO);
    };
    KRC::KRCHWIODeviceConfiguration configure;
    configure.deviceID = 7;
    // What the room leaves unanswered, by name: the event's number (a meeting event's as a negative) and its sending.
    const std::map<std::string, std::pair<int, std::function<bool()>>> requests = {
        {"PT_CONTROLLER_INFO",
         {Pt::PT_CONTROLLER_INFO,
          [&] { return KRC::KRCRequestRoomSetting(session.get()).ReportControllerBatteryLevel(0.5f, 1, 0); }}},
        {"PT_PROAV_SETTINGS",
         {Pt::PT_PROAV_SETTINGS, [&] { return KRC::KRCRequestVideo(session.get()).EnableProAVVideoNameStrap(1); }}},
        {"PT_HWIO_DEVICE",
         {Pt::PT_HWIO_DEVICE, [&] { return KRC::KRCRequestHWIO(session.get()).HWIOConfigureDevice(configure); }}},
        {"MT_UPDATE_MY_VIDEO",
         {-pb::MeetingRequestProto::MT_UPDATE_MY_VIDEO,
          [&] { return KRC::KRCRequestVideo(session.get()).UpdateMyVideo(1); }}},
    };
    std::istringstream unanswered(At("waits over mqtt", "unanswered"));
    std::vector<std::string> names;
    for (std::string name; unanswered >> name;) {
        ASSERT_EQ(requests.count(name), 1u) << name;
        names.push_back(name);
        const int event = requests.at(name).first;
        // Whatever of the event the room would send from now on (an answer, a notification) it keeps.
        sim->AddFault({roomsim::FaultKind::Drop, event >= 0 ? event : -1, event >= 0 ? -1 : -event, 0, 0});
    }
    ASSERT_EQ(names.size(), requests.size());
    const size_t before = sim->Requests().size();
    for (const std::string &name : names) {
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(1)); // each request's id its own millisecond
        ASSERT_TRUE(requests.at(name).second()) << name;
    }
    const auto got = [&] {
        size_t n = 0;
        const std::vector<roomsim::Frame> frames = sim->Requests();
        for (size_t i = before; i < frames.size(); ++i)
            n += mt(frames[i]) || frames[i].IsPtRequest(Pt::PT_CONTROLLER_INFO) ||
                 frames[i].IsPtRequest(Pt::PT_PROAV_SETTINGS) || frames[i].IsPtRequest(Pt::PT_HWIO_DEVICE);
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return got() == requests.size(); })) << "the room got " << got();

    const std::string line = "room data not received, no answer in " +
                             std::to_string(KRC::KRCUnansweredRequests::kAnswerSeconds) + " seconds, request id = ";
    std::map<std::string, std::string> told; // by name, the line each is told with
    std::istringstream toldNames(At("waits over mqtt", "told"));
    for (std::string name; toldNames >> name;)
        for (const roomsim::Frame &f : sim->Requests())
            if (requests.count(name) && f.IsPtRequest(requests.at(name).first))
                told[name] = line + MaskFrontHalfForLog(f.envelope.pt_request().request_id());
    ASSERT_FALSE(told.empty());
    // Not before the wait's end, then once each, however long the clock runs on.
    for (const int64_t seconds : {KRC::KRCUnansweredRequests::kAnswerSeconds - 1, int64_t(1), int64_t(60)}) {
        clock.Advance(Pmx::TimeDelta::FromSeconds(seconds));
        session->OnTimer();
        EXPECT_EQ(log.Count(line), seconds == KRC::KRCUnansweredRequests::kAnswerSeconds - 1 ? 0u : told.size())
            << LogTail(log);
    }
    for (const auto &[name, text] : told)
        EXPECT_EQ(log.Count(text), 1u) << name;
    EXPECT_EQ(Trimmed(At("waits over mqtt", "the link")), "stays");
    EXPECT_TRUE(dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper())->IsConnectionVerified());
    EXPECT_FALSE(preSink->Has("disconnected")) << preSink->Joined();
}

// The handshake requests carry their data at the field numbers the document gives them: the controller's verify and
// init requests, as a room opens them, hold `verify_connect` and `init_connect` (with the room token) and the request
// id at the numbers of "The handshake" and "Answers".
TEST_F(RoomProtocolDocDetails, TheHandshakeRequestsHoldTheirDataAtTheDocumentsFieldNumbers) {
    const std::string handshake = Section("The handshake"), answers = Section("Answers");
    const auto number = [](const std::string &text, const std::string &field) {
        std::smatch m;
        return std::regex_search(text, m, std::regex("`" + field + "` \\((\\d+)\\)")) ? std::stoi(m[1]) : -1;
    };
    const int verify = number(handshake, "verify_connect"), init = number(handshake, "init_connect");
    const int requestId = number(answers, "request_id");
    ASSERT_GT(verify, 0);
    ASSERT_GT(init, 0);
    ASSERT_GT(requestId, 0);

    std::vector<std::string> fromController;
    vxtest::TestPeer room(vxtest::TestPeer::Mode::Tcp);
    room.Run([&](vxtest::TestPeer &p) {
        std::string frame;
        if (!p.Accept() || !p.ReadFrame(frame)) return;
        fromController.push_back(frame);
        if (!p.WriteFrame(Unhex(At("envelope", "encrypted"))) || !p.ReadFrame(frame)) return;
        fromController.push_back(frame);
        p.WaitClosed();
    });
    ASSERT_EQ(ConnectTo(room.url(), "room-token-doc"), 0);
    ASSERT_TRUE(RunUntil([&] { return preSink->calls.size() > 1; })) << preSink->Joined();
    session.reset();
    room.Join();
    ASSERT_EQ(fromController.size(), 2u);
    for (size_t i = 0; i < fromController.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "verify" : "init");
        pb::KaloPresenceMessage envelope;
        ASSERT_TRUE(envelope.ParseFromString(fromController[i]));
        std::string plain;
        ASSERT_TRUE(OpenGcm(envelope.encrypted_message().encrypted_data(), KeyText().substr(0, 32), plain));
        // The message's pt_request (its field 2), then the request's own fields.
        std::multimap<int, std::string> message, request;
        ASSERT_TRUE(LengthDelimitedFields(plain, message));
        ASSERT_EQ(message.count(2), 1u);
        ASSERT_TRUE(LengthDelimitedFields(message.find(2)->second, request));
        ASSERT_EQ(request.count(requestId), 1u) << "the request id";
        EXPECT_EQ(request.find(requestId)->second.rfind("room-doc@", 0), 0u);
        const int data = i == 0 ? verify : init;
        ASSERT_EQ(request.count(data), 1u) << "field " << data;
        std::string token;
        if (i == 0) {
            pb::VerifyConnectREQ req;
            ASSERT_TRUE(req.ParseFromString(request.find(data)->second));
            token = req.token();
        } else {
            pb::InitConnectREQ req;
            ASSERT_TRUE(req.ParseFromString(request.find(data)->second));
            token = req.token();
        }
        EXPECT_EQ(token, "room-token-doc");
    }
}

// A room without a token can be tried through the test rig: a connection info whose roomToken is the empty text is
// taken (one without the member still is not), and the controller given that room opens the link, sends nothing and
// closes it, refusing the room (kick-out 100).
TEST_F(RoomProtocolDocDetails, ARoomWithoutATokenIsTriedThroughTheTestRig) {
    std::string info = Trimmed(At("room sim", "connection info"));
    const std::regex token("\"roomToken\": \"[^\"]*\"");
    ASSERT_TRUE(std::regex_search(info, token));
    info = std::regex_replace(info, token, "\"roomToken\": \"\"");
    fakeweb::FakeRoom fake;
    std::string roomId, error;
    ASSERT_TRUE(fakeweb::ReachThroughRoomSim(info, fake, roomId, &error)) << error;
    EXPECT_TRUE(fake.roomToken.empty());
    EXPECT_FALSE(
        fakeweb::ReachThroughRoomSim(std::regex_replace(info, token, "\"roomTokens\": \"\""), fake, roomId, &error));
    EXPECT_NE(error.find("roomToken"), std::string::npos) << error;

    // What reached the room of that connection info: a link, and nothing on it.
    std::atomic<int> frames{0};
    std::atomic<bool> accepted{false}, closed{false};
    vxtest::TestPeer room(vxtest::TestPeer::Mode::Tcp);
    room.Run([&](vxtest::TestPeer &p) {
        if (!p.Accept()) return;
        accepted = true;
        std::string frame;
        while (p.ReadFrame(frame))
            ++frames;
        closed = true;
    });
    ASSERT_EQ(ConnectTo(room.url(), fake.roomToken), 0);
    ASSERT_TRUE(RunUntil([&] { return preSink->Has("kick:100"); })) << preSink->Joined() << LogTail(log);
    ASSERT_TRUE(RunUntil([&] { return closed.load(); }));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(frames, 0) << "the link closes before the first message";
    session.reset();
    room.Join();
}

// What a client of the broker the tests start sees when the broker is stopped as a service is (SIGTERM): a line of
// the document's for each broker, mosquitto's and ejabberd's.
TEST_F(RoomProtocolDocDetails, ABrokerStoppedSendsWhatTheDocumentSays) {
    for (const kwebtest::BrokerKind kind : {kwebtest::BrokerKind::Mosquitto, kwebtest::BrokerKind::Ejabberd}) {
        const char *name = kwebtest::TestBroker::Name(kind);
        SCOPED_TRACE(name);
        KWEB_REQUIRE_BROKER(kind);
        std::unique_ptr<kwebtest::TestBroker> broker = kwebtest::TestBroker::Start(kind);
        ASSERT_TRUE(broker && broker->running()) << (broker ? broker->error() : "");
        EXPECT_EQ(WhatAClientSeesOfAStop(*broker), Trimmed(At("broker stopped", name)));
    }
}
