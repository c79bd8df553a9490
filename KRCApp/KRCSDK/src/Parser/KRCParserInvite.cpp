#include "Parser/KRCParserInvite.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCInviteRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

int KRCParserInvite::ParseLegacyRoomListNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_h323_notify()) {
        KRC_LOG(3) << "h323_notify is absent ";
        return 0;
    }
    const wire::H323RoomDeviceNOT &in = notification.h323_notify();
    if (!in.has_is_first()) {
        KRC_LOG(3) << "is_first is absent ";
        return 0;
    }
    if (!in.has_is_last()) {
        KRC_LOG(3) << "is_last is absent ";
        return 0;
    }
    if (!in.has_is_self_rooms()) {
        KRC_LOG(3) << "is_self_rooms is absent ";
        return 0;
    }
    if (!in.has_room_list()) {
        KRC_LOG(3) << "room_list is absent ";
        return 0;
    }
    KRCH323RoomDeviceNOT res;
    res.isFirst = in.is_first() ? 1 : 0;
    res.isLast = in.is_last() ? 1 : 0;
    res.isSelfRooms = in.is_self_rooms() ? 1 : 0;
    KRC_LOG(2) << "ParseLegacyRoomListNotification: isFirst = " << res.isFirst << ", isLast = " << res.isLast
               << ", isSelfRooms = " << res.isSelfRooms << " , room list count = " << in.room_list().h323_room_size() << " ";
    for (const auto &item : in.room_list().h323_room()) {
        KRCH323RoomDeviceItem room;
        if (ParseH323RoomDeviceItem(item, room)) res.roomList.push_back(room);
    }
    ParseDone(KRCPtEventInviteH323Room, "KRCPtEventInviteH323Room", KRCRoomMessageTypeNotification, std::move(res));
    return 1;
}

int KRCParserInvite::ParseSendEmailNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_send_email()) {
        KRC_LOG(3) << "send email notification is absent ";
        return 0;
    }
    const wire::SendEmailNOT &in = notification.send_email();
    if (!in.has_event()) {
        KRC_LOG(3) << "event is absent ";
        return 0;
    }
    if (!in.has_result()) {
        KRC_LOG(3) << "result is absent ";
        return 0;
    }
    if (in.event() == 0)
        ParseDone(KRCPtEventSendEmail, "KRCPtEventSendEmail", KRCRoomMessageTypeNotification, int(in.result()));
    return 1;
}

int KRCParserInvite::ParseRoomSystemJoinedNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_h323_user_info()) {
        KRC_LOG(3) << "room system joined notification is absent ";
        return 0;
    }
    const wire::H323CalloutUserInfoNOT &in = notification.h323_user_info();
    if (!in.has_user_id()) {
        KRC_LOG(3) << "room system user id is absent ";
        return 0;
    }
    KRC_LOG(2) << "room system user id is " << in.user_id() << " ";
    if (!in.has_user_name()) {
        KRC_LOG(3) << "room system user name is absent ";
        return 0;
    }
    KRC_LOG(2) << "room system user name is " << kDumpMask << " ";
    KRCH323RoomJoinedNot res;
    res.userName = in.user_name();
    res.userId = in.user_id();
    ParseDone(KRCMeetingEventH323RoomJoined, "KRCMeetingEventH323RoomJoined", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserInvite::ParseRoomSystemCallingStatusNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_h323_status()) {
        KRC_LOG(3) << "room system calling status notification is absent ";
        return 0;
    }
    if (!notification.h323_status().has_status()) {
        KRC_LOG(3) << "room system calling status is absent ";
        return 0;
    }
    const int value = notification.h323_status().status();
    KRC_LOG(2) << "status is " << StringFromRoomSystemCallingStatus(value).c_str() << " ";
    KRCRoomSystemCallingStatus status = KRCRoomSystemCallingStatusOther;
    switch (value) {
    case 0:
    case 1:
    case 2:
    case 102:
    case 114:
        status = static_cast<KRCRoomSystemCallingStatus>(value);
        break;
    default:
        break;
    }
    ParseDone(KRCMeetingEventManualH323Room, "KRCMeetingEventManualH323Room", KRCRoomMessageTypeNotification, status);
    return 1;
}

} // namespace KRC
