/*
 * Carries out the webinar and backstage requests of a room and passes the core's webinar reports
 * on to the registered sinks. A request that changes something finds its core helper and the
 * context or participant list it needs, runs staged checks through Utils::RunChecks, and only then
 * calls the core and converts the result. Opposite requests, such as promote and demote, share one
 * private method steered by a flag. In the other direction, core callbacks and two observed
 * notifications are converted to public types and handed out through ForEachSink. Initialize
 * attaches both sources, so no report arrives before it has run.
 */
#include "ServiceComponents/MeetingWebinarHelper.h"

#include <algorithm>

#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "ServiceComponents/KVOValue.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Session types (KRCConfSessionType bits) each operation runs in.
constexpr uint64_t kAnySession = 511;
// The sum of two bits, 32 and 64. A session type passes when its bit is in the mask, so this one
// admits bits 5 and 6, while kBackstageOnly admits bit 6 alone.
constexpr uint64_t kWebinarOrBackstage = 96; // the webinar and its backstage
constexpr uint64_t kBackstageOnly = 64;

// Pairs a notification name with the text reported when there is no notification centre to
// register it with.
struct ObservedWebinarName {
    const char *name;
    const char *absentText;
};
// OnNotificationReceived compares against the same literal names. A name added here also needs a
// branch there, or its notifications are received and dropped.
const ObservedWebinarName kObservedWebinarNames[] = {
    {"kvoCanAttendeeViewParticipantCount", "AddObserver(KRCKVO_CanAttendeeViewParticipantCount, GetWeakPtr(), "
                                           "&CMeetingWebinarHelper::OnNotificationReceived)"},
    {"kvoBackstageInfo",
     "AddObserver(KRCKVO_BacksatgeInfo, GetWeakPtr(), &CMeetingWebinarHelper::OnNotificationReceived)"},
};

// An absent word reads as all bits clear. The cast to unsigned comes before the shift so that a
// word with its top bit set shifts in zeros. For bit 8, a word of 256 gives 1 and a word of 255
// gives 0.
bool Bit(const Pmx::OptionalField<int64_t> &word, int bit) {
    return word.has_value() && ((static_cast<uint64_t>(word.Get()) >> bit) & 1u) != 0;
}

// 0 when the core handed the request to the room, 1 otherwise.

std::shared_ptr<KRC::IKRCMeetingContext> ContextOf(const Pmx::CStringT<char> &roomID) {
    // The result is a shared pointer, so a caller that keeps it holds the context alive while its
    // checks and its core call run. It is null when the context has gone, and callers must test
    // for that.
    return Utils::GetMeetingContext(roomID).lock();
}
// Error types outside 0 to 4 become 0, so sinks see only the known range: 4 stays 4, while 5 and
// -1 both turn into 0. The error code is passed on unchanged, whatever the type became.
BackstageNotification FromKRCBackstageNot(const KRC::KRCBackstageNot &from) {
    BackstageNotification to;
    to.backstageInfo = FromKRCBackstageInfo(from.backstageInfo);
    const int type = static_cast<int>(from.errorType);
    to.errorType = type >= 0 && type <= 4 ? type : 0;
    to.errorCode = from.errorCode;
    return to;
}

} // namespace

// Looked up by room id on each call and not cached. Callers test for null and keep the pointer
// only as long as they need it.
std::shared_ptr<KRC::IKRCWebinarHelper> CMeetingWebinarHelper::GetKRCWebinarHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarHelper>(m_roomID);
}

// Must run when a shared pointer already owns this object. Before that the weak pointer locks to
// null and the core helper gets no sink. A failure in either half is reported through the logging
// macros and does not stop the other half.
void CMeetingWebinarHelper::Initialize() {
    m_className = "CMeetingWebinarHelper";
    // Held as a shared pointer so that it can be converted to a weak pointer to the sink
    // interface, which is what the core helper receives. The registration therefore does not keep
    // this object alive.
    const std::shared_ptr<CMeetingWebinarHelper> self = GetWeakPtr().lock();
    if (auto core = GetKRCWebinarHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCWebinarHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCWebinarHelper()", "AddSink(GetSharedPtr())");
    // One centre serves both names. If it is null the loop still runs and reports each missed
    // registration separately, with that entry's own text.
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    for (const ObservedWebinarName &observed : kObservedWebinarNames) {
        if (center)
            center->AddObserver(observed.name, GetWeakPtr(), &CMeetingWebinarHelper::OnNotificationReceived);
        else
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter", observed.absentText);
    }
}

// Compares by address and returns end() for a sink that is not in the list. The iterator is valid
// only until the list changes, so both callers pass it straight on.
std::vector<IMeetingWebinarHelperSink *>::iterator CMeetingWebinarHelper::FindSink(IMeetingWebinarHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingWebinarHelper::AddSink(IMeetingWebinarHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CMeetingWebinarHelper::AddSink] The callback has been registered!");
}

void CMeetingWebinarHelper::RemoveSink(IMeetingWebinarHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingWebinarHelper::RemoveSink] Failed to find the specified callback!");
}

