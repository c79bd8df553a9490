/*
 * Builds protobuf requests about microphones, speakers, cameras, network audio, meeting video and
 * companion rooms. Virtual audio calls meet in SetVirtualAudioDevice, broadcast calls in
 * NetworkAudioBroadcastRequest and many media device calls in SetMediaDevice; the rest build their
 * message themselves. The usual order is to log, take the request part of a fresh local message,
 * set its type, fill the matching sub-message and return what EncodeAndPassMessage says. A missing
 * request part ends the call with false before anything is passed on. Broadcast operations travel
 * as meeting requests, the others as PT requests.
 */
#include "Request/KRCRequestDeviceSetting.h"

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// The unsigned cast makes a negative value huge, so one comparison accepts exactly 0, 1 and 2: -1
// becomes 4294967295 and fails. Both network audio builders ask this before they write a signal
// type and leave the field unset when it fails.
bool IsSignalType(int32_t value) { return static_cast<uint32_t>(value) <= 2u; }

// Wire operation of a core broadcast operation; -1 where the request has none.
int BroadcastWireOperation(KRCNetworkAudioBroadcastOperationType operation) {
    // Up to 5 the core and wire numbers agree, so the value passes through. A negative operation
    // fails both range tests and ends at -1.
    if (operation >= 0 && operation <= 5) return operation;
    // Core value 6 has no wire number and the wire numbers close that gap: 7 becomes 6 and 10
    // becomes 9. A new core operation has to be added to these ranges, or its request goes out
    // without an operation type.
    if (operation >= 7 && operation <= 10) return operation - 1;
    return -1;
}

// Serves the log text. A nonzero value counts as on, in step with the tests against 0 that fill
// the wire fields.
const char *EnableWord(int32_t on) { return on ? "enable" : "disable"; }

// ", companionKRID = *****" when a companion room is named; nothing otherwise.
std::string CompanionNote(const Pmx::CStringT<char> &companionKRID) {
    // The mask shows that a companion room was given without showing its ID. The camera calls add
    // this note to their log line and hand the real ID to SetMediaDevice.
    return companionKRID.empty() ? std::string() : std::string(", companionKRID = ") + kDumpMask;
}

} // namespace

// No network device is chosen at this stage, so its ID and name are passed empty and stay out of
// the request, as do the null channel and the zero flag.
bool KRCRequestDeviceSetting::ListVirtualAudioDevices(const Text &virtualDeviceId,
                                                      const KRCVirtualAudioDevice &device) {
    return SetVirtualAudioDevice(virtualDeviceId, device, Text(), Text(),
                                 pb::VirtualAudioDeviceREQ::REQUEST_AVAILABLE_NETWORK_DEVICE, nullptr, 0);
}

// The channel pointer picks the operation: with a channel the request selects that one channel,
// with null it selects the whole network device. The network device ID goes out in both cases
// unless it is empty.
bool KRCRequestDeviceSetting::SelectVirtualAudioDevice(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                                       const Text &networkDeviceId,
                                                       const KRCNetworkAudioChannelInfo *channel) {
    return SetVirtualAudioDevice(virtualDeviceId, device, networkDeviceId, Text(),
                                 channel ? pb::VirtualAudioDeviceREQ::SELECT_NETWORK_CHANNEL
                                         : pb::VirtualAudioDeviceREQ::SELECT_NETWORK_DEVICE,
                                 channel, 0);
}

// Mirrors SelectVirtualAudioDevice, so a single channel is released by passing a channel again and
// a whole device by passing null.
bool KRCRequestDeviceSetting::UnselectVirtualAudioDevice(const Text &virtualDeviceId,
                                                         const KRCVirtualAudioDevice &device,
                                                         const Text &networkDeviceId,
                                                         const KRCNetworkAudioChannelInfo *channel) {
    return SetVirtualAudioDevice(virtualDeviceId, device, networkDeviceId, Text(),
                                 channel ? pb::VirtualAudioDeviceREQ::UNSELECT_NETWORK_CHANNEL
                                         : pb::VirtualAudioDeviceREQ::UNSELECT_NETWORK_DEVICE,
                                 channel, 0);
}

// Works on a whole device, so it takes no channel. The network device ID tells which one is meant;
// an empty ID is left out and the request still goes.
bool KRCRequestDeviceSetting::IdentifyVirtualAudioDevice(const Text &virtualDeviceId,
                                                         const KRCVirtualAudioDevice &device,
                                                         const Text &networkDeviceId) {
    return SetVirtualAudioDevice(virtualDeviceId, device, networkDeviceId, Text(),
                                 pb::VirtualAudioDeviceREQ::IDENTIFY_NETWORK_DEVICE, nullptr, 0);
}

// The operation type is sent for on and off alike. With useDante 0 the flag field stays unset
// instead of being set to false, so the receiver gets the operation without a flag.
bool KRCRequestDeviceSetting::UseDanteController(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                                 int32_t useDante) {
    return SetVirtualAudioDevice(virtualDeviceId, device, Text(), Text(),
                                 pb::VirtualAudioDeviceREQ::USE_DANTE_CONTROLLER, nullptr, useDante);
}

