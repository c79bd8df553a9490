/*
 * Turns the room's video commands into protobuf messages and hands them on for sending. A command
 * writes its log line, obtains a request inside a local message, sets the request type, fills the
 * matching sub-message and returns the result of EncodeAndPassMessage. Pin, spotlight and pro AV
 * commands reach that path through SetPinVideo, SetSpotlight and SetProAVOutput, which take
 * pointers so that null can mean "leave this out". Those three builders do not log, so their
 * callers do it first. Pro AV settings and the video preview travel as PT requests, the rest as
 * meeting requests.
 */
#include "Request/KRCRequestVideo.h"

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// One overlay request carrying a single switch.
KRCProAVVideoOverlaySettingsReq OverlayWith(Pmx::OptionalField<int> KRCProAVVideoOverlaySettingsReq::*field,
                                            int value) {
    // The pointer to member lets one helper serve all the switches and the name strap position.
    // The other fields keep their default state, and SetProAVOutput skips a field that is not
    // present.
    KRCProAVVideoOverlaySettingsReq overlay;
    overlay.*field = value;
    return overlay;
}

} // namespace

// Reports the room's own video status to the meeting, with the sending flag as the only part that
// varies between calls.
bool KRCRequestVideo::UpdateMyVideo(int stop) {
    KRC_LOG(2) << "making request - updateMyVideo ";
    // The message lives on the stack for this call only. EncodeAndPassMessage receives the message
    // and not the request, so whatever is written through the request pointer has to belong to
    // this message.
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    // Without a request there is nothing to fill, so the call ends here with false and nothing is
    // encoded. The log line has been written by then, so a log entry alone does not prove that a
    // request went out.
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_UPDATE_MY_VIDEO);
    pb::MeetingVideoStatus *status = request->mutable_update_my_video()->mutable_status();
    // The source and the receiving stay on; only the sending is what is asked for.
    status->set_has_source(true);
    status->set_is_receiving(true);
    // The parameter is inverted here: stop 0 sends true, while stop 1 or any other non-zero value
    // sends false.
    status->set_is_sending(stop == 0);
    return EncodeAndPassMessage(message);
}

// Shares its request type with the pin commands and is told apart by the action alone. It builds
// the message itself because SetPinVideo has no parameter for the instruction flag.
bool KRCRequestVideo::ShowPinUserInstruction(int show) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(show, "show", "hide") << " pin user instruction ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_PIN_VIDEO_ON_SCREEN);
    pb::PinVideoOnScreenREQ *pin = request->mutable_pin_video_on_screen();
    pin->set_action(pb::PinVideoOnScreenREQ::PIN_VIDEO_ACTION_INSTRUCTION);
    pin->set_show_instruction(show != 0);
    return EncodeAndPassMessage(message);
}

// Common builder behind the pin, unpin, add and remove-all commands. They differ only in the
// action and in which of the two pointers they pass.
bool KRCRequestVideo::SetPinVideo(pb::PinVideoOnScreenREQ::PinVideoAction action, const int *userId,
                                  const int *screen) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_PIN_VIDEO_ON_SCREEN);
    pb::PinVideoOnScreenREQ *pin = request->mutable_pin_video_on_screen();
    pin->set_action(action);
    // A pointer separates "no user" from user 0: null leaves the field unset, while a pointer to 0
    // sends the id 0.
    if (userId) pin->set_user_id(*userId);
    // The screen is a zero-based index: 0 gives FIRST_SCREEN, 1 gives SECOND_SCREEN and 2 gives
    // THIRD_SCREEN. A value such as 5 or -1 falls through to FIRST_SCREEN, so a further screen
    // needs its own case here.
    if (screen) pin->set_screen(*screen == 2 ? pb::THIRD_SCREEN : *screen == 1 ? pb::SECOND_SCREEN : pb::FIRST_SCREEN);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVideo::PinUserOnScreen(int userId, int screen) {
    KRC_LOG(2) << "making request - pin user " << userId << " on screen " << screen << " ";
    // The addresses of the by-value parameters are good for this call, since SetPinVideo reads
    // them before it returns and keeps neither pointer.
    return SetPinVideo(pb::PinVideoOnScreenREQ::PIN_VIDEO_ACTION_PIN, &userId, &screen);
}

