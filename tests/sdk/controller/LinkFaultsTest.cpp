// The controller's broker link under faults of the path, with a room in a meeting of 100 and a request every 100 ms:
// over the room's own mosquitto, and through the service's MQTT front (haproxy) before a cluster of two ejabberd
// nodes. A half-open link (a proxy that drops the controller's publications for 3 s and passes its pings and the
// rest) and a path dropped for 30 s by nftables (the kernel loses every packet of the controller's flow, new
// connects included), over each; and the room's own mosquitto killed for 10 s. In each people join and leave the
// room's meeting while the path is away (what the room tells of it then may never reach the controller) and more join
// as it is back; the room's list in the controller equals the room's within 5 s of the path's return, the room is
// never shown lost, requests are delivered again after the return, and each request taken is delivered or told as not
// received with the reason the link was lost with (none with "no matching subscribers", which no broker said).
//
// The program runs in a network namespace of its own (made before main, so every thread and every broker it starts
// is in it), where the nftables rules touch nothing of the host's.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>

#include "ClusterFront.h"
#include "EjabberdBroker.h"
#include "HaproxyFront.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "ListDifference.h"
#include "LoopbackRelay.h"
#include "PairingFixture.h"
#include "PublishDropProxy.h"

namespace linkfaultstest {

using namespace controllertest;
using Clock = std::chrono::steady_clock;

// The program's own network namespace, its loopback up; empty when it has one, else why not.
const std::string kOwnNetwork = [] {
    if (::geteuid() != 0) return std::string("a network namespace of the test's own needs root");
    if (::unshare(CLONE_NEWNET) != 0) return std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
    if (std::system("ip link set lo up") != 0) return std::string("ip link set lo up failed");
    return std::string();
}();

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool Available(const char *command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

// The controller's flow to address:port dropped both ways by the kernel while it lives.
class DroppedFlow {
public:
    DroppedFlow(const std::string &address, int port) {
        const std::string p = std::to_string(port);
        const std::string script = "nft -f - <<'NFT'\n"
                                   "table ip krc_link_faults {\n"
                                   "  chain out {\n"
                                   "    type filter hook output priority 0; policy accept;\n"
                                   "    ip daddr " +
                                   address + " tcp dport " + p + " drop\n    ip saddr " + address + " tcp sport " + p +
                                   " drop\n  }\n}\nNFT\n";
        m_on = std::system(script.c_str()) == 0;
    }
    ~DroppedFlow() { Lift(); }
    bool on() const { return m_on; }
    void Lift() {
        if (m_on) m_on = std::system("nft delete table ip krc_link_faults") != 0;
    }

private:
    bool m_on = false;
};

enum class Broker { Mosquitto, Front };

std::string Name(Broker b) { return b == Broker::Mosquitto ? "Mosquitto" : "FrontOfACluster"; }

class LinkFaults : public Pairing, public ::testing::WithParamInterface<Broker> {
protected:
    static constexpr const char *kNotReceived = "room data not received, reason = ";
    static constexpr const char *kUnanswered = "no answer in 20 seconds, request id = ";

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Pairing::SetUp());
        KRC_REQUIRE_FIXTURE(kOwnNetwork.empty(), kOwnNetwork);
        for (const char *tool : {"ip", "nft"})
            KRC_REQUIRE_FIXTURE(Available(tool), std::string(tool) + " not found (install-deps.sh installs it)");
        if (GetParam() == Broker::Mosquitto) {
            KWEB_REQUIRE_BROKER(kwebtest::BrokerKind::Mosquitto);
            return;
        }
        KWEB_REQUIRE_BROKER(kwebtest::BrokerKind::Ejabberd);
        KRC_REQUIRE_FIXTURE(krctest::HaproxyFront::Installed(), krctest::HaproxyFront::MissingText());
        const std::string failed = StartClusterBehindFront(keeper, nodes, front);
        ASSERT_TRUE(failed.empty()) << failed;
    }
    void TearDown() override {
        Pairing::TearDown();
        front.reset();
        keeper.DoAndWait([this] { nodes.clear(); });
    }

