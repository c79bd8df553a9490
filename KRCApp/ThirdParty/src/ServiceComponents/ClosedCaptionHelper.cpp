/*
 * Puts caption, translation, interpretation and transcript commands through checks and then to the
 * room's core helper, and turns the core's reports into public types for the registered sinks. A
 * command logs itself, fetches any extra helper its checks need, and goes through Run, which
 * supplies the core, the session mask and the error conversion. Plain queries skip Run and read
 * the core directly. In the other direction, core callbacks and observed state changes are
 * converted once and then sent to each sink in m_sinks. Initialize has to run on an object already
 * owned by a shared_ptr, or no reports arrive.
 */
#include "ServiceComponents/ClosedCaptionHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/FeatureRecordsConvert.h"
#include "Internal/DataUtil/InteractionRecordsConvert.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCClosedCaptionHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Normal, breakout master and rooms, webinar master, webinar breakout rooms, webinar debrief.
constexpr uint64_t kCaptionSessions = 444;
// Those without the breakout rooms of a normal meeting.
constexpr uint64_t kCaptionMainSessions = 428;

// Any value other than Large or Medium is sent as Small, so an out-of-range size from a caller
// still reaches the core as a valid one.
KRC::KRCClosedCaptionFontSize CoreFontSize(ClosedCaptionFontSize size) {
    return size == ClosedCaptionFontSizeLarge    ? KRC::KRCClosedCaptionFontSizeLarge
           : size == ClosedCaptionFontSizeMedium ? KRC::KRCClosedCaptionFontSizeMedium
                                                 : KRC::KRCClosedCaptionFontSizeSmall;
}

// Core sizes arrive here as plain integers: 2 gives Large, 1 gives Medium, and everything else,
// such as 0, 3 or -1, gives Small.
ClosedCaptionFontSize PublicFontSize(int size) {
    return size == 2   ? ClosedCaptionFontSizeLarge
           : size == 1 ? ClosedCaptionFontSizeMedium
                       : ClosedCaptionFontSizeSmall;
}

InterpretLanguageInfoList PublicLanguageList(const KRC::KRCInterpretLanguageInfoList &from) {
    InterpretLanguageInfoList to;
    // Only the exact value 1 becomes true; any other number is reported as false.
    to.isAvailable = from.isAvailable == 1;
    to.isOriginalAudioMuted = from.isOriginalAudioMuted == 1;
    for (const KRC::KRCInterpretLanguageInfo &language : from.availableLanguages)
        to.languages.push_back(FromKRCInterpretLanguageInfo(language));
    to.activeLanguage = FromKRCInterpretLanguageInfo(from.activeLanguage);
    return to;
}

} // namespace

