#include "Engine.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include <asio/buffer.hpp>
#include <asio/post.hpp>

#include "Link.h"
#include "Mailbox.h"
#include "vx/vx.h"

namespace tnx {

namespace {

// Drops the pointers whose object is gone, but only once the list has doubled since the last time: a thousand
// sockets opened at once cost what they are, not their square, and the list holds at most twice the live ones
// (the readers skip a gone one).
template <typename T> void SweepWhenDoubled(std::vector<std::weak_ptr<T>> &list, size_t &sweepAt) {
    if (list.size() < sweepAt) return;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto &w) { return w.expired(); }), list.end());
    sweepAt = std::max<size_t>(2 * list.size(), 16);
}

} // namespace

Engine &Engine::Instance() {
    // Never destroyed: sockets still held at exit keep pointing into the context.
    static Engine *engine = new Engine();
    return *engine;
}

int Engine::Init(int module, uint32_t queueLimit) {
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_total == 0 && !m_bell) {
        const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (fd < 0) return VX_ERR_REJECTED; // out of descriptors
        m_bell = std::make_unique<asio::posix::stream_descriptor>(m_io, fd);
    }
    ++m_modules[module];
    if (m_total++ == 0) {
        m_queueLimit = queueLimit ? queueLimit : VX_DEFAULT_QUEUE_LIMIT;
        m_io.restart();
        ArmInbox();
        m_work = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(m_io.get_executor());
        m_thread = std::thread([this] { Run(); });
    }
    return VX_OK;
}

int Engine::Uninit(int module) {
    std::thread stopping;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_modules.find(module);
        if (it == m_modules.end()) return VX_ERR_REJECTED;
        if (--it->second == 0) m_modules.erase(it);
        if (--m_total > 0) return VX_OK;
        // Behind the steps the owners posted before: a socket closed just before this still flushes.
        Post([this] {
            AbortAll();
            m_stopInbox = true;
        });
        m_work.reset();
        stopping = std::move(m_thread);
    }
    if (stopping.joinable()) stopping.join();
    return VX_OK;
}

bool Engine::Running() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_total > 0;
}

uint32_t Engine::QueueLimit() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_queueLimit;
}

void Engine::Register(const std::shared_ptr<Link> &link) {
    std::lock_guard<std::mutex> g(m_linksMutex);
    SweepWhenDoubled(m_links, m_linksSweepAt);
    m_links.push_back(link);
}

void Engine::RegisterMailbox(const std::shared_ptr<Mailbox> &mailbox) {
    std::lock_guard<std::mutex> g(m_mailboxesMutex);
    SweepWhenDoubled(m_mailboxes, m_mailboxesSweepAt);
    m_mailboxes.push_back(mailbox);
}

int Engine::Sync(const thread_wrapper_t &thread, std::function<void()> done) {
    if (!done) return VX_ERR_REJECTED;
    GMainContext *loop = thread.run_loop().context();
    // Asked on the loop's own thread: the frames its sockets gather were sent before the point.
    if (thread_wrapper_t::current().run_loop().context() == loop)
        for (const auto &link : LinksOf(loop))
            link->FlushGathered();
    auto *point = new DrainPoint(thread.run_loop(), std::move(done));
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_total > 0) {
            // Through the inbox: behind every step posted before. Then through the context: behind
            // the handlers those steps left queued there (the aborted reads and writes of a closed
            // socket, the hand-over of the events of that turn); the I/O thread queues its own
            // posts in order.
            Post([this, point, loop] { asio::post(m_io, [this, point, loop] { PlaceMarkers(point, loop, true); }); });
            return VX_OK;
        }
    }
    // Stopped: the joined thread left nothing but what waits in the mailboxes.
    PlaceMarkers(point, loop, false);
    return VX_OK;
}

void Engine::PlaceMarkers(DrainPoint *point, GMainContext *loop, bool ioThread) {
    if (ioThread) {
        // What the links of the loop hold back is produced already: it goes before the markers.
        for (const auto &link : LinksOf(loop))
            link->HandOver();
    }
    std::vector<std::shared_ptr<Mailbox>> boxes;
    {
        std::lock_guard<std::mutex> g(m_mailboxesMutex);
        for (const auto &w : m_mailboxes)
            if (auto box = w.lock(); box && box->Context() == loop) boxes.push_back(std::move(box));
    }
    // Counted before the first marker goes in, which may be dispatched at once.
    point->left += int(boxes.size());
    for (const auto &box : boxes)
        box->Push(Event{Event::Kind::Marker, VX_OK, 0, nullptr, point});
    boxes.clear(); // a mailbox let go meanwhile counts its marker down here
    point->Reached();
}

