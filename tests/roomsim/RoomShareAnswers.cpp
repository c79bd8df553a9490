// The simulated room's answers to the requests about the meeting's shares: muting a share's audio, pinning a share on
// the room's or its whiteboard device's screens (or showing the pin instruction), pinning an incoming share or
// answering the alert of one, turning a shared deck's slides and the meeting's share setting.

#include "RoomShareModel.h"

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;

// User ids of one participant differ in their lowest ten bits (the stream) only.
bool SameParticipant(int a, int b) { return (a >> 10) == (b >> 10); }

// A screen starts open to pins and with no pinned user or source set; Pin fills those two in
// later.
pb::MeetingScreenStatusForPin PinScreen(pb::MeetingScreen index) {
    pb::MeetingScreenStatusForPin screen;
    screen.set_screen_index(index);
    screen.set_can_be_pinned(true);
    screen.set_can_pin_share(true);
    return screen;
}

} // namespace

// Unlocked and with multi-share not disabled, the two conditions on which Setting refuses a
// well-formed change, so a model with these values takes changes from the start.
pb::MeetingShareSetting RoomShareModel::DefaultShareSetting() {
    pb::MeetingShareSetting setting;
    setting.set_is_multi_share(false);
    setting.set_share_privilege_setting_type(pb::MeetingShareSetting::ENABLE_SHARE);
    setting.set_is_share_privilege_setting_locked(false);
    setting.set_meeting_share_setting_type(pb::MeetingShareSetting::HOST_GRAB);
    setting.set_is_multi_share_disabled(false);
    setting.set_meeting_share_focus_mode(pb::MeetingShareSetting::OFF);
    return setting;
}

// Pin finds a screen by its index, so the indexes in this list have to differ; with a duplicate
// the later entry would be the one found.
std::vector<pb::MeetingScreenStatusForPin> RoomShareModel::DefaultPinScreens() {
    return {PinScreen(pb::FIRST_SCREEN), PinScreen(pb::SECOND_SCREEN)};
}

pb::MeetingNotificationProto RoomShareModel::ShareSettingNotice() const {
    auto notice = MeetingNotice(M::MT_SHARE_SETTING_STATUS);
    *notice.mutable_meeting_share_setting_status()->mutable_meeting_share_setting() = shareSetting;
    return notice;
}

// Lists the shares whose slides the room may turn, the same list Slide checks against. With no
// entries the loop never touches slide_control, so it is left unset here.
pb::MeetingNotificationProto RoomShareModel::SlideNotice() const {
    auto notice = MeetingNotice(M::MT_SLIDE_CONTROL);
    for (const pb::SlideControlInfo &entry : slideControl)
        *notice.mutable_slide_control()->add_slide_control_infos() = entry;
    return notice;
}

// Matches the participant rather than the exact user id: 16778240 and 16778241 both give 16385
// when shifted right by ten bits, so either finds the same share, while 16779264 gives 16386 and
// does not. flag_6 must equal krw as well. The result points into otherSources, so a caller can
// change the share in place; it is null when nothing matches. The room's own share, which
// SourcesNotice adds to its message only, is not found here.
pb::ShareSource *RoomShareModel::FindSource(int userID, int sourceID, bool krw) {
    for (pb::ShareSource &source : otherSources)
        if (SameParticipant(source.user_id(), userID) && source.source_id() == sourceID && source.flag_6() == krw)
            return &source;
    return nullptr;
}

// The checks run from the form of the request to the state of the share: fields present, share
// known, share has audio, and flag different from the present one. The last makes a repeated mute
// a violation instead of a silent success.
void RoomShareModel::MuteAudio(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_mute_share_audio()) return out.Refuse("share audio mute without its request");
    const pb::MuteShareAudioREQ &req = request.mute_share_audio();
    if (!req.has_user_id() || !req.has_is_mute() || !req.has_source_id())
        return out.Refuse("share audio mute without user, source or flag");
    pb::ShareSource *source = FindSource(req.user_id(), req.source_id(), false);
    if (!source) return out.Refuse("share audio mute of a share the meeting does not have");
    if (!source->is_sharing_audio()) return out.Refuse("share audio mute of a share without audio");
    if (source->is_audio_muted() == req.is_mute()) return out.Refuse("share audio already in that state");
    // Written through the pointer into otherSources before SourcesNotice copies that list, so the
    // pushed list already shows the new state.
    source->set_is_audio_muted(req.is_mute());
    out.pushes.push_back(Wrap(SourcesNotice()));
}

