// The module's entry points.

#include <mutex>

#include <kNetDiagnostic/KaloNetDiagnostic.h>
#include <kalotask/KaloTask.h>
#include <pmx/Logging.h>
#include <pmx/PmxMQ.h>

#include "KaloNetDiagnosticModuleClient.h"
#include "SnifferRegistry.h"
#include "kMacNetInfo.h"

namespace {

const char *const kErrorTexts[] = {
    "no error",           "failed init",        "no available sniffer", "packet sniffer need a url",
    "no callback runner", "no linux ping tool", "no linux mtr tool",    "no linux tr tool",
};

void registerClientOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Pmx::IPmxMQService *service = PmxMQ_GetService();
        if (!service) return;
        const int r = service->RegisterClient(&KaloNetDiagnosticModuleClient::instance()) ? 1 : 0;
        PMX_LOG(2) << "RegistryClient"
                   << " registry client result: " << r << " ";
    });
}

} // namespace

extern "C" {

int NetDiagModuleInit() { return 1; }

int NetDiagModuleTerm() {
    if (KaloTask::IKMTManager *manager = KaloTask::GetKMTManager()) manager->ClearTasks(14, 0);
    Pmx::IPmxMQService *service = PmxMQ_GetService();
    if (!service) {
        PMX_LOG(2) << "NetDiagModuleTerm"
                   << " failed to get message queue service."
                   << " ";
        return 0;
    }
    const int r = service->UnregisterClient(&KaloNetDiagnosticModuleClient::instance()) ? 1 : 0;
    PMX_LOG(2) << "NetDiagModuleTerm"
               << " unregistry client result: " << r << " ";
    return 1;
}

int NetDiagGetSniffer(int mode, KaloNetDiagPacketSniffer **out) {
    registerClientOnce();
    return kNetDiag::SnifferRegistry::instance().create(mode, out);
}

const char *NetDiagGetStrErrno(int code) {
    if (code < 0 || code > 7) return nullptr;
    return kErrorTexts[code];
}

int NetDiagGetNetworkInfo(int ipv4, NetDiagNetworkInfo *out) {
    auto info = std::make_shared<kMacNetInfo>();
    info->setFamily(ipv4 ? 4 : 6);
    info->fill(out);
    return 1;
}

} // extern "C"
