#pragma once
// What the room reports about incoming meeting calls and a local presentation (a sharing meeting),
// and the two records the meeting helper makes from a meeting-extension notice.

#include <cstdint>

#include <pmx/CStringT.h>

#include "Util/KRCContactRecords.h"

namespace KRC {

struct KRCIncomingCallRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestId;
    KRCIncomingCall call;
    int32_t accepted = 0;
};

struct KRCTreatedIncomingCallNot {
    KRCIncomingCall call;
    int32_t accepted = 0;
};

struct KRCStartLocalPresentMeetingNOT {
    int32_t success = 0;
    Pmx::CStringT<char> meetingNumber;
    Pmx::CStringT<char> meetingPassword; // logged only as its length
};

struct KRCStartLocalPresentRes {
    int32_t result = 0;
    int32_t command = 0; // always KRCPtEventStartLocalPresentation
    Pmx::CStringT<char> requestId;
    int32_t forShareLaptop = 0;
    int32_t initShareInstructionDisplayState = 0; // 0 to 3
};

// Made by the meeting helper from a meeting-extension notice.
struct KRCExtendMeetingInfo {
    int32_t isShow = 0;
    uint32_t extendTime = 0;
    int32_t isFirstExtend = 0;
};

struct KRCExtendMeetingResult {
    int32_t isExtendSuccess = 0;
    uint32_t extendTime = 0;
};

} // namespace KRC
