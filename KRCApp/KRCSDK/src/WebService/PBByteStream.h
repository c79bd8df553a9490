#pragma once
// Protobuf byte streams of the room web calls: a message to a buffer (optionally behind its
// varint length) and back.

#include <cstdint>

namespace google::protobuf {
class MessageLite;
}

namespace TX_webservice {

// Serialises message into a new buffer (release with FreePBByteStream); size is the byte count,
// including the varint length prefix when withSizePrefix is set. False (buffer null) on failure.
bool PBToByteStream(const google::protobuf::MessageLite *message, void *&buffer, uint32_t &size,
                    int32_t withSizePrefix);
void FreePBByteStream(void *buffer, uint32_t size);
// Merges length bytes into message; false for no data or bytes that do not parse.
bool PBFromByteStream(google::protobuf::MessageLite *message, const void *data, uint32_t length);
// A varint at data (needs at least 5 readable bytes); -1 when none; used = bytes taken.
int32_t ReadRawVarint32(const void *data, int32_t length, int32_t &used);

} // namespace TX_webservice
