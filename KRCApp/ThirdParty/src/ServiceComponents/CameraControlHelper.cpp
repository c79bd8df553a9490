#include "ServiceComponents/CameraControlHelper.h"

#include <algorithm>

#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/StatusRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"

namespace KRCSDK {

namespace {

using Text = Pmx::CStringT<char>;



// Sent on unchanged within range; an action outside 0-5 is sent as up, a type outside 0-8 as start.
KRC::KRCCameraControlAction CoreAction(int action) {
    return static_cast<KRC::KRCCameraControlAction>(action >= 0 && action <= 5 ? action : 0);
}
KRC::KRCCameraControlState CoreState(int type) {
    return static_cast<KRC::KRCCameraControlState>(type >= 0 && type <= 8 ? type : 0);
}
int SwapLeftRight(int action) {
    if (action == KRC::KRCCameraControlActionLeft) return KRC::KRCCameraControlActionRight;
    if (action == KRC::KRCCameraControlActionRight) return KRC::KRCCameraControlActionLeft;
    return action;
}

} // namespace

std::weak_ptr<KRC::IKRCCameraControlHelper> CCameraControlHelper::GetKRCCameraControlHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCCameraControlHelper>(m_roomID);
}

void CCameraControlHelper::Initialize() {
    m_className = "CCameraControlHelper";
    if (auto core = GetKRCCameraControlHelper().lock()) {
        core->AddSink(std::weak_ptr<KRC::IKRCCameraControlHelperSink>(shared_from_this()));
    } else {
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCCameraControlHelper()", "AddSink(GetSharedPtr())");
    }
    static const char *const kNames[][2] = {
        {"kvoMultiCameraEnabled", "KRCKVO_MultiCameraEnabled"},
        {"kvoMaxMultiCameraCount", "KRCKVO_MaxMultiCameraCount"},
        {"kvoMainCameraControlInfo", "KRCKVO_MainCameraControlInfo"},
        {"kvoMultiCameraControlInfos", "KRCKVO_MultiCameraControlInfos"},
    };
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    for (const auto &name : kNames) {
        if (center)
            center->AddObserver(name[0], GetWeakPtr(), &CCameraControlHelper::OnNotificationReceived);
        else
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter",
                               std::string("AddObserver(") + name[1] +
                                   ", GetWeakPtr(), &CCameraControlHelper::OnNotificationReceived)");
    }
}

// ---- Sinks

std::vector<ICameraControlHelperSink *>::const_iterator
CCameraControlHelper::FindSink(ICameraControlHelperSink *sink) const {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CCameraControlHelper::AddSink(ICameraControlHelperSink *sink) {
    if (!sink) return;
    if (FindSink(sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CCameraControlHelper::AddSink] The callback has been registered! ";
        return;
    }
    m_sinks.push_back(sink);
}

void CCameraControlHelper::RemoveSink(ICameraControlHelperSink *sink) {
    if (!sink) return;
    const auto it = FindSink(sink);
    if (it == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CCameraControlHelper::RemoveSink] Failed to find the specified callback! ";
        return;
    }
    m_sinks.erase(it);
}

