/*
 * Ties fixed numbers to names and declares, for each enum, a function that turns a value into
 * text. With int32_t as the underlying type, any 32-bit number can be cast to one of these enums
 * with a defined result, so a number without a name is kept and reaches the text function's
 * fallback. An enumerator added here without a matching case in that function is logged as the
 * fallback too. The virtual audio device vendor is the exception: it is an integer alias, which
 * the compiler does not tell apart from any other int32_t.
 */
#pragma once
// Device, audio, camera, H.323 and theme enumerations and their log texts.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>

// What a device-ROM upgrade is about; both of the room's upgrade event types map onto it number for number.
enum KRCUpgradeEventType : int32_t {
    KRCUpgradeEventTypeKdmCommand = 0,
    KRCUpgradeEventTypeFirmwareUpgrade = 1,
    KRCUpgradeEventTypeAppUpgrade = 2,
};

namespace KRC {

// Microphone is 0, so a zero-initialised value names a real device kind; there is no enumerator
// for an unset one.
enum KRCDeviceType : int32_t {
    KRCDeviceTypeMicrophone = 0,
    KRCDeviceTypeSpeaker = 1,
    KRCDeviceTypeCamera = 2,
};
Pmx::CStringT<char> StringFromDeviceType(KRCDeviceType value);

// The numbers run without a gap from 0 to 19, and 0 is a real operation, SetVolume, not an empty
// state.
enum KRCMediaDeviceOperationType : int32_t {
    KRCMediaDeviceOperationTypeSetVolume = 0,
    KRCMediaDeviceOperationTypeSelectDevice = 1,
    KRCMediaDeviceOperationTypeDisableAec = 2,
    KRCMediaDeviceOperationTypeStartTestDevice = 3,
    KRCMediaDeviceOperationTypeStopTestDevice = 4,
    KRCMediaDeviceOperationTypeDisableAgc = 5,
    KRCMediaDeviceOperationTypeConfirmMicCount = 6,
    KRCMediaDeviceOperationTypeHighReverberationRoom = 7,
    KRCMediaDeviceOperationTypeSetPtzComId = 8,
    KRCMediaDeviceOperationTypeTestRecordStart = 9,
    KRCMediaDeviceOperationTypeTestRecordEnd = 10,
    KRCMediaDeviceOperationTypeDisableSuppressNoise = 11,
    KRCMediaDeviceOperationTypeSetMicPickupRange = 12,
    KRCMediaDeviceOperationTypeSetDeviceDisplayName = 13,
    KRCMediaDeviceOperationTypeAdvancedNoiseSuppression = 14,
    KRCMediaDeviceOperationTypeEnableHardwareTroubleshooting = 15,
    KRCMediaDeviceOperationTypeStartMultiCamera = 16,
    KRCMediaDeviceOperationTypeStopMultiCamera = 17,
    KRCMediaDeviceOperationTypeSetMyVideoAppearance = 18,
    KRCMediaDeviceOperationTypeEnableAudioFraming = 19,
};
Pmx::CStringT<char> StringFromDeviceOperationType(KRCMediaDeviceOperationType value);

// Unknown (0) and NotDeterminedYet (1) are separate states, so a test for "no answer" has to
// decide which of them it covers.
enum KRCMicrophoneAccessStatus : int32_t {
    KRCMicrophoneAccessStatusUnknown = 0,
    KRCMicrophoneAccessStatusNotDeterminedYet = 1,
    KRCMicrophoneAccessStatusAgreed = 2,
    KRCMicrophoneAccessStatusDeclined = 3,
};
Pmx::CStringT<char> StringFromKRCMicrophoneAccessStatus(KRCMicrophoneAccessStatus value);

// The enum sits in the global namespace while this function is in KRC, so code outside KRC writes
// the type unqualified but the call as KRC::StringFromKRCUpgradeEventType.
Pmx::CStringT<char> StringFromKRCUpgradeEventType(KRCUpgradeEventType value);

enum KRCAdvancedNoiseSuppressionMode : int32_t {
    KRCAdvancedNoiseSuppressionModeAuto = 0,
    KRCAdvancedNoiseSuppressionModeHigh = 1,
    KRCAdvancedNoiseSuppressionModeOff = 2,
};
Pmx::CStringT<char> StringFromKRCAdvancedNoiseSuppressionMode(KRCAdvancedNoiseSuppressionMode value);

// Both (3) equals H323 (1) and Sip (2) combined as bits, but the text function compares whole
// values, so 3 gives the text for Both alone.
enum KRCH323RoomDeviceType : int32_t {
    KRCH323RoomDeviceTypeNone = 0,
    KRCH323RoomDeviceTypeH323 = 1,
    KRCH323RoomDeviceTypeSip = 2,
    KRCH323RoomDeviceTypeBoth = 3,
};
Pmx::CStringT<char> StringFromKRCH323RoomDeviceType(KRCH323RoomDeviceType value);

enum KRCH323RoomDeviceEncryptType : int32_t {
    KRCH323RoomDeviceEncryptTypeNo = 0,
    KRCH323RoomDeviceEncryptTypeYes = 1,
    KRCH323RoomDeviceEncryptTypeAuto = 2,
};
Pmx::CStringT<char> StringFromKRCH323RoomDeviceEncryptType(KRCH323RoomDeviceEncryptType value);

enum KRCAudioCheckupCommand : int32_t {
    KRCAudioCheckupCommandStart = 0,
    KRCAudioCheckupCommandCancel = 1,
};
Pmx::CStringT<char> StringFromKRCAudioCheckupCommand(KRCAudioCheckupCommand value);

// Numbering starts at 1, so None is not the zero value and has to be assigned; a value-initialised
// variable holds 0, which has no name.
enum KRCMicRecordTestStatus : int32_t {
    KRCMicRecordTestStatusNone = 1,
    KRCMicRecordTestStatusRecording = 2,
    KRCMicRecordTestStatusPlaying = 3,
};
Pmx::CStringT<char> StringFromKRCMicRecordTestStatus(KRCMicRecordTestStatus value);

// Unknown is -1 and Microphone is 0, so a zero-initialised variable means a microphone. Code that
// has no type yet must set Unknown itself.
enum KRCVirtualAudioDeviceType : int32_t {
    KRCVirtualAudioDeviceTypeUnknown = -1,
    KRCVirtualAudioDeviceTypeMicrophone = 0,
    KRCVirtualAudioDeviceTypeSpeaker = 1,
};
Pmx::CStringT<char> StringFromVirtualAudioDeviceType(KRCVirtualAudioDeviceType value);

// KRCVirtualAudioDeviceVendor is carried as a plain 32-bit number.
using KRCVirtualAudioDeviceVendor = int32_t;

// Since the parameter is an ordinary int32_t, an enum value or count passed by mistake compiles
// and is read as a vendor number.
Pmx::CStringT<char> StringFromVirtualAudioDeviceVendor(KRCVirtualAudioDeviceVendor value);

// The opposite of an action is a value of its own, not a flag: Pair (2) is undone by Unpair (5),
// and Seize (3) has CancelSeize (4).
enum KRCWhiteboardCameraActionType : int32_t {
    KRCWhiteboardCameraActionTypeStartSearch = 0,
    KRCWhiteboardCameraActionTypeStopSearch = 1,
    KRCWhiteboardCameraActionTypePair = 2,
    KRCWhiteboardCameraActionTypeSeize = 3,
    KRCWhiteboardCameraActionTypeCancelSeize = 4,
    KRCWhiteboardCameraActionTypeUnpair = 5,
    KRCWhiteboardCameraActionTypeStartShare = 6,
    KRCWhiteboardCameraActionTypeStopShare = 7,
};
Pmx::CStringT<char> StringFromWhiteboardCameraActionType(KRCWhiteboardCameraActionType value);

enum KRCVoiceCommandType : int32_t {
    KRCVoiceCommandTypeNone = 0,
    KRCVoiceCommandTypeAlexa = 1,
    KRCVoiceCommandTypeSensory = 2,
};
Pmx::CStringT<char> StringFromKRCVoiceCommandType(KRCVoiceCommandType value);

enum KRCAudioType : int32_t {
    KRCAudioTypeNone = 0,
    KRCAudioTypeVoIP = 1,
    KRCAudioTypeTelephone = 2,
};
Pmx::CStringT<char> StringFromKRCAudioType(KRCAudioType value);

// Classic is the zero value, so a theme that was never set reads as Classic.
enum KRCThemeType : int32_t {
    KRCThemeTypeClassic = 0,
    KRCThemeTypeBloom = 1,
    KRCThemeTypeAgave = 2,
    KRCThemeTypeRose = 3,
};
Pmx::CStringT<char> StringFromKRCThemeType(KRCThemeType value);

} // namespace KRC
