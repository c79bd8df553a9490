#pragma once
// The public helper for the sharing in the room's meeting: the application registers its sink here. The helper's
// operations come with its own behaviour; until then it offers its sink registration only.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

struct ShareSource;
struct DocsShareSettingsInfo;

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingShareHelperSink {
public:
    virtual ~IMeetingShareHelperSink() = default;
    virtual void OnSharingSourceNotification(const std::vector<ShareSource> &, const std::vector<ShareSource> &) {}
    virtual void OnDocsShareSettingsNotification(const DocsShareSettingsInfo &) {}
};

class IMeetingShareHelper {
public:
    virtual ~IMeetingShareHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingShareHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingShareHelperSink *sink) = 0;
};

} // namespace KRCSDK
