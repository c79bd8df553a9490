/*
 * Plays the room's side of the camera requests: it checks a request's fields against two fixed
 * cameras, the preset count and the meeting's participants, then updates its public state.
 * HandlePt and HandleMeeting choose the handler by request type. Checks that return early stand
 * ahead of the writes they guard, and that order has to be kept. BoundaryNotification and
 * PresetNotification describe the state at the moment they are called, so a handler stores the
 * change first and pushes the notification after it. FillSnapshot reads the same state, which is
 * how accepted calibration and boundary results become visible without a push.
 */
#include "RoomCameraModel.h"

namespace roomsim {

namespace {

using CC = pb::CameraControlActionReq;

// Builds one entry of the snapshot's camera list. The selected camera is also reported as manually
// selected, so the two flags never differ here.
pb::MediaDeviceInfo Camera(const char *id, const char *name, bool selected) {
    pb::MediaDeviceInfo d;
    d.set_device_id(id);
    d.set_device_name(name);
    d.set_selected(selected);
    d.set_manually_selected(selected);
    return d;
}

} // namespace

// The cameras list is emptied before it is filled, while multi_camera_info is only appended to, so
// the message should arrive without further cameras in it.
void RoomCameraModel::FillSnapshot(pb::PTSettingsDeviceInfos &devices) const {
    devices.clear_cameras();
    // Both cameras can serve the intelligent director (field 18); the one not in use is chosen for it (field 19).
    auto main = Camera(kMainCamera, "Room Camera", currentCamera == kMainCamera);
    main.set_device_flag_18(true);
    // Follows currentCamera: with cam-1 in use the main camera is selected with field 19 false,
    // and the second camera is unselected with field 19 true.
    main.set_device_flag_19(currentCamera != kMainCamera);
    *devices.add_cameras() = main;
    auto second = Camera(kSecondCamera, "Wide Camera", currentCamera == kSecondCamera);
    second.set_device_alias_name("Wide");
    second.set_device_flag_18(true);
    second.set_device_flag_19(currentCamera != kSecondCamera);
    *devices.add_cameras() = second;
    auto *director = devices.mutable_director_info();
    director->set_supports_director_mode(true);
    director->set_is_region_limited(false);
    // This flag and the boundary one below stay false until an accept step of the matching wizard
    // has set them, so a snapshot taken between finishing and accepting still says not configured.
    director->set_is_calibration_configured(directorCalibrated);
    director->set_supported_camera_number(2);
    auto *boundary = devices.mutable_boundary_info();
    boundary->set_supports_boundary(true);
    boundary->set_is_boundary_configured(boundaryConfigured);
    devices.set_can_control_camera(true);
    devices.set_is_video_mirrored(false);
    devices.set_can_switch_camera(true);
    auto *preset = devices.mutable_camera_preset();
    preset->set_supported_preset_count(kPresetCount);
    devices.set_pan_tilt_speed_percentage(speedPercentage);
    devices.set_smart_camera_support_mask(1 | 4);
    devices.mutable_smart_camera_mode()->set_mode(1);
    devices.mutable_smart_camera_mode()->set_is_enable(true);
    devices.set_is_multi_camera_enabled(true);
    devices.set_max_multi_camera_count(2);
    // The list of further cameras holds cam-2 whichever camera is in use. It offers no presets
    // there, in line with Preset, which takes the main camera only.
    auto *further = devices.add_multi_camera_info();
    further->set_device_id(kSecondCamera);
    further->set_can_control_camera(false);
    further->set_is_self_video_mirrored(false);
    further->mutable_camera_preset()->set_supported_preset_count(0);
    further->set_smart_camera_capability(1);
    further->mutable_smart_camera_mode()->set_mode(1);
}

// True means the type belongs to this model, not that the request was accepted: a refused request
// also returns true, and the outcome carries the refusal.
bool RoomCameraModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case pb::PTRequestProto::PT_CAMERA_PRESET:
        Preset(request, out);
        return true;
    case pb::PTRequestProto::PT_DIRECTOR_CALIBRATION:
        DirectorCalibration(request, out);
        return true;
    case pb::PTRequestProto::PT_CAMERA_BOUNDARY:
        CameraBoundary(request, out);
        return true;
    default:
        return false;
    }
}

