#pragma once
// The view layout of the room's meeting: layout style, gallery pages and grid, the thumbnail strip, video order,
// dynamic layout, confidence monitor, attendee view and per-screen layouts. Each operation is one meeting request;
// true when the room session took it.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCScreenLayoutRecords.h"
#include "Util/KRCSharingEnums.h"
#include "Util/KRCViewLayoutRecords.h"

namespace KRC {

class KRCRequestViewLayout : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool UpdateVideoLayoutStyle(KRCVideoLayoutStyle style);
    bool SelectGalleryGrid(unsigned row, unsigned column);
    bool TurnVideoPage(int forward, KRCPageVideoType type);
    bool ControlVideoPosition(KRCVideoThumbPosition position, KRCVideoThumbSize size);
    bool SwitchToFloatingShareForSingleScreen(int floatingShare);
    bool EnableShowUpTo49PerPageInGallery(int enable);
    bool SelectVideoOrder(KRCVideoOrderType order);
    bool SetDynamicLayoutOption(KRCDynamicLayoutType type);
    bool SetConfidenceMonitorLayout(KRCConfidenceMonitorLayout layout);
    bool EnableAutoSwitchSpeaker(int enable);
    bool ChangeAttendeeView(KRCAttendeeViewLayout layout);
    bool ShowAudioParticipants(int show);
    bool SetScreenLayout(KRCMeetingScreen screen, KRCScreenLayout layout);
    bool SetShareContentOnly(int enable);
    bool ShowScreenIndex(int show);
    bool ChangeThumbnailsPosition(KRCThumbnailsPositionType position);
};

} // namespace KRC