// Returns success whatever AddSink finds. A sink that is already registered shows up only in the
// message passed along there, not in the result.
KRCSDKError CMeetingWebinarHelper::RegisterSink(IMeetingWebinarHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Also succeeds for a sink that was not registered. After this call the pointer should not be
// needed here any more, which matters because the list holds plain pointers that it does not own.
KRCSDKError CMeetingWebinarHelper::DeregisterSink(IMeetingWebinarHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// ---- Practice session, roles, talking, counts

KRCSDKError CMeetingWebinarHelper::StartWebinarFromPracticeSession() {
    KRC_TP_OP_LOG(2, "StartWebinarFromPracticeSession") << "tracking ";
    // A missing core helper gives KRCSDKErrorNotInitialized and a missing context gives
    // KRCSDKErrorFailed, in that order. Most requests below keep this distinction, so callers can
    // tell the two apart.
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "StartWebinarFromPracticeSession", kWebinarPlaces, [&](APICheckType kind) {
            // Needs bit 43 of the meeting's schedule options. Bit() treats absent options as
            // cleared bits, so a meeting that reports none is refused as unsupported.
            if (kind == APICheckTypeFeatureOption && !Bit(context->GetMeetingInfo().scheduleOption, 43))
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            // The last gate: the webinar can be started from the practice session only while the
            // room is in it. A second request after leaving it gets
            // KRCSDKErrorNotInPracticeSession.
            if (kind == APICheckTypeBusinessLogic && !context->IsInWebinarPracticeSession())
                return KRCSDKErrorNotInPracticeSession;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->StartWebinarFromPracticeSession());
}

// A pure query on the context, with no core helper involved. The check callback accepts each
// stage, and the output keeps its old value on failure.
KRCSDKError CMeetingWebinarHelper::IsInWebinarPracticeSession(bool &inPracticeSession) {
    KRC_TP_OP_LOG(2, "IsInWebinarPracticeSession") << "tracking ";
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsInWebinarPracticeSession", kAnySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Only the exact value 1 counts as being in the practice session.
    inPracticeSession = context->IsInWebinarPracticeSession() == 1;
    return KRCSDKErrorSuccess;
}

// Serves both promotion and demotion; operation is used for the log and the checks. A view-only
// user is an attendee: promoting one compares true with true and goes ahead, while demoting one
// compares true with false and ends as KRCSDKErrorNoChange.
KRCSDKError CMeetingWebinarHelper::ChangeRole(const char *operation, int userID, bool toPanelist) {
    KRC_TP_OP_LOG(2, operation) << " userID:" << userID << " ";
    auto core = GetKRCWebinarHelper();
    auto participants = GetKRCParticipantHelper();
    if (!core || !participants) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    // Someone to promote is looked up among the webinar attendees, someone to demote in the master
    // conference list. An id that exists only in the other list is therefore not found.
    auto list = toPanelist ? participants->GetParticipantList(KRC::KRCParticipantListTypeWebinarAttendee).lock()
                           : participants->GetMasterConfParticipantList().lock();
    if (!context || !list) return KRCSDKErrorFailed;
    // May be null. The refusal is left to the parameter stage so that RunChecks keeps control of
    // which error is reported first, and the business-logic stage relies on it when it reads user.
    const KRC::KRCParticipant *user = list->ParticipantByUserId(userID);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, operation, kWebinarOrBackstage, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && !user) return KRCSDKErrorInvalidWebinarUser;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!context->GetMeetingInfo().isWebinar) return KRCSDKErrorNotInWebinar;
            if (core->IsInDebriefSession()) return KRCSDKErrorWebinarRoleChangeNotAllowed;
            // Hosts, co-hosts and original or alternative hosts keep their role. Here
            // KRCSDKErrorNoPrivilege is about the target user, whereas the privilege stage above
            // returns the same code about this room's own role.
            if (user->isHost || user->isCohost || user->isOriginalOrAlthost) return KRCSDKErrorNoPrivilege;
            if (user->isMultiStreamVideoUser) return KRCSDKErrorWebinarUserNotEligible;
            // Users who joined purely by phone are not given another role, and this has its own
            // code, separate from the plain no-change answer below it.
            if (user->userType == KRC::KRCUserTypePureCallIn) return KRCSDKErrorWebinarRoleUnchanged;
            // Promoting a panelist, or demoting an attendee, changes nothing.
            if ((user->isViewOnlyUser != 0) != toPanelist) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ChangeWebinarRole(userID, toPanelist ? 1 : 0, 0));
}

KRCSDKError CMeetingWebinarHelper::PromoteAttendeeToPanelist(int userID) {
    return ChangeRole("PromoteAttendeeToPanelist", userID, true);
}
KRCSDKError CMeetingWebinarHelper::DemotePanelistToAttendee(int userID) {
    return ChangeRole("DemotePanelistToAttendee", userID, false);
}

