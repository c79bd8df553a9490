/*
 * Turns camera commands into protobuf requests and hands them to the base class for sending. Each
 * command writes a log line, obtains a request inside a local KaloPresenceMessage, sets the
 * request type, fills the matching submessage and returns the result of EncodeAndPassMessage. Some
 * commands travel in a PTRequestProto and others in a MeetingRequestProto, so the type constant
 * and the submessage have to come from the same envelope. The small mapping functions at the top
 * translate the core enums to wire values, and values the wire cannot express are either left out
 * or replaced by a default. The class adds no fields of its own, so one command leaves nothing
 * behind here for the next.
 */
#include "Request/KRCRequestCameraControl.h"

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// The companion room id never reaches the log: only whether one was given.
std::string CompanionSuffix(const Pmx::CStringT<char> &companionKRID) {
    // An empty id adds nothing, so a log line without this suffix belongs to a request that went
    // out without a companion room.
    return companionKRID.empty() ? std::string() : std::string(", companionKRID = *****");
}

// Core control type to the wire control source; -1 where the field stays out.
int ControlSource(int32_t type) {
    // The result is an int and not the wire enum so that -1 can stand for "no source".
    // ControlCamera and UpdatePanTilt test for it before they cast, because -1 is not a source to
    // put on the wire.
    switch (type) {
    case KRCCameraControlTypeLocal:
        return pb::CameraControlActionReq::LOCAL_CONTROL;
    case KRCCameraControlTypeShare:
        return pb::CameraControlActionReq::SHARE_CONTROL;
    case KRCCameraControlTypeRemote:
        return pb::CameraControlActionReq::REMOTE_CONTROL;
    case KRCCameraControlTypeCalibration:
        return pb::CameraControlActionReq::CALIBRATION_CONTROL;
    case KRCCameraControlTypeBoundary:
        return pb::CameraControlActionReq::BOUNDARY_CONTROL;
    default:
        return -1;
    }
}

// Any value without a case of its own goes out as TURN_UP, so an action added to the core enum
// needs a case here, or it would turn the camera up. Unlike ControlSource there is no "leave out"
// result: ControlCamera sets the action field in every request.
pb::CameraControlActionReq::CameraControlAction WireAction(int32_t action) {
    switch (action) {
    case KRCCameraControlActionDown:
        return pb::CameraControlActionReq::TURN_DOWN;
    case KRCCameraControlActionLeft:
        return pb::CameraControlActionReq::TURN_LEFT;
    case KRCCameraControlActionRight:
        return pb::CameraControlActionReq::TURN_RIGHT;
    case KRCCameraControlActionVavuIn:
        return pb::CameraControlActionReq::VAVU_IN;
    case KRCCameraControlActionVavuOut:
        return pb::CameraControlActionReq::VAVU_OUT;
    default:
        return pb::CameraControlActionReq::TURN_UP;
    }
}

// States without a case become CONTROL_STOP, so an unknown state ends a movement and does not
// start one. CONTROL_MOVING_SPEED is not reachable from here; UpdatePanTilt sets it directly.
pb::CameraControlActionReq::CameraControlType WireState(int32_t state) {
    switch (state) {
    case KRCCameraControlStateStart:
        return pb::CameraControlActionReq::CONTROL_START;
    case KRCCameraControlStateContinue:
        return pb::CameraControlActionReq::CONTROL_CONTINUE;
    case KRCCameraControlStateRespondToRemoteRequest:
        return pb::CameraControlActionReq::REQUESTED_BY_REMOTE;
    case KRCCameraControlStateRequestRemoteCameraControl:
        return pb::CameraControlActionReq::CONTROL_REQUEST_TO_REMOTE;
    case KRCCameraControlStateGiveupRemoteCameraControl:
        return pb::CameraControlActionReq::CONTROL_GIVEUP_TO_REMOTE;
    case KRCCameraControlStateOpenCtrlRemotePanel:
        return pb::CameraControlActionReq::CONTROL_OPEN_CTRL_REMOTE_PANEL;
    default:
        return pb::CameraControlActionReq::CONTROL_STOP;
    }
}

