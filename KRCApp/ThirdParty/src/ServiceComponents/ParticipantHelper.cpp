/*
 * Answers participant queries and commands for one room and turns the core's participant events
 * into calls on registered sinks. A command locks its core helper, runs Utils::RunChecks with its
 * own rules and sends one request, so success means sent, not acted on by the room. Initialize
 * makes the subscriptions and needs the object to be held by a shared_ptr. List events pass
 * through DeliverList or OnBatchUserChanged, which map a core list to the current and main
 * sessions, send the whole list when a session's list object is new, and turn backstage user ids
 * into master-conference ids.
 */
#include "ServiceComponents/ParticipantHelper.h"

#include <algorithm>

#include "Common/IKRCCommonService.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCVideoHelper.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCWhiteboardHelper.h"
#include "ServiceComponents/KVOValue.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCMeetingInitInfos.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Normal, breakout master, webinar master, backstage, debrief.
constexpr uint64_t kHostScenarios = kLockScenarios;
// Webinar master, backstage.
constexpr uint64_t kWebinar =
    SessionBit(KRC::KRCConfSessionTypeWebinarMaster) | SessionBit(KRC::KRCConfSessionTypeWebinarBackstage);
// 96 is 32 + 64, one bit for each of the two session types. If the core renumbers either type so
// that the mask changes, the build stops here instead of the webinar commands being checked
// against the wrong sessions.
static_assert(kWebinar == 96);
// Bit of the meeting's fourth schedule option: suspending activities and reporting are off.
constexpr int kSuspendAndReportOffBit = 30;

// Initialize observes these names and OnNotificationReceived compares against the same literals. A
// name added here also needs a branch there, or its notice arrives and is dropped without a call
// to the sinks.
constexpr const char *kPropertyNames[] = {"kvoCanRaiseHandForAttendee", "kvoAllowAttendeesRenameThemselves",
                                          "kvoSharingAnnotationInfo",   "kvoHideProfilePictures",
                                          "kvoHasRemoteControlAdmin",   "kvoHasRemoteControlAssistant",
                                          "kvoAttendeesWhiteboardsInfo"};

// Drops the low 10 bits, so ids that differ only in those bits give the same key: 2049 and 2050
// both give 2, while 3072 gives 3.
int UserKey(int userId) { return userId >> 10; }

std::vector<MeetingParticipant> Convert(const Pmx::CStringT<char> &roomId,
                                        const std::vector<std::weak_ptr<KRC::KRCParticipant>> &list) {
    return ConvertList<MeetingParticipant, std::weak_ptr<KRC::KRCParticipant>>(roomId, list);
}

// Filter for list queries; the first argument is part of the filter signature and is not used.
// Locking keeps the participant alive while its flags are read, and an entry that has already
// expired answers 0, as a participant with none of the four flags does.
int IsVirtual(int, std::weak_ptr<KRC::KRCParticipant> candidate) {
    auto p = candidate.lock();
    return p && (p->isMultiStreamVideoUser || p->isSmartGalleryVideoUser || p->isMultiCameraVideoUser ||
                 p->isPSLProducer)
               ? 1
               : 0;
}

// Filter for participants who have left. With isKbMode 0 it drops the multi-stream video entries;
// with another value it drops the entries marked isKbLeftUserCanBeHidden and no longer looks at
// the multi-stream flag. Expired entries are dropped in both modes.
int IsShownLeft(int isKbMode, std::weak_ptr<KRC::KRCParticipant> candidate) {
    auto p = candidate.lock();
    if (!p) return 0;
    return (isKbMode == 0 ? !p->isMultiStreamVideoUser : !p->isKbLeftUserCanBeHidden) ? 1 : 0;
}

} // namespace

// The sinks are raw pointers that belong to whoever registered them, so clearing the vector
// forgets them and deletes nothing.
CParticipantHelper::~CParticipantHelper() {
    m_sinks.clear();
    m_pendingAvatarRequests.clear();
}

// Looked up by room id at each call and handed out weak, so no core helper is kept alive by this
// class. Callers lock the result once, hold it for the length of one operation and treat null as
// the helper being gone. The other core getters work the same way.
std::weak_ptr<KRC::IKRCParticipantHelper> CParticipantHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCMeetingHelper> CParticipantHelper::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCWhiteboardHelper> CParticipantHelper::GetKRCWhiteboardHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWhiteboardHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCVideoHelper> CParticipantHelper::GetKRCVideoHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCVideoHelper>(m_roomID);
}

// Null has three causes: the core helper is gone, the list itself has expired, or the session is
// neither of the two values. The session values are bits, but they are compared whole here, so a
// combination of both yields null rather than one of the lists.
std::shared_ptr<KRC::IKRCParticipantList> CParticipantHelper::GetParticipantList(ConfSessionType session) const {
    auto core = GetKRCParticipantHelper().lock();
    if (!core) return nullptr;
    if (session == ConfSessionListCurrent) return core->GetCurrentConfParticipantList().lock();
    if (session == ConfSessionListMain) return core->GetMasterConfParticipantList().lock();
    return nullptr;
}

// Sets the class name that RunChecks receives, then subscribes to seven core helpers and to the
// room's notification center. A core helper that is missing is logged and skipped, and the
// remaining ones are still subscribed.
void CParticipantHelper::Initialize() {
    m_className = "CParticipantHelper";
    // Needs a shared_ptr that already owns the object. If the lock gives null, as it would during
    // construction, every subscription below takes the logging branch and no core event arrives.
    const std::shared_ptr<CParticipantHelper> self = GetWeakPtr().lock();
    // Registers this helper with a core helper as its sink of that kind, or says that the core helper is not there.
    const auto subscribe = [&](auto core, auto sinkOf, const char *lookup) {
        using Sink = typename decltype(sinkOf)::element_type;
        // The core gets a weak pointer to the sink interface, so being subscribed does not extend
        // the life of this object.
        if (core && self)
            core->AddSink(std::weak_ptr<Sink>(std::static_pointer_cast<Sink>(self)));
        else
            KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", lookup, "AddSink(GetSharedPtr())");
    };
    // The second argument is an empty pointer that is passed for its type alone: the lambda reads
    // element_type from it to know which sink interface to cast to.
    subscribe(GetKRCParticipantHelper().lock(), std::shared_ptr<KRC::IKRCParticipantHelperSink>(),
              "GetKRCParticipantHelper()");
    subscribe(GetKRCBreakoutRoomHelper().lock(), std::shared_ptr<KRC::IKRCBreakoutRoomHelperSink>(),
              "GetKRCBreakoutRoomHelper()");
    subscribe(GetKRCWebinarHelper().lock(), std::shared_ptr<KRC::IKRCWebinarHelperSink>(), "GetKRCWebinarHelper()");
    subscribe(GetKRCWebinarBOHelper().lock(), std::shared_ptr<KRC::IKRCWebinarBOHelperSink>(),
              "GetKRCWebinarBOHelper()");
    subscribe(GetKRCMeetingHelper().lock(), std::shared_ptr<KRC::IKRCMeetingHelperSink>(), "GetKRCMeetingHelper()");
    subscribe(GetKRCWhiteboardHelper().lock(), std::shared_ptr<KRC::IKRCWhiteboardHelperSink>(),
              "GetKRCWhiteboardHelper()");
    subscribe(GetKRCVideoHelper().lock(), std::shared_ptr<KRC::IKRCVideoHelperSink>(), "GetKRCVideoHelper()");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // Without a center the core subscriptions above stay in place; what is missing then is the
    // property relays and the list-changed notices.
    if (!center) return;
    // One handler serves all the property names and tells them apart by the notification's name.
    // The two list-changed names in the next loop go to a separate handler, because they carry a
    // session to announce and no value to read.
    for (const char *name : kPropertyNames)
        center->AddObserver(name, GetWeakPtr(), &CParticipantHelper::OnNotificationReceived);
    for (const char *name : {"kvoCurrentConfPListChanged", "kvoMasterConfPListChanged"})
        center->AddObserver(name, GetWeakPtr(), &CParticipantHelper::OnPListChangedReceived);
}