std::vector<std::shared_ptr<Link>> Engine::LinksOf(GMainContext *loop) {
    std::vector<std::shared_ptr<Link>> links;
    std::lock_guard<std::mutex> g(m_linksMutex);
    for (const auto &w : m_links)
        if (auto link = w.lock(); link && link->Loop() == loop) links.push_back(std::move(link));
    return links;
}

void Engine::Post(std::function<void()> fn) {
    bool ring = false;
    {
        std::lock_guard<std::mutex> g(m_inboxMutex);
        m_inbox.push_back(std::move(fn));
        if (!m_inboxRung) m_inboxRung = ring = true;
    }
    if (ring) {
        const uint64_t one = 1;
        // Only fails when the counter is about to overflow, which a pending ring cannot reach.
        (void)!::write(m_bell->native_handle(), &one, sizeof one);
    }
}

namespace {

std::atomic<int> g_ioWait{static_cast<int>(io_wait_t::adaptive)};

// The fixed form: after every burst, 50 µs of polling, yielding the core between polls.
constexpr std::chrono::microseconds kFixedStayAwake{50};

} // namespace

void Engine::Run() {
    while (m_io.run_one() > 0) {
        if (g_ioWait.load(std::memory_order_relaxed) == static_cast<int>(io_wait_t::fixed_spin))
            StayAwakeFixed();
        else
            StayAwakeWhileItPays();
    }
}

void Engine::StayAwakeWhileItPays() {
    for (;;) {
        while (m_io.poll() > 0) {
        }
        if (m_io.stopped()) return;
        const bool hit = m_spin.Spin([this] { return m_io.poll() > 0; }, [this] { return m_io.stopped(); });
        if (!hit) return;
    }
}

void Engine::StayAwakeFixed() {
    using Clock = std::chrono::steady_clock;
    auto until = Clock::now() + kFixedStayAwake;
    while (!m_io.stopped()) {
        if (m_io.poll() > 0)
            until = Clock::now() + kFixedStayAwake;
        else if (Clock::now() >= until)
            break;
        else
            std::this_thread::yield();
    }
}

void Engine::ArmInbox() {
    // A read, not a wait: it tries the counter at once, so a ring that came before it is not missed.
    m_bell->async_read_some(asio::buffer(&m_bellCount, sizeof m_bellCount),
                            [this](const std::error_code &ec, size_t) { OnInbox(ec); });
}

void Engine::OnInbox(const std::error_code &ec) {
    if (ec) return;
    // The counter was read before the inbox is taken: a ring after this point is for a step this
    // turn does not see, and wakes the next read.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> g(m_inboxMutex);
        batch.swap(m_inbox);
        m_inboxRung = false;
    }
    for (auto &fn : batch)
        fn();
    batch.clear();
    if (m_stopInbox) {
        // The thread is stopping; what is posted from now on waits for the next start.
        m_stopInbox = false;
        return;
    }
    ArmInbox();
}

void Engine::AbortAll() {
    std::vector<std::weak_ptr<Link>> links;
    {
        std::lock_guard<std::mutex> g(m_linksMutex);
        links.swap(m_links);
    }
    for (auto &w : links)
        if (auto link = w.lock()) link->Abort();
}

} // namespace tnx

int vx_init(int module, int api_version, void * /*log_sink*/, uint32_t queue_limit, void * /*reserved*/) {
    if (api_version != tnx::VX_API_VERSION) return tnx::VX_ERR_REJECTED;
    return tnx::Engine::Instance().Init(module, queue_limit);
}

int vx_uninit(int module) { return tnx::Engine::Instance().Uninit(module); }

void tnx::vx_set_io_wait(io_wait_t wait) { g_ioWait.store(static_cast<int>(wait), std::memory_order_relaxed); }

int tnx::vx_sync(thread_wrapper_t *thread, std::function<void()> done) {
    return Engine::Instance().Sync(thread ? *thread : thread_wrapper_t::current(), std::move(done));
}
