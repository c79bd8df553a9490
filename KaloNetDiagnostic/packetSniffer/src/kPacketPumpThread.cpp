/*
 * Carries a run from its options to its main loop: packetLoop() creates the request, resolves the
 * target, opens the sockets, finds the local address, reports both addresses and calls pumpTask().
 * init() must come first, since it makes the copy of the options the other steps read. Results
 * arrive from the receive thread through a mutex-guarded queue, and whoever pops a probe must
 * delete it. The request belongs to the pump until handOverRequest() gives it to the pool, after
 * which stop() has it removed there.
 */
#include "kPacketPumpThread.h"

#include <pmx/Logging.h>

#include "kIcmpCommon.h"
#include "kIcmpRequest_socket.h"
#include "kMtrPacketThreadPool.h"
#include "kRunStateTable.h"

kPacketPumpThread::~kPacketPumpThread() {
    clearResults();
    // Null after a hand-over, so this frees only a request that never reached the pool.
    delete m_request;
}

void kPacketPumpThread::init(const NetDiagOptions &options) {
    PMX_LOG(2) << "init"
               << " ";
    // Every run works on a fresh copy of the options it was started with.
    m_options = std::make_unique<NetDiagOptions>(options);
    m_analyzer.Reset(m_options.get());
}

void kPacketPumpThread::stop() {
    if (!m_options) return;
    PMX_LOG(2) << "stop"
               << " ";
    m_pool.exitAll(m_options->requestId, m_resolvedFamily);
}

int kPacketPumpThread::createSocket() {
    if (!m_options) return -1;
    PMX_LOG(2) << "createSocket"
               << " ";
    m_request = new kIcmpRequest_socket;
    m_request->setFamily(m_options->ipVersion);
    m_request->setUseCares(m_options->useCares != 0);
    return 0;
}

int kPacketPumpThread::initSocket() {
    if (!m_options) return -1;
    const int r = m_request->openSockets(m_options->socketMode, m_options->requestId, m_resolvedFamily);
    if (r < 0) {
        if (m_delegate) {
            m_delegate->OnSocketFailure(m_options->name, m_request->openFailure());
            m_delegate->OnStatus(m_options->name, static_cast<unsigned>(r), m_request->openError());
        }
        PMX_LOG(2) << "initSocket"
                   << "failed"
                   << " ";
        // The caller sees 2 for any failure; the code from openSockets() goes only to the
        // delegate.
        return 2;
    }
    return 0;
}

int kPacketPumpThread::runState() const { return m_options ? kRunStateTable::getRunState(m_options->name) : 0; }

void kPacketPumpThread::pushResult(kMtrProbe *probe) {
    std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
    m_results.push_back(probe);
}

kMtrProbe *kPacketPumpThread::popResult() {
    std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
    // Null means the queue is empty, which ends the draining loops of the pumps.
    if (m_results.empty()) return nullptr;
    kMtrProbe *p = m_results.front();
    m_results.pop_front();
    return p;
}

void kPacketPumpThread::clearResults() {
    std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
    for (auto *p : m_results)
        delete p;
    m_results.clear();
}

void kPacketPumpThread::onStop() {
    PMX_LOG(2) << "onStop"
               << " ";
    if (!m_delegate || !m_options) return;
    m_delegate->OnStop(m_options->name, runState());
}

// Tells the delegate that the run has reached its end, but stops nothing: the loops go on until
// they leave by themselves. The code is only logged.
void kPacketPumpThread::naturalExitCallback(int code) {
    PMX_LOG(2) << "naturalExitCallback"
               << " code: " << code << " ";
    if (!m_delegate || !m_options) return;
    m_delegate->OnNaturalExit(m_options->name);
}

int kPacketPumpThread::leave(int value) {
    clearResults();
    onStop();
    return value;
}

