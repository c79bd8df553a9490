/*
 * Answers video and background requests by checking them against the current state, changing that
 * state and queueing the notices that report it. HandlePt serves the requests made outside a
 * meeting and HandleMeeting those made inside one; both hand background changes to Update, which
 * applies the rules that differ between the two. The sending state and the in-meeting flag are
 * shared through the room model, while the selection, green screen and counters live here. Notices
 * are built from the stored state, so state has to change before its notice is made.
 */
#include "RoomVideoModel.h"

namespace roomsim {

namespace {

pb::VirtualBackground Background(const std::string &id, const std::string &name) {
    pb::VirtualBackground b;
    b.set_id(id);
    b.set_name(name);
    b.set_big_img_url("https://images.example.invalid/" + id + ".jpg");
    b.set_small_img_url("https://images.example.invalid/" + id + "-small.jpg");
    b.set_is_downloaded_on_kr(true);
    b.set_resource_type(0);
    return b;
}

} // namespace

RoomVideoModel::RoomVideoModel(RoomModel &model) : m_model(model) {
    // The blur entry uses the same constant that Update compares ids with, so the support check
    // applies to exactly this entry.
    backgrounds = {Background("vb-office", "Office"), Background("vb-beach", "Beach"), Background(kBlurID, "Blur")};
    options.set_is_support_smart(true);
    options.set_is_support_green_screen(true);
    options.set_is_support_blur(true);
    options.set_is_setting_locked_on_web(false);
    options.set_is_force_enabled_on_web(false);
}

bool RoomVideoModel::KnownBackground(const std::string &id) const {
    for (const auto &b : backgrounds)
        if (b.id() == id) return true;
    return false;
}

pb::PTNotificationProto RoomVideoModel::ListNotification() const {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND);
    // Creating the notice before the early return keeps it present but without a list, which is
    // how a room that offers no backgrounds is told apart from one with an empty list.
    pb::VirtualBackgroundNOT *notice = n.mutable_virtual_background();
    if (!offersBackgrounds) return n;
    pb::VirtualBackgroundList *list = notice->mutable_virtual_background_list();
    *list = options;
    // The copied options may carry backgrounds of their own; they are dropped so that only the
    // model's list is sent. The selection and green screen are also written after the copy, which
    // would otherwise overwrite them.
    list->clear_backgrounds();
    for (const auto &b : backgrounds)
        *list->add_backgrounds() = b;
    list->set_selected_virtual_background_image_id(selected);
    list->set_is_enable_green_screen(greenScreen);
    return n;
}

// Takes the list from the notice, so snapshot and notice cannot disagree. While nothing is
// offered, the snapshot's field is not touched.
void RoomVideoModel::FillSnapshot(pb::PTInitInfos &infos) const {
    if (offersBackgrounds)
        *infos.mutable_virtual_background_list() = ListNotification().virtual_background().virtual_background_list();
}

pb::MeetingNotificationProto RoomVideoModel::MyVideoNotification() const {
    pb::MeetingNotificationProto n;
    n.set_type(pb::MeetingRequestProto::MT_UPDATE_MY_VIDEO);
    pb::MeetingVideoStatus *status = n.mutable_update_my_video()->mutable_status();
    status->set_has_source(true);
    status->set_is_receiving(true);
    status->set_is_sending(m_model.videoSending);
    status->set_can_control(true);
    return n;
}

// A detection result is set only once detecting is over; while it runs, the field stays absent.
pb::VirtualBackgroundUpdateNOT RoomVideoModel::UpdateNotice(bool detecting) const {
    pb::VirtualBackgroundUpdateNOT u;
    u.set_selected_virtual_background_image_id(selected);
    u.set_is_enable_green_screen(greenScreen);
    u.set_is_detecting(detecting);
    if (!detecting) u.set_detect_result(0);
    return u;
}

// The return value tells whether the request type belongs here, not whether it succeeded: a
// refused request also returns true, with the refusal in out.
bool RoomVideoModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case pb::PTRequestProto::PT_VIRTUAL_BACKGROUND:
        if (!request.has_get_virtual_background_list()) {
            out.Refuse("virtual background list: get_virtual_background_list absent");
            return true;
        }
        out.pushes.push_back(Wrap(ListNotification()));
        return true;
    case pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_UPDATE:
        if (!request.has_virtual_background_update()) {
            out.Refuse("preview background: virtual_background_update absent");
            return true;
        }
        // In a meeting the same update has to arrive as a meeting request, which HandleMeeting
        // takes.
        if (m_model.inMeeting) {
            out.Refuse("preview background: the room is in a meeting");
            return true;
        }
        Update(request.virtual_background_update(), false, out);
        return true;
    case pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_PREVIEW: {
        if (!request.has_virtual_background_preview() || !request.virtual_background_preview().has_show()) {
            out.Refuse("video preview: show absent");
            return true;
        }
        const auto &preview = request.virtual_background_preview();
        // Only a preview of the meeting-alert type needs an event id, and it needs one for hiding
        // as well as showing. A preview with no type passes without it.
        if (preview.has_preview_type() && preview.preview_type() == pb::VirtualBackgroundPreviewREQ::MEETING_ALERT &&
            preview.event_id().empty()) {
            out.Refuse("video preview: a meeting alert without its event");
            return true;
        }
        previewShown = preview.show();
        return true;
    }
    default:
        return false;
    }
}

