// How a pairing ends, as the room maker's document (docs/room-protocol.md) says it, played through the SDK's exported
// entry points against the fake web and the simulated room: a room whose web record makes the controller close the link
// before its first message is heard once as a failed pairing over each transport, and an envelope marked AES is
// refused on its algorithm field alone, whatever its data.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DocExamples.h"
#include "FakeWeb.h"
#include "IKRCSDK.h"
#include "IPreMeetingService.h"
#include "RequireFixture.h"
#include "RoomSimulator.h"
#include "RunLoopWait.h"
#include "TempDir.h"
#include "TestPki.h"

namespace pairing_end_doc_test {

using namespace docexamples;
namespace pb = us::kalo::kalopresence;

struct AppRootSink : KRCSDK::IKRCSDKSinkForVelmora {
    std::string logDir;
    std::string OnGetDeviceID() override { return "desk-device-1"; }
    std::string OnGetDeviceName() override { return "desk"; }
    std::string OnGetOSName() override { return "linux"; }
    std::string OnGetOSVersion() override { return "12"; }
    std::string OnGetDeviceIP() override { return "127.0.0.1"; }
    std::string OnGetDeviceModel() override { return "pc"; }
    std::string OnGetAppID() override { return "desk-app"; }
    std::string OnGetAppVersion() override { return "1.0"; }
    std::string OnGetLogDirPath() override { return logDir; }
    void OnGetDeviceCapability(KRCSDK::DeviceCapability &) override {}
    int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
        return 0;
    }
    void OAuth_OnListKaloRoomsDone(unsigned, const std::vector<KRCSDK::OpenAPIRoomInfo> &) override {}
};

// What the room app hears, in the document's words: "LAN 0", "WAN 100", ...
struct AppRoomSink : KRCSDK::IKRCRoomAppSink {
    std::vector<std::string> heard;
    void OAuth_OnPairRoomOverLANDone(int result) override { heard.push_back("LAN " + std::to_string(result)); }
    void OAuth_OnPairRoomOverWANDone(int result) override { heard.push_back("WAN " + std::to_string(result)); }
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason) override {}
    std::string Joined() const {
        std::string out;
        for (const std::string &h : heard)
            out += (out.empty() ? "" : ", ") + h;
        return out;
    }
};

struct ConnectionSink : KRCSDK::IPreMeetingServiceSink {
    std::vector<int> states, losses;
    void OnKRConnectionStateChanged(KRCSDK::ConnectionState state) override { states.push_back(state); }
    void OnKRConnectionLost(KRCSDK::ConnectionLostReason reason) override { losses.push_back(reason); }
    void RoDoruRoomShutdownOS(bool) override {}
};

constexpr std::chrono::seconds kWait{20};

class PairingEndDoc : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pki.ok());
        setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
        setenv("XDG_STATE_HOME", home.File("state").c_str(), 1);
        setenv("KRCSDK_TRUSTED_CA_FILE", pki.caFile().c_str(), 1);
        setenv("KRCSDK_DEVELOPMENT_DOMAIN", "localhost", 1);
        root.logDir = home.File("logs");
        std::filesystem::create_directories(root.logDir);
        web = std::make_unique<fakeweb::FakeWeb>(pki.certFile(), pki.keyFile());
        ASSERT_TRUE(web->Start()) << web->StartError();
        sdk = KRCSDK::IKRCSDKForVelmora::GetInstance();
        ASSERT_NE(sdk, nullptr);
        ASSERT_EQ(sdk->RegisterSink(&root), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_EQ(sdk->InitWebDomain(web->Domain()), KRCSDK::KRCSDKErrorSuccess);
        token = web->IssueToken("access", 3600);
    }
    void TearDown() override {
        KRCSDK::IKRCSDKForVelmora::DestroyInstance();
        if (room) room->Stop();
        if (web) web->Stop();
        for (const char *name :
             {"XDG_DATA_HOME", "XDG_STATE_HOME", "KRCSDK_TRUSTED_CA_FILE", "KRCSDK_DEVELOPMENT_DOMAIN"})
            unsetenv(name);
    }

    // The simulated room, and the web's record of it, as edit changes it.
    bool StartRoom(roomsim::Transport transport, const std::function<void(fakeweb::FakeRoom &)> &edit = {}) {
        if (room) room->Stop();
        roomsim::RoomSimOptions options;
        options.transport = transport;
        options.roomId = kRoom;
        room = std::make_unique<roomsim::RoomSimulator>(options);
        if (!room->Start()) {
            error = room->error();
            return false;
        }
        const roomsim::ConnectionInfo info = room->connectionInfo();
        fakeweb::FakeRoom record;
        record.id = kRoom;
        record.name = "Board room";
        record.address = transport == roomsim::Transport::Mqtt ? info.mqttUrl : info.address;
        record.publicKey = info.publicKey;
        record.roomToken = info.roomToken;
        record.encryptionInfo = info.encryptAlgorithm;
        record.wanRelayAddress = info.mqttSessionToken;
        record.wanRelayToken = info.controllerClientId;
        if (edit) edit(record);
        web->SetRooms({record});
        return true;
    }

    // The room app of the room, its connection sink registered.
    KRCSDK::IKRCRoomAppAPI *CreateApp() {
        KRCSDK::IKRCRoomAppAPI *app = sdk->CreateRoomApp(kRoom, &appSink);
        if (app) app->GetPreMeetingService()->RegisterSink(&connection);
        return app;
    }
    void DestroyApp(KRCSDK::IKRCRoomAppAPI *app) {
        app->GetPreMeetingService()->DeregisterSink(&connection);
        EXPECT_EQ(sdk->DestoryRoomApp(kRoom), KRCSDK::KRCSDKErrorSuccess);
    }
    // Runs the loop a while longer: what would come twice has the time to.
    static void Settle(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        krctest::RunUntil([&] { return std::chrono::steady_clock::now() >= until; }, time + std::chrono::seconds(1));
    }

    static constexpr const char *kRoom = "public-room-1";
    kwebtest::TestPki pki;
    krc_test::TempDir home;
    AppRootSink root;
    AppRoomSink appSink;
    ConnectionSink connection;
    std::unique_ptr<fakeweb::FakeWeb> web;
    std::unique_ptr<roomsim::RoomSimulator> room;
    KRCSDK::IKRCSDKForVelmora *sdk = nullptr;
    std::string token, error;
};

