#pragma once
// The room's feature flags, sent once in its init snapshot; helpers and public operations read
// single members to decide whether an operation is available in this room.

#include <cstdint>

namespace KRC {

// Flags hold 0 or 1. calendarServices is a bit set (bit 0: calendar services);
// meetingSummaryCapabilities: bit 0 leave meeting, bit 31 further capabilities this controller does
// not support; supportsClaimAndSaveAssets: bit 0 summary, bit 1 recording, bit 2 whiteboard.
struct KRCFeatureListInfo {
    int32_t isAirhostDisabled = 0;
    int32_t supportsDTMFForInviteByPhone = 0;
    int32_t supportsPSTNCallInLocalPresentation = 0;
    int32_t supportsRingingInPSTNCall = 0;
    int32_t featureFlag5 = 0;
    int32_t supportsWebSettingsPushNotification = 0;
    int32_t supportsSIPDialOut = 0;
    int32_t supportsMuteOnEntry = 0;
    int32_t supportsClaimHost = 0;
    int32_t supportsPinAndSpotlight = 0;
    int32_t supportsOutRoomDisplay = 0;
    int32_t supportsSwitchingToSpecificCamera = 0;
    int32_t supportsSoftwareAudioProcessing = 0;
    int32_t supportsHDMICECControl = 0;
    int32_t supportsHighlyReverberantRoom = 0;
    int32_t supportsLoadingContactsDynamically = 0;
    int32_t supportsLoadingParticipantsDynamically = 0;
    int32_t supportsShareForFloatingAndContentOnly = 0;
    int32_t supportsSharingCamera = 0;
    int32_t supportsAudioCheckup = 0;
    int32_t supportsKaloRoomCheckIn = 0;
    int32_t supportsExpellingUserPermanently = 0;
    int32_t supportsMicrophoneRecordTest = 0;
    int32_t supportsMultipleShare = 0;
    int32_t supportsEncryptConnection = 0;
    int32_t supportsHideSelfViewInMeeting = 0; // no wire field: set by the pre-meeting context
    int32_t supportsLegacyRoomSystemDTMF = 0;
    int32_t supportsCloudPBX = 0;
    int32_t supportsCRCCalloutOnly = 0;
    int32_t supportsCalendarAddAttendees = 0;
    int32_t supportsPlayUltrasound = 0;
    int32_t supportsMultipleControllers = 0;
    int32_t supportsDefaultCameraPreset = 0;
    int32_t supportsSignoutKR = 0;
    int32_t supportsThreeWaySIPCall = 0;
    int32_t supportsCheckOut = 0;
    int32_t supportsSharePrivilegeControl = 0;
    int32_t supportsScheduleMeetingWithPassword = 0;
    int32_t supportsRenameParticipant = 0;
    int32_t supportsStatisticalInfo = 0;
    int32_t supportsLimitSharePrivilege = 0;
    int32_t supportsAirPlayBLEDiscovery = 0;
    int32_t supportsE2EEncryptionMeeting = 0;
    int32_t supportsScheduleMeetingWithWaitingRoom = 0;
    int32_t supportsVirtualBackgroundPreview = 0;
    int32_t supportsSendMeetingInviteEmail = 0;
    int32_t supportsSetRecordingNotificationEmail = 0;
    int32_t supportsWorkspaceManagement = 0;
    int32_t supportsChangeRoomName = 0;
    int32_t supportsNonVerbalFeedback = 0;
    int32_t supportsViewWebinarAttendee = 0;
    int32_t supportsSendMeetingChat = 0;
    int32_t supportsPersonalKaloRooms = 0;
    int32_t supportsBreakoutSessionHost = 0;
    int32_t supportsSuspendParticipantsActivities = 0;
    int32_t supportsSendLogsToThirdParty = 0;
    int32_t supportsContactsClassification = 0;
    int32_t supportsMultiStreamInLockedMeeting = 0;
    int32_t supportsReclaimHost = 0;
    int32_t supportsMultiStreamInPKR = 0;
    int32_t supportsKPNSQRAction = 0;
    int32_t supportsClaimHostInBO = 0;
    int32_t supportsContactsSearchClassification = 0;
    int32_t supportsChatPrivilegeControl = 0;
    int32_t supportsJoinPMIViaContactCard = 0;
    int32_t supportsVoicemail = 0;
    int32_t supportsBreakoutRoomShowStartJoinHUD = 0;
    int32_t supportsMultiPinAndMultiSpotlight = 0;
    int32_t supportsPresenceBusy = 0;
    int32_t supportsPBXCloudHistory = 0;
    int32_t supportsMultiStreamInE2EEMeeting = 0;
    int32_t supportsPresenceOOO = 0;
    int32_t supportsControlSystemApps = 0;
    int32_t supportsAdvancedStatistical = 0;
    int32_t supportsCloudWhiteboardKRW = 0;
    int32_t supportsPinNDIForPSL = 0;
    int32_t supportsResetPinCode = 0;
    int32_t supportsCompanionKR = 0;
    int32_t supportsSaveWhiteboardToPairedDevice = 0;
    int32_t calendarServices = 0;
    int32_t supportsViewMeetingChatEmojiDetail = 0;
    int32_t supportsHostControlCCCaption = 0;
    int32_t supportsWhiteboardSettings = 0;
    int32_t supportsDirectorCalibrationV2 = 0;
    int32_t meetingSummaryCapabilities = 0;
    int32_t supportsRebootAll = 0;
    int32_t supportsLocalShareWithoutMeeting = 0;
    int32_t supportsNetworkAudioBroadcast = 0;
    int32_t supportsContactsH323KeypadAdmit = 0;
    int32_t supportsPortableCKR = 0;
    int32_t supportsNewCameraControlUI = 0;
    int32_t supportsReactionSkinTone = 0;
    int32_t supportsStatisticalDiagnostic = 0;
    int32_t supportsVeritorCapability = 0;
    int32_t supportsMultiCKR = 0;
    int32_t supportsGallerySettingsInMultiSpeaker = 0;
    int32_t supportsTeamsPexipJoinButton = 0;
    int32_t supportsJoinTeamsWithNoPasscode = 0;
    int32_t supportsMotionSensorEventReceiver = 0;
    int32_t supportsCameraPresetAndCameraModeInBYOD = 0;
    int32_t supportsRequestToRecording = 0;
    int32_t supportsSwitchMicrophone = 0;
    int32_t supportsMultiSessionShare = 0;
    int32_t supportsDocumentCamera = 0;
    int64_t supportsClaimAndSaveAssets = 0;
    int32_t supportsLocalShareSettingsWithoutMeeting = 0;
    int32_t supportsVRTRecord = 0;
};

} // namespace KRC