void RoomShareModel::Pin(const pb::PinShareSourceOnScreenREQ &req, bool krw, DeviceOutcome &out) {
    using P = pb::PinShareSourceOnScreenREQ;
    if (!req.has_action()) return out.Refuse("share pin without its action");
    // The instruction is handled first because it names no user, screen or source and would fail
    // the checks below. It is accepted only in the non-krw form and pushes no notice.
    if (req.action() == P::PIN_SHARE_SOURCE_ACTION_INSTRUCTION) {
        if (krw || !req.has_show_instruction()) return out.Refuse("pin instruction without show_instruction");
        pinInstructionShown = req.show_instruction();
        return;
    }
    if (!req.has_user_id() || !req.has_screen_index() || !req.has_source_id())
        return out.Refuse("share pin without user, screen or source");
    // A reference, so that the pin lands in the stored list; with a copy the notice would show it
    // and the model would forget it.
    std::vector<pb::MeetingScreenStatusForPin> &screens = krw ? krwPinScreens : pinScreens;
    pb::MeetingScreenStatusForPin *screen = nullptr;
    for (pb::MeetingScreenStatusForPin &s : screens)
        if (s.screen_index() == req.screen_index()) screen = &s;
    if (!screen || !screen->can_pin_share()) return out.Refuse("share pin on a screen that takes no share");
    // Must come before the two writes below, so that a pin of an unknown share leaves the screen's
    // earlier pin in place.
    if (!FindSource(req.user_id(), req.source_id(), krw)) return out.Refuse("share pin of a share the room lacks");
    screen->set_pinned_share_user_id(req.user_id());
    screen->set_pinned_share_source_id(req.source_id());
    // The notice repeats all screens of the chosen list, not just the one that changed. Its type
    // and its field both depend on krw and have to be switched together.
    auto notice = MeetingNotice(krw ? M::MT_KRW_UPDATE_SCREEN_STATUS_FOR_PIN : M::MT_UPDATE_SCREEN_STATUS_FOR_PIN);
    pb::MeetingScreenStatusForPinNOT *status =
        krw ? notice.mutable_krw_meeting_screen_status_for_pin() : notice.mutable_meeting_screen_status_for_pin();
    for (const pb::MeetingScreenStatusForPin &s : screens)
        *status->add_pin_status_list() = s;
    out.pushes.push_back(Wrap(notice));
}

void RoomShareModel::Incoming(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_incoming_meeting_share()) return out.Refuse("incoming share without its request");
    const pb::InComingMeetingShareREQ &req = request.incoming_meeting_share();
    if (!req.has_user_id() || !req.has_is_pin() || !req.has_source_id())
        return out.Refuse("incoming share without user, source or pin flag");
    const pb::ShareSource *source = FindSource(req.user_id(), req.source_id(), false);
    if (!source) return out.Refuse("incoming share the meeting does not have");
    // Zero in incomingPinnedUser means that nothing is pinned and needs its own test: a user id
    // below 1024, such as 5, also shifts to 0 and would otherwise match the empty state.
    const bool pinned = incomingPinnedUser != 0 && SameParticipant(incomingPinnedUser, req.user_id()) &&
                        incomingPinnedSource == req.source_id();
    // Refuses pinning the share that is already pinned and unpinning one that is not. Pinning a
    // different share is accepted and replaces the earlier pin, since the model remembers only
    // one.
    if (req.is_pin() == pinned) return out.Refuse("incoming share already in that state");
    // The id is taken from the stored share, as the request may name the same participant with
    // other low bits. Unpinning puts both values back to 0.
    incomingPinnedUser = req.is_pin() ? source->user_id() : 0;
    incomingPinnedSource = req.is_pin() ? source->source_id() : 0;
    // The notice of the incoming share is taken down once it is answered.
    auto notice = MeetingNotice(M::MT_INCOMMING_MEETING_SHARE);
    pb::InComingMeetingShareNOT *n = notice.mutable_incoming_meeting_share();
    n->set_user_id(source->user_id());
    n->set_share_user_name("");
    n->set_conf_inst_type(source->conf_inst_type());
    n->set_is_show(false);
    n->set_share_type(source->share_type());
    n->set_source_id(source->source_id());
    out.pushes.push_back(Wrap(notice));
}

