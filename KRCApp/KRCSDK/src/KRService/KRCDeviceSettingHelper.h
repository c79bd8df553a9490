#pragma once
// The room's core helper for devices, network audio (Dante) part: creates and destroys the room's
// local network audio device, binds meeting audio to its transmit channels, chooses the network
// audio devices behind the room's virtual microphone and speaker, keeps what the room reports in
// the pre-meeting context and tells its sinks. Registered in the room session as "KRCDeviceSetting".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "Request/KRCRequestDeviceSetting.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

class KRCDeviceSettingHelper : public IKRCDeviceSettingHelper, public EnableCreate<KRCDeviceSettingHelper> {
public:
    KRCDeviceSettingHelper(EnableCreate<KRCDeviceSettingHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCDeviceSettingHelper() override;
    KRCDeviceSettingHelper(const KRCDeviceSettingHelper &) = delete;
    KRCDeviceSettingHelper &operator=(const KRCDeviceSettingHelper &) = delete;

    // IKRCRoomService
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}

    // IKRCDeviceSettingHelper
    void AddSink(std::weak_ptr<IKRCDeviceSettingHelperSink> sink) override;
    bool CreateLocalNetworkAudioDevice(const Text &networkDeviceName, int rxChannelCount, int txChannelCount) override;
    bool DestroyLocalNetworkAudioDevice(const Text &networkDeviceName) override;
    bool BindUserAudioConnection(int userID, const KRCLocalNetworkAudioChannelInfo &channel,
                                 SignalType signalType) override;
    bool UnbindUserAudioConnection(int userID, SignalType signalType) override;
    bool BindMixedAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel, SignalType signalType) override;
    bool UnbindMixedAudioConnection(SignalType signalType) override;
    bool UnbindAllAudioConnection() override;
    bool ListAllAudioConnection() override;
    bool UnbindChannelAudio(const KRCLocalNetworkAudioChannelInfo &channel) override;
    bool ListAllUnbindChannel() override;
    bool BindShareContentAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                         SignalType signalType) override;
    bool UnbindShareContentAudioConnection(SignalType signalType) override;
    bool ListVirtualAudioDevices(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device) override;
    bool SelectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                  const Text &networkDeviceID, const KRCNetworkAudioChannelInfo *channel) override;
    bool UnselectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                    const Text &networkDeviceID, const KRCNetworkAudioChannelInfo *channel) override;
    bool IdentifyVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                    const Text &networkDeviceID) override;
    bool UseDanteController(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device, int use) override;
    Pmx::OptionalField<KRCNetworkAudioDevice> GetNetworkAudioDevice(const Text &virtualDeviceID,
                                                                    const Text &networkDeviceID) override;

    void OnParseDone(KRCNotification *notification);
    void HandleNetworkAudioBroadcastNot(const KRCMessage *message);
    void HandleLocalNetworkAudioDeviceNot(const KRCMessage *message);
    void HandleNetworkAdapterNot(const KRCMessage *message);
    void HandleVirtualAudioDeviceListNot(const KRCMessage *message);
    // Applies a virtual-audio-device list message to the pre-meeting context.
    void UpdateNetworkAudioDeviceList(const KRCVirtualAudioDeviceListNot &note);

private:
    using Handler = void (KRCDeviceSettingHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestDeviceSetting m_request;
    std::vector<std::weak_ptr<IKRCDeviceSettingHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
