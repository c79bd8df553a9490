/*
 * Breakout-room requests in a webinar are checked against the meeting context and the core, then
 * passed to the core; the core's events are converted and handed to the application. Requests
 * fetch the core objects they need, run Utils::RunChecks with a lambda that answers by kind of
 * check, and only then act or fill their output. Events go to the registered sinks or to the
 * separate creator, admin and data receivers, and they need Initialize to have subscribed this
 * object. Three pieces of state link events with later requests: the stored session configuration,
 * the pending invitation and the room whose user list was asked for.
 */
#include "ServiceComponents/WebinarBreakoutRoomHelper.h"

#include <algorithm>

#include <climits>
#include <string>

#include <pmx/StringNumber.h>

#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "ServiceComponents/KVOValue.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCMeetingNoticeRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Used by the queries that only read state. Moves and the user-list request pass kWebinarPlaces
// instead, and leaving a room passes the value below.
constexpr uint64_t kAnyWebinarSession = 511;
constexpr uint64_t kInWebinarBreakoutRoom = 128;

// The name is the key to observe; the text is only logged when the room has no notification
// centre.
struct ObservedBreakoutName {
    const char *name;
    const char *absentText;
};
// Each name here needs its own branch in OnNotificationReceived, which ignores names it does not
// compare.
const ObservedBreakoutName kObservedBreakoutNames[] = {
    {"kvoWebinarBORList",
     "AddObserver(KRCKVO_WebinarBORList, GetWeakPtr(), &CWebinarBreakoutRoomHelper::OnNotificationReceived)"},
    {"kvoWebinarBOSessionInfo",
     "AddObserver(KRCKVO_WebinarBOSessionInfo, GetWeakPtr(), &CWebinarBreakoutRoomHelper::OnNotificationReceived)"},
};

// A breakout room id as the application names it: decimal text, nothing else. The core names rooms by 32-bit ids,
// so a number beyond them names no room (cut down, it would name another).
bool RoomIdFromText(const std::string &text, int &id) {
    if (text.empty()) return false;
    int64_t value = 0;
    // The range is tested on the 64-bit value, before the cast: 4294967297 would otherwise be cut
    // down to 1 and name that room. On failure id is left as it was.
    if (!Pmx::StringToInt64(Pmx::CStringT<char>(text), value) || value < INT32_MIN || value > INT32_MAX) return false;
    id = static_cast<int>(value);
    return true;
}

// Exactly one status passes. A session that is stopping does not count as started, so moves
// guarded by this are refused during the closing phase.
bool Started(const KRC::IKRCMeetingContext &context) {
    return context.GetWebinarBOSessionInfo().status == KRC::KRCWebinarBOSessionStatusStarted;
}

} // namespace

// Looked up for each call and not stored, so callers must test for null and keep the returned
// pointer for as long as they use the core.
std::shared_ptr<KRC::IKRCWebinarBOHelper> CWebinarBreakoutRoomHelper::GetKRCWebinarBOHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarBOHelper>(m_roomID);
}

// Subscribes to three sources independently: the breakout helper, the meeting helper and the
// notification centre. One that is absent is logged and does not stop the others. The name is set
// first because later checks pass it on.
void CWebinarBreakoutRoomHelper::Initialize() {
    m_className = "CWebinarBreakoutRoomHelper";
    const std::shared_ptr<CWebinarBreakoutRoomHelper> self = GetWeakPtr().lock();
    // An expired self takes the same logged branch as a missing core, since there is then no owner
    // from which to make the weak pointer.
    if (auto core = GetKRCWebinarBOHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCWebinarBOHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCWebinarBOHelper()", "AddSink(GetSharedPtr())");
    if (auto meeting = GetKRCMeetingHelper(); meeting && self)
        meeting->AddSink(std::weak_ptr<KRC::IKRCMeetingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // The centre is tested inside the loop so that each observation that could not be made gets
    // its own log line.
    for (const ObservedBreakoutName &observed : kObservedBreakoutNames) {
        if (center)
            center->AddObserver(observed.name, GetWeakPtr(), &CWebinarBreakoutRoomHelper::OnNotificationReceived);
        else
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter", observed.absentText);
    }
}

// The iterator, or end() when the sink is absent, holds only until m_sinks changes; both users
// pass it on at once.
std::vector<IWebinarBreakoutRoomHelperSink *>::iterator
CWebinarBreakoutRoomHelper::FindSink(IWebinarBreakoutRoomHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CWebinarBreakoutRoomHelper::AddSink(IWebinarBreakoutRoomHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "The callback has been registered!");
}

void CWebinarBreakoutRoomHelper::RemoveSink(IWebinarBreakoutRoomHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink), "Failed to find the specified callback!");
}

