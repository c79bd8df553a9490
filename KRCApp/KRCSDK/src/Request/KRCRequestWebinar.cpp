#include "Request/KRCRequestWebinar.h"

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {
const char *WebinarTrueFalse(int flag) { return flag ? "true" : "false"; }

KRCBackstageReq BackstageAction(int action) {
    KRCBackstageReq req;
    req.action = action;
    return req;
}
} // namespace

bool KRCRequestWebinar::MakeBackstageRequest(const KRCBackstageReq &req) {
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_BACKSTAGE);
    pb::BackStageREQ *out = meeting->mutable_backstage();
    if (req.action < 0 || req.action > 9) {
        KRC_LOG_OBJ(3, this, "MakeBackstageRequest") << "unknown action = " << req.action << " ";
        return EncodeAndPassMessage(message) != 0;
    }
    out->set_action(static_cast<pb::BackStageREQ::Action>(req.action));
    switch (req.action) {
    case pb::BackStageREQ::SHOW_VIDEO_PREVIEW:
        out->set_show_video_preview(req.showVideoPreview != 0);
        break;
    case pb::BackStageREQ::SET_WEBINAR_VOLUME:
        out->set_webinar_volume(req.webinarVolume);
        break;
    case pb::BackStageREQ::MOVE_TO_WEBINAR:
    case pb::BackStageREQ::MOVE_TO_BACKSTAGE:
        if (req.userIds.empty()) {
            out->set_move_all(req.moveAll != 0);
            out->set_move_all_flag(req.includeSelf != 0);
        } else {
            for (int id : req.userIds)
                out->add_user_ids(id);
        }
        break;
    case pb::BackStageREQ::SWITCH_WEBINAR_LIVE_FEED:
        out->set_switch_live_feed(req.showWebinarLiveFeed != 0);
        break;
    case pb::BackStageREQ::ALLOW_MOVE_BETWEEN_WEBINAR_AND_BACKSTAGE:
        out->set_allow_move_between_webinar_and_backstage(req.allowMove != 0);
        break;
    default:
        break;
    }
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinar::HideWelcomeGuide() {
    KRC_LOG(2) << "making request - HideWelcomeGuide ";
    return MakeBackstageRequest(BackstageAction(pb::BackStageREQ::HIDE_WELCOME_GUIDE));
}

bool KRCRequestWebinar::ShowVideoPreview(int show) {
    KRC_LOG(2) << "making request - ShowVideoPreview : showVideoPreview = " << WebinarTrueFalse(show) << " ";
    KRCBackstageReq req = BackstageAction(pb::BackStageREQ::SHOW_VIDEO_PREVIEW);
    req.showVideoPreview = show;
    return MakeBackstageRequest(req);
}

bool KRCRequestWebinar::GoToWebinar() {
    KRC_LOG(2) << "making request - GoToWebinar ";
    return MakeBackstageRequest(BackstageAction(pb::BackStageREQ::GO_TO_WEBINAR));
}

bool KRCRequestWebinar::GoToBackstage() {
    KRC_LOG(2) << "making request - GoToBackstage ";
    return MakeBackstageRequest(BackstageAction(pb::BackStageREQ::GO_TO_BACKSTAGE));
}

bool KRCRequestWebinar::SetWebinarVolume(float volume) {
    KRC_LOG(2) << "making request - SetWebinarVolume : webinarVolume = " << volume << " ";
    KRCBackstageReq req = BackstageAction(pb::BackStageREQ::SET_WEBINAR_VOLUME);
    req.webinarVolume = volume;
    return MakeBackstageRequest(req);
}

bool KRCRequestWebinar::MoveToWebinar(const std::vector<int> &userIds) {
    KRC_LOG(2) << "making request - MoveSelectedToWebinar, selected user count = " << userIds.size() << " ";
    KRCBackstageReq req = BackstageAction(pb::BackStageREQ::MOVE_TO_WEBINAR);
    req.userIds = userIds;
    return MakeBackstageRequest(req);
}

bool KRCRequestWebinar::MoveToBackstage(const std::vector<int> &userIds) {
    KRC_LOG(2) << "making request - MoveSelectedToBackstage, selected user count = " << userIds.size() << " ";
    KRCBackstageReq req = BackstageAction(pb::BackStageREQ::MOVE_TO_BACKSTAGE);
    req.userIds = userIds;
    return MakeBackstageRequest(req);
}

bool KRCRequestWebinar::MoveAllToWebinar(int includeSelf) {
    KRC_LOG(2) << "making request - MoveAllToWebinar, includeSelf = " << WebinarTrueFalse(includeSelf) << " ";
    KRCBackstageReq req = BackstageAction(pb::BackStageREQ::MOVE_TO_WEBINAR);
    req.moveAll = 1;
    req.includeSelf = includeSelf;
    return MakeBackstageRequest(req);
}

bool KRCRequestWebinar::MoveAllToBackstage(int includeSelf) {
    KRC_LOG(2) << "making request - MoveAllToBackstage, includeSelf = " << WebinarTrueFalse(includeSelf) << " ";
    KRCBackstageReq req = BackstageAction(pb::BackStageREQ::MOVE_TO_BACKSTAGE);
    req.moveAll = 1;
    req.includeSelf = includeSelf;
    return MakeBackstageRequest(req);
}

bool KRCRequestWebinar::EndWebinarForAttendees() {
    KRC_LOG(2) << "making request - EndWebinarForAttendees ";
    return MakeBackstageRequest(BackstageAction(pb::BackStageREQ::END_WEBINAR_FOR_ATTENDEES));
}

