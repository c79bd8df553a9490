#include "Request/KRCPBStreamConverter.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

namespace KRC {

bool KRCPBStreamConverter::ProtoToByteStream(const google::protobuf::MessageLite &message, void **buffer,
                                             unsigned int *size) {
    if (!buffer || !size) return false;
    *buffer = nullptr;
    const size_t n = message.ByteSizeLong();
    // The stream's count is a signed 32-bit number: a larger message cannot be written.
    if (n > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    *size = static_cast<unsigned int>(n);
    void *bytes = std::malloc(n);
    if (!bytes && n) return false;
    google::protobuf::io::ArrayOutputStream array(bytes, static_cast<int>(n));
    if (!message.SerializeToZeroCopyStream(&array)) {
        std::free(bytes);
        return false;
    }
    *buffer = bytes;
    return true;
}

void KRCPBStreamConverter::FreeProtoByteStream(void *buffer, unsigned int /*size*/) {
    if (buffer) std::free(buffer);
}

bool KRCPBStreamConverter::ProtoFromByteStream(google::protobuf::MessageLite *target, const void *data,
                                               unsigned int length) {
    if (!target || !data) return false;
    // A count beyond what the stream can address is refused rather than cut short.
    if (length > static_cast<unsigned int>(std::numeric_limits<int>::max())) return false;
    google::protobuf::io::CodedInputStream input(static_cast<const uint8_t *>(data), static_cast<int>(length));
    input.SetTotalBytesLimit(std::numeric_limits<int>::max());
    return target->MergePartialFromCodedStream(&input) && input.ConsumedEntireMessage();
}

} // namespace KRC