// Forgets which list objects were last announced. The next list event of either session then finds
// its list new in ReinitPListIfNeeded and sends the application a whole list instead of a change
// to one from before. Sinks and pending avatar requests are kept.
void CParticipantHelper::CleanupMeetingData() {
    m_lastMasterList.reset();
    m_lastCurrentList.reset();
}

// Gives end() for a sink that is not registered. The iterator holds only until m_sinks changes, so
// AddSink and RemoveSink hand it straight on and do not store it.
std::vector<IParticipantHelperSink *>::iterator CParticipantHelper::FindSink(IParticipantHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

// The position from FindSink lets AddSinkTo recognise a sink that is already in the vector; the
// message is for that case. The pointer is stored as given, so a sink has to be removed before its
// owner destroys it.
void CParticipantHelper::AddSink(IParticipantHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CParticipantHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
}

void CParticipantHelper::RemoveSink(IParticipantHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CParticipantHelper::RemoveSink] Failed to find the specified callback!", SinkLineEnd::TextOnly);
}

// AddSink returns nothing, so a sink that was already registered gets success as well.
KRCSDKError CParticipantHelper::RegisterSink(IParticipantHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Success is returned even for a sink that was not found, since RemoveSink reports nothing back.
KRCSDKError CParticipantHelper::DeregisterSink(IParticipantHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// ---- List queries

KRCSDKError CParticipantHelper::ListQuery(const char *name, std::vector<MeetingParticipant> &out,
                                          ConfSessionType session) {
    // Shared body of the four list queries. The name does more than label the log: it picks the
    // list, the extra privilege rule and the filter, so the strings passed by the wrappers must
    // match the literals here exactly. A name that matches none of them is handled as the query
    // for participants who left.
    KRC_TP_OP_LOG(2, name) << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    // The errors before the checks separate two cases: no meeting helper is not initialized, no
    // list is a plain failure. On each error path the caller's vector keeps its old content.
    if (!meeting) return KRCSDKErrorNotInitialized;
    const std::string op = name;
    // These two queries honour the caller's session. The silent-mode and left queries read the
    // main list whatever session they are given.
    const bool perSession = op == "GetParticipantsInMeeting" || op == "GetVirtualParticipantsInMeeting";
    auto list = GetParticipantList(perSession ? session : ConfSessionListMain);
    if (!list) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, name, kEverySession, [&](APICheckType kind) {
        // Only the silent-mode query asks for a host or co-host; the other three are open to every
        // role as far as this rule goes.
        if (kind == APICheckTypePrivilege && op == "GetParticipantsInSilentMode" && !Utils::AmIHostOrCohost(m_roomID))
            return KRCSDKErrorNoPrivilege;
        // While this user is in silent mode, the four queries alike refuse with a result of its
        // own, so the caller can tell a withheld list from an empty one.
        if (kind == APICheckTypeBusinessLogic && meeting->IsInSilentMode())
            return KRCSDKErrorParticipantListUnavailable;
        return KRCSDKErrorSuccess;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    std::vector<std::weak_ptr<KRC::KRCParticipant>> found;
    // The in-meeting query and the virtual one read the same core list and differ in the filter
    // alone: one keeps valid real participants, the other the entries with a flag tested by
    // IsVirtual.
    if (op == "GetParticipantsInMeeting")
        list->GetParticipantsInMeeting(found, KRC::Filter4ValidReal);
    else if (op == "GetVirtualParticipantsInMeeting")
        list->GetParticipantsInMeeting(found, IsVirtual);
    else if (op == "GetParticipantsInSilentMode")
        list->GetParticipantsInSilentMode(found, KRC::WithoutFilter);
    else
        list->GetParticipantsLeftMeeting(found, IsShownLeft);
    // First write to the caller's vector; it replaces the old content instead of adding to it.
    out = Convert(m_roomID, found);
    // In a backstage session the current list carries backstage ids, and they are exchanged here
    // for master ids. The other two queries read the main list, where the ids are master ids
    // already.
    if (perSession) RewriteUserIDIfNeeded(out, session);
    return KRCSDKErrorSuccess;
}

KRCSDKError CParticipantHelper::GetParticipantsInMeeting(std::vector<MeetingParticipant> &out,
                                                         ConfSessionType session) {
    return ListQuery("GetParticipantsInMeeting", out, session);
}
KRCSDKError CParticipantHelper::GetVirtualParticipantsInMeeting(std::vector<MeetingParticipant> &out,
                                                                ConfSessionType session) {
    return ListQuery("GetVirtualParticipantsInMeeting", out, session);
}
// The session argument is a formality: ListQuery does not look at it for this name. The same holds
// for GetParticipantsLeftMeeting below.
KRCSDKError CParticipantHelper::GetParticipantsInSilentMode(std::vector<MeetingParticipant> &out) {
    return ListQuery("GetParticipantsInSilentMode", out, ConfSessionListMain);
}
KRCSDKError CParticipantHelper::GetParticipantsLeftMeeting(std::vector<MeetingParticipant> &out) {
    return ListQuery("GetParticipantsLeftMeeting", out, ConfSessionListMain);
}

// ---- Commands: the core participant helper (2 when gone), the checks, then one request (1 when not sent).

namespace {
// The checks of a command on one core helper, then its request: 0 when the helper sent it, 1 when it did not.
template <typename Helper, typename Check, typename Call>
KRCSDKError CheckThenSend(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &className, const char *name,
                          uint64_t mask, Helper &core, Check check, Call call) {
    // RunChecks asks about one kind of check at a time, and check gets that kind together with the
    // helper. A check must therefore answer success for the kinds it has no rule for; another
    // answer would stop the command.
    const KRCSDKError checked =
        Utils::RunChecks(roomId, className, name, mask, [&](APICheckType kind) { return check(kind, core); });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The answer of the call is read as a truth value, so non-zero counts as sent. Calls that want
    // exactly 1 make that comparison themselves before they return.
    return call(core) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}
} // namespace

template <typename Check, typename Call>
KRCSDKError CParticipantHelper::Command(const char *name, uint64_t mask, Check check, Call call) {
    // The locked pointer lives until the request has been made, so the helper that passed the
    // checks is the one that sends, even if the core lets go of it in between.
    auto core = GetKRCParticipantHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    return CheckThenSend(m_roomID, m_className, name, mask, *core, check, call);
}

namespace {
using Core = KRC::IKRCParticipantHelper;

// The user-id checks of a command on one participant of the master-conference list.
KRCSDKError CheckMasterParticipant(Core &core, int userID, const KRC::KRCParticipant *&found) {
    // Ids start at 1, so 0 and negative values are refused before the list is touched. A missing
    // list is a failure, whereas an id that is not on the list is a bad parameter. The pointer in
    // found belongs to the core's list: callers read it at once and do not keep it.
    if (userID < 1) return KRCSDKErrorInvalidParameter;
    auto list = core.GetMasterConfParticipantList().lock();
    if (!list) return KRCSDKErrorFailed;
    found = list->ParticipantByUserId(userID);
    return found ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
}
} // namespace

// The new host must be on the master-conference list, even when this user is in another session,
// and must not be the host already.
KRCSDKError CParticipantHelper::AssignHost(int userID) {
    KRC_TP_OP_LOG(2, "AssignHost") << " user id:" << userID << " ";
    return Command(
        "AssignHost", kInAnyMeeting,
        [&](APICheckType kind, Core &core) {
            if (kind == APICheckTypeParameter) {
                const KRC::KRCParticipant *p = nullptr;
                const KRCSDKError r = CheckMasterParticipant(core, userID, p);
                if (r != KRCSDKErrorSuccess) return r;
                // Naming the present host counts as a bad parameter, not as KRCSDKErrorNoChange.
                if (p->isHost) return KRCSDKErrorInvalidParameter;
            }
            // AmIHost, not AmIHostOrCohost: a co-host may not pass the host role on. AssignCohost
            // has the same rule.
            if (kind == APICheckTypePrivilege && !Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.AssignHost(userID); });
}

KRCSDKError CParticipantHelper::AssignCohost(int userID, bool assign) {
    KRC_TP_OP_LOG(2, "AssignCohost") << " user id:" << userID << ", assign:" << Flag(assign) << " ";
    return Command(
        "AssignCohost", kInAnyMeeting,
        [&](APICheckType kind, Core &core) {
            if (kind == APICheckTypeParameter) {
                const KRC::KRCParticipant *p = nullptr;
                const KRCSDKError r = CheckMasterParticipant(core, userID, p);
                if (r != KRCSDKErrorSuccess) return r;
                // Refuses a request that would change nothing, in both directions. With isCohost 1
                // and assign true the sides are equal and the call ends here, as with isCohost 0
                // and assign false; with isCohost 0 and assign true they differ and the request
                // goes on.
                if ((p->isCohost != 0) == assign) return KRCSDKErrorInvalidParameter;
            }
            if (kind == APICheckTypePrivilege && !Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.AssignCohost(userID, Flag(assign)); });
}

// The key is logged through LengthMark, not as it stands. Success says only that the claim was
// sent; whether the room accepted the key arrives at the sinks through OnClaimHostNotification.
KRCSDKError CParticipantHelper::ClaimHost(const std::string &hostKey) {
    KRC_TP_OP_LOG(2, "ClaimHost") << " key:" << LengthMark(hostKey) << " ";
    return Command(
        "ClaimHost", kInAnyMeeting,
        [&](APICheckType kind, Core &) {
            // An empty key is refused here. There is no role check, since a user who claims the
            // host role does not have it yet.
            return kind == APICheckTypeParameter && hostKey.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.ClaimHost(Pmx::CStringT<char>(hostKey)); });
}

KRCSDKError CParticipantHelper::EnableAttendeesAnnotateOnShare(bool enable) {
    KRC_TP_OP_LOG(2, "EnableAttendeesAnnotateOnShare") << " enable:" << Flag(enable) << " ";
    return Command(
        "EnableAttendeesAnnotateOnShare", kNormalOrBOMaster,
        [&](APICheckType kind, Core &core) {
            // Support is read from the core at the moment of the check. Later changes of the same
            // information reach the application through the kvoSharingAnnotationInfo relay.
            if (kind == APICheckTypeFeatureOption && core.GetSharingAnnotationInfo().isSupported == 0)
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.EnableAttendeesAnnotate(Flag(enable)); });
}

// The core decides about permission for this particular user id, so there is no fixed host or
// co-host rule here. The name is not checked: an empty one is passed to the core as it is.
KRCSDKError CParticipantHelper::RenameUser(int userID, const std::string &name) {
    KRC_TP_OP_LOG(2, "RenameUser") << " user id:" << userID << ", name:" << LengthMark(name) << " ";
    return Command(
        "RenameUser", kInAnyMeeting,
        [&](APICheckType kind, Core &core) {
            if (kind == APICheckTypeParameter && userID < 1) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege && !core.CanRenameUser(userID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.RenameUser(userID, Pmx::CStringT<char>(name)); });
}

KRCSDKError CParticipantHelper::AllowAttendeesRenameThemselves(bool allow) {
    KRC_TP_OP_LOG(2, "AllowAttendeesRenameThemselves") << " allow:" << Flag(allow) << " ";
    return Command(
        "AllowAttendeesRenameThemselves", kNormalOrBOMaster,
        [&](APICheckType kind, Core &core) {
            // Two different refusals: a feature that is not enabled is reported as not supported,
            // while a locked setting is reported as missing privilege, and that also when the
            // caller is the host.
            if (kind == APICheckTypeFeatureOption && !core.IsAttendeesRenameThemselvesEnabled())
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege &&
                (!Utils::AmIHostOrCohost(m_roomID) || core.IsAttendeesRenameThemselvesLocked()))
                return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.EnableAttendeesRenameThemselves(Flag(allow)); });
}

namespace {
// The rename-themselves queries: host or co-host only; the answer is written only after the checks pass.
template <typename Ask> auto RenameQuery(const Pmx::CStringT<char> &roomId, bool &out, Ask ask) {
    // Builds the check and the call that Command takes. Both lambdas hold references, to the room
    // id and to the caller's output, so the pair has to be used up while those are alive, as the
    // three callers do within one call.
    return std::make_pair(
        [&roomId](APICheckType kind, Core &) {
            return kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(roomId) ? KRCSDKErrorNoPrivilege
                                                                                    : KRCSDKErrorSuccess;
        },
        [&out, ask](Core &core) {
            // There is no request to send here, so the call reports true and Command turns that
            // into success. When a check fails this lambda is not run and the output keeps its old
            // value.
            out = (core.*ask)() != 0;
            return true;
        });
}
} // namespace

// The core value read here is the one AllowAttendeesRenameThemselves tests as its feature check:
// false means that command answers KRCSDKErrorNotSupported.
KRCSDKError CParticipantHelper::IsAttendeesRenameThemselvesEnabled(bool &out) {
    KRC_TP_OP_LOG(2, "IsAttendeesRenameThemselvesEnabled") << "tracking ";
    auto [check, call] = RenameQuery(m_roomID, out, &Core::IsAttendeesRenameThemselvesEnabled);
    return Command("IsAttendeesRenameThemselvesEnabled", kEverySession, check, call);
}
// True here means that AllowAttendeesRenameThemselves is refused with KRCSDKErrorNoPrivilege, for
// the host as well.
KRCSDKError CParticipantHelper::IsAttendeesRenameThemselvesLocked(bool &out) {
    KRC_TP_OP_LOG(2, "IsAttendeesRenameThemselvesLocked") << "tracking ";
    auto [check, call] = RenameQuery(m_roomID, out, &Core::IsAttendeesRenameThemselvesLocked);
    return Command("IsAttendeesRenameThemselvesLocked", kEverySession, check, call);
}
KRCSDKError CParticipantHelper::IsAttendeesRenameThemselvesAllowed(bool &out) {
    KRC_TP_OP_LOG(2, "IsAttendeesRenameThemselvesAllowed") << "tracking ";
    auto [check, call] = RenameQuery(m_roomID, out, &Core::IsAttendeesRenameThemselvesAllowed);
    return Command("IsAttendeesRenameThemselvesAllowed", kEverySession, check, call);
}

KRCSDKError CParticipantHelper::AllowWebinarAttendeeRaiseHand(bool allow) {
    KRC_TP_OP_LOG(2, "AllowWebinarAttendeeRaiseHand") << "allow:" << Flag(allow) << " ";
    auto meeting = GetKRCMeetingHelper().lock();
    // The meeting helper is needed by the business check below and is held for the whole call.
    // Command would notice a missing participant helper itself; testing both here gives the same
    // answer for either.
    if (!GetKRCParticipantHelper().lock() || !meeting) return KRCSDKErrorNotInitialized;
    return Command(
        "AllowWebinarAttendeeRaiseHand", kWebinar,
        [&](APICheckType kind, Core &) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            // The session mask and this test are separate conditions: the session must be a
            // webinar master or backstage one, and the meeting itself must report that it is a
            // webinar.
            if (kind == APICheckTypeBusinessLogic && !meeting->IsWebinarMeeting()) return KRCSDKErrorNotInWebinar;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.AllowWebinarAttendeeRaiseHand(Flag(allow)); });
}

KRCSDKError CParticipantHelper::RaiseHand(bool raise) {
    KRC_TP_OP_LOG(2, "RaiseHand") << " raise:" << Flag(raise) << " ";
    return Command(
        "RaiseHand", kInAnyMeeting,
        [&](APICheckType kind, Core &core) {
            // The core's permission is asked for lowering the own hand too, since the value of
            // raise plays no part in the check.
            return kind == APICheckTypePrivilege && !core.GetCanRaiseHandForAttendee() ? KRCSDKErrorNoPrivilege
                                                                                       : KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.RaiseHand(Flag(raise)); });
}

KRCSDKError CParticipantHelper::LowerUserHand(int userID) {
    KRC_TP_OP_LOG(2, "LowerUserHand") << " userID:" << userID << " ";
    // Locked here as well as inside Command, because the target has to be looked up before the
    // checks are built. The list comes from the current conference with the core's special choice
    // for backstage, not from the master list that ExpelUser and AssignHost use.
    auto core = GetKRCParticipantHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto list = core->GetCurrentExpectInBackstageParticipantList().lock();
    if (!list) return KRCSDKErrorFailed;
    // The lookup runs before the id is validated, so the pointer may be null; the parameter check
    // below turns that into an error. The list stays locked until the function returns.
    const KRC::KRCParticipant *target = list->ParticipantByUserId(userID);
    return Command(
        "LowerUserHand", kInAnyMeeting,
        [&](APICheckType kind, Core &c) {
            if (kind == APICheckTypeParameter && (userID < 1 || !target)) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege) {
                // Reads target without a null test, so it relies on the parameter check having
                // been made and having stopped the command first. A user may lower the own hand
                // without being host or co-host; lowering another's needs one of those roles.
                if (!target->isMySelf && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
                if (!c.GetCanRaiseHandForAttendee()) return KRCSDKErrorNoPrivilege;
            }
            if (kind == APICheckTypeBusinessLogic) {
                // A participant without a hand status is a failure, while a known status with the
                // hand down is no change. For a host and another user whose hand is up, both tests
                // pass and the request is sent.
                if (!target->handStatus.has_value()) return KRCSDKErrorFailed;
                if (!target->handStatus.Get().raised) return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Core &c) { return c.LowerUserHand(userID); });
}

KRCSDKError CParticipantHelper::LowerAllHands() {
    KRC_TP_OP_LOG(2, "LowerAllHands") << "tracking ";
    return Command(
        "LowerAllHands", kHostScenarios,
        [&](APICheckType kind, Core &core) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            // When the core says there is nothing to lower, the caller gets no change and no
            // request goes out.
            if (kind == APICheckTypeBusinessLogic && !core.CanLowerAllHands()) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.LowerAllHands(); });
}

KRCSDKError CParticipantHelper::LowerAllAttendeesHands() {
    KRC_TP_OP_LOG(2, "LowerAllAttendeesHands") << "tracking ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!GetKRCParticipantHelper().lock() || !meeting) return KRCSDKErrorNotInitialized;
    return Command(
        "LowerAllAttendeesHands", kWebinar,
        [&](APICheckType kind, Core &core) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic) {
                // The webinar test comes before the hand test, so outside a webinar the answer is
                // KRCSDKErrorNotInWebinar whether or not hands are up.
                if (!meeting->IsWebinarMeeting()) return KRCSDKErrorNotInWebinar;
                if (!core.CanLowerAllAttendeesHands()) return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.LowerAllAttendeesHands(); });
}

KRCSDKError CParticipantHelper::ExpelUser(int userID) {
    KRC_TP_OP_LOG(2, "ExpelUser") << "userID:" << userID << " ";
    return Command(
        "ExpelUser", kHostScenarios,
        [&](APICheckType kind, Core &core) {
            if (kind == APICheckTypeParameter) {
                const KRC::KRCParticipant *p = nullptr;
                // The participant found is not looked at; being on the master list is enough. The
                // result is returned directly because the privilege rule below belongs to another
                // kind of check.
                return CheckMasterParticipant(core, userID, p);
            }
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.ExpelUser(userID); });
}

KRCSDKError CParticipantHelper::ExpelUsers(const std::vector<int> &userIDs) {
    KRC_TP_OP_LOG(2, "ExpelUsers") << "user id size:" << userIDs.size() << " ";
    return Command(
        "ExpelUsers", kHostScenarios,
        [&](APICheckType kind, Core &) {
            // Only an empty list is refused. Unlike ExpelUser, the ids are not looked up one by
            // one, so ids missing from the master list are passed to the core with the others.
            if (kind == APICheckTypeParameter && userIDs.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.ExpelUsers(userIDs); });
}

KRCSDKError CParticipantHelper::HideProfilePictures(bool hidden) {
    KRC_TP_OP_LOG(2, "HideProfilePictures") << " hidden:" << Flag(hidden) << " ";
    return Command(
        "HideProfilePictures", kNormalOrBOMaster,
        [&](APICheckType kind, Core &core) {
            // Showing avatars may be disabled for the meeting as a whole; hiding them is then
            // reported as not supported, before the question of the caller's role matters.
            if (kind == APICheckTypeFeatureOption && core.IsDisableShowUserAvatar()) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](Core &core) { return core.HideProfilePictures(Flag(hidden)); });
}

KRCSDKError CParticipantHelper::IsFullRoomViewAvailableForUser(bool &out, int userID) {
    auto video = GetKRCVideoHelper().lock();
    if (!video) return KRCSDKErrorNotInitialized;
    // The lambda adds no rule of its own, so what remains are the checks that RunChecks makes for
    // the session mask. The user id goes to the core unchecked, and the output is written only
    // once the checks have passed.
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsFullRoomViewAvailableForUser", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    out = video->IsFullRoomViewAvailableForUser(userID) != 0;
    KRC_TP_OP_LOG(2, "IsFullRoomViewAvailableForUser") << " isAvailable:" << Flag(out) << ", userID:" << userID;
    return KRCSDKErrorSuccess;
}

KRCSDKError CParticipantHelper::HideFullRoomView(bool hide, int userID) {
    KRC_TP_OP_LOG(2, "HideFullRoomView") << " isHide:" << Flag(hide) << ", userID:" << userID << " ";
    auto video = GetKRCVideoHelper().lock();
    if (!video) return KRCSDKErrorNotInitialized;
    // The context supplies the ids that are hidden now, the video helper carries out the request.
    // Both stay locked until the call returns, which keeps the context alive for the lambda that
    // refers to it.
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    return CheckThenSend(
        m_roomID, m_className, "HideFullRoomView", kMainSessions, *video,
        [&](APICheckType kind, KRC::IKRCVideoHelper &core) {
            if (kind == APICheckTypeFeatureOption && !core.IsFullRoomViewAvailableForUser(userID))
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypeBusinessLogic) {
                // The room may name the user by another of its streams: the low 10 bits are the stream.
                const std::vector<int> &hidden = context->GetHideFullRoomViewUserIDs();
                // Compares keys rather than whole ids: with 2049 in the hidden list and 2050
                // passed in, both keys are 2 and the user counts as hidden.
                const auto found =
                    std::find_if(hidden.begin(), hidden.end(), [&](int id) { return UserKey(id) == UserKey(userID); });
                if (found != hidden.end()) {
                    KRC_TP_OP_LOG(2, "operator()") << " found hidden user id:" << *found;
                    // Hiding a hidden user is no change. The opposite case is not refused: with
                    // hide false the request is sent whether or not the user was found in the
                    // list.
                    if (hide) return KRCSDKErrorNoChange;
                }
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCVideoHelper &core) { return core.HideFullRoomView(Flag(hide), userID) == 1; });
}

KRCSDKError CParticipantHelper::AllowAttendeesShareWhiteboards(bool allow) {
    KRC_TP_OP_LOG(2, "AllowAttendeesShareWhiteboards") << " allow:" << Flag(allow) << " ";
    // The request belongs to the whiteboard helper, but whether it is supported is read from the
    // meeting context, so both are needed. A missing helper is reported as not initialized and a
    // missing context as a failure.
    auto whiteboard = GetKRCWhiteboardHelper().lock();
    if (!whiteboard) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    return CheckThenSend(
        m_roomID, m_className, "AllowAttendeesShareWhiteboards", kMainSessions, *whiteboard,
        [&](APICheckType kind, KRC::IKRCWhiteboardHelper &) {
            if (kind == APICheckTypeFeatureOption && context->GetAttendeesWhiteboardsInfo().isSupported == 0)
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCWhiteboardHelper &core) { return core.EnableAttendeesShareWhiteboards(Flag(allow)) == 1; });
}

KRCSDKError CParticipantHelper::DownloadUserAvatar(std::string avatarUrl, std::string localFilePath) {
    KRC_TP_OP_LOG(2, "DownloadUserAvatar")
        << " avatarUrl:" << LengthMark(avatarUrl) << ", localFilePath:" << LengthMark(localFilePath) << " ";
    // Both strings are tested before RunChecks, so an empty one is a bad parameter whatever the
    // state of the meeting.
    if (avatarUrl.empty() || localFilePath.empty()) return KRCSDKErrorInvalidParameter;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "DownloadUserAvatar", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    auto common = Utils::GetKRCCommonService().lock();
    if (!common) return KRCSDKErrorFailed;
    Pmx::CStringT<char> requestID;
    // DownloadingFile fills in requestID, which is the link to the later finish event. Success
    // from this method means the download was handed over, not that the file exists.
    common->DownloadingFile(Pmx::CStringT<char>(avatarUrl), Pmx::CStringT<char>(localFilePath), requestID, 0, 0,
                            Pmx::CStringT<char>());
    KRC_TP_OP_LOG(2, "DownloadUserAvatar") << " emit reqID:" << requestID.str();
    // The id is known only after the call above has returned. OnDownloadingFinished passes on just
    // the ids found in this set and removes each one as it does.
    m_pendingAvatarRequests.insert(requestID.str());
    return KRCSDKErrorSuccess;
}

namespace {
// The checks shared by suspending activities and reporting: a schedule option turns both off, host or co-host
// only, not in a webinar.
KRCSDKError MeetingInfoCheck(APICheckType kind, const KRC::KRCMeetingInfo &info, const Pmx::CStringT<char> &roomId) {
    // A missing option counts as not off. With the value 1073741824, which is 1 << 30, the shift
    // gives 1 and both features are off; with 1073741823 it gives 0 and they stay on.
    const bool off = info.scheduleOption4.has_value() &&
                     ((static_cast<uint64_t>(info.scheduleOption4.Get()) >> kSuspendAndReportOffBit) & 1);
    if (kind == APICheckTypeFeatureOption && off) return KRCSDKErrorNotSupported;
    if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(roomId)) return KRCSDKErrorNoPrivilege;
    // The error differs from the one of the webinar commands: those need a webinar, these two
    // refuse one.
    if (kind == APICheckTypeBusinessLogic && info.isWebinar) return KRCSDKErrorNotAllowedInWebinar;
    return KRCSDKErrorSuccess;
}
} // namespace

KRCSDKError CParticipantHelper::SuspendParticipantsActivities() {
    KRC_TP_OP_LOG(2, "SuspendParticipantsActivities") << "tracking ";
    if (!GetKRCParticipantHelper().lock()) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // The information is held in a local for the whole command, so the feature check and the
    // webinar check look at the same state even if the meeting changes meanwhile.
    const KRC::KRCMeetingInfo info = context->GetMeetingInfo();
    return Command(
        "SuspendParticipantsActivities", kHostScenarios,
        [&](APICheckType kind, Core &) { return MeetingInfoCheck(kind, info, m_roomID); },
        [&](Core &core) { return core.SuspendParticipantsActivities(1); });
}

KRCSDKError CParticipantHelper::ReportIssue(const std::vector<int> &userIDs, int type, const std::string &email) {
    KRC_TP_OP_LOG(2, "ReportIssue") << "userIDs size:" << userIDs.size() << " ";
    if (!GetKRCParticipantHelper().lock()) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRC::KRCMeetingInfo info = context->GetMeetingInfo();
    return Command(
        "ReportIssue", kEverySession,
        [&](APICheckType kind, Core &) {
            // A report needs at least one user and an email address. The type is passed on to the
            // core without a check here.
            if (kind == APICheckTypeParameter && (userIDs.empty() || email.empty())) return KRCSDKErrorInvalidParameter;
            // Reporting can be off in two ways. If the schedule option turns it off, the inner
            // call is not a success and the return below gives the error; if that option allows
            // it, isReportIssueEnabled still has to be set. Both ways end in
            // KRCSDKErrorNotSupported.
            if (kind == APICheckTypeFeatureOption && MeetingInfoCheck(kind, info, m_roomID) == KRCSDKErrorSuccess &&
                !info.isReportIssueEnabled)
                return KRCSDKErrorNotSupported;
            return MeetingInfoCheck(kind, info, m_roomID);
        },
        [&](Core &core) { return core.ReportIssue(userIDs, type, Pmx::CStringT<char>(email)); });
}

// ---- Events: routing of a core list to the public sessions

std::vector<ConfSessionType> CParticipantHelper::WhichSessionShouldNotify(KRC::KRCParticipantListType type) {
    // Compares list objects, not types, to find which public sessions a core list stands for now.
    // In the main conference the current and the master list can be one object, and the event then
    // goes out twice, once for each session, current first. A list that is neither gives an empty
    // result and its event reaches no sink.
    std::vector<ConfSessionType> sessions;
    if (auto core = GetKRCParticipantHelper().lock()) {
        auto typed = core->GetParticipantList(type).lock();
        auto master = core->GetMasterConfParticipantList().lock();
        auto current = core->GetCurrentConfParticipantList().lock();
        // All three must be present before they are compared, since two null pointers are equal
        // and would route an event to a session without a list.
        if (typed && master && current) {
            if (typed == current) sessions.push_back(ConfSessionListCurrent);
            if (typed == master) sessions.push_back(ConfSessionListMain);
        }
    }
    int bits = 0;
    for (ConfSessionType s : sessions)
        bits |= s;
    KRC_TP_OP_LOG(2, "WhichSessionShouldNotify")
        << "pListType = " << static_cast<int>(type) << ", targetSessions = " << bits;
    return sessions;
}

// Announces a session's whole list when its list object is another one than last time, for example
// after a move between conferences. True means the sinks already have everything, so the caller
// must skip its own page or change for that session; false means the list is the known one, or
// there is none.
bool CParticipantHelper::ReinitPListIfNeeded(ConfSessionType session) {
    auto list = GetParticipantList(session);
    // A reference, so that the assignment below updates the member of the session in question.
    std::weak_ptr<KRC::IKRCParticipantList> &remembered =
        session == ConfSessionListMain ? m_lastMasterList : m_lastCurrentList;
    // A remembered list that has expired locks to null and so differs from a live one, which leads
    // to a new announcement.
    if (!list || remembered.lock() == list) return false;
    // Stored before the sinks are called: an event that arrives while a sink is still handling
    // this one finds the list known and does not announce it again.
    remembered = list;
    std::vector<std::weak_ptr<KRC::KRCParticipant>> all;
    list->GetAllParticipants(all, KRC::WithoutFilter);
    std::vector<MeetingParticipant> converted = Convert(m_roomID, all);
    RewriteUserIDIfNeeded(converted, session);
    const auto display = list->GetTotalUserCountForDisplay();
    // The count shown to users may differ from the number of entries. With a display total of 120
    // and 100 converted entries the sinks get 120; without a display total they get 100.
    const int count = display.has_value() ? display.Get().inMeetingUserCount : static_cast<int>(converted.size());
    KRC_TP_OP_LOG(2, "ReinitPListIfNeeded")
        << "ReinitPListIfNeeded -> OnInitMeetingParticipants(size = " << converted.size() << ", count = " << count
        << ", init = 1, session = " << static_cast<int>(session) << ")";
    CallEachSink(m_sinks,
                 [&](IParticipantHelperSink &s) { s.OnInitMeetingParticipants(converted, count, true, session); });
    return true;
}

std::vector<MeetingParticipant>
CParticipantHelper::GetParticipantListFromContext(const std::vector<KRC::KRCParticipant> &participants,
                                                  ConfSessionType session, bool fromLeft) {
    // The participants in the notice serve only as a source of ids; what the sinks receive is the
    // state in the core's own list. This relies on the core having updated its list before it
    // raises the event.
    auto list = GetParticipantList(session);
    if (!list || participants.empty()) return {};
    std::vector<int> keys;
    keys.reserve(participants.size());
    for (const KRC::KRCParticipant &p : participants)
        keys.push_back(UserKey(p.id));
    // Each participant as the list holds it now, found by its key: a notice costs the participants it names, not a
    // walk of the whole list.
    std::vector<std::weak_ptr<KRC::KRCParticipant>> found;
    // fromLeft chooses the participants who have left, who are no longer found among those
    // present. An id of 5121 is looked up by the key 5, whatever its low 10 bits are.
    list->ParticipantsWithUserKeys(found, keys, fromLeft);
    return Convert(m_roomID, found);
}

// Gives the host as a list so that callers can rewrite and test it like the other groups. Without
// a list for the session the result is empty.
std::vector<MeetingParticipant> CParticipantHelper::GetHostFromContext(ConfSessionType session) {
    auto list = GetParticipantList(session);
    if (!list) return {};
    return Convert(m_roomID, {list->SafeHost()});
}

// Common path of the list events. For each session that the core list stands for, the first step
// that applies ends the work: a new list object is announced whole, a bare count is passed on or
// held back, and otherwise the named participants are sent as a new list or as a further page.
void CParticipantHelper::DeliverList(const KRC::KRCParticipantsInfo &info, KRC::KRCParticipantListType type,
                                     Delivery delivery) {
    // A count the room does not know is no list: the application keeps the one it has, as the core does.
    if (info.totalOfParticipants < 0) {
        KRC_TP_OP_LOG(3, "DeliverList") << "count = " << info.totalOfParticipants << " refused, the list is kept";
        return;
    }
    for (ConfSessionType session : WhichSessionShouldNotify(type)) {
        // The whole list has just gone out; sending the page as well would give the application
        // the same participants twice.
        if (ReinitPListIfNeeded(session)) continue;
        const int s = static_cast<int>(session);
        if (delivery == Delivery::Notification) {
            // A count while the core still holds people has made it ask the room for the list: the answer's
            // pages are delivered, and the application's list is not emptied before the first of them replaces it.
            if (const auto list = GetParticipantList(session); list && list->ParticipantCount() != 0) {
                KRC_TP_OP_LOG(2, "OnListParticipantsNotification")
                    << "count = " << info.totalOfParticipants << " while the list holds " << list->ParticipantCount()
                    << ", session = " << s << ": kept until the room answers";
                continue;
            }
            KRC_TP_OP_LOG(2, "OnListParticipantsNotification")
                << "OnListParticipantsNotification -> OnInitMeetingParticipants(size = 0, count = "
                << info.totalOfParticipants << ", init = 1, session = " << s << ")";
            // Reached only when the core's list is absent or empty: the sinks are told to start
            // again with no participants and the count that was announced.
            const std::vector<MeetingParticipant> none;
            CallEachSink(m_sinks, [&](IParticipantHelperSink &sink) {
                sink.OnInitMeetingParticipants(none, info.totalOfParticipants, true, session);
            });
            continue;
        }
        std::vector<MeetingParticipant> list = GetParticipantListFromContext(info.participantList, session, false);
        // On this path the list type decides about the rewrite, not the session: a backstage list
        // has its ids exchanged whichever session it is delivered to.
        if (type == KRC::KRCParticipantListTypeWebinarBackstage)
            for (MeetingParticipant &p : list)
                RewriteBackstageUserID(p, false);
        // A snapshot keeps this value and so replaces what the application holds. Only a response
        // can turn out to be a page to add.
        bool init = true;
        if (delivery == Delivery::Response) {
            // A page from the start begins the list again (the core replaces its list when it reloads it), so it
            // is no page to add to what the application holds.
            const bool fromTheStart = !info.index.has_value() || info.index.Get() == 0;
            // Covers an answer without participants and without an index: the application has to
            // start again with an empty list.
            const bool emptyStart = info.participantList.empty() && fromTheStart;
            // Index 0 starts the list again. Index 50 with 50 of 120 participants fails all three
            // tests, so init is false and the page is added. Without an index, 120 participants of
            // 120 are the complete list and replace it, while 50 of 120 are added.
            init = emptyStart || (info.index.has_value() && fromTheStart) ||
                   (info.totalOfParticipants != 0 &&
                    info.totalOfParticipants == static_cast<int>(info.participantList.size()));
        }
        const char *name = delivery == Delivery::Snapshot ? "OnInitParticipants" : "OnListParticipantsResponse";
        KRC_TP_OP_LOG(2, name) << name << " -> OnInitMeetingParticipants(size = " << list.size()
                               << ", count = " << info.totalOfParticipants << ", init = " << Flag(init)
                               << ", session = " << s << ")";
        // The total is that of the room, so it can be larger than the list passed with it; the
        // application knows from this that more pages may follow.
        CallEachSink(m_sinks, [&](IParticipantHelperSink &sink) {
            sink.OnInitMeetingParticipants(list, info.totalOfParticipants, init, session);
        });
    }
}

// The notification handlers and the response handlers differ in the delivery value they pass. A
// notification goes out as a count with no participants, or is held back while the core still has
// some; a response carries a page.
void CParticipantHelper::OnListParticipantsNotification(const KRC::KRCParticipantsInfo &info) {
    DeliverList(info, KRC::KRCParticipantListTypeNormal, Delivery::Notification);
}

void CParticipantHelper::OnListParticipantsResponse(const KRC::KRCListParticipantsRes &res) {
    // These people are no longer in the meeting. Delivered on the common path, they would be
    // announced as participants who are present.
    if (res.forLeftParticipants) {
        KRC_TP_OP_LOG(1, "OnListParticipantsResponse") << "Ignore list left participants";
        return;
    }
    DeliverList(res.participantsInfo, KRC::KRCParticipantListTypeNormal, Delivery::Response);
}

// The handlers for breakout master, backstage and webinar breakout lists repeat the normal ones
// with another list type. That type is what WhichSessionShouldNotify compares with the current and
// the master list, so a wrong one here would send the event to another session or to none.
void CParticipantHelper::OnListBOParticipantsResponse(const KRC::KRCParticipantsInfo &info) {
    DeliverList(info, KRC::KRCParticipantListTypeBOMaster, Delivery::Response);
}

void CParticipantHelper::OnListBOParticipantsNotification(const KRC::KRCParticipantsInfo &info) {
    DeliverList(info, KRC::KRCParticipantListTypeBOMaster, Delivery::Notification);
}

// The count that comes with the change is not used: the user-change calls on the sinks have no
// place for it.
void CParticipantHelper::OnBOBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                                          const Pmx::OptionalField<KRC::KRCParticipantCount> &) {
    OnBatchUserChanged(changes, KRC::KRCParticipantListTypeBOMaster);
}

// The backstage type has an effect beyond routing, as it also makes DeliverList exchange the user
// ids for master ids.
void CParticipantHelper::OnListBackstageParticipantsResponse(const KRC::KRCParticipantsInfo &info) {
    DeliverList(info, KRC::KRCParticipantListTypeWebinarBackstage, Delivery::Response);
}

void CParticipantHelper::OnListBackstageParticipantsNotification(const KRC::KRCParticipantsInfo &info) {
    DeliverList(info, KRC::KRCParticipantListTypeWebinarBackstage, Delivery::Notification);
}

void CParticipantHelper::OnBackstageBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                                                 const KRC::KRCParticipantCount &) {
    OnBatchUserChanged(changes, KRC::KRCParticipantListTypeWebinarBackstage);
}

void CParticipantHelper::OnListInWebinarBOParticipantsNotification(const KRC::KRCParticipantsInfo &info) {
    DeliverList(info, KRC::KRCParticipantListTypeWebinarInBO, Delivery::Notification);
}

void CParticipantHelper::OnListInWebinarBOParticipantsResponse(const KRC::KRCParticipantsInfo &info) {
    DeliverList(info, KRC::KRCParticipantListTypeWebinarInBO, Delivery::Response);
}

void CParticipantHelper::OnInWebinarBOBatchUserChangedNotification(
    const std::vector<KRC::KRCUserChangedEntity> &changes, const KRC::KRCParticipantCount &) {
    OnBatchUserChanged(changes, KRC::KRCParticipantListTypeWebinarInBO);
}

void CParticipantHelper::OnUpdateOnKRWUserChangeNotification(const KRC::KRCOnKRWUserChangeNot &note) {
    KRC_TP_OP_LOG(2, "OnUpdateOnKRWUserChangeNotification") << "tracking ";
    // Type 0 is passed on as false and each other value as true.
    const bool left = note.type != 0;
    const int userID = note.userId;
    CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnUpdateOnKRWUserChangeNotification(left, userID); });
}

