#pragma once
// Hardware commands: start a device firmware or application upgrade, report a motion-sensor event.

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCDeviceEnums.h"

namespace KRC {

class KRCRequestHardware : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool UpgradeDeviceRom(KRCUpgradeEventType eventType, const Pmx::CStringT<char> &url);
    bool SendMotionSensorEvent(const Pmx::CStringT<char> &deviceId);
};

} // namespace KRC
