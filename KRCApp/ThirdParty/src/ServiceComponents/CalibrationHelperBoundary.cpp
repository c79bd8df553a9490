// The camera-boundary configuration wizard of the calibration helper: its step table and its steps.

#include <algorithm>

#include "KRCSDKLog.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "ServiceComponents/CalibrationHelper.h"

namespace KRCSDK {

namespace {

constexpr int kBoundarySuccess = 1;
constexpr int kBoundaryFailed = 2;

CBConfigurationAction BoundaryAction(int value) { return static_cast<CBConfigurationAction>(value); }

} // namespace

void CCalibrationHelper::GetActionsOfNextAndPreviousStepInCameraBoundaryConfiguration(
    std::vector<CBConfigurationAction> &next, std::vector<CBConfigurationAction> &previous) {
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    auto core = GetKRCCameraControlHelper().lock();
    if (!context || !core) return;
    const int result = core->GetCameraBoundaryConfigurationNoti().result;
    next.clear();
    previous.clear();
    switch (m_cbStatus) {
    case 0:
        next = {BoundaryAction(1)};
        if (context->GetCameraBoundaryConfigurationInfo().isBoundaryConfigured) next.push_back(BoundaryAction(6));
        break;
    case 1:
        next = {BoundaryAction(2)};
        previous = {BoundaryAction(m_cbVerifyFromIntroduce ? 6 : 0)};
        break;
    case 2:
        next = {BoundaryAction(3)};
        previous = {BoundaryAction(1)};
        break;
    case 3:
        next = {BoundaryAction(4)};
        previous = {BoundaryAction(1)};
        break;
    case 4:
        if (result == kBoundarySuccess) {
            next = {BoundaryAction(5), BoundaryAction(6)};
            previous = {BoundaryAction(2)};
        } else if (result == kBoundaryFailed) {
            next = {BoundaryAction(1)};
        }
        break;
    case 5:
        next = {BoundaryAction(5), BoundaryAction(6)};
        previous = {BoundaryAction(2)};
        break;
    case 6:
        next = {BoundaryAction(7)};
        previous = {BoundaryAction(m_cbVerifyAfterMove ? 4 : 1)};
        break;
    case 7:
        next = {BoundaryAction(8)};
        break;
    case 8:
    case 9:
        next = {BoundaryAction(0)};
        break;
    default:
        break;
    }
}

bool CCalibrationHelper::CanDoThisActionInCameraBoundaryConfiguration(int action) {
    std::vector<CBConfigurationAction> next, previous;
    GetActionsOfNextAndPreviousStepInCameraBoundaryConfiguration(next, previous);
    const auto has = [action](const std::vector<CBConfigurationAction> &list) {
        return std::find(list.begin(), list.end(), action) != list.end();
    };
    return has(next) || has(previous);
}

KRCSDKError CCalibrationHelper::CBStep(const char *api, int action, int coreAction, int field, int value,
                                       const std::function<void()> &apply, bool announce) {
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Utils::RunChecks(m_roomID, m_className, api, kEverySession, [&](APICheckType type) {
        if (type == APICheckTypeFeatureOption && !core->IsSupportedCameraBoundary())
            return KRCSDKErrorCameraBoundaryConfigurationNotSupported;
        if (type == APICheckTypeBusinessLogic && action >= 0 && !CanDoThisActionInCameraBoundaryConfiguration(action))
            return KRCSDKErrorCameraBoundaryActionNotAllowed;
        return KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    // The wizard always names no camera; a field outside left, right and depth goes out as none (the request then
    // leaves the value out too).
    const int sentField = field >= 0 && field <= 2 ? field : -1;
    if (!core->ConfigCameraBoundary(coreAction, Pmx::CStringT<char>(), sentField, value)) return KRCSDKErrorFailed;
    if (apply) apply();
    if (announce) AnnounceCameraBoundaryStatus();
    return KRCSDKErrorSuccess;
}

KRCSDKError
CCalibrationHelper::GetActionsInCurrentCameraBoundaryConfigurationStatus(std::vector<CBConfigurationAction> &next,
                                                                         std::vector<CBConfigurationAction> &previous) {
    KRC_TP_OP_LOG(2, "GetActionsInCurrentCameraBoundaryConfigurationStatus") << "tracking ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result =
        Utils::RunChecks(m_roomID, m_className, "GetActionsInCurrentCameraBoundaryConfigurationStatus", kEverySession,
                         [&](APICheckType type) {
                             if (type == APICheckTypeFeatureOption && !core->IsSupportedCameraBoundary())
                                 return KRCSDKErrorCameraBoundaryConfigurationNotSupported;
                             return KRCSDKErrorSuccess;
                         });
    if (result != KRCSDKErrorSuccess) return result;
    GetActionsOfNextAndPreviousStepInCameraBoundaryConfiguration(next, previous);
    return KRCSDKErrorSuccess;
}

KRCSDKError CCalibrationHelper::StartCameraBoundaryConfiguration() {
    KRC_TP_OP_LOG(2, "StartCameraBoundaryConfiguration") << "tracking ";
    return CBStep(
        "StartCameraBoundaryConfiguration", 0, 0, -1, 0, [this] { m_cbStatus = 0; }, false);
}

KRCSDKError CCalibrationHelper::StopCameraBoundaryConfiguration() {
    KRC_TP_OP_LOG(2, "StopCameraBoundaryConfiguration") << "tracking ";
    return CBStep(
        "StopCameraBoundaryConfiguration", -1, 9, -1, 0,
        [this] {
            m_cbStatus = kCBStopped;
            m_cbVerifyFromIntroduce = 0;
            m_cbVerifyAfterMove = 0;
        },
        false);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionFeatureIntroduce() {
    KRC_TP_OP_LOG(2, "CBConfigurationActionFeatureIntroduce") << "tracking ";
    return CBStep(
        "CBConfigurationActionFeatureIntroduce", 0, 0, -1, 0, [this] { m_cbStatus = 0; }, true);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionAdjustCamera() {
    KRC_TP_OP_LOG(2, "CBConfigurationActionAdjustCamera") << "tracking ";
    return CBStep(
        "CBConfigurationActionAdjustCamera", 1, 1, -1, 0, [this] { m_cbStatus = 1; }, true);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionReadyToMove() {
    KRC_TP_OP_LOG(2, "CBConfigurationActionReadyToMove") << "tracking ";
    return CBStep(
        "CBConfigurationActionReadyToMove", 2, 2, -1, 0, [this] { m_cbStatus = 2; }, true);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionStartToMove() {
    KRC_TP_OP_LOG(2, "CBConfigurationActionStartToMove") << "tracking ";
    return CBStep(
        "CBConfigurationActionStartToMove", 3, 3, -1, 0, [this] { m_cbStatus = 3; }, true);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionGetMoveResult() {
    KRC_TP_OP_LOG(2, "CBConfigurationActionGetMoveResult") << "tracking ";
    return CBStep(
        "CBConfigurationActionGetMoveResult", 4, 4, -1, 0,
        [this] {
            if (m_cbStatus == 6) m_cbVerifyAfterMove = 0;
            m_cbStatus = 4;
        },
        false);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionAdjustCameraBoundary(CameraBoundaryAdjustField field, int value) {
    KRC_TP_OP_LOG(2, "CBConfigurationActionAdjustCameraBoundary") << "tracking ";
    return CBStep(
        "CBConfigurationActionAdjustCameraBoundary", 5, 5, field, value, [this] { m_cbStatus = 5; }, true);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionVerifyBoundaryResults() {
    KRC_TP_OP_LOG(2, "CBConfigurationActionVerifyBoundaryResults") << "tracking ";
    return CBStep(
        "CBConfigurationActionVerifyBoundaryResults", 6, 6, -1, 0,
        [this] {
            if (m_cbStatus == 0)
                m_cbVerifyFromIntroduce = 1;
            else if (m_cbStatus == 4 || m_cbStatus == 5)
                m_cbVerifyAfterMove = 1;
            m_cbStatus = 6;
        },
        true);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionConfigureFinish() {
    KRC_TP_OP_LOG(2, "CBConfigurationActionConfigureFinish") << "tracking ";
    return CBStep(
        "CBConfigurationActionConfigureFinish", 7, 7, -1, 0, [this] { m_cbStatus = 7; }, true);
}

KRCSDKError CCalibrationHelper::CBConfigurationActionAcceptResult() {
    KRC_TP_OP_LOG(2, "CBConfigurationActionAcceptResult") << "tracking ";
    return CBStep(
        "CBConfigurationActionAcceptResult", 8, 8, -1, 0,
        [this] {
            m_cbStatus = 8;
            m_cbVerifyFromIntroduce = 0;
            m_cbVerifyAfterMove = 0;
        },
        false);
}

} // namespace KRCSDK
