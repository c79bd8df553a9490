#pragma once
// Start and stop of the transport library, and its result codes.
//
// The library runs every socket on one I/O thread, started by the first vx_init() and joined by
// the last vx_uninit(). Results reach the owner of a socket on the run loop of the thread that
// created it (see async_socket_it).

#include <cstdint>
#include <functional>

namespace tnx {

class thread_wrapper_t;

// Result codes of connects, sends and closes.
constexpr int VX_OK = 0;
constexpr int VX_ERR_TIMEOUT = 16;         // connect (resolve, TCP and TLS handshake) took too long
constexpr int VX_ERR_CONNECT_FAILED = 500; // refused, unreachable, unresolvable or malformed address
constexpr int VX_ERR_CLOSED_NORMALLY = 505;
constexpr int VX_ERR_REJECTED = 513;      // TLS handshake or certificate check failed
constexpr int VX_ERR_BLOCKED = 515;       // the send queue is over its limit; nothing was queued
constexpr int VX_ERR_SOCKET_CLOSED = 516; // I/O error, or the socket is not usable
// The peer broke the framing: a length over VX_MAX_PAYLOAD, or the stream ended inside a message.
constexpr int VX_ERR_BAD_FRAME = 517;
// A message under way stopped coming: its next bytes did not come within the partial-frame limit
// (VX_PARTIAL_FRAME_LIMIT_MS); the peer went silent mid-message, the link may still be open.
constexpr int VX_ERR_FRAME_TIMEOUT = 518;

// The interface version callers are built against; vx_init() refuses any other.
constexpr int VX_API_VERSION = 7;

// Largest message the framing carries (4-byte big-endian length, then the message).
constexpr uint32_t VX_MAX_PAYLOAD = 524288;
// How long a message that has begun may go without its next bytes before the link is closed
// (VX_ERR_FRAME_TIMEOUT): the room link's idle limit, within which a link that went silent is noticed.
constexpr uint32_t VX_PARTIAL_FRAME_LIMIT_MS = 20000;
// While one lives on a thread, the peer's answer to every send the thread makes is not awaited at once: what the
// peer sends next may be handed over up to 50 ms late, read together with what the peers of other sockets of the
// same loop, asked in the same moment, answer meanwhile. A loop that asks many peers at once (a round of room
// sessions' presence reports, sent through their channels and clients) then wakes once for their answers, not once
// for each.
class answers_may_wait_t {
public:
    answers_may_wait_t();
    ~answers_may_wait_t();
    answers_may_wait_t(const answers_may_wait_t &) = delete;
    answers_may_wait_t &operator=(const answers_may_wait_t &) = delete;
    // Whether one lives on the calling thread.
    static bool active();

private:
    bool m_outer; // whether one lived on the thread before this one
};
// Default limit of bytes queued for sending on one socket.
constexpr uint32_t VX_DEFAULT_QUEUE_LIMIT = 0x2000000;

// The drain point of one thread's sockets: tells their owner that the transport holds nothing more
// for them that was under way when it asked. done runs once, posted to the run loop of thread
// (null: the calling thread), after
//  - the I/O thread has carried out every step queued from any thread before this call (connect,
//    send, close, release) and the work those steps left queued there (the aborted reads and
//    writes of a closed socket, events of that turn not yet handed over), and
//  - every event the I/O thread produced before that for sockets calling back on that loop has
//    been dispatched to its sink, or dropped because its socket was closed or released since;
//    the reports of written sends held back for the connection's next event (see send) count as
//    produced and are handed over at once.
// Events that come later are not waited for: data still arriving, a connect still under way. No
// callback is reordered or added.
// The loop must be run for done to come; a loop run inside one of these sockets' callbacks hands
// over nothing of that socket (see async_socket_sink_it), so do not wait for done there. With the
// library stopped, done follows what the stopped thread left. Returns VX_OK, or VX_ERR_REJECTED
// for an empty done.
int vx_sync(thread_wrapper_t *thread, std::function<void()> done);

// How the I/O thread waits for more work after a burst. adaptive (the default) polls on for a
// moment only while that finds work without costing the core to other threads; fixed_spin polls for
// 50 µs after every burst, yielding between polls, as earlier versions did: benchmarks set both
// side by side in one run. Any thread, at any time; takes effect from the next burst.
enum class io_wait_t { adaptive = 0, fixed_spin = 1 };
void vx_set_io_wait(io_wait_t wait);

} // namespace tnx

// module: the caller's identifier (each vx_init of a module needs one vx_uninit of it);
// api_version: VX_API_VERSION; log_sink: unused, pass null; queue_limit: bytes that one socket may
// hold queued for sending (0: the default), taken from the call that starts the library;
// reserved: pass null. Returns VX_OK or VX_ERR_REJECTED.
int vx_init(int module, int api_version, void *log_sink, uint32_t queue_limit, void *reserved);
// Drops one vx_init of the module. The last one closes every socket still open (no callback)
// and joins the I/O thread. Returns VX_OK, or VX_ERR_REJECTED when the module holds no vx_init.
// Never call it from inside a callback's I/O thread (callbacks do not run there).
int vx_uninit(int module);
