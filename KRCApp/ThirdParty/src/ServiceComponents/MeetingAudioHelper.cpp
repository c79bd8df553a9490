/*
 * Carries out the room's meeting audio commands and passes audio changes on to the application's
 * sinks. A command looks up the core helper, runs staged checks on session, parameters, feature
 * and privilege, and only then calls the core with its flag as a number. Changes come back by two
 * routes: the core calls this object as its sink, and the room's notification centre delivers
 * named value changes. Initialize sets up both routes, so it has to run before the sinks can hear
 * anything. Some notifications reach no sink and instead clear the helper's FEAC data when the
 * room enters certain states.
 */
#include "ServiceComponents/MeetingAudioHelper.h"

#include <algorithm>

#include "DataUtil/StatusRecords.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/StatusRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "ServiceComponents/KVOValue.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {
// The observed change notifications, in the order they are added, with the text logged for each when the room's
// notification centre is missing.
struct ObservedName {
    // Must match the literal compared in OnNotificationReceived. A name that matches no branch
    // there is ignored without a log line.
    const char *name;
    const char *absentText;
    // Initialize reads this to choose between the two handlers, which is why one table can serve
    // both.
    bool participantList; // bound to OnPListChangedReceived
};
constexpr ObservedName kObservedAudioNames[] = {
    {"kvoAudioStatus", "AddObserver(KRCKVO_AudioStatus, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived)",
     false},
    {"kvoAudioTroubleShootingStatus",
     "AddObserver(KRCKVO_AudioTroubleShootingStatus, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived)",
     false},
    {"kvoOnEntryMuted", "AddObserver(KRCKVO_OnEntryMuted, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived)",
     false},
    {"kvoCanAttendeesUnmuteThemselves",
     "AddObserver(KRCKVO_CanAttendeesUnmuteThemselves, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived)",
     false},
    {"kvoAllowPlayJoinAndLeaveSound",
     "AddObserver(KRCKVO_AllowPlayJoinAndLeaveSound, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived)",
     false},
    {"kvoInSilentMode", "AddObserver(KRCKVO_InSilentMode, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived)",
     false},
    {"kvoBackstageInfo",
     "AddObserver(KRCKVO_BacksatgeInfo, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived)", false},
    {"kvoWebinarBOSessionInfo",
     "AddObserver(KRCKVO_WebinarBOSessionInfo, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived)", false},
    {"kvoCurrentConfPListChanged",
     "AddObserver(KRCKVO_CurrentConfPListChanged, GetWeakPtr(), &CMeetingAudioHelper::OnPListChangedReceived)", true},
    {"kvoMasterConfPListChanged",
     "AddObserver(KRCKVO_MasterConfPListChanged, GetWeakPtr(), &CMeetingAudioHelper::OnPListChangedReceived)", true},
};

// The recording flag becomes a bool, where any non-zero value counts as recording. The two
// durations are copied without a change of unit.
AudioTroubleShootingStatus FromKRCAudioTroubleShootingStatus(const KRC::KRCAudioTroubleShootingStatus &from) {
    AudioTroubleShootingStatus to;
    to.isRecording = from.isRecording != 0;
    to.totalDuration = from.totalDuration;
    to.timeLeft = from.timeLeft;
    return to;
}

// The argument text of a flag operation: " <label>:" and 1 or 0.
} // namespace

std::shared_ptr<KRC::IKRCAudioHelper> CMeetingAudioHelper::GetKRCAudioHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCAudioHelper>(m_roomID);
}

