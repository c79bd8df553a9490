/*
 * Answers the meeting's layout requests from a model of the room's screens and view options.
 * HandleMeeting finds the handler for the request's type; the handler checks the fields and the
 * current state first, then stores the new value and pushes a notice built from the stored state.
 * Because the checks come before the first change, a refused request leaves the model as it was.
 * ScreensNotice() is shared by the handlers whose state travels in the screens' status, and
 * Report() gathers the current notices of the lasting settings, two of which handlers pick out by
 * index. Whether a meeting is running comes from the shared RoomModel.
 */
#include "RoomLayoutModel.h"

#include <algorithm>

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;

// Thumb accepts these four position numbers only: 6 passes, 5 is refused even if the enum should
// know it.
bool IsCorner(int position) { return position == 3 || position == 6 || position == 9 || position == 12; }

// Writes both values whatever the request named, so the notice describes the whole thumb and not
// just the part that changed.
void FillThumb(pb::VideoThumbInfo &thumb, int position, int size) {
    thumb.set_is_supported(true);
    thumb.set_position(pb::VideoThumbInfo::VideoThumbPosition(position));
    thumb.set_size(pb::VideoThumbInfo::VideoThumbSize(size));
}

} // namespace

// Starts with one screen in the video wall and three layouts on offer. A switch to the active
// video is therefore accepted at once, a switch to the thumbnail view is refused until that screen
// gets a button for it, and a dynamic layout option is refused until some screen is put into the
// dynamic view.
RoomLayoutModel::RoomLayoutModel(RoomModel &model) : m_model(model) {
    Screen first;
    first.index = pb::FIRST_SCREEN;
    first.layout = pb::LAYOUT_VIDEO_WALL;
    for (int layout : {pb::LAYOUT_ACTIVE_VIDEO, pb::LAYOUT_VIDEO_WALL, pb::LAYOUT_DYNAMIC_VIEW})
        first.buttons.push_back(Button{layout, true, true});
    screens.push_back(first);
}

bool RoomLayoutModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    using Handler = void (RoomLayoutModel::*)(const pb::MeetingRequestProto &, DeviceOutcome &);
    // One row for each request type this model answers; a new handler is reached only once it has
    // a row here. The rows are tried from the top and the first match ends the search, so a second
    // row for the same event would have no effect.
    static const std::pair<M::MeetingEvent, Handler> kHandlers[] = {
        {M::MT_VIDEO_THUMB_INFO, &RoomLayoutModel::Thumb},
        {M::MT_PAGE_USER_VIDEOS, &RoomLayoutModel::Page},
        {M::MT_SWITCH_FLOATING_SHARE, &RoomLayoutModel::FloatingShare},
        {M::MT_SHOW_AUDIO_PARTICIPANTS, &RoomLayoutModel::AudioParticipants},
        {M::MT_SHOW_MORE_IN_GALLERY, &RoomLayoutModel::UpTo49},
        {M::MT_VIDEO_ORDER, &RoomLayoutModel::Order},
        {M::MT_AUTO_SWITCH_SPEAKER, &RoomLayoutModel::AutoSwitch},
        {M::MT_DYNAMIC_LAYOUT, &RoomLayoutModel::Dynamic},
        {M::MT_CONFIDENCE_MONITOR, &RoomLayoutModel::Confidence},
        {M::MT_CHANGE_ATTENDEE_VIEW, &RoomLayoutModel::AttendeeView},
        {M::MT_SCREEN_LAYOUT_CONTROL, &RoomLayoutModel::ScreenLayout},
        {M::MT_SHOW_SCREEN_INDEX, &RoomLayoutModel::ScreenIndex},
        {M::MT_THUMBNAILS_POSITION, &RoomLayoutModel::ThumbnailsPosition},
        {M::MT_SET_SPOTLIGHT, &RoomLayoutModel::Spotlight},
    };
    for (const auto &[event, handler] : kHandlers) {
        if (request.type() != event) continue;
        // Tested only after the type has matched: a request of a foreign type returns false even
        // outside a meeting, so the caller can still offer it elsewhere. A matching one is refused
        // here, which spares each handler the same check.
        if (!m_model.inMeeting)
            out.Refuse("layout request " + std::to_string(request.type()) + " outside a meeting");
        else
            (this->*handler)(request, out);
        return true;
    }
    return false;
}

