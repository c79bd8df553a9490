/*
 * Turns webinar messages into records and posts them as events: role changes, attendee counts and
 * lists, attendee control, branding, backstage and production studio. A typical handler checks the
 * required parts from the outside in, fills a local record and calls ParseDone last, so a failed
 * check returns 0 with nothing posted and a half-filled record is simply dropped. Nested parts go
 * through helpers: ParseBackstageNotification depends on ParseBackstageInfo, and
 * ParseSessionBrandingNOT on ParseProtoColor. Unknown enum numbers are mostly logged and left at
 * the record's default, but an unknown backstage status can stop the notice.
 */
#include "Parser/KRCParserWebinar.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCParserUserChanges.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCWebinarNoticeRecords.h"

namespace KRC {

namespace {
const char *TrueFalse(bool value) { return value ? "true" : "false"; }
} // namespace

// An absent state stops the notice, but an unknown one does not: it is posted as None, so
// receivers still learn that something changed.
int KRCParserWebinar::ParseWebinarRoleChangedNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_webinar_role_changed()) {
        KRC_LOG(3) << "webinar_role_info is absent ";
        return 0;
    }
    const wire::WebinarRoleChangedNOT &in = notification.webinar_role_changed();
    if (!in.has_webinar_role_state()) {
        KRC_LOG(3) << "webinar_role_state is absent ";
        return 0;
    }
    const int received = in.webinar_role_state();
    auto state = KRCWebinarRoleChangedState(received);
    // The unsigned cast checks both ends of the range 0 to 2 at once: 3 fails directly, and -1
    // becomes 4294967295 and fails too.
    if (static_cast<uint32_t>(received) > 2u) {
        KRC_LOG(3) << "Unknown webinar role changed state( " << received << " )";
        state = KRCWebinarRoleChangedStateNone;
    }
    // Logs the number as received, not the corrected state, so after an unknown value this line
    // and the posted record can differ.
    KRC_LOG(2) << "Webinar role changed notification: " << StringFromWebinarRoleChangedState(in.webinar_role_state());
    ParseDone(KRCPtEventWebinarRoleChanged, "KRCPtEventWebinarRoleChanged", KRCRoomMessageTypeNotification, state);
    return 1;
}

// Three levels must be present: the notice, the info inside it and the talk flag. The flag is the
// one field taken over, so without it there is nothing to post.
int KRCParserWebinar::ParseWebinarInfoNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_webinar_info()) {
        KRC_LOG(3) << "webinarInfoNOT is absent ";
        return 0;
    }
    if (!notification.webinar_info().has_webinar_info()) {
        KRC_LOG(3) << "webinar_info is absent ";
        return 0;
    }
    const wire::WebinarInfo &in = notification.webinar_info().webinar_info();
    if (!in.has_viewonly_can_talk()) {
        KRC_LOG(3) << "is_viewonly_can_talk is absent ";
        return 0;
    }
    KRCWebinarInfo info;
    info.isViewOnlyCanTalk = in.viewonly_can_talk() ? 1 : 0;
    KRC_LOG(2) << "parsing WebinarInfoNOT, viewonly_can_talk = " << TrueFalse(in.viewonly_can_talk());
    ParseDone(KRCMeetingEventWebinarInfo, "KRCMeetingEventWebinarInfo", KRCRoomMessageTypeNotification, info);
    return 1;
}

int KRCParserWebinar::ParseWebinarPracticeSessionNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_webinar_practice_session()) {
        KRC_LOG(3) << "webinar_practice_session is absent ";
        return 0;
    }
    // An unset flag would read as its default, which a receiver could not tell from a real answer
    // about the practice session.
    if (!notification.webinar_practice_session().has_is_in_practice_session()) {
        KRC_LOG(3) << "is_in_practice_session is absent ";
        return 0;
    }
    const int inPractice = notification.webinar_practice_session().is_in_practice_session() ? 1 : 0;
    KRC_LOG(2) << "parsing WebinarPracticeSessionNOT, " << (inPractice ? "is" : "not") << " in practice session";
    ParseDone(KRCMeetingEventWebinarPracticeSession, "KRCMeetingEventWebinarPracticeSession",
              KRCRoomMessageTypeNotification, inPractice);
    return 1;
}

