// The waits of a room session for the room's answers: each scenario below is swept tick by tick,
// forwards and with the clock set back, against the plain rule: the lowest event whose distance from
// its start, either way and in whole seconds, has reached its limit (45 s connect, 10 s verify, 20 s
// the rest).

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "KRService/KRCPendingResponses.h"

namespace pending_responses_test {

namespace KRCPendingResponses = KRC::KRCPendingResponses;
using KRC::KRCPtEvent;
using Pmx::Time;
using Pmx::TimeDelta;

namespace {

const Time kStart = Time::FromMicrosecondsSinceEpoch(1'800'000'000'000'000);

Time At(int64_t ms) { return kStart + TimeDelta::FromMilliseconds(ms); }

// The waits as the plain rule sees them, beside the object under test.
struct Waits {
    KRC::KRCPendingResponseMap object; // the session's waits
    std::map<KRCPtEvent, Time> plain;
    void Wait(KRCPtEvent event, int64_t ms) {
        object[event] = At(ms);
        plain[event] = At(ms);
    }
    void Receive(KRCPtEvent event) {
        object.erase(event);
        plain.erase(event);
    }
    bool PlainDue(Time now, KRCPtEvent &event) const {
        for (const auto &[waiting, start] : plain)
            if (std::llabs((now - start).InSeconds()) >= KRCPendingResponses::LimitSeconds(waiting)) {
                event = waiting;
                return true;
            }
        return false;
    }
};

} // namespace

TEST(PendingResponses, EachWaitIsDueAtItsOwnTickAmongTheOthers) {
    struct Scenario {
        const char *name;
        std::function<void(Waits &)> setUp;
        // Run at the tick that handled the first due event, with that tick's time in ms.
        std::function<void(Waits &, int64_t)> afterFirst;
    };
    const KRCPtEvent connect = KRC::KRCPtEventConnectKR, verify = KRC::KRCPtEventVerifyConnect,
                     meeting = KRC::KRCPtEventStartMeeting, join = KRC::KRCPtEventJoinMeeting;
    const std::vector<Scenario> scenarios = {
        {"one wait of each limit",
         [&](Waits &w) {
             w.Wait(connect, 0);
             w.Wait(verify, 0);
             w.Wait(meeting, 0);
         },
         {}},
        {"a short wait started after a long one",
         [&](Waits &w) {
             w.Wait(connect, -30'000);
             w.Wait(verify, 0);
         },
         {}},
        {"a wait started again",
         [&](Waits &w) {
             w.Wait(meeting, -15'000);
             w.Wait(meeting, 0);
         },
         {}},
        {"the earliest wait answered",
         [&](Waits &w) {
             w.Wait(join, -5'000);
             w.Wait(meeting, 0);
             w.Receive(join);
         },
         {}},
        {"a short wait started when a long one is handled",
         [&](Waits &w) {
             w.Wait(meeting, 0);
             w.Wait(connect, 0);
         },
         [&](Waits &w, int64_t ms) { w.Wait(verify, ms); }},
        {"every event waiting, started over the last nine seconds",
         [&](Waits &w) {
             for (uint32_t e = KRC::KRCPtEventVRTRecord; e >= 1; --e)
                 w.Wait(static_cast<KRCPtEvent>(e), -1000 * static_cast<int64_t>(e % 10));
         },
         {}},
    };
    // Ticks of 150 ms, and ticks that fall on the whole seconds the limits end at.
    const int64_t steps[] = {150, 1000};
    for (const Scenario &s : scenarios) {
        for (const int64_t step : steps) {
            for (const int64_t direction : {1, -1}) {
                SCOPED_TRACE(std::string(s.name) + ", ticks of " + std::to_string(step) + " ms" +
                             (direction < 0 ? ", the clock going back" : ""));
                Waits w;
                s.setUp(w);
                bool first = true;
                for (int64_t ms = 0; std::llabs(ms) <= 160'000; ms += direction * step) {
                    KRCPtEvent expected = KRC::KRCPtEventUnknown, got = KRC::KRCPtEventUnknown;
                    int64_t seconds = 0;
                    const bool plainDue = w.PlainDue(At(ms), expected);
                    ASSERT_EQ(KRCPendingResponses::FirstDue(w.object, At(ms), got, seconds), plainDue)
                        << "at " << ms << " ms";
                    if (!plainDue) continue;
                    ASSERT_EQ(got, expected) << "at " << ms << " ms";
                    EXPECT_EQ(seconds, std::llabs((At(ms) - w.plain[got]).InSeconds()));
                    w.Receive(got); // what the session does with it
                    if (first && s.afterFirst) s.afterFirst(w, ms);
                    first = false;
                }
                EXPECT_TRUE(w.plain.empty()) << w.plain.size() << " never came due";
            }
        }
    }
}

} // namespace pending_responses_test
