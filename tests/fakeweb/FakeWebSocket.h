#pragma once
// A web-socket end point for tests (libwebsockets, server side): wss on 127.0.0.1 (or the loopback
// address given) with the certificate given by the caller. It answers every message by the current action: echo it back
// (same type), close with a status, or drop the connection without a closing handshake. It records
// the requests it accepted and the messages it received. Accessors are thread-safe.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct lws;
struct lws_context;

namespace fakeweb {

class FakeWebSocket {
public:
    enum class Action { Echo, Close, Drop };
    struct Handshake {
        std::string uri;       // path and query as requested
        std::string host;      // the "Host" header
        std::string tlsName;   // the server name the client's TLS hello asked for (empty: none)
        std::string accountId; // the "X-Kalo-AccountId" header
    };

    FakeWebSocket(const std::string &certFile, const std::string &keyFile, const std::string &address = "127.0.0.1");
    ~FakeWebSocket();
    FakeWebSocket(const FakeWebSocket &) = delete;
    FakeWebSocket &operator=(const FakeWebSocket &) = delete;

    bool Start(); // on a free port
    void Stop();
    int Port() const { return m_port; }
    // "wss://localhost:<port><path>" on 127.0.0.1, else the address ("[::1]" for an IPv6 one).
    std::string Url(const std::string &path = "/ws") const;

    // What the server does with each message from now on (closeCode for Close).
    void SetAction(Action action, uint16_t closeCode = 1000);
    std::vector<Handshake> Handshakes() const;
    std::vector<std::string> Received() const;
    int OpenConnections() const;

    struct State;

private:
    std::string m_cert;
    std::string m_key;
    std::string m_address;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace fakeweb
