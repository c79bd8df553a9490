/*
 * Carries out the breakout room operations of one room by putting each request through checks and
 * then handing it to the core's breakout room helper. Most methods go through Operation, which
 * fetches the core helper, has Utils::RunChecks ask the method's check lambda about parameters,
 * privilege and business logic, and runs the action if nothing objects. Locals captured by
 * reference carry what a check finds, such as a room record, over to the action. The options set
 * before the start live in m_configSessionInfo and reach the core when the rooms are opened.
 * Initialize must run while a shared_ptr owns the object, because the core and the notification
 * centre are given weak pointers to it.
 */
#include "ServiceComponents/BreakoutRoomHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "Util/KRCNotificationCenter.h"

namespace KRCSDK {

namespace {

using CoreBO = KRC::IKRCBreakoutRoomHelper;

// Scenario masks: no breakout rooms running; running (main session or a breakout room); the room in a breakout room.
constexpr uint64_t kBeforeStart = kNormalMeetingOnly;
// The masks are sets of session bits joined with OR, so an operation can be open in more than one
// scenario: 24 is 8 for the main session plus 16 for a breakout room.
constexpr uint64_t kRunning = SessionBit(KRC::KRCConfSessionTypeBOMaster) | SessionBit(KRC::KRCConfSessionTypeBOInBO);
constexpr uint64_t kInBreakoutRoom = SessionBit(KRC::KRCConfSessionTypeBOInBO);
// Pins the numeric masks at compile time: if a session type is renumbered, the build stops here
// instead of operations silently opening in other scenarios. 511 is nine bits set, 0 to 8.
static_assert(kBeforeStart == 4 && kRunning == 24 && kInBreakoutRoom == 16 && kEverySession == 511);

// The shared tests of the checks.
KRCSDKError ManageTest(CoreBO &core) {
    return core.CanManageBO() ? KRCSDKErrorSuccess : KRCSDKErrorCannotManageBreakoutRooms;
}
// Mirror image of StartedTest: operations that prepare rooms use this one, operations on running
// rooms use the other. Each has its own error code, so a caller can tell which way the state was
// wrong.
KRCSDKError NotStartedTest(CoreBO &core) {
    return core.IsBOStarted() ? KRCSDKErrorBreakoutRoomsStarted : KRCSDKErrorSuccess;
}
KRCSDKError StartedTest(CoreBO &core) {
    return core.IsBOStarted() ? KRCSDKErrorSuccess : KRCSDKErrorBreakoutRoomsNotStarted;
}
KRCSDKError InRoomTest(CoreBO &core) {
    // Status 2 alone counts as being in a room. GetBOUserStatus also passes on 1 and 3, and with
    // either of those this test fails.
    return core.GetBreakoutSessionInfo().userStatus == 2 ? KRCSDKErrorSuccess : KRCSDKErrorNotInBreakoutRoom;
}

// For plain queries. The call still goes through RunChecks with its mask and still needs the core
// helper; just the method's own tests are left out.
KRCSDKError NoChecks(APICheckType, CoreBO &) { return KRCSDKErrorSuccess; }

// Checks that only manage and, for the business logic, one more test.
auto ManageAnd(KRCSDKError (*business)(CoreBO &)) {
    // The function pointer is captured by value, so the returned closure stays valid after
    // ManageAnd has returned. Kinds other than privilege and business logic pass.
    return [business](APICheckType kind, CoreBO &core) {
        if (kind == APICheckTypePrivilege) return ManageTest(core);
        if (kind == APICheckTypeBusinessLogic) return business(core);
        return KRCSDKErrorSuccess;
    };
}

// The front half of a user's GUID for a log line.
std::string FrontHalf(const std::string &guid) { return guid.substr(0, guid.size() / 2) + "..."; }
// Lets a log line show that a text was given, and how long it was, without its content: "Room A"
// gives " length:6", an empty text gives nothing. The size counts bytes, so a name outside ASCII
// shows more than its characters.
std::string LengthOf(const std::string &text) {
    return text.empty() ? std::string() : " length:" + std::to_string(text.size());
}

// Builds the record that the core calls take as argument. Callers fill in just what a call needs:
// an ID and name for a rename, a user alone for a help request. The GUIDs are taken by value so
// that they can be moved into the record.
KRC::KRCBreakoutRoomInfo Room(const std::string &id, const std::string &name, std::vector<std::string> guids = {}) {
    KRC::KRCBreakoutRoomInfo room;
    room.breakoutID = id;
    room.breakoutName = name;
    for (std::string &guid : guids)
        room.userGuids.emplace_back(std::move(guid));
    // Without the third argument the loop has nothing to do and the record carries no users.
    return room;
}

} // namespace

// Makes three registrations that don't depend on each other: a missing core helper, meeting helper
// or notification centre is logged and the remaining ones are still tried.
void CBreakoutRoomHelper::Initialize() {
    m_className = "CBreakoutRoomHelper";
    // The lock succeeds only once a shared_ptr owns this object, which is why the work can't be
    // done in the constructor. Without an owner, self is null and both sink registrations are
    // logged as failed.
    const std::shared_ptr<CBreakoutRoomHelper> self = GetWeakPtr().lock();
    if (auto core = GetKRCBreakoutRoomHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCBreakoutRoomHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCBreakoutRoomHelper()", "AddSink(GetSharedPtr())");
    // The sink is passed as a weak pointer, so this registration doesn't keep the helper alive.
    if (auto meeting = GetKRCMeetingHelper(); meeting && self)
        meeting->AddSink(std::weak_ptr<KRC::IKRCMeetingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingHelper()", "AddSink(GetSharedPtr())");
    // Changes of the breakout session info arrive through this observer in OnNotificationReceived,
    // apart from the two sink interfaces above.
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    if (center)
        center->AddObserver("kvoBreakoutSessionInfo", GetWeakPtr(), &CBreakoutRoomHelper::OnNotificationReceived);
    else
        KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter",
                           "AddObserver(KRCKVO_BreakoutSessionInfo, GetWeakPtr(), "
                           "&CBreakoutRoomHelper::OnNotificationReceived)");
}

// Common path of the operations. A missing core helper ends the call before any check is asked,
// and any checked result other than success is returned unchanged without running the action.
KRCSDKError CBreakoutRoomHelper::Operation(const char *api, uint64_t mask, const Check &check, const Action &action) {
    // The local shared_ptr keeps the core helper alive through the checks and the action, which
    // both receive it as a plain reference. They must not keep that reference after the call.
    const std::shared_ptr<CoreBO> core = GetKRCBreakoutRoomHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // The check may be asked once per kind, so it has to answer success for the kinds it has no
    // opinion on. What it stores in the caller's locals is there for the action.
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, api, mask, [&](APICheckType kind) { return check(kind, *core); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return action(*core);
}

// Searches the main session's breakout list. The result is null when the participant helper is
// missing, the list has expired or nobody has this GUID.
KRC::KRCParticipant *CBreakoutRoomHelper::ParticipantByGuid(const Pmx::CStringT<char> &userGUID) const {
    auto participants = GetKRCParticipantHelper();
    const auto list =
        participants ? participants->GetParticipantList(KRC::KRCParticipantListTypeBOMaster).lock() : nullptr;
    // The pointer belongs to the list, and the local hold on the list ends here. Use it at once
    // and look the user up again later, as the checks of MoveUserToRunningBO do.
    return list ? list->ParticipantByUserGUID(userGUID) : nullptr;
}

// ---- registration and roles -------------------------------------------------------------------------------------

std::vector<IBreakoutRoomHelperSink *>::iterator CBreakoutRoomHelper::FindSink(IBreakoutRoomHelperSink *sink) {
    // Gives end() for an unknown sink. The iterator is good only until m_sinks changes, so search
    // again for each change.
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CBreakoutRoomHelper::AddSink(IBreakoutRoomHelperSink *sink) {
    // The search result tells the shared function whether the sink is already in the list; the
    // text is the message for that case.
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CBreakoutRoomHelper::AddSink] The callback has been registered!");
}

void CBreakoutRoomHelper::RemoveSink(IBreakoutRoomHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CBreakoutRoomHelper::RemoveSink] Failed to find the specified callback!");
}

// Reports success whatever AddSink found, so a caller can't learn from the result that the sink
// was already registered. DeregisterSink does the same for a sink that isn't in the list.
KRCSDKError CBreakoutRoomHelper::RegisterSink(IBreakoutRoomHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CBreakoutRoomHelper::DeregisterSink(IBreakoutRoomHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// The five role getters hand out this same object under different interfaces, or null when no
// shared_ptr owns it any more. Getting one proves no role: the privilege is tested in each
// operation that needs it. The returned pointer doesn't extend the helper's life.
IBOCreatorHelper *CBreakoutRoomHelper::GetBOCreatorHelper() { return GetWeakPtr().lock() ? this : nullptr; }
IBOAdminHelper *CBreakoutRoomHelper::GetBOAdminHelper() { return GetWeakPtr().lock() ? this : nullptr; }
IBOAssistantHelper *CBreakoutRoomHelper::GetBOAssistantHelper() { return GetWeakPtr().lock() ? this : nullptr; }
IBOAttendeeHelper *CBreakoutRoomHelper::GetBOAttendeeHelper() { return GetWeakPtr().lock() ? this : nullptr; }
IBODataHelper *CBreakoutRoomHelper::GetBODataHelper() { return GetWeakPtr().lock() ? this : nullptr; }

// ---- queries of the helper itself -------------------------------------------------------------------------------

KRCSDKError CBreakoutRoomHelper::IsBOEnabled(bool &enabled) {
    // The answer comes from the meeting context, not from the breakout core helper, so this method
    // calls RunChecks itself instead of going through Operation.
    const auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsBOEnabled", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    const KRC::KRCMeetingInfo &info = context->GetMeetingInfo();
    const Pmx::OptionalField<int64_t> &option = info.scheduleOption;
    // Needs a meeting that is no webinar and bit 42 of the schedule option. A value of
    // 4398046511104 shifted right by 42 leaves 1, so breakout rooms are enabled; an absent option
    // gives false, and has_value must come first because it guards Get. The cast makes the shift
    // unsigned.
    enabled = !info.isWebinar && option.has_value() && ((static_cast<uint64_t>(option.Get()) >> 42) & 1u) != 0;
    return KRCSDKErrorSuccess;
}

KRCSDKError CBreakoutRoomHelper::IsBOStarted(bool &started) {
    return Operation("IsBOStarted", kEverySession, NoChecks, [&](CoreBO &core) {
        started = core.IsBOStarted() != 0;
        return KRCSDKErrorSuccess;
    });
}

KRCSDKError CBreakoutRoomHelper::IsInMainSession(bool &inMain) {
    return Operation("IsInMainSession", kEverySession, NoChecks, [&](CoreBO &core) {
        // Exactly 1 means yes and any other value means no, whereas IsBOStarted above takes every
        // nonzero value as yes.
        inMain = core.IsInMainSession() == 1;
        return KRCSDKErrorSuccess;
    });
}

KRCSDKError CBreakoutRoomHelper::GetBOStatus(BO_STATUS &status) {
    return Operation("GetBOStatus", kEverySession, NoChecks, [&](CoreBO &core) {
        const int value = core.GetBreakoutSessionInfo().status;
        // Values outside 1 to 4 fall back to 0, so a number the core might add later can't become
        // an undefined BO_STATUS: 4 stays 4, 5 and -1 become 0.
        status = static_cast<BO_STATUS>(value >= 1 && value <= 4 ? value : 0);
        return KRCSDKErrorSuccess;
    });
}

// ---- creator ----------------------------------------------------------------------------------------------------

KRCSDKError CBreakoutRoomHelper::CreateBreakoutRooms(int count, BO_ASSIGN_PARTICIPANTS_TYPE type) {
    KRC_TP_OP_LOG(2, "CreateBreakoutRooms") << " count:" << count << ", type:" << static_cast<int>(type) << " ";
    // The state and the room limit are tested under business logic because they depend on the
    // core's current session info; the parameter check needs nothing but the type, which must be
    // 0, 1 or 2.
    return Operation(
        "CreateBreakoutRooms", kBeforeStart,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter && (type < 0 || type > 2)) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (core.IsBOStarted()) {
                KRC_TP_OP_LOG(3, "operator()") << " cannot create bo when bo already started or stopping, current bo "
                                                  "status:"
                                               << core.GetBreakoutSessionInfo().status << " ";
                return KRCSDKErrorInvalidBreakoutRoomCount;
            }
            // The limit is inclusive: with a maximum of 50, a count of 50 passes and 51 is
            // refused. The cast makes it a signed comparison.
            if (count > static_cast<int>(core.GetBreakoutSessionInfo().maxRoomCount))
                return KRCSDKErrorBreakoutRoomLimitReached;
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.CreateBreakoutRooms(count, type)); });
}

// Changes the session configuration held by this helper and sends nothing to the core. The options
// take effect when StartBreakoutRooms passes that configuration on.
KRCSDKError CBreakoutRoomHelper::SetBOOptions(const BOOptions &options) {
    KRC_TP_OP_LOG(2, "SetBOOptions") << "tracking ";
    return Operation(
        "SetBOOptions", kBeforeStart,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // Must stay in the check, because the action dereferences the configuration without
            // testing it again.
            if (!m_configSessionInfo) return KRCSDKErrorFailed;
            return NotStartedTest(core);
        },
        [&](CoreBO &) {
            ReadFromBOOptions(options, *m_configSessionInfo);
            return KRCSDKErrorSuccess;
        });
}

