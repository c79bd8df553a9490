#pragma once
// Parser of the channel "nnHardware": device-ROM upgrades, sensor readings, disabled microphone
// and camera, and room occupancy.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserHardware : public KRCParser {
public:
    KRCParserHardware() : KRCParser(KRCChannel::kHardware) {}

    bool ParseUpgradeDeviceRomRES(const wire::PTResponseProto &response) const;
    bool ParseUpgradeDeviceRomNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSensorDataNotification(const wire::PTNotificationProto &notification) const;
    bool ParseHardwareStatusNotification(const wire::PTNotificationProto &notification) const;
    bool ParseRoomOccupancyNotification(const wire::PTNotificationProto &notification) const;
};

} // namespace KRC
