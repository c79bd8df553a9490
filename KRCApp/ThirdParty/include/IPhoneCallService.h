#pragma once
// The public phone-call service of one room. Its operations belong to the service itself; the room app and the
// application hold it only through this interface.

namespace KRCSDK {

class IPhoneCallService {
public:
    virtual ~IPhoneCallService() = default;
};

} // namespace KRCSDK
