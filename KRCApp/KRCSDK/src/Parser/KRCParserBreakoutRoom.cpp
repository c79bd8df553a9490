/*
 * Converts breakout-session messages into records and posts them as responses or notifications.
 * Wire numbers pass through the helpers RecordAction and InRange, so a value outside the known set
 * becomes a fixed fallback and does not reach listeners raw. The two participant-list handlers
 * share one event and one record type: the response brings a page of users, the notification only
 * a total. ParseBreakSessionInfo and ParseInitBreakoutRoomParticipants fill a caller's record and
 * post nothing.
 */
#include "Parser/KRCParserBreakoutRoom.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {

// The record's action of a wire action; the wire actions the room never answers as such give 0.
int32_t RecordAction(int wireAction) {
    // The wire numbering has gaps that the record's numbering closes: 1 to 6 stay as they are,
    // then 11, 13 and 14 become 7, 8 and 9. An action of 12, for example, gives 0.
    switch (wireAction) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return wireAction;
    case 11:
        return 7;
    case 13:
        return 8;
    case 14:
        return 9;
    default:
        return 0;
    }
}

// Both bounds are included. The fallback is chosen by the caller because 0 is a valid value for
// some fields: a help result of 0 is kept, and an unknown one has to be -1.
int32_t InRange(int value, int low, int high, int32_t otherwise) {
    return value >= low && value <= high ? value : otherwise;
}

} // namespace

int KRCParserBreakoutRoom::ParseBreakoutSessionResponse(const wire::MeetingResponseProto &response) const {
    int32_t result = 0;
    const wire::MeetingRequestProto *request = nullptr;
    // Only after a true answer may request be followed; it is null until ReadAnswer sets it.
    if (!ReadAnswer(__func__, response, result, request, {"commonResponse", "meeting_request_data"})) return 0;
    if (!request->has_breakout_session()) {
        KRC_LOG(3) << "breakout_session is absent ";
        return 0;
    }
    // The response is told apart by its action, so one without an action is dropped and not posted
    // as 0, which stands for an action that has no number in the record.
    if (!request->breakout_session().has_action()) {
        KRC_LOG(3) << "action is absent ";
        return 0;
    }
    const int action = request->breakout_session().action();
    KRC_LOG(2) << "parsing breakout session action = " << StringFromBreakoutSessionAction(action).c_str();
    KRCBreakoutSessionRes record;
    record.result = result;
    record.requestID = request->request_id();
    // The log line above uses the wire number, the record the translated one, so the two can
    // differ: wire action 13 is posted as 8.
    record.action = RecordAction(action);
    ParseDone(KRCMeetingEventBreakoutSession, "KRCMeetingEventBreakoutSession", KRCRoomMessageTypeResponse,
              std::move(record));
    return 1;
}

// Each part of the message is optional and is handled on its own. A notification with just an
// event, or just a room list, is still posted, with the other fields at their defaults.
int KRCParserBreakoutRoom::ParseBreakoutSessionNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_breakout_session()) {
        KRC_LOG(3) << "breakout_session is absent ";
        return 0;
    }
    const wire::BreakoutSessionNOT &in = notification.breakout_session();
    KRCBreakoutSessionNot note;
    if (in.has_session_info()) {
        KRCBreakoutSessionInfo info;
        ParseBreakSessionInfo(in.session_info(), info);
        note.sessionInfo = info;
    }
    if (in.has_event()) {
        // Events 1 to 10 pass and others become 0; an 11 is posted as 0, while the log line is
        // made from the original number.
        note.event = InRange(in.event(), 1, 10, 0);
        KRC_LOG(2) << "parsing breakout session event = " << StringFromBreakoutSessionEvent(in.event()).c_str();
    }
    if (in.has_help_result()) {
        note.helpResult = InRange(in.help_result(), 0, 3, -1);
        KRC_LOG(2) << "parsing breakout session help result = "
                   << StringFromBreakoutSessionHelpResult(in.help_result()).c_str();
    }
    for (const wire::BreakoutRoomInfo &item : in.room_info_list()) {
        // A new record for each room keeps the user GUIDs of one room from running into the next.
        KRCBreakoutRoomInfo room;
        room.breakoutID = item.session_bid();
        room.breakoutName = item.session_name();
        for (const std::string &guid : item.user_guids())
            room.userGuids.emplace_back(guid);
        KRC_LOG(2) << "parsing breakout room info, " << room;
        note.roomInfoList.push_back(std::move(room));
    }
    if (in.has_operator_user()) {
        KRCParticipant user;
        // Only the GUID and the name of the operator are filled; the other participant fields stay
        // at their defaults. The log shows the GUID but writes kDumpMask in place of the name.
        user.userGUID = in.operator_user().user_guid();
        user.name = in.operator_user().user_name();
        KRC_LOG(2) << "parsing breakout room operator user, user GUID is " << user.userGUID << ", user name is "
                   << kDumpMask;
        note.operatorUser = std::move(user);
    }
    ParseDone(KRCMeetingEventBreakoutSession, "KRCMeetingEventBreakoutSession", KRCRoomMessageTypeNotification,
              std::move(note));
    return 1;
}

