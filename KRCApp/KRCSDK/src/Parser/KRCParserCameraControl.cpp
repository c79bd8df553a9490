/*
 * Turns the room's camera answers and notices, which arrive as protobuf messages, into KRC records
 * and posts them through ParseDone. A method first checks the fields it insists on, then fills a
 * local record, then hands that record over with an event id and a response or notification type.
 * A missing mandatory field ends the call with 0 before ParseDone is reached, while a missing
 * optional one leaves the record's own default in place. Out-of-range numbers are dropped,
 * replaced or refused, depending on the method. The methods write no members, so they need no
 * particular order among themselves.
 */
#include "Parser/KRCParserCameraControl.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCCameraControlRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCStatisticsRecords.h"

namespace KRC {

// An answer without pt_request_data is still posted and then carries the result alone. Once that
// block is present, mirror_my_video and is_mirrored become mandatory, and a gap in either drops
// the whole answer, including the result already read.
int KRCParserCameraControl::ParseMirrorSelfVideoRES(const wire::PTResponseProto &response) const {
    if (!response.has_common_res()) {
        KRC_LOG(3) << "commonResponse is absent ";
        return 0;
    }
    if (!response.common_res().has_result()) {
        KRC_LOG(3) << "result is absent ";
        return 0;
    }
    KRCMirrorSelfVideoRes res;
    res.result = response.common_res().result();
    if (response.has_pt_request_data()) {
        if (!response.pt_request_data().has_mirror_my_video()) {
            KRC_LOG(3) << "mirror_my_video is absent ";
            return 0;
        }
        const wire::MirrorSelfVideREQ &mirror = response.pt_request_data().mirror_my_video();
        // This check has to precede the log line, which calls value() on isMirrored and so needs
        // the field to be filled.
        if (!KRC_REQUIRE(mirror, is_mirrored, res.isMirrored, "is_mirrored is absent")) return 0;
        KRC_LOG(2) << "isMirrored = " << res.isMirrored.value();
        if (mirror.has_device_id()) res.deviceID = Pmx::CStringT<char>(mirror.device_id());
        if (mirror.has_companion_kr_id()) res.companionKRID = mirror.companion_kr_id();
    }
    ParseDone(KRCPtEventMirrorSelfVideo, "KRCPtEventMirrorSelfVideo", KRCRoomMessageTypeResponse, res);
    return 1;
}

// The outer message and its presetinfo must both be present, but a conversion that yields no
// preset does not count as a failure: the notice is then posted with an empty optional.
int KRCParserCameraControl::ParseUpdatedCameraPresetNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_camera_preset_updated()) {
        KRC_LOG(3) << "camera_preset_updated is absent ";
        return 0;
    }
    if (!notification.camera_preset_updated().has_presetinfo()) {
        KRC_LOG(3) << "preset info is absent ";
        return 0;
    }
    Pmx::OptionalField<KRCCameraPresetInfo> preset;
    ParseCameraPresetUpdateInfo(notification.camera_preset_updated().presetinfo(), preset);
    // value() may be read only when the converter has filled the optional, hence the two log
    // branches. The empty case is reported as a preset count of zero.
    if (preset.has_value())
        KRC_LOG(2) << "ParseUpdatedCameraPresetNotification: " << preset.value();
    else
        KRC_LOG(2) << "ParseUpdatedCameraPresetNotification: supported_preset_count = 0";
    ParseDone(KRCPtEventUpdatedCameraPreset, "KRCPtEventUpdatedCameraPreset", KRCRoomMessageTypeNotification, preset);
    return 1;
}

