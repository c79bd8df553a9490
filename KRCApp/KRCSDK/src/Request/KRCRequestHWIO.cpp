#include "Request/KRCRequestHWIO.h"
#include "Util/KRCRecordDump.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

void FillVideoSettings(pb::HWIOVideoSettings *wire, const KRCHWIOVideoSettings &settings) {
    if (ValueInRange(settings.resolution, 0, 3))
        wire->set_resolution(static_cast<pb::HWIOVideoSettings::Resolution>(settings.resolution));
    if (ValueInRange(settings.framerate, 0, 6))
        wire->set_frame_rate(static_cast<pb::HWIOVideoSettings::FrameRate>(settings.framerate));
    if (ValueInRange(settings.format, 0, 2))
        wire->set_format(static_cast<pb::HWIOVideoSettings::Format>(settings.format));
}

void FillAudioSettings(pb::HWIOAudioSettings *wire, const KRCHWIOAudioSettings &settings) {
    if (settings.sampleRate == 0 || settings.sampleRate == 48000)
        wire->set_sample_rate(static_cast<pb::HWIOAudioSettings::SampleRate>(settings.sampleRate));
    switch (settings.channels) {
    case KRCHWIOAudioChannelsUnspecified:
    case KRCHWIOAudioChannelsMono:
    case KRCHWIOAudioChannelsStereo:
    case KRCHWIOAudioChannelsFour:
    case KRCHWIOAudioChannelsEight:
    case KRCHWIOAudioChannelsSixteen:
    case KRCHWIOAudioChannelsThirtyTwo:
        wire->set_channels(static_cast<pb::HWIOAudioSettings::Channels>(settings.channels));
        break;
    default:
        break;
    }
    if (ValueInRange(settings.format, 0, 1))
        wire->set_format(static_cast<pb::HWIOAudioSettings::Format>(settings.format));
}

void FillAssignment(pb::HWIOAssignDeviceInfo *wire, const KRCHWIOAssignDeviceInfo &assignment) {
    wire->set_device_id(assignment.deviceID);
    if (assignment.channelID.has_value()) wire->set_channel_id(assignment.channelID.value());
    pb::HWIOAssignmentStatus *status = wire->mutable_assignment_status();
    if (assignment.assignmentStatus.videoAssignment.has_value()) {
        const KRCHWIOVideoAssignment &video = assignment.assignmentStatus.videoAssignment.value();
        pb::HWIOVideoAssignment *out = status->mutable_video_assignment();
        if (ValueInRange(video.assignmentType, 0, 8))
            out->set_assignment_type(static_cast<pb::HWIOVideoAssignment::AssignmentType>(video.assignmentType));
        if (!video.userGuid.empty()) out->set_user_guid(video.userGuid.str());
        if (video.virtualInputID.has_value()) out->set_virtual_input_id(video.virtualInputID.value());
        if (video.testSignalFrameRGB.has_value()) out->set_test_signal_frame_rgb(video.testSignalFrameRGB.value());
        if (video.screenShare.has_value()) out->set_screen_share(video.screenShare.value());
        if (video.pinGroupScreen.has_value()) out->set_pin_group_screen(video.pinGroupScreen.value());
        if (video.galleryPage.has_value()) out->set_gallery_page(video.galleryPage.value());
        if (video.galleryGrid.has_value()) {
            pb::HWIOVideoAssignment::GridSize *grid = out->mutable_grid_size();
            grid->set_max_rows(video.galleryGrid.value().maxRows);
            grid->set_max_columns(video.galleryGrid.value().maxColumns);
        }
    }
    if (assignment.assignmentStatus.audioAssignment.has_value()) {
        const KRCHWIOAudioAssignment &audio = assignment.assignmentStatus.audioAssignment.value();
        pb::HWIOAudioAssignment *out = status->mutable_audio_assignment();
        if (ValueInRange(audio.assignType, 0, 3))
            out->set_assignment_type(static_cast<pb::HWIOAudioAssignment::AssignmentType>(audio.assignType));
        if (!audio.userGuid.empty()) out->set_user_guid(audio.userGuid.str());
        if (audio.virtualInputID.has_value()) out->set_virtual_input_id(audio.virtualInputID.value());
    }
}

} // namespace

