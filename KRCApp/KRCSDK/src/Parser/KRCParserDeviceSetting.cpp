#include "Parser/KRCParserDeviceSetting.h"

#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCNetworkAudioBroadcast.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCVirtualAudioDeviceListNot.h"

namespace KRC {

namespace {

// A fresh channel record: the type stays unknown until the room names one.
KRCLocalNetworkAudioChannelInfo NewChannel() {
    KRCLocalNetworkAudioChannelInfo channel;
    channel.channelType = KRCNetworkAudioChannelTypeUnknown;
    return channel;
}

} // namespace

bool KRCParserDeviceSetting::ParseNetworkAudioChannel(const wire::LocalNetworkAudioChannelInfo &in,
                                                      KRCLocalNetworkAudioChannelInfo &out) const {
    if (!KRC_REQUIRE(in, channel_id, out.channelID, "channel id is absent")) return false;
    if (in.has_channel_name()) out.channelName = in.channel_name();
    if (in.has_channel_type()) {
        if (in.channel_type() == 1)
            out.channelType = KRCNetworkAudioChannelTypeTx;
        else if (in.channel_type() == 0)
            out.channelType = KRCNetworkAudioChannelTypeRx;
        else
            KRC_LOG(3) << "unknown channel type: " << in.channel_type() << " ";
    }
    if (in.has_network_device_name()) out.networkDeviceName = in.network_device_name();
    return true;
}

bool KRCParserDeviceSetting::ParseLocalNetworkAudioDeviceInfo(const wire::LocalNetworkAudioDeviceInfo &in,
                                                              KRCLocalNetworkAudioDeviceInfo &out) const {
    if (!KRC_REQUIRE(in, network_device_name, out.networkDeviceName,
                     "ParseLocalNetworkAudioDeviceInfo: network_device_name is absent"))
        return false;
    KRC_LOG(2) << "the count of rx channels is " << in.rx_channels_size() << " ";
    out.rxChannels.clear();
    for (const wire::LocalNetworkAudioChannelInfo &item : in.rx_channels()) {
        KRCLocalNetworkAudioChannelInfo channel = NewChannel();
        if (ParseNetworkAudioChannel(item, channel)) out.rxChannels.push_back(channel);
    }
    KRC_LOG(2) << "the count of tx channels is " << in.tx_channels_size() << " ";
    out.txChannels.clear();
    for (const wire::LocalNetworkAudioChannelInfo &item : in.tx_channels()) {
        KRCLocalNetworkAudioChannelInfo channel = NewChannel();
        if (ParseNetworkAudioChannel(item, channel)) out.txChannels.push_back(channel);
    }
    if (in.has_identifiable()) out.identifiable = in.identifiable() ? 1 : 0;
    KRC_LOG(2) << "parsing LocalNetworkAudioDeviceInfo: " << out << " ";
    return true;
}

bool KRCParserDeviceSetting::ParseLocalNetworkAudioDeviceNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_local_network_audio_device()) {
        KRC_LOG(3) << "local_network_audio_device is absent ";
        return false;
    }
    const wire::LocalNetworkAudioDeviceNOT &in = notification.local_network_audio_device();
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return false;
    }
    KRC_LOG(2) << "local network audio device notification type is "
               << wire::LocalNetworkAudioDeviceNOT::NotificationType_Name(in.type()) << " ";
    KRCLocalNetworkAudioDeviceNOT record;
    bool parsed = false;
    switch (in.type()) {
    case wire::LocalNetworkAudioDeviceNOT::CREATE_LOCAL_NETWORK_AUDIO_DEVICE:
        parsed = ParseLocalNetworkAudioDeviceNot4CreateLocalNetworkAudioDevice(in, record);
        break;
    case wire::LocalNetworkAudioDeviceNOT::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE:
        parsed = ParseLocalNetworkAudioDeviceNot4DestroyLocalNetworkAudioDevice(in, record);
        break;
    case wire::LocalNetworkAudioDeviceNOT::LOCAL_NETWORK_AUDIO_DEVICE_ERROR_REPORT:
        parsed = ParseLocalNetworkAudioDeviceNot4LocalNetworkAudioDeviceErrorReport(in, record);
        break;
    default:
        KRC_LOG(3) << "unknown local network audio device notification type: " << in.type() << " ";
        return false;
    }
    if (!parsed) return false;
    ParseDone(KRCPtEventLocalNetworkAudioDevice, "KRCPtEventLocalNetworkAudioDevice", KRCRoomMessageTypeNotification,
              record);
    return true;
}

