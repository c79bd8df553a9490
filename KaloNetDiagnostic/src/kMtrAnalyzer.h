/*
 * Declares the readable results of a run and the class that gathers them. Reset starts a run's
 * figures afresh, AdmitProbe counts an MTR probe, and OnReply or OnLost then settles it. The
 * getters read the MTR slots by hop index, while ping figures leave only inside the records.
 */
#pragma once
// Statistics of a run: per-hop figures for MTR, one record per probe for traceroute, the series
// figures for ping. Every answered or lost probe gives at most one hop record to the consumer.

#include <mutex>
#include <string>
#include <vector>

#include "NetDiagOptions.h"
#include "kMtrDelegate.h"
#include "kMtrHopInfo.h"
#include "kMtrProbe.h"

namespace kNetDiag {

// Read-only view of the hops, indexed from 0. In the analyzer an index outside the path gives -1,
// and GetHopAddresses leaves its output untouched.
class kMtrResult {
public:
    virtual ~kMtrResult() = default;
    virtual void GetHopAddresses(int index, std::vector<std::string> *out) const = 0;
    virtual double GetLoss(int index) const = 0;
    virtual double GetLastRtt(int index) const = 0;
    virtual double GetBestRtt(int index) const = 0;
    virtual double GetWorstRtt(int index) const = 0;
    virtual double GetAvgRtt(int index) const = 0;
    virtual int GetSent(int index) const = 0;
    virtual int GetHopCount() const = 0;
};

} // namespace kNetDiag

class kMtrAnalyzer : public kNetDiag::kMtrResult {
public:
    // Also the highest TTL accepted; a probe with TTL t uses slot t - 1.
    static constexpr int kMaxHops = 30;

    kMtrAnalyzer();

    void Reset(NetDiagOptions *options);
    void SetConsumer(kNetDiag::kMtrDelegate *consumer);
    void SetMode(int mode) { m_mode = mode; }
    bool AdmitProbe(const kMtrProbe &probe);
    bool IsComplete(int maxTtl) const;
    void OnReply(const kMtrProbe &probe);
    void OnLost(const kMtrProbe &probe);

    void GetHopAddresses(int index, std::vector<std::string> *out) const override;
    double GetLoss(int index) const override;
    double GetLastRtt(int index) const override;
    double GetBestRtt(int index) const override;
    double GetWorstRtt(int index) const override;
    double GetAvgRtt(int index) const override;
    int GetSent(int index) const override;
    int GetHopCount() const override { return m_hopCount; }

private:
    // The bound is the current path length, not the array size, so slots past a found destination
    // are unreadable though still filled.
    bool inRange(int index) const { return index >= 0 && index < m_hopCount; }
    bool quickTrace() const { return m_options && m_options->quickTrace; }
    void resetStats();
    void mtrReply(const kMtrProbe &probe);
    void mtrLost(const kMtrProbe &probe);
    void post(int hop, const kNetDiag::kMtrHopInfo &record);
    void copySeries(kNetDiag::kMtrHopInfo &record) const;

    kNetDiag::kMtrHopInfo m_hops[kMaxHops];
    double m_minRtt = 0;
    double m_maxRtt = 0;
    double m_avgRtt = 0;
    uint64_t m_sentCount = 0;
    uint64_t m_lostCount = 0;
    uint64_t m_receivedCount = 0;
    // A fraction from 0 to 1, unlike the percentage from GetLoss.
    double m_lossRatio = 0;
    std::vector<double> m_rttSamples;
    int m_hopCount = 0;
    // Not owned. While it is null, figures are still gathered but no record goes out.
    kNetDiag::kMtrDelegate *m_consumer = nullptr;
    // Recursive because the MTR paths hold it while calling the consumer, which may call
    // SetConsumer on the same thread.
    mutable std::recursive_mutex m_mutex;
    // Not owned; while it is null, quick trace counts as off.
    NetDiagOptions *m_options = nullptr;
    int m_mode = 1;
};
