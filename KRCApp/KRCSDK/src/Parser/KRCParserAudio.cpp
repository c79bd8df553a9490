/*
 * Turns audio notices from the room into SDK records and posts them through ParseDone. A handler
 * first checks that its sub-message and the required fields are present, logs at level 3 and
 * answers 0 if one is missing, then fills a local record or flag and posts it. Larger messages go
 * through converter methods that only fill a record, so the handler stays in charge of posting. No
 * state is kept between notices. The two far-end handlers differ from the rest: once the type
 * field is present they post even when its value is unknown.
 */
#include "Parser/KRCParserAudio.h"

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCAudioNoticeRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {

// A far-end name or device id in a log line: its byte length only, nothing when empty.
std::string AudioLengthText(const std::string &text) {
    // The result carries its own leading space and label, so "abc" gives " length:3". The size
    // counts bytes, not characters, so a name with multi-byte characters reports more than its
    // visible length.
    return text.empty() ? std::string() : " length:" + std::to_string(text.size());
}
// Lets record fields be logged under the same rule as raw wire strings; both overloads must keep
// hiding the text itself.
std::string AudioLengthText(const Pmx::CStringT<char> &text) { return AudioLengthText(text.str()); }

// The control types the room reports, as the SDK's event kinds; None for any other.
KRCFarEndAudioControlNotiType FarEndControlType(int value) {
    // The mapping is spelled out case by case, so it does not depend on the two enums sharing
    // numbers. A new wire type falls to None until a case is added here.
    switch (value) {
    case wire::FarEndAudioControlReq::REQUEST:
        return KRCFarEndAudioControlNotiTypeRequest;
    case wire::FarEndAudioControlReq::APPROVE:
        return KRCFarEndAudioControlNotiTypeApprove;
    case wire::FarEndAudioControlReq::DECLINE:
        return KRCFarEndAudioControlNotiTypeDecline;
    case wire::FarEndAudioControlReq::GIVE_UP:
        return KRCFarEndAudioControlNotiTypeGiveUp;
    case wire::FarEndAudioControlReq::TAKE_OVER:
        return KRCFarEndAudioControlNotiTypeTakeOver;
    case wire::FarEndAudioControlReq::APPROVE_BY_OTHERS:
        return KRCFarEndAudioControlNotiTypeApprovedByOthers;
    case wire::FarEndAudioControlReq::DECLINE_BY_OTHERS:
        return KRCFarEndAudioControlNotiTypeDeclinedByOthers;
    case wire::FarEndAudioControlReq::UNMUTE_DISABLED_BY_HOST:
        return KRCFarEndAudioControlNotiTypeUnmuteDisabledByHost;
    default:
        return KRCFarEndAudioControlNotiTypeNone;
    }
}

// The device notice types (INIT .. SELECTED_MIC_STATUS_CHANGE) follow each other from 5 on.
KRCFarEndAudioControlNotiType FarEndDeviceType(int value) {
    // The range check has to come before the cast below, which would otherwise produce an enum
    // value that the SDK does not define.
    if (value < wire::FarEndAudioDeviceInfoNOT::INIT || value > wire::FarEndAudioDeviceInfoNOT::SELECTED_MIC_STATUS_CHANGE)
        return KRCFarEndAudioControlNotiTypeNone;
    // The wire value serves as an offset from the first SDK device type. With that type at 5, a
    // wire value of 1 inside the range becomes 6. Both enums must therefore keep the same order
    // without gaps; inserting a value in just one of them shifts all the later ones.
    return static_cast<KRCFarEndAudioControlNotiType>(KRCFarEndAudioControlNotiTypeInitDeviceInfo + value);
}

// A plain on/off notice posted as 1 or 0.
void PostFlag(const KRCParser &parser, KRCEventKey event, bool value) {
    // The conditional yields an int, so the payload posted is the integer 1 or 0 and not a bool.
    // Listeners of these events have to expect that type. The event key supplies both the number
    // and the name, which keeps the two from drifting apart.
    parser.ParseDone(event.number, event.name, KRCRoomMessageTypeNotification, value ? 1 : 0);
}

} // namespace

