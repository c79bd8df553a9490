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

#include "DocExamples.h"
#include "KRService/IKRCParticipantHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "RoomSnapshotParts.h"
#include "SessionTestEnv.h"

using namespace sessiontest;
using namespace docexamples;

namespace {

constexpr int kListEvent = pb::MeetingRequestProto::MT_LIST_PARTICIPANTS;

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

// A simulated room and a controller's session paired with it over TCP.
struct PairedRoom {
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
};
bool Pair(PairedRoom &room, const char *roomId) {
    roomsim::RoomSimOptions options;
    options.roomId = roomId;
    if (!StartRoom(room.sim, options)) return false;
    room.session = std::make_unique<KRC::KRCKaloRoomsService>(roomId, 0);
    room.sink = AttachSink(*room.session);
    return ConnectOverTcp(*room.session, *room.sim, *room.sink);
}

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
    auto example = ReadExample("paging");
    for (const char *label : {"present", "left", "delivery", "asked", "taken"})
        ASSERT_EQ(example.count(label), 1u) << "the paging example has no " << label;
    const int present = std::stoi(example["present"]), left = std::stoi(example["left"]);
    const std::vector<roomsim::Fault> delivery = DeliveryOf(example["delivery"]);
    ASSERT_FALSE(delivery.empty()) << "a delivery this test does not play: " << example["delivery"];

