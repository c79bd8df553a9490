#pragma once
// The network whiteboard camera the room has selected, with the room's reason code.

#include <cstdint>

#include <pmx/OptionalField.h>

#include "Util/KRCWhiteboardCamera.h"

namespace KRC {

struct KRCWhiteboardCameraInfo {
    Pmx::OptionalField<KRCWhiteboardCamera> camera;
    // The room's reason 1 to 12; 0 for anything else.
    int32_t reasonCode = 0;
};

} // namespace KRC
