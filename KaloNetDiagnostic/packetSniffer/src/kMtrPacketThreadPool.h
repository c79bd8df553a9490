#pragma once
// The process's two receivers, one per IP version, created when a run of that version first
// needs one.

#include <memory>
#include <mutex>

#include "kMtrPacketThreadWrapper.h"

class kIcmpRequest_socket;
class kPacketPumpThread;

class kMtrPacketThreadPool {
public:
    static kMtrPacketThreadPool &instance();
    ~kMtrPacketThreadPool();

    int addRequest(kIcmpRequest_socket *request, kPacketPumpThread *pump, int requestId, int family);
    kMtrPacketThreadWrapper *getReceiver(int family);
    void exitAll(int requestId, int family);

private:
    std::recursive_mutex m_mutex;
    std::unique_ptr<kMtrPacketThreadWrapper> m_v4;
    std::unique_ptr<kMtrPacketThreadWrapper> m_v6;
};
