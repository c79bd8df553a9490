#pragma once
// What a caller hands to the facade's e-mail operations.

#include <cstdint>

#include <pmx/CStringT.h>

namespace KRC {

struct KRCReleaseCalendarEventEmailInfo {
    int32_t eventType = 0; // 0 default, 1 occurrence, 2 recurrence; another value is not sent
    Pmx::CStringT<char> recipient;
    Pmx::CStringT<char> creator;
    Pmx::CStringT<char> room;
    Pmx::CStringT<char> meetingName;
    Pmx::CStringT<char> timeScope;
    Pmx::CStringT<char> releaseTime;
    Pmx::CStringT<char> currentCount;
    Pmx::CStringT<char> totalCount;
};

struct KRCRoomIssue {
    int32_t issueId = 0;
    Pmx::CStringT<char> issueName;
};

} // namespace KRC

namespace ns_kalo_telemetry {
// Tags of a usage-log line.
enum KaloLogTagName : int32_t {};
} // namespace ns_kalo_telemetry
