/*
 * Holds what a room has reported about its meeting and announces changes to observers. Most
 * setters are a single call that hands the value, the member it belongs to and a notification name
 * to StoreAndNotify or StoreAndNotifyPresent, addressed by the room id kept in m_contextName. The
 * webinar breakout times, the far-end audio devices and the speaker-tag avatars need steps of
 * their own. The derived reads work from the stored members and change nothing. The participant
 * lists are created in the constructor and carry their own notification names. No method here
 * takes a lock, so setters and reads must not overlap on different threads.
 */
#include "KRService/KRCMeetingContext.h"

#include <algorithm>
#include <limits>
#include <string>

#include "KRService/KRCParticipantList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {

// Drops the low 10 bits of a user id, so ids that differ only there share one far-end audio entry:
// 2048 through 3071 all give key 2, and 3072 gives 3. Whatever touches m_FarEndAudioDevices must
// go through this key, or it would miss entries stored by the other methods.
constexpr int FarEndKey(int userID) { return userID >> 10; }

// Gives the time as microseconds since the epoch, for the log lines of the webinar breakout times.
std::string TimeText(const Pmx::Time &t) { return std::to_string(t.ToMicrosecondsSinceEpoch()); }

// Now plus a count of seconds from the room; a count too large for the clock saturates at the
// latest representable time instead of overflowing.
Pmx::Time NowPlusSeconds(uint64_t seconds) {
    // The clock is read once, so the limit worked out below and the sum at the end are based on
    // the same moment.
    const Pmx::Time now = Pmx::Time::Now();
    const int64_t nowUs = now.ToMicrosecondsSinceEpoch();
    // The whole seconds that still fit between now and the largest int64 microsecond value. With
    // now at 1700000000 seconds the result is 9221672036854. A clock before the epoch counts as 0
    // here, because subtracting a negative number from the maximum would itself overflow.
    const int64_t maxSeconds = (std::numeric_limits<int64_t>::max() - std::max<int64_t>(nowUs, 0)) / 1000000;
    // The comparison is made unsigned, before any narrowing. Cast to int64_t first, a count such
    // as the largest uint64_t would turn into -1 and pass as a small value. maxSeconds is never
    // negative, so its own cast loses nothing.
    if (seconds > static_cast<uint64_t>(maxSeconds))
        return Pmx::Time::FromMicrosecondsSinceEpoch(std::numeric_limits<int64_t>::max());
    // The count is at most maxSeconds here, so the cast keeps its value and the sum stays within
    // int64 microseconds.
    return now + Pmx::TimeDelta::FromSeconds(static_cast<int64_t>(seconds));
}

} // namespace

// Builds the participant lists and sets the name under which this context posts. roomsService is
// only passed on to the lists and logged, and is not kept in a member here.
KRCMeetingContext::KRCMeetingContext(const Pmx::CStringT<char> &roomID, KRCKaloRoomsService *roomsService) {
    // The lists get the room id directly from the parameter, since m_contextName is not set until
    // the end of the constructor. They must stay non-null afterwards:
    // GetUserIDByGUIDBetweenMainAndBackStage uses this one and the backstage list without a test.
    MeetingParticipantList =
        std::make_shared<KRCParticipantList>(roomID, "kvoMeetingParticipantListChanged", roomsService);
    AttendeesInWebinarList = std::make_shared<KRCParticipantList>(roomID, "kvoAttendeesInWebinarChanged", roomsService);
    AttendeesInUnencryptedList =
        std::make_shared<KRCParticipantList>(roomID, "kvoAttendeesInUnencryptedChanged", roomsService);
    BackstageParticipantList =
        std::make_shared<KRCParticipantList>(roomID, "kvoBackstageParticipantListChanged", roomsService);
    BOParticipantList = std::make_shared<KRCParticipantList>(roomID, "kvoBOParticipantListChanged", roomsService);
    InWebinarBORParticipantList =
        std::make_shared<KRCParticipantList>(roomID, "kvoInWebinarBORParticipantListChanged", roomsService);
    SubscribedWebinarBORParticipantList = std::make_shared<KRCParticipantList>(roomID, "", roomsService);
    // No permission is known until the room reports its recording settings.
    m_RecordingSettingsInfo.recordPermissionInfo.permission = KRCLocalRecordingPermissionUnknown;
    KRC_LOG(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService)
               << ", roomID = " << roomID.str();
    // The setters below address their notifications with this name, so it has to be in place
    // before the first of them runs.
    m_contextName = roomID;
}

// Only logs. The participant lists are held by shared_ptr, so a list that someone else also holds
// lives on after the context is gone.
KRCMeetingContext::~KRCMeetingContext() { KRC_LOG(2) << "[LifeCycle]"; }

// ---- Setters with one notification each

