#pragma once
// The third-party controller service as the rest of the core reaches it through the service
// manager ("KRCSDKThirdPartyControllerService").

#include <memory>

#include "Common/IKRCService.h"
#include "DataBase/ThirdKRC/IKRCThirdSettingsAPI.h"

namespace KRC {

class IKRCThirdPartyControllerService : public IKRCService {
public:
    ~IKRCThirdPartyControllerService() override = default;
    // The embedded data manager; never null.
    virtual IKRCThirdSettingsAPI *GetThirdSettingsAPI() = 0;
};

} // namespace KRC
