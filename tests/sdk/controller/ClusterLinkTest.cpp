// The room link across a clustered broker: two ejabberd nodes in one cluster, the room's client on the first (A)
// through the service's MQTT front (haproxy with the configuration an operator deploys), and the controller's client
// on the second (B). The pairing, a meeting of 1,000 with churn and the room's will cross the nodes; the controller
// notices its own node's loss at once, tries that node for the window and pairs again when the node is back; when the
// room's node is killed, stopped, hung or restarted, the front marks it down by its MQTT check, the room's client
// reconnects through the front to the other node and the link goes on, and so does the controller's when it too
// reaches the cluster through the front, its node ending or going silent (frozen, or its flow dropped on the way).
// The two nodes are also cut apart for 30 s (the fixture's relay carries their
// distribution) and the split healed as an operator heals it, and the front is restarted under sixteen rooms in
// meetings, each kept with its whole list. Each step prints how long it took; the fail-over cases print a
// line of figures (the room back, the controller's link, the lists, the requests taken, delivered, reported failed
// and lost), and no request the controller took is lost without its report.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <pmx/CStringT.h>
#include <pmx/Logging.h>

#include "ClusterFront.h"
#include "EjabberdBroker.h"
#include "HaproxyFront.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "ListDifference.h"
#include "LoopbackRelay.h"
#include "Network/KRCMqttClient.h"
#include "PairingFixture.h"
#include "Request/KRCRequestRoomSetting.h"

