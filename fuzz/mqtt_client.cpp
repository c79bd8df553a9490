// The MQTT client of the room link driven by hostile broker traffic: the server peer's JSON
// messages, room payloads from any peer, broker acknowledgements and losses in any order,
// interleaved with the owners' connects, sends and closes (also from inside their callbacks).
// Checked against a model of each room connection's owner: it hears "online" once, data only while
// online and byte for byte from its own room, an end once, and nothing after the end or after it
// closed the connection itself; the client's entries match the model after every step.
//
// Input: steps separated by '\n'; each step is an operation letter, an argument byte and a text:
//   c i   connect room i            x i   close room i (unsubscribing when the text is not empty)
//   s i   send the text to room i   z i   room i's owner closes room j (text's first byte) on its
//   C r   broker connect result           next callback
//   D r   broker disconnect result  S r   subscribe acknowledgement (packet id: text's first byte)
//   j     server JSON message       r i   room i's peer sends the text
//   k n   a message of kind n from the peer named by the text
//   a f   the broker accepts connects (f & 1) and subscriptions (f & 2)
//   P r   publish acknowledgement (packet id: text's first byte; result by r % 3: taken, no subscriber, r)
//   U r   unsubscribe acknowledgement (packet id: text's first byte)

#include <cstdint>
#include <string>
#include <vector>


#include "FakeWebServiceAPI.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "Network/IKRCMqttSink.h"
#include "Network/KRCMqttClient.h"
#include "Network/KRCMqttInfo.h"

namespace {

constexpr int kRooms = 18; // more than the client's limit of 16

const Pmx::CStringT<char> &ControllerId(int i) {
    static const std::vector<Pmx::CStringT<char>> ids = [] {
        std::vector<Pmx::CStringT<char>> v;
        for (int k = 0; k < kRooms; ++k)
            v.emplace_back("ctrl-" + std::to_string(k));
        return v;
    }();
    return ids[i];
}
std::string RoomPeer(int i) { return "room-" + std::to_string(i); }

enum class State { None, Connecting, Online, Ended };

struct Harness;

struct Owner final : KRC::IKRCMqttSink {
    Harness *h = nullptr;
    int index = 0;
    State state = State::None;
    std::string room; // the room's client id, once online
    int closeOnCallback = -1;

    void OnMqttConnect(int result) override;
    void OnMqttReceivedData(const void *data, unsigned int length) override;
    // No publication is acknowledged here; one kept for a session the broker ended and not taken up again fails
    // with the broker's reason, never as a success.
    void OnMqttSendWithReason(int reason) override { FUZZ_CHECK(reason != 0); }
    void OnMqttCloseWithReason(int result) override;
    void MaybeClose();
};

struct Harness {
    mqtttest::FakeWebServiceAPI api;
    KRC::KRCMqttClient client;
    Owner owners[kRooms];
    // The room message being delivered: its sender and bytes.
    std::string peer, payload;
    bool delivering = false;
    int deliveries = 0;

    Harness() {
        client.Initialize(&api, "THIRD_KRC");
        for (int i = 0; i < kRooms; ++i) {
            owners[i].h = this;
            owners[i].index = i;
        }
    }

    void Close(int i, bool unsubscribe) {
        client.CloseConnection(ControllerId(i), unsubscribe);
        if (owners[i].state == State::Connecting || owners[i].state == State::Online) owners[i].state = State::Ended;
    }

