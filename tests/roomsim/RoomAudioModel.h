#pragma once
// The audio of the simulated room's meeting: the room's own mute state, mute on entry, the attendees'
// self-unmute permission, the join and leave chime, the audio trouble-shooting recording, and far-end
// audio control of the participants (each with two microphones and two speakers). Every request is
// checked field by field: one the room would refuse is recorded as a violation, answered with a
// non-zero result and changes nothing; an accepted change pushes the notice a room pushes for it.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomParticipantsModel;

class RoomAudioModel {
public:
    RoomAudioModel(RoomModel &model, RoomParticipantsModel &people) : m_model(model), m_people(people) {}

    // False when the request is not an audio request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // A far-end participant's devices as the room reports them while the room controls them.
    struct FarEndDevices {
        std::vector<std::string> microphones{"mic-a", "mic-b"};
        std::vector<std::string> speakers{"spk-a", "spk-b"};
        std::string currentMicrophone = "mic-a", currentSpeaker = "spk-a";
        int micVolume = 40, speakerVolume = 60;
        bool micMuted = false;
    };

    // The room lets itself ask for far-end control and lets userId be asked (the two participants' records are
    // pushed). False when userId is not present.
    bool AllowFarEndAudioControl(int userId, DeviceOutcome &out);
    // Another participant asks to control the room's audio.
    bool FarEndRequestsControl(int userId, DeviceOutcome &out);
    // The host asks the room to unmute (reason: 0 plain, 1 spotlight, 2 view-only talk).
    void HostRequestsUnmute(int reason, DeviceOutcome &out);

    // State for the tests.
    bool selfMuted = false;
    bool muteOnEntry = false;
    bool attendeesMayUnmute = true;
    bool chimeAllowed = true;
    bool troubleShooting = false;
    std::map<int, FarEndDevices> controlled; // by user id: participants whose devices the room controls
    std::set<int> requesters;                // participants who asked for the room's audio and wait
    std::vector<std::string> answers;        // "approve:<id>" / "decline:<id>" / "host:<0|1>", in order

private:
    void FarEnd(const pb::FarEndAudioControlReq &req, DeviceOutcome &out);
    // The participant's record after its audio control flags changed.
    void PushUser(int userId, DeviceOutcome &out);
    pb::MeetingNotificationProto DeviceNotice(int userId, pb::FarEndAudioDeviceInfoNOT::TYPE type) const;
    pb::MeetingNotificationProto ControlNotice(int userId, pb::FarEndAudioControlReq::AudioControlType type) const;
    pb::MeetingNotificationProto OwnAudioNotice() const;

    RoomModel &m_model;
    RoomParticipantsModel &m_people;
};

} // namespace roomsim