namespace clusterlinktest {

using namespace controllertest;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class ClusterLink : public Pairing {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Pairing::SetUp());
        KWEB_REQUIRE_BROKER(kwebtest::BrokerKind::Ejabberd);
        KRC_REQUIRE_FIXTURE(krctest::HaproxyFront::Installed(), krctest::HaproxyFront::MissingText());
        const Clock::time_point began = Clock::now();
        keeper
            .Do([this] {
                nodes = kwebtest::EjabberdBroker::Cluster(NodeCount());
                return true;
            })
            .wait();
        ASSERT_EQ(nodes.size(), size_t(NodeCount()));
        std::vector<krctest::HaproxyFront::Node> ports;
        for (const auto &node : nodes) {
            ASSERT_TRUE(node->running()) << node->error();
            ports.push_back({node->port(), node->tlsPort(), node->agentPort()});
        }
        Step(NodeCount() == 2 ? "two nodes up and joined" : "the nodes up and joined", began);
        front = std::make_unique<krctest::HaproxyFront>(ports);
        ASSERT_TRUE(front->running()) << front->error();
    }
    void TearDown() override {
        Pairing::TearDown();
        front.reset();
        keeper
            .Do([this] {
                nodes.clear();
                return true;
            })
            .wait();
    }

    virtual int NodeCount() const { return 2; }
    kwebtest::EjabberdBroker &A() { return *nodes[0]; }
    kwebtest::EjabberdBroker &B() { return *nodes[1]; }
    static std::string Url(const kwebtest::TestBroker &node) {
        return "mqtt://127.0.0.1:" + std::to_string(node.port());
    }
    static void Step(const char *what, Clock::time_point since) {
        std::printf("cluster: %s in %.3f s\n", what, Seconds(Clock::now() - since));
    }

    // The room's client reaches the cluster through the front (node A while it is up), the controller's node B.
    void StartRoomOnAControllerOnB() {
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.broker = kwebtest::BrokerKind::Ejabberd;
        options.sharedBrokerPort = front->port();
        options.admitOn = &A();
        ASSERT_TRUE(StartRoom(options, Url(B()))) << error;
    }

    // Both clients reach the cluster through the front: node A while it is up. The controller reaches the front at
    // controllerHost (a relay there passes its connections on to the front's port on 127.0.0.1).
    void StartRoomAndControllerThroughTheFront(const std::string &controllerHost = "127.0.0.1") {
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.broker = kwebtest::BrokerKind::Ejabberd;
        options.sharedBrokerPort = front->port();
        options.admitOn = &A();
        ASSERT_TRUE(StartRoom(options, "mqtt://" + controllerHost + ":" + std::to_string(front->port()))) << error;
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
        ASSERT_TRUE(
            Run([&] { return Connected() && sim->InitAnswers() > answered; }, std::chrono::seconds(answered ? 45 : 15)))
            << "not paired across the nodes";
        EXPECT_TRUE(Session()->IsUsingMQTTConnection());
        Step(answered ? "paired again" : "paired", began);
    }

    // A meeting of 100 listed, then a request every 100 ms for a second.
    void MeetingOfAHundredUnderTraffic(const char *id, const char *title) {
        sim->StartMeeting(id, title);
        ASSERT_NO_FATAL_FAILURE(JoinAndLoad(99, "a meeting of 100 listed"));
        StartTraffic();
        Run([] { return false; }, std::chrono::seconds(1));
    }
    // The result of the first end of the controller's broker session that the log holds, empty when none.
    static std::string FirstSessionEnd(const logging::ScopedLogCapture &log) {
        static constexpr const char *kEnded = "mqtt on disconnect result = ";
        for (const auto &line : log.Lines())
            if (const size_t at = line.text.find(kEnded); at != std::string::npos)
                return line.text.substr(at + std::strlen(kEnded));
        return "";
    }
    // The controller's connects again, their answers and the session's ends, one a line, for a failure's message.
    static std::string SessionSteps(const logging::ScopedLogCapture &log) {
        std::string steps;
        for (const auto &line : log.Lines())
            if (line.text.find("MQTT server again") != std::string::npos ||
                line.text.find("mqtt on connect result") != std::string::npos ||
                line.text.find("mqtt on disconnect result") != std::string::npos)
                steps += "\n  " + line.text;
        return steps;
    }

    // Once the controller's session behind the front has ended and been taken up again (or not: resumed): its room
    // kept, 50 more listed (on the node named by `where`), the requests taken since StartTraffic tallied. The words
    // of the link, the lists and the requests, for the figures.
    struct Kept {
        std::string link, lists, requests;
    };
    Kept ExpectTheRoomKept(const logging::ScopedLogCapture &log, bool resumed, Clock::time_point since,
                           const char *where) {
        EXPECT_TRUE(resumed) << "the controller's session not taken up again through the front:" << SessionSteps(log)
                             << front->Log();
        EXPECT_EQ(linkLostAt, Clock::time_point()) << "the controller's room was lost";
        Kept kept;
        kept.link = LinkSince(since);
        JoinAndLoad(50, (std::string("50 more listed ") + where).c_str());
        kept.lists = Difference();
        kept.requests = Figures(StopTraffic(), refused);
        EXPECT_TRUE(kept.lists.empty()) << kept.lists;
        if (kept.lists.empty()) kept.lists = "equal to the room's";
        return kept;
    }

    bool Lost() {
        KRC::KRCKaloRoomsService *s = Session();
        return s && s->GetStateMachine()->GetState() < ConnectedToKR;
    }

    // The controller's loop, with a request to the room every 100 ms while traffic is on (each numbered in its
    // detail), and the first moment the controller's link to the room was found lost.
    bool Run(const std::function<bool()> &pred, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
        return krctest::RunUntil(
            [&] {
                const Clock::time_point now = Clock::now();
                if (traffic && now - lastSent >= std::chrono::milliseconds(100)) {
                    lastSent = now;
                    KRC::IKRCPreMeetingHelper *helper = Session() ? Session()->GetPreMeetingHelper() : nullptr;
                    const long n = nextNumber++;
                    const std::string number = "{\"n\":" + std::to_string(n) + "}";
                    const size_t published = failures ? failures->Count(kPublished) : 0;
                    const bool taken =
                        helper && helper->SendUsageTrack(KRC::KaloRoomsLogLocation(1), KRC::KaloRoomsLogEvent(79),
                                                         KRC::KaloRoomsLogSubevent(79), number.c_str());
                    ++(taken ? sent : refused);
                    if (taken) takenNumbers.push_back(n);
                    if (taken) sentAt[n] = now;
                    // Sent at once (not behind bytes waiting for the room): its packet id, from the line just written.
                    if (taken && failures && failures->Count(kPublished) == published + 1) {
                        const std::vector<logging::ScopedLogCapture::Line> lines = failures->Lines();
                        for (size_t i = lines.size(); i-- > 0;)
                            if (lines[i].text.find(kPublished) != std::string::npos) {
                                const int id = PacketId(lines[i].text);
                                if (id > 0) packetOf[n] = {id, i};
                                break;
                            }
                    }
                }
                if (Lost() && linkLostAt == Clock::time_point()) linkLostAt = now;
                if (roomSessionsBefore >= 0 && roomBackAt == Clock::time_point() &&
                    sim->MqttSessions() > roomSessionsBefore)
                    roomBackAt = now;
                if (watchFront && markedDownAt == Clock::time_point() && front->TimesMarkedDown(0) > 0)
                    markedDownAt = now;
                return pred();
            },
            timeout);
    }
    bool Wait(const std::function<bool()> &pred) { return Run(pred); }
    void StartTraffic() {
        traffic = true;
        sent = refused = 0;
        firstNumber = nextNumber;
        takenNumbers.clear();
        sentAt.clear();
        packetOf.clear();
        failures = std::make_unique<logging::ScopedLogCapture>();
    }
    // What became of the requests taken since StartTraffic, counted at the room: each is delivered (the room got
    // it), reported failed (the controller was told it was not received) or lost. The broker's acknowledgement that
    // a subscriber took a publication means a session of the room's subscribed in the cluster was handed it: one on
    // a node that stops or hangs then may never pass it on, and the room's client, starting a clean session on the
    // other node, does not get it. The broker client cannot see that; the room session tells it when the request's
    // answer does not come in its time. A report names its request when it comes from the answer's wait: one whose
    // request the room got (its answer late or lost) reports no request of those not delivered.
    struct Requests {
        int taken = 0, delivered = 0, twice = 0, failed = 0, unanswered = 0, ackedNotDelivered = 0;
        std::vector<long> missing; // the first of the requests lost
        // Seconds from a request not delivered to the room's getting one sent 5 s or more after it (as the
        // application asks again for an output after 5 s without an answer): the longest, or -1 when none.
        double wrongFor = -1;
        int Lost() const { return taken - delivered - failed; }
    };
    Requests Tally() {
        Requests r;
        r.taken = sent;
        std::map<long, int> numbers;
        std::map<long, Clock::time_point> reachedAt;
        std::set<std::string> reachedIds;
        for (const auto &f : sim->Requests())
            if (f.IsPtRequest(roomsim::pb::PTRequestProto::PT_USAGE_TRACKING)) {
                const std::string &detail = f.envelope.pt_request().usage_tracking().ext_json();
                const long n = detail.rfind("{\"n\":", 0) == 0 ? std::atol(detail.c_str() + 5) : -1;
                if (n < firstNumber) continue;
                if (!numbers[n]++) reachedAt[n] = f.at;
                reachedIds.insert(MaskFrontHalfForLog(f.envelope.pt_request().request_id()));
            }
        r.delivered = int(numbers.size());
        const std::vector<logging::ScopedLogCapture::Line> lines = failures->Lines();
        for (const auto &line : lines) {
            if (line.text.find("room data not received, reason = ") != std::string::npos) ++r.failed;
            // The broker client gave up one told already when its answer did not come: one report between them.
            if (line.text.find("was told as not received when its answer did not come") != std::string::npos)
                --r.failed;
            const size_t at = line.text.find(kUnanswered);
            if (at == std::string::npos) continue;
            ++r.unanswered;
            if (!reachedIds.count(line.text.substr(at + std::strlen(kUnanswered)))) ++r.failed;
        }
        // Whether the first answer to the request's packet, after it was published (and before the id was used
        // again, as a new broker session does), said a subscriber took it.
        const auto acknowledged = [&](const std::pair<int, size_t> &packet) {
            for (size_t i = packet.second + 1; i < lines.size(); ++i) {
                const std::string &text = lines[i].text;
                if (PacketId(text) != packet.first) continue;
                if (text.find(kPublished) != std::string::npos) return false;
                if (text.find("mqtt on pub result = ") != std::string::npos)
                    return text.find("mqtt on pub result = 0,") != std::string::npos;
            }
            return false;
        };
        for (const long n : takenNumbers) {
            if (numbers.count(n)) continue;
            const auto packet = packetOf.find(n);
            if (packet != packetOf.end() && acknowledged(packet->second)) ++r.ackedNotDelivered;
            if (r.missing.size() < 20) r.missing.push_back(n);
            const Clock::time_point asked = sentAt[n];
            for (const auto &[later, when] : reachedAt)
                if (later > n && sentAt[later] - asked >= std::chrono::seconds(5)) {
                    r.wrongFor = std::max(r.wrongFor, Seconds(when - asked));
                    break;
                }
        }
        for (const auto &n : numbers)
            r.twice += n.second > 1;
        return r;
    }
    // Stops the requests and waits for each taken to be delivered or reported failed (what no subscriber took may
    // be sent again for 8 s, a session the broker ended taken up again for 15 s, an answer waited for 20 s).
    Requests StopTraffic() {
        traffic = false;
        Clock::time_point looked{};
        Run(
            [&] {
                if (Clock::now() - looked < std::chrono::milliseconds(200)) return false;
                looked = Clock::now();
                return Tally().Lost() <= 0;
            },
            std::chrono::seconds(30));
        const Requests r = Tally();
        failures.reset();
        return r;
    }
    // The figures' words for r, and the checks: no more lost than `bound` (what the deployment guide states for the
    // fault), nothing delivered twice.
    static std::string Figures(const Requests &r, int refused, int bound = 0) {
        std::string missing;
        for (const long n : r.missing)
            missing += " " + std::to_string(n);
        EXPECT_LE(r.Lost(), bound) << "requests lost without a report; not delivered:" << missing;
        EXPECT_EQ(r.twice, 0) << "requests delivered twice";
        char wrong[48] = "(none missed)";
        if (r.wrongFor >= 0) std::snprintf(wrong, sizeof wrong, "%.3f s after", r.wrongFor);
        char text[320];
        std::snprintf(text, sizeof text,
                      "requests taken %d: delivered %d, reported failed %d (%d reports of no answer), lost %d; not "
                      "delivered though acknowledged by the broker %d; %d refused, %d delivered twice; the room had "
                      "what a request 5 s later asked %s",
                      r.taken, r.delivered, r.failed, r.unanswered, r.Lost() > 0 ? r.Lost() : 0, r.ackedNotDelivered,
                      refused, r.twice, wrong);
        return text;
    }
    bool Within(const std::function<bool()> &job, std::chrono::seconds timeout) {
        std::future<bool> done = keeper.Do(job);
        bool result = false;
        Run([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, timeout);
        if (done.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            result = done.get();
        else
            done.wait();
        return result;
    }

    // The first difference between the ids of the core's present participants and the room's, or "".
    std::string Difference() { return Difference(Session(), *sim); }
    static std::string Difference(KRC::KRCKaloRoomsService *session, const roomsim::RoomSimulator &room) {
        return Difference(session, room.ParticipantList());
    }
    static std::string Difference(KRC::KRCKaloRoomsService *session,
                                  const std::vector<roomsim::pb::MeetingUserItem> &room) {
        return controllertest::ListDifference(session, room);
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

    // The room's client is on node `to` through the front: a session after `sessions`. The seconds it took from
    // since, -1 when it did not come back in time (a failure unless only measured).
    // (When the test watched from before the fault, the moment it came is that seen then.)
    double RoomBack(int sessions, Clock::time_point since, std::chrono::seconds timeout,
                    const kwebtest::EjabberdBroker &to, bool onlyMeasured = false) {
        const bool back = Run([&] { return sim->MqttSessions() > sessions; }, timeout);
        if (!onlyMeasured)
            EXPECT_TRUE(back) << "the room's client did not come back through the front" << front->Log() << "; the node"
                              << to.LogTail();
        const Clock::time_point at =
            roomSessionsBefore == sessions && roomBackAt != Clock::time_point() ? roomBackAt : Clock::now();
        roomSessionsBefore = -1;
        return back ? Seconds(at - since) : -1;
    }
    // Until 3 s of requests reached the room again, or the controller's link is given up. A node rejoining its
    // cluster ends the sessions on the other nodes until it has the cluster's state (the SDK holds the requests while
    // it takes its session up again); on a loaded machine that can outlast the SDK's window for that, and the SDK then
    // fails the room, reporting every request that waited. What became of the link since `since` (LinkSince: a lost
    // link is paired again, as the application does).
    std::string Settle(Clock::time_point since) {
        const size_t reached = sim->Requests().size();
        Run([&] { return sim->Requests().size() >= reached + 30 || Lost(); }, std::chrono::seconds(45));
        return LinkSince(since);
    }
    // The controller's link since `since` (linkLostAt cleared then): held, or came back on its own within 5 s, or the
    // controller paired again (as the application does). What happened, for the figures.
    std::string LinkSince(Clock::time_point since) {
        if (linkLostAt == Clock::time_point()) return "kept";
        const double lostAfter = Seconds(linkLostAt - since);
        char text[160];
        if (Run([&] { return !Lost(); }, std::chrono::seconds(5))) {
            std::snprintf(text, sizeof text, "lost after %.3f s, back on its own", lostAfter);
            return text;
        }
        const Clock::time_point pairing = Clock::now();
        PairOverWan();
        std::snprintf(text, sizeof text, "lost after %.3f s, paired again in %.3f s", lostAfter,
                      Seconds(Clock::now() - pairing));
        return text;
    }

    NodeKeeper keeper;
    std::vector<std::unique_ptr<kwebtest::EjabberdBroker>> nodes;
    std::unique_ptr<krctest::HaproxyFront> front;
    bool traffic = false;
    Clock::time_point lastSent, linkLostAt;
    bool watchFront = false; // notes when the front first marked node A down
    Clock::time_point markedDownAt;
    int roomSessionsBefore = -1; // >= 0: notes when the room's client has a session after that many
    Clock::time_point roomBackAt;
    int sent = 0, refused = 0;
    long nextNumber = 0, firstNumber = 0;
    std::vector<long> takenNumbers;
    std::map<long, Clock::time_point> sentAt;
    // A request's packet id and the index of the log line that published it, when it was published at once.
    std::map<long, std::pair<int, size_t>> packetOf;
    // The packet id a broker client's line names, or 0.
    static int PacketId(const std::string &text) {
        const size_t at = text.rfind("packet_id = ");
        return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 12);
    }
    static constexpr const char *kPublished = "pub MQTT notification, topic: ";
    static constexpr const char *kUnanswered = "no answer in 20 seconds, request id = ";
    // The controller's reports of room data not received, while traffic is on.
    std::unique_ptr<logging::ScopedLogCapture> failures;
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

    // The controller's node is lost: its client's connection ends, which the controller notices at once; it connects
    // to the node again for the window (nothing else serves that address), and the room is lost by its end (or before
    // it, when an answer the room session waits for does not come).
    {
        logging::ScopedLogCapture log;
        const Clock::time_point lost = Clock::now();
        B().Stop();
        ASSERT_TRUE(Run([&] { return Lost(); }, std::chrono::seconds(30)))
            << "the loss of the controller's node was not noticed";
        EXPECT_TRUE(log.Contains("the broker connection was lost without a word")) << "lost with the broker connection";
        Step("the controller's node lost noticed", lost);
    }
    const Clock::time_point restarted = Clock::now();
    ASSERT_TRUE(Within([&] { return B().Restart(); }, std::chrono::seconds(90))) << B().error();
    Step("the controller's node back in the cluster", restarted);
    ASSERT_NO_FATAL_FAILURE(PairOverWan());

    // The room's node is lost: the room's client reconnects through the front, which takes it to node B. Its will
    // died with node A, so the controller hears nothing of it and its link goes on.
    const int sessions = sim->MqttSessions();
    const Clock::time_point failed = Clock::now();
    A().Stop();
    ASSERT_TRUE(Wait([&] { return sim->MqttSessions() > sessions; }))
        << "the room's client did not come back through the front" << front->Log();
    Step("the room's client on node B through the front", failed);
    EXPECT_FALSE(Lost());
    sim->StartMeeting("4343", "After the move");
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(99, "a meeting of 100 listed after the move"));
    ASSERT_NO_FATAL_FAILURE(KillRoom("the killed room's will from node B noticed"));
    ExpectCleanLink();
}

