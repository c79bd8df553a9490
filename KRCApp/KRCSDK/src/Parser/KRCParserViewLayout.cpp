/*
 * Converts what the room reports about its video layout, paging, thumbnails, gallery and screens
 * into KRC records and posts them. Small converters for wall view, page, thumbnail strip and
 * screen layout do the field work, and the handlers combine them, check the required fields, call
 * ParseDone and return 1, or return 0 without posting. Several fields are tri-state: a member left
 * unset means that the room did not say, which differs from a false. Enum numbers are mostly
 * narrowed to a known range before the cast, with a fallback for the rest. The methods are const,
 * and each call works on its own local record.
 */
#include "Parser/KRCParserViewLayout.h"

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingFeatureRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCScreenLayoutRecords.h"
#include "Util/KRCViewLayoutRecords.h"

namespace KRC {

// Cannot fail: whatever is missing becomes false or stays unset. Three members,
// canSwitchSpeakerview, canSwitchThumbnailView and canSwitchDynamicLayout, are set only when the
// room sent them, so a receiver can tell an unsupported option from one that is switched off.
KRCVideoLayoutStatus KRCParserViewLayout::ParseMeetingWallViewStatus(const wire::MeetingWallViewStatus &in) const {
    KRCVideoLayoutStatus out;
    // Folds presence and value into one flag, so an absent field reads as false whatever default
    // the wire schema gives it.
    auto present = [](bool has, bool value) { return has && value; };
    // These two are read without a presence check, so an absent field gives the wire field's
    // default.
    out.canSwitchWallview = in.can_switch_wallview();
    out.isInWallview = in.is_in_wallview();
    out.isInFloatingVideoStrip = present(in.has_is_in_floating_video_strip(), in.is_in_floating_video_strip());
    out.canAdjustFloatingVideo = present(in.has_can_adjust_floating_video(), in.can_adjust_floating_video());
    out.canSwitchFloatingShareContent =
        present(in.has_can_switch_floating_share_content(), in.can_switch_floating_share_content());
    out.isInFloatingShareContent = present(in.has_is_in_floating_share_content(), in.is_in_floating_share_content());
    out.canSwitchShareOnAllScreens =
        present(in.has_can_switch_share_on_all_screens(), in.can_switch_share_on_all_screens());
    out.isInShareOnAllScreens = present(in.has_is_in_share_on_all_screens(), in.is_in_share_on_all_screens());
    // Assigned only when present; going through the helper above would turn an absent field into
    // false and lose that difference.
    if (in.has_can_switch_speakerview()) out.canSwitchSpeakerview = in.can_switch_speakerview() ? 1 : 0;
    out.isInImmersive = present(in.has_is_in_immersive(), in.is_in_immersive());
    if (in.has_can_switch_thumbnail_view()) out.canSwitchThumbnailView = in.can_switch_thumbnail_view() ? 1 : 0;
    out.isInDynamicLayout = present(in.has_is_in_dynamic_layout(), in.is_in_dynamic_layout());
    if (in.has_can_switch_dynamic_layout()) out.canSwitchDynamicLayout = in.can_switch_dynamic_layout() ? 1 : 0;
    // The text is put together only when level 2 is on, which spares the string work otherwise.
    // Nothing in this block changes the result.
    if (logging::IsLevelOn(2)) {
        std::ostringstream line;
        line << "parsing MeetingWallViewStatus, canSwitchWallview = " << DumpBoolWord(out.canSwitchWallview)
             << ", isInWallview = " << DumpBoolWord(out.isInWallview)
             << ", isInFloatingVideoStrip = " << DumpBoolWord(out.isInFloatingVideoStrip)
             << ", canAdjustFloatingVideo = " << DumpBoolWord(out.canAdjustFloatingVideo)
             << ", canSwitchFloatingShareContent = " << DumpBoolWord(out.canSwitchFloatingShareContent)
             << ", isInFloatingShareContent = " << DumpBoolWord(out.isInFloatingShareContent)
             << ", canSwitchShareOnAllScreens = " << DumpBoolWord(out.canSwitchShareOnAllScreens)
             << ", isInShareOnAllScreens = " << DumpBoolWord(out.isInShareOnAllScreens) << ", canSwitchSpeakerview = "
             << DumpBoolWord(out.canSwitchSpeakerview.has_value() && out.canSwitchSpeakerview.value())
             << ", isInImmersive = " << DumpBoolWord(out.isInImmersive);
        // The thumbnail and dynamic-layout options are left out of the line when unset. The
        // speaker-view option above is always printed and shows false when unset, so the log alone
        // does not tell an absent value from a false one there.
        if (out.canSwitchThumbnailView.has_value())
            line << ", canSwitchThumbnailView = " << DumpBoolWord(out.canSwitchThumbnailView.value());
        line << ", isInDynamicLayout = " << DumpBoolWord(out.isInDynamicLayout);
        if (out.canSwitchDynamicLayout.has_value())
            line << ", canSwitchDynamicLayout = " << DumpBoolWord(out.canSwitchDynamicLayout.value());
        KRC_LOG(2) << line.str();
    }
    return out;
}

// Both page flags are required and are checked before anything is written, so on a return of 0 the
// caller's record is unchanged. The callers differ in what they do with a failure: some give up
// the whole notice, others drop only the page part.
int KRCParserViewLayout::ParsePageUserVideosInfo(const wire::PageUserVideosInfo &in, KRCVideoPageStatus &out) const {
    if (!in.has_is_first_page()) KRC_ABSENT("is_first_page");
    if (!in.has_is_last_page()) KRC_ABSENT("is_last_page");
    out.isInFirstPage = in.is_first_page();
    out.isInLastPage = in.is_last_page();
    // An absent type is read as 0 and an unknown one is narrowed to 0 below: 3 stays 3, while 4
    // and -1 become 0.
    const int type = in.has_page_video_type() ? in.page_video_type() : 0;
    out.canTurnOnVideo = KRCPageVideoType(type >= 1 && type <= 3 ? type : 0);
    // A missing count becomes 0, so it looks the same as a page without videos.
    out.videoCountInCurrentPage = in.has_video_count_in_current_page() ? in.video_count_in_current_page() : 0;
    KRC_LOG(2) << "parsing pageUserVideosInfo, isInFirstPage = " << DumpBoolWord(out.isInFirstPage)
               << ", isInLastPage = " << DumpBoolWord(out.isInLastPage)
               << ", pageVideoType = " << StringFromKRCPageVideoType(out.canTurnOnVideo).c_str()
               << ", videoCountInCurrentPage = " << out.videoCountInCurrentPage;
    return 1;
}

// Cannot fail. Unknown positions and sizes and an unusable page part are left out, and the rest of
// the record is still returned.
KRCVideoThumbInfo KRCParserViewLayout::ParseVideoThumbInfo(const wire::VideoThumbInfo &in) const {
    KRC_LOG(2) << "parsing VideoThumbInfo, isSupported = " << DumpBoolWord(in.is_supported())
               << ", position = " << StringFromVideoThumbPosition(in.position()).c_str()
               << ", size = " << StringFromVideoThumbSize(in.size()).c_str();
    KRCVideoThumbInfo out;
    out.isSupported = in.is_supported();
    if (in.has_position()) {
        // The accepted positions are listed by name, not tested as a range, so a number that is
        // none of these enumerators is never cast. In that case the record keeps its initial
        // position.
        switch (in.position()) {
        case wire::VideoThumbInfo::Center:
        case wire::VideoThumbInfo::Up:
        case wire::VideoThumbInfo::Right:
        case wire::VideoThumbInfo::UpRight:
        case wire::VideoThumbInfo::Down:
        case wire::VideoThumbInfo::DownRight:
        case wire::VideoThumbInfo::Left:
        case wire::VideoThumbInfo::UpLeft:
        case wire::VideoThumbInfo::DownLeft:
            out.position = KRCVideoThumbPosition(in.position());
            break;
        default:
            break;
        }
    }
    // A size outside 0 to 4, such as 5, leaves the member as constructed.
    if (in.has_size() && in.size() >= 0 && in.size() <= 4) out.size = KRCVideoThumbSize(in.size());
    if (in.has_page_info()) {
        KRCVideoPageStatus page;
        // A page part without its first or last flag is dropped, and videoPageStatus stays unset;
        // the thumbnail data is still delivered.
        if (ParsePageUserVideosInfo(in.page_info(), page)) out.videoPageStatus = page;
    }
    // The conjunction binds before the conditional, so the result is 1 only for a field that is
    // present and true.
    out.isThumbnailOnTop = in.has_is_thumbnail_on_top() && in.is_thumbnail_on_top() ? 1 : 0;
    return out;
}

// Combines up to three parts: the wall view status, which is required, and the page and thumbnail
// parts, which are optional.
int KRCParserViewLayout::ParseUpdateWallviewStyleNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_update_wallview_style()) KRC_ABSENT("updateWallviewStyle");
    if (!notification.update_wallview_style().has_status()) KRC_ABSENT("status");
    const wire::MeetingWallViewStatus &status = notification.update_wallview_style().status();
    KRCUpdateWallviewNot notice;
    notice.videoLayoutStatus = ParseMeetingWallViewStatus(status);
    if (status.has_pageinfo()) {
        KRCVideoPageStatus page;
        // Strict here: a page part that is present but incomplete stops the whole notice, so the
        // wall view status already parsed is not posted either. A page part that is absent
        // altogether does no harm.
        if (!ParsePageUserVideosInfo(status.pageinfo(), page)) return 0;
        notice.videoPageStatus = page;
    }
    // This part has no failure path; if it is absent, videoThumbInfo stays unset in the notice.
    if (status.has_video_thumb_info()) notice.videoThumbInfo = ParseVideoThumbInfo(status.video_thumb_info());
    ParseDone(KRCMeetingEventUpdateWallviewStyle, "KRCMeetingEventUpdateWallviewStyle", KRCRoomMessageTypeNotification,
              notice);
    return 1;
}

