#pragma once
// The public helper for the audio of the room in its meeting: the application registers its sink here. The helper's
// operations come with its own behaviour; until then it offers its sink registration only.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

struct AudioStatus;

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingAudioHelperSink {
public:
    virtual ~IMeetingAudioHelperSink() = default;
    virtual void OnUpdateMyAudioStatus(const AudioStatus &) {}
};

class IMeetingAudioHelper {
public:
    virtual ~IMeetingAudioHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingAudioHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingAudioHelperSink *sink) = 0;
};

} // namespace KRCSDK
