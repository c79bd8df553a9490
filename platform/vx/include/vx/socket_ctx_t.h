#pragma once
// The description of one end of a connection: for the remote end an address
// "<transport>|pkg|rlb://<host>:<port>" (transport "tcp" or "ssl"; an IPv6 host in brackets),
// for the local end a host and port to bind (the wildcard "0.0.0.0" with port 0 binds nothing),
// together with the framing settings and, for TLS, the pinned certificate fingerprint (or the choice to accept the
// peer's certificate unverified).

#include <cstdint>
#include <string>

#include "vx/msg_db_t.h"
#include "vx/ref_count_t.h"
#include "vx/vx.h"

namespace tnx {

enum transport_t : uint32_t { TRANSPORT_NONE = 0, TRANSPORT_TCP = 1, TRANSPORT_TLS = 2 };

// Address families a context may resolve to (bit set).
constexpr uint32_t FAMILY_IPV4 = 1;
constexpr uint32_t FAMILY_IPV6 = 2;
constexpr uint32_t FAMILY_ANY = 0xFFFFFFFF;

class socket_ctx_t : public ref_count_t<null_lock> {
public:
    // The remote end. An address that does not parse still gives a context (transport
    // TRANSPORT_NONE): connecting with it fails through the connect callback. flags: pass 0;
    // families: FAMILY_* bits; extra: pass null. Holds one reference for the caller.
    static socket_ctx_t *new_instance(const char *url, uint32_t flags, uint32_t families, msg_db_t *extra);
    // The local end of a connection of the given transport.
    static socket_ctx_t *new_instance(const char *host, uint16_t port, uint32_t transport, uint32_t flags,
                                      uint32_t families, msg_db_t *extra);

    uint32_t get_transport() const { return m_transport; }
    const std::string &get_host() const { return m_host; }
    uint16_t get_port() const { return m_port; }
    uint32_t get_families() const { return m_families; }
    bool is_valid() const { return m_transport != TRANSPORT_NONE; }

    // Framing version; only 3 (4-byte big-endian length, then the message) is known.
    int set_version(uint32_t version);
    uint32_t get_version() const { return m_version; }
    // Kernel send and receive buffer sizes in KiB (0 leaves the system's choice).
    void set_rlb_buffersize(uint32_t send_kib, uint32_t recv_kib);
    uint32_t get_send_buffer_kib() const { return m_sendKib; }
    uint32_t get_recv_buffer_kib() const { return m_recvKib; }
    // The largest message sent or accepted, at most VX_MAX_PAYLOAD (larger values are clamped).
    void set_max_payload_size(uint32_t bytes);
    uint32_t get_max_payload_size() const { return m_maxPayload; }
    // The link's idle limit for a message under way (local end): once a message (or its length)
    // has begun, its next bytes must come within this many milliseconds, or the link is closed with
    // VX_ERR_FRAME_TIMEOUT. 0 sets the default, VX_PARTIAL_FRAME_LIMIT_MS.
    void set_partial_frame_limit(uint32_t ms);
    uint32_t get_partial_frame_limit() const { return m_partialFrameLimitMs; }

    // SHA-256 of the peer's leaf certificate (DER), 32 raw bytes. With one set, the peer is
    // accepted when its certificate matches, whatever its chain; without one, the chain is
    // verified against the system's CAs and the host name (unless taken unverified, below). A value
    // of another size never matches.
    void set_cert_fingerprint(const void *data, uint32_t len);
    const std::string &get_cert_fingerprint() const { return m_fingerprint; }
    // Without a fingerprint: accept whatever certificate the peer presents (its own, self-signed one), with no chain
    // and no host name checked. The link then proves nothing of the peer; the caller protects what it sends by other
    // means. A fingerprint, when set, still rules. Off by default.
    void set_accept_unverified_certificate(bool on) { m_acceptUnverified = on; }
    bool get_accept_unverified_certificate() const { return m_acceptUnverified; }

private:
    socket_ctx_t() = default;
    ~socket_ctx_t() override;

    uint32_t m_transport = TRANSPORT_NONE;
    std::string m_host;
    uint16_t m_port = 0;
    uint32_t m_families = FAMILY_ANY;
    uint32_t m_version = 3;
    uint32_t m_sendKib = 0;
    uint32_t m_recvKib = 0;
    uint32_t m_maxPayload;
    uint32_t m_partialFrameLimitMs = VX_PARTIAL_FRAME_LIMIT_MS;
    std::string m_fingerprint;
    bool m_acceptUnverified = false;
};

} // namespace tnx
