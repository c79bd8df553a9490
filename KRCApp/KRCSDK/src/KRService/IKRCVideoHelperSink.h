#pragma once
// What the video helper tells the public layer. Professional-AV outputs: the room's confirmed overlay settings and
// unassigned-output behaviour, each called right after the value was stored in the pre-meeting context.

#include "Util/KRCProAVRecords.h"

namespace KRC {

class IKRCVideoHelperSink {
public:
    virtual ~IKRCVideoHelperSink() = default;
    virtual void OnProAVVideoOverlaySettingsNotification(const KRCProAVVideoOverlaySettings & /*settings*/) {}
    virtual void OnProAVUnassignedBehaviorNotification(const KRCProAVUnassignedBehavior & /*behavior*/) {}
};

} // namespace KRC
