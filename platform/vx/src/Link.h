#pragma once
// The I/O side of one connection: resolve, connect, TLS handshake, orderly close, and the writes
// the owner could not finish. Every member function runs on the I/O thread but those the owner's
// thread calls to use the open socket itself; results go to the owner through the mailbox.

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/ssl/context.hpp>
#include <asio/steady_timer.hpp>
#include <openssl/ssl.h>

#include "Mailbox.h"
#include "vx/vx.h"

namespace tnx {

struct LinkSettings {
    uint32_t transport = 0;
    uint32_t maxPayload = 0;
    uint32_t partialFrameLimitMs = VX_PARTIAL_FRAME_LIMIT_MS;
    uint32_t sendBufferKib = 0;
    uint32_t recvBufferKib = 0;
    bool bindsLocal = false; // the local context names a specific host or port (not supported)
};

struct RemoteTarget {
    bool valid = false;
    uint32_t transport = 0;
    std::string host;
    uint16_t port = 0;
    uint32_t families = 0;
    std::string fingerprint;
    bool acceptUnverified = false; // TLS without a fingerprint: any certificate, no chain, no host name
};

class Link : public std::enable_shared_from_this<Link> {
public:
    Link(asio::io_context &io, std::shared_ptr<Mailbox> mailbox, const LinkSettings &settings);
    ~Link();
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    void Start(RemoteTarget target, uint32_t timeoutMs, uint64_t gen);
    // The frame of a message: its length (4 bytes, big-endian), then the bytes of its blocks.
    static void AppendFrame(std::vector<uint8_t> &out, const msg_db_t *msg, uint32_t len);
    // Owner's thread: the owner writes the open socket itself when nothing is waiting to be
    // written before, so a request does not wait for the I/O thread to be woken and to get a core.
    // The first frame of a turn of the owner's loop goes out at once; those sent after it from
    // callbacks of the same turn are gathered and written together (FlushGathered) as the loop
    // goes to sleep, after the mailbox's callbacks of the turn, at 64 KiB, at a drain point asked
    // on the loop's thread, and when the owner lets go of the socket: a burst of answers costs one
    // system call (over TLS: one record) per 64 KiB instead of one per message, and a lone
    // request does not wait at all. On the loop's thread outside a callback, the frames after the
    // first until the loop next looks are gathered too; as the owner may then wait for the peer
    // without turning its loop, the I/O thread writes them if the loop has not looked a moment
    // later (ArmLateFlush). Each send is reported
    // through the mailbox once written. Returns false when the frame is for the I/O thread: the
    // caller hands it to Send.
    bool Gather(const msg_db_t *msg, uint32_t len);
    // Any thread: writes what the owner gathered, and the next frame goes out at once again; what
    // the socket does not take is written by the I/O thread, and the owner's later frames wait
    // behind it.
    void FlushGathered();
    // I/O thread: bytes to write after those handed over before, the end of frames sends.
    void Send(std::vector<uint8_t> &&bytes, uint32_t frames = 1);
    // Owner's thread. An open link is read on the owner's thread (Mailbox), so that an answer
    // reaches the owner without the I/O thread being woken for it first: the descriptor while the
    // owner may read it (-1 otherwise), and a non-blocking read of the link's bytes (as recv:
    // decrypted for TLS; -1 with EAGAIN when nothing is there yet, with EBADF once the link no
    // longer lets the owner read). more: TLS holds bytes already that the descriptor's readiness
    // does not show.
    int OwnerReadFd();
    ssize_t ReadNow(uint8_t *buf, size_t size, bool &more);
    const LinkSettings &Settings() const { return m_settings; }
    // The owner's read met the end of the stream, an error or a broken frame: the link fails with
    // that result.
    void OwnerReadEnded(int result);
    // Orderly: queued frames are written (for at most a second), then the connection is shut down.
    void Close();
    // At once, without events.
    void Abort();
    // Drain point: the written sends held back and the events of this turn go to the mailbox now.
    void HandOver();
    GMainContext *Loop() const { return m_mailbox->Context(); }

private:
    enum class State { Idle, Connecting, Open, Closing, Done };
    using Tcp = asio::ip::tcp;
    using Descriptor = asio::posix::stream_descriptor;

    // Hands an event to the owner, after the written sends held back for it. The events of one
    // turn of the I/O thread go to the mailbox together (Deliver, posted behind the turn), so the
    // owner's thread is woken once for them.
    void Report(Event::Kind kind, int result, msg_db_t *msg = nullptr);
    void Queue(const Event &e);
    void Deliver();
    void FlushSends(uint32_t written);

