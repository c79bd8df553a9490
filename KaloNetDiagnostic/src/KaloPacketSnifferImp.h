/*
 * Declares the sniffer that the registry creates and callers drive through the public interface;
 * its state lives in the engine it holds.
 */
#pragma once

#include <memory>
#include <string>

#include <kNetDiagnostic/KaloNetDiagnostic.h>

#include "kMtr_Impl.h"

namespace kNetDiag {

class KaloPacketSnifferImp : public KaloNetDiagPacketSniffer {
public:
    // The name must be the registry's key for this sniffer, since Release passes it back to have
    // the entry removed.
    KaloPacketSnifferImp(const std::string &name, int mode, kMtrPacketThreadPool &pool);
    ~KaloPacketSnifferImp() override = default;

    bool Start() override;
    bool Stop() override;
    void Release() override;
    bool SetTarget(std::string target) override;
    bool SetResultCallback(std::function<void(PacketSniffResult *)> callback) override;
    bool SetIpVersion(int version) override;
    bool SetTimeLimit(int seconds) override;
    bool SetProbeTimeout(unsigned int seconds) override;
    bool SetUseCares(char on) override;
    bool SetPingCount(int count) override;
    bool SetOption11(char value) override;
    bool GetWorkingMode(int *mode) override;
    // Includes the 3 or 4 that Start records in the engine when it refuses to run.
    int GetLastError() override { return m_engine->LastError(); }
    void SetQuickTrace(char on) override;

    // The pointer carries no ownership and is good only while something still holds the engine.
    kMtr_Impl *engine() const { return m_engine.get(); }

private:
    // Shared with the result tasks already posted, which may run after the sniffer is gone.
    std::shared_ptr<kMtr_Impl> m_engine;
};

} // namespace kNetDiag
