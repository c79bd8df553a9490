/*
 * Turns answered and lost probes into statistics and reports them to the consumer as hop records.
 * The mode chooses the path: MTR (1) updates a stored slot per TTL and sends a copy, traceroute
 * (2) builds a record from the probe alone, and ping (3) updates the series totals and copies them
 * into each record. The records pass through post, which drops those with no consumer, no options
 * or an unsuitable index.
 */
#include "kMtrAnalyzer.h"

#include <algorithm>
#include <cmath>

using kNetDiag::kMtrHopInfo;

kMtrAnalyzer::kMtrAnalyzer() { resetStats(); }

void kMtrAnalyzer::resetStats() {
    for (int i = 0; i < kMaxHops; ++i) {
        m_hops[i] = kMtrHopInfo{};
        m_hops[i].index = i;
    }
    m_hopCount = 0;
    // The extremes start at opposite ends of the positive doubles, so a first ping of 12 ms
    // replaces both.
    m_minRtt = 1.7976931348623157e308;
    m_maxRtt = 2.2250738585072014e-308;
    m_avgRtt = 0;
    m_sentCount = m_lostCount = m_receivedCount = 0;
    m_lossRatio = 0;
    m_rttSamples.clear();
}

// The options are borrowed, not copied, and must stay valid while probes are handled. The consumer
// and the mode are kept.
void kMtrAnalyzer::Reset(NetDiagOptions *options) {
    m_options = options;
    resetStats();
}

void kMtrAnalyzer::SetConsumer(kNetDiag::kMtrDelegate *consumer) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_consumer = consumer;
}

// Counts an MTR probe as sent and outstanding, and must admit it before its answer or loss is
// handed in. In the other modes it returns false and counts nothing.
bool kMtrAnalyzer::AdmitProbe(const kMtrProbe &probe) {
    if (m_mode != 1) return false;
    if (probe.ttl < 1 || probe.ttl > kMaxHops) return false;
    kMtrHopInfo &hop = m_hops[probe.ttl - 1];
    // Quick trace stops probing a hop once it has answered or has been sent six probes.
    if (quickTrace() && (!hop.addresses.empty() || hop.sent >= 6)) return false;
    m_hopCount = std::max(m_hopCount, probe.ttl);
    ++hop.sent;
    ++hop.outstanding;
    return true;
}

// True only in quick trace, when each TTL up to maxTtl has an address or six sent probes. With
// maxTtl 3, two answered hops and a third at five probes are not complete.
bool kMtrAnalyzer::IsComplete(int maxTtl) const {
    if (!quickTrace()) return false;
    if (m_hopCount < maxTtl) return false;
    for (int i = 0; i < maxTtl && i < kMaxHops; ++i)
        if (m_hops[i].addresses.empty() && m_hops[i].sent < 6) return false;
    return true;
}

// Percentage of settled probes that went unanswered. With 10 sent, 2 outstanding and 6 received, 8
// are settled and the loss is 25. Nothing settled gives 0, as does a count of replies above the
// settled ones.
double kMtrAnalyzer::GetLoss(int index) const {
    if (!inRange(index)) return -1.0;
    const kMtrHopInfo &h = m_hops[index];
    const double settled = static_cast<double>(h.sent) - static_cast<double>(h.outstanding);
    if (settled <= 0) return 0;
    const double loss = (1.0 - h.received / settled) * 100.0;
    return loss < 0 ? 0 : loss;
}

void kMtrAnalyzer::GetHopAddresses(int index, std::vector<std::string> *out) const {
    if (inRange(index) && out) *out = m_hops[index].addresses;
}
double kMtrAnalyzer::GetLastRtt(int index) const { return inRange(index) ? m_hops[index].lastRtt : -1.0; }
double kMtrAnalyzer::GetBestRtt(int index) const { return inRange(index) ? m_hops[index].bestRtt : -1.0; }
double kMtrAnalyzer::GetWorstRtt(int index) const { return inRange(index) ? m_hops[index].worstRtt : -1.0; }
double kMtrAnalyzer::GetAvgRtt(int index) const { return inRange(index) ? m_hops[index].rtt : -1.0; }
int kMtrAnalyzer::GetSent(int index) const { return inRange(index) ? static_cast<int>(m_hops[index].sent) : -1; }

void kMtrAnalyzer::post(int hop, const kMtrHopInfo &record) {
    if (!m_options || !m_consumer) return;
    // In MTR the record must lie within the current path: once the destination answers at TTL 5, a
    // record for index 7 is dropped unless a later probe has raised the count again.
    if (m_mode == 1 ? !(hop >= 0 && hop < m_hopCount) : hop < 0) return;
    m_consumer->OnHopResult(m_options->name, record);
}

// Until the first reply the minimum and maximum copied here are still their starting extremes.
void kMtrAnalyzer::copySeries(kMtrHopInfo &r) const {
    r.minRtt = m_minRtt;
    r.maxRtt = m_maxRtt;
    r.avgRtt = m_avgRtt;
    r.sentCount = m_sentCount;
    r.lostCount = m_lostCount;
    r.receivedCount = m_receivedCount;
    r.lossRatio = m_lossRatio;
    r.rttSamples = m_rttSamples;
}

