#pragma once
// Parser of the channel "nnVideo": the room's own video, a participant's video muted or unmuted, the host's request
// to start video, the pin status of the room's screens, spotlight, the attendees' video permission, hidden full-room
// views, the request to mirror a companion room's self view, and the professional-AV output settings.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTRequestProto;
class PTNotificationProto;
class MeetingNotificationProto;
class MeetingScreenStatusForPinNOT;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserVideo : public KRCParser {
public:
    KRCParserVideo() : KRCParser(KRCChannel::kVideo) {}

    // Each returns 1 when it posted, 0 (after a level-3 line naming the missing field) when it did not.
    int ParseUpdateMyVideoNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseMuteUserVideoNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseVideoRequestUnmuteByhostNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseScreenStatusUpdateForPinNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseKRWScreenStatusUpdateForPinNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseSpotlightStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseAllowAttendeesStartVideoNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseHideFullRoomViewNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseMirrorSelfVideoReq(const wire::PTRequestProto &request) const;
    // Posts a KRCProAVOutputSettingsNoti ("KRCPtEventProAVOutputSettings", kind 1) whenever the payload is there;
    // a part that is absent or does not convert is left absent.
    int ParseProAVOutputSettingsNotification(const wire::PTNotificationProto &notification) const;

    // Converts and posts the pin status of the room's screens (isKRW: the screens of a room whiteboard device).
    void ParseMeetingScreenStatusForPinNotification(const wire::MeetingScreenStatusForPinNOT &status, int isKRW) const;
};

} // namespace KRC