// Both counts are required, so a notice with just one of them is dropped whole and a receiver
// never gets a real count next to a made-up zero.
int KRCParserWebinar::ParseWebinarAtteendeeBaseInfoNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_webinar_attendee_base_info()) {
        KRC_LOG(3) << "webinar_attendee_base_info is absent ";
        return 0;
    }
    const wire::WebinarAttendeeBaseInfoNOT &in = notification.webinar_attendee_base_info();
    if (!in.has_attendee_count()) {
        KRC_LOG(3) << "attendee_count is absent ";
        return 0;
    }
    if (!in.has_raised_count()) {
        KRC_LOG(3) << "raised_count is absent ";
        return 0;
    }
    KRCWebinarAttendeeBaseInfoNOT record;
    record.attendeeCount = in.attendee_count();
    record.raisedHandCount = in.raised_count();
    // Unlike the counts, this flag is optional: absent and false both give 0, and only a present
    // true gives 1.
    record.needRefresh = in.has_need_refresh() && in.need_refresh() ? 1 : 0;
    KRC_LOG(2) << "parsing WebinarAttendeeBaseInfoNOT, attendeeCount = " << record.attendeeCount
               << ", raisedHandCount = " << record.raisedHandCount << ", needRefresh = " << record.needRefresh;
    ParseDone(KRCMeetingEventWebinarAtteendeeBaseInfo, "KRCMeetingEventWebinarAtteendeeBaseInfo",
              KRCRoomMessageTypeNotification, record);
    return 1;
}

// Same all-or-nothing rule as for the attendee base info: 5 unencrypted attendees without a phone
// count posts nothing, while a phone count of 0 that is present is valid.
int KRCParserWebinar::ParseWebinarUnencryptedInfoNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_webinar_unencrypted_info()) {
        KRC_LOG(3) << "webinar_unencrypted_info is absent ";
        return 0;
    }
    const wire::WebinarUnencryptedInfoNOT &in = notification.webinar_unencrypted_info();
    if (!in.has_unencrypted_attendee_count()) {
        KRC_LOG(3) << "unencrypted_attendee_count is absent ";
        return 0;
    }
    if (!in.has_unencrypted_phone_count()) {
        KRC_LOG(3) << "unencrypted_phone_count is absent ";
        return 0;
    }
    KRCWebinarUnencryptedInfoNOT record;
    record.unencryptedAttendeeCount = in.unencrypted_attendee_count();
    record.unencryptedPhoneCount = in.unencrypted_phone_count();
    KRC_LOG(2) << "parsing WebinarUnencryptedInfoNOT, unencryptedAttendeeCount = " << record.unencryptedAttendeeCount
               << ", unencryptedPhoneCount = " << record.unencryptedPhoneCount;
    ParseDone(KRCMeetingEventWebinarUnencryptedInfo, "KRCMeetingEventWebinarUnencryptedInfo",
              KRCRoomMessageTypeNotification, record);
    return 1;
}

