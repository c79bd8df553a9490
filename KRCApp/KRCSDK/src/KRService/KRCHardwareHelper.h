#pragma once
// The room's core helper for its hardware: sensor readings, hardware status and occupancy go to the
// pre-meeting context and the sinks, upgrade answers and notices to the sinks. Registered as
// "KRCHardware".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCHardwareHelper.h"
#include "Request/KRCRequestHardware.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

class KRCHardwareHelper : public IKRCHardwareHelper, public EnableCreate<KRCHardwareHelper> {
public:
    KRCHardwareHelper(EnableCreate<KRCHardwareHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCHardwareHelper() override;
    KRCHardwareHelper(const KRCHardwareHelper &) = delete;
    KRCHardwareHelper &operator=(const KRCHardwareHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCHardwareHelperSink> sink) override;
    bool UpgradeDeviceRom(KRCUpgradeEventType eventType, const Pmx::CStringT<char> &url) override;
    bool SendMotionSensorEvent() override;

    void OnParseDone(KRCNotification *notification);
    void HandleUpgradeDeviceRom(const KRCMessage *message);
    void HandleUpgradeDeviceRomNoti(const KRCMessage *message);
    void HandleUpgradeDeviceRomResp(const KRCMessage *message);
    void HandleSensorDataNot(const KRCMessage *message);
    void HandleHardwareStatusNot(const KRCMessage *message);
    void HandleRoomOccupancyNot(const KRCMessage *message);

private:
    using Handler = void (KRCHardwareHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestHardware m_request;
    std::vector<std::weak_ptr<IKRCHardwareHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
