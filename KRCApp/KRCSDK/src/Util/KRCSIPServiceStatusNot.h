#pragma once
// The room's SIP service as its status notification reports it, with the shared lines' caller ids
// and users.

#include <ostream>
#include <vector>

#include "Util/KRCSIPLineRecords.h"
#include "Util/KRCSIPRecords.h"

namespace KRC {

struct KRCSIPCallServiceStatusNot {
    bool hasSIPService = false; // sipService holds a service the room reported with its status
    KRCSIPService sipService;
    std::vector<KRCSIPLineCallerID> lineCallerIDs;
    std::vector<KRCSIPLineUser> lineUsers;
};

} // namespace KRC
