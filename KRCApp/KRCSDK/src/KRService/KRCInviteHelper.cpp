#include "KRService/KRCInviteHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCInviteHelper::KRCInviteHelper(EnableCreate<KRCInviteHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventInviteH323Room).name, &KRCInviteHelper::HandleH323RoomDeviceNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventSendEmail).name, &KRCInviteHelper::HandleSendEmailNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventH323RoomJoined).name, &KRCInviteHelper::HandleH323RoomJoinedNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventManualH323Room).name, &KRCInviteHelper::HandleManualH323RoomNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kInvite, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCInviteHelper::~KRCInviteHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
}

void KRCInviteHelper::AddSink(std::weak_ptr<IKRCInviteHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

KRCMeetingContext *KRCInviteHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCInviteHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService->GetRawPreMeetingContext();
}

bool KRCInviteHelper::InviteLegacyRoomSystems(const std::vector<KRCH323RoomDeviceItem> &rooms) {
    return m_request.InviteLegacyRoomSystems(rooms);
}

bool KRCInviteHelper::SendMeetingInviteEmail(const Pmx::CStringT<char> &address, const Pmx::CStringT<char> &text) {
    return m_request.SendMeetingInviteEmail(address, text);
}

bool KRCInviteHelper::InviteAttendees(const std::vector<Pmx::CStringT<char>> &attendees) {
    return m_request.InviteAttendees(attendees);
}

bool KRCInviteHelper::InviteLegacyRoomSystemWithIpOrE164Number(const Pmx::CStringT<char> &ipOrE164Number,
                                                               KRCRoomSystemProtocolType protocol, int cancel) {
    return m_request.InviteLegacyRoomSystemWithIpOrE164Number(ipOrE164Number, protocol, cancel);
}

void KRCInviteHelper::OnParseDone(KRCNotification *notification) {
    if (!notification) return;
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it != m_handlers.end()) (this->*(it->second))(message);
}

template <typename Fn> void KRCInviteHelper::Tell(const char *handler, const char *callText, Fn &&fn) {
    CallSinks(m_sinks, this, handler, callText, std::forward<Fn>(fn));
}

void KRCInviteHelper::HandleH323RoomDeviceNot(const KRCMessage *message) {
    const KRCH323RoomDeviceNOT *payload = RoomMessagePayload<KRCH323RoomDeviceNOT>(message);
    if (!payload) return;
    const KRCH323RoomDeviceNOT list = *payload;
    KRCPreMeetingContext *context = GetPreMeetingContext();
    if (list.isFirst) {
        if (context) context->ResetH323Rooms(list.isSelfRooms);
        Tell(__func__, "OnStartReceivingLegacyRoomList(list.isSelfRooms)",
             [&](IKRCInviteHelperSink &s) { s.OnStartReceivingLegacyRoomList(list.isSelfRooms); });
    }
    if (context) context->AddH323Rooms(list.roomList, list.isSelfRooms);
    Tell(__func__, "OnAddLegacyRooms(list.roomList, list.isSelfRooms)",
         [&](IKRCInviteHelperSink &s) { s.OnAddLegacyRooms(list.roomList, list.isSelfRooms); });
    if (list.isLast) {
        Tell(__func__, "OnFinishReceivingLegacyRoomList(list.isSelfRooms)",
             [&](IKRCInviteHelperSink &s) { s.OnFinishReceivingLegacyRoomList(list.isSelfRooms); });
    }
}

void KRCInviteHelper::HandleSendEmailNot(const KRCMessage *message) {
    const int *payload = RoomMessagePayload<int>(message);
    if (!payload) return;
    const int theResult = *payload;
    Tell(__func__, "OnSendMeetingInviteEmailNotification(theResult)",
         [&](IKRCInviteHelperSink &s) { s.OnSendMeetingInviteEmailNotification(theResult); });
}

void KRCInviteHelper::HandleH323RoomJoinedNot(const KRCMessage *message) {
    const KRCH323RoomJoinedNot *payload = RoomMessagePayload<KRCH323RoomJoinedNot>(message);
    if (!payload) return;
    const KRCH323RoomJoinedNot noti = *payload;
    Tell(__func__, "OnRoomSystemJoinedNotification(noti)",
         [&](IKRCInviteHelperSink &s) { s.OnRoomSystemJoinedNotification(noti); });
}

void KRCInviteHelper::HandleManualH323RoomNot(const KRCMessage *message) {
    const KRCRoomSystemCallingStatus *payload = RoomMessagePayload<KRCRoomSystemCallingStatus>(message);
    if (!payload) return;
    const KRCRoomSystemCallingStatus status = *payload;
    Tell(__func__, "OnRoomSystemCallingStatusNotification(status)",
         [&](IKRCInviteHelperSink &s) { s.OnRoomSystemCallingStatusNotification(status); });
}

} // namespace KRC
