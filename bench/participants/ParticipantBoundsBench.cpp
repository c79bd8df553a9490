// What one frame of a room costs the controller at its worst, beside a normal one of the same kind, and what a
// batch of changes costs in a young meeting and in one that has run for an hour. Every message is encrypted as
// the room sends it (see SealedLink.h) and taken in by the room session's own receive.
//
//  - BM_OneFrame/<frame>: one frame, each iteration from the same state (the list of 21 people loaded, nothing
//    else held). Frames: 0 a page of 50 participants, 1 a page of 70,000 minimal entries (within the 512 KiB frame
//    bound), 2 a page of 120,000 entries that all carry user id 0 (the room's count is 21); 3 an HWIO device list
//    (one card of 16 channels), 4 an HWIO list of 30,000 devices; 5 a poll of 10 questions of 4 answers, 6 a poll
//    whose question holds 40,000 sub-questions (as many as the frame bound lets through); 7 a page of 250,000 empty
//    entries (two bytes each, the most entries a frame can carry); nested poll reports, depth by breadth, each
//    filling the frame (about 440 KB): 8-10 a question whose sub-questions run 1, 30 or 90 deep, the deepest holding
//    110,000 questions of one answer, 11 the deepest of 90 holding 220,000 bare questions, 12 a chain of 90 whose every
//    question holds 1,200 answers after its sub-question, 13 the question of a sync answer 90 deep over 110,000
//    questions of one answer; 14 an NDI usage notice of 200,000 persistent sources; entries that carry a text
//    (decoded to be sure it is UTF-8): 15 a page of 95,000 entries named "a", 16 a chain of 90 whose deepest holds
//    90,000 questions of id "q". Counters: all_threads_us (processor time of the process per frame, the logging
//    thread's flushed), new_peak_kb (the most the blocks of this program's operator new held above their level before
//    the frame, while the frame was taken in) and new_held_kb (what they still held after). Only operator new is
//    counted: what the C library's allocator hands out to C code (the cipher's, the C library's own) is not in them.
//    Each frame is taken in on a thread of its own, the first that thread receives (what the receive keeps on its
//    thread from one message to the next counts).
//  - BM_ChurnBatch/<minutes>: a meeting of 1,000 with the public participant helper over the core (as the
//    application has it), after `minutes` of churn at 1,200 leaves a minute (batches of 50 who leave and 50 new
//    people who join); each iteration is one more such batch. Counters: all_threads_us per batch, left_kept (the
//    participants who left that the list keeps), new_held_mb (what the churn before the measure left in blocks of
//    this program's operator new).
//
// main prints each frame against the normal frame of its kind and the old meeting's batch against the young one's,
// from the medians of the run's repetitions, and what each nested shape costs beyond a normal poll in processor
// time (all threads, not wall time).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "MedianRatioReporter.h"
#include "ProcessCpu.h"
#include "RoomOutputPayloads.h"
#include "SealedLink.h"
#include "SessionController.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "ServiceComponents/ParticipantHelper.h"
#include "SimulatedMeeting.h"

// ---- The heap as this program's operator new sees it: live bytes and the most they reached since a reset.

