#include "ServiceComponents/MeetingReactionEmojiHelper.h"

#include <algorithm>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCReactionEmojiHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCReactionEmoji.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

constexpr uint64_t kReactionEverySession = 511;
constexpr uint64_t kReactionNormalSessions = 28;     // normal, breakout master and rooms
constexpr uint64_t kReactionWebinarSessions = 352;   // webinar master, backstage, debrief
constexpr uint64_t kReactionWebinarAttendance = 288; // webinar master, debrief
constexpr uint64_t kReactionMainSessions = 316;      // normal, breakout, webinar master, debrief

// The emoji text of a webinar reaction; empty for none.
std::string WebinarEmojiText(int type) {
    static const char *const texts[] = {"",
                                        "\xF0\x9F\x91\x8F",
                                        "\xF0\x9F\x91\x8D",
                                        "\xE2\x9D\xA4\xEF\xB8\x8F",
                                        "\xF0\x9F\x98\x82",
                                        "\xF0\x9F\x98\xAE",
                                        "\xF0\x9F\x8E\x89"};
    return type >= 0 && type <= 6 ? texts[type] : "";
}

} // namespace

void CMeetingReactionEmojiHelper::Initialize() {
    m_className = "CMeetingReactionEmojiHelper";
    KRC::KRCNotificationCenter *centre = Utils::GetRoomNotificationCenter(m_roomID);
    if (!centre) return;
    for (const char *name : {"kvoReactionStatisticsInfo", "kvoReactionStatus"})
        centre->AddObserver(name, GetWeakPtr(), &CMeetingReactionEmojiHelper::OnNotificationReceived);
}

std::vector<IMeetingReactionEmojiHelperSink *>::iterator
CMeetingReactionEmojiHelper::FindSink(IMeetingReactionEmojiHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingReactionEmojiHelper::AddSink(IMeetingReactionEmojiHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink),
              "[CMeetingReactionEmojiHelper::AddSink] The callback has been registered!");
}

void CMeetingReactionEmojiHelper::RemoveSink(IMeetingReactionEmojiHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingReactionEmojiHelper::RemoveSink] Failed to find the specified callback!");
}