int KRCParserViewLayout::ParseVideoPageStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_page_user_videos()) KRC_ABSENT("page_user_videos");
    if (!notification.page_user_videos().has_page_info()) KRC_ABSENT("page_info");
    KRCVideoPageStatus page;
    // The page is the whole payload here, so an incomplete one leaves nothing to post.
    if (!ParsePageUserVideosInfo(notification.page_user_videos().page_info(), page)) return 0;
    ParseDone(KRCMeetingEventPageUserVideos, "KRCMeetingEventPageUserVideos", KRCRoomMessageTypeNotification, page);
    return 1;
}

int KRCParserViewLayout::ParseVideoThumbInfoResponse(const wire::MeetingResponseProto &response) const {
    if (!response.has_video_thumb_info_res()) KRC_ABSENT("videoThumbInfoResponse");
    if (!response.video_thumb_info_res().has_thumb_info()) KRC_ABSENT("videoThumbInfos");
    // Posted with the response type, unlike the notices around it, because it answers a request.
    // The converter is the one used for the thumbnail part of the notices.
    ParseDone(KRCMeetingEventVideoThumbInfo, "KRCMeetingEventVideoThumbInfo", KRCRoomMessageTypeResponse,
              ParseVideoThumbInfo(response.video_thumb_info_res().thumb_info()));
    return 1;
}

