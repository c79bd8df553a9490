#pragma once
// The simulated room's meeting polls: the polls with their questions in every state (not started, open, closed,
// sharing results), the room's role in polling and the device in charge. The host's actions move a poll through its
// states; an attendee's synchronised answers are checked field by field against the open poll's question (known
// question, known answer ids, one choice for a single-choice question, typed text for a text question) and kept, and a
// submit is accepted only when every required question of the poll has a kept answer. Requests the room would refuse
// are recorded as violations and change nothing. Plain data; the simulator keeps one on its I/O thread.

#include <map>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomPollModel {
public:
    // False when the request is not a poll request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // The basic-info report of the room's poll state, as the room pushes it when polling begins.
    pb::MeetingNotificationProto BasicInfoNotice() const;
    // One poll's status change as the room pushes it.
    pb::MeetingNotificationProto StatusNotice(const pb::PollingInfo &poll) const;
    pb::PollingInfo *Find(const std::string &pollingID);

    std::vector<pb::PollingInfo> polls;
    pb::PollingNOT::PollingRoleType role = pb::PollingNOT::POLLING_ROLE_TYPE_ATTENDEE;
    std::string inChargeDeviceID;   // the device in charge; empty for none
    std::string deviceTakingCharge; // the id the room records when a controller takes charge
    // The answers kept per question id, as the room last received them.
    std::map<std::string, pb::PollingQuestionInfo> answers;
    std::vector<std::string> submitted; // poll ids, in the order they were submitted
    std::vector<int> optionTypes;       // the option request types, in order

private:
    void Act(const pb::PollingNOT_PollingUserAction &action, DeviceOutcome &out);
    void Sync(const pb::PollingQuestionInfo &question, DeviceOutcome &out);
};

} // namespace roomsim
