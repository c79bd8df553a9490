// The module's one exported symbol.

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