// Answers the alert with a notice that hides it, whether or not the share is pinned. Unlike
// Incoming, it does not refuse a pin that is already in place, and an answer without a pin leaves
// the remembered pin and the room's own share untouched.
void RoomShareModel::IncomingAlert(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_incoming_share_alert()) return out.Refuse("incoming share alert without its request");
    const pb::IncomingShareAlertREQ &req = request.incoming_share_alert();
    if (!req.has_share_source() || !req.share_source().has_user_id() || !req.has_is_pin() ||
        !req.has_self_share_type())
        return out.Refuse("incoming share alert without source, pin flag or own share type");
    const pb::ShareSource *source = FindSource(req.share_source().user_id(), req.share_source().source_id(), false);
    if (!source) return out.Refuse("incoming share alert for a share the meeting does not have");
    auto notice = MeetingNotice(M::MT_INCOMING_SHARE_ALERT);
    pb::IncomingShareAlertNOT *n = notice.mutable_incoming_share_alert();
    *n->mutable_share_source() = *source;
    n->set_share_user_name("");
    n->set_is_show(false);
    n->set_self_share_type(req.self_share_type());
    if (req.is_pin()) {
        // The room gives up its own share for the incoming one.
        incomingPinnedUser = source->user_id();
        incomingPinnedSource = source->source_id();
        // The sharing notices go out only if the room was sharing something. The flags and the
        // camera id are cleared first, because PushSharing reads them and has to report that
        // sending ended. These notices precede the alert's own, which is pushed last.
        if (sharingCaptureCard || sharingCamera) {
            sharingCaptureCard = sharingCamera = false;
            sharedCamera.clear();
            PushSharing(out);
        }
    }
    out.pushes.push_back(Wrap(notice));
}

void RoomShareModel::Slide(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_slide_control()) return out.Refuse("slide control without its request");
    const pb::SlideControlREQ &req = request.slide_control();
    if (!req.has_user_id() || !req.has_operation_type() || !req.has_share_source_id())
        return out.Refuse("slide control without user, operation or source");
    // The search runs over slideControl and not otherSources: a share can be known to the meeting
    // and still not be one whose slides the room may turn.
    for (const pb::SlideControlInfo &entry : slideControl)
        if (SameParticipant(entry.user_id(), req.user_id()) && entry.share_source_id() == req.share_source_id()) {
            ++slideTurns; // the sharer turns its slide; nothing in the room changes
            return;
        }
    out.Refuse("slide control of a share the room may not turn");
}

void RoomShareModel::Setting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_set_meeting_share_setting() || !request.set_meeting_share_setting().has_meeting_share_setting())
        return out.Refuse("share setting without its setting");
    const pb::MeetingShareSetting &req = request.set_meeting_share_setting().meeting_share_setting();
    // Counts the values present so that one request makes one change: an empty setting gives 0 and
    // multi-share together with focus mode gives 2, and both are refused.
    const int fields = (req.has_is_multi_share() ? 1 : 0) + (req.has_meeting_share_setting_type() ? 1 : 0) +
                       (req.has_meeting_share_focus_mode() ? 1 : 0);
    if (fields != 1) return out.Refuse("share setting changing other than one value");
    if (shareSetting.is_share_privilege_setting_locked()) return out.Refuse("share setting while locked");
    const bool multi = req.has_is_multi_share() ||
                       (req.has_meeting_share_setting_type() &&
                        req.meeting_share_setting_type() == pb::MeetingShareSetting::MULTI_SHARE);
    if (multi && shareSetting.is_multi_share_disabled()) return out.Refuse("multi-share while disabled");
    if (req.has_is_multi_share()) shareSetting.set_is_multi_share(req.is_multi_share());
    if (req.has_meeting_share_setting_type()) {
        shareSetting.set_meeting_share_setting_type(req.meeting_share_setting_type());
        // Only one value can be present, so in this branch multi is true just for MULTI_SHARE.
        // Choosing HOST_GRAB therefore also sets is_multi_share to false, which keeps the flag in
        // step with the type.
        shareSetting.set_is_multi_share(multi);
    }
    if (req.has_meeting_share_focus_mode()) shareSetting.set_meeting_share_focus_mode(req.meeting_share_focus_mode());
    out.pushes.push_back(Wrap(ShareSettingNotice()));
}

} // namespace roomsim
