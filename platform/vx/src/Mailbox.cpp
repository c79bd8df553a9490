#include "Mailbox.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include "vx/async_socket_it.h"
#include "vx/vx.h"

namespace tnx {

namespace {
// Events handed over per turn of the owner's loop, so a busy socket does not starve it.
constexpr int kEventsPerTurn = 64;
// How long a send the owner wrote itself waits for another event to be reported with.
constexpr gint64 kHeldSendDelayUs = 1000;

// The doorbell's source: polls the eventfd; the mailbox is reached through a weak reference, as
// the mailbox may go on another thread while its loop is about to dispatch.
struct MailboxBellSource {
    GSource base;
    gpointer tag;
    int fd;
    std::weak_ptr<Mailbox> *box;
};

gboolean MailboxBellCheck(GSource *source) {
    auto *bell = reinterpret_cast<MailboxBellSource *>(source);
    return (g_source_query_unix_fd(source, bell->tag) & G_IO_IN) != 0;
}

void MailboxBellFinalize(GSource *source) {
    auto *bell = reinterpret_cast<MailboxBellSource *>(source);
    ::close(bell->fd);
    delete bell->box;
}
} // namespace

void DrainPoint::Reached() {
    if (left.fetch_sub(1) != 1) return;
    // Posted rather than called: the last marker may go with a mailbox released on the I/O thread.
    loop.Post(std::move(done));
    delete this;
}

std::shared_ptr<Mailbox> Mailbox::Create(const thread_wrapper_t &thread) {
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) return nullptr;
    static GSourceFuncs funcs = {nullptr, MailboxBellCheck, &Mailbox::OnBell, MailboxBellFinalize, nullptr, nullptr};
    auto box = std::make_shared<Mailbox>(thread);
    GSource *source = g_source_new(&funcs, sizeof(MailboxBellSource));
    auto *bell = reinterpret_cast<MailboxBellSource *>(source);
    bell->fd = fd;
    bell->box = new std::weak_ptr<Mailbox>(box);
    bell->tag = g_source_add_unix_fd(source, fd, G_IO_IN);
    // Default priority, as the run loop's own posts: beside timers and I/O, not behind them.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    // GLib takes the descriptor of a source that may not recurse out of the poll set for every
    // dispatch and puts it back after, waking the loop twice each time; the mailbox keeps its
    // callbacks from nesting itself (Drain).
    g_source_set_can_recurse(source, TRUE);
    box->m_bell = source;
    box->m_bellFd = fd;
    g_source_attach(source, thread.run_loop().context());
    return box;
}

Mailbox::~Mailbox() {
    for (Event &e : m_queue) {
        if (e.msg) e.msg->release();
        if (e.drain) e.drain->Reached(); // nothing behind it will be dispatched either
    }
    if (m_bell) {
        g_source_destroy(m_bell);
        g_source_unref(m_bell);
    }
}

gboolean Mailbox::OnBell(GSource *source, GSourceFunc, gpointer) {
    auto *bell = reinterpret_cast<MailboxBellSource *>(source);
    // Held sends are queued by the drain: the time set for them has done its part.
    g_source_set_ready_time(source, -1);
    uint64_t count = 0;
    // Cleared before the queue is looked at: a ring after this is for events this turn may miss.
    (void)!::read(bell->fd, &count, sizeof count);
    if (auto box = bell->box->lock()) box->Drain();
    return G_SOURCE_CONTINUE;
}

void Mailbox::Ring() {
    const uint64_t one = 1;
    // Only fails when the counter is about to overflow, which one pending ring cannot reach.
    (void)!::write(m_bellFd, &one, sizeof one);
}

void Mailbox::HoldWrittenSend() {
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_heldGen = m_gen;
        if (m_heldSends++ > 0) return;
    }
    g_source_set_ready_time(m_bell, g_get_monotonic_time() + kHeldSendDelayUs);
}

void Mailbox::QueueHeldSends() {
    for (; m_heldSends > 0; --m_heldSends)
        m_queue.push_back(Event{Event::Kind::Send, VX_OK, m_heldGen, nullptr});
}

void Mailbox::Push(const Event *events, size_t count) {
    bool ring = false;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        QueueHeldSends();
        for (size_t i = 0; i < count; ++i) {
            const Event &e = events[i];
            m_queue.push_back(e);
            if (e.msg) {
                ++m_waitingFrames;
                m_waitingBytes += e.msg->get_chain_length();
            }
        }
        if (count > 0 && !m_rung) m_rung = ring = true;
    }
    if (ring) Ring();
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
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_heldSends = 0; // nothing follows a close
    }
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
    // A loop run inside a callback (a modal dialog) hands over nothing more: the turn that is
    // running goes on with the queue once that callback returns, so callbacks never nest.
    if (m_draining) return;
    m_draining = true;
    struct DrainingScope {
        bool &flag;
        ~DrainingScope() { flag = false; }
    } scope{m_draining};
    for (int i = 0; i < kEventsPerTurn; ++i) {
        Event e;
        std::function<void()> resume;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            QueueHeldSends();
            if (m_queue.empty()) {
                m_rung = false;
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
    // More is waiting: the loop's other sources get their turn first.
    Ring();
}

void Mailbox::Dispatch(Event &e) {
    if (e.kind == Event::Kind::Marker) {
        // Whatever generation: the events queued before it have been handed over or dropped.
        e.drain->Reached();
        return;
    }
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
    case Event::Kind::Marker: // taken above
        break;
    }
    remote->release();
    if (refs) refs->release();
}

} // namespace tnx
