#pragma once
// The public helper for the waiting room of the room's meeting: the application registers its sink here, admits waiting
// users, sends users back to the waiting room, reads whether the waiting room is locked and switches the waiting room
// on entry.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

// The room's own waiting-room (silent mode) state.
struct InSilentModeInfo {
    bool isInSilentMode = false;
    bool silentModeForNoHost = false;
    bool isPutInByManual = false;
};

// Every callback has an empty default, so an application overrides only what it needs.
class IWaitingRoomHelperSink {
public:
    virtual ~IWaitingRoomHelperSink() = default;
    // The room itself waits in the waiting room, or left it (isInSilentMode false).
    virtual void OnInSilentModeNotification(const InSilentModeInfo &) {}
    virtual void OnUpdateWaitingRoomOnEntryNotification(bool /*enabled*/) {}
    virtual void OnUpdateAdmitGuestEnableNotification(bool /*enabled*/) {}
};

class IWaitingRoomHelper {
public:
    virtual ~IWaitingRoomHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IWaitingRoomHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IWaitingRoomHelperSink *sink) = 0;
    // Users that cannot be moved are left out; the others go to the room in one request.
    virtual KRCSDKError PutUsersIntoMeeting(std::vector<int> userIds) = 0;
    virtual KRCSDKError PutUsersIntoWaitingRoom(std::vector<int> userIds) = 0;
    virtual KRCSDKError PutAllUsersIntoMeeting() = 0;
    // Untouched unless 0 is returned.
    virtual KRCSDKError IsWaitingRoomLocked(bool &locked) = 0;
    virtual KRCSDKError EnableWaitingRoomOnEntry(bool enable) = 0;
    // Untouched unless 0 is returned.
    virtual KRCSDKError IsWaitingRoomOnEntry(bool &onEntry) = 0;
};

} // namespace KRCSDK
