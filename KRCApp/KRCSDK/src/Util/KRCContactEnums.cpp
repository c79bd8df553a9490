/*
 * Maps contact, calling, login, calendar and desk enum values to short texts, one switch per enum.
 * Apart from the login type, a value without a case leaves the switch through default and is
 * formatted with its number, so an unexpected value can still be identified from the text. The
 * functions share no state and can be called in any order. Letter case and spacing differ from one
 * function to the next, so a search or comparison must use the exact text returned.
 */
#include "Util/KRCContactEnums.h"

namespace KRC {

Pmx::CStringT<char> stringFromPSTNCallOutStatus(KRCPSTNCallOutStatus value) {
    switch (value) {
    case KRCPSTNCallOutStatusUnknown:
        return "Unknown";
    case KRCPSTNCallOutStatusCalling:
        return "Calling";
    case KRCPSTNCallOutStatusRinging:
        return "Ringing";
    case KRCPSTNCallOutStatusAccepted:
        return "Accepted";
    case KRCPSTNCallOutStatusBusy:
        return "Busy";
    case KRCPSTNCallOutStatusNotAvailable:
        return "NotAvailable";
    case KRCPSTNCallOutStatusUserHangUp:
        return "UserHangUp";
    case KRCPSTNCallOutStatusOtherFail:
        return "OtherFail";
    case KRCPSTNCallOutStatusJoinSuccess:
        return "JoinSuccess";
    case KRCPSTNCallOutStatusTimeOut:
        return "TimeOut";
    case KRCPSTNCallOutStatusStartCancelCall:
        return "StartCancelCall";
    case KRCPSTNCallOutStatusCallCanceled:
        return "CallCanceled";
    case KRCPSTNCallOutStatusCancelCallFail:
        return "CancelCallFail";
    case KRCPSTNCallOutStatusNoAnswer:
        return "NoAnswer";
    case KRCPSTNCallOutStatusBlockNoHost:
        return "BlockNoHost";
    case KRCPSTNCallOutStatusBlockHighRate:
        return "BlockHighRate";
    case KRCPSTNCallOutStatusBlockTooFrequent:
        return "BlockTooFrequent";
    // Leaves the switch for the numbered fallback below. Because a default exists, compilers'
    // usual switch warnings do not point out a newly added enumerator; it shows up as a number
    // until it gets its own case.
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // The cast gives Format the int that %d expects. If 99 matches no case, the result is
    // "unknownKRCPSTNCallOutStatus(99)".
    text.Format("unknownKRCPSTNCallOutStatus(%d)", static_cast<int>(value));
    return text;
}

// Every path returns from inside the switch and no number is ever formatted, unlike in the other
// functions here.
Pmx::CStringT<char> StringFromKRCLoginType(KRCLoginType value) {
    switch (value) {
    case KRCLoginTypeGoogle:
        return "Google";
    case KRCLoginTypeWorkEmail:
        return "WorkEmail";
    case KRCLoginTypeNone:
        return "None";
    case KRCLoginTypeFacebook:
        return "Facebook";
    case KRCLoginTypePhone:
        return "Phone";
    case KRCLoginTypeUnknown:
        return "Unknown";
    // Gives the same text as KRCLoginTypeUnknown and the default, so "Unknown" alone does not tell
    // which of the three it was. Log the number beside it where that matters.
    case KRCLoginTypeUnknown6:
        return "Unknown";
    case KRCLoginTypeApple:
        return "Apple";
    case KRCLoginTypeSSO:
        return "SSO";
    default:
        return "Unknown";
    }
}

// The known texts start in lower case, so the "none" here differs from the "None" of the login and
// cloud contact types.
Pmx::CStringT<char> StringFromKRCIMBuddyType(KRCIMBuddyType value) {
    switch (value) {
    case KRCIMBuddyTypeNone:
        return "none";
    case KRCIMBuddyTypeDefault:
        return "default";
    case KRCIMBuddyTypeKr:
        return "kr";
    case KRCIMBuddyTypeSharedGlobalDirectory:
        return "sharedGlobalDirectory";
    case KRCIMBuddyTypePersonalContacts:
        return "personalContacts";
    case KRCIMBuddyTypeKaloPhoneApplicance:
        return "kaloPhoneApplicance";
    default:
        break;
    }
    // Reached only through default; each known type has already returned.
    Pmx::CStringT<char> text;
    text.Format("unknownKRCIMBuddyType(%d)", static_cast<int>(value));
    return text;
}

// DND, XA and OOO are returned in capitals and the other presence texts in lower case, which
// matters to a case-sensitive comparison.
Pmx::CStringT<char> StringFromKRCPresenceType(KRCPresenceType value) {
    switch (value) {
    case KRCPresenceTypeOffline:
        return "offline";
    case KRCPresenceTypeAway:
        return "away";
    case KRCPresenceTypeDND:
        return "DND";
    case KRCPresenceTypeOnline:
        return "online";
    case KRCPresenceTypeXA:
        return "XA";
    case KRCPresenceTypeBusy:
        return "busy";
    case KRCPresenceTypeOOO:
        return "OOO";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // The number is kept in the text, so two different unlisted presence values stay
    // distinguishable.
    text.Format("unknownKRCPresenceType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCCloudContactServiceType(KRCCloudContactServiceType value) {
    switch (value) {
    case KRCCloudContactServiceTypeNone:
        return "None";
    case KRCCloudContactServiceTypeGoogle:
        return "Google";
    case KRCCloudContactServiceTypeExchange:
        return "Exchange";
    case KRCCloudContactServiceTypeO365Graph:
        return "O365Graph";
    case KRCCloudContactServiceTypeNWS:
        return "NWS";
    default:
        break;
    }
    // Built only for a value without a case; the known services return a literal and skip the
    // formatting.
    Pmx::CStringT<char> text;
    text.Format("unknownKRCCloudContactServiceType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCGetQRAction(KRCGetQRAction value) {
    switch (value) {
    case KRCGetQRActionNone:
        return "none";
    case KRCGetQRActionReserve:
        return "reserve";
    case KRCGetQRActionDelete:
        return "delete";
    case KRCGetQRActionCheckin:
        return "checkin";
    // This text has a space in it, so splitting a log line at spaces would cut it in two.
    case KRCGetQRActionWorkspaceUnified:
        return "workspace unified";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCGetQRAction(%d)", static_cast<int>(value));
    return text;
}

// The texts are worded as phrases: check-in is "Check in" here but "checkin" in
// StringFromKRCGetQRAction, so the two cannot be compared with each other.
Pmx::CStringT<char> StringFromKRCHotDeskUpdateAction(KRCHotDeskUpdateAction value) {
    switch (value) {
    case KRCHotDeskUpdateActionNone:
        return "None";
    case KRCHotDeskUpdateActionCheckIn:
        return "Check in";
    case KRCHotDeskUpdateActionCheckOut:
        return "Check out";
    case KRCHotDeskUpdateActionExtend:
        return "Extend";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCHotDeskUpdateAction(%d)", static_cast<int>(value));
    return text;
}

// The texts keep the name of the enum without its KRC prefix, so they can be understood in a log
// line that has no label.
Pmx::CStringT<char> StringFromKRCUpcomingMeetingAlertPhase(KRCUpcomingMeetingAlertPhase value) {
    switch (value) {
    case KRCUpcomingMeetingAlertPhaseClose:
        return "upcomingMeetingAlertPhaseClose";
    case KRCUpcomingMeetingAlertPhasePreMeeting:
        return "upcomingMeetingAlertPhasePreMeeting";
    case KRCUpcomingMeetingAlertPhaseDuringMeeting:
        return "upcomingMeetingAlertPhaseDuringMeeting";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCUpcomingMeetingAlertPhase(%d)", static_cast<int>(value));
    return text;
}

// Returns the providers' names in their usual spelling, some with spaces, while the unknown value
// is in lower case.
Pmx::CStringT<char> StringFromKRCThirdPartyMeetingServiceProvider(KRCThirdPartyMeetingServiceProvider value) {
    switch (value) {
    case KRCThirdPartyMeetingServiceProviderUnknown:
        return "unknown";
    case KRCThirdPartyMeetingServiceProviderWebEx:
        return "WebEx";
    case KRCThirdPartyMeetingServiceProviderSkypeForBusiness:
        return "Skype for Business";
    case KRCThirdPartyMeetingServiceProviderGoToMeeting:
        return "GoToMeeting";
    case KRCThirdPartyMeetingServiceProviderMicrosoftTeams:
        return "Microsoft Teams";
    case KRCThirdPartyMeetingServiceProviderBlueJeans:
        return "BlueJeans";
    case KRCThirdPartyMeetingServiceProviderGoogleMeet:
        return "Google Meet";
    case KRCThirdPartyMeetingServiceProviderFuze:
        return "Fuze";
    case KRCThirdPartyMeetingServiceProviderMetaWorkrooms:
        return "Meta Workrooms";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // The prefix differs from the enum's name, so look for this wording when searching a log: an
    // unlisted 42 gives "unknownMeetingListItemServiceProvider(42)".
    text.Format("unknownMeetingListItemServiceProvider(%d)", static_cast<int>(value));
    return text;
}

} // namespace KRC