// Answers a request for one page of attendees, so it is posted as a response and not as a
// notification. The list, its type, the total and the start index are all required and are checked
// before any participant is converted.
int KRCParserWebinar::ParseDynamicWebinarAtteendeeListResponse(const wire::MeetingResponseProto &response) const {
    if (!response.has_dynamic_webinar_atteendee_list()) {
        KRC_LOG(3) << "dynamicWebinarAttendeeListRES is absent ";
        return 0;
    }
    const wire::DynamicWebinarAttendeeListRES &in = response.dynamic_webinar_atteendee_list();
    if (!in.has_list()) {
        KRC_LOG(3) << "attendees list is absent ";
        return 0;
    }
    if (!in.has_list_type()) {
        KRC_LOG(3) << "attendees type is absent ";
        return 0;
    }
    const wire::MeetingParticipants &list = in.list();
    // The total and the start index place this page within the full list; with a total of 120 and
    // a start index of 50, the entries that follow are one part of the 120, not the whole.
    if (!list.has_total_user_count()) {
        KRC_LINE(3) << "total count of participants does not present";
        return 0;
    }
    if (!list.has_start_index()) {
        KRC_LINE(3) << "start index of participants does not present";
        return 0;
    }
    KRCDynamicWebinarAtteendeeListRes record;
    // The search filter is optional; without it keywords keeps its default and the page is still
    // posted.
    if (in.has_search_filter()) record.keywords = in.search_filter();
    // A reference into record, not a copy, so what is filled in through info leaves with record in
    // ParseDone.
    KRCParticipantsInfo &info = record.participantsInfo;
    AppendMeetingParticipants(list, info.participantList);
    info.totalOfParticipants = list.total_user_count();
    info.index = list.start_index();
    // Translates the wire's list type into the record's own enum by name, so the two need not
    // share numbers. Another type is posted as None rather than dropped.
    switch (in.list_type()) {
    case wire::DynamicWebinarAttendeeListREQ::ATTENDEE_LIST:
        record.listType = KRCDynamicWebinarAttendeeListTypeAttendee;
        break;
    case wire::DynamicWebinarAttendeeListREQ::UNENCRYPTED_ATTENDEE_LIST:
        record.listType = KRCDynamicWebinarAttendeeListTypeUnencrypted;
        break;
    default:
        record.listType = KRCDynamicWebinarAttendeeListTypeNone;
        break;
    }
    // Logs the length of the search text, not the text. It has to come before ParseDone, since
    // record is moved from there and info refers into it.
    KRC_LOG(2) << "parsing DynamicWebinarAttendeeListRES, type = " << in.list_type()
               << ", keywords length = " << record.keywords.length() << ", total = " << info.totalOfParticipants
               << ", index = " << info.index.Get() << ", count = " << info.participantList.size();
    ParseDone(KRCMeetingEventDynamicWebinarAtteendeeList, "KRCMeetingEventDynamicWebinarAtteendeeList",
              KRCRoomMessageTypeResponse, std::move(record));
    return 1;
}

// Which fields are required depends on the action: 0 needs a user id and a name, 1 needs the
// panelist capacity. Any other action needs neither and is still posted, with the record's default
// action type.
int KRCParserWebinar::ParseWebinarAttendeeControlNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_webinar_attendee_control()) {
        KRC_LOG(3) << "webinar_attendee_control is absent ";
        return 0;
    }
    const wire::WebinarAttendeeControlNOT &in = notification.webinar_attendee_control();
    if (!in.has_action_type()) {
        KRC_LOG(3) << "action_type is absent ";
        return 0;
    }
    KRCWebinarAttendeeControlNOT record;
    // The record's action numbers are one higher than the wire's: 0 becomes 1 and 1 becomes 2.
    // Code that compares actionType must use the record's numbers.
    if (in.action_type() == 0) {
        record.actionType = 1;
        // These checks come after actionType is set, which does no harm because record is local
        // and is discarded on return.
        if (!in.has_user_id()) {
            KRC_LOG(3) << "user_id is absent ";
            return 0;
        }
        if (!in.has_user_name()) {
            KRC_LOG(3) << "user_name is absent ";
            return 0;
        }
        record.userID = in.user_id();
        record.username = in.user_name();
    } else if (in.action_type() == 1) {
        record.actionType = 2;
        // The macro copies the field when it is present; when it is absent the whole notice is
        // given up, as the capacity is what this action reports.
        if (!KRC_REQUIRE(in, panelist_maximum_capacity, record.maximumCapacity, "panelist_maximum_capacity is absent"))
            return 0;
    }
    KRC_LOG(2) << "parsing WebinarAttendeeControlNOT, actionType = " << record.actionType
               << ", userID = " << record.userID << ", username = *****"
               << ", maximumCapacity = " << record.maximumCapacity;
    ParseDone(KRCMeetingEventWebinarAttendeeControl, "KRCMeetingEventWebinarAttendeeControl",
              KRCRoomMessageTypeNotification, std::move(record));
    return 1;
}

int KRCParserWebinar::ParseAllowAttendeeViewPariticipantCountNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_allow_attendees_view_participant_count()) {
        KRC_LOG(3) << "allow_attendees_view_participant_count is absent ";
        return 0;
    }
    // A present false is a valid answer and is posted as 0; only a missing flag stops the notice.
    if (!notification.allow_attendees_view_participant_count().has_is_allow()) {
        KRC_LOG(3) << "is_allow is absent ";
        return 0;
    }
    const bool allow = notification.allow_attendees_view_participant_count().is_allow();
    KRC_LOG(2) << "parsing AllowAttendeesViewParticipantCountNOT, is allow == " << TrueFalse(allow);
    ParseDone(KRCMeetingEventAllowAttendeeViewParticipantCount, "KRCMeetingEventAllowAttendeeViewParticipantCount",
              KRCRoomMessageTypeNotification, allow ? 1 : 0);
    return 1;
}

