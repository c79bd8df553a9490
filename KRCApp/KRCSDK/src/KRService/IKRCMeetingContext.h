/*
 * Gives read access to one meeting's state through a wide interface of pure virtual const getters,
 * with no setter and no way to subscribe. Code that wants to hear of changes registers a sink on a
 * helper such as the meeting-control helper, which writes the context before it notifies, so a
 * callback can read the new state here. Small values come back by value, while records and lists
 * mostly come back as const references. A caller locks its weak reference, reads what it needs
 * while holding the lock result, and copies whatever must last longer.
 */
#pragma once
// What code outside the core may read of the meeting a room is in. The public layer holds the
// context only through a weak reference to this interface; the reference expires when the room
// session replaces the context.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <pmx/Time.h>

#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCMeetingQARecords.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCPollingRecords.h"
#include "Util/KRCRecordingRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCScreenLayoutRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCSharingEnums.h"
#include "Util/KRCSharingRecords.h"
#include "Util/KRCVeritorRecords.h"
#include "Util/KRCWebinarRecords.h"
#include "Util/KappProtoDef_s.h"

namespace KRC {

// Being const, the getters let a holder read the state but not change it. A returned reference
// does not keep the context alive: binding one from a temporary lock() result and using it in a
// later statement can leave it dangling once the session replaces the context. Each getter is pure
// virtual, so adding one obliges every concrete implementation to define it.
class IKRCMeetingContext {
public:
    // Virtual so that deleting a concrete context through this interface runs the derived
    // destructor.
    virtual ~IKRCMeetingContext() = default;

