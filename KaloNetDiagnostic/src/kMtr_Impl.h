#pragma once
// The diagnostic engine behind a sniffer: its options, its packet engine, and the results of the
// probe machinery turned into records posted to the task runner of the creating thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <kNetDiagnostic/KaloNetDiagnostic.h>

#include "NetDiagOptions.h"
#include "kMtr.h"
#include "kMtrDelegate.h"

class kMtrPacket;
class kMtrPacketThreadPool;

namespace kNetDiag {

class kMtr_Impl : public kMtr, public kMtrDelegate, public std::enable_shared_from_this<kMtr_Impl> {
public:
    // The runs probe through the pool's receivers; the pool outlives the engine.
    kMtr_Impl(const std::string &name, int mode, kMtrPacketThreadPool &pool);
    ~kMtr_Impl() override;

    bool SetIntOption(int id, int value) override;
    bool GetIntOption(int id, int *out) override;
    bool SetDoubleOption(int id, double value) override;
    bool GetDoubleOption(int id, double *out) override;
    bool SetCharOption(int id, char value) override;
    bool GetCharOption(int id, char *out) override;
    bool SetStringOption(int id, std::string value) override;
    bool GetStringOption(int id, std::string *out) override;

    const std::string &GetName() const override { return m_options.name; }
    bool Start() override;
    bool Stop(int code) override;
    int GetRequestId() const override { return m_requestId; }
    void SetResultCallback(std::function<void(PacketSniffResult *)> callback) override;
    void SetQuickTrace(char on) { m_options.quickTrace = on; }
    const std::string &RunnerName() const { return m_runnerName; }
    // The sniffer's last error (the module's error codes), set by a start that fails.
    int LastError() const { return m_lastError.load(); }
    void SetLastError(int code) { m_lastError.store(code); }

    void OnStop(const std::string &name, int runState) override;
    void OnStatus(const std::string &name, unsigned type, const std::string &text) override;
    void OnHopResult(const std::string &name, const kMtrHopInfo &hop) override;
    void OnAddressInfo(const std::string &name, const kHostInfo &local, const kHostInfo &remote) override;
    void OnNaturalExit(const std::string &name) override;
    void OnSocketFailure(const std::string &name, int code) override;

    // Whether a record reaches the host (ping mode: only the summary after the last ping).
    bool NeedPostingMessage(const PacketSniffResult &r);

private:
    void CallbackHelperFunc(PacketSniffResult *r);
    void Deliver(PacketSniffResult *r);

    std::unique_ptr<kMtrPacket> m_packet;
    NetDiagOptions m_options;
    int m_requestId = 0;
    std::function<void(PacketSniffResult *)> m_callback;
    std::string m_runnerName;
    std::atomic<int> m_lastError{0};
};

} // namespace kNetDiag
