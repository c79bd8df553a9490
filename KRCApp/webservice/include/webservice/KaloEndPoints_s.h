#pragma once
// The module's server addresses (host names, without scheme), as it reports them to the host
// (ITXWebServiceSink::NotifyEndPointUpdated / NotifyProxyEndPointUpdated). Only the fields the
// host reads are declared.

#include <map>
#include <vector>

#include <pmx/CStringT.h>

namespace TX_webservice {

struct KaloEndPoints_s {
    Pmx::CStringT<char> fileServer;
    Pmx::CStringT<char> alternateFileServer;
    Pmx::CStringT<char> roomsAlertServer;
    Pmx::CStringT<char> asyncServer;
    Pmx::CStringT<char> asyncImServer;
    std::vector<Pmx::CStringT<char>> otherServers;
};

struct KaloProxyEndPoints_s {
    Pmx::CStringT<char> fileServer;
    Pmx::CStringT<char> alternateFileServer;
    Pmx::CStringT<char> asyncServer;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> others;
};

} // namespace TX_webservice