// The result is success even if AddSink did not add the pointer, so it says nothing about a
// repeated registration.
KRCSDKError CWebinarBreakoutRoomHelper::RegisterSink(IWebinarBreakoutRoomHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CWebinarBreakoutRoomHelper::DeregisterSink(IWebinarBreakoutRoomHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// The five role getters return this same object through different interfaces. The pointer carries
// no ownership: it is usable only while the helper lives, and null is returned when no shared
// owner exists.
IWebinarBOCreatorHelper *CWebinarBreakoutRoomHelper::GetWebinarBOCreatorHelper() {
    return GetWeakPtr().expired() ? nullptr : this;
}
IWebinarBOAdminHelper *CWebinarBreakoutRoomHelper::GetWebinarBOAdminHelper() {
    return GetWeakPtr().expired() ? nullptr : this;
}
IWebinarBOAssistantHelper *CWebinarBreakoutRoomHelper::GetWebinarBOAssistantHelper() {
    return GetWeakPtr().expired() ? nullptr : this;
}
IWebinarBOAttendeeHelper *CWebinarBreakoutRoomHelper::GetWebinarBOAttendeeHelper() {
    return GetWeakPtr().expired() ? nullptr : this;
}
IWebinarBODataHelper *CWebinarBreakoutRoomHelper::GetWebinarBODataHelper() {
    return GetWeakPtr().expired() ? nullptr : this;
}

// ---- Options and state

void CWebinarBreakoutRoomHelper::WriteToBOOptions(WebinarBOOptions &options) const {
    // Without a stored configuration the options stay untouched, so callers see whatever they
    // passed in. GetBOOptions rules this case out in its checks.
    if (!m_sessionConfig) return;
    const KRC::KRCWebinarBOSessionConfig &c = *m_sessionConfig;
    options.isPanelistCanChooseRoom = c.isLetPanelistChooseRoom != 0;
    options.isAttendeeCanChooseRoom = c.isLetAttendeeChooseRoom != 0;
    options.isParticipantCanReturnToMainSessionAtAnyTime = c.isAllowBackToMainSession != 0;
    options.isAutoJoinEnabled = c.isEnableAutoJoin != 0;
    options.maxUserCountPerRoom = c.maxUserCountPerRoom;
    // The presence of a schedule time alone turns the timer on, even when the time is 0.
    options.isBOTimerEnabled = c.sessionScheduleTime.has_value();
    options.boTimerDuration = 0;
    if (c.sessionScheduleTime.has_value()) {
        // A schedule of 30 gives 1800 seconds. A schedule of 0 falls back to the default, which is
        // taken as it is, without the multiplication by 60.
        const uint64_t seconds = c.sessionScheduleTime.Get() * 60; // minutes
        options.boTimerDuration = static_cast<int64_t>(seconds ? seconds : c.defaultSessionScheduleTime);
    }
    options.isNotifyMeWhenTimeIsUp = c.isNotifyMeWhenTimeIsUp != 0;
    options.countdownSeconds = 0;
    // An absent end time leaves 0. The listed values map to 1, 2, 3 and 5, and any other value, 60
    // for example, becomes 4, so a new value from the core would silently land there.
    if (c.autoEndTime.has_value()) {
        switch (c.autoEndTime.Get()) {
        case 10:
            options.countdownSeconds = 1;
            break;
        case 15:
            options.countdownSeconds = 2;
            break;
        case 30:
            options.countdownSeconds = 3;
            break;
        case 120:
            options.countdownSeconds = 5;
            break;
        default:
            options.countdownSeconds = 4;
            break;
        }
    }
}

KRCSDKError CWebinarBreakoutRoomHelper::GetBOOptions(WebinarBOOptions &options) {
    KRC_TP_OP_LOG(2, "GetBOOptions") << "tracking ";
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetBOOptions", kAnyWebinarSession, [&](APICheckType kind) {
            // The configuration exists only between its arrival in UpdateConfigSessionInfo and the
            // session's closing; outside that span the query fails.
            if (kind == APICheckTypeBusinessLogic && !m_sessionConfig) return KRCSDKErrorFailed;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    WriteToBOOptions(options);
    return KRCSDKErrorSuccess;
}

// A missing core is reported before any check runs, and the output is written only on success, as
// in the other queries here.
KRCSDKError CWebinarBreakoutRoomHelper::IsBOEnabled(bool &enabled) {
    auto core = GetKRCWebinarBOHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsBOEnabled", kAnyWebinarSession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    enabled = core->IsWebinarBOEnabled();
    return KRCSDKErrorSuccess;
}

KRCSDKError CWebinarBreakoutRoomHelper::IsBOStarted(bool &started) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsBOStarted", kAnyWebinarSession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    const int status = context->GetWebinarBOSessionInfo().status;
    // Two status values count as started here, while Started() accepts a single one. This query
    // can therefore say true when a move is refused because the rooms are not started.
    started = status == 2 || status == 3;
    return KRCSDKErrorSuccess;
}

KRCSDKError CWebinarBreakoutRoomHelper::IsInMainSession(bool &inMainSession) {
    auto meeting = GetKRCMeetingHelper();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsInMainSession", kAnyWebinarSession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    const KRC::KRCConfSessionType type = meeting->GetConfSessionType();
    // The backstage and the debrief session count as main session too, so a false answer means
    // that the current session is none of these three types.
    inMainSession = type == KRC::KRCConfSessionTypeWebinarMaster || type == KRC::KRCConfSessionTypeWebinarBackstage ||
                    type == KRC::KRCConfSessionTypeWebinarDebriefSession;
    return KRCSDKErrorSuccess;
}

KRCSDKError CWebinarBreakoutRoomHelper::GetBOStatus(BO_STATUS &status) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetBOStatus", kAnyWebinarSession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    const int value = context->GetWebinarBOSessionInfo().status;
    // Status values from 4 up are folded to 1: 3 stays 3, while 6 becomes 1. The status event in
    // OnNotificationReceived uses the same mapping, and the two must agree for queries and events
    // to match.
    status = static_cast<BO_STATUS>(value < 4 ? value : 1);
    return KRCSDKErrorSuccess;
}

