#include "ServiceComponents/BYODHelper.h"

#include "Internal/DataUtil/BYODRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCPhoneCallService.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/IKRCRoomService.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"

namespace KRCSDK {

namespace {

using Snapshot = Pmx::OptionalField<KRC::KRCBYODInfo>;

constexpr KRCSDKError kNoInfo = KRCSDKErrorBYODNotSupported;
constexpr KRCSDKError kNoCamera = KRCSDKErrorBYODCameraControlNotSupported;
constexpr KRCSDKError kNoMicrophone = KRCSDKErrorBYODMicrophoneNotSupported;
constexpr KRCSDKError kNoSpeakerVolume = KRCSDKErrorBYODSpeakerNotSupported;
constexpr KRCSDKError kNoAutoFraming = KRCSDKErrorBYODAutoFramingNotSupported;
constexpr KRCSDKError kNoManualOperate = KRCSDKErrorBYODDeactivateNotAllowed;
constexpr KRCSDKError kWrongStatus = KRCSDKErrorNotInBYODMode;
constexpr KRCSDKError kNoHDMI = KRCSDKErrorBYODHDMIShareNotSupported;

// The mode's status as a BYODModeStatus (the core's values are the same); -1 when the room reported none.
template <typename S> int Status(const S &state) { return state.has_value() ? state.value().status : -1; }
// Bit of the cloud PBX service's flags: the PBX places emergency calls.
constexpr int kCloudPBXEmergencyCallBit = 11;

// The checks every in-mode adjustment shares: info present, the feature reported, the mode active.
template <typename S>
KRCSDKError ActiveModeCheck(APICheckType type, const S &info, bool reported, KRCSDKError missing) {
    if (type == APICheckTypeFeatureOption) {
        if (!info.has_value()) return kNoInfo;
        if (!reported) return missing;
    }
    if (type == APICheckTypeBusinessLogic && Status(info) != BYODModeStatusActive) return kWrongStatus;
    return kOk;
}

// The precondition frame with the operation's checks on the snapshot taken after the core helper was locked, then
// the request (1 from the core gives 0, anything else 1).
template <typename Check, typename Call>
KRCSDKError CheckAndSend(KRC::IKRCBYODHelper &core, const Snapshot &info, const Pmx::CStringT<char> &roomID,
                         const Pmx::CStringT<char> &className, const char *api, Check check, Call call) {
    const KRCSDKError result =
        Utils::RunChecks(roomID, className, api, kEverySession, [&](APICheckType type) { return check(type, info); });
    if (result != KRCSDKErrorSuccess) return result;
    return call(core, info) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

} // namespace

std::shared_ptr<KRC::IKRCBYODHelper> CBYODHelper::GetKRCBYODHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCBYODHelper>(m_roomID);
}

Pmx::OptionalField<KRC::KRCBYODInfo> CBYODHelper::GetBYODInfo() const {
    Snapshot snapshot;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (context && context->HasBYODInfo()) snapshot = context->GetBYODInfo();
    return snapshot;
}

void CBYODHelper::Initialize() {
    m_className = "CBYODHelper";
    if (auto core = GetKRCBYODHelper()) {
        core->AddSink(std::weak_ptr<KRC::IKRCBYODHelperSink>(shared_from_this()));
    } else {
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCBYODHelper()", "AddSink(GetSharedPtr())");
    }
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    if (center)
        center->AddObserver("kvoBYODInfo", GetWeakPtr(), &CBYODHelper::OnNotificationReceived);
    else
        KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter",
                           "AddObserver(kvoBYODInfo, GetWeakPtr(), &CBYODHelper::OnNotificationReceived)");
}

KRCSDKError CBYODHelper::RegisterSink(IBYODHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CBYODHelper::AddSink] The callback has been registered!", SinkLineEnd::TextOnly);
    return KRCSDKErrorSuccess;
}

KRCSDKError CBYODHelper::DeregisterSink(IBYODHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CBYODHelper::RemoveSink] Failed to find the specified callback!",
                   SinkLineEnd::TextOnly);
    return KRCSDKErrorSuccess;
}