// Reads the configuration held here, so it works without the core helper and calls RunChecks
// directly.
KRCSDKError CBreakoutRoomHelper::GetBOOptions(BOOptions &options) {
    KRC_TP_OP_LOG(2, "GetBOOptions") << "tracking ";
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetBOOptions", kEverySession, [&](APICheckType kind) {
            return kind == APICheckTypeBusinessLogic && !m_configSessionInfo ? KRCSDKErrorFailed : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The dereference relies on the business-logic check above, which refuses when there is no
    // configuration.
    WriteToBOOptions(options, *m_configSessionInfo);
    return KRCSDKErrorSuccess;
}

// The parameter check looks the room up and leaves it in found; the action then takes its ID and
// name from there. An empty sessionBID skips the lookup, so found keeps its default ID and name.
KRCSDKError CBreakoutRoomHelper::AssignUsersToBO(const std::vector<std::string> &userGUIDs,
                                                 const std::string &sessionBID) {
    KRC_TP_OP_LOG(2, "AssignUsersToBO") << " sessionBID:" << sessionBID << ", user size:" << userGUIDs.size() << " ";
    KRC::KRCBreakoutRoomInfo found;
    return Operation(
        "AssignUsersToBO", kBeforeStart,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter && !sessionBID.empty() && !core.GetBORoomInfoByBID(sessionBID, found))
                return KRCSDKErrorBreakoutRoomNotFound;
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind == APICheckTypeBusinessLogic) return NotStartedTest(core);
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) {
            // The record is built anew with just the given users; users already listed in found
            // are not sent along. MoveUserToRunningBO instead adds its user to the record it
            // found.
            return ConvertKRCErrorToSDKError(
                core.MoveToBreakoutRoom({Room(found.breakoutID.str(), found.breakoutName.str(), userGUIDs)}));
        });
}