// Sets up both report channels: the core helper's sink callbacks and the notification centre's
// observers. The two are independent, so if the core helper is missing this is logged and the
// observers are still added.
void CClosedCaptionHelper::Initialize() {
    // Set before the early return, since Run hands this name to every checked command even when
    // registration did not take place.
    m_className = "CClosedCaptionHelper";
    // Empty when no shared_ptr owns this object. Both registrations need a weak pointer to it, so
    // there is nothing useful to do in that case.
    const std::shared_ptr<CClosedCaptionHelper> self = GetWeakPtr().lock();
    if (!self) return;
    if (auto core = GetKRCClosedCaptionHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCClosedCaptionHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCClosedCaptionHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *centre = Utils::GetRoomNotificationCenter(m_roomID);
    // The names observed, with the constant each is logged under when the room has no centre.
    static const struct {
        const char *name;
        const char *constant;
    } kObserved[] = {
        {"kvoClosedCaptionInfo", "KRCKVO_ClosedCaptionInfo"},
        {"kvoInterpretLanguageInfoList", "KRCKVO_InterpretLanguageInfoList"},
        {"kvoNewLTTCaptionInfo", "KRCKVO_NewLTTCaptionInfo"},
    };
    // These names must match the strings compared in OnNotificationReceived. A name added only
    // here is delivered and ignored; a name added only there never arrives.
    for (const auto &observed : kObserved) {
        // Tested inside the loop so that a room without a centre logs one line for each observer
        // that could not be added.
        if (centre)
            centre->AddObserver(observed.name, GetWeakPtr(), &CClosedCaptionHelper::OnNotificationReceived);
        else
            KRC_TP_UNSAFE_NULL_UNCLOSED(this, "Initialize", "pCenter",
                               std::string("AddObserver(") + observed.constant +
                                   ", GetWeakPtr(), &CClosedCaptionHelper::OnNotificationReceived)");
    }
}

// Compares pointers, not contents, and returns end() when the sink is not in the list. The
// iterator is only good until m_sinks next changes, so callers use it straight away.
std::vector<IClosedCaptionHelperSink *>::iterator CClosedCaptionHelper::FindSink(IClosedCaptionHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CClosedCaptionHelper::AddSink(IClosedCaptionHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CClosedCaptionHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
}

void CClosedCaptionHelper::RemoveSink(IClosedCaptionHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CClosedCaptionHelper::RemoveSink] Failed to find the specified callback!", SinkLineEnd::TextOnly);
}

// Success is returned whatever AddSink found, so a caller cannot learn from the result that the
// sink was already in the list; that shows only in the log.
KRCSDKError CClosedCaptionHelper::RegisterSink(IClosedCaptionHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Likewise reports success for a sink that was never registered.
KRCSDKError CClosedCaptionHelper::DeregisterSink(IClosedCaptionHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Looks the core up anew and reads a missing core as "feature off". The checks use it in both
// directions: most commands need the feature on, while ControlClosedCaptionVisible needs it off.
bool CClosedCaptionHelper::IsNewLTTCaptionFeatureOn() const {
    const auto core = GetKRCClosedCaptionHelper();
    return core && core->GetNewLTTCaptionInfo().isNewLTTCaptionFeatureOn != 0;
}

// The common path of the commands. The check is asked by kind and must return success for kinds it
// has no rule for; the call then returns the core's own error, which is converted here. The
// sessions value is a bit mask: 444 is 256+128+32+16+8+4, and 428 is the same without 16, which is
// the breakout rooms of a normal meeting. The lambdas capture by reference, so they must not be
// kept beyond this call.
template <typename Check, typename Call>
KRCSDKError CClosedCaptionHelper::Run(const char *api, uint64_t sessions, Check &&check, Call &&call) {
    return CoreCommand(GetKRCClosedCaptionHelper(), m_roomID, m_className, api, sessions, check,
                       [&](KRC::IKRCClosedCaptionHelper &core) { return ConvertKRCErrorToSDKError(call(core)); });
}

// For commands whose only rule is that the new caption feature is on. A command with any further
// rule goes to Run with its own check, and must then repeat the feature test itself.
template <typename Call> KRCSDKError CClosedCaptionHelper::RunCaption(const char *api, uint64_t sessions, Call &&call) {
    return Run(
        api, sessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &) {
            return kind == APICheckTypeFeatureOption && !IsNewLTTCaptionFeatureOn() ? KRCSDKErrorNewCaptionNotSupported
                                                                                    : KRCSDKErrorSuccess;
        },
        std::forward<Call>(call));
}

// ---- operations ---------------------------------------------------------------------------------

KRCSDKError CClosedCaptionHelper::ControlClosedCaptionVisible(bool show, ClosedCaptionFontSize fontSize) {
    // Logged ahead of the checks, so refused commands leave a trace too. The other commands do the
    // same.
    KRC_TP_OP_LOG(2, "ControlClosedCaptionVisible")
        << " show:" << (show ? 1 : 0) << ", fontSize:" << static_cast<int>(fontSize);
    return Run(
        "ControlClosedCaptionVisible", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            // This is the older caption command, so the test is the reverse of the one in
            // ShowCaption: with the new feature on it is refused, and callers should use
            // ShowCaption and SetNewLTTCaptionFontSize.
            if (kind == APICheckTypeFeatureOption && IsNewLTTCaptionFeatureOn())
                return KRCSDKErrorLegacyCaptionNotSupported;
            if (kind == APICheckTypeBusinessLogic && core.GetClosedCaptionInfo().available != 1)
                return KRCSDKErrorClosedCaptionUnavailable;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) {
            // The size is sent even when hiding, because the core takes visibility and size in one
            // call.
            return core.ControlClosedCaptionVisible(show ? 1 : 0, CoreFontSize(fontSize));
        });
}

KRCSDKError CClosedCaptionHelper::AssignClosedCaption(int userID, bool assign) {
    KRC_TP_OP_LOG(2, "AssignClosedCaption") << " userID:" << userID << ", assign:" << (assign ? 1 : 0);
    // Tested before the meeting so that a missing core gives KRCSDKErrorNotInitialized, while a
    // missing meeting gives KRCSDKErrorFailed.
    if (!GetKRCClosedCaptionHelper()) return KRCSDKErrorNotInitialized;
    // Locked once and held to the end of the method, so the meeting stays alive while the check
    // lambda reads from it.
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    return Run(
        "AssignClosedCaption", kCaptionMainSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &) {
            if (kind == APICheckTypeFeatureOption) {
                bool allowed = meeting->GetMeetingInfo().allowHostAssignCCEditor != 0;
                const KRC::KRCNewLTTCaptionInfo &info = meeting->GetNewLTTCaptionInfo();
                // The manual caption setting counts only while the new feature is on. With
                // allowHostAssignCCEditor 1 and manualCaption 0, the command is allowed when the
                // feature is off and gives KRCSDKErrorNotSupported when it is on. With
                // allowHostAssignCCEditor 0 it is refused either way.
                if (info.isNewLTTCaptionFeatureOn) allowed = allowed && info.manualCaption != 0;
                if (!allowed) return KRCSDKErrorNotSupported;
            }
            if (kind == APICheckTypePrivilege && !Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.AssignClosedCaption(userID, assign ? 1 : 0); });
}

KRCSDKError CClosedCaptionHelper::ShowCaption(bool show) {
    KRC_TP_OP_LOG(2, "ShowCaption") << " show:" << (show ? 1 : 0);
    return RunCaption("ShowCaption", kCaptionSessions,
                      [&](KRC::IKRCClosedCaptionHelper &core) { return core.ShowCaption(show ? 1 : 0); });
}

KRCSDKError CClosedCaptionHelper::SetNewLTTCaptionFontSize(ClosedCaptionFontSize fontSize) {
    KRC_TP_OP_LOG(2, "SetNewLTTCaptionFontSize") << " fontSize:" << static_cast<int>(fontSize);
    return RunCaption("SetNewLTTCaptionFontSize", kCaptionSessions, [&](KRC::IKRCClosedCaptionHelper &core) {
        return core.SetNewLTTCaptionFontSize(CoreFontSize(fontSize));
    });
}

// The right to do this is decided by the core's CanEnableManualCc(), not by a host test as in
// AssignClosedCaption.
KRCSDKError CClosedCaptionHelper::EnableNewLTTManualCaptioner(bool enable) {
    KRC_TP_OP_LOG(2, "EnableNewLTTManualCaptioner") << " enable:" << (enable ? 1 : 0);
    return Run(
        "EnableNewLTTManualCaptioner", kCaptionMainSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            if (kind == APICheckTypeFeatureOption && !IsNewLTTCaptionFeatureOn())
                return KRCSDKErrorNewCaptionNotSupported;
            if (kind == APICheckTypePrivilege && !core.CanEnableManualCc()) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.EnableNewLTTManualCaptioner(enable ? 1 : 0); });
}

