// A meeting of 1,000 participants played by the simulated room through a live session: the core
// loads the list page by page from the room's count notice, follows join and leave batches, a host
// change, mute notices, raised hands and an id change, and ends with exactly the room's list.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "RunLoopWait.h"
#include "SessionRoomTest.h"

using namespace std::chrono_literals;
namespace pb = us::kalo::kalopresence;

namespace {

class ParticipantMeeting : public sessiontest::SessionRoomTest<> {
public:
    KRC::KRCParticipantList *CoreList() const {
        KRC::KRCMeetingContext *context = session->GetRawMeetingContext();
        return context ? context->MeetingParticipantList.get() : nullptr;
    }
    int CoreCount() const { return CoreList() ? CoreList()->ParticipantCount() : -1; }

    // The first difference between the core's present participants and the room's, or "".
    std::string Difference() const {
        KRC::KRCParticipantList *list = CoreList();
        if (!list) return "no core list";
        std::vector<KRC::KRCParticipant *> present;
        list->GetAllParticipantsInMeeting(present);
        const std::vector<pb::MeetingUserItem> room = sim->ParticipantList();
        if (present.size() != room.size())
            return "core holds " + std::to_string(present.size()) + ", room " + std::to_string(room.size());
        std::map<int, const KRC::KRCParticipant *> byId;
        for (const KRC::KRCParticipant *p : present)
            byId[p->id] = p;
        for (const auto &u : room) {
            const auto it = byId.find(u.user_id());
            const std::string who = "participant " + std::to_string(u.user_id());
            if (it == byId.end()) return who + " is not in the core list";
            const KRC::KRCParticipant &p = *it->second;
            if (p.name.str() != u.user_name()) return who + ": name";
            if ((p.isHost != 0) != u.is_host()) return who + ": host flag";
            const bool muted = u.audio_status().audio_state() == pb::MeetingAudioStatus::AUDIO_MUTED;
            if (!p.audioStatus.has_value() || (p.audioStatus.value().muted != 0) != muted) return who + ": audio";
            const bool raised = u.hand_status().raised();
            if ((p.handStatus.has_value() && p.handStatus.value().raised != 0) != raised) return who + ": hand";
        }
        return "";
    }
};

TEST_F(ParticipantMeeting, AThousandWithChurnEndsWithTheRoomsList) {
    ASSERT_TRUE(ConnectRoom("room-people"));
    if (session->GetServiceHelper("KRCParticipants").expired())
        GTEST_SKIP() << "this core has no participant helper to load the list";
    sim->StartMeeting("4242", "All hands");
    ASSERT_TRUE(krctest::RunUntil([&] { return CoreCount() == 1; }, 10s)) << "the room itself, from the snapshot";

    // 999 join; the count notice makes the controller reload the list page by page.
    ASSERT_EQ(sim->JoinParticipants(999).size(), 999u);
    sim->NotifyParticipantCount();
    // The join's own notice may bring the list level with the room before the reload's pages are read: the
    // list is checked once the room has answered them all.
    const auto pageRequests = [&] {
        int pages = 0;
        for (const auto &f : sim->Requests())
            if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS) &&
                !f.envelope.meeting_request().list_meeting_participant().for_left_participants())
                ++pages;
        return pages;
    };
    EXPECT_TRUE(krctest::RunUntil([&] { return pageRequests() >= 20; }, 20s))
        << "a page of 50 at a time; pages asked: " << pageRequests();
    ASSERT_TRUE(krctest::RunUntil([&] { return Difference().empty(); }, 20s)) << Difference();

    // Churn, and meanwhile a host change, mute notices, hands and an id change.
    sim->StartChurn({40, 40, 30ms, 8});
    const std::vector<int> stay = sim->LongestPresent(400);
    ASSERT_GE(stay.size(), 400u);
    const int host = stay.back(), speaker = stay[stay.size() - 2], asker = stay[stay.size() - 3];
    ASSERT_TRUE(sim->ChangeHost(host));
    ASSERT_TRUE(sim->SetParticipantMuted(speaker, false));
    ASSERT_TRUE(sim->SetHandRaised(asker, true));
    ASSERT_NE(sim->ChangeParticipantId(stay[stay.size() - 4]), 0);
    ASSERT_TRUE(krctest::RunUntil([&] { return !sim->ChurnRunning(); }, 20s)) << "the churn did not end";
    ASSERT_TRUE(krctest::RunUntil([&] { return Difference().empty(); }, 20s)) << Difference();
    ASSERT_NE(CoreList()->Host(), nullptr);
    EXPECT_EQ(CoreList()->Host()->id, host);
    ExpectNoViolations();
}

} // namespace
