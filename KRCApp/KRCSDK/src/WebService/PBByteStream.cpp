/*
 * Turns protobuf messages into allocated byte buffers and back, optionally with a varint length in
 * front. PBToByteStream serialises behind the space kept for the prefix and writes the prefix
 * last; the caller then owns the buffer until FreePBByteStream. PBFromByteStream expects bare
 * message bytes, so a length prefix has to be taken off first.
 */
#include "WebService/PBByteStream.h"

#include <cstdlib>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message_lite.h>

namespace TX_webservice {

namespace {
// A varint byte carries 7 bits: 127 needs one byte, 128 needs two, and the largest 32-bit values
// need five.
uint32_t VarintLength(uint32_t n) {
    if (n < (1u << 7)) return 1;
    if (n < (1u << 14)) return 2;
    if (n < (1u << 21)) return 3;
    if (n < (1u << 28)) return 4;
    return 5;
}
} // namespace

bool PBToByteStream(const google::protobuf::MessageLite *message, void *&buffer, uint32_t &size,
                    int32_t withSizePrefix) {
    if (!message) return false;
    const uint32_t n = static_cast<uint32_t>(message->ByteSizeLong());
    size = n;
    const uint32_t k = withSizePrefix ? VarintLength(n) : 0;
    // malloc(0) may return null, which would look like a failure, so an empty message without a
    // prefix still gets one byte while size stays 0.
    auto *bytes = static_cast<unsigned char *>(std::malloc(n + k > 0 ? n + k : 1));
    if (!bytes) {
        buffer = nullptr;
        return false;
    }
    google::protobuf::io::ArrayOutputStream out(bytes + k, static_cast<int>(n));
    google::protobuf::io::CodedOutputStream coded(&out);
    if (!message->SerializeToCodedStream(&coded) || coded.HadError()) {
        std::free(bytes);
        buffer = nullptr;
        return false;
    }
    if (k) {
        uint32_t v = n;
        for (uint32_t i = 0; i < k; ++i) {
            // Low 7 bits go first, and the high bit marks that more bytes follow: n = 300 gives k
            // = 2 and the bytes 0xAC 0x02.
            bytes[i] = static_cast<unsigned char>((v & 0x7f) | (i + 1 < k ? 0x80 : 0));
            v >>= 7;
        }
        size = n + k;
    }
    buffer = bytes;
    return true;
}

void FreePBByteStream(void *buffer, uint32_t) { std::free(buffer); }

bool PBFromByteStream(google::protobuf::MessageLite *message, const void *data, uint32_t length) {
    if (!message || !data || length == 0) return false;
    google::protobuf::io::ArrayInputStream in(data, static_cast<int>(length));
    google::protobuf::io::CodedInputStream coded(&in);
    coded.SetTotalBytesLimit(2147483647);
    // The partial merge accepts absent required fields, so IsInitialized below decides. Fields
    // already set in message are merged with, not cleared.
    if (!message->MergePartialFromCodedStream(&coded)) return false;
    return message->IsInitialized();
}

int32_t ReadRawVarint32(const void *data, int32_t length, int32_t &used) {
    used = 0;
    if (!data || length < 5) return -1;
    const auto *p = static_cast<const unsigned char *>(data);
    uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        const unsigned char b = p[used++];
        // The fifth byte supplies bits 28 to 31, so only its low four bits fit.
        value |= (i < 4 ? static_cast<uint32_t>(b & 0x7f) : static_cast<uint32_t>(b & 0x0f)) << (7 * i);
        if (!(b & 0x80)) return static_cast<int32_t>(value);
    }
    // A longer varint, such as a negative number sent in ten bytes, has its upper bytes skipped;
    // the value keeps the low 32 bits.
    for (int i = 0; i < 5; ++i) {
        if (used >= length) return -1;
        if (!(p[used++] & 0x80)) return static_cast<int32_t>(value);
    }
    return -1;
}

} // namespace TX_webservice
