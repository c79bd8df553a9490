#pragma once
// Parser of the channel "nnMeetingControl": the running meeting's controls (meeting lock, top
// banner, the prompt to share one's pronouns, live stream, archiving, focus mode, hi-fi music mode,
// the phone's automatic call recording, claim-and-save of assets). It keeps no state between
// messages: a notice that repeats the current state is posted again.

#include "Parser/KRCParser.h"
#include "Util/KRCRoomDisplayRecords.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class LiveStreamStatusInfo;
class ArchivingStatusInfo;
class KaloPhoneACRStatusInfo;
class HiFiMusicMode;
class MeetingSummaryInfo;
class MeetingQueryInfo;
class VeritorInfo;
class VeritorNoticeInfo;
class VeritorHostCohostInfo;
class VeritorFeatureItem;
class AppSignalingNOT_AppList;
class AppSignalingNOT_AppAccessedUserList;
class AppSignalingNOT_AppPermissionLink;
class SignalingAppInfo;
class SignalingAppInfo_AccessedUser;
enum EnableVRTStrategy : int;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCLiveStreamStatusInfo;
struct KRCArchivingStatusInfo;
struct KRCHiFiMusicModeInfo;
struct KRCMeetingSummaryInfo;
struct KRCMeetingQueryInfo;
struct KRCVeritorInfo;
struct KRCVeritorNoticeInfo;
struct KRCVeritorHostCohostInfo;
struct KRCVeritorFeatureItem;
struct KRCSignalingAppList;
struct KRCSignalingAppAccessedUserList;
struct KRCSignalingAppPermissionLink;
struct KRCSignalingAppInfo;
struct KRCSignalingAppAccessedUser;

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

    // The meeting assistant's notices and in-meeting app signaling; 1 when posted, 0 when a required
    // part is absent or the type or action is unknown.
    int ParseSmartSummaryNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseMeetingQueryNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseSetNotificationEmailNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseVeritorNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseAppSignalingNotification(const wire::MeetingNotificationProto &notification) const;

    KRCMeetingSummaryInfo ParseMeetingSummaryInfo(const wire::MeetingSummaryInfo &in) const;
    // 0 to 3 pass unchanged; anything else is logged and gives 0.
    KRCVeritorEnableAIStrategy ParseVeritorEnableAIStrategy(wire::EnableVRTStrategy strategy) const;
    // 1 when converted, 0 at the first absent required flag (what was copied before stays in out).
    int ParseMeetingQueryInfo(const wire::MeetingQueryInfo &in, KRCMeetingQueryInfo &out) const;
    KRCVeritorInfo ParseVeritorInfo(const wire::VeritorInfo &in) const;
    KRCVeritorNoticeInfo ParseVeritorNoticeInfo(const wire::VeritorNoticeInfo &in) const;
    KRCVeritorHostCohostInfo ParseVeritorHostCohostInfo(const wire::VeritorHostCohostInfo &in) const;
    // 0 for an item without its ID.
    int ParseVeritorFeatureItem(const wire::VeritorFeatureItem &in, KRCVeritorFeatureItem &out) const;
    int ParseAppList(const wire::AppSignalingNOT_AppList &in, KRCSignalingAppList &out) const;
    // 0 (out untouched) when the app id is absent.
    int ParseAppAccessedUserList(const wire::AppSignalingNOT_AppAccessedUserList &in,
                                 KRCSignalingAppAccessedUserList &out) const;
    int ParseAppPermissionLink(const wire::AppSignalingNOT_AppPermissionLink &in,
                               KRCSignalingAppPermissionLink &out) const;
    int ParseSignalingAppInfo(const wire::SignalingAppInfo &in, KRCSignalingAppInfo &out) const;
    int ParseAccessedUser(const wire::SignalingAppInfo_AccessedUser &in, KRCSignalingAppAccessedUser &out) const;

    // Converters the meeting snapshot shares; 1 when converted, 0 when the in-progress flag is absent.
    int ParseLiveStreamStatusInfo(const wire::LiveStreamStatusInfo &in, KRCLiveStreamStatusInfo &out) const;
    int ParseArchivingStatusInfo(const wire::ArchivingStatusInfo &in, KRCArchivingStatusInfo &out) const;
    int ParseKaloPhoneACRStatusInfo(const wire::KaloPhoneACRStatusInfo &in, KRCArchivingStatusInfo &out) const;
    KRCHiFiMusicModeInfo ParseHiFiMusicModeInfo(const wire::HiFiMusicMode &in) const;
};

} // namespace KRC