// The pointer leads into the screens vector, so it holds only until a screen is added or removed;
// null when no screen has that index.
RoomLayoutModel::Screen *RoomLayoutModel::FindScreen(int index) {
    for (Screen &screen : screens)
        if (screen.index == index) return &screen;
    return nullptr;
}

// Lets a handler require that a layout is on show somewhere, whichever screen it is on; false when
// there are no screens.
bool RoomLayoutModel::AnyScreenIn(int layout) const {
    return std::any_of(screens.begin(), screens.end(), [&](const Screen &s) { return s.layout == layout; });
}

// A request may name the position, the size or both, but not neither. Both are checked before
// either is stored: position 6 with size 5 is refused for the size and must not leave the new
// position behind. Position 6 alone keeps the old size, and the notice then gives 6 with that
// size.
void RoomLayoutModel::Thumb(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_video_thumb_info() || !request.video_thumb_info().has_thumb_info())
        return out.Refuse("video thumb request without its info");
    const pb::VideoThumbInfo &req = request.video_thumb_info().thumb_info();
    if (!req.has_position() && !req.has_size()) return out.Refuse("video thumb request with neither position nor size");
    if (req.has_position() && !IsCorner(req.position())) return out.Refuse("video thumb position not a corner");
    if (req.has_size() && (req.size() < 0 || req.size() > 4)) return out.Refuse("video thumb size outside 0 to 4");
    if (req.has_position()) thumbPosition = req.position();
    if (req.has_size()) thumbSize = req.size();
    auto notice = MeetingNotice(M::MT_UPDATE_WALLVIEW_STYLE);
    FillThumb(*notice.mutable_update_wallview_style()->mutable_status()->mutable_video_thumb_info(), thumbPosition,
              thumbSize);
    out.pushes.push_back(Wrap(notice));
}

// Keeps the page as a count of turns from the first one. From 0 a forward turn gives 1 and a
// notice that is not the first page; a turn back gives 0 and the first page again; one more turn
// back is refused, so requests cannot take the count below 0.
void RoomLayoutModel::Page(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_page_user_videos() || !request.page_user_videos().has_forward())
        return out.Refuse("page turn without its direction");
    const pb::PageUserVideosREQ &req = request.page_user_videos();
    // A request without a type is treated as type 0, and the notice reports that type back.
    const int type = req.has_page_videos_type() ? req.page_videos_type() : 0;
    if (type == pb::PageUserVideosREQ::LIVE_WEBINAR_FEED) return out.Refuse("page turn of the webinar feed");
    if (!req.forward() && pageTurns == 0) return out.Refuse("page turn back from the first page");
    pageTurns += req.forward() ? 1 : -1;
    auto notice = MeetingNotice(M::MT_PAGE_USER_VIDEOS);
    pb::PageUserVideosInfo *page = notice.mutable_page_user_videos()->mutable_page_info();
    page->set_is_first_page(pageTurns == 0);
    // The model has no last page, so forward turns are accepted without end, and the count per
    // page is a fixed figure that does not follow showUpTo49.
    page->set_is_last_page(false);
    page->set_page_video_type(type);
    page->set_video_count_in_current_page(9);
    out.pushes.push_back(Wrap(notice));
}

void RoomLayoutModel::FloatingShare(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_switch_floating_share() || !request.switch_floating_share().has_floating_share())
        return out.Refuse("floating share without its flag");
    floatingShare = request.switch_floating_share().floating_share();
    // The flag has no notice of its own; it travels in the screens' status, next to the layouts.
    // Setting the value it already has is accepted and reported again.
    out.pushes.push_back(Wrap(ScreensNotice()));
}

void RoomLayoutModel::AudioParticipants(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_show_audio_participants() || !request.show_audio_participants().has_show())
        return out.Refuse("non-video participants request without show");
    if (!audioOptionVisible) return out.Refuse("non-video participants while the option is hidden");
    // Unlike the floating share or 49 per page, asking for the state already shown is a violation
    // here, so a caller has to follow the notices to know which request is due.
    if (request.show_audio_participants().show() == audioParticipantsShown)
        return out.Refuse("non-video participants already in that state");
    audioParticipantsShown = request.show_audio_participants().show();
    auto notice = MeetingNotice(M::MT_SHOW_AUDIO_PARTICIPANTS);
    notice.mutable_show_audio_participants()->set_is_shown(audioParticipantsShown);
    out.pushes.push_back(Wrap(notice));
}

