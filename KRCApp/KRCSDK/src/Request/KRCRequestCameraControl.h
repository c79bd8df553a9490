/*
 * Declares the camera commands as thin builders on top of KRCRequest, whose constructors they
 * inherit. Each call makes and passes on one request; the bool tells whether that worked and is
 * not the room's answer. Flags are ints where any non-zero value means true, and an empty
 * companionKRID mostly means that no companion room is named.
 */
#pragma once
// Camera commands: mirroring, presets, smart camera modes, the calibration and boundary wizards'
// steps, pan/tilt/vavu and remote camera control, camera switching, speaker switching, multiple
// cameras, companion-room cameras and the boundary of a smart camera mode.

#include <cstdint>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCCameraControlRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCStatisticsRecords.h"

namespace us::kalo::kalopresence {
// An opaque declaration with a fixed underlying type, enough to pass the enum by value without
// pulling the generated protobuf header into every user of this one. The type has to stay int to
// match the generated definition.
enum CameraPresetREQ_CameraPresetAction : int;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCRequestCameraControl : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    using Text = Pmx::CStringT<char>;

    // A null deviceID leaves the device out of the request; an empty text does not.
    bool MirrorOwnVideo(int mirrored, KRCCameraControlType controlType, const Text *deviceID,
                        const Text &companionKRID);
    bool SetCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName, const Text &deviceAlias,
                         const Text &companionKRID);
    bool GoToCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName, const Text &deviceAlias,
                          const Text &companionKRID);
    // An empty name is not sent.
    bool NameCameraPreset(unsigned int index, const Text &name, const Text &deviceId, const Text &deviceName,
                          const Text &deviceAlias, const Text &companionKRID);
    bool SetCameraDefaultPosition(unsigned int index, const Text &deviceId, const Text &deviceName,
                                  const Text &deviceAlias, const Text &companionKRID);
    bool CancelCameraDefaultPosition(unsigned int index, const Text &deviceId, const Text &deviceName,
                                     const Text &deviceAlias, const Text &companionKRID);
    // Shared builder of the preset commands.
    bool DoCameraPresetAction(us::kalo::kalopresence::CameraPresetREQ_CameraPresetAction action, unsigned int index,
                              const Text &name, const Text &deviceId, const Text &deviceName, const Text &deviceAlias,
                              const Text &companionKRID);
    bool GetCameraIntelligentStatus(const Text &companionKRID);
    // The mask should hold exactly one mode bit; for 0 or a combination the mode number is left
    // out.
    bool ChangeSmartCameraMode(KRCSmartCameraMask mask, const Text *deviceID, const Text &companionKRID);
    // The value is sent only if field is one of the edges 0 to 2.
    bool ConfigCameraBoundary(KRCCameraBoundaryAction action, const Text &deviceID, KRCCameraBoundaryAdjustField field,
                              int value);
    bool DirectorCalibrate(KRCCalibrationAction action, const KRCDirectorCalibrationInfo &info,
                           const KRCIDCameraBoundaryAdjustInfo &adjustment);
    // accept matters when state answers a remote request, yet it is sent in every state.
    bool ControlCamera(int userId, const Text &deviceID, KRCCameraControlAction action, KRCCameraControlState state,
                       int accept, KRCCameraControlType controlType, const Text &companionKRID);
    bool UpdatePanTilt(unsigned int speedPercentage, const Text &deviceID, KRCCameraControlType controlType,
                       const Text &companionKRID);
    // Either may be null; with neither the room chooses the camera.
    bool SwitchVideoToCamera(const KRCDevice *device, const int *userId);
    bool EnableSpeakerSwitching(int on);
    bool OpenMultipleCamera(const Text &deviceID, int open, const Text &companionKRID);
    // Here companionKRID is the target and is sent even when empty.
    bool EnableCompanionKRCamera(int enable, int isManuallySet, const Text &companionKRID);
    bool UpdateBoundary(const KRCSmartCameraMode &mode, const Text &deviceID);
};

} // namespace KRC
