#pragma once
// What the device-setting helper tells the public layer. Network audio (Dante) part: the room's
// local network audio device, the broadcast connections of meeting audio and the network adapters.

#include <vector>

#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCVirtualAudioDeviceListNot.h"

namespace KRC {

class IKRCDeviceSettingHelperSink {
public:
    using Connections = std::vector<KRCNetworkAudioBroadcastConnectionInfo>;

    virtual ~IKRCDeviceSettingHelperSink() = default;
    virtual void OnUpdateNetworkAudioDeviceList(const KRCVirtualAudioDeviceListNot & /*note*/) {}
    virtual void OnCreateLocalNetworkAudioDevice(int /*result*/, const KRCLocalNetworkAudioDeviceInfo & /*info*/) {}
    virtual void OnDestroyLocalNetworkAudioDevice(int /*result*/) {}
    virtual void OnLocalNetworkAudioDeviceError(const KRCNetworkAudioError & /*error*/) {}
    virtual void OnBindUserAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUnbindUserAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnBindMixedAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUnbindMixedAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUnbindAllAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnListAllAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUpdateAudioConnection(const Connections & /*connections*/) {}
    virtual void OnUnbindChannelAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnListAllUnbindChannelConnection(int /*result*/,
                                                  const std::vector<KRCLocalNetworkAudioChannelInfo> & /*channels*/) {}
    virtual void OnBindShareContentAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUnbindShareContentAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnNetworkAdapterUpdateInfo(const std::vector<KRCNetworkAdapterInfo> & /*infos*/) {}
};

} // namespace KRC
