/*
 * Plays one integration meeting as a small state machine. HandlePt first settles start, join and
 * leave, which have their own state rules, and lets the remaining actions through only while
 * connected and for the same provider. Checks come before changes, so a refusal leaves the fields
 * as they were apart from the request count. Notice() builds its message from the current fields,
 * so a passing state is reported by setting it, pushing a notice and then setting the next one.
 */
#include "RoomIntegrationModel.h"

namespace roomsim {

namespace {
using Req = pb::IntegrationMeetingREQ;
using Info = pb::IntegrationMeetingInfo;

// A bit mask, not a count: CHANGE_LAYOUT accepts a layout that shares a bit with it, so 4 passes
// (4 & 7 = 4) while 0 and 8 both give 0 and are refused.
constexpr unsigned int kAvailableLayouts = 0x7;

bool Live(int state) { return state == Info::STATE_WAITING_ROOM || state == Info::STATE_CONNECTED; }
} // namespace

pb::KaloPresenceMessage RoomIntegrationModel::Notice() const {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    auto *n = env.mutable_pt_notification();
    n->set_type(pb::PTRequestProto::PT_INTEGRATION_MEETING);
    auto *note = n->mutable_integration_meeting();
    note->set_support_teams_meeting(supportTeams);
    note->set_support_google_meet(supportGoogleMeet);
    note->set_support_teams_meeting_adhoc(supportTeams);
    auto *info = note->mutable_integration_meeting_info();
    info->set_service_provider(provider);
    info->set_meeting_state(static_cast<Info::MeetingState>(state));
    if (!meetingId.empty()) info->set_meeting_id(meetingId);
    info->set_meeting_title("Simulated integration meeting");
    info->set_is_audio_muted(audioMuted);
    info->set_is_video_muted(videoMuted);
    info->set_support_camera_control(true);
    // Share and layout details go out only in the waiting room or the meeting; a joining or
    // disconnected notice leaves both submessages unset.
    if (Live(state)) {
        auto *share = info->mutable_third_party_content_share_info();
        share->set_is_hdmi_content_share_available(true);
        share->set_content_share_state(sharing ? pb::ThirdPartyContentShareInfo::ACTIVE
                                               : pb::ThirdPartyContentShareInfo::INACTIVE);
        auto *view = info->mutable_third_party_layout();
        view->set_available_layout_type(kAvailableLayouts);
        view->set_selected_layout_type(layout);
    }
    return env;
}

bool RoomIntegrationModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (request.type() != pb::PTRequestProto::PT_INTEGRATION_MEETING) return false;
    ++requests;
    // The comma runs Refuse, which returns nothing, and then yields true: a refused request still
    // counts as handled by this model.
    if (!request.has_integration_meeting() || !request.integration_meeting().has_action_type())
        return out.Refuse("integration: no action"), true;
    const Req &req = request.integration_meeting();
    // STATE_NEED_PASSWORD is not busy, so the join can be sent again with the right passcode.
    const bool busy =
        state != Info::STATE_NONE && state != Info::STATE_DISCONNECTED && state != Info::STATE_NEED_PASSWORD;
    // Both notices take provider and meetingId from the fields, so these must be set before this
    // runs.
    auto enter = [&] {
        state = Info::STATE_JOINING;
        out.pushes.push_back(Notice());
        state = waitingRoom ? Info::STATE_WAITING_ROOM : Info::STATE_CONNECTED;
        out.pushes.push_back(Notice());
    };
    switch (req.action_type()) {
    case Req::START_MEETING:
        if (busy) return out.Refuse("integration: start while in a meeting"), true;
        if (!req.has_meeting_list_item()) return out.Refuse("integration: start without a meeting item"), true;
        provider = req.service_provider();
        meetingId = req.meeting_list_item().meeting_number();
        enter();
        return true;
    case Req::JOIN_MEETING_BY_ID:
        if (busy) return out.Refuse("integration: join while in a meeting"), true;
        if (!req.has_meeting_id() || req.meeting_id().empty()) return out.Refuse("integration: join without id"), true;
        provider = req.service_provider();
        meetingId = req.meeting_id();
        // A wrong passcode is no violation: the result stays 0, and the notice already carries the
        // provider and id stored above.
        if (!passcode.empty() && req.passcode() != passcode) {
            state = Info::STATE_NEED_PASSWORD;
            out.pushes.push_back(Notice());
            return true;
        }
        enter();
        return true;
    case Req::LEAVE_MEETING:
        if (!Live(state)) return out.Refuse("integration: leave outside a meeting"), true;
        if (req.service_provider() != provider) return out.Refuse("integration: leave for another provider"), true;
        state = Info::STATE_DISCONNECTED;
        out.pushes.push_back(Notice());
        // Cleared after the push, so the disconnected notice still carries the id and mute flags
        // of the meeting that ended.
        meetingId.clear();
        audioMuted = videoMuted = sharing = false;
        return true;
    default:
        break;
    }
    // The in-meeting actions.
    if (state != Info::STATE_CONNECTED) return out.Refuse("integration: not connected"), true;
    if (req.service_provider() != provider) return out.Refuse("integration: another provider"), true;
    switch (req.action_type()) {
    case Req::REJOIN_MEETING:
        // Two notices result: this one, and the connected one from the shared push at the end.
        state = Info::STATE_REJOINING;
        out.pushes.push_back(Notice());
        state = Info::STATE_CONNECTED;
        break;
    case Req::MUTE_AUDIO:
    case Req::UNMUTE_AUDIO:
        audioMuted = req.action_type() == Req::MUTE_AUDIO;
        break;
    case Req::MUTE_VIDEO:
    case Req::UNMUTE_VIDEO:
        videoMuted = req.action_type() == Req::MUTE_VIDEO;
        break;
    case Req::START_CONTENT_SHARE:
    case Req::STOP_CONTENT_SHARE:
        sharing = req.action_type() == Req::START_CONTENT_SHARE;
        break;
    case Req::CHANGE_LAYOUT:
        if ((req.layout() & kAvailableLayouts) == 0) return out.Refuse("integration: layout not offered"), true;
        layout = req.layout();
        break;
    default:
        return out.Refuse("integration: unknown action"), true;
    }
    out.pushes.push_back(Notice());
    return true;
}

} // namespace roomsim
