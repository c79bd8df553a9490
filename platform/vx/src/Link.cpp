#include "Link.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>

#include <asio/connect.hpp>
#include <asio/ip/address.hpp>
#include <asio/post.hpp>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "Engine.h"
#include "TlsPinning.h"
#include "vx/socket_ctx_t.h"
#include "vx/vx.h"

namespace tnx {

namespace {
// What a closing link reads (and drops) at a time while it waits for the peer's end.
constexpr size_t kDrainBufferSize = 16 * 1024;
// How long an orderly close may take to flush and shut down.
constexpr auto kCloseGrace = std::chrono::seconds(1);
// The owner's frames are written once this much has gathered, if not before.
constexpr size_t kGatherBytes = 64 * 1024;
// A frame written at once from its message's blocks: its length and up to this many blocks less one in one system call.
constexpr size_t kFrameParts = 16;
// A frame up to this size is written at once from a copy of its own, in one plain send.
constexpr size_t kSmallFrameBytes = 4096;
// A burst the owner sent outside a callback of its loop is written by the I/O thread this long after its first
// gathered frame, if the loop has not looked meanwhile.
constexpr auto kLateFlush = std::chrono::milliseconds(5);

// Inside a callback of the loop, which prepares its next poll once the callback returns (and so
// writes what was gathered); outside one, the owner may wait for the peer without turning it.
bool InsideTurnOf(GMainContext *loop) {
    GSource *current = g_main_current_source();
    return current && g_source_get_context(current) == loop;
}

bool IsIpLiteral(const std::string &host) {
    std::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// The TLS layer's own socket I/O: as OpenSSL's socket BIO, but a write to a connection the peer has reset fails with
// EPIPE instead of raising SIGPIPE, which would end the process (plain TCP writes pass MSG_NOSIGNAL too).
int LinkBioWrite(BIO *bio, const char *data, int len) {
    const int fd = int(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
    BIO_clear_retry_flags(bio);
    const ssize_t n = ::send(fd, data, size_t(std::max(len, 0)), MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_write(bio);
    return int(n);
}

int LinkBioRead(BIO *bio, char *buf, int len) {
    const int fd = int(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
    BIO_clear_retry_flags(bio);
    const ssize_t n = ::recv(fd, buf, size_t(std::max(len, 0)), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_read(bio);
    if (n == 0) BIO_set_flags(bio, BIO_FLAGS_IN_EOF); // the stream's end, as the socket BIO marks it
    return int(n);
}

long LinkBioCtrl(BIO *bio, int cmd, long, void *) {
    if (cmd == BIO_CTRL_FLUSH) return 1;
    if (cmd == BIO_CTRL_EOF) return BIO_test_flags(bio, BIO_FLAGS_IN_EOF) != 0;
    return 0;
}

BIO *NewLinkBio(int fd) {
    static BIO_METHOD *const method = [] {
        BIO_METHOD *m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR, "link socket");
        if (!m) return m;
        BIO_meth_set_write(m, &LinkBioWrite);
        BIO_meth_set_read(m, &LinkBioRead);
        BIO_meth_set_ctrl(m, &LinkBioCtrl);
        return m;
    }();
    BIO *bio = method ? BIO_new(method) : nullptr;
    if (!bio) return nullptr;
    BIO_set_data(bio, reinterpret_cast<void *>(intptr_t(fd)));
    BIO_set_init(bio, 1);
    return bio;
}

// Before a TLS read or write, whose failure SSL_get_error explains from the thread's error queue: nothing older may
// be left in it. The queue is nearly always empty, and clearing it walks and frees every one of its slots (on every
// message), so it is cleared only when it holds something.
void ClearTlsErrors() {
    if (ERR_peek_error() != 0) ERR_clear_error();
}

// The end of a TLS stream without the peer's close_notify counts as its end, as a plain TCP end does.
bool IsTruncatedEnd(int err) {
    if (err == SSL_ERROR_SYSCALL) return ERR_peek_error() == 0;
    return err == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING;
}
} // namespace

Link::Link(asio::io_context &io, std::shared_ptr<Mailbox> mailbox, const LinkSettings &settings)
    : m_io(io), m_mailbox(std::move(mailbox)), m_settings(settings), m_resolver(io), m_timer(io), m_lateFlush(io),
      m_tcp(io), m_wait(io) {}

Link::~Link() {
    for (Event &e : m_outgoing)
        if (e.msg) e.msg->release();
    if (m_ssl) SSL_free(m_ssl);
    if (m_wait.is_open()) m_wait.release();
    if (m_fd >= 0) ::close(m_fd);
}

void Link::Report(Event::Kind kind, int result, msg_db_t *msg) { Queue(Event{kind, result, m_gen, msg}); }

void Link::Queue(const Event &e) {
    m_outgoing.push_back(e);
    if (m_deliveryPosted) return;
    m_deliveryPosted = true;
    // From the I/O thread itself: no lock, no wake.
    asio::post(m_io, [self = shared_from_this()] {
        self->m_deliveryPosted = false;
        self->Deliver();
    });
}

void Link::Deliver() {
    if (m_outgoing.empty()) return;
    std::lock_guard<std::mutex> g(m_wireMutex);
    m_mailbox->Push(m_outgoing.data(), m_outgoing.size());
    m_outgoing.clear();
}

void Link::HandOver() {
    Deliver(); // the delivery posted for them finds nothing left
}

void Link::FlushSends(uint32_t written) {
    for (; written > 0; --written)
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
        const bool pinned = !m_target.fingerprint.empty();
        // Checked against the system's authorities and the host name unless pinned or taken unverified.
        const bool verified = !pinned && !m_target.acceptUnverified;
        if (pinned) {
            SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
            SSL_CTX_set_cert_verify_callback(ctx, &PinnedCertVerify, &m_target.fingerprint);
        } else if (verified) {
            SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
            std::error_code ignored;
            m_sslCtx->set_default_verify_paths(ignored);
        } else {
            SSL_CTX_set_verify(ctx, SSL_VERIFY_NONE, nullptr);
        }
        m_ssl = SSL_new(ctx);
        if (!m_ssl) {
            ConnectFailed(VX_ERR_CONNECT_FAILED);
            return;
        }
        // A write the socket takes only in part goes on from where it stopped, from another buffer.
        SSL_set_mode(m_ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        // A read takes what the socket holds, up to the record buffer, instead of a record's
        // five-byte header first and then its body: one system call per read, not two per record.
        SSL_set_read_ahead(m_ssl, 1);
        SSL_set_connect_state(m_ssl);
        if (IsIpLiteral(m_target.host)) {
            if (verified) X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), m_target.host.c_str());
        } else {
            SSL_set_tlsext_host_name(m_ssl, m_target.host.c_str());
            if (verified) SSL_set1_host(m_ssl, m_target.host.c_str());
        }
    }

    if (timeoutMs > 0) {
        m_timer.expires_after(std::chrono::milliseconds(timeoutMs));
        m_timer.async_wait([self = shared_from_this()](const std::error_code &ec) {
            if (ec || self->m_state != State::Connecting) return;
            // The pending step completes with an error and reports the time-out.
            self->m_timedOut = true;
            self->m_resolver.cancel();
            std::error_code ignored;
            self->m_tcp.close(ignored);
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
    asio::async_connect(m_tcp, endpoints, [self = shared_from_this()](const std::error_code &e, const Tcp::endpoint &) {
        self->OnConnected(e);
    });
}

void Link::OnConnected(const std::error_code &ec) {
    if (m_state != State::Connecting) return;
    if (ec || m_timedOut) {
        ConnectFailed(m_timedOut ? VX_ERR_TIMEOUT : VX_ERR_CONNECT_FAILED);
        return;
    }
    std::error_code ignored;
    m_tcp.set_option(Tcp::no_delay(true), ignored);
    if (m_settings.sendBufferKib)
        m_tcp.set_option(asio::socket_base::send_buffer_size(int(m_settings.sendBufferKib * 1024)), ignored);
    if (m_settings.recvBufferKib)
        m_tcp.set_option(asio::socket_base::receive_buffer_size(int(m_settings.recvBufferKib * 1024)), ignored);
    m_tcp.non_blocking(true, ignored);
    if (!m_ssl) {
        Opened();
        return;
    }
    BIO *bio = NewLinkBio(m_tcp.native_handle());
    if (!bio) {
        ConnectFailed(VX_ERR_CONNECT_FAILED);
        return;
    }
    SSL_set_bio(m_ssl, bio, bio); // one reference for both directions
    Handshake();
}

void Link::Handshake() {
    ClearTlsErrors();
    const int r = SSL_do_handshake(m_ssl);
    if (r == 1) {
        OnHandshake(true);
        return;
    }
    const int err = SSL_get_error(m_ssl, r);
    if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) {
        OnHandshake(false);
        return;
    }
    m_tcp.async_wait(err == SSL_ERROR_WANT_READ ? Tcp::socket::wait_read : Tcp::socket::wait_write,
                     [self = shared_from_this()](const std::error_code &ec) {
                         if (self->m_state != State::Connecting) return;
                         if (ec || self->m_timedOut)
                             self->OnHandshake(false);
                         else
                             self->Handshake();
                     });
}

void Link::OnHandshake(bool ok) {
    if (m_state != State::Connecting) return;
    if (!ok || m_timedOut) {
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
    // Out of the reactor: it would wake this thread for every message the owner reads.
    std::error_code ec;
    const int fd = m_tcp.release(ec);
    if (ec || fd < 0) {
        ConnectFailed(VX_ERR_CONNECT_FAILED);
        return;
    }
    m_fd = fd;
    m_timer.cancel();
    m_state = State::Open;
    {
        // From here the owner's thread reads the socket and writes to it while nothing waits here.
        std::lock_guard<std::mutex> g(m_wireMutex);
        m_ownerFd = m_fd;
    }
    Report(Event::Kind::Connect, VX_OK);
    WriteMore();
}

ssize_t Link::WriteSome(const uint8_t *data, size_t n, bool &wantRead) {
    wantRead = false;
    if (!m_ssl) {
        const ssize_t sent = ::send(m_fd, data, n, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent >= 0) return sent;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    }
    ClearTlsErrors();
    const int r = SSL_write(m_ssl, data, int(n));
    if (r > 0) return r;
    const int err = SSL_get_error(m_ssl, r);
    wantRead = err == SSL_ERROR_WANT_READ;
    return err == SSL_ERROR_WANT_WRITE || err == SSL_ERROR_WANT_READ ? 0 : -1;
}

void Link::AppendFrame(std::vector<uint8_t> &out, const msg_db_t *msg, uint32_t len) {
    const uint8_t header[4] = {uint8_t(len >> 24), uint8_t(len >> 16), uint8_t(len >> 8), uint8_t(len)};
    out.insert(out.end(), header, header + 4);
    for (const msg_db_t *b = msg; b; b = b->get_next())
        out.insert(out.end(), b->get_rd_ptr(), b->get_rd_ptr() + b->get_length());
}

bool Link::Gather(const msg_db_t *msg, uint32_t len) {
    Leftover left;
    bool armLateFlush = false;
    {
        std::lock_guard<std::mutex> g(m_wireMutex);
        if (m_ownerFd < 0 || m_piecesForIo > 0) {
            ++m_piecesForIo;
            return false;
        }
        m_mailbox->OwnerWrote();
        const bool turnOpen = m_turnOpen.load(std::memory_order_relaxed);
        const bool insideTurn = turnOpen && InsideTurnOf(Loop());
        // The loop's thread, outside a callback, sending again before its loop has looked: a burst, gathered as a
        // callback's sends are and written as the loop next prepares its poll. The owner may instead wait for the
        // peer without turning the loop: then the I/O thread writes them a moment later (kLateFlush).
        const bool burstOutside = turnOpen && !insideTurn && m_mailbox->OnLoopThread();
        const bool gathers = (insideTurn || burstOutside) && m_gathered.size() + 4 + len < kGatherBytes;
        if (!gathers && m_gathered.empty() && !m_ssl && WriteFrameLocked(msg, len, left)) {
            m_turnOpen.store(true, std::memory_order_release);
        } else {
            AppendFrame(m_gathered, msg, len);
            m_gatheredEnds.push_back(m_gathered.size());
            if (gathers) {
                m_hasGathered.store(true, std::memory_order_release);
                armLateFlush = burstOutside && !m_lateFlushArmed;
                if (armLateFlush) m_lateFlushArmed = true;
            } else {
                left = WriteGatheredLocked();
                m_turnOpen.store(true, std::memory_order_release);
            }
        }
    }
    if (armLateFlush) ArmLateFlush();
    HandToIo(std::move(left));
    return true;
}

void Link::FlushGathered() {
    if (!m_turnOpen.load(std::memory_order_acquire) && !m_hasGathered.load(std::memory_order_acquire)) return;
    Leftover left;
    {
        std::lock_guard<std::mutex> g(m_wireMutex);
        left = WriteGatheredLocked();
        m_turnOpen.store(false, std::memory_order_relaxed);
    }
    HandToIo(std::move(left));
}

void Link::ArmLateFlush() {
    Engine::Instance().Post([self = shared_from_this()] {
        // Closed meanwhile: the close wrote what was gathered.
        if (self->m_state != State::Open) {
            self->LateFlushDone();
            return;
        }
        self->m_lateFlush.expires_after(kLateFlush);
        self->m_lateFlush.async_wait([self](const std::error_code &ec) {
            self->LateFlushDone();
            if (ec || self->m_state != State::Open) return;
            self->FlushGathered();
        });
    });
}

void Link::LateFlushDone() {
    std::lock_guard<std::mutex> g(m_wireMutex);
    m_lateFlushArmed = false;
}

bool Link::WriteFrameLocked(const msg_db_t *msg, uint32_t len, Leftover &left) {
    const uint8_t header[4] = {uint8_t(len >> 24), uint8_t(len >> 16), uint8_t(len >> 8), uint8_t(len)};
    const size_t total = size_t(len) + sizeof header;
    ssize_t n = 0;
    if (total <= kSmallFrameBytes) {
        // A small frame is copied whole into one buffer and goes out with a plain send: copying a few KiB costs
        // less than the kernel's taking apart of a message header and its list of blocks.
        uint8_t frame[kSmallFrameBytes];
        std::memcpy(frame, header, sizeof header);
        size_t at = sizeof header;
        for (const msg_db_t *b = msg; b && at < total; b = b->get_next()) {
            const size_t take = std::min<size_t>(b->get_length(), total - at);
            std::memcpy(frame + at, b->get_rd_ptr(), take);
            at += take;
        }
        n = ::send(m_fd, frame, at, MSG_DONTWAIT | MSG_NOSIGNAL);
    } else {
        iovec parts[kFrameParts];
        size_t count = 0;
        parts[count++] = {const_cast<uint8_t *>(header), sizeof header};
        const msg_db_t *b = msg;
        for (; b && count < kFrameParts; b = b->get_next())
            if (b->get_length() > 0) parts[count++] = {const_cast<uint8_t *>(b->get_rd_ptr()), b->get_length()};
        if (b) return false; // a chain of many blocks: copied into one frame
        msghdr out{};
        out.msg_iov = parts;
        out.msg_iovlen = count;
        n = ::sendmsg(m_fd, &out, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    const size_t done = n > 0 ? size_t(n) : 0;
    if (done == total) {
        m_mailbox->HoldWrittenSends(1);
        return true;
    }
    // A full socket, or an error, which the I/O thread meets too and reports as the close: the rest of the
    // frame is the I/O thread's, as a gathered frame's would be.
    std::vector<uint8_t> frame;
    frame.reserve(total);
    AppendFrame(frame, msg, len);
    left.bytes.assign(frame.begin() + std::ptrdiff_t(done), frame.end());
    left.frames = 1;
    ++m_piecesForIo;
    return true;
}

Link::Leftover Link::WriteGatheredLocked() {
    Leftover left;
    m_hasGathered.store(false, std::memory_order_relaxed);
    if (m_gathered.empty()) return left;
    size_t done = 0;
    // Closed meanwhile: the I/O thread drops what is left, as it does the owner's later sends.
    if (m_ownerFd >= 0 && m_piecesForIo == 0) {
        bool wantRead = false;
        while (done < m_gathered.size()) {
            const ssize_t n = WriteSome(m_gathered.data() + done, m_gathered.size() - done, wantRead);
            if (n <= 0) break;
            done += size_t(n);
        }
    }
    // A full socket, or an error, which the I/O thread meets too and reports as the close.
    const size_t whole = size_t(std::upper_bound(m_gatheredEnds.begin(), m_gatheredEnds.end(), done) -
                                m_gatheredEnds.begin());
    if (whole > 0) m_mailbox->HoldWrittenSends(uint32_t(whole));
    if (done < m_gathered.size()) {
        left.bytes.assign(m_gathered.begin() + std::ptrdiff_t(done), m_gathered.end());
        left.frames = uint32_t(m_gatheredEnds.size() - whole);
        ++m_piecesForIo;
    }
    m_gathered.clear();
    m_gatheredEnds.clear();
    // A long message leaves no buffer of its size behind.
    if (m_gathered.capacity() > 2 * kGatherBytes) std::vector<uint8_t>().swap(m_gathered);
    return left;
}

void Link::HandToIo(Leftover &&left) {
    if (left.frames == 0) return;
    m_mailbox->queuedBytes += left.bytes.size();
    Engine::Instance().Post([self = shared_from_this(), bytes = std::move(left.bytes), frames = left.frames]() mutable {
        self->Send(std::move(bytes), frames);
    });
}

int Link::OwnerReadFd() {
    std::lock_guard<std::mutex> g(m_wireMutex);
    return m_ownerFd;
}

ssize_t Link::ReadNow(uint8_t *buf, size_t size, bool &more) {
    more = false;
    std::lock_guard<std::mutex> g(m_wireMutex);
    if (m_ownerFd < 0) {
        errno = EBADF;
        return -1;
    }
    if (!m_ssl) return ::recv(m_ownerFd, buf, size, MSG_DONTWAIT);
    if (m_tlsReadEnd) {
        // Met after the bytes of an earlier read: reported now, and by every read after it.
        if (m_tlsReadEnd > 0) errno = m_tlsReadEnd;
        return m_tlsReadEnd > 0 ? -1 : 0;
    }
    const ssize_t n = ReadRecordLocked(buf, size);
    if (n <= 0) return n;
    // The records read ahead with it, which the socket no longer shows, go into the same buffer as far as it
    // takes them: a burst of small messages costs the owner one read per buffer, as over plain TCP, not one per
    // record. Their bytes are the stream's, in order, as one read after another would give them.
    size_t filled = size_t(n);
    while (filled < size && SSL_has_pending(m_ssl)) {
        const ssize_t next = ReadRecordLocked(buf + filled, size - filled);
        if (next > 0) {
            filled += size_t(next);
            continue;
        }
        // The stream's end or a failure behind these bytes is the next read's result.
        if (next == 0 || errno != EAGAIN) m_tlsReadEnd = next == 0 ? -1 : errno;
        break;
    }
    more = m_tlsReadEnd != 0 || SSL_has_pending(m_ssl) != 0;
    return ssize_t(filled);
}

ssize_t Link::ReadRecordLocked(uint8_t *buf, size_t size) {
    ClearTlsErrors();
    const int r = SSL_read(m_ssl, buf, int(std::min<size_t>(size, INT_MAX)));
    if (r > 0) return r;
    const int err = SSL_get_error(m_ssl, r);
    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE) {
        errno = EAGAIN;
        return -1;
    }
    if (err == SSL_ERROR_ZERO_RETURN || IsTruncatedEnd(err)) return 0;
    errno = ECONNRESET;
    return -1;
}

void Link::OwnerReadEnded(int result) {
    if (m_state == State::Open) Fail(result);
}

void Link::StopOwnerIo() {
    std::lock_guard<std::mutex> g(m_wireMutex);
    m_ownerFd = -1;
}

void Link::Send(std::vector<uint8_t> &&bytes, uint32_t frames) {
    if (m_state != State::Open) {
        // The connection is gone; its close is (or was) reported instead.
        m_mailbox->queuedBytes -= bytes.size();
        return;
    }
    m_pending.push_back(Piece{std::move(bytes), frames});
    WriteMore();
}

void Link::WriteMore() {
    if (m_writing || (m_state != State::Open && m_state != State::Closing)) return;
    uint32_t written = 0; // frames
    uint64_t pieces = 0;
    bool wantRead = false;
    while (!m_pending.empty()) {
        const Piece &piece = m_pending.front();
        ssize_t n;
        {
            std::lock_guard<std::mutex> g(m_wireMutex);
            n = WriteSome(piece.bytes.data() + m_frontWritten, piece.bytes.size() - m_frontWritten, wantRead);
        }
        if (n < 0) {
            FlushSends(written);
            Fail(VX_ERR_SOCKET_CLOSED);
            return;
        }
        if (n == 0) break;
        m_frontWritten += size_t(n);
        if (m_frontWritten < piece.bytes.size()) continue;
        m_mailbox->queuedBytes -= piece.bytes.size();
        written += piece.frames;
        ++pieces;
        m_pending.pop_front();
        m_frontWritten = 0;
    }
    if (pieces > 0) {
        std::lock_guard<std::mutex> g(m_wireMutex);
        m_piecesForIo -= pieces;
    }
    // Once closing, the owner has let go: nothing is reported.
    if (m_state == State::Open) FlushSends(written);
    if (!m_pending.empty()) {
        m_writing = true;
        Watch().async_wait(wantRead ? Descriptor::wait_read : Descriptor::wait_write,
                           [self = shared_from_this()](const std::error_code &ec) {
                               self->m_writing = false;
                               if (self->m_state != State::Open && self->m_state != State::Closing) return;
                               self->Unwatch();
                               if (ec)
                                   self->Fail(VX_ERR_SOCKET_CLOSED);
                               else
                                   self->WriteMore();
                           });
        return;
    }
    if (m_state == State::Closing) FinishClosing();
}

void Link::ReadToEnd() {
    if (!m_drainBuf) m_drainBuf = std::make_unique<uint8_t[]>(kDrainBufferSize);
    m_reading = true;
    Watch().async_read_some(asio::buffer(m_drainBuf.get(), kDrainBufferSize),
                            [self = shared_from_this()](const std::error_code &ec, size_t) {
                                self->m_reading = false;
                                if (self->m_state != State::Closing) return;
                                if (!ec) {
                                    self->ReadToEnd();
                                    return;
                                }
                                self->m_state = State::Done;
                                self->Teardown();
                            });
}

void Link::Fail(int result) {
    if (m_state == State::Closing) {
        m_state = State::Done;
        Teardown();
        return;
    }
    if (m_state != State::Open) return;
    m_state = State::Done;
    StopOwnerIo();
    // Frames not written (the first perhaps in part) count as not sent.
    for (const Piece &piece : m_pending) {
        m_mailbox->queuedBytes -= piece.bytes.size();
        for (uint32_t i = 0; i < piece.frames; ++i)
            Report(Event::Kind::Send, VX_ERR_SOCKET_CLOSED);
    }
    m_pending.clear();
    m_frontWritten = 0;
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
        // The owner has let go of the socket: what it still sends is read and dropped here.
        StopOwnerIo();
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
    m_shutdownStarted = true;
    if (m_ssl) {
        SendCloseNotify();
        return;
    }
    ::shutdown(m_fd, SHUT_WR);
    ReadToEnd(); // the peer's end, or the grace, ends it
}

void Link::SendCloseNotify() {
    ClearTlsErrors();
    const int r = SSL_shutdown(m_ssl);
    if (r < 0 && SSL_get_error(m_ssl, r) == SSL_ERROR_WANT_WRITE) {
        Watch().async_wait(Descriptor::wait_write, [self = shared_from_this()](const std::error_code &ec) {
            if (self->m_state != State::Closing) return;
            if (ec) {
                self->m_state = State::Done;
                self->Teardown();
            } else
                self->SendCloseNotify();
        });
        return;
    }
    // Sent (or the connection is gone): the peer's close_notify is not waited for.
    m_state = State::Done;
    Teardown();
}

void Link::Abort() {
    if (m_state == State::Done) return;
    m_state = State::Done;
    m_pending.clear();
    Teardown();
}

asio::posix::stream_descriptor &Link::Watch() {
    // A watch that cannot be made leaves the descriptor closed: the wait then fails at once.
    std::error_code ignored;
    if (!m_wait.is_open()) m_wait.assign(m_fd, ignored);
    return m_wait;
}

void Link::Unwatch() {
    // While the link is closing, nobody else reads: the registration may stay.
    if (m_state == State::Open && m_wait.is_open()) m_wait.release();
}

void Link::Teardown() {
    StopOwnerIo(); // before the descriptor is closed and may be reused
    std::error_code ignored;
    m_timer.cancel();
    m_lateFlush.cancel();
    m_resolver.cancel();
    m_tcp.close(ignored);
    if (m_wait.is_open()) m_wait.release(); // pending waits end with an error
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace tnx