// ---- Moves

KRCSDKError CWebinarBreakoutRoomHelper::StopBreakoutRooms() {
    KRC_TP_OP_LOG(2, "StopBreakoutRooms") << "tracking ";
    auto core = GetKRCWebinarBOHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // The lambda dereferences core and context without testing them, which relies on the early
    // returns above and on both shared pointers being held until the call ends.
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StopBreakoutRooms", kWebinarPlaces, [&](APICheckType kind) {
            if (kind == APICheckTypePrivilege && !core->CanIManageWebinarBO())
                return KRCSDKErrorCannotManageBreakoutRooms;
            if (kind == APICheckTypeBusinessLogic && !Started(*context)) return KRCSDKErrorBreakoutRoomsNotStarted;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->CloseAllWebinarBOR());
}

// Joins a room chosen by id. The lambda is more than a test: its parameter step fills id and room,
// which the business step and the final call then use, so the parameter step must run first.
KRCSDKError CWebinarBreakoutRoomHelper::JoinBreakoutRoom(const std::string &sessionBID) {
    KRC_TP_OP_LOG(2, "JoinBreakoutRoom") << " sessionBID:" << sessionBID << " ";
    auto core = GetKRCWebinarBOHelper();
    auto participants = GetKRCParticipantHelper();
    if (!core || !participants) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    // The locked list must stay in scope for the whole function, because myself is a plain pointer
    // obtained from it.
    auto list = participants->GetCurrentConfParticipantList().lock();
    const KRC::KRCParticipant *myself = list ? list->Myself() : nullptr;
    if (!context || !myself) return KRCSDKErrorFailed;
    int id = 0;
    KRC::KRCNewBOInfo room;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "JoinBreakoutRoom", kWebinarPlaces, [&](APICheckType kind) {
            switch (kind) {
            case APICheckTypeParameter:
                if (!RoomIdFromText(sessionBID, id)) return KRCSDKErrorInvalidParameter;
                return core->GetRoomInfo(id, room) ? KRCSDKErrorSuccess : KRCSDKErrorBreakoutRoomNotFound;
            case APICheckTypeFeatureOption:
                // This test is what makes the Get() in the business step valid; a participant
                // without breakout data must be stopped here.
                return myself->webinarBOUserInfo.has_value() ? KRCSDKErrorSuccess : KRCSDKErrorFeatureDisabled;
            case APICheckTypePrivilege:
                return core->CanIChooseBORoom() ? KRCSDKErrorSuccess : KRCSDKErrorWebinarBreakoutJoinNotAllowed;
            case APICheckTypeBusinessLogic: {
                if (!Started(*context)) return KRCSDKErrorBreakoutRoomsNotStarted;
                const KRC::KRCWebinarBOUserInfo &mine = myself->webinarBOUserInfo.Get();
                // Being in the room already is reported as no change, ahead of the capacity test,
                // so a full room that the user is in does not give the full error.
                if (mine.joinedRoomID == id) return KRCSDKErrorNoChange;
                // The assigned room skips the capacity limit. With a limit of 10 and 10 users
                // inside, the assigned user may still join, while anyone else is told that the
                // room is full.
                if (id == mine.assignedRoomID) return KRCSDKErrorSuccess;
                if (room.userCount < context->GetWebinarBOSessionInfo().config.maxUserCountPerRoom)
                    return KRCSDKErrorSuccess;
                return KRCSDKErrorBreakoutRoomFull;
            }
            default:
                return KRCSDKErrorSuccess;
            }
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->JoinWebinarBOR(id));
}

