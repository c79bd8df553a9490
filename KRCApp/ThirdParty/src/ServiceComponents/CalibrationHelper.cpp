/*
 * Connects the application's calibration sinks to the room's camera control helper: it registers
 * itself as a weak sink of that helper, converts the notices it receives and passes them on
 * together with the current step and the actions possible before and after it. Selecting and
 * listing director cameras goes the other way, through checks run by type and then a call to a
 * core helper. Step changes can also be announced through a queue, in which case the status and
 * action lists are fixed at once but the sinks are read at delivery. Initialize must run before
 * notices can arrive.
 */
#include "ServiceComponents/CalibrationHelper.h"

#include <algorithm>

#include "Common/IKRCCommonService.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "Internal/DataUtil/StatisticsRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCPreMeetingContext.h"

namespace KRCSDK {

// Looked up by room id on each call and returned weak, so callers lock it, test the result and
// keep it only for the length of their own call.
std::weak_ptr<KRC::IKRCCameraControlHelper> CCalibrationHelper::GetKRCCameraControlHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCCameraControlHelper>(m_roomID);
}

// Must run once the object is owned by a shared pointer, because shared_from_this fails otherwise;
// it therefore cannot move into the constructor. The core gets a weak reference, so the
// registration does not keep this object alive.
void CCalibrationHelper::Initialize() {
    m_className = "CCalibrationHelper";
    if (auto core = GetKRCCameraControlHelper().lock())
        core->AddSink(std::weak_ptr<KRC::IKRCCameraControlHelperSink>(shared_from_this()));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCCameraControlHelper()", "AddSink(GetSharedPtr())");
}

// Resets these four values only. The two step statuses and the registered sinks are left alone.
void CCalibrationHelper::CleanupPreMeetingData() {
    m_idCameraMoved = 0;
    m_idPreviewFromAdjust = 0;
    m_cbVerifyFromIntroduce = 0;
    m_cbVerifyAfterMove = 0;
}

