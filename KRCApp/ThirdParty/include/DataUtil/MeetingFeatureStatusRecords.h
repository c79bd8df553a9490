/*
 * Bundles the state of single meeting features into small snapshots, built from the enums and
 * records of the headers it includes. Most are sets of flags that start false, so a default record
 * reads as "off, unavailable, not allowed". Permission and state are separate fields: a can...
 * flag tells what may be done, an is... or am... flag what is happening now. The records hold
 * values only, so a snapshot does not change after it has been handed over.
 */
#pragma once
// Public records of the meeting's feature states that the audio, video, caption, layout, recording,
// bring-your-own-device, chat, reaction and NDI helpers hand to the application:
// audio control, general settings, camera sharing, confidence monitor, data-centre notice, captions,
// video layout and wall view, recording, third-party content share, BYOD, chat privilege, reactions,
// the NDI gallery grid, poll options and the audio devices of a far-end participant.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/BYODRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/FeatureRecords.h"
#include "DataUtil/InteractionRecords.h"

namespace KRCSDK {

// Who may chat: the room protocol's values, passed on unchanged.
enum MeetingChatPrivilegeType : int32_t {
    // The numbers are not a scale of strictness (Host is 3, HostPublic is 5), so compare for
    // equality only. 0 has no name, and the unknown value is -1.
    MeetingChatPrivilegeTypeUnknown = -1,
    MeetingChatPrivilegeTypeAll = 1,
    MeetingChatPrivilegeTypeAllPanelist = 2,
    MeetingChatPrivilegeTypeHost = 3,
    MeetingChatPrivilegeTypeDisableAttendeeChat = 4,
    MeetingChatPrivilegeTypeHostPublic = 5,
};

// To whom the panelists of a webinar may chat.
enum MeetingChatPanelistPrivilegeType : int32_t {
    // Numbered differently from MeetingChatPrivilegeType: All is 2 here and 1 there, and 1 here
    // means panelists only. Casting between the two would swap "everyone" and "all panelists".
    MeetingChatPanelistPrivilegeTypeUnknown = -1,
    MeetingChatPanelistPrivilegeTypeAllPanelist = 1,
    MeetingChatPanelistPrivilegeTypeAll = 2,
};

enum ThirdPartyContentShareState : int32_t {
    ThirdPartyContentShareStateInactive = 0,
    ThirdPartyContentShareStateActive = 1,
};

struct AudioControlStatus {
    bool canIRequestAudioControl = false;
    bool canBeRequestedAudioControl = false;
    bool amIControllingAudio = false;
};

struct GenericSettings {
    bool isMyVideoHidden = false;
    bool isMutedWhenMeetingBegins = false;
    bool isVideoSharingOptimizable = false;
    bool isVideoSharingOptimized = false;
    bool hasConfSelfVideoExpanded = false;
    bool isConfSelfVideoExpanded = false;
};

struct CameraSharingStatus {
    std::string deviceId;
    bool isSharing = false;
    bool isMirrored = false;
    bool canBeControlled = false;
    int32_t panTiltSpeedPercentage = 0;
};

// Has its own numbering, apart from ScreenLayout: self is 0 and active 1 here, the reverse of that
// list, and shared content is 2 instead of 5. Translate by name.
enum ConfidenceMonitorLayoutType : int32_t {
    ConfidenceMonitorLayoutTypeUnknown = -1,
    ConfidenceMonitorLayoutTypeSelf = 0,
    ConfidenceMonitorLayoutTypeActive = 1,
    ConfidenceMonitorLayoutTypeSharedContent = 2,
};

// The layout can be SharedContent while isSharedContentAvailable is false, as the record does not
// link the two; check both before relying on content being shown.
struct ConfidenceMonitorInfo {
    ConfidenceMonitorLayoutType layoutType = ConfidenceMonitorLayoutTypeUnknown;
    bool isSharedContentAvailable = false;
};

struct DataCenterRegionMessage {
    std::string message;
    std::string learnMoreURL;
};

struct ClosedCaptionInfo {
    bool isAvailable = false;
    bool isVisible = false;
    ClosedCaptionFontSize fontSize = ClosedCaptionFontSizeSmall;
};

// Each layout has its own flag instead of one current value, so the type lets several isIn...
// flags be true at once. Do not stop at the first one that is set if the others matter.
struct VideoLayoutStatus {
    bool canSwitchSpeakerview = false;
    bool canSwitchThumbnailView = false;
    bool canSwitchWallview = false;
    bool canSwitchShareOnAllScreens = false;
    bool canSwitchDynamicLayout = false;
    bool isInFloatingVideoStrip = false;
    bool isInWallview = false;
    bool isInShareOnAllScreens = false;
    bool isInImmersive = false;
    bool isInDynamicLayout = false;
    bool canAdjustFloatingVideo = false;
    bool canSwitchFloatingShareContent = false;
    bool isInFloatingShareContent = false;
};

// The page status is present twice, as pageStatus and as thumbInfo.pageStatus. They are separate
// copies, so code that fills or changes one has to deal with the other as well.
struct UpdateWallview {
    VideoLayoutStatus layoutStatus;
    VideoPageStatus pageStatus;
    VideoThumbInfo thumbInfo;
};

// Separates the meeting from the room: isMeetingBeingRecorded can be true while amIRecording is
// false, when someone else records. A pause has its own flag, so check isRecordingPaused too
// before showing a recording as running.
struct MeetingRecordingInfo {
    bool isMeetingBeingRecorded = false;
    bool canIRecord = false;
    bool amIRecording = false;
    bool isCmrInProgress = false;
    bool isRecordingPaused = false;
    bool isConnectingToCmr = false;
    bool isRecordingOnCloud = false;
    bool hasLocalRecording = false;
};

struct ThirdPartyContentShareInfo {
    ThirdPartyContentShareState state = ThirdPartyContentShareStateInactive;
    bool isAvailable = false;
};

struct MeetingChatPrivilege {
    MeetingChatPrivilegeType chatPrivilegeType = MeetingChatPrivilegeTypeUnknown;
    bool isChatOff = false;
    bool isAttendeeChatDisallowed = false;
    MeetingChatPanelistPrivilegeType panelistPrivilegeType = MeetingChatPanelistPrivilegeTypeUnknown;
};

// Same fields as ReactionStatisticsInfoItem without the count: type 1 goes with emoji, type 2 with
// feedback.
struct ReactionInfo {
    int32_t type = 0; // ReactionInfoType
    std::string emoji;
    int32_t feedback = 0; // ReactionFeedback
};

struct ReactionStatus {
    bool isReactionOn = false;
    int32_t skinTone = 0;
    int32_t feedback = 0;
    int32_t intensity = 0;
};

struct ReactionStatisticsInfo {
    std::vector<ReactionStatisticsInfoItem> statistics;
};

// The number of cells is rows * columns, so 3 by 4 gives 12. The default of 0 by 0 has no cells;
// check for it before dividing by either.
struct NDIGalleryGridSize {
    int32_t rows = 0;
    int32_t columns = 0;
};

struct PollingOption {
    int32_t optionType = 0; // PollingOptionType
    bool isEnabled = false;
};

struct FarEndAudioDeviceInfo {
    std::string deviceID;
    std::string deviceName;
    int32_t volume = 0;
    bool volumeCanAdjust = false;
    bool deviceFlag = false;
};

// The current microphone and speaker are copies, not references into the lists. To find the
// current one in a list, compare deviceID, and after changing a volume in one place update the
// other, or the two will disagree.
struct FarEndAudioControllingUserDeviceInfo {
    int32_t farEndUserID = 0;
    bool muteState = false;
    FarEndAudioDeviceInfo currentMicrophone;
    FarEndAudioDeviceInfo currentSpeaker;
    std::vector<FarEndAudioDeviceInfo> microphones;
    std::vector<FarEndAudioDeviceInfo> speakers;
};

} // namespace KRCSDK