namespace {
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void *Counted(size_t n) {
    void *p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const size_t live = g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}
void Uncounted(void *p) {
    if (!p) return;
    g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
} // namespace

void *operator new(size_t n) { return Counted(n); }
void *operator new[](size_t n) { return Counted(n); }
void operator delete(void *p) noexcept { Uncounted(p); }
void operator delete[](void *p) noexcept { Uncounted(p); }
void operator delete(void *p, size_t) noexcept { Uncounted(p); }
void operator delete[](void *p, size_t) noexcept { Uncounted(p); }

namespace {

namespace pb = us::kalo::kalopresence;
constexpr const char *kRoomId = "bench-bounds";
constexpr size_t kFrameBound = 524288;

using benchsession::SessionController;

// A room session that holds the link's key, with the public participant helper over it; fed as the link feeds it.
class Room {
public:
    Room() {
        KRC::KRCInitService<4>::func = [] {
            return std::shared_ptr<KRC::IKRCService>(std::make_shared<SessionController>());
        };
        KRC::KRCServiceManager::SharedInstance();
        m_session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
        SessionController::Session() = m_session.get();
        benchsealed::HoldKey(*m_session);
        m_public = KRCSDK::CParticipantHelper::CreateHelper(kRoomId);
        m_public->RegisterSink(&m_sink);
        logging::SetMinLogLevel(3);
    }
    ~Room() {
        logging::SetMinLogLevel(2);
        m_public.reset();
        SessionController::Session() = nullptr;
        m_session.reset();
        KRC::IKRCServiceManager::DestroyInstance();
    }
    KRC::KRCParticipantList &List() { return *m_session->GetRawMeetingContext()->MeetingParticipantList; }
    void Feed(const std::string &sealed) {
        if (!m_session->ParseData(sealed.data(), static_cast<unsigned int>(sealed.size()))) ++m_unhandled;
    }
    int Unhandled() const { return m_unhandled; }
    // The leaves the public helper told its sink of.
    size_t Leaves() const { return m_sink.leaves; }
    // Announces what is pending, as the session's timer does.
    void Tick() { m_session->OnTimer(); }

private:
    struct Sink : KRCSDK::IParticipantHelperSink {
        void OnUserLeave(const std::vector<KRCSDK::MeetingParticipant> &left, KRCSDK::ConfSessionType) override {
            leaves += left.size();
        }
        size_t leaves = 0;
    };
    std::unique_ptr<KRC::KRCKaloRoomsService> m_session;
    std::shared_ptr<KRCSDK::CParticipantHelper> m_public;
    Sink m_sink;
    int m_unhandled = 0;
};

// The simulated meeting of `people` (the room itself among them), made once per size.
const benchmeeting::SimulatedMeeting &Meeting(int people) {
    static std::unique_ptr<benchmeeting::SimulatedMeeting> meetings[2];
    auto &m = meetings[people > 21 ? 1 : 0];
    if (!m) m = std::make_unique<benchmeeting::SimulatedMeeting>(people);
    return *m;
}

void Load(Room &room, int people) {
    // The room says it is in a meeting, so that the public helper's sessions name the main list.
    roomsim::RoomModel status;
    status.callStatus = pb::PTMeetingStatus::IN_MEETING;
    room.Feed(benchsealed::Sealed(roomsim::Wrap(status.StatusNotification()).SerializeAsString()));
    for (const std::string &m : Meeting(people).FullLoad())
        room.Feed(benchsealed::Sealed(m));
}

// ---- The frames

pb::KaloPresenceMessage Page(int total, const std::function<void(pb::MeetingParticipants &)> &fill) {
    pb::MeetingParticipants page;
    page.set_total_user_count(total);
    page.set_start_index(0);
    fill(page);
    return roomsim::ListResponse(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, std::move(page));
}

pb::KaloPresenceMessage HwioDevices(int devices) {
    pb::KaloPresenceMessage env = benchpayloads::HwioList(0);
    pb::HWIOInfo *info = env.mutable_pt_notification()->mutable_hwio_device()->mutable_list_devices();
    info->clear_device_infos();
    for (int i = 1; i <= devices; ++i)
        info->add_device_infos()->set_id(static_cast<uint32_t>(i));
    return env;
}

pb::KaloPresenceMessage Poll(int questions, int answers, int subQuestions) {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    pb::MeetingNotificationProto *n = env.mutable_meeting_notification();
    n->set_type(pb::MeetingRequestProto::MT_POLLING);
    pb::PollingNOT *p = n->mutable_polling();
    p->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DETAIL_INFO);
    pb::PollingInfo *poll = p->mutable_detail_polling_info();
    poll->set_polling_id("poll-1");
    poll->set_polling_name("Benchmark poll");
    poll->set_polling_status(pb::PollingInfo::POLLING_STATUS_OPEN);
    poll->set_polling_type(pb::PollingInfo::POLLING_TYPE_BASIC);
    for (int q = 0; q < questions; ++q) {
        pb::PollingQuestionInfo *question = poll->add_questions();
        question->set_question_id("q" + std::to_string(q));
        question->set_question_content("Which of these?");
        for (int a = 0; a < answers; ++a) {
            pb::PollingAnswerInfo *answer = question->add_answers();
            answer->set_answer_id("a" + std::to_string(a));
            answer->set_answer_content("Choice " + std::to_string(a));
        }
        for (int s = 0; s < subQuestions; ++s) {
            pb::PollingQuestionInfo *sub = question->add_sub_questions();
            sub->set_question_id(std::to_string(s));
            sub->set_question_content("s");
        }
    }
    return env;
}

// A poll report whose first question is a chain of `depth` questions (each the one sub-question of the one above), the
// deepest holding `breadth` questions of `answers` answers each (empty ones, so that the most fit in a frame), and
// each question of the chain `levelAnswers` answers of its own; in the question of a sync answer instead, if sync. A
// negative breadth: that many questions with an id of one letter, no answers.
pb::KaloPresenceMessage NestedPoll(int depth, int breadth, int answers, int levelAnswers, bool sync = false) {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    pb::MeetingNotificationProto *n = env.mutable_meeting_notification();
    n->set_type(pb::MeetingRequestProto::MT_POLLING);
    pb::PollingNOT *p = n->mutable_polling();
    pb::PollingQuestionInfo *question;
    if (sync) {
        p->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_SYNC_ANSWER);
        question = p->mutable_sync_question();
    } else {
        p->set_message_type(pb::PollingNOT::POLLING_MESSAGE_TYPE_DETAIL_INFO);
        pb::PollingInfo *poll = p->mutable_detail_polling_info();
        poll->set_polling_id("poll-1");
        question = poll->add_questions();
    }
    question->set_question_id("q");
    if (breadth < 0) { // texts instead of answers
        for (int d = 1; d < depth; ++d)
            question = question->add_sub_questions();
        for (int i = 0; i < -breadth; ++i)
            question->add_sub_questions()->set_question_id("q");
        return env;
    }
    for (int d = 1; d < depth; ++d) {
        for (int a = 0; a < levelAnswers; ++a)
            question->add_answers();
        question = question->add_sub_questions();
    }
    for (int i = 0; i < breadth; ++i) {
        pb::PollingQuestionInfo *leaf = question->add_sub_questions();
        for (int a = 0; a < answers; ++a)
            leaf->add_answers();
    }
    return env;
}

