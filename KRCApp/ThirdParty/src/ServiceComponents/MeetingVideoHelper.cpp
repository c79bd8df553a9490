/*
 * Turns a room's video, pin and spotlight requests into calls on the core video helper, and relays
 * the core's video events to registered sinks. An operation fetches the core objects it needs for
 * m_roomID, returning early if one is gone. It then gives Utils::RunChecks a lambda that answers
 * for one kind of check at a time, and calls the core only when the checks succeed. Events arrive
 * either as named notifications in OnNotificationReceived or through the other On... methods, and
 * both paths end in calls on the sinks in m_sinks. Initialize has to run on an object already
 * owned by a shared_ptr, or no events are hooked up.
 */
#include "ServiceComponents/MeetingVideoHelper.h"

#include <algorithm>

#include "DataUtil/ParticipantRecords.h"
#include "DataUtil/RoomStateRecords.h"
#include "DataUtil/StatusRecords.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"
#include "Internal/DataUtil/StatusRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/IKRCVideoHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCParticipantList.h"
#include "ServiceComponents/KVOValue.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Sessions in which spotlights may be changed. The spotlight operations pass this mask to
// RunChecks, where most others pass kInAnyMeeting.
constexpr uint64_t kNormalBOMasterOrDebrief = SessionBit(KRC::KRCConfSessionTypeNormal) |
                                              SessionBit(KRC::KRCConfSessionTypeBOMaster) |
                                              SessionBit(KRC::KRCConfSessionTypeWebinarDebriefSession);
// 268 is 256 + 8 + 4, one bit for each of the three session types. The build stops here if the
// numbering of the core's session types shifts, rather than letting the mask quietly admit other
// sessions.
static_assert(kNormalBOMasterOrDebrief == 268);

// The most pins a screen, and spotlights a meeting, may hold when one more is added.
constexpr int kMaxPinsOrSpotlights = 8;
// Bit of the meeting's fourth schedule option that bars pinning several videos.
constexpr int64_t kMultiPinBarredBit = 0x400000;

// A missing option counts as barred, so multi-pin is refused until the meeting has delivered its
// options. With the option present only the one bit matters: 0x400001 bars it, 0x3FFFFF does not.
bool MultiPinBarred(const KRC::IKRCMeetingContext &meeting) {
    const Pmx::OptionalField<int64_t> &option = meeting.GetMeetingInfo().scheduleOption4;
    return !option || (option.Get() & kMultiPinBarredBit) != 0;
}

// The room itself may pin several videos.
bool MultiPinPermitted(const KRC::IKRCParticipantList &current) {
    // Myself() may be null, in which case the permission is refused and the caller must be host or
    // cohost instead.
    const KRC::KRCParticipant *myself = current.Myself();
    return myself && myself->userFlag53 != 0;
}

// Core calls return a plain int. Converting it here keeps core error numbers from reaching
// callers, who compare against KRCSDKError values.
KRCSDKError CoreCall(int coreResult) { return ConvertKRCErrorToSDKError(coreResult); }

} // namespace

// Looks the helper up afresh at each call instead of caching it, so a core that has gone shows up
// as null. Callers hold the returned shared_ptr in a local for the whole operation, which keeps
// the helper alive while the check lambda uses it by reference.
std::shared_ptr<KRC::IKRCVideoHelper> CMeetingVideoHelper::GetKRCVideoHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCVideoHelper>(m_roomID);
}

