#include "TelemetryModule.h"

#include <cstddef>
#include <cstring>

#include "MonitorLogService.h"

namespace ns_kalo_telemetry {

namespace {
std::string RecordPath(const TelemetryHost *host) {
    if (!host || host->size < offsetof(TelemetryHost, recordFile) + sizeof(const char *) || !host->recordFile)
        return std::string();
    return host->recordFile;
}
} // namespace

TelemetryModule::TelemetryModule(const TelemetryHost *host) : m_file(RecordPath(host)) {}

TelemetryModule::~TelemetryModule() {
    m_loggers.clear();
    m_file.Flush();
}

void TelemetryModule::OnMessage(const std::string &, const std::string &payload) {
    if (payload == TX_webservice::kTXMessageNotifyBeforeTerm) m_file.Flush();
}

void *TelemetryModule::QueryInterface(const char *classId) {
    if (!classId) return nullptr;
    if (std::strcmp(classId, kTelemetryAPIClassID) == 0) return static_cast<IKalotelemetryAPI *>(this);
    if (std::strcmp(classId, kIdleHandlerClassID) == 0) return static_cast<IIdleHandler *>(this);
    return nullptr;
}

IMonitorLogService *TelemetryModule::MakeLogger(KMonitorLogCategory category) {
    std::unique_ptr<MonitorLogService> &logger = m_loggers[category];
    if (!logger) logger = std::make_unique<MonitorLogService>(category, &m_file);
    return logger.get();
}

void TelemetryModule::TermLogger(IMonitorLogService *logger) {
    for (auto it = m_loggers.begin(); it != m_loggers.end(); ++it) {
        if (it->second.get() == logger) {
            m_loggers.erase(it);
            return;
        }
    }
}

} // namespace ns_kalo_telemetry

extern "C" __attribute__((visibility("default"))) ns_kalo_telemetry::ITelemetryModule *
KaloTelemetry_CreateModule(const ns_kalo_telemetry::TelemetryHost *host) {
    try {
        return new ns_kalo_telemetry::TelemetryModule(host);
    } catch (...) {
        return nullptr;
    }
}
