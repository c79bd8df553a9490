/*
 * Holds the latest known state of one meeting as value members and serves it to readers through
 * the const getters of IKRCMeetingContext, most of which return a reference into the object
 * itself. State comes in by three routes: the Set, Update, Add and Delete operations, the inline
 * Overwrite operations that change part of a held record, and direct assignment to the public
 * fields. Values whose absence matters sit in Pmx::OptionalField, and some of them have a Has
 * getter that must be asked before the plain getter. The class declares no lock, so readers and
 * writers have to be serialised by their callers.
 */
#pragma once
// The state store of the meeting one paired room is in, with the room's participant lists. The
// room session owns it and replaces it with a fresh one whenever it drops its meeting data.
//
// Setters of observed fields store the value and then post, synchronously and on every call,
// a KRCKVONotification<T> with the new and the old value on the room's notification centre.
// The public data members are written directly by the helpers that receive their values; such
// writes post nothing.

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KRService/IKRCMeetingContext.h"

namespace KRC {

// A pointer parameter and shared_ptr members need no complete type, so declarations are enough
// here. Code that calls into a participant list has to include the header that defines it.
class KRCKaloRoomsService;
class KRCParticipantList;

// The value of the speaker-tag avatar notification: (attendee JID, avatar).
using KRCJidAvatar = std::pair<Pmx::CStringT<char>, Pmx::CStringT<char>>;

// Because the fields are held by value, a reference obtained from a getter dies with the context.
// Code that keeps one across a replacement of the context would read freed memory, so fetch the
// context and the value again instead of caching either.
class KRCMeetingContext : public IKRCMeetingContext {
public:
    // The participant lists below are promised to be non-null for the whole life of the object, so
    // they have to exist by the time construction ends. Keep that in mind when adding another
    // list.
    KRCMeetingContext(const Pmx::CStringT<char> &roomID, KRCKaloRoomsService *roomsService);
    // Destruction gives up this object's share of each participant list. A list that some other
    // holder still shares lives on after the context is gone.
    ~KRCMeetingContext() override;
    // A copy would share the same participant lists through the shared pointers, so two contexts
    // would change each other's rosters. Declaring the copy operations also keeps the compiler
    // from generating moves, so the object stays at one address and is handed around by pointer or
    // reference.
    KRCMeetingContext(const KRCMeetingContext &) = delete;
    KRCMeetingContext &operator=(const KRCMeetingContext &) = delete;

    // The reference points at a private field for which this class declares no setter. It is valid
    // as long as the context lives.
    const Pmx::CStringT<char> &GetContextName() const { return m_contextName; }

