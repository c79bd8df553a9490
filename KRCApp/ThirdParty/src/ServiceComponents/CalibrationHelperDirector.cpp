// The intelligent-director calibration wizard of the calibration helper: its step table and its steps.

#include <algorithm>

#include "KRCSDKLog.h"
#include "ServiceComponents/CalibrationHelper.h"

namespace KRCSDK {

namespace {


// The room's names of the requests this wizard sends.
enum CoreCalibrationAction : int32_t {
    kPageAdjustCamera = 2,
    kPageCameraControl = 3,
    kPageReadyToMove = 4,
    kEventStartToCalibrate = 7,
    kEventFinishToCheckResult = 8,
    kEventAcceptResult = 9,
    kEventStop = 11,
    kPageAskNeedSetCameraBoundary = 12,
    kEventSwitchBoundaryCamera = 13,
    kEventAdjustBoundary = 14,
    kPageVerifyBoundaryResult = 15,
    kPagePreAcceptBoundaryResult = 16,
    kEventAcceptBoundaryResult = 17,
    kEventPreviewIDBoundary = 18,
};

constexpr int kCalibrateSuccess = 2;
constexpr int kCalibrateFailed = 3;
constexpr int kMoveError = 1;
constexpr int kCountError = 3;

IDCalibrationAction DirectorAction(int value) { return static_cast<IDCalibrationAction>(value); }

// Left, right and depth go out as they are; anything else as no field.
int AdjustField(int field) { return field >= 0 && field <= 2 ? field : -1; }

bool Send(KRC::IKRCCameraControlHelper &core, int action) {
    return core.DirectorCalibrate(action, KRC::KRCDirectorCalibrationInfo(), KRC::KRCIDCameraBoundaryAdjustInfo());
}

} // namespace

void CCalibrationHelper::GetActionsOfNextAndPreviousStepInIntelligentDirectorCalibration(
    std::vector<IDCalibrationAction> &next, std::vector<IDCalibrationAction> &previous) {
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return;
    next.clear();
    previous.clear();
    const Pmx::OptionalField<KRC::KRCDirectorCalibrationNot> &stored = core->GetDirectorCalibrationNot();
    const KRC::KRCDirectorCalibrationNot *notice = stored.has_value() ? &stored.value() : nullptr;
    const IDCalibrationAction backFromBoundary = DirectorAction(m_idPreviewFromAdjust ? 0 : 7);
    switch (m_idStatus) {
    case 0:
        next = {DirectorAction(2), DirectorAction(1)};
        if (!m_idCameraMoved && notice && !notice->cameraBoundaries.empty())
            next.push_back(DirectorAction(notice->calibrationFlag ? 13 : 7));
        break;
    case 1:
        next = {DirectorAction(0)};
        break;
    case 2:
    case 3:
        next = {DirectorAction(m_idStatus + 1)};
        previous = {DirectorAction(0)};
        break;
    case 4:
        if (notice && notice->result == kCalibrateSuccess)
            next = {DirectorAction(notice->cameraBoundaries.empty() ? 5 : 7)};
        else if (notice && notice->result == kCalibrateFailed &&
                 (notice->failedCode == kMoveError || notice->failedCode == kCountError))
            next = {DirectorAction(2)};
        break;
    case 5:
    case 6:
    case 12:
        next = {DirectorAction(0)};
        break;
    case 7:
        next = {DirectorAction(13)};
        break;
    case 8:
    case 9:
    case 13:
        next = {DirectorAction(10), DirectorAction(8), DirectorAction(9)};
        previous = {backFromBoundary};
        break;
    case 10:
        next = {DirectorAction(11)};
        previous = {DirectorAction(13)};
        break;
    case 11:
        next = {DirectorAction(12)};
        break;
    default:
        break;
    }
}

bool CCalibrationHelper::CanDoThisActionInIntelligentDirectorCalibration(int action) {
    std::vector<IDCalibrationAction> next, previous;
    GetActionsOfNextAndPreviousStepInIntelligentDirectorCalibration(next, previous);
    const auto has = [action](const std::vector<IDCalibrationAction> &list) {
        return std::find(list.begin(), list.end(), action) != list.end();
    };
    return has(next) || has(previous);
}

KRCSDKError CCalibrationHelper::IDStep(const char *api, int action, const std::string *deviceID, const CoreCall &call,
                                       const std::function<void()> &apply, bool announce) {
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Utils::RunChecks(m_roomID, m_className, api, kEverySession, [&](APICheckType type) {
        switch (type) {
        case APICheckTypeParameter:
            if (deviceID && !IsIntelligentDirectorCamera(*deviceID)) return KRCSDKErrorInvalidParameter;
            return KRCSDKErrorSuccess;
        case APICheckTypeFeatureOption:
            return core->IsSupportedCameraCalibration() ? KRCSDKErrorSuccess : KRCSDKErrorIntelligentDirectorCalibrationNotSupported;
        case APICheckTypeBusinessLogic:
            if (action >= 0 && !CanDoThisActionInIntelligentDirectorCalibration(action))
                return KRCSDKErrorCalibrationActionNotAllowed;
            return KRCSDKErrorSuccess;
        default:
            return KRCSDKErrorSuccess;
        }
    });
    if (result != KRCSDKErrorSuccess) return result;
    if (!call(*core)) return KRCSDKErrorFailed;
    if (apply) apply();
    if (announce) AnnounceIntelligentDirectorStatus();
    return KRCSDKErrorSuccess;
}

KRCSDKError CCalibrationHelper::GetActionsInCurrentIntelligentDirectorCalibrationStatus(
    std::vector<IDCalibrationAction> &next, std::vector<IDCalibrationAction> &previous) {
    KRC_TP_OP_LOG(2, "GetActionsInCurrentIntelligentDirectorCalibrationStatus") << "tracking ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result =
        Utils::RunChecks(m_roomID, m_className, "GetActionsInCurrentIntelligentDirectorCalibrationStatus", kEverySession,
                         [&](APICheckType type) {
                             if (type == APICheckTypeFeatureOption && !core->IsSupportedCameraCalibration())
                                 return KRCSDKErrorIntelligentDirectorCalibrationNotSupported;
                             return KRCSDKErrorSuccess;
                         });
    if (result != KRCSDKErrorSuccess) return result;
    GetActionsOfNextAndPreviousStepInIntelligentDirectorCalibration(next, previous);
    return KRCSDKErrorSuccess;
}

KRCSDKError CCalibrationHelper::StartIntelligentDirectorCalibration() {
    KRC_TP_OP_LOG(2, "StartIntelligentDirectorCalibration") << "tracking ";
    return IDStep(
        "StartIntelligentDirectorCalibration", 0, nullptr, [](Core &core) { return Send(core, kPageAdjustCamera); },
        [this] { m_idStatus = 0; }, false);
}

KRCSDKError CCalibrationHelper::StopIntelligentDirectorCalibration() {
    KRC_TP_OP_LOG(2, "StopIntelligentDirectorCalibration") << "tracking ";
    return IDStep(
        "StopIntelligentDirectorCalibration", -1, nullptr, [](Core &core) { return Send(core, kEventStop); },
        [this] {
            m_idStatus = kIDStopped;
            m_idCameraMoved = 0;
            m_idPreviewFromAdjust = 0;
        },
        false);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionAdjustCamera() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionAdjustCamera") << "tracking ";
    return IDStep(
        "IDCalibrationActionAdjustCamera", 0, nullptr, [](Core &core) { return Send(core, kPageAdjustCamera); },
        [this] {
            if (m_idStatus == 13) m_idPreviewFromAdjust = 0;
            m_idStatus = 0;
        },
        false);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionCameraControl(const std::string &deviceID) {
    KRC_TP_OP_LOG(2, "IDCalibrationActionCameraControl") << ": device id = " << MaskedLength(deviceID) << " ";
    return IDStep(
        "IDCalibrationActionCameraControl", 1, &deviceID,
        [&](Core &core) {
            KRC::KRCDirectorCalibrationInfo info;
            KRC::KRCCameraControlInfo camera;
            camera.deviceID = Pmx::CStringT<char>(deviceID);
            info.cameras.push_back(camera);
            return core.DirectorCalibrate(kPageCameraControl, info, KRC::KRCIDCameraBoundaryAdjustInfo());
        },
        [this] {
            m_idStatus = 1;
            m_idCameraMoved = 1;
        },
        true);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionReadyToMove() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionReadyToMove") << "tracking ";
    return IDStep(
        "IDCalibrationActionReadyToMove", 2, nullptr, [](Core &core) { return Send(core, kPageReadyToMove); },
        [this] { m_idStatus = 2; }, true);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionStartToMove() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionStartToMove") << "tracking ";
    return IDStep(
        "IDCalibrationActionStartToMove", 3, nullptr, [](Core &core) { return Send(core, kEventStartToCalibrate); },
        [this] { m_idStatus = 3; }, true);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionFinishMoveToCheckResult() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionFinishMoveToCheckResult") << "tracking ";
    return IDStep(
        "IDCalibrationActionFinishMoveToCheckResult", 4, nullptr,
        [](Core &core) { return Send(core, kEventFinishToCheckResult); }, [this] { m_idStatus = 4; }, false);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionAcceptCalibrationResult() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionAcceptCalibrationResult") << "tracking ";
    return IDStep(
        "IDCalibrationActionAcceptCalibrationResult", 5, nullptr,
        [](Core &core) { return Send(core, kEventAcceptResult); },
        [this] {
            m_idStatus = 5;
            m_idCameraMoved = 0;
            m_idPreviewFromAdjust = 0;
        },
        false);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionAskIfNeedSetCameraBoundary() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionAskIfNeedSetCameraBoundary") << "tracking ";
    return IDStep(
        "IDCalibrationActionAskIfNeedSetCameraBoundary", 7, nullptr,
        [](Core &core) { return Send(core, kPageAskNeedSetCameraBoundary); }, [this] { m_idStatus = 7; }, true);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionSwitchBoundaryCamera(const std::string &deviceID) {
    KRC_TP_OP_LOG(2, "IDCalibrationActionSwitchBoundaryCamera") << ": device ID = " << MaskedLength(deviceID) << " ";
    return IDStep(
        "IDCalibrationActionSwitchBoundaryCamera", 8, &deviceID,
        [&](Core &core) {
            KRC::KRCIDCameraBoundaryAdjustInfo adjustment;
            adjustment.deviceID = Pmx::CStringT<char>(deviceID);
            return core.DirectorCalibrate(kEventSwitchBoundaryCamera, KRC::KRCDirectorCalibrationInfo(), adjustment);
        },
        [this] { m_idStatus = 8; }, true);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionAdjustCameraBoundary(const std::string &deviceID,
                                                                        CameraBoundaryAdjustField field, int value) {
    KRC_TP_OP_LOG(2, "IDCalibrationActionAdjustCameraBoundary")
        << ": device id = " << MaskedLength(deviceID) << ", boundaryAdjustField = " << static_cast<int>(field)
        << ", boundaryAdjustValue = " << value << " ";
    return IDStep(
        "IDCalibrationActionAdjustCameraBoundary", 9, &deviceID,
        [&](Core &core) {
            KRC::KRCIDCameraBoundaryAdjustInfo adjustment;
            adjustment.deviceID = Pmx::CStringT<char>(deviceID);
            adjustment.adjustField = AdjustField(field);
            adjustment.adjustValue = value;
            return core.DirectorCalibrate(kEventAdjustBoundary, KRC::KRCDirectorCalibrationInfo(), adjustment);
        },
        [this] { m_idStatus = 9; }, true);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionVerifyBoundaryResults() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionVerifyBoundaryResults") << "tracking ";
    return IDStep(
        "IDCalibrationActionVerifyBoundaryResults", 10, nullptr,
        [](Core &core) { return Send(core, kPageVerifyBoundaryResult); }, [this] { m_idStatus = 10; }, true);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionPreAcceptBoundary() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionPreAcceptBoundary") << "tracking ";
    return IDStep(
        "IDCalibrationActionPreAcceptBoundary", 11, nullptr,
        [](Core &core) { return Send(core, kPagePreAcceptBoundaryResult); }, [this] { m_idStatus = 11; }, true);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionAcceptBoundaryResult() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionAcceptBoundaryResult") << "tracking ";
    return IDStep(
        "IDCalibrationActionAcceptBoundaryResult", 12, nullptr,
        [](Core &core) { return Send(core, kEventAcceptBoundaryResult); },
        [this] {
            m_idStatus = 12;
            m_idCameraMoved = 0;
            m_idPreviewFromAdjust = 0;
        },
        false);
}

KRCSDKError CCalibrationHelper::IDCalibrationActionPreviewIDBoundary() {
    KRC_TP_OP_LOG(2, "IDCalibrationActionPreviewIDBoundary") << "tracking ";
    return IDStep(
        "IDCalibrationActionPreviewIDBoundary", 13, nullptr,
        [](Core &core) { return Send(core, kEventPreviewIDBoundary); },
        [this] {
            if (m_idStatus == 0) m_idPreviewFromAdjust = 1;
            m_idStatus = 13;
        },
        true);
}

} // namespace KRCSDK
