#pragma once
// Outcomes of the OAuth roads: the account's rooms, and a pairing over LAN or WAN (0 when the
// room connection started). Called on the SDK thread.

#include <vector>

#include <pmx/CStringT.h>

#include "WebService/KRCOpenAPIRoomInfo.h"

namespace KRC {

class IKRCOAuthSink {
public:
    virtual ~IKRCOAuthSink() = default;
    // rooms stays valid until the next listing starts.
    virtual void OAuth_OnListKaloRoomsDone(unsigned int result, const std::vector<KRCOpenAPIRoomInfo> &rooms) = 0;
    virtual void OAuth_OnPairRoomOverLANDone(int result, const Pmx::CStringT<char> &roomID) = 0;
    virtual void OAuth_OnPairRoomOverWANDone(int result, const Pmx::CStringT<char> &roomID) = 0;
};

} // namespace KRC
