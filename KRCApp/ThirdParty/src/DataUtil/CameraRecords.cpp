#include "Internal/DataUtil/CameraRecordsConvert.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/StatusRecordsConvert.h"

namespace KRCSDK {

namespace {

// SmartCameraMaskManual is always in a capability set; the core reports the modes up to the camera director,
// the public side sends presenter focus as well.
constexpr int32_t kCoreCapabilityBits = SmartCameraMaskSingleFocus | SmartCameraMaskGroupFocus |
                                        SmartCameraMaskMultiFocus | SmartCameraMaskMultiStream |
                                        SmartCameraMaskCameraDirector;
constexpr int32_t kPublicCapabilityBits = kCoreCapabilityBits | SmartCameraMaskPresenterFocus;
static_assert(kCoreCapabilityBits == 0x3E && kPublicCapabilityBits == 0x7E);

int32_t SmartCameraModeOrDefault(int32_t mode) {
    switch (mode) {
    case SmartCameraMaskManual:
    case SmartCameraMaskSingleFocus:
    case SmartCameraMaskGroupFocus:
    case SmartCameraMaskMultiFocus:
    case SmartCameraMaskMultiStream:
    case SmartCameraMaskCameraDirector:
    case SmartCameraMaskPresenterFocus:
        return mode;
    default:
        return SmartCameraMaskManual;
    }
}

} // namespace

NDISource FromKRCNDISource2NDISource(const KRC::KRCNDISource &from) {
    NDISource to;
    to.type = NDISourceType(FromKRCNDISourceType(from.type));
    to.sourceID = from.sourceID;
    to.fromType = ConfInstType(FromKRCConfInstType(from.fromType));
    to.sourceTypeIndex = from.sourceTypeIndex;
    to.shareSourceID = from.shareSourceID;
    to.galleryMaxRows = static_cast<int32_t>(from.gelleryMaxRows);
    to.galleryMaxColumns = static_cast<int32_t>(from.gelleryMaxColumns);
    return to;
}

NDIPinnedSource FromKRCNDISource2NDIPinnedSource(const KRC::KRCNDISource &from) {
    NDIPinnedSource to;
    static_cast<NDISource &>(to) = FromKRCNDISource2NDISource(from);
    to.ndiIndex = from.ndiIndex;
    return to;
}

KRC::KRCNDISource ToKRCNDISourceFromNDISource(const NDISource &from) {
    KRC::KRCNDISource to;
    to.type = static_cast<KRC::KRCNDISourceType>(ToKRCNDISourceType(from.type));
    to.sourceID = from.sourceID;
    to.ndiIndex = 0; // a source names no output
    to.fromType = static_cast<KRC::KRCConfInstType>(ToKRCConfInstType(from.fromType));
    to.sourceTypeIndex = from.sourceTypeIndex;
    to.shareSourceID = from.shareSourceID;
    to.gelleryMaxRows = static_cast<uint32_t>(from.galleryMaxRows);
    to.gelleryMaxColumns = static_cast<uint32_t>(from.galleryMaxColumns);
    return to;
}

CameraPresetInfo FromKRCCameraPresetInfo(const KRC::KRCCameraPresetInfo &from) {
    CameraPresetInfo to;
    // The room's numbers are unsigned; the public ones are not. A count past the public range reads as its
    // largest value, and an index past it cannot be written at all: it is left out rather than turned negative.
    to.supportedPresetCount = static_cast<int32_t>(std::min<uint32_t>(from.supportedPresetCount, INT32_MAX));
    if (from.defaultIndex.has_value() && *from.defaultIndex <= INT32_MAX)
        to.defaultIndex = static_cast<int32_t>(*from.defaultIndex);
    for (const auto &[index, name] : from.namedPresets)
        if (index <= INT32_MAX) to.namedPresets[static_cast<int32_t>(index)] = ToText(name);
    return to;
}

CameraControlInfo FromKRCCameraControlInfo(const KRC::KRCCameraControlInfo &from) {
    CameraControlInfo to;
    to.deviceID = ToText(from.deviceID);
    to.canCurrentCameraBeControlled = from.canCurrentCameraBeControlled == 1;
    to.ownVideoMirrored = from.ownVideoMirrored == 1;
    to.panTiltSpeedPercentage = from.panTiltSpeedPercentage.has_value() ? *from.panTiltSpeedPercentage : -1;
    if (from.cameraPresetInfo.has_value()) to.presetInfo = FromKRCCameraPresetInfo(*from.cameraPresetInfo);
    to.smartCameraCapability = (from.smartCameraCapability & kCoreCapabilityBits) | SmartCameraMaskManual;
    to.smartCameraMode = SmartCameraModeOrDefault(from.smartCameraMode.mode);
    return to;
}

KRC::KRCCameraControlInfo ToKRCCameraControlInfo(const CameraControlInfo &from) {
    KRC::KRCCameraControlInfo to;
    to.deviceID = convert<Pmx::CStringT<char>, std::string>(from.deviceID);
    to.canCurrentCameraBeControlled = from.canCurrentCameraBeControlled ? 1 : 0;
    to.ownVideoMirrored = from.ownVideoMirrored ? 1 : 0;
    if (from.panTiltSpeedPercentage != -1) to.panTiltSpeedPercentage = from.panTiltSpeedPercentage;
    if (from.presetInfo.supportedPresetCount != 0) {
        KRC::KRCCameraPresetInfo preset;
        preset.defaultIndex = static_cast<uint32_t>(from.presetInfo.defaultIndex);
        preset.supportedPresetCount = static_cast<uint32_t>(from.presetInfo.supportedPresetCount);
        for (const auto &[index, name] : from.presetInfo.namedPresets)
            preset.namedPresets[static_cast<uint32_t>(index)] = convert<Pmx::CStringT<char>, std::string>(name);
        to.cameraPresetInfo = preset;
    }
    to.smartCameraCapability = (from.smartCameraCapability & kPublicCapabilityBits) | SmartCameraMaskManual;
    to.smartCameraMode.mode = SmartCameraModeOrDefault(from.smartCameraMode);
    return to;
}

VirtualBackgroundOptions FromKRCVirtualBackgroundOptions(const KRC::KRCVirtualBackgroundOptions &from) {
    VirtualBackgroundOptions to;
    to.isFeatureOn = from.isFeatureOn != 0;
    to.isSupportSmart = from.isSupportSmart != 0;
    to.isSupportGreenScreen = from.isSupportGreenScreen != 0;
    to.isSupportBlur = from.isSupportBlur != 0;
    to.isSettingLockedOnWeb = from.isSettingLockedOnWeb != 0;
    to.isForceEnabledOnWeb = from.isForceEnabledOnWeb != 0;
    return to;
}

VirtualBackgroundItem FromKRCVirtualBackground(const KRC::KRCVirtualBackground &from) {
    VirtualBackgroundItem to;
    to.id = ToText(from.id);
    to.name = ToText(from.name);
    to.bigImageURL = ToText(from.bigImageURL);
    to.smallImageURL = ToText(from.smallImageURL);
    to.isDownloadedOnKR = from.isDownloadedOnKR != 0;
    to.resourceType = from.resourceType == 0 || from.resourceType == 1 ? from.resourceType : 0;
    to.downloadFileId = ToText(from.downloadFileId);
    return to;
}

CompanionKRDeviceInfo FromKRCCompanionKRDeviceInfo(const KRC::KRCCompanionKRDeviceInfo &from) {
    CompanionKRDeviceInfo to;
    to.companionKRID = ToText(from.companionKRID);
    to.cameraList = ConvertAll<Device, KRC::KRCDevice>(from.cameraList);
    if (from.mainCameraInfo.has_value()) to.mainCameraInfo = FromKRCCameraControlInfo(*from.mainCameraInfo);
    to.canSwitchCameraForVideo = from.canSwitchCameraForVideo != 0;
    to.switchableCameras = ConvertAll<Device, KRC::KRCDevice>(from.switchableCameras);
    to.comDeviceList = ConvertAll<Device, KRC::KRCDevice>(from.comDeviceList);
    to.multiCameraInfo = ConvertAll<CameraControlInfo, KRC::KRCCameraControlInfo>(from.multiCameraInfo);
    to.allowSmartGalleryAndMultiCameraParallel = from.allowSmartGalleryAndMultiCameraParallel != 0;
    to.maxMultiCameraCount = from.maxMultiCameraCount;
    to.isCameraEnable = from.isCameraEnable != 0;
    to.companionKRName = ToText(from.companionKRName);
    to.hasCompanionKRName = !to.companionKRName.empty();
    return to;
}

template <> NDISource convert<NDISource, KRC::KRCNDISource>(const KRC::KRCNDISource &from) {
    return FromKRCNDISource2NDISource(from);
}
template <> NDIPinnedSource convert<NDIPinnedSource, KRC::KRCNDISource>(const KRC::KRCNDISource &from) {
    return FromKRCNDISource2NDIPinnedSource(from);
}
template <> CameraPresetInfo convert<CameraPresetInfo, KRC::KRCCameraPresetInfo>(const KRC::KRCCameraPresetInfo &from) {
    return FromKRCCameraPresetInfo(from);
}
template <>
CameraControlInfo convert<CameraControlInfo, KRC::KRCCameraControlInfo>(const KRC::KRCCameraControlInfo &from) {
    return FromKRCCameraControlInfo(from);
}
template <>
KRC::KRCCameraControlInfo convert<KRC::KRCCameraControlInfo, CameraControlInfo>(const CameraControlInfo &from) {
    return ToKRCCameraControlInfo(from);
}
template <>
VirtualBackgroundItem convert<VirtualBackgroundItem, KRC::KRCVirtualBackground>(const KRC::KRCVirtualBackground &from) {
    return FromKRCVirtualBackground(from);
}
template <>
CompanionKRDeviceInfo
convert<CompanionKRDeviceInfo, KRC::KRCCompanionKRDeviceInfo>(const KRC::KRCCompanionKRDeviceInfo &from) {
    return FromKRCCompanionKRDeviceInfo(from);
}

CameraPanTiltResult FromKRCCameraPanTiltResult(const KRC::KRCCameraPanTiltResult &from) {
    CameraPanTiltResult to;
    to.result = from.result;
    if (from.deviceID.has_value()) to.deviceId = ToText(from.deviceID.value());
    to.panTiltSpeedPercentage = from.panTiltSpeedPercentage;
    return to;
}

FarEndCameraControlInfo FromKRCFarEndCameraControlNot(const KRC::KRCFarEndCameraControlNot &from) {
    FarEndCameraControlInfo to;
    to.type = (from.type >= 1 && from.type <= 8) ? static_cast<CameraControlType>(from.type) : CameraControlTypeStart;
    to.userId = from.userId;
    to.userName = ToText(from.userName);
    to.remoteResponse = from.remoteResponse == 1;
    if (from.cameraControlStatus.has_value()) to.status = FromKRCCameraControlStatus(from.cameraControlStatus.value());
    return to;
}

MirrorVideoResult FromKRCMirrorSelfVideoRes(const KRC::KRCMirrorSelfVideoRes &from) {
    MirrorVideoResult to;
    to.result = from.result;
    to.isMirrored = from.isMirrored.has_value() && from.isMirrored.value() != 0;
    if (from.deviceID.has_value()) to.deviceId = ToText(from.deviceID.value());
    to.companionKRID = ToText(from.companionKRID);
    return to;
}

SpeakerSwitchingSetting FromKRCSpeakerSwitchingSettingNot(const KRC::KRCSpeakerSwitchingSettingNot &from) {
    SpeakerSwitchingSetting to;
    to.enabledOnWeb = from.enabledOnWeb == 1;
    to.enabledOnKR = from.enabledOnKR == 1;
    to.presetStartIndex = from.presetStartIndex;
    return to;
}

CameraIntelligentVavuInfo FromKRCCameraIntelligentVavuNot(const KRC::KRCCameraIntelligentVavuNot &from) {
    CameraIntelligentVavuInfo to;
    if (from.deviceID.has_value()) to.deviceId = ToText(from.deviceID.value());
    switch (from.smartCameraMode.mode) {
    case 1: case 2: case 4: case 8: case 16: case 32: case 64:
        to.smartCameraMode = from.smartCameraMode.mode;
        break;
    default:
        to.smartCameraMode = 1;
        break;
    }
    to.canControlCamera = from.canControlCamera == 1;
    if (from.presetInfo.has_value()) to.presetInfo = FromKRCCameraPresetInfo(from.presetInfo.value());
    return to;
}

} // namespace KRCSDK
