/*
 * Converts the room's sharing messages into records or plain ints and passes them to ParseDone,
 * tagged as notification, response or request. A message method checks the wrapper and its
 * required fields, lets a helper such as ParseShareSource or ParseCameraSharingStatus fill the
 * record, then posts it. Helpers return 0 when a required field is missing, and their callers
 * decide whether that drops one element or the whole message. Numbers are range checked before
 * most enum casts, and an unknown one usually falls back to a default instead of stopping the
 * event. No state is kept between calls.
 */
#include "Parser/KRCParserShare.h"

#include <cstdio>
#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingShareSetting.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCShareNoticeRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRC {

namespace {

// ParseShareSource leaves absent optional fields untouched, so a source has to start from these
// zeros and KRCShareTypeNone to have defined contents.
KRCShareSource DefaultShareSource() { return KRCShareSource{0, 0, 0, 0, KRCConfInstType(0), KRCShareTypeNone}; }

// Names never reach the log: their length only.
std::string ShareNameLength(const std::string &name) {
    // The size counts bytes, not characters: "Ann" gives " length:3", and a name with accented
    // UTF-8 letters gives more than its visible length. An empty name adds nothing to the line.
    return name.empty() ? std::string() : " length:" + std::to_string(name.size());
}

} // namespace

int KRCParserShare::ParseLocalViewStatusNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_local_view_status_update()) KRC_ABSENT("local_view_status_update");
    const auto &update = notification.local_view_status_update();
    if (!update.has_local_view_status()) KRC_ABSENT("local_view_status");
    if (!update.local_view_status().has_is_local_view()) KRC_ABSENT("is_local_view");
    // Each nested message is checked before this read, because protobuf returns a default for an
    // absent field and a missing is_local_view would otherwise look like a real false.
    const bool isLocalView = update.local_view_status().is_local_view();
    ParseDone(KRCPtEventLocalView, "KRCPtEventLocalView", KRCRoomMessageTypeNotification, isLocalView ? 1 : 0);
    KRC_LINE(2) << "is_local_view = " << DumpBoolWord(isLocalView);
    return 1;
}

// Returns a status for any input and has no way to signal failure, so callers check that the
// message is present before calling.
KRCSharingStatus KRCParserShare::ParseMeetingSharingStatus(const wire::MeetingSharingStatus &in) const {
    KRCSharingStatus status;
    // Read without a presence check, so an absent field arrives as the protobuf default. States 0
    // to 4 are stored; 5 is logged and the record keeps its initial state.
    const int state = in.sharing_status();
    if (state >= 0 && state <= 4)
        status.sharingStatus = state;
    else
        KRC_LINE(3) << "unknownMeetingSharingStatus(" << state << ")";
    status.isPaused = in.is_paused();
    // Presence and value are folded together: only a field that was sent as true gives 1, while
    // both absent and false give 0, so a receiver cannot tell those two apart.
    status.canShareToBO = in.has_can_share_to_bo() && in.can_share_to_bo() ? 1 : 0;
    status.isSharingToBO = in.has_is_sharing_to_bo() && in.is_sharing_to_bo() ? 1 : 0;
    KRC_LINE(2) << "parsing MeetingSharingStatus, " << status;
    return status;
}

int KRCParserShare::ParseSharingStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_sharing_status()) KRC_ABSENT("sharing_status");
    if (!notification.sharing_status().has_status()) KRC_ABSENT("status");
    ParseDone(KRCMeetingEventSharingStatus, "KRCMeetingEventSharingStatus", KRCRoomMessageTypeNotification,
              ParseMeetingSharingStatus(notification.sharing_status().status()));
    return 1;
}

