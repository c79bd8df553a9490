// The module's web-socket connection as a server's bytes reach it: the worker's thread (libwebsockets over TLS)
// connects to a TLS server of this program on 127.0.0.1, whose certificate a throw-away CA signed, and the server
// answers with the input. Byte 0 picks how: even, a correct upgrade answer and then the rest of the input as
// frames; odd, the rest of the input as the whole answer to the upgrade. The server then closes the connection.
// What the worker's callback reads of it: the upgrade's outcome, the frames' fragments as the library hands them
// over (put together into messages), a close frame's status, a connection error's text.
// Checked: the connection ends with exactly one final event (a failed connect, or a close after a connect), and
// nothing follows it; a message arrives only between the connect and the close and is never longer than the
// limit; a connect that failed names why; an input that upgrades correctly and sends one whole unfragmented frame
// of printable text delivers exactly that text.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "TestPki.h"
#include "WebSocketWorker.h"

namespace {

using TX_webservice::WsEvent;

struct Server {
    kwebtest::TestPki pki;
    SSL_CTX *tls = nullptr;
    TX_webservice::WebSocketWorker worker;

    Server() {
        if (!pki.ok()) return;
        tls = SSL_CTX_new(TLS_server_method());
        if (!tls || SSL_CTX_use_certificate_chain_file(tls, pki.certFile().c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls, pki.keyFile().c_str(), SSL_FILETYPE_PEM) != 1) {
            SSL_CTX_free(tls);
            tls = nullptr;
            return;
        }
        worker.Start();
    }
    bool ok() const { return tls && worker.Running(); }
};

// A listening socket of one input's own on 127.0.0.1 (a connection meant for an earlier input can never be
// taken for this one's).
struct Listener {
    int fd = -1;
    int port = 0;
    Listener() {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && listen(fd, 4) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            port = ntohs(a.sin_port);
    }
    ~Listener() {
        if (fd >= 0) close(fd);
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
};

// The upgrade answer that accepts the client's key.
std::string Upgrade(const std::string &request) {
    const std::string head = "sec-websocket-key:";
    std::string lower(request);
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t at = lower.find(head);
    std::string key;
    if (at != std::string::npos) {
        at += head.size();
        while (at < request.size() && request[at] == ' ')
            ++at;
        key = request.substr(at, request.find("\r\n", at) - at);
    }
    const std::string joined = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char *>(joined.data()), joined.size(), digest);
    unsigned char accept[64] = {};
    EVP_EncodeBlock(accept, digest, SHA_DIGEST_LENGTH);
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           std::string(reinterpret_cast<char *>(accept)) + "\r\n\r\n";
}

bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) == 1;
}

// Takes the worker's connection, answers it with what the input says and closes it.
void Answer(Server &s, const Listener &listener, bool upgrade, const std::string &bytes) {
    if (!Readable(listener.fd, 10000)) return;
    const int fd = accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    SSL *ssl = SSL_new(s.tls);
    SSL_set_fd(ssl, fd);
    if (Readable(fd, 10000) && SSL_accept(ssl) == 1) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && Readable(fd, 10000)) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        const std::string answer = upgrade ? Upgrade(request) + bytes : bytes;
        if (!answer.empty()) SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ERR_clear_error();
    close(fd);
}

// The one unfragmented text frame an input may be: FIN and text, unmasked, its length in the short or 16-bit form.
bool OneTextFrame(const std::string &f, std::string &text) {
    if (f.size() < 2 || static_cast<unsigned char>(f[0]) != 0x81 || (f[1] & 0x80)) return false;
    size_t len = f[1] & 0x7f, head = 2;
    if (len == 127) return false;
    if (len == 126) {
        if (f.size() < 4) return false;
        len = (static_cast<unsigned char>(f[2]) << 8) | static_cast<unsigned char>(f[3]);
        head = 4;
    }
    if (f.size() != head + len) return false;
    text = f.substr(head);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 1) return 0;
    static Server *server = new Server;
    if (!server->ok()) return 0;
    static unsigned serial = 0;
    const std::string id = "ws-" + std::to_string(++serial);
    const bool upgrade = (data[0] & 1) == 0;
    const std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    const Listener listener;
    if (listener.port == 0) return 0;
    TX_webservice::WsConnectJob job;
    job.id = id;
    job.host = "127.0.0.1";
    job.port = listener.port;
    job.path = "/socket?room=1";
    job.headers = {{"X-Device", "fuzz"}};
    job.caFile = server->pki.caFile();
    server->worker.Connect(job);
    Answer(*server, listener, upgrade, bytes);

    // Until the connection's final event: the worker gives up a connect or a silent connection within 10 s of its
    // own, so 30 s without one is a connection that never ended (the target's -timeout is 60 s).
    std::vector<WsEvent> events;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < until) {
        for (WsEvent &e : server->worker.TakeEvents()) {
            FUZZ_CHECK(e.id == id);
            FUZZ_CHECK(!ended); // nothing after the final event
            ended = e.kind == WsEvent::Close || (e.kind == WsEvent::Connect && e.result != 0);
            events.push_back(std::move(e));
        }
        if (!ended) usleep(200);
    }
    if (!ended) {
        std::fprintf(stderr, "web_socket: %s did not end; events:", id.c_str());
        for (const WsEvent &e : events)
            std::fprintf(stderr, " %d/%u", static_cast<int>(e.kind), e.result);
        std::fprintf(stderr, "\n");
    }
    FUZZ_CHECK(ended);
    bool connected = false;
    std::vector<std::string> messages;
    for (const WsEvent &e : events) {
        if (e.kind == WsEvent::Connect) {
            FUZZ_CHECK(!connected);
            connected = e.result == 0;
            if (e.result != 0) FUZZ_CHECK(!e.reason.empty());
        } else if (e.kind == WsEvent::Data) {
            FUZZ_CHECK(connected);
            FUZZ_CHECK(e.data.size() <= TX_webservice::kWebSocketMaxMessageBytes);
            messages.push_back(e.data);
        } else if (e.kind == WsEvent::Close) {
            FUZZ_CHECK(connected);
        }
    }
    std::string text;
    const auto printable = [](const std::string &t) {
        for (unsigned char c : t)
            if (c < 0x20 || c > 0x7e) return false;
        return !t.empty();
    };
    if (upgrade && OneTextFrame(bytes, text) && printable(text))
        FUZZ_CHECK(messages.size() == 1 && messages[0] == text);
    return 0;
}
