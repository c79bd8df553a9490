/*
 * Pings the target about once a second with TTL 64 and passes answers and losses to the analyzer.
 * The count falls with each result popped, not with each probe sent, and reaching zero reports the
 * natural exit and ends the sending. The loop itself goes on until the run state turns non-zero.
 */
#include <chrono>
#include <thread>

#include "kIcmpCommon.h"
#include "kMtrPacketThreadPool.h"
#include "kPacketPumpThread.h"

int kPingPacketMainThread::pumpTask() {
    m_analyzer.SetMode(3);
    const int64_t start = kIcmp::monotonicNs();
    handOverRequest();
    // A count of 0 means no end: -1 passes the test for sending and is never counted down.
    int remaining = m_options->pingCount == 0 ? -1 : m_options->pingCount;
    int seq = 0;
    for (;;) {
        if (runState() != 0) return leave(1);
        if (checkTimeLimit(start)) naturalExitCallback(0);
        while (kMtrProbe *p = popResult()) {
            if (runState() != 0) {
                delete p;
                return leave(1);
            }
            if (checkTimeLimit(start)) naturalExitCallback(0);
            // An error message from a router on the way (host or network unreachable) is no
            // echo: the ping is lost, not answered.
            if (p->status == 0 && !p->hop.ip.empty() && !p->destination) p->status = -1;
            // A probe with neither an address nor a status has nothing to report, yet it still
            // lowers the count below.
            if (!(p->hop.ip.empty() && p->status == 0)) onProbeResult(p);
            delete p;
            if (remaining > 0) {
                --remaining;
                if (remaining == 0) naturalExitCallback(0);
            }
        }
        if (runState() != 0) return leave(0);
        kMtrPacketThreadWrapper *receiver = m_pool.getReceiver(m_resolvedFamily);
        if (remaining != 0 && receiver) {
            ++seq;
            kMtrProbe *probe = newProbe(64, seq % 1024);
            m_analyzer.AdmitProbe(*probe);
            receiver->send(probe, m_options->requestId);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}
