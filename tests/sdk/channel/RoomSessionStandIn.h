#pragma once
// Plays the room session on the test's thread: records what the channel reports, notes any call
// that arrives on another thread, and lets a test act inside a callback.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Network/IKRCConnectionSink.h"

namespace channeltest {

struct Call {
    std::string what; // connect, data, send, close
    int result = 0;
    std::string data;
};

class RoomSessionStandIn : public KRC::IKRCConnectionSink {
public:
    std::vector<Call> calls;
    int offThreadCalls = 0;
    std::function<void(const Call &)> hook;

    void OnConnect(int result) override { Add({"connect", result, {}}); }
    void OnReceivedData(const void *data, unsigned int length) override {
        Add({"data", 0, std::string(static_cast<const char *>(data), length)});
    }
    void OnSendWithReason(int result) override { Add({"send", result, {}}); }
    void OnCloseWithReason(int result) override { Add({"close", result, {}}); }

    size_t Count(const std::string &what) const {
        size_t n = 0;
        for (const auto &c : calls)
            n += c.what == what;
        return n;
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

private:
    void Add(const Call &c) {
        if (std::this_thread::get_id() != m_thread) ++offThreadCalls;
        calls.push_back(c);
        if (hook) hook(calls.back());
    }
    std::thread::id m_thread = std::this_thread::get_id();
};

} // namespace channeltest
