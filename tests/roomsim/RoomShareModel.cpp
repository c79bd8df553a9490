/*
 * Routes meeting requests about sharing to one handler each and carries out those for the room's
 * own shares, the gallery, HDMI and document settings. A handler checks the request, refuses by
 * returning early, and otherwise stores the change and pushes notices built from the stored state.
 * The capture card and camera flags are shared state: whatever changes them ends in PushSharing,
 * which reports the result in three notices. Handlers must therefore finish their writes before
 * they push.
 */
#include "RoomShareModel.h"

#include "RoomCameraModel.h"

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;

} // namespace

// A request type listed here returns true even when its handler refuses it. Other types go to
// layout, whose answer is passed on, so false means that neither knows the request.
bool RoomShareModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case M::MT_SHARE_BLACKMAGIC:
        CaptureCard(request, out);
        return true;
    case M::MT_SHARE_CAMERA:
        Camera(request, out);
        return true;
    case M::MT_SHARING_ACTION:
        Stop(request, out);
        return true;
    case M::MT_GALLERY_GRID_SELECTION:
        Grid(request, out);
        return true;
    case M::MT_UPDATE_WALLVIEW_STYLE:
        WallView(request, out);
        return true;
    case M::MT_HDMI_60_FPS_SHARE:
        Hdmi60(request, out);
        return true;
    case M::MT_HDMI_SHARE_AUDIO_PLAYBACK:
        HdmiAudio(request, out);
        return true;
    case M::MT_DOCS_SHARE_SETTINGS:
        Docs(request, out);
        return true;
    case M::MT_MUTE_SHARE_AUDIO:
        MuteAudio(request, out);
        return true;
    case M::MT_PIN_SHARE_SOURCE_ON_SCREEN:
    case M::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN: {
        // Both pin requests share one handler. The flag picks the request field here and, inside
        // Pin, the screen list, the shares searched and the notice.
        const bool krw = request.type() == M::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN;
        // Checked here because Pin is handed only the inner message and could not tell an absent
        // one from one with no fields set.
        if (!(krw ? request.has_krw_pin_share_source_on_screen() : request.has_pin_share_source_on_screen()))
            out.Refuse("share pin without its request");
        else
            Pin(krw ? request.krw_pin_share_source_on_screen() : request.pin_share_source_on_screen(), krw, out);
        return true;
    }
    case M::MT_INCOMMING_MEETING_SHARE:
        Incoming(request, out);
        return true;
    case M::MT_INCOMING_SHARE_ALERT:
        IncomingAlert(request, out);
        return true;
    case M::MT_SLIDE_CONTROL:
        Slide(request, out);
        return true;
    case M::MT_SET_SHARE_SETTING:
        Setting(request, out);
        return true;
    default:
        return layout.HandleMeeting(request, out);
    }
}

void RoomShareModel::CaptureCard(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!m_model.inMeeting) return out.Refuse("capture card share outside a meeting");
    if (!request.has_share_blackmagic() || !request.share_blackmagic().has_is_start())
        return out.Refuse("capture card share without its start flag");
    // The field has to be present, but its value has no effect on the model.
    if (!request.share_blackmagic().has_view_locally()) return out.Refuse("capture card share without view_locally");
    const bool start = request.share_blackmagic().is_start();
    // Only a start needs the card, so a running share can still be stopped after the card is gone.
    if (start && !captureCardConnected) return out.Refuse("capture card share without data on the card");
    // Catches both repeats, a start while sharing and a stop while not, so PushSharing runs only
    // on a real change.
    if (start == sharingCaptureCard) return out.Refuse("capture card share already in that state");
    sharingCaptureCard = start;
    PushSharing(out);
}

