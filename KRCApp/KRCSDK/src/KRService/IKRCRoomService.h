#pragma once
// What the room session asks of every helper and service it registers for a room.

namespace KRC {

class IKRCRoomService {
public:
    virtual ~IKRCRoomService() = default;
    // The room's pre-meeting state is gone (a new connection begins, or the session is cleaned up).
    virtual void CleanupPreMeetingData() {}
    // The room's meeting state is gone.
    virtual void CleanupMeetingData() {}
    // Called on every heartbeat tick.
    virtual void OnTimer() {}
};

} // namespace KRC
