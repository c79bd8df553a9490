// Device-information half of the device-setting parser: the room's device snapshot (microphones,
// speakers, cameras, volumes, audio processing, camera control, multi-camera and director
// capabilities, camera boundary, the user's own video settings), posted on every device change and
// also used for the device part of the room's init snapshot.

#include "Parser/KRCRoomMessage.h"
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserDeviceSetting.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCLog.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCVideoSettingsRecords.h"

namespace KRC {

namespace {
// The director can frame with at most this many cameras.
constexpr int32_t kMaxDirectorCameras = 3;

// The wire and the record store "disabled" while the log names the state of the feature, so true
// prints OFF.
const char *DisabledOnOff(bool disabled) { return disabled ? "OFF" : "ON"; }
} // namespace

// Posts a device snapshot when the room reports a device change. Both missing-message cases return
// false, but only the missing infos are logged. Once infos is there the event is posted, because
// ParsePTSettingsDeviceInfos reports no failure.
bool KRCParserDeviceSetting::ParseDevicesChangedNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_device_update()) return false;
    if (!notification.device_update().has_infos()) {
        KRC_LOG(3) << "deviceInfo is absent ";
        return false;
    }
    // The record starts fresh for each notification, so a field the room omits has its default
    // here and not the value of the previous snapshot.
    KRCDeviceInfos infos;
    ParsePTSettingsDeviceInfos(notification.device_update().infos(), infos);
    ParseDone(KRCPtEventGetDeviceInfo, "KRCPtEventGetDeviceInfo", KRCRoomMessageTypeNotification, std::move(infos));
    return true;
}

