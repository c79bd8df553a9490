/*
 * Converts the room's video messages into KRC records and posts each under its event key through
 * ParseDone. The notification handlers share one pattern: check that the sub-message and its
 * required fields are present, log and return 0 if not, otherwise build a local record, post it
 * and return 1. Both pin-status handlers feed one converter, which tells the two kinds of screens
 * apart by a flag. The two professional-AV converters at the top are defined on the base class
 * KRCParser and fill a record given by the caller, who must drop it when they return 0. The
 * handlers are const and keep nothing between calls.
 */
#include "Parser/KRCParserVideo.h"

#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCProAVOutputSettingsNoti.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCScreenPinRecords.h"

namespace KRC {

namespace {

// Why a screen cannot show pinned video when the room does not say: from the screen's layout.
int CanNotPinVideoReasonFromLayout(int layout) {
    // Takes the converted layout number, not the wire value. For example, layout 5 gives reason 7
    // and layout 3 gives reason 1, while an unlisted number such as 4 gives 0.
    switch (layout) {
    case 3: // spotlight
        return 1;
    case 5: // shared content
        return 7;
    case 6: // background image
        return 2;
    case 7: // local view
        return 8;
    case 8: // immersive view
        return 6;
    default: // video wall and every other layout
        return 0;
    }
}

} // namespace

// The first four switches are required and the rest is optional. The checks run in order and the
// first missing field ends the conversion, so on a return of 0 the record may already be partly
// filled and must not be used.
int KRCParser::ParseProAVVideoOverlaySettings(const wire::ProAVVideoOverlaySettings &in,
                                              KRCProAVVideoOverlaySettings &out) const {
    if (!KRC_REQUIRE(in, enable_show_active_speaker_green_outline, out.isActiveSpeakerGreenOutlineEnabled,
                     "enable_show_active_speaker_green_outline is absent"))
        return 0;
    if (!KRC_REQUIRE(in, enable_show_reaction_icons, out.isReactionIconsEnabled,
                     "enable_show_reaction_icons is absent"))
        return 0;
    if (!KRC_REQUIRE(in, enable_show_raise_hand_icon, out.isRaiseHandIconEnabled,
                     "enable_show_raise_hand_icon is absent"))
        return 0;
    if (!KRC_REQUIRE(in, enable_show_name_strap, out.isNameStrapEnabled, "enable_show_name_strap is absent")) return 0;
    if (in.has_name_strap_position()) {
        const int position = in.name_strap_position();
        // A position outside 0 to 2 is dropped without failing: the record keeps its initial
        // position and the result is still 1.
        if (position >= 0 && position <= 2)
            out.nameStrapPosition = static_cast<KRCProAVVideoNameStrapPosition>(position);
    }
    // From here on an absent field leaves the member as constructed, so a receiver can be given
    // overlay settings in which these two were never set.
    if (in.has_enable_show_mute_icon()) out.isMuteIconEnabled = in.enable_show_mute_icon();
    if (in.has_enable_show_poll_overlay()) out.isPollOverlayEnabled = in.enable_show_poll_overlay();
    return 1;
}

// Only the presence of the type is required, not that its value is known. With a type of 5 the
// method still returns 1, and unassignmentType keeps its initial value.
int KRCParser::ParseProAVUnassignedBehavior(const wire::ProAVUnassignedBehavior &in,
                                            KRCProAVUnassignedBehavior &out) const {
    if (!in.has_unassignment_type()) {
        KRC_LOG(3) << "unassignment_type is absent ";
        return 0;
    }
    const int type = in.unassignment_type();
    if (type == 0 || type == 1) out.unassignmentType = static_cast<KRCProAVUnassignedBehaviorType>(type);
    if (in.has_wallpaper_index()) out.wallpaperIndex = in.wallpaper_index();
    if (in.has_room_type()) {
        const int room = in.room_type();
        // Room types other than 0, 1 and 2 are ignored in the same way, so no number outside the
        // enum is cast.
        if (room >= 0 && room <= 2) out.roomType = static_cast<KRCProAVWallpaperRoomType>(room);
    }
    return 1;
}

int KRCParserVideo::ParseUpdateMyVideoNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_update_my_video()) {
        KRC_LOG(3) << "updateMyVideo is absent ";
        return 0;
    }
    // The status is checked apart from its enclosing message, because a present sub-message may
    // still lack it and would then be read as a default status.
    if (!notification.update_my_video().has_status()) {
        KRC_LOG(3) << "status is absent ";
        return 0;
    }
    ParseDone(KRCMeetingEventUpdateMyVideo, "KRCMeetingEventUpdateMyVideo", KRCRoomMessageTypeNotification,
              ParseMeetingVideoStatus(notification.update_my_video().status()));
    return 1;
}

