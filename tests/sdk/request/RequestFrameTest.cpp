// Every request builder's frame as the room receives it: the envelope type, the event and each
// field of the sub-message with its presence, against a frame written out field by field.

#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "RequestTable.h"
#include "Request/KRCRequestCameraControl.h"
#include "Request/KRCRequestDeviceSetting.h"
#include "Request/KRCRequestHWIO.h"
#include "Request/KRCRequestHardware.h"
#include "Request/KRCRequestMeetingList.h"
#include "Request/KRCRequestPreMeeting.h"
#include "Request/KRCRequestNDI.h"
#include "Request/KRCRequestNetworkWBC.h"
#include "Request/KRCRequestRoomControl.h"
#include "Request/KRCRequestRoomSetting.h"
#include "Request/KRCRequestVoiceCommand.h"
#include "Request/KRCRequestBYOD.h"
#include "Request/KRCRequestContact.h"
#include "Request/KRCRequestSIPCall.h"
#include "Request/KRCRequestScreenOperation.h"
#include "Request/KRCRequestVideo.h"
#include "Request/KRCRequestVirtualBackground.h"
#include "Parser/KRCParser.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/HWIORecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioDeviceRecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"

namespace request_frame_test {

namespace {

namespace pb = us::kalo::kalopresence;
using namespace KRC;

// One instance of each builder, all bound to the same sink, so a table case can reach whichever it
// needs and the test reads the resulting frame from one place. The sink is passed as a raw pointer
// and must outlive this object, which is why the tests declare the sink first. A null sink is
// accepted too: the refusal test builds such a set to check calls made without a session.
struct Requests {
    // The initialisers follow the order in which the members are declared, which is the order C++
    // constructs them in whatever is written here. A new builder needs both a member and an
    // initialiser that passes the sink on.
    explicit Requests(IKRCRequestSink *sink)
        : ndi(sink), hwio(sink), hardware(sink), device(sink), roomSetting(sink), roomControl(sink), wbc(sink),
          voice(sink), meetingList(sink), preMeeting(sink), screen(sink), byod(sink), sip(sink), contact(sink),
          camera(sink), video(sink), background(sink) {}
    KRCRequestNDI ndi;
    KRCRequestHWIO hwio;
    KRCRequestHardware hardware;
    KRCRequestDeviceSetting device;
    KRCRequestRoomSetting roomSetting;
    KRCRequestRoomControl roomControl;
    KRCRequestNetworkWBC wbc;
    KRCRequestVoiceCommand voice;
    KRCRequestMeetingList meetingList;
    KRCRequestPreMeeting preMeeting;
    KRCRequestScreenOperation screen;
    KRCRequestBYOD byod;
    KRCRequestSIPCall sip;
    KRCRequestContact contact;
    KRCRequestCameraControl camera;
    KRCRequestVideo video;
    KRCRequestVirtualBackground background;
};

// Takes the action as a plain number so that a case can pass one with no wire name. Action 0 is
// expected as UNPAIR, while 3 is expected to leave the action field out with the rest of the
// request intact.
KRCOperatePairedDeviceReq PairedDevice(int32_t action) {
    KRCOperatePairedDeviceReq req;
    req.action = action;
    req.deviceID = "phone-jid@example.invalid";
    // Larger than 4294967295, the greatest 32-bit value, so a socket id narrowed anywhere between
    // the request record and the wire would arrive as another number and the comparison would
    // fail.
    req.socketID = 9000000001ULL;
    return req;
}

// A booking of the room's calendar and its wire form, written out field by field (not by the request classes'
// own writer, which is what the frames check).
KRCMeetingItem Booking(const char *checkIn) {
    // The check-in status is the one part that differs between cases. The fields not assigned here
    // keep the record's defaults, and WireBooking spells out which of those defaults still reach
    // the wire.
    KRCMeetingItem item;
    item.meetingNumber = "111222333";
    item.meetingName = "Weekly planning";
    item.startTime = "2026-12-17T09:00:00.000Z";
    item.endTime = "2026-12-17T10:00:00.000Z";
    item.eventID = "evt-1";
    item.checkInStatus = checkIn;
    return item;
}
// Must be kept in step with Booking: a text changed in one and not in the other breaks each
// calendar case at once. It fills whatever item it is given, so it serves the alert, schedule,
// delete and update messages alike.
void WireBooking(pb::PTMeetingListItem *wire, const char *checkIn) {
    wire->set_meeting_number("111222333");
    wire->set_meeting_name("Weekly planning");
    wire->set_start_time("2026-12-17T09:00:00.000Z");
    wire->set_end_time("2026-12-17T10:00:00.000Z");
    wire->set_event_id("evt-1");
    // An empty status means that the field is absent, not present and empty. Booking("") therefore
    // expects no status at all, while Booking("0") expects the text 0.
    if (*checkIn) wire->set_check_in_status(checkIn);
    // Booking assigns none of these last three, yet they are expected on the wire with their
    // default values. Dropping one here would make the serialized bytes differ, because a field
    // set to its default is still written when it has presence.
    wire->set_is_private(false);
    wire->set_scheduled_from(0);
    wire->set_kalo_meeting_item_type(pb::PTMeetingListItem::KALO_MEETING_ITEM_TYPE_DEFAULT);
}

// Takes each member in turn so that a case shows the whole source in one line. Numbers that have
// no enumerator are passed in through a cast at the call, and zero rows or columns stand for a
// grid that is not complete.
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

// Resolution and frame rate come in as numbers and are cast, which lets a case use values outside
// the enums, such as resolution -1 or frame rate 6.
KRCNDIUsageSettings NdiSettings(int32_t resolution, int32_t frameRate, int32_t preMeeting, bool hasCount,
                                int32_t count) {
    KRCNDIUsageSettings s;
    s.resolution = static_cast<KRCNDIResolution>(resolution);
    s.frameRate = static_cast<KRCNDIFrameRate>(frameRate);
    s.isNDIEnabledForPreMeeting = preMeeting;
    // The count is optional in the record. Without this assignment it stays absent, which differs
    // from a count of 0: the case without a count expects an empty settings message.
    if (hasCount) s.outputCount = count;
    return s;
}

// Starts an expected frame of the PT kind: sets the envelope type and the event, then returns the
// request so that the caller can add its sub-message. Taking the mutable pointer is what makes
// pt_request present, so an event without a payload, such as the wake-up, needs nothing more. The
// returned pointer belongs to the message and is valid while that message lives.
pb::PTRequestProto *Pt(pb::KaloPresenceMessage &m, pb::PTRequestProto::PtEvent event) {
    m.set_type(pb::KaloPresenceMessage::PT_REQUEST);
    m.mutable_pt_request()->set_type(event);
    return m.mutable_pt_request();
}

// The counterpart of Pt for requests that travel in the meeting envelope. Envelope and event have
// to agree with each other, so a case picks one of the two helpers and does not set the envelope
// type itself.
pb::MeetingRequestProto *Mt(pb::KaloPresenceMessage &m, pb::MeetingRequestProto::MeetingEvent event) {
    m.set_type(pb::KaloPresenceMessage::MEETING_REQUEST);
    m.mutable_meeting_request()->set_type(event);
    return m.mutable_meeting_request();
}

// Adds the usage sub-message and its action to a meeting frame. Listing the persistent sources
// needs no more than this; pin and unpin go on to fill in the source and the persistent flag.
pb::NDIUsageREQ *NdiUsage(pb::KaloPresenceMessage &m, pb::NDIUsageREQ::NDIUsageAction action) {
    pb::NDIUsageREQ *req = Mt(m, pb::MeetingRequestProto::MT_NDI_USAGE)->mutable_ndi_usage();
    req->set_action(action);
    return req;
}

// Starts an HWIO frame with its request type set. The caller adds the one sub-message that belongs
// to that type, or none at all for listing the devices.
pb::HWIODeviceREQ *Hwio(pb::KaloPresenceMessage &m, pb::HWIODeviceREQ::RequestType type) {
    pb::HWIODeviceREQ *req = Pt(m, pb::PTRequestProto::PT_HWIO_DEVICE)->mutable_hwio_device();
    req->set_request_type(type);
    return req;
}

// Casts plain numbers into the enums, so a case can mix known and unknown values. Video(3, 6, 3)
// is expected as 2160p at 59.94 fps with the format left out.
KRCHWIOVideoSettings Video(int32_t resolution, int32_t rate, int32_t format) {
    KRCHWIOVideoSettings v;
    v.resolution = static_cast<KRCHWIOVideoResolution>(resolution);
    v.framerate = static_cast<KRCHWIOVideoFrameRate>(rate);
    v.format = static_cast<KRCHWIOVideoFormat>(format);
    return v;
}

// Rate and channel count are given as the quantities themselves, for example 48000 and 32, and the
// frame is expected to carry the matching wire enumerators. Audio(44100, 6, 1) is expected to keep
// the format alone.
KRCHWIOAudioSettings Audio(int32_t rate, int32_t channels, int32_t format) {
    KRCHWIOAudioSettings a;
    a.sampleRate = static_cast<KRCHWIOAudioSampleRate>(rate);
    a.channels = static_cast<KRCHWIOAudioChannels>(channels);
    a.format = static_cast<KRCHWIOAudioFormat>(format);
    return a;
}

// Type -1 stands for a device of unknown kind, for which no description is expected on the wire.
// Vendor 0 is the one expected as DANTE; vendor 5 is used to show the vendor field being left out.
KRCVirtualAudioDevice VirtualDevice(int32_t type, int32_t vendor, int32_t maxSelected) {
    KRCVirtualAudioDevice d;
    d.type = static_cast<KRCVirtualAudioDeviceType>(type);
    d.vendor = vendor;
    d.maxSelectedCount = maxSelected;
    return d;
}

// The state is filled in although no expected frame has a place for it, so a state that found its
// way into the channel message would show up as a difference.
KRCNetworkAudioChannelInfo NetworkChannel(int32_t signal, const char *name, const char *deviceId) {
    KRCNetworkAudioChannelInfo c;
    c.state = KRCNetworkAudioDeviceStateAvailable;
    c.signalType = signal;
    c.channelName = name;
    // The device id is optional. A null pointer leaves it absent, which the case with signal -1
    // uses to reach a channel message with nothing in it.
    if (deviceId) c.networkDeviceID = Pmx::CStringT<char>(deviceId);
    return c;
}

// Describes a channel of the room's own audio device, in contrast to NetworkChannel above. The
// type is cast from a number so that -1 can stand for a channel whose type is unknown.
KRCLocalNetworkAudioChannelInfo LocalChannel(int32_t id, int32_t type, const char *name, const char *device) {
    KRCLocalNetworkAudioChannelInfo c;
    c.channelID = id;
    c.channelType = static_cast<KRCNetworkAudioChannelType>(type);
    c.channelName = name;
    c.networkDeviceName = device;
    return c;
}

// Starts a virtual audio frame with its operation. The caller adds ids, channel and description,
// because which of them are present depends on the arguments of the call.
pb::VirtualAudioDeviceREQ *Virtual(pb::KaloPresenceMessage &m, pb::VirtualAudioDeviceREQ::OperationType op) {
    auto *req = Pt(m, pb::PTRequestProto::PT_VIRTUAL_AUDIO_DEVICE)->mutable_virtual_audio_device();
    req->set_operation_type(op);
    return req;
}

// Adds the device description. Calling it at all makes the description present, so a case that
// expects none must not call it. The count is written even when it is 0, as the case with the
// unknown vendor shows.
void Desc(pb::VirtualAudioDeviceREQ *req, int type, bool dante, int maxSelected) {
    auto *d = req->mutable_device_desc();
    // A negative type would leave the field out. The cases here pass 0 or 1 and expect those same
    // numbers as the wire's device types.
    if (type >= 0) d->set_device_type(static_cast<pb::VirtualAudioDeviceDesc::VirtualAudioDeviceType>(type));
    if (dante) d->set_device_vendor(pb::VirtualAudioDeviceDesc::DANTE);
    d->set_max_selected_count(maxSelected);
}

// The operation is an int rather than the enum so that -1 can mean a frame with no operation. The
// enumerators convert to int on their own, so the other cases can name them directly.
pb::NetworkAudioBroadcastREQ *Broadcast(pb::KaloPresenceMessage &m, int op) {
    auto *req = Mt(m, pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST)->mutable_network_audio_broadcast();
    if (op >= 0) req->set_operation_type(static_cast<pb::NetworkAudioBroadcastREQ::OperationType>(op));
    return req;
}

// Adds the channel the request acts on. Id, name and device name are written whatever they hold,
// so LocalChannel(0, -1, "", "") is expected as an id of 0 and two empty texts, without a type.
void TxChannel(pb::NetworkAudioBroadcastREQ *req, int id, int type, const char *name, const char *device) {
    auto *c = req->mutable_tx_channel();
    c->set_channel_id(id);
    c->set_channel_name(name);
    c->set_network_device_name(device);
    if (type >= 0) c->set_channel_type(static_cast<pb::LocalNetworkAudioChannelInfo::ChannelType>(type));
}

// Builds the device record that the selection and volume calls take. The alias defaults to absent;
// the cases that pass one expect it in the alias field of the setting, next to the name.
KRCDevice Device(const char *id, const char *name, const char *alias = nullptr) {
    KRCDevice d;
    d.id = id;
    d.name = name;
    if (alias) d.alias = Pmx::CStringT<char>(alias);
    return d;
}

// Starts a media setting with its device type and operation. The cases below use type 0 for
// microphone calls, 1 for speaker calls and 2 for camera calls. Both values are written even when
// they are 0, so a volume change on a microphone, which is type 0 and operation 0, still carries
// both fields.
pb::MediaDeviceSetting *Media(pb::KaloPresenceMessage &m, int deviceType, int operation) {
    auto *s = Pt(m, pb::PTRequestProto::PT_SET_DEVICE)->mutable_set_media()->mutable_setting();
    s->set_device_type(static_cast<pb::MediaDeviceSetting::DeviceType>(deviceType));
    s->set_operation_type(static_cast<pb::MediaDeviceSetting::OperationType>(operation));
    return s;
}

// Media plus id and name, both written even when empty. Calls expected to drop empty texts, such
// as the combined microphones, start from Media and set what they need instead.
pb::MediaDeviceSetting *MediaOf(pb::KaloPresenceMessage &m, int deviceType, int operation, const char *id,
                                const char *name) {
    auto *s = Media(m, deviceType, operation);
    s->set_device_id(id);
    s->set_device_name(name);
    return s;
}

// The event id is written without a check, so fetching with an empty id expects the field present
// and empty. Action and event id are all that fetch, apply and cancel carry; the two appearance
// calls add their settings.
pb::MeetingVideoSettingsREQ *MeetingVideo(pb::KaloPresenceMessage &m, pb::MeetingVideoSettingsREQ::Action action,
                                          const char *eventId) {
    auto *req = Pt(m, pb::PTRequestProto::PT_MEETING_VIDEO_SETTING)->mutable_meeting_video_settings();
    req->set_action(action);
    req->set_event_id(eventId);
    return req;
}

// Returns the request with no action set, because one case expects just that: an action number
// outside the known ones still goes out, with an empty payload.
pb::KMDeviceREQ *Wbc(pb::KaloPresenceMessage &m) {
    return Pt(m, pb::PTRequestProto::PT_WHITEBOARD_CAMERA)->mutable_whiteboard_camera();
}

// Voice requests have no type field. What is being asked follows from which fields are present, so
// each case sets its own flag or texts on the message returned here.
pb::VoiceCommandREQ *Voice(pb::KaloPresenceMessage &m) {
    return Pt(m, pb::PTRequestProto::PT_VOICE_COMMAND)->mutable_voice_command();
}

// The problem report takes this flag by pointer, with null meaning not given. A constant at
// namespace scope has an address that a lambda without captures can use.
const int32_t kMsftOn = 1;

// Fills in the id and the three peer texts, any of which may be empty. In the expected frames the
// name arrives as peer_display_number, the number as peer_number and the address as peer_uri.
KRCSIPCallInfo SipCall(const char *id, const char *name, const char *number, const char *uri) {
    KRCSIPCallInfo c;
    c.callID = id;
    c.peerName = name;
    c.peerNumber = number;
    c.peerURI = uri;
    // No expected frame has a field for this text, so its appearance anywhere in the call info
    // would fail the comparison.
    c.relatedCallID = "only logged";
    return c;
}

// Starts a SIP frame with its request type. The cases then add the call info, an action or a
// transfer as the type requires.
pb::SIPCallReq *Sip(pb::KaloPresenceMessage &m, pb::SIPCallReq::SIPCallReqType type) {
    auto *req = Pt(m, pb::PTRequestProto::PT_SIP_CALL)->mutable_sip_call();
    req->set_call_req_type(type);
    return req;
}

// Short names for the two signal types that the broadcast cases use, to keep those cases on one
// line. On the wire they are expected as 0 and 2.
const auto kMono = KRCNetworkAudioSignalTypeMono;
const auto kRight = KRCNetworkAudioSignalTypeStereoRight;


using Text = Pmx::CStringT<char>;

// Camera moves are meeting requests, while presets, mirroring and boundaries below are PT
// requests. The case supplies control type, action, user and source, because each of them can be
// absent or fall back to another value.
pb::CameraControlActionReq *CameraControl(pb::KaloPresenceMessage &m) {
    return Mt(m, pb::MeetingRequestProto::MT_CAMERA_CONTROL)->mutable_camera_control_action();
}

// Starts a preset frame with its action. The five preset calls share one message and differ in the
// action; naming a preset also adds the name to the item.
pb::CameraPresetREQ *Preset(pb::KaloPresenceMessage &m, pb::CameraPresetREQ::CameraPresetAction action) {
    auto *req = Pt(m, pb::PTRequestProto::PT_CAMERA_PRESET)->mutable_camera_preset();
    req->set_action(action);
    return req;
}

// Makes one camera of a director layout. The position is optional in the record, and a number
// under -100 is this helper's way to say that there is none.
KRCCameraControlInfo DirectorCamera(const char *id, int position) {
    KRCCameraControlInfo c;
    c.deviceID = id;
    // So -1000 leaves the position absent, while 7 is stored. The calibration case expects both
    // cameras on the wire with their id alone, since 7 has no wire position.
    if (position >= -100) c.directorPosition = position;
    return c;
}

// Unlike Device above, this one also fills in a display name. Switching the camera is expected to
// send id, name and alias, so a display name that leaked into the frame would be caught.
KRCDevice Camera(const char *id, const char *name, const char *alias) {
    KRCDevice d;
    d.id = id;
    d.name = name;
    if (alias) d.alias = Text(alias);
    d.displayName = Text("never sent");
    return d;
}

// Used by the camera move where a local source is expected; named here to keep the call short.
const auto kLocal = KRCCameraControlTypeLocal;

// One row of the table: a call on the builders, the frame it must produce and a piece of its log.
// The call returns what the builder returned, which must be true for an accepted frame. The
// expected function receives an empty message and has to set envelope, event and each field that
// must be present. The request id is left unset there, because the test removes it from the
// received frame before comparing.
struct FrameCase {
    // Doubles as the generated test name once its punctuation is replaced, so two rows must still
    // differ after that replacement.
    const char *name;
    std::function<bool(Requests &)> call;
    std::function<void(pb::KaloPresenceMessage &)> expected;
    // Null skips the log check. It is used where another row already covers the line or where the
    // call has no line of its own.
    const char *logLine; // a fragment of the line the call writes
};

// The controller's own description as the handshake calls take it. Address and companion part stay
// unset here; a separate test below fills them in and checks what becomes of them.
KRCControllerDeviceInfo DeskDevice() {
    KRCControllerDeviceInfo device;
    device.platform = "Linux";
    device.OSVersion = "6.1";
    device.model = "desk";
    return device;
}

// DeskDevice() as the room reads it.
void FillDeskDevice(pb::ControllerDeviceInfo *device) {
    // Each of the three texts is present in the handshake frames, and the expected frames have no
    // address and no companion part. Keep these values equal to those in DeskDevice.
    device->set_platform("Linux");
    device->set_os_version("6.1");
    device->set_model("desk");
}

// Rows are grouped by the builder they exercise. The table is used twice: once with a sink that
// accepts frames, where each row is compared with its expected message, and once with a sink that
// refuses them, where the call alone runs and must report false. A row therefore has to produce
// exactly one frame when accepted and must not depend on the rows before it.
const FrameCase kFrames[] = {
    // The handshake: tokens reach the log by their length only.
    {"verify connect",
     [](Requests &r) {
         // Work mode 8 is expected to go out as connection type 8. The empty third argument leaves
         // the user id off the wire, and the logged size 2 is the length of the text hs.
         return r.preMeeting.VerifyConnect(Pmx::CStringT<char>("room-token"), KRCWorkMode(8), Pmx::CStringT<char>(),
                                           Pmx::CStringT<char>("room-1"), DeskDevice(), Pmx::CStringT<char>("hs"));
     },
     [](pb::KaloPresenceMessage &m) {
         // The token, the room's udid and the handshake token are separate fields. Mixing up two
         // of the text arguments, which share one type, would compile and show up only in a
         // comparison like this.
         auto *req = Pt(m, pb::PTRequestProto::PT_VERIFY_CONNECT)->mutable_verify_connect();
         req->set_token("room-token");
         req->set_connection_type(pb::VerifyConnectREQ::KRCConnectionType(8));
         req->set_udid("room-1");
         req->set_hand_shake_token("hs");
         FillDeskDevice(req->mutable_controller_device_info());
     },
     "making request - verifyConnect handShakeToken size = 2"},
    {"init connect",
     [](Requests &r) {
         KRCDeviceCapability capability;
         // Set on purpose although the frame expects false: the handshake does not pass this
         // capability on, whereas the microphone status report further down does send it as true.
         capability.ultrasoundCapability = 1;
         // The empty second argument is expected to leave the e-mail out, and the default feature
         // list adds nothing to the expected frame. The token appears in the log as 10, the length
         // of room-token.
         return r.preMeeting.InitConnect(KRCLoginTypeGoogle, Pmx::CStringT<char>(), Pmx::CStringT<char>("room-token"),
                                         Pmx::CStringT<char>("6.5.0.812"), Pmx::CStringT<char>("6.5.0 (812)"), 0,
                                         capability, Pmx::CStringT<char>("room-1"), KRCControllerFeatureList(), 1,
                                         DeskDevice());
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_INIT_CONNECT)->mutable_init_connect();
         req->set_login_type(pb::InitConnectREQ::LOGIN_TYPE_GOOGLE);
         req->set_token("room-token");
         req->set_controller_version("6.5.0.812");
         req->set_controller_display_version("6.5.0 (812)");
         req->set_udid("room-1");
         FillDeskDevice(req->mutable_controller_device_info());
         // The capability message is expected whole, including the two microphone fields this case
         // does not set, which go out as false and 0.
         auto *capability = req->mutable_device_capability();
         capability->set_ultrasound_capability(false); // never on a third-party controller's link
         capability->set_has_microphone(false);
         capability->set_microphone_access_status(0);
     },
     "making request - initConnect, loginType = Google, token = 10, version = 6.5.0.812, displayVersion = 6.5.0 (812)"},
    // paired devices of the room
    {"unpair a paired device", [](Requests &r) { return r.preMeeting.OperatePairedDevice(PairedDevice(0)); },
     [](pb::KaloPresenceMessage &m) {
         // Action 0 becomes UNPAIR. The user id and the socket id together say which phone is
         // meant.
         auto *p = Pt(m, pb::PTRequestProto::PT_PHONE_KRC)->mutable_phone_krc();
         p->set_action(pb::PhoneKRCREQ::UNPAIR);
         p->set_user_jid("phone-jid@example.invalid");
         p->set_socket_id(9000000001ULL);
     },
     "making request - OperatePairedDevice, req = "},
    {"an unknown action goes without the action",
     [](Requests &r) { return r.preMeeting.OperatePairedDevice(PairedDevice(3)); },
     [](pb::KaloPresenceMessage &m) {
         // The unknown action is logged and dropped, but the frame still goes out and the call
         // still reports success. Compare this with the HWIO builder, which refuses unknown types
         // altogether.
         auto *p = Pt(m, pb::PTRequestProto::PT_PHONE_KRC)->mutable_phone_krc();
         p->set_user_jid("phone-jid@example.invalid");
         p->set_socket_id(9000000001ULL);
     },
     "unsupport action = 3"},
    // usage records (no log line of their own)
    {"usage record carries the names of the event and its detail",
     [](Requests &r) {
         // The numbers 54 and 153 are looked up in name tables, and the frame carries the names
         // found there instead of the numbers. The location is not translated and goes as the
         // number 2.
         return r.preMeeting.SendUsageTrack(KaloRoomsLogLocation(2), KaloRoomsLogEvent(54), KaloRoomsLogSubevent(153),
                                            R"({"step":1})");
     },
     [](pb::KaloPresenceMessage &m) {
         auto *u = Pt(m, pb::PTRequestProto::PT_USAGE_TRACKING)->mutable_usage_tracking();
         u->set_location(2);
         u->set_event_type("Activation Code");
         u->set_event_subtype("Enter Activation Code");
         u->set_ext_json(R"({"step":1})");
     },
     nullptr},
    {"usage record outside the name tables goes with its location only",
     [](Requests &r) {
         // Event 100 and detail 334 have no name, so both fields are absent, and the empty extra
         // text is left out as well. The neighbouring row uses event 99, which still has a name,
         // so 99 to 100 marks the edge of that table.
         return r.preMeeting.SendUsageTrack(KaloRoomsLogLocation(-4), KaloRoomsLogEvent(100), KaloRoomsLogSubevent(334),
                                            "");
     },
     [](pb::KaloPresenceMessage &m) {
         // A negative location is sent as it is: there is no table and no range check for this
         // field.
         Pt(m, pb::PTRequestProto::PT_USAGE_TRACKING)->mutable_usage_tracking()->set_location(-4);
     },
     nullptr},
    {"usage detail 79 is sent as an empty name",
     [](Requests &r) {
         return r.preMeeting.SendUsageTrack(KaloRoomsLogLocation(0), KaloRoomsLogEvent(99), KaloRoomsLogSubevent(79), "");
     },
     [](pb::KaloPresenceMessage &m) {
         // Having an empty name is different from having none. Detail 79 has an entry whose text
         // is empty, so the field is present and empty, while detail 334 above leaves it absent.
         auto *u = Pt(m, pb::PTRequestProto::PT_USAGE_TRACKING)->mutable_usage_tracking();
         u->set_location(0);
         u->set_event_type("In Meeting Video");
         u->set_event_subtype("");
     },
     nullptr},
    {"a phone login has no login type on the wire; token and address go out",
     [](Requests &r) { return r.preMeeting.KaloPresenceLogin(KRCLoginTypePhone, "tok-123", "room@example.invalid"); },
     [](pb::KaloPresenceMessage &m) {
         // The credential sits two messages deep. A phone login has no wire value, so the type is
         // absent while the token and the address are still sent. The log gives 7, the length of
         // tok-123, and the last ten characters of the address.
         auto *c = Pt(m, pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL)
                       ->mutable_pass_login_credential()
                       ->mutable_login_credential();
         c->set_kalo_token("tok-123");
         c->set_room_email("room@example.invalid");
     },
     "making request - login Phone on KR, length = 7, roomLogicEmail = ...le.invalid"},
    // the room's calendar
    {"list meeting sends an empty list request", [](Requests &r) { return r.meetingList.ListMeeting(); },
     [](pb::KaloPresenceMessage &m) { Pt(m, pb::PTRequestProto::PT_LIST_MEETING)->mutable_list_meeting(); },
     "making request - listMeeting"},
    {"close upcoming alert carries phase 0 only", [](Requests &r) { return r.meetingList.CloseUpcomingMeetingAlert(); },
     [](pb::KaloPresenceMessage &m) {
         // Closing needs no meeting, so title, times and item are absent. The phase is written
         // even though its value is 0, which is what tells the room to close and not to show.
         Pt(m, pb::PTRequestProto::PT_UPCOMING_MEETING_ALERT)
             ->mutable_meeting_alert()
             ->set_phase(pb::UpcomingMeetingAlertREQ::MEETING_ALERT_PHASE_CLOSE);
     },
     "making request - UpcomingMeetingAlert: upcomingMeetingAlertPhaseClose"},
    {"show upcoming alert before the meeting",
     [](Requests &r) { return r.meetingList.ShowUpcomingMeetingAlert(0, "Weekly planning", "09:00", "", Booking("")); },
     [](pb::KaloPresenceMessage &m) {
         // The empty voice prompt passed by the call is left out, while title and start time are
         // sent. Flag 0 selects the phase before the meeting.
         auto *a = Pt(m, pb::PTRequestProto::PT_UPCOMING_MEETING_ALERT)->mutable_meeting_alert();
         a->set_meeting_title("Weekly planning");
         a->set_meeting_start_time("09:00");
         a->set_phase(pb::UpcomingMeetingAlertREQ::MEETING_ALERT_PHASE_PRE_MEETING);
         WireBooking(a->mutable_meeting_item(), "");
     },
     "upcomingMeetingAlertPhasePreMeeting"},
    {"show upcoming alert during the meeting (any nonzero flag)",
     [](Requests &r) { return r.meetingList.ShowUpcomingMeetingAlert(5, "", "", "say join", Booking("")); },
     [](pb::KaloPresenceMessage &m) {
         // The reverse of the row before: title and time are empty and absent, and the prompt is
         // present. The flag 5 counts as set, so it is tested for being nonzero and not compared
         // with 1.
         auto *a = Pt(m, pb::PTRequestProto::PT_UPCOMING_MEETING_ALERT)->mutable_meeting_alert();
         a->set_voice_command_prompt("say join");
         a->set_phase(pb::UpcomingMeetingAlertREQ::MEETING_ALERT_PHASE_DURING_MEETING);
         WireBooking(a->mutable_meeting_item(), "");
     },
     "upcomingMeetingAlertPhaseDuringMeeting"},
    {"upcoming alert of an unknown phase goes without a phase",
     [](Requests &r) {
         // Calls the general method directly, because the two wrappers cannot produce phase 3. The
         // null item leaves the meeting out, and with three empty texts the alert is present but
         // has no fields.
         return r.meetingList.UpcomingMeetingAlert(static_cast<KRCUpcomingMeetingAlertPhase>(3), "", "", "", nullptr);
     },
     [](pb::KaloPresenceMessage &m) { Pt(m, pb::PTRequestProto::PT_UPCOMING_MEETING_ALERT)->mutable_meeting_alert(); },
     "unknownKRCUpcomingMeetingAlertPhase(3)"},
    {"schedule with both flags 0: type 1, last flag false",
     [](Requests &r) { return r.meetingList.ScheduleCalendarEvent(Booking(""), 0, 0); },
     [](pb::KaloPresenceMessage &m) {
         // The two flags land in different kinds of field. The first chooses between schedule
         // types 1 and 2, the second becomes a boolean that is present in both states.
         auto *s = Pt(m, pb::PTRequestProto::PT_SCHEDULE_CALENDAR_EVENT)->mutable_schedule_calendar();
         WireBooking(s->mutable_event_item(), "");
         s->set_schedule_type(1);
         s->set_option_4(false);
     },
     "making request - scheduleCalendarEvent KRCMeetingItem{"},
    {"schedule with both flags set: type 2, last flag true",
     [](Requests &r) { return r.meetingList.ScheduleCalendarEvent(Booking(""), 7, 1); },
     [](pb::KaloPresenceMessage &m) {
         // With first flag 7 the type is 2, not 7 or 8: any nonzero flag gives the same type.
         // Together with the row above this covers both outcomes of both flags.
         auto *s = Pt(m, pb::PTRequestProto::PT_SCHEDULE_CALENDAR_EVENT)->mutable_schedule_calendar();
         WireBooking(s->mutable_event_item(), "");
         s->set_schedule_type(2);
         s->set_option_4(true);
     },
     nullptr},
    {"delete without deleted-by carries the item only",
     [](Requests &r) { return r.meetingList.DeleteCalendarEvent(Booking("0"), ""); },
     [](pb::KaloPresenceMessage &m) {
         // The status "0" in the booking must survive as a text. It is not treated like an empty
         // status, which would be left out.
         WireBooking(
             Pt(m, pb::PTRequestProto::PT_DELETE_CALENDAR_EVENT)->mutable_delete_calendar()->mutable_event_item(), "0");
     },
     "making request - deleteCalendarEvent "},
    {"delete with deleted-by", [](Requests &r) { return r.meetingList.DeleteCalendarEvent(Booking("0"), "desk"); },
     [](pb::KaloPresenceMessage &m) {
         // The same item as the row above plus the name of who deleted it. An empty name there
         // left the field absent.
         auto *d = Pt(m, pb::PTRequestProto::PT_DELETE_CALENDAR_EVENT)->mutable_delete_calendar();
         WireBooking(d->mutable_event_item(), "0");
         d->set_deleted_by("desk");
     },
     nullptr},
    {"check in: the new state is the old one checked in",
     [](Requests &r) { return r.meetingList.CheckInCalendarEvent(Booking("")); },
     [](pb::KaloPresenceMessage &m) {
         // The call receives one booking, and the frame carries it twice: once as given and once
         // with the status set to 1. The room thus gets the state before and after, and the
         // caller's status must stay untouched in the old copy.
         auto *u = Pt(m, pb::PTRequestProto::PT_UPDATE_MEETING_LIST_ITEM)->mutable_update_meeting_list_item();
         u->set_update_type(1);
         WireBooking(u->mutable_old(), "");
         WireBooking(u->mutable_new_(), "1");
     },
     "making request - checkInCalendarEvent "},
    {"check out sends the booking before and after",
     [](Requests &r) { return r.meetingList.CheckOutCalendarEvent(Booking("1"), Booking("0")); },
     [](pb::KaloPresenceMessage &m) {
         // Here the caller supplies both states, so nothing is derived. Update type 2 tells this
         // request from the check-in, which uses type 1 in the same message.
         auto *u = Pt(m, pb::PTRequestProto::PT_UPDATE_MEETING_LIST_ITEM)->mutable_update_meeting_list_item();
         u->set_update_type(2);
         WireBooking(u->mutable_old(), "1");
         WireBooking(u->mutable_new_(), "0");
     },
     "making request - checkOutCalendarEvent "},
    {"close auto-release alert", [](Requests &r) { return r.meetingList.CloseAutoReleaseMeetingAlert(Booking("")); },
     [](pb::KaloPresenceMessage &m) {
         // The close request still carries the whole booking, so the room can tell which alert is
         // meant.
         auto *a = Pt(m, pb::PTRequestProto::PT_AUTO_RELEASE_ALERT)->mutable_auto_release_alert();
         WireBooking(a->mutable_meeting_item(), "");
         a->set_request_type(pb::AutoReleaseAlertREQ::CLOSE);
     },
     "making request - CloseAutoReleaseMeetingAlert "},
    {"transfer meeting logs its values masked",
     [](Requests &r) { return r.meetingList.TransferMeeting("device-42", "res-7", "987654321"); },
     [](pb::KaloPresenceMessage &m) {
         // Three texts in three fields, each left out when empty: the following row passes three
         // empty ones and expects the sub-message present with nothing in it.
         auto *t = Pt(m, pb::PTRequestProto::PT_TRANSFER_MEETING)->mutable_transfer_meeting();
         t->set_device_id("device-42");
         t->set_resource("res-7");
         t->set_meeting_number("987654321");
     },
     "making request - transferMeeting, deviceID = "},
    {"transfer meeting with empty texts sends an empty request",
     [](Requests &r) { return r.meetingList.TransferMeeting("", "", ""); },
     [](pb::KaloPresenceMessage &m) { Pt(m, pb::PTRequestProto::PT_TRANSFER_MEETING)->mutable_transfer_meeting(); },
     nullptr},
    // Camera control
    {"mirror own video: share source is wire 2, companion masked",
     [](Requests &r) {
         // The device id is passed by pointer so that "not given" and "given but empty" can be
         // told apart. This row gives one, the next passes null, and the third passes an empty
         // text.
         const Text id("cam-1");
         return r.camera.MirrorOwnVideo(1, KRCCameraControlTypeShare, &id, Text("comp-9"));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_MIRROR_SELF_VIDEO)->mutable_mirror_my_video();
         req->set_is_mirrored(true);
         req->set_device_id("cam-1");
         // Share is wire value 2 and remote, two rows below, is wire value 1. The boundary type
         // has no wire value and leaves the field out.
         req->set_camera_control_type(2);
         req->set_companion_kr_id("comp-9");
     },
     "making request - mirrorOwnVideo, mirrored = 1, deviceID = cam-1, companionKRID = *****"},
    {"mirror own video: boundary type and no device leave both out",
     [](Requests &r) { return r.camera.MirrorOwnVideo(0, KRCCameraControlTypeBoundary, nullptr, Text()); },
     [](pb::KaloPresenceMessage &m) {
         // A null device id, an empty companion id and a type without a wire value leave just the
         // flag, which is written as false and not omitted.
         Pt(m, pb::PTRequestProto::PT_MIRROR_SELF_VIDEO)->mutable_mirror_my_video()->set_is_mirrored(false);
     },
     "making request - mirrorOwnVideo, mirrored = 0"},
    {"mirror own video: an empty device id given is sent",
     [](Requests &r) {
         const Text id;
         return r.camera.MirrorOwnVideo(1, KRCCameraControlTypeRemote, &id, Text());
     },
     [](pb::KaloPresenceMessage &m) {
         // The empty device id is present because the pointer was not null, but the empty
         // companion id, passed as a plain text, is still left out.
         auto *req = Pt(m, pb::PTRequestProto::PT_MIRROR_SELF_VIDEO)->mutable_mirror_my_video();
         req->set_is_mirrored(true);
         req->set_device_id("");
         req->set_camera_control_type(1);
     },
     nullptr},
    {"save preset with alias and companion",
     [](Requests &r) { return r.camera.SetCameraPreset(3, Text("cam-1"), Text("PTZ"), Text("Front"), Text("c")); },
     [](pb::KaloPresenceMessage &m) {
         // The companion id belongs to the request itself, the three device texts to the camera
         // info and the index to the item. All the preset rows share this layout.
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
         // Index 0 is a real preset and must be written; treating zero as not given would lose the
         // first position. The empty alias and companion id are absent.
         req->mutable_item()->set_index(0);
     },
     "making request - GoToCameraPreset, index = 0, deviceId = cam-1"},
    {"name preset: the name is sent, never logged",
     [](Requests &r) { return r.camera.NameCameraPreset(2, Text("Desk"), Text("cam-1"), Text(), Text(), Text()); },
     [](pb::KaloPresenceMessage &m) {
         // The name goes into the item next to the index, not into the camera info, whose own name
         // field stays absent because the device name passed here is empty.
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
         // Called for its side effect: it makes the camera info present with no fields in it. The
         // builder is expected to create it even when all three device texts are empty.
         req->mutable_camera_info();
         req->mutable_item()->set_index(1);
     },
     "making request - SetCameraDefaultPosition, index = 1, deviceId = ,"},
    {"cancel default",
     [](Requests &r) { return r.camera.CancelCameraDefaultPosition(4, Text("cam-1"), Text(), Text(), Text()); },
     [](pb::KaloPresenceMessage &m) {
         // The same layout as setting the default; the action is what tells the two apart, so the
         // index still has to say which preset is meant.
         auto *req = Preset(m, pb::CameraPresetREQ::CAMERA_PRESET_CANCEL_DEFAULT_POSITION);
         req->mutable_camera_info()->set_device_id("cam-1");
         req->mutable_item()->set_index(4);
     },
     "making request - CancelCameraDefaultPosition, index = 4"},
    {"intelligent status asks with get status only",
     [](Requests &r) { return r.camera.GetCameraIntelligentStatus(Text()); },
     [](pb::KaloPresenceMessage &m) {
         // Asking for the status shares its message with setting a mode. This flag alone marks the
         // question, and neither a mode nor an on flag may be present.
         Pt(m, pb::PTRequestProto::PT_CAMERA_INTELLIGENT_VAVU)->mutable_intelligent_vavu()->set_get_status(true);
     },
     "making request - getCameraIntelligentStatus"},
    {"group focus on the main camera",
     [](Requests &r) { return r.camera.ChangeSmartCameraMode(KRCSmartCameraMaskGroupFocus, nullptr, Text()); },
     [](pb::KaloPresenceMessage &m) {
         // The mode number and the on flag are set together. A null device id is logged as the
         // main camera and leaves the device id off the wire.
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
         // Mask 3 is not one of the known modes. The mode message is present without a value and
         // the feature is reported as off, yet the device and companion ids are still sent.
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
         // Action 5, field 2 and value -7 become an adjust-result event on the depth field. The
         // value is signed and goes out unchanged.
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
         // The three cameras cover the three position outcomes: 1 has a wire name, -1000 means
         // that none was given, and 7 is given but has no wire name.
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
         // Core action 1 is expected as the layout-choosing page, whose wire number is 2, so the
         // action has to be translated rather than cast.
         auto *req = Pt(m, pb::PTRequestProto::PT_DIRECTOR_CALIBRATION)->mutable_director_calibration();
         req->set_action(pb::DirectorCalibrationREQ::PAGE_CHOOSE_CAMERA_LAYOUT);
         auto *info = req->mutable_calibration_info();
         info->set_camera_layout(pb::DirectorCalibrationInfo::LEFT_BOTTOM_MID_BOTTOM_RIGHT_BOTTOM);
         // The cameras keep the order of the input list, because a repeated field is compared
         // entry by entry. The second and third are expected with an id alone.
         auto *a = info->add_camera_infos();
         a->set_device_id("a");
         a->set_director_position(pb::MultiCameraInfo::Left);
         info->add_camera_infos()->set_device_id("b");
         info->add_camera_infos()->set_device_id("c");
         // The device, field and value of the adjustment sit on the request itself, beside the
         // calibration info. Adjust field 0 is expected as LEFT, so zero counts as a real field
         // here.
         req->set_device_id("a");
         req->set_adjust_field(pb::DirectorCalibrationREQ::LEFT);
         req->set_adjust_value(12);
     },
     "making request - Calibration actionType:1"},
    {"calibration: a boundary field the wire does not name sends the value without the field",
     [](Requests &r) {
         // The adjustment names no device, so no device id is expected. Field 5 has no name on the
         // wire while the value -3 does go out.
         KRCIDCameraBoundaryAdjustInfo adjust;
         adjust.adjustField = 5;
         adjust.adjustValue = -3;
         return r.camera.DirectorCalibrate(14, KRCDirectorCalibrationInfo{}, adjust);
     },
     [](pb::KaloPresenceMessage &m) {
         // Calibration and the plain boundary request treat an unknown field differently: here the
         // value is sent alone, and in the next row the value is dropped together with the field.
         auto *req = Pt(m, pb::PTRequestProto::PT_DIRECTOR_CALIBRATION)->mutable_director_calibration();
         req->set_action(pb::DirectorCalibrationREQ::EVENT_ADJUST_BOUNDARY);
         req->mutable_calibration_info();
         req->set_adjust_value(-3);
     },
     nullptr},
    {"boundary field 5 sends neither field nor value",
     [](Requests &r) { return r.camera.ConfigCameraBoundary(5, Text("cam-1"), 5, 9); },
     [](pb::KaloPresenceMessage &m) {
         // The value 9 does not appear because, in this request, it means nothing without its
         // field. The action and the device id are not affected by that.
         auto *req = Pt(m, pb::PTRequestProto::PT_CAMERA_BOUNDARY)->mutable_camera_boundary();
         req->set_action(pb::CameraBoundaryREQ::EVENT_ADJUST_RESULT);
         req->set_device_id("cam-1");
     },
     nullptr},
    {"calibration: action 19 and no adjustment leave them out",
     [](Requests &r) { return r.camera.DirectorCalibrate(19, KRCDirectorCalibrationInfo{}, {}); },
     [](pb::KaloPresenceMessage &m) {
         // Even with no known action and no adjustment, the empty calibration info is present. An
         // empty layout is thus sent as an empty message and not left out.
         Pt(m, pb::PTRequestProto::PT_DIRECTOR_CALIBRATION)->mutable_director_calibration()->mutable_calibration_info();
     },
     nullptr},
    {"move left: core 2 is wire TURN_LEFT, local source",
     [](Requests &r) {
         // User 0 with a device id means the room's own camera. The direction passed is the core's
         // left, whose number differs from the wire's, so a plain cast would turn the wrong way.
         return r.camera.ControlCamera(0, Text("cam-1"), KRCCameraControlActionLeft, KRCCameraControlStateStart, 1,
                                       kLocal, Text());
     },
     [](pb::KaloPresenceMessage &m) {
         // User id and accept flag are present in each of the four moving and requesting rows,
         // including a user id of 0. Device id, companion id and source are there when they have
         // something to say.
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
         // Three numbers from outside the named values in one call. State 4 is still taken as
         // stop, action 9 falls back to up, and type 9 leaves the source out.
         return r.camera.ControlCamera(42, Text(), static_cast<KRCCameraControlAction>(9),
                                       static_cast<KRCCameraControlState>(4), 0,
                                       static_cast<KRCCameraControlType>(9), Text("c"));
     },
     [](pb::KaloPresenceMessage &m) {
         // The device id is empty and therefore absent, so the user id 42 is what says whose
         // camera is meant. The log names neither the state nor the action, which is why its
         // fragment has blanks after 42.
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
         // The accept argument 0 is what makes this answer a refusal. The direction has no part in
         // the answer but is a required argument, and it reaches the frame as TURN_UP.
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
         // Differs from the answer above in the control type and the accept flag. The request to
         // control another camera and the reply to such a request share one message.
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
         // A speed update carries no action, user id or accept flag, unlike the moves above. The
         // percentage 250 is passed on as it is, without being limited to 100.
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
         // With both pointers null there is nothing to switch to, yet the request still goes out
         // with an empty payload and the call reports success.
         Mt(m, pb::MeetingRequestProto::MT_SWITCH_CAMERA_FOR_VIDEO)->mutable_switch_camera_for_video();
     },
     "making request - switch camera "},
    {"switch to a camera: id, name and alias only",
     [](Requests &r) {
         // A local object is enough here: the frame has been handed to the sink by the time the
         // call returns, and the test reads it from there.
         const KRCDevice camera = Camera("cam-2", "Wide", "Room");
         return r.camera.SwitchVideoToCamera(&camera, nullptr);
     },
     [](pb::KaloPresenceMessage &m) {
         // The display name that Camera fills in has no counterpart among these three fields, so
         // this comparison also checks that it stays behind.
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
         // The user id is passed by pointer, since a number alone could not say that no user was
         // given. With a user and no camera, the camera info is absent.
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
         // The flag is written in both states. If false were treated as not set, the room could
         // not tell a request to switch off from an empty one.
         Mt(m, pb::MeetingRequestProto::MT_SPEAKER_SWITCHING)->mutable_speaker_switching()->set_enable_speaker_switching(
             false);
     },
     "making request - disable speaker switching"},
    {"open a further camera", [](Requests &r) { return r.camera.OpenMultipleCamera(Text(), 1, Text()); },
     [](pb::KaloPresenceMessage &m) {
         // The device id is present although it is empty, whereas the empty companion id is
         // absent. Texts that are part of the request proper and optional texts follow different
         // rules.
         auto *req = Mt(m, pb::MeetingRequestProto::MT_SWITCH_MULTI_CAMERA)->mutable_switch_multi_camera();
         req->set_device_id("");
         req->set_control_type(pb::SwitchMultiCameraREQ::START_MULTI_CAMERA);
     },
     "making request - open multi camera, device id = "},
    {"close a companion room's further camera",
     [](Requests &r) { return r.camera.OpenMultipleCamera(Text("cam-3"), 0, Text("c")); },
     [](pb::KaloPresenceMessage &m) {
         // Opening and closing share one message and differ in the control type. The companion id
         // is added because the camera belongs to another room.
         auto *req = Mt(m, pb::MeetingRequestProto::MT_SWITCH_MULTI_CAMERA)->mutable_switch_multi_camera();
         req->set_device_id("cam-3");
         req->set_control_type(pb::SwitchMultiCameraREQ::STOP_MULTI_CAMERA);
         req->set_companion_kr_id("c");
     },
     "making request - close multi camera, device id = cam-3, companionKRID = *****"},
    {"disable a companion camera: the id is always sent",
     [](Requests &r) { return r.camera.EnableCompanionKRCamera(0, 1, Text()); },
     [](pb::KaloPresenceMessage &m) {
         // The enable flag 0 becomes a setting type, not a boolean, and the second flag travels
         // separately. The companion id is written even when empty because this request is about
         // that room.
         auto *req = Pt(m, pb::PTRequestProto::PT_COMPANION_KR_ENABLE_CAMERA)->mutable_companion_kr_enable_camera();
         req->set_setting_type(pb::CompanionKREnableCameraREQ::DISABLE_CAMERA);
         req->set_is_manually_set(true);
         req->set_companion_kr_id("");
     },
     "making request - EnableCompanionKRCamera, enable = false, companionKRID = , isManuallySet = true"},
    {"update boundary with mode 0 sends only is_enable",
     [](Requests &r) {
         // The pair is mode 0 and enable 1. A mode of 0 counts as none and is left out, and so is
         // the empty device id, which leaves the enable flag.
         return r.camera.UpdateBoundary(KRCSmartCameraMode{0, 1}, Text());
     },
     [](pb::KaloPresenceMessage &m) {
         Mt(m, pb::MeetingRequestProto::MT_UPDATE_BOUNDARY)->mutable_update_boundary()->mutable_mode()->set_is_enable(
             true);
     },
     "making request - UpdateBoundary, "},
    {"update boundary of a camera in group focus",
     [](Requests &r) {
         return r.camera.UpdateBoundary(KRCSmartCameraMode{4, 0}, Text("cam-1"));
     },
     [](pb::KaloPresenceMessage &m) {
         // Mode 4 is present because it is nonzero, and the enable flag is present although it is
         // false. The flag is thus written in both rows, while the mode depends on its value.
         auto *req = Mt(m, pb::MeetingRequestProto::MT_UPDATE_BOUNDARY)->mutable_update_boundary();
         req->set_device_id("cam-1");
         req->mutable_mode()->set_mode(4);
         req->mutable_mode()->set_is_enable(false);
     },
     nullptr},
    // NDI settings
    {"ndi resolution 1080p",
     [](Requests &r) {
         // Frame rate, pre-meeting flag and count are given too, so the row also shows that a
         // resolution request sends none of them. The action decides which one setting is taken
         // from the record.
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
         // Resolution -1 has no wire value. The action still says that a resolution is being set,
         // and the settings message is present but empty.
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
         // Core value 4 is expected as 59.94 fps. The zero resolution in the same record is
         // ignored because the action is about the frame rate.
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
         // Value 6 has no wire rate and is treated like the unknown resolution above: the request
         // goes out with the action and empty settings, and the log shows no rate after the text.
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
         // The flag is an integer in the record and becomes a boolean on the wire. It must be
         // present when false, or switching this off would look like a request without a setting.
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
         // The count is passed on as a number, in contrast to resolution and rate, which are
         // turned into wire enumerators first.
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
         // The count is absent from the record, so the settings stay empty; a missing count is not
         // sent as 0.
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
         // Neither an action nor any setting, although the record holds usable values: without a
         // known action there is no way to choose one of them. The empty settings message is still
         // present.
         Pt(m, pb::PTRequestProto::PT_NDI_USAGE_SETTING)->mutable_ndi_usage_settings()->mutable_settings();
     },
     nullptr},
    // NDI sources
    {"pin a full source",
     [](Requests &r) {
         // A source with each of its parts usable, in the order type, id, index, origin, type
         // index, share id, rows and columns. The rows that follow take single parts away from
         // this one.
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
         // Pinning through this call is not persistent, and the flag says so explicitly. Adding a
         // persistent source uses the same pin action with the flag true.
         req->set_persistent(false);
     },
     "making request - pin NDI, ndiSource = type = "},
    {"unpin: type none, from -1, index 0, half a grid",
     [](Requests &r) { return r.ndi.UnpinNDI(Source(KRCNDISourceTypeNone, 5, 1, KRCConfInstTypeUnknown, 0, 0, 3, 0)); },
     [](pb::KaloPresenceMessage &m) {
         // Type none, an unknown origin and type index 0 are each left out. The grid needs both
         // dimensions, so 3 rows with 0 columns sends no grid at all. The ids, the index and a
         // share id of 0 are still written.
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
         // Source type 7 has no wire name and -2 is not a usable type index, so both are absent.
         // The current conference is expected as the wire's default instance.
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
         // Persistence is not an action of its own: the frame is a pin whose flag is true. Type
         // index 0 and the zero grid are left out as in the rows above.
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
         // The call receives nothing but the index, so the rest of the source comes from defaults:
         // id 0, the default instance and share id 0, with no type. It mirrors the add request as
         // an unpin that is persistent.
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
         // Mixes values with and without a wire form in one record. Video format 3, a rate of
         // 44100 and 6 audio channels have none and must drop out without taking their neighbours
         // with them.
         KRCHWIODeviceConfiguration c;
         c.modality = static_cast<KRCHWIOChannelModality>(2);
         c.deviceID = 11;
         c.channelID = 3;
         c.configuration.videoSettings = Video(3, 6, 3);
         c.configuration.audioSettings = Audio(44100, 6, 1);
         return r.hwio.HWIOConfigureDevice(c);
     },
     [](pb::KaloPresenceMessage &m) {
         // The video settings keep two of three values and the audio settings one of three. The
         // settings messages are present because the record has them, not because of how many
         // values survive.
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
         // The channel id is not assigned, so it is absent on the wire. Device id 0 was assigned
         // and is written, which shows that the absence comes from the optional and not from the
         // number.
         KRCHWIODeviceConfiguration c;
         c.modality = static_cast<KRCHWIOChannelModality>(4);
         c.deviceID = 0;
         return r.hwio.HWIOConfigureDevice(c);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *c = Hwio(m, pb::HWIODeviceREQ::CONFIGURE_DEVICE)->mutable_configure_device();
         c->set_deviced_id(0);
         // Makes the configuration present without any settings in it. The builder creates it even
         // when the record has neither video nor audio settings.
         c->mutable_configuration();
     },
     nullptr},
    {"hwio configure: 48 kHz, 32 channels",
     [](Requests &r) {
         // Complements the first configuration row: this time rate and channel count have wire
         // values and audio format 2 has none. There are no video settings, so that message must
         // be absent.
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
         // A grid given with zero rows is still sent with both numbers. This differs from the NDI
         // source, where a zero dimension drops the grid: here the grid is optional in the record,
         // so its presence alone decides.
         v.galleryGrid = KRCHWIOGalleryGrid{0, 5};
         a.assignmentStatus.videoAssignment = v;
         KRCHWIOAudioAssignment au;
         // The assignment enums come from plain numbers. Audio type 1 is expected as output from a
         // user, with the user's id and the virtual input sent beside it.
         au.assignType = static_cast<KRCHWIOAudioAssignmentType>(1);
         au.userGuid = "guid-9";
         au.virtualInputID = 12;
         a.assignmentStatus.audioAssignment = au;
         return r.hwio.HWIOAssignDevice(a);
     },
     [](pb::KaloPresenceMessage &m) {
         // The channel id was not given and is absent. Video and audio assignments live in one
         // status message, each present because the record holds one.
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
         // Channel 0 is assigned here, so it must be on the wire, in contrast to the row before,
         // which never sets a channel.
         a.channelID = 0;
         KRCHWIOVideoAssignment v;
         // Type 9 for video and type 4 for audio have no wire names. The other video values do not
         // depend on the type and are still expected.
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
         // The audio assignment is present but empty, since its type was the one thing given and
         // that could not be translated. Dropping the message would tell the room that there was
         // no audio assignment at all.
         a->mutable_assignment_status()->mutable_audio_assignment();
     },
     nullptr},
    {"hwio assign: empty status",
     [](Requests &r) {
         // With no assignment in the record the status is still sent as an empty message, in line
         // with the empty configuration above.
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
         // All three members are set, and preference 1 is expected as the one that prefers the
         // device.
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
         // Neither a channel nor a known preference, so the device id is all that remains. The
         // request is still sent and not refused.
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
         // The address goes out in full, while the log gives its length, 24 characters for this
         // one.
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
         // The id travels whole, while the log shows its first four characters followed by dots.
         Pt(m, pb::PTRequestProto::PT_MOTION_SENSOR_EVENT)
             ->mutable_motion_sensor_event()
             ->set_krc_device_id("ABCDEFGH");
     },
     "making request - Send Motion Sensor EventABCD..."},
    {"motion sensor event with an empty id still writes it",
     [](Requests &r) { return r.hardware.SendMotionSensorEvent(""); },
     [](pb::KaloPresenceMessage &m) {
         // The id is written without checking for an empty text, unlike the upgrade address two
         // rows above, which is left out when empty.
         Pt(m, pb::PTRequestProto::PT_MOTION_SENSOR_EVENT)->mutable_motion_sensor_event()->set_krc_device_id("");
     },
     nullptr},
    // Media devices: selection, volumes, tests, cameras
    {"current microphone is persistent",
     [](Requests &r) { return r.device.SetCurrentMicrophone(Device("mic-1", "Ceiling", "Front")); },
     [](pb::KaloPresenceMessage &m) {
         // Operation 1 selects a device for all three kinds: this one for microphones, the same
         // number with types 1 and 2 for the speaker and camera rows.
         auto *s = MediaOf(m, 0, 1, "mic-1", "Ceiling");
         s->set_device_alias_name("Front");
         // The flag is the difference between a lasting and a temporary microphone; the rest of
         // the two requests is alike. Choosing a speaker does not write the flag at all.
         s->set_persistent(true);
     },
     "making request - setCurrentMicrophone, deviceId =  length:5, name =  length:7"},
    {"temporary microphone is not persistent",
     [](Requests &r) { return r.device.SetTemporaryMicrophone(Device("mic-1", "Ceiling")); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 0, 1, "mic-1", "Ceiling")->set_persistent(false); },
     "making request - SetTemporaryMicrophone, deviceId = "},
    {"current speaker carries no persistent flag",
     [](Requests &r) { return r.device.SetCurrentSpeaker(Device("spk", "Bar")); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 1, 1, "spk", "Bar"); }, "making request - setCurrentSpeaker"},
    {"microphone volume: no persistent flag; an empty id is still written",
     [](Requests &r) { return r.device.SetMicrophoneVolume(Device("", ""), 49.9f); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 0, 0, "", "")->set_volume(49); },
     "making request - setMicrophoneVolume, deviceId = , name = , volume = 49.9"},
    {"speaker volume truncates and writes persistent false",
     [](Requests &r) { return r.device.SetSpeakerVolume(Device("spk", "Bar"), 30.7f, 0); },
     [](pb::KaloPresenceMessage &m) {
         // The volume is a whole number on the wire, so 30.7 goes out as 30; rounding would give
         // 31. The microphone row shows the same with 49.9 going out as 49. The log keeps the
         // fraction.
         auto *s = MediaOf(m, 1, 0, "spk", "Bar");
         s->set_volume(30);
         // The speaker call has an argument for persistence, so the flag is written even when
         // false. The microphone volume call has none and leaves it out.
         s->set_persistent(false);
     },
     "volume = 30.7, persistent = 0"},
    {"test microphone record start", [](Requests &r) { return r.device.TestMicrophone(Device("m", "n"), 1); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 0, 9, "m", "n"); }, "making request -start  testMicrophone"},
    {"test microphone record end", [](Requests &r) { return r.device.TestMicrophone(Device("m", "n"), 0); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 0, 10, "m", "n"); }, "making request -stop  testMicrophone"},
    {"testing microphone volume start",
     [](Requests &r) { return r.device.TestingMicrophoneVolume(Device("m", "n"), 1); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 0, 3, "m", "n"); },
     "making request - start testingMicrophoneVolume, deviceId = "},
    {"testing speaker volume stop", [](Requests &r) { return r.device.TestingSpeakerVolume(Device("s", "n"), 0); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 1, 4, "s", "n"); },
     "making request - stop testingSpeakerVolume, deviceId = "},
    {"current camera without a companion room: no companion id, nothing in the log",
     [](Requests &r) { return r.device.SetCurrentCamera(Device("cam", "PTZ"), ""); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 2, 1, "cam", "PTZ"); },
     "making request - setCurrentCamera, deviceId =  length:3, name =  length:3"},
    {"multiple camera stop on a companion room",
     [](Requests &r) { return r.device.SelectMultipleCamera(Device("cam", "PTZ"), 0, "comp-7"); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 2, 17, "cam", "PTZ")->set_companion_kr_id("comp-7"); },
     ", selected = 0, companionKRID = *****"},
    {"camera COM id", [](Requests &r) { return r.device.SetCameraCOMId(Device("cam", "PTZ"), 4, ""); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 2, 8, "cam", "PTZ")->set_ptz_com_id(4); }, ", comID = 4"},
    {"camera display name written even when empty",
     [](Requests &r) { return r.device.SetCameraDisplayName(Device("cam", "PTZ"), "", ""); },
     [](pb::KaloPresenceMessage &m) { MediaOf(m, 2, 13, "cam", "PTZ")->set_device_display_name(""); },
     ", displayName = "},
    // Media devices: audio processing and appearance
    {"directional audio on a speaker", [](Requests &r) { return r.device.EnableDirectionalAudio(2); },
     [](pb::KaloPresenceMessage &m) { Media(m, 1, 20)->mutable_directional_audio()->set_is_on(true); },
     "making request - enable Directional Audio."},
    {"audio framing off", [](Requests &r) { return r.device.EnableAudioFraming(0); },
     [](pb::KaloPresenceMessage &m) { Media(m, 0, 19)->set_enable_audio_framing(false); },
     "making request - disable audio framing"},
    {"director camera stop keeps the id and nothing else",
     [](Requests &r) { return r.device.SelectDirectorCamera("cam-2", 0); },
     [](pb::KaloPresenceMessage &m) { Media(m, 2, 22)->set_device_id("cam-2"); },
     "making request - SelectDirectorCamera deviceId: length:5, isSelected0"},
    {"touch up my appearance", [](Requests &r) { return r.device.EnableTouchUpMyAppearance(1, 40); },
     [](pb::KaloPresenceMessage &m) {
         // Appearance settings travel as a camera setting, type 2 and operation 18, inside a
         // nested message. Flag and strength are sent together.
         auto *v = Media(m, 2, 18)->mutable_my_video_settings();
         v->set_is_face_beauty_enabled(true);
         v->set_face_beauty_strength(40);
     },
     "making request - enable touch my appearance, strength:40"},
    {"adjust low light", [](Requests &r) { return r.device.EnableAdjustLowLight(1, 0, 7); },
     [](pb::KaloPresenceMessage &m) {
         // Uses the same operation as the touch-up row. The room tells the two apart by which
         // fields of the nested message are present, so none of the touch-up fields may appear
         // here.
         auto *v = Media(m, 2, 18)->mutable_my_video_settings();
         v->set_is_adjust_low_light_enabled(true);
         v->set_is_auto_adjust_low_light(false);
         v->set_adjust_low_light_value(7);
     },
     "making request - adjust low light 1, auto = 0, value = 7"},
    {"echo cancellation on sends the off flag false",
     [](Requests &r) { return r.device.EnableAcousticEchoCancellation(1); },
     [](pb::KaloPresenceMessage &m) { Media(m, 0, 2)->set_disable_aec(false); },
     "making request - enableAcousticEchoCancellation, enable = 1"},
    {"gain control off sends the off flag true", [](Requests &r) { return r.device.EnableAutomaticGainControl(0); },
     [](pb::KaloPresenceMessage &m) { Media(m, 0, 5)->set_disable_agc(true); },
     "making request - enableAutomaticGainControl, enable = 0"},
    {"highly reverberant room", [](Requests &r) { return r.device.SetHighlyReverberantRoomOn(1); },
     [](pb::KaloPresenceMessage &m) { Media(m, 0, 7)->set_high_reverberation_room(true); },
     "making request - setHighlyReverberantRoom On"},
    {"noise suppression mode sent unchanged, also out of range",
     [](Requests &r) {
         return r.device.SelectAdvancedNoiseSuppressionMode(static_cast<KRCAdvancedNoiseSuppressionMode>(9));
     },
     [](pb::KaloPresenceMessage &m) { Media(m, 0, 14)->set_advanced_noise_suppression_mode(9); },
     "making request - select AdvancedNoiseSuppressionMode "},
    {"hardware troubleshooting", [](Requests &r) { return r.device.EnableMicrophoneHardwareTroubleshooting(1); },
     [](pb::KaloPresenceMessage &m) { Media(m, 0, 15)->set_enable_hardware_troubleshooting(true); },
     "making request - enable microphone hardware troubleshooting"},
    {"combined microphones leave out an empty id and name, keep the alias",
     [](Requests &r) { return r.device.ConfirmNumberOfCombinedMicrophone(3, Device("", "", "Table")); },
     [](pb::KaloPresenceMessage &m) {
         // Here the empty id and the empty name are absent, which is why the frame starts from
         // Media and not from MediaOf. The alias is sent because it was given.
         auto *s = Media(m, 0, 6);
         s->set_mic_count(3);
         s->set_device_alias_name("Table");
     },
     "making request - confirmNumberOfCombinedMicrophone 3 for deviceId:  , name: "},
    // Meeting video settings, audio checkup, companion rename
    {"fetch meeting video settings", [](Requests &r) { return r.device.FetchMeetingVideoSettings(""); },
     [](pb::KaloPresenceMessage &m) { MeetingVideo(m, pb::MeetingVideoSettingsREQ::GET_DEFAULT_VALUE, ""); },
     "making request - fetch meeting video settings, eventID = "},
    {"meeting touch up", [](Requests &r) { return r.device.EnableMeetingTouchUpMyAppearance("ev-1", 0, 20); },
     [](pb::KaloPresenceMessage &m) {
         // The same nested settings as the room-wide touch-up, but inside the request of one
         // meeting. A flag of false still carries its strength.
         auto *v = MeetingVideo(m, pb::MeetingVideoSettingsREQ::SET_VIDEO_APPEARANCE, "ev-1")->mutable_my_video_settings();
         v->set_is_face_beauty_enabled(false);
         v->set_face_beauty_strength(20);
     },
     "eventID =  length:4, enable = 0, faceBeautyStrength = 20"},
    {"meeting low light", [](Requests &r) { return r.device.EnableMeetingAdjustLowLight("ev-1", 1, 1, 3); },
     [](pb::KaloPresenceMessage &m) {
         // The action is the same as for the touch-up of a meeting; again the fields that are
         // present say which setting is meant. Both flags and the value are written.
         auto *v = MeetingVideo(m, pb::MeetingVideoSettingsREQ::SET_VIDEO_APPEARANCE, "ev-1")->mutable_my_video_settings();
         v->set_is_adjust_low_light_enabled(true);
         v->set_is_auto_adjust_low_light(true);
         v->set_adjust_low_light_value(3);
     },
     ", isAuto = 1, value = 3"},
    {"apply meeting video settings", [](Requests &r) { return r.device.ApplyMeetingVideoSettings("ev"); },
     [](pb::KaloPresenceMessage &m) { MeetingVideo(m, pb::MeetingVideoSettingsREQ::APPLY_VIDEO_SETTING, "ev"); },
     "making request - apply meeting video settings"},
    {"cancel meeting video settings", [](Requests &r) { return r.device.CancelMeetingVideoSettings("ev"); },
     [](pb::KaloPresenceMessage &m) { MeetingVideo(m, pb::MeetingVideoSettingsREQ::CANCEL_VIDEO_SETTING, "ev"); },
     "making request - cancel meeting video settings"},
    {"audio checkup cancel", [](Requests &r) { return r.device.AudioCheckup(KRCAudioCheckupCommandCancel); },
     [](pb::KaloPresenceMessage &m) {
         // The command is translated to its wire name. In the next row command 2 has none, and the
         // request goes out empty.
         Pt(m, pb::PTRequestProto::PT_AUDIO_CHECKUP)->mutable_audio_checkup()->set_command(
             pb::AudioCheckupREQ::AUDIO_CHECKUP_COMMAND_CANCEL);
     },
     "making request - audio checkup: audioCheckupCommandCancel"},
    {"audio checkup with an unknown command: empty request",
     [](Requests &r) { return r.device.AudioCheckup(static_cast<KRCAudioCheckupCommand>(2)); },
     [](pb::KaloPresenceMessage &m) { Pt(m, pb::PTRequestProto::PT_AUDIO_CHECKUP)->mutable_audio_checkup(); }, nullptr},
    {"rename a companion room to an empty name, nothing of it logged",
     [](Requests &r) { return r.device.RenameCompanionKR("comp-1", ""); },
     [](pb::KaloPresenceMessage &m) {
         // The new name is written even when empty, so an empty text reaches the room as a value
         // and is not mistaken for a name that was not given.
         auto *req = Pt(m, pb::PTRequestProto::PT_COMPANION_KR_COMMON_REQUEST)->mutable_companion_kr_common_req();
         req->set_request_type(pb::CompanionKRCommonREQ::RENAME);
         req->set_companion_kr_id("comp-1");
         req->set_companion_kr_name("");
     },
     "making request - RenameCompanionKR: companionKRID = *****, aliasName = *****"},
    {"a companion request of unknown type is sent empty",
     [](Requests &r) {
         // The type is left at its default, which is the unknown one. An id is given to show that
         // it is not sent without a type the room could act on.
         KRCCompanionKRCommonReq req;
         req.companionKRID = "c";
         return r.device.OperateCompanionKR(req);
     },
     [](pb::KaloPresenceMessage &m) {
         // An empty payload, without even the companion id. This is stricter than the other
         // builders here, which drop the unknown part and send the rest.
         Pt(m, pb::PTRequestProto::PT_COMPANION_KR_COMMON_REQUEST)->mutable_companion_kr_common_req();
     },
     "Unknown type = Unknown"},
    // Room settings
    {"problem report: empty subject and case id left out, log type 4, no MSFT flag",
     [](Requests &r) { return r.roomSetting.SendKaloRoomsProblemReport("a@b.c", "", "body", "", 4, nullptr); },
     [](pb::KaloPresenceMessage &m) {
         // Subject and case id are empty and absent. Log type 4 is translated to another number on
         // the wire, and the null flag pointer leaves the last field out.
         auto *req = Pt(m, pb::PTRequestProto::PT_UPLOAD_KALO_LOGS)->mutable_upload_logs();
         req->set_email("a@b.c");
         req->set_body("body");
         req->set_log_type(196607);
     },
     "making request - sendKaloRoomsProblemReportTo *****, subject = *****, body size = 4, logType = 4 "},
    {"problem report: bits 2 and 3, MSFT flag given",
     [](Requests &r) { return r.roomSetting.SendKaloRoomsProblemReport("a", "s", "", "c-1", 12, &kMsftOn); },
     [](pb::KaloPresenceMessage &m) {
         // The empty body is the absent text this time. Type 12 is 8 + 4: the 4 gives the same
         // 196607 as in the row above and the 8 adds 262144, which makes 458751.
         auto *req = Pt(m, pb::PTRequestProto::PT_UPLOAD_KALO_LOGS)->mutable_upload_logs();
         req->set_email("a");
         req->set_subject("s");
         req->set_case_id("c-1");
         req->set_log_type(196607 + 262144);
         // Present because the pointer was not null. The row above passes null and expects no
         // field, so the room can tell "no" from "not asked".
         req->set_send_logs_to_msft(true);
     },
     ", logType = 12, sendLogsToMSFT = 1 "},
    {"my video hidden false is written", [](Requests &r) { return r.roomSetting.SetMyVideoHidden(0); },
     [](pb::KaloPresenceMessage &m) {
         // The generic settings message holds many independent switches. Only the one being
         // changed may be present, or a call would overwrite settings it was not asked to touch.
         Pt(m, pb::PTRequestProto::PT_GENERIC_SETTINGS)->mutable_pt_settings()->set_is_my_video_hidden(false);
     },
     "making request - setMyVideoHidden = false "},
    {"mute when meeting begins mutes audio and video and leaves the hidden video alone",
     [](Requests &r) { return r.roomSetting.MuteMyAudioVideoWhenMeetingBegins(1); },
     [](pb::KaloPresenceMessage &m) {
         // One argument drives two fields. The hidden-video switch sits in the same message and
         // must stay absent.
         auto *req = Pt(m, pb::PTRequestProto::PT_GENERIC_SETTINGS)->mutable_pt_settings();
         req->set_is_my_audio_muted_when_meeting_begins(true);
         req->set_is_my_video_muted_when_meeting_begins(true);
     },
     "making request - muteMyAudioVideoWhenMeetingBegins = true "},
    {"unmuting when meeting begins writes both as false",
     [](Requests &r) { return r.roomSetting.MuteMyAudioVideoWhenMeetingBegins(0); },
     [](pb::KaloPresenceMessage &m) {
         // Both fields are written when false as well; leaving them out would keep the earlier
         // muting in force as far as the frame tells.
         auto *req = Pt(m, pb::PTRequestProto::PT_GENERIC_SETTINGS)->mutable_pt_settings();
         req->set_is_my_audio_muted_when_meeting_begins(false);
         req->set_is_my_video_muted_when_meeting_begins(false);
     },
     "making request - muteMyAudioVideoWhenMeetingBegins = false "},
    {"optimize video sharing", [](Requests &r) { return r.roomSetting.OptimizeVideoSharing(1); },
     [](pb::KaloPresenceMessage &m) {
         // Any change in how the settings message is filled shows up here as an additional field,
         // since the whole frame is compared and not just this flag.
         Pt(m, pb::PTRequestProto::PT_GENERIC_SETTINGS)->mutable_pt_settings()->set_is_video_sharing_optimized(true);
     },
     "making request - optimizeVideoSharing = true "},
    {"ultrasound manually off", [](Requests &r) { return r.roomSetting.EnableUltrasoundManually(0); },
     [](pb::KaloPresenceMessage &m) {
         // A switch of its own in the generic settings. It is separate from the ultrasound
         // capability, which travels in the device capability message.
         Pt(m, pb::PTRequestProto::PT_GENERIC_SETTINGS)->mutable_pt_settings()->set_ultrasound_enabled_manually(false);
     },
     "making request - disable utrasound manually "},
    {"expand self video", [](Requests &r) { return r.roomSetting.ExpandConfSelfVideo(1); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_GENERIC_SETTINGS)->mutable_pt_settings()->set_is_conf_self_video_expanded(true);
     },
     "making request - expand self video "},
    {"switch to a tab past the known ones: sent unchanged",
     [](Requests &r) { return r.roomSetting.NotifySwitchToTab(static_cast<KRCTabType>(11), 0); },
     [](pb::KaloPresenceMessage &m) {
         // The tab number is cast and not looked up, so 11 reaches the room as 11. That differs
         // from most enums in this table, where an unknown value leaves the field out.
         auto *req = Pt(m, pb::PTRequestProto::PT_SWITCH_CONTROLLER_TAB)->mutable_switch_tab();
         req->set_tab(static_cast<pb::SwitchControllerTabREQ::ControllerUITab>(11));
         req->set_is_manually(false);
     },
     ", isManually = false "},
    {"battery level: truncated percent, connection type 3 left out, empty udid without a common service",
     [](Requests &r) { return r.roomSetting.ReportControllerBatteryLevel(0.755f, 0, 3); },
     [](pb::KaloPresenceMessage &m) {
         // The level comes in as a fraction and goes out as a whole percent: 0.755 is 75.5 percent
         // and is sent as 75. Connection type 3 is not among those sent, while the empty udid is
         // written.
         auto *req = Pt(m, pb::PTRequestProto::PT_CONTROLLER_INFO)->mutable_controller_info();
         req->set_is_charging(false);
         req->set_battery_level(75);
         req->set_udid("");
     },
     "reporting not charging and 0.755 battery level to KP "},
    {"battery level past full is sent as full",
     [](Requests &r) { return r.roomSetting.ReportControllerBatteryLevel(3e38f, 1, 0); },
     [](pb::KaloPresenceMessage &m) {
         // A level of 3e38 is far outside what an integer can hold, and converting such a float to
         // an integer is undefined in C++. The level therefore has to be limited before the
         // conversion, and the frame carries 100.
         auto *req = Pt(m, pb::PTRequestProto::PT_CONTROLLER_INFO)->mutable_controller_info();
         req->set_is_charging(true);
         req->set_battery_level(100);
         // Connection type 0 is a value of its own and is written; the absence in the row above
         // comes from the number 3, not from a check for zero.
         req->set_connection_type(0);
         req->set_udid("");
     },
     "reporting charging and "},
    {"battery level below empty is sent as empty",
     [](Requests &r) { return r.roomSetting.ReportControllerBatteryLevel(-0.2f, 0, 2); },
     [](pb::KaloPresenceMessage &m) {
         // The lower limit: -0.2 would be -20 percent and is sent as 0. The log still shows the
         // level as it was given.
         auto *req = Pt(m, pb::PTRequestProto::PT_CONTROLLER_INFO)->mutable_controller_info();
         req->set_is_charging(false);
         req->set_battery_level(0);
         req->set_connection_type(2);
         req->set_udid("");
     },
     "reporting not charging and -0.2 battery level to KP "},
    {"passcode attempt with work mode 5: no connection type",
     [](Requests &r) { return r.roomSetting.ReportPasscodeAttempt(1, 5); },
     [](pb::KaloPresenceMessage &m) {
         // The same message as the battery report, but without level and charging state. Work mode
         // 5 is one of the kinds that leave the connection type out.
         auto *req = Pt(m, pb::PTRequestProto::PT_CONTROLLER_INFO)->mutable_controller_info();
         req->set_udid("");
         req->set_is_wrong_passcode(true);
     },
     "making request - controllerInfo connectionType = 5, isWrongPasscode = 1 "},
    {"passcode attempt with work mode 9", [](Requests &r) { return r.roomSetting.ReportPasscodeAttempt(0, 9); },
     [](pb::KaloPresenceMessage &m) {
         // Work mode 9 may be announced and is written as the connection type. The flag is present
         // when false, so a correct attempt is reported too.
         auto *req = Pt(m, pb::PTRequestProto::PT_CONTROLLER_INFO)->mutable_controller_info();
         req->set_connection_type(9);
         req->set_udid("");
         req->set_is_wrong_passcode(false);
     },
     nullptr},
    {"select a room profile with no texts: empty profile",
     [](Requests &r) { return r.roomSetting.SelectRoomProfile("", ""); },
     [](pb::KaloPresenceMessage &m) {
         // Two nested messages made present without fields: the selected profile is there even
         // when neither its id nor its name is.
         Pt(m, pb::PTRequestProto::PT_UPDATE_ROOM_PROFILE)->mutable_update_room_profile()->mutable_selected_profile();
     },
     "making request - select room profile, id:"},
    {"select a room profile: the name never logged",
     [](Requests &r) { return r.roomSetting.SelectRoomProfile("prof-12", "Boardroom"); },
     [](pb::KaloPresenceMessage &m) {
         // Both texts go to the room, while the log shows stars in place of the name.
         auto *p = Pt(m, pb::PTRequestProto::PT_UPDATE_ROOM_PROFILE)->mutable_update_room_profile()->mutable_selected_profile();
         p->set_profile_id("prof-12");
         p->set_profile_name("Boardroom");
     },
     ", name:***** "},
    {"optimize screen resolution is wire 1",
     [](Requests &r) { return r.roomSetting.AdjustScreenResolution(KRCScreenResolutionAdjustmentCommandOptimize); },
     [](pb::KaloPresenceMessage &m) {
         // The two commands have wire numbers 1 and 0, and the next row covers the other one. A
         // cast from the core enum would be right only if both enums were numbered alike, so each
         // command is checked by its wire name.
         Pt(m, pb::PTRequestProto::PT_KR_SCREEN_RESOLUTION)->mutable_adjust_screen_resolution()->set_command(
             pb::AdjustScreenResolutionREQ::OPTIMIZE_RESOLUTION);
     },
     "making request - optimize screen resolution "},
    {"revert screen resolution is wire 0",
     [](Requests &r) { return r.roomSetting.AdjustScreenResolution(KRCScreenResolutionAdjustmentCommandRevert); },
     [](pb::KaloPresenceMessage &m) {
         // The command is written although its wire number is 0. An absent field is what the
         // unknown command below produces, so the two stay distinguishable.
         Pt(m, pb::PTRequestProto::PT_KR_SCREEN_RESOLUTION)->mutable_adjust_screen_resolution()->set_command(
             pb::AdjustScreenResolutionREQ::REVERT_RESOLUTION);
     },
     "making request - revert screen resolution "},
    {"unknown screen resolution command: empty request",
     [](Requests &r) {
         return r.roomSetting.AdjustScreenResolution(static_cast<KRCScreenResolutionAdjustmentCommand>(2));
     },
     [](pb::KaloPresenceMessage &m) {
         // Command 2 is neither of the two. The request goes out without a command, and the log
         // line has a gap where the command's name would be.
         Pt(m, pb::PTRequestProto::PT_KR_SCREEN_RESOLUTION)->mutable_adjust_screen_resolution();
     },
     "making request -  screen resolution "},
    {"change the room computer password: empty passwords still written, only lengths logged",
     [](Requests &r) { return r.roomSetting.RequestChangeWindowsPassword("", "n3w-secret"); },
     [](pb::KaloPresenceMessage &m) {
         // The old password is present and empty, which lets a computer without one be described.
         // For the new password the log gives its length, 10.
         auto *req = Pt(m, pb::PTRequestProto::PT_CHANGE_WINDOWS_PASSWORD)->mutable_change_windows_password();
         req->set_old_password("");
         req->set_new_password("n3w-secret");
     },
     "making request - RequestChangeWindowsPassword oldPassword = , newPassword =  length:10 "},
    {"microphone access status",
     [](Requests &r) {
         // The same record as in the connect request, but here the ultrasound capability is passed
         // on as it is. The microphone flag was not set and is expected as false.
         KRCDeviceCapability c;
         c.ultrasoundCapability = 1;
         c.microphoneAccessStatus = 3;
         return r.roomSetting.ReportMicrophoneAccessStatus(c);
     },
     [](pb::KaloPresenceMessage &m) {
         // The capability is wrapped once more in this request. All three fields are written
         // together, although the report is named after one of them.
         auto *c = Pt(m, pb::PTRequestProto::PT_CONTROLLER_DEVICE_CAPABLITIY)
                       ->mutable_controller_device_capability()
                       ->mutable_device_capability();
         c->set_ultrasound_capability(true);
         c->set_has_microphone(false);
         c->set_microphone_access_status(3);
     },
     "making request - controller microphone access status: "},
    {"silence ringer", [](Requests &r) { return r.roomSetting.EnableSilenceRinger(1); },
     [](pb::KaloPresenceMessage &m) {
         // The flag has an event and a message of its own and is not part of the generic settings
         // used by the switches above.
         Pt(m, pb::PTRequestProto::PT_SILENCE_RINGER)->mutable_silence_ringer()->set_enable(true);
     },
     "making request - enable slience ringer "},
    {"switch workspace with an empty url: empty workspace",
     [](Requests &r) { return r.roomSetting.NotifyKRSwitchWorkspace(""); },
     [](pb::KaloPresenceMessage &m) {
         // The operation is still "select", and the selected workspace is present but has no
         // address in it.
         auto *req = Pt(m, pb::PTRequestProto::PT_WORKSPACE_MANAGEMENT)->mutable_workspace_management();
         req->set_operation_type(pb::WorkspaceManagementREQ::SELECT_WORKSPACE);
         req->mutable_selected_workspace();
     },
     "making request - notify kr switch workspace to ***** "},
    {"ultrasound volume unchanged", [](Requests &r) { return r.roomSetting.AdjustUltrasoundVolume(-4); },
     [](pb::KaloPresenceMessage &m) {
         // A negative volume is passed on unchanged; no limits are applied on this side.
         Pt(m, pb::PTRequestProto::PT_ADJUST_ULTRASOUND_VOLUME)->mutable_adjust_ultrasound_volume()->set_volume(-4);
     },
     "making request - adjust ultrasound volume: -4 "},
    {"room passcode verified", [](Requests &r) { return r.roomSetting.NotifyKRVerifyRoomPasscodeSuccess(); },
     [](pb::KaloPresenceMessage &m) {
         // There is no failure form of this request in the table: the call takes no argument, and
         // success is fixed to true.
         Pt(m, pb::PTRequestProto::PT_UPDATE_ROOM_PASSCODE_SUCCESS)->mutable_update_room_passcode_success()->set_success(
             true);
     },
     "making request - notify kr verify room passcode success "},
    // Room control, whiteboard camera, voice command
    {"connect a control-system device", [](Requests &r) { return r.roomControl.ConnectKRCSDevice("d-1"); },
     [](pb::KaloPresenceMessage &m) {
         // Connect and control share the device list event and differ in the operation type.
         // Connecting needs the device id and no more.
         auto *req = Pt(m, pb::PTRequestProto::PT_KRCS_DEVICE_LIST)->mutable_krcs_device_operation();
         req->set_operation_type(pb::KRCSDeviceOperationREQ::KRCSDeviceOperationType_Connect);
         req->set_device_id("d-1");
     },
     "making request - ConnectKRCSDevice, deviceID = d-1"},
    {"control a device: every text written, also empty",
     [](Requests &r) { return r.roomControl.ControlKRCSDevice("d-1", "power", "", "on"); },
     [](pb::KaloPresenceMessage &m) {
         // All four texts are written, including the empty parameter id, so a method without a
         // parameter still has the field. Leaving out empty texts, as other builders do, would
         // fail here.
         auto *req = Pt(m, pb::PTRequestProto::PT_KRCS_DEVICE_LIST)->mutable_krcs_device_operation();
         req->set_operation_type(pb::KRCSDeviceOperationREQ::KRCSDeviceOperationType_Control);
         req->set_device_id("d-1");
         req->set_method_id("power");
         req->set_param_id("");
         req->set_value("on");
     },
     "making request - ControlKRCSDevice, deviceID = d-1, methodID = power, paramID = , value = on"},
    {"scene with an empty id", [](Requests &r) { return r.roomControl.ExecuteKRCSScene(""); },
     [](pb::KaloPresenceMessage &m) {
         // Scenes use the command message, not the device operation one. The scene id is written
         // even when it is empty.
         auto *req = Pt(m, pb::PTRequestProto::PT_KRCS_COMMAND)->mutable_krcs_command();
         req->set_command_type(pb::KRCSCommandREQ::CommandType_Scene);
         req->set_scene_id("");
     },
     "making request - ExecuteKRCSScene, sceneID = "},
    {"close room controls", [](Requests &r) { return r.roomControl.OpenRoomControls(0); },
     [](pb::KaloPresenceMessage &m) {
         // Closing the controls is a command type in the same message as the scenes, and it
         // carries no scene id.
         Pt(m, pb::PTRequestProto::PT_KRCS_COMMAND)->mutable_krcs_command()->set_command_type(
             pb::KRCSCommandREQ::CommandType_Close_NRC);
     },
     "making request - close room controls"},
    {"stop searching whiteboard cameras: no texts", [](Requests &r) { return r.wbc.SearchWhiteboardCamera(0); },
     [](pb::KaloPresenceMessage &m) { Wbc(m)->set_action_type(pb::KMDeviceREQ::STOP_SEARCH); },
     "making request - stop search whiteboard camera"},
    {"pair a whiteboard camera: account and password never logged",
     [](Requests &r) { return r.wbc.PairWhiteboardCamera(1, "10.0.0.5", "wb-1", "admin", "pw12"); },
     [](pb::KaloPresenceMessage &m) {
         // All four texts are given and sent. The log shows host and id as they are and gives 5
         // and 4, the lengths of account and password.
         auto *req = Wbc(m);
         req->set_action_type(pb::KMDeviceREQ::PAIR);
         req->set_kmd_host("10.0.0.5");
         req->set_kmd_id("wb-1");
         req->set_kmd_admin("admin");
         req->set_kmd_pwd("pw12");
     },
     ", host = 10.0.0.5, id = wb-1, accountLength = 5, passwordLength = 4"},
    {"cancel seizing", [](Requests &r) { return r.wbc.SeizeWhiteboardCamera(0, "h", "", "", ""); },
     [](pb::KaloPresenceMessage &m) {
         // Flag 0 turns seizing into its cancel action. The three empty texts are absent, so in
         // this message empty means not given.
         auto *req = Wbc(m);
         req->set_action_type(pb::KMDeviceREQ::PAIR_SEIZE_CANCEL);
         req->set_kmd_host("h");
     },
     "making request - cancel seize whiteboard camera"},
    {"share a whiteboard camera: host and id only",
     [](Requests &r) { return r.wbc.ShareWhiteboardCamera(1, "h", "wb-1"); },
     [](pb::KaloPresenceMessage &m) {
         // Sharing takes no account or password, and the frame must have neither. The flag picks
         // start over stop.
         auto *req = Wbc(m);
         req->set_action_type(pb::KMDeviceREQ::START_SHARE);
         req->set_kmd_host("h");
         req->set_kmd_id("wb-1");
     },
     "making request - start share whiteboard camera"},
    {"whiteboard camera action 8: no action, still sent",
     [](Requests &r) {
         // Uses the general method to reach an action number that the named calls do not produce.
         // The request is logged as not found and still sent, with an empty payload.
         return r.wbc.WhiteboardCameraRequest(static_cast<KRCWhiteboardCameraActionType>(8), "", "", "", "");
     },
     [](pb::KaloPresenceMessage &m) { Wbc(m); }, "making request - whiteboard camera request type not found"},
    {"voice commands off", [](Requests &r) { return r.voice.EnableVoiceCommand(0); },
     [](pb::KaloPresenceMessage &m) {
         // Switching voice commands on or off is a settings event, separate from the voice command
         // event that the next rows use.
         Pt(m, pb::PTRequestProto::PT_VOICE_COMMAND_SETTINGS)->mutable_voice_command_settings()->set_enable(false);
     },
     "making request - EnableVoiceCommand, enable = false"},
    {"voice command start listening", [](Requests &r) { return r.voice.VoiceCommandStartListening(); },
     [](pb::KaloPresenceMessage &m) { Voice(m)->set_start_listening(true); },
     "making request - VoiceCommandStartListening"},
    {"voice command indicator",
     [](Requests &r) { return r.voice.VoiceCommandShowIndicator("Joining", "", 5, "join", 2); },
     [](pb::KaloPresenceMessage &m) {
         // Each argument is written, the empty detail included. The order of these calls has no
         // effect on the result, because fields are serialized by their number.
         auto *req = Voice(m);
         req->set_title("Joining");
         req->set_detail("");
         req->set_duration(5);
         req->set_pronounciation("join");
         req->set_indicate_id(2);
     },
     "making request - VoiceCommandShowIndicator, title = Joining, detail = , duration = 5, pronunciation = join, "
     "indicateId = 2"},
    {"voice command indicator with icons, empty item texts written",
     [](Requests &r) {
         // Two items, the second with both texts empty. It checks that an empty item is neither
         // skipped nor merged and that the count in the log is 2.
         return r.voice.VoiceCommandShowIndicatorWithIcon("Say", {{"mute", "mic"}, {"", ""}}, 3);
     },
     [](pb::KaloPresenceMessage &m) {
         // The items are added in the order of the list. There is no indicator id and no detail,
         // which separates this form from the plain indicator above.
         auto *req = Voice(m);
         req->set_title("Say");
         auto *a = req->add_commands();
         a->set_command("mute");
         a->set_iconname("mic");
         auto *b = req->add_commands();
         b->set_command("");
         b->set_iconname("");
         req->set_duration(3);
     },
     ", commands count = 2, duration = 3"},
    {"voice command indicator with an empty list",
     [](Requests &r) { return r.voice.VoiceCommandShowIndicatorWithIcon("Say", {}, 3); },
     [](pb::KaloPresenceMessage &m) {
         // An empty list adds no command, and title and duration are still sent. On the wire an
         // empty repeated field leaves no trace.
         auto *req = Voice(m);
         req->set_title("Say");
         req->set_duration(3);
     },
     ", commands count = 0"},
    {"voice command hide indicator", [](Requests &r) { return r.voice.VoiceCommandHideIndicator(); },
     [](pb::KaloPresenceMessage &m) { Voice(m)->set_hide_indicator(true); },
     "making request - VoiceCommandHideIndicator"},
    // Network audio: virtual audio devices
    {"list virtual backgrounds: the empty payload is present",
     [](Requests &r) { return r.background.ListVirtualBackgrounds(); },
     [](pb::KaloPresenceMessage &m) {
         // Taking the mutable pointer is all that is needed: it marks the payload as present.
         // Without it the frame would carry the event alone and the bytes would differ.
         Pt(m, pb::PTRequestProto::PT_VIRTUAL_BACKGROUND)->mutable_get_virtual_background_list();
     },
     "making request - list virtual backgrounds"},
    {"hide the meeting alert preview of an event",
     [](Requests &r) { return r.video.ShowVideoPreview(0, KRCPreviewVideoTypeMeetingAlert, "evt-1"); },
     [](pb::KaloPresenceMessage &m) {
         // Hiding names the preview it is about, so the type and the event id are sent along with
         // the false flag.
         auto *req = Pt(m, pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_PREVIEW)->mutable_virtual_background_preview();
         req->set_show(false);
         req->set_preview_type(pb::VirtualBackgroundPreviewREQ::MEETING_ALERT);
         req->set_event_id("evt-1");
     },
     "making request - show video preview, show = false"},
    {"preview of an unknown type without an event: show alone",
     [](Requests &r) { return r.video.ShowVideoPreview(1, static_cast<KRCPreviewVideoType>(3), ""); },
     [](pb::KaloPresenceMessage &m) {
         // Type 3 has no wire name and the event id is empty, so both are left out. The flag is
         // written in either case.
         Pt(m, pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_PREVIEW)->mutable_virtual_background_preview()->set_show(true);
     },
     nullptr},
    {"list virtual audio devices",
     [](Requests &r) { return r.device.ListVirtualAudioDevices("vmic-1", VirtualDevice(0, 0, 2)); },
     [](pb::KaloPresenceMessage &m) {
         // Listing passes no network device, and none is expected. Type 0 and the vendor are
         // written, so the description has all three of its fields.
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::REQUEST_AVAILABLE_NETWORK_DEVICE);
         req->set_virtual_device_id("vmic-1");
         Desc(req, 0, true, 2);
     },
     "making request - setVirtualAudioDevice, REQUEST_AVAILABLE_NETWORK_DEVICE, virtual device id = vmic-1, device id "
     "= , device name = , desc type = "},
    {"select a network device without a channel",
     [](Requests &r) { return r.device.SelectVirtualAudioDevice("vspk", VirtualDevice(1, 0, 1), "dev-77", nullptr); },
     [](pb::KaloPresenceMessage &m) {
         // Without a channel the operation is the one that selects a device. The network device id
         // is sent; the channel message must be absent.
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::SELECT_NETWORK_DEVICE);
         req->set_virtual_device_id("vspk");
         req->set_network_device_id("dev-77");
         Desc(req, 1, true, 1);
     },
     "device id =  length:6, device name = , desc type = "},
    {"select a channel: signal type, name and device id",
     [](Requests &r) {
         // Passing a channel turns the same call into a channel selection. The expected operation
         // changes with the pointer alone, while the ids and the description are built as before.
         const KRCNetworkAudioChannelInfo channel = NetworkChannel(2, "ch-3", "dev-77");
         return r.device.SelectVirtualAudioDevice("vspk", VirtualDevice(1, 0, 4), "dev-77", &channel);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::SELECT_NETWORK_CHANNEL);
         req->set_virtual_device_id("vspk");
         req->set_network_device_id("dev-77");
         auto *ch = req->mutable_network_device_channel();
         // Signal type 2 is expected by its wire name. The channel repeats the network device id
         // from its own record, next to the one on the request.
         ch->set_signal_type(pb::NetworkAudioChannelInfo::ChannelSignalType_STEREO_Right);
         ch->set_network_channel_name("ch-3");
         ch->set_network_device_id("dev-77");
         Desc(req, 1, true, 4);
     },
     "channel name = *****"},
    {"unselect a channel with signal -1 and no texts; unknown device type sends no desc",
     [](Requests &r) {
         // Nothing in this channel can be written: signal -1 has no wire value, the name is empty
         // and the id is absent. The device type -1 also removes the whole description, including
         // its count of 4.
         const KRCNetworkAudioChannelInfo channel = NetworkChannel(-1, "", nullptr);
         return r.device.UnselectVirtualAudioDevice("", VirtualDevice(-1, 0, 4), "", &channel);
     },
     [](pb::KaloPresenceMessage &m) {
         // The channel message is present though empty, because a channel was given. That presence
         // matches the operation, which is the channel form and not the device form.
         Virtual(m, pb::VirtualAudioDeviceREQ::UNSELECT_NETWORK_CHANNEL)->mutable_network_device_channel();
     },
     nullptr},
    {"unselect a device; a vendor other than the one known leaves the vendor out",
     [](Requests &r) { return r.device.UnselectVirtualAudioDevice("v", VirtualDevice(0, 5, 0), "d", nullptr); },
     [](pb::KaloPresenceMessage &m) {
         // Vendor 5 is not translated, so the description has no vendor. The count 0 is written,
         // which shows that zero is not taken as missing here.
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::UNSELECT_NETWORK_DEVICE);
         req->set_virtual_device_id("v");
         req->set_network_device_id("d");
         Desc(req, 0, false, 0);
     },
     nullptr},
    {"identify a network device",
     [](Requests &r) { return r.device.IdentifyVirtualAudioDevice("v", VirtualDevice(0, 0, 1), "dev-1"); },
     [](pb::KaloPresenceMessage &m) {
         // The same ids and description as a selection, with another operation. No channel can be
         // given to this call.
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::IDENTIFY_NETWORK_DEVICE);
         req->set_virtual_device_id("v");
         req->set_network_device_id("dev-1");
         Desc(req, 0, true, 1);
     },
     nullptr},
    {"use the dante controller: flag 0 is left out",
     [](Requests &r) { return r.device.UseDanteController("v", VirtualDevice(0, 0, 1), 0); },
     [](pb::KaloPresenceMessage &m) {
         // A flag of 0 leaves the field out, which differs from the switches in the room settings,
         // where false is written. The log still shows the 0.
         auto *req = Virtual(m, pb::VirtualAudioDeviceREQ::USE_DANTE_CONTROLLER);
         req->set_virtual_device_id("v");
         Desc(req, 0, true, 1);
     },
     "is use dante controller = 0"},
    {"use the dante controller: any nonzero flag is true",
     [](Requests &r) { return r.device.UseDanteController("v", VirtualDevice(0, 0, 1), 7); },
     [](pb::KaloPresenceMessage &m) {
         // The value 7 becomes true. Together with the row above this gives the two forms of the
         // field: absent, or present and true.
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
         // The receive count comes before the transmit count in the call. They are given different
         // values, 2 and 8, so an exchange of the two would be noticed.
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
         // The empty name is absent while both zero counts are present: the texts depend on having
         // content, the numbers do not.
         auto *req = Pt(m, pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE)->mutable_local_network_audio_device();
         req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
         req->set_rx_channel_count(0);
         req->set_tx_channel_count(0);
     },
     nullptr},
    {"destroy the local network audio device",
     [](Requests &r) { return r.device.DestroyLocalNetworkAudioDevice("room-dante"); },
     [](pb::KaloPresenceMessage &m) {
         // Destroying names the device and carries no channel counts. The message is shared with
         // creating one, so the operation type has to tell them apart.
         auto *req = Pt(m, pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE)->mutable_local_network_audio_device();
         req->set_operation_type(pb::LocalNetworkAudioDeviceREQ::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE);
         req->set_network_device_name("room-dante");
     },
     "making request - destroy local network audio device: device name =  length:10"},
    // Network audio: broadcast connections
    {"bind user audio",
     [](Requests &r) { return r.device.BindUserAudioConnection(16778240, LocalChannel(3, 1, "tx-3", "dev"), kMono); },
     [](pb::KaloPresenceMessage &m) {
         // A binding has three parts: the user, the channel and the signal type. Mono is expected
         // as 0 and is written although it is zero.
         auto *req = Broadcast(m, pb::NetworkAudioBroadcastREQ::BIND_USER_AUDIO);
         req->set_user_id(16778240);
         TxChannel(req, 3, 1, "tx-3", "dev");
         req->set_signal_type(0);
     },
     "making request - bind user audio connection, channel id: 3, user ID: 16778240, signal type: "},
    {"unbind user audio", [](Requests &r) { return r.device.UnbindUserAudioConnection(5, kRight); },
     [](pb::KaloPresenceMessage &m) {
         // Unbinding names the user and the signal but no channel, so the channel message has to
         // be absent.
         auto *req = Broadcast(m, pb::NetworkAudioBroadcastREQ::UNBIND_USER_AUDIO);
         req->set_user_id(5);
         req->set_signal_type(2);
     },
     "making request - unbind user audio connection, user ID: 5, signal type: "},
    {"bind mixed audio on an unknown-type channel: no channel type, still sent",
     [](Requests &r) { return r.device.BindMixedAudioConnection(LocalChannel(0, -1, "", ""), kMono); },
     [](pb::KaloPresenceMessage &m) {
         // A channel of unknown type does not stop the request. The id 0 and the two empty texts
         // are written, the type is missing, and the log says so.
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
         // The core numbers its broadcast operations with one more entry than the wire has by this
         // point, so from here on the numbers are one apart. A cast would ask the room for the
         // next operation instead of this one.
         TxChannel(Broadcast(m, pb::NetworkAudioBroadcastREQ::UNBIND_CHANNEL_AUDIO), 4, 0, "rx-4", "dev");
     },
     "making request - unbind channel audio, channel id: 4"},
    {"list unbound channels: core 8 is wire 7", [](Requests &r) { return r.device.ListAllUnbindChannel(); },
     [](pb::KaloPresenceMessage &m) { Broadcast(m, pb::NetworkAudioBroadcastREQ::LIST_ALL_UNBINDED_CHANNEL); },
     "making request - list all unbind channel"},
    {"bind share content audio: core 9 is wire 8",
     [](Requests &r) { return r.device.BindShareContentAudioConnection(LocalChannel(1, 1, "tx", "d"), kRight); },
     [](pb::KaloPresenceMessage &m) {
         // Sharing has bind and unbind operations of its own and no user id. Apart from that the
         // channel and the signal are filled in as for mixed audio.
         auto *req = Broadcast(m, pb::NetworkAudioBroadcastREQ::BIND_SHARE_CONTENT_AUDIO);
         TxChannel(req, 1, 1, "tx", "d");
         req->set_signal_type(2);
     },
     "making request - bind share content audio connection, channel id: 1"},
    {"unbind share content audio: core 10 is wire 9",
     [](Requests &r) { return r.device.UnbindShareContentAudioConnection(kMono); },
     [](pb::KaloPresenceMessage &m) {
         // The signal alone, as with unbinding mixed audio. This row also covers the highest core
         // operation number used in the table, 10, expected as 9.
         Broadcast(m, pb::NetworkAudioBroadcastREQ::UNBIND_SHARE_CONTENT_AUDIO)->set_signal_type(0);
     },
     "making request - unbind share content audio connection, signal type: "},
    {"a connection update has no request operation",
     [](Requests &r) {
         // The update is something the core knows but not a request the wire has. With all three
         // pointers null the frame holds an empty broadcast message.
         return r.device.NetworkAudioBroadcastRequest(KRCNetworkAudioBroadcastConnectionUpdate, nullptr, nullptr,
                                                      nullptr);
     },
     [](pb::KaloPresenceMessage &m) { Broadcast(m, -1); }, nullptr},
    // Screen operations
    {"wake the room up", [](Requests &r) { return r.screen.WakeKaloPresenceUp(); },
     [](pb::KaloPresenceMessage &m) { Pt(m, pb::PTRequestProto::PT_WAKE_UP_KALOPRESENCE); },
     "making request - wakeKaloPresenceUp"},
    {"calibration step 9 goes out as start with the three numbers",
     [](Requests &r) {
         // Step 9 is logged as unknown and replaced by the start step. The three numbers are
         // distinct, so a pair written to the wrong field would be found.
         return r.screen.CalibrateScreenSequence(static_cast<KRCScreenSequenceCalibrationAction>(9), 1, 2, 3);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_ADJUST_SCREENS)->mutable_identify_screen();
         req->set_action(pb::AdjustScreensREQ::ADJUST_SCREENS_START);
         req->mutable_data()->set_current_screen(1);
         req->mutable_data()->set_position_of_current_screen(2);
         req->mutable_data()->set_quantity_of_screens(3);
     },
     "calibrateScreenSequence - unknown, currentScreen = 1, positionOfCurrentScreen = 2, quantityOfScreens = 3"},
    {"calibration confidence identify with zeros",
     [](Requests &r) {
         return r.screen.CalibrateScreenSequence(KRCScreenSequenceCalibrationActionConfidenceIdentify, 0, 0, 0);
     },
     [](pb::KaloPresenceMessage &m) {
         // All three numbers are written when zero, so the data message is complete for each step
         // and the room does not have to fill in gaps.
         auto *req = Pt(m, pb::PTRequestProto::PT_ADJUST_SCREENS)->mutable_identify_screen();
         req->set_action(pb::AdjustScreensREQ::CONFIDENCE_MONITOR_IDENTIFY);
         req->mutable_data()->set_current_screen(0);
         req->mutable_data()->set_position_of_current_screen(0);
         req->mutable_data()->set_quantity_of_screens(0);
     },
     "calibrateScreenSequence - confidence identify"},
    {"restart the operating system: second flag always true",
     [](Requests &r) { return r.screen.RestartOperatingSystem(0); },
     [](pb::KaloPresenceMessage &m) {
         // The argument decides the first flag. The second is fixed, so it stays true even when
         // the first is false, as here.
         auto *req = Pt(m, pb::PTRequestProto::PT_RESTART_OPERATING_SYSTEM)->mutable_restart_os();
         req->set_restart(false);
         req->set_extra_flag(true);
     },
     "making request - restart operation system, restart = false"},
    {"screens off over HDMI-CEC", [](Requests &r) { return r.screen.TurnScreensOn(0); },
     [](pb::KaloPresenceMessage &m) {
         // The argument is turned into an operation and not sent as a flag; 0 gives the one that
         // turns the screens off.
         Pt(m, pb::PTRequestProto::PT_HDMI_CEC)
             ->mutable_hdmi_cec()
             ->set_operation(pb::HdmiCecOperationREQ::HDMI_CEC_TURN_OFF_TV);
     },
     "making request - TurnScreensOn, on = false"},
    {"shut the room OS down", [](Requests &r) { return r.screen.ShutdownKaloRoomOS(); },
     [](pb::KaloPresenceMessage &m) {
         // Shutting down and restarting share one message and one event. This flag is all that
         // separates them, so it has to be present even when false.
         Pt(m, pb::PTRequestProto::PT_SHUTDOWN_OS)->mutable_shutdown_os()->set_restart(false);
     },
     "making request - shutdown kalo room OS"},
    {"restart the room OS", [](Requests &r) { return r.screen.RestartKaloRoomOS(); },
     [](pb::KaloPresenceMessage &m) {
         // The other half of the pair above. It is a different request from restarting the
         // operating system, which has its own event and a second flag.
         Pt(m, pb::PTRequestProto::PT_SHUTDOWN_OS)->mutable_shutdown_os()->set_restart(true);
     },
     "making request - restart kalo room OS"},
    {"screen lock with nothing given: empty status, no cancel",
     [](Requests &r) { return r.screen.SetScreenLockStatus(nullptr, nullptr, "", nullptr, nullptr, nullptr, nullptr); },
     [](pb::KaloPresenceMessage &m) {
         // Six null pointers and an empty PIN: no value was given, so the status is present and
         // empty and there is no cancel field.
         Pt(m, pb::PTRequestProto::PT_SCREEN_LOCK_STATUS)->mutable_screen_lock_status()->mutable_status();
     },
     "making request - setScreenLockStatus "},
    {"screen lock with every value: the PIN goes out, its length is logged",
     [](Requests &r) {
         // The values are passed by address, so that zero can be told from not given. Zeros and
         // ones are mixed so that both states of the flags appear in one frame.
         static const int on = 1, now = 0, saver = 1, skip = 0, cancel = 1;
         static const uint64_t timeout = 0;
         return r.screen.SetScreenLockStatus(&on, &now, "2468", &timeout, &saver, &skip, &cancel);
     },
     [](pb::KaloPresenceMessage &m) {
         // Five flags, a PIN and a timeout, where the cancel flag belongs to the request and the
         // others to the status. A timeout of 0 is written because the pointer was given.
         auto *req = Pt(m, pb::PTRequestProto::PT_SCREEN_LOCK_STATUS)->mutable_screen_lock_status();
         auto *s = req->mutable_status();
         s->set_enable_screen_lock(true);
         s->set_lock_screen(false);
         s->set_pass_code("2468");
         s->set_lock_timeout(0);
         s->set_enable_digital_screensaver(true);
         s->set_skip_pin_code_setup(false);
         req->set_cancel(true);
     },
     "making request - setScreenLockStatus , turn screen lock On, unlock screen, newPincode length = 4, lock time out "
     "is 0 seconds, turn On digital screensaver, not skip set up PIN code, cancel incoming sharing"},
    // Bring-your-own-device mode
    {"byod activate", [](Requests &r) { return r.byod.ActiveBYODMode(1, 0); },
     [](pb::KaloPresenceMessage &m) {
         // The two consents are independent, and both are written. The second is false here and
         // must not be dropped.
         auto *req = Pt(m, pb::PTRequestProto::PT_BYOD_MODE)->mutable_byod_mode();
         req->set_agree_to_active_byod_mode(true);
         req->set_agree_to_hdmi(false);
     },
     "making request - activate BYOD mode:agreeToActiveBYODMode = 1, agreeToHDMI = 0"},
    {"byod camera up, start",
     [](Requests &r) { return r.byod.SetBYODCameraControl(KRCCameraControlActionUp, KRCCameraControlStateStart); },
     [](pb::KaloPresenceMessage &m) {
         // The nested message is the one used for moving a meeting camera, but it is filled
         // differently: user 0, accept true and two empty ids are written as fixed parts, and no
         // source is set.
         auto *c = Pt(m, pb::PTRequestProto::PT_BYOD_MODE)->mutable_byod_mode()->mutable_camera_control();
         c->set_control_type(pb::CameraControlActionReq::CONTROL_START);
         c->set_action(pb::CameraControlActionReq::TURN_UP);
         c->set_user_id(0);
         c->set_accept_remote_request(true);
         c->set_device_id("");
         c->set_companion_kr_id("");
     },
     "making request - set BYOD camera contrl:controlAction: 0, controlState0"},
    {"byod camera left at moving speed",
     [](Requests &r) {
         return r.byod.SetBYODCameraControl(KRCCameraControlActionLeft, KRCCameraControlStateMovingSpeed);
     },
     [](pb::KaloPresenceMessage &m) {
         // A speed state with a direction is accepted here and both are sent. The fixed parts
         // match the row above.
         auto *c = Pt(m, pb::PTRequestProto::PT_BYOD_MODE)->mutable_byod_mode()->mutable_camera_control();
         c->set_control_type(pb::CameraControlActionReq::CONTROL_MOVING_SPEED);
         c->set_action(pb::CameraControlActionReq::TURN_LEFT);
         c->set_user_id(0);
         c->set_accept_remote_request(true);
         c->set_device_id("");
         c->set_companion_kr_id("");
     },
     nullptr},
    {"byod auto framing", [](Requests &r) { return r.byod.SetBYODAutoFramingOn(2); },
     [](pb::KaloPresenceMessage &m) {
         // The flag 2 becomes true on the wire, while the log prints it as it was given. Nothing
         // else of the mode message may be present.
         Pt(m, pb::PTRequestProto::PT_BYOD_MODE)->mutable_byod_mode()->set_auto_framing_on(true);
     },
     "making request - set BYOD auto framing on:autoFramingOn = 2"},
    {"byod microphone unmuted", [](Requests &r) { return r.byod.SetBYODMicroPhoneMuted(0); },
     [](pb::KaloPresenceMessage &m) {
         // Each setting of this mode has its own field in one message. A muted flag of false is an
         // instruction to unmute and is written.
         Pt(m, pb::PTRequestProto::PT_BYOD_MODE)->mutable_byod_mode()->set_microphone_muted(false);
     },
     "making request - set BYOD micro phone muted: muted = 0"},
    {"byod volume -5 unchanged", [](Requests &r) { return r.byod.SetBYODSpeakerVolume(-5); },
     [](pb::KaloPresenceMessage &m) {
         // The volume is passed on without limits, negative values included.
         Pt(m, pb::PTRequestProto::PT_BYOD_MODE)->mutable_byod_mode()->set_speaker_volume(-5);
     },
     "making request - set BYOD speaker volume: volume = -5"},
    {"byod exit", [](Requests &r) { return r.byod.EnterOrExitBYODMode(0); },
     [](pb::KaloPresenceMessage &m) {
         // Entering, exiting and the emergency call are three values of the same field, so a frame
         // can ask for one of them at a time.
         Pt(m, pb::PTRequestProto::PT_BYOD_MODE)->mutable_byod_mode()->set_manual_operate(pb::BYODModeREQ::EXIT);
     },
     "making request - exit BYOD mode"},
    {"byod emergency call", [](Requests &r) { return r.byod.MakeEmergencyCallInBYODMode(); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_BYOD_MODE)
             ->mutable_byod_mode()
             ->set_manual_operate(pb::BYODModeREQ::EMERGENCY_CALL);
     },
     "making request - make emergency call in byod mode"},
    {"byod camera action without a state moves nothing",
     [](Requests &r) {
         // The action is given without a state, which is an incomplete camera move: that part is
         // skipped and the rest of the request is kept. Operation 7 is not a named one and is
         // expected as ENTER.
         const KRCCameraControlAction action = KRCCameraControlActionDown;
         const KRCBYODManualOperate op = static_cast<KRCBYODManualOperate>(7);
         return r.byod.RequestBYODMode(nullptr, nullptr, &action, nullptr, nullptr, nullptr, nullptr, &op);
     },
     [](pb::KaloPresenceMessage &m) {
         // No camera control is present. An action that is out of range is treated more strictly
         // than a missing state, as the refusal test below shows.
         Pt(m, pb::PTRequestProto::PT_BYOD_MODE)->mutable_byod_mode()->set_manual_operate(pb::BYODModeREQ::ENTER);
     },
     nullptr},
    // SIP phone
    {"answer a call without name and address",
     [](Requests &r) {
         // The empty name and address are absent from the info, so the call id and the number are
         // what remains.
         return r.sip.AnswerIncomingSIPCall(SipCall("c-1", "", "555", ""), pb::SIPCallReq::SIPCallAction_Accept);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Sip(m, pb::SIPCallReq::SIPCallReqType_ResopnseCall);
         req->set_call_action(pb::SIPCallReq::SIPCallAction_Accept);
         req->mutable_info()->set_call_id("c-1");
         req->mutable_info()->set_peer_number("555");
     },
     "making request - Accept SIP call *****"},
    {"answer with an unknown action sends it unchanged",
     [](Requests &r) {
         // Action 57 has no name. It is still written to the action field as a number, and the log
         // prints it as unknown with its value.
         return r.sip.AnswerIncomingSIPCall(SipCall("c-1", "Ann", "555", "sip:a@b"),
                                            pb::SIPCallReq::SIPCallResponseCallAction(57));
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Sip(m, pb::SIPCallReq::SIPCallReqType_ResopnseCall);
         req->set_call_action(static_cast<pb::SIPCallReq::SIPCallResponseCallAction>(57));
         // All four texts are given here, which shows where each of them goes. The number and the
         // name land in two fields with similar names, so an exchange would be easy to make.
         auto *info = req->mutable_info();
         info->set_call_id("c-1");
         info->set_peer_uri("sip:a@b");
         info->set_peer_number("555");
         info->set_peer_display_number("Ann");
     },
     "making request - unknownSIPCallResponseCallAction(57) SIP call *****"},
    {"unmute the call audio: false is written", [](Requests &r) { return r.sip.MuteSIPCallAudio(0); },
     [](pb::KaloPresenceMessage &m) {
         // Muting uses its own request type and is not tied to a call: no call info is present.
         Sip(m, pb::SIPCallReq::SIPCallReqType_UpdateAudioStatus)->set_mute_audio(false);
     },
     "making request - unmute SIP call audio"},
    {"empty DTMF key still sent, the key is never logged",
     [](Requests &r) { return r.sip.SendDTMFToSIPCall("", SipCall("c-2", "", "", "")); },
     [](pb::KaloPresenceMessage &m) {
         // The key is written even when it is empty. The call info carries just the id, because
         // the other peer texts are empty.
         auto *req = Sip(m, pb::SIPCallReq::SIPCallReqType_DTMF);
         req->set_dtmf_key("");
         req->mutable_info()->set_call_id("c-2");
     },
     "making request - send DTMF key ***** to SIP call ["},
    {"call out with nothing: empty info", [](Requests &r) { return r.sip.CallSIP("", {}); },
     [](pb::KaloPresenceMessage &m) { Sip(m, pb::SIPCallReq::SIPCallReqType_CallPeer)->mutable_info(); },
     "making request - SIP call out *****"},
    {"call out with a caller id lacking its number",
     [](Requests &r) {
         // The caller id is optional for a call out. It is given here with a name and no number,
         // so one of its fields is missing.
         KRCSIPCallerID id;
         id.name = "Front desk";
         return r.sip.CallSIP("+15550100", Pmx::OptionalField<KRCSIPCallerID>(id));
     },
     [](pb::KaloPresenceMessage &m) {
         // The dialled number goes into the address field of the peer. The caller id is nested in
         // the same info and is present with its name alone.
         auto *info = Sip(m, pb::SIPCallReq::SIPCallReqType_CallPeer)->mutable_info();
         info->set_peer_uri("+15550100");
         info->mutable_caller_id()->set_name("Front desk");
     },
     "caller name = *****, caller number = *****"},
    {"merge two calls, empty ids written",
     [](Requests &r) { return r.sip.MergeSIPCall(SipCall("", "", "", ""), SipCall("c-9", "", "", "")); },
     [](pb::KaloPresenceMessage &m) {
         // Merging has a message of its own with a source and a destination. Both ids are written
         // without checking for content, unlike the ids in the call info.
         auto *merge = Sip(m, pb::SIPCallReq::SIPCallReqType_MergeCall)->mutable_mergeinfo();
         merge->set_src_callid("");
         merge->set_dst_callid("c-9");
     },
     "making request - merge src sip call ["},
    {"transfer of unknown type leaves the type out",
     [](Requests &r) {
         // A transfer needs a target and a kind. The kind is unknown here, so the target alone is
         // expected in the transfer part.
         KRCSIPCallTransferInfo t;
         t.type = KRCSIPCallTransferInfoTypeUnknown;
         t.peerURI = "sip:x@y";
         return r.sip.TransferSIPCall(SipCall("c-3", "", "", ""), t);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Sip(m, pb::SIPCallReq::SIPCallReqType_Transfer);
         req->mutable_info()->set_call_id("c-3");
         req->mutable_transfer_info()->set_peer_uri("sip:x@y");
     },
     "making request - transfer src sip call ["},
    {"voicemail transfer",
     [](Requests &r) {
         // The reverse of the row above: the kind is known and the target is empty, so the kind
         // alone is sent.
         KRCSIPCallTransferInfo t;
         t.type = KRCSIPCallTransferInfoTypeVoicemail;
         return r.sip.TransferSIPCall(SipCall("c-3", "", "", ""), t);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Sip(m, pb::SIPCallReq::SIPCallReqType_Transfer);
         req->mutable_info()->set_call_id("c-3");
         req->mutable_transfer_info()->set_transfer_type(pb::SIPCallTransferInfo::TransferType_VoicemailTransfer);
     },
     nullptr},
    {"cancel a transfer: hang up with a warm-cancel transfer",
     [](Requests &r) { return r.sip.CancelTransfer(SipCall("c-4", "", "", "")); },
     [](pb::KaloPresenceMessage &m) {
         // Cancelling has no request type of its own. It is an answer to the call with the hang-up
         // action, plus a transfer part whose kind says that a warm transfer is being cancelled.
         auto *req = Sip(m, pb::SIPCallReq::SIPCallReqType_ResopnseCall);
         req->set_call_action(pb::SIPCallReq::SIPCallAction_Hangup);
         req->mutable_info()->set_call_id("c-4");
         req->mutable_transfer_info()->set_transfer_type(pb::SIPCallTransferInfo::TransferType_WarmTransferCancel);
     },
     "making request - cancel transfer SIP call ["},
    {"upgrade a call to a meeting, leave the meeting in progress",
     [](Requests &r) { return r.sip.UpgradeSIPCallToMeeting(SipCall("c-5", "", "", ""), 0, 0); },
     [](pb::KaloPresenceMessage &m) {
         // The two flags land in different fields: the first chooses the upgrade action, the
         // second says whether the running meeting ends. False is written for the latter, and the
         // log words it as leaving.
         auto *req = Sip(m, pb::SIPCallReq::SIPCallReqType_UpgradeMeeting);
         req->mutable_info()->set_call_id("c-5");
         req->set_upgrade_meeting_action(pb::SIPCallReq::SIPCallMeeting_UpgradeMeeting);
         req->set_end_in_progress_meeting(false);
     },
     "] to meeting, leave inprogress meeting"},
    {"pick up a line call",
     [](Requests &r) {
         // The line id is filled in to show that it stays behind; the call id of the line is what
         // the frame carries.
         KRCSIPLineCallInfo line;
         line.lineCallID = "lc-1";
         line.lineID = "not sent";
         return r.sip.PickupSIPLineCallInfo(line);
     },
     [](pb::KaloPresenceMessage &m) {
         Sip(m, pb::SIPCallReq::SIPCallReqType_PickUpLine)->mutable_line_call_info()->set_line_call_id("lc-1");
     },
     "making request - pickup line call id: *****"},
    {"pick up a line call whose id is empty: an empty line call info",
     [](Requests &r) { return r.sip.PickupSIPLineCallInfo(KRCSIPLineCallInfo()); },
     [](pb::KaloPresenceMessage &m) { Sip(m, pb::SIPCallReq::SIPCallReqType_PickUpLine)->mutable_line_call_info(); },
     nullptr},
    {"choose a line caller id: three texts always",
     [](Requests &r) {
         // Name and number are not assigned and are still expected as empty texts, unlike the
         // caller id of a call out. The type 2 has no field in the expected frame.
         KRCSIPLineCallerID id;
         id.lineID = "line-1";
         id.type = 2;
         return r.sip.ChooseSIPLineCallerID(id);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *c = Pt(m, pb::PTRequestProto::PT_SIP_CALL_SERVICE_STATUS)
                       ->mutable_sip_service_status_change()
                       ->mutable_line_caller_id();
         c->set_line_id("line-1");
         c->set_name("");
         c->set_number("");
     },
     "making request - choose line caller id: *****"},
    {"location permission off", [](Requests &r) { return r.sip.SetLocationPermissionEnable(0); },
     [](pb::KaloPresenceMessage &m) {
         // The permission sits in the emergency part of the service status, two messages down.
         // False is written, since leaving it out would say nothing about the permission.
         Pt(m, pb::PTRequestProto::PT_SIP_CALL_SERVICE_STATUS)
             ->mutable_sip_service_status_change()
             ->mutable_emergency_call()
             ->set_location_permission(false);
     },
     "making request - set location permission : disable"},
    {"more voicemails", [](Requests &r) { return r.sip.MoreSIPVoicemails(1700000000000); },
     [](pb::KaloPresenceMessage &m) {
         // The time needs more than 32 bits, so a narrowed argument would show up as another
         // number both on the wire and in the log.
         auto *req = Pt(m, pb::PTRequestProto::PT_PBX_VOICEMAIL)->mutable_pbx_voicemail();
         req->set_request_type(pb::PBXHistoryREQ::ADD);
         req->set_before_time(1700000000000);
     },
     "making request - more voicemails before time 1700000000000"},
    {"remove a voicemail with an empty id: one empty entry", [](Requests &r) { return r.sip.RemoveSIPVoicemail(""); },
     [](pb::KaloPresenceMessage &m) {
         // The ids form a repeated field, and an empty id adds an entry of its own. Removing
         // everything, in the next row, is a separate request type without ids, so an empty id is
         // not mistaken for that.
         auto *req = Pt(m, pb::PTRequestProto::PT_PBX_VOICEMAIL)->mutable_pbx_voicemail();
         req->set_request_type(pb::PBXHistoryREQ::REMOVE);
         req->add_history_ids("");
     },
     "making request - remove voicemail with ID "},
    {"remove all voicemails", [](Requests &r) { return r.sip.RemoveAllSIPVoicemails(); },
     [](pb::KaloPresenceMessage &m) {
         // No ids and no time: the request type alone says that all entries are meant.
         Pt(m, pb::PTRequestProto::PT_PBX_VOICEMAIL)
             ->mutable_pbx_voicemail()
             ->set_request_type(pb::PBXHistoryREQ::REMOVE_ALL);
     },
     "making request - remove all voicemails"},
    {"more cloud history before -1", [](Requests &r) { return r.sip.MoreSIPCloudHistorys(-1); },
     [](pb::KaloPresenceMessage &m) {
         // The cloud history uses the same message type as the voicemails, under another event and
         // in another field. The time is signed, and -1 goes out as given.
         auto *req = Pt(m, pb::PTRequestProto::PT_PBX_CLOUD_HISTORY)->mutable_pbx_cloud_history();
         req->set_request_type(pb::PBXHistoryREQ::ADD);
         req->set_before_time(-1);
     },
     "making request - more cloud history before time -1"},
    {"remove a cloud history entry", [](Requests &r) { return r.sip.RemoveSIPCloudHistory("h-1"); },
     [](pb::KaloPresenceMessage &m) {
         // The same form as removing a voicemail; the event and the field are what send it to the
         // other list.
         auto *req = Pt(m, pb::PTRequestProto::PT_PBX_CLOUD_HISTORY)->mutable_pbx_cloud_history();
         req->set_request_type(pb::PBXHistoryREQ::REMOVE);
         req->add_history_ids("h-1");
     },
     "making request - remove cloud history with ID h-1"},
    {"remove all cloud history", [](Requests &r) { return r.sip.RemoveAllSIPCloudHistorys(); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_PBX_CLOUD_HISTORY)
             ->mutable_pbx_cloud_history()
             ->set_request_type(pb::PBXHistoryREQ::REMOVE_ALL);
     },
     "making request - remove all cloud history"},
    {"clear missed cloud history", [](Requests &r) { return r.sip.ClearMissedSIPCloudHistorys(); },
     [](pb::KaloPresenceMessage &m) {
         // Clearing the missed marks is a type of its own and must not be confused with removing
         // the entries. No voicemail call in this table uses it.
         Pt(m, pb::PTRequestProto::PT_PBX_CLOUD_HISTORY)
             ->mutable_pbx_cloud_history()
             ->set_request_type(pb::PBXHistoryREQ::CLEAR_MISSED);
     },
     "making request - clear missed cloud history"},
    {"play a voicemail from 12 s", [](Requests &r) { return r.sip.PlaySIPVoicemailMedia("v-1", 12); },
     [](pb::KaloPresenceMessage &m) {
         // Playing takes a position and sends it. Pause, stop and transcribe share the message and
         // leave the position out.
         auto *req = Pt(m, pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY)->mutable_pbx_history_media_play();
         req->set_action(pb::PBXHistoryMediaPlayREQ::PLAY);
         req->set_history_id("v-1");
         req->set_progress(12);
     },
     "making request - play voicemail media with ID: v-1, progress: 12"},
    {"pause a voicemail: no progress", [](Requests &r) { return r.sip.PauseSIPVoicemailMedia("v-1"); },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY)->mutable_pbx_history_media_play();
         req->set_action(pb::PBXHistoryMediaPlayREQ::PAUSE);
         req->set_history_id("v-1");
     },
     "making request - pause voicemail media with ID v-1"},
    {"stop a voicemail with an empty id", [](Requests &r) { return r.sip.StopSIPVoicemailMedia(""); },
     [](pb::KaloPresenceMessage &m) {
         // The id is written even when it is empty, in line with the other media requests, so the
         // field is there for all four actions.
         auto *req = Pt(m, pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY)->mutable_pbx_history_media_play();
         req->set_action(pb::PBXHistoryMediaPlayREQ::STOP);
         req->set_history_id("");
     },
     "making request - stop voicemail media with ID "},
    {"transcribe a voicemail", [](Requests &r) { return r.sip.TranscribeSIPVoicemailMedia("v-2"); },
     [](pb::KaloPresenceMessage &m) {
         // Transcribing is an action of the media message, although nothing is played. It carries
         // the id and no progress.
         auto *req = Pt(m, pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY)->mutable_pbx_history_media_play();
         req->set_action(pb::PBXHistoryMediaPlayREQ::TRANSCRIBE);
         req->set_history_id("v-2");
     },
     "making request - transcribe voicemail media with ID v-2"},
    // Contacts
    {"presence online for no duration",
     [](Requests &r) { return r.contact.UpdatePresenceStatus(KRCPresenceType(3), 0); },
     [](pb::KaloPresenceMessage &m) {
         // Presence and duration are separate fields. A duration of 0 is written, so no duration
         // given looks like zero and not like a missing field.
         auto *req = Pt(m, pb::PTRequestProto::PT_KM_IM_MYPRESENCE_UPDATE)->mutable_my_presence();
         req->set_presence(3);
         req->set_duration(0);
     },
     "making request - update presence status, presence = "},
    {"presence 7 leaves the presence out",
     [](Requests &r) { return r.contact.UpdatePresenceStatus(KRCPresenceType(7), 30); },
     [](pb::KaloPresenceMessage &m) {
         // Presence 7 is not one of those sent. The log prints it as unknown with its number, and
         // the duration still goes out.
         Pt(m, pb::PTRequestProto::PT_KM_IM_MYPRESENCE_UPDATE)->mutable_my_presence()->set_duration(30);
     },
     "presence = unknownKRCPresenceType(7), duration = 30"},
    {"update no contacts: empty message", [](Requests &r) { return r.contact.UpdateContacts({}); },
     [](pb::KaloPresenceMessage &m) { Pt(m, pb::PTRequestProto::PT_KM_IM_CONTACT_UPDATE)->mutable_contact_update(); },
     "making request - UpdateContacts : jids count =  0"},
    {"update contacts in order, empty texts included",
     [](Requests &r) {
         return r.contact.UpdateContacts({"b@x", "", "a@x"});
     },
     [](pb::KaloPresenceMessage &m) {
         // The ids keep their order and are neither sorted nor filtered, and an empty one takes
         // its place between the others. The input is out of alphabetical order so that sorting
         // would be noticed.
         auto *req = Pt(m, pb::PTRequestProto::PT_KM_IM_CONTACT_UPDATE)->mutable_contact_update();
         req->add_jid("b@x");
         req->add_jid("");
         req->add_jid("a@x");
     },
     "jids count =  3"},
    {"meet chat users without a meeting number",
     [](Requests &r) {
         return r.contact.MeetWithIMUsers({"a@x", "b@x"}, 45, "");
     },
     [](pb::KaloPresenceMessage &m) {
         // The meeting number is empty and left out, while the duration is sent as a number.
         auto *req = Pt(m, pb::PTRequestProto::PT_KM_IM_START_MEETING)->mutable_meet_im_user();
         req->add_user_jid("a@x");
         req->add_user_jid("b@x");
         req->set_duration(45);
     },
     "making request - MeetWithIMUsers : users count = 2, duration = 45, meetingNumber = "},
    {"meet chat users in a given meeting", [](Requests &r) { return r.contact.MeetWithIMUsers({}, 0, "9876543210"); },
     [](pb::KaloPresenceMessage &m) {
         // No users and a meeting number. The empty list leaves nothing on the wire, and a
         // duration of 0 is written.
         auto *req = Pt(m, pb::PTRequestProto::PT_KM_IM_START_MEETING)->mutable_meet_im_user();
         req->set_duration(0);
         req->set_meeting_number("9876543210");
     },
     nullptr},
    {"contact list with nothing given: only the sip flag",
     [](Requests &r) { return r.contact.RequestContactsDynamically(nullptr, nullptr, nullptr, "", 0, {}, nullptr); },
     [](pb::KaloPresenceMessage &m) {
         // The flag is a plain argument and so is written in any case. The pointers are null and
         // the text and the list are empty, so nothing else is present.
         Pt(m, pb::PTRequestProto::PT_KM_IM_DYNAMIC_CONTACT_LIST)->mutable_dynamic_im_list()->set_search_sip_contact(
             false);
     },
     "making request - requestContactsDynamically"},
    {"contact list with every value; the filter is not logged",
     [](Requests &r) {
         // The optional values are passed by address. The subscribe flag is 0 but given, so it
         // must be written as false.
         static const int start = 20, subscribe = 0;
         static const unsigned count = 10;
         static const uint64_t bits = 5;
         return r.contact.RequestContactsDynamically(&start, &count, &subscribe, "smith", 1, {"j1", "j2"}, &bits);
     },
     [](pb::KaloPresenceMessage &m) {
         // Each optional part is present at once, which checks that start, count and type bits are
         // not exchanged: they are 20, 10 and 5. The ids are added in list order.
         auto *req = Pt(m, pb::PTRequestProto::PT_KM_IM_DYNAMIC_CONTACT_LIST)->mutable_dynamic_im_list();
         req->set_search_filter("smith");
         req->set_start_index(20);
         req->set_contact_count(10);
         req->set_subscribe_only(false);
         req->set_search_sip_contact(true);
         req->add_subscribed_jids("j1");
         req->add_subscribed_jids("j2");
         req->set_buddy_type_bits(5);
     },
     "making request - requestContactsDynamically, start index = 20, number of contacts = 10, filter = *****, search "
     "sip contact, subscribed jid count = 2, buddy type bits = 5"},
    {"cloud contact search with an empty filter",
     [](Requests &r) {
         // The filter is given but empty. As it is passed by pointer, the field is expected
         // present and empty, and the log treats the call as a search.
         static const Pmx::CStringT<char> filter;
         return r.contact.DynamicCloudContactListReq(&filter, nullptr, 0, 50, 1);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *req = Pt(m, pb::PTRequestProto::PT_DYNAMIC_CLOUD_CONTACTS_LIST)->mutable_dynamic_cloud_contact_list();
         req->set_search_filter("");
         req->set_start_index(0);
         req->set_contact_count(50);
         req->set_is_search_sip_contact(true);
     },
     "making request - SearchDynamicCloudContacts, searchFilter:*****, startIndex:0, contactCount:50, "
     "isSearchSIPContact:true"},
    {"cloud contact folder listing",
     [](Requests &r) {
         // The same method with a folder in place of the filter. The pointer that is set decides
         // the log line, which here speaks of a list and not of a search.
         static const Pmx::CStringT<char> folder("folder-1234");
         return r.contact.DynamicCloudContactListReq(nullptr, &folder, 10, 20, 0);
     },
     [](pb::KaloPresenceMessage &m) {
         // No filter field may appear, since its pointer is null. Start, count and the flag are
         // plain arguments and are written in all three forms.
         auto *req = Pt(m, pb::PTRequestProto::PT_DYNAMIC_CLOUD_CONTACTS_LIST)->mutable_dynamic_cloud_contact_list();
         req->set_folder_id("folder-1234");
         req->set_start_index(10);
         req->set_contact_count(20);
         req->set_is_search_sip_contact(false);
     },
     "making request - RequestDynamicCloudContactsList, folderId:"},
    {"cloud contacts with neither filter nor folder",
     [](Requests &r) { return r.contact.DynamicCloudContactListReq(nullptr, nullptr, 1, 2, 0); },
     [](pb::KaloPresenceMessage &m) {
         // Without a filter and a folder the request is still valid and still sent, with the page
         // and the flag alone.
         auto *req = Pt(m, pb::PTRequestProto::PT_DYNAMIC_CLOUD_CONTACTS_LIST)->mutable_dynamic_cloud_contact_list();
         req->set_start_index(1);
         req->set_contact_count(2);
         req->set_is_search_sip_contact(false);
     },
     nullptr},
};

