#include "Request/KRCRequestParticipant.h"

#include <cstdio>
#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using M = pb::MeetingRequestProto;

namespace {

// Builds one meeting request of the event, lets fill set its sub-message and hands it to the room.
template <typename Fill>
bool Send(const KRCRequest &request, M::MeetingEvent event, Fill fill,
          int (KRCRequest::*pass)(const pb::KaloPresenceMessage &) const) {
    pb::KaloPresenceMessage message;
    M *req = request.MakeMeetingRequestFromMessage(message);
    if (!req) return false;
    req->set_type(event);
    fill(*req);
    return (request.*pass)(message);
}

const char *Word(int flag, const char *yes, const char *no) { return flag ? yes : no; }

} // namespace

#define KRC_PARTICIPANT_SEND(event, fill) Send(*this, M::event, fill, &KRCRequestParticipant::EncodeAndPassMessage)

bool KRCRequestParticipant::ListParticipants(int index, int count, int forLeftParticipants) {
    const bool paged = index >= 0 && count >= 0;
    if (logging::IsLevelOn(2)) {
        char range[64] = "";
        if (paged) std::snprintf(range, sizeof range, ", index = %d, count = %d", index, count);
        KRC_LOG(2) << "making request - listParticipants" << range
                   << ", forLeftParticipants = " << Word(forLeftParticipants, "true", "false") << " ";
    }
    return KRC_PARTICIPANT_SEND(MT_LIST_PARTICIPANTS, [&](M &r) {
        pb::ListMeetingParticipantREQ *list = r.mutable_list_meeting_participant();
        if (!paged) return;
        list->set_user_start_index(index);
        list->set_user_count(count);
        list->set_for_left_participants(forLeftParticipants != 0);
    });
}

bool KRCRequestParticipant::AssignHost(int userId) {
    KRC_LOG(2) << "making request - changeHost, userId = " << userId << " ";
    return KRC_PARTICIPANT_SEND(MT_CHANGE_HOST, [&](M &r) { r.mutable_change_host()->set_user_id(userId); });
}

bool KRCRequestParticipant::ExpelUser(int userId) {
    KRC_LOG(2) << "making request - expelUser = " << userId << " ";
    return KRC_PARTICIPANT_SEND(MT_EXPEL_USER, [&](M &r) { r.mutable_expel_user()->set_user_id(userId); });
}

bool KRCRequestParticipant::ExpelUsers(const std::vector<int> &userIds) {
    KRC_LOG(2) << "making request - expelUsers, count = " << userIds.size() << " ";
    return KRC_PARTICIPANT_SEND(MT_EXPEL_USER, [&](M &r) {
        pb::ExpelConfUserREQ *expel = r.mutable_expel_user();
        for (int id : userIds)
            expel->add_user_ids(id);
    });
}

bool KRCRequestParticipant::UpdateUserInfo(const std::vector<int> &userIds) {
    KRC_LOG(2) << "making request - updateUserInfo ";
    return KRC_PARTICIPANT_SEND(MT_FETCH_USER_INFO, [&](M &r) {
        pb::FetchUserInfoREQ *info = r.mutable_user_info();
        for (int id : userIds)
            info->add_user_ids(id);
    });
}

bool KRCRequestParticipant::ClaimHost(const Pmx::CStringT<char> &hostKey) {
    KRC_LOG(2) << "making request - claimHost, key length = " << hostKey.length() << " ";
    return KRC_PARTICIPANT_SEND(MT_CLAIM_HOST, [&](M &r) { r.mutable_claim_host()->set_host_key(hostKey.str()); });
}

bool KRCRequestParticipant::RaiseHand(int userId, int raise) {
    if (logging::IsLevelOn(2)) {
        const std::string target = userId == -2   ? "all attendees"
                                   : userId == -1 ? "all"
                                   : userId == 0  ? "my"
                                                  : std::to_string(userId);
        KRC_LOG(2) << "making request - " << Word(raise, "raise ", "lower ") << target << " hand ";
    }
    return KRC_PARTICIPANT_SEND(MT_RAISE_HAND, [&](M &r) {
        r.mutable_raise_hand()->set_user_id(userId);
        r.mutable_raise_hand()->set_raise(raise != 0);
    });
}

