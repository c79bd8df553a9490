/*
 * Fixes the numbers of the meeting, participant, webinar and Q&A enums and declares how most of
 * them become log text, either as a returned string or through a stream operator. Every enum has
 * int32_t as its underlying type, so any 32-bit number can be cast to it and carried, even one
 * without a member; the text functions have a fallback for that case. The members are unscoped and
 * share the KRC namespace, so their long prefixes keep names such as None and Unknown from
 * clashing. The unknown member is -1 in some enums and 0 in others, so what a zeroed field means
 * must be checked for each type.
 */
#pragma once
// Meeting, participant, webinar and Q&A enumerations and their log texts.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>

namespace KRC {

// The numbers are written out, so moving the members around doesn't change them. A new member
// needs a number not yet used and a case in the text function.
enum KRCMeetingType : int32_t {
    KRCMeetingTypeNone = 0,
    KRCMeetingTypeNormalMeeting = 1,
    KRCMeetingTypeSharingMeeting = 2,
    KRCMeetingTypePSTNCalloutMeeting = 3,
    KRCMeetingTypeIntegrationMeeting = 4,
};
Pmx::CStringT<char> StringFromMeetingType(KRCMeetingType value);

// Zero is unknown, so a zeroed field claims no account type.
enum KRCHostUserType : int32_t {
    KRCHostUserTypeUnknown = 0,
    KRCHostUserTypeBasic = 1,
    KRCHostUserTypePro = 2,
    KRCHostUserTypeCorp = 3,
};
Pmx::CStringT<char> StringFromHostUserType(KRCHostUserType value);

// Zero is a normal user and no number is set aside for unknown.
enum KRCUserType : int32_t {
    KRCUserTypeNormalUser = 0,
    KRCUserTypeH323 = 1,
    KRCUserTypePureCallIn = 2,
};
Pmx::CStringT<char> StringFromUserType(KRCUserType value);

// The numbers follow the course of an authentication up to InProgress (2), after which it ends in
// either Success (3) or Failed (4). A test for a value above 2 would therefore include failure.
enum KRCUserAuthStatus : int32_t {
    KRCUserAuthStatusNone = 0,
    KRCUserAuthStatusNotStart = 1,
    KRCUserAuthStatusInProgress = 2,
    KRCUserAuthStatusSuccess = 3,
    KRCUserAuthStatusFailed = 4,
};
Pmx::CStringT<char> StringFromUserAuthStatus(KRCUserAuthStatus value);

// The joining states lie 3 above the states they lead to: JoiningBackstage is 3 and InBackstage 0,
// JoiningWebinar is 4 and InWebinar 1. Zero is a real place, so an unset status must be given -1
// explicitly.
enum KRCBackstageStatus : int32_t {
    KRCBackstageStatusUnknown = -1,
    KRCBackstageStatusInBackstage = 0,
    KRCBackstageStatusInWebinar = 1,
    KRCBackstageStatusInDebriefSession = 2,
    KRCBackstageStatusJoiningBackstage = 3,
    KRCBackstageStatusJoiningWebinar = 4,
    KRCBackstageStatusJoiningDebriefSession = 5,
};
Pmx::CStringT<char> StringFromKRCBackstageStatus(KRCBackstageStatus value);

// Zero is the current conference, so only -1 stands for unknown.
enum KRCConfInstType : int32_t {
    KRCConfInstTypeUnknown = -1,
    KRCConfInstTypeCurrentConf = 0,
    KRCConfInstTypeMasterConf = 1,
    KRCConfInstTypeBackstage = 2,
    KRCConfInstTypeNewBO = 3,
};
Pmx::CStringT<char> StringFromKRCConfInstType(KRCConfInstType value);

// The consent kinds run from 0 to 14 without a gap.
enum KRCConsentType : int32_t {
    KRCConsentTypeUnknown = -1,
    KRCConsentTypeBeingLiveStreamed = 0,
    KRCConsentTypeBeingPromotedToPanelist = 1,
    KRCConsentTypeBeingArchived = 2,
    KRCConsentTypeNDI = 3,
    KRCConsentTypeStartFocusMode = 4,
    KRCConsentTypeEndingFocusMode = 5,
    KRCConsentTypeAdminPayRemind = 6,
    KRCConsentTypePAC = 7,
    KRCConsentTypeKaloPhoneACR = 8,
    KRCConsentTypeHDMIConnected = 9,
    KRCConsentTypeMeetingSummary = 10,
    KRCConsentTypeMeetingQuery = 11,
    KRCConsentTypeSimuliveWebinar = 12,
    KRCConsentTypeDSOnly = 13,
    KRCConsentTypeVeritor = 14,
    // Max is one above the last kind. A kind added at the end would take 15, so Max has to move up
    // with it; otherwise both names share a number and the switch in the stream operator fails to
    // compile on a duplicate case.
    KRCConsentTypeMax = 15,
};
std::ostream &operator<<(std::ostream &os, KRCConsentType value);

// Zero means none, so a zeroed field asks for neither leaving nor disabling features.
enum KRCConsentDisagreeType : int32_t {
    KRCConsentDisagreeTypeNone = 0,
    KRCConsentDisagreeTypeLeaveMeeting = 1,
    KRCConsentDisagreeTypeDisableFeatures = 2,
};
Pmx::CStringT<char> StringFromKRCConsentDisagreeType(KRCConsentDisagreeType value);

// Showing and closing are separate values for the alert (1 and 2) and for the disclaimer (3 and
// 4), so code that handles only Show and Close passes over the disclaimer.
enum KRCPrivacyAlertAction : int32_t {
    KRCPrivacyAlertActionNone = 0,
    KRCPrivacyAlertActionShow = 1,
    KRCPrivacyAlertActionClose = 2,
    KRCPrivacyAlertActionShowDisclaimer = 3,
    KRCPrivacyAlertActionCloseDisclaimer = 4,
};
Pmx::CStringT<char> StringFromPrivacyAlertAction(KRCPrivacyAlertAction value);

// KRCConfRecordingError is carried as a plain 32-bit number.
using KRCConfRecordingError = int32_t;

// Since the type is an alias of int32_t, a stream operator for it would clash with the one for
// int; the text needs a named function, and streaming the value directly prints a signed number.
Pmx::CStringT<char> StringFromConfRecordingError(KRCConfRecordingError value);

// Recording is 0, so an unset type must be -1 and not zero.
enum KRCNotificationEmailType : int32_t {
    KRCNotificationEmailTypeUnknown = -1,
    KRCNotificationEmailTypeRecording = 0,
    KRCNotificationEmailTypeMeetingSummary = 1,
};
Pmx::CStringT<char> StringFromNotificationEmailType(KRCNotificationEmailType value);

// BaseInfo is 0 and only -1 stands for unknown.
enum KRCMeetingQueryType : int32_t {
    KRCMeetingQueryTypeUnknown = -1,
    KRCMeetingQueryTypeBaseInfo = 0,
    KRCMeetingQueryTypeChangePrivilegeSettingID = 1,
};
Pmx::CStringT<char> StringFromKRCMeetingQueryType(KRCMeetingQueryType value);

// Unknown is 0 here, but -1 in the display type below, so one test for unknown doesn't serve both.
enum KRCMeetingQAMessageType : int32_t {
    KRCMeetingQAMessageTypeUnknown = 0,
    KRCMeetingQAMessageTypeQuestion = 1,
    KRCMeetingQAMessageTypeAnswer = 2,
    KRCMeetingQAMessageTypeComment = 3,
};
Pmx::CStringT<char> StringFromKRCMeetingQAMessageType(KRCMeetingQAMessageType value);

// These are choices of which questions to list, not states of a single question. Zero selects all
// questions.
enum KRCMeetingQADisplayType : int32_t {
    KRCMeetingQADisplayTypeUnknown = -1,
    KRCMeetingQADisplayTypeAllQuestions = 0,
    KRCMeetingQADisplayTypeMyQuestions = 1,
    KRCMeetingQADisplayTypeOpenQuestions = 2,
    KRCMeetingQADisplayTypeAnsweredQuestions = 3,
    KRCMeetingQADisplayTypeDismissedQuestions = 4,
};
Pmx::CStringT<char> StringFromKRCMeetingQADisplayType(KRCMeetingQADisplayType value);

// What a reaction is: an emoji or a non-verbal feedback.
enum KRCReactionInfoType : int32_t {
    KRCReactionInfoTypeUnknown = 0,
    KRCReactionInfoTypeEmoji = 1,
    KRCReactionInfoTypeFeedback = 2,
};

// The text function gives "Unknown" for a number outside 0 to 6, and not the number itself.
enum KRCReactionFeedback : int32_t {
    KRCReactionFeedbackNone = 0,
    KRCReactionFeedbackHand = 1,
    KRCReactionFeedbackYes = 2,
    KRCReactionFeedbackNo = 3,
    KRCReactionFeedbackSpeedUp = 4,
    KRCReactionFeedbackSlowDown = 5,
    KRCReactionFeedbackIAmAway = 6,
};
Pmx::CStringT<char> StringFromKRCReactionFeedback(KRCReactionFeedback value);

// The tones are plain numbers from 1 to 6, with 0 for unknown, so a valid tone is never zero.
enum KRCHandSkinTone : int32_t {
    KRCHandSkinToneUnknown = 0,
    KRCHandSkinTone1 = 1,
    KRCHandSkinTone2 = 2,
    KRCHandSkinTone3 = 3,
    KRCHandSkinTone4 = 4,
    KRCHandSkinTone5 = 5,
    KRCHandSkinTone6 = 6,
};

// 0 hidden, 1 full, 2 medium: the room's own values.
enum KRCReactionIntensity : int32_t {
    KRCReactionIntensityHidden = 0,
    KRCReactionIntensityFull = 1,
    // The numbers don't rise with strength: medium (2) is above full (1), so compare by name and
    // not with less or greater.
    KRCReactionIntensityMedium = 2,
};

// The numbers rise with the size, from 0 for small to 2 for large.
enum KRCClosedCaptionFontSize : int32_t {
    KRCClosedCaptionFontSizeSmall = 0,
    KRCClosedCaptionFontSizeMedium = 1,
    KRCClosedCaptionFontSizeLarge = 2,
};
Pmx::CStringT<char> StringFromClosedCaptionFontSize(KRCClosedCaptionFontSize value);

// Face is 0, so a zeroed tag type reads as a face tag.
enum KRCSmartTagControlTagType : int32_t {
    KRCSmartTagControlTagTypeUnknown = -1,
    KRCSmartTagControlTagTypeFace = 0,
    KRCSmartTagControlTagTypeVoice = 1,
};
Pmx::CStringT<char> StringFromSmartTagControlTagType(KRCSmartTagControlTagType value);

// Toggle is 0, so a zeroed request type is a real control and not a missing one; unknown has to be
// set as -1.
enum KRCSmartTagControlControlType : int32_t {
    KRCSmartTagControlControlTypeUnknown = -1,
    KRCSmartTagControlControlTypeToggle = 0,
    KRCSmartTagControlControlTypeRename = 1,
    KRCSmartTagControlControlTypeBindUser = 2,
    KRCSmartTagControlControlTypeRemoveTag = 3,
    KRCSmartTagControlControlTypeRequestSuggestedContacts = 4,
    KRCSmartTagControlControlTypeUnnamedTagList = 5,
};
Pmx::CStringT<char> StringFromSmartTagControlControlType(KRCSmartTagControlControlType value);

// Add is 0, so a zeroed event reads as a user being added.
enum KRCWebinarBOUserUpdateEvent : int32_t {
    KRCWebinarBOUserUpdateEventUnknown = -1,
    KRCWebinarBOUserUpdateEventAdd = 0,
    KRCWebinarBOUserUpdateEventRemove = 1,
    KRCWebinarBOUserUpdateEventUpdate = 2,
};
std::ostream &operator<<(std::ostream &os, KRCWebinarBOUserUpdateEvent value);

// The failures name the move that failed: joining, leaving or switching. Their numbers don't match
// those of the local states for the same moves, where joining is 2, switching 4 and leaving 5.
enum KRCWebinarBOSessionError : int32_t {
    KRCWebinarBOSessionErrorNone = 0,
    KRCWebinarBOSessionErrorFailToJoinSub = 1,
    KRCWebinarBOSessionErrorFailToLeaveSub = 2,
    KRCWebinarBOSessionErrorFailToSwitchSub = 3,
};
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionError value);