// Both the user and the status are needed, since a status without its participant could not be
// assigned to anyone. Nothing is posted until both checks have passed.
int KRCParserVideo::ParseMuteUserVideoNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_mute_user_video()) {
        KRC_LOG(3) << "muteUserVideo is absent ";
        return 0;
    }
    const wire::MuteUserVideoNOT &in = notification.mute_user_video();
    if (!in.has_user_id()) {
        KRC_LOG(3) << "userId is absent ";
        return 0;
    }
    if (!in.has_status()) {
        KRC_LOG(3) << "status is absent ";
        return 0;
    }
    KRCMTMeetingMuteUserVideoNot noti;
    noti.userId = in.user_id();
    noti.videoStatus = ParseMeetingVideoStatus(in.status());
    KRC_LOG(2) << "parse MuteUserVideoNOT done, noti : " << noti;
    ParseDone(KRCMeetingEventMuteUserVideo, "KRCMeetingEventMuteUserVideo", KRCRoomMessageTypeNotification, noti);
    return 1;
}

int KRCParserVideo::ParseVideoRequestUnmuteByhostNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_video_request_unmute_byhost()) {
        KRC_LOG(3) << "video request unmute byhost notification is absent ";
        return 0;
    }
    if (!notification.video_request_unmute_byhost().has_user_id()) {
        KRC_LOG(3) << "user_id is absent ";
        return 0;
    }
    // The event carries the bare user id as an int, not a record.
    const int userId = notification.video_request_unmute_byhost().user_id();
    ParseDone(KRCMeetingEventVideoRequestUnmuteByHost, "KRCMeetingEventVideoRequestUnmuteByHost",
              KRCRoomMessageTypeNotification, userId);
    return 1;
}

int KRCParserVideo::ParseScreenStatusUpdateForPinNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_screen_status_for_pin()) {
        KRC_LOG(3) << "screen status for pin is absent ";
        return 0;
    }
    // The shared converter returns nothing and posts in every case, so success here depends only
    // on the presence of the sub-message. The 0 marks the room's own screens.
    ParseMeetingScreenStatusForPinNotification(notification.meeting_screen_status_for_pin(), 0);
    return 1;
}

int KRCParserVideo::ParseKRWScreenStatusUpdateForPinNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_krw_meeting_screen_status_for_pin()) {
        KRC_LOG(3) << "KRW screen status for pin is absent ";
        return 0;
    }
    // Posts the same event as the handler above; receivers tell the two apart by the isKRW member
    // of each screen.
    ParseMeetingScreenStatusForPinNotification(notification.krw_meeting_screen_status_for_pin(), 1);
    return 1;
}