void CParticipantHelper::OnHideFullRoomViewNotification(const std::vector<int> &userIDs) {
    KRC_TP_OP_LOG(2, "OnHideFullRoomViewNotification") << "tracking ";
    // A copy made before the sinks are called, so they all see the same ids whatever happens to
    // the caller's vector. The ids are passed on as the room names them, without reducing them to
    // their keys.
    const std::vector<int> ids = userIDs;
    CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnHideFullRoomViewNotification(ids); });
}

// Runs the lists that came with the start of the conference through the common path, the normal
// one first. Several may be present, but those that are neither the current nor the master list
// reach no sink. Each one delivered is a snapshot and therefore replaces the application's list.
void CParticipantHelper::OnConfReadyNotification(const KRC::KRCMeetingInitInfos &infos) {
    if (infos.participantsInfo.has_value())
        DeliverList(infos.participantsInfo.Get(), KRC::KRCParticipantListTypeNormal, Delivery::Snapshot);
    if (infos.boParticipantsInfo.has_value())
        DeliverList(infos.boParticipantsInfo.Get(), KRC::KRCParticipantListTypeBOMaster, Delivery::Snapshot);
    if (infos.backstageParticipantsInfo.has_value())
        DeliverList(infos.backstageParticipantsInfo.Get(), KRC::KRCParticipantListTypeWebinarBackstage,
                    Delivery::Snapshot);
    if (infos.webinarBOParticipantsInfo.has_value())
        DeliverList(infos.webinarBOParticipantsInfo.Get(), KRC::KRCParticipantListTypeWebinarInBO, Delivery::Snapshot);
}

