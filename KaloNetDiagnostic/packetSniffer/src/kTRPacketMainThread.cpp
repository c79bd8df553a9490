/*
 * Traces the path once, with three probes for each TTL. After the first probe, a new one goes out
 * only when the pass has popped a result, so each answer or expiry drives the next step. An answer
 * from the target reports the natural exit, but the loop runs until the run state turns non-zero.
 */
#include <chrono>
#include <thread>

#include "kIcmpCommon.h"
#include "kMtrPacketThreadPool.h"
#include "kPacketPumpThread.h"

int kTRPacketMainThread::pumpTask() {
    m_analyzer.SetMode(2);
    int prevSeq = m_options->socketMode == 2 ? 33434 : 0;
    const int64_t start = kIcmp::monotonicNs();
    handOverRequest();
    int sent = 0;
    bool firstPass = true;
    // A router answered that the target cannot be reached: the path ends there, as at the target,
    // and no further probe goes out (expired ones are still collected).
    bool pathEnded = false;
    for (;;) {
        if (runState() != 0) return leave(1);
        if (checkTimeLimit(start)) naturalExitCallback(0);
        bool came = false;
        while (kMtrProbe *p = popResult()) {
            came = true;
            if (runState() != 0) {
                delete p;
                return leave(1);
            }
            if (!(p->hop.ip.empty() && p->status == 0)) onProbeResult(p);
            const bool fromTarget = p->destination;
            // Read before pathEnded is set below, so only the first such answer reports the exit.
            const bool endsPath = p->endOfPath != nullptr && !pathEnded;
            if (p->endOfPath) pathEnded = true;
            if (checkTimeLimit(start) || fromTarget || endsPath) naturalExitCallback(0);
            delete p;
        }
        if (runState() != 0) return leave(0);
        kMtrPacketThreadWrapper *receiver = m_pool.getReceiver(m_resolvedFamily);
        if ((firstPass || came) && receiver && !pathEnded) {
            // sent / 3 reaches 30 after 90 probes, when TTLs 1 to 30 have had three each.
            if (sent / 3 > 29) naturalExitCallback(0);
            const int index = prevSeq >= 33534 ? 33435 : prevSeq + 1;
            prevSeq = index;
            // Probes 0, 1 and 2 get TTL 1, probes 3, 4 and 5 get TTL 2.
            kMtrProbe *probe = newProbe(sent / 3 + 1, index);
            m_analyzer.AdmitProbe(*probe);
            receiver->send(probe, m_options->requestId);
            ++sent;
        } else if (receiver) {
            // Expired probes come back only through send(); without this call a lost probe would
            // never be popped and no further one would go out.
            receiver->send(nullptr, m_options->requestId);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        firstPass = false;
    }
}
