#pragma once
// The room's camera operations as the public layer calls them: commands (true when the request was
// handed to the room session) and queries of what a camera can do, read from the room's state.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCCameraControlHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCCameraControlRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCStatisticsRecords.h"

namespace KRC {

class IKRCCameraControlHelper : public IKRCRoomService {
public:
    using Text = Pmx::CStringT<char>;

    virtual void AddSink(std::weak_ptr<IKRCCameraControlHelperSink> sink) = 0;

    // Commands
    virtual bool MirrorOwnVideo(int mirrored, KRCCameraControlType controlType, const Text *deviceID,
                                const Text &companionKRID) = 0;
    virtual bool SetCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName,
                                 const Text &deviceAlias, const Text &companionKRID) = 0;
    virtual bool GoToCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName,
                                  const Text &deviceAlias, const Text &companionKRID) = 0;
    virtual bool NameCameraPreset(unsigned int index, const Text &name, const Text &deviceId, const Text &deviceName,
                                  const Text &deviceAlias, const Text &companionKRID) = 0;
    virtual bool SetCameraDefaultPosition(unsigned int index, const Text &deviceId, const Text &deviceName,
                                          const Text &deviceAlias, const Text &companionKRID) = 0;
    virtual bool CancelCameraDefaultPosition(unsigned int index, const Text &deviceId, const Text &deviceName,
                                             const Text &deviceAlias, const Text &companionKRID) = 0;
    virtual bool GetCameraIntelligentStatus(const Text &companionKRID) = 0;
    virtual bool ChangeSmartCameraMode(KRCSmartCameraMask mode, const Text *deviceID, const Text &companionKRID) = 0;
    virtual bool DirectorCalibrate(KRCCalibrationAction action, const KRCDirectorCalibrationInfo &info,
                                   const KRCIDCameraBoundaryAdjustInfo &adjustment) = 0;
    virtual bool ControlCamera(int userId, const Text &deviceID, KRCCameraControlAction action,
                               KRCCameraControlState state, int accept, KRCCameraControlType controlType,
                               const Text &companionKRID) = 0;
    virtual bool UpdatePanTilt(unsigned int speedPercentage, const Text &deviceID, KRCCameraControlType controlType,
                               const Text &companionKRID) = 0;
    virtual bool SwitchCamera() = 0;
    virtual bool SwitchToCamera(const KRCDevice &device) = 0;
    virtual bool SwitchCameraForUser(int userId) = 0;
    virtual bool EnableSpeakerSwitching(int enable) = 0;
    virtual bool OpenMultipleCamera(const Text &deviceID, int open, const Text &companionKRID) = 0;
    virtual bool EnableCompanionKRCamera(int enable, int isManuallySet, const Text &companionKRID) = 0;
    virtual bool ConfigCameraBoundary(KRCCameraBoundaryAction action, const Text &deviceID,
                                      KRCCameraBoundaryAdjustField field, int value) = 0;
    virtual bool UpdateBoundary(const KRCSmartCameraMode &mode, const Text &deviceID) = 0;

    // Queries: they send nothing; an unknown camera, room or user answers false, 0 or empty.
    virtual int IsCameraVideoMirrored(const Text &deviceID, const Text &companionKRID) = 0;
    virtual int CanCameraBeControlled(const Text &deviceID, const Text &companionKRID) = 0;
    virtual int CanCameraControlPanTiltSpeed(const Text &deviceID, const Text &companionKRID) = 0;
    virtual int CanSwitchCamera() = 0;
    virtual const KRCCameraSharingStatus &GetCameraSharingStatus() = 0;
    virtual KRCCameraControlStatus GetUserCameraControlStatus(int userId) = 0;
    virtual int IsMainCamera(const Text &deviceID) = 0;
    virtual int IsActiveCamera(const Text &deviceID, const Text &companionKRID) = 0;
    virtual int IsSupportedCameraCalibration() = 0;
    virtual std::vector<KRCDevice> GetIntelligentDirectorCameras() = 0;
    virtual const Pmx::OptionalField<KRCDirectorCalibrationNot> &GetDirectorCalibrationNot() = 0;
    virtual int CanDirectorCalibrationCameraBeControlled(const Text &deviceID) = 0;
    virtual int IsSupportedCameraBoundary() = 0;
    virtual const KRCCameraBoundaryNot &GetCameraBoundaryConfigurationNoti() = 0;
    virtual int CanCameraBoundaryCameraBeControlled(const Text &deviceID) = 0;
    virtual int IsBoundaryEnabledInTheSmartCameraMode(KRCSmartCameraMask mask) = 0;
    virtual int IsCameraControlEnableInKaloMeeting() = 0;
    virtual int IsCameraControlEnableInIntegrationMeeting() = 0;
    virtual int IsCanDoPreset(const Text &deviceID, const Text &companionKRID) = 0;
    virtual int GetCompanionKRCameraNumber(const Text &companionKRID) = 0;
    virtual const KRCDevice *GetCamera(const Text &deviceID, const Text &companionKRID) = 0;
    virtual int CanChangeCameraModeOrCameraPresetInBYODMode(const Text &deviceID) = 0;
};

} // namespace KRC
