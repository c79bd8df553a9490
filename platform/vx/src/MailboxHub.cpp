#include "MailboxHub.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <unordered_set>

#include "Mailbox.h"

namespace tnx {

namespace {
struct HubSource {
    GSource base;
    std::weak_ptr<MailboxHub> *hub;
};

std::mutex g_hubsMutex;
std::map<GMainContext *, std::weak_ptr<MailboxHub>> &Hubs() {
    static auto *hubs = new std::map<GMainContext *, std::weak_ptr<MailboxHub>>;
    return *hubs;
}

std::shared_ptr<MailboxHub> HubOf(GSource *source) { return reinterpret_cast<HubSource *>(source)->hub->lock(); }

} // namespace

std::shared_ptr<MailboxHub> MailboxHub::For(GMainContext *context) {
    std::lock_guard<std::mutex> g(g_hubsMutex);
    auto &hubs = Hubs();
    if (auto it = hubs.find(context); it != hubs.end())
        if (auto hub = it->second.lock()) return hub;
    const int fd = ::epoll_create1(EPOLL_CLOEXEC);
    if (fd < 0) return nullptr;
    std::shared_ptr<MailboxHub> hub(new MailboxHub(context, fd));
    static GSourceFuncs funcs = {&MailboxHub::Prepare,
                                 &MailboxHub::Check,
                                 &MailboxHub::Dispatch,
                                 [](GSource *s) { delete reinterpret_cast<HubSource *>(s)->hub; },
                                 nullptr,
                                 nullptr};
    GSource *source = g_source_new(&funcs, sizeof(HubSource));
    reinterpret_cast<HubSource *>(source)->hub = new std::weak_ptr<MailboxHub>(hub);
    hub->m_tag = g_source_add_unix_fd(source, fd, G_IO_IN);
    // Default priority, as the run loop's own posts: beside timers and I/O, not behind them.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    // A callback that runs a loop of its own (a modal dialog) still gets the other mailboxes' events.
    g_source_set_can_recurse(source, TRUE);
    hub->m_source = source;
    g_source_attach(source, context);
    hubs[context] = hub;
    return hub;
}

MailboxHub::MailboxHub(GMainContext *context, int epollFd) : m_context(context), m_epollFd(epollFd) {}

MailboxHub::~MailboxHub() {
    {
        std::lock_guard<std::mutex> g(g_hubsMutex);
        auto &hubs = Hubs();
        if (auto it = hubs.find(m_context); it != hubs.end() && it->second.expired()) hubs.erase(it);
    }
    if (m_source) {
        g_source_destroy(m_source);
        g_source_unref(m_source);
    }
    ::close(m_epollFd);
}

uint64_t MailboxHub::Watch(int fd, std::weak_ptr<Mailbox> box, bool socket) {
    uint64_t token = 0;
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        token = ++m_nextToken;
        m_watched[token] = Watched{std::move(box), fd, socket, true};
        wake = WatchesChangedLocked();
    }
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = token;
    if (::epoll_ctl(m_epollFd, EPOLL_CTL_ADD, fd, &ev) != 0) {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            m_watched.erase(token);
            wake = WatchesChangedLocked() || wake;
        }
        if (wake) g_main_context_wakeup(m_context);
        return 0;
    }
    if (wake) g_main_context_wakeup(m_context);
    return token;
}

void MailboxHub::Listen(uint64_t token, int fd, bool on) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_watched.find(token);
        const bool changed = it != m_watched.end() && it->second.listening != on;
        if (changed) {
            it->second.listening = on;
            wake = WatchesChangedLocked();
        }
        // Under the lock: the end of a gathering window changes the same descriptor's events.
        if (changed || it == m_watched.end())
            SetEventsLocked(token, fd, it != m_watched.end() ? EventsOf(it->second) : (on ? EPOLLIN : 0));
    }
    if (wake) g_main_context_wakeup(m_context);
}

