#pragma once
// The view-layout notices of the room's meeting that have no record elsewhere: the video order and confidence
// monitor choices, automatic speaker switching and the webinar's attendee view.

#include <cstdint>
#include <ostream>

#include <pmx/OptionalField.h>

#include "Util/KRCSharingEnums.h"

namespace KRC {

enum KRCVideoOrderType : int32_t {
    KRCVideoOrderTypeUnknown = -1,
    KRCVideoOrderTypeDefault = 0,
    KRCVideoOrderTypeAlphabetical = 1,
    KRCVideoOrderTypeReverseAlphabetical = 2,
    KRCVideoOrderTypeSavedOrder = 3,
};

enum KRCConfidenceMonitorLayout : int32_t {
    KRCConfidenceMonitorLayoutUnknown = -1,
    KRCConfidenceMonitorLayoutSelf = 0,
    KRCConfidenceMonitorLayoutActive = 1,
    KRCConfidenceMonitorLayoutSharedContent = 2,
    KRCConfidenceMonitorLayoutProductionStudio = 3,
};
// "self", "active", "shareContent", "productionStudio", else "unknown".
const char *TextOfConfidenceMonitorLayout(int32_t layout);

// Absent when the room cannot switch to the speaker by itself.
struct KRCAutoSwitchSpeakerNot {
    Pmx::OptionalField<int32_t> autoSwitchSpeaker;
};

struct KRCChangeAttendeeViewNot {
    KRCAttendeeViewLayout layout = KRCAttendeeViewLayoutNone;
    Pmx::OptionalField<int32_t> enableShareContentOnly;
};

std::ostream &operator<<(std::ostream &os, const KRCAutoSwitchSpeakerNot &r);
std::ostream &operator<<(std::ostream &os, const KRCChangeAttendeeViewNot &r);

} // namespace KRC