// Common builder of the virtual audio calls. Empty texts, a null channel, a zero flag and an
// unknown device type count as absent and are left out, which lets one signature serve operations
// that need different parts. The operation type is set for all of them.
bool KRCRequestDeviceSetting::SetVirtualAudioDevice(const Text &virtualDeviceId, const KRCVirtualAudioDevice &device,
                                                    const Text &networkDeviceId, const Text &networkDeviceName,
                                                    pb::VirtualAudioDeviceREQ::OperationType operation,
                                                    const KRCNetworkAudioChannelInfo *channel, int32_t useDante) {
    // The network device's ID and name are logged through TextLengthNote and the channel name as a
    // mask, while the virtual device ID is written as it is. An empty channel name in the log
    // means that no channel was given.
    KRC_LOG(2) << "making request - setVirtualAudioDevice, " << pb::VirtualAudioDeviceREQ_OperationType_Name(operation)
               << ", virtual device id = " << virtualDeviceId << ", device id = " << TextLengthNote(networkDeviceId)
               << ", device name = " << TextLengthNote(networkDeviceName)
               << ", desc type = " << StringFromVirtualAudioDeviceType(device.type)
               << ", desc vendor = " << StringFromVirtualAudioDeviceVendor(device.vendor)
               << ", desc max selected count = " << device.maxSelectedCount
               << ", is use dante controller = " << useDante << ", channel name = " << (channel ? "*****" : "") << " ";

    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_VIRTUAL_AUDIO_DEVICE);
    pb::VirtualAudioDeviceREQ *req = request->mutable_virtual_audio_device();
    if (!req) return false;
    if (!virtualDeviceId.empty()) req->set_virtual_device_id(virtualDeviceId.str());
    if (!networkDeviceId.empty()) req->set_network_device_id(networkDeviceId.str());
    if (!networkDeviceName.empty()) req->set_network_device_name(networkDeviceName.str());
    req->set_operation_type(operation);
    if (useDante != 0) req->set_use_dante_controller(true);
    if (channel) {
        pb::NetworkAudioChannelInfo *wire = req->mutable_network_device_channel();
        // A channel record that cannot be created is logged and the rest of the request still goes
        // out, unlike the null checks above, which end the call.
        if (!wire) {
            KRC_LOG(3) << "failed to create network audio channel info";
        } else {
            // A signal type outside 0 to 2 is left unset rather than cast to an enum value the
            // message may not know; the name and device ID still go out.
            if (IsSignalType(channel->signalType))
                wire->set_signal_type(static_cast<pb::NetworkAudioChannelInfo::ChannelSignalType>(channel->signalType));
            if (!channel->channelName.empty()) wire->set_network_channel_name(channel->channelName.str());
            // This ID belongs to the channel record and is a separate field from the request's own
            // network device ID set above. The two are not compared.
            if (!channel->networkDeviceID.empty()) wire->set_network_device_id(channel->networkDeviceID.str());
        }
    }
    // An unknown type drops the whole description, so the vendor and the selected count are not
    // sent either, even though the log line has already shown them.
    if (device.type != KRCVirtualAudioDeviceTypeUnknown) {
        pb::VirtualAudioDeviceDesc *desc = req->mutable_device_desc();
        if (!desc) {
            KRC_LOG(3) << "failed to create virtual audio device desc";
        } else {
            desc->set_max_selected_count(device.maxSelectedCount);
            // Vendor 0 is the one value mapped to the wire; another vendor leaves the field unset.
            if (device.vendor == 0) desc->set_device_vendor(pb::VirtualAudioDeviceDesc::DANTE);
            // Speaker and microphone are mapped by name, not by number, so the core and wire enums
            // need not share values. A further type would send the description without a device
            // type until a branch is added here.
            if (device.type == KRCVirtualAudioDeviceTypeSpeaker)
                desc->set_device_type(pb::VirtualAudioDeviceDesc::SPEAKER);
            else if (device.type == KRCVirtualAudioDeviceTypeMicrophone)
                desc->set_device_type(pb::VirtualAudioDeviceDesc::MICROPHONE);
        }
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::CreateLocalNetworkAudioDevice(const Text &networkDeviceName, int32_t rxChannelCount,
                                                            int32_t txChannelCount) {
    KRC_LOG(2) << "making request - create local network audio device: device name = "
               << TextLengthNote(networkDeviceName) << ", rxChannelCount = " << rxChannelCount
               << ", txChannelCount = " << txChannelCount << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
    pb::LocalNetworkAudioDeviceREQ *req = request->mutable_local_network_audio_device();
    if (!req) return false;
    // Create and destroy share one request type, so this operation type is what tells them apart.
    req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
    if (!networkDeviceName.empty()) req->set_network_device_name(networkDeviceName.str());
    // The channel counts go out as given, zero included, whereas an empty name is left out.
    req->set_rx_channel_count(rxChannelCount);
    req->set_tx_channel_count(txChannelCount);
    return EncodeAndPassMessage(message);
}

// Addresses the device by its name alone, so the name should be the one used to create it. The
// channel counts are not part of this request and stay unset.
bool KRCRequestDeviceSetting::DestroyLocalNetworkAudioDevice(const Text &networkDeviceName) {
    KRC_LOG(2) << "making request - destroy local network audio device: device name = "
               << TextLengthNote(networkDeviceName) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
    pb::LocalNetworkAudioDeviceREQ *req = request->mutable_local_network_audio_device();
    if (!req) return false;
    req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE);
    if (!networkDeviceName.empty()) req->set_network_device_name(networkDeviceName.str());
    return EncodeAndPassMessage(message);
}