void KRCMeetingContext::SetMeetingInfo(const KRCMeetingInfo &value) {
    // The pattern of the plain setters: room id, notification name, member, new value. The name is
    // a string literal, so the compiler cannot notice when it no longer matches what an observer
    // listens for; change it together with the observers.
    StoreAndNotify(m_contextName, "kvoMeetingInfo", m_MeetingInfo, value);
}
void KRCMeetingContext::SetDataCenterRegionMessage(const Pmx::CStringT<char> &value) {
    StoreAndNotify(m_contextName, "kvoDataCenterRegionMessage", m_DataCenterRegionMessage, value);
}
void KRCMeetingContext::SetMeetingLocked(int value) {
    StoreAndNotify(m_contextName, "kvoMeetingLocked", m_MeetingLocked, value);
}
void KRCMeetingContext::SetInWebinarPracticeSession(int value) {
    // The notification name has an extra "Is" that the member and the setter lack, so a search for
    // the member's name does not find its observers.
    StoreAndNotify(m_contextName, "kvoIsInWebinarPracticeSession", m_InWebinarPracticeSession, value);
}
void KRCMeetingContext::SetDisplayTopBanner(int value) {
    // A setter must keep the helper that suits its member. The Present form also serves
    // m_BackstageInfo, a member that can be without a value, and takes the plain value rather than
    // an optional.
    StoreAndNotifyPresent(m_contextName, "kvoDisplayTopBanner", m_DisplayTopBanner, value);
}
void KRCMeetingContext::SetHifiMusicMode(const KRCHiFiMusicModeInfo &value) {
    StoreAndNotify(m_contextName, "kvoHifiMusicMode", m_HifiMusicMode, value);
}
void KRCMeetingContext::SetLiveStreamStatusInfo(const KRCLiveStreamStatusInfo &value) {
    StoreAndNotifyPresent(m_contextName, "kvoLiveStreamStatusInfo", m_LiveStreamStatusInfo, value);
}
void KRCMeetingContext::SetLiveStreamUnencrypted(int value) {
    StoreAndNotify(m_contextName, "kvoLiveStreamUnencrypted", m_LiveStreamUnencrypted, value);
}
void KRCMeetingContext::SetFocusModeOptions(const KRCFocusModeOptions &value) {
    StoreAndNotify(m_contextName, "kvoFocusModeOptions", m_FocusModeOptions, value);
}
void KRCMeetingContext::SetAudioStatus(const KRCAudioStatus &value) {
    StoreAndNotify(m_contextName, "kvoAudioStatus", m_AudioStatus, value);
}
void KRCMeetingContext::SetAudioTroubleShootingStatus(const KRCAudioTroubleShootingStatus &value) {
    StoreAndNotifyPresent(m_contextName, "kvoAudioTroubleShootingStatus", m_AudioTroubleShootingStatus, value);
}
void KRCMeetingContext::SetOnEntryMuted(int value) {
    StoreAndNotify(m_contextName, "kvoOnEntryMuted", m_OnEntryMuted, value);
}
void KRCMeetingContext::SetAllowPlayJoinAndLeaveSound(int value) {
    StoreAndNotifyPresent(m_contextName, "kvoAllowPlayJoinAndLeaveSound", m_AllowPlayJoinAndLeaveSound, value);
}
void KRCMeetingContext::SetVideoStatus(const KRCVideoStatus &value) {
    StoreAndNotify(m_contextName, "kvoVideoStatus", m_VideoStatus, value);
}
void KRCMeetingContext::SetVideoLayoutStatus(const KRCVideoLayoutStatus &value) {
    StoreAndNotify(m_contextName, "kvoVideoLayoutStatus", m_VideoLayoutStatus, value);
}
void KRCMeetingContext::SetVideoThumbInfo(const KRCVideoThumbInfo &value) {
    StoreAndNotify(m_contextName, "kvoVideoThumbInfo", m_VideoThumbInfo, value);
}
void KRCMeetingContext::SetVideoPageStatus(const KRCVideoPageStatus &value) {
    StoreAndNotify(m_contextName, "kvoVideoPageStatus", m_VideoPageStatus, value);
}
void KRCMeetingContext::SetScreenLayoutStatus(const KRCScreenLayoutStatus &value) {
    StoreAndNotifyPresent(m_contextName, "kvoScreenLayoutStatus", m_ScreenLayoutStatus, value);
}
void KRCMeetingContext::SetVideoOrderInfo(const KRCVideoOrderInfo &value) {
    StoreAndNotifyPresent(m_contextName, "kvoVideoOrderInfo", m_VideoOrderInfo, value);
}
// Takes an optional, and an empty one is handed on as it is instead of being turned into 0, so
// "not known" stays distinct from "off".
void KRCMeetingContext::SetAutoSwitchSpeakerEnabled(const Pmx::OptionalField<int> &value) {
    StoreAndNotify(m_contextName, "kvoAutoSwitchSpeakerEnabled", m_AutoSwitchSpeakerEnabled, value);
}
void KRCMeetingContext::SetNdiUsageInfo(const KRCNDIUsageInfo &value) {
    StoreAndNotify(m_contextName, "kvoNdiUsageInfo", m_NdiUsageInfo, value);
}
void KRCMeetingContext::SetShowUpTo49PerPageInGallery(int value) {
    StoreAndNotifyPresent(m_contextName, "kvoShowUpTo49PerPageInGallery", m_ShowUpTo49PerPageInGallery, value);
}
void KRCMeetingContext::SetAttendeeViewLayout(KRCAttendeeViewLayout value) {
    StoreAndNotify(m_contextName, "kvoAttendeeViewLayout", m_AttendeeViewLayout, value);
}
void KRCMeetingContext::SetAttendeeViewLayoutEnableShareContentOnly(const Pmx::OptionalField<int> &value) {
    // As with the auto-switch setting, an empty optional is passed through and not replaced by a
    // default.
    StoreAndNotify(m_contextName, "kvoAttendeeViewLayoutEnableShareContentOnly",
                   m_AttendeeViewLayoutEnableShareContentOnly, value);
}
void KRCMeetingContext::SetSharingStatus(const KRCSharingStatus &value) {
    StoreAndNotify(m_contextName, "kvoSharingStatus", m_SharingStatus, value);
}
// Kept apart from SetSharingStatus, with its own type, member and name. Setting one does not
// refresh the other.
void KRCMeetingContext::SetKRWSharingStatus(const KRCKRWSharingStatus &value) {
    StoreAndNotify(m_contextName, "kvoKRWSharingStatus", m_KRWSharingStatus, value);
}
void KRCMeetingContext::SetAirPlayBlackMagicStatus(const KRCAirplayBlackMagicStatus &value) {
    StoreAndNotify(m_contextName, "kvoAirPlayBlackMagicStatus", m_AirPlayBlackMagicStatus, value);
}
void KRCMeetingContext::SetCameraSharingStatus(const KRCCameraSharingStatus &value) {
    StoreAndNotify(m_contextName, "kvoCameraSharingStatus", m_CameraSharingStatus, value);
}
void KRCMeetingContext::SetWhiteboardShareStatus(const KRCWhiteboardShareStatus &value) {
    StoreAndNotify(m_contextName, "kvoWhiteboardShareStatus", m_WhiteboardShareStatus, value);
}
// The vector is the full list of sources, not an addition: a source missing from it is gone after
// the call, and an empty vector leaves none.
void KRCMeetingContext::SetShareSources(const std::vector<KRCShareSource> &value) {
    StoreAndNotify(m_contextName, "kvoShareSources", m_ShareSources, value);
}
// Has the same type as SetShareSources but its own member and name, so the compiler would accept a
// list handed to the wrong one of the two.
void KRCMeetingContext::SetKRWShareSources(const std::vector<KRCShareSource> &value) {
    StoreAndNotify(m_contextName, "kvoKRWShareSources", m_KRWShareSources, value);
}
void KRCMeetingContext::SetKRWUserID(int value) { StoreAndNotify(m_contextName, "kvoKRWUserID", m_KRWUserID, value); }
void KRCMeetingContext::SetSharingAnnotationInfo(const KRCSharingAnnotationInfo &value) {
    StoreAndNotify(m_contextName, "kvoSharingAnnotationInfo", m_SharingAnnotationInfo, value);
}
void KRCMeetingContext::SetAttendeesWhiteboardsInfo(const KRCAttendeesWhiteboardsInfo &value) {
    StoreAndNotify(m_contextName, "kvoAttendeesWhiteboardsInfo", m_AttendeesWhiteboardsInfo, value);
}
void KRCMeetingContext::SetWhiteboardSettingsInfo(const KRCWhiteboardSettingsInfo &value) {
    StoreAndNotify(m_contextName, "kvoWhiteboardSettingsInfo", m_WhiteboardSettingsInfo, value);
}
void KRCMeetingContext::SetHDMI60FpsShareInfo(const KRCHDMI60FPSShareInfo &value) {
    StoreAndNotify(m_contextName, "kvoHDMI60FpsShareInfo", m_HDMI60FpsShareInfo, value);
}
void KRCMeetingContext::SetSlideControlInfos(const std::vector<KRCSlideControlInfo> &value) {
    StoreAndNotify(m_contextName, "kvoSlideControlInfos", m_SlideControlInfos, value);
}
void KRCMeetingContext::SetDocsShareSettingsInfo(const KRCDocsShareSettingsInfo &value) {
    StoreAndNotify(m_contextName, "kvoDocsShareSettingsInfo", m_DocsShareSettingsInfo, value);
}
// The count is taken as given and not worked out from a participant list. The caller that changes
// a list has to report the matching count itself; the same holds for the attendee counts below.
void KRCMeetingContext::SetWebinarPanelistCount(int value) {
    StoreAndNotify(m_contextName, "kvoWebinarPanelistCount", m_WebinarPanelistCount, value);
}
void KRCMeetingContext::SetWebinarAttendeeCount(int value) {
    StoreAndNotify(m_contextName, "kvoWebinarAttendeeCount", m_WebinarAttendeeCount, value);
}
void KRCMeetingContext::SetWebinarRaisedHandCount(int value) {
    StoreAndNotify(m_contextName, "kvoWebinarRaisedHandCount", m_WebinarRaisedHandCount, value);
}
void KRCMeetingContext::SetWebinarUnencryptedAttendeeCount(int value) {
    StoreAndNotify(m_contextName, "kvoWebinarUnencryptedAttendeeCount", m_WebinarUnencryptedAttendeeCount, value);
}
void KRCMeetingContext::SetWebinarUnencryptedPhoneCount(int value) {
    StoreAndNotify(m_contextName, "kvoWebinarUnencryptedPhoneCount", m_WebinarUnencryptedPhoneCount, value);
}
void KRCMeetingContext::SetInCallingNumberList(const std::vector<Pmx::CStringT<char>> &value) {
    StoreAndNotify(m_contextName, "kvoInCallingNumberList", m_InCallingNumberList, value);
}
void KRCMeetingContext::SetCanRaiseHandForAttendee(int value) {
    StoreAndNotify(m_contextName, "kvoCanRaiseHandForAttendee", m_CanRaiseHandForAttendee, value);
}
void KRCMeetingContext::SetCanAttendeeViewParticipantCount(int value) {
    StoreAndNotify(m_contextName, "kvoCanAttendeeViewParticipantCount", m_CanAttendeeViewParticipantCount, value);
}
void KRCMeetingContext::SetHideProfilePictures(int value) {
    StoreAndNotify(m_contextName, "kvoHideProfilePictures", m_HideProfilePictures, value);
}
void KRCMeetingContext::SetHasRemoteControlAdmin(int value) {
    StoreAndNotify(m_contextName, "kvoHasRemoteControlAdmin", m_HasRemoteControlAdmin, value);
}
void KRCMeetingContext::SetHasRemoteControlAssistant(int value) {
    StoreAndNotify(m_contextName, "kvoHasRemoteControlAssistant", m_HasRemoteControlAssistant, value);
}
void KRCMeetingContext::SetAudioParticipantsShowed(int value) {
    StoreAndNotifyPresent(m_contextName, "kvoAudioParticipantsShowed", m_AudioParticipantsShowed, value);
}
void KRCMeetingContext::SetCanAttendeesUnmuteThemselves(int value) {
    StoreAndNotifyPresent(m_contextName, "kvoCanAttendeesUnmuteThemselves", m_CanAttendeesUnmuteThemselves, value);
}
void KRCMeetingContext::SetAllowAttendeesRenameThemselves(int value) {
    StoreAndNotifyPresent(m_contextName, "kvoAllowAttendeesRenameThemselves", m_AllowAttendeesRenameThemselves, value);
}
void KRCMeetingContext::SetCanAttendeesStartVideo(int value) {
    StoreAndNotifyPresent(m_contextName, "kvoCanAttendeesStartVideo", m_CanAttendeesStartVideo, value);
}
void KRCMeetingContext::SetHideFullRoomViewUserIDs(const std::vector<int> &value) {
    StoreAndNotify(m_contextName, "kvoHideFullRoomViewUserIDs", m_HideFullRoomViewUserIDs, value);
}
void KRCMeetingContext::SetCloudRecordingNotificationEmail(const Pmx::CStringT<char> &value) {
    StoreAndNotify(m_contextName, "kvoCloudRecordingNotificationEmail", m_CloudRecordingNotificationEmail, value);
}
// Independent of SetRecordingSettingsInfo: neither call touches the member of the other.
void KRCMeetingContext::SetMeetingRecordingInfo(const KRCMeetingRecordingInfo &value) {
    StoreAndNotify(m_contextName, "kvoMeetingRecordingInfo", m_MeetingRecordingInfo, value);
}
void KRCMeetingContext::SetNeedPromptStartRecordingDisclaimer(int value) {
    StoreAndNotify(m_contextName, "kvoNeedPromptStartRecordingDisclaimer", m_NeedPromptStartRecordingDisclaimer, value);
}
void KRCMeetingContext::SetSpeakerSwitchingEnabledOnWeb(int value) {
    StoreAndNotify(m_contextName, "kvoSpeakerSwitchingEnabledOnWeb", m_SpeakerSwitchingEnabledOnWeb, value);
}
void KRCMeetingContext::SetSpeakerSwitchingEnabledOnKR(int value) {
    StoreAndNotify(m_contextName, "kvoSpeakerSwitchingEnabledOnKR", m_SpeakerSwitchingEnabledOnKR, value);
}
void KRCMeetingContext::SetSpeakerSwitchingPresetStartIndex(int value) {
    StoreAndNotify(m_contextName, "kvoSpeakerSwitchingPresetStartIndex", m_SpeakerSwitchingPresetStartIndex, value);
}
// The main camera has its own record. It is not looked up in, or copied to, the list that
// SetMultiCameraControlInfos replaces.
void KRCMeetingContext::SetMainCameraControlInfo(const KRCCameraControlInfo &value) {
    StoreAndNotify(m_contextName, "kvoMainCameraControlInfo", m_MainCameraControlInfo, value);
}
void KRCMeetingContext::SetMultiCameraControlInfos(const std::vector<KRCCameraControlInfo> &value) {
    StoreAndNotify(m_contextName, "kvoMultiCameraControlInfos", m_MultiCameraControlInfos, value);
}
void KRCMeetingContext::SetPinShareWarningType(KRCPinShareWarningType value) {
    StoreAndNotify(m_contextName, "kvoPinShareWarningType", m_PinShareWarningType, value);
}
// The order of the elements matters, because GetPinStatusOfScreen takes the position in this
// vector as the screen number. Replacing the vector can also invalidate a pointer which that
// method returned earlier.
void KRCMeetingContext::SetPinStatusOfScreens(const std::vector<KRCPinStatusOfScreen> &value) {
    StoreAndNotify(m_contextName, "kvoPinStatusOfScreens", m_PinStatusOfScreens, value);
}
// This record cannot be reached through GetPinStatusOfScreen, which knows only the list above and
// the confidence monitor.
void KRCMeetingContext::SetKRWPinStatusOfScreen(const KRCPinStatusOfScreen &value) {
    StoreAndNotify(m_contextName, "kvoKRWPinStatusOfScreen", m_KRWPinStatusOfScreen, value);
}
// GetPinStatusOfScreen returns this record for screen 100.
void KRCMeetingContext::SetConfidenceMonitorPinStatusOfScreen(const KRCPinStatusOfScreen &value) {
    StoreAndNotify(m_contextName, "kvoConfidenceMonitorPinStatusOfScreen", m_ConfidenceMonitorPinStatusOfScreen, value);
}
void KRCMeetingContext::SetSpotlightStatus(const KRCSpotlightStatus &value) {
    StoreAndNotifyPresent(m_contextName, "kvoSpotlightStatus", m_SpotlightStatus, value);
}
void KRCMeetingContext::SetMeetingChatPrivilege(KRCMeetingChatPrivilege value) {
    StoreAndNotify(m_contextName, "kvoMeetingChatPrivilege", m_MeetingChatPrivilege, value);
}
void KRCMeetingContext::SetChatMessageCount(int value) {
    StoreAndNotify(m_contextName, "kvoChatMessageCount", m_ChatMessageCount, value);
}
void KRCMeetingContext::SetIsShowChatNotificationOnKR(int value) {
    StoreAndNotify(m_contextName, "kvoIsShowChatNotificationOnKR", m_IsShowChatNotificationOnKR, value);
}
void KRCMeetingContext::SetIsShowChatListOnKR(int value) {
    StoreAndNotify(m_contextName, "kvoIsShowChatListOnKR", m_IsShowChatListOnKR, value);
}
void KRCMeetingContext::SetCanAutoIntoWaitingRoomOnEntry(int value) {
    StoreAndNotify(m_contextName, "kvoCanAutoIntoWaitingRoomOnEntry", m_CanAutoIntoWaitingRoomOnEntry, value);
}
void KRCMeetingContext::SetAdmitGuestEnabled(int value) {
    StoreAndNotify(m_contextName, "kvoAdmitGuestEnabled", m_AdmitGuestEnabled, value);
}
void KRCMeetingContext::SetInSilentMode(int value) {
    StoreAndNotify(m_contextName, "kvoInSilentMode", m_InSilentMode, value);
}
void KRCMeetingContext::SetSilentModeForNoHost(int value) {
    StoreAndNotify(m_contextName, "kvoSilentModeForNoHost", m_SilentModeForNoHost, value);
}
void KRCMeetingContext::SetPutInByManual(int value) {
    StoreAndNotify(m_contextName, "kvoPutInByManual", m_PutInByManual, value);
}
void KRCMeetingContext::SetSilentModeJoinFlowInfo(const KRCNewJoinFlowInfo &value) {
    StoreAndNotify(m_contextName, "kvoSilentModeJoinFlowInfo", m_SilentModeJoinFlowInfo, value);
}
// These are the meeting's ordinary breakout rooms. IsSwitchingMeeting does not look at them; it
// reads the webinar session set by SetWebinarBOSessionIfo.
void KRCMeetingContext::SetBreakoutSessionInfo(const KRCBreakoutSessionInfo &value) {
    StoreAndNotify(m_contextName, "kvoBreakoutSessionInfo", m_BreakoutSessionInfo, value);
}
void KRCMeetingContext::SetBreakoutRoomInfoList(const std::vector<KRCBreakoutRoomInfo> &value) {
    StoreAndNotify(m_contextName, "kvoBreakoutRoomInfoList", m_BreakoutRoomInfoList, value);
}
void KRCMeetingContext::SetClosedCaptionInfo(const KRCClosedCaptionInfo &value) {
    StoreAndNotify(m_contextName, "kvoClosedCaptionInfo", m_ClosedCaptionInfo, value);
}
void KRCMeetingContext::SetLiveTranscriptionInfo(const KRCLiveTranscriptionInfo &value) {
    StoreAndNotifyPresent(m_contextName, "kvoLiveTranscriptionInfo", m_LiveTranscriptionInfo, value);
}
void KRCMeetingContext::SetNewLTTCaptionInfo(const KRCNewLTTCaptionInfo &value) {
    StoreAndNotify(m_contextName, "kvoNewLTTCaptionInfo", m_NewLTTCaptionInfo, value);
}
void KRCMeetingContext::SetInterpretLanguageInfoList(const KRCInterpretLanguageInfoList &value) {
    StoreAndNotify(m_contextName, "kvoInterpretLanguageInfoList", m_InterpretLanguageInfoList, value);
}
void KRCMeetingContext::SetArchivingStatusInfo(const KRCArchivingStatusInfo &value) {
    StoreAndNotify(m_contextName, "kvoArchivingStatusInfo", m_ArchivingStatusInfo, value);
}
// Shares its type with SetArchivingStatusInfo but has a separate member. The notification name
// leaves out the "Kalo" of the setter's name.
void KRCMeetingContext::SetKaloPhoneACRStatusInfo(const KRCArchivingStatusInfo &value) {
    StoreAndNotify(m_contextName, "kvoPhoneACRArchivingStatusInfo", m_PhoneACRArchivingStatusInfo, value);
}
void KRCMeetingContext::SetMeetingDisclaimer(const KRCDisclaimerPrivacy &value) {
    StoreAndNotifyPresent(m_contextName, "kvoMeetingDisclaimer", m_MeetingDisclaimer, value);
}
void KRCMeetingContext::SetReactionStatisticsInfo(const KRCReactionStatisticsInfo &value) {
    StoreAndNotify(m_contextName, "kvoReactionStatisticsInfo", m_ReactionStatisticsInfo, value);
}
void KRCMeetingContext::SetReactionStatus(const KRCReactionStatus &value) {
    StoreAndNotify(m_contextName, "kvoReactionStatus", m_ReactionStatus, value);
}
void KRCMeetingContext::SetHasNewAppSignaling(int value) {
    StoreAndNotify(m_contextName, "kvoHasNewAppSignaling", m_HasNewAppSignaling, value);
}
void KRCMeetingContext::SetAppSignalingInfo(const KRCSignalingAppList &value) {
    StoreAndNotify(m_contextName, "kvoAppSignalingInfo", m_AppSignalingInfo, value);
}
void KRCMeetingContext::SetAppSignalingPermissionLink(const KRCSignalingAppPermissionLink &value) {
    StoreAndNotify(m_contextName, "kvoAppSignalingPermissionLink", m_AppSignalingPermissionLink, value);
}
void KRCMeetingContext::SetAppsProto(const kalo_data::KappProtoDef_s &value) {
    StoreAndNotify(m_contextName, "kvoAppsProto", m_AppsProto, value);
}
void KRCMeetingContext::SetUnnamedSmartTagUsers(const std::vector<KRCSmartTagUser> &value) {
    StoreAndNotify(m_contextName, "kvoUnnamedSmartTagUsers", m_UnnamedSmartTagUsers, value);
}
void KRCMeetingContext::SetIsSmartNameTagEnabled(int value) {
    StoreAndNotify(m_contextName, "kvoIsSmartNameTagEnabled", m_IsSmartNameTagEnabled, value);
}
void KRCMeetingContext::SetIsSmartNameTagSupport(int value) {
    StoreAndNotify(m_contextName, "kvoIsSmartNameTagSupport", m_IsSmartNameTagSupport, value);
}
// Uses the same element type as SetUnnamedSmartTagUsers but a separate list, so a user can be in
// both. The avatars are not part of this call; they arrive through AddJidSpeakerTagAvatar.
void KRCMeetingContext::SetSmartSpeakerTagUsers(const std::vector<KRCSmartTagUser> &value) {
    StoreAndNotify(m_contextName, "kvoSmartSpeakerTagUsers", m_SmartSpeakerTagUsers, value);
}
void KRCMeetingContext::SetIsSmartSpeakerTagEnabled(int value) {
    StoreAndNotify(m_contextName, "kvoIsSmartSpeakerTagEnabled", m_IsSmartSpeakerTagEnabled, value);
}
void KRCMeetingContext::SetIsSmartSpeakerTagSupport(int value) {
    StoreAndNotify(m_contextName, "kvoIsSmartSpeakerTagSupport", m_IsSmartSpeakerTagSupport, value);
}
void KRCMeetingContext::SetMeetingQueryInfo(const KRCMeetingQueryInfo &value) {
    StoreAndNotify(m_contextName, "kvoMeetingQueryInfo", m_MeetingQueryInfo, value);
}
void KRCMeetingContext::SetMeetingSummaryInfo(const KRCMeetingSummaryInfo &value) {
    StoreAndNotify(m_contextName, "kvoMeetingSummaryInfo", m_MeetingSummaryInfo, value);
}
// The status in this value also decides IsSwitchingMeeting, so observers of the backstage info may
// need to ask that method again.
void KRCMeetingContext::SetBackstageInfo(const KRCBackstageInfo &value) {
    StoreAndNotifyPresent(m_contextName, "kvoBackstageInfo", m_BackstageInfo, value);
}
void KRCMeetingContext::SetMeetingQASettings(const KRCMeetingQASettings &value) {
    StoreAndNotify(m_contextName, "kvoMeetingQASettings", m_MeetingQASettings, value);
}
// Replaces the list of rooms only. The session state and its end times belong to
// SetWebinarBOSessionIfo, and the people in the rooms to the participant lists.
void KRCMeetingContext::SetWebinarBORList(const std::vector<KRCNewBOInfo> &value) {
    StoreAndNotify(m_contextName, "kvoWebinarBORList", m_WebinarBORList, value);
}
void KRCMeetingContext::SetMeetingPAAPCollectionOption(const Pmx::OptionalField<KRCPAAPCollectionOption> &value) {
    StoreAndNotify(m_contextName, "kvoMeetingPAAPCollectionOption", m_MeetingPAAPCollectionOption, value);
}

