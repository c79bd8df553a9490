// The I/O thread's decision to poll on after a burst: it spins while spinning finds work, sleeps at
// once after spins that found nothing (longer after each further one), gives spinning up when the
// thread loses its core, and never spins more than its share of the wall time; a governor may spin
// only while its thread shares the core with other work.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "SpinGovernor.h"

using tnx::SpinGovernor;

namespace SpinGovernorTest {

constexpr int64_t kUs = 1000;

// The bursts, from now on, after which the governor sleeps at once (0) or spins (1).
std::vector<int> Pattern(SpinGovernor &g, int64_t &now, int bursts) {
    std::vector<int> out;
    for (int i = 0; i < bursts; ++i) {
        now += 100 * kUs;
        out.push_back(g.Budget(now) > 0 ? 1 : 0);
        if (out.back()) g.Hit(kUs); // spins that happen find work: they end any back-off
    }
    return out;
}

TEST(SpinGovernor, MissesInARowSleepTwiceAsLongEachAndAHitSpinsAgainAtOnce) {
    SpinGovernor g;
    int64_t now = 0;
    ASSERT_GT(g.Budget(now), 0);
    g.Miss(50 * kUs);
    EXPECT_EQ(Pattern(g, now, 3), (std::vector<int>{0, 1, 1}));

    // Three misses in a row: 1, then 3, then 7 bursts without a spin between the probes.
    for (int miss = 0; miss < 3; ++miss) {
        now += 100 * kUs;
        ASSERT_GT(g.Budget(now), 0);
        g.Miss(50 * kUs);
        for (int skipped = 0; g.Budget(now += 100 * kUs) == 0; ++skipped)
            if (skipped > 100) FAIL() << "never spins again";
        g.Hit(kUs);
    }
    // A long run of misses ends at one probe in 64 bursts, not fewer.
    int spinsLater = 0;
    for (int i = 0; i < 640; ++i) {
        now += 100 * kUs;
        if (g.Budget(now) > 0) {
            spinsLater += i >= 320;
            g.Miss(5 * kUs);
        }
    }
    EXPECT_EQ(spinsLater, 5);
}

TEST(SpinGovernor, LosingTheCoreWhileSpinningSleepsForTheLongestBackOff) {
    SpinGovernor g;
    int64_t now = 0;
    ASSERT_GT(g.Budget(now), 0);
    g.Preempted(3 * kUs);
    int sleeps = 0;
    while (g.Budget(now += 100 * kUs) == 0)
        ++sleeps;
    EXPECT_EQ(sleeps, (1 << SpinGovernor::kMaxSkipShift) - 1);
}

// A governor that spins only beside other work: on a core of its own (the thread hardly waits for it) every burst
// sleeps at once; once the thread waited for its core for its share of a probe window it spins (and backs off after
// misses as any governor does); when the waiting stops, or the system does not say, it sleeps at once again.
TEST(SpinGovernor, OneThatSpinsOnlyBesideOtherWorkFollowsTheThreadsWaitForItsCore) {
    SpinGovernor always;
    EXPECT_FALSE(always.ProbeDue(0)); // it never looks

    SpinGovernor g(SpinGovernor::kMaxSpinNs, SpinGovernor::When::Contended);
    const int64_t window = SpinGovernor::kProbeNs;
    const int64_t share = window * SpinGovernor::kContendedPercent / 100;
    int64_t now = 0, delay = 0;
    const auto probe = [&](int64_t waited) {
        now += window;
        delay += waited;
        EXPECT_TRUE(g.ProbeDue(now));
        g.SawRunDelay(now, delay);
        EXPECT_FALSE(g.ProbeDue(now + window - 1)); // looked at again only a window later
    };
    EXPECT_TRUE(g.ProbeDue(now));
    g.SawRunDelay(now, delay);
    EXPECT_EQ(g.Budget(now), 0); // one look says nothing of a window yet

    struct Step {
        const char *what;
        int64_t waited; // of the window that just ended
        bool spins;
    };
    const Step steps[] = {
        {"a core of its own", 0, false},
        {"a little less than its share", share - 1, false},
        {"its share", share, true},
        {"a third of the window", window / 3, true},
        {"the waiting stops", 0, false},
        {"waiting again", window / 2, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        probe(step.waited);
        EXPECT_EQ(g.Budget(now) > 0, step.spins);
    }
    // Spinning beside other work still backs off after a miss.
    g.Miss(5 * kUs);
    EXPECT_EQ(g.Budget(now += kUs), 0);
    EXPECT_GT(g.Budget(now += kUs), 0);
    // A run delay the system does not give counts as a core of its own.
    now += window;
    g.SawRunDelay(now, -1);
    EXPECT_EQ(g.Budget(now), 0);
    probe(window / 2); // the window after an unknown end says nothing either
    EXPECT_EQ(g.Budget(now), 0);
    probe(window / 2);
    EXPECT_GT(g.Budget(now), 0);
}

TEST(SpinGovernor, TheThreadsRunDelayIsReadWhereTheSystemGivesIt) {
    const int64_t first = SpinGovernor::RunDelayNs();
    if (first < 0) GTEST_SKIP() << "no scheduler statistics for threads here";
    EXPECT_GE(SpinGovernor::RunDelayNs(), first); // it only grows
    // Another thread reads its own.
    int64_t other = -2;
    std::thread([&] { other = SpinGovernor::RunDelayNs(); }).join();
    EXPECT_GE(other, 0);
}

TEST(SpinGovernor, TheWindowFollowsTheWaitsThatPaidAndSpinningKeepsToItsShare) {
    SpinGovernor g;
    int64_t now = 0;
    // Answers after 2 µs: the window narrows to its floor.
    for (int i = 0; i < 50; ++i) {
        ASSERT_GT(g.Budget(now += 10 * kUs), 0);
        g.Hit(2 * kUs);
    }
    EXPECT_EQ(g.Budget(now += 10 * kUs), SpinGovernor::kMinSpinNs);
    g.Hit(2 * kUs);
    // Answers after 40 µs: it widens up to the ceiling.
    for (int i = 0; i < 50; ++i) {
        ASSERT_GT(g.Budget(now += 50 * kUs), 0);
        g.Hit(40 * kUs);
    }
    EXPECT_EQ(g.Budget(now += 50 * kUs), SpinGovernor::kMaxSpinNs);
    g.Hit(40 * kUs);

    // Work that always comes, but only after long spins: in one share window the spins stop once
    // they have taken their share of it, and start again in the next window.
    now += SpinGovernor::kShareWindowNs; // a new share window starts here
    int64_t spent = 0;
    const int64_t windowEnd = now + SpinGovernor::kShareWindowNs;
    for (; now < windowEnd - 50 * kUs; now += 50 * kUs) {
        const int64_t budget = g.Budget(now);
        if (budget == 0) continue;
        g.Hit(budget);
        spent += budget;
    }
    EXPECT_LE(spent, SpinGovernor::kShareWindowNs * SpinGovernor::kMaxSharePercent / 100);
    EXPECT_GT(spent, SpinGovernor::kShareWindowNs * SpinGovernor::kMaxSharePercent / 100 - 50 * kUs);
    EXPECT_GT(g.Budget(windowEnd + kUs), 0);
}

// A governor with a narrower ceiling (the owner's loop while a peer streams) keeps to it however long the waits
// that paid were, and a ceiling below the floor is the floor.
TEST(SpinGovernor, ANarrowerCeilingHoldsWhateverTheWaitsThatPaid) {
    for (const int64_t ceiling : {int64_t(8 * kUs), int64_t(1 * kUs)}) {
        SCOPED_TRACE(ceiling);
        SpinGovernor g(ceiling);
        const int64_t expected = std::max(ceiling, SpinGovernor::kMinSpinNs);
        int64_t now = 0;
        for (int i = 0; i < 50; ++i) {
            const int64_t budget = g.Budget(now += 100 * kUs);
            ASSERT_GT(budget, 0);
            ASSERT_LE(budget, expected);
            g.Hit(budget); // work came at the very end of each spin
        }
        EXPECT_EQ(g.Budget(now += 100 * kUs), expected);
    }
}

} // namespace SpinGovernorTest