// A negative limit means none. Elapsed time is cut to whole seconds: with a limit of 5, 4.9 s
// counts as 4 and gives false, while 5.0 s gives true. Writing -1 touches only this run's copy of
// the options, so the next init() brings the limit back.
bool kPacketPumpThread::checkTimeLimit(int64_t startNs) {
    if (!m_options || m_options->timeLimit < 0) return false;
    const int64_t elapsedSec = (kIcmp::monotonicNs() - startNs) / 1000000000LL;
    if (elapsedSec < m_options->timeLimit) return false;
    m_options->timeLimit = -1; // reported once
    return true;
}

void kPacketPumpThread::onProbeResult(const kMtrProbe *probe) {
    // A probe of another run is ignored here; deleting it stays with the caller in every case.
    if (!probe || !m_options || probe->requestId != m_options->requestId) return;
    if (probe->status != 0)
        m_analyzer.OnLost(*probe);
    else
        m_analyzer.OnReply(*probe);
}

kMtrProbe *kPacketPumpThread::newProbe(int ttl, int index) const {
    auto *p = new kMtrProbe;
    p->ttl = ttl;
    p->index = index;
    p->requestId = m_options->requestId;
    p->target = m_remote;
    // The cast through int drops a fraction: 1.5 would be stored as 1.0.
    p->timeoutSec = static_cast<float>(static_cast<int>(m_options->probeTimeout));
    p->status = 0;
    p->destination = false;
    return p;
}

void kPacketPumpThread::handOverRequest() {
    m_pool.addRequest(m_request, this, m_options->requestId, m_resolvedFamily);
    // The receiver now owns the request, or has already deleted it because the identifier was
    // taken. Clearing the pointer keeps packetLoop() and the destructor from deleting it a second
    // time.
    m_request = nullptr;
}

int kPacketPumpThread::packetLoop() {
    if (!m_options) return -1;
    m_analyzer.Reset(m_options.get());
    PMX_LOG(2) << "packetLoop"
               << " remotedomain: " << m_remote.domain << " ";
    // An earlier run that ended before its hand-over leaves its request here.
    delete m_request;
    m_request = nullptr;
    const int created = createSocket();
    if (created < 0) return created;
    // Results left over from an earlier run must not reach the new loop.
    clearResults();

    const std::string &name = m_options->name;
    m_request->setTarget(m_remote.domain);
    int error = 0;
    m_remote = m_request->resolveRemote(&error);
    if (error != 0) {
        if (m_delegate) {
            if (error == 2) m_delegate->OnStatus(name, 3, "dns failed");
            if (error == 7) m_delegate->OnStatus(name, 4, "cares fail");
            if (error == 8) m_delegate->OnStatus(name, 4, "cares fail2");
        }
        PMX_LOG(2) << "packetLoop"
                   << "remoteInfo failed" << error << " ";
        return error;
    }
    // Resolution can take a while, so a stop requested meanwhile is caught before sockets are
    // opened.
    if (runState() != 0) return leave(1);
    // initSocket(), the hand-over and the receiver lookup all go by this family, so it is set
    // before any of them.
    m_resolvedFamily = m_request->getResolvedFamily();

    // Without its sockets the run cannot send: it ends here, with the failure reported and the
    // end of the run, so that a host waiting for the end does not wait for ever.
    const int opened = initSocket();
    if (opened != 0) {
        onStop();
        return opened;
    }

    m_local = m_request->resolveLocal(&error);
    // Unlike the remote lookup, where any error ends the run, only 2 does so here.
    if (error == 2) {
        if (m_delegate) m_delegate->OnStatus(name, 1, "local address get failed");
        PMX_LOG(2) << "packetLoop"
                   << "localInfo failed" << error << " ";
        return error;
    }
    if (runState() != 0) return leave(1);

    if (m_delegate) {
        kHostInfo local{m_local.deviceName, m_local.domain, m_local.ip, m_resolvedFamily};
        kHostInfo remote{std::string(), m_remote.domain, m_remote.ip, m_resolvedFamily};
        m_delegate->OnAddressInfo(name, local, remote);
    }
    return pumpTask();
}
