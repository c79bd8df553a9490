#pragma once
// The long lists of a received message, cut before the message is decoded. Decoding makes an object of every entry a
// list carries, whatever its parser then reads: a participant page of 70,000 entries of three bytes each (within the
// link's frame bound) took 24 MB to decode, a poll of 40,000 sub-questions 12 MB, and the thread's kept message held
// them after. A participant page keeps its first kPageEntriesDecoded entries (KRCParticipantRecords.h; see
// KRCParser::AppendMeetingParticipants, which reads the number of entries cut here for its line), and so does each
// list of NDI sources (the NDI parsers read what a list lost for theirs) and each HWIO device list (30,000 devices held
// some 3 MB after their decoding, of which the parser converts 64); a poll report (the question of a sync answer
// among them) its first polls, questions and answers, one more than KRCParserPolling converts (it then says it left
// some out).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Parser/KRCParserWireTypes.h"

namespace us::kalo::kalopresence {
class NDIUsageNOT;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCReceivedListCut {
public:
    KRCReceivedListCut();
    ~KRCReceivedListCut();
    KRCReceivedListCut(const KRCReceivedListCut &) = delete;
    KRCReceivedListCut &operator=(const KRCReceivedListCut &) = delete;

    enum class Verdict {
        Whole,   // no list to cut, or bytes that do not read as a message: they are decoded as they came
        Cut,     // Bytes() is the same message with each list that holds more entries than are decoded cut
        Invalid, // an entry cut does not decode: nor does the message
    };
    // Reads the encoded room message (data, length).
    Verdict Cut(const void *data, size_t length);
    const std::string &Bytes() const { return m_bytes; }
    // What the cut took: the bytes its readings went over, a byte read again counted again (each of the message's
    // two passes, the counts and checks of the entries it holds, the decoding of the entries cut), and the deepest
    // message they went into (the top at 0). Each message a byte is in reads it a few times at the most: the bytes
    // read grow as the message's bytes times its depth.
    size_t BytesRead() const { return m_bytesRead; }
    int Deepest() const { return m_deepest; }

    // The cut message, decoded: from now until this object ends, PageEntriesCut and SourcesCut tell the parsers on
    // this thread what each of its lists lost.
    void Decoded(const wire::KaloPresenceMessage &message);

    // The entries cut from page before it was decoded, if page is one of a message being handled on this thread.
    static int PageEntriesCut(const wire::MeetingParticipants &page);
    // The same of the NDI source list a usage notification or usage info holds (persistent and pinned sources).
    static int SourcesCut(const wire::NDIUsageNOT &usage);
    static int SourcesCut(const wire::NDIUsageInfo &usage);
    // The same of an HWIO device list.
    static int DevicesCut(const wire::HWIOInfo &info);

    // A list's way down from the top of the message: the index of each step in its message's steps, 1-based, three
    // bits a step.
    using Path = uint32_t;

private:
    // A list bounded as a page is or a poll report: its entries seen (kept, while the message is written again) and
    // cut.
    struct Bound {
        Path path;
        bool list = false;
        int entries = 0;
        int cut = 0;
        const void *decoded = nullptr; // the decoded message that holds the list
    };
    class Reader;
    static int EntriesCut(const void *decoded);
    void Took(const Reader &reading, int passed);

    std::vector<Bound> m_bounds;
    std::string m_bytes;
    size_t m_bytesRead = 0;
    int m_deepest = 0;
    bool m_registered = false;
    KRCReceivedListCut *m_outer = nullptr; // a message being handled when this one was received
};

} // namespace KRC
