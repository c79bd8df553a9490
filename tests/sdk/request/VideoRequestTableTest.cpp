// Video, professional-AV output and virtual-background requests, read back from the bytes the room link receives:
// which of them go as room-level requests, every field sent by field number with its presence, the screen and enum
// values that fall back or stay out, and the log line of each; event ids and background ids given for a preview are
// logged by length only.

#include <gtest/gtest.h>

#include <vector>

#include <pmx/Logging.h>

#include "RecordingRequestSink.h"
#include "Request/KRCRequestVideo.h"
#include "Request/KRCRequestVirtualBackground.h"
#include "RequestTable.h"

using namespace KRC;
using requesttest::Case;

namespace video_request_table_test {

// Checks the video and virtual-background builders by the frames they put into the sink inherited
// from the base fixture, which also lowers and restores the log level. Two tables cover meeting
// video and the room-level outputs and preview, a third mixes room-level and in-meeting
// backgrounds, and a last test makes the sink refuse. Both builders are attached in the
// constructor, which leaves the base's SetUp in force; an override here would have to call it, or
// the log level would stay as it was. The base's sink is built before the builders and destroyed
// after them.
class VideoRequests : public requesttest::RequestTableTest {
protected:
    VideoRequests() {
        video.SetRequestSink(&sink);
        background.SetRequestSink(&sink);
    }