    // Many yes/no answers here are int rather than bool. Test them as zero or non-zero: a value of
    // 2 passes a plain if, but fails a comparison with true, because true converts to 1.
    virtual int IsSmartNameTagEnabled() const = 0;
    virtual int IsSmartNameTagSupport() const = 0;
    virtual int IsSmartSpeakerTagEnabled() const = 0;
    virtual int IsSmartSpeakerTagSupport() const = 0;
    virtual int GetCanAttendeeViewParticipantCount() const = 0;
    virtual int GetCanAutoIntoWaitingRoomOnEntry() const = 0;
    virtual int GetCanRaiseHandForAttendee() const = 0;
    virtual int GetHasRemoteControlAdmin() const = 0;
    virtual int GetHasRemoteControlAssistant() const = 0;
    virtual int GetHasSetEmail() const = 0;
    virtual int GetHideProfilePictures() const = 0;
    virtual int IsInWebinarPracticeSession() const = 0;
    virtual int GetHasNewAppSignaling() const = 0;
    virtual int GetAdmitGuestEnabled() const = 0;
    virtual int GetAnimatedReactions() const = 0;
    // GetAudioTroubleShootingStatus returns a reference and so cannot express that no status
    // exists. Ask here first, then read the record.
    virtual bool HasAudioTroubleShootingStatus() const = 0;
    virtual bool IsAutoSwitchSpeakerEnabled() const = 0;
    virtual int GetInSilentMode() const = 0;
    virtual int GetMeetingLocked() const = 0;
    virtual int GetNeedPromptStartRecordingDisclaimer() const = 0;
    virtual int GetOnEntryMuted() const = 0;
    virtual int IsAllowPanelistToVote() const = 0;
    virtual int IsPollingButtonVisible() const = 0;
    virtual int IsAllowRandomOrder() const = 0;
    virtual int IsPollSessionInactive() const = 0;
    virtual int IsShowAnswerToAll() const = 0;
    virtual int GetIsShowOnKROption() const = 0;
    virtual int IsShowQuestionOneByOne() const = 0;
    virtual int IsShowChatListOnKR() const = 0;
    virtual int IsShowChatNotificationOnKR() const = 0;
    virtual int GetSpeakerSwitchingEnabledOnWeb() const = 0;
    virtual int GetSpeakerSwitchingEnabledOnKR() const = 0;
    // Tells whether the setting is present, while IsAutoSwitchSpeakerEnabled gives its value. A
    // false from that getter alone does not separate switched off from not known.
    virtual bool HasAutoSwitchSpeakerEnabled() const = 0;
    // Presence check for GetScreenLayoutStatus, whose reference return has no empty form.
    virtual bool HasScreenLayoutStatus() const = 0;
    virtual bool HasShowUpTo49PerPageInGallery() const = 0;
    // Presence check for GetVideoOrderInfo, to be asked before relying on that record.
    virtual bool HasVideoOrderInfo() const = 0;
    virtual bool IsSwitchingMeeting() const = 0;
    // The lookup needs both the guid and the conference instance type. The result is a plain int
    // with no separate found flag, so getting a number back is not in itself proof that a user
    // matched.
    virtual int GetUserIDByGUIDBetweenMainAndBackStage(const Pmx::CStringT<char> &guid,
                                                       KRCConfInstType confInstType) const = 0;
    virtual int GetWebinarRaisedHandCount() const = 0;
    virtual int GetWebinarUnencryptedAttendeeCount() const = 0;
    virtual int GetKRWUserID() const = 0;
    // Returned by value, so the string stays usable after the context is gone, unlike the records
    // handed out by reference.
    virtual Pmx::CStringT<char> GetInchargeDeviceID() const = 0;
    virtual Pmx::CStringT<char> GetSmartSpeakerTagAvatarByJid(const Pmx::CStringT<char> &jid) const = 0;
    // Three outcomes are possible: no value, zero and non-zero. Check for presence before reading,
    // or an unset option gets treated as a plain no.
    virtual Pmx::OptionalField<int> GetIsShowPollOverlay() const = 0;
    virtual const kalo_data::KappProtoDef_s &GetAppsProto() const = 0;
    // The time may be absent, so check the field before computing a remaining duration from it.
    virtual const Pmx::OptionalField<Pmx::Time> &GetWebinarBOCountDownEndTimeStamp() const = 0;
    virtual const Pmx::OptionalField<Pmx::Time> &GetWebinarBOEndTimeStamp() const = 0;
    // An unset field differs from one that holds 0: the first says nothing about the permission,
    // the second is an explicit value. The optional int fields that follow need the same
    // distinction.
    virtual const Pmx::OptionalField<int> &GetAllowAttendeesRenameThemselves() const = 0;
    virtual const Pmx::OptionalField<int> &GetAllowPlayJoinAndLeaveSound() const = 0;
    virtual const Pmx::OptionalField<int> &GetCanAttendeesStartVideo() const = 0;
    virtual const Pmx::OptionalField<int> &GetCanAttendeesUnmuteThemselves() const = 0;
    virtual const Pmx::OptionalField<int> &GetAudioParticipantsShowed() const = 0;
    virtual const Pmx::OptionalField<KRCBackstageInfo> &GetBackstageInfo() const = 0;
    virtual const Pmx::OptionalField<KRCLiveTranscriptionInfo> &GetLiveTranscriptionInfo() const = 0;
    virtual const Pmx::OptionalField<KRCSpotlightStatus> &GetSpotlightStatus() const = 0;
    // The list is lent, not copied. Copy it before doing anything that may update the context,
    // since changing a vector can invalidate iterators and element references taken from it.
    virtual const std::vector<int> &GetHideFullRoomViewUserIDs() const = 0;
    virtual const std::vector<KRCBreakoutRoomInfo> &GetBreakoutRoomInfoList() const = 0;
    virtual const std::vector<KRCCameraControlInfo> &GetMultiCameraControlInfos() const = 0;
    virtual const std::vector<KRCNewBOInfo> &GetWebinarBORList() const = 0;
    virtual const std::vector<KRCPinStatusOfScreen> &GetPinStatusOfScreens() const = 0;
    virtual const KRCPinStatusOfScreen &GetKRWPinStatusOfScreen() const = 0;
    virtual const std::vector<KRCPollingInfo> &GetPollingInfos() const = 0;
    virtual const std::vector<KRCShareSource> &GetShareSources() const = 0;
    virtual const std::vector<KRCSmartTagUser> &GetSmartSpeakerTagUsers() const = 0;
    // Has the same element type as GetSmartSpeakerTagUsers, so mixing up the two lists compiles
    // without complaint.
    virtual const std::vector<KRCSmartTagUser> &GetUnnamedSmartTagUsers() const = 0;
    virtual const std::vector<KRCSlideControlInfo> &GetSlideControlInfos() const = 0;
    virtual const std::vector<KRCShareSource> &GetKRWShareSources() const = 0;
    virtual const KRCVeritorHostCohostInfo &GetVeritorHostCohostInfo() const = 0;
    virtual const KRCVeritorInfo &GetVeritorInfo() const = 0;
    virtual const KRCAirplayBlackMagicStatus &GetAirPlayBlackMagicStatus() const = 0;
    virtual const KRCArchivingStatusInfo &GetArchivingStatusInfo() const = 0;
    // Shares its record type with GetArchivingStatusInfo. The two are separate states, and the
    // compiler will not notice if one is read in place of the other.
    virtual const KRCArchivingStatusInfo &GetPhoneACRArchivingStatusInfo() const = 0;
    virtual const KRCAttendeesWhiteboardsInfo &GetAttendeesWhiteboardsInfo() const = 0;
    virtual const KRCAudioStatus &GetAudioStatus() const = 0;
    virtual const KRCAudioTroubleShootingStatus &GetAudioTroubleShootingStatus() const = 0;
    virtual const KRCBreakoutSessionInfo &GetBreakoutSessionInfo() const = 0;
    virtual const KRCCameraControlInfo &GetMainCameraControlInfo() const = 0;
    virtual const KRCCameraSharingStatus &GetCameraSharingStatus() const = 0;
    virtual const KRCClosedCaptionInfo &GetClosedCaptionInfo() const = 0;
    virtual const KRCConfidenceMonitorInfo &GetConfidenceMonitorInfo() const = 0;
    // The same record type that OnUpdateFocusModeOptions delivers, so a sink that registered late
    // can read the current options here instead of waiting for the next callback.
    virtual const KRCFocusModeOptions &GetFocusModeOptions() const = 0;
    virtual const KRCGalleryGridSelectionNot &GetGalleryGridSelection() const = 0;
    virtual const KRCHDMI60FPSShareInfo &GetHDMI60FpsShareInfo() const = 0;
    virtual const KRCHiFiMusicModeInfo &GetHifiMusicMode() const = 0;
    virtual const KRCInterpretLanguageInfoList &GetInterpretLanguageInfoList() const = 0;
    virtual const KRCMeetingChatPrivilege &GetMeetingChatPrivilege() const = 0;
    virtual const KRCMeetingInfo &GetMeetingInfo() const = 0;
    virtual const KRCMeetingQASettings &GetMeetingQASettings() const = 0;
    virtual const KRCMeetingQueryInfo &GetMeetingQueryInfo() const = 0;
    virtual const KRCMeetingRecordingInfo &GetMeetingRecordingInfo() const = 0;
    virtual const KRCMeetingSummaryInfo &GetMeetingSummaryInfo() const = 0;
    virtual const KRCNDIUsageInfo &GetNdiUsageInfo() const = 0;
    virtual const KRCNewLTTCaptionInfo &GetNewLTTCaptionInfo() const = 0;
    // The one getter that returns a raw pointer, so a screen without a status can be reported as
    // null: test it before dereferencing. The caller does not own the object and must not delete
    // it. Do not assume that the screen argument is an index into GetPinStatusOfScreens.
    virtual const KRCPinStatusOfScreen *GetPinStatusOfScreen(int screen) const = 0;
    virtual const KRCPinStatusOfScreen &GetConfidenceMonitorPinStatusOfScreen() const = 0;
    virtual const KRCReactionStatisticsInfo &GetReactionStatisticsInfo() const = 0;
    virtual const KRCReactionStatus &GetReactionStatus() const = 0;
    virtual const KRCScreenLayoutStatus &GetScreenLayoutStatus() const = 0;
    virtual const KRCSharingAnnotationInfo &GetSharingAnnotationInfo() const = 0;
    virtual const KRCSharingStatus &GetSharingStatus() const = 0;
    virtual const KRCSignalingAppList &GetAppSignalingInfo() const = 0;
    virtual const KRCVideoLayoutStatus &GetVideoLayoutStatus() const = 0;
    virtual const KRCVideoOrderInfo &GetVideoOrderInfo() const = 0;
    virtual const KRCVideoStatus &GetVideoStatus() const = 0;
    virtual const KRCVideoThumbInfo &GetVideoThumbInfo() const = 0;
    virtual const KRCWebinarBOSessionInfo &GetWebinarBOSessionInfo() const = 0;
    virtual const KRCWhiteboardShareStatus &GetWhiteboardShareStatus() const = 0;
    virtual const KRCKRWSharingStatus &GetKRWSharingStatus() const = 0;
    virtual const KRCConfRecordingSettingsInfo &GetRecordingSettingsInfo() const = 0;
    virtual const KRCRecordPermissionInfo &GetRecordingPermissionInfo() const = 0;
    virtual const KRCDocsShareSettingsInfo &GetDocsShareSettingsInfo() const = 0;
    virtual KRCAttendeeViewLayout GetAttendeeViewLayout() const = 0;
    // Ask this before IsAttendeeViewLayoutEnableShareContentOnly, whose bool has no third value
    // for a setting that is not present.
    virtual bool HasAttendeeViewLayoutEnableShareContentOnly() const = 0;
    virtual bool IsAttendeeViewLayoutEnableShareContentOnly() const = 0;
    virtual KRCMeetingType GetMeetingType() const = 0;
    virtual KRCPinShareWarningType GetPinShareWarningType() const = 0;
    virtual KRCPollingRoleType GetPollingRoleType() const = 0;
    virtual KRCWebinarBOSessionLocalState GetWebinarBOSessionLocalState() const = 0;
    virtual KRCWebinarBOSessionStatus GetWebinarBOSessionStatus() const = 0;
    virtual KRCThumbnailsPositionType GetThumbnailsPosition() const = 0;
    virtual KRCFarEndAudioControllingUserDeviceInfo GetFarEndAudioControllingUserDeviceInfo(int userID) const = 0;
    // Each call returns a new vector. Store it in a local before iterating: begin() from one call
    // and end() from another belong to different vectors, and comparing them is undefined
    // behaviour.
    virtual std::vector<KRCFarEndAudioControllingUserDeviceInfo> GetAllFarEndAudioControllingUserDeviceInfo() const = 0;
};

} // namespace KRC
