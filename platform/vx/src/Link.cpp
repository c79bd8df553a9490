#include "Link.h"

#include <sys/socket.h>

#include <cerrno>
#include <chrono>

#include <asio/connect.hpp>
#include <asio/ip/address.hpp>
#include <asio/post.hpp>
#include <asio/ssl/error.hpp>
#include <asio/write.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "Engine.h"
#include "TlsPinning.h"
#include "vx/socket_ctx_t.h"
#include "vx/vx.h"

namespace tnx {

namespace {
constexpr size_t kReadBufferSize = 64 * 1024;
// Frames gathered into one write.
constexpr size_t kMaxBatchFrames = 64;
constexpr size_t kMaxBatchBytes = 256 * 1024;
// How long an orderly close may take to flush and shut down.
constexpr auto kCloseGrace = std::chrono::seconds(1);
// How long a written send waits for another event of its link to be reported with.
constexpr auto kSendReportDelay = std::chrono::milliseconds(1);

bool IsIpLiteral(const std::string &host) {
    std::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}
} // namespace

Link::Link(asio::io_context &io, std::shared_ptr<Mailbox> mailbox, const LinkSettings &settings)
    : m_io(io), m_mailbox(std::move(mailbox)), m_settings(settings), m_resolver(io), m_timer(io),
      m_decoder(settings.maxPayload), m_frameTimer(io), m_sendTimer(io) {}

Link::~Link() {
    for (Event &e : m_outgoing)
        if (e.msg) e.msg->release();
}

void Link::Report(Event::Kind kind, int result, msg_db_t *msg) {
    FlushSends();
    Queue(Event{kind, result, m_gen, msg});
}

void Link::Queue(const Event &e) {
    m_outgoing.push_back(e);
    if (m_deliveryPosted || m_feeding) return;
    m_deliveryPosted = true;
    // From the I/O thread itself: no lock, no wake.
    asio::post(m_io, [self = shared_from_this()] {
        self->m_deliveryPosted = false;
        self->Deliver();
    });
}

void Link::Deliver() {
    if (m_outgoing.empty()) return;
    std::lock_guard<std::mutex> g(m_writeMutex);
    m_mailbox->Push(m_outgoing.data(), m_outgoing.size());
    m_outgoing.clear();
}

void Link::HandOver() {
    FlushSends();
    Deliver(); // the delivery posted for them finds nothing left
}

void Link::HoldSends(uint32_t written) {
    m_heldSends += written;
    if (m_heldSends == 0 || m_sendTimerArmed) return;
    // Not re-armed or cancelled when another event takes the sends along: a turn of the timer that
    // finds nothing held costs less than a timer update per send.
    m_sendTimerArmed = true;
    m_sendTimer.expires_after(kSendReportDelay);
    m_sendTimer.async_wait([self = shared_from_this()](const std::error_code &ec) {
        self->m_sendTimerArmed = false;
        if (!ec) self->FlushSends();
    });
}

void Link::FlushSends() {
    for (; m_heldSends > 0; --m_heldSends)
        Queue(Event{Event::Kind::Send, VX_OK, m_gen, nullptr});
}

void Link::Start(RemoteTarget target, uint32_t timeoutMs, uint64_t gen) {
    if (m_state != State::Idle) return;
    m_gen = gen;
    m_target = std::move(target);
    m_state = State::Connecting;
    if (!m_target.valid || m_target.transport != m_settings.transport || m_settings.bindsLocal) {
        ConnectFailed(VX_ERR_CONNECT_FAILED);
        return;
    }

    if (m_target.transport == TRANSPORT_TLS) {
        m_sslCtx = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
        SSL_CTX *ctx = m_sslCtx->native_handle();
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
        const bool pinned = !m_target.fingerprint.empty();
        if (pinned) {
            SSL_CTX_set_cert_verify_callback(ctx, &PinnedCertVerify, &m_target.fingerprint);
        } else {
            std::error_code ignored;
            m_sslCtx->set_default_verify_paths(ignored);
        }
        m_tls = std::make_unique<TlsStream>(m_io, *m_sslCtx);
        SSL *ssl = m_tls->native_handle();
        if (IsIpLiteral(m_target.host)) {
            if (!pinned) X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), m_target.host.c_str());
        } else {
            SSL_set_tlsext_host_name(ssl, m_target.host.c_str());
            if (!pinned) SSL_set1_host(ssl, m_target.host.c_str());
        }
    } else {
        m_tcp = std::make_unique<Tcp::socket>(m_io);
    }

    if (timeoutMs > 0) {
        m_timer.expires_after(std::chrono::milliseconds(timeoutMs));
        m_timer.async_wait([self = shared_from_this()](const std::error_code &ec) {
            if (ec || self->m_state != State::Connecting) return;
            // The pending step completes with an error and reports the time-out.
            self->m_timedOut = true;
            self->m_resolver.cancel();
            std::error_code ignored;
            self->Lowest().close(ignored);
        });
    }
    m_resolver.async_resolve(m_target.host, std::to_string(m_target.port), Tcp::resolver::numeric_service,
                             [self = shared_from_this()](const std::error_code &ec, Tcp::resolver::results_type r) {
                                 self->OnResolved(ec, r);
                             });
}