// Copies the snapshot group by group. Nearly every field is optional, and a group that is missing
// or cannot be parsed does not stop those after it. The device lists are appended to and not
// cleared, so the caller has to pass a fresh KRCDeviceInfos, or devices would show up twice.
void KRCParserDeviceSetting::ParsePTSettingsDeviceInfos(const wire::PTSettingsDeviceInfos &in,
                                                        KRCDeviceInfos &out) const {
    // Adds one entry for each wire item, in the same order. The outcome of ParseMediaDeviceInfo is
    // not looked at, so an item without id or name stays in the list, in contrast to the
    // switchable cameras below.
    const auto list = [this](const auto &items, std::vector<KRCDevice> &target) {
        for (const wire::MediaDeviceInfo &item : items) {
            KRCDevice device;
            ParseMediaDeviceInfo(item, device);
            target.push_back(std::move(device));
        }
    };
    list(in.microphones(), out.microphones);
    list(in.speakers(), out.speakers);
    list(in.cameras(), out.cameras);
    // The presence check, not the value, decides whether the volume is taken over, so a reported
    // volume of 0 is stored like any other.
    if (in.has_mic_volume()) {
        out.micVolume = in.mic_volume();
        KRC_LOG(2) << "mic volume = " << in.mic_volume() << " ";
    }
    if (in.has_speaker_volume()) {
        out.speakerVolume = in.speaker_volume();
        KRC_LOG(2) << "speaker volume = " << in.speaker_volume() << " ";
    }
    if (in.has_disable_aec()) {
        out.aecDisabled = in.disable_aec();
        KRC_LOG(2) << "AEC is " << DisabledOnOff(in.disable_aec()) << " ";
    }
    if (in.has_disable_agc()) {
        out.agcDisabled = in.disable_agc();
        KRC_LOG(2) << "AGC is " << DisabledOnOff(in.disable_agc()) << " ";
    }
    if (in.has_can_control_camera()) {
        out.canCurrentCameraBeControlled = in.can_control_camera();
        KRC_LOG(2) << "current camera can " << (in.can_control_camera() ? "" : "not ") << "be controlled ";
    }
    if (in.has_is_video_mirrored()) {
        out.ownVideoMirrored = in.is_video_mirrored();
        KRC_LOG(2) << "own video is " << (in.is_video_mirrored() ? "mirrored" : "not mirrored") << " ";
    }
    // Whether a volume can be adjusted is reported apart from the volume itself, so either may be
    // present without the other.
    if (in.has_is_mic_volume_adjustable()) {
        out.micVolumeAdjustable = in.is_mic_volume_adjustable();
        KRC_LOG(2) << "current mic volume is " << (in.is_mic_volume_adjustable() ? "" : "not ") << "adjustable ";
    }
    if (in.has_is_speaker_volume_adjustable()) {
        out.speakerVolumeAdjustable = in.is_speaker_volume_adjustable();
        KRC_LOG(2) << "current speaker volume is " << (in.is_speaker_volume_adjustable() ? "" : "not ")
                   << "adjustable ";
    }
    if (in.has_can_switch_camera()) {
        out.canSwitchCameraForVideo = in.can_switch_camera();
        KRC_LOG(2) << "camera can " << (in.can_switch_camera() ? "be switched" : "not be switched") << " ";
    }
    if (in.has_camera_preset()) ParseCameraPresetUpdateInfo(in.camera_preset(), out.cameraPresetInfo);
    for (const wire::MediaDeviceInfo &item : in.switchable_cameras()) {
        KRCDevice device;
        ParseMediaDeviceInfo(item, device);
        // An entry is dropped only if id and name are both empty. One with an empty id but a name
        // is kept.
        if (device.id.empty() && device.name.empty()) {
            KRC_LOG(2) << "ignore switchable camera: device id and name is nil. ";
            continue;
        }
        out.switchableCameras.push_back(std::move(device));
    }
    if (out.switchableCameras.empty()) KRC_LOG(2) << "switchable camera list is empty ";
    if (in.has_confirmed_mic_count()) {
        out.confirmedCombinedMicCount = in.confirmed_mic_count();
        KRC_LOG(2) << "confirmed number of combined mic = " << in.confirmed_mic_count() << " ";
    }
    if (in.has_is_high_reverberation_room()) {
        out.highlyReverberantRoom = in.is_high_reverberation_room();
        KRC_LOG(2) << "highly reverberant room is " << (in.is_high_reverberation_room() ? "ON" : "OFF") << " ";
    }
    // No presence check is needed: for an absent message protobuf returns an empty default
    // instance, so the loop runs zero times. In ParseCOMDeviceListNotification, by contrast, the
    // list is mandatory.
    for (const wire::ComDeviceItem &item : in.com_device_list().com_devices()) {
        KRCDevice device;
        if (ParseComDevice(item, device)) out.comDeviceList.push_back(std::move(device));
    }
    if (in.has_pan_tilt_speed_percentage()) {
        out.panTiltSpeedPercentage = in.pan_tilt_speed_percentage();
        KRC_LOG(2) << "pan/tilt speed percentage = " << in.pan_tilt_speed_percentage() << " ";
    }
    if (in.has_mic_permission_status()) {
        static const char *const kPermission[] = {"allowed", "declined", "not determine"};
        const int32_t status = in.mic_permission_status();
        // The table has three entries, so the status may index it only from 0 to 2. A new status
        // needs a new entry and a wider range together.
        const bool known = status >= 0 && status <= 2;
        out.micPermissionStatus = known ? status : 0;
        KRC_LOG(2) << "kr mic permission status is " << (known ? kPermission[status] : "") << " ";
    }
    if (in.has_noise_suppression_mode()) {
        static const char *const kModes[] = {"Auto", "High", "Off"};
        const int32_t mode = in.noise_suppression_mode();
        // The mode is stored as received, and only the table lookup in the log is limited to 0 to
        // 2. A mode of 3 is thus stored as 3 and logged with an empty name.
        out.advancedNoiseSuppressionMode = mode;
        KRC_LOG(2) << "advanced noise suppression mode is " << (mode >= 0 && mode <= 2 ? kModes[mode] : "") << " ";
    }
    if (in.has_enable_hardware_troubleshooting()) {
        out.hardwareTroubleshootingEnabled = in.enable_hardware_troubleshooting();
        KRC_LOG(2) << "microphone hardware troubleshooting is "
                   << (in.enable_hardware_troubleshooting() ? "enabled" : "disabled") << " ";
    }
    // These devices go through the same helper as the microphones, so they are not filtered
    // either.
    list(in.devices_26(), out.additionalDevices);

    // Three sources in order of precedence: the support mask, then the single availability flag,
    // then the fixed value 1. If the mask is present the flag is not consulted. With the flag
    // alone, available gives 5 and not available gives 1, the same as when the room sends neither.
    if (in.has_smart_camera_support_mask()) {
        out.smartCameraCapability = ParseSmartCameraCapability(static_cast<int>(in.smart_camera_support_mask()));
        KRC_LOG(2) << "smart camera support " << out.smartCameraCapability << " ";
    } else if (in.has_is_intelligent_vavu_available()) {
        out.smartCameraCapability = in.is_intelligent_vavu_available() ? 5 : 1;
        KRC_LOG(2) << "camera intelligent vavu is "
                   << (in.is_intelligent_vavu_available() ? "available" : "not available") << " ";
    } else {
        out.smartCameraCapability = 1;
    }
    // The starting mode is set first because the branches below may leave it alone. A full
    // smart_camera_mode wins over the on/off flag. With the flag alone, on changes mode to 4,
    // while off keeps this starting value.
    out.smartCameraMode = KRCSmartCameraMode{1, 0};
    if (in.has_smart_camera_mode()) {
        ParseSmartCameraMode(in.smart_camera_mode(), out.smartCameraMode);
        KRC_LOG(2) << "parse smartCameraMode,mode is " << out.smartCameraMode << " ";
    } else if (in.has_is_intelligent_vavu_on()) {
        if (in.is_intelligent_vavu_on()) out.smartCameraMode.mode = 4;
        KRC_LOG(2) << "camera intelligent vavu is %@" << (in.is_intelligent_vavu_on() ? "on" : "off") << " ";
    }
    if (in.has_is_multi_camera_enabled()) {
        out.multiCameraEnabled = in.is_multi_camera_enabled();
        KRC_LOG(2) << "multi camera is " << (in.is_multi_camera_enabled() ? "enabled" : "disabled") << " ";
    }
    if (in.has_max_multi_camera_count()) {
        out.maxMultiCameraCount = in.max_multi_camera_count();
        KRC_LOG(2) << "multi camera max count = " << in.max_multi_camera_count() << " ";
    }
    for (const wire::MultiCameraInfo &item : in.multi_camera_info()) {
        KRCCameraControlInfo camera;
        // Cameras that ParseMultiCameraInfo turns down are left out, so the count logged after the
        // loop is that of the cameras kept, not of those sent.
        if (ParseMultiCameraInfo(item, camera)) out.multiCameraControlInfos.push_back(std::move(camera));
    }
    KRC_LOG(2) << " deviceInfos multi_camera_info, count = " << out.multiCameraControlInfos.size() << " ";
    if (in.has_allow_smart_gallery_and_multi_camera_parallel()) {
        out.allowSmartGalleryAndMultiCameraParallel = in.allow_smart_gallery_and_multi_camera_parallel();
        KRC_LOG(2) << (in.allow_smart_gallery_and_multi_camera_parallel() ? "allow" : "not allow")
                   << " smart gallery and multi camera parallel ";
    }
    if (in.has_my_video_settings()) {
        KRCMyVideoSettings settings;
        // The group is parsed into a local and copied only on success. If one of its required
        // fields is missing, out.myVideoSettings stays as it was and the rest of the snapshot is
        // still read.
        if (ParseMyVideoSettings(in.my_video_settings(), settings)) out.myVideoSettings = settings;
    }
    if (in.has_is_audio_framing_on()) {
        out.audioFramingEnabled = in.is_audio_framing_on();
        KRC_LOG(2) << (in.is_audio_framing_on() ? "enable" : "disable") << " audio framing ";
    }
    if (in.has_directional_audio()) {
        KRCDirectionalAudio audio;
        // Handled like the video settings: without is_on the field in the snapshot is not touched.
        if (ParseDirectionalAudio(in.directional_audio(), audio)) out.directionalAudio = audio;
    }
    if (in.has_director_info()) {
        KRCIntelligentDirectorInfo director;
        // The result needs no check because ParseDirectorInfo returns true in every case. Even an
        // empty director_info therefore assigns a record with default values.
        ParseDirectorInfo(in.director_info(), director);
        out.intelligentDirectorInfo = director;
    }
    if (in.has_multi_camera_parallel_num_in_smart_gallery()) {
        out.multiCameraParallelNumInSmartGallery = in.multi_camera_parallel_num_in_smart_gallery();
        KRC_LOG(2) << "multi_camera_parallel_num_in_smart_gallery = " << in.multi_camera_parallel_num_in_smart_gallery()
                   << " ";
    }
    if (in.has_boundary_info()) {
        KRCBoundaryInfo boundary;
        // ParseBoundaryInfo has no required fields, so the boundary record is assigned whenever
        // the room sends the group.
        ParseBoundaryInfo(in.boundary_info(), boundary);
        out.cameraBoundaryInfo = boundary;
    }
    if (in.has_is_speaker_volume_locked()) {
        out.speakerVolumeLocked = in.is_speaker_volume_locked();
        KRC_LOG(2) << "speaker volume in settings is " << (in.is_speaker_volume_locked() ? "locked" : "not locked")
                   << " ";
    }
    if (in.has_mic_feature_list()) {
        KRCMicrophoneFeatureList features;
        // As with the boundary, the presence of the group alone decides whether the feature list
        // is assigned.
        ParseMicrophoneFeatureList(in.mic_feature_list(), features);
        out.micFeatureList = features;
    }
    // This concerns whether noise suppression may be operated, and is kept apart from the mode
    // stored above and from the microphone's own feature flags.
    if (in.has_disable_noise_suppression_operation()) {
        out.disableNoiseSuppressionOperation = in.disable_noise_suppression_operation();
        KRC_LOG(2) << "disableNoiseSuppressionOperation = "
                   << (in.disable_noise_suppression_operation() ? "true" : "false") << " ";
    }
}

