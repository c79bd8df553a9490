// The room link across a clustered broker: two ejabberd nodes in one cluster, the room's client on the first (A)
// through a fail-over front, as a service's load balancer stands before its nodes, and the controller's client on the
// second (B). The pairing, a meeting of 1,000 with churn and the room's will cross the nodes; the controller notices
// its own node's loss at once and pairs again when the node is back; when the room's node is lost, the room's client
// reconnects through the front to the other node and the link goes on. Each step prints how long it took.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "EjabberdBroker.h"
#include "FailoverFront.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "PairingFixture.h"
#include "Request/KRCRequestRoomSetting.h"

namespace clusterlinktest {

using namespace controllertest;
using Clock = std::chrono::steady_clock;

class ClusterLink : public Pairing {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Pairing::SetUp());
        KWEB_REQUIRE_BROKER(kwebtest::BrokerKind::Ejabberd);
        const Clock::time_point began = Clock::now();
        nodes = kwebtest::EjabberdBroker::Cluster(2);
        ASSERT_EQ(nodes.size(), 2u);
        for (const auto &node : nodes)
            ASSERT_TRUE(node->running()) << node->error();
        Step("two nodes up and joined", began);
        front = std::make_unique<krctest::FailoverFront>(std::vector<int>{A().port(), B().port()});
        ASSERT_TRUE(front->running());
    }

    kwebtest::EjabberdBroker &A() { return *nodes[0]; }
    kwebtest::EjabberdBroker &B() { return *nodes[1]; }
    static std::string Url(const kwebtest::TestBroker &node) {
        return "mqtt://127.0.0.1:" + std::to_string(node.port());
    }
    static void Step(const char *what, Clock::time_point since) {
        std::printf("cluster: %s in %.3f s\n", what, std::chrono::duration<double>(Clock::now() - since).count());
    }

    // The room's client reaches the cluster through the front (node A while it is up), the controller's node B.
    void StartRoomOnAControllerOnB() {
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.broker = kwebtest::BrokerKind::Ejabberd;
        options.sharedBrokerPort = front->port();
        options.admitOn = &A();
        ASSERT_TRUE(StartRoom(options, Url(B()))) << error;
        EXPECT_EQ(front->ConnectionsTo(0), 1) << "the room's client is on node A";
    }

    // Pairs over the WAN (again) and runs until the room has answered another handshake.
    void PairOverWan() {
        const int answered = sim->InitAnswers();
        const Clock::time_point began = Clock::now();
        auto &c = env.controller();
        ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
        ASSERT_TRUE(c.OAuth_PairRoomOverWAN(env.web().web().IssueToken("oauth", 3600), kRoom));
        // A node back in the cluster may still be taking the cluster's state on a loaded machine: a pairing again
        // is given longer.
        ASSERT_TRUE(krctest::RunUntil([&] { return Connected() && sim->InitAnswers() > answered; },
                                      std::chrono::seconds(answered ? 45 : 15)))
            << "not paired across the nodes";
        EXPECT_TRUE(Session()->IsUsingMQTTConnection());
        Step(answered ? "paired again" : "paired", began);
    }

    bool Lost() {
        KRC::KRCKaloRoomsService *s = Session();
        return s && s->GetStateMachine()->GetState() < ConnectedToKR;
    }

    // The first difference between the ids of the core's present participants and the room's, or "".
    std::string Difference() {
        KRC::KRCMeetingContext *context = Session() ? Session()->GetRawMeetingContext() : nullptr;
        if (!context || !context->MeetingParticipantList) return "no core list";
        std::vector<KRC::KRCParticipant *> present;
        context->MeetingParticipantList->GetAllParticipantsInMeeting(present);
        const std::vector<roomsim::pb::MeetingUserItem> room = sim->ParticipantList();
        if (present.size() != room.size())
            return "core holds " + std::to_string(present.size()) + ", room " + std::to_string(room.size());
        std::map<int, int> ids;
        for (const KRC::KRCParticipant *p : present)
            ++ids[p->id];
        for (const auto &u : room)
            if (ids[u.user_id()]-- != 1) return "participant " + std::to_string(u.user_id()) + " not in the core list";
        return "";
    }

    // The pages of present participants the room was asked for.
    int PagesAsked() {
        int pages = 0;
        for (const auto &f : sim->Requests())
            if (f.IsMeetingRequest(roomsim::pb::MeetingRequestProto::MT_LIST_PARTICIPANTS) &&
                !f.envelope.meeting_request().list_meeting_participant().for_left_participants())
                ++pages;
        return pages;
    }

    // count join the meeting and the room says how many it holds: the controller loads the list again, a page of 50
    // at a time, and ends holding the room's list.
    void JoinAndLoad(int count, const char *what) {
        const Clock::time_point began = Clock::now();
        const int asked = PagesAsked();
        ASSERT_EQ(sim->JoinParticipants(count).size(), size_t(count));
        sim->NotifyParticipantCount();
        const int pages = (sim->ParticipantCount() + 49) / 50;
        ASSERT_TRUE(Wait([&] { return PagesAsked() >= asked + pages && Difference().empty(); }))
            << "pages asked: " << PagesAsked() - asked << " of " << pages << "; " << Difference();
        Step(what, began);
    }

    // The room's client dies; its will, the service's offline report, reaches the controller.
    void KillRoom(const char *what) {
        logging::ScopedLogCapture log;
        const Clock::time_point began = Clock::now();
        sim->Lose();
        ASSERT_TRUE(Wait([&] { return Lost(); })) << "the room's will did not reach the controller";
        EXPECT_TRUE(log.Contains("state: 0")) << "lost by the offline report";
        Step(what, began);
    }

    std::vector<std::unique_ptr<kwebtest::EjabberdBroker>> nodes;
    std::unique_ptr<krctest::FailoverFront> front;
};

