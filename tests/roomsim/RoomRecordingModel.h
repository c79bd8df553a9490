#pragma once
// The simulated room's recording: the meeting's cloud recording (started, stopped, paused and resumed by the
// controller, its storage, its errors), the start-recording disclaimer the room asks the people in the room to agree
// to before it records, the participants' right to record locally, the recording's notification address and the
// recording-permission exchange (the permissions, a participant's request to record answered by the room as host,
// and the room as a participant asking the host to start the cloud recording). Each request is checked field by field;
// one the room would refuse is recorded as a violation, answered with a non-zero result and changes nothing. Plain
// data; the simulator keeps one on its I/O thread.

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
    // The meeting's recording permissions as the room reports them.
    pb::MeetingNotificationProto PermissionNotice() const;
    // A participant asks the room, as host, for leave to record (cloud: to have the host start the cloud recording);
    // the room shows the request to its controller until it is answered.
    pb::MeetingNotificationProto ParticipantAsks(const std::string &requestId, int senderId, const std::string &name,
                                                 bool cloud);
    // The meeting's host answers the room's own request to start the cloud recording: approved (the recording
    // starts), declined, or not in time.
    pb::MeetingNotificationProto HostAnswersAsk(bool approve, bool timeout);

    bool recording = false;
    bool paused = false;
    bool disclaimerShown = false;
    std::vector<bool> disclaimerAnswers; // the controller's answers, in order
    std::string notificationEmail;
    std::vector<std::pair<int, bool>> allowed;          // user id, may record
    std::vector<std::pair<std::string, int>> responses; // request id, answer type, for the permission exchange
    // The permissions (the wire's local-recording permission: 0 none, 1 every request denied, 2 every request
    // allowed) and whether participants may ask the host to start the cloud recording.
    int localPermission = 0;
    bool allowAskHostToRecord = false;
    // The room as a participant: it was told it may ask the host (the ask must follow), then asked and is waiting.
    bool mayAskHost = false;
    bool waitingForHost = false;
    // The participant's request the room shows (empty id: none).
    std::string shownRequestId;
    int shownSenderId = 0;
    bool shownCloud = false;

private:
    void ConfRecording(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void AllowRecording(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void NotificationEmail(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Permission(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    RoomModel &m_model;
};

} // namespace roomsim
