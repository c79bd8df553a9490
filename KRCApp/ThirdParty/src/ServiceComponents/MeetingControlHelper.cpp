#include "ServiceComponents/MeetingControlHelper.h"

#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {
constexpr uint64_t kEverySession = 511;
constexpr uint64_t kInAnyMeeting = 508;
constexpr uint64_t kLockScenarios = 364;   // normal, breakout master, webinar master, backstage, debrief
constexpr uint64_t kNormalOrBOMaster = 12; // normal, breakout master
KRCSDKError FromCore(int result) { return result == 1 ? KRCSDKErrorSuccess : KRCSDKErrorFailed; }
} // namespace

std::shared_ptr<KRC::IKRCMeetingControlHelper> CMeetingControlHelper::GetKRCMeetingControlHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingControlHelper>(m_roomID, "KRCMeetingControl");
}

void CMeetingControlHelper::Initialize() {
    m_className = "CMeetingControlHelper";
    const std::shared_ptr<CMeetingControlHelper> self = GetWeakPtr().lock();
    if (auto core = GetKRCMeetingControlHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCMeetingControlHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingControlHelper()", "AddSink(GetSharedPtr())");
}

void CMeetingControlHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingControlHelper::RegisterSink(IMeetingControlHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingControlHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingControlHelper::DeregisterSink(IMeetingControlHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingControlHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingControlHelper::ShowTopBanner(bool show) {
    KRC_TP_OP_LOG(2, "ShowTopBanner") << " show:" << (show ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ShowTopBanner", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    return FromCore(core->ShowTopBanner(show ? 1 : 0));
}

KRCSDKError CMeetingControlHelper::LockMeeting(bool lock) {
    KRC_TP_OP_LOG(2, "LockMeeting") << " lock:" << (lock ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "LockMeeting", kLockScenarios, [&](APICheckType kind) {
            if (kind == APICheckTypePrivilege && !Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return FromCore(core->LockMeeting(lock ? 1 : 0));
}

KRCSDKError CMeetingControlHelper::StartFocusMode(bool start) {
    KRC_TP_OP_LOG(2, "StartFocusMode") << " start:" << (start ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StartFocusMode", kNormalOrBOMaster, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && context->GetFocusModeOptions().isFocusModeSupported == 0)
                return KRCSDKErrorFeatureDisabled;
            if (kind == APICheckTypePrivilege && !Utils::AmIHost(m_roomID)) return KRCSDKErrorNoPrivilege;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return FromCore(core->StartFocusMode(start ? 1 : 0));
}

KRCSDKError CMeetingControlHelper::EnableHiFiMusicMode(bool enable) {
    KRC_TP_OP_LOG(2, "EnableHiFiMusicMode") << " enable:" << (enable ? 1 : 0) << " ";
    auto core = GetKRCMeetingControlHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "EnableHiFiMusicMode", kInAnyMeeting, [&](APICheckType kind) {
            const KRC::KRCHiFiMusicModeInfo &mode = context->GetHifiMusicMode();
            if (kind == APICheckTypeFeatureOption && mode.allowHiFiMusicMode == 0) return KRCSDKErrorFeatureDisabled;
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            if ((mode.isHiFiMusicModeEnabled != 0) == enable) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return FromCore(core->EnableHiFiMusicMode(enable ? 1 : 0));
}

} // namespace KRCSDK
