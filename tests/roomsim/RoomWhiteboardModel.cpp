/*
 * Checks whiteboard requests against the room's state and reports every accepted change with a
 * notice built from that state. HandlePt takes the room-level close, while HandleMeeting sends the
 * three in-meeting requests to private handlers. Each handler tests the fields first, then whether
 * the state allows the request, and only then writes and pushes, so a refusal leaves everything as
 * it was. The notice builders push nothing themselves, which lets other code use them to announce
 * state it has set directly.
 */
#include "RoomWhiteboardModel.h"

namespace roomsim {

namespace {
using M = pb::MeetingRequestProto;
using WbReq = pb::CloudWhiteboardREQ;
} // namespace

bool RoomWhiteboardModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (request.type() != pb::PTRequestProto::PT_CLOUD_WHITEBOARD) return false;
    if (!request.has_cloud_whiteboard()) {
        out.Refuse("cloud whiteboard request without its request");
        return true;
    }
    const WbReq &r = request.cloud_whiteboard();
    // Close is the only action taken at room level, and a web view state or user choice sent along
    // with it is enough for a refusal.
    if (!r.has_action() || r.action() != WbReq::CLOSE || r.has_web_wb_state() || r.has_user_choice()) {
        out.Refuse("cloud whiteboard request without exactly the close action");
        return true;
    }
    if (!open) {
        out.Refuse("cloud whiteboard closed while none is open");
        return true;
    }
    open = false;
    // Closing also withdraws a pending prompt, so a choice that arrives afterwards is refused.
    // Both flags are set before StatusNotice reads them.
    shouldPrompt = false;
    ++closes;
    out.pushes.push_back(Wrap(StatusNotice()));
    return true;
}

bool RoomWhiteboardModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    // The handler is picked first and called later so that one meeting check covers all three
    // types. A foreign type returns false before that check, even outside a meeting.
    void (RoomWhiteboardModel::*handler)(const pb::MeetingRequestProto &, DeviceOutcome &) = nullptr;
    switch (request.type()) {
    case M::MT_CLOUD_WHITEBOARD:
        handler = &RoomWhiteboardModel::UserChoice;
        break;
    case M::MT_WHITEBOARD_SETTINGS:
        handler = &RoomWhiteboardModel::Settings;
        break;
    case M::MT_ALLOW_ATTENDEES_WHITEBOARDS:
        handler = &RoomWhiteboardModel::Attendees;
        break;
    default:
        return false;
    }
    if (!m_model.inMeeting)
        out.Refuse("whiteboard request outside a meeting");
    else
        (this->*handler)(request, out);
    return true;
}

void RoomWhiteboardModel::UserChoice(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_cloud_whiteboard()) return out.Refuse("whiteboard choice without its request");
    const WbReq &r = request.cloud_whiteboard();
    if (!r.has_action() || r.action() != WbReq::USER_CHOICE || !r.has_user_choice() || !r.has_web_wb_state())
        return out.Refuse("whiteboard choice without the choice action, a choice and the web view's state");
    // States 0 to 4 are accepted; -1 or 5 is refused.
    if (r.web_wb_state() < 0 || r.web_wb_state() > 4) return out.Refuse("whiteboard choice with an unknown state");
    // Each prompt takes one answer: accepting it clears the flag, so a repeated choice is refused
    // until the flag is set again.
    if (!shouldPrompt) return out.Refuse("whiteboard choice while the room prompts for none");
    // Any choice other than CONFIRM is stored as a cancellation.
    choices.push_back({r.user_choice() == WbReq::CONFIRM, r.web_wb_state()});
    shouldPrompt = false;
    out.pushes.push_back(Wrap(StatusNotice()));
}

void RoomWhiteboardModel::Settings(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_whiteboard_settings() || !request.whiteboard_settings().has_whiteboard_settings_info())
        return out.Refuse("whiteboard settings without their settings");
    const pb::WhiteboardSettingsInfo &r = request.whiteboard_settings().whiteboard_settings_info();
    // The equality holds when both privileges are present or both are missing, so exactly one gets
    // through. The lock cannot be set by a request: the mere presence of is_locked is refused,
    // even with the value false.
    if (r.has_share_privilege() == r.has_initiate_privilege() || r.has_is_locked())
        return out.Refuse("whiteboard settings change without exactly one privilege");
    if (locked) return out.Refuse("whiteboard settings changed while they are locked");
    // Just one of these two lines takes effect, and the notice that follows still reports both
    // privileges.
    if (r.has_share_privilege()) sharePrivilege = r.share_privilege();
    if (r.has_initiate_privilege()) initiatePrivilege = r.initiate_privilege();
    out.pushes.push_back(Wrap(SettingsNotice()));
}

