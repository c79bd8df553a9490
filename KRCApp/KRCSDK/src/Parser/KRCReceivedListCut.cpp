#include "Parser/KRCReceivedListCut.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/stubs/common.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>
#include <type_traits>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserPolling.h"
#include "Util/KRCParticipantRecords.h"

namespace KRC {

namespace {

using google::protobuf::MessageLite;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;
using Path = KRCReceivedListCut::Path;

// A poll report keeps one entry more than its parser converts, so the parser still finds the report too long and
// says so. Written as a report is (each message's fields in order), its first entries are the parser's.
constexpr int kReportEntriesDecoded = KRCParserPolling::kMostPollingEntries + 1;

// The messages on the way from the top of a room message to its long lists, and each one's fields that lead on.
// Into steps are single messages (several occurrences of one merge into one message, so a list or a report is known
// by its way down, not by where it occurs).
struct Node;
enum class Kind {
    Into,        // a message on the way
    ListEntry,   // an entry of a list this message holds that is bounded as a page is (participants, NDI sources)
    Report,      // a poll report: the message its parser reads with one budget
    ReportEntry, // a poll, question or answer of the report it is in
};
struct Step {
    int field;
    Kind kind;
    const Node *node;                                          // what the field holds, when it is read on
    const MessageLite &(*down)(const MessageLite &) = nullptr; // the decoded field, on the way to a list
    // The text fields (by number, below 32) of the field's entries, whose UTF-8 an entry cut is checked for in place.
    uint32_t texts = 0;
};
struct Node {
    const Step *steps;
    size_t count;
};

template <typename> struct MemberOf;
template <typename C, typename R> struct MemberOf<R (C::*)() const> { using Class = C; };
template <auto Field> const MessageLite &Down(const MessageLite &message) {
    return (static_cast<const typename MemberOf<decltype(Field)>::Class &>(message).*Field)();
}

template <size_t N> constexpr Node NodeOf(const Step (&steps)[N]) {
    static_assert(N < 8, "a step's index takes three bits of a path");
    return Node{steps, N};
}

// The text fields (their numbers below 32) of an entry: a cut entry whose other fields are numbers is checked in
// place, with no decoding.
template <typename... Fields> constexpr uint32_t Texts(Fields...) {
    static_assert(((Fields::value < 32) && ...), "a text field's number takes one bit of 32");
    return ((uint32_t{1} << Fields::value) | ... | 0u);
}
template <int N> using Number = std::integral_constant<int, N>;

// ---- Participant pages

// A participant's name, avatar address and guid (its other texts are numbered past 31).
constexpr uint32_t kParticipantTexts = Texts(Number<wire::MeetingUserItem::kUserNameFieldNumber>{},
                                             Number<wire::MeetingUserItem::kAvatarUrlFieldNumber>{},
                                             Number<wire::MeetingUserItem::kUserGuidFieldNumber>{});
constexpr Step kPageSteps[] = {
    {wire::MeetingParticipants::kParticipantsFieldNumber, Kind::ListEntry, nullptr, nullptr, kParticipantTexts}};
constexpr Node kPage = NodeOf(kPageSteps);

// NDI sources: each list is decoded with no more entries than a participant page.
constexpr Step kNDIUsageInfoSteps[] = {{wire::NDIUsageInfo::kPinnedSourcesFieldNumber, Kind::ListEntry, nullptr}};
constexpr Node kNDIUsageInfo = NodeOf(kNDIUsageInfoSteps);
constexpr Step kNDIUsageSteps[] = {
    {wire::NDIUsageNOT::kPersistNdiListFieldNumber, Kind::ListEntry, nullptr},
    {wire::NDIUsageNOT::kNdiUsageInfoFieldNumber, Kind::Into, &kNDIUsageInfo, Down<&wire::NDIUsageNOT::ndi_usage_info>},
};
constexpr Node kNDIUsage = NodeOf(kNDIUsageSteps);

constexpr Step kInitInfosSteps[] = {
    {wire::MeetingInitInfos::kMeetingParticipantsFieldNumber, Kind::Into, &kPage,
     Down<&wire::MeetingInitInfos::meeting_participants>},
    {wire::MeetingInitInfos::kBoParticipantsFieldNumber, Kind::Into, &kPage,
     Down<&wire::MeetingInitInfos::bo_participants>},
    {wire::MeetingInitInfos::kBackstageParticipantsFieldNumber, Kind::Into, &kPage,
     Down<&wire::MeetingInitInfos::backstage_participants>},
    {wire::MeetingInitInfos::kWebinarBoParticipantsFieldNumber, Kind::Into, &kPage,
     Down<&wire::MeetingInitInfos::webinar_bo_participants>},
    {wire::MeetingInitInfos::kNdiUsageInfoFieldNumber, Kind::Into, &kNDIUsageInfo,
     Down<&wire::MeetingInitInfos::ndi_usage_info>},
};
constexpr Node kInitInfos = NodeOf(kInitInfosSteps);

constexpr Step kInitConnectSteps[] = {{wire::InitConnectRES::kMeetingInitInfoFieldNumber, Kind::Into, &kInitInfos,
                                       Down<&wire::InitConnectRES::meeting_init_info>}};
constexpr Node kInitConnect = NodeOf(kInitConnectSteps);
constexpr Step kPTResponseSteps[] = {{wire::PTResponseProto::kInitConnectFieldNumber, Kind::Into, &kInitConnect,
                                      Down<&wire::PTResponseProto::init_connect>}};
constexpr Node kPTResponse = NodeOf(kPTResponseSteps);

constexpr Step kListSteps[] = {{wire::ListMeetingParticipantRES::kListFieldNumber, Kind::Into, &kPage,
                                Down<&wire::ListMeetingParticipantRES::list>}};
constexpr Node kList = NodeOf(kListSteps);
constexpr Step kAllInfosSteps[] = {{wire::GetAllMeetingInfosRES::kMeetingInfosFieldNumber, Kind::Into, &kInitInfos,
                                    Down<&wire::GetAllMeetingInfosRES::meeting_infos>}};
constexpr Node kAllInfos = NodeOf(kAllInfosSteps);
constexpr Step kAttendeesSteps[] = {{wire::DynamicWebinarAttendeeListRES::kListFieldNumber, Kind::Into, &kPage,
                                     Down<&wire::DynamicWebinarAttendeeListRES::list>}};
constexpr Node kAttendees = NodeOf(kAttendeesSteps);
constexpr Step kMeetingResponseSteps[] = {
    {wire::MeetingResponseProto::kListMeetingParticipantFieldNumber, Kind::Into, &kList,
     Down<&wire::MeetingResponseProto::list_meeting_participant>},
    {wire::MeetingResponseProto::kAllInfosResFieldNumber, Kind::Into, &kAllInfos,
     Down<&wire::MeetingResponseProto::all_infos_res>},
    {wire::MeetingResponseProto::kDynamicWebinarAtteendeeListFieldNumber, Kind::Into, &kAttendees,
     Down<&wire::MeetingResponseProto::dynamic_webinar_atteendee_list>},
};
constexpr Node kMeetingResponse = NodeOf(kMeetingResponseSteps);

constexpr Step kConfReadySteps[] = {{wire::OnConfReadyNOT::kMeetingInfosFieldNumber, Kind::Into, &kInitInfos,
                                     Down<&wire::OnConfReadyNOT::meeting_infos>}};
constexpr Node kConfReady = NodeOf(kConfReadySteps);
constexpr Step kSilentModeSteps[] = {{wire::InSilentModeNOT::kMeetingInitInfoFieldNumber, Kind::Into, &kInitInfos,
                                      Down<&wire::InSilentModeNOT::meeting_init_info>}};
constexpr Node kSilentMode = NodeOf(kSilentModeSteps);

// ---- Poll reports (a question's sub-questions are questions: the reading's depth is bounded as decoding's is)

// A question's texts (its id, content, image address and image, serial number) and an answer's (id, content, text,
// label).
constexpr uint32_t kQuestionTexts = Texts(Number<wire::PollingQuestionInfo::kQuestionIdFieldNumber>{},
                                          Number<wire::PollingQuestionInfo::kQuestionContentFieldNumber>{},
                                          Number<wire::PollingQuestionInfo::kImageUrlFieldNumber>{},
                                          Number<wire::PollingQuestionInfo::kImageContentFieldNumber>{},
                                          Number<wire::PollingQuestionInfo::kSubQuestionSerialNumFieldNumber>{});
constexpr uint32_t kAnswerTexts = Texts(Number<wire::PollingAnswerInfo::kAnswerIdFieldNumber>{},
                                        Number<wire::PollingAnswerInfo::kAnswerContentFieldNumber>{},
                                        Number<wire::PollingAnswerInfo::kTextAnswerFieldNumber>{},
                                        Number<wire::PollingAnswerInfo::kAnswerLabelFieldNumber>{});

extern const Node kQuestion;
constexpr Step kQuestionSteps[] = {
    {wire::PollingQuestionInfo::kSubQuestionsFieldNumber, Kind::ReportEntry, &kQuestion, nullptr, kQuestionTexts},
    {wire::PollingQuestionInfo::kAnswersFieldNumber, Kind::ReportEntry, nullptr, nullptr, kAnswerTexts},
    {wire::PollingQuestionInfo::kAdditionalAnswersFieldNumber, Kind::ReportEntry, nullptr, nullptr, kAnswerTexts},
};
constexpr Node kQuestion = NodeOf(kQuestionSteps);
constexpr Step kPollSteps[] = {
    {wire::PollingInfo::kQuestionsFieldNumber, Kind::ReportEntry, &kQuestion, nullptr, kQuestionTexts}};
constexpr Node kPoll = NodeOf(kPollSteps);
constexpr Step kBasicInfoSteps[] = {
    {wire::PollingNOT_BasicPollingInfo::kDetailPollingInfoFieldNumber, Kind::Into, &kPoll},
    {wire::PollingNOT_BasicPollingInfo::kPollingInfosFieldNumber, Kind::ReportEntry, &kPoll},
};
constexpr Node kBasicInfo = NodeOf(kBasicInfoSteps);
constexpr Step kDocReceivedSteps[] = {
    {wire::PollingNOT_PollingDocReceived::kDetailPollingInfoFieldNumber, Kind::Into, &kPoll},
    {wire::PollingNOT_PollingDocReceived::kPollingInfosFieldNumber, Kind::ReportEntry, &kPoll},
};
constexpr Node kDocReceived = NodeOf(kDocReceivedSteps);
constexpr Step kStatusChangedSteps[] = {
    {wire::PollingNOT_PollingStatusChanged::kDetailPollingInfoFieldNumber, Kind::Into, &kPoll}};
constexpr Node kStatusChanged = NodeOf(kStatusChangedSteps);
constexpr Step kPollingSteps[] = {
    {wire::PollingNOT::kBasicInfoFieldNumber, Kind::Report, &kBasicInfo},
    {wire::PollingNOT::kDetailPollingInfoFieldNumber, Kind::Report, &kPoll},
    {wire::PollingNOT::kDocReceivedFieldNumber, Kind::Report, &kDocReceived},
    {wire::PollingNOT::kStatusChangedFieldNumber, Kind::Report, &kStatusChanged},
    {wire::PollingNOT::kResultPollingInfoFieldNumber, Kind::Report, &kPoll},
    {wire::PollingNOT::kSyncQuestionFieldNumber, Kind::Report, &kQuestion}, // the question a sync answer carries
};
constexpr Node kPolling = NodeOf(kPollingSteps);

// ---- The top

constexpr Step kMeetingNotificationSteps[] = {
    {wire::MeetingNotificationProto::kOnConfReadyFieldNumber, Kind::Into, &kConfReady,
     Down<&wire::MeetingNotificationProto::on_conf_ready>},
    {wire::MeetingNotificationProto::kInSilentModeFieldNumber, Kind::Into, &kSilentMode,
     Down<&wire::MeetingNotificationProto::in_silent_mode>},
    {wire::MeetingNotificationProto::kPollingFieldNumber, Kind::Into, &kPolling},
    {wire::MeetingNotificationProto::kNdiUsageFieldNumber, Kind::Into, &kNDIUsage,
     Down<&wire::MeetingNotificationProto::ndi_usage>},
};
constexpr Node kMeetingNotification = NodeOf(kMeetingNotificationSteps);

// ---- HWIO device lists: a list of devices is decoded with no more entries than a participant page (its parser
// converts far fewer).

constexpr Step kHWIOInfoSteps[] = {{wire::HWIOInfo::kDeviceInfosFieldNumber, Kind::ListEntry, nullptr}};
constexpr Node kHWIOInfo = NodeOf(kHWIOInfoSteps);
constexpr Step kHWIODeviceSteps[] = {
    {wire::HWIODeviceNOT::kListDevicesFieldNumber, Kind::Into, &kHWIOInfo, Down<&wire::HWIODeviceNOT::list_devices>},
    {wire::HWIODeviceNOT::kServiceStatusFieldNumber, Kind::Into, &kHWIOInfo,
     Down<&wire::HWIODeviceNOT::service_status>},
};
constexpr Node kHWIODevice = NodeOf(kHWIODeviceSteps);
constexpr Step kPTNotificationSteps[] = {{wire::PTNotificationProto::kHwioDeviceFieldNumber, Kind::Into, &kHWIODevice,
                                          Down<&wire::PTNotificationProto::hwio_device>}};
constexpr Node kPTNotification = NodeOf(kPTNotificationSteps);

constexpr Step kMessageSteps[] = {
    {wire::KaloPresenceMessage::kPtResponseFieldNumber, Kind::Into, &kPTResponse,
     Down<&wire::KaloPresenceMessage::pt_response>},
    {wire::KaloPresenceMessage::kMeetingResponseFieldNumber, Kind::Into, &kMeetingResponse,
     Down<&wire::KaloPresenceMessage::meeting_response>},
    {wire::KaloPresenceMessage::kMeetingNotificationFieldNumber, Kind::Into, &kMeetingNotification,
     Down<&wire::KaloPresenceMessage::meeting_notification>},
    {wire::KaloPresenceMessage::kPtNotificationFieldNumber, Kind::Into, &kPTNotification,
     Down<&wire::KaloPresenceMessage::pt_notification>},
};
constexpr Node kMessage = NodeOf(kMessageSteps);

constexpr int kPathBits = 3;

const Step *StepOf(const Node &node, int field, size_t &index) {
    for (index = 0; index < node.count; ++index)
        if (node.steps[index].field == field) return &node.steps[index];
    return nullptr;
}

// Reads a varint of most bytes at the most from at (up to end), at moved past the bytes read. False when it does not
// end within them: cut short by end, or longer than most.
bool ReadVarint(const uint8_t *&at, const uint8_t *end, size_t most, uint64_t &value) {
    value = 0;
    for (size_t i = 0; i < most && at < end; ++i) {
        const uint8_t byte = *at++;
        value |= uint64_t{byte & 0x7fu} << (7 * i);
        if (!(byte & 0x80)) return true;
    }
    return false;
}

void AppendVarint(std::string &out, uint32_t value) {
    uint8_t bytes[5]; // a 32-bit varint takes five bytes at the most
    const uint8_t *end = google::protobuf::io::CodedOutputStream::WriteVarint32ToArray(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), static_cast<size_t>(end - bytes));
}

} // namespace

