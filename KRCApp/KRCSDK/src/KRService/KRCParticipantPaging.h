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

// The pages of one list asked one after the other: the start asked last. A page after which the next start is the one
// just asked (an empty page at it, or a page from another start that takes the list no further) would have the same
// page asked again for as long as the room answers so, a count that the entries never reach: the paging ends there,
// in one line, and the list keeps what the pages brought.
class KRCPageChain {
public:
    // Whether the page at next is to be asked after the page info (next is below the room's count); when it is not,
    // says so (which: the list's name in the line, held: what the list holds of the participants paged).
    bool Advances(const KRCParticipantList &list, const char *which, const KRCParticipantsInfo &info, int64_t next,
                  int held);
    void Asked(int64_t start) { m_asked = start; }
    // The chain ended, or a page came that no request of the chain asked for (a notification, a snapshot): it starts
    // a chain of its own.
    void Restart() { m_asked = -1; }

private:
    int64_t m_asked = -1;
};

// The rule that keeps a list loaded page by page true to the room's count: a last page that leaves the list holding
// other than the total asks for the list again from its start, and the first page of that answer replaces the list
// (so the entries of a page nobody asked for, or of people who left between pages, go). Reloads after one another are
// bounded, so a count the list can never match (ids the list does not index) does not keep the room paging; a list
// that holds more than the count is asked for once more only (a room may list more than it counts: the count is a
// count, and what the room lists again is kept); a load that ended off the count while people joined or left is
// explained by them and does not count against the bound.
class KRCPageReloads {
public:
    // A batch of changes came: whether it has someone join or leave.
    void NoteBatch(const std::vector<KRCUserChangedEntity> &changes);
    // A count notice of people, whose pages are to replace the list.
    void ExpectPagesFromCount() {
        m_reloadPending = true;
        m_reloadsInARow = 0;
    }
    // Before a page is added: true when the list is to be emptied first (the first page of pages that replace it).
    bool ReplacesList(const KRCParticipantsInfo &info);
    // After the last page of a load, the list holding held where the room counts total: true when the list is to be
    // asked for again from its start (the caller asks); a list left short after the bounded reloads is kept, said
    // at level 3.
    bool AsksAgainAtLastPage(const KRCParticipantList &list, int total, int held);
    // The list is to be asked for again from its start: why, with the room's count and what the list holds.
    void AskingAgain(const KRCParticipantList &list, const char *why, int count, int held);
    // A load that ended without a reload: the next one starts the bound again.
    void EndedWithoutReload() { m_reloadsInARow = 0; }

private:
    static constexpr int kMostReloadsInARow = 3;
    bool m_reloadPending = false;
    int m_reloadsInARow = 0;
    // Whether people joined or left while the list's pages came (since the first page of the load). Counted against
    // the bound, a churn that outlasted the bounded reloads left the list short of the room's people for good.
    bool m_changedWhileLoading = false;
};

// Joined, left, updated and host-changed entries, in order; other kinds are skipped.
void ApplyUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes);

// A batch of changes to a loaded list: the changes as above, then the batch's counts; the list is marked changed.
void ApplyBatchUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes,
                           const Pmx::OptionalField<KRCParticipantCount> &participantCount);

} // namespace KRC
