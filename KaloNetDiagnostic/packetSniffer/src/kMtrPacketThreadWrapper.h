#pragma once
// The receiver of one IP version: owns the requests of every running run of that version, sends
// their probes and routes each answer to the pump of its run.

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "kMtrPacketThread.h"
#include "kMtrProbe.h"

class kPacketPumpThread;
class kIcmpRequest_socket;

class kMtrPacketThreadWrapper {
public:
    explicit kMtrPacketThreadWrapper(bool ipv6) : m_ipv6(ipv6) {}
    ~kMtrPacketThreadWrapper();

    // Takes the request (an identifier already in the table keeps its entry and this request is
    // destroyed).
    void addRequest(kIcmpRequest_socket *request, kPacketPumpThread *pump, int requestId);
    // Sends the probe through its run's request (null: only collects the expired probes of
    // requestId); 0 and the probe deleted when the run has no request here.
    int send(kMtrProbe *probe, int requestId);
    void removeRequest(int requestId);
    void stop();
    void startThread();
    bool threadRunning() const { return m_thread.isRunning() != 0; }
    int threadBody() { return receiveLoop(); }

private:
    struct Entry {
        kPacketPumpThread *pump = nullptr;
        kIcmpRequest_socket *request = nullptr;
    };
    int receiveLoop();
    // Hands an answered probe to the pump of its run (deleted when the run is gone).
    void route(kMtrProbe *probe);

    kMtrPacketThread<kMtrPacketThreadWrapper> m_thread;
    std::recursive_mutex m_tableMutex;
    std::map<int, Entry> m_table;
    std::atomic<bool> m_stop{false};
    bool m_ipv6;
};
