#pragma once
// Asks the host for an early run of the module's pump when one of the module's threads has a
// result waiting, so nothing waits for the next heartbeat. One request is outstanding at a time:
// the pump calls Clear() before it takes the results, so a result that arrives after that asks
// again. Any thread.

#include <atomic>

namespace TX_webservice {

class PumpWaker {
public:
    using WakeFn = void (*)(void *context);

    // The host's callback (null: the module waits for the heartbeat).
    void SetHost(WakeFn fn, void *context) {
        m_context.store(context);
        m_fn.store(fn);
    }
    void Wake() {
        WakeFn fn = m_fn.load();
        if (fn && !m_pending.exchange(true)) fn(m_context.load());
    }
    void Clear() { m_pending.store(false); }
    // Whether a wake reaches a host (else the pump runs at the heartbeat only).
    bool HasHost() const { return m_fn.load() != nullptr; }

private:
    std::atomic<WakeFn> m_fn{nullptr};
    std::atomic<void *> m_context{nullptr};
    std::atomic<bool> m_pending{false};
};

} // namespace TX_webservice
