#pragma once
// The simulated room's state (status, meeting, participants, NDI, HWIO, pro-AV and Dante outputs)
// and the messages that describe it: the init snapshot and one notification per change. Plain
// data; the simulator keeps one on its I/O thread.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"

namespace roomsim {

namespace pb = us::kalo::kalopresence;

class RoomModel {
public:
    std::string roomName = "Simulated Room";
    std::string accountEmail = "room@example.invalid";
    // The room lets its controller rename participants: its feature list says so and it takes a rename.
    bool renamesParticipants = false;
    int callStatus = pb::PTMeetingStatus::NOT_IN_MEETING;
    bool inMeeting = false;
    bool videoSending = true; // the room's own video in its meetings
    bool webinar = false;     // the meeting is a webinar (with breakout rooms enabled)
    std::string meetingId, meetingName;
    std::map<int, pb::MeetingUserItem> participants; // by user id
    // Participants who left, in the order they left (one record per person: a later leave replaces it).
    std::vector<pb::MeetingUserItem> leftParticipants;
    pb::NDIUsageSettings ndi;
    std::vector<pb::MediaDeviceInfo> ndiDevices;
    // The sources live on the NDI outputs in the running meeting (emptied when it ends).
    std::vector<pb::NDISourceInfo> ndiPinned;
    pb::HWIOInfo hwio;
    pb::ProAVVideoOverlaySettings proAvOverlay;
    pb::ProAVUnassignedBehavior proAvUnassigned;
    std::vector<pb::NetworkAudioDeviceInfo> danteDevices;
    std::vector<pb::PTMeetingListItem> calendar; // the room's booked meetings
    // The breakout session as the meeting snapshot carries it (its options before any rooms open); none: the
    // snapshot has no breakout part.
    std::optional<pb::BreakoutSessionInfo> breakoutSession;
    // The meeting has a waiting room, and it is locked (the on-entry setting cannot change).
    bool waitingRoomMeeting = false, waitingRoomLocked = false;
    // The count of participants present and of those who left that the room's pages and meeting snapshot state (-1:
    // how many there are), and how many participants the meeting snapshot lists (0: all).
    int statedCount = -1, statedLeftCount = -1;
    int snapshotEntries = kPageSize;

    RoomModel(); // a room with one microphone, speaker and camera, NDI on 12 outputs and HWIO available, two Dante devices

    pb::InitConnectRES Snapshot() const;
    pb::MeetingInitInfos MeetingSnapshot() const;
    pb::MeetingParticipants Participants() const;
    // One page of the present (or left) participants from index on, at most count of them (count 0:
    // all from index on), as a room answers a list request: the list's total, the page's start index
    // and, for present participants, the counts for display.
    pb::MeetingParticipants ParticipantsPage(int index, int count, bool left) const;

    // The notification of each part's current state.
    pb::PTNotificationProto StatusNotification() const;
    pb::PTNotificationProto NdiNotification() const;
    pb::PTNotificationProto NdiDevicesNotification() const;
    // NDI in the running meeting as a room reports it: enabled, on the room's output count, with the live sources
    // (those on outputs the count no longer holds left out).
    pb::NDIUsageInfo NdiUsage() const;
    pb::MeetingNotificationProto NdiUsageNotification(pb::NDIUsageREQ::NDIUsageAction action) const;
    pb::PTNotificationProto HwioNotification() const;
    pb::PTNotificationProto ProAvNotification() const;
    pb::PTNotificationProto DanteNotification() const;
    pb::PTNotificationProto MeetingEndNotification() const;
    pb::MeetingNotificationProto ConfReadyNotification() const;
    pb::MeetingNotificationProto ExitMeetingNotification() const;
    // Participant changes travel as a batch (also a single one) under MT_ON_USER_CHANGED.
    pb::MeetingNotificationProto UserChanged(int action, const pb::MeetingUserItem &user) const;
    pb::MeetingNotificationProto BatchJoined(const std::vector<pb::MeetingUserItem> &users) const;
    // One batch of changes, each an OnUserChangedNOT action with the user's record, in order.
    pb::MeetingNotificationProto Batch(const std::vector<std::pair<int, pb::MeetingUserItem>> &changes) const;

    static pb::MeetingUserItem MakeUser(int userId, const std::string &name);
    // The room itself joins its meeting as the host when nobody is in it yet.
    void JoinSelf();

    // User ids as a room gives them: the participant's number above the low 10 bits, the number of
    // its stream in them. Two participants never share the number above the low 10 bits.
    static constexpr int kStreamBits = 10;
    static constexpr int UserId(int person, int stream) { return (person << kStreamBits) | stream; }
    static constexpr int Person(int userId) { return userId >> kStreamBits; }
    // The room itself in its meetings.
    static constexpr int kSelfUserId = (16384 << kStreamBits) | 1;
    // Participants one list page holds (the page size of a room's list answers).
    static constexpr int kPageSize = 50;
    // A user id for a new participant: a person number no present or left participant has.
    int NewUserId();
    bool PersonTaken(int person) const; // a present or left participant has the person number
    int nextPerson = 20000; // the person number NewUserId tries first
};

// A room notification in the envelope the room pushes it in.
pb::KaloPresenceMessage Wrap(const pb::PTNotificationProto &n);
pb::KaloPresenceMessage Wrap(const pb::MeetingNotificationProto &n);
// A successful list response of the event (MT_LIST_PARTICIPANTS, MT_LIST_BO_PARTICIPANTS, …) that carries page, in
// its envelope: what a room answers a list request with, or sends unasked.
pb::KaloPresenceMessage ListResponse(pb::MeetingRequestProto::MeetingEvent event, pb::MeetingParticipants page);
// A meeting notification of the event, its payload still to fill.
pb::MeetingNotificationProto MeetingNotice(pb::MeetingRequestProto::MeetingEvent event);
// A room (PT) notification of the event, its payload still to fill.
pb::PTNotificationProto PtNotice(pb::PTRequestProto::PtEvent event);

} // namespace roomsim
