/*
 * Converts protobuf responses and notifications about webinar breakout sessions into KRC records
 * and posts them as meeting events. Apart from the count notice, which goes wholly to a shared
 * helper, a handler checks that its sub-message is present, fills a local record, logs it and
 * moves it into ParseDone. It returns 1 after posting; a missing required field gives 0 and no
 * event. Nested messages go through converters that post nothing themselves, and a 0 from one of
 * them makes the calling handler give up too. The methods keep no state in the parser, so messages
 * can be handled in any order.
 */
#include "Parser/KRCParserWebinarBO.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCParserUserChanges.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCWebinarRecords.h"

namespace KRC {

// Posts one list of participants together with its counters. The sub-message, its list and all
// three counters are required, so a reply with 50 participants but no start_index posts nothing.
int KRCParserWebinarBO::ParseInWebinarBOListParticipantsRes(const wire::MeetingResponseProto &response) const {
    if (!response.has_list_meeting_participant()) {
        KRC_LOG(3) << "list_meeting_participant is absent ";
        return 0;
    }
    if (!response.list_meeting_participant().has_list()) {
        KRC_LINE(3) << "participants does not present";
        return 0;
    }
    const wire::MeetingParticipants &list = response.list_meeting_participant().list();
    KRCListParticipantsRes record;
    KRCParticipantsInfo &info = record.participantsInfo;
    // Fills the list inside the local record through the `info` reference. The counter checks that
    // follow can still return 0; the appended participants are then dropped with the record and no
    // partial list gets out.
    AppendMeetingParticipants(list, info.participantList);
    if (!list.has_total_user_count()) {
        KRC_LINE(3) << "total count of participants does not present";
        return 0;
    }
    if (!list.has_start_index()) {
        KRC_LINE(3) << "start index of participants does not present";
        return 0;
    }
    if (!list.has_total_user_count_for_display()) {
        KRC_LOG(3) << "total_user_count_for_display is absent ";
        return 0;
    }
    info.totalOfParticipants = list.total_user_count();
    info.index = list.start_index();
    // The display total is a message of its own, not a plain number like the other two counters,
    // so it needs a converter.
    info.totalUserCountForDisplay = ParseUserCount(list.total_user_count_for_display());
    // Logging has to come before ParseDone: `info` refers into `record`, which is moved away by
    // the next statement.
    KRC_LOG(2) << "parsing ListInWebinarBOParticipants Response Done, participantsInfo: " << info;
    ParseDone(KRCMeetingEventInWebinarBOListParticipants, "KRCMeetingEventInWebinarBOListParticipants",
              KRCRoomMessageTypeResponse, std::move(record));
    return 1;
}

// Hands the whole job, including the return value, to the shared helper. It passes the same event
// id that the list response is posted under, so a change to how that event is handled affects both
// paths.
int KRCParserWebinarBO::ParseInWebinarBOListParticipantsNot(const wire::MeetingNotificationProto &notification) const {
    return ParseListCountNotice(*this, "ParseInWebinarBOListParticipantsNot", notification,
                                KRCMeetingEventInWebinarBOListParticipants);
}

int KRCParserWebinarBO::ParseInWebinarBOUserChangeNot(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_on_batch_user_changed()) {
        KRC_LOG(3) << "on_batch_user_changed is absent ";
        return 0;
    }
    const wire::OnBatchUserChangedNOT &batch = notification.on_batch_user_changed();
    KRCMTBatchUserChangedNot record;
    // The shared helper fills the record from the batch; the braced values give it this handler's
    // names and log texts. When it reports failure the whole batch is dropped, since ParseDone is
    // reached only after success.
    if (!ParseUserChanges(*this, batch,
                          {"ParseInWebinarBOUserChangeNot", "WebinarBO", "meeting_user_info is absent at index ",
                           "user_action is absent at index ", false},
                          record))
        return 0;
    ParseDone(KRCMeetingEventInWebinarBOBatchUserChanged, "KRCMeetingEventInWebinarBOBatchUserChanged",
              KRCRoomMessageTypeNotification, std::move(record));
    return 1;
}

