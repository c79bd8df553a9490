#include "Parser/KRCParserParticipant.h"

#include "KaloPresence/kalobox_control.pb.h"

namespace KRC {

int KRCParserParticipant::ParseOnUserChangedNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_on_batch_user_changed()) {
        KRC_LOG(3) << "onBatchUserChanged is absent";
        return 0;
    }
    const wire::OnBatchUserChangedNOT &batch = notification.on_batch_user_changed();
    KRCMTBatchUserChangedNot record;
    record.changedUserList.reserve(static_cast<size_t>(batch.changed_user_list_size()));
    for (int i = 0; i < batch.changed_user_list_size(); ++i) {
        const wire::MeetingUserChange &change = batch.changed_user_list(i);
        if (!change.has_meeting_user_info()) {
            KRC_LOG(2) << "MeetingUserItem is absent at index " << i;
            continue;
        }
        if (!change.has_user_action()) {
            KRC_LOG(2) << "OnUserChangedNOT_UserAction is absent at index " << i;
            continue;
        }
        const int32_t changeType = ParseMeetingParticipantEvent(change.user_action());
        record.changedUserList.emplace_back([&] { return ParseMeetingParticipant(change.meeting_user_info()); },
                                            changeType);
    }
    if (batch.has_user_count()) {
        record.participantCount = ParseUserCount(batch.user_count());
        KRC_LOG(2) << "parsing user_count on Meeting BatchUserChanged Notification, user_count : "
                   << record.participantCount.Get();
    } else {
        KRC_LOG(2) << "user_count is absent";
    }
    KRC_LOG(2) << "parse Meeting BatchUserChanged Notification Done";
    ParseDone(63, "KRCMeetingEventMeetingBatchUserChanged", KRCRoomMessageTypeNotification, std::move(record));
    return 1;
}

} // namespace KRC