void Link::OnResolved(const std::error_code &ec, const Tcp::resolver::results_type &results) {
    if (m_state != State::Connecting) return;
    if (ec || m_timedOut) {
        ConnectFailed(m_timedOut ? VX_ERR_TIMEOUT : VX_ERR_CONNECT_FAILED);
        return;
    }
    std::vector<Tcp::endpoint> endpoints;
    for (const auto &entry : results) {
        const Tcp::endpoint ep = entry.endpoint();
        const uint32_t family = ep.address().is_v6() ? FAMILY_IPV6 : FAMILY_IPV4;
        if (m_target.families & family) endpoints.push_back(ep);
    }
    if (endpoints.empty()) {
        ConnectFailed(VX_ERR_CONNECT_FAILED);
        return;
    }
    asio::async_connect(
        Lowest(), endpoints,
        [self = shared_from_this()](const std::error_code &e, const Tcp::endpoint &) { self->OnConnected(e); });
}

void Link::OnConnected(const std::error_code &ec) {
    if (m_state != State::Connecting) return;
    if (ec || m_timedOut) {
        ConnectFailed(m_timedOut ? VX_ERR_TIMEOUT : VX_ERR_CONNECT_FAILED);
        return;
    }
    std::error_code ignored;
    Lowest().set_option(Tcp::no_delay(true), ignored);
    if (m_settings.sendBufferKib)
        Lowest().set_option(asio::socket_base::send_buffer_size(int(m_settings.sendBufferKib * 1024)), ignored);
    if (m_settings.recvBufferKib)
        Lowest().set_option(asio::socket_base::receive_buffer_size(int(m_settings.recvBufferKib * 1024)), ignored);
    if (!m_tls) {
        Opened();
        return;
    }
    m_tls->async_handshake(asio::ssl::stream_base::client,
                           [self = shared_from_this()](const std::error_code &e) { self->OnHandshake(e); });
}

void Link::OnHandshake(const std::error_code &ec) {
    if (m_state != State::Connecting) return;
    if (ec || m_timedOut) {
        ConnectFailed(m_timedOut ? VX_ERR_TIMEOUT : VX_ERR_REJECTED);
        return;
    }
    Opened();
}

void Link::ConnectFailed(int result) {
    m_state = State::Done;
    Teardown();
    Report(Event::Kind::Connect, result);
}

void Link::Opened() {
    m_timer.cancel();
    m_state = State::Open;
    m_readBuf = std::make_unique<uint8_t[]>(kReadBufferSize);
    if (!m_tls) {
        // A TLS stream's state belongs to the I/O thread: only plain TCP is written and read by
        // the owner.
        std::lock_guard<std::mutex> g(m_writeMutex);
        m_writeNowFd = m_tcp->native_handle();
        m_ownerReads = true;
    }
    Report(Event::Kind::Connect, VX_OK);
    if (!m_ownerReads) ReadMore();
    WriteMore();
}

void Link::ReadMore() {
    m_reading = true;
    auto buf = asio::buffer(m_readBuf.get(), kReadBufferSize);
    auto done = [self = shared_from_this()](const std::error_code &ec, size_t n) { self->OnRead(ec, n); };
    if (m_tls)
        m_tls->async_read_some(buf, std::move(done));
    else
        m_tcp->async_read_some(buf, std::move(done));
}