int KRCParserViewLayout::ParseShowAudioParticipantsNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_show_audio_participants()) {
        KRC_LOG(3) << "show audio participants notification is absent. ";
        return 0;
    }
    const wire::ShowAudioParticipantsNOT &in = notification.show_audio_participants();
    // An absent flag counts as hidden: the event is posted with 0 and not refused, in contrast to
    // the gallery notice below, which requires its flag.
    const int shown = in.has_is_shown() && in.is_shown() ? 1 : 0;
    KRC_LOG(2) << "audio participants turned to be " << (shown ? "shown" : "hidden");
    ParseDone(KRCMeetingEventShowAudioParticipants, "KRCMeetingEventShowAudioParticipants",
              KRCRoomMessageTypeNotification, shown);
    return 1;
}

int KRCParserViewLayout::ParseShowMoreParticipantsInGalleryNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_show_more_in_gallery()) KRC_ABSENT("show_more_in_gallery");
    // Without this check an absent flag would be posted as a plain 0 and would look as if the room
    // had switched the option off.
    if (!notification.show_more_in_gallery().has_is_show_up_to_49_per_page()) KRC_ABSENT("is_show_up_to_49_per_page");
    const int show = notification.show_more_in_gallery().is_show_up_to_49_per_page() ? 1 : 0;
    KRC_LOG(2) << "parse ShowMoreParticipantsInGalleryNOT, show up to 49 per page in gallery is "
               << (show ? "enabled" : "disabled");
    ParseDone(KRCMeetingEventShowMoreParticipantsInGallery, "KRCMeetingEventShowMoreParticipantsInGallery",
              KRCRoomMessageTypeNotification, show);
    return 1;
}

