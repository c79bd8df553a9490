#pragma once
// The owner's handle of a connection (async_socket_it). It lives on the creating thread; it writes
// the messages of a turn of its loop to the open socket itself when nothing waits before them
// (Link::Gather) and hands every other network step to the link on the I/O thread.

#include <memory>

#include "Link.h"
#include "Mailbox.h"
#include "vx/async_socket_it.h"

namespace tnx {

class AsyncSocket final : public async_socket_it {
public:
    AsyncSocket(socket_ctx_t *local, std::shared_ptr<Mailbox> mailbox);

    long add_ref() override { return ++m_refs; }
    long release() override;
    long get_ref_count() const override { return m_refs; }

    int connect(socket_ctx_t *remote, async_socket_sink_it *sink, uint32_t timeout_ms, uint32_t flags) override;
    int send(msg_db_t *msg, uint32_t flags) override;
    int close(uint32_t flags) override;
    uint32_t get_max_payload_size() const override { return m_settings.maxPayload; }
    bool receiving_message() const override { return m_mailbox && m_mailbox->ReceivingMessage(); }

private:
    ~AsyncSocket() override;
    void Shutdown();

    enum class Phase { Fresh, Used, Closed };
    long m_refs = 0;
    Phase m_phase = Phase::Fresh;
    uint64_t m_queueLimit;
    LinkSettings m_settings;
    std::shared_ptr<Mailbox> m_mailbox;
    std::shared_ptr<Link> m_link;
};

} // namespace tnx
