#pragma once
// What the core web facade asks of its owner (the common service): the web domain, the device's
// identity, the push-service connect hook and the stored end points and key values.

#include <pmx/CStringT.h>

#include "WebService/KRNewDeviceInfoRequest_s.h"
#include "WebService/kConnectWebSocketRequestParams_.h"

namespace KRC {

class IKRCWebServiceSink {
public:
    virtual ~IKRCWebServiceSink() = default;
    virtual Pmx::CStringT<char> GetDefaultWebDomain() = 0;
    virtual int OnGetDeviceLocale() = 0;
    virtual void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) = 0;
    virtual void OnWillConnectKPNS(const Pmx::CStringT<char> &url,
                                   kWebService_Biz::kConnectWebSocketRequestParams_ &params) = 0;
    virtual bool OnLoadEndPointsFromDBForKPController(const Pmx::CStringT<char> &key,
                                                      Pmx::CStringT<char> &endPoints) = 0;
    virtual bool OnStoreEndPointsToDBForKPController(const Pmx::CStringT<char> &key,
                                                     const Pmx::CStringT<char> &endPoints) = 0;
    virtual bool OnQueryWithKeyFromDBForKPController(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) = 0;
    virtual bool OnSetKeyValueToDBForKPController(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) = 0;
};

} // namespace KRC
