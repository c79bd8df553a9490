#include "Request/KRCRequestDeviceSetting.h"

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

bool IsSignalType(int32_t value) { return static_cast<uint32_t>(value) <= 2u; }

// Wire operation of a core broadcast operation; -1 where the request has none.
int BroadcastWireOperation(KRCNetworkAudioBroadcastOperationType operation) {
    if (operation >= 0 && operation <= 5) return operation;
    if (operation >= 7 && operation <= 10) return operation - 1;
    return -1;
}

} // namespace

bool KRCRequestDeviceSetting::ListVirtualAudioDevices(const Text &virtualDeviceId,
                                                      const KRCVirtualAudioDevice &device) {
    return SetVirtualAudioDevice(virtualDeviceId, device, Text(), Text(), kRequestAvailableNetworkDevice, nullptr, 0);
}

bool KRCRequestDeviceSetting::SelectVirtualAudioDevice(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                                       const Text &networkDeviceId,
                                                       const KRCNetworkAudioChannelInfo *channel) {
    return SetVirtualAudioDevice(virtualDeviceId, device, networkDeviceId, Text(),
                                 channel ? kSelectNetworkChannel : kSelectNetworkDevice, channel, 0);
}

bool KRCRequestDeviceSetting::UnselectVirtualAudioDevice(const Text &virtualDeviceId,
                                                         const KRCVirtualAudioDevice &device,
                                                         const Text &networkDeviceId,
                                                         const KRCNetworkAudioChannelInfo *channel) {
    return SetVirtualAudioDevice(virtualDeviceId, device, networkDeviceId, Text(),
                                 channel ? kUnselectNetworkChannel : kUnselectNetworkDevice, channel, 0);
}

bool KRCRequestDeviceSetting::IdentifyVirtualAudioDevice(const Text &virtualDeviceId,
                                                         const KRCVirtualAudioDevice &device,
                                                         const Text &networkDeviceId) {
    return SetVirtualAudioDevice(virtualDeviceId, device, networkDeviceId, Text(), kIdentifyNetworkDevice, nullptr, 0);
}

bool KRCRequestDeviceSetting::UseDanteController(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                                 int32_t useDante) {
    return SetVirtualAudioDevice(virtualDeviceId, device, Text(), Text(), kUseDanteController, nullptr, useDante);
}

bool KRCRequestDeviceSetting::SetVirtualAudioDevice(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                                    const Text &networkDeviceId, const Text &networkDeviceName,
                                                    VirtualAudioOperation operation,
                                                    const KRCNetworkAudioChannelInfo *channel, int32_t useDante) {
    KRC_LOG(2) << "making request - setVirtualAudioDevice, "
               << pb::VirtualAudioDeviceREQ_OperationType_Name(
                      static_cast<pb::VirtualAudioDeviceREQ::OperationType>(operation))
               << ", virtual device id = " << virtualDeviceId << ", device id = " << TextLengthNote(networkDeviceId)
               << ", device name = " << TextLengthNote(networkDeviceName)
               << ", desc type = " << StringFromVirtualAudioDeviceType(device.type)
               << ", desc vendor = " << StringFromVirtualAudioDeviceVendor(device.vendor)
               << ", desc max selected count = " << device.maxSelectedCount
               << ", is use dante controller = " << useDante << ", channel name = " << (channel ? "*****" : "");

    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_VIRTUAL_AUDIO_DEVICE);
    pb::VirtualAudioDeviceREQ *req = request->mutable_virtual_audio_device();
    if (!virtualDeviceId.empty()) req->set_virtual_device_id(virtualDeviceId.str());
    if (!networkDeviceId.empty()) req->set_network_device_id(networkDeviceId.str());
    if (!networkDeviceName.empty()) req->set_network_device_name(networkDeviceName.str());
    req->set_operation_type(static_cast<pb::VirtualAudioDeviceREQ::OperationType>(operation));
    if (useDante != 0) req->set_use_dante_controller(true);
    if (channel) {
        pb::NetworkAudioChannelInfo *wire = req->mutable_network_device_channel();
        if (IsSignalType(channel->signalType))
            wire->set_signal_type(static_cast<pb::NetworkAudioChannelInfo::ChannelSignalType>(channel->signalType));
        if (!channel->networkChannelName.empty()) wire->set_network_channel_name(channel->networkChannelName.str());
        if (channel->networkDeviceID.has_value() && !channel->networkDeviceID.value().empty())
            wire->set_network_device_id(channel->networkDeviceID.value().str());
    }
    if (device.type != KRCVirtualAudioDeviceTypeUnknown) {
        pb::VirtualAudioDeviceDesc *desc = req->mutable_device_desc();
        desc->set_max_selected_count(device.maxSelectedCount);
        if (device.vendor == 0) desc->set_device_vendor(pb::VirtualAudioDeviceDesc::DANTE);
        if (device.type == KRCVirtualAudioDeviceTypeSpeaker)
            desc->set_device_type(pb::VirtualAudioDeviceDesc::SPEAKER);
        else if (device.type == KRCVirtualAudioDeviceTypeMicrophone)
            desc->set_device_type(pb::VirtualAudioDeviceDesc::MICROPHONE);
    }
    return SendMessage(message);
}