// How the room's node fails.
enum class Fault { Killed, StoppedCleanly, Frozen40s, Slow30s };

const char *Name(Fault fault) {
    switch (fault) {
    case Fault::Killed:
        return "killed";
    case Fault::StoppedCleanly:
        return "stopped cleanly";
    case Fault::Frozen40s:
        return "frozen 40 s";
    case Fault::Slow30s:
        return "stopped 1,900 of every 2,000 ms for 30 s";
    }
    return "";
}

std::string TestName(Fault fault) {
    switch (fault) {
    case Fault::Killed:
        return "Killed";
    case Fault::StoppedCleanly:
        return "StoppedCleanly";
    case Fault::Frozen40s:
        return "Frozen40s";
    case Fault::Slow30s:
        return "StoppedMostOfEveryTwoSecondsFor30s";
    }
    return "";
}

void PrintTo(Fault fault, std::ostream *os) { *os << Name(fault); }

class ClusterFailOver : public ClusterLink, public ::testing::WithParamInterface<Fault> {};

// The room's node fails while the controller sends a request every 100 ms; the front marks it down by its MQTT
// check and the room's client reaches node B through it, before the controller would give up on the room
// (15 s), while node A is still hung. Node A then comes back, under the same traffic. A slow node (stopped for most
// of every two seconds) may be marked down too, and its sessions closed, while it still runs. Every request taken is
// delivered once or reported failed.
TEST_P(ClusterFailOver, TheRoomsNodeFailsAndComesBackUnderTraffic) {
    const Fault fault = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoomOnAControllerOnB());
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    sim->StartMeeting("4444", "Before the fault");
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(99, "a meeting of 100 listed"));
    StartTraffic();
    Run([] { return false; }, std::chrono::seconds(1));

    const int sessions = sim->MqttSessions();
    roomSessionsBefore = sessions;
    linkLostAt = Clock::time_point();
    watchFront = true;
    const Clock::time_point failed = Clock::now();
    switch (fault) {
    case Fault::Killed:
        A().Stop();
        break;
    case Fault::StoppedCleanly:
        Within(
            [&] {
                A().StopCleanly();
                return true;
            },
            std::chrono::seconds(25));
        break;
    case Fault::Frozen40s:
        A().Pause();
        break;
    case Fault::Slow30s:
        Within(
            [&] {
                for (int i = 0; i < 15; ++i) {
                    A().Pause();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1900));
                    A().Resume();
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                return true;
            },
            std::chrono::seconds(40));
        break;
    }
    // A slow node answers the front's check in some of its moments awake: whether and when the front marks it down
    // and moves the room's client is the check's timing, measured only; what must hold is that no request is lost.
    const bool slow = fault == Fault::Slow30s;
    const double roomBack = RoomBack(sessions, failed, std::chrono::seconds(14), B(), slow);
    // A node that refuses connections is passed over at once (the front tries the next); its check marks it down
    // within 2.5 s.
    const bool markedDownSeen = Run([&] { return markedDownAt != Clock::time_point(); }, std::chrono::seconds(5));
    if (!slow) EXPECT_TRUE(markedDownSeen) << "the front's check did not find node A down" << front->Log();
    const double markedDown = Seconds(markedDownAt - failed);
    if (fault == Fault::Frozen40s) {
        Run([] { return false; },
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(40) - (Clock::now() - failed)));
        A().Resume();
    }
    const std::string duringTheFault = LinkSince(failed);
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(50, "50 more listed on node B"));

    linkLostAt = Clock::time_point();
    const Clock::time_point returned = Clock::now();
    if (fault != Fault::Frozen40s && fault != Fault::Slow30s)
        ASSERT_TRUE(Within([&] { return A().Restart(); }, std::chrono::seconds(90))) << A().error();
    const double rejoined = Seconds(Clock::now() - returned);
    Run([] { return false; }, std::chrono::seconds(5));
    const std::string afterReturn = LinkSince(returned);
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(50, "50 more listed after node A's return"));
    const std::string lists = Difference();
    const std::string requests = Figures(StopTraffic(), refused);
    std::printf("cluster figures: node A %s: the room back through the front in %.3f s (node A marked down in %.3f "
                "s); the controller's link during the fault %s; node A back in %.3f s, the controller's link then %s; "
                "lists %s; %s\n",
                Name(fault), roomBack, markedDown, duringTheFault.c_str(), rejoined, afterReturn.c_str(),
                lists.empty() ? "equal to the room's" : lists.c_str(), requests.c_str());
    EXPECT_TRUE(lists.empty()) << lists;
    ExpectCleanLink();
}