// The payload is the converted audio status itself, without a record around it and without a user
// id, unlike the notice for a muted participant.
int KRCParserAudio::ParseUpdateMyAudioNotification(const Notice &notification) const {
    if (!notification.has_update_my_audio()) {
        KRC_LOG(3) << "updateMyAudio is absent ";
        return 0;
    }
    // Reading an absent protobuf field returns its default, which would look like a real status,
    // so presence is checked before the value is used.
    if (!notification.update_my_audio().has_status()) {
        KRC_LOG(3) << "status is absent ";
        return 0;
    }
    ParseDone(KRCMeetingEventUpdateMyAudio, "KRCMeetingEventUpdateMyAudio", KRCRoomMessageTypeNotification,
              ParseMeetingAudioStatus(notification.update_my_audio().status()));
    return 1;
}

// Needs both the user id and the status: a status without a user cannot be assigned to anyone, and
// a user without a status says nothing new. Both checks come before the record is built, so no
// partial notice goes out.
int KRCParserAudio::ParseMuteUserAudioNotification(const Notice &notification) const {
    if (!notification.has_mute_user_audio()) {
        KRC_LOG(3) << "muteUserAudio is absent ";
        return 0;
    }
    // This is a reference into the notification and not a copy; it is valid as long as the
    // caller's message is.
    const wire::MuteUserAudioNOT &in = notification.mute_user_audio();
    if (!in.has_user_id()) {
        KRC_LOG(3) << "userId is absent ";
        return 0;
    }
    if (!in.has_status()) {
        KRC_LOG(3) << "status is absent ";
        return 0;
    }
    KRCMTMeetingMuteUserAudioNot noti;
    noti.userId = in.user_id();
    noti.audioStatus = ParseMeetingAudioStatus(in.status());
    KRC_LOG(2) << "parse MuteUserAudioNOT done, noti : " << noti << " ";
    ParseDone(KRCMeetingEventMuteUserAudio, "KRCMeetingEventMuteUserAudio", KRCRoomMessageTypeNotification, noti);
    return 1;
}

int KRCParserAudio::ParseMuteOnEntryNotification(const Notice &notification) const {
    if (!notification.has_mute_on_entry()) {
        KRC_LOG(3) << "mute on entry notification is absent ";
        return 0;
    }
    // An absent flag must not be taken for false: posting 0 would tell listeners that mute on
    // entry was switched off.
    if (!notification.mute_on_entry().has_is_mute()) {
        KRC_LOG(3) << "is_mute is absent ";
        return 0;
    }
    const bool muted = notification.mute_on_entry().is_mute();
    KRC_LOG(2) << "parsing MuteOnEntryNOT, isMute = " << DumpBoolWord(muted) << " ";
    PostFlag(*this, KRCMeetingEventMuteOnEntry, muted);
    return 1;
}

// Leaves the required fields of the status to the converter and posts only if that answers 1.
int KRCParserAudio::ParseAudioTroubleShootingNotification(const Notice &notification) const {
    KRC_LOG(2) << "parsing InMeetingAduioTroubleShootingNOT ";
    if (!notification.has_audio_trouble_shooting()) {
        KRC_LOG(3) << "audio trouble shooting notification is absent ";
        return 0;
    }
    if (!notification.audio_trouble_shooting().has_status()) {
        KRC_LOG(3) << "audio trouble shooting status is absent ";
        return 0;
    }
    KRCAudioTroubleShootingStatus status;
    // The converter has already logged which field is missing, so the handler returns without
    // another message.
    if (!ParseAudioTroubleShootingStatus(notification.audio_trouble_shooting().status(), status)) return 0;
    ParseDone(KRCMeetingEventAudioTroubleShooting, "KRCMeetingEventAudioTroubleShooting",
              KRCRoomMessageTypeNotification, status);
    return 1;
}

int KRCParserAudio::ParseAudioTroubleShootingStatus(const wire::InMeetingAudioTroubleShootingStatus &in,
                                                    KRCAudioTroubleShootingStatus &out) const {
    // All three presence checks come before the first write to the record. This order is what
    // keeps the caller's record unchanged on a 0, so a new required field should be checked up
    // here too and not beside its assignment.
    if (!in.has_is_recording()) {
        KRC_LOG(3) << "is_recording is absent ";
        return 0;
    }
    if (!in.has_total_duration()) {
        KRC_LOG(3) << "total_duration is absent ";
        return 0;
    }
    if (!in.has_time_left()) {
        KRC_LOG(3) << "time_left is absent ";
        return 0;
    }
    KRC_LOG(2) << "parsing AudioTroubleShootingStatus, isRecording = " << DumpBoolWord(in.is_recording())
               << ", totalDuration = " << in.total_duration() << ", timeLeft = " << in.time_left() << " ";
    // The flag is stored as the integer 1 or 0. The two times are passed on as received; timeLeft
    // is not checked against totalDuration.
    out.isRecording = in.is_recording() ? 1 : 0;
    out.totalDuration = in.total_duration();
    out.timeLeft = in.time_left();
    return 1;
}

