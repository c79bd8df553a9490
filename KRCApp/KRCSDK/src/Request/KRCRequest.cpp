#include "Request/KRCRequest.h"

#include <cstdio>
#include <ctime>
#include <string>

#include <pmx/Time.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCPTResponseRoutes.h"
#include "Request/IKRCRequestSink.h"
#include "Request/KRCPBStreamConverter.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCScreenPinRecords.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// Appends the time of now in UTC to the millisecond ("2026-03-05T07:08:09.123Z"). The date and the time to the second
// are formatted once per second of the thread's requests (a page of a long list asks for the next within
// milliseconds); the milliseconds are written by hand.
void AppendRequestStamp(std::string &out) {
    struct Second {
        time_t at = -1;
        char text[48] = "";
        int length = 0;
    };
    thread_local Second second;
    const Pmx::Time now = Pmx::Time::Now();
    const time_t at = now.ToTimeT();
    if (second.length <= 0 || at != second.at) {
        Pmx::Time::Exploded t;
        now.Explode(false, &t);
        second.length = std::snprintf(second.text, sizeof second.text, "%d-%.2d-%.2dT%.2d:%.2d:%.2d.", t.year, t.month,
                                      t.day_of_month, t.hour, t.minute, t.second);
        second.at = at;
    }
    const int ms = static_cast<int>((now.ToMicrosecondsSinceEpoch() - static_cast<int64_t>(at) * 1000000) / 1000);
    out.append(second.text, static_cast<size_t>(second.length));
    out += static_cast<char>('0' + ms / 100);
    out += static_cast<char>('0' + ms / 10 % 10);
    out += static_cast<char>('0' + ms % 10);
    out += 'Z';
}

} // namespace

Pmx::CStringT<char> KRCRequest::NewRequestID() const {
    if (!m_pRequestSink) return Pmx::CStringT<char>();
    const Pmx::CStringT<char> uuid = m_pRequestSink->GetUUID();
    std::string id;
    id.reserve(uuid.length() + 30);
    id.append(uuid.c_str(), uuid.length());
    id += '@';
    AppendRequestStamp(id);
    return Pmx::CStringT<char>(std::move(id));
}

pb::PTRequestProto *KRCRequest::MakePtRequestFromMessage(pb::KaloPresenceMessage &message) const {
    message.set_type(pb::KaloPresenceMessage::PT_REQUEST);
    pb::PTRequestProto *request = message.mutable_pt_request();
    m_lastPtRequestID = NewRequestID();
    if (!m_lastPtRequestID.empty()) request->set_request_id(m_lastPtRequestID.str());
    return request;
}

pb::MeetingRequestProto *KRCRequest::MakeMeetingRequestFromMessage(pb::KaloPresenceMessage &message) const {
    message.set_type(pb::KaloPresenceMessage::MEETING_REQUEST);
    pb::MeetingRequestProto *request = message.mutable_meeting_request();
    const Pmx::CStringT<char> id = NewRequestID();
    if (!id.empty()) request->set_request_id(id.str());
    return request;
}

pb::PTNotificationProto *KRCRequest::MakePtNotifyFromMessage(pb::KaloPresenceMessage &message) const {
    message.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    return message.mutable_pt_notification();
}

pb::MeetingNotificationProto *KRCRequest::MakeMeetingNotifyFromMessage(pb::KaloPresenceMessage &message) const {
    message.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    return message.mutable_meeting_notification();
}

bool KRCRequest::SetWhiteboardOwner(const KRCWhiteboardOwner &owner, pb::WhiteboardOwner *wire) const {
    if (!wire) return false;
    if (owner.userId.empty()) {
        KRC_LOG(3) << "user_id is absent";
        return false;
    }
    wire->set_user_id(owner.userId.str());
    if (owner.userName.empty()) {
        KRC_LOG(3) << "user_name is absent";
        return false;
    }
    wire->set_user_name(owner.userName.str());
    return true;
}

