// The half-open link of the room maker's document (docs/room-protocol.md, "MQTT 5"), read out of the document and
// played against the controller's MQTT client, the web module and a real broker: between them a proxy loses what the
// controller publishes for the example's time and passes its pings; the controller gives the connection up, takes
// the session up again and sends what the broker had not acknowledged, the room's owner hearing nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCModuleSettings.h"
#include "DocExamples.h"
#include "MosquittoBroker.h"
#include "MqttChannel.h"
#include "Network/KRCMqttClient.h"
#include "PublishDropProxy.h"
#include "RecordingSinks.h"
#include "RequireFixture.h"
#include "ServerPeer.h"
#include "SessionTestEnv.h"
#include "webservice/ITXWebServiceAPI.h"

using namespace sessiontest;
using namespace docexamples;
using Text = Pmx::CStringT<char>;
using Client = KRC::KRCMqttClient;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char *kController = "ctrl-halfopen";
constexpr const char *kRegistrationTopic = "km/kr/controller/server";
constexpr const char *kRoomTopic = "km/kr/controller/room-halfopen";
// The presence the peer publishes to the controller's topic. Its clientId is the last part of
// kRoomTopic and its selfClientId equals kController, so the three names have to change together.
constexpr const char *kPresence = R"({"clientId":"room-halfopen","selfClientId":"ctrl-halfopen","state":1})";

// The first whole number of text.
int64_t NumberIn(const std::string &text) {
    std::smatch m;
    // Digits only: "each 1 s" gives 1, and a text with none gives -1, which then fails the
    // comparisons in the test instead of throwing.
    return std::regex_search(text, m, std::regex("([0-9]+)")) ? std::stoll(m[1]) : -1;
}

