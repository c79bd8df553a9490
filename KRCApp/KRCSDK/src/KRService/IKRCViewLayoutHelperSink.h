#pragma once
// What the view layout helper tells the public layer: every layout report of the room, after it was stored.

#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCMeetingFeatureRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCScreenLayoutRecords.h"
#include "Util/KRCViewLayoutRecords.h"

namespace KRC {

class IKRCViewLayoutHelperSink {
public:
    virtual ~IKRCViewLayoutHelperSink() = default;
    virtual void OnUpdateVideoThumbInfo(const KRCVideoThumbInfo & /*info*/) {}
    virtual void OnUpdateWallviewStyleNotification(const KRCUpdateWallviewNot & /*value*/) {}
    virtual void OnUpdateVideoPageStatusNotification(const KRCVideoPageStatus & /*status*/) {}
    virtual void OnUpdateShowUpTo49PerPageInGallery(int /*show*/) {}
    virtual void OnVideoOrderNotification(const KRCVideoOrderInfo & /*info*/) {}
    virtual void OnDynamicLayoutOptionNotification(const KRCDynamicLayoutOption & /*info*/) {}
    virtual void OnConfidenceMonitorNotification(const KRCConfidenceMonitorInfo & /*info*/) {}
    virtual void OnAutoSwitchSpeakerNotification(const KRCAutoSwitchSpeakerNot & /*notice*/) {}
    virtual void OnChangeAttendeeViewNotification(const KRCChangeAttendeeViewNot & /*notice*/) {}
    virtual void OnUpdateIsAudioParticipantsShowedNotification(int /*shown*/) {}
    virtual void OnUpdateGalleryGridSelectionNotification(const KRCGalleryGridSelectionNot & /*selection*/) {}
    virtual void OnScreenLayoutControlNotification(const KRCScreenLayoutControlNOT & /*notice*/) {}
    virtual void OnThumbnailsPositionNotification(KRCThumbnailsPositionType /*position*/) {}
};

} // namespace KRC