// Confirms an instruction toggle by combining the result in common_res with the settings in the
// echoed request, since the new display state is read only from that echo.
int KRCParserShare::ParseToggleShareInstructionResponse(const wire::MeetingResponseProto &response) const {
    if (!response.has_common_res()) KRC_ABSENT("commonResponse");
    if (!response.common_res().has_result()) KRC_ABSENT("result");
    // A response without the echo counts as handled and returns 1, yet posts no event; a return of
    // 1 therefore does not prove that a receiver was told.
    if (!response.has_meeting_request_data()) return 1;
    const wire::MeetingRequestProto &echo = response.meeting_request_data();
    if (!echo.has_request_id()) KRC_ABSENT("request_id");
    if (!echo.has_toggle_share_instruction()) KRC_ABSENT("toggleShareInstruction");
    const wire::ToggleShareInstructionReq &req = echo.toggle_share_instruction();
    if (!req.has_is_show_instruction()) KRC_ABSENT("is_show_instruction");
    if (!req.has_switch_to_normal_meeting()) KRC_ABSENT("switch_to_normal_meeting");
    KRCToggleShareInstructionRes res;
    // instruction_type wins when both forms are sent, and the laptop flag is consulted only in its
    // absence. Types 1 to 3 are kept; 0 or 4 becomes the None state without a log line.
    if (req.has_instruction_type()) {
        const int type = req.instruction_type();
        res.instructionType =
            type >= 1 && type <= 3 ? KRCSharingInstructionDisplayState(type) : KRCSharingInstructionDisplayStateNone;
    } else if (req.has_is_laptop_instruction()) {
        // The older-looking pair of flags yields the state in two steps: hidden gives None
        // whatever the laptop flag says, shown with the laptop flag true gives Laptop, and shown
        // with it false gives IOSDevice.
        res.instructionType = !req.is_show_instruction()    ? KRCSharingInstructionDisplayStateNone
                              : req.is_laptop_instruction() ? KRCSharingInstructionDisplayStateLaptop
                                                            : KRCSharingInstructionDisplayStateIOSDevice;
    } else {
        // With neither form there is no state to report, so the whole response is dropped instead
        // of being posted with a guessed one.
        KRC_LINE(3) << "instruction_type and is_laptop_instruction all absent";
        return 0;
    }
    // The result is copied without being judged, so a refused toggle reaches the receiver too,
    // along with the state that was asked for.
    res.result = response.common_res().result();
    res.requestID = Pmx::CStringT<char>(echo.request_id());
    res.isShowInstruction = req.is_show_instruction();
    res.switchToNormalMeeting = req.switch_to_normal_meeting();
    ParseDone(KRCMeetingEventToggleShareInstruction, "KRCMeetingEventToggleShareInstruction",
              KRCRoomMessageTypeResponse, res);
    return 1;
}

// Copies over only what was sent and returns 1 in every case. A caller that wants a clean snapshot
// must pass a new record, because values already in it survive wherever the room leaves a field
// out.
int KRCParserShare::ParseAirPlayBlackMagicStatus(const wire::AirPlayBlackMagicStatus &in,
                                                 KRCAirplayBlackMagicStatus &out) const {
    if (in.has_airserver_name()) out.serverName = Pmx::CStringT<char>(in.airserver_name());
    if (in.has_airserver_wifi_name()) out.wifiName = Pmx::CStringT<char>(in.airserver_wifi_name());
    if (in.has_airserver_password()) out.password = Pmx::CStringT<char>(in.airserver_password());
    if (in.has_is_airhost_client_connected()) out.isAirHostClientConnected = in.is_airhost_client_connected();
    if (in.has_is_blackmagic_connected()) out.isBlackMagicConnected = in.is_blackmagic_connected();
    if (in.has_share_instruction_display_state())
        out.shareInstructionDisplayState = KRCSharingInstructionDisplayState(in.share_instruction_display_state());
    if (in.has_is_blackmagic_data_available()) out.isBlackMagicDataAvailable = in.is_blackmagic_data_available();
    if (in.has_is_sharing_blackmagic()) out.isSharingBlackMagic = in.is_sharing_blackmagic();
    if (in.has_is_directpresentation_connected())
        out.isDirectPresentationConnected = in.is_directpresentation_connected();
    if (in.has_directpresentation_pairing_code())
        out.directPresentationPairingCode = Pmx::CStringT<char>(in.directpresentation_pairing_code());
    if (in.has_directpresentation_sharing_key())
        out.directPresentationSharingKey = Pmx::CStringT<char>(in.directpresentation_sharing_key());
    if (in.has_directpresentation_sharing_type())
        out.directPresentationSharingType = KRCDirectPresentationSharingType(in.directpresentation_sharing_type());
    if (in.has_is_blackmagic_sharing_locally_available())
        out.isBlackMagicSharingLocallyAvailable = in.is_blackmagic_sharing_locally_available();
    if (in.has_is_blackmagic_sharing_locally()) out.isBlackMagicSharingLocally = in.is_blackmagic_sharing_locally();
    KRC_LINE(2) << out;
    return 1;
}