    PairedRoom room;
    ASSERT_TRUE(Pair(room, "room-doc-paging"));
    auto &sim = room.sim;
    auto &session = room.session;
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

namespace {

// The list requests a room received from its frame `from` on, "start/left" each.
std::vector<std::string> ListRequests(const roomsim::RoomSimulator &sim, size_t from) {
    std::vector<std::string> out;
    const auto frames = sim.Requests();
    for (size_t i = from; i < frames.size(); ++i)
        if (frames[i].IsMeetingRequest(kListEvent)) {
            const auto &r = frames[i].envelope.meeting_request().list_meeting_participant();
            out.push_back(std::to_string(r.user_start_index()) + "/" + (r.for_left_participants() ? "1" : "0"));
        }
    return out;
}

int Held(KRC::KRCKaloRoomsService &session) {
    KRC::KRCMeetingContext *c = session.GetRawMeetingContext();
    return c && c->MeetingParticipantList ? c->MeetingParticipantList->ParticipantCount() : -1;
}

} // namespace

// The meeting snapshot's page is the load's first page ("Participant list paging"): a room in a meeting of `present`
// whose snapshot lists `listed` of them, in the init answer of its pairing and then in the conf-ready notification of
// a meeting it enters, is asked for the pages the example gives, and the list holds the meeting.
TEST(RoomProtocolDoc, TheSnapshotsPageIsTheFirstPageOfTheLoad) {
    CoreUp core;
    ASSERT_TRUE(core.ok()) << "the web-service module did not load";
    for (const char *name : {"snapshot whole", "snapshot first page"}) {
        SCOPED_TRACE(name);
        auto example = ReadExample(name);
        for (const char *label : {"present", "listed", "asked", "held"})
            ASSERT_EQ(example.count(label), 1u) << "the example has no " << label;
        const int present = std::stoi(example["present"]), listed = std::stoi(example["listed"]);
        std::unique_ptr<roomsim::RoomSimulator> sim;
        roomsim::RoomSimOptions options;
        options.roomId = "room-doc-snapshot";
        ASSERT_TRUE(StartRoom(sim, options));
        sim->StartMeeting("8181", "Listed");
        ASSERT_EQ(sim->JoinParticipants(present - 1).size(), size_t(present - 1));
        sim->SetSnapshotEntries(listed);
        auto session = std::make_unique<KRC::KRCKaloRoomsService>("room-doc-snapshot", 0);
        auto sink = AttachSink(*session);

        // The init answer of a room in the meeting.
        // The list of those who left is asked once the last present page is taken: the requests are awaited, then
        // the room's answers, before what was asked is compared.
        const std::vector<std::string> asked = Words(example["asked"]);
        ASSERT_TRUE(ConnectOverTcp(*session, *sim, *sink, false));
        ASSERT_TRUE(RunUntil([&] { return ListRequests(*sim, 0).size() >= asked.size(); }))
            << testing::PrintToString(ListRequests(*sim, 0));
        ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
        EXPECT_EQ(ListRequests(*sim, 0), asked) << "after the init answer";
        EXPECT_EQ(Held(*session), std::stoi(example["held"]));

        // A meeting the room then enters: its people are there before the controller hears of the meeting, whose
        // conf-ready snapshot comes to a list of nobody.
        sim->EndMeeting();
        ASSERT_TRUE(RunUntil([&] { return Held(*session) == 0; })) << Held(*session);
        sim->AddFault({roomsim::FaultKind::Drop, -1, pb::MeetingRequestProto::MT_ON_CONF_READY, 0, 0});
        sim->AddFault({roomsim::FaultKind::Drop, -1, pb::MeetingRequestProto::MT_ON_USER_CHANGED, 0, 0});
        sim->StartMeeting("8282", "Entered");
        ASSERT_EQ(sim->JoinParticipants(present - 1).size(), size_t(present - 1));
        ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
        sim->ClearFaults();
        ASSERT_EQ(Held(*session), 0);
        const size_t before = sim->Requests().size();
        sim->PushMeetingSnapshot();
        ASSERT_TRUE(RunUntil([&] { return Held(*session) == present; })) << Held(*session);
        ASSERT_TRUE(RunUntil([&] { return ListRequests(*sim, before).size() >= asked.size(); }))
            << testing::PrintToString(ListRequests(*sim, before));
        ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
        EXPECT_EQ(ListRequests(*sim, before), asked) << "after the conf-ready snapshot";
        EXPECT_EQ(Held(*session), std::stoi(example["held"]));
        session.reset();
    }
}

// A conf-ready snapshot without one of the parts the controller reads in turn is taken up to that part: without one
// before its participants, or without them, nothing is listed and no page is asked; without the last, the
// participants, read before it, are taken as a whole snapshot's are.
TEST(RoomProtocolDoc, ASnapshotIsTakenUpToItsFirstMissingPart) {
    CoreUp core;
    ASSERT_TRUE(core.ok()) << "the web-service module did not load";
    auto example = ReadExample("snapshot parts");
    for (const char *label : {"required", "without one of the first six", "without the last"})
        ASSERT_EQ(example.count(label), 1u) << "the example has no " << label;
    const std::vector<std::string> required = Words(example["required"]);
    ASSERT_EQ(required.size(), 7u);
    PairedRoom room;
    ASSERT_TRUE(Pair(room, "room-doc-parts"));
    auto &sim = room.sim;
    auto &session = room.session;
    // A meeting of three, the room itself first, listed whole.
    const auto snapshot = [](const std::string &without) {
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_ON_CONF_READY);
        pb::MeetingInitInfos &m = *n.mutable_on_conf_ready()->mutable_meeting_infos();
        m.mutable_meeting_info()->set_meeting_id("8383");
        m.mutable_meeting_info()->set_real_meeting_id("8383");
        pb::MeetingParticipants &people = *m.mutable_meeting_participants();
        for (int person = 1; person <= 3; ++person) {
            pb::MeetingUserItem &u = *people.add_participants();
            u.set_user_id(person << 10);
            u.set_user_name("Person " + std::to_string(person));
            u.set_is_myself(person == 1);
        }
        people.set_total_user_count(3);
        roomsim::CompleteMeetingSnapshot(m);
        using Clear = void (pb::MeetingInitInfos::*)();
        const std::map<std::string, Clear> clear{
            {"meeting_info", &pb::MeetingInitInfos::clear_meeting_info},
            {"meeting_locked", &pb::MeetingInitInfos::clear_meeting_locked},
            {"meeting_audio_status", &pb::MeetingInitInfos::clear_meeting_audio_status},
            {"meeting_video_status", &pb::MeetingInitInfos::clear_meeting_video_status},
            {"meeting_sharing_status", &pb::MeetingInitInfos::clear_meeting_sharing_status},
            {"meeting_participants", &pb::MeetingInitInfos::clear_meeting_participants},
            {"video_page_info", &pb::MeetingInitInfos::clear_video_page_info},
        };
        const auto it = clear.find(without);
        if (it != clear.end()) (m.*(it->second))();
        return std::make_pair(n, it != clear.end() || without.empty());
    };
    // In the document's order: the list stays empty until the snapshot without the last part is taken.
    for (size_t i = 0; i < required.size(); ++i) {
        const std::string &part = required[i];
        SCOPED_TRACE("without " + part);
        const bool last = i + 1 == required.size();
        const int before = Held(*session);
        const size_t from = sim->Requests().size();
        const auto [notification, known] = snapshot(part);
        ASSERT_TRUE(known) << "a part of the document this test does not know";
        sim->PushMeetingNotification(notification);
        if (last) ASSERT_TRUE(RunUntil([&] { return Held(*session) == 3; })) << Held(*session);
        ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
        const std::vector<std::string> asked = ListRequests(*sim, from);
        std::string outcome = "asked";
        for (const std::string &a : asked)
            outcome += " " + a;
        if (asked.empty()) outcome += " nothing";
        const int held = Held(*session);
        outcome += held == before ? "; held as before" : "; held " + std::to_string(held);
        EXPECT_EQ(outcome, example[last ? "without the last" : "without one of the first six"]);
    }
    session.reset();
}