// Holds no state of its own: the sink, the builders and the log capture are made inside the test,
// so no row can see frames or log lines left by another.
class RequestFrameTest : public ::testing::TestWithParam<FrameCase> {};

// Runs one row: make the call, take the one frame from the sink, parse it, remove the request id
// and compare the bytes with the expected message. The log is captured around the call, so the
// row's fragment can be checked at the end.
TEST_P(RequestFrameTest, FrameCarriesExactlyTheGivenFields) {
    const FrameCase &c = GetParam();
    requesttest::RecordingRequestSink sink;
    Requests requests(&sink);
    // Created before the call so that the call's line falls inside the capture. Builders made
    // earlier are outside it.
    logging::ScopedLogCapture log;
    // These two checks stop the test at once. Without a sent frame the sink's list is empty, and
    // reading its first entry below would be undefined.
    ASSERT_TRUE(c.call(requests));
    ASSERT_EQ(sink.frames.size(), 1u);

    // Parsing the frame, rather than comparing the raw bytes from the sink, is needed to take out
    // the request id, which the expected messages do not have.
    pb::KaloPresenceMessage actual;
    ASSERT_TRUE(actual.ParseFromString(sink.frames.front()));
    std::string id;
    if (actual.has_pt_request()) {
        // Read before it is cleared, since its beginning is checked below. Clearing removes the
        // field altogether, so it leaves no empty text behind in the comparison.
        id = actual.pt_request().request_id();
        actual.mutable_pt_request()->clear_request_id();
    } else if (actual.has_meeting_request()) {
        id = actual.meeting_request().request_id();
        actual.mutable_meeting_request()->clear_request_id();
    }
    // A search from the back limited to position 0 can match only at the start, so this is a
    // prefix test. A frame in neither envelope leaves the id empty, finds nothing and fails here.
    EXPECT_EQ(id.rfind("room-1@", 0), 0u) << id;

    pb::KaloPresenceMessage expected;
    c.expected(expected);
    // Comparing serialized bytes checks presence as well as values: a field set to false or to an
    // empty text is written, an absent one is not. Comparing values through the getters would
    // treat the two alike.
    EXPECT_EQ(actual.SerializeAsString(), expected.SerializeAsString());
    // The check looks for a fragment anywhere in the captured lines, so a row can name the stable
    // part of its line.
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
}