bool KRCRequest::SetKMCClaimAssetsOwnershipNOT(const KRCKMCChangeWhiteboardOwnerNot &notice,
                                               pb::KMCClaimAssetsOwnershipNOT *wire) const {
    if (!wire) return false;
    if (notice.docId.empty()) {
        KRC_LOG(3) << "doc_id is absent";
        return false;
    }
    wire->set_doc_id(notice.docId.str());
    if (!SetWhiteboardOwner(notice.owner, wire->mutable_owner())) {
        KRC_LOG(3) << "Fail to set owner";
        return false;
    }
    if (static_cast<uint32_t>(notice.errorCode) <= 3u)
        wire->set_error_code(static_cast<pb::KMCClaimAssetsOwnershipNOT::ErrorCode>(notice.errorCode));
    if (static_cast<uint32_t>(notice.triggerReason) <= 1u)
        wire->set_trigger_reason(static_cast<pb::KMCClaimAssetsOwnershipNOT::TriggerReason>(notice.triggerReason));
    return true;
}

bool KRCRequest::FromKRCMeetingScreen(KRCMeetingScreen screen, pb::MeetingScreen &out) const {
    switch (screen) {
    case KRCMeetingScreenFirst:
    case KRCMeetingScreenSecond:
    case KRCMeetingScreenThird:
    case KRCMeetingScreenConfidence:
        out = static_cast<pb::MeetingScreen>(screen);
        return true;
    default:
        return false;
    }
}

bool KRCRequest::FromKRCScreenLayout(KRCScreenLayout layout, pb::ScreenLayout &out) const {
    if (layout < 0 || layout > 12) return false;
    out = static_cast<pb::ScreenLayout>(layout);
    return true;
}

