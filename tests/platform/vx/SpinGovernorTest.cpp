// The I/O thread's decision to poll on after a burst: it spins while spinning finds work, sleeps at
// once after spins that found nothing (longer after each further one), gives spinning up when the
// thread loses its core, and never spins more than its share of the wall time.

#include <gtest/gtest.h>

#include <algorithm>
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