    void OnResolved(const std::error_code &ec, const Tcp::resolver::results_type &results);
    void OnConnected(const std::error_code &ec);
    // TLS: the handshake, step by step on the non-blocking socket.
    void Handshake();
    void OnHandshake(bool ok);
    void ConnectFailed(int result);
    void Opened();

    // Under m_wireMutex: writes what the socket takes of n bytes (TLS: encrypted); 0 when it takes
    // nothing now (wantRead: TLS waits for the peer first), -1 when the connection broke.
    ssize_t WriteSome(const uint8_t *data, size_t n, bool &wantRead);
    // Under m_wireMutex: writes the gathered frames as far as the socket takes them; the sends
    // written whole are held for the owner's next events. The rest (of one frame, and the frames
    // after it) is returned whole, for the I/O thread: a TLS write the socket did not take must be
    // tried again with the same bytes, of at least the same length.
    struct Leftover {
        std::vector<uint8_t> bytes;
        uint32_t frames = 0;
    };
    Leftover WriteGatheredLocked();
    // The owner's thread, under no lock: the I/O thread writes what the owner gathered outside a callback of its
    // loop, if the loop has not looked before kLateFlush.
    void ArmLateFlush();
    // I/O thread: the timer is done (what the owner gathers from now on arms another).
    void LateFlushDone();
    // Under m_wireMutex, plain TCP with nothing gathered: writes one frame at once from the message's own blocks
    // behind its length (the bytes a gathered frame would put on the wire, without copying them first), what the
    // socket does not take left for the I/O thread as WriteGatheredLocked leaves it. False, with nothing written,
    // for a message of too many blocks.
    bool WriteFrameLocked(const msg_db_t *msg, uint32_t len, Leftover &left);
    // Under m_wireMutex, TLS: one SSL_read, with ReadNow's results.
    ssize_t ReadRecordLocked(uint8_t *buf, size_t size);
    void HandToIo(Leftover &&left);
    void WriteMore();
    // Closing a plain TCP link: incoming bytes are read and dropped until the peer's end.
    void ReadToEnd();
    // From now on the owner's thread neither writes nor reads: the socket is about to close or to
    // be shut down.
    void StopOwnerIo();
    // The open connection broke: unconfirmed sends fail, then the close is reported.
    void Fail(int result);

    // The open socket, watched by the reactor only while this thread waits on it.
    Descriptor &Watch();
    void Unwatch();

    void FinishClosing();
    void SendCloseNotify();
    void Teardown();

    asio::io_context &m_io;
    std::shared_ptr<Mailbox> m_mailbox;
    LinkSettings m_settings;
    RemoteTarget m_target;
    uint64_t m_gen = 0;
    State m_state = State::Idle;
    bool m_timedOut = false;

    Tcp::resolver m_resolver;
    asio::steady_timer m_timer;
    asio::steady_timer m_lateFlush; // the owner's burst outside a callback (ArmLateFlush)
    std::unique_ptr<asio::ssl::context> m_sslCtx;
    SSL *m_ssl = nullptr; // TLS links: driven by hand on the non-blocking socket
    Tcp::socket m_tcp;    // until the link opens
    int m_fd = -1;        // from then on, owned here
    Descriptor m_wait;    // the reactor's watch of m_fd, while this thread waits on it

    // Shared with the owner's thread (Gather, FlushGathered, ReadNow). Held while either thread
    // uses the socket or the TLS state, and while events go to the mailbox, so that a send written
    // by the owner is reported before the answer to it.
    std::mutex m_wireMutex;
    int m_ownerFd = -1;         // the open socket, while the owner may use it
    int m_tlsReadEnd = 0;       // TLS: met by a read behind bytes it returned (-1 the stream's end, else errno)
    uint64_t m_piecesForIo = 0; // handed to the I/O thread and not yet written: the owner waits behind them
    std::vector<uint8_t> m_gathered;    // frames the owner sent and has not written yet
    std::vector<size_t> m_gatheredEnds; // where each of them ends in m_gathered
    std::atomic<bool> m_hasGathered{false};
    std::atomic<bool> m_turnOpen{false}; // a frame went out in this turn of the owner's loop
    bool m_lateFlushArmed = false;       // under m_wireMutex: ArmLateFlush's timer is on its way or running

    struct Piece {
        std::vector<uint8_t> bytes;
        uint32_t frames; // whose sends end with it
    };
    std::deque<Piece> m_pending; // to be written by the I/O thread, in order
    size_t m_frontWritten = 0;   // of m_pending.front()
    bool m_writing = false;                     // waiting for the socket to take more
    std::unique_ptr<uint8_t[]> m_drainBuf;      // closing: what the peer still sends
    bool m_reading = false;
    std::vector<Event> m_outgoing; // reported, not yet in the mailbox
    bool m_deliveryPosted = false;
    bool m_shutdownStarted = false;
};

} // namespace tnx
