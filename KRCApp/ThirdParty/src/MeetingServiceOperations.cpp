// The meeting service's start, join, leave and join-prompt operations: each logs its call, fetches the
// core helper that carries it, lets the precondition frame decide and only then calls the core.

#include "Internal/CoreHelperNames.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCMeetingReminderHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "MeetingService.h"
#include "PreMeetingService.h"
#include "Utils.h"

namespace KRCSDK {

// A helper that is gone is reported before any check runs, so KRCSDKErrorNotInitialized takes
// precedence over KRCSDKErrorAlreadyInMeeting. The locked pointer is held to the end, which keeps
// the core helper alive across the checks and the call.
KRCSDKError CMeetingService::StartInstantMeeting() {
    KRC_TP_OP_LOG(2, "StartInstantMeeting") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StartInstantMeeting", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeBusinessLogic && Utils::IsInMeeting(m_roomID)) return KRCSDKErrorAlreadyInMeeting;
            return KRCSDKErrorSuccess;
        });
    // The first failing result goes back to the caller unchanged and the core is not called.
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(meeting->StartInstantMeeting(1, 30));
}

// The meeting number is tested under the parameter kind and has its own error,
// KRCSDKErrorInvalidMeetingNumber, so callers can tell a bad number from the general
// KRCSDKErrorInvalidParameter used by the other operations. The core takes the share choice as 1
// or 0 instead of a bool.
KRCSDKError CMeetingService::JoinMeeting(const std::string &meetingNumber, bool autoStartShare) {
    KRC_TP_OP_LOG(2, "JoinMeeting") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "JoinMeeting", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && !Utils::IsKaloMeeting(meetingNumber))
                return KRCSDKErrorInvalidMeetingNumber;
            if (kind == APICheckTypeBusinessLogic && Utils::IsInMeeting(m_roomID)) return KRCSDKErrorAlreadyInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(meeting->JoinMeeting(Pmx::CStringT<char>(meetingNumber), autoStartShare ? 1 : 0));
}

KRCSDKError CMeetingService::JoinMeetingWithURL(const std::string &url, bool autoStartShare) {
    KRC_TP_OP_LOG(2, "JoinMeetingWithURL") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "JoinMeetingWithURL", kEverySession, [&](APICheckType kind) {
            // Only an empty URL is refused here; whether the text is a usable meeting link is left
            // to the core.
            if (kind == APICheckTypeParameter && url.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic && Utils::IsInMeeting(m_roomID)) return KRCSDKErrorAlreadyInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(meeting->JoinMeetingWithURL(Pmx::CStringT<char>(url), autoStartShare ? 1 : 0));
}

// The contact id is translated after the checks, unlike in MeetWithIMUsers. A room already in a
// meeting therefore gets KRCSDKErrorAlreadyInMeeting even if the pre-meeting service is
// unavailable.
KRCSDKError CMeetingService::JoinMeetingWithContactID(const std::string &contactId, bool autoStartShare) {
    KRC_TP_OP_LOG(2, "JoinMeetingWithContactID") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "JoinMeetingWithContactID", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeBusinessLogic && Utils::IsInMeeting(m_roomID)) return KRCSDKErrorAlreadyInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Null covers both an absent service and one of another class. The concrete class is needed
    // because the id map is reached through it.
    auto *preMeeting = dynamic_cast<CPreMeetingService *>(Utils::GetSDKPreMeetingService(m_roomID));
    if (!preMeeting) return KRCSDKErrorNotInitialized;
    // A contact the map does not know goes to the room as an empty id; the room answers the join.
    const Pmx::CStringT<char> internalId = preMeeting->GetExternalIDMap().GetInternalID(contactId);
    KRC_TP_OP_LOG(2, "JoinMeetingWithContactID") << " internal ID:" << LengthMark(internalId.str()) << " ";
    return ConvertKRCErrorToSDKError(meeting->JoinMeetingWithJID(internalId, autoStartShare ? 1 : 0));
}

// Accepts the two commands with values 0 and 1 and requires the room to be in a meeting.
KRCSDKError CMeetingService::ExitMeeting(ExitMeetingCmd cmd) {
    KRC_TP_OP_LOG(2, "ExitMeeting") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    // Converting to unsigned lets the single test value > 1 refuse negative values too: a command
    // of -1 becomes 4294967295 and yields KRCSDKErrorInvalidParameter.
    const uint32_t value = static_cast<uint32_t>(cmd);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ExitMeeting", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && value > 1) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // After the parameter check value is 0 or 1, so this hands the command on unchanged as a plain
    // integer.
    return ConvertKRCErrorToSDKError(meeting->ExitMeeting(value != 0 ? 1 : 0));
}

// The log line leaves the password out; keep it that way when extending the message. The callback
// adds no rules of its own, so an empty password is not stopped by it, and RunChecks is still
// called for the session rule and whatever it tests itself.
KRCSDKError CMeetingService::SendMeetingPassword(const std::string &password) {
    KRC_TP_OP_LOG(2, "SendMeetingPassword") << "tracking ";
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "SendMeetingPassword", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(reminder->SendMeetingPassword(Pmx::CStringT<char>(password)));
}

KRCSDKError CMeetingService::CancelEnteringMeetingPassword() {
    KRC_TP_OP_LOG(2, "CancelEnteringMeetingPassword") << "tracking ";
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "CancelEnteringMeetingPassword", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(reminder->CancelEnteringMeetingPassword());
}