// ---- Setters with their own steps

void KRCMeetingContext::SetRecordingSettingsInfo(const KRCConfRecordingSettingsInfo &info) {
    m_RecordingSettingsInfo = info;
    UpdateRecordingPermissionInfo(info.recordPermissionInfo);
}

// Replaces the permission part alone and announces it, so a permission report can arrive by itself
// while the other recording settings stay as last set.
void KRCMeetingContext::UpdateRecordingPermissionInfo(const KRCRecordPermissionInfo &info) {
    StoreAndNotify(m_contextName, "kvoRecordingPermissionInfo", m_RecordingSettingsInfo.recordPermissionInfo, info);
}

// Turns the remaining times of a session report into fixed end times, then stores and announces
// the report. A report without a remaining time leaves the matching end time as it was, unless its
// status is 2.
void KRCMeetingContext::SetWebinarBOSessionIfo(const KRCWebinarBOSessionInfo &info) {
    // This must come before the two steps below. A start report may carry remaining times of its
    // own, and clearing after them would wipe the new values; without the clearing, a new session
    // would keep the end times of the one before.
    if (info.status == 2) { // Started
        m_WebinarBOEndTimeStamp.reset();
        m_WebinarBOCountDownEndTimeStamp.reset();
        KRC_LOG(2) << "WebinarBO reset EndTimeStamp and CountDownEndTimeStamp";
    }
    // The room sends a duration, which would go stale while stored. Added to the current clock it
    // becomes a moment: a report of 600 gives an end ten minutes from now, and a later report of
    // 540 sets it anew from its own arrival.
    if (info.config.sessionRemainingTime.has_value()) {
        m_WebinarBOEndTimeStamp = NowPlusSeconds(info.config.sessionRemainingTime.Get());
        KRC_LOG(2) << "WebinarBO set EndTimeStamp = " << TimeText(m_WebinarBOEndTimeStamp.Get());
    }
    if (info.config.autoEndRemainingTime.has_value()) {
        m_WebinarBOCountDownEndTimeStamp = NowPlusSeconds(info.config.autoEndRemainingTime.Get());
        KRC_LOG(2) << "WebinarBO set CountDownEndTimeStamp = " << TimeText(m_WebinarBOCountDownEndTimeStamp.Get());
    }
    // Comes last so that an observer that reads the end times when it is told already finds those
    // of this report.
    StoreAndNotify(m_contextName, "kvoWebinarBOSessionInfo", m_WebinarBOSessionInfo, info);
}

