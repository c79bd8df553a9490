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

// The position in the table is the error code, so the order is fixed by the callers: a full
// registry returns 2, and a sniffer's Start records 3 without a target and 4 without a runner
// name.
const char *const kErrorTexts[] = {
    "no error",
    "failed init",
    "no available sniffer",
    "packet sniffer need a url",
    "no callback runner",
    "no linux ping tool",
    "no linux mtr tool",
    "no linux tr tool",
    // A run whose sockets could not be opened (its error record names the errno).
    "no raw socket: the raw-socket capability (CAP_NET_RAW) is missing",
    ("no ICMP socket: the raw-socket capability (CAP_NET_RAW) is missing and the ping group range "
     "(net.ipv4.ping_group_range) leaves out this process's group"),
    "the run's sockets could not be opened",
};
constexpr int kErrorCount = static_cast<int>(sizeof kErrorTexts / sizeof kErrorTexts[0]);

// Called on each request for a sniffer; the flag lets one caller do the work while concurrent
// callers wait for it to finish.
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

// Clears the tasks before the client leaves the queue. Without a queue service it returns 0; a
// refused unregistration is only logged, and the result is still 1.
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

// Passes on the registry's result, 0 or 2, which NetDiagGetStrErrno can turn into text. The
// registry keeps ownership of *out, so the caller ends its use with Release and does not delete
// it.
int NetDiagGetSniffer(int mode, KaloNetDiagPacketSniffer **out) {
    registerClientOnce();
    return kNetDiag::SnifferRegistry::instance().create(mode, out);
}

// With 11 texts the valid codes are 0 to 10; -1 or 11 gives nullptr. The returned text is static
// and must not be freed.
const char *NetDiagGetStrErrno(int code) {
    if (code < 0 || code >= kErrorCount) return nullptr;
    return kErrorTexts[code];
}

// Any nonzero ipv4 selects family 4 and zero selects 6. The entries are appended to whatever *out
// already lists.
int NetDiagGetNetworkInfo(int ipv4, NetDiagNetworkInfo *out) {
    auto info = std::make_shared<kMacNetInfo>();
    info->setFamily(ipv4 ? 4 : 6);
    info->fill(out);
    return 1;
}

} // extern "C"
