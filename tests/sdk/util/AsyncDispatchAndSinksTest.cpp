/*
 * Exercises a queue that holds calls until its next heartbeat, and the free functions that keep a
 * vector of weak pointers to listeners and call them. In both kinds of test the callbacks append
 * to a vector of ints, so the order of the calls and the listener reached can be read from the
 * numbers. The list does not own its listeners: the tests hold the shared pointers and end a
 * listener by resetting its pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Util/KRCAsyncDispatch.h"
#include "Util/KRCSinkList.h"

using namespace KRC;

TEST(AsyncDispatch, RunsQueuedCallsOnceOnTheNextTick) {
    KRCAsyncDispatch queue;
    std::vector<int> order;
    queue.HeartBeat(); // empty: nothing happens
    for (int i = 1; i <= 3; ++i) queue.AsyncDispatch([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    queue.HeartBeat();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    queue.HeartBeat();
    EXPECT_EQ(order.size(), 3u);

    // A call queued by a running call waits for the following tick.
    queue.AsyncDispatch([&] { queue.AsyncDispatch([&] { order.push_back(5); }); order.push_back(4); });
    queue.HeartBeat();
    EXPECT_EQ(order.back(), 4);
    queue.HeartBeat();
    EXPECT_EQ(order.back(), 5);
}

namespace {
struct ISink {
    virtual ~ISink() = default;
    virtual void OnEvent(int v) = 0;
};
struct Sink : ISink {
    std::vector<int>* log;
    int id;
    Sink(std::vector<int>* l, int i) : log(l), id(i) {}
    // Sink and event share one number: sink 3 given 7 logs 307.
    void OnEvent(int v) override { log->push_back(id * 100 + v); }
};
} // namespace

TEST(SinkList, AddRefusesDuplicatesAndCallOutPurgesEndedSinks) {
    std::vector<std::weak_ptr<ISink>> sinks;
    std::vector<int> calls;
    auto s1 = std::make_shared<Sink>(&calls, 1);
    auto s2 = std::make_shared<Sink>(&calls, 2);
    auto s3 = std::make_shared<Sink>(&calls, 3);

    logging::ScopedLogCapture log;
    AddSink<ISink>(sinks, s1);
    AddSink<ISink>(sinks, s1);
    EXPECT_EQ(sinks.size(), 1u);
    EXPECT_EQ(log.Count("::AddSink] Sink: Add Fail (The callback has been registered!)"), 1u);
    AddSink<ISink>(sinks, s2);
    AddSink<ISink>(sinks, s3);

    RemoveExpiredSink(sinks); // nothing expired: no line, no change
    EXPECT_EQ(log.Count("RemoveExpiredSink"), 0u);

    // The list holds weak pointers, so this ends the sink but leaves its entry behind until
    // CallSinks meets it.
    s2.reset();
    int owner = 0;
    CallSinks(sinks, &owner, "OnThing", "OnEvent(7)", [](ISink& s) { s.OnEvent(7); });
    EXPECT_EQ(calls, (std::vector<int>{107, 307}));
    EXPECT_EQ(log.Count("::OnThing] Unsafe Call: 1 of m_sinks(expired) call OnEvent(7)"), 1u);
    EXPECT_EQ(log.Count("::RemoveExpiredSink] Sink: Remove 1 expired sinks, type = " + std::string(typeid(ISink).name())), 1u);
    EXPECT_EQ(sinks.size(), 2u);
}

TEST(SinkList, SinkMayDeregisterInsideItsCallback) {
    std::vector<std::weak_ptr<ISink>> sinks;
    std::vector<int> calls;
    struct SelfRemoving : ISink {
        // list and log have no initial value, so both must be set before the first event arrives.
        std::vector<std::weak_ptr<ISink>>* list;
        std::vector<int>* log;
        void OnEvent(int v) override {
            log->push_back(v);
            // Takes an entry out while CallSinks is still under way; b must be reached all the
            // same, hence 201 after 1.
            RemoveSink<ISink>(*list, this);
        }
    };
    auto a = std::make_shared<SelfRemoving>();
    a->list = &sinks;
    a->log = &calls;
    auto b = std::make_shared<Sink>(&calls, 2);
    AddSink<ISink>(sinks, a);
    AddSink<ISink>(sinks, b);
    int owner = 0;
    CallSinks(sinks, &owner, "H", "OnEvent(1)", [](ISink& s) { s.OnEvent(1); });
    EXPECT_EQ(calls, (std::vector<int>{1, 201}));
    EXPECT_EQ(sinks.size(), 1u);
}