// Makes one test per row, named after the row, so a failure points to its entry and a single row
// can be run by name.
INSTANTIATE_TEST_SUITE_P(Builders, RequestFrameTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase> &info) {
                             std::string name;
                             // Test names may contain letters, digits and underscores, so each
                             // other character is replaced. For example "hwio assign: empty
                             // status" becomes hwio_assign__empty_status. The cast avoids passing
                             // a negative value to isalnum.
                             for (const char *p = info.param.name; *p; ++p)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                             return name;
                         });

// A request the room session does not take is reported as not sent, by every builder.
TEST(RequestSendFailure, RefusedFramesAreNotReportedAsSent) {
    // The sink is told to refuse what it is handed. The whole table is then run against it, so a
    // new row is covered here without further work.
    requesttest::RecordingRequestSink sink;
    sink.refuse = true;
    Requests requests(&sink);
    // The check does not stop the loop, so one builder that reports success wrongly does not hide
    // another. The row's name is added because the rows share this line.
    for (const FrameCase &c : kFrames)
        EXPECT_FALSE(c.call(requests)) << c.name;
    // Without a session nothing is sent, and that is not an error worth a line.
    Requests unattached(nullptr);
    // Created after the loop, so the lines written by the refused calls are not among those
    // examined below.
    logging::ScopedLogCapture log;
    EXPECT_FALSE(unattached.ndi.ListPersistentNDISources());
    EXPECT_FALSE(unattached.hwio.HWIOListDevices());
    for (const auto &line : log.Lines())
        EXPECT_LT(line.level, 3) << line.text;
}

