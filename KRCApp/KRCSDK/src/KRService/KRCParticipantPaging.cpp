#include "KRService/KRCParticipantPaging.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "Parser/KRCParserParticipantLists.h"

namespace KRC {

bool IsScheduleDisplayDevice() {
    KRCServiceManager *manager = KRCServiceManager::Instance();
    if (!manager) return false;
    const auto common =
        std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(Pmx::CStringT<char>(kCommonServiceName)));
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

} // namespace KRC
