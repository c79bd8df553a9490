#pragma once
// A received batch of participant changes read entry by entry. Decoded whole, a batch of ten thousand changes is ten
// thousand entries held at once in the thread's kept message, cleared again before the next payload is decoded into
// it: at that size neither they nor the records made of them stay in the processor's cache, and the clearing and the
// conversion each go over them again. Here the message is decoded without the batch's entries, and each entry is
// decoded from its bytes into one message the thread keeps, then converted while it is still in cache. Every entry is
// decoded and converted before the message is dispatched (see KRCKaloRoomsService::ParseDataAtDepth), so a batch with
// an entry that does not decode is dropped as a message that does not decode is.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCParserWireTypes.h"

namespace us::kalo::kalopresence {
class MeetingUserChange;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCReceivedBatch {
public:
    // Reads the encoded room message (data, length), which must outlive this object: true when it holds one meeting
    // notification of participant changes (by the message's type and the notification's, as decoding reads them)
    // holding one batch of changes, each field of the three well formed (anything else is decoded whole, as it came).
    // Bytes() is then the same message without the batch's entries.
    bool Split(const void *data, size_t length);
    const std::string &Bytes() const { return m_bytes; }

    // The batch's entries, in the order they came.
    int Count() const { return static_cast<int>(m_entries.size()); }
    // Entry i decoded into the thread's kept entry (valid until the next call), or null when it does not decode; the
    // batch is then marked undecodable.
    const wire::MeetingUserChange *Decode(int i);
    bool Undecodable() const { return m_undecodable; }

    // The batch's changes, converted before the message is dispatched, and posted after (KRCParserParticipant).
    KRCMTBatchUserChangedNot converted;

private:
    struct Span {
        uint32_t offset;
        uint32_t length;
    };
    const char *m_data = nullptr;
    std::vector<Span> m_entries;
    std::string m_bytes;
    bool m_undecodable = false;
};

} // namespace KRC
