#pragma once
// The room's report of its NDI outputs' sources or of its persistent NDI sources.

#include <ostream>
#include <vector>

#include <pmx/OptionalField.h>

#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCProAVEnums.h"
#include "Util/KRCProAVRecords.h"

namespace KRC {

struct KRCNDIUsageNot {
    KRCNDIUsageAction action = KRCNDIUsageActionNone;
    Pmx::OptionalField<KRCNDIUsageInfo> ndiUsageInfo;
    std::vector<KRCNDISource> persistNDIList;
};

} // namespace KRC