pb::KaloPresenceMessage NDISources(int count) {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    pb::MeetingNotificationProto *n = env.mutable_meeting_notification();
    n->set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
    pb::NDIUsageNOT *usage = n->mutable_ndi_usage();
    usage->set_action(pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST);
    for (int i = 0; i < count; ++i)
        usage->add_persist_ndi_list();
    return env;
}

pb::KaloPresenceMessage Frame(int64_t which) {
    switch (which) {
    case 0:
        return Page(50, [](pb::MeetingParticipants &page) {
            for (int i = 0; i < 50; ++i)
                *page.add_participants() = roomsim::RoomModel::MakeUser((5000 + i) << 10, "Guest " + std::to_string(i));
        });
    case 1:
        return Page(70000, [](pb::MeetingParticipants &page) {
            for (int i = 0; i < 70000; ++i)
                page.add_participants()->set_user_id((5000 + i) << 10);
        });
    case 2:
        return Page(21, [](pb::MeetingParticipants &page) {
            for (int i = 0; i < 120000; ++i)
                page.add_participants()->set_user_id(0);
        });
    case 3: return benchpayloads::HwioList(16);
    case 4: return HwioDevices(30000);
    case 5: return Poll(10, 4, 0);
    case 6: return Poll(1, 0, 40000);
    case 8: return NestedPoll(1, 110000, 1, 0);
    case 9: return NestedPoll(30, 110000, 1, 0);
    case 10: return NestedPoll(90, 110000, 1, 0);
    case 11: return NestedPoll(90, 220000, 0, 0);
    case 12: return NestedPoll(90, 0, 0, 1200);
    case 13: return NestedPoll(90, 110000, 1, 0, true);
    case 14: return NDISources(200000);
    case 15:
        return Page(21, [](pb::MeetingParticipants &page) {
            for (int i = 0; i < 95000; ++i)
                page.add_participants()->set_user_name("a");
        });
    case 16: return NestedPoll(90, -90000, 0, 0);
    default:
        return Page(250000, [](pb::MeetingParticipants &page) {
            for (int i = 0; i < 250000; ++i)
                page.add_participants();
        });
    }
}

