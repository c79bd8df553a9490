/*
 * Shortens an encoded room message by walking its tags, without decoding it first. A constant
 * table of nodes and steps describes the ways from the top message to each participant page. Cut
 * follows it twice over the same bytes, once to count entries and once to write the shortened
 * copy. Decoded then follows it through the decoded objects to find the address of each page that
 * lost entries, and puts the object on a per-thread chain that EntriesCut searches. The order is
 * Cut, decoding of Bytes(), Decoded, then parsing while both the message and this object still
 * exist.
 */
#include "Parser/KRCParticipantPageCut.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <climits>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCParticipantRecords.h"

namespace KRC {

namespace {

using google::protobuf::MessageLite;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;
using Path = KRCParticipantPageCut::Path;

// The messages on the way from the top of a room message to a participant page, and each one's fields that lead
// on. Every field here is a single message (several occurrences of one merge into one message, so a page is known
// by its way down, not by where it occurs); MeetingParticipants ends each way.
struct Step;
// Reader takes a node without steps for a page and counts its participants field, so no other kind
// of message may be entered with an empty node.
struct Node {
    const Step *steps = nullptr;
    size_t count = 0; // none: the page
};
// field and down must name the same field: Reader goes by the number, Decoded by the accessor, and
// a mismatch would credit the cut to the wrong object.
struct Step {
    int field;
    const Node *node;
    const MessageLite &(*down)(const MessageLite &); // the decoded field
};

// Taking the accessor as a template argument gives every step a plain function of one signature,
// which a constexpr table can hold. The cast is unchecked, so Parent must be the message whose
// steps list this entry.
template <typename Parent, auto Field> const MessageLite &Down(const MessageLite &message) {
    return (static_cast<const Parent &>(message).*Field)();
}

// At most seven steps fit, because a path stores the index plus one, 1 to 7, and keeps 0 for "no
// further step".
template <size_t N> constexpr Node NodeOf(const Step (&steps)[N]) {
    static_assert(N < 8, "a step's index takes three bits of a path");
    return Node{steps, N};
}

constexpr Node kPage{};

// A step's position gives its digit in the path: bo_participants, second here, is 2.
constexpr Step kInitInfosSteps[] = {
    {wire::MeetingInitInfos::kMeetingParticipantsFieldNumber, &kPage,
     Down<wire::MeetingInitInfos, &wire::MeetingInitInfos::meeting_participants>},
    {wire::MeetingInitInfos::kBoParticipantsFieldNumber, &kPage,
     Down<wire::MeetingInitInfos, &wire::MeetingInitInfos::bo_participants>},
    {wire::MeetingInitInfos::kBackstageParticipantsFieldNumber, &kPage,
     Down<wire::MeetingInitInfos, &wire::MeetingInitInfos::backstage_participants>},
    {wire::MeetingInitInfos::kWebinarBoParticipantsFieldNumber, &kPage,
     Down<wire::MeetingInitInfos, &wire::MeetingInitInfos::webinar_bo_participants>},
};
// Four ways lead through this node, so the same page field gets a different path on each. The
// tables run from the page upwards because a step needs its target node declared before it.
constexpr Node kInitInfos = NodeOf(kInitInfosSteps);

constexpr Step kInitConnectSteps[] = {{wire::InitConnectRES::kMeetingInitInfoFieldNumber, &kInitInfos,
                                       Down<wire::InitConnectRES, &wire::InitConnectRES::meeting_init_info>}};
constexpr Node kInitConnect = NodeOf(kInitConnectSteps);
constexpr Step kPTResponseSteps[] = {{wire::PTResponseProto::kInitConnectFieldNumber, &kInitConnect,
                                      Down<wire::PTResponseProto, &wire::PTResponseProto::init_connect>}};
constexpr Node kPTResponse = NodeOf(kPTResponseSteps);

constexpr Step kListSteps[] = {{wire::ListMeetingParticipantRES::kListFieldNumber, &kPage,
                                Down<wire::ListMeetingParticipantRES, &wire::ListMeetingParticipantRES::list>}};
constexpr Node kList = NodeOf(kListSteps);
constexpr Step kAllInfosSteps[] = {{wire::GetAllMeetingInfosRES::kMeetingInfosFieldNumber, &kInitInfos,
                                    Down<wire::GetAllMeetingInfosRES, &wire::GetAllMeetingInfosRES::meeting_infos>}};
constexpr Node kAllInfos = NodeOf(kAllInfosSteps);
constexpr Step kAttendeesSteps[] = {
    {wire::DynamicWebinarAttendeeListRES::kListFieldNumber, &kPage,
     Down<wire::DynamicWebinarAttendeeListRES, &wire::DynamicWebinarAttendeeListRES::list>}};
constexpr Node kAttendees = NodeOf(kAttendeesSteps);
constexpr Step kMeetingResponseSteps[] = {
    {wire::MeetingResponseProto::kListMeetingParticipantFieldNumber, &kList,
     Down<wire::MeetingResponseProto, &wire::MeetingResponseProto::list_meeting_participant>},
    {wire::MeetingResponseProto::kAllInfosResFieldNumber, &kAllInfos,
     Down<wire::MeetingResponseProto, &wire::MeetingResponseProto::all_infos_res>},
    {wire::MeetingResponseProto::kDynamicWebinarAtteendeeListFieldNumber, &kAttendees,
     Down<wire::MeetingResponseProto, &wire::MeetingResponseProto::dynamic_webinar_atteendee_list>},
};
constexpr Node kMeetingResponse = NodeOf(kMeetingResponseSteps);

constexpr Step kConfReadySteps[] = {{wire::OnConfReadyNOT::kMeetingInfosFieldNumber, &kInitInfos,
                                     Down<wire::OnConfReadyNOT, &wire::OnConfReadyNOT::meeting_infos>}};
constexpr Node kConfReady = NodeOf(kConfReadySteps);
constexpr Step kSilentModeSteps[] = {{wire::InSilentModeNOT::kMeetingInitInfoFieldNumber, &kInitInfos,
                                      Down<wire::InSilentModeNOT, &wire::InSilentModeNOT::meeting_init_info>}};
constexpr Node kSilentMode = NodeOf(kSilentModeSteps);
constexpr Step kMeetingNotificationSteps[] = {
    {wire::MeetingNotificationProto::kOnConfReadyFieldNumber, &kConfReady,
     Down<wire::MeetingNotificationProto, &wire::MeetingNotificationProto::on_conf_ready>},
    {wire::MeetingNotificationProto::kInSilentModeFieldNumber, &kSilentMode,
     Down<wire::MeetingNotificationProto, &wire::MeetingNotificationProto::in_silent_mode>},
};
constexpr Node kMeetingNotification = NodeOf(kMeetingNotificationSteps);

// Fields of the top message other than these three are not entered and are copied whole.
constexpr Step kMessageSteps[] = {
    {wire::KaloPresenceMessage::kPtResponseFieldNumber, &kPTResponse,
     Down<wire::KaloPresenceMessage, &wire::KaloPresenceMessage::pt_response>},
    {wire::KaloPresenceMessage::kMeetingResponseFieldNumber, &kMeetingResponse,
     Down<wire::KaloPresenceMessage, &wire::KaloPresenceMessage::meeting_response>},
    {wire::KaloPresenceMessage::kMeetingNotificationFieldNumber, &kMeetingNotification,
     Down<wire::KaloPresenceMessage, &wire::KaloPresenceMessage::meeting_notification>},
};
constexpr Node kMessage = NodeOf(kMessageSteps);

// Deep enough for the longest way down (four steps).
constexpr int kPathBits = 3;

// index is meaningful only when a step is returned.
const Step *StepOf(const Node &node, int field, size_t &index) {
    for (index = 0; index < node.count; ++index)
        if (node.steps[index].field == field) return &node.steps[index];
    return nullptr;
}

// Writes base 128, lowest seven bits first, with the high bit set on every byte but the last: 300
// becomes 0xAC 0x02.
void AppendVarint(std::string &out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

} // namespace

// Reads a message field by field. The first reading counts the entries of each page; the second (out set) writes
// the message again, every field as it came but the entries of a page past its first kPageEntriesDecoded.
class KRCParticipantPageCut::Reader {
public:
    // A null out selects counting. base must be the start of the buffer the stream reads, since
    // stream positions serve as offsets into it.
    Reader(const uint8_t *base, std::vector<Page> &pages, std::string *out)
        : m_base(base), m_pages(pages), m_out(out) {}

