// The requests kept for their answers over the broker: each scenario is swept tick by tick, forwards and with the
// clock set back, against the plain rule (a request is given up once its distance from its sending, either way and
// in whole seconds, reaches 20 s; once, oldest first), and no request is given up before its own 20 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "KRService/KRCUnansweredRequests.h"

namespace unanswered_requests_test {

using KRC::KRCUnansweredRequests;
using Pmx::Time;
using Pmx::TimeDelta;

namespace {

const Time kStart = Time::FromMicrosecondsSinceEpoch(1'800'000'000'000'000);
Time At(int64_t ms) { return kStart + TimeDelta::FromMilliseconds(ms); }

struct Step {
    enum What { Send, Answer, ToldByBrokerClient } what;
    std::string id;
    int64_t ms; // when it happens
};

} // namespace

TEST(UnansweredRequests, EachIsGivenUpOnceAtItsOwnTickOldestFirst) {
    struct Scenario {
        const char *name;
        std::vector<Step> steps;
        int64_t tickMs;                   // the sweep's step after the last (negative: the clock runs back)
        std::vector<std::string> givenUp; // in the order they are given up
        std::vector<KRCUnansweredRequests::Told> told = {}; // what each report of the broker client was
    };
    const std::vector<Scenario> scenarios = {
        {"one unanswered", {{Step::Send, "a", 0}}, 100, {"a"}},
        {"answered in time", {{Step::Send, "a", 0}, {Step::Answer, "a", 19'900}}, 100, {}},
        {"answered late is given up first", {{Step::Send, "a", 0}, {Step::Answer, "a", 20'500}}, 100, {"a"}},
        {"a stream, the middle answered",
         {{Step::Send, "a", 0}, {Step::Send, "b", 100}, {Step::Send, "c", 200}, {Step::Answer, "b", 300}},
         50,
         {"a", "c"}},
        {"the broker client told of the oldest",
         {{Step::Send, "a", 0}, {Step::Send, "b", 100}, {Step::ToldByBrokerClient, "", 8'000}},
         100,
         {"b"},
         {KRCUnansweredRequests::kForgotten}},
        // It held "a" unacknowledged past its 20 s: its report then is of "a", not "b".
        {"the broker client told of one given up already",
         {{Step::Send, "a", 0}, {Step::Send, "b", 15'000}, {Step::ToldByBrokerClient, "", 24'000}},
         100,
         {"a", "b"},
         {KRCUnansweredRequests::kGivenUpAlready}},
        {"a report long after one was given up is of the oldest kept",
         {{Step::Send, "a", 0}, {Step::Send, "b", 45'000}, {Step::ToldByBrokerClient, "", 50'000}},
         100,
         {"a"},
         {KRCUnansweredRequests::kForgotten}},
        {"an id sent twice is kept twice, an answer ends the older",
         {{Step::Send, "a", 0}, {Step::Send, "a", 5'000}, {Step::Answer, "a", 6'000}},
         100,
         {"a"}},
        {"an id sent twice, neither answered", {{Step::Send, "a", 0}, {Step::Send, "a", 0}}, 100, {"a", "a"}},
        {"an empty id is not kept", {{Step::Send, "", 0}}, 100, {}},
        {"the clock set back", {{Step::Send, "a", 0}, {Step::Send, "b", 1'000}}, -100, {"b", "a"}},
    };
    for (const Scenario &s : scenarios) {
        SCOPED_TRACE(s.name);
        KRCUnansweredRequests kept;
        std::vector<std::string> givenUp;
        std::vector<KRCUnansweredRequests::Told> told;
        std::list<std::pair<std::string, int64_t>> sent; // what is kept, as it was sent
        const auto forget = [&](const std::string &id, int64_t dueAt) {
            for (auto it = sent.begin(); it != sent.end(); ++it)
                if (it->first == id && std::llabs(dueAt - it->second) / 1000 >= KRCUnansweredRequests::kAnswerSeconds) {
                    sent.erase(it);
                    return true;
                }
            return false;
        };
        const auto tick = [&](int64_t now) {
            if (kept.Empty()) return;
            const std::vector<std::string> due = kept.TakeDue(At(now));
            for (const std::string &id : due)
                EXPECT_TRUE(forget(id, now)) << id << " given up before its time at " << now << " ms";
            givenUp.insert(givenUp.end(), due.begin(), due.end());
        };
        // The steps at their times with a tick every 50 ms between them, then the sweep on from the last.
        int64_t now = s.steps.front().ms;
        for (const Step &step : s.steps) {
            for (; now < step.ms; now += 50)
                tick(now);
            if (step.what == Step::Send && kept.Await(step.id, 0, At(step.ms))) sent.emplace_back(step.id, step.ms);
            if (step.what == Step::Answer && kept.Answered(step.id))
                sent.erase(std::find_if(sent.begin(), sent.end(), [&](const auto &e) { return e.first == step.id; }));
            if (step.what == Step::ToldByBrokerClient) {
                told.push_back(kept.ToldByBrokerClient(At(step.ms)));
                if (told.back() == KRCUnansweredRequests::kForgotten) sent.pop_front();
            }
        }
        for (int i = 0; i < 1000; ++i, now += s.tickMs)
            tick(now);
        EXPECT_EQ(givenUp, s.givenUp);
        EXPECT_EQ(told, s.told);
        EXPECT_TRUE(kept.Empty());
        EXPECT_EQ(kept.ToldByBrokerClient(At(now)), KRCUnansweredRequests::kNone) << "nothing is left to tell of";
    }
}

TEST(UnansweredRequests, KeepsAtMostItsBound) {
    KRCUnansweredRequests kept;
    for (size_t i = 0; i < KRCUnansweredRequests::kMaxKept; ++i)
        ASSERT_TRUE(kept.Await(std::to_string(i), 0, At(int64_t(i))));
    EXPECT_FALSE(kept.Await("one more", 0, At(0)));
    EXPECT_TRUE(kept.Answered("0"));
    EXPECT_TRUE(kept.Await("one more", 0, At(0)));
    // "one more", sent at 0 ms, is due; "1", sent at 1 ms, is not yet.
    EXPECT_EQ(kept.TakeDue(At(20'000)), std::vector<std::string>{"one more"});
}

// An answer that echoes no id ends the wait of the oldest request of its event, one answer one wait; the requests of
// other events wait on, and an echoed answer to a request ended so finds nothing.
TEST(UnansweredRequests, AnAnswerWithoutAnEchoEndsTheOldestWaitOfItsEvent) {
    KRCUnansweredRequests kept;
    ASSERT_TRUE(kept.Await("a", 1, At(0)));
    ASSERT_TRUE(kept.Await("b", 2, At(100)));
    ASSERT_TRUE(kept.Await("c", 1, At(200)));
    ASSERT_TRUE(kept.Await("d", 3, At(1'000)));
    ASSERT_TRUE(kept.Await("e", 3, At(500))); // the clock was set back: "e" is the older of event 3
    const struct {
        int event;
        bool ends;
    } answers[] = {{1, true}, {3, true}, {4, false}};
    for (const auto &answer : answers)
        EXPECT_EQ(kept.AnsweredWithoutEcho(answer.event), answer.ends) << answer.event;
    EXPECT_FALSE(kept.Answered("a")) << "its wait ended with the answer that echoed nothing";
    EXPECT_FALSE(kept.Answered("e"));
    EXPECT_EQ(kept.TakeDue(At(20'500)), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(kept.AnsweredWithoutEcho(2)) << "given up, no longer awaited";
    EXPECT_TRUE(kept.AnsweredWithoutEcho(3));
    EXPECT_FALSE(kept.AnsweredWithoutEcho(3));
    EXPECT_TRUE(kept.Empty());
}

} // namespace unanswered_requests_test