bool RoomVideoModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case pb::MeetingRequestProto::MT_UPDATE_MY_VIDEO:
        MyVideo(request, out);
        return true;
    case pb::MeetingRequestProto::MT_VIRTUAL_BACKGROUND_UPDATE:
        if (!m_model.inMeeting) {
            out.Refuse("background: not in a meeting");
            return true;
        }
        if (!request.has_virtual_background_update()) {
            out.Refuse("background: virtual_background_update absent");
            return true;
        }
        Update(request.virtual_background_update(), true, out);
        return true;
    default:
        return false;
    }
}

void RoomVideoModel::MyVideo(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!m_model.inMeeting) return out.Refuse("my video: not in a meeting");
    if (!request.has_update_my_video() || !request.update_my_video().has_status())
        return out.Refuse("my video: status absent");
    const pb::MeetingVideoStatus &status = request.update_my_video().status();
    if (!status.has_source() || !status.has_is_receiving() || !status.has_is_sending())
        return out.Refuse("my video: a status field absent");
    if (!status.has_source() || !status.is_receiving()) return out.Refuse("my video: the source or the receiving off");
    const bool sending = status.is_sending();
    // A request that changes nothing is refused: with sending already true, another request to
    // send gives "my video: already on" and no notice.
    if (sending == m_model.videoSending)
        return out.Refuse(std::string("my video: already ") + (sending ? "on" : "off"));
    // Stored first because MyVideoNotification reads the sending state from the room model.
    m_model.videoSending = sending;
    out.pushes.push_back(Wrap(MyVideoNotification()));
}

// Applies exactly one background change. All checks of a branch come before its first write, so a
// refusal leaves the state and the records as they were.
void RoomVideoModel::Update(const pb::VirtualBackgroundUpdateREQ &update, bool inMeeting, DeviceOutcome &out) {
    const std::string where = inMeeting ? "meeting" : "preview";
    if (!offersBackgrounds) return out.Refuse("background: the room offers none");
    // Counts the changes by adding presence flags. A redetect that comes with an image id
    // qualifies that id and is not counted: id plus redetect gives 1 and passes, green screen plus
    // redetect gives 2 and an empty update gives 0, both refused.
    const int parts = update.has_image_id() + update.has_green_screen() + update.has_view_opened() +
                      (update.has_redetect() && !update.has_image_id());
    if (parts != 1) return out.Refuse("background: " + std::to_string(parts) + " changes in one request");
    if (update.has_image_id()) {
        const std::string &id = update.image_id();
        // An empty id is valid without being in the list: it selects no background.
        if (!id.empty() && !KnownBackground(id)) return out.Refuse("background: unknown id " + id);
        if (id == kBlurID && !options.is_support_blur()) return out.Refuse("background: blur not supported");
        // Only the presence of redetect matters here; its value is not read. With an id it must
        // name the current selection, and it is recorded without touching that selection.
        if (update.has_redetect()) {
            if (!inMeeting) return out.Refuse("background: a redetect with an id outside a meeting");
            if (id != selected)
                return out.Refuse("background: redetect of " + id + " while " + selected + " is selected");
            redetections.push_back(where + ":" + id);
        } else {
            // Selecting the current background again is accepted and recorded again, so selecting
            // "vb-beach" twice in the preview leaves two "preview:vb-beach" entries.
            selected = id;
            selections.push_back(where + ":" + id);
        }
    } else if (update.has_green_screen()) {
        if (!options.is_support_green_screen()) return out.Refuse("background: no green screen");
        greenScreen = update.green_screen();
    } else if (update.has_view_opened()) {
        if (!inMeeting) return out.Refuse("background: view opened outside a meeting");
        ++viewOpenedCount;
        // An opened view is answered with the complete list, and the return skips the update
        // notice below.
        out.pushes.push_back(Wrap(ListNotification()));
        return;
    } else {
        if (inMeeting) return out.Refuse("background: a redetect without an id in a meeting");
        redetections.push_back("preview");
    }
    pb::KaloPresenceMessage notice;
    // The same update content goes out in the envelope that matches where the request came from.
    // It is built after the branches above, so it carries the new selection and green screen.
    if (inMeeting) {
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_VIRTUAL_BACKGROUND_UPDATE);
        *n.mutable_virtual_bkg_update() = UpdateNotice(false);
        notice = Wrap(n);
    } else {
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_UPDATE);
        *n.mutable_virtual_bkg_update() = UpdateNotice(false);
        notice = Wrap(n);
    }
    out.pushes.push_back(notice);
}

} // namespace roomsim