// All four fields are required. They are checked one after another with a log line for each, so an
// incomplete message may log some values before it is given up; the record is posted only after
// the last check.
int KRCParserViewLayout::ParseVideoOrderNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_video_order()) KRC_ABSENT("video_order");
    const wire::VideoOrderNOT &in = notification.video_order();
    KRCVideoOrderInfo info;
    if (!in.has_type()) KRC_ABSENT("type");
    KRC_LOG(2) << "video order type is " << StringFromVideoOrderType(in.type()).c_str();
    // An order type outside 0 to 3 does not fail the message: a 4 is posted as
    // KRCVideoOrderTypeUnknown, with the other three fields intact.
    info.orderType = in.type() >= 0 && in.type() <= 3 ? KRCVideoOrderType(in.type()) : KRCVideoOrderTypeUnknown;
    // The wire field is itself called has_saved_order. So has_has_saved_order() asks whether the
    // field is present, and has_saved_order() reads its value; mixing them up would report
    // presence as the answer.
    if (!in.has_has_saved_order()) KRC_ABSENT("has_saved_order");
    KRC_LOG(2) << (in.has_saved_order() ? "has" : "has not") << " saved order";
    info.hasSavedOrder = in.has_saved_order();
    if (!in.has_is_follow_host_order()) KRC_ABSENT("is_follow_host_order");
    KRC_LOG(2) << (in.is_follow_host_order() ? "follow" : "don't follow") << " host order";
    info.isFollowHostOrder = in.is_follow_host_order();
    if (!in.has_is_saved_order_enabled()) KRC_ABSENT("is_saved_order_enabled");
    KRC_LOG(2) << "saved order " << (in.is_saved_order_enabled() ? "enabled" : "disabled");
    info.isSavedOrderEnabled = in.is_saved_order_enabled();
    ParseDone(KRCMeetingEventVideoOrder, "KRCMeetingEventVideoOrder", KRCRoomMessageTypeNotification, info);
    return 1;
}

// An absent flag is a message in its own right: autoSwitchSpeaker stays unset, which the log calls
// not supported, and the event is still posted. A receiver thus has three cases to handle: unset,
// 0 and 1.
int KRCParserViewLayout::ParseAutoSwitchSpeakerNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_auto_switch_speaker()) KRC_ABSENT("auto_switch_speaker");
    const wire::AutoSwitchSpeakerNOT &in = notification.auto_switch_speaker();
    KRCAutoSwitchSpeakerNot notice;
    if (in.has_is_enabled()) {
        notice.autoSwitchSpeaker = in.is_enabled() ? 1 : 0;
        KRC_LOG(2) << "parsing AutoSwitchSpeakerNOT, "
                   << "auto switch speaker = " << DumpBoolWord(in.is_enabled());
    } else {
        KRC_LOG(2) << "parsing AutoSwitchSpeakerNOT, "
                   << "not support auto switch speaker";
    }
    ParseDone(KRCMeetingEventAutoSwitchSpeaker, "KRCMeetingEventAutoSwitchSpeaker", KRCRoomMessageTypeNotification,
              notice);
    return 1;
}