    KRCRequestVideo video;
    KRCRequestVirtualBackground background;
};

// Several calls share one event and differ in the action number: for event 17, field 1 is 0 pin, 1
// unpin, 2 hide instruction, 3 add, 4 remove all; for event 41, field 3 is 1 spotlight, 2 add, 3
// cancel, 4 remove all. Screens run from 0 to 2 and anything else becomes 0, yet the log keeps the
// number given: screen 5 is sent as "2:0" and logged as 5. UpdateMyVideo takes a stop flag, so its
// argument 1 arrives as "3:0".
TEST_F(VideoRequests, MeetingVideoFieldByField) {
    // Switches are reduced to 0 or 1 on the wire but not always in the log: MuteUserVideo(7, 2)
    // sends "2:1" and logs "mute = 2".
    const std::vector<Case> cases = {
        // Field 2 is the receiving, field 3 the sending: stopping the video keeps the source and the receiving.
        {"stop my video", [&] { return video.UpdateMyVideo(1); }, 1, 1, "3:{1:{1:1 2:1 3:0}}",
         "making request - updateMyVideo "},
        {"start my video", [&] { return video.UpdateMyVideo(0); }, 1, 1, "3:{1:{1:1 2:1 3:1}}", ""},
        {"hide the pin instruction", [&] { return video.ShowPinUserInstruction(0); }, 1, 17, "16:{1:2 4:0}",
         "making request - hide pin user instruction "},
        {"a screen past the third is the first", [&] { return video.PinUserOnScreen(16778240, 5); }, 1, 17,
         "16:{1:0 2:0 3:16778240}", "making request - pin user 16778240 on screen 5 "},
        {"pin on the third screen", [&] { return video.PinUserOnScreen(7, 2); }, 1, 17, "16:{1:0 2:2 3:7}", ""},
        {"unpin from one screen", [&] { return video.UnpinUserFromScreen(7, 1); }, 1, 17, "16:{1:1 2:1 3:7}", ""},
        {"unpin from every screen: no screen", [&] { return video.UnpinUserFromAllScreens(7); }, 1, 17, "16:{1:1 3:7}",
         "making request - unpin user 7 from all screens "},
        {"a negative screen is the first", [&] { return video.AddPinUserOnScreen(7, -1); }, 1, 17, "16:{1:3 2:0 3:7}",
         ""},
        {"remove every pin: no user, no screen", [&] { return video.RemoveAllPinUsers(); }, 1, 17, "16:{1:4}", ""},
        {"no multi pin", [&] { return video.AllowUserMultiPin(7, 0); }, 1, 121, "95:{1:7 2:0}",
         "making request - not allow user 7 multi pin "},
        {"mute a participant's video", [&] { return video.MuteUserVideo(7, 2); }, 1, 31, "31:{1:7 2:1}",
         "making request - muteUserVideo, userId = 7, mute = 2 "},
        {"decline the host's unmute", [&] { return video.AnswerHostRequestUnmuteVideo(0); }, 1, 35, "32:{1:0}",
         "answerHostRequestUnmuteVideo, accepted = false "},
        {"spotlight", [&] { return video.SpotlightUser(7); }, 1, 41, "34:{1:7 2:0 3:1}",
         "making request - spotlight user 7 "},
        {"cancel a spotlight", [&] { return video.CancelSpotlightUser(7); }, 1, 41, "34:{1:7 2:1 3:3}", ""},
        {"add a spotlight: no cancel", [&] { return video.AddSpotlightUser(7); }, 1, 41, "34:{1:7 3:2}", ""},
        {"remove every spotlight: no user, no cancel", [&] { return video.removeAllspotlightUsers(); }, 1, 41,
         "34:{3:4}", "making request - remove all spotlight users  "},
        {"attendees may start video", [&] { return video.AllowAttendeesStartVideo(1); }, 1, 113, "87:{1:1}",
         "making request - allow attendees to start video "},
        {"hide a full room view", [&] { return video.HideFullRoomView(1, 7); }, 1, 136, "105:{1:1 2:7}",
         "making request - hide full room view  "},
    };
    requesttest::RunRequestCases(sink, cases, {});
}

// Envelope 0 makes the runner read the room-level request, where it skips fields 1 and 44 instead
// of 1 and 56. Event 140 carries two kinds of content: "1:1" with the overlay in field 2, or "1:2"
// with the unassigned behaviour in field 3. An overlay call sets just its own switch, so the
// others are absent rather than 0: turning the name strap off sends "2:{4:0}".
TEST_F(VideoRequests, ProAVOutputsAndPreviewAreRoomLevel) {
    KRCProAVUnassignedBehavior wallpaper;
    wallpaper.unassignmentType = KRCProAVUnassignedBehaviorTypeWallpaper;
    wallpaper.wallpaperIndex = 3;
    // The room type None is left out of the message instead of being sent as a number, so the
    // expected body ends after the index: "3:{1:1 2:3}".
    wallpaper.roomType = KRCProAVWallpaperRoomTypeNone;
    KRCProAVUnassignedBehavior odd;
    // Type 4 is out of range, so field 1 stays out while the rest is still sent. The wallpaper
    // index is not assigned, and the expected "2:0" counts on it starting at 0; the room type
    // arrives as "3:2".
    odd.unassignmentType = KRCProAVUnassignedBehaviorType(4);
    odd.roomType = KRCProAVWallpaperRoomTypeCWB;
    const std::vector<Case> cases = {
        {"one overlay switch, off, and nothing else", [&] { return video.EnableProAVVideoNameStrap(0); }, 0, 140,
         "83:{1:1 2:{4:0}}", "making request - disable Pro AV video name strap "},
        {"any non-zero switch is on", [&] { return video.EnableProAVVideoActiveSpeakerGreenOutline(3); }, 0, 140,
         "83:{1:1 2:{1:1}}", ""},
        {"poll overlay", [&] { return video.EnableProAVVideoPollOverlay(1); }, 0, 140, "83:{1:1 2:{7:1}}", ""},
        {"name strap on the right",
         [&] { return video.SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPositionRight); }, 0, 140,
         "83:{1:1 2:{5:2}}", ""},
        {"an unknown position sends an empty overlay",
         [&] { return video.SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition(7)); }, 0, 140,
         "83:{1:1 2:''}", "unknownProAVVideoOverlayNameStrapPosition(7) "},
        {"wallpaper without a room type", [&] { return video.SetProAVUnassignedBehavior(wallpaper); }, 0, 140,
         "83:{1:2 3:{1:1 2:3}}", "making request - set pro AV unassigned behavior =  unassignmentType = Wallpaper"},
        {"an unknown behaviour keeps the index", [&] { return video.SetProAVUnassignedBehavior(odd); }, 0, 140,
         "83:{1:2 3:{2:0 3:2}}", ""},
        {"camera preview without an event",
         [&] { return video.ShowVideoPreview(1, KRCPreviewVideoTypeCameraSettings, ""); }, 0, 93, "50:{1:1 3:0}",
         "show video preview, show = true, type = CameraSettings, eventID =  "},
        {"an unknown preview type stays out, the event id is logged by length",
         [&] { return video.ShowVideoPreview(0, KRCPreviewVideoType(5), "evt-123"); }, 0, 93, "50:{1:0 4:'evt-123'}",
         ", eventID =  length:7 "},
    };
    // The event id must reach the wire whole, as "4:'evt-123'", and the log only as "length:7";
    // listing it here catches a line that prints the id itself.
    requesttest::RunRequestCases(sink, cases, {"evt-123"});
}

