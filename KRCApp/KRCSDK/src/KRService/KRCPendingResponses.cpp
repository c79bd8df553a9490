/*
 * Gives each awaited event its time limit and walks the wait map in key order, so the lowest event
 * is reported first.
 */
#include "KRService/KRCPendingResponses.h"

#include <cstdlib>

namespace KRC::KRCPendingResponses {

int64_t LimitSeconds(KRCPtEvent event) {
    if (event == KRCPtEventConnectKR) return 45;
    if (event == KRCPtEventVerifyConnect || event == KRCPtEventInitConnect) return 10;
    return 20;
}

bool First(const KRCPendingResponseMap &waits, Pmx::Time now, KRCPtEvent &event, int64_t &seconds) {
    if (waits.empty()) return false;
    event = waits.begin()->first;
    seconds = std::llabs((now - waits.begin()->second).InSeconds());
    return true;
}

bool FirstDue(const KRCPendingResponseMap &waits, Pmx::Time now, KRCPtEvent &event, int64_t &seconds) {
    // A wait of 10 s for KRCPtEventVerifyConnect is due, 10 >= 10, while 10 s for the connect is
    // not, 10 < 45.
    for (const auto &[waiting, start] : waits) {
        const int64_t waited = std::llabs((now - start).InSeconds());
        if (waited >= LimitSeconds(waiting)) {
            event = waiting;
            seconds = waited;
            return true;
        }
    }
    return false;
}

} // namespace KRC::KRCPendingResponses
