// The caption and recording requests, read back from the bytes the room link receives: every field sent, by field
// number, with the log line each writes; out-of-range inputs leave their field out, and recording addresses never
// reach the log.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCRequestClosedCaption.h"
#include "Request/KRCRequestReactionEmoji.h"
#include "Request/KRCRequestRecording.h"
#include "RequestTable.h"
#include "Util/KRCBreakoutRecords.h"

using namespace KRC;
using requesttest::Case;

namespace caption_recording_request_table_test {

// Exercises caption, recording and reaction requests, three separate objects that write into one
// shared sink. Most tests hand a table of calls, expected fields and log lines to
// requesttest::RunRequestCases; one instead compares the integer each recording call returns with
// the sink's own answer. SetUp has to attach the sink to all three objects, and a request class
// added to the fixture needs the same line there. The sink is declared first so that it is
// destroyed after the objects holding its address.
class CaptionRecordingRequests : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        captions.SetRequestSink(&sink);
        recording.SetRequestSink(&sink);
        reactions.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    requesttest::RecordingRequestSink sink;
    KRCRequestClosedCaption captions;
    KRCRequestRecording recording;
    KRCRequestReactionEmoji reactions;
    int m_oldLevel = 0;
};

TEST_F(CaptionRecordingRequests, CaptionsFieldByField) {
    // Sets two of the texts and numbers a language can hold; the expected bytes carry just 1:3 and
    // 3:'French', so texts left empty are not sent.
    KRCInterpretLanguageInfo language;
    language.language = 3;
    language.displayName = "French";
    // A first page has no message to start from, so messageID stays empty and field 3 is expected
    // to be absent.
    KRCLTTCaptionMessageSyncFilter first;
    first.type = 1;
    first.count = 20;
    // An older page names the message to continue from, which adds 3:'m-7' next to type 2 and
    // count 20.
    KRCLTTCaptionMessageSyncFilter older;
    older.type = 2;
    older.count = 20;
    older.messageID = "m-7";
    // Type 5 is not a known sync type, so field 1 is dropped. The untouched count is still sent,
    // as 2:0, which shows that the type is checked while the count is not.
    KRCLTTCaptionMessageSyncFilter odd;
    odd.type = 5;
    // Out-of-range font sizes are handled in two ways: the classic request falls back to the
    // middle size, so 7 becomes 2:2, while the newer one keeps its action and drops the size. The
    // enum value is not the number sent: Large goes out as 3:3, yet a raw 3 is already out of
    // range. EnableCaption(1) expects 9:0 because the field says whether captions are disabled. An
    // alert action out of range is left out too, leaving 65:{1:3}.
    const std::vector<Case> cases = {
        {"classic small", [&] { return captions.ControlClosedCaptionVisible(1, KRCClosedCaptionFontSizeSmall); }, 1, 34,
         "30:{1:1 2:1}", "making request - control closed caption visibleshowfont size: Small "},
        {"classic size out of range is the middle one",
         [&] { return captions.ControlClosedCaptionVisible(0, KRCClosedCaptionFontSize(7)); }, 1, 34, "30:{1:0 2:2}",
         "visiblehiddenfont size: unknownClosedCaptionFontSize(7) "},
        {"assign the captioner", [&] { return captions.AssignClosedCaption(4097, 1); }, 1, 55, "44:{1:4097 2:1}",
         "assign closed caption to 4097"},
        {"interpretation language, empty texts left out", [&] { return captions.SelectInterpretLanguage(language); }, 1,
         81, "64:{1:1 2:{1:3 3:'French'}}", "select interpret language"},
        {"mute the original audio", [&] { return captions.MuteOriginalAudio(1); }, 1, 81, "64:{1:2 3:1}",
         "mute original audio"},
        {"enable live transcription", [&] { return captions.EnableLiveTranscription(1); }, 1, 82, "65:{1:1 2:1}",
         "enable live transcription"},
        {"live transcription alert",
         [&] { return captions.HandleLiveTranscriptionPrivacyAlert(KRCPrivacyAlertActionClose); }, 1, 82,
         "65:{1:3 4:2}", "handle live transcription alert: Close"},
        {"live transcription alert out of range is left out",
         [&] { return captions.HandleLiveTranscriptionPrivacyAlert(KRCPrivacyAlertAction(9)); }, 1, 82, "65:{1:3}", ""},
        {"show caption", [&] { return captions.ShowCaption(1); }, 1, 123, "97:{1:1 2:1}", "show caption"},
        {"caption font size", [&] { return captions.SetNewLTTCaptionFontSize(KRCClosedCaptionFontSizeLarge); }, 1, 123,
         "97:{1:2 3:3}", "set new ltt font sizeLarge"},
        {"caption font size out of range is left out",
         [&] { return captions.SetNewLTTCaptionFontSize(KRCClosedCaptionFontSize(3)); }, 1, 123, "97:{1:2}", ""},
        {"speaker language", [&] { return captions.SetNewLTTSpeakerLanguage(6); }, 1, 123, "97:{1:4 5:6}",
         "set new ltt speaker language 6"},
        {"caption alert", [&] { return captions.HandleNewLTTPrivacyAlert(KRCPrivacyAlertActionCloseDisclaimer); }, 1,
         123, "97:{1:7 8:4}", "handle new ltt privacy alert CloseDisclaimer"},
        {"enabling captions is sent as not disabled", [&] { return captions.EnableCaption(1); }, 1, 123, "97:{1:8 9:0}",
         "enable caption"},
        {"ask to enable captions", [&] { return captions.SendEnableCaptionRequest(); }, 1, 123, "97:{1:9}",
         "send enabel caption request"},
        {"decline the request", [&] { return captions.ApproveEnableCaptionRequest(0); }, 1, 123, "97:{1:10 10:0}",
         "decline caption request"},
        {"transcript panel on the controller", [&] { return captions.ShowTranscriptPanelOnKRC(1); }, 1, 123,
         "97:{1:12 11:1}", "transcript penal on KRC"},
        {"first history page", [&] { return captions.LoadLTTCaptionMessage(first); }, 1, 159, "121:{1:1 2:{1:1 2:20}}",
         ""},
        {"older history page", [&] { return captions.LoadLTTCaptionMessage(older); }, 1, 159,
         "121:{1:1 2:{1:2 2:20 3:'m-7'}}", ""},
        {"an unknown sync type is left out", [&] { return captions.LoadLTTCaptionMessage(odd); }, 1, 159,
         "121:{1:1 2:{2:0}}", ""},
    };
    // No text is listed as forbidden in the log, since these cases carry none that has to be
    // hidden.
    requesttest::RunRequestCases(sink, cases, {});
}

