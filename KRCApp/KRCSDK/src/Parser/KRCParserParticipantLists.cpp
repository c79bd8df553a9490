/*
 * Turns the participant parts of meeting responses and notifications into KRC records and posts
 * them to the room's observers. Each handler first checks that the protobuf fields it needs are
 * present, then fills a record and posts it, returning 1; a missing field ends it with 0 and
 * nothing posted. List pages are the special case: their array of records is taken from a
 * per-thread store, sent through the message and put back once the observers have run. The
 * converter for the meeting snapshot shares the appending code with the list handlers but fills
 * the caller's record and posts nothing.
 */
#include "Parser/KRCParserParticipant.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCRecordDump.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"

namespace KRC {

namespace {

// The records of the thread's last posted page of the room's list, kept so that the next page's are put in the memory
// the last ones had (the records themselves are made anew, each by the one participant converter): a meeting's load
// of hundreds of pages then does not allocate and let go a page's array of records for every page. The thread's, not
// a room's (see KeptChanges in KRCParserParticipant.cpp); a page posted from inside the handling of another makes its
// records anew. A page may hold up to kPageEntriesDecoded records; no more than a page asked for is kept for the next
// (KeepPage).
std::vector<KRCParticipant> &KeptPage() {
    // Each thread gets its own vector at its first call here, so no lock is needed. The reference
    // lets one caller move the array out and another move one back in; between the two the store
    // has nothing to offer, which is the state a nested page finds.
    thread_local std::vector<KRCParticipant> kept;
    return kept;
}

// Takes the page over by rvalue, so the caller's vector must not be read afterwards. A page of
// exactly kParticipantPageSize records is stored whole; one record more and the page is trimmed
// first.
void KeepPage(std::vector<KRCParticipant> &&page) {
    if (page.size() > static_cast<size_t>(kParticipantPageSize)) {
        page.resize(kParticipantPageSize);
        // resize destroys the surplus records but leaves the capacity as it was. Without this
        // request the thread would hold on to the array of the largest page it has met.
        page.shrink_to_fit();
    }
    // Replaces whatever a page handled in the meantime has stored here; that older array is
    // released.
    KeptPage() = std::move(page);
}

} // namespace

// The page is built in a local record, so a list without its total count or start index is dropped
// whole. The array borrowed from the store goes with it, and the next page on this thread
// allocates a new one.
int KRCParserParticipant::ParseListParticipants(const wire::MeetingResponseProto &response) const {
    if (!response.has_list_meeting_participant()) {
        KRC_LINE(3) << "ListMeetingParticipantRES does not present";
        return 0;
    }
    const wire::ListMeetingParticipantRES &res = response.list_meeting_participant();
    if (!res.has_list()) {
        KRC_LINE(3) << "participants does not present";
        return 0;
    }
    KRCListParticipantsRes record;
    // An absent flag gives 0 whatever default the schema has; 1 needs a flag that is both present
    // and true.
    record.forLeftParticipants = res.has_for_left_participants() && res.for_left_participants() ? 1 : 0;
    const wire::MeetingParticipants &list = res.list();
    KRCParticipantsInfo &info = record.participantsInfo;
    // The vector arrives with the previous page's records still in it. Their number therefore goes
    // along as the third argument of the next call, which the other two calls of
    // AppendMeetingParticipants leave out; without it the old records could not be told from new
    // ones.
    info.participantList = std::move(KeptPage());
    AppendMeetingParticipants(list, info.participantList, info.participantList.size());
    if (!KRC_REQUIRE(list, total_user_count, info.totalOfParticipants, "total count of participants does not present"))
        return 0;
    if (!KRC_REQUIRE(list, start_index, info.index, "start index of participants does not present")) return 0;
    // A page of participants who left never carries the display counts.
    if (!record.forLeftParticipants && list.has_total_user_count_for_display())
        info.totalUserCountForDisplay = ParseUserCount(list.total_user_count_for_display());
    else
        KRC_LOG(2) << "total_user_count_for_display is absent ";
    KRC_LINE(2) << "parsing List" << (record.forLeftParticipants ? "Left" : "")
                << "MeetingParticipants Response, participantsInfo : " << info;
    // The message is a named local, not handed over through ParseDone as in the other handlers,
    // because the record has to be reached again after the post to recover its array.
    KRCRoomMessage<KRCListParticipantsRes> message(KRCMeetingEventListParticipants, KRCRoomMessageTypeResponse,
                                                   std::move(record));
    // Must come before KeepPage: moving the list out first would show the observers an empty page.
    PostRoomMessage(message);
    // Every observer has run: the page's records are kept for the next page.
    KeepPage(std::move(message.value.Get().participantsInfo.participantList));
    return 1;
}

// Reads the same list_meeting_participant field as ParseListParticipants, so the response itself
// does not tell the two apart; the caller decides by the handler it picks. Neither total count nor
// start index is asked for, and a present but empty list is still posted. The record's result and
// requestID keep their defaults of 0 and empty.
int KRCParserParticipant::ParseFetchUserInfo(const wire::MeetingResponseProto &response) const {
    if (!response.has_list_meeting_participant()) {
        KRC_LINE(3) << "FetchUserInfoRES does not present";
        return 0;
    }
    const wire::ListMeetingParticipantRES &res = response.list_meeting_participant();
    if (!res.has_list()) {
        KRC_LINE(3) << "participants does not present";
        return 0;
    }
    KRCFetchUserInfoRes record;
    AppendMeetingParticipants(res.list(), record.participantList);
    ParseDone(KRCMeetingEventFetchUserInfo, "KRCMeetingEventFetchUserInfo", KRCRoomMessageTypeResponse,
              std::move(record));
    return 1;
}

// Carries a count and no participants. It goes out under the same event as a list page, but as a
// notification and with a bare KRCParticipantsInfo in place of KRCListParticipantsRes, so an
// observer has to look at the message type before it reads the value. The empty participantList
// here does not mean an empty meeting.
int KRCParserParticipant::ParseListMeetingParticipantNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_list_meeting_participant()) {
        KRC_LOG(3) << "list meeting participant notification is absent ";
        return 0;
    }
    if (!notification.list_meeting_participant().has_user_count()) {
        KRC_LOG(3) << "user_count is absent ";
        return 0;
    }
    KRCParticipantsInfo info;
    info.totalOfParticipants = notification.list_meeting_participant().user_count();
    KRC_LINE(2) << "parsing ListMeetingParticipants Notification Done, totalOfParticipants = "
                << info.totalOfParticipants;
    ParseDone(KRCMeetingEventListParticipants, "KRCMeetingEventListParticipants", KRCRoomMessageTypeNotification,
              std::move(info));
    return 1;
}