// Nothing inside director_calibration is mandatory, so once that block exists the notice is
// posted, however sparse it is. Bad values are filtered field by field instead of rejecting the
// message.
int KRCParserCameraControl::ParseCalibrationNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_director_calibration()) {
        KRC_LOG(3) << "calibration is absent! ";
        return 0;
    }
    const wire::DirectorCalibrationNOT &in = notification.director_calibration();
    KRCDirectorCalibrationNot note;
    // Results 1 to 4 are copied. 0 leaves the record's default without a log line, and anything
    // else, such as 5, also leaves the default but is logged.
    if (in.has_result()) {
        if (in.result() >= 1 && in.result() <= 4)
            note.result = in.result();
        else if (in.result() != 0)
            KRC_LOG(3) << "unknown result: " << in.result();
    }
    if (in.has_info()) {
        KRCDirectorCalibrationInfo info;
        if (in.info().has_camera_layout()) {
            const int layout = in.info().camera_layout();
            // Unlike the result above, 0 is an accepted layout here. The range is 0 to 3, so a
            // layout of 4 is logged and the field stays unset by this code.
            if (layout >= 0 && layout <= 3)
                info.cameraLayout = layout;
            else
                KRC_LOG(3) << "unknown camera_layout: " << layout;
        }
        for (const auto &camera : in.info().camera_infos()) {
            KRCCameraControlInfo converted;
            // A camera that ParseMultiCameraInfo rejects is skipped, so the list can be shorter
            // than camera_infos and its indexes need not match the wire's.
            if (ParseMultiCameraInfo(camera, converted)) info.cameras.push_back(converted);
        }
        // The info is attached whenever the wire had one, even if its layout was refused and its
        // camera list came out empty.
        note.calibrationInfo = info;
    }
    // Boundary entries are not filtered: one is pushed per wire item. The device id is read
    // without a presence test, so an absent one gives the protobuf default, while the three
    // boundary values are copied only if sent.
    for (const auto &boundary : in.boundary_infos()) {
        KRCCameraBoundaryEntry entry;
        entry.deviceID = boundary.device_id();
        if (boundary.has_boundary_value_1()) entry.boundaryValue1 = boundary.boundary_value_1();
        if (boundary.has_boundary_value_2()) entry.boundaryValue2 = boundary.boundary_value_2();
        if (boundary.has_boundary_value_3()) entry.boundaryValue3 = boundary.boundary_value_3();
        note.cameraBoundaries.push_back(entry);
    }
    if (in.has_failed_reason()) note.failedReason = in.failed_reason();
    // A code outside 1 to 3 is written as 0 and not logged: 2 stays 2, 7 becomes 0. An absent code
    // is a different case, since the record's default is then left alone.
    if (in.has_failed_code()) note.failedCode = (in.failed_code() >= 1 && in.failed_code() <= 3) ? in.failed_code() : 0;
    if (in.has_calibration_flag()) note.calibrationFlag = in.calibration_flag() ? 1 : 0;
    ParseDone(KRCPtEventDirectorCalibration, "KRCPtEventDirectorCalibration", KRCRoomMessageTypeNotification, note);
    KRC_LOG(2) << "Parse ParseCalibrationNotification done, krcCalibrationNot result:" << note.result
               << ", failedReason:" << note.failedReason.c_str() << ", failedCode" << note.failedCode;
    return 1;
}

// Works like the calibration notice: the camera_boundary block itself is the sole requirement, and
// a gap or bad value further in costs just that field.
int KRCParserCameraControl::ParseCameraBoundaryNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_camera_boundary()) {
        KRC_LOG(3) << "camera boundary is absent! ";
        return 0;
    }
    const wire::CameraBoundaryNOT &in = notification.camera_boundary();
    KRCCameraBoundaryNot note;
    if (in.has_result()) {
        // The accepted range is 0 to 3 here, against 1 to 4 for calibration, so the two checks
        // cannot share one helper without a range argument.
        if (in.result() >= 0 && in.result() <= 3)
            note.result = in.result();
        else
            KRC_LOG(3) << "unknown result: " << in.result();
    }
    if (in.has_camera_info()) {
        KRCCameraControlInfo info;
        // cameraInfo is assigned after a successful conversion, which keeps a partly filled record
        // from being posted when ParseMultiCameraInfo refuses the camera.
        if (ParseMultiCameraInfo(in.camera_info(), info)) note.cameraInfo = info;
    }
    if (in.has_boundary_value_1()) note.boundaryValue1 = in.boundary_value_1();
    if (in.has_boundary_value_2()) note.boundaryValue2 = in.boundary_value_2();
    if (in.has_boundary_value_3()) note.boundaryValue3 = in.boundary_value_3();
    ParseDone(KRCPtEventCameraBoundary, "KRCPtEventCameraBoundary", KRCRoomMessageTypeNotification, note);
    KRC_LOG(2) << "Parse ParseCameraBoundaryNotification done, krcCameraBoundaryNot result:" << note.result;
    return 1;
}

