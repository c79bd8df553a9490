#pragma once
// What the room reports while it starts, joins, runs and leaves a meeting: the answers to the
// start requests, connect errors, the end of a meeting, the room going to be in a meeting, the
// exit notice and the data-centre region notice.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingItem.h"

namespace KRC {

struct KRCStartPMIRes {
    int32_t result = 0;
    int32_t command = 0; // always KRCPtEventStartPMI
    Pmx::CStringT<char> requestId;
    Pmx::CStringT<char> meetingNumber;
    KRCMeetingType meetingType = KRCMeetingTypeNone;
    Pmx::OptionalField<KRCMeetingItem> meetingItem;
};

struct KRCStartPMINot {
    int32_t success = 0;
    int32_t errorCode = 0;
};

struct KRCStartMeetingRes {
    int32_t result = 0;
    int32_t command = 0; // always KRCPtEventStartMeeting
    Pmx::CStringT<char> requestId;
    Pmx::OptionalField<KRCMeetingItem> meetingItem;
};

struct KRCConnectMeetingErrorNot {
    int32_t errorNumber = 0;
    Pmx::CStringT<char> errorInfo;
    Pmx::CStringT<char> errorTitle;
    Pmx::CStringT<char> errorDescLink;
    int32_t leaveReason = 0;
};

struct KRCMeetingEndInfoNot {
    int32_t errorNumber = 0;
    Pmx::CStringT<char> errorInfo;
};

struct KRCGoingToBeInMeetingNot {
    KRCMeetingType meetingType = KRCMeetingTypeNone;
    int32_t isStarting = 0; // 1 or 0
};

// Why the room left: 0 default, 1 joining a breakout room, 2 leaving a breakout room.
struct KRCMTExitMeetingNot {
    int32_t result = 0;
    int32_t reason = 0;
};

struct KRCDataCenterRegionMessageNot {
    Pmx::CStringT<char> message;
    Pmx::CStringT<char> learnMoreURL;
};

} // namespace KRC