// The room's side of the intelligent-director calibration: the pages it shows and the events it runs. Finishing the
// move reports the calibration's result (with the cameras' boundaries, so a boundary can be set next); stopping
// reports the stop.
void RoomCameraModel::DirectorCalibration(const pb::PTRequestProto &request, DeviceOutcome &out) {
    using R = pb::DirectorCalibrationREQ;
    // Refuse returns nothing, so a void handler can return the call itself, which refuses and
    // leaves in one statement.
    if (!request.has_director_calibration()) return out.Refuse("director calibration: no director_calibration");
    const R &req = request.director_calibration();
    if (!req.has_action()) return out.Refuse("director calibration: no action");
    // This first switch only checks and the second one acts. Keep new checks here, so that a
    // refused request is neither recorded nor acted on.
    switch (req.action()) {
    case R::PAGE_CAMERA_CONTROL:
        // The size is tested first because camera_infos(0) may only be read when an entry exists.
        // An unset calibration_info reads as one without cameras and is refused here too.
        if (req.calibration_info().camera_infos_size() != 1 ||
            !KnownCamera(req.calibration_info().camera_infos(0).device_id()))
            return out.Refuse("director calibration: camera control without one known camera");
        break;
    // Both boundary steps are checked and recorded but fall to the default of the second switch:
    // they push nothing and leave boundaryValues as they are. Only CameraBoundary changes those.
    case R::EVENT_SWITCH_BOUNDARY_CAMERA:
    case R::EVENT_ADJUST_BOUNDARY:
        if (!req.has_device_id() || !KnownCamera(req.device_id()))
            return out.Refuse("director calibration: boundary step without a known camera");
        if (req.action() == R::EVENT_SWITCH_BOUNDARY_CAMERA && req.has_adjust_field())
            return out.Refuse("director calibration: switching the boundary camera with an adjustment");
        // A value may come without an edge the controller could name; an edge never comes without its value.
        if (req.has_adjust_field() && !req.has_adjust_value())
            return out.Refuse("director calibration: adjust field without a value");
        break;
    default:
        if (req.has_device_id() || req.has_adjust_field() || req.calibration_info().camera_infos_size() != 0)
            return out.Refuse("director calibration: " + R::Action_Name(req.action()) + " names a camera");
        break;
    }
    // Recorded after the last refusal and before any effect, so calibrationRequests holds the
    // accepted requests in their order, including those that cause no push.
    calibrationRequests.push_back(req);
    // Built for every accepted action but pushed only where the switch below is left by break. The
    // cases that return drop it unsent.
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_DIRECTOR_CALIBRATION);
    auto *note = n.mutable_director_calibration();
    switch (req.action()) {
    case R::EVENT_FINISH_TO_CHECK_RESULT:
        // Zero counts as a failure code as well, and only a negative value such as the initial -1
        // lets the calibration succeed. Success alone does not set directorCalibrated; that waits
        // for the accept step.
        if (calibrationFailedCode >= 0) {
            note->set_result(pb::DirectorCalibrationNOT::CALIBRATE_FAILED);
            note->set_failed_code(
                static_cast<pb::DirectorCalibrationNOT::CalibrationFailedCode>(calibrationFailedCode));
            note->set_failed_reason("the camera did not move");
        } else {
            note->set_result(pb::DirectorCalibrationNOT::CALIBRATE_SUCCESS);
            // The model keeps a single set of limits, so both cameras report the same three
            // values: 40, 60 and 300 at the start, or whatever CameraBoundary has adjusted them to
            // since.
            for (const char *camera : {kMainCamera, kSecondCamera}) {
                auto *entry = note->add_boundary_infos();
                entry->set_device_id(camera);
                entry->set_boundary_value_1(boundaryValues[0]);
                entry->set_boundary_value_2(boundaryValues[1]);
                entry->set_boundary_value_3(boundaryValues[2]);
            }
        }
        break;
    case R::EVENT_STOP:
        note->set_result(pb::DirectorCalibrationNOT::STOP);
        break;
    // Accepting either result marks the director as calibrated and returns without a push; the
    // change shows in the next FillSnapshot.
    case R::EVENT_ACCEPT_RESULT:
    case R::EVENT_ACCEPT_BOUNDARY_RESULT:
        directorCalibrated = true;
        return;
    default:
        return;
    }
    out.pushes.push_back(Wrap(n));
}

