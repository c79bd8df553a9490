#include "KRService/KRCHWIOHelper.h"

#include <algorithm>
#include <string>

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCHWIODeviceNOT.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCHWIOHelper::KRCHWIOHelper(EnableCreate<KRCHWIOHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventHWIODevice).name, &KRCHWIOHelper::HandleHWIODeviceNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kHWIO, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCHWIOHelper::~KRCHWIOHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCHWIOHelper::AddSink(std::weak_ptr<IKRCHWIOHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

KRCPreMeetingContext *KRCHWIOHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

bool KRCHWIOHelper::HWIOListDevices() { return m_request.HWIOListDevices(); }
bool KRCHWIOHelper::HWIOConfigureDevice(const KRCHWIODeviceConfiguration &configuration) {
    return m_request.HWIOConfigureDevice(configuration);
}
bool KRCHWIOHelper::HWIOAssignDevice(const KRCHWIOAssignDeviceInfo &info) {
    if (!m_request.HWIOAssignDevice(info)) return false;
    m_awaitedAssignments.push_back(info);
    if (m_awaitedAssignments.size() > kMostAwaitedAssignments) m_awaitedAssignments.pop_front();
    return true;
}
bool KRCHWIOHelper::HWIOSetVideoConvertPreference(const KRCHWIOVideoConvertPreference &preference) {
    return m_request.HWIOSetVideoConvertPreference(preference);
}

bool KRCHWIOHelper::IsHWIOServiceAvailable() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context || !context->HasHWIOServiceStatus()) return false;
    const KRCHWIOInfo &status = context->GetHWIOServiceStatus();
    return status.isServiceAvailable && status.isFeatureAllowed;
}

bool KRCHWIOHelper::AnswersAwaitedAssignment(const KRCHWIODeviceNOT &answer) {
    const bool named = answer.assignDevice.has_value();
    const KRCHWIOAssignDeviceInfo &info = answer.assignDevice.Get();
    // The answer's channel is read by value: a room's channel 0, a device's first, reads as no channel, so the
    // channel sent is compared in that reading too (0 and none alike).
    const auto channelAsRead = [](const Pmx::OptionalField<int32_t> &channel) { return channel.value_or(0); };
    const auto it = std::find_if(
        m_awaitedAssignments.begin(), m_awaitedAssignments.end(), [&](const KRCHWIOAssignDeviceInfo &sent) {
            return !named ||
                   (sent.deviceID == info.deviceID && channelAsRead(sent.channelID) == channelAsRead(info.channelID));
        });
    if (it != m_awaitedAssignments.end()) {
        m_awaitedAssignments.erase(it);
        return true;
    }
    // A copy of an answer taken (a broker delivers at least once), or an answer nobody asked for.
    KRC_LINE(3) << "HWIO assignment answer (result " << static_cast<int>(answer.result) << ", device "
                << (named ? std::to_string(info.deviceID) : std::string("not named")) << ", channel "
                << (named && info.channelID.has_value() ? std::to_string(info.channelID.Get()) : std::string("none"))
                << ") answers no assignment awaited: dropped";
    return false;
}

void KRCHWIOHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCHWIOHelper::HandleHWIODeviceNot(const KRCMessage *message) {
    const KRCHWIODeviceNOT *noti = RoomMessagePayload<KRCHWIODeviceNOT>(message);
    if (!noti) return;
    const int result = static_cast<int>(noti->result);
    switch (noti->type) {
    case KRCHWIODeviceEventTypeListDevices:
        CallSinks(m_sinks, this, "HandleHWIODeviceNot", "OnHWIOListDevicesResult(noti.result, noti.listDevices.Get())",
                  [&](IKRCHWIOHelperSink &s) { s.OnHWIOListDevicesResult(result, noti->listDevices.Get()); });
        break;
    case KRCHWIODeviceEventTypeConfigureDevice:
        CallSinks(m_sinks, this, "HandleHWIODeviceNot",
                  "OnHWIOConfigureDeviceResult(noti.result, noti.configureDevice.Get())",
                  [&](IKRCHWIOHelperSink &s) { s.OnHWIOConfigureDeviceResult(result, noti->configureDevice.Get()); });
        break;
    case KRCHWIODeviceEventTypeAssignDevice:
        if (!AnswersAwaitedAssignment(*noti)) break;
        CallSinks(m_sinks, this, "HandleHWIODeviceNot",
                  "OnHWIOAssignDeviceResult(noti.result, noti.assignDevice.Get())",
                  [&](IKRCHWIOHelperSink &s) { s.OnHWIOAssignDeviceResult(result, noti->assignDevice.Get()); });
        break;
    case KRCHWIODeviceEventTypeDeviceUpdate:
        CallSinks(m_sinks, this, "HandleHWIODeviceNot", "OnHWIODeviceUpdated(noti.deviceUpdate.Get())",
                  [&](IKRCHWIOHelperSink &s) { s.OnHWIODeviceUpdated(noti->deviceUpdate.Get()); });
        break;
    case KRCHWIODeviceEventTypeServiceStatus: {
        // A report without its status stores the empty one: the room no longer offers the service.
        if (KRCPreMeetingContext *context = GetPreMeetingContext())
            context->SetHWIOServiceStatus(noti->serviceStatus.Get());
        const int isServiceAvailable = IsHWIOServiceAvailable() ? 1 : 0;
        CallSinks(m_sinks, this, "HandleHWIODeviceNot", "OnHWIOServiceStatusUpdated(isServiceAvailable)",
                  [&](IKRCHWIOHelperSink &s) { s.OnHWIOServiceStatusUpdated(isServiceAvailable); });
        break;
    }
    case KRCHWIODeviceEventTypeVideoConvertPreference:
        CallSinks(
            m_sinks, this, "HandleHWIODeviceNot",
            "OnHWIOSetVideoConvertPreferenceResult(noti.result, noti.preference.Get())",
            [&](IKRCHWIOHelperSink &s) { s.OnHWIOSetVideoConvertPreferenceResult(result, noti->preference.Get()); });
        break;
    default:
        break;
    }
}

} // namespace KRC