bool KRCRequestVideo::UnpinUserFromScreen(int userId, int screen) {
    KRC_LOG(2) << "making request - unpin user " << userId << " from screen " << screen << " ";
    return SetPinVideo(pb::PinVideoOnScreenREQ::PIN_VIDEO_ACTION_CANCEL, &userId, &screen);
}

bool KRCRequestVideo::UnpinUserFromAllScreens(int userId) {
    KRC_LOG(2) << "making request - unpin user " << userId << " from all screens ";
    // The action is the same as for unpinning from one screen; the missing screen field is what
    // makes it mean all of them. Passing a pointer to 0 instead would name the first screen.
    return SetPinVideo(pb::PinVideoOnScreenREQ::PIN_VIDEO_ACTION_CANCEL, &userId, nullptr);
}

bool KRCRequestVideo::AddPinUserOnScreen(int userId, int screen) {
    KRC_LOG(2) << "making request - add pin user " << userId << " on screen " << screen << " ";
    // Differs from PinUserOnScreen only in the action, ADD_PIN instead of PIN.
    return SetPinVideo(pb::PinVideoOnScreenREQ::PIN_VIDEO_ACTION_ADD_PIN, &userId, &screen);
}

bool KRCRequestVideo::RemoveAllPinUsers() {
    KRC_LOG(2) << "making request - remove all pin user ";
    // The action covers all pins, so neither a user nor a screen is named.
    return SetPinVideo(pb::PinVideoOnScreenREQ::PIN_VIDEO_ACTION_REMOVE_ALL_PINS, nullptr, nullptr);
}

bool KRCRequestVideo::AllowUserMultiPin(int userId, int allow) {
    // The flag words bring their own spaces, because the prefix stops at the hyphen and the user
    // id follows directly, as in "making request - allow user 5 multi pin".
    KRC_LOG(2) << "making request -" << DumpFlagWord(allow, " allow user ", " not allow user ") << userId
               << " multi pin ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_ALLOW_MULTI_PIN);
    pb::AllowUserMultiPinREQ *req = request->mutable_allow_multi_pin();
    req->set_user_id(userId);
    req->set_allow(allow != 0);
    return EncodeAndPassMessage(message);
}

// Addresses another user's video by id; the room's own video goes through UpdateMyVideo. The flag
// is not inverted here: non-zero mute is sent as true. The log shows the raw number, so a mute of
// 2 is logged as 2 but sent as true.
bool KRCRequestVideo::MuteUserVideo(int userId, int mute) {
    KRC_LOG(2) << "making request - muteUserVideo, userId = " << userId << ", mute = " << mute << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MUTE_USER_VIDEO);
    pb::MuteUserVideoREQ *req = request->mutable_mute_user_video();
    req->set_user_id(userId);
    req->set_mute(mute != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVideo::AnswerHostRequestUnmuteVideo(int accepted) {
    KRC_LOG(2) << "making request - answerHostRequestUnmuteVideo, accepted = " << DumpBoolWord(accepted) << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_VIDEO_REQUEST_UNMUTE_BYHOST);
    // The mutable call marks the sub-message as present, so a refusal is sent as an explicit
    // answer and not as a bare request type.
    request->mutable_answer_host_unmute_video()->set_accept(accepted != 0);
    return EncodeAndPassMessage(message);
}

// Common builder behind the four spotlight commands. The action selects the operation, and a null
// userId leaves the user out.
bool KRCRequestVideo::SetSpotlight(pb::SetSpotlightREQ::SpotLightAction action, const int *userId) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SET_SPOTLIGHT);
    pb::SetSpotlightREQ *req = request->mutable_set_spotlight();
    req->set_action(action);
    if (userId) req->set_user_id(*userId);
    // These are two separate tests and not an if/else, so that the add and remove-all actions
    // leave cancel unset. An else branch would mark adding a spotlight as a cancellation.
    if (action == pb::SetSpotlightREQ::SPOTLIGHT_ACTION_SPOTLIGHT) req->set_cancel(false);
    if (action == pb::SetSpotlightREQ::SPOTLIGHT_ACTION_REMOVE_SPOTLIGHT) req->set_cancel(true);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVideo::SpotlightUser(int userId) {
    KRC_LOG(2) << "making request - spotlight user " << userId << " ";
    return SetSpotlight(pb::SetSpotlightREQ::SPOTLIGHT_ACTION_SPOTLIGHT, &userId);
}