// The ID selects the room and the name in the same record is the new one. Whether the room exists
// is not looked up here, so an unknown ID goes on to the core.
KRCSDKError CBreakoutRoomHelper::RenameBreakoutRoom(const std::string &sessionBID, const std::string &newBOName) {
    KRC_TP_OP_LOG(2, "RenameBreakoutRoom")
        << " sessionBID:" << sessionBID << ", newBOName:" << LengthOf(newBOName) << " ";
    return Operation(
        "RenameBreakoutRoom", kBeforeStart,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter && (sessionBID.empty() || newBOName.empty()))
                return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind == APICheckTypeBusinessLogic) return NotStartedTest(core);
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.RenameBreakoutRoom(Room(sessionBID, newBOName))); });
}

KRCSDKError CBreakoutRoomHelper::AddBreakoutRoom() {
    KRC_TP_OP_LOG(2, "AddBreakoutRoom") << "tracking ";
    return Operation(
        "AddBreakoutRoom", kBeforeStart,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // The if treats any nonzero code as an error, which works because KRCSDKErrorSuccess
            // is zero. The same form is used in the other checks that run one test after another.
            if (const KRCSDKError started = NotStartedTest(core)) return started;
            // Both numbers come from the room: a list already longer than the maximum is as full as one at it.
            if (core.GetBreakoutRoomInfoList().size() >= core.GetBreakoutSessionInfo().maxRoomCount) {
                KRC_TP_OP_LOG(3, "operator()") << " bo room count exceed max size, cannot add bo anymore. ";
                // With a maximum of 50, a list of 49 still allows one more room, while 50 or 51
                // ends here.
                return KRCSDKErrorBreakoutRoomLimitReached;
            }
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.AddBreakoutRoom()); });
}