// ---- Derived reads

bool KRCMeetingContext::IsSwitchingMeeting() const {
    // Before a backstage report has arrived there is no status to test, and the answer rests on
    // the webinar breakout state alone. Either source is enough for true.
    if (m_BackstageInfo.has_value()) {
        const int status = m_BackstageInfo->status;
        if (status == 3 || status == 4 || status == 5) return true;
    }
    // The two sets of numbers are not the same scale: 3 counts as switching for the backstage
    // status but not here, and 2 counts here but not there. With backstage status 1 and localState
    // 4 the result is true.
    const int localState = m_WebinarBOSessionInfo.localState;
    return localState == 2 || localState == 4 || localState == 5;
}

// Returns a pointer into this object, or null for a screen that is not known. It is meant for
// immediate use: a later setter can change the record or, for the list, free it.
const KRCPinStatusOfScreen *KRCMeetingContext::GetPinStatusOfScreen(int screen) const {
    // A negative number is turned away before the cast to size_t below, where it would become a
    // huge positive one.
    if (screen < 0) return nullptr;
    // Tested before the list, so 100 means the confidence monitor however long the list is. With
    // two screens in the list, 0 and 1 give its elements, 2 gives null and 100 gives the monitor.
    if (screen == 100) return &m_ConfidenceMonitorPinStatusOfScreen;
    if (static_cast<size_t>(screen) < m_PinStatusOfScreens.size()) return &m_PinStatusOfScreens[screen];
    return nullptr;
}

