#include "kMtr_Impl.h"

#include <cmath>

#include <kalotask/KaloTask.h>
#include <pmx/Logging.h>

#include "PacketSniffResultText.h"
#include "kIcmpCommon.h"
#include "kMtrPacket.h"

namespace kNetDiag {

kMtr_Impl::kMtr_Impl(const std::string &name, int mode, kMtrPacketThreadPool &pool)
    : m_packet(std::make_unique<kMtrPacket>(this, pool)) {
    m_options.name = name;
    // Every run gets an identifier of its own (traceroutes included: their answers are matched by
    // the port of their own send socket).
    m_requestId = kIcmp::nextRequestId();
    m_options.requestId = m_requestId;
    m_runnerName = KaloTask::GetRunnerNameOfCurrentThread();
    SetIntOption(7, mode);
}

kMtr_Impl::~kMtr_Impl() {
    // A run still going is asked to end before its thread is joined.
    if (kMtrPacket::getRunState(m_options.name) == 0) kMtrPacket::setRunState(m_options.name, 2);
    m_packet.reset();
}

bool kMtr_Impl::SetIntOption(int id, int value) {
    switch (static_cast<unsigned>(id)) {
    case 0:
        m_options.timeLimit = value;
        return true;
    case 1:
        m_options.ipVersion = value;
        return true;
    case 5:
        m_options.option5 = value;
        return true;
    case 7:
        m_options.SetWorkingMode(value);
        return true;
    case 8:
        m_options.socketMode = value;
        return true;
    case 10:
        m_options.pingCount = value;
        return true;
    default:
        return false;
    }
}

bool kMtr_Impl::GetIntOption(int id, int *out) {
    int v;
    switch (static_cast<unsigned>(id)) {
    case 0:
        v = m_options.timeLimit;
        break;
    case 1:
        v = m_options.ipVersion;
        break;
    case 5:
        v = m_options.option5;
        break;
    case 7:
        v = m_options.workingMode;
        break;
    case 8:
        v = m_options.socketMode;
        break;
    case 10:
        v = m_options.pingCount;
        break;
    default:
        return false;
    }
    if (out) *out = v;
    return out != nullptr;
}

bool kMtr_Impl::SetDoubleOption(int id, double value) {
    if (static_cast<unsigned>(id) != 4) return false;
    m_options.probeTimeout = static_cast<float>(value);
    return true;
}

bool kMtr_Impl::GetDoubleOption(int id, double *out) {
    if (static_cast<unsigned>(id) != 4 || !out) return false;
    *out = m_options.probeTimeout;
    return true;
}

bool kMtr_Impl::SetCharOption(int id, char value) {
    switch (static_cast<unsigned>(id)) {
    case 9:
        m_options.useCares = value;
        return true;
    case 11:
        m_options.option11 = value;
        return true;
    default:
        return false;
    }
}

bool kMtr_Impl::GetCharOption(int id, char *out) {
    if (!out) return false;
    switch (static_cast<unsigned>(id)) {
    case 9:
        *out = m_options.useCares;
        return true;
    case 11:
        *out = m_options.option11;
        return true;
    default:
        return false;
    }
}

bool kMtr_Impl::SetStringOption(int id, std::string value) {
    switch (static_cast<unsigned>(id)) {
    case 2:
        m_options.target = std::move(value);
        return true;
    case 3:
        m_options.fallbackTarget = std::move(value);
        return true;
    case 6:
        m_options.option6 = std::move(value);
        return true;
    default:
        return false;
    }
}

bool kMtr_Impl::GetStringOption(int id, std::string *out) {
    if (!out) return false;
    switch (static_cast<unsigned>(id)) {
    case 2:
        *out = m_options.target;
        return true;
    case 3:
        *out = m_options.fallbackTarget;
        return true;
    case 6:
        *out = m_options.option6;
        return true;
    default:
        return false;
    }
}

bool kMtr_Impl::Start() {
    kMtrPacket::setRunState(m_options.name, 0);
    m_packet->start(&m_options);
    return true;
}

bool kMtr_Impl::Stop(int code) {
    kMtrPacket::setRunState(m_options.name, code);
    m_packet->stop();
    m_options.ResetForRestart();
    return true;
}

void kMtr_Impl::SetResultCallback(std::function<void(PacketSniffResult *)> callback) {
    m_callback = std::move(callback);
}

void kMtr_Impl::OnStop(const std::string &, int runState) {
    auto *r = new PacketSniffResult;
    r->kind = runState == 2 ? 4 : runState == 3 ? 5 : 0;
    CallbackHelperFunc(r);
}

void kMtr_Impl::OnStatus(const std::string &, unsigned type, const std::string &text) {
    auto *r = new PacketSniffResult;
    r->kind = 3;
    r->errorType = type;
    r->hasText = true;
    const bool dnsType = type == 3 || type == 4 || type == 7 || type == 8;
    if (dnsType)
        r->text = "kMtr_dns_fail";
    else if (type == 5)
        r->text = "kMtr_ping_fail";
    else if (type == 6)
        r->text = "kMtr_timeout";
    else
        r->text = text;
    CallbackHelperFunc(r);
    if (dnsType) {
        auto *end = new PacketSniffResult;
        end->kind = 5;
        end->errorType = type;
        CallbackHelperFunc(end);
    }
}

void kMtr_Impl::OnHopResult(const std::string &, const kMtrHopInfo &hop) {
    auto *r = new PacketSniffResult;
    r->kind = 2;
    r->isDestination = hop.isDestination;
    r->index = static_cast<uint32_t>(hop.index);
    r->rtt = hop.rtt;
    r->status = hop.status;
    if (!hop.text.empty()) {
        r->hasText = true;
        r->text = hop.text;
    }
    switch (hop.kind) {
    case 1:
        r->hasBestRtt = r->hasWorstRtt = r->hasJitter = r->hasWorstJitter = r->hasStdDev = true;
        r->bestRtt = hop.bestRtt;
        r->worstRtt = hop.worstRtt;
        r->jitter = hop.jitter;
        r->worstJitter = hop.worstJitter;
        r->stdDev = hop.stdDev;
        r->hasPacketLoss = true;
        r->packetLoss = hop.loss;
        r->hasSentPackets = true;
        r->sentPackets = hop.sent;
        r->hasIpList = true;
        r->ipList = hop.addresses;
        break;
    case 2:
    case 3:
        r->hasIp = true;
        r->ip = hop.addresses.empty() ? std::string() : hop.addresses.front();
        if (hop.kind == 3) {
            r->hasMinRtt = r->hasMaxRtt = r->hasAvgRtt = true;
            r->minRtt = hop.minRtt;
            r->maxRtt = hop.maxRtt;
            r->avgRtt = hop.avgRtt;
            r->hasReceivedPackets = r->hasSentPackets = true;
            r->receivedPackets = static_cast<uint32_t>(hop.receivedCount);
            r->sentPackets = static_cast<uint32_t>(hop.sentCount);
            r->hasPacketLoss = true;
            r->packetLoss = std::round(hop.lossRatio * 100.0) / 100.0;
        }
        break;
    default:
        break;
    }
    CallbackHelperFunc(r);
}

void kMtr_Impl::OnAddressInfo(const std::string &, const kHostInfo &local, const kHostInfo &remote) {
    auto *r = new PacketSniffResult;
    r->kind = 1;
    r->hasLocalInfo = true;
    r->localInfo.ip = local.ip;
    r->localInfo.ipType = local.family;
    r->localInfo.hasDeviceName = true;
    r->localInfo.deviceName = local.deviceName;
    r->hasRemoteInfo = true;
    r->remoteInfo.ip = remote.ip;
    r->remoteInfo.ipType = remote.family;
    r->remoteInfo.hasDomain = true;
    r->remoteInfo.domain = remote.domain;
    CallbackHelperFunc(r);
}

void kMtr_Impl::OnNaturalExit(const std::string &) {
    auto *r = new PacketSniffResult;
    r->kind = 6;
    CallbackHelperFunc(r);
}

void kMtr_Impl::OnSocketFailure(const std::string &, int code) { SetLastError(code); }

bool kMtr_Impl::NeedPostingMessage(const PacketSniffResult &r) {
    if (r.kind != 2) return true;
    int mode = 0;
    if (!GetIntOption(7, &mode)) {
        PMX_LOG(4) << "NeedPostingMessage"
                   << " failed to get working mode."
                   << " ";
        return false;
    }
    if (mode != 3) return true;
    int count = 0;
    if (!GetIntOption(10, &count) || count == 0) return true;
    return r.sentPackets == static_cast<uint32_t>(count);
}

void kMtr_Impl::CallbackHelperFunc(PacketSniffResult *r) {
    PMX_LOG(2) << "CallbackHelperFunc"
               << " packet sniff result: " << PacketSniffResultText(*r) << " ";
    std::shared_ptr<kMtr_Impl> self = weak_from_this().lock();
    KaloTask::IKMTManager *manager = KaloTask::GetKMTManager();
    // Records made while the engine is being torn down have nobody to go to.
    if (!self || !NeedPostingMessage(*r) || !manager) {
        delete r;
        return;
    }
    KaloTask::TaskAttr attr;
    attr.name = std::string(__FILE__) + ":" + std::to_string(__LINE__) + ":";
    attr.type = 14;
    attr.cancellable = true;
    std::shared_ptr<PacketSniffResult> owned(r);
    auto task = KaloTask::NewKaloTaskWithoutRet(std::move(attr), [self, owned]() mutable {
        PacketSniffResult *record = owned.get();
        self->Deliver(record);
    });
    manager->PostTask(m_runnerName, std::move(task));
}

void kMtr_Impl::Deliver(PacketSniffResult *r) {
    if (m_callback) m_callback(r);
}

} // namespace kNetDiag