KRCSDKError CCameraControlHelper::RegisterSink(ICameraControlHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CCameraControlHelper::DeregisterSink(ICameraControlHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// ---- Frame

KRCSDKError CCameraControlHelper::Frame(const char *api, uint64_t mask, const APICheckFunction &check,
                                        const std::function<bool()> &call) {
    const KRCSDKError result = Utils::RunChecks(m_roomID, m_className, api, mask, check);
    if (result != KRCSDKErrorSuccess) return result;
    return call() ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

// ---- Camera selection and multiple cameras

KRCSDKError CCameraControlHelper::SwitchCamera() {
    KRC_TP_OP_LOG(2, "SwitchCamera") << "tracking ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    return Frame(
        "SwitchCamera", kInAnyMeeting,
        [&](APICheckType type) -> KRCSDKError {
            if (type == APICheckTypeFeatureOption && !core->CanSwitchCamera()) return KRCSDKErrorCameraSwitchNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&] { return core->SwitchCamera(); });
}

KRCSDKError CCameraControlHelper::SwitchToCamera(const Device &camera) {
    KRC_TP_OP_LOG(2, "SwitchToCamera") << " camera:" << MaskedLength(camera.id) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    return Frame(
        "SwitchToCamera", kInAnyMeeting,
        [&](APICheckType type) -> KRCSDKError {
            if (type == APICheckTypeFeatureOption && !core->CanSwitchCamera()) return KRCSDKErrorCameraSwitchNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&] {
            KRC::KRCDevice device;
            device.id = camera.id;
            device.name = camera.name;
            if (!camera.alias.empty()) device.alias = Text(camera.alias);
            return core->SwitchToCamera(device);
        });
}

KRCSDKError CCameraControlHelper::SwitchUserCamera(int userId) {
    KRC_TP_OP_LOG(2, "SwitchUserCamera") << " user ID:" << userId << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRC::KRCCameraControlStatus status = core->GetUserCameraControlStatus(userId);
    return Frame(
        "SwitchUserCamera", kNormalBreakoutOrWebinar,
        [&](APICheckType type) -> KRCSDKError {
            if (type == APICheckTypeParameter && userId <= 0) return KRCSDKErrorInvalidParameter;
            if (type == APICheckTypeFeatureOption && !status.canSwitchCamera) return KRCSDKErrorCameraSwitchNotSupported;
            if (type == APICheckTypePrivilege && !status.amIControlling) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&] { return core->SwitchCameraForUser(userId); });
}

KRCSDKError CCameraControlHelper::OpenMultipleCamera(const std::string &deviceID, bool open,
                                                     const std::string &companionKRID) {
    KRC_TP_OP_LOG(2, "OpenMultipleCamera") << " open:" << Bit(open) << ", deviceID:" << MaskedLength(deviceID) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    return Frame(
        "OpenMultipleCamera", kInAnyMeeting,
        [&](APICheckType type) -> KRCSDKError {
            if (type == APICheckTypeParameter && deviceID.empty()) return KRCSDKErrorInvalidParameter;
            return KRCSDKErrorSuccess;
        },
        [&] { return core->OpenMultipleCamera(Text(deviceID), open ? 1 : 0, Text(companionKRID)); });
}

KRCSDKError CCameraControlHelper::EnableCompanionKRCamera(bool enable, bool isManuallySet,
                                                          const std::string &companionKRID) {
    KRC_TP_OP_LOG(2, "EnableCompanionKRCamera")
        << ", enable:" << Bit(enable) << ", isManuallySet:" << Bit(isManuallySet)
        << ", companionKRID:" << MaskedLength(companionKRID) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    return Frame(
        "EnableCompanionKRCamera", kMainAndBreakoutSessions,
        [&](APICheckType type) -> KRCSDKError {
            if (type == APICheckTypeFeatureOption && (!context->GetDeviceInfos().multiCameraEnabled ||
                                                      core->GetCompanionKRCameraNumber(Text(companionKRID)) == 0))
                return KRCSDKErrorCompanionCameraNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&] { return core->EnableCompanionKRCamera(enable ? 1 : 0, isManuallySet ? 1 : 0, Text(companionKRID)); });
}

// ---- Pan, tilt, vavu and far-end camera control

KRCSDKError CCameraControlHelper::ControlLocalCamera(const std::string &deviceID, CameraControlAction action,
                                                     CameraControlType type, const std::string &companionKRID) {
    KRC_TP_OP_LOG(2, "ControlLocalCamera")
        << " deviceID:" << MaskedLength(deviceID) << ", action:" << action << ", type:" << type << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const Text device(deviceID), companion(companionKRID);
    return Frame(
        "ControlLocalCamera", kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            if (check != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (core->CanCameraBeControlled(device, companion) ||
                core->CanDirectorCalibrationCameraBeControlled(device) ||
                core->CanCameraBoundaryCameraBeControlled(device))
                return KRCSDKErrorSuccess;
            return KRCSDKErrorCameraNotControllable;
        },
        [&] {
            int sent = action;
            if (core->IsCameraVideoMirrored(device, companion)) sent = SwapLeftRight(sent);
            return core->ControlCamera(0, device, CoreAction(sent), CoreState(type), 1, KRC::KRCCameraControlTypeLocal,
                                       companion);
        });
}

KRCSDKError CCameraControlHelper::ControlShareCamera(const std::string &deviceID, CameraControlAction action,
                                                     CameraControlType type) {
    KRC_TP_OP_LOG(2, "ControlShareCamera")
        << " deviceID:" << MaskedLength(deviceID) << ", action:" << action << ", control type:" << type << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRC::KRCCameraSharingStatus sharing = core->GetCameraSharingStatus();
    return Frame(
        "ControlShareCamera", kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeParameter && (type < 0 || type > 2)) return KRCSDKErrorInvalidParameter;
            if (check == APICheckTypeBusinessLogic && IsControllingPTZ(type) && !sharing.canBeControlled)
                return KRCSDKErrorCameraNotControllable;
            return KRCSDKErrorSuccess;
        },
        [&] {
            const int sent = sharing.isMirrored ? SwapLeftRight(action) : action;
            return core->ControlCamera(0, Text(deviceID), CoreAction(sent), CoreState(type), 1,
                                       KRC::KRCCameraControlTypeShare, Text());
        });
}

