// The public meeting-reminder helper's prompts that come from the recording and caption helpers: the start-recording
// disclaimer and the privacy alerts of live transcription and captions.

#include "ServiceComponents/MeetingReminderHelper.h"

#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

// The answer to this prompt comes back through ConfirmMeetingReminder with
// MeetingReminderTypeStartRecordingDisclaimer, which passes it to the recording helper and not to
// the reminder helper that supplies the texts.
void CMeetingReminderHelper::OnUpdateShowRecordingDisclaimer(int isShow) {
    KRC_TP_OP_LOG(2, "OnUpdateShowRecordingDisclaimer") << "tracking";
    HandleRecordingDisclaimer(isShow);
}

// Without the room's reminder helper there is no prompt and no line.
void CMeetingReminderHelper::HandleRecordingDisclaimer(int show) {
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return;
    KRC_TP_OP_LOG(2, "HandleRecordingDisclaimer") << "tracking";
    DisclaimerPrivacy d;
    // This is a reference obtained from the helper, so reminder has to stay locked for as long as
    // room is read.
    const auto &room = reminder->GetStartRecordingDisclaimer();
    // One non-empty text is enough to choose the room's wording, and then title and description
    // are both taken as they are. With a description but no title, the prompt has an empty title
    // and not the fixed one.
    if (room.has_value() &&
        (!room.Get().title.empty() || !room.Get().description.empty() || !room.Get().linkText.empty())) {
        d.title = room.Get().title.str();
        d.description = room.Get().description.str();
    } else {
        // The meeting helper is needed only to choose between the webinar and the meeting title.
        // If it is gone, nothing is delivered, not even the closing of a prompt; with the room's
        // own wording its absence does not matter.
        auto meeting = GetKRCMeetingHelper().lock();
        if (!meeting) return;
        d.title =
            meeting->IsWebinarMeeting() ? "Record this webinar to the cloud?" : "Record this meeting to the cloud?";
        d.description = "By continuing, all faces, conversations, and screen sharing will be recorded to the cloud.";
    }
    d.positiveButtonText = "Continue";
    d.negativeButtonText = "Cancel";
    // Only 1 means show; 0 or 2 would both tell the sinks to hide. The texts are filled in either
    // way.
    DeliverReminder(MeetingReminderTypeStartRecordingDisclaimer, show == 1, d);
}

void CMeetingReminderHelper::OnLiveTranscriptionNotification(const KRC::KRCLiveTranscriptionNOT &note) {
    KRC_TP_OP_LOG(2, "OnLiveTranscriptionNotification") << "tracking";
    // The note may come without an alert action; the sinks then hear nothing from this method.
    if (note.privacyAlertAction.has_value())
        HandlePrivacyAlertNotification(note.privacyAlertAction.Get(), PrivacyAlertTypeLiveTranscription);
}

void CMeetingReminderHelper::OnNewLTTLanguageNotification(const KRC::KRCNewLTTCaptionNOT &note) {
    KRC_TP_OP_LOG(2, "OnNewLTTLanguageNotification") << "tracking";
    if (note.privacyAlertAction.has_value())
        HandlePrivacyAlertNotification(note.privacyAlertAction.Get(), PrivacyAlertTypeCaptions);
}

// Every action reaches the sinks, so that the application can close an alert too; only showing one has texts.
void CMeetingReminderHelper::HandlePrivacyAlertNotification(int action, PrivacyAlertType type) {
    // The number is checked before the cast so that the sinks only see the values 0 to 4: 3 stays
    // 3, while 7 and -1 both become 0. HandlePrivacyAlert limits the answer in the same way on its
    // way back.
    const auto alert = static_cast<PrivacyAlertAction>(action >= 1 && action <= 4 ? action : 0);
    const bool captions = type == PrivacyAlertTypeCaptions;
    DisclaimerPrivacy d;
    if (alert == PrivacyAlertActionShowDisclaimer) {
        d.title = GetLiveTranscriptLegalNoticeTitle();
        d.description = GetLiveTranscriptLegalNoticeMessage(captions);
        d.positiveButtonText = "OK";
    } else if (alert == PrivacyAlertActionShow) {
        // The caption alert has a title and a link text but no description; only live
        // transcription adds one.
        if (captions) {
            d.title = "A participant has enabled Closed Captioning";
        } else {
            d.title = "Live Transcription";
            d.description = "The host has enabled live transcription for this meeting.";
        }
        // The link text is the title of the legal notice, so it changes with the recording state.
        // It is empty when the recording helper is gone, and the alert is still delivered.
        d.linkText = GetLiveTranscriptLegalNoticeTitle();
        d.positiveButtonText = "OK";
    }
    CallEachSink(m_sinks, [&](IMeetingReminderHelperSink &s) { s.OnPrivacyAlertNotification(alert, type, d); });
}

// The title is worked out at each call from the current recording state, so two alerts in one
// meeting can carry different titles.
std::string CMeetingReminderHelper::GetLiveTranscriptLegalNoticeTitle() {
    auto recording = GetKRCRecordingHelper().lock();
    if (!recording) return std::string();
    const KRC::KRCMeetingRecordingInfo &info = recording->GetMeetingRecordingInfo();
    // Either flag alone adds "Recording On", so a recording that is not on the cloud counts too.
    return info.isRecordingOnCloud || info.isMeetingBeingRecorded ? "Who can see this transcript? Recording On"
                                                                  : "Who can see this transcript?";
}

std::string CMeetingReminderHelper::GetLiveTranscriptLegalNoticeMessage(bool forCaptions) {
    auto caption = GetKRCClosedCaptionHelper().lock();
    if (!caption) return std::string();
    // Disabled saving is tested first and wins for both kinds of alert; forCaptions matters only
    // when the transcript can be saved.
    if (!caption->CanSaveCCForLegalNotice())
        return "Live Transcription (Closed Captioning) has been enabled.  The account owner has disabled saving.";
    if (forCaptions)
        return "The transcript from this meeting may be saved and shared with apps and others by participants with "
               "relevant permissions (based on the settings configured for this meeting).";
    return "Live Transcription (Closed Captioning) has been enabled.  The transcript from this meeting may be saved "
           "and shared with apps and others by participants with relevant permissions (based on the settings "
           "configured for this meeting).";
}

} // namespace KRCSDK
