// The HWIO helper's operations and the room's HWIO answers it hands to the application.

#include "ServiceComponents/HWIOHelper.h"
#include "Internal/CoreResult.h"

#include "Internal/CoreHelperNames.h"
#include "Internal/DataUtil/HWIORecordsConvert.h"
#include "Internal/DataUtil/ProAVOutputRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

namespace {
constexpr const char *kHWIOHelperClassName = "CHWIOHelper";

// 780 while the room's HWIO service is not available.
KRCSDKError ServiceCheck(APICheckType kind, KRC::IKRCHWIOHelper &core) {
    // Only the feature-option stage asks the service. Any other stage passes here, so a caller
    // with its own parameter rule tests that first and then falls through to this function.
    return kind == APICheckTypeFeatureOption && !core.IsHWIOServiceAvailable() ? KRCSDKErrorHWIONotSupported
                                                                               : KRCSDKErrorSuccess;
}
} // namespace

// Needs a live shared owner, because both registrations hold this object weakly. Without one it
// stops after setting the class name, and neither core answers nor status changes arrive.
void CHWIOHelper::Initialize() {
    m_className = kHWIOHelperClassName;
    const std::shared_ptr<CHWIOHelper> self = GetWeakPtr().lock();
    if (!self) return;
    // A missing core helper is only logged. The observer below is still added, so status changes
    // can reach the sinks even when no operation answer will.
    if (auto core = GetKRCHWIOHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCHWIOHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCHWIOHelper()", "AddSink(GetSharedPtr())");
    // No notification centre means no status callbacks for the sinks, and nothing is logged.
    // IsHWIOServiceAvailable still works then, since it reads the context directly.
    if (KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID))
        center->AddObserver("kvoHWIOServiceStatus", GetWeakPtr(), &CHWIOHelper::OnNotificationReceived);
}

// Returns success whatever AddSink does with the pointer, so a caller can't learn from the result
// that a sink was null or already present.
KRCSDKError CHWIOHelper::RegisterSink(IHWIOHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CHWIOHelper::DeregisterSink(IHWIOHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

void CHWIOHelper::AddSink(IHWIOHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CHWIOHelper::AddSink] The callback has been registered!");
}

void CHWIOHelper::RemoveSink(IHWIOHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CHWIOHelper::RemoveSink] Failed to find the specified callback!");
}

// The shared path of the operations that send a request: log, look up the core helper, run the
// check in every session type, then convert the core's error. Both lambdas capture the caller's
// arguments by reference, so they must finish before this returns.
template <typename Check, typename Call> KRCSDKError CHWIOHelper::Command(const char *api, Check &&check, Call &&call) {
    KRC_TP_OP_LOG(2, api) << "tracking ";
    return CoreCommand(GetKRCHWIOHelper(), m_roomID, m_className, api, kEverySession, check,
                       [&](KRC::IKRCHWIOHelper &core) { return ConvertKRCErrorToSDKError(call(core)); });
}

KRCSDKError CHWIOHelper::ListHWIODevices() {
    return Command("ListHWIODevices", ServiceCheck, [](KRC::IKRCHWIOHelper &core) { return core.HWIOListDevices(); });
}

KRCSDKError CHWIOHelper::ConfigureHWIODevice(const HWIODeviceConfiguration &configuration) {
    return Command(
        "ConfigureHWIODevice",
        [&](APICheckType kind, KRC::IKRCHWIOHelper &core) {
            // Device 0 is valid and -1 gives KRCSDKErrorInvalidParameter. The service check still
            // has to be called for the other stages, or a request would go out while the service
            // is unavailable.
            if (kind == APICheckTypeParameter && configuration.deviceID < 0) return KRCSDKErrorInvalidParameter;
            return ServiceCheck(kind, core);
        },
        [&](KRC::IKRCHWIOHelper &core) {
            return core.HWIOConfigureDevice(ToKRCHWIODeviceConfiguration(configuration));
        });
}

KRCSDKError CHWIOHelper::AssignHWIODevice(const HWIOAssignDeviceInfo &info) {
    return Command(
        "AssignHWIODevice",
        [&](APICheckType kind, KRC::IKRCHWIOHelper &core) {
            if (kind == APICheckTypeParameter && info.deviceID < 0) return KRCSDKErrorInvalidParameter;
            return ServiceCheck(kind, core);
        },
        [&](KRC::IKRCHWIOHelper &core) { return core.HWIOAssignDevice(ToKRCHWIOAssignDeviceInfo(info)); });
}

KRCSDKError CHWIOHelper::SetHWIOVideoConvertPreference(const HWIOVideoConvertPreference &preference) {
    return Command(
        "SetHWIOVideoConvertPreference",
        [&](APICheckType kind, KRC::IKRCHWIOHelper &core) {
            // Only -1 is refused as a preference type. Another value, such as 0 or -2, passes this
            // check and goes to the core.
            if (kind == APICheckTypeParameter && (preference.deviceID < 0 || preference.preferenceType == -1))
                return KRCSDKErrorInvalidParameter;
            return ServiceCheck(kind, core);
        },
        [&](KRC::IKRCHWIOHelper &core) {
            return core.HWIOSetVideoConvertPreference(ToKRCHWIOVideoConvertPreference(preference));
        });
}

