#pragma once
// A framed connection: each send() puts one message on the wire (4-byte big-endian length, then
// the message), and each message the peer sends arrives in one on_data_indicate().
//
// Threads: a socket belongs to the thread that created it. Call its operations on that thread
// only; its callbacks run on the run loop given at creation (default: the creating thread's).
// All network work happens on the library's I/O thread.

#include <cstdint>

#include "vx/async_socket_sink_it.h"
#include "vx/msg_db_t.h"
#include "vx/ref_count_t.h"
#include "vx/socket_ctx_t.h"
#include "vx/thread_wrapper_t.h"

namespace tnx {

class async_socket_it : public ref_count_it {
public:
    // A socket of the local context's transport, holding one reference for the caller. thread:
    // where callbacks run, null for the calling thread. Null when the library is not initialised,
    // the context is null or the process is out of file descriptors.
    static async_socket_it *new_instance(socket_ctx_t *local, thread_wrapper_t *thread);

    // Starts connecting to the remote context; the outcome arrives through sink->on_connect. The
    // time-out (ms) covers resolving, the TCP connect and the TLS handshake. flags: pass 0.
    // Returns VX_OK when the attempt started (a malformed or unreachable address is reported
    // through on_connect); VX_ERR_SOCKET_CLOSED when the call cannot be made (null argument,
    // socket already used or closed, library stopped).
    virtual int connect(socket_ctx_t *remote, async_socket_sink_it *sink, uint32_t timeout_ms, uint32_t flags) = 0;
    // Queues the message's unread bytes as one message. VX_OK: queued, on_send follows once it is
    // written (with the connection's next callback, or on the next turn of the owner's loop; always
    // before any message the peer sends after receiving it).
    // Otherwise nothing was queued and no on_send follows: VX_ERR_SOCKET_CLOSED (not connected, or
    // an empty or oversized message), VX_ERR_BLOCKED (send queue full). The block is copied; the
    // caller keeps its reference. flags: pass 0 (an answers_may_wait_t on the thread, vx.h, lets the answer wait).
    virtual int send(msg_db_t *msg, uint32_t flags) = 0;
    // Closes the connection: messages already queued are still written (for at most a second),
    // then the connection is shut down. No callback of any kind follows. flags: pass 0.
    virtual int close(uint32_t flags) = 0;
    // The largest message this connection sends and accepts.
    virtual uint32_t get_max_payload_size() const = 0;
    // Whether a message of the peer is arriving: its length or its first bytes have come and the rest
    // has not. Its remaining bytes are then held to the partial-frame limit (VX_ERR_FRAME_TIMEOUT), so
    // an owner watching the link for silence leaves such a link to that limit.
    virtual bool receiving_message() const = 0;

protected:
    ~async_socket_it() override = default;
};

} // namespace tnx