KRCSDKError CMeetingReactionEmojiHelper::RegisterSink(IMeetingReactionEmojiHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingReactionEmojiHelper::DeregisterSink(IMeetingReactionEmojiHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

template <typename Check, typename Call>
KRCSDKError CMeetingReactionEmojiHelper::Run(const char *api, uint64_t sessions, bool needsContext, Check &&check,
                                             Call &&call) {
    const std::shared_ptr<KRC::IKRCReactionEmojiHelper> core = GetKRCReactionEmojiHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const std::shared_ptr<KRC::IKRCMeetingContext> meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (needsContext && !meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, sessions, [&](APICheckType kind) {
        const bool webinar = meeting && meeting->GetMeetingInfo().isWebinar != 0;
        return check(kind, *core, webinar);
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    return call(*core);
}

KRCSDKError CMeetingReactionEmojiHelper::IsReactionEmojiEnabled(bool &enabled) {
    KRC_TP_OP_LOG(2, "IsReactionEmojiEnabled") << "tracking ";
    if (!GetKRCReactionEmojiHelper()) return KRCSDKErrorNotInitialized;
    const auto webinarHelper = GetKRCWebinarHelper();
    if (!webinarHelper) return KRCSDKErrorNotInitialized;
    return Run(
        "IsReactionEmojiEnabled", kReactionEverySession, true,
        [&](APICheckType kind, KRC::IKRCReactionEmojiHelper &, bool webinar) {
            return kind == APICheckTypeBusinessLogic && webinar && webinarHelper->IsInBackstage()
                       ? KRCSDKErrorNotAllowedInWebinarBackstage
                       : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            enabled = core.IsReactionEmojiEnabled() != 0;
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CMeetingReactionEmojiHelper::IsReactionFeedbackEnabled(bool &enabled) {
    KRC_TP_OP_LOG(2, "IsReactionFeedbackEnabled") << "tracking ";
    return Run(
        "IsReactionFeedbackEnabled", kReactionEverySession, true,
        [](APICheckType kind, KRC::IKRCReactionEmojiHelper &, bool webinar) {
            return kind == APICheckTypeBusinessLogic && webinar ? KRCSDKErrorNotAllowedInWebinar : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            enabled = core.IsReactionFeedbackEnabled() != 0;
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CMeetingReactionEmojiHelper::IsAnimatedReactionEnabled(bool &enabled) {
    KRC_TP_OP_LOG(2, "IsAnimatedReactionEnabled") << "tracking ";
    return Run(
        "IsAnimatedReactionEnabled", kReactionEverySession, true,
        [](APICheckType kind, KRC::IKRCReactionEmojiHelper &core, bool webinar) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (webinar) return KRCSDKErrorNotAllowedInWebinar;
            return core.IsReactionEmojiEnabled() ? KRCSDKErrorSuccess : KRCSDKErrorAnimatedReactionNotSupported;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            enabled = core.IsAnimatedReactionEnabled() != 0;
            return KRCSDKErrorSuccess;
        });
}

KRCSDKError CMeetingReactionEmojiHelper::SendEmoji(const std::string &emoji) {
    KRC_TP_OP_LOG(2, "SendEmoji") << "tracking ";
    return Run(
        "SendEmoji", kReactionNormalSessions, true,
        [](APICheckType kind, KRC::IKRCReactionEmojiHelper &core, bool webinar) {
            if (kind == APICheckTypeFeatureOption && !core.IsReactionEmojiEnabled()) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypeBusinessLogic && webinar) return KRCSDKErrorNotAllowedInWebinar;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            return ConvertKRCErrorToSDKError(core.SendEmoji(Pmx::CStringT<char>(emoji)));
        });
}

KRCSDKError CMeetingReactionEmojiHelper::SendReactionFeedback(ReactionFeedback feedback) {
    KRC_TP_OP_LOG(2, "SendReactionFeedback") << "tracking ";
    const int value = static_cast<int>(feedback);
    return Run(
        "SendReactionFeedback", kReactionNormalSessions, false,
        [](APICheckType kind, KRC::IKRCReactionEmojiHelper &core, bool) {
            return kind == APICheckTypePrivilege && !core.IsReactionFeedbackEnabled() ? KRCSDKErrorNotSupported
                                                                                      : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            return ConvertKRCErrorToSDKError(
                core.SendReactionFeedback(static_cast<KRC::KRCReactionFeedback>(value >= 1 && value <= 6 ? value : 0)));
        });
}

KRCSDKError CMeetingReactionEmojiHelper::EnableReactionInWebinar(bool enable) {
    KRC_TP_OP_LOG(2, "EnableReactionInWebinar") << "tracking ";
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    const bool allowed = meeting && meeting->GetMeetingInfo().isReactionEnabled != 0;
    return Run(
        "EnableReactionInWebinar", kReactionWebinarSessions, true,
        [&](APICheckType kind, KRC::IKRCReactionEmojiHelper &, bool webinar) {
            if (kind == APICheckTypeFeatureOption && !allowed) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !webinar) return KRCSDKErrorNotInWebinar;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            return ConvertKRCErrorToSDKError(core.EnableReaction(enable ? 1 : 0));
        });
}

KRCSDKError CMeetingReactionEmojiHelper::SendWebinarEmojiReaction(WebinarEmojiReactionType type) {
    KRC_TP_OP_LOG(2, "SendWebinarEmojiReaction") << "tracking ";
    std::string text;
    return Run(
        "SendWebinarEmojiReaction", kReactionWebinarAttendance, false,
        [&](APICheckType kind, KRC::IKRCReactionEmojiHelper &core, bool) {
            if (kind == APICheckTypeParameter) {
                if (type == WebinarEmojiReactionTypeNone) return KRCSDKErrorInvalidParameter;
                text = WebinarEmojiText(static_cast<int>(type));
            }
            if (kind == APICheckTypeFeatureOption && !core.IsReactionEmojiEnabled()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            return ConvertKRCErrorToSDKError(core.SendEmoji(Pmx::CStringT<char>(text)));
        });
}

KRCSDKError CMeetingReactionEmojiHelper::ChangeSkinTone(HandSkinTone tone) {
    KRC_TP_OP_LOG(2, "ChangeSkinTone") << "tracking ";
    const int value = static_cast<int>(tone);
    return Run(
        "ChangeSkinTone", kReactionMainSessions, true,
        [](APICheckType kind, KRC::IKRCReactionEmojiHelper &, bool webinar) {
            return kind == APICheckTypeBusinessLogic && webinar ? KRCSDKErrorNotAllowedInWebinar : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            return ConvertKRCErrorToSDKError(
                core.ChangeSkinTone(static_cast<KRC::KRCHandSkinTone>(value >= 1 && value <= 6 ? value : 0)));
        });
}

KRCSDKError CMeetingReactionEmojiHelper::ChangeReactionIntensity(ReactionIntensity intensity) {
    KRC_TP_OP_LOG(2, "ChangeReactionIntensity") << "tracking ";
    const int value = static_cast<int>(intensity);
    return Run(
        "ChangeReactionIntensity", kReactionMainSessions, true,
        [](APICheckType kind, KRC::IKRCReactionEmojiHelper &, bool webinar) {
            return kind == APICheckTypeBusinessLogic && !webinar ? KRCSDKErrorNotInWebinar : KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCReactionEmojiHelper &core) {
            return ConvertKRCErrorToSDKError(core.ChangeReactionIntensity(
                static_cast<KRC::KRCReactionIntensity>(value == 1 || value == 2 ? value : 0)));
        });
}

KRCSDKError CMeetingReactionEmojiHelper::ClearAllFeedback() {
    KRC_TP_OP_LOG(2, "ClearAllFeedback") << "tracking ";
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    const Pmx::OptionalField<int64_t> option =
        meeting ? meeting->GetMeetingInfo().scheduleOption : Pmx::OptionalField<int64_t>();
    return Run(
        "ClearAllFeedback", kReactionMainSessions, true,
        [&](APICheckType kind, KRC::IKRCReactionEmojiHelper &, bool webinar) {
            if (kind == APICheckTypeFeatureOption &&
                !(option.has_value() && ((static_cast<uint64_t>(option.Get()) >> 17) & 1U)))
                return KRCSDKErrorNotSupported;
            if (kind == APICheckTypePrivilege && !Utils::AmIHostOrCohost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && webinar) return KRCSDKErrorNotAllowedInWebinar;
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCReactionEmojiHelper &core) { return ConvertKRCErrorToSDKError(core.ClearAllFeedback()); });
}

KRCSDKError CMeetingReactionEmojiHelper::GetSupportedEmojisForMeeting(std::string &json) {
    KRC_TP_OP_LOG(2, "GetSupportedEmojisForMeeting") << "tracking ";
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetSupportedEmojisForMeeting", kReactionEverySession,
                         [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    json = KRC::g_strEmojiCategories;
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingReactionEmojiHelper::GetSupportedEmojiSkinsForMeeting(std::string &json) {
    KRC_TP_OP_LOG(2, "GetSupportedEmojiSkinsForMeeting") << "tracking ";
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetSupportedEmojiSkinsForMeeting", kReactionEverySession,
                         [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    json = KRC::g_strEmojiSkinToneVariants;
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingReactionEmojiHelper::GetSupportedEmojisBySkinTone(std::string &json, HandSkinTone tone) {
    KRC_TP_OP_LOG(2, "GetSupportedEmojisBySkinTone") << " skin tone:" << static_cast<int>(tone) << " ";
    json.clear();
    return Utils::RunChecks(m_roomID, m_className, "GetSupportedEmojisBySkinTone", kReactionEverySession,
                            [&](APICheckType kind) {
                                if (kind != APICheckTypeParameter) return KRCSDKErrorSuccess;
                                json = KRC::EmojiCategoriesForHandSkinTone(static_cast<int>(tone));
                                return json.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
                            });
}

void CMeetingReactionEmojiHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoReactionStatus") {
        const auto *kvo = KRC::AsKVO<KRC::KRCReactionStatus>(notification);
        if (!kvo) return;
        CallEachSink(m_sinks, [&](IMeetingReactionEmojiHelperSink &s) {
            s.OnReactionStatusNotification(FromKRCReactionStatus(kvo->GetNewValue()));
        });
    } else if (name == "kvoReactionStatisticsInfo") {
        const auto *kvo = KRC::AsKVO<KRC::KRCReactionStatisticsInfo>(notification);
        if (!kvo) return;
        CallEachSink(m_sinks, [&](IMeetingReactionEmojiHelperSink &s) {
            s.OnReactionStatisticsInfoNotification(FromKRCReactionStatisticsInfo(kvo->GetNewValue()));
        });
    }
}

std::shared_ptr<KRC::IKRCReactionEmojiHelper> CMeetingReactionEmojiHelper::GetKRCReactionEmojiHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCReactionEmojiHelper>(m_roomID);
}

std::shared_ptr<KRC::IKRCWebinarHelper> CMeetingReactionEmojiHelper::GetKRCWebinarHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCWebinarHelper>(m_roomID);
}

} // namespace KRCSDK