void CParticipantHelper::OnBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                                        const Pmx::OptionalField<KRC::KRCParticipantCount> &) {
    OnBatchUserChanged(changes, KRC::KRCParticipantListTypeNormal);
}

void CParticipantHelper::OnBatchUserChanged(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                            KRC::KRCParticipantListType type) {
    // The batch is sorted into groups and then reported in a fixed order: joined, left, updated,
    // host. A batch of join A, update B, join C gives one join call with A and C and then one
    // update call with B, so the order between groups is not kept.
    std::vector<KRC::KRCParticipant> joined, left, updated;
    bool hostChanged = false;
    for (const KRC::KRCUserChangedEntity &change : changes) {
        switch (change.changeType) {
        case KRC::KRCUserChangeTypeJoinedMeeting:
            joined.push_back(change.participant);
            break;
        case KRC::KRCUserChangeTypeLeftMeeting:
            left.push_back(change.participant);
            break;
        case KRC::KRCUserChangeTypeUserInfoUpdated:
            updated.push_back(change.participant);
            break;
        // Only the fact is noted. The entity's participant is not read, because the host is taken
        // from the core's list further down.
        case KRC::KRCUserChangeTypeHostChanged:
            hostChanged = true;
            break;
        default:
            break;
        }
    }
    const bool backstage = type == KRC::KRCParticipantListTypeWebinarBackstage;
    for (ConfSessionType session : WhichSessionShouldNotify(type)) {
        // A new list object already contains the outcome of these changes, so they are not
        // reported one by one for this session.
        if (ReinitPListIfNeeded(session)) continue;
        std::vector<MeetingParticipant> join = GetParticipantListFromContext(joined, session, false);
        // The true makes the lookup go to the participants who have left; by the time of this
        // event they are expected there and not among those present.
        std::vector<MeetingParticipant> leave = GetParticipantListFromContext(left, session, true);
        std::vector<MeetingParticipant> update = GetParticipantListFromContext(updated, session, false);
        std::vector<MeetingParticipant> host = GetHostFromContext(session);
        if (backstage) {
            // Leavers are rewritten apart from the others, because their backstage entry has to be
            // looked up among the participants who have left.
            for (auto *group : {&join, &update, &host})
                for (MeetingParticipant &p : *group)
                    RewriteBackstageUserID(p, false);
            for (MeetingParticipant &p : leave)
                RewriteBackstageUserID(p, true);
        }
        const int s = static_cast<int>(session);
        KRC_TP_OP_LOG(2, "OnBatchUserChanged")
            << "OnBatchUserChanged -> OnUserChange(joinCount = " << join.size() << ", updateCount = " << update.size()
            << ", leaveCount = " << leave.size() << ", session = " << s;
        // Each call is made only for a group with someone in it, so a sink is not called with an
        // empty list.
        if (!join.empty()) CallEachSink(m_sinks, [&](IParticipantHelperSink &sink) { sink.OnUserJoin(join, session); });
        if (!leave.empty())
            CallEachSink(m_sinks, [&](IParticipantHelperSink &sink) { sink.OnUserLeave(leave, session); });
        if (!update.empty())
            CallEachSink(m_sinks, [&](IParticipantHelperSink &sink) { sink.OnUserUpdate(update, session); });
        // The list may have no host to report even though the batch announced a change; the notice
        // is then left out for this session.
        if (hostChanged && !host.empty()) {
            const MeetingParticipant &h = host.front();
            KRC_TP_OP_LOG(2, "OnBatchUserChanged")
                << "OnBatchUserChanged -> OnHostChangedNotification(newHostID = " << h.userID
                << ", amIHost = " << Flag(h.isMyself) << ", session = " << s;
            CallEachSink(m_sinks, [&](IParticipantHelperSink &sink) {
                sink.OnHostChangedNotification(h.userID, h.isMyself, session);
            });
        }
    }
}