// Accepts the value it already has, and pushes the notice in that case too.
void RoomLayoutModel::UpTo49(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_show_more_in_gallery() || !request.show_more_in_gallery().has_enable())
        return out.Refuse("49 per page without enable");
    showUpTo49 = request.show_more_in_gallery().enable();
    auto notice = MeetingNotice(M::MT_SHOW_MORE_IN_GALLERY);
    notice.mutable_show_more_in_gallery()->set_is_show_up_to_49_per_page(showUpTo49);
    out.pushes.push_back(Wrap(notice));
}

void RoomLayoutModel::Order(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_video_order() || !request.video_order().has_order_type())
        return out.Refuse("video order without its type");
    const int type = request.video_order().order_type();
    // While the host's order is followed only type 0 gets through. The check comes before the one
    // for a saved order, so a SAVEDORDER request in that state is refused for following the host,
    // whether or not an order is saved.
    if (type != 0 && followHostOrder) return out.Refuse("video order while following the host's order");
    // A saved order must both exist and be enabled; either flag alone is not enough.
    if (type == pb::VideoOrderREQ::SAVEDORDER && (!hasSavedOrder || !savedOrderEnabled))
        return out.Refuse("saved video order without a saved order");
    videoOrder = type;
    // Index 1 is the video order in Report(). Taking it from there keeps the saved-order and
    // follow-host flags in the notice the same as in the full report; it must be built after
    // videoOrder is stored.
    out.pushes.push_back(Wrap(Report()[1]));
}

// No state stands in the way of this switch; only a request that lacks the flag is refused.
void RoomLayoutModel::AutoSwitch(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_auto_switch_speaker() || !request.auto_switch_speaker().has_enable())
        return out.Refuse("automatic speaker switching without enable");
    autoSwitchSpeaker = request.auto_switch_speaker().enable();
    auto notice = MeetingNotice(M::MT_AUTO_SWITCH_SPEAKER);
    notice.mutable_auto_switch_speaker()->set_is_enabled(autoSwitchSpeaker);
    out.pushes.push_back(Wrap(notice));
}

void RoomLayoutModel::Dynamic(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_dynamic_layout() || !request.dynamic_layout().has_layout_type())
        return out.Refuse("dynamic layout option without its type");
    // The option belongs to the dynamic view, so at least one screen must be in it. The value
    // stays stored when the screens leave that view later; only new requests are refused then.
    if (!AnyScreenIn(pb::LAYOUT_DYNAMIC_VIEW)) return out.Refuse("dynamic layout option with no screen in it");
    dynamicLayout = request.dynamic_layout().layout_type();
    auto notice = MeetingNotice(M::MT_DYNAMIC_LAYOUT);
    notice.mutable_dynamic_layout()->set_type(pb::DynamicLayoutREQ::DynamicLayoutType(dynamicLayout));
    out.pushes.push_back(Wrap(notice));
}

void RoomLayoutModel::Confidence(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_confidence_monitor() || !request.confidence_monitor().has_info() ||
        !request.confidence_monitor().info().has_layout_type())
        return out.Refuse("confidence monitor layout without its type");
    const int layout = request.confidence_monitor().info().layout_type();
    // A layout the room can have but a request may not choose, hence refused whatever the state.
    if (layout == pb::ConfidenceMonitorInfo::PRODUCTION_STUDIO)
        return out.Refuse("confidence monitor layout of the production studio");
    // Availability matters only at the moment of the request: if sharedContentAvailable turns
    // false afterwards, the layout stays and the next notice reports both values as they are.
    if (layout == pb::ConfidenceMonitorInfo::SHARED_CONTENT && !sharedContentAvailable)
        return out.Refuse("confidence monitor on shared content while none is available");
    confidenceLayout = layout;
    auto notice = MeetingNotice(M::MT_CONFIDENCE_MONITOR);
    pb::ConfidenceMonitorInfo *info = notice.mutable_confidence_monitor()->mutable_info();
    info->set_layout_type(pb::ConfidenceMonitorInfo::LayoutType(confidenceLayout));
    info->set_is_shared_content_available(sharedContentAvailable);
    out.pushes.push_back(Wrap(notice));
}

