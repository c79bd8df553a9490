// The room's feature list: one flat copy of its flags, one log line per flag.

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRoomSetting.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCFeatureListInfo.h"
#include "Util/KRCLog.h"
#include "Util/KRCTextUtil.h"

namespace KRC {

// Copies the room's feature flags from the protobuf message into a KRCFeatureListInfo, mostly in
// pairs of statements: a member is assigned, then logged from that member. The run is flat and has
// no early exit, so an absent field does not stop it but reads as its protobuf default, which for
// a bool is false unless the schema sets another. Most members end as 1 or 0; a few hold a raw
// value or a capability code. Nothing is published here: the record goes back to the caller
// through out. Since absent fields are assigned too, a reused record does not keep an older answer
// for them.
bool KRCParserRoomSetting::ParseFeatureListInfo(const wire::KRFeatureListInfo &in, KRCFeatureListInfo &out) const {
    // This flag has the opposite sense of the supports members: 1 means the feature is off. It is
    // logged as a bare number; the support wording would read the wrong way round.
    out.isAirhostDisabled = in.is_airhost_disabled() ? 1 : 0;
    KRC_LOG(2) << "isAirhostDisabled = " << out.isAirhostDisabled << " ";
    // The pattern for the flags that follow: a wire bool of true is stored as 1 and false as 0,
    // and the log passes the stored member to SupportText. The assignment has to stay ahead of its
    // log line, or the log would show what out held before the call.
    out.supportsDTMFForInviteByPhone = in.support_dtmf_for_invite_by_phone() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsDTMFForInviteByPhone) << " DTMF for invite by phone ";
    out.supportsPSTNCallInLocalPresentation = in.support_pstn_call_in_local_presentation() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPSTNCallInLocalPresentation) << " PSTN call in local presentation ";
    out.supportsRingingInPSTNCall = in.support_ringing_in_pstn_call() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsRingingInPSTNCall) << " ringing in PSTN call ";
    // Stored without a log line, so the value of this member cannot be traced in the log as the
    // others can.
    out.featureFlag5 = in.feature_flag_5() ? 1 : 0;
    out.supportsWebSettingsPushNotification = in.support_web_settings_push_notification() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsWebSettingsPushNotification) << " Web settings push notification ";
    out.supportsSIPDialOut = in.support_sip_dial_out() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSIPDialOut) << " SIP dial out ";
    // Independent of supportsMultiPinAndMultiSpotlight further down, which has its own wire field.
    // Nothing here makes one follow from the other, so a record may hold 1 for either and 0 for
    // the other.
    out.supportsPinAndSpotlight = in.support_pin_and_spotlight() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPinAndSpotlight) << " pin and spotlight ";
    out.supportsMuteOnEntry = in.support_mute_on_entry() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMuteOnEntry) << " mute on entry ";
    // One of three separate host flags, with supportsReclaimHost and supportsClaimHostInBO. They
    // are copied from different fields, and a caller has to test the one that matches the action
    // at hand.
    out.supportsClaimHost = in.support_claim_host() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsClaimHost) << " claim host ";
    out.supportsOutRoomDisplay = in.support_out_room_display() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsOutRoomDisplay) << " out room display ";
    out.supportsSwitchingToSpecificCamera = in.support_switching_to_specific_camera() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSwitchingToSpecificCamera) << " switching to specific camera ";
    out.supportsSoftwareAudioProcessing = in.support_software_audio_processing() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSoftwareAudioProcessing) << " software audio processing ";
    out.supportsHDMICECControl = in.support_hdmi_cec_control() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsHDMICECControl) << " HDMI CEC control ";
    out.supportsHighlyReverberantRoom = in.support_highly_reverberant_room() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsHighlyReverberantRoom) << " highly reverberant room ";
    out.supportsShareForFloatingAndContentOnly = in.support_share_for_floating_and_content_only() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsShareForFloatingAndContentOnly) << " share for floating and content only ";
    out.supportsSharingCamera = in.support_sharing_camera() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSharingCamera) << " sharing camera ";
    // Contacts and participants have a flag each, so a room may report dynamic loading for one
    // list and not for the other.
    out.supportsLoadingContactsDynamically = in.support_loading_contacts_dynamically() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsLoadingContactsDynamically) << " loading contacts dynamically ";
    out.supportsLoadingParticipantsDynamically = in.support_loading_participants_dynamically() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsLoadingParticipantsDynamically) << " loading participants dynamically ";
    out.supportsAudioCheckup = in.support_audio_checkup() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsAudioCheckup) << " audio checkup ";
    out.supportsKaloRoomCheckIn = in.support_kalo_room_check_in() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsKaloRoomCheckIn) << " kalo room check in ";
    out.supportsExpellingUserPermanently = in.support_expelling_user_permanently() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsExpellingUserPermanently) << " expeling user permanently ";
    // Not the same field as support_multi_session_share, which fills supportsMultiSessionShare
    // near the end; the names are close enough to mix up when a pair is added or moved.
    out.supportsMultipleShare = in.support_multiple_share() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMultipleShare) << " multiple share ";
    out.supportsMicrophoneRecordTest = in.support_microphone_record_test() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMicrophoneRecordTest) << " microphone record test ";
    out.supportsEncryptConnection = in.support_encrypt_connection() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsEncryptConnection) << " encrypt connection ";
    out.supportsLegacyRoomSystemDTMF = in.support_legacy_room_system_dtmf() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsLegacyRoomSystemDTMF) << " legacy room system DTMF ";
    out.supportsCloudPBX = in.support_cloud_pbx() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsCloudPBX) << " cloud pbx ";
    out.supportsCRCCalloutOnly = in.support_crc_callout_only() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsCRCCalloutOnly) << " CRC callout only ";
    out.supportsCalendarAddAttendees = in.support_calendar_add_attendees() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsCalendarAddAttendees) << " calendar add attendees ";
    out.supportsSignoutKR = in.support_signout_kr() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSignoutKR) << " signout KR ";
    out.supportsPlayUltrasound = in.support_play_ultrasound() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPlayUltrasound) << " play ultrasound ";
    out.supportsMultipleControllers = in.support_multiple_controllers() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMultipleControllers) << " multiple controllers ";
    // The log text shows that this flag stands for more than its name: with 1, three-way SIP
    // calls, transfer and upgrading to a meeting are reported together. This method fills no
    // separate member for transfer or upgrade.
    out.supportsThreeWaySIPCall = in.support_three_way_sip_call() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsThreeWaySIPCall) << " 3-way SIP call, transfer, upgrade meeting ";
    out.supportsDefaultCameraPreset = in.support_default_camera_preset() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsDefaultCameraPreset) << " default camera preset ";
    out.supportsSharePrivilegeControl = in.support_share_privilege_control() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSharePrivilegeControl) << " share privilege control ";
    // Password and waiting room are reported separately for scheduled meetings, the latter in
    // supportsScheduleMeetingWithWaitingRoom, so one being 1 says nothing about the other.
    out.supportsScheduleMeetingWithPassword = in.support_schedule_meeting_with_password() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsScheduleMeetingWithPassword) << " schedule meeting with password ";
    out.supportsCheckOut = in.support_check_out() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsCheckOut) << " check out ";
    out.supportsAirPlayBLEDiscovery = in.support_airplay_ble_discovery() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsAirPlayBLEDiscovery) << " aire play BLE discovery ";
    out.supportsPersonalKaloRooms = in.support_personal_kalo_rooms() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPersonalKaloRooms) << " personal Kalo Rooms ";
    out.supportsRenameParticipant = in.support_rename_participant() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsRenameParticipant) << " rename participant ";
    // The first of three statistics flags; supportsAdvancedStatistical and
    // supportsStatisticalDiagnostic follow later. A room may send a later one without this one,
    // and the record then shows just that: 0 here and 1 there.
    out.supportsStatisticalInfo = in.support_statistical_info() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsStatisticalInfo) << " statistical info ";
    out.supportsLimitSharePrivilege = in.support_limit_share_privilege() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsLimitSharePrivilege) << " limit share privilege ";
    out.supportsE2EEncryptionMeeting = in.support_e2e_encryption_meeting() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsE2EEncryptionMeeting) << " e2e encryption meeting ";
    out.supportsVirtualBackgroundPreview = in.support_virtual_background_preview() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsVirtualBackgroundPreview) << " virtual background preview ";
    out.supportsScheduleMeetingWithWaitingRoom = in.support_schedule_meeting_with_waiting_room() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsScheduleMeetingWithWaitingRoom) << " schedule meeting with waiting room ";
    out.supportsChangeRoomName = in.support_change_room_name() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsChangeRoomName) << " change room name ";
    out.supportsSendMeetingInviteEmail = in.support_send_meeting_invite_email() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSendMeetingInviteEmail) << " send meeting invite email ";
    out.supportsSetRecordingNotificationEmail = in.support_set_recording_notification_email() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSetRecordingNotificationEmail) << " set recording notification email ";
    out.supportsWorkspaceManagement = in.support_workspace_management() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsWorkspaceManagement) << " workspace management ";
    out.supportsNonVerbalFeedback = in.support_non_verbal_feedback() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsNonVerbalFeedback) << " non verb feedback ";
    out.supportsViewWebinarAttendee = in.support_view_webinar_attendee() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsViewWebinarAttendee) << " view webinar attendee ";
    out.supportsSendMeetingChat = in.support_send_meeting_chat() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSendMeetingChat) << " send meeting chat ";
    out.supportsBreakoutSessionHost = in.support_breakout_session_host() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsBreakoutSessionHost) << " breakout session host ";
    // One flag covers two abilities, as its log text says: suspending participants' activities and
    // hiding profile pictures.
    out.supportsSuspendParticipantsActivities = in.support_suspend_participant_activities() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSuspendParticipantsActivities)
               << " suspend participants activities, hide profile picture ";
    out.supportsSendLogsToThirdParty = in.support_send_logs_to_third_party() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSendLogsToThirdParty) << " send logs to third party ";
    // This and supportsContactsSearchClassification are two flags and are stored differently: this
    // one goes through the conversion to 1 or 0, the other takes the field's value as it comes.
    out.supportsContactsClassification = in.support_contacts_classification() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsContactsClassification) << " contacts classification ";
    out.supportsReclaimHost = in.support_reclaim_host() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsReclaimHost) << " reclaim host ";
    // Multi-stream support is split by kind of meeting: locked, PKR and e2ee have a flag each, and
    // this method fills no general one. A caller has to pick the flag that fits the meeting and,
    // where two kinds apply at once, look at both.
    out.supportsMultiStreamInLockedMeeting = in.support_multi_stream_in_locked_meeting() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMultiStreamInLockedMeeting) << " multi stream in locked meeting ";
    out.supportsMultiStreamInPKR = in.support_multi_stream_in_pkr() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMultiStreamInPKR) << " multi stream in PKR ";
    out.supportsKPNSQRAction = in.support_kpns_qr_action() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsKPNSQRAction) << " kpns qr action ";
    out.supportsClaimHostInBO = in.support_claim_host_in_bo() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsClaimHostInBO) << " claim host in BO ";
    out.supportsChatPrivilegeControl = in.support_chat_privilege_control() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsChatPrivilegeControl) << " chat privilege control ";
    // Assigned directly, without the conversion used around it. A wire bool becomes 1 or 0 by
    // itself here; a field of a wider type would pass through unchanged.
    out.supportsContactsSearchClassification = in.support_contacts_search_classification();
    KRC_LOG(2) << SupportText(out.supportsContactsSearchClassification) << " contacts search classification ";
    out.supportsVoicemail = in.support_voicemail() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsVoicemail) << " voicemail ";
    out.supportsJoinPMIViaContactCard = in.support_join_pmi_via_contact_card() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsJoinPMIViaContactCard) << " join pmi via contact card ";
    out.supportsCloudWhiteboardKRW = in.support_cloud_whiteboard_krw() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsCloudWhiteboardKRW) << " cloud whiteboard KRW ";
    out.supportsBreakoutRoomShowStartJoinHUD = in.support_breakout_room_start_join_hud() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsBreakoutRoomShowStartJoinHUD) << " breakout room show start join hud ";
    out.supportsMultiPinAndMultiSpotlight = in.support_multi_pin_and_multi_spotlight() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMultiPinAndMultiSpotlight) << " multi pin and multi spotlight ";
    out.supportsMultiStreamInE2EEMeeting = in.support_multi_stream_in_e2ee_meeting() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMultiStreamInE2EEMeeting) << " multi stream in e2ee meeting ";
    out.supportsPresenceBusy = in.support_presence_busy() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPresenceBusy) << " presence busy  ";
    out.supportsPBXCloudHistory = in.support_pbx_cloud_history() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPBXCloudHistory) << " pbx cloud history ";
    out.supportsPresenceOOO = in.support_presence_ooo() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPresenceOOO) << " presence OOO  ";
    out.supportsSaveWhiteboardToPairedDevice = in.support_save_whiteboard_to_paired_device() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSaveWhiteboardToPairedDevice) << " save whiteboard to paired device  ";
    out.supportsControlSystemApps = in.support_control_system_apps() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsControlSystemApps) << " control system apps ";
    out.supportsPinNDIForPSL = in.support_pin_ndi_for_psl() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPinNDIForPSL) << " pin ndi for psl ";
    out.supportsAdvancedStatistical = in.support_advanced_statistical() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsAdvancedStatistical) << " advanced statistical ";
    out.supportsResetPinCode = in.support_reset_pin_code() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsResetPinCode) << " reset pin code ";
    out.supportsCompanionKR = in.support_companion_kr() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsCompanionKR) << " CompanionKR ";
    // Holds the field's own value and not a yes or no, so it must not go through the conversion to
    // 1 or 0: a value of 3 would turn into 1.
    out.calendarServices = in.support_calendar_services();
    // The presence check guards the log line alone. With the field absent the member still holds
    // the default and the log stays silent, which is how an absent field can be told from a
    // default that was sent; the member itself cannot show the difference.
    if (in.has_support_calendar_services()) KRC_LOG(2) << "support calendar services = " << out.calendarServices << " ";
    out.supportsViewMeetingChatEmojiDetail = in.support_view_meeting_chat_emoji_detail() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsViewMeetingChatEmojiDetail) << " view meeting chat emoji detail ";
    out.supportsWhiteboardSettings = in.support_whiteboard_settings() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsWhiteboardSettings) << " whiteboard settings ";
    out.supportsHostControlCCCaption = in.support_host_control_cc_caption() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsHostControlCCCaption) << " host control cc caption ";
    // Stored as 0 for a false that was sent as well as for an absent field with no other default.
    // The log separates the two: it writes a line with false for the first and none for the
    // second.
    out.supportsDirectorCalibrationV2 = in.support_director_calibration_v2() ? 1 : 0;
    if (in.has_support_director_calibration_v2())
        KRC_LOG(2) << "support director calibration v2 = " << (out.supportsDirectorCalibrationV2 ? "true" : "false")
                   << " ";
    // Only "leave meeting" is understood; any other value also flags capabilities beyond it.
    out.meetingSummaryCapabilities =
        !in.has_meeting_summary_capabilities()
            ? 0
            : (in.meeting_summary_capabilities() == 1 ? 1 : static_cast<int32_t>(0x80000001u));
    // The value logged is the derived one. An absent field gave 0 above and is not logged; 1 stays
    // 1; any other sent value, such as 2 or even 0, became 0x80000001, which has the highest and
    // the lowest bit set and reads as -2147483647 in an int32_t. A test for the leave-meeting
    // capability therefore has to mask the lowest bit rather than compare with 1, and must not
    // assume a positive number.
    if (in.has_meeting_summary_capabilities())
        KRC_LOG(2) << "support meeting summary with capabilities: "
                   << StringFromMeetingSummaryCapabilitiesFromKR(out.meetingSummaryCapabilities) << " ";
    out.supportsRebootAll = in.support_reboot_all() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsRebootAll) << " reboot all ";
    out.supportsLocalShareWithoutMeeting = in.support_local_share_without_meeting() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsLocalShareWithoutMeeting) << " local share without meeting ";
    out.supportsNetworkAudioBroadcast = in.support_network_audio_broadcast() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsNetworkAudioBroadcast) << " network audio broadcast ";
    out.supportsContactsH323KeypadAdmit = in.support_contacts_h323_keypad_admit() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsContactsH323KeypadAdmit) << " contacts H323 keypad admit ";
    out.supportsPortableCKR = in.support_portable_ckr() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsPortableCKR) << " portable CKR ";
    out.supportsNewCameraControlUI = in.support_new_camera_control_ui() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsNewCameraControlUI) << " new camera control ui ";
    out.supportsReactionSkinTone = in.support_reaction_skin_tone() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsReactionSkinTone) << " reaction skin tone ";
    out.supportsStatisticalDiagnostic = in.support_statistical_diagnostic() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsStatisticalDiagnostic) << " statistical diagnostic ";
    // Kept as the raw value and logged as such, not as supported or unsupported. A comparison with
    // 1 would miss any other nonzero value.
    out.supportsVeritorCapability = in.supports_veritor_capability();
    KRC_LOG(2) << "supportsVeritorCapability = " << out.supportsVeritorCapability << " ";
    out.supportsGallerySettingsInMultiSpeaker = in.support_gallery_settings_in_multi_speaker() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsGallerySettingsInMultiSpeaker) << " gallery settings in multi speaker ";
    out.supportsMultiCKR = in.support_multi_ckr() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMultiCKR) << " multi ckr ";
    out.supportsTeamsPexipJoinButton = in.support_teams_pexip_join_button() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsTeamsPexipJoinButton) << " Teams pexip join button ";
    // No link to supportsTeamsPexipJoinButton is enforced: the record can report joining Teams
    // with no passcode as supported while the join button is not.
    out.supportsJoinTeamsWithNoPasscode = in.support_join_teams_with_no_passcode() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsJoinTeamsWithNoPasscode) << " join Teams with no passcode ";
    out.supportsSwitchMicrophone = in.support_switch_microphone() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsSwitchMicrophone) << " switch microphone ";
    out.supportsMultiSessionShare = in.support_multi_session_share() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMultiSessionShare) << " multi session share ";
    out.supportsRequestToRecording = in.support_request_to_recording() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsRequestToRecording) << " request to recording ";
    out.supportsMotionSensorEventReceiver = in.support_motion_sensor_event_receiver() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsMotionSensorEventReceiver) << " motion sensor event receiver ";
    // Camera presets and camera modes in BYOD share this one flag, so a room cannot report them
    // separately. supportsDefaultCameraPreset comes from a different field.
    out.supportsCameraPresetAndCameraModeInBYOD = in.support_camera_preset_and_mode_in_byod() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsCameraPresetAndCameraModeInBYOD) << " camera preset and camera mode in BYOD ";
    out.supportsDocumentCamera = in.support_document_camera() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsDocumentCamera) << " document camera ";
    // Another raw value: StringifyMeetingAssets turns it into text for the log, while the record
    // keeps the value itself. Reducing it to 1 or 0 would take away what that function works from.
    out.supportsClaimAndSaveAssets = in.supports_claim_and_save_assets();
    KRC_LOG(2) << "supportsClaimAndSaveAssets = " << StringifyMeetingAssets(out.supportsClaimAndSaveAssets) << " ";
    out.supportsLocalShareSettingsWithoutMeeting = in.support_local_share_settings_without_meeting() ? 1 : 0;
    KRC_LOG(2) << SupportText(out.supportsLocalShareSettingsWithoutMeeting) << " local share settings without meeting ";
    // Logged as true or false, so a log search for the support wording will not find this flag.
    out.supportsVRTRecord = in.supports_vrt_record() ? 1 : 0;
    KRC_LOG(2) << "supportsVRTRecord = " << (out.supportsVRTRecord ? "true" : "false") << " ";
    // Reached on any input, even an empty message, which yields protobuf defaults. The return
    // value therefore says nothing about what the room supports or sent; the members have to be
    // read for that. A member added to the record needs its own assignment above, or it keeps what
    // the caller passed in.
    return true;
}

} // namespace KRC
