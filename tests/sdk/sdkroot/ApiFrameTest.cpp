// The precondition frame: every refusal in its fixed order, which check kinds are asked, and which
// outcomes reach the usage telemetry.

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "SdkFixture.h"
#include "Utils.h"

namespace api_frame_test {

using namespace KRCSDK;
using krctest::FakeRoom;

namespace {

// One row is a room state, a call's allowed-session mask and a scripted check answer, followed by
// what the frame must return, ask and report. EveryPreconditionInItsOrder applies the fields in
// that way, so a new precondition needs a field here and a line in its setup.
struct FrameCase {
    const char *name;
    int verified;
    bool preMeetingContext;
    KRC::KRCMeetingStatus status;
    // Not a flag of the room itself: the test turns it into a backstage info with status 3 on the
    // meeting context.
    bool switching;
    bool coverScreen;
    bool meetingHelper;
    // Session types are single bits so that they can be matched with mask. A webinar (32) against
    // mask 12 (4 + 8) shares no bit and is refused, while 4 against 511 passes.
    int sessionType;
    // Not every type depends on the mask. The rows with type 1 outside a meeting and type 2 while
    // connecting pass with mask 12, and type 512 passes with mask 1.
    uint64_t mask;
    // The check kinds are numbered 0 to 3, so -1 matches none of them and each check then answers
    // success.
    int failingKind; // -1 none
    KRCSDKError failingAnswer;
    KRCSDKError expected;
    // Compared in order and in full. An empty list means the frame refused before asking the
    // caller anything; a list such as {0, 1, 2} means kind 2 refused and kind 3 was not asked.
    std::vector<int> askedKinds;
    // Some refusals reach the telemetry and some do not: a session that is not allowed is
    // reported, while not connected, switching meeting and a plain failure are not.
    bool tracked;
};

// Most rows start from a setup that would pass and spoil one condition, so the expected error can
// come from one place only. The cover screen matters outside a meeting and is ignored inside one.
// A type 8 session with mask 4 gets the same error as a refused normal meeting, not one of its
// own.
const std::vector<FrameCase> kCases = {
    {"not connected",
     0,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     4,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotConnected,
     {},
     false},
    {"no pre-meeting context",
     1,
     false,
     KRC::KRCMeetingStatusNotInMeeting,
     false,
     false,
     true,
     1,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorFailed,
     {},
     false},
    {"switching meeting",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     true,
     false,
     true,
     4,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorSwitchingMeeting,
     {},
     false},
    {"switching while connecting",
     1,
     true,
     KRC::KRCMeetingStatusConnectingMeeting,
     true,
     false,
     true,
     4,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorSwitchingMeeting,
     {},
     false},
    {"cover screen outside a meeting",
     1,
     true,
     KRC::KRCMeetingStatusNotInMeeting,
     false,
     true,
     true,
     1,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorUnavailableInCurrentState,
     {},
     true},
    {"cover screen when logged out",
     1,
     true,
     KRC::KRCMeetingStatusLoggedOut,
     false,
     true,
     true,
     1,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorUnavailableInCurrentState,
     {},
     true},
    {"cover screen ignored in a meeting",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     true,
     true,
     4,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorSuccess,
     {0, 1, 2, 3},
     true},
    {"all pass outside a meeting",
     1,
     true,
     KRC::KRCMeetingStatusNotInMeeting,
     false,
     false,
     true,
     1,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorSuccess,
     {0, 1, 2, 3},
     true},
    {"main meeting only, in a webinar",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     32,
     12,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotAllowedInWebinar,
     {},
     true},
    {"main meeting only, in a breakout room",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     16,
     12,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotAllowedInBreakoutRoom,
     {},
     true},
    {"main meeting only, waiting room",
     1,
     true,
     KRC::KRCMeetingStatusConnectingMeeting,
     false,
     false,
     true,
     2,
     12,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorSuccess,
     {0, 1, 2, 3},
     true},
    {"main meeting only, outside a meeting",
     1,
     true,
     KRC::KRCMeetingStatusNotInMeeting,
     false,
     false,
     true,
     1,
     12,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorSuccess,
     {0, 1, 2, 3},
     true},
    {"unknown session type",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     0,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorFailed,
     {},
     false},
    {"BO master refused",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     8,
     4,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotAllowedInNormalMeeting,
     {},
     true},
    {"normal refused",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     4,
     1,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotAllowedInNormalMeeting,
     {},
     true},
    {"backstage refused",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     64,
     1,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotAllowedInWebinarBackstage,
     {},
     true},
    {"webinar breakout refused",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     128,
     1,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotAllowedInWebinarBreakoutRoom,
     {},
     true},
    {"debrief refused",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     256,
     1,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotAllowedInWebinarDebrief,
     {},
     true},
    {"PSTN call-out always passes",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     512,
     1,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorSuccess,
     {0, 1, 2, 3},
     true},
    {"no meeting helper",
     1,
     true,
     KRC::KRCMeetingStatusNotInMeeting,
     false,
     false,
     false,
     1,
     511,
     -1,
     KRCSDKErrorSuccess,
     KRCSDKErrorNotInitialized,
     {},
     true},
    {"parameter refused",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     4,
     511,
     0,
     KRCSDKErrorInvalidParameter,
     KRCSDKErrorInvalidParameter,
     {0},
     true},
    {"privilege refused",
     1,
     true,
     KRC::KRCMeetingStatusInMeeting,
     false,
     false,
     true,
     4,
     511,
     2,
     KRCSDKErrorNoPrivilege,
     KRCSDKErrorNoPrivilege,
     {0, 1, 2},
     true},
    {"business logic refused",
     1,
     true,
     KRC::KRCMeetingStatusNotInMeeting,
     false,
     false,
     true,
     1,
     511,
     3,
     KRCSDKErrorNoChange,
     KRCSDKErrorNoChange,
     {0, 1, 2, 3},
     true},
    {"failed check is not tracked",
     1,
     true,
     KRC::KRCMeetingStatusNotInMeeting,
     false,
     false,
     true,
     1,
     511,
     1,
     KRCSDKErrorFailed,
     KRCSDKErrorFailed,
     {0, 1},
     false},
};

class ApiFrameTest : public krctest::SdkFixture {};

TEST_F(ApiFrameTest, EveryPreconditionInItsOrder) {
    for (const FrameCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // Every row gets its own room, so the row names must stay unique. Backstage info is set
        // for the switching rows and never reset, so in a shared room it would leak into the rows
        // that follow.
        const std::string roomId = std::string("room-") + c.name;
        FakeRoom &room = controller->Room(roomId);
        room.preMeeting->verified = c.verified;
        // The flag controls whether the room offers its context; the object behind it still
        // exists. That is why the lines below can fill it in even for the row without a
        // pre-meeting context.
        room.hasPreMeetingContext = c.preMeetingContext;
        room.hasMeetingHelper = c.meetingHelper;
        room.meeting->sessionType = static_cast<KRC::KRCConfSessionType>(c.sessionType);
        room.preMeetingContext->SetMeetingStatus(c.status);
        KRC::KRCCoverScreenInfo cover;
        cover.isShow = c.coverScreen ? 1 : 0;
        // The name is set for every row, shown or not, so that the log check further down has a
        // text that must not appear.
        cover.displayName = "Front Desk, J. Doe"; // 18 bytes
        room.preMeetingContext->SetCoverScreenInfo(cover);
        // Status 3 is what the frame takes as a meeting switch in progress. It counts both while
        // in a meeting and while connecting, and it is refused before any check kind is asked.
        if (c.switching) {
            KRC::KRCBackstageInfo backstage;
            backstage.status = KRC::KRCBackstageStatus(3);
            room.meetingContext->SetBackstageInfo(backstage);
        }
        // The controller is shared by all rows and its records pile up. Without clearing, the size
        // check below would count earlier rows.
        controller->tracked.clear();
        std::vector<int> asked;
        // Created after the setup and anew for each row, so the lines counted below come from this
        // RunChecks call and not from the setters or an earlier row.
        logging::ScopedLogCapture log;
        const KRCSDKError result =
            Utils::RunChecks(roomId, "CTestService", "DoSomething", c.mask, [&](APICheckType kind) {
                // Recorded before the answer is chosen, so the refusing kind itself is in the
                // list. With failingKind 2 the list is {0, 1, 2}.
                asked.push_back(kind);
                return kind == c.failingKind ? c.failingAnswer : KRCSDKErrorSuccess;
            });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(asked, c.askedKinds);
        // An ASSERT and not an EXPECT, because the lines below index the first record and would
        // read past the end of an empty list.
        ASSERT_EQ(controller->tracked.size(), c.tracked ? 1u : 0u);
        if (c.tracked) {
            EXPECT_EQ(controller->tracked[0].className.str(), "CTestService");
            EXPECT_EQ(controller->tracked[0].operationName.str(), "DoSomething");
            EXPECT_EQ(controller->tracked[0].result, static_cast<int32_t>(c.expected));
            // success=1 tells that the controller accepted the record, not that the checks passed:
            // refused calls are logged with it too. The closing space keeps success=1 from
            // matching a longer number.
            EXPECT_TRUE(log.Contains("TrackingAPI: [CTestService::DoSomething -> " +
                                     std::to_string(static_cast<int>(c.expected)) + "], success=1 "));
        }
        // This line is written for refusals by the caller's checks. Those the frame makes itself,
        // such as a session type outside the mask, have failingKind -1 and skip this part.
        if (c.failingKind >= 0) {
            EXPECT_TRUE(log.Contains("Check failed in " +
                                     StringFromAPICheckType(static_cast<APICheckType>(c.failingKind)) +
                                     ", errorCode = " + std::to_string(static_cast<int>(c.failingAnswer)) + " "));
        }
        // In the table this error belongs to the two cover screen rows alone, so it serves as the
        // sign that the cover screen log line is due.
        if (c.expected == KRCSDKErrorUnavailableInCurrentState) {
            EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: RunChecks Showing cover screen, display name length:18 "), 1u);
            EXPECT_FALSE(log.Contains("J. Doe")) << "only the display text's length is written";
        }
    }
}

TEST_F(ApiFrameTest, NothingIsFoundWithoutAControllerRoom) {
    int asked = 0;
    // The callback would answer success, so NotConnected has to come from the frame. It also
    // counts its calls, which shows below that an unknown room is refused before anything is
    // asked.
    EXPECT_EQ(
        Utils::RunChecks("unknown-room", "C", "Op", 511, [&](APICheckType) { return ++asked, KRCSDKErrorSuccess; }),
        KRCSDKErrorNotConnected);
    EXPECT_EQ(asked, 0);
    // Called on its own, the session check answers NotInitialized for the same unknown room for
    // which RunChecks gives NotConnected. Callers that use it directly see a different error.
    EXPECT_EQ(Utils::ScenarioCheck("unknown-room", 511), KRCSDKErrorNotInitialized);
}

TEST_F(ApiFrameTest, TrackingNeedsNamesAndATrackableResult) {
    EXPECT_FALSE(Utils::TrackingEvent("r", "", "Op", KRCSDKErrorSuccess));
    EXPECT_FALSE(Utils::TrackingEvent("r", "C", "", KRCSDKErrorSuccess));
    // A result that may not be tracked is stopped before the controller, as an empty class or
    // operation name is. The empty record list below proves it for all three calls.
    EXPECT_FALSE(Utils::TrackingEvent("r", "C", "Op", KRCSDKErrorNotConnected));
    EXPECT_TRUE(controller->tracked.empty());
    // From here the controller takes the record but answers no. The call must then return false
    // and log success=0, although one record was made.
    controller->trackAnswer = false;
    logging::ScopedLogCapture log;
    EXPECT_FALSE(Utils::TrackingEvent("r", "C", "Op", KRCSDKErrorNoPrivilege));
    EXPECT_EQ(controller->tracked.size(), 1u);
    EXPECT_TRUE(log.Contains("TrackingAPI: [C::Op -> 3], success=0 "));
}

TEST(ApiFrameHelpers, CheckTypeNamesAndBitReset) {
    EXPECT_EQ(StringFromAPICheckType(APICheckTypeParameter), "APICheckTypeParameter");
    EXPECT_EQ(StringFromAPICheckType(APICheckTypeBusinessLogic), "APICheckTypeBusinessLogic");
    // The named kinds end at 3, so 4 is the first value without a name and must give a text
    // instead of failing.
    EXPECT_EQ(StringFromAPICheckType(static_cast<APICheckType>(4)), "APICheckTypeUnknown");
    // Of the listed results, 11 is the one expected to be refused; the others, success and plain
    // refusals alike, count as trackable.
    for (uint64_t r : {0, 2, 3, 8, 9, 11, 14, 15, 16, 50, 54, 100})
        EXPECT_EQ(Utils::CanTrackEvent(static_cast<KRCSDKError>(r)), r != 1 && r != 11) << r;

    uint64_t value = 0b1010;
    // The return value is the part of the given bits that was set: 1010 and 0010 share 2, so 2
    // comes back and the value becomes 1000.
    EXPECT_EQ(Utils::ValueResetBit(value, 0b0010), 2);
    EXPECT_EQ(value, 0b1000u);
    // The bit is already clear, so the call returns 0 and leaves the value alone. A plain flip
    // would have set it again.
    EXPECT_EQ(Utils::ValueResetBit(value, 0b0010), 0);
    EXPECT_EQ(value, 0b1000u);
    value = 1ull << 31;
    // Bit 31 is the highest one the test inside the helper sees. Only a non-zero return is
    // required here, while the value must end up fully cleared.
    EXPECT_NE(Utils::ValueResetBit(value, 1ull << 31), 0);
    EXPECT_EQ(value, 0u);
    // Bits above 31 are not seen by the test: the value stays as it was.
    value = (1ull << 40) | 1;
    EXPECT_EQ(Utils::ValueResetBit(value, 1ull << 40), 0);
    EXPECT_EQ(value, (1ull << 40) | 1);
    // Seen through its low bits, the whole given bit set is flipped.
    EXPECT_EQ(Utils::ValueResetBit(value, (1ull << 33) | 1), 1);
    // Traced: the value holds bits 40 and 0, the argument bits 33 and 0. They share bit 0, so the
    // whole argument is flipped: bit 0 goes off, but bit 33, which was clear, comes on. A call
    // with several bits therefore clears them all only if all were set.
    EXPECT_EQ(value, (1ull << 40) | (1ull << 33));
}

} // namespace

} // namespace api_frame_test
