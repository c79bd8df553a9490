#include "Parser/KRCParserParticipant.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

namespace {

// The list of the thread's last posted batch, kept so that the next batch's changes take its room: a batch of
// thousands then does not grow a new list after every post. The thread's, not a room's (its rooms post one batch at
// a time; one posted from inside the handling of another makes its list anew); kept up to kMaxKeptChanges entries.
constexpr size_t kMaxKeptChanges = 10000;

std::vector<KRCUserChangedEntity> &KeptChanges() {
    thread_local std::vector<KRCUserChangedEntity> kept;
    return kept;
}

} // namespace

int KRCParserParticipant::ParseOnUserChangedNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_on_batch_user_changed()) {
        KRC_LOG(3) << "onBatchUserChanged is absent ";
        return 0;
    }
    KRCMTBatchUserChangedNot record = ConvertBatchUserChanged(
        *this, notification.on_batch_user_changed(),
        {__func__, "MeetingUserItem is absent at index ", "OnUserChangedNOT_UserAction is absent at index ",
         "parsing user_count on Meeting BatchUserChanged Notification, user_count : ", " "},
        std::move(KeptChanges()));
    KRC_LINE(2) << "parse Meeting BatchUserChanged Notification Done";
    KRCRoomMessage<KRCMTBatchUserChangedNot> message(KRCMeetingEventMeetingBatchUserChanged,
                                                     KRCRoomMessageTypeNotification, std::move(record));
    PostRoomMessage(message);
    // Every observer has run: the list is kept for the next batch.
    std::vector<KRCUserChangedEntity> &posted = message.value.Get().changedUserList;
    if (posted.capacity() <= kMaxKeptChanges) KeptChanges() = std::move(posted);
    return 1;
}

KRCMTBatchUserChangedNot ConvertBatchUserChanged(const KRCParser &parser, const wire::OnBatchUserChangedNOT &batch,
                                                 const KRCBatchTexts &texts, std::vector<KRCUserChangedEntity> reuse) {
    KRCMTBatchUserChangedNot record;
    std::vector<KRCUserChangedEntity> &changes = record.changedUserList;
    changes = std::move(reuse);
    changes.clear();
    changes.reserve(static_cast<size_t>(batch.changed_user_list_size()));
    for (int i = 0; i < batch.changed_user_list_size(); ++i) {
        const wire::MeetingUserChange &change = batch.changed_user_list(i);
        if (!change.has_meeting_user_info()) {
            KRC_LINE_OBJ(2, &parser, texts.method) << texts.userAbsent << i;
            continue;
        }
        if (!change.has_user_action()) {
            KRC_LINE_OBJ(2, &parser, texts.method) << texts.actionAbsent << i;
            continue;
        }
        const KRCUserChangeType changeType = parser.ParseMeetingParticipantEvent(change.user_action());
        changes.emplace_back([&] { return parser.ParseMeetingParticipant(change.meeting_user_info()); }, changeType);
    }
    if (batch.has_user_count()) {
        record.participantCount = parser.ParseUserCount(batch.user_count());
        KRC_LOG_OBJ(2, &parser, texts.method) << texts.countLine << record.participantCount.Get() << texts.countLineEnd;
    } else {
        KRC_LOG_OBJ(2, &parser, texts.method) << "user_count is absent ";
    }
    return record;
}

} // namespace KRC