bool KRCRequestVideo::CancelSpotlightUser(int userId) {
    KRC_LOG(2) << "making request - cancel spotlight user " << userId << " ";
    return SetSpotlight(pb::SetSpotlightREQ::SPOTLIGHT_ACTION_REMOVE_SPOTLIGHT, &userId);
}

bool KRCRequestVideo::AddSpotlightUser(int userId) {
    KRC_LOG(2) << "making request - add spotlight user " << userId << " ";
    // Unlike SpotlightUser, this sends no cancel flag, only the action and the user.
    return SetSpotlight(pb::SetSpotlightREQ::SPOTLIGHT_ACTION_ADD_SPOTLIGHT, &userId);
}

bool KRCRequestVideo::removeAllspotlightUsers() {
    KRC_LOG(2) << "making request - remove all spotlight users  ";
    // No user is named, because the action applies to all spotlights.
    return SetSpotlight(pb::SetSpotlightREQ::SPOTLIGHT_ACTION_REMOVE_ALL_SPOTLIGHTS, nullptr);
}

// Sets one permission for the attendees as a group, so no user id is sent; MuteUserVideo is the
// command for a single user.
bool KRCRequestVideo::AllowAttendeesStartVideo(int allow) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(allow, "allow", "disallow") << " attendees to start video ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_ALLOW_ATTENDEES_START_VIDEO);
    request->mutable_allow_attendees_start_video()->set_allow(allow != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVideo::HideFullRoomView(int hide, int userId) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(hide, "hide", "show") << " full room view  ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_HIDE_FULL_ROOM_VIEW);
    pb::HideFullRoomViewREQ *req = request->mutable_hide_full_room_view();
    req->set_hide(hide != 0);
    // The id is sent for hiding and for showing alike, and the log line above does not include it.
    req->set_user_id(userId);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVideo::EnableProAVVideoActiveSpeakerGreenOutline(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable")
               << " Pro AV video active speaker green Outline ";
    // The record holds just this switch. An enable of 0 still counts as present, so switching off
    // is sent as an explicit false and not dropped.
    const auto overlay = OverlayWith(&KRCProAVVideoOverlaySettingsReq::isActiveSpeakerGreenOutlineEnabled, enable);
    return SetProAVOutput(pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoReactionIcons(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " Pro AV video reaction icons ";
    const auto overlay = OverlayWith(&KRCProAVVideoOverlaySettingsReq::isReactionIconsEnabled, enable);
    // The behavior pointer is null because this action carries overlay settings only.
    return SetProAVOutput(pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoRaiseHandIcon(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " Pro AV video RaiseHandIcon ";
    const auto overlay = OverlayWith(&KRCProAVVideoOverlaySettingsReq::isRaiseHandIconEnabled, enable);
    return SetProAVOutput(pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoNameStrap(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " Pro AV video name strap ";
    // Concerns the visibility of the name strap alone; its position is a separate field, sent by
    // SetProAVVideoNameStrapPosition.
    const auto overlay = OverlayWith(&KRCProAVVideoOverlaySettingsReq::isNameStrapEnabled, enable);
    return SetProAVOutput(pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoMuteIcon(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " Pro AV video mute icon ";
    const auto overlay = OverlayWith(&KRCProAVVideoOverlaySettingsReq::isMuteIconEnabled, enable);
    return SetProAVOutput(pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoPollOverlay(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " Pro AV poll overlay ";
    const auto overlay = OverlayWith(&KRCProAVVideoOverlaySettingsReq::isPollOverlayEnabled, enable);
    return SetProAVOutput(pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY, &overlay, nullptr);
}

bool KRCRequestVideo::SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position) {
    KRC_LOG(2) << "making request - set pro AV video name strap position = "
               << StringFromKRCProAVVideoNameStrapPosition(position).c_str() << " ";
    // The position is stored as a plain int, and its range is checked later in SetProAVOutput. An
    // unknown position therefore still produces a request, with overlay settings that have no
    // field set.
    const auto overlay = OverlayWith(&KRCProAVVideoOverlaySettingsReq::nameStrapPosition, position);
    return SetProAVOutput(pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY, &overlay, nullptr);
}

bool KRCRequestVideo::SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) {
    KRC_LOG(2) << "making request - set pro AV unassigned behavior =  " << behavior << " ";
    // The record is read during this call only, so the caller may discard it afterwards.
    return SetProAVOutput(pb::ProAVOutputSettingsREQ::SET_UNASSIGNED_BEHAVIOR, nullptr, &behavior);
}

// Common builder for the pro AV settings. The caller has to pair the action with its record:
// SET_VIDEO_OVERLAY with overlay, SET_UNASSIGNED_BEHAVIOR with behavior.
bool KRCRequestVideo::SetProAVOutput(pb::ProAVOutputSettingsREQ::Action action,
                                     const KRCProAVVideoOverlaySettingsReq *overlay,
                                     const KRCProAVUnassignedBehavior *behavior) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_PROAV_SETTINGS);
    pb::ProAVOutputSettingsREQ *req = request->mutable_proav_output_settings();
    req->set_action(action);
    if (overlay) {
        pb::ProAVVideoOverlaySettings *wire = req->mutable_overlay_settings();
        // Presence and value are two separate questions: the condition asks whether the switch was
        // given, and Get() supplies its value. A switch given as 0 is sent as false, while one
        // that was not given is not sent at all.
        if (overlay->isActiveSpeakerGreenOutlineEnabled)
            wire->set_enable_show_active_speaker_green_outline(overlay->isActiveSpeakerGreenOutlineEnabled.Get() != 0);
        if (overlay->isReactionIconsEnabled)
            wire->set_enable_show_reaction_icons(overlay->isReactionIconsEnabled.Get() != 0);
        if (overlay->isRaiseHandIconEnabled)
            wire->set_enable_show_raise_hand_icon(overlay->isRaiseHandIconEnabled.Get() != 0);
        if (overlay->isNameStrapEnabled) wire->set_enable_show_name_strap(overlay->isNameStrapEnabled.Get() != 0);
        if (overlay->nameStrapPosition) {
            const int position = overlay->nameStrapPosition.Get();
            // The range is checked before the cast so that only 0, 1 and 2 become wire values.
            // With 3 or -1 the field stays unset and the other switches are still handled.
            if (position >= 0 && position <= 2)
                wire->set_name_strap_position(static_cast<pb::ProAVVideoOverlaySettings::NameStrapPosition>(position));
        }
        if (overlay->isMuteIconEnabled) wire->set_enable_show_mute_icon(overlay->isMuteIconEnabled.Get() != 0);
        if (overlay->isPollOverlayEnabled) wire->set_enable_show_poll_overlay(overlay->isPollOverlayEnabled.Get() != 0);
    }
    if (behavior) {
        pb::ProAVUnassignedBehavior *wire = req->mutable_unassigned_behavior();
        const int32_t type = behavior->unassignmentType;
        // Each field of the record is handled on its own: an unassignment type other than 0 or 1
        // is left out, yet the wallpaper index and the room type are still considered.
        if (type == 0 || type == 1)
            wire->set_unassignment_type(static_cast<pb::ProAVUnassignedBehavior::UnassignmentType>(type));
        // Copied as given, whatever the unassignment type is.
        wire->set_wallpaper_index(behavior->wallpaperIndex);
        const int32_t room = behavior->roomType;
        if (room >= 0 && room <= 2) wire->set_room_type(static_cast<pb::ProAVUnassignedBehavior::RoomType>(room));
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestVideo::ShowVideoPreview(int show, KRCPreviewVideoType type, const Pmx::CStringT<char> &eventId) {
    // Stands in for the event id in the log: an id of 8 characters yields " length:8", and an
    // empty id yields nothing.
    const std::string idLength = eventId.empty() ? std::string() : " length:" + std::to_string(eventId.length());
    KRC_LOG(2) << "making request - show video preview, show = " << DumpBoolWord(show) << ", type = " << type
               << ", eventID = " << idLength << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_PREVIEW);
    pb::VirtualBackgroundPreviewREQ *req = request->mutable_virtual_background_preview();
    req->set_show(show != 0);
    // Converted to a plain number for the range test. With a type of 3 the request still goes out,
    // carrying the show flag but no preview type.
    const int32_t number = type;
    if (number >= 0 && number <= 2)
        req->set_preview_type(static_cast<pb::VirtualBackgroundPreviewREQ::PreviewType>(number));
    if (!eventId.empty()) req->set_event_id(eventId.str());
    return EncodeAndPassMessage(message);
}

} // namespace KRC
