#pragma once
// The public calibration helper of one room. Its owner (the room's setting service) builds it with
// CreateHelper(roomID), which runs Initialize() once; it registers with the room's core camera helper weakly and never
// deregisters. The two wizards' statuses and flags are this helper's own memory: the room is never asked for them.
// Every wizard step checks that it is offered by the current status, sends one request and, when the request left,
// moves the status; some steps announce the new status to the sinks on a later heartbeat.

#include "Internal/CoreCommand.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCCameraControlHelper.h"
#include "ServiceComponents/ICalibrationHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"

namespace KRCSDK {

class CCalibrationHelper : public ICalibrationHelper,
                           public KRC::IKRCCameraControlHelperSink,
                           public KRCSDKHelperBase<CCalibrationHelper> {
public:
    CCalibrationHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CCalibrationHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;

    // ICalibrationHelper
    KRCSDKError RegisterSink(ICalibrationHelperSink *sink) override;
    KRCSDKError DeregisterSink(ICalibrationHelperSink *sink) override;
    KRCSDKError SelectIntelligentDirectorCamera(const std::string &deviceID, bool selected) override;
    KRCSDKError GetIntelligentDirectorCameras(std::vector<Device> &cameras) override;

    KRCSDKError StartIntelligentDirectorCalibration() override;
    KRCSDKError StopIntelligentDirectorCalibration() override;
    KRCSDKError
    GetActionsInCurrentIntelligentDirectorCalibrationStatus(std::vector<IDCalibrationAction> &next,
                                                            std::vector<IDCalibrationAction> &previous) override;
    KRCSDKError IDCalibrationActionAdjustCamera() override;
    KRCSDKError IDCalibrationActionCameraControl(const std::string &deviceID) override;
    KRCSDKError IDCalibrationActionReadyToMove() override;
    KRCSDKError IDCalibrationActionStartToMove() override;
    KRCSDKError IDCalibrationActionFinishMoveToCheckResult() override;
    KRCSDKError IDCalibrationActionAcceptCalibrationResult() override;
    KRCSDKError IDCalibrationActionAskIfNeedSetCameraBoundary() override;
    KRCSDKError IDCalibrationActionSwitchBoundaryCamera(const std::string &deviceID) override;
    KRCSDKError IDCalibrationActionAdjustCameraBoundary(const std::string &deviceID, CameraBoundaryAdjustField field,
                                                        int value) override;
    KRCSDKError IDCalibrationActionVerifyBoundaryResults() override;
    KRCSDKError IDCalibrationActionPreAcceptBoundary() override;
    KRCSDKError IDCalibrationActionAcceptBoundaryResult() override;
    KRCSDKError IDCalibrationActionPreviewIDBoundary() override;

    KRCSDKError StartCameraBoundaryConfiguration() override;
    KRCSDKError StopCameraBoundaryConfiguration() override;
    KRCSDKError
    GetActionsInCurrentCameraBoundaryConfigurationStatus(std::vector<CBConfigurationAction> &next,
                                                         std::vector<CBConfigurationAction> &previous) override;
    KRCSDKError CBConfigurationActionFeatureIntroduce() override;
    KRCSDKError CBConfigurationActionAdjustCamera() override;
    KRCSDKError CBConfigurationActionReadyToMove() override;
    KRCSDKError CBConfigurationActionStartToMove() override;
    KRCSDKError CBConfigurationActionGetMoveResult() override;
    KRCSDKError CBConfigurationActionAdjustCameraBoundary(CameraBoundaryAdjustField field, int value) override;
    KRCSDKError CBConfigurationActionVerifyBoundaryResults() override;
    KRCSDKError CBConfigurationActionConfigureFinish() override;
    KRCSDKError CBConfigurationActionAcceptResult() override;

    // KRC::IKRCCameraControlHelperSink
    void OnDirectorCalibrationNotification(const KRC::KRCDirectorCalibrationNot &notice) override;
    void OnCameraBoundaryNotification(const KRC::KRCCameraBoundaryNot &notice) override;

private:
    // The statuses of the stopped wizards.
    static constexpr int kIDStopped = 6;
    static constexpr int kCBStopped = 9;

    // The sink list: no null entry, no sink twice, registration order kept.
    void AddSink(ICalibrationHelperSink *sink);
    void RemoveSink(ICalibrationHelperSink *sink);
    std::vector<ICalibrationHelperSink *>::iterator FindSink(ICalibrationHelperSink *sink);
    using Core = KRC::IKRCCameraControlHelper;
    using CoreCall = std::function<bool(Core &)>;

    // The room's core helpers, looked up afresh on each call and held only for it; empty while the room has none.
    std::weak_ptr<Core> GetKRCCameraControlHelper() const;
    std::shared_ptr<KRC::IKRCDeviceSettingHelper> GetKRCDeviceSettingHelper() const;
    bool IsIntelligentDirectorCamera(const std::string &deviceID) const;

    // The step tables: both lists for the current status (left as they are when the core helper, or for the camera
    // boundary the pre-meeting context, is gone).
    void GetActionsOfNextAndPreviousStepInIntelligentDirectorCalibration(std::vector<IDCalibrationAction> &next,
                                                                         std::vector<IDCalibrationAction> &previous);
    void GetActionsOfNextAndPreviousStepInCameraBoundaryConfiguration(std::vector<CBConfigurationAction> &next,
                                                                      std::vector<CBConfigurationAction> &previous);
    bool CanDoThisActionInIntelligentDirectorCalibration(int action);
    bool CanDoThisActionInCameraBoundaryConfiguration(int action);

    // One wizard step after its log line: core helper, frame (parameter check when a device id is given, feature,
    // business logic when the action is not negative), the core call, then the state change and the announcement.
    KRCSDKError IDStep(const char *api, int action, const std::string *deviceID, const CoreCall &call,
                       const std::function<void()> &apply, bool announce);
    KRCSDKError CBStep(const char *api, int action, int coreAction, int field, int value,
                       const std::function<void()> &apply, bool announce);
    void AnnounceIntelligentDirectorStatus();
    void AnnounceCameraBoundaryStatus();

    std::vector<ICalibrationHelperSink *> m_sinks; // not owned
    int m_idStatus = kIDStopped;
    int m_idCameraMoved = 0;
    int m_idPreviewFromAdjust = 0;
    int m_cbStatus = kCBStopped;
    int m_cbVerifyFromIntroduce = 0;
    int m_cbVerifyAfterMove = 0;
};

} // namespace KRCSDK
