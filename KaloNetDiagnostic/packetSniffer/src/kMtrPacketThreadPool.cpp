/*
 * Creates the receiver of an IP version on its first request and lets later requests of that
 * version share it; family 6 selects one slot, any other value the other.
 */
#include "kMtrPacketThreadPool.h"

#include <pmx/Logging.h>

kMtrPacketThreadPool::~kMtrPacketThreadPool() {
    if (m_v4) m_v4->stop();
    if (m_v6) m_v6->stop();
}

int kMtrPacketThreadPool::addRequest(kIcmpRequest_socket *request, kPacketPumpThread *pump, int requestId, int family) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto &slot = family == 6 ? m_v6 : m_v4;
    if (!slot) slot = std::make_unique<kMtrPacketThreadWrapper>(family == 6);
    slot->addRequest(request, pump, requestId);
    // A thread that could not be created leaves threadRunning() false, so the next request tries
    // again.
    if (!slot->threadRunning()) slot->startThread();
    return 1;
}

kMtrPacketThreadWrapper *kMtrPacketThreadPool::getReceiver(int family) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return family == 6 ? m_v6.get() : m_v4.get();
}

void kMtrPacketThreadPool::exitAll(int requestId, int family) {
    PMX_LOG(2) << "exitAll"
               << " ";
    kMtrPacketThreadWrapper *r = getReceiver(family);
    if (r) r->removeRequest(requestId);
}
