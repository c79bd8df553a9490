#pragma once
// The public helper for the reactions of the room's meeting: the application registers its sink here. The helper's
// operations come with its own behaviour; until then it offers its sink registration only.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingReactionEmojiHelperSink {
public:
    virtual ~IMeetingReactionEmojiHelperSink() = default;
};

class IMeetingReactionEmojiHelper {
public:
    virtual ~IMeetingReactionEmojiHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingReactionEmojiHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingReactionEmojiHelperSink *sink) = 0;
};

} // namespace KRCSDK
