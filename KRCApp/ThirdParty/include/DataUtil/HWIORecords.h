#pragma once
// Public records of the room's hardware inputs and outputs (capture and playout cards, their video
// and audio channels, assignments and configurations).

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

// How a capture or playout card is attached to the room's computer.
enum HWIODeviceConnectionType : int32_t {
    HWIODeviceConnectionTypeUnspecified = 0,
    HWIODeviceConnectionTypeThunderbolt = 1,
    HWIODeviceConnectionTypePcie = 2,
    HWIODeviceConnectionTypeUSB = 3,
};

struct HWIOVideoSettings {
    int32_t resolution = 0; // HWIOVideoResolution
    int32_t frameRate = 0;  // HWIOVideoFrameRate
    int32_t format = 0;     // HWIOVideoFormat
};

struct HWIOAudioSettings {
    int32_t sampleRate = 0; // HWIOAudioSampleRate: 0 unspecified, else 48000
    int32_t channels = 0;   // HWIOAudioChannels
    int32_t format = 0;     // HWIOAudioFormat
};

struct HWIOConfiguration {
    HWIOVideoSettings videoSettings;
    HWIOAudioSettings audioSettings;
};

struct HWIOVideoAssignment {
    int32_t assignmentType = 0; // HWIOVideoAssignmentType
    std::string userGuid;
    int32_t virtualInputID = 0;
    int32_t testSignalFrameRGB = 0;
    int32_t screenShare = 0;
    int32_t pinGroupScreen = 0;
    int32_t galleryPage = 0;
    int32_t maxRows = 0;
    int32_t maxColumns = 0;
};

struct HWIOAudioAssignment {
    int32_t assignmentType = 0; // HWIOAudioAssignmentType
    std::string userGuid;
    int32_t virtualInputID = 0;
};

struct HWIOAssignmentStatus {
    HWIOVideoAssignment videoAssignment;
    HWIOAudioAssignment audioAssignment;
};

struct HWIOChannelInfo {
    int32_t channelID = 0;
    int32_t modality = 0;      // HWIOChannelModality
    int32_t connectorType = 0; // HWIOChannelConnectorType
    HWIOAssignmentStatus assignmentStatus;
    HWIOConfiguration inputConfiguration;
    HWIOConfiguration outputConfiguration;
    std::vector<HWIOVideoSettings> supportedInputVideoSettings;
    std::vector<HWIOVideoSettings> supportedOutputVideoSettings;
    std::vector<HWIOAudioSettings> supportedInputAudioSettings;
    std::vector<HWIOAudioSettings> supportedOutputAudioSettings;
    std::string name;
    int32_t videoConvertPreferenceType = -1; // HWIOVideoConvertPreferenceType
};

struct HWIODeviceInfo {
    int32_t deviceID = 0;
    int32_t manufacturer = 0;   // HWIODeviceManufacturer
    int32_t connectionType = 0; // HWIODeviceConnectionType
    std::string name;
    std::string internalIdentifier;
    std::string driverVersion;
    std::vector<HWIOChannelInfo> channelInfos;
};

struct HWIOInfo {
    std::vector<int32_t> virtualVideoInputIDs;
    std::vector<int32_t> virtualAudioInputIDs;
    std::vector<HWIODeviceInfo> deviceInfos;
    bool isServiceAvailable = false;
    bool isFeatureAllowed = false;
};

struct HWIODeviceUpdate {
    int32_t eventType = 0; // HWIODeviceUpdateEventType
    HWIODeviceInfo deviceInfo;
};

struct HWIODeviceConfiguration {
    int32_t modality = 0; // HWIOChannelModality
    int32_t deviceID = 0;
    int32_t channelID = -1; // -1: the whole device
    HWIOConfiguration configuration;
};

struct HWIOAssignDeviceInfo {
    int32_t deviceID = 0;
    int32_t channelID = -1; // -1: the whole device
    HWIOAssignmentStatus assignmentStatus;
};

struct HWIOVideoConvertPreference {
    int32_t deviceID = 0;
    int32_t channelID = -1;      // -1: the whole device
    int32_t preferenceType = -1; // HWIOVideoConvertPreferenceType
};

} // namespace KRCSDK