// NewBO is 2 here but 3 in KRCConfInstType, so a value can't be cast from one type to the other.
enum KRCMeetingFeatureType : int32_t {
    KRCMeetingFeatureTypeUnknown = 0,
    KRCMeetingFeatureTypeGreenRoom = 1,
    KRCMeetingFeatureTypeNewBO = 2,
};
std::ostream &operator<<(std::ostream &os, KRCMeetingFeatureType value);

// Subscribing is 0 and unsubscribing 1, the reverse of a flag where 1 means on.
enum KRCWebinarBOParticipantsListAction : int32_t {
    KRCWebinarBOParticipantsListActionUnknown = -1,
    KRCWebinarBOParticipantsListActionSubscribeUserUpdate = 0,
    KRCWebinarBOParticipantsListActionUnSubscribeUserUpdate = 1,
};
std::ostream &operator<<(std::ostream &os, KRCWebinarBOParticipantsListAction value);

// An action's number isn't that of the event with a like name: agreeing to the disclaimer is
// action 4, while the change it names is event 7.
enum KRCWebinarBOSessionAction : int32_t {
    KRCWebinarBOSessionActionNone = 0,
    KRCWebinarBOSessionActionJoin = 1,
    KRCWebinarBOSessionActionLeave = 2,
    KRCWebinarBOSessionActionClose = 3,
    KRCWebinarBOSessionActionAttendeeAgreeDisclaimer = 4,
};
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionAction value);

