/*
 * Pairs a command interface with a sink interface for two separate wizards, each with its own enum
 * of step numbers, its own start and stop calls and a method for each step in between. A caller
 * registers a sink, starts a wizard and then chooses step methods from the next and previous
 * lists, which arrive through the sink or can be read with that wizard's GetActions call. Both
 * wizards share the boundary fields, but a step number has meaning only together with the wizard
 * it belongs to.
 */
#pragma once
// The public calibration helper of one room: the intelligent director's cameras and the two camera wizards that the
// room runs together with its controller (intelligent-director calibration, camera-boundary configuration). A step
// returns once its request left; the room's notices and the announced steps reach the registered sinks later.

#include <string>
#include <vector>

#include "DataUtil/DeviceRecords.h"
#include "DataUtil/StatisticsRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// The steps of the intelligent-director calibration; 6 is the stopped wizard. The enumerators carry an underscore
// so that they do not stand in the way of the helper operations of the same names.
enum IDCalibrationAction : int32_t {
    // The numbers agree value for value with CalibrationAction in ISettingService.h although some
    // names differ: 3 is StartToMove here and StartToCalibrate there. Renumbering one enum alone
    // would break that match.
    IDCalibration_AdjustCamera = 0,
    IDCalibration_CameraControl = 1,
    IDCalibration_ReadyToMove = 2,
    IDCalibration_StartToMove = 3,
    IDCalibration_FinishMoveToCheckResult = 4,
    IDCalibration_AcceptCalibrationResult = 5,
    IDCalibration_Stop = 6,
    IDCalibration_AskIfNeedSetCameraBoundary = 7,
    IDCalibration_SwitchBoundaryCamera = 8,
    IDCalibration_AdjustCameraBoundary = 9,
    IDCalibration_VerifyBoundaryResults = 10,
    IDCalibration_PreAcceptBoundary = 11,
    IDCalibration_AcceptBoundaryResult = 12,
    IDCalibration_PreviewIDBoundary = 13,
};

// The steps of the camera-boundary configuration; 9 is the stopped wizard.
enum CBConfigurationAction : int32_t {
    // Not interchangeable with IDCalibrationAction, even though 2 and 3 name the same steps in
    // both: 5 adjusts the boundary here but accepts the calibration result there, and 6 verifies
    // the boundary here but is the stopped wizard there. Both enums convert silently to int, so
    // code that carries a step as a plain number must also remember which wizard it came from.
    CBConfiguration_FeatureIntroduce = 0,
    CBConfiguration_AdjustCamera = 1,
    CBConfiguration_ReadyToMove = 2,
    CBConfiguration_StartToMove = 3,
    CBConfiguration_GetMoveResult = 4,
    CBConfiguration_AdjustCameraBoundary = 5,
    CBConfiguration_VerifyBoundaryResults = 6,
    CBConfiguration_ConfigureFinish = 7,
    CBConfiguration_AcceptResult = 8,
    CBConfiguration_Stop = 9,
};

// Selects which part of the boundary an accompanying value applies to.
// CalibrateIntelligentDirectorMode in ISettingService.h takes this type too, so a change here
// reaches both interfaces.
enum CameraBoundaryAdjustField : int32_t {
    CameraBoundaryAdjustFieldLeft = 0,
    CameraBoundaryAdjustFieldRight = 1,
    CameraBoundaryAdjustFieldDepth = 2,
};

// Unlike ISettingServiceSink, these callbacks have no empty defaults: a sink class must override
// all four before it can be instantiated, and a new pure callback here would stop existing sinks
// from compiling.
class ICalibrationHelperSink {
public:
    virtual ~ICalibrationHelperSink() = default;
    virtual void OnDirectorCalibrationNotification(const DirectorCalibrationNot &notice) = 0;
    // The two lists have the same type, so swapping them compiles without a warning; the order is
    // next, then previous, as in the GetActions calls.
    virtual void OnIntelligentDirectorCalibrationStatusChanged(int status, const std::vector<IDCalibrationAction> &next,
                                                               const std::vector<IDCalibrationAction> &previous) = 0;
    virtual void OnCameraBoundaryNotification(const CameraBoundaryNot &notice) = 0;
    virtual void OnCameraBoundaryConfigurationStatusChanged(int status, const std::vector<CBConfigurationAction> &next,
                                                            const std::vector<CBConfigurationAction> &previous) = 0;
};

