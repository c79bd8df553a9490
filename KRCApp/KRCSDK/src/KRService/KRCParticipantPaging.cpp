/*
 * Loads a room's participant list page by page and applies the room's change messages to it. One
 * object judges, when the last page is in, whether the list held agrees with the room's count or
 * must be loaded again. The other follows the start indexes of the pages, so that just the awaited
 * page is taken and copies are dropped. Both keep state between messages, so a first page or a
 * restart has to reset it before later pages are judged. Changes go through a list batch, and
 * their announcement is left to a later TriggerKVO(1).
 */
#include "KRService/KRCParticipantPaging.h"

#include "Common/KRCCommonService.h"
#include "Parser/KRCParserParticipant.h"
#include "Util/KRCLog.h"

#include <string>

namespace KRC {

// False also when there is no common service to ask.
bool IsScheduleDisplayDevice() {
    const auto common = SharedCommonService();
    return common && common->IsScheduleDisplay();
}

// Host changes and info updates are passed over since they do not alter how many are present. The
// mark is only set here; ReplacesList clears it when a first page comes.
void KRCPageReloads::NoteBatch(const std::vector<KRCUserChangedEntity> &changes) {
    // One join or leave is enough to know: a batch of thousands is not walked to its end for it.
    if (std::any_of(changes.begin(), changes.end(), [](const KRCUserChangedEntity &change) {
            return change.changeType == KRCUserChangeTypeJoinedMeeting ||
                   change.changeType == KRCUserChangeTypeLeftMeeting;
        }))
        m_changedWhileLoading = true;
}

// Counts the entries that cannot add a participant, for the check at the last page. The keys are
// kept across the pages of one load, so a repeat on a later page is found too.
void KRCPageReloads::AddPage(KRCParticipantList &list, const KRCParticipantsInfo &info) {
    if (!info.index.has_value() || info.index.Get() == 0) {
        m_namedInLoad.clear();
        m_foldedInLoad = 0;
    }
    for (const KRCParticipant &entry : info.participantList) {
        const uint64_t key = list.IdentityKey(entry);
        // Outside KB mode, user IDs 2049 and 2050 both give key 2 (shifted by 10 bits), so the
        // second one counts as folded.
        if (key == 0 || !m_namedInLoad.insert(key).second) ++m_foldedInLoad;
    }
    list.AddParticipantFromParticipantList(info.participantList);
}

// True once for each reload asked for, at its first page. A page without an index does not count
// as first here, unlike in AddPage, and leaves the pending reload waiting.
bool KRCPageReloads::ReplacesList(const KRCParticipantsInfo &info) {
    const bool firstPage = info.index.has_value() && info.index.Get() == 0;
    // Cleared even when no reload is pending: changes before this page do not explain a wrong
    // count in the load it starts.
    if (firstPage) m_changedWhileLoading = false;
    if (!m_reloadPending || !firstPage) return false;
    m_reloadPending = false;
    return true;
}

bool KRCPageReloads::AsksAgainAtLastPage(const KRCParticipantList &list, int total, int held) {
    // More than the count: a page nobody asked for may have added people the room does not have, which the room's
    // own pages replace; but a room may also list more than it counts, and then its pages list them again. One load
    // again tells the two apart: what the room lists the second time is kept (a reload's pages stop at the count,
    // so more reloads could only bring fewer).
    if (held < total && !m_changedWhileLoading && held + m_foldedInLoad >= total) {
        KRC_LOG_OBJ(3, this, "AsksAgainAtLastPage")
            << list.GetLogTag().str() << " holds " << held << " of " << total << " participants: " << m_foldedInLoad
            << " of the entries listed name a participant listed before or nobody; kept as it is, not asked again ";
        m_reloadsInARow = 0;
        return false;
    }
    const int most = held > total && !m_changedWhileLoading ? 1 : kMostReloadsInARow;
    if (held != total && (m_changedWhileLoading || m_reloadsInARow < most)) {
        // A load disturbed by joins or leaves does not use up an attempt, so the limit applies to
        // undisturbed loads alone.
        if (!m_changedWhileLoading) ++m_reloadsInARow;
        AskingAgain(list, "last page", total, held);
        return true;
    }
    if (held != total)
        KRC_LOG_OBJ(3, this, "AsksAgainAtLastPage") << list.GetLogTag().str() << " holds " << held << " of " << total
                                                    << " participants after reloading, kept as it is ";
    m_reloadsInARow = 0;
    return false;
}

// Sends no request itself: it logs the reason and sets the mark that ReplacesList takes at the
// next first page.
void KRCPageReloads::AskingAgain(const KRCParticipantList &list, const char *why, int count, int held) {
    KRC_LOG_OBJ(2, this, "AskingAgain") << list.GetLogTag().str() << ": " << why << " counts " << count
                                        << " participants, the list holds " << held << ": the list is asked for again ";
    m_reloadPending = true;
}

bool KRCPageChain::Advances(const KRCParticipantList &list, const char *which, const KRCParticipantsInfo &info,
                            int64_t next, int held) {
    // The next start equals the one already asked for, so the last page moved nothing forward. If
    // the page asked for at 50 comes empty and next is 50 again, asking would repeat without end.
    if (next != m_asked) return true;
    const std::string holds = held >= 0 ? ", the list holds " + std::to_string(held) : std::string();
    KRC_LOG_OBJ(3, this, "Advances") << list.GetLogTag().str() << which << ": the page at "
                                     << (info.index.has_value() ? info.index.Get() : 0) << " brings "
                                     << info.participantList.size() << " and leaves the next at " << next << " of the "
                                     << info.totalOfParticipants << " counted" << holds << ": paging ends ";
    m_asked = -1;
    m_awaiting = false;
    return false;
}

// Accepts a page only while one is awaited and its start is the one asked for. m_asked stays as it
// is afterwards, because Advances compares the next start with it.
bool KRCPageChain::Answers(const Pmx::CStringT<char> &logTag, const char *which, const KRCParticipantsInfo &info) {
    // A page without a start is the first page.
    const int64_t start = info.index.has_value() ? info.index.Get() : 0;
    if (m_awaiting && start == m_asked) {
        m_awaiting = false;
        m_opening.valid = false;
        Took(start);
        return true;
    }
    const char *kind = start == m_lastTaken   ? "a second copy of the page just taken"
                       : m_taken.count(start) ? "a page taken before"
                                              : "an answer to no page awaited";
    KRC_LOG_OBJ(3, this, "Answers") << logTag.str() << which << ": the page at " << start << " ("
                                    << info.participantList.size() << " of " << info.totalOfParticipants << ") is "
                                    << kind
                                    << ", awaited: " << (m_awaiting ? std::to_string(m_asked) : std::string("none"))
                                    << ": dropped ";
    return false;
}

// Remembers the message that set off a page request, so that a second copy can be known. It must
// run once the request is marked as awaited, or the record stays invalid.
void KRCPageChain::Opened(const KRCParticipantsInfo &info) {
    m_opening.valid = m_awaiting;
    m_opening.start = info.index.has_value() ? info.index.Get() : -1;
    m_opening.total = info.totalOfParticipants;
    m_opening.entries = info.participantList.size();
}

bool KRCPageChain::RepeatsOpening(const Pmx::CStringT<char> &logTag, const KRCParticipantsInfo &info) {
    // A missing index is -1 here, not 0, which keeps a count notice apart from a first page. Once
    // Answers takes the awaited page, the record no longer matches anything.
    if (!m_opening.valid || !m_awaiting || (info.index.has_value() ? info.index.Get() : -1) != m_opening.start ||
        info.totalOfParticipants != m_opening.total || info.participantList.size() != m_opening.entries)
        return false;
    KRC_LOG_OBJ(3, this, "RepeatsOpening")
        << logTag.str() << ": the " << (m_opening.start < 0 ? "count notice" : "unasked page") << " of "
        << info.totalOfParticipants << " is a second copy, the page it asked for (" << m_asked << ") awaited: dropped ";
    return true;
}

void KRCPageChain::Restart() {
    m_opening.valid = false;
    m_asked = -1;
    m_awaiting = false;
    m_lastTaken = -1;
    m_taken.clear();
}

// Begins a new chain from a page that was not asked for. A message without an index is no page, so
// no start is marked as taken.
void KRCPageChain::StartsAt(const KRCParticipantsInfo &info) {
    Restart();
    if (info.index.has_value()) Took(info.index.Get());
}

void KRCPageChain::Took(int64_t start) {
    m_lastTaken = start;
    m_taken.insert(start);
    // Bounds the memory used. Forgetting a start changes only the wording of the log line in
    // Answers, not whether a page is accepted.
    if (m_taken.size() > kMostStartsKept) m_taken.erase(m_taken.begin());
}

void ApplyUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes) {
    // Must outlive the loop: the records of leavers are erased from the present list when it is
    // destroyed, at the return.
    const KRCParticipantList::Batch batch(list);
    // Applied in message order, so a join followed by a leave of the same user ends with the user
    // gone.
    for (const KRCUserChangedEntity &change : changes) {
        switch (change.changeType) {
        case KRCUserChangeTypeJoinedMeeting:
            list.AddParticipant(change.participant);
            break;
        case KRCUserChangeTypeLeftMeeting:
            list.AddLeftParticipant(change.participant);
            break;
        case KRCUserChangeTypeUserInfoUpdated:
            list.UpdateParticipant(change.participant);
            break;
        case KRCUserChangeTypeHostChanged:
            list.ChangeHostTo(change.participant);
            break;
        default:
            break;
        }
    }
}

// The batch has closed before the count is set. An absent count replaces the earlier one, and a
// change is counted even when the message holds no entries.
void ApplyBatchUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes,
                           const Pmx::OptionalField<KRCParticipantCount> &participantCount) {
    ApplyUserChanges(list, changes);
    list.SetTotalUserCountForDisplay(participantCount);
    list.TriggerKVO(0);
}

} // namespace KRC