int KRCParserShare::ParseAirPlayBlackMagicNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_airplay_blackmagic_status()) KRC_ABSENT("airplay_blackmagic_notification");
    if (!notification.airplay_blackmagic_status().has_status()) KRC_ABSENT("airplay_blackmagic status");
    KRCAirplayBlackMagicStatus status;
    // The return value carries no information here, as the helper has no failing path; the
    // presence check on status above is the real gate.
    ParseAirPlayBlackMagicStatus(notification.airplay_blackmagic_status().status(), status);
    ParseDone(KRCMeetingEventAirPlayBlackMagicStatus, "KRCMeetingEventAirPlayBlackMagicStatus",
              KRCRoomMessageTypeNotification, status);
    return 1;
}

int KRCParserShare::ParseShareSettingStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_share_setting_status()) KRC_ABSENT("meeting_share_setting_status");
    if (!notification.meeting_share_setting_status().has_meeting_share_setting()) KRC_ABSENT("meeting_share_setting");
    ParseDone(KRCMeetingEventMeetingShareSetting, "KRCMeetingEventMeetingShareSetting", KRCRoomMessageTypeNotification,
              ParseMeetingShareSetting(notification.meeting_share_setting_status().meeting_share_setting()));
    return 1;
}

// The user id is the one required field. The rest overwrite the record only when present, so the
// caller supplies the defaults, normally through DefaultShareSource.
int KRCParserShare::ParseShareSource(const wire::ShareSource &in, KRCShareSource &out) const {
    if (!in.has_user_id()) KRC_ABSENT("user_id");
    out.userID = in.user_id();
    if (in.has_source_id()) out.sourceID = in.source_id();
    if (in.has_is_sharing_audio()) out.isSharingAudio = in.is_sharing_audio();
    if (in.has_is_audio_muted()) out.isAudioMuted = in.is_audio_muted();
    if (in.has_conf_inst_type()) {
        const int type = in.conf_inst_type();
        // Types 0 to 3 are taken; 4 is logged and the source keeps the type it came in with, while
        // the parse goes on and still returns 1.
        if (type >= 0 && type <= 3)
            out.fromType = KRCConfInstType(type);
        else
            KRC_LINE(3) << "unknownShareSourceDataFromConfInstType(" << type << ")";
    }
    if (in.has_share_type()) out.shareType = KRCShareType(ParseShareType(in.share_type()));
    return 1;
}

// Builds two lists, shareSources and krwShareSources, from either full source entries or bare user
// ids. The notice is posted even when both lists end up empty, which is how a receiver learns that
// nothing is listed any more.
int KRCParserShare::ParseMeetingShareSourcesNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_all_share_sources()) KRC_ABSENT("meeting share sources notification");
    const wire::MeetingAllShareSourcesNOT &all = notification.meeting_all_share_sources();
    KRCShareSourceNot notice;
    // Used for the id-only form: the resulting source knows its user and nothing else, with source
    // id 0 and share type None.
    auto byUserID = [this](std::vector<KRCShareSource> &list, int32_t id) {
        KRC_LINE_OBJ(2, this, "ParseMeetingShareSourcesNotification")
            << "parsing MeetingShareSourcesNotification, userID = " << id;
        KRCShareSource source = DefaultShareSource();
        source.userID = id;
        list.push_back(source);
    };
    // The choice rests on the number of entries received, not on how many parse. If share_sources
    // holds entries, share_user_ids is ignored, even when each entry is skipped for lacking a user
    // id.
    if (all.share_sources_size() > 0) {
        for (const wire::ShareSource &element : all.share_sources()) {
            KRCShareSource source = DefaultShareSource();
            // One source without a user id is left out and the others continue, unlike the
            // single-message parsers, where a missing required field ends the parse.
            if (!ParseShareSource(element, source)) continue;
            // A flagged source is added to both lists, so krwShareSources is not a separate set:
            // sources 11 (flagged) and 12 give shareSources 11, 12 and krwShareSources 11.
            if (element.has_flag_6() && element.flag_6()) notice.krwShareSources.push_back(source);
            KRC_LINE(2) << "parsing MeetingShareSourcesNotification, " << source;
            notice.shareSources.push_back(source);
        }
    } else {
        for (int32_t id : all.share_user_ids())
            byUserID(notice.shareSources, id);
    }
    // The id list is a fallback for when no parsed source was flagged. With source 11 flagged and
    // krw_share_user_ids holding 12, the list stays at 11; with no flags, it becomes a bare source
    // for 12.
    if (notice.krwShareSources.empty())
        for (int32_t id : all.krw_share_user_ids())
            byUserID(notice.krwShareSources, id);
    ParseDone(KRCMeetingEventShareSources, "KRCMeetingEventShareSources", KRCRoomMessageTypeNotification,
              std::move(notice));
    return 1;
}

