/*
 * Checks the helpers that turn bit sets, booleans and weak references into values for text output.
 * The set texts name the known bits first and then report a leftover, and the two reset helpers
 * show the same scheme in single steps: each takes bits out of the caller's variable and reports
 * on what it took.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Util/KRCTextUtil.h"

using namespace KRC;

TEST(BitSetTexts, MeetingSummaryCapabilities) {
    struct Case {
        int value;
        const char *text;
    };
    // Only bit 0 has a name here. A leftover is mentioned just for negative values, so 2 gives an
    // empty text; INT32_MIN lacks bit 0, so its text begins with the separator.
    const Case cases[] = {
        {0, ""},
        {1, "LeaveMeeting"},
        {2, ""},
        {-1, "LeaveMeeting, other unsupport capabilities"},
        {INT32_MIN, ", other unsupport capabilities"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringFromMeetingSummaryCapabilitiesFromKR(c.value).str(), c.text) << c.value;
}

TEST(BitSetTexts, VeritorOptionsAndSwitchActions) {
    struct Case {
        long long value;
        const char *options;
        const char *actions;
    };
    // Leftovers are printed in decimal: 0x160 is 0x100 + 0x40 + 0x20, all named as options, but as
    // an action it is the unknown 352.
    const Case cases[] = {
        {0, "None", "None"},
        {0x1, " +Unsupported:(1)", " +TurnOff"},
        {0x3, " +Unsupported:(3)", " +TurnOff +TurnOn"},
        {0x6, " +Unsupported:(6)", " +TurnOn +Unsupported:(4)"},
        {0x21, " +SmartSummary +Unsupported:(1)", " +TurnOff +Unsupported:(32)"},
        {0x60, " +SmartSummary +Query", " +Unsupported:(96)"},
        {0x160, " +SmartSummary +Query +SmartRecording", " +Unsupported:(352)"},
        {0x200, " +Unsupported:(512)", " +Unsupported:(512)"},
        // A negative set names its known bits only; the rest is not reported.
        {-1, " +SmartSummary +Query +SmartRecording", " +TurnOff +TurnOn"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StringifyVeritorOption(c.value).str(), c.options) << c.value;
        EXPECT_EQ(StringifyVeritorSwitchAction(c.value).str(), c.actions) << c.value;
    }
}

TEST(BitSetTexts, ResetHelpers) {
    long long value = 0x21;
    // Returns the bits it removed: 0x21 gives 0x20 and keeps 0x1, and the absent 0x40 gives 0 and
    // changes nothing.
    EXPECT_EQ(ValueResetBit(value, 0x20), 0x20);
    EXPECT_EQ(value, 0x1);
    EXPECT_EQ(ValueResetBit(value, 0x40), 0);
    EXPECT_EQ(value, 0x1);
    EXPECT_EQ(ValueResetRemainBit(value).str(), " +Unsupported:(1)");
    EXPECT_EQ(value, 0);

    // A negative leftover produces no text but is still set to 0.
    long long negative = -5;
    EXPECT_EQ(ValueResetRemainBit(negative).str(), "");
    EXPECT_EQ(negative, 0);
}

TEST(SmallTexts, BoolAndWeakAddress) {
    EXPECT_EQ(StringFromBool(0).str(), "false");
    EXPECT_EQ(StringFromBool(1).str(), "true");
    EXPECT_EQ(StringFromBool(2).str(), "true");
    EXPECT_EQ(StringFromBool(-1).str(), "true");

    EXPECT_EQ(GetRawPtr(std::weak_ptr<void>()), nullptr);
    auto object = std::make_shared<int>(7);
    std::weak_ptr<void> ref = object;
    EXPECT_EQ(GetRawPtr(ref), object.get());
    EXPECT_EQ(object.use_count(), 1); // the temporary strong reference is gone again
    object.reset();
    EXPECT_EQ(GetRawPtr(ref), nullptr);
}
