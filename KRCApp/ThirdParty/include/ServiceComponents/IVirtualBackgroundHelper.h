#pragma once
// The public helper for the virtual backgrounds of the room: the application registers its sink here and selects the
// room's background.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

struct VirtualBackgroundItem;

// Every callback has an empty default, so an application overrides only what it needs.
class IVirtualBackgroundHelperSink {
public:
    virtual ~IVirtualBackgroundHelperSink() = default;
    virtual void OnUpdateVirtualBackgroundList(const std::vector<VirtualBackgroundItem> &) {}
};

class IVirtualBackgroundHelper {
public:
    virtual ~IVirtualBackgroundHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IVirtualBackgroundHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IVirtualBackgroundHelperSink *sink) = 0;
    virtual KRCSDKError SelectVirtualBackground(const std::string &backgroundId) = 0;
};

} // namespace KRCSDK