void RoomLayoutModel::AttendeeView(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_change_attendee_view() || !request.change_attendee_view().has_layout())
        return out.Refuse("attendee view without its layout");
    const int layout = request.change_attendee_view().layout();
    // NONE is a value of the enum, so the presence check above lets it through and it has to be
    // refused by itself.
    if (layout == pb::ChangeAttendeeViewREQ::NONE) return out.Refuse("attendee view of no layout");
    // The notice carries the same flag, so a client can tell beforehand whether this layout would
    // be accepted.
    if (layout == pb::ChangeAttendeeViewREQ::SHARE_CONTENT_ONLY && !attendeeShareContentOnly)
        return out.Refuse("attendee view share-content-only while not offered");
    attendeeView = layout;
    auto notice = MeetingNotice(M::MT_CHANGE_ATTENDEE_VIEW);
    notice.mutable_change_attendee_view()->set_layout(pb::ChangeAttendeeViewREQ::ViewLayout(attendeeView));
    notice.mutable_change_attendee_view()->set_enable_share_content_only(attendeeShareContentOnly);
    out.pushes.push_back(Wrap(notice));
}

// One message serves two separate requests: switching share-content-only, or giving one screen a
// layout. Share-content-only must come without screen and layout, and a layout needs both of them.
// A request with share_content_only present is judged as the first kind even when its value is
// false, since false is how that mode is left.
void RoomLayoutModel::ScreenLayout(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_screen_layout_control()) return out.Refuse("screen layout request without its fields");
    const pb::ScreenLayoutControlREQ &req = request.screen_layout_control();
    if (req.has_share_content_only()) {
        if (req.has_screen() || req.has_layout()) return out.Refuse("share-content-only together with a screen layout");
        if (!canShareContentOnly) return out.Refuse("share-content-only while not offered");
        if (req.share_content_only() == shareContentOnly) return out.Refuse("share-content-only already in that state");
        shareContentOnly = req.share_content_only();
        out.pushes.push_back(Wrap(ScreensNotice()));
        return;
    }
    if (!req.has_screen() || !req.has_layout()) return out.Refuse("screen layout without screen or layout");
    Screen *screen = FindScreen(req.screen());
    if (!screen) return out.Refuse("screen layout of a screen the room does not have");
    // The layout must be among this screen's own buttons; what another screen offers does not
    // count.
    const auto button = std::find_if(screen->buttons.begin(), screen->buttons.end(),
                                     [&](const Button &b) { return b.layout == req.layout(); });
    // The test against end() has to come first, as the iterator may not be dereferenced when
    // nothing was found. A button that is visible but disabled, or enabled but hidden, is refused
    // like a missing one.
    if (button == screen->buttons.end() || !button->enable || !button->visible)
        return out.Refuse("screen layout the screen does not offer");
    if (screen->layout == req.layout()) return out.Refuse("screen layout already shown");
    // Changes the element inside screens through the pointer, so the notice built next already
    // shows the new layout, along with the unchanged ones of the other screens.
    screen->layout = req.layout();
    out.pushes.push_back(Wrap(ScreensNotice()));
}

void RoomLayoutModel::ScreenIndex(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_show_screen_index() || !request.show_screen_index().has_show())
        return out.Refuse("screen index without show");
    // The one accepted request here that pushes nothing: the generic answer is all the caller
    // gets, and a test reads the flag itself.
    screenIndexShown = request.show_screen_index().show();
}

void RoomLayoutModel::ThumbnailsPosition(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_thumbnails_position() || !request.thumbnails_position().has_position())
        return out.Refuse("thumbnails position without its position");
    // One screen in any of these four layouts is enough; the position is a single setting for the
    // room, not one for each screen.
    if (!AnyScreenIn(pb::LAYOUT_DYNAMIC_VIEW) && !AnyScreenIn(pb::LAYOUT_IMMERSIVE_VIEW) &&
        !AnyScreenIn(pb::LAYOUT_THUMBNAIL_VIEW) && !AnyScreenIn(pb::LAYOUT_THUMBNAIL_SHARE_VIEW))
        return out.Refuse("thumbnails position with no screen showing thumbnails");
    if (request.thumbnails_position().position() == thumbnailsPosition)
        return out.Refuse("thumbnails position already taken");
    thumbnailsPosition = request.thumbnails_position().position();
    // Index 3 is the thumbnails' position in Report(), built after the new value is stored.
    out.pushes.push_back(Wrap(Report()[3]));
}

