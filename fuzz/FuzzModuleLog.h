#pragma once
// The web-service module's log lines go to the product's log, as the SDK's host of the module sends them.

#include <pmx/Logging.h>

#include "ModuleLog.h"
#include "webservice/ITXWebServiceModule.h"

inline void FuzzModuleLogToProduct() {
    static const TX_webservice::TXModuleHost host = [] {
        TX_webservice::TXModuleHost h;
        h.log = [](int level, const char *text) { PMX_LOG(level) << (text ? text : ""); };
        return h;
    }();
    TX_webservice::ModuleLog::SetHost(&host);
}