// Reads the state held in the pre-meeting context rather than asking the core, so it bypasses
// Command and its checks. When the context is gone, the caller's variable is left untouched.
KRCSDKError CHWIOHelper::IsHWIOServiceAvailable(bool &available) {
    KRC_TP_OP_LOG(2, "IsHWIOServiceAvailable") << "tracking ";
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRC::KRCHWIOInfo &status = context->GetHWIOServiceStatus();
    // All three must hold: a status has been received, the service runs and the feature is
    // allowed. Service 1 with feature 0 gives false, and so does a room with no status yet, in
    // both cases with a success result.
    available = context->HasHWIOServiceStatus() && status.isServiceAvailable != 0 && status.isFeatureAllowed != 0;
    return KRCSDKErrorSuccess;
}

void CHWIOHelper::OnHWIOListDevicesResult(int result, const KRC::KRCHWIOInfo &info) {
    KRC_TP_OP_LOG(2, "OnHWIOListDevicesResult") << "tracking ";
    // BoundHWIOInfo runs once for the whole list, while the conversion runs inside the loop, so
    // each sink gets its own record.
    const KRC::KRCHWIOInfo bounded = BoundHWIOInfo(info);
    CallEachSink(m_sinks, [&](IHWIOHelperSink &s) { s.OnHWIOListDevicesResult(result, FromKRCHWIOInfo(bounded)); });
}

void CHWIOHelper::OnHWIOConfigureDeviceResult(int result, const KRC::KRCHWIODeviceConfiguration &configuration) {
    KRC_TP_OP_LOG(2, "OnHWIOConfigureDeviceResult") << "tracking ";
    // The core's result number is handed on as it came, not converted to a KRCSDKError as the
    // return values of the operations are.
    CallEachSink(m_sinks, [&](IHWIOHelperSink &s) {
        s.OnHWIOConfigureDeviceResult(result, FromKRCHWIODeviceConfiguration(configuration));
    });
}

void CHWIOHelper::OnHWIOAssignDeviceResult(int result, const KRC::KRCHWIOAssignDeviceInfo &info) {
    KRC_TP_OP_LOG(2, "OnHWIOAssignDeviceResult") << "tracking ";
    CallEachSink(m_sinks,
                 [&](IHWIOHelperSink &s) { s.OnHWIOAssignDeviceResult(result, FromKRCHWIOAssignDeviceInfo(info)); });
}

void CHWIOHelper::OnHWIODeviceUpdated(const KRC::KRCHWIODeviceUpdate &update) {
    KRC_TP_OP_LOG(2, "OnHWIODeviceUpdated") << "tracking ";
    // The update is const, so a copy is made and only its device info is replaced by the bounded
    // one. The other fields go to the sinks unchanged.
    KRC::KRCHWIODeviceUpdate bounded = update;
    bounded.deviceInfo = BoundHWIODeviceInfo(update.deviceInfo);
    CallEachSink(m_sinks, [&](IHWIOHelperSink &s) { s.OnHWIODeviceUpdated(FromKRCHWIODeviceUpdate(bounded)); });
}

// Only the log line: the sinks hear the status once, through the context's change notification below.
void CHWIOHelper::OnHWIOServiceStatusUpdated(int /*isServiceAvailable*/) {
    KRC_TP_OP_LOG(2, "OnHWIOServiceStatusUpdated") << "tracking ";
}

void CHWIOHelper::OnHWIOSetVideoConvertPreferenceResult(int result,
                                                        const KRC::KRCHWIOVideoConvertPreference &preference) {
    KRC_TP_OP_LOG(2, "OnHWIOSetVideoConvertPreferenceResult") << "tracking ";
    CallEachSink(m_sinks, [&](IHWIOHelperSink &s) {
        s.OnHWIOSetVideoConvertPreferenceResult(result, FromKRCHWIOVideoConvertPreference(preference));
    });
}

// The one path of the service status: the context's change notification, posted both for the room's status
// message and for the status in the connect snapshot (the core's own status callback is not followed).
void CHWIOHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification || notification->GetName() != "kvoHWIOServiceStatus") return;
    // A notification with the right name but another value type gives null here and is dropped
    // without a callback.
    auto *kvo = KRC::AsKVO<KRC::KRCHWIOInfo>(notification);
    if (!kvo) return;
    // Uses the same two flags as IsHWIOServiceAvailable, so the callback and the query agree. If
    // one rule changes, the other must change with it.
    const bool available = kvo->GetNewValue().isServiceAvailable != 0 && kvo->GetNewValue().isFeatureAllowed != 0;
    CallEachSink(m_sinks, [&](IHWIOHelperSink &s) { s.OnHWIOServiceStatusUpdated(available); });
}

std::shared_ptr<KRC::IKRCHWIOHelper> CHWIOHelper::GetKRCHWIOHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCHWIOHelper>(m_roomID);
}

} // namespace KRCSDK