// Keeps the spotlighted users in the order they were added, without duplicates as far as requests
// go. With 5 spotlighted, adding 7 gives 5, 7; spotlighting 7 then replaces both and leaves 7
// alone; removing 7 leaves nobody. Each accepted action ends in the same notice of the whole list.
void RoomLayoutModel::Spotlight(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    using S = pb::SetSpotlightREQ;
    if (!request.has_set_spotlight() || !request.set_spotlight().has_action())
        return out.Refuse("spotlight without its action");
    const S &req = request.set_spotlight();
    // Looked up once for all actions. The iterator is valid only until the list changes, so each
    // case tests it before it modifies the list and not afterwards.
    const auto found = std::find(spotlighted.begin(), spotlighted.end(), req.user_id());
    // An id of 0 or below counts as no user, the same as a missing id.
    const bool named = req.has_user_id() && req.user_id() > 0;
    switch (req.action()) {
    case S::SPOTLIGHT_ACTION_SPOTLIGHT:
        // cancel has to be present and false here, while a removal needs it present and true;
        // leaving the field out is refused in both cases.
        if (!named || !req.has_cancel() || req.cancel()) return out.Refuse("spotlight without a user or with cancel");
        // Refused only when the user is alone in the spotlight, as nothing would change. With 5
        // and 7 spotlighted, a request for 5 is valid and drops 7.
        if (spotlighted.size() == 1 && found != spotlighted.end()) return out.Refuse("spotlight of the spotlighted user");
        spotlighted.assign(1, req.user_id());
        break;
    case S::SPOTLIGHT_ACTION_ADD_SPOTLIGHT:
        if (!named) return out.Refuse("added spotlight without a user");
        // Adding needs an existing spotlight; the first user has to come through the plain
        // spotlight action.
        if (spotlighted.empty()) return out.Refuse("added spotlight while nobody is spotlighted");
        if (found != spotlighted.end()) return out.Refuse("added spotlight of a spotlighted user");
        // Tested before the push, so the list can reach kMaxSpotlights but an addition cannot take
        // it beyond.
        if (spotlighted.size() >= kMaxSpotlights) return out.Refuse("added spotlight over the limit");
        spotlighted.push_back(req.user_id());
        break;
    case S::SPOTLIGHT_ACTION_REMOVE_SPOTLIGHT:
        if (!named || !req.has_cancel() || !req.cancel()) return out.Refuse("spotlight removed without a user or cancel");
        if (found == spotlighted.end()) return out.Refuse("spotlight removed from a user not spotlighted");
        spotlighted.erase(found);
        break;
    case S::SPOTLIGHT_ACTION_REMOVE_ALL_SPOTLIGHTS:
        // The presence of the field is what counts, so even a user id of 0 is refused here.
        if (req.has_user_id()) return out.Refuse("all spotlights removed with a user");
        if (spotlighted.empty()) return out.Refuse("all spotlights removed while nobody is spotlighted");
        spotlighted.clear();
        break;
    default:
        return out.Refuse("spotlight of no action");
    }
    out.pushes.push_back(Wrap(SpotlightNotice()));
}