// Hooks this object up to the core video helper, the device setting helper and the room's
// notification centre. Each hookup is independent: when one source is missing a line is logged and
// the others are still tried.
void CMeetingVideoHelper::Initialize() {
    m_className = "CMeetingVideoHelper";
    // The lock yields null unless a shared_ptr already owns this object, so calling this from a
    // constructor would register nothing with the two helpers.
    const std::shared_ptr<CMeetingVideoHelper> self = GetWeakPtr().lock();
    // The helper receives a weak_ptr, so being registered does not keep this object alive.
    if (auto core = GetKRCVideoHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCVideoHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCVideoHelper()", "AddSink(GetSharedPtr())");
    if (auto device = GetKRCDeviceSettingHelper(); device && self)
        device->AddSink(std::weak_ptr<KRC::IKRCDeviceSettingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCDeviceSettingHelper()", "AddSink(GetSharedPtr())");
    // The centre is a bare pointer and may be null. It is tested inside the loop so that a missing
    // centre logs one line for each name that goes unobserved.
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // Each observed name, and the call a missing centre's line names for it.
    static constexpr struct {
        // These strings are compared literally in OnNotificationReceived. A name added here needs
        // a branch there, and a misspelt one is dropped without any message.
        const char *name;
        const char *absentText;
    } kObserved[] = {
        {"kvoSpotlightStatus",
         "AddObserver(KRCKVO_SpotlightStatus, GetWeakPtr(), &CMeetingVideoHelper::OnNotificationReceived)"},
        {"kvoVideoStatus", "AddObserver(KRCKVO_VideoStatus, GetWeakPtr(), &CMeetingVideoHelper::OnNotificationReceived)"},
        {"kvoCanAttendeesStartVideo",
         "AddObserver(KRCKVO_CanAttendeesStartVideo, GetWeakPtr(), &CMeetingVideoHelper::OnNotificationReceived)"},
        {"kvoMyVideoSettings",
         "AddObserver(KRCKVO_MyVideoSettings, GetWeakPtr(), &CMeetingVideoHelper::OnNotificationReceived)"},
    };
    for (const auto &observed : kObserved) {
        if (!center)
            KRC_TP_UNSAFE_NULL_UNCLOSED(this, "Initialize", "pCenter", observed.absentText);
        else
            center->AddObserver(observed.name, GetWeakPtr(), &CMeetingVideoHelper::OnNotificationReceived);
    }
}

// Returns end() for a sink that is not in the list. The iterator is good only until m_sinks
// changes, so callers pass it straight on to the add or remove step.
std::vector<IMeetingVideoHelperSink *>::iterator CMeetingVideoHelper::FindSink(IMeetingVideoHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

// The list stores bare pointers and does not own the sinks. A sink has to be removed before it is
// destroyed, or the next event would call through a dangling pointer.
void CMeetingVideoHelper::AddSink(IMeetingVideoHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CMeetingVideoHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
}

void CMeetingVideoHelper::RemoveSink(IMeetingVideoHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingVideoHelper::RemoveSink] Failed to find the specified callback!", SinkLineEnd::TextOnly);
}

// AddSink reports nothing back, so the result is success even when the sink was already
// registered. That case shows only in the log.
KRCSDKError CMeetingVideoHelper::RegisterSink(IMeetingVideoHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// As with registering, success is returned even if the sink was not found.
KRCSDKError CMeetingVideoHelper::DeregisterSink(IMeetingVideoHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// --- participants and the tests shared by the checks ---

const KRC::KRCParticipant *CMeetingVideoHelper::FindParticipantByUserID(int userID) const {
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    auto participants = GetKRCParticipantHelper();
    if (!preMeeting || !meeting || !participants) return nullptr;
    auto current = participants->GetCurrentExpectInBackstageParticipantList().lock();
    auto attendees = participants->GetParticipantList(KRC::KRCParticipantListType(7)).lock();
    // Both lists have to exist even outside a webinar, where the second one is never searched.
    if (!current || !attendees) return nullptr;
    if (preMeeting->GetMeetingStatus() != KRC::KRCMeetingStatusInMeeting) return nullptr;
    const KRC::KRCParticipant *participant = current->ParticipantByUserId(userID);
    // The current list wins when a user is in both, since the second search runs only after the
    // first finds nothing.
    if (!participant && meeting->GetMeetingInfo().isWebinar) participant = attendees->ParticipantByUserId(userID);
    return participant;
}

// Tells whether a user can be pinned or spotlighted at all. Null gives false, so code after a
// passed test may dereference the pointer without testing it again.
bool CMeetingVideoHelper::IsNormalParticipantInMeeting(const KRC::KRCParticipant *participant) {
    if (!participant || participant->isPSLProducer) return false;
    // This comes before the flags below, so a view-only user passes even with isInSilentMode or
    // hasLeft set. A PSL producer has already been refused, view-only or not.
    if (participant->isViewOnlyUser) return true;
    // The flag stored beside the left-meeting one excludes a participant as leaving does.
    return !participant->isInSilentMode && !participant->hasLeft && !participant->userFlagBeforePronouns &&
           !participant->isVirtualAssistant;
}

// Pinning test: the participant and this room have to be on matching sides of the green room. A
// participant outside it is refused while the room is in backstage, and one inside it is refused
// while IsInWebinarForGR holds. View-only users are exempt, and without a webinar helper there are
// no sides to compare, so the test passes.
KRCSDKError CMeetingVideoHelper::GreenRoomTest(const KRC::KRCParticipant &participant) const {
    if (participant.isViewOnlyUser) return KRCSDKErrorSuccess;
    auto webinar = GetKRCWebinarHelper();
    if (!webinar) return KRCSDKErrorSuccess;
    const bool inGreenRoom = participant.isInGreenRoom != 0;
    if ((!inGreenRoom && webinar->IsInBackstage()) || (inGreenRoom && webinar->IsInWebinarForGR()))
        return KRCSDKErrorUserVideoUnavailable;
    return KRCSDKErrorSuccess;
}

// Spotlight test, harsher than GreenRoomTest: with a webinar helper, either the room being in
// backstage or the participant being in the green room is enough to refuse, even when both are
// true.
KRCSDKError CMeetingVideoHelper::BackstageTest(const KRC::KRCParticipant &participant, bool strict) const {
    if (participant.isViewOnlyUser) return KRCSDKErrorSuccess;
    auto webinar = GetKRCWebinarHelper();
    // strict matters only here, with no webinar helper to ask. A participant flagged as in the
    // green room is then refused when adding a spotlight (strict) and let through when setting
    // one.
    if (!webinar) return strict && participant.isInGreenRoom ? KRCSDKErrorUserVideoUnavailable : KRCSDKErrorSuccess;
    return webinar->IsInBackstage() || participant.isInGreenRoom ? KRCSDKErrorUserVideoUnavailable : KRCSDKErrorSuccess;
}

// Spotlighting needs a minimum number of people in the master conference, not just in the current
// breakout room. If the list or the meeting cannot be reached, the answer is the same error as for
// too few people.
KRCSDKError CMeetingVideoHelper::TooFewParticipants() const {
    auto participants = GetKRCParticipantHelper();
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    auto master = participants ? participants->GetMasterConfParticipantList().lock() : nullptr;
    if (!master || !meeting) return KRCSDKErrorNotEnoughParticipants;
    std::vector<std::weak_ptr<KRC::KRCParticipant>> valid;
    // Only the number of entries is used, so the weak pointers are never locked.
    master->GetParticipantsInMeeting(valid, KRC::Filter4ValidReal);
    // Two valid participants are enough in a webinar but give KRCSDKErrorNotEnoughParticipants in
    // an ordinary meeting, which needs three.
    const size_t needed = meeting->GetMeetingInfo().isWebinar ? 2 : 3;
    return valid.size() < needed ? KRCSDKErrorNotEnoughParticipants : KRCSDKErrorSuccess;
}

// --- operations ---

KRCSDKError CMeetingVideoHelper::UpdateMyVideo(bool stop) {
    KRC_TP_OP_LOG(2, "UpdateMyVideo") << " stop:" << (stop ? 1 : 0) << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "UpdateMyVideo", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && !core->CanUpdateMyVideo()) return KRCSDKErrorCannotUpdateMyVideo;
            // Stopping needs the video on, starting needs it off.
            if (kind == APICheckTypeBusinessLogic && (meeting->GetVideoStatus().sending != 0) != stop)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The core takes an int flag where 1 means stop, so the sense of the parameter is kept, not
    // inverted.
    return CoreCall(core->UpdateMyVideo(stop ? 1 : 0));
}

KRCSDKError CMeetingVideoHelper::MuteUserVideo(int userID, bool mute) {
    KRC_TP_OP_LOG(2, "MuteUserVideo") << " userID:" << userID << ", mute:" << (mute ? 1 : 0) << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "MuteUserVideo", kInAnyMeeting, [&](APICheckType kind) {
            // User IDs start at 1 for these operations, so 0 and negative values are refused
            // before they can reach the core.
            if (kind == APICheckTypeParameter && userID < 1) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            // The core can refuse a particular user even to a host, and the caller sees the same
            // error as for lacking the host role. The test does not look at mute, so it applies
            // equally to muting and unmuting.
            if (kind == APICheckTypeBusinessLogic && !core->CanMuteUserVideo(userID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->MuteUserVideo(userID, mute ? 1 : 0));
}

KRCSDKError CMeetingVideoHelper::AnswerHostRequestUnmuteVideo(bool accepted) {
    KRC_TP_OP_LOG(2, "AnswerHostRequestUnmuteVideo") << " accepted:" << (accepted ? 1 : 0) << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // The lambda adds no rule, so only what RunChecks itself enforces for the session mask and
    // room can stop the call. Whether a host request is pending is not tested here.
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "AnswerHostRequestUnmuteVideo", kInAnyMeeting,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->AnswerHostRequestUnmuteVideo(accepted ? 1 : 0));
}

KRCSDKError CMeetingVideoHelper::AllowAttendeesStartVideo(bool allow) {
    KRC_TP_OP_LOG(2, "AllowAttendeesStartVideo") << " allow:" << (allow ? 1 : 0) << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    // The breakout helper is needed only by the main-session test below, but it is fetched first
    // so that its absence gives KRCSDKErrorNotInitialized before any check runs.
    auto breakout = GetKRCBreakoutRoomHelper();
    if (!breakout) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "AllowAttendeesStartVideo", kLockScenarios, [&](APICheckType kind) {
            const KRC::KRCMeetingInfo &info = meeting->GetMeetingInfo();
            // Both flags are needed to refuse: a PAC meeting that does not forbid video passes,
            // and so does any meeting that is not PAC.
            if (kind == APICheckTypeFeatureOption && info.isPAC && info.isPACVideoForbidden)
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!meeting->GetCanAttendeesStartVideo()) return KRCSDKErrorFailed;
            // The setting can be changed only from the main session, so a host inside a breakout
            // room is refused.
            if (!breakout->IsInMainSession()) return KRCSDKErrorNotInMainSession;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->AllowAttendeesStartVideo(allow ? 1 : 0));
}

KRCSDKError CMeetingVideoHelper::ShowPinUserInstruction(bool show) {
    KRC_TP_OP_LOG(2, "ShowPinUserInstruction") << " show:" << (show ? 1 : 0) << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ShowPinUserInstruction", kInAnyMeeting,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->ShowPinUserInstruction(show ? 1 : 0));
}

// Grants or withdraws another user's right to pin several videos. The same tests apply in both
// directions, so withdrawing is refused wherever granting would be.
KRCSDKError CMeetingVideoHelper::AllowUserMultiPin(int userID, bool allow) {
    KRC_TP_OP_LOG(2, "AllowUserMultiPin") << ":userID = " << userID << ", allow = " << (allow ? 1 : 0) << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "AllowUserMultiPin", kNormalAndBreakout, [&](APICheckType kind) {
            // Looked up on each call of the lambda, so every kind of check sees the participant
            // list as it is at that moment.
            const KRC::KRCParticipant *participant = FindParticipantByUserID(userID);
            switch (kind) {
            case APICheckTypeParameter:
                return userID < 1 || !participant ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
            case APICheckTypeFeatureOption:
                return MultiPinBarred(*meeting) ? KRCSDKErrorMultiPinNotAllowed : KRCSDKErrorSuccess;
            case APICheckTypePrivilege:
                return Utils::AmIHostOrCohost(m_roomID) ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
            case APICheckTypeBusinessLogic:
                // Hosts, cohosts and the room itself are excluded: AddPinUserOnScreen already lets
                // a host or cohost through by role. The null test is repeated because this branch
                // dereferences the pointer on its own account.
                if (!participant || participant->isMySelf || participant->isHost || participant->isCohost ||
                    participant->isMultiStreamVideoUser || !participant->isSupportMultiPin ||
                    participant->isInGreenRoom)
                    return KRCSDKErrorUserMultiPinNotAllowed;
                return KRCSDKErrorSuccess;
            }
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->AllowUserMultiPin(userID, allow ? 1 : 0));
}

// Pins one user on one screen. Unlike AddPinUserOnScreen it needs no host role or multi-pin
// permission and does not count the pins already there, so it is the way to set a screen's first
// pin.
KRCSDKError CMeetingVideoHelper::PinUserOnScreen(int userID, int screenIndex) {
    KRC_TP_OP_LOG(2, "PinUserOnScreen") << " userID:" << userID << ", screen index:" << screenIndex << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "PinUserOnScreen", kInAnyMeeting, [&](APICheckType kind) {
            const KRC::KRCParticipant *participant = FindParticipantByUserID(userID);
            if (kind == APICheckTypeParameter) {
                const size_t screens = meeting->GetPinStatusOfScreens().size();
                // Valid indexes run from 0 to one less than the number of screens: with two
                // screens, 0 and 1 pass and 2 is refused. The cast follows the negative test, so
                // it only sees values that fit size_t.
                if (userID < 1 || screenIndex < 0 || !participant || static_cast<size_t>(screenIndex) >= screens)
                    return KRCSDKErrorInvalidParameter;
            }
            // An unknown user counts as success here because the parameter check above already
            // refuses it. The test also guards the dereference below.
            if (kind != APICheckTypeBusinessLogic || !participant) return KRCSDKErrorSuccess;
            if (!core->CanScreenBePinned(screenIndex)) return KRCSDKErrorScreenCannotBePinned;
            if (!IsNormalParticipantInMeeting(participant)) return KRCSDKErrorUserCannotBePinned;
            // This form works because KRCSDKErrorSuccess is zero: any other result is true and is
            // returned as it is.
            if (const KRCSDKError green = GreenRoomTest(*participant)) return green;
            if (core->IsUserPinnedOnScreen(userID, screenIndex)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->PinUserOnScreen(userID, screenIndex));
}

// Adds a further pin to a screen that already has one. It needs the meeting to allow multi-pin,
// and the caller to be host or cohost or to hold the multi-pin permission.
KRCSDKError CMeetingVideoHelper::AddPinUserOnScreen(int userID, int screenIndex) {
    KRC_TP_OP_LOG(2, "AddPinUserOnScreen") << ":userID = " << userID << ", screenIndex = " << screenIndex << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    auto current = participants->GetCurrentExpectInBackstageParticipantList().lock();
    if (!meeting || !current) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "AddPinUserOnScreen", kInAnyMeeting, [&](APICheckType kind) {
            const KRC::KRCParticipant *participant = FindParticipantByUserID(userID);
            switch (kind) {
            case APICheckTypeParameter:
                if (userID < 1) return KRCSDKErrorInvalidParameter;
                // An unknown user gives KRCSDKErrorFailed here, whereas PinUserOnScreen answers
                // KRCSDKErrorInvalidParameter. Callers that branch on the error have to handle
                // both.
                if (!participant) return KRCSDKErrorFailed;
                if (screenIndex < 0 || static_cast<size_t>(screenIndex) >= meeting->GetPinStatusOfScreens().size())
                    return KRCSDKErrorInvalidParameter;
                return KRCSDKErrorSuccess;
            case APICheckTypeFeatureOption:
                return MultiPinBarred(*meeting) ? KRCSDKErrorMultiPinNotAllowed : KRCSDKErrorSuccess;
            case APICheckTypePrivilege:
                return Utils::AmIHostOrCohost(m_roomID) || MultiPinPermitted(*current) ? KRCSDKErrorSuccess
                                                                                       : KRCSDKErrorNoPrivilege;
            case APICheckTypeBusinessLogic: {
                // Has to stay first in this branch: it refuses a null participant, which
                // GreenRoomTest is later given by reference.
                if (!IsNormalParticipantInMeeting(participant)) return KRCSDKErrorUserCannotBePinned;
                // The overload without a screen index is used, so the test is not limited to the
                // requested screen.
                if (core->IsUserPinnedOnScreen(userID)) return KRCSDKErrorUserAlreadyPinned;
                if (const KRCSDKError green = GreenRoomTest(*participant)) return green;
                const int pins = core->PinnedUsersCountOnScreen(screenIndex);
                // With no pin on the screen there is nothing to add to, and the caller has to use
                // PinUserOnScreen first.
                if (pins < 1) return KRCSDKErrorNoPinnedUser;
                if (pins > kMaxPinsOrSpotlights) return KRCSDKErrorPinLimitReached;
                return KRCSDKErrorSuccess;
            }
            }
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->AddPinUserOnScreen(userID, screenIndex));
}

// The user is not looked up in the participant lists, so a pin can be removed for someone no
// longer found there as long as the core still reports it.
KRCSDKError CMeetingVideoHelper::UnpinUserFromScreen(int userID, int screenIndex) {
    KRC_TP_OP_LOG(2, "UnpinUserFromScreen") << " userID:" << userID << ", screen index:" << screenIndex << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "UnpinUserFromScreen", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && (userID < 1 || screenIndex < 0)) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic && !core->IsUserPinnedOnScreen(userID, screenIndex))
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->UnpinUserFromScreen(userID, screenIndex));
}

KRCSDKError CMeetingVideoHelper::UnpinUserFromAllScreens(int userID) {
    KRC_TP_OP_LOG(2, "UnpinUserFromAllScreens") << ":userID = " << userID << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "UnpinUserFromAllScreens", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && userID < 1) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic && !core->IsUserPinnedOnScreen(userID)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->UnpinUserFromAllScreens(userID));
}

