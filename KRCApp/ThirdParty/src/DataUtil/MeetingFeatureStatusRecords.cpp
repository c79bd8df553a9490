#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/FeatureRecordsConvert.h"
#include "Internal/DataUtil/InteractionRecordsConvert.h"

namespace KRCSDK {

namespace {

bool IsOne(const Pmx::OptionalField<int32_t> &value) { return value.has_value() && *value == 1; }
bool PresentAndNonZero(const Pmx::OptionalField<int32_t> &value) { return value.has_value() && *value != 0; }

// 0 when the room did not say, 1 when the value is the one asked for, 2 otherwise.
template <typename T> int32_t TriState(const Pmx::OptionalField<T> &value, T on) {
    if (!value.has_value()) return 0;
    return *value == on ? 1 : 2;
}

} // namespace

AudioControlStatus FromKRCAudioControlStatus(const KRC::KRCAudioControlStatus &from) {
    AudioControlStatus to;
    to.canIRequestAudioControl = from.canIRequestAudioControl != 0;
    to.canBeRequestedAudioControl = from.canBeRequestedAudioControl != 0;
    to.amIControllingAudio = from.amIControllingAudio != 0;
    return to;
}

GenericSettings FromKRCGenericSettings(const KRC::KRCGenericSettings &from) {
    GenericSettings to;
    to.isMyVideoHidden = from.isMyVideoHidden == 1;
    // The room-setting parser derives this flag from the audio and video values.
    to.isMutedWhenMeetingBegins = from.isMyAudioVideoMutedWhenMeetingBegins == 1;
    to.isVideoSharingOptimizable = from.isVideoSharingOptimizable == 1;
    to.isVideoSharingOptimized = from.isVideoSharingOptimized == 1;
    to.hasConfSelfVideoExpanded = from.isConfSelfVideoExpanded.has_value();
    to.isConfSelfVideoExpanded = IsOne(from.isConfSelfVideoExpanded);
    return to;
}

CameraSharingStatus FromKRCCameraSharingStatus(const KRC::KRCCameraSharingStatus &from) {
    CameraSharingStatus to;
    to.deviceId = ToText(from.deviceId);
    to.isSharing = IsOne(from.isSharing);
    to.isMirrored = IsOne(from.isMirrored);
    to.canBeControlled = from.canBeControlled != 0;
    to.panTiltSpeedPercentage = from.panTiltSpeedPercentage.has_value() ? *from.panTiltSpeedPercentage : 0;
    return to;
}

ConfidenceMonitorInfo FromKRCConfidenceMonitorInfo(const KRC::KRCConfidenceMonitorInfo &from) {
    ConfidenceMonitorInfo to;
    to.layoutType = from.layout >= 0 && from.layout <= 2 ? static_cast<ConfidenceMonitorLayoutType>(from.layout)
                                                      : ConfidenceMonitorLayoutTypeUnknown;
    to.isSharedContentAvailable = from.isSharedContentAvailable != 0;
    return to;
}

DataCenterRegionMessage FromKRCDataCenterRegionMessageNot(const KRC::KRCDataCenterRegionMessageNot &from) {
    DataCenterRegionMessage to;
    to.message = ToText(from.message);
    to.learnMoreURL = ToText(from.learnMoreURL);
    return to;
}

ClosedCaptionInfo FromKRCClosedCaptionInfo(const KRC::KRCClosedCaptionInfo &from) {
    ClosedCaptionInfo to;
    to.isAvailable = IsOne(from.available);
    to.isVisible = IsOne(from.visible);
    to.fontSize = static_cast<ClosedCaptionFontSize>(FromKRCClosedCaptionFontSize(from.fontSize));
    return to;
}

VideoLayoutStatus FromKRCVideoLayoutStatus(const KRC::KRCVideoLayoutStatus &from) {
    VideoLayoutStatus to;
    to.canSwitchSpeakerview = !from.canSwitchSpeakerview.has_value() || *from.canSwitchSpeakerview != 0;
    to.canSwitchThumbnailView = PresentAndNonZero(from.canSwitchThumbnailView);
    to.canSwitchWallview = from.canSwitchWallview != 0;
    to.canSwitchShareOnAllScreens = from.canSwitchShareOnAllScreens != 0;
    to.canSwitchDynamicLayout = PresentAndNonZero(from.canSwitchDynamicLayout);
    to.isInFloatingVideoStrip = from.isInFloatingVideoStrip != 0;
    to.isInWallview = from.isInWallview != 0;
    to.isInShareOnAllScreens = from.isInShareOnAllScreens != 0;
    to.isInImmersive = from.isInImmersive != 0;
    to.isInDynamicLayout = from.isInDynamicLayout != 0;
    to.canAdjustFloatingVideo = from.canAdjustFloatingVideo != 0;
    to.canSwitchFloatingShareContent = from.canSwitchFloatingShareContent != 0;
    to.isInFloatingShareContent = from.isInFloatingShareContent != 0;
    return to;
}

UpdateWallview FromKRCUpdateWallviewNot(const KRC::KRCUpdateWallviewNot &from) {
    UpdateWallview to;
    to.layoutStatus = FromKRCVideoLayoutStatus(from.videoLayoutStatus);
    if (from.videoPageStatus.has_value()) to.pageStatus = FromKRCVideoPageStatus(*from.videoPageStatus);
    if (from.videoThumbInfo.has_value()) to.thumbInfo = FromKRCVideoThumbInfo(*from.videoThumbInfo);
    return to;
}

MeetingRecordingInfo FromKRCMeetingRecordingInfo(const KRC::KRCMeetingRecordingInfo &from) {
    MeetingRecordingInfo to;
    to.isMeetingBeingRecorded = IsOne(from.isMeetingBeingRecorded);
    to.canIRecord = IsOne(from.canIRecord);
    to.amIRecording = IsOne(from.amIRecording);
    to.isCmrInProgress = IsOne(from.isCmrInProgress);
    to.isRecordingPaused = from.isPaused.has_value() && IsOne(from.isPaused.value());
    to.isConnectingToCmr = IsOne(from.isConnectingToCmr);
    to.isRecordingOnCloud = IsOne(from.isRecordingOnCloud);
    to.hasLocalRecording = IsOne(from.hasLocalRecording);
    return to;
}

ThirdPartyContentShareInfo FromKRCThirdPartyContentShareInfo(const KRC::KRCThirdPartyContentShareInfo &from) {
    ThirdPartyContentShareInfo to;
    to.state = IsOne(from.state) ? ThirdPartyContentShareStateActive : ThirdPartyContentShareStateInactive;
    to.isAvailable = from.isAvailable != 0;
    return to;
}

MeetingChatPrivilege FromKRCMeetingChatPrivilege(const KRC::KRCMeetingChatPrivilege &from) {
    MeetingChatPrivilege to;
    to.chatPrivilegeType = MeetingChatPrivilegeType(FromKRCMeetingChatPrivilegeType(from.privilegeType));
    to.isChatOff = from.isChatOn == 1;
    to.isAttendeeChatDisallowed = from.isAttendeeChatAllowed == 0;
    if (from.panelistPrivilegeType.has_value() &&
        (*from.panelistPrivilegeType == 1 || *from.panelistPrivilegeType == 2))
        to.panelistPrivilegeType = MeetingChatPanelistPrivilegeType(*from.panelistPrivilegeType);
    return to;
}

ReactionInfo FromKRCReactionInfo(const KRC::KRCReactionInfo &from) {
    ReactionInfo to;
    to.type = FromKRCReactionInfoType(from.type);
    to.emoji = ToText(from.emoji);
    to.feedback = FromKRCReactionFeedback(from.feedback);
    return to;
}

ReactionStatus FromKRCReactionStatus(const KRC::KRCReactionStatus &from) {
    ReactionStatus to;
    to.isReactionOn = IsOne(from.enabled);
    to.skinTone = FromKRCHandSkinTone(from.skinTone);
    to.feedback = FromKRCReactionFeedback(from.selectedFeedback);
    to.intensity = FromKRCReactionIntensity(from.intensity);
    return to;
}

ReactionStatisticsInfo FromKRCReactionStatisticsInfo(const KRC::KRCReactionStatisticsInfo &from) {
    ReactionStatisticsInfo to;
    to.statistics = ConvertAll<ReactionStatisticsInfoItem, KRC::KRCEachReactionStatisticsInfo>(from.statistics);
    return to;
}

NDIGalleryGridSize FromKRCGalleryGridSize(const KRC::KRCGalleryGridSize &from) {
    NDIGalleryGridSize to;
    to.rows = from.rows;
    to.columns = from.columns;
    return to;
}

KRC::KRCGalleryGridSize ToKRCGalleryGridSize(const NDIGalleryGridSize &from) {
    KRC::KRCGalleryGridSize to;
    to.rows = from.rows;
    to.columns = from.columns;
    return to;
}

PollingOption FromKRCPollingOption(const KRC::KRCPollingOption &from) {
    PollingOption to;
    to.optionType = FromKRCPollingOptionType(from.optionType);
    to.isEnabled = IsOne(from.isEnabled);
    return to;
}

FarEndAudioDeviceInfo FromKRCFarEndAudioDeviceInfo(const KRC::KRCFarEndAudioDeviceInfo &from) {
    FarEndAudioDeviceInfo to;
    to.deviceID = ToText(from.deviceID);
    to.deviceName = ToText(from.deviceName);
    to.volume = from.volume;
    to.volumeCanAdjust = from.volumeCanAdjust != 0;
    to.deviceFlag = from.isSelected != 0;
    return to;
}

FarEndAudioControllingUserDeviceInfo
FromKRCFarEndAudioControllingUserDeviceInfo(const KRC::KRCFarEndAudioControllingUserDeviceInfo &from) {
    FarEndAudioControllingUserDeviceInfo to;
    to.farEndUserID = from.userID;
    to.muteState = from.muteState != 0;
    to.currentMicrophone = FromKRCFarEndAudioDeviceInfo(from.selectedMicrophone);
    to.currentSpeaker = FromKRCFarEndAudioDeviceInfo(from.selectedSpeaker);
    to.microphones = ConvertAll<FarEndAudioDeviceInfo, KRC::KRCFarEndAudioDeviceInfo>(from.microphones);
    to.speakers = ConvertAll<FarEndAudioDeviceInfo, KRC::KRCFarEndAudioDeviceInfo>(from.speakers);
    return to;
}

template <> ReactionInfo convert<ReactionInfo, KRC::KRCReactionInfo>(const KRC::KRCReactionInfo &from) {
    return FromKRCReactionInfo(from);
}
template <> PollingOption convert<PollingOption, KRC::KRCPollingOption>(const KRC::KRCPollingOption &from) {
    return FromKRCPollingOption(from);
}
template <>
FarEndAudioDeviceInfo
convert<FarEndAudioDeviceInfo, KRC::KRCFarEndAudioDeviceInfo>(const KRC::KRCFarEndAudioDeviceInfo &from) {
    return FromKRCFarEndAudioDeviceInfo(from);
}
template <>
FarEndAudioControllingUserDeviceInfo
convert<FarEndAudioControllingUserDeviceInfo, KRC::KRCFarEndAudioControllingUserDeviceInfo>(
    const KRC::KRCFarEndAudioControllingUserDeviceInfo &from) {
    return FromKRCFarEndAudioControllingUserDeviceInfo(from);
}

} // namespace KRCSDK
