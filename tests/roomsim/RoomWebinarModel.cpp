/*
 * Answers a controller's webinar requests from a few plain fields and builds the notices that
 * report those fields. HandleMeeting picks a branch by request type: list requests fill the answer
 * directly, while backstage and breakout requests go to handlers that change state and push a
 * notice through the DeviceOutcome. The notice builders read the current fields, so a handler has
 * to update them before it builds its notice. Panelist records and the host check come from the
 * shared RoomModel, whereas attendees are generated on demand from their position.
 */
#include "RoomWebinarModel.h"

#include <algorithm>

namespace roomsim {

namespace {
// Caps both the attendee pages and the count announced by StartNotices, so the two agree even when
// attendees is set higher.
constexpr int kMaxAttendees = 10000;
// Attendee i is person 40000 + i, so with the cap above the listed attendees span persons 40000 to
// 49999.
constexpr int kFirstAttendeePerson = 40000;
using M = pb::MeetingRequestProto;
} // namespace

RoomWebinarModel::RoomWebinarModel(RoomModel &model) : m_model(model) {}

// Takes the person out of the main-session id and combines it with the backstage stream, so both
// records can be matched by person. Apart from the id and the two green room flags, the fields
// stay as copied.
pb::MeetingUserItem RoomWebinarModel::BackstageUser(const pb::MeetingUserItem &main) {
    pb::MeetingUserItem user = main;
    user.set_user_id(RoomModel::UserId(RoomModel::Person(main.user_id()), kBackstageStream));
    user.set_is_in_green_room(true);
    user.set_is_support_green_room(true);
    return user;
}

// Depends on i alone, so the same position gives the same person on every page. Position 0 is
// person 40000, named "Attendee 1", with join index 1.
pb::MeetingUserItem RoomWebinarModel::Attendee(int i) {
    pb::MeetingUserItem user =
        RoomModel::MakeUser(RoomModel::UserId(kFirstAttendeePerson + i, 1), "Attendee " + std::to_string(i + 1));
    user.set_is_view_only_user(true);
    user.set_unique_join_index(i + 1);
    return user;
}

pb::MeetingParticipants RoomWebinarModel::AttendeePage(int index, int count) const {
    pb::MeetingParticipants page;
    const int total = std::min(attendees, kMaxAttendees);
    // With 250 attendees, index 200 and count 500, the count drops to 100 and end becomes min(250,
    // 300) = 250, so the page holds positions 200 to 249. A count of 0 gives an empty page that
    // still reports the total.
    const int end = std::min(total, index + std::min(count, kAttendeePageSize));
    for (int i = std::max(index, 0); i < end; ++i)
        *page.add_participants() = Attendee(i);
    page.set_total_user_count(total);
    page.set_start_index(index);
    return page;
}

pb::MeetingParticipants RoomWebinarModel::BackstagePage(int index, int count) const {
    pb::MeetingParticipants page;
    int position = 0;
    for (int id : backstage) {
        const auto it = m_model.participants.find(id);
        // An id without a participant record is passed over and takes no position, so it counts
        // neither towards index nor towards the total.
        if (it == m_model.participants.end()) continue;
        // Unlike in AttendeePage, a count of 0 or less means no limit. The loop runs on after the
        // page is full because position also becomes the total.
        if (position >= index && (count <= 0 || page.participants_size() < count))
            *page.add_participants() = BackstageUser(it->second);
        ++position;
    }
    page.set_total_user_count(position);
    page.set_start_index(index);
    return page;
}

pb::MeetingNotificationProto RoomWebinarModel::BackstageNotice(int errorType) const {
    pb::MeetingNotificationProto n;
    n.set_type(M::MT_BACKSTAGE);
    auto *info = n.mutable_backstage()->mutable_backstage_info();
    info->set_show_welcome_guide(false);
    info->set_status(static_cast<pb::BackStageInfo::Status>(status));
    info->set_webinar_volume(0.8f);
    info->set_is_showing_webinar_live_feed(false);
    info->set_can_switch_between_backstage_content_and_live_feed(true);
    info->set_can_panelist_move_between_webinar_and_backstage(true);
    info->set_show_video_preview(false);
    info->mutable_video_preview_info()->mutable_info()->set_show_video(false);
    // An errorType of 0 means no error and leaves the field unset, so a receiver can test for its
    // presence.
    if (errorType) n.mutable_backstage()->set_error_type(static_cast<pb::BackStageNOT::ErrorType>(errorType));
    return n;
}

pb::MeetingNotificationProto RoomWebinarModel::BreakoutSessionNotice(int event, int errorType) const {
    pb::MeetingNotificationProto n;
    n.set_type(M::MT_WEBINAR_BREAKOUT_SESSION);
    auto *s = n.mutable_webinar_bo_session();
    s->set_event(static_cast<pb::WebinarBreakoutSessionNOT::Event>(event));
    auto *config = s->mutable_session_info()->mutable_config();
    config->set_is_allow_back_to_main_session(true);
    config->set_is_let_panelist_choose_room(true);
    config->set_is_let_attendee_choose_room(true);
    config->set_is_notify_me_when_time_is_up(false);
    config->set_max_user_count_per_room(50);
    config->set_default_session_schedule_time(30);
    config->set_default_auto_end_time(60);
    config->set_is_enable_auto_join(false);
    s->mutable_session_info()->set_bo_status(boStatus);
    s->mutable_session_info()->set_local_state(localState);
    for (int id : rooms) {
        auto *room = s->add_new_bor_info_list();
        room->set_bo_room_id(id);
        room->set_name("Breakout " + std::to_string(id));
    }
    s->set_is_attendee_agree_join_disclaimer(disclaimerAgreed);
    // 0 stands for the main session, so the target room is left out then instead of being sent
    // with an id of 0.
    if (roomJoined) s->mutable_target_room()->set_bo_room_id(roomJoined);
    if (errorType) s->set_error_type(static_cast<pb::WebinarBreakoutSessionNOT::ErrorType>(errorType));
    return n;
}

// Only builds the messages, from the fields as they are now; sending them is up to the caller.
std::vector<pb::KaloPresenceMessage> RoomWebinarModel::StartNotices() const {
    std::vector<pb::KaloPresenceMessage> notices{Wrap(BackstageNotice())};
    pb::MeetingNotificationProto count;
    count.set_type(M::MT_LIST_BACKSTAGE_PARTICIPANTS);
    count.mutable_list_meeting_participant()->set_user_count(static_cast<int>(backstage.size()));
    notices.push_back(Wrap(count));
    pb::MeetingNotificationProto base;
    base.set_type(M::MT_WEBINAR_ATTENDEE_BASE_INFO);
    base.mutable_webinar_attendee_base_info()->set_attendee_count(std::min(attendees, kMaxAttendees));
    base.mutable_webinar_attendee_base_info()->set_raised_count(0);
    notices.push_back(Wrap(base));
    notices.push_back(Wrap(BreakoutSessionNotice(pb::WebinarBreakoutSessionNOT::OPENED)));
    return notices;
}

void RoomWebinarModel::Backstage(const pb::BackStageREQ &req, DeviceOutcome &out) {
    if (!req.has_action()) return out.Refuse("backstage: no action");
    switch (req.action()) {
    case pb::BackStageREQ::GO_TO_BACKSTAGE:
        // Asking for the place the room is already in is a refusal, not a silent success, and
        // pushes no notice.
        if (status == 0) return out.Refuse("backstage: already in the backstage");
        status = 0;
        break;
    case pb::BackStageREQ::GO_TO_WEBINAR:
        if (status == 1) return out.Refuse("backstage: already in the webinar");
        status = 1;
        break;
    default:
        return; // accepted without a change of place
    }
    out.pushes.push_back(Wrap(BackstageNotice()));
}

void RoomWebinarModel::Breakout(const pb::WebinarBreakoutSessionREQ &req, DeviceOutcome &out) {
    using S = pb::WebinarBreakoutSessionREQ;
    if (!req.has_action()) return out.Refuse("webinar breakout: no action");
    if (req.action() == S::JOIN) {
        // Presence is tested first because an unset room_id would read as 0. The join does not
        // look at roomJoined, so a room already in breakout 1 can go straight to 2.
        if (!req.has_room_id() || std::find(rooms.begin(), rooms.end(), req.room_id()) == rooms.end()) {
            out.Refuse("webinar breakout: unknown room " + std::to_string(req.room_id()));
            // A failed join is both refused and announced: the notice carries the unchanged local
            // state together with the error.
            out.pushes.push_back(Wrap(BreakoutSessionNotice(pb::WebinarBreakoutSessionNOT::LOCAL_STATE_CHANGED,
                                                            pb::WebinarBreakoutSessionNOT::FAIL_TO_JOIN_SUB)));
            return;
        }
        roomJoined = req.room_id();
        localState = 3;
    } else if (req.action() == S::LEAVE) {
        if (!roomJoined) {
            out.Refuse("webinar breakout: not in a breakout room");
            out.pushes.push_back(Wrap(BreakoutSessionNotice(pb::WebinarBreakoutSessionNOT::LOCAL_STATE_CHANGED,
                                                            pb::WebinarBreakoutSessionNOT::FAIL_TO_LEAVE_SUB)));
            return;
        }
        roomJoined = 0;
        localState = 1;
    } else if (req.action() == S::CLOSE) {
        if (boStatus != 2) return out.Refuse("webinar breakout close: the rooms are not open");
        // Stays false when no participant is marked as the room itself, so the close is refused in
        // that case too.
        bool manages = false;
        for (const auto &[id, user] : m_model.participants)
            if (user.is_myself()) manages = user.is_host() || user.is_cohost();
        if (!manages) return out.Refuse("webinar breakout close: the room is not host or co-host");
        // The rooms close at once: the room comes back to the main session with everyone else.
        rooms.clear();
        roomJoined = 0;
        localState = 1;
        // With the status at 0 a second close is refused, and with the room list empty a later
        // join fails as an unknown room.
        boStatus = 0;
        out.pushes.push_back(Wrap(BreakoutSessionNotice(pb::WebinarBreakoutSessionNOT::CLOSED)));
        return;
    } else if (req.action() == S::ATTENDEE_AGREE_DISCLAIMER) {
        // Declining is a valid answer, so the test is for the field's presence and not for its
        // value.
        if (!req.has_agree_disclaimer()) return out.Refuse("webinar breakout disclaimer: no answer");
        disclaimerAgreed = req.agree_disclaimer();
        out.pushes.push_back(
            Wrap(BreakoutSessionNotice(pb::WebinarBreakoutSessionNOT::ATTENDEE_AGREE_DISCLAIMER_CHANGED)));
        return;
    } else {
        // Other actions count as accepted but change nothing and push nothing.
        return;
    }
    // Only a successful join or leave gets here; the other branches have returned.
    out.pushes.push_back(Wrap(BreakoutSessionNotice(pb::WebinarBreakoutSessionNOT::LOCAL_STATE_CHANGED)));
}

bool RoomWebinarModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out,
                                     pb::KaloPresenceMessage &answer) {
    // Creates the meeting response inside answer before the type is known, so it is present even
    // when false is returned.
    auto *response = answer.mutable_meeting_response();
    switch (request.type()) {
    case M::MT_DYNAMIC_WEBINAR_ATTENDEE_LIST: {
        const auto &req = request.dynamic_webinar_atteendee_list();
        // Recorded before the page is built, so a start beyond the end of the list is kept as
        // well.
        attendeePageStarts.push_back(req.user_start_index());
        auto *res = response->mutable_dynamic_webinar_atteendee_list();
        res->set_list_type(req.list_type());
        if (req.has_search_filter()) res->set_search_filter(req.search_filter());
        *res->mutable_list() = AttendeePage(req.user_start_index(), req.has_user_count() ? req.user_count() : 0);
        return true;
    }
    case M::MT_LIST_BACKSTAGE_PARTICIPANTS: {
        const auto &req = request.list_meeting_participant();
        backstagePageStarts.push_back(req.user_start_index());
        *response->mutable_list_meeting_participant()->mutable_list() =
            BackstagePage(req.user_start_index(), req.user_count());
        return true;
    }
    case M::MT_BACKSTAGE:
        Backstage(request.backstage(), out);
        return true;
    case M::MT_WEBINAR_BREAKOUT_SESSION:
        Breakout(request.webinar_bo_session(), out);
        return true;
    case M::MT_WEBINAR_BO_LIST_ROOM_USERS: {
        const auto &req = request.webinar_bo_room_participant_list();
        // Other actions are accepted without a list in the answer.
        if (req.action() != pb::WebinarBORoomParticipantsListREQ::SUBSCRIBE_UPDATE) return true;
        if (std::find(rooms.begin(), rooms.end(), req.room_id()) == rooms.end()) {
            out.Refuse("webinar breakout users: unknown room " + std::to_string(req.room_id()));
            return true;
        }
        auto *list = response->mutable_webinar_bo_room_participant_list();
        // Indexing the map adds an empty entry for a known room that has no users yet, which gives
        // an empty list and not a refusal.
        for (int index : roomUsers[req.room_id()])
            list->add_user_ids(index);
        return true;
    }
    default:
        return false;
    }
}

} // namespace roomsim