bool KRCParserDeviceSetting::ParseLocalNetworkAudioDeviceNot4CreateLocalNetworkAudioDevice(
    const wire::LocalNetworkAudioDeviceNOT &in, KRCLocalNetworkAudioDeviceNOT &out) const {
    out.type = 0;
    if (!KRC_REQUIRE(in, result, out.result, "result is absent")) return false;
    if (!in.has_local_device()) {
        KRC_LOG(3) << "local_device is absent ";
        return false;
    }
    KRCLocalNetworkAudioDeviceInfo device;
    if (!ParseLocalNetworkAudioDeviceInfo(in.local_device(), device)) {
        KRC_LOG(3) << "fail to parse local_device ";
        return false;
    }
    out.localDevice = device;
    return true;
}

bool KRCParserDeviceSetting::ParseLocalNetworkAudioDeviceNot4DestroyLocalNetworkAudioDevice(
    const wire::LocalNetworkAudioDeviceNOT &in, KRCLocalNetworkAudioDeviceNOT &out) const {
    out.type = 1;
    if (!KRC_REQUIRE(in, result, out.result, "result is absent")) return false;
    return true;
}

bool KRCParserDeviceSetting::ParseLocalNetworkAudioDeviceNot4LocalNetworkAudioDeviceErrorReport(
    const wire::LocalNetworkAudioDeviceNOT &in, KRCLocalNetworkAudioDeviceNOT &out) const {
    out.type = 2;
    if (!in.has_error()) {
        KRC_LOG(3) << "error is absent ";
        return false;
    }
    if (!in.error().has_error_code()) {
        KRC_LOG(3) << "NetworkAudioError error_code is absent ";
        return false;
    }
    KRCNetworkAudioError error;
    error.errorCode = in.error().error_code();
    if (in.error().has_error_name()) error.errorName = in.error().error_name();
    out.error = error;
    return true;
}

bool KRCParserDeviceSetting::ParseNetworkAudioBroadcastNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_network_audio_broadcast()) {
        KRC_LOG(3) << "network_audio_broadcast is absent ";
        return false;
    }
    KRCNetworkAudioBroadcastNOT record;
    if (!ParseNetworkAudioBroadcastNOT(notification.network_audio_broadcast(), record)) return false;
    ParseDone(KRCMeetingEventNetworkAudioBroadcast, "KRCMeetingEventNetworkAudioBroadcast",
              KRCRoomMessageTypeNotification, record);
    return true;
}

bool KRCParserDeviceSetting::ParseNetworkAudioBroadcastNOT(const wire::NetworkAudioBroadcastNOT &in,
                                                           KRCNetworkAudioBroadcastNOT &out) const {
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return false;
    }
    KRC_LOG(2) << "network audio broadcast notification type is "
               << wire::NetworkAudioBroadcastNOT::BroadcastNotType_Name(in.type()) << " ";
    switch (in.type()) {
    case wire::NetworkAudioBroadcastNOT::BIND_USER_AUDIO:
    case wire::NetworkAudioBroadcastNOT::UNBIND_USER_AUDIO:
    case wire::NetworkAudioBroadcastNOT::BIND_MIXED_AUDIO:
    case wire::NetworkAudioBroadcastNOT::UNBIND_MIXED_AUDIO:
    case wire::NetworkAudioBroadcastNOT::UNBIND_ALL_AUDIO:
    case wire::NetworkAudioBroadcastNOT::LIST_ALL_CONNECTION:
    case wire::NetworkAudioBroadcastNOT::UNBIND_CHANNEL_AUDIO:
    case wire::NetworkAudioBroadcastNOT::BIND_SHARE_CONTENT_AUDIO:
    case wire::NetworkAudioBroadcastNOT::UNBIND_SHARE_CONTENT_AUDIO:
        out.type = in.type();
        return ParseResultAndConnectionsInNetworkAudioBroadcastNot(in, out);
    case wire::NetworkAudioBroadcastNOT::CONNECTION_UPDATE:
        out.type = in.type();
        ParseConnectionsInNetworkAudioBroadcastNot(in, out);
        return true;
    case wire::NetworkAudioBroadcastNOT::LIST_ALL_UNBINDED_CHANNEL:
        out.type = in.type();
        return ParseResultAndChannelsInNetworkAudioBroadcastNot(in, out);
    default:
        KRC_LOG(3) << "unknown BroadcastNot type: " << in.type() << " ";
        return false;
    }
}

bool KRCParserDeviceSetting::ParseResultAndConnectionsInNetworkAudioBroadcastNot(
    const wire::NetworkAudioBroadcastNOT &in, KRCNetworkAudioBroadcastNOT &out) const {
    if (!KRC_REQUIRE(in, result, out.result, " result is absent")) return false;
    return ParseConnectionsInNetworkAudioBroadcastNot(in, out);
}

