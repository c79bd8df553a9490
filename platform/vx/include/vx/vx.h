#pragma once
// Start and stop of the transport library, and its result codes.
//
// The library runs every socket on one I/O thread, started by the first vx_init() and joined by
// the last vx_uninit(). Results reach the owner of a socket on the run loop of the thread that
// created it (see async_socket_it).

#include <cstdint>

namespace tnx {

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

// The interface version callers are built against; vx_init() refuses any other.
constexpr int VX_API_VERSION = 7;

// Largest message the framing carries (4-byte big-endian length, then the message).
constexpr uint32_t VX_MAX_PAYLOAD = 524288;
// Default limit of bytes queued for sending on one socket.
constexpr uint32_t VX_DEFAULT_QUEUE_LIMIT = 0x2000000;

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