bool KRCRequestHWIO::HWIOListDevices() {
    KRC_LOG(2) << "making request - HWIO list devices ";
    return HWIODeviceRequest(KRCHWIODeviceEventTypeListDevices, nullptr, nullptr, nullptr);
}

bool KRCRequestHWIO::HWIOConfigureDevice(const KRCHWIODeviceConfiguration &configuration) {
    KRC_LOG(2) << "making request - HWIO configure device, configuration : " << configuration << " ";
    return HWIODeviceRequest(KRCHWIODeviceEventTypeConfigureDevice, &configuration, nullptr, nullptr);
}

bool KRCRequestHWIO::HWIOAssignDevice(const KRCHWIOAssignDeviceInfo &assignment) {
    KRC_LOG(2) << "making request - HWIO assign device, assignDevice : " << assignment << " ";
    return HWIODeviceRequest(KRCHWIODeviceEventTypeAssignDevice, nullptr, &assignment, nullptr);
}

bool KRCRequestHWIO::HWIOSetVideoConvertPreference(const KRCHWIOVideoConvertPreference &preference) {
    KRC_LOG(2) << "making request - HWIO set video convert preference, preference : " << preference << " ";
    return HWIODeviceRequest(KRCHWIODeviceEventTypeVideoConvertPreference, nullptr, nullptr, &preference);
}

bool KRCRequestHWIO::HWIODeviceRequest(KRCHWIODeviceEventType event, const KRCHWIODeviceConfiguration *configuration,
                                       const KRCHWIOAssignDeviceInfo *assignment,
                                       const KRCHWIOVideoConvertPreference *preference) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_HWIO_DEVICE);
    pb::HWIODeviceREQ *req = request->mutable_hwio_device();
    switch (event) {
    case KRCHWIODeviceEventTypeListDevices:
    case KRCHWIODeviceEventTypeConfigureDevice:
    case KRCHWIODeviceEventTypeAssignDevice:
    case KRCHWIODeviceEventTypeVideoConvertPreference:
        req->set_request_type(static_cast<pb::HWIODeviceREQ::RequestType>(event));
        break;
    default:
        KRC_LOG(3) << "unsupport request type = " << static_cast<int32_t>(event) << " ";
        return false;
    }
    if (configuration && event != KRCHWIODeviceEventTypeConfigureDevice) return false;

    if (configuration) {
        pb::HWIODeviceConfiguration *wire = req->mutable_configure_device();
        if (ValueInRange(configuration->modality, 0, 3))
            wire->set_modality(static_cast<pb::HWIOChannelInfo::Modality>(configuration->modality));
        wire->set_deviced_id(configuration->deviceID);
        if (configuration->channelID.has_value()) wire->set_channel_id(configuration->channelID.value());
        pb::HWIOConfiguration *config = wire->mutable_configuration();
        if (configuration->configuration.videoSettings.has_value())
            FillVideoSettings(config->mutable_video_settings(), configuration->configuration.videoSettings.value());
        if (configuration->configuration.audioSettings.has_value())
            FillAudioSettings(config->mutable_audio_settings(), configuration->configuration.audioSettings.value());
    }
    if (assignment) FillAssignment(req->mutable_assign_device(), *assignment);
    if (preference) {
        pb::HWIOVideoConvertPreference *wire = req->mutable_video_convert_preference();
        wire->set_device_id(preference->deviceID);
        if (preference->channelID.has_value()) wire->set_channel_id(preference->channelID.value());
        if (ValueInRange(preference->preferenceType, 0, 1))
            wire->set_video_convert_preference(
                static_cast<pb::HWIOChannelInfo::VideoConvertPreference>(preference->preferenceType));
    }
    return EncodeAndPassMessage(message);
}

} // namespace KRC