// Writes every field it handles, whether or not the message carries it, so a reused record ends up
// describing this message alone. Plain fields fall back to the protobuf default when absent. The
// status fields get -1, and the optional times are emptied.
int KRCParserBreakoutRoom::ParseBreakSessionInfo(const wire::BreakoutSessionInfo &in,
                                                 KRCBreakoutSessionInfo &out) const {
    out.breakoutID = in.session_bid();
    out.breakoutName = in.session_name();
    // Starting from -1 makes an absent status and an unknown one look the same to listeners; only
    // the unknown one is logged. A status of 5 therefore gives -1 and a log entry.
    out.status = -1;
    if (in.has_session_status()) {
        out.status = InRange(in.session_status(), 1, 4, -1);
        if (out.status == -1) KRC_LOG(3) << "unknown breakout room status(" << in.session_status() << ")";
    }
    out.userStatus = -1;
    if (in.has_user_status()) {
        out.userStatus = InRange(in.user_status(), 1, 3, -1);
        if (out.userStatus == -1) KRC_LOG(3) << "unknown breakout user status(" << in.user_status() << ")";
    }
    out.autoJoin = in.auto_join();
    out.backToMainSession = in.back_to_main_session();
    out.notifyWhenTimeIsUp = in.notify_me_when_time_is_up();
    out.letParticipantsChooseRoom = in.let_participants_choose_room();
    out.preAssign = in.pre_assign();
    out.maxRoomCount = static_cast<uint32_t>(in.max_room_count());
    // Clears the field before it sets it, so a time from an earlier use of the record cannot
    // survive. A sent 0 is stored as a real value and stays distinct from "not sent". Reading the
    // value of an absent field at the call is harmless, since protobuf returns the default.
    const auto optional = [](bool has, uint64_t value, Pmx::OptionalField<int64_t> &field) {
        field = Pmx::OptionalField<int64_t>();
        if (has) field = static_cast<int64_t>(value);
    };
    optional(in.has_session_remaining_time(), in.session_remaining_time(), out.sessionRemainingTime);
    optional(in.has_session_schedule_time(), in.session_schedule_time(), out.sessionScheduleTime);
    optional(in.has_auto_end_time(), in.auto_end_time(), out.autoEndTime);
    optional(in.has_auto_end_remaining_time(), in.auto_end_remaining_time(), out.autoEndRemainingTime);
    // The two default times are plain numbers and not optional fields, so here an absent value
    // cannot be told from a sent default.
    out.defaultSessionScheduleTime = static_cast<int64_t>(in.default_session_schedule_time());
    out.defaultAutoEndTime = static_cast<int64_t>(in.default_auto_end_time());
    KRC_LOG(2) << "parsing breakout session info, " << out;
    return 1;
}