INSTANTIATE_TEST_SUITE_P(Faults, ClusterFailOver,
                         ::testing::Values(Fault::Killed, Fault::StoppedCleanly, Fault::Frozen40s, Fault::Slow30s),
                         [](const ::testing::TestParamInfo<Fault> &info) { return TestName(info.param); });

// A rolling restart of both nodes during a meeting of 1,000 with churn: node A (the room's) is stopped and started
// again, then node B (the controller's, and by then the room's). The room's client moves through the front each
// time; the controller, on node B itself, keeps its room when the node is back within the window of its taking the
// session up again, and pairs again once its node is back otherwise.
TEST_F(ClusterLink, ARollingRestartOfBothNodesDuringAMeetingOfAThousandWithChurn) {
    ASSERT_NO_FATAL_FAILURE(StartRoomOnAControllerOnB());
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    sim->StartMeeting("4545", "All hands");
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(999, "a meeting of 1,000 listed"));
    sim->StartChurn({10, 10, std::chrono::milliseconds(250), 1000});
    StartTraffic();

    int sessions = sim->MqttSessions();
    linkLostAt = Clock::time_point();
    Clock::time_point began = Clock::now();
    Within(
        [&] {
            A().StopCleanly();
            return true;
        },
        std::chrono::seconds(25));
    const double roomBackOnB = RoomBack(sessions, began, std::chrono::seconds(10), B());
    const std::string whileAStopped = LinkSince(began);
    linkLostAt = Clock::time_point();
    began = Clock::now();
    ASSERT_TRUE(Within([&] { return A().Restart(); }, std::chrono::seconds(90))) << A().error();
    const double aBack = Seconds(Clock::now() - began);
    Run([] { return false; }, std::chrono::seconds(5));
    const std::string afterA = LinkSince(began);

    sessions = sim->MqttSessions();
    linkLostAt = Clock::time_point();
    began = Clock::now();
    Within(
        [&] {
            B().StopCleanly();
            return true;
        },
        std::chrono::seconds(25));
    // Measured only: in 5 of 33 runs the room's client was not back on node A in time (10 s twice, 30 s three times)
    // after node B's stop; it was back right after node B had started again.
    const Clock::time_point bStopped = began;
    const double roomBackOnA = RoomBack(sessions, began, std::chrono::seconds(30), A(), true);
    began = Clock::now();
    ASSERT_TRUE(Within([&] { return B().Restart(); }, std::chrono::seconds(90))) << B().error();
    const double bBack = Seconds(Clock::now() - began);
    char backOnA[80];
    if (roomBackOnA >= 0)
        std::snprintf(backOnA, sizeof backOnA, "in %.3f s", roomBackOnA);
    else {
        const bool late = Run([&] { return sim->MqttSessions() > sessions; }, std::chrono::seconds(30));
        std::snprintf(backOnA, sizeof backOnA, "not within 30 s (%s %.3f s after node B's stop)",
                      late ? "back" : "still not back", Seconds(Clock::now() - bStopped));
    }
    // The controller tries its own node for the window: kept when node B was back within it, paired again otherwise.
    const std::string withB = LinkSince(bStopped);
    ASSERT_FALSE(HasFatalFailure());

    sim->StopChurn();
    const bool equal = Wait([&] { return Difference().empty(); });
    const std::string lists = Difference();
    const std::string requests = Figures(StopTraffic(), refused);
    std::printf("cluster figures: rolling restart with a meeting of 1,000 and churn: the room back through the front "
                "on node B in %.3f s, the controller's link %s; node A back in %.3f s, the controller's link then %s; "
                "the room back on node A %s, node B back in %.3f s, the controller's link %s; "
                "lists %s; %s\n",
                roomBackOnB, whileAStopped.c_str(), aBack, afterA.c_str(), backOnA, bBack, withB.c_str(),
                equal ? "equal to the room's" : lists.c_str(), requests.c_str());
    EXPECT_TRUE(equal) << lists;
    ExpectCleanLink();
}

class ControllerThroughTheFront : public ClusterLink, public ::testing::WithParamInterface<Fault> {};

// The controller reaches the cluster through the front too, on the room's node: the node is killed or stopped cleanly
// under a request every 100 ms. ejabberd sends no DISCONNECT when it stops, and the front passes on only the
// connection's end: the controller takes its session up again through the front, on node B, where the room's client is
// back, and keeps its room, the application hearing nothing. Every request taken is delivered or reported failed.
TEST_P(ControllerThroughTheFront, KeepsItsRoomAndLosesNoRequestUntoldAtItsNodesEnd) {
    const Fault fault = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoomAndControllerThroughTheFront());
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    ASSERT_NO_FATAL_FAILURE(MeetingOfAHundredUnderTraffic("4646", "Through the front"));

    const int sessions = sim->MqttSessions();
    linkLostAt = Clock::time_point();
    const Clock::time_point stopped = Clock::now();
    logging::ScopedLogCapture log;
    if (fault == Fault::Killed)
        A().Stop();
    else
        Within(
            [&] {
                A().StopCleanly();
                return true;
            },
            std::chrono::seconds(25));
    const double roomBack = RoomBack(sessions, stopped, std::chrono::seconds(14), B());
    const bool ended = Run([&] { return log.Contains("mqtt on disconnect result = "); }, std::chrono::seconds(5));
    ASSERT_TRUE(ended) << "the stopped node never ended the controller's session";
    const std::string result = FirstSessionEnd(log);
    // Held, or back on its own once the session is taken up again.
    Run(
        [&] {
            return !log.Contains("connect to MQTT server again") || log.Contains("broker session taken up again") ||
                   log.Contains("could not be taken up again");
        },
        std::chrono::seconds(20));
    const bool resumed = log.Contains("broker session taken up again");
    const Kept kept = ExpectTheRoomKept(log, resumed, stopped, "on node B");
    ASSERT_FALSE(HasFatalFailure());
    std::printf("cluster figures: the controller through the front, its node %s: the room back in %.3f s; the "
                "controller's session ended (result %s) and %s, its link %s; lists %s; %s\n",
                Name(fault), roomBack, result.c_str(), resumed ? "taken up again" : "not taken up again",
                kept.link.c_str(), kept.lists.c_str(), kept.requests.c_str());
    ExpectCleanLink();
}