// Builds one KRCPinStatusOfScreen for each wire entry, in wire order, and posts them all in one
// event. An empty status list is posted too, as an empty list; since the isKRW mark sits on the
// screens, such an event does not say which kind it was for.
void KRCParserVideo::ParseMeetingScreenStatusForPinNotification(const wire::MeetingScreenStatusForPinNOT &status,
                                                                int isKRW) const {
    KRC_LOG(2) << "is screen status of KRW = " << isKRW;
    KRCMTUpdateScreenStatueForPinNot noti;
    for (const wire::MeetingScreenStatusForPin &in : status.pin_status_list()) {
        KRCPinStatusOfScreen screen;
        screen.screenIndex = ParseMeetingScreen(in.screen_index());
        // Only for the room's own screens are the video pin fields read. For a KRW screen they get
        // fixed values, pinnedUserIDs stays empty, and what the wire holds in those fields is
        // ignored; the share fields further down are read for both kinds.
        if (isKRW == 0) {
            screen.canBePinned = in.can_be_pinned();
            screen.screenLayout = static_cast<KRCScreenLayout>(ParseScreenLayout(in.screen_layout()));
            for (const int32_t id : in.pinned_user_ids())
                screen.pinnedUserIDs.push_back(static_cast<uint32_t>(id));
            // The single id is a fallback for messages that do not fill the list. Ids 7 and 9 with
            // a single id of 7 give 7, 9; an empty list with a single id of 7 gives 7. Testing for
            // an empty list first keeps the same user from being entered twice.
            if (screen.pinnedUserIDs.empty() && in.has_pinned_user_id())
                screen.pinnedUserIDs.push_back(static_cast<uint32_t>(in.pinned_user_id()));
            KRC_LOG(2) << "screen " << screen.screenIndex << " layout = " << static_cast<int>(screen.screenLayout)
                       << ", canBePinned = " << screen.canBePinned
                       << ", pinned users count = " << screen.pinnedUserIDs.size();
        } else {
            screen.canBePinned = 0;
            // The layout must be set in this branch as well, because the pin reason below may be
            // derived from it.
            screen.screenLayout = KRCScreenLayoutActiveVideo;
        }
        // Absent reads as false, so a message without this field says that no share can be pinned.
        screen.canPinShare = in.has_can_pin_share() && in.can_pin_share();
        // Reason 2 is the only one passed on; an absent field and every other number become the
        // unknown reason.
        screen.canNotPinShareReason = (in.has_can_not_pin_share_reason() && in.can_not_pin_share_reason() == 2)
                                          ? KRCCanNotPinShareReasonContentOnly
                                          : KRCCanNotPinShareReasonUnknown;
        // 0 stands for no id given, so a receiver cannot tell an absent id from one sent as 0.
        screen.pinnedShareUserID = in.has_pinned_share_user_id() ? in.pinned_share_user_id() : 0;
        KRC_LOG(2) << "share source type = " << in.share_source_type() << ", canPinShare = " << screen.canPinShare
                   << ", reason = " << static_cast<int>(screen.canNotPinShareReason);
        if (in.has_pinned_share_user_id()) KRC_LOG(2) << "pinned share user id = " << screen.pinnedShareUserID;
        screen.isThumbnailScreen = in.has_is_thumbnail_screen() && in.is_thumbnail_screen();
        if (in.has_is_thumbnail_screen()) KRC_LOG(2) << "is thumbnail screen = " << screen.isThumbnailScreen;
        screen.isWebinarLiveFeedScreen = in.has_is_webinar_live_feed_screen() && in.is_webinar_live_feed_screen();
        if (in.has_is_webinar_live_feed_screen())
            KRC_LOG(2) << "is webinar live feed screen = " << screen.isWebinarLiveFeedScreen;
        const int why = in.why_can_not_pin_video();
        if (in.has_why_can_not_pin_video()) KRC_LOG(2) << "why can not pin video = " << why;
        // The room's own reason wins when it lies in 1 to 8; otherwise the reason comes from the
        // layout. With layout 5, a sent reason of 3 stays 3, while a sent 0, a sent 9 or no reason
        // gives 7. This has to follow the assignment of screenLayout above.
        screen.whyCanNotPinVideo = static_cast<KRCCanNotPinVideoReason>(
            in.has_why_can_not_pin_video() && why >= 1 && why <= 8
                ? why
                : CanNotPinVideoReasonFromLayout(static_cast<int>(screen.screenLayout)));
        // Absence is marked with -1 here, not with 0 as for the ids, so it stays apart from a
        // share type of 0.
        screen.pinnedShareType = in.has_share_type() ? ParseShareType(in.share_type()) : -1;
        // The list elements arrive as plain ints and are cast back to the wire enum, so that they
        // go through the same conversion as the single share type.
        for (const int type : in.share_types())
            screen.shareTypes.push_back(static_cast<uint32_t>(ParseShareType(wire::ShareSource_ShareType(type))));
        const int sourceType = in.share_source_type();
        // Source types 1 to 6 are kept; 0, 7 or an absent field give 0.
        screen.shareSourceType = static_cast<KRCShareSourceType>(
            in.has_share_source_type() && sourceType >= 1 && sourceType <= 6 ? sourceType : 0);
        screen.isKRW = isKRW;
        screen.pinnedShareSourceID = in.has_pinned_share_source_id() ? in.pinned_share_source_id() : 0;
        if (in.has_pinned_share_source_id()) KRC_LOG(2) << "pinned share source id = " << screen.pinnedShareSourceID;
        // The screen is moved into the list, so this must stay the last step of the loop body.
        noti.pinStatusList.push_back(std::move(screen));
    }
    // A warning belongs to the whole notice, not to one screen, and is taken only for the room's
    // own screens. For a KRW notice warningType stays as constructed, even if the wire carries
    // one.
    if (isKRW == 0 && status.has_warning_type()) {
        const int warning = status.warning_type();
        // Numbers from 6 upward fall back to 0, which the next line treats as no warning to log: a
        // 5 is kept and logged, a 6 is stored as 0.
        noti.warningType = static_cast<KRCPinShareWarningType>(warning < 6 ? warning : 0);
        if (noti.warningType.Get() != 0)
            KRC_LOG(2) << "pin share warning: " << StringFromPinShareWarningType(noti.warningType.Get()).c_str();
    }
    ParseDone(KRCMeetingEventUpdateScreenStatueForPin, "KRCMeetingEventUpdateScreenStatueForPin",
              KRCRoomMessageTypeNotification, std::move(noti));
}

