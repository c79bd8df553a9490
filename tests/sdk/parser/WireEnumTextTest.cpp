// Log texts of wire enumeration values and the wire-to-SDK value conversions.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include <pmx/Logging.h>

#include "Parser/KRCParser.h"

namespace wire_enum_text_test {

using namespace KRC;

namespace {
// Checks KRCParser's conversions with tables: wire names to camel case, wire numbers to log text,
// and wire numbers to SDK values. A row holds an input and its expected result, and where
// functions differ by row they are wrapped in std::function, so that static functions, calls on a
// parser object and casting wrappers run through one loop. The last test looks at the log instead
// of the return value, to see which inputs are reported. Rows sit mostly at the edges of a range,
// in its gaps and at the limits of int.
const int kMaxSentinel = INT_MAX;
// Protobuf's C++ generator gives open enumerations sentinel values at both limits of int. The
// converters do not treat them alike: layout and screen return -1 for a sentinel, the audio type
// returns 0.
const int kMinSentinel = INT_MIN;

// The converters take the wire enumerations; the tables hold the numbers the room may send.
Pmx::CStringT<char> ThumbPosition(int v) {
    // An int does not convert to an enumeration implicitly, so the cast is what lets this function
    // sit in a table of functions taking int.
    return KRCParser::StringFromVideoThumbPosition(wire::VideoThumbInfo_VideoThumbPosition(v));
}
int ScreenLayout(int v) { return KRCParser::ParseScreenLayout(wire::ScreenLayout(v)); }
} // namespace

// The rows fix these rules: the first character is upper-cased, later ones are lower-cased, and an
// underscore is dropped and upper-cases what follows. So "ActionType_Add" loses its inner capital
// and becomes "ActiontypeAdd". An underscore in first place counts as the first character, not as
// a separator, hence "_A" gives "_a".
TEST(CamelCase, Table) {
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"", ""},
        {"A", "A"},
        {"PT_START_MEETING", "PtStartMeeting"},
        {"All_PARTICIPANT", "AllParticipant"},
        {"ActionType_Add", "ActiontypeAdd"},
        {"LAUOUT_SHARED_CONTENT", "LauoutSharedContent"},
        {"A__B", "AB"},
        {"_A", "_a"},
        {"ABC_", "Abc"},
        {"a_b", "AB"},
    };
    // Both sides are compared as text; the std::string keeps EXPECT_EQ from comparing two char
    // pointers.
    for (const auto &c : cases)
        EXPECT_EQ(std::string(KRCParser::CamelCaseFromat(c.in).c_str()), c.out) << c.in;
}

