#include "Parser/KRCReceivedBatch.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <limits>

#include "KaloPresence/kalobox_control.pb.h"

namespace KRC {

namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

// A length-delimited field of a message: where its tag begins, and its contents.
struct SplitField {
    size_t tag = 0;
    size_t begin = 0;
    size_t end = 0;
};

// The field that holds the type of a room message and of a meeting notification.
constexpr int kTypeField = 1;
static_assert(wire::KaloPresenceMessage::kTypeFieldNumber == kTypeField &&
              wire::MeetingNotificationProto::kTypeFieldNumber == kTypeField);

// Reads the fields of the message in [begin, end) of data: the one length-delimited field numbered `wanted` into
// found, or, with found null, each one's contents given to other(begin, end, true); each of the others given to
// other(begin, end, false), the bytes of the whole field, tag included. With type, the message's type into it as
// decoding reads it (the last type given as a number; 0 when there is none). False when a field is not well formed,
// or `wanted` comes more than once or not length-delimited (several occurrences merge: decoded whole).
template <typename Other>
bool ReadSplitFields(const char *data, size_t begin, size_t end, int wanted, SplitField *found, Other &&other,
                     int32_t *type = nullptr) {
    if (end - begin > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    CodedInputStream in(reinterpret_cast<const uint8_t *>(data + begin), static_cast<int>(end - begin));
    in.SetTotalBytesLimit(std::numeric_limits<int>::max());
    bool seen = false;
    for (;;) {
        const size_t at = begin + static_cast<size_t>(in.CurrentPosition());
        const uint32_t tag = in.ReadTag();
        if (tag == 0) return at == end && (found == nullptr || seen);
        if (WireFormatLite::GetTagFieldNumber(tag) == wanted) {
            uint32_t length = 0;
            if (WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED ||
                !in.ReadVarint32(&length))
                return false;
            const size_t contents = begin + static_cast<size_t>(in.CurrentPosition());
            if (length > end - contents || !in.Skip(static_cast<int>(length))) return false;
            if (found) {
                if (seen) return false;
                *found = {at, contents, contents + length};
                seen = true;
            } else {
                other(contents, contents + length, true);
            }
            continue;
        }
        if (type && tag == WireFormatLite::MakeTag(kTypeField, WireFormatLite::WIRETYPE_VARINT)) {
            uint64_t value = 0;
            if (!in.ReadVarint64(&value)) return false;
            *type = static_cast<int32_t>(static_cast<uint32_t>(value)); // an enum keeps the number's low 32 bits
        } else if (!WireFormatLite::SkipField(&in, tag)) {
            return false;
        }
        other(at, begin + static_cast<size_t>(in.CurrentPosition()), false);
    }
}

void AppendSplitTagAndLength(std::string &out, int field, size_t length) {
    uint8_t buffer[10]; // a tag and a length, five bytes each at most
    uint8_t *end = CodedOutputStream::WriteVarint32ToArray(
        WireFormatLite::MakeTag(field, WireFormatLite::WIRETYPE_LENGTH_DELIMITED), buffer);
    end = CodedOutputStream::WriteVarint32ToArray(static_cast<uint32_t>(length), end);
    out.append(reinterpret_cast<const char *>(buffer), static_cast<size_t>(end - buffer));
}

size_t SplitTagAndLengthSize(int field, size_t length) {
    return CodedOutputStream::VarintSize32(WireFormatLite::MakeTag(field, WireFormatLite::WIRETYPE_LENGTH_DELIMITED)) +
           CodedOutputStream::VarintSize32(static_cast<uint32_t>(length));
}

// The entry the thread decodes a batch's entries into, one after the other: its texts keep their memory.
wire::MeetingUserChange &KeptBatchEntry() {
    thread_local wire::MeetingUserChange entry;
    return entry;
}

} // namespace

bool KRCReceivedBatch::Split(const void *data, size_t length) {
    m_data = static_cast<const char *>(data);
    m_entries.clear();
    m_bytes.clear();
    m_undecodable = false;
    if (length > std::numeric_limits<uint32_t>::max()) return false;
    const auto none = [](size_t, size_t, bool) {};
    // Only a meeting notification of participant changes is read entry by entry: another that holds such a batch (a
    // breakout room's) goes to its parser decoded whole, so it is not split.
    SplitField notification, batch;
    int32_t type = 0, event = 0;
    if (!ReadSplitFields(m_data, 0, length, wire::KaloPresenceMessage::kMeetingNotificationFieldNumber, &notification,
                         none, &type) ||
        type != wire::KaloPresenceMessage::MEETING_NOTIFICATION ||
        !ReadSplitFields(m_data, notification.begin, notification.end,
                         wire::MeetingNotificationProto::kOnBatchUserChangedFieldNumber, &batch, none, &event) ||
        event != wire::MeetingRequestProto::MT_ON_USER_CHANGED)
        return false;
    // The batch's fields other than its entries, as they came.
    std::string rest;
    const bool read =
        ReadSplitFields(m_data, batch.begin, batch.end, wire::OnBatchUserChangedNOT::kChangedUserListFieldNumber,
                        nullptr, [&](size_t from, size_t to, bool entry) {
                            if (entry)
                                m_entries.push_back({static_cast<uint32_t>(from), static_cast<uint32_t>(to - from)});
                            else
                                rest.append(m_data + from, to - from);
                        });
    if (!read) {
        m_entries.clear();
        return false;
    }
    // The message again, the batch's length and its notification's those of what is left of them.
    const size_t batchField =
        SplitTagAndLengthSize(wire::MeetingNotificationProto::kOnBatchUserChangedFieldNumber, rest.size()) +
        rest.size();
    const size_t notificationLength = (batch.tag - notification.begin) + batchField + (notification.end - batch.end);
    m_bytes.reserve(
        notification.tag +
        SplitTagAndLengthSize(wire::KaloPresenceMessage::kMeetingNotificationFieldNumber, notificationLength) +
        notificationLength + (length - notification.end));
    m_bytes.append(m_data, notification.tag);
    AppendSplitTagAndLength(m_bytes, wire::KaloPresenceMessage::kMeetingNotificationFieldNumber, notificationLength);
    m_bytes.append(m_data + notification.begin, batch.tag - notification.begin);
    AppendSplitTagAndLength(m_bytes, wire::MeetingNotificationProto::kOnBatchUserChangedFieldNumber, rest.size());
    m_bytes += rest;
    m_bytes.append(m_data + batch.end, notification.end - batch.end);
    m_bytes.append(m_data + notification.end, length - notification.end);
    return true;
}

const wire::MeetingUserChange *KRCReceivedBatch::Decode(int i) {
    const Span span = m_entries[static_cast<size_t>(i)];
    wire::MeetingUserChange &entry = KeptBatchEntry();
    entry.Clear();
    // Read as the whole message's decoding reads an entry: three messages down from the top, so with that much less
    // depth left.
    CodedInputStream in(reinterpret_cast<const uint8_t *>(m_data + span.offset), static_cast<int>(span.length));
    in.SetRecursionLimit(CodedInputStream::GetDefaultRecursionLimit() - 3);
    if (entry.MergePartialFromCodedStream(&in) && in.ConsumedEntireMessage()) return &entry;
    m_undecodable = true;
    return nullptr;
}

} // namespace KRC
