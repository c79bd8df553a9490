// A room paired end to end over TCP and over MQTT whose link delivers its participant pages as a transport that
// delivers at least once may: every answer twice or three times, the answer before the last one again, late (before
// or after the next one), and pages nobody asked for. The controller loads a meeting's present participants and
// those who left page by page; each list of N pages costs at most N + N / 10 + 1 page requests whatever the mix, each
// new page is told to the helper's sinks once, a copy or a stray page never, and the list ends as the room's.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/IKRCParticipantHelperSink.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "PairingFixture.h"
#include "Parser/KRCRoomMessage.h"
#include "Request/KRCRequestHWIO.h"
#include "RoomModel.h"
#include "Util/KRCNotificationCenter.h"

namespace pagingtest {

using namespace controllertest;
namespace pb = us::kalo::kalopresence;
constexpr int kListEvent = pb::MeetingRequestProto::MT_LIST_PARTICIPANTS;

// The list answers the core helper tells its sinks: the starts of the present pages and of the left ones.
class PageSink : public KRC::IKRCParticipantHelperSink {
public:
    void OnListParticipantsResponse(const KRC::KRCListParticipantsRes &res) override {
        const KRC::KRCParticipantsInfo &page = res.participantsInfo;
        (res.forLeftParticipants ? left : present).push_back(page.index.has_value() ? page.index.Get() : 0);
    }
    std::vector<int> present, left;
};

struct Mix {
    const char *name;
    std::vector<roomsim::Fault> faults; // from the message that begins the load on
    // The load is begun by the meeting's snapshot, which brings its first page, else by a count notice.
    bool bySnapshot = false;
};

roomsim::Fault OnLists(roomsim::FaultKind kind, int value = 0) { return {kind, -1, kListEvent, 0, value}; }

const Mix kMixes[] = {
    {"clean", {}},
    {"every answer twice", {OnLists(roomsim::FaultKind::Duplicate)}},
    {"every answer three times", {OnLists(roomsim::FaultKind::Duplicate, 2)}},
    {"the page before again, before each answer", {OnLists(roomsim::FaultKind::Late)}},
    {"the page before again, after each answer", {OnLists(roomsim::FaultKind::Late, 1)}},
    {"twice, and the page before again before each",
     {OnLists(roomsim::FaultKind::Duplicate), OnLists(roomsim::FaultKind::Late)}},
    {"three times, and the page before again after each",
     {OnLists(roomsim::FaultKind::Duplicate, 2), OnLists(roomsim::FaultKind::Late, 1)}},
    {"every message three times, and the page before again before each, from the snapshot on",
     {{roomsim::FaultKind::Duplicate, -1, -1, 0, 2}, OnLists(roomsim::FaultKind::Late)},
     true},
};

class PagingUnderFaults : public Pairing, public ::testing::WithParamInterface<roomsim::Transport> {
protected:
    static constexpr int kPresent = 300, kLeft = 60, kPageSize = 50;

    void PairAndMeet() {
        if (!StartRoom(GetParam())) {
            KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
            FAIL() << error;
        }
        auto &c = env.controller();
        ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
        if (GetParam() == roomsim::Transport::Mqtt)
            ASSERT_TRUE(c.OAuth_PairRoomOverWAN(env.web().web().IssueToken("oauth", 3600), kRoom));
        else
            ASSERT_TRUE(c.ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom));
        ASSERT_TRUE(Wait([&] { return Connected(); })) << error;
        auto *helper =
            dynamic_cast<KRC::KRCParticipantHelper *>(Session()->GetServiceInterface(KRC::kParticipantHelperName));
        ASSERT_NE(helper, nullptr);
        helper->AddSink(sink);
        sim->StartMeeting("7070", "Paged");
        ASSERT_TRUE(Wait([&] { return Present() == 1; })) << "the meeting's snapshot lists the room itself";
        // The people join, then some of them leave, in batches the controller applies to its list.
        const std::vector<int> joined = sim->JoinParticipants(kPresent - 1 + kLeft);
        ASSERT_EQ(joined.size(), size_t(kPresent - 1 + kLeft));
        sim->LeaveParticipants(std::vector<int>(joined.begin(), joined.begin() + kLeft));
        ASSERT_TRUE(Wait([&] { return Present() == kPresent; })) << Present();
        ASSERT_TRUE(Settled());
        // The lists the meeting's changes had loaded are done: every page asked has been told (no fault yet, so each
        // once). The marker of Settled need not come after a page the room answers on its meeting path.
        ASSERT_TRUE(Wait([&] {
            return int(sink->present.size() + sink->left.size()) == PagesAsked(0, false) + PagesAsked(0, true);
        })) << "pages told " << sink->present.size() << " and " << sink->left.size() << ", asked "
            << PagesAsked(0, false) << " and " << PagesAsked(0, true);
        ASSERT_TRUE(Settled());
    }

