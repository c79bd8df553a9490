#pragma once
// The public professional-AV service of one room (outputs, cameras). Its operations belong to the service itself; the
// room app and the application hold it only through this interface.

namespace KRCSDK {

class IProAVService {
public:
    virtual ~IProAVService() = default;
};

} // namespace KRCSDK