// ISettingService::GetCalibrationHelper hands out the same object on every call, so deleting it
// through the public destructor would leave other holders with a dangling pointer.
class ICalibrationHelper {
public:
    virtual ~ICalibrationHelper() = default;
    virtual KRCSDKError RegisterSink(ICalibrationHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(ICalibrationHelperSink *sink) = 0;
    virtual KRCSDKError SelectIntelligentDirectorCamera(const std::string &deviceID, bool selected) = 0;
    virtual KRCSDKError GetIntelligentDirectorCameras(std::vector<Device> &cameras) = 0;

    // Intelligent-director calibration.
    virtual KRCSDKError StartIntelligentDirectorCalibration() = 0;
    virtual KRCSDKError StopIntelligentDirectorCalibration() = 0;
    // Lets a caller read the allowed steps on demand instead of waiting for the next status
    // callback, for example when its sink was registered after the wizard had started.
    virtual KRCSDKError
    GetActionsInCurrentIntelligentDirectorCalibrationStatus(std::vector<IDCalibrationAction> &next,
                                                            std::vector<IDCalibrationAction> &previous) = 0;
    virtual KRCSDKError IDCalibrationActionAdjustCamera() = 0;
    virtual KRCSDKError IDCalibrationActionCameraControl(const std::string &deviceID) = 0;
    virtual KRCSDKError IDCalibrationActionReadyToMove() = 0;
    virtual KRCSDKError IDCalibrationActionStartToMove() = 0;
    virtual KRCSDKError IDCalibrationActionFinishMoveToCheckResult() = 0;
    virtual KRCSDKError IDCalibrationActionAcceptCalibrationResult() = 0;
    virtual KRCSDKError IDCalibrationActionAskIfNeedSetCameraBoundary() = 0;
    virtual KRCSDKError IDCalibrationActionSwitchBoundaryCamera(const std::string &deviceID) = 0;
    // Names its camera on each call, whereas the camera-boundary wizard's counterpart takes only
    // the field and the value.
    virtual KRCSDKError IDCalibrationActionAdjustCameraBoundary(const std::string &deviceID,
                                                                CameraBoundaryAdjustField field, int value) = 0;
    virtual KRCSDKError IDCalibrationActionVerifyBoundaryResults() = 0;
    virtual KRCSDKError IDCalibrationActionPreAcceptBoundary() = 0;
    virtual KRCSDKError IDCalibrationActionAcceptBoundaryResult() = 0;
    virtual KRCSDKError IDCalibrationActionPreviewIDBoundary() = 0;

    // Camera-boundary configuration.
    virtual KRCSDKError StartCameraBoundaryConfiguration() = 0;
    virtual KRCSDKError StopCameraBoundaryConfiguration() = 0;
    virtual KRCSDKError
    GetActionsInCurrentCameraBoundaryConfigurationStatus(std::vector<CBConfigurationAction> &next,
                                                         std::vector<CBConfigurationAction> &previous) = 0;
    virtual KRCSDKError CBConfigurationActionFeatureIntroduce() = 0;
    virtual KRCSDKError CBConfigurationActionAdjustCamera() = 0;
    virtual KRCSDKError CBConfigurationActionReadyToMove() = 0;
    virtual KRCSDKError CBConfigurationActionStartToMove() = 0;
    virtual KRCSDKError CBConfigurationActionGetMoveResult() = 0;
    virtual KRCSDKError CBConfigurationActionAdjustCameraBoundary(CameraBoundaryAdjustField field, int value) = 0;
    virtual KRCSDKError CBConfigurationActionVerifyBoundaryResults() = 0;
    virtual KRCSDKError CBConfigurationActionConfigureFinish() = 0;
    virtual KRCSDKError CBConfigurationActionAcceptResult() = 0;
};

} // namespace KRCSDK