// A P-256 public key as a Base64 DER SubjectPublicKeyInfo: it decodes, and seals no session key.
constexpr const char *kEcPublicKey =
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE36g3e+07XlKC9ejq8tYw4vCDoTvXBGZCJ5P3hrLQPNJfeEDxNn"
    "OoeblpYRwzHzhgRnFYPaWs5zwohKOBZ5wWDg==";

// "What the application hears": a link the controller closes before its first message, for what the web record of
// the room offers (a key algorithm other than RSA256, a key that is not RSA, no room token). The room app hears the
// web step's 0 and then the one result, over each transport, and never the link established. For the key algorithm
// it had heard the 0 alone.
TEST_F(PairingEndDoc, ALinkClosedBeforeItsFirstMessageEndsThePairingOnceOverEachTransport) {
    const Example example = ReadExample("closed before the first message");
    ASSERT_EQ(example.size(), 5u) << "three refusals, over, states";
    ASSERT_EQ(Trimmed(example.at("states")), "none");
    // "<what is offered>, <result>"
    const auto resultOf = [&](const char *label) {
        return Trimmed(example.at(label).substr(example.at(label).rfind(',') + 1));
    };
    const std::string algorithm =
        Trimmed(example.at("other algorithm").substr(0, example.at("other algorithm").find(',')));
    ASSERT_NE(algorithm, "RSA256");
    const struct {
        const char *label;
        std::function<void(fakeweb::FakeRoom &)> edit;
    } refusals[] = {
        {"other algorithm", [&](fakeweb::FakeRoom &r) { r.encryptionInfo = algorithm; }},
        {"not an rsa key", [](fakeweb::FakeRoom &r) { r.publicKey = kEcPublicKey; }},
        {"no room token", [](fakeweb::FakeRoom &r) { r.roomToken.clear(); }},
    };
    // "tcp LAN, tls LAN, mqtt WAN"
    const std::map<std::string, roomsim::Transport> transports = {
        {"tcp", roomsim::Transport::Tcp}, {"tls", roomsim::Transport::Tls}, {"mqtt", roomsim::Transport::Mqtt}};
    std::vector<std::pair<std::string, std::string>> overs;
    std::istringstream over(example.at("over"));
    for (std::string transport, road; over >> transport >> road;) {
        if (!road.empty() && road.back() == ',') road.pop_back();
        ASSERT_EQ(transports.count(transport), 1u) << transport;
        overs.emplace_back(transport, road);
    }
    ASSERT_EQ(overs.size(), 3u);
    for (const auto &refusal : refusals) {
        for (const auto &[transport, road] : overs) {
            SCOPED_TRACE(std::string(refusal.label) + " over " + transport);
            if (!StartRoom(transports.at(transport), refusal.edit)) {
                KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
                FAIL() << error;
            }
            appSink.heard.clear();
            connection.states.clear();
            KRCSDK::IKRCRoomAppAPI *app = CreateApp();
            ASSERT_NE(app, nullptr);
            ASSERT_EQ(road == "WAN" ? app->OAuth_PairRoomOverWAN(token) : app->OAuth_PairRoomOverLAN(token),
                      KRCSDK::KRCSDKErrorSuccess);
            EXPECT_TRUE(krctest::RunUntil([&] { return appSink.heard.size() >= 2; }, kWait))
                << "heard: " << appSink.Joined();
            Settle(std::chrono::milliseconds(300));
            EXPECT_EQ(appSink.Joined(), road + " 0, " + road + " " + resultOf(refusal.label));
            EXPECT_TRUE(connection.states.empty()) << ::testing::PrintToString(connection.states);
            KRCSDK::ConnectionState state = KRCSDK::ConnectionStateNone;
            ASSERT_EQ(app->GetPreMeetingService()->GetConnectionState(state), KRCSDK::KRCSDKErrorSuccess);
            EXPECT_EQ(state, KRCSDK::ConnectionStateDisconnected);
            // The room saw its link come and go with nothing from the controller on it.
            EXPECT_TRUE(room->Requests().empty()) << room->Requests().size() << " requests";
            if (road == "LAN") {
                EXPECT_GE(room->LinksSeen(), 1);
                EXPECT_TRUE(room->WaitFor([&] { return room->OpenLinks() == 0; })) << "the link is closed";
            }
            DestroyApp(app);
        }
    }
}