// Wraps the single event into a batch of one so that it takes the same route as the others,
// including the choice of sessions and the whole-list announcement. The id set here does not
// travel further: the host that sinks are told about is the one in the core's list.
void CParticipantHelper::OnHostChangedNotification(int newHostID, int) {
    KRC_TP_OP_LOG(2, "OnHostChangedNotification") << "tracking ";
    std::vector<KRC::KRCUserChangedEntity> batch(1);
    batch[0].participant.id = newHostID;
    batch[0].changeType = KRC::KRCUserChangeTypeHostChanged;
    OnBatchUserChangedNotification(batch, {});
}

void CParticipantHelper::OnClaimHostNotification(KRC::KRCClaimHostResult result) {
    KRC_TP_OP_LOG(2, "OnClaimHostNotification") << "tracking ";
    // Maps the core's result to three public values: 0 stays 0, 1 stays 1 and anything else, 5 for
    // instance, becomes 2.
    const int value = result == 0 ? 0 : (result == 1 ? 1 : 2);
    CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnClaimHostNotification(value); });
}

// ---- Backstage user ids

void CParticipantHelper::RewriteUserIDIfNeeded(std::vector<MeetingParticipant> &list, ConfSessionType session) {
    // The main list holds master ids and needs no work. For the current list the rewrite applies
    // only while the meeting is in a backstage session; in the others the ids stay as they are.
    if (session != ConfSessionListCurrent) return;
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting || meeting->GetConfSessionType() != KRC::KRCConfSessionTypeWebinarBackstage) return;
    for (MeetingParticipant &p : list)
        RewriteBackstageUserID(p, false);
}

