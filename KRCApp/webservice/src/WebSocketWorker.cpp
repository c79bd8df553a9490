#include "WebSocketWorker.h"

#include <atomic>
#include <cctype>
#include <future>

#include <dlfcn.h>
#include <libwebsockets.h>
#include <netdb.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include "webservice/ITXWebSocket.h"

namespace TX_webservice {

namespace {
constexpr const char *kProtocolName = "txws";
constexpr size_t kMaxAddresses = 4; // addresses of a name tried, in the resolver's order

// Name lookups still running on threads of their own. Their code lives in this module, which the SDK
// unloads when it stops: while one still runs then, the module stays loaded for the rest of the process.
std::atomic<int> g_lookups{0};

void KeepModuleLoadedWhileLookupsRun() {
    if (g_lookups.load() == 0) return;
    Dl_info self{};
    if (dladdr(reinterpret_cast<void *>(&KeepModuleLoadedWhileLookupsRun), &self) == 0 || !self.dli_fname) return;
    dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

bool IsIpv6Literal(const std::string &host) { return host.find(':') != std::string::npos; }

// Before a client hello is built: the library names the server by the Host header's text up to its
// first ':', which for an IPv6 address is "[". A hello names no address (RFC 6066), so none is sent.
void DropAddressAsServerName(const SSL *ssl, int where, int) {
    if (!(where & SSL_CB_HANDSHAKE_START)) return;
    const char *name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
    if (name && name[0] == '[') SSL_set_tlsext_host_name(const_cast<SSL *>(ssl), nullptr);
}

// The client TLS context of one vhost: peers verified against the CA file given or, when none is
// given, against the system store, and against nothing else.
SSL_CTX *NewClientTls(const std::string &caFile) {
    SSL_CTX *ctx = SSL_CTX_new(TLS_client_method());
    if (!ctx) return nullptr;
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx, SSL_OP_NO_COMPRESSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_info_callback(ctx, &DropAddressAsServerName);
    // A CA file that does not load leaves the store empty: every certificate is refused.
    if (caFile.empty())
        SSL_CTX_set_default_verify_paths(ctx);
    else
        SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
    return ctx;
}

// A connect failure's text as a log may show it: printable, bounded.
std::string Printable(const void *in, size_t len) {
    std::string out;
    const auto *p = static_cast<const unsigned char *>(in);
    for (size_t i = 0; p && i < len && i < 120 && p[i]; ++i)
        out += std::isprint(p[i]) ? static_cast<char>(p[i]) : '?';
    return out;
}
} // namespace

void WebSocketWorker::Shared::Push(Command c) {
    std::lock_guard<std::mutex> lock(mutex);
    if (stop) return;
    commands.push_back(std::move(c));
    if (context) lws_cancel_service(context);
}

struct WebSocketWorker::Conn {
    WsConnectJob job;
    std::vector<std::string> addresses;
    size_t next = 0;       // the next address to try
    lws *wsi = nullptr;    // of the current attempt
    bool live = false;     // an attempt's wsi exists (its destruction ends the attempt)
    bool starting = false; // inside lws_client_connect_via_info: the record must stay
    bool established = false;
    bool certRefused = false;
    bool closing = false; // closed by the caller
    uint16_t closeCode = kWebSocketClosedNormally;
    bool closeSent = false;
    int peerCode = -1;
    bool tooBig = false;
    bool paused = false;
    bool done = false; // its last event is queued
    std::string reason;
    std::deque<std::pair<std::string, bool>> out; // message, binary
    WsMessageAssembly rx;
};

struct WebSocketWorker::Loop {
    std::shared_ptr<Shared> shared;
    lws_context *context = nullptr;
    std::map<std::string, lws_vhost *> vhosts;          // CA file -> vhost
    std::vector<SSL_CTX *> tlsContexts;                 // the vhosts' (the library does not free them)
    std::map<std::string, std::unique_ptr<Conn>> conns; // by id

    static const lws_protocols kProtocols[];
    static int Callback(lws *wsi, lws_callback_reasons reason, void *user, void *in, size_t len);

