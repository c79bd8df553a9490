#pragma once
// Device-setting requests: the network-audio (Dante) virtual audio devices, the room's local network
// audio device and the broadcast connections of meeting audio to its transmit channels.

#include <cstdint>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace us::kalo::kalopresence {
enum MediaDeviceSetting_DeviceType : int;
enum MediaDeviceSetting_OperationType : int;
enum VirtualAudioDeviceREQ_OperationType : int;
} // namespace us::kalo::kalopresence

namespace KRC {

// Broadcast operations, numbered as the room's broadcast notices; 6 (a connection update) is only
// ever reported by the room.
enum KRCNetworkAudioBroadcastOperationType : int32_t {
    KRCNetworkAudioBroadcastBindUserAudio = 0,
    KRCNetworkAudioBroadcastUnbindUserAudio = 1,
    KRCNetworkAudioBroadcastBindMixedAudio = 2,
    KRCNetworkAudioBroadcastUnbindMixedAudio = 3,
    KRCNetworkAudioBroadcastUnbindAllAudio = 4,
    KRCNetworkAudioBroadcastListAllConnection = 5,
    KRCNetworkAudioBroadcastConnectionUpdate = 6,
    KRCNetworkAudioBroadcastUnbindChannelAudio = 7,
    KRCNetworkAudioBroadcastListAllUnbindChannel = 8,
    KRCNetworkAudioBroadcastBindShareContentAudio = 9,
    KRCNetworkAudioBroadcastUnbindShareContentAudio = 10,
};

class KRCRequestDeviceSetting : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    using Text = Pmx::CStringT<char>;
    using SignalType = KRCNetworkAudioSignalType;

    // Microphones, speakers and cameras: one media-device request each (wire device and operation types).
    bool SetMediaDevice(const KRCDevice &device, us::kalo::kalopresence::MediaDeviceSetting_DeviceType deviceType,
                        us::kalo::kalopresence::MediaDeviceSetting_OperationType operationType, float value,
                        int32_t flag, const int32_t *optionalInt, const Text *displayName, const Text &companionKRID);
    bool SetMicrophoneVolume(const KRCDevice &device, float volume);
    bool SetCurrentMicrophone(const KRCDevice &device);
    bool SetTemporaryMicrophone(const KRCDevice &device);
    bool TestMicrophone(const KRCDevice &device, int32_t start);
    bool TestingMicrophoneVolume(const KRCDevice &device, int32_t start);
    bool SetSpeakerVolume(const KRCDevice &device, float volume, int32_t persistent);
    bool SetCurrentSpeaker(const KRCDevice &device);
    bool TestingSpeakerVolume(const KRCDevice &device, int32_t start);
    bool SetCurrentCamera(const KRCDevice &device, const Text &companionKRID);
    bool SelectMultipleCamera(const KRCDevice &device, int32_t selected, const Text &companionKRID);
    bool SetCameraCOMId(const KRCDevice &device, int32_t comID, const Text &companionKRID);
    bool SetCameraDisplayName(const KRCDevice &device, const Text &displayName, const Text &companionKRID);

    // Audio processing and the room's own video appearance.
    bool EnableDirectionalAudio(int32_t on);
    bool EnableAudioFraming(int32_t on);
    bool SelectDirectorCamera(const Text &cameraDeviceID, int32_t selected);
    bool EnableTouchUpMyAppearance(int32_t on, int32_t strength);
    bool EnableAdjustLowLight(int32_t on, int32_t automatic, int32_t value);
    bool EnableAcousticEchoCancellation(int32_t enable);
    bool EnableAutomaticGainControl(int32_t enable);
    bool SetHighlyReverberantRoomOn(int32_t on);
    bool SelectAdvancedNoiseSuppressionMode(KRCAdvancedNoiseSuppressionMode mode);
    bool EnableMicrophoneHardwareTroubleshooting(int32_t on);
    bool ConfirmNumberOfCombinedMicrophone(int32_t count, const KRCDevice &device);

    // The video appearance of one meeting event.
    bool FetchMeetingVideoSettings(const Text &eventID);
    bool EnableMeetingTouchUpMyAppearance(const Text &eventID, int32_t on, int32_t strength);
    bool EnableMeetingAdjustLowLight(const Text &eventID, int32_t on, int32_t automatic, int32_t value);
    bool ApplyMeetingVideoSettings(const Text &eventID);
    bool CancelMeetingVideoSettings(const Text &eventID);

    bool AudioCheckup(KRCAudioCheckupCommand command);
    bool OperateCompanionKR(const KRCCompanionKRCommonReq &request);
    bool RenameCompanionKR(const Text &companionKRID, const Text &name);

    bool ListVirtualAudioDevices(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device);
    bool SelectVirtualAudioDevice(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                  const Text &networkDeviceId, const KRCNetworkAudioChannelInfo *channel);
    bool UnselectVirtualAudioDevice(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                    const Text &networkDeviceId, const KRCNetworkAudioChannelInfo *channel);
    bool IdentifyVirtualAudioDevice(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                    const Text &networkDeviceId);
    bool UseDanteController(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device, int32_t useDante);
    bool SetVirtualAudioDevice(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                               const Text &networkDeviceId, const Text &networkDeviceName,
                               us::kalo::kalopresence::VirtualAudioDeviceREQ_OperationType operation,
                               const KRCNetworkAudioChannelInfo *channel, int32_t useDante);

    bool CreateLocalNetworkAudioDevice(const Text &networkDeviceName, int32_t rxChannelCount, int32_t txChannelCount);
    bool DestroyLocalNetworkAudioDevice(const Text &networkDeviceName);

    bool BindUserAudioConnection(int32_t userId, const KRCLocalNetworkAudioChannelInfo &channel, SignalType signal);
    bool UnbindUserAudioConnection(int32_t userId, SignalType signal);
    bool BindMixedAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel, SignalType signal);
    bool UnbindMixedAudioConnection(SignalType signal);
    bool UnbindAllAudioConnection();
    bool ListAllAudioConnection();
    bool UnbindChannelAudio(const KRCLocalNetworkAudioChannelInfo &channel);
    bool ListAllUnbindChannel();
    bool BindShareContentAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel, SignalType signal);
    bool UnbindShareContentAudioConnection(SignalType signal);
    // Shared builder of the broadcast operations; each pointer may be null.
    bool NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastOperationType operation, const int32_t *userId,
                                      const KRCLocalNetworkAudioChannelInfo *channel, const SignalType *signal);
};

} // namespace KRC
