// The facade's device, camera, sharing and background operations on a paired room.

#include <QDebug>

#include "ISettingService.h"
#include "ServiceComponents/ICameraControlHelper.h"
#include "ServiceComponents/IMeetingShareHelper.h"
#include "ServiceComponents/INDIHelper.h"
#include "ServiceComponents/IVirtualBackgroundHelper.h"
#include "common/AppLog.h"
#include "sdk/KRCSDKDelegateLookup.h"

namespace KRCSDK {

IMeetingShareHelper *KRCSDKDelegate::GetRoomShareHelper(const QString &roomId) const {
    return meetingHelper(roomId, &IMeetingService::GetMeetingShareHelper);
}

std::vector<Device> KRCSDKDelegate::deviceList(const QString &roomId, const char *operation, const char *text,
                                               KRCSDKError (ISettingService::*list)(std::vector<Device> &)) {
    std::vector<Device> devices;
    ISettingService *settings = GetRoomSettingService(roomId);
    if (!settings) return devices;
    const KRCSDKError result = (settings->*list)(devices);
    if (result != KRCSDKErrorSuccess) AppLog::critical(AppLog::spaced(operation, text, int(result)));
    return devices;
}

bool KRCSDKDelegate::currentDevice(const QString &roomId, Device &out, const char *operation, const char *text,
                                   KRCSDKError (ISettingService::*get)(Device &)) {
    ISettingService *settings = GetRoomSettingService(roomId);
    if (!settings) return false;
    const KRCSDKError result = (settings->*get)(out);
    if (result != KRCSDKErrorSuccess) {
        if (text)
            AppLog::critical(AppLog::spaced(operation, text, int(result)));
        else
            AppLog::critical(AppLog::spaced(operation, int(result)));
    }
    return true;
}

std::vector<Device> KRCSDKDelegate::getRoomMicDeviceAry(const QString &roomId) {
    return deviceList(roomId, "getRoomMicDeviceAry",
                      "GetMicrophoneList returned with: ", &ISettingService::GetMicrophoneList);
}
std::vector<Device> KRCSDKDelegate::getRoomSpeakerDeviceAry(const QString &roomId) {
    return deviceList(roomId, "getRoomSpeakerDeviceAry",
                      "GetSpeakerList returned with: ", &ISettingService::GetSpeakerList);
}
std::vector<Device> KRCSDKDelegate::getRoomCameraDeviceAry(const QString &roomId) {
    return deviceList(roomId, "getRoomCameraDeviceAry",
                      "GetCameraList returned with: ", &ISettingService::GetCameraList);
}

bool KRCSDKDelegate::getMicDevice(const QString &roomId, Device &microphone) {
    return currentDevice(roomId, microphone, "getMicDevice",
                         "GetCurrentMicrophone returned with: ", &ISettingService::GetCurrentMicrophone);
}
bool KRCSDKDelegate::getSpeakerDevice(const QString &roomId, Device &speaker) {
    return currentDevice(roomId, speaker, "getSpeakerDevice", nullptr, &ISettingService::GetCurrentSpeaker);
}
bool KRCSDKDelegate::getCameraDevice(const QString &roomId, Device &camera) {
    return currentDevice(roomId, camera, "getCameraDevice",
                         "GetCurrentCamera returned with: ", &ISettingService::GetCurrentCamera);
}

KRCSDKError KRCSDKDelegate::setMicDevice(const QString &roomId, const Device &microphone) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomSettingService,
                  [&](ISettingService &settings) { return settings.SetCurrentMicrophone(microphone); });
}

KRCSDKError KRCSDKDelegate::setMicrophoneDevice(const QString &roomId, const Device &microphone) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomSettingService, [&](ISettingService &settings) {
        const KRCSDKError result = settings.SetCurrentMicrophone(microphone);
        if (result != KRCSDKErrorSuccess)
            AppLog::debug(AppLog::spaced("setMicrophoneDevice", " SetCurrentMicrophone returned with: ", int(result)));
        return result;
    });
}

KRCSDKError KRCSDKDelegate::setSpeakerDevice(const QString &roomId, const Device &speaker) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomSettingService,
                  [&](ISettingService &settings) { return settings.SetCurrentSpeaker(speaker); });
}

KRCSDKError KRCSDKDelegate::setCameraDevice(const QString &roomId, const Device &camera) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomSettingService,
                  [&](ISettingService &settings) { return settings.SetCurrentCamera(camera); });
}

