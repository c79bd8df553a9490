/*
 * Models the cards as a tree: HWIOInfo holds devices, a device holds its channels, and a channel
 * holds its assignment, its configurations and the settings it supports. The remaining records
 * travel alone, carrying a device event or a configuration, assignment or preference, and refer to
 * the tree by deviceID and channelID. All of it is held by value, so a copied HWIOInfo is an
 * independent snapshot. Enum values are stored as int32_t, with the enum named beside the field.
 */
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

// What a channel can do: take a signal in, play one out, or both.
enum HWIOChannelModality : int32_t {
    // The values work as bits: InputAndOutput (3) is Input (1) | Output (2), so modality &
    // HWIOChannelModalityInput holds for 1 and 3. Comparing for equality with Input would miss the
    // channels that do both.
    HWIOChannelModalityNone = 0,
    HWIOChannelModalityInput = 1,
    HWIOChannelModalityOutput = 2,
    HWIOChannelModalityInputAndOutput = 3,
};

enum HWIOChannelConnectorType : int32_t {
    HWIOChannelConnectorTypeUnspecified = 0,
    HWIOChannelConnectorTypeSDI = 1,
    HWIOChannelConnectorTypeHDMI = 2,
    HWIOChannelConnectorTypeEthernet = 3,
};

enum HWIOVideoResolution : int32_t {
    HWIOVideoResolutionUnspecified = 0,
    HWIOVideoResolution720p = 1,
    HWIOVideoResolution1080p = 2,
    HWIOVideoResolution2160p = 3,
};

// Frames per second; 4 is 60 and 5 is 50.
enum HWIOVideoFrameRate : int32_t {
    HWIOVideoFrameRateUnspecified = 0,
    HWIOVideoFrameRate25 = 1,
    HWIOVideoFrameRate29_97 = 2,
    HWIOVideoFrameRate30 = 3,
    // Sorting or comparing by number gives the wrong order from here on: 50 fps (5) ranks above 60
    // fps (4), and 59.94 (6) above both. Map to the real rate first.
    HWIOVideoFrameRate60 = 4,
    HWIOVideoFrameRate50 = 5,
    HWIOVideoFrameRate59_94 = 6,
};

// The value is the rate in hertz.
enum HWIOAudioSampleRate : int32_t {
    HWIOAudioSampleRateUnspecified = 0,
    HWIOAudioSampleRate48000 = 48000,
};

// The value is the channel count.
enum HWIOAudioChannels : int32_t {
    HWIOAudioChannelsUnspecified = 0,
    HWIOAudioChannels1 = 1,
    HWIOAudioChannels2 = 2,
    HWIOAudioChannels4 = 4,
    HWIOAudioChannels8 = 8,
    HWIOAudioChannels16 = 16,
    HWIOAudioChannels32 = 32,
};

enum HWIOAudioFormat : int32_t {
    HWIOAudioFormatUnspecified = 0,
    // A sample takes 2 bytes and a frame holds one sample per channel, so stereo at 48000 Hz needs
    // 48000 * 2 * 2 = 192000 bytes per second.
    HWIOAudioFormatPCM16Interleaved = 1, // linear PCM, 16 bits, interleaved
};

enum HWIOVideoAssignmentType : int32_t {
    HWIOVideoAssignmentTypeUnassigned = 0,
    HWIOVideoAssignmentTypeOutputFromUser = 1,
    HWIOVideoAssignmentTypeInputToVirtualInput = 2,
    HWIOVideoAssignmentTypeOutputTestSignal = 3,
    HWIOVideoAssignmentTypeOutputScreenShare = 4,
    HWIOVideoAssignmentTypeOutputActiveSpeaker = 5,
    HWIOVideoAssignmentTypeOutputPinGroup = 6,
    HWIOVideoAssignmentTypeOutputSpotlightGroup = 7,
    HWIOVideoAssignmentTypeOutputGalleryView = 8,
};

// Agrees with HWIOVideoAssignmentType up to 2 and then parts from it: 3 is mixed minus here and a
// test signal there. Read a stored number with the enum of its own record.
enum HWIOAudioAssignmentType : int32_t {
    HWIOAudioAssignmentTypeUnassigned = 0,
    HWIOAudioAssignmentTypeOutputFromUser = 1,
    HWIOAudioAssignmentTypeInputToVirtualInput = 2,
    HWIOAudioAssignmentTypeOutputMixedMinus = 3,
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

// One flat record serves all assignment types, so read assignmentType first. The other numbers
// start at 0, and a 0 alone does not show whether a field was filled.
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

// Picture and sound are assigned separately, so a channel can have a video assignment while its
// audio stays unassigned.
struct HWIOAssignmentStatus {
    HWIOVideoAssignment videoAssignment;
    HWIOAudioAssignment audioAssignment;
};

// Input and output each have their own current configuration and lists of supported settings;
// modality says which direction applies. Video and audio settings are listed separately, so the
// lists do not say which pairs work together.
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

// Both flags start false, so empty lists in an unfilled record come with "not available" and "not
// allowed". Look at the flags before taking an empty deviceInfos to mean that no card is fitted.
struct HWIOInfo {
    std::vector<int32_t> virtualVideoInputIDs;
    std::vector<int32_t> virtualAudioInputIDs;
    std::vector<HWIODeviceInfo> deviceInfos;
    bool isServiceAvailable = false;
    bool isFeatureAllowed = false;
};

// An unfilled record reads as "device added" with device 0, because 0 is a real event; set
// eventType explicitly.
struct HWIODeviceUpdate {
    int32_t eventType = 0; // HWIODeviceUpdateEventType
    HWIODeviceInfo deviceInfo;
};

// Carries one configuration, where HWIOChannelInfo keeps one for each direction, so modality has
// to tell which is meant. It starts at None, which names no direction.
struct HWIODeviceConfiguration {
    int32_t modality = 0; // HWIOChannelModality
    int32_t deviceID = 0;
    int32_t channelID = -1; // -1: the whole device
    HWIOConfiguration configuration;
};

// Carries the video and the audio assignment together, with no mark for "leave as it is": a half
// that is not filled in says Unassigned. Copy the current status first when only one half is to
// change.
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
