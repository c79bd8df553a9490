#include "FakeWeb.h"

#include "BrowserTargetServer.h"
#include "FreePort.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>

namespace fakeweb {

namespace {

constexpr const char *kGetWithBodyMarker = "X-Fake-Web-Get-With-Body";

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string &s) {
    const size_t b = s.find_first_not_of(" \t");
    const size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string Base64Url(const std::string &bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                        reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    for (char &c : out)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!out.empty() && out.back() == '=')
        out.pop_back();
    return out;
}

std::atomic<size_t> g_workersOfNewServers{0};
std::mutex g_setupMutex;
std::function<void()> g_threadSetupOfNewServers;

// A server for a burst: how long it waits for a client's handshake and next bytes, and the requests one
// connection carries.
constexpr time_t kBurstWaitSeconds = 60;
constexpr size_t kBurstRequestsPerConnection = 100;

} // namespace

void FakeWeb::SetWorkersOfNewServers(size_t workers) { g_workersOfNewServers = workers; }

void FakeWeb::SetServerThreadSetupOfNewServers(std::function<void()> setup) {
    std::lock_guard<std::mutex> lock(g_setupMutex);
    g_threadSetupOfNewServers = std::move(setup);
}

FakeWeb::FakeWeb(const std::string &certFile, const std::string &keyFile)
    : m_server(std::make_unique<BrowserTargetServer>(certFile.c_str(), keyFile.c_str())) {
    m_rooms = std::make_shared<const std::vector<FakeRoom>>(std::vector<FakeRoom>{
        {"room-1", "Board room", "HQ/1"}, {"room-2", "Huddle", "HQ/2"}, {"room-3", "Lab", "HQ/3"}});
    RegisterBuiltInRoutes(*this);
    // Stopping the server waits for every open keep-alive connection to reach its idle time-out: at
    // the library's 5 s, each test program that paired a room spent 5 s in its exit. One second still
    // carries a client's requests of one step over one connection.
    m_server->set_keep_alive_timeout(1);
    // The listening socket binds as every fixture listener does (the library's own default would refuse a port whose
    // earlier connections linger in TIME_WAIT, which the port picker counts free).
    m_server->set_socket_options(krctest::UseListenerOptions);
    {
        std::lock_guard<std::mutex> lock(g_setupMutex);
        m_threadSetup = g_threadSetupOfNewServers;
    }
    if ((m_workers = g_workersOfNewServers) > 0) {
        m_server->new_task_queue = [workers = m_workers] { return new httplib::ThreadPool(workers); };
        m_server->set_read_timeout(kBurstWaitSeconds);
        m_server->set_write_timeout(kBurstWaitSeconds);
        m_server->set_keep_alive_max_count(kBurstRequestsPerConnection);
        // A client's connection stays open while it is busy with thousands of others: closed after a second idle,
        // a request sent on it meanwhile would find it gone.
        m_server->set_keep_alive_timeout(kBurstWaitSeconds);
        // The key exchange the web takes: X25519, else P-256 (a client whose first offer is another is asked
        // again). The machine's own default list starts with P-384, whose exchange costs client and server about
        // a millisecond each: thousands of handshakes at once would be most of a burst's time.
        SSL_CTX_set1_groups_list(m_server->ssl_context(), "X25519:P-256");
        SSL_CTX_set_options(m_server->ssl_context(), SSL_OP_CIPHER_SERVER_PREFERENCE);
        // The library makes one listening socket; its queue is set again once it is bound. The connections it accepts
        // send without waiting (they inherit the option): a reply goes out as its head and its body, and a body held
        // back until the client acknowledged the head waits out the client's delayed acknowledgement, some 40 ms,
        // which a web server's reply does not cost.
        m_server->set_socket_options([this](int sock) {
            krctest::UseListenerOptions(sock);
            const int on = 1;
            ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            m_listenSocket = sock;
        });
    }
    // cpp-httplib reads no body of a GET: a GET that announces one is read as a POST and routed back
    // to the GET routes with its body.
    m_server->set_pre_routing_handler([](const httplib::Request &req, httplib::Response &) {
        if (req.method == "GET" && std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > 0) {
            auto &mutableReq = const_cast<httplib::Request &>(req); // the server's own, non-const request
            mutableReq.method = "POST";
            mutableReq.headers.emplace(kGetWithBodyMarker, "1");
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto dispatch = [this](const char *method) {
        return [this, method](const httplib::Request &req, httplib::Response &res) {
            Dispatch(req.has_header(kGetWithBodyMarker) ? "GET" : method, req, res);
        };
    };
    m_server->Get(".*", dispatch("GET"));
    m_server->Post(".*", dispatch("POST"));
    m_server->Put(".*", dispatch("PUT"));
    m_server->Patch(".*", dispatch("PATCH"));
    m_server->Delete(".*", dispatch("DELETE"));
}

FakeWeb::~FakeWeb() { Stop(); }

namespace {

// Empty when "localhost" resolves to 127.0.0.1 within the bound, else what went wrong. The lookup runs on
// a thread of its own, so a resolver that hangs costs the bound, not the test's whole time.
std::string CheckLocalhostResolves(std::chrono::seconds bound) {
    auto result = std::make_shared<std::promise<std::string>>();
    std::future<std::string> answer = result->get_future();
    std::thread([result] {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        const int rc = getaddrinfo("localhost", nullptr, &hints, &found);
        if (rc != 0) {
            result->set_value(std::string("the name localhost does not resolve: ") + gai_strerror(rc) +
                              " (an entry '127.0.0.1 localhost' in /etc/hosts is needed)");
            return;
        }
        bool loopback = false;
        for (addrinfo *a = found; a; a = a->ai_next) {
            const auto *in = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
            if (ntohl(in->sin_addr.s_addr) == INADDR_LOOPBACK) loopback = true;
        }
        freeaddrinfo(found);
        result->set_value(loopback ? std::string()
                                   : "the name localhost does not resolve to 127.0.0.1 (see /etc/hosts)");
    }).detach();
    if (answer.wait_for(bound) != std::future_status::ready)
        return "the name localhost did not resolve within " + std::to_string(bound.count()) +
               " s (an entry '127.0.0.1 localhost' in /etc/hosts is needed)";
    return answer.get();
}

} // namespace

bool FakeWeb::Start(int port) {
    m_startError = CheckLocalhostResolves(std::chrono::seconds(5));
    if (!m_startError.empty()) return false;
    if (!m_server->is_valid()) {
        m_startError = "the HTTPS server did not take the certificate or key";
        return false;
    }
    if (port == 0) {
        // A port outside the ephemeral range (see FreePort.h); one taken between its choice and the bind is passed
        // over for another.
        m_port = -1;
        for (int attempt = 0; attempt < 5 && m_port <= 0; ++attempt)
            if (const uint16_t free = krctest::FreeLoopbackPort();
                free != 0 && m_server->bind_to_port("127.0.0.1", free))
                m_port = free;
    } else {
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (m_port <= 0) {
        m_startError = "cannot listen on 127.0.0.1" + (port ? ":" + std::to_string(port) : std::string());
        return false;
    }
    if (m_workers > 0) {
        // Listening again changes only the queue's length (the kernel caps it at its own most).
        if (m_listenSocket < 0 || ::listen(m_listenSocket, static_cast<int>(std::min<size_t>(m_workers, 65535))) != 0) {
            m_startError = "cannot set the queue of the listening socket";
            return false;
        }
    }
    m_thread = std::thread([this] {
        if (m_threadSetup) m_threadSetup();
        m_server->listen_after_bind();
    });
    for (int i = 0; i < 500 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!m_server->is_running()) m_startError = "the HTTPS server did not start listening within 5 s";
    return m_server->is_running();
}

void FakeWeb::Stop() {
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

std::string FakeWeb::Domain() const { return "https://localhost:" + std::to_string(m_port); }

void FakeWeb::Route(const std::string &method, const std::string &path, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes[{method, path}] = std::move(handler);
}

void FakeWeb::SetSwitch(const std::string &path, Switch sw) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_switches[path] = sw;
}

void FakeWeb::ClearSwitches() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_switches.clear();
}

std::vector<LoggedRequest> FakeWeb::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

std::vector<LoggedRequest> FakeWeb::RequestsTo(const std::string &path) const {
    std::vector<LoggedRequest> out;
    for (auto &r : Requests())
        if (r.path == path) out.push_back(r);
    return out;
}

void FakeWeb::ClearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
}

void FakeWeb::SetActivationCode(const std::string &code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_activationCode = code;
}

std::string FakeWeb::ActivationCode() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_activationCode;
}

void FakeWeb::SetRooms(std::vector<FakeRoom> rooms) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rooms = std::make_shared<const std::vector<FakeRoom>>(std::move(rooms));
}