INSTANTIATE_TEST_SUITE_P(Faults, ControllerThroughTheFront, ::testing::Values(Fault::Killed, Fault::StoppedCleanly),
                         [](const ::testing::TestParamInfo<Fault> &info) { return TestName(info.param); });

// The room's node comes back into the cluster while the controller sends the room a request every 100 ms. As the node
// rejoins, the controller's node may end the controller's session with a DISCONNECT of its own: the controller
// connects again at once and resumes its room, which is back within 2 s; the session never leaves its connected state
// and every request reaches the room.
TEST_F(ClusterLink, ANodeBackUnderRequestsKeepsTheControllersRoom) {
    ASSERT_NO_FATAL_FAILURE(StartRoomOnAControllerOnB());
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    const int sessions = sim->MqttSessions();
    A().Stop();
    ASSERT_TRUE(Wait([&] { return sim->MqttSessions() > sessions; }))
        << "the room's client did not come back through the front" << front->Log();

    const auto reached = [&] {
        int n = 0;
        for (const auto &f : sim->Requests())
            n += f.IsPtRequest(roomsim::pb::PTRequestProto::PT_CONTROLLER_INFO);
        return n;
    };
    const int before = reached();
    logging::ScopedLogCapture log;
    const Clock::time_point began = Clock::now();
    std::future<bool> back = keeper.Do([&] { return A().Restart(); });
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
                if (Session() && KRC::KRCRequestRoomSetting(Session()).ReportControllerBatteryLevel(1.0f, 1, -1))
                    ++sent;
            }
            return now >= until;
        },
        std::chrono::seconds(90));
    ASSERT_TRUE(back.get()) << A().error();
    Step("the room's node back in the cluster under requests", began);
    // Without the node's end of the session the case did not happen: nothing it would show can be read.
    ASSERT_NE(ended, Clock::time_point()) << "the rejoining node never ended the controller's session";
    EXPECT_FALSE(lost) << "the controller's room was lost";
    ASSERT_NE(resumed, Clock::time_point()) << "no request reached the room after the session ended";
    const double gap = std::chrono::duration<double>(resumed - lastEnded).count();
    std::printf("cluster: the controller's session ended by its node (%zu times in %.3f s); the room back %.3f s "
                "after the last end, %.3f s after the first\n",
                ends, std::chrono::duration<double>(lastEnded - ended).count(), gap,
                std::chrono::duration<double>(resumed - ended).count());
    EXPECT_LT(gap, 2.0);
    EXPECT_TRUE(Wait([&] { return reached() - before >= sent; }))
        << "of " << sent << " requests " << reached() - before << " reached the room";
    EXPECT_TRUE(Connected());
    ExpectCleanLink();
}

// Three nodes, the room's client through the front (on node A while it is up) and the controller's on node C: a
// rolling restart of nodes A and B, each stopped cleanly and started again, under a request every 100 ms. The room's
// client moves through the front each time; the controller's node stays, and its link holds, or, when a rejoining
// node had the controller's node end its session for longer than the SDK takes a session up again, is paired again.
class ClusterOfThree : public ClusterLink {
protected:
    int NodeCount() const override { return 3; }
    kwebtest::EjabberdBroker &C() { return *nodes[2]; }
};

TEST_F(ClusterOfThree, ARollingRestartOfTheRoomsNodesLosesNoRequestUntold) {
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Mqtt;
    options.broker = kwebtest::BrokerKind::Ejabberd;
    options.sharedBrokerPort = front->port();
    options.admitOn = &A();
    ASSERT_TRUE(StartRoom(options, Url(C()))) << error;
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    sim->StartMeeting("4747", "Three nodes");
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(99, "a meeting of 100 listed"));
    StartTraffic();
    Run([] { return false; }, std::chrono::seconds(1));
    linkLostAt = Clock::time_point();
    Clock::time_point began = Clock::now();
    std::string figures;
    for (kwebtest::EjabberdBroker *node : {&A(), &B()}) {
        const int sessions = sim->MqttSessions();
        const Clock::time_point stopped = Clock::now();
        Within(
            [&] {
                node->StopCleanly();
                return true;
            },
            std::chrono::seconds(25));
        const double roomBack = RoomBack(sessions, stopped, std::chrono::seconds(14), node == &A() ? B() : A());
        const Clock::time_point restarted = Clock::now();
        ASSERT_TRUE(Within([&] { return node->Restart(); }, std::chrono::seconds(90))) << node->error();
        const double nodeBack = Seconds(Clock::now() - restarted);
        // As an operator does, the next node is stopped only once the cluster serves the room again.
        const std::string link = Settle(began);
        char text[240];
        std::snprintf(text, sizeof text,
                      "%snode %c: the room back in %.3f s, the node back in %.3f s, the controller's "
                      "link %s",
                      figures.empty() ? "" : "; ", node == &A() ? 'A' : 'B', roomBack, nodeBack, link.c_str());
        figures += text;
        linkLostAt = Clock::time_point();
        began = Clock::now();
    }
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(50, "50 more listed after both restarts"));
    const std::string lists = Difference();
    const std::string requests = Figures(StopTraffic(), refused);
    std::printf("cluster figures: three nodes, a rolling restart of the room's: %s; lists %s; %s\n", figures.c_str(),
                lists.empty() ? "equal to the room's" : lists.c_str(), requests.c_str());
    EXPECT_TRUE(lists.empty()) << lists;
    ExpectCleanLink();
}

// How the controller's broker connection goes silent behind the front.
enum class Silence { NodeFrozen, FlowDropped };

void PrintTo(Silence silence, std::ostream *os) {
    *os << (silence == Silence::NodeFrozen ? "the node frozen" : "the flow dropped");
}

class ControllerGoneSilent : public ClusterOfThree, public ::testing::WithParamInterface<Silence> {};