TEST_F(CaptionRecordingRequests, RecordingFieldByField) {
    // A message type meant for receiving. MakeRecordingRequest logs it as unsupported and is still
    // expected to send field 133, with nothing inside.
    KRCRequestRecordingReq receive;
    receive.messageType = KRCRequestRecordingMessageTypeReceiveRecordingRequest;
    // Start and stop share a message in which field 2 is the flag; the address in field 3 appears
    // when one is given, and 4:0 is expected either way. Pausing uses field 8 and has no field 2.
    // The disclaimer, storage and error cases each send a single field and no action in field 1.
    // When all three texts are empty, the address request still goes out as an empty field 73. An
    // unknown permission type leaves just the action and the flag, 133:{1:3 3:1}.
    const std::vector<Case> cases = {
        {"allow a user", [&] { return recording.AllowUserRecording(1, 4097); }, 1, 13, "12:{1:4097 2:1}",
         "allow user 4097 recording"},
        {"start without an address", [&] { return recording.StartMeetingCloudRecording(1, ""); }, 1, 27,
         "24:{1:1 2:1 4:0}", "start cloud recording"},
        {"stop with an address", [&] { return recording.StartMeetingCloudRecording(0, "owner@example.test"); }, 1, 27,
         "24:{1:1 2:0 3:'owner@example.test' 4:0}", "stop cloud recording"},
        {"pause", [&] { return recording.PauseMeetingCloudRecording(1); }, 1, 27, "24:{1:1 8:1}",
         "pause cloud recording"},
        {"prompt the disclaimer", [&] { return recording.PromptStartRecordingDisclaimer(); }, 1, 27, "24:{5:1}",
         "prompt start recording disclaimer"},
        {"disagree with the disclaimer", [&] { return recording.AgreeStartRecordingDisclaimer(0); }, 1, 27, "24:{6:0}",
         "disagree start recording disclaimer"},
        {"storage", [&] { return recording.QueryMeetingRecordingStorage(); }, 1, 27, "24:{4:1}", ""},
        {"confirm an error", [&] { return recording.ConfirmRecordingError(); }, 1, 27, "24:{7:1}", ""},
        {"the address",
         [&] { return recording.SetMeetingRecordingNotificationEmail("owner@example.test", "m-1", "123"); }, 1, 95,
         "73:{1:'m-1' 2:'123' 3:'owner@example.test'}", "set meeting recording email *****, meeting ID m-1"},
        {"an empty address request", [&] { return recording.SetMeetingRecordingNotificationEmail("", "", ""); }, 1, 95,
         "73:''", ""},
        {"may the room ask", [&] { return recording.CheckCanRequestCloudRecording(); }, 1, 177, "133:{1:1 4:1}",
         "CheckCanRequestCloudRecording"},
        {"ask the host", [&] { return recording.RequestToStartCloudRecording(); }, 1, 177, "133:{1:2 4:1}", ""},
        {"an unknown permission type",
         [&] { return recording.ChangeRecordingPermission(KRCRecordingPermissionTypeUnknown, 1); }, 1, 177,
         "133:{1:3 3:1}", "unknown type = Unknown"},
        {"approve for good",
         [&] {
             // Approve is sent as 7:0, an explicit zero, and the last argument becomes the persist
             // flag 8:1. The cloud type is sent as 4:1.
             return recording.ResponseToRecordingRequest("q-1", 7, KRCRequestRecordingTypeCloud,
                                                         KRCRequestRecordingResponseTypeApprove, 1);
         },
         1, 177, "133:{1:5 4:1 5:'q-1' 6:7 7:0 8:1}", "reqID = q-1, senderID = 7"},
        {"ignore has no persist flag, an empty id is sent",
         [&] {
             // The persist argument is 1 here as well, but with Ignore, sent as 7:2, field 8 must
             // be absent. The empty request ID is not dropped: it goes out as 5:''. The local type
             // is sent as 4:0.
             return recording.ResponseToRecordingRequest("", 7, KRCRequestRecordingTypeLocal,
                                                         KRCRequestRecordingResponseTypeIgnore, 1);
         },
         1, 177, "133:{1:5 4:0 5:'' 6:7 7:2}", ""},
        {"a step a controller does not send is sent empty", [&] { return recording.MakeRecordingRequest(receive); }, 1,
         177, "133:''", "Unsupport message type ReceiveRecordingRequest"},
    };
    // The address must not reach the log, which shows asterisks in its place; the meeting ID m-1
    // is logged in full.
    requesttest::RunRequestCases(sink, cases, {"owner@example.test"});
}