    // IKRCMeetingContext
    int IsSmartNameTagEnabled() const override { return m_IsSmartNameTagEnabled; }
    // Flags are stored as int and returned exactly as stored, so test them for zero or non-zero. A
    // comparison with 1 would miss any other non-zero value a setter was given.
    int IsSmartNameTagSupport() const override { return m_IsSmartNameTagSupport; }
    int IsSmartSpeakerTagEnabled() const override { return m_IsSmartSpeakerTagEnabled; }
    int IsSmartSpeakerTagSupport() const override { return m_IsSmartSpeakerTagSupport; }
    int GetCanAttendeeViewParticipantCount() const override { return m_CanAttendeeViewParticipantCount; }
    int GetCanAutoIntoWaitingRoomOnEntry() const override { return m_CanAutoIntoWaitingRoomOnEntry; }
    int GetCanRaiseHandForAttendee() const override { return m_CanRaiseHandForAttendee; }
    int GetHasRemoteControlAdmin() const override { return m_HasRemoteControlAdmin; }
    int GetHasRemoteControlAssistant() const override { return m_HasRemoteControlAssistant; }
    int GetHasSetEmail() const override { return m_HasSetEmail; }
    int GetHideProfilePictures() const override { return m_HideProfilePictures; }
    int IsInWebinarPracticeSession() const override { return m_InWebinarPracticeSession; }
    int GetHasNewAppSignaling() const override { return m_HasNewAppSignaling; }
    int GetAdmitGuestEnabled() const override { return m_AdmitGuestEnabled; }
    int GetAnimatedReactions() const override { return m_AnimatedReactions; }
    // Ask this before GetAudioTroubleShootingStatus, which reads the optional without a check of
    // its own.
    bool HasAudioTroubleShootingStatus() const override { return m_AudioTroubleShootingStatus.has_value(); }
    // Folds three states into two: an empty field and a stored 0 both give false, and a stored 1
    // gives true. Use HasAutoSwitchSpeakerEnabled as well where "not known" must be told apart
    // from "off".
    bool IsAutoSwitchSpeakerEnabled() const override {
        // The presence test has to come first: the && stops there for an empty field, so Get()
        // runs only when there is a value to read.
        return m_AutoSwitchSpeakerEnabled.has_value() && m_AutoSwitchSpeakerEnabled.Get() != 0;
    }
    int GetInSilentMode() const override { return m_InSilentMode; }
    int GetMeetingLocked() const override { return m_MeetingLocked; }
    int GetNeedPromptStartRecordingDisclaimer() const override { return m_NeedPromptStartRecordingDisclaimer; }
    int GetOnEntryMuted() const override { return m_OnEntryMuted; }
    int IsAllowPanelistToVote() const override { return m_AllowPanelistToVote; }
    int IsPollingButtonVisible() const override { return m_PollingButtonVisible; }
    int IsAllowRandomOrder() const override { return m_AllowRandomOrder; }
    int IsPollSessionInactive() const override { return m_PollSessionInactive; }
    int IsShowAnswerToAll() const override { return m_ShowAnswerToAll; }
    int GetIsShowOnKROption() const override { return m_ShowOnKROption; }
    int IsShowQuestionOneByOne() const override { return m_ShowQuestionOneByOne; }
    int IsShowChatListOnKR() const override { return m_IsShowChatListOnKR; }
    int IsShowChatNotificationOnKR() const override { return m_IsShowChatNotificationOnKR; }
    int GetSpeakerSwitchingEnabledOnWeb() const override { return m_SpeakerSwitchingEnabledOnWeb; }
    int GetSpeakerSwitchingEnabledOnKR() const override { return m_SpeakerSwitchingEnabledOnKR; }
    // Reports presence, not the setting: a stored 0 gives true here while
    // IsAutoSwitchSpeakerEnabled gives false.
    bool HasAutoSwitchSpeakerEnabled() const override { return m_AutoSwitchSpeakerEnabled.has_value(); }
    // Guards GetScreenLayoutStatus, whose reference is meaningful only while this returns true.
    bool HasScreenLayoutStatus() const override { return m_ScreenLayoutStatus.has_value(); }
    // True as soon as a value is held, even when that value is 0, so it must not be read as "the
    // option is on".
    bool HasShowUpTo49PerPageInGallery() const override { return m_ShowUpTo49PerPageInGallery.has_value(); }
    // Guards GetVideoOrderInfo in the same way as the screen layout pair.
    bool HasVideoOrderInfo() const override { return m_VideoOrderInfo.has_value(); }
    bool IsSwitchingMeeting() const override;
    int GetUserIDByGUIDBetweenMainAndBackStage(const Pmx::CStringT<char> &guid,
                                               KRCConfInstType confInstType) const override;
    int GetWebinarRaisedHandCount() const override { return m_WebinarRaisedHandCount; }
    int GetWebinarUnencryptedAttendeeCount() const override { return m_WebinarUnencryptedAttendeeCount; }
    int GetKRWUserID() const override { return m_KRWUserID; }
    // Returned by value, so the caller's string is unaffected when a helper later assigns the
    // public field behind it.
    Pmx::CStringT<char> GetInchargeDeviceID() const override { return m_InchargeDeviceID; }
    // Returns a string of its own rather than a reference into the avatar map, so the caller may
    // keep the result while avatars are added or the context is replaced.
    Pmx::CStringT<char> GetSmartSpeakerTagAvatarByJid(const Pmx::CStringT<char> &jid) const override;
    // Hands out the optional itself, by value, so the caller can tell "not received" from a
    // received 0 and keeps a snapshot that later writes do not change.
    Pmx::OptionalField<int> GetIsShowPollOverlay() const override { return m_ShowPollOverlay; }
    const kalo_data::KappProtoDef_s &GetAppsProto() const override { return m_AppsProto; }
    // This stamp and the end stamp that follows may be empty, since SetWebinarBOSessionIfo clears
    // them as well as setting them. Check for a value on each read; one found earlier may be gone
    // after the next session update.
    const Pmx::OptionalField<Pmx::Time> &GetWebinarBOCountDownEndTimeStamp() const override {
        return m_WebinarBOCountDownEndTimeStamp;
    }
    const Pmx::OptionalField<Pmx::Time> &GetWebinarBOEndTimeStamp() const override { return m_WebinarBOEndTimeStamp; }
    // Returned as an optional so that three cases stay apart: empty means no value has been
    // stored, 0 means stored as off, and non-zero means stored as on. Treating empty as 0 would
    // present an unknown setting as a refusal.
    const Pmx::OptionalField<int> &GetAllowAttendeesRenameThemselves() const override {
        return m_AllowAttendeesRenameThemselves;
    }
    const Pmx::OptionalField<int> &GetAllowPlayJoinAndLeaveSound() const override {
        return m_AllowPlayJoinAndLeaveSound;
    }
    const Pmx::OptionalField<int> &GetCanAttendeesStartVideo() const override { return m_CanAttendeesStartVideo; }
    const Pmx::OptionalField<int> &GetCanAttendeesUnmuteThemselves() const override {
        return m_CanAttendeesUnmuteThemselves;
    }
    const Pmx::OptionalField<int> &GetAudioParticipantsShowed() const override { return m_AudioParticipantsShowed; }
    const Pmx::OptionalField<KRCBackstageInfo> &GetBackstageInfo() const override { return m_BackstageInfo; }
    const Pmx::OptionalField<KRCLiveTranscriptionInfo> &GetLiveTranscriptionInfo() const override {
        return m_LiveTranscriptionInfo;
    }
    // This is a different record from the spotlightStatus inside the meeting information.
    // OverwriteMeetingSpotlightStatus writes only that inner one, so its change does not show up
    // here.
    const Pmx::OptionalField<KRCSpotlightStatus> &GetSpotlightStatus() const override { return m_SpotlightStatus; }
    // The list getters return the stored vector itself. Replacing the vector can invalidate
    // references and iterators into it, so take a copy before a loop whose body may lead to the
    // matching setter being called.
    const std::vector<int> &GetHideFullRoomViewUserIDs() const override { return m_HideFullRoomViewUserIDs; }
    const std::vector<KRCBreakoutRoomInfo> &GetBreakoutRoomInfoList() const override { return m_BreakoutRoomInfoList; }
    const std::vector<KRCCameraControlInfo> &GetMultiCameraControlInfos() const override {
        return m_MultiCameraControlInfos;
    }
    const std::vector<KRCNewBOInfo> &GetWebinarBORList() const override { return m_WebinarBORList; }
    const std::vector<KRCPinStatusOfScreen> &GetPinStatusOfScreens() const override { return m_PinStatusOfScreens; }
    const KRCPinStatusOfScreen &GetKRWPinStatusOfScreen() const override { return m_KRWPinStatusOfScreen; }
    const std::vector<KRCPollingInfo> &GetPollingInfos() const override { return m_PollingInfos; }
    const std::vector<KRCShareSource> &GetShareSources() const override { return m_ShareSources; }
    const std::vector<KRCSmartTagUser> &GetSmartSpeakerTagUsers() const override { return m_SmartSpeakerTagUsers; }
    const std::vector<KRCSmartTagUser> &GetUnnamedSmartTagUsers() const override { return m_UnnamedSmartTagUsers; }
    const std::vector<KRCSlideControlInfo> &GetSlideControlInfos() const override { return m_SlideControlInfos; }
    const std::vector<KRCShareSource> &GetKRWShareSources() const override { return m_KRWShareSources; }
    const KRCVeritorHostCohostInfo &GetVeritorHostCohostInfo() const override { return m_VeritorHostCohostInfo; }
    const KRCVeritorInfo &GetVeritorInfo() const override { return m_VeritorInfo; }
    const KRCAirplayBlackMagicStatus &GetAirPlayBlackMagicStatus() const override { return m_AirPlayBlackMagicStatus; }
    const KRCArchivingStatusInfo &GetArchivingStatusInfo() const override { return m_ArchivingStatusInfo; }
    const KRCArchivingStatusInfo &GetPhoneACRArchivingStatusInfo() const override {
        return m_PhoneACRArchivingStatusInfo;
    }
    const KRCAttendeesWhiteboardsInfo &GetAttendeesWhiteboardsInfo() const override {
        return m_AttendeesWhiteboardsInfo;
    }
    const KRCAudioStatus &GetAudioStatus() const override { return m_AudioStatus; }
    // Precondition: HasAudioTroubleShootingStatus() is true. The body goes straight to Get() and
    // offers no default for an empty field.
    const KRCAudioTroubleShootingStatus &GetAudioTroubleShootingStatus() const override {
        return m_AudioTroubleShootingStatus.Get();
    }
    const KRCBreakoutSessionInfo &GetBreakoutSessionInfo() const override { return m_BreakoutSessionInfo; }
    const KRCCameraControlInfo &GetMainCameraControlInfo() const override { return m_MainCameraControlInfo; }
    const KRCCameraSharingStatus &GetCameraSharingStatus() const override { return m_CameraSharingStatus; }
    const KRCClosedCaptionInfo &GetClosedCaptionInfo() const override { return m_ClosedCaptionInfo; }
    const KRCConfidenceMonitorInfo &GetConfidenceMonitorInfo() const override { return m_ConfidenceMonitorInfo; }
    const KRCFocusModeOptions &GetFocusModeOptions() const override { return m_FocusModeOptions; }
    const KRCGalleryGridSelectionNot &GetGalleryGridSelection() const override { return m_GalleryGridSelection; }
    const KRCHDMI60FPSShareInfo &GetHDMI60FpsShareInfo() const override { return m_HDMI60FpsShareInfo; }
    const KRCHiFiMusicModeInfo &GetHifiMusicMode() const override { return m_HifiMusicMode; }
    const KRCInterpretLanguageInfoList &GetInterpretLanguageInfoList() const override {
        return m_InterpretLanguageInfoList;
    }
    const KRCMeetingChatPrivilege &GetMeetingChatPrivilege() const override { return m_MeetingChatPrivilege; }
    // Gives the live record, parts of which the Overwrite operations change silently. A caller may
    // therefore see an archiving, sharing, spotlight or talk value here that no notification has
    // announced.
    const KRCMeetingInfo &GetMeetingInfo() const override { return m_MeetingInfo; }
    const KRCMeetingQASettings &GetMeetingQASettings() const override { return m_MeetingQASettings; }
    const KRCMeetingQueryInfo &GetMeetingQueryInfo() const override { return m_MeetingQueryInfo; }
    const KRCMeetingRecordingInfo &GetMeetingRecordingInfo() const override { return m_MeetingRecordingInfo; }
    const KRCMeetingSummaryInfo &GetMeetingSummaryInfo() const override { return m_MeetingSummaryInfo; }
    const KRCNDIUsageInfo &GetNdiUsageInfo() const override { return m_NdiUsageInfo; }
    const KRCNewLTTCaptionInfo &GetNewLTTCaptionInfo() const override { return m_NewLTTCaptionInfo; }
    // Returns a pointer where the neighbouring getters return references, which leaves room for a
    // null answer when a screen has no entry. Check it before use and do not keep it past the next
    // change of the pin data.
    const KRCPinStatusOfScreen *GetPinStatusOfScreen(int screen) const override;
    const KRCPinStatusOfScreen &GetConfidenceMonitorPinStatusOfScreen() const override {
        return m_ConfidenceMonitorPinStatusOfScreen;
    }
    const KRCReactionStatisticsInfo &GetReactionStatisticsInfo() const override { return m_ReactionStatisticsInfo; }
    const KRCReactionStatus &GetReactionStatus() const override { return m_ReactionStatus; }
    // Precondition: HasScreenLayoutStatus() is true, as the optional is read unchecked.
    const KRCScreenLayoutStatus &GetScreenLayoutStatus() const override { return m_ScreenLayoutStatus.Get(); }
    const KRCSharingAnnotationInfo &GetSharingAnnotationInfo() const override { return m_SharingAnnotationInfo; }
    const KRCSharingStatus &GetSharingStatus() const override { return m_SharingStatus; }
    const KRCSignalingAppList &GetAppSignalingInfo() const override { return m_AppSignalingInfo; }
    const KRCVideoLayoutStatus &GetVideoLayoutStatus() const override { return m_VideoLayoutStatus; }
    // Precondition: HasVideoOrderInfo() is true, as the optional is read unchecked.
    const KRCVideoOrderInfo &GetVideoOrderInfo() const override { return m_VideoOrderInfo.Get(); }
    const KRCVideoStatus &GetVideoStatus() const override { return m_VideoStatus; }
    const KRCVideoThumbInfo &GetVideoThumbInfo() const override { return m_VideoThumbInfo; }
    const KRCWebinarBOSessionInfo &GetWebinarBOSessionInfo() const override { return m_WebinarBOSessionInfo; }
    const KRCWhiteboardShareStatus &GetWhiteboardShareStatus() const override { return m_WhiteboardShareStatus; }
    const KRCKRWSharingStatus &GetKRWSharingStatus() const override { return m_KRWSharingStatus; }
    const KRCConfRecordingSettingsInfo &GetRecordingSettingsInfo() const override { return m_RecordingSettingsInfo; }
    // The permissions have no field of their own: this is a view of one member of the recording
    // settings. Settings and permissions therefore cannot drift apart, and a permission update has
    // to be written into that record to be visible here.
    const KRCRecordPermissionInfo &GetRecordingPermissionInfo() const override {
        return m_RecordingSettingsInfo.recordPermissionInfo;
    }
    const KRCDocsShareSettingsInfo &GetDocsShareSettingsInfo() const override { return m_DocsShareSettingsInfo; }
    KRCAttendeeViewLayout GetAttendeeViewLayout() const override { return m_AttendeeViewLayout; }
    // Together with the next getter this gives three cases: an empty field yields false and false,
    // a stored 0 yields true and false, and a stored 1 yields true and true.
    bool HasAttendeeViewLayoutEnableShareContentOnly() const override {
        return m_AttendeeViewLayoutEnableShareContentOnly.has_value();
    }
    bool IsAttendeeViewLayoutEnableShareContentOnly() const override {
        // The presence test again comes before Get(), so an empty field ends the expression with
        // false instead of being read.
        return m_AttendeeViewLayoutEnableShareContentOnly.has_value() &&
               m_AttendeeViewLayoutEnableShareContentOnly.Get() != 0;
    }
    KRCMeetingType GetMeetingType() const override { return m_MeetingType; }
    KRCPinShareWarningType GetPinShareWarningType() const override { return m_PinShareWarningType; }
    KRCPollingRoleType GetPollingRoleType() const override { return m_PollingRoleType; }
    // Taken from the same session record that GetWebinarBOSessionInfo returns, as is the status
    // below, so the three getters agree with each other between two writes.
    KRCWebinarBOSessionLocalState GetWebinarBOSessionLocalState() const override {
        return m_WebinarBOSessionInfo.localState;
    }
    KRCWebinarBOSessionStatus GetWebinarBOSessionStatus() const override { return m_WebinarBOSessionInfo.status; }
    KRCThumbnailsPositionType GetThumbnailsPosition() const override { return m_ThumbnailsPosition; }
    // Returns a copy of the device record. The lookup follows the shifted key described at the
    // far-end operations, so user IDs that differ only in their low ten bits refer to the same
    // device entry.
    KRCFarEndAudioControllingUserDeviceInfo GetFarEndAudioControllingUserDeviceInfo(int userID) const override;
    std::vector<KRCFarEndAudioControllingUserDeviceInfo> GetAllFarEndAudioControllingUserDeviceInfo() const override;