    // The room on its own mosquitto, or through the front; the port the controller's path leads to.
    int StartTheRoom() {
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        // The room says nothing of its list when the controller registers again: what changed while the path was
        // away, the controller must fetch itself.
        options.countWhenRegisteredAgain = false;
        if (GetParam() == Broker::Front) {
            options.broker = kwebtest::BrokerKind::Ejabberd;
            options.sharedBrokerPort = front->port();
            options.admitOn = nodes[0].get();
        }
        EXPECT_TRUE(StartRoom(options)) << error;
        if (!sim) return 0;
        if (GetParam() == Broker::Front) return front->port();
        const std::string url = sim->connectionInfo().mqttUrl;
        return std::atoi(url.c_str() + url.rfind(':') + 1);
    }
    // The web names url as the broker of the room's controller.
    void ControllerBrokerIs(const std::string &url) {
        const roomsim::ConnectionInfo ci = sim->connectionInfo();
        fakeweb::FakeRoom room;
        room.id = kRoom;
        room.name = "Simulated Room";
        room.address = url;
        room.publicKey = ci.publicKey;
        room.encryptionInfo = ci.encryptAlgorithm;
        room.roomToken = ci.roomToken;
        room.wanRelayAddress = ci.mqttSessionToken;
        room.wanRelayToken = ci.controllerClientId;
        env.web().web().SetRooms({room});
    }
    void PairInAMeetingOfAHundred() {
        auto &c = env.controller();
        ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
        ASSERT_TRUE(c.OAuth_PairRoomOverWAN(env.web().web().IssueToken("oauth", 3600), kRoom));
        ASSERT_TRUE(Run([&] { return Connected(); }, std::chrono::seconds(20))) << "not paired";
        ASSERT_TRUE(Session()->IsUsingMQTTConnection());
        sim->StartMeeting("5151", "Link faults");
        ASSERT_EQ(sim->JoinParticipants(99).size(), 99u);
        sim->NotifyParticipantCount();
        ASSERT_TRUE(Run([&] { return Difference().empty(); }, std::chrono::seconds(15))) << Difference();
    }

    bool Lost() {
        KRC::KRCKaloRoomsService *s = Session();
        return s && s->GetStateMachine()->GetState() < ConnectedToKR;
    }
    // The controller's loop, with a numbered request to the room every 100 ms while traffic is on.
    bool Run(const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
        return krctest::RunUntil(
            [&] {
                const Clock::time_point now = Clock::now();
                if (traffic && now - lastSent >= std::chrono::milliseconds(100)) {
                    lastSent = now;
                    KRC::IKRCPreMeetingHelper *helper = Session() ? Session()->GetPreMeetingHelper() : nullptr;
                    const std::string number = "{\"n\":" + std::to_string(nextNumber) + "}";
                    if (helper && helper->SendUsageTrack(KRC::KaloRoomsLogLocation(1), KRC::KaloRoomsLogEvent(79),
                                                         KRC::KaloRoomsLogSubevent(79), number.c_str()))
                        taken.push_back(nextNumber);
                    ++nextNumber;
                }
                if (Lost() && lostAt == Clock::time_point()) lostAt = now;
                if (log && now >= nextLook) {
                    nextLook = now + std::chrono::milliseconds(50);
                    if (endedAt == Clock::time_point() && log->Contains("mqtt on disconnect result = ")) {
                        endedAt = now;
                        for (const auto &line : log->Lines())
                            if (const size_t at = line.text.find("mqtt on disconnect result = ");
                                at != std::string::npos) {
                                endResult = line.text.substr(at + 28);
                                break;
                            }
                    }
                }
                if (log && endedAt != Clock::time_point() && resumedAt == Clock::time_point() &&
                    log->Contains("broker session taken up again"))
                    resumedAt = now;
                return pred();
            },
            timeout);
    }

    // The first difference between the core's present participants and the room's, or "".
    std::string Difference() { return controllertest::ListDifference(Session(), sim->ParticipantList()); }

    // What became of the requests taken: delivered (the room got it; after `back`: once the path was back),
    // told as not received (by the broker client, or as unanswered when the room never got it), or lost.
    struct Requests {
        int taken = 0, delivered = 0, deliveredAfter = 0, told = 0, twice = 0;
        std::map<std::string, int> reasons; // of the broker client's reports
        int Lost() const { return taken - delivered - told; }
    };
    Requests Tally(Clock::time_point back) {
        Requests r;
        r.taken = int(taken.size());
        std::map<long, int> numbers;
        std::set<std::string> reachedIds;
        for (const auto &f : sim->Requests())
            if (f.IsPtRequest(roomsim::pb::PTRequestProto::PT_USAGE_TRACKING)) {
                const std::string &detail = f.envelope.pt_request().usage_tracking().ext_json();
                if (detail.rfind("{\"n\":", 0) != 0) continue;
                const long n = std::atol(detail.c_str() + 5);
                if (n < firstNumber) continue;
                if (!numbers[n]++ && f.at >= back) ++r.deliveredAfter;
                reachedIds.insert(MaskFrontHalfForLog(f.envelope.pt_request().request_id()));
            }
        r.delivered = int(numbers.size());
        for (const auto &n : numbers)
            r.twice += n.second > 1;
        for (const auto &line : log->Lines()) {
            if (const size_t at = line.text.find(kNotReceived); at != std::string::npos) {
                ++r.told;
                const size_t from = at + std::strlen(kNotReceived);
                ++r.reasons[line.text.substr(from, line.text.find(',', from) - from)];
            }
            if (line.text.find("was told as not received when its answer did not come") != std::string::npos) --r.told;
            const size_t at = line.text.find(kUnanswered);
            if (at != std::string::npos && !reachedIds.count(line.text.substr(at + std::strlen(kUnanswered)))) ++r.told;
        }
        return r;
    }
    // Stops the requests and waits until each taken is delivered or told (an answer is waited for 20 s).
    Requests StopTraffic(Clock::time_point back) {
        traffic = false;
        Clock::time_point looked{};
        Run(
            [&] {
                if (Clock::now() - looked < std::chrono::milliseconds(250)) return false;
                looked = Clock::now();
                return Tally(back).Lost() <= 0;
            },
            std::chrono::seconds(30));
        return Tally(back);
    }