// "The envelope": a message marked AES (CBC), or with no algorithm field (AES being the field's default), is refused on
// that field alone: the document's encrypted answer with its algorithm changed or left out, whose data the controller
// never reads, ends the link at once, as a failed pairing (100) during the handshake and as the room's loss once
// paired.
TEST_F(PairingEndDoc, AnEnvelopeMarkedAesIsRefusedOnTheFieldAlone) {
    const Example refused = ReadExample("envelope refused");
    ASSERT_EQ(refused.size(), 2u) << "aes, no algorithm";
    for (const auto &[label, hex] : refused) {
        SCOPED_TRACE(label);
        pb::KaloPresenceMessage message;
        const std::string bytes = Unhex(hex);
        ASSERT_TRUE(message.ParseFromString(bytes));
        ASSERT_EQ(message.type(), pb::KaloPresenceMessage::ENCRYPTED_MESSAGE);
        ASSERT_EQ(message.encrypted_message().algorithm(), pb::EncryptedMessage::AES);
        EXPECT_EQ(message.encrypted_message().has_algorithm(), label == "aes");

        for (const bool paired : {false, true}) {
            SCOPED_TRACE(paired ? "once paired" : "during the handshake");
            ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
            // During the handshake the room holds its verify answer back: what ends the attempt is the envelope, not
            // the verify answer's wait (10 s, heard as 102).
            if (!paired) room->AddFault({roomsim::FaultKind::Drop, pb::PTRequestProto::PT_VERIFY_CONNECT, -1, 1, 0});
            appSink.heard.clear();
            connection.states.clear();
            connection.losses.clear();
            KRCSDK::IKRCRoomAppAPI *app = CreateApp();
            ASSERT_NE(app, nullptr);
            ASSERT_EQ(app->OAuth_PairRoomOverLAN(token), KRCSDK::KRCSDKErrorSuccess);
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(krctest::RunUntil(
                [&] {
                    return paired ? !connection.states.empty() &&
                                        connection.states.back() == KRCSDK::ConnectionStatePairedAndConnected
                                  : room->CountPtRequests(pb::PTRequestProto::PT_VERIFY_CONNECT) == 1;
                },
                kWait));
            room->SendRawMessage(bytes);
            ASSERT_TRUE(krctest::RunUntil(
                [&] { return paired ? !connection.losses.empty() : appSink.heard.size() >= 2; }, kWait))
                << appSink.Joined();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8)) << "not the verify wait";
            Settle(std::chrono::milliseconds(300));
            EXPECT_EQ(appSink.Joined(), paired ? "LAN 0" : "LAN 0, LAN 100");
            EXPECT_EQ(connection.losses,
                      paired ? std::vector<int>{KRCSDK::ConnectionLostReasonRoom} : std::vector<int>{});
            EXPECT_TRUE(room->WaitFor([&] { return room->OpenLinks() == 0; })) << "the controller closed the link";
            DestroyApp(app);
        }
    }
}

} // namespace pairing_end_doc_test