KRCSDKError CClosedCaptionHelper::SetNewLTTSpeakerLanguage(int languageID) {
    KRC_TP_OP_LOG(2, "SetNewLTTSpeakerLanguage") << " languageID:" << languageID;
    return Run(
        "SetNewLTTSpeakerLanguage", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            if (kind == APICheckTypeFeatureOption && !IsNewLTTCaptionFeatureOn())
                return KRCSDKErrorNewCaptionNotSupported;
            if (kind == APICheckTypeBusinessLogic) {
                const auto &speaking = core.GetNewLTTCaptionInfo().speakingLanguageInfo;
                // The order matters: the outer optional must hold a value before -> may be used on
                // it. Only the presence of a current language is tested; languageID itself goes to
                // the core unchecked.
                if (!speaking.has_value() || !speaking->currentLanguage.has_value())
                    return KRCSDKErrorSpeakingLanguageNotSupported;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.SetNewLTTSpeakerLanguage(languageID); });
}

// Same shape as SetNewLTTSpeakerLanguage, but it depends on translationInfo and has its own error,
// so a meeting can accept one command and refuse the other.
KRCSDKError CClosedCaptionHelper::SetNewLTTTranslationLanguage(int languageID) {
    KRC_TP_OP_LOG(2, "SetNewLTTTranslationLanguage") << " languageID:" << languageID;
    return Run(
        "SetNewLTTTranslationLanguage", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            if (kind == APICheckTypeFeatureOption && !IsNewLTTCaptionFeatureOn())
                return KRCSDKErrorNewCaptionNotSupported;
            if (kind == APICheckTypeBusinessLogic) {
                const auto &translation = core.GetNewLTTCaptionInfo().translationInfo;
                if (!translation.has_value() || !translation->currentLanguage.has_value())
                    return KRCSDKErrorTranslationNotSupported;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.SetNewLTTTranslationLanguage(languageID); });
}