// The base's screen conversions: the wire's values pass unchanged; any other value leaves the output as it was.
TEST(RequestScreenEnums, OnlyTheWiresValuesPass) {
    // Each number is tried against both conversions. Screens accept 0, 2 and 100 here, layouts 0,
    // 2, 3, 9 and 12, so 100 passes as a screen and not as a layout, and 13 passes as neither.
    const struct {
        int core;
        bool screenPasses;
        bool layoutPasses;
    } cases[] = {{-1, false, false}, {0, true, true},   {2, true, true},    {3, false, true},
                 {9, false, true},   {12, false, true}, {13, false, false}, {100, true, false}};
    // The base class is used on its own, without a sink, because the conversions do not send
    // anything.
    const KRCRequest request;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.core);
        // The starting value is 1, a number that does not occur in the table. An output of 1
        // therefore shows that the conversion left it alone, and any other result that it wrote
        // something.
        pb::MeetingScreen screen = pb::SECOND_SCREEN;
        EXPECT_EQ(request.FromKRCMeetingScreen(static_cast<KRCMeetingScreen>(c.core), screen), c.screenPasses);
        // Checks the output as well as the return value: a conversion that reports failure after
        // changing its output would pass the line above and fail this one.
        EXPECT_EQ(static_cast<int>(screen), c.screenPasses ? c.core : 1);
        pb::ScreenLayout layout = pb::LAYOUT_SELF_VIDEO;
        EXPECT_EQ(request.FromKRCScreenLayout(static_cast<KRCScreenLayout>(c.core), layout), c.layoutPasses);
        EXPECT_EQ(static_cast<int>(layout), c.layoutPasses ? c.core : 1);
    }
}