// The group consists of this one value, so without is_on there is nothing to deliver, and false
// makes ParsePTSettingsDeviceInfos leave the group out.
bool KRCParserDeviceSetting::ParseDirectionalAudio(const wire::DirectionalAudio &in, KRCDirectionalAudio &out) const {
    if (!KRC_REQUIRE(in, is_on, out.isOn, "is_on is absent")) return false;
    KRC_LOG(2) << "current spatial audio is " << (in.is_on() ? "On" : "Off") << " ";
    return true;
}

// Each field is optional and copied on its own; an absent one keeps the value out came with. There
// is no failing path, and the caller relies on that by ignoring the result.
bool KRCParserDeviceSetting::ParseDirectorInfo(const wire::DirectorInfo &in, KRCIntelligentDirectorInfo &out) const {
    if (in.has_supports_director_mode()) out.supportsDirectorMode = in.supports_director_mode();
    if (in.has_is_calibration_configured()) out.isCalibrationConfigured = in.is_calibration_configured();
    if (in.has_allow_director_and_multi_camera_parallel())
        out.allowDirectorAndMultiCameraParallel = in.allow_director_and_multi_camera_parallel();
    if (in.has_is_region_limited()) out.isRegionLimited = in.is_region_limited();
    if (in.has_supported_camera_number()) {
        // The room's number is capped: the director never frames with more cameras than it can.
        const int32_t number = in.supported_camera_number();
        // A reported 5 is stored as 3, while 2 stays 2. Only the upper end is limited, so 0 stays
        // 0.
        out.supportedCameraNumber = number < kMaxDirectorCameras ? number : kMaxDirectorCameras;
    }
    if (in.has_multi_camera_parallel_num_in_director())
        out.multiCameraParallelNumInDirector = in.multi_camera_parallel_num_in_director();
    if (in.has_support_save_preset_image()) out.supportSavePresetImage = in.support_save_preset_image();
    if (in.has_is_director_configured_on_kr()) out.isDirectorConfiguredOnKR = in.is_director_configured_on_kr();
    // The record is logged once, after the last copy, so the line shows the capped camera number
    // and also the defaults of fields the room did not send.
    KRC_LOG(2) << out << " ";
    return true;
}

