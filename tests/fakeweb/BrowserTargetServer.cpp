#include "BrowserTargetServer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace {

bool WaitFor(int sock, short events, time_t sec, time_t usec) {
    pollfd p{sock, events, 0};
    const int ms = static_cast<int>(sec * 1000 + usec / 1000);
    return ::poll(&p, 1, ms) > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

// The TLS connection as the library's request reader sees it; the bytes of each request line pass through
// TakenRequestLine's rewriting, the rest unchanged. The reader takes a head a byte at a time, so a request line is
// never read together with what follows it.
class TakenStream : public httplib::Stream {
public:
    TakenStream(SSL *ssl, int sock, time_t readSec, time_t readUsec, time_t writeSec, time_t writeUsec)
        : m_ssl(ssl), m_sock(sock), m_readSec(readSec), m_readUsec(readUsec), m_writeSec(writeSec),
          m_writeUsec(writeUsec) {}

    void NextRequest() {
        m_inLine = true;
        m_querySeen = false;
        m_pending.clear();
        m_at = 0;
    }

    bool is_readable() const override {
        return m_at < m_pending.size() || SSL_pending(m_ssl) > 0 || WaitFor(m_sock, POLLIN, m_readSec, m_readUsec);
    }
    bool is_writable() const override { return WaitFor(m_sock, POLLOUT, m_writeSec, m_writeUsec); }

    ssize_t read(char *ptr, size_t size) override {
        if (size == 0) return 0;
        if (m_at == m_pending.size()) {
            m_pending.clear();
            m_at = 0;
            if (!is_readable()) return -1;
            char buffer[4096];
            const int n = SSL_read(m_ssl, buffer, static_cast<int>(std::min(size, sizeof buffer)));
            if (n <= 0) return n;
            Take(buffer, static_cast<size_t>(n));
        }
        const size_t n = std::min(size, m_pending.size() - m_at);
        m_pending.copy(ptr, n, m_at);
        m_at += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char *ptr, size_t size) override {
        if (!is_writable()) return -1;
        return SSL_write(m_ssl, ptr, static_cast<int>(size));
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override { Address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string &ip, int &port) const override { Address(::getsockname, ip, port); }
    socket_t socket() const override { return m_sock; }

private:
    void Address(int (*get)(int, sockaddr *, socklen_t *), std::string &ip, int &port) const {
        sockaddr_storage at{};
        socklen_t length = sizeof at;
        ip.clear();
        port = 0;
        if (get(m_sock, reinterpret_cast<sockaddr *>(&at), &length) != 0) return;
        char host[NI_MAXHOST], service[NI_MAXSERV];
        if (getnameinfo(reinterpret_cast<sockaddr *>(&at), length, host, sizeof host, service, sizeof service,
                        NI_NUMERICHOST | NI_NUMERICSERV) != 0)
            return;
        ip = host;
        port = std::atoi(service);
    }

    void Take(const char *bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const char c = bytes[i];
            if (m_inLine && c == '?' && m_querySeen) {
                m_pending += "%3F";
                continue;
            }
            if (m_inLine && c == '?') m_querySeen = true;
            if (c == '\n') m_inLine = false;
            m_pending += c;
        }
    }

    SSL *m_ssl;
    int m_sock;
    time_t m_readSec, m_readUsec, m_writeSec, m_writeUsec;
    bool m_inLine = true;
    bool m_querySeen = false;
    std::string m_pending;
    size_t m_at = 0;
};

std::mutex g_sslNew;

} // namespace

bool BrowserTargetServer::process_and_close_socket(socket_t sock) {
    bool ret = false;
    SSL *ssl = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_sslNew);
        ssl = SSL_new(ssl_context());
    }
    if (ssl) {
        timeval tv{static_cast<time_t>(read_timeout_sec_), static_cast<suseconds_t>(read_timeout_usec_)};
        ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        SSL_set_fd(ssl, sock);
        if (SSL_accept(ssl) == 1) {
            TakenStream stream(ssl, sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_,
                               write_timeout_usec_);
            // Requests on the connection while it is kept alive, as the library serves them.
            for (size_t count = keep_alive_max_count_; svr_sock_ != INVALID_SOCKET && count > 0; --count) {
                if (SSL_pending(ssl) == 0) {
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
                    bool readable = false;
                    while (!readable && svr_sock_ != INVALID_SOCKET && std::chrono::steady_clock::now() <= until)
                        readable = WaitFor(sock, POLLIN, 0, 100000);
                    if (!readable) break;
                }
                stream.NextRequest();
                bool closed = false;
                ret = process_request(stream, count == 1, closed, [ssl](httplib::Request &req) { req.ssl = ssl; });
                if (!ret || closed) break;
            }
            if (ret) SSL_shutdown(ssl);
        }
        ERR_clear_error();
        SSL_free(ssl);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ret;
}
