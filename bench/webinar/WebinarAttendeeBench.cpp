// What paging in a 10,000-attendee webinar costs the core once the link has handed the room's messages over. The
// room session plays against the simulated room's webinar model in-process: every attendee-list request the core
// sends is answered with the model's page, encrypted as the room sends it (see SealedLink.h), and the session takes
// each answer in through its own receive (decrypted, decoded, routed, converted and applied).
//  - BM_PageInTenThousand: the controller asks for the first page of the unencrypted attendees; each answer of 100
//    is routed, converted and applied to the attendee list, which asks for the next page, until all 10,000 are in.
//    The room's work (reading each request, making, encoding and encrypting its answer) is taken off the time of the
//    run.
//    Counters: pages (the pages one run asked for: must be 100, exactly the pages needed, none twice), per_page (the
//    mean time per page), max_page_ms (the slowest page of all runs on the thread's processor clock, which must stay
//    at or below 2 ms) and worst_page (its number).
//    The headline is the process's processor time per page (all_threads_us, the room's work taken off, the
//    logging thread's flushed at the end of the run), the calling thread's (thread_us) beside it.
//  - BM_DecryptParse: the fair floor, one page of 100 attendees as the session receives it, opened (envelope
//    parsed, payload AES-256-GCM decrypted) and parsed; BM_BareParse: the same page's bare protobuf parse,
//    unencrypted.
// main prints the time per page as a ratio to each floor of the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCWebinarHelper.h"
#include "MedianRatioReporter.h"
#include "ProcessCpu.h"
#include "RoomWebinarModel.h"
#include "SealedLink.h"