// Always the full status of all screens, with their buttons and the flags that share this message,
// so a client can replace what it knew. Hidden and disabled buttons are listed too, with their
// flags, and not left out.
pb::MeetingNotificationProto RoomLayoutModel::ScreensNotice() const {
    auto notice = MeetingNotice(M::MT_SCREEN_LAYOUT_CONTROL);
    pb::ScreenLayoutControlNOT *status = notice.mutable_screen_layout_control();
    for (const Screen &screen : screens) {
        pb::MeetingScreenControlInfo *info = status->add_screen_control_infos();
        info->set_screen_index(pb::MeetingScreen(screen.index));
        info->set_layout(pb::ScreenLayout(screen.layout));
        for (const Button &button : screen.buttons) {
            pb::MeetingScreenLayoutButtonInfo *b = info->add_layout_buttons();
            b->set_layout(pb::ScreenLayout(button.layout));
            b->set_enable(button.enable);
            b->set_visible(button.visible);
        }
    }
    status->set_can_show_share_content_only(canShareContentOnly);
    status->set_is_in_share_content_only(shareContentOnly);
    // Fixed to true, in line with FloatingShare, which has no state in which it refuses a switch.
    status->set_can_switch_floating_share_content(true);
    status->set_is_in_floating_share_content(floatingShare);
    status->set_is_show_audio_participants_option_visible(audioOptionVisible);
    return notice;
}

pb::MeetingNotificationProto RoomLayoutModel::SpotlightNotice() const {
    auto notice = MeetingNotice(M::MT_SPOTLIGHT_STATUS);
    pb::SpotlightStatus *status = notice.mutable_spotlight_status()->mutable_spotlight_status();
    status->set_spotlight_mode(!spotlighted.empty());
    // The single id names the first user of the list, the repeated field all of them: for 5, 7 the
    // notice has 5 and then 5, 7. With nobody spotlighted the mode is false and both are left
    // empty.
    if (!spotlighted.empty()) status->set_spotlighted_user_id(spotlighted.front());
    for (int id : spotlighted)
        status->add_spotlighted_user_ids(id);
    return notice;
}

// In this order: the screens, the video order, non-video participants, the thumbnails' position, 49 per page,
// automatic speaker switching, the confidence monitor, the attendee view.
std::vector<pb::MeetingNotificationProto> RoomLayoutModel::Report() const {
    // The positions are part of the contract: Order sends element 1 and ThumbnailsPosition element
    // 3, so a new notice belongs at the end; one put in earlier would make them send the wrong
    // one. The video thumb, the page, the dynamic layout option and the spotlights are not in the
    // report.
    std::vector<pb::MeetingNotificationProto> notices{ScreensNotice()};
    auto order = MeetingNotice(M::MT_VIDEO_ORDER);
    pb::VideoOrderNOT *o = order.mutable_video_order();
    o->set_type(pb::VideoOrderREQ::VideoOrderType(videoOrder));
    o->set_has_saved_order(hasSavedOrder);
    o->set_is_follow_host_order(followHostOrder);
    o->set_is_saved_order_enabled(savedOrderEnabled);
    notices.push_back(order);
    auto audio = MeetingNotice(M::MT_SHOW_AUDIO_PARTICIPANTS);
    audio.mutable_show_audio_participants()->set_is_shown(audioParticipantsShown);
    notices.push_back(audio);
    auto position = MeetingNotice(M::MT_THUMBNAILS_POSITION);
    position.mutable_thumbnails_position()->set_position(pb::ThumbnailsPositionREQ::PositionType(thumbnailsPosition));
    notices.push_back(position);
    auto more = MeetingNotice(M::MT_SHOW_MORE_IN_GALLERY);
    more.mutable_show_more_in_gallery()->set_is_show_up_to_49_per_page(showUpTo49);
    notices.push_back(more);
    auto speaker = MeetingNotice(M::MT_AUTO_SWITCH_SPEAKER);
    speaker.mutable_auto_switch_speaker()->set_is_enabled(autoSwitchSpeaker);
    notices.push_back(speaker);
    auto confidence = MeetingNotice(M::MT_CONFIDENCE_MONITOR);
    confidence.mutable_confidence_monitor()->mutable_info()->set_layout_type(
        pb::ConfidenceMonitorInfo::LayoutType(confidenceLayout));
    confidence.mutable_confidence_monitor()->mutable_info()->set_is_shared_content_available(sharedContentAvailable);
    notices.push_back(confidence);
    auto attendee = MeetingNotice(M::MT_CHANGE_ATTENDEE_VIEW);
    attendee.mutable_change_attendee_view()->set_layout(pb::ChangeAttendeeViewREQ::ViewLayout(attendeeView));
    attendee.mutable_change_attendee_view()->set_enable_share_content_only(attendeeShareContentOnly);
    notices.push_back(attendee);
    return notices;
}

} // namespace roomsim