// Has the same feature and privilege rules as AddPinUserOnScreen, so a room that could not add
// pins cannot clear them all either. UnpinUserFromScreen and UnpinUserFromAllScreens do not ask
// for those rights.
KRCSDKError CMeetingVideoHelper::RemoveAllPinUsers() {
    KRC_TP_OP_LOG(2, "RemoveAllPinUsers") << "tracking ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    auto current = participants->GetCurrentExpectInBackstageParticipantList().lock();
    if (!meeting || !current) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "RemoveAllPinUsers", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && MultiPinBarred(*meeting)) return KRCSDKErrorMultiPinNotAllowed;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID) && !MultiPinPermitted(*current))
                return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !core->HasPinnedUserIDs()) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->RemoveAllPinUsers());
}

// Shared body of SpotlightUser (add false) and AddSpotlightUser (add true). name is the operation
// name given to RunChecks, while each caller writes its own log line first. The two modes test
// similar things in a different order, and that order decides which error a caller sees when
// several apply.
KRCSDKError CMeetingVideoHelper::RunSpotlightUser(const char *name, int userID, bool add) {
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    auto master = participants->GetMasterConfParticipantList().lock();
    // Neither object is used by the lambda. Testing them here means a missing one gives
    // KRCSDKErrorFailed, not the KRCSDKErrorNotEnoughParticipants that TooFewParticipants would
    // return.
    if (!meeting || !master) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, name, kNormalBOMasterOrDebrief, [&](APICheckType kind) {
            const KRC::KRCParticipant *participant = FindParticipantByUserID(userID);
            if (kind == APICheckTypeParameter && (userID < 1 || !participant)) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic || !participant) return KRCSDKErrorSuccess;
            if (!add) {
                if (const KRCSDKError few = TooFewParticipants()) return few;
                if (!IsNormalParticipantInMeeting(participant)) return KRCSDKErrorUserCannotBeSpotlighted;
                if (!core->CanUserBeSpotlighted(userID)) return KRCSDKErrorSpotlightNotAllowed;
                if (const KRCSDKError backstage = BackstageTest(*participant, false)) return backstage;
                // Last in line, so a user who is already spotlighted but no longer eligible gets
                // the reason for that and not KRCSDKErrorNoChange.
                if (core->IsUserSpotlighted(userID)) return KRCSDKErrorNoChange;
                return KRCSDKErrorSuccess;
            }
            // Adding also refuses users of type 2, which plain spotlighting does not test by
            // itself. It does not ask CanUserBeSpotlighted.
            if (!IsNormalParticipantInMeeting(participant) || participant->userType == KRC::KRCUserType(2))
                return KRCSDKErrorUserCannotBeSpotlighted;
            if (const KRCSDKError backstage = BackstageTest(*participant, true)) return backstage;
            if (const KRCSDKError few = TooFewParticipants()) return few;
            const int spotlighted = core->SpotlightedUsersCount();
            // Adding needs an existing spotlight, just as adding a pin needs an existing pin. The
            // first one is set with SpotlightUser.
            if (spotlighted < 1) return KRCSDKErrorNoSpotlightedUser;
            if (spotlighted > kMaxPinsOrSpotlights) return KRCSDKErrorSpotlightLimitReached;
            if (core->IsUserSpotlighted(userID)) return KRCSDKErrorUserAlreadySpotlighted;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(add ? core->AddSpotlightUser(userID) : core->SpotlightUser(userID));
}

