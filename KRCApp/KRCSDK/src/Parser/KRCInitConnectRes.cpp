#include "Parser/KRCInitConnectRes.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

bool KRCParser::ParseIntegrationMeetingInfo(const wire::IntegrationMeetingInfo &in,
                                            KRCIntegrationMeetingInfo &out) const {
    if (in.has_service_provider()) {
        const int provider = in.service_provider();
        if (provider >= 1 && provider <= 8)
            out.serviceProvider = static_cast<KRCThirdPartyMeetingServiceProvider>(provider);
        else
            KRC_LOG(3) << "unknown serviceProvider (" << provider << ")";
    }
    if (in.has_meeting_state()) {
        const int state = in.meeting_state();
        if (state >= 0 && state <= 7)
            out.meetingState = state;
        else
            KRC_LOG(3) << "unknown meetingState (" << state << ")";
    }
    if (in.has_meeting_title()) out.meetingTitle = Pmx::CStringT<char>(in.meeting_title());
    if (in.has_meeting_id()) out.meetingID = Pmx::CStringT<char>(in.meeting_id());
    if (in.has_is_audio_muted()) out.isAudioMuted = in.is_audio_muted() ? 1 : 0;
    if (in.has_is_video_muted()) out.isVideoMuted = in.is_video_muted() ? 1 : 0;
    if (in.has_error_info()) {
        if (in.error_info().has_error_code()) out.errorCode = in.error_info().error_code();
        if (in.error_info().has_error_info()) out.errorMessage = Pmx::CStringT<char>(in.error_info().error_info());
    }
    if (in.has_meeting_list_item()) {
        KRCMeetingItem item;
        ParsePTMeetingItem(in.meeting_list_item(), item);
        out.meetingItem = item;
    }
    if (in.has_support_camera_control()) out.supportCameraControl = in.support_camera_control() ? 1 : 0;
    if (in.has_correlation_id()) out.correlationID = Pmx::CStringT<char>(in.correlation_id());
    if (in.has_third_party_content_share_info()) {
        const auto &share = in.third_party_content_share_info();
        KRCIntegrationHDMIContentShare record;
        record.isHDMIContentShareAvailable = share.is_hdmi_content_share_available() ? 1 : 0;
        if (share.has_content_share_state()) {
            const int state = share.content_share_state();
            if (state == 0 || state == 1)
                record.contentShareState = state;
            else
                KRC_LOG(3) << "unknown contentShareState (" << state << ")";
        }
        record.isHDMIConnected = share.is_hdmi_connected() ? 1 : 0;
        out.hdmiContentShare = record;
    }
    if (in.has_third_party_layout()) {
        KRC_LOG(2) << "parse integration meeting info has third party layout";
        KRCIntegrationMeetingLayout layout;
        layout.availableLayoutType = static_cast<int32_t>(in.third_party_layout().available_layout_type());
        layout.selectedLayoutType = static_cast<int32_t>(in.third_party_layout().selected_layout_type());
        out.layout = layout;
    } else {
        KRC_LOG(2) << "parse integration meeting info has no third party layout";
    }
    KRC_LOG(2) << "parse integration meeting info, " << out;
    return true;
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
        KRC_LOG_OBJ(3, this, "ParseInitConnectRES") << "meeting info is absent ";
    }
    return result;
}

} // namespace KRC
