#include "Network/KRCTpClient.h"

#include <vx/async_socket_it.h>
#include <vx/msg_db_t.h>
#include <vx/socket_ctx_t.h>
#include <vx/vx.h>

#include "Network/KRCTpReason.h"
#include "Network/krc_socket_sink.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {
// This module's identifier and settings towards the transport library.
constexpr int kTpModule = 2;
constexpr uint32_t kAnyFamily = 0xFFFFFFFF;
constexpr uint32_t kSocketBufferKib = 512;
constexpr uint32_t kMaxPayload = 524288;

template <typename T> void ReleaseRef(T *&p) {
    if (p) {
        T *old = p;
        p = nullptr;
        old->release();
    }
}
} // namespace

KRCTpClient::KRCTpClient(IKRCTpSink *sink) {
    KRC_LOG(2) << "[LifeCycle]";
    m_vxStarted = vx_init(kTpModule, tnx::VX_API_VERSION, nullptr, tnx::VX_DEFAULT_QUEUE_LIMIT, nullptr) == tnx::VX_OK;
    if (!m_vxStarted) KRC_LOG(4) << "TP library failed to start";
    m_tp.sink = new krc_socket_sink();
    m_tp.sink->add_ref();
    m_tp.sink->SetSink(sink);
}

KRCTpClient::~KRCTpClient() {
    KRC_LOG(2) << "[LifeCycle]";
    ReleaseRef(m_tp.remote);
    ReleaseRef(m_tp.local);
    ReleaseRef(m_tp.socket); // the last reference closes the connection
    if (m_tp.sink) m_tp.sink->SetSink(nullptr);
    ReleaseRef(m_tp.sink);
    if (m_vxStarted) vx_uninit(kTpModule);
}

long KRCTpClient::ConnectToAddress(const Pmx::CStringT<char> &address, const Pmx::CStringT<char> &fingerprint) {
    KRC_LOG(2) << "TP connectTo: " << MaskFrontHalfForLog(address) << ", fgp size: " << fingerprint.GetLength();

    if (m_tp.socket) {
        m_tp.socket->close(0);
        ReleaseRef(m_tp.socket);
    }
    ReleaseRef(m_tp.local);
    ReleaseRef(m_tp.remote);
    m_tp.sink->SetConnected(false);

    // Without the library nothing can connect: the attempt fails at once, and the caller hears so.
    if (!m_vxStarted) return tnx::VX_ERR_SOCKET_CLOSED;
    m_tp.remote = tnx::socket_ctx_t::new_instance(address.c_str(), 0, kAnyFamily, nullptr);
    if (!m_tp.remote) return tnx::VX_ERR_CONNECT_FAILED;
    m_tp.local = tnx::socket_ctx_t::new_instance("0.0.0.0", 0, m_tp.remote->get_transport(), 0, kAnyFamily, nullptr);
    if (!m_tp.local) return tnx::VX_ERR_SOCKET_CLOSED;
    m_tp.local->set_version(3);
    m_tp.local->set_rlb_buffersize(kSocketBufferKib, kSocketBufferKib);
    m_tp.local->set_max_payload_size(kMaxPayload);
    // A room presents its own certificate, signed by no authority the host knows. With a fingerprint the link is
    // pinned to it; without one the link takes the room's certificate as it comes and proves nothing of the room:
    // the session then encrypts every message end to end, with a key only the room's private key opens.
    if (!fingerprint.IsEmpty())
        m_tp.remote->set_cert_fingerprint(fingerprint.str().data(), static_cast<uint32_t>(fingerprint.GetLength()));
    else
        m_tp.remote->set_accept_unverified_certificate(true);

    m_tp.socket = tnx::async_socket_it::new_instance(m_tp.local, nullptr);
    if (!m_tp.socket) return tnx::VX_ERR_SOCKET_CLOSED;
    return m_tp.socket->connect(m_tp.remote, m_tp.sink, kConnectTimeoutMs, 0);
}

long KRCTpClient::ConnectToIP(const Pmx::CStringT<char> &ip, unsigned int port) {
    Pmx::CStringT<char> address;
    address.Format("tcp|pkg|rlb://%s:%lu", ip.c_str(), static_cast<unsigned long>(port));
    return ConnectToAddress(address, Pmx::CStringT<char>());
}

bool KRCTpClient::SendData(const void *data, unsigned int length) {
    if (!m_tp.socket) {
        KRC_LOG(3) << "trying to send data before socket got initialized";
        return false;
    }
    if (!m_tp.sink->IsConnected()) {
        KRC_LOG(3) << "trying to send data before socket got connected";
        return false;
    }
    tnx::msg_db_t *msg = tnx::msg_db_t::new_instance(length);
    if (!msg) {
        KRC_LOG(3) << "failed to create msg";
        return false;
    }
    if (msg->write(data, length) != 0) {
        msg->release();
        KRC_LOG(3) << "failed to write data into msg";
        return false;
    }
    const int result = m_tp.socket->send(msg, 0);
    msg->release();
    KRC_LOG(2) << "TP sent " << length << " B, " << StringFromTpReason(result);
    return result == 0;
}

bool KRCTpClient::IsReceivingMessage() const { return m_tp.socket && m_tp.socket->receiving_message(); }

void KRCTpClient::CloseConnection() {
    m_tp.sink->SetConnected(false);
    if (m_tp.socket) {
        KRC_LOG(2) << "TP close connection";
        m_tp.socket->close(0);
        ReleaseRef(m_tp.socket);
    }
    ReleaseRef(m_tp.local);
    ReleaseRef(m_tp.remote);
}

} // namespace KRC
