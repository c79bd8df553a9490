#pragma once
// The room's core hardware helper ("KRCHardware"): device-ROM upgrades, sensor readings, disabled
// microphone and camera, and room occupancy.

#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCDeviceEnums.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCUpgradeDeviceRomRecords.h"

namespace KRC {

class IKRCHardwareHelperSink {
public:
    virtual ~IKRCHardwareHelperSink() = default;
    virtual void OnUpdateHardwareStatus(const KRCHardwareStatus & /*status*/) {}
    virtual void OnUpdateSensorData(const KRCSensorData & /*data*/) {}
    virtual void OnUpgradeDeviceRomNotification(const KRCUpgradeDeviceRomNot & /*response*/) {}
    virtual void OnUpgradeDeviceRomResponse(const KRCUpgradeDeviceRomRes & /*response*/) {}
    virtual void OnRoomOccupancyNotification(const KRCRoomOccupancyStatus & /*roomOccupancyStatus*/) {}
};

class IKRCHardwareHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCHardwareHelperSink> sink) = 0;
    // Each true when the request was handed to the room session.
    virtual bool UpgradeDeviceRom(KRCUpgradeEventType eventType, const Pmx::CStringT<char> &url) = 0;
    virtual bool SendMotionSensorEvent() = 0;
};

} // namespace KRC
