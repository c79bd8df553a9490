#pragma once
// The parts of the room's init snapshots that a controller requires before it reads the rest: the
// room's calendar (meeting list), and a meeting's audio, video, sharing, participant and video-page
// state. A room always sends them; without the meeting list a controller stops reading the room
// snapshot before devices and status, and without the meeting parts it drops the meeting snapshot as a
// whole.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"

namespace roomsim {

namespace pb = us::kalo::kalopresence;

// Two meetings booked on the room's calendar today (the first one checked in).
std::vector<pb::PTMeetingListItem> DefaultCalendar(const std::string &roomName);

// Fills the room snapshot's meeting list from the calendar.
void FillMeetingList(const std::vector<pb::PTMeetingListItem> &calendar, pb::PTMeetingList &out);

// Adds the meeting snapshot's required parts that are not already set: audio status (computer audio,
// unmuted), video status (sending, not receiving), sharing status (none),
// participants (an empty first page: the controller then asks for the list), first video page, lock state
// (unlocked).
void CompleteMeetingSnapshot(pb::MeetingInitInfos &meeting);

} // namespace roomsim