// The two registrations are independent: if the core helper is missing, that is logged and the
// observers are still added. Both hold this object weakly, so neither keeps it alive.
void CMeetingAudioHelper::Initialize() {
    m_className = "CMeetingAudioHelper";
    const std::shared_ptr<CMeetingAudioHelper> self = GetWeakPtr().lock();
    if (auto core = GetKRCAudioHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCAudioHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCAudioHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    for (const ObservedName &observed : kObservedAudioNames) {
        // Tested inside the loop so that each missed observer gets its own log line: a missing
        // centre gives ten, one per table entry.
        if (!center)
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter", observed.absentText);
        else if (observed.participantList)
            center->AddObserver(observed.name, GetWeakPtr(), &CMeetingAudioHelper::OnPListChangedReceived);
        else
            center->AddObserver(observed.name, GetWeakPtr(), &CMeetingAudioHelper::OnNotificationReceived);
    }
}

// Gives end() for a sink that isn't registered. The iterator is valid only until m_sinks changes,
// so look it up right before use, as AddSink and RemoveSink do.
std::vector<IMeetingAudioHelperSink *>::iterator CMeetingAudioHelper::FindSink(IMeetingAudioHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingAudioHelper::AddSink(IMeetingAudioHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CMeetingAudioHelper::AddSink] The callback has been registered!");
}

void CMeetingAudioHelper::RemoveSink(IMeetingAudioHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingAudioHelper::RemoveSink] Failed to find the specified callback!");
}

// Success is returned for a null or repeated sink too; the result says nothing about whether the
// list changed.
KRCSDKError CMeetingAudioHelper::RegisterSink(IMeetingAudioHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingAudioHelper::DeregisterSink(IMeetingAudioHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Sets the pattern for the commands below. The core helper is looked up before the checks, so a
// missing one gives KRCSDKErrorNotInitialized even outside a meeting. The first failed check is
// returned as it is, and nothing is sent.
KRCSDKError CMeetingAudioHelper::UpdateMyAudioStatus(bool mute) {
    KRC_TP_OP_LOG(2, "UpdateMyAudioStatus") << " mute:" << Flag(mute) << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "UpdateMyAudioStatus", kInAnyMeeting, [&](APICheckType kind) {
            // Asked for muting and unmuting alike: when the core doesn't allow a change, both
            // directions fail with the same error.
            if (kind == APICheckTypeFeatureOption && !core->CanUpdateMyAudioStatus())
                return KRCSDKErrorCannotUpdateMyAudio;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->UpdateMyAudio(Flag(mute)));
}

KRCSDKError CMeetingAudioHelper::MuteUserAudio(int userID, bool mute) {
    KRC_TP_OP_LOG(2, "MuteUserAudio") << " userID:" << userID << ", mute:" << Flag(mute) << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "MuteUserAudio", kInAnyMeeting, [&](APICheckType kind) {
            // User ids start at 1, so 0 and negative ids are refused before the privilege stage
            // could pass them to the core.
            if (kind == APICheckTypeParameter && userID <= 0) return KRCSDKErrorInvalidParameter;
            // Both conditions are needed. A host is still refused when the core says this user
            // can't be muted, and the core isn't asked at all when the room is neither host nor
            // cohost.
            if (kind == APICheckTypePrivilege && (!Utils::AmIHostOrCohost(m_roomID) || !core->CanMuteUser(userID)))
                return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->MuteUserAudio(userID, Flag(mute)));
}

// No user is named, so the role alone decides; the per-user question of MuteUserAudio has no
// counterpart here.
KRCSDKError CMeetingAudioHelper::MuteAllAudios(bool mute) {
    KRC_TP_OP_LOG(2, "MuteAllAudios") << " mute:" << Flag(mute) << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "MuteAllAudios", kInAnyMeeting, [&](APICheckType kind) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->MuteAllAudios(Flag(mute)));
}

KRCSDKError CMeetingAudioHelper::MuteOnEntry(bool mute) {
    KRC_TP_OP_LOG(2, "MuteOnEntry") << " mute:" << Flag(mute) << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // Open to every session type, unlike the mute commands above, which need a meeting. The host
    // or cohost rule is then what limits it.
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "MuteOnEntry", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->MuteOnEntry(Flag(mute)));
}

KRCSDKError CMeetingAudioHelper::AnswerUnmuteAudioByHostRequest(bool accepted) {
    KRC_TP_OP_LOG(2, "AnswerUnmuteAudioByHostRequest") << " accepted:" << Flag(accepted) << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // The callback adds no rule of its own, so only the session type is checked. A refusal is sent
    // as well: accepted false reaches the core as 0.
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "AnswerUnmuteAudioByHostRequest",
                                                 kInAnyMeeting, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->AnswerHostRequestUnmuteAudio(Flag(accepted)));
}

