#pragma once
// Carries the room link's messages over one direct connection of the transport library, plain
// TCP or TLS as the address's scheme says. One client serves one room session and is reused for
// every address it tries. All calls and all callbacks happen on the heartbeat thread.

#include <cstdint>

#include <pmx/CStringT.h>

#include "Network/IKRCTpSink.h"

namespace tnx {
class socket_ctx_t;
class async_socket_it;
} // namespace tnx

namespace KRC {

class krc_socket_sink;

class KRCTpClient {
public:
    // How long one address has to connect (TCP, then the TLS handshake) before the library reports 16 ("timeout").
    static constexpr uint32_t kConnectTimeoutMs = 5000;
    explicit KRCTpClient(IKRCTpSink *sink);
    ~KRCTpClient();
    KRCTpClient(const KRCTpClient &) = delete;
    KRCTpClient &operator=(const KRCTpClient &) = delete;

    // Drops any previous connection and starts connecting; the outcome arrives through
    // OnTpConnect. fingerprint: the SHA-256 of the room's certificate (raw bytes), empty for none.
    // Returns the library's result of starting the attempt (0: started).
    long ConnectToAddress(const Pmx::CStringT<char> &address, const Pmx::CStringT<char> &fingerprint);
    // Plain TCP to ip:port.
    long ConnectToIP(const Pmx::CStringT<char> &ip, unsigned int port);
    // Hands one message to the library. True when it was accepted (OnTpSendWithReason follows);
    // false when it was refused and dropped.
    bool SendData(const void *data, unsigned int length);
    // Closes the connection at once; no close callback follows.
    void CloseConnection();
    bool IsUsingTp() const { return m_tp.socket != nullptr; }
    // A message of the room is arriving: it has begun and its remaining bytes have not all come (the
    // transport's partial-frame limit ends the link if they stop).
    bool IsReceivingMessage() const;

private:
    struct TpObjects {
        tnx::socket_ctx_t *remote = nullptr;
        tnx::socket_ctx_t *local = nullptr;
        tnx::async_socket_it *socket = nullptr;
        krc_socket_sink *sink = nullptr;
    };
    TpObjects m_tp;
    bool m_vxStarted = false; // the transport library accepted this client's start-up
};

} // namespace KRC
