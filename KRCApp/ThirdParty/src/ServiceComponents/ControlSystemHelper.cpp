/*
 * Serves one room's control-system calls for the application and passes the room's device and
 * scene updates on to the registered sinks. Queries read the pre-meeting context directly and
 * convert the records found there. Commands go through SendCommand, which runs the checks and then
 * hands the request to the core room-control helper. Updates come the other way, from the core
 * helper that Initialize registers with, and are converted once before the sinks are called.
 * Context and core helper are looked up anew on each call and either may be gone, so Initialize
 * must run first but guarantees neither.
 */
#include "ServiceComponents/ControlSystemHelper.h"

#include <algorithm>

#include "Internal/DataUtil/ControlSystemRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCPreMeetingContext.h"

namespace KRCSDK {

namespace {

using Text = Pmx::CStringT<char>;

// Keeps the order of the update, one public record for one core record. An empty update gives an
// empty list, which OnUpdateKRCSSceneList still delivers to the sinks.
std::vector<ControlSystemSceneInfo> ConvertScenes(const std::vector<KRC::KRCControlSystemSceneInfo> &scenes) {
    std::vector<ControlSystemSceneInfo> out;
    out.reserve(scenes.size());
    for (const KRC::KRCControlSystemSceneInfo &scene : scenes)
        out.push_back(FromKRCControlSystemSceneInfo(scene));
    return out;
}

// A command's frame: the core helper locked by the caller (2 when gone), the room's context (1 when gone), the checks
// with mask 511, then the core call (0 when handed over, else 1).
template <typename Call>
KRCSDKError SendCommand(const std::shared_ptr<KRC::IKRCRoomControlHelper> &core, const Text &roomID,
                        const Text &className, const char *api, const APICheckFunction &check, Call call) {
    // The callers pass the result of lock() as a temporary that lives until this function returns,
    // so the core helper cannot be destroyed between the checks and the call.
    if (!core) return KRCSDKErrorNotInitialized;
    // This is only a probe: the locked context is released again at the end of the condition. The
    // check functions therefore lock it for themselves and handle the case that it has gone since.
    if (!Utils::GetPreMeetingContext(roomID).lock()) return KRCSDKErrorFailed;
    const KRCSDKError result = Utils::RunChecks(roomID, className, api, kEverySession, check);
    if (result != KRCSDKErrorSuccess) return result;
    // The core's answer is reduced to yes or no; a non-zero value counts as handed over.
    return call(*core) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

} // namespace

// Looks the helper up by room ID and caches nothing, so a core helper that appears after
// Initialize is still found by later commands.
std::weak_ptr<KRC::IKRCRoomControlHelper> CControlSystemHelper::GetKRCRoomControlHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCRoomControlHelper>(m_roomID);
}

// Needs an object already owned by a shared_ptr, because shared_from_this() has nothing to share
// before that; it cannot be moved into the constructor. The class name is set first since the
// checks of the other methods pass it on.
void CControlSystemHelper::Initialize() {
    m_className = "CControlSystemHelper";
    if (auto core = GetKRCRoomControlHelper().lock())
        core->AddSink(std::weak_ptr<KRC::IKRCRoomControlHelperSink>(shared_from_this()));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCRoomControlHelper()", "AddSink(GetSharedPtr())");
}

// The result is success for a null or repeated sink too; AddSink drops both, so the caller cannot
// tell from the result whether the list has changed.
KRCSDKError CControlSystemHelper::RegisterSink(IControlSystemHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CControlSystemHelper::DeregisterSink(IControlSystemHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

std::vector<IControlSystemHelperSink *>::iterator CControlSystemHelper::FindSink(IControlSystemHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

// Keeps the list free of nulls and duplicates, which is why the callbacks can call the sinks
// without testing them and a sink hears an event once however often it was registered.
void CControlSystemHelper::AddSink(IControlSystemHelperSink *sink) {
    if (!sink) return;
    if (FindSink(sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CControlSystemHelper::AddSink] The callback has been registered! ";
        return;
    }
    m_sinks.push_back(sink);
}

void CControlSystemHelper::RemoveSink(IControlSystemHelperSink *sink) {
    if (!sink) return;
    const auto it = FindSink(sink);
    if (it == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CControlSystemHelper::RemoveSink] Failed to find the specified callback! ";
        return;
    }
    // Erasing at the iterator closes the gap and leaves the remaining sinks in their registration
    // order.
    m_sinks.erase(it);
}

// Reports the switch itself, so a disabled control system is a successful answer of false and not
// an unsupported feature. The output parameter is left untouched when the context is gone or a
// check fails.
KRCSDKError CControlSystemHelper::IsKRCSEnabled(bool &enabled) {
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError result = Utils::RunChecks(m_roomID, m_className, "IsKRCSEnabled", kEverySession,
                                                [](APICheckType) { return KRCSDKErrorSuccess; });
    if (result != KRCSDKErrorSuccess) return result;
    enabled = context->IsControlSystemEnabled();
    KRC_TP_OP_LOG(2, "IsKRCSEnabled") << " enabled:" << Bit(enabled) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CControlSystemHelper::OpenRoomControls(bool open) {
    KRC_TP_OP_LOG(2, "OpenRoomControls") << " open:" << Bit(open) << " ";
    return SendCommand(
        GetKRCRoomControlHelper().lock(), m_roomID, m_className, "OpenRoomControls",
        [this](APICheckType type) {
            // A context that has gone by now counts as a disabled control system here and gives
            // the unsupported answer, whereas the device and scene commands below answer with a
            // plain failure.
            auto context = Utils::GetPreMeetingContext(m_roomID).lock();
            if (type == APICheckTypeFeatureOption && !(context && context->IsControlSystemEnabled()))
                return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [open](KRC::IKRCRoomControlHelper &core) { return core.OpenRoomControls(open ? 1 : 0); });
}

KRCSDKError CControlSystemHelper::GetKRCSDeviceList(ControlSystemDeviceList &list) {
    // The context stays locked for the whole method, so the check and the read after it work on
    // the same object.
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError result =
        Utils::RunChecks(m_roomID, m_className, "GetKRCSDeviceList", kEverySession, [&](APICheckType type) {
            if (type == APICheckTypeFeatureOption && !context->IsControlSystemEnabled()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        });
    if (result != KRCSDKErrorSuccess) return result;
    // Replaces the caller's list as a whole, and only once the checks have passed; on an error the
    // old contents remain.
    list = FromKRCControlSystemDeviceList(context->GetControlSystemDeviceList());
    KRC_TP_OP_LOG(2, "GetKRCSDeviceList")
        << " sdkList devices size:" << list.devices.size() << ", error:" << list.errorCode << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CControlSystemHelper::ConnectKRCSDevice(const std::string &deviceID) {
    KRC_TP_OP_LOG(2, "ConnectKRCSDevice") << " deviceID:" << MaskedLength(deviceID) << " ";
    // Filled by the business check and read by the core call, which runs only after the checks
    // have succeeded. Both lambdas capture it by reference, so it has to outlive SendCommand.
    std::string found;
    return SendCommand(
        GetKRCRoomControlHelper().lock(), m_roomID, m_className, "ConnectKRCSDevice",
        [&](APICheckType type) {
            auto context = Utils::GetPreMeetingContext(m_roomID).lock();
            if (!context) return KRCSDKErrorFailed;
            if (type == APICheckTypeFeatureOption && !context->IsControlSystemEnabled()) return KRCSDKErrorNotSupported;
            if (type == APICheckTypeBusinessLogic) {
                for (const KRC::KRCControlSystemDevice &device : context->GetControlSystemDevices())
                    if (device.id.str() == deviceID) {
                        found = device.id.str();
                        break;
                    }
                // An empty ID is refused even if a device without an ID is listed, because found
                // would still be empty after the match.
                if (found.empty()) return KRCSDKErrorNoAudioDevice;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCRoomControlHelper &core) { return core.ConnectKRCSDevice(Text(found)); });
}

KRCSDKError CControlSystemHelper::ControlKRCSDevice(const std::string &deviceID, const std::string &methodID,
                                                    const std::string &paramID, const std::string &value) {
    KRC_TP_OP_LOG(2, "ControlKRCSDevice")
        << " deviceID:" << MaskedLength(deviceID) << ", methodID:" << MaskedLength(methodID)
        << ", paramID:" << MaskedLength(paramID) << ", value:" << MaskedLength(value) << " ";
    return SendCommand(
        GetKRCRoomControlHelper().lock(), m_roomID, m_className, "ControlKRCSDevice",
        [&](APICheckType type) {
            auto context = Utils::GetPreMeetingContext(m_roomID).lock();
            if (!context) return KRCSDKErrorFailed;
            if (type == APICheckTypeParameter) {
                // The command is checked against the devices the context holds at this moment, so
                // no device at all already makes the parameters invalid.
                const std::vector<KRC::KRCControlSystemDevice> &devices = context->GetControlSystemDevices();
                if (devices.empty()) return KRCSDKErrorInvalidParameter;
                // A method without parameters takes any parameter and value; else one of its parameters must
                // carry exactly this id and value.
                for (const KRC::KRCControlSystemDevice &device : devices) {
                    if (device.id.str() != deviceID) continue;
                    for (const KRC::KRCControlSystemDeviceMethod &method : device.methods) {
                        if (method.id.str() != methodID) continue;
                        if (method.params.empty()) return KRCSDKErrorSuccess;
                        // With the pairs (p1, on) and (p1, off) on the method, p1 with off passes,
                        // while p1 with dim matches neither and ends at the invalid answer below.
                        // A device or method that does not match is skipped and the search goes
                        // on.
                        for (const KRC::KRCControlSystemDeviceParam &param : method.params)
                            if (param.id.str() == paramID && param.value.str() == value) return KRCSDKErrorSuccess;
                    }
                }
                return KRCSDKErrorInvalidParameter;
            }
            if (type == APICheckTypeFeatureOption && !context->IsControlSystemEnabled()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCRoomControlHelper &core) {
            return core.ControlKRCSDevice(Text(deviceID), Text(methodID), Text(paramID), Text(value));
        });
}

KRCSDKError CControlSystemHelper::GetKRCSSceneList(std::vector<ControlSystemSceneInfo> &scenes) {
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError result =
        Utils::RunChecks(m_roomID, m_className, "GetKRCSSceneList", kEverySession, [&](APICheckType type) {
            if (type == APICheckTypeFeatureOption && !context->IsControlSystemEnabled()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        });
    if (result != KRCSDKErrorSuccess) return result;
    for (const KRC::KRCControlSystemSceneInfo &scene : context->GetControlSystemSceneList())
        scenes.push_back(FromKRCControlSystemSceneInfo(scene));
    KRC_TP_OP_LOG(2, "GetKRCSSceneList") << "sdk scene list size:" << scenes.size() << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CControlSystemHelper::ExecuteKRCSScene(const std::string &sceneID) {
    KRC_TP_OP_LOG(2, "ExecuteKRCSScene") << " sceneID:" << MaskedLength(sceneID) << " ";
    // Works like the device lookup in ConnectKRCSDevice, except that the scene is searched in the
    // parameter check, so an unknown or empty scene ID is reported as an invalid parameter.
    std::string found;
    return SendCommand(
        GetKRCRoomControlHelper().lock(), m_roomID, m_className, "ExecuteKRCSScene",
        [&](APICheckType type) {
            auto context = Utils::GetPreMeetingContext(m_roomID).lock();
            if (!context) return KRCSDKErrorFailed;
            if (type == APICheckTypeParameter) {
                for (const KRC::KRCControlSystemSceneInfo &scene : context->GetControlSystemSceneList())
                    if (scene.id.str() == sceneID) {
                        found = scene.id.str();
                        break;
                    }
                if (found.empty()) return KRCSDKErrorInvalidParameter;
            }
            if (type == APICheckTypeFeatureOption && !context->IsControlSystemEnabled()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCRoomControlHelper &core) { return core.ExecuteKRCSScene(Text(found)); });
}

// A disabled notice ends after the switch-off event and its device list is not forwarded. An
// enabled one tells the sinks about the switch first and about the devices second.
void CControlSystemHelper::OnUpdateKRCSDeviceList(const KRC::KRCControlSystemDeviceNot &noti) {
    KRC_TP_OP_LOG(2, "OnUpdateKRCSDeviceList") << "tracking ";
    if (!noti.isKRCSEnabled) {
        CallEachSink(m_sinks, [](IControlSystemHelperSink &sink) { sink.OnKRCSEnabledNotification(false); });
        return;
    }
    CallEachSink(m_sinks, [](IControlSystemHelperSink &sink) { sink.OnKRCSEnabledNotification(true); });
    // Action types 0, 1 and 2 go on. With 3 or -1 the sinks have already been told that the system
    // is enabled, but they get no device list.
    if (noti.actionType < 0 || noti.actionType > 2) {
        KRC_TP_OP_LOG(3, "OnUpdateKRCSDeviceList") << " error action type:" << noti.actionType << " ";
        return;
    }
    const ControlSystemDeviceList list = FromKRCControlSystemDeviceList(noti.deviceList);
    KRC_TP_OP_LOG(2, "OnUpdateKRCSDeviceList") << " sdkList devices size:" << list.devices.size() << " ";
    const int actionType = noti.actionType;
    CallEachSink(m_sinks, [&](IControlSystemHelperSink &sink) { sink.OnKRCSDeviceListNotification(actionType, list); });
}

void CControlSystemHelper::OnUpdateKRCSSceneList(const std::vector<KRC::KRCControlSystemSceneInfo> &noti) {
    KRC_TP_OP_LOG(2, "OnUpdateKRCSSceneList") << "tracking ";
    // Converted once ahead of the loop, so the sinks share one list by const reference.
    const std::vector<ControlSystemSceneInfo> scenes = ConvertScenes(noti);
    CallEachSink(m_sinks, [&](IControlSystemHelperSink &sink) { sink.OnKRCSSceneListNotification(scenes); });
}

} // namespace KRCSDK
