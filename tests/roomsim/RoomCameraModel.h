#pragma once
// The simulated room's cameras: its two cameras (the main one with presets, pan/tilt speed and smart
// modes, and a further one), the cameras of the participants it may control, and the answers and
// notifications of the camera requests. Each request is checked field by field; one the room would
// refuse is recorded as a violation, answered with a non-zero result and changes nothing.

#include <map>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomCameraModel {
public:
    explicit RoomCameraModel(RoomModel &model) : m_model(model) {}

    // The camera part of the init snapshot's device infos.
    void FillSnapshot(pb::PTSettingsDeviceInfos &devices) const;
    // False when the request is not a camera request; the caller answers it then.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    static constexpr const char *kMainCamera = "cam-1";
    static constexpr const char *kSecondCamera = "cam-2";
    static constexpr unsigned kPresetCount = 4;

    // State for the tests.
    std::string currentCamera = kMainCamera;
    std::map<unsigned, std::string> presetNames; // named or saved presets of the main camera
    int lastGoToPreset = -1;
    int speedPercentage = 50;
    std::vector<pb::CameraControlActionReq> moves; // accepted movements, in order
    int switchedUser = 0;                          // the participant whose camera was last switched
    // The two camera wizards: every accepted request in order; a calibration that the room will report as failed
    // (with this failed code) instead of succeeded; what the accepted results configured.
    std::vector<pb::DirectorCalibrationREQ> calibrationRequests;
    std::vector<pb::CameraBoundaryREQ> boundaryRequests;
    int calibrationFailedCode = -1;
    bool directorCalibrated = false;
    bool boundaryConfigured = false;
    int boundaryValues[3] = {40, 60, 300};

private:
    void Preset(const pb::PTRequestProto &request, DeviceOutcome &out);
    void Control(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Switch(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void DirectorCalibration(const pb::PTRequestProto &request, DeviceOutcome &out);
    void CameraBoundary(const pb::PTRequestProto &request, DeviceOutcome &out);
    pb::PTNotificationProto BoundaryNotification(int result) const;
    bool KnownCamera(const std::string &id) const { return id == kMainCamera || id == kSecondCamera; }
    pb::PTNotificationProto PresetNotification() const;

    RoomModel &m_model;
};

} // namespace roomsim
