#include "kMtrPacketThreadWrapper.h"

#include <poll.h>

#include "kIcmpCommon.h"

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

void kMtrPacketThreadWrapper::route(kMtrProbe *probe) {
    std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
    auto it = m_table.find(probe->requestId);
    if (it == m_table.end())
        delete probe;
    else
        it->second.pump->pushResult(probe);
}

// Waits at most 100 ms on the shared raw receive socket and on the sockets of the requests that
// read their own answers (ICMP datagram and UDP sockets), then reads what is waiting. A request's
// socket is read under the table mutex, after checking that the socket is still that request's:
// a request removed meanwhile has handed its descriptor to be closed.
int kMtrPacketThreadWrapper::receiveLoop() {
    const int family = m_ipv6 ? 6 : 0;
    std::vector<pollfd> fds;
    std::vector<int> ids; // 0: the shared socket
    while (!m_stop) {
        fds.clear();
        ids.clear();
        const int shared = m_ipv6 ? kIcmp::recvSocket6() : kIcmp::recvSocket4();
        if (shared >= 0) {
            fds.push_back({shared, POLLIN, 0});
            ids.push_back(0);
        }
        {
            std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
            for (const auto &e : m_table)
                if (e.second.request && e.second.request->ownReceiveSocket() >= 0) {
                    fds.push_back({e.second.request->ownReceiveSocket(), POLLIN, 0});
                    ids.push_back(e.first);
                }
        }
        if (fds.empty()) {
            poll(nullptr, 0, 100);
            continue;
        }
        if (poll(fds.data(), fds.size(), 100) <= 0) continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            if (ids[i] == 0) {
                if (!(fds[i].revents & POLLIN)) continue;
                kIcmpReply::Received got = kIcmpReply::readDatagram(fds[i].fd, family);
                if (got.probe) route(got.probe);
                continue;
            }
            std::lock_guard<std::recursive_mutex> lock(m_tableMutex);
            auto it = m_table.find(ids[i]);
            if (it == m_table.end() || !it->second.request || it->second.request->ownReceiveSocket() != fds[i].fd)
                continue;
            // What is waiting, bounded: the other sockets get their turn.
            for (int n = 0; n < 64; ++n) {
                kIcmpReply::Received got = kIcmpReply::readOwnSocket(*it->second.request);
                if (got.bytes < 0) break;
                if (got.probe) it->second.pump->pushResult(got.probe);
            }
        }
    }
    return 0;
}