    KRC::KRCParticipantList *List() {
        KRC::KRCKaloRoomsService *s = Session();
        KRC::KRCMeetingContext *c = s ? s->GetRawMeetingContext() : nullptr;
        return c ? c->MeetingParticipantList.get() : nullptr;
    }
    int Present() { return List() ? List()->ParticipantCount() : -1; }
    bool HoldsTheRoomsPeople() {
        KRC::KRCParticipantList *list = List();
        if (!list) return false;
        std::vector<int> mine, room;
        std::vector<KRC::KRCParticipant *> present;
        list->GetAllParticipantsInMeeting(present);
        for (const KRC::KRCParticipant *p : present)
            mine.push_back(p->id);
        for (const auto &u : sim->ParticipantList())
            room.push_back(u.user_id());
        std::sort(mine.begin(), mine.end());
        std::sort(room.begin(), room.end());
        return mine == room;
    }

    // The page requests since `from`: of present participants, or of those who left.
    int PagesAsked(size_t from, bool left) {
        int asked = 0;
        const auto frames = sim->Requests();
        for (size_t i = from; i < frames.size(); ++i)
            if (frames[i].IsMeetingRequest(kListEvent) &&
                frames[i].envelope.meeting_request().list_meeting_participant().for_left_participants() == left)
                ++asked;
        return asked;
    }

    // The messages the room sent since `since` with the fault of this kind.
    int FaultyFrames(std::chrono::steady_clock::time_point since, roomsim::FaultKind kind) {
        int count = 0;
        for (const roomsim::Frame &f : sim->Frames())
            if (f.direction == roomsim::Direction::Out && f.at >= since && f.fault == roomsim::FaultName(kind)) ++count;
        return count;
    }

    // Everything the room sent before the answer to a request of our own (a HWIO device list) is taken: a link
    // delivers a room's messages in their order; and, marker after marker, until the controller asked nothing else
    // in between, the requests those messages set off are answered and taken too.
    bool Settled() {
        for (int round = 0; round < 20; ++round) {
            const size_t before = sim->Requests().size();
            if (!AnswerTaken()) return false;
            if (sim->Requests().size() == before + 1) return true;
        }
        return false;
    }
    bool AnswerTaken() {
        int answers = 0;
        KRC::KRCNotificationCenter *center = Session()->GetNotificationCenter();
        center->AddObserver(KRC::KRCChannel::kHWIO, &answers, [&answers](KRC::KRCNotification *n) {
            if (KRC::RoomMessageFrom(n)) ++answers;
        });
        const bool answered = KRC::KRCRequestHWIO(Session()).HWIOListDevices() && Wait([&] { return answers > 0; });
        center->RemoveObserver(&answers);
        return answered;
    }

    // Pages the room sends unasked: a page of this load again, and pages at starts nobody asked for, of both lists,
    // each with a person the room does not have.
    void PushStrayPages() {
        const auto page = [](int start, int total, bool left) {
            pb::MeetingParticipants p;
            p.set_start_index(start);
            p.set_total_user_count(total);
            *p.add_participants() = roomsim::RoomModel::MakeUser((9000 + start) << 10, "Stray");
            auto env = roomsim::ListResponse(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, std::move(p));
            env.mutable_meeting_response()->mutable_list_meeting_participant()->set_for_left_participants(left);
            return env;
        };
        sim->PushEnvelope(page(100, kPresent, false));
        sim->PushEnvelope(page(275, kPresent + 100, false));
        sim->PushEnvelope(page(0, kLeft, true));
        sim->PushEnvelope(page(30, kLeft + 50, true));
    }