// Posts the bare user ids as a vector of int. Only the sub-message is required: if it is present
// but holds no ids, an empty vector is still posted, so receivers must accept size 0.
int KRCParserWebinarBO::ParseWebinarBOListRoomUsersMetaInfoRes(const wire::MeetingResponseProto &response) const {
    if (!response.has_webinar_bo_room_participant_list()) {
        KRC_LOG(3) << "webinar_bo_room_participant_list is absent ";
        return 0;
    }
    const auto &ids = response.webinar_bo_room_participant_list().user_ids();
    std::vector<int> indexes(ids.begin(), ids.end());
    KRC_LOG(2) << "parsing WebinarBORoomUsersListRES Done, Resp: size = " << indexes.size();
    ParseDone(KRCMeetingEventWebinarBOListRoomUsersMetaInfo, "KRCMeetingEventWebinarBOListRoomUsersMetaInfo",
              KRCRoomMessageTypeResponse, std::move(indexes));
    return 1;
}

// Posts full participant records where the previous handler posts only ids. The order of the
// message is kept, and an empty list is posted as an empty vector.
int KRCParserWebinarBO::ParseWebinarBOListRoomUsersDetailInfoRes(const wire::MeetingResponseProto &response) const {
    if (!response.has_webinar_bo_participant_info_list()) {
        KRC_LOG(3) << "webinar_bo_participant_info_list is absent ";
        return 0;
    }
    std::vector<KRCParticipant> users;
    users.reserve(static_cast<size_t>(response.webinar_bo_participant_info_list().participants_size()));
    for (const auto &item : response.webinar_bo_participant_info_list().participants())
        users.push_back(ParseMeetingParticipant(item));
    KRC_LOG(2) << "parsing WebinarBOAttendeeListRES Done, Resp: size = " << users.size();
    ParseDone(KRCMeetingEventWebinarBOListRoomUsersDetailInfo, "KRCMeetingEventWebinarBOListRoomUsersDetailInfo",
              KRCRoomMessageTypeResponse, std::move(users));
    return 1;
}

// Converts one change; which fields are required depends on the event. On 0, `info` may already
// hold the event and some of the fields, so the caller must discard it.
int KRCParserWebinarBO::ParseWebinarBOUserChangeInfo(const wire::WebinarBOUserChange &in,
                                                     KRCWebinarBOUserChangeInfo &info) const {
    if (!in.has_event()) {
        KRC_LOG(3) << "event is absent ";
        return 0;
    }
    switch (in.event()) {
    case wire::WebinarBOUserUpdateNOT::ADD:
    case wire::WebinarBOUserUpdateNOT::UPDATE:
        // The cast carries the number over unchanged, so ADD and UPDATE must have the same values
        // in the wire enum and the KRC enum. Renumbering either side would break this without a
        // compile error.
        info.event = KRCWebinarBOUserUpdateEvent(in.event());
        if (!KRC_REQUIRE(in, pre_unique_join_index, info.preUniqueJoinIndex, "pre_unique_join_index is absent"))
            return 0;
        if (!in.has_useritem()) {
            KRC_LOG(3) << "useritem is absent ";
            return 0;
        }
        info.userItem = ParseMeetingParticipant(in.useritem());
        break;
    case wire::WebinarBOUserUpdateNOT::REMOVE:
        info.event = KRCWebinarBOUserUpdateEventRemove;
        // A removal needs just the join index, and the change's own field wins over the one inside
        // useritem. With 7 in the change and 9 in useritem the result is 7; with only useritem set
        // it is 9. The rest of useritem is not copied, so receivers must identify the user by
        // uniqueJoinIndex.
        if (in.has_unique_join_index()) {
            info.uniqueJoinIndex = in.unique_join_index();
        } else if (in.has_useritem() && in.useritem().has_unique_join_index()) {
            info.uniqueJoinIndex = in.useritem().unique_join_index();
        } else {
            KRC_LOG(3) << "useritem and unique_join_index is absent ";
            return 0;
        }
        break;
    // Any other event counts as success and is marked Unknown with no further fields read. The
    // entry stays in the posted vector, so receivers must handle Unknown.
    default:
        info.event = KRCWebinarBOUserUpdateEventUnknown;
        break;
    }
    KRC_LOG(2) << "Parse WebinarBOUserChange Done: " << info;
    return 1;
}

// Posts all changes of one notification in their original order, or none of them.
int KRCParserWebinarBO::ParseWebinarBOUsersUpdateNot(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_webinar_bo_user_update()) {
        KRC_LOG(3) << "webinar_bo_user_update is absent ";
        return 0;
    }
    std::vector<KRCWebinarBOUserChangeInfo> changes;
    changes.reserve(static_cast<size_t>(notification.webinar_bo_user_update().user_changes_size()));
    for (const wire::WebinarBOUserChange &change : notification.webinar_bo_user_update().user_changes()) {
        KRCWebinarBOUserChangeInfo info;
        info.event = KRCWebinarBOUserUpdateEventUnknown;
        // One rejected change drops the whole update: if the second of three has no event, the
        // first, already converted, is lost with the local vector.
        if (!ParseWebinarBOUserChangeInfo(change, info)) return 0;
        changes.push_back(std::move(info));
    }
    KRC_LOG(2) << "parsing WebinarBOUserUpdateNOT Done, noti: size = " << changes.size();
    ParseDone(KRCMeetingEventWebinarBOSubscribedUsersUpdate, "KRCMeetingEventWebinarBOSubscribedUsersUpdate",
              KRCRoomMessageTypeNotification, std::move(changes));
    return 1;
}

