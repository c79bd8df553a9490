#pragma once
// The step of the room's join flow whose media choices the controller updates.

#include <cstdint>

namespace KRC {

enum KRCJoinFlowType : int32_t {
    KRCJoinFlowTypeUnknown = -1,
    KRCJoinFlowTypeVideoPreview = 0,
    KRCJoinFlowTypeJoinBeforeHost = 1,
    KRCJoinFlowTypeWaitingRoom = 2,
    KRCJoinFlowTypeGoToWebinar = 3,
};

} // namespace KRC
