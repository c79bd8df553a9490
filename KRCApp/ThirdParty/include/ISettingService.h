#pragma once
// The public settings service of one room (devices, volumes, room settings). Its operations belong to the service
// itself; the room app and the application hold it only through this interface.

#include <string>
#include <vector>

#include "DataUtil/DeviceRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

class ICalibrationHelper;

class ISettingService {
public:
    virtual ~ISettingService() = default;
    // The room's calibration helper, made on the first call and the same object on every later one.
    virtual ICalibrationHelper *GetCalibrationHelper() = 0;

    // The room's microphones, speakers and cameras in the room's order; the list is filled only on success.
    virtual KRCSDKError GetMicrophoneList(std::vector<Device> &microphones) = 0;
    virtual KRCSDKError GetSpeakerList(std::vector<Device> &speakers) = 0;
    virtual KRCSDKError GetCameraList(std::vector<Device> &cameras) = 0;
    // The device in use; the record is written only on success.
    virtual KRCSDKError GetCurrentMicrophone(Device &microphone) = 0;
    virtual KRCSDKError GetCurrentSpeaker(Device &speaker) = 0;
    virtual KRCSDKError GetCurrentCamera(Device &camera) = 0;
    virtual KRCSDKError SetCurrentMicrophone(const Device &microphone) = 0;
    virtual KRCSDKError SetCurrentSpeaker(const Device &speaker) = 0;
    virtual KRCSDKError SetCurrentCamera(const Device &camera) = 0;
    virtual KRCSDKError SetMicrophoneVolume(float volume) = 0;
    virtual KRCSDKError SetSpeakerVolume(float volume) = 0;
    // Adds the camera to (or removes it from) the room's multi-camera selection; an empty companionKRID names a camera
    // of the room itself.
    virtual KRCSDKError SelectMultipleCamera(const std::string &deviceID, bool isSelected,
                                             const std::string &companionKRID) = 0;
};

} // namespace KRCSDK
