#include "ServiceComponents/MeetingQAHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/InteractionRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/KRCQAHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {
// The meeting's main sessions and the webinar backstage: Q&A actions are refused in breakout rooms.
constexpr uint64_t kQAActionSessions = kLockScenarios;
} // namespace

void CMeetingQAHelper::Initialize() {
    m_className = "CMeetingQAHelper";
    const std::shared_ptr<CMeetingQAHelper> self = GetWeakPtr().lock();
    if (!self) return;
    if (auto core = GetKRCQAHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCQAHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCQAHelper()", "AddSink(GetSharedPtr())");
    if (auto core = GetKRCQAHelper()) m_settings = core->GetSettings();
}

void CMeetingQAHelper::CleanupMeetingData() { m_settings = KRC::KRCMeetingQASettings{}; }

std::vector<IMeetingQAHelperSink *>::iterator CMeetingQAHelper::FindSink(IMeetingQAHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingQAHelper::AddSink(IMeetingQAHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CMeetingQAHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
}

void CMeetingQAHelper::RemoveSink(IMeetingQAHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingQAHelper::RemoveSink] Failed to find the specified callback!", SinkLineEnd::TextOnly);
}

KRCSDKError CMeetingQAHelper::RegisterSink(IMeetingQAHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingQAHelper::DeregisterSink(IMeetingQAHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingQAHelper::MeetingQAOffered() const {
    const auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    return context->GetMeetingInfo().isMeetingQAFeatureAvailable ? KRCSDKErrorSuccess : KRCSDKErrorNotSupported;
}

template <typename Check, typename Call>
KRCSDKError CMeetingQAHelper::Run(const char *api, uint64_t sessions, Feature feature, Check &&check, Call &&call) {
    KRC_TP_OP_LOG(2, api) << "tracking ";
    const std::shared_ptr<KRC::IKRCQAHelper> core = GetKRCQAHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, sessions, [&](APICheckType kind) {
        if (kind == APICheckTypeFeatureOption) {
            if (feature == Feature::MeetingQA) return MeetingQAOffered();
            if (feature == Feature::Available && !core->IsMeetingQAAvailable()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        }
        return check(kind, *core);
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    return call(*core);
}

// ---- actions ------------------------------------------------------------------------------------

KRCSDKError CMeetingQAHelper::BecomeMainKRC(bool become) {
    return Run(
        "BecomeMainKRC", kQAActionSessions, Feature::MeetingQA,
        [&](APICheckType kind, KRC::IKRCQAHelper &core) {
            if (kind == APICheckTypeBusinessLogic && become == (core.IsMainKRC() != 0)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCQAHelper &core) { return ConvertKRCErrorToSDKError(core.BecomeMainKRC(become ? 1 : 0) == 1); });
}

KRCSDKError CMeetingQAHelper::CreateQuestion(const std::string &content, bool isAnonymous) {
    return Run(
        "CreateQuestion", kQAActionSessions, Feature::Available,
        [&](APICheckType kind, KRC::IKRCQAHelper &core) {
            if (kind == APICheckTypeParameter && content.empty()) return KRCSDKErrorInvalidParameter;
            if (kind != APICheckTypePrivilege) return KRCSDKErrorSuccess;
            if (!core.IsMainKRC()) return KRCSDKErrorQANotEnabled;
            const KRC::KRCMeetingQASettings settings = core.GetSettings();
            if (!settings.canSendQuestions || !settings.enableSubmitQuestions) return KRCSDKErrorQuestionsNotAllowed;
            if (isAnonymous && !settings.allowAnonymousQuestions) return KRCSDKErrorAnonymousQuestionsNotAllowed;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCQAHelper &core) {
            return ConvertKRCErrorToSDKError(core.CreateQuestion(Pmx::CStringT<char>(content), isAnonymous ? 1 : 0) ==
                                             1);
        });
}

KRCSDKError CMeetingQAHelper::CreateAnswer(const std::string &content, const std::string &questionID, bool isPrivate) {
    return Run(
        "CreateAnswer", kQAActionSessions, Feature::Available,
        [&](APICheckType kind, KRC::IKRCQAHelper &core) {
            if (kind == APICheckTypeParameter && (content.empty() || questionID.empty()))
                return KRCSDKErrorInvalidParameter;
            if (kind != APICheckTypePrivilege) return KRCSDKErrorSuccess;
            if (!core.IsMainKRC()) return KRCSDKErrorQANotEnabled;
            if (core.GetSettings().canSendQuestions) return KRCSDKErrorQAAnswerNotAllowed;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCQAHelper &core) {
            return ConvertKRCErrorToSDKError(core.CreateAnswer(Pmx::CStringT<char>(content),
                                                               Pmx::CStringT<char>(questionID),
                                                               isPrivate ? 1 : 0) == 1);
        });
}

KRCSDKError CMeetingQAHelper::CreateComment(const std::string &content, const std::string &questionID) {
    return Run(
        "CreateComment", kQAActionSessions, Feature::Available,
        [&](APICheckType kind, KRC::IKRCQAHelper &core) {
            if (kind == APICheckTypeParameter && (content.empty() || questionID.empty()))
                return KRCSDKErrorInvalidParameter;
            if (kind != APICheckTypePrivilege) return KRCSDKErrorSuccess;
            if (!core.IsMainKRC()) return KRCSDKErrorQANotEnabled;
            const KRC::KRCMeetingQASettings settings = core.GetSettings();
            if (!settings.allowComment || !settings.canSendQuestions) return KRCSDKErrorQACommentNotAllowed;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCQAHelper &core) {
            return ConvertKRCErrorToSDKError(
                core.CreateComment(Pmx::CStringT<char>(content), Pmx::CStringT<char>(questionID)) == 1);
        });
}

template <typename Privilege, typename Call>
KRCSDKError CMeetingQAHelper::RunOnId(const char *api, const std::string &id, Privilege &&privilege, Call &&call) {
    return Run(
        api, kQAActionSessions, Feature::Available,
        [&](APICheckType kind, KRC::IKRCQAHelper &core) {
            if (kind == APICheckTypeParameter && id.empty()) return KRCSDKErrorInvalidParameter;
            if (kind != APICheckTypePrivilege) return KRCSDKErrorSuccess;
            if (!core.IsMainKRC()) return KRCSDKErrorQANotEnabled;
            return privilege(core);
        },
        [&](KRC::IKRCQAHelper &core) { return ConvertKRCErrorToSDKError(call(core, Pmx::CStringT<char>(id)) == 1); });
}

namespace {
auto QAHostOnly(const Pmx::CStringT<char> &room) {
    return [room](KRC::IKRCQAHelper &) {
        return Utils::AmIHostOrCohost(room) ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
    };
}
KRCSDKError QANotQuestioner(KRC::IKRCQAHelper &core) {
    return core.GetSettings().canSendQuestions ? KRCSDKErrorQAAnswerNotAllowed : KRCSDKErrorSuccess;
}
KRCSDKError QAUpvoteAllowed(KRC::IKRCQAHelper &core) {
    return core.GetSettings().allowUpvote ? KRCSDKErrorSuccess : KRCSDKErrorQAUpvoteNotAllowed;
}
} // namespace

KRCSDKError CMeetingQAHelper::DeleteMessage(const std::string &messageID) {
    return RunOnId("DeleteMessage", messageID, QAHostOnly(m_roomID),
                   [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.DeleteMessage(id); });
}
KRCSDKError CMeetingQAHelper::DismissQuestion(const std::string &questionID) {
    return RunOnId("DismissQuestion", questionID, QAHostOnly(m_roomID),
                   [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.DismissQuestion(id); });
}
KRCSDKError CMeetingQAHelper::ReopenQuestion(const std::string &questionID) {
    return RunOnId("ReopenQuestion", questionID, QAHostOnly(m_roomID),
                   [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.ReopenQuestion(id); });
}
KRCSDKError CMeetingQAHelper::StartComposing(const std::string &questionID) {
    return RunOnId("StartComposing", questionID, QANotQuestioner,
                   [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.StartComposing(id); });
}
KRCSDKError CMeetingQAHelper::StopComposing(const std::string &questionID) {
    return RunOnId("StopComposing", questionID, QANotQuestioner,
                   [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.StopComposing(id); });
}
KRCSDKError CMeetingQAHelper::StartLiving(const std::string &questionID) {
    return RunOnId("StartLiving", questionID, QANotQuestioner,
                   [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.StartLiving(id); });
}
KRCSDKError CMeetingQAHelper::StopLiving(const std::string &questionID) {
    return RunOnId("StopLiving", questionID, QANotQuestioner,
                   [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.StopLiving(id); });
}
KRCSDKError CMeetingQAHelper::UpvoteQuestion(const std::string &questionID) {
    return RunOnId("UpvoteQuestion", questionID, QAUpvoteAllowed,
                   [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.UpvoteQuestion(id); });
}
KRCSDKError CMeetingQAHelper::RevokeUpvoteQuestion(const std::string &questionID) {
    return RunOnId(
        "RevokeUpvoteQuestion", questionID, QAUpvoteAllowed,
        [](KRC::IKRCQAHelper &core, const Pmx::CStringT<char> &id) { return core.RevokeUpvoteQuestion(id); });
}

// ---- settings -----------------------------------------------------------------------------------

KRCSDKError CMeetingQAHelper::SetCachedFlag(const char *api, int32_t KRC::KRCMeetingQASettings::*flag, bool value,
                                            bool hostOnly, Feature feature) {
    return Run(
        api, kQAActionSessions, feature,
        [&](APICheckType kind, KRC::IKRCQAHelper &core) {
            if (kind == APICheckTypePrivilege) {
                if (!core.IsMainKRC()) return KRCSDKErrorQANotEnabled;
                if (hostOnly && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            }
            if (kind == APICheckTypeBusinessLogic && value == (m_settings.*flag != 0)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCQAHelper &core) {
            // The write stays when the room refuses: the same call then finds the value in force.
            m_settings.*flag = value;
            return ConvertKRCErrorToSDKError(core.UpdateSettings(m_settings) == 1);
        });
}

KRCSDKError CMeetingQAHelper::EnableMeetingQA(bool enable) {
    return SetCachedFlag("EnableMeetingQA", &KRC::KRCMeetingQASettings::enableMeetingQA, enable, true,
                         Feature::MeetingQA);
}
KRCSDKError CMeetingQAHelper::AllowSubmitQuestions(bool allow) {
    return SetCachedFlag("AllowSubmitQuestions", &KRC::KRCMeetingQASettings::enableSubmitQuestions, allow, true,
                         Feature::Available);
}
KRCSDKError CMeetingQAHelper::AllowAnonymousQuestions(bool allow) {
    return SetCachedFlag("AllowAnonymousQuestions", &KRC::KRCMeetingQASettings::allowAnonymousQuestions, allow, true,
                         Feature::Available);
}
KRCSDKError CMeetingQAHelper::AllowViewAllQuestions(bool allow) {
    return SetCachedFlag("AllowViewAllQuestions", &KRC::KRCMeetingQASettings::allowViewAllQuestions, allow, true,
                         Feature::Available);
}
KRCSDKError CMeetingQAHelper::AllowUpvote(bool allow) {
    return SetCachedFlag("AllowUpvote", &KRC::KRCMeetingQASettings::allowUpvote, allow, true, Feature::Available);
}
KRCSDKError CMeetingQAHelper::AllowComment(bool allow) {
    return SetCachedFlag("AllowComment", &KRC::KRCMeetingQASettings::allowComment, allow, true, Feature::Available);
}
KRCSDKError CMeetingQAHelper::ShowOnKR(bool show) {
    return SetCachedFlag("ShowOnKR", &KRC::KRCMeetingQASettings::isShowOnKR, show, false, Feature::Available);
}

// ---- queries ------------------------------------------------------------------------------------

template <typename Get> KRCSDKError CMeetingQAHelper::GetFlag(const char *api, Feature feature, bool &out, Get &&get) {
    return Run(
        api, kEverySession, feature, [](APICheckType, KRC::IKRCQAHelper &) { return KRCSDKErrorSuccess; },
        [&](KRC::IKRCQAHelper &core) {
            out = get(core);
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CMeetingQAHelper::IsMainKRC(bool &isMainKRC) {
    return GetFlag("IsMainKRC", Feature::MeetingQA, isMainKRC,
                   [](KRC::IKRCQAHelper &core) { return core.IsMainKRC() != 0; });
}

KRCSDKError CMeetingQAHelper::GetAllMessages(std::vector<MeetingQAMessage> &messages) {
    return Run(
        "GetAllMessages", kEverySession, Feature::Available,
        [](APICheckType, KRC::IKRCQAHelper &) { return KRCSDKErrorSuccess; },
        [&](KRC::IKRCQAHelper &core) {
            std::vector<MeetingQAMessage> converted;
            for (const KRC::KRCMeetingQAMessage &message : core.GetAllMessages())
                converted.push_back(FromKRCMeetingQAMessage(message));
            messages = std::move(converted);
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CMeetingQAHelper::IsMeetingQAEnabled(bool &enabled) {
    return GetFlag("IsMeetingQAEnabled", Feature::MeetingQA, enabled,
                   [](KRC::IKRCQAHelper &core) { return core.GetSettings().enableMeetingQA != 0; });
}
KRCSDKError CMeetingQAHelper::IsAllowSubmitQuestions(bool &allowed) {
    return GetFlag("IsAllowSubmitQuestions", Feature::Available, allowed,
                   [](KRC::IKRCQAHelper &core) { return core.GetSettings().enableSubmitQuestions != 0; });
}
KRCSDKError CMeetingQAHelper::IsAllowAnonymousQuestions(bool &allowed) {
    return GetFlag("IsAllowAnonymousQuestions", Feature::Available, allowed,
                   [](KRC::IKRCQAHelper &core) { return core.GetSettings().allowAnonymousQuestions != 0; });
}
KRCSDKError CMeetingQAHelper::IsAllowViewAllQuestions(bool &allowed) {
    return GetFlag("IsAllowViewAllQuestions", Feature::Available, allowed,
                   [](KRC::IKRCQAHelper &core) { return core.GetSettings().allowViewAllQuestions != 0; });
}
KRCSDKError CMeetingQAHelper::IsAllowUpvote(bool &allowed) {
    return GetFlag("IsAllowUpvote", Feature::Available, allowed,
                   [](KRC::IKRCQAHelper &core) { return core.GetSettings().allowUpvote != 0; });
}
KRCSDKError CMeetingQAHelper::IsAllowComment(bool &allowed) {
    return GetFlag("IsAllowComment", Feature::Available, allowed,
                   [](KRC::IKRCQAHelper &core) { return core.GetSettings().allowComment != 0; });
}
KRCSDKError CMeetingQAHelper::IsShowOnKR(bool &shown) {
    return GetFlag("IsShowOnKR", Feature::Available, shown,
                   [](KRC::IKRCQAHelper &core) { return core.GetSettings().isShowOnKR != 0; });
}

// ---- reports of the core helper -----------------------------------------------------------------

template <typename Call> void CMeetingQAHelper::Broadcast(Call &&call) {
    const std::vector<IMeetingQAHelperSink *> sinks = m_sinks;
    for (IMeetingQAHelperSink *sink : sinks)
        if (sink) call(*sink);
}

void CMeetingQAHelper::OnLoadMessages(int isLoadStart, int isLoadEnd) {
    KRC_TP_OP_LOG(2, "OnLoadMessages") << "tracking ";
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnLoadMessages(isLoadStart == 1, isLoadEnd == 1); });
}

void CMeetingQAHelper::OnReceiveMessages(const std::vector<KRC::KRCMeetingQAMessage> &receivedMessages) {
    KRC_TP_OP_LOG(2, "OnReceiveMessages") << "tracking ";
    std::vector<MeetingQAMessage> converted;
    for (const KRC::KRCMeetingQAMessage &message : receivedMessages)
        converted.push_back(FromKRCMeetingQAMessage(message));
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnReceiveMessages(converted); });
}

void CMeetingQAHelper::OnUpdateMessage(const KRC::KRCMeetingQAMessage &updatedMessage) {
    KRC_TP_OP_LOG(2, "OnUpdateMessage") << "tracking ";
    const MeetingQAMessage converted = FromKRCMeetingQAMessage(updatedMessage);
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnUpdateMessage(converted); });
}

// Every settings update reaches the seven settings callbacks, changed or not; each walks a fresh copy of the sink
// list, so a sink that leaves in one callback hears none of the following ones.
void CMeetingQAHelper::OnSettingsUpdated(const KRC::KRCMeetingQASettings &settings) {
    KRC_TP_OP_LOG(2, "OnSettingsUpdated") << "tracking ";
    m_settings = settings;
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnMeetingQAEnabledUpdated(settings.enableMeetingQA == 1); });
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnAllowSubmitQuestionsUpdated(settings.enableSubmitQuestions == 1); });
    Broadcast(
        [&](IMeetingQAHelperSink &s) { s.OnAllowAnonymousQuestionsUpdated(settings.allowAnonymousQuestions == 1); });
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnAllowViewAllQuestionsUpdated(settings.allowViewAllQuestions == 1); });
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnAllowUpvoteUpdated(settings.allowUpvote == 1); });
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnAllowCommentUpdated(settings.allowComment == 1); });
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnShowOnKRUpdated(settings.isShowOnKR == 1); });
}

void CMeetingQAHelper::OnBecomeMainKRC(int isMainKRC) {
    KRC_TP_OP_LOG(2, "OnBecomeMainKRC") << "tracking ";
    Broadcast([&](IMeetingQAHelperSink &s) { s.OnBecomeMainKRC(isMainKRC == 1); });
}

std::shared_ptr<KRC::IKRCQAHelper> CMeetingQAHelper::GetKRCQAHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCQAHelper>(m_roomID);
}

} // namespace KRCSDK
