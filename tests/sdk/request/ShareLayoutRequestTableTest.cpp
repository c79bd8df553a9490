// Share and view-layout requests, read back from the bytes the room link receives: every field sent, by field
// number, for the values at the edges of each argument's range, with the log line each writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "RecordingRequestSink.h"
#include "Request/KRCRequestShare.h"
#include "Request/KRCRequestViewLayout.h"
#include "RequestTable.h"

using namespace KRC;
using requesttest::Case;

namespace {

// Runs the share and view-layout builders against one recording sink and compares the bytes that
// reach it with a table of expected bodies. The set-up lowers the log level and hands the sink to
// both builders, so a frame from either lands in the same list. The builders are given the sink's
// address. Since sink is declared ahead of them, it is destroyed after them; keep that order when
// adding a builder. The old log level goes back at tear-down, so the change does not reach later
// tests.
class ShareLayoutRequests : public ::testing::Test {
protected:
    void SetUp() override {
        // The old level has to be read before it is overwritten, as TearDown puts back whatever is
        // stored here.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        share.SetRequestSink(&sink);
        layout.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }
    requesttest::RecordingRequestSink sink;
    KRCRequestShare share;
    KRCRequestViewLayout layout;
    int m_oldLevel = 0;
};

// Builds a source whose first two numbers are easy to find in a body: 2048 and 3 come back as
// fields 3 and 8 of a pin, and as fields 1 and 7 of the incoming-share answer. The two arguments
// are cast unchecked so that cases can pass values outside the enums: Source(2, 1) gives "6:2 7:1"
// in a pin, while Source(-1, 255) gives neither field.
KRCShareSource Source(int from, int type) {
    return KRCShareSource{2048, 3, 1, 1, KRCConfInstType(from), KRCShareType(type)};
}

// An argument out of range does not stop the request; only its own field stays out. Instruction
// state 1 is sent as field 4, state 7 leaves field 4 out, and the message goes either way. Where
// the dropped value was the sole content, the enclosing field is still present but empty, which
// Dump writes as '': share setting -1 gives "37:{1:''}".
TEST_F(ShareLayoutRequests, ShareRequestsSendTheFieldsInRange) {
    // The type and request id are skipped at the top level only, so a nested field 1 still shows,
    // as in "19:{1:0}". The runner uses ASSERT for the frame count and the envelope kind: a case
    // that fails there ends the run, and the cases after it are not tried.
    requesttest::RunRequestCases(
        sink,
        {
            {"stop", [&] { return share.StopSharing() != 0; }, 1, 21, "19:{1:0}", "making request - stopSharing"},
            {"stop on the whiteboard device", [&] { return share.StopKRWSharing() != 0; }, 1, 71, "57:{1:0}",
             "making request - stop KRW sharing"},
            {"capture card", [&] { return share.ShareBlackMagic(1, 0) != 0; }, 1, 29, "26:{1:1 2:0}",
             "making request - Start BlackMagic sharing"},
            {"laptop instruction",
             [&] { return share.ShowSharingInstruction(1, KRCSharingInstructionDisplayState(1), 0) != 0; }, 1, 23,
             "21:{1:1 2:1 3:0 4:1 5:1 6:1 7:1 8:1}", "instructionState = laptop"},
            {"instruction state out of range",
             [&] { return share.ShowSharingInstruction(1, KRCSharingInstructionDisplayState(7), 1) != 0; }, 1, 23,
             "21:{1:1 2:0 3:1 5:1 6:1 7:1 8:1}", ""},
            {"unknown share setting",
             [&] { return share.SetMeetingShareSetting(KRCMeetingSharePrivilegeType(-1)) != 0; }, 1, 45, "37:{1:''}",
             "making request - set meeting share setting = "},
            // Screen 3 goes to the first screen; an unknown instance and an unsupported share type stay out.
            {"pin to an unknown screen", [&] { return share.PinShare(Source(-1, 255), 3, 1) != 0; }, 1, 47,
             "38:{1:0 2:0 3:2048 5:1 8:3}", "making request - pin share, shareSource = "},
            {"pin on the whiteboard device", [&] { return share.PinKRWShare(Source(2, 1), 100) != 0; }, 1, 72,
             "58:{1:0 2:100 3:2048 5:0 6:2 7:1 8:3}", "making request - pin KRW share"},
            {"camera without id", [&] { return share.ShareCamera(1, "") != 0; }, 1, 48, "39:{1:1}",
             "making request - share camera: isStart = 1"},
            {"camera", [&] { return share.ShareCamera(0, "cam-2") != 0; }, 1, 48, "39:{1:0 2:'cam-2'}", ""},
            {"unknown docs privilege",
             [&] { return share.ChangeDocsSharePrivilege(KRCDocsSharePrivilegeType(0)) != 0; }, 1, 179, "135:{1:''}",
             "::MakeChangeDocsShareSettingsRequest] unknown share privilege, sharePrivilege = "},
            {"docs initiate privilege",
             [&] { return share.ChangeDocsInitiatePrivilege(KRCDocsInitiatePrivilegeTypeAllParticipants) != 0; }, 1,
             179, "135:{1:{4:2}}", "making request - change docs initiate privilege"},
            {"incoming share alert",
             [&] { return share.ConfirmSwitchToIncomingShare(Source(-1, 255), 1, KRCCurrentShareType(6)) != 0; }, 1,
             181, "137:{1:{1:2048 7:3} 2:1}", "making request - switch incoming share"},
        },
        {});
}

// Zeros that were set are told apart from fields that were not: a 0 by 0 grid reads "{1:0 2:0}",
// an unknown style reads ''. The log can show more than the wire does, as position 4 and size 4
// are logged but not sent. SetScreenLayout and SetShareContentOnly share event 161 and field 123,
// so only the inner field numbers (1 and 2, or 3) separate them.
TEST_F(ShareLayoutRequests, LayoutRequestsSendTheFieldsInRange) {
    requesttest::RunRequestCases(
        sink,
        {
            {"unknown style", [&] { return layout.UpdateVideoLayoutStyle(KRCVideoLayoutStyle(0)); }, 1, 3, "5:''",
             "making request - updateVideoLayoutStyle, style = "},
            {"speaker", [&] { return layout.UpdateVideoLayoutStyle(KRCVideoLayoutStyleSpeaker); }, 1, 3, "5:{1:0 2:0}",
             ""},
            {"page of an unknown view", [&] { return layout.TurnVideoPage(5, KRCPageVideoType(7)); }, 1, 18, "17:{1:1}",
             "making request - turnVideoPage, forward = true"},
            {"thumb at a side",
             [&] { return layout.ControlVideoPosition(KRCVideoThumbPosition(4), KRCVideoThumbSize(4)); }, 1, 32,
             "28:{1:''}", "making request - controlVideoPosition, position = 4, size = 4"},
            {"grid 0 by 0", [&] { return layout.SelectGalleryGrid(0, 0); }, 1, 153, "117:{1:{1:0 2:0}}",
             "making request - selectGalleryGrid, row = 0, column = 0"},
            {"confidence monitor layout",
             [&] { return layout.SetScreenLayout(KRCMeetingScreen(100), KRCScreenLayout(9)); }, 1, 161,
             "123:{1:100 2:9}", "making request - set screen layout"},
            {"unknown screen and layout",
             [&] { return layout.SetScreenLayout(KRCMeetingScreen(3), KRCScreenLayout(-1)); }, 1, 161, "123:''", ""},
            {"share content only", [&] { return layout.SetShareContentOnly(1); }, 1, 161, "123:{3:1}",
             "making request - enable share content only."},
            {"no attendee view", [&] { return layout.ChangeAttendeeView(KRCAttendeeViewLayout(0)); }, 1, 146, "113:''",
             "::ChangeAttendeeView] unknown layout = 0 "},
        },
        {});
}

} // namespace
