// A paired room's session proved by the room's own answers over a real broker (mosquitto): once the controller takes
// its broker session up again (the broker killed and started again), each room is asked at once for an answer; a room
// that kept its session answers and keeps it, one that took the controller's registration again for a new session is
// paired again without the application, and in both the participant list ends equal to the room's within 5 s of the
// broker's return. A room that answers nothing after the return, and a quiet room that stops answering while the
// broker keeps its client, are lost, the application told once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/IKRCMeetingListHelper.h"
#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "ListDifference.h"
#include "Network/KRCMqttClient.h"
#include "PairingFixture.h"
#include "RequireFixture.h"
#include "RunLoopWait.h"

namespace resumeprooftest {

using namespace controllertest;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// What the application hears of the room's link.
struct LinkNews : KRC::IKRCPreMeetingHelperSink {
    void OnKRConnectionCloseWithReason(int reason) override { closes.push_back(reason); }
    void OnKRKickedOutByReason(KRC::KPKickedOutReason reason) override { kickOuts.push_back(int(reason)); }
    void OnNotifyDisconnected() override { ++disconnected; }
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &) override { ++pairings; }
    // Every end of the link the application heard, one a word.
    std::string Ends() const {
        std::string ends;
        for (int reason : closes)
            ends += " close " + std::to_string(reason);
        for (int reason : kickOuts)
            ends += " kick-out " + std::to_string(reason);
        for (int i = 0; i < disconnected; ++i)
            ends += " disconnected";
        return ends;
    }
    std::vector<int> closes, kickOuts;
    int disconnected = 0, pairings = 0;
};

class ResumeProof : public Pairing {
protected:
    // The room over its own broker, paired over the WAN; the session's news recorded.
    void PairOverTheBroker(bool newSessionAtRegistration) {
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Mqtt;
        options.newSessionAtRegistration = newSessionAtRegistration;
        if (!StartRoom(options)) {
            KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
            FAIL() << error;
        }
        ASSERT_TRUE(env.controller().AddKaloRoomsService(kRoom));
        Session()->GetPreMeetingHelper()->AddSink(news);
        ASSERT_TRUE(env.controller().OAuth_PairRoomOverWAN(env.web().web().IssueToken("oauth", 3600), kRoom));
        ASSERT_TRUE(Wait([&] { return Connected(); })) << "not paired";
        ASSERT_TRUE(Session()->IsUsingMQTTConnection());
    }
    // The first difference between the core's present participants and the room's, or "".
    std::string Difference() { return controllertest::ListDifference(Session(), sim->ParticipantList()); }
    // A meeting of 60 (two pages), loaded.
    void MeetingLoaded() {
        sim->StartMeeting("880011", "Resumed meeting");
        ASSERT_EQ(sim->JoinParticipants(59).size(), 59u);
        sim->NotifyParticipantCount();
        ASSERT_TRUE(Wait([&] { return Difference().empty(); })) << Difference();
    }
    // Runs the loop for timeout, whatever happens.
    static void Idle(std::chrono::milliseconds timeout) {
        krctest::RunUntil([] { return false; }, timeout);
    }
    bool Within(const std::function<bool()> &pred, std::chrono::milliseconds timeout) {
        return krctest::RunUntil(pred, timeout);
    }

    std::shared_ptr<LinkNews> news = std::make_shared<LinkNews>();
};

// The broker is killed under a paired room in a meeting and started again 3 s later on its port; people join while it
// is away and right after it is back. A room made to the document keeps its session (it answers the proof, and says
// its count); a room that takes the registration again for a new session answers nothing until it is paired again.
// Either way the list equals the room's within 5 s of the broker's return, and the application hears no end of the
// link and no pairing.
class ResumeProofOfRooms : public ResumeProof, public ::testing::WithParamInterface<bool> {};