bool KRCRequestParticipant::AllowWebinarAttendeeRaiseHand(int allow) {
    KRC_LOG(2) << "making request - " << Word(allow, "allow", "disallow") << " attendee raise hand ";
    return KRC_PARTICIPANT_SEND(MT_ALLOW_RAISE_HAND_FOR_ATTENDEE,
                                [&](M &r) { r.mutable_allow_attendees_raise_hand()->set_allow(allow != 0); });
}

bool KRCRequestParticipant::AssignCohost(int userId, int assign) {
    KRC_LOG(2) << "making request - " << Word(assign, "assign", "unassign") << " cohost " << userId << " ";
    return KRC_PARTICIPANT_SEND(MT_ASSIGN_COHOST, [&](M &r) {
        r.mutable_assign_cohost()->set_user_id(userId);
        r.mutable_assign_cohost()->set_assign(assign != 0);
    });
}

bool KRCRequestParticipant::EnableAttendeesRenameThemselves(int enable) {
    KRC_LOG(2) << "making request - " << Word(enable, "enable", "disable") << " attendees rename themselves ";
    return KRC_PARTICIPANT_SEND(MT_ALLOW_ATTENDEES_RENAME_THEMSELVES,
                                [&](M &r) { r.mutable_allow_attendees_rename_themselves()->set_enable(enable != 0); });
}

bool KRCRequestParticipant::RenameUser(int userId, const Pmx::CStringT<char> &name) {
    KRC_LOG(2) << "making request - rename user " << userId << " name length = " << name.length() << " ";
    return KRC_PARTICIPANT_SEND(MT_RENAME_PARTICIPANT, [&](M &r) {
        r.mutable_rename_participant()->set_user_name(name.str());
        r.mutable_rename_participant()->set_user_id(userId);
    });
}

bool KRCRequestParticipant::EnableAttendeesAnnotate(int enable) {
    KRC_LOG(2) << "making request - " << Word(enable, "enable", "disable") << " attendees annotate my share ";
    return KRC_PARTICIPANT_SEND(MT_ALLOW_ATTENDEES_ANNOTATE,
                                [&](M &r) { r.mutable_allow_attendees_annotate()->set_is_allow(enable != 0); });
}

bool KRCRequestParticipant::ReportIssue(const std::vector<int> &userIds, int type, const Pmx::CStringT<char> &email) {
    KRC_LOG(2) << "making request - reportIssue, " << userIds.size() << " users, type: " << type << ", email: "
               << "***** ";
    return KRC_PARTICIPANT_SEND(MT_REPORT_ISSUE, [&](M &r) {
        pb::ReportIssueREQ *report = r.mutable_report_issue();
        for (int id : userIds)
            report->add_user_ids(id);
        report->set_issue_type(type);
        if (!email.empty()) report->set_email_address(email.str());
    });
}

bool KRCRequestParticipant::HideProfilePictures(int hide) {
    KRC_LOG(2) << "making request - " << Word(hide, "hide", "show") << " profile pictures ";
    return KRC_PARTICIPANT_SEND(MT_HIDE_PROFILE_PICTURES,
                                [&](M &r) { r.mutable_hide_profile_pictures()->set_hide(hide != 0); });
}

bool KRCRequestParticipant::SuspendParticipantsActivities(int suspend) {
    KRC_LOG(2) << "making request - " << Word(suspend, "suspend", "resume") << " participants activities ";
    return KRC_PARTICIPANT_SEND(MT_SUSPEND_PARTICIPANT_ACTIVITIES,
                                [&](M &r) { r.mutable_suspend_participant_activities()->set_suspend(suspend != 0); });
}

#undef KRC_PARTICIPANT_SEND

} // namespace KRC