// The lookup during the parameter check fills found, and the core receives that whole record
// rather than the bare ID. An empty ID and an unknown one have separate error codes.
KRCSDKError CBreakoutRoomHelper::DeleteBreakoutRoom(const std::string &sessionBID) {
    KRC_TP_OP_LOG(2, "DeleteBreakoutRoom") << " sessionBID:" << sessionBID << " ";
    KRC::KRCBreakoutRoomInfo found;
    return Operation(
        "DeleteBreakoutRoom", kBeforeStart,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter) {
                if (sessionBID.empty()) return KRCSDKErrorEmptyBreakoutRoomID;
                if (!core.GetBORoomInfoByBID(sessionBID, found)) return KRCSDKErrorBreakoutRoomNotFound;
            }
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind == APICheckTypeBusinessLogic) return NotStartedTest(core);
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.DeleteBreakoutRoom(found)); });
}

KRCSDKError CBreakoutRoomHelper::IsWebPreAssignBOEnabled(bool &enabled) {
    KRC_TP_OP_LOG(2, "IsWebPreAssignBOEnabled") << "tracking ";
    return Operation("IsWebPreAssignBOEnabled", kEverySession, NoChecks, [&](CoreBO &core) {
        enabled = core.GetBreakoutSessionInfo().preAssign;
        return KRCSDKErrorSuccess;
    });
}

