#include "Parser/KRCInitConnectRes.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

bool KRCParser::ParseIntegrationMeetingInfo(const wire::IntegrationMeetingInfo &in,
                                            KRCIntegrationMeetingInfo &out) const {
    if (in.has_service_provider()) {
        const int provider = in.service_provider();
        out.serviceProvider =
            static_cast<KRCThirdPartyMeetingServiceProvider>(provider >= 1 && provider <= 8 ? provider : 0);
    }
    if (in.has_meeting_state()) out.meetingState = static_cast<int32_t>(in.meeting_state());
    if (in.has_meeting_title()) out.meetingTitle = Pmx::CStringT<char>(in.meeting_title());
    if (in.has_meeting_id()) out.meetingID = Pmx::CStringT<char>(in.meeting_id());
    if (in.has_is_audio_muted()) out.isAudioMuted = static_cast<int32_t>(in.is_audio_muted());
    if (in.has_is_video_muted()) out.isVideoMuted = static_cast<int32_t>(in.is_video_muted());
    if (in.has_meeting_list_item()) {
        KRCMeetingItem item;
        ParsePTMeetingItem(in.meeting_list_item(), item);
        out.meetingItem = item;
    }
    return in.has_service_provider();
}

bool KRCParser::ParseInitConnectInfos(const wire::InitConnectRES &in, KRCInitConnectRes &out) const {
    out.event = KRCPtEventInitConnect;
    out.valid = true;
    bool result = ParsePTInitInfos(in.pt_init_infos(), out.ptInitInfos);
    if (in.has_meeting_init_info()) {
        KRCMeetingInitInfos meeting;
        result = ParseMeetingInitInfos(in.meeting_init_info(), meeting);
        if (result) out.mtInitInfos = meeting;
    } else if (in.has_integration_meeting_init_info()) {
        KRCIntegrationMeetingInfo integration;
        ParseIntegrationMeetingInfo(in.integration_meeting_init_info(), integration);
        out.integrationMeetingInfo = integration;
        result = true;
    } else {
        KRC_LOG_OBJ(3, this, "ParseInitConnectRES") << "meeting info is absent";
    }
    return result;
}

} // namespace KRC