    // The path is away for `away`; while it is, joinWhileAway join the room's meeting 0.5 s after it went and the 10
    // longest present leave at its middle, as the room tells. Then it is back, and 20 more join. The room is kept, its
    // list in the controller equal to the room's within 5 s of the return, and every request delivered or told with a
    // reason no broker contradicts. The figures printed.
    void PathAwayThenBack(const char *fault, std::chrono::milliseconds away, int joinWhileAway,
                          const std::function<void()> &begin, const std::function<void()> &end) {
        traffic = true;
        Run([] { return false; }, std::chrono::seconds(1));
        log = std::make_unique<logging::ScopedLogCapture>();
        taken.clear();
        firstNumber = nextNumber;
        lostAt = endedAt = resumedAt = Clock::time_point();
        const Clock::time_point began = Clock::now();
        begin();
        Run([] { return false; }, std::chrono::milliseconds(500));
        ASSERT_EQ(sim->JoinParticipants(joinWhileAway).size(), size_t(joinWhileAway));
        Run([] { return false; }, away / 2 - std::chrono::milliseconds(500));
        const std::vector<int> leaving = sim->LongestPresent(10);
        ASSERT_EQ(leaving.size(), 10u);
        sim->LeaveParticipants(leaving);
        Run([] { return false; }, away - away / 2);
        end();
        const Clock::time_point back = Clock::now();
        // And as the path is back: the controller must load the list again over the link.
        ASSERT_EQ(sim->JoinParticipants(20).size(), 20u);
        const bool equal = Run([&] { return !Lost() && Difference().empty(); }, std::chrono::seconds(30));
        const double level = Seconds(Clock::now() - back);
        const std::string difference = Difference();
        const Requests r = StopTraffic(back);
        // Still equal once the requests are settled: a session taken up again after the lists were level (the half-open
        // link's is, seconds after the return) loads the list again and must leave it whole.
        const std::string differenceAtTheEnd = Difference();
        // The controller's steps with its broker session, for a failure's reader.
        std::string steps;
        for (const auto &line : log->Lines())
            for (const char *step : {"MQTT server again", "mqtt on connect result", "mqtt on disconnect result",
                                     "taken up again", "back on the broker"})
                if (line.text.find(step) != std::string::npos) {
                    steps += "\n  " + line.text;
                    break;
                }
        std::string reasons;
        for (const auto &[reason, count] : r.reasons)
            reasons += " " + std::to_string(count) + " x " + reason;
        const auto at = [&](Clock::time_point t) {
            return t == Clock::time_point() ? std::string("never") : "+" + std::to_string(Seconds(t - began)) + " s";
        };
        std::printf("link figures: %s, %s: the session given up %s (result %s), taken up again %s, the path back "
                    "%s\n",
                    Name(GetParam()).c_str(), fault, at(endedAt).c_str(), endResult.c_str(), at(resumedAt).c_str(),
                    at(back).c_str());
        std::printf("link figures: %s, %s: the room %s, the lists equal %.3f s after the path's return%s; requests "
                    "taken %d: delivered %d (%d after the return), told as not received %d (by reason:%s), lost %d, "
                    "delivered twice %d\n",
                    Name(GetParam()).c_str(), fault,
                    lostAt == Clock::time_point()
                        ? "kept"
                        : ("shown lost at +" + std::to_string(Seconds(lostAt - began)) + " s").c_str(),
                    level, equal ? "" : (" (not equal: " + difference + ")").c_str(), r.taken, r.delivered,
                    r.deliveredAfter, r.told, reasons.c_str(), r.Lost(), r.twice);
        EXPECT_EQ(lostAt, Clock::time_point()) << "the room was shown lost" << steps;
        EXPECT_TRUE(equal) << difference;
        EXPECT_EQ(differenceAtTheEnd, "")
            << "the lists parted again " << Seconds(Clock::now() - back) << " s after the path's return" << steps;
        EXPECT_LE(level, 5.0) << "the lists equal only " << level << " s after the path's return";
        EXPECT_GT(r.deliveredAfter, 0) << "nothing delivered after the path's return" << steps;
        EXPECT_LE(r.Lost(), 0) << "requests neither delivered nor told";
        EXPECT_EQ(r.twice, 0);
        EXPECT_EQ(r.reasons.count("16"), 0u) << "told that no subscriber took it, which no broker said";
        ExpectCleanLink();
    }

