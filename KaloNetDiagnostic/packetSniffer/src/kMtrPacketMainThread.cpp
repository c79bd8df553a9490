/*
 * Traces the path over and over: each pass hands the queued results to the analyzer, then sends
 * one probe with the next TTL and pauses 300 ms. The TTL climbs from 1 to maxTtl and starts again,
 * and maxTtl drops once an answer marks the end of the path. The loop returns when the run state
 * turns non-zero or the analyzer reports completion; reaching the time limit only notifies the
 * delegate.
 */
#include <algorithm>
#include <chrono>
#include <thread>

#include <pmx/Logging.h>

#include "kIcmpCommon.h"
#include "kMtrPacketThreadPool.h"
#include "kPacketPumpThread.h"

int kMtrPacketMainThread::pumpTask() {
    int prevSeq = m_options->socketMode == 2 ? 33434 : 0;
    const int64_t start = kIcmp::monotonicNs();
    handOverRequest();
    int nextTtl = 0;
    int maxTtl = 30;
    for (;;) {
        if (runState() != 0) return leave(1);
        if (checkTimeLimit(start)) naturalExitCallback(0);
        if (m_analyzer.IsComplete(maxTtl)) {
            clearResults();
            onStop();
            naturalExitCallback(0);
            return 1;
        }
        while (kMtrProbe *p = popResult()) {
            if (runState() != 0) {
                delete p;
                return leave(1);
            }
            if (checkTimeLimit(start) || m_analyzer.IsComplete(maxTtl)) naturalExitCallback(0);
            if (!p->hop.ip.empty()) {
                // The target, or a router that says the target cannot be reached, ends the path.
                if (p->destination || p->endOfPath) maxTtl = std::min(p->ttl, maxTtl);
                // With the path ending at TTL 12, a late answer to TTL 13 is deleted without
                // reaching the analyzer.
                if (p->ttl <= maxTtl) onProbeResult(p);
            } else if (p->status != 0) {
                onProbeResult(p);
            }
            delete p;
        }
        if (nextTtl >= maxTtl) nextTtl = 0;
        if (runState() != 0) return leave(0);
        kMtrPacketThreadWrapper *receiver = m_pool.getReceiver(m_resolvedFamily);
        if (!receiver) continue;
        ++nextTtl;
        int index;
        // Mode 2 cycles through 33435 to 33534; the other modes count 1 to 1023, then go on from
        // 0.
        if (m_options->socketMode == 2)
            index = prevSeq >= 33534 ? 33435 : prevSeq + 1;
        else
            index = (prevSeq + 1) % 1024;
        prevSeq = index;
        kMtrProbe *probe = newProbe(nextTtl, index);
        PMX_LOG(2) << "pumpTask"
                   << " demotest ttl = " << nextTtl << ", task = " << static_cast<const void *>(probe) << " ";
        // send() takes the probe over, so only a refused one is freed here, and the next TTL
        // follows without the pause.
        if (m_analyzer.AdmitProbe(*probe)) {
            receiver->send(probe, m_options->requestId);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        } else {
            delete probe;
        }
    }
}
