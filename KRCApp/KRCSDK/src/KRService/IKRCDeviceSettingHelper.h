#pragma once
// The room's device operations as the public layer calls them. Network audio (Dante) part.

#include <cstdint>
#include <memory>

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

    // Each request returns true when it was handed to the room session.
    virtual bool CreateLocalNetworkAudioDevice(const Text &networkDeviceName, int rxChannelCount,
                                               int txChannelCount) = 0;
    virtual bool DestroyLocalNetworkAudioDevice(const Text &networkDeviceName) = 0;
    virtual bool BindUserAudioConnection(int userID, const KRCLocalNetworkAudioChannelInfo &channel,
                                         SignalType signalType) = 0;
    virtual bool UnbindUserAudioConnection(int userID, SignalType signalType) = 0;
    virtual bool BindMixedAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel, SignalType signalType) = 0;
    virtual bool UnbindMixedAudioConnection(SignalType signalType) = 0;
    virtual bool UnbindAllAudioConnection() = 0;
    virtual bool ListAllAudioConnection() = 0;
    virtual bool UnbindChannelAudio(const KRCLocalNetworkAudioChannelInfo &channel) = 0;
    virtual bool ListAllUnbindChannel() = 0;
    virtual bool BindShareContentAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                                 SignalType signalType) = 0;
    virtual bool UnbindShareContentAudioConnection(SignalType signalType) = 0;

    virtual bool ListVirtualAudioDevices(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device) = 0;
    virtual bool SelectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                          const Text &networkDeviceID, const KRCNetworkAudioChannelInfo *channel) = 0;
    virtual bool UnselectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                            const Text &networkDeviceID, const KRCNetworkAudioChannelInfo *channel) = 0;
    virtual bool IdentifyVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                            const Text &networkDeviceID) = 0;
    virtual bool UseDanteController(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device, int use) = 0;

    // The first network audio device of that ID the room offers for the virtual device.
    virtual Pmx::OptionalField<KRCNetworkAudioDevice> GetNetworkAudioDevice(const Text &virtualDeviceID,
                                                                            const Text &networkDeviceID) = 0;
};

} // namespace KRC
