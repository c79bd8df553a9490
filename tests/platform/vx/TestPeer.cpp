/*
 * Plays the server end of a connection on loopback, over plain TCP or TLS, following a script that
 * runs on a thread of its own. The constructor already listens, so the port and url are known
 * before the script starts; the script then accepts one connection and reads, writes or closes it.
 * Every operation is an asynchronous one that Step runs to its end on the calling thread, so the
 * script reads as blocking code, yet no step waits for ever on a silent client.
 */
#include "TestPeer.h"

#include <asio.hpp>
#include <asio/ssl.hpp>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

namespace vxtest {

namespace {
using Tcp = asio::ip::tcp;
// Limits one step, not the script: reading a frame is two steps and may take twice this.
constexpr auto kStepTimeout = std::chrono::seconds(5);

// A self-signed P-256 certificate for "127.0.0.1", valid for a day.
void MakeCertificate(asio::ssl::context &ctx, std::string &fingerprint) {
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts a minute in the past, so the certificate is valid as soon as it is made.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    // Signed last, since the signature covers the fields set above.
    X509_sign(cert, key, EVP_sha256());

    // The context takes references of its own, which is why both objects can be freed below.
    SSL_CTX_use_certificate(ctx.native_handle(), cert);
    SSL_CTX_use_PrivateKey(ctx.native_handle(), key);

    unsigned char *der = nullptr;
    const int len = i2d_X509(cert, &der);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    // The fingerprint is the SHA-256 of the DER form, kept as 32 raw bytes and not as hex text.
    SHA256(der, static_cast<size_t>(len), digest);
    OPENSSL_free(der);
    fingerprint.assign(reinterpret_cast<const char *>(digest), sizeof digest);
    X509_free(cert);
    EVP_PKEY_free(key);
}
} // namespace

struct TestPeer::Impl {
    Mode mode;
    // Declared before the acceptor and the sockets so that it is destroyed after them; they refer
    // to it.
    asio::io_context io;
    asio::ssl::context ssl{asio::ssl::context::tls_server};
    Tcp::acceptor acceptor{io};
    std::unique_ptr<asio::ssl::stream<Tcp::socket>> tls;
    std::unique_ptr<Tcp::socket> tcp;

    // The TCP socket under either kind of connection. Accept must have created one of the two
    // first.
    Tcp::socket &Lowest() { return tls ? tls->next_layer() : *tcp; }

    // Runs one asynchronous step to completion or time-out (then cancels it).
    template <typename Start> bool Step(Start &&start, std::chrono::milliseconds timeout = kStepTimeout) {
        bool done = false;
        std::error_code result;
        start([&](const std::error_code &ec, auto &&...) {
            done = true;
            result = ec;
        });
        // A context that ran out of work stays stopped, and without the restart the next run would
        // return at once.
        io.restart();
        io.run_for(timeout);
        if (!done) {
            std::error_code ignored;
            acceptor.cancel(ignored);
            if (tls || tcp) Lowest().cancel(ignored);
            // The cancelled handler still has to run before this returns, because it writes to
            // done and result on this stack frame.
            io.restart();
            io.run();
            // Set after the handler ran, so that WaitClosed can tell a time-out from a connection
            // that ended.
            lastError = asio::error::timed_out;
            return false;
        }
        lastError = result;
        return !result;
    }
    std::error_code lastError;
};

TestPeer::TestPeer(Mode mode) : m_impl(std::make_unique<Impl>()) {
    m_impl->mode = mode;
    if (mode == Mode::Tls) MakeCertificate(m_impl->ssl, m_fingerprint);
    // Port 0 lets the system choose a free port, which port() reads back from the acceptor.
    Tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), 0);
    m_impl->acceptor.open(ep.protocol());
    m_impl->acceptor.set_option(Tcp::acceptor::reuse_address(true));
    m_impl->acceptor.bind(ep);
    m_impl->acceptor.listen();
}

// Waits for the script to end, since it uses m_impl until then.
TestPeer::~TestPeer() { Join(); }

uint16_t TestPeer::port() const { return m_impl->acceptor.local_endpoint().port(); }

std::string TestPeer::url() const {
    return std::string(m_impl->mode == Mode::Tls ? "ssl" : "tcp") + "|pkg|rlb://127.0.0.1:" + std::to_string(port());
}

void TestPeer::Run(std::function<void(TestPeer &)> script) {
    // One script at a time: assigning to a thread that is still joinable would terminate the
    // process.
    Join();
    m_thread = std::thread([this, script = std::move(script)] { script(*this); });
}

void TestPeer::Join() {
    if (m_thread.joinable()) m_thread.join();
}

bool TestPeer::Accept(bool handshake) {
    Impl &m = *m_impl;
    // The stream comes before the accept, which fills in the socket beneath it.
    if (m.mode == Mode::Tls)
        m.tls = std::make_unique<asio::ssl::stream<Tcp::socket>>(m.io, m.ssl);
    else
        m.tcp = std::make_unique<Tcp::socket>(m.io);
    if (!m.Step([&](auto h) { m.acceptor.async_accept(m.Lowest(), h); })) return false;
    m.Lowest().set_option(Tcp::no_delay(true));
    // Without the handshake a TLS client is connected but gets no answer to its hello, which lets
    // a test run into the client's time-out.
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
    // Widened before shifting, as a byte of 0x80 or more would not fit a signed int once shifted
    // by 24. Example: 00 01 86 A0 gives 100000.
    const uint32_t len =
        (uint32_t(header[0]) << 24) | (uint32_t(header[1]) << 16) | (uint32_t(header[2]) << 8) | header[3];
    payload.assign(len, '\0');
    return len == 0 || read(payload.data(), len);
}

// Sends the bytes as they are, so a script can write several frames at once, a cut one or a false
// length. The buffer is only referred to, which holds because Step returns after the write has
// ended.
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
        // Each read gets only the time left, so data that keeps coming does not extend the wait.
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
        // An end of stream and a reset both count as closed; a time-out does not.
        return m.lastError && m.lastError != asio::error::timed_out;
    }
}

void TestPeer::Close() {
    Impl &m = *m_impl;
    // The TLS shutdown also waits for the client's own close_notify, so it gets half a second at
    // most; the socket is closed whatever came of it.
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

// The acceptor closes on return, so nothing listens on the port, but nothing reserves it either.
uint16_t TestPeer::UnusedPort() {
    asio::io_context io;
    Tcp::acceptor a(io, Tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return a.local_endpoint().port();
}

} // namespace vxtest