// Calibration step to its wire action; -1 where the field stays out.
int WireCalibrationAction(int32_t action) {
    // The index is the core action and the entry is the wire action. The two orders differ only
    // from 1 to 6: core 1 goes out as 2, core 5 as 1 and core 6 as 3, while 0 and everything from
    // 7 to 18 keep their number. A plain cast would therefore send the wrong step for those six.
    static const int kWire[] = {0, 2, 4, 5, 6, 1, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // The bound must stay equal to the last index of the table, which has 19 entries; a new step
    // needs both a new entry and a higher bound.
    if (action < 0 || action > 18) return -1;
    return kWire[action];
}

// Accepts exactly one of the seven bits from 1 to 64. Zero, combinations such as 3 (1 and 2
// together) and higher bits such as 128 are refused, and the callers then leave the mode number
// out but still send the request.
bool IsSingleKnownMask(int32_t mask) {
    switch (mask) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
        return true;
    default:
        return false;
    }
}

} // namespace

// Two optional inputs are treated differently. A null deviceID leaves the field out, while a
// pointer to an empty text still sets it to an empty string; the companion id is left out whenever
// it is empty.
bool KRCRequestCameraControl::MirrorOwnVideo(int mirrored, KRCCameraControlType controlType, const Text *deviceID,
                                             const Text &companionKRID) {
    // The line is put together first because the device id is optional and the log statement is a
    // single expression.
    std::string line = "making request - mirrorOwnVideo, mirrored = " + std::to_string(mirrored);
    if (deviceID) line += ", deviceID = " + deviceID->str();
    KRC_LOG(2) << line << CompanionSuffix(companionKRID) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_MIRROR_SELF_VIDEO);
    pb::MirrorSelfVideREQ *req = request->mutable_mirror_my_video();
    // The int flag is reduced to a bool, so any non-zero value, 2 or -1 included, means mirrored.
    req->set_is_mirrored(mirrored != 0);
    if (deviceID) req->set_device_id(deviceID->str());
    // The unsigned cast checks both ends at once: -1 becomes 4294967295 and fails the test just as
    // 4 does. A type outside 0 to 3 leaves the field out and the request still goes out.
    if (static_cast<uint32_t>(controlType) <= 3u) req->set_camera_control_type(ControlSource(controlType));
    if (!companionKRID.empty()) req->set_companion_kr_id(companionKRID.str());
    return EncodeAndPassMessage(message);
}

namespace {
// Shared by the preset commands that carry no preset name. As a free function it has no object of
// its own, so the caller passes its this pointer and its method name for the log macro. The device
// name and alias are not even parameters; the line shows only asterisks for them.
void LogPreset(const void *self, const char *operation, unsigned int index, const Pmx::CStringT<char> &deviceId,
               const Pmx::CStringT<char> &companionKRID) {
    KRC_LOG_OBJ(2, self, operation) << "making request - " << operation << ", index = " << index
                                    << ", deviceId = " << deviceId.c_str()
                                    << ", deviceName = *****, deviceAlias = *****" << CompanionSuffix(companionKRID)
                                    << " ";
}
} // namespace

// Saves the camera's position under the index. The empty Text stands for the preset name, which
// DoCameraPresetAction leaves out when empty, so saving a position sends no name.
bool KRCRequestCameraControl::SetCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName,
                                              const Text &deviceAlias, const Text &companionKRID) {
    LogPreset(this, "SetCameraPreset", index, deviceId, companionKRID);
    return DoCameraPresetAction(pb::CameraPresetREQ::CAMERA_PRESET_SAVE_POSITION, index, Text(), deviceId, deviceName,
                                deviceAlias, companionKRID);
}

// Differs from SetCameraPreset only in the wire action: the index now selects the position to move
// to and not the one to save.
bool KRCRequestCameraControl::GoToCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName,
                                               const Text &deviceAlias, const Text &companionKRID) {
    LogPreset(this, "GoToCameraPreset", index, deviceId, companionKRID);
    return DoCameraPresetAction(pb::CameraPresetREQ::CAMERA_PRESET_GOTO_POSITION, index, Text(), deviceId, deviceName,
                                deviceAlias, companionKRID);
}

// The only preset command that passes a name on. It writes its own log line because LogPreset has
// no place for one, and the name is masked there like the device name and alias. An empty name is
// not sent at all, so the request then holds the index without a name.
bool KRCRequestCameraControl::NameCameraPreset(unsigned int index, const Text &name, const Text &deviceId,
                                               const Text &deviceName, const Text &deviceAlias,
                                               const Text &companionKRID) {
    KRC_LOG(2) << "making request - NameCameraPreset, index = " << index
               << ", name = *****, deviceId = " << deviceId.c_str() << ", deviceName = *****, deviceAlias = *****"
               << CompanionSuffix(companionKRID) << " ";
    return DoCameraPresetAction(pb::CameraPresetREQ::CAMERA_PRESET_NAME_POSITION, index, name, deviceId, deviceName,
                                deviceAlias, companionKRID);
}