// Handles one page of the participant list: the users, the total, and the index at which the page
// starts.
int KRCParserBreakoutRoom::ParseListBreakoutRoomParticipants(const wire::MeetingResponseProto &response) const {
    if (!response.has_list_meeting_participant()) {
        KRC_LOG(3) << "list_meeting_participant is absent ";
        return 0;
    }
    if (!response.list_meeting_participant().has_list()) {
        KRC_LOG(3) << "list is absent ";
        return 0;
    }
    const wire::MeetingParticipants &list = response.list_meeting_participant().list();
    KRCParticipantsInfo info;
    AppendMeetingParticipants(list, info.participantList);
    // The total and the start index are both required, since without them a page cannot be placed
    // in the whole list. If one is absent the local record is discarded together with the users
    // already appended, and nothing is posted.
    if (!KRC_REQUIRE(list, total_user_count, info.totalOfParticipants, "total_user_count is absent")) return 0;
    if (!KRC_REQUIRE(list, start_index, info.index, "user_start_index is absent")) return 0;
    // The display count is optional; when it is missing the page is still delivered and the
    // absence is logged at level 2, not 3.
    if (list.has_total_user_count_for_display())
        info.totalUserCountForDisplay = ParseUserCount(list.total_user_count_for_display());
    else
        KRC_LOG(2) << "total_user_count_for_display is absent ";
    KRC_LOG(2) << "parsing ListBOParticipants Response Done, participantsInfo : " << info;
    ParseDone(KRCMeetingEventListBOParticipants, "KRCMeetingEventListBOParticipants", KRCRoomMessageTypeResponse,
              std::move(info));
    return 1;
}

// Announces a new total without any users. It uses the same event and record type as the list
// response, so listeners must go by the message kind: an empty participantList here does not mean
// that the room is empty.
int KRCParserBreakoutRoom::ParseListBreakoutRoomParticipantNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_list_meeting_participant()) {
        KRC_LOG(3) << "list_meeting_participant is absent ";
        return 0;
    }
    if (!notification.list_meeting_participant().has_user_count()) {
        KRC_LOG(3) << "user_count is absent ";
        return 0;
    }
    KRCParticipantsInfo info;
    info.totalOfParticipants = notification.list_meeting_participant().user_count();
    KRC_LOG(2) << "parsing ListBOParticipants Notification Done, totalOfParticipants = " << info.totalOfParticipants;
    ParseDone(KRCMeetingEventListBOParticipants, "KRCMeetingEventListBOParticipants", KRCRoomMessageTypeNotification,
              std::move(info));
    return 1;
}

int KRCParserBreakoutRoom::ParseOnBreakoutRoomUserChangedNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_on_batch_user_changed()) {
        KRC_LOG(3) << "on_batch_user_changed is absent ";
        return 0;
    }
    // The conversion is done by a shared helper that takes this parser and the log texts for this
    // event. __func__ is evaluated here, so the name passed on is that of this handler and not of
    // the helper.
    KRCMTBatchUserChangedNot record =
        ConvertBatchUserChanged(*this, notification.on_batch_user_changed(),
                                {__func__, "meeting_user_info is absent at index ", "user_action is absent at index ",
                                 "parsing user_count on BO BatchUserChanged Notification, user_count : "});
    KRC_LOG(2) << "parse BO BatchUserChanged Notification Done";
    ParseDone(KRCMeetingEventBOBatchUserChanged, "KRCMeetingEventBOBatchUserChanged", KRCRoomMessageTypeNotification,
              std::move(record));
    return 1;
}

// Takes only the counts from the message. The participants in it are not copied, and nothing is
// posted, so the caller decides what happens to the record.
int KRCParserBreakoutRoom::ParseInitBreakoutRoomParticipants(const wire::MeetingParticipants &in,
                                                             KRCParticipantsInfo &out) const {
    // The total is required and is checked first, so the display count is not touched when it is
    // missing.
    if (!KRC_REQUIRE(in, total_user_count, out.totalOfParticipants, "total_user_count is absent")) return 0;
    if (in.has_total_user_count_for_display())
        out.totalUserCountForDisplay = ParseUserCount(in.total_user_count_for_display());
    else
        KRC_LOG(2) << "total_user_count_for_display is absent ";
    KRC_LOG(2) << "parsing Init BOParticipants, participantsInfo : " << out;
    return 1;
}

} // namespace KRC
