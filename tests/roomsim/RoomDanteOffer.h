#pragma once
// What the simulated room tells a controller about its Dante output: whether it offers it (the
// network-audio-broadcast flag of its feature list and the account's Dante switch in the room
// information it gives a third-party controller) and, in the connect snapshot, the local network
// audio device with its channels whenever the room has one.

#include <string>

#include "KaloPresence/kalobox_control.pb.h"

namespace roomsim {

namespace pb = us::kalo::kalopresence;

class RoomDeviceModels;

struct DanteOffer {
    bool supportsNetworkAudioBroadcast = false;
    // A local device the room has from the start (both 0: none, a controller creates one).
    int rxChannels = 0;
    int txChannels = 0;
    std::string deviceName = "SimulatedRoom";
};

// Adds the offer and the room's current local device to a connect snapshot.
void FillDanteSnapshot(const DanteOffer &offer, const std::string &roomName, const RoomDeviceModels &devices,
                       pb::PTInitInfos &snapshot);

// The request that makes the offer's start device through the room's own device model.
pb::PTRequestProto DanteStartDeviceRequest(const DanteOffer &offer);

} // namespace roomsim