KRCSDKError CBreakoutRoomHelper::RecoverToWebPreAssignBO() {
    KRC_TP_OP_LOG(2, "RecoverToWebPreAssignBO") << "tracking ";
    return Operation(
        "RecoverToWebPreAssignBO", kBeforeStart,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (const KRCSDKError started = NotStartedTest(core)) return started;
            // Recovering makes sense only if the session has an assignment prepared on the web;
            // IsWebPreAssignBOEnabled reports the same flag.
            return core.GetBreakoutSessionInfo().preAssign ? KRCSDKErrorSuccess : KRCSDKErrorNoWebPreAssignment;
        },
        [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.RecoverBreakoutRooms()); });
}

// ---- admin ------------------------------------------------------------------------------------------------------

KRCSDKError CBreakoutRoomHelper::StartBreakoutRooms() {
    KRC_TP_OP_LOG(2, "StartBreakoutRooms") << "tracking ";
    return Operation(
        "StartBreakoutRooms", kBeforeStart,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // Checked first because the action opens the rooms with this configuration, including
            // whatever SetBOOptions wrote into it.
            if (!m_configSessionInfo) return KRCSDKErrorFailed;
            if (core.GetBreakoutRoomInfoList().empty()) return KRCSDKErrorNoBreakoutRooms;
            // Rooms that already run are reported as no change, not with the error NotStartedTest
            // would give: what the caller wants is already so.
            return core.IsBOStarted() ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.OpenBreakoutRooms(*m_configSessionInfo)); });
}

KRCSDKError CBreakoutRoomHelper::StopBreakoutRooms() {
    KRC_TP_OP_LOG(2, "StopBreakoutRooms") << "tracking ";
    return Operation("StopBreakoutRooms", kRunning, ManageAnd(StartedTest),
                     [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.CloseBreakoutRooms()); });
}

KRCSDKError CBreakoutRoomHelper::MoveUserToRunningBO(const std::string &userGUID, const std::string &sessionBID) {
    KRC_TP_OP_LOG(2, "MoveUserToRunningBO")
        << " sessionBID:" << sessionBID << ", userGUID:" << FrontHalf(userGUID) << " ";
    KRC::KRCBreakoutRoomInfo found;
    return Operation(
        "MoveUserToRunningBO", kRunning,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter) {
                // The user is looked up before the room, so when both are unknown the caller gets
                // the error for the user. The room lookup also fills found for the action.
                if (!ParticipantByGuid(userGUID)) return KRCSDKErrorBreakoutUserNotFound;
                if (!core.GetBORoomInfoByBID(sessionBID, found)) return KRCSDKErrorBreakoutRoomNotFound;
            }
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            // A user who is already assigned to that room needs no move. The participant is looked
            // up afresh, since the list may have changed since the parameter check.
            if (kind == APICheckTypeBusinessLogic && core.IsUserAssignedToBO(ParticipantByGuid(userGUID), sessionBID))
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) {
            // The user joins the record from the lookup, which keeps its ID, name and any users it
            // already holds.
            found.userGuids.emplace_back(userGUID);
            return ConvertKRCErrorToSDKError(core.MoveToBreakoutRoom({found}));
        });
}

KRCSDKError CBreakoutRoomHelper::InviteBOUserReturnToMainSession(const std::string &userGUID) {
    KRC_TP_OP_LOG(2, "InviteBOUserReturnToMainSession") << ", userGUID:" << FrontHalf(userGUID) << " ";
    return Operation(
        "InviteBOUserReturnToMainSession", kRunning,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter && !ParticipantByGuid(userGUID)) return KRCSDKErrorBreakoutUserNotFound;
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            // An empty room ID stands for the main session, so this asks whether the user is
            // assigned there already and has nothing to return from.
            if (kind == APICheckTypeBusinessLogic && core.IsUserAssignedToBO(ParticipantByGuid(userGUID), ""))
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) {
            // Returning is an ordinary move whose target has an empty ID, matching the empty ID in
            // the check above.
            return ConvertKRCErrorToSDKError(core.MoveToBreakoutRoom({Room("", "Main Session", {userGUID})}));
        });
}