void RoomWhiteboardModel::Attendees(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_allow_attendees_whiteboards() || !request.allow_attendees_whiteboards().has_is_allow())
        return out.Refuse("attendees' whiteboards without their flag");
    if (!attendeesSupported) return out.Refuse("attendees' whiteboards where the meeting does not support them");
    // Sending the value already in force is accepted too and pushes the notice again.
    attendeesEnabled = request.allow_attendees_whiteboards().is_allow();
    out.pushes.push_back(Wrap(AttendeesNotice()));
}

pb::PTNotificationProto RoomWhiteboardModel::StatusNotice() const {
    pb::PTNotificationProto n = PtNotice(pb::PTRequestProto::PT_CLOUD_WHITEBOARD);
    pb::CloudWhiteboardStatus *s = n.mutable_cloud_whiteboard()->mutable_status();
    s->set_is_whiteboard_open(open);
    s->set_should_prompt_status(shouldPrompt);
    // The document id is left unset when there is none, so a receiver can tell that from its
    // presence.
    if (!docId.empty()) s->set_doc_id(docId);
    return n;
}

// Both values come straight from the caller and are not stored in the model, so a later notice
// cannot repeat them by itself.
pb::MeetingNotificationProto RoomWhiteboardModel::WebViewNotice(int webWbState, int errorCode) const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_CLOUD_WHITEBOARD);
    n.mutable_cloud_whiteboard()->set_web_wb_state(static_cast<pb::CloudWhiteboardNOT::WebWbState>(webWbState));
    n.mutable_cloud_whiteboard()->set_error_code(errorCode);
    return n;
}

pb::MeetingNotificationProto RoomWhiteboardModel::SettingsNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_WHITEBOARD_SETTINGS);
    pb::WhiteboardSettingsInfo *info = n.mutable_whiteboard_settings()->mutable_whiteboard_settings_info();
    info->set_share_privilege(static_cast<pb::WhiteboardSettingsInfo::SharePrivilegeType>(sharePrivilege));
    info->set_initiate_privilege(static_cast<pb::WhiteboardSettingsInfo::InitiatePrivilegeType>(initiatePrivilege));
    info->set_is_locked(locked);
    return n;
}

pb::MeetingNotificationProto RoomWhiteboardModel::AttendeesNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_ALLOW_ATTENDEES_WHITEBOARDS);
    pb::AttendeesWhiteboardsInfo *info = n.mutable_allow_attendees_whiteboards()->mutable_attendees_whiteboards_info();
    info->set_is_supported(attendeesSupported);
    info->set_is_enabled(attendeesEnabled);
    return n;
}

// The sources keep the order of the vector. With none, the notice still carries its message, with
// an empty list.
pb::MeetingNotificationProto RoomWhiteboardModel::SourcesNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_ALL_CLOUD_WHITEBOARD_SOURCES);
    pb::AllCloudWhiteboardSourcesNOT *all = n.mutable_all_cloud_whiteboard_sources();
    for (const SimWhiteboardSource &s : sources) {
        pb::CloudWhiteboardSource *to = all->add_cloud_whiteboard_sources();
        to->set_presenter_user_id(s.presenterUserId);
        to->set_dcs_user_id(s.dcsUserId);
        to->set_doc_id(s.docId);
    }
    return n;
}

// The one builder that changes state, which is why it is not const. A leave resets the stored id
// to 0 without comparing it with userId: after a join of 5, a leave of 7 also clears it, and the
// notice names 7.
pb::MeetingNotificationProto RoomWhiteboardModel::DeviceNotice(bool join, int userId) {
    deviceUserId = join ? userId : 0;
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_ON_KRW_USER_CHANGE);
    n.mutable_on_krw_user_change()->set_type(join ? pb::OnKRWUserChangeNOT::KRW_JOIN
                                                  : pb::OnKRWUserChangeNOT::KRW_LEAVE);
    n.mutable_on_krw_user_change()->set_userid(userId);
    return n;
}

} // namespace roomsim
