#pragma once
// Bytes to and from room-protocol messages.

#include <google/protobuf/message_lite.h>

namespace KRC {

class KRCPBStreamConverter {
public:
    // Serializes into a new buffer of exactly the encoded size (release it with FreeProtoByteStream); false when the
    // buffer cannot be had or the message cannot be written (no buffer is handed out then).
    static bool ProtoToByteStream(const google::protobuf::MessageLite &message, void **buffer, unsigned int *size);
    // Releases a buffer of ProtoToByteStream; the size is not needed.
    static void FreeProtoByteStream(void *buffer, unsigned int size);
    // Merges the length bytes into what target holds already (fields present in the bytes overwrite, lists grow);
    // false for a null target or null data, or bytes that do not decode.
    static bool ProtoFromByteStream(google::protobuf::MessageLite *target, const void *data, unsigned int length);
};

} // namespace KRC
