#include "Parser/KRCParserHWIO.h"
#include "Util/KRCRecordDump.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCReceivedListCut.h"
#include "Util/KRCHWIODeviceNOT.h"
#include "Util/KRCLog.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

namespace {


bool IsAudioChannels(int value) {
    switch (value) {
    case wire::HWIOAudioSettings::CHANNELS_UNSPECIFIED:
    case wire::HWIOAudioSettings::MONO:
    case wire::HWIOAudioSettings::STEREO:
    case wire::HWIOAudioSettings::FOUR:
    case wire::HWIOAudioSettings::EIGHT:
    case wire::HWIOAudioSettings::SIXTEEN:
    case wire::HWIOAudioSettings::THIRTYTWO:
        return true;
    default:
        return false;
    }
}

const char *const kTypeTexts[] = {"List Devices",  "Configure Device", "Assign Device",
                                  "Device Update", "Service Status",   "Video Convert Preference"};

// The notification's line, made by the logging thread.
struct HWIODeviceNotificationLine {
    const void *parser = nullptr;
    const char *method = nullptr;
    const char *typeText = "";
    KRCHWIODeviceResult result = KRCHWIODeviceResult(0);
    static void Write(std::ostream &os, const HWIODeviceNotificationLine &l) {
        os << KRC_LOG_PREFIX_OBJ(l.parser, l.method) << "parsing HWIODeviceNotification, notification type = "
           << l.typeText << ", result = " << StringFromHWIODeviceResult(l.result) << " ";
    }
};

} // namespace

