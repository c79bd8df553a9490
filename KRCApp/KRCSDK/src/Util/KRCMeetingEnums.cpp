/*
 * Turns meeting, participant, webinar and Q&A enum values into short English text for logs. Each
 * function is a switch from value to literal that keeps no state, so calls can come in any order.
 * The StringFrom functions return the text as a new string, while the stream operators write it
 * into the caller's stream and return that stream so that output can be chained. A number without
 * a case still gives output: apart from the reaction feedback text, the fallback includes the
 * number itself, after an unknown prefix in the strings and as unsupport(n) in the streams.
 */
#include "Util/KRCMeetingEnums.h"

namespace KRC {

// A named type returns from inside the switch; any other number leaves it by break and reaches the
// Format call below. So 2 gives "Sharing Meeting" and 9 gives "unknownKRCMeetingType(9)".
Pmx::CStringT<char> StringFromMeetingType(KRCMeetingType value) {
    switch (value) {
    case KRCMeetingTypeNone:
        return "None";
    case KRCMeetingTypeNormalMeeting:
        return "Normal Meeting";
    case KRCMeetingTypeSharingMeeting:
        return "Sharing Meeting";
    case KRCMeetingTypePSTNCalloutMeeting:
        return "PSTN-Callout Meeting";
    case KRCMeetingTypeIntegrationMeeting:
        return "Integration Meeting";
    // The default label also silences the usual compiler warning about an enumerator without a
    // case. A member added to the header but not here compiles quietly and is logged as a number.
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // Format reads its arguments in printf style, so the cast hands %d exactly the int it expects.
    text.Format("unknownKRCMeetingType(%d)", static_cast<int>(value));
    return text;
}

// Zero has its own case and prints as plain "unknown", while 4 prints as "unknownHostUserType(4)".
// The number in parentheses tells a value without a name from a reported unknown.
Pmx::CStringT<char> StringFromHostUserType(KRCHostUserType value) {
    switch (value) {
    case KRCHostUserTypeUnknown:
        return "unknown";
    case KRCHostUserTypeBasic:
        return "basic";
    case KRCHostUserTypePro:
        return "pro";
    case KRCHostUserTypeCorp:
        return "corp";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownHostUserType(%d)", static_cast<int>(value));
    return text;
}

// The enum has no unknown member, so a zeroed field is logged as NormalUser and can't be told from
// a real one. Negative numbers and those from 3 up reach the fallback, as in
// "unknownKRCUserType(3)".
Pmx::CStringT<char> StringFromUserType(KRCUserType value) {
    switch (value) {
    case KRCUserTypeNormalUser:
        return "NormalUser";
    case KRCUserTypeH323:
        return "H323";
    case KRCUserTypePureCallIn:
        return "PureCallIn";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCUserType(%d)", static_cast<int>(value));
    return text;
}

// None (0) and NotStart (1) keep separate texts so that a log can tell them apart. The fallback
// leaves out the KRC of the type name: 5 gives "unknownUserAuthStatus(5)", which matters when
// searching logs.
Pmx::CStringT<char> StringFromUserAuthStatus(KRCUserAuthStatus value) {
    switch (value) {
    case KRCUserAuthStatusNone:
        return "None";
    case KRCUserAuthStatusNotStart:
        return "NotStart";
    case KRCUserAuthStatusInProgress:
        return "InProgress";
    case KRCUserAuthStatusSuccess:
        return "Success";
    case KRCUserAuthStatusFailed:
        return "Failed";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownUserAuthStatus(%d)", static_cast<int>(value));
    return text;
}

// The value -1 is a named member and gives "Unknown" without a number. The fallback starts at 6 on
// the upper side, "unknownKRCBackstageStatus(6)", and at -2 on the lower.
Pmx::CStringT<char> StringFromKRCBackstageStatus(KRCBackstageStatus value) {
    switch (value) {
    case KRCBackstageStatusUnknown:
        return "Unknown";
    case KRCBackstageStatusInBackstage:
        return "InBackstage";
    case KRCBackstageStatusInWebinar:
        return "InWebinar";
    case KRCBackstageStatusInDebriefSession:
        return "InDebriefSession";
    case KRCBackstageStatusJoiningBackstage:
        return "JoiningBackstage";
    case KRCBackstageStatusJoiningWebinar:
        return "JoiningWebinar";
    case KRCBackstageStatusJoiningDebriefSession:
        return "JoiningDebriefSession";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCBackstageStatus(%d)", static_cast<int>(value));
    return text;
}

// Here too -1 has its own case, and 4 gives "unknownConfInstType(4)", without the KRC of the type
// name.
Pmx::CStringT<char> StringFromKRCConfInstType(KRCConfInstType value) {
    switch (value) {
    case KRCConfInstTypeUnknown:
        return "Unknown";
    case KRCConfInstTypeCurrentConf:
        return "CurrentConf";
    case KRCConfInstTypeMasterConf:
        return "MasterConf";
    case KRCConfInstTypeBackstage:
        return "Backstage";
    case KRCConfInstTypeNewBO:
        return "NewBO";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownConfInstType(%d)", static_cast<int>(value));
    return text;
}

// This overload matches the enum exactly, so it wins over the built-in conversion to int, which
// would print a bare number. Every branch returns the stream, so nothing follows the switch. The
// texts are written by hand and differ from the member names in spacing and case.
std::ostream &operator<<(std::ostream &os, KRCConsentType value) {
    switch (value) {
    case KRCConsentTypeUnknown:
        return os << "unknown";
    case KRCConsentTypeBeingLiveStreamed:
        return os << "being live streamed";
    case KRCConsentTypeBeingPromotedToPanelist:
        return os << "being promoted to panelist";
    case KRCConsentTypeBeingArchived:
        return os << "being archived";
    case KRCConsentTypeNDI:
        return os << "NDI";
    case KRCConsentTypeStartFocusMode:
        return os << "start focus mode";
    case KRCConsentTypeEndingFocusMode:
        return os << "ending focus mode";
    case KRCConsentTypeAdminPayRemind:
        return os << "admin pay remind";
    case KRCConsentTypePAC:
        return os << "PAC";
    case KRCConsentTypeKaloPhoneACR:
        return os << "KaloPhoneACR";
    case KRCConsentTypeHDMIConnected:
        return os << "HDMI connected";
    case KRCConsentTypeMeetingSummary:
        return os << "Meeting Summary";
    case KRCConsentTypeMeetingQuery:
        return os << "Meeting Query";
    case KRCConsentTypeSimuliveWebinar:
        return os << "Simulive Webinar";
    case KRCConsentTypeDSOnly:
        return os << "DS Only";
    case KRCConsentTypeVeritor:
        return os << "Veritor";
    // Max is printed like the other members: 15 gives "max", and 16 is the first number above it
    // to reach the default branch.
    case KRCConsentTypeMax:
        return os << "max";
    default:
        // The cast is essential: streaming value itself would select this same operator again and
        // recurse without end. With it, 20 gives "unsupport(20)". The other stream operators below
        // rely on the same cast.
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// None is a real answer here, logged for 0, and is not the fallback: 3 gives
// "unknownKRCConsentDisagreeType(3)".
Pmx::CStringT<char> StringFromKRCConsentDisagreeType(KRCConsentDisagreeType value) {
    switch (value) {
    case KRCConsentDisagreeTypeNone:
        return "None";
    case KRCConsentDisagreeTypeLeaveMeeting:
        return "LeaveMeeting";
    case KRCConsentDisagreeTypeDisableFeatures:
        return "DisableFeatures";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCConsentDisagreeType(%d)", static_cast<int>(value));
    return text;
}

// The disclaimer actions have their own texts, so 1 gives "Show" and 3 gives "ShowDisclaimer". A
// plain log search for Show or Close therefore finds the disclaimer lines as well.
Pmx::CStringT<char> StringFromPrivacyAlertAction(KRCPrivacyAlertAction value) {
    switch (value) {
    case KRCPrivacyAlertActionNone:
        return "None";
    case KRCPrivacyAlertActionShow:
        return "Show";
    case KRCPrivacyAlertActionClose:
        return "Close";
    case KRCPrivacyAlertActionShowDisclaimer:
        return "ShowDisclaimer";
    case KRCPrivacyAlertActionCloseDisclaimer:
        return "CloseDisclaimer";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownPrivacyAlertAction(%d)", static_cast<int>(value));
    return text;
}

// The parameter is a plain int32_t, so the compiler accepts any integer here, even a value of
// another enum. Zero is an error and not success: a zeroed field is logged as "Storage Full".
Pmx::CStringT<char> StringFromConfRecordingError(KRCConfRecordingError value) {
    switch (value) {
    case 0:
        return "Storage Full";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // Codes other than zero are printed unsigned. Going through uint32_t first keeps the value
    // within 32 bits even where long has 64: -1 becomes 4294967295, while a direct cast there
    // would give 18446744073709551615. The outer cast makes the argument match %lu whatever the
    // size of long.
    text.Format("unknownConfRecordingError(%lu)", static_cast<unsigned long>(static_cast<uint32_t>(value)));
    return text;
}

// Zero is a real type here, Recording; the unknown member is -1.
Pmx::CStringT<char> StringFromNotificationEmailType(KRCNotificationEmailType value) {
    switch (value) {
    case KRCNotificationEmailTypeUnknown:
        return "Unknown";
    case KRCNotificationEmailTypeRecording:
        return "Recording";
    case KRCNotificationEmailTypeMeetingSummary:
        return "MeetingSummary";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // This fallback has a space after unknown, as in "unknown KRCNotificationEmailType(2)", so a
    // log search for unknownKRC doesn't find it.
    text.Format("unknown KRCNotificationEmailType(%d)", static_cast<int>(value));
    return text;
}

// The named range is -1 to 1. A zeroed value reads as BaseInfo, and 2 gives
// "unknownKRCMeetingQueryType(2)".
Pmx::CStringT<char> StringFromKRCMeetingQueryType(KRCMeetingQueryType value) {
    switch (value) {
    case KRCMeetingQueryTypeUnknown:
        return "Unknown";
    case KRCMeetingQueryTypeBaseInfo:
        return "BaseInfo";
    case KRCMeetingQueryTypeChangePrivilegeSettingID:
        return "ChangePrivilegeSettingID";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCMeetingQueryType(%d)", static_cast<int>(value));
    return text;
}

// Unlike the query type above, unknown is 0 here, so a zeroed value is logged as "Unknown" and -1
// goes to the fallback.
Pmx::CStringT<char> StringFromKRCMeetingQAMessageType(KRCMeetingQAMessageType value) {
    switch (value) {
    case KRCMeetingQAMessageTypeUnknown:
        return "Unknown";
    case KRCMeetingQAMessageTypeQuestion:
        return "Question";
    case KRCMeetingQAMessageTypeAnswer:
        return "Answer";
    case KRCMeetingQAMessageTypeComment:
        return "Comment";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // The number has a space on each side, as in "unknownKRCMeetingQAMessageType( 4 )". Anything
    // that matches the whole text must allow for the spaces, which most fallbacks here don't have.
    text.Format("unknownKRCMeetingQAMessageType( %d )", static_cast<int>(value));
    return text;
}

// A zeroed value means AllQuestions, since unknown is -1. The fallback pads its number too: 5
// gives "unknownKRCMeetingQADisplayType( 5 )".
Pmx::CStringT<char> StringFromKRCMeetingQADisplayType(KRCMeetingQADisplayType value) {
    switch (value) {
    case KRCMeetingQADisplayTypeUnknown:
        return "Unknown";
    case KRCMeetingQADisplayTypeAllQuestions:
        return "AllQuestions";
    case KRCMeetingQADisplayTypeMyQuestions:
        return "MyQuestions";
    case KRCMeetingQADisplayTypeOpenQuestions:
        return "OpenQuestions";
    case KRCMeetingQADisplayTypeAnsweredQuestions:
        return "AnsweredQuestions";
    case KRCMeetingQADisplayTypeDismissedQuestions:
        return "DismissedQuestions";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCMeetingQADisplayType( %d )", static_cast<int>(value));
    return text;
}

// Each branch, the default included, returns a literal, so no text is formatted after the switch.
// None is the text for 0 and differs from the "Unknown" of the default branch.
Pmx::CStringT<char> StringFromKRCReactionFeedback(KRCReactionFeedback value) {
    switch (value) {
    case KRCReactionFeedbackNone:
        return "None";
    case KRCReactionFeedbackHand:
        return "Hand";
    case KRCReactionFeedbackYes:
        return "Yes";
    case KRCReactionFeedbackNo:
        return "No";
    case KRCReactionFeedbackSpeedUp:
        return "Speed up";
    case KRCReactionFeedbackSlowDown:
        return "Slow down";
    case KRCReactionFeedbackIAmAway:
        return "I am away";
    default:
        // The number is dropped here: 7 and 100 both give "Unknown", so a log can't show which
        // value came in.
        return "Unknown";
    }
}

// There is no unknown member, so 0 is already a size, Small. The first number past the sizes gives
// "unknownClosedCaptionFontSize(3)".
Pmx::CStringT<char> StringFromClosedCaptionFontSize(KRCClosedCaptionFontSize value) {
    switch (value) {
    case KRCClosedCaptionFontSizeSmall:
        return "Small";
    case KRCClosedCaptionFontSizeMedium:
        return "Medium";
    case KRCClosedCaptionFontSizeLarge:
        return "Large";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownClosedCaptionFontSize(%d)", static_cast<int>(value));
    return text;
}

// The texts are in upper case, so -1 gives "UNKNOWN" while a number without a name starts with
// lower-case unknown, as in "unknownSmartTagControlTagType( 2 )". A search that ignores case finds
// both.
Pmx::CStringT<char> StringFromSmartTagControlTagType(KRCSmartTagControlTagType value) {
    switch (value) {
    case KRCSmartTagControlTagTypeUnknown:
        return "UNKNOWN";
    case KRCSmartTagControlTagTypeFace:
        return "FACE";
    case KRCSmartTagControlTagTypeVoice:
        return "VOICE";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownSmartTagControlTagType( %d )", static_cast<int>(value));
    return text;
}

// The texts are upper case with underscores, so they can't be made by cutting the prefix off the
// member name: 4 gives "REQUEST_SUGGESTED_CONTACTS". A new member needs its text written in that
// form.
Pmx::CStringT<char> StringFromSmartTagControlControlType(KRCSmartTagControlControlType value) {
    switch (value) {
    case KRCSmartTagControlControlTypeUnknown:
        return "UNKNOWN";
    case KRCSmartTagControlControlTypeToggle:
        return "TOGGLE";
    case KRCSmartTagControlControlTypeRename:
        return "RENAME";
    case KRCSmartTagControlControlTypeBindUser:
        return "BIND_USER";
    case KRCSmartTagControlControlTypeRemoveTag:
        return "REMOVE_TAG";
    case KRCSmartTagControlControlTypeRequestSuggestedContacts:
        return "REQUEST_SUGGESTED_CONTACTS";
    case KRCSmartTagControlControlTypeUnnamedTagList:
        return "UNNAMED_TAG_LIST";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownSmartTagControlControlType( %d )", static_cast<int>(value));
    return text;
}

// Add is 0 and unknown is -1, so a zeroed event is logged as "Add". For 3 the stream gets
// "unsupport(3)".
std::ostream &operator<<(std::ostream &os, KRCWebinarBOUserUpdateEvent value) {
    switch (value) {
    case KRCWebinarBOUserUpdateEventUnknown:
        return os << "Unknown";
    case KRCWebinarBOUserUpdateEventAdd:
        return os << "Add";
    case KRCWebinarBOUserUpdateEventRemove:
        return os << "Remove";
    case KRCWebinarBOUserUpdateEventUpdate:
        return os << "Update";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// Zero prints "None", meaning no error, so the operator can be used on success as well as on
// failure. A code from 4 up gives its number, as in "unsupport(4)".
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionError value) {
    switch (value) {
    case KRCWebinarBOSessionErrorNone:
        return os << "None";
    case KRCWebinarBOSessionErrorFailToJoinSub:
        return os << "FailToJoinSub";
    case KRCWebinarBOSessionErrorFailToLeaveSub:
        return os << "FailToLeaveSub";
    case KRCWebinarBOSessionErrorFailToSwitchSub:
        return os << "FailToSwitchSub";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// Unknown is 0 here, so -1 has no case and gives "unsupport(-1)", unlike in the enums whose
// unknown member is -1.
std::ostream &operator<<(std::ostream &os, KRCMeetingFeatureType value) {
    switch (value) {
    case KRCMeetingFeatureTypeUnknown:
        return os << "Unknown";
    case KRCMeetingFeatureTypeGreenRoom:
        return os << "GreenRoom";
    case KRCMeetingFeatureTypeNewBO:
        return os << "NewBO";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// The two real actions are 0 and 1, whose texts differ only by the leading Un. A search for
// SubscribeUserUpdate that ignores case finds both.
std::ostream &operator<<(std::ostream &os, KRCWebinarBOParticipantsListAction value) {
    switch (value) {
    case KRCWebinarBOParticipantsListActionUnknown:
        return os << "Unknown";
    case KRCWebinarBOParticipantsListActionSubscribeUserUpdate:
        return os << "SubscribeUserUpdate";
    case KRCWebinarBOParticipantsListActionUnSubscribeUserUpdate:
        return os << "UnSubscribeUserUpdate";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// These are the actions, and the next operator prints the events. The texts are close but not
// equal: action 3 gives "Close" and event 3 gives "Closed".
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionAction value) {
    switch (value) {
    case KRCWebinarBOSessionActionNone:
        return os << "None";
    case KRCWebinarBOSessionActionJoin:
        return os << "Join";
    case KRCWebinarBOSessionActionLeave:
        return os << "Leave";
    case KRCWebinarBOSessionActionClose:
        return os << "Close";
    case KRCWebinarBOSessionActionAttendeeAgreeDisclaimer:
        return os << "AttendeeAgreeDisclaimer";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// The event's name is all that is written; what the event is about has to be logged by the caller.
// Numbers from 9 up give the fallback, as in "unsupport(9)".
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionEvent value) {
    switch (value) {
    case KRCWebinarBOSessionEventNone:
        return os << "None";
    case KRCWebinarBOSessionEventOpened:
        return os << "Opened";
    case KRCWebinarBOSessionEventEdited:
        return os << "Edited";
    case KRCWebinarBOSessionEventClosed:
        return os << "Closed";
    case KRCWebinarBOSessionEventHostInvite:
        return os << "HostInvite";
    case KRCWebinarBOSessionEventLocalStateChanged:
        return os << "LocalStateChanged";
    case KRCWebinarBOSessionEventTimeIsUp:
        return os << "TimeIsUp";
    case KRCWebinarBOSessionEventAttendeeAgreeDisclaimerChanged:
        return os << "AttendeeAgreeDisclaimerChanged";
    case KRCWebinarBOSessionEventSyncInfo:
        return os << "SyncInfo";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// Zero prints "Undefined", so a status that was never filled in shows up as such in a log. After
// Stopping (3) the next number gives "unsupport(4)".
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionStatus value) {
    switch (value) {
    case KRCWebinarBOSessionStatusUndefined:
        return os << "Undefined";
    case KRCWebinarBOSessionStatusEdit:
        return os << "Edit";
    case KRCWebinarBOSessionStatusStarted:
        return os << "Started";
    case KRCWebinarBOSessionStatusStopping:
        return os << "Stopping";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// The three passing states, joining, switching and leaving, have texts of their own, so a log can
// show a move between sessions step by step: 2 JoiningSub, then 3 InSub.
std::ostream &operator<<(std::ostream &os, KRCWebinarBOSessionLocalState value) {
    switch (value) {
    case KRCWebinarBOSessionLocalStateUndefined:
        return os << "Undefined";
    case KRCWebinarBOSessionLocalStateInMainConf:
        return os << "InMainConf";
    case KRCWebinarBOSessionLocalStateJoiningSub:
        return os << "JoiningSub";
    case KRCWebinarBOSessionLocalStateInSub:
        return os << "InSub";
    case KRCWebinarBOSessionLocalStateSwitchingSub:
        return os << "SwitchingSub";
    case KRCWebinarBOSessionLocalStateLeavingSub:
        return os << "LeavingSub";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// There is no unknown or undefined text for a user: 0 is InMainSession, so a zeroed status is
// logged as a user in the main session.
std::ostream &operator<<(std::ostream &os, KRCWebinarBOUserStatus value) {
    switch (value) {
    case KRCWebinarBOUserStatusInMainSession:
        return os << "InMainSession";
    case KRCWebinarBOUserStatusJoiningBO:
        return os << "JoiningBO";
    case KRCWebinarBOUserStatusInBO:
        return os << "InBO";
    case KRCWebinarBOUserStatusLeavingBO:
        return os << "LeavingBO";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// The nine lists run from 0 to 8 without a gap, so 9 is the first number to give "unsupport(9)". A
// zeroed value is logged as "Normal".
std::ostream &operator<<(std::ostream &os, KRCParticipantListType value) {
    switch (value) {
    case KRCParticipantListTypeNormal:
        return os << "Normal";
    case KRCParticipantListTypeUnencryptedAttendee:
        return os << "UnencryptedAttendee";
    case KRCParticipantListTypeBOMaster:
        return os << "BOMaster";
    case KRCParticipantListTypeBOInBO:
        return os << "BOInBO";
    case KRCParticipantListTypeWebinarMaster:
        return os << "WebinarMaster";
    case KRCParticipantListTypeWebinarInBO:
        return os << "WebinarInBO";
    case KRCParticipantListTypeWebinarBackstage:
        return os << "WebinarBackstage";
    case KRCParticipantListTypeWebinarAttendee:
        return os << "WebinarAttendee";
    case KRCParticipantListTypeWebinarSubscribedBO:
        return os << "WebinarSubscribedBO";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

} // namespace KRC
