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
