// The line each room and device request writes when it is called: the whole text after the object and the method,
// its closing blank included, and no other line of the call's level.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "RecordingRequestSink.h"
#include "Request/KRCRequestBYOD.h"
#include "Request/KRCRequestCameraControl.h"
#include "Request/KRCRequestContact.h"
#include "Request/KRCRequestDeviceSetting.h"
#include "Request/KRCRequestHWIO.h"
#include "Request/KRCRequestHardware.h"
#include "Request/KRCRequestMeetingList.h"
#include "Request/KRCRequestNDI.h"
#include "Request/KRCRequestNetworkWBC.h"
#include "Request/KRCRequestPreMeeting.h"
#include "Request/KRCRequestRoomControl.h"
#include "Request/KRCRequestSIPCall.h"
#include "Request/KRCRequestScreenOperation.h"
#include "Request/KRCRequestVoiceCommand.h"
#include "Util/KRCMeetingItem.h"

namespace request_call_line_test {

namespace {

using namespace KRC;
using Text = Pmx::CStringT<char>;

// Holds one object of each request class the table exercises, all built on the same sink, so a
// table entry can reach whichever it needs through a single reference. The sink is passed on as a
// plain pointer and is not owned here, so whoever builds this must keep the sink alive for as long
// as requests are made.
struct Requests {
    // Members are initialised in the order they are declared below, whatever the order of this
    // list, so a new request class should be added at the same place in both.
    explicit Requests(IKRCRequestSink *sink)
        : preMeeting(sink), ndi(sink), hwio(sink), hardware(sink), screen(sink), roomControl(sink), wbc(sink),
          voice(sink), meetingList(sink), device(sink), camera(sink), byod(sink), sip(sink), contact(sink) {}
    KRCRequestPreMeeting preMeeting;
    KRCRequestNDI ndi;
    KRCRequestHWIO hwio;
    KRCRequestHardware hardware;
    KRCRequestScreenOperation screen;
    KRCRequestRoomControl roomControl;
    KRCRequestNetworkWBC wbc;
    KRCRequestVoiceCommand voice;
    KRCRequestMeetingList meetingList;
    KRCRequestDeviceSetting device;
    KRCRequestCameraControl camera;
    KRCRequestBYOD byod;
    KRCRequestSIPCall sip;
    KRCRequestContact contact;
};

// Prints a record through its own stream operator, the way the expected texts need it. Entries
// that use this pin where the record stands in the line and what surrounds it, not how the record
// itself is formatted, so a new field in the operator's output needs no change in the table.
template <typename Record> std::string DumpOf(const Record &record) {
    std::ostringstream os;
    os << record;
    return os.str();
}

// Serves as microphone, speaker and camera alike. The id has 5 characters and the name 4, which is
// where " length:5" and " length:4" in the device lines come from; changing either string means
// changing those texts.
KRCDevice Mic() {
    KRCDevice d;
    d.id = "mic-1";
    d.name = "Desk";
    return d;
}

// Built afresh for the request and again for the expected dump, so it must give the same values
// each time it is called; a counter or a clock in here would make the two sides differ.
KRCNDISource PinnedUser() {
    KRCNDISource s;
    s.type = KRCNDISourceTypeUser;
    s.sourceID = 16778241;
    s.ndiIndex = 1;
    return s;
}

// Builds settings in which only the field under test carries a real value. Entries pass -1 as the
// resolution or frame rate when their action is about something else, and those values do not show
// in the expected line.
KRCNDIUsageSettings NdiSettings(int resolution, int frameRate, int preMeeting, bool hasCount) {
    KRCNDIUsageSettings s;
    s.resolution = static_cast<KRCNDIResolution>(resolution);
    s.frameRate = static_cast<KRCNDIFrameRate>(frameRate);
    s.isNDIEnabledForPreMeeting = preMeeting;
    // The count is assigned only on request, because "not given" is a case of its own: 4 is
    // printed as "{ 4}", while an untouched count prints nothing.
    if (hasCount) s.outputCount = 4;
    return s;
}

// Fills the modality, device and channel and leaves the other fields at their defaults. The
// modality is given by number through a cast, and the whole record appears in the configure line
// through its dump.
KRCHWIODeviceConfiguration SdiOutput() {
    KRCHWIODeviceConfiguration c;
    c.modality = KRCHWIOChannelModality(2);
    c.deviceID = 3;
    c.channelID = 1;
    return c;
}

// Sets only the device id and the socket, so the remaining fields go out as default construction
// leaves them, and the expected line prints that same record.
KRCOperatePairedDeviceReq Unpair() {
    KRCOperatePairedDeviceReq req;
    req.deviceID = "phone-jid@example.invalid";
    req.socketID = 9;
    return req;
}

// Shared by the schedule, check-in and auto-release entries, whose lines differ only in the words
// before the record's dump.
KRCMeetingItem Booking() {
    KRCMeetingItem item;
    item.meetingNumber = "111222333";
    item.meetingName = "Weekly planning";
    return item;
}

// One call record for several phone entries that treat it differently: answering shows the call as
// "*****", while DTMF, merge, transfer and upgrade print its dump in square brackets.
KRCSIPCallInfo Call() {
    KRCSIPCallInfo c;
    c.callID = "call-1";
    c.peerNumber = "+1 555 0100";
    return c;
}

// Fills the controller argument of the two handshake requests. The platform does not appear in
// either expected line, so its value is free to change.
KRCControllerDeviceInfo DeskDevice() {
    KRCControllerDeviceInfo d;
    d.platform = "Linux";
    return d;
}

// One row of the table: a request to make and the line it must write. The text is a std::string
// rather than a literal because several rows compose it at run time from masked values or record
// dumps.
struct LineCase {
    const char *name;
    // Must answer true for the row to pass. A request that is expected to answer false is
    // therefore negated inside its lambda, as the login with an empty e-mail does. Taking the
    // requests as a parameter lets the table be built before any sink exists.
    std::function<bool(Requests &)> call;
    // The name written in the line, which can differ from the method the lambda calls when that
    // one goes through a shared method: ShutdownKaloRoomOS is logged as
    // RestartOrShutdownKaloRoomOS, SearchWhiteboardCamera as WhiteboardCameraRequest, and
    // ListVirtualAudioDevices as SetVirtualAudioDevice.
    const char *method;
    std::string text; // everything after "<method>] "
};

// Builds the whole table and returns it by value. The lambdas run only after this function has
// returned, so whatever they take from here has to be captured by copy; a reference to a local
// would dangle by then.
std::vector<LineCase> Cases() {
    // These become the flags of the full screen-lock entry, whose method takes pointers. Its [=]
    // capture copies them into the closure, and &on and &off there are addresses of those copies,
    // which live as long as the row does.
    const int on = 1, off = 0;
    // Passed by address like the flags, and printed as "lock time out is 300 seconds".
    const uint64_t timeout = 300;
    return {
        // the handshake and the room's login
        {"verify connect",
         [](Requests &r) {
             // Of all the arguments, only the length of the last one reaches the line: "hs" has
             // two characters, hence "size = 2". The room token, work mode and room id leave no
             // trace in it.
             return r.preMeeting.VerifyConnect(Text("room-token"), KRCWorkMode(8), Text(), Text("room-1"), DeskDevice(),
                                               Text("hs"));
         },
         "VerifyConnect", "making request - verifyConnect handShakeToken size = 2 "},
        {"init connect",
         [](Requests &r) {
             // The token is shown by length only, "room-token" giving 10, while the login type is
             // shown as a word and both versions are printed in full. The text is split over two
             // literals that the compiler joins, so the blank after "6.5.0" belongs to the
             // version.
             return r.preMeeting.InitConnect(KRCLoginTypeGoogle, Text(), Text("room-token"), Text("6.5.0.812"),
                                             Text("6.5.0 (812)"), 0, KRCDeviceCapability(), Text("room-1"),
                                             KRCControllerFeatureList(), 0, DeskDevice());
         },
         "InitConnect",
         "making request - initConnect, loginType = Google, token = 10, version = 6.5.0.812, displayVersion = 6.5.0 "
         "(812) "},
        {"login with an empty e-mail still writes its line",
         [](Requests &r) { return !r.preMeeting.KaloPresenceLogin(KRCLoginTypeSSO, Text("login-token-1"), Text()); },
         "KaloPresenceLogin",
         "making request - login SSO on KR, length = 13, roomLogicEmail = " + MaskFrontHalfForLog(std::string()) + " "},
        {"deployment code by its back half",
         [](Requests &r) { return r.preMeeting.SendDeployCode(Text("deploy-code-1234")); }, "SendDeployCode",
         "making request - send deploy code " + MaskFrontHalfForLog(std::string("deploy-code-1234")) + " "},
        {"logout", [](Requests &r) { return r.preMeeting.Logout(KRCLoginTypeGoogle); }, "Logout",
         "making request - logout "},
        {"enforce logout", [](Requests &r) { return r.preMeeting.EnforceLogout(1); }, "EnforceLogout",
         "making request - enforceLogout, logoutImmediately = 1 "},
        {"unpair a paired device", [](Requests &r) { return r.preMeeting.OperatePairedDevice(Unpair()); },
         "OperatePairedDevice", "making request - OperatePairedDevice, req = " + DumpOf(Unpair()) + " "},
        // NDI
        {"NDI resolution",
         [](Requests &r) {
             // Action 0 picks the resolution out of the settings, and value 2 is worded "1080P".
             // The frame rate of -1 is not mentioned, since the line describes only the field that
             // the action names.
             return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsAction(0), NdiSettings(2, -1, 0, false));
         },
         "SetNDIUsageSetting", "making request - NDIUsageSetting: Set Resolution to 1080P "},
        {"NDI frame rate",
         [](Requests &r) {
             // Action 1 picks the frame rate, and value 1 is worded "29.97FPS"; here it is the
             // resolution that is left at -1.
             return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsAction(1), NdiSettings(-1, 1, 0, false));
         },
         "SetNDIUsageSetting", "making request - NDIUsageSetting: Set FrameRate to 29.97FPS "},
        {"NDI before a meeting",
         [](Requests &r) {
             // Action 2 picks the pre-meeting flag, an int in the settings that the line words as
             // "true" for 1.
             return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsAction(2), NdiSettings(-1, -1, 1, false));
         },
         "SetNDIUsageSetting", "making request - NDIUsageSetting: Set Enable PreMeeting NDI to true "},
        {"NDI output count",
         [](Requests &r) {
             // Action 3 picks the output count. Its text has no blank after "NDIUsageSetting:",
             // unlike the three actions above, and the count of 4 is written with braces and an
             // inner blank as "{ 4}".
             return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsAction(3), NdiSettings(-1, -1, 0, true));
         },
         "SetNDIUsageSetting", "making request - NDIUsageSetting:Set Output Count, output count = { 4} "},
        {"NDI output count not given",
         [](Requests &r) {
             // The same action with no count set still answers true. Nothing stands where the
             // value would be, so the text ends in two blanks: the one after the equals sign and
             // the closing one.
             return r.ndi.SetNDIUsageSetting(KRCNDIUsageSettingsAction(3), NdiSettings(-1, -1, 0, false));
         },
         "SetNDIUsageSetting", "making request - NDIUsageSetting:Set Output Count, output count =  "},
        {"pin NDI", [](Requests &r) { return r.ndi.PinNDI(PinnedUser()); }, "PinNDI",
         "making request - pin NDI, ndiSource = " + DumpOf(PinnedUser()) + " "},
        {"add a persistent NDI source", [](Requests &r) { return r.ndi.AddPersistentNDISource(PinnedUser()); },
         "AddPersistentNDISource",
         "making request - add persistent NDI source, sourceInfo = " + DumpOf(PinnedUser()) + " "},
        {"remove a persistent NDI source", [](Requests &r) { return r.ndi.RemovePersistentNDISource(3); },
         "RemovePersistentNDISource", "making request - remove persistent NDI source, index = 3 "},
        {"list persistent NDI sources", [](Requests &r) { return r.ndi.ListPersistentNDISources(); },
         "ListPersistentNDISources", "making request - list persistent NDI sources "},
        // HWIO and hardware
        {"HWIO list", [](Requests &r) { return r.hwio.HWIOListDevices(); }, "HWIOListDevices",
         "making request - HWIO list devices "},
        {"HWIO configure", [](Requests &r) { return r.hwio.HWIOConfigureDevice(SdiOutput()); }, "HWIOConfigureDevice",
         "making request - HWIO configure device, configuration : " + DumpOf(SdiOutput()) + " "},
        {"ROM upgrade",
         [](Requests &r) { return r.hardware.UpgradeDeviceRom(KRCUpgradeEventTypeFirmwareUpgrade, Text("https://x")); },
         "UpgradeDeviceRom", "making request - Upgrade Device Rom firmware upgrade url length 9 "},
        {"motion sensor", [](Requests &r) { return r.hardware.SendMotionSensorEvent(Text("desk-1234")); },
         "SendMotionSensorEvent",
         "making request - Send Motion Sensor Event" + MaskBackHalfForLog(std::string("desk-1234")) + " "},
        // screens
        {"wake up", [](Requests &r) { return r.screen.WakeKaloPresenceUp(); }, "WakeKaloPresenceUp",
         "making request - wakeKaloPresenceUp "},
        {"calibration step out of range",
         [](Requests &r) { return r.screen.CalibrateScreenSequence(KRCScreenSequenceCalibrationAction(9), 1, 2, 3); },
         "CalibrateScreenSequence",
         "calibrateScreenSequence - unknown, currentScreen = 1, positionOfCurrentScreen = 2, quantityOfScreens = 3 "},
        {"restart the room computer", [](Requests &r) { return r.screen.RestartOperatingSystem(1); },
         "RestartOperatingSystem", "making request - restart operation system, restart = true "},
        {"displays off", [](Requests &r) { return r.screen.TurnScreensOn(0); }, "TurnScreensOn",
         "making request - TurnScreensOn, on = false "},
        {"shut the room OS down", [](Requests &r) { return r.screen.ShutdownKaloRoomOS(); },
         "RestartOrShutdownKaloRoomOS", "making request - shutdown kalo room OS "},
        {"screen lock with nothing given",
         [](Requests &r) {
             // A null pointer or an empty PIN means "not given" and drops its part from the line,
             // which leaves two blanks after the method's words. That differs from a pointer to 0,
             // which is a given value: in the next entry &off yields "turn Off digital
             // screensaver" and "not cancel incoming sharing". There the PIN "2468" shows only as
             // length 4.
             return r.screen.SetScreenLockStatus(nullptr, nullptr, Text(), nullptr, nullptr, nullptr, nullptr);
         },
         "SetScreenLockStatus", "making request - setScreenLockStatus  "},
        {"screen lock with everything given",
         [=](Requests &r) { return r.screen.SetScreenLockStatus(&on, &on, Text("2468"), &timeout, &off, &on, &off); },
         "SetScreenLockStatus",
         "making request - setScreenLockStatus , turn screen lock On, lock screen, newPincode length = 4, lock time "
         "out is 300 seconds, turn Off digital screensaver, skip set up PIN code, not cancel incoming sharing "},
        // room control, whiteboard camera, voice commands
        {"connect a control device", [](Requests &r) { return r.roomControl.ConnectKRCSDevice(Text("dev-1")); },
         "ConnectKRCSDevice", "making request - ConnectKRCSDevice, deviceID = dev-1 "},
        {"control a device",
         [](Requests &r) { return r.roomControl.ControlKRCSDevice(Text("d"), Text("m"), Text("p"), Text("v")); },
         "ControlKRCSDevice",
         "making request - ControlKRCSDevice, deviceID = d, methodID = m, paramID = p, value = v "},
        {"run a scene", [](Requests &r) { return r.roomControl.ExecuteKRCSScene(Text("s")); }, "ExecuteKRCSScene",
         "making request - ExecuteKRCSScene, sceneID = s "},
        {"close room controls", [](Requests &r) { return r.roomControl.OpenRoomControls(0); }, "OpenRoomControls",
         "making request - close room controls "},
        {"whiteboard camera action out of range",
         [](Requests &r) {
             // Action 8 has no wording of its own, so the line says "request type not found", yet
             // the call still answers true. Host and id are printed as they are, the account and
             // password only by length: "acc" gives 3 and "pw" gives 2.
             return r.wbc.WhiteboardCameraRequest(KRCWhiteboardCameraActionType(8), Text("h"), Text("i"), Text("acc"),
                                                  Text("pw"));
         },
         "WhiteboardCameraRequest",
         "making request - whiteboard camera request type not found, host = h, id = i, accountLength = 3, "
         "passwordLength = 2 "},
        {"whiteboard camera search", [](Requests &r) { return r.wbc.SearchWhiteboardCamera(1); },
         "WhiteboardCameraRequest",
         "making request - start search whiteboard camera, host = , id = , accountLength = 0, passwordLength = 0 "},
        {"voice commands on", [](Requests &r) { return r.voice.EnableVoiceCommand(1); }, "EnableVoiceCommand",
         "making request - EnableVoiceCommand, enable = true "},
        {"voice listening", [](Requests &r) { return r.voice.VoiceCommandStartListening(); },
         "VoiceCommandStartListening", "making request - VoiceCommandStartListening "},
        {"voice indicator",
         [](Requests &r) { return r.voice.VoiceCommandShowIndicator(Text("t"), Text("d"), 5, Text("p"), 7); },
         "VoiceCommandShowIndicator",
         "making request - VoiceCommandShowIndicator, title = t, detail = d, duration = 5, pronunciation = p, "
         "indicateId = 7 "},
        {"voice indicator without commands",
         [](Requests &r) { return r.voice.VoiceCommandShowIndicatorWithIcon(Text("t"), {}, 5); },
         "VoiceCommandShowIndicatorWithIcon",
         "making request - VoiceCommandShowIndicatorWithIcon, title = t, commands count = 0, duration = 5 "},
        {"voice indicator hidden", [](Requests &r) { return r.voice.VoiceCommandHideIndicator(); },
         "VoiceCommandHideIndicator", "making request - VoiceCommandHideIndicator "},
        // the calendar
        {"meeting list", [](Requests &r) { return r.meetingList.ListMeeting(); }, "ListMeeting",
         "making request - listMeeting "},
        {"close the upcoming-meeting alert", [](Requests &r) { return r.meetingList.CloseUpcomingMeetingAlert(); },
         "UpcomingMeetingAlert", "making request - UpcomingMeetingAlert: upcomingMeetingAlertPhaseClose "},
        {"schedule", [](Requests &r) { return r.meetingList.ScheduleCalendarEvent(Booking(), 0, 0); },
         "ScheduleCalendarEvent", "making request - scheduleCalendarEvent " + DumpOf(Booking()) + " "},
        {"check in", [](Requests &r) { return r.meetingList.CheckInCalendarEvent(Booking()); }, "CheckInCalendarEvent",
         "making request - checkInCalendarEvent " + DumpOf(Booking()) + " "},
        {"close the auto-release alert",
         [](Requests &r) { return r.meetingList.CloseAutoReleaseMeetingAlert(Booking()); },
         "CloseAutoReleaseMeetingAlert", "making request - CloseAutoReleaseMeetingAlert " + DumpOf(Booking()) + " "},
        {"transfer a meeting",
         [](Requests &r) { return r.meetingList.TransferMeeting(Text("dev-1"), Text("res"), Text("123456")); },
         "TransferMeeting",
         "making request - transferMeeting, deviceID = " + MaskFrontHalfForLog(std::string("dev-1")) +
             " resource = " + MaskFrontHalfForLog(std::string("res")) +
             " meetingNumber = " + MaskFrontHalfForLog(std::string("123456")) + " "},
        // media devices
        {"microphone volume", [](Requests &r) { return r.device.SetMicrophoneVolume(Mic(), 30.5f); },
         "SetMicrophoneVolume",
         "making request - setMicrophoneVolume, deviceId =  length:5, name =  length:4, volume = 30.5 "},
        {"speaker volume", [](Requests &r) { return r.device.SetSpeakerVolume(Mic(), 30.7f, 0); }, "SetSpeakerVolume",
         "making request - setSpeakerVolume, deviceId =  length:5, name =  length:4, volume = 30.7, persistent = 0 "},
        {"temporary microphone", [](Requests &r) { return r.device.SetTemporaryMicrophone(Mic()); },
         "SetTemporaryMicrophone", "making request - SetTemporaryMicrophone, deviceId =  length:5, name =  length:4 "},
        {"microphone test", [](Requests &r) { return r.device.TestMicrophone(Mic(), 1); }, "TestMicrophone",
         "making request -start  testMicrophone, deviceId =  length:5, name =  length:4 "},
        {"speaker level test stopped", [](Requests &r) { return r.device.TestingSpeakerVolume(Mic(), 0); },
         "TestingSpeakerVolume", "making request - stop testingSpeakerVolume, deviceId =  length:5, name =  length:4 "},
        {"camera display name of a companion room",
         [](Requests &r) { return r.device.SetCameraDisplayName(Mic(), Text("Cam"), Text("ckr-1")); },
         "SetCameraDisplayName",
         "making request - setCameraDisplayName, deviceId =  length:5, name =  length:4, displayName =  length:3, "
         "companionKRID = ***** "},
        {"camera COM id", [](Requests &r) { return r.device.SetCameraCOMId(Mic(), 4, Text()); }, "SetCameraCOMId",
         "making request - setCameraCOMId, deviceId =  length:5, name =  length:4, comID = 4 "},
        {"director camera", [](Requests &r) { return r.device.SelectDirectorCamera(Text("cam-1"), 0); },
         "SelectDirectorCamera", "making request - SelectDirectorCamera deviceId: length:5, isSelected0 "},
        {"directional audio off", [](Requests &r) { return r.device.EnableDirectionalAudio(0); },
         "EnableDirectionalAudio", "making request - disable Directional Audio. "},
        {"touch up", [](Requests &r) { return r.device.EnableTouchUpMyAppearance(1, 40); }, "EnableTouchUpMyAppearance",
         "making request - enable touch my appearance, strength:40 "},
        {"low light", [](Requests &r) { return r.device.EnableAdjustLowLight(1, 0, 40); }, "EnableAdjustLowLight",
         "making request - adjust low light 1, auto = 0, value = 40 "},
        {"echo cancellation", [](Requests &r) { return r.device.EnableAcousticEchoCancellation(0); },
         "EnableAcousticEchoCancellation", "making request - enableAcousticEchoCancellation, enable = 0 "},
        {"reverberant room", [](Requests &r) { return r.device.SetHighlyReverberantRoomOn(1); },
         "SetHighlyReverberantRoomOn", "making request - setHighlyReverberantRoom On "},
        {"noise suppression",
         [](Requests &r) { return r.device.SelectAdvancedNoiseSuppressionMode(KRCAdvancedNoiseSuppressionMode(1)); },
         "SelectAdvancedNoiseSuppressionMode", "making request - select AdvancedNoiseSuppressionMode High "},
        {"combined microphones", [](Requests &r) { return r.device.ConfirmNumberOfCombinedMicrophone(3, Mic()); },
         "ConfirmNumberOfCombinedMicrophone",
         "making request - confirmNumberOfCombinedMicrophone 3 for deviceId:  length:5 , name:  length:4 "},
        {"meeting low light", [](Requests &r) { return r.device.EnableMeetingAdjustLowLight(Text("evt-1"), 1, 1, 20); },
         "EnableMeetingAdjustLowLight",
         "making request - enable meeting adjust low light, eventID =  length:5, enable = 1, isAuto = 1, value = 20 "},
        {"meeting video settings cancelled", [](Requests &r) { return r.device.CancelMeetingVideoSettings(Text()); },
         "CancelMeetingVideoSettings", "making request - cancel meeting video settings, eventID =  "},
        {"audio checkup", [](Requests &r) { return r.device.AudioCheckup(KRCAudioCheckupCommand(0)); }, "AudioCheckup",
         "making request - audio checkup: audioCheckupCommandStart "},
        {"rename a companion room",
         [](Requests &r) { return r.device.RenameCompanionKR(Text("ckr-1"), Text("Annex")); }, "RenameCompanionKR",
         "making request - RenameCompanionKR: companionKRID = *****, aliasName = ***** "},
        // network audio
        {"virtual device list",
         [](Requests &r) {
             // The type and vendor are given as 0 and come out as words, and the maximum count of
             // 2 as a number. The device id and name are never set, so their places in the line
             // stay blank, and so does the channel name, which leaves two blanks at the end.
             KRCVirtualAudioDevice device;
             device.type = KRCVirtualAudioDeviceType(0);
             device.vendor = 0;
             device.maxSelectedCount = 2;
             return r.device.ListVirtualAudioDevices(Text("v-1"), device);
         },
         "SetVirtualAudioDevice",
         "making request - setVirtualAudioDevice, REQUEST_AVAILABLE_NETWORK_DEVICE, virtual device id = v-1, device "
         "id = , device name = , desc type = Microphone, desc vendor = Dante, desc max selected count = 2, is use "
         "dante controller = 0, channel name =  "},
        {"local device created", [](Requests &r) { return r.device.CreateLocalNetworkAudioDevice(Text("desk"), 2, 0); },
         "CreateLocalNetworkAudioDevice",
         "making request - create local network audio device: device name =  length:4, rxChannelCount = 2, "
         "txChannelCount = 0 "},
        {"local device destroyed", [](Requests &r) { return r.device.DestroyLocalNetworkAudioDevice(Text()); },
         "DestroyLocalNetworkAudioDevice", "making request - destroy local network audio device: device name =  "},
        {"user audio bound",
         [](Requests &r) {
             // The line names the channel by its id 3, the user by 1025 and the signal type by its
             // word. The channel type set here is part of the request's argument but is not
             // mentioned in the text.
             KRCLocalNetworkAudioChannelInfo channel;
             channel.channelID = 3;
             channel.channelType = KRCNetworkAudioChannelTypeTx;
             return r.device.BindUserAudioConnection(1025, channel, KRCNetworkAudioSignalTypeMono);
         },
         "BindUserAudioConnection",
         "making request - bind user audio connection, channel id: 3, user ID: 1025, signal type: AUDIO_SIGNAL_MONO "},
        {"share audio unbound",
         [](Requests &r) { return r.device.UnbindShareContentAudioConnection(KRCNetworkAudioSignalTypeStereoRight); },
         "UnbindShareContentAudioConnection",
         "making request - unbind share content audio connection, signal type: AUDIO_SIGNAL_STEREO_Right "},
        {"unbound channels listed", [](Requests &r) { return r.device.ListAllUnbindChannel(); }, "ListAllUnbindChannel",
         "making request - list all unbind channel "},
        // camera control
        {"mirror own video of a companion room",
         [](Requests &r) {
             // The method takes the device id by pointer, so it needs a named object that lasts
             // through the call. The id is printed in full, while the companion room's id appears
             // only as "*****".
             const Text id("cam-1");
             return r.camera.MirrorOwnVideo(1, KRCCameraControlTypeLocal, &id, Text("ckr-1"));
         },
         "MirrorOwnVideo", "making request - mirrorOwnVideo, mirrored = 1, deviceID = cam-1, companionKRID = ***** "},
        {"preset saved",
         [](Requests &r) { return r.camera.SetCameraPreset(2, Text("cam-1"), Text("Cam"), Text(), Text()); },
         "SetCameraPreset",
         "making request - SetCameraPreset, index = 2, deviceId = cam-1, deviceName = *****, deviceAlias = ***** "},
        {"preset named",
         [](Requests &r) {
             // The preset name, device name and companion id are masked, but the device id is not.
             // The empty alias is also written as "*****", so the mask does not tell whether a
             // value was given. An empty companion id, as in the entry before, drops that part
             // altogether.
             return r.camera.NameCameraPreset(2, Text("Door"), Text("cam-1"), Text("Cam"), Text(), Text("ckr-1"));
         },
         "NameCameraPreset",
         "making request - NameCameraPreset, index = 2, name = *****, deviceId = cam-1, deviceName = *****, "
         "deviceAlias = *****, companionKRID = ***** "},
        {"intelligent status", [](Requests &r) { return r.camera.GetCameraIntelligentStatus(Text()); },
         "GetCameraIntelligentStatus", "making request - getCameraIntelligentStatus "},
        {"smart mode of the main camera",
         [](Requests &r) { return r.camera.ChangeSmartCameraMode(KRCSmartCameraMaskGroupFocus, nullptr, Text()); },
         "ChangeSmartCameraMode",
         "making request - change smart camera mode to: group focus, device id = Main Camera "},
        {"boundary", [](Requests &r) { return r.camera.ConfigCameraBoundary(3, Text("cam-1"), -1, 0); },
         "ConfigCameraBoundary", "making request - ConfigCameraBoundary actionType:3 "},
        {"calibration", [](Requests &r) { return r.camera.DirectorCalibrate(1, KRCDirectorCalibrationInfo{}, {}); },
         "DirectorCalibrate", "making request - Calibration actionType:1 "},
        {"remote request declined",
         [](Requests &r) {
             // The 0 after the state is the answer to the remote request and is worded "decline".
             // The Up action has to be passed because the signature asks for it, but this state's
             // line leaves it out.
             return r.camera.ControlCamera(7, Text(), KRCCameraControlActionUp,
                                           KRCCameraControlStateRespondToRemoteRequest, 0, KRCCameraControlTypeRemote,
                                           Text());
         },
         "ControlCamera", "making request - controlCamera, RespondToRemoteRequest decline to 7 "},
        {"remote control asked",
         [](Requests &r) {
             // Asking for remote control has its own opening, "controlRemoteCameraFor 7", and does
             // not name the action. The companion id is not empty here, so its masked part is
             // added at the end.
             return r.camera.ControlCamera(7, Text(), KRCCameraControlActionUp,
                                           KRCCameraControlStateRequestRemoteCameraControl, 0,
                                           KRCCameraControlTypeRemote, Text("ckr-1"));
         },
         "ControlCamera",
         "making request - controlRemoteCameraFor 7, RequestRemoteCameraControl, companionKRID = ***** "},
        {"a state without a word, by the user id",
         [](Requests &r) {
             // State 4 has no word, so an empty string stands between the comma and the action and
             // leaves two blanks in "7,  Up". With an empty device id, the camera is named by the
             // user id 7.
             return r.camera.ControlCamera(7, Text(), KRCCameraControlActionUp, KRCCameraControlState(4), 0,
                                           KRCCameraControlTypeLocal, Text());
         },
         "ControlCamera", "making request - controlCameraFor 7,  Up "},
        {"pan-tilt speed",
         [](Requests &r) { return r.camera.UpdatePanTilt(50, Text(), KRCCameraControlTypeLocal, Text("ckr-1")); },
         "UpdatePanTilt",
         " making request - updatePanTiltSpeedPercentage, speed percentage = 50, control type = local, companionKRID = "
         "***** "},
        {"camera for a user",
         [](Requests &r) {
             // Device and user are both passed by address and must outlive the call. The line
             // masks the device and follows it directly with "for user 5", with no blank between
             // the mask and "for".
             const KRCDevice device = Mic();
             const int user = 5;
             return r.camera.SwitchVideoToCamera(&device, &user);
         },
         "SwitchVideoToCamera", "making request - switch camera *****for user 5 "},
        {"speaker switching", [](Requests &r) { return r.camera.EnableSpeakerSwitching(1); }, "EnableSpeakerSwitching",
         "making request - enable speaker switching "},
        {"multi camera", [](Requests &r) { return r.camera.OpenMultipleCamera(Text("cam-1"), 0, Text()); },
         "OpenMultipleCamera", "making request - close multi camera, device id = cam-1 "},
        {"companion camera", [](Requests &r) { return r.camera.EnableCompanionKRCamera(0, 1, Text()); },
         "EnableCompanionKRCamera",
         "making request - EnableCompanionKRCamera, enable = false, companionKRID = , isManuallySet = true "},
        {"boundary update", [](Requests &r) { return r.camera.UpdateBoundary(KRCSmartCameraMode{}, Text()); },
         "UpdateBoundary", "making request - UpdateBoundary,  "},
        // bring your own device
        {"BYOD activated", [](Requests &r) { return r.byod.ActiveBYODMode(1, 0); }, "ActiveBYODMode",
         "making request - activate BYOD mode:agreeToActiveBYODMode = 1, agreeToHDMI = 0 "},
        {"BYOD camera",
         [](Requests &r) { return r.byod.SetBYODCameraControl(KRCCameraControlActionUp, KRCCameraControlStateStart); },
         "SetBYODCameraControl", "making request - set BYOD camera contrl:controlAction: 0, controlState0 "},
        {"BYOD auto framing", [](Requests &r) { return r.byod.SetBYODAutoFramingOn(1); }, "SetBYODAutoFramingOn",
         "making request - set BYOD auto framing on:autoFramingOn = 1 "},
        {"BYOD microphone", [](Requests &r) { return r.byod.SetBYODMicroPhoneMuted(0); }, "SetBYODMicroPhoneMuted",
         "making request - set BYOD micro phone muted: muted = 0 "},
        {"BYOD volume", [](Requests &r) { return r.byod.SetBYODSpeakerVolume(-5); }, "SetBYODSpeakerVolume",
         "making request - set BYOD speaker volume: volume = -5 "},
        {"BYOD left", [](Requests &r) { return r.byod.EnterOrExitBYODMode(0); }, "EnterOrExitBYODMode",
         "making request - exit BYOD mode "},
        {"BYOD emergency call", [](Requests &r) { return r.byod.MakeEmergencyCallInBYODMode(); },
         "MakeEmergencyCallInBYODMode", "making request - make emergency call in byod mode "},
        // the room's phone
        {"unknown call action",
         [](Requests &r) {
             // An action number without a word is written with its value, as
             // "unknownSIPCallResponseCallAction(57)", and the request still goes out and answers
             // true. The call is masked here.
             return r.sip.AnswerIncomingSIPCall(Call(),
                                                us::kalo::kalopresence::SIPCallReq::SIPCallResponseCallAction(57));
         },
         "AnswerIncomingSIPCall", "making request - unknownSIPCallResponseCallAction(57) SIP call ***** "},
        {"call audio", [](Requests &r) { return r.sip.MuteSIPCallAudio(0); }, "MuteSIPCallAudio",
         "making request - unmute SIP call audio "},
        {"DTMF", [](Requests &r) { return r.sip.SendDTMFToSIPCall(Text("#12"), Call()); }, "SendDTMFToSIPCall",
         "making request - send DTMF key ***** to SIP call [" + DumpOf(Call()) + "] "},
        {"merge", [](Requests &r) { return r.sip.MergeSIPCall(Call(), Call()); }, "MergeSIPCall",
         "making request - merge src sip call [" + DumpOf(Call()) + "] to dst sip call [" + DumpOf(Call()) + "] "},
        {"cancel transfer", [](Requests &r) { return r.sip.CancelTransfer(Call()); }, "CancelTransfer",
         "making request - cancel transfer SIP call [" + DumpOf(Call()) + "] "},
        {"upgrade to a meeting", [](Requests &r) { return r.sip.UpgradeSIPCallToMeeting(Call(), 0, 0); },
         "UpgradeSIPCallToMeeting",
         "making request - upgrade SIP call [" + DumpOf(Call()) + "] to meeting, leave inprogress meeting "},
        {"pickup", [](Requests &r) { return r.sip.PickupSIPLineCallInfo(KRCSIPLineCallInfo()); },
         "PickupSIPLineCallInfo", "making request - pickup line call id: ***** "},
        {"caller id", [](Requests &r) { return r.sip.ChooseSIPLineCallerID(KRCSIPLineCallerID()); },
         "ChooseSIPLineCallerID", "making request - choose line caller id: ***** "},
        {"location permission", [](Requests &r) { return r.sip.SetLocationPermissionEnable(1); },
         "SetLocationPermissionEnable", "making request - set location permission : enalbe "},
        {"more cloud history", [](Requests &r) { return r.sip.MoreSIPCloudHistorys(-1); }, "MoreSIPCloudHistorys",
         "making request - more cloud history before time -1 "},
        {"voicemail removed", [](Requests &r) { return r.sip.RemoveSIPVoicemail(Text("vm-1")); }, "RemoveSIPVoicemail",
         "making request - remove voicemail with ID vm-1 "},
        {"missed cleared", [](Requests &r) { return r.sip.ClearMissedSIPCloudHistorys(); },
         "ClearMissedSIPCloudHistorys", "making request - clear missed cloud history "},
        {"voicemail played", [](Requests &r) { return r.sip.PlaySIPVoicemailMedia(Text("vm-1"), 12); },
         "PlaySIPVoicemailMedia", "making request - play voicemail media with ID: vm-1, progress: 12 "},
        {"voicemail transcribed", [](Requests &r) { return r.sip.TranscribeSIPVoicemailMedia(Text("vm-1")); },
         "TranscribeSIPVoicemailMedia", "making request - transcribe voicemail media with ID vm-1 "},
        // the room's directory and chat presence
        {"presence", [](Requests &r) { return r.contact.UpdatePresenceStatus(KRCPresenceTypeOnline, 30); },
         "UpdatePresenceStatus", "making request - update presence status, presence = online, duration = 30 "},
        {"contact updates",
         [](Requests &r) {
             // Two ids are passed and the line gives only their number, so neither address shows
             // up in it. The two blanks before the 2 are part of the text.
             return r.contact.UpdateContacts({Text("a@x"), Text("b@x")});
         },
         "UpdateContacts", "making request - UpdateContacts : jids count =  2 "},
        {"meet chat users", [](Requests &r) { return r.contact.MeetWithIMUsers({Text("a@x")}, 40, Text("123456")); },
         "MeetWithIMUsers",
         "making request - MeetWithIMUsers : users count = 1, duration = 40, meetingNumber = ...456 "},
        {"page the contacts, nothing given",
         [](Requests &r) {
             // With null pointers, an empty filter, no SIP search and no ids, each optional part
             // falls away and only the opening words and the closing blank are left.
             return r.contact.RequestContactsDynamically(nullptr, nullptr, nullptr, Text(), 0, {}, nullptr);
         },
         "RequestContactsDynamically", "making request - requestContactsDynamically "},
        {"page the contacts",
         [](Requests &r) {
             // Named locals give the method something to point at. Each argument that is given
             // adds its own part, in a fixed order: start 50, count 25, "subscribe only" for 1,
             // the masked filter, the SIP search, the number of ids and the buddy bits 6.
             const int start = 50, subscribe = 1;
             const unsigned count = 25;
             const uint64_t buddies = 6;
             return r.contact.RequestContactsDynamically(&start, &count, &subscribe, Text("ann"), 1, {Text("a@x")},
                                                         &buddies);
         },
         "RequestContactsDynamically",
         "making request - requestContactsDynamically, start index = 50, number of contacts = 25, subscribe only, "
         "filter = *****, search sip contact, subscribed jid count = 1, buddy type bits = 6 "},
        {"search the cloud contacts",
         [](Requests &r) {
             // Which pointer is set decides the wording: a filter without a folder is logged as a
             // search, with the filter masked. Start index 0 and count 20 are printed as they are.
             const Text filter("ann");
             return r.contact.DynamicCloudContactListReq(&filter, nullptr, 0, 20, 1);
         },
         "DynamicCloudContactListReq",
         "making request - SearchDynamicCloudContacts, searchFilter:*****, startIndex:0, contactCount:20, "
         "isSearchSIPContact:true "},
        {"list a cloud contact folder",
         [](Requests &r) {
             // A folder without a filter is logged as a list request instead. The folder id is cut
             // to its first four characters, so "folder42" becomes "fold...", and the SIP flag 0
             // is worded "false".
             const Text folder("folder42");
             return r.contact.DynamicCloudContactListReq(nullptr, &folder, 20, 20, 0);
         },
         "DynamicCloudContactListReq",
         "making request - RequestDynamicCloudContactsList, folderId:fold..., startIndex:20, contactCount:20, "
         "isSearchSIPContact:false "},
    };
}