int KRCParserViewLayout::ParseDynamicLayoutOptionNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_dynamic_layout()) {
        KRC_LOG(3) << "dynamic layout noti is absent! ";
        return 0;
    }
    if (!notification.dynamic_layout().has_type()) {
        KRC_LOG(3) << "dynamic layout option type is absent! ";
        return 0;
    }
    const int type = notification.dynamic_layout().type();
    KRCDynamicLayoutOption option;
    // Unknown types become -1 and are posted nevertheless: 2 stays 2, 3 becomes -1. Only a missing
    // type keeps the event from being posted.
    option.option = KRCDynamicLayoutType(type >= 0 && type <= 2 ? type : -1);
    KRC_LOG(2) << "Parse meeting dynamic layout option done. " << option;
    ParseDone(KRCMeetingEventDynamicLayoutOption, "KRCMeetingEventDynamicLayoutOption", KRCRoomMessageTypeNotification,
              option);
    return 1;
}

int KRCParserViewLayout::ParseConfidenceMonitorNotification(const wire::MeetingNotificationProto &notification) const {
    // Written here, not in a helper lambda: the line's head names the method it is written in.
    if (!notification.has_confidence_monitor()) {
        KRC_LOG(3) << "confidence monitor noti is absent! ";
        return 0;
    }
    if (!notification.confidence_monitor().has_info()) {
        KRC_LOG(3) << "confidence monitor info is absent! ";
        return 0;
    }
    const wire::ConfidenceMonitorInfo &in = notification.confidence_monitor().info();
    // The layout is the one required field of the info, and it is checked before the record is
    // built.
    if (!in.has_layout_type()) {
        KRC_LOG(3) << "confidence monitor info layoutType is absent! ";
        return 0;
    }
    KRCConfidenceMonitorInfo info;
    // Although its absence is logged at the same level as a missing layout, it does not stop the
    // event; isSharedContentAvailable then keeps its initial value.
    if (in.has_is_shared_content_available())
        info.isSharedContentAvailable = in.is_shared_content_available();
    else
        KRC_LOG(3) << "is_shared_content_available is absent! ";
    const int layout = in.layout_type();
    // Layouts 0 to 3 are cast; any other number, such as 4, is posted as the unknown layout.
    info.layout = layout >= 0 && layout <= 3 ? KRCConfidenceMonitorLayout(layout) : KRCConfidenceMonitorLayoutUnknown;
    KRC_LOG(2) << "Parse meeting confidence monitor layout done: layout = "
               << TextOfConfidenceMonitorLayout(info.layout)
               << " isSharedContentAvailable = " << info.isSharedContentAvailable;
    ParseDone(KRCMeetingEventConfidenceMonitor, "KRCMeetingEventConfidenceMonitor", KRCRoomMessageTypeNotification,
              info);
    return 1;
}

// The layout is required. The content-only switch is optional and stays unset when the room does
// not send it.
int KRCParserViewLayout::ParseChangeAttendeeViewNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_change_attendee_view()) KRC_ABSENT("change_attendee_view");
    const wire::ChangeAttendeeViewNOT &in = notification.change_attendee_view();
    if (!in.has_layout()) KRC_ABSENT("layout");
    KRCChangeAttendeeViewNot notice;
    int layout = in.layout();
    // A number above 5 is logged with its original value and then replaced by 0, so a layout of 6
    // is posted as layout 0. The log line further down shows the replaced value.
    if (layout > 5) {
        KRC_LOG(3) << "Unknown layout = " << layout;
        layout = 0;
    }
    notice.layout = KRCAttendeeViewLayout(layout);
    KRC_LOG(2) << "ParseChangeAttendeeViewNotification, layout = "
               << StringFromKRCAttendeeViewLayout(notice.layout).c_str();
    if (in.has_enable_share_content_only()) {
        notice.enableShareContentOnly = in.enable_share_content_only() ? 1 : 0;
        KRC_LOG(2) << "enableShareContentOnly is " << (in.enable_share_content_only() ? "enabled" : "disabled");
    }
    ParseDone(KRCMeetingEventChangeAttendeeView, "KRCMeetingEventChangeAttendeeView", KRCRoomMessageTypeNotification,
              notice);
    return 1;
}

