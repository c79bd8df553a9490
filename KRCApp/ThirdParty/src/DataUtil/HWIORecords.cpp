#include "Internal/DataUtil/HWIORecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"

namespace KRCSDK {

namespace {

int32_t PresentOr(const Pmx::OptionalField<uint32_t> &value, int32_t fallback) {
    return value.has_value() ? static_cast<int32_t>(*value) : fallback;
}
int32_t PresentOr(const Pmx::OptionalField<int32_t> &value, int32_t fallback) {
    return value.has_value() ? *value : fallback;
}

} // namespace

HWIOVideoSettings FromKRCHWIOVideoSettings(const KRC::KRCHWIOVideoSettings &from) {
    HWIOVideoSettings to;
    to.resolution = FromKRCHWIOVideoResolution(from.resolution);
    to.frameRate = FromKRCHWIOVideoFrameRate(from.framerate);
    to.format = FromKRCHWIOVideoFormat(from.format);
    return to;
}

HWIOAudioSettings FromKRCHWIOAudioSettings(const KRC::KRCHWIOAudioSettings &from) {
    HWIOAudioSettings to;
    to.sampleRate = from.sampleRate != 0 ? 48000 : 0;
    to.channels = FromKRCHWIOAudioChannels(from.channels);
    to.format = from.format != 0 ? 1 : 0;
    return to;
}

HWIOConfiguration FromKRCHWIOConfiguration(const KRC::KRCHWIOConfiguration &from) {
    HWIOConfiguration to;
    if (from.videoSettings.has_value()) to.videoSettings = FromKRCHWIOVideoSettings(*from.videoSettings);
    if (from.audioSettings.has_value()) to.audioSettings = FromKRCHWIOAudioSettings(*from.audioSettings);
    return to;
}

HWIOVideoAssignment FromKRCHWIOVideoAssignment(const KRC::KRCHWIOVideoAssignment &from) {
    HWIOVideoAssignment to;
    to.assignmentType = FromKRCHWIOVideoAssignmentType(from.assignmentType);
    to.userGuid = ToText(from.userGuid);
    to.virtualInputID = PresentOr(from.virtualInputID, 0);
    to.testSignalFrameRGB = PresentOr(from.testSignalFrameRGB, 0);
    to.screenShare = PresentOr(from.screenShare, 0);
    to.pinGroupScreen = PresentOr(from.pinGroupScreen, 0);
    to.galleryPage = PresentOr(from.galleryPage, 0);
    if (from.galleryGrid.has_value()) {
        to.maxRows = static_cast<int32_t>(from.galleryGrid->maxRows);
        to.maxColumns = static_cast<int32_t>(from.galleryGrid->maxColumns);
    }
    return to;
}

HWIOAudioAssignment FromKRCHWIOAudioAssignment(const KRC::KRCHWIOAudioAssignment &from) {
    HWIOAudioAssignment to;
    to.assignmentType = FromKRCHWIOAudioAssignmentType(from.assignType);
    to.userGuid = ToText(from.userGuid);
    to.virtualInputID = PresentOr(from.virtualInputID, 0);
    return to;
}

HWIOAssignmentStatus FromKRCHWIOAssignmentStatus(const KRC::KRCHWIOAssignmentStatus &from) {
    HWIOAssignmentStatus to;
    if (from.videoAssignment.has_value()) to.videoAssignment = FromKRCHWIOVideoAssignment(*from.videoAssignment);
    if (from.audioAssignment.has_value()) to.audioAssignment = FromKRCHWIOAudioAssignment(*from.audioAssignment);
    return to;
}

HWIOChannelInfo FromKRCHWIOChannelInfo(const KRC::KRCHWIOChannelInfo &from) {
    using V = KRC::KRCHWIOVideoSettings;
    using A = KRC::KRCHWIOAudioSettings;
    HWIOChannelInfo to;
    to.channelID = static_cast<int32_t>(from.channelID);
    to.modality = FromKRCHWIOChannelModality(from.modality);
    to.connectorType = FromKRCHWIOChannelConnectorType(from.connectorType);
    to.assignmentStatus = FromKRCHWIOAssignmentStatus(from.assignmentStatus);
    to.inputConfiguration = FromKRCHWIOConfiguration(from.inputConfiguration);
    to.outputConfiguration = FromKRCHWIOConfiguration(from.outputConfiguration);
    to.supportedInputVideoSettings = ConvertAll<HWIOVideoSettings, V>(from.supportedInputVideoSettings);
    to.supportedOutputVideoSettings = ConvertAll<HWIOVideoSettings, V>(from.supportedOutputVideoSettings);
    to.supportedInputAudioSettings = ConvertAll<HWIOAudioSettings, A>(from.supportedInputAudioSettings);
    to.supportedOutputAudioSettings = ConvertAll<HWIOAudioSettings, A>(from.supportedOutputAudioSettings);
    to.name = ToText(from.name);
    to.videoConvertPreferenceType = FromKRCHWIOVideoConvertPreferenceType(from.videoConvertPreferenceType);
    return to;
}

HWIODeviceInfo FromKRCHWIODeviceInfo(const KRC::KRCHWIODeviceInfo &from) {
    HWIODeviceInfo to;
    to.deviceID = static_cast<int32_t>(from.deviceID);
    to.manufacturer = FromKRCHWIODeviceManufacturer(from.manufacturer);
    to.connectionType = FromKRCHWIODeviceConnectionType(from.connectionType);
    to.name = ToText(from.name);
    to.internalIdentifier = ToText(from.internalIdentifier);
    to.driverVersion = ToText(from.driverVersion);
    to.channelInfos = ConvertAll<HWIOChannelInfo, KRC::KRCHWIOChannelInfo>(from.channelInfos);
    return to;
}

HWIOInfo FromKRCHWIOInfo(const KRC::KRCHWIOInfo &from) {
    HWIOInfo to;
    to.virtualVideoInputIDs.assign(from.virtualVideoInputIDs.begin(), from.virtualVideoInputIDs.end());
    to.virtualAudioInputIDs.assign(from.virtualAudioInputIDs.begin(), from.virtualAudioInputIDs.end());
    to.deviceInfos = ConvertAll<HWIODeviceInfo, KRC::KRCHWIODeviceInfo>(from.deviceInfos);
    to.isServiceAvailable = from.isServiceAvailable != 0;
    to.isFeatureAllowed = from.isFeatureAllowed != 0;
    return to;
}

HWIODeviceUpdate FromKRCHWIODeviceUpdate(const KRC::KRCHWIODeviceUpdate &from) {
    HWIODeviceUpdate to;
    to.eventType = FromKRCHWIODeviceUpdateEventType(from.eventType);
    to.deviceInfo = FromKRCHWIODeviceInfo(from.deviceInfo);
    return to;
}

HWIODeviceConfiguration FromKRCHWIODeviceConfiguration(const KRC::KRCHWIODeviceConfiguration &from) {
    HWIODeviceConfiguration to;
    to.modality = FromKRCHWIOChannelModality(from.modality);
    to.deviceID = from.deviceID;
    to.channelID = PresentOr(from.channelID, -1);
    to.configuration = FromKRCHWIOConfiguration(from.configuration);
    return to;
}

HWIOAssignDeviceInfo FromKRCHWIOAssignDeviceInfo(const KRC::KRCHWIOAssignDeviceInfo &from) {
    HWIOAssignDeviceInfo to;
    to.deviceID = from.deviceID;
    to.channelID = PresentOr(from.channelID, -1);
    to.assignmentStatus = FromKRCHWIOAssignmentStatus(from.assignmentStatus);
    return to;
}

HWIOVideoConvertPreference FromKRCHWIOVideoConvertPreference(const KRC::KRCHWIOVideoConvertPreference &from) {
    HWIOVideoConvertPreference to;
    to.deviceID = from.deviceID;
    to.channelID = PresentOr(from.channelID, -1);
    to.preferenceType = FromKRCHWIOVideoConvertPreferenceType(from.preferenceType);
    return to;
}

// Public to core ---------------------------------------------------------------------------

namespace {

template <typename E> E As(int32_t value) { return static_cast<E>(value); }
uint32_t Unsigned(int32_t value) { return static_cast<uint32_t>(value); }

} // namespace

KRC::KRCHWIOVideoSettings ToKRCHWIOVideoSettings(const HWIOVideoSettings &from) {
    KRC::KRCHWIOVideoSettings to;
    to.resolution = As<KRC::KRCHWIOVideoResolution>(ToKRCHWIOVideoResolution(from.resolution));
    to.framerate = As<KRC::KRCHWIOVideoFrameRate>(ToKRCHWIOVideoFrameRate(from.frameRate));
    to.format = As<KRC::KRCHWIOVideoFormat>(ToKRCHWIOVideoFormat(from.format));
    return to;
}

KRC::KRCHWIOAudioSettings ToKRCHWIOAudioSettings(const HWIOAudioSettings &from) {
    KRC::KRCHWIOAudioSettings to;
    to.sampleRate = As<KRC::KRCHWIOAudioSampleRate>(from.sampleRate != 0 ? 48000 : 0);
    to.channels = As<KRC::KRCHWIOAudioChannels>(ToKRCHWIOAudioChannels(from.channels));
    to.format = As<KRC::KRCHWIOAudioFormat>(from.format != 0 ? 1 : 0);
    return to;
}

KRC::KRCHWIOConfiguration ToKRCHWIOConfiguration(const HWIOConfiguration &from) {
    KRC::KRCHWIOConfiguration to;
    to.videoSettings = ToKRCHWIOVideoSettings(from.videoSettings);
    to.audioSettings = ToKRCHWIOAudioSettings(from.audioSettings);
    return to;
}

KRC::KRCHWIODeviceConfiguration ToKRCHWIODeviceConfiguration(const HWIODeviceConfiguration &from) {
    KRC::KRCHWIODeviceConfiguration to;
    to.modality = As<KRC::KRCHWIOChannelModality>(ToKRCHWIOChannelModality(from.modality));
    to.deviceID = from.deviceID;
    if (from.channelID >= 0) to.channelID = from.channelID;
    to.configuration = ToKRCHWIOConfiguration(from.configuration);
    return to;
}

KRC::KRCHWIOVideoAssignment ToKRCHWIOVideoAssignment(const HWIOVideoAssignment &from) {
    KRC::KRCHWIOVideoAssignment to;
    const int32_t type = ToKRCHWIOVideoAssignmentType(from.assignmentType);
    to.assignmentType = As<KRC::KRCHWIOVideoAssignmentType>(type);
    // Only the payload of the type travels.
    switch (type) {
    case 1:
        to.userGuid = convert<Pmx::CStringT<char>, std::string>(from.userGuid);
        break;
    case 2:
        to.virtualInputID = Unsigned(from.virtualInputID);
        break;
    case 3:
        to.testSignalFrameRGB = Unsigned(from.testSignalFrameRGB);
        break;
    case 4:
        to.screenShare = Unsigned(from.screenShare);
        break;
    case 6:
        to.pinGroupScreen = Unsigned(from.pinGroupScreen);
        break;
    case 8:
        to.galleryPage = Unsigned(from.galleryPage);
        to.galleryGrid = KRC::KRCHWIOGalleryGrid{Unsigned(from.maxRows), Unsigned(from.maxColumns)};
        break;
    default:
        break;
    }
    return to;
}

KRC::KRCHWIOAudioAssignment ToKRCHWIOAudioAssignment(const HWIOAudioAssignment &from) {
    KRC::KRCHWIOAudioAssignment to;
    const int32_t type = ToKRCHWIOAudioAssignmentType(from.assignmentType);
    to.assignType = As<KRC::KRCHWIOAudioAssignmentType>(type);
    if (type == 1) to.userGuid = convert<Pmx::CStringT<char>, std::string>(from.userGuid);
    if (type == 2) to.virtualInputID = Unsigned(from.virtualInputID);
    return to;
}

KRC::KRCHWIOAssignmentStatus ToKRCHWIOAssignmentStatus(const HWIOAssignmentStatus &from) {
    KRC::KRCHWIOAssignmentStatus to;
    to.videoAssignment = ToKRCHWIOVideoAssignment(from.videoAssignment);
    to.audioAssignment = ToKRCHWIOAudioAssignment(from.audioAssignment);
    return to;
}

KRC::KRCHWIOAssignDeviceInfo ToKRCHWIOAssignDeviceInfo(const HWIOAssignDeviceInfo &from) {
    KRC::KRCHWIOAssignDeviceInfo to;
    to.deviceID = from.deviceID;
    if (from.channelID >= 0) to.channelID = from.channelID;
    to.assignmentStatus = ToKRCHWIOAssignmentStatus(from.assignmentStatus);
    return to;
}

KRC::KRCHWIOVideoConvertPreference ToKRCHWIOVideoConvertPreference(const HWIOVideoConvertPreference &from) {
    KRC::KRCHWIOVideoConvertPreference to;
    to.deviceID = from.deviceID;
    if (from.channelID >= 0) to.channelID = from.channelID;
    to.preferenceType =
        As<KRC::KRCHWIOVideoConvertPreferenceType>(ToKRCHWIOVideoConvertPreferenceType(from.preferenceType));
    return to;
}

template <>
HWIOVideoSettings convert<HWIOVideoSettings, KRC::KRCHWIOVideoSettings>(const KRC::KRCHWIOVideoSettings &f) {
    return FromKRCHWIOVideoSettings(f);
}
template <>
HWIOAudioSettings convert<HWIOAudioSettings, KRC::KRCHWIOAudioSettings>(const KRC::KRCHWIOAudioSettings &f) {
    return FromKRCHWIOAudioSettings(f);
}
template <> HWIOChannelInfo convert<HWIOChannelInfo, KRC::KRCHWIOChannelInfo>(const KRC::KRCHWIOChannelInfo &f) {
    return FromKRCHWIOChannelInfo(f);
}
template <> HWIODeviceInfo convert<HWIODeviceInfo, KRC::KRCHWIODeviceInfo>(const KRC::KRCHWIODeviceInfo &f) {
    return FromKRCHWIODeviceInfo(f);
}

} // namespace KRCSDK
