#pragma once
// The public helper for the webinar breakout rooms of the room's meeting: the application registers its sink here. The
// helper's operations come with its own behaviour; until then it offers its sink registration only.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class IWebinarBreakoutRoomHelperSink {
public:
    virtual ~IWebinarBreakoutRoomHelperSink() = default;
};

class IWebinarBreakoutRoomHelper {
public:
    virtual ~IWebinarBreakoutRoomHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IWebinarBreakoutRoomHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IWebinarBreakoutRoomHelperSink *sink) = 0;
};

} // namespace KRCSDK