// Finds the id that a person has in the main meeting (type 0) or in the backstage (type 2), going
// by the GUID that is the same in both. Returns 0 when there is no answer, so callers must test
// for 0 before using the result as an id.
int KRCMeetingContext::GetUserIDByGUIDBetweenMainAndBackStage(const Pmx::CStringT<char> &guid,
                                                              KRCConfInstType confInstType) const {
    if (confInstType != 0 && confInstType != 2) return 0;
    const KRCParticipant *inMeeting = MeetingParticipantList->ParticipantByUserGUID(guid);
    const KRCParticipant *inBackstage = BackstageParticipantList->ParticipantByUserGUID(guid);
    // Both lists must hold the person, even though only one id is returned. Someone present only
    // in the main meeting gives 0 for type 0 as well.
    if (!inMeeting || !inBackstage) return 0;
    return confInstType == 0 ? inMeeting->id : inBackstage->id;
}

// ---- Far-end audio devices

void KRCMeetingContext::AddFarEndAudioControllingUserDeviceInfo(int userID) {
    // Ids of 0 and below are ignored and leave no entry behind.
    if (userID <= 0) return;
    KRCFarEndAudioControllingUserDeviceInfo info;
    info.userID = userID;
    // Assigns a fresh record holding just the user id, so what was stored under this key is lost,
    // including an entry made for another id with the same key: adding 2049 after 2048 leaves one
    // entry, with user id 2049. Nothing is announced.
    m_FarEndAudioDevices[FarEndKey(userID)] = info;
}

