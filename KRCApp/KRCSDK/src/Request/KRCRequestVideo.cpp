#include "Request/KRCRequestVideo.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
using Overlay = pb::ProAVVideoOverlaySettings;
} // namespace

bool KRCRequestVideo::EnableProAVVideoActiveSpeakerGreenOutline(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " ProAV active speaker green outline";
    Overlay overlay;
    overlay.set_enable_show_active_speaker_green_outline(enable != 0);
    return SetProAVOutput(KRCProAVOutputSettingsActionSetVideoOverlay, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoReactionIcons(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " ProAV reaction icons";
    Overlay overlay;
    overlay.set_enable_show_reaction_icons(enable != 0);
    return SetProAVOutput(KRCProAVOutputSettingsActionSetVideoOverlay, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoRaiseHandIcon(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " ProAV raise hand icon";
    Overlay overlay;
    overlay.set_enable_show_raise_hand_icon(enable != 0);
    return SetProAVOutput(KRCProAVOutputSettingsActionSetVideoOverlay, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoNameStrap(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " ProAV name strap";
    Overlay overlay;
    overlay.set_enable_show_name_strap(enable != 0);
    return SetProAVOutput(KRCProAVOutputSettingsActionSetVideoOverlay, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoMuteIcon(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " ProAV mute icon";
    Overlay overlay;
    overlay.set_enable_show_mute_icon(enable != 0);
    return SetProAVOutput(KRCProAVOutputSettingsActionSetVideoOverlay, &overlay, nullptr);
}

bool KRCRequestVideo::EnableProAVVideoPollOverlay(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " ProAV poll overlay";
    Overlay overlay;
    overlay.set_enable_show_poll_overlay(enable != 0);
    return SetProAVOutput(KRCProAVOutputSettingsActionSetVideoOverlay, &overlay, nullptr);
}

bool KRCRequestVideo::SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position) {
    KRC_LOG(2) << "making request - set ProAV name strap position " << static_cast<int32_t>(position);
    Overlay overlay;
    if (position >= 0 && position <= 2)
        overlay.set_name_strap_position(static_cast<Overlay::NameStrapPosition>(position));
    return SetProAVOutput(KRCProAVOutputSettingsActionSetVideoOverlay, &overlay, nullptr);
}

bool KRCRequestVideo::SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) {
    KRC_LOG(2) << "making request - set ProAV unassigned behavior, unassignmentType = "
               << static_cast<int32_t>(behavior.unassignmentType) << ", wallpaperIndex = " << behavior.wallpaperIndex
               << ", roomType = " << static_cast<int32_t>(behavior.roomType);
    return SetProAVOutput(KRCProAVOutputSettingsActionSetUnassignedBehavior, nullptr, &behavior);
}

bool KRCRequestVideo::SetProAVOutput(KRCProAVOutputSettingsAction action, const Overlay *overlay,
                                     const KRCProAVUnassignedBehavior *behavior) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_PROAV_SETTINGS);
    pb::ProAVOutputSettingsREQ *req = request->mutable_proav_output_settings();
    req->set_action(static_cast<pb::ProAVOutputSettingsREQ::Action>(action));
    if (overlay) *req->mutable_overlay_settings() = *overlay;
    if (behavior) {
        pb::ProAVUnassignedBehavior *wire = req->mutable_unassigned_behavior();
        const int32_t type = behavior->unassignmentType;
        if (type == 0 || type == 1)
            wire->set_unassignment_type(static_cast<pb::ProAVUnassignedBehavior::UnassignmentType>(type));
        wire->set_wallpaper_index(behavior->wallpaperIndex);
        const int32_t room = behavior->roomType;
        if (room >= 0 && room <= 2) wire->set_room_type(static_cast<pb::ProAVUnassignedBehavior::RoomType>(room));
    }
    return SendMessage(message);
}

} // namespace KRC