// Every recording operation passes on the session's own answer, not a flattened one, and 0 when it is refused.
TEST_F(CaptionRecordingRequests, RecordingResultsAreTheSessionAnswer) {
    // Just the message type is set, because this test looks at the returned value and not at the
    // bytes.
    KRCRequestRecordingReq change;
    change.messageType = KRCRequestRecordingMessageTypeChangePermission;
    // The element type returns int so that the answer arrives unchanged. With
    // std::function<bool()> each non-zero answer would turn into 1, and an operation that flattens
    // its result would pass unnoticed. A new recording operation needs an entry here to be held to
    // the same rule.
    const std::vector<std::function<int()>> calls = {
        [&] { return recording.AllowUserRecording(1, 4); },
        [&] { return recording.StartMeetingCloudRecording(1, ""); },
        [&] { return recording.PauseMeetingCloudRecording(0); },
        [&] { return recording.PromptStartRecordingDisclaimer(); },
        [&] { return recording.AgreeStartRecordingDisclaimer(1); },
        [&] { return recording.QueryMeetingRecordingStorage(); },
        [&] { return recording.ConfirmRecordingError(); },
        [&] { return recording.SetMeetingRecordingNotificationEmail("", "m-1", "123"); },
        [&] { return recording.CheckCanRequestCloudRecording(); },
        [&] { return recording.RequestToStartCloudRecording(); },
        [&] { return recording.ChangeRecordingPermission(KRCRecordingPermissionTypeCloud, 1); },
        [&] {
            // Deny completes the set of responses used in this file; the persist flag is 0, and
            // neither value is compared here.
            return recording.ResponseToRecordingRequest("q-1", 7, KRCRequestRecordingTypeCloud,
                                                        KRCRequestRecordingResponseTypeDeny, 0);
        },
        [&] { return recording.MakeRecordingRequest(change); },
    };
    requesttest::ExpectEachAnswersWhatTheSinkAnswered(sink, calls);
}