void KRCMeetingContext::DeleteFarEndAudioControllingUserDeviceInfo(int userID) {
    // Removes the entry shared by the ids of this key, whichever of them it was stored for.
    // Erasing a key that is not there does nothing, and no notification goes out.
    m_FarEndAudioDevices.erase(FarEndKey(userID));
}

// Common step of the five far-end setters, which differ only in the notification name. The whole
// record is passed as the new value, not just the part the name speaks of, so a caller should fill
// in all of it, starting from GetFarEndAudioControllingUserDeviceInfo if need be.
void KRCMeetingContext::StoreFarEndAudio(const char *name, const KRCFarEndAudioControllingUserDeviceInfo &info) {
    // The index operator creates a default record when the key is new, so a report for a user who
    // was never added still gets an entry, and the helper has an old value to work with.
    KRCFarEndAudioControllingUserDeviceInfo &entry = m_FarEndAudioDevices[FarEndKey(info.userID)];
    StoreAndNotify(m_contextName, name, entry, info);
}

void KRCMeetingContext::SetFarEndAudioMuteState(const KRCFarEndAudioControllingUserDeviceInfo &info) {
    StoreFarEndAudio("kvoEndAudioMuteState", info);
}
void KRCMeetingContext::SetFarEndAudioSelectedMicrophone(const KRCFarEndAudioControllingUserDeviceInfo &info) {
    StoreFarEndAudio("kvoFarEndAudioSelectedMicrophone", info);
}
void KRCMeetingContext::SetFarEndAudioSelectedSpeaker(const KRCFarEndAudioControllingUserDeviceInfo &info) {
    StoreFarEndAudio("kvoFarEndAudioSelectedSpeaker", info);
}
void KRCMeetingContext::SetFarEndAudioMicrophones(const KRCFarEndAudioControllingUserDeviceInfo &info) {
    StoreFarEndAudio("kvoFarEndAudioMicrophones", info);
}
void KRCMeetingContext::SetFarEndAudioSpeakers(const KRCFarEndAudioControllingUserDeviceInfo &info) {
    StoreFarEndAudio("kvoFarEndAudioSpeakers", info);
}