// Lowers the minimum log level around each test and puts it back afterwards. The level is shared
// by the whole process, so a test that left it changed would alter what later tests capture.
class RequestCallLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old level has to be read before the new one is set, or TearDown would put back 1.
        m_oldLevel = logging::GetMinLogLevel();
        // A minimum of 1 lets the level-2 call lines through. It also lets level-1 lines through,
        // so the tests pick out level 2 themselves.
        logging::SetMinLogLevel(1);
    }
    // GoogleTest runs this even when a fatal assertion has ended the test body early, so the level
    // is restored on failure too.
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

private:
    int m_oldLevel = 0;
};

// One level-2 line per call, the whole of it: "KRCSDK: [<address>::<method>] " and the call's text, which ends with
// the closing blank.
TEST_F(RequestCallLineTest, CallLineIsTheWholeText) {
    // The table returned by Cases() is a temporary that the range-based loop keeps alive until its
    // end, so the closures and the copies they hold stay valid in each round.
    for (const LineCase &c : Cases()) {
        // Names the row in failure messages, since the assertions below are the same for all rows
        // and would not tell them apart.
        SCOPED_TRACE(c.name);
        // A new sink for each row keeps its recorded frames and settings apart from the others. By
        // default it accepts what it is given and answers 1, which the requests turn into true.
        // Declared before the requests, it is also destroyed after them.
        requesttest::RecordingRequestSink sink;
        Requests requests(&sink);
        // Capturing starts only once the request objects exist, so anything written while they are
        // built is not counted against the call.
        logging::ScopedLogCapture log;
        EXPECT_TRUE(c.call(requests));
        std::vector<std::string> lines;
        // Lines of other levels are ignored: a call may write more at another level without
        // failing here, but a second line at level 2 fails the count below.
        for (const auto &line : log.Lines())
            if (line.level == 2) lines.push_back(line.text);
        // Being fatal, this protects lines[0] when nothing was written. It also leaves the whole
        // test, so the rows after a failing one are not run.
        ASSERT_EQ(lines.size(), 1u);
        // For the meeting list this gives "::ListMeeting] making request - listMeeting ". The
        // leading "::" makes the method name match from its first letter, so
        // "UpcomingMeetingAlert" is not satisfied by a line that says "CloseUpcomingMeetingAlert".
        const std::string tail = std::string("::") + c.method + "] " + c.text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The address changes from run to run, so no more than its "0x" is fixed.
        EXPECT_EQ(lines[0].rfind("KRCSDK: [0x", 0), 0u) << lines[0];
        // Without this, a line shorter than the expected tail would make the unsigned subtraction
        // below wrap around, and substr would throw instead of giving a readable failure.
        ASSERT_GE(lines[0].size(), tail.size()) << lines[0];
        EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail);
        // The first "] " in the line must be the one that closes the header, directly before the
        // text, so no other bracketed part may come earlier. For "making request - listMeeting ",
        // 29 characters long, it has to start 31 characters from the end. Texts with brackets of
        // their own, such as the merge line, still pass because theirs come later.
        EXPECT_EQ(lines[0].find("] "), lines[0].size() - c.text.size() - 2) << lines[0];
    }
}

