#pragma once
// Enumerated values crossing between the core and the public interface. Each converter guards the
// range of the side it writes: a value that side does not know becomes a fixed fallback (negative
// values included) instead of passing through. A few families renumber (thumbnail positions,
// consents, phone-call and phone-service states, calibration steps). None of them logs or fails.

#include <cstdint>

#include <pmx/OptionalField.h>

namespace KRC {
enum KRCHDMI60FPSShareDisableReason : int32_t;
enum KRCPollingRoleType : int32_t;
enum KRCSmartTagControlTagType : int32_t;
enum KRCUnsupportedReason : int32_t;
} // namespace KRC

namespace KRCSDK {
enum SmartTagType : int32_t;

// Core to public.
// Web result code of the meeting list: 0 success, the known failures renumbered, every other code 1.
int32_t FromKRCListMeetingResult(int64_t value);
int32_t FromKRCMeetingType(int32_t value);
int32_t FromKRCMeetingStatus(int32_t value);
int32_t FromKRCExitMeetingReason(int32_t value);
int32_t FromKRCKaloMeetingItemType(int32_t value);
int32_t FromKRCHostRequestUnmuteAudioReason(int32_t value);
int32_t FromKRCSharingInstructionDisplayState(int32_t value);
int32_t FromKRCKRSharePrivilegeType(int32_t value);
int32_t FromKRCMeetingSharePrivilegeType(int32_t value);
int32_t FromKRCSharingState(int32_t value);
int32_t FromKRCClosedCaptionFontSize(int32_t value);
int32_t FromKRCVideoThumbPosition(int32_t value);
int32_t FromKRCVideoThumbSize(int32_t value);
int32_t FromKRCPageVideoType(int32_t value);
int32_t FromKRCCameraControlAction(int32_t value);
int32_t FromKRCCameraControlState(int32_t value);
int32_t FromKRCConsentType(int32_t value);
int32_t FromKRCRecordingRequestType(int32_t value);
int32_t FromKRCReactionFeedback(int32_t value);
int32_t FromKRCPrivacyAlertAction(int32_t value);
int32_t FromKRCBreakoutSessionStatus(int32_t value);
int32_t FromKRCWebinarBOSessionStatus(int32_t value);
int32_t FromKRCBreakoutSessionUserStatus(int32_t value);
int32_t FromKRCWebinarBOSessionLocalState(int32_t value);
int32_t FromKRCWebinarBOUserStatus(int32_t value);
int32_t FromKRCBreakoutSessionHelpResult(int32_t value);
int32_t FromKRCFocusModeStatus(int32_t value);
int32_t FromKRCVideoOrderType(int32_t value);
int32_t FromKRCHDMI60FPSShareDisableReason(KRC::KRCHDMI60FPSShareDisableReason value);
int32_t FromKRCPollingQuestionType(int32_t value);
int32_t FromKRCPollingOptionType(int32_t value);
int32_t FromKRCPollingRoleType(KRC::KRCPollingRoleType value);
int32_t FromKRCPollingActionType(int32_t value);
int32_t FromKRCPollingStatus(int32_t value);
int32_t FromKRCPollingType(int32_t value);
int32_t FromKRCReactionInfoType(int32_t value);
int32_t FromKRCHandSkinTone(int32_t value);
int32_t FromKRCReactionIntensity(int32_t value);
int32_t FromKRCIntegrationMeetingState(int32_t value);
int32_t FromKRCThirdPartyContentShareState(int32_t value);
int32_t FromKRCThirdPartyMeetingServiceProvider(int32_t value);
int32_t FromKRCBYODModeStatus(int32_t value);
int32_t FromKRCMeetingChatPrivilegeType(int32_t value);
int32_t FromKRCMeetingChatPanelistPrivilegeType(int32_t value);
int32_t FromKRCMeetingChatMSGType(int32_t value);
int32_t FromKRCMeetingChatMessageSubType(int32_t value);
int32_t FromKRCMeetingChatSyncType(int32_t value);
int32_t FromKRCMeetingChatMessageType(int32_t value);
int32_t FromKRCMeetingChatMessageState(int32_t value);
int32_t FromKRCEncryptionAlgorithm(int32_t value);
int32_t FromKRCNDISourceType(int32_t value);
int32_t FromKRCConfInstType(int32_t value);
int32_t FromKRCSIPCallStatus(int32_t value);
int32_t FromKRCSIPCallSpamType(int32_t value);
int32_t FromKRCSIPCallAttestLevel(int32_t value);
int32_t FromKRCSIPCallConferenceRole(int32_t value);
int32_t FromKRCSIPCallThirdpartyType(int32_t value);
int32_t FromKRCEmergencyAddressType(int32_t value);
int32_t FromKRCSIPCallTransferInfoType(int32_t value);
int32_t FromKRCSIPServiceStatus(int32_t value);
int32_t FromKRCSIPCallTerminateReason(int32_t value);
int32_t FromKRCDynamicLayoutType(int32_t value);
int32_t FromKRCAttendeeViewLayout(int32_t value);
int32_t FromKRCConfidenceMonitorLayout(int32_t value);
int32_t FromKRCBackstageStatus(int32_t value);
int32_t FromKRCAudioCheckupStatus(int32_t value);
int32_t FromKRCShareType(int32_t value);
int32_t FronKRCCurrentShareType(int32_t value);
int32_t FromKRCMeetingScreen(int32_t value);
int32_t FromKRCScreenLayout(int32_t value);
int32_t FromKRCHWIOChannelModality(int32_t value);
int32_t FromKRCHWIOVideoResolution(int32_t value);
int32_t FromKRCHWIOVideoFrameRate(int32_t value);
int32_t FromKRCHWIOVideoFormat(int32_t value);
int32_t FromKRCHWIOAudioSampleRate(int32_t value);
int32_t FromKRCHWIOAudioFormat(int32_t value);
int32_t FromKRCHWIOVideoAssignmentType(int32_t value);
int32_t FromKRCHWIOAudioAssignmentType(int32_t value);
int32_t FromKRCHWIODeviceManufacturer(int32_t value);
int32_t FromKRCHWIODeviceConnectionType(int32_t value);
int32_t FromKRCHWIOChannelConnectorType(int32_t value);
int32_t FromKRCHWIODeviceUpdateEventType(int32_t value);
int32_t FromKRCHWIOVideoConvertPreferenceType(int32_t value);
int32_t FromKRCThumbnailsPositionType(int32_t value);
int32_t FromKRCNetworkAudioDeviceState(int32_t value);
int32_t FromKRCNetworkAudioDeviceListAction(int32_t value);
int32_t FromKRCMeetingQAMessageType(int32_t value);
int32_t FromKRCProAVVideoNameStrapPosition(int32_t value);
int32_t FromKRCProAVUnassignedBehaviorType(int32_t value);
int32_t FromKRCProAVWallpaperRoomType(int32_t value);
int32_t FromKRCNetworkAdapterUpdateType(int32_t value);
int32_t FromRemoteControlMeetingType(int32_t value);
int32_t FromKRCAudioSignalType(int32_t value);
int32_t FromKRCDocsSharePrivilegeType(int32_t value);
int32_t FromKRCDocsInitiatePrivilegeType(int32_t value);
int32_t FromKRCSmartTagControlTagType(KRC::KRCSmartTagControlTagType value);
int32_t FromKRCUnsupportedReason(KRC::KRCUnsupportedReason value);
int32_t FromKRCIMBuddyType(int32_t value);
int32_t FromKRCHWIOAudioChannels(int32_t value);
int32_t FromKRCNDIResolution(int32_t value);
int32_t FromKRCNDIFrameRate(int32_t value);
int32_t FromKRCRequestRecordingType(int32_t value);
// Recording error of an optional core result: absent 0, present 0 -> 2, present -100 -> 3, else 1.
int32_t FromKRCRecordingError(const Pmx::OptionalField<int> &value);

// Public to core.
int32_t FromSharingInstructionDisplayState(int32_t value);
int32_t FromClosedCaptionFontSize(int32_t value);
int32_t FromVideoLayoutStyle(int32_t value);
int32_t FromVideoThumbPosition(int32_t value);
int32_t FromVideoThumbSize(int32_t value);
int32_t FromPageVideoType(int32_t value);
int32_t FromCameraControlAction(int32_t value);
int32_t FromCameraControlType(int32_t value);
int32_t FromConsentType(int32_t value);
int32_t FromPrivacyAlertAction(int32_t value);
int32_t FromPollingActionTypeFetch(int32_t value);
int32_t FromPollingQuestionType(int32_t value);
int32_t FromReactionFeedback(int32_t value);
int32_t FromHandSkinTone(int32_t value);
int32_t FromReactionIntensity(int32_t value);
int32_t FromMeetingScreen(int32_t value);
int32_t FromScreenLayoutSourceType(int32_t value);
int32_t ToKRCThirdPartyMeetingServiceProvider(int32_t value);
int32_t ToKRCMeetingChatPrivilegeType(int32_t value);
int32_t ToKRCMeetingChatPanelistPrivilegeType(int32_t value);
int32_t ToKRCMeetingChatMSGType(int32_t value);
int32_t ToKRCMeetingChatMessageSubType(int32_t value);
int32_t ToKRCMeetingChatSyncType(int32_t value);
int32_t ToKRCNDISourceType(int32_t value);
int32_t ToKRCConfInstType(int32_t value);
int32_t ToKRCNDIResolution(int32_t value);
int32_t ToKRCNDIFrameRate(int32_t value);
int32_t ToKRCSIPCallTransferInfoType(int32_t value);
int32_t ToKRCCalibrationAction(int32_t value);
int32_t ToKRCCameraBoundaryAdjustField(int32_t value);
int32_t ToKRCCalibrationCameraLayout(int32_t value);
int32_t ToKRCShareType(int32_t value);
int32_t ToKRCCurrentShareType(int32_t value);
int32_t ToKRCAudioSignalType(int32_t value);
int32_t ToKRCHWIOChannelModality(int32_t value);
int32_t ToKRCHWIOVideoResolution(int32_t value);
int32_t ToKRCHWIOVideoFrameRate(int32_t value);
int32_t ToKRCHWIOVideoFormat(int32_t value);
int32_t ToKRCHWIOAudioSampleRate(int32_t value);
int32_t ToKRCHWIOAudioChannels(int32_t value);
int32_t ToKRCHWIOAudioFormat(int32_t value);
int32_t ToKRCHWIOVideoAssignmentType(int32_t value);
int32_t ToKRCHWIOAudioAssignmentType(int32_t value);
int32_t ToKRCHWIODeviceManufacturer(int32_t value);
int32_t ToKRCHWIODeviceConnectionType(int32_t value);
int32_t ToKRCHWIOChannelConnectorType(int32_t value);
int32_t ToKRCHWIOVideoConvertPreferenceType(int32_t value);
int32_t ToKRCVirtualAudioDeviceType(int32_t value);
int32_t ToKRCSmartCameraMask(int32_t value);
int32_t ToKRCThumbnailsPositionType(int32_t value);
int32_t ToKRCProAVVideoNameStrapPosition(int32_t value);
int32_t ToKRCRecordingPermissionType(int32_t value);
KRC::KRCSmartTagControlTagType ToKRCSmartTagControlTagType(SmartTagType value);
int32_t ToKRCProAVUnassignedBehaviorType(int32_t value);
int32_t ToKRCProAVWallpaperRoomType(int32_t value);
bool FromBool(bool value);

} // namespace KRCSDK
