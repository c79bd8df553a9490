#pragma once
// The view layout operations of the room's meeting as the public layer calls them, and the questions it asks
// before it calls them. Requests return true when they were handed to the room session.

#include <memory>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCViewLayoutHelperSink.h"

namespace KRC {

class IKRCViewLayoutHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCViewLayoutHelperSink> sink) = 0;
    virtual bool TurnVideoPage(int forward, KRCPageVideoType type) = 0;
    virtual bool UpdateVideoLayoutStyle(KRCVideoLayoutStyle style) = 0;
    virtual bool SelectGalleryGrid(unsigned row, unsigned column) = 0;
    virtual bool SwitchToFloatingShareForSingleScreen(int floatingShare) = 0;
    virtual bool ControlVideoPosition(KRCVideoThumbPosition position, KRCVideoThumbSize size) = 0;
    virtual bool EnableShowUpTo49PerPageInGallery(int enable) = 0;
    virtual bool SelectVideoOrder(KRCVideoOrderType order) = 0;
    virtual bool SetDynamicLayoutOption(KRCDynamicLayoutType type) = 0;
    virtual bool SetConfidenceMonitorLayout(KRCConfidenceMonitorLayout layout) = 0;
    virtual bool EnableAutoSwitchSpeaker(int enable) = 0;
    virtual bool ChangeAttendeeView(KRCAttendeeViewLayout layout) = 0;
    virtual bool ShowAudioParticipants(int show) = 0;
    virtual bool SetScreenLayout(KRCMeetingScreen screen, KRCScreenLayout layout) = 0;
    virtual bool SetShareContentOnly(int enable) = 0;
    virtual bool ShowScreenIndex(int show) = 0;
    virtual bool ChangeThumbnailsPosition(KRCThumbnailsPositionType position) = 0;
    virtual bool IsSupportAutoSwitchSpeaker() = 0;
    virtual bool IsSupportShowUpTo49PerPageInGallery() = 0;
    virtual bool CanChangeAttendeeViewLayoutType() = 0;
    virtual bool IsSupportVideoOrder() = 0;
    virtual bool IsSupportSelectGalleryGrid() = 0;
    virtual bool HasScreenInWallView() = 0;
    virtual bool HasScreenInGallery() = 0;
    virtual bool HasScreenInImmersive() = 0;
    virtual bool HasScreenInFloatingVideoStrip() = 0;
    virtual bool HasScreenInDynamicLayout() = 0;
    virtual bool HasScreenInFloatingShareContent() = 0;
};

} // namespace KRC