// One person has different user ids in the backstage and in the master conference, and the GUID
// connects them. Backstage id 3073 leads to a GUID; if the master entry with that GUID has id
// 2049, the participant gets 2049. When a step finds nothing, the id is left unchanged, so callers
// cannot assume that it was replaced.
void CParticipantHelper::RewriteBackstageUserID(MeetingParticipant &participant, bool left) {
    auto core = GetKRCParticipantHelper().lock();
    if (!core) return;
    auto backstage = core->GetParticipantList(KRC::KRCParticipantListTypeWebinarBackstage).lock();
    auto master = core->GetMasterConfParticipantList().lock();
    if (!backstage || !master) return;
    auto inBackstage = (left ? backstage->SafeLeftParticipantByUserId(participant.userID)
                             : backstage->SafeParticipantByUserId(participant.userID))
                           .lock();
    // The id is not one the backstage list knows, so there is nothing to translate.
    if (!inBackstage) return;
    // The GUID already converted for the application is preferred; when it is empty, the one in
    // the backstage entry takes its place.
    const Pmx::CStringT<char> key =
        participant.userGuid.empty() ? inBackstage->userGUID : Pmx::CStringT<char>(participant.userGuid);
    auto inMaster = master->SafeParticipantByUserGUID(key).lock();
    // Someone who leaves the backstage may still be in the master conference, so those present are
    // searched first. Only for a leaver are the master conference's own leavers tried next.
    if (!inMaster && left) inMaster = master->SafeLeftParticipantByUserGUID(key).lock();
    if (!inMaster) {
        KRC_TP_OP_LOG(4, "RewriteBackstageUserID")
            << "Fail to get user id in master conf, backstage userID = " << participant.userID;
        return;
    }
    participant.userID = inMaster->id;
}

