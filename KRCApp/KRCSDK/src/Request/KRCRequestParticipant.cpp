#include "Request/KRCRequestParticipant.h"

#include <cstdio>
#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using M = pb::MeetingRequestProto;

namespace {

const char *Word(int flag, const char *yes, const char *no) { return flag ? yes : no; }

} // namespace

bool KRCRequestParticipant::ListParticipants(int index, int count, int forLeftParticipants) {
    const bool paged = index >= 0 && count >= 0;
    if (logging::IsLevelOn(2)) {
        char range[64] = "";
        if (paged) std::snprintf(range, sizeof range, ", index = %d, count = %d", index, count);
        KRC_LOG(2) << "making request - listParticipants" << range
                   << ", forLeftParticipants = " << Word(forLeftParticipants, "true", "false") << " ";
    }
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_LIST_PARTICIPANTS);
    pb::ListMeetingParticipantREQ *req = meeting->mutable_list_meeting_participant();
    if (!req) return false;
    if (paged) {
        req->set_user_start_index(index);
        req->set_user_count(count);
        req->set_for_left_participants(forLeftParticipants != 0);
    }
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::AssignHost(int userId) {
    KRC_LOG(2) << "making request - changeHost, userId = " << userId << " ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_CHANGE_HOST);
    pb::ChangeUserHostREQ *req = meeting->mutable_change_host();
    if (!req) return false;
    req->set_user_id(userId);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::ExpelUser(int userId) {
    KRC_LOG(2) << "making request - expelUser = " << userId << " ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_EXPEL_USER);
    pb::ExpelConfUserREQ *req = meeting->mutable_expel_user();
    if (!req) return false;
    req->set_user_id(userId);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::ExpelUsers(const std::vector<int> &userIds) {
    KRC_LOG(2) << "making request - expelUsers, count = " << userIds.size() << " ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_EXPEL_USER);
    pb::ExpelConfUserREQ *req = meeting->mutable_expel_user();
    if (!req) return false;
    for (int id : userIds)
        req->add_user_ids(id);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::UpdateUserInfo(const std::vector<int> &userIds) {
    KRC_LOG(2) << "making request - updateUserInfo ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_FETCH_USER_INFO);
    pb::FetchUserInfoREQ *req = meeting->mutable_user_info();
    if (!req) return false;
    for (int id : userIds)
        req->add_user_ids(id);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::ClaimHost(const Pmx::CStringT<char> &hostKey) {
    KRC_LOG(2) << "making request - claimHost, key length = " << hostKey.length() << " ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_CLAIM_HOST);
    pb::ClaimHostREQ *req = meeting->mutable_claim_host();
    if (!req) return false;
    req->set_host_key(hostKey.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::RaiseHand(int userId, int raise) {
    if (logging::IsLevelOn(2)) {
        const std::string target = userId == -2   ? "all attendees"
                                   : userId == -1 ? "all"
                                   : userId == 0  ? "my"
                                                  : std::to_string(userId);
        KRC_LOG(2) << "making request - " << Word(raise, "raise ", "lower ") << target << " hand ";
    }
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_RAISE_HAND);
    pb::RaiseHandREQ *req = meeting->mutable_raise_hand();
    if (!req) return false;
    req->set_user_id(userId);
    req->set_raise(raise != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::AllowWebinarAttendeeRaiseHand(int allow) {
    KRC_LOG(2) << "making request - " << Word(allow, "allow", "disallow") << " attendee raise hand ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_ALLOW_RAISE_HAND_FOR_ATTENDEE);
    pb::AllowRaiseHandForAttendeeREQ *req = meeting->mutable_allow_attendees_raise_hand();
    if (!req) return false;
    req->set_allow(allow != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::AssignCohost(int userId, int assign) {
    KRC_LOG(2) << "making request - " << Word(assign, "assign", "unassign") << " cohost " << userId << " ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_ASSIGN_COHOST);
    pb::AssignCohostREQ *req = meeting->mutable_assign_cohost();
    if (!req) return false;
    req->set_user_id(userId);
    req->set_assign(assign != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::EnableAttendeesRenameThemselves(int enable) {
    KRC_LOG(2) << "making request - " << Word(enable, "enable", "disable") << " attendees rename themselves ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_ALLOW_ATTENDEES_RENAME_THEMSELVES);
    pb::AllowAttendeesRenameThemselvesREQ *req = meeting->mutable_allow_attendees_rename_themselves();
    if (!req) return false;
    req->set_enable(enable != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::RenameUser(int userId, const Pmx::CStringT<char> &name) {
    KRC_LOG(2) << "making request - rename user " << userId << " name length = " << name.length() << " ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_RENAME_PARTICIPANT);
    pb::RenameParticipantREQ *req = meeting->mutable_rename_participant();
    if (!req) return false;
    req->set_user_name(name.str());
    req->set_user_id(userId);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::EnableAttendeesAnnotate(int enable) {
    KRC_LOG(2) << "making request - " << Word(enable, "enable", "disable") << " attendees annotate my share ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_ALLOW_ATTENDEES_ANNOTATE);
    pb::AllowAttendeesAnnotateREQ *req = meeting->mutable_allow_attendees_annotate();
    if (!req) return false;
    req->set_is_allow(enable != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::ReportIssue(const std::vector<int> &userIds, int type, const Pmx::CStringT<char> &email) {
    KRC_LOG(2) << "making request - reportIssue, " << userIds.size() << " users, type: " << type << ", email: "
               << "***** ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_REPORT_ISSUE);
    pb::ReportIssueREQ *req = meeting->mutable_report_issue();
    if (!req) return false;
    for (int id : userIds)
        req->add_user_ids(id);
    req->set_issue_type(type);
    if (!email.empty()) req->set_email_address(email.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::HideProfilePictures(int hide) {
    KRC_LOG(2) << "making request - " << Word(hide, "hide", "show") << " profile pictures ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_HIDE_PROFILE_PICTURES);
    pb::HideProfilePicturesREQ *req = meeting->mutable_hide_profile_pictures();
    if (!req) return false;
    req->set_hide(hide != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestParticipant::SuspendParticipantsActivities(int suspend) {
    KRC_LOG(2) << "making request - " << Word(suspend, "suspend", "resume") << " participants activities ";
    pb::KaloPresenceMessage message;
    M *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(M::MT_SUSPEND_PARTICIPANT_ACTIVITIES);
    pb::SuspendParticipantActivitiesREQ *req = meeting->mutable_suspend_participant_activities();
    if (!req) return false;
    req->set_suspend(suspend != 0);
    return EncodeAndPassMessage(message) != 0;
}

} // namespace KRC
