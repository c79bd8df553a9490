#include "Request/KRCRequestWebinarBO.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
KRCWebinarBOSessionReq WebinarBOSessionAction(KRCWebinarBOSessionAction action) {
    KRCWebinarBOSessionReq req;
    req.action = action;
    return req;
}
} // namespace

bool KRCRequestWebinarBO::MakeWebinarBOSessionReq(const KRCWebinarBOSessionReq &req) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_WEBINAR_BREAKOUT_SESSION);
    pb::WebinarBreakoutSessionREQ *out = request->mutable_webinar_bo_session();
    switch (req.action) {
    case KRCWebinarBOSessionActionNone:
        out->set_action(pb::WebinarBreakoutSessionREQ::NONE);
        break;
    case KRCWebinarBOSessionActionJoin:
        out->set_action(pb::WebinarBreakoutSessionREQ::JOIN);
        out->set_room_id(req.roomID);
        break;
    case KRCWebinarBOSessionActionLeave:
        out->set_action(pb::WebinarBreakoutSessionREQ::LEAVE);
        break;
    case KRCWebinarBOSessionActionClose:
        out->set_action(pb::WebinarBreakoutSessionREQ::CLOSE);
        break;
    case KRCWebinarBOSessionActionAttendeeAgreeDisclaimer:
        out->set_action(pb::WebinarBreakoutSessionREQ::ATTENDEE_AGREE_DISCLAIMER);
        out->set_agree_disclaimer(req.isAttendeeAgreeDisclaimer != 0);
        break;
    default:
        KRC_LOG(3) << "unknown action = " << req.action << " ";
        break;
    }
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinarBO::ListInWebinarBOParticipants(int index, int count) {
    KRC_LOG(2) << "making request - ListInWebinarBOParticipants : index = " << index << ", count = " << count << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_IN_WEBINAR_BO_LIST_PARTICIPANTS);
    pb::ListMeetingParticipantREQ *out = request->mutable_list_meeting_participant();
    out->set_user_start_index(index);
    out->set_user_count(count);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinarBO::ListWebinarBORoomUsersDetailInfo(const KRCWebinarBOListRoomUsersDetailInfoReq &req) {
    KRC_LOG(2) << "making request - ListWebinarBORoomUsersDetailInfo : count =  " << req.userIds.size() << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_WEBINAR_BO_LIST_ATTENDEES);
    pb::WebinarBOParticipantsInfoListREQ *out = request->mutable_webinar_bo_participant_info_list();
    for (int id : req.userIds)
        out->add_user_ids(id);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinarBO::ListWebinarBORoomUsersMetaInfo(const KRCWebinarBOListRoomUsersMetaInfoReq &req) {
    KRC_LOG(2) << "making request - ListWebinarBORoomUsersMetaInfo : req =  " << req << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_WEBINAR_BO_LIST_ROOM_USERS);
    pb::WebinarBORoomParticipantsListREQ *out = request->mutable_webinar_bo_room_participant_list();
    if (req.action == KRCWebinarBOParticipantsListActionSubscribeUserUpdate)
        out->set_action(pb::WebinarBORoomParticipantsListREQ::SUBSCRIBE_UPDATE);
    else if (req.action == KRCWebinarBOParticipantsListActionUnSubscribeUserUpdate)
        out->set_action(pb::WebinarBORoomParticipantsListREQ::UNSUBSCRIBE_UPDATE);
    else
        KRC_LOG(3) << "unknown action = " << req.action << " ";
    out->set_room_id(req.roomID);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWebinarBO::JoinWebinarBOR(int roomID) {
    KRC_LOG(2) << "making request - JoinWebinarBOR : roomID = " << roomID << " ";
    KRCWebinarBOSessionReq req = WebinarBOSessionAction(KRCWebinarBOSessionActionJoin);
    req.roomID = roomID;
    return MakeWebinarBOSessionReq(req);
}

bool KRCRequestWebinarBO::LeaveWebinarBOR() {
    KRC_LOG(2) << "making request - LeaveWebinarBOR ";
    return MakeWebinarBOSessionReq(WebinarBOSessionAction(KRCWebinarBOSessionActionLeave));
}

bool KRCRequestWebinarBO::CloseAllWebinarBOR() {
    KRC_LOG(2) << "making request - CloseAllWebinarBOR ";
    return MakeWebinarBOSessionReq(WebinarBOSessionAction(KRCWebinarBOSessionActionClose));
}

bool KRCRequestWebinarBO::AttendeeAgreeDisclaimer(int agree) {
    KRC_LOG(2) << "making request - AttendeeAgreeDisclaimer : isAttendeeAgreeDisclaimer = "
               << (agree ? "true" : "false") << " ";
    KRCWebinarBOSessionReq req = WebinarBOSessionAction(KRCWebinarBOSessionActionAttendeeAgreeDisclaimer);
    req.isAttendeeAgreeDisclaimer = agree;
    return MakeWebinarBOSessionReq(req);
}

} // namespace KRC
