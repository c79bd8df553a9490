// The paging example of the room maker's document (docs/room-protocol.md, "Participant list paging"), read out of the
// document and played by a simulated room over a live session of the controller: the room's link delivers its list
// answers as the example's delivery says, and the controller asks for and takes the pages the example lists, within
// the document's bound.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KRService/IKRCParticipantHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "SessionTestEnv.h"

using namespace sessiontest;

namespace {

constexpr int kListEvent = pb::MeetingRequestProto::MT_LIST_PARTICIPANTS;

// The "label: value" lines of the document's block "```example paging".
std::map<std::string, std::string> ReadPagingExample() {
    std::ifstream in(KRC_ROOM_PROTOCOL_DOC);
    std::map<std::string, std::string> example;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line == "```example paging";
            continue;
        }
        if (line.rfind("```", 0) == 0) break;
        const size_t colon = line.find(": ");
        if (colon != std::string::npos) example[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return example;
}

// The deliveries the example may name, as the simulated room plays them on the list answers.
std::vector<roomsim::Fault> DeliveryOf(const std::string &text) {
    const std::map<std::string, std::vector<roomsim::Fault>> known{
        {"every list answer twice, and before each answer the answer before it again",
         {{roomsim::FaultKind::Duplicate, -1, kListEvent, 0, 1}, {roomsim::FaultKind::Late, -1, kListEvent, 0, 0}}},
    };
    const auto it = known.find(text);
    return it == known.end() ? std::vector<roomsim::Fault>{} : it->second;
}

// The pages the core helper takes and tells its sinks, "start/left".
class TakenPages : public KRC::IKRCParticipantHelperSink {
public:
    void OnListParticipantsResponse(const KRC::KRCListParticipantsRes &res) override {
        const auto &page = res.participantsInfo;
        taken.push_back(std::to_string(page.index.has_value() ? page.index.Get() : 0) + "/" +
                        (res.forLeftParticipants ? "1" : "0"));
    }
    std::vector<std::string> taken;
};

std::vector<std::string> Words(const std::string &text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

} // namespace

TEST(RoomPagingDoc, TheExampleIsWhatTheControllerAsksForAndTakes) {
    CoreUp core;
    ASSERT_TRUE(core.ok()) << "the web-service module did not load";
    auto example = ReadPagingExample();
    for (const char *label : {"present", "left", "delivery", "asked", "taken"})
        ASSERT_EQ(example.count(label), 1u) << "the paging example has no " << label;
    const int present = std::stoi(example["present"]), left = std::stoi(example["left"]);
    const std::vector<roomsim::Fault> delivery = DeliveryOf(example["delivery"]);
    ASSERT_FALSE(delivery.empty()) << "a delivery this test does not play: " << example["delivery"];

    std::unique_ptr<roomsim::RoomSimulator> sim;
    roomsim::RoomSimOptions options;
    options.roomId = "room-doc-paging";
    ASSERT_TRUE(StartRoom(sim, options));
    auto session = std::make_unique<KRC::KRCKaloRoomsService>("room-doc-paging", 0);
    auto sink = AttachSink(*session);
    ASSERT_TRUE(ConnectOverTcp(*session, *sim, *sink));
    auto *helper = dynamic_cast<KRC::KRCParticipantHelper *>(session->GetServiceInterface(KRC::kParticipantHelperName));
    ASSERT_NE(helper, nullptr);
    auto pages = std::make_shared<TakenPages>();
    helper->AddSink(pages);
    const auto held = [&] {
        KRC::KRCMeetingContext *c = session->GetRawMeetingContext();
        return c && c->MeetingParticipantList ? c->MeetingParticipantList->ParticipantCount() : -1;
    };

    sim->StartMeeting("8080", "Documented");
    const std::vector<int> joined = sim->JoinParticipants(present - 1 + left);
    ASSERT_EQ(joined.size(), size_t(present - 1 + left));
    sim->LeaveParticipants(std::vector<int>(joined.begin(), joined.begin() + left));
    ASSERT_TRUE(RunUntil([&] { return held() == present; })) << held();
    ASSERT_TRUE(AwaitRoomSettled(*session, *sim));

    for (const roomsim::Fault &f : delivery)
        sim->AddFault(f);
    pages->taken.clear();
    const size_t before = sim->Requests().size();
    const auto asked = [&] {
        std::vector<std::string> out;
        const auto frames = sim->Requests();
        for (size_t i = before; i < frames.size(); ++i)
            if (frames[i].IsMeetingRequest(kListEvent)) {
                const auto &r = frames[i].envelope.meeting_request().list_meeting_participant();
                out.push_back(std::to_string(r.user_start_index()) + "/" + (r.for_left_participants() ? "1" : "0"));
            }
        return out;
    };
    const std::vector<std::string> expectedAsked = Words(example["asked"]);
    sim->NotifyParticipantCount();
    ASSERT_TRUE(RunUntil([&] { return asked().size() >= expectedAsked.size(); })) << testing::PrintToString(asked());
    ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
    EXPECT_EQ(asked(), expectedAsked);
    EXPECT_EQ(pages->taken, Words(example["taken"]));
    EXPECT_EQ(held(), present);
    // The bound the document states, list by list: N + (N/10 + 1) requests for N pages.
    for (const bool ofLeft : {false, true}) {
        const int n = ((ofLeft ? left : present) + 49) / 50;
        int requests = 0;
        for (const std::string &a : asked())
            requests += a.back() == (ofLeft ? '1' : '0') ? 1 : 0;
        EXPECT_LE(requests, n + (n / 10 + 1)) << (ofLeft ? "left" : "present");
    }
    sim->ClearFaults();
    session.reset();
}