void MailboxHub::Gather(uint64_t token) {
    if (LoopThread() != std::this_thread::get_id()) return; // the window is the loop's own
    {
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_watched.find(token);
        if (it == m_watched.end() || it->second.gathered) return;
        SetGatheredLocked(token, it->second, true);
        m_gathered.push_back(Gathered{token, it->second.fd, g_get_monotonic_time()});
    }
    if (m_gatherEndUs == 0) m_gatherEndUs = m_gathered.back().sinceUs + kGatherUs;
}

bool MailboxHub::EndGatheringIfDue(gint64 nowUs) {
    if (m_gatherEndUs == 0 || nowUs < m_gatherEndUs) return false;
    m_gatherEndUs = 0;
    m_handedBack.clear();
    for (const Gathered &gathered : m_gathered) {
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_watched.find(gathered.token);
        if (it == m_watched.end()) continue; // unwatched meanwhile
        SetGatheredLocked(gathered.token, it->second, false);
        if (!it->second.listening) continue;
        if (nowUs - gathered.sinceUs < kGatherLongestUs) {
            it->second.unanswered = true;
            m_handedBack.push_back(gathered);
        }
    }
    m_gathered.clear();
    return true;
}

void MailboxHub::RegatherUnanswered(gint64 nowUs) {
    for (const Gathered &gathered : m_handedBack) {
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_watched.find(gathered.token);
        if (it == m_watched.end() || !it->second.unanswered) continue;
        it->second.unanswered = false;
        if (it->second.gathered || !it->second.listening) continue;
        // Nothing came to it: it waits for the next window. (What comes between epoll's answer and this is read
        // then, at most a window later.)
        SetGatheredLocked(gathered.token, it->second, true);
        m_gathered.push_back(gathered);
    }
    m_handedBack.clear();
    if (!m_gathered.empty() && m_gatherEndUs == 0) m_gatherEndUs = nowUs + kGatherUs;
}

void MailboxHub::SetEventsLocked(uint64_t token, int fd, uint32_t events) {
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = token;
    ::epoll_ctl(m_epollFd, EPOLL_CTL_MOD, fd, &ev);
}

void MailboxHub::SetGatheredLocked(uint64_t token, Watched &w, bool gathered) {
    w.gathered = gathered;
    // Only a loop that may poll the few watched descriptors itself has to follow (it polls epoll meanwhile).
    if (m_watched.size() <= kDirectWatches) WatchesChangedLocked();
    // Level-triggered: what came while it was left out makes the descriptor ready as soon as it is handed back.
    if (w.listening) SetEventsLocked(token, w.fd, EventsOf(w));
}

void MailboxHub::Unwatch(uint64_t token, int fd) {
    ::epoll_ctl(m_epollFd, EPOLL_CTL_DEL, fd, nullptr);
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_watched.erase(token) > 0) wake = WatchesChangedLocked();
    }
    if (wake) g_main_context_wakeup(m_context);
}

bool MailboxHub::WatchesChangedLocked() {
    m_changed.store(true, std::memory_order_release);
    // A loop polling the epoll descriptor sees every watch through it; one polling the watched descriptors
    // themselves may be asleep on a set that no longer is the watches (a descriptor unwatched may be closed and
    // reused). Its own thread follows them before it sleeps again.
    return m_direct && LoopThread() != std::this_thread::get_id();
}