// LocalStateChanged (5) says only that a state changed; the states themselves are in
// KRCWebinarBOSessionLocalState.
enum KRCWebinarBOSessionEvent : int32_t {
    KRCWebinarBOSessionEventNone = 0,
    KRCWebinarBOSessionEventOpened = 1,
    KRCWebinarBOSessionEventEdited = 2,
    KRCWebinarBOSessionEventClosed = 3,
    KRCWebinarBOSessionEventHostInvite = 4,
    KRCWebinarBOSessionEventLocalStateChanged = 5,
    KRCWebinarBOSessionEventTimeIsUp = 6,
    KRCWebinarBOSessionEventAttendeeAgreeDisclaimerChanged = 7,
    KRCWebinarBOSessionEventSyncInfo = 8,
};
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionEvent value);

// This is the state of the session itself; where the local side stands in relation to it is a
// separate enum.
enum KRCWebinarBOSessionStatus : int32_t {
    KRCWebinarBOSessionStatusUndefined = 0,
    KRCWebinarBOSessionStatusEdit = 1,
    KRCWebinarBOSessionStatusStarted = 2,
    KRCWebinarBOSessionStatusStopping = 3,
};
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionStatus value);

// Only InMainConf (1) and InSub (3) are settled places. The values 2, 4 and 5 are moves under way,
// so a test for being in a session should name InSub and not use a range.
enum KRCWebinarBOSessionLocalState : int32_t {
    KRCWebinarBOSessionLocalStateUndefined = 0,
    KRCWebinarBOSessionLocalStateInMainConf = 1,
    KRCWebinarBOSessionLocalStateJoiningSub = 2,
    KRCWebinarBOSessionLocalStateInSub = 3,
    KRCWebinarBOSessionLocalStateSwitchingSub = 4,
    KRCWebinarBOSessionLocalStateLeavingSub = 5,
};
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionLocalState value);