bool KRCParserHWIO::ParseHWIODeviceNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_hwio_device()) {
        KRC_LOG(3) << "hwio_device is absent ";
        return false;
    }
    const wire::HWIODeviceNOT &in = notification.hwio_device();
    if (!in.has_notification_type()) {
        KRC_LOG(3) << "notification_type is absent ";
        return false;
    }
    if (!in.has_result()) {
        KRC_LOG(3) << "result is absent ";
        return false;
    }
    KRCHWIODeviceNOT out;
    const char *typeText = "";
    const int type = in.notification_type();
    if (ValueInRange(type, 0, 5)) {
        out.type = KRCHWIODeviceEventType(type);
        typeText = kTypeTexts[type];
    } else {
        KRC_LOG(3) << "unknown type: " << type << " ";
    }
    const int result = in.result();
    if (ValueInRange(result, 0, 7) || result == 255)
        out.result = KRCHWIODeviceResult(result);
    else
        KRC_LOG(3) << "unknown result: " << result << " ";
    const char *method = __func__;
    PMX_LOG_RECORD(2, HWIODeviceNotificationLine, [&](HWIODeviceNotificationLine &l) {
        l.parser = this;
        l.method = method;
        l.typeText = typeText;
        l.result = out.result;
    });

    // Each part is parsed into the record's own field.
    if (in.has_list_devices())
        ParseInto(out.listDevices, [&](KRCHWIOInfo &info) { return ParseHWIOInfo(in.list_devices(), info); });
    if (in.has_configure_device())
        ParseInto(out.configureDevice, [&](KRCHWIODeviceConfiguration &configuration) {
            return ParseHWIODeviceConfiguration(in.configure_device(), configuration);
        });
    if (in.has_assign_device())
        ParseInto(out.assignDevice, [&](KRCHWIOAssignDeviceInfo &assignment) {
            return ParseHWIOAssignDeviceInfo(in.assign_device(), assignment);
        });
    if (in.has_device_update())
        ParseInto(out.deviceUpdate,
                  [&](KRCHWIODeviceUpdate &update) { return ParseHWIODeviceUpdate(in.device_update(), update); });
    if (in.has_service_status())
        ParseInto(out.serviceStatus, [&](KRCHWIOInfo &info) { return ParseHWIOInfo(in.service_status(), info); });
    if (in.has_video_convert_preference()) {
        // Converted aside: one the room sent incomplete leaves the field absent with its unknown value.
        KRCHWIOVideoConvertPreference preference;
        preference.preferenceType = KRCHWIOVideoConvertPreferenceType(-1);
        if (ParseHWIOVideoConvertPreference(in.video_convert_preference(), preference))
            out.preference = std::move(preference);
    }
    ParseDone(KRCPtEventHWIODevice, "KRCPtEventHWIODevice", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

bool KRCParserHWIO::ParseHWIOInfo(const wire::HWIOInfo &in, KRCHWIOInfo &out) const {
    out.virtualVideoInputIDs.assign(in.virtual_video_input_ids().begin(), in.virtual_video_input_ids().end());
    out.virtualAudioInputIDs.assign(in.virtual_audio_input_ids().begin(), in.virtual_audio_input_ids().end());
    // The devices cut before decoding are counted with those sent.
    const int sent = in.device_infos_size();
    const int cut = KRCReceivedListCut::DevicesCut(in);
    const int devices = std::min(sent, TakenOf(this, __func__, "HWIOInfo devices",
                                               cut > INT_MAX - sent ? INT_MAX : sent + cut, kMostHWIODevices));
    out.deviceInfos.reserve(out.deviceInfos.size() + static_cast<size_t>(devices));
    for (int i = 0; i < devices; ++i) {
        KRCHWIODeviceInfo device;
        if (ParseHWIODeviceInfo(in.device_infos(i), device)) out.deviceInfos.push_back(std::move(device));
    }
    if (in.has_is_service_available()) out.isServiceAvailable = in.is_service_available();
    if (in.has_is_feature_allowed()) out.isFeatureAllowed = in.is_feature_allowed();
    KRC_LOG_RECORD(2, "parse HWIOInfo done: \n", out, "");
    return true;
}

bool KRCParserHWIO::ParseHWIODeviceInfo(const wire::HWIODeviceInfo &in, KRCHWIODeviceInfo &out) const {
    if (!KRC_REQUIRE(in, id, out.deviceID, "HWIODeviceInfo id is absent")) return false;
    if (in.has_manufacturer()) {
        if (ValueInRange(in.manufacturer(), 0, 4))
            out.manufacturer = KRCHWIODeviceManufacturer(in.manufacturer());
        else
            KRC_LOG(3) << "unknown HWIODeviceInfo manufacturer: " << in.manufacturer() << " ";
    }
    if (in.has_connection_type()) {
        if (ValueInRange(in.connection_type(), 0, 3))
            out.connectionType = KRCHWIODeviceConnectionType(in.connection_type());
        else
            KRC_LOG(3) << "unknown HWIODeviceInfo connection_type: " << in.connection_type() << " ";
    }
    if (in.has_name()) out.name = in.name();
    if (in.has_internal_identifier()) out.internalIdentifier = in.internal_identifier();
    if (in.has_driver_version()) out.driverVersion = in.driver_version();
    const int channels =
        TakenOf(this, __func__, "HWIODeviceInfo channels", in.channel_infos_size(), kMostHWIOChannelsPerDevice);
    out.channelInfos.reserve(out.channelInfos.size() + static_cast<size_t>(channels));
    for (int i = 0; i < channels; ++i) {
        KRCHWIOChannelInfo channel;
        channel.videoConvertPreferenceType = KRCHWIOVideoConvertPreferenceType(-1);
        if (ParseHWIOChannelInfo(in.channel_infos(i), channel)) out.channelInfos.push_back(std::move(channel));
    }
    return true;
}

bool KRCParserHWIO::ParseHWIOChannelInfo(const wire::HWIOChannelInfo &in, KRCHWIOChannelInfo &out) const {
    if (!KRC_REQUIRE(in, channel_id, out.channelID, "HWIOChannelInfo channel_id is absent")) return false;
    if (in.has_modality()) {
        if (ValueInRange(in.modality(), 0, 3))
            out.modality = KRCHWIOChannelModality(in.modality());
        else
            KRC_LOG(3) << "unknown HWIOChannelInfo modality: " << in.modality() << " ";
    }
    if (in.has_connector_type()) {
        if (ValueInRange(in.connector_type(), 0, 3))
            out.connectorType = KRCHWIOChannelConnectorType(in.connector_type());
        else
            KRC_LOG(3) << "unknown HWIOChannelInfo connector_type: " << in.connector_type() << " ";
    }
    if (!in.has_assignment_status()) {
        KRC_LOG(3) << "HWIOChannelInfo assignment_status is absent ";
        return false;
    }
    KRCHWIOAssignmentStatus status;
    if (ParseHWIOAssignmentStatus(in.assignment_status(), status)) out.assignmentStatus = std::move(status);

    const auto configuration = [this](const wire::HWIOConfiguration &wireConfig, KRCHWIOConfiguration &config) {
        if (wireConfig.has_video_settings()) {
            KRCHWIOVideoSettings video;
            if (!ParseHWIOVideoSettings(wireConfig.video_settings(), video)) return false;
            config.videoSettings = video;
        }
        if (wireConfig.has_audio_settings()) {
            KRCHWIOAudioSettings audio;
            if (!ParseHWIOAudioSettings(wireConfig.audio_settings(), audio)) return false;
            config.audioSettings = audio;
        }
        return true;
    };
    if (in.has_input_configuration() && !configuration(in.input_configuration(), out.inputConfiguration)) return false;
    if (in.has_output_configuration() && !configuration(in.output_configuration(), out.outputConfiguration))
        return false;

    const auto reserve = [](auto &list, int more) { list.reserve(list.size() + static_cast<size_t>(more)); };
    reserve(out.supportedInputVideoSettings, in.supported_input_video_settings_size());
    reserve(out.supportedOutputVideoSettings, in.supported_output_video_settings_size());
    reserve(out.supportedInputAudioSettings, in.supported_input_audio_settings_size());
    reserve(out.supportedOutputAudioSettings, in.supported_output_audio_settings_size());
    for (const wire::HWIOVideoSettings &item : in.supported_input_video_settings()) {
        KRCHWIOVideoSettings video;
        if (ParseHWIOVideoSettings(item, video)) out.supportedInputVideoSettings.push_back(video);
    }
    for (const wire::HWIOVideoSettings &item : in.supported_output_video_settings()) {
        KRCHWIOVideoSettings video;
        if (ParseHWIOVideoSettings(item, video)) out.supportedOutputVideoSettings.push_back(video);
    }
    for (const wire::HWIOAudioSettings &item : in.supported_input_audio_settings()) {
        KRCHWIOAudioSettings audio;
        if (ParseHWIOAudioSettings(item, audio)) out.supportedInputAudioSettings.push_back(audio);
    }
    for (const wire::HWIOAudioSettings &item : in.supported_output_audio_settings()) {
        KRCHWIOAudioSettings audio;
        if (ParseHWIOAudioSettings(item, audio)) out.supportedOutputAudioSettings.push_back(audio);
    }
    if (in.has_name()) out.name = in.name();
    if (in.has_video_convert_preference())
        out.videoConvertPreferenceType = ParseHWIOVideoConvertPreferenceType(in.video_convert_preference());
    return true;
}

bool KRCParserHWIO::ParseHWIOAssignmentStatus(const wire::HWIOAssignmentStatus &in,
                                              KRCHWIOAssignmentStatus &out) const {
    if (!in.has_video_assignment() && !in.has_audio_assignment()) {
        KRC_LOG(3) << "HWIOAssignmentStatus video assignment and audio assignment are both absent ";
        return false;
    }
    if (in.has_video_assignment()) {
        KRCHWIOVideoAssignment video;
        if (ParseHWIOVideoAssignment(in.video_assignment(), video)) out.videoAssignment = std::move(video);
    }
    if (in.has_audio_assignment()) {
        KRCHWIOAudioAssignment audio;
        if (ParseHWIOAudioAssignment(in.audio_assignment(), audio)) out.audioAssignment = std::move(audio);
    }
    return true;
}

bool KRCParserHWIO::ParseHWIOVideoSettings(const wire::HWIOVideoSettings &in, KRCHWIOVideoSettings &out) const {
    if (!in.has_resolution()) {
        KRC_LOG(3) << "HWIOVideoSettings resolution is absent ";
        return false;
    }
    if (ValueInRange(in.resolution(), 0, 3))
        out.resolution = KRCHWIOVideoResolution(in.resolution());
    else
        KRC_LOG(3) << "unknown HWIOVideoSettings resolution: " << in.resolution() << " ";
    if (!in.has_frame_rate()) {
        KRC_LOG(3) << "HWIOVideoSettings frame_rate is absent ";
        return false;
    }
    if (ValueInRange(in.frame_rate(), 0, 6))
        out.framerate = KRCHWIOVideoFrameRate(in.frame_rate());
    else
        KRC_LOG(3) << "unknown HWIOVideoSettings frame_rate: " << in.frame_rate() << " ";
    if (!in.has_format()) {
        KRC_LOG(3) << "HWIOVideoSettings format is absent ";
        return false;
    }
    if (ValueInRange(in.format(), 0, 2))
        out.format = KRCHWIOVideoFormat(in.format());
    else
        KRC_LOG(3) << "unknown HWIOVideoSettings format: " << in.format() << " ";
    return true;
}

bool KRCParserHWIO::ParseHWIOAudioSettings(const wire::HWIOAudioSettings &in, KRCHWIOAudioSettings &out) const {
    if (!in.has_sample_rate()) {
        KRC_LOG(3) << "HWIOAudioSettings sample_rate is absent ";
        return false;
    }
    if (in.sample_rate() == 0 || in.sample_rate() == 48000)
        out.sampleRate = KRCHWIOAudioSampleRate(in.sample_rate());
    else
        KRC_LOG(3) << "unknown HWIOAudioSettings sample_rate: " << in.sample_rate() << " ";
    if (!in.has_channels()) {
        KRC_LOG(3) << "HWIOAudioSettings channels is absent ";
        return false;
    }
    if (IsAudioChannels(in.channels()))
        out.channels = KRCHWIOAudioChannels(in.channels());
    else
        KRC_LOG(3) << "unknown HWIOAudioSettings channels: " << in.channels() << " ";
    if (!in.has_format()) {
        KRC_LOG(3) << "HWIOAudioSettings format is absent ";
        return false;
    }
    if (ValueInRange(in.format(), 0, 1))
        out.format = KRCHWIOAudioFormat(in.format());
    else
        KRC_LOG(3) << "unknown HWIOAudioSettings format: " << in.format() << " ";
    return true;
}

bool KRCParserHWIO::ParseHWIOVideoAssignment(const wire::HWIOVideoAssignment &in, KRCHWIOVideoAssignment &out) const {
    if (!in.has_assignment_type()) {
        KRC_LOG(3) << "HWIOVideoAssignment assignment_type is absent ";
        return false;
    }
    if (ValueInRange(in.assignment_type(), 0, 8))
        out.assignmentType = KRCHWIOVideoAssignmentType(in.assignment_type());
    else
        KRC_LOG(3) << "unknown HWIOVideoAssignment assignment_type: " << in.assignment_type() << " ";
    if (in.has_user_guid()) out.userGuid = in.user_guid();
    if (in.has_virtual_input_id()) out.virtualInputID = in.virtual_input_id();
    if (in.has_test_signal_frame_rgb()) out.testSignalFrameRGB = in.test_signal_frame_rgb();
    if (in.has_screen_share()) out.screenShare = in.screen_share();
    if (in.has_pin_group_screen()) out.pinGroupScreen = in.pin_group_screen();
    if (in.has_gallery_page()) out.galleryPage = in.gallery_page();
    if (in.has_grid_size())
        out.galleryGrid = KRCHWIOGalleryGrid{in.grid_size().max_rows(), in.grid_size().max_columns()};
    return true;
}

bool KRCParserHWIO::ParseHWIOAudioAssignment(const wire::HWIOAudioAssignment &in, KRCHWIOAudioAssignment &out) const {
    if (!in.has_assignment_type()) {
        KRC_LOG(3) << "HWIOAudioAssignment assignment_type is absent ";
        return false;
    }
    if (ValueInRange(in.assignment_type(), 0, 3))
        out.assignType = KRCHWIOAudioAssignmentType(in.assignment_type());
    else
        KRC_LOG(3) << "unknown HWIOAudioAssignment assignment_type: " << in.assignment_type() << " ";
    if (in.has_user_guid()) out.userGuid = in.user_guid();
    if (in.has_virtual_input_id()) out.virtualInputID = in.virtual_input_id();
    return true;
}

bool KRCParserHWIO::ParseHWIODeviceConfiguration(const wire::HWIODeviceConfiguration &in,
                                                 KRCHWIODeviceConfiguration &out) const {
    if (!in.has_modality()) {
        KRC_LOG(3) << "HWIODeviceConfiguration modality is absent ";
        return false;
    }
    if (ValueInRange(in.modality(), 0, 3))
        out.modality = KRCHWIOChannelModality(in.modality());
    else
        KRC_LOG(3) << "unknown HWIODeviceConfiguration modality: " << in.modality() << " ";
    if (!KRC_REQUIRE(in, deviced_id, out.deviceID, "HWIODeviceConfiguration deviced_id is absent")) return false;
    if (in.has_channel_id()) out.channelID = in.channel_id();
    if (in.has_configuration()) {
        KRCHWIOConfiguration configuration;
        KRCHWIOVideoSettings video;
        if (in.configuration().has_video_settings() &&
            ParseHWIOVideoSettings(in.configuration().video_settings(), video))
            configuration.videoSettings = video;
        KRCHWIOAudioSettings audio;
        if (in.configuration().has_audio_settings() &&
            ParseHWIOAudioSettings(in.configuration().audio_settings(), audio))
            configuration.audioSettings = audio;
        out.configuration = configuration;
    }
    KRC_LOG(2) << " parse HWIODeviceConfiguration done: \n" << out;
    return true;
}

bool KRCParserHWIO::ParseHWIOAssignDeviceInfo(const wire::HWIOAssignDeviceInfo &in,
                                              KRCHWIOAssignDeviceInfo &out) const {
    if (!KRC_REQUIRE(in, device_id, out.deviceID, "HWIOAssignDeviceInfo device_id is absent")) return false;
    if (in.channel_id() != 0) out.channelID = in.channel_id();
    if (!in.has_assignment_status()) {
        KRC_LOG(3) << "HWIOAssignDeviceInfo assignment_status is absent ";
        return false;
    }
    KRCHWIOAssignmentStatus status;
    if (ParseHWIOAssignmentStatus(in.assignment_status(), status)) out.assignmentStatus = status;
    KRC_LOG(2) << " parse HWIOAssignDeviceInfo done: \n" << out;
    return true;
}

bool KRCParserHWIO::ParseHWIODeviceUpdate(const wire::HWIODeviceUpdate &in, KRCHWIODeviceUpdate &out) const {
    if (!in.has_event_type()) {
        KRC_LOG(3) << "HWIODeviceUpdate event_type is absent ";
        return false;
    }
    if (ValueInRange(in.event_type(), 0, 2))
        out.eventType = KRCHWIODeviceUpdateEventType(in.event_type());
    else
        KRC_LOG(3) << "unknown HWIODeviceUpdate event_type: " << in.event_type() << " ";
    if (in.has_device_info()) {
        KRCHWIODeviceInfo device;
        if (ParseHWIODeviceInfo(in.device_info(), device)) out.deviceInfo = device;
    }
    KRC_LOG(2) << " parse HWIODeviceUpdate done: \n" << out;
    return true;
}

bool KRCParserHWIO::ParseHWIOVideoConvertPreference(const wire::HWIOVideoConvertPreference &in,
                                                    KRCHWIOVideoConvertPreference &out) const {
    if (!KRC_REQUIRE(in, device_id, out.deviceID, "HWIOVideoConvertPreference device_id is absent")) return false;
    if (in.has_channel_id()) out.channelID = in.channel_id();
    if (!in.has_video_convert_preference()) {
        KRC_LOG(3) << "HWIOVideoConvertPreference video_convert_preference is absent ";
        return false;
    }
    out.preferenceType = ParseHWIOVideoConvertPreferenceType(in.video_convert_preference());
    KRC_LOG(2) << " parse HWIOVideoConvertPreference done: \n" << out;
    return true;
}

KRCHWIOVideoConvertPreferenceType
KRCParserHWIO::ParseHWIOVideoConvertPreferenceType(const wire::HWIOChannelInfo_VideoConvertPreference &value) const {
    if (value == 0 || value == 1) return KRCHWIOVideoConvertPreferenceType(value);
    KRC_LOG(3) << "unknown HWIOVideoConvertPreferenceType type: " << value << " ";
    return KRCHWIOVideoConvertPreferenceType(-1);
}

} // namespace KRC
