#pragma once
// The library's I/O thread and its asio context. The context lives as long as the process; the
// thread runs from the first vx_init to the last vx_uninit. An open link's messages do not pass
// through it: the owner's thread writes and reads the socket itself (Link::Gather, Mailbox). It
// resolves, connects and shakes hands, writes what the socket did not take at once, and closes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/posix/stream_descriptor.hpp>

#include "SpinGovernor.h"

typedef struct _GMainContext GMainContext;

namespace tnx {

class Link;
class Mailbox;
struct DrainPoint;
class thread_wrapper_t;

class Engine {
public:
    static Engine &Instance();

    int Init(int module, uint32_t queueLimit);
    int Uninit(int module);

    bool Running() const;
    uint32_t QueueLimit() const;
    asio::io_context &io() { return m_io; }

    // Links still open are aborted when the thread stops.
    void Register(const std::shared_ptr<Link> &link);

    // Any thread: runs fn on the I/O thread after everything posted before it. The owners' threads
    // hand their steps over this way rather than through asio::post, which wakes the I/O thread
    // while still holding the context's lock, so that the woken thread at once blocks on it (on a
    // shared core: two more switches per step). Here the waker has let go of every lock before it
    // rings, and the steps queued meanwhile run in one turn of the I/O thread.
    void Post(std::function<void()> fn);

    // Owner thread: the mailbox takes part in the drain points of its loop while it lives.
    void RegisterMailbox(const std::shared_ptr<Mailbox> &mailbox);
    // Any thread: vx_sync.
    int Sync(const thread_wrapper_t &thread, std::function<void()> done);

private:
    Engine() = default;
    void AbortAll();
    void ArmInbox();
    void OnInbox(const std::error_code &ec);
    // A marker of the point into every live mailbox of the loop, behind what each holds (on the
    // I/O thread after the links of the loop handed over what they hold back).
    void PlaceMarkers(DrainPoint *point, GMainContext *loop, bool ioThread);
    std::vector<std::shared_ptr<Link>> LinksOf(GMainContext *loop);

    // The I/O thread's loop: sleeps in the reactor, runs what is ready, then stays awake for a
    // moment where that pays (SpinGovernor).
    void Run();
    void StayAwakeWhileItPays();
    void StayAwakeFixed();

    asio::io_context m_io{1};
    SpinGovernor m_spin; // I/O thread only
    mutable std::mutex m_mutex;
    std::map<int, int> m_modules; // module -> vx_init count
    int m_total = 0;
    uint32_t m_queueLimit = 0;
    std::thread m_thread;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> m_work;

    std::mutex m_linksMutex;
    std::vector<std::weak_ptr<Link>> m_links;
    size_t m_linksSweepAt = 0; // m_links' size at which Register next drops the gone ones

    std::mutex m_mailboxesMutex;
    std::vector<std::weak_ptr<Mailbox>> m_mailboxes;
    size_t m_mailboxesSweepAt = 0; // the same for RegisterMailbox

    // An eventfd the I/O thread keeps a read on while it runs; made once and kept for the process.
    std::unique_ptr<asio::posix::stream_descriptor> m_bell;
    uint64_t m_bellCount = 0;
    bool m_stopInbox = false; // I/O thread: the last uninit is done with the inbox
    std::mutex m_inboxMutex;
    std::vector<std::function<void()>> m_inbox;
    bool m_inboxRung = false; // the bell was rung for what is in the inbox
};

} // namespace tnx
