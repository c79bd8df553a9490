#include "Request/KRCPBStreamConverter.h"

#include <cstdint>
#include <limits>

namespace KRC {

bool KRCPBStreamConverter::ProtoFromByteStream(google::protobuf::MessageLite &message, const void *data,
                                               unsigned int length) {
    if (!data && length) return false;
    if (length > static_cast<unsigned int>(std::numeric_limits<int>::max())) return false;
    return message.ParseFromArray(data, static_cast<int>(length));
}

bool KRCPBStreamConverter::ProtoToByteStream(const google::protobuf::MessageLite &message, unsigned char **out,
                                             unsigned int *size) {
    if (!out || !size) return false;
    *out = nullptr;
    *size = 0;
    const size_t n = message.ByteSizeLong();
    if (n > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    auto *buffer = new unsigned char[n ? n : 1];
    if (!message.SerializeToArray(buffer, static_cast<int>(n))) {
        delete[] buffer;
        return false;
    }
    *out = buffer;
    *size = static_cast<unsigned int>(n);
    return true;
}

} // namespace KRC
