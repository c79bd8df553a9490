#pragma once
// Requests to the room's control system: connect to or drive one of its devices, run a scene, open
// or close the room-controls panel.

#include <cstdint>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"

namespace KRC {

class KRCRequestRoomControl : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    using Text = Pmx::CStringT<char>;

    bool ConnectKRCSDevice(const Text &deviceID);
    bool ControlKRCSDevice(const Text &deviceID, const Text &methodID, const Text &paramID, const Text &value);
    bool ExecuteKRCSScene(const Text &sceneID);
    bool OpenRoomControls(int32_t open);
};

} // namespace KRC
