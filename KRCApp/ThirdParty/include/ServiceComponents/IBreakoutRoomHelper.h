#pragma once
// The public helper for the breakout rooms of the room's meeting: the application registers its sink here and reaches
// the helper's roles: the assistant moves the room itself into a breakout room, the attendee takes it back to the main
// session. The roles are parts of the one helper object.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class IBreakoutRoomHelperSink {
public:
    virtual ~IBreakoutRoomHelperSink() = default;
    virtual void OnHostInviteReturnToMainSession(const std::string &) {}
};

class IBOAssistantHelper {
public:
    // sessionBID: the breakout room's id.
    virtual KRCSDKError JoinBreakoutRoom(const std::string &sessionBID) = 0;

protected:
    ~IBOAssistantHelper() = default;
};

class IBOAttendeeHelper {
public:
    virtual KRCSDKError LeaveBreakoutRoom() = 0;

protected:
    ~IBOAttendeeHelper() = default;
};

class IBreakoutRoomHelper : public IBOAssistantHelper, public IBOAttendeeHelper {
public:
    virtual ~IBreakoutRoomHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IBreakoutRoomHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IBreakoutRoomHelperSink *sink) = 0;
    // The same object seen through one role; never null while the helper lives.
    virtual IBOAssistantHelper *GetBOAssistantHelper() = 0;
    virtual IBOAttendeeHelper *GetBOAttendeeHelper() = 0;
};

} // namespace KRCSDK
