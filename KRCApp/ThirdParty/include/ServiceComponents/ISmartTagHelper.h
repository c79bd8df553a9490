#pragma once
// The public helper for the smart tags of the room's meeting: the application registers its sink here. The helper's
// operations come with its own behaviour; until then it offers its sink registration only.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class ISmartTagHelperSink {
public:
    virtual ~ISmartTagHelperSink() = default;
};

class ISmartTagHelper {
public:
    virtual ~ISmartTagHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(ISmartTagHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(ISmartTagHelperSink *sink) = 0;
};

} // namespace KRCSDK
