#pragma once
// The walk from a room's object to its SDK objects, shared by the facade's sources. A public operation finds the room
// by its id once (KRCSDKDelegate::pairedRoom, or onRoom below) and walks from the room it found; each step gives null
// when the room or a link on the way is absent.

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "IProAVService.h"
#include "ISettingService.h"
#include "sdk/KRCSDKDelegate.h"

#include <type_traits>

namespace KRCSDK {

// The answer of an operation that found no room, or no interface on the way to it.
inline constexpr KRCSDKError kNotReached = KRCSDKErrorInvalidParameter;

namespace reach {

// The room itself, for an operation of the room's object.
inline RoomSession *room(RoomSession *room) { return room; }

inline IKRCRoomAppAPI *app(const RoomSession *room) { return room ? room->roomApp() : nullptr; }

inline IMeetingService *meeting(const RoomSession *room) {
    IKRCRoomAppAPI *roomApp = app(room);
    return roomApp ? roomApp->GetMeetingService() : nullptr;
}

inline ISettingService *settings(const RoomSession *room) {
    IKRCRoomAppAPI *roomApp = app(room);
    return roomApp ? roomApp->GetSettingService() : nullptr;
}

inline IProAVService *proAv(const RoomSession *room) {
    IKRCRoomAppAPI *roomApp = app(room);
    return roomApp ? roomApp->GetProAVService() : nullptr;
}

// The room's meeting-service helper that getter gives.
template <typename Helper> Helper *helper(const RoomSession *room, Helper *(IMeetingService::*getter)()) {
    IMeetingService *service = meeting(room);
    return service ? (service->*getter)() : nullptr;
}

// The room's pro-AV helper that getter gives.
template <typename Helper> Helper *proAvHelper(const RoomSession *room, Helper *(IProAVService::*getter)()) {
    IProAVService *service = proAv(room);
    return service ? (service->*getter)() : nullptr;
}

// The walk to the room's meeting-service helper that getter gives, for KRCSDKDelegate::onRoom.
template <typename Helper> auto meetingHelper(Helper *(IMeetingService::*getter)()) {
    return [getter](const RoomSession *room) { return helper(room, getter); };
}

} // namespace reach

template <typename Find, typename Call>
auto KRCSDKDelegate::onRoom(const QString &roomId, Find &&find, Call &&call) const {
    auto *target = find(pairedRoom(roomId));
    using Result = decltype(call(*target));
    if constexpr (std::is_void_v<Result>) {
        if (target) call(*target);
    } else {
        return target ? call(*target) : Result(kNotReached);
    }
}

} // namespace KRCSDK