TEST_P(ResumeProofOfRooms, TheListEqualsTheRoomsWithinFiveSecondsOfTheBrokersReturn) {
    const bool newSession = GetParam();
    KRC_START_FIXTURE(PairOverTheBroker(newSession));
    ASSERT_NO_FATAL_FAILURE(MeetingLoaded());
    const int inits = sim->InitAnswers(), pairings = news->pairings;
    logging::ScopedLogCapture log;
    ASSERT_TRUE(sim->StopBroker());
    ASSERT_TRUE(Within([&] { return log.Contains("the broker connection was lost without a word"); },
                       std::chrono::seconds(10)));
    ASSERT_EQ(sim->JoinParticipants(10).size(), 10u);
    Idle(std::chrono::seconds(3));
    ASSERT_TRUE(sim->StartBrokerAgain()) << sim->error();
    const Clock::time_point back = Clock::now();
    // People join once the controller is back on the broker: a room that started anew at its registration sends them
    // to nobody until it is paired again.
    ASSERT_TRUE(Within([&] { return log.Contains("taken up again in"); }, std::chrono::seconds(15)));
    ASSERT_EQ(sim->JoinParticipants(15).size(), 15u);
    bool left = false; // the session left its connected state
    const bool equal = Within(
        [&] {
            left = left || !Connected();
            return Difference().empty() && !Session()->IsProvingLink() && log.Contains("taken up again in");
        },
        std::chrono::seconds(20));
    const double took = Seconds(Clock::now() - back);
    std::printf("resume proof figures: %s: the list equal to the room's (%d) %.3f s after the broker's return\n",
                newSession ? "a room that starts a new session" : "a room that keeps its session",
                sim->ParticipantCount(), took);
    ASSERT_TRUE(equal) << Difference();
    EXPECT_LE(took, 5.0);
    EXPECT_FALSE(left) << "the session left its connected state";
    EXPECT_EQ(news->Ends(), "") << "the application heard the link end";
    EXPECT_EQ(news->pairings, pairings) << "the application heard a pairing";
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
    if (newSession) {
        EXPECT_TRUE(log.Contains("pairing it again"));
        EXPECT_EQ(sim->InitAnswers(), inits + 1) << "the room was not paired again once";
        EXPECT_GT(sim->IgnoredBeforeVerify(), 0) << "the room answered before its new session was verified";
    } else {
        EXPECT_TRUE(log.Contains("its session goes on"));
        EXPECT_EQ(sim->InitAnswers(), inits) << "a room that kept its session was paired again";
    }
    // The session goes on both ways: a join now reaches the list.
    ASSERT_EQ(sim->JoinParticipants(3).size(), 3u);
    EXPECT_TRUE(Wait([&] { return Difference().empty(); })) << Difference();
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
}

INSTANTIATE_TEST_SUITE_P(Rooms, ResumeProofOfRooms, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("StartsANewSession") : std::string("KeepsItsSession");
                         });

// The proof is the room's answer to the proof's own request: an answer to an earlier meeting list request, sent late
// (as a room's resent publication may come), proves nothing. The room here keeps its session but its answer to the
// proof is lost, an answer to the list asked before the broker went away coming instead: the room is paired again,
// and the application hears nothing of it.
TEST_F(ResumeProof, AnAnswerToAnEarlierRequestIsNoProof) {
    KRC_START_FIXTURE(PairOverTheBroker(false));
    // The room's answers to meeting list requests so far (the one the Late fault sends again is the last of them).
    const auto answers = [&] {
        size_t n = 0;
        for (const roomsim::Frame &f : sim->Frames())
            n += f.direction == roomsim::Direction::Out && f.IsPtResponse(roomsim::pb::PTRequestProto::PT_LIST_MEETING);
        return n;
    };
    const size_t before = answers();
    ASSERT_TRUE(Session()->GetMeetingListHelper()->ListMeeting());
    ASSERT_TRUE(Wait([&] { return answers() > before; })) << "the room did not answer the list request";
    const int inits = sim->InitAnswers();
    logging::ScopedLogCapture log;
    ASSERT_TRUE(sim->StopBroker());
    ASSERT_TRUE(Within([&] { return log.Contains("the broker connection was lost without a word"); },
                       std::chrono::seconds(10)));
    // The next meeting list answer is lost, the one before it sent in its place.
    sim->AddFault({roomsim::FaultKind::Late, roomsim::pb::PTRequestProto::PT_LIST_MEETING, -1, 1, 0});
    sim->AddFault({roomsim::FaultKind::Drop, roomsim::pb::PTRequestProto::PT_LIST_MEETING, -1, 1, 0});
    ASSERT_TRUE(sim->StartBrokerAgain()) << sim->error();
    ASSERT_TRUE(Within([&] { return log.Contains("link taken up again, the room is asked to prove its session"); },
                       std::chrono::seconds(15)));
    ASSERT_TRUE(Within([&] { return !Session()->IsProvingLink(); }, std::chrono::seconds(15))) << "still proving";
    EXPECT_TRUE(log.Contains("an answer to an earlier meeting list request")) << "the late answer did not come";
    EXPECT_FALSE(log.Contains("its session goes on")) << "an earlier request's answer taken for the proof";
    EXPECT_EQ(sim->InitAnswers(), inits + 1) << "the room was not paired again once";
    EXPECT_TRUE(Connected());
    EXPECT_EQ(news->Ends(), "") << "the application heard the link end";
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
}