// ---- Property relays, list changes and downloads

void CParticipantHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string name = notification->GetName();
    // The name selects the relay; a value of another type than the name's is no change of that field.
    if (name == "kvoSharingAnnotationInfo") {
        if (const auto *a = NewValueOf<KRC::KRCSharingAnnotationInfo>(notification)) {
            // Exactly 1 counts as on for both fields; each other value is passed on as false.
            const bool supported = a->isSupported == 1, enabled = a->isEnabled == 1;
            CallEachSink(m_sinks,
                         [&](IParticipantHelperSink &s) { s.OnSharingAnnotationInfoNotification(supported, enabled); });
        }
        // Returns even when the value had another type, so that this name does not go on to the
        // integer relays below.
        return;
    }
    if (name == "kvoAttendeesWhiteboardsInfo") {
        if (const auto *w = NewValueOf<KRC::KRCAttendeesWhiteboardsInfo>(notification)) {
            const bool supported = w->isSupported == 1, enabled = w->isEnabled == 1;
            CallEachSink(m_sinks, [&](IParticipantHelperSink &s) {
                s.OnAttendeesWhiteboardsInfoNotification(supported, enabled);
            });
        }
        return;
    }
    // The five names that remain carry an integer. A value of another type ends the relay here
    // instead of being reported as off.
    const int *value = NewValueOf<int>(notification);
    if (!value) return;
    const bool on = *value == 1;
    if (name == "kvoHideProfilePictures")
        CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnHideProfilePicturesNotification(on); });
    else if (name == "kvoAllowAttendeesRenameThemselves")
        CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnAllowAttendeesRenameThemselvesNotification(on); });
    else if (name == "kvoCanRaiseHandForAttendee")
        CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnCanRaiseHandForAttendeeNotification(on); });
    else if (name == "kvoHasRemoteControlAdmin")
        CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnHasRemoteControlAdminNotification(on); });
    else if (name == "kvoHasRemoteControlAssistant")
        CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnHasRemoteControlAssistantNotification(on); });
}

