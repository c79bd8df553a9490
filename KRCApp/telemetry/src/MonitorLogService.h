#pragma once
// A logger of one category: builds items and entities and appends each sent item to the
// module's record file as one JSON line.

#include <map>
#include <memory>
#include <vector>

#include "telemetry/IKaloTelemetry.h"

namespace ns_kalo_telemetry {

class RecordFile;

class MonitorLogService final : public IMonitorLogService {
public:
    MonitorLogService(KMonitorLogCategory category, RecordFile *file);
    ~MonitorLogService();

    IMonitorLogItem *CreateItem() override;
    IMonitorLogEntity *CreateEntity(int32_t kind) override;
    bool SendItem(IMonitorLogItem *item, int32_t value, const std::map<std::string, std::string> &attributes) override;
    bool GetCollectionConfig(KMonitorLogCategory category, KMonitorCollectionConfig &out) override;
    void SetCollectionConfig(KMonitorLogCategory category, const KMonitorCollectionConfig &config) override;

    KMonitorLogCategory Category() const { return m_category; }

private:
    class Item;
    class Entity;
    void ClearBuilt();

    KMonitorLogCategory m_category;
    RecordFile *m_file; // not owned
    std::map<KMonitorLogCategory, KMonitorCollectionConfig> m_configs;
    std::vector<std::unique_ptr<Item>> m_items;
    std::vector<std::unique_ptr<IMonitorLogEntity, void (*)(IMonitorLogEntity *)>> m_entities;
};

} // namespace ns_kalo_telemetry