int KRCParserParticipant::ParseOnHostChangedNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_on_host_changed()) {
        KRC_LOG(3) << "onHostChanged is absent ";
        return 0;
    }
    const wire::OnHostChangedNOT &in = notification.on_host_changed();
    if (!in.has_host_id()) {
        KRC_LOG(3) << "hostId is absent ";
        return 0;
    }
    // Logged before the second check on purpose of order only: a hostId line with no amIHost line
    // after it marks a notification that was dropped for want of am_i_host.
    KRC_LINE(2) << "parsing OnHostChangedNotification, hostId = " << in.host_id();
    if (!in.has_am_i_host()) return 0;
    KRCMTChangeHostNot record;
    record.hostId = in.host_id();
    record.amIHost = in.am_i_host() ? 1 : 0;
    KRC_LINE(2) << "parsing OnHostChangedNotification, amIHost = " << record.amIHost;
    ParseDone(KRCMeetingEventChangeHost, "KRCMeetingEventChangeHost", KRCRoomMessageTypeNotification, record);
    return 1;
}

int KRCParserParticipant::ParseClaimHostNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_claim_host()) {
        KRC_LOG(3) << "claim host notification is absent ";
        return 0;
    }
    if (!notification.claim_host().has_claim_host_result()) {
        KRC_LOG(3) << "claim_host_result is absent ";
        return 0;
    }
    const int wireResult = notification.claim_host().claim_host_result();
    // Mapped case by case instead of cast, so a number the enum does not list cannot reach the
    // observers: 0 gives Success, 1 gives InvalidHostKey, and 2, 7 or -1 all give UnknownError.
    const KRCClaimHostResult result = wireResult == 0   ? KRCClaimHostResultSuccess
                                      : wireResult == 1 ? KRCClaimHostResultInvalidHostKey
                                                        : KRCClaimHostResultUnknownError;
    KRC_LINE(2) << "parsing ClaimHostNotification, result = " << static_cast<int32_t>(result);
    ParseDone(KRCMeetingEventClaimHost, "KRCMeetingEventClaimHost", KRCRoomMessageTypeNotification, result);
    return 1;
}

// Presence and value are separate matters here: can_raise_hand set to false is news and is posted
// as 0, while an absent field posts nothing. The other on/off notifications below follow the same
// rule.
int KRCParserParticipant::ParseAllowRaiseHandForAttendeeNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_allow_raise_hand()) {
        KRC_LOG(3) << "allow raise hand notification is absent ";
        return 0;
    }
    if (!notification.allow_raise_hand().has_can_raise_hand()) {
        KRC_LOG(3) << "can_raise_hand is absent ";
        return 0;
    }
    const bool value = notification.allow_raise_hand().can_raise_hand();
    KRC_LINE(2) << "parsing AllowRaiseHandForAttendeeNOT, canRaiseHand = " << DumpBoolWord(value);
    ParseDone(KRCMeetingEventAllowRaiseHandForAttendee, "KRCMeetingEventAllowRaiseHandForAttendee",
              KRCRoomMessageTypeNotification, int(value ? 1 : 0));
    return 1;
}