    // The fields of one message of node up to the stream's limit; false when they do not read as fields.
    bool Message(CodedInputStream &in, const Node &node, Path path) {
        // BytesUntilLimit gives -1 when no limit is set, so the caller must push one, or the loop
        // ends at once and the message looks empty.
        while (in.BytesUntilLimit() > 0) {
            const int start = in.CurrentPosition();
            const uint32_t tag = in.ReadTag();
            // Bytes remain at this point, so a tag of 0 means malformed input and not the end.
            if (tag == 0) return false;
            const int field = WireFormatLite::GetTagFieldNumber(tag);
            const bool delimited = WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
            size_t index = 0;
            const Step *step = delimited ? StepOf(node, field, index) : nullptr;
            const bool entry =
                delimited && node.count == 0 && field == wire::MeetingParticipants::kParticipantsFieldNumber;
            // Everything off the table's ways is copied with its tag, start having been taken
            // before the tag was read. That includes unknown fields and a listed field number that
            // arrives with another wire type.
            if (!step && !entry) {
                if (!WireFormatLite::SkipField(&in, tag)) return false;
                Copy(start, in.CurrentPosition());
                continue;
            }
            int length = 0;
            // A length beyond the enclosing message is refused here, because PushLimit would
            // quietly hold it to the outer limit.
            if (!in.ReadVarintSizeAsInt(&length) || length > in.BytesUntilLimit()) return false;
            if (entry) {
                Page &page = PageAt(path);
                // Counting keeps every entry, so entries ends as the total. When writing, a page
                // with five entries too many ends with entries at kPageEntriesDecoded and cut at
                // 5. A page sent in several pieces shares one path and so one count.
                const bool kept = !m_out || page.entries < kPageEntriesDecoded;
                if (kept)
                    ++page.entries;
                else
                    ++page.cut;
                if (!in.Skip(length)) return false;
                if (kept) Copy(start, in.CurrentPosition());
                continue;
            }
            if (m_out) AppendVarint(*m_out, tag);
            const size_t at = m_out ? m_out->size() : 0;
            const CodedInputStream::Limit limit = in.PushLimit(length);
            // Each level shifts the path by three bits and adds its digit. For pt_response,
            // init_connect, meeting_init_info and bo_participants the digits are 1, 1, 1, 2, which
            // makes 512 + 64 + 8 + 2 = 586.
            if (!Message(in, *step->node, (path << kPathBits) | static_cast<Path>(index + 1))) return false;
            in.PopLimit(limit);
            if (m_out) {
                // The field's length goes before what was written of it.
                std::string size;
                // The old length cannot be reused, as entries below may be gone: a field shrunk
                // from 300 bytes to 100 also needs one length byte instead of two.
                AppendVarint(size, static_cast<uint32_t>(m_out->size() - at));
                m_out->insert(at, size);
            }
        }
        return true;
    }

private:
    void Copy(int from, int to) {
        if (m_out) m_out->append(reinterpret_cast<const char *>(m_base) + from, static_cast<size_t>(to - from));
    }
    // The reference holds only until another page is added, as the vector may then move its
    // elements.
    Page &PageAt(Path path) {
        for (Page &page : m_pages)
            if (page.path == path) return page;
        return m_pages.emplace_back(Page{path});
    }