// Panelists and attendees are counted separately, and both counts must be present. With 4
// panelists and 200 view-only users the record holds 4 and 200, not the sum.
int KRCParserWebinar::ParseWebinarParticipantCountChangedNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_webinar_participant_count_changed()) {
        KRC_LOG(3) << "webinar_participant_count_changed is absent ";
        return 0;
    }
    const wire::WebinarParticipantCountChangedNOT &in = notification.webinar_participant_count_changed();
    if (!in.has_panelist_count()) {
        KRC_LOG(3) << "panelist_count is absent ";
        return 0;
    }
    if (!in.has_viewonly_count()) {
        KRC_LOG(3) << "viewonly_count is absent ";
        return 0;
    }
    KRCWebinarParticipantCountNOT record;
    record.panelistCount = in.panelist_count();
    // The wire's view-only users are the record's attendees; the names differ but the count is
    // taken over unchanged.
    record.attendeeCount = in.viewonly_count();
    KRC_LOG(2) << "parsing WebinarParticipantCountChangedNOT, panelistCount = " << record.panelistCount
               << ", attendeeCount = " << record.attendeeCount;
    ParseDone(KRCMeetingEventWebinarParticipantCount, "KRCMeetingEventWebinarParticipantCount",
              KRCRoomMessageTypeNotification, record);
    return 1;
}

// Writes color only after all three channels are found, so on a 0 answer it is untouched. The
// channels are copied as they come, with no range check.
int KRCParserWebinar::ParseProtoColor(const wire::ProtoColor &in, KRCProtoColor &color) const {
    if (!in.has_red() || !in.has_green() || !in.has_blue()) {
        KRC_LOG(3) << "ParseProtoColor rgb is absent ";
        return 0;
    }
    color.red = in.red();
    color.green = in.green();
    color.blue = in.blue();
    return 1;
}

// The action is the one required field. Result, appearance and support status are optional, and
// their absence leaves the record's defaults in place.
int KRCParserWebinar::ParseSessionBrandingNOT(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_session_branding()) {
        KRC_LOG(3) << "session_branding is absent ";
        return 0;
    }
    const wire::SessionBrandingNOT &in = notification.session_branding();
    if (!in.has_action()) {
        KRC_LOG(3) << "sessionBrandingNot action is absent ";
        return 0;
    }
    KRCSessionBrandingNOT record;
    // Actions 0 to 2 are taken over. An action of 3 is logged, the record keeps its default
    // action, and the notice still goes out with its other parts.
    if (in.action() >= 0 && in.action() <= 2) {
        record.action = in.action();
    } else {
        KRC_LOG(3) << "unknown sessionBrandingNot action: " << in.action();
    }
    if (in.has_result()) record.result = in.result();
    if (in.has_appearance_info()) {
        // Entries are added in wire order, and ids are copied without a presence test, so an unset
        // id arrives as its schema default.
        for (const wire::BrandingVB &vb : in.appearance_info().vbs()) {
            KRCSessionBrandingVB item;
            item.fileID = vb.file_id();
            item.vbID = vb.vb_id();
            record.vbs.push_back(std::move(item));
        }
        // Makes colors optional in two ways: an absent color, or one that lacks a channel, leaves
        // the target at its default, and the name tag is kept all the same. A tag with red and
        // green but no blue in its background loses that color alone.
        const auto color = [this](bool present, const wire::ProtoColor &wireColor, KRCProtoColor &target) {
            if (!present) return;
            KRCProtoColor scratch;
            if (ParseProtoColor(wireColor, scratch)) target = scratch;
        };
        for (const wire::BrandingNameTag &tag : in.appearance_info().name_tags()) {
            KRCSessionBrandingNameTag item;
            item.nameTagID = tag.name_tag_id();
            item.name = tag.name();
            color(tag.has_bg_color(), tag.bg_color(), item.bgColor);
            color(tag.has_text_color(), tag.text_color(), item.textColor);
            color(tag.has_accent_color(), tag.accent_color(), item.accentColor);
            record.nameTags.push_back(std::move(item));
        }
    }
    // Checked like the action: 0 to 2 are stored, and another number is logged without stopping
    // the notice.
    if (in.has_my_vb_support_status()) {
        const int status = in.my_vb_support_status();
        if (status >= 0 && status <= 2)
            record.myVbSupportStatus = status;
        else
            KRC_LOG(3) << "unknown sessionBrandingNot vb status = " << status;
    }
    // The -1 stands in for the result in this log line alone; the record is not changed by it.
    KRC_LOG(2) << "parsing krcSessionBrandingNot, action = " << record.action
               << ", result = " << (record.result ? record.result.Get() : -1) << ", vbs = " << record.vbs.size()
               << ", nameTags = " << record.nameTags.size() << ", myVbSupportStatus = " << record.myVbSupportStatus;
    ParseDone(KRCMeetingEventSessionBranding, "KRCMeetingEventSessionBranding", KRCRoomMessageTypeNotification,
              std::move(record));
    return 1;
}

