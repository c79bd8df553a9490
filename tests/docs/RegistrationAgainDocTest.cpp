// "When the controller registers again" of the room maker's document (docs/room-protocol.md, "MQTT 5"), read out of
// the document and played against the controller over a real broker (mosquitto): the broker killed under a room in a
// meeting and started again, once with a room that keeps its session at the controller's registration again, once with
// one that starts a new session. What the room receives after the broker's return is what the example says, and the
// application hears nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "DocExamples.h"
#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "PairingFixture.h"
#include "RequireFixture.h"
#include "RunLoopWait.h"

using namespace docexamples;

namespace {

namespace pb = roomsim::pb;

struct LinkNews : KRC::IKRCPreMeetingHelperSink {
    void OnKRConnectionCloseWithReason(int) override { ++ends; }
    void OnKRKickedOutByReason(KRC::KPKickedOutReason) override { ++ends; }
    void OnNotifyDisconnected() override { ++ends; }
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &) override { ++pairings; }
    int ends = 0, pairings = 0;
};

class RegistrationAgainDoc : public controllertest::Pairing, public ::testing::WithParamInterface<bool> {
protected:
    std::string At(const char *label) {
        const auto it = example.find(label);
        EXPECT_NE(it, example.end()) << "the registered again example has no " << label;
        return it == example.end() ? std::string() : Trimmed(it->second);
    }
    size_t Present() {
        KRC::KRCMeetingContext *context = Session() ? Session()->GetRawMeetingContext() : nullptr;
        if (!context || !context->MeetingParticipantList) return 0;
        std::vector<KRC::KRCParticipant *> present;
        context->MeetingParticipantList->GetAllParticipantsInMeeting(present);
        return present.size();
    }
    // The index of the first request of requests from `from` on that matches, requests.size() when none does.
    template <typename Pred> static size_t First(const std::vector<roomsim::Frame> &requests, size_t from, Pred pred) {
        for (size_t i = from; i < requests.size(); ++i)
            if (pred(requests[i])) return i;
        return requests.size();
    }

    Example example = ReadExample("registered again");
    std::shared_ptr<LinkNews> news = std::make_shared<LinkNews>();
};