// The index is sent here as well, since the shared builder puts it into every preset request.
bool KRCRequestCameraControl::SetCameraDefaultPosition(unsigned int index, const Text &deviceId, const Text &deviceName,
                                                       const Text &deviceAlias, const Text &companionKRID) {
    LogPreset(this, "SetCameraDefaultPosition", index, deviceId, companionKRID);
    return DoCameraPresetAction(pb::CameraPresetREQ::CAMERA_PRESET_SET_DEFAULT_POSITION, index, Text(), deviceId,
                                deviceName, deviceAlias, companionKRID);
}

// Counterpart of SetCameraDefaultPosition, with the same arguments and the opposite wire action.
bool KRCRequestCameraControl::CancelCameraDefaultPosition(unsigned int index, const Text &deviceId,
                                                          const Text &deviceName, const Text &deviceAlias,
                                                          const Text &companionKRID) {
    LogPreset(this, "CancelCameraDefaultPosition", index, deviceId, companionKRID);
    return DoCameraPresetAction(pb::CameraPresetREQ::CAMERA_PRESET_CANCEL_DEFAULT_POSITION, index, Text(), deviceId,
                                deviceName, deviceAlias, companionKRID);
}

// All preset commands end here and differ only in the action and in whether a name is given. The
// callers have already logged, so this method writes no line; a new caller has to do its own
// logging.
bool KRCRequestCameraControl::DoCameraPresetAction(pb::CameraPresetREQ::CameraPresetAction action, unsigned int index,
                                                   const Text &name, const Text &deviceId, const Text &deviceName,
                                                   const Text &deviceAlias, const Text &companionKRID) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    // Without a request nothing can be filled in, so the command ends with false before anything
    // is passed on.
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_CAMERA_PRESET);
    pb::CameraPresetREQ *req = request->mutable_camera_preset();
    req->set_action(action);
    if (!companionKRID.empty()) req->set_companion_kr_id(companionKRID.str());
    // Calling mutable_camera_info marks the submessage as present, so the request carries a camera
    // record even when id, name and alias are all empty and none of its fields is set.
    pb::MediaDeviceInfo *camera = req->mutable_camera_info();
    if (!deviceId.empty()) camera->set_device_id(deviceId.str());
    if (!deviceName.empty()) camera->set_device_name(deviceName.str());
    if (!deviceAlias.empty()) camera->set_device_alias_name(deviceAlias.str());
    pb::CameraPresetContentItem *item = req->mutable_item();
    // The index is set without a condition, so preset 0 is sent explicitly and is not mistaken for
    // a missing index. No upper limit is checked here.
    item->set_index(index);
    if (!name.empty()) item->set_name(name.str());
    return EncodeAndPassMessage(message);
}

// Asks for the status through the same request type and submessage that ChangeSmartCameraMode uses
// to change the mode. The get_status flag is what marks it as a query, and no mode, switch or
// device id is set beside it.
bool KRCRequestCameraControl::GetCameraIntelligentStatus(const Text &companionKRID) {
    KRC_LOG(2) << "making request - getCameraIntelligentStatus" << CompanionSuffix(companionKRID) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_CAMERA_INTELLIGENT_VAVU);
    pb::CameraIntelligentVavuREQ *req = request->mutable_intelligent_vavu();
    req->set_get_status(true);
    if (!companionKRID.empty()) req->set_companion_kr_id(companionKRID.str());
    return EncodeAndPassMessage(message);
}

// Sends the mode in two forms: as a mode number inside the smart camera submessage and as an
// on/off flag for intelligent vavu. A null deviceID is logged as "Main Camera" and leaves the
// device field out, whereas a pointer to an empty text sends an empty id.
bool KRCRequestCameraControl::ChangeSmartCameraMode(KRCSmartCameraMask mask, const Text *deviceID,
                                                    const Text &companionKRID) {
    KRC_LOG(2) << "making request - change smart camera mode to: " << StringFromKRCSmartCameraMask(mask)
               << ", device id = " << (deviceID ? deviceID->c_str() : "Main Camera") << CompanionSuffix(companionKRID)
               << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_CAMERA_INTELLIGENT_VAVU);
    pb::CameraIntelligentVavuREQ *req = request->mutable_intelligent_vavu();
    // The submessage is created before the mask is tested. A mask that is not a single known bit,
    // such as 0 or 3, therefore sends a mode record with no mode number in it.
    pb::SmartCameraMode *mode = req->mutable_smart_camera_mode();
    if (IsSingleKnownMask(mask)) mode->set_mode(static_cast<uint32_t>(mask));
    // Only group focus turns the flag on. Every other mask sends an explicit false, so choosing
    // another mode also switches this one off in the same request.
    req->set_intelligent_vavu_on(mask == KRCSmartCameraMaskGroupFocus);
    if (deviceID) req->set_device_id(deviceID->str());
    if (!companionKRID.empty()) req->set_companion_kr_id(companionKRID.str());
    return EncodeAndPassMessage(message);
}

