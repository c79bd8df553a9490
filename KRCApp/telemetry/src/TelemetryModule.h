#pragma once
// The telemetry module object: its API (loggers by category), its idle handler (flushes the
// record file) and its lifecycle messages.

#include <map>
#include <memory>

#include "RecordFile.h"
#include "telemetry/IKaloTelemetry.h"

namespace ns_kalo_telemetry {

class MonitorLogService;

class TelemetryModule final : public ITelemetryModule, public IKalotelemetryAPI, public IIdleHandler {
public:
    explicit TelemetryModule(const TelemetryHost *host);
    ~TelemetryModule() override;

    const char *GetClientName() const override { return kTelemetryClassID; }
    void OnMessage(const std::string &from, const std::string &payload) override;
    const char *GetClassID() const override { return kTelemetryClassID; }
    void Release() override { delete this; }
    void *QueryInterface(const char *classId) override;

    IMonitorLogService *MakeLogger(KMonitorLogCategory category) override;
    void TermLogger(IMonitorLogService *logger) override;
    void OnIdle() override { m_file.Flush(); }

private:
    RecordFile m_file;
    std::map<KMonitorLogCategory, std::unique_ptr<MonitorLogService>> m_loggers;
};

} // namespace ns_kalo_telemetry
