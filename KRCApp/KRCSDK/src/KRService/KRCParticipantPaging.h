#pragma once
// Steps shared by the helpers that load a participant list page by page and keep it current with batches of
// changes: whether the device only shows the schedule (then no list is kept), a page's next index, and applying
// a batch's changes to a list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "KRService/IKRCCompanionServiceSink.h"
#include "KRService/KRCParticipantList.h"
#include "Util/KRCParticipantRecords.h"

namespace KRC {

// A common service that cannot be found counts as not a schedule display.
bool IsScheduleDisplayDevice();

// The index after the page: its index (0 when absent) plus its number of participants. Wider than the room's
// numbers: a page that starts near the largest index ends past it.
inline int64_t NextPageIndex(const KRCParticipantsInfo &info) {
    return static_cast<int64_t>(info.index.has_value() ? info.index.Get() : 0) +
           static_cast<int64_t>(info.participantList.size());
}

// The start of the page to ask for after this one, -1 when the list is complete. A page with a start that brings
// nobody would only ask for itself again, so it ends the paging; a count without a start asks for the first page.
inline int NextPageToAsk(const KRCParticipantsInfo &info) {
    const int64_t next = NextPageIndex(info);
    if (next >= info.totalOfParticipants) return -1;
    if (info.participantList.empty() && info.index.has_value()) return -1;
    return static_cast<int>(next); // below the total, an int
}

// A page makes room for what the list holds once it is added. The room's total is a hint, never a size: it only caps
// the room taken, which grows by doubling with what the pages deliver, so a total that no page backs costs nothing.
inline void ReserveForPages(KRCParticipantList &list, const KRCParticipantsInfo &info) {
    if (info.participantList.empty() || info.totalOfParticipants <= 0) return;
    const size_t after = static_cast<size_t>(list.ParticipantCount()) + info.participantList.size();
    list.ReserveAtLeast(after, std::max(after, static_cast<size_t>(info.totalOfParticipants)));
}

// Joined, left, updated and host-changed entries, in order; other kinds are skipped.
void ApplyUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes);

// A batch of changes to a loaded list: the changes as above, then the batch's counts; the list is marked changed.
void ApplyBatchUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes,
                           const Pmx::OptionalField<KRCParticipantCount> &participantCount);

} // namespace KRC