// The broadcast calls hand over addresses of their own parameters. That works because
// NetworkAudioBroadcastRequest copies the values into the message before it returns and keeps no
// pointer.
bool KRCRequestDeviceSetting::BindUserAudioConnection(int32_t userId, const KRCLocalNetworkAudioChannelInfo &channel,
                                                      SignalType signal) {
    KRC_LOG(2) << "making request - bind user audio connection, channel id: " << channel.channelID
               << ", user ID: " << userId << ", signal type: " << StringFromAudioSignalType(signal) << " ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastBindUserAudio, &userId, &channel, &signal);
}

// No channel is passed: user and signal type describe the connection, so the caller need not know
// which channel the user was bound to.
bool KRCRequestDeviceSetting::UnbindUserAudioConnection(int32_t userId, SignalType signal) {
    KRC_LOG(2) << "making request - unbind user audio connection, user ID: " << userId
               << ", signal type: " << StringFromAudioSignalType(signal) << " ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindUserAudio, &userId, nullptr, &signal);
}

// Mixed audio belongs to no single user, so the user pointer is null. The request then has no user
// ID at all, which is different from sending user 0.
bool KRCRequestDeviceSetting::BindMixedAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                                       SignalType signal) {
    KRC_LOG(2) << "making request - bind mixed audio connection, channel id: " << channel.channelID
               << ", signal type: " << StringFromAudioSignalType(signal) << " ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastBindMixedAudio, nullptr, &channel, &signal);
}

// Takes the signal type as the only detail; the channel given when binding is not repeated here.
bool KRCRequestDeviceSetting::UnbindMixedAudioConnection(SignalType signal) {
    KRC_LOG(2) << "making request - unbind mixed audio connection, signal type: " << StringFromAudioSignalType(signal)
               << " ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindMixedAudio, nullptr, nullptr, &signal);
}

// The operation type carries the whole meaning, so all three details are null, as they are for the
// two list calls.
bool KRCRequestDeviceSetting::UnbindAllAudioConnection() {
    KRC_LOG(2) << "making request - unbind all audio connection ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindAllAudio, nullptr, nullptr, nullptr);
}

// The list itself is not returned here: the result tells only how passing the request on went.
bool KRCRequestDeviceSetting::ListAllAudioConnection() {
    KRC_LOG(2) << "making request - list all audio connection ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastListAllConnection, nullptr, nullptr, nullptr);
}

// Works from the channel's side: the channel is named while user and signal type are left out.
// UnbindUserAudioConnection does the reverse and names the user without a channel.
bool KRCRequestDeviceSetting::UnbindChannelAudio(const KRCLocalNetworkAudioChannelInfo &channel) {
    KRC_LOG(2) << "making request - unbind channel audio, channel id: " << channel.channelID << " ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindChannelAudio, nullptr, &channel, nullptr);
}

bool KRCRequestDeviceSetting::ListAllUnbindChannel() {
    KRC_LOG(2) << "making request - list all unbind channel ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastListAllUnbindChannel, nullptr, nullptr, nullptr);
}

// Sends the same parts as BindMixedAudioConnection, so the operation constant is the only thing
// that makes this request about shared content.
bool KRCRequestDeviceSetting::BindShareContentAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                                              SignalType signal) {
    KRC_LOG(2) << "making request - bind share content audio connection, channel id: " << channel.channelID
               << ", signal type: " << StringFromAudioSignalType(signal) << " ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastBindShareContentAudio, nullptr, &channel, &signal);
}

bool KRCRequestDeviceSetting::UnbindShareContentAudioConnection(SignalType signal) {
    KRC_LOG(2) << "making request - unbind share content audio connection, signal type: "
               << StringFromAudioSignalType(signal) << " ";
    return NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastUnbindShareContentAudio, nullptr, nullptr, &signal);
}

