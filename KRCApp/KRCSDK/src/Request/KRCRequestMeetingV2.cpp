#include "Request/KRCRequestMeetingV2.h"

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
constexpr int kPtJoinMeeting = 4;
constexpr int kMtExitMeeting = 2;
constexpr int kMeetingTypeNormal = 0;
} // namespace

bool KRCRequestMeetingV2::StartPMI(const Pmx::CStringT<char> &meetingNumber, unsigned int duration,
                                   const Pmx::OptionalField<KRCMeetingItem> &meetingItem, int isInstantMeeting) {
    KRC_LOG(2) << "making request - startPMI, meetingNumber = " << MaskFrontHalfForLog(meetingNumber)
               << ", duration = " << duration << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(MeetingV2Event::kPtStartPMI));
    pb::StartPMIREQ *start = request->mutable_start_pmi();
    if (!start) return false;
    if (!meetingNumber.empty()) start->set_meeting_number(meetingNumber.str());
    start->set_duration(static_cast<int32_t>(duration));
    start->set_start_type(kMeetingTypeNormal);
    if (meetingItem.has_value()) {
        if (::logging::IsLevelOn(2)) {
            std::ostringstream dump;
            dump << meetingItem.Get();
            KRC_LOG(2) << "meeting list item = " << dump.str() << " ";
        }
        pb::PTMeetingListItem *item = start->mutable_meeting_list_item();
        if (!item) return false;
        SetPTMeetingListItem(item, meetingItem.Get());
    }
    start->set_instant_meeting(isInstantMeeting != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::StartMeeting(const KRCMeetingItem &meetingItem, int autoStartShare) {
    KRC_LOG(2) << "making request - startMeeting, meeting number = " << MaskFrontHalfForLog(meetingItem.meetingNumber)
               << (autoStartShare ? ", auto start share" : ", not auto start share") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(MeetingV2Event::kPtStartMeeting));
    pb::StartMeetingREQ *start = request->mutable_start_meeting();
    if (!start) return false;
    if (!meetingItem.meetingNumber.empty()) start->set_meeting_number(meetingItem.meetingNumber.str());
    SetPTMeetingListItem(start->mutable_meeting_item(), meetingItem);
    start->set_auto_start_share(autoStartShare != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::JoinMeeting(const Pmx::CStringT<char> &meetingNumber, const Pmx::CStringT<char> &url,
                                      const Pmx::CStringT<char> &jid, int autoStartShare) {
    KRC_LOG(2) << "making request - joinMeeting, meeting number = " << MaskFrontHalfForLog(meetingNumber) << " url = "
               << "*****"
               << " jid = "
               << "*****" << (autoStartShare ? ", auto start share" : ", not auto start share") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::PTRequestProto_PtEvent>(kPtJoinMeeting));
    pb::JoinMeetingREQ *join = request->mutable_join_meeting();
    if (!join) return false;
    if (!meetingNumber.empty()) join->set_meeting_number(meetingNumber.str());
    if (!url.empty()) join->set_url(url.str());
    if (!jid.empty()) join->set_pmi_jid(jid.str());
    join->set_auto_start_share(autoStartShare != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::ExitMeeting(int endMeeting) {
    KRC_LOG(2) << "making request - exitMeeting, end = " << endMeeting << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(static_cast<pb::MeetingRequestProto_MeetingEvent>(kMtExitMeeting));
    pb::ExitMeetingREQ *exit = request->mutable_exit_meeting();
    if (!exit) return false;
    exit->set_end(endMeeting != 0);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