// A problem report needs an address to send the logs to.
TEST(ProblemReportRefusal, EmptyEmailSendsNothing) {
    requesttest::RecordingRequestSink sink;
    KRCRequestRoomSetting roomSetting(&sink);
    logging::ScopedLogCapture log;
    // All other arguments are filled in, so the empty address is the one reason for the refusal.
    // The empty sink below confirms that nothing was sent before the check.
    EXPECT_FALSE(roomSetting.SendKaloRoomsProblemReport("", "s", "b", "c", 1, nullptr));
    EXPECT_TRUE(log.Contains("email is nil"));
    EXPECT_TRUE(sink.frames.empty());
}

// A battery level that is no number has no percent to report.
TEST(BatteryReportRefusal, LevelThatIsNoNumberSendsNothing) {
    requesttest::RecordingRequestSink sink;
    KRCRequestRoomSetting roomSetting(&sink);
    // A limit made of comparisons does not catch this value, because each comparison with NaN is
    // false. It has to be tested for separately, unlike the levels above 1 and below 0 in the
    // table, which are limited and sent.
    EXPECT_FALSE(roomSetting.ReportControllerBatteryLevel(std::numeric_limits<float>::quiet_NaN(), 1, 0));
    EXPECT_TRUE(sink.frames.empty());
}

