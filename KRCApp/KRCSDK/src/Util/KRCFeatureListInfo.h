#pragma once
// The room's feature flags, sent once in its init snapshot; helpers and public operations read
// single members to decide whether an operation is available in this room.

#include <cstdint>

namespace KRC {

// Flags hold 0 or 1. calendarServices is a bit set (bit 0: calendar services);
// meetingSummaryCapabilities: bit 0 leave meeting, bit 31 further capabilities this controller does
// not support; supportsClaimAndSaveAssets: bit 0 summary, bit 1 recording, bit 2 whiteboard.
struct KRCFeatureListInfo {
    bool isAirhostDisabled = false;
    bool supportsDTMFForInviteByPhone = false;
    bool supportsPSTNCallInLocalPresentation = false;
    bool supportsRingingInPSTNCall = false;
    int32_t featureFlag5 = 0;
    bool supportsWebSettingsPushNotification = false;
    bool supportsSIPDialOut = false;
    bool supportsMuteOnEntry = false;
    bool supportsClaimHost = false;
    bool supportsPinAndSpotlight = false;
    bool supportsOutRoomDisplay = false;
    bool supportsSwitchingToSpecificCamera = false;
    bool supportsSoftwareAudioProcessing = false;
    bool supportsHDMICECControl = false;
    bool supportsHighlyReverberantRoom = false;
    bool supportsLoadingContactsDynamically = false;
    bool supportsLoadingParticipantsDynamically = false;
    bool supportsShareForFloatingAndContentOnly = false;
    bool supportsSharingCamera = false;
    bool supportsAudioCheckup = false;
    bool supportsKaloRoomCheckIn = false;
    bool supportsExpellingUserPermanently = false;
    bool supportsMicrophoneRecordTest = false;
    bool supportsMultipleShare = false;
    bool supportsEncryptConnection = false;
    bool supportsHideSelfViewInMeeting = false; // no wire field: set by the pre-meeting context
    bool supportsLegacyRoomSystemDTMF = false;
    bool supportsCloudPBX = false;
    bool supportsCRCCalloutOnly = false;
    bool supportsCalendarAddAttendees = false;
    bool supportsPlayUltrasound = false;
    bool supportsMultipleControllers = false;
    bool supportsDefaultCameraPreset = false;
    bool supportsSignoutKR = false;
    bool supportsThreeWaySIPCall = false;
    bool supportsCheckOut = false;
    bool supportsSharePrivilegeControl = false;
    bool supportsScheduleMeetingWithPassword = false;
    bool supportsRenameParticipant = false;
    bool supportsStatisticalInfo = false;
    bool supportsLimitSharePrivilege = false;
    bool supportsAirPlayBLEDiscovery = false;
    bool supportsE2EEncryptionMeeting = false;
    bool supportsScheduleMeetingWithWaitingRoom = false;
    bool supportsVirtualBackgroundPreview = false;
    bool supportsSendMeetingInviteEmail = false;
    bool supportsSetRecordingNotificationEmail = false;
    bool supportsWorkspaceManagement = false;
    bool supportsChangeRoomName = false;
    bool supportsNonVerbalFeedback = false;
    bool supportsViewWebinarAttendee = false;
    bool supportsSendMeetingChat = false;
    bool supportsPersonalKaloRooms = false;
    bool supportsBreakoutSessionHost = false;
    bool supportsSuspendParticipantsActivities = false;
    bool supportsSendLogsToThirdParty = false;
    bool supportsContactsClassification = false;
    bool supportsMultiStreamInLockedMeeting = false;
    bool supportsReclaimHost = false;
    bool supportsMultiStreamInPKR = false;
    bool supportsKPNSQRAction = false;
    bool supportsClaimHostInBO = false;
    bool supportsContactsSearchClassification = false;
    bool supportsChatPrivilegeControl = false;
    bool supportsJoinPMIViaContactCard = false;
    bool supportsVoicemail = false;
    bool supportsBreakoutRoomShowStartJoinHUD = false;
    bool supportsMultiPinAndMultiSpotlight = false;
    bool supportsPresenceBusy = false;
    bool supportsPBXCloudHistory = false;
    bool supportsMultiStreamInE2EEMeeting = false;
    bool supportsPresenceOOO = false;
    bool supportsControlSystemApps = false;
    bool supportsAdvancedStatistical = false;
    bool supportsCloudWhiteboardKRW = false;
    bool supportsPinNDIForPSL = false;
    bool supportsResetPinCode = false;
    bool supportsCompanionKR = false;
    bool supportsSaveWhiteboardToPairedDevice = false;
    int32_t calendarServices = 0;
    bool supportsViewMeetingChatEmojiDetail = false;
    bool supportsHostControlCCCaption = false;
    bool supportsWhiteboardSettings = false;
    bool supportsDirectorCalibrationV2 = false;
    int32_t meetingSummaryCapabilities = 0;
    bool supportsRebootAll = false;
    bool supportsLocalShareWithoutMeeting = false;
    bool supportsNetworkAudioBroadcast = false;
    bool supportsContactsH323KeypadAdmit = false;
    bool supportsPortableCKR = false;
    bool supportsNewCameraControlUI = false;
    bool supportsReactionSkinTone = false;
    bool supportsStatisticalDiagnostic = false;
    int32_t supportsVeritorCapability = 0;
    bool supportsMultiCKR = false;
    bool supportsGallerySettingsInMultiSpeaker = false;
    bool supportsTeamsPexipJoinButton = false;
    bool supportsJoinTeamsWithNoPasscode = false;
    bool supportsMotionSensorEventReceiver = false;
    bool supportsCameraPresetAndCameraModeInBYOD = false;
    bool supportsRequestToRecording = false;
    bool supportsSwitchMicrophone = false;
    bool supportsMultiSessionShare = false;
    bool supportsDocumentCamera = false;
    int64_t supportsClaimAndSaveAssets = 0;
    bool supportsLocalShareSettingsWithoutMeeting = false;
    bool supportsVRTRecord = false;
};

} // namespace KRC
