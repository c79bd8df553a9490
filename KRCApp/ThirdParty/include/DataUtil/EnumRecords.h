/*
 * Gives names to the status, kind and reason numbers that the records can carry as plain int32_t
 * fields, such as ShareSource::shareType or PollingInfo::pollingType. The enums are unscoped with
 * a fixed int32_t base, so an enumerator compares directly with such a field, while turning a
 * number into the enum type takes a cast. The enumerators land straight in the namespace, and the
 * enum name they repeat as a prefix keeps the many Unknown and None entries from clashing. What 0
 * and -1 mean changes from list to list, so check a default or a truth test against the list in
 * question.
 */
#pragma once
// Public enumerations of values the room reports through the records and callbacks of this interface. Each
// has the numbers of its core twin; a value the core sends outside a list arrives as the list's fallback.
// The numbers are part of the interface.

#include <cstdint>

namespace KRCSDK {

// Why 60 fps sharing of the capture card is not available; 0 it is.
enum HDMI60FPSShareDisableReason : int32_t {
    HDMI60FPSShareDisableReasonUnknown = -1,
    HDMI60FPSShareDisableReasonAvailable = 0,
    HDMI60FPSShareDisableReasonCaptureCardNotSupport = 1,
    HDMI60FPSShareDisableReasonDeviceNotSupport = 2,
    // The reasons are separate codes, not bits. 3 happens to equal 1 | 2, but 5 is MultiShareOn
    // and not 4 | 1, so compare whole values.
    HDMI60FPSShareDisableReasonBothNotSupport = 3,
    HDMI60FPSShareDisableReasonOptimizeVideoShareOff = 4,
    HDMI60FPSShareDisableReasonMultiShareOn = 5,
};

// The kind of a share: -1 none (also for a share the room marks unsupported).
enum ShareSourceType : int32_t {
    ShareSourceTypeNone = -1,
    ShareSourceTypeNormal = 0,
    ShareSourceTypeCloudWhiteboard = 1,
    ShareSourceTypeCollaborationApp = 2,
};

// Not a bit set: SendingAndReceiving is 4, while Sending | Receiving would give 3, which is
// Receiving alone. A test for "the room is sending" has to accept both 2 and 4.
enum SharingState : int32_t {
    SharingStateNone = 0,
    SharingStateConnecting = 1,
    SharingStateSending = 2,
    SharingStateReceiving = 3,
    SharingStateSendingAndReceiving = 4,
};

// 0 is a real layout here (ActiveVideo) and -1 is the empty value, so a zeroed field does not read
// as "no layout".
enum ScreenLayout : int32_t {
    ScreenLayoutNone = -1,
    ScreenLayoutActiveVideo = 0,
    ScreenLayoutSelfVideo = 1,
    ScreenLayoutPinnedVideo = 2,
    ScreenLayoutSpotlight = 3,
    ScreenLayoutGallery = 4,
    ScreenLayoutSharedContent = 5,
    ScreenLayoutBackground = 6,
    ScreenLayoutLocalView = 7,
    ScreenLayoutImmersiveView = 8,
    ScreenLayoutKaloAppsView = 9,
    ScreenLayoutDynamicView = 10,
    ScreenLayoutThumbnailView = 11,
    ScreenLayoutThumbnailShareView = 12,
};

// Three states, not a switch: Ending is non-zero, so a plain truth test counts a focus mode that
// is winding down as on. Compare with FocusModeStatusOn where that matters.
enum FocusModeStatus : int32_t {
    FocusModeStatusOff = 0,
    FocusModeStatusEnding = 1,
    FocusModeStatusOn = 2,
};

enum HostRequestUnmuteAudioReason : int32_t {
    HostRequestUnmuteAudioReasonUnmute = 0,
    HostRequestUnmuteAudioReasonSpotlight = 1,
    HostRequestUnmuteAudioReasonViewOnlyTalk = 2,
};

// The numbers jump from 3 to 5, so they cannot be used as indexes into a dense table, and a range
// check from 0 to 8 would let the unnamed 4 through.
enum CameraControlState : int32_t {
    CameraControlStateStart = 0,
    CameraControlStateContinue = 1,
    CameraControlStateStop = 2,
    CameraControlStateRespondToRemoteRequest = 3,
    CameraControlStateRequestRemoteCameraControl = 5,
    CameraControlStateGiveupRemoteCameraControl = 6,
    CameraControlStateOpenCtrlRemotePanel = 7,
    CameraControlStateMovingSpeed = 8,
};

// None and Unknown differ: -1 says there is no reason, 0 says there is one that is not known.
// Testing for zero or non-zero therefore mixes up the two; compare with UnsupportedReasonNone.
enum UnsupportedReason : int32_t {
    UnsupportedReasonNone = -1,
    UnsupportedReasonUnknown = 0,
    UnsupportedReasonHardware = 1,
    UnsupportedReasonOptionDisabled = 2,
    UnsupportedReasonMultiFocus = 3,
    UnsupportedReasonVendorSmartGallery = 4,
    UnsupportedReasonID = 5,
};

// -1 is the empty value because 0 already stands for Dante; NetworkAdapterInfo::updateType starts
// at -1 to match.
enum NetworkAdapterUpdateType : int32_t {
    NetworkAdapterUpdateTypeNone = -1,
    NetworkAdapterUpdateTypeDante = 0,
    NetworkAdapterUpdateTypeNRC = 1,
};

// RefreshList is 0, so a zeroed action reads as a refresh and not as "nothing to do"; that is what
// -1 is for.
enum NetworkAudioDeviceListAction : int32_t {
    NetworkAudioDeviceListActionNone = -1,
    NetworkAudioDeviceListActionRefreshList = 0,
    NetworkAudioDeviceListActionRemoveDevice = 1,
    NetworkAudioDeviceListActionAddDevice = 2,
    NetworkAudioDeviceListActionUpdateDevice = 3,
    NetworkAudioDeviceListActionUseDanteController = 4,
};

enum NetworkAudioDeviceState : int32_t {
    NetworkAudioDeviceStateNone = 0,
    NetworkAudioDeviceStateAvailable = 1,
    NetworkAudioDeviceStateConnecting = 2,
    NetworkAudioDeviceStateConnected = 3,
    NetworkAudioDeviceStateDisconnected = 4,
    NetworkAudioDeviceStateError = 5,
    NetworkAudioDeviceStateOccupied = 6,
};

enum HWIODeviceManufacturer : int32_t {
    HWIODeviceManufacturerUnspecified = 0,
    HWIODeviceManufacturerBlackmagic = 1,
    HWIODeviceManufacturerAJA = 2,
    HWIODeviceManufacturerMagewell = 3,
    HWIODeviceManufacturerDeltacast = 4,
};

// No entry is set aside for "no event": 0 is DeviceAdded, which is also what HWIODeviceUpdate
// starts with.
enum HWIODeviceUpdateEventType : int32_t {
    HWIODeviceUpdateEventTypeDeviceAdded = 0,
    HWIODeviceUpdateEventTypeDeviceRemoved = 1,
    HWIODeviceUpdateEventTypeDeviceChanged = 2,
};

enum HWIOVideoConvertPreferenceType : int32_t {
    HWIOVideoConvertPreferenceTypeUnknown = -1,
    HWIOVideoConvertPreferenceTypeKalo = 0,
    HWIOVideoConvertPreferenceTypeDevice = 1,
};

// The two formats differ in chroma: 4:2:0 halves it in both directions, 4:2:2 only horizontally,
// with UYVY naming the packed byte order. Limited means that black and white do not sit at the
// ends of the code range (16 and 235 for 8-bit luma), so treating samples as full range gives
// washed-out contrast.
enum HWIOVideoFormat : int32_t {
    HWIOVideoFormatUnspecified = 0,
    HWIOVideoFormatYUV420Limited = 1,
    HWIOVideoFormatYUV422UYVYLimited = 2,
};

// 4 to 7 have no name, so a switch needs a default branch and the values cannot index a dense
// table.
enum MeetingChatMessageType : int32_t {
    MeetingChatMessageTypeNone = 0,
    MeetingChatMessageTypeText = 1,
    MeetingChatMessageTypeFile = 2,
    MeetingChatMessageTypeImage = 3,
    MeetingChatMessageTypePMCMeeting = 8,
    MeetingChatMessageTypePMCGroupChat = 9,
    MeetingChatMessageTypePMCGuestJoinedOrLeft = 10,
    MeetingChatMessageTypeRevoked = 11,
};

// Also used as a request value: ChatMessageSyncFilter::sync holds one of these numbers.
enum MeetingChatMessageSubType : int32_t {
    MeetingChatMessageSubTypeNotSet = 0,
    MeetingChatMessageSubTypeThread = 1,
    MeetingChatMessageSubTypeComment = 2,
};

enum MeetingChatMessageState : int32_t {
    MeetingChatMessageStateNone = 0,
    MeetingChatMessageStateSending = 1,
    MeetingChatMessageStateSent = 2,
    MeetingChatMessageStateReceived = 3,
};

enum MeetingChatSyncType : int32_t {
    MeetingChatSyncTypeUnknown = 0,
    MeetingChatSyncTypeInitLoad = 1,
    MeetingChatSyncTypeLoadMoreHistory = 2,
};

enum MeetingQAMessageType : int32_t {
    MeetingQAMessageTypeUnknown = 0,
    MeetingQAMessageTypeQuestion = 1,
    MeetingQAMessageTypeAnswer = 2,
    MeetingQAMessageTypeComment = 3,
};

enum PollingType : int32_t {
    PollingTypeUnknown = 0,
    PollingTypeBasic = 1,
    PollingTypeAdvanced = 2,
    PollingTypeQuiz = 3,
};

enum PollingQuestionType : int32_t {
    PollingQuestionTypeUnknown = 0,
    PollingQuestionTypeSingle = 1,
    PollingQuestionTypeMulti = 2,
    PollingQuestionTypeMatching = 3,
    PollingQuestionTypeRankOrder = 4,
    PollingQuestionTypeShortAnswer = 5,
    PollingQuestionTypeLongAnswer = 6,
    PollingQuestionTypeFillBlank = 7,
    PollingQuestionTypeNPS = 8,
    PollingQuestionTypeDropdown = 9,
};

// Each number identifies one option, and PollingOption pairs it with its on/off flag. They are not
// flags to combine: 1 | 2 gives 3, which is AllowPanelistToVote.
enum PollingOptionType : int32_t {
    PollingOptionTypeAllowRandomOrder = 0,
    PollingOptionTypeShowQuestionOneByOne = 1,
    PollingOptionTypeShowAnswerToAll = 2,
    PollingOptionTypeAllowPanelistToVote = 3,
};

// Tells a reader of ReactionInfo or ReactionStatisticsInfoItem whether the emoji string or the
// feedback number is the one that counts.
enum ReactionInfoType : int32_t {
    ReactionInfoTypeUnknown = 0,
    ReactionInfoTypeEmoji = 1,
    ReactionInfoTypeFeedback = 2,
};

// -1 and 0 must be kept apart: None is a known answer, no encryption, while Unknown says nothing
// about the file. NewMeetingChatMessage::fileEncryptionAlgorithm starts at Unknown, so an unfilled
// message does not claim that its file is plain.
enum EncryptionAlgorithm : int32_t {
    EncryptionAlgorithmUnknown = -1,
    EncryptionAlgorithmNone = 0,
    EncryptionAlgorithmAES256CBC = 1,
    EncryptionAlgorithmAES256GCM = 2,
    EncryptionAlgorithmAES256CBCIVInFile = 3,
};

enum RemoteControlMeetingType : int32_t {
    RemoteControlMeetingTypeUnknown = 0,
    RemoteControlMeetingTypeWebex = 1,
    RemoteControlMeetingTypeSkype = 2,
    RemoteControlMeetingTypeGotomeeting = 3,
    RemoteControlMeetingTypeTeams = 4,
    RemoteControlMeetingTypeBluejeans = 5,
    RemoteControlMeetingTypeGoogleMeet = 6,
    RemoteControlMeetingTypeFuze = 7,
};

// The room phone service, renumbered from the room's status numbers.
enum SIPServiceStatus : int32_t {
    // The order allows a range test with care: values from Registered (3) up to InCall (6) follow
    // a successful registration, but RegFailed (2) is greater than Registering (1), so "greater
    // than Idle" also takes in the failure.
    SIPServiceStatusIdle = 0,
    SIPServiceStatusRegistering = 1,
    SIPServiceStatusRegFailed = 2,
    SIPServiceStatusRegistered = 3,
    SIPServiceStatusRinging = 4,
    SIPServiceStatusCallingOut = 5,
    SIPServiceStatusInCall = 6,
};

enum SIPCallConferenceRole : int32_t {
    SIPCallConferenceRoleUnknown = 0,
    SIPCallConferenceRoleHost = 1,
    SIPCallConferenceRoleParticipant = 2,
};

enum SIPCallThirdpartyType : int32_t {
    SIPCallThirdpartyTypeDefault = 0,
    SIPCallThirdpartyTypeTransfer = 1,
};

// How the room's emergency address was set.
enum EmergencyAddressType : int32_t {
    EmergencyAddressTypeUnknown = 0,
    EmergencyAddressTypeStatic = 1,
    EmergencyAddressTypeDetect = 2,
};

// 0 is a blind transfer, a real kind, so a field of this type has to start at -1 to mean that no
// kind is known.
enum SIPCallTransferInfoType : int32_t {
    SIPCallTransferInfoTypeUnknown = -1,
    SIPCallTransferInfoTypeBlind = 0,
    SIPCallTransferInfoTypeWarm = 1,
    SIPCallTransferInfoTypeWarmComplete = 2,
    SIPCallTransferInfoTypeVoicemail = 3,
};

enum SIPCallTerminateReason : int32_t {
    SIPCallTerminateReasonByUnknown = 0,
    SIPCallTerminateReasonByLocal = 1,
    SIPCallTerminateReasonByRemote = 2,
    SIPCallTerminateReasonByNetworkBreak = 3,
    SIPCallTerminateReasonByInitAudioDeviceFailed = 4,
    SIPCallTerminateReasonBySipServiceStoped = 5,
};

enum WebinarBOSessionStatus : int32_t {
    WebinarBOSessionStatusUndefined = 0,
    WebinarBOSessionStatusEdit = 1,
    WebinarBOSessionStatusStarted = 2,
    WebinarBOSessionStatusStopping = 3,
};

// Where the room is while webinar breakout rooms run.
enum WebinarBOSessionLocalState : int32_t {
    // There is no entry for 0, so a value-initialised variable matches none of the three; start
    // from Undefined explicitly.
    WebinarBOSessionLocalStateUndefined = -1,
    WebinarBOSessionLocalStateInMainConf = 1,
    WebinarBOSessionLocalStateInSub = 2,
};

// Starts at 1 and has no unknown entry, so a zeroed field equals neither state.
enum WebinarBOUserStatus : int32_t {
    WebinarBOUserStatusJoiningBO = 1,
    WebinarBOUserStatusInBO = 2,
};

} // namespace KRCSDK
