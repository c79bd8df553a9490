#include "Mailbox.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "Engine.h"
#include "FrameDecoder.h"
#include "Link.h"
#include "MailboxHub.h"
#include "vx/async_socket_it.h"
#include "vx/vx.h"

namespace tnx {

namespace {
// Events handed over per turn of the owner's loop, so a busy socket does not starve it.
constexpr int kEventsPerTurn = 64;
// What one read of the socket takes at most, and the reads per turn of the owner's loop (a long
// message takes several).
constexpr size_t kReadBufferSize = 64 * 1024;
constexpr int kReadsPerTurn = 16;
// Message bytes handed over per turn: a large message (a room's notice of a mass change) ends the turn, so the owner's
// other work runs between two of them; small ones still go many a turn.
constexpr size_t kHandedBytesPerTurn = 64 * 1024;
// Reads that emptied the socket this close together show a peer that streams.
constexpr gint64 kStreamGapUs = 1000;
} // namespace

void DrainPoint::Reached() {
    if (left.fetch_sub(1) != 1) return;
    // Posted rather than called: the last marker may go with a mailbox released on the I/O thread.
    loop.Post(std::move(done));
    delete this;
}

std::shared_ptr<Mailbox> Mailbox::Create(const thread_wrapper_t &thread) {
    std::shared_ptr<MailboxHub> hub = MailboxHub::For(thread.run_loop().context());
    if (!hub) return nullptr;
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) return nullptr;
    auto box = std::make_shared<Mailbox>(thread);
    box->m_hub = std::move(hub);
    box->m_bellFd = fd;
    box->m_bellToken = box->m_hub->Watch(fd, box, false);
    if (box->m_bellToken == 0) return nullptr;
    return box;
}

Mailbox::~Mailbox() {
    for (const Received &r : m_received)
        if (r.msg) r.msg->release();
    if (m_view) m_view->release();
    if (m_frameTimer) {
        g_source_destroy(m_frameTimer);
        g_source_unref(m_frameTimer);
    }
    // What was taken from the queue comes before what is still in it.
    for (std::deque<Event> *events : {&m_taken, &m_queue})
        for (Event &e : *events) {
            if (e.msg) e.msg->release();
            if (e.drain) e.drain->Reached(); // nothing behind it will be dispatched either
        }
    if (m_socketToken) m_hub->Unwatch(m_socketToken, m_socketFd);
    if (m_bellToken) m_hub->Unwatch(m_bellToken, m_bellFd);
    if (m_bellFd >= 0) ::close(m_bellFd);
}

void Mailbox::Ready(bool socket) {
    if (socket) {
        if (m_socketToken && !m_socketMuted) m_socketReady = true;
        return;
    }
    uint64_t count = 0;
    // Cleared before the queue is looked at: a ring after this is for events this turn may miss.
    (void)!::read(m_bellFd, &count, sizeof count);
}

void Mailbox::Turn() {
    Drain();
    // The answers the callbacks of this turn sent go out now, not after the loop's other mailboxes.
    FlushOwnerWrites();
}

void Mailbox::Ring() {
    const uint64_t one = 1;
    // Only fails when the counter is about to overflow, which one pending ring cannot reach.
    (void)!::write(m_bellFd, &one, sizeof one);
}

void Mailbox::OwnerWrote() {
    m_hub->OwnerWrote();
    if (!m_ownerWrote.exchange(true, std::memory_order_relaxed)) m_hub->FlushBeforeSleep(weak_from_this());
}

void Mailbox::FlushOwnerWrites() {
    if (!m_ownerWrote.load(std::memory_order_relaxed)) return; // the loop's thread alone sets and clears it
    m_ownerWrote.store(false, std::memory_order_relaxed);
    if (auto link = m_link.lock()) link->FlushGathered();
}

bool Mailbox::OnLoopThread() const { return m_hub->LoopThread() == std::this_thread::get_id(); }

void Mailbox::GatherInput() {
    if (m_socketToken) m_hub->Gather(m_socketToken);
}

void Mailbox::HoldWrittenSends(uint32_t count) {
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_heldGen = m_gen;
        const bool first = m_heldSends == 0;
        m_heldSends += count;
        m_posted.store(true, std::memory_order_release);
        if (!first) return;
    }
    // Handed over on the loop's next turn (the loop's thread) or rung for (another thread).
    if (m_hub->LoopThread() != std::this_thread::get_id())
        Ring();
    else
        m_hub->Wake(weak_from_this());
}

void Mailbox::TakeQueuedLocked() {
    m_posted.store(false, std::memory_order_relaxed);
    QueueHeldSends();
    if (m_taken.empty()) {
        m_taken.swap(m_queue);
    } else {
        m_taken.insert(m_taken.end(), m_queue.begin(), m_queue.end());
        m_queue.clear();
    }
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
        m_queue.insert(m_queue.end(), events, events + count);
        if (count > 0) m_posted.store(true, std::memory_order_release);
        if (count > 0 && !m_rung) m_rung = ring = true;
    }
    if (ring) Ring();
}

