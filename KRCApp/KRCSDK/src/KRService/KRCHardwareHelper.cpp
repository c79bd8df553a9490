#include "KRService/KRCHardwareHelper.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCHardwareHelper::KRCHardwareHelper(EnableCreate<KRCHardwareHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventUpgradeDeviceRom).name, &KRCHardwareHelper::HandleUpgradeDeviceRom);
    m_handlers.emplace(KRCEventKey(KRCPtEventSensorData).name, &KRCHardwareHelper::HandleSensorDataNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventHardwareStatus).name, &KRCHardwareHelper::HandleHardwareStatusNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventRoomOccupancy).name, &KRCHardwareHelper::HandleRoomOccupancyNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kHardware, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCHardwareHelper::~KRCHardwareHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCHardwareHelper::AddSink(std::weak_ptr<IKRCHardwareHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

KRCPreMeetingContext *KRCHardwareHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

bool KRCHardwareHelper::UpgradeDeviceRom(KRCUpgradeEventType eventType, const Pmx::CStringT<char> &url) {
    return m_request.UpgradeDeviceRom(eventType, url);
}

bool KRCHardwareHelper::SendMotionSensorEvent() {
    Pmx::CStringT<char> deviceID;
    if (auto common = SharedCommonService()) deviceID = common->GetDeviceID();
    return m_request.SendMotionSensorEvent(deviceID);
}

void KRCHardwareHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCHardwareHelper::HandleUpgradeDeviceRom(const KRCMessage *message) {
    DispatchByKind(this, __func__, message,
                   {.onResponse = &KRCHardwareHelper::HandleUpgradeDeviceRomResp,
                    .onNotification = &KRCHardwareHelper::HandleUpgradeDeviceRomNoti});
}

void KRCHardwareHelper::HandleUpgradeDeviceRomResp(const KRCMessage *message) {
    const KRCUpgradeDeviceRomRes *response = RoomMessagePayload<KRCUpgradeDeviceRomRes>(message);
    if (!response) return;
    CallSinks(m_sinks, this, "HandleUpgradeDeviceRomResp", "OnUpgradeDeviceRomResponse(response)",
              [&](IKRCHardwareHelperSink &s) { s.OnUpgradeDeviceRomResponse(*response); });
}

void KRCHardwareHelper::HandleUpgradeDeviceRomNoti(const KRCMessage *message) {
    const KRCUpgradeDeviceRomNot *response = RoomMessagePayload<KRCUpgradeDeviceRomNot>(message);
    if (!response) return;
    if (m_pKaloRoomsService) {
        KRCValueNotification<KRCUpgradeDeviceRomNot> upgrade("nnKRUpgradeInfo");
        upgrade.SetValue(*response);
        m_pKaloRoomsService->GetNotificationCenter()->PostNotification(&upgrade);
    }
    CallSinks(m_sinks, this, "HandleUpgradeDeviceRomNoti", "OnUpgradeDeviceRomNotification(response)",
              [&](IKRCHardwareHelperSink &s) { s.OnUpgradeDeviceRomNotification(*response); });
}

void KRCHardwareHelper::HandleSensorDataNot(const KRCMessage *message) {
    const KRCSensorData *data = RoomMessagePayload<KRCSensorData>(message);
    if (!data) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetSensorData(*data);
    CallSinks(m_sinks, this, "HandleSensorDataNot", "OnUpdateSensorData(data)",
              [&](IKRCHardwareHelperSink &s) { s.OnUpdateSensorData(*data); });
}

void KRCHardwareHelper::HandleHardwareStatusNot(const KRCMessage *message) {
    const KRCHardwareStatus *status = RoomMessagePayload<KRCHardwareStatus>(message);
    if (!status) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_HardwareStatus = *status;
    CallSinks(m_sinks, this, "HandleHardwareStatusNot", "OnUpdateHardwareStatus(status)",
              [&](IKRCHardwareHelperSink &s) { s.OnUpdateHardwareStatus(*status); });
}

void KRCHardwareHelper::HandleRoomOccupancyNot(const KRCMessage *message) {
    const KRCRoomOccupancyStatus *roomOccupancyStatus = RoomMessagePayload<KRCRoomOccupancyStatus>(message);
    if (!roomOccupancyStatus) return;
    // The stored status names the room by the signed-in profile's user id, when there is one.
    KRCRoomOccupancyStatus stored;
    if (auto common = SharedCommonService()) {
        const KRCLoginInfo &login = common->GetLoginInfo();
        if (login.userProfile.has_value()) stored.roomID = login.userProfile.value().userId;
    }
    stored.isPeopleDetected = roomOccupancyStatus->isPeopleDetected;
    stored.isInMeeting = roomOccupancyStatus->isInMeeting;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetRoomOccupancyStatus(stored);
    CallSinks(m_sinks, this, "HandleRoomOccupancyNot", "OnRoomOccupancyNotification(roomOccupancyStatus)",
              [&](IKRCHardwareHelperSink &s) { s.OnRoomOccupancyNotification(*roomOccupancyStatus); });
}

} // namespace KRC