std::vector<FakeRoom> FakeWeb::Rooms() const { return *RoomList(); }

std::shared_ptr<const std::vector<FakeRoom>> FakeWeb::RoomList() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rooms;
}

std::string FakeWeb::IssueToken(const std::string &kind, int lifetimeSeconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const long long iat = 1700000000LL + m_tokenSerial;
    const std::string payload = R"({"kind":")" + kind + R"(","iat":)" + std::to_string(iat) + R"(,"exp":)" +
                                std::to_string(iat + lifetimeSeconds) + "}";
    const std::string token =
        Base64Url(R"({"alg":"none"})") + "." + Base64Url(payload) + ".sig" + std::to_string(++m_tokenSerial);
    m_issued.push_back(token);
    m_issuedSet.insert(token);
    return token;
}

void FakeWeb::SetTokenLifetimes(int refreshSeconds, int accessSeconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refreshLifetime = refreshSeconds;
    m_accessLifetime = accessSeconds;
}

int FakeWeb::RefreshTokenLifetime() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_refreshLifetime;
}

int FakeWeb::AccessTokenLifetime() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accessLifetime;
}

bool FakeWeb::IsIssued(const std::string &token) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !token.empty() && m_issuedSet.count(token) != 0;
}

std::vector<std::string> FakeWeb::IssuedTokens() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_issued;
}

