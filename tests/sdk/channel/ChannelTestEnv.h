#pragma once
// The SDK's core as a room session finds it: the service manager with the common service (which
// loads the web-service module from the test's directory) ticking on the test's run loop, and
// helpers to drive that loop and watch the telemetry the channel reports.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <webservice/ITXWebServiceModule.h>

#include "RunLoopWait.h"
#include "TransportDrain.h"

namespace channeltest {

// Creates the service manager (with a short heartbeat unless told otherwise) and destroys it again.
class CoreUp {
public:
    explicit CoreUp(unsigned int heartbeatMs = 20);
    ~CoreUp();
    CoreUp(const CoreUp &) = delete;
    CoreUp &operator=(const CoreUp &) = delete;
    // The common service is there and its web-service module is loaded.
    bool ok() const;
    // What waits in the common service's web-service module for its next pump (zeros without it).
    TX_webservice::TXWebServiceProbe webProbe() const;
    // Controller telemetry events posted since construction, in order.
    const std::vector<int64_t> &telemetry() const { return m_telemetry; }

private:
    std::vector<int64_t> m_telemetry;
};

using krctest::DrainTransport;
using krctest::RunFor;
using krctest::RunPending;
using krctest::RunUntil;

std::string Base64(const std::string &bytes);
// Level of the first captured line that contains the text, or 0.
int LevelOf(const logging::ScopedLogCapture &log, const std::string &text);

} // namespace channeltest
