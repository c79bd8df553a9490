#pragma once
// Parser of the channel "nnCameraControl": the room's answers and notifications about its cameras
// (mirroring, presets, calibration and boundary wizards, camera control, intelligent vavu, speaker
// switching and the boundary of a smart camera mode).

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class PTResponseProto;
class MeetingNotificationProto;
class MeetingResponseProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserCameraControl : public KRCParser {
public:
    KRCParserCameraControl() : KRCParser(KRCChannel::kCameraControl) {}

    // Each returns 1 when it posted a room message, 0 when a required field was absent.
    int ParseMirrorSelfVideoRES(const wire::PTResponseProto &response) const;
    int ParseUpdatedCameraPresetNotification(const wire::PTNotificationProto &notification) const;
    int ParseCalibrationNotification(const wire::PTNotificationProto &notification) const;
    int ParseCameraBoundaryNotification(const wire::PTNotificationProto &notification) const;
    // Also 1 when the response does not echo its request: then nothing is posted.
    int ParseCameraControlResponse(const wire::MeetingResponseProto &response) const;
    int ParseFarEndCameraControlNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseRemoteCameraControlStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseMeetingCameraIntelligentVavuNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseTreatedCameraControlRequestNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseSpeakerSwitchingSettingNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseSpeakerSwitchingResponse(const wire::MeetingResponseProto &response) const;
    int ParseUpdateCameraBoundaryNotification(const wire::MeetingNotificationProto &notification) const;
};

} // namespace KRC