KRCSDKError CClosedCaptionHelper::ShowNewLTTOriginalAndTranslated(bool show) {
    KRC_TP_OP_LOG(2, "ShowNewLTTOriginalAndTranslated") << " show:" << (show ? 1 : 0);
    return Run(
        "ShowNewLTTOriginalAndTranslated", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            // Both rules belong to the feature check, so other kinds leave at once. The new
            // feature is tested first, so a meeting without it gets
            // KRCSDKErrorNewCaptionNotSupported rather than the translation error.
            if (kind != APICheckTypeFeatureOption) return KRCSDKErrorSuccess;
            if (!IsNewLTTCaptionFeatureOn()) return KRCSDKErrorNewCaptionNotSupported;
            if (!core.GetNewLTTCaptionInfo().isTranslatedCaptionFeatureOn) return KRCSDKErrorNoTranslationLanguages;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.ShowNewLTTOriginalAndTranslated(show ? 1 : 0); });
}

KRCSDKError CClosedCaptionHelper::SendEnableCaptionRequest() {
    KRC_TP_OP_LOG(2, "SendEnableCaptionRequest") << "tracking ";
    // Needed for the backstage test below. Without this helper the command ends with
    // KRCSDKErrorNotInitialized and no other check is made.
    const auto webinar = GetKRCWebinarHelper();
    if (!webinar) return KRCSDKErrorNotInitialized;
    return Run(
        "SendEnableCaptionRequest", kCaptionMainSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            const KRC::KRCNewLTTCaptionInfo &info = core.GetNewLTTCaptionInfo();
            if (kind == APICheckTypeFeatureOption && !IsNewLTTCaptionFeatureOn())
                return KRCSDKErrorNewCaptionNotSupported;
            // Refuses those with nothing to ask for: the host, and anyone who is already allowed
            // to show captions.
            if (kind == APICheckTypePrivilege && (Utils::AmIHost(m_roomID) || info.isAllowShowCaption))
                return KRCSDKErrorOperationNotAllowed;
            if (kind == APICheckTypeBusinessLogic) {
                // Backstage is tested before the request permission, so a backstage user gets
                // KRCSDKErrorNotSupported even if requests are not allowed either.
                if (webinar->IsInBackstage()) return KRCSDKErrorNotSupported;
                if (!info.isAllowRequestCaption) return KRCSDKErrorNoPrivilege;
            }
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCClosedCaptionHelper &core) { return core.SendEnableCaptionRequest(); });
}

// The host's answer to SendEnableCaptionRequest. It takes the wider session mask, so the host may
// answer from a breakout room of a normal meeting, where the request itself is not offered. No
// user is named in the call; the core gets only the yes or no.
KRCSDKError CClosedCaptionHelper::ApproveEnableCaptionRequest(bool approve) {
    KRC_TP_OP_LOG(2, "ApproveEnableCaptionRequest") << " approve:" << (approve ? 1 : 0);
    return Run(
        "ApproveEnableCaptionRequest", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &) {
            if (kind == APICheckTypeFeatureOption && !IsNewLTTCaptionFeatureOn())
                return KRCSDKErrorNewCaptionNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.ApproveEnableCaptionRequest(approve ? 1 : 0); });
}

