#pragma once
// Parser of the channel "nnMeetingControl": the running meeting's controls (meeting lock, top
// banner, the prompt to share one's pronouns, live stream, archiving, focus mode, hi-fi music mode,
// the phone's automatic call recording, claim-and-save of assets). It keeps no state between
// messages: a notice that repeats the current state is posted again.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class LiveStreamStatusInfo;
class ArchivingStatusInfo;
class KaloPhoneACRStatusInfo;
class HiFiMusicMode;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCLiveStreamStatusInfo;
struct KRCArchivingStatusInfo;
struct KRCHiFiMusicModeInfo;

class KRCParserMeetingControl : public KRCParser {
public:
    KRCParserMeetingControl() : KRCParser(KRCChannel::kMeetingControl) {}

    // Each returns 1 when it posted the message, 0 when a required part is absent.
    int ParseLockMeetingNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseDisplayTopBannerNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseShareMyPronounsNotification(const wire::MeetingNotificationProto &notification) const;
    // Posts even when it returns 0 (nothing usable or an info without its flag).
    int ParseLiveStreamStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseArchivingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseFocusModeNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseHiFiMusicModeNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseKaloPhoneACRStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseClaimAndSaveAssetsNotification(const wire::MeetingNotificationProto &notification) const;

    // Converters the meeting snapshot shares; 1 when converted, 0 when the in-progress flag is absent.
    int ParseLiveStreamStatusInfo(const wire::LiveStreamStatusInfo &in, KRCLiveStreamStatusInfo &out) const;
    int ParseArchivingStatusInfo(const wire::ArchivingStatusInfo &in, KRCArchivingStatusInfo &out) const;
    int ParseKaloPhoneACRStatusInfo(const wire::KaloPhoneACRStatusInfo &in, KRCArchivingStatusInfo &out) const;
    KRCHiFiMusicModeInfo ParseHiFiMusicModeInfo(const wire::HiFiMusicMode &in) const;

    // The core focus-mode status of a wire one: on 0 gives 2, ending 1 gives 1, anything else 0.
    static int32_t FocusModeStatusFromWire(int wire);
};

} // namespace KRC
