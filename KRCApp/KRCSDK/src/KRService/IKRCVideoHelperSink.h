#pragma once
// What the video helper tells the public layer, each right after the value was stored in the room's context: the
// room's own video, a participant's video muted or unmuted, the host's request to start video, the pin status of the
// screens, spotlight, the attendees' video permission, hidden full-room views, and the professional-AV outputs'
// confirmed overlay settings and unassigned-output behaviour.

#include <vector>

#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCScreenPinRecords.h"

namespace KRC {

class IKRCVideoHelperSink {
public:
    virtual ~IKRCVideoHelperSink() = default;
    virtual void OnUpdateMyVideoNotification(const KRCVideoStatus & /*status*/) {}
    virtual void OnMuteUserVideoNotification(const KRCMTMeetingMuteUserVideoNot & /*note*/) {}
    virtual void OnVideoRequestUnmuteByhostNotification(int /*userId*/) {}
    virtual void OnUpdateScreenStatusForPinNotification(const KRCMTUpdateScreenStatueForPinNot & /*note*/) {}
    virtual void OnSpotlightStatusNotification(const KRCSpotlightStatus & /*status*/) {}
    virtual void OnUpdateAllowAttendeesStartVideo(int /*allow*/) {}
    virtual void OnHideFullRoomViewNotification(const std::vector<int> & /*userIDs*/) {}
    virtual void OnProAVVideoOverlaySettingsNotification(const KRCProAVVideoOverlaySettings & /*settings*/) {}
    virtual void OnProAVUnassignedBehaviorNotification(const KRCProAVUnassignedBehavior & /*behavior*/) {}
};

} // namespace KRC
