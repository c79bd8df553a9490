// The settings service's cameras: the multi-camera and intelligent-director selections, the intelligent-director
// calibration with its step machine, and a camera's COM port id and display name.

#include "SettingService.h"

#include "KRCSDKLog.h"
#include "KRService/IKRCCameraControlHelper.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "Utils.h"

namespace KRCSDK {

namespace {
constexpr KRCSDKError kCameraNotSelectable = KRCSDKErrorIntelligentDirectorCameraSelectionFailed;

// The room's action of each calibration step, by step number.
constexpr KRC::KRCCalibrationAction kCoreActions[] = {2, 3, 4, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18};
constexpr int kActionCount = sizeof(kCoreActions) / sizeof(kCoreActions[0]);
constexpr KRC::KRCCalibrationAction kCoreCameraControl = 3;
constexpr int kCalibrationSucceeded = 2;
constexpr int kCalibrationMoveError = 1;
constexpr int kCalibrationCountError = 3;
} // namespace

const KRC::KRCDevice *CSettingService::FindCamera(CoreDevices &core, const Text &deviceID, const Text &companionKRID) {
    if (!companionKRID.empty()) return core.GetCameraFromZAD(deviceID, companionKRID);
    const KRC::KRCDevice *camera = core.GetCameraFromKR(deviceID);
    return camera ? camera : core.GetNDIDeviceFromKR(deviceID);
}

KRCSDKError CSettingService::SelectMultipleCamera(const std::string &deviceID, bool isSelected,
                                                  const std::string &companionKRID) {
    const char *operation = "SelectMultipleCamera";
    KRC_TP_OP_LOG(2, operation) << " deviceID:" << MaskedLength(deviceID) << ", isSelected:" << (isSelected ? 1 : 0)
                                << ", companionKRID:" << MaskedLength(companionKRID) << " ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!preMeeting || !meeting) return KRCSDKErrorFailed;
    const Text id(deviceID), companion(companionKRID);
    const KRCSDKError result = Frame(operation, [&](APICheckType type) -> KRCSDKError {
        switch (type) {
        case APICheckTypeParameter: {
            // The room's own current camera is always part of the video: it is not chosen here.
            const KRC::KRCDevice *camera = FindCamera(*core, id, companion);
            return !camera || camera->selected ? KRCSDKErrorCameraNotFound : KRCSDKErrorSuccess;
        }
        case APICheckTypeFeatureOption: {
            constexpr KRCSDKError kNotOffered = KRCSDKErrorMultipleCameraNotSupported;
            if (!preMeeting->GetDeviceInfos().multiCameraEnabled) return kNotOffered;
            if (preMeeting->GetMeetingStatus() != KRC::KRCMeetingStatusInMeeting) return KRCSDKErrorSuccess;
            const KRC::KRCFeatureListInfo &features = preMeeting->GetFeatureListInfo();
            const bool endToEnd = (meeting->GetMeetingInfo().scheduleOption4.value_or(0) & kEndToEndEncrypted) != 0;
            if (endToEnd && !features.supportsMultiStreamInE2EEMeeting) return kNotOffered;
            if (meeting->GetMeetingLocked() && !features.supportsMultiStreamInLockedMeeting) return kNotOffered;
            return KRCSDKErrorSuccess;
        }
        case APICheckTypeBusinessLogic:
            if (!isSelected) return KRCSDKErrorSuccess;
            if (core->IsEnabledMultiCameraCountReachedMaximum()) return KRCSDKErrorMultipleCameraSelectionNotAllowed;
            return core->IsCameraSelectable(id) ? KRCSDKErrorSuccess : kCameraNotSelectable;
        default:
            return KRCSDKErrorSuccess;
        }
    });
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(core->SelectMultipleCamera(id, isSelected ? 1 : 0, companion));
}

KRCSDKError CSettingService::SelectIntelligentDirectorCamera(const std::string &deviceID, bool isSelected) {
    const char *operation = "SelectIntelligentDirectorCamera";
    KRC_TP_OP_LOG(2, operation) << " deviceID:" << MaskedLength(deviceID) << ", isSelected:" << (isSelected ? 1 : 0)
                                << " ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const Text id(deviceID);
    const KRC::KRCDevice *camera = core->GetCameraFromKR(id);
    const KRCSDKError result = Frame(operation, [&](APICheckType type) -> KRCSDKError {
        switch (type) {
        case APICheckTypeParameter:
            return camera ? KRCSDKErrorSuccess : KRCSDKErrorEmptyCameraID;
        case APICheckTypeFeatureOption: {
            const auto &director = preMeeting->GetDeviceInfos().intelligentDirectorInfo;
            if (!director.has_value() || director.value().supportsDirectorMode == 0 ||
                director.value().isRegionLimited != 0)
                return KRCSDKErrorIntelligentDirectorNotSupported;
            return KRCSDKErrorSuccess;
        }
        case APICheckTypeBusinessLogic:
            if (camera->selected) return KRCSDKErrorIntelligentDirectorNotSupported;
            return isSelected && !core->IsCameraSelectable(id) ? kCameraNotSelectable : KRCSDKErrorSuccess;
        default:
            return KRCSDKErrorSuccess;
        }
    });
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(core->SelectDirectorCamera(id, isSelected ? 1 : 0));
}

// ---- Intelligent-director calibration ------------------------------------------------------------------------------

bool CSettingService::CanDoThisAction(CalibrationAction action) {
    auto cameras = GetKRCCameraControlHelper().lock();
    if (!cameras) return false;
    const Pmx::OptionalField<KRC::KRCDirectorCalibrationNot> &stored = cameras->GetDirectorCalibrationNot();
    const KRC::KRCDirectorCalibrationNot *notice = stored.has_value() ? &stored.value() : nullptr;
    const int a = static_cast<int>(action);
    bool accept = false, clear = false;
    switch (m_directorCalibrationStep) {
    case 0: {
        // The boundary branch: only while the camera was not moved by hand, and only with cameras to bound.
        const bool boundary = m_cameraControlFlag == 0 && notice && !notice->cameraBoundaries.empty();
        if (a == 1) {
            m_cameraControlFlag = 1;
            accept = true;
        } else if (a == 2) {
            accept = true;
        } else if (a == 6) {
            accept = clear = true;
        } else if (a == 7) {
            accept = boundary && notice->calibrationFlag == 0;
        } else if (a == 13 && boundary && notice->calibrationFlag != 0) {
            m_directPreviewFlag = 1;
            accept = true;
        }
        break;
    }
    case 1:
        accept = a == 0 || a == 6;
        clear = a == 6;
        break;
    case 2:
    case 3:
        accept = a == 0 || a == m_directorCalibrationStep + 1 || a == 6;
        clear = a == 6;
        break;
    case 4:
        if (a == 2)
            accept =
                notice && (notice->failedCode == kCalibrationMoveError || notice->failedCode == kCalibrationCountError);
        else if (a == 5)
            accept = clear = notice && notice->result == kCalibrationSucceeded && notice->cameraBoundaries.empty();
        else if (a == 6)
            accept = clear = true;
        else if (a == 7)
            accept = notice && notice->result == kCalibrationSucceeded && !notice->cameraBoundaries.empty();
        break;
    case 5:
    case 6:
    case 12:
        accept = a == 0;
        break;
    case 7:
        accept = a == 6 || a == 13;
        clear = a == 6;
        break;
    case 8:
    case 9:
    case 13:
        if (a == 0 && m_directPreviewFlag) {
            m_directPreviewFlag = 0;
            accept = true;
        } else if (a == 6) {
            accept = clear = true;
        } else if (a == 7) {
            accept = m_directPreviewFlag == 0;
        } else {
            accept = a == 8 || a == 9 || a == 10;
        }
        break;
    case 10:
        accept = a == 6 || a == 11 || a == 13;
        clear = a == 6;
        break;
    case 11:
        accept = clear = a == 12 || a == 6;
        break;
    default:
        break;
    }
    if (!accept) return false;
    if (clear) m_cameraControlFlag = m_directPreviewFlag = 0;
    m_directorCalibrationStep = a;
    return true;
}

KRCSDKError CSettingService::CalibrateIntelligentDirectorMode(CalibrationAction action, const std::string &cameraID,
                                                              CameraBoundaryAdjustField field, int value) {
    const char *operation = "CalibrateIntelligentDirectorMode";
    KRC_TP_OP_LOG(2, operation) << ", actionType:" << static_cast<int>(action)
                                << ", cameraID:" << MaskedLength(cameraID) << " ";
    auto cameras = GetKRCCameraControlHelper().lock();
    if (!cameras) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Frame(operation, [&](APICheckType type) {
        if (type == APICheckTypeFeatureOption && !cameras->IsSupportedCameraCalibration())
            return KRCSDKErrorIntelligentDirectorCalibrationNotSupported;
        if (type == APICheckTypeBusinessLogic && !CanDoThisAction(action))
            return KRCSDKErrorCalibrationActionNotAllowed;
        return KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    // The step machine accepted only actions of the table.
    const KRC::KRCCalibrationAction coreAction = kCoreActions[static_cast<int>(action)];
    KRC::KRCDirectorCalibrationInfo info;
    if (coreAction == kCoreCameraControl) {
        KRC::KRCCameraControlInfo camera;
        camera.deviceID = Text(cameraID);
        info.cameras.push_back(camera);
    }
    KRC::KRCIDCameraBoundaryAdjustInfo adjust;
    if (coreAction == 13 || coreAction == 14) adjust.deviceID = Text(cameraID);
    adjust.adjustField = field >= 0 && field < 3 ? static_cast<int32_t>(field) : -1;
    adjust.adjustValue = value;
    return ConvertKRCErrorToSDKError(cameras->DirectorCalibrate(coreAction, info, adjust));
}

static_assert(kActionCount == 14, "one room action per calibration step");

// ---- COM port and display name -------------------------------------------------------------------------------------

KRCSDKError CSettingService::CameraSetting(const char *operation, const std::string &detail,
                                           const std::string &deviceID, const std::string &companionKRID,
                                           bool (*hasField)(const KRC::KRCDevice &), KRCSDKError missingField,
                                           const std::function<bool(CoreDevices &, const KRC::KRCDevice &)> &send) {
    KRC_TP_OP_LOG(2, operation) << detail << " ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRC::KRCDevice *camera = FindCamera(*core, Text(deviceID), Text(companionKRID));
    const KRCSDKError result = Frame(operation, [&](APICheckType type) {
        if (type == APICheckTypeParameter && !camera) return KRCSDKErrorEmptyCameraID;
        if (type == APICheckTypeFeatureOption && !hasField(*camera)) return missingField;
        return KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    // A copy: the call may change the lists the pointer is into.
    const KRC::KRCDevice found = *camera;
    return ConvertKRCErrorToSDKError(send(*core, found));
}

KRCSDKError CSettingService::SetCameraCOMId(const std::string &deviceID, int comID, const std::string &companionKRID) {
    const std::string detail = " deviceID:" + MaskedLength(deviceID) + ", comID:" + std::to_string(comID) +
                               ", companionKRID:" + MaskedLength(companionKRID);
    return CameraSetting(
        "SetCameraCOMId", detail, deviceID, companionKRID,
        [](const KRC::KRCDevice &camera) { return camera.comID.has_value(); }, KRCSDKErrorCameraCOMIdNotSupported,
        [&](CoreDevices &core, const KRC::KRCDevice &camera) {
            return core.SetCameraCOMId(camera.id, camera.name, comID, Text(companionKRID));
        });
}

KRCSDKError CSettingService::SetCameraDisplayName(const std::string &deviceID, const std::string &displayName,
                                                  const std::string &companionKRID) {
    const std::string detail = " deviceID:" + MaskedLength(deviceID) + ", displayName:" + MaskedLength(displayName) +
                               ", companionKRID:" + MaskedLength(companionKRID);
    return CameraSetting(
        "SetCameraDisplayName", detail, deviceID, companionKRID,
        [](const KRC::KRCDevice &camera) { return camera.displayName.has_value(); },
        KRCSDKErrorCameraDisplayNameNotSupported,
        [&](CoreDevices &core, const KRC::KRCDevice &camera) {
            return core.SetCameraDisplayName(camera.id, camera.name, Text(displayName), Text(companionKRID));
        });
}

} // namespace KRCSDK