// Neither the switch nor the grid is required: members for absent fields keep their initial
// values, and the event is posted in any case, even for an empty message.
int KRCParserViewLayout::ParseGalleryGridSelectionNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_gallery_grid()) {
        KRC_LOG(3) << "gallery grid selection notification is absent. ";
        return 0;
    }
    const wire::GalleryGridSelectionNOT &in = notification.gallery_grid();
    KRCGalleryGridSelectionNot selection;
    if (in.has_is_enabled()) {
        selection.enabled = in.is_enabled();
        KRC_LOG(2) << "gallery grid is " << (in.is_enabled() ? "enabled" : "disabled");
    }
    if (in.has_grid()) {
        // The line is collected piece by piece because row and column can each be absent. It shows
        // the numbers as received, while the record holds the limited ones: a row of -2 is logged
        // as -2 and stored as 0.
        std::ostringstream line;
        line << "gallery grid selection:";
        // Rows and columns are counts: a negative one from the room reads as none, never as a huge unsigned grid.
        if (in.grid().has_row()) {
            selection.row = in.grid().row() > 0 ? in.grid().row() : 0;
            line << " row = " << in.grid().row();
        }
        if (in.grid().has_column()) {
            selection.column = in.grid().column() > 0 ? in.grid().column() : 0;
            line << " column = " << in.grid().column();
        }
        KRC_LOG(2) << line.str();
    }
    ParseDone(KRCMeetingEventGalleryGridSelection, "KRCMeetingEventGalleryGridSelection",
              KRCRoomMessageTypeNotification, selection);
    return 1;
}

KRCScreenLayoutCtrlInfo
KRCParserViewLayout::ParseMeetingScreenLayoutButtonInfo(const wire::MeetingScreenLayoutButtonInfo &in) const {
    KRCScreenLayoutCtrlInfo out;
    // A button without a layout gets -1, so it cannot be mistaken for a real one; a layout that is
    // present goes through the inherited conversion.
    out.layout = KRCScreenLayout(in.has_layout() ? ParseScreenLayout(in.layout()) : -1);
    // Absent counts as not enabled, and the next line treats visibility the same way, so a button
    // must be switched on explicitly by the room.
    out.enable = in.has_enable() && in.enable();
    out.visible = in.has_visible() && in.visible() ? 1 : 0;
    return out;
}

// Describes one screen: which one it is, its current layout and the buttons offered for it. The
// buttons keep their wire order.
KRCScreenLayoutInfo KRCParserViewLayout::ParseMeetingScreenControlInfo(const wire::MeetingScreenControlInfo &in) const {
    KRCScreenLayoutInfo out;
    // Index and layout start at -1, meaning not given, and keep that value when the wire lacks the
    // field.
    out.index = KRCMeetingScreen(-1);
    out.layout = KRCScreenLayout(-1);
    if (in.has_screen_index()) {
        // Traced through: 1, 2 and 100 are kept as they are. For any other number
        // ParseMeetingScreen is asked only whether it knows the screen; a negative answer gives
        // -1, anything else gives 0.
        const int screen = in.screen_index();
        // The second, third and confidence screens by number; every other screen is the first.
        out.index = KRCMeetingScreen(screen == 1 || screen == 2 || screen == 100 ? screen
                                     : ParseMeetingScreen(screen) < 0            ? -1
                                                                                 : 0);
    }
    if (in.has_layout()) out.layout = KRCScreenLayout(ParseScreenLayout(in.layout()));
    for (const wire::MeetingScreenLayoutButtonInfo &button : in.layout_buttons())
        out.ctrlInfos.push_back(ParseMeetingScreenLayoutButtonInfo(button));
    return out;
}