// A room that answers nothing once the broker is back (its client on the broker, reported online): neither the proof
// nor the pairing again is answered, and the application hears the link lost once, within the broker session's
// window, and nothing before.
TEST_F(ResumeProof, ARoomThatAnswersNothingAfterTheBrokersReturnIsToldLostOnce) {
    KRC_START_FIXTURE(PairOverTheBroker(true));
    logging::ScopedLogCapture log;
    ASSERT_TRUE(sim->StopBroker());
    ASSERT_TRUE(Within([&] { return log.Contains("the broker connection was lost without a word"); },
                       std::chrono::seconds(10)));
    roomsim::Fault mute;
    mute.kind = roomsim::FaultKind::Drop;
    mute.times = 100000;
    sim->AddFault(mute);
    ASSERT_TRUE(sim->StartBrokerAgain()) << sim->error();
    const Clock::time_point back = Clock::now();
    const int verifies = sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_VERIFY_CONNECT);
    ASSERT_TRUE(Within([&] { return !news->Ends().empty(); }, std::chrono::seconds(25))) << "never told";
    const double told = Seconds(Clock::now() - back);
    std::printf("resume proof figures: a room that answers nothing told lost %.3f s after the broker's return\n", told);
    EXPECT_LE(told, KRC::KRCMqttClient::kResumeWindowMs / 1000.0);
    EXPECT_GE(told, double(KRC::KRCKaloRoomsService::kProofSeconds + KRC::KRCKaloRoomsService::kPairAgainSeconds) - 0.5)
        << "told before the pairing again had its time";
    EXPECT_EQ(sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_VERIFY_CONNECT), verifies + 1)
        << "the room was not asked to pair again, once";
    Idle(std::chrono::seconds(2));
    EXPECT_EQ(news->Ends(), " disconnected") << "told other than once lost";
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty()) << "a pairing result for a pairing nobody asked for";
    EXPECT_FALSE(Connected());
}

// Over the broker a verified link that has brought nothing for the quiet time is probed as a direct one is. A room
// that stops answering once paired, while the broker keeps its client (no will is sent), is paired again when the
// probe is not answered, and lost when that is not answered either: the application told once.
TEST_F(ResumeProof, AQuietRoomThatAnswersNothingOverTheBrokerIsProbedAndToldLostOnce) {
    KRC_START_FIXTURE(PairOverTheBroker(false));
    const int probes = sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_LIST_MEETING);
    const int verifies = sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_VERIFY_CONNECT);
    roomsim::Fault mute;
    mute.kind = roomsim::FaultKind::Drop;
    mute.times = 100000;
    sim->AddFault(mute);
    const Clock::time_point muted = Clock::now();
    ASSERT_TRUE(Within([&] { return !news->Ends().empty(); }, std::chrono::seconds(35))) << "never told";
    EXPECT_GT(sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_LIST_MEETING), probes)
        << "no quiet-link request over the broker";
    const double told = Seconds(Clock::now() - muted);
    std::printf("resume proof figures: a quiet room that answers nothing over the broker told lost %.3f s after it "
                "fell silent\n",
                told);
    const auto bound = KRC::KRCKaloRoomsService::kQuietLinkSeconds + KRC::KRCKaloRoomsService::kQuietLinkRoundSeconds +
                       KRC::KRCKaloRoomsService::kSilentLinkSeconds + KRC::KRCKaloRoomsService::kPairAgainSeconds;
    EXPECT_LE(told, double(bound) + 1.0);
    EXPECT_EQ(sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_VERIFY_CONNECT), verifies + 1)
        << "the room was not asked to pair again, once";
    Idle(std::chrono::seconds(2));
    EXPECT_EQ(news->Ends(), " disconnected") << "told other than once lost";
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
}

} // namespace resumeprooftest