// Reads a message field by field. The first reading counts the entries of each list, up to the first list found too
// long; the second (out set) writes the message again, every field as it came but the entries of a list past the first
// it keeps. The entries cut are decoded all the same (but those of numbers alone, which decode whatever they are), a
// batch at a time in a message of their own that holds them where they were (so they are read at the same depth, as
// the same type): a message that holds one that does not decode does not decode cut either. Each place entries are cut
// from gathers its own batch, whatever was read between them, so that a message of any shape is decoded in about as
// many batches as it has entries cut over kChecksABatch.
class KRCReceivedListCut::Reader {
public:
    Reader(const uint8_t *base, std::vector<Bound> &bounds, bool writing)
        : m_base(base), m_bounds(bounds), m_writing(writing) {}

    // The fields of one message of node up to the stream's limit, in the poll report of that index in the bounds (or
    // none: -1), written to out (when writing). Dropping: the message is an entry cut, or inside one (out is then none:
    // each entry cut is decoded on its own). False when the fields do not read as fields.
    bool Message(CodedInputStream &in, const Node &node, Path path, int report, std::string *out, bool dropping) {
        const int end = in.CurrentPosition() + in.BytesUntilLimit(); // the stream's limit
        m_deepest = std::max(m_deepest, CodedInputStream::GetDefaultRecursionLimit() - in.RecursionBudget());
        while (in.CurrentPosition() < end) {
            if (m_writing && !dropping) {
                const int passed = PassCutEntries(node, path, report, in.CurrentPosition(), end);
                if (passed > 0) {
                    if (!in.Skip(passed)) return false;
                    continue;
                }
            }
            const int start = in.CurrentPosition();
            const uint32_t tag = in.ReadTag();
            if (tag == 0) return false;
            size_t index = 0;
            const Step *step = WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED
                                   ? StepOf(node, WireFormatLite::GetTagFieldNumber(tag), index)
                                   : nullptr;
            if (!step) {
                if (!WireFormatLite::SkipField(&in, tag)) return false;
                Copy(out, start, in.CurrentPosition());
                continue;
            }
            int length = 0;
            if (!in.ReadVarintSizeAsInt(&length) || length > end - in.CurrentPosition()) return false;
            const Path down = (path << kPathBits) | static_cast<Path>(index + 1);
            const int counted = dropping                          ? -1
                                : step->kind == Kind::ListEntry   ? BoundAt(path, true)
                                : step->kind == Kind::ReportEntry ? report
                                                                  : -1;
            bool drop = dropping;
            if (counted >= 0) {
                Bound &bound = m_bounds[static_cast<size_t>(counted)];
                const int most = bound.list ? kPageEntriesDecoded : kReportEntriesDecoded;
                // An entry that holds entries of its own, all of which are kept (each takes two bytes at the least),
                // is counted and written as it came, its entries not read one by one.
                const int room = most - bound.entries - 1;
                if (step->node && room >= 0 && length / 2 <= room) {
                    const int inner = CountEntries(*step->node, in.CurrentPosition(), in.CurrentPosition() + length,
                                                   in.RecursionBudget() - 1);
                    if (inner >= 0 && inner <= room) {
                        bound.entries += 1 + inner;
                        m_steps += 1 + inner;
                        if (!in.Skip(length)) return false;
                        Copy(out, start, in.CurrentPosition());
                        continue;
                    }
                }
                drop = m_writing && bound.entries >= most;
                ++(drop ? bound.cut : bound.entries);
                // Counting ends at the first list found too long: the message is cut.
                if (!m_writing && bound.entries > most) {
                    m_over = true;
                    return false;
                }
            }
            ++m_steps;
            const int content = in.CurrentPosition();
            // An entry cut whose fields, and those of every entry it holds, are numbers or UTF-8 texts decodes as
            // it came: it is passed over in one reading, with no place, batch or second reading of its fields.
            if (drop && static_cast<int>(m_at.size()) < CodedInputStream::GetDefaultRecursionLimit() &&
                Plain(reinterpret_cast<const char *>(m_base) + content, static_cast<size_t>(length), step->texts,
                      step->node, static_cast<int>(m_at.size()))) {
                if (!in.Skip(length)) return false;
                continue;
            }
            if (!step->node) {
                if (!in.Skip(length)) return false;
                if (drop) {
                    Enter(step->field);
                    Check(Bytes(start, content + length), Bytes(content, content + length), step->texts);
                    Leave();
                } else {
                    Copy(out, start, in.CurrentPosition());
                }
                continue;
            }
            // An entry cut is decoded as it came, or, when it holds lists (whose entries are cut on their own), with
            // its other fields alone.
            const int stepsBefore = m_steps;
            std::string *into = drop ? nullptr : out;
            if (into) AppendVarint(*into, tag);
            const size_t at = into ? into->size() : 0;
            const CodedInputStream::Limit limit = in.PushLimit(length);
            const int inner = step->kind == Kind::Report ? BoundAt(down, false) : report;
            Enter(step->field);
            if (!in.IncrementRecursionDepth() || !Message(in, *step->node, down, inner, into, drop)) return false;
            in.DecrementRecursionDepth();
            in.PopLimit(limit);
            if (drop) {
                if (m_steps == stepsBefore) {
                    Check(Bytes(start, content + length), Bytes(content, content + length), step->texts);
                } else {
                    std::string fields;
                    NotLists(*step->node, content, length, fields);
                    Check(std::string_view(), fields, step->texts);
                }
                Leave();
                continue;
            }
            Leave();
            if (into) {
                // The field's length goes before what was written of it.
                std::string size;
                AppendVarint(size, static_cast<uint32_t>(into->size() - at));
                into->insert(at, size);
            }
        }
        return true;
    }