KRCSDKError CMeetingVideoHelper::SpotlightUser(int userID) {
    KRC_TP_OP_LOG(2, "SpotlightUser") << " userID:" << userID << " ";
    return RunSpotlightUser("SpotlightUser", userID, false);
}

KRCSDKError CMeetingVideoHelper::AddSpotlightUser(int userID) {
    KRC_TP_OP_LOG(2, "AddSpotlightUser") << ":userID = " << userID << " ";
    return RunSpotlightUser("AddSpotlightUser", userID, true);
}

// Needs neither a participant lookup nor a minimum head count, so a spotlight can still be
// cancelled after the meeting has shrunk too far to set one.
KRCSDKError CMeetingVideoHelper::CancelSpotlightUser(int userID) {
    KRC_TP_OP_LOG(2, "CancelSpotlightUser") << " userID:" << userID << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "CancelSpotlightUser", kNormalBOMasterOrDebrief, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && userID < 1) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !core->IsUserSpotlighted(userID)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->CancelSpotlightUser(userID));
}

KRCSDKError CMeetingVideoHelper::RemoveAllSpotlightUsers() {
    KRC_TP_OP_LOG(2, "RemoveAllSpotlightUsers") << "tracking ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto breakout = GetKRCBreakoutRoomHelper();
    if (!breakout) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "RemoveAllSpotlightUsers", kNormalBOMasterOrDebrief, [&](APICheckType kind) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // Tested before the count, so a host in a breakout room is told about the session even
            // when nothing is spotlighted.
            if (!breakout->IsInMainSession()) return KRCSDKErrorNotInMainSession;
            if (core->SpotlightedUsersCount() < 1) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return CoreCall(core->removeAllspotlightUsers());
}

