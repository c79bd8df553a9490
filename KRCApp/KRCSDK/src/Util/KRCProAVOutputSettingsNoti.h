#pragma once
// The room's report of its professional-AV output settings: either part may be absent.

#include <pmx/OptionalField.h>

#include "Util/KRCProAVRecords.h"

namespace KRC {

struct KRCProAVOutputSettingsNoti {
    Pmx::OptionalField<KRCProAVVideoOverlaySettings> overlaySettings;
    Pmx::OptionalField<KRCProAVUnassignedBehavior> unassignedBehavior;
};

} // namespace KRC