// Common builder of the broadcast calls. A null pointer means that the detail does not belong to
// the operation and its field stays unset. With plain values, user ID 0 or signal type 0 could not
// be told from a missing one.
bool KRCRequestDeviceSetting::NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastOperationType operation,
                                                           const int32_t *userId,
                                                           const KRCLocalNetworkAudioChannelInfo *channel,
                                                           const SignalType *signal) {
    pb::KaloPresenceMessage message;
    // Network audio broadcast is a matter of the meeting, so this fills a meeting request, whereas
    // the virtual and local network device calls fill a PT request. The type constant set next
    // must come from the same message type.
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
    pb::NetworkAudioBroadcastREQ *req = request->mutable_network_audio_broadcast();
    if (!req) return false;
    const int wireOperation = BroadcastWireOperation(operation);
    // The test keeps -1 from being cast to the wire enum. An operation without a wire number
    // leaves the type unset and the request still goes out.
    if (wireOperation >= 0)
        req->set_operation_type(static_cast<pb::NetworkAudioBroadcastREQ::OperationType>(wireOperation));
    if (userId) req->set_user_id(*userId);
    if (channel) {
        pb::LocalNetworkAudioChannelInfo *wire = req->mutable_tx_channel();
        // A missing channel record ends the call here, whereas SetVirtualAudioDevice logs it and
        // carries on without one.
        if (!wire) return false;
        wire->set_channel_id(channel->channelID);
        // Both names are set without an empty test, so an empty name is sent as an empty text.
        wire->set_channel_name(channel->channelName.str());
        wire->set_network_device_name(channel->networkDeviceName.str());
        // The channel type is mapped by name. Another value is logged and left unset, but the
        // channel ID and names set above still go out.
        if (channel->channelType == KRCNetworkAudioChannelTypeRx)
            wire->set_channel_type(pb::LocalNetworkAudioChannelInfo::RX_CHANNEL);
        else if (channel->channelType == KRCNetworkAudioChannelTypeTx)
            wire->set_channel_type(pb::LocalNetworkAudioChannelInfo::TX_CHANNEL);
        else
            KRC_LOG(3) << "not set channel type";
    }
    // The pointer says whether the operation has a signal type, the range test whether its value
    // can be sent. The pointer has to be tested first, since the range test reads through it.
    if (signal && IsSignalType(*signal)) req->set_signal_type(*signal);
    return EncodeAndPassMessage(message);
}

// ---- Media devices -------------------------------------------------------------------------

bool KRCRequestDeviceSetting::SetMediaDevice(const KRCDevice &device, pb::MediaDeviceSetting::DeviceType deviceType,
                                             pb::MediaDeviceSetting::OperationType operationType, float value,
                                             int32_t flag, const int32_t *optionalInt, const Text *displayName,
                                             const Text &companionKRID) {
    // Common builder for the calls that name a media device. value and flag are read only for
    // certain pairs of device and operation type; for other pairs, whatever the caller passes is
    // not sent.
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    // Device type and operation type together say what the request does, as the same operation,
    // SELECT_DEVICE for example, serves microphone, speaker and camera.
    setting->set_device_type(deviceType);
    setting->set_operation_type(operationType);
    setting->set_device_id(device.id.str());
    setting->set_device_name(device.name.str());
    // The alias goes out when it is present, even if it is empty. ID and name above have no such
    // test and are set every time.
    if (device.alias.has_value()) setting->set_device_alias_name(device.alias.value().str());
    // Only a named companion room is sent. The microphone and speaker calls pass an empty Text,
    // which leaves the field unset.
    if (!companionKRID.empty()) setting->set_companion_kr_id(companionKRID.str());
    if (operationType == pb::MediaDeviceSetting::SET_VOLUME) {
        // The wire volume is a whole number and the cast drops the fraction: 55.9 goes out as 55.
        // The value must fit an int32_t, because converting a float outside that range is
        // undefined.
        setting->set_volume(static_cast<int32_t>(value));
        // The persistent field goes out in two cases, a speaker volume here and a microphone
        // selection below. A microphone volume or a speaker selection carries no such field,
        // whatever flag holds.
        if (deviceType == pb::MediaDeviceSetting::SPEAKER) setting->set_persistent(flag != 0);
    } else if (deviceType == pb::MediaDeviceSetting::MICROPHONE &&
               operationType == pb::MediaDeviceSetting::SELECT_DEVICE) {
        // This field separates SetCurrentMicrophone, which sends true, from
        // SetTemporaryMicrophone, which sends false; the rest of their requests is built alike.
        setting->set_persistent(flag != 0);
    }
    // The pointer decides, not the value, so a COM ID of 0 can be sent. Null means that the
    // operation has no such ID.
    if (optionalInt) setting->set_ptz_com_id(*optionalInt);
    // An empty display name is sent as an empty text, since only a null pointer leaves it out.
    if (displayName) setting->set_device_display_name(displayName->str());
    return EncodeAndPassMessage(message);
}

// The log shows the volume with its fraction, while the request carries the whole number that
// SetMediaDevice makes of it.
bool KRCRequestDeviceSetting::SetMicrophoneVolume(const KRCDevice &device, float volume) {
    KRC_LOG(2) << "making request - setMicrophoneVolume, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << ", volume = " << volume << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::MICROPHONE, pb::MediaDeviceSetting::SET_VOLUME, volume, 1,
                          nullptr, nullptr, Text());
}

bool KRCRequestDeviceSetting::SetCurrentMicrophone(const KRCDevice &device) {
    KRC_LOG(2) << "making request - setCurrentMicrophone, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << " ";
    // The final number, 1, becomes persistent = true. The 0 before it is the volume, which a
    // selection does not send.
    return SetMediaDevice(device, pb::MediaDeviceSetting::MICROPHONE, pb::MediaDeviceSetting::SELECT_DEVICE, 0, 1,
                          nullptr, nullptr, Text());
}

