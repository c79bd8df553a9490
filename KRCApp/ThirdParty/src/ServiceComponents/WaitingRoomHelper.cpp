/*
 * Waiting-room operations become a check and a call on the room's core helper, and the core's
 * events become calls on the registered sinks. PutUsers and the other waiting-room operations go
 * through Run, which adds the test that the meeting has the feature and hands the rest to
 * CoreCommand. The check answers for one kind of precondition at a time, and the call runs only
 * once the checks have passed. Events take the opposite path and need Initialize first, since it
 * subscribes this object to the core and to the room's notification centre. The sink list is the
 * only state changed after that.
 */
#include "ServiceComponents/WaitingRoomHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "KRCSDKLog.h"
#include "KRService/KRCWaitingRoomHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// Normal meetings and their breakout rooms.
constexpr uint64_t kWaitingRoomSessions = 28;

} // namespace

// The class name is set before the early return because the operations pass it to their checks
// even when no subscription was made.
void CWaitingRoomHelper::Initialize() {
    m_className = "CWaitingRoomHelper";
    // The core takes a weak pointer to a shared owner, so a helper not held by a shared_ptr cannot
    // subscribe and leaves here without observing anything.
    const std::shared_ptr<CWaitingRoomHelper> self = GetWeakPtr().lock();
    if (!self) return;
    if (auto core = GetKRCWaitingRoomHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCWaitingRoomHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCWaitingRoomHelper()", "AddSink(GetSharedPtr())");
    // This subscription does not depend on the one above: with no core helper the on-entry setting
    // can still be observed. The name must match the one compared in OnNotificationReceived, or
    // the change is dropped there.
    if (KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID))
        center->AddObserver("kvoCanAutoIntoWaitingRoomOnEntry", GetWeakPtr(),
                            &CWaitingRoomHelper::OnNotificationReceived);
}

// Gives end() for an unregistered sink. The iterator is valid only until m_sinks changes, so
// AddSink and RemoveSink look it up anew for each call.
std::vector<IWaitingRoomHelperSink *>::iterator CWaitingRoomHelper::FindSink(IWaitingRoomHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CWaitingRoomHelper::AddSink(IWaitingRoomHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CWaitingRoomHelper::AddSink] The callback has been registered!");
}

void CWaitingRoomHelper::RemoveSink(IWaitingRoomHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CWaitingRoomHelper::RemoveSink] Failed to find the specified callback!");
}

// Success is returned whatever AddSink did with the pointer, so a caller cannot learn of a
// repeated registration from the result.
KRCSDKError CWaitingRoomHelper::RegisterSink(IWaitingRoomHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CWaitingRoomHelper::DeregisterSink(IWaitingRoomHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// The feature check is answered here and never reaches the caller's check, so a branch for that
// kind in an operation's own lambda would have no effect. Either ability of the core is enough to
// pass.
template <typename Check, typename Call>
KRCSDKError CWaitingRoomHelper::Run(const char *api, uint64_t sessions, Check &&check, Call &&call) {
    return CoreCommand(
        GetKRCWaitingRoomHelper(), m_roomID, m_className, api, sessions,
        [&](APICheckType kind, KRC::IKRCWaitingRoomHelper &core) {
            // The meeting has a waiting room (or can put participants on hold).
            if (kind == APICheckTypeFeatureOption)
                return core.IsMeetingCanPutOnHold() || core.IsWaitingRoomMeeting() ? KRCSDKErrorSuccess
                                                                                   : KRCSDKErrorWaitingRoomNotSupported;
            return check(kind, core);
        },
        call);
}

// Ids the core refuses are dropped singly and only logged, so the call can succeed for part of the
// list. With {5, 7, 9} and 7 refused, the core receives {5, 9}. Both lambdas borrow userIds by
// reference, so Run must be done with them before it returns.
KRCSDKError CWaitingRoomHelper::PutUsers(const char *api, std::vector<int> userIds, bool admit) {
    return Run(
        api, kWaitingRoomSessions,
        [&](APICheckType kind, KRC::IKRCWaitingRoomHelper &core) {
            // Only an empty input list is refused here. A list whose ids are all filtered out
            // later still reaches the core, whose answer then decides the result.
            if (kind == APICheckTypeParameter && userIds.empty()) return KRCSDKErrorInvalidParameter;
            // The host or a co-host may move users; others only while the meeting lets guests admit.
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID) && !core.IsAdmitGuestEnabled())
                return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCWaitingRoomHelper &core) {
            std::vector<int> valid;
            for (int id : userIds) {
                if (admit ? core.CanUserBePutIntoMeeting(id) : core.CanUserBePutIntoWaitingRoom(id)) {
                    valid.push_back(id);
                    continue;
                }
                if (admit)
                    KRC_TP_OP_LOG(3, api) << " user:" << id << " can not be put into meeting";
                else
                    KRC_TP_OP_LOG(3, api) << " user:" << id << " can not be put into waiting room";
            }
            KRC_TP_OP_LOG(2, api) << " valid user list size:" << valid.size();
            const int sent = admit ? core.PutUsersIntoMeeting(valid) : core.PutUsersIntoWaitingRoom(valid);
            // Only the answer 1 counts as success; any other number is converted as false.
            return ConvertKRCErrorToSDKError(sent == 1);
        });
}

KRCSDKError CWaitingRoomHelper::PutUsersIntoMeeting(std::vector<int> userIds) {
    // The size is logged before the list is moved on, since a moved-from vector no longer has a
    // dependable size.
    KRC_TP_OP_LOG(2, "PutUsersIntoMeeting") << " user list size:" << userIds.size() << " ";
    return PutUsers("PutUsersIntoMeeting", std::move(userIds), true);
}

