#pragma once
// The public settings service of one room (devices, volumes, room settings). Its operations belong to the service
// itself; the room app and the application hold it only through this interface.

namespace KRCSDK {

class ICalibrationHelper;

class ISettingService {
public:
    virtual ~ISettingService() = default;
    // The room's calibration helper, made on the first call and the same object on every later one.
    virtual ICalibrationHelper *GetCalibrationHelper() = 0;
};

} // namespace KRCSDK
