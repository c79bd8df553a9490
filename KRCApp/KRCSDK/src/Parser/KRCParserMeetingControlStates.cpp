// The meeting-control parser's handlers of the running meeting's recording-like states (live
// stream, archiving, the phone's automatic call recording), focus mode, hi-fi music mode and the
// claim-and-save of meeting assets, with the converters the meeting snapshot shares.

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeetingControl.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingNoticeRecords.h"
#include "Util/KRCNetworkAudioRecords.h"

namespace KRC {

namespace {

// The room numbers the states the other way round: 0 on, 1 ending, 2 off; anything else is off.
KRCFocusModeStatus FocusModeStatusFromWire(int wire) {
    switch (wire) {
    case 0:
        return KRCFocusModeStatusOn;
    case 1:
        return KRCFocusModeStatusEnding;
    default:
        return KRCFocusModeStatusOff;
    }
}

} // namespace

// Without is_in_progress it returns 0 before the name is looked at, so out.liveChannelName then
// keeps what it held.
int KRCParserMeetingControl::ParseLiveStreamStatusInfo(const wire::LiveStreamStatusInfo &in,
                                                       KRCLiveStreamStatusInfo &out) const {
    if (!KRC_REQUIRE(in, is_in_progress, out.isInProgress, "is_in_progress is absent")) return 0;
    KRC_LOG(2) << "parsing live stream status info, live " << (out.isInProgress ? "" : "not ") << "in progress ";
    Pmx::CStringT<char> name;
    if (in.has_live_channel_name()) {
        name = in.live_channel_name();
        KRC_LOG(2) << "parsing live stream status info, live chanel name is " << name.c_str() << " ";
    }
    // Assigned even when no name was sent: a reused out must not keep the channel name of an
    // earlier stream.
    out.liveChannelName = name;
    return 1;
}

// The in-progress flag is the one required part and the one value read. On 0 the caller has to
// drop out, as the notification handler below does.
int KRCParserMeetingControl::ParseArchivingStatusInfo(const wire::ArchivingStatusInfo &in,
                                                      KRCArchivingStatusInfo &out) const {
    if (!KRC_REQUIRE(in, is_in_progress, out.isInProgress, "is_in_progress is absent")) return 0;
    KRC_LOG(2) << "parsing archiving status info, archiving " << (out.isInProgress ? "" : "not ") << "in progress ";
    return 1;
}

// Fills the same record type as archiving, since a single in-progress flag is all that is taken
// from either message.
int KRCParserMeetingControl::ParseKaloPhoneACRStatusInfo(const wire::KaloPhoneACRStatusInfo &in,
                                                         KRCArchivingStatusInfo &out) const {
    if (!KRC_REQUIRE(in, is_in_progress, out.isInProgress, "is_in_progress is absent")) return 0;
    KRC_LOG(2) << "parsing kalo phone acr status info, acr " << (out.isInProgress ? "" : "not ") << "in progress ";
    return 1;
}

// Has no failure result: a flag the room left out reads as its protobuf default and is stored like
// a sent one. Whether the message itself is there must be checked by the caller.
KRCHiFiMusicModeInfo KRCParserMeetingControl::ParseHiFiMusicModeInfo(const wire::HiFiMusicMode &in) const {
    KRCHiFiMusicModeInfo out;
    out.allowHiFiMusicMode = in.allow_hifi_music_mode() ? 1 : 0;
    out.isHiFiMusicModeEnabled = in.is_hifi_music_mode_enabled() ? 1 : 0;
    out.isShowDescription = in.is_show_description() ? 1 : 0;
    return out;
}

int KRCParserMeetingControl::ParseLiveStreamStatusNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_live_stream_status()) {
        KRC_LOG(3) << "live_stream_status is absent ";
        return 0;
    }
    const wire::LiveStreamStatusNOT &in = notification.live_stream_status();
    KRCLiveStreamStatusNOT res;
    // Stays 0 when neither part is sent; the notice is still posted, with both members unset.
    int result = 0;
    if (in.has_is_unencrypted()) {
        res.unencrypted = in.is_unencrypted() ? 1 : 0;
        KRC_LOG(2) << "parsing LiveStreamStatusNOT, live stream is "
                   << (in.is_unencrypted() ? "unencrypted" : "encrypted") << " ";
        result = 1;
    }
    // The info's result replaces the one set by the encryption flag. With is_unencrypted sent and
    // an info lacking is_in_progress, result goes from 1 to 0, yet the posted notice still carries
    // the encryption value.
    if (in.has_live_stream_status_info()) {
        KRCLiveStreamStatusInfo info;
        result = ParseLiveStreamStatusInfo(in.live_stream_status_info(), info);
        if (result == 1) res.liveStreamStatusInfo = info;
    }
    // Posted whatever arrived: the helper compares it with what it knows.
    ParseDone(KRCMeetingEventLiveStreamStatus, "KRCMeetingEventLiveStreamStatus", KRCRoomMessageTypeNotification, res);
    return result;
}