void KRCRequest::SetPTMeetingListItem(pb::PTMeetingListItem *wire, const KRCMeetingItem &item) const {
    if (!wire) return;
    // The room finds the calendar event again by what it sent of it (event id, change key, recurrence): every part
    // of the item goes back. Texts travel only when they are not empty, lists entry by entry.
    if (!item.meetingNumber.empty()) wire->set_meeting_number(item.meetingNumber.str());
    if (!item.meetingName.empty()) wire->set_meeting_name(item.meetingName.str());
    if (!item.hostName.empty()) wire->set_host_name(item.hostName.str());
    if (!item.startTime.empty()) wire->set_start_time(item.startTime.str());
    if (!item.endTime.empty()) wire->set_end_time(item.endTime.str());
    if (!item.creatorName.empty()) wire->set_creator_name(item.creatorName.str());
    if (!item.creatorEmail.empty()) wire->set_creator_email(item.creatorEmail.str());
    wire->set_is_private(item.isPrivate != 0);
    wire->set_scheduled_from(item.scheduledFrom);
    if (!item.eventID.empty()) wire->set_event_id(item.eventID.str());
    if (!item.eventChangeKey.empty()) wire->set_event_change_key(item.eventChangeKey.str());
    if (!item.checkInStatus.empty()) wire->set_check_in_status(item.checkInStatus.str());
    if (!item.accessRole.empty()) wire->set_access_role(item.accessRole.str());
    for (const Pmx::CStringT<char> &right : item.effectiveRights)
        wire->add_effective_rights(right.str());
    if (item.thirdPartyMeeting.has_value()) {
        const KRCThirdPartyMeeting &in = item.thirdPartyMeeting.Get();
        pb::ThirdPartyMeeting *out = wire->mutable_third_party_meeting();
        const int provider = static_cast<int>(in.serviceProvider);
        if (provider >= 0 && provider <= 8) out->set_service_provider(provider);
        if (!in.meetingNumber.empty()) out->set_meeting_number(in.meetingNumber.str());
        for (const KRCDialNumber &number : in.dialNumbers) {
            pb::DialNumber *dial = out->add_dial_numbers();
            if (!number.countryCode.empty()) dial->set_country_code(number.countryCode.str());
            if (!number.phoneNumber.empty()) dial->set_phone_number(number.phoneNumber.str());
        }
        if (!in.sipAddress.empty()) out->set_sip_address(in.sipAddress.str());
        if (!in.h323Address.empty()) out->set_h323_address(in.h323Address.str());
        if (!in.joinMeetingURL.empty()) out->set_join_meeting_url(in.joinMeetingURL.str());
    }
    if (!item.location.empty()) wire->set_location(item.location.str());
    if (!item.itemType.empty()) wire->set_item_type(item.itemType.str());
    if (!item.recurringEventID.empty()) wire->set_recurring_event_id(item.recurringEventID.str());
    if (!item.absentTimesForRecurringMeeting.empty())
        wire->set_absent_times_for_recurring_meeting(item.absentTimesForRecurringMeeting.str());
    for (const Pmx::CStringT<char> &attendee : item.attendees)
        wire->add_attendee(attendee.str());
    if (!item.meetingPassword.empty()) wire->set_meeting_password(item.meetingPassword.str());
    if (item.isHost.has_value()) wire->set_is_host(item.isHost.Get() != 0);
    if (!item.roDoruEventJoinURL.empty()) wire->set_rodoru_event_join_url(item.roDoruEventJoinURL.str());
    if (!item.roDoruEventViewURL.empty()) wire->set_rodoru_event_view_url(item.roDoruEventViewURL.str());
    if (!item.meetingDomain.empty()) wire->set_meeting_domain(item.meetingDomain.str());
    const int itemType = static_cast<int>(item.meetingItemType);
    if (itemType >= 0 && itemType <= 3)
        wire->set_kalo_meeting_item_type(static_cast<pb::PTMeetingListItem::KALO_MEETING_ITEM_TYPE>(itemType));
    if (item.lobbyInfo.has_value()) {
        pb::PTMeetingListItemLobbyInfo *lobby = wire->mutable_lobby();
        lobby->set_lobby_name(item.lobbyInfo.Get().lobbyName.str());
        for (const Pmx::CStringT<char> &speaker : item.lobbyInfo.Get().speakers)
            lobby->add_speakers(speaker.str());
    }
    if (!item.scheduledBy.empty()) wire->set_scheduled_by(item.scheduledBy.str());
    if (!item.originalMeetingNumber.empty()) wire->set_original_meeting_number(item.originalMeetingNumber.str());
    if (item.scheduledByUserInfo.has_value()) {
        pb::ScheduledByUserInfo *user = wire->mutable_scheduled_by_user_info();
        user->set_id(item.scheduledByUserInfo.Get().userID.str());
        user->set_name(item.scheduledByUserInfo.Get().userName.str());
        user->set_avatar_url(item.scheduledByUserInfo.Get().userAvatarUrl.str());
    }
}

int KRCRequest::EncodeAndPassMessage(const pb::KaloPresenceMessage &message) const {
    void *bytes = nullptr;
    unsigned int size = 0;
    if (!KRCPBStreamConverter::ProtoToByteStream(message, &bytes, &size)) {
        KRC_LOG_OBJ(4, this, "EncodeAndPassMessage") << "KPMessageComposer::sendPTResponse(), convert failed! ";
        return 0;
    }
    // Without a session the request is simply not sent; the caller's false says so.
    if (!m_pRequestSink) {
        KRCPBStreamConverter::FreeProtoByteStream(bytes, size);
        return 0;
    }
    const int sent = m_pRequestSink->OnSendData(bytes, size);
    KRCPBStreamConverter::FreeProtoByteStream(bytes, size);
    // A room-level request waits for its answer when the room answers its event (with a response the parser manager
    // routes).
    if (sent && message.type() == pb::KaloPresenceMessage::PT_REQUEST && message.has_pt_request() &&
        PTResponseRoute(message.pt_request().type()) != KRCPTResponseRoute::None &&
        message.pt_request().has_request_id())
        m_pRequestSink->OnAwaitingAnswer(message.pt_request().request_id(), message.pt_request().type());
    return sent;
}

} // namespace KRC
