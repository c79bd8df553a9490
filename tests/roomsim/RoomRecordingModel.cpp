/*
 * Routes each recording request to one handler, which validates it against the current state,
 * updates the public fields and pushes a notice of the outcome. Some exchanges take several steps
 * that depend on stored flags: a disclaimer must be shown before it is answered, a check must
 * succeed before the host is asked, and a participant's request must be on show before it gets a
 * response. ParticipantAsks, HostAnswersAsk and ShowStartDisclaimer play the other side: they
 * change the state and return the notice for the caller to deliver.
 */
#include "RoomRecordingModel.h"

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;
using PermissionReq = pb::RequestRecordPermissionREQ;

// How many of the cloud-recording request's action fields (2 and 4 to 8) are set.
int RecordingActionFields(const pb::ConfRecordingReq &r) {
    // A storage query counts only without a start, because a start must itself carry that field
    // set to false. Start plus query is therefore one action, while pause plus query is two and
    // gets refused.
    return int(r.has_start()) + int(r.has_prompt_disclaimer()) + int(r.has_agree_disclaimer()) +
           int(r.has_confirm_error()) + int(r.has_pause()) + int(r.has_query_storage() && !r.has_start());
}

} // namespace

bool RoomRecordingModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    // The handler is chosen before the meeting check, so a request of another type returns false
    // even outside a meeting and is not refused here.
    void (RoomRecordingModel::*handler)(const pb::MeetingRequestProto &, DeviceOutcome &) = nullptr;
    switch (request.type()) {
    case M::MT_CONF_RECORDING:
        handler = &RoomRecordingModel::ConfRecording;
        break;
    case M::MT_ALLOW_RECORDING:
        handler = &RoomRecordingModel::AllowRecording;
        break;
    case M::MT_SET_RECORDING_NOTIFICATION_EMAIL:
        handler = &RoomRecordingModel::NotificationEmail;
        break;
    case M::MT_PERMISSION_REQUEST_RECORD:
        handler = &RoomRecordingModel::Permission;
        break;
    default:
        return false;
    }
    if (!m_model.inMeeting)
        out.Refuse("recording request outside a meeting");
    else
        (this->*handler)(request, out);
    return true;
}

void RoomRecordingModel::ConfRecording(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_record_conf()) return out.Refuse("recording request without its request");
    const pb::ConfRecordingReq &r = request.record_conf();
    // The branches below rely on this: with exactly one action present, their order cannot hide a
    // second one.
    if (RecordingActionFields(r) != 1) return out.Refuse("recording request without exactly one action");
    if (r.has_start()) {
        // Stopping is a start field set to false, so it has to meet the same conditions as
        // starting.
        if (!r.cloud_recording() || !r.has_query_storage() || r.query_storage())
            return out.Refuse("cloud recording start without the cloud flag and a false storage query");
        if (r.start() == recording) return out.Refuse("cloud recording already in that state");
        recording = r.start();
        // Cleared on both start and stop, so a recording that was stopped while paused does not
        // begin its next run paused.
        paused = false;
        // Without an address in the request, the one stored earlier stays.
        if (r.has_recording_notification_email()) notificationEmail = r.recording_notification_email();
    } else if (r.has_pause()) {
        if (!r.cloud_recording()) return out.Refuse("cloud recording pause without the cloud flag");
        // Resuming is a pause field set to false. Either way a recording must be running and the
        // value must differ from the current one.
        if (!recording || r.pause() == paused) return out.Refuse("cloud recording pause in the wrong state");
        paused = r.pause();
    } else if (r.has_agree_disclaimer()) {
        if (r.has_cloud_recording()) return out.Refuse("disclaimer answer with the cloud flag");
        if (!disclaimerShown) return out.Refuse("disclaimer answer while no disclaimer is shown");
        // Lowering the flag makes a second answer to the same disclaimer a refusal.
        disclaimerShown = false;
        disclaimerAnswers.push_back(r.agree_disclaimer());
        // Declining is stored as an answer but leaves the recording state alone.
        if (r.agree_disclaimer()) recording = true;
    } else if (r.has_prompt_disclaimer()) {
        if (!r.prompt_disclaimer()) return out.Refuse("disclaimer prompt that is false");
        disclaimerShown = true;
    } else if (r.has_query_storage()) {
        // A query changes no state and gets its own notice, so it returns before the state push at
        // the end.
        pb::MeetingNotificationProto n = MeetingNotice(M::MT_CONF_RECORDING);
        n.mutable_conf_recording_status()->set_is_query_result(true);
        n.mutable_conf_recording_status()->set_has_cmr_edit(true);
        out.pushes.push_back(Wrap(n));
        return;
    } else if (!r.confirm_error()) {
        return out.Refuse("recording error confirmation that is false");
    }
    out.pushes.push_back(Wrap(StateNotice()));
}