    void Emit(WsEvent e, Conn *from = nullptr) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->stop) return;
        if (e.kind == WsEvent::Data) {
            shared->waitingBytes += e.data.size();
            if (from && from->wsi && shared->waitingBytes > kMaxWaitingBytes && !from->paused) {
                from->paused = true;
                lws_rx_flow_control(from->wsi, 0);
            }
        }
        shared->events.push_back(std::move(e));
        if (shared->waker) shared->waker->Wake();
    }
    void EmitSimple(WsEvent::Kind kind, const std::string &id, unsigned result, std::string reason = {}) {
        WsEvent e;
        e.kind = kind;
        e.id = id;
        e.result = result;
        e.reason = std::move(reason);
        Emit(std::move(e));
    }

    // One vhost per CA file, with a TLS context of our own (NewClientTls): the library adds no CA of
    // its own to a context it is given, and it keeps none of its own per vhost.
    lws_vhost *VhostFor(const std::string &caFile) {
        auto it = vhosts.find(caFile);
        if (it != vhosts.end()) return it->second;
        SSL_CTX *tls = NewClientTls(caFile);
        if (!tls) return nullptr;
        tlsContexts.push_back(tls);
        lws_context_creation_info vi{};
        vi.port = CONTEXT_PORT_NO_LISTEN;
        vi.protocols = kProtocols;
        vi.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT | LWS_SERVER_OPTION_DISABLE_OS_CA_CERTS;
        vi.provided_client_ssl_ctx = tls;
        const std::string name = "txws-" + std::to_string(vhosts.size());
        vi.vhost_name = name.c_str();
        lws_vhost *vh = lws_create_vhost(context, &vi);
        if (vh) vhosts[caFile] = vh;
        return vh;
    }

    // After the context (and with it every vhost and connection) is destroyed.
    void FreeTls() {
        for (SSL_CTX *tls : tlsContexts)
            SSL_CTX_free(tls);
        tlsContexts.clear();
        vhosts.clear();
    }

    // Fails every message still queued (their OnSend), then ends the connection with kind/result. A connect that
    // failed always says why: the library can end an attempt without a text of its own (a server that closes
    // before it answers the upgrade, or an error reported with an empty text).
    void Finish(Conn &c, WsEvent::Kind kind, unsigned result) {
        for (size_t i = 0; i < c.out.size(); ++i)
            EmitSimple(WsEvent::Send, c.job.id, kWebSocketSendFailed);
        c.out.clear();
        if (kind == WsEvent::Connect && result != 0 && c.reason.empty())
            c.reason = result == kWebSocketCertificateRefused ? "certificate refused"
                                                              : "connection closed before the upgrade was answered";
        EmitSimple(kind, c.job.id, result, c.reason);
        c.done = true;
    }

    void Forget(Conn &c) {
        if (c.done && !c.live) conns.erase(c.job.id);
    }

    void StartAttempt(Conn &c) {
        if (c.closing) {
            Finish(c, WsEvent::Close, c.closeCode);
            return;
        }
        lws_vhost *vh = VhostFor(c.job.caFile);
        if (!vh || c.next >= c.addresses.size()) {
            if (!vh) c.reason = "no TLS context";
            Finish(c, WsEvent::Connect, kWebSocketConnectFailed);
            return;
        }
        const std::string &address = c.addresses[c.next++];
        const std::string host = IsIpv6Literal(c.job.host) ? "[" + c.job.host + "]" : c.job.host;
        const std::string hostHeader = c.job.port == 443 ? host : host + ":" + std::to_string(c.job.port);
        lws_client_connect_info i{};
        i.context = context;
        i.vhost = vh;
        i.address = address.c_str();
        i.port = c.job.port;
        i.ssl_connection = LCCSCF_USE_SSL; // verified: no exception flag is ever given
        i.path = c.job.path.c_str();
        i.host = hostHeader.c_str(); // also the name the certificate must carry (an IPv6 address: see the callback)
        i.origin = hostHeader.c_str();
        i.alpn = "http/1.1";
        i.local_protocol_name = kProtocolName;
        i.opaque_user_data = &c;
        c.certRefused = false;
        c.live = true;
        c.starting = true;
        lws *wsi = lws_client_connect_via_info(&i);
        c.starting = false;
        if (!c.live) return; // already ended (and handled) inside the call; the caller forgets it
        if (!wsi) {
            c.live = false;
            if (c.reason.empty()) c.reason = "connect not started";
            EndAttempt(c);
            return;
        }
        c.wsi = wsi;
    }