// A meeting whose ids name fewer participants than it counts (several entries of one user, "Who is one participant")
// is paged by the entries listed, each page once, and is not asked for again for being short of its count: the list
// holds the participants the ids name.
TEST(RoomProtocolDoc, AListThatCollapsesIsPagedOnceAndNotAskedAgain) {
    CoreUp core;
    ASSERT_TRUE(core.ok()) << "the web-service module did not load";
    auto example = ReadExample("collapsing list");
    for (const char *label : {"present", "apart", "held", "asked"})
        ASSERT_EQ(example.count(label), 1u) << "the example has no " << label;
    const int present = std::stoi(example["present"]);
    const std::vector<std::string> apart = Words(example["apart"]), held = Words(example["held"]);
    ASSERT_EQ(apart.size(), held.size());
    std::vector<std::string> expected;
    for (int start = 0; start < present; start += roomsim::RoomModel::kPageSize)
        expected.push_back(std::to_string(start) + "/0");
    EXPECT_EQ(Trimmed(example["asked"]), "each present page once, from 0/0 to " + expected.back() + ", then 0/1");
    expected.push_back("0/1");
    for (size_t i = 0; i < apart.size(); ++i) {
        SCOPED_TRACE(apart[i] + " apart");
        logging::ScopedLogCapture log;
        PairedRoom room;
        ASSERT_TRUE(Pair(room, "room-doc-collapse"));
        auto &sim = room.sim;
        auto &session = room.session;
        sim->StartMeeting("8484", "Numbered");
        ASSERT_TRUE(RunUntil([&] { return Held(*session) == 1; })) << Held(*session);
        // The others from the user 30,000 on, in the upper bits of their ids.
        sim->AddParticipants(30000 << 10, present - 1, std::stoi(apart[i]));
        ASSERT_TRUE(RunUntil([&] { return Held(*session) == std::stoi(held[i]); })) << Held(*session);
        ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
        const size_t before = sim->Requests().size();
        sim->NotifyParticipantCount();
        ASSERT_TRUE(RunUntil([&] { return ListRequests(*sim, before).size() >= expected.size(); }))
            << ListRequests(*sim, before).size();
        ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
        EXPECT_EQ(ListRequests(*sim, before), expected);
        EXPECT_EQ(Held(*session), std::stoi(held[i]));
        EXPECT_TRUE(log.Contains("not asked again")) << LogTail(log);
        session.reset();
    }
}