TEST(LinkFaultsDoc, AHalfOpenLinkIsGivenUpAndWhatWasNotAcknowledgedGoesOutOnTheNewSession) {
    Example example = ReadExample("half-open link");
    // A missing block reads as an empty map, and the operator[] reads further down would quietly
    // insert empty values, so the labels are checked first.
    for (const char *label :
         {"publications lost", "pings", "given up", "logged", "window", "the room", "not acknowledged"})
        ASSERT_EQ(example.count(label), 1u) << "the half-open link example has no " << label;
    // The document counts in seconds and the constants in milliseconds, hence the factor 1000 here
    // and below.
    EXPECT_EQ(NumberIn(example["pings"]) * 1000, TX_webservice::MqttChannel::kProbeAfterMs);
    EXPECT_EQ(example["pings"], "each 1 s while a publication waits for its acknowledgement");
    EXPECT_EQ(NumberIn(example["given up"]) * 1000, TX_webservice::MqttChannel::kAckLimitMs);
    EXPECT_EQ(example["logged"], "the broker connection was lost without a word, result = " +
                                     std::to_string(Client::kResultNotAcknowledged));
    EXPECT_EQ(example["window"], std::to_string(Client::kResumeWindowMs / 1000) + " s, from the connection given up");
    EXPECT_EQ(example["the room"], ReadExample("broker restart")["the room"]);
    const int64_t lostMs = NumberIn(example["publications lost"]) * 1000;
    ASSERT_GT(lostMs, 0);

    KWEB_REQUIRE_MOSQUITTO();
    kwebtest::MosquittoBroker broker;
    ASSERT_TRUE(broker.running()) << broker.error();
    krctest::PublishDropProxy proxy(broker.port());
    ASSERT_GT(proxy.port(), 0);
    CoreUp core;
    ASSERT_TRUE(core.ok()) << "the web-service module did not load";
    TX_webservice::ITXWebServiceAPI *api = KRC::GetLoadedWebServiceAPI();
    ASSERT_NE(api, nullptr);
    Client client;
    client.Initialize(api, "THIRD_KRC");
    krctest::RecordingMqttSink sink;
    // The peer connects to the broker's own port, not the proxy's, so the proxy's losses do not
    // touch what it subscribes to or publishes.
    mqtttest::ServerPeer peer(broker.port());
    ASSERT_TRUE(peer.ok());
    ASSERT_TRUE(peer.Subscribe(kRegistrationTopic));
    ASSERT_TRUE(peer.Subscribe(kRoomTopic));
    // The room data sent while the loop runs, one each 100 ms, numbered.
    int sent = 0;
    // Starts at the clock's epoch, so the first send does not have to wait out the 100 ms.
    Clock::time_point lastSent;
    // Every wait of the test goes through pump, since the heartbeat and the room data are driven
    // from inside its predicate.
    const auto pump = [&](const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
        return RunUntil(
            [&] {
                api->HeartBeat();
                // Data flows only while the sink holds exactly one call, the connect; a second
                // call of any kind would stop it.
                if (sink.calls.size() == 1 && Clock::now() - lastSent >= std::chrono::milliseconds(100)) {
                    lastSent = Clock::now();
                    const std::string bytes = std::to_string(sent);
                    // Only an accepted send advances the number, so the payloads run from 0 to
                    // sent - 1 without a gap; a refused number is tried again after the next 100
                    // ms.
                    if (client.SendData(bytes.data(), unsigned(bytes.size()), Text(kController)) >= 0) ++sent;
                }
                return pred();
            },
            timeout);
    };
    ASSERT_TRUE(
        client.ConnectToKR(Text(proxy.url()), Text("halfopen-token"), Text(kController), Text(), Text("doc"), &sink));
    ASSERT_TRUE(pump([&] { return !peer.Messages(kRegistrationTopic).empty(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(peer.PublishFromServer(kController, kPresence));
    ASSERT_TRUE(pump([&] { return !sink.calls.empty(); }, std::chrono::seconds(10)));
    ASSERT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)});
    // A predicate that is never true runs the loop for the whole time, here putting numbered data
    // over the link before the loss starts.
    pump([] { return false; }, std::chrono::seconds(1));

    logging::ScopedLogCapture log;
    const Clock::time_point lost = Clock::now();
    proxy.DropPublications(true);
    pump([] { return false; }, std::chrono::milliseconds(lostMs));
    proxy.DropPublications(false);
    const uint64_t pings = proxy.pingsPassed();
    // If the line was already logged during the loss, this wait ends at once and givenUp comes out
    // at about lostMs.
    ASSERT_TRUE(pump([&] { return log.Contains(example["logged"]); }, std::chrono::seconds(10)));
    const double givenUp = std::chrono::duration<double>(Clock::now() - lost).count();
    // The registration again on the new session; the service reports the room online.
    const size_t registrations = peer.Messages(kRegistrationTopic).size();
    ASSERT_TRUE(
        pump([&] { return peer.Messages(kRegistrationTopic).size() > registrations; }, std::chrono::seconds(5)));
    ASSERT_TRUE(peer.PublishFromServer(kController, kPresence));
    ASSERT_TRUE(pump([&] { return log.Contains("broker session taken up again in"); }, std::chrono::seconds(5)));
    // Numbers from here on may still be under way when the messages are read, so only those below
    // sentBefore are checked.
    const int sentBefore = sent;
    pump([] { return false; }, std::chrono::seconds(1));
    // A set, because a publication sent again may arrive twice, and order does not matter here.
    std::set<int64_t> reached;
    for (const auto &m : peer.Messages(kRoomTopic))
        reached.insert(std::stoll(m.payload));
    std::vector<int> missing;
    for (int n = 0; n < sentBefore; ++n)
        if (!reached.count(n)) missing.push_back(n);
    std::printf("half-open link: %llu publications dropped in %.1f s, %llu pings passed; given up %.3f s after the "
                "first was lost; %d room data sent before the session was back, %zu of them missing\n",
                static_cast<unsigned long long>(proxy.publicationsDropped()), lostMs / 1000.0,
                static_cast<unsigned long long>(pings), givenUp, sentBefore, missing.size());
    // One ping less than the full count is accepted: with 4000 ms lost and a probe each 1000 ms,
    // at least 3.
    EXPECT_GE(pings, uint64_t(lostMs / TX_webservice::MqttChannel::kProbeAfterMs - 1))
        << "the controller pinged the broker";
    EXPECT_GE(givenUp, TX_webservice::MqttChannel::kAckLimitMs / 1000.0 - 0.2);
    EXPECT_LE(givenUp, TX_webservice::MqttChannel::kAckLimitMs / 1000.0 + 1.5);
    // The message is built only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(missing.empty()) << "not acknowledged and never sent again: " << missing.size() << ", the first "
                                 << missing.front();
    // The connect from the start is still the sole call: neither the loss nor the new session
    // reached the sink.
    EXPECT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)}) << "the room's owner heard nothing";
    EXPECT_FALSE(log.Contains("could not be taken up again"));
    client.DisconnectToMQTTServer();
}

} // namespace