// Shared by allowing and disallowing, and both look the user up among the webinar attendees only.
// A panelist's id is therefore normally refused as an invalid parameter before the business-logic
// stage.
KRCSDKError CMeetingWebinarHelper::AllowTalk(const char *operation, int userID, bool allow) {
    KRC_TP_OP_LOG(2, operation) << " userID:" << userID << " ";
    auto core = GetKRCWebinarHelper();
    auto participants = GetKRCParticipantHelper();
    if (!core || !participants) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    auto list = participants->GetParticipantList(KRC::KRCParticipantListTypeWebinarAttendee).lock();
    if (!context || !list) return KRCSDKErrorFailed;
    const KRC::KRCParticipant *user = list->ParticipantByUserId(userID);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, operation, kWebinarOrBackstage, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && !user) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!context->GetMeetingInfo().isWebinar) return KRCSDKErrorNotInWebinar;
            // Any third-party audio setting on the meeting blocks the request in both directions,
            // so with one in place an attendee's talk permission cannot be withdrawn here either.
            if (!context->GetMeetingInfo().thirdPartyAudioInfo.empty()) return KRCSDKErrorWebinarAttendeeTalkNotAllowed;
            if (!user->isViewOnlyUser) return KRCSDKErrorWebinarAttendeeTalkNotSupported;
            // With allow true, an attendee who can already talk compares true with true and gives
            // no change. With allow false, the same attendee compares true with false and the
            // request goes out.
            if ((user->isViewOnlyUserCanTalk != 0) == allow) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->AllowWebinarAttendeeTalk(allow ? 1 : 0, userID));
}

KRCSDKError CMeetingWebinarHelper::AllowWebinarAttendeeTalk(int userID) {
    return AllowTalk("AllowWebinarAttendeeTalk", userID, true);
}
KRCSDKError CMeetingWebinarHelper::DisallowWebinarAttendeeTalk(int userID) {
    return AllowTalk("DisallowWebinarAttendeeTalk", userID, false);
}

// Shared by allowing and disallowing. It concerns a setting of the whole webinar, so no
// participant list is needed, only the context that holds the current value.
KRCSDKError CMeetingWebinarHelper::AllowViewCount(const char *operation, bool allow) {
    KRC_TP_OP_LOG(2, operation) << "tracking ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, operation, kWebinarOrBackstage, [&](APICheckType kind) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!context->GetMeetingInfo().isWebinar) return KRCSDKErrorNotInWebinar;
            // Any nonzero value counts as allowed. If the setting is 1, allowing again is refused
            // as no change, while disallowing sends 0.
            if ((context->GetCanAttendeeViewParticipantCount() != 0) == allow) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->AllowWebinarAttendeeViewParticipantCount(allow ? 1 : 0));
}

KRCSDKError CMeetingWebinarHelper::AllowWebinarAttendeeViewParticipantCount() {
    return AllowViewCount("AllowWebinarAttendeeViewParticipantCount", true);
}
KRCSDKError CMeetingWebinarHelper::DisallowWebinarAttendeeViewParticipantCount() {
    return AllowViewCount("DisallowWebinarAttendeeViewParticipantCount", false);
}

// ---- Attendee lists

KRCSDKError CMeetingWebinarHelper::ListUnencryptedWebinarAttendees() {
    KRC_TP_OP_LOG(2, "ListUnencryptedWebinarAttendees") << "tracking ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ListUnencryptedWebinarAttendees",
                                                 kWebinarOrBackstage, [&](APICheckType kind) {
                                                     // All the conditions sit in the business-logic
                                                     // stage, and none of them asks for a host or co-host
                                                     // role.
                                                     if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
                                                     const KRC::KRCMeetingInfo &info = context->GetMeetingInfo();
                                                     if (!info.isWebinar) return KRCSDKErrorNotInWebinar;
                                                     // Bit 8 of this option word, mask 256, refuses the
                                                     // request with KRCSDKErrorMeetingEncrypted before
                                                     // the algorithm is looked at. An absent word counts
                                                     // as a cleared bit and passes.
                                                     if (Bit(info.scheduleOption4, 8))
                                                         return KRCSDKErrorMeetingEncrypted;
                                                     if (info.encryptionAlgorithm != 2)
                                                         return KRCSDKErrorWebinarRoleNotAllowed;
                                                     // A count of zero is reported as an unavailable
                                                     // list, so the core is not asked for a list that
                                                     // would be empty.
                                                     if (context->GetWebinarUnencryptedAttendeeCount() == 0)
                                                         return KRCSDKErrorWebinarAttendeeListUnavailable;
                                                     return KRCSDKErrorSuccess;
                                                 });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ListUnencryptedWebinarAttendees());
}

