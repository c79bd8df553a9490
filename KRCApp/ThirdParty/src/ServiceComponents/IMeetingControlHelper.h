#pragma once
// The public meeting-control helper of one room: the meeting-wide controls (top banner, lock, focus mode, hi-fi
// music mode). Each operation returns 0 when the request was handed to the room.

#include "KRCSDKError.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingControlHelperSink {
public:
    virtual ~IMeetingControlHelperSink() = default;
    virtual void OnUpdateMeetingLockStatus(bool /*isLockMeeting*/) {}
};

class IMeetingControlHelper {
public:
    virtual ~IMeetingControlHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingControlHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingControlHelperSink *sink) = 0;
    virtual KRCSDKError ShowTopBanner(bool show) = 0;
    // Only the host, in a meeting.
    virtual KRCSDKError LockMeeting(bool lock) = 0;
    // Only the host, in a normal meeting or a breakout master, where the meeting supports focus mode.
    virtual KRCSDKError StartFocusMode(bool start) = 0;
    // Where the meeting allows it; asking for the mode it is already in gives KRCSDKErrorNoChange.
    virtual KRCSDKError EnableHiFiMusicMode(bool enable) = 0;
};

} // namespace KRCSDK
