#pragma once
// The modules the common service brings into the process: file names (lib<name>.so beside the
// SDK) and class ids, as settings. The net module is optional: with an empty file name it is not
// loaded (this build ships none); a host running the SDK in another mode may still register one.

#include <string>

#include <webservice/ITXWebServiceModule.h>

namespace KRC {

struct KRCModuleSettings {
    std::string webServiceModuleFile = TX_webservice::kTXWebServiceModuleName;
    std::string webServiceClassID = TX_webservice::kTXWebServiceClassID;
    std::string netModuleFile;
    std::string netClassID = "com.kalo.module.kNet";
    // The maker's development web domain for the host check of the session cookie and the tokens
    // (see kNet::KaloUrlUtils); empty keeps the build's setting.
    std::string makerDevelopmentDomain;
    // The telemetry module (loaded in running mode 0 when the file name is not empty) and the file
    // it records events to (empty: it records nothing).
    std::string telemetryModuleFile = "KaloTelemetry";
    std::string telemetryRecordFile;
};

// The process-wide settings; change them before the common service is created.
KRCModuleSettings &ModuleSettings();

// The API of the loaded web-service module; null when none is loaded.
TX_webservice::ITXWebServiceAPI *GetLoadedWebServiceAPI();

} // namespace KRC
