#include "TestPeer.h"

#include "FreePort.h"

#include <cstring>
#include <vector>

#include <asio.hpp>
#include <asio/ssl.hpp>

#include "TestPki.h"

namespace vxtest {

namespace {
using Tcp = asio::ip::tcp;
constexpr auto kStepTimeout = std::chrono::seconds(5);

uint32_t FrameLength(const unsigned char *header) {
    return (uint32_t(header[0]) << 24) | (uint32_t(header[1]) << 16) | (uint32_t(header[2]) << 8) | header[3];
}

constexpr uint32_t kMaxEchoFrame = 524288;
constexpr size_t kEchoReadBytes = 64 * 1024;

// Whether a read of the stream would find bytes now: on the socket, or (TLS) already taken off it.
bool MoreBuffered(Tcp::socket &s) {
    std::error_code ignored;
    return s.available(ignored) > 0;
}
bool MoreBuffered(asio::ssl::stream<Tcp::socket> &s) {
    SSL *ssl = s.native_handle();
    return SSL_pending(ssl) > 0 || BIO_ctrl_pending(SSL_get_rbio(ssl)) > 0 || MoreBuffered(s.next_layer());
}

// Writes back the whole frames of what has come (up to kEchoReadBytes of them), in one write, then reads on (a
// frame's tail waits for the next read), until the other end goes. A client that streams frames is answered at the
// pace it sends them, not at one read of a header, one of a body and one write per frame, which made the peer the
// slower end whatever the client. (A TLS read ends with its record: the reads go on while more has come.)
template <typename Stream> class EchoSession : public std::enable_shared_from_this<EchoSession<Stream>> {
public:
    explicit EchoSession(std::unique_ptr<Stream> s) : m_stream(std::move(s)) {}
    void Start() { Read(); }

private:
    void Read() {
        // Room for a whole read after what is kept; the buffer grows only for a frame larger than the ones before.
        if (m_buf.size() - m_used < kEchoReadBytes) m_buf.resize(m_used + kEchoReadBytes);
        auto self = this->shared_from_this();
        m_stream->async_read_some(asio::buffer(m_buf.data() + m_used, m_buf.size() - m_used),
                                  [self](std::error_code ec, size_t n) {
                                      if (ec) return;
                                      self->m_used += n;
                                      if (self->m_used < kEchoReadBytes && MoreBuffered(*self->m_stream))
                                          self->Read();
                                      else
                                          self->Echo();
                                  });
    }
    void Echo() {
        size_t whole = 0;
        while (m_used - whole >= 4) {
            const uint32_t len = FrameLength(m_buf.data() + whole);
            if (len > kMaxEchoFrame) return; // ends the connection
            if (m_used - whole - 4 < len) break;
            whole += 4 + size_t(len);
        }
        if (whole == 0) {
            Read();
            return;
        }
        auto self = this->shared_from_this();
        asio::async_write(*m_stream, asio::buffer(m_buf.data(), whole), [self, whole](std::error_code w, size_t) {
            if (w) return;
            std::memmove(self->m_buf.data(), self->m_buf.data() + whole, self->m_used - whole);
            self->m_used -= whole;
            self->Read();
        });
    }
    std::unique_ptr<Stream> m_stream;
    std::vector<uint8_t> m_buf;
    size_t m_used = 0; // of m_buf: read, not yet written back
};
} // namespace

struct TestPeer::Impl {
    Mode mode;
    asio::io_context io;
    asio::ssl::context ssl{asio::ssl::context::tls_server};
    Tcp::acceptor acceptor{io};
    std::unique_ptr<asio::ssl::stream<Tcp::socket>> tls;
    std::unique_ptr<Tcp::socket> tcp;

    Tcp::socket &Lowest() { return tls ? tls->next_layer() : *tcp; }

    // Runs one asynchronous step to completion or time-out (then cancels it).
    template <typename Start> bool Step(Start &&start, std::chrono::milliseconds timeout = kStepTimeout) {
        bool done = false;
        std::error_code result;
        start([&](const std::error_code &ec, auto &&...) {
            done = true;
            result = ec;
        });
        io.restart();
        io.run_for(timeout);
        if (!done) {
            std::error_code ignored;
            acceptor.cancel(ignored);
            if (tls || tcp) Lowest().cancel(ignored);
            io.restart();
            io.run();
            lastError = asio::error::timed_out;
            return false;
        }
        lastError = result;
        return !result;
    }
    std::error_code lastError;
    bool echoing = false;

