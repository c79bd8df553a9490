// A room message as the link hands it over, through the cut of its long lists (KRCReceivedListCut) that runs before
// it is decoded, and on as the receive goes on with a message cut: its cut bytes decoded, and the decoded message
// handed back to the cut, which from then on tells the parsers what each of its lists lost. Checked: the cut's verdict
// holds (a message cut decodes when the message it was cut from decodes, and only then; one said not to decode does
// not); each list bounded as a participant page is (the pages, the NDI source lists, the HWIO device lists, wherever
// the message holds them) keeps the first entries it came with, as many as are decoded, and what the cut says it lost
// makes up the rest, while the message is handled and no longer after; and the work of the cut stays within a bound of
// the input's bytes times the depth the cut went to: each message a byte is in reads it a few times at the most (an
// entry is counted, found plain or not, and when not, read again one level down), so that a reading that goes over the
// message again for each entry or each level, with no bound, fails here on a long input before it costs hours. The work
// is the bytes the cut's readings went over, counted by the cut itself: no clock.
//
// Input: the encoded message. The seeds hold the worst cases of the bound: a report cut past its first entries whose
// last question, cut, holds a chain of ninety sub-questions not plain at any level; and a report's one question,
// kept, whose chain of ninety holds thirty thousand answers that are counted again at every level, to a field that
// does not read at the bottom. And, for each kind of message that holds bounded lists (an init connect answer, a
// meeting response, a meeting notification, an HWIO device notification), one with each of its lists a few entries
// past the bound, of entries plain and not.

#include <algorithm>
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
#include "Util/KRCParticipantRecords.h"

namespace {

namespace pb = us::kalo::kalopresence;
using KRC::KRCReceivedListCut;

// The bytes the cut may go over for each byte of its input and each level of the deepest message it went into (the
// top counting as one). A message read whole is read by each of the two passes, a list's entries are counted in each
// pass, and an entry cut is found plain or not twice and, when not, its fields apart from its lists are read and
// checked: at most six readings of a byte for each message it is in, three more for the passes and the decoding of
// the entries cut, and the messages around each entry cut decoded with it (a few bytes a level). Sixteen leaves room
// for that; a reading that grows with the entries rather than the levels goes past it by orders.
constexpr size_t kReadsAByteALevel = 16;

// The list bounded as a page is of each message that holds one, and what the cut says it lost, asked as its parser
// asks.
const auto &Entries(const pb::MeetingParticipants &page) { return page.participants(); }
const auto &Entries(const pb::NDIUsageNOT &usage) { return usage.persist_ndi_list(); }
const auto &Entries(const pb::NDIUsageInfo &usage) { return usage.pinned_sources(); }
const auto &Entries(const pb::HWIOInfo &info) { return info.device_infos(); }
int Lost(const pb::MeetingParticipants &page) { return KRCReceivedListCut::PageEntriesCut(page); }
int Lost(const pb::NDIUsageNOT &usage) { return KRCReceivedListCut::SourcesCut(usage); }
int Lost(const pb::NDIUsageInfo &usage) { return KRCReceivedListCut::SourcesCut(usage); }
int Lost(const pb::HWIOInfo &info) { return KRCReceivedListCut::DevicesCut(info); }

// Each message that holds a list the cut bounds as a page, in the message as it came (sent) and as it was cut (kept):
// check(the one of sent, the same of kept).
template <typename Check>
void InitInfosLists(const pb::MeetingInitInfos &sent, const pb::MeetingInitInfos &kept, const Check &check) {
    check(sent.meeting_participants(), kept.meeting_participants());
    check(sent.bo_participants(), kept.bo_participants());
    check(sent.backstage_participants(), kept.backstage_participants());
    check(sent.webinar_bo_participants(), kept.webinar_bo_participants());
    check(sent.ndi_usage_info(), kept.ndi_usage_info());
}
template <typename Check>
void Lists(const pb::KaloPresenceMessage &sent, const pb::KaloPresenceMessage &kept, const Check &check) {
    InitInfosLists(sent.pt_response().init_connect().meeting_init_info(),
                   kept.pt_response().init_connect().meeting_init_info(), check);
    const pb::MeetingResponseProto &response = sent.meeting_response(), &keptResponse = kept.meeting_response();
    check(response.list_meeting_participant().list(), keptResponse.list_meeting_participant().list());
    InitInfosLists(response.all_infos_res().meeting_infos(), keptResponse.all_infos_res().meeting_infos(), check);
    check(response.dynamic_webinar_atteendee_list().list(), keptResponse.dynamic_webinar_atteendee_list().list());
    const pb::MeetingNotificationProto &note = sent.meeting_notification(), &keptNote = kept.meeting_notification();
    InitInfosLists(note.on_conf_ready().meeting_infos(), keptNote.on_conf_ready().meeting_infos(), check);
    InitInfosLists(note.in_silent_mode().meeting_init_info(), keptNote.in_silent_mode().meeting_init_info(), check);
    check(note.ndi_usage(), keptNote.ndi_usage());
    check(note.ndi_usage().ndi_usage_info(), keptNote.ndi_usage().ndi_usage_info());
    const pb::HWIODeviceNOT &devices = sent.pt_notification().hwio_device();
    const pb::HWIODeviceNOT &keptDevices = kept.pt_notification().hwio_device();
    check(devices.list_devices(), keptDevices.list_devices());
    check(devices.service_status(), keptDevices.service_status());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    // Both outlive the cut: once it ends, no list of its message is said to have lost anything.
    pb::KaloPresenceMessage sent, kept;
    {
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
        const bool decodes = sent.ParseFromArray(data, static_cast<int>(size));
        if (verdict == KRCReceivedListCut::Verdict::Invalid) {
            FUZZ_CHECK(!decodes);
            return 0;
        }
        // A field the cut passes over as it came (a tag longer than decoding takes among them) is left to decoding:
        // the message cut then does not decode either.
        FUZZ_CHECK(kept.ParseFromString(cut.Bytes()) == decodes);
        if (!decodes) return 0;
        cut.Decoded(kept);
        Lists(sent, kept, [](const auto &holder, const auto &keptHolder) {
            const auto &entries = Entries(holder);
            const auto &keptEntries = Entries(keptHolder);
            FUZZ_CHECK(keptEntries.size() == std::min(entries.size(), KRC::kPageEntriesDecoded));
            FUZZ_CHECK(keptEntries.size() + Lost(keptHolder) == entries.size());
            FUZZ_CHECK(Lost(holder) == 0); // another message's
            for (int i = 0; i < keptEntries.size(); ++i)
                FUZZ_CHECK(keptEntries[i].SerializeAsString() == entries[i].SerializeAsString());
        });
    }
    Lists(sent, kept, [](const auto &, const auto &keptHolder) { FUZZ_CHECK(Lost(keptHolder) == 0); });
    return 0;
}
