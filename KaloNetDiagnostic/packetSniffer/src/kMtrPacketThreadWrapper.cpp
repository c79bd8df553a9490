/*
 * Links runs to the network through a table from request identifier to pump and request: probes go
 * out through the request, and answered or expired ones come back to the pump's queue. One mutex
 * guards the table, so removeRequest() cannot delete a request that send() is using.
 */
#include "kMtrPacketThreadWrapper.h"

#include "kIcmpReply.h"
#include "kIcmpRequest_socket.h"
#include "kPacketPumpThread.h"

kMtrPacketThreadWrapper::~kMtrPacketThreadWrapper() { stop(); }

void kMtrPacketThreadWrapper::addRequest(kIcmpRequest_socket *request, kPacketPumpThread *pump, int requestId) {
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_table.find(requestId);
    if (it == m_table.end()) {
        m_table[requestId] = Entry{pump, request};
        return;
    }
    // Kept by nobody otherwise.
    if (it->second.request != request) delete request;
}

int kMtrPacketThreadWrapper::send(kMtrProbe *probe, int requestId) {
    std::vector<kMtrProbe *> expired;
    int r = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
        // A null probe has no identifier of its own, so the argument is used for it alone.
        auto it = m_table.find(probe ? probe->requestId : requestId);
        if (it == m_table.end() || !it->second.request) {
            delete probe;
            return 0;
        }
        r = it->second.request->icmpSend2(probe, &expired);
        for (auto *p : expired)
            it->second.pump->pushResult(p);
    }
    return r;
}

void kMtrPacketThreadWrapper::removeRequest(int requestId) {
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_table.find(requestId);
    if (it == m_table.end()) return;
    // Request and entry go under one lock; an answer arriving later finds no entry, and route()
    // deletes it.
    delete it->second.request;
    m_table.erase(it);
}

void kMtrPacketThreadWrapper::startThread() {
    // Cleared so that receiveLoop() does not return at once when the receiver was stopped before.
    m_stop = false;
    m_thread.start(this);
}

void kMtrPacketThreadWrapper::stop() {
    m_stop = true;
    // Joined before the mutex is taken: the receive thread may be waiting for that mutex in
    // route(), and holding it here would block both.
    m_thread.join();
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    for (auto &e : m_table)
        delete e.second.request;
    m_table.clear();
}

void kMtrPacketThreadWrapper::route(kMtrProbe *probe) {
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_table.find(probe->requestId);
    if (it == m_table.end())
        delete probe;
    else
        it->second.pump->pushResult(probe);
}

// Each pass waits at most 100 ms for an answer (kIcmpReply::receiveReply), so that the stop flag
// is seen within that time; the receive itself runs without the table mutex.
int kMtrPacketThreadWrapper::receiveLoop() {
    const int family = m_ipv6 ? 6 : 0;
    while (!m_stop) {
        kIcmpReply::Received got = kIcmpReply::receiveReply(family);
        if (got.probe) route(got.probe);
    }
    return 0;
}
