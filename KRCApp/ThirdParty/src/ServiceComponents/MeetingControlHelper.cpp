/*
 * Carries meeting control requests from the application to the room's core helper and carries the
 * core's answers and state changes back to the registered sinks. A request locks the core helper,
 * the meeting context or both, passes Utils::RunChecks with a lambda that answers for each kind of
 * check, and only then reaches the core, whose result is converted to an SDK code. News comes back
 * along two paths: direct callbacks from the core, and room notifications sorted by name in
 * OnNotificationReceived. Both end in CallEachSink over m_sinks. Initialize must run first, since
 * it connects both paths and sets the class name that RunChecks receives.
 */
#include "ServiceComponents/MeetingControlHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "ServiceComponents/KVOValue.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {
// Initialize subscribes to exactly these names, and OnNotificationReceived compares against the
// same spellings. A new observed value needs an entry here and a branch there: without the entry
// the branch is never reached, and without the branch the notification is dropped silently.
constexpr const char *kObservedNames[] = {"kvoMeetingLocked", "kvoDisplayTopBanner", "kvoFocusModeOptions",
                                          "kvoHifiMusicMode", "kvoMeetingQueryInfo", "kvoPhoneACRArchivingStatusInfo"};
// Matches the whole id exactly, case included, and an empty list gives false. RunAppOperation uses
// it to refuse ids that the meeting's current app list does not hold.
bool HasApp(const KRC::KRCSignalingAppList &list, const std::string &appId) {
    for (const KRC::KRCSignalingAppInfo &app : list.signalingApps)
        if (app.appID.str() == appId) return true;
    return false;
}
} // namespace

// Looked up by room id on each call instead of being cached, so a core helper that has gone away
// shows up as a failed lock. Callers keep the locked pointer in a local, which holds the helper
// alive until their call returns.
std::weak_ptr<KRC::IKRCMeetingControlHelper> CMeetingControlHelper::GetKRCMeetingControlHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingControlHelper>(m_roomID);
}