void kMtrAnalyzer::mtrReply(const kMtrProbe &p) {
    if (p.ttl < 1 || p.ttl > kMaxHops || !m_options) return;
    const int h = p.ttl - 1;
    kMtrHopInfo &hop = m_hops[h];
    // The counter is unsigned, so the check keeps it from wrapping below zero.
    if (hop.outstanding > 0) --hop.outstanding;
    if (!p.hop.ip.empty() && std::find(hop.addresses.begin(), hop.addresses.end(), p.hop.ip) == hop.addresses.end())
        hop.addresses.push_back(p.hop.ip);
    const double rtt = p.rttMs;
    const uint32_t n = hop.received;
    // Must come before lastRtt is overwritten, as jitter is the change from the previous reply;
    // the first reply has none.
    hop.jitter = n > 0 ? std::fabs(rtt - hop.lastRtt) : 0;
    hop.worstJitter = std::max(hop.worstJitter, hop.jitter);
    hop.received = n + 1;
    // A destination or an end of path shortens the path to this TTL, which hides the slots beyond
    // it from the getters.
    if (p.destination || p.endOfPath) m_hopCount = p.ttl;
    hop.text = p.endOfPath ? p.endOfPath : "";
    hop.lastRtt = rtt;
    // Zero stands for "not measured yet" in both the best and the worst time.
    if (hop.bestRtt == 0 || rtt < hop.bestRtt) hop.bestRtt = rtt;
    if (hop.worstRtt == 0 || rtt > hop.worstRtt) hop.worstRtt = rtt;
    // Running mean and variance without stored samples. Times of 10 and 20 give a mean of 15, m2
    // of 50 and a deviation of about 7.07; m2 needs the mean from both before and after its
    // update.
    const double delta = rtt - hop.rtt;
    hop.rtt += delta / (n + 1);
    hop.m2 += delta * (rtt - hop.rtt);
    hop.stdDev = n >= 1 ? std::sqrt(hop.m2 / n) : 0;
    hop.isDestination = p.destination;

    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_consumer) return;
    kMtrHopInfo r = hop;
    r.status = 0;
    r.loss = GetLoss(h);
    r.requestId = p.requestId;
    r.kind = 1;
    // The record carries this probe's own time, while the stored slot keeps the mean that
    // GetAvgRtt returns.
    r.rtt = rtt;
    post(h, r);
}

void kMtrAnalyzer::mtrLost(const kMtrProbe &p) {
    if (p.ttl < 1 || p.ttl > kMaxHops) return;
    const int h = p.ttl - 1;
    kMtrHopInfo &hop = m_hops[h];
    // Settling the probe without a reply is what raises the loss: with 4 sent and 3 received, it
    // goes from 0 to 25 here.
    if (hop.outstanding > 0) --hop.outstanding;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_consumer) return;
    kMtrHopInfo r = hop;
    r.status = static_cast<int>(p.status);
    r.loss = GetLoss(h);
    r.requestId = p.requestId;
    r.kind = 1;
    post(h, r);
}

void kMtrAnalyzer::OnReply(const kMtrProbe &p) {
    if (m_mode == 1) return mtrReply(p);
    kMtrHopInfo r;
    if (m_mode == 2) {
        // Traceroute reports the TTL itself, counted from 1, whereas MTR slots are counted from 0.
        r.index = p.ttl;
        r.isDestination = p.destination;
        r.rtt = p.rttMs;
        r.addresses = {p.hop.ip};
        r.sent = r.received = 1;
        r.status = 0;
        r.requestId = p.requestId;
        r.kind = 2;
        if (p.endOfPath) r.text = p.endOfPath;
        post(p.ttl, r);
        return;
    }
    if (m_mode != 3) return;
    const double rtt = p.rttMs;
    // Ping probes are counted when they settle, not when they are sent, so the ratio has no
    // outstanding part: 1 lost of 4 gives 0.25.
    ++m_sentCount;
    m_lossRatio = static_cast<double>(m_lostCount) / static_cast<double>(m_sentCount);
    if (rtt - m_maxRtt > 1e-6) m_maxRtt = rtt;
    if (m_minRtt - rtt > 1e-6) m_minRtt = rtt;
    ++m_receivedCount;
    m_rttSamples.push_back(rtt);
    double sum = 0;
    for (double s : m_rttSamples)
        sum += s;
    m_avgRtt = sum / static_cast<double>(m_rttSamples.size());
    // For ping the index field carries the reply's TTL.
    r.index = p.replyTtl;
    r.isDestination = true;
    r.rtt = rtt;
    r.addresses = {p.hop.ip};
    r.sent = r.received = 1;
    r.status = 0;
    r.requestId = p.requestId;
    r.kind = 3;
    copySeries(r);
    post(r.index, r);
}

void kMtrAnalyzer::OnLost(const kMtrProbe &p) {
    if (m_mode == 1) return mtrLost(p);
    kMtrHopInfo r;
    if (m_mode == 2) {
        // Status -2 means the probe expired; other values are reported as errors. The time of -1
        // marks that nothing was measured.
        r.text = p.status == -2 ? "traceroute timeout" : "traceroute error";
        r.index = p.ttl;
        r.isDestination = false;
        r.rtt = -1.0;
        r.sent = 1;
        r.received = 0;
        r.status = static_cast<int>(p.status);
        r.requestId = p.requestId;
        r.kind = 2;
        post(p.ttl, r);
        return;
    }
    if (m_mode != 3) return;
    ++m_lostCount;
    ++m_sentCount;
    m_lossRatio = static_cast<double>(m_lostCount) / static_cast<double>(m_sentCount);
    r.text = p.status == -2 ? "ping timeout" : "ping error";
    r.index = 0;
    r.isDestination = false;
    r.rtt = -1.0;
    r.sent = 1;
    r.received = 0;
    r.status = static_cast<int>(p.status);
    r.requestId = p.requestId;
    r.kind = 3;
    copySeries(r);
    post(0, r);
}
