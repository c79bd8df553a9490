// The settings service's microphones, speakers and cameras, their volumes and the room's audio tests. Every answer
// comes from the room's core device-setting helper; a request only means the room was asked, its effect comes back
// as a notification.

#include "SettingService.h"

#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "Utils.h"

namespace KRCSDK {

namespace {
constexpr KRCSDKError kNoDevice = KRCSDKErrorNoAudioDevice;

} // namespace

KRCSDKError CSettingService::DeviceList(const char *operation, const char *countText,
                                        std::vector<KRC::KRCDevice> (CoreDevices::*list)(), std::vector<Device> &out) {
    KRC_TP_OP_LOG(2, operation) << "tracking ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Frame(operation, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (result != KRCSDKErrorSuccess) return result;
    out.clear();
    for (const KRC::KRCDevice &device : ((*core).*list)())
        out.push_back(FromKRCDevice(device));
    KRC_TP_OP_LOG(2, operation) << countText << out.size() << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CSettingService::CurrentDevice(const char *operation, const char *exitText,
                                           Pmx::OptionalField<KRC::KRCDevice> (CoreDevices::*current)(), Device &out) {
    KRC_TP_OP_LOG(2, operation) << "tracking ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    // Only what the room reported: the service never picks a device itself.
    const Pmx::OptionalField<KRC::KRCDevice> device = ((*core).*current)();
    const KRCSDKError result = Frame(operation, [&](APICheckType type) {
        return type == APICheckTypeFeatureOption && !device.has_value() ? kNoDevice : KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    out = FromKRCDevice(device.Get());
    KRC_TP_OP_LOG(2, operation) << exitText << MaskedLength(out.id) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError
CSettingService::SetDevice(const char *operation, const Device &device, bool camera,
                           const std::function<bool(CoreDevices &, const Text &, const Text &, const Text &)> &send) {
    KRC_TP_OP_LOG(2, operation) << " device ID:" << MaskedLength(device.id) << " ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const Text id(device.id);
    const KRCSDKError result = Frame(operation, [&](APICheckType type) {
        if (camera && type == APICheckTypeBusinessLogic && !core->IsCameraSelectable(id))
            return KRCSDKErrorIntelligentDirectorCameraSelectionFailed;
        return KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    // Only the identifier, name and alias go to the room.
    return ConvertKRCErrorToSDKError(send(*core, id, Text(device.name), Text(device.alias)));
}

KRCSDKError CSettingService::GetVolume(const char *operation,
                                       Pmx::OptionalField<KRC::KRCDevice> (CoreDevices::*current)(),
                                       float (CoreDevices::*volume)(), float &out) {
    KRC_TP_OP_LOG(2, operation) << "tracking ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Frame(operation, [&](APICheckType type) {
        return type == APICheckTypeFeatureOption && !((*core).*current)().has_value() ? kNoDevice : KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    out = ((*core).*volume)();
    return KRCSDKErrorSuccess;
}

KRCSDKError CSettingService::SetVolume(const char *operation, float volume, uint64_t mask,
                                       Pmx::OptionalField<KRC::KRCDevice> (CoreDevices::*current)(),
                                       const std::function<bool(CoreDevices &)> &send) {
    KRC_TP_OP_LOG(2, operation) << " volume:" << volume << " ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Utils::RunChecks(m_roomID, m_className, operation, mask, [&](APICheckType type) {
        return type == APICheckTypeFeatureOption && !((*core).*current)().has_value() ? kNoDevice : KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    // Passed on as given: the room judges the value.
    return ConvertKRCErrorToSDKError(send(*core));
}

KRCSDKError CSettingService::DeviceTest(const char *operation, bool speakers, bool meetingMuteCheck,
                                        const std::function<bool(CoreDevices &)> &send) {
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    std::shared_ptr<KRC::IKRCMeetingContext> meeting;
    if (meetingMuteCheck) {
        meeting = Utils::GetMeetingContext(m_roomID).lock();
        if (!meeting) return KRCSDKErrorFailed;
    }
    const bool noDevice = speakers ? preMeeting->GetSpeakerList().empty() : preMeeting->GetMicrophoneList().empty();
    const KRCSDKError result = Frame(operation, [&](APICheckType type) {
        if (type == APICheckTypeFeatureOption && noDevice) return kNoDevice;
        // The room's own microphone is muted in its meeting: there is nothing to measure.
        if (type == APICheckTypeBusinessLogic && meeting &&
            preMeeting->GetMeetingStatus() == KRC::KRCMeetingStatusInMeeting && meeting->GetAudioStatus().muted != 0)
            return KRCSDKErrorMicrophoneTestInMeeting;
        return KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(send(*core));
}

// ---- Lists and current devices -------------------------------------------------------------------------------------

KRCSDKError CSettingService::GetMicrophoneList(std::vector<Device> &microphones) {
    return DeviceList("GetMicrophoneList", ", microphone count:", &CoreDevices::GetMicrophoneList, microphones);
}
KRCSDKError CSettingService::GetSpeakerList(std::vector<Device> &speakers) {
    return DeviceList("GetSpeakerList", ", speaker count:", &CoreDevices::GetSpeakerList, speakers);
}
KRCSDKError CSettingService::GetCameraList(std::vector<Device> &cameras) {
    return DeviceList("GetCameraList", ", camera count:", &CoreDevices::GetCameraList, cameras);
}
KRCSDKError CSettingService::GetCurrentMicrophone(Device &microphone) {
    return CurrentDevice("GetCurrentMicrophone", ", microphone:", &CoreDevices::GetCurrentMicrophone, microphone);
}
KRCSDKError CSettingService::GetCurrentSpeaker(Device &speaker) {
    return CurrentDevice("GetCurrentSpeaker", ", speaker:", &CoreDevices::GetCurrentSpeaker, speaker);
}
KRCSDKError CSettingService::GetCurrentCamera(Device &camera) {
    return CurrentDevice("GetCurrentCamera", ", camera:", &CoreDevices::GetCurrentCamera, camera);
}
KRCSDKError CSettingService::SetCurrentMicrophone(const Device &microphone) {
    return SetDevice("SetCurrentMicrophone", microphone, false,
                     [](CoreDevices &core, const Text &id, const Text &name, const Text &alias) {
                         return core.SetCurrentMicrophone(id, name, alias);
                     });
}
KRCSDKError CSettingService::SetCurrentSpeaker(const Device &speaker) {
    return SetDevice("SetCurrentSpeaker", speaker, false,
                     [](CoreDevices &core, const Text &id, const Text &name, const Text &alias) {
                         return core.SetCurrentSpeaker(id, name, alias);
                     });
}
KRCSDKError CSettingService::SetCurrentCamera(const Device &camera) {
    // The fourth argument names a companion room's camera: never from here.
    return SetDevice("SetCurrentCamera", camera, true,
                     [](CoreDevices &core, const Text &id, const Text &name, const Text &alias) {
                         return core.SetCurrentCamera(id, name, alias, Text());
                     });
}

// ---- Volumes and tests ---------------------------------------------------------------------------------------------

KRCSDKError CSettingService::GetMicrophoneVolume(float &volume) {
    return GetVolume("GetMicrophoneVolume", &CoreDevices::GetCurrentMicrophone, &CoreDevices::GetMicrophoneVolume,
                     volume);
}
KRCSDKError CSettingService::GetSpeakerVolume(float &volume) {
    return GetVolume("GetSpeakerVolume", &CoreDevices::GetCurrentSpeaker, &CoreDevices::GetSpeakerVolume, volume);
}
KRCSDKError CSettingService::SetMicrophoneVolume(float volume) {
    return SetVolume("SetMicrophoneVolume", volume, kEverySession, &CoreDevices::GetCurrentMicrophone,
                     [volume](CoreDevices &core) { return core.SetMicrophoneVolume(volume); });
}
KRCSDKError CSettingService::SetSpeakerVolume(float volume) {
    return SetVolume("SetSpeakerVolume", volume, kEverySession, &CoreDevices::GetCurrentSpeaker,
                     [volume](CoreDevices &core) { return core.SetSpeakerVolume(volume, 1); });
}
KRCSDKError CSettingService::SetSpeakerTempVolumeInMeeting(float volume) {
    // Not kept by the room: only inside a meeting.
    return SetVolume("SetSpeakerTempVolumeInMeeting", volume, kInAnyMeeting, &CoreDevices::GetCurrentSpeaker,
                     [volume](CoreDevices &core) { return core.SetSpeakerVolume(volume, 0); });
}

KRCSDKError CSettingService::TestMicrophone(bool on) {
    KRC_TP_OP_LOG(2, "TestMicrophone") << " on:" << (on ? 1 : 0) << " ";
    return DeviceTest("TestMicrophone", false, false,
                      [on](CoreDevices &core) { return core.TestMicrophone(on ? 1 : 0); });
}
KRCSDKError CSettingService::StartTestingMicrophoneVolume() {
    KRC_TP_OP_LOG(2, "StartTestingMicrophoneVolume") << "StartTestingMicrophoneVolume ";
    return DeviceTest("StartTestingMicrophoneVolume", false, true,
                      [](CoreDevices &core) { return core.StartTestingMicrophoneVolume(); });
}
KRCSDKError CSettingService::StopTestingMicrophoneVolume() {
    KRC_TP_OP_LOG(2, "StopTestingMicrophoneVolume") << "StopTestingMicrophoneVolume ";
    return DeviceTest("StopTestingMicrophoneVolume", false, false,
                      [](CoreDevices &core) { return core.StopTestingMicrophoneVolume(); });
}
KRCSDKError CSettingService::StartTestingSpeaker() {
    KRC_TP_OP_LOG(2, "StartTestingSpeaker") << "StartTestingSpeaker ";
    return DeviceTest("StartTestingSpeaker", true, false, [](CoreDevices &core) { return core.StartTestingSpeaker(); });
}
KRCSDKError CSettingService::StopTestingSpeaker() {
    KRC_TP_OP_LOG(2, "StopTestingSpeaker") << "StopTestingSpeaker ";
    return DeviceTest("StopTestingSpeaker", true, false, [](CoreDevices &core) { return core.StopTestingSpeaker(); });
}

KRCSDKError CSettingService::ConfirmNumberOfCombinedMicrophone(int number) {
    KRC_TP_OP_LOG(2, "ConfirmNumberOfCombinedMicrophone") << " number:" << number << " ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result =
        Frame("ConfirmNumberOfCombinedMicrophone", [](APICheckType) { return KRCSDKErrorSuccess; });
    if (result != KRCSDKErrorSuccess) return result;
    // Whether the current microphone is a combined one is the core's to judge.
    return ConvertKRCErrorToSDKError(core->ConfirmNumberOfCombinedMicrophone(number));
}

KRCSDKError CSettingService::AudioCheckup(AudioCheckupCommand command) {
    KRC_TP_OP_LOG(2, "AudioCheckup") << " command:" << static_cast<int>(command) << " ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Frame("AudioCheckup", [](APICheckType) { return KRCSDKErrorSuccess; });
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(core->AudioCheckup(
        command == AudioCheckupCommandStart ? KRC::KRCAudioCheckupCommandStart : KRC::KRCAudioCheckupCommandCancel));
}

} // namespace KRCSDK
