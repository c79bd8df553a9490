#pragma once
// Parser of the channel "nnViewLayout": the room's wall view, video pages, thumbnail strip, gallery options, video
// order, dynamic layout, confidence monitor, speaker switching, attendee view, per-screen layouts and thumbnails
// position. Each handler posts one record and keeps nothing.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class MeetingResponseProto;
class MeetingWallViewStatus;
class PageUserVideosInfo;
class VideoThumbInfo;
class ScreenLayoutControlNOT;
class MeetingScreenControlInfo;
class MeetingScreenLayoutButtonInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCVideoLayoutStatus;
struct KRCVideoPageStatus;
struct KRCVideoThumbInfo;
struct KRCScreenLayoutStatus;
struct KRCScreenLayoutInfo;
struct KRCScreenLayoutCtrlInfo;

class KRCParserViewLayout : public KRCParser {
public:
    KRCParserViewLayout() : KRCParser(KRCChannel::kViewLayout) {}

    // Each posts its record and returns true; false at the first required part that is absent.
    int ParseUpdateWallviewStyleNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseVideoPageStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseVideoThumbInfoResponse(const wire::MeetingResponseProto &response) const;
    int ParseShowAudioParticipantsNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseShowMoreParticipantsInGalleryNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseVideoOrderNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseAutoSwitchSpeakerNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseDynamicLayoutOptionNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseConfidenceMonitorNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseChangeAttendeeViewNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseGalleryGridSelectionNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseScreenLayoutControlNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseThumbnailsPositionNotification(const wire::MeetingNotificationProto &notification) const;

    KRCVideoLayoutStatus ParseMeetingWallViewStatus(const us::kalo::kalopresence::MeetingWallViewStatus &in) const;
    // False (out untouched) without the first- and last-page flags.
    int ParsePageUserVideosInfo(const us::kalo::kalopresence::PageUserVideosInfo &in, KRCVideoPageStatus &out) const;
    KRCVideoThumbInfo ParseVideoThumbInfo(const us::kalo::kalopresence::VideoThumbInfo &in) const;
    KRCScreenLayoutStatus
    ParseMeetingScreenLayoutStatus(const us::kalo::kalopresence::ScreenLayoutControlNOT &in) const;
    KRCScreenLayoutInfo ParseMeetingScreenControlInfo(const us::kalo::kalopresence::MeetingScreenControlInfo &in) const;
    KRCScreenLayoutCtrlInfo
    ParseMeetingScreenLayoutButtonInfo(const us::kalo::kalopresence::MeetingScreenLayoutButtonInfo &in) const;
};

} // namespace KRC
