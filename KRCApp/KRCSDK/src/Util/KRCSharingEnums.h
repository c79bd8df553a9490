#pragma once
// Sharing, pinning, layout and screen enumerations and their log texts.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>

namespace KRC {

enum KRCSharingInstructionDisplayState : int32_t {
    KRCSharingInstructionDisplayStateNone = 0,
    KRCSharingInstructionDisplayStateLaptop = 1,
    KRCSharingInstructionDisplayStateIOSDevice = 2,
    KRCSharingInstructionDisplayStateCamera = 3,
};
Pmx::CStringT<char> StringFromKRCSharingInstructionDisplayState(KRCSharingInstructionDisplayState value);

enum KRCMeetingScreen : int32_t {
    KRCMeetingScreenUnknown = -1,
    KRCMeetingScreenFirst = 0,
    KRCMeetingScreenSecond = 1,
    KRCMeetingScreenThird = 2,
    KRCMeetingScreenConfidence = 100,
};
Pmx::CStringT<char> StringFromKRCMeetingScreen(KRCMeetingScreen value);

enum KRCShareSourceType : int32_t {
    KRCShareSourceTypeNone = 0,
    KRCShareSourceTypeViewer = 1,
    KRCShareSourceTypeBlackMagic = 2,
    KRCShareSourceTypeAirHost = 3,
    KRCShareSourceTypeShareCamera = 4,
    KRCShareSourceTypeWhiteBoard = 5,
    KRCShareSourceTypeWhiteBoardCamera = 6,
};
Pmx::CStringT<char> StringFromKRCShareSourceType(KRCShareSourceType value);

enum KRCCanNotPinShareReason : int32_t {
    KRCCanNotPinShareReasonUnknown = 1,
    KRCCanNotPinShareReasonContentOnly = 2,
};
Pmx::CStringT<char> StringFromKRCCanNotPinShareReason(KRCCanNotPinShareReason value);

enum KRCScreenLayout : int32_t {
    KRCScreenLayoutNone = -1,
    KRCScreenLayoutActiveVideo = 0,
    KRCScreenLayoutSelfVideo = 1,
    KRCScreenLayoutPinnedVideo = 2,
    KRCScreenLayoutSpotlight = 3,
    KRCScreenLayoutGallery = 4,
    KRCScreenLayoutSharedContent = 5,
    KRCScreenLayoutBackground = 6,
    KRCScreenLayoutLocalView = 7,
    KRCScreenLayoutImmersiveView = 8,
    KRCScreenLayoutDynamicView = 10,
    KRCScreenLayoutThumbnailView = 11,
    KRCScreenLayoutThumbnailShareView = 12,
};
Pmx::CStringT<char> StringFromKRCScreenLayout(KRCScreenLayout value);

enum KRCCanNotPinVideoReason : int32_t {
    KRCCanNotPinVideoReasonUnknown = 0,
    KRCCanNotPinVideoReasonSpotlightScreen = 1,
    KRCCanNotPinVideoReasonActualBackground = 2,
    KRCCanNotPinVideoReasonShareInGallery = 3,
    KRCCanNotPinVideoReasonSpotlightInGallery = 4,
    KRCCanNotPinVideoReasonLiveFeedScreen = 5,
    KRCCanNotPinVideoReasonImmersiveScreen = 6,
    KRCCanNotPinVideoReasonSharingContentScreen = 7,
    KRCCanNotPinVideoReasonLocalViewScreen = 8,
};
Pmx::CStringT<char> StringFromKRCCanNotPinVideoReason(KRCCanNotPinVideoReason value);

enum KRCPinShareWarningType : int32_t {
    KRCPinShareWarningTypeNone = 0,
    KRCPinShareWarningTypeNoAnnotationForSelf = 1,
    KRCPinShareWarningTypeStopSelfShare = 2,
    KRCPinShareWarningTypeStopCameraShare = 3,
    KRCPinShareWarningTypeStopWhiteboard = 4,
    KRCPinShareWarningTypeStopSelfKapps = 5,
};
Pmx::CStringT<char> StringFromKRCPinShareWarningType(KRCPinShareWarningType value);

enum KRCSharingState : int32_t {
    KRCSharingStateNone = 0,
    KRCSharingStateConnecting = 1,
    KRCSharingStateSending = 2,
    KRCSharingStateReceiving = 3,
    KRCSharingStateSendingAndReceiving = 4,
};
Pmx::CStringT<char> StringFromKRCSharingState(KRCSharingState value);

enum KRCAttendeeViewLayout : int32_t {
    KRCAttendeeViewLayoutNone = 0,
    KRCAttendeeViewLayoutStandard = 1,
    KRCAttendeeViewLayoutSpeaker = 2,
    KRCAttendeeViewLayoutGallery = 3,
    KRCAttendeeViewLayoutFollowHost = 4,
    KRCAttendeeViewLayoutShareContentOnly = 5,
};
Pmx::CStringT<char> StringFromKRCAttendeeViewLayout(KRCAttendeeViewLayout value);

enum KRCShareType : int32_t {
    KRCShareTypeNone = -1,
    KRCShareTypeNormal = 0,
    KRCShareTypeCloudWhiteboard = 1,
    KRCShareTypeCollaborationKapps = 2,
    KRCShareTypeUnsupported = 255,
};
Pmx::CStringT<char> StringFromKRCShareType(KRCShareType value);

enum KRCPageVideoType : int32_t {
    KRCPageVideoTypeGalleryView = 0,
    KRCPageVideoTypeFloatingVideoStrip = 1,
    KRCPageVideoTypeDynamicLayoutView = 2,
    KRCPageVideoTypeLiveWebinarFeed = 3,
};
Pmx::CStringT<char> StringFromKRCPageVideoType(KRCPageVideoType value);

enum KRCVideoLayoutStyle : int32_t {
    KRCVideoLayoutStyleUnknown = 0,
    KRCVideoLayoutStyleGallery = 1,
    KRCVideoLayoutStyleSpeaker = 2,
    KRCVideoLayoutStyleFloatingVideoStrip = 3,
    KRCVideoLayoutStyleShareOnAllScreens = 4,
    KRCVideoLayoutStyleCancelShareAllScreens = 5,
    KRCVideoLayoutStyleDynamic = 6,
};
Pmx::CStringT<char> StringFromKRCVideoLayoutStyle(KRCVideoLayoutStyle value);

enum KRCHDMI60FPSShareDisableReason : int32_t {
    KRCHDMI60FPSShareDisableReasonUnknown = -1,
    KRCHDMI60FPSShareDisableReasonAvailable = 0,
    KRCHDMI60FPSShareDisableReasonCaptureCardNotSupport = 1,
    KRCHDMI60FPSShareDisableReasonDeviceNotSupport = 2,
    KRCHDMI60FPSShareDisableReasonBothNotSupport = 3,
    KRCHDMI60FPSShareDisableReasonOptimizeVideoShareOff = 4,
    KRCHDMI60FPSShareDisableReasonMultiShareOn = 5,
};
Pmx::CStringT<char> StringFromKRCHDMI60FPSShareInfoDisableReason(KRCHDMI60FPSShareDisableReason value);

enum KRCMeetingSharePrivilegeType : int32_t {
    KRCMeetingSharePrivilegeTypeUnknown = -1,
    KRCMeetingSharePrivilegeTypeHostGrab = 0,
    KRCMeetingSharePrivilegeTypeLockShare = 1,
    KRCMeetingSharePrivilegeTypeAnyoneGrab = 2,
    KRCMeetingSharePrivilegeTypeMultiShare = 3,
};
Pmx::CStringT<char> StringFromKRCMeetingSharePrivilegeType(KRCMeetingSharePrivilegeType value);

enum KRCMeetingShareViewPrivilege : int32_t {
    KRCMeetingShareViewPrivilegeOff = 0,
    KRCMeetingShareViewPrivilegeHostOnly = 1,
    KRCMeetingShareViewPrivilegeAllParticipants = 2,
};
Pmx::CStringT<char> StringFromKRCMeetingShareViewPrivilege(KRCMeetingShareViewPrivilege value);

enum KRCSlideOperationType : int32_t {
    KRCSlideOperationTypeLeftOperation = 0,
    KRCSlideOperationTypeRightOperation = 1,
};
Pmx::CStringT<char> StringFromKRCSlideOperationType(KRCSlideOperationType value);

// The kinds of direct presentation sharing, as a set of bits.
enum KRCDirectPresentationSharingType : int32_t {
    KRCDirectPresentationSharingTypeUnknown = 0,
    KRCDirectPresentationSharingTypeDesktop = 1 << 0,
    KRCDirectPresentationSharingTypeApp = 1 << 1,
    KRCDirectPresentationSharingTypePortionOfScreen = 1 << 2,
};
// "unknown" for 0; else the value and the names of its known bits ("3, [desktop, app]"), or
// "unknown(<n>)" when none of the known bits is set. Other bits are ignored.
Pmx::CStringT<char> StringFromKPCDirectPresentationSharingType(KRCDirectPresentationSharingType value);

} // namespace KRC