// --- events ---

void CMeetingVideoHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    // Handles the four names registered in Initialize and ignores others. A notification without a
    // usable new value is dropped, so sinks never receive a made-up default. Each value is
    // converted once before the sinks are called, so they all get the same converted object.
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoVideoStatus") {
        const auto *status = NewValueOf<KRC::KRCVideoStatus>(notification);
        if (!status) return;
        const VideoStatus converted = FromKRCVideoStatus(*status);
        CallEachSink(m_sinks, [&](IMeetingVideoHelperSink &s) { s.OnUpdateMyVideoNotification(converted); });
    } else if (name == "kvoSpotlightStatus") {
        const auto *status = NewValueOf<KRC::KRCSpotlightStatus>(notification);
        if (!status) return;
        const SpotlightStatus converted = FromKRCSpotlightStatus(*status);
        CallEachSink(m_sinks, [&](IMeetingVideoHelperSink &s) { s.OnSpotlightStatusNotification(converted); });
    } else if (name == "kvoCanAttendeesStartVideo") {
        const auto *allow = NewValueOf<int>(notification);
        if (!allow) return;
        // The value travels as an int, and any nonzero number counts as allowed.
        const bool canStart = *allow != 0;
        CallEachSink(m_sinks, [&](IMeetingVideoHelperSink &s) { s.OnCanAttendeesStartVideoNotification(canStart); });
    } else if (name == "kvoMyVideoSettings") {
        const auto *settings = NewValueOf<KRC::KRCMyVideoSettings>(notification);
        if (!settings) return;
        const MyVideoSettings converted = FromKRCMyVideoSettings(*settings);
        CallEachSink(m_sinks, [&](IMeetingVideoHelperSink &s) { s.OnMyVideoSettingsNotification(converted); });
    }
}