// The main session is 0 here but 1 in the local state above, so the two types can't be compared by
// number.
enum KRCWebinarBOUserStatus : int32_t {
    KRCWebinarBOUserStatusInMainSession = 0,
    KRCWebinarBOUserStatusJoiningBO = 1,
    KRCWebinarBOUserStatusInBO = 2,
    KRCWebinarBOUserStatusLeavingBO = 3,
};
std::ostream &operator<<(std::ostream &os, KRCWebinarBOUserStatus value);

// The breakout lists have separate members for a meeting (2 and 3) and a webinar (4 and 5), so
// code that looks for a master list has to check both BOMaster and WebinarMaster.
enum KRCParticipantListType : int32_t {
    KRCParticipantListTypeNormal = 0,
    KRCParticipantListTypeUnencryptedAttendee = 1,
    KRCParticipantListTypeBOMaster = 2,
    KRCParticipantListTypeBOInBO = 3,
    KRCParticipantListTypeWebinarMaster = 4,
    KRCParticipantListTypeWebinarInBO = 5,
    KRCParticipantListTypeWebinarBackstage = 6,
    KRCParticipantListTypeWebinarAttendee = 7,
    KRCParticipantListTypeWebinarSubscribedBO = 8,
};
std::ostream &operator<<(std::ostream &os, KRCParticipantListType value);

} // namespace KRC