KRCSDKError CWaitingRoomHelper::PutUsersIntoWaitingRoom(std::vector<int> userIds) {
    KRC_TP_OP_LOG(2, "PutUsersIntoWaitingRoom") << " user list size:" << userIds.size() << " ";
    return PutUsers("PutUsersIntoWaitingRoom", std::move(userIds), false);
}

// No ids are filtered here: the core picks the users itself. The privilege rule matches the one in
// PutUsers, so the two should change together.
KRCSDKError CWaitingRoomHelper::PutAllUsersIntoMeeting() {
    KRC_TP_OP_LOG(2, "PutAllUsersIntoMeeting") << "tracking ";
    return Run(
        "PutAllUsersIntoMeeting", kWaitingRoomSessions,
        [&](APICheckType kind, KRC::IKRCWaitingRoomHelper &core) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID) && !core.IsAdmitGuestEnabled())
                return KRCSDKErrorNoPrivilege;
            // With nobody in silent mode there is no one to admit, and the caller gets a no-change
            // code instead of a core call.
            if (kind == APICheckTypeBusinessLogic && !core.HasUserInSilentMode()) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCWaitingRoomHelper &core) { return ConvertKRCErrorToSDKError(core.PutAllUsersIntoMeeting() == 1); });
}

// The output is written only after the checks pass; on an error the caller's variable keeps its
// old value. Guests allowed to admit users still cannot read this setting, as only the host or a
// co-host passes.
KRCSDKError CWaitingRoomHelper::IsWaitingRoomLocked(bool &locked) {
    KRC_TP_OP_LOG(2, "IsWaitingRoomLocked") << "tracking ";
    return Run(
        "IsWaitingRoomLocked", kEverySession,
        [&](APICheckType kind, KRC::IKRCWaitingRoomHelper &) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCWaitingRoomHelper &core) {
            locked = core.IsWaitingRoomLocked() != 0;
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CWaitingRoomHelper::EnableWaitingRoomOnEntry(bool enable) {
    KRC_TP_OP_LOG(2, "EnableWaitingRoomOnEntry") << " enable:" << (enable ? 1 : 0) << " ";
    return Run(
        "EnableWaitingRoomOnEntry", kWaitingRoomSessions,
        [&](APICheckType kind, KRC::IKRCWaitingRoomHelper &core) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // The lock is tested before the current value, so a locked setting reports the lock
            // even when the requested value is already in place.
            if (core.IsWaitingRoomLocked()) return KRCSDKErrorWaitingRoomLocked;
            // The core's value is compared as 0 or 1: enable = true with a core value of 1 gives
            // no change, while 0 goes on to the call.
            if (core.IsWaitingRoomOnEntry() == (enable ? 1 : 0)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCWaitingRoomHelper &core) {
            return ConvertKRCErrorToSDKError(core.EnableWaitingRoomOnEntry(enable ? 1 : 0) == 1);
        });
}

// Unlike EnableWaitingRoomOnEntry, reading has no lock test, so the value can be read while it
// cannot be changed.
KRCSDKError CWaitingRoomHelper::IsWaitingRoomOnEntry(bool &onEntry) {
    KRC_TP_OP_LOG(2, "IsWaitingRoomOnEntry") << "tracking ";
    return Run(
        "IsWaitingRoomOnEntry", kEverySession,
        [&](APICheckType kind, KRC::IKRCWaitingRoomHelper &) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCWaitingRoomHelper &core) {
            onEntry = core.IsWaitingRoomOnEntry() != 0;
            return KRCSDKErrorSuccess;
        });
}

// The core's int is true only when it is exactly 1, as in the silent-mode flags below.
void CWaitingRoomHelper::OnUpdateAdmitGuestEnableNotification(int enabled) {
    KRC_TP_OP_LOG(2, "OnUpdateAdmitGuestEnableNotification") << "tracking ";
    CallEachSink(m_sinks, [&](IWaitingRoomHelperSink &s) { s.OnUpdateAdmitGuestEnableNotification(enabled == 1); });
}

void CWaitingRoomHelper::OnInSilentModeNotification(const KRC::KRCMTInSilentModeNot &note) {
    KRC_TP_OP_LOG(2, "OnInSilentModeNotification") << "tracking ";
    InSilentModeInfo info;
    info.isInSilentMode = note.isInSilentMode == 1;
    info.silentModeForNoHost = note.silentModeForNoHost == 1;
    info.isPutInByManual = note.isPutInByManual == 1;
    CallEachSink(m_sinks, [&](IWaitingRoomHelperSink &s) { s.OnInSilentModeNotification(info); });
}

// The notification is typed only after its name has matched, because AsKVO<int> fits the value of
// this one name.
void CWaitingRoomHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification || notification->GetName() != "kvoCanAutoIntoWaitingRoomOnEntry") return;
    auto *kvo = KRC::AsKVO<int>(notification);
    if (!kvo) return;
    const bool enabled = kvo->GetNewValue() == 1;
    CallEachSink(m_sinks, [&](IWaitingRoomHelperSink &s) { s.OnUpdateWaitingRoomOnEntryNotification(enabled); });
}

std::shared_ptr<KRC::IKRCWaitingRoomHelper> CWaitingRoomHelper::GetKRCWaitingRoomHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWaitingRoomHelper>(m_roomID);
}

} // namespace KRCSDK