// Copies field by field, so a 0 can leave `config` partly written. The flags, the room limit and
// the two default times are required. The scheduled, remaining and auto-end times are optional,
// and an absent one leaves the member as the caller passed it in.
int KRCParserWebinarBO::ParseWebinarBOSessionConfig(const wire::WebinarBreakoutSessionConfig &in,
                                                    KRCWebinarBOSessionConfig &config) const {
    if (!KRC_REQUIRE(in, is_allow_back_to_main_session, config.isAllowBackToMainSession,
                     "is_allow_back_to_main_session is absent"))
        return 0;
    if (!KRC_REQUIRE(in, is_let_panelist_choose_room, config.isLetPanelistChooseRoom,
                     "is_let_panelist_choose_room is absent"))
        return 0;
    if (!KRC_REQUIRE(in, is_let_attendee_choose_room, config.isLetAttendeeChooseRoom,
                     "is_let_attendee_choose_room is absent"))
        return 0;
    if (!KRC_REQUIRE(in, is_notify_me_when_time_is_up, config.isNotifyMeWhenTimeIsUp,
                     "is_notify_me_when_time_is_up is absent"))
        return 0;
    if (!KRC_REQUIRE(in, max_user_count_per_room, config.maxUserCountPerRoom, "max_user_count_per_room is absent"))
        return 0;
    if (in.has_session_schedule_time()) config.sessionScheduleTime = in.session_schedule_time();
    if (in.has_session_remaining_time()) config.sessionRemainingTime = in.session_remaining_time();
    if (!KRC_REQUIRE(in, default_session_schedule_time, config.defaultSessionScheduleTime,
                     "default_session_schedule_time is absent"))
        return 0;
    if (in.has_auto_end_time()) config.autoEndTime = in.auto_end_time();
    if (!KRC_REQUIRE(in, default_auto_end_time, config.defaultAutoEndTime, "default_auto_end_time is absent")) return 0;
    if (in.has_auto_end_remaining_time()) config.autoEndRemainingTime = in.auto_end_remaining_time();
    if (!KRC_REQUIRE(in, is_enable_auto_join, config.isEnableAutoJoin, "is_enable_auto_join is absent")) return 0;
    return 1;
}

// Needs the config, the status and the local state. The config is converted straight into `info`,
// so after a 0 `info` may be half filled and must not be used.
int KRCParserWebinarBO::ParseWebinarBOSessionInfo(const wire::WebinarBreakoutSessionInfo &in,
                                                  KRCWebinarBOSessionInfo &info) const {
    if (!in.has_config()) {
        KRC_LOG(3) << "config is absent ";
        return 0;
    }
    if (!ParseWebinarBOSessionConfig(in.config(), info.config)) return 0;
    if (!KRC_REQUIRE(in, bo_status, info.status, "bo_status is absent")) return 0;
    if (!KRC_REQUIRE(in, local_state, info.localState, "local_state is absent")) return 0;
    return 1;
}

// Cannot fail, and so returns the record itself. Presence is not checked: a protobuf getter yields
// the field's default when the field is unset, so a room without a name is still returned.
KRCNewBOInfo KRCParserWebinarBO::ParseNewBreakoutRoomInfo(const wire::NewBreakoutRoomInfo &in) const {
    KRCNewBOInfo info;
    info.BORoomID = in.bo_room_id();
    info.name = in.name();
    info.userCount = in.user_count();
    return info;
}

