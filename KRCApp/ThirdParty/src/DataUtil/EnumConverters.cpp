/*
 * Translates enum codes between the core's numbering and the public one, with a small stateless
 * function for each enum and direction. InRangeOr serves enums whose shared values are contiguous,
 * KeepOneOf those with gaps, and Renumber those whose numbers differ between the sides. An unknown
 * code gives a fallback instead of an error, and where that fallback is also a valid value the
 * caller can't tell the two apart. Functions for opposite directions of one enum have to be
 * changed together, or a value will not survive the round trip.
 */
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/ConvertHelper.h"

#include "DataUtil/CameraRecords.h"
#include "DataUtil/HWIORecords.h"

#include <initializer_list>
#include <utility>

namespace KRCSDK {

namespace {

// Returns the value itself if it is listed, otherwise the fallback. With {0, 1, 2, 100} and -1,
// 100 stays 100 and 50 becomes -1, where a range check from 0 to 100 would let 50 through.
int32_t KeepOneOf(int32_t value, std::initializer_list<int32_t> kept, int32_t fallback) {
    for (int32_t k : kept)
        if (k == value) return value;
    return fallback;
}

// The first pair whose left number matches wins, so a second pair with the same left number would
// have no effect. Right numbers may repeat, which folds several codes into one.
int32_t Renumber(int32_t value, std::initializer_list<std::pair<int32_t, int32_t>> pairs, int32_t fallback) {
    for (const auto &p : pairs)
        if (p.first == value) return p.second;
    return fallback;
}

} // namespace

// Compares in 64 bits with its own table, as Renumber takes 32-bit values: 4294967296 cut to 32
// bits would become 0 and be taken for the listed code 0.
int32_t FromKRCListMeetingResult(int64_t value) {
    // The public numbers don't follow the order of the core codes: 5032 gives 6 but 5037 gives 5.
    // Any code not listed ends up as 1.
    static const std::pair<int64_t, int32_t> kCodes[] = {{0, 0},    {101, 9},  {5018, 2}, {5019, 3}, {5031, 4},
                                                         {5032, 6}, {5033, 7}, {5034, 8}, {5037, 5}};
    for (const auto &p : kCodes)
        if (p.first == value) return p.second;
    return 1;
}

// In converters of this shape 0 lies outside the accepted range and doubles as "unknown": 4 stays
// 4, while both 0 and 9 give 0.
int32_t FromKRCMeetingType(int32_t value) { return InRangeOr(value, 1, 4, 0); }
int32_t FromKRCMeetingStatus(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCExitMeetingReason(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCKaloMeetingItemType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCHostRequestUnmuteAudioReason(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCSharingInstructionDisplayState(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCKRSharePrivilegeType(int32_t value) { return InRangeOr(value, 1, 8, 0); }
// 0 is a real value here, so the fallback has to be -1: 0 stays 0 and 4 becomes -1. The other
// converters that accept 0 and fall back to -1 follow the same rule.
int32_t FromKRCMeetingSharePrivilegeType(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t FromKRCSharingState(int32_t value) { return InRangeOr(value, 1, 4, 0); }
int32_t FromKRCClosedCaptionFontSize(int32_t value) { return InRangeOr(value, 1, 2, 0); }
// The core numbers have gaps and the public ones run from 1 to 8, so 6 becomes 5 and 12 becomes 8.
// Core 5, one of the gaps, gives 0. FromVideoThumbPosition is the reverse table.
int32_t FromKRCVideoThumbPosition(int32_t value) {
    return Renumber(value, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}, {8, 6}, {9, 7}, {12, 8}}, 0);
}
int32_t FromKRCVideoThumbSize(int32_t value) { return InRangeOr(value, 1, 4, 0); }
// Core 3 gets -1, which keeps it apart from unknown codes, which give 0.
int32_t FromKRCPageVideoType(int32_t value) { return Renumber(value, {{1, 1}, {2, 2}, {3, -1}}, 0); }
int32_t FromKRCCameraControlAction(int32_t value) { return InRangeOr(value, 1, 5, 0); }
int32_t FromKRCCameraControlState(int32_t value) { return InRangeOr(value, 1, 8, 0); }
// 14 is tested ahead of the range check, which would turn it into -1. Core 12 itself is not
// accepted and gives -1, so a public 12 can only come from 14.
int32_t FromKRCConsentType(int32_t value) { return value == 14 ? 12 : InRangeOr(value, 0, 10, -1); }
int32_t FromKRCRecordingRequestType(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t FromKRCReactionFeedback(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromKRCPrivacyAlertAction(int32_t value) { return InRangeOr(value, 1, 4, 0); }
int32_t FromKRCBreakoutSessionStatus(int32_t value) { return InRangeOr(value, 1, 4, 0); }
// The fallback 1 is also a valid status, so an unknown 7 looks the same as a real 1.
int32_t FromKRCWebinarBOSessionStatus(int32_t value) { return InRangeOr(value, 0, 3, 1); }
// Unlike most ranges starting at 1, this one falls back to -1, so a core 0 becomes -1 as well.
int32_t FromKRCBreakoutSessionUserStatus(int32_t value) { return InRangeOr(value, 1, 3, -1); }
// Core 3, 4 and 5 all become 2 and 0 becomes -1. Everything else, including 1 and 2, gives 1, so
// the core value can't be recovered from the result.
int32_t FromKRCWebinarBOSessionLocalState(int32_t value) {
    return Renumber(value, {{0, -1}, {3, 2}, {4, 2}, {5, 2}}, 1);
}
// The result is 2 for core 2 and 3 and 1 for everything else; there is no separate value for an
// unknown code.
int32_t FromKRCWebinarBOUserStatus(int32_t value) { return Renumber(value, {{2, 2}, {3, 2}}, 1); }
int32_t FromKRCBreakoutSessionHelpResult(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t FromKRCFocusModeStatus(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCVideoOrderType(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t FromKRCHDMI60FPSShareDisableReason(KRC::KRCHDMI60FPSShareDisableReason value) {
    return InRangeOr(value, 0, 5, -1);
}
int32_t FromKRCPollingQuestionType(int32_t value) { return InRangeOr(value, 1, 9, 0); }
int32_t FromKRCPollingOptionType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCPollingRoleType(KRC::KRCPollingRoleType value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCPollingActionType(int32_t value) { return InRangeOr(value, 1, 7, 0); }
int32_t FromKRCPollingStatus(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCPollingType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCReactionInfoType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCHandSkinTone(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromKRCReactionIntensity(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCIntegrationMeetingState(int32_t value) { return InRangeOr(value, 1, 7, 0); }
// A range from 0 to 0 makes this a two-way choice: 0 stays 0 and any other value becomes 1.
int32_t FromKRCThirdPartyContentShareState(int32_t value) { return InRangeOr(value, 0, 0, 1); }
int32_t FromKRCThirdPartyMeetingServiceProvider(int32_t value) { return InRangeOr(value, 1, 8, 0); }
int32_t FromKRCBYODModeStatus(int32_t value) { return InRangeOr(value, 1, 3, 0); }
// Core 0 is not accepted and gives -1, as in the panelist converter below. Their ToKRC
// counterparts use the same bounds.
int32_t FromKRCMeetingChatPrivilegeType(int32_t value) { return InRangeOr(value, 1, 5, -1); }
int32_t FromKRCMeetingChatPanelistPrivilegeType(int32_t value) { return InRangeOr(value, 1, 2, -1); }
// A range from 0 to 7 would let 4, 5 and 6 through; the list turns them into -1.
int32_t FromKRCMeetingChatMSGType(int32_t value) { return KeepOneOf(value, {0, 1, 2, 3, 7}, -1); }
int32_t FromKRCMeetingChatMessageSubType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCMeetingChatSyncType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
// The accepted numbers jump from 3 to 8, so 5 gives 0, which is not itself a listed type.
int32_t FromKRCMeetingChatMessageType(int32_t value) { return KeepOneOf(value, {1, 2, 3, 8, 9, 10, 11}, 0); }
int32_t FromKRCMeetingChatMessageState(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCEncryptionAlgorithm(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t FromKRCNDISourceType(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromKRCConfInstType(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t FromKRCSIPCallStatus(int32_t value) {
    // Core 20 to 31 map in a row, each 17 lower: 20 gives 3 and 31 gives 14. 32 has no entry and
    // gives 0, so from 33 on the distance is 18: 33 gives 15.
    return Renumber(value,
                    {{5, 1},
                     {15, 2},
                     {20, 3},
                     {21, 4},
                     {22, 5},
                     {23, 6},
                     {24, 7},
                     {25, 8},
                     {26, 9},
                     {27, 10},
                     {28, 11},
                     {29, 12},
                     {30, 13},
                     {31, 14},
                     {33, 15},
                     {34, 16}},
                    0);
}
int32_t FromKRCSIPCallSpamType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCSIPCallAttestLevel(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t FromKRCSIPCallConferenceRole(int32_t value) { return InRangeOr(value, 1, 2, 0); }
// Only core 4 is recognised and becomes 1; all else gives 0.
int32_t FromKRCSIPCallThirdpartyType(int32_t value) { return Renumber(value, {{4, 1}}, 0); }
int32_t FromKRCEmergencyAddressType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCSIPCallTransferInfoType(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t FromKRCSIPServiceStatus(int32_t value) {
    // The core numbers grow in uneven steps while the public ones count from 1 to 6: 10 gives 4
    // and 50 gives 6. A number in between, such as 7, gives 0.
    return Renumber(value, {{4, 1}, {5, 2}, {6, 3}, {10, 4}, {20, 5}, {50, 6}}, 0);
}
int32_t FromKRCSIPCallTerminateReason(int32_t value) { return InRangeOr(value, 1, 5, 0); }
int32_t FromKRCDynamicLayoutType(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t FromKRCAttendeeViewLayout(int32_t value) { return InRangeOr(value, 1, 5, 0); }
int32_t FromKRCConfidenceMonitorLayout(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t FromKRCBackstageStatus(int32_t value) { return InRangeOr(value, 0, 5, -1); }
int32_t FromKRCAudioCheckupStatus(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromKRCShareType(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t FronKRCCurrentShareType(int32_t value) { return InRangeOr(value, 1, 5, 0); }
// 100 is kept as it is, far outside the row 0 to 2, so a plain range would not do.
// FromMeetingScreen repeats this list.
int32_t FromKRCMeetingScreen(int32_t value) { return KeepOneOf(value, {0, 1, 2, 100}, -1); }
int32_t FromKRCScreenLayout(int32_t value) { return InRangeOr(value, 0, 12, -1); }
int32_t FromKRCHWIOChannelModality(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCHWIOVideoResolution(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCHWIOVideoFrameRate(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromKRCHWIOVideoFormat(int32_t value) { return InRangeOr(value, 1, 2, 0); }
// Only 0 is kept. Any other number becomes 48000, so 44100 gives 48000 too.
int32_t FromKRCHWIOAudioSampleRate(int32_t value) { return InRangeOr(value, 0, 0, 48000); }
int32_t FromKRCHWIOAudioFormat(int32_t value) { return InRangeOr(value, 0, 0, 1); }
int32_t FromKRCHWIOVideoAssignmentType(int32_t value) { return InRangeOr(value, 1, 8, 0); }
int32_t FromKRCHWIOAudioAssignmentType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCHWIODeviceManufacturer(int32_t value) { return InRangeOr(value, 1, 4, 0); }
int32_t FromKRCHWIODeviceConnectionType(int32_t value) {
    // The bounds are named constants, so this depends on Thunderbolt being the lowest accepted
    // value and USB the highest. Reordering that enum changes what passes, here and in
    // ToKRCHWIODeviceConnectionType.
    return InRangeOr(value, HWIODeviceConnectionTypeThunderbolt, HWIODeviceConnectionTypeUSB,
                HWIODeviceConnectionTypeUnspecified);
}
int32_t FromKRCHWIOChannelConnectorType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCHWIODeviceUpdateEventType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCHWIOVideoConvertPreferenceType(int32_t value) { return InRangeOr(value, 0, 1, -1); }
int32_t FromKRCThumbnailsPositionType(int32_t value) { return KeepOneOf(value, {0, 1, 255}, -1); }
int32_t FromKRCNetworkAudioDeviceState(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromKRCNetworkAudioDeviceListAction(int32_t value) { return InRangeOr(value, 0, 4, -1); }
int32_t FromKRCMeetingQAMessageType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCProAVVideoNameStrapPosition(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t FromKRCProAVUnassignedBehaviorType(int32_t value) { return InRangeOr(value, 0, 0, 1); }
int32_t FromKRCProAVWallpaperRoomType(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t FromKRCNetworkAdapterUpdateType(int32_t value) { return InRangeOr(value, 0, 1, -1); }
int32_t FromRemoteControlMeetingType(int32_t value) { return InRangeOr(value, 1, 8, 0); }
int32_t FromKRCAudioSignalType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCDocsSharePrivilegeType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromKRCDocsInitiatePrivilegeType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromKRCSmartTagControlTagType(KRC::KRCSmartTagControlTagType value) { return InRangeOr(value, 0, 1, -1); }
int32_t FromKRCUnsupportedReason(KRC::KRCUnsupportedReason value) { return InRangeOr(value, 0, 5, -1); }
// Accepts exactly one of six single bits. A combined mask such as 3 gives 0, so masks must not be
// passed through here.
int32_t FromKRCIMBuddyType(int32_t value) { return KeepOneOf(value, {1, 2, 4, 8, 16, 32}, 0); }
// The list happens to equal the one for buddy types, but here a count of 6 gives 0. Change the two
// separately.
int32_t FromKRCHWIOAudioChannels(int32_t value) { return KeepOneOf(value, {1, 2, 4, 8, 16, 32}, 0); }
int32_t FromKRCNDIResolution(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t FromKRCNDIFrameRate(int32_t value) { return InRangeOr(value, 0, 5, -1); }
int32_t FromKRCRequestRecordingType(int32_t value) { return InRangeOr(value, 0, 1, -1); }

int32_t FromKRCRecordingError(const Pmx::OptionalField<int> &value) {
    // No value has to be told apart from a value of 0, so this test comes first: unset gives 0,
    // while a stored 0 gives 2. Of the rest, -100 gives 3 and any other number, such as 5, gives
    // 1.
    if (!value.has_value()) return 0;
    if (*value == 0) return 2;
    return *value == -100 ? 3 : 1;
}

int32_t FromSharingInstructionDisplayState(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t FromClosedCaptionFontSize(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromVideoLayoutStyle(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromVideoThumbPosition(int32_t value) {
    // Reverses FromKRCVideoThumbPosition: public 6 goes out as 8, and a core 8 comes back as 6. A
    // pair added in one table needs its mirror in the other.
    return Renumber(value, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 8}, {7, 9}, {8, 12}}, 0);
}
int32_t FromVideoThumbSize(int32_t value) { return InRangeOr(value, 1, 4, 0); }
int32_t FromPageVideoType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromCameraControlAction(int32_t value) { return InRangeOr(value, 1, 5, 0); }
int32_t FromCameraControlType(int32_t value) { return InRangeOr(value, 1, 8, 0); }
// Undoes the 14 to 12 step of FromKRCConsentType. The test comes first because 12 is above the
// range and would otherwise become -1.
int32_t FromConsentType(int32_t value) { return value == 12 ? 14 : InRangeOr(value, 0, 11, -1); }
int32_t FromPrivacyAlertAction(int32_t value) { return InRangeOr(value, 1, 4, 0); }
int32_t FromPollingActionTypeFetch(int32_t value) { return InRangeOr(value, 1, 7, 0); }
int32_t FromPollingQuestionType(int32_t value) { return InRangeOr(value, 1, 9, 0); }
int32_t FromReactionFeedback(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromHandSkinTone(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t FromReactionIntensity(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t FromMeetingScreen(int32_t value) { return KeepOneOf(value, {0, 1, 2, 100}, -1); }
int32_t FromScreenLayoutSourceType(int32_t value) { return InRangeOr(value, 0, 12, -1); }
int32_t ToKRCThirdPartyMeetingServiceProvider(int32_t value) { return InRangeOr(value, 1, 8, 0); }
int32_t ToKRCMeetingChatPrivilegeType(int32_t value) { return InRangeOr(value, 1, 5, -1); }
int32_t ToKRCMeetingChatPanelistPrivilegeType(int32_t value) { return InRangeOr(value, 1, 2, -1); }
// Has to keep the same list as FromKRCMeetingChatMSGType, so that an accepted type is unchanged in
// both directions.
int32_t ToKRCMeetingChatMSGType(int32_t value) { return KeepOneOf(value, {0, 1, 2, 3, 7}, -1); }
int32_t ToKRCMeetingChatMessageSubType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t ToKRCMeetingChatSyncType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t ToKRCNDISourceType(int32_t value) { return InRangeOr(value, 1, 6, 0); }
// Uses the bounds of FromKRCConfInstType, so 0 to 3 survive a round trip through a share source.
int32_t ToKRCConfInstType(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t ToKRCNDIResolution(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t ToKRCNDIFrameRate(int32_t value) { return InRangeOr(value, 0, 5, -1); }
int32_t ToKRCSIPCallTransferInfoType(int32_t value) { return InRangeOr(value, 0, 3, -1); }
int32_t ToKRCCalibrationAction(int32_t value) {
    // The core numbers skip 5, 6 and 10, so the distance grows along the table: 1 gives 3, 3 gives
    // 7 and 13 gives 18. The fallback 2 is not produced by any pair, so unknown actions, 0
    // included, stay distinct from the listed ones.
    return Renumber(value,
                    {{1, 3},
                     {2, 4},
                     {3, 7},
                     {4, 8},
                     {5, 9},
                     {6, 11},
                     {7, 12},
                     {8, 13},
                     {9, 14},
                     {10, 15},
                     {11, 16},
                     {12, 17},
                     {13, 18}},
                    2);
}
int32_t ToKRCCameraBoundaryAdjustField(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t ToKRCCalibrationCameraLayout(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t ToKRCShareType(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t ToKRCCurrentShareType(int32_t value) { return InRangeOr(value, 1, 5, 0); }
int32_t ToKRCAudioSignalType(int32_t value) { return InRangeOr(value, 1, 2, 0); }
int32_t ToKRCHWIOChannelModality(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t ToKRCHWIOVideoResolution(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t ToKRCHWIOVideoFrameRate(int32_t value) { return InRangeOr(value, 1, 6, 0); }
int32_t ToKRCHWIOVideoFormat(int32_t value) { return InRangeOr(value, 1, 2, 0); }
// Same two-way rule as FromKRCHWIOAudioSampleRate: 0 is kept and everything else is sent as 48000.
int32_t ToKRCHWIOAudioSampleRate(int32_t value) { return InRangeOr(value, 0, 0, 48000); }
int32_t ToKRCHWIOAudioChannels(int32_t value) { return KeepOneOf(value, {1, 2, 4, 8, 16, 32}, 0); }
int32_t ToKRCHWIOAudioFormat(int32_t value) { return InRangeOr(value, 0, 0, 1); }
int32_t ToKRCHWIOVideoAssignmentType(int32_t value) { return InRangeOr(value, 1, 8, 0); }
int32_t ToKRCHWIOAudioAssignmentType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t ToKRCHWIODeviceManufacturer(int32_t value) { return InRangeOr(value, 1, 4, 0); }
int32_t ToKRCHWIODeviceConnectionType(int32_t value) {
    return InRangeOr(value, HWIODeviceConnectionTypeThunderbolt, HWIODeviceConnectionTypeUSB,
                HWIODeviceConnectionTypeUnspecified);
}
int32_t ToKRCHWIOChannelConnectorType(int32_t value) { return InRangeOr(value, 1, 3, 0); }
int32_t ToKRCHWIOVideoConvertPreferenceType(int32_t value) { return InRangeOr(value, 0, 1, -1); }
// The fallback -1 equals the public record's "unknown", so an unknown type passes through
// unchanged and a stray 5 joins it.
int32_t ToKRCVirtualAudioDeviceType(int32_t value) { return InRangeOr(value, 0, 1, -1); }
int32_t ToKRCSmartCameraMask(int32_t value) {
    // Manual is not in the list but still comes out right, since it is the fallback. Any unlisted
    // mask is therefore sent as Manual too.
    return KeepOneOf(value,
                     {SmartCameraMaskSingleFocus, SmartCameraMaskGroupFocus, SmartCameraMaskMultiFocus,
                      SmartCameraMaskMultiStream, SmartCameraMaskCameraDirector, SmartCameraMaskPresenterFocus},
                     SmartCameraMaskManual);
}
int32_t ToKRCThumbnailsPositionType(int32_t value) { return KeepOneOf(value, {0, 1, 255}, -1); }
int32_t ToKRCProAVVideoNameStrapPosition(int32_t value) { return InRangeOr(value, 0, 2, -1); }
int32_t ToKRCRecordingPermissionType(int32_t value) { return InRangeOr(value, 0, 2, -1); }
KRC::KRCSmartTagControlTagType ToKRCSmartTagControlTagType(SmartTagType value) {
    // The check runs before the cast, so the enum can only receive 0, 1 or -1.
    return static_cast<KRC::KRCSmartTagControlTagType>(InRangeOr(value, 0, 1, -1));
}
// 0 stays 0 and any other value becomes 1, matching FromKRCProAVUnassignedBehaviorType.
int32_t ToKRCProAVUnassignedBehaviorType(int32_t value) { return InRangeOr(value, 0, 0, 1); }
int32_t ToKRCProAVWallpaperRoomType(int32_t value) { return InRangeOr(value, 0, 2, -1); }

bool FromBool(bool value) { return value; }

} // namespace KRCSDK