void FakeWeb::Dispatch(const std::string &method, const httplib::Request &req, httplib::Response &res) {
    LoggedRequest logged;
    logged.method = method;
    logged.path = req.path;
    const size_t q = req.target.find('?');
    if (q != std::string::npos) logged.query = req.target.substr(q + 1);
    for (const auto &[name, value] : req.headers) {
        if (name == kGetWithBodyMarker) continue;
        logged.headers[Lower(name)] = value;
        if (Lower(name) != "cookie") continue;
        size_t start = 0;
        while (start <= value.size()) {
            const size_t end = value.find(';', start);
            const std::string part = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const size_t eq = part.find('=');
            if (eq != std::string::npos) logged.cookies[Trim(part.substr(0, eq))] = part.substr(eq + 1);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    logged.body = req.body;
    for (const auto &[name, file] : req.files)
        if (!file.filename.empty()) logged.files[file.filename] = file.content;

    Handler handler;
    Context ctx;
    ctx.web = this;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(logged);
        auto r = m_routes.find({method, req.path});
        if (r != m_routes.end()) handler = r->second;
        auto s = m_switches.find(req.path);
        if (s != m_switches.end()) ctx.sw = s->second;
    }
    if (!handler) {
        res.status = 404;
        return;
    }
    switch (ctx.sw.kind) {
    case Switch::HttpError:
        res.status = ctx.sw.code;
        return;
    case Switch::Slow:
        std::this_thread::sleep_for(std::chrono::milliseconds(ctx.sw.delayMs));
        break;
    case Switch::Drop:
        // Announces a body and closes the connection before sending it.
        res.set_content_provider(1024, "application/octet-stream",
                                 [](size_t, size_t, httplib::DataSink &) { return false; });
        return;
    default:
        break;
    }
    handler(req, res, ctx);
}

} // namespace fakeweb
