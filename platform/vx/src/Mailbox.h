#pragma once
// The owner's side of a socket: the events the I/O thread reports, queued and handed to the
// owner's run loop in order, the messages read from the open socket on the owner's thread itself,
// and the state only the owner's thread touches (sink, generation, connected). An event of an older generation (the
// owner closed or released the socket since) is dropped, so no callback ever follows a close.
//
// The events reach the owner's loop through a doorbell of the mailbox's own: an eventfd watched,
// with the socket the owner reads, by the hub of the loop's GLib context (MailboxHub.h). The I/O thread rings it,
// without touching the context, when the queue was empty; one dispatch hands over what has queued since. (A source
// attached per event costs an allocation each, and GLib wakes the loop while holding the context's lock, on which the
// woken thread then blocks.)

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <glib.h>

#include "FrameDecoder.h"
#include "vx/async_socket_sink_it.h"
#include "vx/thread_wrapper_t.h"

namespace tnx {

class async_socket_it;
class Link;
class MailboxHub;

// A drain point (vx_sync) on its way through the mailboxes of one loop: one marker in each, plus
// one held by the I/O thread while it places them. Whoever counts the last one down posts done to
// the loop and frees the point.
struct DrainPoint {
    DrainPoint(const Pmx::RunLoop &l, std::function<void()> fn) : loop(l), done(std::move(fn)) {}
    // Any thread: one marker was dispatched or dropped with its mailbox.
    void Reached();

    std::atomic<int> left{1};
    Pmx::RunLoop loop;
    std::function<void()> done;
};

struct Event {
    enum class Kind : uint8_t { Connect, Data, Send, Close, Marker };
    Kind kind;
    int result;
    uint64_t gen;
    msg_db_t *msg;               // Data only; owned by the event
    DrainPoint *drain = nullptr; // Marker only
};

class Mailbox : public std::enable_shared_from_this<Mailbox> {
public:
    // A mailbox delivering to the thread's run loop; null when no doorbell can be made (out of
    // descriptors).
    static std::shared_ptr<Mailbox> Create(const thread_wrapper_t &thread);
    explicit Mailbox(const thread_wrapper_t &thread) : m_thread(thread) {}
    ~Mailbox();
    Mailbox(const Mailbox &) = delete;
    Mailbox &operator=(const Mailbox &) = delete;

    // Any thread. The owner's thread is woken once for the events given together.
    void Push(const Event &e) { Push(&e, 1); }
    void Push(const Event *events, size_t count);
    // While the link's write lock is held: sends the owner's thread wrote straight to the socket.
    // Reported with the next events given to the mailbox, or on the loop's next turn, before it
    // sleeps: not from inside the send, and without a timer (arming and cancelling one for every
    // request cost the owner's thread more than the turn).
    void HoldWrittenSends(uint32_t count);
    // The owner's thread: its link wrote or gathered a frame in this turn of the loop. Then (only
    // then, so that an idle socket costs the loop's turns nothing) what it gathered is written
    // (Link::Gather) as the loop goes to sleep and after the mailbox's callbacks of a turn.
    void OwnerWrote();
    void FlushOwnerWrites();
    // The owner's thread (the loop's), before a request whose answer may wait: the socket's next bytes may be read
    // up to a gathering window late (MailboxHub::Gather), with what other links' peers sent meanwhile.
    void GatherInput();
    // Whether the calling thread is the one that turns the mailbox's loop (the last to prepare its poll).
    bool OnLoopThread() const;
    // The hub (the loop's thread): the doorbell (socket false) or the socket is ready; then the
    // mailbox's turn, which hands over what waits.
    void Ready(bool socket);
    void Turn();

    // Owner thread. Attach starts a generation (returned) with a reference on the sink (when it
    // answers IID_ref_count) and on the remote context; Detach ends it.
    uint64_t Attach(async_socket_it *socket, async_socket_sink_it *sink, socket_ctx_t *remote,
                    std::weak_ptr<Link> link);
    void Detach();
    bool Connected() const { return m_connected; }
    // Owner thread: a message of the peer has begun (its length or its bytes) and has not all arrived.
    bool ReceivingMessage() const { return m_decoder && m_decoder->MidFrame(); }
    // The loop the events go to (any thread).
    GMainContext *Context() const { return m_thread.run_loop().context(); }