// Needs the object to be owned by a shared_ptr already, because both registrations hand out
// GetWeakPtr(); it therefore cannot be done from the constructor.
void CMeetingControlHelper::Initialize() {
    m_className = "CMeetingControlHelper";
    // The core is given a weak pointer, so being registered there does not prolong this helper's
    // life.
    const std::shared_ptr<CMeetingControlHelper> self = GetWeakPtr().lock();
    if (auto core = GetKRCMeetingControlHelper().lock(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCMeetingControlHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingControlHelper()", "AddSink(GetSharedPtr())");
    // Reached even when the core helper was missing above: the failure is only logged, and the
    // observers are still added if the room has a notification center.
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    if (!center) return;
    for (const char *name : kObservedNames)
        center->AddObserver(name, GetWeakPtr(), &CMeetingControlHelper::OnNotificationReceived);
}

// Clears per-meeting state only. The sinks and the registrations made by Initialize stay in place,
// so the application does not register again for the next meeting.
void CMeetingControlHelper::CleanupMeetingData() {
    m_confirmStatusOption = 0;
    m_pendingVeritorRequests.clear();
}

// Reports success whatever AddSink did, so a null or repeated sink is ignored without an error
// code; the repeat leaves a log entry.
KRCSDKError CMeetingControlHelper::RegisterSink(IMeetingControlHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Also succeeds for a null or unknown sink, which makes a second deregistration harmless to the
// caller.
KRCSDKError CMeetingControlHelper::DeregisterSink(IMeetingControlHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Compares addresses, not contents, and returns end() when the sink is absent. The iterator is
// valid only until m_sinks next changes, so use it at once.
std::vector<IMeetingControlHelperSink *>::iterator CMeetingControlHelper::FindSink(IMeetingControlHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

// Stores the bare pointer without taking ownership. The application must deregister a sink before
// destroying it, or later events would be sent through a dangling pointer.
void CMeetingControlHelper::AddSink(IMeetingControlHelperSink *sink) {
    if (!sink) return;
    // Keeps each sink in the list at most once. A second entry would deliver every event twice,
    // and RemoveSink, which erases one entry, would leave the other behind.
    if (FindSink(sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CMeetingControlHelper::AddSink] The callback has been registered! ";
        return;
    }
    m_sinks.push_back(sink);
}

void CMeetingControlHelper::RemoveSink(IMeetingControlHelperSink *sink) {
    if (!sink) return;
    const auto it = FindSink(sink);
    if (it == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CMeetingControlHelper::RemoveSink] Failed to find the specified callback! ";
        return;
    }
    // Erasing closes the gap and keeps the remaining sinks in registration order.
    m_sinks.erase(it);
}

// The lambda accepts every kind of check, so a refusal can come only from RunChecks itself, given
// the session mask. The core takes its flags as int, hence the conversion to 1 or 0.
KRCSDKError CMeetingControlHelper::ShowTopBanner(bool show) {
    KRC_TP_OP_LOG(2, "ShowTopBanner") << " show:" << (show ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ShowTopBanner", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ShowTopBanner(show ? 1 : 0));
}

// Needs no meeting context: role and meeting state are asked through Utils with the room id.
// Success means that the core took the request; the lock state itself is reported to sinks from
// the kvoMeetingLocked notification.
KRCSDKError CMeetingControlHelper::LockMeeting(bool lock) {
    KRC_TP_OP_LOG(2, "LockMeeting") << " lock:" << (lock ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "LockMeeting", kLockScenarios, [&](APICheckType kind) {
            // The lambda is called with one kind at a time and answers only for that kind. Kinds
            // it does not know fall through to success, so they never block the request.
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->LockMeeting(lock ? 1 : 0));
}

// The feature, role and meeting checks do not look at the start argument, so stopping focus mode
// is subject to the same conditions as starting it.
KRCSDKError CMeetingControlHelper::StartFocusMode(bool start) {
    KRC_TP_OP_LOG(2, "StartFocusMode") << " start:" << (start ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    // The core is tested before the context, so a room lacking both reports not initialized, while
    // one lacking only the context reports failed. The locked context also has to outlive
    // RunChecks, because the lambda reads through it.
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StartFocusMode", kNormalOrBOMaster, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && context->GetFocusModeOptions().isFocusModeEnabled == 0)
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->StartFocusMode(start ? 1 : 0));
}

// Unlike the lock and focus requests, this one has no host or cohost condition; it depends on the
// feature being allowed, on being in a meeting and on the request changing something.
KRCSDKError CMeetingControlHelper::EnableHiFiMusicMode(bool enable) {
    KRC_TP_OP_LOG(2, "EnableHiFiMusicMode") << " enable:" << (enable ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "EnableHiFiMusicMode", kInAnyMeeting, [&](APICheckType kind) {
            // Read again for each kind of check, so every answer uses the context's value at that
            // moment.
            const KRC::KRCHiFiMusicModeInfo &mode = context->GetHifiMusicMode();
            if (kind == APICheckTypeFeatureOption && mode.allowHiFiMusicMode == 0) return KRCSDKErrorNotSupported;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            // Turns the core's int into a bool before comparing. With isHiFiMusicModeEnabled at 1,
            // enable true gives true == true and returns no change, while enable false passes and
            // goes to the core.
            if ((mode.isHiFiMusicModeEnabled != 0) == enable) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->EnableHiFiMusicMode(enable ? 1 : 0));
}

// Answered from the meeting context alone, so it works without the core helper. The output is
// written only on success; after an error the caller's variable still holds its old value.
KRCSDKError CMeetingControlHelper::HasNewAppSignaling(bool &has) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "HasNewAppSignaling", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    has = context->GetHasNewAppSignaling() != 0;
    // Logged at the end, unlike in the request methods, because the value is not known until the
    // checks have passed.
    KRC_TP_OP_LOG(2, "HasNewAppSignaling") << " has:" << (has ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

// Only starts the request. The apps are not returned here; sinks receive a list through
// OnUpdateSignalingApps. With no new app signaling in the context the call is refused as not
// supported.
KRCSDKError CMeetingControlHelper::ListSignalingApps() {
    KRC_TP_OP_LOG(2, "ListSignalingApps") << "tracking ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ListSignalingApps", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && context->GetHasNewAppSignaling() == 0)
                return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ListSignalingApps());
}

// Shared body of the operations on a single app. The caller supplies the log name, the session
// mask, the text logged for an unknown app and the core method to run, so both operations apply
// the same checks and return the same error codes.
KRCSDKError CMeetingControlHelper::RunAppOperation(
    const char *name, uint64_t mask, const std::string &appId, const char *notFoundText,
    const std::function<int(KRC::IKRCMeetingControlHelper &, const Pmx::CStringT<char> &)> &call) {
    KRC_TP_OP_LOG(2, name) << " appId:" << appId << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, name, mask, [&](APICheckType kind) {
        // The id must be in the app list the context holds now. With apps "a" and "b", asking for
        // "c" logs the text and returns invalid parameter, and the core is not called.
        if (kind == APICheckTypeParameter && !HasApp(context->GetAppSignalingInfo(), appId)) {
            KRC_TP_OP_LOG(2, "operator()") << notFoundText << appId << " ";
            return KRCSDKErrorInvalidParameter;
        }
        if (kind == APICheckTypeFeatureOption && context->GetHasNewAppSignaling() == 0) return KRCSDKErrorNotSupported;
        return KRCSDKErrorSuccess;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The callable gets a plain reference to the core helper; the local shared_ptr keeps it alive
    // during the call, so the callable must not store that reference.
    return ConvertKRCErrorToSDKError(call(*core, Pmx::CStringT<char>(appId)));
}

// The users themselves reach the sinks through OnUpdateAccessedUsers; the return value covers only
// the request.
KRCSDKError CMeetingControlHelper::ListSignalingAppAccessedUsers(const std::string &appId) {
    return RunAppOperation("ListSignalingAppAccessedUsers", kInAnyMeeting, appId, ", not found app, appId:",
                           [](KRC::IKRCMeetingControlHelper &core, const Pmx::CStringT<char> &id) {
                               return core.ListSignalingAppAccessedUsers(id);
                           });
}

// Passes a different session mask from the accessed users request, so the two can be refused in
// different sessions although they share their other checks. The link is delivered through
// OnUpdateAppPermissionLink.
KRCSDKError CMeetingControlHelper::GetSignalingAppPermissionLink(const std::string &appId) {
    return RunAppOperation("GetSignalingAppPermissionLink", kEverySession, appId, " not found app, appId:",
                           [](KRC::IKRCMeetingControlHelper &core, const Pmx::CStringT<char> &id) {
                               return core.GetSignalingAppPermissionLink(id);
                           });
}

// Support is read from the meeting info and has its own error code, so the application can tell a
// missing summary feature from other unsupported operations. As with focus mode, the conditions
// are the same for starting and stopping.
KRCSDKError CMeetingControlHelper::StartMeetingSummary(bool start) {
    KRC_TP_OP_LOG(2, "StartMeetingSummary") << " start:" << (start ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StartMeetingSummary", kNormalOrBOMaster, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && context->GetMeetingInfo().isMeetingSummaryFeatureOn == 0)
                return KRCSDKErrorMeetingSummaryNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->StartMeetingSummary(start ? 1 : 0));
}

// Same pattern as the summary request, but support comes from the meeting query info, which is
// also what sinks receive when kvoMeetingQueryInfo changes.
KRCSDKError CMeetingControlHelper::StartMeetingQuery(bool start) {
    KRC_TP_OP_LOG(2, "StartMeetingQuery") << " start:" << (start ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StartMeetingQuery", kNormalOrBOMaster, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && context->GetMeetingQueryInfo().isMeetingQueryFeatureOn == 0)
                return KRCSDKErrorMeetingQueryNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->StartMeetingQuery(start ? 1 : 0));
}

// Accepts only an id that the context currently offers, so callers should take it from the latest
// query info and not keep one from earlier.
KRCSDKError CMeetingControlHelper::ChangeMeetingQueryPrivilegeSetting(int privilegeSettingID) {
    KRC_TP_OP_LOG(2, "ChangeMeetingQueryPrivilegeSetting") << " privilegeSettingID:" << privilegeSettingID << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "ChangeMeetingQueryPrivilegeSetting", kNormalOrBOMaster, [&](APICheckType kind) {
            const KRC::KRCMeetingQueryInfo &query = context->GetMeetingQueryInfo();
            switch (kind) {
            case APICheckTypeParameter: {
                // An empty offer is told apart from an unknown id. With items 1 and 3, asking for
                // 3 passes and asking for 2 gives not found; with no items, any id gives no
                // options.
                if (query.privilegeSettingItems.empty()) return KRCSDKErrorNoMeetingQueryPrivilegeOptions;
                for (const KRC::KRCPrivilegeSettingItem &item : query.privilegeSettingItems)
                    if (item.settingID == privilegeSettingID) return KRCSDKErrorSuccess;
                return KRCSDKErrorMeetingQueryPrivilegeNotFound;
            }
            case APICheckTypeFeatureOption:
                return query.isMeetingQueryFeatureOn == 0 ? KRCSDKErrorMeetingQueryNotSupported : KRCSDKErrorSuccess;
            // Permission is the query info's own flag here, not the host or cohost role that
            // guards starting and stopping the query.
            case APICheckTypePrivilege:
                return query.canChangePrivilegeSetting == 0 ? KRCSDKErrorNoPrivilege : KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic:
                return Utils::IsInMeeting(m_roomID) ? KRCSDKErrorSuccess : KRCSDKErrorNotInMeeting;
            }
            // Reached only for a kind outside the four cases, which then does not block the
            // request.
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ChangeMeetingQueryPrivilegeSetting(privilegeSettingID));
}

// Takes free text that may hold several addresses and sends only the first one found. Both log
// lines pass the address through LengthMark instead of writing it directly; keep to that in any
// new logging.
KRCSDKError CMeetingControlHelper::SetMeetingSummaryNotificationEmail(const std::string &email) {
    KRC_TP_OP_LOG(2, "SetMeetingSummaryNotificationEmail") << " email:" << LengthMark(email) << " ";
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // Declared outside the lambda and captured by reference, because the parameter check fills it
    // and the core call below uses it. Moving the split out of that check, or skipping the check,
    // would send an empty address.
    std::string address;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "SetMeetingSummaryNotificationEmail", kNormalOrBOMaster, [&](APICheckType kind) {
            switch (kind) {
            case APICheckTypeParameter: {
                const std::vector<std::string> found = Utils::SplitEmailsFromString(email);
                // Text in which no address is found, which includes whatever the splitter rejects,
                // ends here as invalid parameter. With three addresses found, the second and third
                // are dropped without an error.
                if (found.empty()) return KRCSDKErrorInvalidParameter;
                address = found.front();
                KRC_TP_OP_LOG(2, "operator()") << " realEmail:" << LengthMark(address) << " ";
                return KRCSDKErrorSuccess;
            }
            // The meeting test sits under the feature kind in this method, because the business
            // kind is used for the question whether an email has already been set.
            case APICheckTypeFeatureOption:
                return Utils::IsInMeeting(m_roomID) ? KRCSDKErrorSuccess : KRCSDKErrorNotInMeeting;
            case APICheckTypePrivilege:
                // Asks for the original host, a narrower condition than the host or cohost test
                // used to start the summary.
                return context->GetMeetingInfo().amIOriginalHost == 0 ? KRCSDKErrorNoPrivilege : KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic:
                // Once the context says an email has been set, further attempts are refused as
                // locked, whatever address they carry.
                return context->GetHasSetEmail() != 0 ? KRCSDKErrorSummaryNotificationEmailLocked : KRCSDKErrorSuccess;
            }
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The core call serves several kinds of email, so the type marks this one as the meeting
    // summary's. OnSetNotificationEmailNotification filters on the same type when the result comes
    // back.
    return ConvertKRCErrorToSDKError(
        core->SetNotificationEmail(Pmx::CStringT<char>(address), KRC::KRCNotificationEmailTypeMeetingSummary));
}

// Both parts of the note are optional. A missing part leaves the default in the converted status,
// and the sinks are called in either case.
void CMeetingControlHelper::OnUpdateLiveStreamStatus(const KRC::KRCLiveStreamStatusNOT &note) {
    KRC_TP_OP_LOG(2, "OnUpdateLiveStreamStatus") << "tracking ";
    LiveStreamStatus status;
    // has_value() is tested before Get(), so an absent field counts as false. Only the exact value
    // 1 counts as true: 0 or 2 gives false.
    status.isUnencrypted = note.unencrypted.has_value() && note.unencrypted.Get() == 1;
    if (note.liveStreamStatusInfo.has_value()) {
        status.statusInfo.isInProgress = note.liveStreamStatusInfo.Get().isInProgress == 1;
        status.statusInfo.liveChannelName = note.liveStreamStatusInfo.Get().liveChannelName.str();
    }
    CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateLiveStreamStatus(status); });
}

void CMeetingControlHelper::OnHasAppSignalingChanged(int hasNewAppSignaling) {
    KRC_TP_OP_LOG(2, "OnHasAppSignalingChanged") << "tracking ";
    CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnHasAppSignalingChanged(hasNewAppSignaling != 0); });
}

// Converted once before the loop, so every sink is given the same list in SDK types and none has
// to know the core's types.
void CMeetingControlHelper::OnUpdateSignalingApps(const KRC::KRCSignalingAppList &apps) {
    KRC_TP_OP_LOG(2, "OnUpdateSignalingApps") << "tracking ";
    const SignalingAppList list = FromKRCSignalingAppList(apps);
    CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateSignalingApps(list); });
}

void CMeetingControlHelper::OnUpdateAccessedUsers(const KRC::KRCSignalingAppAccessedUserList &users) {
    KRC_TP_OP_LOG(2, "OnUpdateAccessedUsers") << "tracking ";
    const SignalingAppAccessedUserList list = FromKRCSignalingAppAccessedUserList(users);
    CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateAccessedUsers(list); });
}