// Returns a copy; changing it has no effect until it is passed to one of the setters. An unknown
// user gives a default record, which the caller can tell from a stored one only by its contents.
KRCFarEndAudioControllingUserDeviceInfo KRCMeetingContext::GetFarEndAudioControllingUserDeviceInfo(int userID) const {
    auto it = m_FarEndAudioDevices.find(FarEndKey(userID));
    return it == m_FarEndAudioDevices.end() ? KRCFarEndAudioControllingUserDeviceInfo() : it->second;
}

std::vector<KRCFarEndAudioControllingUserDeviceInfo>
KRCMeetingContext::GetAllFarEndAudioControllingUserDeviceInfo() const {
    // The result is a snapshot of copies and is empty when there are no devices. It has one record
    // per key, not per user id.
    std::vector<KRCFarEndAudioControllingUserDeviceInfo> all;
    all.reserve(m_FarEndAudioDevices.size());
    for (const auto &entry : m_FarEndAudioDevices)
        all.push_back(entry.second);
    return all;
}

// ---- Speaker-tag avatars

void KRCMeetingContext::AddJidSpeakerTagAvatar(const Pmx::CStringT<char> &jid, const Pmx::CStringT<char> &avatar) {
    // Stored before the notification is posted, so an observer that calls
    // GetSmartSpeakerTagAvatarByJid in response gets the new avatar. An earlier avatar for the
    // same jid is overwritten.
    m_SpeakerTagAvatars[jid] = avatar;
    KRCKVONotification<KRCJidAvatar> notification("kvoJidAvatarUpdate");
    notification.SetNewValue(KRCJidAvatar(jid, avatar));
    // The old value is left empty even when an avatar was replaced, so observers cannot learn from
    // it what was there before. The notification is posted also when the avatar is the same as the
    // stored one.
    notification.SetOldValue(KRCJidAvatar());
    // The notification is a local object passed by address and ends with this method, so a
    // receiver must copy what it wants to keep.
    PostOnRoomCenter(m_contextName, &notification);
}

Pmx::CStringT<char> KRCMeetingContext::GetSmartSpeakerTagAvatarByJid(const Pmx::CStringT<char> &jid) const {
    // Uses find, since the index operator would add an entry and is not available in a const
    // method. A jid without an avatar gives an empty string, the same as a jid stored with an
    // empty avatar.
    auto it = m_SpeakerTagAvatars.find(jid);
    return it == m_SpeakerTagAvatars.end() ? Pmx::CStringT<char>() : it->second;
}

} // namespace KRC