    // Setters that post a change notification named "kvo" + the field name (see the .cpp).
    void SetMeetingInfo(const KRCMeetingInfo &value);
    // Overwrites the archiving options of the held meeting information in place, without a notification.
    void OverwriteMeetingArchivingOptions(const Pmx::OptionalField<int64_t> &options) {
        // The whole optional is assigned, so an empty argument also empties the held options. The
        // next SetMeetingInfo replaces the record, and with it anything written here.
        m_MeetingInfo.archivingOptions = options;
    }
    // The sharing values the share helper writes in place, without a notification.
    void OverwriteMeetingShareSetting(const KRCMeetingShareSetting &setting) {
        // Replaces the complete setting, not single members. To change one member, start from the
        // setting held in GetMeetingInfo(), or the others are reset to whatever the argument
        // carries.
        m_MeetingInfo.meetingShareSetting = setting;
    }
    // Touches one member and leaves the rest of the whiteboard record as it was.
    // GetWhiteboardShareStatus shows the new value at once, but an observer of the record learns
    // of it only with a later SetWhiteboardShareStatus.
    void OverwriteWhiteboardIsSharing(int isSharing) { m_WhiteboardShareStatus.isSharing = isSharing; }
    void OverwriteShareInstructionDisplayState(KRCSharingInstructionDisplayState state) {
        // Changes just the display state. The other members of the AirPlay record keep the values
        // last stored through SetAirPlayBlackMagicStatus.
        m_AirPlayBlackMagicStatus.shareInstructionDisplayState = state;
    }
    // Sets the spotlight of the held meeting information in place (marked present), without a notification.
    void OverwriteMeetingSpotlightStatus(const KRCSpotlightStatus &status) { m_MeetingInfo.spotlightStatus = status; }
    // Lasts until the next SetMeetingInfo, which overwrites this member along with the rest of the
    // meeting information.
    void OverwriteViewOnlyCanTalk(int32_t canTalk) { m_MeetingInfo.isViewOnlyCanTalk = canTalk; }
    void SetDataCenterRegionMessage(const Pmx::CStringT<char> &value);
    // Storing the value already held still reaches the observers, so one that should act on real
    // changes has to compare the old and new value in the notification.
    void SetMeetingLocked(int value);
    void SetInWebinarPracticeSession(int value);
    void SetDisplayTopBanner(int value);
    void SetHifiMusicMode(const KRCHiFiMusicModeInfo &value);
    void SetLiveStreamStatusInfo(const KRCLiveStreamStatusInfo &value);
    void SetLiveStreamUnencrypted(int value);
    void SetFocusModeOptions(const KRCFocusModeOptions &value);
    void SetAudioStatus(const KRCAudioStatus &value);
    // Fills the optional, after which HasAudioTroubleShootingStatus returns true. As the parameter
    // is a plain record, this call offers no way back to "absent".
    void SetAudioTroubleShootingStatus(const KRCAudioTroubleShootingStatus &value);
    void SetOnEntryMuted(int value);
    // Takes a plain int although the field is optional, so a caller can pass 0 but cannot ask for
    // "not known". The same goes for the attendee permission setters further down; a fresh context
    // starts with these fields empty again.
    void SetAllowPlayJoinAndLeaveSound(int value);
    void SetVideoStatus(const KRCVideoStatus &value);
    void SetVideoLayoutStatus(const KRCVideoLayoutStatus &value);
    void SetVideoThumbInfo(const KRCVideoThumbInfo &value);
    // This class declares no getter for the page status, so outside code gets it from the
    // notification and should keep what it needs from there.
    void SetVideoPageStatus(const KRCVideoPageStatus &value);
    void SetScreenLayoutStatus(const KRCScreenLayoutStatus &value);
    void SetVideoOrderInfo(const KRCVideoOrderInfo &value);
    // Accepts an optional, unlike most setters of optional fields, so an empty argument can take
    // the setting back to "not known" and make HasAutoSwitchSpeakerEnabled false again.
    void SetAutoSwitchSpeakerEnabled(const Pmx::OptionalField<int> &value);
    void SetNdiUsageInfo(const KRCNDIUsageInfo &value);
    void SetShowUpTo49PerPageInGallery(int value);
    void SetAttendeeViewLayout(KRCAttendeeViewLayout value);
    void SetAttendeeViewLayoutEnableShareContentOnly(const Pmx::OptionalField<int> &value);
    void SetSharingStatus(const KRCSharingStatus &value);
    void SetKRWSharingStatus(const KRCKRWSharingStatus &value);
    void SetAirPlayBlackMagicStatus(const KRCAirplayBlackMagicStatus &value);
    void SetCameraSharingStatus(const KRCCameraSharingStatus &value);
    void SetWhiteboardShareStatus(const KRCWhiteboardShareStatus &value);
    // Observers run inside the setter, before the caller reaches its next statement. If a caller
    // sets these sources and then the sources of the next setter, an observer of the first still
    // reads the previous value of the second.
    void SetShareSources(const std::vector<KRCShareSource> &value);
    void SetKRWShareSources(const std::vector<KRCShareSource> &value);
    void SetKRWUserID(int value);
    void SetSharingAnnotationInfo(const KRCSharingAnnotationInfo &value);
    void SetAttendeesWhiteboardsInfo(const KRCAttendeesWhiteboardsInfo &value);
    void SetWhiteboardSettingsInfo(const KRCWhiteboardSettingsInfo &value);
    void SetHDMI60FpsShareInfo(const KRCHDMI60FPSShareInfo &value);
    void SetSlideControlInfos(const std::vector<KRCSlideControlInfo> &value);
    void SetDocsShareSettingsInfo(const KRCDocsShareSettingsInfo &value);
    void SetWebinarPanelistCount(int value);
    void SetWebinarAttendeeCount(int value);
    void SetWebinarRaisedHandCount(int value);
    void SetWebinarUnencryptedAttendeeCount(int value);
    void SetWebinarUnencryptedPhoneCount(int value);
    void SetInCallingNumberList(const std::vector<Pmx::CStringT<char>> &value);
    void SetCanRaiseHandForAttendee(int value);
    void SetCanAttendeeViewParticipantCount(int value);
    void SetHideProfilePictures(int value);
    void SetHasRemoteControlAdmin(int value);
    void SetHasRemoteControlAssistant(int value);
    void SetAudioParticipantsShowed(int value);
    void SetCanAttendeesUnmuteThemselves(int value);
    void SetAllowAttendeesRenameThemselves(int value);
    void SetCanAttendeesStartVideo(int value);
    void SetHideFullRoomViewUserIDs(const std::vector<int> &value);
    void SetCloudRecordingNotificationEmail(const Pmx::CStringT<char> &value);
    void SetMeetingRecordingInfo(const KRCMeetingRecordingInfo &value);
    void SetNeedPromptStartRecordingDisclaimer(int value);
    void SetSpeakerSwitchingEnabledOnWeb(int value);
    void SetSpeakerSwitchingEnabledOnKR(int value);
    void SetSpeakerSwitchingPresetStartIndex(int value);
    void SetMainCameraControlInfo(const KRCCameraControlInfo &value);
    void SetMultiCameraControlInfos(const std::vector<KRCCameraControlInfo> &value);
    void SetPinShareWarningType(KRCPinShareWarningType value);
    void SetPinStatusOfScreens(const std::vector<KRCPinStatusOfScreen> &value);
    void SetKRWPinStatusOfScreen(const KRCPinStatusOfScreen &value);
    void SetConfidenceMonitorPinStatusOfScreen(const KRCPinStatusOfScreen &value);
    void SetSpotlightStatus(const KRCSpotlightStatus &value);
    void SetMeetingChatPrivilege(KRCMeetingChatPrivilege value);
    void SetChatMessageCount(int value);
    void SetIsShowChatNotificationOnKR(int value);
    void SetIsShowChatListOnKR(int value);
    void SetCanAutoIntoWaitingRoomOnEntry(int value);
    void SetAdmitGuestEnabled(int value);
    void SetInSilentMode(int value);
    void SetSilentModeForNoHost(int value);
    void SetPutInByManual(int value);
    void SetSilentModeJoinFlowInfo(const KRCNewJoinFlowInfo &value);
    void SetBreakoutSessionInfo(const KRCBreakoutSessionInfo &value);
    void SetBreakoutRoomInfoList(const std::vector<KRCBreakoutRoomInfo> &value);
    void SetClosedCaptionInfo(const KRCClosedCaptionInfo &value);
    void SetLiveTranscriptionInfo(const KRCLiveTranscriptionInfo &value);
    void SetNewLTTCaptionInfo(const KRCNewLTTCaptionInfo &value);
    void SetInterpretLanguageInfoList(const KRCInterpretLanguageInfoList &value);
    void SetArchivingStatusInfo(const KRCArchivingStatusInfo &value);
    // Has the same parameter type as SetArchivingStatusInfo, so the compiler cannot catch a call
    // to the wrong one of the two.
    void SetKaloPhoneACRStatusInfo(const KRCArchivingStatusInfo &value);
    void SetMeetingDisclaimer(const KRCDisclaimerPrivacy &value);
    void SetReactionStatisticsInfo(const KRCReactionStatisticsInfo &value);
    void SetReactionStatus(const KRCReactionStatus &value);
    void SetHasNewAppSignaling(int value);
    void SetAppSignalingInfo(const KRCSignalingAppList &value);
    void SetAppSignalingPermissionLink(const KRCSignalingAppPermissionLink &value);
    void SetAppsProto(const kalo_data::KappProtoDef_s &value);
    void SetUnnamedSmartTagUsers(const std::vector<KRCSmartTagUser> &value);
    void SetIsSmartNameTagEnabled(int value);
    void SetIsSmartNameTagSupport(int value);
    void SetSmartSpeakerTagUsers(const std::vector<KRCSmartTagUser> &value);
    void SetIsSmartSpeakerTagEnabled(int value);
    void SetIsSmartSpeakerTagSupport(int value);
    void SetMeetingQueryInfo(const KRCMeetingQueryInfo &value);
    void SetMeetingSummaryInfo(const KRCMeetingSummaryInfo &value);
    void SetBackstageInfo(const KRCBackstageInfo &value);
    void SetMeetingQASettings(const KRCMeetingQASettings &value);
    void SetWebinarBORList(const std::vector<KRCNewBOInfo> &value);
    void SetMeetingPAAPCollectionOption(const Pmx::OptionalField<KRCPAAPCollectionOption> &value);
    // Stores the whole record without a notification of its own, then posts the permission member
    // through UpdateRecordingPermissionInfo ("kvoRecordingPermissionInfo").
    void SetRecordingSettingsInfo(const KRCConfRecordingSettingsInfo &info);
    // Can be called alone when only the permissions change. An observer of this notification hears
    // of them by either route, but is not told which other recording settings were replaced with
    // them.
    void UpdateRecordingPermissionInfo(const KRCRecordPermissionInfo &info); // kvoRecordingPermissionInfo
    // Also sets or clears the two end time stamps of the webinar breakout session. kvoWebinarBOSessionInfo
    void SetWebinarBOSessionIfo(const KRCWebinarBOSessionInfo &info);

