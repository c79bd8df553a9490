#pragma once
// What the owner of an SDK transport hears (the transport client's, the MQTT client's and the
// connection channel's sinks), in order, with the thread each call arrived on; a hook may act
// inside a call. Header only: the test programs that use it link the SDK's core.

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Network/IKRCConnectionSink.h"
#include "Network/IKRCMqttSink.h"
#include "Network/IKRCTpSink.h"

namespace krctest {

struct Call {
    std::string what; // connect, data, send, close
    int result = 0;
    std::string data;
    bool operator==(const Call &o) const { return what == o.what && result == o.result && data == o.data; }
};

inline std::ostream &operator<<(std::ostream &os, const Call &c) {
    return os << c.what << "(" << c.result << (c.data.empty() ? "" : ", " + c.data) << ")";
}

inline Call Connect(int r) { return {"connect", r, {}}; }
inline Call Close(int r) { return {"close", r, {}}; }
inline Call Data(const std::string &d) { return {"data", 0, d}; }

class CallRecord {
public:
    std::vector<Call> calls;
    std::vector<std::thread::id> threads;
    int offThreadCalls = 0; // calls that arrived on another thread than the recorder's creator
    std::function<void(const Call &)> hook;

    size_t Count(const std::string &what) const {
        size_t n = 0;
        for (const auto &c : calls)
            n += c.what == what;
        return n;
    }
    // The first result of that kind, or -1.
    int Result(const std::string &what) const {
        for (const auto &c : calls)
            if (c.what == what) return c.result;
        return -1;
    }
    std::vector<int> Results(const std::string &what) const {
        std::vector<int> r;
        for (const auto &c : calls)
            if (c.what == what) r.push_back(c.result);
        return r;
    }
    std::vector<std::string> Data() const {
        std::vector<std::string> r;
        for (const auto &c : calls)
            if (c.what == "data") r.push_back(c.data);
        return r;
    }
    bool AllOnThread(std::thread::id id) const {
        for (const auto &t : threads)
            if (t != id) return false;
        return true;
    }

protected:
    void Add(const Call &c) {
        if (std::this_thread::get_id() != m_thread) ++offThreadCalls;
        calls.push_back(c);
        threads.push_back(std::this_thread::get_id());
        if (hook) hook(calls.back());
    }

private:
    std::thread::id m_thread = std::this_thread::get_id();
};

// The transport client's owner.
struct RecordingTpSink : KRC::IKRCTpSink, CallRecord {
    void OnTpConnect(int result) override { Add({"connect", result, {}}); }
    void OnTpReceivedData(const void *data, unsigned int length) override {
        Add({"data", 0, std::string(static_cast<const char *>(data), length)});
    }
    void OnTpSendWithReason(int result) override { Add({"send", result, {}}); }
    void OnTpCloseWithReason(int result) override { Add({"close", result, {}}); }
};

// A room connection's owner at the MQTT client.
struct RecordingMqttSink : KRC::IKRCMqttSink, CallRecord {
    void OnMqttConnect(int result) override { Add({"connect", result, {}}); }
    void OnMqttReceivedData(const void *data, unsigned int length) override {
        Add({"data", 0, std::string(static_cast<const char *>(data), length)});
    }
    void OnMqttSendWithReason(int result) override { Add({"send", result, {}}); }
    void OnMqttCloseWithReason(int result) override { Add({"close", result, {}}); }
};

// Plays the room session at the connection channel.
struct RoomSessionStandIn : KRC::IKRCConnectionSink, CallRecord {
    void OnConnect(int result) override { Add({"connect", result, {}}); }
    void OnReceivedData(const void *data, unsigned int length) override {
        Add({"data", 0, std::string(static_cast<const char *>(data), length)});
    }
    void OnSendWithReason(int result) override { Add({"send", result, {}}); }
    void OnCloseWithReason(int result) override { Add({"close", result, {}}); }
};

} // namespace krctest
