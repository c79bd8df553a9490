#pragma once
// The public bring-your-own-device helper of one room. Its operations belong to the service itself; the room app and
// the application hold it only through this interface.

namespace KRCSDK {

class IBYODHelper {
public:
    virtual ~IBYODHelper() = default;
};

} // namespace KRCSDK
