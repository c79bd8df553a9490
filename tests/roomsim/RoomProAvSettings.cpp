/*
 * Checks one output-settings request and, if it passes, writes it into the room model as either
 * overlay switches or the behaviour of unassigned outputs. The action selects which of the two
 * records must be present, and the other one must then be absent. Each check returns before the
 * model is touched, so a refusal adds one violation and leaves the settings alone.
 */
#include "RoomProAvSettings.h"

namespace roomsim {

bool ApplyProAvSettings(const pb::PTRequestProto &request, RoomModel &model, std::vector<std::string> &violations) {
    // Returns false so that a check can record its reason and leave the function in one statement.
    auto refuse = [&](const std::string &what) {
        violations.push_back("proav settings: " + what);
        return false;
    };
    if (!request.has_proav_output_settings()) return refuse("proav_output_settings absent");
    const pb::ProAVOutputSettingsREQ &req = request.proav_output_settings();
    switch (req.action()) {
    case pb::ProAVOutputSettingsREQ::SET_VIDEO_OVERLAY: {
        if (!req.has_overlay_settings()) return refuse("overlay_settings absent");
        if (req.has_unassigned_behavior()) return refuse("unassigned_behavior in an overlay request");
        const pb::ProAVVideoOverlaySettings &o = req.overlay_settings();
        // Counts the fields that are present, not those that are true, so switching one icon off
        // counts as 1. An empty record gives 0 and two switches give 2, and both are refused.
        const int set = o.has_enable_show_active_speaker_green_outline() + o.has_enable_show_reaction_icons() +
                        o.has_enable_show_raise_hand_icon() + o.has_enable_show_name_strap() +
                        o.has_name_strap_position() + o.has_enable_show_mute_icon() + o.has_enable_show_poll_overlay();
        if (set != 1) return refuse("overlay request changes " + std::to_string(set) + " switches");
        // Merging overwrites only the field the request carries; the other switches keep their
        // values.
        model.proAvOverlay.MergeFrom(o);
        return true;
    }
    case pb::ProAVOutputSettingsREQ::SET_UNASSIGNED_BEHAVIOR: {
        if (!req.has_unassigned_behavior()) return refuse("unassigned_behavior absent");
        if (req.has_overlay_settings()) return refuse("overlay_settings in an unassigned request");
        const pb::ProAVUnassignedBehavior &b = req.unassigned_behavior();
        if (!b.has_unassignment_type()) return refuse("unassignment_type absent");
        if (b.unassignment_type() == pb::ProAVUnassignedBehavior::WALLPAPER) {
            if (!b.has_room_type()) return refuse("wallpaper without room_type");
            // Only the main room's index is checked: 1 and 4 pass, 0 and 5 are refused.
            if (b.room_type() == pb::ProAVUnassignedBehavior::ROOM_TYPE_MAIN &&
                (b.wallpaper_index() < 1 || b.wallpaper_index() > 4))
                return refuse("wallpaper index " + std::to_string(b.wallpaper_index()) + " out of 1-4");
        }
        // Replaces the whole record, unlike the overlay merge, so nothing of the previous
        // behaviour remains.
        model.proAvUnassigned = b;
        return true;
    }
    default:
        return refuse("action " + std::to_string(req.action()) + " unknown");
    }
}

} // namespace roomsim
