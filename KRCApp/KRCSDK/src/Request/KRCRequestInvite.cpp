#include "Request/KRCRequestInvite.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestInvite::InviteLegacyRoomSystems(const std::vector<KRCH323RoomDeviceItem> &rooms) {
    KRC_LOG(2) << "making request - inviteLegacyRoomSystems, room Count = " << rooms.size() << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_INVITE_H323_ROOM);
    pb::InviteH323RoomREQ *invite = request->mutable_invite_room();
    for (const KRCH323RoomDeviceItem &room : rooms) {
        KRC_LOG(2) << "invite: " << kDumpMask << " ";
        invite->add_room_name(room.name.str());
        pb::H323RoomDeviceItem *device = invite->add_room_device_item();
        device->set_name(room.name.str());
        if (room.ip.has_value()) device->set_ip(room.ip.Get().str());
        if (room.e164num.has_value()) device->set_e164num(room.e164num.Get().str());
        const int type = static_cast<int>(room.deviceType);
        if (type >= 0 && type <= 3)
            device->set_type(static_cast<pb::H323RoomDeviceItem::H323_ROOM_DEVICE_TYPE>(type));
        else
            KRC_LOG_OBJ(3, this, "InviteLegacyRoomSystems") << "unknown H323_ROOM_DEVICE_TYPE: " << type << " ";
        const int encrypt = static_cast<int>(room.encryptType);
        if (encrypt >= 0 && encrypt <= 2)
            device->set_encrypt_type(static_cast<pb::H323RoomDeviceItem::H323_ROOM_ENCRYPT_TYPE>(encrypt));
        else
            KRC_LOG_OBJ(3, this, "InviteLegacyRoomSystems") << "unknown H323_ROOM_ENCRYPT_TYPE: " << encrypt << " ";
        device->set_is_pexip_cvi(room.isPexipCVI != 0);
        device->set_show_on_home_screen(room.showOnHomeScreen != 0);
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestInvite::SendMeetingInviteEmail(const Pmx::CStringT<char> &emailAddress,
                                              const Pmx::CStringT<char> &meetingID) {
    KRC_LOG(2) << "making request - sendMeetingInviteEmail ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_SEND_EMAIL);
    pb::SendEmailREQ *email = request->mutable_send_email();
    email->set_action(pb::SendEmailREQ::MEETING_INVITE);
    if (!emailAddress.empty()) email->set_email_to_address(emailAddress.str());
    pb::MeetingInviteInfo *info = email->mutable_meeting_invite_info();
    if (!meetingID.empty()) info->set_meeting_id(meetingID.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestInvite::InviteAttendees(const std::vector<Pmx::CStringT<char>> &attendeeIDs) {
    KRC_LOG(2) << "making request - inviteAttendees, " << attendeeIDs.size() << " attendees ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_INVITE_ATTENDEE);
    pb::InviteConfAttendeeReq *invite = request->mutable_invite_attendee();
    for (const auto &id : attendeeIDs)
        invite->add_attendee_id(id.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestInvite::InviteLegacyRoomSystemWithIpOrE164Number(const Pmx::CStringT<char> &ipOrE164Number,
                                                                KRCRoomSystemProtocolType protocol, int cancel) {
    KRC_LOG(2) << "making request - " << (cancel ? "cancel inviting" : "invite")
               << " legacy room system, ipOrE164Number = " << kDumpMask
               << ", protocolType = " << (protocol == KRCRoomSystemProtocolTypeH323 ? "H.323" : "SIP") << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MANUAL_H323_ROOM);
    pb::ManualH323CallREQ *call = request->mutable_manual_h323();
    if (cancel) call->set_is_cancel(true);
    pb::H323ManualRoomInfo *room = call->add_room_infos();
    room->set_ip(ipOrE164Number.str());
    const int value = static_cast<int>(protocol);
    if (value == 1 || value == 2)
        room->set_device_type(value);
    else
        KRC_LOG_OBJ(3, this, "InviteLegacyRoomSystemWithIpOrE164Number")
            << "unknow room system protocol type " << static_cast<unsigned>(value) << " ";
    return EncodeAndPassMessage(message);
}

} // namespace KRC