void Link::OnRead(const std::error_code &ec, size_t n) {
    m_reading = false;
    if (m_state == State::Closing) {
        // Incoming data is no longer wanted; wait for the peer's end (TCP) or go on shutting down.
        if (m_tls)
            FinishClosing();
        else if (ec) {
            m_state = State::Done;
            Teardown();
        } else
            ReadMore();
        return;
    }
    if (m_state != State::Open) return;
    if (n > 0) {
        m_feeding = true;
        const auto st =
            m_decoder.Feed(m_readBuf.get(), n, [this](msg_db_t *msg) { Report(Event::Kind::Data, VX_OK, msg); });
        m_feeding = false;
        // Now, so that the bound on what waits for the owner counts them.
        Deliver();
        if (st != FrameDecoder::Status::Ok) {
            Fail(st == FrameDecoder::Status::Oversize ? VX_ERR_BAD_FRAME : VX_ERR_SOCKET_CLOSED);
            return;
        }
        if (m_decoder.MidFrame()) WatchPartialFrame();
    }
    if (ec) {
        const bool endOfStream = ec == asio::error::eof || ec == asio::ssl::error::stream_truncated;
        Fail(!endOfStream ? VX_ERR_SOCKET_CLOSED : m_decoder.MidFrame() ? VX_ERR_BAD_FRAME : VX_ERR_CLOSED_NORMALLY);
        return;
    }
    // A slow owner holds the peer back (through TCP) instead of letting received frames pile up here.
    const bool paused = m_mailbox->PauseReceiving([weak = weak_from_this()] {
        Engine::Instance().Post([weak] {
            if (auto self = weak.lock()) self->ResumeReading();
        });
    });
    if (!paused) ReadMore();
}

void Link::WatchPartialFrame() {
    m_lastBytes = std::chrono::steady_clock::now();
    if (!m_frameTimerArmed) ArmFrameTimer();
}

void Link::ArmFrameTimer() {
    m_frameTimerArmed = true;
    m_frameTimer.expires_at(m_lastBytes + std::chrono::milliseconds(m_settings.partialFrameLimitMs));
    m_frameTimer.async_wait([self = shared_from_this()](const std::error_code &ec) {
        self->m_frameTimerArmed = false;
        if (!ec) self->OnPartialFrameTimer();
    });
}

void Link::OnPartialFrameTimer() {
    if (m_state != State::Open || !m_decoder.MidFrame()) return;
    const auto now = std::chrono::steady_clock::now();
    // While the link does not read (the owner is behind), the peer is held back, not silent.
    if (!m_reading)
        m_lastBytes = now;
    else if (now - m_lastBytes >= std::chrono::milliseconds(m_settings.partialFrameLimitMs)) {
        Fail(VX_ERR_BAD_FRAME);
        return;
    }
    ArmFrameTimer();
}

void Link::ResumeReading() {
    if (m_state == State::Open && !m_reading) ReadMore();
}

bool Link::WriteNow(std::vector<uint8_t> &frame) {
    std::lock_guard<std::mutex> g(m_writeMutex);
    if (m_writeNowFd >= 0 && m_framesForIo == 0) {
        const ssize_t n = ::send(m_writeNowFd, frame.data(), frame.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n == ssize_t(frame.size())) {
            m_mailbox->HoldWrittenSend();
            return true;
        }
        // A full socket buffer, or an error, which the I/O thread meets too and reports as the close.
        if (n > 0) frame.erase(frame.begin(), frame.begin() + n);
    }
    ++m_framesForIo;
    return false;
}

int Link::OwnerReadFd() {
    std::lock_guard<std::mutex> g(m_writeMutex);
    return m_ownerReads ? m_writeNowFd : -1;
}

ssize_t Link::ReadNow(uint8_t *buf, size_t size) {
    std::lock_guard<std::mutex> g(m_writeMutex);
    if (m_writeNowFd < 0) {
        errno = EBADF;
        return -1;
    }
    return ::recv(m_writeNowFd, buf, size, MSG_DONTWAIT);
}

void Link::OwnerReadEnded(int result) {
    if (m_state == State::Open) Fail(result);
}

void Link::StopWritingNow() {
    std::lock_guard<std::mutex> g(m_writeMutex);
    m_writeNowFd = -1;
}

void Link::Send(std::vector<uint8_t> &&frame) {
    if (m_state != State::Open) {
        // The connection is gone; its close is (or was) reported instead.
        m_mailbox->queuedBytes -= frame.size();
        return;
    }
    m_pending.push_back(std::move(frame));
    WriteMore();
}