uint64_t Mailbox::Attach(async_socket_it *socket, async_socket_sink_it *sink, socket_ctx_t *remote,
                         std::weak_ptr<Link> link) {
    Detach();
    m_link = std::move(link);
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
    StopReading();
    m_link.reset();
    for (const Received &r : m_received)
        if (r.msg) r.msg->release();
    m_received.clear();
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
    if (m_draining) {
        MuteSocket();
        return;
    }
    m_draining = true;
    struct DrainingScope {
        Mailbox &box;
        ~DrainingScope() {
            box.m_draining = false;
            box.UnmuteSocket();
            // Sends held while a callback ran a loop of its own are reported on the next turn.
            if (box.m_posted.load(std::memory_order_acquire)) box.m_hub->Wake(box.weak_from_this());
        }
    } scope{*this};
    int reads = 0;
    size_t handed = 0;
    for (int i = 0; i < kEventsPerTurn && handed < kHandedBytesPerTurn;) {
        // The queue is taken whole, under one lock, when what was taken before is handed over or
        // more has come since (so a send reported meanwhile still goes before what is read after it).
        if (m_taken.empty() || m_posted.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> g(m_mutex);
            TakeQueuedLocked();
            if (m_taken.empty() && m_received.empty() && !(m_socketToken && m_socketReady)) {
                m_rung = false;
                // Nothing read is waiting to be handed over (a message still shown from the buffer was given
                // bytes of its own): an idle link holds no read buffer, the next read takes one again (the one the
                // loop keeps, when it has one). A thousand quiet rooms would otherwise each keep the pages their
                // largest read reached.
                if (m_readBuf) m_hub->KeepReadBuffer(std::move(m_readBuf));
                return;
            }
        }
        // What was read here goes before the link's close, the sends reported before it and
        // the connect that came before it go first.
        const bool first = !m_taken.empty() && (m_received.empty() || m_taken.front().kind == Event::Kind::Send ||
                                                m_taken.front().kind == Event::Kind::Connect);
        if (first) {
            Event e = m_taken.front();
            m_taken.pop_front();
            Dispatch(e);
            ++i;
        } else if (!m_received.empty()) {
            const Received r = m_received.front();
            m_received.pop_front();
            Event data{Event::Kind::Data, VX_OK, m_gen, r.msg ? r.msg : Show(r)};
            if (!data.msg) {
                EndReading(VX_ERR_SOCKET_CLOSED); // no memory for it: the link fails rather than lose a message
                continue;
            }
            handed += data.msg->get_chain_length(); // before the sink's call, which releases the message
            Dispatch(data);
            if (!r.msg) TakeBackView();
            ++i;
        } else if (++reads > kReadsPerTurn) {
            break;
        } else {
            ReadSocket();
        }
    }
    // More is waiting: the loop's other sources get their turn first. This is the loop's own thread: the hub
    // hands the rest over on the loop's next turn, without the doorbell's write and read.
    m_hub->Wake(weak_from_this());
}

void Mailbox::StartReading() {
    auto link = m_link.lock();
    const int fd = link ? link->OwnerReadFd() : -1;
    if (fd < 0) return; // closed already: its end is on the way
    m_decoder = std::make_unique<FrameDecoder>(link->Settings().maxPayload);
    m_partialFrameLimitMs = link->Settings().partialFrameLimitMs;
    m_socketFd = fd;
    m_socketToken = m_hub->Watch(fd, weak_from_this(), true);
    m_socketMuted = false;
    m_socketReady = true; // what came before the watch is read at once
}

msg_db_t *Mailbox::Show(const Received &r) {
    if (!m_view) m_view = msg_db_t::new_view();
    if (!m_view) {
        msg_db_t *copy = msg_db_t::new_instance(r.len);
        if (copy) copy->write(r.data, r.len);
        return copy;
    }
    m_view->show(r.data, r.len);
    m_view->add_ref(); // the event's, released once the sink has seen it
    return m_view;
}

void Mailbox::TakeBackView() {
    if (!m_view || (m_view->get_ref_count() == 1 && !m_view->get_next())) return;
    // The sink kept a reference (its bytes are about to be read over: it gets a copy of its own) or chained a
    // block of its own to it (freed with it, as with any message handed over).
    if (m_view->get_ref_count() > 1) m_view->own_bytes();
    m_view->release();
    m_view = nullptr;
}

void Mailbox::StopReading() {
    if (m_socketToken) {
        m_hub->Unwatch(m_socketToken, m_socketFd);
        m_socketToken = 0;
        m_socketFd = -1;
    }
    m_socketReady = false;
    m_socketMuted = false;
    if (m_frameTimer) {
        g_source_destroy(m_frameTimer);
        g_source_unref(m_frameTimer);
        m_frameTimer = nullptr;
    }
    m_decoder.reset();
}