// Sends one step of the boundary setup, together with an edge adjustment when the field names one.
bool KRCRequestCameraControl::ConfigCameraBoundary(KRCCameraBoundaryAction action, const Text &deviceID,
                                                   KRCCameraBoundaryAdjustField field, int value) {
    KRC_LOG(2) << "making request - ConfigCameraBoundary actionType:" << action << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_CAMERA_BOUNDARY);
    pb::CameraBoundaryREQ *req = request->mutable_camera_boundary();
    // Core and wire numbers agree here, so a range check and a cast are enough, with no table as
    // in WireCalibrationAction. An action outside 0 to 9 is left out and the request is still
    // sent.
    if (action >= 0 && action <= 9) req->set_action(static_cast<pb::CameraBoundaryREQ::Action>(action));
    if (!deviceID.empty()) req->set_device_id(deviceID.str());
    // Field and value go together: field 1 with value 20 sends both, and field 5 or -1 sends
    // neither. DirectorCalibrate is different in this respect, as it can send a value without its
    // edge.
    if (field >= 0 && field <= 2) {
        req->set_adjust_field(static_cast<pb::CameraBoundaryREQ::AdjustField>(field));
        req->set_adjust_value(value);
    }
    return EncodeAndPassMessage(message);
}

// Builds one calibration step from three sources: the action, the camera layout with its cameras,
// and an optional edge adjustment. The layout record is attached in every request, even when info
// holds neither layout nor cameras.
bool KRCRequestCameraControl::DirectorCalibrate(KRCCalibrationAction action, const KRCDirectorCalibrationInfo &info,
                                                const KRCIDCameraBoundaryAdjustInfo &adjustment) {
    KRC_LOG(2) << "making request - Calibration actionType:" << action << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_DIRECTOR_CALIBRATION);
    pb::DirectorCalibrationREQ *req = request->mutable_director_calibration();
    // Mapped through the table because the two numberings differ. An action outside 0 to 18 yields
    // -1 and leaves the field out, while the rest of the request is still filled in and sent.
    const int wireAction = WireCalibrationAction(action);
    if (wireAction >= 0) req->set_action(static_cast<pb::DirectorCalibrationREQ::Action>(wireAction));
    pb::DirectorCalibrationInfo *wireInfo = req->mutable_calibration_info();
    // The layout has to be present and within 0 to 3; the unsigned cast turns a negative value
    // into a large one, so it is refused by the same comparison.
    if (info.cameraLayout.has_value() && static_cast<uint32_t>(info.cameraLayout.value()) <= 3u)
        wireInfo->set_camera_layout(static_cast<pb::DirectorCalibrationInfo::CameraLayout>(info.cameraLayout.value()));
    // One wire entry is added per camera in the order of the list. A camera without a position, or
    // with one outside 0 to 2, still gets its entry with the device id, so the number of entries
    // matches the input.
    for (const KRCCameraControlInfo &camera : info.cameras) {
        pb::MultiCameraInfo *wireCamera = wireInfo->add_camera_infos();
        wireCamera->set_device_id(camera.deviceID.str());
        if (camera.directorPosition.has_value() && camera.directorPosition.value() >= 0 &&
            camera.directorPosition.value() <= 2)
            wireCamera->set_director_position(
                static_cast<pb::MultiCameraInfo::DirectorPosition>(camera.directorPosition.value()));
    }
    // This id belongs to the edge adjustment and is separate from the device ids in the camera
    // list above.
    if (!adjustment.deviceID.empty()) req->set_device_id(adjustment.deviceID.str());
    // No edge (-1) sends no adjustment; an edge the wire does not name still sends the value, without the edge.
    if (adjustment.adjustField >= 0 && adjustment.adjustField <= 2)
        req->set_adjust_field(static_cast<pb::DirectorCalibrationREQ::AdjustField>(adjustment.adjustField));
    if (adjustment.adjustField != -1) req->set_adjust_value(adjustment.adjustValue);
    return EncodeAndPassMessage(message);
}

