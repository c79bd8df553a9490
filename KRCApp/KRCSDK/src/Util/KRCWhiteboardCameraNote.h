#pragma once
// The room's whiteboard-camera notice: the cameras a search found, or the selected camera.

#include <cstdint>
#include <vector>

#include <pmx/OptionalField.h>

#include "Util/KRCWhiteboardCamera.h"
#include "Util/KRCWhiteboardCameraInfo.h"

namespace KRC {

struct KRCWhiteboardCameraNote {
    int32_t type = -1; // 0 list, 1 update, -1 neither
    std::vector<KRCWhiteboardCamera> wbcs;
    Pmx::OptionalField<KRCWhiteboardCameraInfo> info;
};

} // namespace KRC