int KRCParserVideo::ParseSpotlightStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_spotlight_status()) {
        KRC_LOG(3) << "spotlight status notification is absent ";
        return 0;
    }
    if (!notification.spotlight_status().has_spotlight_status()) {
        KRC_LOG(3) << "spotlight status is absent ";
        return 0;
    }
    KRCSpotlightStatus status;
    // The inherited converter decides whether the status is usable; if it reports failure, nothing
    // is posted and the half-built record is dropped.
    if (!ParseSpotlightStatus(notification.spotlight_status().spotlight_status(), status)) return 0;
    ParseDone(KRCMeetingEventSpotlightStatus, "KRCMeetingEventSpotlightStatus", KRCRoomMessageTypeNotification,
              std::move(status));
    return 1;
}

int KRCParserVideo::ParseAllowAttendeesStartVideoNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_allow_attendees_start_video()) {
        KRC_LOG(3) << "allow_attendees_start_video is absent ";
        return 0;
    }
    // Checked apart from the message, because an absent permission would otherwise be read as a
    // default and posted as if the host had set it.
    if (!notification.allow_attendees_start_video().has_can_attendees_start_video()) {
        KRC_LOG(3) << "can_attendees_start_video is absent ";
        return 0;
    }
    // The flag is turned into an int of 1 or 0, and that int is the whole payload of the event.
    const int allow = notification.allow_attendees_start_video().can_attendees_start_video() ? 1 : 0;
    KRC_LOG(2) << "parsing AllowAttendeesStartVideo, " << (allow ? "" : "not ") << "allow attendees start video";
    ParseDone(KRCMeetingEventAllowAttendeesStartVideo, "KRCMeetingEventAllowAttendeesStartVideo",
              KRCRoomMessageTypeNotification, allow);
    return 1;
}

