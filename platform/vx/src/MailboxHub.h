#pragma once
// The doorbells and owner-read sockets of every mailbox of one GLib context, watched through one
// epoll descriptor by one source of that context.
//
// A source per mailbox put two descriptors per link into the loop's poll set and two callbacks per
// link (prepare, check) into every turn of the loop: with a thousand idle links, the poll over two
// thousand descriptors and the two thousand callbacks were most of what the idle loop cost, though
// nothing was ready. Here a turn costs one descriptor and one callback whatever the number of links;
// only the mailboxes with something ready (a ring, bytes on the socket, sends to report, frames
// gathered by the owner) are visited.
//
// With one link (its doorbell and its socket) and nothing muted, the loop polls those descriptors itself instead of
// the epoll descriptor: a wake-up then costs the loop one poll, not a poll and the epoll_wait that asks which of
// them woke it. The epoll descriptor, out of the loop's poll set meanwhile, watches everything all the same (the spin
// before a sleep asks it), and the loop goes back to polling it before its next sleep once a second link is watched
// or a socket is muted.
//
// The hub lives while a mailbox of its context does. Registration is from any thread; what a mailbox
// asks to be visited for (Flush, Wake) is from the loop's thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <glib.h>
#include <sys/epoll.h>

#include "SpinGovernor.h"

namespace tnx {

class Mailbox;

class MailboxHub {
public:
    // The hub of that context, made with its source on first use; null when no epoll descriptor
    // can be made.
    static std::shared_ptr<MailboxHub> For(GMainContext *context);
    ~MailboxHub();
    MailboxHub(const MailboxHub &) = delete;
    MailboxHub &operator=(const MailboxHub &) = delete;

    // Any thread. Watches fd for input on behalf of box; the token names the watch.
    uint64_t Watch(int fd, std::weak_ptr<Mailbox> box, bool socket);
    // Any thread. Listening (true) or not to a watch's descriptor; the watch itself stays.
    void Listen(uint64_t token, int fd, bool on);
    // Any thread. The watch ends; its descriptor is still open.
    void Unwatch(uint64_t token, int fd);

    // The loop's thread: what comes on the watch's descriptor may wait: it is left out of the loop's wait until the
    // gathering window ends (kGatherUs after the first descriptor the window took; those taken while it is open end
    // with it), then read with everything else that came meanwhile. A link's owner asks this of a request whose
    // answer is not awaited at once (a quiet room's presence report, with the answers of every room asked in that
    // round): answers that come one after another then cost the loop one wake-up a window, not one each. A
    // descriptor with nothing come by the window's end stays out for the next window, until kGatherLongestUs after
    // it was taken: the answers of a round that a busy machine spreads over longer are still read a window's worth
    // at a time. Nothing is lost or reordered, and nothing waits longer than a window; other descriptors are read
    // as soon as ever.
    void Gather(uint64_t token);
    static constexpr int64_t kGatherUs = 50000;
    static constexpr int64_t kGatherLongestUs = 1000000;
    // The loop's thread: the mailbox's gathered frames are written before the loop sleeps.
    void FlushBeforeSleep(std::weak_ptr<Mailbox> box);
    // Any thread: the mailbox is handed what waits on the loop's next turn (its own thread) or
    // woken for it (another thread).
    void Wake(std::weak_ptr<Mailbox> box);
    // The thread that last prepared the loop's poll.
    std::thread::id LoopThread() const { return m_loopThread.load(std::memory_order_relaxed); }
    // The loop's thread: a read of this turn took every byte of a socket whose peer streams (Mailbox).
    // The loop then looks for what comes next for a moment before it sleeps, no longer than a sleep and
    // a wake-up would cost it (kStreamSpinNs): a stream whose next bytes come that soon does not put the
    // loop to sleep and wake it for each piece, and one whose pieces come further apart is read in
    // larger pieces anyway, which a longer spin would only pay for with processor time.
    void PeerStreaming() { m_streaming = true; }
    // Any thread: an owner wrote a message to its socket. When the owners wrote a few (kAnswerSpinWrites at
    // most) since the loop last looked, it looks for the answer for a while before it sleeps, as long as that
    // pays (SpinGovernor, the I/O thread's rule): a request's answer that comes within the spin saves the
    // loop's thread its wake-up and the round trip the wake-up's delay. A batch of more is a stream, whose
    // answers come back in pieces that the loop reads whole whenever it wakes: it sleeps at once.
    void OwnerWrote() { m_ownerWrites.fetch_add(1, std::memory_order_relaxed); }
    static constexpr int kAnswerSpinWrites = 4;
    // The loop's thread: the read buffer a mailbox gave back once it had nothing read left to hand over, kept for the
    // next read of any of the loop's mailboxes (all take buffers of one size), so that a link whose peer streams does
    // not free and allocate one on every wake-up; the loop keeps one, an idle link none. Null when none is kept.
    std::unique_ptr<uint8_t[]> TakeReadBuffer() { return std::move(m_spareReadBuffer); }
    void KeepReadBuffer(std::unique_ptr<uint8_t[]> buffer) {
        if (!m_spareReadBuffer) m_spareReadBuffer = std::move(buffer);
    }
    static constexpr int64_t kStreamSpinNs = 8000;
    // Ready descriptors taken per epoll_wait; a turn takes each ready one once, a batch at a time.
    static constexpr int kEventsPerWait = 256;
    // At most this many watches, all listening, are polled by the loop itself.
    static constexpr size_t kDirectWatches = 2;

private:
    explicit MailboxHub(GMainContext *context, int epollFd);
    static gboolean Prepare(GSource *source, gint *timeoutMs);
    static gboolean Check(GSource *source);
    static gboolean Dispatch(GSource *source, GSourceFunc, gpointer);
    bool HasWork();
    void Run();
    // The loop's thread, about to sleep: polls the descriptors for at most the governor's budget;
    // true when something became ready (or was asked for) meanwhile. What the poll that ended the spin
    // found is the first batch of the turn that follows (m_spun), not asked of epoll again.
    bool SpinBeforeSleep(SpinGovernor &governor);
    // The loop's thread, before it sleeps: what the loop polls follows the watches (the epoll descriptor, or the few
    // watched descriptors themselves).
    void FollowWatches();
    // Under m_mutex: the watches changed; a loop asleep on the watched descriptors themselves is woken to follow.
    bool WatchesChangedLocked();
    // The loop's thread: once the gathering window is over, its descriptors are handed back to epoll; true when it
    // was. Those that epoll then does not report ready, taken less than kGatherLongestUs ago, are left out again for
    // the next window (RegatherUnanswered, after the turn asked epoll): no descriptor is asked twice.
    bool EndGatheringIfDue(gint64 nowUs);
    void RegatherUnanswered(gint64 nowUs);