KRCSDKError CClosedCaptionHelper::EnableCaption(bool enable) {
    KRC_TP_OP_LOG(2, "EnableCaption") << " enable:" << (enable ? 1 : 0);
    if (!GetKRCClosedCaptionHelper()) return KRCSDKErrorNotInitialized;
    // Fetched up front because the check needs it to tell the main session from a breakout room; a
    // missing one ends the command here.
    const auto breakout = GetKRCBreakoutRoomHelper();
    if (!breakout) return KRCSDKErrorNotInitialized;
    return Run(
        "EnableCaption", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            if (kind == APICheckTypeFeatureOption) {
                if (!IsNewLTTCaptionFeatureOn()) return KRCSDKErrorNewCaptionNotSupported;
                // The feature being on is not enough: the meeting must also report that captions
                // can be disabled, and this applies to turning them on as well as off.
                if (!core.GetNewLTTCaptionInfo().isMmrSupportDisableLttCaption) return KRCSDKErrorNotSupported;
            }
            if (kind == APICheckTypePrivilege && !Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            // The session mask includes breakout rooms, so it is this test that keeps the command
            // to the main session, with an error that says why.
            if (kind == APICheckTypeBusinessLogic && !breakout->IsInMainSession()) return KRCSDKErrorNotInMainSession;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.EnableCaption(enable ? 1 : 0); });
}

KRCSDKError CClosedCaptionHelper::MuteOriginalAudio(bool mute) {
    KRC_TP_OP_LOG(2, "MuteOriginalAudio") << " mute:" << (mute ? 1 : 0);
    if (!GetKRCClosedCaptionHelper()) return KRCSDKErrorNotInitialized;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    return Run(
        "MuteOriginalAudio", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &) {
            const KRC::KRCInterpretLanguageInfoList &list = meeting->GetInterpretLanguageInfoList();
            if (kind == APICheckTypeFeatureOption && !list.isAvailable) return KRCSDKErrorNotSupported;
            // The stored flag is turned into a bool before the comparison, so any non-zero value
            // counts as muted. Muted 1 with mute true gives KRCSDKErrorNoChange; muted 0 with mute
            // true goes on to the core.
            if (kind == APICheckTypeBusinessLogic && (list.isOriginalAudioMuted != 0) == mute)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.MuteOriginalAudio(mute ? 1 : 0); });
}

KRCSDKError CClosedCaptionHelper::SelectInterpretLanguage(const InterpretLanguageInfo &info) {
    KRC_TP_OP_LOG(2, "SelectInterpretLanguage") << " languageID::" << info.languageID;
    if (!GetKRCClosedCaptionHelper()) return KRCSDKErrorNotInitialized;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    return Run(
        "SelectInterpretLanguage", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &) {
            const KRC::KRCInterpretLanguageInfoList &list = meeting->GetInterpretLanguageInfoList();
            if (kind == APICheckTypeFeatureOption && !list.isAvailable) return KRCSDKErrorNotSupported;
            // An active language of -1 never counts as a match. With 3 active, asking for 3 gives
            // KRCSDKErrorNoChange, but with -1 active, asking for -1 is still sent. The comparison
            // uses the language number, not languageID.
            if (kind == APICheckTypeBusinessLogic && list.activeLanguage.language != -1 &&
                list.activeLanguage.language == info.language)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) {
            // The reverse of the conversion used for reports: the caller's whole entry goes to the
            // core, not just its number, so the ID, name and icon should come from a language the
            // sinks were given.
            KRC::KRCInterpretLanguageInfo language;
            language.language = info.language;
            language.languageID = Pmx::CStringT<char>(info.languageID);
            language.displayName = Pmx::CStringT<char>(info.displayName);
            language.iconContent = Pmx::CStringT<char>(info.iconContent);
            return core.SelectInterpretLanguage(language);
        });
}

// ShowTranscriptPanelOnKRC and LoadLTTCaptionMessage carry the same check as this one, so a change
// to who may view the full transcript has to be made in all three.
KRCSDKError CClosedCaptionHelper::ShowTranscriptPanelOnKR(bool show) {
    KRC_TP_OP_LOG(2, "ShowTranscriptPanelOnKR") << "show:" << (show ? 1 : 0);
    return Run(
        "ShowTranscriptPanelOnKR", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            if (kind != APICheckTypeFeatureOption) return KRCSDKErrorSuccess;
            if (!IsNewLTTCaptionFeatureOn()) return KRCSDKErrorNewCaptionNotSupported;
            return core.IsAllowViewFullTranscript() ? KRCSDKErrorSuccess : KRCSDKErrorNotSupported;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.ShowTranscriptPanelOnKR(show ? 1 : 0); });
}

