#include "Util/KRCHWIORecords.h"

#include "Util/KRCDumpText.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

// Each record is dumped with appends into one text, its sub-records into the same text; the stream
// operators write that text with one write.
namespace {

void DumpHWIO(DumpText &os, const KRCHWIOVideoSettings &r) {
    os << "KRCHWIOVideoSettings:[ resolution = " << StringFromHWIOVideoResolution(r.resolution)
       << ", framerate = " << StringFromHWIOVideoFrameRate(r.framerate)
       << ", format = " << StringFromHWIOVideoFormat(r.format) << " ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOAudioSettings &r) {
    os << "KRCHWIOAudioSettings:[ sampleRate = " << StringFromHWIOAudioSampleRate(r.sampleRate)
       << ", channels = " << StringFromHWIOAudioChannels(r.channels)
       << ", format = " << StringFromHWIOAudioFormat(r.format) << " ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOConfiguration &r) {
    os << "KRCHWIOConfiguration:[ \n";
    if (r.videoSettings) {
        os << ", videoSettings = ";
        DumpHWIO(os, r.videoSettings.Get());
        os << "\n";
    }
    if (r.audioSettings) {
        os << ", audioSettings = ";
        DumpHWIO(os, r.audioSettings.Get());
        os << "\n";
    }
    os << "] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOVideoAssignment &r) {
    os << "KRCHWIOVideoAssignment:[ assignmentType = " << StringFromHWIOVideoAssignmentType(r.assignmentType);
    if (!r.userGuid.IsEmpty()) os << ", userGuid = " << MaskFrontHalfForLog(r.userGuid);
    if (r.virtualInputID) os << ", virtualInputID = " << r.virtualInputID.Get();
    if (r.testSignalFrameRGB) os << ", testSignalFrameRGB = " << r.testSignalFrameRGB.Get();
    if (r.screenShare) os << ", screenShare = " << r.screenShare.Get();
    if (r.pinGroupScreen) os << ", pinGroupScreen = " << r.pinGroupScreen.Get();
    if (r.galleryPage) os << ", galleryPage = " << r.galleryPage.Get();
    if (r.galleryGrid)
        os << ", maxRows = " << r.galleryGrid.Get().maxRows << ", maxColumns = " << r.galleryGrid.Get().maxColumns;
    os << " ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOAudioAssignment &r) {
    os << "KRCHWIOAudioAssignment:[ , assign type = " << StringFromHWIOAudioAssignmentType(r.assignType);
    if (!r.userGuid.IsEmpty()) os << ", userGuid = " << MaskFrontHalfForLog(r.userGuid);
    if (r.virtualInputID) os << ", virtualInputID = " << r.virtualInputID.Get();
    os << " ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOAssignmentStatus &r) {
    os << "KRCHWIOAssignmentStatus:[ \n";
    if (r.videoAssignment) {
        os << "videoAssignment = ";
        DumpHWIO(os, r.videoAssignment.Get());
        os << "\n";
    }
    if (r.audioAssignment) {
        os << ", audioAssignment = ";
        DumpHWIO(os, r.audioAssignment.Get());
        os << "\n";
    }
    os << "] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOChannelInfo &r);
void DumpHWIO(DumpText &os, const KRCHWIODeviceInfo &r);

template <typename T> void DumpLines(DumpText &os, const std::vector<T> &items) {
    for (const auto &item : items) {
        DumpHWIO(os, item);
        os << "\n";
    }
}

void DumpHWIO(DumpText &os, const KRCHWIOChannelInfo &r) {
    os << "KRCHWIOChannelInfo:[ channel ID = " << r.channelID
       << ", modality = " << StringFromHWIOChannelModality(r.modality)
       << ", connectorType = " << StringFromHWIOChannelConnectorType(r.connectorType) << ", assignmentStatus = ";
    DumpHWIO(os, r.assignmentStatus);
    os << ", inputConfiguration = ";
    DumpHWIO(os, r.inputConfiguration);
    os << ", outputConfiguration = ";
    DumpHWIO(os, r.outputConfiguration);
    os << ", supportedInputVideoSettings =\n";
    DumpLines(os, r.supportedInputVideoSettings);
    os << ", supportedOutputVideoSettings =\n";
    DumpLines(os, r.supportedOutputVideoSettings);
    os << ", supportedInputAudioSettings =\n";
    DumpLines(os, r.supportedInputAudioSettings);
    os << ", supportedOutputAudioSettings =\n";
    DumpLines(os, r.supportedOutputAudioSettings);
    os << ", name = " << TextLengthNote(r.name)
       << ", videoConvertPreferenceType = " << StringFromHWIOVideoConvertPreferenceType(r.videoConvertPreferenceType)
       << "] ";
}

void DumpHWIO(DumpText &os, const KRCHWIODeviceInfo &r) {
    os << "KRCHWIODeviceInfo:[ device ID = " << r.deviceID
       << ", manufacturer = " << StringFromHWIODeviceManufacturer(r.manufacturer)
       << ", connectionType = " << StringFromHWIODeviceConnectionType(r.connectionType) << ", name = " << r.name
       << ", internalIdentifier = " << r.internalIdentifier << ", driverVersion = " << r.driverVersion
       << ", channelInfos = [\n";
    DumpLines(os, r.channelInfos);
    os << "] ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOInfo &r) {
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
    os << ", isServiceAvailable = " << DumpBool(r.isServiceAvailable)
       << ", isFeatureAllowed = " << DumpBool(r.isFeatureAllowed) << "] ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIODeviceConfiguration &r) {
    os << "KRCHWIODeviceConfiguration:[ modality = " << StringFromHWIOChannelModality(r.modality)
       << ", device ID = " << r.deviceID;
    if (r.channelID) os << ", channel ID = " << r.channelID.Get();
    os << ", configuration = ";
    DumpHWIO(os, r.configuration);
    os << " ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOAssignDeviceInfo &r) {
    os << "KRCHWIOAssignDeviceInfo:[ device ID = " << r.deviceID;
    if (r.channelID) os << ", channel ID = " << r.channelID.Get();
    os << ", assignmentStatus = ";
    DumpHWIO(os, r.assignmentStatus);
    os << " ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIODeviceUpdate &r) {
    os << "KRCHWIODeviceUpdate:[ eventType = " << StringFromHWIODeviceUpdateEventType(r.eventType) << ", deviceInfo : ";
    DumpHWIO(os, r.deviceInfo);
    os << " ] ";
}

void DumpHWIO(DumpText &os, const KRCHWIOVideoConvertPreference &r) {
    os << "KRCHWIOVideoConvertPreference:[ device ID = " << r.deviceID;
    if (r.channelID) os << ", channel ID = " << r.channelID.Get();
    os << ", preference type = " << StringFromHWIOVideoConvertPreferenceType(r.preferenceType) << "] ";
}

// reserve: about the size of a typical dump of the record (a channel with its formats is some 1,200 bytes).
template <typename R> std::ostream &WriteHWIODump(std::ostream &out, const R &r, size_t reserve) {
    DumpText text(out, reserve);
    DumpHWIO(text, r);
    return text.WriteTo(out);
}

} // namespace

std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoSettings &r) { return WriteHWIODump(os, r, 128); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOAudioSettings &r) { return WriteHWIODump(os, r, 128); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOConfiguration &r) { return WriteHWIODump(os, r, 256); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoAssignment &r) { return WriteHWIODump(os, r, 128); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOAudioAssignment &r) { return WriteHWIODump(os, r, 128); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOAssignmentStatus &r) { return WriteHWIODump(os, r, 256); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOChannelInfo &r) { return WriteHWIODump(os, r, 2048); }
std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceInfo &r) { return WriteHWIODump(os, r, 4096); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOInfo &r) { return WriteHWIODump(os, r, 4096); }
std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceConfiguration &r) { return WriteHWIODump(os, r, 512); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOAssignDeviceInfo &r) { return WriteHWIODump(os, r, 512); }
std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceUpdate &r) { return WriteHWIODump(os, r, 4096); }
std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoConvertPreference &r) { return WriteHWIODump(os, r, 128); }

} // namespace KRC
