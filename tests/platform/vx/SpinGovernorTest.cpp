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

// A governor that spins only beside other work: on a core of its own (the thread waits for it now and then, for a
// moment) every burst sleeps at once; when the thread waits for a good part of the time, in some windows all through
// and in others not at all, as beside a busy loop, it spins (and backs off after misses as any governor does); a few
// windows after the waiting stops, or once the system does not say, it sleeps at once again.
TEST(SpinGovernor, OneThatSpinsOnlyBesideOtherWorkFollowsTheThreadsWaitForItsCore) {
    SpinGovernor always;
    EXPECT_FALSE(always.ProbeDue(0)); // it never looks

    SpinGovernor g(SpinGovernor::kMaxSpinNs, SpinGovernor::When::Contended);
    const int64_t window = SpinGovernor::kProbeNs;
    int64_t now = 0, delay = 0;
    // The windows, each with the share (per cent) of it the thread waited; whether the burst after each spins.
    const auto windows = [&](std::vector<int64_t> waitedPercent) {
        std::vector<int> spins;
        for (const int64_t waited : waitedPercent) {
            now += window;
            delay += window * waited / 100;
            EXPECT_TRUE(g.ProbeDue(now));
            g.SawRunDelay(now, delay);
            EXPECT_FALSE(g.ProbeDue(now + window - 1)); // looked at again only a window later
            spins.push_back(g.Budget(now) > 0 ? 1 : 0);
        }
        return spins;
    };
    EXPECT_TRUE(g.ProbeDue(now));
    g.SawRunDelay(now, delay);
    EXPECT_EQ(g.Budget(now), 0); // one look says nothing of a window yet

    EXPECT_EQ(windows({0, 0, 2, 0, 5, 5, 5, 5, 5, 5}), (std::vector<int>(10, 0))) << "a core of its own";
    EXPECT_EQ(windows({100, 0, 100, 0, 0, 30, 30}), (std::vector<int>{1, 1, 1, 1, 1, 1, 1})) << "beside a busy loop";
    // Spinning beside other work still backs off after a miss.
    g.Miss(5 * kUs);
    EXPECT_EQ(g.Budget(now += kUs), 0);
    EXPECT_GT(g.Budget(now += kUs), 0);
    const std::vector<int> after = windows({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(after.front(), 1) << "one quiet window is not a core of its own yet";
    EXPECT_EQ(after.back(), 0) << "the waiting stopped";
    EXPECT_TRUE(std::is_sorted(after.rbegin(), after.rend())) << "stops once, for good";

    // A run delay the system does not give counts as a core of its own, and the window after it says nothing.
    windows({100, 100});
    now += window;
    g.SawRunDelay(now, -1);
    EXPECT_EQ(g.Budget(now), 0);
    EXPECT_EQ(windows({100, 100}), (std::vector<int>{0, 1}));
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
