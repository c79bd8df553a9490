#pragma once
// A share that arrives while the room shares content itself: which share, who shares it, whether to show the alert
// and what the room shares now.

#include <ostream>

#include <pmx/CStringT.h>

#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRC {

struct KRCSwitchToIncomingShareNot {
    KRCShareSource source{0, 0, 0, 0, KRCConfInstType(0), KRCShareTypeNone};
    Pmx::CStringT<char> shareUserName;
    int32_t isShow = 0;
    KRCCurrentShareType currentShareType = KRCCurrentShareTypeUnknown;
};

} // namespace KRC
