#pragma once
// The public helper for the video of the room in its meeting: the application registers its sink here. The helper's
// operations come with its own behaviour; until then it offers its sink registration only.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

struct VideoStatus;
struct SpotlightStatus;

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingVideoHelperSink {
public:
    virtual ~IMeetingVideoHelperSink() = default;
    virtual void OnUpdateMyVideoNotification(const VideoStatus &) {}
    virtual void OnSpotlightStatusNotification(const SpotlightStatus &) {}
};

class IMeetingVideoHelper {
public:
    virtual ~IMeetingVideoHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingVideoHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingVideoHelperSink *sink) = 0;
};

} // namespace KRCSDK
