#pragma once
// The kwebservice module object and its factory.
//
// Loading (the SDK side):
//   void* lib = Pmx::ModuleLoader::Load(kTXWebServiceModuleName);
//   auto create = reinterpret_cast<TXWebServiceCreateModuleFn>(
//       Pmx::ModuleLoader::Symbol(lib, kTXWebServiceFactorySymbol));
//   ITXWebServiceModule* module = create(&host);   // host: log hook and wake-up, may be null
//   PmxMQ_GetService()->RegisterService(module->GetClassID(), module);   // found by class id
//   PmxMQ_GetService()->RegisterClient(module);
//   PmxMQ_GetService()->SendMessage(module->GetClientName(), <sender>, kTXMessageNotifyAfterInit);
//   ... module->GetWebServiceAPI() ...
//   SendMessage(..., kTXMessageNotifyBeforeTerm); UnregisterClient; module->Release();
//   Pmx::ModuleLoader::Unload(lib);
// The module starts its HTTP worker on "notifyAfterInit" and stops its threads on
// "notifyBeforeTerm" (Release() also stops them).

#include <cstdint>

#include <pmx/PmxMQ.h>

#include "webservice/ITXWebServiceAPI.h"

namespace TX_webservice {

constexpr const char *kTXWebServiceModuleName = "kwebservice"; // lib<name>.so beside the SDK
constexpr const char *kTXWebServiceFactorySymbol = "TXWebService_CreateModule";
constexpr const char *kTXWebServiceClassID = "com.Tarnix.module.WebService";
constexpr const char *kTXMessageNotifyAfterInit = "com.Kalo.app.mainboard.notifyAfterInit";
constexpr const char *kTXMessageNotifyBeforeTerm = "com.Kalo.app.mainboard.notifyBeforeTerm";

// What the loading process gives the module.
struct TXModuleHost {
    uint32_t size = sizeof(TXModuleHost); // of the caller's struct
    // Writes one line of the module's log at level 1 (detail) to 4 (error). May be null (no
    // log). Called only on the SDK thread.
    void (*log)(int level, const char *text) = nullptr;
    // Asks the host for an early run of the pump (ITXWebServiceAPI::HeartBeat) on the SDK thread:
    // called from the module's own threads when a result (an HTTP reply, an MQTT event) is
    // waiting, at most once until the next pump begins. Must not call into the module itself.
    // May be null: results then wait for the next heartbeat.
    void (*wake)(void *context) = nullptr;
    void *wakeContext = nullptr;
};

// A module loaded at run time. GetClientName() is the class id.
class ITXModule : public Pmx::IPmxMessageQueueClient {
public:
    virtual const char *GetClassID() const = 0;
    // Stops the module's threads and destroys the object.
    virtual void Release() = 0;
    // The module's periodic work, run on the SDK thread on every heartbeat. The web-service module
    // does its own through its API's pump (ITXWebServiceAPI::HeartBeat); others may have none.
    virtual void DoPeriodicWork() {}
};

class ITXWebServiceModule : public ITXModule {
public:
    virtual ITXWebServiceAPI *GetWebServiceAPI() = 0;
};

} // namespace TX_webservice

namespace TX_webservice {

// For tests: what waits in the module's threads for the next pump, read without timing them.
constexpr const char *kTXWebServiceProbeSymbol = "TXWebService_Probe";
struct TXWebServiceProbe {
    uint64_t httpResultsWaiting = 0; // finished HTTP exchanges not yet taken by a pump
    uint64_t mqttEventsWaiting = 0;  // MQTT events not yet delivered by a pump
    uint64_t mqttReadPauses = 0;     // turns a session's loop did not read because the pump was behind
};

} // namespace TX_webservice

extern "C" {
typedef TX_webservice::ITXWebServiceModule *(*TXWebServiceCreateModuleFn)(const TX_webservice::TXModuleHost *host);
typedef void (*TXWebServiceProbeFn)(TX_webservice::ITXWebServiceModule *module, TX_webservice::TXWebServiceProbe *out);
// The scheduler service's access key with its expiry (microseconds since the epoch, 0 for none),
// and its domain; the host that enrols the room with the scheduler calls them (null clears).
typedef void (*TXWebServiceSetSchedulerAccessKeyFn)(TX_webservice::ITXWebServiceModule *module, const char *key,
                                                    int64_t expiryMicroseconds);
typedef void (*TXWebServiceSetOpenCalendarDomainFn)(TX_webservice::ITXWebServiceModule *module, const char *domain);
}

namespace TX_webservice {
constexpr const char *kTXWebServiceSetSchedulerAccessKeySymbol = "TXWebService_SetSchedulerAccessKey";
constexpr const char *kTXWebServiceSetOpenCalendarDomainSymbol = "TXWebService_SetOpenCalendarDomain";
} // namespace TX_webservice
