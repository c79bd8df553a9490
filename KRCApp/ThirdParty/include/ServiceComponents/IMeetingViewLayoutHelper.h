#pragma once
// The public helper for the view layout of the room's meeting: the application registers its sink here, changes the
// layout style, pages through the participant videos and chooses the gallery grid.

#include <cstdint>
#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

enum VideoLayoutStyle : int32_t {
    VideoLayoutStyleUnknown = 0,
    VideoLayoutStyleGallery = 1,
    VideoLayoutStyleSpeaker = 2,
    VideoLayoutStyleFloatingStrip = 3,
    VideoLayoutStyleShareOnAllScreens = 4,
    VideoLayoutStyleCancelShareOnAllScreens = 5,
    VideoLayoutStyleDynamic = 6,
};

// The view whose video pages are turned.
enum PageVideoType : int32_t {
    PageVideoTypeOther = -1,
    PageVideoTypeGallery = 0,
    PageVideoTypeFloatingStrip = 1,
    PageVideoTypeDynamicLayout = 2,
};

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingViewLayoutHelperSink {
public:
    virtual ~IMeetingViewLayoutHelperSink() = default;
    virtual void OnAttendeeViewLayoutEnableShareContentOnlyNotification(bool, bool) {}
    virtual void OnUpdateGalleryGridSelectionNotification(bool, unsigned int, unsigned int) {}
};

class IMeetingViewLayoutHelper {
public:
    virtual ~IMeetingViewLayoutHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingViewLayoutHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingViewLayoutHelperSink *sink) = 0;
    virtual KRCSDKError UpdateVideoLayoutStyle(VideoLayoutStyle style) = 0;
    // forward: the next page (true) or the previous one.
    virtual KRCSDKError TurnVideoPage(bool forward, PageVideoType pageVideoType) = 0;
    // A gallery of row by column tiles.
    virtual KRCSDKError SelectGalleryGrid(unsigned int row, unsigned int column) = 0;
};

} // namespace KRCSDK
