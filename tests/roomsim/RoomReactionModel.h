#pragma once
// The simulated room's reactions: the meeting's count of each reaction sent, and the room's own reaction status (on or
// off, skin tone, intensity). Each reaction request is checked field by field: one the room would refuse is recorded
// as a violation, answered with a non-zero result and changes nothing; an accepted one pushes the new counts or
// status. Plain data; the simulator keeps one on its I/O thread.

#include <map>
#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomReactionModel {
public:
    explicit RoomReactionModel(RoomModel &model) : m_model(model) {}

    // False when the request is not a reaction request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    pb::MeetingNotificationProto StatusNotice() const;
    pb::MeetingNotificationProto StatisticsNotice() const;

    bool enabled = true;
    int skinTone = 0;
    int intensity = 1;
    std::map<std::string, int> emojiCounts;
    std::map<int, int> feedbackCounts;
    int clears = 0;

private:
    RoomModel &m_model;
};

} // namespace roomsim