KRCSDKError CClosedCaptionHelper::ShowTranscriptPanelOnKRC(bool show) {
    KRC_TP_OP_LOG(2, "ShowTranscriptPanelOnKRC") << "show:" << (show ? 1 : 0);
    return Run(
        "ShowTranscriptPanelOnKRC", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            if (kind != APICheckTypeFeatureOption) return KRCSDKErrorSuccess;
            if (!IsNewLTTCaptionFeatureOn()) return KRCSDKErrorNewCaptionNotSupported;
            return core.IsAllowViewFullTranscript() ? KRCSDKErrorSuccess : KRCSDKErrorNotSupported;
        },
        [&](KRC::IKRCClosedCaptionHelper &core) { return core.ShowTranscriptPanelOnKRC(show ? 1 : 0); });
}

// The returned code covers only the request. The messages themselves come later through
// OnMessageLoad.
KRCSDKError CClosedCaptionHelper::LoadLTTCaptionMessage() {
    KRC_TP_OP_LOG(2, "LoadLTTCaptionMessage") << "tracking ";
    return Run(
        "LoadLTTCaptionMessage", kCaptionSessions,
        [&](APICheckType kind, KRC::IKRCClosedCaptionHelper &core) {
            if (kind != APICheckTypeFeatureOption) return KRCSDKErrorSuccess;
            if (!IsNewLTTCaptionFeatureOn()) return KRCSDKErrorNewCaptionNotSupported;
            return core.IsAllowViewFullTranscript() ? KRCSDKErrorSuccess : KRCSDKErrorNotSupported;
        },
        [](KRC::IKRCClosedCaptionHelper &core) { return core.LoadLTTCaptionMessage(); });
}

// A query, so it skips Run: no session or privilege check applies, and the only failure is a
// missing core, in which case isAllow keeps the caller's value. The log line follows the read
// because it prints the result.
KRCSDKError CClosedCaptionHelper::IsAllowViewFullTranscript(bool &isAllow) {
    const auto core = GetKRCClosedCaptionHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    isAllow = core->IsAllowViewFullTranscript() != 0;
    KRC_TP_OP_LOG(2, "IsAllowViewFullTranscript") << "isAllow:" << (isAllow ? 1 : 0);
    return KRCSDKErrorSuccess;
}

KRCSDKError CClosedCaptionHelper::GetLTTCaptionMessageList(std::vector<LTTCaptionMessage> &messages) {
    const auto core = GetKRCClosedCaptionHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // Filled separately and moved over at the end, so the caller's list is replaced as a whole,
    // never appended to, and stays as it was if the core is missing.
    std::vector<LTTCaptionMessage> out;
    for (const KRC::KRCLTTCaptionMessage &m : core->GetLTTCaptionMessageList())
        out.push_back(FromKRCLTTCaptionMessage(m_roomID, m));
    messages = std::move(out);
    KRC_TP_OP_LOG(2, "GetLTTCaptionMessageList") << "messages size:" << messages.size();
    return KRCSDKErrorSuccess;
}

// Answers from the core's present state, whereas the flag passed on by OnMessageLoad belongs to
// the page it came with.
KRCSDKError CClosedCaptionHelper::HasMoreMessageHistoryOnKR(bool &hasMore) {
    const auto core = GetKRCClosedCaptionHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    hasMore = core->HasMoreMessageHistoryOnKR() != 0;
    KRC_TP_OP_LOG(2, "HasMoreMessageHistoryOnKR") << "hasMore:" << (hasMore ? 1 : 0);
    return KRCSDKErrorSuccess;
}

// ---- reports of the core helper -----------------------------------------------------------------

void CClosedCaptionHelper::OnClosedCaptionResponse(const KRC::KRCClosedCaptionRes &res) {
    KRC_TP_OP_LOG(2, "OnClosedCaptionResponse") << "tracking ";
    // The size is mapped to the public type, but the result number is passed to the sinks as the
    // core gave it.
    const ClosedCaptionFontSize size = PublicFontSize(res.fontSize);
    CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnClosedCaptionResponse(res.result, size); });
}

void CClosedCaptionHelper::OnNewLTTLanguageNotification(const KRC::KRCNewLTTCaptionNOT &note) {
    KRC_TP_OP_LOG(2, "OnNewLTTLanguageNotification") << "tracking ";
    // Core types count from 1 and public ones from 0, hence the shift by one: 1 becomes 0 and 4
    // becomes 3. Values such as 0 or 5 are dropped without telling the sinks, so a new core type
    // needs this range widened along with the public enum.
    if (note.type < 1 || note.type > 4) return;
    const auto type = static_cast<NewLTTCaptionNotificationType>(note.type - 1);
    CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnNewLTTLanguageNotification(type); });
}