bool KRCRequestDeviceSetting::CreateLocalNetworkAudioDevice(const Text &networkDeviceName, int32_t rxChannelCount,
                                                            int32_t txChannelCount) {
    KRC_LOG(2) << "making request - create local network audio device: device name = "
               << TextLengthNote(networkDeviceName) << ", rxChannelCount = " << rxChannelCount
               << ", txChannelCount = " << txChannelCount;
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
    pb::LocalNetworkAudioDeviceREQ *req = request->mutable_local_network_audio_device();
    req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
    if (!networkDeviceName.empty()) req->set_network_device_name(networkDeviceName.str());
    req->set_rx_channel_count(rxChannelCount);
    req->set_tx_channel_count(txChannelCount);
    return SendMessage(message);
}

bool KRCRequestDeviceSetting::DestroyLocalNetworkAudioDevice(const Text &networkDeviceName) {
    KRC_LOG(2) << "making request - destroy local network audio device: device name = "
               << TextLengthNote(networkDeviceName);
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
    pb::LocalNetworkAudioDeviceREQ *req = request->mutable_local_network_audio_device();
    req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE);
    if (!networkDeviceName.empty()) req->set_network_device_name(networkDeviceName.str());
    return SendMessage(message);
}

bool KRCRequestDeviceSetting::BindUserAudioConnection(int32_t userId, const KRCLocalNetworkAudioChannelInfo &channel,
                                                      SignalType signal) {
    KRC_LOG(2) << "making request - bind user audio connection, channel id: " << channel.channelID
               << ", user ID: " << userId << ", signal type: " << StringFromAudioSignalType(signal);
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastBindUserAudio, &userId, &channel, &signal);
}

bool KRCRequestDeviceSetting::UnbindUserAudioConnection(int32_t userId, SignalType signal) {
    KRC_LOG(2) << "making request - unbind user audio connection, user ID: " << userId
               << ", signal type: " << StringFromAudioSignalType(signal);
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindUserAudio, &userId, nullptr, &signal);
}

bool KRCRequestDeviceSetting::BindMixedAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                                       SignalType signal) {
    KRC_LOG(2) << "making request - bind mixed audio connection, channel id: " << channel.channelID
               << ", signal type: " << StringFromAudioSignalType(signal);
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastBindMixedAudio, nullptr, &channel, &signal);
}

bool KRCRequestDeviceSetting::UnbindMixedAudioConnection(SignalType signal) {
    KRC_LOG(2) << "making request - unbind mixed audio connection, signal type: " << StringFromAudioSignalType(signal);
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindMixedAudio, nullptr, nullptr, &signal);
}

bool KRCRequestDeviceSetting::UnbindAllAudioConnection() {
    KRC_LOG(2) << "making request - unbind all audio connection";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindAllAudio, nullptr, nullptr, nullptr);
}

bool KRCRequestDeviceSetting::ListAllAudioConnection() {
    KRC_LOG(2) << "making request - list all audio connection";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastListAllConnection, nullptr, nullptr, nullptr);
}

bool KRCRequestDeviceSetting::UnbindChannelAudio(const KRCLocalNetworkAudioChannelInfo &channel) {
    KRC_LOG(2) << "making request - unbind channel audio, channel id: " << channel.channelID;
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindChannelAudio, nullptr, &channel, nullptr);
}

bool KRCRequestDeviceSetting::ListAllUnbindChannel() {
    KRC_LOG(2) << "making request - list all unbind channel";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastListAllUnbindChannel, nullptr, nullptr, nullptr);
}

bool KRCRequestDeviceSetting::BindShareContentAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                                              SignalType signal) {
    KRC_LOG(2) << "making request - bind share content audio connection, channel id: " << channel.channelID
               << ", signal type: " << StringFromAudioSignalType(signal);
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastBindShareContentAudio, nullptr, &channel, &signal);
}

bool KRCRequestDeviceSetting::UnbindShareContentAudioConnection(SignalType signal) {
    KRC_LOG(2) << "making request - unbind share content audio connection, signal type: "
               << StringFromAudioSignalType(signal);
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindShareContentAudio, nullptr, nullptr, &signal);
}

bool KRCRequestDeviceSetting::NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastOperationType operation,
                                                           const int32_t *userId,
                                                           const KRCLocalNetworkAudioChannelInfo *channel,
                                                           const SignalType *signal) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
    pb::NetworkAudioBroadcastREQ *req = request->mutable_network_audio_broadcast();
    const int wireOperation = BroadcastWireOperation(operation);
    if (wireOperation >= 0)
        req->set_operation_type(static_cast<pb::NetworkAudioBroadcastREQ::OperationType>(wireOperation));
    if (userId) req->set_user_id(*userId);
    if (channel) {
        pb::LocalNetworkAudioChannelInfo *wire = req->mutable_tx_channel();
        wire->set_channel_id(channel->channelID);
        wire->set_channel_name(channel->channelName.str());
        wire->set_network_device_name(channel->networkDeviceName.str());
        if (channel->channelType == KRCNetworkAudioChannelTypeRx)
            wire->set_channel_type(pb::LocalNetworkAudioChannelInfo::RX_CHANNEL);
        else if (channel->channelType == KRCNetworkAudioChannelTypeTx)
            wire->set_channel_type(pb::LocalNetworkAudioChannelInfo::TX_CHANNEL);
        else
            KRC_LOG(3) << "not set channel type";
    }
    if (signal && IsSignalType(*signal)) req->set_signal_type(*signal);
    return SendMessage(message);
}

} // namespace KRC