// HWIO request types the controller may not send, and a configuration with another type.
TEST(HWIORequestRefusal, NothingIsSent) {
    requesttest::RecordingRequestSink sink;
    KRCRequestHWIO hwio(&sink);
    logging::ScopedLogCapture log;
    // Unknown and unsuitable numbers are refused here, with false returned and no frame. The
    // converted values inside a configuration are treated more gently: there the field is left out
    // and the frame still goes.
    for (int event : {3, 4, 6, -1}) {
        EXPECT_FALSE(hwio.HWIODeviceRequest(static_cast<KRCHWIODeviceEventType>(event), nullptr, nullptr, nullptr));
        // The space after the number ends the match, so the line for one type cannot be taken for
        // that of a longer number starting with the same digits.
        EXPECT_TRUE(log.Contains("::HWIODeviceRequest] unsupport request type = " + std::to_string(event) + " "))
            << event;
    }
    // The type is a valid one, but the record that belongs to it is missing: assigning is
    // requested while a configuration is passed. The builder must not fall back to the record it
    // happens to have.
    KRCHWIODeviceConfiguration configuration;
    EXPECT_FALSE(hwio.HWIODeviceRequest(KRCHWIODeviceEventTypeAssignDevice, &configuration, nullptr, nullptr));
    EXPECT_TRUE(sink.frames.empty());
}

} // namespace

