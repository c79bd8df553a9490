#include "SettingService.h"

#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "ServiceComponents/CalibrationHelper.h"
#include "Utils.h"

namespace KRCSDK {

CSettingService::~CSettingService() = default;

ICalibrationHelper *CSettingService::GetCalibrationHelper() {
    if (!m_pCalibrationHelper) m_pCalibrationHelper = CCalibrationHelper::CreateHelper(m_roomID);
    return m_pCalibrationHelper.get();
}

void CSettingService::CleanupPreMeetingData() {
    if (m_pCalibrationHelper) m_pCalibrationHelper->CleanupPreMeetingData();
}

// ---- Device lists, current devices and volumes: every answer comes from the room's core helper.

namespace {
constexpr KRCSDKError kNoDevice = KRCSDKErrorNoAudioDevice;
constexpr KRCSDKError kCameraNotSelectable = KRCSDKErrorIntelligentDirectorCameraSelectionFailed;
} // namespace

std::shared_ptr<KRC::IKRCDeviceSettingHelper> CSettingService::GetKRCDeviceSettingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCDeviceSettingHelper>(m_roomID, "KRCDeviceSetting");
}

KRCSDKError CSettingService::DeviceList(const char *operation, const char *countText,
                                        std::vector<KRC::KRCDevice> (CoreHelper::*list)(), std::vector<Device> &out) {
    KRC_TP_OP_LOG(2, operation) << "tracking ";
    auto core = GetKRCDeviceSettingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result =
        Utils::RunChecks(m_roomID, m_className, operation, kEverySession, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (result != KRCSDKErrorSuccess) return result;
    out.clear();
    for (const KRC::KRCDevice &device : ((*core).*list)())
        out.push_back(FromKRCDevice(device));
    KRC_TP_OP_LOG(2, operation) << countText << out.size() << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CSettingService::CurrentDevice(const char *operation, const char *exitText,
                                           Pmx::OptionalField<KRC::KRCDevice> (CoreHelper::*current)(), Device &out) {
    KRC_TP_OP_LOG(2, operation) << "tracking ";
    auto core = GetKRCDeviceSettingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // Only what the room reported: the service never picks a device itself.
    const Pmx::OptionalField<KRC::KRCDevice> device = ((*core).*current)();
    const KRCSDKError result = Utils::RunChecks(m_roomID, m_className, operation, kEverySession, [&](APICheckType type) {
        return type == APICheckTypeFeatureOption && !device.has_value() ? kNoDevice : KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    out = FromKRCDevice(device.Get());
    KRC_TP_OP_LOG(2, operation) << exitText << MaskedLength(out.id) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError
CSettingService::SetDevice(const char *operation, const Device &device, bool camera,
                           const std::function<bool(CoreHelper &, const Text &, const Text &, const Text &)> &send) {
    KRC_TP_OP_LOG(2, operation) << " device ID:" << MaskedLength(device.id) << " ";
    auto core = GetKRCDeviceSettingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const Text id(device.id);
    const KRCSDKError result = Utils::RunChecks(m_roomID, m_className, operation, kEverySession, [&](APICheckType type) {
        if (camera && type == APICheckTypeBusinessLogic && !core->IsCameraSelectable(id)) return kCameraNotSelectable;
        return KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    // Only the identifier, name and alias go to the room.
    return send(*core, id, Text(device.name), Text(device.alias)) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

KRCSDKError CSettingService::SetVolume(const char *operation, float volume,
                                       Pmx::OptionalField<KRC::KRCDevice> (CoreHelper::*current)(),
                                       const std::function<bool(CoreHelper &)> &send) {
    KRC_TP_OP_LOG(2, operation) << " volume:" << volume << " ";
    auto core = GetKRCDeviceSettingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Utils::RunChecks(m_roomID, m_className, operation, kEverySession, [&](APICheckType type) {
        return type == APICheckTypeFeatureOption && !((*core).*current)().has_value() ? kNoDevice : KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    return send(*core) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

KRCSDKError CSettingService::GetMicrophoneList(std::vector<Device> &microphones) {
    return DeviceList("GetMicrophoneList", ", microphone count:", &CoreHelper::GetMicrophoneList, microphones);
}
KRCSDKError CSettingService::GetSpeakerList(std::vector<Device> &speakers) {
    return DeviceList("GetSpeakerList", ", speaker count:", &CoreHelper::GetSpeakerList, speakers);
}
KRCSDKError CSettingService::GetCameraList(std::vector<Device> &cameras) {
    return DeviceList("GetCameraList", ", camera count:", &CoreHelper::GetCameraList, cameras);
}
KRCSDKError CSettingService::GetCurrentMicrophone(Device &microphone) {
    return CurrentDevice("GetCurrentMicrophone", ", microphone:", &CoreHelper::GetCurrentMicrophone, microphone);
}
KRCSDKError CSettingService::GetCurrentSpeaker(Device &speaker) {
    return CurrentDevice("GetCurrentSpeaker", ", speaker:", &CoreHelper::GetCurrentSpeaker, speaker);
}
KRCSDKError CSettingService::GetCurrentCamera(Device &camera) {
    return CurrentDevice("GetCurrentCamera", ", camera:", &CoreHelper::GetCurrentCamera, camera);
}
KRCSDKError CSettingService::SetCurrentMicrophone(const Device &microphone) {
    return SetDevice("SetCurrentMicrophone", microphone, false,
                     [](CoreHelper &core, const Text &id, const Text &name, const Text &alias) {
                         return core.SetCurrentMicrophone(id, name, alias);
                     });
}
KRCSDKError CSettingService::SetCurrentSpeaker(const Device &speaker) {
    return SetDevice("SetCurrentSpeaker", speaker, false,
                     [](CoreHelper &core, const Text &id, const Text &name, const Text &alias) {
                         return core.SetCurrentSpeaker(id, name, alias);
                     });
}
KRCSDKError CSettingService::SetCurrentCamera(const Device &camera) {
    // The fourth argument names a companion room's camera: never from here.
    return SetDevice("SetCurrentCamera", camera, true,
                     [](CoreHelper &core, const Text &id, const Text &name, const Text &alias) {
                         return core.SetCurrentCamera(id, name, alias, Text());
                     });
}
KRCSDKError CSettingService::SetMicrophoneVolume(float volume) {
    return SetVolume("SetMicrophoneVolume", volume, &CoreHelper::GetCurrentMicrophone,
                     [volume](CoreHelper &core) { return core.SetMicrophoneVolume(volume); });
}
KRCSDKError CSettingService::SetSpeakerVolume(float volume) {
    return SetVolume("SetSpeakerVolume", volume, &CoreHelper::GetCurrentSpeaker,
                     [volume](CoreHelper &core) { return core.SetSpeakerVolume(volume, 1); });
}
// ---- Multi-camera

const KRC::KRCDevice *CSettingService::FindCamera(CoreHelper &core, const Text &deviceID, const Text &companionKRID) {
    if (!companionKRID.empty()) return core.GetCameraFromZAD(deviceID, companionKRID);
    const KRC::KRCDevice *camera = core.GetCameraFromKR(deviceID);
    return camera ? camera : core.GetNDIDeviceFromKR(deviceID);
}

KRCSDKError CSettingService::SelectMultipleCamera(const std::string &deviceID, bool isSelected,
                                                  const std::string &companionKRID) {
    const char *operation = "SelectMultipleCamera";
    KRC_TP_OP_LOG(2, operation) << " deviceID:" << MaskedLength(deviceID) << ", isSelected:" << (isSelected ? 1 : 0)
                                << ", companionKRID:" << MaskedLength(companionKRID) << " ";
    auto core = GetKRCDeviceSettingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!preMeeting || !meeting) return KRCSDKErrorFailed;
    const Text id(deviceID), companion(companionKRID);
    const KRCSDKError result =
        Utils::RunChecks(m_roomID, m_className, operation, kEverySession, [&](APICheckType type) -> KRCSDKError {
            switch (type) {
            case APICheckTypeParameter: {
                const KRC::KRCDevice *camera = FindCamera(*core, id, companion);
                return !camera || camera->selected ? KRCSDKErrorCameraNotFound : KRCSDKErrorSuccess;
            }
            case APICheckTypeFeatureOption: {
                constexpr KRCSDKError kNotOffered = KRCSDKErrorMultipleCameraNotSupported;
                if (!preMeeting->GetDeviceInfos().isMultiCameraEnabled) return kNotOffered;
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
    return core->SelectMultipleCamera(id, isSelected ? 1 : 0, companion) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

} // namespace KRCSDK