void CClosedCaptionHelper::OnMessageAdd(const KRC::KRCLTTCaptionMessage &message) {
    KRC_TP_OP_LOG(2, "OnMessageAdd") << "tracking ";
    // Converted once, outside the loop, so the sinks all see the same object. The room ID goes
    // along because the conversion takes it as well as the message.
    const LTTCaptionMessage m = FromKRCLTTCaptionMessage(m_roomID, message);
    CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnMessageAdd(m); });
}

void CClosedCaptionHelper::OnMessageUpdate(const KRC::KRCLTTCaptionMessage &message) {
    KRC_TP_OP_LOG(2, "OnMessageUpdate") << "tracking ";
    const LTTCaptionMessage m = FromKRCLTTCaptionMessage(m_roomID, message);
    CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnMessageUpdate(m); });
}

void CClosedCaptionHelper::OnMessageNotSupported(const KRC::KRCLTTCaptionMessage &message) {
    KRC_TP_OP_LOG(2, "OnMessageNotSupported") << "tracking ";
    const LTTCaptionMessage m = FromKRCLTTCaptionMessage(m_roomID, message);
    CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnMessageNotSupported(m); });
}

// Delivers a page in the core's order. An empty page is still reported, so a sink waiting for its
// load request gets an answer and the hasMore flag.
void CClosedCaptionHelper::OnMessageLoad(const std::vector<KRC::KRCLTTCaptionMessage> &messages, int hasMore) {
    KRC_TP_OP_LOG(2, "OnMessageLoad") << "tracking ";
    std::vector<LTTCaptionMessage> page;
    page.reserve(messages.size());
    for (const KRC::KRCLTTCaptionMessage &m : messages)
        page.push_back(FromKRCLTTCaptionMessage(m_roomID, m));
    CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnMessageLoad(page, hasMore != 0); });
}

void CClosedCaptionHelper::OnMessageSpeakerTagUpdate(const KRC::KRCLTTCaptionMessage &message) {
    KRC_TP_OP_LOG(2, "OnMessageSpeakerTagUpdate") << "tracking ";
    const LTTCaptionMessage m = FromKRCLTTCaptionMessage(m_roomID, message);
    CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnMessageSpeakerTagUpdate(m); });
}

// Handles the three names added in Initialize and ignores others. Each branch casts to the value
// type that belongs to its name and leaves quietly if the cast gives null, so a notification with
// an unexpected payload reaches no sink.
void CClosedCaptionHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoClosedCaptionInfo") {
        const auto *kvo = KRC::AsKVO<KRC::KRCClosedCaptionInfo>(notification);
        if (!kvo) return;
        const ClosedCaptionInfo info = FromKRCClosedCaptionInfo(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnUpdateClosedCaptionInfo(info); });
    } else if (name == "kvoNewLTTCaptionInfo") {
        const auto *kvo = KRC::AsKVO<KRC::KRCNewLTTCaptionInfo>(notification);
        if (!kvo) return;
        const NewLTTCaptionInfo info = FromKRCNewLTTCaptionInfo(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnUpdateNewLTTCaptionInfo(info); });
    } else if (name == "kvoInterpretLanguageInfoList") {
        const auto *kvo = KRC::AsKVO<KRC::KRCInterpretLanguageInfoList>(notification);
        if (!kvo) return;
        // Sinks get the full new list, not a difference from the old one, so they can simply
        // replace what they hold.
        const InterpretLanguageInfoList list = PublicLanguageList(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](IClosedCaptionHelperSink &s) { s.OnUpdateInterpretLanguageInfoList(list); });
    }
}

std::shared_ptr<KRC::IKRCBreakoutRoomHelper> CClosedCaptionHelper::GetKRCBreakoutRoomHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCBreakoutRoomHelper>(m_roomID);
}

// Looked up by room on each call rather than stored, so the result can be empty at any time and
// callers must test it. The shared_ptr keeps the core alive for as long as the caller holds it.
std::shared_ptr<KRC::IKRCClosedCaptionHelper> CClosedCaptionHelper::GetKRCClosedCaptionHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCClosedCaptionHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCWebinarHelper> CClosedCaptionHelper::GetKRCWebinarHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarHelper>(m_roomID);
}

} // namespace KRCSDK