int KRCParserShare::ParseCameraSharingStatus(const wire::CameraSharingStatus &in, KRCCameraSharingStatus &out) const {
    if (!in.has_is_sharing()) KRC_ABSENT("is_sharing");
    out.isSharing = in.is_sharing();
    // Written in both cases, so a device id left in a reused record is cleared when the room sends
    // none. The two flags below are reset the same way; the speed is not, and keeps its earlier
    // value when absent.
    out.deviceId = in.has_device_id() ? Pmx::CStringT<char>(in.device_id()) : Pmx::CStringT<char>();
    out.canBeControlled = in.has_can_be_controlled() && in.can_be_controlled() ? 1 : 0;
    out.isMirrored = in.has_is_mirrored() && in.is_mirrored() ? 1 : 0;
    if (in.has_pan_tilt_speed_percentage()) out.panTiltSpeedPercentage = in.pan_tilt_speed_percentage();
    std::ostringstream line;
    line << "parsing CameraSharingStatus, isSharing = " << out.isSharing << ", isMirrored = " << out.isMirrored
         << ", canBeControled = " << out.canBeControlled << ", deviceId = " << out.deviceId.c_str();
    // The speed is an optional field and value() needs it to be set, so the log line mentions it
    // only in that case.
    if (out.panTiltSpeedPercentage.has_value()) {
        // The fixed text takes 27 characters and the longest int 11, so with the terminator 39
        // bytes are needed and 48 leave room.
        char percentage[48];
        std::snprintf(percentage, sizeof percentage, ", panTiltSpeedPercentage = %d",
                      out.panTiltSpeedPercentage.value());
        line << percentage;
    }
    KRC_LINE(2) << line.str();
    return 1;
}

int KRCParserShare::ParseCameraSharingStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_share_camera())
        KRC_ABSENT("ParseCameraSharingStatusNotification: camera sharing status notification");
    if (!notification.share_camera().has_sharing_status())
        KRC_ABSENT("ParseCameraSharingStatusNotification: camera sharing status");
    KRCCameraSharingStatus status;
    // The helper returns 0 only when is_sharing is missing; the event is then withheld, because
    // the rest of the status means little without it.
    if (!ParseCameraSharingStatus(notification.share_camera().sharing_status(), status)) {
        KRC_LINE(3) << "ParseCameraSharingStatusNotification: can't parse sharing_status";
        return 0;
    }
    ParseDone(KRCMeetingEventCameraSharingStatus, "KRCMeetingEventCameraSharingStatus", KRCRoomMessageTypeNotification,
              status);
    return 1;
}

int KRCParserShare::ParseWhiteboardShareStatus(const wire::WhiteboardShareStatus &in,
                                               KRCWhiteboardShareStatus &out) const {
    if (!in.has_is_sharing()) KRC_ABSENT("is_sharing");
    out.isSharing = in.is_sharing() ? 1 : 0;
    KRC_LINE(2) << "whiteboard " << (in.is_sharing() ? "is" : "is not") << " sharing";
    return 1;
}

int KRCParserShare::ParseWhiteboardShareNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_whiteboard_share()) KRC_ABSENT("whiteboard_share");
    if (!notification.whiteboard_share().has_share_status()) KRC_ABSENT("share_status");
    KRCWhiteboardShareStatus status;
    if (!ParseWhiteboardShareStatus(notification.whiteboard_share().share_status(), status)) return 0;
    // Unlike the camera event, this one carries the bare 1 or 0 and not the status record, so a
    // receiver must expect an int.
    ParseDone(KRCMeetingEventWhiteboardShare, "KRCMeetingEventWhiteboardShare", KRCRoomMessageTypeNotification,
              status.isSharing);
    return 1;
}

