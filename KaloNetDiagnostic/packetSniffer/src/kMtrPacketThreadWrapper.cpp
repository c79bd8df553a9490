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
    delete it->second.request;
    m_table.erase(it);
}

void kMtrPacketThreadWrapper::startThread() {
    m_stop = false;
    m_thread.start(this);
}

void kMtrPacketThreadWrapper::stop() {
    m_stop = true;
    m_thread.join();
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    for (auto &e : m_table)
        delete e.second.request;
    m_table.clear();
}

int kMtrPacketThreadWrapper::receiveLoop() {
    while (!m_stop) {
        kIcmpReply::Received got = kIcmpReply::receiveReply(m_ipv6 ? 6 : 0);
        if (!got.probe) continue;
        std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
        auto it = m_table.find(got.probe->requestId);
        if (it == m_table.end())
            delete got.probe;
        else
            it->second.pump->pushResult(got.probe);
    }
    return 0;
}
