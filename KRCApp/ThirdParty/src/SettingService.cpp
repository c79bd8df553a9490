#include "SettingService.h"

#include "ServiceComponents/CalibrationHelper.h"
#include "ServiceComponents/UnavailableOperation.h"

namespace KRCSDK {

CSettingService::~CSettingService() = default;

ICalibrationHelper *CSettingService::GetCalibrationHelper() {
    if (!m_pCalibrationHelper) m_pCalibrationHelper = CCalibrationHelper::CreateHelper(m_roomID);
    return m_pCalibrationHelper.get();
}

void CSettingService::CleanupPreMeetingData() {
    if (m_pCalibrationHelper) m_pCalibrationHelper->CleanupPreMeetingData();
}

// The room's device settings are not carried by this SDK yet: nothing is read or written.
KRCSDKError CSettingService::GetMicrophoneList(std::vector<Device> &) {
    return UnavailableOperation(m_className, "GetMicrophoneList");
}
KRCSDKError CSettingService::GetSpeakerList(std::vector<Device> &) {
    return UnavailableOperation(m_className, "GetSpeakerList");
}
KRCSDKError CSettingService::GetCameraList(std::vector<Device> &) {
    return UnavailableOperation(m_className, "GetCameraList");
}
KRCSDKError CSettingService::GetCurrentMicrophone(Device &) {
    return UnavailableOperation(m_className, "GetCurrentMicrophone");
}
KRCSDKError CSettingService::GetCurrentSpeaker(Device &) {
    return UnavailableOperation(m_className, "GetCurrentSpeaker");
}
KRCSDKError CSettingService::GetCurrentCamera(Device &) {
    return UnavailableOperation(m_className, "GetCurrentCamera");
}
KRCSDKError CSettingService::SetCurrentMicrophone(const Device &) {
    return UnavailableOperation(m_className, "SetCurrentMicrophone");
}
KRCSDKError CSettingService::SetCurrentSpeaker(const Device &) {
    return UnavailableOperation(m_className, "SetCurrentSpeaker");
}
KRCSDKError CSettingService::SetCurrentCamera(const Device &) {
    return UnavailableOperation(m_className, "SetCurrentCamera");
}
KRCSDKError CSettingService::SetMicrophoneVolume(float) {
    return UnavailableOperation(m_className, "SetMicrophoneVolume");
}
KRCSDKError CSettingService::SetSpeakerVolume(float) { return UnavailableOperation(m_className, "SetSpeakerVolume"); }
KRCSDKError CSettingService::SelectMultipleCamera(const std::string &, bool, const std::string &) {
    return UnavailableOperation(m_className, "SelectMultipleCamera");
}

} // namespace KRCSDK