KRCSDKError CCameraControlHelper::ControlUserCamera(int userId, CameraControlAction action, CameraControlType type) {
    KRC_TP_OP_LOG(2, "ControlUserCamera") << " userId:" << userId << ", action:" << action << ", type:" << type << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    return Frame(
        "ControlUserCamera", kNormalBreakoutOrWebinar,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeParameter && userId < 1) return KRCSDKErrorInvalidParameter;
            if (check != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            const KRC::KRCCameraControlStatus status = core->GetUserCameraControlStatus(userId);
            if (IsControllingPTZ(type)) {
                if (!status.amIControlling) return KRCSDKErrorNoPrivilege;
                if (IsMoveAction(action) && !status.canMoveCamera) return KRCSDKErrorCameraPanTiltNotSupported;
                if (IsVavuAction(action) && !status.canVavuCamera) return KRCSDKErrorCameraVavuNotSupported;
                return KRCSDKErrorSuccess;
            }
            if (!status.canIRequestControl && !status.amIControlling) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&] {
            return core->ControlCamera(userId, Text(), CoreAction(action), CoreState(type), 1,
                                       KRC::KRCCameraControlTypeRemote, Text());
        });
}

KRCSDKError CCameraControlHelper::RespondRemoteCameraControlFromUser(int userId, bool accept) {
    KRC_TP_OP_LOG(2, "RespondRemoteCameraControlFromUser") << " userId:" << userId << ", accept:" << Bit(accept) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    return Frame(
        "RespondRemoteCameraControlFromUser", kNormalBreakoutOrWebinar,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeParameter && userId < 1) return KRCSDKErrorInvalidParameter;
            return KRCSDKErrorSuccess;
        },
        [&] {
            return core->ControlCamera(userId, Text(), KRC::KRCCameraControlActionUp,
                                       KRC::KRCCameraControlStateRespondToRemoteRequest, accept ? 1 : 0,
                                       KRC::KRCCameraControlTypeRemote, Text());
        });
}

KRCSDKError CCameraControlHelper::UpdateLocalCameraPanTilt(unsigned int speedPercentage, const std::string &deviceID,
                                                           const std::string &companionKRID) {
    KRC_TP_OP_LOG(2, "UpdateLocalCameraPanTilt")
        << " speed percentage:" << speedPercentage << ", deviceID:" << MaskedLength(deviceID) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const Text device(deviceID), companion(companionKRID);
    return Frame(
        "UpdateLocalCameraPanTilt", kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeParameter && speedPercentage == 0) return KRCSDKErrorInvalidParameter;
            if (check == APICheckTypeFeatureOption) {
                if (!core->CanCameraBeControlled(device, companion)) return KRCSDKErrorCameraNotControllable;
                if (!core->CanCameraControlPanTiltSpeed(device, companion)) return KRCSDKErrorShareCameraPanTiltNotSupported;
            }
            return KRCSDKErrorSuccess;
        },
        [&] { return core->UpdatePanTilt(speedPercentage, device, KRC::KRCCameraControlTypeLocal, companion); });
}