void CMeetingControlHelper::OnUpdateAppPermissionLink(const KRC::KRCSignalingAppPermissionLink &link) {
    KRC_TP_OP_LOG(2, "OnUpdateAppPermissionLink") << "tracking ";
    const SignalingAppPermissionLink converted = FromKRCSignalingAppPermissionLink(link);
    CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateAppPermissionLink(converted); });
}

// One note can cause two callbacks, the archiving status first and then the failure display. Each
// is sent only if its field is present, so a note with neither reaches no sink.
void CMeetingControlHelper::OnArchivingStatusNotification(const KRC::KRCArchivingStatusNOT &note) {
    KRC_TP_OP_LOG(2, "OnArchivingStatusNotification") << "tracking ";
    if (note.statusInfo.has_value()) {
        const bool inProgress = note.statusInfo.Get().isInProgress != 0;
        CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateArchivingStatus(inProgress); });
    }
    if (note.showArchivingFail.has_value()) {
        const bool show = note.showArchivingFail.Get() != 0;
        CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnShowArchivingFail(show); });
    }
}

// Carries two separate facts: whether the summary is on, and whether an email has been set. Any
// nonzero value counts as true for both.
void CMeetingControlHelper::OnSmartSummaryOn(int isMeetingSummaryOn, int hasSetEmail) {
    KRC_TP_OP_LOG(2, "OnSmartSummaryOn") << "tracking ";
    CallEachSink(m_sinks,
                 [&](IMeetingControlHelperSink &s) { s.OnSmartSummaryOn(isMeetingSummaryOn != 0, hasSetEmail != 0); });
}

