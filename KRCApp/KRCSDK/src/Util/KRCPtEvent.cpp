#include "Util/KRCPtEvent.h"

#include <iterator>

namespace KRC {

namespace {

const char *const kPtEventTexts[] = {
    "KRCPtEventUnknown",            // 0
    "CommonResponse",               // 1
    "ConnectKR",                    // 2
    "VerifyConnect",                // 3
    "InitConnect",                  // 4
    "StartPMI",                     // 5
    "StartMeeting",                 // 6
    "JoinMeeting",                  // 7
    "ListMeeting",                  // 8
    "SetDevice",                    // 9
    "Logout",                       // 10
    "ConnectMeetingError",          // 11
    "MeetingEndInfo",               // 12
    "OtherDeviceLogin",             // 13
    "CallStatus",                   // 14
    "GetDeviceInfo",                // 15
    "AvailableRoomTime",            // 16
    "ImConnectingResult",           // 17
    "IMStartMeeting",               // 18
    "ImMyPresence",                 // 19
    "StartLocalPresentation",       // 20
    "UploadKaloLogs",               // 21
    "GoingToBeInMeeting",           // 22
    "WebinarRoleChanged",           // 23
    "PeripheralStatusChanged",      // 24
    "ReportControllerInfo",         // 25
    "NotifyControllerTabSwitching", // 26
    "CameraPreset",                 // 27
    "CameraIntelligentVavu",        // 28
    "ScheduleCalendarEvent",        // 29
    "DeleteCalendarEvent",          // 30
    "PatchCalendarEvent",           // 31
    "PassLoginCredential",          // 32
    "COMDeviceList",                // 33
    "UpdateDeviceVolume",           // 34
    "RoomProfileUpdate",            // 35
    "VirtualBackground",            // 36
    "VirtualAudioDeviceList",       // 37
    "KaloRoomCapability",           // 38
    "UltrasoundPlayerCandidate",    // 39
    "WhiteboardCamera",             // 40
    "IntegrationMeeting",           // 41
    "SensorData",                   // 42
    "JoinTestMeeting",              // 43
    "VirtualBackgroundUpdate",      // 44
    "SendEmail",                    // 45
    "StartMeetingWithHostKey",      // 46
    "UpdateWebSettings",            // 47
    "UpdatedOperationTimeStatus",   // 48
    "ScreenInfos",                  // 49
    "ScreenResolutionStatus",       // 50
    "NDIUsageSettings",             // 51
    "NDIDeviceList",                // 52
    "ContactBaseInfo",              // 53
    "DynamicContactList",           // 54
    "TransferMeeting",              // 55
    "HardwareStatus",               // 56
    "OperatePairedDevice",          // 57
    "PBXCloudHistory",              // 58
    "ControlSystemDeviceList",      // 59
    "ControlSystemSceneList",       // 60
    "BYODMode",                     // 61
    "MirrorSelfVideo",              // 62
    "AdjustScreens",                // 63
    "SpeakerTesting",               // 64
    "MicrophoneTesting",            // 65
    "ScreenSaver",                  // 66
    "GenericSettings",              // 67
    "IMContactUpdate",              // 68
    "UpgradeDeviceRom",             // 69
    "ThirdPartyKRC",                // 70
    "ScreenLockStatus",             // 71
    "ScreenAlert",                  // 72
    "AlwaysShowVideoPreview",       // 73
    "SilenceRinger",                // 74
    "WorkspaceManagement",          // 75
    "InviteH323Room",               // 76
    "AudioSystemFailure",           // 77
    "KMIncomingCall",               // 78
    "TreatedIncomingCall",          // 79
    "AudioCheckup",                 // 80
    "UpcomingMeetingAlert",         // 81
    "TestMicRecording",             // 82
    "ChangeWindowsPassword",        // 83
    "AdjustUltrasoundVolume",       // 84
    "LocalView",                    // 85
    "FavoritesList",                // 86
    "SIPCallServiceStatus",         // 87
    "SIPCall",                      // 88
    "SIPCallIncoming",              // 89
    "SIPCallTerminated",            // 90
    "SIPCallStatus",                // 91
    "SIPCallAudioStatus",           // 92
    "SIPCallTreated",               // 93
    "SIPCallEx",                    // 94
    "SIPVoicemail",                 // 95
    "SIPVoicemailMediaPlay",        // 96
    "UpdatedCameraPreset",          // 97
    "AskToJoinThirdPartyMeeting",   // 98
    "CloudWhiteboard",              // 99
    "VoiceCommandSettings",         // 100
    "VoiceCommand",                 // 101
    "KaloApps",                     // 102
    "CompanionKRDeviceUpdate",      // 103
    "CloudContactsBaseInfo",        // 104
    "DynamicCloudContactsList",     // 105
    "HWIODevice",                   // 106
    "DigitalSignageStatus",         // 107
    "AskToShowDialogOnKRW",         // 108
    "CompanionKRCameraEnable",      // 109
    "SharingKeyUpdate",             // 110
    "KMCConnectionsUpdate",         // 111
    "KMCChangeWhiteboardOwner",     // 112
    "OpenKMCCloudWhiteBoard",       // 113
    "CompanionKRPrompt",            // 114
    "DirectorCalibration",          // 115
    "ShutdownOS",                   // 116
    "ConfigCameraBoundary",         // 117
    "LocalNetworkAudioDevice",      // 118
    "EnforceLogout",                // 119
    "CoverScreen",                  // 120
};

const char *const kPtEventNames[] = {
    "KRCPtEventUnknown",                        // 0
    "KRCPtEventCommonResponse",                 // 1
    "",                                         // 2
    "",                                         // 3
    "KRCPtEventInitConnect",                    // 4
    "KRCPtEventStartPMI",                       // 5
    "KRCPtEventStartMeeting",                   // 6
    "",                                         // 7
    "KRCPtEventListMeeting",                    // 8
    "KRCPtEventSetDevice",                      // 9
    "KRCPtEventLogout",                         // 10
    "KRCPtEventConnectMeetingError",            // 11
    "KRCPtEventMeetingEndInfo",                 // 12
    "KRCPtEventOtherDeviceLogin",               // 13
    "KRCPtEventCallStatus",                     // 14
    "KRCPtEventGetDeviceInfo",                  // 15
    "KRCPtEventAvailableRoomTime",              // 16
    "KRCPtEventImConnectingResult",             // 17
    "",                                         // 18
    "KRCPtEventImMyPresence",                   // 19
    "KRCPtEventStartLocalPresentation",         // 20
    "KRCPtEventUploadKaloLogs",                 // 21
    "KRCPtEventGoingToBeInMeeting",             // 22
    "KRCPtEventWebinarRoleChanged",             // 23
    "KRCPtEventPeripheralStatusChanged",        // 24
    "",                                         // 25
    "",                                         // 26
    "",                                         // 27
    "",                                         // 28
    "KRCPtEventScheduleCalendarEvent",          // 29
    "KRCPtEventDeleteCalendarEvent",            // 30
    "",                                         // 31
    "KRCPtEventPassLoginCredential",            // 32
    "KRCPtEventCOMDeviceList",                  // 33
    "KRCPtEventUpdateDeviceVolume",             // 34
    "KRCPtEventRoomProfileUpdate",              // 35
    "KRCPtEventVirtualBackground",              // 36
    "KRCPtEventVirtualAudioDeviceList",         // 37
    "KRCPtEventKaloRoomCapability",             // 38
    "KRCPtEventUltrasoundPlayerCandidate",      // 39
    "KRCPtEventWhiteboardCamera",               // 40
    "KRCPtEventIntegrationMeeting",             // 41
    "KRCPtEventSensorData",                     // 42
    "",                                         // 43
    "KRCPtEventVirtualBackgroundUpdate",        // 44
    "KRCPtEventSendEmail",                      // 45
    "KRCPtEventStartMeetingWithHostKey",        // 46
    "KRCPtEventUpdateWebSettings",              // 47
    "KRCPtEventUpdatedOperationTimeStatus",     // 48
    "KRCPtEventScreenInfos",                    // 49
    "KRCPtEventScreenResolutionStatus",         // 50
    "KRCPtEventNDIUsageSettings",               // 51
    "KRCPtEventNDIDeviceList",                  // 52
    "KRCPtEventContactBaseInfo",                // 53
    "KRCPtEventDynamicContactList",             // 54
    "KRCPtEventTransferMeeting",                // 55
    "KRCPtEventHardwareStatus",                 // 56
    "KRCPtEventOperatePairedDevice",            // 57
    "KRCPtEventSIPCloudHistory",                // 58
    "KRCPtEventControlSystemDeviceList",        // 59
    "KRCPtEventControlSystemSceneList",         // 60
    "KRCPtEventBYODMode",                       // 61
    "KRCPtEventMirrorSelfVideo",                // 62
    "KRCPtEventAdjustScreens",                  // 63
    "KRCPtEventSpeakerTesting",                 // 64
    "KRCPtEventMicrophoneTesting",              // 65
    "KRCPtEventScreenSaver",                    // 66
    "KRCPtEventGenericSettings",                // 67
    "KRCPtEventIMContactUpdate",                // 68
    "KRCPtEventUpgradeDeviceRom",               // 69
    "KRCPtEventThirdPartyKRC",                  // 70
    "KRCPtEventScreenLockStatus",               // 71
    "KRCPtEventScreenAlert",                    // 72
    "KRCPtEventAlwaysShowVideoPreview",         // 73
    "KRCPtEventSilenceRinger",                  // 74
    "KRCPtEventWorkspaceManagement",            // 75
    "KRCPtEventInviteH323Room",                 // 76
    "KRCPtEventAudioSystemFailure",             // 77
    "KRCPtEventKMIncomingCall",                 // 78
    "KRCPtEventTreatedIncomingCall",            // 79
    "KRCPtEventAudioCheckup",                   // 80
    "KRCPtEventUpcomingMeetingAlert",           // 81
    "KRCPtEventTestMicRecording",               // 82
    "KRCPtEventChangeWindowsPassword",          // 83
    "KRCPtEventAdjustUltrasoundVolume",         // 84
    "KRCPtEventLocalView",                      // 85
    "KRCPtEventFavoritesList",                  // 86
    "KRCPtEventSIPCallServiceStatus",           // 87
    "KRCPtEventSIPCall",                        // 88
    "KRCPtEventSIPCallIncoming",                // 89
    "KRCPtEventSIPCallTerminated",              // 90
    "KRCPtEventSIPCallStatus",                  // 91
    "KRCPtEventSIPCallAudioStatus",             // 92
    "KRCPtEventSIPCallTreated",                 // 93
    "KRCPtEventSIPCallEx",                      // 94
    "KRCPtEventSIPVoicemail",                   // 95
    "KRCPtEventSIPVoicemailMediaPlay",          // 96
    "KRCPtEventUpdatedCameraPreset",            // 97
    "KRCPtEventAskToJoinThirdPartyMeeting",     // 98
    "KRCPtEventCloudWhiteboard",                // 99
    "KRCPtEventVoiceCommandSettings",           // 100
    "KRCPtEventVoiceCommand",                   // 101
    "KRCPtEventKaloApps",                       // 102
    "KRCPtEventCompanionKRDeviceUpdate",        // 103
    "KRCPtEventCloudContactsBaseInfo",          // 104
    "KRCPtEventDynamicCloudContactsList",       // 105
    "KRCPtEventHWIODevice",                     // 106
    "KRCPtEventDigitalSignageStatus",           // 107
    "KRCPtEventAskToShowDialogOnKRW",           // 108
    "KRCPtEventCompanionKRCameraEnable",        // 109
    "KRCPtEventSharingKeyUpdate",               // 110
    "KRCPtEventKMCConnectionsUpdate",           // 111
    "KRCPtEventKMCChangeWhiteboardOwner",       // 112
    "KRCPtEventOpenKMCCloudWhiteBoard",         // 113
    "KRCPtEventCompanionKRPrompt",              // 114
    "KRCPtEventDirectorCalibration",            // 115
    "KRCPtEventShutdownOS",                     // 116
    "KRCPtEventCameraBoundary",                 // 117
    "KRCPtEventLocalNetworkAudioDevice",        // 118
    "KRCPtEventEnforceLogout",                  // 119
    "KRCPtEventCoverScreen",                    // 120
    "KRCPtEventWhiteboardSynchronization",      // 121
    "KRCPtEventExtendMeetingTime",              // 122
    "KRCPtEventAutoReleaseMeeting",             // 123
    "KRCPtEventKMCPairKey",                     // 124
    "KRCPtEventCompanionKRCommonNotify",        // 125
    "KRCPtEventProAVOutputSettings",            // 126
    "KRCPtEventNetworkAdapter",                 // 127
    "",                                         // 128
    "KRCPtEventRoomOccupancy",                  // 129
    "KRCPtEventSupportHelpButton",              // 130
    "KRCPtEventNRCEvent",                       // 131
    "KRCPtEventUpdateRoomPasscodeSuccess",      // 132
    "KRCPtEventMeetingVideoSettings",           // 133
    "KRCPtEventCustomizeHomeScreenContactList", // 134
    "KRCPtEventVRTRecord",                      // 135
};

static_assert(std::size(kPtEventTexts) == 121, "one text for each of the events 0 to 120");
static_assert(std::size(kPtEventNames) == 136, "one name slot for each of the events 0 to 135");

} // namespace

Pmx::CStringT<char> StringFromKRCPtEvent(KRCPtEvent event) {
    if (event < std::size(kPtEventTexts)) {
        return kPtEventTexts[event];
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCPtEvent(%lu)", static_cast<unsigned long>(event));
    return text;
}

const char *EventNameFromKRCPtEvent(KRCPtEvent event) {
    return event < std::size(kPtEventNames) ? kPtEventNames[event] : "";
}

} // namespace KRC