// A call out with a caller id writes a second line of its own, the number and name masked in both.
TEST_F(RequestCallLineTest, CallOutWithACallerIdWritesTwoLines) {
    requesttest::RecordingRequestSink sink;
    KRCRequestSIPCall sip(&sink);
    // Only the name is set. The number keeps its default and is still expected as "*****" in the
    // second line, so a missing number looks the same as a given one.
    KRCSIPCallerID caller;
    caller.name = "Front desk";
    logging::ScopedLogCapture log;
    // Passing a filled optional is what brings the second line. The number dialled here must
    // appear only as the mask in the first.
    ASSERT_TRUE(sip.CallSIP(Text("+1 555 0199"), Pmx::OptionalField<KRCSIPCallerID>(caller)));
    std::vector<std::string> lines;
    for (const auto &line : log.Lines())
        if (line.level == 2) lines.push_back(line.text);
    // Fatal because both lines are indexed below.
    ASSERT_EQ(lines.size(), 2u);
    // The order counts: the call out comes first and the caller's details second. Both carry the
    // method name CallSIP, and only the end of each line is compared, since the address in front
    // varies.
    const std::string first = "::CallSIP] making request - SIP call out ***** ";
    const std::string second = "::CallSIP] caller name = *****, caller number = ***** ";
    EXPECT_EQ(lines[0].substr(lines[0].size() - first.size()), first);
    EXPECT_EQ(lines[1].substr(lines[1].size() - second.size()), second);
    // The suffix checks cover just the end of each line, so here the whole of it is searched for a
    // piece of the dialled number and for the caller's name in plain text.
    for (const std::string &line : lines) {
        EXPECT_EQ(line.find("555"), std::string::npos) << line;
        EXPECT_EQ(line.find("Front desk"), std::string::npos) << line;
    }
}

} // namespace

} // namespace request_call_line_test