// Answers a help request and then goes to the room where it was made. The join calls the core
// directly, so the tests of JoinBreakoutRoom for assigned rooms don't apply; the manage privilege
// is what admits the caller.
KRCSDKError CBreakoutRoomHelper::JoinBOByUserRequest(const std::string &userGUID, const BreakoutRoomInfo &roomInfo) {
    KRC_TP_OP_LOG(2, "JoinBOByUserRequest")
        << " userGUID:" << LengthOf(userGUID) << ", roomInfo sessionBID:" << roomInfo.sessionBID
        << ", sessionName:" << LengthOf(roomInfo.sessionName) << " ";
    return Operation(
        "JoinBOByUserRequest", kRunning,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter) {
                if (userGUID.empty()) return KRCSDKErrorInvalidParameter;
                if (!ParticipantByGuid(userGUID)) return KRCSDKErrorBreakoutUserNotFound;
            }
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind == APICheckTypeBusinessLogic) return StartedTest(core);
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) {
            if (!core.HelpAttendee(Room("", "", {userGUID}), 1)) return KRCSDKErrorFailed;
            if (roomInfo.sessionBID.empty()) return KRCSDKErrorInvalidParameter;
            return ConvertKRCErrorToSDKError(core.JoinBreakoutRoom(roomInfo.sessionBID));
        });
}

// Shares the core call with JoinBOByUserRequest but passes 0 where that one passes 1. The user
// isn't searched for among the participants, so a GUID that is no longer on the list is still
// passed on.
KRCSDKError CBreakoutRoomHelper::IgnoreUserHelpRequest(const std::string &userGUID) {
    KRC_TP_OP_LOG(2, "IgnoreUserHelpRequest") << " userGUID:" << LengthOf(userGUID) << " ";
    return Operation(
        "IgnoreUserHelpRequest", kRunning,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter && userGUID.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind == APICheckTypeBusinessLogic) return StartedTest(core);
            return KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.HelpAttendee(Room("", "", {userGUID}), 0)); });
}

KRCSDKError CBreakoutRoomHelper::BroadcastMessageToBreakoutRoom(const std::string &message) {
    KRC_TP_OP_LOG(2, "BroadcastMessageToBreakoutRoom") << " message.length:" << message.size() << " ";
    return Operation(
        "BroadcastMessageToBreakoutRoom", kRunning,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter && message.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege) return ManageTest(core);
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            bool can = false;
            // This runs a second, complete set of checks under the other method's name. Any
            // failure there is reported as a plain failure here, and can is then left at false.
            if (CanBroadcastMessageToBO(can) != KRCSDKErrorSuccess) return KRCSDKErrorFailed;
            return can ? KRCSDKErrorSuccess : KRCSDKErrorEmptyBroadcastMessage;
        },
        [&](CoreBO &core) { return ConvertKRCErrorToSDKError(core.BroadcastMessageToBreakoutRooms(message)); });
}

// The setting belongs to the meeting helper, so the breakout core helper isn't needed. The output
// is written only on success; callers should initialise it.
KRCSDKError CBreakoutRoomHelper::CanBroadcastMessageToBO(bool &can) {
    const auto meeting = GetKRCMeetingHelper();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "CanBroadcastMessageToBO", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    can = !meeting->IsBroadcastMessageToBreakoutRoomsDisabled();
    return KRCSDKErrorSuccess;
}

// ---- assistant and attendee: the room itself ----------------------------------------------------------------------

KRCSDKError CBreakoutRoomHelper::JoinBreakoutRoom(const std::string &sessionBID) {
    KRC_TP_OP_LOG(2, "JoinBreakoutRoom") << " sessionBID:" << sessionBID << " ";
    return Operation(
        "JoinBreakoutRoom", kRunning,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypeParameter && sessionBID.empty()) return KRCSDKErrorInvalidParameter;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (const KRCSDKError started = StartedTest(core)) return started;
            // Asking for the room one is already in gives no change, so no second join is sent to
            // the core.
            return core.IsSelfJoinedBO(sessionBID) ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) {
            // Without the right to choose, the only room open is the assigned one: with "A"
            // assigned, a request for "B" is refused and one for "A" goes on to the join. This
            // runs in the action, after the checks have passed.
            if (core.CanChooseBO() != 1) {
                const Pmx::CStringT<char> &assigned = core.GetBreakoutSessionInfo().breakoutID;
                if (assigned.str() != sessionBID) {
                    KRC_TP_OP_LOG(3, "JoinBreakoutRoom") << " no permission to join unassigned bo:" << assigned << " ";
                    return KRCSDKErrorWebinarBreakoutJoinNotAllowed;
                }
                KRC_TP_OP_LOG(2, "JoinBreakoutRoom") << " join the assigned bo:" << sessionBID << " ";
            }
            return ConvertKRCErrorToSDKError(core.JoinBreakoutRoom(sessionBID));
        });
}

