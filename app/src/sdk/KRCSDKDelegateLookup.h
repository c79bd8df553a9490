#pragma once
// The facade's walk from a room's table entry to one helper of its meeting service, shared by the facade's sources.

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "sdk/KRCSDKDelegate.h"

namespace KRCSDK {

// The answer of an operation that found no room, or no interface on the way to it.
inline constexpr KRCSDKError kNotReached = KRCSDKErrorInvalidParameter;

template <typename Helper>
Helper *KRCSDKDelegate::meetingHelper(const QString &roomId, Helper *(IMeetingService::*getter)()) const {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    return meeting ? (meeting->*getter)() : nullptr;
}

} // namespace KRCSDK
