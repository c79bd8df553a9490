/*
 * Holds the state of a simulated room and turns it into protocol messages: the full snapshot for a
 * connecting controller, pages of the participant list, and a notification for each part that can
 * change. The constructor fills in a plausible default room; JoinSelf and NewUserId then work on
 * the participants. The message builders are const and read the fields at the moment of the call,
 * so state must be changed first and the message built afterwards. Wrap and ListResponse put the
 * results into the envelope that is sent.
 */
#include "RoomModel.h"

#include "RoomSnapshotParts.h"

#include <algorithm>
#include <iterator>

namespace roomsim {

namespace {

// The device is marked selected, so a list that holds several of these reports each of them as
// selected.
pb::MediaDeviceInfo Device(const std::string &id, const std::string &name) {
    pb::MediaDeviceInfo d;
    d.set_device_id(id);
    d.set_device_name(name);
    d.set_selected(true);
    return d;
}

pb::NetworkAudioDeviceInfo Dante(const std::string &id, const std::string &name) {
    pb::NetworkAudioDeviceInfo d;
    d.set_network_device_id(id);
    d.set_network_device_name(name);
    d.set_state(pb::NetworkAudioDeviceInfo::STATE_AVAILABLE);
    d.set_identifiable(true);
    return d;
}

} // namespace

// The defaults agree with each other: the NDI resolution and frame rate set here are among the
// supported ones added below, and the output count equals its maximum. Change them together.
RoomModel::RoomModel() {
    ndi.set_is_persistent_ndi_enabled(true);
    ndi.set_is_persistent_ndi_locked(false);
    ndi.set_resolution(pb::NDIUsageSettings::RESOLUTION_1080p);
    ndi.set_frame_rate(pb::NDIUsageSettings::FRAME_RATE_30fps);
    ndi.set_enable_pre_meeting_ndi(false);
    ndi.add_supported_resolutions(pb::NDIUsageSettings::RESOLUTION_720p);
    ndi.add_supported_resolutions(pb::NDIUsageSettings::RESOLUTION_1080p);
    ndi.add_supported_frame_rates(pb::NDIUsageSettings::FRAME_RATE_30fps);
    ndi.add_supported_frame_rates(pb::NDIUsageSettings::FRAME_RATE_60fps);
    // As many outputs as a controller's NDI table has rows.
    ndi.set_output_count(12);
    ndi.set_max_output_count(12);
    ndiDevices = {Device("ndi-1", "NDI Output 1")};

    hwio.set_is_service_available(true);
    hwio.set_is_feature_allowed(true);
    auto *card = hwio.add_device_infos();
    card->set_id(1);
    card->set_manufacturer(pb::HWIODeviceInfo::BLACKMAGIC);
    card->set_connection_type(pb::HWIODeviceInfo::PCIE);
    card->set_name("Capture card 1");
    card->set_internal_identifier("hwio-1");
    card->set_driver_version("1.0");

    // A room reports every switch of its overlays, those that are off too.
    proAvOverlay.set_enable_show_active_speaker_green_outline(true);
    proAvOverlay.set_enable_show_reaction_icons(false);
    proAvOverlay.set_enable_show_raise_hand_icon(false);
    proAvOverlay.set_enable_show_name_strap(true);
    proAvOverlay.set_name_strap_position(pb::ProAVVideoOverlaySettings::LEFT);
    proAvOverlay.set_enable_show_mute_icon(false);
    proAvOverlay.set_enable_show_poll_overlay(false);
    proAvUnassigned.set_unassignment_type(pb::ProAVUnassignedBehavior::TURN_OFF);
    proAvUnassigned.set_wallpaper_index(0);
    proAvUnassigned.set_room_type(pb::ProAVUnassignedBehavior::ROOM_TYPE_MAIN);

    danteDevices = {Dante("dante-1", "Dante Mic Array"), Dante("dante-2", "Dante Amplifier")};
    // roomName is already initialised here, since members are set up before the constructor's body
    // runs.
    calendar = DefaultCalendar(roomName);
}

// Gives an ordinary participant: not host, not the room itself, muted, with its camera sending.
// Callers override what differs, as JoinSelf does.
pb::MeetingUserItem RoomModel::MakeUser(int userId, const std::string &name) {
    pb::MeetingUserItem u;
    u.set_user_id(userId);
    u.set_user_name(name);
    // The person's meeting-wide id (the same on every stream), which hardware assignments name.
    u.set_user_guid("sim-guid-" + std::to_string(userId >> kStreamBits));
    u.set_is_host(false);
    u.set_is_myself(false);
    u.mutable_audio_status()->set_audio_type(pb::MeetingAudioStatus::AUDIO_VOIP);
    u.mutable_audio_status()->set_audio_state(pb::MeetingAudioStatus::AUDIO_MUTED);
    // A camera that sends, as most participants of a room meeting have.
    u.mutable_video_status()->set_has_source(true);
    u.mutable_video_status()->set_is_sending(true);
    return u;
}

// Does nothing as soon as anyone is in the list, not just the room itself. It therefore has to run
// before other participants are added, or the room gets no entry of its own.
void RoomModel::JoinSelf() {
    if (!participants.empty()) return;
    auto self = MakeUser(kSelfUserId, roomName);
    self.set_is_myself(true);
    self.set_is_host(true);
    participants[kSelfUserId] = self;
}

pb::MeetingParticipants RoomModel::Participants() const {
    pb::MeetingParticipants list;
    for (const auto &[id, user] : participants)
        *list.add_participants() = user;
    list.set_total_user_count(static_cast<int>(participants.size()));
    list.set_start_index(0);
    list.mutable_total_user_count_for_display()->set_in_meeting_user_count(static_cast<uint32_t>(participants.size()));
    return list;
}

// A negative index counts as 0 and a count of 0 or less asks for all that remains. With 25
// participants, index 20 and count 10, end is min(25, 30) = 25, so the page has five entries and
// start_index 20. An index past the end gives an empty page that still carries the totals.
pb::MeetingParticipants RoomModel::ParticipantsPage(int index, int count, bool left) const {
    index = std::max(index, 0);
    const int total = static_cast<int>(left ? leftParticipants.size() : participants.size());
    if (count <= 0) count = total;
    pb::MeetingParticipants page;
    // A stated count of 0 or more replaces the real one in total_user_count only, so the total can
    // differ from the entries that can be fetched. A negative one means the real size is used; the
    // bounds of the page and the display count follow the real size in either case.
    const int stated = left ? statedLeftCount : statedCount;
    page.set_total_user_count(stated >= 0 ? stated : total);
    page.set_start_index(index);
    const int end = std::min(total, index + count);
    if (left) {
        for (int i = index; i < end; ++i)
            *page.add_participants() = leftParticipants[static_cast<size_t>(i)];
    } else if (index < end) {
        auto it = participants.begin();
        // The participants are a map, so the page's start is reached by stepping. The index < end
        // test above keeps this from running past the last entry.
        std::advance(it, index);
        for (int i = index; i < end; ++i, ++it)
            *page.add_participants() = it->second;
        page.mutable_total_user_count_for_display()->set_in_meeting_user_count(static_cast<uint32_t>(total));
    } else {
        page.mutable_total_user_count_for_display()->set_in_meeting_user_count(static_cast<uint32_t>(total));
    }
    return page;
}

// People who have left count as taken too, so their ids are not handed to someone new while they
// are in the left list.
bool RoomModel::PersonTaken(int person) const {
    // A person's ids lie between its stream 0 and the next person's.
    const auto it = participants.lower_bound(UserId(person, 0));
    // lower_bound gives the first id at or after this person's, which may belong to a later
    // person, so the person still has to be compared.
    if (it != participants.end() && Person(it->first) == person) return true;
    return std::any_of(leftParticipants.begin(), leftParticipants.end(),
                       [person](const pb::MeetingUserItem &u) { return Person(u.user_id()) == person; });
}

// Skips taken persons and then moves past the one it returns, so two calls give different people
// even if the first was not added yet. With nextPerson 5, person 5 present and person 6 in the
// left list, it returns an id of person 7 and leaves nextPerson at 8.
int RoomModel::NewUserId() {
    while (PersonTaken(nextPerson))
        ++nextPerson;
    return UserId(nextPerson++, 1);
}

// Describes the meeting from the room's own view. It does not look at inMeeting: Snapshot tests
// that before calling, while ConfReadyNotification calls it directly.
pb::MeetingInitInfos RoomModel::MeetingSnapshot() const {
    pb::MeetingInitInfos m;
    auto *info = m.mutable_meeting_info();
    info->set_meeting_id(meetingId);
    info->set_real_meeting_id(meetingId);
    info->set_meeting_name(meetingName);
    info->set_meeting_type(pb::MeetingInfo::MEETING_NORMAL);
    info->set_my_user_id(kSelfUserId);
    info->set_am_i_original_host(true);
    if (webinar) {
        info->set_is_webinar(true);
        info->set_webinar_bo_enabled(true);
    }
    if (waitingRoomMeeting) info->set_is_waiting_room(true);
    // The constant must be 64 bits wide before the shift, because shifting a 32-bit int by 46 is
    // undefined. The result is 70368744177664, which sets that single bit.
    if (waitingRoomLocked) info->set_schedule_option3(int64_t{1} << 46);
    m.mutable_meeting_audio_status()->set_audio_type(pb::MeetingAudioStatus::AUDIO_VOIP);
    m.mutable_meeting_audio_status()->set_audio_state(pb::MeetingAudioStatus::AUDIO_UNMUTED);
    m.mutable_meeting_video_status()->set_has_source(true);
    m.mutable_meeting_video_status()->set_is_sending(videoSending);
    m.mutable_meeting_video_status()->set_is_receiving(false);
    m.mutable_meeting_sharing_status()->set_sharing_status(pb::MeetingSharingStatus::SHARING_NONE);
    // All videos are reported as one page, which is why it is both the first and the last and
    // counts every participant.
    auto *page = m.mutable_video_page_info();
    page->set_is_first_page(true);
    page->set_is_last_page(true);
    page->set_video_count_in_current_page(static_cast<int32_t>(participants.size()));
    // The snapshot holds the first page (or as many as it is set to); a controller asks for the rest page by page.
    *m.mutable_meeting_participants() = ParticipantsPage(0, snapshotEntries, false);
    m.set_meeting_locked(0);
    // The field stays absent when there is no breakout session, and the dereference is valid only
    // behind this test.
    if (breakoutSession) *m.mutable_breakout_session_info() = *breakoutSession;
    *m.mutable_ndi_usage_info() = NdiUsage();
    CompleteMeetingSnapshot(m);
    return m;
}

// The room's part is filled in whether or not a meeting runs; the meeting's part is present only
// while inMeeting is set, so a controller can tell the two cases apart by its presence.
pb::InitConnectRES RoomModel::Snapshot() const {
    pb::InitConnectRES res;
    pb::PTInitInfos *pt = res.mutable_pt_init_infos();
    pt->set_email(accountEmail);
    pt->set_room_version("6.5.0");
    pt->set_login_type(pb::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL);
    auto *room = pt->mutable_room_info();
    room->set_meeting_number("9876543210");
    room->set_room_name(roomName);
    room->set_account_email(accountEmail);
    room->set_room_display_version("6.5.0 (1)");
    pt->set_platform("Linux");
    pt->set_kr_device_id("sim-device-1");
    pt->set_kr_device_name(roomName);
    pt->set_kr_device_type("simulated");
    FillMeetingList(calendar, *pt->mutable_meeting_list());
    pt->mutable_status()->set_meeting_status(static_cast<pb::PTMeetingStatus::PTCallStatus>(callStatus));
    pt->mutable_meeting_list(); // no scheduled meetings
    auto *fl = pt->mutable_feature_list();
    fl->set_support_encrypt_connection(true);
    fl->set_support_multiple_controllers(true);
    fl->set_support_loading_participants_dynamically(true);
    // Left unset instead of set to false when the room cannot rename, so the feature is then
    // missing from the list.
    if (renamesParticipants) fl->set_support_rename_participant(true);
    auto *devs = pt->mutable_settings_info();
    *devs->add_microphones() = Device("mic-1", "Room Microphone");
    *devs->add_speakers() = Device("spk-1", "Room Speaker");
    *devs->add_cameras() = Device("cam-1", "Room Camera");
    devs->set_mic_volume(0.5f);
    devs->set_speaker_volume(0.5f);
    // Calling the mutable accessor is enough to mark the submessage as present with its default
    // values.
    pt->mutable_peripheral_info(); // microphone not muted
    auto *share = pt->mutable_airplayblackmagistatus();
    share->set_airserver_name(roomName);
    share->set_is_airhost_client_connected(false);
    share->set_is_blackmagic_connected(true);
    share->set_share_instruction_display_state(pb::AirPlayBlackMagicStatus::Laptop_Instruction_Displayed);
    *pt->mutable_ndi_usage_settings() = ndi;
    *pt->mutable_hwio_info() = hwio;
    *pt->mutable_proav_video_overlay_settings() = proAvOverlay;
    *pt->mutable_proav_unassigned_behavior() = proAvUnassigned;
    if (inMeeting) *res.mutable_meeting_init_info() = MeetingSnapshot();
    return res;
}

// Sends the same callStatus that Snapshot reports. It is cast without a check, so it must hold a
// value of PTCallStatus.
pb::PTNotificationProto RoomModel::StatusNotification() const {
    auto n = PtNotice(pb::PTRequestProto::PT_CALL_STATUS);
    n.mutable_meeting_status()->mutable_status()->set_meeting_status(
        static_cast<pb::PTMeetingStatus::PTCallStatus>(callStatus));
    return n;
}

pb::PTNotificationProto RoomModel::NdiNotification() const {
    auto n = PtNotice(pb::PTRequestProto::PT_NDI_USAGE_SETTING);
    *n.mutable_ndi_usage_settings()->mutable_settings() = ndi;
    return n;
}

pb::PTNotificationProto RoomModel::NdiDevicesNotification() const {
    auto n = PtNotice(pb::PTRequestProto::PT_NDI_DEVICE);
    for (const auto &d : ndiDevices)
        *n.mutable_ndi_device_list()->add_devices() = d;
    // With no devices the loop never touches the list; this call makes it present but empty, so
    // the notification still carries a device list.
    n.mutable_ndi_device_list();
    return n;
}

// Pins above the current output count are left out of the report but stay in ndiPinned. With pins
// on 1, 2 and 5 and an output count of 2, only 1 and 2 are reported; raising the count to 5 brings
// the third back.
pb::NDIUsageInfo RoomModel::NdiUsage() const {
    pb::NDIUsageInfo usage;
    usage.set_is_ndi_enabled(true);
    usage.set_support_max_count(ndi.output_count());
    usage.set_gallery_page_count(2);
    for (const auto &s : ndiPinned)
        if (s.index() <= ndi.output_count()) *usage.add_pinned_sources() = s;
    return usage;
}

// The complete usage goes along with every action, so a receiver need not work out the new state
// from the action.
pb::MeetingNotificationProto RoomModel::NdiUsageNotification(pb::NDIUsageREQ::NDIUsageAction action) const {
    auto n = MeetingNotice(pb::MeetingRequestProto::MT_NDI_USAGE);
    n.mutable_ndi_usage()->set_action(action);
    *n.mutable_ndi_usage()->mutable_ndi_usage_info() = NdiUsage();
    return n;
}

// Reports the whole service status as a success; there is no failing variant of this notice.
pb::PTNotificationProto RoomModel::HwioNotification() const {
    auto n = PtNotice(pb::PTRequestProto::PT_HWIO_DEVICE);
    auto *h = n.mutable_hwio_device();
    h->set_notification_type(pb::HWIODeviceREQ::SERVICE_STATUS);
    h->set_result(pb::HWIODeviceNOT::SUCCESS);
    *h->mutable_service_status() = hwio;
    return n;
}

// Both halves are sent together, whichever of them changed.
pb::PTNotificationProto RoomModel::ProAvNotification() const {
    auto n = PtNotice(pb::PTRequestProto::PT_PROAV_SETTINGS);
    *n.mutable_proav_output_settings()->mutable_overlay_settings() = proAvOverlay;
    *n.mutable_proav_output_settings()->mutable_unassigned_behavior() = proAvUnassigned;
    return n;
}

// Carries the full device list under a refresh action, so a device dropped from danteDevices
// simply no longer appears.
pb::PTNotificationProto RoomModel::DanteNotification() const {
    auto n = PtNotice(pb::PTRequestProto::PT_VIRTUAL_AUDIO_DEVICE);
    auto *l = n.mutable_virtual_device_list();
    l->set_action(pb::VirtualAudioDeviceListNOT::REFRESH_LIST);
    l->set_is_used_dante_controller(false);
    for (const auto &d : danteDevices)
        *l->add_network_audio_device_list() = d;
    return n;
}

// Announces a normal end with code 0 and no text; RoomMeetingPlay::MeetingEnded builds the same
// event with a code and text of the caller's choice.
pb::PTNotificationProto RoomModel::MeetingEndNotification() const {
    auto n = PtNotice(pb::PTRequestProto::PT_MEETING_END_INFO);
    n.mutable_meeting_end()->mutable_end_info()->set_error_code(0);
    return n;
}

// Uses the same meeting snapshot as a fresh connection, so a controller that was connected before
// the join and one that connects later receive the same picture.
pb::MeetingNotificationProto RoomModel::ConfReadyNotification() const {
    pb::MeetingNotificationProto n;
    n.set_type(pb::MeetingRequestProto::MT_ON_CONF_READY);
    *n.mutable_on_conf_ready()->mutable_meeting_infos() = MeetingSnapshot();
    return n;
}

pb::MeetingNotificationProto RoomModel::ExitMeetingNotification() const {
    pb::MeetingNotificationProto n;
    n.set_type(pb::MeetingRequestProto::MT_EXIT_MEETING);
    n.mutable_exit_meeting()->set_result(0);
    n.mutable_exit_meeting()->set_reason(pb::ExitMeetingNOT::Default);
    return n;
}

// A single change is sent as a batch of one, so joins, leaves and updates share one message shape
// and one count.
pb::MeetingNotificationProto RoomModel::UserChanged(int action, const pb::MeetingUserItem &user) const {
    return Batch({{action, user}});
}

pb::MeetingNotificationProto RoomModel::BatchJoined(const std::vector<pb::MeetingUserItem> &users) const {
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    changes.reserve(users.size());
    for (const auto &u : users)
        changes.emplace_back(pb::OnUserChangedNOT::JOINED_MEETING, u);
    return Batch(changes);
}

// Keeps the changes in the order given. The count is taken from participants, not worked out from
// the changes, so the map must be updated first: when one of three people leaves, erasing the
// entry before this call gives 2, and calling earlier would still say 3.
pb::MeetingNotificationProto RoomModel::Batch(const std::vector<std::pair<int, pb::MeetingUserItem>> &changes) const {
    pb::MeetingNotificationProto n;
    n.set_type(pb::MeetingRequestProto::MT_ON_USER_CHANGED);
    auto *b = n.mutable_on_batch_user_changed();
    for (const auto &[action, user] : changes) {
        auto *c = b->add_changed_user_list();
        c->set_user_action(static_cast<pb::OnUserChangedNOT::UserAction>(action));
        *c->mutable_meeting_user_info() = user;
    }
    b->mutable_user_count()->set_in_meeting_user_count(static_cast<uint32_t>(participants.size()));
    return n;
}

// The envelope's type and its payload field have to agree. Overloading on the notification type
// picks both at once, so a caller cannot mix them up.
pb::KaloPresenceMessage Wrap(const pb::PTNotificationProto &n) {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    *env.mutable_pt_notification() = n;
    return env;
}

pb::KaloPresenceMessage Wrap(const pb::MeetingNotificationProto &n) {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    *env.mutable_meeting_notification() = n;
    return env;
}

// A participant list is answered as a response, not as a notification, with result 0 for success.
// The event comes from the caller and should be that of the request being answered. The page is
// taken by value and moved in, which spares a second copy of a long list.
pb::KaloPresenceMessage ListResponse(pb::MeetingRequestProto::MeetingEvent event, pb::MeetingParticipants page) {
    pb::KaloPresenceMessage env;
    env.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
    pb::MeetingResponseProto *r = env.mutable_meeting_response();
    r->set_type(event);
    r->mutable_common_res()->set_result(0);
    *r->mutable_list_meeting_participant()->mutable_list() = std::move(page);
    return env;
}

// Sets only the type; the caller has to fill the payload field that belongs to the event.
pb::PTNotificationProto PtNotice(pb::PTRequestProto::PtEvent event) {
    pb::PTNotificationProto n;
    n.set_type(event);
    return n;
}

pb::MeetingNotificationProto MeetingNotice(pb::MeetingRequestProto::MeetingEvent event) {
    pb::MeetingNotificationProto n;
    n.set_type(event);
    return n;
}

} // namespace roomsim
