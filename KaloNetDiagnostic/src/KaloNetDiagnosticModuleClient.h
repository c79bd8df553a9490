#pragma once
// The module's client of the host's message queue: it hears the before-termination message.

#include <pmx/PmxMQ.h>

class KaloNetDiagnosticModuleClient : public Pmx::IPmxMessageQueueClient {
public:
    static KaloNetDiagnosticModuleClient &instance();

    const char *GetClientName() const override { return "com.kalous.module.kalo.net.diagnostic"; }
    void OnMessage(const std::string &, const std::string &) override {}
    // 4 for a null name, 0 for another message or a handled one, 7 when it cannot be read.
    int SyncMessageReceived(const char *name, const Pmx::PmxMessage *message) override;
};