KRCSDKError CBYODHelper::ActiveBYODMode() {
    KRC_TP_OP_LOG(2, "ActiveBYODMode") << "tracking ";
    auto core = GetKRCBYODHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    return CheckAndSend(
        *core, GetBYODInfo(), m_roomID, m_className, "ActiveBYODMode",
        [](APICheckType type, const Snapshot &info) {
            if (type == APICheckTypeFeatureOption && !info.has_value()) return kNoInfo;
            if (type != APICheckTypeBusinessLogic) return kOk;
            const int status = Status(info);
            if (status == BYODModeStatusPlugin) return kOk;
            if (status == BYODModeStatusInactive) return info.value().supportManuallyOperate ? kOk : kNoManualOperate;
            return kWrongStatus;
        },
        [](KRC::IKRCBYODHelper &core, const Snapshot &info) {
            return Status(info) == BYODModeStatusPlugin ? core.ActiveBYODMode(1, 0) : core.EnterOrExitBYODMode(1);
        });
}

KRCSDKError CBYODHelper::ActiveHDMIShare() {
    KRC_TP_OP_LOG(2, "ActiveHDMIShare") << "tracking ";
    auto core = GetKRCBYODHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    return CheckAndSend(
        *core, GetBYODInfo(), m_roomID, m_className, "ActiveHDMIShare",
        [](APICheckType type, const Snapshot &info) {
            if (type == APICheckTypeFeatureOption) {
                if (!info.has_value()) return kNoInfo;
                if ((info.value().capability & BYODCapabilityHDMI) == 0 || !info.value().isHDMIReady) return kNoHDMI;
            }
            if (type == APICheckTypeBusinessLogic && Status(info) != BYODModeStatusPlugin) return kWrongStatus;
            return kOk;
        },
        [](KRC::IKRCBYODHelper &core, const Snapshot &) { return core.ActiveBYODMode(0, 1); });
}

KRCSDKError CBYODHelper::DeactivateBYOD() {
    KRC_TP_OP_LOG(2, "DeactivateBYOD") << "tracking ";
    auto core = GetKRCBYODHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    return CheckAndSend(
        *core, GetBYODInfo(), m_roomID, m_className, "DeactivateBYOD",
        [](APICheckType type, const Snapshot &info) {
            if (type == APICheckTypeFeatureOption && !info.has_value()) return kNoInfo;
            if (type != APICheckTypeBusinessLogic) return kOk;
            const int status = Status(info);
            if (status == BYODModeStatusPlugin) return kOk;
            if (status == BYODModeStatusActive) return info.value().supportManuallyOperate ? kOk : kNoManualOperate;
            return kWrongStatus;
        },
        [](KRC::IKRCBYODHelper &core, const Snapshot &info) {
            return Status(info) == BYODModeStatusPlugin ? core.ActiveBYODMode(0, 0) : core.EnterOrExitBYODMode(0);
        });
}

KRCSDKError CBYODHelper::SetBYODCameraControl(CameraControlAction action, CameraControlType type) {
    KRC_TP_OP_LOG(2, "SetBYODCameraControl")
        << ": controlAction = " << static_cast<int>(action) << ", controlType = " << static_cast<int>(type) << " ";
    auto core = GetKRCBYODHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    return CheckAndSend(
        *core, GetBYODInfo(), m_roomID, m_className, "SetBYODCameraControl",
        [](APICheckType kind, const Snapshot &info) {
            return ActiveModeCheck(kind, info, info.has_value() && info.value().cameraInfo.has_value(), kNoCamera);
        },
        [action, type](KRC::IKRCBYODHelper &core, const Snapshot &) {
            const int a = action >= 1 && action <= 5 ? action : 0;
            const int t = type >= 1 && type <= 8 ? type : 0;
            return core.SetBYODCameraControl(static_cast<KRC::KRCCameraControlAction>(a),
                                             static_cast<KRC::KRCCameraControlState>(t));
        });
}

KRCSDKError CBYODHelper::SetBYODAutoFramingOn(bool autoFramingOn) {
    KRC_TP_OP_LOG(2, "SetBYODAutoFramingOn") << ": autoFramingOn = " << Bit(autoFramingOn) << " ";
    auto core = GetKRCBYODHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    return CheckAndSend(
        *core, GetBYODInfo(), m_roomID, m_className, "SetBYODAutoFramingOn",
        [](APICheckType kind, const Snapshot &info) {
            return ActiveModeCheck(kind, info, info.has_value() && info.value().autoFramingOn.has_value(),
                                   kNoAutoFraming);
        },
        [autoFramingOn](KRC::IKRCBYODHelper &core, const Snapshot &) {
            return core.SetBYODAutoFramingOn(autoFramingOn ? 1 : 0);
        });
}