    // Decodes the entries cut and not decoded yet, inside the messages they were in.
    void Flush() {
        for (Batch &batch : m_batches)
            Flush(batch);
    }
    // A cut entry did not decode (the reading goes on, to tell a message that does not read as a message).
    bool Invalid() const { return m_invalid; }
    // The counting found a list too long.
    bool Over() const { return m_over; }
    // The bytes read so far by the scans of what was read (the reading's own pass not counted), and the deepest
    // message the reading went into (the top at 0).
    size_t Scanned() const { return m_scanned; }
    int Deepest() const { return m_deepest; }

private:
    // A way down from the top of the message, one field at a time: the places of a reading form a tree (each place
    // once, however often the reading passes it), so that a place is known by its index.
    struct Place {
        int parent;
        int field;           // the field the place is in, in the parent's message
        int firstChild = -1; // the places one field further down, linked by nextSibling
        int nextSibling = -1;
        int batch = -1; // the entries cut from the message at this place, waiting to be decoded
    };
    // Entries cut from the messages at one place (each a field of that message), to be decoded together.
    struct Batch {
        int place;
        size_t room;         // the bytes before the entries, room for the fields and lengths of the messages around
        std::string entries; // after them
        int checks = 0;
    };

    static uint32_t Tag(int field) { return WireFormatLite::MakeTag(field, WireFormatLite::WIRETYPE_LENGTH_DELIMITED); }
    static constexpr size_t kMostVarint = 5; // bytes of a 32-bit varint

