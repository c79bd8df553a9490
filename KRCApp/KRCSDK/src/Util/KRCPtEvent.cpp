/*
 * Turns an event number into its log text by direct indexing. The event's number is its position
 * in a constant table, so a lookup is one bounds check and one array access, with no search.
 * Numbers past the end of the table, among them events the enum does name from 121 on, get a
 * formatted fallback that carries the number. The table is not modified after start-up, so calls
 * depend on no earlier call. The names that room messages carry come from a separate table in the
 * header, and a change to one table does not reach the other.
 */
#include "Util/KRCPtEvent.h"

#include <iterator>

namespace KRC {

namespace {

// The position is the key, and the trailing numbers are comments that the compiler does not check.
// An entry inserted or removed in the middle shifts the text of the events after it. The text is
// not always the enumerator without its prefix: entry 0 keeps the prefix, 58 reads
// "PBXCloudHistory" for KRCPtEventSIPCloudHistory, and 117 reads "ConfigCameraBoundary" for
// KRCPtEventCameraBoundary.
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

// The array takes its size from its initialisers, so a dropped entry would otherwise go unnoticed.
// So would a missing comma, because C++ joins two adjacent literals into one and the count falls
// to 120. The check covers the length and not the order: two swapped entries still compile.
// Extending the table means raising this number as well.
static_assert(std::size(kPtEventTexts) == 121, "one text for each of the events 0 to 120");

} // namespace

Pmx::CStringT<char> StringFromKRCPtEvent(KRCPtEvent event) {
    // The enum's underlying type is unsigned, so no value can be negative and one upper bound is
    // enough. Event 120 passes because 120 < 121, while 121 falls through to the fallback.
    if (event < std::size(kPtEventTexts)) {
        return kPtEventTexts[event];
    }
    Pmx::CStringT<char> text;
    // The format reads an unsigned long, which can be wider than the enum's 32 bits, so the cast
    // makes the argument match the specifier. Event 128, which has no enumerator, gives
    // "UnknownKRCPtEvent(128)".
    text.Format("UnknownKRCPtEvent(%lu)", static_cast<unsigned long>(event));
    return text;
}

} // namespace KRC