    // The current attempt's connection is gone.
    void EndAttempt(Conn &c) {
        c.wsi = nullptr;
        if (c.established) {
            const unsigned code = c.closeSent       ? c.closeCode
                                  : c.tooBig        ? kWebSocketMessageTooBig
                                  : c.peerCode >= 0 ? static_cast<unsigned>(c.peerCode)
                                                    : kWebSocketConnectionLost;
            Finish(c, WsEvent::Close, code);
        } else if (c.closing) {
            Finish(c, WsEvent::Close, c.closeCode);
        } else if (c.certRefused) {
            Finish(c, WsEvent::Connect, kWebSocketCertificateRefused);
        } else if (c.next < c.addresses.size()) {
            Command retry;
            retry.kind = Command::Retry;
            retry.id = c.job.id;
            shared->Push(std::move(retry));
        } else {
            Finish(c, WsEvent::Connect, kWebSocketConnectFailed);
        }
    }

    void Resolve(const WsConnectJob &job) {
        // Detached: a name server that does not answer holds only this thread.
        g_lookups.fetch_add(1);
        std::thread([shared = shared, id = job.id, host = job.host, port = job.port]() mutable {
            Command c;
            c.kind = Command::Resolved;
            c.id = id;
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo *list = nullptr;
            if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) == 0) {
                for (addrinfo *a = list; a && c.addresses.size() < kMaxAddresses; a = a->ai_next) {
                    char text[NI_MAXHOST];
                    if (getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof(text), nullptr, 0, NI_NUMERICHOST) == 0)
                        c.addresses.emplace_back(text);
                }
                freeaddrinfo(list);
            }
            shared->Push(std::move(c));
            shared.reset();
            g_lookups.fetch_sub(1);
        }).detach();
    }

    void Drain() {
        for (;;) {
            Command cmd;
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                if (shared->commands.empty()) return;
                cmd = std::move(shared->commands.front());
                shared->commands.pop_front();
            }
            Apply(cmd);
        }
    }

    void Apply(Command &cmd) {
        if (cmd.kind == Command::Connect) {
            auto c = std::make_unique<Conn>();
            c->job = std::move(cmd.job);
            Conn &conn = *c;
            conns[conn.job.id] = std::move(c);
            Resolve(conn.job);
            return;
        }
        if (cmd.kind == Command::Resume) {
            for (auto &[id, c] : conns)
                if (c->paused && c->wsi) {
                    c->paused = false;
                    lws_rx_flow_control(c->wsi, 1);
                }
            return;
        }
        auto it = conns.find(cmd.id);
        if (it == conns.end()) {
            if (cmd.kind == Command::Send) EmitSimple(WsEvent::Send, cmd.id, kWebSocketSendFailed);
            return;
        }
        Conn &c = *it->second;
        switch (cmd.kind) {
        case Command::Resolved:
            c.addresses = std::move(cmd.addresses);
            if (c.addresses.empty()) c.reason = "name not resolved";
            StartAttempt(c);
            break;
        case Command::Retry:
            StartAttempt(c);
            break;
        case Command::Send:
            if (c.done || c.closing) {
                EmitSimple(WsEvent::Send, c.job.id, kWebSocketSendFailed);
                break;
            }
            c.out.emplace_back(std::move(cmd.bytes), cmd.binary);
            if (c.established && c.wsi) lws_callback_on_writable(c.wsi);
            break;
        case Command::Close:
            if (c.done || c.closing) break;
            c.closing = true;
            c.closeCode = cmd.code;
            if (c.established && c.wsi)
                lws_callback_on_writable(c.wsi);
            else if (c.wsi)
                lws_set_timeout(c.wsi, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
            // still resolving: ends when the name is known (StartAttempt)
            break;
        default:
            break;
        }
        Forget(c);
    }

    int OnWritable(Conn &c, lws *wsi) {
        if (c.closing) {
            c.closeSent = true;
            lws_close_reason(wsi, static_cast<lws_close_status>(c.closeCode), nullptr, 0);
            return -1;
        }
        if (c.out.empty()) return 0;
        auto [bytes, binary] = std::move(c.out.front());
        c.out.pop_front();
        std::vector<unsigned char> buf(LWS_PRE + bytes.size());
        std::copy(bytes.begin(), bytes.end(), buf.begin() + LWS_PRE);
        const int n = lws_write(wsi, buf.data() + LWS_PRE, bytes.size(), binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT);
        EmitSimple(WsEvent::Send, c.job.id, n < 0 ? kWebSocketSendFailed : 0);
        if (n < 0) return -1;
        if (!c.out.empty()) lws_callback_on_writable(wsi);
        return 0;
    }

    int OnReceive(Conn &c, lws *wsi, const void *in, size_t len) {
        if (c.closing || c.tooBig) return 0;
        switch (c.rx.Take(in, len, lws_is_first_fragment(wsi), lws_frame_is_binary(wsi) != 0,
                          lws_is_final_fragment(wsi), lws_remaining_packet_payload(wsi))) {
        case WsMessageAssembly::TooBig:
            c.tooBig = true;
            lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
            return -1;
        case WsMessageAssembly::Complete: {
            WsEvent e;
            e.kind = WsEvent::Data;
            e.id = c.job.id;
            e.binary = c.rx.binary;
            e.data.swap(c.rx.data);
            Emit(std::move(e), &c);
            return 0;
        }
        case WsMessageAssembly::Partial:
            break;
        }
        return 0;
    }
};

