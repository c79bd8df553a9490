#pragma once
// The simulated room's webinar: its backstage (the room's place in it and the panelists there, who carry the
// meeting-wide ids of their main-session records with a backstage stream of their own), its view-only attendees (up
// to 10,000, listed by the controller a page at a time) and its breakout rooms (joined and left by the room, each
// move answered with the session's new local state; closed by the room as host or co-host, the room coming back to
// the main session; the attendees' disclaimer agreed to or not; a room's users listed by their join indexes to a
// controller that subscribes to the room). Requests the room would refuse are recorded as
// violations, answered with a non-zero result and change nothing. Plain data; the simulator keeps one on its I/O
// thread.

#include <map>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomWebinarModel {
public:
    explicit RoomWebinarModel(RoomModel &model);

    // False when the request is not a webinar request; the caller answers it then. answer is the room's response
    // to the request, which a list request fills.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out, pb::KaloPresenceMessage &answer);

    // What the room announces when its meeting becomes a webinar: where the room is, how many are in the backstage,
    // how many attend.
    std::vector<pb::KaloPresenceMessage> StartNotices() const;
    pb::MeetingNotificationProto BackstageNotice(int errorType = 0) const;
    pb::MeetingNotificationProto BreakoutSessionNotice(int event, int errorType = 0) const;
    // The backstage record of a participant of the main session: the same person on the backstage stream.
    static pb::MeetingUserItem BackstageUser(const pb::MeetingUserItem &main);
    // The attendee at position i of the attendee list.
    static pb::MeetingUserItem Attendee(int i);

    // The largest page a room answers, whatever the controller asks for.
    static constexpr int kAttendeePageSize = 100;
    static constexpr int kBackstageStream = 7;

    int attendees = 0;                   // view-only attendees, at most 10,000
    int status = 1;                      // the room's backstage status: 0 in the backstage, 1 in the webinar
    std::vector<int> backstage;          // user ids (in the main session) of the panelists in the backstage
    std::vector<int> rooms{1, 2};        // the breakout rooms of the session
    int boStatus = 2;                    // the breakout session: 0 none, 1 being edited, 2 started, 3 stopping
    bool disclaimerAgreed = true;        // the attendees' disclaimer for joining a breakout room was agreed to
    int localState = 1;                  // 1 in the main session, 3 in a breakout room
    int roomJoined = 0;                  // the breakout room the room is in, 0 for none
    std::vector<int> attendeePageStarts; // the start index of every attendee page asked for, in order
    std::vector<int> backstagePageStarts;
    // The unique join indexes of the users of each breakout room.
    std::map<int, std::vector<int>> roomUsers;

private:
    pb::MeetingParticipants AttendeePage(int index, int count) const;
    pb::MeetingParticipants BackstagePage(int index, int count) const;
    void Backstage(const pb::BackStageREQ &req, DeviceOutcome &out);
    void Breakout(const pb::WebinarBreakoutSessionREQ &req, DeviceOutcome &out);

    RoomModel &m_model;
};

} // namespace roomsim