// Posts the flag as 1 when attendees may unmute themselves and 0 when they may not. A message
// without the flag posts nothing, so listeners keep their last known setting.
int KRCParserAudio::ParseAllowAttendeesUnmuteThemselvesNotification(const Notice &notification) const {
    if (!notification.has_allow_attendees_unmute_themselves()) {
        KRC_LOG(3) << "allow attendees unmute themselves notification is absent ";
        return 0;
    }
    const auto &in = notification.allow_attendees_unmute_themselves();
    if (!in.has_can_attendees_unmute_themselves()) {
        KRC_LOG(3) << "can_attendees_unmute_themselves is absent ";
        return 0;
    }
    const bool can = in.can_attendees_unmute_themselves();
    KRC_LOG(2) << "parsing AllowAttendeesUnmuteThemselvesNOT, attendees " << DumpFlagWord(can, "can", "can not")
               << " unmute themselves ";
    PostFlag(*this, KRCMeetingEventAllowAttendeesUnmuteThemselves, can);
    return 1;
}

// Handles both the request to unmute and its withdrawal; is_show tells them apart. The type and
// is_show are required, the disclaimer is optional.
int KRCParserAudio::ParseAudioRequestUnmuteByhostNotification(const Notice &notification) const {
    if (!notification.has_audio_request_unmute_byhost()) {
        KRC_LOG(3) << "audio request unmute byhost notification is absent ";
        return 0;
    }
    const wire::HostRequestUnmuteAudioNOT &in = notification.audio_request_unmute_byhost();
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return 0;
    }
    if (!in.has_is_show()) {
        KRC_LOG(3) << "is_show is absent ";
        return 0;
    }
    KRCAudioRequestUnmuteByhostNot noti;
    // Two wire types have a reason of their own. Another type is not an error: the reason keeps
    // the record's default and the notice is still posted.
    if (in.type() == wire::HostRequestUnmuteAudioNOT::HOST_REQUEST_SPOTLIGHT)
        noti.reason = KRCHostRequestUnmuteAudioReasonSpotlight;
    else if (in.type() == wire::HostRequestUnmuteAudioNOT::HOST_REQUEST_VIEWONLY_TALK)
        noti.reason = KRCHostRequestUnmuteAudioReasonViewOnlyTalk;
    // The disclaimer is set only when sent, so listeners can tell a request without a disclaimer
    // from one with empty content.
    if (in.has_disclaimer()) {
        noti.disclaimer = ParseDisclaimerPrivacy(in.disclaimer());
        KRC_LOG(2) << "parsing HostRequestUnmuteAudioNOT, disclaimer: " << noti.disclaimer.Get() << " ";
    }
    // False means that the host cancels the earlier request. The log line below reflects this by
    // adding "cancel ".
    noti.isShow = in.is_show();
    const char *reasonText = noti.reason == KRCHostRequestUnmuteAudioReasonSpotlight      ? "for Spotlight"
                             : noti.reason == KRCHostRequestUnmuteAudioReasonViewOnlyTalk ? "for ViewOnlyTalk"
                                                                                           : "";
    KRC_LOG(2) << "parsing HostRequestUnmuteAudioNOT, host " << (noti.isShow ? "" : "cancel ")
               << "request unmute audio" << reasonText << " ";
    ParseDone(KRCMeetingEventAudioRequestUnmuteByhost, "KRCMeetingEventAudioRequestUnmuteByhost",
              KRCRoomMessageTypeNotification, noti);
    return 1;
}

// Passes on whether the join and leave sound may be played, as 1 or 0. Like the other flag
// handlers it needs the inner field as well as the sub-message, because a present but empty
// sub-message would otherwise read as a plain false.
int KRCParserAudio::ParseAllowPlayJoinAndLeaveSoundNotification(const Notice &notification) const {
    if (!notification.has_play_join_and_leave_sound()) {
        KRC_LOG(3) << "play_join_and_leave_sound is absent ";
        return 0;
    }
    if (!notification.play_join_and_leave_sound().has_allow_play_sound()) {
        KRC_LOG(3) << "allow_play_sound is absent ";
        return 0;
    }
    const bool allow = notification.play_join_and_leave_sound().allow_play_sound();
    KRC_LOG(2) << "parsing PlayJoinAndLeaveSoundNOT, enabled = " << DumpBoolWord(allow) << " ";
    PostFlag(*this, KRCMeetingEventAllowPlayJoinAndLeaveSound, allow);
    return 1;
}

