// The rooms' sessions proved after the controller takes its broker session up again through the service's MQTT front
// (haproxy before a cluster of two ejabberd nodes): the front is restarted in the middle of two meetings, one room
// keeping its session at the controller's registration again, the other starting a new one. The first answers the
// controller at once, the second is paired again without the application, and each list ends equal to its room's
// within 5 s of the front's return.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pmx/Logging.h>

#include "ClusterFront.h"
#include "EjabberdBroker.h"
#include "HaproxyFront.h"
#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "ListDifference.h"
#include "PairingFixture.h"
#include "RequireFixture.h"
#include "RunLoopWait.h"

namespace clusterresumeprooftest {

using namespace controllertest;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// What the application hears of a room's link ending or pairing.
struct LinkNews : KRC::IKRCPreMeetingHelperSink {
    void OnKRConnectionCloseWithReason(int) override { ++ends; }
    void OnKRKickedOutByReason(KRC::KPKickedOutReason) override { ++ends; }
    void OnNotifyDisconnected() override { ++ends; }
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &) override { ++pairings; }
    int ends = 0, pairings = 0;
};

class ClusterResumeProof : public Pairing {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Pairing::SetUp());
        KWEB_REQUIRE_BROKER(kwebtest::BrokerKind::Ejabberd);
        KRC_REQUIRE_FIXTURE(krctest::HaproxyFront::Installed(), krctest::HaproxyFront::MissingText());
        const std::string failed = StartClusterBehindFront(keeper, nodes, front);
        ASSERT_TRUE(failed.empty()) << failed;
    }
    void TearDown() override {
        for (Room &room : rooms)
            room.sim.reset();
        Pairing::TearDown();
        front.reset();
        keeper.DoAndWait([this] { nodes.clear(); });
    }

    struct Room {
        std::string id;
        bool newSession = false;
        std::unique_ptr<roomsim::RoomSimulator> sim;
        std::shared_ptr<LinkNews> news = std::make_shared<LinkNews>();
    };
    KRC::KRCKaloRoomsService *SessionOf(const Room &room) {
        return env.controller().GetKaloRoomsService(room.id.c_str());
    }
    bool Paired(const Room &room) {
        KRC::KRCKaloRoomsService *s = SessionOf(room);
        return s && s->GetStateMachine()->GetState() >= ConnectedToKR && s->GetPreMeetingHelper() &&
               s->GetPreMeetingHelper()->IsConnectionVerified() && room.sim->InitAnswers() > 0;
    }
    // The first difference between the core's present participants and the room's, or "".
    std::string Difference(const Room &room) {
        return controllertest::ListDifference(SessionOf(room), room.sim->ParticipantList());
    }
    // The rooms through the front, each with ids of its own, paired over the WAN through the front too.
    void PairRoomsThroughTheFront() {
        std::vector<fakeweb::FakeRoom> records;
        const std::string frontUrl = "mqtt://127.0.0.1:" + std::to_string(front->port());
        for (size_t i = 0; i < rooms.size(); ++i) {
            Room &room = rooms[i];
            const std::string n = std::to_string(300 + i);
            room.id = "room-proof-00000000" + n;
            roomsim::RoomSimOptions options;
            options.transport = roomsim::Transport::Mqtt;
            options.broker = kwebtest::BrokerKind::Ejabberd;
            options.sharedBrokerPort = front->port();
            options.admitOn = nodes[0].get();
            options.roomId = room.id;
            options.controllerClientId = "sim-controller-proof-" + n;
            options.roomClientId = "sim-room-client-proof-" + n;
            options.mqttSessionToken = "sim-mqtt-session-token-proof-" + n;
            options.newSessionAtRegistration = room.newSession;
            room.sim = std::make_unique<roomsim::RoomSimulator>(options);
            ASSERT_TRUE(room.sim->Start()) << room.sim->error();
            const roomsim::ConnectionInfo ci = room.sim->connectionInfo();
            records.push_back(RoomRecordAt(room.id, "Room " + n, frontUrl, ci));
        }
        env.web().web().SetRooms(records);
        auto &c = env.controller();
        for (Room &room : rooms) {
            ASSERT_TRUE(c.AddKaloRoomsService(room.id.c_str()));
            SessionOf(room)->GetPreMeetingHelper()->AddSink(room.news);
            ASSERT_TRUE(c.OAuth_PairRoomOverWAN(env.web().web().IssueToken("oauth", 3600), room.id.c_str()));
        }
        ASSERT_TRUE(krctest::RunUntil([&] { return Paired(rooms[0]) && Paired(rooms[1]); }, std::chrono::seconds(45)))
            << "not paired through the front";
    }

    NodeKeeper keeper;
    std::vector<std::unique_ptr<kwebtest::EjabberdBroker>> nodes;
    std::unique_ptr<krctest::HaproxyFront> front;
    std::vector<Room> rooms = std::vector<Room>(2);
};