namespace {

namespace pb = us::kalo::kalopresence;

double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
constexpr int kAttendees = 10000;
double g_worstPageMs = 0; // the slowest page of the reported run of BM_PageInTenThousand, for main's ratio
constexpr int kPages = kAttendees / roomsim::RoomWebinarModel::kAttendeePageSize;

// A room session whose requests go to the webinar model in place of a link: each attendee-list request is answered
// (after the request returns, as a link would) with the model's page.
class WebinarRoomSession : public KRC::KRCKaloRoomsService {
public:
    WebinarRoomSession() : KRCKaloRoomsService("bench-webinar", 0) {
        benchsealed::HoldKey(*this);
        m_webinar.attendees = kAttendees;
    }
    int OnSendData(const void *data, unsigned int length) override {
        // The room's work on the next page, from reading the request to writing its answer, is not the controller's:
        // it is taken off the page that asked for it.
        const double start = ThreadMs();
        const bool handled = Answer(data, length);
        const double took = ThreadMs() - start;
        m_roomMs += took;
        m_roomRunMs += took;
        return handled;
    }
    // Routes the answers one by one; the time of each page is its routing and applying (the request for the next
    // page included, the room's answer to it not), on this thread's processor clock, so that a page is not charged
    // for the time the machine gave other work. Keeps the slowest page and its number.
    void Drain(double &maxPageMs, int &worstPage) {
        for (int index = 0; !m_answers.empty(); ++index) {
            const std::string page = std::move(m_answers.front());
            m_answers.pop_front();
            m_roomMs = 0;
            const double start = ThreadMs();
            if (!ParseData(page.data(), static_cast<unsigned int>(page.size()))) ++m_unhandled;
            const double took = ThreadMs() - start - m_roomMs;
            if (took > maxPageMs) {
                maxPageMs = took;
                worstPage = index;
            }
        }
    }
    bool Answer(const void *data, unsigned int length) {
        pb::KaloPresenceMessage request;
        if (!request.ParseFromArray(data, static_cast<int>(length)) || !request.has_meeting_request()) return false;
        pb::KaloPresenceMessage answer;
        answer.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
        answer.mutable_meeting_response()->set_type(request.meeting_request().type());
        roomsim::DeviceOutcome outcome;
        const bool handled = m_webinar.HandleMeeting(request.meeting_request(), outcome, answer);
        if (handled) m_answers.push_back(benchsealed::Sealed(answer.SerializeAsString()));
        return handled;
    }
    KRC::KRCWebinarHelper &Webinar() {
        return *dynamic_cast<KRC::KRCWebinarHelper *>(GetServiceInterface(KRC::kWebinarHelperName));
    }
    KRC::KRCParticipantList &Attendees() { return *GetRawMeetingContext()->AttendeesInUnencryptedList; }
    roomsim::RoomWebinarModel &Model() { return m_webinar; }
    // The room's time on the answers since the last call.
    double TakeRoomRunMs() { return std::exchange(m_roomRunMs, 0.0); }
    // Answers the session's receive did not take (none, when every one decrypted and parsed).
    int Unhandled() const { return m_unhandled; }

private:
    roomsim::RoomModel m_room;
    roomsim::RoomWebinarModel m_webinar{m_room};
    std::deque<std::string> m_answers;
    double m_roomMs = 0; // the room's time on the answers asked for while the current page applied
    double m_roomRunMs = 0; // the same over a whole run, for the run's time
    int m_unhandled = 0;
};

void BM_PageInTenThousand(benchmark::State &state) {
    KRC::KRCServiceManager::SharedInstance();
    logging::SetMinLogLevel(3);
    double maxPageMs = 0;
    int worstPage = -1;
    size_t pages = 0; // the most pages one run asked for
    bool exact = true;
    {
        WebinarRoomSession session;
        benchcpu::Meter meter;
        for (auto _ : state) {
            meter.Pause();
            session.Attendees().CleanUp();
            session.Model().attendeePageStarts.clear();
            meter.Resume();
            // The run's time is the controller's on this thread's processor clock (the floor's rate is taken on the
            // processor clock too): the room's work is taken off.
            session.TakeRoomRunMs();
            const double start = ThreadMs();
            session.Webinar().ListUnencryptedWebinarAttendees();
            session.Drain(maxPageMs, worstPage);
            const double roomMs = session.TakeRoomRunMs();
            state.SetIterationTime((ThreadMs() - start - roomMs) / 1e3);
            meter.TakeOff(roomMs * 1e3);
            const std::vector<int> &starts = session.Model().attendeePageStarts;
            for (int i = 0; i < static_cast<int>(starts.size()); ++i)
                exact = exact && starts[static_cast<size_t>(i)] == i * roomsim::RoomWebinarModel::kAttendeePageSize;
            pages = std::max(pages, starts.size());
            exact = exact && starts.size() == kPages && session.Attendees().ParticipantCount() == kAttendees;
        }
        meter.Finish(state, double(state.iterations() * kPages));
        if (session.Unhandled()) state.SkipWithError("the session did not take an answer");
    }
    logging::SetMinLogLevel(2);
    KRC::IKRCServiceManager::DestroyInstance();
    if (!exact) state.SkipWithError("the pages asked for were not exactly the 100 needed, each once");
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["max_page_ms"] = maxPageMs;
    state.counters["worst_page"] = worstPage;
    g_worstPageMs = maxPageMs; // the reported (last) run's
    state.counters["per_page"] = benchmark::Counter(static_cast<double>(state.iterations() * kPages),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_PageInTenThousand)->UseManualTime()->Unit(benchmark::kMillisecond);

// One page of 100 attendees from the middle of the list, as the room answers it.
std::string MiddlePage() {
    roomsim::RoomModel room;
    roomsim::RoomWebinarModel webinar(room);
    webinar.attendees = kAttendees;
    pb::MeetingRequestProto request;
    request.set_type(pb::MeetingRequestProto::MT_DYNAMIC_WEBINAR_ATTENDEE_LIST);
    request.mutable_dynamic_webinar_atteendee_list()->set_user_start_index(5000);
    request.mutable_dynamic_webinar_atteendee_list()->set_user_count(100);
    pb::KaloPresenceMessage answer;
    answer.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
    roomsim::DeviceOutcome outcome;
    webinar.HandleMeeting(request, outcome, answer);
    return answer.SerializeAsString();
}

void BM_BareParse(benchmark::State &state) {
    const std::string wire = MiddlePage();
    benchcpu::Meter meter;
    for (auto _ : state) {
        pb::KaloPresenceMessage env;
        benchmark::DoNotOptimize(env.ParseFromString(wire));
    }
    meter.Finish(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMicrosecond);

void BM_DecryptParse(benchmark::State &state) {
    const std::string sealed = benchsealed::Sealed(MiddlePage());
    benchsealed::Opener opener;
    std::string plain;
    benchcpu::Meter meter;
    for (auto _ : state) {
        pb::KaloPresenceMessage env;
        if (!opener.Open(sealed, plain) || !env.ParseFromString(plain)) state.SkipWithError("the page did not open");
        benchmark::DoNotOptimize(env);
    }
    meter.Finish(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecryptParse)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\none page applied / a floor of the same page (processor time per page):\n");
    for (const char *floor : {"BM_DecryptParse", "BM_BareParse"})
        benchcpu::PrintRatio(reporter, "BM_PageInTenThousand/manual_time", floor);
    double parsed = 0;
    if (reporter.Median("BM_DecryptParse", parsed, "thread_us") && parsed > 0)
        std::printf("slowest page applied (calling thread) / decrypt-and-parse floor of the same page: %.2f\n",
                    g_worstPageMs * 1e3 / parsed);
    benchmark::Shutdown();
    return 0;
}
