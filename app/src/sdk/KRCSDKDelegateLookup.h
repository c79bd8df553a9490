#pragma once
// The facade's per-room call, shared by its sources. A public operation reaches the room's interface through the
// facade's lookups (GetRoomAppApi and the lookups that walk down from it) and calls it there: when the room or a link
// on the way is absent, nothing is called and a call with an answer answers kNotReached.

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "IProAVService.h"
#include "ISettingService.h"
#include "sdk/KRCSDKDelegate.h"

#include <type_traits>

namespace KRCSDK {

// The answer of an operation that found no room, or no interface on the way to it.
inline constexpr KRCSDKError kNotReached = KRCSDKErrorInvalidParameter;

template <typename Helper>
Helper *KRCSDKDelegate::meetingHelper(const QString &roomId, Helper *(IMeetingService::*getter)()) const {
    IMeetingService *service = GetRoomMeetingService(roomId);
    return service ? (service->*getter)() : nullptr;
}

template <typename Target, typename Call> auto KRCSDKDelegate::reached(Target *target, Call &&call) {
    using Result = decltype(call(*target));
    if constexpr (std::is_void_v<Result>) {
        if (target) call(*target);
    } else {
        return target ? call(*target) : Result(kNotReached);
    }
}

template <typename Target, typename Call>
auto KRCSDKDelegate::onRoom(const QString &roomId, Target *(KRCSDKDelegate::*lookup)(const QString &) const,
                            Call &&call) const {
    return reached((this->*lookup)(roomId), std::forward<Call>(call));
}

template <typename Helper, typename Call>
auto KRCSDKDelegate::onRoom(const QString &roomId, Helper *(IMeetingService::*getter)(), Call &&call) const {
    return reached(meetingHelper(roomId, getter), std::forward<Call>(call));
}

} // namespace KRCSDK
