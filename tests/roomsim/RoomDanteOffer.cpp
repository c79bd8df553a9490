/*
 * Writes the room's Dante offer into a connect snapshot and builds the request that creates its
 * start device. The snapshot takes the device from the device model, not from the offer, so that
 * request must have run first for the device to appear.
 */
#include "RoomDanteOffer.h"

#include "RoomDeviceModels.h"

namespace roomsim {

void FillDanteSnapshot(const DanteOffer &offer, const std::string &roomName, const RoomDeviceModels &devices,
                       pb::PTInitInfos &snapshot) {
    if (offer.supportsNetworkAudioBroadcast) {
        snapshot.mutable_feature_list()->set_support_network_audio_broadcast(true);
        pb::RoomInfoForPairedKRC *info = snapshot.mutable_room_info_for_third_party_krc();
        info->set_room_name(roomName);
        info->set_room_short_name(roomName);
        info->set_room_flag_50(true); // the account allows Dante output
    }
    if (devices.HasLocalDanteDevice()) *snapshot.mutable_network_audio_device_info() = devices.LocalDanteDevice();
}

pb::PTRequestProto DanteStartDeviceRequest(const DanteOffer &offer) {
    pb::PTRequestProto request;
    request.set_type(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
    auto *create = request.mutable_local_network_audio_device();
    create->set_operation_type(pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
    create->set_network_device_name(offer.deviceName);
    // Both counts at 0 would be refused by the device model, so this request is for an offer that
    // has channels.
    create->set_rx_channel_count(offer.rxChannels);
    create->set_tx_channel_count(offer.txChannels);
    return request;
}

} // namespace roomsim