// The four values are independent: any of them may be missing without affecting the others, and
// the result is true even for an empty message.
bool KRCParserDeviceSetting::ParseBoundaryInfo(const wire::BoundaryInfo &in, KRCBoundaryInfo &out) const {
    if (in.has_supports_boundary()) {
        out.supportsBoundary = in.supports_boundary();
        KRC_LOG(2) << "supports boundary " << out.supportsBoundary << " ";
    }
    if (in.has_is_boundary_configured()) {
        out.isBoundaryConfigured = in.is_boundary_configured();
        KRC_LOG(2) << "is boundary configured " << out.isBoundaryConfigured << " ";
    }
    if (in.has_boundary_capability()) {
        out.cameraBoundaryCapability = static_cast<int32_t>(in.boundary_capability());
        KRC_LOG(2) << "camera boundary capability " << out.cameraBoundaryCapability << " ";
    }
    if (in.has_boundary_enable_status()) {
        out.cameraBoundaryEnableStatus = static_cast<int32_t>(in.boundary_enable_status());
        // value() is read only after the line above has assigned the status, and that order has to
        // stay, since the field keeps its initial state when the room omits it.
        KRC_LOG(2) << "camera boundary enable status " << out.cameraBoundaryEnableStatus.value() << " ";
    }
    return true;
}