// Starting needs one of the two known cameras; stopping needs no device id. A start while a camera
// is already shared is accepted and replaces the shared camera, unlike the capture card, where a
// second start is refused.
void RoomShareModel::Camera(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!m_model.inMeeting) return out.Refuse("camera share outside a meeting");
    if (!request.has_share_camera() || !request.share_camera().has_is_start())
        return out.Refuse("camera share without its start flag");
    const pb::ShareCameraREQ &req = request.share_camera();
    if (req.is_start()) {
        const std::string &id = req.device_id();
        if (id != RoomCameraModel::kMainCamera && id != RoomCameraModel::kSecondCamera)
            return out.Refuse("camera share of an unknown camera");
        sharingCamera = true;
        sharedCamera = id;
    } else {
        if (!sharingCamera) return out.Refuse("camera share stopped while none is shared");
        sharingCamera = false;
        // The id is cleared together with the flag, here as in Stop, so that sharedCamera names a
        // camera only while one is shared.
        sharedCamera.clear();
    }
    // The camera's own status goes out first, then the three general notices of PushSharing. The
    // device id is included only while sharing.
    auto notice = MeetingNotice(M::MT_SHARE_CAMERA);
    pb::CameraSharingStatus *status = notice.mutable_share_camera()->mutable_sharing_status();
    status->set_is_sharing(sharingCamera);
    if (sharingCamera) status->set_device_id(sharedCamera);
    out.pushes.push_back(Wrap(notice));
    PushSharing(out);
}

// Can only end sharing: a request with issending true is refused, since starting goes through
// CaptureCard or Camera. One stop ends both kinds of share, whichever is running.
void RoomShareModel::Stop(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_sharing_action() || !request.sharing_action().has_issending() ||
        request.sharing_action().issending())
        return out.Refuse("sharing action that does not stop sending");
    if (!sharingCaptureCard && !sharingCamera) return out.Refuse("sharing stopped while the room shares nothing");
    sharingCaptureCard = false;
    sharingCamera = false;
    sharedCamera.clear();
    PushSharing(out);
}

void RoomShareModel::Grid(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_gallery_grid() || !request.gallery_grid().has_grid())
        return out.Refuse("gallery grid selection without a grid");
    const pb::GalleryGrid &grid = request.gallery_grid().grid();
    if (!grid.has_row() || !grid.has_column()) return out.Refuse("gallery grid without row or column");
    // Both bounds are inclusive, so row 1 is accepted and row 0 refused. The refusal text spells
    // out the upper bound and has to change together with kMaxGrid.
    if (grid.row() < 1 || grid.row() > kMaxGrid || grid.column() < 1 || grid.column() > kMaxGrid)
        return out.Refuse("gallery grid outside 1 to 7");
    gridRow = grid.row();
    gridColumn = grid.column();
    auto notice = MeetingNotice(M::MT_GALLERY_GRID_SELECTION);
    notice.mutable_gallery_grid()->set_is_enabled(true);
    notice.mutable_gallery_grid()->mutable_grid()->set_row(gridRow);
    notice.mutable_gallery_grid()->mutable_grid()->set_column(gridColumn);
    out.pushes.push_back(Wrap(notice));
}

void RoomShareModel::WallView(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_update_wallview_style()) return out.Refuse("wall view style without its request");
    const pb::UpdateWallViewStatusREQ &req = request.update_wallview_style();
    // Returns without a refusal, so such a request counts as accepted but changes nothing and
    // pushes no notice.
    if (!req.has_wall_view()) return; // styles of the strip, share screens and dynamic layout: nothing the room shows
    inGallery = req.wall_view();
    auto notice = MeetingNotice(M::MT_UPDATE_WALLVIEW_STYLE);
    pb::MeetingWallViewStatus *status = notice.mutable_update_wallview_style()->mutable_status();
    status->set_can_switch_wallview(true);
    status->set_is_in_wallview(inGallery);
    out.pushes.push_back(Wrap(notice));
}