void MailboxHub::FollowWatches() {
    if (!m_changed.exchange(false, std::memory_order_acq_rel)) return;
    std::vector<std::pair<uint64_t, int>> want;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        bool direct = !m_watched.empty() && m_watched.size() <= kDirectWatches;
        for (const auto &[token, w] : m_watched)
            if (!w.listening || w.gathered) direct = false;
        if (direct)
            for (const auto &[token, w] : m_watched)
                want.emplace_back(token, w.fd);
        // Set before the poll set changes: a watch from now on wakes the loop to follow it.
        m_direct = direct;
    }
    std::sort(want.begin(), want.end());
    const bool same = want.size() == m_directFds.size() &&
                      std::equal(want.begin(), want.end(), m_directFds.begin(),
                                 [](const auto &w, const Direct &d) { return w.first == d.token && w.second == d.fd; });
    if (same) return;
    const bool wasDirect = !m_directFds.empty();
    for (const Direct &d : m_directFds)
        g_source_remove_unix_fd(m_source, d.tag);
    m_directFds.clear();
    for (const auto &[token, fd] : want)
        m_directFds.push_back(Direct{token, fd, g_source_add_unix_fd(m_source, fd, G_IO_IN)});
    // The epoll descriptor leaves the poll set while the loop polls the watched descriptors: a poll asks every
    // descriptor in the set whatever it waits for, and asking an epoll descriptor scans its ready list, polling each
    // descriptor in it (the socket the loop polls anyway) once more on every wake-up.
    if (wasDirect && m_directFds.empty()) {
        m_tag = g_source_add_unix_fd(m_source, m_epollFd, G_IO_IN);
    } else if (!wasDirect && !m_directFds.empty() && m_tag) {
        g_source_remove_unix_fd(m_source, m_tag);
        m_tag = nullptr;
    }
}

void MailboxHub::FlushBeforeSleep(std::weak_ptr<Mailbox> box) { m_flushes.push_back(std::move(box)); }

void MailboxHub::Wake(std::weak_ptr<Mailbox> box) {
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_woken.push_back(std::move(box));
    }
    // The loop's own thread sees it when it next prepares its poll; a loop waiting on another
    // thread is told (which wakes it).
    if (LoopThread() != std::this_thread::get_id()) g_main_context_wakeup(m_context);
}

bool MailboxHub::HasWork() {
    std::lock_guard<std::mutex> g(m_mutex);
    return !m_woken.empty();
}

gboolean MailboxHub::Prepare(GSource *source, gint *timeoutMs) {
    *timeoutMs = -1;
    auto hub = HubOf(source);
    if (!hub) return FALSE;
    hub->m_loopThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    hub->FollowWatches();
    hub->m_spunCount = 0; // what an earlier spin found may be stale by now
    // What the owners sent since the loop last slept goes out before it sleeps again.
    std::vector<std::weak_ptr<Mailbox>> flushes;
    flushes.swap(hub->m_flushes);
    for (const auto &w : flushes)
        if (auto box = w.lock()) box->FlushOwnerWrites();
    if (hub->m_gatherEndUs != 0) {
        // The window's end is a wake-up of its own only when nothing else wakes the loop before it.
        const gint64 left = hub->m_gatherEndUs - g_get_monotonic_time();
        if (left <= 0) return TRUE;
        *timeoutMs = gint(std::min<gint64>((left + 999) / 1000, G_MAXINT));
    }
    if (hub->HasWork()) return TRUE;
    const int writes = hub->m_ownerWrites.exchange(0, std::memory_order_relaxed);
    const bool streaming = hub->m_streaming;
    hub->m_streaming = false;
    if (writes > 0 && writes <= kAnswerSpinWrites) return hub->SpinBeforeSleep(hub->m_answerSpin);
    if (streaming) return hub->SpinBeforeSleep(hub->m_streamSpin);
    return FALSE;
}

bool MailboxHub::SpinBeforeSleep(SpinGovernor &governor) {
    return governor.Spin(
        [&] {
            m_spunCount = std::max(0, ::epoll_wait(m_epollFd, m_spun, kEventsPerWait, 0));
            return m_spunCount > 0 || HasWork();
        },
        [] { return false; });
}

gboolean MailboxHub::Check(GSource *source) {
    auto hub = HubOf(source);
    if (!hub) return FALSE;
    if (hub->m_gatherEndUs != 0 && g_get_monotonic_time() >= hub->m_gatherEndUs) return TRUE;
    if (hub->m_directFds.empty()) return (g_source_query_unix_fd(source, hub->m_tag) & G_IO_IN) != 0 || hub->HasWork();
    // A hang-up or an error counts as ready too: the mailbox's read finds it (a poll reports them whatever was asked).
    for (const Direct &d : hub->m_directFds)
        if (g_source_query_unix_fd(source, d.tag) != 0) return TRUE;
    return hub->HasWork();
}

