#pragma once
// The public helper for the waiting room of the room's meeting: the application registers its sink here, admits waiting
// users, sends users back to the waiting room and switches the waiting room on entry.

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
};

class IWaitingRoomHelper {
public:
    virtual ~IWaitingRoomHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IWaitingRoomHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IWaitingRoomHelperSink *sink) = 0;
    virtual KRCSDKError PutUsersIntoMeeting(std::vector<int> userIds) = 0;
    virtual KRCSDKError PutUsersIntoWaitingRoom(std::vector<int> userIds) = 0;
    virtual KRCSDKError PutAllUsersIntoMeeting() = 0;
    virtual KRCSDKError EnableWaitingRoomOnEntry(bool enable) = 0;
};

} // namespace KRCSDK