// Accepting leaves the breakout room and declining makes no core call, but both use up the
// invitation. Only an invitation to the main session can be answered here.
KRCSDKError CWebinarBreakoutRoomHelper::ResponseHostInviteToMainSession(bool accept) {
    auto core = GetKRCWebinarBOHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "ResponseHostInviteToMainSession", kWebinarPlaces, [&](APICheckType kind) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Started(*context)) return KRCSDKErrorBreakoutRoomsNotStarted;
            // 0 marks an invitation to the main session, as set by Invite. A room id, or the -1
            // left by an earlier answer, is refused.
            return m_pendingInvitation == 0 ? KRCSDKErrorSuccess : KRCSDKErrorWebinarBreakoutJoinNotAllowed;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Cleared before the core is asked to leave, so a second answer is refused even when leaving
    // fails.
    m_pendingInvitation = -1;
    return accept ? ConvertKRCErrorToSDKError(core->LeaveWebinarBOR()) : KRCSDKErrorSuccess;
}

// Joins the assigned room without a capacity test, in line with the exemption that room has in the
// overload taking an id.
KRCSDKError CWebinarBreakoutRoomHelper::JoinBreakoutRoom() {
    KRC_TP_OP_LOG(2, "JoinBreakoutRoom") << "tracking ";
    auto core = GetKRCWebinarBOHelper();
    auto participants = GetKRCParticipantHelper();
    if (!core || !participants) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    auto list = participants->GetCurrentConfParticipantList().lock();
    const KRC::KRCParticipant *myself = list ? list->Myself() : nullptr;
    if (!context || !myself) return KRCSDKErrorFailed;
    // Tested ahead of RunChecks because the record is read on the next line; a user without
    // breakout data gets this error before any session check.
    if (!myself->webinarBOUserInfo.has_value()) return KRCSDKErrorFeatureDisabled;
    // A copy, so that the checks and the final join use the same assigned id even if the
    // participant's record changes in between.
    const KRC::KRCWebinarBOUserInfo mine = myself->webinarBOUserInfo.Get();
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "JoinBreakoutRoom", kWebinarPlaces, [&](APICheckType kind) {
            KRC::KRCNewBOInfo room;
            // An assigned id that the core does not know, which includes having no usable
            // assignment, is reported as joining not allowed and not as a missing room.
            if (kind == APICheckTypeParameter && !core->GetRoomInfo(mine.assignedRoomID, room))
                return KRCSDKErrorWebinarBreakoutJoinNotAllowed;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Started(*context)) return KRCSDKErrorBreakoutRoomsNotStarted;
            return mine.joinedRoomID == mine.assignedRoomID ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->JoinWebinarBOR(mine.assignedRoomID));
}

KRCSDKError CWebinarBreakoutRoomHelper::LeaveBreakoutRoom() {
    auto core = GetKRCWebinarBOHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "LeaveBreakoutRoom", kInWebinarBreakoutRoom, [&](APICheckType kind) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // Being in a room is tested first, so that a user outside one is told that and not
            // that leaving is forbidden.
            if (!core->AmIInWebinarBO()) return KRCSDKErrorNotInBreakoutRoom;
            return core->CanILeaveWebinarBO() ? KRCSDKErrorSuccess : KRCSDKErrorLeaveBreakoutRoomNotAllowed;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->LeaveWebinarBOR());
}

