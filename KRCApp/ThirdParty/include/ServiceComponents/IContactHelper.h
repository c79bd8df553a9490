#pragma once
// The public contact helper of one room, reached through its pre-meeting service. Its operations belong to the service
// itself; the room app and the application hold it only through this interface.

namespace KRCSDK {

class IContactHelper {
public:
    virtual ~IContactHelper() = default;
};

} // namespace KRCSDK