// Only the event must be present; the other parts are copied when the message has them. Values
// outside the known ranges are logged and skipped without stopping the post.
int KRCParserWebinarBO::ParseWebinarBOSessionNot(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_webinar_bo_session()) {
        KRC_LOG(3) << "webinar_bo_session is absent ";
        return 0;
    }
    const wire::WebinarBreakoutSessionNOT &in = notification.webinar_bo_session();
    if (!in.has_event()) {
        KRC_LOG(3) << "event is absent ";
        return 0;
    }
    KRCWebinarBOSessionNot record;
    // The range check comes before the cast so that only 0 to 8 become an enum value. An event of
    // 9 is logged, record.event stays as constructed, and the notification is still posted. The
    // upper bound must grow along with the enum.
    if (in.event() >= 0 && in.event() <= 8)
        record.event = KRCWebinarBOSessionEvent(in.event());
    else
        KRC_LOG(3) << "unknown event = " << in.event();
    if (in.has_session_info()) {
        KRCWebinarBOSessionInfo info;
        // Session info may be absent, but if it is there it must be complete: one missing config
        // field cancels the whole notification. Filling a local first keeps half-read data out of
        // the record.
        if (!ParseWebinarBOSessionInfo(in.session_info(), info)) return 0;
        record.sessionInfo = info;
    }
    for (const wire::NewBreakoutRoomInfo &room : in.new_bor_info_list())
        record.newBORInfoList.push_back(ParseNewBreakoutRoomInfo(room));
    // Written as 1 or 0 only when the field is present; otherwise the member keeps its initial
    // value.
    if (in.has_is_attendee_agree_join_disclaimer())
        record.isAttendeeAgreeJoinDisclaimer = in.is_attendee_agree_join_disclaimer() ? 1 : 0;
    if (in.has_target_room()) record.targetRoom = ParseNewBreakoutRoomInfo(in.target_room());
    if (in.has_from_room()) record.fromRoom = ParseNewBreakoutRoomInfo(in.from_room());
    if (in.has_error_type()) {
        if (in.error_type() >= 0 && in.error_type() <= 3)
            record.errorType = KRCWebinarBOSessionError(in.error_type());
        else
            KRC_LOG(3) << "unknown error_type = " << in.error_type();
    }
    // Copied independently of the error type, so a code can arrive with a type that was missing or
    // out of range.
    if (in.has_error_code()) record.errorCode = in.error_code();
    KRC_LOG(2) << "parse WebinarBOSessionNot Done, noti: " << record;
    ParseDone(KRCMeetingEventWebinarBOSession, "KRCMeetingEventWebinarBOSession", KRCRoomMessageTypeNotification,
              std::move(record));
    return 1;
}

// Always returns a record. A type outside 0 to 2 is logged and an absent one is passed over
// quietly; in both cases featureType stays as constructed while the room id and name are still
// filled in.
KRCMeetingFeatureInfo KRCParserWebinarBO::ParseMTFeatureInfo(const wire::MTFeature &in) const {
    KRCMeetingFeatureInfo info;
    if (in.has_feature_type()) {
        if (in.feature_type() >= 0 && in.feature_type() <= 2)
            info.featureType = KRCMeetingFeatureType(in.feature_type());
        else
            KRC_LOG(3) << "unknown feature_type = " << in.feature_type();
    }
    info.roomID = in.room_id();
    info.roomName = in.room_name();
    return info;
}

// Requires the new feature and the switching flag; the old feature and the error fields are
// optional. A missing flag is found only after the features are converted, and it still prevents
// the post.
int KRCParserWebinarBO::ParseMTFeatureSwitchNot(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_feature_switch()) {
        KRC_LOG(3) << "feature_switch is absent ";
        return 0;
    }
    const wire::MTFeatureSwitchNOT &in = notification.feature_switch();
    if (!in.has_new_feature()) {
        KRC_LOG(3) << "new_feature is absent ";
        return 0;
    }
    KRCMeetingFeatureSwitchNot record;
    record.newFeature = ParseMTFeatureInfo(in.new_feature());
    if (in.has_old_feature()) record.oldFeature = ParseMTFeatureInfo(in.old_feature());
    if (!KRC_REQUIRE(in, is_in_switching, record.isInSwitching, "is_in_switching is absent")) return 0;
    if (in.has_error_type()) {
        // Uses the same error enum and the same 0 to 3 range as the session notification, so both
        // checks must change together when a value is added.
        if (in.error_type() >= 0 && in.error_type() <= 3)
            record.errorType = KRCWebinarBOSessionError(in.error_type());
        else
            KRC_LOG(3) << "unknown error_type = " << in.error_type();
    }
    if (in.has_error_code()) record.errorCode = in.error_code();
    KRC_LOG(2) << "parsing MTFeatureSwitchNOT Done, noti: " << record;
    ParseDone(KRCMeetingEventFeatureSwitch, "KRCMeetingEventFeatureSwitch", KRCRoomMessageTypeNotification,
              std::move(record));
    return 1;
}

} // namespace KRC
