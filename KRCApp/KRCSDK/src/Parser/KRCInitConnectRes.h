#pragma once
// The room's answer to the init-connect request: the room snapshot and, when the room is in a
// meeting, the meeting snapshot or the state of an integration meeting.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingInitInfos.h"
#include "Util/KRCPTInitInfos.h"
#include "Util/KRCIntegrationMeetingRecords.h"

namespace KRC {

class KRCParser;

struct KRCInitConnectRes {
    int32_t result = 0;
    int32_t event = 0; // KRCPtEventInitConnect once converted
    Pmx::CStringT<char> requestID;
    bool valid = false; // consumers ignore a record that is not valid
    KRCPTInitInfos ptInitInfos;
    Pmx::OptionalField<KRCMeetingInitInfos> mtInitInfos;
    Pmx::OptionalField<KRCIntegrationMeetingInfo> integrationMeetingInfo;
};

} // namespace KRC