KRCSDKError CMeetingAudioHelper::AllowAttendeesUnmuteThemselves(bool allow) {
    KRC_TP_OP_LOG(2, "AllowAttendeesUnmuteThemselves") << " allow:" << Flag(allow) << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // Normal, breakout master, webinar master and backstage.
    constexpr uint64_t kUnmuteThemselvesSessions = 108;
    // The mask is the sum of ConfSessionType bits 4 + 8 + 32 + 64 = 108. The breakout rooms, 16
    // and 128, share no bit with it, so the command isn't open to them.
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "AllowAttendeesUnmuteThemselves",
                                                 kUnmuteThemselvesSessions, [&](APICheckType kind) {
                                                     if (kind == APICheckTypePrivilege &&
                                                         !Utils::AmIHostOrCohost(m_roomID))
                                                         return KRCSDKErrorNoPrivilege;
                                                     return KRCSDKErrorSuccess;
                                                 });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->AllowAttendeesUnmuteThemselves(Flag(allow)));
}

KRCSDKError CMeetingAudioHelper::EnablePlayJoinOrLeaveChime(bool enable) {
    KRC_TP_OP_LOG(2, "EnablePlayJoinOrLeaveChime") << " enable:" << Flag(enable) << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "EnablePlayJoinOrLeaveChime", kInAnyMeeting, [&](APICheckType kind) {
            // The two refusals differ on purpose for the caller: KRCSDKErrorNotSupported concerns
            // the meeting and holds for a host too, while KRCSDKErrorNoPrivilege concerns the
            // room's role.
            if (kind == APICheckTypeFeatureOption && !core->SupportPlayJoinAndLeaveSound())
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->AllowPlayJoinAndLeaveSound(Flag(enable)));
}

