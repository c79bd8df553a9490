#include "Parser/KRCParserParticipant.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCReceivedBatch.h"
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

int KRCParserParticipant::ParseOnUserChangedNotification(const wire::MeetingNotificationProto &notification,
                                                         KRCReceivedBatch *received) const {
    if (!notification.has_on_batch_user_changed()) {
        KRC_LOG(3) << "onBatchUserChanged is absent ";
        return 0;
    }
    KRCMTBatchUserChangedNot record = ConvertBatchUserChanged(
        *this, notification.on_batch_user_changed(),
        {__func__, "MeetingUserItem is absent at index ", "OnUserChangedNOT_UserAction is absent at index ",
         "parsing user_count on Meeting BatchUserChanged Notification, user_count : ", " "},
        std::move(KeptChanges()), received);
    if (!received) return PostBatchUserChanged(std::move(record), __func__);
    if (received->Undecodable()) {
        // Nothing is posted: the list is kept for the next batch.
        if (record.changedUserList.capacity() <= kMaxKeptChanges) KeptChanges() = std::move(record.changedUserList);
        return 0;
    }
    received->converted = std::move(record);
    return 1;
}

int KRCParserParticipant::PostReceivedBatch(KRCReceivedBatch &received) const {
    // The lines of the conversion's handler, as when the batch is converted and posted in one call.
    static constexpr const char *method = "ParseOnUserChangedNotification";
    return PostBatchUserChanged(std::move(received.converted), method);
}

int KRCParserParticipant::PostBatchUserChanged(KRCMTBatchUserChangedNot &&record, const char *method) const {
    KRC_LINE_OBJ(2, this, method) << "parse Meeting BatchUserChanged Notification Done";
    KRCRoomMessage<KRCMTBatchUserChangedNot> message(KRCMeetingEventMeetingBatchUserChanged,
                                                     KRCRoomMessageTypeNotification, std::move(record));
    PostRoomMessage(message);
    // Every observer has run: the list is kept for the next batch.
    std::vector<KRCUserChangedEntity> &posted = message.value.Get().changedUserList;
    if (posted.capacity() <= kMaxKeptChanges) KeptChanges() = std::move(posted);
    return 1;
}

KRCMTBatchUserChangedNot ConvertBatchUserChanged(const KRCParser &parser, const wire::OnBatchUserChangedNOT &batch,
                                                 const KRCBatchTexts &texts, std::vector<KRCUserChangedEntity> reuse,
                                                 KRCReceivedBatch *received) {
    KRCMTBatchUserChangedNot record;
    std::vector<KRCUserChangedEntity> &changes = record.changedUserList;
    changes = std::move(reuse);
    changes.clear();
    const int count = received ? received->Count() : batch.changed_user_list_size();
    changes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A received entry is decoded as its turn comes, and converted while it is in cache.
        const wire::MeetingUserChange *decoded = received ? received->Decode(i) : &batch.changed_user_list(i);
        if (!decoded) break;
        const wire::MeetingUserChange &change = *decoded;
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
    if (received && received->Undecodable()) return record; // the message is dropped
    if (batch.has_user_count()) {
        record.participantCount = parser.ParseUserCount(batch.user_count());
        KRC_LOG_OBJ(2, &parser, texts.method) << texts.countLine << record.participantCount.Get() << texts.countLineEnd;
    } else {
        KRC_LOG_OBJ(2, &parser, texts.method) << "user_count is absent ";
    }
    return record;
}

} // namespace KRC
