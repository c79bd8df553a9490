#pragma once
// What the room session asks of every helper and service it registers for a room.

#include <type_traits>

namespace KRC {

class IKRCRoomService {
public:
    virtual ~IKRCRoomService() = default;
    // The room's pre-meeting state is gone (a new connection begins, or the session is cleaned up).
    virtual void CleanupPreMeetingData() {}
    // The room's meeting state is gone.
    virtual void CleanupMeetingData() {}
    // Called on every heartbeat tick.
    virtual void OnRoomTimer() {}
};

// Whether T (or a base between it and IKRCRoomService) has a timer hook of its own: the room session's tick calls
// only those, the empty default is not worth a call per helper, room and tick.
template <typename T> constexpr bool HasOwnRoomServiceTimer() {
    return !std::is_same_v<decltype(&T::OnRoomTimer), void (IKRCRoomService::*)()>;
}

} // namespace KRC
