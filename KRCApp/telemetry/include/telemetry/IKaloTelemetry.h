#pragma once
// The telemetry module (libKaloTelemetry.so beside the SDK), our own: it records the events that
// the SDK sends through its loggers as JSON lines in a local file (no network). Loading:
//   void* lib = Pmx::ModuleLoader::Load(kTelemetryModuleName);
//   auto create = reinterpret_cast<KaloTelemetryCreateModuleFn>(
//       Pmx::ModuleLoader::Symbol(lib, kTelemetryFactorySymbol));
//   ITelemetryModule* module = create(&host);
//   PmxMQ_GetService()->RegisterService(kTelemetryClassID, module);   // found by class id
//   ... module->QueryInterface(kTelemetryAPIClassID / kIdleHandlerClassID) ...
//   module->OnMessage(<sender>, "com.Kalo.app.mainboard.notifyBeforeTerm"); module->Release();
//
// Recording: an item sent through a logger is written only while the logger's category has a
// collection configuration whose toggle is on (nothing is collected before the account allows it)
// and the host named a record file. Lines are appended to that file (created 0600) and flushed on
// the idle call and at the end. Every call is made on the SDK thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <webservice/ITXWebServiceModule.h>

namespace ns_kalo_telemetry {

constexpr const char *kTelemetryModuleName = "KaloTelemetry";
constexpr const char *kTelemetryFactorySymbol = "KaloTelemetry_CreateModule";
constexpr const char *kTelemetryClassID = "com.Tarnix.module.KaloTelemetry";
constexpr const char *kIdleHandlerClassID = "kalous.class.CLASS_ID_ITXIdleHandler";
constexpr const char *kTelemetryAPIClassID = "kalous.class.iKalotelemetryAPI";

using KMonitorLogCategory = int32_t;

struct KMonitorCollectionConfig {
    std::string url;
    bool toggle = false;
    bool disableLegacyEventTracker = false;
};

// A value of an event: numbered keys to texts. Owned by the logger that made it.
class IMonitorLogEntity {
public:
    virtual int32_t Kind() const = 0;
    virtual void SetValue(int32_t key, const std::string &value) = 0;
    virtual std::string GetValue(int32_t key) const = 0;
    virtual std::vector<int32_t> Keys() const = 0;

protected:
    ~IMonitorLogEntity() = default;
};

// One event being built. Owned by the logger that made it; sending it ends it.
class IMonitorLogItem {
public:
    virtual void AttachEntities(int32_t key, const std::vector<IMonitorLogEntity *> &entities) = 0;
    virtual void AttachEntity(int32_t key, IMonitorLogEntity *entity) = 0; // null: nothing attached

protected:
    ~IMonitorLogItem() = default;
};

class IMonitorLogService {
public:
    virtual IMonitorLogItem *CreateItem() = 0;
    virtual IMonitorLogEntity *CreateEntity(int32_t kind) = 0;
    // Records the item (see the header comment); true when written. The item and the entities
    // made since the last send end here.
    virtual bool SendItem(IMonitorLogItem *item, int32_t value,
                          const std::map<std::string, std::string> &attributes) = 0;
    virtual bool GetCollectionConfig(KMonitorLogCategory category, KMonitorCollectionConfig &out) = 0;
    virtual void SetCollectionConfig(KMonitorLogCategory category, const KMonitorCollectionConfig &config) = 0;

protected:
    ~IMonitorLogService() = default;
};

class IKalotelemetryAPI {
public:
    // The logger of a category (made on first use; the same one until terminated).
    virtual IMonitorLogService *MakeLogger(KMonitorLogCategory category) = 0;
    virtual void TermLogger(IMonitorLogService *logger) = 0;

protected:
    ~IKalotelemetryAPI() = default;
};

class IIdleHandler {
public:
    virtual void OnIdle() = 0;

protected:
    ~IIdleHandler() = default;
};

class ITelemetryModule : public TX_webservice::ITXModule {
public:
    // kTelemetryAPIClassID -> IKalotelemetryAPI*, kIdleHandlerClassID -> IIdleHandler*, else null.
    virtual void *QueryInterface(const char *classId) = 0;
};

struct TelemetryHost {
    uint32_t size = sizeof(TelemetryHost);
    const char *recordFile = nullptr; // null or empty: nothing is recorded
};

} // namespace ns_kalo_telemetry

// The device and function-call entities (kinds 34 and 35) with their named setters: an entity the
// logger made with kind 34 or 35 is one of these (static_cast from IMonitorLogEntity).
namespace KaloSnowplow {

class IKS_application_performance_DeviceEntity : public ns_kalo_telemetry::IMonitorLogEntity {
public:
    virtual void set_device_id(int32_t kind, const std::string &id) = 0;
    virtual void set_room_id(const std::string &id) = 0;
    virtual void set_os_version(const std::string &version) = 0;
    virtual void set_platform(const std::string &platform) = 0;
    virtual void set_model(const std::string &model) = 0;

protected:
    ~IKS_application_performance_DeviceEntity() = default;
};

class IKS_application_performance_FunctionCallEntity : public ns_kalo_telemetry::IMonitorLogEntity {
public:
    virtual void set_api_name(const std::string &name) = 0;
    virtual void set_class_name(const std::string &name) = 0;
    virtual void set_result(int32_t result) = 0;

protected:
    ~IKS_application_performance_FunctionCallEntity() = default;
};

} // namespace KaloSnowplow

extern "C" {
typedef ns_kalo_telemetry::ITelemetryModule *(*KaloTelemetryCreateModuleFn)(const ns_kalo_telemetry::TelemetryHost *);
}
