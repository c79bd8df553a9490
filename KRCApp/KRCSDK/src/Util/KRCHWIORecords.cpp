#include "Util/KRCHWIORecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoSettings &r) {
    return os << "KRCHWIOVideoSettings:[ resolution = " << StringFromHWIOVideoResolution(r.resolution)
              << ", framerate = " << StringFromHWIOVideoFrameRate(r.framerate)
              << ", format = " << StringFromHWIOVideoFormat(r.format) << " ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIOAudioSettings &r) {
    return os << "KRCHWIOAudioSettings:[ sampleRate = " << StringFromHWIOAudioSampleRate(r.sampleRate)
              << ", channels = " << StringFromHWIOAudioChannels(r.channels)
              << ", format = " << StringFromHWIOAudioFormat(r.format) << " ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIOConfiguration &r) {
    os << "KRCHWIOConfiguration:[ \n";
    if (r.videoSettings) os << ", videoSettings = " << r.videoSettings.Get() << "\n";
    if (r.audioSettings) os << ", audioSettings = " << r.audioSettings.Get() << "\n";
    return os << "] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoAssignment &r) {
    os << "KRCHWIOVideoAssignment:[ assignmentType = " << StringFromHWIOVideoAssignmentType(r.assignmentType);
    if (!r.userGuid.IsEmpty()) os << ", userGuid = " << MaskFrontHalfForLog(r.userGuid);
    if (r.virtualInputID) os << ", virtualInputID = " << r.virtualInputID.Get();
    if (r.testSignalFrameRGB) os << ", testSignalFrameRGB = " << r.testSignalFrameRGB.Get();
    if (r.screenShare) os << ", screenShare = " << r.screenShare.Get();
    if (r.pinGroupScreen) os << ", pinGroupScreen = " << r.pinGroupScreen.Get();
    if (r.galleryPage) os << ", galleryPage = " << r.galleryPage.Get();
    if (r.galleryGrid)
        os << ", maxRows = " << r.galleryGrid.Get().maxRows << ", maxColumns = " << r.galleryGrid.Get().maxColumns;
    return os << " ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIOAudioAssignment &r) {
    os << "KRCHWIOAudioAssignment:[ , assign type = " << StringFromHWIOAudioAssignmentType(r.assignType);
    if (!r.userGuid.IsEmpty()) os << ", userGuid = " << MaskFrontHalfForLog(r.userGuid);
    if (r.virtualInputID) os << ", virtualInputID = " << r.virtualInputID.Get();
    return os << " ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIOAssignmentStatus &r) {
    os << "KRCHWIOAssignmentStatus:[ \n";
    if (r.videoAssignment) os << "videoAssignment = " << r.videoAssignment.Get() << "\n";
    if (r.audioAssignment) os << ", audioAssignment = " << r.audioAssignment.Get() << "\n";
    return os << "] ";
}

namespace {
template <typename T> void DumpLines(std::ostream &os, const std::vector<T> &items) {
    for (const auto &item : items)
        os << item << "\n";
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRCHWIOChannelInfo &r) {
    os << "KRCHWIOChannelInfo:[ channel ID = " << r.channelID
       << ", modality = " << StringFromHWIOChannelModality(r.modality)
       << ", connectorType = " << StringFromHWIOChannelConnectorType(r.connectorType)
       << ", assignmentStatus = " << r.assignmentStatus << ", inputConfiguration = " << r.inputConfiguration
       << ", outputConfiguration = " << r.outputConfiguration;
    os << ", supportedInputVideoSettings =\n";
    DumpLines(os, r.supportedInputVideoSettings);
    os << ", supportedOutputVideoSettings =\n";
    DumpLines(os, r.supportedOutputVideoSettings);
    os << ", supportedInputAudioSettings =\n";
    DumpLines(os, r.supportedInputAudioSettings);
    os << ", supportedOutputAudioSettings =\n";
    DumpLines(os, r.supportedOutputAudioSettings);
    return os << ", name = " << TextLengthNote(r.name) << ", videoConvertPreferenceType = "
              << StringFromHWIOVideoConvertPreferenceType(r.videoConvertPreferenceType) << "] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceInfo &r) {
    os << "KRCHWIODeviceInfo:[ device ID = " << r.deviceID
       << ", manufacturer = " << StringFromHWIODeviceManufacturer(r.manufacturer)
       << ", connectionType = " << StringFromHWIODeviceConnectionType(r.connectionType) << ", name = " << r.name
       << ", internalIdentifier = " << r.internalIdentifier << ", driverVersion = " << r.driverVersion
       << ", channelInfos = [\n";
    DumpLines(os, r.channelInfos);
    return os << "] ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIOInfo &r) {
    os << "KRCHWIOInfo:[ \n virtualVideoInputIDs =[ ";
    for (uint32_t id : r.virtualVideoInputIDs)
        os << id << ", ";
    os << " ], "
       << " virtualAudioInputIDs =[";
    for (uint32_t id : r.virtualAudioInputIDs)
        os << id << ", ";
    os << " ], \n"
       << "deviceInfos:[\n";
    DumpLines(os, r.deviceInfos);
    return os << ", isServiceAvailable = " << DumpBoolWord(r.isServiceAvailable)
              << ", isFeatureAllowed = " << DumpBoolWord(r.isFeatureAllowed) << "] ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceConfiguration &r) {
    os << "KRCHWIODeviceConfiguration:[ modality = " << StringFromHWIOChannelModality(r.modality)
       << ", device ID = " << r.deviceID;
    if (r.channelID) os << ", channel ID = " << r.channelID.Get();
    return os << ", configuration = " << r.configuration << " ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIOAssignDeviceInfo &r) {
    os << "KRCHWIOAssignDeviceInfo:[ device ID = " << r.deviceID;
    if (r.channelID) os << ", channel ID = " << r.channelID.Get();
    return os << ", assignmentStatus = " << r.assignmentStatus << " ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceUpdate &r) {
    return os << "KRCHWIODeviceUpdate:[ eventType = " << StringFromHWIODeviceUpdateEventType(r.eventType)
              << ", deviceInfo : " << r.deviceInfo << " ] ";
}

std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoConvertPreference &r) {
    os << "KRCHWIOVideoConvertPreference:[ device ID = " << r.deviceID;
    if (r.channelID) os << ", channel ID = " << r.channelID.Get();
    return os << ", preference type = " << StringFromHWIOVideoConvertPreferenceType(r.preferenceType) << "] ";
}

} // namespace KRC
