/*
 * Keeps the connected flag and passes the library's events on to an IKRCTpSink.
 * KRCTpClient::SendData reads the flag, so it is updated before the owner is told: a send from
 * inside OnTpConnect already passes the check, and one from inside OnTpCloseWithReason is refused.
 * The client clears the sink pointer before it drops its reference, so a later event is logged and
 * goes no further.
 */
#include "Network/krc_socket_sink.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <vx/async_socket_it.h>
#include <vx/vx.h>

#include "Network/KRCTpReason.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {

// What the close codes of the transport's framing mean, after their digits: the codes' own texts have no words
// for them.
std::string CloseWords(int result) {
    switch (result) {
    case tnx::VX_ERR_BAD_FRAME:
        return " (the peer broke the framing: a message over the largest size, or the link ended inside a message)";
    case tnx::VX_ERR_FRAME_TIMEOUT:
        return " (a message under way stalled: its next bytes did not come within " +
               std::to_string(tnx::VX_PARTIAL_FRAME_LIMIT_MS / 1000) + " s)";
    default:
        return {};
    }
}

} // namespace

// The cast to the requested base precedes the conversion to void*, because the two bases may lie
// at different addresses within the object. No reference is added here.
void *krc_socket_sink::query_interface(tnx::iid_t iid) {
    if (iid == tnx::IID_async_socket_sink) return static_cast<tnx::async_socket_sink_it *>(this);
    if (iid == tnx::IID_ref_count) return static_cast<tnx::ref_count_it *>(this);
    return nullptr;
}

void krc_socket_sink::on_connect(int result, tnx::async_socket_it *socket, tnx::thread_wrapper_t * /*thread*/) {
    KRC_LOG(2) << "on_connect, reason = " << StringFromTpReason(result);
    m_connected = result == 0;
    if (m_connected && socket) KRC_LOG(2) << "remote socket max payload size = " << socket->get_max_payload_size();
    if (m_sink) m_sink->OnTpConnect(result);
}

int krc_socket_sink::on_data_indicate(tnx::msg_db_t *msg, tnx::async_socket_it * /*socket*/,
                                      tnx::socket_ctx_t * /*remote*/) {
    // A message may be a chain of blocks. Summing in 64 bits keeps the total from wrapping: two
    // blocks of 3,000,000,000 bytes are capped at 4,294,967,295, where a 32-bit sum would give
    // 1,705,032,704.
    uint64_t total = 0;
    for (tnx::msg_db_t *block = msg; block; block = block->get_next())
        total += block->get_length();
    const unsigned int length = total > UINT32_MAX ? UINT32_MAX : static_cast<unsigned int>(total);
    KRC_LOG(2) << "on_data_indicate, " << length << " B";
    if (length == 0) {
        KRC_LOG(4) << "length < = 0";
        return 999;
    }
    void *buffer = std::malloc(length);
    if (!buffer) {
        KRC_LOG(4) << "malloc " << length << " bytes failed.";
        return 999;
    }
    const unsigned int read = msg->read(buffer, length);
    // The buffer is freed right after this call, so the receiver must copy whatever it wants to
    // keep.
    if (m_sink) m_sink->OnTpReceivedData(buffer, read);
    std::free(buffer);
    return 0;
}

void krc_socket_sink::on_send(int result, tnx::async_socket_it * /*socket*/) {
    KRC_LOG(2) << "on_send, reason = " << StringFromTpReason(result);
    if (m_sink) m_sink->OnTpSendWithReason(result);
}

void krc_socket_sink::on_close(int result, tnx::async_socket_it * /*socket*/) {
    KRC_LOG(4) << "on_close, reason = " << StringFromTpReason(result) << CloseWords(result);
    m_connected = false;
    if (m_sink) m_sink->OnTpCloseWithReason(result);
}

} // namespace KRC