// Posting and the answer are separate here. A missing sub-message or type returns early with
// nothing posted, an unknown type posts the default record and answers 0, and a known type posts
// the filled record and answers with the converter's result.
int KRCParserAudio::ParseFarEndAudioControlNotification(const Notice &notification) const {
    if (!notification.has_far_end_audio_control()) {
        KRC_LOG(3) << "far_end_audio_control is absent ";
        return 0;
    }
    const wire::FarEndAudioControlNOT &in = notification.far_end_audio_control();
    if (!in.has_type()) {
        KRC_LOG(3) << "type in farEndAudioControlNOT is absent! ";
        return 0;
    }
    KRCFarEndAudioControlInfo info;
    const KRCFarEndAudioControlNotiType type = FarEndControlType(in.type());
    // Stays 0 when the type is unknown, which is how the caller learns that the posted record
    // holds only defaults.
    int result = 0;
    if (type != KRCFarEndAudioControlNotiTypeNone) {
        // The type is set before the converter runs because the converter's log line prints
        // out.type and does not set it itself.
        info.type = type;
        result = ParseFarEndAudioControlInfo(in, info);
    }
    ParseDone(KRCMeetingEventFarEndAudioControlInfo, "KRCMeetingEventFarEndAudioControlInfo",
              KRCRoomMessageTypeNotification, info);
    return result;
}

// The user fields are all optional, and an absent one leaves the record's value as it was. No
// combination makes the converter fail, so it answers 1 even when no user is named.
int KRCParserAudio::ParseFarEndAudioControlInfo(const wire::FarEndAudioControlNOT &in,
                                                KRCFarEndAudioControlInfo &out) const {
    if (in.has_remote_user_id()) out.farEndUserID = in.remote_user_id();
    if (in.has_remote_user_name()) out.farEndUserName = Pmx::CStringT<char>(in.remote_user_name());
    if (in.has_remote_audio_controlling_user_id())
        out.farEndAudioControllingUserID = in.remote_audio_controlling_user_id();
    if (in.has_remote_audio_controlling_user_name())
        out.farEndAudioControllingUserName = Pmx::CStringT<char>(in.remote_audio_controlling_user_name());
    // The names go through AudioLengthText, while the user ids are written as they are. Keep to
    // this when adding a field to the line.
    KRC_LOG(2) << "parsing FEAC " << out.type << " notification: farEndUserID = " << out.farEndUserID
               << ", farEndUserName = " << AudioLengthText(out.farEndUserName)
               << ", farEndAudioControllingUserID = " << out.farEndAudioControllingUserID
               << ", farEndAudioControllingUserName = " << AudioLengthText(out.farEndAudioControllingUserName)
               << " ";
    return 1;
}

// Follows the same scheme as the far-end control handler: a type outside the known device range
// still posts a default record, but the answer is 0 and none of the device data is read.
int KRCParserAudio::ParseFarEndFarEndAudioDeviceInfoNotification(const Notice &notification) const {
    if (!notification.has_far_end_audio_device_info()) {
        KRC_LOG(3) << "far_end_audio_device_info is absent ";
        return 0;
    }
    const wire::FarEndAudioDeviceInfoNOT &in = notification.far_end_audio_device_info();
    if (!in.has_type()) {
        KRC_LOG(3) << "type in farEndAudioDeviceInfoNOT is absent! ";
        return 0;
    }
    KRCFarEndAudioControlDeviceInfo info;
    const KRCFarEndAudioControlNotiType type = FarEndDeviceType(in.type());
    int result = 0;
    if (type != KRCFarEndAudioControlNotiTypeNone) {
        info.type = type;
        result = ParseFarEndAudioControlDeviceInfo(in, info);
    }
    ParseDone(KRCMeetingEventFarEndAudioControlDeviceInfo, "KRCMeetingEventFarEndAudioControlDeviceInfo",
              KRCRoomMessageTypeNotification, info);
    return result;
}