TEST_F(ClusterLink, PairingAThousandWithChurnAndTheRoomsWillCrossTheNodes) {
    ASSERT_NO_FATAL_FAILURE(StartRoomOnAControllerOnB());
    ASSERT_NO_FATAL_FAILURE(PairOverWan());

    sim->StartMeeting("4242", "All hands");
    ASSERT_TRUE(Wait([&] { return Difference().empty(); })) << "the room itself, from the snapshot: " << Difference();
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(999, "a meeting of 1,000 listed"));
    const Clock::time_point churned = Clock::now();
    sim->StartChurn({40, 40, std::chrono::milliseconds(30), 8});
    ASSERT_TRUE(Wait([&] { return !sim->ChurnRunning() && Difference().empty(); })) << Difference();
    Step("churn of 8 batches of 40 in and 40 out followed", churned);
    std::printf("cluster: the two nodes hold %.0f MB resident\n",
                double(A().ResidentBytes() + B().ResidentBytes()) / 1e6);

    ASSERT_NO_FATAL_FAILURE(KillRoom("the killed room's will from node A noticed on node B"));
    ExpectCleanLink();
}

TEST_F(ClusterLink, TheControllersNodeLostAndBackThenTheRoomsNodeLostBehindTheFront) {
    ASSERT_NO_FATAL_FAILURE(StartRoomOnAControllerOnB());
    ASSERT_NO_FATAL_FAILURE(PairOverWan());

    // The controller's node is lost: its client's connection ends, which the controller notices at once.
    {
        logging::ScopedLogCapture log;
        const Clock::time_point lost = Clock::now();
        B().Stop();
        ASSERT_TRUE(Wait([&] { return Lost(); })) << "the loss of the controller's node was not noticed";
        EXPECT_TRUE(log.Contains("mqtt on disconnect result = ")) << "lost with the broker connection";
        Step("the controller's node lost noticed", lost);
    }
    const Clock::time_point restarted = Clock::now();
    ASSERT_TRUE(B().Restart()) << B().error();
    Step("the controller's node back in the cluster", restarted);
    ASSERT_NO_FATAL_FAILURE(PairOverWan());

    // The room's node is lost: the room's client reconnects through the front, which takes it to node B. Its will
    // died with node A, so the controller hears nothing of it and its link goes on.
    const int sessions = sim->MqttSessions();
    const Clock::time_point failed = Clock::now();
    A().Stop();
    ASSERT_TRUE(Wait([&] { return front->ConnectionsTo(1) == 1 && sim->MqttSessions() > sessions; }))
        << "the room's client did not come back through the front";
    Step("the room's client on node B through the front", failed);
    EXPECT_FALSE(Lost());
    sim->StartMeeting("4343", "After the move");
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(99, "a meeting of 100 listed after the move"));
    ASSERT_NO_FATAL_FAILURE(KillRoom("the killed room's will from node B noticed"));
    ExpectCleanLink();
}

