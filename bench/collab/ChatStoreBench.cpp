// What merging one message into a threaded chat of 5,000 messages (1,000 threads of 4 comments each) costs the core.
//  - BM_ServiceReceivesComment: the room's report of a new comment on the last thread, posted on the chat channel as
//    the parser posts it: normalised, merged into the chat service's store and reported to a sink (the comment is
//    taken out again, untimed, so every iteration merges into 5,000). The mean time is the figure held against 50 us;
//    the counter over_50us counts the iterations above it on the thread's processor clock (the machine's other work
//    shows there, a handful in a run of hundreds of thousands).
//  - BM_StoreMergeLinear: the same merge into the thread list alone, walking it for the thread and its comments as
//    the service's store does.
// main prints the service's whole step as a ratio to the bare merge of the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingChatService.h"
#include "KRService/KRCNewChatThreadItem.h"
#include "MedianRatioReporter.h"
#include "Parser/KRCParser.h"
#include "Util/KRCMeetingEvent.h"

namespace {

constexpr int kThreads = 1000;
constexpr int kCommentsPerThread = 4;
constexpr const char *kSession = "S-bench";

double ThreadUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

KRC::KRCNewMeetingChatMessage ChatMessage(const std::string &id, const std::string &thread, bool comment) {
    KRC::KRCNewMeetingChatMessage m;
    m.sessionID = kSession;
    m.messageID = id;
    m.threadID = thread;
    m.messageSubType = comment ? KRC::KRCMeetingChatMessageSubTypeComment : KRC::KRCMeetingChatMessageSubTypeThread;
    m.messageType = KRC::KRCMeetingChatMessageTypeText;
    m.body = "A message of an ordinary length for a meeting chat.";
    m.senderJID = "someone@chat";
    m.isCurrentMeetingMessage = 1;
    m.canBeDeleted = m.canBeReplied = 1;
    return m;
}

std::vector<KRC::KRCNewMeetingChatMessage> FiveThousand() {
    std::vector<KRC::KRCNewMeetingChatMessage> all;
    for (int t = 0; t < kThreads; ++t) {
        const std::string thread = "T" + std::to_string(t);
        all.push_back(ChatMessage(thread, thread, false));
        for (int c = 0; c < kCommentsPerThread; ++c)
            all.push_back(ChatMessage(thread + "-C" + std::to_string(c), thread, true));
    }
    return all;
}

const std::string kLastThread = "T" + std::to_string(kThreads - 1);

class CountingChatSink : public KRC::IKRCMeetingChatServiceSink {
public:
    void OnCommentReceived(const KRC::KRCNewMeetingChatMessage &, const KRC::KRCNewMeetingChatMessage &) override {
        ++received;
    }
    int received = 0;
};

void BM_ServiceReceivesComment(benchmark::State &state) {
    KRC::KRCServiceManager::SharedInstance();
    logging::SetMinLogLevel(3);
    int64_t slow = 0;
    bool whole = true;
    {
        KRC::KRCKaloRoomsService session("bench-chat", 0);
        auto *chat = dynamic_cast<KRC::KRCMeetingChatService *>(
            session.GetServiceInterface(KRC::kMeetingChatServiceName));
        auto sink = std::make_shared<CountingChatSink>();
        chat->AddSink(sink);
        KRC::KRCParser poster(KRC::KRCChannel::kMeetingChat);
        poster.SetRoomID("bench-chat");
        KRC::KRCMeetingChatInitInfo info;
        info.sessionID = kSession;
        poster.ParseDone(KRC::KRCMeetingEventChatInfo, "KRCMeetingEventChatInfo", 2, info);
        KRC::KRCNewMeetingChatNot loaded;
        loaded.type = 6;
        loaded.result = 1;
        loaded.filter.sessionID = kSession;
        loaded.messages = FiveThousand();
        poster.ParseDone(KRC::KRCMeetingEventMeetingNewChatMessage, "KRCMeetingEventMeetingNewChatMessage", 3, loaded);
        KRC::KRCNewMeetingChatNot received;
        received.type = 1;
        received.thread = ChatMessage(kLastThread, kLastThread, false);
        received.comment = ChatMessage(kLastThread + "-new", kLastThread, true);
        whole = chat->GetNewMeetingChatMessageList().size() == kThreads;
        for (auto _ : state) {
            const double start = ThreadUs();
            poster.ParseDone(KRC::KRCMeetingEventMeetingNewChatMessage, "KRCMeetingEventMeetingNewChatMessage", 3,
                             received);
            if (ThreadUs() - start > 50) ++slow;
            state.PauseTiming();
            // Back to 5,000 for the next merge.
            KRC::KRCNewMeetingChatNot deleted;
            deleted.type = 3;
            deleted.thread = received.thread;
            deleted.comment = received.comment;
            poster.ParseDone(KRC::KRCMeetingEventMeetingNewChatMessage, "KRCMeetingEventMeetingNewChatMessage", 3,
                             deleted);
            state.ResumeTiming();
        }
        whole = whole && sink->received == static_cast<int>(state.iterations());
    }
    logging::SetMinLogLevel(2);
    KRC::IKRCServiceManager::DestroyInstance();
    if (!whole) state.SkipWithError("the store did not hold the 5,000 messages or a comment was not reported");
    state.counters["over_50us"] = static_cast<double>(slow);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServiceReceivesComment)->Unit(benchmark::kMicrosecond);

// The walk the ordered list alone allows: the first thread with the id, then its comments.
void BM_StoreMergeLinear(benchmark::State &state) {
    std::vector<KRC::KRCNewChatThreadItem> items;
    for (const KRC::KRCNewMeetingChatMessage &m : FiveThousand()) {
        if (m.messageSubType == KRC::KRCMeetingChatMessageSubTypeThread)
            items.push_back({m, {}});
        else
            items.back().comments.push_back(m);
    }
    const KRC::KRCNewMeetingChatMessage update = ChatMessage(kLastThread + "-C3", kLastThread, true);
    for (auto _ : state) {
        for (KRC::KRCNewChatThreadItem &item : items) {
            if (item.thread.messageID != update.threadID) continue;
            bool found = false;
            for (KRC::KRCNewMeetingChatMessage &comment : item.comments)
                if (comment.messageID == update.messageID) {
                    comment = update;
                    found = true;
                    break;
                }
            if (!found) item.comments.push_back(update);
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreMergeLinear)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double service = 0, linear = 0;
    // The medians are rates: the time ratio is the merge's rate over the service's.
    if (reporter.Median("BM_ServiceReceivesComment", service) && reporter.Median("BM_StoreMergeLinear", linear) &&
        service > 0)
        std::printf("\nservice step / bare merge into 5,000 messages (time): %.3f\n", linear / service);
    benchmark::Shutdown();
    return 0;
}
