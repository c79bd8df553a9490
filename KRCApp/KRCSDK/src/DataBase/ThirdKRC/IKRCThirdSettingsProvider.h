#pragma once
#include "DataBase/ThirdKRC/IKRCThirdSettingsAPI.h"

namespace KRC {

// What hands out the controller's settings: the controller service, registered with the service
// manager under its name, is one. KRC::Setting reaches the settings through this face.
class IKRCThirdSettingsProvider {
public:
    virtual ~IKRCThirdSettingsProvider() = default;
    // The embedded data manager; never null.
    virtual IKRCThirdSettingsAPI *GetThirdSettingsAPI() = 0;
};

} // namespace KRC
