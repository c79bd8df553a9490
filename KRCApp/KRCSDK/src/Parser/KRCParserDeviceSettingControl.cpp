// Device-control half of the device-setting parser: volumes, device selection, device tests, the
// audio checkup, the microphone mute state and the COM-port devices.

#include <vector>
#include "Parser/KRCRoomMessage.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserDeviceSetting.h"
#include "Util/KRCDeviceTestRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

// Handles the room's answer to a set-media request. From the common part it reads only the result;
// which device and which volume are meant is read back from the request echoed in pt_request_data.
// A KRCSetDeviceRes is posted only when that echo is a volume change.
bool KRCParserDeviceSetting::ParseSetDeviceRES(const wire::PTResponseProto &response) const {
    if (!response.has_common_res()) KRC_ABSENT("commonResponse");
    if (!response.common_res().has_result()) KRC_ABSENT("result");
    KRCSetDeviceRes res;
    res.result = response.common_res().result();
    res.eventType = KRCPtEventSetDevice;
    // A response without an echoed request counts as handled but posts nothing, so a true return
    // does not prove that an event went out.
    if (!response.has_pt_request_data()) return true;
    const wire::PTRequestProto &echoed = response.pt_request_data();
    if (!echoed.has_request_id()) KRC_ABSENT("request_id");
    res.requestID = echoed.request_id();
    if (!echoed.has_set_media()) KRC_ABSENT("set_media");
    if (!echoed.set_media().has_setting()) KRC_ABSENT("setting");
    const wire::MediaDeviceSetting &setting = echoed.set_media().setting();
    if (!setting.has_operation_type()) KRC_ABSENT("operation_type");
    // Any other operation ends here with false and no event, even if the message is well formed.
    // The test stands before the device_type and volume checks, so those two fields are demanded
    // only of volume changes.
    if (setting.operation_type() != wire::MediaDeviceSetting::SET_VOLUME) return false;
    if (!setting.has_device_type()) KRC_ABSENT("device_type");
    if (!setting.has_volume()) KRC_ABSENT("volume");
    res.volume = static_cast<float>(setting.volume());
    if (setting.has_device_id()) res.deviceID = setting.device_id();
    // Only 0 and 1 are taken over, the numbers ParseTestSpeakerRES treats as microphone and
    // speaker. With type 2, for example, deviceType keeps the record's default and the response is
    // still posted with its volume.
    if (setting.device_type() == 0 || setting.device_type() == 1) res.deviceType = setting.device_type();
    if (setting.has_companion_kr_id()) res.companionKRID = setting.companion_kr_id();
    // Requests and responses share KRCPtEventSetDevice, so the message type is what tells a
    // receiver whether it gets a KRCSetMediaReq or a KRCSetDeviceRes.
    ParseDone(KRCPtEventSetDevice, "KRCPtEventSetDevice", KRCRoomMessageTypeResponse, std::move(res));
    return true;
}

// Turns a set-media request into a KRCSetMediaReq. It is stricter than the response parser about
// identity (companion id, device id and name are all required) but does not restrict the operation
// type.
bool KRCParserDeviceSetting::ParseSetDeviceReq(const wire::PTRequestProto &request) const {
    if (!request.has_set_media()) KRC_ABSENT("set_media");
    if (!request.set_media().has_setting()) KRC_ABSENT("setting");
    const wire::MediaDeviceSetting &in = request.set_media().setting();
    if (!in.has_companion_kr_id()) KRC_ABSENT("companion_kr_id");
    if (!in.has_device_type()) KRC_ABSENT("device_type");
    if (!in.has_operation_type()) KRC_ABSENT("operation_type");
    if (!in.has_device_id()) KRC_ABSENT("device_id");
    if (!in.has_device_name()) KRC_ABSENT("device_name");
    KRCSetMediaReq req;
    KRCMediaDeviceSetting &out = req.mediaDeviceSetting;
    out.companionKRID = in.companion_kr_id();
    out.deviceType = in.device_type();
    // The number is carried over without translation, so the KRCMediaDeviceOperationType
    // enumerators have to keep the same values as the wire enum.
    out.operationType = static_cast<KRCMediaDeviceOperationType>(in.operation_type());
    out.deviceID = in.device_id();
    out.deviceName = in.device_name();
    // Alias, PTZ COM id and display name are optional: when the room leaves one out, the record
    // keeps its default and the request is still posted.
    if (in.has_device_alias_name()) out.deviceAliasName = Pmx::CStringT<char>(in.device_alias_name());
    if (in.has_ptz_com_id()) out.ptzComId = in.ptz_com_id();
    if (in.has_device_display_name()) out.deviceDisplayName = Pmx::CStringT<char>(in.device_display_name());
    // Logging has to come before ParseDone, which receives req by move.
    KRC_LOG(2) << "parse SetDeviceReq Done, SetDeviceReq = " << req << " ";
    ParseDone(KRCPtEventSetDevice, "KRCPtEventSetDevice", KRCRoomMessageTypeRequest, std::move(req));
    return true;
}