// Three nodes, the room's client and the controller's through the front, both on node A, under a request every
// 100 ms. The controller's connection goes silent: node A is frozen (SIGSTOP: its sockets stay open, nothing answers,
// its peers hold it in the cluster for a while), or the flow between the controller and the front is dropped on the
// way (a NAT that forgot it, a pulled cable, a roam: both ends stay open, nothing passes, node A goes on). The front's
// check closes a frozen node's connections, or the controller gives the silent link up first: either way the
// controller takes its session up again through the front, on a node that answers, and keeps its room, the
// application hearing nothing. Every request taken is delivered or reported failed. A frozen node stays frozen to
// the end (thawed before the nodes go).
TEST_P(ControllerGoneSilent, ItTakesItsSessionUpAgainThroughTheFrontAndKeepsItsRoom) {
    const Silence silence = GetParam();
    // The controller reaches the front through a relay of its own, at another loopback address.
    krctest::LoopbackRelay path("127.0.0.60", "127.0.0.1", front->port());
    ASSERT_TRUE(path.running());
    ASSERT_NO_FATAL_FAILURE(StartRoomAndControllerThroughTheFront("127.0.0.60"));
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    ASSERT_NO_FATAL_FAILURE(MeetingOfAHundredUnderTraffic("4949", "Gone silent"));

    const int sessions = sim->MqttSessions();
    linkLostAt = Clock::time_point();
    watchFront = true;
    logging::ScopedLogCapture log;
    const Clock::time_point silent = Clock::now();
    const std::unique_ptr<kwebtest::TestBroker, void (*)(kwebtest::TestBroker *)> thaw(
        &A(), [](kwebtest::TestBroker *node) { node->Resume(); });
    if (silence == Silence::NodeFrozen) {
        roomSessionsBefore = sessions;
        A().Pause();
    } else {
        path.DropFlows();
    }
    ASSERT_TRUE(Run([&] { return log.Contains("mqtt on disconnect result = "); }, std::chrono::seconds(25)))
        << "the controller's silent session never ended" << front->Log();
    const double ended = Seconds(Clock::now() - silent);
    const double roomBack =
        silence == Silence::NodeFrozen ? RoomBack(sessions, silent, std::chrono::seconds(20), B()) : 0;
    const std::string result = FirstSessionEnd(log);
    // Back on a node that answers, or given up once the window is over.
    Run([&] { return log.Contains("broker session taken up again") || log.Contains("could not be taken up again"); },
        std::chrono::seconds(40));
    const bool resumed = log.Contains("broker session taken up again");
    const Kept kept = ExpectTheRoomKept(log, resumed, silent, "on a node that answers");
    ASSERT_FALSE(HasFatalFailure());
    char room[80] = "the room stayed on node A";
    if (silence == Silence::NodeFrozen)
        std::snprintf(room, sizeof room, "the room back in %.3f s (node A marked down in %.3f s)", roomBack,
                      Seconds(markedDownAt - silent));
    std::printf("cluster figures: the controller through the front, %s: %s; the controller's session ended after "
                "%.3f s (result %s) and %s, its link %s; lists %s; %s\n",
                silence == Silence::NodeFrozen ? "its node frozen" : "its flow dropped on the way", room, ended,
                result.c_str(), resumed ? "taken up again" : "not taken up again", kept.link.c_str(),
                kept.lists.c_str(), kept.requests.c_str());
    ExpectCleanLink();
}

INSTANTIATE_TEST_SUITE_P(Silences, ControllerGoneSilent, ::testing::Values(Silence::NodeFrozen, Silence::FlowDropped),
                         [](const ::testing::TestParamInfo<Silence> &info) {
                             return info.param == Silence::NodeFrozen ? "NodeFrozen" : "FlowDropped";
                         });

// The room's node (A) and the controller's (B) cannot reach each other for 30 s, while both still serve their clients
// and the controller sends the room a request every 100 ms. Each node drops the other ("not responding") and goes on
// alone; once the cut heals they stay apart, each with its own copy of the cluster's database, and a pairing across
// them fails. The node that was apart from the controller's is restarted, as an operator heals a split: it rejoins
// (the other node's mnesia then tells of the partition) and the room is paired again. Every request taken is
// delivered or reported failed.
TEST_F(ClusterLink, APartitionBetweenTheNodesLosesNoRequestUntold) {
    ASSERT_NO_FATAL_FAILURE(StartRoomOnAControllerOnB());
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    sim->StartMeeting("4848", "Across a partition");
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(99, "a meeting of 100 listed"));
    StartTraffic();
    Run([] { return false; }, std::chrono::seconds(1));

    linkLostAt = Clock::time_point();
    const Clock::time_point cut = Clock::now();
    A().CutTheCluster();
    const auto dropped = [](const kwebtest::EjabberdBroker &node) { return node.LogContains("not responding"); };
    // The nodes' tick (8 s) finds the other gone within 8 to 10 s.
    const bool apart = Run([&] { return dropped(A()) && dropped(B()); }, std::chrono::seconds(30));
    const double apartAfter = Seconds(Clock::now() - cut);
    Run([] { return false; },
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(30) - (Clock::now() - cut)));
    A().HealTheCluster();
    const bool lostInTheCut = linkLostAt != Clock::time_point();
    char duringTheCut[80] = "kept";
    if (lostInTheCut) std::snprintf(duringTheCut, sizeof duringTheCut, "lost after %.3f s", Seconds(linkLostAt - cut));
    // Healed, the nodes stay apart: a pairing across them is not answered.
    const int answered = sim->InitAnswers();
    bool pairedAcross = false;
    if (lostInTheCut) {
        auto &c = env.controller();
        ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
        ASSERT_TRUE(c.OAuth_PairRoomOverWAN(env.web().web().IssueToken("oauth", 3600), kRoom));
        pairedAcross = Run([&] { return Connected() && sim->InitAnswers() > answered; }, std::chrono::seconds(15));
    }
    const Clock::time_point restarted = Clock::now();
    const auto told = [](const kwebtest::EjabberdBroker &node) {
        return node.LogContains("inconsistent_database, running_partitioned_network");
    };
    ASSERT_TRUE(Within([&] { return A().Restart(); }, std::chrono::seconds(90))) << A().error();
    const double rejoined = Seconds(Clock::now() - restarted);
    const bool toldOnRejoin = Run([&] { return told(A()) || told(B()); }, std::chrono::seconds(5));
    // The room, lost in the cut, is paired again as the application does.
    std::string afterTheRestart = "kept";
    if (Lost()) {
        const Clock::time_point pairing = Clock::now();
        ASSERT_NO_FATAL_FAILURE(PairOverWan());
        char text[80];
        std::snprintf(text, sizeof text, "paired again in %.3f s", Seconds(Clock::now() - pairing));
        afterTheRestart = text;
    }
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(50, "50 more listed after node A's restart"));
    const std::string lists = Difference();
    const std::string requests = Figures(StopTraffic(), refused);
    std::printf("cluster figures: nodes A and B apart for 30 s: each dropped the other %s%.3f s after the cut; the "
                "controller's link during the cut %s; after the heal a pairing across the nodes %s; node A restarted "
                "and back in %.3f s (the partition %s in a node's log), the controller's link then %s; lists %s; %s\n",
                apart ? "" : "(not both) ", apartAfter, duringTheCut,
                !lostInTheCut  ? "not tried (the link held)"
                : pairedAcross ? "answered"
                               : "not answered in 15 s",
                rejoined, toldOnRejoin ? "told" : "not told", afterTheRestart.c_str(),
                lists.empty() ? "equal to the room's" : lists.c_str(), requests.c_str());
    EXPECT_TRUE(apart) << "the nodes did not drop each other" << A().LogTail() << B().LogTail();
    EXPECT_TRUE(lists.empty()) << lists;
    ExpectCleanLink();
}

