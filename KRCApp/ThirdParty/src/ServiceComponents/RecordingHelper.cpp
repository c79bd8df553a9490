/*
 * Puts a room's meeting recording within reach of the application: commands go down to the core
 * recording helper, and the core's reports and three observed meeting values come back up to the
 * registered sinks. A command usually takes what it needs from the room's contexts, then goes
 * through Run, which pairs a check callback, asked about one kind of condition at a time, with the
 * core call itself. Initialize has to run before core reports or observed values can arrive.
 * Commands and reports share two pieces of state: the notification email, and the last recording
 * request together with whether it is still shown. The return value of a command covers only the
 * immediate call; later results reach the sinks through the On... methods.
 */
#include "ServiceComponents/RecordingHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCRecordingHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Normal, breakout master and rooms, webinar master, webinar debrief.
constexpr uint64_t kRecordingSessions = 316;
// Those and the webinar backstage.
constexpr uint64_t kRecordingRightsSessions = 380;
// Normal, breakout master, webinar master.
constexpr uint64_t kRecordingHostSessions = 44;

// Hands the optional on unopened, so the converter decides which code stands for an absent error.
MeetingRecordingError RecordingErrorFrom(const Pmx::OptionalField<int> &error) {
    return static_cast<MeetingRecordingError>(FromKRCRecordingError(error));
}

} // namespace

