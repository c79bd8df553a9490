#pragma once
// The room's report of its professional-AV output settings: either part may be absent.

#include <pmx/OptionalField.h>

#include "Util/KRCProAVRecords.h"

namespace KRC {

struct KRCProAVOutputSettingsNoti {
    Pmx::OptionalField<KRCProAVVideoOverlaySettings> overlaySettings;
    Pmx::OptionalField<KRCProAVUnassignedBehavior> unassignedBehavior;
};

// The records as a room's report is converted into: every switch off and the name-strap position not set; an output
// turned off, wallpaper 0 and no room kind.
inline KRCProAVVideoOverlaySettings FreshProAVVideoOverlaySettings() {
    KRCProAVVideoOverlaySettings settings;
    settings.nameStrapPosition = static_cast<KRCProAVVideoNameStrapPosition>(-1);
    return settings;
}
inline KRCProAVUnassignedBehavior FreshProAVUnassignedBehavior() {
    KRCProAVUnassignedBehavior behavior;
    behavior.unassignmentType = KRCProAVUnassignedBehaviorTypeOff;
    behavior.roomType = KRCProAVWallpaperRoomTypeNone;
    return behavior;
}

} // namespace KRC
