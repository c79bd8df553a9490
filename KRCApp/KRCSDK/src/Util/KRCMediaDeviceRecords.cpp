#include "Util/KRCMediaDeviceRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCVirtualAudioDevice &r) {
    return os << "type = " << StringFromVirtualAudioDeviceType(r.type) << ", vendor = " << r.vendor
              << ", maxSelectedCount = " << r.maxSelectedCount;
}

std::ostream &operator<<(std::ostream &os, const KRCDevice &r) {
    os << "ID = " << kDumpMask << ", name = " << r.name << ", selected = " << DumpBoolWord(r.selected)
       << ", isCombinedDevice = " << DumpBoolWord(r.isCombinedDevice)
       << ", numberOfCombinedDevices = " << r.numberOfCombinedDevices
       << ", supportsSpeakerSwitching = " << DumpBoolWord(r.supportsSpeakerSwitching)
       << ", hasWhiteboardCameraControlButton = " << DumpBoolWord(r.hasWhiteboardCameraControlButton)
       << ", selectedMultiDevice = " << DumpBoolWord(r.selectedMultiDevice)
       << ", manuallySelectedMultiDevice = " << DumpBoolWord(r.manuallySelectedMultiDevice)
       << ", isDocumentCamera = " << DumpBoolWord(r.isDocumentCamera)
       << ", isWhiteboardCamera = " << DumpBoolWord(r.isWhiteboardCamera);
    if (r.alias) os << ", alias = " << kDumpMask;
    if (r.displayName) os << ", displayName = " << kDumpMask;
    if (r.virtualAudioDevice) os << ", virtualAudioDevice = " << r.virtualAudioDevice.Get();
    if (r.manuallySelected) os << ", manuallySelected = " << r.manuallySelected.Get();
    if (r.comID) os << ", comID = " << r.comID.Get();
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCMediaDeviceSetting &r) {
    static const char *const kDeviceTypes[] = {"Microphone", "Speaker", "Camera"};
    os << "companionKRID = " << kDumpMask << ", deviceID = " << kDumpMask << ", deviceName = " << r.deviceName
       << ", deviceType = " << (r.deviceType >= 0 && r.deviceType < 3 ? kDeviceTypes[r.deviceType] : "Unknown")
       << ", operationType = " << StringFromDeviceOperationType(r.operationType);
    if (r.deviceAliasName) os << ", deviceAliasName = " << r.deviceAliasName.Get();
    if (r.ptzComId) os << ", ptzComId = " << r.ptzComId.Get();
    if (r.deviceDisplayName) os << ", deviceDisplayName = " << kDumpMask;
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSetMediaReq &r) {
    return os << "mediaDeviceSetting = " << r.mediaDeviceSetting;
}

std::ostream &operator<<(std::ostream &os, const KRCMirrorSelfVideoReq &r) {
    return os << "companionKRID = " << kDumpMask << ", deviceID = " << kDumpMask
              << ", isMirrored = " << DumpBoolWord(r.isMirrored) << ", cameraControlType = " << r.cameraControlType;
}

std::ostream &operator<<(std::ostream &os, const KRCCompanionKREnableCameraReq &r) {
    // The record holds no companion id; the dump writes the masked label all the same.
    return os << "companionKRID = " << kDumpMask << ", settingType = " << DumpBoolWord(r.settingType)
              << ", isManuallySet = " << DumpBoolWord(r.isManuallySet);
}

std::ostream &operator<<(std::ostream &os, const KRCSwitchMultiCameraReq &r) {
    return os << "companionKRID = " << kDumpMask << ", deviceID = " << kDumpMask
              << ", controlType = " << (r.controlType == 0 ? "Start" : "Stop");
}

} // namespace KRC