// Uses the same operation as SetCurrentMicrophone but with flag 0, so persistent goes out as false
// rather than being left out.
bool KRCRequestDeviceSetting::SetTemporaryMicrophone(const KRCDevice &device) {
    KRC_LOG(2) << "making request - SetTemporaryMicrophone, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::MICROPHONE, pb::MediaDeviceSetting::SELECT_DEVICE, 0, 0,
                          nullptr, nullptr, Text());
}

// Start and stop are two operation types, not one type with a flag. This pair is about test
// recording; TestingMicrophoneVolume sends a different pair for the same kind of device, so a test
// has to be stopped through the method that started it.
bool KRCRequestDeviceSetting::TestMicrophone(const KRCDevice &device, int32_t start) {
    KRC_LOG(2) << "making request -" << (start ? "start " : "stop ")
               << " testMicrophone, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::MICROPHONE,
                          start ? pb::MediaDeviceSetting::TEST_RECORD_START : pb::MediaDeviceSetting::TEST_RECORD_END,
                          0, 0, nullptr, nullptr, Text());
}

// START_TEST_DEVICE and STOP_TEST_DEVICE are shared with TestingSpeakerVolume, so the device type
// is what tells the receiver that a microphone is meant.
bool KRCRequestDeviceSetting::TestingMicrophoneVolume(const KRCDevice &device, int32_t start) {
    KRC_LOG(2) << "making request - " << (start ? "start " : "stop ")
               << "testingMicrophoneVolume, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::MICROPHONE,
                          start ? pb::MediaDeviceSetting::START_TEST_DEVICE : pb::MediaDeviceSetting::STOP_TEST_DEVICE,
                          0, 0, nullptr, nullptr, Text());
}

// The caller decides about persistence here, where the microphone calls pass a fixed value. A
// nonzero persistent is sent as true.
bool KRCRequestDeviceSetting::SetSpeakerVolume(const KRCDevice &device, float volume, int32_t persistent) {
    KRC_LOG(2) << "making request - setSpeakerVolume, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << ", volume = " << volume
               << ", persistent = " << persistent << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::SPEAKER, pb::MediaDeviceSetting::SET_VOLUME, volume,
                          persistent, nullptr, nullptr, Text());
}

bool KRCRequestDeviceSetting::SetCurrentSpeaker(const KRCDevice &device) {
    KRC_LOG(2) << "making request - setCurrentSpeaker, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << " ";
    // Flag 0 has no effect on a speaker selection: SetMediaDevice writes persistent for a
    // selection only when the device is a microphone.
    return SetMediaDevice(device, pb::MediaDeviceSetting::SPEAKER, pb::MediaDeviceSetting::SELECT_DEVICE, 0, 0, nullptr,
                          nullptr, Text());
}

// Stopping takes a second call with start 0. Nothing here remembers that a test is running, so a
// stop without a start is sent like any other request.
bool KRCRequestDeviceSetting::TestingSpeakerVolume(const KRCDevice &device, int32_t start) {
    KRC_LOG(2) << "making request - " << (start ? "start " : "stop ")
               << "testingSpeakerVolume, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::SPEAKER,
                          start ? pb::MediaDeviceSetting::START_TEST_DEVICE : pb::MediaDeviceSetting::STOP_TEST_DEVICE,
                          0, 0, nullptr, nullptr, Text());
}

// A companion room that is given goes out with the selection. When it is empty, both the request
// field and the log note are missing.
bool KRCRequestDeviceSetting::SetCurrentCamera(const KRCDevice &device, const Text &companionKRID) {
    KRC_LOG(2) << "making request - setCurrentCamera, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << CompanionNote(companionKRID) << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::CAMERA, pb::MediaDeviceSetting::SELECT_DEVICE, 0, 0, nullptr,
                          nullptr, companionKRID);
}

// Sends a start or stop for one camera, where SetCurrentCamera sends SELECT_DEVICE. Using several
// cameras therefore takes one call for each of them.
bool KRCRequestDeviceSetting::SelectMultipleCamera(const KRCDevice &device, int32_t selected,
                                                   const Text &companionKRID) {
    KRC_LOG(2) << "making request - selectMultipleCamera, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << ", selected = " << selected
               << CompanionNote(companionKRID) << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::CAMERA,
                          selected ? pb::MediaDeviceSetting::START_MULTI_CAMERA
                                   : pb::MediaDeviceSetting::STOP_MULTI_CAMERA,
                          0, 0, nullptr, nullptr, companionKRID);
}

// Passes the address of its own parameter so that an ID of 0 is still sent; SetMediaDevice reads
// it before this call returns.
bool KRCRequestDeviceSetting::SetCameraCOMId(const KRCDevice &device, int32_t comID, const Text &companionKRID) {
    KRC_LOG(2) << "making request - setCameraCOMId, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << ", comID = " << comID << CompanionNote(companionKRID)
               << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::CAMERA, pb::MediaDeviceSetting::SET_PTZ_COM_ID, 0, 0, &comID,
                          nullptr, companionKRID);
}