// Empty keywords ask for the whole list, anything else for a search. The two forms differ only in
// the argument passed to the core. The log records the length of the keywords and not their text.
KRCSDKError CMeetingWebinarHelper::ListWebinarAttendees(const std::string &keywords) {
    if (keywords.empty())
        KRC_TP_OP_LOG(2, "ListWebinarAttendees") << " keywords:"
                                                 << " ";
    else
        KRC_TP_OP_LOG(2, "ListWebinarAttendees") << " keywords:"
                                                 << " length:" << keywords.size() << " ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ListWebinarAttendees", kWebinarOrBackstage, [&](APICheckType kind) {
            if (kind == APICheckTypeBusinessLogic && !context->GetMeetingInfo().isWebinar)
                return KRCSDKErrorNotInWebinar;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Null is how the core is told that there is no search text, so an empty string is turned into
    // null and not passed as empty keywords.
    if (keywords.empty()) {
        KRC_TP_OP_LOG(2, "ListWebinarAttendees") << " Do List."
                                                 << " ";
        return ConvertKRCErrorToSDKError(core->ListWebinarAttendees(nullptr));
    }
    KRC_TP_OP_LOG(2, "ListWebinarAttendees") << " Do Search."
                                             << " ";
    // A local copy in the core's string type, because the core takes a pointer. It lives until the
    // call has returned.
    const Pmx::CStringT<char> words(keywords);
    return ConvertKRCErrorToSDKError(core->ListWebinarAttendees(&words));
}

// Reads the attendees already known to the participant helper and sends no request, unlike
// ListWebinarAttendees. The webinar helper is only tested for presence here.
KRCSDKError CMeetingWebinarHelper::GetCurrentAttendeeList(std::vector<MeetingParticipant> &attendees) {
    KRC_TP_OP_LOG(2, "GetCurrentAttendeeList") << "tracking ";
    // Emptied before the first possible refusal, so a caller that reuses a vector does not find
    // old attendees in it after an error.
    attendees.clear();
    auto core = GetKRCWebinarHelper();
    auto participants = GetKRCParticipantHelper();
    if (!core || !participants) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    auto list = participants->GetParticipantList(KRC::KRCParticipantListTypeWebinarAttendee).lock();
    if (!context || !list) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetCurrentAttendeeList", kAnySession, [&](APICheckType kind) {
            if (kind == APICheckTypeBusinessLogic && !context->GetMeetingInfo().isWebinar)
                return KRCSDKErrorNotInWebinar;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The filter hands out weak pointers. Each one is locked for its conversion, and a participant
    // who has gone by then is skipped, so the result can be shorter than this list.
    std::vector<std::weak_ptr<KRC::KRCParticipant>> present;
    list->GetParticipantsInMeeting(present, KRC::Filter4ValidReal);
    for (const auto &weak : present)
        if (auto p = weak.lock()) attendees.push_back(FromKRCParticipant(m_roomID, *p));
    KRC_TP_OP_LOG(2, "GetCurrentAttendeeList") << " Get current attendee list size:" << attendees.size() << " ";
    return KRCSDKErrorSuccess;
}

// ---- Backstage

KRCSDKError CMeetingWebinarHelper::MoveAll(const char *operation, bool includeSelf, bool toBackstage) {
    KRC_TP_OP_LOG(2, operation) << ", includeSelf:" << (includeSelf ? 1 : 0) << " ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // Only the move to backstage also requires a meeting context. The context is tested and not
    // kept, since the checks below ask the core helper alone.
    if (toBackstage && !ContextOf(m_roomID)) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, operation, kWebinarOrBackstage, [&](APICheckType kind) {
            // A debrief session rules out moving people in either direction, and it is reported as
            // a missing feature, not as a refused action.
            if (kind == APICheckTypeFeatureOption && core->IsInDebriefSession()) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            // Being in either place is enough. The request is refused only when the room is
            // neither in the webinar nor backstage.
            if (kind == APICheckTypeBusinessLogic && !core->IsInWebinarForGR() && !core->IsInBackstage())
                return KRCSDKErrorOperationNotAllowed;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    const int self = includeSelf ? 1 : 0;
    // The flag for including this room itself goes to the core as 1 or 0 in both directions.
    return ConvertKRCErrorToSDKError(toBackstage ? core->MoveAllToBackstage(self) : core->MoveAllToWebinar(self));
}

KRCSDKError CMeetingWebinarHelper::MoveAllToBackstage(bool includeSelf) {
    return MoveAll("MoveAllToBackstage", includeSelf, true);
}
KRCSDKError CMeetingWebinarHelper::MoveAllToWebinar(bool includeSelf) {
    return MoveAll("MoveAllToWebinar", includeSelf, false);
}

// Moves as many of the given users as can be moved. Ids that do not qualify are logged and left
// out, and the rest still go, so success does not mean that every id was moved. Only an empty
// input or a list with no valid id left is refused.
KRCSDKError CMeetingWebinarHelper::MoveSome(const char *operation, const std::vector<int> &userIDs, bool toBackstage) {
    KRC_TP_OP_LOG(2, operation) << (toBackstage ? " userIDs size:" : ", userIDs size:") << userIDs.size() << " ";
    if (userIDs.empty()) return KRCSDKErrorInvalidParameter;
    auto core = GetKRCWebinarHelper();
    auto participants = GetKRCParticipantHelper();
    if (!core || !participants) return KRCSDKErrorNotInitialized;
    auto master = participants->GetMasterConfParticipantList().lock();
    if (!master) return KRCSDKErrorFailed;
    // Starts as a full copy and shrinks in the business-logic stage, which must run before the
    // core call and only once. With ids 5, 7, 5 and only 7 movable, the first 5 leaves 7, 5 and
    // the second leaves 7.
    std::vector<int> valid = userIDs;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, operation, kWebinarOrBackstage, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && core->IsInDebriefSession()) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!core->IsInWebinarForGR() && !core->IsInBackstage()) return KRCSDKErrorOperationNotAllowed;
            // Each refused occurrence removes one occurrence of its id.
            for (const int id : userIDs) {
                KRC::KRCParticipant *p = master->ParticipantByUserId(id);
                // An id qualifies when the master list knows it, it is not a PSL producer, and the
                // core lets it cross in the wanted direction. The null test has to come first
                // because the other two use the participant.
                if (p && !p->isPSLProducer && core->CanParticipantJoinOrLeaveBackstage(p, toBackstage ? 1 : 0))
                    continue;
                valid.erase(std::find(valid.begin(), valid.end(), id));
                KRC_TP_OP_LOG(3, "operator()")
                    << " user:" << id
                    << (toBackstage ? " not found or cannot join backstage" : " not found or cannot leave backstage")
                    << " ";
            }
            KRC_TP_OP_LOG(2, "operator()") << " valid move id size:" << valid.size() << " ";
            // The caller gets KRCSDKErrorInvalidParameter when nobody is left to move, so the core
            // is not called with an empty list.
            return valid.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(toBackstage ? core->MoveToBackstage(valid) : core->MoveToWebinar(valid));
}