KRCSDKError CCameraControlHelper::UpdateShareCameraPanTilt(unsigned int speedPercentage, const std::string &deviceID) {
    KRC_TP_OP_LOG(2, "UpdateShareCameraPanTilt")
        << " speed percentage:" << speedPercentage << ", deviceID:" << MaskedLength(deviceID) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRC::KRCCameraSharingStatus sharing = core->GetCameraSharingStatus();
    return Frame(
        "UpdateShareCameraPanTilt", kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeParameter && speedPercentage == 0) return KRCSDKErrorInvalidParameter;
            if (check == APICheckTypeFeatureOption &&
                (!sharing.panTiltSpeedPercentage.has_value() || sharing.panTiltSpeedPercentage.value() <= 0))
                return KRCSDKErrorShareCameraPanTiltNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&] { return core->UpdatePanTilt(speedPercentage, Text(deviceID), KRC::KRCCameraControlTypeShare, Text()); });
}

KRCSDKError CCameraControlHelper::MirrorLocalVideo(bool mirrored, const std::string &deviceID,
                                                   const std::string &companionKRID) {
    KRC_TP_OP_LOG(2, "MirrorLocalVideo") << " mirrored:" << Bit(mirrored) << ", deviceID:" << MaskedLength(deviceID)
                                         << ", companionKRID:" << MaskedLength(companionKRID) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const Text device(deviceID), companion(companionKRID);
    return Frame(
        "MirrorLocalVideo", kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeFeatureOption && !core->IsCameraControlEnableInKaloMeeting())
                return KRCSDKErrorMirrorVideoNotSupported;
            if (check != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            if (!core->IsActiveCamera(device, companion)) return KRCSDKErrorCameraNotActive;
            if ((core->IsCameraVideoMirrored(device, companion) != 0) == mirrored) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&] { return core->MirrorOwnVideo(mirrored ? 1 : 0, KRC::KRCCameraControlTypeLocal, &device, companion); });
}

KRCSDKError CCameraControlHelper::MirrorShareVideo(bool mirrored, const std::string &deviceID) {
    KRC_TP_OP_LOG(2, "MirrorShareVideo") << " mirrored:" << Bit(mirrored) << ", deviceID:" << MaskedLength(deviceID)
                                         << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const Text device(deviceID);
    return Frame(
        "MirrorShareVideo", kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeParameter && deviceID.empty()) return KRCSDKErrorInvalidParameter;
            if (check != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            const KRC::KRCCameraSharingStatus &sharing = meeting->GetCameraSharingStatus();
            if (sharing.deviceId != device) return KRCSDKErrorShareCameraMirrorNotAllowed;
            if (sharing.isSharing != 1 || sharing.canBeControlled != 1) return KRCSDKErrorCameraNotControllable;
            if ((sharing.isMirrored != 0) == mirrored) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&] { return core->MirrorOwnVideo(mirrored ? 1 : 0, KRC::KRCCameraControlTypeShare, &device, Text()); });
}

// ---- Presets and speaker switching

