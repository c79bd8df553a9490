/*
 * Converts the room's meeting snapshot into one record in a single pass from top to bottom. The
 * first section holds the parts a snapshot cannot do without; a missing one, or a participant list
 * or video page that does not convert, ends the method with false. Everything after that section
 * is optional: an absent or unconvertible part costs only its own field, and the method still
 * returns true. The record is written as the pass goes on, so after false it holds whatever was
 * converted before the stop and must be discarded, as ParseInitConnectInfos does with its local.
 */
#include "Util/KRCMeetingInitInfos.h"

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCInitConnectRes.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCRecordingRecords.h"

namespace KRC {

// The parts of the meeting snapshot are read by the converters of the room's parsers whose notices
// carry them later, so a snapshot and a notice give the same record; its three participant lists by
// the participant parser's converter of a snapshot's list (a list without its total fails).

bool KRCParserManager::ParseMeetingInitInfos(const wire::MeetingInitInfos &infos, KRCMeetingInitInfos &out) const {
    KRC_LOG(2) << "parsing MeetingInitInfos";
    // Seven parts are required: meeting info, lock state, audio, video, sharing, participants and
    // video page. Each is tested for presence because a protobuf getter on an absent field returns
    // a default, which would pass for a real answer from the room.
    if (!infos.has_meeting_info()) {
        KRC_LOG(3) << "meetingInfo is absent";
        return false;
    }
    out.meetingInfo = m_parserMeeting.ParseMeetingInfo(infos.meeting_info());
    if (!infos.has_meeting_locked()) {
        KRC_LOG(3) << "meetingLocked is absent";
        return false;
    }
    out.meetingLocked = infos.meeting_locked();
    if (!infos.has_meeting_audio_status()) {
        KRC_LOG(3) << "meetingAudioStatus is absent";
        return false;
    }
    out.audioStatus = ParseMeetingAudioStatus(infos.meeting_audio_status());
    if (!infos.has_meeting_video_status()) {
        KRC_LOG(3) << "meetingVideoStatus is absent";
        return false;
    }
    out.videoStatus = ParseMeetingVideoStatus(infos.meeting_video_status());
    // The one optional part among the required ones: without it the layout status is left as it
    // was and the conversion goes on.
    if (infos.has_meeting_wallview_status())
        out.videoLayoutStatus = m_parserViewLayout.ParseMeetingWallViewStatus(infos.meeting_wallview_status());
    if (!infos.has_meeting_sharing_status()) {
        KRC_LOG(3) << "meetingSharingStatus is absent";
        return false;
    }
    out.sharingStatus = m_parserShare.ParseMeetingSharingStatus(infos.meeting_sharing_status());
    if (!infos.has_meeting_participants()) {
        KRC_LOG(3) << "meetingParticipants is absent";
        return false;
    }
    {
        KRCParticipantsInfo participants;
        if (!m_parserParticipant.ParseInitMeetingParticipants(infos.meeting_participants(), participants)) {
            KRC_LOG(3) << "Fail to Parse Init MeetingParticipants";
            return false;
        }
        // Logged before the move below, since the local's contents are unspecified once they have
        // been moved out.
        KRC_LOG(2) << "parsing Init MeetingParticipants, participantsInfo : " << participants;
        out.participantsInfo = std::move(participants);
    }
    if (!infos.has_video_page_info()) {
        KRC_LOG(3) << "video_page_info is absent";
        return false;
    }
    {
        KRCVideoPageStatus page;
        // A page that is present but does not convert fails the whole snapshot, just as an absent
        // one does.
        if (!m_parserViewLayout.ParsePageUserVideosInfo(infos.video_page_info(), page)) return false;
        out.videoPageStatus = page;
    }

    // The recording and caption parts are converted as the room's later notices of them are.
    if (infos.has_meeting_recording_info())
        out.meetingRecordingInfo = m_parserRecording.ParseConfRecordingInfo(infos.meeting_recording_info());
    if (infos.has_incalling_numbers())
        out.inCallingNumberList = m_parserMeeting.ParseCallOutNumbersInCalling(infos.incalling_numbers());
    if (infos.has_video_thumb_info())
        out.videoThumbInfo = m_parserViewLayout.ParseVideoThumbInfo(infos.video_thumb_info());
    if (infos.has_closed_caption_info())
        out.closedCaptionInfo = m_parserClosedCaption.ParseClosedCaptionInfo(infos.closed_caption_info());
    // The cast to int32_t keeps three cases apart: 1 for true, 0 for a false the room sent, and an
    // untouched field when it sent nothing.
    if (infos.has_on_entry_muted()) out.onEntryMuted = static_cast<int32_t>(infos.on_entry_muted());
    if (infos.has_camera_sharing_status()) {
        KRCCameraSharingStatus camera;
        // The pattern of many parts below: convert into a local and store it only on success. A
        // failed conversion therefore leaves the field untouched, never partly filled, and does
        // not affect the result of the snapshot.
        if (m_parserShare.ParseCameraSharingStatus(infos.camera_sharing_status(), camera))
            out.cameraSharingStatus = camera;
    }
    if (infos.has_can_raise_hand_for_attendee()) {
        out.canRaiseHandForAttendee = static_cast<int32_t>(infos.can_raise_hand_for_attendee());
        KRC_LOG(2) << "parsing canRaiseHandForAttendee = " << DumpBoolWord(infos.can_raise_hand_for_attendee());
    }
    if (infos.has_generic_settings()) {
        // Records that the room sent generic settings at all, separately from the settings
        // themselves, which are stored below without a success test.
        out.genericSettingsReceived = 1;
        const auto &generic = infos.generic_settings();
        if (generic.has_is_my_video_hidden())
            KRC_LOG(2) << "self view is " << (generic.is_my_video_hidden() ? "hidden" : "shown");
        // The room-setting parser's converter, as for the room snapshot and the room's generic-settings notice.
        KRCGenericSettings settings;
        m_parserRoomSetting.ParseGenericSettings(generic, settings);
        out.genericSettings = settings;
    }
    // Stores an optional flag and logs its text, both only when the room sent it: a false that was
    // sent gives a set field holding 0, an absent one leaves the field alone. The arguments are
    // evaluated before the call, so value and text are built even for an absent flag; that does no
    // harm, as the getter then returns its default and the text is dropped.
    auto boolField = [&](bool has, bool value, Pmx::OptionalField<int32_t> &target, const std::string &text) {
        if (!has) return;
        target = static_cast<int32_t>(value);
        KRC_LOG_OBJ(2, this, "ParseMeetingInitInfos") << text;
    };
    boolField(infos.has_audio_participants_showed(), infos.audio_participants_showed(), out.audioParticipantsShowed,
              std::string("audio participants is ") + (infos.audio_participants_showed() ? "showed" : "hide"));
    boolField(infos.has_can_auto_into_waiting_room_on_entry(), infos.can_auto_into_waiting_room_on_entry(),
              out.canAutoIntoWaitingRoomOnEntry,
              std::string("parsing canAutoIntoWaitingRoomOnEntry = ") +
                  DumpBoolWord(infos.can_auto_into_waiting_room_on_entry()));
    boolField(infos.has_can_attendees_unmute_themselves(), infos.can_attendees_unmute_themselves(),
              out.canAttendeesUnmuteThemselves,
              std::string("attendees can") + (infos.can_attendees_unmute_themselves() ? "" : " not") +
                  " unmute themselves");
    boolField(infos.has_is_display_top_banner(), infos.is_display_top_banner(), out.displayTopBanner,
              std::string("parsing isDisplayTopBanner = ") + DumpBoolWord(infos.is_display_top_banner()));
    // A count of 0 that the room sent is stored too; only an absent count leaves the field as it
    // was.
    if (infos.has_chat_message_count()) {
        out.chatMessageCount = infos.chat_message_count();
        KRC_LOG(2) << "parsing chatMessageCount = " << infos.chat_message_count();
    }
    boolField(infos.has_is_show_chat_notification_on_kr(), infos.is_show_chat_notification_on_kr(),
              out.isShowChatNotificationOnKR,
              std::string("parsing meeting chat notification on KR is ") +
                  (infos.is_show_chat_notification_on_kr() ? "enabled" : "disabled"));
    boolField(infos.has_is_show_chat_list_on_kr(), infos.is_show_chat_list_on_kr(), out.isShowChatListOnKR,
              std::string("parsing meeting chat list on KR is ") +
                  (infos.is_show_chat_list_on_kr() ? "showed" : "hidden"));
    if (infos.has_audio_troubleshoot()) {
        KRCAudioTroubleShootingStatus status;
        if (m_parserAudio.ParseAudioTroubleShootingStatus(infos.audio_troubleshoot(), status))
            out.audioTroubleShootingStatus = status;
    }
    if (infos.has_selected_virtual_background_image_id()) {
        const std::string &id = infos.selected_virtual_background_image_id();
        // An id that is present but empty is stored as well, and the log shows it as "none".
        // Testing for emptiness here would lose the difference between an empty choice and no
        // information.
        out.selectedVirtualBackgroundID = Pmx::CStringT<char>(id);
        KRC_LOG(2) << "parsing selected virtual background id is " << (id.empty() ? std::string("none") : id);
    }
    if (infos.has_live_transcription_info()) {
        KRCLiveTranscriptionInfo info;
        if (m_parserClosedCaption.ParseLiveTranscriptionInfo(infos.live_transcription_info(), info))
            out.liveTranscriptionInfo = info;
    }
    if (infos.has_interpret_language_info()) {
        KRCInterpretLanguageInfoList list;
        if (m_parserClosedCaption.ParseInterpretLanguage(infos.interpret_language_info(), list))
            out.interpretLanguageInfoList = list;
    }
    if (infos.has_whiteboard_share_status()) {
        KRCWhiteboardShareStatus status;
        if (m_parserShare.ParseWhiteboardShareStatus(infos.whiteboard_share_status(), status))
            out.whiteboardShareStatus = status;
    }
    boolField(infos.has_allow_attendees_rename_themselves(), infos.allow_attendees_rename_themselves(),
              out.allowAttendeesRenameThemselves,
              std::string(infos.allow_attendees_rename_themselves() ? "allow" : "disable") +
                  " attendees rename themselves");
    boolField(infos.has_allow_play_join_and_leave_sound(), infos.allow_play_join_and_leave_sound(),
              out.allowPlayJoinAndLeaveSound,
              std::string(infos.allow_play_join_and_leave_sound() ? "allow" : "disable") +
                  " paly join and leave sound");
    if (infos.has_attendees_annotation_info()) {
        KRCSharingAnnotationInfo annotation;
        if (ParseAttendeesAnnotationInfo(infos.attendees_annotation_info(), annotation))
            out.sharingAnnotationInfo = annotation;
    }
    boolField(infos.has_show_up_to_49_per_page_in_gallery(), infos.show_up_to_49_per_page_in_gallery(),
              out.showUpTo49PerPageInGallery,
              std::string("show up to 49 per page in gallery is ") +
                  (infos.show_up_to_49_per_page_in_gallery() ? "enabled" : "disabled"));
    if (infos.has_breakout_session_info()) {
        KRCBreakoutSessionInfo session;
        // No success test follows this converter, so the record is stored whenever the room sent
        // the part. The reaction statistics and the reaction status below are handled the same
        // way.
        m_parserBreakoutRoom.ParseBreakSessionInfo(infos.breakout_session_info(), session);
        out.breakoutSessionInfo = session;
    }
    boolField(infos.has_hide_profile_pictures(), infos.hide_profile_pictures(), out.hideProfilePictures,
              std::string(infos.hide_profile_pictures() ? "hide" : "show") + " profile pictures");
    // The doubled prefix is intended. The protobuf field itself is named has_remote_control_admin,
    // so has_has_remote_control_admin() tests presence while has_remote_control_admin() returns
    // the value, although it reads like a presence test. The assistant flag below follows the same
    // naming.
    boolField(infos.has_has_remote_control_admin(), infos.has_remote_control_admin(), out.hasRemoteControlAdmin,
              std::string(infos.has_remote_control_admin() ? "has" : "not has") + " remote control admin");
    boolField(infos.has_has_remote_control_assistant(), infos.has_remote_control_assistant(),
              out.hasRemoteControlAssistant,
              std::string(infos.has_remote_control_assistant() ? "has" : "not has") + " remote control assitant");
    boolField(infos.has_live_stream_unencrypted(), infos.live_stream_unencrypted(), out.liveStreamUnencrypted,
              std::string("live stream is ") + (infos.live_stream_unencrypted() ? "unencrypted" : "encrypted"));
    boolField(infos.has_need_prompt_start_recording_disclaimer(), infos.need_prompt_start_recording_disclaimer(),
              out.needPromptStartRecordingDisclaimer,
              std::string(infos.need_prompt_start_recording_disclaimer() ? "need" : "not need") +
                  " prompt start recording disclaimer");
    boolField(infos.has_can_attendee_view_participant_count(), infos.can_attendee_view_participant_count(),
              out.canAttendeeViewParticipantCount,
              std::string(" attendee ") + (infos.can_attendee_view_participant_count() ? "can" : "can't") +
                  " view participant count");
    if (infos.has_reaction_statistics_info()) {
        KRCReactionStatisticsInfo statistics;
        m_parserReactionEmoji.ParseReactionStatisticsInfo(infos.reaction_statistics_info(), statistics);
        out.reactionStatisticsInfo = statistics;
    }
    if (infos.has_ndi_usage_info()) {
        KRCNDIUsageInfo usage;
        if (ParserNDIUsageInfo(infos.ndi_usage_info(), usage)) out.ndiUsageInfo = usage;
    }
    if (infos.has_archiving_status_info()) {
        KRCArchivingStatusInfo archiving;
        if (m_parserMeetingControl.ParseArchivingStatusInfo(infos.archiving_status_info(), archiving))
            out.archivingStatusInfo = archiving;
    }
    if (infos.has_bo_participants()) {
        KRCParticipantsInfo participants;
        // This list goes through the breakout-room parser, while the backstage and webinar lists
        // further down use the participant parser. Unlike the main participant list above, a
        // failure here only leaves the field untouched.
        if (m_parserBreakoutRoom.ParseInitBreakoutRoomParticipants(infos.bo_participants(), participants))
            out.boParticipantsInfo = participants;
    }
    // Set before the presence test, so the field gets a definite value even when the room sends no
    // status.
    out.focusModeStatus = 0;
    if (infos.has_focus_mode_status()) {
        const int status = infos.focus_mode_status();
        // The record numbers the states differently from the wire: wire 0 becomes 2, wire 1 stays
        // 1, and anything else, say 3, becomes 0. That frees 0 to mean absent or unknown. The log
        // line below names the wire value, not the converted one, so the two must not be compared
        // as numbers.
        out.focusModeStatus = status == 0 ? 2 : (status == 1 ? 1 : 0);
        KRC_LOG(2) << "focus mode status is "
                   << StringFromFocusModeStatus(static_cast<wire::FocusModeNOT_FocusModeStatus>(status)).c_str();
    }
    // Unlike the flags stored through boolField, this one has no third state: an absent field is
    // stored as false. The presence test below matters only for the log.
    out.focusModeEnabled = infos.has_is_focus_mode_enabled() && infos.is_focus_mode_enabled();
    if (infos.has_is_focus_mode_enabled())
        KRC_LOG(2) << "is focus mode " << (infos.is_focus_mode_enabled() ? "enabled" : "disabled");
    boolField(infos.has_can_attendees_start_video(), infos.can_attendees_start_video(), out.canAttendeesStartVideo,
              std::string("attendees ") + (infos.can_attendees_start_video() ? "can" : "can't") + " start video");
    if (infos.has_live_stream_status_info()) {
        KRCLiveStreamStatusInfo live;
        if (m_parserMeetingControl.ParseLiveStreamStatusInfo(infos.live_stream_status_info(), live))
            out.liveStreamStatusInfo = live;
    }
    if (infos.has_attendees_whiteboards_info()) {
        KRCAttendeesWhiteboardsInfo whiteboards;
        if (m_parserWhiteboard.ParseAttendeesWhiteboardsInfo(infos.attendees_whiteboards_info(), whiteboards))
            out.attendeesWhiteboardsInfo = whiteboards;
    }
    if (infos.has_hifi_music_mode()) {
        out.hifiMusicMode = m_parserMeetingControl.ParseHiFiMusicModeInfo(infos.hifi_music_mode());
        KRC_LOG(2) << "MeetingInitInfo's hifiMusicModeInfo:" << out.hifiMusicMode.Get();
    }
    if (infos.has_reaction_status()) {
        KRCReactionStatus status;
        m_parserReactionEmoji.ParseReactionStatus(infos.reaction_status(), status);
        out.reactionStatus = status;
    }
    if (infos.has_new_ltt_caption_info()) {
        KRCNewLTTCaptionInfo info;
        if (m_parserClosedCaption.ParseNewLTTCaptionInfo(infos.new_ltt_caption_info(), info))
            out.newLTTCaptionInfo = info;
    }
    // The chat state goes to the meeting-chat parser, which posts it on its own channel.
    if (infos.has_chat_init_info()) m_parserMeetingChat.ParseMeetingChatInitInfo(infos.chat_init_info());
    // The converter gets the record's own field, not a local, so it alone decides what the field
    // holds afterwards.
    if (infos.has_kalo_phone_acr_status_info())
        m_parserMeetingControl.ParseKaloPhoneACRStatusInfo(infos.kalo_phone_acr_status_info(),
                                                           out.kaloPhoneACRStatusInfo);
    if (infos.has_kaloapps_proto()) {
        kalo_data::KappProtoDef_s apps;
        KRCParserKaloApps::ParseKaloAppsProto(infos.kaloapps_proto(), apps);
        out.appsProto = apps;
    }
    if (infos.has_meeting_paap_collection_option()) {
        // The empty record is assigned first because Get() below needs a value to refer to; the
        // converter then fills that value in place. The field thus stays set whatever the
        // converter does, unlike the parts that pass through a local.
        out.meetingPAAPCollectionOption = KRCPAAPCollectionOption();
        KRC_LOG(2) << "MeetingInitInfo: meeting_paap_collection_option";
        ParsePAAPCollectionOption(infos.meeting_paap_collection_option(), out.meetingPAAPCollectionOption.Get());
    }
    if (infos.has_backstage_info()) {
        KRCBackstageInfo backstage;
        if (m_parserWebinar.ParseBackstageInfo(infos.backstage_info(), backstage)) {
            out.backstageInfo = backstage;
            KRC_LOG(2) << "MeetingInitInfo: backstage_info : " << backstage;
        }
    }
    if (infos.has_whiteboard_settings_info()) {
        // Kept whatever the converter made of it.
        out.whiteboardSettingsInfo = KRCWhiteboardSettingsInfo();
        m_parserWhiteboard.ParseWhiteboardSettingsInfo(infos.whiteboard_settings_info(),
                                                       out.whiteboardSettingsInfo.Get());
    }
    if (infos.has_live_webinar_gallery_info()) {
        KRCVideoPageStatus page;
        // The same converter as for the required video page, but here a failure leaves only this
        // field untouched.
        if (m_parserViewLayout.ParsePageUserVideosInfo(infos.live_webinar_gallery_info(), page)) {
            out.liveWebinarGalleryInfo = page;
            KRC_LOG(2) << "MeetingInitInfo: live_webinar_gallery_info = " << page;
        }
    }
    if (infos.has_attendee_view_layout()) {
        int layout = infos.attendee_view_layout();
        // Checked before the cast, so that no number outside 0 to 5 becomes an enum value that
        // later code does not expect. A layout of 7 or -1 is logged as unknown and then stored as
        // 0, while 5 passes unchanged.
        if (layout > 5 || layout < 0) {
            KRC_LOG(3) << "unknown layout = " << layout;
            layout = 0;
        }
        out.attendeeViewLayout = static_cast<KRCAttendeeViewLayout>(layout);
        KRC_LOG(2) << "MeetingInitInfo: layout = "
                   << StringFromKRCAttendeeViewLayout(static_cast<KRCAttendeeViewLayout>(layout)).c_str();
    }
    if (infos.has_backstage_participants()) {
        KRCParticipantsInfo participants;
        // Read like the main participant list, with the same rule that a list without its total
        // fails; the failure is logged, and the snapshot carries on without the backstage list.
        if (m_parserParticipant.ParseInitMeetingParticipants(infos.backstage_participants(), participants)) {
            KRC_LOG(2) << "parsing Init BackstageParticipants, participantsInfo : " << participants;
            out.backstageParticipantsInfo = participants;
        } else {
            KRC_LOG(4) << "Fail to Parse Init BackstageParticipants ";
        }
    }
    if (infos.has_meeting_query_info()) {
        KRCMeetingQueryInfo query;
        if (m_parserMeetingControl.ParseMeetingQueryInfo(infos.meeting_query_info(), query)) {
            out.meetingQueryInfo = query;
            // The log reads the stored copy, so this line must follow the assignment: before it,
            // Get() would have no new value to show.
            KRC_LOG(2) << "parsing Init MeetingQueryInfo, queryInfo : " << out.meetingQueryInfo.Get();
        } else {
            KRC_LOG(3) << "Fail to Parse Init MeetingQueryinfo";
        }
    }
    if (infos.has_webinar_bo_participants()) {
        KRCParticipantsInfo participants;
        if (m_parserParticipant.ParseInitMeetingParticipants(infos.webinar_bo_participants(), participants)) {
            KRC_LOG(2) << "parsing Init WebinarBOParticipants, participantsInfo : " << participants;
            out.webinarBOParticipantsInfo = participants;
        } else {
            KRC_LOG(3) << "Fail to Parse Init WebinarBOParticipants";
        }
    }
    if (infos.has_network_audio_broadcast()) {
        KRCNetworkAudioBroadcastNOT broadcast;
        // The local can be moved because nothing reads it afterwards; unlike the participant list,
        // it is not logged.
        if (m_parserDeviceSetting.ParseNetworkAudioBroadcastNOT(infos.network_audio_broadcast(), broadcast))
            out.networkAudioBroadcast = std::move(broadcast);
    }
    if (infos.has_animated_reactions_enabled()) {
        out.animatedReactions = infos.animated_reactions_enabled();
        KRC_LOG(2) << "animated reactions " << (infos.animated_reactions_enabled() ? "enabled" : "disabled");
    }
    if (infos.has_record_settings_info()) {
        KRCConfRecordingSettingsInfo settings;
        if (m_parserRecording.ParseRecordingSettingsInfo(infos.record_settings_info(), settings)) {
            out.recordSettingsInfo = settings;
            KRC_LOG(2) << "MeetingInitInfo: recordingSettingsInfo = " << out.recordSettingsInfo.Get();
        } else {
            KRC_LOG(3) << "Fail to Parse Init ConfRecordingSettingsInfo";
        }
    }
    // Reaching this point means that the required parts were present and that the participant list
    // and video page converted. It does not say that every optional part did, so a reader of the
    // record must test each optional field before using it.
    return true;
}

} // namespace KRC