int KRCParserVideo::ParseHideFullRoomViewNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_hide_full_room_view()) {
        KRC_LOG(3) << "hide_full_room_view is absent ";
        return 0;
    }
    const auto &ids = notification.hide_full_room_view().user_ids();
    // Copies the ids out of the wire message, so the posted vector does not depend on the lifetime
    // of the notification. An empty list is no error: an empty vector is posted and the result is
    // 1.
    std::vector<int> userIDs(ids.begin(), ids.end());
    KRC_LOG(2) << "parsing HideFullRoomViewNotification, userIDs count = " << userIDs.size();
    ParseDone(KRCMeetingEventHideFullRoomView, "KRCMeetingEventHideFullRoomView", KRCRoomMessageTypeNotification,
              std::move(userIDs));
    return 1;
}

// Only the companion room's id is required, as it says whose self view is meant; every other field
// has a substitute when it is absent.
int KRCParserVideo::ParseMirrorSelfVideoReq(const wire::PTRequestProto &request) const {
    if (!request.has_mirror_my_video()) {
        KRC_LOG(3) << "mirror_my_video is absent ";
        return 0;
    }
    const wire::MirrorSelfVideREQ &in = request.mirror_my_video();
    if (!in.has_companion_kr_id()) {
        KRC_LOG(3) << "companion_kr_id is absent ";
        return 0;
    }
    KRCMirrorSelfVideoReq req;
    req.companionKRID = in.companion_kr_id();
    req.deviceID = in.has_device_id() ? Pmx::CStringT<char>(in.device_id()) : Pmx::CStringT<char>();
    // An absent flag counts as mirrored, so only an explicit false yields 0.
    req.isMirrored = in.has_is_mirrored() ? in.is_mirrored() : 1;
    // The wire numbers are remapped, not copied: 0 stays 0, 1 becomes 2, and every other number as
    // well as an absent field becomes 1. Casting the wire value directly would swap meanings for 1
    // and 2.
    if (!in.has_camera_control_type())
        req.cameraControlType = 1;
    else
        req.cameraControlType = in.camera_control_type() == 0 ? 0 : in.camera_control_type() == 1 ? 2 : 1;
    KRC_LOG(2) << "parse MirrorSelfVideoReq Done, MirrorSelfVideoReq = " << req;
    ParseDone(KRCPtEventMirrorSelfVideo, "KRCPtEventMirrorSelfVideo", KRCRoomMessageTypeRequest, req);
    return 1;
}

int KRCParserVideo::ParseProAVOutputSettingsNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_proav_output_settings()) {
        KRC_LOG(3) << "proav_output_settings is absent ";
        return 0;
    }
    const wire::ProAVOutputSettingsNOT &in = notification.proav_output_settings();
    KRCProAVOutputSettingsNoti noti;
    // Each part is converted into its own local and assigned only on success. A conversion that
    // stops midway therefore never leaves a half-filled part in the posted record, and a failure
    // of one part does not affect the other.
    if (in.has_overlay_settings()) {
        KRCProAVVideoOverlaySettings overlay;
        if (ParseProAVVideoOverlaySettings(in.overlay_settings(), overlay)) {
            KRC_LOG(2) << "parse ProAVVideoOverlaySettings done, video overlay settings : " << overlay;
            noti.overlaySettings = overlay;
        }
    }
    if (in.has_unassigned_behavior()) {
        KRCProAVUnassignedBehavior behavior;
        if (ParseProAVUnassignedBehavior(in.unassigned_behavior(), behavior)) {
            KRC_LOG(2) << "parse ProAVUnassignedBehavior done, unassigned behavior : " << behavior;
            noti.unassignedBehavior = behavior;
        }
    }
    // Reached even when both parts are absent or failed, so receivers must test each part before
    // using it. The message arrives as a notification but is posted with the request type.
    ParseDone(KRCPtEventProAVOutputSettings, "KRCPtEventProAVOutputSettings", KRCRoomMessageTypeRequest, noti);
    return 1;
}

} // namespace KRC
