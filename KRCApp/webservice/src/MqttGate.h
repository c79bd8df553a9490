#pragma once
// Between the broker and libmosquitto, on a thread of its own: the library reads every packet's body into
// memory of the size its header gives, whatever maximum the CONNECT asked for, so the broker's bytes pass here
// first. Once the library's TCP connect is made, the broker's socket moves to the gate and the library's
// descriptor becomes its end of a socket pair; the library speaks plain MQTT over it. The gate carries bytes
// both ways (at most kBuffer waiting in each) and reads each fixed header from the broker before the library
// gets a byte of that packet: a packet over the bound, a remaining length of more than four bytes, or a
// property identifier the library would abort on (MqttHeaderCheck) closes both sides there (the packets
// before it still reach the library). On an mqtts:// link the gate is the TLS
// client: it verifies the broker's certificate against the configured CA file (else the system's store) and
// its name or address, so the headers it reads are the broker's packets, not records.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MqttHeaderCheck.h"

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace TX_webservice {

class MqttGate {
public:
    static constexpr size_t kBuffer = 64 * 1024;
    struct Tls {
        std::string host;   // the name or address the certificate must carry
        std::string caFile; // empty: the system's store
    };

    // Takes over librarySocket (the library's connected TCP socket) and starts the gate; nullptr when that
    // could not be done (the library's socket is then left as it was or closed to the library).
    static std::unique_ptr<MqttGate> Start(int librarySocket, uint64_t maxPacket, const std::optional<Tls> &tls);
    // Stops the gate's thread (within one turn, 100 ms); the destructor also closes its descriptors.
    void Stop();
    ~MqttGate();
    MqttGate(const MqttGate &) = delete;
    MqttGate &operator=(const MqttGate &) = delete;

    // Sends the broker a ping of the gate's own (PINGREQ) between two of the library's packets, and keeps its
    // answer from the library: the library's own pings go by its keepalive, which a link that carries what the
    // broker sends and loses what this side sends keeps from coming for a long while. At most one waits to go.
    void Probe();
    // Pings of the gate's own the broker answered.
    uint64_t probesAnswered() const { return m_probesAnswered.load(); }

    // The broker's TCP socket (for the kernel's view of the link).
    int brokerSocket() const { return m_broker; }
    // What ended the link here: the size of a packet over the bound, a malformed length, a failed TLS
    // handshake or check.
    uint64_t refusedLength() const { return m_refusedLength; }
    bool refusedMalformed() const { return m_refusedMalformed; }
    // What was wrong with a malformed packet, in words (once stopped).
    const std::string &refusal() const { return m_refusal; }
    bool tlsFailed() const { return m_tlsFailed; }
    // Why the broker's certificate was refused, in words ("name or address mismatch", "unknown authority",
    // "expired", else the verifier's own); empty when the handshake failed for another reason (once stopped).
    const std::string &certificateRefusal() const { return m_certificateRefusal; }

private:
    MqttGate() = default;
    void Run();
    // From or to the broker: bytes moved, 0 at the link's end or an error, -1 when it would wait.
    long ReadBroker(unsigned char *data, size_t size);
    long WriteBroker(const unsigned char *data, size_t size);
    // What an SSL_read or SSL_write that returned n means: the bytes it moved, -1 to try again once the socket is
    // ready for what m_tlsWants now holds, 0 the link ended.
    long TlsResult(int n);
    // Follows the library's packets through data (the next bytes it sent) by their fixed headers.
    static void TrackLibraryPackets(const unsigned char *data, size_t size, uint64_t &packetLeft,
                                    std::vector<unsigned char> &header);

    int m_broker = -1;
    int m_library = -1; // the gate's end of the pair
    uint64_t m_maxPacket = 0;
    SSL_CTX *m_ctx = nullptr;
    SSL *m_ssl = nullptr;
    bool m_handshaking = false;
    short m_tlsWants = 0; // poll events the last TLS step waits for
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_refusedLength{0};
    std::atomic<bool> m_refusedMalformed{false};
    std::atomic<bool> m_tlsFailed{false};
    std::atomic<int> m_probesAsked{0};
    std::atomic<uint64_t> m_probesAnswered{0};
    int m_probesOut = 0;     // sent and not answered (the gate's thread)
    MqttHeaderCheck m_check; // of the packet being passed on
    uint8_t m_command = 0;   // its type byte
    std::string m_refusal;   // written by the gate's thread, read once it ended
    // Written by the gate's thread, read once it ended.
    std::string m_certificateRefusal;
    std::thread m_thread;
};

} // namespace TX_webservice
