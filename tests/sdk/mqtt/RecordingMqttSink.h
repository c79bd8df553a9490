/*
 * Turns each callback into one value that compares and prints, so a test can check a whole
 * conversation with a single equality against values built by the helpers at the end. The two
 * vectors grow together: entry i of threads belongs to entry i of calls.
 */
#pragma once
// Records what an MQTT connection's owner hears, and on which thread; a hook may act inside a call.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Network/IKRCMqttSink.h"

namespace mqtttest {

struct MqttCall {
    std::string what; // connect, data, send, close
    int result = 0;
    std::string data;
    bool operator==(const MqttCall &o) const { return what == o.what && result == o.result && data == o.data; }
};

inline std::ostream &operator<<(std::ostream &os, const MqttCall &c) {
    return os << c.what << "(" << c.result << (c.data.empty() ? "" : ", " + c.data) << ")";
}

struct RecordingMqttSink : KRC::IKRCMqttSink {
    std::vector<MqttCall> calls;
    std::vector<std::thread::id> threads;
    std::function<void(const MqttCall &)> hook;

    void OnMqttConnect(int result) override { Add({"connect", result, {}}); }
    void OnMqttReceivedData(const void *data, unsigned int length) override {
        // The length decides and not a terminator, so zero bytes inside a message are kept.
        Add({"data", 0, std::string(static_cast<const char *>(data), length)});
    }
    void OnMqttSendWithReason(int result) override { Add({"send", result, {}}); }
    void OnMqttCloseWithReason(int result) override { Add({"close", result, {}}); }
    void Add(const MqttCall &c) {
        calls.push_back(c);
        threads.push_back(std::this_thread::get_id());
        // The call is recorded before the hook runs, so a hook that looks at calls finds the
        // current one last.
        if (hook) hook(c);
    }
    bool AllOnThread(std::thread::id id) const {
        // Also true when nothing was recorded, so check calls as well.
        for (const auto &t : threads)
            if (t != id) return false;
        return true;
    }
};

inline MqttCall Connect(int r) { return {"connect", r, {}}; }
inline MqttCall Close(int r) { return {"close", r, {}}; }
inline MqttCall Data(const std::string &d) { return {"data", 0, d}; }

} // namespace mqtttest