bool KRCParserDeviceSetting::ParseConnectionsInNetworkAudioBroadcastNot(const wire::NetworkAudioBroadcastNOT &in,
                                                                        KRCNetworkAudioBroadcastNOT &out) const {
    KRC_LOG(2) << " connections' size = " << in.connections_size() << " ";
    std::vector<KRCNetworkAudioBroadcastConnectionInfo> connections;
    for (const wire::NetworkAudioBroadcastConnectionInfo &item : in.connections()) {
        KRCNetworkAudioBroadcastConnectionInfo connection;
        connection.channelInfo = NewChannel();
        if (ParseNetworkAudioBroadcastConnectionInfo(item, connection)) connections.push_back(connection);
    }
    out.connections = std::move(connections);
    return true;
}

bool KRCParserDeviceSetting::ParseResultAndChannelsInNetworkAudioBroadcastNot(const wire::NetworkAudioBroadcastNOT &in,
                                                                              KRCNetworkAudioBroadcastNOT &out) const {
    if (!KRC_REQUIRE(in, result, out.result, " result is absent")) return false;
    KRC_LOG(2) << " tx_channels' size = " << in.tx_channels_size() << " ";
    out.txChannels.clear();
    for (const wire::LocalNetworkAudioChannelInfo &item : in.tx_channels()) {
        KRCLocalNetworkAudioChannelInfo channel = NewChannel();
        if (ParseNetworkAudioChannel(item, channel)) out.txChannels.push_back(channel);
    }
    return true;
}

bool KRCParserDeviceSetting::ParseNetworkAudioBroadcastConnectionInfo(
    const wire::NetworkAudioBroadcastConnectionInfo &in, KRCNetworkAudioBroadcastConnectionInfo &out) const {
    if (!KRC_REQUIRE(in, user_id, out.userID, "ParseNetworkAudioBroadcastConnectionInfo: user id is absent"))
        return false;
    if (!in.has_resource_type()) {
        KRC_LOG(3) << "ParseNetworkAudioBroadcastConnectionInfo: resource type is absent ";
        return false;
    }
    if (in.resource_type() >= 0 && in.resource_type() <= 2)
        out.resourceType = KRCNetworkAudioResourceType(in.resource_type());
    else
        KRC_LOG(3) << "ParseNetworkAudioBroadcastConnectionInfo: unknown audio resource type: " << in.resource_type()
                   << " ";
    if (!in.has_signal_type()) {
        KRC_LOG(3) << "ParseNetworkAudioBroadcastConnectionInfo: signal type is absent ";
        return false;
    }
    if (in.signal_type() >= 0 && in.signal_type() <= 2)
        out.signalType = KRCNetworkAudioSignalType(in.signal_type());
    else
        KRC_LOG(3) << "ParseNetworkAudioBroadcastConnectionInfo: unknown audio signal type: " << in.signal_type()
                   << " ";
    if (!in.has_tx_channel()) {
        KRC_LOG(3) << "ParseNetworkAudioBroadcastConnectionInfo: tx channel is absent ";
        return false;
    }
    KRCLocalNetworkAudioChannelInfo channel = NewChannel();
    if (!ParseNetworkAudioChannel(in.tx_channel(), channel)) {
        KRC_LOG(3) << "ParseNetworkAudioBroadcastConnectionInfo: can't parse this tx_channel ";
        return false;
    }
    out.channelInfo = channel;
    if (!in.has_connection_state()) {
        KRC_LOG(3) << "ParseNetworkAudioBroadcastConnectionInfo: broadcast connection state is absent ";
        return false;
    }
    if (in.connection_state() == 1)
        out.state = KRCNetworkAudioBroadcastConnectionStateConnected;
    else if (in.connection_state() == 0)
        out.state = KRCNetworkAudioBroadcastConnectionStateDisconnected;
    else
        KRC_LOG(3) << "ParseNetworkAudioBroadcastConnectionInfo: unknown broadcast connection state: "
                   << in.connection_state() << " ";
    KRC_LOG(2) << "parsing NetworkAudioBroadcastConnectionInfo: " << out << " ";
    return true;
}

