// The pro-AV service's overlay and unassigned-output operations, its sinks and the helpers it hands out.

#include "ProAVService.h"
#include "Internal/CoreResult.h"

#include "KRCSDKLog.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "ServiceComponents/DanteOutputHelper.h"
#include "ServiceComponents/HWIOHelper.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"
#include "Internal/CoreHelperNames.h"

namespace KRCSDK {

namespace {
constexpr const char *kProAVServiceClassName = "CProAVService";

int32_t Position(int32_t value) { return value >= 0 && value <= 2 ? value : -1; }

// Rule F: the room offers pro-AV output settings when persistent NDI is on or the HWIO feature is allowed.
KRCSDKError FeatureCheck(const KRC::IKRCPreMeetingContext &context) {
    if (context.GetNdiUsageSettings().isPersistentNDIEnabled != 0) return KRCSDKErrorSuccess;
    if (context.GetHWIOServiceStatus().isFeatureAllowed != 0) return KRCSDKErrorSuccess;
    return KRCSDKErrorProAVOverlayNotSupported;
}
} // namespace

CProAVService::~CProAVService() {
    m_sinks.clear();
    m_pDanteOutputHelper.reset();
    m_pHWIOHelper.reset();
}

void CProAVService::Initialize() {
    m_className = kProAVServiceClassName;
    const std::shared_ptr<CProAVService> self = GetWeakPtr().lock();
    if (!self) return;
    if (auto core = GetKRCVideoHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCVideoHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCVideoHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // Each observed name, and the call a missing centre's line names for it.
    static constexpr struct {
        const char *name;
        const char *absentText;
    } kObserved[] = {
        {"kvoProAVVideoOverlaySettings",
         "AddObserver(KRCKVO_ProAVVideoOverlaySettings, GetWeakPtr(), &CProAVService::OnNotificationReceived)"},
        {"kvoProAVUnassignedBehavior",
         "AddObserver(KRCKVO_ProAVUnassignedBehavior, GetWeakPtr(), &CProAVService::OnNotificationReceived)"},
    };
    for (const auto &observed : kObserved) {
        if (!center)
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter", observed.absentText);
        else
            center->AddObserver(observed.name, GetWeakPtr(), &CProAVService::OnNotificationReceived);
    }
}

void CProAVService::CleanupPreMeetingData() {
    if (m_pDanteOutputHelper)
        m_pDanteOutputHelper->CleanupPreMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupPreMeetingData", "m_pDanteOutputHelper", "CleanupPreMeetingData()");
    if (m_pHWIOHelper)
        m_pHWIOHelper->CleanupPreMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupPreMeetingData", "m_pHWIOHelper", "CleanupPreMeetingData()");
}

void CProAVService::CleanupMeetingData() {
    if (m_pDanteOutputHelper)
        m_pDanteOutputHelper->CleanupMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupMeetingData", "m_pDanteOutputHelper", "CleanupMeetingData()");
    if (m_pHWIOHelper)
        m_pHWIOHelper->CleanupMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupMeetingData", "m_pHWIOHelper", "CleanupMeetingData()");
}

KRCSDKError CProAVService::RegisterSink(IProAVServiceSink *sink) {
    AddSinkTo(m_sinks, sink, "[CProAVService::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CProAVService::DeregisterSink(IProAVServiceSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CProAVService::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

IDanteOutputHelper *CProAVService::GetDanteOutputHelper() {
    if (!m_pDanteOutputHelper) m_pDanteOutputHelper = CDanteOutputHelper::CreateHelper(m_roomID);
    return m_pDanteOutputHelper.get();
}

IHWIOHelper *CProAVService::GetHWIOHelper() {
    if (!m_pHWIOHelper) m_pHWIOHelper = CHWIOHelper::CreateHelper(m_roomID);
    return m_pHWIOHelper.get();
}

// ---- operations ----------------------------------------------------------------------------------

template <typename Check, typename Call>
KRCSDKError CProAVService::Command(const char *api, Check &&check, Call &&call) {
    KRC_TP_OP_LOG(2, api) << "tracking ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, kEverySession,
                                                 [&](APICheckType kind) { return check(kind, *context); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(call(*core));
}

template <typename Call>
KRCSDKError CProAVService::EnableOverlay(const char *api, bool enable,
                                         int32_t KRC::KRCProAVVideoOverlaySettings::*field, Call &&call) {
    return Command(
        api,
        [&](APICheckType kind, const KRC::IKRCPreMeetingContext &context) {
            if (kind == APICheckTypeFeatureOption) return FeatureCheck(context);
            if (kind == APICheckTypeBusinessLogic && context.GetProAVVideoOverlaySettings().*field == (enable ? 1 : 0))
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCVideoHelper &core) { return call(core, enable ? 1 : 0); });
}

KRCSDKError CProAVService::GetProAVVideoOverlaySettings(ProAVVideoOverlaySettings &settings) {
    KRC_TP_OP_LOG(2, "GetProAVVideoOverlaySettings") << "tracking ";
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetProAVVideoOverlaySettings", kEverySession, [&](APICheckType kind) {
            return kind == APICheckTypeFeatureOption ? FeatureCheck(*context) : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    settings = FromKRCProAVVideoOverlaySettings(context->GetProAVVideoOverlaySettings());
    return KRCSDKErrorSuccess;
}

KRCSDKError CProAVService::EnableProAVVideoActiveSpeakerGreenOutline(bool enable) {
    return EnableOverlay(
        "EnableProAVVideoActiveSpeakerGreenOutline", enable,
        &KRC::KRCProAVVideoOverlaySettings::isActiveSpeakerGreenOutlineEnabled,
        [](KRC::IKRCVideoHelper &c, int on) { return c.EnableProAVVideoActiveSpeakerGreenOutline(on); });
}

KRCSDKError CProAVService::EnableProAVVideoReactionIcons(bool enable) {
    return EnableOverlay("EnableProAVVideoReactionIcons", enable,
                         &KRC::KRCProAVVideoOverlaySettings::isReactionIconsEnabled,
                         [](KRC::IKRCVideoHelper &c, int on) { return c.EnableProAVVideoReactionIcons(on); });
}

KRCSDKError CProAVService::EnableProAVVideoRaiseHandIcon(bool enable) {
    return EnableOverlay("EnableProAVVideoRaiseHandIcon", enable,
                         &KRC::KRCProAVVideoOverlaySettings::isRaiseHandIconEnabled,
                         [](KRC::IKRCVideoHelper &c, int on) { return c.EnableProAVVideoRaiseHandIcon(on); });
}

KRCSDKError CProAVService::EnableProAVVideoMuteIcon(bool enable) {
    return EnableOverlay("EnableProAVVideoMuteIcon", enable, &KRC::KRCProAVVideoOverlaySettings::isMuteIconEnabled,
                         [](KRC::IKRCVideoHelper &c, int on) { return c.EnableProAVVideoMuteIcon(on); });
}

KRCSDKError CProAVService::EnableProAVVideoPollOverlay(bool enable) {
    return EnableOverlay("EnableProAVVideoPollOverlay", enable,
                         &KRC::KRCProAVVideoOverlaySettings::isPollOverlayEnabled,
                         [](KRC::IKRCVideoHelper &c, int on) { return c.EnableProAVVideoPollOverlay(on); });
}

KRCSDKError CProAVService::EnableProAVVideoNameStrap(bool enable) {
    return EnableOverlay("EnableProAVVideoNameStrap", enable, &KRC::KRCProAVVideoOverlaySettings::isNameStrapEnabled,
                         [](KRC::IKRCVideoHelper &c, int on) { return c.EnableProAVVideoNameStrap(on); });
}

KRCSDKError CProAVService::SetProAVVideoNameStrapPosition(ProAVVideoNameStrapPosition position) {
    return Command(
        "SetProAVVideoNameStrapPosition",
        [&](APICheckType kind, const KRC::IKRCPreMeetingContext &context) {
            if (kind == APICheckTypeFeatureOption) return FeatureCheck(context);
            if (kind == APICheckTypeBusinessLogic &&
                Position(context.GetProAVVideoOverlaySettings().nameStrapPosition) == position)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCVideoHelper &core) {
            return core.SetProAVVideoNameStrapPosition(KRC::KRCProAVVideoNameStrapPosition(Position(position)));
        });
}

KRCSDKError CProAVService::SetProAVUnassignedBehavior(const ProAVUnassignedBehavior &behavior) {
    const KRC::KRCProAVUnassignedBehavior wanted = ToKRCProAVUnassignedBehavior(behavior);
    return Command(
        "SetProAVUnassignedBehavior",
        [&](APICheckType kind, const KRC::IKRCPreMeetingContext &context) {
            if (kind == APICheckTypeParameter && wanted.unassignmentType == 1) {
                // Rule P: the main room's wallpapers are numbered 1 to 4; a wallpaper needs a room.
                if (behavior.roomType == 0 && (wanted.wallpaperIndex < 1 || wanted.wallpaperIndex > 4))
                    return KRCSDKErrorInvalidParameter;
                if (wanted.roomType == -1) return KRCSDKErrorInvalidParameter;
            }
            if (kind == APICheckTypeFeatureOption) return FeatureCheck(context);
            if (kind == APICheckTypeBusinessLogic) {
                const KRC::KRCProAVUnassignedBehavior &stored = context.GetProAVUnassignedBehavior();
                const bool sameType = stored.unassignmentType == wanted.unassignmentType;
                const bool same =
                    sameType && (wanted.unassignmentType == 0 ||
                                 (wanted.unassignmentType == 1 && stored.wallpaperIndex == wanted.wallpaperIndex &&
                                  stored.roomType == wanted.roomType));
                if (same) return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCVideoHelper &core) { return core.SetProAVUnassignedBehavior(wanted); });
}

KRCSDKError CProAVService::GetProAVUnassignedBehavior(ProAVUnassignedBehavior &behavior) {
    KRC_TP_OP_LOG(2, "GetProAVUnassignedBehavior") << "tracking ";
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetProAVUnassignedBehavior", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    behavior = FromKRCProAVUnassignedBehavior(context->GetProAVUnassignedBehavior());
    return KRCSDKErrorSuccess;
}

// ---- the room's values ---------------------------------------------------------------------------

void CProAVService::OnProAVVideoOverlaySettingsNotification(const KRC::KRCProAVVideoOverlaySettings & /*settings*/) {
    KRC_TP_OP_LOG(2, "OnProAVVideoOverlaySettingsNotification") << "tracking ";
}

void CProAVService::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoProAVVideoOverlaySettings") {
        auto *kvo = KRC::AsKVO<KRC::KRCProAVVideoOverlaySettings>(notification);
        if (!kvo) return;
        const ProAVVideoOverlaySettings record = FromKRCProAVVideoOverlaySettings(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](IProAVServiceSink &s) { s.OnProAVVideoOverlaySettingsNotification(record); });
    } else if (name == "kvoProAVUnassignedBehavior") {
        auto *kvo = KRC::AsKVO<KRC::KRCProAVUnassignedBehavior>(notification);
        if (!kvo) return;
        const ProAVUnassignedBehavior record = FromKRCProAVUnassignedBehavior(kvo->GetNewValue());
        CallEachSink(m_sinks, [&](IProAVServiceSink &s) { s.OnProAVUnassignedBehaviorNotification(record); });
    }
}

std::shared_ptr<KRC::IKRCVideoHelper> CProAVService::GetKRCVideoHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCVideoHelper>(m_roomID);
}

} // namespace KRCSDK
