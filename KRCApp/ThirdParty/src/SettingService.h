#pragma once
// The settings service of one room (devices, volumes, room settings): created by its owner through the helper base with
// the room ID, initialised once, cleaned when the room's meeting or room data goes.

#include <functional>
#include <memory>
#include <vector>

#include <pmx/OptionalField.h>

#include "ISettingService.h"
#include "KRCSDKHelperBase.h"

namespace KRC {
class IKRCDeviceSettingHelper;
struct KRCDevice;
} // namespace KRC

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
    using CoreHelper = KRC::IKRCDeviceSettingHelper;
    using Text = Pmx::CStringT<char>;
    // The room's core device-setting helper, looked up anew on every call; null when gone.
    std::shared_ptr<CoreHelper> GetKRCDeviceSettingHelper() const;
    KRCSDKError DeviceList(const char *operation, const char *countText,
                           std::vector<KRC::KRCDevice> (CoreHelper::*list)(), std::vector<Device> &out);
    KRCSDKError CurrentDevice(const char *operation, const char *exitText,
                              Pmx::OptionalField<KRC::KRCDevice> (CoreHelper::*current)(), Device &out);
    KRCSDKError SetDevice(const char *operation, const Device &device, bool camera,
                          const std::function<bool(CoreHelper &, const Text &, const Text &, const Text &)> &send);
    static const KRC::KRCDevice *FindCamera(CoreHelper &core, const Text &deviceID, const Text &companionKRID);
    KRCSDKError SetVolume(const char *operation, float volume,
                          Pmx::OptionalField<KRC::KRCDevice> (CoreHelper::*current)(),
                          const std::function<bool(CoreHelper &)> &send);

    std::shared_ptr<CCalibrationHelper> m_pCalibrationHelper;
};

} // namespace KRCSDK
