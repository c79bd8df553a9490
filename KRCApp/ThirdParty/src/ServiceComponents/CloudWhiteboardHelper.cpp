/*
 * Passes a room's whiteboard operations to the core whiteboard helper and hands the core's reports
 * to the registered sinks. An operation looks up what it needs by room id, goes through
 * Utils::RunChecks, and only then calls the core, whose result is converted to an SDK error.
 * Reports come in by two routes: status and settings as notifications from the room's notification
 * center, the web view's state as a direct call from the core helper. Initialize has to run before
 * both directions work, since it sets the class name given to the checks and hooks up the two
 * routes.
 */
#include "ServiceComponents/CloudWhiteboardHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/KRCWhiteboardHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// The core's flags count as true for any nonzero value, so 2 reads as open just as 1 does.
CloudWhiteboardStatus CloudWhiteboardStatusFromCore(const KRC::KRCCloudWhiteboardStatus &in) {
    CloudWhiteboardStatus out;
    out.isWhiteboardOpen = in.isWhiteboardOpen != 0;
    out.shouldPromptStatus = in.shouldPromptStatus != 0;
    return out;
}

// A privilege outside its range is not cast; the field keeps what a default-constructed
// WhiteboardSettingsInfo holds. The ranges differ: 1 and 2 for sharing, 0 to 3 for initiating. A
// share privilege of 3, for instance, leaves sharePrivilege at its default while the other two
// fields are still taken over.
WhiteboardSettingsInfo WhiteboardSettingsFromCore(const KRC::KRCWhiteboardSettingsInfo &in) {
    WhiteboardSettingsInfo out;
    if (in.sharePrivilege == 1 || in.sharePrivilege == 2)
        out.sharePrivilege = static_cast<WhiteboardSharePrivilegeType>(in.sharePrivilege);
    if (in.initiatePrivilege >= 0 && in.initiatePrivilege <= 3)
        out.initiatePrivilege = static_cast<WhiteboardInitiatePrivilegeType>(in.initiatePrivilege);
    out.isLocked = in.isLocked != 0;
    return out;
}

// The web view's states 1 to 4 keep their value; anything else is none.
int32_t WebWbStateInRange(int32_t state) { return state >= 1 && state <= 4 ? state : 0; }

} // namespace

// Needs the helper to be owned by a shared_ptr already, since self comes from locking its own weak
// pointer. The core and the center are handed weak pointers, so neither registration keeps this
// helper alive.
void CCloudWhiteboardHelper::Initialize() {
    m_className = "CCloudWhiteboardHelper";
    const std::shared_ptr<CCloudWhiteboardHelper> self = GetWeakPtr().lock();
    // A failure here is only logged and the method goes on, so status and settings can still
    // arrive through the center when the core helper is absent.
    if (auto core = GetKRCWhiteboardHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCWhiteboardHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCWhiteboardHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    if (center) {
        // Both names lead to one handler, which tells them apart by comparing the same strings; a
        // name changed here must be changed in OnNotificationReceived too.
        center->AddObserver("kvoCloudWhiteboardStatus", GetWeakPtr(), &CCloudWhiteboardHelper::OnNotificationReceived);
        center->AddObserver("kvoWhiteboardSettingsInfo", GetWeakPtr(), &CCloudWhiteboardHelper::OnNotificationReceived);
    } else {
        KRC_TP_UNSAFE_NULL_UNCLOSED(this, "Initialize", "pCenter",
                           "AddObserver(KRCKVO_CloudWhiteboardStatus, GetWeakPtr(), "
                           "&CCloudWhiteboardHelper::OnNotificationReceived)");
        KRC_TP_UNSAFE_NULL_UNCLOSED(this, "Initialize", "pCenter",
                           "AddObserver(KRCKVO_WhiteboardSettingsInfo, GetWeakPtr(), "
                           "&CCloudWhiteboardHelper::OnNotificationReceived)");
    }
}

std::vector<ICloudWhiteboardHelperSink *>::iterator CCloudWhiteboardHelper::FindSink(ICloudWhiteboardHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CCloudWhiteboardHelper::AddSink(ICloudWhiteboardHelperSink *sink) {
    // The position is searched for right before each change to the list, because inserting into or
    // erasing from a vector can invalidate iterators kept from earlier.
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CCloudWhiteboardHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
}

void CCloudWhiteboardHelper::RemoveSink(ICloudWhiteboardHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CCloudWhiteboardHelper::RemoveSink] Failed to find the specified callback!",
                   SinkLineEnd::TextOnly);
}