void CMeetingControlHelper::OnSetNotificationEmailNotification(const KRC::KRCSetNotificationEmailNot &note) {
    KRC_TP_OP_LOG(2, "OnSetNotificationEmailNotification") << "tracking ";
    // Results for other kinds of email stop here, so sinks can take each call as being about the
    // summary email. The result code is passed on as received.
    if (note.emailType != KRC::KRCNotificationEmailTypeMeetingSummary) return;
    CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnSetNotificationEmailNotification(note.result); });
}

void CMeetingControlHelper::OnChangeMeetingQueryPrivilegeSettingID(int privilegeSettingID) {
    KRC_TP_OP_LOG(2, "OnChangeMeetingQueryPrivilegeSettingID") << "tracking ";
    CallEachSink(m_sinks,
                 [&](IMeetingControlHelperSink &s) { s.OnChangeMeetingQueryPrivilegeSettingID(privilegeSettingID); });
}

// Handles every name in kObservedNames. Each branch reads the new value in the type that belongs
// to its name and returns without calling a sink when NewValueOf gives null, so sinks never see a
// made-up default.
void CMeetingControlHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string name = notification->GetName();
    // These two names share a branch because both carry an int flag; the name is tested again
    // below to choose the callback.
    if (name == "kvoDisplayTopBanner" || name == "kvoMeetingLocked") {
        const int *value = NewValueOf<int>(notification);
        if (!value) return;
        const bool on = *value == 1;
        if (name == "kvoDisplayTopBanner")
            CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateIsDisplayTopBannerNotification(on); });
        else
            CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateMeetingLockStatus(on); });
    } else if (name == "kvoFocusModeOptions") {
        const auto *options = NewValueOf<KRC::KRCFocusModeOptions>(notification);
        if (!options) return;
        // Lets only 1 and 2 through and turns everything else into 0, so a status of 3 or -1
        // reaches the sinks as 0 and they need to handle just three values.
        const int status =
            options->focusModeStatus == 1 || options->focusModeStatus == 2 ? options->focusModeStatus : 0;
        const bool enabled = options->isFocusModeEnabled == 1;
        CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateFocusModeOptions(enabled, status); });
    } else if (name == "kvoHifiMusicMode") {
        const auto *mode = NewValueOf<KRC::KRCHiFiMusicModeInfo>(notification);
        if (!mode) return;
        // Both flags are true only for exactly 1, whereas the archiving branch below takes any
        // nonzero value as true. Keep the difference in mind when moving these conversions into
        // shared code.
        CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) {
            s.OnHiFiMusicModeNotification(mode->allowHiFiMusicMode == 1, mode->isHiFiMusicModeEnabled == 1);
        });
    } else if (name == "kvoMeetingQueryInfo") {
        const auto *query = NewValueOf<KRC::KRCMeetingQueryInfo>(notification);
        if (!query) return;
        const MeetingQueryInfo info = FromKRCMeetingQueryInfo(*query);
        CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateMeetingQueryInfo(info); });
    } else if (name == "kvoPhoneACRArchivingStatusInfo") {
        // Reported through its own callback, apart from the archiving status that arrives in
        // OnArchivingStatusNotification, so a sink interested in both must implement both.
        const auto *status = NewValueOf<KRC::KRCArchivingStatusInfo>(notification);
        if (!status) return;
        const bool inProgress = status->isInProgress != 0;
        CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnUpdateKaloPhoneACRArchivingStatus(inProgress); });
    }
}

} // namespace KRCSDK