// Cannot fail. It works on the whole notice and not on one screen: the list of screens comes
// first, then the switches that hold for the room as a whole.
KRCScreenLayoutStatus
KRCParserViewLayout::ParseMeetingScreenLayoutStatus(const wire::ScreenLayoutControlNOT &in) const {
    KRCScreenLayoutStatus out;
    // These two options count as visible unless the room says otherwise. They must be set before
    // the fields are read below, where only a field that is present overwrites them.
    out.isShowAudioParticipantsOptionVisible = 1;
    out.isMyScreenVideoOptionVisible = 1;
    for (const wire::MeetingScreenControlInfo &screen : in.screen_control_infos())
        out.screenLayoutInfos.push_back(ParseMeetingScreenControlInfo(screen));
    // From here on a member is written only when its field is present, so absence keeps the
    // initial value, including the two set to 1 above.
    if (in.has_can_show_share_content_only()) out.canShowShareContentOnly = in.can_show_share_content_only();
    if (in.has_is_in_share_content_only()) out.isInShareContentOnly = in.is_in_share_content_only();
    if (in.has_can_adjust_floating_video()) out.canAdjustFloatingVideo = in.can_adjust_floating_video();
    if (in.has_can_switch_floating_share_content())
        out.canSwitchFloatingShareContent = in.can_switch_floating_share_content();
    if (in.has_is_in_floating_share_content()) out.isInFloatingShareContent = in.is_in_floating_share_content();
    if (in.has_is_show_audio_participants_option_visible())
        out.isShowAudioParticipantsOptionVisible = in.is_show_audio_participants_option_visible();
    if (in.has_is_my_screen_video_option_visible())
        out.isMyScreenVideoOptionVisible = in.is_my_screen_video_option_visible();
    return out;
}

// Only the sub-message is required. The layout status is always filled in, while the page and
// thumbnail parts are added when they are there.
int KRCParserViewLayout::ParseScreenLayoutControlNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_screen_layout_control()) {
        KRC_LOG(3) << "screen layout control notification is absent. ";
        return 0;
    }
    const wire::ScreenLayoutControlNOT &in = notification.screen_layout_control();
    KRCScreenLayoutControlNOT notice;
    notice.screenLayoutStatus = ParseMeetingScreenLayoutStatus(in);
    if (in.has_pageinfo()) {
        KRCVideoPageStatus page;
        // Lenient, unlike the wall view notice: an incomplete page part leaves videoPageStatus
        // unset, and the layout status is posted all the same.
        if (ParsePageUserVideosInfo(in.pageinfo(), page)) notice.videoPageStatus = page;
    }
    if (in.has_video_thumb_info()) notice.videoThumbInfo = ParseVideoThumbInfo(in.video_thumb_info());
    KRC_LOG(2) << "parse screen layout control, " << notice;
    ParseDone(KRCMeetingEventScreenLayoutControl, "KRCMeetingEventScreenLayoutControl", KRCRoomMessageTypeNotification,
              notice);
    return 1;
}

// The position is optional, so the event is posted with a value for every case and 0 is returned
// only when the sub-message is missing.
int KRCParserViewLayout::ParseThumbnailsPositionNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_thumbnails_position()) {
        KRC_LOG(3) << "thumbnails position noti is absent! ";
        return 0;
    }
    const wire::ThumbnailsPositionNOT &in = notification.thumbnails_position();
    // Keeps no position given apart from a position not known: an absent field stays None, 0 gives
    // Bottom, 1 gives Top, and any other number, such as 2, gives Unknown.
    KRCThumbnailsPositionType position = KRCThumbnailsPositionTypeNone;
    if (in.has_position())
        position = in.position() == 0   ? KRCThumbnailsPositionTypeBottom
                   : in.position() == 1 ? KRCThumbnailsPositionTypeTop
                                        : KRCThumbnailsPositionTypeUnknown;
    KRC_LOG(2) << "Parse thumbnails position notification, position = " << position;
    ParseDone(KRCMeetingEventThumbnailsPosition, "KRCMeetingEventThumbnailsPosition", KRCRoomMessageTypeNotification,
              position);
    return 1;
}

} // namespace KRC
