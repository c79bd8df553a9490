#pragma once
// The work modes a controller may announce to the room as its connection type, shared by the requests that carry one.

#include <cstdint>

#include "KaloPresence/kalobox_control.pb.h"

namespace KRC {

// Whether a controller's work mode is a connection type it may announce; the others are left out of the request.
inline bool IsAnnouncedWorkMode(int32_t workMode) {
    using Role = us::kalo::kalopresence::VerifyConnectREQ;
    switch (workMode) {
    case Role::KRC_AS_NONE:
    case Role::KRC_AS_KR_CONTROLLER:
    case Role::KRC_AS_KR_PANEL:
    case Role::KRC_AS_KR_WHITEBOARD:
    case Role::KRC_AS_PAIRED_CONTROLLER:
    case Role::KRC_AS_THIRD_PARTY_CONTROLLER:
    case Role::KRC_AS_COMPANION_KR:
        return true;
    default:
        return false;
    }
}

} // namespace KRC
