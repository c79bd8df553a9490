#pragma once
// Steps shared by the helpers that load a participant list page by page and keep it current with batches of
// changes: whether the device only shows the schedule (then no list is kept), a page's next index, the matching of
// the room's page answers to the pages asked, and applying a batch's changes to a list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <unordered_set>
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

// The pages of one list asked one after the other, and the room's answers matched to them. A room's answer may come
// twice, or late, after the next page was asked (a transport that delivers at least once), or unasked: an answer is
// taken only when it is the page awaited, the one at the start asked last and not answered yet. A second copy of the
// page just taken, a page of this load taken before, and a page at a start nobody awaits are dropped, each with one
// line of its kind, and ask for nothing, so that the pages asked do not multiply with the copies.
//
// A page after which the next start is the one just asked (an empty page at it) would have the same page asked again
// for as long as the room answers so, a count that the entries never reach: the paging ends there, in one line, and
// the list keeps what the pages brought.
class KRCPageChain {
public:
    // Whether the list response info is the page awaited (it is then taken); when it is not, says in one line which
    // of the kinds above it is, and the caller drops it (which: the list's name in the line).
    bool Answers(const Pmx::CStringT<char> &logTag, const char *which, const KRCParticipantsInfo &info);
    // Whether the page at next is to be asked after the page info (next is below the room's count); when it is not,
    // says so (which: the list's name in the line, held: what the list holds of the participants paged).
    bool Advances(const KRCParticipantList &list, const char *which, const KRCParticipantsInfo &info, int64_t next,
                  int held);
    // The page at start is asked: it is the one awaited.
    void Asked(int64_t start) {
        m_asked = start;
        m_awaiting = true;
    }
    // A new load of the list: no page of it taken, none awaited.
    void Restart();
    // A page came that no request of the chain asked for (a notification, a snapshot): a load of its own starts at it.
    void StartsAt(const KRCParticipantsInfo &info);
    // An unasked message began a load (a count notice, or a page of a snapshot) and its page is asked: while that
    // page is awaited, the same message again is a copy.
    void Opened(const KRCParticipantsInfo &info);
    // Whether info (unasked) is a second copy of the message that began this load, whose page is still awaited: it
    // would only ask for that page again (said in one line; the caller drops it).
    bool RepeatsOpening(const Pmx::CStringT<char> &logTag, const KRCParticipantsInfo &info);
    // The load is over: nothing more is awaited, and its pages stay known, so that their late copies are dropped.
    void Ended() {
        m_asked = -1;
        m_awaiting = false;
    }

private:
    // The starts of a load's pages kept to tell a page taken before from a stray one: past it the oldest go (a page
    // that old is then told as a stray, and dropped all the same).
    static constexpr size_t kMostStartsKept = 1024;
    void Took(int64_t start);

    int64_t m_asked = -1; // the start asked last
    bool m_awaiting = false;
    int64_t m_lastTaken = -1;
    // What the message that began the load said: its start (-1: a count notice), count and entries; valid while the
    // page it asked for is awaited.
    struct Opening {
        bool valid = false;
        int64_t start = -1;
        int total = 0;
        size_t entries = 0;
    } m_opening;
    std::set<int64_t> m_taken; // the starts of the pages of this load taken so far
};

// The end of one handling of a list message, whichever way it returns: the load is over unless a page was asked
// (Asking), and an unasked message that began a load is noted as its opening once its page is asked.
class KRCPageSettle {
public:
    KRCPageSettle(KRCPageChain &pages, const KRCParticipantsInfo &info, bool unasked)
        : m_pages(pages), m_info(info), m_unasked(unasked) {}
    ~KRCPageSettle() {
        if (!m_asking) m_pages.Ended();
        if (m_unasked) m_pages.Opened(m_info);
    }
    KRCPageSettle(const KRCPageSettle &) = delete;
    KRCPageSettle &operator=(const KRCPageSettle &) = delete;
    // A page of the load is asked: the load goes on.
    void Asking() { m_asking = true; }

private:
    KRCPageChain &m_pages;
    const KRCParticipantsInfo &m_info;
    const bool m_unasked;
    bool m_asking = false;
};

// The rule that keeps a list loaded page by page true to the room's count: a last page that leaves the list holding
// other than the total asks for the list again from its start, and the first page of that answer replaces the list
// (so the entries of a page nobody asked for, or of people who left between pages, go). Reloads after one another are
// bounded, so a count the list can never match (ids the list does not index) does not keep the room paging; a list
// that holds more than the count is asked for once more only (a room may list more than it counts: the count is a
// count, and what the room lists again is kept); a load that ended off the count while people joined or left is
// explained by them and does not count against the bound. A list short of the count only by entries that the list
// takes for a participant listed before in the load (another device of one user), or for nobody, is what the room's
// list makes it: asked again, it would be the same, so it is not asked again.
class KRCPageReloads {
public:
    // A page's entries added to the list (info: a page of the load, its first one at start 0 or without a start):
    // the entries that name a participant listed before in this load, or nobody, are counted.
    void AddPage(KRCParticipantList &list, const KRCParticipantsInfo &info);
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
    // The participants the entries of this load's pages name (the list's identity keys), and the entries that name
    // one named before in it or nobody.
    std::unordered_set<uint64_t> m_namedInLoad;
    int64_t m_foldedInLoad = 0;
};

// Joined, left, updated and host-changed entries, in order; other kinds are skipped.
void ApplyUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes);

// A batch of changes to a loaded list: the changes as above, then the batch's counts; the list is marked changed.
void ApplyBatchUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes,
                           const Pmx::OptionalField<KRCParticipantCount> &participantCount);

} // namespace KRC