// The answer does not say by itself what was asked, so the kind of result is chosen from the
// request echoed inside it. At most one of the two sub-records of KRCCameraControlRes is filled
// per call.
int KRCParserCameraControl::ParseCameraControlResponse(const wire::MeetingResponseProto &response) const {
    int32_t result = 0;
    const wire::MeetingRequestProto *echoed = nullptr;
    if (!ReadAnswer(__func__, response, result, echoed, {.commonRes = "commonResponse"})) return 0;
    // Without an echoed request there is no control type to choose by, so the call counts as
    // handled and posts nothing. The test must also stay ahead of the dereference below.
    if (echoed == nullptr) return 1;
    const wire::MeetingRequestProto &request = *echoed;
    if (!request.has_camera_control_action()) {
        KRC_LOG(3) << "camera_control_action is absent ";
        return 0;
    }
    const wire::CameraControlActionReq &action = request.camera_control_action();
    if (!action.has_control_type()) {
        KRC_LOG(3) << "camera control action type is absent ";
        return 0;
    }
    KRCCameraControlRes res;
    // Two control types have a sub-record. For another type, or when the field its branch needs is
    // absent, res stays as constructed but is still posted, and in those cases the result code
    // does not reach the receiver.
    if (action.control_type() == wire::CameraControlActionReq::REQUESTED_BY_REMOTE) {
        if (action.has_accept_remote_request()) {
            KRCCameraControlResult control;
            control.result = result;
            control.requestID = request.request_id();
            // This is the same number that ParseFarEndCameraControlNotification accepts as
            // "RequestedByFarEnd", so the answer and the notice agree on it.
            control.controlType = 3;
            control.accept = action.accept_remote_request() ? 1 : 0;
            control.companionKRID = action.companion_kr_id();
            res.krcCameraControlResult = control;
        } else {
            KRC_LOG(3) << "accept_remote_request is absent ";
        }
    } else if (action.control_type() == wire::CameraControlActionReq::CONTROL_MOVING_SPEED) {
        if (action.has_pan_tilt_speed_percentage()) {
            KRCCameraPanTiltResult speed;
            speed.result = result;
            speed.requestID = request.request_id();
            speed.panTiltSpeedPercentage = action.pan_tilt_speed_percentage();
            if (action.has_device_id()) speed.deviceID = Pmx::CStringT<char>(action.device_id());
            // companion_kr_id is read without a presence test in both branches, so an absent one
            // arrives as the protobuf default. device_id is copied only if sent.
            speed.companionKRID = action.companion_kr_id();
            res.krcCameraPanTiltResult = speed;
        } else {
            KRC_LOG(3) << "pan_tilt_speed_percentage is absent ";
        }
    }
    ParseDone(KRCMeetingEventCameraControl, "KRCMeetingEventCameraControl", KRCRoomMessageTypeResponse, res);
    return 1;
}

// Shares its event id with ParseCameraControlResponse. The message type, notification here and
// response there, tells the two apart, and the records differ too.
int KRCParserCameraControl::ParseFarEndCameraControlNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_camera_control()) {
        KRC_LOG(3) << "far end camera control notification is absent ";
        return 0;
    }
    const wire::FarEndCameraControlNotification &in = notification.camera_control();
    KRCFarEndCameraControlNot note;
    const char *state = nullptr;
    // Types 5 and 3 are let through. Another value returns 0 even though no field is missing, so a
    // new type needs its own branch here before it can be posted.
    if (in.control_type() == 5) {
        state = "RequestRemoteCameraControl";
    } else if (in.control_type() == 3) {
        state = "RequestedByFarEnd";
    } else {
        KRC_LOG(3) << "unexpected far end camera control notification type " << in.control_type();
        return 0;
    }
    note.type = in.control_type();
    // The user's name is masked in the log on purpose of this literal, while the record filled
    // below carries the real one. Keep the mask when changing this line.
    KRC_LOG(3) << "far end camera control, state = " << state << ", userId = " << in.user_id()
               << ", name = *****, remoteResponse = " << (in.remote_response() ? "true" : "false");
    note.userId = in.user_id();
    note.userName = in.user_name();
    note.remoteResponse = in.remote_response() ? 1 : 0;
    // The status is converted by the same helper that the remote status notice uses, so both
    // report it in the same form. Without it the rest of the notice still goes out.
    if (in.has_remotecamstatus()) note.cameraControlStatus = ParseCameraControlStatus(in.remotecamstatus());
    ParseDone(KRCMeetingEventCameraControl, "KRCMeetingEventCameraControl", KRCRoomMessageTypeNotification, note);
    return 1;
}

