#pragma once
// Video commands of the room. Professional-AV outputs: the overlays drawn on the output video and what an output
// shows while nothing is assigned to it, all through one builder.

#include <cstdint>

#include "Request/KRCRequest.h"
#include "Util/KRCProAVRecords.h"

namespace us::kalo::kalopresence {
class ProAVVideoOverlaySettings;
}

namespace KRC {

// The actions of a professional-AV output settings request (the wire numbers).
enum KRCProAVOutputSettingsAction : int32_t {
    KRCProAVOutputSettingsActionSetVideoOverlay = 1,
    KRCProAVOutputSettingsActionSetUnassignedBehavior = 2,
};

class KRCRequestVideo : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // Each overlay request carries the one switch it changes.
    bool EnableProAVVideoActiveSpeakerGreenOutline(int enable);
    bool EnableProAVVideoReactionIcons(int enable);
    bool EnableProAVVideoRaiseHandIcon(int enable);
    bool EnableProAVVideoNameStrap(int enable);
    bool EnableProAVVideoMuteIcon(int enable);
    bool EnableProAVVideoPollOverlay(int enable);
    // A position outside left, center and right is left out of the request.
    bool SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position);
    bool SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior);
    // Builds and sends one request; overlay carries only the switches it changes; either record may be null.
    bool SetProAVOutput(KRCProAVOutputSettingsAction action,
                        const us::kalo::kalopresence::ProAVVideoOverlaySettings *overlay,
                        const KRCProAVUnassignedBehavior *behavior);
};

} // namespace KRC
