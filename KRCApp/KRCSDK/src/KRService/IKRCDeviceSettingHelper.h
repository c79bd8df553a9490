#pragma once
// The room's device operations as the public layer calls them: microphones, speakers, cameras,
// audio processing, and network audio (Dante).

#include <cstdint>
#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCDeviceSettingHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace KRC {

class IKRCDeviceSettingHelper : public IKRCRoomService {
public:
    using Text = Pmx::CStringT<char>;
    using SignalType = KRCNetworkAudioSignalType;

    virtual void AddSink(std::weak_ptr<IKRCDeviceSettingHelperSink> sink) = 0;

    // Requests to the room; true when handed to the room session.
    virtual bool EnableDirectionalAudio(int enable) = 0;
    virtual bool EnableAudioFraming(int enable) = 0;
    virtual bool SelectDirectorCamera(const Text &deviceID, int selected) = 0;
    virtual bool EnableTouchUpMyAppearance(int enable, int strength) = 0;
    virtual bool EnableAdjustLowLight(int enable, int isAuto, int value) = 0;
    virtual bool FetchMeetingVideoSettings(const Text &eventID) = 0;
    virtual bool EnableMeetingTouchUpMyAppearance(const Text &eventID, int enable, int strength) = 0;
    virtual bool EnableMeetingAdjustLowLight(const Text &eventID, int enable, int isAuto, int value) = 0;
    virtual bool ApplyMeetingVideoSettings(const Text &eventID) = 0;
    virtual bool CancelMeetingVideoSettings(const Text &eventID) = 0;
    virtual bool ConfirmNumberOfCombinedMicrophone(int count) = 0;
    virtual bool EnableAcousticEchoCancellation(int enable) = 0;
    virtual bool EnableAutomaticGainControl(int enable) = 0;
    virtual bool SetHighlyReverberantRoomOn(int on) = 0;
    virtual bool SelectAdvancedNoiseSuppressionMode(KRCAdvancedNoiseSuppressionMode mode) = 0;
    virtual bool EnableMicrophoneHardwareTroubleshooting(int enable) = 0;
    virtual bool AudioCheckup(KRCAudioCheckupCommand command) = 0;

    virtual bool ListVirtualAudioDevices(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device) = 0;
    virtual bool SelectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                          const Text &networkDeviceID, const KRCNetworkAudioChannelInfo *channel) = 0;
    virtual bool UnselectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                            const Text &networkDeviceID, const KRCNetworkAudioChannelInfo *channel) = 0;
    virtual bool IdentifyVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                            const Text &networkDeviceID) = 0;
    virtual bool UseDanteController(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device, int use) = 0;

    // Microphones, speakers and cameras. The operations that need the current device return false,
    // sending nothing, while the room has reported none.
    virtual std::vector<KRCDevice> GetMicrophoneList() = 0;
    virtual float GetMicrophoneVolume() = 0;
    virtual bool SetMicrophoneVolume(float volume) = 0;
    virtual bool SetMicrophoneVolume(const KRCDevice &device, float volume) = 0;
    virtual Pmx::OptionalField<KRCDevice> GetCurrentMicrophone() = 0;
    virtual bool SetCurrentMicrophone(const Text &deviceID, const Text &name, const Text &alias) = 0;
    virtual bool SetTemporaryMicrophone(const Text &deviceID, const Text &name, const Text &alias) = 0;
    virtual bool TestMicrophone(int start) = 0;
    virtual bool StartTestingMicrophoneVolume() = 0;
    virtual bool StopTestingMicrophoneVolume() = 0;
    virtual std::vector<KRCDevice> GetSpeakerList() = 0;
    virtual float GetSpeakerVolume() = 0;
    virtual bool SetSpeakerVolume(float volume, int persistent) = 0;
    virtual bool SetSpeakerVolume(const KRCDevice &device, float volume, int persistent) = 0;
    virtual Pmx::OptionalField<KRCDevice> GetCurrentSpeaker() = 0;
    virtual bool SetCurrentSpeaker(const Text &deviceID, const Text &name, const Text &alias) = 0;
    virtual bool StartTestingSpeaker() = 0;
    virtual bool StopTestingSpeaker() = 0;
    virtual std::vector<KRCDevice> GetCameraList() = 0;
    virtual std::vector<KRCDevice> GetDocCameraList() = 0;
    virtual Pmx::OptionalField<KRCDevice> GetCurrentCamera() = 0;
    virtual bool SetCurrentCamera(const Text &deviceID, const Text &name, const Text &alias,
                                  const Text &companionKRID) = 0;
    virtual bool SelectMultipleCamera(const Text &deviceID, int selected, const Text &companionKRID) = 0;
    virtual bool SetCameraCOMId(const Text &deviceID, const Text &name, int comID, const Text &companionKRID) = 0;
    virtual bool SetCameraDisplayName(const Text &deviceID, const Text &name, const Text &displayName,
                                      const Text &companionKRID) = 0;
    virtual bool RenameCompanionKR(const Text &companionKRID, const Text &aliasName) = 0;

    // Each request returns true when it was handed to the room session.
    virtual bool CreateLocalNetworkAudioDevice(const Text &networkDeviceName, int rxChannelCount,
                                               int txChannelCount) = 0;
    virtual bool DestroyLocalNetworkAudioDevice(const Text &networkDeviceName) = 0;
    virtual bool BindUserAudioConnection(int userID, const KRCLocalNetworkAudioChannelInfo &channel,
                                         SignalType signalType) = 0;
    virtual bool UnbindUserAudioConnection(int userID, SignalType signalType) = 0;
    virtual bool BindMixedAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel, SignalType signalType) = 0;
    virtual bool UnbindMixedAudioConnection(SignalType signalType) = 0;
    virtual bool BindShareContentAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                                 SignalType signalType) = 0;
    virtual bool UnbindShareContentAudioConnection(SignalType signalType) = 0;
    virtual bool UnbindAllAudioConnection() = 0;
    virtual bool ListAllAudioConnection() = 0;
    virtual bool UnbindChannelAudio(const KRCLocalNetworkAudioChannelInfo &channel) = 0;
    virtual bool ListAllUnbindChannel() = 0;

    // The virtual-audio member of the room's microphone (type 0) or speaker (type 1) of that ID, as
    // stored; absent for another type or an unknown device.
    virtual Pmx::OptionalField<KRCVirtualAudioDevice> GetVirtualAudioDevice(const Text &deviceID,
                                                                            KRCVirtualAudioDeviceType type) = 0;
    // The first network audio device of that ID the room offers for the virtual device.
    virtual Pmx::OptionalField<KRCNetworkAudioDevice> GetNetworkAudioDevice(const Text &virtualDeviceID,
                                                                            const Text &networkDeviceID) = 0;

    // Queries over what the room reported. The pointers stay valid until the context's lists change.
    // True when the cameras chosen for multi-camera (not the selected one) reach the room's maximum.
    virtual bool IsEnabledMultiCameraCountReachedMaximum() = 0;
    // The room's camera, or the NDI source used as a camera, with exactly that ID; null when none.
    virtual const KRCDevice *GetCameraFromKR(const Text &deviceID) = 0;
    virtual const KRCDevice *GetNDIDeviceFromKR(const Text &deviceID) = 0;
    // The camera of that ID of a companion room; null when none or when the first matching companion
    // room has its cameras disabled.
    virtual const KRCDevice *GetCameraFromZAD(const Text &deviceID, const Text &companionKRID) = 0;
    // False only for an NDI source that is the camera being shared.
    virtual bool IsCameraSelectable(const Text &deviceID) = 0;
};

} // namespace KRC