TEST_P(RegistrationAgainDoc, WhatTheRoomSeesAfterTheBrokersReturn) {
    const bool anew = GetParam();
    EXPECT_EQ(At("proof"), "PT_LIST_MEETING (" + std::to_string(pb::PTRequestProto::PT_LIST_MEETING) +
                               "), at once after the presence report");
    EXPECT_EQ(At("answer within"), std::to_string(KRC::KRCKaloRoomsService::kProofSeconds) + " s");
    EXPECT_EQ(At("pairing within"), std::to_string(KRC::KRCKaloRoomsService::kPairAgainSeconds) + " s");
    EXPECT_EQ(At("the application"), "hears nothing; past the " +
                                         std::to_string(KRC::KRCKaloRoomsService::kPairAgainSeconds) +
                                         " s, the link lost, once");
    const std::string expected = At(anew ? "started anew" : "kept");
    ASSERT_FALSE(expected.empty());

    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Mqtt;
    options.newSessionAtRegistration = anew;
    if (!StartRoom(options)) {
        KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
        FAIL() << error;
    }
    ASSERT_TRUE(env.controller().AddKaloRoomsService(kRoom));
    Session()->GetPreMeetingHelper()->AddSink(news);
    ASSERT_TRUE(env.controller().OAuth_PairRoomOverWAN(env.web().web().IssueToken("oauth", 3600), kRoom));
    ASSERT_TRUE(Wait([&] { return Connected(); }));
    sim->StartMeeting("880022", "Registered again");
    ASSERT_EQ(sim->JoinParticipants(4).size(), 4u);
    sim->NotifyParticipantCount();
    ASSERT_TRUE(Wait([&] { return Present() == size_t(sim->ParticipantCount()); }));
    const int pairings = news->pairings;

    logging::ScopedLogCapture log;
    ASSERT_TRUE(sim->StopBroker());
    ASSERT_TRUE(Wait([&] { return log.Contains("the broker connection was lost without a word"); }));
    sim->ClearRecords();
    krctest::RunUntil([] { return false; }, std::chrono::seconds(std::stoi(At("broker down"))));
    ASSERT_TRUE(sim->StartBrokerAgain()) << sim->error();
    ASSERT_TRUE(Wait([&] { return log.Contains("broker session taken up again in") && !Session()->IsProvingLink(); }));
    ASSERT_TRUE(Wait([&] { return Present() == size_t(sim->ParticipantCount()); }));
    // The list is asked for once the room has answered (or was paired again); the room's list did not change while the
    // broker was away, so the count above may be equal before that request has gone out.
    const auto asksTheList = [](const roomsim::Frame &f) {
        if (!f.IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS)) return false;
        const auto &r = f.envelope.meeting_request().list_meeting_participant();
        return r.user_start_index() == 0 && !r.for_left_participants();
    };
    const auto isPt = [](int event) { return [event](const roomsim::Frame &f) { return f.IsPtRequest(event); }; };
    // The proof may begin after the session is back (its held data goes first), and a count notice of the room may
    // have the list asked before it: what counts is the list asked once the proof is done.
    Wait([&] {
        const std::vector<roomsim::Frame> sent = sim->Requests();
        const size_t proofAt = First(sent, 0, isPt(pb::PTRequestProto::PT_LIST_MEETING));
        const size_t initAt = First(sent, First(sent, proofAt, isPt(pb::PTRequestProto::PT_VERIFY_CONNECT)),
                                    isPt(pb::PTRequestProto::PT_INIT_CONNECT));
        return proofAt < sent.size() && !Session()->IsProvingLink() &&
               First(sent, anew ? initAt : proofAt, asksTheList) < sent.size();
    });

    const std::vector<roomsim::Frame> requests = sim->Requests();
    ASSERT_FALSE(requests.empty());
    // Behind what the controller held for the room (a request the ended session had not had acknowledged goes again).
    const size_t asked = First(requests, 0, isPt(pb::PTRequestProto::PT_LIST_MEETING));
    ASSERT_LT(asked, requests.size()) << "no meeting list request after the broker's return";
    const roomsim::Frame &proof = requests[asked];
    EXPECT_TRUE(proof.envelope.pt_request().has_list_meeting());
    const size_t verify = First(requests, asked, isPt(pb::PTRequestProto::PT_VERIFY_CONNECT));
    const size_t init = First(requests, verify, isPt(pb::PTRequestProto::PT_INIT_CONNECT));
    const size_t page = First(requests, anew ? init : asked, asksTheList);
    bool answered = false;
    for (const roomsim::Frame &f : sim->Frames())
        answered =
            answered || (f.direction == roomsim::Direction::Out && f.IsPtResponse(pb::PTRequestProto::PT_LIST_MEETING));
    std::string seen = answered ? "answers" : "answers nothing";
    if (verify == requests.size())
        seen += "; no verify follows";
    else if (init < requests.size())
        seen += "; verify and init follow";
    if (page < requests.size()) seen += "; the list asked from 0/0";
    EXPECT_EQ(seen, expected);
    if (anew && verify < requests.size())
        EXPECT_GE(requests[verify].at - proof.at,
                  std::chrono::seconds(KRC::KRCKaloRoomsService::kProofSeconds) - std::chrono::milliseconds(200))
            << "paired again before the proof's time was out";
    EXPECT_EQ(news->ends, 0) << "the application heard the link end";
    EXPECT_EQ(news->pairings, pairings) << "the application heard a pairing";
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
}

INSTANTIATE_TEST_SUITE_P(Rooms, RegistrationAgainDoc, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("StartedAnew") : std::string("Kept");
                         });

} // namespace