// As many rooms as a controller links over the broker (16) and their controller reach the cluster through the
// front, each room in a meeting of its own. The front is restarted: every connection through it ends without a word,
// the rooms' clients are back through it in about a second and the controller takes its broker session up again
// through it, keeping every room (one it lost would be paired again, as the application does on its retry); each
// room's list ends whole, though loads were cut in the middle of their pages.
TEST_F(ClusterLink, AfterTheFrontsRestartEveryRoomKeptHoldsItsWholeList) {
    constexpr int kRooms = int(KRC::KRCMqttClient::kMaxMqttConnections);
    struct Room {
        std::string id;
        std::unique_ptr<roomsim::RoomSimulator> sim;
        int answered = 0;
    };
    std::vector<Room> rooms(kRooms);
    std::vector<fakeweb::FakeRoom> records;
    const std::string frontUrl = "mqtt://127.0.0.1:" + std::to_string(front->port());
    for (int i = 0; i < kRooms; ++i) {
        Room &room = rooms[size_t(i)];
        const std::string n = std::to_string(100 + i);
        room.id = "room-front-0000000" + n;
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.broker = kwebtest::BrokerKind::Ejabberd;
        options.sharedBrokerPort = front->port();
        options.admitOn = &A();
        options.roomId = room.id;
        options.controllerClientId = "sim-controller-" + n;
        options.roomClientId = "sim-room-client-" + n;
        options.mqttSessionToken = "sim-mqtt-session-token-" + n;
        room.sim = std::make_unique<roomsim::RoomSimulator>(options);
        ASSERT_TRUE(room.sim->Start()) << room.sim->error();
        const roomsim::ConnectionInfo ci = room.sim->connectionInfo();
        records.push_back(RoomRecordAt(room.id, "Room " + n, frontUrl, ci));
    }
    env.web().web().SetRooms(records);
    auto &c = env.controller();
    const auto session = [&](const Room &room) { return c.GetKaloRoomsService(room.id.c_str()); };
    const auto paired = [&](const Room &room) {
        KRC::KRCKaloRoomsService *s = session(room);
        return s && s->GetStateMachine()->GetState() >= ConnectedToKR && s->GetPreMeetingHelper() &&
               s->GetPreMeetingHelper()->IsConnectionVerified() && room.sim->InitAnswers() > room.answered;
    };
    // Five at a time: the fake web answers a few connection-info requests at once. Those not lost are left as they
    // are.
    std::vector<bool> wasLost(rooms.size(), true);
    const auto pairAll = [&](const char *what) {
        const Clock::time_point began = Clock::now();
        for (size_t group = 0; group < rooms.size(); group += 5) {
            const auto end = rooms.begin() + std::ptrdiff_t(std::min(rooms.size(), group + 5));
            for (auto room = rooms.begin() + std::ptrdiff_t(group); room != end; ++room) {
                if (!wasLost[size_t(room - rooms.begin())]) continue;
                room->answered = room->sim->InitAnswers();
                ASSERT_TRUE(c.AddKaloRoomsService(room->id.c_str()));
                ASSERT_TRUE(c.OAuth_PairRoomOverWAN(env.web().web().IssueToken("oauth", 3600), room->id.c_str()));
            }
            std::string which;
            const bool all = Run([&] { return std::all_of(rooms.begin() + std::ptrdiff_t(group), end, paired); },
                                 std::chrono::seconds(45));
            for (auto room = rooms.begin() + std::ptrdiff_t(group); room != end; ++room)
                if (!paired(*room)) which += " " + room->id;
            ASSERT_TRUE(all) << "not paired:" << which;
        }
        Step(what, began);
    };
    // The rooms whose lists differ from the room's, and the first difference.
    const auto unequal = [&](std::string &first) {
        int n = 0;
        first.clear();
        for (const Room &room : rooms)
            if (const std::string d = Difference(session(room), *room.sim); !d.empty()) {
                if (first.empty()) first = room.id + ": " + d;
                ++n;
            }
        return n;
    };
    ASSERT_NO_FATAL_FAILURE(pairAll("the rooms paired through the front"));
    for (int i = 0; i < kRooms; ++i) {
        Room &room = rooms[size_t(i)];
        room.sim->StartMeeting(std::to_string(5000 + i), "Room meeting");
        ASSERT_EQ(room.sim->JoinParticipants(200 + 20 * i).size(), size_t(200 + 20 * i));
        room.sim->NotifyParticipantCount();
    }
    std::string first;
    ASSERT_TRUE(Run([&] { return unequal(first) == 0; }, std::chrono::seconds(30))) << first;

    // People keep coming and going in every meeting through the restart and the pairing again, and each room has
    // just said its count: the restart ends loads in the middle of their pages.
    for (Room &room : rooms) {
        room.sim->StartChurn({2, 2, std::chrono::milliseconds(300), 1000});
        room.sim->NotifyParticipantCount();
    }
    Run([] { return false; }, std::chrono::milliseconds(150));
    std::vector<int> sessions;
    for (const Room &room : rooms)
        sessions.push_back(room.sim->MqttSessions());
    const Clock::time_point restarted = Clock::now();
    logging::ScopedLogCapture log;
    ASSERT_TRUE(front->Restart()) << front->error();
    // The front closes every connection without a word: the controller takes its broker session up again through
    // the restarted front and keeps its rooms; one it lost is paired again.
    std::fill(wasLost.begin(), wasLost.end(), false);
    int back = 0;
    Run(
        [&] {
            back = 0;
            for (size_t i = 0; i < rooms.size(); ++i) {
                back += rooms[i].sim->MqttSessions() > sessions[i];
                KRC::KRCKaloRoomsService *s = session(rooms[i]);
                if (!s || s->GetStateMachine()->GetState() < ConnectedToKR) wasLost[i] = true;
            }
            return back == kRooms &&
                   (log.Contains("broker session taken up again in") || log.Contains("could not be taken up again"));
        },
        std::chrono::seconds(30));
    const double roomsBack = Seconds(Clock::now() - restarted);
    const int lost = int(std::count(wasLost.begin(), wasLost.end(), true));
    EXPECT_EQ(back, kRooms) << "rooms' clients back through the front" << front->Log();
    EXPECT_TRUE(log.Contains("broker session taken up again in")) << "the controller's session not taken up again";
    EXPECT_EQ(lost, 0) << "rooms lost by the controller over the front's restart";
    ASSERT_NO_FATAL_FAILURE(pairAll("the rooms lost paired again"));
    Run([] { return false; }, std::chrono::seconds(3));
    for (Room &room : rooms)
        room.sim->StopChurn();
    const Clock::time_point pairedAgain = Clock::now();
    const bool whole = Run([&] { return unequal(first) == 0; }, std::chrono::seconds(45));
    const int differing = unequal(first);
    std::printf("cluster figures: the front restarted with %d rooms in meetings: the rooms back and %d of %d lost by "
                "the controller in %.3f s; then %d of %d lists equal to the rooms' (%s in %.3f s)\n",
                kRooms, lost, kRooms, roomsBack, kRooms - differing, kRooms, whole ? "all" : "not all",
                Seconds(Clock::now() - pairedAgain));
    EXPECT_TRUE(whole) << differing << " lists differ; " << first;
    for (const Room &room : rooms)
        for (const auto &v : room.sim->Violations())
            ADD_FAILURE() << room.id << " saw: " << v.what;
}

// The room's client reaches the cluster over TLS, through the front's TLS frontend, whose check reaches each node
// through its TLS listener: the front holds both nodes up, the pairing crosses the nodes, and when node A is killed
// the front marks it down and the room's client is back over TLS on node B, where its meeting goes on.
TEST_F(ClusterLink, ARoomOverTlsThroughTheFrontMovesToTheNextNode) {
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Mqtt;
    options.broker = kwebtest::BrokerKind::Ejabberd;
    options.sharedBrokerPort = front->tlsPort();
    options.brokerCaFile = A().caFile();
    options.admitOn = &A();
    ASSERT_TRUE(StartRoom(options, Url(B()))) << error << front->Log();
    ASSERT_NO_FATAL_FAILURE(PairOverWan());
    // Both nodes pass the front's check through their TLS listeners.
    for (size_t node : {0, 1})
        ASSERT_TRUE(Wait([&] { return front->Stat(node, true)["check_status"] == "L7OK"; }))
            << "node " << node << " failed the front's TLS check: " << front->Stat(node, true)["check_desc"]
            << front->Log();
    EXPECT_EQ(front->Stat(0, true)["status"], "UP");
    EXPECT_EQ(front->Stat(1, true)["status"], "UP");
    EXPECT_EQ(front->Stat(0, true)["scur"], "1") << "the room's client is not on node A";

    const int sessions = sim->MqttSessions();
    const Clock::time_point failed = Clock::now();
    A().Stop();
    const double roomBack = RoomBack(sessions, failed, std::chrono::seconds(14), B());
    ASSERT_GE(roomBack, 0);
    ASSERT_TRUE(Wait([&] { return front->TimesMarkedDown(0, true) > 0; })) << front->Log();
    const double markedDown = Seconds(Clock::now() - failed);
    EXPECT_FALSE(Lost());
    sim->StartMeeting("4848", "Over TLS");
    ASSERT_NO_FATAL_FAILURE(JoinAndLoad(99, "a meeting of 100 listed over TLS on node B"));
    std::printf("cluster figures: over TLS, node A killed: the room back through the front in %.3f s (node A marked "
                "down within %.3f s)\n",
                roomBack, markedDown);
    ASSERT_NO_FATAL_FAILURE(KillRoom("the killed room's will over TLS noticed"));
    ExpectCleanLink();
}

