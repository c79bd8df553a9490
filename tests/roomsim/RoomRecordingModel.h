#pragma once
// The simulated room's recording: the meeting's cloud recording (started, stopped, paused and resumed by the
// controller, its storage, its errors), the start-recording disclaimer the room asks the people in the room to agree
// to before it records, the participants' right to record locally, the recording's notification address and the
// recording-permission exchange. Each request is checked field by field; one the room would refuse is recorded as a
// violation, answered with a non-zero result and changes nothing. Plain data; the simulator keeps one on its I/O
// thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomRecordingModel {
public:
    explicit RoomRecordingModel(RoomModel &model) : m_model(model) {}

    // False when the request is not a recording request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // The room asks to agree to recording before it records.
    pb::MeetingNotificationProto ShowStartDisclaimer();
    pb::MeetingNotificationProto StateNotice() const;

    bool recording = false;
    bool paused = false;
    bool disclaimerShown = false;
    std::vector<bool> disclaimerAnswers; // the controller's answers, in order
    std::string notificationEmail;
    std::vector<std::pair<int, bool>> allowed;          // user id, may record
    std::vector<std::pair<std::string, int>> responses; // request id, answer type, for the permission exchange

private:
    void ConfRecording(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void AllowRecording(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void NotificationEmail(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Permission(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    RoomModel &m_model;
};

} // namespace roomsim