KRCSDKError CMeetingWebinarHelper::MoveToBackstage(const std::vector<int> &userIDs) {
    return MoveSome("MoveToBackstage", userIDs, true);
}
KRCSDKError CMeetingWebinarHelper::MoveToWebinar(const std::vector<int> &userIDs) {
    return MoveSome("MoveToWebinar", userIDs, false);
}

// Asks the core whether this room's own participant may cross in the given direction. A refusal
// here means that the question could not be answered. An answer of no is a success with canGo set
// to false, and canGo is left alone on a refusal.
KRCSDKError CMeetingWebinarHelper::CanGo(const char *operation, bool &canGo, bool toBackstage) {
    auto core = GetKRCWebinarHelper();
    auto participants = GetKRCParticipantHelper();
    if (!core || !participants) return KRCSDKErrorNotInitialized;
    // The list stays locked until the method returns, because myself is a plain pointer obtained
    // from it and is used again after the checks.
    auto list = participants->GetCurrentConfParticipantList().lock();
    // A missing list and a list without this room's own entry are treated alike and both end in
    // KRCSDKErrorFailed.
    KRC::KRCParticipant *myself = list ? list->Myself() : nullptr;
    if (!myself) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, operation, kAnySession, [&](APICheckType kind) {
        if (kind == APICheckTypeFeatureOption && !core->SupportJoinOrLeaveBackstage()) return KRCSDKErrorNotSupported;
        return KRCSDKErrorSuccess;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    canGo = core->CanParticipantJoinOrLeaveBackstage(myself, toBackstage ? 1 : 0) != 0;
    KRC_TP_OP_LOG(2, operation) << " canGo:" << (canGo ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingWebinarHelper::CanGoToWebinar(bool &canGo) { return CanGo("CanGoToWebinar", canGo, false); }
KRCSDKError CMeetingWebinarHelper::CanGoToBackstage(bool &canGo) { return CanGo("CanGoToBackstage", canGo, true); }

// Takes its session mask from the caller because the two directions differ in where they may
// start. The permission itself comes from the matching CanGo query, so a query and the action that
// follows it apply the same rule.
KRCSDKError CMeetingWebinarHelper::Go(const char *operation, uint64_t mask, bool toBackstage) {
    KRC_TP_OP_LOG(2, operation) << "tracking ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, operation, mask, [&](APICheckType kind) {
        if (kind != APICheckTypePrivilege) return KRCSDKErrorSuccess;
        bool canGo = false;
        // This runs a second, complete set of checks inside the first. Whatever error it returns
        // is folded into KRCSDKErrorNoPrivilege together with a plain no.
        const KRCSDKError asked = toBackstage ? CanGoToBackstage(canGo) : CanGoToWebinar(canGo);
        return asked == KRCSDKErrorSuccess && canGo ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(toBackstage ? core->GoToBackstage() : core->GoToWebinar());
}

KRCSDKError CMeetingWebinarHelper::GoToBackstage() { return Go("GoToBackstage", kWebinarPlaces, true); }
KRCSDKError CMeetingWebinarHelper::GoToWebinar() { return Go("GoToWebinar", kWebinarOrBackstage, false); }

KRCSDKError CMeetingWebinarHelper::EndWebinarForAttendees() {
    KRC_TP_OP_LOG(2, "EndWebinarForAttendees") << "tracking ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "EndWebinarForAttendees", kWebinarOrBackstage, [&](APICheckType kind) {
            // The right to end the webinar for attendees is the core's answer on whether a debrief
            // session can start. No host test is made here, and a no is reported as a missing
            // privilege although it is found in the feature-option stage.
            if (kind == APICheckTypeFeatureOption && !core->CanStartDebriefSession()) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->EndWebinarForAttendees());
}

// Works only backstage, where the webinar is followed through the live feed. The volume goes to
// the core as given.
KRCSDKError CMeetingWebinarHelper::SetWebinarVolume(float volume) {
    KRC_TP_OP_LOG(2, "SetWebinarVolume") << ", webinarVolume:" << volume << " ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SetWebinarVolume", kBackstageOnly, [&](APICheckType kind) {
            if (kind != APICheckTypePrivilege) return KRCSDKErrorSuccess;
            const KRC::KRCMeetingInfo &info = context->GetMeetingInfo();
            // A view-only participant of a webinar is refused even if the live feed could be
            // shown. Everyone else needs the core to allow the live feed.
            if ((info.isWebinar && info.isViewOnly) || !core->CanShowLiveFeed()) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->SetWebinarVolume(volume));
}

// Host or co-host only, and the room must be in the webinar or backstage. The current setting is
// not compared, so repeating a value sends it again and does not give KRCSDKErrorNoChange.
KRCSDKError CMeetingWebinarHelper::AllowPanelistMoveBetweenWebinarAndBackstage(bool allow) {
    KRC_TP_OP_LOG(2, "AllowPanelistMoveBetweenWebinarAndBackstage") << ", allowMove:" << (allow ? 1 : 0) << " ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "AllowPanelistMoveBetweenWebinarAndBackstage", kWebinarPlaces, [&](APICheckType kind) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !core->IsInWebinarForGR() && !core->IsInBackstage())
                return KRCSDKErrorOperationNotAllowed;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->AllowMoveBetweenWebinarAndBackstage(allow ? 1 : 0));
}

// A query for use before GoToWebinar, which does not itself look at the preview.
KRCSDKError CMeetingWebinarHelper::NeedShowVideoPreviewBeforeGoToWebinar(bool &needShow) {
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "NeedShowVideoPreviewBeforeGoToWebinar",
                                                 kAnySession, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    const auto &backstage = context->GetBackstageInfo();
    // Missing backstage information is answered with no preview needed and success.
    // ShowVideoPreview treats the same absence as a failure.
    needShow = backstage.has_value() && backstage.Get().videoPreviewInfo.showVideo != 0;
    KRC_TP_OP_LOG(2, "NeedShowVideoPreviewBeforeGoToWebinar") << " needShow:" << (needShow ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingWebinarHelper::ShowVideoPreview(bool show) {
    KRC_TP_OP_LOG(2, "ShowVideoPreview") << ", showVideoPreview:" << (show ? 1 : 0) << " ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ShowVideoPreview", kBackstageOnly, [&](APICheckType kind) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // Read inside the check, so the decision uses the backstage information of that
            // moment. Absent information fails, and information that does not call for a preview
            // makes the operation not allowed.
            const auto &backstage = context->GetBackstageInfo();
            if (!backstage.has_value()) return KRCSDKErrorFailed;
            if (!backstage.Get().videoPreviewInfo.showVideo) return KRCSDKErrorOperationNotAllowed;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->ShowVideoPreview(show ? 1 : 0));
}

// Sends the choices made in the preview through the meeting helper, not the webinar helper, as
// part of the join flow for going to the webinar.
KRCSDKError CMeetingWebinarHelper::UpdateMediaStatusInVideoPreview(bool audioOn, bool videoOn) {
    KRC_TP_OP_LOG(2, "UpdateMediaStatusInVideoPreview")
        << " audioOn:" << (audioOn ? 1 : 0) << ", videoOn:" << (videoOn ? 1 : 0) << " ";
    auto meeting = GetKRCMeetingHelper();
    if (!meeting) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    if (!context || !context->GetBackstageInfo().has_value()) return KRCSDKErrorFailed;
    // Copied so that the checks and the call below work on one consistent state. The preview
    // reference further down points into this copy.
    const KRC::KRCBackstageInfo backstage = context->GetBackstageInfo().Get();
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "UpdateMediaStatusInVideoPreview", kBackstageOnly, [&](APICheckType kind) {
            // Tests showVideoPreview of the backstage information, a different field from the
            // videoPreviewInfo.showVideo that ShowVideoPreview reads.
            if (kind == APICheckTypeBusinessLogic && !backstage.showVideoPreview) return KRCSDKErrorOperationNotAllowed;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Named variables are needed because the core takes the two choices by address.
    const int video = videoOn ? 1 : 0;
    const int audio = audioOn ? 1 : 0;
    const KRC::KRCNewJoinFlowInfo &preview = backstage.videoPreviewInfo;
    // A null pointer stands for a device that the preview does not let the user turn on, so the
    // choice for it is withheld. With video allowed and audio not, the call carries the address of
    // video and null for audio.
    return ConvertKRCErrorToSDKError(meeting->UpdateNewJoinFlowMediaStatus(KRC::KRCJoinFlowTypeGoToWebinar,
                                                                           preview.canTurnOnVideo ? &video : nullptr,
                                                                           preview.canTurnOnAudio ? &audio : nullptr));
}

KRCSDKError CMeetingWebinarHelper::CanSwitchBetweenBackstageContentAndLiveFeed(bool &canSwitch) {
    auto context = ContextOf(m_roomID);
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "CanSwitchBetweenBackstageContentAndLiveFeed",
                                                 kAnySession, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    const auto &backstage = context->GetBackstageInfo();
    // Without backstage information there is no answer, so this fails and leaves canSwitch as it
    // was.
    if (!backstage.has_value()) return KRCSDKErrorFailed;
    // The practice session overrides the reported ability. SwitchWebinarLiveFeed applies the same
    // two conditions, and the two must stay in step, or the query would promise a switch that is
    // then refused.
    canSwitch = backstage.Get().canSwitchBetweenBackstageContentAndLiveFeed && !context->IsInWebinarPracticeSession();
    KRC_TP_OP_LOG(2, "CanSwitchBetweenBackstageContentAndLiveFeed") << " canSwitch:" << (canSwitch ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingWebinarHelper::SwitchWebinarLiveFeed(bool show) {
    KRC_TP_OP_LOG(2, "SwitchWebinarLiveFeed") << ", showWebinarLiveFeed:" << (show ? 1 : 0) << " ";
    auto core = GetKRCWebinarHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = ContextOf(m_roomID);
    // Without backstage information the request fails before the checks, which lets them read the
    // copy below without testing for it.
    if (!context || !context->GetBackstageInfo().has_value()) return KRCSDKErrorFailed;
    const KRC::KRCBackstageInfo backstage = context->GetBackstageInfo().Get();
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SwitchWebinarLiveFeed", kBackstageOnly, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption &&
                (!backstage.canSwitchBetweenBackstageContentAndLiveFeed || context->IsInWebinarPracticeSession()))
                return KRCSDKErrorNotSupported;
            // With the live feed showing, show true is refused as no change and show false
            // switches back to the backstage content.
            if (kind == APICheckTypeBusinessLogic && (backstage.isShowingWebinarLiveFeed != 0) == show)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->SwitchWebinarLiveFeed(show ? 1 : 0));
}

// ---- The core helper's events and the context's changes

void CMeetingWebinarHelper::OnWebinarPracticeSessionNotification(int inPracticeSession) {
    KRC_TP_OP_LOG(2, "OnWebinarPracticeSessionNotification") << "tracking ";
    // Only the value 1 is passed on as being in the practice session, the same reading as in the
    // query IsInWebinarPracticeSession.
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnWebinarPracticeSessionNotification(inPracticeSession == 1); });
}

void CMeetingWebinarHelper::OnUpdateWebinarInfo(const KRC::KRCWebinarInfo &info) {
    KRC_TP_OP_LOG(2, "OnUpdateWebinarInfo") << "tracking ";
    WebinarInfo converted;
    // Converted once, outside the loop, so every sink gets the same object.
    converted.isViewOnlyCanTalk = info.isViewOnlyCanTalk == 1;
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnUpdateWebinarInfo(converted); });
}