TEST_F(ClusterResumeProof, AfterTheFrontsRestartARoomKeptAndARoomStartedAnewHoldTheirListsWithinFiveSeconds) {
    rooms[1].newSession = true;
    ASSERT_NO_FATAL_FAILURE(PairRoomsThroughTheFront());
    for (size_t i = 0; i < rooms.size(); ++i) {
        rooms[i].sim->StartMeeting(std::to_string(7100 + i), "Proof meeting");
        ASSERT_EQ(rooms[i].sim->JoinParticipants(79).size(), 79u);
        rooms[i].sim->NotifyParticipantCount();
    }
    ASSERT_TRUE(krctest::RunUntil([&] { return Difference(rooms[0]).empty() && Difference(rooms[1]).empty(); },
                                  std::chrono::seconds(20)))
        << Difference(rooms[0]) << "; " << Difference(rooms[1]);
    std::vector<int> inits, pairings;
    for (const Room &room : rooms) {
        inits.push_back(room.sim->InitAnswers());
        pairings.push_back(room.news->pairings);
    }
    logging::ScopedLogCapture log;
    ASSERT_TRUE(front->Restart()) << front->error();
    const Clock::time_point back = Clock::now();
    // People join once the controller is back on the broker: a room that started anew at its registration sends them
    // to nobody until it is paired again.
    ASSERT_TRUE(
        krctest::RunUntil([&] { return log.Contains("broker session taken up again in"); }, std::chrono::seconds(15)));
    for (Room &room : rooms)
        ASSERT_EQ(room.sim->JoinParticipants(12).size(), 12u);
    std::vector<double> equalAfter(rooms.size(), -1);
    krctest::RunUntil(
        [&] {
            bool all = true;
            for (size_t i = 0; i < rooms.size(); ++i) {
                KRC::KRCKaloRoomsService *s = SessionOf(rooms[i]);
                const bool level = s && !s->IsProvingLink() && Difference(rooms[i]).empty() &&
                                   log.Contains("broker session taken up again in");
                if (level && equalAfter[i] < 0) equalAfter[i] = Seconds(Clock::now() - back);
                all = all && equalAfter[i] >= 0;
            }
            return all;
        },
        std::chrono::seconds(20));
    std::printf("cluster resume proof figures: the front restarted; the list of the room that kept its session equal "
                "%.3f s after, of the room that started anew %.3f s after\n",
                equalAfter[0], equalAfter[1]);
    for (size_t i = 0; i < rooms.size(); ++i) {
        SCOPED_TRACE(rooms[i].newSession ? "the room that started anew" : "the room that kept its session");
        EXPECT_GE(equalAfter[i], 0.0) << Difference(rooms[i]);
        EXPECT_LE(equalAfter[i], 5.0);
        EXPECT_EQ(rooms[i].news->ends, 0) << "the application heard the link end";
        EXPECT_EQ(rooms[i].news->pairings, pairings[i]) << "the application heard a pairing";
        EXPECT_EQ(rooms[i].sim->InitAnswers(), inits[i] + (rooms[i].newSession ? 1 : 0));
        for (const auto &v : rooms[i].sim->Violations())
            ADD_FAILURE() << "room saw: " << v.what;
    }
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
}

} // namespace clusterresumeprooftest
