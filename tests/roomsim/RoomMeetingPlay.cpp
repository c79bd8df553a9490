/*
 * Builds the messages a simulated room sends while it joins, prompts in and leaves a meeting, and
 * reads the controller's answers to those prompts. The builders depend only on their arguments,
 * and the same builder both opens and closes a prompt through its flag. AnswerFrom likewise works
 * without the play's state, while AnswerCustomized compares the answer with customizedShown and
 * clears it on acceptance. Neither of them appends to answers; that is left to the caller.
 */
#include "RoomMeetingPlay.h"

#include "RoomModel.h"

namespace roomsim {

const char *MeetingPhaseName(MeetingPhase phase) {
    switch (phase) {
    case MeetingPhase::NotInMeeting:
        return "not in meeting";
    case MeetingPhase::Connecting:
        return "connecting";
    case MeetingPhase::WaitingPassword:
        return "waiting for password";
    case MeetingPhase::WaitingHost:
        return "waiting for host";
    case MeetingPhase::InMeeting:
        return "in meeting";
    case MeetingPhase::WaitingRoom:
        return "in the waiting room";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "?";
}

// Only a refused MT_CONSENT carries the disagree type: type 2 refused with 1 gives
// "consent:2:disagree:1", while agreeing gives "consent:2:agree". A default PromptAnswer falls to
// the last case and reads "event-1".
std::string PromptAnswer::ToString() const {
    const char *verdict = agree ? "agree" : "disagree";
    switch (event) {
    case pb::MeetingRequestProto::MT_CONSENT:
        return "consent:" + std::to_string(consentType) + ":" + verdict +
               (agree ? "" : ":" + std::to_string(disagreeType));
    case pb::MeetingRequestProto::MT_COMBINED_CONSENT:
        return "combined:" + std::to_string(consentType) + ":" + verdict;
    case pb::MeetingRequestProto::MT_RECORDING_CONSENT:
        return std::string("recording:") + verdict;
    case pb::MeetingRequestProto::MT_MEETING_NEED_CONFIRM:
        return "customized:" + std::to_string(consentType) + ":" + verdict;
    default:
        return "event" + std::to_string(event);
    }
}

pb::MeetingNotificationProto RoomMeetingPlay::NeedPassword(bool open, bool errorRetry) {
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_CONF_NEED_PASSWORD);
    n.mutable_conf_need_pass()->set_is_open(open);
    n.mutable_conf_need_pass()->set_error_retry(errorRetry);
    return n;
}

// The waiting type is filled in for the closing notice too, so the two differ only in is_open.
pb::MeetingNotificationProto RoomMeetingPlay::WaitingHost(bool open) {
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_JBH_WAITING_HOST);
    n.mutable_jbh_waiting_host()->set_is_open(open);
    n.mutable_jbh_waiting_host()->set_waiting_type(pb::JBHWaitingHostNOT::WAITING_HOST_START);
    return n;
}

pb::MeetingNotificationProto RoomMeetingPlay::Consent(int consentType, bool show) {
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_CONSENT);
    n.mutable_consent()->set_consent_type(consentType);
    n.mutable_consent()->set_is_show_alert(show);
    return n;
}

pb::MeetingNotificationProto RoomMeetingPlay::CombinedConsent(int64_t consentType, bool show) {
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_COMBINED_CONSENT);
    n.mutable_combined_consent()->set_is_show(show);
    n.mutable_combined_consent()->set_consent_type(consentType);
    return n;
}

pb::MeetingNotificationProto RoomMeetingPlay::RecordingConsent(bool show) {
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_RECORDING_CONSENT);
    n.mutable_recording_consent()->set_is_show(show);
    return n;
}

// The withdrawing notice repeats the sub type and all the texts; is_show alone tells the two
// apart.
pb::MeetingNotificationProto RoomMeetingPlay::CustomizedDisclaimer(int subType, bool show) {
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_MEETING_NEED_CONFIRM);
    pb::MeetingNeedConfirmNOT *confirm = n.mutable_meeting_need_confirm();
    confirm->set_type(pb::MeetingConfirmREQ::CONFIRM_CUSTOMIZED_TYPE);
    confirm->set_is_show(show);
    confirm->set_customized_sub_type(subType);
    pb::DisclaimerPrivacy *d = confirm->mutable_meeting_disclaimer();
    d->set_title("Joining as a guest");
    d->set_description("You are joining this meeting as a guest of its host's account.");
    d->set_positive_button_text("Join");
    d->set_negative_button_text("Leave");
    return n;
}