    NodeKeeper keeper;
    std::vector<std::unique_ptr<kwebtest::EjabberdBroker>> nodes;
    std::unique_ptr<krctest::HaproxyFront> front;
    std::unique_ptr<logging::ScopedLogCapture> log;
    bool traffic = false;
    Clock::time_point lastSent, lostAt;
    long nextNumber = 0, firstNumber = 0;
    Clock::time_point nextLook, endedAt, resumedAt;
    std::string endResult;
    std::vector<long> taken;
};

// A half-open link: for 3 s the controller's publications are lost on the way, while the broker goes on answering
// its pings and handing it the room's messages. Once the broker has left a publication unacknowledged past its
// bound, the controller takes its session up again on a new connection, and sends again what was not acknowledged.
TEST_P(LinkFaults, PublicationsLostOnTheWayForThreeSecondsAreSentAgainOnANewSession) {
    const int port = StartTheRoom();
    ASSERT_GT(port, 0);
    krctest::PublishDropProxy proxy(port);
    ASSERT_GT(proxy.port(), 0);
    ControllerBrokerIs(proxy.url());
    ASSERT_NO_FATAL_FAILURE(PairInAMeetingOfAHundred());
    uint64_t pings = 0;
    PathAwayThenBack(
        "its publications dropped for 3 s", std::chrono::seconds(3), 20, [&] { proxy.DropPublications(true); },
        [&] {
            proxy.DropPublications(false);
            pings = proxy.pingsPassed();
        });
    std::printf("link figures: %llu publications dropped, %llu pings passed, %llu connections\n",
                static_cast<unsigned long long>(proxy.publicationsDropped()), static_cast<unsigned long long>(pings),
                static_cast<unsigned long long>(proxy.connections()));
    EXPECT_GT(proxy.publicationsDropped(), 0u);
}

// The controller's flow dropped by the kernel for 30 s, new connects included: the link is given up as silent, and
// the session is taken up again by a try made after the path is back, within the window.
TEST_P(LinkFaults, APathDroppedForThirtySecondsKeepsTheRoom) {
    const int port = StartTheRoom();
    ASSERT_GT(port, 0);
    // The controller reaches its broker at an address of its own, whose flow the rule drops.
    krctest::LoopbackRelay path("127.0.0.60", "127.0.0.1", port);
    ASSERT_TRUE(path.running());
    ControllerBrokerIs("mqtt://127.0.0.60:" + std::to_string(port));
    ASSERT_NO_FATAL_FAILURE(PairInAMeetingOfAHundred());
    std::unique_ptr<DroppedFlow> drop;
    PathAwayThenBack(
        "its flow dropped for 30 s", std::chrono::seconds(30), 20,
        [&] {
            drop = std::make_unique<DroppedFlow>("127.0.0.60", port);
            ASSERT_TRUE(drop->on()) << "the nftables rule was not made";
        },
        [&] { drop.reset(); });
}

// The room's broker killed and started again 10 s later, the room's client joining it again: the controller takes
// its session up again within the window and keeps the room. What it held for the room past the time it waits for a
// subscriber (8 s) is told as not received with the result the link was lost with (7, closed under it): no broker
// said that no subscriber took it.
class LinkFaultsOnTheRoomsBroker : public LinkFaults {};

TEST_P(LinkFaultsOnTheRoomsBroker, ABrokerAwayForTenSecondsTellsWhatOutlivedItTheLinksResult) {
    ASSERT_GT(StartTheRoom(), 0);
    ASSERT_NO_FATAL_FAILURE(PairInAMeetingOfAHundred());
    PathAwayThenBack(
        "its broker killed and started again 10 s later", std::chrono::seconds(10), 20,
        [&] { ASSERT_TRUE(sim->StopBroker()) << sim->error(); },
        [&] { ASSERT_TRUE(sim->StartBrokerAgain()) << sim->error(); });
}

INSTANTIATE_TEST_SUITE_P(OwnBroker, LinkFaultsOnTheRoomsBroker, ::testing::Values(Broker::Mosquitto),
                         [](const ::testing::TestParamInfo<Broker> &info) { return Name(info.param); });

INSTANTIATE_TEST_SUITE_P(Brokers, LinkFaults, ::testing::Values(Broker::Mosquitto, Broker::Front),
                         [](const ::testing::TestParamInfo<Broker> &info) { return Name(info.param); });

} // namespace linkfaultstest
