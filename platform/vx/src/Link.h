#pragma once
// The I/O side of one connection: resolve, connect, TLS handshake, framed reads and writes,
// orderly close. Every member function runs on the I/O thread, but WriteNow, which the owner's
// thread calls; results go to the owner through the mailbox.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <string>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/ssl/context.hpp>
#include <asio/ssl/stream.hpp>
#include <asio/steady_timer.hpp>

#include "FrameDecoder.h"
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
};

class Link : public std::enable_shared_from_this<Link> {
public:
    Link(asio::io_context &io, std::shared_ptr<Mailbox> mailbox, const LinkSettings &settings);
    ~Link();
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    void Start(RemoteTarget target, uint32_t timeoutMs, uint64_t gen);
    // Owner's thread: writes the frame straight to the socket when nothing is waiting to be written
    // before it (plain TCP), so a request does not wait for the I/O thread to be woken and to get a
    // core; its send is reported through the mailbox. Returns false when the frame, or the part the
    // socket did not take (left in frame), is for the I/O thread: the caller hands it to Send.
    bool WriteNow(std::vector<uint8_t> &frame);
    void Send(std::vector<uint8_t> &&frame);
    // Owner's thread. A plain TCP link is read on the owner's thread (Mailbox), so that an answer
    // reaches the owner without the I/O thread being woken for it first: the descriptor while the
    // owner may read it (-1 otherwise), and a non-blocking read of it (as recv; -1 with EBADF once
    // the link no longer lets the owner read).
    int OwnerReadFd();
    ssize_t ReadNow(uint8_t *buf, size_t size);
    const LinkSettings &Settings() const { return m_settings; }
    // The owner's read met the end of the stream, an error or a broken frame: the link fails with
    // that result as if the I/O thread had read it.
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
    using TlsStream = asio::ssl::stream<Tcp::socket>;

    Tcp::socket &Lowest() { return m_tls ? m_tls->next_layer() : *m_tcp; }
    // Hands an event to the owner, after the written sends held back for it. The events of one
    // turn of the I/O thread go to the mailbox together (Deliver, posted behind the turn), so the
    // owner's thread is woken once for them: woken for the first, it would take the shared core
    // from this thread at once and be woken again for the next.
    void Report(Event::Kind kind, int result, msg_db_t *msg = nullptr);
    void Queue(const Event &e);
    void Deliver();
    // Written sends are reported with the link's next event, or after a millisecond at most: the
    // answer to a request usually follows within that time, and the owner's thread then wakes
    // once for both instead of once for each.
    void HoldSends(uint32_t written);
    void FlushSends();

    void OnResolved(const std::error_code &ec, const Tcp::resolver::results_type &results);
    void OnConnected(const std::error_code &ec);
    void OnHandshake(const std::error_code &ec);
    void ConnectFailed(int result);
    void Opened();

    void ReadMore();
    void OnRead(const std::error_code &ec, size_t n);
    // The owner has drained what was waiting for it: reading goes on.
    void ResumeReading();
    // A message under way must go on within the partial-frame limit; checked by one timer that is
    // moved on only when it fires, not on every read.
    void WatchPartialFrame();
    void ArmFrameTimer();
    void OnPartialFrameTimer();
    void WriteMore();
    void OnWritten(const std::error_code &ec);
    // From now on every frame goes through the I/O thread (or nowhere): the socket is about to
    // close or to be shut down.
    void StopWritingNow();
    // The open connection broke: unconfirmed sends fail, then the close is reported.
    void Fail(int result);

    void FinishClosing();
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
    std::unique_ptr<asio::ssl::context> m_sslCtx;
    std::unique_ptr<TlsStream> m_tls;
    std::unique_ptr<Tcp::socket> m_tcp;

    FrameDecoder m_decoder;
    std::unique_ptr<uint8_t[]> m_readBuf;
    bool m_reading = false;
    asio::steady_timer m_frameTimer;
    bool m_frameTimerArmed = false;
    std::chrono::steady_clock::time_point m_lastBytes; // of a read that left a message under way

    // Shared with the owner's thread (WriteNow). Held while the owner writes, and while events go to
    // the mailbox, so that a send written by the owner is reported before the answer to it.
    std::mutex m_writeMutex;
    int m_writeNowFd = -1;       // the open TCP socket, while the owner may write to it
    uint64_t m_framesForIo = 0;  // handed to the I/O thread and not yet written: the owner waits behind them

    std::deque<std::vector<uint8_t>> m_pending;   // queued, not yet being written
    std::vector<std::vector<uint8_t>> m_inflight; // being written now
    std::vector<asio::const_buffer> m_buffers;
    bool m_writing = false;
    std::vector<Event> m_outgoing; // reported, not yet in the mailbox
    bool m_deliveryPosted = false;
    bool m_feeding = false; // received messages are being reported; the read delivers them itself
    uint32_t m_heldSends = 0;   // written, not yet reported
    asio::steady_timer m_sendTimer;
    bool m_sendTimerArmed = false;
    bool m_shutdownStarted = false;
    bool m_ownerReads = false; // the owner's thread reads the open socket (plain TCP)
};

} // namespace tnx
