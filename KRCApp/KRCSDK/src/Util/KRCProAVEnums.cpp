/*
 * Turns the professional-AV enum values into text. Apart from the NDI source type, each conversion
 * is one switch: a named value returns its literal at once, and any other value falls through to a
 * formatted text that carries the raw number. The enums have a fixed 32-bit underlying type, so a
 * number without a name can arrive here and still be printed. The source type is split in two, a
 * word lookup that may give null and a string function built on it. The functions share no state
 * and may be called in any order.
 */
#include "Util/KRCProAVEnums.h"

namespace KRC {

// A value without a name keeps its number in the result: 1 gives "Set FrameRate", while 4 gives
// "unknownKRCNDIUsageSettingsAction(4)".
Pmx::CStringT<char> StringFromKRCNDIUsageSettingsAction(KRCNDIUsageSettingsAction value) {
    switch (value) {
    case KRCNDIUsageSettingsActionSetResolution:
        return "Set Resolution";
    case KRCNDIUsageSettingsActionSetFrameRate:
        return "Set FrameRate";
    case KRCNDIUsageSettingsActionEnablePreMeetingNDI:
        return "Enable PreMeeting NDI";
    case KRCNDIUsageSettingsActionSetOutputCount:
        return "Set Output Count";
    // Leaving the switch is the only way to the formatting below, so a named value never builds
    // the fallback text.
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // The cast passes a plain int, the type that %d expects.
    text.Format("unknownKRCNDIUsageSettingsAction(%d)", static_cast<int>(value));
    return text;
}

// The named value -1 reads "Unknown" and is thereby distinct from a number the enum does not name:
// 3 gives "unknownKRCNDIResolution(3)".
Pmx::CStringT<char> StringFromKRCNDIResolution(KRCNDIResolution value) {
    switch (value) {
    case KRCNDIResolutionUnknown:
        return "Unknown";
    case KRCNDIResolution360P:
        return "360P";
    case KRCNDIResolution720P:
        return "720P";
    case KRCNDIResolution1080P:
        return "1080P";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCNDIResolution(%d)", static_cast<int>(value));
    return text;
}

// Hands out string literals, which live as long as the program, so the caller may keep the pointer
// and must not free it. Callers have to test for null before using it as text.
const char *KRCNDISourceTypeWord(KRCNDISourceType value) {
    switch (value) {
    case KRCNDISourceTypeNone:
        return "none";
    case KRCNDISourceTypeActiveSpeaker:
        return "active speaker";
    case KRCNDISourceTypeUser:
        return "user";
    case KRCNDISourceTypeShare:
        return "share";
    case KRCNDISourceTypePinGroup:
        return "pin group";
    case KRCNDISourceTypeSpotlightGroup:
        return "spotlight group";
    case KRCNDISourceTypeGallery:
        return "gallery";
    default:
        break;
    }
    // Null tells the caller that the number has no word; 7, one past the gallery type, ends here.
    return nullptr;
}

// Takes its words from KRCNDISourceTypeWord, so a new source type needs a case only there and both
// functions stay in step. 5 gives "spotlight group"; 7 gets null from the lookup and becomes
// "unknownKRCNDISourceType(7)".
Pmx::CStringT<char> StringFromKRCNDISourceType(KRCNDISourceType value) {
    // The pointer is tested before it is turned into a string, so null is never converted.
    if (const char *word = KRCNDISourceTypeWord(value)) return word;
    Pmx::CStringT<char> text;
    text.Format("unknownKRCNDISourceType(%d)", static_cast<int>(value));
    return text;
}

// The fallback here is the short "unknownAction(4)" without the enum's name, so a log search for
// the full enum name will not find it.
Pmx::CStringT<char> StringFromKRCNDIUsageAction(KRCNDIUsageAction value) {
    switch (value) {
    case KRCNDIUsageActionNone:
        return "none";
    case KRCNDIUsageActionPinNDI:
        return "pin NDI";
    case KRCNDIUsageActionUnpinNDI:
        return "unpin NDI";
    case KRCNDIUsageActionPersistNDIList:
        return "persist NDI list";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownAction(%d)", static_cast<int>(value));
    return text;
}

// The argument is the enum number and not a rate: 2 gives "30FPS", whereas a raw 30 gives
// "unknownKRCNDIFrameRate(30)".
Pmx::CStringT<char> StringFromKRCNDIFrameRate(KRCNDIFrameRate value) {
    switch (value) {
    case KRCNDIFrameRateUnknown:
        return "Unknown";
    case KRCNDIFrameRate25FPS:
        return "25FPS";
    case KRCNDIFrameRate29_97FPS:
        return "29.97FPS";
    case KRCNDIFrameRate30FPS:
        return "30FPS";
    case KRCNDIFrameRate50FPS:
        return "50FPS";
    case KRCNDIFrameRate59_94FPS:
        return "59.94fps";
    case KRCNDIFrameRate60FPS:
        return "60fps";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCNDIFrameRate(%d)", static_cast<int>(value));
    return text;
}

// Results 0 to 7 and 255 have texts of their own; anything between, such as 8, is formatted as
// "unknownKRCHWIODeviceResult( 8 )".
Pmx::CStringT<char> StringFromHWIODeviceResult(KRCHWIODeviceResult value) {
    switch (value) {
    case KRCHWIODeviceResultSuccess:
        return "Success";
    case KRCHWIODeviceResultInvalidDeviceID:
        return "Invalid DeviceID";
    case KRCHWIODeviceResultInvalidChannelID:
        return "Invalid ChannelID";
    case KRCHWIODeviceResultInvalidConfiguration:
        return "Invalid Configuration";
    case KRCHWIODeviceResultInvalidAssignment:
        return "Invalid Assignment";
    case KRCHWIODeviceResultDeviceInaccessible:
        return "Device Inaccessible";
    case KRCHWIODeviceResultServiceUnavailable:
        return "Service Unavailable";
    case KRCHWIODeviceResultOperationNotAllowed:
        return "Operation Not Allowed";
    // This is the named result 255, reported as a value in its own right. It is not the fallback
    // for unnamed numbers, whose text starts with a lower-case "unknown" and includes the number.
    case KRCHWIODeviceResultUnknownError:
        return "UnknownError";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCHWIODeviceResult( %d )", static_cast<int>(value));
    return text;
}

// Compares whole values and tests no bits. 3 gives "Input and Output" because it has its own case;
// 4 gives "unknownKRCHWIOChannelModality( 4 )".
Pmx::CStringT<char> StringFromHWIOChannelModality(KRCHWIOChannelModality value) {
    switch (value) {
    case KRCHWIOChannelModalityNone:
        return "None";
    case KRCHWIOChannelModalityInput:
        return "Input";
    case KRCHWIOChannelModalityOutput:
        return "Output";
    case KRCHWIOChannelModalityInputAndOutput:
        return "Input and Output";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCHWIOChannelModality( %d )", static_cast<int>(value));
    return text;
}

// Covers only the three kinds of change, 0 to 2. The request types of KRCHWIODeviceEventType are a
// different numbering and must not be passed through here as numbers.
Pmx::CStringT<char> StringFromHWIODeviceUpdateEventType(KRCHWIODeviceUpdateEventType value) {
    switch (value) {
    case KRCHWIODeviceUpdateEventTypeDeviceAdded:
        return "Device Added";
    case KRCHWIODeviceUpdateEventTypeDeviceRemoved:
        return "Device Removed";
    case KRCHWIODeviceUpdateEventTypeDeviceChanged:
        return "Device Changed";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIODeviceUpdateEventType( %d )", static_cast<int>(value));
    return text;
}

// Every named value carries the "Resolution" prefix, so the text can stand in a log line without a
// label. The fallback lacks that prefix: 4 gives "unknownHWIOVideoResolution( 4 )".
Pmx::CStringT<char> StringFromHWIOVideoResolution(KRCHWIOVideoResolution value) {
    switch (value) {
    case KRCHWIOVideoResolutionUnspecified:
        return "Resolution Unspecified";
    case KRCHWIOVideoResolution720p:
        return "Resolution 720p";
    case KRCHWIOVideoResolution1080p:
        return "Resolution 1080p";
    case KRCHWIOVideoResolution2160p:
        return "Resolution 2160p";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOVideoResolution( %d )", static_cast<int>(value));
    return text;
}

// The cases follow the enum's own order, in which 60 comes before 50: 4 gives "Framerate 60fps"
// and 5 gives "Framerate 50fps".
Pmx::CStringT<char> StringFromHWIOVideoFrameRate(KRCHWIOVideoFrameRate value) {
    switch (value) {
    case KRCHWIOVideoFrameRateUnspecified:
        return "Framerate Unspecified";
    case KRCHWIOVideoFrameRate25fps:
        return "Framerate 25fps";
    case KRCHWIOVideoFrameRate29_97fps:
        return "Framerate 29.97fps";
    case KRCHWIOVideoFrameRate30fps:
        return "Framerate 30fps";
    case KRCHWIOVideoFrameRate60fps:
        return "Framerate 60fps";
    case KRCHWIOVideoFrameRate50fps:
        return "Framerate 50fps";
    case KRCHWIOVideoFrameRate59_94fps:
        return "Framerate 59.94fps";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOVideoFramerate( %d )", static_cast<int>(value));
    return text;
}

// Value 0 yields "Format Unspecified", the same words StringFromHWIOAudioFormat uses for its 0, so
// a log line has to say whether it means video or audio.
Pmx::CStringT<char> StringFromHWIOVideoFormat(KRCHWIOVideoFormat value) {
    switch (value) {
    case KRCHWIOVideoFormatUnspecified:
        return "Format Unspecified";
    case KRCHWIOVideoFormatYUV420Limited:
        return "Format YUV 420 limited";
    case KRCHWIOVideoFormatYUV422UYVYLimited:
        return "Format YUV 422 UYVY limited";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOVideoFormat( %d )", static_cast<int>(value));
    return text;
}

// Only 0 has a name. Any other number is still readable through the fallback: 48000 gives
// "unknownHWIOAudioSampleRate( 48000 )".
Pmx::CStringT<char> StringFromHWIOAudioSampleRate(KRCHWIOAudioSampleRate value) {
    switch (value) {
    case KRCHWIOAudioSampleRateUnspecified:
        return "Sample Rate Unspecified";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOAudioSampleRate( %d )", static_cast<int>(value));
    return text;
}

// The enum numbers equal the channel counts, but only the listed counts have words: 8 gives
// "Channels Eight", while 6 gives "unknownHWIOAudioChannels( 6 )".
Pmx::CStringT<char> StringFromHWIOAudioChannels(KRCHWIOAudioChannels value) {
    switch (value) {
    case KRCHWIOAudioChannelsUnspecified:
        return "Channels Unspecified";
    case KRCHWIOAudioChannelsMono:
        return "Channels MONO";
    case KRCHWIOAudioChannelsStereo:
        return "Channels Stereo";
    case KRCHWIOAudioChannelsFour:
        return "Channels Four";
    case KRCHWIOAudioChannelsEight:
        return "Channels Eight";
    case KRCHWIOAudioChannelsSixteen:
        return "Channels Sixteen";
    case KRCHWIOAudioChannelsThirtyTwo:
        return "Channels ThirtyTwo";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOAudioChannels( %d )", static_cast<int>(value));
    return text;
}

// 1 gives the 16-bit interleaved PCM text; 2 already falls through to "unknownHWIOAudioFormat( 2
// )".
Pmx::CStringT<char> StringFromHWIOAudioFormat(KRCHWIOAudioFormat value) {
    switch (value) {
    case KRCHWIOAudioFormatUnspecified:
        return "Format Unspecified";
    case KRCHWIOAudioFormatLinearPCM16BitInterleaved:
        return "Format Linear PCM 16Bit Interleaved";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOAudioFormat( %d )", static_cast<int>(value));
    return text;
}

// The texts for 0, 1 and 2 match those of StringFromHWIOAudioAssignmentType word for word, so the
// text alone does not tell a video assignment from an audio one. From 3 on the meanings part.
Pmx::CStringT<char> StringFromHWIOVideoAssignmentType(KRCHWIOVideoAssignmentType value) {
    switch (value) {
    case KRCHWIOVideoAssignmentTypeUnassigned:
        return "Type Unassigned";
    case KRCHWIOVideoAssignmentTypeOutputFromUser:
        return "Type Output From User";
    case KRCHWIOVideoAssignmentTypeInputToVirtualInput:
        return "Type Input To Virtual Input";
    case KRCHWIOVideoAssignmentTypeOutputTestSignal:
        return "Type Output Test Signal";
    case KRCHWIOVideoAssignmentTypeOutputScreenShare:
        return "Type Output Screen Share";
    case KRCHWIOVideoAssignmentTypeOutputActiveSpeaker:
        return "Type Output Active Speaker";
    case KRCHWIOVideoAssignmentTypeOutputPinGroup:
        return "Type Output Pin Group";
    case KRCHWIOVideoAssignmentTypeOutputSpotlightGroup:
        return "Type Output Spotlight Group";
    case KRCHWIOVideoAssignmentTypeOutputGalleryView:
        return "Type Output Gallery View";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOVideoAssignmentType( %d )", static_cast<int>(value));
    return text;
}

// 3 means "Type Output Mixed Minus" here but a test signal among the video assignments, so a
// number must go to the function of its own kind. 4 is unnamed for audio and gives
// "unknownHWIOAudioAssignmentType( 4 )".
Pmx::CStringT<char> StringFromHWIOAudioAssignmentType(KRCHWIOAudioAssignmentType value) {
    switch (value) {
    case KRCHWIOAudioAssignmentTypeUnassigned:
        return "Type Unassigned";
    case KRCHWIOAudioAssignmentTypeOutputFromUser:
        return "Type Output From User";
    case KRCHWIOAudioAssignmentTypeInputToVirtualInput:
        return "Type Input To Virtual Input";
    case KRCHWIOAudioAssignmentTypeOutputMixedMinus:
        return "Type Output Mixed Minus";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOAudioAssignmentType( %d )", static_cast<int>(value));
    return text;
}

// A manufacturer added to the enum without a case here still compiles, because of the default
// branch, and then shows up as a number: 5 gives "unknownHWIODeviceManufacturer( 5 )".
Pmx::CStringT<char> StringFromHWIODeviceManufacturer(KRCHWIODeviceManufacturer value) {
    switch (value) {
    case KRCHWIODeviceManufacturerUnspecified:
        return "Manufacturer Unspecified";
    case KRCHWIODeviceManufacturerBlackmagic:
        return "Manufacturer Blackmagic";
    case KRCHWIODeviceManufacturerAJA:
        return "Manufacturer AJA";
    case KRCHWIODeviceManufacturerMagewell:
        return "Manufacturer Magewell";
    case KRCHWIODeviceManufacturerDeltacast:
        return "Manufacturer Deltacast";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIODeviceManufacturer( %d )", static_cast<int>(value));
    return text;
}

// Describes how the device is attached to the computer; the socket of a single channel has its own
// enum and function, StringFromHWIOChannelConnectorType. 3 gives "Connection USB" here and
// "Connector Ethernet" there.
Pmx::CStringT<char> StringFromHWIODeviceConnectionType(KRCHWIODeviceConnectionType value) {
    switch (value) {
    case KRCHWIODeviceConnectionTypeUnspecified:
        return "Connection Unspecified";
    case KRCHWIODeviceConnectionTypeThunderbolt:
        return "Connection Thunderbolt";
    case KRCHWIODeviceConnectionTypePcie:
        return "Connection Pcie";
    case KRCHWIODeviceConnectionTypeUSB:
        return "Connection USB";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIODeviceConnectionType( %d )", static_cast<int>(value));
    return text;
}

// The "Connector" prefix keeps these texts apart from the "Connection" ones, even for the
// unspecified value 0.
Pmx::CStringT<char> StringFromHWIOChannelConnectorType(KRCHWIOChannelConnectorType value) {
    switch (value) {
    case KRCHWIOChannelConnectorTypeUnspecified:
        return "Connector Unspecified";
    case KRCHWIOChannelConnectorTypeSDI:
        return "Connector SDI";
    case KRCHWIOChannelConnectorTypeHDMI:
        return "Connector HDMI";
    case KRCHWIOChannelConnectorTypeEthernet:
        return "Connector Ethernet";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOChannelConnectorType( %d )", static_cast<int>(value));
    return text;
}

// -1 gives the bare word "Unknown", which the NDI resolution and frame rate also use for their -1,
// so the caller has to add a label. 2 gives "unknownHWIOVideoConvertPreferenceType( 2 )".
Pmx::CStringT<char> StringFromHWIOVideoConvertPreferenceType(KRCHWIOVideoConvertPreferenceType value) {
    switch (value) {
    case KRCHWIOVideoConvertPreferenceTypeUnknown:
        return "Unknown";
    case KRCHWIOVideoConvertPreferenceTypeKalo:
        return "Kalo";
    case KRCHWIOVideoConvertPreferenceTypeDevice:
        return "Device";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHWIOVideoConvertPreferenceType( %d )", static_cast<int>(value));
    return text;
}

// These texts are upper-case tokens, unlike the HWIO phrases. -1 has the token CHANNEL_UNKNOWN,
// whereas 2 gives "unknownNetworkAudioChannelType( 2 )".
Pmx::CStringT<char> StringFromChannelType(KRCNetworkAudioChannelType value) {
    switch (value) {
    case KRCNetworkAudioChannelTypeUnknown:
        return "CHANNEL_UNKNOWN";
    case KRCNetworkAudioChannelTypeRx:
        return "CHANNEL_RX";
    case KRCNetworkAudioChannelTypeTx:
        return "CHANNEL_TX";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownNetworkAudioChannelType( %d )", static_cast<int>(value));
    return text;
}

// There is no named unknown value, so -1 takes the fallback as well and gives
// "unknownAudioResourceType( -1 )".
Pmx::CStringT<char> StringFromAudioResourceType(KRCNetworkAudioResourceType value) {
    switch (value) {
    case KRCNetworkAudioResourceTypeIndividualUserAudio:
        return "INDIVIDUAL_USER_AUDIO";
    case KRCNetworkAudioResourceTypeMixedAudio:
        return "MIXED_AUDIO";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownAudioResourceType( %d )", static_cast<int>(value));
    return text;
}

// The side of a stereo pair is part of the value: 1 is the left half and 2 the right. A -1, which
// KRCNetworkAudioChannelInfo uses for no signal, has no case and comes out as the fallback with -1
// in it.
Pmx::CStringT<char> StringFromAudioSignalType(KRCNetworkAudioSignalType value) {
    switch (value) {
    case KRCNetworkAudioSignalTypeMono:
        return "AUDIO_SIGNAL_MONO";
    case KRCNetworkAudioSignalTypeStereoLeft:
        return "AUDIO_SIGNAL_STEREO_Left";
    case KRCNetworkAudioSignalTypeStereoRight:
        return "AUDIO_SIGNAL_STEREO_Right";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownAudioSingalType( %d )", static_cast<int>(value));
    return text;
}

// Only the two end states have names; 2 gives "unknownBroadcastConnectionState( 2 )" and is not
// folded into either of them.
Pmx::CStringT<char> StringFromBroadcastConnectionState(KRCNetworkAudioBroadcastConnectionState value) {
    switch (value) {
    case KRCNetworkAudioBroadcastConnectionStateDisconnected:
        return "DISCONNECTED";
    case KRCNetworkAudioBroadcastConnectionStateConnected:
        return "CONNECTED";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownBroadcastConnectionState( %d )", static_cast<int>(value));
    return text;
}

} // namespace KRC