void CParticipantHelper::OnPListChangedReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string name = notification->GetName();
    // Has no value until a name has matched; the return in the last branch keeps it from being
    // read unset.
    ConfSessionType session;
    if (name == "kvoCurrentConfPListChanged")
        session = ConfSessionListCurrent;
    else if (name == "kvoMasterConfPListChanged")
        session = ConfSessionListMain;
    else
        return;
    // Tells the sinks which session's list changed and passes no participants. An application that
    // wants them has to ask, for instance through GetParticipantsInMeeting with this session.
    CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnMeetingParticipantsChanged(session); });
}

void CParticipantHelper::OnDownloadingFinished(const Pmx::CStringT<char> &requestID,
                                               const Pmx::CStringT<char> &localFilePath, unsigned int result) {
    const auto it = m_pendingAvatarRequests.find(requestID.str());
    // Downloads that were not started by DownloadUserAvatar are not in the set, and their end is
    // of no concern to these sinks.
    if (it == m_pendingAvatarRequests.end()) return;
    KRC_TP_OP_LOG(2, "OnDownloadingFinished") << " found my requestID:" << requestID.str();
    // Removed before the sinks are called, so a second event with the same id is ignored and a
    // sink can start another download from its callback.
    m_pendingAvatarRequests.erase(it);
    const std::string path = localFilePath.str();
    // The result is passed on as it came, for failed downloads as well, so the application has to
    // look at it before it uses the path.
    CallEachSink(m_sinks, [&](IParticipantHelperSink &s) { s.OnDownloadingFinished(path, result); });
}

std::weak_ptr<KRC::IKRCBreakoutRoomHelper> CParticipantHelper::GetKRCBreakoutRoomHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCBreakoutRoomHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCWebinarHelper> CParticipantHelper::GetKRCWebinarHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCWebinarBOHelper> CParticipantHelper::GetKRCWebinarBOHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarBOHelper>(m_roomID);
}

} // namespace KRCSDK
