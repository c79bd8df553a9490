/*
 * Echoes length-prefixed frames over loopback from one background thread. The constructor prepares
 * the certificate when TLS is asked for, queues the first accept and only then starts the thread
 * that runs the io_context. Each successful accept hands its socket to a Session and queues the
 * next accept. A session lives through the shared pointer its pending handler holds, so it ends,
 * and its stream closes, once a handler returns without starting another operation.
 */
#include "EchoServer.h"

#include <thread>
#include <vector>

#include <asio.hpp>
#include <asio/ssl.hpp>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

namespace {
using Tcp = asio::ip::tcp;

// Self-signed: subject and issuer are the same name and the key signs its own certificate. The
// fingerprint is the raw 32-byte SHA-256 of the DER form, not hex text, so it may contain zero
// bytes.
void MakeCertificate(asio::ssl::context &ctx, std::string &fingerprint) {
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    // The context takes its own references to both, which is why they can be freed below.
    SSL_CTX_use_certificate(ctx.native_handle(), cert);
    SSL_CTX_use_PrivateKey(ctx.native_handle(), key);
    unsigned char *der = nullptr;
    const int len = i2d_X509(cert, &der);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(der, static_cast<size_t>(len), digest);
    OPENSSL_free(der);
    fingerprint.assign(reinterpret_cast<const char *>(digest), sizeof digest);
    X509_free(cert);
    EVP_PKEY_free(key);
}

// Reads one frame, writes it back, again, until the peer goes.
template <typename Stream> class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    explicit Session(std::unique_ptr<Stream> s) : m_stream(std::move(s)) {}
    void Start() { ReadHeader(); }

private:
    void ReadHeader() {
        auto self = this->shared_from_this();
        asio::async_read(*m_stream, asio::buffer(m_buf.data(), 4), [self](std::error_code ec, size_t) {
            if (ec) return;
            // Big-endian: bytes 00 00 04 00 give 1024.
            const uint32_t len = (uint32_t(self->m_buf[0]) << 24) | (uint32_t(self->m_buf[1]) << 16) |
                                 (uint32_t(self->m_buf[2]) << 8) | self->m_buf[3];
            if (len > 524288) return;
            // Growing keeps the header in the first four bytes, so header and body go back in a
            // single write. The body's buffer is taken after this, since resizing may move the
            // storage.
            self->m_buf.resize(4 + len);
            asio::async_read(
                *self->m_stream, asio::buffer(self->m_buf.data() + 4, len), [self](std::error_code e, size_t) {
                    if (e) return;
                    asio::async_write(*self->m_stream, asio::buffer(self->m_buf), [self](std::error_code w, size_t) {
                        if (w) return;
                        self->m_buf.resize(4);
                        // Only now may the next header be read: it lands in the buffer the write
                        // was using.
                        self->ReadHeader();
                    });
                });
        });
    }
    std::unique_ptr<Stream> m_stream;
    std::vector<uint8_t> m_buf = std::vector<uint8_t>(4);
};
} // namespace

struct EchoServer::Impl {
    bool tls;
    asio::io_context io;
    asio::ssl::context ssl{asio::ssl::context::tls_server};
    // Port 0 lets the system choose a free port, which port() reads back.
    Tcp::acceptor acceptor{io, Tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::thread thread;

    void Accept() {
        acceptor.async_accept([this](std::error_code ec, Tcp::socket s) {
            if (ec) return;
            s.set_option(Tcp::no_delay(true));
            if (tls) {
                auto stream = std::make_unique<asio::ssl::stream<Tcp::socket>>(std::move(s), ssl);
                // Taken before the move below empties the unique_ptr; the handler's session keeps
                // the stream alive during the handshake.
                auto *raw = stream.get();
                auto session = std::make_shared<Session<asio::ssl::stream<Tcp::socket>>>(std::move(stream));
                raw->async_handshake(asio::ssl::stream_base::server, [session](std::error_code e) {
                    if (!e) session->Start();
                });
            } else {
                std::make_shared<Session<Tcp::socket>>(std::make_unique<Tcp::socket>(std::move(s)))->Start();
            }
            Accept();
        });
    }
};

EchoServer::EchoServer(bool tls) : m_impl(std::make_unique<Impl>()) {
    m_impl->tls = tls;
    if (tls) MakeCertificate(m_impl->ssl, m_fingerprint);
    m_impl->Accept();
    m_impl->thread = std::thread([this] { m_impl->io.run(); });
}

EchoServer::~EchoServer() {
    // Makes run() return without waiting for open connections; the join then ensures no handler
    // still uses Impl when it is destroyed.
    m_impl->io.stop();
    m_impl->thread.join();
}

uint16_t EchoServer::port() const { return m_impl->acceptor.local_endpoint().port(); }

std::string EchoServer::url() const {
    return std::string(m_impl->tls ? "ssl" : "tcp") + "|pkg|rlb://127.0.0.1:" + std::to_string(port());
}