gboolean MailboxHub::Dispatch(GSource *source, GSourceFunc, gpointer) {
    if (auto hub = HubOf(source)) hub->Run();
    return G_SOURCE_CONTINUE;
}

void MailboxHub::Run() {
    // The list of a turn keeps its memory for the next one (a turn run from a callback of another, in a loop of
    // the callback's own, makes its own).
    std::vector<std::shared_ptr<Mailbox>> ready;
    const bool outermost = !m_running;
    if (outermost) {
        ready.swap(m_ready);
        m_running = true;
    }
    {
        std::vector<std::weak_ptr<Mailbox>> woken;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            woken.swap(m_woken);
        }
        for (const auto &w : woken)
            if (auto box = w.lock()) ready.push_back(std::move(box));
    }
    // The descriptors are level-triggered: a socket stays readable until its mailbox's turn reads
    // it, so a wait after a full batch hands back ready descriptors again. epoll puts each one it
    // reports behind the others still ready, so the batches go round them all; the turn ends at the
    // first descriptor seen twice (everything ready has been taken once) or at a batch that is not
    // full. What became ready since is the next turn's.
    epoll_event events[kEventsPerWait];
    std::unordered_set<uint64_t> seen;
    // A turn for the woken alone, when the loop's last poll found no descriptor ready, asks epoll nothing: what
    // became ready since shows in the next poll. A turn right after a spin that found descriptors ready starts with
    // those (level-triggered, they are still ready unless read since, and a watch that ended since is not found).
    //
    // A loop that polls the few watched descriptors itself knows from its poll which are ready: nothing is asked of
    // epoll. (A descriptor unwatched since the poll has no watch left and is passed over.)
    // The end of a gathering window makes its descriptors ready for epoll, not for the poll that woke the loop, nor
    // in what a spin found before.
    const gint64 nowUs = m_gatherEndUs != 0 ? g_get_monotonic_time() : 0;
    const bool ungathered = EndGatheringIfDue(nowUs);
    const int spun = ungathered ? 0 : m_spunCount;
    m_spunCount = 0;
    int given = spun;
    if (spun > 0) {
        std::copy(m_spun, m_spun + spun, events);
    } else {
        for (const Direct &d : m_directFds)
            if (g_source_query_unix_fd(m_source, d.tag) != 0) events[given++].data.u64 = d.token;
    }
    const bool direct = !ungathered && spun == 0 && !m_directFds.empty();
    const bool anyReady = ungathered || given > 0 ||
                          (!direct && (!m_source || (g_source_query_unix_fd(m_source, m_tag) & G_IO_IN)));
    for (bool repeated = !anyReady, first = true; !repeated; first = false) {
        const int n = first && given > 0 ? given : ::epoll_wait(m_epollFd, events, kEventsPerWait, 0);
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<Mailbox> box;
            bool socket = false;
            // epoll_event is packed on this platform: its token is copied out before a reference can bind to it.
            const uint64_t token = events[i].data.u64;
            if (n == kEventsPerWait || !seen.empty()) {
                if (!seen.insert(token).second) {
                    repeated = true;
                    continue;
                }
            }
            {
                std::lock_guard<std::mutex> g(m_mutex);
                auto it = m_watched.find(token);
                if (it == m_watched.end()) continue;
                it->second.unanswered = false;
                box = it->second.box.lock();
                socket = it->second.socket;
            }
            if (!box) continue;
            box->Ready(socket);
            ready.push_back(std::move(box));
        }
        if (direct || n < kEventsPerWait) break;
    }
    if (ungathered) RegatherUnanswered(nowUs);
    std::sort(ready.begin(), ready.end());
    ready.erase(std::unique(ready.begin(), ready.end()), ready.end());
    for (const auto &box : ready)
        box->Turn();
    if (outermost) {
        ready.clear();
        ready.swap(m_ready);
        m_running = false;
    }
}

} // namespace tnx
