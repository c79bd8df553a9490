/*
 * Turns the owner's calls into work for a Link, mostly as steps posted to the engine's I/O thread,
 * after checking them against the socket's phase on the calling thread. Socket and link share the
 * Mailbox, which also carries the count of queued bytes. The phase only moves forward, so a socket
 * connects at most once and a closed one stays closed.
 */
#include "AsyncSocket.h"

#include "Engine.h"
#include "vx/vx.h"

namespace tnx {

namespace {
thread_local bool t_answersMayWait = false; // an answers_may_wait_t lives on this thread
} // namespace

// Each object restores the value it found, so when an inner one ends the flag stays true for the
// outer one.
answers_may_wait_t::answers_may_wait_t() : m_outer(t_answersMayWait) { t_answersMayWait = true; }
answers_may_wait_t::~answers_may_wait_t() { t_answersMayWait = m_outer; }
bool answers_may_wait_t::active() { return t_answersMayWait; }

async_socket_it *async_socket_it::new_instance(socket_ctx_t *local, thread_wrapper_t *thread) {
    if (!local || !Engine::Instance().Running()) return nullptr;
    std::shared_ptr<Mailbox> mailbox = Mailbox::Create(thread ? *thread : thread_wrapper_t::current());
    if (!mailbox) return nullptr;
    // vx_sync() places its markers in registered mailboxes; an unregistered one would not be
    // waited for.
    Engine::Instance().RegisterMailbox(mailbox);
    auto *socket = new AsyncSocket(local, std::move(mailbox));
    socket->add_ref();
    return socket;
}

AsyncSocket::AsyncSocket(socket_ctx_t *local, std::shared_ptr<Mailbox> mailbox)
    : m_queueLimit(Engine::Instance().QueueLimit()), m_mailbox(std::move(mailbox)) {
    m_settings.transport = local->get_transport();
    m_settings.maxPayload = local->get_max_payload_size();
    m_settings.partialFrameLimitMs = local->get_partial_frame_limit();
    m_settings.sendBufferKib = local->get_send_buffer_kib();
    m_settings.recvBufferKib = local->get_recv_buffer_kib();
    const std::string &host = local->get_host();
    m_settings.bindsLocal = local->get_port() != 0 || !(host.empty() || host == "0.0.0.0" || host == "::");
}

AsyncSocket::~AsyncSocket() = default;

long AsyncSocket::release() {
    const long left = --m_refs;
    if (left == 0) {
        Shutdown();
        delete this;
    }
    return left;
}

int AsyncSocket::connect(socket_ctx_t *remote, async_socket_sink_it *sink, uint32_t timeout_ms, uint32_t /*flags*/) {
    if (!remote || !sink || m_phase != Phase::Fresh || !Engine::Instance().Running()) return VX_ERR_SOCKET_CLOSED;
    m_phase = Phase::Used;
    Engine &engine = Engine::Instance();
    m_link = std::make_shared<Link>(engine.io(), m_mailbox, m_settings);
    engine.Register(m_link);

    RemoteTarget target;
    target.valid = remote->is_valid();
    target.transport = remote->get_transport();
    target.host = remote->get_host();
    target.port = remote->get_port();
    target.families = remote->get_families();
    target.fingerprint = remote->get_cert_fingerprint();
    target.acceptUnverified = remote->get_accept_unverified_certificate();
    // Attached before the start is posted, so the link cannot run ahead of its sink.
    const uint64_t gen = m_mailbox->Attach(this, sink, remote, m_link);
    engine.Post([link = m_link, target = std::move(target), timeout_ms, gen]() mutable {
        link->Start(std::move(target), timeout_ms, gen);
    });
    return VX_OK;
}

int AsyncSocket::send(msg_db_t *msg, uint32_t /*flags*/) {
    if (!msg || m_phase != Phase::Used || !m_mailbox->Connected() || !Engine::Instance().Running())
        return VX_ERR_SOCKET_CLOSED;
    const uint32_t len = msg->get_chain_length();
    if (len == 0 || len > m_settings.maxPayload) return VX_ERR_SOCKET_CLOSED;
    // The length prefix counts too: a 100-byte message takes 104 bytes of the limit.
    const uint64_t frameSize = uint64_t(len) + 4;
    if (m_mailbox->queuedBytes.load() + frameSize > m_queueLimit) return VX_ERR_BLOCKED;
    // Before the message can leave: its answer cannot come before the socket is left out.
    if (answers_may_wait_t::active()) m_mailbox->GatherInput();

    if (m_link->Gather(msg, len)) return VX_OK;
    std::vector<uint8_t> frame;
    frame.reserve(frameSize);
    Link::AppendFrame(frame, msg, len);
    // Counted before posting, so the step never runs with its bytes missing from the count.
    m_mailbox->queuedBytes += frame.size();
    Engine::Instance().Post([link = m_link, frame = std::move(frame)]() mutable { link->Send(std::move(frame)); });
    return VX_OK;
}

int AsyncSocket::close(uint32_t /*flags*/) {
    Shutdown();
    return VX_OK;
}

void AsyncSocket::Shutdown() {
    // Makes the last release() after a close() harmless.
    if (m_phase == Phase::Closed) return;
    m_phase = Phase::Closed;
    // What was sent goes out before the close, unreported (the owner has let go).
    if (m_link) m_link->FlushGathered();
    m_mailbox->Detach();
    // Steps run in the order posted, so frames from earlier send() calls reach the link before
    // Close(). The step takes over the socket's reference and keeps the link alive until then.
    if (m_link) Engine::Instance().Post([link = std::move(m_link)] { link->Close(); });
}

} // namespace tnx
