#include "Mailbox.h"

#include "vx/async_socket_it.h"

namespace tnx {

namespace {
// Events handed over per turn of the owner's loop, so a busy socket does not starve it.
constexpr int kEventsPerTurn = 64;
} // namespace

Mailbox::~Mailbox() {
    for (Event &e : m_queue)
        if (e.msg) e.msg->release();
}

void Mailbox::Push(const Event &e) {
    bool post = false;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_queue.push_back(e);
        if (e.msg) {
            ++m_waitingFrames;
            m_waitingBytes += e.msg->get_chain_length();
        }
        if (!m_drainPosted) m_drainPosted = post = true;
    }
    if (post) m_thread.run_loop().Post([self = shared_from_this()] { self->Drain(); });
}

bool Mailbox::PauseReceiving(std::function<void()> resume) {
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_waitingFrames < kMaxWaitingFrames && m_waitingBytes < kMaxWaitingBytes) return false;
    m_resume = std::move(resume);
    return true;
}

uint64_t Mailbox::Attach(async_socket_it *socket, async_socket_sink_it *sink, socket_ctx_t *remote) {
    Detach();
    m_socket = socket;
    m_sink = sink;
    m_sinkRefs = static_cast<ref_count_it *>(sink->query_interface(IID_ref_count));
    if (m_sinkRefs) m_sinkRefs->add_ref();
    m_remote = remote;
    m_remote->add_ref();
    return ++m_gen;
}

void Mailbox::Detach() {
    ++m_gen;
    m_connected = false;
    m_socket = nullptr;
    m_sink = nullptr;
    if (ref_count_it *refs = m_sinkRefs) {
        m_sinkRefs = nullptr;
        refs->release();
    }
    if (socket_ctx_t *remote = m_remote) {
        m_remote = nullptr;
        remote->release();
    }
}

void Mailbox::Drain() {
    for (int i = 0; i < kEventsPerTurn; ++i) {
        Event e;
        std::function<void()> resume;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            if (m_queue.empty()) {
                m_drainPosted = false;
                return;
            }
            e = m_queue.front();
            m_queue.pop_front();
            if (e.msg) {
                --m_waitingFrames;
                m_waitingBytes -= e.msg->get_chain_length();
                if (m_resume && m_waitingFrames <= kMaxWaitingFrames / 2 && m_waitingBytes <= kMaxWaitingBytes / 2)
                    resume.swap(m_resume);
            }
        }
        if (resume) resume();
        Dispatch(e);
    }
    m_thread.run_loop().Post([self = shared_from_this()] { self->Drain(); });
}

void Mailbox::Dispatch(Event &e) {
    if (e.gen != m_gen || !m_sink) {
        if (e.msg) e.msg->release();
        return;
    }
    // The sink and the remote context stay alive through the call even when the owner closes or
    // releases the socket inside it.
    async_socket_sink_it *sink = m_sink;
    async_socket_it *socket = m_socket;
    ref_count_it *refs = m_sinkRefs;
    socket_ctx_t *remote = m_remote;
    if (refs) refs->add_ref();
    remote->add_ref();
    switch (e.kind) {
    case Event::Kind::Connect:
        m_connected = e.result == 0;
        if (!m_connected) Detach(); // nothing follows a failed connect
        sink->on_connect(e.result, socket, &m_thread);
        break;
    case Event::Kind::Data:
        sink->on_data_indicate(e.msg, socket, remote);
        e.msg->release();
        break;
    case Event::Kind::Send:
        sink->on_send(e.result, socket);
        break;
    case Event::Kind::Close:
        Detach();
        sink->on_close(e.result, socket);
        break;
    }
    remote->release();
    if (refs) refs->release();
}

} // namespace tnx