void BM_OneFrame(benchmark::State &state) {
    const std::string wire = Frame(state.range(0)).SerializeAsString();
    if (wire.size() > kFrameBound) return state.SkipWithError("the frame is past the link's bound");
    const std::string sealed = benchsealed::Sealed(wire);
    Room room;
    Load(room, 21);
    room.Tick();
    size_t peak = 0, held = 0;
    benchcpu::Meter meter;
    for (auto _ : state) {
        state.PauseTiming();
        meter.Pause();
        room.List().CleanUp();
        Load(room, 21);
        room.Tick();
        const size_t before = g_live.load();
        g_peak.store(before);
        meter.Resume();
        state.ResumeTiming();
        // On a thread of its own, as the first frame a receiving thread takes: what the receive keeps from one
        // message to the next on its thread is counted with the frame, and let go when the thread ends.
        std::thread([&] {
            room.Feed(sealed);
            peak = std::max(peak, g_peak.load() - before);
            held = std::max(held, g_live.load() > before ? g_live.load() - before : 0);
        }).join();
    }
    meter.Finish(state);
    state.counters["new_peak_kb"] = double(peak) / 1024;
    state.counters["new_held_kb"] = double(held) / 1024;
    state.counters["frame_kb"] = double(wire.size()) / 1024;
    if (room.Unhandled()) state.SkipWithError("the session did not take a message");
}
BENCHMARK(BM_OneFrame)->DenseRange(0, 16)->ArgName("frame")->Unit(benchmark::kMicrosecond);

// ---- Churn

constexpr int kChurnBatch = 50;
constexpr int kBatchesAMinute = 24; // 1,200 leaves a minute

// The meeting's people as churn changes them: the longest present leave first, new ones join with fresh ids.
class Churn {
public:
    explicit Churn(const benchmeeting::SimulatedMeeting &meeting) : m_meeting(meeting) {
        for (const auto &[id, user] : meeting.room().participants)
            if (!user.is_myself()) m_present.push_back(id);
    }
    std::string NextBatch() {
        std::vector<std::pair<int, pb::MeetingUserItem>> changes;
        for (int i = 0; i < kChurnBatch; ++i) {
            const int id = m_present.front();
            m_present.pop_front();
            changes.emplace_back(pb::OnUserChangedNOT::LEFT_MEETING, roomsim::RoomModel::MakeUser(id, "Left"));
        }
        for (int i = 0; i < kChurnBatch; ++i) {
            const int id = (m_next++) << 10;
            m_present.push_back(id);
            changes.emplace_back(pb::OnUserChangedNOT::JOINED_MEETING,
                                 roomsim::RoomModel::MakeUser(id, "Joined " + std::to_string(id >> 10)));
        }
        return benchsealed::Sealed(roomsim::Wrap(m_meeting.room().Batch(changes)).SerializeAsString());
    }

private:
    const benchmeeting::SimulatedMeeting &m_meeting;
    std::deque<int> m_present;
    int m_next = 100000;
};

