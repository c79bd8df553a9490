/*
 * Fixes the numbers of the professional-AV settings, requests and reports, and declares a text
 * function beside each enum except KRCHWIODeviceEventType. All enums are unscoped over int32_t, so
 * a received number without a name can be held and printed, and the enumerators need their long
 * prefixes to stay unique within the namespace. Four enums use -1 for unknown and make 0 a real
 * choice, so zero-initialising one of those selects something. Numbers of similar enums do not
 * match and must be mapped by name.
 */
#pragma once
// NDI, HWIO and network-audio output enumerations and their log texts.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>

namespace KRC {

// Says which NDI setting a change is about; the value names the setting only and carries no new
// resolution, rate or count.
enum KRCNDIUsageSettingsAction : int32_t {
    KRCNDIUsageSettingsActionSetResolution = 0,
    KRCNDIUsageSettingsActionSetFrameRate = 1,
    KRCNDIUsageSettingsActionEnablePreMeetingNDI = 2,
    KRCNDIUsageSettingsActionSetOutputCount = 3,
};
Pmx::CStringT<char> StringFromKRCNDIUsageSettingsAction(KRCNDIUsageSettingsAction value);

// 0 is the real choice 360P, so an unset field has to be -1 explicitly. KRCHWIOVideoResolution
// agrees on 1 and 2 but uses 0 for unspecified, so a cast between them goes wrong at 0.
enum KRCNDIResolution : int32_t {
    KRCNDIResolutionUnknown = -1,
    KRCNDIResolution360P = 0,
    KRCNDIResolution720P = 1,
    KRCNDIResolution1080P = 2,
};
Pmx::CStringT<char> StringFromKRCNDIResolution(KRCNDIResolution value);

// The number decides which other fields of a KRCNDISource matter: its dump prints the share source
// ID only for type 3.
enum KRCNDISourceType : int32_t {
    KRCNDISourceTypeNone = 0,
    KRCNDISourceTypeActiveSpeaker = 1,
    KRCNDISourceTypeUser = 2,
    KRCNDISourceTypeShare = 3,
    KRCNDISourceTypePinGroup = 4,
    KRCNDISourceTypeSpotlightGroup = 5,
    KRCNDISourceTypeGallery = 6,
};
Pmx::CStringT<char> StringFromKRCNDISourceType(KRCNDISourceType value);
// The word of a known source type (as StringFromKRCNDISourceType gives it), null for any other value.
const char *KRCNDISourceTypeWord(KRCNDISourceType value);

// 0 is a named "none" here, so a zeroed value asks for no action, unlike in
// KRCNDIUsageSettingsAction, where 0 sets the resolution.
enum KRCNDIUsageAction : int32_t {
    KRCNDIUsageActionNone = 0,
    KRCNDIUsageActionPinNDI = 1,
    KRCNDIUsageActionUnpinNDI = 2,
    KRCNDIUsageActionPersistNDIList = 3,
};
Pmx::CStringT<char> StringFromKRCNDIUsageAction(KRCNDIUsageAction value);

// Numbers run in ascending order of rate from 0. KRCHWIOVideoFrameRate numbers the same rates
// differently: 3 is 50 frames here and 30 there.
enum KRCNDIFrameRate : int32_t {
    KRCNDIFrameRateUnknown = -1,
    KRCNDIFrameRate25FPS = 0,
    KRCNDIFrameRate29_97FPS = 1,
    KRCNDIFrameRate30FPS = 2,
    KRCNDIFrameRate50FPS = 3,
    KRCNDIFrameRate59_94FPS = 4,
    KRCNDIFrameRate60FPS = 5,
};
Pmx::CStringT<char> StringFromKRCNDIFrameRate(KRCNDIFrameRate value);

// The request types of an HWIO device request (the wire numbers); also what an HWIO report answers.
enum KRCHWIODeviceEventType : int32_t {
    // As 0 is a request of its own, a zeroed event type reads as a device listing.
    KRCHWIODeviceEventTypeListDevices = 0,
    KRCHWIODeviceEventTypeConfigureDevice = 1,
    KRCHWIODeviceEventTypeAssignDevice = 2,
    // Says only that some device changed; what happened to it is told by
    // KRCHWIODeviceUpdateEventType.
    KRCHWIODeviceEventTypeDeviceUpdate = 3,
    KRCHWIODeviceEventTypeServiceStatus = 4,
    KRCHWIODeviceEventTypeVideoConvertPreference = 5,
};

// 0 is success, so any nonzero value is a failure, including numbers between 7 and 255 that have
// no name.
enum KRCHWIODeviceResult : int32_t {
    KRCHWIODeviceResultSuccess = 0,
    KRCHWIODeviceResultInvalidDeviceID = 1,
    KRCHWIODeviceResultInvalidChannelID = 2,
    KRCHWIODeviceResultInvalidConfiguration = 3,
    KRCHWIODeviceResultInvalidAssignment = 4,
    KRCHWIODeviceResultDeviceInaccessible = 5,
    KRCHWIODeviceResultServiceUnavailable = 6,
    KRCHWIODeviceResultOperationNotAllowed = 7,
    KRCHWIODeviceResultUnknownError = 255,
};
Pmx::CStringT<char> StringFromHWIODeviceResult(KRCHWIODeviceResult value);

// The numbers combine as bits, 1 for input and 2 for output, so 1 | 2 gives 3, input and output.
// Renumbering would break that relation.
enum KRCHWIOChannelModality : int32_t {
    KRCHWIOChannelModalityNone = 0,
    KRCHWIOChannelModalityInput = 1,
    KRCHWIOChannelModalityOutput = 2,
    KRCHWIOChannelModalityInputAndOutput = 3,
};
Pmx::CStringT<char> StringFromHWIOChannelModality(KRCHWIOChannelModality value);

// There is no neutral value: 0 already means a device was added.
enum KRCHWIODeviceUpdateEventType : int32_t {
    KRCHWIODeviceUpdateEventTypeDeviceAdded = 0,
    KRCHWIODeviceUpdateEventTypeDeviceRemoved = 1,
    KRCHWIODeviceUpdateEventTypeDeviceChanged = 2,
};
Pmx::CStringT<char> StringFromHWIODeviceUpdateEventType(KRCHWIODeviceUpdateEventType value);

enum KRCHWIOVideoResolution : int32_t {
    KRCHWIOVideoResolutionUnspecified = 0,
    KRCHWIOVideoResolution720p = 1,
    KRCHWIOVideoResolution1080p = 2,
    KRCHWIOVideoResolution2160p = 3,
};
Pmx::CStringT<char> StringFromHWIOVideoResolution(KRCHWIOVideoResolution value);

// Not sorted by rate: 50 and 59.94 follow 60 as 5 and 6. Comparing two values with < therefore
// does not compare their rates.
enum KRCHWIOVideoFrameRate : int32_t {
    KRCHWIOVideoFrameRateUnspecified = 0,
    KRCHWIOVideoFrameRate25fps = 1,
    KRCHWIOVideoFrameRate29_97fps = 2,
    KRCHWIOVideoFrameRate30fps = 3,
    KRCHWIOVideoFrameRate60fps = 4,
    KRCHWIOVideoFrameRate50fps = 5,
    KRCHWIOVideoFrameRate59_94fps = 6,
};
Pmx::CStringT<char> StringFromHWIOVideoFrameRate(KRCHWIOVideoFrameRate value);

enum KRCHWIOVideoFormat : int32_t {
    KRCHWIOVideoFormatUnspecified = 0,
    KRCHWIOVideoFormatYUV420Limited = 1,
    KRCHWIOVideoFormatYUV422UYVYLimited = 2,
};
Pmx::CStringT<char> StringFromHWIOVideoFormat(KRCHWIOVideoFormat value);

// Only the unspecified value is named; other numbers can be held through the int32_t base and
// print by number.
enum KRCHWIOAudioSampleRate : int32_t {
    KRCHWIOAudioSampleRateUnspecified = 0,
};
Pmx::CStringT<char> StringFromHWIOAudioSampleRate(KRCHWIOAudioSampleRate value);

// Each number is the channel count itself, so the gaps are deliberate and the value can serve
// directly as a count, with 0 for unspecified.
enum KRCHWIOAudioChannels : int32_t {
    KRCHWIOAudioChannelsUnspecified = 0,
    KRCHWIOAudioChannelsMono = 1,
    KRCHWIOAudioChannelsStereo = 2,
    KRCHWIOAudioChannelsFour = 4,
    KRCHWIOAudioChannelsEight = 8,
    KRCHWIOAudioChannelsSixteen = 16,
    KRCHWIOAudioChannelsThirtyTwo = 32,
};
Pmx::CStringT<char> StringFromHWIOAudioChannels(KRCHWIOAudioChannels value);

enum KRCHWIOAudioFormat : int32_t {
    KRCHWIOAudioFormatUnspecified = 0,
    KRCHWIOAudioFormatLinearPCM16BitInterleaved = 1,
};
Pmx::CStringT<char> StringFromHWIOAudioFormat(KRCHWIOAudioFormat value);

// Numbers 0 to 2 agree with KRCHWIOAudioAssignmentType; from 3 on the two lists differ.
enum KRCHWIOVideoAssignmentType : int32_t {
    KRCHWIOVideoAssignmentTypeUnassigned = 0,
    KRCHWIOVideoAssignmentTypeOutputFromUser = 1,
    KRCHWIOVideoAssignmentTypeInputToVirtualInput = 2,
    KRCHWIOVideoAssignmentTypeOutputTestSignal = 3,
    KRCHWIOVideoAssignmentTypeOutputScreenShare = 4,
    KRCHWIOVideoAssignmentTypeOutputActiveSpeaker = 5,
    KRCHWIOVideoAssignmentTypeOutputPinGroup = 6,
    KRCHWIOVideoAssignmentTypeOutputSpotlightGroup = 7,
    KRCHWIOVideoAssignmentTypeOutputGalleryView = 8,
};
Pmx::CStringT<char> StringFromHWIOVideoAssignmentType(KRCHWIOVideoAssignmentType value);

// An audio 3 is the mixed-minus output, which has no video counterpart.
enum KRCHWIOAudioAssignmentType : int32_t {
    KRCHWIOAudioAssignmentTypeUnassigned = 0,
    KRCHWIOAudioAssignmentTypeOutputFromUser = 1,
    KRCHWIOAudioAssignmentTypeInputToVirtualInput = 2,
    KRCHWIOAudioAssignmentTypeOutputMixedMinus = 3,
};
Pmx::CStringT<char> StringFromHWIOAudioAssignmentType(KRCHWIOAudioAssignmentType value);

enum KRCHWIODeviceManufacturer : int32_t {
    KRCHWIODeviceManufacturerUnspecified = 0,
    KRCHWIODeviceManufacturerBlackmagic = 1,
    KRCHWIODeviceManufacturerAJA = 2,
    KRCHWIODeviceManufacturerMagewell = 3,
    KRCHWIODeviceManufacturerDeltacast = 4,
};
Pmx::CStringT<char> StringFromHWIODeviceManufacturer(KRCHWIODeviceManufacturer value);

enum KRCHWIODeviceConnectionType : int32_t {
    KRCHWIODeviceConnectionTypeUnspecified = 0,
    KRCHWIODeviceConnectionTypeThunderbolt = 1,
    KRCHWIODeviceConnectionTypePcie = 2,
    KRCHWIODeviceConnectionTypeUSB = 3,
};
Pmx::CStringT<char> StringFromHWIODeviceConnectionType(KRCHWIODeviceConnectionType value);

enum KRCHWIOChannelConnectorType : int32_t {
    KRCHWIOChannelConnectorTypeUnspecified = 0,
    KRCHWIOChannelConnectorTypeSDI = 1,
    KRCHWIOChannelConnectorTypeHDMI = 2,
    KRCHWIOChannelConnectorTypeEthernet = 3,
};
Pmx::CStringT<char> StringFromHWIOChannelConnectorType(KRCHWIOChannelConnectorType value);

// 0 is a real preference and -1 the unknown one, so a field that starts at zero already states a
// choice.
enum KRCHWIOVideoConvertPreferenceType : int32_t {
    KRCHWIOVideoConvertPreferenceTypeUnknown = -1,
    KRCHWIOVideoConvertPreferenceTypeKalo = 0,
    KRCHWIOVideoConvertPreferenceTypeDevice = 1,
};
Pmx::CStringT<char> StringFromHWIOVideoConvertPreferenceType(KRCHWIOVideoConvertPreferenceType value);

// Held by records as KRCLocalNetworkAudioChannelInfo::ChannelType.
enum KRCNetworkAudioChannelType : int32_t {
    // Unknown lies below the real directions; a zeroed field would read as Rx.
    KRCNetworkAudioChannelTypeUnknown = -1,
    KRCNetworkAudioChannelTypeRx = 0,
    KRCNetworkAudioChannelTypeTx = 1,
};
Pmx::CStringT<char> StringFromChannelType(KRCNetworkAudioChannelType value);

// Held by records as KRCNetworkAudioBroadcastConnectionInfo::AudioResourceType.
enum KRCNetworkAudioResourceType : int32_t {
    KRCNetworkAudioResourceTypeIndividualUserAudio = 0,
    KRCNetworkAudioResourceTypeMixedAudio = 1,
};
Pmx::CStringT<char> StringFromAudioResourceType(KRCNetworkAudioResourceType value);

// Held by records as KRCNetworkAudioBroadcastConnectionInfo::AudioSignalType.
enum KRCNetworkAudioSignalType : int32_t {
    // The same numbers as the signalType of KRCNetworkAudioChannelInfo, which adds -1 for none;
    // this enum has no name for -1.
    KRCNetworkAudioSignalTypeMono = 0,
    KRCNetworkAudioSignalTypeStereoLeft = 1,
    KRCNetworkAudioSignalTypeStereoRight = 2,
};
Pmx::CStringT<char> StringFromAudioSignalType(KRCNetworkAudioSignalType value);

// Held by records as KRCNetworkAudioBroadcastConnectionInfo::BroadcastConnectionState.
enum KRCNetworkAudioBroadcastConnectionState : int32_t {
    KRCNetworkAudioBroadcastConnectionStateDisconnected = 0,
    KRCNetworkAudioBroadcastConnectionStateConnected = 1,
};
Pmx::CStringT<char> StringFromBroadcastConnectionState(KRCNetworkAudioBroadcastConnectionState value);

} // namespace KRC
