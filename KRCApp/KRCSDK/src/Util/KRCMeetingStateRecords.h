#pragma once
// Records the meeting context keeps about the meeting a room is in that have no home of their
// own yet: live stream, focus mode, audio trouble-shooting, layout and order of videos, NDI
// usage, sharing, recording, chat privilege, captions, archiving, reactions and the far-end
// audio devices of a participant. Each is a plain value type.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCChatRecords.h"
#include "Util/KRCCollaborationEnums.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCViewLayoutRecords.h"

namespace KRC {

// The role of this room in the meeting's polls: 0 none, 1 host, 2 panelist, 3 attendee.
enum KRCPollingRoleType : int32_t {
    KRCPollingRoleTypeNone = 0,
    KRCPollingRoleTypeHost = 1,
    KRCPollingRoleTypePanelist = 2,
    KRCPollingRoleTypeAttendee = 3,
};

struct KRCLiveStreamStatusInfo {
    int32_t isInProgress = 0;
    Pmx::CStringT<char> liveChannelName;
};

// Where the room's focus mode stands (the public layer keeps the same numbers).
enum KRCFocusModeStatus : int32_t {
    KRCFocusModeStatusOff = 0,
    KRCFocusModeStatusEnding = 1,
    KRCFocusModeStatusOn = 2,
};

struct KRCFocusModeOptions {
    int32_t isFocusModeEnabled = 0;
    KRCFocusModeStatus focusModeStatus = KRCFocusModeStatusOff;
};

// The meeting's audio trouble-shooting (test recording); the durations in the room's units.
struct KRCAudioTroubleShootingStatus {
    bool isRecording = false;
    int32_t totalDuration = 0;
    int32_t timeLeft = 0;
};

// The room's wall-view status: each flag 0 or 1; the three optional switches are absent when the room did
// not say.
struct KRCVideoLayoutStatus {
    int32_t canSwitchWallview = 0;
    int32_t isInWallview = 0;
    int32_t isInFloatingVideoStrip = 0;
    int32_t canAdjustFloatingVideo = 0;
    int32_t canSwitchFloatingShareContent = 0;
    int32_t isInFloatingShareContent = 0;
    int32_t canSwitchShareOnAllScreens = 0;
    int32_t isInShareOnAllScreens = 0;
    Pmx::OptionalField<int32_t> canSwitchSpeakerview;
    int32_t isInImmersive = 0;
    Pmx::OptionalField<int32_t> canSwitchThumbnailView;
    int32_t isInDynamicLayout = 0;
    Pmx::OptionalField<int32_t> canSwitchDynamicLayout;
};

struct KRCVideoOrderInfo {
    KRCVideoOrderType orderType = KRCVideoOrderTypeUnknown;
    int32_t hasSavedOrder = 0;
    int32_t isFollowHostOrder = 0;
    int32_t isSavedOrderEnabled = 0;
};

struct KRCNDIUsageInfo {
    int32_t isNDIEnabled = 0;
    int32_t maxCount = 0;
    std::vector<KRCNDISource> sources;
    Pmx::OptionalField<int32_t> galleryPageCount;
};

// The gallery grid the room shows, and whether the operator may choose it.
struct KRCGalleryGridSelectionNot {
    int32_t enabled = 0;
    int32_t row = 0;
    int32_t column = 0;
};

struct KRCConfidenceMonitorInfo {
    KRCConfidenceMonitorLayout layout = KRCConfidenceMonitorLayoutUnknown;
    int32_t isSharedContentAvailable = 0;
};

struct KRCCameraSharingStatus {
    int32_t isSharing = 0;
    int32_t isMirrored = 0;
    int32_t canBeControlled = 0;
    Pmx::CStringT<char> deviceId;
    Pmx::OptionalField<int32_t> panTiltSpeedPercentage;
};

struct KRCWhiteboardShareStatus {
    int32_t isSharing = 0;
};

struct KRCSharingAnnotationInfo {
    int32_t isSupported = 0;
    int32_t isEnabled = 0;
};

struct KRCAttendeesWhiteboardsInfo {
    int32_t isSupported = 0;
    int32_t isEnabled = 0;
};

// sharePrivilege: a KRCWhiteboardSharePrivilegeType; initiatePrivilege: a KRCWhiteboardInitiatePrivilegeType; 0 unset.
struct KRCWhiteboardSettingsInfo {
    KRCWhiteboardSharePrivilegeType sharePrivilege{};
    KRCWhiteboardInitiatePrivilegeType initiatePrivilege{};
    int32_t isLocked = 0;
};

struct KRCDocsShareSettingsInfo {
    int32_t isSupported = 0;
    int32_t allowParticipantsShareDocs = 0;
    KRCDocsSharePrivilegeType sharePrivilege = KRCDocsSharePrivilegeTypeUnknown;
    KRCDocsInitiatePrivilegeType initiatePrivilege = KRCDocsInitiatePrivilegeTypeUnknown;
    int32_t docsSettingFlag5 = 0; // the settings are locked: while set, no document-sharing setting may be changed
};

// isPaused is present only when the room says whether the recording can pause.
struct KRCMeetingRecordingInfo {
    int32_t canIRecord = 0;
    int32_t amIRecording = 0;
    int32_t isMeetingBeingRecorded = 0;
    int32_t isConnectingToCmr = 0;
    int32_t isCmrInProgress = 0;
    int32_t isRecordingOnCloud = 0;
    int32_t hasLocalRecording = 0;
    Pmx::OptionalField<int32_t> isPaused;
};

// privilegeType: who may chat, -1 until the room reports it, else 1-5. isChatOn holds the room's chat-off flag as
// it sends it: 1 when the room turned chat off, 0 (also until the room reports) when not. isAttendeeChatAllowed: 1
// when webinar attendees may chat, 0 when not; 1 until the room reports its privilege.
// panelistPrivilegeType: 1 or 2 as the room sent it, -1 for another value, absent when the room sent none.
struct KRCMeetingChatPrivilege {
    KRCMeetingChatPrivilegeType privilegeType = KRCMeetingChatPrivilegeTypeNone;
    int32_t isChatOn = 0;
    int32_t isAttendeeChatAllowed = 1;
    Pmx::OptionalField<int32_t> panelistPrivilegeType;
};

// visible: the captions are shown. fontSize: 1 or 2, 0 the default.
struct KRCClosedCaptionInfo {
    int32_t available = 0;
    int32_t visible = 0;
    KRCClosedCaptionFontSize fontSize = KRCClosedCaptionFontSizeSmall;
};

// liveTranscriptionEnabled: live transcription is enabled; isVisible: it is shown.
struct KRCLiveTranscriptionInfo {
    bool liveTranscriptionEnabled = false;
    bool isVisible = false;
};

struct KRCArchivingStatusInfo {
    int32_t isInProgress = 0;
};

struct KRCReactionStatisticsInfo {
    std::vector<KRCEachReactionStatisticsInfo> statistics;
};

// skinTone 1-6, feedback 1-6, intensity 1-2; 0 for none.
struct KRCReactionStatus {
    int32_t enabled = 0;
    KRCReactionFeedback selectedFeedback = KRCReactionFeedbackNone;
    KRCHandSkinTone skinTone = KRCHandSkinToneUnknown;
    KRCReactionIntensity intensity = KRCReactionIntensityHidden;
};

// One microphone or speaker of a far-end participant; isSelected marks the device in use.
struct KRCFarEndAudioDeviceInfo {
    Pmx::CStringT<char> deviceID;
    Pmx::CStringT<char> deviceName;
    int32_t volume = 0;
    int32_t volumeCanAdjust = 0;
    int32_t isSelected = 0;
};

// The audio devices of a far-end participant whose audio this room controls.
struct KRCFarEndAudioControllingUserDeviceInfo {
    int32_t userID = 0;
    int32_t muteState = 0;
    KRCFarEndAudioDeviceInfo selectedMicrophone;
    KRCFarEndAudioDeviceInfo selectedSpeaker;
    std::vector<KRCFarEndAudioDeviceInfo> microphones;
    std::vector<KRCFarEndAudioDeviceInfo> speakers;
};

} // namespace KRC