TEST_F(CaptionRecordingRequests, ReactionsFieldByField) {
    // Field 1 is the action, and clearing all feedback is action 0, so it has to be written out
    // and not skipped as a default. For sending, field 2 holds a kind, 1 for an emoji and 2 for
    // feedback, followed by its value; an empty emoji keeps 2:''. Values out of range differ by
    // operation: feedback 9 and skin tone 9 are sent as 3:0, the same as none, while intensity 3
    // is left out even though Medium is sent as 4:2.
    const std::vector<Case> cases = {
        {"an emoji", [&] { return reactions.SendEmoji("x"); }, 1, 99, "77:{1:1 2:{1:1 2:'x'}}", "send emoji:x"},
        {"an empty emoji is still an emoji", [&] { return reactions.SendEmoji(""); }, 1, 99, "77:{1:1 2:{1:1 2:''}}",
         ""},
        {"no feedback", [&] { return reactions.SendReactionFeedback(KRCReactionFeedbackNone); }, 1, 99,
         "77:{1:1 2:{1:2 3:0}}", "send Feedback:None"},
        {"a feedback out of range is none", [&] { return reactions.SendReactionFeedback(KRCReactionFeedback(9)); }, 1,
         99, "77:{1:1 2:{1:2 3:0}}", ""},
        {"reactions off", [&] { return reactions.EnableReaction(0); }, 1, 99, "77:{1:3}", "disable reaction"},
        {"clear all feedback", [&] { return reactions.ClearAllFeedback(); }, 1, 99, "77:{1:0}", "clear all feedback"},
        {"no skin tone is sent", [&] { return reactions.ChangeSkinTone(KRCHandSkinToneUnknown); }, 1, 99,
         "77:{1:4 3:0}", "change skintone: Unknown"},
        {"a skin tone out of range is none", [&] { return reactions.ChangeSkinTone(KRCHandSkinTone(9)); }, 1, 99,
         "77:{1:4 3:0}", ""},
        {"medium intensity", [&] { return reactions.ChangeReactionIntensity(KRCReactionIntensityMedium); }, 1, 99,
         "77:{1:5 4:2}", "change intensity: Medium"},
        {"an intensity out of range is left out",
         [&] { return reactions.ChangeReactionIntensity(KRCReactionIntensity(3)); }, 1, 99, "77:{1:5}", ""},
    };
    // The emoji itself is expected in the log, so no text is listed as hidden.
    requesttest::RunRequestCases(sink, cases, {});
}

} // namespace caption_recording_request_table_test