void BM_ChurnBatch(benchmark::State &state) {
    const int minutes = static_cast<int>(state.range(0));
    Room room;
    Load(room, 1000);
    room.Tick();
    if (room.List().ParticipantCount() != 1000) return state.SkipWithError("the list was not loaded");
    Churn churn(Meeting(1000));
    const size_t loaded = g_live.load();
    for (int i = 0; i < minutes * kBatchesAMinute; ++i) {
        room.Feed(churn.NextBatch());
        room.Tick();
    }
    const size_t aged = g_live.load();
    const size_t leavesBefore = room.Leaves();
    benchcpu::Meter meter;
    for (auto _ : state) {
        state.PauseTiming();
        meter.Pause();
        const std::string batch = churn.NextBatch();
        meter.Resume();
        state.ResumeTiming();
        room.Feed(batch);
        room.Tick();
    }
    meter.Finish(state);
    std::vector<KRC::KRCParticipant *> left;
    room.List().GetParticipantsLeftMeeting(left);
    state.counters["left_kept"] = double(left.size());
    state.counters["new_held_mb"] = (double(aged) - double(loaded)) / (1 << 20);
    if (room.List().ParticipantCount() != 1000) state.SkipWithError("a batch was not applied");
    if (room.Leaves() - leavesBefore < size_t(state.iterations()) * kChurnBatch)
        state.SkipWithError("the leaves did not reach the public helper's sink");
    if (room.Unhandled()) state.SkipWithError("the session did not take a message");
}
BENCHMARK(BM_ChurnBatch)->Arg(0)->Arg(1)->Arg(60)->ArgName("minutes")->Unit(benchmark::kMicrosecond);

void PrintAgainst(const benchratio::MedianRatioReporter &reporter, const std::string &path, const std::string &base,
                  const char *label) {
    double a = 0, b = 0;
    for (const char *counter : {"all_threads_us", "new_peak_kb", "new_held_kb"}) {
        if (!reporter.Median(path, a, counter) || !reporter.Median(base, b, counter)) continue;
        std::printf("  %-34s %-14s %12.1f against %10.1f: %8.1fx\n", label, counter, a, b, b > 0 ? a / b : 0.0);
    }
}

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\neach worst frame against the normal frame of its kind (medians of the repetitions):\n");
    const struct {
        int frame, normal;
        const char *label;
    } pairs[] = {{1, 0, "70,000 entries / page of 50"},
                 {2, 0, "120,000 of user id 0 / page of 50"},
                 {7, 0, "250,000 empty entries / page of 50"},
                 {4, 3, "30,000 devices / one card"},
                 {6, 5, "40,000 sub-questions / poll of 10"}};
    for (const auto &p : pairs)
        PrintAgainst(reporter, "BM_OneFrame/frame:" + std::to_string(p.frame),
                     "BM_OneFrame/frame:" + std::to_string(p.normal), p.label);
    // The shapes that nest (and the NDI list) against the page that carries the most entries, and what each costs
    // beyond a normal poll in processor time.
    std::printf("\neach nested shape against the 250,000-entry page, and beyond the poll of 10 in processor time, "
                "all threads (medians):\n");
    const struct {
        int frame;
        const char *label;
    } shapes[] = {{8, "depth 1 x 110,000 one-answer / page"},  {9, "depth 30 x 110,000 one-answer / page"},
                  {10, "depth 90 x 110,000 one-answer / page"}, {11, "depth 90 x 220,000 bare / page"},
                  {12, "90 levels x 1,200 answers / page"},     {13, "sync, depth 90 x 110,000 / page"},
                  {14, "200,000 NDI sources / page"},            {15, "95,000 entries named / page"},
                  {16, "depth 90 x 90,000 with an id / page"}};
    for (const auto &shape : shapes) {
        const std::string path = "BM_OneFrame/frame:" + std::to_string(shape.frame);
        PrintAgainst(reporter, path, "BM_OneFrame/frame:7", shape.label);
        double a = 0, b = 0;
        if (reporter.Median(path, a, "all_threads_us") && reporter.Median("BM_OneFrame/frame:5", b, "all_threads_us"))
            std::printf("  %-34s %-14s %12.2f ms of processor time beyond the poll of 10\n", "", "all_threads",
                        (a - b) / 1000);
    }
    std::printf("\na batch after an hour of churn against one in a young meeting:\n");
    for (const char *young : {"0", "1"})
        PrintAgainst(reporter, "BM_ChurnBatch/minutes:60", std::string("BM_ChurnBatch/minutes:") + young,
                     young[0] == '0' ? "minute 60 / minute 0" : "minute 60 / minute 1");
    benchmark::Shutdown();
    return 0;
}