const lws_protocols WebSocketWorker::Loop::kProtocols[] = {
    {kProtocolName, &WebSocketWorker::Loop::Callback, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

int WebSocketWorker::Loop::Callback(lws *wsi, lws_callback_reasons reason, void *user, void *in, size_t len) {
    auto *loop = static_cast<Loop *>(lws_context_user(lws_get_context(wsi)));
    if (!loop) return 0;
    if (reason == LWS_CALLBACK_EVENT_WAIT_CANCELLED) {
        loop->Drain();
        return 0;
    }
    auto *c = static_cast<Conn *>(lws_get_opaque_user_data(wsi));
    if (!c) return 0;
    switch (reason) {
    case LWS_CALLBACK_OPENSSL_PERFORM_SERVER_CERT_VERIFICATION: {
        auto *store = static_cast<X509_STORE_CTX *>(user);
        if (len == 0 && IsIpv6Literal(c->job.host) && X509_STORE_CTX_get_error(store) == X509_V_ERR_HOSTNAME_MISMATCH) {
            // The library checks the Host header up to its first ':' as a DNS name, which for "[::1]:443"
            // is "[": the certificate must name the address itself instead.
            X509 *leaf = X509_STORE_CTX_get_current_cert(store);
            if (leaf && X509_check_ip_asc(leaf, c->job.host.c_str(), 0) == 1) {
                X509_STORE_CTX_set_error(store, X509_V_OK);
                return 0;
            }
            X509_STORE_CTX_set_error(store, X509_V_ERR_IP_ADDRESS_MISMATCH);
        }
        if (len == 0) c->certRefused = true; // OpenSSL's verdict stands
        return 0;
    }
    case LWS_CALLBACK_CLIENT_APPEND_HANDSHAKE_HEADER: {
        auto **p = static_cast<unsigned char **>(in);
        unsigned char *end = *p + len;
        for (const auto &[name, value] : c->job.headers) {
            const std::string n = name + ":";
            if (lws_add_http_header_by_name(wsi, reinterpret_cast<const unsigned char *>(n.c_str()),
                                            reinterpret_cast<const unsigned char *>(value.data()),
                                            static_cast<int>(value.size()), p, end))
                return -1;
        }
        return 0;
    }
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        c->reason = in ? Printable(in, len) : std::string();
        if (c->reason.empty()) c->reason = "connection error";
        return 0;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        c->established = true;
        if (c->closing) {
            lws_callback_on_writable(wsi);
            return 0;
        }
        loop->EmitSimple(WsEvent::Connect, c->job.id, 0);
        if (!c->out.empty()) lws_callback_on_writable(wsi);
        return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE:
        return loop->OnReceive(*c, wsi, in, len);
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        return loop->OnWritable(*c, wsi);
    case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE: {
        const auto *b = static_cast<const unsigned char *>(in);
        c->peerCode = b && len >= 2 ? (b[0] << 8 | b[1]) : static_cast<int>(kWebSocketClosedWithoutStatus);
        return 0; // the close is answered
    }
    case LWS_CALLBACK_WSI_DESTROY:
        if (c->live && (c->wsi == wsi || c->wsi == nullptr)) {
            c->live = false;
            lws_set_opaque_user_data(wsi, nullptr);
            loop->EndAttempt(*c);
            if (!c->starting) loop->Forget(*c);
        }
        return 0;
    default:
        return 0;
    }
}

WebSocketWorker::WebSocketWorker(std::shared_ptr<PumpWaker> waker) : m_shared(std::make_shared<Shared>()) {
    m_shared->waker = std::move(waker);
}

WebSocketWorker::~WebSocketWorker() { Stop(); }

bool WebSocketWorker::Start() {
    if (m_thread.joinable()) return true;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stop = false;
        m_shared->commands.clear();
        m_shared->events.clear();
        m_shared->waitingBytes = 0;
    }
    std::promise<bool> started;
    std::future<bool> ok = started.get_future();
    m_thread = std::thread(&WebSocketWorker::Run, m_shared, &started);
    if (ok.get()) return true;
    m_thread.join();
    return false;
}

void WebSocketWorker::Stop() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stop = true;
        if (m_shared->context) lws_cancel_service(m_shared->context);
    }
    m_thread.join();
    KeepModuleLoadedWhileLookupsRun();
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->commands.clear();
    m_shared->events.clear();
    m_shared->waitingBytes = 0;
}