    // Far-end audio devices, keyed by user ID >> 10.
    void AddFarEndAudioControllingUserDeviceInfo(int userID);
    // Any user ID with the same upper bits selects the entry: 5120 and 5121 both shift to 5, so
    // deleting with 5121 addresses the entry added for 5120, while 6144 shifts to 6 and addresses
    // another.
    void DeleteFarEndAudioControllingUserDeviceInfo(int userID);
    // This notification name lacks the "Far" that its four siblings carry, so an observer has to
    // register with exactly this spelling.
    void SetFarEndAudioMuteState(const KRCFarEndAudioControllingUserDeviceInfo &info); // kvoEndAudioMuteState
    void SetFarEndAudioSelectedMicrophone(
        const KRCFarEndAudioControllingUserDeviceInfo &info); // kvoFarEndAudioSelectedMicrophone
    void
    SetFarEndAudioSelectedSpeaker(const KRCFarEndAudioControllingUserDeviceInfo &info); // kvoFarEndAudioSelectedSpeaker
    // Like its siblings it takes the full device record although it announces one aspect of it, so
    // fill in the user ID as well: the devices are keyed by it.
    void SetFarEndAudioMicrophones(const KRCFarEndAudioControllingUserDeviceInfo &info); // kvoFarEndAudioMicrophones
    void SetFarEndAudioSpeakers(const KRCFarEndAudioControllingUserDeviceInfo &info);    // kvoFarEndAudioSpeakers

