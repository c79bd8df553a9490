/*
 * Checks the conversions between decimal text and integers at the edges of each integer type. The
 * parsers report success through their return value and write the number to an output argument, so
 * the tests preload that argument with a marker and check that refused text leaves it alone. The
 * last test feeds formatted text back through the parser.
 */
#include <gtest/gtest.h>

#include <pmx/StringNumber.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Pmx::CStringT;

TEST(StringNumber, OnlyAWholeDecimalThatFitsConverts) {
    // When an ok flag is false, the value beside it is only a filler and is not compared.
    struct Case {
        const char *text;
        bool ok32;
        int32_t value32;
        bool ok64;
        int64_t value64;
    };
    // The two widths part at 2147483648, one above INT32_MAX: the 32-bit parser refuses it while
    // the 64-bit one accepts it. Likewise 9223372036854775808 is one above INT64_MAX, so both
    // refuse it.
    const std::vector<Case> cases = {
        {"0", true, 0, true, 0},
        {"3600", true, 3600, true, 3600},
        {"-42", true, -42, true, -42},
        {"+7", true, 7, true, 7},
        {"2147483647", true, 2147483647, true, 2147483647},
        {"-2147483648", true, INT32_MIN, true, -2147483648LL},
        {"2147483648", false, 0, true, 2147483648LL},
        {"9223372036854775807", false, 0, true, INT64_MAX},
        {"9223372036854775808", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"+", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"+-5", false, 0, false, 0},
        {" 12", false, 0, false, 0},
        {"12 ", false, 0, false, 0},
        {"12a", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"1.5", false, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // No row contains 99, so finding it afterwards shows that nothing was written.
        int32_t v32 = 99;
        EXPECT_EQ(Pmx::StringToInt(CStringT<char>(c.text), v32), c.ok32);
        EXPECT_EQ(v32, c.ok32 ? c.value32 : 99) << "a refused text leaves the value as it was";
        int64_t v64 = 99;
        EXPECT_EQ(Pmx::StringToInt64(CStringT<char>(c.text), v64), c.ok64);
        EXPECT_EQ(v64, c.ok64 ? c.value64 : 99);
    }
}

TEST(StringNumber, AnUnsignedNumberTakesNoMinusAndFitsInThirtyTwoBits) {
    const std::vector<std::pair<const char *, bool>> cases = {
        {"0", true},   {"30", true},  {"+30", true}, {"4294967295", true}, {"4294967296", false},
        {"-1", false}, {"-0", false}, {"", false},   {"30 min", false},
    };
    for (const auto &[text, ok] : cases) {
        SCOPED_TRACE(text);
        uint32_t v = 1440;
        EXPECT_EQ(Pmx::StringToUInt(CStringT<char>(text), v), ok);
        if (ok)
            EXPECT_EQ(std::to_string(v), std::string(text[0] == '+' ? text + 1 : text));
        else
            EXPECT_EQ(v, 1440u) << "a refused text leaves the value as it was";
    }
}

TEST(StringNumber, Int64ToStringRoundTripsTheExtremes) {
    for (const int64_t n : {int64_t{0}, int64_t{-1}, INT64_MIN, INT64_MAX}) {
        // Starting with old text shows that the result replaces it; appending would give "old0"
        // for zero, which does not parse.
        CStringT<char> text("old");
        Pmx::Int64ToString(n, text);
        int64_t back = 0;
        ASSERT_TRUE(Pmx::StringToInt64(text, back)) << text.str();
        EXPECT_EQ(back, n);
    }
    // The exact text is checked too, since a round trip alone would miss a formatting mistake that
    // the parser happened to accept.
    CStringT<char> text;
    Pmx::Int64ToString(-1234567890123LL, text);
    EXPECT_EQ(text.str(), "-1234567890123");
}
