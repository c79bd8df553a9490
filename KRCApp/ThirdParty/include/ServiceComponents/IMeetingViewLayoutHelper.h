#pragma once
// The public helper for the view layout of the room's meeting: the application registers its sink here, changes the
// layout style, the video thumbnail, the pages of participant videos, the gallery (grid, order, 49 per page), the
// dynamic layout, the confidence monitor, the attendee view, each screen's layout and the thumbnails' position, and
// hears every change of the room's layout state.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/FeatureRecords.h"
#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "DataUtil/RoomStateRecords.h"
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

enum VideoThumbSize : int32_t {
    VideoThumbSizeOff = 0,
    VideoThumbSize1x = 1,
    VideoThumbSize2x = 2,
    VideoThumbSize3x = 3,
    VideoThumbSizeVideoStrip = 4,
};

enum VideoOrderType : int32_t {
    VideoOrderTypeUnknown = -1,
    VideoOrderTypeDefault = 0,
    VideoOrderTypeAlphabetical = 1,
    VideoOrderTypeReverseAlphabetical = 2,
    VideoOrderTypeSavedOrder = 3,
};

enum DynamicLayoutType : int32_t {
    DynamicLayoutTypeUnknown = -1,
    DynamicLayoutTypeSpeakersOnBottom = 0,
    DynamicLayoutTypeSpeakersOnMiddle = 1,
    DynamicLayoutTypeSpeakersOnTop = 2,
};

enum AttendeeViewLayoutType : int32_t {
    AttendeeViewLayoutTypeNone = 0,
    AttendeeViewLayoutTypeStandard = 1,
    AttendeeViewLayoutTypeSpeaker = 2,
    AttendeeViewLayoutTypeGallery = 3,
    AttendeeViewLayoutTypeFollowHost = 4,
    AttendeeViewLayoutTypeShareContentOnly = 5,
};

enum ThumbnailsPositionType : int32_t {
    ThumbnailsPositionTypeNone = -1,
    ThumbnailsPositionTypeBottom = 0,
    ThumbnailsPositionTypeTop = 1,
    ThumbnailsPositionTypeUnknown = 255,
};

enum MeetingScreen : int32_t {
    MeetingScreenUnknown = -1,
    MeetingScreenFirst = 0,
    MeetingScreenSecond = 1,
    MeetingScreenThird = 2,
    MeetingScreenConfidenceMonitor = 100,
};

enum ScreenLayoutSourceType : int32_t {
    ScreenLayoutSourceTypeNone = -1,
    ScreenLayoutSourceTypeActiveVideo = 0,
    ScreenLayoutSourceTypeSelfVideo = 1,
    ScreenLayoutSourceTypePinnedVideo = 2,
    ScreenLayoutSourceTypeSpotlight = 3,
    ScreenLayoutSourceTypeGallery = 4,
    ScreenLayoutSourceTypeSharedContent = 5,
    ScreenLayoutSourceTypeBackground = 6,
    ScreenLayoutSourceTypeLocalView = 7,
    ScreenLayoutSourceTypeImmersiveView = 8,
    ScreenLayoutSourceTypeReserved = 9,
    ScreenLayoutSourceTypeDynamicView = 10,
    ScreenLayoutSourceTypeThumbnailView = 11,
    ScreenLayoutSourceTypeThumbnailShareView = 12,
};

struct VideoOrderInfo {
    VideoOrderType videoOrderType = VideoOrderTypeUnknown;
    bool hasSavedOrder = false;
    bool isFollowHostOrder = false;
    bool isSavedOrderEnabled = false;
};

using UpdateWallviewNot = UpdateWallview;

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingViewLayoutHelperSink {
public:
    virtual ~IMeetingViewLayoutHelperSink() = default;
    virtual void OnUpdateWallviewStyleNotification(const UpdateWallviewNot &) {}
    virtual void OnUpdateVideoThumbInfo(const VideoThumbInfo &) {}
    virtual void OnUpdateVideoPageStatusNotification(const VideoPageStatus &) {}
    // Non-video participants are shown.
    virtual void OnUpdateIsAudioParticipantsShowedNotification(bool) {}
    virtual void OnUpdateShowUpTo49PerPageInGallery(bool) {}
    virtual void OnAutoSwitchSpeakerNotification(bool /*supported*/, bool /*enabled*/) {}
    virtual void OnVideoOrderNotification(const VideoOrderInfo &) {}
    virtual void OnDynamicLayoutOptionNotification(DynamicLayoutType) {}
    virtual void OnConfidenceMonitorNotification(const ConfidenceMonitorInfo &) {}
    virtual void OnChangeAttendeeViewNotification(AttendeeViewLayoutType) {}
    virtual void OnAttendeeViewLayoutEnableShareContentOnlyNotification(bool /*supported*/, bool /*enabled*/) {}
    virtual void OnUpdateGalleryGridSelectionNotification(bool /*enabled*/, unsigned int /*row*/,
                                                          unsigned int /*column*/) {}
    virtual void OnScreenLayoutStatusNotification(const ScreenLayoutStatus &) {}
    virtual void OnThumbnailsPositionNotification(ThumbnailsPositionType) {}
};

class IMeetingViewLayoutHelper {
public:
    virtual ~IMeetingViewLayoutHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingViewLayoutHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingViewLayoutHelperSink *sink) = 0;
    virtual KRCSDKError UpdateVideoLayoutStyle(VideoLayoutStyle style) = 0;
    virtual KRCSDKError ControlVideoPosition(VideoThumbPosition position, VideoThumbSize size) = 0;
    // forward: the next page (true) or the previous one.
    virtual KRCSDKError TurnVideoPage(bool forward, PageVideoType pageVideoType) = 0;
    virtual KRCSDKError SwitchToFloatingShareForSingleScreen(bool floatingShare) = 0;
    // Untouched unless 0 is returned.
    virtual KRCSDKError IsSupportShowNonVideoParticipants(bool &support) = 0;
    virtual KRCSDKError ShowNonVideoParticipants(bool show) = 0;
    virtual KRCSDKError EnableShowUpTo49PerPageInGallery(bool enable) = 0;
    virtual KRCSDKError EnableAutoSwitchSpeaker(bool enable) = 0;
    virtual KRCSDKError SelectVideoOrder(VideoOrderType type) = 0;
    virtual KRCSDKError SetDynamicLayoutOption(DynamicLayoutType type) = 0;
    virtual KRCSDKError SetConfidenceMonitorLayout(ConfidenceMonitorLayoutType layout) = 0;
    virtual KRCSDKError ChangeAttendeeView(AttendeeViewLayoutType layout) = 0;
    // A gallery of row by column tiles.
    virtual KRCSDKError SelectGalleryGrid(unsigned int row, unsigned int column) = 0;
    virtual KRCSDKError ExpandConfSelfVideo(bool expand) = 0;
    virtual KRCSDKError SetScreenLayout(MeetingScreen screenIndex, ScreenLayoutSourceType layout) = 0;
    virtual KRCSDKError SetShareContentOnly(bool enable) = 0;
    virtual KRCSDKError ShowScreenIndex(bool show) = 0;
    // Untouched unless 0 is returned; -1 (none) before the room reported a position.
    virtual KRCSDKError GetThumbnailsPosition(ThumbnailsPositionType &position) = 0;
    virtual KRCSDKError ChangeThumbnailsPosition(ThumbnailsPositionType type) = 0;
};

} // namespace KRCSDK