// The result is success whatever AddSink finds, so a caller cannot learn from it that the sink was
// already registered.
KRCSDKError CCloudWhiteboardHelper::RegisterSink(ICloudWhiteboardHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// The list holds raw pointers, so a sink has to be removed here before it is destroyed; otherwise
// the next report would call through a dangling pointer.
KRCSDKError CCloudWhiteboardHelper::DeregisterSink(ICloudWhiteboardHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// ---- operations ---------------------------------------------------------------------------------

KRCSDKError CCloudWhiteboardHelper::RequestCloudWhiteboardAction(CloudWhiteboardAction action) {
    KRC_TP_OP_LOG(2, "RequestCloudWhiteboardAction") << "tracking ";
    const std::shared_ptr<KRC::IKRCWhiteboardHelper> core = GetKRCWhiteboardHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // Fetched ahead of the checks because the business-logic rule below reads the whiteboard
    // status from it. A missing context gives Failed, while a missing core helper gives
    // NotInitialized.
    const auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "RequestCloudWhiteboardAction", kMainSessions, [&](APICheckType kind) {
            // The room knows one action, closing; any other value would send a request without an action.
            if (kind == APICheckTypeParameter && action != CloudWhiteboardActionClose)
                return KRCSDKErrorInvalidParameter;
            // The status is read while the check runs, not remembered from an earlier
            // notification, so a close request with no whiteboard open ends in
            // OperationNotAllowed.
            if (kind == APICheckTypeBusinessLogic && !preMeeting->GetCloudWhiteboardStatus().isWhiteboardOpen)
                return KRCSDKErrorOperationNotAllowed;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The constant can stand in for the argument because the parameter rule has refused every
    // other action by now.
    return ConvertKRCErrorToSDKError(core->RequestCloudWhiteboardAction(KRC::KRCCloudWhiteboardActionClose));
}

KRCSDKError CCloudWhiteboardHelper::ConfirmCloudWhiteboardUserChoice(CloudWhiteboardUserChoiceType choice,
                                                                     CloudWhiteboardWebWbState state) {
    KRC_TP_OP_LOG(2, "ConfirmCloudWhiteboardUserChoice") << "tracking ";
    const std::shared_ptr<KRC::IKRCWhiteboardHelper> core = GetKRCWhiteboardHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // No rule of this operation looks at the choice or the state; unexpected values are narrowed
    // below instead of being refused.
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ConfirmCloudWhiteboardUserChoice", kInAnyMeeting, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    const auto coreChoice = choice == CloudWhiteboardUserChoiceTypeCancel
                                ? KRC::KRCCloudWhiteboardUserChoiceTypeCancel
                                : KRC::KRCCloudWhiteboardUserChoiceTypeConfirm;
    // A state of 4 goes out as 4, while 5 or -1 goes out as 0.
    const auto coreState = static_cast<KRC::KRCCloudWhiteboardWebWbState>(WebWbStateInRange(state));
    return ConvertKRCErrorToSDKError(core->ConfirmCloudWhiteboardUserChoice(coreChoice, coreState));
}

// The shared path of both privilege operations; call gets the core helper by reference and runs
// only once the lookups and checks have passed. A missing meeting context gives Failed, the other
// missing objects NotInitialized.
template <typename Call> KRCSDKError CCloudWhiteboardHelper::RunPrivilegeChange(const char *api, Call &&call) {
    KRC_TP_OP_LOG(2, api) << "tracking ";
    const std::shared_ptr<KRC::IKRCWhiteboardHelper> core = GetKRCWhiteboardHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const auto breakout = GetKRCBreakoutRoomHelper();
    if (!breakout) return KRCSDKErrorNotInitialized;
    // Only required to be there: the host test finds the room's participant list itself.
    if (!GetKRCParticipantHelper()) return KRCSDKErrorNotInitialized;
    // The lambda is asked about one kind of check at a time and answers success for kinds it has
    // no rule for. A co-host in an ordinary meeting who is not in the main session passes the
    // webinar and privilege rules and is stopped by the last one.
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, kNormalOrBOMaster, [&](APICheckType kind) {
        if (kind == APICheckTypeFeatureOption && meeting->GetMeetingInfo().isWebinar) return KRCSDKErrorNotSupported;
        if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
        if (kind == APICheckTypeBusinessLogic && !breakout->IsInMainSession()) return KRCSDKErrorNotInMainSession;
        return KRCSDKErrorSuccess;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(call(*core));
}

// A type other than the two listed is not refused but sent as 0, and the core's answer becomes the
// result. The mapping sits inside the lambda, so it happens after the checks.
KRCSDKError CCloudWhiteboardHelper::ChangeWhiteboardSharePrivilege(WhiteboardSharePrivilegeType type) {
    return RunPrivilegeChange("ChangeWhiteboardSharePrivilege", [type](KRC::IKRCWhiteboardHelper &core) {
        const int32_t value =
            type == WhiteboardSharePrivilegeTypeHostGrab || type == WhiteboardSharePrivilegeTypeAnyoneGrab
                ? static_cast<int32_t>(type)
                : 0;
        return core.ChangeWhiteboardSharePrivilege(static_cast<KRC::KRCWhiteboardSharePrivilegeType>(value));
    });
}

KRCSDKError CCloudWhiteboardHelper::ChangeWhiteboardInitiatePrivilege(WhiteboardInitiatePrivilegeType type) {
    return RunPrivilegeChange("ChangeWhiteboardInitiatePrivilege", [type](KRC::IKRCWhiteboardHelper &core) {
        // The range test relies on the enumerators from HostOnly to AllParticipants being
        // consecutive; a new type placed outside these two ends would be sent as 0.
        const int32_t value =
            type >= WhiteboardInitiatePrivilegeTypeHostOnly && type <= WhiteboardInitiatePrivilegeTypeAllParticipants
                ? static_cast<int32_t>(type)
                : 0;
        return core.ChangeWhiteboardInitiatePrivilege(static_cast<KRC::KRCWhiteboardInitiatePrivilegeType>(value));
    });
}

// ---- reports of the core helper and the contexts ------------------------------------------------

void CCloudWhiteboardHelper::OnCloudWhiteboardStatusNotification(const KRC::KRCCloudWhiteboardStatus &) {}

// Stays empty because the settings reach the sinks through kvoWhiteboardSettingsInfo; relaying
// here as well could report one change twice.
void CCloudWhiteboardHelper::OnWhiteboardSettingsNotification(const KRC::KRCWhiteboardSettingsInfo &) {}

void CCloudWhiteboardHelper::OnCloudWhiteboardWebWbStateNotification(KRC::KRCCloudWhiteboardWebWbState state,
                                                                     int errorCode) {
    // Only the state is brought into range; the error code reaches the sinks as the core gave it.
    const auto value = static_cast<CloudWhiteboardWebWbState>(WebWbStateInRange(state));
    CallEachSink(m_sinks,
                 [&](ICloudWhiteboardHelperSink &s) { s.OnCloudWhiteboardWebWbStateNotification(value, errorCode); });
}

// A null notification or a name other than the two observed ones is ignored without a call to the
// sinks.
void CCloudWhiteboardHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoCloudWhiteboardStatus") {
        const auto *kvo = KRC::AsKVO<KRC::KRCCloudWhiteboardStatus>(notification);
        // AsKVO can yield null, and the change is then dropped rather than reported with made-up
        // values.
        if (!kvo) return;
        // Converted once before the loop, so the sinks are all given the same status object.
        const CloudWhiteboardStatus status = CloudWhiteboardStatusFromCore(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](ICloudWhiteboardHelperSink &s) { s.OnCloudWhiteboardStatusNotification(status); });
    } else if (name == "kvoWhiteboardSettingsInfo") {
        const auto *kvo = KRC::AsKVO<KRC::KRCWhiteboardSettingsInfo>(notification);
        if (!kvo) return;
        const WhiteboardSettingsInfo info = WhiteboardSettingsFromCore(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](ICloudWhiteboardHelperSink &s) { s.OnWhiteboardSettingsNotification(info); });
    }
}

std::shared_ptr<KRC::IKRCBreakoutRoomHelper> CCloudWhiteboardHelper::GetKRCBreakoutRoomHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCBreakoutRoomHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCParticipantHelper> CCloudWhiteboardHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

// Callers have to test the result: the operations turn null into NotInitialized, and Initialize
// logs it.
std::shared_ptr<KRC::IKRCWhiteboardHelper> CCloudWhiteboardHelper::GetKRCWhiteboardHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWhiteboardHelper>(m_roomID);
}

} // namespace KRCSDK
