/*
 * Builds the meeting requests that control how videos are laid out, ordered and paged on the
 * room's screens. Each command logs itself, creates the request in a local message, sets its type,
 * fills one sub-message and returns whether EncodeAndPassMessage gave a non-zero result; it
 * returns false early if no request could be made. Most enum values are cast to their wire type
 * behind a range check, so the two numberings must stay in step. A value that fails its check is
 * left out while the request itself is still sent.
 */
#include "Request/KRCRequestViewLayout.h"

#include <cstdint>

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {

// Unsigned, so that negative values fall outside every range.
bool LayoutInRange(int32_t value, uint32_t first, uint32_t last) {
    // Both ends are inclusive. For example, -1 turns into 4294967295, which lies above a last
    // value of 3 and is refused.
    return static_cast<uint32_t>(value) >= first && static_cast<uint32_t>(value) <= last;
}

// Supplies log text only. It covers -1 as well, a value that SelectVideoOrder logs but does not
// put in the request. Unlisted values give an empty string and not null, so the result can always
// be streamed.
const char *VideoOrderText(int32_t order) {
    switch (order) {
    case -1:
        return "Unknown";
    case 0:
        return "Default";
    case 1:
        return "Alphabetical";
    case 2:
        return "Reverse Alphabetical";
    case 3:
        return "Saved Order";
    default:
        return "";
    }
}

} // namespace

// Translates one style into the separate flags of the wall view request. Each style sets only the
// flags that concern it, and the others stay unset.
bool KRCRequestViewLayout::UpdateVideoLayoutStyle(KRCVideoLayoutStyle style) {
    KRC_LOG(2) << "making request - updateVideoLayoutStyle, style = " << StringFromKRCVideoLayoutStyle(style).c_str()
               << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_UPDATE_WALLVIEW_STYLE);
    pb::UpdateWallViewStatusREQ *req = meeting->mutable_update_wallview_style();
    switch (style) {
    case KRCVideoLayoutStyleGallery:
        req->set_wall_view(true);
        break;
    // Both styles turn the wall view off and differ in the strip flag: speaker sends false,
    // floating strip sends true. Sending the explicit false distinguishes plain speaker view from
    // a request that says nothing about the strip.
    case KRCVideoLayoutStyleSpeaker:
    case KRCVideoLayoutStyleFloatingVideoStrip:
        req->set_wall_view(false);
        req->set_floating_video_strip(style == KRCVideoLayoutStyleFloatingVideoStrip);
        break;
    // Starting and cancelling share one flag, true for the first and false for the second. The
    // wall view flag is not touched, so these requests say nothing about gallery or speaker view.
    case KRCVideoLayoutStyleShareOnAllScreens:
    case KRCVideoLayoutStyleCancelShareAllScreens:
        req->set_share_on_all_screens(style == KRCVideoLayoutStyleShareOnAllScreens);
        break;
    case KRCVideoLayoutStyleDynamic:
        req->set_dynamic_view(true);
        break;
    // An unlisted style sets no flag, but the request still goes out with its type and an empty
    // sub-message, which mutable_update_wallview_style has already created.
    default:
        break;
    }
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::SelectGalleryGrid(unsigned row, unsigned column) {
    KRC_LOG(2) << "making request - selectGalleryGrid, row = " << row << ", column = " << column << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_GALLERY_GRID_SELECTION);
    // The grid is nested one level down, so the first mutable call creates the request part and
    // the second the grid inside it.
    pb::GalleryGrid *grid = meeting->mutable_gallery_grid()->mutable_grid();
    // Row and column are passed on as given, with no grid limit applied here. The casts keep the
    // value for numbers up to 2147483647.
    grid->set_row(static_cast<int32_t>(row));
    grid->set_column(static_cast<int32_t>(column));
    return EncodeAndPassMessage(message) != 0;
}