// Both the user id and the status are mandatory, because the record consists of just this pair and
// is posted under its own event.
int KRCParserCameraControl::ParseRemoteCameraControlStatusNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_camera_control_status()) {
        KRC_LOG(3) << "remote camera control status notification is absent ";
        return 0;
    }
    const wire::FarEndCameraControlStatusNOT &in = notification.camera_control_status();
    if (!in.has_user_id()) {
        KRC_LOG(3) << "user id is absent ";
        return 0;
    }
    if (!in.has_status()) {
        KRC_LOG(3) << "camera control status is absent ";
        return 0;
    }
    KRC_LOG(2) << "parsing FarEndCameraControlStatusNOT, userId = " << in.user_id();
    KRCFarEndCameraControlStatusNot note;
    note.userId = in.user_id();
    note.cameraControlStatus = ParseCameraControlStatus(in.status());
    ParseDone(KRCMeetingEventRemoteCameraControlStatus, "KRCMeetingEventRemoteCameraControlStatus",
              KRCRoomMessageTypeNotification, note);
    return 1;
}

// The on flag, the control flag and presetinfo are mandatory whichever branch is taken below. A
// message that carries smart_camera_mode but lacks camera_intelligent_vavu_on is therefore still
// refused.
int KRCParserCameraControl::ParseMeetingCameraIntelligentVavuNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_intelligent_vavu_status()) {
        KRC_LOG(3) << "camera intelligent vavu notification is absent ";
        return 0;
    }
    const wire::CameraIntelligentVavuNOT &in = notification.intelligent_vavu_status();
    if (!in.has_camera_intelligent_vavu_on()) {
        KRC_LOG(3) << "camera_intelligent_vavu_on is absent ";
        return 0;
    }
    if (!in.has_can_control_camera()) {
        KRC_LOG(3) << "can_control_camera is absent ";
        return 0;
    }
    if (!in.has_presetinfo()) {
        KRC_LOG(3) << "presetinfo is absent ";
        return 0;
    }
    KRCCameraIntelligentVavuNot note;
    if (in.has_device_id()) note.deviceID = Pmx::CStringT<char>(in.device_id());
    // Points into the notification's own string, which outlives this use. Null selects the main
    // camera wording in the log lines.
    const char *device = in.has_device_id() ? in.device_id().c_str() : nullptr;
    // A smart camera mode takes precedence: the mode is converted and isIntelligentVavuOn is not
    // assigned. Without one, the plain on flag is used, and "on" is also expressed as the group
    // focus mode, so that a receiver can look at smartCameraMode in both cases. With the flag off,
    // the mode keeps its default.
    if (in.has_smart_camera_mode()) {
        ParseSmartCameraMode(in.smart_camera_mode(), note.smartCameraMode);
        KRC_LOG(2) << "parsing CameraIntelligentVavuNOT, device id = " << (device ? device : "Main Camrea")
                   << ", smart camera mode is " << note.smartCameraMode;
    } else {
        note.isIntelligentVavuOn = in.camera_intelligent_vavu_on() ? 1 : 0;
        if (note.isIntelligentVavuOn) note.smartCameraMode.mode = KRCSmartCameraMaskGroupFocus;
        KRC_LOG(2) << "parsing CameraIntelligentVavuNOT, device id = " << (device ? device : "Main Camera")
                   << ",  camera intelligent vavu is " << (note.isIntelligentVavuOn ? "on" : "off");
    }
    note.canControlCamera = in.can_control_camera() ? 1 : 0;
    KRC_LOG(2) << ", canControlCamera = " << note.canControlCamera;
    // presetinfo is known to be present by now, but as in the preset notice its conversion may
    // leave presetInfo empty, and the notice is posted regardless.
    ParseCameraPresetUpdateInfo(in.presetinfo(), note.presetInfo);
    ParseDone(KRCMeetingEventCameraIntelligentVavu, "KRCMeetingEventCameraIntelligentVavu",
              KRCRoomMessageTypeNotification, note);
    return 1;
}

// Tells which user's control request was dealt with and how. Both fields are checked for presence,
// so a refusal (accepted = 0) cannot be confused with a message that left the answer out.
int KRCParserCameraControl::ParseTreatedCameraControlRequestNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_treated_control_request()) {
        KRC_LOG(3) << "treated control request notification is absent ";
        return 0;
    }
    const wire::TreatedCameraControlRequestNOT &in = notification.treated_control_request();
    if (!in.has_user_id()) {
        KRC_LOG(3) << "user_id is absent ";
        return 0;
    }
    if (!in.has_accepted()) {
        KRC_LOG(3) << "accepted is absent ";
        return 0;
    }
    KRC_LOG(2) << "parsing treatedCameraControlRequestNOT, user id = " << in.user_id()
               << ", accepted = " << (in.accepted() ? "true" : "false");
    KRCTreatedCameraControlRequestNot note;
    note.userId = in.user_id();
    note.accepted = in.accepted() ? 1 : 0;
    ParseDone(KRCMeetingEventTreatedCameraControlRequest, "KRCMeetingEventTreatedCameraControlRequest",
              KRCRoomMessageTypeNotification, note);
    return 1;
}

