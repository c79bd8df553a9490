/*
 * Relays polling between public callers and the room's core polling helper: requests go down to
 * the core, and its reports come back in public form to the registered sinks. Operations obtain
 * the core helper and the meeting context afresh, test the conditions they need against that
 * context, and call the core last. CheckAnswerValid judges answers both when one is synced and
 * when a poll is submitted. Little state is kept between calls: the overlay flag, set by
 * EnableShowPollOverlay and required by ShowPollOverlay, and the IDs of downloads in progress, by
 * which OnDownloadingFinished recognizes its own. Initialize must run before reports can arrive.
 */
#include "ServiceComponents/MeetingPollingHelper.h"

#include <algorithm>

#include "Common/IKRCCommonService.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/FeatureRecordsConvert.h"
#include "Internal/DataUtil/InteractionRecordsConvert.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/KRCPollingHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Normal meetings, the breakout master, the webinar with its backstage and its debrief.
constexpr uint64_t kPollOverlaySessions = kLockScenarios;

// An absent poll becomes a default-constructed PollingInfo, so sinks get a plain value and never
// have to deal with an optional field.
PollingInfo PublicPollOrEmpty(const Pmx::OptionalField<KRC::KRCPollingInfo> &poll) {
    return poll ? FromKRCPollingInfo(poll.Get()) : PollingInfo{};
}

// Takes a plain integer because OnUpdatePollingBasicInfo receives the role as one; callers that
// hold the core enum convert to it implicitly.
PollingRoleType PublicPollingRole(int32_t core) {
    return static_cast<PollingRoleType>(FromKRCPollingRoleType(static_cast<KRC::KRCPollingRoleType>(core)));
}

// The number of selected answers, or -1 at the first answer without an id.
int CountSelectedAnswers(const std::vector<PollingAnswer> &answers) {
    int selected = 0;
    for (const PollingAnswer &answer : answers) {
        // One missing ID outweighs any selection: three answers with the first and third flagged
        // give 2, but if the second has no ID the result is -1. Callers must therefore test for a
        // negative value before comparing the count.
        if (answer.answerID.empty()) return -1;
        selected += answer.answerFlag ? 1 : 0;
    }
    return selected;
}

} // namespace

void CMeetingPollingHelper::Initialize() {
    m_className = "CMeetingPollingHelper";
    // The core is given a weak pointer to this object, so a shared_ptr must already own the
    // helper. Without one there is nothing to register and the method ends here.
    const std::shared_ptr<CMeetingPollingHelper> self = GetWeakPtr().lock();
    if (!self) return;
    if (auto core = GetKRCPollingHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCPollingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCPollingHelper()", "AddSink(GetSharedPtr())");
}

void CMeetingPollingHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << "tracking ";
    // Only the overlay flag belongs to a single meeting here; the sinks and the pending downloads
    // stay. Afterwards ShowPollOverlay is refused until EnableShowPollOverlay has been called with
    // true again.
    m_overlayEnabled = 0;
}

std::vector<IMeetingPollingHelperSink *>::iterator CMeetingPollingHelper::FindSink(IMeetingPollingHelperSink *sink) {
    // Compares addresses, and yields end() for an unknown sink. AddSink and RemoveSink both pass
    // the result on, so it must be taken from the same unchanged m_sinks.
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingPollingHelper::AddSink(IMeetingPollingHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CMeetingPollingHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
}

void CMeetingPollingHelper::RemoveSink(IMeetingPollingHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingPollingHelper::RemoveSink] Failed to find the specified callback!", SinkLineEnd::TextOnly);
}