// While the feature is not allowed, switching it off is refused as well as switching it on,
// because that check comes before the comparison with the present state.
void RoomShareModel::Hdmi60(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!m_model.inMeeting) return out.Refuse("60 fps share outside a meeting");
    if (!request.has_hdmi_60_fps_share() || !request.hdmi_60_fps_share().has_is_enabled())
        return out.Refuse("60 fps share without is_enabled");
    if (!hdmi60Allowed) return out.Refuse("60 fps share while not allowed");
    if (request.hdmi_60_fps_share().is_enabled() == hdmi60On) return out.Refuse("60 fps share already in that state");
    hdmi60On = request.hdmi_60_fps_share().is_enabled();
    auto notice = MeetingNotice(M::MT_HDMI_60_FPS_SHARE);
    notice.mutable_hdmi_60_fps_share()->set_is_allow(hdmi60Allowed);
    notice.mutable_hdmi_60_fps_share()->set_is_on(hdmi60On);
    notice.mutable_hdmi_60_fps_share()->set_disable_reason(pb::HDMI60fpsShareNOT::DisableReason(0));
    out.pushes.push_back(Wrap(notice));
}

// Needs no meeting and does not compare with the present state: setting the same value again is
// accepted and pushes the notice again.
void RoomShareModel::HdmiAudio(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_hdmi_share_audio_playback() || !request.hdmi_share_audio_playback().has_is_enabled())
        return out.Refuse("share audio playback without is_enabled");
    hdmiAudioPlayback = request.hdmi_share_audio_playback().is_enabled();
    auto notice = MeetingNotice(M::MT_HDMI_SHARE_AUDIO_PLAYBACK);
    notice.mutable_hdmi_share_audio_playback()->set_is_enabled(hdmiAudioPlayback);
    out.pushes.push_back(Wrap(notice));
}

void RoomShareModel::Docs(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!m_model.inMeeting) return out.Refuse("document sharing settings outside a meeting");
    if (!request.has_docs_share_settings() || !request.docs_share_settings().has_docs_share_settings_info())
        return out.Refuse("document sharing settings without their info");
    const pb::DocsShareSettingsInfo &req = request.docs_share_settings().docs_share_settings_info();
    // Counts the values present, as a request may change just one: none gives 0, and both
    // privileges together give 2, and either is refused.
    const int fields = (req.has_allow_participants_share_docs() ? 1 : 0) + (req.has_share_privilege() ? 1 : 0) +
                       (req.has_initiate_privilege() ? 1 : 0);
    if (fields != 1) return out.Refuse("document sharing settings changing other than one value");
    if (!docsSupported || docsLocked) return out.Refuse("document sharing settings while unsupported or locked");
    // The range checks stand before the first assignment, so a refused value leaves the settings
    // untouched. Share privilege takes 0 or 1, initiate privilege 0, 1 or 2; a 2 is therefore
    // valid for the second and refused for the first.
    if (req.has_share_privilege() && (req.share_privilege() < 0 || req.share_privilege() > 1))
        return out.Refuse("document share privilege outside 0 to 1");
    if (req.has_initiate_privilege() && (req.initiate_privilege() < 0 || req.initiate_privilege() > 2))
        return out.Refuse("document initiate privilege outside 0 to 2");
    // With the count above equal to 1, just one of these three assignments runs.
    if (req.has_allow_participants_share_docs()) docsAllowParticipants = req.allow_participants_share_docs();
    if (req.has_share_privilege()) docsSharePrivilege = req.share_privilege();
    if (req.has_initiate_privilege()) docsInitiatePrivilege = req.initiate_privilege();
    out.pushes.push_back(Wrap(DocsNotice()));
}

pb::MeetingNotificationProto RoomShareModel::DocsNotice() const {
    auto notice = MeetingNotice(M::MT_DOCS_SHARE_SETTINGS);
    pb::DocsShareSettingsInfo *info = notice.mutable_docs_share_settings()->mutable_docs_share_settings_info();
    info->set_is_supported(docsSupported);
    info->set_allow_participants_share_docs(docsAllowParticipants);
    // The privileges are held as plain numbers and cast for the message. The ranges enforced in
    // Docs keep requests from storing a number outside them, so widening an enum means widening
    // the check there too.
    info->set_share_privilege(static_cast<pb::DocsShareSettingsInfo::SharePrivilegeType>(docsSharePrivilege));
    info->set_initiate_privilege(static_cast<pb::DocsShareSettingsInfo::InitiatePrivilegeType>(docsInitiatePrivilege));
    info->set_is_locked(docsLocked);
    return notice;
}