void Link::WriteMore() {
    if (m_writing || m_pending.empty() || (m_state != State::Open && m_state != State::Closing)) return;
    size_t bytes = 0;
    while (!m_pending.empty() && m_inflight.size() < kMaxBatchFrames &&
           (m_inflight.empty() || bytes + m_pending.front().size() <= kMaxBatchBytes)) {
        bytes += m_pending.front().size();
        m_inflight.push_back(std::move(m_pending.front()));
        m_pending.pop_front();
    }
    m_buffers.clear();
    for (const auto &f : m_inflight)
        m_buffers.emplace_back(asio::buffer(f));
    m_writing = true;
    auto done = [self = shared_from_this()](const std::error_code &ec, size_t) { self->OnWritten(ec); };
    if (m_tls)
        asio::async_write(*m_tls, m_buffers, std::move(done));
    else
        asio::async_write(*m_tcp, m_buffers, std::move(done));
}

void Link::OnWritten(const std::error_code &ec) {
    m_writing = false;
    if (m_state == State::Done) {
        m_inflight.clear();
        return;
    }
    if (ec) {
        Fail(VX_ERR_SOCKET_CLOSED);
        m_inflight.clear();
        return;
    }
    for (const auto &f : m_inflight)
        m_mailbox->queuedBytes -= f.size();
    {
        std::lock_guard<std::mutex> g(m_writeMutex);
        m_framesForIo -= m_inflight.size();
    }
    // Once closing, the owner has let go: nothing is reported.
    if (m_state == State::Open) {
        HoldSends(uint32_t(m_inflight.size()));
        // The answer is read by the owner, not here: nothing of this link's comes to take them.
        if (m_ownerReads) FlushSends();
    }
    m_inflight.clear();
    if (!m_pending.empty())
        WriteMore();
    else if (m_state == State::Closing)
        FinishClosing();
}

void Link::Fail(int result) {
    if (m_state == State::Closing) {
        m_state = State::Done;
        Teardown();
        return;
    }
    if (m_state != State::Open) return;
    m_state = State::Done;
    StopWritingNow();
    // Frames being written stay alive until their write completes; they count as not sent.
    for (const auto &f : m_inflight) {
        m_mailbox->queuedBytes -= f.size();
        Report(Event::Kind::Send, VX_ERR_SOCKET_CLOSED);
    }
    if (!m_writing) m_inflight.clear();
    for (const auto &f : m_pending) {
        m_mailbox->queuedBytes -= f.size();
        Report(Event::Kind::Send, VX_ERR_SOCKET_CLOSED);
    }
    m_pending.clear();
    Report(Event::Kind::Close, result);
    Teardown();
}

void Link::Close() {
    switch (m_state) {
    case State::Idle:
    case State::Connecting:
        m_state = State::Done;
        Teardown();
        return;
    case State::Open:
        m_state = State::Closing;
        StopWritingNow();
        // The owner has let go of the socket: the I/O thread reads on to the peer's end.
        if (m_ownerReads && !m_reading) ReadMore();
        m_timer.expires_after(kCloseGrace);
        m_timer.async_wait([self = shared_from_this()](const std::error_code &ec) {
            if (ec || self->m_state != State::Closing) return;
            self->m_state = State::Done;
            self->Teardown();
        });
        FinishClosing();
        return;
    default:
        return;
    }
}

void Link::FinishClosing() {
    if (m_state != State::Closing || m_writing || !m_pending.empty() || m_shutdownStarted) return;
    std::error_code ignored;
    if (m_tls) {
        // A TLS shutdown cannot run beside a pending read: stop the read first, come back here.
        if (m_reading) {
            Lowest().cancel(ignored);
            return;
        }
        m_shutdownStarted = true;
        m_tls->async_shutdown([self = shared_from_this()](const std::error_code &) {
            if (self->m_state != State::Closing) return;
            self->m_state = State::Done;
            self->Teardown();
        });
        return;
    }
    m_shutdownStarted = true;
    Lowest().shutdown(Tcp::socket::shutdown_send, ignored);
    if (!m_reading) {
        m_state = State::Done;
        Teardown();
    } // otherwise the read sees the peer's end
}

void Link::Abort() {
    if (m_state == State::Done) return;
    m_state = State::Done;
    m_pending.clear();
    Teardown();
}

void Link::Teardown() {
    StopWritingNow(); // before the descriptor is closed and may be reused
    std::error_code ignored;
    m_timer.cancel();
    m_sendTimer.cancel();
    m_frameTimer.cancel();
    m_resolver.cancel();
    if (m_tls || m_tcp) Lowest().close(ignored);
    m_decoder.Reset();
}

} // namespace tnx
