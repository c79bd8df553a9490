#pragma once
// The settings service of one room (devices, volumes, room settings): created by its owner through the helper base with
// the room ID, initialised once, cleaned when the room's meeting or room data goes.

#include <memory>

#include "ISettingService.h"
#include "KRCSDKHelperBase.h"

namespace KRCSDK {

class CCalibrationHelper;

class CSettingService : public ISettingService, public KRCSDKHelperBase<CSettingService> {
public:
    CSettingService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CSettingService() override;

    void Initialize() override { m_className = "CSettingService"; }
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override {}

    ICalibrationHelper *GetCalibrationHelper() override;
    KRCSDKError GetMicrophoneList(std::vector<Device> &microphones) override;
    KRCSDKError GetSpeakerList(std::vector<Device> &speakers) override;
    KRCSDKError GetCameraList(std::vector<Device> &cameras) override;
    KRCSDKError GetCurrentMicrophone(Device &microphone) override;
    KRCSDKError GetCurrentSpeaker(Device &speaker) override;
    KRCSDKError GetCurrentCamera(Device &camera) override;
    KRCSDKError SetCurrentMicrophone(const Device &microphone) override;
    KRCSDKError SetCurrentSpeaker(const Device &speaker) override;
    KRCSDKError SetCurrentCamera(const Device &camera) override;
    KRCSDKError SetMicrophoneVolume(float volume) override;
    KRCSDKError SetSpeakerVolume(float volume) override;
    KRCSDKError SelectMultipleCamera(const std::string &deviceID, bool isSelected,
                                     const std::string &companionKRID) override;

private:
    std::shared_ptr<CCalibrationHelper> m_pCalibrationHelper;
};

} // namespace KRCSDK