void CMeetingWebinarHelper::OnWebinarRoleChangedNotification(KRCWebinarRoleChangedState state) {
    KRC_TP_OP_LOG(2, "OnWebinarRoleChangedNotification") << "tracking ";
    // States 1 and 2 map to promoted and demoted. Any other number reaches the sinks as None, so
    // they are still called for a state that is not known here.
    const WebinarRoleChangedState converted = state == 1   ? WebinarRoleChangedStatePromotedToPanelist
                                              : state == 2 ? WebinarRoleChangedStateDemotedToAttendee
                                                           : WebinarRoleChangedStateNone;
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnWebinarRoleChangedNotification(converted); });
}

void CMeetingWebinarHelper::OnPanelistReachMaximumCapacityNotification(int maximumCapacity) {
    KRC_TP_OP_LOG(2, "OnPanelistReachMaximumCapacityNotification") << "tracking ";
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnPanelistReachMaximumCapacityNotification(maximumCapacity); });
}

// A count of 999 fetches the list again, while 1000 does so only if a refresh is asked for. The
// fetch passes null and so asks for the whole list. The sinks get the counts whether or not a
// fetch was made.
void CMeetingWebinarHelper::OnWebinarAttendeeBaseInfoNotification(const KRC::KRCWebinarAttendeeBaseInfoNOT &noti) {
    KRC_TP_OP_LOG(2, "OnWebinarAttendeeBaseInfoNotification") << "tracking ";
    // A small webinar's attendee list, or one the room asks to refresh, is fetched again.
    if (noti.attendeeCount < 1000 || noti.needRefresh)
        if (auto core = GetKRCWebinarHelper()) core->ListWebinarAttendees(nullptr);
    WebinarAttendeeBaseInfo converted;
    converted.attendeeCount = noti.attendeeCount;
    converted.raisedHandCount = noti.raisedHandCount;
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnWebinarAttendeeBaseInfoNotification(converted); });
}