pb::PTNotificationProto RoomMeetingPlay::ConnectError(int code, const std::string &info) {
    auto n = PtNotice(pb::PTRequestProto::PT_CONNECT_MEETING_ERROR);
    auto *e = n.mutable_meeting_error()->mutable_error_info();
    e->set_error_code(code);
    e->set_error_info(info);
    return n;
}

// The meeting type arrives as a plain int and is cast unchecked, so the caller must pass a value
// of MeetingInfo::MeetingType.
pb::PTNotificationProto RoomMeetingPlay::GoingToBeInMeeting(int roomMeetingType, bool starting) {
    auto n = PtNotice(pb::PTRequestProto::PT_GOING_TO_BE_IN_MEETING);
    n.mutable_going_to_be_in_meeting()->set_meeting_type(static_cast<pb::MeetingInfo::MeetingType>(roomMeetingType));
    n.mutable_going_to_be_in_meeting()->set_is_starting(starting);
    return n;
}

pb::PTNotificationProto RoomMeetingPlay::MeetingEnded(int code, const std::string &info) {
    auto n = PtNotice(pb::PTRequestProto::PT_MEETING_END_INFO);
    n.mutable_meeting_end()->mutable_end_info()->set_error_code(code);
    n.mutable_meeting_end()->mutable_end_info()->set_error_info(info);
    return n;
}

// The answer is reset first, so nothing of an earlier prompt survives in a reused object; event is
// set even when the result is false. Fields a prompt lacks keep their defaults, as consentType -1
// for a recording consent. A customised disclaimer ends in the default case here and needs
// AnswerCustomized.
bool RoomMeetingPlay::AnswerFrom(const pb::MeetingRequestProto &request, PromptAnswer &answer) {
    answer = PromptAnswer();
    answer.event = request.type();
    switch (request.type()) {
    case pb::MeetingRequestProto::MT_CONSENT:
        if (!request.has_consent()) return false;
        answer.consentType = request.consent().consent_type();
        answer.agree = request.consent().agree();
        answer.disagreeType = request.consent().disagree_type();
        return true;
    case pb::MeetingRequestProto::MT_COMBINED_CONSENT:
        if (!request.has_combined_consent()) return false;
        answer.consentType = request.combined_consent().consent_type();
        answer.agree = request.combined_consent().agree();
        return true;
    case pb::MeetingRequestProto::MT_RECORDING_CONSENT:
        if (!request.has_recording_consent()) return false;
        answer.agree = request.recording_consent().agree();
        return true;
    default:
        return false;
    }
}

// True means the request was an answer to a customised disclaimer, not that it was accepted; the
// caller learns of a refusal from out. The answer is filled before the checks, so a refused one
// can be recorded too.
bool RoomMeetingPlay::AnswerCustomized(const pb::MeetingRequestProto &request, PromptAnswer &answer,
                                       DeviceOutcome &out) {
    using Confirm = pb::MeetingConfirmREQ;
    if (request.type() != pb::MeetingRequestProto::MT_MEETING_NEED_CONFIRM || !request.has_meeting_confirm() ||
        request.meeting_confirm().confirm_type() != Confirm::CONFIRM_CUSTOMIZED_TYPE)
        return false;
    const Confirm &r = request.meeting_confirm();
    answer = PromptAnswer();
    answer.event = request.type();
    answer.consentType = r.customized_sub_type();
    answer.agree = r.agree();
    // Presence is tested, not value: an answer that sets join_with_video to false is refused just
    // like one that sets it to true.
    if (!r.has_agree() || !r.has_customized_sub_type() || r.has_join_with_video() ||
        r.has_always_show_video_preview() || r.has_join_with_audio() || r.has_temp_display_name()) {
        out.Refuse("customised disclaimer answer without exactly its answer and sub type");
    } else if (customizedShown < 0) {
        out.Refuse("customised disclaimer answered while none is shown");
    } else if (r.customized_sub_type() != customizedShown) {
        out.Refuse("customised disclaimer answered with another sub type");
    } else {
        // The notice needs the sub type, so it is built before customizedShown is cleared. With 2
        // shown, an answer for 2 withdraws it whether it agrees or not, and a second answer for 2
        // is then refused because none is shown.
        out.pushes.push_back(Wrap(CustomizedDisclaimer(customizedShown, false)));
        customizedShown = -1;
    }
    return true;
}

} // namespace roomsim