// Fills info step by step and stops at the first required field that is missing, so on a 0 answer
// info may be partly written and must not be used. The sole caller here passes a field of a local
// record and drops it on failure.
int KRCParserWebinar::ParseBackstageInfo(const wire::BackStageInfo &in, KRCBackstageInfo &info) const {
    if (!KRC_REQUIRE(in, show_welcome_guide, info.showWelcomeGuide, "show_welcome_guide is absent")) return 0;
    if (!in.has_status()) {
        KRC_LOG(3) << "status is absent ";
        return 0;
    }
    // The range is checked before the cast so that no number outside 0 to 5 enters the enum. A
    // status of 6 is logged and leaves info.status as the caller passed it, and the test below
    // then judges that older value.
    if (in.status() >= 0 && in.status() <= 5)
        info.status = KRCBackstageStatus(in.status());
    else
        KRC_LOG(3) << "unknown status = " << in.status();
    // Unlike most unknown values in this file, an unknown status rejects the whole backstage info,
    // and with it the notice.
    if (info.status == KRCBackstageStatusUnknown) {
        KRC_LOG(3) << "receive a unknown backstage status, drop it";
        return 0;
    }
    if (!KRC_REQUIRE(in, webinar_volume, info.webinarVolume, "webinar_volume is absent")) return 0;
    if (!KRC_REQUIRE(in, is_showing_webinar_live_feed, info.isShowingWebinarLiveFeed,
                     "is_showing_webinar_live_feed is absent"))
        return 0;
    if (!KRC_REQUIRE(in, can_switch_between_backstage_content_and_live_feed,
                     info.canSwitchBetweenBackstageContentAndLiveFeed,
                     "can_switch_between_backstage_content_and_live_feedis absent"))
        return 0;
    if (!KRC_REQUIRE(in, can_panelist_move_between_webinar_and_backstage,
                     info.canPanelistMoveBetweenWebinarAndBackstage,
                     "can_panelist_move_between_webinar_and_backstage absent"))
        return 0;
    if (!KRC_REQUIRE(in, show_video_preview, info.showVideoPreview, "show_video_preview absent")) return 0;
    if (!in.has_video_preview_info()) {
        KRC_LOG(3) << "video_preview_info is absent ";
        return 0;
    }
    // The preview info is the last required part, so its converter's result decides the answer for
    // the whole info.
    return ParseNewJoinFlowInfo(in.video_preview_info(), info.videoPreviewInfo) ? 1 : 0;
}