void RoomRecordingModel::AllowRecording(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_allow_user_recording() || !request.allow_user_recording().has_user_id() ||
        !request.allow_user_recording().has_allow())
        return out.Refuse("allow recording without its user and flag");
    const int user = request.allow_user_recording().user_id();
    if (!m_model.participants.count(user)) return out.Refuse("allow recording for a user not in the meeting");
    // Appended rather than replaced, so repeated changes for one user stay visible in order.
    allowed.emplace_back(user, request.allow_user_recording().allow());
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_ALLOW_RECORDING);
    n.mutable_allow_recording()->set_user_id(user);
    n.mutable_allow_recording()->set_can_record(request.allow_user_recording().allow());
    n.mutable_allow_recording()->set_is_recording(false);
    out.pushes.push_back(Wrap(n));
}

void RoomRecordingModel::NotificationEmail(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_set_notification_email() || request.set_notification_email().has_email_type())
        return out.Refuse("recording address without its request, or with a type");
    const pb::SetNotificationEmailREQ &r = request.set_notification_email();
    // A missing or empty address is not refused as a malformed request: the pushed notice carries
    // result 1 and the stored address is kept.
    const bool whole = r.has_notification_email() && !r.notification_email().empty();
    if (whole) notificationEmail = r.notification_email();
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_SET_RECORDING_NOTIFICATION_EMAIL);
    n.mutable_set_notification_email()->set_result(whole ? 0 : 1);
    out.pushes.push_back(Wrap(n));
}

void RoomRecordingModel::Permission(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_request_record_permission() || !request.request_record_permission().has_message_type())
        return out.Refuse("recording permission without its message type");
    const PermissionReq &r = request.request_record_permission();
    // Filled by the check, ask and answer cases and pushed after the switch. The permission change
    // pushes PermissionNotice instead and returns.
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_PERMISSION_REQUEST_RECORD);
    pb::RequestRecordPermissionNOT *note = n.mutable_request_record_permission();
    switch (r.message_type()) {
    case PermissionReq::CHECK_CAN_REQUEST_CMR:
    case PermissionReq::SEND_REQUEST_CMR: {
        if (r.request_type() != PermissionReq::REQUEST_HOST_START_CMR || r.has_req_id() || r.has_enable())
            return out.Refuse("cloud recording ask without exactly the host-start type");
        const bool check = r.message_type() == PermissionReq::CHECK_CAN_REQUEST_CMR;
        // A successful check permits one ask. After check and ask, mayAskHost is false again, so
        // an immediate second ask fails here; the waiting test below matters once a new check has
        // passed while the host has still not answered.
        if (!check && !mayAskHost) return out.Refuse("cloud recording asked of the host before the room said it may");
        if (!check && waitingForHost) return out.Refuse("cloud recording asked of the host while an ask waits");
        // This local hides the member of the same name, which lists the per-user rights. A check
        // passes only if asking is allowed and nothing is being recorded yet.
        const bool allowed = allowAskHostToRecord && !recording;
        if (check) mayAskHost = allowed;
        if (!check) {
            mayAskHost = false;
            waitingForHost = true;
        }
        note->set_message_type(r.message_type());
        // An ask that got this far is reported as successful even if the permission changed after
        // the check; only a check can carry a false result and a reason.
        note->set_result(!check || allowed);
        note->set_reason(!check || allowed ? "" : "The host does not allow requests to record");
        break;
    }
    case PermissionReq::CHANGE_REQUEST_RECORD_PERMISSION:
        if (!r.has_permission_type() || !r.has_enable() || r.has_req_id() || r.has_request_type())
            return out.Refuse("permission change without exactly its type and flag");
        // Two switches drive one three-valued permission. The first gives allow-all when on and
        // none when off; the second gives none when on and deny-all when off. Turning the first on
        // and then the second on therefore ends at none, since the last change wins.
        if (r.permission_type() == PermissionReq::RECORD_TO_LOCAL)
            localPermission = r.enable() ? pb::RecordPermissionInfo::LOCAL_RECORD_PERMISSION_ALLOW_ALL_REQUEST
                                         : pb::RecordPermissionInfo::LOCAL_RECORD_PERMISSION_NONE;
        else if (r.permission_type() == PermissionReq::RECORD_TO_LOCAL_PERMISSION)
            localPermission = r.enable() ? pb::RecordPermissionInfo::LOCAL_RECORD_PERMISSION_NONE
                                         : pb::RecordPermissionInfo::LOCAL_RECORD_PERMISSION_DENY_ALL_REQUEST;
        else
            allowAskHostToRecord = r.enable();
        out.pushes.push_back(Wrap(PermissionNotice()));
        return;
    case PermissionReq::RESPONSE_REQUEST_RECORD_PERMISSION: {
        if (!r.has_req_id() || !r.has_sender_id() || !r.has_response_type() || !r.has_request_type())
            return out.Refuse("recording request answer without its request, sender, answer and kind");
        // The persist flag must be absent for an ignore and present for other answers, so equal
        // booleans mean a mismatch. An ignore with the flag compares true with true, and another
        // answer without it compares false with false; both are refused.
        if (r.has_is_persist() == (r.response_type() == PermissionReq::RES_RECORD_PERMISSION_IGNORE))
            return out.Refuse("recording request answer whose persist flag does not match its answer");
        const bool cloud = r.request_type() == PermissionReq::REQUEST_HOST_START_CMR;
        // The empty test comes first because an empty id in the request would otherwise equal the
        // empty id that stands for no request. Sender and kind must match as well as the id.
        if (shownRequestId.empty() || r.req_id() != shownRequestId || r.sender_id() != shownSenderId ||
            cloud != shownCloud)
            return out.Refuse("recording request answer for a request the room does not show");
        responses.emplace_back(r.req_id(), r.response_type());
        // The answered request is no longer shown.
        note->set_message_type(PermissionReq::RECEIVE_REQUEST_PERMISSION);
        note->set_request_record_type(r.request_type());
        note->set_req_id(shownRequestId);
        note->set_sender_id(shownSenderId);
        note->set_is_show(false);
        // Cleared only after the notice has copied the id. The sender and kind keep their old
        // values, which no longer matter while the id is empty.
        shownRequestId.clear();
        break;
    }
    default:
        return out.Refuse("recording permission with a message type a controller does not send");
    }
    out.pushes.push_back(Wrap(n));
}