namespace {

// A camera action or state out of range sends nothing, whatever else is given.
TEST(BYODCameraRefusal, OutOfRangeActionOrStateSendsNothing) {
    // One sink and one log capture serve all three calls. The two messages differ in their
    // wording, so the second check cannot be satisfied by the line of the first call.
    requesttest::RecordingRequestSink sink;
    KRC::KRCRequestBYOD byod(&sink);
    logging::ScopedLogCapture log;
    // The state is valid, so the action alone causes the refusal; the next call turns this round.
    // Each check is thereby tried on its own.
    EXPECT_FALSE(byod.SetBYODCameraControl(static_cast<KRC::KRCCameraControlAction>(6), KRC::KRCCameraControlStateStart));
    EXPECT_TRUE(log.Contains("Invalid camera control action!"));
    EXPECT_FALSE(byod.SetBYODCameraControl(KRC::KRCCameraControlActionUp, static_cast<KRC::KRCCameraControlState>(9)));
    EXPECT_TRUE(log.Contains("Invalid camera control type!"));
    // A volume that would be sent on its own is added to the last call. The request must still be
    // dropped as a whole, and not sent with the camera part left out.
    const int volume = 10;
    const auto negative = static_cast<KRC::KRCCameraControlAction>(-1);
    const auto start = KRC::KRCCameraControlStateStart;
    // Here -1 tests the lower end of the actions, after 6 has tested the upper one.
    EXPECT_FALSE(byod.RequestBYODMode(nullptr, nullptr, &negative, &start, nullptr, nullptr, &volume, nullptr));
    EXPECT_TRUE(sink.frames.empty());
}

} // namespace

