#pragma once
// What the owner of a socket implements to hear from it. Every callback runs on the socket's
// callback thread, one at a time, in the order the events happened; none arrives once the socket
// has been closed or released by its owner.

#include "vx/msg_db_t.h"
#include "vx/ref_count_t.h"
#include "vx/socket_ctx_t.h"
#include "vx/thread_wrapper_t.h"

namespace tnx {

class async_socket_it;

class async_socket_sink_it {
public:
    virtual ~async_socket_sink_it() = default;

    // IID_async_socket_sink gives the sink; IID_ref_count, when answered, gives the counter the
    // socket holds a reference on while it may still call the sink. Anything else: null.
    virtual void *query_interface(iid_t iid) = 0;

    // The outcome of connect(): VX_OK, or VX_ERR_TIMEOUT, VX_ERR_CONNECT_FAILED, VX_ERR_REJECTED.
    virtual void on_connect(int result, async_socket_it *socket, thread_wrapper_t *thread) = 0;
    // One received message (never empty). The block belongs to the library and is valid only
    // during the call. The return value is informational (0: consumed).
    virtual int on_data_indicate(msg_db_t *msg, async_socket_it *socket, socket_ctx_t *remote) = 0;
    // One per message accepted by send(): VX_OK once all of it was handed to the network, or the
    // error that stopped it.
    virtual void on_send(int result, async_socket_it *socket) = 0;
    // The connection ended: VX_ERR_CLOSED_NORMALLY when the peer closed between messages,
    // VX_ERR_BAD_FRAME when the peer broke the framing, VX_ERR_FRAME_TIMEOUT when a message under way
    // stopped coming, VX_ERR_SOCKET_CLOSED on an I/O error.
    virtual void on_close(int result, async_socket_it *socket) = 0;
};

} // namespace tnx