// One response message serves both the microphone and the speaker test, and device_type decides
// which. Only the speaker result is posted as an event.
bool KRCParserDeviceSetting::ParseTestSpeakerRES(const wire::PTResponseProto &response) const {
    if (!response.has_test_device_res()) KRC_ABSENT("testDevice");
    const wire::PTTestDeviceRES &in = response.test_device_res();
    if (!in.has_result()) KRC_ABSENT("result");
    if (!in.has_device_type()) KRC_ABSENT("deviceType");
    // A microphone result is only logged. Returning here also means that sample_duration and
    // is_stop are not required for it.
    if (in.device_type() == 0) {
        KRC_LOG(2) << "testMicrophoneResponse, result = " << in.result() << " ";
        return true;
    }
    // Other device types are accepted and ignored, without an event.
    if (in.device_type() != 1) return true;
    if (!in.has_sample_duration()) KRC_ABSENT("sampleDuration");
    if (!in.has_is_stop()) KRC_ABSENT("isStop");
    KRCTestSpeakerRes res;
    res.result = in.result();
    res.duration = in.sample_duration();
    res.stopped = in.is_stop();
    KRC_LOG(2) << "testSpeakerResponse, result = " << res.result << ", duration = " << res.duration
               << ", stopped = " << (res.stopped ? 1 : 0) << " ";
    // ParseSpeakerTestingNotification posts under the same event id. A receiver has to look at the
    // message type to know whether the payload is a KRCTestSpeakerRes or a KRCTestSpeakerNot.
    ParseDone(KRCPtEventSpeakerTesting, "KRCPtEventSpeakerTesting", KRCRoomMessageTypeResponse, std::move(res));
    return true;
}

// Reports the progress of a speaker test. Volume and end flag are both required, so the message
// that ends the test must carry a volume too.
bool KRCParserDeviceSetting::ParseSpeakerTestingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_test_spk()) KRC_ABSENT("testSpeaker");
    const wire::PTTestSpeakerNOT &in = notification.test_spk();
    if (!in.has_volume()) KRC_ABSENT("volume");
    if (!in.has_is_ended()) KRC_ABSENT("isEnded");
    KRC_LOG(2) << "parsing speakerTestingNotification, volume = " << in.volume() << " ";
    if (in.is_ended()) KRC_LOG(2) << "speaker testing is over ";
    KRCTestSpeakerNot out;
    out.volume = in.volume();
    out.isEnded = in.is_ended();
    ParseDone(KRCPtEventSpeakerTesting, "KRCPtEventSpeakerTesting", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

bool KRCParserDeviceSetting::ParseMicrophoneTestingNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_test_mic_vol()) KRC_ABSENT("testMicrophone");
    if (!notification.test_mic_vol().has_volume()) KRC_ABSENT("volume");
    const int volume = notification.test_mic_vol().volume();
    KRC_LOG(2) << "parsing microphoneTestingNotification, volume = " << volume << " ";
    // The payload is the bare int, not a record as in the speaker test, so a receiver has to read
    // it as an int.
    ParseDone(KRCPtEventMicrophoneTesting, "KRCPtEventMicrophoneTesting", KRCRoomMessageTypeNotification, volume);
    return true;
}

bool KRCParserDeviceSetting::ParseMicrophoneRecordingNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_test_mic()) KRC_ABSENT("test_mic");
    if (!notification.test_mic().has_status()) KRC_ABSENT("status");
    // The room names the phases from its own side: while it records the controller plays back.
    KRCMicRecordTestStatus status = KRCMicRecordTestStatusNone;
    // Status 2 becomes Playing and 3 becomes Recording. Any other number, such as 1, leaves None,
    // and None is posted like the other two.
    if (notification.test_mic().status() == 2)
        status = KRCMicRecordTestStatusPlaying;
    else if (notification.test_mic().status() == 3)
        status = KRCMicRecordTestStatusRecording;
    KRC_LOG(2) << "ParseMicrophoneRecordingNotification: MicRecordTestStatus = "
               << StringFromKRCMicRecordTestStatus(status) << " ";
    ParseDone(KRCPtEventTestMicRecording, "KRCPtEventTestMicRecording", KRCRoomMessageTypeNotification, status);
    return true;
}