    std::string_view Bytes(int from, int to) const {
        return {reinterpret_cast<const char *>(m_base) + from, static_cast<size_t>(to - from)};
    }
    // The fields of a message of node (length bytes at content, read before) but those that lead on, to out.
    void NotLists(const Node &node, int content, int length, std::string &out) {
        CodedInputStream in(m_base + content, length);
        while (in.BytesUntilLimit() > 0) {
            const int start = in.CurrentPosition();
            const uint32_t tag = in.ReadTag();
            size_t index = 0;
            const bool list = WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED &&
                              StepOf(node, WireFormatLite::GetTagFieldNumber(tag), index);
            if (tag == 0 || !WireFormatLite::SkipField(&in, tag)) break;
            if (!list) out.append(Bytes(content + start, content + in.CurrentPosition()));
        }
        m_scanned += static_cast<size_t>(in.CurrentPosition());
    }
    void Copy(std::string *out, int from, int to) {
        if (out) out->append(reinterpret_cast<const char *>(m_base) + from, static_cast<size_t>(to - from));
    }
    // The index of the list or report at path in the bounds.
    int BoundAt(Path path, bool list) {
        for (size_t i = 0; i < m_bounds.size(); ++i)
            if (m_bounds[i].path == path && m_bounds[i].list == list) return static_cast<int>(i);
        m_bounds.push_back(Bound{path, list});
        return static_cast<int>(m_bounds.size() - 1);
    }
    // The reading goes into field of the message it is in, and back out.
    void Enter(int field) {
        if (!m_writing) return; // only cut entries need their place
        const int parent = m_at.back();
        int child = m_places[static_cast<size_t>(parent)].firstChild;
        while (child >= 0 && m_places[static_cast<size_t>(child)].field != field)
            child = m_places[static_cast<size_t>(child)].nextSibling;
        if (child < 0) {
            child = static_cast<int>(m_places.size());
            m_places.push_back(Place{parent, field, -1, m_places[static_cast<size_t>(parent)].firstChild, -1});
            m_places[static_cast<size_t>(parent)].firstChild = child;
        }
        m_at.push_back(child);
    }
    void Leave() {
        if (m_writing) m_at.pop_back();
    }
    // Adds a cut entry of the field the reading is in to the entries to be decoded at the place of the message it is
    // in, unless it is sure to decode. entry: its bytes (its fields, the lists it holds left out: their entries come on
    // their own); field: the whole field as it came (tag, length and bytes), when entry is all it held, or empty.
    // texts: the entry's text fields, checked for UTF-8 where they are.
    void Check(std::string_view field, std::string_view entry, uint32_t texts) {
        // The entry's message is as deep as the places the reading is in, the top's not counted.
        if (m_invalid || (static_cast<int>(m_at.size()) - 1 < CodedInputStream::GetDefaultRecursionLimit() &&
                          Plain(entry.data(), entry.size(), texts)))
            return;
        const Place &at = m_places[static_cast<size_t>(m_at.back())];
        const uint32_t tag = Tag(at.field);
        int &index = m_places[static_cast<size_t>(at.parent)].batch;
        if (index < 0) {
            index = static_cast<int>(m_batches.size());
            size_t around = 0;
            for (int p = at.parent; p > 0; p = m_places[static_cast<size_t>(p)].parent)
                ++around;
            const size_t room = around * 2 * kMostVarint;
            m_batches.push_back(Batch{at.parent, room, std::string(room, '\0'), 0});
        }
        Batch &batch = m_batches[static_cast<size_t>(index)];
        if (field.empty()) {
            AppendVarint(batch.entries, tag);
            AppendVarint(batch.entries, static_cast<uint32_t>(entry.size()));
            batch.entries.append(entry);
        } else {
            batch.entries.append(field);
        }
        if (++batch.checks == kChecksABatch) Flush(batch);
    }
    // Whether the fields of a message are numbers alone (varints of nine bytes at the most, fixed32, fixed64; an empty
    // message among them) or texts of the fields in texts that are UTF-8: such a message decodes as any message, at
    // any depth decoding allows. Anything else is decoded to be sure (messages decode in turn). With a node, the
    // message is one of that node at depth (fields from the top), and the entries its lists hold are plain too, each
    // as deep as decoding reads it with the same answer.
    bool Plain(const char *entry, size_t size, uint32_t texts, const Node *node = nullptr, int depth = 0) {
        const auto *const begin = reinterpret_cast<const uint8_t *>(entry);
        const uint8_t *at = begin;
        const bool plain = PlainFields(at, begin + size, texts, node, depth);
        m_scanned += static_cast<size_t>(at - begin);
        return plain;
    }
    // The same of the fields from at to end, at moved past what was read (to end when they are plain).
    static bool PlainFields(const uint8_t *&at, const uint8_t *end, uint32_t texts, const Node *node, int depth) {
        while (at < end) {
            uint64_t tag = 0, value = 0;
            if (!ReadVarint(at, end, 4, tag) || WireFormatLite::GetTagFieldNumber(static_cast<uint32_t>(tag)) == 0)
                return false;
            switch (WireFormatLite::GetTagWireType(static_cast<uint32_t>(tag))) {
            case WireFormatLite::WIRETYPE_VARINT:
                if (!ReadVarint(at, end, 9, value)) return false;
                break;
            case WireFormatLite::WIRETYPE_FIXED64:
                if (end - at < 8) return false;
                at += 8;
                break;
            case WireFormatLite::WIRETYPE_FIXED32:
                if (end - at < 4) return false;
                at += 4;
                break;
            case WireFormatLite::WIRETYPE_LENGTH_DELIMITED: {
                const int number = WireFormatLite::GetTagFieldNumber(static_cast<uint32_t>(tag));
                size_t index = 0;
                if (const Step *step = node ? StepOf(*node, number, index) : nullptr) {
                    // (An empty entry is plain at any depth decoding reaches.)
                    if (!ReadVarint(at, end, 5, value) || value > static_cast<uint64_t>(end - at) ||
                        depth + 1 >= CodedInputStream::GetDefaultRecursionLimit() ||
                        !PlainFields(at, at + value, step->texts, step->node, depth + 1))
                        return false;
                    break;
                }
                if (number >= 32 || !(texts >> number & 1u) || !ReadVarint(at, end, 5, value) ||
                    value > static_cast<uint64_t>(end - at))
                    return false;
                const auto *const text = reinterpret_cast<const char *>(at);
                at += value;
                if (!google::protobuf::internal::IsStructurallyValidUTF8(text, static_cast<int>(value))) return false;
                break;
            }
            default:
                return false;
            }
        }
        return true;
    }
    // The entries of a report a message of node holds (bytes from to end), at every depth; -1 when it holds anything
    // else that leads on, does not read as fields, or nests past budget (the recursion decoding still allows).
    int CountEntries(const Node &node, int from, int end, int budget) {
        const uint8_t *at = m_base + from;
        const int count = CountFields(at, m_base + end, node, budget);
        m_scanned += static_cast<size_t>(at - (m_base + from));
        return count;
    }
    // The same of the fields from at to stop, at moved past what was read.
    static int CountFields(const uint8_t *&at, const uint8_t *const stop, const Node &node, int budget) {
        if (budget < 0) return -1;
        int count = 0;
        while (at < stop) {
            uint64_t tag = 0, value = 0;
            if (!ReadVarint(at, stop, kMostVarint, tag) || tag > UINT32_MAX ||
                WireFormatLite::GetTagFieldNumber(static_cast<uint32_t>(tag)) == 0)
                return -1;
            switch (WireFormatLite::GetTagWireType(static_cast<uint32_t>(tag))) {
            case WireFormatLite::WIRETYPE_VARINT:
                if (!ReadVarint(at, stop, 10, value)) return -1;
                break;
            case WireFormatLite::WIRETYPE_FIXED64:
                if (stop - at < 8) return -1;
                at += 8;
                break;
            case WireFormatLite::WIRETYPE_FIXED32:
                if (stop - at < 4) return -1;
                at += 4;
                break;
            case WireFormatLite::WIRETYPE_LENGTH_DELIMITED: {
                if (!ReadVarint(at, stop, kMostVarint, value) || value > static_cast<uint64_t>(stop - at)) return -1;
                size_t index = 0;
                const Step *step = StepOf(node, WireFormatLite::GetTagFieldNumber(static_cast<uint32_t>(tag)), index);
                const uint8_t *const next = at + value;
                if (step && step->kind == Kind::ReportEntry)
                    ++count;
                else if (step && step->kind != Kind::Into)
                    return -1;
                if (step && step->node && budget < 1) return -1; // entering it takes a level more
                if (step && step->node && value) {
                    const int inner = CountFields(at, next, *step->node, budget - 1);
                    if (inner < 0) return -1;
                    count += inner;
                }
                at = next;
                break;
            }
            default:
                return -1;
            }
        }
        return count;
    }
    // The entries cut that follow one another from byte from of a message of node (up to end) and are plain at their
    // depth, passed over straight from the bytes: the bytes they take (none when the next field is anything else).
    int PassCutEntries(const Node &node, Path path, int report, int from, int end) {
        const int depth = static_cast<int>(m_at.size()); // an entry's, as Check counts it
        if (depth >= CodedInputStream::GetDefaultRecursionLimit()) return 0;
        const auto *at = m_base + from;
        const uint8_t *const stop = m_base + end;
        const uint8_t *passed = at;
        size_t plain = 0;
        while (at < stop) {
            uint64_t tag = 0, length = 0;
            if (!ReadVarint(at, stop, kMostVarint, tag) || tag > UINT32_MAX ||
                WireFormatLite::GetTagWireType(static_cast<uint32_t>(tag)) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED)
                break;
            size_t index = 0;
            const Step *step = StepOf(node, WireFormatLite::GetTagFieldNumber(static_cast<uint32_t>(tag)), index);
            if (!step || (step->kind != Kind::ListEntry && step->kind != Kind::ReportEntry)) break;
            const int counted = step->kind == Kind::ListEntry ? BoundAt(path, true) : report;
            if (counted < 0) break;
            Bound &bound = m_bounds[static_cast<size_t>(counted)];
            if (bound.entries < (bound.list ? kPageEntriesDecoded : kReportEntriesDecoded)) break; // kept
            if (!ReadVarint(at, stop, kMostVarint, length) || length > static_cast<uint64_t>(stop - at) ||
                !Plain(reinterpret_cast<const char *>(at), static_cast<size_t>(length), step->texts, step->node, depth))
                break;
            at += length;
            plain += length;
            ++bound.cut;
            ++m_steps;
            passed = at;
        }
        m_scanned += static_cast<size_t>(at - (m_base + from)) - plain; // the entries' own bytes: Plain counted them
        return static_cast<int>(passed - (m_base + from));
    }
    // Decodes a batch inside the messages of its place.
    void Flush(Batch &batch) {
        if (batch.checks == 0 || m_invalid) return;
        // The field and length of each message around the entries go before them, innermost last.
        size_t at = batch.room;
        uint32_t inner = static_cast<uint32_t>(batch.entries.size() - batch.room);
        const auto prepend = [&](uint32_t value) {
            uint8_t bytes[kMostVarint];
            const uint8_t *end = google::protobuf::io::CodedOutputStream::WriteVarint32ToArray(value, bytes);
            const auto n = static_cast<size_t>(end - bytes);
            at -= n;
            batch.entries.replace(at, n, reinterpret_cast<const char *>(bytes), n);
        };
        for (int p = batch.place; p > 0; p = m_places[static_cast<size_t>(p)].parent) {
            const size_t before = at;
            prepend(inner);
            prepend(Tag(m_places[static_cast<size_t>(p)].field));
            inner += static_cast<uint32_t>(before - at);
        }
        if (!m_check) m_check = std::make_unique<wire::KaloPresenceMessage>();
        if (!m_check->ParseFromArray(batch.entries.data() + at, static_cast<int>(batch.entries.size() - at)))
            m_invalid = true;
        m_scanned += batch.entries.size() - at;
        batch.entries.resize(batch.room);
        batch.checks = 0;
    }