// Fills the lists of devices and the selected pair from one message. The type is expected to be
// set by the caller already, since it is only logged here.
int KRCParserAudio::ParseFarEndAudioControlDeviceInfo(const wire::FarEndAudioDeviceInfoNOT &in,
                                                      KRCFarEndAudioControlDeviceInfo &out) const {
    if (in.has_remote_user_id()) out.farEndUserID = in.remote_user_id();
    // An absent mute field leaves muteState as it was, so it is not mistaken for "not muted".
    if (in.has_cur_mic_muted()) out.muteState = in.cur_mic_muted() ? 1 : 0;
    // The lists are cleared so that they mirror this message alone. Without this a reused record
    // would keep devices from an earlier call.
    out.microphones.clear();
    for (const auto &device : in.mic_list()) {
        KRCFarEndAudioDeviceInfo info;
        // One incomplete device does not spoil the list: with three microphones of which one has
        // no name, the other two are kept in their order.
        if (ParseFEACDeviceInfo(device, info)) out.microphones.push_back(std::move(info));
    }
    out.speakers.clear();
    for (const auto &device : in.spk_list()) {
        KRCFarEndAudioDeviceInfo info;
        if (ParseFEACDeviceInfo(device, info)) out.speakers.push_back(std::move(info));
    }
    // The answers are ignored on purpose of the optional fields: a message without a selected
    // microphone or speaker leaves that record as it was, and the lists are still delivered.
    ParseFEACCurrentDeviceInfo(in, out.currentMicrophone, 1);
    ParseFEACCurrentDeviceInfo(in, out.currentSpeaker, 0);
    KRC_LOG(2) << "parsing FEAC " << out.type << " notification: farEndUserID = " << out.farEndUserID
               << ", muteState = " << DumpBoolWord(out.muteState) << ", micList's size = " << out.microphones.size()
               << ", speakerList's size = " << out.speakers.size()
               << ", curMic's ID = " << AudioLengthText(out.currentMicrophone.deviceID)
               << ", curSpeaker's ID = " << AudioLengthText(out.currentSpeaker.deviceID) << " ";
    return 1;
}

// Both the id and the name are required and are checked before either is written, so a refused
// device leaves the record as it was.
int KRCParserAudio::ParseFEACDeviceInfo(const wire::FarEndAudioDeviceInfoNOT_RemoteAudioDeviceInfo &in,
                                        KRCFarEndAudioDeviceInfo &out) const {
    if (!in.has_device_id()) {
        KRC_LOG(3) << "device_id is absent! ";
        return 0;
    }
    if (!in.has_device_name()) {
        KRC_LOG(3) << "device_name is absent! ";
        return 0;
    }
    out.deviceID = Pmx::CStringT<char>(in.device_id());
    out.deviceName = Pmx::CStringT<char>(in.device_name());
    KRC_LOG(2) << "parsing FEAC device info: deviceID = " << AudioLengthText(in.device_id())
               << ", deviceName = " << AudioLengthText(in.device_name()) << " ";
    return 1;
}

// Reads the selected microphone when isMicrophone is not 0, otherwise the selected speaker, so the
// same rules hold for both. Only the id is required. The device name is not part of these fields;
// a reader who needs it has to look the id up in the matching list.
int KRCParserAudio::ParseFEACCurrentDeviceInfo(const wire::FarEndAudioDeviceInfoNOT &in,
                                               KRCFarEndAudioDeviceInfo &out, int isMicrophone) const {
    const bool mic = isMicrophone != 0;
    if (!(mic ? in.has_cur_mic_id() : in.has_cur_spk_id())) {
        KRC_LOG(3) << (mic ? "cur_mic_id" : "cur_spk_id") << " is absent! ";
        return 0;
    }
    // Both accessors return references to strings inside the message, so the conditional binds to
    // one of them without a copy.
    const std::string &id = mic ? in.cur_mic_id() : in.cur_spk_id();
    out.deviceID = Pmx::CStringT<char>(id);
    // Presence is tested apart from the value, so a sent volume of 0 is stored, while an absent
    // one leaves the record's volume alone.
    if (mic ? in.has_cur_mic_volume() : in.has_cur_spk_volume()) out.volume = mic ? in.cur_mic_volume() : in.cur_spk_volume();
    if (mic ? in.has_cur_mic_volume_can_adjust() : in.has_cur_spk_volume_can_adjust())
        out.volumeCanAdjust = (mic ? in.cur_mic_volume_can_adjust() : in.cur_spk_volume_can_adjust()) ? 1 : 0;
    KRC_LOG(2) << "parsing FEAC selected " << (mic ? "mic" : "speaker") << " info: deviceID = " << AudioLengthText(id)
               << ", volume = " << out.volume << ", volumeCanAdjust = " << DumpBoolWord(out.volumeCanAdjust) << " ";
    return 1;
}

} // namespace KRC