// Reads boundaryValues when called, so an adjustment has to be stored beforehand. It names the
// camera in use, since a boundary request may not name one itself.
pb::PTNotificationProto RoomCameraModel::BoundaryNotification(int result) const {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_CAMERA_BOUNDARY);
    auto *note = n.mutable_camera_boundary();
    note->set_result(static_cast<pb::CameraBoundaryNOT::CameraBoundaryResult>(result));
    auto *camera = note->mutable_camera_info();
    camera->set_device_id(currentCamera);
    camera->set_can_control_camera(true);
    camera->set_is_self_video_mirrored(false);
    camera->mutable_camera_preset()->set_supported_preset_count(kPresetCount);
    camera->set_smart_camera_capability(1);
    camera->mutable_smart_camera_mode()->set_mode(1);
    note->set_boundary_value_1(boundaryValues[0]);
    note->set_boundary_value_2(boundaryValues[1]);
    note->set_boundary_value_3(boundaryValues[2]);
    return n;
}

// The room's side of the camera-boundary configuration: starting the move reports the boundary it found, an
// adjustment moves one limit and reports it, stopping reports the stop, accepting keeps the boundary.
void RoomCameraModel::CameraBoundary(const pb::PTRequestProto &request, DeviceOutcome &out) {
    using R = pb::CameraBoundaryREQ;
    if (!request.has_camera_boundary()) return out.Refuse("camera boundary: no camera_boundary");
    const R &req = request.camera_boundary();
    if (!req.has_action()) return out.Refuse("camera boundary: no action");
    if (req.has_device_id()) return out.Refuse("camera boundary: the room's own camera named by id");
    // The two flags differ when exactly one of the pair is set. Both absent passes, which is
    // stricter than the calibration wizard, where a value may come alone.
    if (req.has_adjust_field() != req.has_adjust_value())
        return out.Refuse("camera boundary: adjust field and value must come together");
    // Testing the field is enough here, because the check above has already tied the value to it.
    if (req.has_adjust_field() && req.action() != R::EVENT_ADJUST_RESULT)
        return out.Refuse("camera boundary: an adjustment outside the adjust step");
    boundaryRequests.push_back(req);
    switch (req.action()) {
    case R::EVENT_START_MOVE:
        out.pushes.push_back(Wrap(BoundaryNotification(pb::CameraBoundaryNOT::BOUNDARY_SUCCESS)));
        break;
    // An adjust step without a field is accepted too: the limits stay as they are and the current
    // boundary is reported again.
    case R::EVENT_ADJUST_RESULT:
        if (req.has_adjust_field()) boundaryValues[req.adjust_field()] = req.adjust_value();
        out.pushes.push_back(Wrap(BoundaryNotification(pb::CameraBoundaryNOT::BOUNDARY_SUCCESS)));
        break;
    case R::EVENT_STOP:
        out.pushes.push_back(Wrap(BoundaryNotification(pb::CameraBoundaryNOT::STOP)));
        break;
    // Nothing needs copying on accept, since the adjust steps have already written boundaryValues.
    // Only the flag changes, and no notification goes out.
    case R::EVENT_ACCEPT_RESULT:
        boundaryConfigured = true;
        break;
    default:
        break;
    }
}

// Returns true for a refused request as well, like HandlePt. Neither handler pushes a
// notification; their effects are seen in moves, speedPercentage, currentCamera and switchedUser.
bool RoomCameraModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case pb::MeetingRequestProto::MT_CAMERA_CONTROL:
        Control(request, out);
        return true;
    case pb::MeetingRequestProto::MT_SWITCH_CAMERA_FOR_VIDEO:
        Switch(request, out);
        return true;
    default:
        return false;
    }
}

// Sends the full list of presets rather than the one that changed. The map yields them by rising
// index, and a preset saved but never named goes out with an empty name.
pb::PTNotificationProto RoomCameraModel::PresetNotification() const {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_CAMERA_PRESET);
    auto *info = n.mutable_camera_preset_updated()->mutable_presetinfo();
    info->set_supported_preset_count(kPresetCount);
    for (const auto &[index, name] : presetNames) {
        auto *item = info->add_named_presets();
        item->set_index(index);
        item->set_name(name);
    }
    return n;
}

