#pragma once
// What the web-service facade and the workspace manager need of the service that made them (the
// common service), which hands itself to them at construction.

#include <pmx/CStringT.h>

namespace TX_webservice {
class ITXWebServiceAPI;
}

namespace KRC {

class IKRCWebServiceHost {
public:
    virtual ~IKRCWebServiceHost() = default;

    // The host serving now: the one registered with the service manager, or this one when the process
    // has no service manager; null when none is registered.
    virtual IKRCWebServiceHost *ServingHost() = 0;
    // The API of the loaded web-service module, or null.
    virtual TX_webservice::ITXWebServiceAPI *GetTXWebService() const = 0;
    // True when the SDK runs in this process's own mode (running mode 0): the facade then registers
    // its sinks with the module itself.
    virtual bool RegistersModuleSinks() const = 0;

    virtual bool IsPhoneKRC() = 0;
    virtual Pmx::CStringT<char> GetDeviceID() = 0;
    virtual Pmx::CStringT<char> OnGetClientSubAgent() = 0;
    virtual int OnGetDeviceLocale() = 0;
    virtual bool OnQueryWithKeyFromDBForKPController(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) = 0;
    virtual bool OnSetKeyValueToDBForKPController(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) = 0;
    virtual Pmx::CStringT<char> defaultWebDomain() = 0;
    // The signed-in account's two tokens that an upload to the file server may attach (its
    // selector 0 and 1); false while no account is signed in. Credentials: never logged.
    virtual bool GetAccountTokens(Pmx::CStringT<char> &first, Pmx::CStringT<char> &second) = 0;
    virtual void InitWebDomain(const Pmx::CStringT<char> &domain) = 0;
};

} // namespace KRC
