#pragma once
// The process's two receivers, one per IP version, created when a run of that version first
// needs one. The module owns the pool (its sniffer registry) and hands it to every pump it makes;
// the receivers are stopped when the pool goes.

#include <memory>
#include <mutex>

#include "kMtrPacketThreadWrapper.h"

class kIcmpRequest_socket;
class kPacketPumpThread;

class kMtrPacketThreadPool {
public:
    kMtrPacketThreadPool() = default;
    ~kMtrPacketThreadPool();
    kMtrPacketThreadPool(const kMtrPacketThreadPool &) = delete;
    kMtrPacketThreadPool &operator=(const kMtrPacketThreadPool &) = delete;

    int addRequest(kIcmpRequest_socket *request, kPacketPumpThread *pump, int requestId, int family);
    kMtrPacketThreadWrapper *getReceiver(int family);
    void exitAll(int requestId, int family);

private:
    std::recursive_mutex m_mutex;
    std::unique_ptr<kMtrPacketThreadWrapper> m_v4;
    std::unique_ptr<kMtrPacketThreadWrapper> m_v6;
};