KRCSDKError KRCSDKDelegate::setMicLevel(const QString &roomId, float level) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomSettingService,
                  [&](ISettingService &settings) { return settings.SetMicrophoneVolume(level); });
}

KRCSDKError KRCSDKDelegate::setSpeakerVolume(const QString &roomId, float volume) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomSettingService,
                  [&](ISettingService &settings) { return settings.SetSpeakerVolume(volume); });
}

KRCSDKError KRCSDKDelegate::setMultipleCameraSelection(const QString &roomId, const QString &cameraId, bool &selected) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomSettingService, [&](ISettingService &settings) {
        return settings.SelectMultipleCamera(cameraId.toStdString(), selected, std::string());
    });
}

KRCSDKError KRCSDKDelegate::activateCameraPreset(const QString &roomId, int preset) {
    ISettingService *settings = GetRoomSettingService(roomId);
    ICameraControlHelper *cameras = settings ? GetRoomCameraControlHelper(roomId) : nullptr;
    if (!cameras) return kNotReached;
    Device current;
    // The camera the room reported as current; while it has reported none the id stays empty and the camera
    // control helper refuses the preset (139) before anything is sent.
    settings->GetCurrentCamera(current);
    return cameras->GoToCameraPreset(static_cast<unsigned int>(preset), current.id, std::string());
}

KRCSDKError KRCSDKDelegate::startDeviceShare(const QString &roomId) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomShareHelper, [](IMeetingShareHelper &share) {
        const KRCSDKError result = share.ShareBlackMagic(true, false);
        if (result != KRCSDKErrorSuccess)
            AppLog::critical(AppLog::spaced("startDeviceShare", "ShareBlackMagic returned with:", int(result)));
        return result;
    });
}

namespace {
// The id of the last camera in the list whose name is exactly that name; empty when none is.
std::string cameraIdByName(const std::vector<Device> &cameras, const QString &name) {
    const std::string wanted = name.toStdString();
    std::string id;
    for (const Device &camera : cameras)
        if (camera.name == wanted) id = camera.id;
    return id;
}
} // namespace

KRCSDKError KRCSDKDelegate::startCameraShare(const QString &roomId, const QString &cameraName) {
    if (!GetRoomAppApi(roomId)) return kNotReached;
    // The room's cameras are searched before its NDI cameras.
    std::string cameraId = cameraIdByName(getRoomCameraDeviceAry(roomId), cameraName);
    if (cameraId.empty()) cameraId = cameraIdByName(getRoomNdiDeviceAry(roomId), cameraName);
    if (cameraId.empty()) {
        AppLog::critical(AppLog::spaced("startCameraShare", "Camera", AppLog::quoted(cameraName), "not found"));
        return kNotReached;
    }
    IMeetingShareHelper *share = GetRoomShareHelper(roomId);
    if (!share) return kNotReached;
    const KRCSDKError result = share->ShareCamera(true, cameraId);
    if (result != KRCSDKErrorSuccess)
        AppLog::critical(AppLog::spaced("startCameraShare", "ShareCamera returned with:", int(result)));
    return result;
}

KRCSDKError KRCSDKDelegate::stopShare(const QString &roomId) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomShareHelper, [](IMeetingShareHelper &share) {
        const KRCSDKError result = share.StopSharing();
        if (result != KRCSDKErrorSuccess)
            AppLog::critical(AppLog::spaced("stopShare", "StopSharing returned with:", int(result)));
        return result;
    });
}

KRCSDKError KRCSDKDelegate::setBackground(const QString &roomId, int index) {
    return setBackground(roomId, QString::number(index));
}

KRCSDKError KRCSDKDelegate::setBackground(const QString &roomId, const QString &backgroundId) {
    return onRoom(roomId, &IMeetingService::GetVirtualBackgroundHelper, [&](IVirtualBackgroundHelper &background) {
        return background.SelectVirtualBackground(backgroundId.toStdString());
    });
}

float KRCSDKDelegate::getMicLevel(const QString &) { return 0.0f; }
float KRCSDKDelegate::getSpeakerVolume(const QString &) { return 0.0f; }
QString KRCSDKDelegate::getBackground(const QString &) { return QString(); }
void KRCSDKDelegate::pong(int, const QString &) {}

} // namespace KRCSDK