    const uint8_t *m_base;
    std::vector<Page> &m_pages;
    std::string *m_out;
};

namespace {
thread_local KRCParticipantPageCut *t_handled = nullptr; // the innermost cut message being handled on this thread
} // namespace

KRCParticipantPageCut::KRCParticipantPageCut() = default;

// Putting the outer message back works only if registered objects end on the thread that called
// Decoded, in reverse order of registration.
KRCParticipantPageCut::~KRCParticipantPageCut() {
    if (m_registered) t_handled = m_outer;
}

// Neither m_pages nor m_bytes is cleared here, so an object serves a single message. The input is
// needed only during the call.
bool KRCParticipantPageCut::Cut(const void *data, size_t length) {
    // Each entry takes two bytes at the least: a message this short holds no page to cut.
    if (!data || length <= 2 * size_t{kPageEntriesDecoded} || length > INT_MAX) return false;
    const auto *base = static_cast<const uint8_t *>(data);
    const int size = static_cast<int>(length);
    {
        CodedInputStream in(base, size);
        in.PushLimit(size);
        Reader counting(base, m_pages, nullptr);
        if (!counting.Message(in, kMessage, 0)) return false;
    }
    // A page with exactly kPageEntriesDecoded entries is left alone. When no page is over, m_bytes
    // stays empty and the caller decodes the bytes it has.
    if (std::none_of(m_pages.begin(), m_pages.end(), [](const Page &p) { return p.entries > kPageEntriesDecoded; }))
        return false;
    // The second reading compares entries with the bound, so it has to start from zero again. cut
    // is still zero, since counting never raises it.
    for (Page &page : m_pages)
        page.entries = 0;
    // Entries only drop out and rewritten tags and lengths take their shortest form, so the result
    // fits in the input's length.
    m_bytes.reserve(length);
    CodedInputStream in(base, size);
    in.PushLimit(size);
    Reader writing(base, m_pages, &m_bytes);
    return writing.Message(in, kMessage, 0);
}

// message must be the one decoded from Bytes(), and must stay in place while parsers ask, because
// pages are recognised by address.
void KRCParticipantPageCut::Decoded(const wire::KaloPresenceMessage &message) {
    for (Page &page : m_pages) {
        if (!page.cut) continue;
        // Down the page's way, its first step in the path's highest digit.
        int steps = 0;
        // No digit is ever 0, so the path runs out right after its first step: 586, 73, 9, 1 gives
        // four steps.
        for (Path rest = page.path; rest; rest >>= kPathBits)
            ++steps;
        const MessageLite *at = &message;
        const Node *node = &kMessage;
        for (int i = steps - 1; i >= 0; --i) {
            // Takes one digit and turns it back into a 0-based index: 586 yields 0, 0, 0 and then
            // 1.
            const Step &step = node->steps[((page.path >> (i * kPathBits)) & ((1u << kPathBits) - 1)) - 1];
            at = &step.down(*at);
            node = step.node;
        }
        page.decoded = at;
    }
    // A repeated call refreshes the addresses but must not link the object again: m_outer would
    // point to the object itself and the search in EntriesCut could go round forever.
    if (m_registered) return;
    m_outer = t_handled;
    t_handled = this;
    m_registered = true;
}

// Searches from the innermost message outwards. A copy of a page has another address and gives 0,
// the same answer as a page that lost nothing.
int KRCParticipantPageCut::EntriesCut(const wire::MeetingParticipants &page) {
    for (const KRCParticipantPageCut *cut = t_handled; cut; cut = cut->m_outer)
        for (const Page &p : cut->m_pages)
            if (p.decoded == &page) return p.cut;
    return 0;
}

} // namespace KRC
