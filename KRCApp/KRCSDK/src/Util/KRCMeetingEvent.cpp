#include "Util/KRCMeetingEvent.h"

#include <iterator>

namespace KRC {

namespace {

const char *const kMeetingEventNames[] = {
    "",                                                 // 0
    "KRCMeetingEventCommonResponse",                    // 1
    "KRCMeetingEventUpdateMyAudio",                     // 2
    "KRCMeetingEventUpdateMyVideo",                     // 3
    "KRCMeetingEventUpdateWallviewStyle",               // 4
    "KRCMeetingEventPageUserVideos",                    // 5
    "KRCMeetingEventExitMeeting",                       // 6
    "",                                                 // 7
    "KRCMeetingEventOnConfReady",                       // 8
    "",                                                 // 9
    "",                                                 // 10
    "",                                                 // 11
    "",                                                 // 12
    "",                                                 // 13
    "",                                                 // 14
    "KRCMeetingEventManualH323Room",                    // 15
    "KRCMeetingEventMessageEvent",                      // 16
    "",                                                 // 17
    "KRCMeetingEventVideoRequestUnmuteByHost",          // 18
    "",                                                 // 19
    "",                                                 // 20
    "KRCMeetingEventSwitchMultiCamera",                 // 21
    "",                                                 // 22
    "KRCMeetingEventPinShare",                          // 23
    "",                                                 // 24
    "KRCMeetingEventChatDisplaySettings",               // 25
    "KRCMeetingEventAudioTroubleShooting",              // 26
    "KRCMeetingEventVirtualBackgroundUpdate",           // 27
    "KRCMeetingEventAudioRequestUnmuteByhost",          // 28
    "KRCMeetingEventLiveTranscription",                 // 29
    "KRCMeetingEventWebinarPracticeSession",            // 30
    "KRCMeetingEventListParticipants",                  // 31
    "KRCMeetingEventMuteOnEntry",                       // 32
    "KRCMeetingEventAllowRaiseHandForAttendee",         // 33
    "KRCMeetingEventH323RoomJoined",                    // 34
    "KRCMeetingEventShowAudioParticipants",             // 35
    "KRCMeetingEventTreatedCameraControlRequest",       // 36
    "KRCMeetingEventRecordingConsent",                  // 37
    "KRCMeetingEventDisplayTopBanner",                  // 38
    "KRCMeetingEventOnKRWUserChange",                   // 39
    "KRCMeetingEventEnableWaitingRoomOnEntry",          // 40
    "KRCMeetingEventAllowAttendeesUnmuteThemselves",    // 41
    "KRCMeetingEventAllowAttendeesRenameThemselves",    // 42
    "KRCMeetingEventWebinarInfo",                       // 43
    "KRCMeetingEventE2ESecurityCode",                   // 44
    "KRCMeetingEventAllowAttendeesAnnotate",            // 45
    "KRCMeetingEventShowMoreParticipantsInGallery",     // 46
    "KRCMeetingEventConsent",                           // 47
    "KRCMeetingEventAllowPlayJoinAndLeaveSound",        // 48
    "KRCMeetingEventWebinarAtteendeeBaseInfo",          // 49
    "KRCMeetingEventWebinarUnencryptedInfo",            // 50
    "KRCMeetingEventDynamicWebinarAtteendeeList",       // 51
    "KRCMeetingEventWebinarAttendeeControl",            // 52
    "KRCMeetingEventAllowAttendeeViewParticipantCount", // 53
    "KRCMeetingEventWebinarParticipantCount",           // 54
    "KRCMeetingEventArchivingStatus",                   // 55
    "KRCMeetingEventNDIUsage",                          // 56
    "KRCMeetingEventAllowAttendeesWhiteboards",         // 57
    "KRCMeetingEventSpotlightStatus",                   // 58
    "KRCMeetingEventRemoteCameraControlStatus",         // 59
    "KRCMeetingEventFetchUserInfo",                     // 60
    "KRCMeetingEventVideoThumbInfo",                    // 61
    "KRCMeetingEventPSTNCallout",                       // 62
    "KRCMeetingEventMeetingBatchUserChanged",           // 63
    "KRCMeetingEventChangeHost",                        // 64
    "KRCMeetingEventCameraIntelligentVavu",             // 65
    "KRCMeetingEventInSilentMode",                      // 66
    "",                                                 // 67
    "KRCMeetingEventMeetingNeedConfirm",                // 68
    "KRCMeetingEventDataCenterRegion",                  // 69
    "KRCMeetingEventEnableAdmitGuest",                  // 70
    "KRCMeetingEventInterpretLanguageUpdate",           // 71
    "KRCMeetingEventSpeakerSwitchingSetting",           // 72
    "KRCMeetingEventWhiteboardShare",                   // 73
    "KRCMeetingEventReaction",                          // 74
    "KRCMeetingEventMeetingNeedsPassword",              // 75
    "KRCMeetingEventConfDeviceLockStauts",              // 76
    "KRCMeetingEventMuteUserAudio",                     // 77
    "KRCMeetingEventMuteUserVideo",                     // 78
    "KRCMeetingEventUpdateScreenStatueForPin",          // 79
    "KRCMeetingEventClaimHost",                         // 80
    "KRCMeetingEventMeetingChatPrivilege",              // 81
    "KRCMeetingEventMeetingChatMessage",                // 82
    "KRCMeetingEventMeetingNewChatMessage",             // 83
    "KRCMeetingEventLTTCaptionMessage",                 // 84
    "KRCMeetingEventJBHWaitingHost",                    // 85
    "KRCMeetingEventFocusMode",                         // 86
    "KRCMeetingEventAllowAttendeesStartVideo",          // 87
    "KRCMeetingEventVBLoadingNeedConfirm",              // 88
    "KRCMeetingEventAllowRecording",                    // 89
    "KRCMeetingEventSharingStatus",                     // 90
    "KRCMeetingEventAirPlayBlackMagicStatus",           // 91
    "KRCMeetingEventKRWSharingStatus",                  // 92
    "KRCMeetingEventToggleShareInstruction",            // 93
    "KRCMeetingEventCameraControl",                     // 94
    "KRCMeetingEventMeetingShareSetting",               // 95
    "KRCMeetingEventShareSources",                      // 96
    "KRCMeetingEventShareMyPronouns",                   // 97
    "KRCMeetingEventHiFiMusicMode",                     // 98
    "KRCMeetingEventBreakoutSession",                   // 99
    "KRCMeetingEventHideProfilePictures",               // 100
    "KRCMeetingEventLiveStreamStatus",                  // 101
    "KRCMeetingEventListBOParticipants",                // 102
    "KRCMeetingEventBOBatchUserChanged",                // 103
    "KRCMeetingEventNewLTTCaption",                     // 104
    "KRCMeetingEventSetRecordingNotificationEmail",     // 105
    "KRCMeetingEventConfRecording",                     // 106
    "KRCMeetingEventReactionStatus",                    // 107
    "KRCMeetingEventNewJoinFlow",                       // 108
    "KRCMeetingEventClosedCaption",                     // 109
    "KRCMeetingEventPollingUpdate",                     // 110
    "KRCMeetingEventHDMI60FPSShare",                    // 111
    "KRCMeetingEventLockMeeting",                       // 112
    "KRCMeetingEventCameraSharingStatus",               // 113
    "KRCMeetingEventRemoteAdminStatus",                 // 114
    "KRCMeetingEventVideoOrder",                        // 115
    "KRCMeetingEventAppSignaling",                      // 116
    "KRCMeetingEventChatInfo",                          // 117
    "KRCMeetingEventAutoSwitchSpeaker",                 // 118
    "KRCMeetingEventKaloPhoneACRStatus",                // 119
    "KRCMeetingEventSessionBranding",                   // 120
    "KRCMeetingEventStatisticalInfo",                   // 121
    "KRCMeetingEventHideFullRoomView",                  // 122
    "KRCMeetingEventKaloApps",                          // 123
    "KRCMeetingEventNewChat",                           // 124
    "KRCMeetingEventSmartSummary",                      // 125
    "KRCMeetingEventDynamicLayoutOption",               // 126
    "KRCMeetingEventAllCloudWhiteboardSources",         // 127
    "KRCMeetingEventIncomingMeetingShare",              // 128
    "KRCMeetingEventConfidenceMonitor",                 // 129
    "KRCMeetingEventCompanionKRConsent",                // 130
    "KRCMeetingEventSetNotificationEmail",              // 131
    "KRCMeetingEventBandwidthLimit",                    // 132
    "KRCMeetingEventBackstage",                         // 133
    "KRCMeetingEventChangeAttendeeView",                // 134
    "KRCMeetingEventListBackstageParticipants",         // 135
    "KRCMeetingEventBackstageUserChange",               // 136
    "KRCMeetingEventWhiteboardSettingsInfo",            // 137
    "KRCMeetingEventMeetingQuery",                      // 138
    "KRCMeetingEventUpdateBoundary",                    // 139
    "KRCMeetingEventSlideControl",                      // 140
    "KRCMeetingEventGalleryGridSelection",              // 141
    "KRCMeetingEventNetworkAudioBroadcast",             // 142
    "KRCMeetingEventUpdateMeetingInfo",                 // 143
    "KRCMeetingEventProductionStudio",                  // 144
    "KRCMeetingEventCloudWhiteboard",                   // 145
    "KRCMeetingEventCombinedConsent",                   // 146
    "KRCMeetingEventE2eeMeetingStatus",                 // 147
    "KRCMeetingEventMeshInfo",                          // 148
    "KRCMeetingEventSmartTag",                          // 149
    "KRCMeetingEventScreenLayoutControl",               // 150
    "KRCMeetingEventMeetingQA",                         // 151
    "KRCMeetingEventVeritor",                           // 152
    "KRCMeetingEventShowKMCPairQRCode",                 // 153
    "KRCMeetingEventInWebinarBOListParticipants",       // 154
    "KRCMeetingEventInWebinarBOBatchUserChanged",       // 155
    "KRCMeetingEventWebinarBOListRoomUsersMetaInfo",    // 156
    "KRCMeetingEventWebinarBOListRoomUsersDetailInfo",  // 157
    "KRCMeetingEventWebinarBOSubscribedUsersUpdate",    // 158
    "KRCMeetingEventWebinarBOSession",                  // 159
    "KRCMeetingEventFeatureSwitch",                     // 160
    "KRCMeetingEventThumbnailsPosition",                // 161
    "KRCMeetingEventRequestRecording",                  // 162
    "KRCMeetingEventSelectVanityUrl",                   // 163
    "KRCMeetingEventDocsShareSettingsInfo",             // 164
    "KRCMeetingEventHDMIShareAudioPlayback",            // 165
    "KRCMeetingEventIncomingShareAlert",                // 166
    "KRCMeetingEventClaimAndSaveAssets",                // 167
    "KRCMeetingEventFarEndAudioControlInfo",            // 168
    "KRCMeetingEventFarEndAudioControlDeviceInfo",      // 169
    "KRCMeetingEventPexipMeetingSettings",              // 170
};

static_assert(std::size(kMeetingEventNames) == 171, "one name slot for each of the events 0 to 170");

} // namespace

Pmx::CStringT<char> StringFromKRCMeetingEvent(KRCMeetingEvent event) {
    switch (event) {
    case KRCMeetingEventUnknown:
        return "Unknown";
    case KRCMeetingEventCommonResponse:
        return "CommonResponse";
    case KRCMeetingEventUpdateMyAudio:
        return "UpdateMyAudio";
    case KRCMeetingEventUpdateMyVideo:
        return "UpdateMyVideo";
    case KRCMeetingEventUpdateWallviewStyle:
        return "UpdateWallviewStyle";
    case KRCMeetingEventPageUserVideos:
        return "PageUserVideos";
    case KRCMeetingEventExitMeeting:
        return "ExitMeeting";
    case KRCMeetingEventUpdateUserAudio:
        return "UpdateUserAudio";
    case KRCMeetingEventOnConfReady:
        return "OnConfReady";
    case KRCMeetingEventUpdateVideoLayout:
        return "UpdateVideoLayout";
    case KRCMeetingEventConfNeedPassword:
        return "ConfNeedPassword";
    case KRCMeetingEventDtmfCall:
        return "DtmfCall";
    case KRCMeetingEventUpdateUserVideo:
        return "UpdateUserVideo";
    case KRCMeetingEventShareBlackMagic:
        return "ShareBlackMagic";
    case KRCMeetingEventInviteRoomSystemManually:
        return "InviteRoomSystemManually";
    case KRCMeetingEventManualH323Room:
        return "ManualH323Room";
    case KRCMeetingEventMessageEvent:
        return "MessageEvent";
    case KRCMeetingEventSwitchCameraForVideo:
        return "SwitchCameraForVideo";
    case KRCMeetingEventVideoRequestUnmuteByHost:
        return "VideoRequestUnmuteByHost";
    case KRCMeetingEventSetSpotlight:
        return "SetSpotlight";
    case KRCMeetingEventShareCamera:
        return "ShareCamera";
    case KRCMeetingEventSwitchMultiCamera:
        return "SwitchMultiCamera";
    case KRCMeetingEventMultiShare:
        return "MultiShare";
    case KRCMeetingEventPinShare:
        return "PinShare";
    case KRCMeetingEventRaiseHand:
        return "RaiseHand";
    case KRCMeetingEventChatDisplaySettings:
        return "ChatDisplaySettings";
    case KRCMeetingEventAudioTroubleShooting:
        return "AudioTroubleShooting";
    case KRCMeetingEventVirtualBackgroundUpdate:
        return "VirtualBackgroundUpdate";
    case KRCMeetingEventAudioRequestUnmuteByhost:
        return "AudioRequestUnmuteByhost";
    case KRCMeetingEventLiveTranscription:
        return "LiveTranscription";
    case KRCMeetingEventWebinarPracticeSession:
        return "WebinarPracticeSession";
    case KRCMeetingEventListParticipants:
        return "ListParticipants";
    case KRCMeetingEventMuteOnEntry:
        return "MuteOnEntry";
    case KRCMeetingEventAllowRaiseHandForAttendee:
        return "AllowRaiseHandForAttendee";
    case KRCMeetingEventH323RoomJoined:
        return "H323RoomJoined";
    case KRCMeetingEventShowAudioParticipants:
        return "ShowAudioParticipants";
    case KRCMeetingEventTreatedCameraControlRequest:
        return "TreatedCameraControlRequest";
    case KRCMeetingEventRecordingConsent:
        return "RecordingConsent";
    case KRCMeetingEventDisplayTopBanner:
        return "DisplayTopBanner";
    case KRCMeetingEventOnKRWUserChange:
        return "OnKRWUserChange";
    case KRCMeetingEventEnableWaitingRoomOnEntry:
        return "EnableWaitingRoomOnEntry";
    case KRCMeetingEventAllowAttendeesUnmuteThemselves:
        return "AllowAttendeesUnmuteThemselves";
    case KRCMeetingEventAllowAttendeesRenameThemselves:
        return "AllowAttendeesRenameThemselves";
    case KRCMeetingEventWebinarInfo:
        return "WebinarInfo";
    case KRCMeetingEventE2ESecurityCode:
        return "E2ESecurityCode";
    case KRCMeetingEventAllowAttendeesAnnotate:
        return "AllowAttendeesAnnotate";
    case KRCMeetingEventShowMoreParticipantsInGallery:
        return "ShowMoreParticipantsInGallery";
    case KRCMeetingEventConsent:
        return "Consent";
    case KRCMeetingEventAllowPlayJoinAndLeaveSound:
        return "AllowPlayJoinAndLeaveSound";
    case KRCMeetingEventWebinarAtteendeeBaseInfo:
        return "WebinarAtteendeeBaseInfo";
    case KRCMeetingEventWebinarUnencryptedInfo:
        return "WebinarUnencryptedInfo";
    case KRCMeetingEventDynamicWebinarAtteendeeList:
        return "DynamicWebinarAtteendeeList";
    case KRCMeetingEventWebinarAttendeeControl:
        return "WebinarAttendeeControl";
    case KRCMeetingEventAllowAttendeeViewParticipantCount:
        return "AllowAttendeeViewParticipantCount";
    case KRCMeetingEventWebinarParticipantCount:
        return "WebinarParticipantCount";
    case KRCMeetingEventArchivingStatus:
        return "ArchivingStatus";
    case KRCMeetingEventNDIUsage:
        return "NDIUsage";
    case KRCMeetingEventAllowAttendeesWhiteboards:
        return "AllowAttendeesWhiteboards";
    case KRCMeetingEventSpotlightStatus:
        return "SpotlightStatus";
    case KRCMeetingEventRemoteCameraControlStatus:
        return "RemoteCameraControlStatus";
    case KRCMeetingEventFetchUserInfo:
        return "FetchUserInfo";
    case KRCMeetingEventVideoThumbInfo:
        return "VideoThumbInfo";
    case KRCMeetingEventPSTNCallout:
        return "PSTNCallout";
    case KRCMeetingEventMeetingBatchUserChanged:
        return "MeetingBatchUserChanged";
    case KRCMeetingEventChangeHost:
        return "ChangeHost";
    case KRCMeetingEventCameraIntelligentVavu:
        return "CameraIntelligentVavu";
    case KRCMeetingEventInSilentMode:
        return "InSilentMode";
    case KRCMeetingEventChatMessage:
        return "ChatMessage";
    case KRCMeetingEventMeetingNeedConfirm:
        return "MeetingNeedConfirm";
    case KRCMeetingEventDataCenterRegion:
        return "DataCenterRegion";
    case KRCMeetingEventEnableAdmitGuest:
        return "EnableAdmitGuest";
    case KRCMeetingEventInterpretLanguageUpdate:
        return "InterpretLanguageUpdate";
    case KRCMeetingEventSpeakerSwitchingSetting:
        return "SpeakerSwitchingSetting";
    case KRCMeetingEventWhiteboardShare:
        return "WhiteboardShare";
    case KRCMeetingEventReaction:
        return "Reaction";
    case KRCMeetingEventMeetingNeedsPassword:
        return "MeetingNeedsPassword";
    case KRCMeetingEventConfDeviceLockStauts:
        return "ConfDeviceLockStauts";
    case KRCMeetingEventMuteUserAudio:
        return "MuteUserAudio";
    case KRCMeetingEventMuteUserVideo:
        return "MuteUserVideo";
    case KRCMeetingEventUpdateScreenStatueForPin:
        return "UpdateScreenStatueForPin";
    case KRCMeetingEventClaimHost:
        return "ClaimHost";
    case KRCMeetingEventMeetingChatPrivilege:
        return "MeetingChatPrivilege";
    case KRCMeetingEventMeetingChatMessage:
        return "MeetingChatMessage";
    case KRCMeetingEventMeetingNewChatMessage:
        return "MeetingNewChatMessage";
    case KRCMeetingEventJBHWaitingHost:
        return "JBHWaitingHost";
    case KRCMeetingEventFocusMode:
        return "FocusMode";
    case KRCMeetingEventAllowAttendeesStartVideo:
        return "AllowAttendeesStartVideo";
    case KRCMeetingEventVBLoadingNeedConfirm:
        return "VBLoadingNeedConfirm";
    case KRCMeetingEventAllowRecording:
        return "AllowRecording";
    case KRCMeetingEventSharingStatus:
        return "SharingStatus";
    case KRCMeetingEventAirPlayBlackMagicStatus:
        return "AirPlayBlackMagicStatus";
    case KRCMeetingEventKRWSharingStatus:
        return "KRWSharingStatus";
    case KRCMeetingEventToggleShareInstruction:
        return "ToggleShareInstruction";
    case KRCMeetingEventCameraControl:
        return "CameraControl";
    case KRCMeetingEventMeetingShareSetting:
        return "MeetingShareSetting";
    case KRCMeetingEventShareSources:
        return "ShareSources";
    case KRCMeetingEventShareMyPronouns:
        return "ShareMyPronouns";
    case KRCMeetingEventHiFiMusicMode:
        return "HiFiMusicMode";
    case KRCMeetingEventBreakoutSession:
        return "BreakoutSession";
    case KRCMeetingEventHideProfilePictures:
        return "HideProfilePictures";
    case KRCMeetingEventLiveStreamStatus:
        return "LiveStreamStatus";
    case KRCMeetingEventListBOParticipants:
        return "ListBOParticipants";
    case KRCMeetingEventBOBatchUserChanged:
        return "BOBatchUserChanged";
    case KRCMeetingEventNewLTTCaption:
        return "NewLTTCaption";
    case KRCMeetingEventSetRecordingNotificationEmail:
        return "SetRecordingNotificationEmail";
    case KRCMeetingEventConfRecording:
        return "ConfRecording";
    case KRCMeetingEventReactionStatus:
        return "ReactionStatus";
    case KRCMeetingEventNewJoinFlow:
        return "NewJoinFlow";
    case KRCMeetingEventClosedCaption:
        return "ClosedCaption";
    case KRCMeetingEventPollingUpdate:
        return "PollingUpdate";
    case KRCMeetingEventHDMI60FPSShare:
        return "HDMI60FPSShare";
    case KRCMeetingEventLockMeeting:
        return "LockMeeting";
    case KRCMeetingEventCameraSharingStatus:
        return "CameraSharingStatus";
    case KRCMeetingEventRemoteAdminStatus:
        return "RemoteAdminStatus";
    case KRCMeetingEventVideoOrder:
        return "VideoOrder";
    case KRCMeetingEventAppSignaling:
        return "AppSignaling";
    case KRCMeetingEventChatInfo:
        return "ChatInfo";
    case KRCMeetingEventAutoSwitchSpeaker:
        return "AutoSwitchSpeaker";
    case KRCMeetingEventKaloPhoneACRStatus:
        return "KaloPhoneACRStatus";
    case KRCMeetingEventSessionBranding:
        return "SessionBranding";
    case KRCMeetingEventStatisticalInfo:
        return "StatisticalInfo";
    case KRCMeetingEventHideFullRoomView:
        return "HideFullRoomView";
    case KRCMeetingEventKaloApps:
        return "KaloApps";
    case KRCMeetingEventNewChat:
        return "NewChat";
    case KRCMeetingEventSmartSummary:
        return "SmartSummary";
    case KRCMeetingEventDynamicLayoutOption:
        return "DynamicLayoutOption";
    case KRCMeetingEventAllCloudWhiteboardSources:
        return "AllCloudWhiteboardSources";
    case KRCMeetingEventIncomingMeetingShare:
        return "IncomingMeetingShare";
    case KRCMeetingEventConfidenceMonitor:
        return "ConfidenceMonitor";
    case KRCMeetingEventCompanionKRConsent:
        return "CompanionKRConsent";
    case KRCMeetingEventSetNotificationEmail:
        return "SetNotificationEmail";
    case KRCMeetingEventBandwidthLimit:
        return "BandwidthLimit";
    case KRCMeetingEventBackstage:
        return "Backstage";
    case KRCMeetingEventChangeAttendeeView:
        return "ChangeAttendeeView";
    case KRCMeetingEventListBackstageParticipants:
        return "ListBackstageParticipants";
    case KRCMeetingEventBackstageUserChange:
        return "BackstageUserChange";
    case KRCMeetingEventWhiteboardSettingsInfo:
        return "WhiteboardSettingsInfo";
    case KRCMeetingEventMeetingQuery:
        return "MeetingQuery";
    case KRCMeetingEventUpdateBoundary:
        return "UpdateBoundary";
    case KRCMeetingEventSlideControl:
        return "SlideControl";
    case KRCMeetingEventGalleryGridSelection:
        return "GalleryGridSelection";
    case KRCMeetingEventNetworkAudioBroadcast:
        return "NetworkAudioBroadcast";
    case KRCMeetingEventUpdateMeetingInfo:
        return "UpdateMeetingInfo";
    case KRCMeetingEventProductionStudio:
        return "ProductionStudio";
    case KRCMeetingEventCloudWhiteboard:
        return "CloudWhiteboard";
    case KRCMeetingEventCombinedConsent:
        return "CombinedConsent";
    case KRCMeetingEventE2eeMeetingStatus:
        return "E2eeMeetingStatus";
    case KRCMeetingEventMeshInfo:
        return "MeshInfo";
    case KRCMeetingEventSmartTag:
        return "SmartTag";
    case KRCMeetingEventScreenLayoutControl:
        return "ScreenLayoutControl";
    case KRCMeetingEventHDMIShareAudioPlayback:
        return "HDMIShareAudioPlayback";
    case KRCMeetingEventIncomingShareAlert:
        return "IncomingShareAlert";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCMeetingEvent(%lu)", static_cast<unsigned long>(event));
    return text;
}

const char *EventNameFromKRCMeetingEvent(KRCMeetingEvent event) {
    return event < std::size(kMeetingEventNames) ? kMeetingEventNames[event] : "";
}

} // namespace KRC
