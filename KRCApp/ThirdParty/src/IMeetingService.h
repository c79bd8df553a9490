#pragma once
// The public meeting service of one room. Its operations belong to the service itself; the room app and the
// application hold it only through this interface.

namespace KRCSDK {

class IMeetingService {
public:
    virtual ~IMeetingService() = default;
};

} // namespace KRCSDK