// Both flags are negative: true means that the microphone does not support the feature. Code that
// wants to know whether it is supported has to invert them. An absent flag keeps the default in
// out.
bool KRCParserDeviceSetting::ParseMicrophoneFeatureList(const wire::MicrophoneFeatureList &in,
                                                        KRCMicrophoneFeatureList &out) const {
    if (in.has_is_not_support_echo_cancellation()) {
        out.isNotSupportEchoCancellation = in.is_not_support_echo_cancellation();
        KRC_LOG(2) << "is_not_support_echo_cancellation = " << out.isNotSupportEchoCancellation << " ";
    }
    if (in.has_is_not_support_noise_suppression()) {
        out.isNotSupportNoiseSuppression = in.is_not_support_noise_suppression();
        KRC_LOG(2) << "is_not_support_noise_suppression = " << out.isNotSupportNoiseSuppression << " ";
    }
    return true;
}

// All or nothing for the five core settings: they are checked before the first write, so on false
// out is unchanged. The checks stop at the first gap, so the log names one missing field even if
// several are absent.
bool KRCParserDeviceSetting::ParseMyVideoSettings(const wire::MyVideoSettings &in, KRCMyVideoSettings &out) const {
    if (!in.has_is_face_beauty_enabled()) {
        KRC_LOG(3) << "is_face_beauty_enabled is absent ";
        return false;
    }
    if (!in.has_face_beauty_strength()) {
        KRC_LOG(3) << "face_beauty_strength is absent ";
        return false;
    }
    if (!in.has_is_adjust_low_light_enabled()) {
        KRC_LOG(3) << "is_adjust_low_light_enabled is absent ";
        return false;
    }
    if (!in.has_is_auto_adjust_low_light()) {
        KRC_LOG(3) << "is_auto_adjust_low_light is absent ";
        return false;
    }
    if (!in.has_adjust_low_light_value()) {
        KRC_LOG(3) << "adjust_low_light_value is absent ";
        return false;
    }
    // From here on nothing can fail. A new required field has to be checked above this point, or a
    // false return could leave out half filled.
    out.isFaceBeautyEnabled = in.is_face_beauty_enabled();
    out.faceBeautyStrength = in.face_beauty_strength();
    out.isAdjustLowLightEnabled = in.is_adjust_low_light_enabled();
    out.isAutoAdjustLowLight = in.is_auto_adjust_low_light();
    out.adjustLowLightValue = in.adjust_low_light_value();
    // These three are optional, so a room that does not send them still gets its video settings
    // through, with the defaults of the record.
    if (in.has_allow_user_enhance_appearance()) out.allowUserEnhanceAppearance = in.allow_user_enhance_appearance();
    if (in.has_show_in_meeting_alert()) out.showInMeetingAlert = in.show_in_meeting_alert();
    if (in.has_is_locked()) out.isLocked = in.is_locked();
    // The log follows the optional copies so that it shows the record as the caller receives it.
    KRC_LOG(2) << "parse MyVideoSettings = " << out << " ";
    return true;
}

} // namespace KRC
