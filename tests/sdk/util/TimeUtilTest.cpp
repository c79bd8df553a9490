/*
 * Compares formatted UTC times and printed optional integers with exact texts.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Util/KRCTimeUtil.h"

TEST(TimeUtil, UtcTextAndOptionalInt) {
    struct Case { int64_t us; const char* text; };
    // Times before the epoch borrow from the previous second: -1000 microseconds is one
    // millisecond before midnight, hence 23:59:59.999 of the day before.
    const Case cases[] = {
        {1709622489010000LL, "2024-03-05T07:08:09.010Z"},
        {0, "1970-01-01T00:00:00.000Z"},
        {-1000, "1969-12-31T23:59:59.999Z"},
        {-86400000000LL * 365, "1969-01-01T00:00:00.000Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KRC::PmxTimeToUTCString(Pmx::Time::FromMicrosecondsSinceEpoch(c.us)).str(), c.text);

    std::ostringstream os;
    Pmx::OptionalField<int> absent, five(5), negative(-3);
    KRC::operator<<(os, absent);
    EXPECT_EQ(os.str(), "");
    KRC::operator<<(os, five);
    KRC::operator<<(os, negative);
    EXPECT_EQ(os.str(), "{ 5}{ -3}");
}