bool WebSocketWorker::Running() const { return m_thread.joinable(); }

void WebSocketWorker::Connect(WsConnectJob job) {
    Command c;
    c.kind = Command::Connect;
    c.job = std::move(job);
    m_shared->Push(std::move(c));
}

void WebSocketWorker::Send(const std::string &id, std::string bytes, bool binary) {
    Command c;
    c.kind = Command::Send;
    c.id = id;
    c.bytes = std::move(bytes);
    c.binary = binary;
    m_shared->Push(std::move(c));
}

void WebSocketWorker::Close(const std::string &id, uint16_t code) {
    Command c;
    c.kind = Command::Close;
    c.id = id;
    c.code = code;
    m_shared->Push(std::move(c));
}

std::vector<WsEvent> WebSocketWorker::TakeEvents() {
    std::vector<WsEvent> out;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    out.swap(m_shared->events);
    const bool wasFull = m_shared->waitingBytes > kMaxWaitingBytes;
    m_shared->waitingBytes = 0;
    if (wasFull && !m_shared->stop) {
        Command resume;
        resume.kind = Command::Resume;
        m_shared->commands.push_back(std::move(resume));
        if (m_shared->context) lws_cancel_service(m_shared->context);
    }
    return out;
}

void WebSocketWorker::Run(std::shared_ptr<Shared> shared, std::promise<bool> *started) {
    lws_set_log_level(0, nullptr); // the module logs what matters itself, without URLs or headers
    Loop loop;
    loop.shared = shared;
    lws_context_creation_info info{};
    info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT | LWS_SERVER_OPTION_EXPLICIT_VHOSTS;
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.user = &loop;
    info.timeout_secs = 10;
    info.connect_timeout_secs = 10;
    loop.context = lws_create_context(&info);
    // The vhost of the system store exists from the start: the loop's wake-ups reach its protocol.
    if (!loop.context || !loop.VhostFor("")) {
        if (loop.context) lws_context_destroy(loop.context);
        loop.FreeTls();
        started->set_value(false);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->context = loop.context;
    }
    started->set_value(true);
    loop.Drain();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (shared->stop) {
                shared->context = nullptr;
                break;
            }
        }
        lws_service(loop.context, 0);
    }
    lws_context_destroy(loop.context); // closes what is open; its events are dropped (stop is set)
    loop.FreeTls();
    loop.conns.clear();
}

} // namespace TX_webservice