// Like the two password operations above, this goes through the reminder helper and adds no
// in-meeting test, so it does not depend on the room having entered the meeting.
KRCSDKError CMeetingService::CancelWaitingForHost() {
    KRC_TP_OP_LOG(2, "CancelWaitingForHost") << "tracking ";
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "CancelWaitingForHost", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(reminder->CancelWaitingForHost());
}

// The status is written only on success; on an error return the caller's variable keeps its old
// value. A missing context gives KRCSDKErrorFailed, whereas a missing core helper elsewhere gives
// KRCSDKErrorNotInitialized.
KRCSDKError CMeetingService::GetMeetingStatus(MeetingStatus &status) {
    KRC_TP_OP_LOG(2, "GetMeetingStatus") << "tracking ";
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetMeetingStatus", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    const int value = context->GetMeetingStatus();
    // Values 1 to 3 are cast directly, so the core's numbering and MeetingStatus must agree over
    // that range. Anything else, such as 0, 4 or -1, is reported as MeetingStatusNotInMeeting,
    // which keeps unknown numbers out of the enum.
    status = value >= 1 && value <= 3 ? static_cast<MeetingStatus>(value) : MeetingStatusNotInMeeting;
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK

namespace KRCSDK {

// The caller's item serves only to find the room's own record of the meeting, and that record is
// what the core is given. Changes a caller makes to other fields of the item therefore do not
// reach the core.
KRCSDKError CMeetingService::StartMeeting(const MeetingItem &item, bool autoStartShare) {
    KRC_TP_OP_LOG(2, "StartMeeting") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    // A non-owning pointer, null when no match is found. The lookup happens before the checks so
    // that the parameter check can report the miss as KRCSDKErrorMeetingNotFound.
    const KRC::KRCMeetingItem *equivalent = Utils::GetEquivalentMeeting(item, m_roomID);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StartMeeting", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && !equivalent) {
                // The number and name go through LengthMark and are not written as they are.
                KRC_TP_OP_LOG(3, "operator()")
                    << "start meeting error, meeting number:" << LengthMark(item.meetingNumber)
                    << ", meeting name:" << LengthMark(item.meetingName) << " ";
                return KRCSDKErrorMeetingNotFound;
            }
            if (kind == APICheckTypeBusinessLogic && Utils::IsInMeeting(m_roomID)) return KRCSDKErrorAlreadyInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Dereferencing is valid only because the parameter check has turned a null pointer into an
    // error return; dropping that check would break this line.
    return ConvertKRCErrorToSDKError(meeting->StartMeeting(*equivalent, autoStartShare ? 1 : 0));
}

// Only an empty key is refused here, and a key the core does not accept shows up in the converted
// result. The key itself is kept out of the log.
KRCSDKError CMeetingService::StartMeetingWithHostKey(const std::string &hostKey) {
    KRC_TP_OP_LOG(2, "StartMeetingWithHostKey") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StartMeetingWithHostKey", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && hostKey.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic && Utils::IsInMeeting(m_roomID)) return KRCSDKErrorAlreadyInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(meeting->StartMeetingWithHostKey(Pmx::CStringT<char>(hostKey)));
}

KRCSDKError CMeetingService::RequestE2ESecurityCode() {
    KRC_TP_OP_LOG(2, "RequestE2ESecurityCode") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // Only the business-logic kind has rules here, tested from general to specific: first that the
    // room is in a meeting, then that the meeting is end-to-end encrypted.
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "RequestE2ESecurityCode", kNormalAndBreakout, [&](APICheckType kind) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            const auto &option4 = context->GetMeetingInfo().scheduleOption4;
            // The option word may be absent, so has_value() must be tested before Get(). An absent
            // word and a word with the kEndToEndEncrypted bit clear give the same error; other
            // bits in the word have no influence.
            if (!option4.has_value() || (option4.Get() & kEndToEndEncrypted) == 0) return KRCSDKErrorE2EENotEnabled;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(meeting->RequestE2ESecurityCode());
}

// The log shows a fixed row of five asterisks for the key, so not even its length can be read from
// it, while the user id is written in full. Neither argument is tested here; both go to the core
// as given.
KRCSDKError CMeetingService::SendDTMF(const std::string &key, int userId) {
    KRC_TP_OP_LOG(2, "SendDTMF") << " digitKey:*****, userID:" << userId << " ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "SendDTMF", kInAnyMeeting,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(meeting->SendDTMF(Pmx::CStringT<char>(key), userId));
}

// Fills info only after the checks succeed, so on any error the caller's structure is left as it
// was. The context must be available and the room in a meeting.
KRCSDKError CMeetingService::GetMeetingInfo(MeetingInfo &info) {
    KRC_TP_OP_LOG(2, "GetMeetingInfo") << "tracking ";
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetMeetingInfo", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    info = FromKRCMeetingInfo(context->GetMeetingInfo());
    return KRCSDKErrorSuccess;
}

// Needs three things: the host or co-host role, a running meeting and a pending extension. A
// participant without the role gets KRCSDKErrorNoPrivilege from the privilege check, while a
// co-host with nothing pending gets KRCSDKErrorOperationNotAllowed.
KRCSDKError CMeetingService::ExtendMeeting() {
    KRC_TP_OP_LOG(2, "ExtendMeeting") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ExtendMeeting", kNormalMeetingOnly, [&](APICheckType kind) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            // The flag is only read here, so a successful request does not clear it;
            // CleanupMeetingData resets it.
            if (!m_isExtendMeetingPending) return KRCSDKErrorOperationNotAllowed;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(meeting->ExtendMeeting(1));
}

} // namespace KRCSDK