void RoomCameraModel::Preset(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_camera_preset()) return out.Refuse("camera preset: no camera_preset");
    const auto &req = request.camera_preset();
    if (!req.has_action()) return out.Refuse("camera preset: no action");
    if (!req.has_camera_info() || !req.camera_info().has_device_id()) return out.Refuse("camera preset: no camera id");
    if (req.camera_info().device_id() != kMainCamera)
        return out.Refuse("camera preset: camera " + req.camera_info().device_id() + " takes no presets");
    if (req.camera_info().device_name() != "Room Camera") out.Refuse("camera preset: wrong camera name");
    if (!req.has_item() || !req.item().has_index()) return out.Refuse("camera preset: no preset index");
    const unsigned index = req.item().index();
    // Valid indexes are 0 to 3 with kPresetCount at 4. As index is unsigned, this one comparison
    // covers the whole range.
    if (index >= kPresetCount) return out.Refuse("camera preset: index " + std::to_string(index) + " out of range");
    switch (req.action()) {
    case pb::CameraPresetREQ::CAMERA_PRESET_SAVE_POSITION:
        // emplace leaves an existing entry alone, so saving a new position over a named preset
        // keeps its name; only a new index gets the empty one.
        presetNames.emplace(index, "");
        break;
    case pb::CameraPresetREQ::CAMERA_PRESET_NAME_POSITION:
        if (!req.item().has_name()) return out.Refuse("camera preset: naming without a name");
        // Creates the entry when it is missing, so naming an index also makes it a preset that the
        // go-to action accepts.
        presetNames[index] = req.item().name();
        break;
    case pb::CameraPresetREQ::CAMERA_PRESET_GOTO_POSITION:
        // Looks the index up with count, because operator[] would insert the very preset whose
        // absence is being tested.
        if (!presetNames.count(index)) return out.Refuse("camera preset: go to an unsaved preset");
        lastGoToPreset = static_cast<int>(index);
        return; // the camera moves; the presets stay as they are
    default:
        return;
    }
    out.pushes.push_back(Wrap(PresetNotification()));
}

void RoomCameraModel::Control(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_camera_control_action()) return out.Refuse("camera control: no camera_control_action");
    const auto &req = request.camera_control_action();
    if (!req.has_control_type()) return out.Refuse("camera control: no control type");
    // Handled before the checks below because a speed request needs no action, user id or control
    // source. It changes one speed shared by both cameras and is not added to moves.
    if (req.control_type() == CC::CONTROL_MOVING_SPEED) {
        if (!req.has_pan_tilt_speed_percentage() || req.pan_tilt_speed_percentage() <= 0)
            return out.Refuse("camera control: speed without a percentage");
        if (req.has_device_id() && !KnownCamera(req.device_id()))
            return out.Refuse("camera control: unknown camera " + req.device_id());
        speedPercentage = req.pan_tilt_speed_percentage();
        return;
    }
    // These test presence and not value: an accept flag of false passes, and a user id of 0 is
    // only turned down further on, for remote control.
    if (!req.has_action() || !req.has_user_id() || !req.has_accept_remote_request())
        return out.Refuse("camera control: action, user id or accept missing");
    if (!req.has_control_source()) return out.Refuse("camera control: no control source");
    if (req.control_source() == CC::REMOTE_CONTROL) {
        if (req.user_id() <= 0) return out.Refuse("camera control: remote control without a user");
        if (!m_model.participants.count(req.user_id()))
            return out.Refuse("camera control: user " + std::to_string(req.user_id()) + " is not in the meeting");
        if (req.has_device_id()) out.Refuse("camera control: a participant's camera named by a device id");
    } else if (req.control_source() == CC::LOCAL_CONTROL) {
        // Local control moves one of the room's own cameras, so the device id decides and the
        // value of the user id plays no part.
        if (!req.has_device_id() || !KnownCamera(req.device_id())) return out.Refuse("camera control: unknown camera");
    }
    moves.push_back(req);
}

// Takes three forms, tried in this order. A user id records that participant and leaves
// currentCamera alone, even if a camera is given too; a camera selects it by id; with neither, the
// room toggles, from cam-1 to cam-2 and back on the next request.
void RoomCameraModel::Switch(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_switch_camera_for_video()) return out.Refuse("switch camera: no switch_camera_for_video");
    const auto &req = request.switch_camera_for_video();
    if (req.has_user_id()) {
        if (!m_model.participants.count(req.user_id()))
            return out.Refuse("switch camera: user " + std::to_string(req.user_id()) + " is not in the meeting");
        switchedUser = req.user_id();
        return;
    }
    if (!req.has_camera_info()) {
        currentCamera = currentCamera == kMainCamera ? kSecondCamera : kMainCamera; // the room's choice
        return;
    }
    if (!KnownCamera(req.camera_info().device_id()))
        return out.Refuse("switch camera: unknown camera " + req.camera_info().device_id());
    currentCamera = req.camera_info().device_id();
}

} // namespace roomsim