bool Mailbox::ReadSocket() {
    auto link = m_link.lock();
    if (!link) {
        StopReading();
        return false;
    }
    // Left uncleared: a read writes before anything reads it, so only the pages a read reaches are touched.
    if (!m_readBuf) m_readBuf = m_hub->TakeReadBuffer();
    if (!m_readBuf) m_readBuf.reset(new uint8_t[kReadBufferSize]);
    bool more = false;
    const ssize_t n = link->ReadNow(m_readBuf.get(), kReadBufferSize, more);
    if (n > 0) {
        // A short read emptied the socket: the next poll says when more comes.
        if (!more && size_t(n) < kReadBufferSize) {
            m_socketReady = false;
            SocketEmptied();
        }
        // A message that lies whole in this read is handed over from the buffer itself (no read is made while one
        // waits); only one that spans reads is copied out.
        const auto st = m_decoder->Feed(
            m_readBuf.get(), size_t(n),
            [this](msg_db_t *msg) {
                m_received.push_back(Received{msg, nullptr, 0});
            },
            [this](const uint8_t *data, uint32_t len) {
                m_received.push_back(Received{nullptr, data, len});
            });
        if (st != FrameDecoder::Status::Ok) {
            EndReading(st == FrameDecoder::Status::Oversize ? VX_ERR_BAD_FRAME : VX_ERR_SOCKET_CLOSED);
            return false;
        }
        if (m_decoder->MidFrame()) WatchPartialFrame();
        return true;
    }
    if (n == 0) {
        EndReading(m_decoder->MidFrame() ? VX_ERR_BAD_FRAME : VX_ERR_CLOSED_NORMALLY);
        return false;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        m_socketReady = false;
        SocketEmptied(); // after a read that filled the buffer (or, over TLS, ended inside a record)
        return false;
    }
    if (errno == EBADF) {
        // The link has closed the socket itself and reports its own end.
        StopReading();
        return false;
    }
    EndReading(VX_ERR_SOCKET_CLOSED);
    return false;
}

void Mailbox::SocketEmptied() {
    // Emptied twice in a short while: the peer streams, and its next bytes are worth a moment's wait before the
    // loop sleeps. (A room's lone answer is not: a thousand of them in a wave would keep the loop spinning between
    // them.)
    const gint64 now = g_get_monotonic_time();
    if (now - m_lastEmptiedUs < kStreamGapUs) m_hub->PeerStreaming();
    m_lastEmptiedUs = now;
}

void Mailbox::EndReading(int result) {
    StopReading();
    if (auto link = m_link.lock()) Engine::Instance().Post([link, result] { link->OwnerReadEnded(result); });
}

void Mailbox::WatchPartialFrame() {
    m_lastBytesUs = g_get_monotonic_time();
    if (!m_frameTimer) ArmFrameTimer(); // moved on when it fires, not on every read
}

void Mailbox::ArmFrameTimer() {
    const gint64 dueUs = m_lastBytesUs + gint64(m_partialFrameLimitMs) * 1000;
    const gint64 inMs = std::max<gint64>(0, (dueUs - g_get_monotonic_time() + 999) / 1000);
    m_frameTimer = g_timeout_source_new(guint(inMs));
    g_source_set_callback(m_frameTimer, &Mailbox::OnPartialFrameTimer, new std::weak_ptr<Mailbox>(weak_from_this()),
                          [](gpointer p) { delete static_cast<std::weak_ptr<Mailbox> *>(p); });
    g_source_attach(m_frameTimer, Context());
}

gboolean Mailbox::OnPartialFrameTimer(gpointer data) {
    auto box = static_cast<std::weak_ptr<Mailbox> *>(data)->lock();
    if (!box || !box->m_frameTimer) return G_SOURCE_REMOVE;
    GSource *timer = box->m_frameTimer;
    box->m_frameTimer = nullptr;
    g_source_unref(timer); // the loop keeps it alive through this call
    if (!box->m_socketToken || !box->m_decoder || !box->m_decoder->MidFrame()) return G_SOURCE_REMOVE;
    const gint64 now = g_get_monotonic_time();
    const gint64 last = box->m_lastBytesUs;
    if (!box->m_received.empty()) {
        // The owner is behind, so the socket is not read: the peer is held back, not silent.
        box->m_lastBytesUs = now;
    } else if (now - last >= gint64(box->m_partialFrameLimitMs) * 1000) {
        box->EndReading(VX_ERR_FRAME_TIMEOUT);
        return G_SOURCE_REMOVE;
    }
    box->ArmFrameTimer();
    return G_SOURCE_REMOVE;
}

void Mailbox::MuteSocket() {
    if (!m_socketToken || m_socketMuted) return;
    m_hub->Listen(m_socketToken, m_socketFd, false);
    m_socketMuted = true;
}

void Mailbox::UnmuteSocket() {
    if (!m_socketToken || !m_socketMuted) return;
    m_hub->Listen(m_socketToken, m_socketFd, true);
    m_socketMuted = false;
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
        if (!m_connected)
            Detach(); // nothing follows a failed connect
        else
            StartReading();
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
