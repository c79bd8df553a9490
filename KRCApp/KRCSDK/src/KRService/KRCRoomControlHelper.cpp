#include "KRService/KRCRoomControlHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCRoomControlHelper::KRCRoomControlHelper(EnableCreate<KRCRoomControlHelper>::Private,
                                           KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // "KRCPtEventNRCEvent" arrives on the same channel and has no entry: it is ignored.
    m_handlers.emplace(KRCEventKey(KRCPtEventControlSystemDeviceList).name, &KRCRoomControlHelper::HandleKRCSDeviceNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventControlSystemSceneList).name, &KRCRoomControlHelper::HandleKRCSSceneNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kRoomControl, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCRoomControlHelper::~KRCRoomControlHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCRoomControlHelper::AddSink(std::weak_ptr<IKRCRoomControlHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCPreMeetingContext *KRCRoomControlHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

bool KRCRoomControlHelper::ConnectKRCSDevice(const Text &deviceID) { return m_request.ConnectKRCSDevice(deviceID); }

bool KRCRoomControlHelper::ControlKRCSDevice(const Text &deviceID, const Text &methodID, const Text &paramID,
                                             const Text &value) {
    return m_request.ControlKRCSDevice(deviceID, methodID, paramID, value);
}

bool KRCRoomControlHelper::ExecuteKRCSScene(const Text &sceneID) { return m_request.ExecuteKRCSScene(sceneID); }

bool KRCRoomControlHelper::OpenRoomControls(int open) { return m_request.OpenRoomControls(open); }

void KRCRoomControlHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCRoomControlHelper::HandleKRCSDeviceNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCControlSystemDeviceNot>(message);
    if (!noti) return;
    // A default notice (no usable list) has action type 0 and so resets the context's list.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->UpdateControlSystemDevices(*noti);
    CallSinks(m_sinks, this, "HandleKRCSDeviceNot", "OnUpdateKRCSDeviceList(noti)",
              [&](IKRCRoomControlHelperSink &s) { s.OnUpdateKRCSDeviceList(*noti); });
}

void KRCRoomControlHelper::HandleKRCSSceneNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<std::vector<KRCControlSystemSceneInfo>>(message);
    if (!noti) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_ControlSystemSceneList = *noti;
    CallSinks(m_sinks, this, "HandleKRCSSceneNot", "OnUpdateKRCSSceneList(noti)",
              [&](IKRCRoomControlHelperSink &s) { s.OnUpdateKRCSSceneList(*noti); });
}

} // namespace KRC
