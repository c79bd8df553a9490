#pragma once
// HWIO (capture and playout cards) records: devices, channels, formats and assignments.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCProAVEnums.h"

namespace KRC {

// What one HWIO report converts at the outside: 16 channels a device (what the outputs of a card are shown and
// assigned by) and 64 devices (a room's capture and playout cards, many times over). The room's message is bounded
// only by its frame, which could otherwise carry tens of thousands of either.
constexpr int kMostHWIOChannelsPerDevice = 16;
constexpr int kMostHWIODevices = 64;

struct KRCHWIOVideoSettings {
    KRCHWIOVideoResolution resolution{};
    KRCHWIOVideoFrameRate framerate{};
    KRCHWIOVideoFormat format{};
};

struct KRCHWIOAudioSettings {
    KRCHWIOAudioSampleRate sampleRate{};
    KRCHWIOAudioChannels channels{};
    KRCHWIOAudioFormat format{};
};

// The configured format of one direction of a channel.
struct KRCHWIOConfiguration {
    Pmx::OptionalField<KRCHWIOVideoSettings> videoSettings;
    Pmx::OptionalField<KRCHWIOAudioSettings> audioSettings;
};

// Rows and columns of a gallery-view assignment; present or absent together.
struct KRCHWIOGalleryGrid {
    uint32_t maxRows = 0;
    uint32_t maxColumns = 0;
};

// What a video channel carries. Payload by type: 1 userGuid, 2 virtualInputID, 3 testSignalFrameRGB,
// 4 screenShare, 6 pinGroupScreen, 8 galleryPage and galleryGrid; 0, 5 and 7 none.
struct KRCHWIOVideoAssignment {
    KRCHWIOVideoAssignmentType assignmentType{};
    Pmx::CStringT<char> userGuid;
    Pmx::OptionalField<uint32_t> virtualInputID;
    Pmx::OptionalField<uint32_t> testSignalFrameRGB;
    Pmx::OptionalField<uint32_t> screenShare;
    Pmx::OptionalField<uint32_t> pinGroupScreen;
    Pmx::OptionalField<uint32_t> galleryPage;
    Pmx::OptionalField<KRCHWIOGalleryGrid> galleryGrid;
};

// What an audio channel carries. Payload by type: 1 userGuid, 2 virtualInputID, 3 none.
struct KRCHWIOAudioAssignment {
    KRCHWIOAudioAssignmentType assignType{};
    Pmx::CStringT<char> userGuid;
    Pmx::OptionalField<uint32_t> virtualInputID;
};

struct KRCHWIOAssignmentStatus {
    Pmx::OptionalField<KRCHWIOVideoAssignment> videoAssignment;
    Pmx::OptionalField<KRCHWIOAudioAssignment> audioAssignment;
};

// One connector of a device.
struct KRCHWIOChannelInfo {
    uint32_t channelID = 0;
    KRCHWIOChannelModality modality{};
    KRCHWIOChannelConnectorType connectorType{};
    KRCHWIOAssignmentStatus assignmentStatus;
    KRCHWIOConfiguration inputConfiguration;
    KRCHWIOConfiguration outputConfiguration;
    std::vector<KRCHWIOVideoSettings> supportedInputVideoSettings;
    std::vector<KRCHWIOVideoSettings> supportedOutputVideoSettings;
    std::vector<KRCHWIOAudioSettings> supportedInputAudioSettings;
    std::vector<KRCHWIOAudioSettings> supportedOutputAudioSettings;
    Pmx::CStringT<char> name;
    KRCHWIOVideoConvertPreferenceType videoConvertPreferenceType{};
};

// One card.
struct KRCHWIODeviceInfo {
    uint32_t deviceID = 0;
    KRCHWIODeviceManufacturer manufacturer{};
    KRCHWIODeviceConnectionType connectionType{};
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> internalIdentifier;
    Pmx::CStringT<char> driverVersion;
    std::vector<KRCHWIOChannelInfo> channelInfos;
};

// The room's whole HWIO state.
struct KRCHWIOInfo {
    std::vector<uint32_t> virtualVideoInputIDs;
    std::vector<uint32_t> virtualAudioInputIDs;
    std::vector<KRCHWIODeviceInfo> deviceInfos;
    int32_t isServiceAvailable = 0;
    int32_t isFeatureAllowed = 0;
};

// A request to configure one device, or one channel of it when channelID is present.
struct KRCHWIODeviceConfiguration {
    KRCHWIOChannelModality modality{};
    int32_t deviceID = 0;
    Pmx::OptionalField<int32_t> channelID;
    KRCHWIOConfiguration configuration;
};

// A request to assign one device or channel.
struct KRCHWIOAssignDeviceInfo {
    int32_t deviceID = 0;
    Pmx::OptionalField<int32_t> channelID;
    KRCHWIOAssignmentStatus assignmentStatus;
};

// A device added, removed or changed.
struct KRCHWIODeviceUpdate {
    KRCHWIODeviceUpdateEventType eventType{};
    KRCHWIODeviceInfo deviceInfo;
};

// Which side converts video formats for a device or channel.
struct KRCHWIOVideoConvertPreference {
    int32_t deviceID = 0;
    Pmx::OptionalField<int32_t> channelID;
    KRCHWIOVideoConvertPreferenceType preferenceType{};
};

std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoSettings &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOAudioSettings &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOConfiguration &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoAssignment &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOAudioAssignment &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOAssignmentStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOChannelInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceConfiguration &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOAssignDeviceInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIODeviceUpdate &r);
std::ostream &operator<<(std::ostream &os, const KRCHWIOVideoConvertPreference &r);

} // namespace KRC
