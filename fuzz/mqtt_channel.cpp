// What the broker hands the web-service module's MQTT channel: a delivered message (topic, payload and its
// properties) as the session's message callback reads it, and the broker URL the web gives for the link.
// Input: byte 0 picks the reader. Odd: the rest is a URL. Even: the rest is records separated by "\n": the first
// the topic, the second the payload, each further one a property, its first byte the kind (0 a user property
// "name=value", 1 a content type, 2 correlation data, 3 a message expiry) and the rest its text. A topic or text
// that is not valid UTF-8 (or holds a NUL) is not sent, as the library's reader refuses it. Payloads about the
// room frame limit are tried once at the start.
// Checked: a message is handed on only below the bound and with both a "kind" user property that is a
// plain decimal number of at most 32 bits and a "from" one; then with exactly its topic, payload, its first
// such kind and its first sender; one not handed on keeps neither payload nor sender. A URL taken is an
// mqtt:// or mqtts:// one (TLS exactly for mqtts://) with a host that holds no "/" or "@" and a port from 1
// to 65535, and the host and port written back as a URL read the same.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "MqttChannel.h"

namespace {

using TX_webservice::MqttChannel;
using TX_webservice::MqttEvent;

std::vector<std::string> Split(const std::string &text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size() && out.size() < 64) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool Utf8(const std::string &s) {
    return mosquitto_validate_utf8(s.c_str(), static_cast<int>(s.size())) == MOSQ_ERR_SUCCESS;
}

// The kind a user property's value gives, read plainly: decimal digits only, at most 32 bits.
std::optional<unsigned> PlainKind(const std::string &v) {
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    unsigned long long n = 0;
    for (const char c : v) {
        n = n * 10 + static_cast<unsigned>(c - '0');
        if (n > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<unsigned>(n);
}

// The event the channel makes of a message of topic and payload with the properties records give (see above).
void Message(const std::string &topic, const std::string &payload, const std::vector<std::string> &records) {
    if (!Utf8(topic)) return; // the library refuses the packet
    mosquitto_property *props = nullptr;
    std::optional<unsigned> kind;
    std::optional<std::string> from;
    for (const std::string &r : records) {
        if (r.empty()) continue;
        const std::string body = r.substr(1);
        switch (r[0] % 4) {
        case 0: {
            const size_t eq = body.find('=');
            const std::string name = body.substr(0, eq);
            const std::string value = eq == std::string::npos ? std::string() : body.substr(eq + 1);
            if (!Utf8(name) || !Utf8(value)) break;
            if (mosquitto_property_add_string_pair(&props, MQTT_PROP_USER_PROPERTY, name.c_str(), value.c_str()) !=
                MOSQ_ERR_SUCCESS)
                break;
            if (name == "kind" && !kind) kind = PlainKind(value);
            if (name == "from" && !from) from = value;
            break;
        }
        case 1:
            if (Utf8(body)) mosquitto_property_add_string(&props, MQTT_PROP_CONTENT_TYPE, body.c_str());
            break;
        case 2:
            mosquitto_property_add_binary(&props, MQTT_PROP_CORRELATION_DATA, body.data(),
                                          static_cast<uint16_t>(std::min<size_t>(body.size(), 0xffff)));
            break;
        default:
            mosquitto_property_add_int32(&props, MQTT_PROP_MESSAGE_EXPIRY_INTERVAL,
                                         static_cast<uint32_t>(body.size()));
            break;
        }
    }

    std::string topicText = topic;
    std::string payloadBytes = payload;
    mosquitto_message msg{};
    msg.mid = 1;
    msg.topic = topicText.data();
    msg.payload = payloadBytes.empty() ? nullptr : payloadBytes.data();
    msg.payloadlen = static_cast<int>(payloadBytes.size());
    msg.qos = 1;
    const MqttEvent e = MqttChannel::MessageEvent(msg, props);
    mosquitto_property_free_all(&props);

    const bool ours = payload.size() <= MqttChannel::kMaxPayload && kind && from;
    FUZZ_CHECK((e.kind == MqttEvent::Data) == ours);
    FUZZ_CHECK(e.length == payload.size());
    if (ours) {
        FUZZ_CHECK(e.topic == topic && e.payload == payload);
        FUZZ_CHECK(e.messageKind == *kind && e.peerId == *from);
    } else {
        FUZZ_CHECK(e.kind == MqttEvent::Dropped && e.payload.empty() && e.peerId.empty());
    }
}

void Url(const std::string &url) {
    std::string host;
    int port = 0;
    bool tls = false;
    if (!MqttChannel::ParseUrl(url, host, port, tls)) return;
    FUZZ_CHECK(url.rfind(tls ? "mqtts://" : "mqtt://", 0) == 0);
    FUZZ_CHECK(!host.empty() && host.find_first_of("/@") == std::string::npos);
    FUZZ_CHECK(port >= 1 && port <= 65535);
    // Written back (a host with a ":" in brackets), the parts read the same; a bracketed host that starts with
    // another "[" has no form that reads back.
    if (host[0] == '[') return;
    const bool bracket = host.find(':') != std::string::npos;
    const std::string again =
        std::string(tls ? "mqtts://" : "mqtt://") + (bracket ? "[" + host + "]" : host) + ":" + std::to_string(port);
    std::string host2;
    int port2 = 0;
    bool tls2 = !tls;
    FUZZ_CHECK(MqttChannel::ParseUrl(again, host2, port2, tls2));
    FUZZ_CHECK(host2 == host && port2 == port && tls2 == tls);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Payloads about the bound, once: one over it is dropped, whatever it carries.
    for (const uint32_t length : {MqttChannel::kMaxPayload - 1, MqttChannel::kMaxPayload, MqttChannel::kMaxPayload + 1})
        Message("krc/room/ctrl-A", std::string(length, 'p'), {std::string("\0kind=1", 7), std::string("\0from=room-7", 12)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] & 1) {
        Url(rest);
        return 0;
    }
    std::vector<std::string> records = Split(rest);
    const std::string topic = records.empty() ? std::string() : records[0];
    const std::string payload = records.size() > 1 ? records[1] : std::string();
    records.erase(records.begin(), records.begin() + static_cast<long>(std::min<size_t>(records.size(), 2)));
    Message(topic, payload, records);
    return 0;
}
