#include "KRService/KRCParticipantPaging.h"

#include "Common/KRCCommonService.h"
#include "Parser/KRCParserParticipantLists.h"
#include "Util/KRCLog.h"

namespace KRC {

bool IsScheduleDisplayDevice() {
    const auto common = SharedCommonService();
    return common && common->IsScheduleDisplay();
}

void KRCPageReloads::NoteBatch(const std::vector<KRCUserChangedEntity> &changes) {
    // One join or leave is enough to know: a batch of thousands is not walked to its end for it.
    if (std::any_of(changes.begin(), changes.end(), [](const KRCUserChangedEntity &change) {
            return change.changeType == KRCUserChangeTypeJoinedMeeting ||
                   change.changeType == KRCUserChangeTypeLeftMeeting;
        }))
        m_changedWhileLoading = true;
}

bool KRCPageReloads::ReplacesList(const KRCParticipantsInfo &info) {
    const bool firstPage = info.index.has_value() && info.index.Get() == 0;
    if (firstPage) m_changedWhileLoading = false;
    if (!m_reloadPending || !firstPage) return false;
    m_reloadPending = false;
    return true;
}

bool KRCPageReloads::AsksAgainAtLastPage(const KRCParticipantList &list, int total, int held) {
    if (held != total && (m_changedWhileLoading || m_reloadsInARow < kMostReloadsInARow)) {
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

void KRCPageReloads::AskingAgain(const KRCParticipantList &list, const char *why, int count, int held) {
    KRC_LOG_OBJ(2, this, "AskingAgain") << list.GetLogTag().str() << ": " << why << " counts " << count
                                        << " participants, the list holds " << held << ": the list is asked for again ";
    m_reloadPending = true;
}

void ApplyUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes) {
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

void ApplyBatchUserChanges(KRCParticipantList &list, const std::vector<KRCUserChangedEntity> &changes,
                           const Pmx::OptionalField<KRCParticipantCount> &participantCount) {
    ApplyUserChanges(list, changes);
    list.SetTotalUserCountForDisplay(participantCount);
    list.TriggerKVO(0);
}

} // namespace KRC
