#pragma once
// What the parsers of the sessions beside the main meeting (backstage, webinar breakout room) share: a batch of
// participant changes, whose entries without their participant or action are skipped with a level-2 line naming the
// index and which needs its user count, and the notice of how many participants a session's list has.

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Parser/KRCParserParticipant.h"

namespace KRC {

struct KRCUserChangeTexts {
    const char *method;        // the handler, for the log prefix
    const char *session;       // "Backstage", "WebinarBO": the session the summary names
    const char *missingUser;   // followed by the index
    const char *missingAction; // followed by the index
    bool inGreenRoom = false;  // marks every participant as in the backstage
};

// False (after a level-3 line) when the batch has no user count; record then holds the entries read.
inline bool ParseUserChanges(const KRCParser &parser, const wire::OnBatchUserChangedNOT &batch,
                             const KRCUserChangeTexts &texts, KRCMTBatchUserChangedNot &record) {
    record.changedUserList.reserve(static_cast<size_t>(batch.changed_user_list_size()));
    for (int i = 0; i < batch.changed_user_list_size(); ++i) {
        const wire::MeetingUserChange &change = batch.changed_user_list(i);
        if (!change.has_meeting_user_info()) {
            KRC_LINE_OBJ(2, &parser, texts.method) << texts.missingUser << i;
            continue;
        }
        if (!change.has_user_action()) {
            KRC_LINE_OBJ(2, &parser, texts.method) << texts.missingAction << i;
            continue;
        }
        record.changedUserList.emplace_back(
            [&] {
                KRCParticipant participant = parser.ParseMeetingParticipant(change.meeting_user_info());
                if (texts.inGreenRoom) participant.isInGreenRoom = 1;
                return participant;
            },
            parser.ParseMeetingParticipantEvent(change.user_action()));
    }
    if (!batch.has_user_count()) {
        KRC_LOG_OBJ(3, &parser, texts.method) << "user_count is absent ";
        return false;
    }
    record.participantCount = parser.ParseUserCount(batch.user_count());
    KRC_LOG_OBJ(2, &parser, texts.method)
        << "parsing user_count on " << texts.session
        << " BatchUserChanged Notification, user_count : " << record.participantCount.Get();
    KRC_LOG_OBJ(2, &parser, texts.method) << "parse " << texts.session << " BatchUserChanged Notification Done";
    return true;
}

// The notice of how many participants a session's list has: a KRCParticipantsInfo with only the total, posted as a
// notification under the event's key. 0 (after a level-3 line) when the notice lacks its count.
inline int ParseListCountNotice(const KRCParser &parser, const char *method,
                                const wire::MeetingNotificationProto &notification, KRCEventKey event) {
    if (!notification.has_list_meeting_participant()) {
        KRC_LOG_OBJ(3, &parser, method) << "list_meeting_participant is absent ";
        return 0;
    }
    if (!notification.list_meeting_participant().has_user_count()) {
        KRC_LOG_OBJ(3, &parser, method) << "user_count is absent ";
        return 0;
    }
    KRCParticipantsInfo info;
    info.totalOfParticipants = notification.list_meeting_participant().user_count();
    KRC_LOG_OBJ(2, &parser, method) << "parsing " << method
                                    << " Done, totalOfParticipants = " << info.totalOfParticipants;
    parser.ParseDone(event.number, event.name, KRCRoomMessageTypeNotification, std::move(info));
    return 1;
}

} // namespace KRC
