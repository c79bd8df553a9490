// The reminder requests that answer the need-confirm prompts and the vanity URL choice, and the
// room-level video-preview setting.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequestMeetingReminder.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

KRCMeetingConfirmReq Confirm(int action, int agree) {
    KRCMeetingConfirmReq r;
    r.action = action;
    r.agree = agree;
    return r;
}
} // namespace

bool KRCRequestMeetingReminder::EnableAlwaysShowVideoPreview(int enable) {
    KRC_LOG(3) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " always show video preview ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_ALWAYS_SHOW_VIDEO_PREVIEW);
    request->mutable_always_show_video_preview()->set_enable(enable != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingReminder::MakeMeetingConfirmRequest(const KRCMeetingConfirmReq &r) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_MEETING_NEED_CONFIRM);
    pb::MeetingConfirmREQ *confirm = request->mutable_meeting_confirm();
    using Type = pb::MeetingConfirmREQ::MeetingConfirmType;
    switch (r.action) {
    case pb::MeetingConfirmREQ::CN_MEETING_PRIVACY:
    case pb::MeetingConfirmREQ::MEETING_DISCLAIMER:
    case pb::MeetingConfirmREQ::WEBINAR_JOIN_AS_PANELIST:
    case pb::MeetingConfirmREQ::JOIN_EXTERNAL_MEETING:
        confirm->set_confirm_type(static_cast<Type>(r.action));
        confirm->set_agree(r.agree != 0);
        break;
    case pb::MeetingConfirmREQ::JOIN_MEETING_VIDEO_PREVIEW_PRIVACY:
        confirm->set_confirm_type(pb::MeetingConfirmREQ::JOIN_MEETING_VIDEO_PREVIEW_PRIVACY);
        confirm->set_agree(r.agree != 0);
        confirm->set_join_with_video(r.joinWithVideo != 0);
        confirm->set_always_show_video_preview(r.alwaysShowVideoPreview != 0);
        if (r.joinWithAudio.has_value()) confirm->set_join_with_audio(r.joinWithAudio.Get() != 0);
        break;
    case pb::MeetingConfirmREQ::CONFIRM_CUSTOMIZED_TYPE:
        confirm->set_confirm_type(pb::MeetingConfirmREQ::CONFIRM_CUSTOMIZED_TYPE);
        confirm->set_agree(r.agree != 0);
        confirm->set_customized_sub_type(static_cast<pb::MeetingConfirmREQ::CustomizedSubType>(r.customizedSubType));
        break;
    case pb::MeetingConfirmREQ::TEMP_DISPLAY_NAME:
        confirm->set_confirm_type(pb::MeetingConfirmREQ::TEMP_DISPLAY_NAME);
        confirm->set_temp_display_name(r.tempDisplayName.str());
        break;
    default:
        KRC_LOG_OBJ(3, this, "MakeMeetingConfirmRequest") << "unknown action = " << r.action << " ";
        break;
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingReminder::ConfirmMeeting(int agree) {
    KRC_LOG(2) << "making request - confirmMeeting, " << DumpFlagWord(agree, "agree", "cancel") << " CN meeting ";
    return MakeMeetingConfirmRequest(Confirm(0, agree));
}

bool KRCRequestMeetingReminder::ConfirmMeetingVideoPreview(int agree, int joinWithVideo, const int *joinWithAudio,
                                                           int alwaysShowVideoPreview) {
    KRC_LOG(2) << "making request - confirmMeeting, " << DumpFlagWord(agree, "agree", "disagree")
               << " video preview, join " << DumpFlagWord(joinWithVideo, "with", "without") << " video, join "
               << (joinWithAudio ? DumpFlagWord(*joinWithAudio, "with", "without") : "none") << " audio, always "
               << DumpFlagWord(alwaysShowVideoPreview, "show", "hide") << " video preview ";
    KRCMeetingConfirmReq r = Confirm(1, agree);
    r.joinWithVideo = joinWithVideo;
    r.alwaysShowVideoPreview = alwaysShowVideoPreview;
    if (joinWithAudio) r.joinWithAudio = *joinWithAudio;
    return MakeMeetingConfirmRequest(r);
}

bool KRCRequestMeetingReminder::ConfirmMeetingDisclaimer(int agree) {
    KRC_LOG(2) << "making request - confirmMeeting, " << DumpFlagWord(agree, "agree", "disagree")
               << " meeting disclaimer ";
    return MakeMeetingConfirmRequest(Confirm(2, agree));
}

bool KRCRequestMeetingReminder::ConfirmJoinWebinarAsPanelist(int agree) {
    KRC_LOG(2) << "making request - confirmMeeting, " << DumpFlagWord(agree, "agree", "disagree")
               << " join webinar as panelist ";
    return MakeMeetingConfirmRequest(Confirm(3, agree));
}

bool KRCRequestMeetingReminder::ConfirmJoinExternalMeeting(int agree) {
    KRC_LOG(2) << "making request - confirmMeeting, " << DumpFlagWord(agree, "agree", "disagree")
               << " join external meeting ";
    return MakeMeetingConfirmRequest(Confirm(4, agree));
}

bool KRCRequestMeetingReminder::ConfirmCustomizedDisclaimer(int agree, int customizedSubType) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(agree, "agree", "disagree") << " customized meeting disclaimer("
               << customizedSubType << ") ";
    KRCMeetingConfirmReq r = Confirm(5, agree);
    r.customizedSubType = customizedSubType;
    return MakeMeetingConfirmRequest(r);
}

bool KRCRequestMeetingReminder::ConfirmTempDisplayName(const Pmx::CStringT<char> &tempDisplayName) {
    KRC_LOG(2) << "making request - "
               << "temp display name(" << kDumpMask << ") ";
    KRCMeetingConfirmReq r = Confirm(6, 0);
    r.tempDisplayName = tempDisplayName;
    return MakeMeetingConfirmRequest(r);
}

bool KRCRequestMeetingReminder::SelectVanityUrl(int confirm, const Pmx::CStringT<char> &vanityUrl) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(confirm, "confirm", "cancel")
               << " select vanityUrl, vanityUrl length: " << vanityUrl.GetLength() << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SELECT_VANITY_URL);
    pb::SelectVanityURLREQ *select = request->mutable_select_vanity_url();
    select->set_confirm(confirm != 0);
    if (!vanityUrl.empty()) select->set_vanity_url(vanityUrl.str());
    return EncodeAndPassMessage(message);
}

} // namespace KRC
