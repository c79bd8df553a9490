#include "MonitorLogService.h"

#include <algorithm>

#include <json/json.h>

#include "RecordFile.h"

namespace ns_kalo_telemetry {

namespace {

// The values of an entity by key; kinds 34 and 35 also have named setters, which write fixed keys.
template <class Interface> class EntityImpl : public Interface {
public:
    explicit EntityImpl(int32_t kind) : m_kind(kind) {}
    virtual ~EntityImpl() = default;
    int32_t Kind() const override { return m_kind; }
    void SetValue(int32_t key, const std::string &value) override { m_values[key] = value; }
    std::string GetValue(int32_t key) const override {
        auto it = m_values.find(key);
        return it == m_values.end() ? std::string() : it->second;
    }
    std::vector<int32_t> Keys() const override {
        std::vector<int32_t> keys;
        for (const auto &kv : m_values)
            keys.push_back(kv.first);
        return keys;
    }

private:
    int32_t m_kind;
    std::map<int32_t, std::string> m_values;
};

using BasicEntity = EntityImpl<IMonitorLogEntity>;

class DeviceEntity final : public EntityImpl<KaloSnowplow::IKS_application_performance_DeviceEntity> {
public:
    DeviceEntity() : EntityImpl(34) {}
    void set_device_id(int32_t kind, const std::string &id) override {
        SetValue(1, std::to_string(kind));
        SetValue(2, id);
    }
    void set_room_id(const std::string &id) override { SetValue(3, id); }
    void set_os_version(const std::string &v) override { SetValue(4, v); }
    void set_platform(const std::string &v) override { SetValue(5, v); }
    void set_model(const std::string &v) override { SetValue(6, v); }
};

class FunctionCallEntity final : public EntityImpl<KaloSnowplow::IKS_application_performance_FunctionCallEntity> {
public:
    FunctionCallEntity() : EntityImpl(35) {}
    void set_api_name(const std::string &v) override { SetValue(1, v); }
    void set_class_name(const std::string &v) override { SetValue(2, v); }
    void set_result(int32_t r) override { SetValue(3, std::to_string(r)); }
};

Json::Value EntityJson(const IMonitorLogEntity *e) {
    Json::Value v(Json::objectValue);
    v["kind"] = e->Kind();
    for (int32_t key : e->Keys())
        v["values"][std::to_string(key)] = e->GetValue(key);
    return v;
}

void DeleteEntity(IMonitorLogEntity *e) {
    if (!e) return;
    if (e->Kind() == 34)
        delete static_cast<DeviceEntity *>(static_cast<KaloSnowplow::IKS_application_performance_DeviceEntity *>(e));
    else if (e->Kind() == 35)
        delete static_cast<FunctionCallEntity *>(
            static_cast<KaloSnowplow::IKS_application_performance_FunctionCallEntity *>(e));
    else
        delete static_cast<BasicEntity *>(e);
}

} // namespace

class MonitorLogService::Item final : public IMonitorLogItem {
public:
    void AttachEntities(int32_t key, const std::vector<IMonitorLogEntity *> &entities) override {
        m_lists[key] = entities;
    }
    void AttachEntity(int32_t key, IMonitorLogEntity *entity) override {
        if (entity) m_single[key] = entity;
    }
    Json::Value ToJson() const {
        Json::Value v(Json::objectValue);
        for (const auto &[key, list] : m_lists) {
            Json::Value &out = v[std::to_string(key)] = Json::Value(Json::arrayValue);
            for (const IMonitorLogEntity *e : list)
                if (e) out.append(EntityJson(e));
        }
        for (const auto &[key, e] : m_single)
            v[std::to_string(key)] = EntityJson(e);
        return v;
    }

private:
    std::map<int32_t, std::vector<IMonitorLogEntity *>> m_lists;
    std::map<int32_t, IMonitorLogEntity *> m_single;
};

MonitorLogService::MonitorLogService(KMonitorLogCategory category, RecordFile *file)
    : m_category(category), m_file(file) {}

MonitorLogService::~MonitorLogService() = default;

IMonitorLogItem *MonitorLogService::CreateItem() {
    m_items.push_back(std::make_unique<Item>());
    return m_items.back().get();
}

IMonitorLogEntity *MonitorLogService::CreateEntity(int32_t kind) {
    IMonitorLogEntity *e = nullptr;
    if (kind == 34)
        e = static_cast<KaloSnowplow::IKS_application_performance_DeviceEntity *>(new DeviceEntity());
    else if (kind == 35)
        e = static_cast<KaloSnowplow::IKS_application_performance_FunctionCallEntity *>(new FunctionCallEntity());
    else
        e = new BasicEntity(kind);
    m_entities.emplace_back(e, &DeleteEntity);
    return e;
}

bool MonitorLogService::SendItem(IMonitorLogItem *item, int32_t value,
                                 const std::map<std::string, std::string> &attributes) {
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto &p) { return p.get() == item; });
    bool written = false;
    if (it != m_items.end()) {
        auto config = m_configs.find(m_category);
        if (config != m_configs.end() && config->second.toggle && m_file && m_file->Enabled()) {
            Json::Value line(Json::objectValue);
            line["category"] = m_category;
            line["value"] = value;
            line["item"] = (*it)->ToJson();
            for (const auto &[k, v] : attributes)
                line["attributes"][k] = v;
            Json::StreamWriterBuilder writer;
            writer["indentation"] = "";
            written = m_file->Append(Json::writeString(writer, line));
        }
    }
    ClearBuilt();
    return written;
}

void MonitorLogService::ClearBuilt() {
    m_items.clear();
    m_entities.clear();
}

bool MonitorLogService::GetCollectionConfig(KMonitorLogCategory category, KMonitorCollectionConfig &out) {
    auto it = m_configs.find(category);
    if (it == m_configs.end()) return false;
    out = it->second;
    return true;
}

void MonitorLogService::SetCollectionConfig(KMonitorLogCategory category, const KMonitorCollectionConfig &config) {
    m_configs[category] = config;
}

} // namespace ns_kalo_telemetry
