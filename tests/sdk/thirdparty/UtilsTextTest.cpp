#include <gtest/gtest.h>

#include "Internal/CoreResult.h"
#include "KRCSDKError.h"
#include "Utils.h"

using KRCSDK::Utils;

namespace {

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
    EXPECT_EQ(Utils::SplitEmailsFromString("a@localhost and b@host.c"), V{});
    EXPECT_EQ(Utils::SplitEmailsFromString("no address here"), V{});
}

TEST(UtilsText, MeetingNumbersAndNames) {
    struct Case {
        const char *text;
        bool digitLeading;
        bool meeting;
    } cases[] = {
        {"123", true, false},      {"a123", false, false}, {"1\n2", false, false},
        {"1\r2", false, false},    {"", false, false},     {"123456789", true, true},
        {"12345678", true, false}, {"abcde", false, true}, {"abcd", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utils::IsDigitNumberLeading(c.text), c.digitLeading) << c.text;
        EXPECT_EQ(Utils::IsKaloMeeting(c.text), c.meeting) << c.text;
    }
}

TEST(ResultCodes, OnlyACoreOneIsSuccess) {
    EXPECT_EQ(KRCSDK::ConvertKRCErrorToSDKError(KRCSDK::kKRCRequestSent), KRCSDK::KRCSDKErrorSuccess);
    for (int core : {0, 2, -1, 221})
        EXPECT_EQ(KRCSDK::ConvertKRCErrorToSDKError(core), KRCSDK::KRCSDKErrorFailed);
    EXPECT_EQ(KRCSDK::ConvertKRCSentToSDKError(true), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(KRCSDK::ConvertKRCSentToSDKError(false), KRCSDK::KRCSDKErrorFailed);
}

} // namespace
