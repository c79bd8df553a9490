#include "Request/KRCRequestMeetingControl.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
constexpr int kMtLockMeeting = 5;
constexpr int kMtDisplayTopBanner = 65;
constexpr int kMtArchivingStatus = 106;
constexpr int kMtFocusMode = 112;
constexpr int kMtShareMyPronouns = 117;
constexpr int kMtHiFiMusicMode = 125;
} // namespace

template <typename Fill> int KRCRequestMeetingControl::Send(int event, Fill &&fill) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return 0;
    request->set_type(static_cast<pb::MeetingRequestProto_MeetingEvent>(event));
    if (!fill(*request)) return 0;
    return EncodeAndPassMessage(message) ? 1 : 0;
}

int KRCRequestMeetingControl::LockMeeting(int lock) {
    KRC_LOG(2) << "making request - lockMeeting, lock = " << lock;
    return Send(kMtLockMeeting, [&](pb::MeetingRequestProto &r) {
        r.mutable_lock_meeting()->set_lock(lock != 0);
        return true;
    });
}

int KRCRequestMeetingControl::ShowTopBanner(int show) {
    KRC_LOG(2) << "making request - showTopBanner, show = " << show;
    return Send(kMtDisplayTopBanner, [&](pb::MeetingRequestProto &r) {
        r.mutable_display_top_banner()->set_show(show != 0);
        return true;
    });
}

int KRCRequestMeetingControl::StartFocusMode(int start) {
    KRC_LOG(2) << "making request - startFocusMode, start = " << start;
    return Send(kMtFocusMode, [&](pb::MeetingRequestProto &r) {
        r.mutable_focus_mode()->set_start(start != 0);
        return true;
    });
}

int KRCRequestMeetingControl::ShareMyPronouns(int share) {
    KRC_LOG(2) << "making request - shareMyPronouns, share = " << share;
    return Send(kMtShareMyPronouns, [&](pb::MeetingRequestProto &r) {
        r.mutable_share_my_pronouns()->set_share(share != 0);
        return true;
    });
}

int KRCRequestMeetingControl::EnableHiFiMusicMode(int enable) {
    KRC_LOG(2) << "making request - enableHiFiMusicMode, enable = " << enable;
    return Send(kMtHiFiMusicMode, [&](pb::MeetingRequestProto &r) {
        r.mutable_hifi_music_mode()->set_enable(enable != 0);
        return true;
    });
}

int KRCRequestMeetingControl::ConfirmArchivingFail() {
    KRC_LOG(2) << "making request - confirmArchivingFail";
    return Send(kMtArchivingStatus, [&](pb::MeetingRequestProto &r) {
        r.mutable_archiving_status()->set_confirm_fail(true);
        return true;
    });
}

} // namespace KRC
