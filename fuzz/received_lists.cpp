// A room message as the link hands it over, through the cut of its long lists (KRCReceivedListCut) that runs before
// it is decoded. Checked: the cut's verdict holds (a message cut decodes when the message it was cut from decodes, and
// only then; one said not to decode does not), and the work of the cut stays within a bound of the input's bytes times
// the depth the cut went to: each message a byte is in reads it a few times at the most (an entry is counted, found
// plain or not, and when not, read again one level down), so that a reading that goes over the message again for each
// entry or each level, with no bound, fails here on a long input before it costs hours. The work is the bytes the cut's
// readings went over, counted by the cut itself: no clock.
//
// Input: the encoded message. The seeds hold the worst cases of the bound: a report cut past its first entries whose
// last question, cut, holds a chain of ninety sub-questions not plain at any level; and a report's one question,
// kept, whose chain of ninety holds thirty thousand answers that are counted again at every level, to a field that
// does not read at the bottom.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <google/protobuf/io/coded_stream.h>

#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzRun.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCReceivedListCut.h"

namespace {

using KRC::KRCReceivedListCut;

// The bytes the cut may go over for each byte of its input and each level of the deepest message it went into (the
// top counting as one). A message read whole is read by each of the two passes, a list's entries are counted in each
// pass, and an entry cut is found plain or not twice and, when not, its fields apart from its lists are read and
// checked: at most six readings of a byte for each message it is in, three more for the passes and the decoding of
// the entries cut, and the messages around each entry cut decoded with it (a few bytes a level). Sixteen leaves room
// for that; a reading that grows with the entries rather than the levels goes past it by orders.
constexpr size_t kReadsAByteALevel = 16;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    KRCReceivedListCut cut;
    const KRCReceivedListCut::Verdict verdict = cut.Cut(data, size);
    FUZZ_CHECK(cut.Deepest() <= google::protobuf::io::CodedInputStream::GetDefaultRecursionLimit());
    const size_t bound = kReadsAByteALevel * size * static_cast<size_t>(cut.Deepest() + 1);
    if (cut.BytesRead() > bound) {
        std::fprintf(stderr, "property failed: the cut of %zu bytes, %d deep, read %zu bytes (bound %zu)\n", size,
                     cut.Deepest(), cut.BytesRead(), bound);
        std::abort();
    }
    if (verdict == KRCReceivedListCut::Verdict::Whole) return 0;
    us::kalo::kalopresence::KaloPresenceMessage message;
    const bool decodes = message.ParseFromArray(data, static_cast<int>(size));
    // A field the cut passes over as it came (a tag longer than decoding takes among them) is left to decoding: the
    // message cut then does not decode either.
    if (verdict == KRCReceivedListCut::Verdict::Cut)
        FUZZ_CHECK(message.ParseFromString(cut.Bytes()) == decodes);
    else
        FUZZ_CHECK(!decodes);
    return 0;
}