// There are two ways out: the usual one, for hosts, co-hosts and sessions that allow returning,
// and a one-time permission in m_tempAllowBackToMainSession. The privilege check decides which
// applies and the action follows it.
KRCSDKError CBreakoutRoomHelper::LeaveBreakoutRoom(const std::string &sessionBID) {
    KRC_TP_OP_LOG(2, "LeaveBreakoutRoom") << " sessionBID:" << sessionBID << " ";
    bool usual = false; // host, co-host, or returning allowed
    return Operation(
        "LeaveBreakoutRoom", kInBreakoutRoom,
        [&](APICheckType kind, CoreBO &core) {
            if (kind == APICheckTypePrivilege) {
                // Stored for the action as well as tested here. If this were no longer evaluated
                // in the privilege check, usual would stay false and a host would be sent down the
                // one-time path.
                usual = Utils::AmIHostOrCohost(m_roomID) || core.GetBreakoutSessionInfo().backToMainSession;
                if (!usual && m_tempAllowBackToMainSession == 0) return KRCSDKErrorLeaveBreakoutRoomNotAllowed;
            }
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (const KRCSDKError started = StartedTest(core)) return started;
            return InRoomTest(core);
        },
        [&](CoreBO &core) {
            if (usual) return ConvertKRCErrorToSDKError(core.LeaveBreakoutRoom(sessionBID));
            // Cleared before the core is called, so the permission is used up even when leaving
            // fails. A caller on the usual way returns above and leaves the permission untouched.
            m_tempAllowBackToMainSession = 0;
            KRC_TP_OP_LOG(2, "LeaveBreakoutRoom") << " Temp allow back to main session. ";
            return ConvertKRCErrorToSDKError(core.LeaveBreakoutRoom(""));
        });
}

// Accepting leads to LeaveBreakoutRoom with an empty ID, which makes its own checks and can still
// refuse. Declining returns success and sends nothing to the core.
KRCSDKError CBreakoutRoomHelper::ResponseHostInviteToMainSession(bool accept) {
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ResponseHostInviteToMainSession",
                                                 kInBreakoutRoom, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return accept ? LeaveBreakoutRoom(std::string()) : KRCSDKErrorSuccess;
}