    // The client's entries are the model's live connections, with their owners.
    void CheckEntries() const {
        size_t live = 0;
        for (int i = 0; i < kRooms; ++i) {
            const KRC::KRCMqttInfo *info = client.GetMqttInfoWithControllerClientID(ControllerId(i));
            const State st = owners[i].state;
            if (st == State::Connecting || st == State::Online) {
                ++live;
                FUZZ_CHECK(info != nullptr);
                FUZZ_CHECK(info->m_sink == &owners[i]);
                FUZZ_CHECK((info->m_roomOnline != 0) == (st == State::Online));
            } else {
                FUZZ_CHECK(info == nullptr);
            }
        }
        FUZZ_CHECK(client.GetMqttInfoCount() == live);
        FUZZ_CHECK(live <= KRC::KRCMqttClient::kMaxMqttConnections);
    }
};

void Owner::MaybeClose() {
    if (closeOnCallback < 0) return;
    const int target = closeOnCallback;
    closeOnCallback = -1;
    h->Close(target, true);
}

void Owner::OnMqttConnect(int result) {
    FUZZ_CHECK(!h->delivering);
    if (result == 0) {
        FUZZ_CHECK(state == State::Connecting);
        state = State::Online;
        const KRC::KRCMqttInfo *info = h->client.GetMqttInfoWithControllerClientID(ControllerId(index));
        FUZZ_CHECK(info && info->m_roomOnline && !info->m_roomClientId.empty());
        room = info->m_roomClientId.str();
        FUZZ_CHECK(h->client.GetMqttInfoWithRoomClientID(info->m_roomClientId) == info);
    } else {
        FUZZ_CHECK(state == State::Connecting || state == State::Online);
        state = State::Ended;
    }
    MaybeClose();
}

void Owner::OnMqttReceivedData(const void *data, unsigned int length) {
    FUZZ_CHECK(h->delivering && state == State::Online);
    FUZZ_CHECK(room == h->peer);
    FUZZ_CHECK(std::string(static_cast<const char *>(data), length) == h->payload);
    ++h->deliveries;
    MaybeClose();
}

void Owner::OnMqttCloseWithReason(int) {
    FUZZ_CHECK(!h->delivering);
    FUZZ_CHECK(state == State::Online);
    state = State::Ended;
    MaybeClose();
}

void Step(Harness &h, char op, uint8_t arg, const std::string &text) {
    const int i = (static_cast<int>(arg) - '0' + 256) % kRooms; // '0' is room 0
    Owner &o = h.owners[i];
    switch (op) {
    case 'c': {
        const State before = o.state;
        const bool ok =
            h.client.ConnectToKR("mqtt://127.0.0.1:1883", "tok-" + std::to_string(i), ControllerId(i), "", "", &o);
        if (ok) {
            FUZZ_CHECK(before != State::Connecting && before != State::Online);
            o.state = State::Connecting;
            o.room.clear();
        }
        break;
    }
    case 'x':
        h.Close(i, !text.empty());
        break;
    case 's': {
        const size_t published = h.api.channel.publications.size();
        const int packet = h.client.SendData(text.data(), static_cast<unsigned int>(text.size()), ControllerId(i));
        if (o.state != State::Online || text.empty()) {
            if (packet == -1) FUZZ_CHECK(h.api.channel.publications.size() == published);
            if (o.state != State::Online) FUZZ_CHECK(packet == -1);
            break;
        }
        if (packet == 0) {
            // Behind bytes the room has not taken yet, or while the session the broker ended is taken up again:
            // they wait, and go out after those.
            FUZZ_CHECK(h.api.channel.publications.size() == published);
            break;
        }
        if (packet == -1) {
            // Online before its own topic was subscribed (the server peer spoke early): nothing goes.
            FUZZ_CHECK(h.client.GetMqttInfoWithControllerClientID(ControllerId(i))->m_subscribed == 0);
            FUZZ_CHECK(h.api.channel.publications.size() == published);
            break;
        }
        FUZZ_CHECK(h.api.channel.publications.size() == published + 1);
        const auto &pub = h.api.channel.publications.back();
        FUZZ_CHECK(pub.payload == text && pub.topic == "km/kr/controller/" + o.room &&
                   pub.clientId == ControllerId(i).str());
        break;
    }
    case 'z':
        o.closeOnCallback = text.empty() ? i : (static_cast<uint8_t>(text[0]) - '0' + 256) % kRooms;
        break;
    case 'C':
        h.client.OnConnect(arg % 3 == 0 ? 0 : arg);
        break;
    case 'D':
        h.client.OnDisconnect(arg % 3 == 0 ? 0 : arg % 3 == 1 ? 152 : arg);
        break;
    case 'S':
        h.client.OnSubscribe(arg % 2 ? 128 : 0, text.empty() ? 1 : static_cast<uint8_t>(text[0]));
        break;
    case 'P':
        h.client.OnPublish(arg % 3 == 0   ? 0
                           : arg % 3 == 1 ? KRC::KRCMqttClient::kReasonNoMatchingSubscribers
                                          : arg,
                           text.empty() ? 1 : static_cast<uint8_t>(text[0]));
        break;
    case 'U':
        h.client.OnUnsubscribe(arg % 2 ? 128 : 0, text.empty() ? 1 : static_cast<uint8_t>(text[0]));
        break;
    case 'j':
        h.client.OnDataIndication("server", 0, text, "km/kr/controller/" + ControllerId(0));
        break;
    case 'r':
    case 'k': {
        h.peer = op == 'r' ? RoomPeer(i) : text;
        h.payload = op == 'r' ? text : "payload";
        h.delivering = true;
        h.deliveries = 0;
        h.client.OnDataIndication(h.peer, op == 'r' ? 1 : arg, h.payload, "km/kr/controller/" + ControllerId(0));
        h.delivering = false;
        FUZZ_CHECK(h.deliveries <= 1);
        break;
    }
    case 'a':
        h.api.channel.acceptConnect = arg & 1;
        h.api.channel.acceptSubscribe = arg & 2;
        break;
    default:
        break;
    }
    h.CheckEntries();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    Harness h;
    size_t at = 0;
    while (at < size) {
        size_t end = at;
        while (end < size && data[end] != '\n')
            ++end;
        if (end - at >= 2) {
            const std::string text(reinterpret_cast<const char *>(data) + at + 2, end - at - 2);
            Step(h, static_cast<char>(data[at]), data[at + 1], text);
        }
        at = end + 1;
    }
    return 0;
}
