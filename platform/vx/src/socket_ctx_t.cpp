/*
 * Collects the settings of a connection: where to connect, over which transport, and the limits
 * and certificate fingerprint to apply. Both factories return an object already holding one
 * reference for the caller, and the setters then adjust it, replacing out-of-range sizes with
 * defaults.
 */
#include "vx/socket_ctx_t.h"

#include <openssl/crypto.h>

#include "AddressParser.h"
#include "vx/vx.h"

namespace tnx {

socket_ctx_t *socket_ctx_t::new_instance(const char *url, uint32_t /*flags*/, uint32_t families, msg_db_t * /*extra*/) {
    auto *ctx = new socket_ctx_t();
    ctx->m_maxPayload = VX_MAX_PAYLOAD;
    ctx->m_families = families;
    ParsedAddress parsed;
    // An address that does not parse still yields an object, with transport, host and port left at
    // their initial values, so a non-null result does not prove the URL was valid.
    if (ParseAddress(url ? url : "", parsed)) {
        ctx->m_transport = parsed.transport;
        ctx->m_host = parsed.host;
        ctx->m_port = parsed.port;
    }
    ctx->add_ref();
    return ctx;
}

socket_ctx_t *socket_ctx_t::new_instance(const char *host, uint16_t port, uint32_t transport, uint32_t /*flags*/,
                                         uint32_t families, msg_db_t * /*extra*/) {
    auto *ctx = new socket_ctx_t();
    ctx->m_maxPayload = VX_MAX_PAYLOAD;
    ctx->m_families = families;
    ctx->m_transport = (transport == TRANSPORT_TCP || transport == TRANSPORT_TLS) ? transport : TRANSPORT_NONE;
    ctx->m_host = host ? host : "";
    ctx->m_port = port;
    ctx->add_ref();
    return ctx;
}

socket_ctx_t::~socket_ctx_t() {
    if (!m_fingerprint.empty()) OPENSSL_cleanse(m_fingerprint.data(), m_fingerprint.size());
}

int socket_ctx_t::set_version(uint32_t version) {
    if (version != 3) return VX_ERR_REJECTED;
    m_version = version;
    return VX_OK;
}

void socket_ctx_t::set_rlb_buffersize(uint32_t send_kib, uint32_t recv_kib) {
    m_sendKib = send_kib;
    m_recvKib = recv_kib;
}

void socket_ctx_t::set_max_payload_size(uint32_t bytes) {
    // Zero means the maximum, and larger requests are cut down to it.
    m_maxPayload = (bytes == 0 || bytes > VX_MAX_PAYLOAD) ? VX_MAX_PAYLOAD : bytes;
}

void socket_ctx_t::set_partial_frame_limit(uint32_t ms) {
    m_partialFrameLimitMs = ms == 0 ? VX_PARTIAL_FRAME_LIMIT_MS : ms;
}

void socket_ctx_t::set_cert_fingerprint(const void *data, uint32_t len) {
    // The old bytes are wiped first, because assign may move to a new buffer or store a shorter
    // value and leave them in memory.
    if (!m_fingerprint.empty()) OPENSSL_cleanse(m_fingerprint.data(), m_fingerprint.size());
    // Null data clears the fingerprint, whatever len says.
    m_fingerprint.assign(static_cast<const char *>(data), data ? len : 0);
}

} // namespace tnx
