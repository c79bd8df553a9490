/*
 * Gives fixed 32-bit numbers their names and pairs each enum with a function that takes a value
 * and returns its text as a string of its own. The enums are unscoped, so their enumerators are
 * visible throughout namespace KRC, which is why each one carries its type's name as a prefix.
 * They also convert to integers without a cast: streaming a value directly writes a number
 * (KRCPresenceTypeBusy as 5) unless an overload takes the enum, so a log line that wants the word
 * has to call the function.
 */
#pragma once
// Phone call-out, sign-in, contact, presence, workspace and meeting-list enumerations and their log texts.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>

namespace KRC {

enum KRCPSTNCallOutStatus : int32_t {
    KRCPSTNCallOutStatusUnknown = 0,
    KRCPSTNCallOutStatusCalling = 1,
    KRCPSTNCallOutStatusRinging = 2,
    KRCPSTNCallOutStatusAccepted = 3,
    KRCPSTNCallOutStatusBusy = 4,
    KRCPSTNCallOutStatusNotAvailable = 5,
    KRCPSTNCallOutStatusUserHangUp = 6,
    KRCPSTNCallOutStatusOtherFail = 7,
    KRCPSTNCallOutStatusJoinSuccess = 8,
    KRCPSTNCallOutStatusTimeOut = 9,
    KRCPSTNCallOutStatusStartCancelCall = 10,
    KRCPSTNCallOutStatusCallCanceled = 11,
    KRCPSTNCallOutStatusCancelCallFail = 12,
    KRCPSTNCallOutStatusNoAnswer = 13,
    KRCPSTNCallOutStatusBlockNoHost = 14,
    KRCPSTNCallOutStatusBlockHighRate = 15,
    KRCPSTNCallOutStatusBlockTooFrequent = 16,
};
Pmx::CStringT<char> stringFromPSTNCallOutStatus(KRCPSTNCallOutStatus value);

// Zero is Google here, not an empty state: a zero-initialised value reads as a Google sign-in, so
// code with no login to report has to set None (2) or Unknown (5) explicitly.
enum KRCLoginType : int32_t {
    KRCLoginTypeGoogle = 0,
    KRCLoginTypeWorkEmail = 1,
    KRCLoginTypeNone = 2,
    KRCLoginTypeFacebook = 3,
    KRCLoginTypePhone = 4,
    KRCLoginTypeUnknown = 5,
    KRCLoginTypeUnknown6 = 6,
    KRCLoginTypeApple = 7,
    KRCLoginTypeSSO = 8,
};
Pmx::CStringT<char> StringFromKRCLoginType(KRCLoginType value);

// The nonzero values are single bits (1, 2, 4, 8, 16), and a new type keeps that pattern only as a
// further power of two. A sum such as 6 matches no enumerator. A value-initialised
// KRCContact::buddyType is None.
enum KRCIMBuddyType : int32_t {
    KRCIMBuddyTypeNone = 0,
    KRCIMBuddyTypeDefault = 1,
    KRCIMBuddyTypeKr = 2,
    KRCIMBuddyTypeSharedGlobalDirectory = 4,
    KRCIMBuddyTypePersonalContacts = 8,
    KRCIMBuddyTypeKaloPhoneApplicance = 16,
};
Pmx::CStringT<char> StringFromKRCIMBuddyType(KRCIMBuddyType value);

// KRCContact holds its presence as a plain int32_t, and its dump prints that number without
// calling the function below.
enum KRCPresenceType : int32_t {
    KRCPresenceTypeOffline = 0,
    KRCPresenceTypeAway = 1,
    KRCPresenceTypeDND = 2,
    KRCPresenceTypeOnline = 3,
    KRCPresenceTypeXA = 4,
    KRCPresenceTypeBusy = 5,
    KRCPresenceTypeOOO = 6,
};
Pmx::CStringT<char> StringFromKRCPresenceType(KRCPresenceType value);

// A KRCCloudContactFolderInfo starts out as None until a service type is set.
enum KRCCloudContactServiceType : int32_t {
    KRCCloudContactServiceTypeNone = 0,
    KRCCloudContactServiceTypeGoogle = 1,
    KRCCloudContactServiceTypeExchange = 2,
    KRCCloudContactServiceTypeO365Graph = 3,
    KRCCloudContactServiceTypeNWS = 4,
};
Pmx::CStringT<char> StringFromKRCCloudContactServiceType(KRCCloudContactServiceType value);

enum KRCGetQRAction : int32_t {
    KRCGetQRActionNone = 0,
    KRCGetQRActionReserve = 1,
    KRCGetQRActionDelete = 2,
    KRCGetQRActionCheckin = 3,
    KRCGetQRActionWorkspaceUnified = 4,
};
Pmx::CStringT<char> StringFromKRCGetQRAction(KRCGetQRAction value);

enum KRCHotDeskUpdateAction : int32_t {
    KRCHotDeskUpdateActionNone = 0,
    KRCHotDeskUpdateActionCheckIn = 1,
    KRCHotDeskUpdateActionCheckOut = 2,
    KRCHotDeskUpdateActionExtend = 3,
};
Pmx::CStringT<char> StringFromKRCHotDeskUpdateAction(KRCHotDeskUpdateAction value);

enum KRCUpcomingMeetingAlertPhase : int32_t {
    KRCUpcomingMeetingAlertPhaseClose = 0,
    KRCUpcomingMeetingAlertPhasePreMeeting = 1,
    KRCUpcomingMeetingAlertPhaseDuringMeeting = 2,
};
Pmx::CStringT<char> StringFromKRCUpcomingMeetingAlertPhase(KRCUpcomingMeetingAlertPhase value);

enum KRCThirdPartyMeetingServiceProvider : int32_t {
    KRCThirdPartyMeetingServiceProviderUnknown = 0,
    KRCThirdPartyMeetingServiceProviderWebEx = 1,
    KRCThirdPartyMeetingServiceProviderSkypeForBusiness = 2,
    KRCThirdPartyMeetingServiceProviderGoToMeeting = 3,
    KRCThirdPartyMeetingServiceProviderMicrosoftTeams = 4,
    KRCThirdPartyMeetingServiceProviderBlueJeans = 5,
    KRCThirdPartyMeetingServiceProviderGoogleMeet = 6,
    KRCThirdPartyMeetingServiceProviderFuze = 7,
    KRCThirdPartyMeetingServiceProviderMetaWorkrooms = 8,
};
Pmx::CStringT<char> StringFromKRCThirdPartyMeetingServiceProvider(KRCThirdPartyMeetingServiceProvider value);

} // namespace KRC
