#include "kMtrPacket.h"

#include "kRunStateTable.h"

kMtrPacket::~kMtrPacket() {
    // A run still going would use the pumps: stop it first (the owner sets the run state).
    stop();
}

kPacketPumpThread *kMtrPacket::pumpOf(int mode, bool create) {
    switch (mode) {
    case 1:
        if (!m_mtr && create) m_mtr = std::make_unique<kMtrPacketMainThread>(m_pool);
        return m_mtr.get();
    case 2:
        if (!m_tr && create) m_tr = std::make_unique<kTRPacketMainThread>(m_pool);
        return m_tr.get();
    case 3:
        if (!m_ping && create) m_ping = std::make_unique<kPingPacketMainThread>(m_pool);
        return m_ping.get();
    default:
        return nullptr;
    }
}

int kMtrPacket::start(const NetDiagOptions *options) {
    if (!options) return 0;
    if (m_thread.hasHandle()) {
        // One run at a time: a run that ended by itself is joined, one still going refuses.
        if (!m_thread.finished()) return 0;
        m_thread.join();
    }
    m_target = kHostInfo{};
    m_target.domain = options->target;
    if (options->target.empty()) {
        m_target.ip = options->fallbackTarget;
        m_target.domain = options->fallbackTarget;
    }
    m_target.family = options->ipVersion;
    m_mode = options->workingMode;
    kPacketPumpThread *pump = pumpOf(m_mode, true);
    if (!pump) return 0;
    pump->init(*options);
    pump->getAnalyzer()->SetConsumer(m_delegate);
    pump->setDelegate(m_delegate);
    m_thread.start(this);
    return 1;
}

int kMtrPacket::threadBody() {
    kPacketPumpThread *pump = pumpOf(m_mode, false);
    if (!pump) return 0;
    pump->setRemoteInfo(m_target);
    pump->packetLoop();
    return 0;
}

int kMtrPacket::stop() {
    kPacketPumpThread *pump = pumpOf(m_mode, false);
    if (pump) pump->stop();
    m_thread.join();
    // A loop stopped in the middle of its set-up may have handed its request over after the
    // first removal.
    if (pump) pump->stop();
    return 0;
}

void kMtrPacket::setRunState(const std::string &name, int state) { kRunStateTable::setRunState(name, state); }
int kMtrPacket::getRunState(const std::string &name) { return kRunStateTable::getRunState(name); }