// Sends, in this order, the sharing status, the capture card's status and the list of shares. It
// compares nothing with an earlier state, so callers call it only after a change, with the flags
// already updated.
void RoomShareModel::PushSharing(DeviceOutcome &out) const {
    // Either source counts as sending: stopping the camera while the capture card is still shared
    // keeps the status at SHARING_SENDING.
    const bool sending = sharingCaptureCard || sharingCamera;
    auto status = MeetingNotice(M::MT_SHARING_ACTION);
    status.mutable_sharing_status()->mutable_status()->set_sharing_status(
        sending ? pb::MeetingSharingStatus::SHARING_SENDING : pb::MeetingSharingStatus::SHARING_NONE);
    status.mutable_sharing_status()->mutable_status()->set_can_share_to_bo(canShareToBreakoutRooms);
    status.mutable_sharing_status()->mutable_status()->set_is_sharing_to_bo(sharingToBreakoutRooms);
    out.pushes.push_back(Wrap(status));
    auto card = MeetingNotice(M::MT_AIRPLAY_BLACKMGIC_STATUS);
    pb::AirPlayBlackMagicStatus *cardStatus = card.mutable_airplay_blackmagic_status()->mutable_status();
    // One flag feeds both fields, so the model knows no card that is connected but delivers no
    // data.
    cardStatus->set_is_blackmagic_connected(captureCardConnected);
    cardStatus->set_is_blackmagic_data_available(captureCardConnected);
    cardStatus->set_is_sharing_blackmagic(sharingCaptureCard);
    out.pushes.push_back(Wrap(card));
    out.pushes.push_back(Wrap(SourcesNotice()));
}

// Not reached through HandleMeeting; the caller passes in whether breakout rooms are open. That
// and the meeting's permission are asked only for a start, so sharing can still be stopped after
// the rooms close or the permission ends.
void RoomShareModel::ShareToBreakoutRooms(const pb::MeetingRequestProto &request, bool roomsOpen, DeviceOutcome &out) {
    if (!request.has_share_to_bo() || !request.share_to_bo().has_start_share())
        return out.Refuse("share to breakout rooms: neither start nor stop");
    const bool start = request.share_to_bo().start_share();
    if (start && !roomsOpen) return out.Refuse("share to breakout rooms: no rooms are open");
    if (start && !canShareToBreakoutRooms) return out.Refuse("share to breakout rooms: the meeting does not allow it");
    // Refuses a repeat in either direction. At this point start also tells which one it was, so it
    // selects the message.
    if (start == sharingToBreakoutRooms)
        return out.Refuse(start ? "share to breakout rooms: already shared into them"
                                : "share to breakout rooms: not shared into them");
    sharingToBreakoutRooms = start;
    PushSharing(out);
}

// Builds the list afresh on each call: the others' shares in stored order, then the room's own.
pb::MeetingNotificationProto RoomShareModel::SourcesNotice() const {
    auto sources = MeetingNotice(M::MT_MEETING_ALL_SHARE_SOURCES);
    pb::MeetingAllShareSourcesNOT *all = sources.mutable_meeting_all_share_sources();
    for (const pb::ShareSource &other : otherSources)
        *all->add_share_sources() = other;
    // The own share is derived from the flags and never stored in otherSources, so it disappears
    // from the next list once both are false. Capture card and camera together still give a single
    // entry.
    if (sharingCaptureCard || sharingCamera) {
        pb::ShareSource *own = all->add_share_sources();
        own->set_user_id(kOwnUserID);
        own->set_source_id(0);
        own->set_share_type(pb::ShareSource::NORMAL);
        own->set_conf_inst_type(pb::ShareSource::CONF_INST_TYPE_DEFAULT);
    }
    return sources;
}

} // namespace roomsim
