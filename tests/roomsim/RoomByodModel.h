#pragma once
// The simulated room's bring-your-own-device mode: each BYOD request is checked field by field as a
// room checks it; a refused one is recorded as a violation, answered with a non-zero result and
// changes nothing; an accepted one changes the mode and yields the notice of the new state. Plain
// data; the simulator keeps one on its I/O thread.

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomByodModel {
public:
    // False when the request is not a BYOD request.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);
    // The room's BYOD mode as its connect answer carries it.
    void FillSnapshot(pb::PTInitInfos &infos) const;

    // State for the tests: a device is plugged in, the mode not yet active.
    int status = pb::BYODModeInfo::BYOD_MODE_PLUGIN;
    bool autoFramingOn = false;
    bool microphoneMuted = false;
    int speakerVolume = 50;
    int cameraMoves = 0;
    int emergencyCalls = 0;

private:
    pb::KaloPresenceMessage Notice(bool fromEmergencyCall) const;
};

} // namespace roomsim
