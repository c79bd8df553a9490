/*
 * Allocates the body that a complete length header announces, and releases one left unfinished.
 */
#include "FrameDecoder.h"

namespace tnx {

FrameDecoder::Status FrameDecoder::BeginBody() {
    const uint32_t len = (uint32_t(m_header[0]) << 24) | (uint32_t(m_header[1]) << 16) | (uint32_t(m_header[2]) << 8) |
                         uint32_t(m_header[3]);
    // Cleared before the checks, so a zero length leaves Feed at the next header.
    m_headerHave = 0;
    if (len > m_max) return Status::Oversize;
    if (len == 0) return Status::Ok;
    m_msg = msg_db_t::new_instance(len);
    if (!m_msg) return Status::NoMemory;
    m_bodyLeft = len;
    return Status::Ok;
}

void FrameDecoder::Reset() {
    // Still unfinished: Feed nulls m_msg before delivering.
    if (m_msg) m_msg->release();
    m_msg = nullptr;
    m_headerHave = 0;
    m_bodyLeft = 0;
}

} // namespace tnx
