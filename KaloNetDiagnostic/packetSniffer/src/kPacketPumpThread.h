#pragma once
// A probe pump: the set-up of a run (resolution, sockets, address report) and its main loop.
// The MTR, ping and traceroute pumps differ only in their main loop (pumpTask).

#include <deque>
#include <memory>
#include <mutex>

#include "NetDiagOptions.h"
#include "kHostInfo.h"
#include "kMtrAnalyzer.h"
#include "kMtrDelegate.h"
#include "kMtrProbe.h"

class kIcmpRequest_socket;
class kMtrPacketThreadPool;

class kMtrPacket_interface {
public:
    virtual ~kMtrPacket_interface() = default;
    virtual int packetLoop() = 0;
    virtual void setRemoteInfo(const kHostInfo &remote) = 0;
    virtual void setLocalInfo(const kHostInfo &local) = 0;
    virtual void init(const NetDiagOptions &options) = 0;
    virtual kMtrAnalyzer *getAnalyzer() = 0;
    virtual void setDelegate(kNetDiag::kMtrDelegate *delegate) = 0;
    virtual void stop() = 0;
    virtual int pumpTask() = 0;
    virtual int initSocket() = 0;
    virtual int createSocket() = 0;
};

class kPacketPumpThread : public kMtrPacket_interface {
public:
    // The pump hands its request to the pool's receivers and sends through them; the pool outlives it.
    explicit kPacketPumpThread(kMtrPacketThreadPool &pool) : m_pool(pool) {}
    ~kPacketPumpThread() override;

    int packetLoop() override;
    void setRemoteInfo(const kHostInfo &remote) override { m_remote = remote; }
    void setLocalInfo(const kHostInfo &local) override { m_local = local; }
    void init(const NetDiagOptions &options) override;
    kMtrAnalyzer *getAnalyzer() override { return &m_analyzer; }
    void setDelegate(kNetDiag::kMtrDelegate *delegate) override { m_delegate = delegate; }
    void stop() override;
    int pumpTask() override { return 0; }
    int initSocket() override;
    int createSocket() override;

    void pushResult(kMtrProbe *probe);
    kMtrProbe *popResult();

protected:
    int runState() const;
    void clearResults();
    void onStop();
    void naturalExitCallback(int code);
    // Leaves a main loop: queue emptied, stop reported.
    int leave(int value);
    bool checkTimeLimit(int64_t startNs);
    void onProbeResult(const kMtrProbe *probe);
    // A new probe of this run with the fields every loop sets.
    kMtrProbe *newProbe(int ttl, int index) const;
    // Hands the request to the receiver of its family.
    void handOverRequest();

    kMtrPacketThreadPool &m_pool;
    kHostInfo m_remote;
    kHostInfo m_local;
    std::recursive_mutex m_queueMutex;
    std::deque<kMtrProbe *> m_results;
    std::unique_ptr<NetDiagOptions> m_options;
    kMtrAnalyzer m_analyzer;
    kNetDiag::kMtrDelegate *m_delegate = nullptr;
    int m_resolvedFamily = 4;
    kIcmpRequest_socket *m_request = nullptr;
};

class kMtrPacketMainThread : public kPacketPumpThread {
public:
    using kPacketPumpThread::kPacketPumpThread;
    int pumpTask() override;
};

class kPingPacketMainThread : public kPacketPumpThread {
public:
    using kPacketPumpThread::kPacketPumpThread;
    int pumpTask() override;
};

class kTRPacketMainThread : public kPacketPumpThread {
public:
    using kPacketPumpThread::kPacketPumpThread;
    int pumpTask() override;
};
