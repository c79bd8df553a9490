#pragma once
// Runs the module's web-socket connections (libwebsockets, TLS over OpenSSL) on one thread of its
// own. The SDK thread hands over plain commands (connect, send, close); the thread hands back plain
// events that the module delivers in its pump. Host names are resolved by short-lived detached
// threads, so the worker never waits on a name server and Stop() never waits on the network.

#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PumpWaker.h"
#include "webservice/ITXWebSocket.h"

struct lws;
struct lws_context;
struct lws_vhost;

namespace TX_webservice {

struct WsConnectJob {
    std::string id;
    std::string host; // name or address (IPv6 without brackets)
    int port = 443;
    std::string path; // with the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string caFile; // empty: the system store
};

// A received message as a connection puts it together from the fragments the library hands over: the first fragment
// of a message starts it over (text or binary by its frame); the final fragment with nothing of its frame left
// completes it; a fragment that would make it longer than limit drops it (the connection is then closed).
struct WsMessageAssembly {
    enum Step { Partial, Complete, TooBig };
    Step Take(const void *in, size_t len, bool first, bool binaryFrame, bool final, size_t remaining,
              size_t limit = kWebSocketMaxMessageBytes) {
        if (first) {
            data.clear();
            binary = binaryFrame;
        }
        if (data.size() + len > limit) {
            data.clear();
            return TooBig;
        }
        data.append(static_cast<const char *>(in), len);
        return final && remaining == 0 ? Complete : Partial;
    }
    std::string data;
    bool binary = false;
};

struct WsEvent {
    enum Kind { Connect, Data, Send, Close };
    Kind kind = Connect;
    std::string id;
    unsigned result = 0;
    std::string data; // a received message
    bool binary = false;
    std::string reason; // why a connect failed (no secret in it)
};

class WebSocketWorker {
public:
    // Received bytes waiting for the pump beyond which the connections stop reading until the
    // pump has taken them.
    static constexpr size_t kMaxWaitingBytes = 32u << 20;

    explicit WebSocketWorker(std::shared_ptr<PumpWaker> waker = nullptr);
    ~WebSocketWorker();
    WebSocketWorker(const WebSocketWorker &) = delete;
    WebSocketWorker &operator=(const WebSocketWorker &) = delete;

    bool Start();
    // Drops every connection (no event for them) and joins the thread.
    void Stop();
    bool Running() const;

    void Connect(WsConnectJob job);
    void Send(const std::string &id, std::string bytes, bool binary);
    void Close(const std::string &id, uint16_t code);
    std::vector<WsEvent> TakeEvents();

    // What the worker shares with the resolver threads and the callbacks (public for them).
    struct Command {
        enum Kind { Connect, Send, Close, Resolved, Retry, Resume };
        Kind kind = Connect;
        WsConnectJob job;           // Connect
        std::string id;             // the others
        std::string bytes;          // Send
        bool binary = false;        // Send
        uint16_t code = 0;          // Close
        std::vector<std::string> addresses; // Resolved
    };
    struct Shared {
        std::mutex mutex;
        lws_context *context = nullptr; // set while the service loop runs
        std::deque<Command> commands;
        std::vector<WsEvent> events;
        size_t waitingBytes = 0;
        bool stop = false;
        std::shared_ptr<PumpWaker> waker;
        // Queues a command and wakes the service loop.
        void Push(Command c);
    };
    struct Conn;
    struct Loop; // the thread's state

private:
    static void Run(std::shared_ptr<Shared> shared, std::promise<bool> *started);

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

} // namespace TX_webservice