KRCSDKError CCameraControlHelper::PresetCommand(const char *api, unsigned int index, const std::string *name,
                                                const std::string &deviceId, const std::string &companionKRID) {
    KRC_TP_OP_LOG(2, api) << " index:" << index << ", deviceId:" << MaskedLength(deviceId)
                          << ", companionKRID:" << MaskedLength(companionKRID) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const Text device(deviceId), companion(companionKRID);
    const KRC::KRCDevice *found = core->GetCamera(device, companion);
    // Copied: the record lives in the room's state, which a check's lookup must not invalidate.
    Pmx::OptionalField<KRC::KRCDevice> camera;
    if (found) camera = *found;
    return Frame(
        api, kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            switch (check) {
            case APICheckTypeParameter:
                return camera.has_value() ? KRCSDKErrorSuccess : KRCSDKErrorEmptyCameraID;
            case APICheckTypeFeatureOption:
                if (!core->CanCameraBeControlled(device, companion)) return KRCSDKErrorCameraNotControllable;
                if (!core->IsCanDoPreset(device, companion)) return KRCSDKErrorCameraPresetNotAvailable;
                return KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic:
                if (Utils::IsInMeeting(m_roomID) && core->IsCameraControlEnableInKaloMeeting())
                    return KRCSDKErrorSuccess;
                if (Utils::IsInIntegrationMeeting(m_roomID) && core->IsCameraControlEnableInIntegrationMeeting())
                    return KRCSDKErrorSuccess;
                if (core->CanChangeCameraModeOrCameraPresetInBYODMode(device)) return KRCSDKErrorSuccess;
                return KRCSDKErrorOperationNotAllowed;
            default:
                return KRCSDKErrorSuccess;
            }
        },
        [&] {
            const KRC::KRCDevice &d = camera.value();
            const Text alias = d.alias.has_value() ? d.alias.value() : Text();
            const std::string api_(api);
            if (api_ == "SetCameraPreset") return core->SetCameraPreset(index, d.id, d.name, alias, companion);
            if (api_ == "GoToCameraPreset") return core->GoToCameraPreset(index, d.id, d.name, alias, companion);
            if (api_ == "NameCameraPreset")
                return core->NameCameraPreset(index, Text(name ? *name : std::string()), d.id, d.name, alias,
                                              companion);
            if (api_ == "SetCameraDefaultPosition")
                return core->SetCameraDefaultPosition(index, d.id, d.name, alias, companion);
            return core->CancelCameraDefaultPosition(index, d.id, d.name, alias, companion);
        });
}

KRCSDKError CCameraControlHelper::SetCameraPreset(unsigned int index, const std::string &deviceId,
                                                  const std::string &companionKRID) {
    return PresetCommand("SetCameraPreset", index, nullptr, deviceId, companionKRID);
}
KRCSDKError CCameraControlHelper::GoToCameraPreset(unsigned int index, const std::string &deviceId,
                                                   const std::string &companionKRID) {
    return PresetCommand("GoToCameraPreset", index, nullptr, deviceId, companionKRID);
}
KRCSDKError CCameraControlHelper::NameCameraPreset(unsigned int index, const std::string &name,
                                                   const std::string &deviceId, const std::string &companionKRID) {
    return PresetCommand("NameCameraPreset", index, &name, deviceId, companionKRID);
}
KRCSDKError CCameraControlHelper::SetCameraDefaultPosition(unsigned int index, const std::string &deviceId,
                                                           const std::string &companionKRID) {
    return PresetCommand("SetCameraDefaultPosition", index, nullptr, deviceId, companionKRID);
}
KRCSDKError CCameraControlHelper::CancelCameraDefaultPosition(unsigned int index, const std::string &deviceId,
                                                              const std::string &companionKRID) {
    return PresetCommand("CancelCameraDefaultPosition", index, nullptr, deviceId, companionKRID);
}

KRCSDKError CCameraControlHelper::EnableSpeakerSwitching(bool enable) {
    KRC_TP_OP_LOG(2, "EnableSpeakerSwitching") << ", enable:" << Bit(enable) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    return Frame(
        "EnableSpeakerSwitching", kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeFeatureOption && meeting->GetSpeakerSwitchingEnabledOnWeb() == 0)
                return KRCSDKErrorSpeakerSwitchingNotSupported;
            if (check == APICheckTypeBusinessLogic) {
                if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
                if ((meeting->GetSpeakerSwitchingEnabledOnKR() != 0) == enable) return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        },
        [&] { return core->EnableSpeakerSwitching(enable ? 1 : 0); });
}

// ---- Smart camera modes and camera boundary

KRCSDKError CCameraControlHelper::GetCameraIntelligentStatus(const std::string &companionKRID) {
    KRC_TP_OP_LOG(2, "GetCameraIntelligentStatus") << " companionKRID:" << MaskedLength(companionKRID) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    return Frame(
        "GetCameraIntelligentStatus", kEverySession, [](APICheckType) { return KRCSDKErrorSuccess; },
        [&] { return core->GetCameraIntelligentStatus(Text(companionKRID)); });
}

