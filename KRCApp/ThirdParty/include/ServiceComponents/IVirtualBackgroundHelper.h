#pragma once
// The public helper for the virtual backgrounds of the room: the application registers its sink here, previews the
// room's camera with a background outside a meeting, selects and re-detects the room's background, has a background
// image downloaded into a local file, and asks the room to refresh its list during a meeting.

#include <cstdint>
#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

struct VirtualBackgroundItem;
struct VirtualBackgroundOptions;

// Every callback has an empty default, so an application overrides only what it needs.
class IVirtualBackgroundHelperSink {
public:
    virtual ~IVirtualBackgroundHelperSink() = default;
    virtual void OnUpdateVirtualBackgroundOptions(const VirtualBackgroundOptions &) {}
    virtual void OnUpdateVirtualBackgroundList(const std::vector<VirtualBackgroundItem> &) {}
    virtual void OnUpdateSelectedVirtualBackgroundID(const std::string &) {}
    virtual void OnUpdateIsEnableGreenScreen(bool) {}
    virtual void OnUpdateIsImmersiveCutOut(bool) {}
    virtual void OnUpdateVirtualBackgroundDetecting(bool) {}
    // The room's detect result, as the room gives it.
    virtual void OnUpdateVirtualBackgroundDetectResult(int32_t) {}
    // A download this helper started has finished: the local file and the download's result code.
    virtual void OnDownloadVirtualBackgroundImageResult(const std::string & /*localFilePath*/, uint32_t /*result*/) {}
};

class IVirtualBackgroundHelper {
public:
    virtual ~IVirtualBackgroundHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IVirtualBackgroundHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IVirtualBackgroundHelperSink *sink) = 0;
    // Outside a meeting only.
    virtual KRCSDKError PreviewVirtualBackground(bool start) = 0;
    // In the meeting, or in the camera preview outside one.
    virtual KRCSDKError SelectVirtualBackground(const std::string &backgroundId) = 0;
    virtual KRCSDKError RedetectVirtualBackground() = 0;
    // The image at imgUrl is written to localFilePath; the result arrives at the sinks.
    virtual KRCSDKError DownloadVirtualBackgroundImage(std::string imgUrl, std::string localFilePath) = 0;
    // In a meeting only.
    virtual KRCSDKError NotifyKRRefreshVirtualBackgroundListInMeeting() = 0;
};

} // namespace KRCSDK
