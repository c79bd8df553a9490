// The module's exported symbols: its factory, and the probe of the tests.

#include <cstddef>

#include "ModuleLog.h"
#include "TXWebServiceModule.h"

extern "C" __attribute__((visibility("default"))) TX_webservice::ITXWebServiceModule *
TXWebService_CreateModule(const TX_webservice::TXModuleHost *host) {
    TX_webservice::ModuleLog::SetHost(host);
    try {
        return new TX_webservice::TXWebServiceModule(host);
    } catch (...) {
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"))) void TXWebService_Probe(TX_webservice::ITXWebServiceModule *module,
                                                                         TX_webservice::TXWebServiceProbe *out) {
    if (!module || !out) return;
    static_cast<TX_webservice::TXWebServiceModule *>(module)->FillProbe(*out);
}

// The scheduler service's access, supplied by the host that enrols the room with it (see
// TXWebServiceModule::SetSchedulerAccessKey and SetOpenCalendarDomain). Null texts clear.
extern "C" __attribute__((visibility("default"))) void
TXWebService_SetSchedulerAccessKey(TX_webservice::ITXWebServiceModule *module, const char *key,
                                   int64_t expiryMicroseconds) {
    if (!module) return;
    static_cast<TX_webservice::TXWebServiceModule *>(module)->SetSchedulerAccessKey(
        Pmx::CSensitiveStringT<char>(key), Pmx::Time::FromMicrosecondsSinceEpoch(expiryMicroseconds));
}

extern "C" __attribute__((visibility("default"))) void
TXWebService_SetOpenCalendarDomain(TX_webservice::ITXWebServiceModule *module, const char *domain) {
    if (!module) return;
    static_cast<TX_webservice::TXWebServiceModule *>(module)->SetOpenCalendarDomain(
        domain ? Pmx::CStringT<char>(domain) : Pmx::CStringT<char>());
}