// The three parts are independent: a status info that cannot be read is left out while the other
// two are still taken. Unlike the live stream handler, this one posts nothing when no part was
// usable.
int KRCParserMeetingControl::ParseArchivingStatusNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_archiving_status()) {
        KRC_LOG(3) << "archiving_status is absent ";
        return 0;
    }
    const wire::ArchivingStatusNOT &in = notification.archiving_status();
    KRCArchivingStatusNOT res;
    if (in.has_archiving_status_info()) {
        KRCArchivingStatusInfo info;
        // The info is read into a local first, so statusInfo is set only from a complete
        // conversion.
        if (ParseArchivingStatusInfo(in.archiving_status_info(), info) == 1) res.statusInfo = info;
    }
    if (in.has_show_archiving_fail()) {
        res.showArchivingFail = in.show_archiving_fail() ? 1 : 0;
        KRC_LOG(2) << (in.show_archiving_fail() ? "show" : "hide") << " archiving fail ";
    }
    if (in.has_archiving_options()) {
        KRC_LOG(2) << "parsing ArchivingStatusNOT, archiving options " << static_cast<int64_t>(in.archiving_options())
                   << " ";
        // The option word is passed on as a 64-bit number; its bits are not interpreted here.
        res.archivingOptions = static_cast<int64_t>(in.archiving_options());
    }
    // With none of the three members set there is nothing to tell, so the handler ends without an
    // event.
    if (!res.statusInfo && !res.showArchivingFail && !res.archivingOptions) return 0;
    ParseDone(KRCMeetingEventArchivingStatus, "KRCMeetingEventArchivingStatus", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeetingControl::ParseFocusModeNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_focus_mode()) {
        KRC_LOG(3) << "focus_mdoe is absent ";
        return 0;
    }
    const wire::FocusModeNOT &in = notification.focus_mode();
    // Status and enabled flag are both required, because they are posted as one record. A notice
    // with just one of them is dropped whole, so a listener does not get a real value paired with
    // a default.
    if (!in.has_focus_mode_status()) {
        KRC_LOG(3) << "focus_mode_status is absent ";
        return 0;
    }
    if (!in.has_is_focus_mode_enabled()) {
        KRC_LOG(3) << "is_focus_mode_enabled is absent ";
        return 0;
    }
    KRC_LOG(2) << "parsing FocusModeNOT, focus mode is " << (in.is_focus_mode_enabled() ? "enabled" : "disabled")
               << ", status is " << StringFromFocusModeStatus(in.focus_mode_status()).c_str() << " ";
    KRCFocusModeOptions res;
    res.isFocusModeEnabled = in.is_focus_mode_enabled() ? 1 : 0;
    // The wire number must go through the converter: a direct cast would mix up the states, as the
    // two numberings differ.
    res.focusModeStatus = FocusModeStatusFromWire(in.focus_mode_status());
    ParseDone(KRCMeetingEventFocusMode, "KRCMeetingEventFocusMode", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeetingControl::ParseHiFiMusicModeNotification(const wire::MeetingNotificationProto &notification) const {
    // The outer notice wraps an inner message of the same name, and both must be present. The
    // short-circuit keeps the inner check from running when the outer part is absent; both cases
    // give the same log line.
    if (!notification.has_hifi_music_mode() || !notification.hifi_music_mode().has_hifi_music_mode()) {
        KRC_LOG(3) << "hifi_music_mode is absent ";
        return 0;
    }
    const KRCHiFiMusicModeInfo res = ParseHiFiMusicModeInfo(notification.hifi_music_mode().hifi_music_mode());
    KRC_LOG(2) << "parsing HiFiMusicModeNotification Done, info : " << res << " ";
    ParseDone(KRCMeetingEventHiFiMusicMode, "KRCMeetingEventHiFiMusicMode", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeetingControl::ParseKaloPhoneACRStatusNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_kalo_phone_acr_status()) {
        KRC_LOG(3) << "kalo_phone_acr_status is absent ";
        return 0;
    }
    if (!notification.kalo_phone_acr_status().has_kalo_phone_acr_status_info()) {
        KRC_LOG(3) << "kalo_phone_acr_status_info is absent ";
        return 0;
    }
    KRCArchivingStatusInfo info;
    // An info without its flag ends the handler before the post, so a listener gets no event at
    // all, where the live stream handler would still post one.
    if (!ParseKaloPhoneACRStatusInfo(notification.kalo_phone_acr_status().kalo_phone_acr_status_info(), info)) return 0;
    KRCKaloPhoneACRStatusNOT res;
    res.statusInfo = info;
    ParseDone(KRCMeetingEventKaloPhoneACRStatus, "KRCMeetingEventKaloPhoneACRStatus", KRCRoomMessageTypeNotification,
              res);
    return 1;
}

int KRCParserMeetingControl::ParseClaimAndSaveAssetsNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_claim_and_save_assets()) {
        KRC_LOG(3) << "claim_and_save_assets is absent ";
        return 0;
    }
    KRCClaimAndSaveAssetsNot res;
    // Set before the converter runs, so the event has a definite value whatever the converter
    // fills in.
    res.event = KRCClaimAndSaveAssetsEvent(-1);
    // The converter decides whether the notice is usable; on 0 the partly filled record is dropped
    // with the local.
    if (!ParseClaimAndSaveAssetsNot(notification.claim_and_save_assets(), res)) return 0;
    KRC_LOG(2) << "parse ClaimAndSaveAssets, noti : " << res << " ";
    ParseDone(KRCMeetingEventClaimAndSaveAssets, "KRCMeetingEventClaimAndSaveAssets", KRCRoomMessageTypeNotification,
              res);
    return 1;
}

} // namespace KRC