// Fallback texts are not uniform, so each family has its own rows. Most give "unknown", the family
// and the number, but a pin video reason gives "Unknown(9)" and pin share warning 0 gives an empty
// text. Meeting events show a gap inside the range: 110 falls back, 112 has a name, 185 is the
// last name and 186 falls back again. Skin tone -1 prints as 4294967295, which is 2^32 - 1.
TEST(WireEnumText, NamesAndFallbacks) {
    using Fn = std::function<Pmx::CStringT<char>(int)>;
    const struct {
        const char *what;
        Fn fn;
        int value;
        const char *text;
    } cases[] = {
        {"pt event first", KRCParser::StringFromPTEvent, 0, "PtVerifyConnect"},
        {"pt event above", KRCParser::StringFromPTEvent, 151, "unknownPtEvent(151)"},
        {"pt event negative", KRCParser::StringFromPTEvent, -1, "unknownPtEvent(-1)"},
        {"audio type negative", KRCParser::StringFromAudioType, -1, "unknownAudioType(-1)"},
        {"audio type", KRCParser::StringFromAudioType, 1, "AudioTele"},
        {"thumb position gap", ThumbPosition, 5, "unknownVideoThumbPosition(5)"},
        {"thumb position", ThumbPosition, 12, "Downleft"},
        {"focus mode", KRCParser::StringFroMeetingShareFocusMode, 2, "AllParticipant"},
        {"meeting event invalid", KRCParser::StringFromMeetingEvent, -5, "unknownMeetingEvent(-5)"},
        {"meeting event hole", KRCParser::StringFromMeetingEvent, 110, "unknownMeetingEvent(110)"},
        {"meeting event after the hole", KRCParser::StringFromMeetingEvent, 112, "MtFocusMode"},
        {"meeting event last", KRCParser::StringFromMeetingEvent, 185, "MtFarEndAudioControlDeviceInfo"},
        {"meeting event above", KRCParser::StringFromMeetingEvent, 186, "unknownMeetingEvent(186)"},
        {"sentinel", KRCParser::StringFromScreenLayout, kMaxSentinel, "unknownScreenLayout(2147483647)"},
        {"pin share warning 0", KRCParser::StringFromPinShareWarningType, 0, ""},
        {"pin share warning 1", KRCParser::StringFromPinShareWarningType, 1, "your sharing cannot be annotated"},
        {"pin share warning 5", KRCParser::StringFromPinShareWarningType, 5, "unknownPinShareWarningType(5)"},
        {"calling status gap", KRCParser::StringFromRoomSystemCallingStatus, 3, "unknownRoomSystemCallingStatus(3)"},
        {"calling status 114", KRCParser::StringFromRoomSystemCallingStatus, 114, "exceeded free ports"},
        {"cannot pin share 0", KRCParser::StringFromCannotPinShareReason, 0, "unknownCannotPinShare(0)"},
        {"cannot pin share 2", KRCParser::StringFromCannotPinShareReason, 2, "not in Content-Only mode"},
        {"cannot pin video 8", KRCParser::StringFromCannotPinVideoReason, 8, "Local View Screen"},
        {"cannot pin video 9", KRCParser::StringFromCannotPinVideoReason, 9, "Unknown(9)"},
        // A negative code reads as its 32 bits unsigned.
        {"skin tone negative", KRCParser::StringFromHandSkinTone, -1, "unknownHandSkinTone(4294967295)"},
        {"skin tone", KRCParser::StringFromHandSkinTone, 6, "SkinTone6"},
        {"feedback", KRCParser::StringFromReactionFeedback, 6, "I am away"},
        {"help result", KRCParser::StringFromBreakoutSessionHelpResult, 3, "No Send"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
    for (const auto &c : cases)
        EXPECT_EQ(std::string(c.fn(c.value).c_str()), c.text) << c.what;
    // The last room-level event has a name of its own.
    EXPECT_EQ(std::string(KRCParser::StringFromPTEvent(150).c_str()).rfind("unknown", 0), std::string::npos);
}

TEST(WireEnumValue, ConversionsIncludingSentinels) {
    // Declared before the table because the lambdas in it hold this parser by reference.
    KRCParser p{"nnParseInitInfo"};
    using Fn = std::function<int(int)>;
    // Rejected values have no common result: share type 3 becomes 255, layout 13 becomes 0, and
    // participant event 4 becomes -1. For layouts and screens, 0 answers an ordinary unknown
    // number and -1 a sentinel. Audio types are renumbered, 0 to 1 and 1 to 2, with 0 left for
    // none. Capability 255 is cut to its low seven bits, 127, and capability 0 becomes 1.
    const struct {
        const char *what;
        Fn fn;
        int in;
        int out;
    } cases[] = {
        {"share type kept", [&](int v) { return p.ParseShareType(wire::ShareSource_ShareType(v)); }, 2, 2},
        {"share type unsupported", [&](int v) { return p.ParseShareType(wire::ShareSource_ShareType(v)); }, 3, 255},
        {"layout zero", ScreenLayout, 0, 0},
        {"layout kept", ScreenLayout, 12, 12},
        {"layout above", ScreenLayout, 13, 0},
        {"layout max sentinel", ScreenLayout, kMaxSentinel, -1},
        {"layout min sentinel", ScreenLayout, kMinSentinel, -1},
        {"screen confidence", KRCParser::ParseMeetingScreen, 100, 100},
        {"screen other", KRCParser::ParseMeetingScreen, 3, 0},
        {"screen sentinel", KRCParser::ParseMeetingScreen, kMinSentinel, -1},
        {"conf inst kept", [&](int v) { return p.ParseConfInstType(v); }, 3, 3},
        {"conf inst other", [&](int v) { return p.ParseConfInstType(v); }, kMaxSentinel, -1},
        {"privacy kept", [&](int v) { return p.ParsePrivacyAlertAction(static_cast<wire::PrivacyAlertAction>(v)); }, 4,
         4},
        {"privacy other", [&](int v) { return p.ParsePrivacyAlertAction(static_cast<wire::PrivacyAlertAction>(v)); }, 5,
         0},
        {"audio voip", [&](int v) { return p.AudioTypeFromMeetingAudioType(v); }, 0, 1},
        {"audio tele", [&](int v) { return p.AudioTypeFromMeetingAudioType(v); }, 1, 2},
        {"audio none", [&](int v) { return p.AudioTypeFromMeetingAudioType(v); }, 2, 0},
        {"audio sentinel", [&](int v) { return p.AudioTypeFromMeetingAudioType(v); }, kMaxSentinel, 0},
        {"audio other", [&](int v) { return p.AudioTypeFromMeetingAudioType(v); }, 7, 0},
        {"skin tone", KRCParser::HandSkinToneFromValue, 7, 0},
        {"feedback", KRCParser::ReactionFeedbackFromValue, 6, 6},
        {"participant event",
         [&](int v) { return p.ParseMeetingParticipantEvent(wire::OnUserChangedNOT_UserAction(v)); }, 4, -1},
        {"capability zero", KRCParser::ParseSmartCameraCapability, 0, 1},
        {"capability all", KRCParser::ParseSmartCameraCapability, 255, 127},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.fn(c.in), c.out) << c.what;
    // The result falls back to 1, not 0. With false, 4 gives 1; with true, the single bit 64 is
    // kept, while 3, which has two bits set, gives 1.
    EXPECT_EQ(KRCParser::ParseSmartCameraMask(false, 4), 1);
    EXPECT_EQ(KRCParser::ParseSmartCameraMask(true, 64), 64);
    EXPECT_EQ(KRCParser::ParseSmartCameraMask(true, 3), 1);
}

TEST(WireEnumValue, UnmappableValuesAreLogged) {
    // The minimum level outlives this test, so it is saved here and put back at the end. The
    // checks in between are EXPECTs, because a failing ASSERT would return before the level is
    // restored.
    const int old = logging::GetMinLogLevel();
    // Set explicitly, so the counts below do not depend on the level in force before.
    logging::SetMinLogLevel(1);
    KRCParser p{"nnParseInitInfo"};
    {
        // The inner block ends the capture before the old level returns.
        logging::ScopedLogCapture capture;
        p.ParseShareType(wire::ShareSource_ShareType(3));
        p.AudioTypeFromMeetingAudioType(7);
        p.AudioTypeFromMeetingAudioType(INT_MAX); // a sentinel is "no value", not a fault
        p.ParseMeetingParticipantEvent(wire::OnUserChangedNOT_UserAction(4));
        p.ParsePrivacyAlertAction(wire::PrivacyAlertAction(3));
        EXPECT_EQ(capture.Count("Unsupported ShareType(3)"), 1u);
        // Both 7 and INT_MAX convert to 0, so the return value cannot tell them apart; only 7 may
        // leave a line, hence one and not two.
        EXPECT_EQ(capture.Count("unknownAudioType("), 1u);
        EXPECT_EQ(capture.Count("parsing MeetingParticipantEvent, event = Unknown"), 1u);
        // Action 3 has a name, and the line carries that name instead of the number.
        EXPECT_EQ(capture.Count("parsing PrivacyAlertAction, action = ShowDisclaimer"), 1u);
        // The count of 1 above shows that a matching line exists; without it this loop could find
        // nothing and still pass.
        for (const auto &line : capture.Lines())
            if (line.text.find("Unsupported ShareType") != std::string::npos) {
                EXPECT_EQ(line.level, 3);
            }
    }
    logging::SetMinLogLevel(old);
}

} // namespace wire_enum_text_test