// All three settings must be present, or none is posted. The gaps are logged at level 2 here, not
// at level 3 as in the other methods.
int KRCParserCameraControl::ParseSpeakerSwitchingSettingNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_speaker_switching()) {
        KRC_LOG(2) << "speaker switching notification is absent ";
        return 0;
    }
    const wire::SpeakerSwitchingNOT &in = notification.speaker_switching();
    if (!in.has_enable_on_web()) {
        KRC_LOG(2) << "enable on web is absent ";
        return 0;
    }
    if (!in.has_enable_on_kr()) {
        KRC_LOG(2) << "enable on kr is absent ";
        return 0;
    }
    if (!in.has_preset_start_index()) {
        KRC_LOG(2) << "preset start index is absent ";
        return 0;
    }
    KRC_LOG(2) << "parse SpeakerSwitchingNOT, speaker switching " << (in.enable_on_web() ? "enabled" : "disabled")
               << " on web, " << (in.enable_on_kr() ? "enabled" : "disabled")
               << " on KR, preset start index = " << in.preset_start_index();
    KRCSpeakerSwitchingSettingNot note;
    note.enabledOnWeb = in.enable_on_web() ? 1 : 0;
    note.enabledOnKR = in.enable_on_kr() ? 1 : 0;
    note.presetStartIndex = in.preset_start_index();
    ParseDone(KRCMeetingEventSpeakerSwitchingSetting, "KRCMeetingEventSpeakerSwitchingSetting",
              KRCRoomMessageTypeNotification, note);
    return 1;
}

int KRCParserCameraControl::ParseSpeakerSwitchingResponse(const wire::MeetingResponseProto &response) const {
    int32_t result = 0;
    const wire::MeetingRequestProto *echoed = nullptr;
    // Naming requestData as well asks ReadAnswer to insist on the echoed request. The code below
    // depends on that, since it dereferences echoed without the null test that
    // ParseCameraControlResponse makes.
    if (!ReadAnswer(__func__, response, result, echoed,
                    {.commonRes = "commonResponse", .requestData = "meeting_request_data"}))
        return 0;
    const wire::MeetingRequestProto &request = *echoed;
    if (!request.has_speaker_switching()) {
        KRC_LOG(3) << "speaker_switching is absent ";
        return 0;
    }
    if (!request.speaker_switching().has_enable_speaker_switching()) {
        KRC_LOG(3) << "enable_speaker_switching is absent ";
        return 0;
    }
    KRCSpeakerSwitchingRes res;
    res.result = result;
    res.requestID = request.request_id();
    res.enable = request.speaker_switching().enable_speaker_switching() ? 1 : 0;
    // The event id is the one the setting notice uses. A receiver has to go by the message type to
    // know whether it holds this answer or the web and KR switches.
    ParseDone(KRCMeetingEventSpeakerSwitchingSetting, "KRCMeetingEventSpeakerSwitchingSetting",
              KRCRoomMessageTypeResponse, res);
    return 1;
}

// Beyond the update_boundary block nothing is mandatory, so a message without mode, device or
// status still posts a record with its defaults.
int KRCParserCameraControl::ParseUpdateCameraBoundaryNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_update_boundary()) {
        KRC_LOG(3) << "update boundary is absent! ";
        return 0;
    }
    const wire::UpdateBoundaryNOT &in = notification.update_boundary();
    KRCUpdateBoundaryNot note;
    if (in.has_mode()) ParseSmartCameraMode(in.mode(), note.smartCameraMode);
    if (in.has_device_id()) note.deviceID = in.device_id();
    if (in.has_camera_boundary_enable_status()) {
        KRC_LOG(2) << "ParseUpdateCameraBoundaryNotification camera_boundary_enable_status "
                   << in.camera_boundary_enable_status();
        // The status is passed on as a plain number with no range check, unlike the results of the
        // calibration and boundary notices.
        note.cameraBoundaryEnableStatus = static_cast<int32_t>(in.camera_boundary_enable_status());
    }
    ParseDone(KRCMeetingEventUpdateBoundary, "KRCMeetingEventUpdateBoundary", KRCRoomMessageTypeNotification, note);
    KRC_LOG(2) << "Parse ParseUpdateCameraBoundaryNotification done, krcUpdateBoundaryNot result:mode = "
               << note.smartCameraMode.mode << ", isEnable = " << note.smartCameraMode.isEnable;
    return 1;
}

} // namespace KRC