// Only reports whether returning is possible; LeaveBreakoutRoom asks the core for its own decision
// and does not use this answer.
KRCSDKError CWebinarBreakoutRoomHelper::IsCanReturnMainSession(bool &canReturn) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsCanReturnMainSession", kAnyWebinarSession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    const KRC::KRCWebinarBOSessionInfo &info = context->GetWebinarBOSessionInfo();
    // Any one ground is enough: being host or co-host, the session's option, a session that is
    // stopping, or an unanswered invitation to the main session. The option is read from the
    // context, since m_sessionConfig may lack the latest values.
    canReturn = Utils::AmIHostOrCohost(m_roomID) || info.config.isAllowBackToMainSession != 0 ||
                info.status == KRC::KRCWebinarBOSessionStatusStopping || m_pendingInvitation == 0;
    return KRCSDKErrorSuccess;
}

KRCSDKError CWebinarBreakoutRoomHelper::GetBOUserStatus(BO_USER_STATUS &status) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetBOUserStatus", kAnyWebinarSession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Switching and leaving still count as being in a breakout room. Joining falls to the default
    // and counts as the main session until the state says that the user is inside.
    switch (context->GetWebinarBOSessionInfo().localState) {
    case KRC::KRCWebinarBOSessionLocalStateUndefined:
        status = BO_USER_STATUS_UNKNOWN;
        break;
    case KRC::KRCWebinarBOSessionLocalStateInSub:
    case KRC::KRCWebinarBOSessionLocalStateSwitchingSub:
    case KRC::KRCWebinarBOSessionLocalStateLeavingSub:
        status = BO_USER_STATUS_IN_BREAKOUT_ROOM;
        break;
    default:
        status = BO_USER_STATUS_IN_MAIN_SESSION;
        break;
    }
    return KRCSDKErrorSuccess;
}

KRCSDKError CWebinarBreakoutRoomHelper::GetBreakoutRoomList(std::vector<BreakoutRoomInfo> &rooms) {
    auto core = GetKRCWebinarBOHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetBreakoutRoomList", kAnyWebinarSession, [&](APICheckType kind) {
            // The list is open only to users who may choose a room; for others the output keeps
            // its old content.
            if (kind == APICheckTypePrivilege && !core->CanIChooseBORoom()) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    const std::vector<KRC::KRCNewBOInfo> &list = context->GetWebinarBORList();
    rooms = ConvertList<BreakoutRoomInfo, KRC::KRCNewBOInfo>(list.begin(), list.end());
    return KRCSDKErrorSuccess;
}

// Only starts the request: the users arrive later through OnWebinarBOListRoomUsersMetaInfoRes. The
// result tells whether the subscription was accepted, not who is in the room.
KRCSDKError CWebinarBreakoutRoomHelper::GetBreakoutRoomUserList(const std::string &sessionBID) {
    KRC_TP_OP_LOG(2, "GetBreakoutRoomUserList") << "tracking ";
    auto core = GetKRCWebinarBOHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    int id = 0;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetBreakoutRoomUserList", kWebinarPlaces, [&](APICheckType kind) {
            KRC::KRCNewBOInfo room;
            if (kind == APICheckTypeParameter) {
                if (!RoomIdFromText(sessionBID, id)) return KRCSDKErrorInvalidParameter;
                return core->GetRoomInfo(id, room) ? KRCSDKErrorSuccess : KRCSDKErrorBreakoutRoomNotFound;
            }
            if (kind == APICheckTypeFeatureOption && !core->CanIChooseBORoom()) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !Started(*context)) return KRCSDKErrorBreakoutRoomsNotStarted;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Stored before subscribing, because the answer carries no room id and may look this one up as
    // soon as it arrives. One room is remembered at a time, so a newer request replaces it.
    m_subscribedRoom = id;
    return ConvertKRCErrorToSDKError(core->SubscribeWebinarBORUsersChange(id));
}

// ---- Events

