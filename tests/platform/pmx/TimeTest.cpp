/*
 * Covers calendar conversion, time parsing, optional values and timers driven by a test clock.
 * CTime works in whole seconds and Time in microseconds, both counted here from the start of 1970
 * UTC. They treat bad dates differently: CTime gives -1 for a month or day outside its basic range
 * but rolls 31 February forward, while Time's parser gives 0 for both. The timer test moves time
 * by hand through TestClock, so it needs no real waiting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <pmx/OptionalField.h>
#include <pmx/TestClock.h>
#include <pmx/Time.h>
#include <pmx/Timer.h>

using Pmx::CTime;
using Pmx::Time;
using Pmx::TimeDelta;

TEST(CTime, ValidatesDateFields) {
    struct Case { int y, mo, d, h, mi, s; int64_t expected; };
    const Case cases[] = {
        {1969, 12, 31, 23, 59, 59, -1}, {2024, 0, 1, 0, 0, 0, -1}, {2024, 13, 1, 0, 0, 0, -1},
        {2024, 1, 0, 0, 0, 0, -1},      {2024, 1, 32, 0, 0, 0, -1}, {1970, 1, 1, 0, 0, 0, 0},
        {2024, 3, 5, 7, 8, 9, 1709622489},
        // 31 February is normalised to 3 March (2023 is not a leap year).
        {2023, 2, 31, 0, 0, 0, 1677801600},
        // Hours pass unvalidated and roll over.
        {1970, 1, 1, 25, 0, 0, 90000},
    };
    // The day is checked against 1 to 31 whatever the month, which is why 31 February gets through
    // to be normalised. Hour 25 on the first day gives 25 * 3600 = 90000.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        EXPECT_EQ(CTime(c.y, c.mo, c.d, c.h, c.mi, c.s, 0).GetTime(), c.expected);
    }
}

TEST(Time, ExplodeAndParse) {
    // Before 1970: the millisecond stays within 0-999.
    const Time before = Time::FromMicrosecondsSinceEpoch(-1500); // 1969-12-31 23:59:59.9985
    Time::Exploded e;
    before.Explode(false, &e);
    EXPECT_EQ(e.year, 1969);
    EXPECT_EQ(e.second, 59);
    // -1500 microseconds is second -1 plus 998500 microseconds, so rounding down gives 998.
    // Truncating towards zero would give a negative millisecond.
    EXPECT_EQ(e.millisecond, 998);

    struct Case { const char* text; int64_t expectedUs; };
    // Offsets are subtracted to reach UTC: 09:08:09+02:00 and 02:08:09-0500 both become 07:08:09.
    // Refused text yields 0, the same value as the epoch itself.
    const Case cases[] = {
        {"2024-03-05T07:08:09Z", 1709622489000000LL},
        {"2024-03-05T07:08:09.010Z", 1709622489010000LL},
        {"2024-03-05T09:08:09+02:00", 1709622489000000LL},
        {"2024-03-05T02:08:09-0500", 1709622489000000LL},
        {"Tue, 05 Mar 2024 07:08:09 GMT", 1709622489000000LL},
        {"Thu, 29 Feb 2024 00:00:00 GMT", 1709164800000000LL},
        {"2024-02-29T00:00:00Z", 1709164800000000LL},
        {"not a time", 0},
        {"2024-13-05T07:08:09Z", 0},
        {"2024-02-31T07:08:09Z", 0},
        {"2023-02-29T00:00:00Z", 0},
        {"2024-04-31T00:00:00Z", 0},
        {"Sat, 31 Feb 2024 07:08:09 GMT", 0},
        {"2024-03-05T07:08:09+-5:00", 0},
        {"2024-03-05T07:08:09+05:-1", 0},
        {"2024-03-05T07:08:09+5", 0},
        {"2024-03-05T 7:08:09Z", 0},
        {"Tue, 05 Mar 2024 07:08:09 GMT junk", 0},
        {"Tue, 05 Mar 2024 07:08:09 GMTx", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Time::FromStringT(Pmx::CStringT<char>(c.text)).ToMicrosecondsSinceEpoch(), c.expectedUs);
    }
}

TEST(OptionalField, AssignmentMarksPresent) {
    Pmx::OptionalField<int> f;
    EXPECT_FALSE(f.has_value());
    f = 5;
    EXPECT_TRUE(f.has_value());
    EXPECT_EQ(f.Get(), 5);
    // The copy carries the value and its presence, yet stays independent: resetting g leaves f
    // set, so the two then differ.
    Pmx::OptionalField<int> g(f);
    EXPECT_EQ(g, f);
    g.reset();
    EXPECT_NE(g, f);
}

namespace {
struct CountingProc : Pmx::CTimerProc {
    int fired = 0;
    void OnTimer(void*, unsigned int, Pmx::RunLoopTimerRef, unsigned long) override { ++fired; }
};
} // namespace

TEST(TestClock, DrivesTimersAndNow) {
    // Created before the first Time::Now() and SetTimer, so that both the start time and the timer
    // follow this clock.
    Pmx::TestClock clock;
    const Time start = Time::Now();
    CountingProc proc;
    Pmx::CTimerID timer;
    timer.SetTimer(150, &proc);
    timer.SetTimer(150, &proc); // restarting leaves one timer
    EXPECT_EQ(clock.TimerCount(), 1u);
    // One millisecond short of the period, so the next step of 1 lands exactly on the first
    // firing.
    clock.Advance(TimeDelta::FromMilliseconds(149));
    EXPECT_EQ(proc.fired, 0);
    clock.Advance(TimeDelta::FromMilliseconds(1));
    EXPECT_EQ(proc.fired, 1);
    // One large step delivers every firing that falls within it: 3000 / 150 = 20, added to the
    // earlier one makes 21.
    clock.Advance(TimeDelta::FromSeconds(3));
    EXPECT_EQ(proc.fired, 21);
    EXPECT_EQ((Time::Now() - start).InMilliseconds(), 3150);
    timer.KillTimer();
    // Killing a timer that is already stopped must be harmless.
    timer.KillTimer();
    EXPECT_EQ(clock.TimerCount(), 0u);
    clock.Advance(TimeDelta::FromSeconds(1));
    EXPECT_EQ(proc.fired, 21);
}