// Covers both moving a camera and the dialogue about remote control; the state decides which of
// the two is meant. Starting a left turn, for example, sends CONTROL_START with TURN_LEFT, and
// answering a remote request sends REQUESTED_BY_REMOTE with the accept flag.
bool KRCRequestCameraControl::ControlCamera(int userId, const Text &deviceID, KRCCameraControlAction action,
                                            KRCCameraControlState state, int accept, KRCCameraControlType controlType,
                                            const Text &companionKRID) {
    const std::string companion = CompanionSuffix(companionKRID);
    const char *actionWord = StringFromKRCCameraControlAction(action);
    const char *stateWord = StringFromKRCCameraControlState(state);
    // The switch shapes only the log line, because different arguments matter in different states:
    // the answer for a response, the user for a remote request, and the direction for a movement.
    // A movement is logged with the device id if there is one and otherwise with the user id.
    switch (state) {
    case KRCCameraControlStateRespondToRemoteRequest:
        KRC_LOG(2) << "making request - controlCamera, " << stateWord << (accept ? " accept" : " decline") << " to "
                   << userId << companion << " ";
        break;
    case KRCCameraControlStateRequestRemoteCameraControl:
    case KRCCameraControlStateGiveupRemoteCameraControl:
    case KRCCameraControlStateOpenCtrlRemotePanel:
        KRC_LOG(2) << "making request - controlRemoteCameraFor " << userId << ", " << stateWord << companion << " ";
        break;
    default:
        KRC_LOG(2) << "making request - controlCameraFor "
                   << (deviceID.empty() ? std::to_string(userId) : deviceID.str()) << ", " << stateWord << " "
                   << actionWord << companion << " ";
        break;
    }
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_CAMERA_CONTROL);
    pb::CameraControlActionReq *req = request->mutable_camera_control_action();
    req->set_control_type(WireState(state));
    // Action, user id and accept flag are set whatever the state is, so a receiver has to read the
    // control type first to know which of them count. An accept of 0 in a plain movement is not a
    // refusal.
    req->set_action(WireAction(action));
    req->set_user_id(userId);
    req->set_accept_remote_request(accept != 0);
    const int source = ControlSource(controlType);
    // A control type without a wire source leaves the field out and does not stop the command.
    if (source >= 0) req->set_control_source(static_cast<pb::CameraControlActionReq::CameraControlSource>(source));
    if (!deviceID.empty()) req->set_device_id(deviceID.str());
    if (!companionKRID.empty()) req->set_companion_kr_id(companionKRID.str());
    return EncodeAndPassMessage(message);
}

// Uses the same request type and submessage as ControlCamera, but with the control type for the
// moving speed. No action, user id or accept flag is set, so only the speed and the target camera
// are carried.
bool KRCRequestCameraControl::UpdatePanTilt(unsigned int speedPercentage, const Text &deviceID,
                                            KRCCameraControlType controlType, const Text &companionKRID) {
    std::string line =
        " making request - updatePanTiltSpeedPercentage, speed percentage = " + std::to_string(speedPercentage);
    if (!deviceID.empty()) line += ", deviceId = " + deviceID.str();
    KRC_LOG(2) << line << ", control type = " << StringFromKRCCameraControlType(controlType)
               << CompanionSuffix(companionKRID) << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_CAMERA_CONTROL);
    pb::CameraControlActionReq *req = request->mutable_camera_control_action();
    req->set_control_type(pb::CameraControlActionReq::CONTROL_MOVING_SPEED);
    // The percentage is not limited here: 150 goes out as 150, so keeping it within a sensible
    // range is up to the caller.
    req->set_pan_tilt_speed_percentage(static_cast<int32_t>(speedPercentage));
    const int source = ControlSource(controlType);
    if (source >= 0) req->set_control_source(static_cast<pb::CameraControlActionReq::CameraControlSource>(source));
    if (!deviceID.empty()) req->set_device_id(deviceID.str());
    if (!companionKRID.empty()) req->set_companion_kr_id(companionKRID.str());
    return EncodeAndPassMessage(message);
}