int CCameraControlHelper::GetCameraSmartModeCapability(const Text &deviceId, const Text &companionKRID) {
    auto core = GetKRCCameraControlHelper().lock();
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!core || !preMeeting || !meeting) return 1;
    if (!companionKRID.empty()) {
        for (const KRC::KRCCompanionKRDeviceInfo &companion : preMeeting->GetCompanionKRDeviceInfos()) {
            if (companion.companionKRID != companionKRID) continue;
            int capability = 1;
            if (companion.mainCameraInfo.has_value() && companion.mainCameraInfo.value().deviceID == deviceId)
                capability = companion.mainCameraInfo.value().smartCameraCapability;
            for (const KRC::KRCCameraControlInfo &camera : companion.multiCameraInfo)
                if (camera.deviceID == deviceId) capability = camera.smartCameraCapability;
            return capability;
        }
        return 1;
    }
    if (core->IsMainCamera(deviceId)) return meeting->GetMainCameraControlInfo().smartCameraCapability;
    for (const KRC::KRCCameraControlInfo &camera : meeting->GetMultiCameraControlInfos())
        if (camera.deviceID == deviceId) return camera.smartCameraCapability;
    return 1;
}

KRCSDKError CCameraControlHelper::ChangeSmartCameraMode(SmartCameraMask mode, const std::string &deviceID,
                                                        const std::string &companionKRID) {
    KRC_TP_OP_LOG(2, "ChangeSmartCameraMode") << " mode:" << mode << ", deviceID:" << MaskedLength(deviceID) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const Text device(deviceID), companion(companionKRID);
    static const std::pair<int, const char *> kModes[] = {
        {1, " manual mask, support:"},          {2, " single focus mask, support:"},
        {4, " group focus mask, support:"},     {8, " multi focus mask, support:"},
        {16, " multi stream mask, support:"},   {32, " camera director mask, support:"},
        {64, " presenter focus mask, support:"}};
    bool chosen = false;
    const KRCSDKError result = Utils::RunChecks(
        m_roomID, m_className, "ChangeSmartCameraMode", kInAnyMeeting, [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeParameter && deviceID.empty()) return KRCSDKErrorInvalidParameter;
            if (check != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Utils::IsInMeeting(m_roomID) && !core->CanChangeCameraModeOrCameraPresetInBYODMode(device))
                return KRCSDKErrorOperationNotAllowed;
            const int capability = GetCameraSmartModeCapability(device, companion);
            for (const auto &[value, text] : kModes) {
                if (value != mode) continue;
                const bool supported = (capability & value) != 0;
                KRC_TP_OP_LOG(2, "operator()") << text << (supported ? 1 : 0) << " ";
                if (!supported) return KRCSDKErrorSmartCameraModeNotSupported;
                chosen = true;
            }
            return KRCSDKErrorSuccess;
        });
    if (result != KRCSDKErrorSuccess) return result;
    // A mode that is not one known single bit is refused rather than sent as no mode at all.
    if (!chosen) return KRCSDKErrorInvalidParameter;
    const bool main = core->IsMainCamera(device) != 0;
    return core->ChangeSmartCameraMode(static_cast<KRC::KRCSmartCameraMask>(mode), main ? nullptr : &device, companion)
               ? KRCSDKErrorSuccess
               : KRCSDKErrorFailed;
}

bool CCameraControlHelper::CanEnableCameraBoundaryInCurrentSmartCameraMode() {
    auto core = GetKRCCameraControlHelper().lock();
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!core || !preMeeting || !meeting) return false;
    if (!core->IsSupportedCameraBoundary()) return false;
    return (preMeeting->GetCameraBoundaryConfigurationInfo().cameraBoundaryCapability &
            meeting->GetMainCameraControlInfo().smartCameraMode.mode) != 0;
}

