#pragma once
// The simulated room's state (status, meeting, participants, NDI, HWIO, pro-AV and Dante outputs)
// and the messages that describe it: the init snapshot and one notification per change. Plain
// data; the simulator keeps one on its I/O thread.

#include <map>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"

namespace roomsim {

namespace pb = us::kalo::kalopresence;

class RoomModel {
public:
    std::string roomName = "Simulated Room";
    std::string accountEmail = "room@example.invalid";
    int callStatus = pb::PTMeetingStatus::NOT_IN_MEETING;
    bool inMeeting = false;
    std::string meetingId, meetingName;
    std::map<int, pb::MeetingUserItem> participants; // by user id
    std::map<int, pb::MeetingUserItem> leftParticipants; // by user id, those who left this meeting
    pb::NDIUsageSettings ndi;
    std::vector<pb::MediaDeviceInfo> ndiDevices;
    pb::HWIOInfo hwio;
    pb::ProAVVideoOverlaySettings proAvOverlay;
    pb::ProAVUnassignedBehavior proAvUnassigned;
    std::vector<pb::NetworkAudioDeviceInfo> danteDevices;
    std::vector<pb::PTMeetingListItem> calendar; // the room's booked meetings

    RoomModel(); // a room with one microphone, speaker and camera, NDI and HWIO available, two Dante devices

    pb::InitConnectRES Snapshot() const;
    pb::MeetingInitInfos MeetingSnapshot() const;
    pb::MeetingParticipants Participants() const;
    // The page a list request asks for: from its start index, at most its count, of the present participants or of
    // those who left; a request without index and count gets the whole list.
    pb::ListMeetingParticipantRES ParticipantsPage(const pb::ListMeetingParticipantREQ &req) const;

    // The notification of each part's current state.
    pb::PTNotificationProto StatusNotification() const;
    pb::PTNotificationProto NdiNotification() const;
    pb::PTNotificationProto NdiDevicesNotification() const;
    pb::PTNotificationProto HwioNotification() const;
    pb::PTNotificationProto ProAvNotification() const;
    pb::PTNotificationProto DanteNotification() const;
    pb::PTNotificationProto MeetingEndNotification() const;
    pb::MeetingNotificationProto ConfReadyNotification() const;
    pb::MeetingNotificationProto ExitMeetingNotification() const;
    // Participant changes travel as a batch (also a single one) under MT_ON_USER_CHANGED.
    pb::MeetingNotificationProto UserChanged(int action, const pb::MeetingUserItem &user) const;
    pb::MeetingNotificationProto BatchJoined(const std::vector<pb::MeetingUserItem> &users) const;

    static pb::MeetingUserItem MakeUser(int userId, const std::string &name);
};

// A room notification in the envelope the room pushes it in.
pb::KaloPresenceMessage Wrap(const pb::PTNotificationProto &n);
pb::KaloPresenceMessage Wrap(const pb::MeetingNotificationProto &n);

} // namespace roomsim
