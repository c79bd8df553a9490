// The meeting's audio requests read back from the bytes the room link receives: every field sent, by field number,
// the log line each writes, the far-end arguments refused before anything is built, and what happens without a
// room link.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "RecordingRequestSink.h"
#include "Request/KRCRequestAudio.h"
#include "RequestTable.h"

using namespace KRC;
using requesttest::Case;

namespace {
// Calls the audio request operations on a KRCRequestAudio whose frames land in a recording sink,
// then compares those frames and the log with what is expected. Accepted calls go through tables
// handed to requesttest::RunRequestCases, while refused ones are checked in a loop of their own
// because they leave no bytes to compare. SetUp has to attach the sink before a test calls
// anything, since an object without one answers false. The minimum log level lives outside the
// fixture, so it is saved and put back around each test.
class AudioRequests : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the level is set; in the other order TearDown would restore 1 instead
        // of the earlier level.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        audio.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    // Declared before audio, which is given its address: members are destroyed in reverse order,
    // so the sink outlives the object pointing at it.
    requesttest::RecordingRequestSink sink;
    KRCRequestAudio audio;
    int m_oldLevel = 0;
};
} // namespace

TEST_F(AudioRequests, OwnAndParticipantsAudioFieldByField) {
    // Flags are not always sent as given: UpdateMyAudio(0) expects 2 in the inner field and
    // UpdateMyAudio(7) expects 1, while the log keeps the raw 7. The other switched-off cases
    // expect an explicit 0, so a missing field would fail them.
    const std::vector<Case> cases = {
        {"unmute the room", [&] { return audio.UpdateMyAudio(0); }, 1, 0, "2:{1:{2:2}}",
         "making request - updateMyAudio, mute = 0 "},
        {"any non-zero flag mutes", [&] { return audio.UpdateMyAudio(7); }, 1, 0, "2:{1:{2:1}}",
         "updateMyAudio, mute = 7 "},
        {"mute a participant", [&] { return audio.MuteUserAudio(16778240, 5); }, 1, 6, "8:{1:16778240 2:1}",
         "making request - mute user 16778240 audio "},
        {"unmute everybody", [&] { return audio.MuteAllAudios(0); }, 1, 7, "9:{1:0}",
         "making request - unmute all audios "},
        {"mute on entry", [&] { return audio.MuteOnEntry(1); }, 1, 42, "35:{1:1}", "making request - mute on entry "},
        {"trouble shooting off", [&] { return audio.EnableMeetingAudioTroubleShooting(0); }, 1, 50, "41:{1:0}",
         "making request - disable meeting audio trouble shooting log "},
        {"attendees may unmute", [&] { return audio.AllowAttendeesUnmuteThemselves(1); }, 1, 63, "49:{1:1}",
         "making request -allow attendees unmute themselves "},
        {"declined unmute", [&] { return audio.AnswerHostRequestUnmuteAudio(0); }, 1, 68, "54:{1:0}",
         "making request - answerHostRequestUnmuteAudio, declined "},
        {"chime off", [&] { return audio.AllowPlayJoinAndLeaveSound(0); }, 1, 120, "94:{1:0}",
         "making request -disallow play join and leave sound "},
    };
    requesttest::RunRequestCases(sink, cases, {});
}

