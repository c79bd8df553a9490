#pragma once
// The simulated room's meeting Q&A: its settings, the questions with their answers and comments, and whether the
// controller is the main Q&A controller. A settings request and a load are answered with the settings and the list
// (counted, so a test sees how often the controller asked); a post is checked field by field (its type, its text, the
// question an answer or comment belongs to, the main controller, the settings that allow it) and received back as
// the controller's own message; an upvote updates its question. Requests the room would refuse are recorded as
// violations and change nothing. Plain data; the simulator keeps one on its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomQAModel {
public:
    explicit RoomQAModel(RoomModel &model);

    // False when the request is not a Q&A request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // The meeting info with Q&A offered, as the room announces a change of its meeting.
    pb::MeetingNotificationProto MeetingInfoNotice() const;
    pb::MeetingNotificationProto SettingsNotice() const;
    // A question asked by another participant.
    static pb::MeetingQAMessage Question(const std::string &id, const std::string &text);

    pb::MeetingQASettings settings;
    std::vector<pb::MeetingQAMessage> questions;
    bool isMain = false;
    int settingsRequests = 0;
    int loadRequests = 0;
    int nextMessage = 1;

private:
    pb::MeetingNotificationProto Notice(int action) const;
    void Create(const pb::MeetingQAREQ &req, DeviceOutcome &out);
    RoomModel &m_model;
};

} // namespace roomsim