// Carries one part of the attendee list, with the total and the index beside it, so the number of
// attendees handed over can differ from the total.
void CMeetingWebinarHelper::OnDynamicWebinarAtteendeeListResponse(const KRC::KRCDynamicWebinarAtteendeeListRes &res) {
    KRC_TP_OP_LOG(2, "OnDynamicWebinarAtteendeeListResponse") << "tracking ";
    DynamicWebinarAttendeeListResult converted;
    const int type = static_cast<int>(res.listType);
    // List types outside 0 to 2 become 0, so sinks need not handle unknown numbers.
    converted.listType = type >= 0 && type <= 2 ? type : 0;
    converted.result = res.result;
    converted.keywords = res.keywords.str();
    converted.totalOfAttendees = res.participantsInfo.totalOfParticipants;
    // An absent index is passed on as 0 and cannot be told apart from a reported 0.
    converted.index = res.participantsInfo.index.has_value() ? res.participantsInfo.index.Get() : 0;
    converted.attendees.reserve(res.participantsInfo.participantList.size());
    for (const KRC::KRCParticipant &p : res.participantsInfo.participantList)
        converted.attendees.push_back(FromKRCParticipant(m_roomID, p));
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnDynamicWebinarAtteendeeListResponse(converted); });
}

void CMeetingWebinarHelper::OnNeedPromteAttendeeToAllowTalkingNotification(int userID,
                                                                           const Pmx::CStringT<char> &username) {
    KRC_TP_OP_LOG(2, "OnNeedPromteAttendeeToAllowTalkingNotification") << "tracking ";
    // Converted once before the loop, so all sinks share one string that lives until the last of
    // them has returned.
    const std::string name = username.str();
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnNeedPromteAttendeeToAllowTalkingNotification(userID, name); });
}

