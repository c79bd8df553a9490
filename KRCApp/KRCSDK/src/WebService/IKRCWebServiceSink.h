#pragma once
// What the core web facade asks of its owner (the common service): the proxy prompt, the web
// domain, the device's identity, the push-service connect hook, the stored end points, trusted
// certificates and key values. The receiver passes the module's questions here unchanged (in this
// order, the interface's slot order).

#include <vector>

#include <pmx/CStringT.h>

#include "WebService/KRNewDeviceInfoRequest_s.h"
#include "WebService/KaloCertItem_s.h"
#include "WebService/kConnectWebSocketRequestParams_.h"
#include <webservice/VerifyCertEvent_s.h>

namespace KRC {

class IKRCWebServiceSink {
public:
    virtual ~IKRCWebServiceSink() = default;
    // The proxy wants credentials; the answer comes back through UserInputUsernamePasswordForProxy.
    virtual bool OnPromptToInputUserNamePasswordForProxyServer(const Pmx::CStringT<char> &proxyHost, unsigned int port,
                                                               const Pmx::CStringT<char> &description) = 0;
    virtual Pmx::CStringT<char> GetDefaultWebDomain() = 0;
    virtual int OnGetSSLVerifyInfo() = 0;
    // A web end point's certificate failed verification (the module's report).
    virtual bool OnNotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &item) = 0;
    virtual Pmx::CStringT<char> OnGetClientGUID() = 0;
    virtual int OnGetDeviceLocale() = 0;
    virtual Pmx::CStringT<char> OnGetClientSubAgent() = 0;
    virtual Pmx::CStringT<char> OnGetPairedKRDeviceID() = 0;
    virtual Pmx::CStringT<char> OnGetPairedKRDeviceType() = 0;
    virtual void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) = 0;
    virtual Pmx::CStringT<char> OnGetDeviceName() = 0;
    virtual void OnWillConnectKPNS(const Pmx::CStringT<char> &url,
                                   kWebService_Biz::kConnectWebSocketRequestParams_ &params) = 0;
    virtual bool OnLoadEndPointsFromDBForKPController(const Pmx::CStringT<char> &key,
                                                      Pmx::CStringT<char> &endPoints) = 0;
    virtual bool OnStoreEndPointsToDBForKPController(const Pmx::CStringT<char> &key,
                                                     const Pmx::CStringT<char> &endPoints) = 0;
    virtual bool OnQueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &items) = 0;
    virtual bool OnAddTrustedCertForKPController(const kalo_data::KaloCertItem_s &item) = 0;
    virtual bool OnQueryWithKeyFromDBForKPController(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) = 0;
    virtual bool OnSetKeyValueToDBForKPController(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) = 0;
};

} // namespace KRC