int KRCParserShare::ParseDocsShareSettingsNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_docs_share_settings()) KRC_ABSENT("docs_share_settings");
    if (!notification.docs_share_settings().has_docs_share_settings_info()) KRC_ABSENT("docs_share_settings_info");
    const wire::DocsShareSettingsInfo &in = notification.docs_share_settings().docs_share_settings_info();
    // is_supported is the only setting that must be sent. The two flags after it treat absent as
    // 0, and the two privileges keep the record's initial value when absent or unknown.
    if (!in.has_is_supported()) {
        KRC_LINE(3) << "is_supported is absent!";
        return 0;
    }
    KRCDocsShareSettingsInfo info;
    info.isSupported = in.is_supported() ? 1 : 0;
    info.allowParticipantsShareDocs =
        in.has_allow_participants_share_docs() && in.allow_participants_share_docs() ? 1 : 0;
    info.docsSettingFlag5 = in.has_is_locked() && in.is_locked() ? 1 : 0;
    if (in.has_share_privilege()) {
        const int privilege = in.share_privilege();
        // The record's privilege values sit one above the wire's: 0 becomes 1 and 1 becomes 2. A
        // wire value of 2 is logged and not shifted, so the event goes out with the initial
        // privilege.
        if (privilege == 0 || privilege == 1)
            info.sharePrivilege = KRCDocsSharePrivilegeType(privilege + 1);
        else
            KRC_LINE(3) << "unknown share_privilege, share_privilege = " << privilege;
    }
    if (in.has_initiate_privilege()) {
        const int privilege = in.initiate_privilege();
        // The same shift by one applies, over a wider range: 0, 1 and 2 become 1, 2 and 3. The
        // bounds test the wire number before the shift, so they must not be compared with the
        // record's enum.
        if (privilege >= 0 && privilege <= 2)
            info.initiatePrivilege = KRCDocsInitiatePrivilegeType(privilege + 1);
        else
            KRC_LINE(3) << "unknown initiate_privilege, initiate_privilege = " << privilege;
    }
    ParseDone(KRCMeetingEventDocsShareSettingsInfo, "KRCMeetingEventDocsShareSettingsInfo",
              KRCRoomMessageTypeNotification, info);
    return 1;
}

int KRCParserShare::ParseHDMI60FPSShareNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_hdmi_60_fps_share()) KRC_ABSENT("hdmi_60_fps_share");
    const wire::HDMI60fpsShareNOT &in = notification.hdmi_60_fps_share();
    if (!in.has_is_allow()) KRC_ABSENT("is_allow");
    if (!in.has_is_on()) KRC_ABSENT("is_on");
    // The reason is required even when sharing is allowed and on; a message without it is not
    // posted.
    if (!in.has_disable_reason()) KRC_ABSENT("disable_reason");
    KRCHDMI60FPSShareInfo info;
    info.isAllow = in.is_allow();
    info.isOn = in.is_on();
    const int reason = in.disable_reason();
    // Reasons 0 to 5 pass unchanged. Anything else, such as 6, is stored as -1, so the receiver
    // still gets isAllow and isOn along with a reason it can recognise as unknown.
    if (reason >= 0 && reason <= 5) {
        info.disableReason = KRCHDMI60FPSShareDisableReason(reason);
    } else {
        info.disableReason = KRCHDMI60FPSShareDisableReason(-1);
        KRC_LINE(3) << "unknown disable reason: " << reason;
    }
    KRC_LINE(2) << "parsing HDMI60FPSShareNotification, isAllow = " << DumpBoolWord(info.isAllow)
                << ", isOn = " << DumpBoolWord(info.isOn) << ", "
                << StringFromKRCHDMI60FPSShareInfoDisableReason(info.disableReason).c_str();
    ParseDone(KRCMeetingEventHDMI60FPSShare, "KRCMeetingEventHDMI60FPSShare", KRCRoomMessageTypeNotification, info);
    return 1;
}

int KRCParserShare::ParseHDMIShareAudioPlaybackNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_hdmi_share_audio_playback()) KRC_ABSENT("hdmi_share_audio_playback");
    if (!notification.hdmi_share_audio_playback().has_is_enabled()) KRC_ABSENT("is_enabled");
    const bool enabled = notification.hdmi_share_audio_playback().is_enabled();
    KRC_LINE(2) << "parsing HDMIShareAudioPlaybackNotification, isEnabled = " << (enabled ? "enabled" : "disabled");
    ParseDone(KRCMeetingEventHDMIShareAudioPlayback, "KRCMeetingEventHDMIShareAudioPlayback",
              KRCRoomMessageTypeNotification, enabled ? 1 : 0);
    return 1;
}