    void EchoAccept() {
        acceptor.async_accept([this](std::error_code ec, Tcp::socket s) {
            if (ec) return;
            s.set_option(Tcp::no_delay(true));
            if (mode == Mode::Tls) {
                using TlsStream = asio::ssl::stream<Tcp::socket>;
                auto stream = std::make_unique<TlsStream>(std::move(s), ssl);
                auto *raw = stream.get();
                auto session = std::make_shared<EchoSession<TlsStream>>(std::move(stream));
                raw->async_handshake(asio::ssl::stream_base::server, [session](std::error_code e) {
                    if (!e) session->Start();
                });
            } else {
                std::make_shared<EchoSession<Tcp::socket>>(std::make_unique<Tcp::socket>(std::move(s)))->Start();
            }
            EchoAccept();
        });
    }
};

TestPeer::TestPeer(Mode mode) : m_impl(std::make_unique<Impl>()) {
    m_impl->mode = mode;
    if (mode == Mode::Tls) {
        const kwebtest::TestCert cert = kwebtest::MakeSelfSignedCert();
        std::error_code ignored;
        m_impl->ssl.use_certificate(asio::buffer(cert.certPem), asio::ssl::context::pem, ignored);
        m_impl->ssl.use_private_key(asio::buffer(cert.keyPem), asio::ssl::context::pem, ignored);
        m_fingerprint = cert.fingerprint;
    }
    // A port outside the ephemeral range (see FreePort.h); one taken between its choice and the bind, another.
    std::error_code ec = std::make_error_code(std::errc::address_in_use);
    for (int attempt = 0; attempt < 5 && ec; ++attempt) {
        ec.clear();
        std::error_code ignored;
        if (m_impl->acceptor.is_open()) m_impl->acceptor.close(ignored);
        Tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), krctest::FreeLoopbackPort());
        m_impl->acceptor.open(ep.protocol(), ec);
        if (!ec) m_impl->acceptor.set_option(Tcp::acceptor::reuse_address(true), ec);
        if (!ec) m_impl->acceptor.bind(ep, ec);
        if (!ec) m_impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
}

TestPeer::~TestPeer() {
    if (m_impl->echoing) m_impl->io.stop();
    Join();
}

uint16_t TestPeer::port() const { return m_impl->acceptor.local_endpoint().port(); }

std::string TestPeer::url() const {
    return std::string(m_impl->mode == Mode::Tls ? "ssl" : "tcp") + "|pkg|rlb://127.0.0.1:" + std::to_string(port());
}

void TestPeer::Run(std::function<void(TestPeer &)> script) {
    Join();
    m_thread = std::thread([this, script = std::move(script)] { script(*this); });
}

void TestPeer::Join() {
    if (m_thread.joinable()) m_thread.join();
}

void TestPeer::Echo() {
    Join();
    m_impl->echoing = true;
    m_impl->io.restart();
    m_impl->EchoAccept();
    m_thread = std::thread([this] { m_impl->io.run(); });
}

bool TestPeer::Accept(bool handshake) {
    Impl &m = *m_impl;
    if (m.mode == Mode::Tls)
        m.tls = std::make_unique<asio::ssl::stream<Tcp::socket>>(m.io, m.ssl);
    else
        m.tcp = std::make_unique<Tcp::socket>(m.io);
    if (!m.Step([&](auto h) { m.acceptor.async_accept(m.Lowest(), h); })) return false;
    m.Lowest().set_option(Tcp::no_delay(true));
    if (m.tls && handshake) return m.Step([&](auto h) { m.tls->async_handshake(asio::ssl::stream_base::server, h); });
    return true;
}

bool TestPeer::ReadFrame(std::string &payload) {
    Impl &m = *m_impl;
    unsigned char header[4];
    auto read = [&](void *p, size_t n) {
        return m.Step([&](auto h) {
            if (m.tls)
                asio::async_read(*m.tls, asio::buffer(p, n), h);
            else
                asio::async_read(*m.tcp, asio::buffer(p, n), h);
        });
    };
    if (!read(header, 4)) return false;
    const uint32_t len = FrameLength(header);
    payload.assign(len, '\0');
    return len == 0 || read(payload.data(), len);
}

bool TestPeer::WriteRaw(const std::string &bytes) {
    Impl &m = *m_impl;
    return m.Step([&](auto h) {
        if (m.tls)
            asio::async_write(*m.tls, asio::buffer(bytes), h);
        else
            asio::async_write(*m.tcp, asio::buffer(bytes), h);
    });
}

bool TestPeer::WriteFrame(const std::string &payload) { return WriteRaw(Frame(payload)); }

bool TestPeer::WaitClosed(std::chrono::milliseconds timeout) {
    Impl &m = *m_impl;
    char buf[256];
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        size_t got = 0;
        const bool ok = m.Step(
            [&](auto h) {
                auto done = [&got, h](const std::error_code &ec, size_t n) mutable {
                    got = n;
                    h(ec);
                };
                if (m.tls)
                    m.tls->async_read_some(asio::buffer(buf), done);
                else
                    m.tcp->async_read_some(asio::buffer(buf), done);
            },
            left);
        if (ok) continue; // data: keep reading until the end
        return m.lastError && m.lastError != asio::error::timed_out;
    }
}

void TestPeer::Close() {
    Impl &m = *m_impl;
    if (m.tls) m.Step([&](auto h) { m.tls->async_shutdown(h); }, std::chrono::milliseconds(500));
    std::error_code ignored;
    if (m.tls || m.tcp) {
        m.Lowest().shutdown(Tcp::socket::shutdown_both, ignored);
        m.Lowest().close(ignored);
    }
}

std::string TestPeer::Frame(const std::string &payload) {
    const uint32_t len = static_cast<uint32_t>(payload.size());
    std::string out{char(len >> 24), char(len >> 16), char(len >> 8), char(len)};
    return out + payload;
}

} // namespace vxtest
