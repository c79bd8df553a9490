#include "KRService/KRCParticipantPaging.h"

#include "Common/KRCCommonService.h"
#include "Parser/KRCParserParticipantLists.h"

namespace KRC {

bool IsScheduleDisplayDevice() {
    const auto common = SharedCommonService();
    return common && common->IsScheduleDisplay();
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
