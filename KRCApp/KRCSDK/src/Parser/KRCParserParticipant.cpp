#include "Parser/KRCParserParticipant.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

int KRCParserParticipant::ParseOnUserChangedNotification(const wire::MeetingNotificationProto &notification,
                                                         wire::MeetingNotificationProto *takeFrom) const {
    if (!notification.has_on_batch_user_changed()) {
        KRC_LOG(3) << "onBatchUserChanged is absent";
        return 0;
    }
    KRCMTBatchUserChangedNot record = ConvertBatchUserChanged(
        notification.on_batch_user_changed(),
        {__func__, "MeetingUserItem is absent at index ", "OnUserChangedNOT_UserAction is absent at index ",
         "parsing user_count on Meeting BatchUserChanged Notification, user_count : "},
        takeFrom ? takeFrom->mutable_on_batch_user_changed() : nullptr);
    KRC_LOG(2) << "parse Meeting BatchUserChanged Notification Done";
    ParseDone(KRCMeetingEventMeetingBatchUserChanged, "KRCMeetingEventMeetingBatchUserChanged",
              KRCRoomMessageTypeNotification, std::move(record));
    return 1;
}

KRCMTBatchUserChangedNot KRCParserParticipant::ConvertBatchUserChanged(const wire::OnBatchUserChangedNOT &batch,
                                                                       const BatchTexts &texts,
                                                                       wire::OnBatchUserChangedNOT *takeFrom) const {
    KRCMTBatchUserChangedNot record;
    record.changedUserList.reserve(static_cast<size_t>(batch.changed_user_list_size()));
    for (int i = 0; i < batch.changed_user_list_size(); ++i) {
        const wire::MeetingUserChange &change = batch.changed_user_list(i);
        if (!change.has_meeting_user_info()) {
            KRC_LOG_OBJ(2, this, texts.method) << texts.userAbsent << i;
            continue;
        }
        if (!change.has_user_action()) {
            KRC_LOG_OBJ(2, this, texts.method) << texts.actionAbsent << i;
            continue;
        }
        const int32_t changeType = ParseMeetingParticipantEvent(change.user_action());
        record.changedUserList.emplace_back(
            [&] {
                return takeFrom ? TakeMeetingParticipant(
                                      *takeFrom->mutable_changed_user_list(i)->mutable_meeting_user_info())
                                : ParseMeetingParticipant(change.meeting_user_info());
            },
            changeType);
    }
    if (batch.has_user_count()) {
        record.participantCount = ParseUserCount(batch.user_count());
        KRC_LOG_OBJ(2, this, texts.method) << texts.countLine << record.participantCount.Get();
    } else {
        KRC_LOG_OBJ(2, this, texts.method) << "user_count is absent";
    }
    return record;
}

} // namespace KRC
