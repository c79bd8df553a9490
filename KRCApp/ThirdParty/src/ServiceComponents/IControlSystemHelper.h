#pragma once
// The public control-system helper of one room. Its operations belong to the service itself; the room app and the
// application hold it only through this interface.

namespace KRCSDK {

class IControlSystemHelper {
public:
    virtual ~IControlSystemHelper() = default;
};

} // namespace KRCSDK