int KRCParserParticipant::ParseAllowAttendeesRenameThemselvesNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_allow_attendees_rename_themselves()) {
        KRC_LOG(3) << "allow_attendees_rename_themselves is absent ";
        return 0;
    }
    if (!notification.allow_attendees_rename_themselves().has_is_enable()) {
        KRC_LOG(3) << "is_enable is absent ";
        return 0;
    }
    const bool value = notification.allow_attendees_rename_themselves().is_enable();
    KRC_LINE(2) << "parsing AllowAttendeesRenameThemselvesNOT, enabled = " << DumpBoolWord(value);
    // The payload is an explicit int of 0 or 1, as in the other on/off notifications, so that an
    // observer reads the same value type for each of them.
    ParseDone(KRCMeetingEventAllowAttendeesRenameThemselves, "KRCMeetingEventAllowAttendeesRenameThemselves",
              KRCRoomMessageTypeNotification, int(value ? 1 : 0));
    return 1;
}

int KRCParserParticipant::ParseAllowAttendeesAnnotateNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_allow_attendees_annotate()) {
        KRC_LOG(3) << "allow_attendees_annotate is absent ";
        return 0;
    }
    if (!notification.allow_attendees_annotate().has_attendees_annotation_info()) {
        KRC_LOG(3) << "attendees_annotation_info is absent ";
        return 0;
    }
    KRCSharingAnnotationInfo info;
    // The nested annotation info has its own required parts. When its converter returns 0, info
    // may be partly filled, so it is discarded and not posted.
    if (!ParseAttendeesAnnotationInfo(notification.allow_attendees_annotate().attendees_annotation_info(), info))
        return 0;
    ParseDone(KRCMeetingEventAllowAttendeesAnnotate, "KRCMeetingEventAllowAttendeesAnnotate",
              KRCRoomMessageTypeNotification, info);
    return 1;
}

int KRCParserParticipant::ParseHideProfilePicturesNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_hide_profile_pictures()) {
        KRC_LOG(3) << "hide_profile_pictures is absent ";
        return 0;
    }
    if (!notification.hide_profile_pictures().has_is_hide_profile_pictures()) {
        KRC_LOG(3) << "is_hide_profile_pictures is absent ";
        return 0;
    }
    // The sense is "hide": 1 tells the observers to hide the pictures, 0 to show them.
    const bool value = notification.hide_profile_pictures().is_hide_profile_pictures();
    KRC_LINE(2) << "parsing HideProfilePicturesNOT, " << (value ? "hide" : "show") << " profile pictures";
    ParseDone(KRCMeetingEventHideProfilePictures, "KRCMeetingEventHideProfilePictures", KRCRoomMessageTypeNotification,
              int(value ? 1 : 0));
    return 1;
}

int KRCParserParticipant::ParseRemoteAdminStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_remote_admin_status()) {
        KRC_LOG(3) << "remote_admin_status is absent ";
        return 0;
    }
    const wire::RemoteAdminStatusNOT &in = notification.remote_admin_status();
    if (!in.has_is_admin_exist()) {
        KRC_LOG(3) << "is_admin_exist is absent ";
        return 0;
    }
    KRCRemoteAdminStatus status;
    status.isAdminExist = in.is_admin_exist() ? 1 : 0;
    // The assistant flag is optional. When it is absent, the member keeps the default of
    // KRCRemoteAdminStatus and the status is posted all the same; only the admin flag is required.
    if (in.has_is_assistant_exist()) status.isAssistantExist = in.is_assistant_exist() ? 1 : 0;
    KRC_LINE(2) << "parsing RemoteAdminStatus, " << status;
    ParseDone(KRCMeetingEventRemoteAdminStatus, "KRCMeetingEventRemoteAdminStatus", KRCRoomMessageTypeNotification,
              status);
    return 1;
}

// The info belongs to the caller and is added to, not reset, so a second call with the same
// snapshot would list its participants twice. Its start index is left alone.
int KRCParserParticipant::ParseInitMeetingParticipants(const wire::MeetingParticipants &in,
                                                       KRCParticipantsInfo &info) const {
    // Runs before the count is checked, which is why the participants stay in info even when the
    // result is 0. Moving it below the check would change that.
    AppendMeetingParticipants(in, info.participantList);
    if (!KRC_REQUIRE(in, total_user_count, info.totalOfParticipants, "total count of participants is absent")) return 0;
    if (in.has_total_user_count_for_display())
        info.totalUserCountForDisplay = ParseUserCount(in.total_user_count_for_display());
    else
        KRC_LOG(2) << "total_user_count_for_display is absent ";
    KRC_LINE(2) << "parsing MeetingParticipants Done";
    return 1;
}

} // namespace KRC