    // Speaker-tag avatars by attendee JID. kvoJidAvatarUpdate
    void AddJidSpeakerTagAvatar(const Pmx::CStringT<char> &jid, const Pmx::CStringT<char> &avatar);

    // The fields, in the store's layout. The public ones are the participant lists (which the core helpers
    // use directly) and the fields the helpers assign directly (no notification); the others are written
    // through the operations above.

private:
    // Members are constructed in the order written here and destroyed in reverse, across the
    // alternating access labels. Regrouping the fields by access would change that order as well
    // as the layout.
    Pmx::CStringT<char> m_contextName;
    KRCMeetingInfo m_MeetingInfo;
    Pmx::CStringT<char> m_DataCenterRegionMessage;

public:
    KRCMeetingType m_MeetingType = KRCMeetingType(0);

private:
    // Plain int fields start at 0, so a reader cannot tell "off" from "nothing received yet".
    // Where that difference matters the field is a Pmx::OptionalField<int> instead, and a new
    // field should follow the same choice.
    int m_MeetingLocked = 0;
    int m_InWebinarPracticeSession = 0;
    Pmx::OptionalField<int> m_DisplayTopBanner;
    KRCHiFiMusicModeInfo m_HifiMusicMode;
    Pmx::OptionalField<KRCLiveStreamStatusInfo> m_LiveStreamStatusInfo;
    int m_LiveStreamUnencrypted = 0;
    KRCFocusModeOptions m_FocusModeOptions;
    KRCAudioStatus m_AudioStatus;
    Pmx::OptionalField<KRCAudioTroubleShootingStatus> m_AudioTroubleShootingStatus;
    int m_OnEntryMuted = 0;
    Pmx::OptionalField<int> m_AllowPlayJoinAndLeaveSound;
    // The key is the user ID shifted right by ten bits, not the ID itself: 5120 through 6143 all
    // give key 5. Looking up or inserting with an unshifted ID would miss existing entries or add
    // a second one for the same device.
    std::unordered_map<int, KRCFarEndAudioControllingUserDeviceInfo> m_FarEndAudioDevices;
    KRCVideoStatus m_VideoStatus;
    KRCVideoLayoutStatus m_VideoLayoutStatus;
    KRCVideoThumbInfo m_VideoThumbInfo;
    KRCVideoPageStatus m_VideoPageStatus;
    Pmx::OptionalField<KRCScreenLayoutStatus> m_ScreenLayoutStatus;
    Pmx::OptionalField<KRCVideoOrderInfo> m_VideoOrderInfo;
    Pmx::OptionalField<int> m_AutoSwitchSpeakerEnabled;
    KRCNDIUsageInfo m_NdiUsageInfo;
    Pmx::OptionalField<int> m_ShowUpTo49PerPageInGallery;
    KRCAttendeeViewLayout m_AttendeeViewLayout = KRCAttendeeViewLayout(0);
    Pmx::OptionalField<int> m_AttendeeViewLayoutEnableShareContentOnly;

public:
    KRCGalleryGridSelectionNot m_GalleryGridSelection;
    KRCConfidenceMonitorInfo m_ConfidenceMonitorInfo;
    // Starts at -1, while the other enum fields here start at 0. Code that switches on the
    // position before the first assignment must cope with this value.
    KRCThumbnailsPositionType m_ThumbnailsPosition = KRCThumbnailsPositionType(-1);

private:
    KRCSharingStatus m_SharingStatus;
    KRCKRWSharingStatus m_KRWSharingStatus;
    KRCAirplayBlackMagicStatus m_AirPlayBlackMagicStatus;
    KRCCameraSharingStatus m_CameraSharingStatus;
    KRCWhiteboardShareStatus m_WhiteboardShareStatus;
    std::vector<KRCShareSource> m_ShareSources;
    // Same element type as m_ShareSources but a separate list with its own setter and getter;
    // updating one does not refresh the other.
    std::vector<KRCShareSource> m_KRWShareSources;
    int m_KRWUserID = 0;
    KRCSharingAnnotationInfo m_SharingAnnotationInfo;
    KRCAttendeesWhiteboardsInfo m_AttendeesWhiteboardsInfo;
    KRCWhiteboardSettingsInfo m_WhiteboardSettingsInfo;
    KRCHDMI60FPSShareInfo m_HDMI60FpsShareInfo;
    std::vector<KRCSlideControlInfo> m_SlideControlInfos;
    KRCDocsShareSettingsInfo m_DocsShareSettingsInfo;

public:
    // The room's participant lists; never null while the context lives.
    std::shared_ptr<KRCParticipantList> MeetingParticipantList;
    // Helpers reach the lists through these pointers. One that keeps its own copy of a pointer
    // holds the old list alive after the context is replaced and goes on updating a roster that
    // the new context does not use, so read the pointer from the current context each time.
    std::shared_ptr<KRCParticipantList> AttendeesInWebinarList;
    std::shared_ptr<KRCParticipantList> AttendeesInUnencryptedList;
    std::shared_ptr<KRCParticipantList> BackstageParticipantList;
    std::shared_ptr<KRCParticipantList> BOParticipantList;
    std::shared_ptr<KRCParticipantList> InWebinarBORParticipantList;
    std::shared_ptr<KRCParticipantList> SubscribedWebinarBORParticipantList;

private:
    // The counts are stored numbers with setters of their own, not sizes taken from the lists
    // above. Adding or removing a participant in a list does not adjust them, and the two can
    // differ.
    int m_WebinarPanelistCount = 0;
    int m_WebinarAttendeeCount = 0;
    int m_WebinarRaisedHandCount = 0;
    int m_WebinarUnencryptedAttendeeCount = 0;
    int m_WebinarUnencryptedPhoneCount = 0;
    std::vector<Pmx::CStringT<char>> m_InCallingNumberList;
    int m_CanRaiseHandForAttendee = 0;
    int m_CanAttendeeViewParticipantCount = 0;
    int m_HideProfilePictures = 0;
    int m_HasRemoteControlAdmin = 0;
    int m_HasRemoteControlAssistant = 0;
    Pmx::OptionalField<int> m_AudioParticipantsShowed;
    Pmx::OptionalField<int> m_CanAttendeesUnmuteThemselves;
    Pmx::OptionalField<int> m_AllowAttendeesRenameThemselves;
    Pmx::OptionalField<int> m_CanAttendeesStartVideo;
    std::vector<int> m_HideFullRoomViewUserIDs;
    Pmx::CStringT<char> m_CloudRecordingNotificationEmail;
    KRCMeetingRecordingInfo m_MeetingRecordingInfo;
    int m_NeedPromptStartRecordingDisclaimer = 0;
    // Also the home of the recording permissions, so replacing this record replaces them too. That
    // is why SetRecordingSettingsInfo goes on to announce the permissions.
    KRCConfRecordingSettingsInfo m_RecordingSettingsInfo;
    int m_SpeakerSwitchingEnabledOnWeb = 0;
    int m_SpeakerSwitchingEnabledOnKR = 0;
    int m_SpeakerSwitchingPresetStartIndex = 0;
    KRCCameraControlInfo m_MainCameraControlInfo;
    std::vector<KRCCameraControlInfo> m_MultiCameraControlInfos;
    KRCPinShareWarningType m_PinShareWarningType = KRCPinShareWarningType(0);
    // Pin state is spread over three fields: this list, one record for KRW and one for the
    // confidence monitor. Each has its own setter, so a change that concerns several of them takes
    // several calls and several notifications.
    std::vector<KRCPinStatusOfScreen> m_PinStatusOfScreens;
    KRCPinStatusOfScreen m_KRWPinStatusOfScreen;
    KRCPinStatusOfScreen m_ConfidenceMonitorPinStatusOfScreen;
    Pmx::OptionalField<KRCSpotlightStatus> m_SpotlightStatus;
    KRCMeetingChatPrivilege m_MeetingChatPrivilege;
    int m_ChatMessageCount = 0;
    int m_IsShowChatNotificationOnKR = 0;
    int m_IsShowChatListOnKR = 0;
    int m_CanAutoIntoWaitingRoomOnEntry = 0;
    int m_AdmitGuestEnabled = 0;
    int m_InSilentMode = 0;
    int m_SilentModeForNoHost = 0;
    int m_PutInByManual = 0;
    KRCNewJoinFlowInfo m_SilentModeJoinFlowInfo;
    KRCBreakoutSessionInfo m_BreakoutSessionInfo;
    std::vector<KRCBreakoutRoomInfo> m_BreakoutRoomInfoList;
    KRCClosedCaptionInfo m_ClosedCaptionInfo;
    Pmx::OptionalField<KRCLiveTranscriptionInfo> m_LiveTranscriptionInfo;
    KRCNewLTTCaptionInfo m_NewLTTCaptionInfo;
    KRCInterpretLanguageInfoList m_InterpretLanguageInfoList;
    // Holds at most one avatar per JID. std::map orders the strings by comparison, so the key type
    // needs no hash function, unlike a key of an unordered_map.
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> m_SpeakerTagAvatars;
    KRCArchivingStatusInfo m_ArchivingStatusInfo;
    KRCArchivingStatusInfo m_PhoneACRArchivingStatusInfo;
    Pmx::OptionalField<KRCDisclaimerPrivacy> m_MeetingDisclaimer;
    KRCReactionStatisticsInfo m_ReactionStatisticsInfo;
    KRCReactionStatus m_ReactionStatus;

public:
    int m_AnimatedReactions = 0;

private:
    int m_HasNewAppSignaling = 0;
    KRCSignalingAppList m_AppSignalingInfo;
    KRCSignalingAppPermissionLink m_AppSignalingPermissionLink;
    kalo_data::KappProtoDef_s m_AppsProto;

public:
    // The polling fields from here to m_PollingInfos are assigned one at a time and silently. A
    // helper should finish the whole group before it tells others that polling has changed, or
    // they read a mix of old and new values.
    KRCPollingRoleType m_PollingRoleType = KRCPollingRoleType(0);
    int m_PollingButtonVisible = 0;
    int m_PollSessionInactive = 0;
    Pmx::CStringT<char> m_InchargeDeviceID;
    int m_ShowOnKROption = 0;
    int m_AllowRandomOrder = 0;
    int m_ShowAnswerToAll = 0;
    int m_AllowPanelistToVote = 0;
    int m_ShowQuestionOneByOne = 0;
    Pmx::OptionalField<int> m_ShowPollOverlay;
    std::vector<KRCPollingInfo> m_PollingInfos;

private:
    std::vector<KRCSmartTagUser> m_UnnamedSmartTagUsers;
    int m_IsSmartNameTagEnabled = 0;
    int m_IsSmartNameTagSupport = 0;
    // Shares its element type with m_UnnamedSmartTagUsers, so a mix-up of the two lists compiles
    // without complaint.
    std::vector<KRCSmartTagUser> m_SmartSpeakerTagUsers;
    int m_IsSmartSpeakerTagEnabled = 0;
    int m_IsSmartSpeakerTagSupport = 0;

public:
    int m_HasSetEmail = 0;

private:
    KRCMeetingQueryInfo m_MeetingQueryInfo;
    KRCMeetingSummaryInfo m_MeetingSummaryInfo;

public:
    KRCVeritorInfo m_VeritorInfo;
    KRCVeritorHostCohostInfo m_VeritorHostCohostInfo;

private:
    // Optional as a whole record: test for a value before reading any member, since an empty field
    // means no backstage information has been stored.
    Pmx::OptionalField<KRCBackstageInfo> m_BackstageInfo;
    KRCMeetingQASettings m_MeetingQASettings;
    std::vector<KRCNewBOInfo> m_WebinarBORList;
    // The two stamps below are kept in step with this record by SetWebinarBOSessionIfo. Any new
    // code that writes the record by another route has to update or clear them too, or a countdown
    // from an earlier session state would remain.
    KRCWebinarBOSessionInfo m_WebinarBOSessionInfo;
    Pmx::OptionalField<Pmx::Time> m_WebinarBOEndTimeStamp;
    Pmx::OptionalField<Pmx::Time> m_WebinarBOCountDownEndTimeStamp;
    Pmx::OptionalField<KRCPAAPCollectionOption> m_MeetingPAAPCollectionOption;

    // Common step behind the far-end audio setters, which take the same record and differ in the
    // notification they post. The name argument carries that difference, so the keyed storing is
    // written once.
    void StoreFarEndAudio(const char *name, const KRCFarEndAudioControllingUserDeviceInfo &info);
};

} // namespace KRC