TEST_F(AudioRequests, FarEndControlCarriesOnlyItsInputs) {
    const Pmx::CStringT<char> device("mic-01");
    // Within field 139, field 1 is the action, 3 the user, 4 the device, 5 the volume and 6 the
    // mute flag. A field appears when the operation has that input, so volume 0 must still show up
    // as 5:0. A mute flag of 2 is sent as 1 and logged as true.
    const std::vector<Case> cases = {
        {"request", [&] { return audio.RequestFarEndAudioControl(5); }, 1, 184, "139:{1:0 3:5}",
         "making request - request far end audio control, farEndUserID = 5 "},
        {"give up", [&] { return audio.GiveUpFarEndAudioControl(5); }, 1, 184, "139:{1:3 3:5}", ""},
        {"begin", [&] { return audio.BeginControlFarEndAudio(5); }, 1, 184, "139:{1:9 3:5}", ""},
        {"end", [&] { return audio.EndControlFarEndAudio(5); }, 1, 184, "139:{1:10 3:5}", ""},
        {"select microphone", [&] { return audio.SelectFarEndAudioMicrophone(5, device); }, 1, 184,
         "139:{1:11 3:5 4:'mic-01'}", ", deviceID =  length:6 "},
        {"select speaker", [&] { return audio.SelectFarEndAudioSpeaker(5, device); }, 1, 184,
         "139:{1:12 3:5 4:'mic-01'}", ""},
        {"microphone volume 0", [&] { return audio.AdjustFarEndAudioMicrophoneVolume(5, device, 0); }, 1, 184,
         "139:{1:13 3:5 4:'mic-01' 5:0}", ", volume = 0 "},
        {"speaker volume 255", [&] { return audio.AdjustFarEndAudioSpeakerVolume(5, device, 255); }, 1, 184,
         "139:{1:14 3:5 4:'mic-01' 5:255}", ""},
        {"mute microphone", [&] { return audio.MuteFarEndAudioMicrophone(5, 2); }, 1, 184, "139:{1:15 3:5 6:1}",
         "mute far end audio microphone, farEndUserID = 5, mute = true "},
        {"approve", [&] { return audio.ApproveFarEndAudioControlRequest(5125); }, 1, 184, "139:{1:1 3:5125}",
         "approve far end audio control request, requesterUserID = 5125 "},
        {"decline", [&] { return audio.DeclineFarEndAudioControlRequest(5125); }, 1, 184, "139:{1:2 3:5125}", ""},
        {"a type past the table leaves the type out",
         [&] {
             // Optional inputs go in by address and null means absent. With 11 giving no action
             // for field 1, the user in field 3 is all that remains.
             const int user = 5;
             return audio.MakeFarEndAudioControlReq(KRCFarEndAudioControlRequestType(11), &user, nullptr, nullptr,
                                                    nullptr);
         },
         1, 184, "139:{3:5}", ""},
    };
    requesttest::RunRequestCases(sink, cases, {"mic-01"});
}

// Refused far-end arguments: the line, "invalid param!", and nothing sent.
TEST_F(AudioRequests, FarEndArgumentsOutOfRangeSendNothing) {
    const Pmx::CStringT<char> device("mic-01"), none;
    struct Refused {
        const char *name;
        std::function<bool()> call;
        const char *logged;
    };
    // The volume limits are 0 and 255: the far-end table sends both ends, and these cases step
    // just past them with 256 and -1. The normal log line is still expected, showing the rejected
    // value.
    const std::vector<Refused> cases = {
        {"user 0", [&] { return audio.RequestFarEndAudioControl(0); }, "farEndUserID = 0 "},
        {"negative user", [&] { return audio.RequestFarEndAudioControl(-3); }, "farEndUserID = -3 "},
        {"negative requester", [&] { return audio.ApproveFarEndAudioControlRequest(-1); }, "requesterUserID = -1 "},
        {"empty device", [&] { return audio.SelectFarEndAudioMicrophone(5, none); }, ", deviceID =  "},
        {"volume 256", [&] { return audio.AdjustFarEndAudioSpeakerVolume(5, device, 256); }, ", volume = 256 "},
        {"volume -1", [&] { return audio.AdjustFarEndAudioMicrophoneVolume(5, device, -1); }, ", volume = -1 "},
        {"mute of user 0", [&] { return audio.MuteFarEndAudioMicrophone(0, 1); }, "farEndUserID = 0, mute = true "},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.name);
        // The sink lives for the whole test, so it is emptied here to let the check below speak
        // for this case alone.
        sink.frames.clear();
        // A new capture on each pass keeps an earlier case's refusal line from satisfying this
        // one.
        logging::ScopedLogCapture capture;
        EXPECT_FALSE(c.call());
        EXPECT_TRUE(sink.frames.empty());
        EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
        EXPECT_TRUE(capture.Contains("invalid param! "));
    }
}

TEST_F(AudioRequests, WithoutARoomLinkNothingIsSent) {
    KRCRequestAudio unlinked;
    EXPECT_FALSE(unlinked.UpdateMyAudio(1));
    // User 5 is in range, so the false comes from the missing sink and not from the argument
    // check.
    EXPECT_FALSE(unlinked.BeginControlFarEndAudio(5));
    // From here a link exists but turns the frame down; the refused frame must not appear among
    // the recorded ones either.
    sink.refuse = true;
    EXPECT_FALSE(audio.MuteAllAudios(1)) << "a refused hand-over is no success";
    EXPECT_TRUE(sink.frames.empty());
}
