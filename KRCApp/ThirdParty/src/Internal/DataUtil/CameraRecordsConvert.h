#pragma once
// Conversions between the public records of DataUtil/CameraRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/CameraRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCCameraControlRecords.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomInfoRecords.h"

namespace KRCSDK {

NDISource FromKRCNDISource2NDISource(const KRC::KRCNDISource &from);
NDIPinnedSource FromKRCNDISource2NDIPinnedSource(const KRC::KRCNDISource &from);
KRC::KRCNDISource ToKRCNDISourceFromNDISource(const NDISource &from);
CameraPresetInfo FromKRCCameraPresetInfo(const KRC::KRCCameraPresetInfo &from);
CameraControlInfo FromKRCCameraControlInfo(const KRC::KRCCameraControlInfo &from);
KRC::KRCCameraControlInfo ToKRCCameraControlInfo(const CameraControlInfo &from);
VirtualBackgroundItem FromKRCVirtualBackground(const KRC::KRCVirtualBackground &from);
VirtualBackgroundOptions FromKRCVirtualBackgroundOptions(const KRC::KRCVirtualBackgroundOptions &from);
CompanionKRDeviceInfo FromKRCCompanionKRDeviceInfo(const KRC::KRCCompanionKRDeviceInfo &from);
CameraPanTiltResult FromKRCCameraPanTiltResult(const KRC::KRCCameraPanTiltResult &from);
FarEndCameraControlInfo FromKRCFarEndCameraControlNot(const KRC::KRCFarEndCameraControlNot &from);
MirrorVideoResult FromKRCMirrorSelfVideoRes(const KRC::KRCMirrorSelfVideoRes &from);
SpeakerSwitchingSetting FromKRCSpeakerSwitchingSettingNot(const KRC::KRCSpeakerSwitchingSettingNot &from);
CameraIntelligentVavuInfo FromKRCCameraIntelligentVavuNot(const KRC::KRCCameraIntelligentVavuNot &from);
template <> NDISource convert<NDISource, KRC::KRCNDISource>(const KRC::KRCNDISource &from);
template <> NDIPinnedSource convert<NDIPinnedSource, KRC::KRCNDISource>(const KRC::KRCNDISource &from);
template <> CameraPresetInfo convert<CameraPresetInfo, KRC::KRCCameraPresetInfo>(const KRC::KRCCameraPresetInfo &from);
template <>
CameraControlInfo convert<CameraControlInfo, KRC::KRCCameraControlInfo>(const KRC::KRCCameraControlInfo &from);
template <>
KRC::KRCCameraControlInfo convert<KRC::KRCCameraControlInfo, CameraControlInfo>(const CameraControlInfo &from);
template <>
VirtualBackgroundItem convert<VirtualBackgroundItem, KRC::KRCVirtualBackground>(const KRC::KRCVirtualBackground &from);
template <>
CompanionKRDeviceInfo
convert<CompanionKRDeviceInfo, KRC::KRCCompanionKRDeviceInfo>(const KRC::KRCCompanionKRDeviceInfo &from);

} // namespace KRCSDK