// Four fields are required: user id, sharer's name, conference instance type and is_show. The
// remaining three have explicit fallbacks, so a posted share has each field set by this method.
int KRCParserShare::ParseIncomingMeetingShareNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_incoming_meeting_share()) KRC_ABSENT("incoming meeting share");
    const wire::InComingMeetingShareNOT &in = notification.incoming_meeting_share();
    if (!in.has_user_id()) KRC_ABSENT("user id");
    if (!in.has_share_user_name()) KRC_ABSENT("share user name");
    if (!in.has_conf_inst_type()) KRC_ABSENT("conf inst type");
    if (!in.has_is_show()) {
        KRC_LINE(3) << "is show is absent!";
        return 0;
    }
    KRCIncomingMeetingShare share;
    share.userID = in.user_id();
    share.shareUserName = Pmx::CStringT<char>(in.share_user_name());
    const int from = in.conf_inst_type();
    // Only 1 to 3 are kept and everything else becomes 0 without a log line: 2 stays 2, 7 turns
    // into 0. A receiver therefore cannot tell a real 0 from an unknown type.
    share.fromType = KRCConfInstType(from >= 1 && from <= 3 ? from : 0);
    share.isShow = in.is_show();
    // An absent type is stored as None explicitly, while a type that was sent goes through
    // ParseShareType before the cast, as it does in ParseShareSource.
    share.shareType = in.has_share_type() ? KRCShareType(ParseShareType(in.share_type())) : KRCShareTypeNone;
    share.sourceID = in.has_source_id() ? in.source_id() : 0;
    share.selfIsAnnotated = in.has_self_is_annotated() && in.self_is_annotated() ? 1 : 0;
    KRC_LINE(2) << "ParseIncomingMeetingShareNotification, userID = " << share.userID
                << ", shareUserName = " << ShareNameLength(in.share_user_name())
                << ", fromType = " << StringFromKRCConfInstType(share.fromType).c_str() << ", isShow = " << share.isShow
                << ", shareType = " << StringFromKRCShareType(share.shareType).c_str()
                << ", sourceID = " << share.sourceID << ", selfIsAnnotated = " << share.selfIsAnnotated;
    ParseDone(KRCMeetingEventIncomingMeetingShare, "KRCMeetingEventIncomingMeetingShare",
              KRCRoomMessageTypeNotification, share);
    return 1;
}

int KRCParserShare::ParseIncomingShareAlertNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_incoming_share_alert()) KRC_ABSENT("incoming_share_alert");
    const wire::IncomingShareAlertNOT &in = notification.incoming_share_alert();
    if (!in.has_share_source()) KRC_ABSENT("share_source");
    KRCSwitchToIncomingShareNot notice;
    KRCShareSource source = DefaultShareSource();
    // A source that lacks its user id does not end the parse: notice.source keeps its initial
    // state and the alert is still posted if the remaining fields are there. A receiver must be
    // ready for an alert without a source.
    if (ParseShareSource(in.share_source(), source)) notice.source = source;
    if (!in.has_share_user_name()) KRC_ABSENT("share_user_name");
    notice.shareUserName = Pmx::CStringT<char>(in.share_user_name());
    // KRC_REQUIRE does the presence check and the copy into notice.isShow in one step; its false
    // result ends the parse before anything is posted.
    if (!KRC_REQUIRE(in, is_show, notice.isShow, "is_show is absent!")) return 0;
    if (!in.has_self_share_type()) {
        KRC_LINE(3) << "self_share_type is absent!";
        return 0;
    }
    const int self = in.self_share_type();
    // The field must be present, but a value outside 0 to 5 is passed over silently and leaves the
    // record's initial currentShareType.
    if (self >= 0 && self <= 5) notice.currentShareType = KRCCurrentShareType(self);
    KRC_LINE(2) << "ParseIncomingShareAlertNotification, incoming share source : " << notice.source
                << ", shareUserName = " << ShareNameLength(in.share_user_name()) << ", isShow = " << notice.isShow
                << ", currentShareType = " << StringFromKRCCurrentShareType(notice.currentShareType).c_str();
    ParseDone(KRCMeetingEventIncomingShareAlert, "KRCMeetingEventIncomingShareAlert", KRCRoomMessageTypeNotification,
              notice);
    return 1;
}