// Reads the meeting context only and needs no core helper, so it can answer where the commands
// would give KRCSDKErrorNotInitialized.
KRCSDKError CMeetingAudioHelper::IsMeetingAudioTroubleShootingAvailable(bool &isAvailable) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "IsMeetingAudioTroubleShootingAvailable", kEverySession, [&](APICheckType kind) {
            // The session mask lets every type through, so this is the test that turns away a room
            // outside a meeting, with the more exact KRCSDKErrorNotInMeeting.
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Written only after the checks pass, so on an error the caller's variable keeps its old
    // value. Available means that the context holds a troubleshooting status, whether or not a
    // recording is running.
    isAvailable = context->HasAudioTroubleShootingStatus();
    KRC_TP_OP_LOG(2, "IsMeetingAudioTroubleShootingAvailable") << " isAvailable:" << Flag(isAvailable) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingAudioHelper::EnableMeetingAudioTroubleShooting(bool enable) {
    KRC_TP_OP_LOG(2, "EnableMeetingAudioTroubleShooting") << " enable:" << Flag(enable) << " ";
    // The context is needed by the checks and the core by the request. Without the first the
    // result is KRCSDKErrorFailed, without the second KRCSDKErrorNotInitialized.
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "EnableMeetingAudioTroubleShooting", kEverySession, [&](APICheckType kind) {
            // Without a status in the context there is no recording state to compare with, so the
            // feature stage refuses the request.
            if (kind == APICheckTypeFeatureOption && !context->HasAudioTroubleShootingStatus())
                return KRCSDKErrorNotSupported;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            // Compared after the meeting test, so a room outside a meeting hears that first. With
            // isRecording 1, enable true gives KRCSDKErrorNoChange and enable false goes on to the
            // core as 0.
            if (context->GetAudioTroubleShootingStatus().isRecording == Flag(enable)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->EnableMeetingAudioTroubleShooting(Flag(enable)));
}

// ---- Notices

void CMeetingAudioHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    // The name picks the branch, and NewValueOf then checks the type. If the value has another
    // type it returns null, and the sinks aren't called.
    const std::string &name = notification->GetName();
    if (name == "kvoAudioStatus") {
        // The pointer refers to a value inside the notification, so it must not be kept after this
        // call. The status is converted once and every sink gets the same copy.
        if (const auto *status = NewValueOf<KRC::KRCAudioStatus>(notification)) {
            const AudioStatus converted = FromKRCAudioStatus(*status);
            ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnUpdateMyAudioStatus(converted); });
        }
    } else if (name == "kvoOnEntryMuted") {
        // Only exactly 1 counts as on, here and in the next two branches: a value of 2 would be
        // reported as false.
        if (const int *value = NewValueOf<int>(notification))
            ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnMuteOnEntryNotification(*value == 1); });
    } else if (name == "kvoCanAttendeesUnmuteThemselves") {
        if (const int *value = NewValueOf<int>(notification))
            ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnAllowAttendeesUnmuteThemselvesNotification(*value == 1); });
    } else if (name == "kvoAllowPlayJoinAndLeaveSound") {
        if (const int *value = NewValueOf<int>(notification))
            ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnAllowPlayJoinAndLeaveSoundNotification(*value == 1); });
    } else if (name == "kvoAudioTroubleShootingStatus") {
        if (const auto *status = NewValueOf<KRC::KRCAudioTroubleShootingStatus>(notification)) {
            const AudioTroubleShootingStatus converted = FromKRCAudioTroubleShootingStatus(*status);
            ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnUpdateAudioTroubleShootingStatus(converted); });
        }
    } else if (name == "kvoInSilentMode") {
        // Any non-zero value counts as silent mode, and only entering it clears the data. Leaving
        // it, with value 0, changes nothing here.
        if (const int *value = NewValueOf<int>(notification); value && *value != 0) CleanUpFEACData();
    } else if (name == "kvoBackstageInfo") {
        // The notification serves only as a trigger. Its value isn't read; the webinar helper is
        // asked for the present state, and without that helper nothing is cleared.
        auto webinar = GetKRCWebinarHelper();
        if (webinar && webinar->IsInBackstage()) CleanUpFEACData();
    } else if (name == "kvoWebinarBOSessionInfo") {
        // Works like the backstage branch: session info can change while the room is outside a
        // webinar breakout room, and then the data is kept.
        auto webinarBO = GetKRCWebinarBOHelper();
        if (webinarBO && webinarBO->AmIInWebinarBO()) CleanUpFEACData();
    }
}

// Called by the core through the sink added in Initialize, not by the notification centre. It
// carries a user id with the status, whereas kvoAudioStatus reports the room's own audio without
// one.
void CMeetingAudioHelper::OnMuteUserAudioNotification(const KRC::KRCMTMeetingMuteUserAudioNot &note) {
    KRC_TP_OP_LOG(2, "OnMuteUserAudioNotification") << "tracking ";
    const AudioStatus status = FromKRCAudioStatus(note.audioStatus);
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnMuteUserAudioNotification(note.userId, status); });
}

void CMeetingAudioHelper::OnAudioRequestUnmuteByhostNotification(const KRC::KRCAudioRequestUnmuteByhostNot &noti) {
    KRC_TP_OP_LOG(2, "OnAudioRequestUnmuteByhostNotification") << "tracking ";
    const bool isShow = noti.isShow != 0;
    // Reasons 1 and 2 pass through unchanged and any other becomes 0, so a reason of 3 reaches the
    // sinks as 0 and they need to handle only three values.
    const int requestType = (noti.reason == 1 || noti.reason == 2) ? static_cast<int>(noti.reason) : 0;
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnAudioRequestUnmuteByhostNotification(isShow, requestType); });
}

// Looked up by room ID on each call, like the webinar helper below. The result can be null, so
// callers test it before use.
std::shared_ptr<KRC::IKRCWebinarBOHelper> CMeetingAudioHelper::GetKRCWebinarBOHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarBOHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCWebinarHelper> CMeetingAudioHelper::GetKRCWebinarHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarHelper>(m_roomID);
}

} // namespace KRCSDK