// Reports the video status of the user named in the note, unlike the kvoVideoStatus branch, which
// reports the room's own video.
void CMeetingVideoHelper::OnMuteUserVideoNotification(const KRC::KRCMTMeetingMuteUserVideoNot &note) {
    const VideoStatus status = FromKRCVideoStatus(note.videoStatus);
    CallEachSink(m_sinks, [&](IMeetingVideoHelperSink &s) { s.OnMuteUserVideoNotification(note.userId, status); });
}

void CMeetingVideoHelper::OnVideoRequestUnmuteByhostNotification(int userID) {
    KRC_TP_OP_LOG(2, "OnVideoRequestUnmuteByhostNotification") << "tracking ";
    CallEachSink(m_sinks, [&](IMeetingVideoHelperSink &s) { s.OnVideoRequestUnmuteByhostNotification(userID); });
}

// Passes on the pin state of the screens listed in the note, in the note's order, along with a
// warning number. An empty list still produces a call, with an empty vector.
void CMeetingVideoHelper::OnUpdateScreenStatusForPinNotification(const KRC::KRCMTUpdateScreenStatueForPinNot &note) {
    KRC_TP_OP_LOG(2, "OnUpdateScreenStatusForPinNotification") << "tracking ";
    std::vector<ScreenStatusForPin> screens;
    screens.reserve(note.pinStatusList.size());
    for (const KRC::KRCPinStatusOfScreen &screen : note.pinStatusList)
        screens.push_back(FromKRCPinStatusOfScreen(screen));
    // 0 stands for no warning. A missing type and a value outside 1 to 4 both end as 0: 3 is
    // passed on as 3, while 5 becomes 0, so sinks need to handle only 0 to 4.
    int warning = 0;
    if (note.warningType) {
        const int value = static_cast<int>(note.warningType.Get());
        if (value >= 1 && value <= 4) warning = value;
    }
    CallEachSink(m_sinks,
                 [&](IMeetingVideoHelperSink &s) { s.OnUpdateScreenStatusForPinNotification(screens, warning); });
}

std::shared_ptr<KRC::IKRCBreakoutRoomHelper> CMeetingVideoHelper::GetKRCBreakoutRoomHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCBreakoutRoomHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCDeviceSettingHelper> CMeetingVideoHelper::GetKRCDeviceSettingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCDeviceSettingHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCParticipantHelper> CMeetingVideoHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

// A null result is an accepted case here: GreenRoomTest and BackstageTest carry on without the
// helper, while the operations stop when the video, participant or breakout helper they need is
// missing.
std::shared_ptr<KRC::IKRCWebinarHelper> CMeetingVideoHelper::GetKRCWebinarHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarHelper>(m_roomID);
}

} // namespace KRCSDK
