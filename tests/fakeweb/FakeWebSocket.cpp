/*
 * Runs a TLS web-socket server on a thread of its own and lets test threads steer and inspect it.
 * Start launches the thread, which creates the lws context, hands the port back through a promise
 * and then services events until Stop sets a flag and wakes it. On that thread lws calls Callback
 * for connection events; the callback reads the current action from State and adds to its records.
 * One mutex guards what both sides touch, while the per-connection data stays on the service
 * thread and needs no lock.
 */
#include "FakeWebSocket.h"

#include <deque>
#include <future>

#include <libwebsockets.h>
#include <openssl/ssl.h>

namespace fakeweb {

struct FakeWebSocket::State {
    mutable std::mutex mutex;
    lws_context *context = nullptr;
    bool stop = false;
    Action action = Action::Echo;
    uint16_t closeCode = 1000;
    std::vector<Handshake> handshakes;
    std::vector<std::string> received;
    int open = 0;
};

namespace {

// lws runs no constructors on this memory, so the string and the queue are pointers that Callback
// creates on ESTABLISHED and deletes on CLOSED.
struct Session { // per connection (lws' per-session memory, zeroed by lws)
    std::string *rx;
    std::deque<std::pair<std::string, bool>> *out;
    int closeCode; // non-zero: close with it when writable
    bool rxBinary;
};

int Callback(lws *wsi, lws_callback_reasons reason, void *user, void *in, size_t len) {
    auto *state = static_cast<FakeWebSocket::State *>(lws_context_user(lws_get_context(wsi)));
    auto *s = static_cast<Session *>(user);
    switch (reason) {
    case LWS_CALLBACK_ESTABLISHED: {
        s->rx = new std::string;
        s->out = new std::deque<std::pair<std::string, bool>>;
        FakeWebSocket::Handshake h;
        char buf[1024];
        // The copy returns the length, zero for an absent header and a negative value when it does
        // not fit, so buf is read after a positive result alone.
        if (lws_hdr_copy(wsi, buf, sizeof(buf), WSI_TOKEN_GET_URI) > 0) h.uri = buf;
        if (lws_hdr_copy(wsi, buf, sizeof(buf), WSI_TOKEN_HTTP_URI_ARGS) > 0) h.uri += std::string("?") + buf;
        if (lws_hdr_copy(wsi, buf, sizeof(buf), WSI_TOKEN_HOST) > 0) h.host = buf;
        if (SSL *ssl = lws_get_ssl(wsi))
            if (const char *name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name)) h.tlsName = name;
        // lws looks a custom header up by its lower-case name with the colon, 17 characters here.
        const int n = lws_hdr_custom_copy(wsi, buf, sizeof(buf), "x-kalo-accountid:", 17);
        if (n > 0) h.accountId.assign(buf, static_cast<size_t>(n));
        std::lock_guard<std::mutex> lock(state->mutex);
        state->handshakes.push_back(h);
        ++state->open;
        return 0;
    }
    case LWS_CALLBACK_RECEIVE: {
        if (lws_is_first_fragment(wsi)) {
            s->rx->clear();
            s->rxBinary = lws_frame_is_binary(wsi) != 0;
        }
        s->rx->append(static_cast<const char *>(in), len);
        // A message can span several frames and a frame several callbacks, so it counts as
        // received once the last frame has no payload left.
        if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
        FakeWebSocket::Action action;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->received.push_back(*s->rx);
            action = state->action;
            s->closeCode = action == FakeWebSocket::Action::Close ? state->closeCode : 0;
        }
        if (action == FakeWebSocket::Action::Drop) return -1; // no close frame: the peer sees the connection lost
        if (action == FakeWebSocket::Action::Echo) s->out->emplace_back(*s->rx, s->rxBinary);
        lws_callback_on_writable(wsi);
        return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE: {
        if (s->closeCode) {
            lws_close_reason(wsi, static_cast<lws_close_status>(s->closeCode), nullptr, 0);
            return -1;
        }
        if (s->out->empty()) return 0;
        // The binding moves the pair out of the queue, so bytes outlives the pop that follows.
        auto [bytes, binary] = std::move(s->out->front());
        s->out->pop_front();
        // lws_write puts the frame header in front of the pointer it gets. A 5-byte message
        // therefore needs LWS_PRE + 5 bytes and starts at offset LWS_PRE.
        std::vector<unsigned char> buf(LWS_PRE + bytes.size());
        std::copy(bytes.begin(), bytes.end(), buf.begin() + LWS_PRE);
        if (lws_write(wsi, buf.data() + LWS_PRE, bytes.size(), binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT) < 0)
            return -1;
        // One message goes out per writable callback, so a longer queue has to ask for the next
        // one.
        if (!s->out->empty()) lws_callback_on_writable(wsi);
        return 0;
    }
    case LWS_CALLBACK_CLOSED: {
        delete s->rx;
        delete s->out;
        s->rx = nullptr;
        s->out = nullptr;
        std::lock_guard<std::mutex> lock(state->mutex);
        --state->open;
        return 0;
    }
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
        return 0;
    default:
        return 0;
    }
}

const lws_protocols kProtocols[] = {
    {"fake-ws", &Callback, sizeof(Session), 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

} // namespace

FakeWebSocket::FakeWebSocket(const std::string &certFile, const std::string &keyFile, const std::string &address)
    : m_cert(certFile), m_key(keyFile), m_address(address), m_state(std::make_shared<State>()) {}

FakeWebSocket::~FakeWebSocket() { Stop(); }

bool FakeWebSocket::Start() {
    if (m_thread.joinable()) return true;
    std::promise<int> port;
    std::future<int> result = port.get_future();
    m_thread = std::thread([this, state = m_state, &port] {
        lws_set_log_level(0, nullptr);
        lws_context_creation_info info{};
        info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
        info.port = 0;
        info.iface = m_address.c_str();
        info.protocols = kProtocols;
        info.ssl_cert_filepath = m_cert.c_str();
        info.ssl_private_key_filepath = m_key.c_str();
        info.user = state.get();
        lws_context *context = lws_create_context(&info);
        lws_vhost *vh = context ? lws_get_vhost_by_name(context, "default") : nullptr;
        const int p = vh ? lws_get_vhost_listen_port(vh) : -1;
        if (p <= 0) {
            if (context) lws_context_destroy(context);
            port.set_value(-1);
            return;
        }
        {
            // The context is published before the port, so a Stop that follows a successful Start
            // finds something to wake.
            std::lock_guard<std::mutex> lock(state->mutex);
            state->context = context;
        }
        port.set_value(p);
        for (;;) {
            {
                // The flag is tested before each wait, and the pointer is cleared under the same
                // lock, so Stop cannot cancel a context that is being destroyed.
                std::lock_guard<std::mutex> lock(state->mutex);
                if (state->stop) {
                    state->context = nullptr;
                    break;
                }
            }
            lws_service(context, 0);
        }
        // This runs without the lock: destroying the context closes the open connections, and
        // their CLOSED callbacks take the same mutex.
        lws_context_destroy(context);
    });
    m_port = result.get();
    if (m_port > 0) return true;
    // The thread has already returned after reporting -1; joining it leaves m_thread empty, as
    // Stop and a further Start expect.
    m_thread.join();
    return false;
}

void FakeWebSocket::Stop() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stop = true;
        if (m_state->context) lws_cancel_service(m_state->context);
    }
    m_thread.join();
}

std::string FakeWebSocket::Url(const std::string &path) const {
    std::string host = m_address;
    if (m_address == "127.0.0.1")
        host = "localhost";
    else if (m_address.find(':') != std::string::npos)
        host = "[" + m_address + "]";
    return "wss://" + host + ":" + std::to_string(m_port) + path;
}

void FakeWebSocket::SetAction(Action action, uint16_t closeCode) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->action = action;
    m_state->closeCode = closeCode;
}

std::vector<FakeWebSocket::Handshake> FakeWebSocket::Handshakes() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->handshakes;
}

std::vector<std::string> FakeWebSocket::Received() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->received;
}

int FakeWebSocket::OpenConnections() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->open;
}

} // namespace fakeweb