KRCSDKError CCameraControlHelper::CanEnableCameraBoundaryInCurrentSmartCameraMode(bool &canEnable) {
    KRC_TP_OP_LOG(2, "CanEnableCameraBoundaryInCurrentSmartCameraMode") << "tracking ";
    const KRCSDKError result =
        Utils::RunChecks(m_roomID, m_className, "CanEnableCameraBoundaryInCurrentSmartCameraMode", kEverySession,
                         [](APICheckType) { return KRCSDKErrorSuccess; });
    if (result != KRCSDKErrorSuccess) return result;
    canEnable = CanEnableCameraBoundaryInCurrentSmartCameraMode();
    return KRCSDKErrorSuccess;
}

KRCSDKError CCameraControlHelper::EnableCameraBoundaryInCurrentSmartCameraMode(bool isEnable) {
    KRC_TP_OP_LOG(2, "EnableCameraBoundaryInCurrentSmartCameraMode") << " isEnable:" << Bit(isEnable) << " ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!preMeeting || !meeting) return KRCSDKErrorFailed;
    const int currentMode = meeting->GetMainCameraControlInfo().smartCameraMode.mode;
    return Frame(
        "EnableCameraBoundaryInCurrentSmartCameraMode", kInAnyMeeting,
        [&](APICheckType check) -> KRCSDKError {
            if (check == APICheckTypeFeatureOption && !CanEnableCameraBoundaryInCurrentSmartCameraMode())
                return KRCSDKErrorSmartCameraModeNotSupported;
            if (check == APICheckTypeBusinessLogic &&
                (core->IsBoundaryEnabledInTheSmartCameraMode(static_cast<KRC::KRCSmartCameraMask>(currentMode)) != 0) ==
                    isEnable)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&] {
            Text device;
            for (const KRC::KRCDevice &camera : preMeeting->GetCameraList())
                if (camera.manuallySelected.has_value() && camera.manuallySelected.value() != 0) device = camera.id;
            return core->UpdateBoundary(KRC::KRCSmartCameraMode{currentMode, isEnable ? 1 : 0}, device);
        });
}

// ---- The room's answers

void CCameraControlHelper::OnMirrorVideoResult(const KRC::KRCMirrorSelfVideoRes &res) {
    KRC_TP_OP_LOG(2, "OnMirrorVideoResult") << "tracking ";
    const MirrorVideoResult result = FromKRCMirrorSelfVideoRes(res);
    CallSinks([&](ICameraControlHelperSink &s) { s.OnMirrorVideoResult(result); });
}

void CCameraControlHelper::OnUpdateCameraPresetInfo(const Pmx::OptionalField<KRC::KRCCameraPresetInfo> &info) {
    KRC_TP_OP_LOG(2, "OnUpdateCameraPresetInfo") << "tracking ";
    const CameraPresetInfo preset = info.has_value() ? FromKRCCameraPresetInfo(info.value()) : CameraPresetInfo();
    CallSinks([&](ICameraControlHelperSink &s) { s.OnUpdateCameraPresetInfo(preset); });
}

void CCameraControlHelper::OnFarEndCameraControlNotification(const KRC::KRCFarEndCameraControlNot &note) {
    KRC_TP_OP_LOG(2, "OnFarEndCameraControlNotification") << "tracking ";
    const FarEndCameraControlInfo info = FromKRCFarEndCameraControlNot(note);
    CallSinks([&](ICameraControlHelperSink &s) { s.OnFarEndCameraControlNotification(info); });
}

void CCameraControlHelper::OnCameraPanTiltResult(const KRC::KRCCameraPanTiltResult &res) {
    KRC_TP_OP_LOG(2, "OnCameraPanTiltResult") << "tracking ";
    const CameraPanTiltResult result = FromKRCCameraPanTiltResult(res);
    CallSinks([&](ICameraControlHelperSink &s) { s.OnCameraPanTiltResult(result); });
}

void CCameraControlHelper::OnCameraControlResult(const KRC::KRCCameraControlResult &res) {
    KRC_TP_OP_LOG(2, "OnCameraControlResult") << "tracking ";
    const auto type =
        static_cast<CameraControlType>(res.controlType >= 1 && res.controlType <= 8 ? res.controlType : 0);
    const bool accept = res.accept == 1;
    CallSinks([&](ICameraControlHelperSink &s) { s.OnCameraControlResult(res.result, type, accept); });
}