int KRCParserWebinar::ParseBackstageNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_backstage()) {
        KRC_LOG(3) << "backstage is absent ";
        return 0;
    }
    const wire::BackStageNOT &in = notification.backstage();
    if (!in.has_backstage_info()) {
        KRC_LOG(3) << "backstage_info is absent ";
        return 0;
    }
    KRCBackstageNot record;
    // The backstage info is required, even in a notice that also carries an error.
    if (!ParseBackstageInfo(in.backstage_info(), record.backstageInfo)) return 0;
    if (in.has_error_type()) {
        // An error type outside 0 to 4 is logged and the default stays, so an unknown error does
        // not hold back the backstage state that came with it.
        if (in.error_type() >= 0 && in.error_type() <= 4)
            record.errorType = KRCBackstageErrorType(in.error_type());
        else
            KRC_LOG(3) << "unknown errorType = " << in.error_type();
    }
    // Taken over independently of the error type: a code is kept even if the type was absent or
    // unknown.
    if (in.has_error_code()) record.errorCode = in.error_code();
    KRC_LOG(2) << "Parse BackstageNotification Done : " << record;
    ParseDone(KRCMeetingEventBackstage, "KRCMeetingEventBackstage", KRCRoomMessageTypeNotification, record);
    return 1;
}

// Leaves the checks to the shared helper and passes its answer on. The event is the same one
// ParseListBackstageParticipants posts, where the message type is response.
int KRCParserWebinar::ParseListBackstageParticipantsNotification(
    const wire::MeetingNotificationProto &notification) const {
    return ParseListCountNotice(*this, "ParseListBackstageParticipantsNotification", notification,
                                KRCMeetingEventListBackstageParticipants);
}

// Reads the general participant-list response, so it must be called only for an answer to a
// backstage list request; nothing in the message is checked to confirm that.
int KRCParserWebinar::ParseListBackstageParticipants(const wire::MeetingResponseProto &response) const {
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
    // Marks each converted participant as being backstage, whatever the conversion left in that
    // field, because this handler treats the whole list as the backstage one.
    for (KRCParticipant &p : info.participantList)
        p.isInGreenRoom = 1;
    // Checked after the conversion, but info is still local, so a missing total or start index
    // just discards the converted list.
    if (!list.has_total_user_count()) {
        KRC_LOG(3) << "total_user_count is absent ";
        return 0;
    }
    if (!list.has_start_index()) {
        KRC_LOG(3) << "user_start_index is absent ";
        return 0;
    }
    info.totalOfParticipants = list.total_user_count();
    info.index = list.start_index();
    KRC_LOG(2) << "parsing ListBackstageParticipants Response Done, participantsInfo : " << info;
    ParseDone(KRCMeetingEventListBackstageParticipants, "KRCMeetingEventListBackstageParticipants",
              KRCRoomMessageTypeResponse, std::move(info));
    return 1;
}

// Takes the general batch of user changes and posts it under the backstage event, which is how
// receivers tell these changes from those of other users.
int KRCParserWebinar::ParseBackstageUserChangedNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_on_batch_user_changed()) {
        KRC_LOG(3) << "onBatchUserChanged is absent ";
        return 0;
    }
    const wire::OnBatchUserChangedNOT &batch = notification.on_batch_user_changed();
    KRCMTBatchUserChangedNot record;
    // The helper gets this parser, the texts for its log lines and the record to fill. If it
    // answers false, the whole batch is dropped and no partial set of changes is posted.
    if (!ParseUserChanges(*this, batch,
                          {"ParseBackstageUserChangedNotification", "Backstage", "MeetingUserItem is absent at index ",
                           "OnUserChangedNOT_UserAction is absent at index ", true},
                          record))
        return 0;
    ParseDone(KRCMeetingEventBackstageUserChange, "KRCMeetingEventBackstageUserChange", KRCRoomMessageTypeNotification,
              std::move(record));
    return 1;
}

int KRCParserWebinar::ParseProductionStudioNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_production_studio()) {
        KRC_LOG(3) << "production_studio is absent ";
        return 0;
    }
    // Tested separately from the message itself, so that a notice without the flag is not passed
    // on as "not publishing".
    if (!notification.production_studio().has_is_producer_publishing()) {
        KRC_LOG(3) << "is_producer_publishing is absent ";
        return 0;
    }
    KRCProductionStudioNOT record;
    record.isProducerPublishing = notification.production_studio().is_producer_publishing();
    KRC_LOG(2) << "parsing ProductionStudioNOT, isProducerPublishing " << record.isProducerPublishing;
    ParseDone(KRCMeetingEventProductionStudio, "KRCMeetingEventProductionStudio", KRCRoomMessageTypeNotification,
              record);
    return 1;
}

} // namespace KRC
