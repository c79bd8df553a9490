/*
 * Turns device, audio, camera and theme values into the texts used for logging. Each function is a
 * switch over the known values that returns a literal at once. For a value with no case, most of
 * them leave the switch and format a fallback that names the type and holds the number, while two
 * return a fixed text without it. The functions share no state and do not call each other, so they
 * can be called in any order. The wording differs from one function to the next, so a log search
 * has to use the exact text of the function concerned.
 */
#include "Util/KRCDeviceEnums.h"

namespace KRC {

// A value outside the three known ones gives plain "Unknown" and its number is lost: 3 and 50 look
// the same in a log.
Pmx::CStringT<char> StringFromDeviceType(KRCDeviceType value) {
    switch (value) {
    case KRCDeviceTypeMicrophone:
        return "Microphone";
    case KRCDeviceTypeSpeaker:
        return "Speaker";
    case KRCDeviceTypeCamera:
        return "Camera";
    default:
        return "Unknown";
    }
}

// The words describe the operation requested, not its outcome. Values 0 to 19 have a text of their
// own.
Pmx::CStringT<char> StringFromDeviceOperationType(KRCMediaDeviceOperationType value) {
    switch (value) {
    case KRCMediaDeviceOperationTypeSetVolume:
        return "Set volume";
    case KRCMediaDeviceOperationTypeSelectDevice:
        return "Select device";
    case KRCMediaDeviceOperationTypeDisableAec:
        return "Disable aec";
    case KRCMediaDeviceOperationTypeStartTestDevice:
        return "Start test device";
    case KRCMediaDeviceOperationTypeStopTestDevice:
        return "Stop test device";
    case KRCMediaDeviceOperationTypeDisableAgc:
        return "Disable agc";
    case KRCMediaDeviceOperationTypeConfirmMicCount:
        return "Confirm mic count";
    case KRCMediaDeviceOperationTypeHighReverberationRoom:
        return "High reverberation room";
    case KRCMediaDeviceOperationTypeSetPtzComId:
        return "Set ptz com id";
    case KRCMediaDeviceOperationTypeTestRecordStart:
        return "Test record start";
    case KRCMediaDeviceOperationTypeTestRecordEnd:
        return "Test record end";
    case KRCMediaDeviceOperationTypeDisableSuppressNoise:
        return "Disable suppress noise";
    case KRCMediaDeviceOperationTypeSetMicPickupRange:
        return "Set mic pickup range";
    case KRCMediaDeviceOperationTypeSetDeviceDisplayName:
        return "Set device display name";
    case KRCMediaDeviceOperationTypeAdvancedNoiseSuppression:
        return "Advanced noise suppression";
    case KRCMediaDeviceOperationTypeEnableHardwareTroubleshooting:
        return "Enable hardware troubleshooting";
    case KRCMediaDeviceOperationTypeStartMultiCamera:
        return "Start multi camera";
    case KRCMediaDeviceOperationTypeStopMultiCamera:
        return "Stop multi camera";
    case KRCMediaDeviceOperationTypeSetMyVideoAppearance:
        return "Set my video appearance";
    case KRCMediaDeviceOperationTypeEnableAudioFraming:
        return "Enable audio framing";
    // Breaking out here, instead of returning, leads to the formatted text below the switch. That
    // code is reached only by values without a case, since every other branch returns.
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // The cast hands %d the plain int it reads. The number stays in the text, so an operation this
    // code does not know can still be identified: 20 gives "unknownOperationType(20)".
    text.Format("unknownOperationType(%d)", static_cast<int>(value));
    return text;
}

// Two texts here begin with "Unknown": the status 0 gives "Unknown" alone, while a number without
// a name, such as 4, gives "UnknownKRCMicrophoneAccessStatus(4)". The fallback starts with a
// capital, unlike the other formatted fallbacks, which matters to a case-sensitive log search.
Pmx::CStringT<char> StringFromKRCMicrophoneAccessStatus(KRCMicrophoneAccessStatus value) {
    switch (value) {
    case KRCMicrophoneAccessStatusUnknown:
        return "Unknown";
    case KRCMicrophoneAccessStatusNotDeterminedYet:
        return "Not determined yet";
    case KRCMicrophoneAccessStatusAgreed:
        return "Agreed";
    case KRCMicrophoneAccessStatusDeclined:
        return "Declined";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCMicrophoneAccessStatus(%d)", static_cast<int>(value));
    return text;
}

// The parameter's enum is declared outside namespace KRC; the unqualified name still finds it
// because lookup goes on to the global namespace. Value 3 has no case and gives
// "unknownKRCUpgradeEventType(3)".
Pmx::CStringT<char> StringFromKRCUpgradeEventType(KRCUpgradeEventType value) {
    switch (value) {
    case KRCUpgradeEventTypeKdmCommand:
        return "kdm command";
    case KRCUpgradeEventTypeFirmwareUpgrade:
        return "firmware upgrade";
    case KRCUpgradeEventTypeAppUpgrade:
        return "app upgrade";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCUpgradeEventType(%d)", static_cast<int>(value));
    return text;
}

// Auto is 0, so a zero-initialised mode reads as "Auto" and not as "Off", which is 2.
Pmx::CStringT<char> StringFromKRCAdvancedNoiseSuppressionMode(KRCAdvancedNoiseSuppressionMode value) {
    switch (value) {
    case KRCAdvancedNoiseSuppressionModeAuto:
        return "Auto";
    case KRCAdvancedNoiseSuppressionModeHigh:
        return "High";
    case KRCAdvancedNoiseSuppressionModeOff:
        return "Off";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCAdvancedNoiseSuppressionMode(%d)", static_cast<int>(value));
    return text;
}

// The texts carry the h323RoomDevice prefix for SIP devices too: value 2 gives
// "h323RoomDeviceSip". The dump of KRCH323RoomDeviceItem prints this result, and an item whose
// type was never set shows "h323RoomDeviceNone".
Pmx::CStringT<char> StringFromKRCH323RoomDeviceType(KRCH323RoomDeviceType value) {
    switch (value) {
    case KRCH323RoomDeviceTypeNone:
        return "h323RoomDeviceNone";
    case KRCH323RoomDeviceTypeH323:
        return "h323RoomDeviceH323";
    case KRCH323RoomDeviceTypeSip:
        return "h323RoomDeviceSip";
    case KRCH323RoomDeviceTypeBoth:
        return "h323RoomDeviceBoth";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCH323RoomDeviceType(%d)", static_cast<int>(value));
    return text;
}

// No is 0, so an item whose encryptType was never set is logged as "h323RoomDeviceEncryptNo", the
// same as one set to No on purpose. Value 3 falls through to the numbered text.
Pmx::CStringT<char> StringFromKRCH323RoomDeviceEncryptType(KRCH323RoomDeviceEncryptType value) {
    switch (value) {
    case KRCH323RoomDeviceEncryptTypeNo:
        return "h323RoomDeviceEncryptNo";
    case KRCH323RoomDeviceEncryptTypeYes:
        return "h323RoomDeviceEncryptYes";
    case KRCH323RoomDeviceEncryptTypeAuto:
        return "h323RoomDeviceEncryptAuto";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCH323RoomDeviceEncryptType(%d)", static_cast<int>(value));
    return text;
}

// Both known values are real commands and there is no neutral one, so a zero-initialised value is
// logged as a start.
Pmx::CStringT<char> StringFromKRCAudioCheckupCommand(KRCAudioCheckupCommand value) {
    switch (value) {
    case KRCAudioCheckupCommandStart:
        return "audioCheckupCommandStart";
    case KRCAudioCheckupCommandCancel:
        return "audioCheckupCommandCancel";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCAduioCheckupCommand(%d)", static_cast<int>(value));
    return text;
}

// The named values begin at 1, so a zero-initialised status is not None: it gives
// "unknownKRCMicRecordTestStatus(0)", while 1 gives "micRecordTestStatusNone".
Pmx::CStringT<char> StringFromKRCMicRecordTestStatus(KRCMicRecordTestStatus value) {
    switch (value) {
    case KRCMicRecordTestStatusNone:
        return "micRecordTestStatusNone";
    case KRCMicRecordTestStatusRecording:
        return "micRecordTestStatusRecording";
    case KRCMicRecordTestStatusPlaying:
        return "micRecordTestStatusPlaying";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCMicRecordTestStatus(%d)", static_cast<int>(value));
    return text;
}

// Here -1 is a known value and gives "Unknown". Other numbers outside 0 and 1 keep their value and
// sign in the text: 2 gives "unknownVirtualAudioDeviceType(2)" and -2 gives
// "unknownVirtualAudioDeviceType(-2)".
Pmx::CStringT<char> StringFromVirtualAudioDeviceType(KRCVirtualAudioDeviceType value) {
    switch (value) {
    case KRCVirtualAudioDeviceTypeUnknown:
        return "Unknown";
    case KRCVirtualAudioDeviceTypeMicrophone:
        return "Microphone";
    case KRCVirtualAudioDeviceTypeSpeaker:
        return "Speaker";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownVirtualAudioDeviceType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromVirtualAudioDeviceVendor(KRCVirtualAudioDeviceVendor value) {
    switch (value) {
    // The vendor type is an int32_t alias with no enumerators, so the case uses the bare number. A
    // further vendor needs its own case here; until then 1 gives
    // "unknownVirtualAudioDeviceVendor(1)".
    case 0:
        return "Dante";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownVirtualAudioDeviceVendor(%d)", static_cast<int>(value));
    return text;
}

// The texts are whole phrases naming the camera, so they can stand in a log line without a label.
Pmx::CStringT<char> StringFromWhiteboardCameraActionType(KRCWhiteboardCameraActionType value) {
    switch (value) {
    case KRCWhiteboardCameraActionTypeStartSearch:
        return "start search whiteboard camera";
    case KRCWhiteboardCameraActionTypeStopSearch:
        return "stop search whiteboard camera";
    case KRCWhiteboardCameraActionTypePair:
        return "pair whiteboard camera";
    case KRCWhiteboardCameraActionTypeSeize:
        return "seize whiteboard camera";
    case KRCWhiteboardCameraActionTypeCancelSeize:
        return "cancel seize whiteboard camera";
    case KRCWhiteboardCameraActionTypeUnpair:
        return "unpair whiteboard camera";
    case KRCWhiteboardCameraActionTypeStartShare:
        return "start share whiteboard camera";
    case KRCWhiteboardCameraActionTypeStopShare:
        return "stop share whiteboard camera";
    // The fallback is a fixed phrase without the number, so 8 and 100 give the same text.
    default:
        return "whiteboard camera request type not found";
    }
}

// The known values return the enumerator's own name, so a log text can be searched for directly in
// the code. Renaming an enumerator does not change the literal, which has to be edited along with
// it.
Pmx::CStringT<char> StringFromKRCVoiceCommandType(KRCVoiceCommandType value) {
    switch (value) {
    case KRCVoiceCommandTypeNone:
        return "KRCVoiceCommandTypeNone";
    case KRCVoiceCommandTypeAlexa:
        return "KRCVoiceCommandTypeAlexa";
    case KRCVoiceCommandTypeSensory:
        return "KRCVoiceCommandTypeSensory";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCVoiceCommandType(%d)", static_cast<int>(value));
    return text;
}

// None (0) has a text of its own, "KRCAudioTypeNone", so a value that was never set is distinct in
// the log from an unrecognised one such as 3, which gives "unknownKRCAudioType(3)".
Pmx::CStringT<char> StringFromKRCAudioType(KRCAudioType value) {
    switch (value) {
    case KRCAudioTypeNone:
        return "KRCAudioTypeNone";
    case KRCAudioTypeVoIP:
        return "KRCAudioTypeVoIP";
    case KRCAudioTypeTelephone:
        return "KRCAudioTypeTelephone";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCAudioType(%d)", static_cast<int>(value));
    return text;
}

// Known themes give the bare theme name, with no type name in the text, so the log line has to
// supply the context. Value 4 gives "unknownKRCThemeType(4)".
Pmx::CStringT<char> StringFromKRCThemeType(KRCThemeType value) {
    switch (value) {
    case KRCThemeTypeClassic:
        return "Classic";
    case KRCThemeTypeBloom:
        return "Bloom";
    case KRCThemeTypeAgave:
        return "Agave";
    case KRCThemeTypeRose:
        return "Rose";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCThemeType(%d)", static_cast<int>(value));
    return text;
}

} // namespace KRC