KRCSDKError CBYODHelper::SetBYODMicrophoneMuted(bool muted) {
    KRC_TP_OP_LOG(2, "SetBYODMicrophoneMuted") << ": muted = " << Bit(muted) << " ";
    auto core = GetKRCBYODHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    return CheckAndSend(
        *core, GetBYODInfo(), m_roomID, m_className, "SetBYODMicrophoneMuted",
        [](APICheckType kind, const Snapshot &info) {
            return ActiveModeCheck(kind, info, info.has_value() && info.value().microphoneMuted.has_value(),
                                   kNoMicrophone);
        },
        [muted](KRC::IKRCBYODHelper &core, const Snapshot &) { return core.SetBYODMicroPhoneMuted(muted ? 1 : 0); });
}

KRCSDKError CBYODHelper::SetBYODSpeakerVolume(int volume) {
    KRC_TP_OP_LOG(2, "SetBYODSpeakerVolume") << ": volume = " << volume << " ";
    auto core = GetKRCBYODHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    return CheckAndSend(
        *core, GetBYODInfo(), m_roomID, m_className, "SetBYODSpeakerVolume",
        [volume](APICheckType kind, const Snapshot &info) {
            if (kind == APICheckTypeParameter && (volume < 0 || volume > 100)) return KRCSDKErrorInvalidParameter;
            return ActiveModeCheck(kind, info, info.has_value() && info.value().speakerVolume.has_value(),
                                   kNoSpeakerVolume);
        },
        [volume](KRC::IKRCBYODHelper &core, const Snapshot &) { return core.SetBYODSpeakerVolume(volume); });
}

KRCSDKError CBYODHelper::MakeEmergencyCallInBYODMode() {
    KRC_TP_OP_LOG(2, "MakeEmergencyCallInBYODMode") << "tracking ";
    auto core = GetKRCBYODHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // The room places the call; it is allowed only when the room's phone service has cloud PBX emergency-call
    // settings and the PBX capability for it.
    auto phone = Utils::GetCoreHelper<KRC::IKRCPhoneCallService>(m_roomID);
    if (!phone) return KRCSDKErrorNotInitialized;
    const Snapshot info = GetBYODInfo();
    const KRC::KRCSIPService &sip = phone->GetSIPService();
    const bool cloudPBXEmergencySettings =
        sip.cloudPBXServiceInfo.has_value() &&
        ((sip.cloudPBXServiceInfo.Get().flags >> kCloudPBXEmergencyCallBit) & 1) != 0 &&
        sip.cloudPBXServiceInfo.Get().emergencyCall.has_value();
    const KRCSDKError result =
        Utils::RunChecks(m_roomID, m_className, "MakeEmergencyCallInBYODMode", kEverySession, [&](APICheckType type) {
            if (type == APICheckTypeFeatureOption &&
                !(info.has_value() && info.value().supportEmergencyCall && cloudPBXEmergencySettings))
                return KRCSDKErrorNotSupported;
            if (type == APICheckTypeBusinessLogic && Status(info) != BYODModeStatusActive) return kWrongStatus;
            return kOk;
        });
    if (result != KRCSDKErrorSuccess) return result;
    return core->MakeEmergencyCallInBYODMode() ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

void CBYODHelper::OnBYODModeInfoNotification(const KRC::KRCBYODModeNot &notification) {
    KRC_TP_OP_LOG(2, "OnBYODModeInfoNotification") << "tracking ";
    if (!notification.isFromEmergencyCall) return;
    CallEachSink(m_sinks, [](IBYODHelperSink &s) { s.OnBYODModeInfoNotification(true); });
}

void CBYODHelper::OnBYODModeResponse(const KRC::KRCBYODModeRes &response) {
    KRC_TP_OP_LOG(2, "OnBYODModeResponse") << "tracking ";
    CallEachSink(m_sinks, [&](IBYODHelperSink &s) { s.OnBYODModeResponse(FromKRCBYODModeRes(response)); });
}

void CBYODHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification || notification->GetName() != "kvoBYODInfo") return;
    const auto *kvo = KRC::AsKVO<KRC::KRCBYODInfo>(notification);
    if (!kvo) return;
    CallEachSink(m_sinks, [&](IBYODHelperSink &s) { s.OnBYODInfoChanged(FromKRCBYODInfo(kvo->GetNewValue())); });
}

} // namespace KRCSDK