bool KRCParserDeviceSetting::ParseVirtualAudioDeviceListNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_virtual_device_list()) {
        KRC_LOG(3) << "virtual_device_list notification is absent ";
        return false;
    }
    const wire::VirtualAudioDeviceListNOT &in = notification.virtual_device_list();
    if (!in.has_virtual_device_id()) {
        KRC_LOG(3) << "virtual_device_id is absent ";
        return false;
    }
    if (!in.has_action()) {
        KRC_LOG(3) << "action is absent ";
        return false;
    }
    KRCVirtualAudioDeviceListNot record;
    record.virtualDeviceID = in.virtual_device_id();
    if (in.has_is_used_dante_controller()) record.isUsedDanteController = in.is_used_dante_controller() ? 1 : 0;
    static const char *const kActions[] = {"RefreshList", "RemoveDevice", "AddDevice", "UpdateDevice",
                                           "UseDanteController"};
    const bool known = in.action() >= 0 && in.action() <= 4;
    if (known) record.action = KRCNetworkAudioDeviceListAction(in.action());
    KRC_LOG(2) << "virtual audio device id: " << record.virtualDeviceID.c_str()
               << ", action: " << (known ? kActions[in.action()] : "Unknow") << ", network audio device list count "
               << in.network_audio_device_list_size() << ", isUsedDanteController: " << record.isUsedDanteController
               << " ";
    for (const wire::NetworkAudioDeviceInfo &item : in.network_audio_device_list()) {
        if (!item.has_network_device_id()) {
            KRC_LOG(3) << "network_device_id is absent ";
            continue;
        }
        KRCNetworkAudioDevice device;
        device.networkDeviceID = item.network_device_id();
        if (item.has_network_device_name()) device.networkDeviceName = item.network_device_name();
        if (item.has_identifiable()) device.identifiable = item.identifiable();
        if (item.has_state() && item.state() >= 0 && item.state() <= 6)
            device.state = static_cast<KRCNetworkAudioDeviceState>(item.state());
        for (const wire::NetworkAudioChannelInfo &wireChannel : item.channel_list()) {
            KRCNetworkAudioChannelInfo channel;
            // Field 4 carries the channel's network-audio state; only the states 1 to 6 are kept.
            if (wireChannel.has_channel_code() && wireChannel.channel_code() >= 1 && wireChannel.channel_code() <= 6)
                channel.state = static_cast<KRCNetworkAudioDeviceState>(wireChannel.channel_code());
            channel.signalType = -1;
            if (wireChannel.has_signal_type() && wireChannel.signal_type() >= 0 && wireChannel.signal_type() <= 2)
                channel.signalType = wireChannel.signal_type();
            channel.networkDeviceID = device.networkDeviceID;
            if (wireChannel.has_network_channel_name()) channel.channelName = wireChannel.network_channel_name();
            device.channels.push_back(channel);
        }
        KRC_LOG(2) << "network audio device id:" << device.networkDeviceID.c_str()
                   << ", name: *****, state: " << StringFromNetworkAudioDeviceState(item.state()).c_str()
                   << ", identifiable: " << (device.identifiable ? "true" : "false")
                   << ", channel list count: " << item.channel_list_size() << " ";
        record.networkAudioDevices.push_back(device);
    }
    ParseDone(KRCPtEventVirtualAudioDeviceList, "KRCPtEventVirtualAudioDeviceList", KRCRoomMessageTypeNotification,
              record);
    return true;
}

bool KRCParserDeviceSetting::ParseNetworkAdapterNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_network_adapter()) {
        KRC_LOG(3) << "network_adapter notification is absent ";
        return false;
    }
    KRCNetworkAdapterNot record;
    for (const wire::NetworkAdapterInfo &item : notification.network_adapter().network_adapter_infos()) {
        KRCNetworkAdapterInfo adapter;
        adapter.updateType = KRCNetworkAdapterUpdateType(-1);
        if (ParseNetworkAdapterInfo(item, adapter)) record.networkAdapterInfos.push_back(adapter);
    }
    KRC_LOG(2) << "Parse NetworkAdapterNotification done, networkAdapterInfo's count = "
               << record.networkAdapterInfos.size() << " ";
    ParseDone(KRCPtEventNetworkAdapter, "KRCPtEventNetworkAdapter", KRCRoomMessageTypeNotification, record);
    return true;
}

bool KRCParserDeviceSetting::ParseNetworkAdapterInfo(const wire::NetworkAdapterInfo &in,
                                                     KRCNetworkAdapterInfo &out) const {
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return false;
    }
    if (in.type() >= 0 && in.type() <= 2) out.updateType = KRCNetworkAdapterUpdateType(in.type());
    if (!KRC_REQUIRE(in, adapter, out.adapter, "adapter is absent")) return false;
    if (!KRC_REQUIRE(in, ip, out.ip, "ip is absent")) return false;
    KRC_LOG(2) << "parsing NetworkAdapterInfo : " << out << " ";
    return true;
}

} // namespace KRC