void CMeetingWebinarHelper::OnWebinarParticipantCountNotification(const KRC::KRCWebinarParticipantCountNOT &noti) {
    KRC_TP_OP_LOG(2, "OnWebinarParticipantCountNotification") << "tracking ";
    WebinarParticipantCount converted;
    converted.panelistCount = noti.panelistCount;
    converted.attendeeCount = noti.attendeeCount;
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnWebinarParticipantCountNotification(converted); });
}

void CMeetingWebinarHelper::OnWebinarUnencryptedInfoNotification(const KRC::KRCWebinarUnencryptedInfoNOT &noti) {
    KRC_TP_OP_LOG(2, "OnWebinarUnencryptedInfoNotification") << "tracking ";
    WebinarUnencryptedInfo converted;
    converted.unencryptedAttendeeCount = noti.unencryptedAttendeeCount;
    converted.unencryptedPhoneCount = noti.unencryptedPhoneCount;
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnWebinarUnencryptedInfoNotification(converted); });
}

void CMeetingWebinarHelper::OnBackstageNotification(const KRC::KRCBackstageNot &noti) {
    KRC_TP_OP_LOG(2, "OnBackstageNotification") << "tracking ";
    // The conversion also limits the error type to its known range, so sinks do not see the raw
    // number.
    const BackstageNotification converted = FromKRCBackstageNot(noti);
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnBackstageNotification(converted); });
}

void CMeetingWebinarHelper::OnProductionStudioNotification(const int &isProducerPublishing) {
    KRC_TP_OP_LOG(2, "OnProductionStudioNotification") << "tracking ";
    // Any nonzero value counts as publishing, unlike the practice-session report, where only 1
    // counts.
    const bool publishing = isProducerPublishing != 0;
    ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnProductionStudioNotification(publishing); });
}

// Receives both names registered in Initialize and tells them apart by the notification's name. A
// null notification or an unknown name is ignored.
void CMeetingWebinarHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoCanAttendeeViewParticipantCount") {
        // The sinks are called only when the notification yields a new value of the expected type.
        // The type asked for must match the name, which is why each branch names its own.
        if (const int *value = NewValueOf<int>(notification))
            ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnCanAttendeeViewParticipantCountChanged(*value == 1); });
    } else if (name == "kvoBackstageInfo") {
        if (const auto *info = NewValueOf<KRC::KRCBackstageInfo>(notification)) {
            // Converted once before the loop with the same function that OnBackstageNotification
            // relies on, so both paths give sinks the same form of backstage information.
            const BackstageInfo converted = FromKRCBackstageInfo(*info);
            ForEachSink([&](IMeetingWebinarHelperSink &s) { s.OnBackstageInfoChanged(converted); });
        }
    }
}

// Used only by UpdateMediaStatusInVideoPreview, whose request belongs to the meeting's join flow.
std::shared_ptr<KRC::IKRCMeetingHelper> CMeetingWebinarHelper::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

// The lists obtained from this helper are weak and have to be locked separately, so a helper that
// was found does not guarantee a list.
std::shared_ptr<KRC::IKRCParticipantHelper> CMeetingWebinarHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

} // namespace KRCSDK
