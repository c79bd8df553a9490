/*
 * Gives each state, action and reason here a fixed 32-bit number and declares the function that
 * turns it into text. The enums down to the whiteboard synchronization type go through a
 * StringFrom function that returns a string, while the three companion-room enums at the end have
 * a stream operator, so record dumps can write them with <<. All are unscoped, so the enumerators
 * land directly in the KRC namespace and the long type prefix keeps them apart. The fixed
 * underlying type lets a variable hold any int32_t, so code that handles these values must expect
 * numbers without an enumerator.
 */
#pragma once
// Cloud whiteboard, whiteboard ownership and companion-room enumerations and their log texts.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>

namespace KRC {

enum KRCCloudWhiteboardAction : int32_t {
    KRCCloudWhiteboardActionNone = 0,
    KRCCloudWhiteboardActionClose = 1,
};
Pmx::CStringT<char> StringFromKRCCloudWhiteboardAction(KRCCloudWhiteboardAction value);

// Unknown is -1 because 0 already means open; a zero-filled value therefore reads as open, not as
// unset.
enum KRCOpenKMCCloudWhiteboardAction : int32_t {
    KRCOpenKMCCloudWhiteboardActionUnknown = -1,
    KRCOpenKMCCloudWhiteboardActionOpen = 0,
    KRCOpenKMCCloudWhiteboardActionClose = 1,
};
Pmx::CStringT<char> StringFromKRCOpenKMCCloudWhiteboardAction(KRCOpenKMCCloudWhiteboardAction value);

// No enumerator stands for unknown: 0 is the request to save, so a variable needs an explicit
// value before it is used.
enum KRCAskKMCClaimAssetsOwnershipAction : int32_t {
    KRCAskKMCClaimAssetsOwnershipActionAskKMCToSave = 0,
    KRCAskKMCClaimAssetsOwnershipActionCancel = 1,
};
Pmx::CStringT<char> StringFromKRCAskKMCToChangeWhiteboardOwnerAction(KRCAskKMCClaimAssetsOwnershipAction value);

// ServerError shares the range with the two answers, so a value other than Accept is not
// necessarily a decline.
enum KRCKMCChangeWhiteboardOwnerAction : int32_t {
    KRCKMCChangeWhiteboardOwnerActionUnknown = -1,
    KRCKMCChangeWhiteboardOwnerActionAccept = 0,
    KRCKMCChangeWhiteboardOwnerActionDecline = 1,
    KRCKMCChangeWhiteboardOwnerActionServerError = 2,
};
Pmx::CStringT<char> StringFromKRCKMCChangeWhiteboardOwnerAction(KRCKMCChangeWhiteboardOwnerAction value);

enum KRCDialogActionType : int32_t {
    KRCDialogActionTypeUnknown = -1,
    KRCDialogActionTypeCheckIn = 0,
};
Pmx::CStringT<char> StringFromKRCDialogActionType(KRCDialogActionType value);

enum KRCKMCChangeWhiteboardOwnerErrorCode : int32_t {
    KRCKMCChangeWhiteboardOwnerErrorCodeSuccess = 0,
    KRCKMCChangeWhiteboardOwnerErrorCodeUnauthorized = 1,
    KRCKMCChangeWhiteboardOwnerErrorCodeForbidden = 2,
    KRCKMCChangeWhiteboardOwnerErrorCodeInternalservererror = 3,
};
Pmx::CStringT<char> StringFromKRCKMCChangeWhiteboardOwnerErrorCode(KRCKMCChangeWhiteboardOwnerErrorCode value);

enum KRCKMCChangeWhiteboardOwnerTriggerReason : int32_t {
    KRCKMCChangeWhiteboardOwnerTriggerReasonKMCRequest = 0,
    KRCKMCChangeWhiteboardOwnerTriggerReasonKRWShare = 1,
};
Pmx::CStringT<char> StringFromKRCKMCChangeWhiteboardOwnerTriggerReason(KRCKMCChangeWhiteboardOwnerTriggerReason value);

// Here 0 is the unknown value, so a zero-filled variable names no privilege.
enum KRCWhiteboardSharePrivilegeType : int32_t {
    KRCWhiteboardSharePrivilegeTypeUnknown = 0,
    KRCWhiteboardSharePrivilegeTypeHostGrab = 1,
    KRCWhiteboardSharePrivilegeTypeAnyoneGrab = 2,
};
Pmx::CStringT<char> StringFromKRCWhiteboardSharePrivilegeType(KRCWhiteboardSharePrivilegeType value);

enum KRCWhiteboardInitiatePrivilegeType : int32_t {
    KRCWhiteboardInitiatePrivilegeTypeUnknown = 0,
    KRCWhiteboardInitiatePrivilegeTypeHostOnly = 1,
    KRCWhiteboardInitiatePrivilegeTypeInternalUsers = 2,
    KRCWhiteboardInitiatePrivilegeTypeAllParticipants = 3,
};
Pmx::CStringT<char> StringFromKRCWhiteboardInitiatePrivilegeType(KRCWhiteboardInitiatePrivilegeType value);

// Loaded is 4, above the two error states 2 and 3, so a test such as value >= 2 mixes success with
// failure; compare with the enumerators instead.
enum KRCCloudWhiteboardWebWbState : int32_t {
    KRCCloudWhiteboardWebWbStateNone = 0,
    KRCCloudWhiteboardWebWbStateLoading = 1,
    KRCCloudWhiteboardWebWbStateWebViewError = 2,
    KRCCloudWhiteboardWebWbStateShareError = 3,
    KRCCloudWhiteboardWebWbStateLoaded = 4,
};
Pmx::CStringT<char> StringFromKRCCloudWhiteboardWebWbState(KRCCloudWhiteboardWebWbState value);

enum KRCCloudWhiteboardUserChoiceType : int32_t {
    KRCCloudWhiteboardUserChoiceTypeCancel = 0,
    KRCCloudWhiteboardUserChoiceTypeConfirm = 1,
};
Pmx::CStringT<char> StringFromKRCCloudWhiteboardUserChoiceType(KRCCloudWhiteboardUserChoiceType value);

enum KRCWhiteboardSynchronizationType : int32_t {
    KRCWhiteboardSynchronizationTypeNone = 0,
    KRCWhiteboardSynchronizationTypeOpen = 1,
    KRCWhiteboardSynchronizationTypeClose = 2,
};
Pmx::CStringT<char> StringFromWhiteboardSynchronizationType(KRCWhiteboardSynchronizationType value);

enum KRCCompanionKRCommonRequestType : int32_t {
    KRCCompanionKRCommonRequestTypeUnknown = -1,
    KRCCompanionKRCommonRequestTypeRename = 0,
};
// Being an exact match for the enum, this overload wins over the promotion to an integer. Without
// the declaration in view, << would still compile and print the bare number.
std::ostream &operator<<(std::ostream &os, KRCCompanionKRCommonRequestType value);

// Unknown is 0 here, not -1 as in the two neighbouring enums; KRCCompanionKRDisconnectInfo starts
// its reason from a cast 0, which is this value.
enum KRCCompanionKRDisconnectReason : int32_t {
    KRCCompanionKRDisconnectReasonUnknown = 0,
    KRCCompanionKRDisconnectReasonReachMaxConnection = 1,
};
std::ostream &operator<<(std::ostream &os, KRCCompanionKRDisconnectReason value);

// 0 is a real notice, so KRCCompanionKRCommonNot starts from Unknown, -1.
enum KRCCompanionKRCommonNotifyType : int32_t {
    KRCCompanionKRCommonNotifyTypeUnknown = -1,
    KRCCompanionKRCommonNotifyTypeDisconnect = 0,
};
std::ostream &operator<<(std::ostream &os, KRCCompanionKRCommonNotifyType value);

} // namespace KRC
