#include "Request/KRCRequest.h"

#include <cstdio>
#include <ctime>
#include <string>

#include <pmx/Time.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/IKRCRequestSink.h"
#include "Request/KRCPBStreamConverter.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingItem.h"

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
        second.length = std::snprintf(second.text, sizeof second.text, "%d-%.2d-%.2dT%.2d:%.2d:%.2d.", t.year,
                                      t.month, t.day_of_month, t.hour, t.minute, t.second);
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
    const Pmx::CStringT<char> id = NewRequestID();
    if (!id.empty()) request->set_request_id(id.str());
    return request;
}

pb::MeetingRequestProto *KRCRequest::MakeMeetingRequestFromMessage(pb::KaloPresenceMessage &message) const {
    message.set_type(pb::KaloPresenceMessage::MEETING_REQUEST);
    pb::MeetingRequestProto *request = message.mutable_meeting_request();
    const Pmx::CStringT<char> id = NewRequestID();
    if (!id.empty()) request->set_request_id(id.str());
    return request;
}

bool KRCRequest::FromKRCMeetingScreen(KRCMeetingScreen screen, pb::MeetingScreen &out) {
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

bool KRCRequest::IsAnnouncedWorkMode(int32_t workMode) {
    using Role = pb::VerifyConnectREQ;
    switch (workMode) {
    case Role::KRC_AS_NONE:
    case Role::KRC_AS_KR_CONTROLLER:
    case Role::KRC_AS_KR_PANEL:
    case Role::KRC_AS_KR_WHITEBOARD:
    case Role::KRC_AS_PAIRED_CONTROLLER:
    case Role::KRC_AS_THIRD_PARTY_CONTROLLER:
    case Role::KRC_AS_COMPANION_KR:
        return true;
    default:
        return false;
    }
}

bool KRCRequest::FromKRCScreenLayout(KRCScreenLayout layout, pb::ScreenLayout &out) {
    if (layout < 0 || layout > 12) return false;
    out = static_cast<pb::ScreenLayout>(layout);
    return true;
}

void KRCRequest::SetPTMeetingListItem(pb::PTMeetingListItem *wire, const KRCMeetingItem &item) {
    if (!wire) return;
    wire->set_meeting_number(item.meetingNumber.str());
    if (!item.meetingName.empty()) wire->set_meeting_name(item.meetingName.str());
    if (!item.hostName.empty()) wire->set_host_name(item.hostName.str());
    if (!item.startTime.empty()) wire->set_start_time(item.startTime.str());
    if (!item.endTime.empty()) wire->set_end_time(item.endTime.str());
    if (!item.eventID.empty()) wire->set_event_id(item.eventID.str());
    if (!item.checkInStatus.empty()) wire->set_check_in_status(item.checkInStatus.str());
    if (!item.location.empty()) wire->set_location(item.location.str());
    if (!item.meetingPassword.empty()) wire->set_meeting_password(item.meetingPassword.str());
    if (item.isHost.has_value()) wire->set_is_host(item.isHost.Get() != 0);
    if (!item.meetingDomain.empty()) wire->set_meeting_domain(item.meetingDomain.str());
    if (item.meetingItemType != KRCKaloMeetingItemTypeDefault)
        wire->set_kalo_meeting_item_type(
            static_cast<pb::PTMeetingListItem::KALO_MEETING_ITEM_TYPE>(item.meetingItemType));
}

bool KRCRequest::EncodeAndPassMessage(const pb::KaloPresenceMessage &message) const {
    if (!m_pRequestSink) return false;
    unsigned char *bytes = nullptr;
    unsigned int size = 0;
    if (!KRCPBStreamConverter::ProtoToByteStream(message, &bytes, &size)) {
        KRC_LOG_OBJ(4, this, "EncodeAndPassMessage") << "KPMessageComposer::sendPTResponse(), convert failed!";
        return false;
    }
    const bool sent = m_pRequestSink->OnSendData(bytes, size);
    delete[] bytes;
    return sent;
}

bool KRCRequest::SendMessage(const pb::KaloPresenceMessage &message) const {
    if (!m_pRequestSink) {
        KRC_LOG(4) << "no request sink";
        return false;
    }
    unsigned char *bytes = nullptr;
    unsigned int size = 0;
    if (!KRCPBStreamConverter::ProtoToByteStream(message, &bytes, &size)) {
        KRC_LOG(4) << "convert failed!";
        return false;
    }
    const bool sent = m_pRequestSink->OnSendData(bytes, size);
    delete[] bytes;
    return sent;
}

} // namespace KRC