// Moves a set of user videos by one direction flag: non-zero means forward, zero the opposite. The
// type says which set is paged.
bool KRCRequestViewLayout::TurnVideoPage(int forward, KRCPageVideoType type) {
    KRC_LOG(2) << "making request - turnVideoPage, forward = " << (forward ? "true" : "false")
               << ", videostrip = " << StringFromKRCPageVideoType(type).c_str() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_PAGE_USER_VIDEOS);
    pb::PageUserVideosREQ *req = meeting->mutable_page_user_videos();
    req->set_forward(forward != 0);
    // Types 0 to 3 are sent. With any other type the request carries the direction alone.
    if (LayoutInRange(type, 0, 3)) req->set_page_videos_type(static_cast<pb::PageUserVideosREQ::PageVideosType>(type));
    return EncodeAndPassMessage(message) != 0;
}

// Position and size are checked independently, so one request may carry both, one or neither of
// them.
bool KRCRequestViewLayout::ControlVideoPosition(KRCVideoThumbPosition position, KRCVideoThumbSize size) {
    KRC_LOG(2) << "making request - controlVideoPosition, position = " << static_cast<int32_t>(position)
               << ", size = " << static_cast<int32_t>(size) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_VIDEO_THUMB_INFO);
    pb::VideoThumbInfo *info = meeting->mutable_video_thumb_info()->mutable_thumb_info();
    // Only the four corners are positions the strip may take.
    if (position == KRCVideoThumbPositionUpRight || position == KRCVideoThumbPositionDownRight ||
        position == KRCVideoThumbPositionUpLeft || position == KRCVideoThumbPositionDownLeft)
        info->set_position(static_cast<pb::VideoThumbInfo::VideoThumbPosition>(position));
    // Sizes 0 to 3 are accepted even if the position was left out above, so an unknown position
    // does not block a change of size.
    if (LayoutInRange(size, 0, 3)) info->set_size(static_cast<pb::VideoThumbInfo::VideoThumbSize>(size));
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::SwitchToFloatingShareForSingleScreen(int floatingShare) {
    KRC_LOG(2) << "making request - switchToFloatingShareForSingleScreen, floatingShare = "
               << (floatingShare ? "true" : "false") << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_SWITCH_FLOATING_SHARE);
    // The comparison reduces the int flag to a bool, so any non-zero value is sent as true.
    meeting->mutable_switch_floating_share()->set_floating_share(floatingShare != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::EnableShowUpTo49PerPageInGallery(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " show up to 49 per page in gallery ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_SHOW_MORE_IN_GALLERY);
    // Only the switch is sent; the number of videos per page is not part of the request.
    meeting->mutable_show_more_in_gallery()->set_enable(enable != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::SelectVideoOrder(KRCVideoOrderType order) {
    KRC_LOG(2) << "making request - select video order, type is" << VideoOrderText(order) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_VIDEO_ORDER);
    pb::VideoOrderREQ *req = meeting->mutable_video_order();
    // Order 2, "Reverse Alphabetical", passes and is sent. Order -1, "Unknown", becomes a huge
    // unsigned number, fails the check and leaves the field unset.
    if (LayoutInRange(order, 0, 3)) req->set_order_type(static_cast<pb::VideoOrderREQ::VideoOrderType>(order));
    return EncodeAndPassMessage(message) != 0;
}

// Sends only which dynamic layout to use. The dynamic_view flag itself is set by
// UpdateVideoLayoutStyle, through a different request type.
bool KRCRequestViewLayout::SetDynamicLayoutOption(KRCDynamicLayoutType type) {
    KRC_LOG(2) << "making request - set dynamic layout option: " << static_cast<int32_t>(type) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_DYNAMIC_LAYOUT);
    pb::DynamicLayoutREQ *req = meeting->mutable_dynamic_layout();
    if (LayoutInRange(type, 0, 2)) req->set_layout_type(static_cast<pb::DynamicLayoutREQ::DynamicLayoutType>(type));
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::SetConfidenceMonitorLayout(KRCConfidenceMonitorLayout layout) {
    KRC_LOG(2) << "making request - set confidence monitor layout: " << TextOfConfidenceMonitorLayout(layout) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CONFIDENCE_MONITOR);
    pb::ConfidenceMonitorInfo *info = meeting->mutable_confidence_monitor()->mutable_info();
    // The layout type sits in a nested info message, which exists even when a layout outside 0 to
    // 3 leaves it without a type.
    if (LayoutInRange(layout, 0, 3)) info->set_layout_type(static_cast<pb::ConfidenceMonitorInfo::LayoutType>(layout));
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::EnableAutoSwitchSpeaker(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " auto switch with speaker ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_AUTO_SWITCH_SPEAKER);
    meeting->mutable_auto_switch_speaker()->set_enable(enable != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::ChangeAttendeeView(KRCAttendeeViewLayout layout) {
    KRC_LOG(2) << "making request - ChangeAttendeeView: "
               << "layout = " << StringFromKRCAttendeeViewLayout(layout).c_str() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CHANGE_ATTENDEE_VIEW);
    pb::ChangeAttendeeViewREQ *req = meeting->mutable_change_attendee_view();
    // The range starts at 1 here, so 0 counts as unknown, unlike in the other range checks of
    // these commands. An unknown layout also gets a second log entry, but the request is still
    // sent without a layout.
    if (LayoutInRange(layout, 1, 5))
        req->set_layout(static_cast<pb::ChangeAttendeeViewREQ::ViewLayout>(layout));
    else
        KRC_LOG_OBJ(3, this, "ChangeAttendeeView") << "unknown layout = " << static_cast<int32_t>(layout) << " ";
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::ShowAudioParticipants(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hide") << " audio participants. ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_SHOW_AUDIO_PARTICIPANTS);
    meeting->mutable_show_audio_participants()->set_show(show != 0);
    return EncodeAndPassMessage(message) != 0;
}

// Sends a layout for one screen. Both values go through converter functions instead of a direct
// cast, and each field is set only if its own conversion succeeds.
bool KRCRequestViewLayout::SetScreenLayout(KRCMeetingScreen screen, KRCScreenLayout layout) {
    KRC_LOG(2) << "making request - set screen layout, screen = " << StringFromKRCMeetingScreen(screen).c_str()
               << ", layout = " << StringFromKRCScreenLayout(layout).c_str() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_SCREEN_LAYOUT_CONTROL);
    pb::ScreenLayoutControlREQ *req = meeting->mutable_screen_layout_control();
    // Value-initialised so that the variable is defined before the converter receives it; it is
    // used only when the converter returns true.
    pb::MeetingScreen wireScreen{};
    if (FromKRCMeetingScreen(screen, wireScreen)) req->set_screen(wireScreen);
    pb::ScreenLayout wireLayout{};
    // The range test comes first and short-circuits, so a layout of 13 or -1 never reaches the
    // converter.
    if (LayoutInRange(layout, 0, 12) && FromKRCScreenLayout(layout, wireLayout)) req->set_layout(wireLayout);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::SetShareContentOnly(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " share content only. ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_SCREEN_LAYOUT_CONTROL);
    // Uses the same request type as SetScreenLayout but fills only this flag. Screen and layout
    // stay unset, so the flag is not tied to a particular screen.
    meeting->mutable_screen_layout_control()->set_share_content_only(enable != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::ShowScreenIndex(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hide") << " screen index. ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_SHOW_SCREEN_INDEX);
    // Zero is sent as an explicit false, so hiding uses the same request as showing.
    meeting->mutable_show_screen_index()->set_show(show != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestViewLayout::ChangeThumbnailsPosition(KRCThumbnailsPositionType position) {
    KRC_LOG(2) << "making request - change thumbnails position, position = " << position << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_THUMBNAILS_POSITION);
    pb::ThumbnailsPositionREQ *req = meeting->mutable_thumbnails_position();
    // Only the two positions 0 and 1 are sent. A value of 2 still appears in the log, but its
    // request has no position.
    if (LayoutInRange(position, 0, 1))
        req->set_position(static_cast<pb::ThumbnailsPositionREQ::PositionType>(position));
    return EncodeAndPassMessage(message) != 0;
}

} // namespace KRC