bool CWebinarBreakoutRoomHelper::UpdateConfigSessionInfo(const KRC::KRCWebinarBOSessionConfig &config) {
    auto core = GetKRCWebinarBOHelper();
    // The first configuration is taken in any state, so options can be read before the rooms open.
    // Later ones replace it only while the core reports the rooms as started. False means that
    // nothing was stored and no options event is due.
    if (!core || (m_sessionConfig && !core->IsBOStarted())) return false;
    m_sessionConfig = std::make_shared<KRC::KRCWebinarBOSessionConfig>(config);
    return true;
}

// Handles both observed names. A session change may produce several events in a fixed order:
// options, status, end timer, then countdown.
void CWebinarBreakoutRoomHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoWebinarBORList") {
        const auto *list = NewValueOf<std::vector<KRC::KRCNewBOInfo>>(notification);
        if (!list) return;
        const std::vector<BreakoutRoomInfo> rooms =
            ConvertList<BreakoutRoomInfo, KRC::KRCNewBOInfo>(list->begin(), list->end());
        if (m_pCreatorEvent)
            m_pCreatorEvent->OnBORoomInfoListChanged(rooms);
        else
            KRC_TP_UNSAFE_NULL(this, "OnNotificationReceived", "m_pCreatorEvent",
                               "OnBORoomInfoListChanged(ConvertList<BreakoutRoomInfo>(webinarBORList))");
        return;
    }
    if (name != "kvoWebinarBOSessionInfo") return;
    const auto *info = NewValueOf<KRC::KRCWebinarBOSessionInfo>(notification);
    if (!info) return;
    // The options are built from the configuration just stored, so the event and a later
    // GetBOOptions agree.
    if (UpdateConfigSessionInfo(info->config)) {
        KRC_TP_OP_LOG(2, "OnNotificationReceived") << "update config session info, notify sinks ";
        WebinarBOOptions options;
        WriteToBOOptions(options);
        if (m_pCreatorEvent)
            m_pCreatorEvent->OnBOOptionsNotification(options);
        else
            KRC_TP_UNSAFE_NULL(this, "OnNotificationReceived", "m_pCreatorEvent", "OnBOOptionsNotification(options)");
    }
    // Sent for each session change, whether or not the configuration was taken and before the
    // context is looked up, so a missing context costs only the timer events.
    const auto status = static_cast<BO_STATUS>(info->status < 4 ? info->status : 1);
    ForEachSink([&](IWebinarBreakoutRoomHelperSink &s) { s.OnBOStatusChanged(status); });
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return;
    // One reading of the clock serves both timers, which keeps their remaining times consistent
    // with each other.
    const Pmx::Time now = Pmx::Time::Now();
    if (context->GetWebinarBOEndTimeStamp().has_value()) {
        // Time left until the end: 90 for an end 90 seconds ahead, and negative once the end has
        // passed by a second or more, as nothing clamps it. The end timer goes to the admin
        // receiver, whereas the countdown below goes to the sinks.
        const int64_t remaining = (context->GetWebinarBOEndTimeStamp().Get() - now).InSeconds();
        if (m_pAdminEvent)
            m_pAdminEvent->OnBOEndTimerUpdate(remaining);
        else
            KRC_TP_UNSAFE_NULL(this, "OnNotificationReceived", "m_pAdminEvent",
                               "OnBOEndTimerUpdate(remainingScheduleSeconds)");
    }
    if (context->GetWebinarBOCountDownEndTimeStamp().has_value()) {
        const int64_t remaining = (context->GetWebinarBOCountDownEndTimeStamp().Get() - now).InSeconds();
        ForEachSink([&](IWebinarBreakoutRoomHelperSink &s) { s.OnBOStopCountdown(remaining); });
    }
}

// Common end of the three invitation events. Room id 0 stands for the main session and any other
// id for a breakout room: 7 stores 7 and invites to that room, 0 stores 0 and invites back.
void CWebinarBreakoutRoomHelper::Invite(const KRC::KRCNewBOInfo &room) {
    if (room.BORoomID != 0) {
        // Set before the sinks are called, here and for the main session, so that a sink can
        // answer from inside its callback. A room invitation also replaces a pending return, which
        // can then no longer be answered.
        m_pendingInvitation = room.BORoomID;
        const BreakoutRoomInfo converted = convert<BreakoutRoomInfo, KRC::KRCNewBOInfo>(room);
        ForEachSink([&](IWebinarBreakoutRoomHelperSink &s) { s.OnHostInviteJoinBO(std::string(), converted); });
        return;
    }
    m_pendingInvitation = 0;
    ForEachSink([](IWebinarBreakoutRoomHelperSink &s) { s.OnHostInviteReturnToMainSession(); });
}

