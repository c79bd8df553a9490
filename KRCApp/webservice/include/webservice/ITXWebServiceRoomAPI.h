#pragma once
// The module's room face as the SDK knows it: the kinds of presence event a room reports to the web.

#include <cstdint>

namespace TX_webservice {

class ITXWebServiceRoomAPI {
public:
    // Numbered as the presence record's event on the wire; 0 to 2 are the old kinds, which need a user and a meeting
    // or a count.
    enum KPEvent : int32_t {
        KPEvent_Join = 0,
        KPEvent_Leave = 1,
        KPEvent_KeepAlive = 2,
        KPEvent_Alert = 3,
        KPEvent_Alive = 4,
        KPEvent_HumanPosition = 5,
    };

protected:
    ~ITXWebServiceRoomAPI() = default;
};

} // namespace TX_webservice
