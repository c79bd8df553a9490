/*
 * Maps enum values to text, mostly for log lines such as those of the whiteboard records. One
 * group of functions returns a string, the other writes straight to a stream; none of them keeps
 * state, so they can be called in any order. A value with a case gives fixed text, and a value
 * without one gives a fallback that carries its number, so an unexpected number stays visible. The
 * wording differs from function to function, so look up the exact text before searching logs for
 * it.
 */
#include "Util/KRCCollaborationEnums.h"

namespace KRC {

// The result is the full enumerator name, prefix included, unlike the short words most of the
// functions below return.
Pmx::CStringT<char> StringFromKRCCloudWhiteboardAction(KRCCloudWhiteboardAction value) {
    switch (value) {
    case KRCCloudWhiteboardActionNone:
        return "KRCCloudWhiteboardActionNone";
    case KRCCloudWhiteboardActionClose:
        return "KRCCloudWhiteboardActionClose";
    // Each named case returns, so the code after the switch runs only for a number without a case.
    // An enumerator added later lands there too until it gets a case of its own.
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // %d reads an int, so the cast makes the argument fit whatever underlying type the enum has.
    // An unnamed value 99 gives "unknownKRCCloudWhiteboardAction(99)".
    text.Format("unknownKRCCloudWhiteboardAction(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCOpenKMCCloudWhiteboardAction(KRCOpenKMCCloudWhiteboardAction value) {
    switch (value) {
    // "Unknown" stands for the named enumerator; a number without a name gives
    // "unknownOpenKMCCloudWhiteboardAction(n)" instead, so the two can be told apart in a log.
    case KRCOpenKMCCloudWhiteboardActionUnknown:
        return "Unknown";
    case KRCOpenKMCCloudWhiteboardActionOpen:
        return "Open";
    case KRCOpenKMCCloudWhiteboardActionClose:
        return "Close";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownOpenKMCCloudWhiteboardAction(%d)", static_cast<int>(value));
    return text;
}

// The function and its parameter type have different names, and the fallback text follows the
// type: search for "unknownAskKMCClaimAssetsOwnershipAction". There is no "Unknown" case, so a
// number other than the two named ones is printed as such.
Pmx::CStringT<char> StringFromKRCAskKMCToChangeWhiteboardOwnerAction(KRCAskKMCClaimAssetsOwnershipAction value) {
    switch (value) {
    case KRCAskKMCClaimAssetsOwnershipActionAskKMCToSave:
        return "AskKMCToSave";
    case KRCAskKMCClaimAssetsOwnershipActionCancel:
        return "Cancel";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownAskKMCClaimAssetsOwnershipAction(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCKMCChangeWhiteboardOwnerAction(KRCKMCChangeWhiteboardOwnerAction value) {
    switch (value) {
    case KRCKMCChangeWhiteboardOwnerActionUnknown:
        return "Unknown";
    case KRCKMCChangeWhiteboardOwnerActionAccept:
        return "Accept";
    case KRCKMCChangeWhiteboardOwnerActionDecline:
        return "Decline";
    case KRCKMCChangeWhiteboardOwnerActionServerError:
        // This text has a space, as "Check In" and "WebView Error" below do, so the results cannot
        // serve as identifiers or be matched against enumerator names.
        return "Server Error";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKMCChangeWhiteboardOwnerAction(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCDialogActionType(KRCDialogActionType value) {
    switch (value) {
    case KRCDialogActionTypeUnknown:
        return "Unknown";
    case KRCDialogActionTypeCheckIn:
        return "Check In";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownDialogActionType(%d)", static_cast<int>(value));
    return text;
}

// Success has its own word, so the result alone does not mean that an error occurred.
Pmx::CStringT<char> StringFromKRCKMCChangeWhiteboardOwnerErrorCode(KRCKMCChangeWhiteboardOwnerErrorCode value) {
    switch (value) {
    case KRCKMCChangeWhiteboardOwnerErrorCodeSuccess:
        return "Success";
    case KRCKMCChangeWhiteboardOwnerErrorCodeUnauthorized:
        return "Unauthorized";
    case KRCKMCChangeWhiteboardOwnerErrorCodeForbidden:
        return "Forbidden";
    case KRCKMCChangeWhiteboardOwnerErrorCodeInternalservererror:
        return "Internalservererror";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKMCChangeWhiteboardOwnerErrorCode(%d)", static_cast<int>(value));
    return text;
}

// Both reasons are named and neither is an "unknown" value; any other number ends in the fallback
// with its digits.
Pmx::CStringT<char> StringFromKRCKMCChangeWhiteboardOwnerTriggerReason(KRCKMCChangeWhiteboardOwnerTriggerReason value) {
    switch (value) {
    case KRCKMCChangeWhiteboardOwnerTriggerReasonKMCRequest:
        return "KMC Request";
    case KRCKMCChangeWhiteboardOwnerTriggerReasonKRWShare:
        return "KRW Share";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKMCChangeWhiteboardOwnerTriggerReason(%d)", static_cast<int>(value));
    return text;
}

// Two styles meet here: the unknown value gives the bare word "Unknown", the two privileges give
// their full enumerator names. A log filter has to allow for both.
Pmx::CStringT<char> StringFromKRCWhiteboardSharePrivilegeType(KRCWhiteboardSharePrivilegeType value) {
    switch (value) {
    case KRCWhiteboardSharePrivilegeTypeUnknown:
        return "Unknown";
    case KRCWhiteboardSharePrivilegeTypeHostGrab:
        return "KRCWhiteboardSharePrivilegeTypeHostGrab";
    case KRCWhiteboardSharePrivilegeTypeAnyoneGrab:
        return "KRCWhiteboardSharePrivilegeTypeAnyoneGrab";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCWhiteboardSharePrivilegeType(%d)", static_cast<int>(value));
    return text;
}

// Same mix as above: "Unknown" is short, the three privileges are full names. As "Unknown" is
// shared by several functions, the caller has to print a label to show which enum it came from.
Pmx::CStringT<char> StringFromKRCWhiteboardInitiatePrivilegeType(KRCWhiteboardInitiatePrivilegeType value) {
    switch (value) {
    case KRCWhiteboardInitiatePrivilegeTypeUnknown:
        return "Unknown";
    case KRCWhiteboardInitiatePrivilegeTypeHostOnly:
        return "KRCWhiteboardInitiatePrivilegeTypeHostOnly";
    case KRCWhiteboardInitiatePrivilegeTypeInternalUsers:
        return "KRCWhiteboardInitiatePrivilegeTypeInternalUsers";
    case KRCWhiteboardInitiatePrivilegeTypeAllParticipants:
        return "KRCWhiteboardInitiatePrivilegeTypeAllParticipants";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCWhiteboardInitiatePrivilegeType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCCloudWhiteboardWebWbState(KRCCloudWhiteboardWebWbState value) {
    switch (value) {
    case KRCCloudWhiteboardWebWbStateNone:
        return "None";
    case KRCCloudWhiteboardWebWbStateLoading:
        return "Loading";
    case KRCCloudWhiteboardWebWbStateWebViewError:
        return "WebView Error";
    case KRCCloudWhiteboardWebWbStateShareError:
        return "Share Error";
    case KRCCloudWhiteboardWebWbStateLoaded:
        return "Loaded";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    // The number has a space on each side here and in the next two functions: 99 gives
    // "unknownKRCCloudWhiteboardWebWbState( 99 )". A search for "(99)" would miss it.
    text.Format("unknownKRCCloudWhiteboardWebWbState( %d )", static_cast<int>(value));
    return text;
}

// Cancel and Confirm are the only words; a missing choice has no word of its own.
Pmx::CStringT<char> StringFromKRCCloudWhiteboardUserChoiceType(KRCCloudWhiteboardUserChoiceType value) {
    switch (value) {
    case KRCCloudWhiteboardUserChoiceTypeCancel:
        return "Cancel";
    case KRCCloudWhiteboardUserChoiceTypeConfirm:
        return "Confirm";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCCloudWhiteboardUserChoiceType( %d )", static_cast<int>(value));
    return text;
}

// Used for the type member when a whiteboard synchronization record is streamed.
Pmx::CStringT<char> StringFromWhiteboardSynchronizationType(KRCWhiteboardSynchronizationType value) {
    switch (value) {
    case KRCWhiteboardSynchronizationTypeNone:
        return "None";
    case KRCWhiteboardSynchronizationTypeOpen:
        return "Open";
    case KRCWhiteboardSynchronizationTypeClose:
        return "Close";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownWhiteboardSynchronizationType( %d )", static_cast<int>(value));
    return text;
}

// Unlike the functions above, this writes directly to the stream and returns it, so it can stand
// inside a chain of << without a temporary string.
std::ostream &operator<<(std::ostream &os, KRCCompanionKRCommonRequestType value) {
    switch (value) {
    case KRCCompanionKRCommonRequestTypeUnknown:
        return os << "Unknown";
    case KRCCompanionKRCommonRequestTypeRename:
        return os << "Rename";
    default:
        // The cast selects the stream's own int output; without it the call would choose this
        // operator again and never end. The number follows the stream's base, so a stream left in
        // hex prints 16 as "unsupport(10)".
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

// An unlisted reason such as 99 is written as "unsupport(99)".
std::ostream &operator<<(std::ostream &os, KRCCompanionKRDisconnectReason value) {
    switch (value) {
    case KRCCompanionKRDisconnectReasonUnknown:
        return os << "Unknown";
    case KRCCompanionKRDisconnectReasonReachMaxConnection:
        return os << "ReachMaxConnection";
    default:
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

std::ostream &operator<<(std::ostream &os, KRCCompanionKRCommonNotifyType value) {
    switch (value) {
    case KRCCompanionKRCommonNotifyTypeUnknown:
        return os << "Unknown";
    case KRCCompanionKRCommonNotifyTypeDisconnect:
        return os << "Disconnect";
    default:
        // All three stream operators share this fallback wording, so "unsupport(99)" alone does
        // not tell which enum it came from; the caller's label has to.
        return os << "unsupport(" << static_cast<int>(value) << ")";
    }
}

} // namespace KRC
