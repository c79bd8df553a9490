#pragma once
// The simulated room's captions: the classic captions (shown or hidden, their size), live transcription, the
// live-translation captions with their speaking and translation languages, the caption lines of the meeting (paged
// back by the controller) and the privacy alerts the room raises for them. Each request is checked field by field;
// one the room would refuse is recorded as a violation, answered with a non-zero result and changes nothing. The
// controller's answers to the privacy alerts are kept in order. Plain data; the simulator keeps one on its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

// One answer of the controller to a privacy alert: 0 live transcription, 1 captions; the action it sent (-1 none).
struct CaptionAlertAnswer {
    int kind = 0;
    int action = -1;
};

class RoomCaptionModel {
public:
    explicit RoomCaptionModel(RoomModel &model) : m_model(model) {}

    // False when the request is not a caption request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // The room raises (or withdraws) a privacy alert: kind 0 live transcription, 1 captions.
    pb::MeetingNotificationProto PrivacyAlert(int kind, int action) const;
    // A new caption line is spoken: it joins the meeting's lines and is announced.
    pb::MeetingNotificationProto AddLine(const std::string &text);
    pb::MeetingNotificationProto CaptionNotice() const;
    pb::MeetingNotificationProto LiveTranscriptionNotice() const;
    pb::MeetingNotificationProto NewCaptionNotice() const;

    static constexpr int kMaxPage = 50;

    bool captionVisible = false;
    int captionFontSize = 2; // the wire's size: 1 small, 2 middle, 3 large
    bool transcriptionEnabled = false;
    bool transcriptionVisible = false;
    bool newCaptionShown = false;
    int newCaptionFontSize = 2;
    int speakingLanguage = 0;
    int translationLanguage = -1;
    std::vector<pb::LTTCaptionMessageItem> lines; // oldest first
    std::vector<CaptionAlertAnswer> alertAnswers;
    std::vector<std::string> pagesAsked; // "init" or the message id a page was asked before

private:
    void ClosedCaption(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void LiveTranscription(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void NewCaption(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void LoadLines(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    RoomModel &m_model;
    int m_nextLine = 1;
};

} // namespace roomsim