bool KRCRequestWebinar::SwitchWebinarLiveFeed(int show) {
    KRC_LOG(2) << "making request - SwitchWebinarLiveFeed : showWebinarLiveFeed = " << WebinarTrueFalse(show) << " ";
    KRCBackstageReq req = BackstageAction(pb::BackStageREQ::SWITCH_WEBINAR_LIVE_FEED);
    req.showWebinarLiveFeed = show;
    return MakeBackstageRequest(req);
}

bool KRCRequestWebinar::AllowMoveBetweenWebinarAndBackstage(int allow) {
    KRC_LOG(2) << "making request - AllowMoveBetweenWebinarAndBackstage : allowMove = " << WebinarTrueFalse(allow)
               << " ";
    KRCBackstageReq req = BackstageAction(pb::BackStageREQ::ALLOW_MOVE_BETWEEN_WEBINAR_AND_BACKSTAGE);
    req.allowMove = allow;
    return MakeBackstageRequest(req);
}

bool KRCRequestWebinar::StartWebinarFromPracticeSession() {
    KRC_LOG(2) << "making request - start webinar from practice session ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_WEBINAR_PRACTICE_SESSION);
    meeting->mutable_webinar_practice_session()->set_start_webinar(true);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinar::ListWebinarAttendees(const Pmx::CStringT<char> *keywords, int index, int count,
                                             int unencrypted) {
    KRC_LOG(2) << "making request - listAttendees" << (unencrypted ? " for unencrypted attendees" : "")
               << ", keywords length = " << (keywords ? keywords->length() : 0) << ", index = " << index
               << ", count = " << count << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_DYNAMIC_WEBINAR_ATTENDEE_LIST);
    pb::DynamicWebinarAttendeeListREQ *out = meeting->mutable_dynamic_webinar_atteendee_list();
    if (keywords) out->set_search_filter(keywords->str());
    out->set_list_type(unencrypted ? pb::DynamicWebinarAttendeeListREQ::UNENCRYPTED_ATTENDEE_LIST
                                   : pb::DynamicWebinarAttendeeListREQ::ATTENDEE_LIST);
    out->set_user_start_index(index);
    out->set_user_count(count);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinar::ChangeWebinarRole(int userId, int toPanelist, int enterBackstage) {
    KRC_LOG(2) << "making request - changeWebinarRole, for user = " << userId << ", change to "
               << (toPanelist ? "panelist" : "attendee")
               << (toPanelist && enterBackstage ? ", enter backstage automatically" : "") << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_WEBINAR_ATTENDEE_CONTROL);
    pb::WebinarAttendeeControlREQ *out = meeting->mutable_webinar_attendee_control();
    out->set_action_type(pb::WebinarAttendeeControlREQ::CHANGE_ROLE_IN_WEBINAR);
    out->set_user_id(userId);
    out->set_to_panelist(toPanelist != 0);
    out->set_enter_backstage_automatically(enterBackstage != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinar::AllowWebinarAttendeeTalk(int allow, int userId) {
    KRC_LOG(2) << "making request - " << (allow ? "allow to talk" : "disable") << "AttendeeTalk, for user = " << userId
               << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_WEBINAR_ATTENDEE_CONTROL);
    pb::WebinarAttendeeControlREQ *out = meeting->mutable_webinar_attendee_control();
    out->set_action_type(pb::WebinarAttendeeControlREQ::ALLOW_ATTENDEE_TO_TALK);
    out->set_user_id(userId);
    out->set_allow_to_talk(allow != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinar::AllowWebinarAttendeeViewParticipantCount(int allow) {
    KRC_LOG(2) << "making request - " << (allow ? "allow" : "disable") << " webinar attendee view participant count ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_ALLOW_ATTENDEES_VIEW_PARTICIPANT_COUNT);
    meeting->mutable_allow_attendees_view_participant_count()->set_allow(allow != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinar::GetSessionBrandingAppearanceInfo() {
    KRC_LOG(2) << "making request - GetSessionBrandingAppearanceInfo ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_SESSION_BRANDING);
    meeting->mutable_session_branding()->set_action(pb::SessionBrandingREQ::GET_APPEARANCE_INFO);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinar::SetSessionBrandingAppearanceInfo(const Pmx::CStringT<char> &userGuid,
                                                         const Pmx::CStringT<char> &vbId,
                                                         const KRCMeetingUserNameTag &nameTag) {
    KRC_LOG(2) << "making request - SetSessionBrandingAppearanceInfo ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_SESSION_BRANDING);
    pb::SessionBrandingREQ *out = meeting->mutable_session_branding();
    out->set_action(pb::SessionBrandingREQ::SET_APPEARANCE_INFO);
    pb::SessionBrandingAppearanceConfig *config = out->mutable_appearance_config();
    config->set_user_guid(userGuid.str());
    config->set_vb_id(vbId.str());
    pb::MeetingUserNameTag *tag = config->mutable_name_tag();
    tag->set_name_tag_id(nameTag.nameTagID.str());
    tag->set_name(nameTag.name.str());
    tag->set_description(nameTag.description.str());
    tag->set_pronouns(nameTag.pronouns.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinar::ListBackStargeParticipants(int index, int count) {
    KRC_LOG(2) << "making request - listBackstageParticipants, index = " << index << ", count = " << count << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_LIST_BACKSTAGE_PARTICIPANTS);
    pb::ListMeetingParticipantREQ *out = meeting->mutable_list_meeting_participant();
    if (index >= 0 && count >= 0) {
        out->set_user_start_index(index);
        out->set_user_count(count);
    }
    return EncodeAndPassMessage(message) != 0;
}

} // namespace KRC