// Reports success even when AddSink ignores the pointer because it is null or already registered;
// a duplicate shows up only in the log.
KRCSDKError CCalibrationHelper::RegisterSink(ICalibrationHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Succeeds for an unknown sink as well. The list holds plain pointers, so a sink has to be
// deregistered before it is destroyed.
KRCSDKError CCalibrationHelper::DeregisterSink(ICalibrationHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

std::vector<ICalibrationHelperSink *>::iterator CCalibrationHelper::FindSink(ICalibrationHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CCalibrationHelper::AddSink(ICalibrationHelperSink *sink) {
    if (!sink) return;
    // Keeps a sink in the list at most once; a second entry would bring it each notice twice and
    // survive one deregistration.
    if (FindSink(sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CCalibrationHelper::AddSink] The callback has been registered! ";
        return;
    }
    m_sinks.push_back(sink);
}

void CCalibrationHelper::RemoveSink(ICalibrationHelperSink *sink) {
    if (!sink) return;
    const auto it = FindSink(sink);
    if (it == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CCalibrationHelper::RemoveSink] Failed to find the specified callback! ";
        return;
    }
    m_sinks.erase(it);
}

// An exact comparison with the ids of the core's current director cameras. Without a core helper
// the answer is false, the same as for an unknown id.
bool CCalibrationHelper::IsIntelligentDirectorCamera(const std::string &deviceID) const {
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return false;
    const std::vector<KRC::KRCDevice> cameras = core->GetIntelligentDirectorCameras();
    return std::any_of(cameras.begin(), cameras.end(),
                       [&](const KRC::KRCDevice &camera) { return camera.id.str() == deviceID; });
}

// ---- Director cameras

KRCSDKError CCalibrationHelper::SelectIntelligentDirectorCamera(const std::string &deviceID, bool selected) {
    // The device id goes to the log through MaskedLength rather than as it is.
    KRC_TP_OP_LOG(2, "SelectIntelligentDirectorCamera")
        << " deviceID:" << MaskedLength(deviceID) << ", isSelected:" << (selected ? 1 : 0) << " ";
    auto deviceSetting = GetKRCDeviceSettingHelper();
    if (!deviceSetting) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // A reference into the context, valid here because the locked context lives until the method
    // returns.
    const KRC::KRCDeviceInfos &infos = context->GetDeviceInfos();
    const Pmx::CStringT<char> id(deviceID);
    // Looked up once, before the checks, and null for an id the helper does not find; the
    // parameter check turns that into an error, and the later check tests for null again on its
    // own.
    const KRC::KRCDevice *camera = deviceSetting->GetCameraFromKR(id);
    const KRCSDKError result = Utils::RunChecks(
        m_roomID, m_className, "SelectIntelligentDirectorCamera", kEverySession, [&](APICheckType type) -> KRCSDKError {
            switch (type) {
            case APICheckTypeParameter:
                return camera ? KRCSDKErrorSuccess : KRCSDKErrorEmptyCameraID;
            case APICheckTypeFeatureOption: {
                if (!infos.intelligentDirectorInfo.has_value()) return KRCSDKErrorIntelligentDirectorNotSupported;
                // Read only after the presence test above. Both conditions must hold: a room that
                // supports the mode but is region limited gets the same error as one without
                // support.
                const KRC::KRCIntelligentDirectorInfo &director = infos.intelligentDirectorInfo.value();
                if (!director.supportsDirectorMode || director.isRegionLimited)
                    return KRCSDKErrorIntelligentDirectorNotSupported;
                return KRCSDKErrorSuccess;
            }
            case APICheckTypeBusinessLogic:
                // A camera the room marks as selected is refused; any other choice is the room's to judge.
                if (camera && camera->selected) return KRCSDKErrorIntelligentDirectorNotSupported;
                return KRCSDKErrorSuccess;
            default:
                return KRCSDKErrorSuccess;
            }
        });
    if (result != KRCSDKErrorSuccess) return result;
    // Reached only when the checks succeed; a refusal by the device helper becomes the general
    // failure code.
    return deviceSetting->SelectDirectorCamera(id, selected ? 1 : 0) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

// The caller's vector is replaced only on success; on either error return it keeps its old
// content.
KRCSDKError CCalibrationHelper::GetIntelligentDirectorCameras(std::vector<Device> &cameras) {
    KRC_TP_OP_LOG(2, "GetIntelligentDirectorCameras") << "tracking ";
    auto core = GetKRCCameraControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Utils::RunChecks(
        m_roomID, m_className, "GetIntelligentDirectorCameras", kEverySession, [&](APICheckType type) -> KRCSDKError {
            // Only the feature check has a condition of its own here; the other check types
            // succeed.
            if (type == APICheckTypeFeatureOption && !core->IsSupportedCameraCalibration())
                return KRCSDKErrorIntelligentDirectorCalibrationNotSupported;
            return KRCSDKErrorSuccess;
        });
    if (result != KRCSDKErrorSuccess) return result;
    const std::vector<KRC::KRCDevice> list = core->GetIntelligentDirectorCameras();
    cameras = ConvertList<Device, KRC::KRCDevice>(list.begin(), list.end());
    return KRCSDKErrorSuccess;
}

// ---- The room's notices

void CCalibrationHelper::OnDirectorCalibrationNotification(const KRC::KRCDirectorCalibrationNot &notice) {
    KRC_TP_OP_LOG(2, "OnDirectorCalibrationNotification") << "tracking ";
    const DirectorCalibrationNot converted = FromKRCDirectorCalibrationNot(notice);
    // Results up to 3 also send the current step with its neighbouring actions, and do so before
    // the notice itself. A result of 4 brings the sinks the notice alone.
    if (converted.result <= 3) {
        std::vector<IDCalibrationAction> next, previous;
        GetActionsOfNextAndPreviousStepInIntelligentDirectorCalibration(next, previous);
        // Copied so that the sinks in this round get the same status, even if one of them moves
        // the calibration on from its callback.
        const int status = m_idStatus;
        CallEachSink(m_sinks, [&](ICalibrationHelperSink &sink) {
            sink.OnIntelligentDirectorCalibrationStatusChanged(status, next, previous);
        });
    }
    CallEachSink(m_sinks, [&](ICalibrationHelperSink &sink) { sink.OnDirectorCalibrationNotification(converted); });
}

void CCalibrationHelper::OnCameraBoundaryNotification(const KRC::KRCCameraBoundaryNot &notice) {
    KRC_TP_OP_LOG(2, "OnCameraBoundaryNotification") << "tracking ";
    const CameraBoundaryNot converted = FromKRCCameraBoundaryNot(notice);
    // Unlike the director notice, this one sends the current step for any result, again ahead of
    // the notice.
    std::vector<CBConfigurationAction> next, previous;
    GetActionsOfNextAndPreviousStepInCameraBoundaryConfiguration(next, previous);
    const int status = m_cbStatus;
    CallEachSink(m_sinks, [&](ICalibrationHelperSink &sink) {
        sink.OnCameraBoundaryConfigurationStatusChanged(status, next, previous);
    });
    CallEachSink(m_sinks, [&](ICalibrationHelperSink &sink) { sink.OnCameraBoundaryNotification(converted); });
}

// ---- Announcing a step: the lists as they are now, delivered on a later heartbeat

namespace {

// Queues the call on the common service's deferred-call queue; false when there is none.
bool Defer(std::function<void()> call) {
    // The service is locked for this call only. If it or its queue is absent, the call is dropped
    // and not run directly, so sinks are never entered from inside the announcing method.
    auto common = Utils::GetKRCCommonService().lock();
    if (!common) return false;
    KRC::IKRCAsyncDispatch *queue = common->GetAsyncDispatch();
    if (!queue) return false;
    queue->AsyncDispatch(std::move(call));
    return true;
}

} // namespace

void CCalibrationHelper::AnnounceIntelligentDirectorStatus() {
    std::vector<IDCalibrationAction> next, previous;
    GetActionsOfNextAndPreviousStepInIntelligentDirectorCalibration(next, previous);
    // A weak pointer lets the helper be destroyed while the call waits; the lambda then finds
    // nothing to lock and ends. Capturing this instead could leave it with a dangling pointer.
    std::weak_ptr<CCalibrationHelper> weak = GetWeakPtr();
    const int status = m_idStatus;
    // Status and lists are captured by value and describe the moment of the announcement, so two
    // quick steps are delivered as two distinct states. The sink list is read only when the call
    // runs, so a sink removed meanwhile is not called.
    Defer([weak, status, next, previous] {
        const std::shared_ptr<CCalibrationHelper> self = weak.lock();
        if (!self) return;
        CallEachSink(self->m_sinks, [&](ICalibrationHelperSink &sink) {
            sink.OnIntelligentDirectorCalibrationStatusChanged(status, next, previous);
        });
    });
}

void CCalibrationHelper::AnnounceCameraBoundaryStatus() {
    std::vector<CBConfigurationAction> next, previous;
    GetActionsOfNextAndPreviousStepInCameraBoundaryConfiguration(next, previous);
    std::weak_ptr<CCalibrationHelper> weak = GetWeakPtr();
    const int status = m_cbStatus;
    // Works as the director announcement above, with the boundary status and its own lists; the
    // locked pointer keeps the helper alive until the last sink has been called.
    Defer([weak, status, next, previous] {
        const std::shared_ptr<CCalibrationHelper> self = weak.lock();
        if (!self) return;
        CallEachSink(self->m_sinks, [&](ICalibrationHelperSink &sink) {
            sink.OnCameraBoundaryConfigurationStatusChanged(status, next, previous);
        });
    });
}

// Returned as an owning pointer, unlike the camera control helper, so callers test it for null
// without locking.
std::shared_ptr<KRC::IKRCDeviceSettingHelper> CCalibrationHelper::GetKRCDeviceSettingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCDeviceSettingHelper>(m_roomID);
}

} // namespace KRCSDK
