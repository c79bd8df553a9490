#pragma once
// The public settings service of one room (devices, volumes, room settings). Its operations belong to the service
// itself; the room app and the application hold it only through this interface.

namespace KRCSDK {

class ISettingService {
public:
    virtual ~ISettingService() = default;
};

} // namespace KRCSDK
