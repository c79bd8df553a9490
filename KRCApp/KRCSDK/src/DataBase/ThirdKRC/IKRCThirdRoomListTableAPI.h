#pragma once
#include <pmx/CStringT.h>

namespace KRC {

// The map from the public room ID the application holds to the core's internal room ID.
class IKRCThirdRoomListTableAPI {
public:
    virtual ~IKRCThirdRoomListTableAPI() = default;
    virtual bool AddRow_ThirdRoomList(const Pmx::CStringT<char> &publicID, const Pmx::CStringT<char> &internalID) = 0;
    virtual bool DeleteRow_ThirdRoomList(const Pmx::CStringT<char> &publicID) = 0;
    virtual bool QueryInternalID(const Pmx::CStringT<char> &publicID, Pmx::CStringT<char> &internalID) = 0;
    virtual bool QueryPublicID(Pmx::CStringT<char> &publicID, const Pmx::CStringT<char> &internalID) = 0;
};

} // namespace KRC
