#pragma once
// One hop's statistics, and the record a hop result is reported with.

#include <cstdint>
#include <string>
#include <vector>

namespace kNetDiag {

struct kMtrHopInfo {
    int index = 0;
    bool isDestination = false;
    int status = 0;
    std::vector<std::string> addresses;
    double loss = 0;
    uint32_t sent = 0;
    uint32_t received = 0;
    uint32_t outstanding = 0;
    double lastRtt = 0;
    double bestRtt = 0;
    double worstRtt = 0;
    double rtt = 0;
    double stdDev = 0;
    double jitter = 0;
    double worstJitter = 0;
    double m2 = 0;
    int requestId = 0;
    std::string text;
    int kind = 0; // 1 MTR hop, 2 traceroute hop, 3 ping
    double minRtt = 1.7976931348623157e308;
    double maxRtt = 2.2250738585072014e-308;
    double avgRtt = 0;
    uint64_t sentCount = 0;
    uint64_t lostCount = 0;
    uint64_t receivedCount = 0;
    double lossRatio = 0;
    std::vector<double> rttSamples;
};

} // namespace kNetDiag
