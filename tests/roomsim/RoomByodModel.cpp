/*
 * Plays the BYOD mode of the simulated room. HandlePt checks a request in full, applies it to the
 * public state and queues a notice, and Notice turns that state into a message. FillSnapshot takes
 * its data from the same message, so the snapshot and the notices agree.
 */
#include "RoomByodModel.h"

namespace roomsim {

// Reports the complete state each time and not just what changed. The capability, HDMI readiness
// and support flags are fixed.
pb::KaloPresenceMessage RoomByodModel::Notice(bool fromEmergencyCall) const {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    auto *n = env.mutable_pt_notification();
    n->set_type(pb::PTRequestProto::PT_BYOD_MODE);
    auto *info = n->mutable_byod_mode()->mutable_info();
    info->set_status(static_cast<pb::BYODModeInfo::BYODModeStatus>(status));
    info->set_auto_framing_on(autoFramingOn);
    info->set_microphone_muted(microphoneMuted);
    info->set_speaker_volume(speakerVolume);
    info->set_support_manually_operate(true);
    info->set_capability(pb::BYODModeInfo::HDMI);
    info->set_is_hdmi_ready(true);
    info->set_support_emergency_call(true);
    // Lies outside the info block, so the snapshot does not carry it.
    n->mutable_byod_mode()->set_is_from_emergency_call(fromEmergencyCall);
    return env;
}

void RoomByodModel::FillSnapshot(pb::PTInitInfos &infos) const {
    *infos.mutable_byod_mode() = Notice(false).pt_notification().byod_mode().info();
}

// True means that the request was a BYOD one, even if it was refused.
bool RoomByodModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (request.type() != pb::PTRequestProto::PT_BYOD_MODE) return false;
    if (!request.has_byod_mode()) {
        out.Refuse("byod: no byod_mode");
        return true;
    }
    const auto &req = request.byod_mode();
    // Both are taken before any change, so a request that activates the mode and sets the volume
    // together is refused if the mode was not active already.
    const bool active = status == pb::BYODModeInfo::BYOD_MODE_ACTIVE;
    const bool plugged = status != pb::BYODModeInfo::BYOD_MODE_IDLE;
    // Everything is checked before anything changes.
    if (req.has_camera_control()) {
        const auto &c = req.camera_control();
        // The remote request must be accepted, not merely present, and a control source must be
        // absent.
        if (!c.has_control_type() || !c.has_action() || !c.accept_remote_request() || !c.has_device_id() ||
            !c.has_companion_kr_id() || c.has_control_source())
            return out.Refuse("byod: camera control incomplete"), true;
    }
    // Both 0 and 100 are allowed.
    if (req.has_speaker_volume() && (req.speaker_volume() < 0 || req.speaker_volume() > 100))
        return out.Refuse("byod: volume " + std::to_string(req.speaker_volume()) + " out of range"), true;
    const bool setsDevices =
        req.has_camera_control() || req.has_auto_framing_on() || req.has_microphone_muted() || req.has_speaker_volume();
    if (setsDevices && !active) return out.Refuse("byod: mode is not active"), true;
    if ((req.has_agree_to_active_byod_mode() || req.has_manual_operate()) && !plugged)
        return out.Refuse("byod: no device plugged in"), true;

    bool emergency = false;
    // Declining leads to inactive and not idle, so the device still counts as plugged in and the
    // mode can be entered later.
    if (req.has_agree_to_active_byod_mode())
        status =
            req.agree_to_active_byod_mode() ? pb::BYODModeInfo::BYOD_MODE_ACTIVE : pb::BYODModeInfo::BYOD_MODE_INACTIVE;
    // Applied after the agreement above, so it decides when a request carries both.
    if (req.has_manual_operate()) {
        switch (req.manual_operate()) {
        case pb::BYODModeREQ::ENTER:
            status = pb::BYODModeInfo::BYOD_MODE_ACTIVE;
            break;
        case pb::BYODModeREQ::EXIT:
            status = pb::BYODModeInfo::BYOD_MODE_INACTIVE;
            break;
        // Any operation other than enter and exit counts as an emergency call. It leaves the
        // status alone and marks just this request's notice.
        default:
            emergency = true;
            ++emergencyCalls;
            break;
        }
    }
    if (req.has_camera_control()) ++cameraMoves;
    if (req.has_auto_framing_on()) autoFramingOn = req.auto_framing_on();
    if (req.has_microphone_muted()) microphoneMuted = req.microphone_muted();
    if (req.has_speaker_volume()) speakerVolume = req.speaker_volume();
    // A camera move changes nothing the room reports; everything else is reported.
    const bool onlyCamera = req.has_camera_control() && !req.has_auto_framing_on() && !req.has_microphone_muted() &&
                            !req.has_speaker_volume() && !req.has_agree_to_active_byod_mode() &&
                            !req.has_manual_operate();
    if (!onlyCamera) out.pushes.push_back(Notice(emergency));
    return true;
}

} // namespace roomsim