// The log line shows only that a camera was given, as asterisks, and never its name or id.
bool KRCRequestCameraControl::SwitchVideoToCamera(const KRCDevice *device, const int *userId) {
    std::string line = "making request - switch camera ";
    if (device) line += "*****";
    if (userId) line += "for user " + std::to_string(*userId);
    KRC_LOG(2) << line << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SWITCH_CAMERA_FOR_VIDEO);
    pb::SwitchCameraForVideoREQ *req = request->mutable_switch_camera_for_video();
    // Without its camera the request still goes out, for the user id alone.
    if (device) {
        pb::MediaDeviceInfo *camera = req->mutable_camera_info();
        if (!camera) {
            KRC_LOG(3) << "failed to create device info ";
        } else {
            // Empty id and name are left out, but the alias depends only on being present: an
            // alias that is set to an empty text is sent as an empty string.
            if (!device->id.empty()) camera->set_device_id(device->id.str());
            if (!device->name.empty()) camera->set_device_name(device->name.str());
            if (device->alias.has_value()) camera->set_device_alias_name(device->alias.value().str());
        }
    }
    // The pointer tells "no user" apart from user id 0, which is sent like any other.
    if (userId) req->set_user_id(*userId);
    return EncodeAndPassMessage(message);
}

// A single request type serves both directions; zero sends an explicit false and any other value
// sends true.
bool KRCRequestCameraControl::EnableSpeakerSwitching(int on) {
    KRC_LOG(2) << "making request - " << (on ? "enable" : "disable") << " speaker switching ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SPEAKER_SWITCHING);
    request->mutable_speaker_switching()->set_enable_speaker_switching(on != 0);
    return EncodeAndPassMessage(message);
}

// The device id is set even when empty, unlike in most commands here, so the field is always
// present and the caller has to supply a meaningful id.
bool KRCRequestCameraControl::OpenMultipleCamera(const Text &deviceID, int open, const Text &companionKRID) {
    KRC_LOG(2) << "making request - " << (open ? "open" : "close") << " multi camera, device id = " << deviceID.c_str()
               << CompanionSuffix(companionKRID) << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SWITCH_MULTI_CAMERA);
    pb::SwitchMultiCameraREQ *req = request->mutable_switch_multi_camera();
    req->set_device_id(deviceID.str());
    req->set_control_type(open ? pb::SwitchMultiCameraREQ::START_MULTI_CAMERA
                               : pb::SwitchMultiCameraREQ::STOP_MULTI_CAMERA);
    if (!companionKRID.empty()) req->set_companion_kr_id(companionKRID.str());
    return EncodeAndPassMessage(message);
}

// The companion id is the target of this command and not an optional detour, so it is set without
// the usual test for empty. isManuallySet travels beside the setting and does not change which
// setting is sent.
bool KRCRequestCameraControl::EnableCompanionKRCamera(int enable, int isManuallySet, const Text &companionKRID) {
    KRC_LOG(2) << "making request - EnableCompanionKRCamera, enable = " << (enable ? "true" : "false")
               << ", companionKRID = " << companionKRID.c_str()
               << ", isManuallySet = " << (isManuallySet ? "true" : "false") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_COMPANION_KR_ENABLE_CAMERA);
    pb::CompanionKREnableCameraREQ *req = request->mutable_companion_kr_enable_camera();
    req->set_setting_type(enable ? pb::CompanionKREnableCameraREQ::ENABLE_CAMERA
                                 : pb::CompanionKREnableCameraREQ::DISABLE_CAMERA);
    req->set_is_manually_set(isManuallySet != 0);
    req->set_companion_kr_id(companionKRID.str());
    return EncodeAndPassMessage(message);
}

// Sent as a meeting request, whereas ConfigCameraBoundary and ChangeSmartCameraMode use the other
// envelope. It carries a mode and whether that mode is enabled.
bool KRCRequestCameraControl::UpdateBoundary(const KRCSmartCameraMode &mode, const Text &deviceID) {
    KRC_LOG(2) << "making request - UpdateBoundary, "
               << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_UPDATE_BOUNDARY);
    pb::UpdateBoundaryREQ *req = request->mutable_update_boundary();
    if (!deviceID.empty()) req->set_device_id(deviceID.str());
    pb::SmartCameraMode *wire = req->mutable_mode();
    // The enable flag below is sent even if the mode number is dropped, so a combined mask such as
    // 3 yields a record with the flag alone.
    if (IsSingleKnownMask(mode.mode)) wire->set_mode(static_cast<uint32_t>(mode.mode));
    wire->set_is_enable(mode.isEnable != 0);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