// The result is success whatever AddSink did with the pointer, so a caller cannot learn from it
// whether the sink was new.
KRCSDKError CMeetingPollingHelper::RegisterSink(IMeetingPollingHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingPollingHelper::DeregisterSink(IMeetingPollingHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Locks the context for the caller, who then holds a strong reference during the operation. Null
// means that there is no context for this room, which the operations report as KRCSDKErrorFailed.
std::shared_ptr<KRC::IKRCMeetingContext> CMeetingPollingHelper::Context() const {
    return Utils::GetMeetingContext(m_roomID).lock();
}

bool CMeetingPollingHelper::SelfInCharge() {
    // The initial false is needed: without a context the query returns an error and leaves its
    // argument untouched. Not knowing who is in charge thus counts as not being in charge.
    bool inCharge = false;
    IsSelfInChargePolling(inCharge);
    return inCharge;
}

template <typename Call> void CMeetingPollingHelper::Broadcast(const char *name, Call &&call) {
    KRC_TP_OP_LOG(2, name) << "tracking ";
    // Iterating over a copy lets a sink register or deregister inside its callback without
    // invalidating the loop. A sink added that way first hears the next event, and one removed
    // that way may still receive the current one.
    const std::vector<IMeetingPollingHelperSink *> sinks = m_sinks;
    for (IMeetingPollingHelperSink *sink : sinks)
        if (sink) call(*sink);
}

// ---- operations ---------------------------------------------------------------------------------

KRCSDKError CMeetingPollingHelper::GetPollingDetail(const std::string &pollingID) {
    KRC_TP_OP_LOG(2, "GetPollingDetail") << " pollingID:" << pollingID << " ";
    const auto core = GetKRCPollingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    // An inactive session is reported as not found before the list is searched, so a poll still
    // listed in the context is not requested.
    if (context->IsPollSessionInactive()) return KRCSDKErrorPollingNotFound;
    bool found = false;
    for (const KRC::KRCPollingInfo &poll : context->GetPollingInfos()) {
        if (poll.pollingID.str() != pollingID) continue;
        KRC_TP_OP_LOG(2, "GetPollingDetail") << " found polling:" << pollingID << " in polling list";
        found = true;
    }
    // An ID outside the context's list is turned down here and does not reach the core.
    if (!found) return KRCSDKErrorInvalidParameter;
    // The core's return is reduced to whether it equals 1 before the conversion, as in the other
    // operations of this helper. The detail itself is not returned; the core reports it through a
    // handler.
    return ConvertKRCErrorToSDKError(core->GetPollingDetail(Pmx::CStringT<char>(pollingID)) == 1);
}

KRCSDKError CMeetingPollingHelper::OperatePolling(PollingActionType actionType, const std::string &pollingID) {
    KRC_TP_OP_LOG(2, "OperatePolling") << " actionType:" << static_cast<int>(actionType) << " pollingID:" << pollingID
                                       << " ";
    const auto core = GetKRCPollingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    if (context->IsPollSessionInactive()) return KRCSDKErrorPollingNotFound;
    const KRC::KRCPollingRoleType role = context->GetPollingRoleType();
    // Being in charge is required for every action, so it is tested before the action is looked
    // at. The role is judged later, because host actions and submitting need different ones.
    if (!SelfInCharge()) return KRCSDKErrorNotInChargeOfPolling;
    // The poll is copied out of the context's list. It stays empty when no ID matches, and each
    // accepted action tests for that.
    Pmx::OptionalField<KRC::KRCPollingInfo> poll;
    for (const KRC::KRCPollingInfo &p : context->GetPollingInfos()) {
        if (p.pollingID.str() != pollingID) continue;
        poll = p;
        break;
    }
    switch (actionType) {
    case PollingActionTypeStart:
    case PollingActionTypeClose:
    case PollingActionTypeShare:
    case PollingActionTypeStop:
    case PollingActionTypeReopen: {
        if (pollingID.empty() || !poll) return KRCSDKErrorInvalidParameter;
        if (role != KRC::KRCPollingRoleTypeHost) return KRCSDKErrorNoPrivilege;
        // Closed is the starting value because both Share and Reopen begin from a closed poll. The
        // lines below replace it for the others: Start needs NotStart, Close needs Open, and Stop
        // needs ShareResult. A Start on a poll that is already open therefore returns success
        // without calling the core.
        KRC::KRCPollingStatus needed = KRC::KRCPollingStatusClosed;
        if (actionType == PollingActionTypeStart) needed = KRC::KRCPollingStatusNotStart;
        if (actionType == PollingActionTypeClose) needed = KRC::KRCPollingStatusOpen;
        if (actionType == PollingActionTypeStop) needed = KRC::KRCPollingStatusShareResult;
        // The poll is already past that step (or not there yet): nothing to do.
        if (poll->pollingStatus != needed) return KRCSDKErrorSuccess;
        break;
    }
    case PollingActionTypeSubmit: {
        if (pollingID.empty() || !poll) return KRCSDKErrorInvalidParameter;
        if (role != KRC::KRCPollingRoleTypeAttendee) return KRCSDKErrorNoPrivilege;
        // Unlike the host actions, submitting in the wrong status is an error and not a silent
        // success, since the caller's answers would not have been sent.
        if (poll->pollingStatus != KRC::KRCPollingStatusOpen) return KRCSDKErrorInvalidParameter;
        // The answers checked are those in the context's record of the poll, as the caller passes
        // only an ID. Optional questions are skipped even if partly answered, and the first
        // required question that fails decides the returned error.
        for (const KRC::KRCPollingQuestionInfo &coreQuestion : poll->questions) {
            const PollingQuestionInfo question = FromKRCPollingQuestionInfo(coreQuestion);
            if (!question.isRequired) continue;
            const auto valid = static_cast<KRCSDKError>(CheckAnswerValid(question));
            if (valid == KRCSDKErrorSuccess) continue;
            KRC_TP_OP_LOG(3, "OperatePolling")
                << " OnSubmit, check answer valid error, questionID:" << question.questionID
                << ", index:" << question.questionIndex << ", error:" << static_cast<int>(valid) << " ";
            return valid;
        }
        break;
    }
    default:
        return KRCSDKErrorInvalidParameter;
    }
    // The action is cast by number, so the public and the core enumerations must keep equal values
    // for the five host actions and Submit.
    return ConvertKRCErrorToSDKError(
        core->OperatePolling(static_cast<KRC::KRCPollingActionType>(actionType), Pmx::CStringT<char>(pollingID)) == 1);
}

KRCSDKError CMeetingPollingHelper::SyncAnswer(const PollingQuestionInfo &question) {
    KRC_TP_OP_LOG(2, "SyncAnswer") << "tracking ";
    const auto core = GetKRCPollingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    if (context->IsPollSessionInactive()) return KRCSDKErrorPollingNotFound;
    // The in-charge query is made before the role test, but its result is used after it. A caller
    // who is neither attendee nor in charge gets KRCSDKErrorNoPrivilege.
    const bool inCharge = SelfInCharge();
    if (context->GetPollingRoleType() != KRC::KRCPollingRoleTypeAttendee) return KRCSDKErrorNoPrivilege;
    if (!inCharge) return KRCSDKErrorNotInChargeOfPolling;
    // The caller's own question is checked here, whereas OperatePolling checks the context's copy.
    // A failed check returns its specific error and nothing is sent.
    const auto valid = static_cast<KRCSDKError>(CheckAnswerValid(question));
    if (valid != KRCSDKErrorSuccess) {
        KRC_TP_OP_LOG(3, "SyncAnswer") << " CheckAnswerValid valid, error:" << static_cast<int>(valid) << " ";
        return valid;
    }
    return ConvertKRCErrorToSDKError(core->SyncAnswer(FromPollingQuestionInfo(question)) == 1);
}

KRCSDKError CMeetingPollingHelper::UpdatePollingOption(const PollingOption &option) {
    KRC_TP_OP_LOG(2, "UpdatePollingOption") << "tracking ";
    const auto core = GetKRCPollingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    if (context->GetPollingRoleType() != KRC::KRCPollingRoleTypeHost) return KRCSDKErrorNoPrivilege;
    // Finds the first poll that is open or showing its results. Having none is not an error in
    // itself; it matters only to the option that depends on shown results.
    const KRC::KRCPollingInfo *live = nullptr;
    for (const KRC::KRCPollingInfo &poll : context->GetPollingInfos()) {
        if (poll.pollingStatus != KRC::KRCPollingStatusOpen && poll.pollingStatus != KRC::KRCPollingStatusShareResult)
            continue;
        live = &poll;
        break;
    }
    KRC::KRCPollingOption coreOption;
    coreOption.isEnabled = option.isEnabled ? 1 : 0;
    switch (option.optionType) {
    case PollingOptionKindShowQuestionOneByOne:
        coreOption.optionType = KRC::KRCPollingOptionTypeShowQuestionOneByOne;
        break;
    // Answers can be shown to all only while the poll found above is sharing its results. With an
    // open poll, or none, the option is refused.
    case PollingOptionKindShowAnswerToAll:
        if (!live || live->pollingStatus != KRC::KRCPollingStatusShareResult) return KRCSDKErrorInvalidParameter;
        coreOption.optionType = KRC::KRCPollingOptionTypeShowAnswerToAll;
        break;
    // Panelists exist only in webinars, so a normal meeting refuses this option.
    case PollingOptionKindAllowPanelistToVote:
        if (!context->GetMeetingInfo().isWebinar) return KRCSDKErrorInvalidParameter;
        coreOption.optionType = KRC::KRCPollingOptionTypeAllowPanelistToVote;
        break;
    // Any option type not named above is sent as the random-order option and not refused. A new
    // public option needs its own case, or it would change the question order.
    default:
        coreOption.optionType = KRC::KRCPollingOptionTypeAllowRandomOrder;
        break;
    }
    return ConvertKRCErrorToSDKError(core->UpdatePollingOption(coreOption) == 1);
}

KRCSDKError CMeetingPollingHelper::TakeInChargePolling() {
    KRC_TP_OP_LOG(2, "TakeInChargePolling") << "tracking ";
    const auto core = GetKRCPollingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    const auto controller = Utils::GetKRCThirdPartyControllerService().lock();
    if (!controller) return KRCSDKErrorNotInitialized;
    // The core is asked only when nobody is in charge. If the ID is this controller's own, the
    // answer is KRCSDKErrorNoChange; if it is another device's, control is not taken away from it.
    const Pmx::CStringT<char> inCharge = context->GetInchargeDeviceID();
    if (!inCharge.IsEmpty())
        return inCharge == controller->ThirdParty_GetDeviceID() ? KRCSDKErrorNoChange
                                                                : KRCSDKErrorPollingInChargeByOther;
    return ConvertKRCErrorToSDKError(core->TakeInChargePolling() == 1);
}

KRCSDKError CMeetingPollingHelper::IsSelfInChargePolling(bool &isSelfInCharge) {
    KRC_TP_OP_LOG(2, "IsSelfInChargePolling") << "tracking ";
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    // Written only once the context is known, so on failure the caller's variable keeps its old
    // value. SelfInCharge relies on this.
    isSelfInCharge = m_roomID == context->GetInchargeDeviceID();
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingPollingHelper::GetMyPollingRoleType(PollingRoleType &roleType) {
    KRC_TP_OP_LOG(2, "GetMyPollingRoleType") << "tracking ";
    // The role is read from the context alone, but a missing core helper is still reported first,
    // as KRCSDKErrorNotInitialized. On either error roleType is left as it was.
    if (!GetKRCPollingHelper()) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    roleType = PublicPollingRole(context->GetPollingRoleType());
    KRC_TP_OP_LOG(2, "GetMyPollingRoleType") << " myRole:" << static_cast<int>(roleType);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingPollingHelper::UpdateDisplayOnKRInfo(const PollingDisplayOnKRInfo &info) {
    KRC_TP_OP_LOG(2, "UpdateDisplayOnKRInfo") << "tracking ";
    const auto core = GetKRCPollingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    if (context->IsPollSessionInactive()) return KRCSDKErrorPollingNotFound;
    if (info.pollingID.empty() || info.questionID.empty()) return KRCSDKErrorInvalidParameter;
    KRC::KRCPollingDisplayOnKRInfo record;
    record.showOnKRCOption = info.isShowOnKrOption ? 1 : 0;
    record.isShowOnKRC = info.isShow ? 1 : 0;
    // The cast to unsigned lets one comparison reject both ends: 0 to 2 are copied, 3 is not, and
    // -1 turns into 4294967295 and is not copied either. A rejected type leaves the record's
    // default in place and the call goes on.
    if (static_cast<uint32_t>(info.displayType) <= 2)
        record.displayType = static_cast<KRC::KRCPollingDisplayType>(info.displayType);
    record.pollingID = info.pollingID;
    record.questionID = info.questionID;
    // An index of -1 means that none was given, so the record's field keeps its initial state.
    if (info.questionIndex != -1) record.questionIndex = info.questionIndex;
    return ConvertKRCErrorToSDKError(core->UpdateDisplayOnKRInfo(record) == 1);
}

// Common frame of the two overlay operations. The business callback adds the operation's own
// condition, and call runs only after all checks have passed, so it may change state without
// having to undo it after a refusal.
template <typename Business, typename Call>
KRCSDKError CMeetingPollingHelper::RunOverlay(const char *api, Business &&business, Call &&call) {
    KRC_TP_OP_LOG(2, api) << "tracking ";
    const auto core = GetKRCPollingHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, api, kPollOverlaySessions, [&](APICheckType kind) {
            // The test is for the presence of the value, not for its content: a context that
            // carries false still supports the overlay, while one that carries nothing does not.
            if (kind == APICheckTypeFeatureOption && !context->GetIsShowPollOverlay().has_value())
                return KRCSDKErrorPollOverlayNotSupported;
            if (kind == APICheckTypePrivilege && !SelfInCharge()) return KRCSDKErrorNotInChargeOfPolling;
            if (kind == APICheckTypeBusinessLogic) {
                // Tested before the operation's own condition, so in an inactive session the
                // caller gets KRCSDKErrorPollingNotFound whatever the overlay flag says.
                if (context->IsPollSessionInactive()) return KRCSDKErrorPollingNotFound;
                return business();
            }
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return call(*core);
}

KRCSDKError CMeetingPollingHelper::EnableShowPollOverlay(bool enable, const std::string &pollingID,
                                                         const std::string &questionID, int questionIndex) {
    // The first lambda refuses a request that would change nothing: with the flag at 1, enabling
    // again returns KRCSDKErrorNoChange and the core is not called, while disabling goes ahead.
    return RunOverlay(
        "EnableShowPollOverlay",
        [&] { return m_overlayEnabled == (enable ? 1 : 0) ? KRCSDKErrorNoChange : KRCSDKErrorSuccess; },
        [&](KRC::IKRCPollingHelper &core) {
            m_overlayEnabled = enable ? 1 : 0;
            return ConvertKRCErrorToSDKError(core.EnableShowPollOverlay(enable ? 1 : 0, Pmx::CStringT<char>(pollingID),
                                                                        Pmx::CStringT<char>(questionID),
                                                                        questionIndex) == 1);
        });
}

KRCSDKError CMeetingPollingHelper::ShowPollOverlay(bool show, const std::string &pollingID,
                                                   const std::string &questionID, int questionIndex) {
    // Showing and hiding both require that the overlay was enabled before. The flag is only read
    // here, so hiding the overlay does not disable it and it can be shown again.
    return RunOverlay(
        "ShowPollOverlay", [&] { return m_overlayEnabled ? KRCSDKErrorSuccess : KRCSDKErrorPollOverlayDisabled; },
        [&](KRC::IKRCPollingHelper &core) {
            return ConvertKRCErrorToSDKError(core.ShowPollOverlay(show ? 1 : 0, Pmx::CStringT<char>(pollingID),
                                                                  Pmx::CStringT<char>(questionID), questionIndex) == 1);
        });
}

KRCSDKError CMeetingPollingHelper::DownloadQuestionImage(const std::string &imageUrl,
                                                         const std::string &localFilePath) {
    KRC_TP_OP_LOG(2, "DownloadQuestionImage")
        << " imageUrl:" << MaskedLength(imageUrl) << ", localFilePath:" << MaskedLength(localFilePath) << " ";
    // Both strings are tested before any service is looked up, so an empty URL or path gives
    // KRCSDKErrorInvalidParameter even outside a meeting.
    if (imageUrl.empty() || localFilePath.empty()) return KRCSDKErrorInvalidParameter;
    const auto common = Utils::GetKRCCommonService().lock();
    if (!common) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    const Pmx::CStringT<char> kmk = context->GetMeetingInfo().kmk;
    // The download call takes the meeting's kmk, so without one no download is started.
    if (kmk.IsEmpty()) return KRCSDKErrorFailed;
    // Starts out empty and is read after the call, which supplies the ID of the request.
    Pmx::CStringT<char> requestID;
    common->DownloadingFile(Pmx::CStringT<char>(imageUrl), Pmx::CStringT<char>(localFilePath), requestID, 0, 0, kmk);
    KRC_TP_OP_LOG(2, "DownloadQuestionImage") << " emit reqID:" << requestID.str() << " ";
    // Remembering the ID is what ties the later report to this helper; OnDownloadingFinished
    // ignores IDs that are not in the set. Success here means that the download was requested, not
    // that the file has arrived.
    m_pendingDownloads.insert(requestID);
    return KRCSDKErrorSuccess;
}

void CMeetingPollingHelper::OnDownloadingFinished(const Pmx::CStringT<char> &requestID,
                                                  const Pmx::CStringT<char> &localFilePath, unsigned int result) {
    const auto it = m_pendingDownloads.find(requestID);
    // Reports can concern downloads that this helper did not start; those are left alone without a
    // log line.
    if (it == m_pendingDownloads.end()) return;
    KRC_TP_OP_LOG(2, "OnDownloadingFinished") << " found my requestID:" << requestID.str() << " ";
    // Erased before the sinks are called, so a second report with the same ID is ignored and a
    // sink may start another download from its callback. The iterator must not be used after this.
    m_pendingDownloads.erase(it);
    const std::string path = localFilePath.str();
    const std::vector<IMeetingPollingHelperSink *> sinks = m_sinks;
    // The result is passed on unchanged, so sinks hear of failed downloads too and must look at it
    // before using the path.
    for (IMeetingPollingHelperSink *sink : sinks)
        if (sink) sink->OnDownloadingFinished(path, result);
}

// ---- answer check -------------------------------------------------------------------------------

int CMeetingPollingHelper::CheckAnswerValid(const PollingQuestionInfo &question) {
    // The checks run from the general to the particular, and the first that fails gives the
    // result. It is a KRCSDKError carried as an int, which OperatePolling and SyncAnswer cast
    // back.
    if (!GetKRCPollingHelper()) return KRCSDKErrorNotInitialized;
    const auto context = Context();
    if (!context) return KRCSDKErrorFailed;
    // The answer belongs to the poll that is open: a poll whose results are being shown takes no answers, even when
    // it comes first in the list.
    const KRC::KRCPollingInfo *current = nullptr;
    for (const KRC::KRCPollingInfo &poll : context->GetPollingInfos()) {
        if (poll.pollingStatus != KRC::KRCPollingStatusOpen) continue;
        current = &poll;
        break;
    }
    if (!current) return KRCSDKErrorPollingNotFound;
    // The open poll must contain a question with the same ID. The room's version is kept because
    // the length limits for text answers are read from it and not from the caller's question.
    const KRC::KRCPollingQuestionInfo *roomQuestion = nullptr;
    for (const KRC::KRCPollingQuestionInfo &q : current->questions) {
        if (q.questionID.str() != question.questionID) continue;
        roomQuestion = &q;
        break;
    }
    if (!roomQuestion) return KRCSDKErrorInvalidParameter;
    KRC_TP_OP_LOG(2, "CheckAnswerValid") << " found krc question:" << question.questionID << " ";
    if (question.questionID.empty()) return KRCSDKErrorEmptyPollingQuestionID;
    if (question.questionIndex == -1) return KRCSDKErrorInvalidPollingQuestionIndex;
    const std::vector<PollingAnswer> &answers = question.answers;
    switch (question.questionType) {
    case KRC::KRCPollingQuestionTypeSingle:
    case KRC::KRCPollingQuestionTypeNPS:
    case KRC::KRCPollingQuestionTypeDropdown:
    case KRC::KRCPollingQuestionTypeMulti: {
        if (answers.empty()) return KRCSDKErrorPollingAnswerMissing;
        if (answers.size() < 2) return KRCSDKErrorTooManyPollingAnswers;
        const int selected = CountSelectedAnswers(answers);
        if (selected < 0) return KRCSDKErrorInvalidPollingAnswer;
        // A multiple-choice question accepts one or more selections, the other three types exactly
        // one. With two of four answers flagged, Multi succeeds, while Single, NPS and Dropdown
        // give KRCSDKErrorPollingSingleAnswerNotChosen.
        if (question.questionType == KRC::KRCPollingQuestionTypeMulti)
            return selected == 0 ? KRCSDKErrorPollingAnswerNotChosen : KRCSDKErrorSuccess;
        return selected == 1 ? KRCSDKErrorSuccess : KRCSDKErrorPollingSingleAnswerNotChosen;
    }
    case KRC::KRCPollingQuestionTypeMatching:
    case KRC::KRCPollingQuestionTypeRankOrder:
        if (question.subQuestions.size() < 2) return KRCSDKErrorPollingSubQuestionsMissing;
        // Each sub-question is judged like a single-choice question: its answers need IDs and
        // exactly one must be selected. The first sub-question that fails ends the check, so later
        // ones are not looked at.
        for (const PollingQuestionInfo &sub : question.subQuestions) {
            if (sub.questionID.empty()) return KRCSDKErrorEmptyPollingSubQuestionID;
            if (sub.questionIndex == -1) return KRCSDKErrorInvalidPollingSubQuestionIndex;
            if (sub.answers.empty()) return KRCSDKErrorPollingSubAnswerMissing;
            if (sub.answers.size() < 2) return KRCSDKErrorTooManyPollingSubAnswers;
            const int selected = CountSelectedAnswers(sub.answers);
            if (selected < 0) return KRCSDKErrorEmptyPollingSubAnswer;
            if (selected != 1) return KRCSDKErrorPollingSubAnswerCountInvalid;
        }
        return KRCSDKErrorSuccess;
    case KRC::KRCPollingQuestionTypeShortAnswer:
    case KRC::KRCPollingQuestionTypeLongAnswer: {
        if (answers.empty()) return KRCSDKErrorPollingAnswerMissing;
        if (answers.size() != 1) return KRCSDKErrorTooManyPollingAnswers;
        if (answers.front().answerID.empty()) return KRCSDKErrorInvalidPollingAnswer;
        if (answers.front().textAnswer.empty()) return KRCSDKErrorEmptyPollingAnswerText;
        // The length is counted by CalcUTF8CharacterSize and not taken from the string's size,
        // which would count bytes.
        const auto characters =
            static_cast<int64_t>(Utils::CalcUTF8CharacterSize(Pmx::CStringT<char>(answers.front().textAnswer)));
        // A negative limit means no limit, and the limits themselves are allowed lengths. With a
        // minimum of 5 and a maximum of -1, 4 characters are too short, while 5 and 500 both pass.
        if (roomQuestion->minAnswerLength >= 0 && characters < roomQuestion->minAnswerLength)
            return KRCSDKErrorPollingAnswerTooShort;
        if (roomQuestion->maxAnswerLength >= 0 && characters > roomQuestion->maxAnswerLength)
            return KRCSDKErrorPollingAnswerTooLong;
        return KRCSDKErrorSuccess;
    }
    case KRC::KRCPollingQuestionTypeFillBlank: {
        if (question.subQuestions.empty()) return KRCSDKErrorPollingSubQuestionsMissing;
        // Counts the answers with text over all sub-questions, to be compared with the number of
        // sub-questions. Three blanks with one text each give 3 of 3 and pass; if one text is
        // empty, 2 of 3 gives KRCSDKErrorPollingAnswerIncomplete.
        size_t filled = 0;
        for (const PollingQuestionInfo &sub : question.subQuestions) {
            if (sub.questionID.empty()) return KRCSDKErrorEmptyPollingSubQuestionID;
            if (sub.questionIndex == -1) return KRCSDKErrorInvalidPollingSubQuestionIndex;
            if (sub.answers.empty()) return KRCSDKErrorPollingSubAnswerMissing;
            for (const PollingAnswer &answer : sub.answers) {
                if (answer.answerID.empty()) return KRCSDKErrorEmptyPollingSubAnswer;
                filled += answer.textAnswer.empty() ? 0 : 1;
            }
        }
        const size_t blanks = question.subQuestions.size();
        KRC_TP_OP_LOG(2, "CheckAnswerValid") << " fillSize:" << filled << ", blankSize:" << blanks << " ";
        return filled == blanks ? KRCSDKErrorSuccess : KRCSDKErrorPollingAnswerIncomplete;
    }
    default:
        return KRCSDKErrorInvalidPollingQuestionType;
    }
}

// ---- reports of the core helper -----------------------------------------------------------------

// The handler's own line comes before the in-charge query's.
void CMeetingPollingHelper::OnUpdatePollingBasicInfo(const KRC::KRCPollingNOT &info) {
    KRC_TP_OP_LOG(2, "OnUpdatePollingBasicInfo") << "tracking ";
    PollingBasicInfo basic;
    // A report without a role is delivered as PollingRoleTypeNone.
    basic.roleType = info.roleType ? PublicPollingRole(info.roleType.Get()) : PollingRoleTypeNone;
    // An absent field and any value other than 1 both become false, so sinks cannot tell "not
    // reported" from "off".
    auto isOne = [](const Pmx::OptionalField<int32_t> &v) { return v && v.Get() == 1; };
    basic.isPollingButtonVisible = isOne(info.isPollingButtonVisible);
    basic.isPollSessionInactive = isOne(info.isPollSessionInactive);
    basic.isShowOnKrOption = isOne(info.isShowOnKrOption);
    basic.isShowPollOverlay = isOne(info.isShowPollOverlay);
    // The report is not the source of this value; it is asked from the meeting context, and is
    // false when there is none.
    basic.isSelfInCharge = SelfInCharge();
    basic.detailPollingInfo = PublicPollOrEmpty(info.detailPollingInfo);
    for (const KRC::KRCPollingInfo &poll : info.pollingInfos)
        basic.pollingInfos.push_back(FromKRCPollingInfo(poll));
    // The option list is spread over separate flags. An option missing from the report keeps the
    // default of PollingBasicInfo, a type unknown here is skipped, and if a type occurs twice the
    // last entry wins.
    for (const KRC::KRCPollingOption &option : info.pollingOptions) {
        const bool on = option.isEnabled == 1;
        switch (option.optionType) {
        case KRC::KRCPollingOptionTypeAllowRandomOrder:
            basic.isInRandomOrder = on;
            break;
        case KRC::KRCPollingOptionTypeShowQuestionOneByOne:
            basic.isShowQuestionOneByOne = on;
            break;
        case KRC::KRCPollingOptionTypeShowAnswerToAll:
            basic.isShowAnswerToAll = on;
            break;
        case KRC::KRCPollingOptionTypeAllowPanelistToVote:
            basic.isAllowPanelistVote = on;
            break;
        default:
            break;
        }
    }
    // Calls the sinks directly, since Broadcast would write the handler's log line a second time.
    CallEachSink(m_sinks, [&](IMeetingPollingHelperSink &s) { s.OnUpdatePollingBasicInfo(basic); });
}

void CMeetingPollingHelper::OnUpdateDetailPollingInfo(const KRC::KRCPollingInfo &poll) {
    // Converted before Broadcast, so the work is done once however many sinks there are, and all
    // of them see the same object.
    const PollingInfo converted = FromKRCPollingInfo(poll);
    Broadcast("OnUpdateDetailPollingInfo",
              [&](IMeetingPollingHelperSink &s) { s.OnUpdateDetailPollingInfo(converted); });
}

void CMeetingPollingHelper::OnPollingStatusChange(const KRC::KRCPollingInfo &poll, KRC::KRCPollingRoleType roleType,
                                                  const Pmx::CStringT<char> &inchargeDeviceID) {
    const PollingInfo converted = FromKRCPollingInfo(poll);
    const std::string inCharge = inchargeDeviceID.str();
    Broadcast("OnPollingStatusChange", [&](IMeetingPollingHelperSink &s) {
        // The device ID is passed on as received, without being compared with this room. A sink
        // that wants to know whether the room is in charge can call IsSelfInChargePolling.
        s.OnPollingStatusChange(converted, PublicPollingRole(roleType), inCharge);
    });
}

void CMeetingPollingHelper::OnPollingDocReceived(const Pmx::OptionalField<KRC::KRCPollingInfo> &detailPollingInfo,
                                                 const std::vector<KRC::KRCPollingInfo> &pollingInfos,
                                                 int isPollingButtonVisible) {
    // When no detailed poll was sent, sinks receive an empty one next to the list and can
    // recognize it by its unset fields.
    const PollingInfo detail = PublicPollOrEmpty(detailPollingInfo);
    std::vector<PollingInfo> polls;
    for (const KRC::KRCPollingInfo &poll : pollingInfos)
        polls.push_back(FromKRCPollingInfo(poll));
    Broadcast("OnPollingDocReceived", [&](IMeetingPollingHelperSink &s) {
        s.OnPollingDocReceived(detail, polls, isPollingButtonVisible == 1);
    });
}

void CMeetingPollingHelper::OnPollingResultUpdated(const KRC::KRCPollingInfo &poll) {
    const PollingInfo converted = FromKRCPollingInfo(poll);
    Broadcast("OnPollingResultUpdated", [&](IMeetingPollingHelperSink &s) { s.OnPollingResultUpdated(converted); });
}

void CMeetingPollingHelper::OnPollingActionNotification(const KRC::KRCPollingUserAction &pollingAction) {
    const PollingUserAction action = FromKRCPollingUserAction(pollingAction);
    Broadcast("OnPollingActionNotification",
              [&](IMeetingPollingHelperSink &s) { s.OnPollingActionNotification(action); });
}

void CMeetingPollingHelper::OnTakeInChargeNotification(const Pmx::CStringT<char> &) {
    KRC_TP_OP_LOG(2, "OnTakeInChargeNotification") << "tracking ";
    // The reported device ID is ignored; the context decides who is in charge. The query comes
    // after the handler's own log line, which is why the sinks are called without Broadcast.
    const bool self = SelfInCharge();
    CallEachSink(m_sinks, [&](IMeetingPollingHelperSink &s) { s.OnTakeInChargeNotification(self); });
}

void CMeetingPollingHelper::OnPollingDisplayOnKRNotification(int isShowOnKrOption) {
    Broadcast("OnPollingDisplayOnKRNotification",
              [&](IMeetingPollingHelperSink &s) { s.OnPollingDisplayOnKRNotification(isShowOnKrOption == 1); });
}

void CMeetingPollingHelper::OnPollingIsShowPollOverlay(int isShowPollOverlay) {
    // Any nonzero value counts as shown, whereas the neighbouring handlers accept only 1 as true.
    Broadcast("OnPollingIsShowPollOverlay",
              [&](IMeetingPollingHelperSink &s) { s.OnPollingIsShowPollOverlay(isShowPollOverlay != 0); });
}

void CMeetingPollingHelper::OnPollingRoleChanged(KRC::KRCPollingRoleType roleType, int isPollingButtonVisible) {
    Broadcast("OnPollingRoleChanged", [&](IMeetingPollingHelperSink &s) {
        s.OnPollingRoleChanged(PublicPollingRole(roleType), isPollingButtonVisible == 1);
    });
}

void CMeetingPollingHelper::OnPollingSessionInactiveNotification(int isPollSessionInactive) {
    // Only passes the state on. The operations do not depend on this report, as they ask the
    // context for IsPollSessionInactive on each call.
    Broadcast("OnPollingSessionInactiveNotification", [&](IMeetingPollingHelperSink &s) {
        s.OnPollingSessionInactiveNotification(isPollSessionInactive == 1);
    });
}

void CMeetingPollingHelper::OnPollingOptionsUpdated(const std::vector<KRC::KRCPollingOption> &pollingOptions) {
    // The options go out as a list in the order received, unlike OnUpdatePollingBasicInfo, which
    // turns them into flags. An empty list is delivered too.
    std::vector<PollingOption> options;
    for (const KRC::KRCPollingOption &option : pollingOptions)
        options.push_back(FromKRCPollingOption(option));
    Broadcast("OnPollingOptionsUpdated", [&](IMeetingPollingHelperSink &s) { s.OnPollingOptionsUpdated(options); });
}

void CMeetingPollingHelper::OnPollingAnswerUpdated(const KRC::KRCPollingQuestionInfo &syncQuestion) {
    const PollingQuestionInfo question = FromKRCPollingQuestionInfo(syncQuestion);
    Broadcast("OnPollingAnswerUpdated", [&](IMeetingPollingHelperSink &s) { s.OnPollingAnswerUpdated(question); });
}

// Returns a strong reference, so the core helper stays alive for as long as the calling operation
// holds it. Null is possible, and each caller has to test for it.
std::shared_ptr<KRC::IKRCPollingHelper> CMeetingPollingHelper::GetKRCPollingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCPollingHelper>(m_roomID);
}

} // namespace KRCSDK