int KRCParserShare::ParseSlideControlNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_slide_control()) KRC_ABSENT("Slide control");
    const wire::SlideControlNOT &in = notification.slide_control();
    // Two wire forms exist, and the detailed one wins whenever it has at least one entry; users is
    // read only if slide_control_infos is empty. The choice is made once, so the count in the log
    // and the loop below agree.
    const bool byInfos = in.slide_control_infos_size() > 0;
    KRC_LINE(2) << "ParseSlideControlNotification, get " << (byInfos ? in.slide_control_infos_size() : in.users_size())
                << " numbers of slide control infos";
    std::vector<KRCSlideControlInfo> infos;
    // Both forms go through this helper, which keeps the records and their masked log lines alike.
    // It captures by reference and is used only within this call.
    auto add = [&](int32_t userID, const std::string &name, int32_t shareSourceID) {
        KRCSlideControlInfo info;
        info.userID = userID;
        info.userName = Pmx::CStringT<char>(name);
        info.shareSourceID = shareSourceID;
        KRC_LINE_OBJ(2, this, "ParseSlideControlNotification")
            << "ParseSlideControlNotification, KRCSlideControlInfo: userID = " << userID
            << ", userName = " << ShareNameLength(name) << ", shareSourceID = " << shareSourceID;
        infos.push_back(std::move(info));
    };
    if (byInfos) {
        // No field is required here: a missing id or source becomes 0 and a missing name an empty
        // string, so the list has as many entries as the room sent, in the same order.
        for (const wire::SlideControlInfo &item : in.slide_control_infos())
            add(item.has_user_id() ? item.user_id() : 0, item.has_user_name() ? item.user_name() : std::string(),
                item.has_share_source_id() ? item.share_source_id() : 0);
    } else {
        // This form has no source id to read, so 0 is passed, the same value an info without
        // share_source_id gets.
        for (const wire::MeetingUserItem &user : in.users())
            add(user.has_user_id() ? user.user_id() : 0, user.has_user_name() ? user.user_name() : std::string(), 0);
    }
    // An empty list is posted as well, which tells the receiver that nobody is listed for slide
    // control.
    ParseDone(KRCMeetingEventSlideControl, "KRCMeetingEventSlideControl", KRCRoomMessageTypeNotification,
              std::move(infos));
    return 1;
}

int KRCParserShare::ParseKRWSharingStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_krw_sharing_status()) KRC_ABSENT("KRW sharing status notification");
    if (!notification.krw_sharing_status().has_sharing_status()) KRC_ABSENT("sharing_status");
    const wire::KRWSharingStatus &in = notification.krw_sharing_status().sharing_status();
    // The sharing flag has to be present; the two breakout-room flags may be left out and then
    // count as 0.
    if (!in.has_is_sharing()) KRC_ABSENT("is_sharing");
    KRCKRWSharingStatus status;
    status.isSharing = in.is_sharing();
    status.canShareToBO = in.has_can_share_to_bo() && in.can_share_to_bo() ? 1 : 0;
    status.isSharingToBO = in.has_is_sharing_to_bo() && in.is_sharing_to_bo() ? 1 : 0;
    KRC_LINE(2) << "parsing KRWSharingStatusNOT, " << status;
    ParseDone(KRCMeetingEventKRWSharingStatus, "KRCMeetingEventKRWSharingStatus", KRCRoomMessageTypeNotification,
              status);
    return 1;
}

int KRCParserShare::ParseKRWSharingActionReq(const wire::MeetingRequestProto &request) const {
    if (!request.has_krw_sharing_action()) KRC_ABSENT("krw_sharing_action");
    if (!request.krw_sharing_action().has_issending()) KRC_ABSENT("issending");
    KRCSendSharingActionReq req;
    req.isSending = request.krw_sharing_action().issending() ? 1 : 0;
    KRC_LINE(2) << "parse SendSharingActionReq Done, SendSharingActionReq.isSending = " << DumpBoolWord(req.isSending);
    // This request uses the same event code as ParseKRWSharingStatusNotification but a different
    // payload, a KRCSendSharingActionReq. The message type is what tells a receiver which record
    // it holds.
    ParseDone(KRCMeetingEventKRWSharingStatus, "KRCMeetingEventKRWSharingStatus", KRCRoomMessageTypeRequest, req);
    return 1;
}