void CCameraControlHelper::OnUpdateMeetingUserCameraControlStatus(const KRC::KRCFarEndCameraControlStatusNot &note) {
    KRC_TP_OP_LOG(2, "OnUpdateMeetingUserCameraControlStatus") << "tracking ";
    const CameraControlStatus status = FromKRCCameraControlStatus(note.cameraControlStatus);
    CallSinks([&](ICameraControlHelperSink &s) { s.OnUpdateMeetingUserCameraControlStatus(note.userId, status); });
}

void CCameraControlHelper::OnUpdateCameraIntelligentVavuNotification(const KRC::KRCCameraIntelligentVavuNot &note) {
    KRC_TP_OP_LOG(2, "OnUpdateCameraIntelligentVavuNotification") << "tracking ";
    const CameraIntelligentVavuInfo info = FromKRCCameraIntelligentVavuNot(note);
    if (note.presetInfo.has_value())
        KRC_TP_OP_LOG(2, "OnUpdateCameraIntelligentVavuNotification")
            << " onUpdatePresets, preset count" << info.presetInfo.namedPresets.size() << " ";
    CallSinks([&](ICameraControlHelperSink &s) { s.OnUpdateCameraIntelligentVavuNotification(info); });
}

void CCameraControlHelper::OnTreatedCameraControlRequestNotification(
    const KRC::KRCTreatedCameraControlRequestNot &note) {
    KRC_TP_OP_LOG(2, "OnTreatedCameraControlRequestNotification") << "tracking ";
    const bool accepted = note.accepted == 1;
    CallSinks([&](ICameraControlHelperSink &s) { s.OnTreatedCameraControlRequestNotification(accepted, note.userId); });
}

void CCameraControlHelper::OnUpdateSpeakerSwitchingSettingsNotification(
    const KRC::KRCSpeakerSwitchingSettingNot &note) {
    KRC_TP_OP_LOG(2, "OnUpdateSpeakerSwitchingSettingsNotification") << "tracking ";
    const SpeakerSwitchingSetting setting = FromKRCSpeakerSwitchingSettingNot(note);
    CallSinks([&](ICameraControlHelperSink &s) { s.OnUpdateSpeakerSwitchingSettingsNotification(setting); });
}

void CCameraControlHelper::OnEnableSpeakerSwitchingResult(const KRC::KRCSpeakerSwitchingRes &res) {
    KRC_TP_OP_LOG(2, "OnEnableSpeakerSwitchingResult") << "tracking ";
    const bool enable = res.enable != 0;
    CallSinks([&](ICameraControlHelperSink &s) { s.OnEnableSpeakerSwitchingResult(res.result, enable); });
}

void CCameraControlHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoMultiCameraEnabled" || name == "kvoMaxMultiCameraCount") {
        const auto *kvo = KRC::AsKVO<int>(notification);
        if (!kvo) return;
        const int value = kvo->GetNewValue();
        if (name == "kvoMultiCameraEnabled")
            CallSinks([&](ICameraControlHelperSink &s) { s.OnUpdateMultiCameraEnabled(value == 1); });
        else
            CallSinks([&](ICameraControlHelperSink &s) { s.OnUpdateMaxMultiCameraCount(value); });
    } else if (name == "kvoMainCameraControlInfo") {
        const auto *kvo = KRC::AsKVO<KRC::KRCCameraControlInfo>(notification);
        if (!kvo) return;
        const CameraControlInfo info = FromKRCCameraControlInfo(kvo->GetNewValue());
        CallSinks([&](ICameraControlHelperSink &s) { s.OnUpdateMainCameraControlInfo(info); });
    } else if (name == "kvoMultiCameraControlInfos") {
        const auto *kvo = KRC::AsKVO<std::vector<KRC::KRCCameraControlInfo>>(notification);
        if (!kvo) return;
        const std::vector<CameraControlInfo> infos =
            ConvertAll<CameraControlInfo, KRC::KRCCameraControlInfo>(kvo->GetNewValue());
        CallSinks([&](ICameraControlHelperSink &s) { s.OnUpdateMultiCameraControlInfos(infos); });
    }
}

} // namespace KRCSDK