// The pointer to displayName is never null here, so an empty name reaches the request as an empty
// text.
bool KRCRequestDeviceSetting::SetCameraDisplayName(const KRCDevice &device, const Text &displayName,
                                                   const Text &companionKRID) {
    KRC_LOG(2) << "making request - setCameraDisplayName, deviceId = " << TextLengthNote(device.id)
               << ", name = " << TextLengthNote(device.name) << ", displayName = " << TextLengthNote(displayName)
               << CompanionNote(companionKRID) << " ";
    return SetMediaDevice(device, pb::MediaDeviceSetting::CAMERA, pb::MediaDeviceSetting::SET_DEVICE_DISPLAY_NAME, 0, 0,
                          nullptr, &displayName, companionKRID);
}

// SetMediaDevice has no parameter for the directional audio part and would also set a device ID
// and name, so the message is built here. The request names the speaker type but no single device.
bool KRCRequestDeviceSetting::EnableDirectionalAudio(int32_t on) {
    KRC_LOG(2) << "making request - " << EnableWord(on) << " Directional Audio. ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::SPEAKER);
    setting->set_operation_type(pb::MediaDeviceSetting::SET_DIRECTIONAL_AUDIO);
    // The switch sits in a sub-message of its own. Off is sent as a present part with is_on false,
    // not by leaving the part out.
    pb::DirectionalAudio *directional = setting->mutable_directional_audio();
    if (!directional) return false;
    directional->set_is_on(on != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::EnableAudioFraming(int32_t on) {
    KRC_LOG(2) << "making request - " << EnableWord(on) << " audio framing ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::MICROPHONE);
    setting->set_operation_type(pb::MediaDeviceSetting::ENABLE_AUDIO_FRAMING);
    // On and off share one operation type and differ in this flag alone, unlike the test calls,
    // which have a type for each direction. Off must therefore be sent as false, not left unset.
    setting->set_enable_audio_framing(on != 0);
    return EncodeAndPassMessage(message);
}

// Names the camera by its ID alone; name, alias and companion room, which SetMediaDevice could
// send, stay unset. The ID is set even when empty.
bool KRCRequestDeviceSetting::SelectDirectorCamera(const Text &cameraDeviceID, int32_t selected) {
    KRC_LOG(2) << "making request - SelectDirectorCamera deviceId:" << TextLengthNote(cameraDeviceID) << ", isSelected"
               << selected << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::CAMERA);
    // A nonzero selected picks the start operation and zero the stop operation. The constants have
    // to be written as the schema spells them.
    setting->set_operation_type(selected ? pb::MediaDeviceSetting::START_DIRCTOR_CAMERA
                                         : pb::MediaDeviceSetting::STOP_DIRCTOR_CAMERA);
    setting->set_device_id(cameraDeviceID.str());
    return EncodeAndPassMessage(message);
}

// Fills the face beauty fields of MyVideoSettings and leaves the low light fields unset.
// EnableAdjustLowLight sends the same device and operation type with the other fields, so the
// fields that are present tell the two requests apart.
bool KRCRequestDeviceSetting::EnableTouchUpMyAppearance(int32_t on, int32_t strength) {
    KRC_LOG(2) << "making request - " << EnableWord(on) << " touch my appearance, strength:" << strength << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::CAMERA);
    setting->set_operation_type(pb::MediaDeviceSetting::SET_MY_VIDEO_APPEARANCE);
    pb::MyVideoSettings *video = setting->mutable_my_video_settings();
    if (!video) return false;
    video->set_is_face_beauty_enabled(on != 0);
    // The strength goes out even when the effect is switched off.
    video->set_face_beauty_strength(strength);
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::EnableAdjustLowLight(int32_t on, int32_t automatic, int32_t value) {
    KRC_LOG(2) << "making request - adjust low light " << on << ", auto = " << automatic << ", value = " << value
               << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::CAMERA);
    setting->set_operation_type(pb::MediaDeviceSetting::SET_MY_VIDEO_APPEARANCE);
    pb::MyVideoSettings *video = setting->mutable_my_video_settings();
    if (!video) return false;
    video->set_is_adjust_low_light_enabled(on != 0);
    video->set_is_auto_adjust_low_light(automatic != 0);
    // The value is sent in automatic mode too, and all three fields go out when on is 0. What
    // counts in which mode is left to the receiver.
    video->set_adjust_low_light_value(value);
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::EnableAcousticEchoCancellation(int32_t enable) {
    KRC_LOG(2) << "making request - enableAcousticEchoCancellation, enable = " << enable << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::MICROPHONE);
    // The operation type is DISABLE_AEC for both directions: it names the setting, and the flag
    // below says which way it goes.
    setting->set_operation_type(pb::MediaDeviceSetting::DISABLE_AEC);
    // The parameter says enable and the field says disable, so the value is turned round: enable 1
    // sends false, enable 0 sends true. Copying it straight across would switch echo cancellation
    // the wrong way.
    setting->set_disable_aec(enable == 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::EnableAutomaticGainControl(int32_t enable) {
    KRC_LOG(2) << "making request - enableAutomaticGainControl, enable = " << enable << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::MICROPHONE);
    setting->set_operation_type(pb::MediaDeviceSetting::DISABLE_AGC);
    // Turned round as in EnableAcousticEchoCancellation: enable 1 sends disable_agc false and
    // enable 0 sends true.
    setting->set_disable_agc(enable == 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::SetHighlyReverberantRoomOn(int32_t on) {
    KRC_LOG(2) << "making request - setHighlyReverberantRoom " << (on ? "On" : "Off") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::MICROPHONE);
    setting->set_operation_type(pb::MediaDeviceSetting::HIGH_REVERBERATION_ROOM);
    // Not turned round, unlike the echo and gain settings above: on 1 sends true.
    setting->set_high_reverberation_room(on != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::SelectAdvancedNoiseSuppressionMode(KRCAdvancedNoiseSuppressionMode mode) {
    KRC_LOG(2) << "making request - select AdvancedNoiseSuppressionMode "
               << StringFromKRCAdvancedNoiseSuppressionMode(mode) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::MICROPHONE);
    setting->set_operation_type(pb::MediaDeviceSetting::ADVANCED_NOISE_SUPPRESSION);
    // The mode goes out with the number it has in the core enum and is not mapped, so its numbers
    // have to agree with those the receiver expects.
    setting->set_advanced_noise_suppression_mode(mode);
    return EncodeAndPassMessage(message);
}

// Applies to the microphone type as a whole: no device ID or name is set, as in the echo, gain and
// reverberation calls.
bool KRCRequestDeviceSetting::EnableMicrophoneHardwareTroubleshooting(int32_t on) {
    KRC_LOG(2) << "making request - " << EnableWord(on) << " microphone hardware troubleshooting ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::MICROPHONE);
    setting->set_operation_type(pb::MediaDeviceSetting::ENABLE_HARDWARE_TROUBLESHOOTING);
    setting->set_enable_hardware_troubleshooting(on != 0);
    return EncodeAndPassMessage(message);
}

// The count belongs to one device, so this request names it, unlike the microphone switches above,
// which carry no device.
bool KRCRequestDeviceSetting::ConfirmNumberOfCombinedMicrophone(int32_t count, const KRCDevice &device) {
    KRC_LOG(2) << "making request - confirmNumberOfCombinedMicrophone " << count
               << " for deviceId: " << TextLengthNote(device.id) << " , name: " << TextLengthNote(device.name) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_SET_DEVICE);
    pb::SetMediaDeviceREQ *media = pt->mutable_set_media();
    if (!media) return false;
    pb::MediaDeviceSetting *setting = media->mutable_setting();
    if (!setting) return false;
    setting->set_device_type(pb::MediaDeviceSetting::MICROPHONE);
    setting->set_operation_type(pb::MediaDeviceSetting::CONFIRM_MIC_COUNT);
    setting->set_mic_count(count);
    // An empty ID or name is left out here, whereas SetMediaDevice sets both every time. The alias
    // follows the same rule in both: present means sent.
    if (!device.id.empty()) setting->set_device_id(device.id.str());
    if (!device.name.empty()) setting->set_device_name(device.name.str());
    if (device.alias.has_value()) setting->set_device_alias_name(device.alias.value().str());
    return EncodeAndPassMessage(message);
}

// ---- Meeting video settings ------------------------------------------------------------------

bool KRCRequestDeviceSetting::FetchMeetingVideoSettings(const Text &eventID) {
    KRC_LOG(2) << "making request - fetch meeting video settings, eventID = " << TextLengthNote(eventID) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    // The meeting video calls have a request type of their own instead of PT_SET_DEVICE, and the
    // event ID says which meeting they are about.
    pt->set_type(pb::PTRequestProto::PT_MEETING_VIDEO_SETTING);
    pb::MeetingVideoSettingsREQ *req = pt->mutable_meeting_video_settings();
    if (!req) return false;
    // The action asks for the default values; they are not returned by this call, whose result
    // only tells how passing the request on went.
    req->set_action(pb::MeetingVideoSettingsREQ::GET_DEFAULT_VALUE);
    req->set_event_id(eventID.str());
    return EncodeAndPassMessage(message);
}

// Counterpart of EnableTouchUpMyAppearance for one event. MyVideoSettings is filled in the same
// way but sits in the meeting request, so the room-wide device setting request is not involved.
bool KRCRequestDeviceSetting::EnableMeetingTouchUpMyAppearance(const Text &eventID, int32_t on, int32_t strength) {
    KRC_LOG(2) << "making request - enable meeting touch up my appearance, eventID = " << TextLengthNote(eventID)
               << ", enable = " << on << ", faceBeautyStrength = " << strength << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_MEETING_VIDEO_SETTING);
    pb::MeetingVideoSettingsREQ *req = pt->mutable_meeting_video_settings();
    if (!req) return false;
    req->set_action(pb::MeetingVideoSettingsREQ::SET_VIDEO_APPEARANCE);
    req->set_event_id(eventID.str());
    pb::MyVideoSettings *video = req->mutable_my_video_settings();
    if (!video) return false;
    video->set_is_face_beauty_enabled(on != 0);
    video->set_face_beauty_strength(strength);
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::EnableMeetingAdjustLowLight(const Text &eventID, int32_t on, int32_t automatic,
                                                          int32_t value) {
    KRC_LOG(2) << "making request - enable meeting adjust low light, eventID = " << TextLengthNote(eventID)
               << ", enable = " << on << ", isAuto = " << automatic << ", value = " << value << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_MEETING_VIDEO_SETTING);
    pb::MeetingVideoSettingsREQ *req = pt->mutable_meeting_video_settings();
    if (!req) return false;
    // Touch-up and low light share this action. The low light fields are the ones filled here and
    // the face beauty fields stay unset, which is how the receiver can tell which part is meant.
    req->set_action(pb::MeetingVideoSettingsREQ::SET_VIDEO_APPEARANCE);
    req->set_event_id(eventID.str());
    pb::MyVideoSettings *video = req->mutable_my_video_settings();
    if (!video) return false;
    video->set_is_adjust_low_light_enabled(on != 0);
    video->set_is_auto_adjust_low_light(automatic != 0);
    video->set_adjust_low_light_value(value);
    return EncodeAndPassMessage(message);
}

// Carries no values, only the action and the event ID. The values themselves travel in the
// SET_VIDEO_APPEARANCE calls, so those have to use the same event ID.
bool KRCRequestDeviceSetting::ApplyMeetingVideoSettings(const Text &eventID) {
    KRC_LOG(2) << "making request - apply meeting video settings, eventID = " << TextLengthNote(eventID) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_MEETING_VIDEO_SETTING);
    pb::MeetingVideoSettingsREQ *req = pt->mutable_meeting_video_settings();
    if (!req) return false;
    req->set_action(pb::MeetingVideoSettingsREQ::APPLY_VIDEO_SETTING);
    req->set_event_id(eventID.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestDeviceSetting::CancelMeetingVideoSettings(const Text &eventID) {
    KRC_LOG(2) << "making request - cancel meeting video settings, eventID = " << TextLengthNote(eventID) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_MEETING_VIDEO_SETTING);
    pb::MeetingVideoSettingsREQ *req = pt->mutable_meeting_video_settings();
    if (!req) return false;
    // The action is the only difference from ApplyMeetingVideoSettings, so a mixed-up constant
    // here would apply what should be cancelled.
    req->set_action(pb::MeetingVideoSettingsREQ::CANCEL_VIDEO_SETTING);
    req->set_event_id(eventID.str());
    return EncodeAndPassMessage(message);
}

// ---- Audio checkup and companion rooms -------------------------------------------------------

bool KRCRequestDeviceSetting::AudioCheckup(KRCAudioCheckupCommand command) {
    KRC_LOG(2) << "making request - audio checkup: " << StringFromKRCAudioCheckupCommand(command) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_AUDIO_CHECKUP);
    pb::AudioCheckupREQ *req = pt->mutable_audio_checkup();
    if (!req) return false;
    // The unsigned cast rejects negative values together with large ones, so just 0 and 1 are cast
    // to the wire enum. Another command leaves the field unset and the request still goes out.
    if (static_cast<uint32_t>(command) <= 1u)
        req->set_command(static_cast<pb::AudioCheckupREQ::AudioCheckupCommand>(command));
    return EncodeAndPassMessage(message);
}