// Works in two stages: an Operation with an empty action finds the assigned room, then the
// overload with an ID repeats the checks and joins it.
KRCSDKError CBreakoutRoomHelper::JoinBreakoutRoom() {
    KRC_TP_OP_LOG(2, "JoinBreakoutRoom") << "tracking ";
    std::string assigned;
    const KRCSDKError checked = Operation(
        "JoinBreakoutRoom", kRunning,
        [&](APICheckType kind, CoreBO &core) {
            // Read on every check call, whatever the kind, so assigned is filled before the
            // parameter test looks at it. It is a copy, independent of later changes to the
            // session info.
            assigned = core.GetBreakoutSessionInfo().breakoutID.str();
            return kind == APICheckTypeParameter && assigned.empty() ? KRCSDKErrorNoAssignedBreakoutRoom
                                                                     : KRCSDKErrorSuccess;
        },
        [](CoreBO &) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return JoinBreakoutRoom(assigned);
}

// Checks the scenario under its own call and then leaves with an empty ID; the privilege and state
// tests happen in the overload.
KRCSDKError CBreakoutRoomHelper::LeaveBreakoutRoom() {
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "LeaveBreakoutRoom", kInBreakoutRoom,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return LeaveBreakoutRoom(std::string());
}

KRCSDKError CBreakoutRoomHelper::AskHostForHelpInBO() {
    KRC_TP_OP_LOG(2, "AskHostForHelpInBO") << "tracking ";
    return Operation(
        "AskHostForHelpInBO", kInBreakoutRoom,
        [](APICheckType kind, CoreBO &core) {
            // The two tests are ordered so that rooms that aren't running are reported as such,
            // before the question whether the user is in one.
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (const KRCSDKError started = StartedTest(core)) return started;
            return InRoomTest(core);
        },
        [](CoreBO &core) { return ConvertKRCErrorToSDKError(core.AskHostForHelpInBreakoutRoom()); });
}

KRCSDKError CBreakoutRoomHelper::IsHostInThisBO(bool &hostHere) {
    auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    // The list is locked before Operation and held until it returns, so the check and the action
    // work on the same list.
    const auto list = participants->GetMasterConfParticipantList().lock();
    if (!list) return KRCSDKErrorFailed;
    return Operation(
        "IsHostInThisBO", kEverySession,
        [&](APICheckType kind, CoreBO &) {
            return kind == APICheckTypeBusinessLogic && !list->Host() ? KRCSDKErrorFailed : KRCSDKErrorSuccess;
        },
        [&](CoreBO &core) {
            // Fetched again and tested for null, because the host may have changed or gone since
            // the check. A host without a breakout status yields an empty room ID.
            const KRC::KRCParticipant *host = list->Host();
            const std::string hostRoom = host && host->breakoutRoomStatus.has_value()
                                             ? host->breakoutRoomStatus.Get().breakoutID.str()
                                             : std::string();
            const std::string &mine = core.GetBreakoutSessionInfo().breakoutID.str();
            // Two empty IDs would compare equal, so an empty own ID has to be ruled out first: ""
            // with "" gives false, "A" with "A" gives true, "A" with "" gives false.
            hostHere = !mine.empty() && mine == hostRoom;
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CBreakoutRoomHelper::IsCanReturnMainSession(bool &can) {
    return Operation("IsCanReturnMainSession", kEverySession, NoChecks, [&](CoreBO &core) {
        // The same condition as the usual way in LeaveBreakoutRoom. The one-time permission isn't
        // counted, so this can say false while a single leave would still be accepted.
        can = Utils::AmIHostOrCohost(m_roomID) || core.GetBreakoutSessionInfo().backToMainSession;
        return KRCSDKErrorSuccess;
    });
}

// ---- data -------------------------------------------------------------------------------------------------------

KRCSDKError CBreakoutRoomHelper::GetBOUserStatus(BO_USER_STATUS &status) {
    return Operation("GetBOUserStatus", kEverySession, NoChecks, [&](CoreBO &core) {
        const int value = core.GetBreakoutSessionInfo().userStatus;
        // Here the fallback is -1, not the 0 of GetBOStatus: 3 stays 3, while 0 and 4 become -1.
        status = static_cast<BO_USER_STATUS>(value >= 1 && value <= 3 ? value : -1);
        return KRCSDKErrorSuccess;
    });
}

KRCSDKError CBreakoutRoomHelper::GetBreakoutRoomList(std::vector<BreakoutRoomInfo> &rooms) {
    return Operation("GetBreakoutRoomList", kEverySession, NoChecks, [&](CoreBO &core) {
        // The caller's old content is dropped only after the checks have passed; on an error the
        // vector stays as it was.
        rooms.clear();
        for (const KRC::KRCBreakoutRoomInfo &room : core.GetBreakoutRoomInfoList())
            rooms.push_back(FromKRCBreakoutRoomInfo(room));
        return KRCSDKErrorSuccess;
    });
}

KRCSDKError CBreakoutRoomHelper::GetBreakoutRoomUserList(std::vector<MeetingParticipant> &users) {
    auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    const auto list = participants->GetParticipantList(KRC::KRCParticipantListTypeBOMaster).lock();
    if (!list) return KRCSDKErrorFailed;
    return Operation("GetBreakoutRoomUserList", kEverySession, NoChecks, [&](CoreBO &) {
        std::vector<std::weak_ptr<KRC::KRCParticipant>> found;
        // Takes the participants that pass the Filter4ValidReal filter, from the same list that
        // ParticipantByGuid searches.
        list->GetParticipantsInMeeting(found, KRC::Filter4ValidReal);
        users = ConvertList<MeetingParticipant, std::weak_ptr<KRC::KRCParticipant>>(m_roomID, found);
        return KRCSDKErrorSuccess;
    });
}

std::vector<MeetingParticipant>
CBreakoutRoomHelper::Convert(const std::vector<KRC::KRCParticipant> &participants) const {
    std::vector<MeetingParticipant> out;
    out.reserve(participants.size());
    for (const KRC::KRCParticipant &p : participants)
        out.push_back(FromKRCParticipant(m_roomID, p));
    return out;
}

// The core helpers are fetched anew for each use and not stored, so every caller has to test for
// null and hold the shared_ptr as long as it works with the helper.
std::shared_ptr<KRC::IKRCBreakoutRoomHelper> CBreakoutRoomHelper::GetKRCBreakoutRoomHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCBreakoutRoomHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCMeetingHelper> CBreakoutRoomHelper::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCParticipantHelper> CBreakoutRoomHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

} // namespace KRCSDK
