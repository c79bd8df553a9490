#pragma once
// Bytes to and from room-protocol messages.

#include <google/protobuf/message_lite.h>

namespace KRC {

class KRCPBStreamConverter {
public:
    // True when the bytes parse completely into message.
    static bool ProtoFromByteStream(google::protobuf::MessageLite &message, const void *data, unsigned int length);
    // Serializes into a new buffer (free it with delete[]); false on failure or when the size does
    // not fit 32 bits (out stays null then).
    static bool ProtoToByteStream(const google::protobuf::MessageLite &message, unsigned char **out,
                                  unsigned int *size);
};

} // namespace KRC
