#pragma once
// Conversions between the public records of DataUtil/MeetingFeatureStatusRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCBYODRecords.h"
#include "Util/KRCMeetingFeatureRecords.h"
#include "Util/KRCMeetingFlowRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCPollingRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRCSDK {

AudioControlStatus FromKRCAudioControlStatus(const KRC::KRCAudioControlStatus &from);
GenericSettings FromKRCGenericSettings(const KRC::KRCGenericSettings &from);
CameraSharingStatus FromKRCCameraSharingStatus(const KRC::KRCCameraSharingStatus &from);
ConfidenceMonitorInfo FromKRCConfidenceMonitorInfo(const KRC::KRCConfidenceMonitorInfo &from);
DataCenterRegionMessage FromKRCDataCenterRegionMessageNot(const KRC::KRCDataCenterRegionMessageNot &from);
ClosedCaptionInfo FromKRCClosedCaptionInfo(const KRC::KRCClosedCaptionInfo &from);
VideoLayoutStatus FromKRCVideoLayoutStatus(const KRC::KRCVideoLayoutStatus &from);
UpdateWallview FromKRCUpdateWallviewNot(const KRC::KRCUpdateWallviewNot &from);
MeetingRecordingInfo FromKRCMeetingRecordingInfo(const KRC::KRCMeetingRecordingInfo &from);
ThirdPartyContentShareInfo FromKRCThirdPartyContentShareInfo(const KRC::KRCThirdPartyContentShareInfo &from);
MeetingChatPrivilege FromKRCMeetingChatPrivilege(const KRC::KRCMeetingChatPrivilege &from);
ReactionInfo FromKRCReactionInfo(const KRC::KRCReactionInfo &from);
ReactionStatus FromKRCReactionStatus(const KRC::KRCReactionStatus &from);
ReactionStatisticsInfo FromKRCReactionStatisticsInfo(const KRC::KRCReactionStatisticsInfo &from);
NDIGalleryGridSize FromKRCGalleryGridSize(const KRC::KRCGalleryGridSize &from);
KRC::KRCGalleryGridSize ToKRCGalleryGridSize(const NDIGalleryGridSize &from);
PollingOption FromKRCPollingOption(const KRC::KRCPollingOption &from);
FarEndAudioDeviceInfo FromKRCFarEndAudioDeviceInfo(const KRC::KRCFarEndAudioDeviceInfo &from);
FarEndAudioControllingUserDeviceInfo
FromKRCFarEndAudioControllingUserDeviceInfo(const KRC::KRCFarEndAudioControllingUserDeviceInfo &from);
template <> ReactionInfo convert<ReactionInfo, KRC::KRCReactionInfo>(const KRC::KRCReactionInfo &from);
template <> PollingOption convert<PollingOption, KRC::KRCPollingOption>(const KRC::KRCPollingOption &from);
template <>
FarEndAudioDeviceInfo
convert<FarEndAudioDeviceInfo, KRC::KRCFarEndAudioDeviceInfo>(const KRC::KRCFarEndAudioDeviceInfo &);
template <>
FarEndAudioControllingUserDeviceInfo
convert<FarEndAudioControllingUserDeviceInfo, KRC::KRCFarEndAudioControllingUserDeviceInfo>(
    const KRC::KRCFarEndAudioControllingUserDeviceInfo &);

} // namespace KRCSDK
