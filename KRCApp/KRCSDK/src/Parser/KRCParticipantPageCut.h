#pragma once
// The participant pages of a received message, cut before the message is decoded. Decoding makes an object of
// every entry a page carries, whatever the page may hold: a page of 70,000 entries of three bytes each (within the
// link's frame bound) took 24 MB to decode, and the thread's kept message held them after. A page keeps its first
// kPageEntriesDecoded entries (KRCParticipantRecords.h); the parsers read no more than a page of them (see
// KRCParser::AppendMeetingParticipants, which reads the number of entries cut here for its line).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Parser/KRCParserWireTypes.h"

namespace KRC {

class KRCParticipantPageCut {
public:
    KRCParticipantPageCut();
    ~KRCParticipantPageCut();
    KRCParticipantPageCut(const KRCParticipantPageCut &) = delete;
    KRCParticipantPageCut &operator=(const KRCParticipantPageCut &) = delete;

    // Reads the encoded room message (data, length). True when a page in it holds more than kPageEntriesDecoded
    // entries: Bytes() is then the same message with each such page cut to its first ones. False for any other
    // message, and for bytes that do not read as one (they are decoded as they came).
    bool Cut(const void *data, size_t length);
    const std::string &Bytes() const { return m_bytes; }

    // The cut message, decoded: from now until this object ends, EntriesCut tells the parsers on this thread what
    // each of its pages lost.
    void Decoded(const wire::KaloPresenceMessage &message);

    // The entries cut from page before it was decoded, if page is one of a message being handled on this thread.
    static int EntriesCut(const wire::MeetingParticipants &page);

    // A page's way down from the top of the message: the index of each step in its message's steps, 1-based, three
    // bits a step.
    using Path = uint32_t;

private:
    struct Page {
        Path path;
        int entries = 0; // seen, or kept while the message is written again
        int cut = 0;
        const void *decoded = nullptr;
    };
    class Reader;

    std::vector<Page> m_pages;
    std::string m_bytes;
    bool m_registered = false;
    KRCParticipantPageCut *m_outer = nullptr; // a message being handled when this one was received
};

} // namespace KRC
