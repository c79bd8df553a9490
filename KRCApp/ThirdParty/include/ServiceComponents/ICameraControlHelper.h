/*
 * Collects the room's camera operations behind one interface and reports their outcomes through a
 * separate sink. Commands address a camera in one of three ways: by device id with an optional
 * companion room, by device id alone for the share camera, or by user id for a meeting
 * participant. The returned KRCSDKError belongs to the call itself, while result codes and changed
 * state come back through the sink's callbacks. A caller that needs the outcome therefore has to
 * be registered before it sends the command.
 */
#pragma once
// The public camera control helper of one room: moving, mirroring and switching cameras, presets,
// speaker switching, multiple and companion-room cameras, smart camera modes, the camera boundary
// and far-end camera control. The room's answers reach the registered sinks later.

#include <string>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/StatusRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// IBYODHelper.h passes the same values to SetBYODCameraControl, so renumbering them affects that
// helper as well. An action is not a whole command by itself: each method that takes one also
// takes a CameraControlType.
enum CameraControlAction : int32_t {
    CameraControlActionUp = 0,
    CameraControlActionDown = 1,
    CameraControlActionLeft = 2,
    CameraControlActionRight = 3,
    CameraControlActionVavuIn = 4,
    CameraControlActionVavuOut = 5,
};

// Every callback is pure virtual, so a sink must implement the full set even if it cares about one
// notification only.
class ICameraControlHelperSink {
public:
    virtual ~ICameraControlHelperSink() = default;
    virtual void OnUpdateSpeakerSwitchingSettingsNotification(const SpeakerSwitchingSetting &setting) = 0;
    virtual void OnEnableSpeakerSwitchingResult(int result, bool enable) = 0;
    virtual void OnUpdateCameraIntelligentVavuNotification(const CameraIntelligentVavuInfo &info) = 0;
    virtual void OnUpdateMultiCameraEnabled(bool enabled) = 0;
    virtual void OnUpdateMaxMultiCameraCount(int count) = 0;
    virtual void OnUpdateMainCameraControlInfo(const CameraControlInfo &info) = 0;
    virtual void OnUpdateMultiCameraControlInfos(const std::vector<CameraControlInfo> &infos) = 0;
    virtual void OnCameraPanTiltResult(const CameraPanTiltResult &result) = 0;
    virtual void OnUpdateMeetingUserCameraControlStatus(int userId, const CameraControlStatus &status) = 0;
    virtual void OnFarEndCameraControlNotification(const FarEndCameraControlInfo &info) = 0;
    virtual void OnCameraControlResult(int result, CameraControlType type, bool accept) = 0;
    // The arguments run the other way round from RespondRemoteCameraControlFromUser, which takes
    // the user id first. Since int and bool convert into each other, a mix-up still compiles: user
    // 7 refused, passed in the wrong order, would read as accepted for user 0.
    virtual void OnTreatedCameraControlRequestNotification(bool accepted, int userId) = 0;
    virtual void OnMirrorVideoResult(const MirrorVideoResult &result) = 0;
    virtual void OnUpdateCameraPresetInfo(const CameraPresetInfo &info) = 0;
};

// A companion room id (companionKRID) names the companion room whose camera is meant; empty for the
// room's own cameras.
class ICameraControlHelper {
public:
    virtual ~ICameraControlHelper() = default;
    virtual KRCSDKError RegisterSink(ICameraControlHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(ICameraControlHelperSink *sink) = 0;
    // The two flags stand side by side and can be swapped unnoticed: the first switches the camera
    // on or off, the second tells whether the setting was made by hand.
    virtual KRCSDKError EnableCompanionKRCamera(bool enable, bool isManuallySet, const std::string &companionKRID) = 0;
    virtual KRCSDKError ControlLocalCamera(const std::string &deviceID, CameraControlAction action,
                                           CameraControlType type, const std::string &companionKRID) = 0;
    virtual KRCSDKError ControlShareCamera(const std::string &deviceID, CameraControlAction action,
                                           CameraControlType type) = 0;
    // Addresses a participant's camera by user id, so no device or companion room id is needed;
    // changes of that user's control status come back through
    // OnUpdateMeetingUserCameraControlStatus.
    virtual KRCSDKError ControlUserCamera(int userId, CameraControlAction action, CameraControlType type) = 0;
    virtual KRCSDKError RespondRemoteCameraControlFromUser(int userId, bool accept) = 0;
    // The speed is unsigned and carries no direction. A negative int passed here would wrap to a
    // huge value, -1 becoming 4294967295 with a 32-bit unsigned int, so callers must convert and
    // bound it first.
    virtual KRCSDKError UpdateLocalCameraPanTilt(unsigned int speedPercentage, const std::string &deviceID,
                                                 const std::string &companionKRID) = 0;
    virtual KRCSDKError UpdateShareCameraPanTilt(unsigned int speedPercentage, const std::string &deviceID) = 0;
    virtual KRCSDKError MirrorLocalVideo(bool mirrored, const std::string &deviceID,
                                         const std::string &companionKRID) = 0;
    virtual KRCSDKError MirrorShareVideo(bool mirrored, const std::string &deviceID) = 0;
    virtual KRCSDKError SetCameraPreset(unsigned int index, const std::string &deviceId,
                                        const std::string &companionKRID) = 0;
    virtual KRCSDKError GoToCameraPreset(unsigned int index, const std::string &deviceId,
                                         const std::string &companionKRID) = 0;
    // Three strings follow one another here, and the preset's name comes before the device id,
    // unlike the other preset calls, where the device id directly follows the index.
    virtual KRCSDKError NameCameraPreset(unsigned int index, const std::string &name, const std::string &deviceId,
                                         const std::string &companionKRID) = 0;
    virtual KRCSDKError SetCameraDefaultPosition(unsigned int index, const std::string &deviceId,
                                                 const std::string &companionKRID) = 0;
    virtual KRCSDKError CancelCameraDefaultPosition(unsigned int index, const std::string &deviceId,
                                                    const std::string &companionKRID) = 0;
    virtual KRCSDKError EnableSpeakerSwitching(bool enable) = 0;
    // Takes no target, so the caller cannot choose the camera; SwitchToCamera is the call for a
    // particular device.
    virtual KRCSDKError SwitchCamera() = 0;
    virtual KRCSDKError SwitchToCamera(const Device &camera) = 0;
    virtual KRCSDKError SwitchUserCamera(int userId) = 0;
    // Despite its name it has no output parameter: the return value tells only how the call went,
    // and the status itself has to arrive through the sink.
    virtual KRCSDKError GetCameraIntelligentStatus(const std::string &companionKRID) = 0;
    virtual KRCSDKError ChangeSmartCameraMode(SmartCameraMask mode, const std::string &deviceID,
                                              const std::string &companionKRID) = 0;
    // The answer is in canEnable, not in the return value, so check the error code before reading
    // the flag. Neither this call nor the enabling one names a camera or a mode; both refer to the
    // smart camera mode in force at that moment.
    virtual KRCSDKError CanEnableCameraBoundaryInCurrentSmartCameraMode(bool &canEnable) = 0;
    virtual KRCSDKError EnableCameraBoundaryInCurrentSmartCameraMode(bool isEnable) = 0;
    // The flag separates the two ids, in the same parameter order as
    // ISettingService::SelectMultipleCamera, so the companion room id comes last here too.
    virtual KRCSDKError OpenMultipleCamera(const std::string &deviceID, bool open,
                                           const std::string &companionKRID) = 0;
};

} // namespace KRCSDK