// An opening without a target room is no invitation and leaves a pending one as it was.
void CWebinarBreakoutRoomHelper::OnWebinarBOOpened(const KRC::KRCWebinarBOSessionOpenNot &note) {
    if (note.targetRoom.has_value()) Invite(note.targetRoom.Get());
}

void CWebinarBreakoutRoomHelper::OnWebinarBOHostInvited(const KRC::KRCWebinarBOHostInviteNot &note) {
    Invite(note.targetRoom);
}

// The sync can carry an invitation just as the opening does, and it is then announced in the same
// way.
void CWebinarBreakoutRoomHelper::OnWebinarBOSessionSync(const KRC::KRCWebinarBOSessionSyncNot &note) {
    if (note.targetRoom.has_value()) Invite(note.targetRoom.Get());
}

// Dropping the configuration makes GetBOOptions fail from here on and lets the next session's
// first configuration be taken without the started test.
void CWebinarBreakoutRoomHelper::OnWebinarBOSessionClosed(const KRC::KRCWebinarBOSessionClosedNot &) {
    m_sessionConfig.reset();
}

void CWebinarBreakoutRoomHelper::OnWebinarBOLocalStateChanged(
    const KRC::KRCWebinarBOSessionLocalStateChangedNot &note) {
    const auto state = note.sessionInfo.localState;
    // Moving from one room to another is announced as a join, just like entering from the main
    // session; the remaining states raise no event here.
    if (state == KRC::KRCWebinarBOSessionLocalStateJoiningSub ||
        state == KRC::KRCWebinarBOSessionLocalStateSwitchingSub)
        ForEachSink([](IWebinarBreakoutRoomHelperSink &s) { s.OnBOStartJoin(); });
}

// Goes only to the admin receiver; with none set, the event is logged and lost, not kept for
// later.
void CWebinarBreakoutRoomHelper::OnWebinarBOTimeUp() {
    if (m_pAdminEvent)
        m_pAdminEvent->OnBOTimeIsUpNotification();
    else
        KRC_TP_UNSAFE_NULL(this, "OnWebinarBOTimeUp", "m_pAdminEvent", "OnBOTimeIsUpNotification()");
}

// Answers the request made by GetBreakoutRoomUserList, using the room id saved there. If the core
// no longer knows that room, no list is delivered, but the subscription is still ended below.
void CWebinarBreakoutRoomHelper::OnWebinarBOListRoomUsersMetaInfoRes(const std::vector<int> &uniqueJoinIndexes) {
    auto core = GetKRCWebinarBOHelper();
    if (!core) return;
    KRC::KRCNewBOInfo room;
    if (core->GetRoomInfo(m_subscribedRoom, room)) {
        BreakoutRoomUserList info;
        info.sessionBID = std::to_string(room.BORoomID);
        // The count comes from the core's room record and the list from this answer, so the two
        // need not have the same size.
        info.userCount = room.userCount;
        info.userList = uniqueJoinIndexes;
        if (m_pDataEvent)
            m_pDataEvent->OnGetBreakoutRoomUserList(info);
        else
            KRC_TP_UNSAFE_NULL(this, "OnWebinarBOListRoomUsersMetaInfoRes", "m_pDataEvent",
                               "OnGetBreakoutRoomUserList(info)");
    }
    // One list per request: the subscription ends with its first answer.
    if (m_subscribedRoom != 0) {
        core->UnSubscribeWebinarBORUsersChange();
        m_subscribedRoom = 0;
    }
}

// Passed on only while the user is inside a breakout room; updates that arrive in the main
// session, or while joining, switching or leaving, are dropped.
void CWebinarBreakoutRoomHelper::OnUpdateMeetingInfoNotification(const KRC::KRCUpdatedMeetingInfoNot &note) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context || context->GetWebinarBOSessionInfo().localState != KRC::KRCWebinarBOSessionLocalStateInSub) return;
    const MeetingInfo info = FromKRCMeetingInfo(note.meetingInfo);
    ForEachSink([&](IWebinarBreakoutRoomHelperSink &s) { s.OnBOMeetingInfoUpdated(info); });
}

std::shared_ptr<KRC::IKRCMeetingHelper> CWebinarBreakoutRoomHelper::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCParticipantHelper> CWebinarBreakoutRoomHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

} // namespace KRCSDK