    struct Watched {
        std::weak_ptr<Mailbox> box;
        int fd = -1;
        bool socket = false;
        bool listening = true;
        bool gathered = false;   // left out until the gathering window ends
        bool unanswered = false; // handed back at a window's end, not reported ready since
    };
    // Under m_mutex: what epoll waits for on a watch's descriptor.
    static uint32_t EventsOf(const Watched &w) { return w.listening && !w.gathered ? EPOLLIN : 0; }
    // Under m_mutex: what epoll waits for on the watch's descriptor becomes events.
    void SetEventsLocked(uint64_t token, int fd, uint32_t events);
    // Under m_mutex: the watch is left out of epoll's wait (gathered) or handed back to it.
    void SetGatheredLocked(uint64_t token, Watched &w, bool gathered);
    // A descriptor the loop polls itself.
    struct Direct {
        uint64_t token;
        int fd;
        gpointer tag;
    };

    GMainContext *m_context;
    int m_epollFd;
    GSource *m_source = nullptr;
    gpointer m_tag = nullptr; // the epoll descriptor in the loop's poll set, while the loop polls it
    std::atomic<std::thread::id> m_loopThread{};

    std::mutex m_mutex;
    uint64_t m_nextToken = 0;
    std::unordered_map<uint64_t, Watched> m_watched;
    std::vector<std::weak_ptr<Mailbox>> m_woken;   // sends held or events left for the next turn
    bool m_direct = false;                         // under m_mutex: the loop polls the watched descriptors themselves
    std::atomic<bool> m_changed{false};            // the watches changed since the loop last followed them
    std::vector<Direct> m_directFds;               // the loop's thread only: what it polls itself, with their tags
    std::vector<std::weak_ptr<Mailbox>> m_flushes; // the loop's thread only
    std::vector<std::shared_ptr<Mailbox>> m_ready; // the loop's thread only: the mailboxes of a turn, between turns
    bool m_running = false;                        // the loop's thread only: a turn is running
    bool m_streaming = false;                      // the loop's thread only: since it last prepared its poll
    std::atomic<int> m_ownerWrites{0};             // messages written since the loop last prepared its poll
    SpinGovernor m_answerSpin;                     // the loop's thread only: after an owner wrote
    // The loop's thread only: while a peer streams, and only while the thread shares its core with other work.
    SpinGovernor m_streamSpin{kStreamSpinNs, SpinGovernor::When::Contended};
    std::unique_ptr<uint8_t[]> m_spareReadBuffer; // the loop's thread only
    epoll_event m_spun[kEventsPerWait];           // the loop's thread only: found by the last spin
    int m_spunCount = 0;                          // of m_spun, until the turn after the spin takes them
    struct Gathered {
        uint64_t token;
        int fd;
        gint64 sinceUs;
    };
    std::vector<Gathered> m_gathered;             // the loop's thread only: the watches left out meanwhile
    std::vector<Gathered> m_handedBack;           // the loop's thread only: at the window that just ended
    gint64 m_gatherEndUs = 0;                     // the loop's thread only: when the window ends (0: none open)
};

} // namespace tnx
