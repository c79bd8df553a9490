/*
 * Names the schema's messages and enums as incomplete types, which is enough to declare functions
 * that take them by reference or pointer, and gives KRC the short alias wire for their namespace.
 * Code that reads a field still has to include the generated header.
 */
#pragma once
// Forward declarations of the room-control wire messages the parser base converts, so that the
// parsers' headers need not pull in the generated schema.

namespace us::kalo::kalopresence {
// These names must match the schema's. After a rename there, the old line still compiles as an
// unrelated incomplete class, and the error only shows where the type is used.
class KaloPresenceMessage;
class PTIMContactItem;
class PTGenericSettingsInfo;
class ProAVVideoOverlaySettings;
class ProAVUnassignedBehavior;
class MediaDeviceInfo;
class VirtualAudioDeviceDesc;
class ComDeviceItem;
class H323RoomDeviceItem;
class PTMeetingListItem;
class ThirdPartyMeeting;
class CountryCodeList;
class PTRequestProto;
class PTResponseProto;
class MeetingRequestProto;
class MeetingResponseProto;
class InitConnectRES;
class PTInitInfos;
class MeetingInitInfos;
class MeetingUserItem;
class MeetingParticipants;
class MeetingAudioStatus;
class MeetingVideoStatus;
class CameraControlStatus;
class WebinarBOUserInfo;
class SmartTagUser;
class InterpretLanguage;
class UserCount;
class SpotlightStatus;
class MultiCameraInfo;
class CameraPresetUpdateInfo;
class SmartCameraMode;
class NDISourceInfo;
class NDIUsageInfo;
class HWIOInfo;
class VirtualBackgroundUpdateNOT;
class WhiteboardOwner;
class WhiteboardSynchronizationInfo;
class MeetingShareSetting;
class AttendeesAnnotationInfo;
class CompanionModeItem;
class CompanionDeviceInfo;
class KMCFeatureListInfo;
class KMCFeatureCapability;
class CompanionKRInitInfo;
class ClaimAndSaveAssetsNOT;
class PairQRCodeNOT;
class NewJoinFlowInfo;
class DisclaimerPrivacy;
class RoDoruEventSetting;
class PAAPCollectionOption;
class IntegrationMeetingInfo;
// An enum can be declared ahead only with its underlying type fixed, and that type must agree with
// the generated definition. Enums nested in a message take protobuf's flattened name,
// Message_Enum.
enum VideoThumbInfo_VideoThumbPosition : int;
enum VideoThumbInfo_VideoThumbSize : int;
enum WebinarRoleChangedNOT_ChangeRoleState : int;
enum KRCSDeviceList_ActionType : int;
enum FocusModeNOT_FocusModeStatus : int;
enum PrivacyAlertAction : int;
enum KRCSDeviceInfo_KRCSDeviceInfoStatus : int;
enum KRCSMethod_KRCSMethodType : int;
enum VideoOrderREQ_VideoOrderType : int;
enum NetworkAudioDeviceInfo_NetworkAudioState : int;
enum ShareSource_ShareType : int;
enum ScreenLayout : int;
enum OnUserChangedNOT_UserAction : int;
} // namespace us::kalo::kalopresence

namespace google::protobuf {
// The template parameters must agree with protobuf's own declaration.
template <typename Element> class RepeatedPtrField;
} // namespace google::protobuf

namespace KRC {
namespace wire = us::kalo::kalopresence;
} // namespace KRC