// The same choice travels differently by stage: previews go as room-level event 94, field 53, and
// in-meeting selections as event 69, field 55. ConfirmLoadingVirtualBackground turns its flag
// round: use video (1) is sent as 0, no video (0) as 1, and the call for video that cannot be used
// sends 2.
TEST_F(VideoRequests, VirtualBackgroundsBeforeAndInTheMeeting) {
    // SelectVirtualBackground takes pointers so that a value left out differs from a zero: nullptr
    // sends no field, while the address of this 0 sends "1:0". It needs to be a variable for that
    // reason.
    const int off = 0;
    // Dump quotes a text only if its bytes do not parse as a message. "bg-2" starts with 'b' (98:
    // field 12, length-delimited) and then claims 'g' = 103 bytes, more than there are, so it
    // stays quoted. A text like "h1" would instead read as {13:49}; choose sample ids with that in
    // mind.
    const Pmx::CStringT<char> image("bg-2"), none;
    const std::vector<Case> cases = {
        {"list: an empty request present", [&] { return background.ListVirtualBackgrounds(); }, 0, 79, "51:''",
         "making request - list virtual backgrounds "},
        {"preview no background: the empty id is sent", [&] { return background.SelectPreviewVirtualBackground(none); },
         0, 94, "53:{2:''}", "making request - select preview virtual background: none "},
        {"preview a background", [&] { return background.SelectPreviewVirtualBackground(image); }, 0, 94,
         "53:{2:'bg-2'}", ""},
        {"redetect the preview", [&] { return background.RedetectPreviewVirtualBackground(); }, 0, 94, "53:{1:1}", ""},
        {"green screen in the preview", [&] { return background.EnablePreviewGreenScreen(1); }, 0, 94, "53:{4:1}",
         "making request - enable preview green screen "},
        {"a redetect flag of 0 is sent", [&] { return background.SelectVirtualBackground(nullptr, &off); }, 1, 69,
         "55:{1:0}", "making request - select virtual background id: none, redetected "},
        {"select in the meeting", [&] { return background.SelectVirtualBackground(&image, nullptr); }, 1, 69,
         "55:{2:'bg-2'}", "select virtual background id: bg-2 "},
        {"the view was opened", [&] { return background.NotifyVirtualBackgroundViewOpened(); }, 1, 69, "55:{3:1}", ""},
        {"green screen in the meeting", [&] { return background.EnableGreenScreen(1); }, 1, 69, "55:{4:1}",
         "making request - enable green screen "},
        {"load with video", [&] { return background.ConfirmLoadingVirtualBackground(1); }, 1, 115, "89:{1:0}",
         "making request - confirmLoadingVirtualBackground, use video "},
        {"load without video", [&] { return background.ConfirmLoadingVirtualBackground(0); }, 1, 115, "89:{1:1}",
         "confirmLoadingVirtualBackground, not use video "},
        {"video cannot be used", [&] { return background.ConfirmLoadingVirtualBackgroundCanNotUseVideo(); }, 1, 115,
         "89:{1:2}", ""},
        {"the confirm type is not checked",
         [&] {
             // The cast makes a value beyond the three that the other calls send, and it goes out
             // unchanged as "1:9": this overload passes on what it is given, so keeping to the
             // range is up to its caller.
             return background.ConfirmLoadingVirtualBackground(
                 us::kalo::kalopresence::VirtualBackgroundLoadingConfirmREQ::VBLoadingConfirmType(9));
         },
         1, 115, "89:{1:9}", ""},
    };
    // The never-logged list is empty because the in-meeting selection does write its id, "bg-2",
    // and the list applies to the whole table; adding the id here would fail that case.
    requesttest::RunRequestCases(sink, cases, {});
}

// The table runner cannot be used here, since it expects a true result and exactly one frame. The
// three calls cover both builders and both envelopes: the spotlight is an in-meeting request, the
// other two are room-level.
TEST_F(VideoRequests, ARefusedSendIsNotReportedAsSent) {
    // The flag needs no reset, as GoogleTest builds a new fixture, and with it a new sink, for
    // each test.
    sink.refuse = true;
    EXPECT_FALSE(video.SpotlightUser(7));
    EXPECT_FALSE(video.EnableProAVVideoMuteIcon(1));
    EXPECT_FALSE(background.ListVirtualBackgrounds());
}

} // namespace video_request_table_test