// Needs a user id and a screen index. The record may be partly filled when this returns 0, so the
// caller has to discard it, as ParseKRWPinSharingSourceOnScreenReq does.
int KRCParserShare::ParsePinSharingSourceActionPin(const wire::PinShareSourceOnScreenREQ &in,
                                                   KRCPinShareSourceOnScreenPinInfo &out) const {
    if (!in.has_user_id()) KRC_ABSENT("user_id");
    out.userID = in.user_id();
    if (in.has_source_id()) out.sourceID = in.source_id();
    if (!in.has_screen_index()) KRC_ABSENT("screen_index");
    const int screen = in.screen_index();
    // Screens 1, 2 and 100 are stored unchanged. For other numbers only the sign of
    // ParseMeetingScreen's answer counts: negative gives -1 and the rest give 0, so the original
    // number is not kept.
    out.screenIndex = KRCMeetingScreen(screen == 1 || screen == 2 || screen == 100 ? screen
                                       : ParseMeetingScreen(screen) < 0            ? -1
                                                                                   : 0);
    // Asked after the double confirmation whenever the room names the field, whatever its value.
    out.pinAfterDoubleConfirm = in.has_pin_after_double_confirm() ? 1 : 0;
    // Set first, so that an absent or unknown type ends up as 0. The range stops at 2 here, while
    // ParseShareSource takes up to 3; a type of 3 is logged and stored as 0.
    out.confInstType = KRCConfInstType(0);
    if (in.has_conf_inst_type()) {
        if (in.conf_inst_type() >= 0 && in.conf_inst_type() <= 2)
            out.confInstType = KRCConfInstType(in.conf_inst_type());
        else
            KRC_LINE(3) << "Unknown confInstType: " << in.conf_inst_type();
    }
    // There are three outcomes: absent keeps the record's initial share type, 0 to 2 are copied,
    // and anything else, such as 3, becomes 255, so an unsupported type can be told from one that
    // was not sent.
    if (in.has_share_type()) {
        if (in.share_type() >= 0 && in.share_type() <= 2) {
            out.shareType = in.share_type();
        } else {
            out.shareType = 255;
            KRC_LINE(3) << "Unsupported Sharetype: " << in.share_type();
        }
    }
    return 1;
}

int KRCParserShare::ParsePinSharingSourceActionInstruction(const wire::PinShareSourceOnScreenREQ &in,
                                                           KRCPinShareSourceOnScreenPinInstructionInfo &out) const {
    // The flag is the whole content of this action, so without it there is nothing to ask for and
    // the caller drops the request.
    if (!in.has_show_instruction()) KRC_ABSENT("show_instruction");
    out.showInstruction = in.show_instruction() ? 1 : 0;
    return 1;
}

int KRCParserShare::ParseKRWPinSharingSourceOnScreenReq(const wire::MeetingRequestProto &request) const {
    if (!request.has_krw_pin_share_source_on_screen()) KRC_ABSENT("krw_pin_share_source_on_screen");
    const wire::PinShareSourceOnScreenREQ &in = request.krw_pin_share_source_on_screen();
    if (!in.has_action()) KRC_ABSENT("action");
    KRCPinShareSourceOnScreenReq req;
    // The action decides which half of the record is filled: 0 fills pinInfo and 1 fills
    // instructionInfo, and the other half keeps its initial values. Receivers must check action
    // before reading either.
    switch (in.action()) {
    case 0:
        req.action = 0;
        if (!ParsePinSharingSourceActionPin(in, req.pinInfo)) return 0;
        break;
    case 1:
        req.action = 1;
        if (!ParsePinSharingSourceActionInstruction(in, req.instructionInfo)) return 0;
        break;
    default:
        KRC_LINE(3) << "Unknown PinShareSourceAction: " << static_cast<int>(in.action());
        // An unknown action ends the parse, unlike an unknown share type or instance type, because
        // without it neither half of the record would be filled.
        return 0;
    }
    KRC_LINE(2) << "parse PinShareSourceOnScreenREQ Done, PinShareSourceOnScreenREQ = " << req;
    ParseDone(KRCMeetingEventPinShare, "KRCMeetingEventPinShare", KRCRoomMessageTypeRequest, req);
    return 1;
}

} // namespace KRC
