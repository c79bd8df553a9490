// Every request builder's frame as the room receives it: the envelope type, the event and each
// field of the sub-message with its presence, against a frame written out field by field.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCRequestCameraControl.h"
#include "Request/KRCRequestDeviceSetting.h"
#include "Request/KRCRequestHWIO.h"
#include "Request/KRCRequestHardware.h"
#include "Request/KRCRequestNDI.h"

namespace {

namespace pb = us::kalo::kalopresence;
using namespace KRC;

struct Requests {
    explicit Requests(IKRCRequestSink *sink) : ndi(sink), hwio(sink), hardware(sink), device(sink), camera(sink) {}
    KRCRequestNDI ndi;
    KRCRequestHWIO hwio;
    KRCRequestHardware hardware;
    KRCRequestDeviceSetting device;
    KRCRequestCameraControl camera;
};

KRCNDISource Source(KRCNDISourceType type, int32_t id, int32_t index, KRCConfInstType from, int32_t typeIndex,
                    int32_t share, uint32_t rows, uint32_t columns) {
    KRCNDISource s;
    s.type = type;
    s.sourceID = id;
    s.ndiIndex = index;
    s.fromType = from;
    s.sourceTypeIndex = typeIndex;
    s.shareSourceID = share;
    s.gelleryMaxRows = rows;
    s.gelleryMaxColumns = columns;
    return s;
}

KRCNDIUsageSettings NdiSettings(int32_t resolution, int32_t frameRate, int32_t preMeeting, bool hasCount,
                                int32_t count) {
    KRCNDIUsageSettings s;
    s.resolution = static_cast<KRCNDIResolution>(resolution);
    s.frameRate = static_cast<KRCNDIFrameRate>(frameRate);
    s.isNDIEnabledForPreMeeting = preMeeting;
    if (hasCount) s.outputCount = count;
    return s;
}

pb::PTRequestProto *Pt(pb::KaloPresenceMessage &m, pb::PTRequestProto::PtEvent event) {
    m.set_type(pb::KaloPresenceMessage::PT_REQUEST);
    m.mutable_pt_request()->set_type(event);
    return m.mutable_pt_request();
}

pb::MeetingRequestProto *Mt(pb::KaloPresenceMessage &m, pb::MeetingRequestProto::MeetingEvent event) {
    m.set_type(pb::KaloPresenceMessage::MEETING_REQUEST);
    m.mutable_meeting_request()->set_type(event);
    return m.mutable_meeting_request();
}

pb::NDIUsageREQ *NdiUsage(pb::KaloPresenceMessage &m, pb::NDIUsageREQ::NDIUsageAction action) {
    pb::NDIUsageREQ *req = Mt(m, pb::MeetingRequestProto::MT_NDI_USAGE)->mutable_ndi_usage();
    req->set_action(action);
    return req;
}

pb::HWIODeviceREQ *Hwio(pb::KaloPresenceMessage &m, pb::HWIODeviceREQ::RequestType type) {
    pb::HWIODeviceREQ *req = Pt(m, pb::PTRequestProto::PT_HWIO_DEVICE)->mutable_hwio_device();
    req->set_request_type(type);
    return req;
}

KRCHWIOVideoSettings Video(int32_t resolution, int32_t rate, int32_t format) {
    KRCHWIOVideoSettings v;
    v.resolution = static_cast<KRCHWIOVideoResolution>(resolution);
    v.framerate = static_cast<KRCHWIOVideoFrameRate>(rate);
    v.format = static_cast<KRCHWIOVideoFormat>(format);
    return v;
}

KRCHWIOAudioSettings Audio(int32_t rate, int32_t channels, int32_t format) {
    KRCHWIOAudioSettings a;
    a.sampleRate = static_cast<KRCHWIOAudioSampleRate>(rate);
    a.channels = static_cast<KRCHWIOAudioChannels>(channels);
    a.format = static_cast<KRCHWIOAudioFormat>(format);
    return a;
}

KRCVirtualAudioDevice VirtualDevice(int32_t type, int32_t vendor, int32_t maxSelected) {
    KRCVirtualAudioDevice d;
    d.type = static_cast<KRCVirtualAudioDeviceType>(type);
    d.vendor = vendor;
    d.maxSelectedCount = maxSelected;
    return d;
}

KRCNetworkAudioChannelInfo NetworkChannel(int32_t signal, const char *name, const char *deviceId) {
    KRCNetworkAudioChannelInfo c;
    c.channelType = 1;
    c.signalType = signal;
    c.networkChannelName = name;
    if (deviceId) c.networkDeviceID = Pmx::CStringT<char>(deviceId);
    return c;
}

KRCLocalNetworkAudioChannelInfo LocalChannel(int32_t id, int32_t type, const char *name, const char *device) {
    KRCLocalNetworkAudioChannelInfo c;
    c.channelID = id;
    c.channelType = static_cast<KRCNetworkAudioChannelType>(type);
    c.channelName = name;
    c.networkDeviceName = device;
    return c;
}

pb::VirtualAudioDeviceREQ *Virtual(pb::KaloPresenceMessage &m, pb::VirtualAudioDeviceREQ::OperationType op) {
    auto *req = Pt(m, pb::PTRequestProto::PT_VIRTUAL_AUDIO_DEVICE)->mutable_virtual_audio_device();
    req->set_operation_type(op);
    return req;
}

void Desc(pb::VirtualAudioDeviceREQ *req, int type, bool dante, int maxSelected) {
    auto *d = req->mutable_device_desc();
    if (type >= 0) d->set_device_type(static_cast<pb::VirtualAudioDeviceDesc::VirtualAudioDeviceType>(type));
    if (dante) d->set_device_vendor(pb::VirtualAudioDeviceDesc::DANTE);
    d->set_max_selected_count(maxSelected);
}

pb::NetworkAudioBroadcastREQ *Broadcast(pb::KaloPresenceMessage &m, int op) {
    auto *req = Mt(m, pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST)->mutable_network_audio_broadcast();
    if (op >= 0) req->set_operation_type(static_cast<pb::NetworkAudioBroadcastREQ::OperationType>(op));
    return req;
}

void TxChannel(pb::NetworkAudioBroadcastREQ *req, int id, int type, const char *name, const char *device) {
    auto *c = req->mutable_tx_channel();
    c->set_channel_id(id);
    c->set_channel_name(name);
    c->set_network_device_name(device);
    if (type >= 0) c->set_channel_type(static_cast<pb::LocalNetworkAudioChannelInfo::ChannelType>(type));
}

const auto kMono = KRCNetworkAudioSignalTypeMono;
const auto kRight = KRCNetworkAudioSignalTypeStereoRight;


using Text = Pmx::CStringT<char>;

pb::CameraControlActionReq *CameraControl(pb::KaloPresenceMessage &m) {
    return Mt(m, pb::MeetingRequestProto::MT_CAMERA_CONTROL)->mutable_camera_control_action();
}

pb::CameraPresetREQ *Preset(pb::KaloPresenceMessage &m, pb::CameraPresetREQ::CameraPresetAction action) {
    auto *req = Pt(m, pb::PTRequestProto::PT_CAMERA_PRESET)->mutable_camera_preset();
    req->set_action(action);
    return req;
}

KRCCameraControlInfo DirectorCamera(const char *id, int position) {
    KRCCameraControlInfo c;
    c.deviceID = id;
    if (position >= -100) c.directorPosition = position;
    return c;
}

KRCDevice Camera(const char *id, const char *name, const char *alias) {
    KRCDevice d;
    d.id = id;
    d.name = name;
    if (alias) d.alias = Text(alias);
    d.displayName = Text("never sent");
    return d;
}

const auto kLocal = KRCCameraControlTypeLocal;

struct FrameCase {
    const char *name;
    std::function<bool(Requests &)> call;
    std::function<void(pb::KaloPresenceMessage &)> expected;
    const char *logLine; // a fragment of the line the call writes
};

const FrameCase kFrames[] = {
    // Camera control
    {"mirror own video: share source is wire 2, companion masked",
     [](Requests &r) {
         const Text id("cam-1");
         return r.camera.MirrorOwnVideo(1, KRCCameraControlTypeShare, &id, Text("comp-9"));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_MIRROR_SELF_VIDEO)->mutable_mirror_my_video();
         req->set_is_mirrored(true);
         req->set_device_id("cam-1");
         req->set_camera_control_type(2);
         req->set_companion_kr_id("comp-9");
     },
     "making request - mirrorOwnVideo, mirrored = 1, deviceID = cam-1, companionKRID = *****"},
    {"mirror own video: boundary type and no device leave both out",
     [](Requests &r) { return r.camera.MirrorOwnVideo(0, KRCCameraControlTypeBoundary, nullptr, Text()); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_MIRROR_SELF_VIDEO)->mutable_mirror_my_video()->set_is_mirrored(false);
     },
     "making request - mirrorOwnVideo, mirrored = 0"},
    {"mirror own video: an empty device id given is sent",
     [](Requests &r) {
         const Text id;
         return r.camera.MirrorOwnVideo(1, KRCCameraControlTypeRemote, &id, Text());
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_MIRROR_SELF_VIDEO)->mutable_mirror_my_video();
         req->set_is_mirrored(true);
         req->set_device_id("");
         req->set_camera_control_type(1);
     },
     nullptr},
    {"save preset with alias and companion",
     [](Requests &r) { return r.camera.SetCameraPreset(3, Text("cam-1"), Text("PTZ"), Text("Front"), Text("c")); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Preset(m, pb::CameraPresetREQ::CAMERA_PRESET_SAVE_POSITION);
         req->set_companion_kr_id("c");
         req->mutable_camera_info()->set_device_id("cam-1");
         req->mutable_camera_info()->set_device_name("PTZ");
         req->mutable_camera_info()->set_device_alias_name("Front");
         req->mutable_item()->set_index(3);
     },
     "making request - SetCameraPreset, index = 3, deviceId = cam-1, deviceName = *****, deviceAlias = *****, "
     "companionKRID = *****"},
    {"go to preset without alias",
     [](Requests &r) { return r.camera.GoToCameraPreset(0, Text("cam-1"), Text("PTZ"), Text(), Text()); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Preset(m, pb::CameraPresetREQ::CAMERA_PRESET_GOTO_POSITION);
         req->mutable_camera_info()->set_device_id("cam-1");
         req->mutable_camera_info()->set_device_name("PTZ");
         req->mutable_item()->set_index(0);
     },
     "making request - GoToCameraPreset, index = 0, deviceId = cam-1"},
    {"name preset: the name is sent, never logged",
     [](Requests &r) { return r.camera.NameCameraPreset(2, Text("Desk"), Text("cam-1"), Text(), Text(), Text()); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Preset(m, pb::CameraPresetREQ::CAMERA_PRESET_NAME_POSITION);
         req->mutable_camera_info()->set_device_id("cam-1");
         req->mutable_item()->set_index(2);
         req->mutable_item()->set_name("Desk");
     },
     "making request - NameCameraPreset, index = 2, name = *****, deviceId = cam-1"},
    {"set default with empty texts keeps an empty camera info and the index",
     [](Requests &r) { return r.camera.SetCameraDefaultPosition(1, Text(), Text(), Text(), Text()); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Preset(m, pb::CameraPresetREQ::CAMERA_PRESET_SET_DEFAULT_POSITION);
         req->mutable_camera_info();
         req->mutable_item()->set_index(1);
     },
     "making request - SetCameraDefaultPosition, index = 1, deviceId = ,"},
    {"cancel default",
     [](Requests &r) { return r.camera.CancelCameraDefaultPosition(4, Text("cam-1"), Text(), Text(), Text()); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Preset(m, pb::CameraPresetREQ::CAMERA_PRESET_CANCEL_DEFAULT_POSITION);
         req->mutable_camera_info()->set_device_id("cam-1");
         req->mutable_item()->set_index(4);
     },
     "making request - CancelCameraDefaultPosition, index = 4"},
    {"intelligent status asks with get status only",
     [](Requests &r) { return r.camera.GetCameraIntelligentStatus(Text()); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_CAMERA_INTELLIGENT_VAVU)->mutable_intelligent_vavu()->set_get_status(true);
     },
     "making request - getCameraIntelligentStatus"},
    {"group focus on the main camera",
     [](Requests &r) { return r.camera.ChangeSmartCameraMode(KRCSmartCameraMaskGroupFocus, nullptr, Text()); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_CAMERA_INTELLIGENT_VAVU)->mutable_intelligent_vavu();
         req->mutable_smart_camera_mode()->set_mode(4);
         req->set_intelligent_vavu_on(true);
     },
     "making request - change smart camera mode to: group focus, device id = Main Camera"},
    {"an unknown mask sends an empty mode and vavu off",
     [](Requests &r) {
         const Text id("cam-2");
         return r.camera.ChangeSmartCameraMode(static_cast<KRCSmartCameraMask>(3), &id, Text("c"));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_CAMERA_INTELLIGENT_VAVU)->mutable_intelligent_vavu();
         req->mutable_smart_camera_mode();
         req->set_intelligent_vavu_on(false);
         req->set_device_id("cam-2");
         req->set_companion_kr_id("c");
     },
     "making request - change smart camera mode to: , device id = cam-2, companionKRID = *****"},
    {"boundary step with an adjustment",
     [](Requests &r) { return r.camera.ConfigCameraBoundary(5, Text("cam-1"), 2, -7); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_CAMERA_BOUNDARY)->mutable_camera_boundary();
         req->set_action(pb::CameraBoundaryREQ::EVENT_ADJUST_RESULT);
         req->set_device_id("cam-1");
         req->set_adjust_field(pb::CameraBoundaryREQ::DEPTH);
         req->set_adjust_value(-7);
     },
     "making request - ConfigCameraBoundary actionType:5"},
    {"boundary action 10 and field -1 leave them out",
     [](Requests &r) { return r.camera.ConfigCameraBoundary(10, Text(), -1, 4); },
     [](pb::KaloPresenceMessage &m) { Pt(m, pb::PTRequestProto::PT_CAMERA_BOUNDARY)->mutable_camera_boundary(); },
     "making request - ConfigCameraBoundary actionType:10"},
    {"calibration: core 1 is wire 2, cameras with and without positions",
     [](Requests &r) {
         KRCDirectorCalibrationInfo info;
         info.cameraLayout = 3;
         info.cameras = {DirectorCamera("a", 1), DirectorCamera("b", -1000), DirectorCamera("c", 7)};
         KRCIDCameraBoundaryAdjustInfo adjust;
         adjust.deviceID = "a";
         adjust.adjustField = 0;
         adjust.adjustValue = 12;
         return r.camera.DirectorCalibrate(1, info, adjust);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_DIRECTOR_CALIBRATION)->mutable_director_calibration();
         req->set_action(pb::DirectorCalibrationREQ::PAGE_CHOOSE_CAMERA_LAYOUT);
         auto *info = req->mutable_calibration_info();
         info->set_camera_layout(pb::DirectorCalibrationInfo::LEFT_BOTTOM_MID_BOTTOM_RIGHT_BOTTOM);
         auto *a = info->add_camera_infos();
         a->set_device_id("a");
         a->set_director_position(pb::MultiCameraInfo::Left);
         info->add_camera_infos()->set_device_id("b");
         info->add_camera_infos()->set_device_id("c");
         req->set_device_id("a");
         req->set_adjust_field(pb::DirectorCalibrationREQ::LEFT);
         req->set_adjust_value(12);
     },
     "making request - Calibration actionType:1"},
    {"calibration: action 19 and no adjustment leave them out",
     [](Requests &r) { return r.camera.DirectorCalibrate(19, KRCDirectorCalibrationInfo{}, {}); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_DIRECTOR_CALIBRATION)->mutable_director_calibration()->mutable_calibration_info();
     },
     nullptr},
    {"move left: core 2 is wire TURN_LEFT, local source",
     [](Requests &r) {
         return r.camera.ControlCamera(0, Text("cam-1"), KRCCameraControlActionLeft, KRCCameraControlStateStart, 1,
                                       kLocal, Text());
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = CameraControl(m);
         req->set_control_type(pb::CameraControlActionReq::CONTROL_START);
         req->set_action(pb::CameraControlActionReq::TURN_LEFT);
         req->set_user_id(0);
         req->set_accept_remote_request(true);
         req->set_control_source(pb::CameraControlActionReq::LOCAL_CONTROL);
         req->set_device_id("cam-1");
     },
     "making request - controlCameraFor cam-1, Start Left"},
    {"participant camera: state 4 is stop, unknown action up, type 9 no source",
     [](Requests &r) {
         return r.camera.ControlCamera(42, Text(), static_cast<KRCCameraControlAction>(9),
                                       static_cast<KRCCameraControlState>(4), 0,
                                       static_cast<KRCCameraControlType>(9), Text("c"));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = CameraControl(m);
         req->set_control_type(pb::CameraControlActionReq::CONTROL_STOP);
         req->set_action(pb::CameraControlActionReq::TURN_UP);
         req->set_user_id(42);
         req->set_accept_remote_request(false);
         req->set_companion_kr_id("c");
     },
     "making request - controlCameraFor 42,  , companionKRID = *****"},
    {"declining a participant's request",
     [](Requests &r) {
         return r.camera.ControlCamera(7, Text(), KRCCameraControlActionUp,
                                       KRCCameraControlStateRespondToRemoteRequest, 0, KRCCameraControlTypeRemote,
                                       Text());
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = CameraControl(m);
         req->set_control_type(pb::CameraControlActionReq::REQUESTED_BY_REMOTE);
         req->set_action(pb::CameraControlActionReq::TURN_UP);
         req->set_user_id(7);
         req->set_accept_remote_request(false);
         req->set_control_source(pb::CameraControlActionReq::REMOTE_CONTROL);
     },
     "making request - controlCamera, RespondToRemoteRequest decline to 7"},
    {"requesting control of a participant's camera",
     [](Requests &r) {
         return r.camera.ControlCamera(7, Text(), KRCCameraControlActionUp,
                                       KRCCameraControlStateRequestRemoteCameraControl, 1, KRCCameraControlTypeRemote,
                                       Text());
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = CameraControl(m);
         req->set_control_type(pb::CameraControlActionReq::CONTROL_REQUEST_TO_REMOTE);
         req->set_action(pb::CameraControlActionReq::TURN_UP);
         req->set_user_id(7);
         req->set_accept_remote_request(true);
         req->set_control_source(pb::CameraControlActionReq::REMOTE_CONTROL);
     },
     "making request - controlRemoteCameraFor 7, RequestRemoteCameraControl"},
    {"pan/tilt speed of the shared camera",
     [](Requests &r) { return r.camera.UpdatePanTilt(250, Text("cam-s"), KRCCameraControlTypeShare, Text()); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = CameraControl(m);
         req->set_control_type(pb::CameraControlActionReq::CONTROL_MOVING_SPEED);
         req->set_pan_tilt_speed_percentage(250);
         req->set_control_source(pb::CameraControlActionReq::SHARE_CONTROL);
         req->set_device_id("cam-s");
     },
     " making request - updatePanTiltSpeedPercentage, speed percentage = 250, deviceId = cam-s, control type = share"},
    {"switch with neither camera nor user sends an empty switch",
     [](Requests &r) { return r.camera.SwitchVideoToCamera(nullptr, nullptr); },
     [](pb::KaloPresenceMessage &m) {
         Mt(m, pb::MeetingRequestProto::MT_SWITCH_CAMERA_FOR_VIDEO)->mutable_switch_camera_for_video();
     },
     "making request - switch camera "},
    {"switch to a camera: id, name and alias only",
     [](Requests &r) {
         const KRCDevice camera = Camera("cam-2", "Wide", "Room");
         return r.camera.SwitchVideoToCamera(&camera, nullptr);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *info = Mt(m, pb::MeetingRequestProto::MT_SWITCH_CAMERA_FOR_VIDEO)
                          ->mutable_switch_camera_for_video()
                          ->mutable_camera_info();
         info->set_device_id("cam-2");
         info->set_device_name("Wide");
         info->set_device_alias_name("Room");
     },
     "making request - switch camera *****"},
    {"switch a participant's camera",
     [](Requests &r) {
         const int user = 16778240;
         return r.camera.SwitchVideoToCamera(nullptr, &user);
     },
     [](pb::KaloPresenceMessage &m) {
         Mt(m, pb::MeetingRequestProto::MT_SWITCH_CAMERA_FOR_VIDEO)->mutable_switch_camera_for_video()->set_user_id(
             16778240);
     },
     "making request - switch camera for user 16778240"},
    {"speaker switching off", [](Requests &r) { return r.camera.EnableSpeakerSwitching(0); },
     [](pb::KaloPresenceMessage &m) {
         Mt(m, pb::MeetingRequestProto::MT_SPEAKER_SWITCHING)->mutable_speaker_switching()->set_enable_speaker_switching(
             false);
     },
     "making request - disable speaker switching"},
    {"open a further camera",
     [](Requests &r) { return r.camera.OpenMultipleCamera(Text(), 1, Text()); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Mt(m, pb::MeetingRequestProto::MT_SWITCH_MULTI_CAMERA)->mutable_switch_multi_camera();
         req->set_device_id("");
         req->set_control_type(pb::SwitchMultiCameraREQ::START_MULTI_CAMERA);
     },
     "making request - open multi camera, device id = "},
    {"close a companion room's further camera",
     [](Requests &r) { return r.camera.OpenMultipleCamera(Text("cam-3"), 0, Text("c")); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Mt(m, pb::MeetingRequestProto::MT_SWITCH_MULTI_CAMERA)->mutable_switch_multi_camera();
         req->set_device_id("cam-3");
         req->set_control_type(pb::SwitchMultiCameraREQ::STOP_MULTI_CAMERA);
         req->set_companion_kr_id("c");
     },
     "making request - close multi camera, device id = cam-3, companionKRID = *****"},
    {"disable a companion camera: the id is always sent",
     [](Requests &r) { return r.camera.EnableCompanionKRCamera(0, 1, Text()); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_COMPANION_KR_ENABLE_CAMERA)->mutable_companion_kr_enable_camera();
         req->set_setting_type(pb::CompanionKREnableCameraREQ::DISABLE_CAMERA);
         req->set_is_manually_set(true);
         req->set_companion_kr_id("");
     },
     "making request - EnableCompanionKRCamera, enable = false, companionKRID = , isManuallySet = true"},
    {"update boundary with mode 0 sends only is_enable",
     [](Requests &r) { return r.camera.UpdateBoundary(KRCSmartCameraMode{0, 1}, Text()); },
     [](pb::KaloPresenceMessage &m) {
         Mt(m, pb::MeetingRequestProto::MT_UPDATE_BOUNDARY)->mutable_update_boundary()->mutable_mode()->set_is_enable(
             true);
     },
     "making request - UpdateBoundary, "},
    {"update boundary of a camera in group focus",
     [](Requests &r) { return r.camera.UpdateBoundary(KRCSmartCameraMode{4, 0}, Text("cam-1")); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Mt(m, pb::MeetingRequestProto::MT_UPDATE_BOUNDARY)->mutable_update_boundary();
         req->set_device_id("cam-1");
         req->mutable_mode()->set_mode(4);
         req->mutable_mode()->set_is_enable(false);
     },
     nullptr},
    // NDI settings
    {"ndi resolution 1080p",
     [](Requests &r) {
         return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsActionSetResolution, NdiSettings(2, 3, 1, true, 4));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings();
         req->set_action(pb::NDIUsageSettingsREQ::SET_RESOLUTION);
         req->mutable_settings()->set_resolution(pb::NDIUsageSettings::RESOLUTION_1080p);
     },
     "making request - NDIUsageSetting: Set Resolution to 1080P"},
    {"ndi resolution unknown leaves empty settings",
     [](Requests &r) {
         return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsActionSetResolution, NdiSettings(-1, 0, 0, false, 0));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings();
         req->set_action(pb::NDIUsageSettingsREQ::SET_RESOLUTION);
         req->mutable_settings();
     },
     "Set Resolution to Unknown"},
    {"ndi frame rate 59.94",
     [](Requests &r) {
         return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsActionSetFrameRate, NdiSettings(0, 4, 0, false, 0));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings();
         req->set_action(pb::NDIUsageSettingsREQ::SET_FRAME_RATE);
         req->mutable_settings()->set_frame_rate(pb::NDIUsageSettings::FRAME_RATE_59_94fps);
     },
     "Set FrameRate to 59.94fps"},
    {"ndi frame rate 6 out of range",
     [](Requests &r) {
         return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsActionSetFrameRate, NdiSettings(0, 6, 0, false, 0));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings();
         req->set_action(pb::NDIUsageSettingsREQ::SET_FRAME_RATE);
         req->mutable_settings();
     },
     "Set FrameRate to "},
    {"ndi pre-meeting off is written as false",
     [](Requests &r) {
         return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsActionEnablePreMeetingNDI, NdiSettings(1, 1, 0, false, 0));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings();
         req->set_action(pb::NDIUsageSettingsREQ::ENABLE_PRE_MEETING_NDI);
         req->mutable_settings()->set_enable_pre_meeting_ndi(false);
     },
     "NDIUsageSetting: Set Enable PreMeeting NDI to false"},
    {"ndi output count",
     [](Requests &r) {
         return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsActionSetOutputCount, NdiSettings(1, 1, 1, true, 3));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings();
         req->set_action(pb::NDIUsageSettingsREQ::SET_OUTPUT_COUNT);
         req->mutable_settings()->set_output_count(3);
     },
     "NDIUsageSetting:Set Output Count, output count = { 3}"},
    {"ndi output count absent",
     [](Requests &r) {
         return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsActionSetOutputCount, NdiSettings(1, 1, 1, false, 0));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings();
         req->set_action(pb::NDIUsageSettingsREQ::SET_OUTPUT_COUNT);
         req->mutable_settings();
     },
     "output count = "},
    {"ndi unknown action still sent, no action",
     [](Requests &r) {
         return r.ndi.SetNDIUsageSetting(static_cast<KRCNDIUsageSettingsAction>(9), NdiSettings(1, 1, 1, true, 2));
     },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings()->mutable_settings();
     },
     nullptr},
    // NDI sources
    {"pin a full source",
     [](Requests &r) {
         return r.ndi.PinNDI(Source(KRCNDISourceTypeGallery, 16778240, 2, KRCConfInstTypeBackstage, 1, 7, 3, 4));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = NdiUsage(m, pb::NDIUsageREQ::NDI_ACTION_PIN);
         auto *s = req->mutable_ndi_source_info();
         s->set_source_type(pb::NDISourceInfo::NDI_SOURCE_TYPE_GALLERY);
         s->set_source_id(16778240);
         s->set_index(2);
         s->set_from_type(pb::CONF_INST_TYPE_BACKSTAGE);
         s->set_source_type_index(1);
         s->set_share_source_id(7);
         s->mutable_grid_size()->set_max_rows(3);
         s->mutable_grid_size()->set_max_columns(4);
         req->set_persistent(false);
     },
     "making request - pin NDI, ndiSource = type = "},
    {"unpin: type none, from -1, index 0, half a grid",
     [](Requests &r) { return r.ndi.UnpinNDI(Source(KRCNDISourceTypeNone, 5, 1, KRCConfInstTypeUnknown, 0, 0, 3, 0)); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = NdiUsage(m, pb::NDIUsageREQ::NDI_ACTION_UNPIN);
         auto *s = req->mutable_ndi_source_info();
         s->set_source_id(5);
         s->set_index(1);
         s->set_share_source_id(0);
         req->set_persistent(false);
     },
     "making request - unpin NDI, ndiSource = "},
    {"pin: source type 7 and a negative type index are left out",
     [](Requests &r) {
         return r.ndi.PinNDI(Source(static_cast<KRCNDISourceType>(7), 1, 0, KRCConfInstTypeCurrentConf, -2, 0, 0, 0));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = NdiUsage(m, pb::NDIUsageREQ::NDI_ACTION_PIN);
         auto *s = req->mutable_ndi_source_info();
         s->set_source_id(1);
         s->set_index(0);
         s->set_from_type(pb::CONF_INST_TYPE_DEFAULT);
         s->set_share_source_id(0);
         req->set_persistent(false);
     },
     nullptr},
    {"add persistent active speaker",
     [](Requests &r) {
         return r.ndi.AddPersistentNDISource(
             Source(KRCNDISourceTypeActiveSpeaker, 0, 3, KRCConfInstTypeNewBO, 0, 0, 0, 0));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = NdiUsage(m, pb::NDIUsageREQ::NDI_ACTION_PIN);
         auto *s = req->mutable_ndi_source_info();
         s->set_source_type(pb::NDISourceInfo::NDI_SOURCE_TYPE_ACTIVE_SPEAKER);
         s->set_source_id(0);
         s->set_index(3);
         s->set_from_type(pb::CONF_INST_TYPE_NEW_BO);
         s->set_share_source_id(0);
         req->set_persistent(true);
     },
     "making request - add persistent NDI source, sourceInfo = "},
    {"remove persistent source by index", [](Requests &r) { return r.ndi.RemovePersistentNDISource(6); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = NdiUsage(m, pb::NDIUsageREQ::NDI_ACTION_UNPIN);
         auto *s = req->mutable_ndi_source_info();
         s->set_source_id(0);
         s->set_index(6);
         s->set_from_type(pb::CONF_INST_TYPE_DEFAULT);
         s->set_share_source_id(0);
         req->set_persistent(true);
     },
     "making request - remove persistent NDI source, index = 6"},
    {"list persistent sources: the action alone", [](Requests &r) { return r.ndi.ListPersistentNDISources(); },
     [](pb::KaloPresenceMessage &m) { NdiUsage(m, pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST); },
     "making request - list persistent NDI sources"},
    // HWIO
    {"hwio list devices: the type alone", [](Requests &r) { return r.hwio.HWIOListDevices(); },
     [](pb::KaloPresenceMessage &m) { Hwio(m, pb::HWIODeviceREQ::LIST_DEVICES); },
     "making request - HWIO list devices"},
    {"hwio configure: video and audio, out-of-set values left out",
     [](Requests &r) {
         KRCHWIODeviceConfiguration c;
         c.modality = static_cast<KRCHWIOChannelModality>(2);
         c.deviceID = 11;
         c.channelID = 3;
         c.configuration.videoSettings = Video(3, 6, 3);
         c.configuration.audioSettings = Audio(44100, 6, 1);
         return r.hwio.HWIOConfigureDevice(c);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *c = Hwio(m, pb::HWIODeviceREQ::CONFIGURE_DEVICE)->mutable_configure_device();
         c->set_modality(pb::HWIOChannelInfo::OUTPUT);
         c->set_deviced_id(11);
         c->set_channel_id(3);
         auto *v = c->mutable_configuration()->mutable_video_settings();
         v->set_resolution(pb::HWIOVideoSettings::RESOLUTION_2160p);
         v->set_frame_rate(pb::HWIOVideoSettings::FRAMERATE_59_94fps);
         c->mutable_configuration()->mutable_audio_settings()->set_format(
             pb::HWIOAudioSettings::LINEAR_PCM_16BIT_INTERLEAVED);
     },
     "making request - HWIO configure device, configuration : KRCHWIODeviceConfiguration:[ "},
    {"hwio configure: no settings, no channel, modality 4",
     [](Requests &r) {
         KRCHWIODeviceConfiguration c;
         c.modality = static_cast<KRCHWIOChannelModality>(4);
         c.deviceID = 0;
         return r.hwio.HWIOConfigureDevice(c);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *c = Hwio(m, pb::HWIODeviceREQ::CONFIGURE_DEVICE)->mutable_configure_device();
         c->set_deviced_id(0);
         c->mutable_configuration();
     },
     nullptr},
    {"hwio configure: 48 kHz, 32 channels",
     [](Requests &r) {
         KRCHWIODeviceConfiguration c;
         c.modality = static_cast<KRCHWIOChannelModality>(1);
         c.deviceID = 2;
         c.configuration.audioSettings = Audio(48000, 32, 2);
         return r.hwio.HWIOConfigureDevice(c);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *c = Hwio(m, pb::HWIODeviceREQ::CONFIGURE_DEVICE)->mutable_configure_device();
         c->set_modality(pb::HWIOChannelInfo::INPUT);
         c->set_deviced_id(2);
         auto *a = c->mutable_configuration()->mutable_audio_settings();
         a->set_sample_rate(pb::HWIOAudioSettings::SAMPLERATE_48000);
         a->set_channels(pb::HWIOAudioSettings::THIRTYTWO);
     },
     nullptr},
    {"hwio assign: gallery page only, grid with zero rows, audio assignment",
     [](Requests &r) {
         KRCHWIOAssignDeviceInfo a;
         a.deviceID = 4;
         KRCHWIOVideoAssignment v;
         v.assignmentType = static_cast<KRCHWIOVideoAssignmentType>(8);
         v.galleryPage = 2;
         v.galleryGrid = KRCHWIOGalleryGrid{0, 5};
         a.assignmentStatus.videoAssignment = v;
         KRCHWIOAudioAssignment au;
         au.assignType = static_cast<KRCHWIOAudioAssignmentType>(1);
         au.userGuid = "guid-9";
         au.virtualInputID = 12;
         a.assignmentStatus.audioAssignment = au;
         return r.hwio.HWIOAssignDevice(a);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *a = Hwio(m, pb::HWIODeviceREQ::ASSIGN_DEVICE)->mutable_assign_device();
         a->set_device_id(4);
         auto *v = a->mutable_assignment_status()->mutable_video_assignment();
         v->set_assignment_type(pb::HWIOVideoAssignment::OUTPUT_GALLERY_VIEW);
         v->set_gallery_page(2);
         v->mutable_grid_size()->set_max_rows(0);
         v->mutable_grid_size()->set_max_columns(5);
         auto *au = a->mutable_assignment_status()->mutable_audio_assignment();
         au->set_assignment_type(pb::HWIOAudioAssignment::OUTPUT_FROM_USER);
         au->set_user_guid("guid-9");
         au->set_virtual_input_id(12);
     },
     "making request - HWIO assign device, assignDevice : "},
    {"hwio assign: every video optional, bad types left out",
     [](Requests &r) {
         KRCHWIOAssignDeviceInfo a;
         a.deviceID = 1;
         a.channelID = 0;
         KRCHWIOVideoAssignment v;
         v.assignmentType = static_cast<KRCHWIOVideoAssignmentType>(9);
         v.userGuid = "u";
         v.virtualInputID = 1;
         v.testSignalFrameRGB = 0xFF0000;
         v.screenShare = 2;
         v.pinGroupScreen = 3;
         a.assignmentStatus.videoAssignment = v;
         KRCHWIOAudioAssignment au;
         au.assignType = static_cast<KRCHWIOAudioAssignmentType>(4);
         a.assignmentStatus.audioAssignment = au;
         return r.hwio.HWIOAssignDevice(a);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *a = Hwio(m, pb::HWIODeviceREQ::ASSIGN_DEVICE)->mutable_assign_device();
         a->set_device_id(1);
         a->set_channel_id(0);
         auto *v = a->mutable_assignment_status()->mutable_video_assignment();
         v->set_user_guid("u");
         v->set_virtual_input_id(1);
         v->set_test_signal_frame_rgb(0xFF0000);
         v->set_screen_share(2);
         v->set_pin_group_screen(3);
         a->mutable_assignment_status()->mutable_audio_assignment();
     },
     nullptr},
    {"hwio assign: empty status",
     [](Requests &r) {
         KRCHWIOAssignDeviceInfo a;
         a.deviceID = 8;
         return r.hwio.HWIOAssignDevice(a);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *a = Hwio(m, pb::HWIODeviceREQ::ASSIGN_DEVICE)->mutable_assign_device();
         a->set_device_id(8);
         a->mutable_assignment_status();
     },
     nullptr},
    {"hwio video convert preference",
     [](Requests &r) {
         KRCHWIOVideoConvertPreference p;
         p.deviceID = 3;
         p.channelID = 1;
         p.preferenceType = static_cast<KRCHWIOVideoConvertPreferenceType>(1);
         return r.hwio.HWIOSetVideoConvertPreference(p);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *p = Hwio(m, pb::HWIODeviceREQ::VIDEO_CONVERT_PREFERENCE)->mutable_video_convert_preference();
         p->set_device_id(3);
         p->set_channel_id(1);
         p->set_video_convert_preference(pb::HWIOChannelInfo::VIDEO_CONVERT_PREFER_DEVICE);
     },
     "making request - HWIO set video convert preference, preference : "},
    {"hwio video convert preference unknown",
     [](Requests &r) {
         KRCHWIOVideoConvertPreference p;
         p.deviceID = 3;
         p.preferenceType = static_cast<KRCHWIOVideoConvertPreferenceType>(-1);
         return r.hwio.HWIOSetVideoConvertPreference(p);
     },
     [](pb::KaloPresenceMessage &m) {
         Hwio(m, pb::HWIODeviceREQ::VIDEO_CONVERT_PREFERENCE)->mutable_video_convert_preference()->set_device_id(3);
     },
     nullptr},
    // Hardware
    {"upgrade firmware",
     [](Requests &r) {
         return r.hardware.UpgradeDeviceRom(KRCUpgradeEventTypeFirmwareUpgrade, "https://cloud.example/fw");
     },
     [](pb::KaloPresenceMessage &m) {
         auto *u = Pt(m, pb::PTRequestProto::PT_UPGRADE_DEVICE_ROM)->mutable_device_rom_upgrade();
         u->set_event_type(pb::UpgradeDeviceROMREQ::FIRMWARE_UPGRADE);
         u->set_kalo_cloud_url("https://cloud.example/fw");
     },
     "making request - Upgrade Device Rom firmware upgrade url length 24"},
    {"upgrade kdm command with no url: empty sub-message",
     [](Requests &r) { return r.hardware.UpgradeDeviceRom(KRCUpgradeEventTypeKdmCommand, ""); },
     [](pb::KaloPresenceMessage &m) { Pt(m, pb::PTRequestProto::PT_UPGRADE_DEVICE_ROM)->mutable_device_rom_upgrade(); },
     "url length 0"},
    {"motion sensor event, id masked in the log",
     [](Requests &r) { return r.hardware.SendMotionSensorEvent("ABCDEFGH"); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_MOTION_SENSOR_EVENT)
             ->mutable_motion_sensor_event()
             ->set_krc_device_id("ABCDEFGH");
     },
     "making request - Send Motion Sensor EventABCD..."},
    {"motion sensor event with an empty id still writes it",
     [](Requests &r) { return r.hardware.SendMotionSensorEvent(""); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_MOTION_SENSOR_EVENT)->mutable_motion_sensor_event()->set_krc_device_id("");
     },
     nullptr},
    // Network audio: virtual audio devices
    {"list virtual audio devices",
     [](Requests &r) { return r.device.ListVirtualAudioDevices("vmic-1", VirtualDevice(0, 0, 2)); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::REQUEST_AVAILABLE_NETWORK_DEVICE);
         req->set_virtual_device_id("vmic-1");
         Desc(req, 0, true, 2);
     },
     "making request - setVirtualAudioDevice, REQUEST_AVAILABLE_NETWORK_DEVICE, virtual device id = vmic-1, device id "
     "= , device name = , desc type = "},
    {"select a network device without a channel",
     [](Requests &r) { return r.device.SelectVirtualAudioDevice("vspk", VirtualDevice(1, 0, 1), "dev-77", nullptr); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::SELECT_NETWORK_DEVICE);
         req->set_virtual_device_id("vspk");
         req->set_network_device_id("dev-77");
         Desc(req, 1, true, 1);
     },
     "device id =  length:6, device name = , desc type = "},
    {"select a channel: signal type, name and device id",
     [](Requests &r) {
         const KRCNetworkAudioChannelInfo channel = NetworkChannel(2, "ch-3", "dev-77");
         return r.device.SelectVirtualAudioDevice("vspk", VirtualDevice(1, 0, 4), "dev-77", &channel);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::SELECT_NETWORK_CHANNEL);
         req->set_virtual_device_id("vspk");
         req->set_network_device_id("dev-77");
         auto *ch = req->mutable_network_device_channel();
         ch->set_signal_type(pb::NetworkAudioChannelInfo::ChannelSignalType_STEREO_Right);
         ch->set_network_channel_name("ch-3");
         ch->set_network_device_id("dev-77");
         Desc(req, 1, true, 4);
     },
     "channel name = *****"},
    {"unselect a channel with signal -1 and no texts; unknown device type sends no desc",
     [](Requests &r) {
         const KRCNetworkAudioChannelInfo channel = NetworkChannel(-1, "", nullptr);
         return r.device.UnselectVirtualAudioDevice("", VirtualDevice(-1, 0, 4), "", &channel);
     },
     [](pb::KaloPresenceMessage &m) {
         Virtual(m, pb::VirtualAudioDeviceREQ::UNSELECT_NETWORK_CHANNEL)->mutable_network_device_channel();
     },
     nullptr},
    {"unselect a device; a vendor other than the one known leaves the vendor out",
     [](Requests &r) { return r.device.UnselectVirtualAudioDevice("v", VirtualDevice(0, 5, 0), "d", nullptr); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::UNSELECT_NETWORK_DEVICE);
         req->set_virtual_device_id("v");
         req->set_network_device_id("d");
         Desc(req, 0, false, 0);
     },
     nullptr},
    {"identify a network device",
     [](Requests &r) { return r.device.IdentifyVirtualAudioDevice("v", VirtualDevice(0, 0, 1), "dev-1"); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::IDENTIFY_NETWORK_DEVICE);
         req->set_virtual_device_id("v");
         req->set_network_device_id("dev-1");
         Desc(req, 0, true, 1);
     },
     nullptr},
    {"use the dante controller: flag 0 is left out",
     [](Requests &r) { return r.device.UseDanteController("v", VirtualDevice(0, 0, 1), 0); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::USE_DANTE_CONTROLLER);
         req->set_virtual_device_id("v");
         Desc(req, 0, true, 1);
     },
     "is use dante controller = 0"},
    {"use the dante controller: any nonzero flag is true",
     [](Requests &r) { return r.device.UseDanteController("v", VirtualDevice(0, 0, 1), 7); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::USE_DANTE_CONTROLLER);
         req->set_virtual_device_id("v");
         req->set_use_dante_controller(true);
         Desc(req, 0, true, 1);
     },
     nullptr},
    // Network audio: the local device
    {"create the local network audio device",
     [](Requests &r) { return r.device.CreateLocalNetworkAudioDevice("room-dante", 2, 8); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE)->mutable_local_network_audio_device();
         req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
         req->set_network_device_name("room-dante");
         req->set_rx_channel_count(2);
         req->set_tx_channel_count(8);
     },
     "making request - create local network audio device: device name =  length:10, rxChannelCount = 2, "
     "txChannelCount = 8"},
    {"create with no name still sends both counts",
     [](Requests &r) { return r.device.CreateLocalNetworkAudioDevice("", 0, 0); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE)->mutable_local_network_audio_device();
         req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
         req->set_rx_channel_count(0);
         req->set_tx_channel_count(0);
     },
     nullptr},
    {"destroy the local network audio device",
     [](Requests &r) { return r.device.DestroyLocalNetworkAudioDevice("room-dante"); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE)->mutable_local_network_audio_device();
         req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE);
         req->set_network_device_name("room-dante");
     },
     "making request - destroy local network audio device: device name =  length:10"},
    // Network audio: broadcast connections
    {"bind user audio",
     [](Requests &r) { return r.device.BindUserAudioConnection(16778240, LocalChannel(3, 1, "tx-3", "dev"), kMono); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Broadcast(m, pb::NetworkAudioBroadcastREQ::BIND_USER_AUDIO);
         req->set_user_id(16778240);
         TxChannel(req, 3, 1, "tx-3", "dev");
         req->set_signal_type(0);
     },
     "making request - bind user audio connection, channel id: 3, user ID: 16778240, signal type: "},
    {"unbind user audio", [](Requests &r) { return r.device.UnbindUserAudioConnection(5, kRight); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Broadcast(m, pb::NetworkAudioBroadcastREQ::UNBIND_USER_AUDIO);
         req->set_user_id(5);
         req->set_signal_type(2);
     },
     "making request - unbind user audio connection, user ID: 5, signal type: "},
    {"bind mixed audio on an unknown-type channel: no channel type, still sent",
     [](Requests &r) { return r.device.BindMixedAudioConnection(LocalChannel(0, -1, "", ""), kMono); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Broadcast(m, pb::NetworkAudioBroadcastREQ::BIND_MIXED_AUDIO);
         TxChannel(req, 0, -1, "", "");
         req->set_signal_type(0);
     },
     "not set channel type"},
    {"unbind mixed audio with signal type 3 leaves it out",
     [](Requests &r) { return r.device.UnbindMixedAudioConnection(static_cast<KRCNetworkAudioSignalType>(3)); },
     [](pb::KaloPresenceMessage &m) { Broadcast(m, pb::NetworkAudioBroadcastREQ::UNBIND_MIXED_AUDIO); },
     "making request - unbind mixed audio connection, signal type: "},
    {"unbind all audio", [](Requests &r) { return r.device.UnbindAllAudioConnection(); },
     [](pb::KaloPresenceMessage &m) { Broadcast(m, pb::NetworkAudioBroadcastREQ::UNBIND_ALL_AUDIO); },
     "making request - unbind all audio connection"},
    {"list all connections", [](Requests &r) { return r.device.ListAllAudioConnection(); },
     [](pb::KaloPresenceMessage &m) { Broadcast(m, pb::NetworkAudioBroadcastREQ::LIST_ALL_CONNECTION); },
     "making request - list all audio connection"},
    {"unbind a channel: core 7 is wire 6",
     [](Requests &r) { return r.device.UnbindChannelAudio(LocalChannel(4, 0, "rx-4", "dev")); },
     [](pb::KaloPresenceMessage &m) {
         TxChannel(Broadcast(m, pb::NetworkAudioBroadcastREQ::UNBIND_CHANNEL_AUDIO), 4, 0, "rx-4", "dev");
     },
     "making request - unbind channel audio, channel id: 4"},
    {"list unbound channels: core 8 is wire 7", [](Requests &r) { return r.device.ListAllUnbindChannel(); },
     [](pb::KaloPresenceMessage &m) { Broadcast(m, pb::NetworkAudioBroadcastREQ::LIST_ALL_UNBINDED_CHANNEL); },
     "making request - list all unbind channel"},
    {"bind share content audio: core 9 is wire 8",
     [](Requests &r) { return r.device.BindShareContentAudioConnection(LocalChannel(1, 1, "tx", "d"), kRight); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Broadcast(m, pb::NetworkAudioBroadcastREQ::BIND_SHARE_CONTENT_AUDIO);
         TxChannel(req, 1, 1, "tx", "d");
         req->set_signal_type(2);
     },
     "making request - bind share content audio connection, channel id: 1"},
    {"unbind share content audio: core 10 is wire 9",
     [](Requests &r) { return r.device.UnbindShareContentAudioConnection(kMono); },
     [](pb::KaloPresenceMessage &m) {
         Broadcast(m, pb::NetworkAudioBroadcastREQ::UNBIND_SHARE_CONTENT_AUDIO)->set_signal_type(0);
     },
     "making request - unbind share content audio connection, signal type: "},
    {"a connection update has no request operation",
     [](Requests &r) {
         return r.device.NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastConnectionUpdate, nullptr, nullptr,
                                                      nullptr);
     },
     [](pb::KaloPresenceMessage &m) { Broadcast(m, -1); }, nullptr},
};

class RequestFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RequestFrameTest, FrameCarriesExactlyTheGivenFields) {
    const FrameCase &c = GetParam();
    requesttest::RecordingRequestSink sink;
    Requests requests(&sink);
    logging::ScopedLogCapture log;
    ASSERT_TRUE(c.call(requests));
    ASSERT_EQ(sink.frames.size(), 1u);

    pb::KaloPresenceMessage actual;
    ASSERT_TRUE(actual.ParseFromString(sink.frames.front()));
    std::string id;
    if (actual.has_pt_request()) {
        id = actual.pt_request().request_id();
        actual.mutable_pt_request()->clear_request_id();
    } else if (actual.has_meeting_request()) {
        id = actual.meeting_request().request_id();
        actual.mutable_meeting_request()->clear_request_id();
    }
    EXPECT_EQ(id.rfind("room-1@", 0), 0u) << id;

    pb::KaloPresenceMessage expected;
    c.expected(expected);
    EXPECT_EQ(actual.SerializeAsString(), expected.SerializeAsString());
    if (c.logLine) EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
}

INSTANTIATE_TEST_SUITE_P(Builders, RequestFrameTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                             return name;
                         });

// A request the room session does not take is reported as not sent, by every builder.
TEST(RequestSendFailure, RefusedFramesAreNotReportedAsSent) {
    requesttest::RecordingRequestSink sink;
    sink.refuse = true;
    Requests requests(&sink);
    for (const FrameCase &c : kFrames)
        EXPECT_FALSE(c.call(requests)) << c.name;
    Requests unattached(nullptr);
    EXPECT_FALSE(unattached.ndi.ListPersistentNDISources());
    EXPECT_FALSE(unattached.hwio.HWIOListDevices());
}

// HWIO request types the controller may not send, and a configuration with another type.
TEST(HWIORequestRefusal, NothingIsSent) {
    requesttest::RecordingRequestSink sink;
    KRCRequestHWIO hwio(&sink);
    logging::ScopedLogCapture log;
    for (int event : {3, 4, 6, -1}) {
        EXPECT_FALSE(hwio.HWIODeviceRequest(static_cast<KRCHWIODeviceEventType>(event), nullptr, nullptr, nullptr));
        EXPECT_TRUE(log.Contains("unsupport request type = " + std::to_string(event))) << event;
    }
    KRCHWIODeviceConfiguration configuration;
    EXPECT_FALSE(hwio.HWIODeviceRequest(KRCHWIODeviceEventTypeAssignDevice, &configuration, nullptr, nullptr));
    EXPECT_TRUE(sink.frames.empty());
}

} // namespace