// A client of the cluster through the front or at a node: subscribed to one topic, it counts what reaches it there.
class Subscriber {
public:
    Subscriber(int port, const std::string &id, const std::string &topic) : m_topic(topic) {
        static const int ready = mosquitto_lib_init();
        (void)ready;
        m_client = mosquitto_new(id.c_str(), true, this);
        if (!m_client) return;
        mosquitto_int_option(m_client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_username_pw_set(m_client, id.c_str(), kPassword);
        mosquitto_connect_v5_callback_set(m_client, [](mosquitto *m, void *o, int rc, int, const mosquitto_property *) {
            auto *self = static_cast<Subscriber *>(o);
            if (rc == 0) mosquitto_subscribe_v5(m, nullptr, self->m_topic.c_str(), 1, 0, nullptr);
        });
        mosquitto_subscribe_v5_callback_set(
            m_client, [](mosquitto *, void *o, int, int, const int *, const mosquitto_property *) {
                static_cast<Subscriber *>(o)->m_subscribed = true;
            });
        mosquitto_message_v5_callback_set(
            m_client, [](mosquitto *, void *o, const mosquitto_message *, const mosquitto_property *) {
                ++static_cast<Subscriber *>(o)->m_received;
            });
        if (mosquitto_connect_bind_v5(m_client, "127.0.0.1", port, 30, nullptr, nullptr) == MOSQ_ERR_SUCCESS)
            mosquitto_loop_start(m_client);
    }
    ~Subscriber() {
        if (!m_client) return;
        mosquitto_disconnect_v5(m_client, 0, nullptr);
        mosquitto_loop_stop(m_client, true);
        mosquitto_destroy(m_client);
    }
    Subscriber(const Subscriber &) = delete;
    Subscriber &operator=(const Subscriber &) = delete;

    bool subscribed() const { return m_subscribed; }
    int received() const { return m_received; }
    // Publishes on the topic (from this client, on its node).
    void Publish(const std::string &topic) {
        mosquitto_publish_v5(m_client, nullptr, topic.c_str(), 4, "ping", 1, false, nullptr);
    }
    static constexpr const char *kPassword = "probe-password";

private:
    mosquitto *m_client = nullptr;
    std::string m_topic;
    std::atomic<bool> m_subscribed{false};
    std::atomic<int> m_received{0};
};

// Polls pred every 50 ms until it holds or timeout passes; returns pred(). For a case that runs no controller.
bool Until(const std::function<bool()> &pred, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
    const Clock::time_point end = Clock::now() + timeout;
    while (!pred()) {
        if (Clock::now() >= end) return pred();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string Names(const std::vector<std::string> &names) {
    std::string text;
    for (const std::string &name : names)
        text += " " + name;
    return text.empty() ? " none" : text;
}

// A node that hung past the nodes' tick time is dropped by its peer; when it runs again its MQTT service answers the
// front's check, but it holds a database of its own. Its cluster agent keeps it down at the front: a new client
// through the front is sent to node B, where what is published on B reaches it. Restarted, as the operator is told,
// node A rejoins the cluster, the front takes it back, and a client through the front on node A gets B's messages.
TEST_F(ClusterLink, ANodeResumedApartFromItsPeerGetsNoNewClientsUntilRestarted) {
    for (const char *id : {"probe-before", "probe-apart", "probe-after", "probe-on-b"})
        A().Admit(id, Subscriber::kPassword);
    // Whether a client through the front gets what is published on node B: a publication every 200 ms, from a client
    // that has just connected to node B (B ends its clients' sessions when it drops a peer and when one rejoins), until
    // one reaches it.
    const auto crosses = [&](Subscriber &through) {
        Subscriber onB(B().port(), "probe-on-b", "probe/on-b");
        Clock::time_point published{};
        return Until(
            [&] {
                if (!through.subscribed() || !onB.subscribed() ||
                    Clock::now() - published < std::chrono::milliseconds(200))
                    return false;
                published = Clock::now();
                onB.Publish("probe/through");
                return through.received() > 0;
            },
            std::chrono::seconds(15));
    };
    const auto on = [&](size_t node) { return front->Stat(node)["scur"]; };
    {
        Subscriber before(front->port(), "probe-before", "probe/through");
        ASSERT_TRUE(crosses(before)) << "the cluster does not carry B's messages to a client through the front";
        EXPECT_EQ(on(0), "1") << "the client through the front is not on node A";
    }

    const Clock::time_point hung = Clock::now();
    A().Pause();
    const auto bDroppedA = [&] {
        const std::vector<std::string> running = B().RunningDbNodes();
        return !running.empty() && std::find(running.begin(), running.end(), A().nodeName()) == running.end();
    };
    ASSERT_TRUE(Until(bDroppedA, std::chrono::seconds(30))) << "node B never dropped the hung node A";
    const double dropped = Seconds(Clock::now() - hung);
    EXPECT_GT(front->TimesMarkedDown(0), 0) << front->Log();
    A().Resume();
    const Clock::time_point resumed = Clock::now();
    // Node A answers again, alone in its database, and its MQTT service passes the front's check; its agent holds
    // it down. ("check_health" counts the check's passes up to rise + fall - 1: 3.)
    ASSERT_TRUE(Until([&] { return A().RunningDbNodes() == std::vector<std::string>{A().nodeName()}; },
                      std::chrono::seconds(30)))
        << "node A is not apart from node B: A runs with" << Names(A().RunningDbNodes()) << ", B with"
        << Names(B().RunningDbNodes());
    ASSERT_TRUE(Until(
        [&] {
            std::map<std::string, std::string> stat = front->Stat(0);
            return stat["check_status"] == "L7OK" && stat["check_health"] == "3";
        },
        std::chrono::seconds(30)))
        << "node A's MQTT service never passed the front's check again" << front->Log();
    const double held = Seconds(Clock::now() - resumed);
    const std::map<std::string, std::string> apart = front->Stat(0);
    // ("DOWN (agent)": the agent's answer holds it down.)
    EXPECT_EQ(apart.at("status").substr(0, 4), "DOWN")
        << "the front took back node A apart from its peer" << front->Log();
    {
        Subscriber whileApart(front->port(), "probe-apart", "probe/through");
        EXPECT_TRUE(crosses(whileApart)) << "a new client through the front is in node A's split";
        EXPECT_EQ(on(0), "0") << "a new client through the front was sent to node A";
    }

    const Clock::time_point restarted = Clock::now();
    ASSERT_TRUE(keeper.Do([&] { return A().Restart(); }).get()) << A().error();
    ASSERT_TRUE(Until([&] { return front->Stat(0)["status"] == "UP"; }, std::chrono::seconds(30)))
        << "the front did not take back node A after its restart" << front->Log();
    const double takenBack = Seconds(Clock::now() - restarted);
    {
        Subscriber after(front->port(), "probe-after", "probe/through");
        EXPECT_TRUE(crosses(after)) << "node A restarted is not in the cluster";
        EXPECT_EQ(on(0), "1") << "the client through the front is not on node A";
    }
    std::printf("cluster figures: node A hung until node B dropped it (%.3f s), then resumed: its MQTT check passed "
                "again and its agent held it down (%.3f s after it resumed, status %s, agent \"%s\"); restarted, node "
                "A taken back by the front in %.3f s\n",
                dropped, held, apart.at("status").c_str(), apart.count("last_agt") ? apart.at("last_agt").c_str() : "",
                takenBack);
}

} // namespace clusterlinktest
