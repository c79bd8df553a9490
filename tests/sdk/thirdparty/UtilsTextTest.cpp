/*
 * Checks the text helpers of Utils and the mapping of core results to SDK errors. Small tables fix
 * the edge cases, random texts compare the e-mail scanner with a regular expression, and strings
 * of a million characters check that length does no harm. The helpers are called as static
 * functions, and no test depends on another.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "Internal/CoreResult.h"
#include "KRCSDKError.h"
#include "Utils.h"

using KRCSDK::Utils;

namespace {

// One bad sequence makes the whole count 0 instead of stopping there: "a\x80z" gives 0, not 1. A
// result of 0 therefore stands for empty as well as malformed text. The case with a NUL passes its
// length of 5 explicitly, since std::string would otherwise end at the NUL itself.
TEST(UtilsText, CountsCodePointsOfValidUtf8Only) {
    struct Case {
        std::string text;
        uint64_t count;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9\xC3\xA8\xC3\xAA", 3}, // three two-byte letters
        {"\xF0\x9F\x91\x8D ok", 4},      // a four-byte emoji
        {"\xEF\xBB\xBFx", 2},            // a byte-order mark counts
        {std::string("ab\0cd", 5), 2},   // up to the first NUL
        {"a\x80z", 0},                   // lone continuation byte
        {"\xC0\xAF", 0},                 // overlong
        {"\xED\xA0\x80", 0},             // surrogate
        {"\xF4\x90\x80\x80", 0},         // above U+10FFFF
        {"abc\xE2\x82", 0},              // cut off at the end
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utils::CalcUTF8CharacterSize(Pmx::CStringT<char>(c.text)), c.count) << c.text;
}

TEST(UtilsText, FindsEmailAddressesInFreeText) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Utils::SplitEmailsFromString("ann@example.com;bob.x+1@mail.example.org thanks"),
              (V{"ann@example.com", "bob.x+1@mail.example.org"}));
    // The first has no dot after the "@", the second a one-letter ending where two are required.
    EXPECT_EQ(Utils::SplitEmailsFromString("a@localhost and b@host.c"), V{});
    EXPECT_EQ(Utils::SplitEmailsFromString("no address here"), V{});
}

// The scanner finds what the address pattern finds, on texts made of the characters that decide a match: word and
// non-word characters of both parts, dots, "@", separators.
TEST(UtilsText, EmailAddressesAreThoseThePatternMatches) {
    const std::regex pattern(R"(\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}\b)");
    // "@" and "." are repeated to make near-matches more frequent: of 17 characters, two are "@"
    // and three are dots.
    const std::string alphabet = "ab9Z_.%+-@@..; ,\xC3";
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(20261229);
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 24, ' ');
        for (char &c : text)
            c = alphabet[random() % alphabet.size()];
        std::vector<std::string> expected;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
            expected.push_back(it->str());
        ASSERT_EQ(Utils::SplitEmailsFromString(text), expected) << '"' << text << '"';
    }
}

// A text from the application may be long; nothing about its length may bring the program down.
TEST(UtilsText, LongTextsAreReadInOnePass) {
    // 1,048,576 letters: a matcher that recurses for each character, as some std::regex
    // implementations do, can exhaust the stack on this.
    const std::string run(1 << 20, 'a');
    EXPECT_EQ(Utils::SplitEmailsFromString(run + "@example.com"), std::vector<std::string>{run + "@example.com"});
    EXPECT_TRUE(Utils::SplitEmailsFromString(run + "@" + run).empty());
    std::string dots;
    for (int i = 0; i < 100000; ++i)
        dots += "a@b.";
    EXPECT_EQ(Utils::SplitEmailsFromString(dots + "cc").size(), 1u);
    EXPECT_TRUE(Utils::IsDigitNumberLeading("1" + run));
    EXPECT_FALSE(Utils::IsDigitNumberLeading("1" + run + "\n"));
    EXPECT_TRUE(Utils::IsKaloMeeting("1" + run));
}

// A line break, "\n" or "\r", spoils the digit-leading check, but "123456789\n" still passes as a
// meeting. Texts starting with a digit pass from nine characters in this table and fail at eight;
// those made of letters pass at five and fail at four.
TEST(UtilsText, MeetingNumbersAndNames) {
    struct Case {
        const char *text;
        bool digitLeading;
        bool meeting;
    } cases[] = {
        {"123", true, false},   {"a123", false, false},     {"1\n2", false, false},    {"1\r2", false, false},
        {"", false, false},     {"123456789", true, true},  {"12345678", true, false}, {"abcde", false, true},
        {"abcd", false, false}, {"0 and more", true, true}, {"9\t\v\f", true, false},  {"123456789\n", false, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utils::IsDigitNumberLeading(c.text), c.digitLeading) << c.text;
        EXPECT_EQ(Utils::IsKaloMeeting(c.text), c.meeting) << c.text;
    }
}

TEST(ResultCodes, OnlyACoreOneIsSuccess) {
    EXPECT_EQ(KRCSDK::ConvertKRCErrorToSDKError(KRCSDK::kKRCRequestSent), KRCSDK::KRCSDKErrorSuccess);
    // Neither 0 nor other nonzero numbers mean success, so a core result must not be tested for
    // truth. A bool works because true converts to 1.
    for (int core : {0, 2, -1, 221})
        EXPECT_EQ(KRCSDK::ConvertKRCErrorToSDKError(core), KRCSDK::KRCSDKErrorFailed);
    EXPECT_EQ(KRCSDK::ConvertKRCErrorToSDKError(true), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(KRCSDK::ConvertKRCErrorToSDKError(false), KRCSDK::KRCSDKErrorFailed);
}

} // namespace