    // Entries cut that are decoded together: a page of minimal entries (some 0.4 MB) at the most.
    static constexpr int kChecksABatch = kPageEntriesDecoded;

    const uint8_t *m_base;
    std::vector<Bound> &m_bounds;
    const bool m_writing;
    std::vector<Place> m_places{Place{-1, 0, -1, -1, -1}}; // the top of the message first
    std::vector<int> m_at{0};                              // the places the reading is in, the top first
    std::vector<Batch> m_batches;
    std::unique_ptr<wire::KaloPresenceMessage> m_check; // decoded into again, its memory reused
    bool m_invalid = false;
    bool m_over = false;
    int m_steps = 0; // the fields that lead on read so far
    size_t m_scanned = 0;
    int m_deepest = 0;
};

namespace {
thread_local KRCReceivedListCut *t_handled = nullptr; // the innermost cut message being handled on this thread
} // namespace

KRCReceivedListCut::KRCReceivedListCut() = default;

KRCReceivedListCut::~KRCReceivedListCut() {
    if (m_registered) t_handled = m_outer;
}

KRCReceivedListCut::Verdict KRCReceivedListCut::Cut(const void *data, size_t length) {
    // Each entry takes two bytes at the least: a message this short holds no list to cut.
    if (!data || length <= 2 * size_t{std::min(kPageEntriesDecoded, kReportEntriesDecoded)} || length > INT_MAX)
        return Verdict::Whole;
    const auto *base = static_cast<const uint8_t *>(data);
    const int size = static_cast<int>(length);
    {
        CodedInputStream in(base, size);
        in.PushLimit(size);
        Reader counting(base, m_bounds, false);
        // A message read to its end has no list too long; one that does not read as a message is found so again
        // below, if it has one.
        const bool whole = counting.Message(in, kMessage, 0, -1, nullptr, false) || !counting.Over();
        Took(counting, in.CurrentPosition());
        if (whole) return Verdict::Whole;
    }
    for (Bound &bound : m_bounds)
        bound.entries = 0;
    m_bytes.reserve(length);
    CodedInputStream in(base, size);
    in.PushLimit(size);
    Reader writing(base, m_bounds, true);
    const bool read = writing.Message(in, kMessage, 0, -1, &m_bytes, false);
    if (read) writing.Flush();
    Took(writing, in.CurrentPosition());
    if (read && !writing.Invalid()) return Verdict::Cut;
    m_bytes = std::string();
    return read ? Verdict::Invalid : Verdict::Whole;
}

