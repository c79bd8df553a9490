/*
 * Numbers the room-level events and maps each number to the name its room messages carry. The enum
 * values double as array positions: the constexpr lookup here indexes the name table with them,
 * and StringFromKRCPtEvent indexes a shorter table of log texts in the same way. The two tables
 * differ in length and in some of their texts, so a new event needs its own decision for each of
 * them. An event without a message name is marked by an empty string in its slot, which keeps the
 * later slots in line. Both lookups accept numbers outside their tables: one answers with an empty
 * text, the other with a text that contains the number.
 */
#pragma once
// The SDK's own numbers of room-level events (connection, sign-in, devices, calendar, phone,
// whiteboard, room settings) with their log texts and the event names carried in room messages.
// These are not the wire numbers of the room-control protocol.

#include <cstdint>
#include <iterator>

#include <pmx/CStringT.h>

namespace KRC {

// The values are written out because they serve as indexes into kPtEventNames and into the
// log-text table. Giving an enumerator another number without moving its entries makes it report
// another event's name. The numbers run without a gap from 0 to 127 and go on from 129 to 135. The
// fixed 32-bit unsigned type means that a number without an enumerator can still be held in a
// KRCPtEvent, which is why both lookups check the range before they index.
enum KRCPtEvent : uint32_t {
    // A value-initialised KRCPtEvent equals this one. It has an entry in both tables, and both
    // read "KRCPtEventUnknown", so the number 0 does not take the out-of-range path of either
    // lookup.
    KRCPtEventUnknown = 0,
    KRCPtEventCommonResponse = 1,
    // This event and the next have a log text but an empty name slot, so StringFromKRCPtEvent
    // gives "ConnectKR" here while EventNameFromKRCPtEvent gives an empty text. The same holds for
    // 7, 18, 25 to 28, 31 and 43.
    KRCPtEventConnectKR = 2,
    KRCPtEventVerifyConnect = 3,
    KRCPtEventInitConnect = 4,
    KRCPtEventStartPMI = 5,
    KRCPtEventStartMeeting = 6,
    KRCPtEventJoinMeeting = 7,
    KRCPtEventListMeeting = 8,
    KRCPtEventSetDevice = 9,
    KRCPtEventLogout = 10,
    KRCPtEventConnectMeetingError = 11,
    KRCPtEventMeetingEndInfo = 12,
    KRCPtEventOtherDeviceLogin = 13,
    KRCPtEventCallStatus = 14,
    KRCPtEventGetDeviceInfo = 15,
    KRCPtEventAvailableRoomTime = 16,
    KRCPtEventImConnectingResult = 17,
    KRCPtEventIMStartMeeting = 18,
    KRCPtEventImMyPresence = 19,
    KRCPtEventStartLocalPresentation = 20,
    KRCPtEventUploadKaloLogs = 21,
    KRCPtEventGoingToBeInMeeting = 22,
    KRCPtEventWebinarRoleChanged = 23,
    KRCPtEventPeripheralStatusChanged = 24,
    KRCPtEventReportControllerInfo = 25,
    KRCPtEventNotifyControllerTabSwitching = 26,
    KRCPtEventCameraPreset = 27,
    KRCPtEventCameraIntelligentVavu = 28,
    KRCPtEventScheduleCalendarEvent = 29,
    KRCPtEventDeleteCalendarEvent = 30,
    KRCPtEventPatchCalendarEvent = 31,
    KRCPtEventPassLoginCredential = 32,
    KRCPtEventCOMDeviceList = 33,
    KRCPtEventUpdateDeviceVolume = 34,
    KRCPtEventRoomProfileUpdate = 35,
    KRCPtEventVirtualBackground = 36,
    KRCPtEventVirtualAudioDeviceList = 37,
    KRCPtEventKaloRoomCapability = 38,
    KRCPtEventUltrasoundPlayerCandidate = 39,
    KRCPtEventWhiteboardCamera = 40,
    KRCPtEventIntegrationMeeting = 41,
    KRCPtEventSensorData = 42,
    KRCPtEventJoinTestMeeting = 43,
    KRCPtEventVirtualBackgroundUpdate = 44,
    KRCPtEventSendEmail = 45,
    KRCPtEventStartMeetingWithHostKey = 46,
    KRCPtEventUpdateWebSettings = 47,
    KRCPtEventUpdatedOperationTimeStatus = 48,
    KRCPtEventScreenInfos = 49,
    KRCPtEventScreenResolutionStatus = 50,
    KRCPtEventNDIUsageSettings = 51,
    KRCPtEventNDIDeviceList = 52,
    KRCPtEventContactBaseInfo = 53,
    KRCPtEventDynamicContactList = 54,
    KRCPtEventTransferMeeting = 55,
    KRCPtEventHardwareStatus = 56,
    KRCPtEventOperatePairedDevice = 57,
    // The log text of 58 is "PBXCloudHistory" while its message name is
    // "KRCPtEventSIPCloudHistory". Someone searching logs for this event has to use the first
    // form.
    KRCPtEventSIPCloudHistory = 58,
    KRCPtEventControlSystemDeviceList = 59,
    KRCPtEventControlSystemSceneList = 60,
    KRCPtEventBYODMode = 61,
    KRCPtEventMirrorSelfVideo = 62,
    KRCPtEventAdjustScreens = 63,
    KRCPtEventSpeakerTesting = 64,
    KRCPtEventMicrophoneTesting = 65,
    KRCPtEventScreenSaver = 66,
    KRCPtEventGenericSettings = 67,
    KRCPtEventIMContactUpdate = 68,
    KRCPtEventUpgradeDeviceRom = 69,
    KRCPtEventThirdPartyKRC = 70,
    KRCPtEventScreenLockStatus = 71,
    KRCPtEventScreenAlert = 72,
    KRCPtEventAlwaysShowVideoPreview = 73,
    KRCPtEventSilenceRinger = 74,
    KRCPtEventWorkspaceManagement = 75,
    KRCPtEventInviteH323Room = 76,
    KRCPtEventAudioSystemFailure = 77,
    KRCPtEventKMIncomingCall = 78,
    KRCPtEventTreatedIncomingCall = 79,
    KRCPtEventAudioCheckup = 80,
    KRCPtEventUpcomingMeetingAlert = 81,
    KRCPtEventTestMicRecording = 82,
    KRCPtEventChangeWindowsPassword = 83,
    KRCPtEventAdjustUltrasoundVolume = 84,
    KRCPtEventLocalView = 85,
    KRCPtEventFavoritesList = 86,
    KRCPtEventSIPCallServiceStatus = 87,
    KRCPtEventSIPCall = 88,
    KRCPtEventSIPCallIncoming = 89,
    KRCPtEventSIPCallTerminated = 90,
    KRCPtEventSIPCallStatus = 91,
    KRCPtEventSIPCallAudioStatus = 92,
    KRCPtEventSIPCallTreated = 93,
    KRCPtEventSIPCallEx = 94,
    KRCPtEventSIPVoicemail = 95,
    KRCPtEventSIPVoicemailMediaPlay = 96,
    KRCPtEventUpdatedCameraPreset = 97,
    KRCPtEventAskToJoinThirdPartyMeeting = 98,
    KRCPtEventCloudWhiteboard = 99,
    KRCPtEventVoiceCommandSettings = 100,
    KRCPtEventVoiceCommand = 101,
    KRCPtEventKaloApps = 102,
    KRCPtEventCompanionKRDeviceUpdate = 103,
    KRCPtEventCloudContactsBaseInfo = 104,
    KRCPtEventDynamicCloudContactsList = 105,
    KRCPtEventHWIODevice = 106,
    KRCPtEventDigitalSignageStatus = 107,
    KRCPtEventAskToShowDialogOnKRW = 108,
    KRCPtEventCompanionKRCameraEnable = 109,
    KRCPtEventSharingKeyUpdate = 110,
    KRCPtEventKMCConnectionsUpdate = 111,
    KRCPtEventKMCChangeWhiteboardOwner = 112,
    KRCPtEventOpenKMCCloudWhiteBoard = 113,
    KRCPtEventCompanionKRPrompt = 114,
    KRCPtEventDirectorCalibration = 115,
    KRCPtEventShutdownOS = 116,
    // Logged as "ConfigCameraBoundary", but named "KRCPtEventCameraBoundary" in room messages, so
    // the two texts differ by more than the prefix.
    KRCPtEventCameraBoundary = 117,
    KRCPtEventLocalNetworkAudioDevice = 118,
    KRCPtEventEnforceLogout = 119,
    KRCPtEventCoverScreen = 120,
    // From this event on the log-text table has no entries, so the event is logged as
    // "UnknownKRCPtEvent(121)" although its message name is present in kPtEventNames. An "Unknown"
    // text in a log therefore does not prove that the number is missing from this enum.
    KRCPtEventWhiteboardSynchronization = 121,
    KRCPtEventExtendMeetingTime = 122,
    KRCPtEventAutoReleaseMeeting = 123,
    KRCPtEventKMCPairKey = 124,
    KRCPtEventCompanionKRCommonNotify = 125,
    KRCPtEventProAVOutputSettings = 126,
    KRCPtEventNetworkAdapter = 127,
    // The number 128 has no enumerator. The name table still holds an empty slot for it, and
    // without that slot this event would read the name of 130.
    KRCPtEventRoomOccupancy = 129,
    KRCPtEventSupportHelpButton = 130,
    KRCPtEventNRCEvent = 131,
    KRCPtEventUpdateRoomPasscodeSuccess = 132,
    KRCPtEventMeetingVideoSettings = 133,
    KRCPtEventCustomizeHomeScreenContactList = 134,
    // The highest number, and so the last slot of kPtEventNames. An event added as 136 gets an
    // empty message name until the table grows by one entry and the count in its static_assert is
    // raised to 137.
    KRCPtEventVRTRecord = 135,
};

// The log text of an event; events from 121 on have none and read as "UnknownKRCPtEvent(<n>)".
Pmx::CStringT<char> StringFromKRCPtEvent(KRCPtEvent event);

// The names room messages of these events travel under (see EventNameFromKRCPtEvent).
namespace detail {

// Indexed by event number. An empty string is a placeholder and must stay in its place, since
// removing one moves the names after it down by one event. For example, without the slot of 2 the
// lookup for KRCPtEventInitConnect (4) would return "KRCPtEventStartPMI". The entries are complete
// strings with the prefix included, so nothing has to be joined at run time and the lookup can
// hand out a pointer straight into static storage. Being inline, the array can be defined in a
// header that several sources include and is still one object in the program.
inline constexpr const char *kPtEventNames[] = {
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

// Compares the number of initialisers with a literal, so a lost or surplus entry stops the build
// in each source that includes this header. It does not look at the enum: a new enumerator alone
// leaves it satisfied, and two exchanged names pass too. The count is the highest event number
// plus one, 135 + 1, and includes the placeholder for 128.
static_assert(std::size(kPtEventNames) == 136, "one name slot for each of the events 0 to 135");

} // namespace detail

// The event name that room messages of this event carry ("KRCPtEvent" followed by the event's
// name); an empty text for events that are never posted by name and for numbers out of range.
constexpr const char *EventNameFromKRCPtEvent(KRCPtEvent event) {
    // The comparison comes first, so the array is not read for a number beyond it: 135 gives
    // "KRCPtEventVRTRecord" and 136 gives an empty text. The result is not null and points to a
    // string literal, so the caller may keep the pointer and must not free it. An empty result
    // does not tell a placeholder slot from a number out of range. Because the function is
    // constexpr, a name can also be worked out at compile time.
    return event < std::size(detail::kPtEventNames) ? detail::kPtEventNames[event] : "";
}

} // namespace KRC