    std::shared_ptr<PageSink> sink = std::make_shared<PageSink>();
};

// The bound of the document: N + N / 10 + 1 requests for a list of N pages.
int Bound(int pages) { return pages + pages / 10 + 1; }

TEST_P(PagingUnderFaults, EachListCostsItsPagesAndEachPageIsToldOnce) {
    ASSERT_NO_FATAL_FAILURE(PairAndMeet());
    const int leftPages = (kLeft + kPageSize - 1) / kPageSize;
    // A meeting of 300, then of 1,000 (20 pages).
    for (const int people : {kPresent, 1000})
        for (const Mix &mix : kMixes) {
            SCOPED_TRACE(std::to_string(people) + " people, " + mix.name);
            if (sim->ParticipantCount() < people) {
                ASSERT_EQ(sim->JoinParticipants(people - sim->ParticipantCount()).size(), size_t(people - kPresent));
                ASSERT_TRUE(Wait([&] { return Present() == people; })) << Present();
            }
            const int presentPages = (people + kPageSize - 1) / kPageSize;
            std::vector<int> presentStarts;
            // The snapshot brings the first page itself.
            for (int page = mix.bySnapshot ? 1 : 0; page < presentPages; ++page)
                presentStarts.push_back(page * kPageSize);
            sim->ClearFaults();
            for (const roomsim::Fault &f : mix.faults)
                sim->AddFault(f);
            sink->present.clear();
            sink->left.clear();
            const size_t before = sim->Requests().size();
            const auto began = std::chrono::steady_clock::now();
            // The room's count notice or its snapshot: the controller loads both lists again.
            if (mix.bySnapshot)
                sim->PushMeetingSnapshot();
            else
                sim->NotifyParticipantCount();
            ASSERT_TRUE(Wait([&] { return int(sink->left.size()) >= leftPages && HoldsTheRoomsPeople(); }))
                << "present pages told " << sink->present.size() << ", left " << sink->left.size();
            // The room has sent the load's copies with its answers; with the faults gone the marker's answer comes
            // once, and after it those copies are in. The stray pages come once each, so that each is one line.
            sim->ClearFaults();
            ASSERT_TRUE(Settled());
            logging::ScopedLogCapture log;
            PushStrayPages();
            ASSERT_TRUE(Settled());
            // Present 100 and left 0 were taken in this load; present 275 and left 30 nobody asked for.
            EXPECT_EQ(log.Count(") is a page taken before, awaited: none: dropped"), 2u);
            EXPECT_EQ(log.Count(") is an answer to no page awaited, awaited: none: dropped"), 2u);
            std::printf("paging figures: %d people, %s: %d present pages and %d left pages asked, %zu and %zu told\n",
                        people, mix.name, PagesAsked(before, false), PagesAsked(before, true), sink->present.size(),
                        sink->left.size());
            // The room did send the copies the mix asks for: one at least for each page a list answer brought.
            for (const roomsim::Fault &f : mix.faults)
                EXPECT_GE(FaultyFrames(began, f.kind), presentPages - 1) << roomsim::FaultName(f.kind);
            EXPECT_LE(PagesAsked(before, false), Bound(presentPages));
            EXPECT_LE(PagesAsked(before, true), Bound(leftPages));
            const std::vector<int> leftStarts{0, 50};
            EXPECT_EQ(sink->present, presentStarts) << "each new present page told once, in order";
            EXPECT_EQ(sink->left, leftStarts) << "each new left page told once";
            EXPECT_TRUE(HoldsTheRoomsPeople()) << "no stray page added anyone";
            std::vector<KRC::KRCParticipant *> gone;
            List()->GetParticipantsLeftMeeting(gone);
            EXPECT_EQ(gone.size(), size_t(kLeft)) << "no stray left page added anyone";
        }
    sim->ClearFaults();
}

INSTANTIATE_TEST_SUITE_P(Transports, PagingUnderFaults,
                         ::testing::Values(roomsim::Transport::Tcp, roomsim::Transport::Mqtt),
                         [](const ::testing::TestParamInfo<roomsim::Transport> &info) {
                             return info.param == roomsim::Transport::Tcp ? "Tcp" : "Mqtt";
                         });

} // namespace pagingtest
