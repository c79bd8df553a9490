#include "Parser/KRCParserVideo.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCProAVOutputSettingsNoti.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

KRCProAVVideoOverlaySettings KRCParser::ParseProAVVideoOverlay(const wire::ProAVVideoOverlaySettings &in) {
    KRCProAVVideoOverlaySettings out;
    out.isActiveSpeakerGreenOutlineEnabled = in.enable_show_active_speaker_green_outline();
    out.isReactionIconsEnabled = in.enable_show_reaction_icons();
    out.isRaiseHandIconEnabled = in.enable_show_raise_hand_icon();
    out.isNameStrapEnabled = in.enable_show_name_strap();
    const int position = in.name_strap_position();
    out.nameStrapPosition = static_cast<KRCProAVVideoNameStrapPosition>(position >= 0 && position <= 2 ? position : 0);
    out.isMuteIconEnabled = in.enable_show_mute_icon();
    out.isPollOverlayEnabled = in.enable_show_poll_overlay();
    return out;
}

bool KRCParser::ParseProAVUnassignedBehavior(const wire::ProAVUnassignedBehavior &in, KRCProAVUnassignedBehavior &out) {
    if (!in.has_unassignment_type()) return false;
    const int type = in.unassignment_type();
    const int room = in.room_type();
    if (type < 0 || type > 1 || room < 0 || room > 2) return false;
    out.unassignmentType = static_cast<KRCProAVUnassignedBehaviorType>(type);
    out.wallpaperIndex = in.wallpaper_index();
    out.roomType = static_cast<KRCProAVWallpaperRoomType>(room);
    return true;
}

bool KRCParserVideo::ParseProAVOutputSettingsNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_proav_output_settings()) {
        KRC_LOG(3) << "proav_output_settings is absent ";
        return false;
    }
    const wire::ProAVOutputSettingsNOT &in = notification.proav_output_settings();
    KRCProAVOutputSettingsNoti noti;
    if (in.has_overlay_settings()) noti.overlaySettings = ParseProAVVideoOverlay(in.overlay_settings());
    if (in.has_unassigned_behavior()) {
        KRCProAVUnassignedBehavior behavior;
        if (ParseProAVUnassignedBehavior(in.unassigned_behavior(), behavior))
            noti.unassignedBehavior = behavior;
        else
            KRC_LOG(3) << "unassigned_behavior out of range, left out ";
    }
    ParseDone(KRCPtEventProAVOutputSettings, "KRCPtEventProAVOutputSettings", KRCRoomMessageTypeRequest, noti);
    return true;
}

} // namespace KRC
