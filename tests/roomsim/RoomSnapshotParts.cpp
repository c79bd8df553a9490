/*
 * Builds fixed calendar entries, copies a calendar into a meeting list and tops up a meeting
 * snapshot with default parts. The functions keep no state and work only on their arguments, so a
 * caller can change its own calendar and fill the list again. Defaults go in only where a part is
 * absent, so a value that must differ has to be set before the snapshot is completed.
 */
#include "RoomSnapshotParts.h"

namespace roomsim {

namespace {

pb::PTMeetingListItem Booking(const std::string &number, const std::string &name, const std::string &start,
                              const std::string &end, const std::string &eventId, bool checkedIn,
                              const std::string &location) {
    pb::PTMeetingListItem item;
    item.set_meeting_number(number);
    item.set_meeting_name(name);
    item.set_host_name("Room Host");
    item.set_start_time(start);
    item.set_end_time(end);
    item.set_creator_name("Room Host");
    item.set_creator_email("host@example.invalid");
    item.set_is_private(false);
    item.set_scheduled_from(1);
    item.set_event_id(eventId);
    item.set_check_in_status(checkedIn ? "1" : "0");
    item.set_location(location);
    item.set_is_host(true);
    return item;
}

} // namespace

// The two slots do not overlap: the first ends at 1765965600 and the second starts 3600 later, at
// 1765969200. Both carry the caller's room name as their location.
std::vector<pb::PTMeetingListItem> DefaultCalendar(const std::string &roomName) {
    return {Booking("111222333", "Weekly planning", "1765962000", "1765965600", "evt-1", true, roomName),
            Booking("444555666", "Design review", "1765969200", "1765972800", "evt-2", false, roomName)};
}

// Clearing first makes a repeated call replace the list instead of appending to it; an empty
// calendar leaves an empty list.
void FillMeetingList(const std::vector<pb::PTMeetingListItem> &calendar, pb::PTMeetingList &out) {
    out.clear_meetings();
    for (const auto &item : calendar)
        *out.add_meetings() = item;
}

// Presence is tested for a whole part, not for its fields: an audio status that has only its type
// set is kept as it is and gets no default state.
void CompleteMeetingSnapshot(pb::MeetingInitInfos &meeting) {
    if (!meeting.has_meeting_audio_status()) {
        auto *audio = meeting.mutable_meeting_audio_status();
        audio->set_audio_type(pb::MeetingAudioStatus::AUDIO_VOIP);
        audio->set_audio_state(pb::MeetingAudioStatus::AUDIO_UNMUTED);
    }
    if (!meeting.has_meeting_video_status()) {
        auto *video = meeting.mutable_meeting_video_status();
        video->set_has_source(true);
        video->set_is_sending(true);
        video->set_is_receiving(false);
        video->set_can_control(true);
    }
    if (!meeting.has_meeting_sharing_status()) {
        auto *sharing = meeting.mutable_meeting_sharing_status();
        sharing->set_sharing_status(pb::MeetingSharingStatus::SHARING_NONE);
        sharing->set_is_paused(false);
    }
    if (!meeting.has_meeting_participants()) meeting.mutable_meeting_participants()->set_total_user_count(0);
    if (!meeting.has_video_page_info()) {
        auto *page = meeting.mutable_video_page_info();
        page->set_is_first_page(true);
        page->set_is_last_page(true);
        page->set_page_video_type(1);
        page->set_video_count_in_current_page(1);
    }
    // Writing 0 is not redundant: it marks the field as present, which leaving it unset would not.
    if (!meeting.has_meeting_locked()) meeting.set_meeting_locked(0);
}

} // namespace roomsim