// The room's node comes back into the cluster while the controller sends the room a request every 100 ms. As the node
// rejoins, the controller's node may end the controller's session with a DISCONNECT of its own: the controller
// connects again at once and resumes its room, which is back within 2 s; the session never leaves its connected state
// and every request reaches the room.
TEST_F(ClusterLink, ANodeBackUnderRequestsKeepsTheControllersRoom) {
    ASSERT_NO_FATAL_FAILURE(StartRoomOnAControllerOnB());
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    const int sessions = sim->MqttSessions();
    A().Stop();
    ASSERT_TRUE(Wait([&] { return front->ConnectionsTo(1) == 1 && sim->MqttSessions() > sessions; }))
        << "the room's client did not come back through the front";

    const auto reached = [&] {
        int n = 0;
        for (const auto &f : sim->Requests())
            n += f.IsPtRequest(roomsim::pb::PTRequestProto::PT_CONTROLLER_INFO);
        return n;
    };
    const int before = reached();
    logging::ScopedLogCapture log;
    const Clock::time_point began = Clock::now();
    std::future<bool> back = std::async(std::launch::async, [&] { return A().Restart(); });
    int sent = 0;
    bool lost = false;
    // The room counts as back from the node's last end of the controller's session: while the rejoining node ends
    // every new session no client can be back.
    Clock::time_point nextSend = began, ended{}, lastEnded{}, resumed{};
    int reachedAtEnd = 0;
    size_t ends = 0;
    // Until the node is back and 3 s after it (the controller's node ends the session in the first 100 ms or so).
    Clock::time_point until = Clock::time_point::max();
    krctest::RunUntil(
        [&] {
            const Clock::time_point now = Clock::now();
            lost = lost || Lost();
            if (const size_t count = log.Count("mqtt on disconnect result = "); count > ends) {
                ends = count;
                if (ended == Clock::time_point()) ended = now;
                lastEnded = now;
                reachedAtEnd = reached();
                resumed = Clock::time_point();
            }
            if (ended != Clock::time_point() && resumed == Clock::time_point() && reached() > reachedAtEnd)
                resumed = now;
            if (until == Clock::time_point::max() &&
                back.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                until = now + std::chrono::seconds(3);
            if (now >= nextSend) {
                nextSend += std::chrono::milliseconds(100);
                if (Session() && KRC::KRCRequestRoomSetting(Session()).ReportControllerPresence()) ++sent;
            }
            return now >= until;
        },
        std::chrono::seconds(90));
    ASSERT_TRUE(back.get()) << A().error();
    Step("the room's node back in the cluster under requests", began);
    EXPECT_FALSE(lost) << "the controller's room was lost";
    if (ended != Clock::time_point()) {
        ASSERT_NE(resumed, Clock::time_point()) << "no request reached the room after the session ended";
        const double gap = std::chrono::duration<double>(resumed - lastEnded).count();
        std::printf("cluster: the controller's session ended by its node (%zu times in %.3f s); the room back %.3f s "
                    "after the last end, %.3f s after the first\n",
                    ends, std::chrono::duration<double>(lastEnded - ended).count(), gap,
                    std::chrono::duration<double>(resumed - ended).count());
        EXPECT_LT(gap, 2.0);
    } else {
        std::printf("cluster: the controller's session was not ended this time\n");
    }
    EXPECT_TRUE(Wait([&] { return reached() - before >= sent; }))
        << "of " << sent << " requests " << reached() - before << " reached the room";
    EXPECT_TRUE(Connected());
    ExpectCleanLink();
}

} // namespace clusterlinktest