// Needs an object already owned by a shared_ptr, because both registrations are made through weak
// pointers to it. Called from a constructor, the lock fails and nothing is registered.
void CRecordingHelper::Initialize() {
    m_className = "CRecordingHelper";
    const std::shared_ptr<CRecordingHelper> self = GetWeakPtr().lock();
    if (!self) return;
    // A missing core helper is only logged, and the observers below are still registered, so the
    // two sources of reports do not depend on each other.
    if (auto core = GetKRCRecordingHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCRecordingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCRecordingHelper()", "AddSink(GetSharedPtr())");
    // May be null when the room has no notification centre; the loop then logs each registration
    // that could not be made.
    KRC::KRCNotificationCenter *centre = Utils::GetRoomNotificationCenter(m_roomID);
    // The names observed, with the constant each is logged under when the room has no centre.
    static const struct {
        const char *name;
        const char *constant;
    } kObserved[] = {
        {"kvoNeedPromptStartRecordingDisclaimer", "KRCKVO_NeedPromptStartRecordingDisclaimer"},
        {"kvoMeetingRecordingInfo", "KRCKVO_MeetingRecordingInfo"},
        {"kvoRecordingPermissionInfo", "KRCKVO_RecordingPermissionInfo"},
    };
    // One handler serves the three names, so a name added to this table also needs a branch in
    // OnNotificationReceived, or its notifications are dropped there.
    for (const auto &observed : kObserved) {
        if (centre)
            centre->AddObserver(observed.name, GetWeakPtr(), &CRecordingHelper::OnNotificationReceived);
        else
            KRC_TP_UNSAFE_NULL_UNCLOSED(this, "Initialize", "pCenter",
                               std::string("AddObserver(") + observed.constant +
                                   ", GetWeakPtr(), &CRecordingHelper::OnNotificationReceived)");
    }
}

// Gives end() for an unknown sink. The iterator is good only until m_sinks next changes, so
// callers look it up right where they use it.
std::vector<IRecordingHelperSink *>::iterator CRecordingHelper::FindSink(IRecordingHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CRecordingHelper::AddSink(IRecordingHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CRecordingHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
}

void CRecordingHelper::RemoveSink(IRecordingHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CRecordingHelper::RemoveSink] Failed to find the specified callback!", SinkLineEnd::TextOnly);
}

// Reports success for a duplicate too, since AddSink returns nothing; a repeated registration
// shows up in the log, not in the result.
KRCSDKError CRecordingHelper::RegisterSink(IRecordingHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Succeeds for an unknown sink as well, for the same reason as RegisterSink.
KRCSDKError CRecordingHelper::DeregisterSink(IRecordingHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Tells whether participants may ask the host for recording. A vanished pre-meeting context also
// reads as false, so commands that must tell the two apart lock that context themselves first and
// answer KRCSDKErrorFailed.
bool CRecordingHelper::RequestSupport() const {
    const auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    return preMeeting && preMeeting->GetFeatureListInfo().supportsRequestToRecording != 0;
}

// Common path of the commands. `check` is asked about one kind and must return success for kinds
// it has no opinion on; `call` does the work. Both may capture the caller's locals by reference,
// as they are used within this call.
template <typename Check, typename Call>
KRCSDKError CRecordingHelper::Run(const char *api, uint64_t sessions, Check &&check, Call &&call) {
    return CoreCommand(
        GetKRCRecordingHelper(), m_roomID, m_className, api, sessions,
        [&](APICheckType kind, KRC::IKRCRecordingHelper &core) {
            // Put ahead of the command's own check, so a command run through here is refused when
            // recording is unavailable, without having to test for it itself.
            if (kind == APICheckTypeFeatureOption && !core.IsRecordingAvailable())
                return KRCSDKErrorRecordingNotAvailable;
            return check(kind, core);
        },
        call);
}

// ---- operations ---------------------------------------------------------------------------------

KRCSDKError CRecordingHelper::ConfirmRecordingError() {
    KRC_TP_OP_LOG(2, "ConfirmRecordingError") << "tracking ";
    return Run(
        "ConfirmRecordingError", kRecordingSessions,
        [](APICheckType, KRC::IKRCRecordingHelper &) { return KRCSDKErrorSuccess; },
        [](KRC::IKRCRecordingHelper &core) { return ConvertKRCErrorToSDKError(core.ConfirmRecordingError()); });
}

// Writes `need` only on success; after an error the caller's variable keeps its old value.
KRCSDKError CRecordingHelper::IsNeedPromptStartRecordingDisclaimer(bool &need) {
    KRC_TP_OP_LOG(2, "IsNeedPromptStartRecordingDisclaimer") << "tracking ";
    return Run(
        "IsNeedPromptStartRecordingDisclaimer", kEverySession,
        [](APICheckType, KRC::IKRCRecordingHelper &) { return KRCSDKErrorSuccess; },
        [&](KRC::IKRCRecordingHelper &) {
            // The flag lives in the meeting context, not in the core recording helper, hence the
            // separate lookup and the failure when that context is gone.
            const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
            if (!meeting) return KRCSDKErrorFailed;
            need = meeting->GetNeedPromptStartRecordingDisclaimer() == 1;
            return KRCSDKErrorSuccess;
        });
}

// Looks up the core helper before the meeting context so that a room without the helper answers
// NotInitialized, and one lacking only the context answers Failed.
KRCSDKError CRecordingHelper::PromptStartRecordingDisclaimer() {
    KRC_TP_OP_LOG(2, "PromptStartRecordingDisclaimer") << "tracking ";
    if (!GetKRCRecordingHelper()) return KRCSDKErrorNotInitialized;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    return Run(
        "PromptStartRecordingDisclaimer", kRecordingSessions,
        [&](APICheckType kind, KRC::IKRCRecordingHelper &core) {
            // The right to record is needed even to bring up the disclaimer.
            if (kind == APICheckTypePrivilege && !core.GetMeetingRecordingInfo().canIRecord)
                return KRCSDKErrorNoPrivilege;
            // There is nothing to prompt for while the meeting does not ask for the disclaimer.
            if (kind == APICheckTypeBusinessLogic && meeting->GetNeedPromptStartRecordingDisclaimer() == 0)
                return KRCSDKErrorRecordingDisclaimerUnavailable;
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCRecordingHelper &core) {
            return ConvertKRCErrorToSDKError(core.PromptStartRecordingDisclaimer());
        });
}

// `noStorage` is written only on success, and only a core answer of 1 sets it to true.
KRCSDKError CRecordingHelper::IsMeetingCMRNoStorage(bool &noStorage) {
    KRC_TP_OP_LOG(2, "IsMeetingCMRNoStorage") << "tracking ";
    return Run(
        "IsMeetingCMRNoStorage", kEverySession,
        [](APICheckType, KRC::IKRCRecordingHelper &) { return KRCSDKErrorSuccess; },
        [&](KRC::IKRCRecordingHelper &core) {
            noStorage = core.IsMeetingCMRNoStorage() == 1;
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CRecordingHelper::QueryMeetingRecordingStorage() {
    KRC_TP_OP_LOG(2, "QueryMeetingRecordingStorage") << "tracking ";
    return Run(
        "QueryMeetingRecordingStorage", kRecordingSessions,
        [](APICheckType, KRC::IKRCRecordingHelper &) { return KRCSDKErrorSuccess; },
        [](KRC::IKRCRecordingHelper &core) { return ConvertKRCErrorToSDKError(core.QueryMeetingRecordingStorage()); });
}

// Sets the address that later start, stop and approve commands use. Only the original host who
// also has the right to record may set it.
KRCSDKError CRecordingHelper::SetMeetingRecordingNotificationEmail(const std::string &email) {
    KRC_TP_OP_LOG(2, "SetMeetingRecordingNotificationEmail") << "tracking ";
    if (!GetKRCRecordingHelper()) return KRCSDKErrorNotInitialized;
    // Held in a local so that the helper stays alive while the check below refers to it.
    const auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    return Run(
        "SetMeetingRecordingNotificationEmail", kRecordingSessions,
        [&](APICheckType kind, KRC::IKRCRecordingHelper &core) {
            if (kind == APICheckTypeParameter && email.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege &&
                (!core.GetMeetingRecordingInfo().canIRecord || !participants->AmIOriginalHost()))
                return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCRecordingHelper &core) {
            // Remembered before the core answers. OnSetRecordingNotificationEmailNotification
            // clears it again if the result reported later is not 0.
            m_notificationEmail = Pmx::CStringT<char>(email);
            return ConvertKRCErrorToSDKError(core.SetMeetingRecordingNotificationEmail(m_notificationEmail));
        });
}

// Either starts the recording or, for a participant in a meeting that supports requests, asks the
// host to. The request goes through CheckCanRequestCloudRecording, then
// OnCheckCanRequestCloudRecordingResult, which sends it, then OnRequestToStartCloudRecordingResult
// and finally OnReceiveResponseOfRecordingResult.
KRCSDKError CRecordingHelper::StartMeetingCloudRecording() {
    KRC_TP_OP_LOG(2, "StartMeetingCloudRecording") << "tracking ";
    if (!GetKRCRecordingHelper()) return KRCSDKErrorNotInitialized;
    const auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting || !Utils::GetPreMeetingContext(m_roomID).lock()) return KRCSDKErrorFailed;
    // Both flags are read once, before the checks, so that the checks and the final choice between
    // starting and asking rest on the same values.
    const bool requestMode = RequestSupport();
    const bool notHost = !Utils::AmIHost(m_roomID);
    return Run(
        "StartMeetingCloudRecording", kRecordingSessions,
        [&](APICheckType kind, KRC::IKRCRecordingHelper &core) {
            const KRC::KRCMeetingRecordingInfo &info = core.GetMeetingRecordingInfo();
            // Lacking the right to record is no obstacle where requests are supported: with
            // canIRecord false, requestMode true and notHost true the check passes and the call
            // below asks the host.
            if (kind == APICheckTypePrivilege && !info.canIRecord && !requestMode) return KRCSDKErrorNoPrivilege;
            // The conditions from here on belong to the business-logic kind alone; other kinds are
            // done.
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // An unanswered disclaimer blocks both starting and asking.
            // PromptStartRecordingDisclaimer is the command that brings it up.
            if (meeting->GetNeedPromptStartRecordingDisclaimer() != 0) return KRCSDKErrorCloudRecordingNotAllowed;
            // Only a host who is also the original host must have given an address first. A
            // participant, or a host who took over the role, passes with an empty one.
            if (!notHost && participants->AmIOriginalHost() && m_notificationEmail.empty())
                return KRCSDKErrorRecordingRequestInvalid;
            if (info.amIRecording) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCRecordingHelper &core) {
            // A participant asks the meeting's host to start it; the answers come as the request-to-record results.
            if (requestMode && notHost) return ConvertKRCErrorToSDKError(core.CheckCanRequestCloudRecording());
            // The first argument selects the action: 1 starts, and StopMeetingCloudRecording
            // passes 0 to the same core method.
            return ConvertKRCErrorToSDKError(core.StartMeetingCloudRecording(1, m_notificationEmail));
        });
}

// Stops through the same core method that starts, passing 0 and the remembered address.
KRCSDKError CRecordingHelper::StopMeetingCloudRecording() {
    KRC_TP_OP_LOG(2, "StopMeetingCloudRecording") << "tracking ";
    return Run(
        "StopMeetingCloudRecording", kRecordingSessions,
        [](APICheckType kind, KRC::IKRCRecordingHelper &core) {
            const KRC::KRCMeetingRecordingInfo &info = core.GetMeetingRecordingInfo();
            if (kind == APICheckTypePrivilege && !info.canIRecord) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic) {
                // Someone who is not recording gets NoPrivilege; NoChange is kept for the case
                // below, where amIRecording is set but no cloud recording is in progress.
                if (!info.amIRecording) return KRCSDKErrorNoPrivilege;
                if (!info.isCmrInProgress) return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCRecordingHelper &core) {
            return ConvertKRCErrorToSDKError(core.StartMeetingCloudRecording(0, m_notificationEmail));
        });
}

// Pausing and resuming share one core method, called with 1 here and with 0 in
// ResumeMeetingCloudRecording.
KRCSDKError CRecordingHelper::PauseMeetingCloudRecording() {
    KRC_TP_OP_LOG(2, "PauseMeetingCloudRecording") << "tracking ";
    return Run(
        "PauseMeetingCloudRecording", kRecordingSessions,
        [](APICheckType kind, KRC::IKRCRecordingHelper &core) {
            const KRC::KRCMeetingRecordingInfo &info = core.GetMeetingRecordingInfo();
            if (kind == APICheckTypePrivilege && !info.canIRecord) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic) {
                // isPaused has three states. Absent means there is no pause state to change, so
                // the command fails; true means already paused, which is NoChange; false lets the
                // pause go ahead.
                if (!info.isPaused.has_value()) return KRCSDKErrorFailed;
                if (info.isPaused.value()) return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCRecordingHelper &core) { return ConvertKRCErrorToSDKError(core.PauseMeetingCloudRecording(1)); });
}

KRCSDKError CRecordingHelper::ResumeMeetingCloudRecording() {
    KRC_TP_OP_LOG(2, "ResumeMeetingCloudRecording") << "tracking ";
    return Run(
        "ResumeMeetingCloudRecording", kRecordingSessions,
        [](APICheckType kind, KRC::IKRCRecordingHelper &core) {
            const KRC::KRCMeetingRecordingInfo &info = core.GetMeetingRecordingInfo();
            if (kind == APICheckTypePrivilege && !info.canIRecord) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic) {
                // The reverse of the pause check: absent still fails, but here false is the
                // NoChange case and true goes ahead.
                if (!info.isPaused.has_value()) return KRCSDKErrorFailed;
                if (!info.isPaused.value()) return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCRecordingHelper &core) { return ConvertKRCErrorToSDKError(core.PauseMeetingCloudRecording(0)); });
}

// Grants or withdraws one participant's right to record. The same conditions apply in both
// directions, so a user who may not be granted the right cannot have it withdrawn here either.
KRCSDKError CRecordingHelper::AllowUserRecording(int userID, bool allow) {
    KRC_TP_OP_LOG(2, "AllowUserRecording") << ":userID = " << userID << ", allow = " << (allow ? 1 : 0);
    if (!GetKRCRecordingHelper()) return KRCSDKErrorNotInitialized;
    const auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    // The user is looked up in the master conference's list, so userID must be an ID from that
    // list. Holding the list in a local keeps it alive while the raw `user` pointer is in use.
    const std::shared_ptr<KRC::IKRCParticipantList> list = participants->GetMasterConfParticipantList().lock();
    if (!list || !Utils::GetPreMeetingContext(m_roomID).lock()) return KRCSDKErrorFailed;
    const KRC::KRCParticipant *user = list->ParticipantByUserId(userID);
    const bool requestMode = RequestSupport();
    return Run(
        "AllowUserRecording", kRecordingRightsSessions,
        [&](APICheckType kind, KRC::IKRCRecordingHelper &) {
            // The kinds below dereference `user`, so they depend on this test having ended the run
            // for an unknown ID. Keep it under the parameter kind.
            if (kind == APICheckTypeParameter && !user) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege) {
                if (!Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
                // The right cannot be changed for oneself, a host, a cohost, a multi-stream video
                // user or someone whose recording is disabled.
                if (user->isMultiStreamVideoUser || user->isMySelf || user->isHost || user->isCohost ||
                    user->recordingDisabled)
                    return KRCSDKErrorUserRecordingNotAllowed;
            }
            if (kind == APICheckTypeBusinessLogic) {
                // Being in the green room rules out ordinary participants but not view-only users.
                if (!user->isViewOnlyUser && user->isInGreenRoom) return KRCSDKErrorUserRecordingNotSupported;
                // Where requests are supported, the participant must also be one who can be
                // assigned local recording.
                if (requestMode && !user->canBeAssignToLocalRecord) return KRCSDKErrorUserRecordingNotAllowed;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCRecordingHelper &core) {
            return ConvertKRCErrorToSDKError(core.AllowUserRecording(allow ? 1 : 0, userID));
        });
}

// Answers the request last stored by OnReceiveRecordingRequest. Answering leaves that request and
// its shown flag as they are; it is the core's reports that change them.
KRCSDKError CRecordingHelper::ResponseToRecordingRequest(bool agree, bool isPersist) {
    KRC_TP_OP_LOG(2, "ResponseToRecordingRequest")
        << ": agree = " << (agree ? 1 : 0) << ", isPersist = " << (isPersist ? 1 : 0);
    if (!Utils::GetPreMeetingContext(m_roomID).lock()) return KRCSDKErrorFailed;
    const bool requestMode = RequestSupport();
    return Run(
        "ResponseToRecordingRequest", kRecordingHostSessions,
        [&](APICheckType kind, KRC::IKRCRecordingHelper &) {
            if (kind == APICheckTypeParameter) {
                // With no request ever stored the answer is OperationNotAllowed; with one stored
                // but since taken back it is InvalidRequestState. The business-logic check and the
                // call below read m_pendingRequest and depend on this test coming first.
                if (!m_pendingRequest.has_value()) return KRCSDKErrorOperationNotAllowed;
                if (!m_requestShown) return KRCSDKErrorInvalidRequestState;
            }
            if (kind == APICheckTypeFeatureOption && !requestMode) return KRCSDKErrorFeatureDisabled;
            if (kind == APICheckTypePrivilege && !Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            // Approving a cloud recording needs a notification address. Denying one, or approving
            // another type of recording, does not.
            if (kind == APICheckTypeBusinessLogic && agree &&
                m_pendingRequest->recordingType == KRC::KRCRequestRecordingTypeCloud && m_notificationEmail.empty())
                return KRCSDKErrorRecordingRequestInvalid;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCRecordingHelper &core) {
            const KRC::KRCRecordingRequestInfo &request = m_pendingRequest.Get();
            return ConvertKRCErrorToSDKError(core.ResponseToRecordingRequest(
                request.reqID, request.senderID, request.recordingType,
                agree ? KRC::KRCRequestRecordingResponseTypeApprove : KRC::KRCRequestRecordingResponseTypeDeny,
                isPersist ? 1 : 0));
        });
}

// Switches one of the participants' recording permissions, after comparing the wish with the
// current state from GetRecoringPemissionInfo.
KRCSDKError CRecordingHelper::ChangeRecordingPermission(RecordingPermissionType type, bool enable) {
    KRC_TP_OP_LOG(2, "ChangeRecordingPermission")
        << ":RecordingPermissionType = " << static_cast<int>(type) << ", enable = " << (enable ? 1 : 0);
    if (!GetKRCRecordingHelper()) return KRCSDKErrorNotInitialized;
    if (!Utils::GetMeetingContext(m_roomID).lock() || !Utils::GetPreMeetingContext(m_roomID).lock())
        return KRCSDKErrorFailed;
    const bool requestMode = RequestSupport();
    // Taken as an int because an enum parameter can hold a number outside its named values; the
    // check accepts 0 to 2, so a cast 3 is refused.
    const int value = static_cast<int>(type);
    return Run(
        "ChangeRecordingPermission", kRecordingHostSessions,
        [&](APICheckType kind, KRC::IKRCRecordingHelper &) {
            if (kind == APICheckTypeParameter && (value < 0 || value > 2)) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege) {
                // Missing request support is reported under the privilege kind here, ahead of the
                // host test, so a non-host in such a meeting gets FeatureDisabled.
                if (!requestMode) return KRCSDKErrorFeatureDisabled;
                if (!Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            }
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // Reuses the public query so that the rules for what is on and what is locked stay in
            // one place. That query runs its own checks, and any error from it becomes Failed.
            std::vector<RecordPermissionInfo> permissions;
            if (GetRecoringPemissionInfo(permissions) != KRCSDKErrorSuccess) return KRCSDKErrorFailed;
            for (const RecordPermissionInfo &p : permissions) {
                if (p.type != type) continue;
                // The locks are tested before the wish is compared, so a locked entry never
                // answers NoChange: locked and off gives NotSupported, locked and on gives
                // UnavailableInCurrentState, whichever way `enable` points.
                if (p.isLocked && !p.isEnabled) return KRCSDKErrorNotSupported;
                if (p.isLocked) return KRCSDKErrorUnavailableInCurrentState;
                if (p.isEnabled == enable) return KRCSDKErrorNoChange;
                return KRCSDKErrorSuccess;
            }
            return KRCSDKErrorFailed;
        },
        [&](KRC::IKRCRecordingHelper &core) {
            // The type is passed on by number, so both enumerations must number the permission
            // types alike.
            return ConvertKRCErrorToSDKError(
                core.ChangeRecordingPermission(static_cast<KRC::KRCRecordingPermissionType>(value), enable ? 1 : 0));
        });
}

// Fills the list with three entries, always in the order local, request local, cloud. It reads the
// meeting context rather than the core recording helper, so it runs the checks directly instead of
// going through Run.
KRCSDKError CRecordingHelper::GetRecoringPemissionInfo(std::vector<RecordPermissionInfo> &permissions) {
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting || !Utils::GetPreMeetingContext(m_roomID).lock()) return KRCSDKErrorFailed;
    const bool requestMode = RequestSupport();
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetRecoringPemissionInfo", kEverySession, [&](APICheckType kind) {
            return kind == APICheckTypeFeatureOption && !requestMode ? KRCSDKErrorFeatureDisabled : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Both references point into the meeting context, which the `meeting` local keeps alive until
    // the end of the method.
    const KRC::KRCConfRecordingSettingsInfo &s = meeting->GetRecordingSettingsInfo();
    const KRC::KRCRecordPermissionInfo &p = meeting->GetRecordingPermissionInfo();
    const auto entry = [](RecordingPermissionType type, bool enabled, bool locked) {
        RecordPermissionInfo info;
        info.type = type;
        info.isEnabled = enabled;
        info.isLocked = locked;
        return info;
    };
    std::vector<RecordPermissionInfo> out;
    // The settings outrank the chosen permission: with the switch off both local entries are off
    // and locked, and with the setting locked both are on and locked. p.permission counts only
    // when neither applies.
    if (!s.isLocalRecordTandemSwitchOn) {
        out.push_back(entry(RecordingPermissionTypeLocal, false, true));
        out.push_back(entry(RecordingPermissionTypeRequestLocal, false, true));
    } else if (s.isAllowParticipantLocalRecordLocked) {
        out.push_back(entry(RecordingPermissionTypeLocal, true, true));
        out.push_back(entry(RecordingPermissionTypeRequestLocal, true, true));
    } else {
        switch (p.permission) {
        // Participants may not record locally on their own but may ask, so only the request entry
        // is on. Both can be changed.
        case KRC::KRCLocalRecordingPermissionNone:
            out.push_back(entry(RecordingPermissionTypeLocal, false, false));
            out.push_back(entry(RecordingPermissionTypeRequestLocal, true, false));
            break;
        case KRC::KRCLocalRecordingPermissionDenyAll:
            out.push_back(entry(RecordingPermissionTypeLocal, false, false));
            out.push_back(entry(RecordingPermissionTypeRequestLocal, false, false));
            break;
        // The request entry is on but locked, so ChangeRecordingPermission refuses it with
        // UnavailableInCurrentState while the local entry can still be switched.
        case KRC::KRCLocalRecordingPermissionAllowAll:
            out.push_back(entry(RecordingPermissionTypeLocal, true, false));
            out.push_back(entry(RecordingPermissionTypeRequestLocal, true, true));
            break;
        // A permission value not known here is shown as off and locked, which makes
        // ChangeRecordingPermission answer NotSupported instead of acting on a guess.
        default:
            out.push_back(entry(RecordingPermissionTypeLocal, false, true));
            out.push_back(entry(RecordingPermissionTypeRequestLocal, false, true));
            break;
        }
    }
    // The cloud entry does not depend on the local ones. With cloud support, allow 1 and lock 0 it
    // is on and changeable, so enabling it again gives NoChange; without cloud support it is off
    // and locked.
    out.push_back(s.isMeetingSupportCMR ? entry(RecordingPermissionTypeCloud, p.isAllowRequestHostStartCMR != 0,
                                                s.isAllowRequestHostStartCMRLocked != 0)
                                        : entry(RecordingPermissionTypeCloud, false, true));
    // Replaced only at the very end, so an early error return leaves the caller's list untouched.
    permissions = std::move(out);
    return KRCSDKErrorSuccess;
}

// ---- reports of the core helper -----------------------------------------------------------------

void CRecordingHelper::OnMeetingCloudRecordingErrorNotification(int isRecordingError,
                                                                const Pmx::OptionalField<int> &error,
                                                                int hasCMREditRight,
                                                                unsigned long long gracePeriodDate) {
    KRC_TP_OP_LOG(2, "OnMeetingCloudRecordingErrorNotification") << "tracking ";
    // Converted once before the sinks are called, so each of them gets the same code.
    const MeetingRecordingError code = RecordingErrorFrom(error);
    CallEachSink(m_sinks, [&](IRecordingHelperSink &s) {
        s.OnMeetingCloudRecordingErrorNotification(isRecordingError == 1, code, hasCMREditRight == 1, gracePeriodDate);
    });
}

void CRecordingHelper::OnQueryMeetingCloudRecordingNotification(const Pmx::OptionalField<int> &error,
                                                                int hasCMREditRight) {
    KRC_TP_OP_LOG(2, "OnQueryMeetingCloudRecordingNotification") << "tracking ";
    const MeetingRecordingError code = RecordingErrorFrom(error);
    CallEachSink(m_sinks, [&](IRecordingHelperSink &s) {
        s.OnQueryMeetingCloudRecordingNotification(code, hasCMREditRight == 1);
    });
}

// Reaches the sinks under a different name, OnUpdateMeetingUserRecordingStatus, with the integer
// flags turned into bools where only 1 counts as true.
void CRecordingHelper::OnAllowRecordingNotification(const KRC::KRCOnAllowRecordingNOT &note) {
    KRC_TP_OP_LOG(2, "OnAllowRecordingNotification") << "tracking ";
    CallEachSink(m_sinks, [&](IRecordingHelperSink &s) {
        s.OnUpdateMeetingUserRecordingStatus(note.userId, note.canRecord == 1, note.isRecording == 1,
                                             note.recordingDisabled == 1);
    });
}

void CRecordingHelper::OnSetRecordingNotificationEmailNotification(int result) {
    KRC_TP_OP_LOG(2, "OnSetRecordingNotificationEmailNotification") << "tracking ";
    // A refused address must not be used later. Clearing it makes the original host's next start
    // fail with RecordingRequestInvalid until a new one is set. It happens before the sinks run,
    // so one that starts a recording from its callback meets the new state.
    if (result != 0) m_notificationEmail.clear();
    CallEachSink(m_sinks, [&](IRecordingHelperSink &s) { s.OnSetRecordingNotificationEmailNotification(result); });
}

void CRecordingHelper::OnSetMeetingRecordingResult(const KRC::KRCConfRecordingRes &res) {
    KRC_TP_OP_LOG(2, "OnSetMeetingRecordingResult") << "tracking ";
    // Only a successful result carrying an address replaces the remembered one; a success with an
    // empty address keeps it, and so does a failure.
    if (res.result == 0 && !res.recordingNotificationEmail.empty())
        m_notificationEmail = res.recordingNotificationEmail;
    // A copy, so the sinks all get the same address even if one of them changes the member from
    // its callback. After a failure this is the address kept from before.
    const std::string email = m_notificationEmail.str();
    const auto type = static_cast<RecordingRequestType>(FromKRCRecordingRequestType(res.recordingRequestType));
    CallEachSink(m_sinks, [&](IRecordingHelperSink &s) { s.OnSetMeetingRecordingResult(res.result, email, type); });
}

// Receives both the arrival of a request and its removal, told apart by isShow.
void CRecordingHelper::OnReceiveRecordingRequest(const KRC::KRCRecordingRequestInfo &info) {
    KRC_TP_OP_LOG(2, "OnReceiveRecordingRequest") << "info.show = " << info.isShow;
    // A removal only lowers the flag. The stored request stays, which lets
    // ResponseToRecordingRequest tell a request taken back from none at all, and the sinks are not
    // told.
    if (!info.isShow) {
        m_requestShown = false;
        return;
    }
    // Both members are set before the sinks run, so a sink may call ResponseToRecordingRequest
    // from inside its callback. A newer request replaces the one before it.
    m_pendingRequest = info;
    m_requestShown = true;
    const RecordingRequestInfo request = FromKRCRecordingRequestInfo(info);
    CallEachSink(m_sinks, [&](IRecordingHelperSink &s) { s.OnReceiveRecordingRequest(request); });
}

// Second step of asking the host: a non-zero result means asking is allowed, so the request goes
// out at once and the sinks hear nothing yet. Zero ends the attempt and passes the reason to the
// sinks.
void CRecordingHelper::OnCheckCanRequestCloudRecordingResult(int result, const Pmx::CStringT<char> &reason) {
    KRC_TP_OP_LOG(2, "OnCheckCanRequestCloudRecordingResult") << "tracking ";
    if (result) {
        KRC_TP_OP_LOG(2, "OnCheckCanRequestCloudRecordingResult") << "sending request to start cloud recording to host";
        if (auto core = GetKRCRecordingHelper()) core->RequestToStartCloudRecording();
        return;
    }
    const std::string text = reason.str();
    CallEachSink(m_sinks, [&](IRecordingHelperSink &s) { s.OnMeetingCloudRecordingErrorNotification(false, text); });
}

// A request that was sent is only logged, because the host's answer comes separately through
// OnReceiveResponseOfRecordingResult. Only a failure to send is reported to the sinks here.
void CRecordingHelper::OnRequestToStartCloudRecordingResult(int result, const Pmx::CStringT<char> &reason) {
    KRC_TP_OP_LOG(2, "OnRequestToStartCloudRecordingResult") << "tracking ";
    if (result) {
        KRC_TP_OP_LOG(2, "OnRequestToStartCloudRecordingResult")
            << "sended request to start cloud recording to host, waiting response";
        return;
    }
    const std::string text = reason.str();
    CallEachSink(m_sinks, [&](IRecordingHelperSink &s) { s.OnMeetingCloudRecordingErrorNotification(false, text); });
}

// Last step of asking the host. The answer uses the same text callback as the earlier failures,
// with true for approval.
void CRecordingHelper::OnReceiveResponseOfRecordingResult(KRC::KRCRequestRecordingType, int isDecline, int isTimeout) {
    KRC_TP_OP_LOG(2, "OnReceiveResponseOfRecordingResult") << "tracking ";
    bool approved = !isDecline;
    std::string reason;
    if (isDecline) reason = "declined";
    // Tested after the decline so that it wins: decline 1 and timeout 1 give false with "time
    // out", decline 1 alone gives false with "declined", and both 0 give true with an empty
    // reason.
    if (isTimeout) {
        reason = "time out";
        approved = false;
    }
    CallEachSink(m_sinks,
                 [&](IRecordingHelperSink &s) { s.OnMeetingCloudRecordingErrorNotification(approved, reason); });
}

// Turns a change of an observed value into a sink call. Names other than the three registered in
// Initialize, and notifications that do not convert to the expected value type, are ignored.
void CRecordingHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoNeedPromptStartRecordingDisclaimer") {
        const auto *kvo = KRC::AsKVO<int>(notification);
        if (!kvo) return;
        KRC_TP_OP_LOG(2, "OnNotificationReceived")
            << " oldNeed:" << kvo->GetOldValue() << ", newNeed:" << kvo->GetNewValue();
        const bool need = kvo->GetNewValue() != 0;
        CallEachSink(m_sinks, [&](IRecordingHelperSink &s) { s.OnNeedPromptStartRecordingDisclaimerUpdate(need); });
    } else if (name == "kvoMeetingRecordingInfo") {
        const auto *kvo = KRC::AsKVO<KRC::KRCMeetingRecordingInfo>(notification);
        if (!kvo) return;
        // The sinks get the value carried by the notification, not a fresh reading from the core
        // helper.
        const MeetingRecordingInfo info = FromKRCMeetingRecordingInfo(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](IRecordingHelperSink &s) { s.OnUpdateMeetingRecordingInfo(info); });
    } else if (name == "kvoRecordingPermissionInfo") {
        // Serves only as a signal; the carried value is not used. The entries also depend on the
        // recording settings, so the list is rebuilt, and where requests are not supported that
        // fails and the sinks are not called.
        if (!KRC::AsKVO<KRC::KRCRecordPermissionInfo>(notification)) return;
        std::vector<RecordPermissionInfo> permissions;
        if (GetRecoringPemissionInfo(permissions) != KRCSDKErrorSuccess) return;
        CallEachSink(m_sinks, [&](IRecordingHelperSink &s) { s.OnUpdateRecordingPermission(permissions); });
    }
}

// Looked up anew on each call, not cached. The result can be null, so callers test it and hold it
// for as long as they use it.
std::shared_ptr<KRC::IKRCParticipantHelper> CRecordingHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

// Same rule as for the participant helper: test the result for null and keep it only for the
// duration of the call.
std::shared_ptr<KRC::IKRCRecordingHelper> CRecordingHelper::GetKRCRecordingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCRecordingHelper>(m_roomID);
}

} // namespace KRCSDK