// Takes a whole record, whose request type decides which of its other members are read. Rename is
// the one type handled; a new type needs a branch here that sets its wire type and fields.
bool KRCRequestDeviceSetting::OperateCompanionKR(const KRCCompanionKRCommonReq &request) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_COMPANION_KR_COMMON_REQUEST);
    pb::CompanionKRCommonREQ *req = pt->mutable_companion_kr_common_req();
    if (!req) return false;
    if (request.requestType == KRCCompanionKRCommonRequestTypeRename) {
        req->set_request_type(pb::CompanionKRCommonREQ::RENAME);
        // ID and name are both set without an empty test, so an empty name is sent as an empty
        // text.
        req->set_companion_kr_id(request.companionKRID.str());
        req->set_companion_kr_name(request.companionKRName.str());
    } else {
        // Another type is logged, and the request then goes out with neither a request type nor a
        // room ID or name.
        KRC_LOG(2) << "Unknown type = " << request.requestType;
    }
    return EncodeAndPassMessage(message);
}

// Fills a record and leaves the message to OperateCompanionKR. That method logs nothing for a
// rename, so the line here records the call, with a fixed mask in place of both texts.
bool KRCRequestDeviceSetting::RenameCompanionKR(const Text &companionKRID, const Text &name) {
    KRC_LOG(2) << "making request - RenameCompanionKR: companionKRID = " << kDumpMask << ", aliasName = " << kDumpMask
               << " ";
    KRCCompanionKRCommonReq request;
    request.requestType = KRCCompanionKRCommonRequestTypeRename;
    request.companionKRID = companionKRID;
    request.companionKRName = name;
    return OperateCompanionKR(request);
}

} // namespace KRC
