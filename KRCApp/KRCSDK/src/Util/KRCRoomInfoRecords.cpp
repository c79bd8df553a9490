#include "Util/KRCRoomInfoRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
void OptionalWord(std::ostream &os, const char *label, const Pmx::OptionalField<int32_t> &value) {
    if (value) os << label << DumpBoolWord(value.Get());
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRRoomInfo &r) {
    // Unmasked items write the stored value whether present or not.
    return os << "Kalo Presence Info [email = " << kDumpMask << ", login type = " << r.loginType.Get()
              << ", room meeting number = " << kDumpMask << ", room name = " << kDumpMask
              << ", main account email = " << kDumpMask << ", kr platform = " << r.platform.Get()
              << ", kr version = " << r.roomVersion.Get() << ", kr display version = " << r.roomDisplayVersion.Get()
              << ", OS account name = " << kDumpMask << ", kr device ID = " << kDumpMask
              << ", kr device name = " << kDumpMask << ", kr device type = " << r.deviceType.Get()
              << ", KR support room types = " << r.supportRoomTypes.Get()
              << ", KR support login types = " << r.supportLoginTypes.Get() << ", auto answer is "
              << (r.autoAnswerEnabled.Get() ? "enabled" : "disabled") << " and "
              << (r.autoAnswerOn.Get() ? "on" : "off") << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCRoomProfile &r) {
    static const char *const kDevices[] = {"Microphone", "Speaker", "Camera"};
    os << "profile ID: " << MaskFrontHalfForLog(r.profileID) << ", profile name: " << kDumpMask;
    if (r.isSelected) os << ", selected";
    if (!r.issueDevices.empty()) {
        os << ", issue devices[ ";
        for (uint32_t device : r.issueDevices)
            os << (device < 3 ? kDevices[device] : "Unknown") << " ";
        os << "]";
    }
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCRoomCapability &r) {
    return os << "parsing KaloRoomCapability, osAutoLogin = " << DumpBoolWord(r.osAutoLogin)
              << ", shutdownOS = " << DumpBoolWord(r.shutdownOS) << ", restartOS = " << DumpBoolWord(r.restartOS)
              << ", notSupportDigitalSignage = " << DumpBoolWord(r.notSupportDigitalSignage)
              << ", notSupportMicAdvancedOption = " << DumpBoolWord(r.notSupportMicAdvancedOption);
}

std::ostream &operator<<(std::ostream &os, const KRCDeviceCapability &r) {
    return os << "device capability: [ultrasound capability=" << DumpBoolWord(r.ultrasoundCapability)
              << ", has microphone=" << DumpBoolWord(r.hasMicrophone)
              << ", microphone access status=" << r.microphoneAccessStatus << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCCameraControlInfo &r) {
    os << "parse MultiCameraInfo, device ID = " << r.deviceID
       << ", canCurrentCameraBeControlled = " << DumpBoolWord(r.canCurrentCameraBeControlled)
       << ", ownVideoMirrored = " << DumpBoolWord(r.ownVideoMirrored)
       << ", panTiltSpeedPercentage = " << r.panTiltSpeedPercentage.Get()
       << ", smartCameraCapability = " << r.smartCameraCapability << ", smartCameraMode = " << r.smartCameraMode.mode;
    if (r.directorPosition) os << ", directorPosition = " << r.directorPosition.Get();
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCVirtualBackground &r) {
    return os << "virtual background, id = " << r.id << ", bigImageURL length = " << r.bigImageURL.GetLength()
              << ", smallImageURL length = " << r.smallImageURL.GetLength() << ", name = " << kDumpMask
              << ", isDownloadedOnKR = " << DumpBoolWord(r.isDownloadedOnKR) << ", resourceType = " << r.resourceType
              << ", downloadFileId = " << r.downloadFileId << ", isTempVB = " << DumpBoolWord(r.isTempVB);
}

std::ostream &operator<<(std::ostream &os, const KRCVirtualBackgroundList &r) {
    os << ", selectedVirtualBackgroundID = ";
    if (r.selectedVirtualBackgroundID)
        os << r.selectedVirtualBackgroundID.Get();
    else
        os << "none";
    OptionalWord(os, ", isEnableGreenScreen = ", r.isEnableGreenScreen);
    OptionalWord(os, ", isSupportSmart = ", r.isSupportSmart);
    OptionalWord(os, ", isSupportGreenScreen = ", r.isSupportGreenScreen);
    OptionalWord(os, ", isSettingLockedOnWeb = ", r.isSettingLockedOnWeb);
    OptionalWord(os, ", isForceEnabledOnWeb = ", r.isForceEnabledOnWeb);
    OptionalWord(os, ", isSupportBlur = ", r.isSupportBlur);
    return os;
}

} // namespace KRC
