#pragma once
// The module's web-socket service (ITXWebSocket.h): checks and hands the caller's operations to the
// web-socket worker and, in the module's pump, delivers the worker's events to the sink on the SDK
// thread.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "webservice/ITXWebSocket.h"

#include "PumpWaker.h"
#include "WebSocketWorker.h"

namespace TX_webservice {

class WebSocketService final : public ITXWebSocketService {
public:
    explicit WebSocketService(std::shared_ptr<PumpWaker> waker) : m_worker(std::move(waker)) {}

    void SetSink(IWebSocketSink *sink) { m_sink = sink; }
    void SetCAFile(const std::string &path) { m_caFile = path; }
    bool Start() { return m_worker.Start(); }
    // Drops every connection; no event arrives for them afterwards.
    void Stop();
    bool Running() const { return m_worker.Running(); }

    int Connect(const Pmx::CStringT<char> &url, Pmx::CStringT<char> &id, int a, int b, int c) override;
    int Send(const Pmx::CStringT<char> &id, const void *data, unsigned int length) override;
    int Close(const Pmx::CStringT<char> &id, unsigned short code) override;

    // The pump's part: the worker's events, to the sink.
    void Deliver();

    // True for bytes that are valid UTF-8 (such a message is sent as text).
    static bool IsUtf8(const unsigned char *data, size_t length);

private:
    void DeliverClose(const std::string &id, unsigned status);

    WebSocketWorker m_worker;
    IWebSocketSink *m_sink = nullptr;
    std::string m_caFile;
    uint64_t m_next = 0;
    std::set<std::string> m_open;    // being opened or open, not closed by the caller
    std::map<std::string, uint16_t> m_closing; // closed by the caller (with this code), its OnClose not yet delivered
};

} // namespace TX_webservice