    // Bytes accepted by send() and not yet written (owner adds, I/O thread subtracts).
    std::atomic<uint64_t> queuedBytes{0};

private:
    struct Received {
        msg_db_t *msg;
        const uint8_t *data;
        uint32_t len;
    };

    void Ring();
    // Under m_mutex: the held sends join the queue, behind what is in it.
    void QueueHeldSends();
    // Under m_mutex, the loop's thread: the queue (with the held sends) moves behind what was taken before.
    void TakeQueuedLocked();
    void Drain();
    void Dispatch(Event &e);

    // Reading an open link's socket on this thread, from its connect on: the socket is watched
    // by the doorbell's source; what a read brings is decoded here and handed over with the
    // mailbox's events. No read is made while decoded messages still wait, and a turn of the loop
    // hands over at most 64 events, ends after the message that brings what it handed to 64 KiB and
    // makes at most 16 reads, so a busy socket neither starves the loop nor queues more than a
    // buffer's worth here (the kernel and the peer hold the rest), and the loop turns between two
    // large messages that came together.
    void StartReading();
    // A message in the read buffer, shown to the sink without a copy (a reference for the event); null without
    // the memory for it. Once the sink has seen it, the view is made ready for the next.
    msg_db_t *Show(const Received &r);
    void TakeBackView();
    void StopReading();
    // Reads once; false when nothing more can be read now.
    bool ReadSocket();
    // A read took all the socket held (or found nothing after a read that did not).
    void SocketEmptied();
    // The read ended (end of stream, error, broken or stalled frame): the link fails with result.
    void EndReading(int result);
    // A message under way must go on within the link's partial-frame limit.
    void WatchPartialFrame();
    void ArmFrameTimer();
    static gboolean OnPartialFrameTimer(gpointer data);
    // While a callback runs a loop of its own, the socket is left out of the poll set, or that loop
    // would wake for it again and again.
    void MuteSocket();
    void UnmuteSocket();

    thread_wrapper_t m_thread;
    std::shared_ptr<MailboxHub> m_hub;
    int m_bellFd = -1;
    uint64_t m_bellToken = 0;
    std::mutex m_mutex;
    std::deque<Event> m_queue;
    bool m_rung = false;      // the doorbell was rung for what is queued
    uint32_t m_heldSends = 0; // written by the owner, not yet queued
    uint64_t m_heldGen = 0;
    std::atomic<bool> m_ownerWrote{false};
    // Set with every event or held send given to the mailbox, cleared when the queue is taken: a turn looks at the
    // queue again only when something came.
    std::atomic<bool> m_posted{false};

    // Owner thread only.
    uint64_t m_gen = 0;
    async_socket_it *m_socket = nullptr;
    async_socket_sink_it *m_sink = nullptr;
    ref_count_it *m_sinkRefs = nullptr;
    socket_ctx_t *m_remote = nullptr;
    bool m_connected = false;
    bool m_draining = false;
    std::deque<Event> m_taken; // taken from the queue, not yet handed over
    std::weak_ptr<Link> m_link;
    uint64_t m_socketToken = 0; // the socket's watch in the hub, while reading
    int m_socketFd = -1;
    bool m_socketReady = false; // the last poll found it readable (or broken)
    bool m_socketMuted = false;
    std::unique_ptr<FrameDecoder> m_decoder;
    std::unique_ptr<uint8_t[]> m_readBuf;
    // Decoded, not yet handed over: a message of its own (one that spanned reads), or the place of one in the read
    // buffer, which is read over only once none is left.
    std::deque<Received> m_received;
    msg_db_t *m_view = nullptr; // shows the sink a message in the read buffer
    uint32_t m_partialFrameLimitMs = 0;
    gint64 m_lastBytesUs = 0; // of a read that left a message under way
    gint64 m_lastEmptiedUs = G_MININT64 / 2; // of the last read that took all the socket held
    GSource *m_frameTimer = nullptr;
};

} // namespace tnx
