// What a change of the meeting info costs the core while the meeting offers Q&A. The room session plays against the
// simulated room's Q&A model in-process: each Q&A request the core sends is answered as the room answers it (the
// settings, then the list of 200 questions), and the session receives the answers as its link hands them over.
//  - BM_QAReloadOnMeetingInfo: one meeting-info change with Q&A on, its two requests answered and applied. Counters:
//    settings_per_change and load_per_change (each must be exactly 1; the run fails otherwise).
//  - BM_MeetingInfoWithoutQA: the same change with Q&A off, which sends nothing: the floor.
// main prints the reload's time as a ratio to the floor of the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <string>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCQAHelper.h"
#include "MedianRatioReporter.h"
#include "RoomOutputPayloads.h"
#include "RoomQAModel.h"

namespace {

namespace pb = us::kalo::kalopresence;
constexpr int kQuestions = 200;

// A room session whose requests go to the Q&A model in place of a link; the model's pushes are kept and routed
// after the request returns, as a link would deliver them.
class QARoomSession : public KRC::KRCKaloRoomsService {
public:
    QARoomSession() : KRCKaloRoomsService("bench-qa", 0) {
        benchpayloads::PairOverBroker(*this);
        for (int i = 0; i < kQuestions; ++i)
            m_qa.questions.push_back(roomsim::RoomQAModel::Question("q" + std::to_string(i), "Question text"));
    }
    int OnSendData(const void *data, unsigned int length) override {
        pb::KaloPresenceMessage request;
        if (!request.ParseFromArray(data, static_cast<int>(length)) || !request.has_meeting_request()) return false;
        roomsim::DeviceOutcome outcome;
        if (!m_qa.HandleMeeting(request.meeting_request(), outcome)) return false;
        for (const pb::KaloPresenceMessage &push : outcome.pushes)
            m_pushes.push_back(push.SerializeAsString());
        return true;
    }
    void Drain() {
        while (!m_pushes.empty()) {
            const std::string push = std::move(m_pushes.front());
            m_pushes.pop_front();
            benchpayloads::Route(*this, push);
        }
    }
    void ChangeMeetingInfo(bool qaOffered) {
        KRC::KRCMeetingInfo info = GetRawMeetingContext()->GetMeetingInfo();
        info.isMeetingQAFeatureAvailable = qaOffered ? 1 : 0;
        GetRawMeetingContext()->SetMeetingInfo(info);
    }
    roomsim::RoomQAModel &Model() { return m_qa; }
    KRC::KRCQAHelper &QA() { return *dynamic_cast<KRC::KRCQAHelper *>(GetServiceInterface(KRC::kQAHelperName)); }

private:
    roomsim::RoomModel m_room;
    roomsim::RoomQAModel m_qa{m_room};
    std::deque<std::string> m_pushes;
};

void RunChanges(benchmark::State &state, bool qaOffered) {
    KRC::KRCServiceManager::SharedInstance();
    logging::SetMinLogLevel(3);
    bool exact = true;
    int64_t changes = 0;
    {
        QARoomSession session;
        for (auto _ : state) {
            session.ChangeMeetingInfo(qaOffered);
            session.Drain();
            ++changes;
        }
        const int expected = qaOffered ? static_cast<int>(changes) : 0;
        exact = session.Model().settingsRequests == expected && session.Model().loadRequests == expected;
        if (qaOffered) exact = exact && session.QA().GetAllMessages().size() == static_cast<size_t>(kQuestions);
        state.counters["settings_per_change"] = double(session.Model().settingsRequests) / double(changes);
        state.counters["load_per_change"] = double(session.Model().loadRequests) / double(changes);
    }
    logging::SetMinLogLevel(2);
    KRC::IKRCServiceManager::DestroyInstance();
    if (!exact) state.SkipWithError("a meeting-info change did not send exactly one settings and one list request");
    state.SetItemsProcessed(changes);
}

void BM_QAReloadOnMeetingInfo(benchmark::State &state) { RunChanges(state, true); }
BENCHMARK(BM_QAReloadOnMeetingInfo)->Unit(benchmark::kMicrosecond);

void BM_MeetingInfoWithoutQA(benchmark::State &state) { RunChanges(state, false); }
BENCHMARK(BM_MeetingInfoWithoutQA)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double reload = 0, floor = 0;
    if (reporter.Median("BM_QAReloadOnMeetingInfo", reload) && reporter.Median("BM_MeetingInfoWithoutQA", floor) &&
        reload > 0)
        std::printf("\nQ&A reload per meeting-info change / the change without Q&A (time): %.2f\n", floor / reload);
    benchmark::Shutdown();
    return 0;
}