pb::MeetingNotificationProto RoomRecordingModel::PermissionNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_PERMISSION_REQUEST_RECORD);
    pb::RequestRecordPermissionNOT *note = n.mutable_request_record_permission();
    note->set_message_type(PermissionReq::INFO_REQUEST_RECORD_PERMISSION);
    note->mutable_record_permission_info()->set_local_record_permission(
        static_cast<pb::RecordPermissionInfo::LocalRecordPermission>(localPermission));
    note->mutable_record_permission_info()->set_is_allow_request_host_start_cmr(allowAskHostToRecord);
    return n;
}

// There is room for one shown request: a second call replaces the first, whose id can then no
// longer be answered.
pb::MeetingNotificationProto RoomRecordingModel::ParticipantAsks(const std::string &requestId, int senderId,
                                                                 const std::string &name, bool cloud) {
    shownRequestId = requestId;
    shownSenderId = senderId;
    shownCloud = cloud;
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_PERMISSION_REQUEST_RECORD);
    pb::RequestRecordPermissionNOT *note = n.mutable_request_record_permission();
    note->set_message_type(PermissionReq::RECEIVE_REQUEST_PERMISSION);
    note->set_request_record_type(cloud ? PermissionReq::REQUEST_HOST_START_CMR
                                        : PermissionReq::REQUEST_LOCAL_PERMISSION);
    note->set_req_id(requestId);
    note->set_sender_id(senderId);
    note->set_sender_name(name);
    note->set_is_sdk_user(false);
    note->set_is_show(true);
    return n;
}

// A timeout outweighs an approval: with both true, nothing starts recording and the notice says
// timed out, not declined. Declined is reported only when both are false. In each case the wait
// ends, so the room can check and ask again.
pb::MeetingNotificationProto RoomRecordingModel::HostAnswersAsk(bool approve, bool timeout) {
    waitingForHost = false;
    if (approve && !timeout) recording = true;
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_PERMISSION_REQUEST_RECORD);
    pb::RequestRecordPermissionNOT *note = n.mutable_request_record_permission();
    note->set_message_type(PermissionReq::RESULT_REQUEST_RECORD_PERMISSION);
    note->set_request_record_type(PermissionReq::REQUEST_HOST_START_CMR);
    note->set_is_decline(!approve && !timeout);
    note->set_is_timeout(timeout);
    return n;
}

pb::MeetingNotificationProto RoomRecordingModel::ShowStartDisclaimer() {
    // ConfRecording accepts an answer only while this is set.
    disclaimerShown = true;
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_CONF_RECORDING);
    n.mutable_conf_recording_status()->set_need_prompt_start_recording_disclaimer(true);
    n.mutable_conf_recording_status()->set_is_show_start_recording_disclaimer(true);
    return n;
}

// One recording flag fills four fields of the notice, so they cannot disagree. The right to record
// is reported as true in every state.
pb::MeetingNotificationProto RoomRecordingModel::StateNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_CONF_RECORDING);
    pb::ConfRecordingNOT *s = n.mutable_conf_recording_status();
    pb::ConfRecordingInfo *info = s->mutable_recordinfo();
    info->set_is_meeting_being_recorded(recording);
    info->set_am_i_recording(recording);
    info->set_is_cmr_in_progress(recording);
    info->set_can_i_record(true);
    info->set_is_recording_on_cloud(recording);
    info->set_is_recording_paused(paused);
    s->set_is_show_start_recording_disclaimer(disclaimerShown);
    return n;
}

} // namespace roomsim