void KRCReceivedListCut::Took(const Reader &reading, int passed) {
    m_bytesRead += static_cast<size_t>(passed) + reading.Scanned();
    m_deepest = std::max(m_deepest, reading.Deepest());
}

void KRCReceivedListCut::Decoded(const wire::KaloPresenceMessage &message) {
    for (Bound &list : m_bounds) {
        if (!list.list || !list.cut) continue;
        // Down the list's way, its first step in the path's highest digit.
        int steps = 0;
        for (Path rest = list.path; rest; rest >>= kPathBits)
            ++steps;
        const MessageLite *at = &message;
        const Node *node = &kMessage;
        for (int i = steps - 1; i >= 0; --i) {
            const Step &step = node->steps[((list.path >> (i * kPathBits)) & ((1u << kPathBits) - 1)) - 1];
            at = &step.down(*at);
            node = step.node;
        }
        list.decoded = at;
    }
    if (m_registered) return;
    m_outer = t_handled;
    t_handled = this;
    m_registered = true;
}

int KRCReceivedListCut::EntriesCut(const void *decoded) {
    for (const KRCReceivedListCut *cut = t_handled; cut; cut = cut->m_outer)
        for (const Bound &b : cut->m_bounds)
            if (b.list && b.decoded == decoded) return b.cut;
    return 0;
}

int KRCReceivedListCut::PageEntriesCut(const wire::MeetingParticipants &page) { return EntriesCut(&page); }
int KRCReceivedListCut::SourcesCut(const wire::NDIUsageNOT &usage) { return EntriesCut(&usage); }
int KRCReceivedListCut::SourcesCut(const wire::NDIUsageInfo &usage) { return EntriesCut(&usage); }
int KRCReceivedListCut::DevicesCut(const wire::HWIOInfo &info) { return EntriesCut(&info); }

} // namespace KRC