// Only the status is mandatory. The details are copied before the switch because the log text is
// built from the record, where an absent field shows its default.
bool KRCParserDeviceSetting::ParseAudioCheckupNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_audio_checkup_status()) KRC_ABSENT("audio_checkup_status");
    const wire::AudioCheckupNOT &in = notification.audio_checkup_status();
    if (!in.has_status()) KRC_ABSENT("status");
    KRCAudioCheckupInfo info;
    if (in.has_schedule_seconds()) info.scheduledSeconds = static_cast<int32_t>(in.schedule_seconds());
    if (in.has_progress()) info.progress = static_cast<int32_t>(in.progress());
    if (in.has_can_restart_os()) info.canRestart = in.can_restart_os();
    if (in.has_countdown_seconds()) info.countdownSeconds = static_cast<int32_t>(in.countdown_seconds());
    if (in.has_extra_value()) info.auxiliaryValue = static_cast<int32_t>(in.extra_value());
    if (in.has_test_time()) info.testTime = in.test_time();
    const int status = in.status();
    // This text is used for the log line alone and is not part of the posted record.
    std::string text;
    switch (status) {
    case 0:
        text = ", idle";
        break;
    case 1:
        text = ", checkup has been scheduled in " + std::to_string(info.scheduledSeconds) + " seconds";
        break;
    case 2:
        text = ", starting checkup";
        break;
    case 3:
        text = ", checking, " + std::to_string(info.progress);
        break;
    case 4:
        text = ", checkup succeeded";
        // A countdown is mentioned only from 1 second up: 10 gives ", checkup succeeded, close in
        // 10 seconds", while 0 gives just ", checkup succeeded".
        if (info.countdownSeconds >= 1) text += ", close in " + std::to_string(info.countdownSeconds) + " seconds";
        break;
    case 5:
        // When a restart is not possible the countdown is left out of the text, though info still
        // carries it to the receiver.
        if (!info.canRestart) {
            text = ", checkup failed, can't restart KR system";
        } else {
            text = ", checkup failed";
            if (info.countdownSeconds >= 1)
                text += ", restart in " + std::to_string(info.countdownSeconds) + " seconds";
        }
        break;
    case 6:
        text = ", checkup failed likely";
        break;
    default:
        break;
    }
    // The range matches the cases above, so a new status needs both a case and a wider limit here.
    // A status of 7 is not stored or logged, but the event still goes out with the record's
    // default status.
    if (status >= 0 && status <= 6) {
        info.status = status;
        KRC_LOG(2) << "parsing audio checkup notification" << text << " ";
    }
    ParseDone(KRCPtEventAudioCheckup, "KRCPtEventAudioCheckup", KRCRoomMessageTypeNotification, std::move(info));
    return true;
}

bool KRCParserDeviceSetting::ParsePeripheralStatusChangedNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_peripheral_status()) KRC_ABSENT("peripheral_status");
    if (!notification.peripheral_status().has_info()) KRC_ABSENT("info");
    const wire::PeripheralStatusInfo &info = notification.peripheral_status().info();
    // A peripheral status without the mute flag is valid: it returns true and posts nothing.
    if (!info.has_is_microphone_muted()) return true;
    const bool muted = info.is_microphone_muted();
    KRC_LOG(2) << "current selected microphone is " << (muted ? "" : "un") << "muted ";
    // The mute state travels as the int 1 or 0, not as a bool, and the receiver has to read it as
    // such.
    ParseDone(KRCPtEventPeripheralStatusChanged, "KRCPtEventPeripheralStatusChanged", KRCRoomMessageTypeNotification,
              muted ? 1 : 0);
    return true;
}

// Posts the whole list found in this message, not a difference from an earlier one. An empty list
// is posted as well.
bool KRCParserDeviceSetting::ParseCOMDeviceListNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_com_device_list()) KRC_ABSENT("com_device_list notification");
    if (!notification.com_device_list().has_com_device_list()) KRC_ABSENT("com_device_list");
    std::vector<KRCDevice> devices;
    for (const wire::ComDeviceItem &item : notification.com_device_list().com_device_list().com_devices()) {
        KRCDevice device;
        // An item that ParseComDevice turns down is skipped without failing the message. With
        // three items and one turned down, two are posted and the logged count is 2.
        if (!ParseComDevice(item, device)) continue;
        KRC_LOG(2) << "COM device list, id = *****, name = ***** ";
        devices.push_back(std::move(device));
    }
    // The size is read before the vector is moved into ParseDone.
    KRC_LOG(2) << "COM device list count = " << devices.size() << " ";
    ParseDone(KRCPtEventCOMDeviceList, "KRCPtEventCOMDeviceList", KRCRoomMessageTypeNotification, std::move(devices));
    return true;
}

bool KRCParserDeviceSetting::ParseUpdateDeviceVolumeNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_device_volume()) KRC_ABSENT("device_volume notification");
    const wire::PTUpdateDeviceVolumeNOT &in = notification.device_volume();
    if (!in.has_device_type()) KRC_ABSENT("device_type");
    if (!in.has_volume()) KRC_ABSENT("volume");
    // Only the speaker volume, type 1, is passed on. Updates for other types return true without
    // an event, but they still need a volume to get past the checks above.
    if (in.device_type() != 1) return true;
    KRC_LOG(2) << "speaker volume = " << in.volume() << " ";
    KRCUpdateDeviceVolumeNot out;
    out.deviceType = 1;
    out.volume = in.volume();
    ParseDone(KRCPtEventUpdateDeviceVolume, "KRCPtEventUpdateDeviceVolume", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}


} // namespace KRC