namespace {

// A calendar item as the room lists it: every part the room reads back to find the event again.
pb::PTMeetingListItem ListedItem() {
    // Fills in nearly each kind of value the item can hold: texts, flags, numbers, repeated texts
    // and nested messages. Most values differ from the defaults, so that a part lost on the way
    // cannot go unnoticed by looking like one that was never set.
    pb::PTMeetingListItem item;
    item.set_meeting_number("111222333");
    item.set_meeting_name("Weekly planning");
    item.set_host_name("Ann");
    item.set_start_time("2026-12-17T09:00:00.000Z");
    item.set_end_time("2026-12-17T10:00:00.000Z");
    item.set_creator_name("Bo");
    item.set_creator_email("bo@example.invalid");
    // True and 2 are not the values a fresh booking carries, which are false and 0. A round trip
    // that put in defaults would fail on these two.
    item.set_is_private(true);
    item.set_scheduled_from(2);
    item.set_event_id("evt-1");
    item.set_event_change_key("ck-7");
    item.set_check_in_status("0");
    item.set_access_role("writer");
    item.add_effective_rights("read");
    // An empty entry must survive in its place. Skipping empty texts in repeated fields would
    // shorten the list.
    item.add_effective_rights("");
    pb::ThirdPartyMeeting *other = item.mutable_third_party_meeting();
    other->set_service_provider(4);
    other->set_meeting_number("9876");
    other->add_dial_numbers()->set_phone_number("+1 555 0100");
    // A dial number without any field. It adds an empty message to the list, and the list must
    // still have two entries on the way back.
    other->add_dial_numbers();
    other->set_sip_address("sip:9876@example.invalid");
    other->set_h323_address("10.0.0.9");
    other->set_join_meeting_url("https://join.example.invalid/9876");
    item.set_location("Room 4");
    item.set_item_type("occurrence");
    item.set_recurring_event_id("series-3");
    item.set_absent_times_for_recurring_meeting("2026-12-24T09:00:00.000Z");
    item.set_meeting_password("pw");
    item.set_is_host(false);
    item.set_rodoru_event_join_url("https://events.example.invalid/j");
    item.set_rodoru_event_view_url("https://events.example.invalid/v");
    item.set_meeting_domain("example.invalid");
    item.set_kalo_meeting_item_type(pb::PTMeetingListItem::KALO_MEETING_ITEM_TYPE_KE_MULTI_SESSION);
    // A name set to an empty text is present on the wire, and it has to come back present. The
    // same is checked for the name and the picture address of the scheduling user further down.
    item.mutable_lobby()->set_lobby_name("");
    item.mutable_lobby()->add_speakers("Cy");
    item.set_scheduled_by("desk");
    item.set_original_meeting_number("111000333");
    item.mutable_scheduled_by_user_info()->set_id("u-1");
    item.mutable_scheduled_by_user_info()->set_name("");
    item.mutable_scheduled_by_user_info()->set_avatar_url("");
    return item;
}

// What the room listed goes back with a check-in as it came, and an item whose origin the room did not say goes
// back saying so (-1); the attendees, which the room never lists, travel in their order, an empty one too.
TEST(MeetingListItemRequest, ListedItemGoesBackWhole) {
    // Number and event id, and nothing else. It shows which fields the round trip fills in by
    // itself.
    pb::PTMeetingListItem bare;
    bare.set_meeting_number("111222333");
    bare.set_event_id("evt-1");
    pb::PTMeetingListItem bareBack = bare;
    // These three come back although they were not listed: false, -1 and the default type. The -1
    // differs from the 0 of a booking made by the controller, so the origin not being told stays
    // visible.
    bareBack.set_is_private(false);
    bareBack.set_scheduled_from(-1);
    bareBack.set_kalo_meeting_item_type(pb::PTMeetingListItem::KALO_MEETING_ITEM_TYPE_DEFAULT);
    // One round trip: the item as listed, the attendees added to it and the item expected back.
    // Both wire items are held by value, so the cases do not depend on the variables they were
    // made from.
    struct Case {
        const char *what;
        pb::PTMeetingListItem listed;
        std::vector<const char *> attendees;
        pb::PTMeetingListItem back;
    };
    // Built from the listed item, with the attendees added as wire fields. It is the expected
    // result of adding the same three to the parsed item.
    pb::PTMeetingListItem withAttendees = ListedItem();
    for (const char *a : {"ann@example.invalid", "", "cy@example.invalid"})
        withAttendees.add_attendee(a);
    const Case cases[] = {
        {"every part the room listed", ListedItem(), {}, ListedItem()},
        {"an item the room told little of", bare, {}, bareBack},
        {"attendees added by the controller",
         ListedItem(),
         {"ann@example.invalid", "", "cy@example.invalid"},
         withAttendees},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so nothing from the item before can remain in fields the
        // parser does not touch.
        KRCMeetingItem item;
        // The item makes a full circle: the parser turns the wire form into the record, and the
        // builder turns the record back. A part that either of them forgets is missing from the
        // comparison, so a new field has to be added to both.
        KRCParser("nnMeetingList").ParsePTMeetingItem(c.listed, item);
        // Added after parsing, because the listed item has none. The third case thus shows that
        // attendees set by the controller reach the wire in the order given.
        for (const char *a : c.attendees)
            item.attendees.emplace_back(a);
        requesttest::RecordingRequestSink sink;
        Requests requests(&sink);
        ASSERT_TRUE(requests.meetingList.CheckInCalendarEvent(item));
        // Kept in a local variable because the reference on the next line points into it. Binding
        // the reference to a temporary's inner message would leave it dangling.
        const pb::KaloPresenceMessage sent = sink.Last();
        const pb::UpdateMeetingListItemREQ &update = sent.pt_request().update_meeting_list_item();
        // The old copy has to match the listed item byte by byte, including its earlier status.
        // The full item used here lists the status 0, so a check-in that changed the old copy
        // would be found.
        EXPECT_EQ(update.old().SerializeAsString(), c.back.SerializeAsString());
        // The new copy is checked for its status alone; the old copy has already shown that the
        // item is written completely.
        EXPECT_EQ(update.new_().check_in_status(), "1");
    }
}

} // namespace

namespace {

// The controller's feature list as the room reads it: member by member into the room's own field numbers (which
// are not in member order), flags as true or false, numbers as they are, two numbers only when they hold a value.
TEST(FeatureListRequest, EveryMemberGoesToItsField) {
    // The room's field of each member, in member order.
    const int kField[KRCControllerFeatureList::kCount] = {
        1,   2,   5,   4,   3,   6,   7,   8,   9,   10,  11,  14,  12,  13,  16,  15,  17,  18,  19,  20,
        21,  22,  23,  26,  24,  25,  28,  29,  27,  30,  31,  32,  33,  34,  36,  35,  37,  39,  41,  42,
        43,  40,  44,  45,  46,  47,  48,  49,  50,  38,  54,  52,  53,  55,  56,  57,  51,  59,  58,  61,
        60,  62,  63,  64,  65,  68,  66,  69,  67,  71,  72,  73,  70,  75,  74,  76,  78,  79,  80,  81,
        82,  77,  83,  84,  85,  91,  88,  89,  87,  90,  92,  93,  94,  95,  96,  97,  99,  98,  101, 100,
        102, 104, 103, 105, 107, 108, 106, 110, 109, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
    };
    // Positions of the members that are numbers; the remaining ones are flags. These are member
    // positions and not field numbers: member 4, for instance, goes to field 3.
    const std::set<int> kNumbers = {4, 54, 66, 70, 74, 78, 82, 90, 108};
    KRCControllerFeatureList list;
    // Gives each member a different value of at least 2. A flag sent without being turned into
    // true or false would show as a number above 1, and a number written to the wrong field would
    // show the value of its neighbour.
    for (size_t i = 0; i < KRCControllerFeatureList::kCount; ++i)
        list.entries[i] = static_cast<int32_t>(i) + 2;
    list.entries[5] = 0; // a flag that is off still goes, as false
    // Keyed by field number, so walking through the map gives ascending order, the order in which
    // the fields are expected in the dump.
    std::map<int, std::string> expected;
    // Member 4 is a number with the value 6 and goes to field 3, so 3 maps to the text 6. Member 3
    // is a flag with the value 5 and goes to field 4, so 4 maps to 1.
    for (size_t i = 0; i < KRCControllerFeatureList::kCount; ++i)
        expected[kField[i]] = kNumbers.count(static_cast<int>(i)) ? std::to_string(i + 2) : (i == 5 ? "0" : "1");
    // Members 54 and 74 go to fields 56 and 74. They are the two numbers that can be missing: -1
    // leaves the field out, while 0 is sent.
    const struct {
        const char *what;
        int32_t member54;
        int32_t member74;
    } cases[] = {{"both numbers set", 56, 76}, {"zero is a value", 0, 0}, {"-1 is none", -1, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        list.entries[54] = c.member54;
        list.entries[74] = c.member74;
        // Copied for each case, because the two fields may be erased from it and the next case
        // needs them again.
        std::map<int, std::string> want = expected;
        want[56] = std::to_string(c.member54);
        want[74] = std::to_string(c.member74);
        if (c.member54 == -1) want.erase(56);
        if (c.member74 == -1) want.erase(74);
        // Joins field and value pairs with spaces. With the values above, the text starts with 1:1
        // 2:1 3:6 4:1 5:1 6:0, where the last pair is the flag switched off earlier.
        std::string dump;
        for (const auto &[field, value] : want)
            dump += (dump.empty() ? "" : " ") + std::to_string(field) + ":" + value;
        pb::ControllerFeatureListInfo wire;
        // Called directly on the class without a request object, so the list is checked without
        // going through a frame.
        KRCRequestPreMeeting::SetFeatureList(&wire, list);
        // One comparison covers missing fields, additional fields and wrong values at once. The
        // dump works on the serialized bytes, so it sees what the room would receive and not what
        // the getters return.
        EXPECT_EQ(requesttest::Dump(wire.SerializeAsString()), dump);
        // Field 86 does not occur in the table above, so no member is written to it.
        EXPECT_FALSE(wire.has_feature_86());
    }
    // A null target must be accepted. There is nothing to compare; the call returning is the
    // check.
    KRCRequestPreMeeting::SetFeatureList(nullptr, list);
}

// The device description of the handshake: the three texts always (an empty one still goes), the
// address never, the companion part with all of its fields exactly when the record has one.
TEST(RequestFrame, HandshakeDeviceDescriptionCarriesTheTextsNeverTheAddress) {
    // Left as constructed. It shows that the companion part depends on the record having one, not
    // on its members having content.
    KRCCompanionDeviceInfo empty;
    KRCCompanionDeviceInfo pad;
    pad.companionItemType = 1;
    pad.deviceName = "Pad";
    pad.platformType = 2;
    const struct {
        const char *what;
        const char *model;
        Pmx::OptionalField<KRCCompanionDeviceInfo> companion;
    } cases[] = {{"no companion part", "desk", {}},
                 {"an empty model still goes", "", {}},
                 {"a companion part", "desk", pad},
                 {"an empty companion part still goes whole", "desk", empty}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KRCControllerDeviceInfo info = DeskDevice();
        // Replaces the model from DeskDevice, so that one case can have it empty. Platform and
        // system version stay as they are.
        info.model = c.model;
        // Set in each case, so that the absence of the address on the wire further down is the
        // work of the builder and not of an empty record.
        info.ipAddress = "10.0.0.5";
        info.companionDeviceInfo = c.companion;
        pb::ControllerDeviceInfo wire;
        KRCRequestPreMeeting::SetControllerDeviceInfo(&wire, info);
        EXPECT_TRUE(wire.has_platform() && wire.has_os_version() && wire.has_model());
        EXPECT_EQ(wire.platform(), "Linux");
        EXPECT_EQ(wire.os_version(), "6.1");
        EXPECT_EQ(wire.model(), c.model);
        EXPECT_FALSE(wire.has_ipaddress());
        // Stops the test if the presence is wrong, since the lines below read the companion part.
        ASSERT_EQ(wire.has_companion_device_info(), c.companion.has_value());
        // Cases without a companion part are finished here; Get below is used only when the record
        // has a value.
        if (!c.companion.has_value()) continue;
        const pb::CompanionDeviceInfo &part = wire.companion_device_info();
        // All three fields must be present even for the empty record. Comparing the values alone
        // would not show this, because an absent field reads as its default.
        EXPECT_TRUE(part.has_companion_item_type() && part.has_device_name() && part.has_platform_type());
        EXPECT_EQ(part.companion_item_type(), c.companion.Get().companionItemType);
        EXPECT_EQ(part.device_name(), c.companion.Get().deviceName.str());
        EXPECT_EQ(part.platform_type(), c.companion.Get().platformType);
    }
}

// The role goes out only for the kinds this controller may announce; the other kinds leave the field absent
// rather than sending a role the room would take for another controller.
TEST(RequestFrame, VerifyConnectAnnouncesOnlyTheRolesItMaySpeakAs) {
    // The sink is shared by all the cases, and each one looks at the frame sent last. This works
    // because each call is first checked to have been sent.
    requesttest::RecordingRequestSink sink;
    KRCRequestPreMeeting request(&sink);
    // The accepted kinds are 0, 1, 2, 4, 6, 8 and 9. They do not form a range, so the check cannot
    // be a pair of limits, and -1 and 10 are there to test both ends.
    const struct {
        int32_t workMode;
        bool announced;
    } cases[] = {{0, true}, {1, true},  {2, true}, {3, false}, {4, true},   {5, false},
                 {6, true}, {7, false}, {8, true}, {9, true},  {10, false}, {-1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.workMode);
        ASSERT_TRUE(request.VerifyConnect("room-token", KRCWorkMode(c.workMode), Pmx::CStringT<char>(), "room-1",
                                          DeskDevice(), Pmx::CStringT<char>()));
        // A named copy keeps the message alive for the reference that follows.
        const pb::KaloPresenceMessage sent = sink.Last();
        const pb::VerifyConnectREQ &verify = sent.pt_request().verify_connect();
        ASSERT_EQ(verify.has_connection_type(), c.announced);
        // An announced kind keeps its number on the wire; there is no translation as there is for
        // the login types in the next test.
        if (c.announced) EXPECT_EQ(static_cast<int>(verify.connection_type()), c.workMode);
        // Both texts were passed empty, so both fields must be absent. The token shows that the
        // rest of the request is sent even for a kind that is not announced.
        EXPECT_FALSE(verify.has_user_jid());
        EXPECT_FALSE(verify.has_hand_shake_token());
        EXPECT_EQ(verify.token(), "room-token");
    }
}

// The SDK's login types and the room's wire values are numbered differently; only the five kinds the room knows are
// written, the others leave the field out.
TEST(RequestFrame, InitConnectWritesTheRoomsLoginTypeOrNone) {
    requesttest::RecordingRequestSink sink;
    KRCRequestPreMeeting request(&sink);
    // Pairs each login type with the wire value by name, so the two sets of numbers do not have to
    // agree. A value of -1 marks the types that are expected to leave the field out.
    const struct {
        KRCLoginType login;
        int wire; // -1: absent
    } cases[] = {{KRCLoginTypeGoogle, pb::InitConnectREQ::LOGIN_TYPE_GOOGLE},
                 {KRCLoginTypeWorkEmail, pb::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL},
                 {KRCLoginTypeSSO, pb::InitConnectREQ::LOGIN_TYPE_SSO},
                 {KRCLoginTypeFacebook, pb::InitConnectREQ::LOGIN_TYPE_FACEBOOK},
                 {KRCLoginTypeApple, pb::InitConnectREQ::LOGIN_TYPE_APPLE},
                 {KRCLoginTypeNone, -1},
                 {KRCLoginTypePhone, -1},
                 {KRCLoginTypeUnknown, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.login));
        // Everything but the login type is the same in all the cases, so a difference in the frame
        // can come from that argument alone.
        ASSERT_TRUE(request.InitConnect(c.login, Pmx::CStringT<char>(), "room-token", "6.5.0.812", "6.5.0 (812)", 0,
                                        KRCDeviceCapability(), "room-1", KRCControllerFeatureList(), 1, DeskDevice()));
        const pb::KaloPresenceMessage sent = sink.Last();
        const pb::InitConnectREQ &init = sent.pt_request().init_connect();
        // Checked before the value is read: an absent enum field would return its default, which
        // could be mistaken for a login type that was sent.
        ASSERT_EQ(init.has_login_type(), c.wire >= 0);
        if (c.wire >= 0) EXPECT_EQ(static_cast<int>(init.login_type()), c.wire);
        // The second argument is empty for all eight types, and the e-mail must then be absent,
        // also for the login by work e-mail.
        EXPECT_FALSE(init.has_email());
    }
}

} // namespace

} // namespace request_frame_test
