#pragma once
// The packet engine of a diagnostic engine: picks the pump of the working mode and runs its
// packet loop on a thread of its own, one run at a time.

#include <memory>
#include <string>

#include "NetDiagOptions.h"
#include "kHostInfo.h"
#include "kMtrDelegate.h"
#include "kMtrPacketThread.h"
#include "kPacketPumpThread.h"

class kMtrPacket {
public:
    // Its pumps work through the pool's receivers; the pool outlives the packet engine.
    kMtrPacket(kNetDiag::kMtrDelegate *delegate, kMtrPacketThreadPool &pool) : m_pool(pool), m_delegate(delegate) {}
    virtual ~kMtrPacket();
    kMtrPacket(const kMtrPacket &) = delete;
    kMtrPacket &operator=(const kMtrPacket &) = delete;

    // 1 when a run was started; 0 for a mode without a pump or while a run is still going.
    int start(const NetDiagOptions *options);
    // Asks the pump to stop and waits for the thread; the run state must be set before.
    int stop();
    int threadBody();

    static void setRunState(const std::string &name, int state);
    static int getRunState(const std::string &name);

private:
    kPacketPumpThread *pumpOf(int mode, bool create);

    kHostInfo m_target;
    kHostInfo m_unused;
    int m_mode = 1;
    std::unique_ptr<kTRPacketMainThread> m_tr;
    std::unique_ptr<kPingPacketMainThread> m_ping;
    std::unique_ptr<kMtrPacketMainThread> m_mtr;
    kMtrPacketThread<kMtrPacket> m_thread;
    kMtrPacketThreadPool &m_pool;
    kNetDiag::kMtrDelegate *m_delegate;
};
