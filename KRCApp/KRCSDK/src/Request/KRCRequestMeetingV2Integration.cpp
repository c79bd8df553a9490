// Integration meetings (another vendor's meetings the room joins) and the meeting assistant's
// recording for a user: room-level requests of the meeting request class.

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequestMeetingV2.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestMeetingV2::SetIntegrationMeeting(const KRCMeetingItem *meetingItem, const Pmx::CStringT<char> *meetingID,
                                                const Pmx::CStringT<char> *passcode,
                                                KRCThirdPartyMeetingServiceProvider provider,
                                                pb::IntegrationMeetingREQ::ActionType action) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_INTEGRATION_MEETING);
    pb::IntegrationMeetingREQ *integration = request->mutable_integration_meeting();
    integration->set_service_provider(static_cast<int32_t>(provider));
    integration->set_action_type(action);
    if (meetingItem) SetPTMeetingListItem(integration->mutable_meeting_list_item(), *meetingItem);
    if (meetingID) integration->set_meeting_id(meetingID->str());
    if (passcode) integration->set_passcode(passcode->str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::StartIntegrationMeeting(const KRCMeetingItem &meetingItem) {
    if (::logging::IsLevelOn(2)) {
        std::ostringstream dump;
        dump << meetingItem;
        KRC_LOG(2) << "making request - start integration meeting, meeting item = " << dump.str() << " ";
    }
    const KRCThirdPartyMeetingServiceProvider provider = meetingItem.thirdPartyMeeting.has_value()
                                                             ? meetingItem.thirdPartyMeeting.Get().serviceProvider
                                                             : KRCThirdPartyMeetingServiceProvider(0);
    return SetIntegrationMeeting(&meetingItem, nullptr, nullptr, provider, pb::IntegrationMeetingREQ::START_MEETING);
}

bool KRCRequestMeetingV2::LeaveIntegrationMeeting(KRCThirdPartyMeetingServiceProvider provider) {
    KRC_LOG(2) << "making request - leave integration meeting ";
    return SetIntegrationMeeting(nullptr, nullptr, nullptr, provider, pb::IntegrationMeetingREQ::LEAVE_MEETING);
}

bool KRCRequestMeetingV2::RejoinIntegrationMeeting(KRCThirdPartyMeetingServiceProvider provider) {
    KRC_LOG(2) << "making request - rejoin integration meeting ";
    return SetIntegrationMeeting(nullptr, nullptr, nullptr, provider, pb::IntegrationMeetingREQ::REJOIN_MEETING);
}

bool KRCRequestMeetingV2::MuteIntegrationAudio(KRCThirdPartyMeetingServiceProvider provider, int mute) {
    KRC_LOG(2) << "making request - " << (mute ? "mute" : "unmute") << " integration meeting audio ";
    return SetIntegrationMeeting(nullptr, nullptr, nullptr, provider,
                                 mute ? pb::IntegrationMeetingREQ::MUTE_AUDIO
                                      : pb::IntegrationMeetingREQ::UNMUTE_AUDIO);
}

bool KRCRequestMeetingV2::StopIntegrationVideo(KRCThirdPartyMeetingServiceProvider provider, int stop) {
    KRC_LOG(2) << "making request - " << (stop ? "stop" : "start") << " integration meeting video ";
    return SetIntegrationMeeting(nullptr, nullptr, nullptr, provider,
                                 stop ? pb::IntegrationMeetingREQ::MUTE_VIDEO
                                      : pb::IntegrationMeetingREQ::UNMUTE_VIDEO);
}

bool KRCRequestMeetingV2::StopIntegrationContentShare(KRCThirdPartyMeetingServiceProvider provider, int stop) {
    KRC_LOG(2) << "making request - " << (stop ? "stop" : "start") << " integration meeting content share ";
    return SetIntegrationMeeting(nullptr, nullptr, nullptr, provider,
                                 stop ? pb::IntegrationMeetingREQ::STOP_CONTENT_SHARE
                                      : pb::IntegrationMeetingREQ::START_CONTENT_SHARE);
}

bool KRCRequestMeetingV2::JoinIntegrationMeeting(KRCThirdPartyMeetingServiceProvider provider,
                                                 const Pmx::CStringT<char> &meetingID,
                                                 const Pmx::CStringT<char> &passcode) {
    KRC_LOG(2) << "making request - join integration meeting, meeting id = " << MaskFrontHalfForLog(meetingID)
               << ", password = " << TextLengthNote(passcode).c_str() << " ";
    return SetIntegrationMeeting(nullptr, &meetingID, &passcode, provider,
                                 pb::IntegrationMeetingREQ::JOIN_MEETING_BY_ID);
}

bool KRCRequestMeetingV2::ChangeIntegrationLayout(KRCThirdPartyMeetingServiceProvider provider, unsigned int layout) {
    KRC_LOG(2) << "making request - integration meeting view layout " << layout << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_INTEGRATION_MEETING);
    pb::IntegrationMeetingREQ *integration = request->mutable_integration_meeting();
    integration->set_service_provider(static_cast<int32_t>(provider));
    integration->set_action_type(pb::IntegrationMeetingREQ::CHANGE_LAYOUT);
    integration->set_layout(layout);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::RequestVRTRecord(const KRCVRTRecordReq &record) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_VRT_RECORD);
    pb::VRTRecordREQ *vrt = request->mutable_vrt_record();
    switch (record.event) {
    case KRCVRTRecordEventShowQRCode:
        vrt->set_action(pb::VRTRecordREQ::SHOW_QR_CODE);
        vrt->set_is_show(record.isShow != 0);
        break;
    case KRCVRTRecordEventCancel:
        vrt->set_action(pb::VRTRecordREQ::CANCEL);
        vrt->set_user_jid(record.userJID.str());
        break;
    case KRCVRTRecordEventRecordWithContact:
        vrt->set_action(pb::VRTRecordREQ::RECORD_WITH_CONTACT);
        vrt->set_user_jid(record.userJID.str());
        vrt->set_user_name(record.userName.str());
        break;
    case KRCVRTRecordEventRecordWithKMC:
        vrt->set_action(pb::VRTRecordREQ::RECORD_WITH_KMC);
        vrt->set_user_jid(record.userJID.str());
        vrt->set_user_name(record.userName.str());
        vrt->mutable_kmc_info()->set_socket_id(record.socketID);
        break;
    default: {
        std::ostringstream name;
        name << record.event;
        KRC_LOG_OBJ(3, this, "RequestVRTRecord") << "unsupport option = " << name.str() << " ";
        break;
    }
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingV2::ShowVRTRecordQRCode(int isShow) {
    KRC_LOG(2) << "making request - isShow = " << (isShow ? "true" : "false") << " ";
    KRCVRTRecordReq record;
    record.event = KRCVRTRecordEventShowQRCode;
    record.isShow = isShow;
    return RequestVRTRecord(record);
}

bool KRCRequestMeetingV2::CancelWaitingConfirmVRTRecord(const Pmx::CStringT<char> &userJID) {
    KRC_LOG(2) << "making request - userJID = " << kDumpMask << " ";
    KRCVRTRecordReq record;
    record.event = KRCVRTRecordEventCancel;
    record.userJID = userJID;
    return RequestVRTRecord(record);
}

bool KRCRequestMeetingV2::VRTRecordWithContact(const Pmx::CStringT<char> &userJID,
                                               const Pmx::CStringT<char> &userName) {
    KRC_LOG(2) << "making request - userJID = " << kDumpMask << ", userName = " << kDumpMask << " ";
    KRCVRTRecordReq record;
    record.event = KRCVRTRecordEventRecordWithContact;
    record.userJID = userJID;
    record.userName = userName;
    return RequestVRTRecord(record);
}

bool KRCRequestMeetingV2::VRTRecordWithKMC(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                           unsigned long long socketID) {
    KRC_LOG(2) << "making request - userJID = " << kDumpMask << ", userName = " << kDumpMask
               << ", socketID = " << socketID << " ";
    KRCVRTRecordReq record;
    record.event = KRCVRTRecordEventRecordWithKMC;
    record.userJID = userJID;
    record.userName = userName;
    record.socketID = socketID;
    return RequestVRTRecord(record);
}

} // namespace KRC
