// Device-control messages in, posted records out: volume answers and commands, device tests, the
// audio checkup, the microphone mute state and the COM-port devices; with absent required fields,
// partial messages and out-of-range values.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCDeviceTestRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace device_control_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// The watch in Posted and the manager in the test both take this id. They have to agree, or the
// watch would listen to a different room than the one the parser posts for.
constexpr const char *kRoom = "room-device-control";

// Everything posted on "nnDeviceSetting" of the room: event names and kinds, and each payload
// kept by its type.
struct Posted {
    // The lambda captures this, so a Posted has to stay where it was built: a copy or a move would
    // leave the callback writing into the old object. Every message is offered to all nine payload
    // vectors, and Keep lets through only those whose type fits. The event string is recorded
    // first and unconditionally, so a post whose payload fits no vector still shows up in the
    // event list.
    parsertest::ChannelWatch watch{kRoom, "nnDeviceSetting", [this](const KRCMessage &message) {
                const KRCMessage *m = &message;
                // The kind is appended as a number, for example "KRCPtEventSetDevice/2". In the
                // cases below 1 goes with a request, 2 with a response and 3 with a notification,
                // so one event name can be told apart by direction.
                events.push_back(m->eventName + "/" + std::to_string(m->messageType));
                Keep(m, setDeviceRes);
                Keep(m, setMediaReq);
                Keep(m, speakerRes);
                Keep(m, speakerNot);
                Keep(m, ints);
                Keep(m, recording);
                Keep(m, checkup);
                Keep(m, devices);
                Keep(m, volume);
            }};
    // A null result from RoomMessagePayload means the message does not carry a T, and the vector
    // is left alone. Otherwise the payload is copied, so the checks can read it after the message
    // itself is gone.
    template <typename T> static void Keep(const KRCMessage *m, std::vector<T> &into) {
        if (const T *p = RoomMessagePayload<T>(m)) into.push_back(*p);
    }
    std::vector<std::string> events;
    std::vector<KRCSetDeviceRes> setDeviceRes;
    std::vector<KRCSetMediaReq> setMediaReq;
    std::vector<KRCTestSpeakerRes> speakerRes;
    std::vector<KRCTestSpeakerNot> speakerNot;
    // Shared by two events that both post a bare int: the microphone level and the mute state. The
    // value alone does not say which one arrived; the event name does.
    std::vector<int> ints;
    std::vector<KRCMicRecordTestStatus> recording;
    std::vector<KRCAudioCheckupInfo> checkup;
    std::vector<std::vector<KRCDevice>> devices;
    std::vector<KRCUpdateDeviceVolumeNot> volume;
};

// The operation, device and volume sit in the echoed request inside the answer, not in the answer
// itself; only the result is in common_res. The cases start from this complete message and clear
// one part at a time. Operation 0 is the one converted to a record, while 1 stands for a selection
// and is passed over.
pb::PTResponseProto VolumeAnswer(int deviceType, int volume, int operation = 0) {
    pb::PTResponseProto r;
    r.set_type(pb::PTRequestProto::PT_SET_DEVICE);
    r.mutable_common_res()->set_result(0);
    auto *echo = r.mutable_pt_request_data();
    echo->set_request_id("room@1");
    auto *s = echo->mutable_set_media()->mutable_setting();
    s->set_operation_type(static_cast<pb::MediaDeviceSetting::OperationType>(operation));
    s->set_device_type(static_cast<pb::MediaDeviceSetting::DeviceType>(deviceType));
    s->set_volume(volume);
    s->set_device_id("spk-1");
    return r;
}

// Fills in what the command case reads back and leaves the alias and display names unset, so that
// case can also show how missing optional names arrive.
pb::PTRequestProto SetDeviceCommand() {
    pb::PTRequestProto r;
    r.set_type(pb::PTRequestProto::PT_SET_DEVICE);
    auto *s = r.mutable_set_media()->mutable_setting();
    s->set_companion_kr_id("comp-1");
    s->set_device_type(pb::MediaDeviceSetting::CAMERA);
    s->set_operation_type(pb::MediaDeviceSetting::SELECT_DEVICE);
    s->set_device_id("cam-1");
    s->set_device_name("Front");
    s->set_ptz_com_id(3);
    return r;
}

// One response message serves the tests of several device types: 0 is a microphone, 1 a speaker, 2
// a camera. The result is 7, not 0, which shows that a speaker record is posted with the result
// passed through whatever it is.
pb::PTResponseProto SpeakerAnswer(int deviceType, bool withStop) {
    pb::PTResponseProto r;
    r.set_type(pb::PTRequestProto::PT_TEST_SPEAKER);
    auto *t = r.mutable_test_device_res();
    t->set_result(7);
    t->set_device_type(deviceType);
    t->set_sample_duration(2.5f);
    // Without withStop the field stays unset, which differs from setting it to false: the parser
    // reports an unset flag as absent and returns false.
    if (withStop) t->set_is_stop(true);
    return r;
}

// Sets the type and no body. Cases add the body they need, and the last case feeds the bare note
// to show that the body is required.
pb::PTNotificationProto Note(pb::PTRequestProto::PtEvent event) {
    pb::PTNotificationProto n;
    n.set_type(event);
    return n;
}

pb::PTNotificationProto Checkup(int status, bool canRestart, int countdown) {
    auto n = Note(pb::PTRequestProto::PT_AUDIO_CHECKUP);
    auto *c = n.mutable_audio_checkup_status();
    // The cast lets a case pass a number outside the enum. Status 9 is still posted, but with
    // status 0 in the record and no checkup line in the log.
    c->set_status(static_cast<pb::AudioCheckupNOT::AudioCheckupStatus>(status));
    c->set_can_restart_os(canRestart);
    // A negative countdown means the field is left unset. The record then shows an auxiliaryValue
    // of -1.
    if (countdown >= 0) c->set_countdown_seconds(countdown);
    c->set_progress(40);
    return n;
}

// One row of the table. Return value and posts are judged separately, because the parser may
// return true and post nothing, for instance when a message is valid but of no interest. In the
// rows that expect false, nothing is posted.
struct Case {
    const char *name;
    std::function<bool(KRCParserManager &)> feed;
    bool returns;
    std::vector<std::string> events; // name/kind of each post
    // May be null when the event list says enough. It runs only if the number of posts is as
    // expected and not zero, so a check paired with an empty event list would never run.
    std::function<void(const Posted &)> check;
    // Null in this field or the next skips that log test.
    const char *logLine;    // must appear
    const char *absentLine; // must not appear
};

bool Feed(KRCParserManager &m, const pb::PTNotificationProto &n) { return m.ParsePTNotificationProto(n); }

// Rows do not depend on one another, since each runs with its own manager, watch and log capture.
// Many come in pairs that differ by a single field, to pin down which absence is an error and
// which is tolerated.
const Case kCases[] = {
    {"volume answer for a camera keeps device type 0",
     [](KRCParserManager &m) { return m.ParsePTResponseProto(VolumeAnswer(2, 35)); }, true,
     {"KRCPtEventSetDevice/2"},
     [](const Posted &p) {
         // The answer carried type 2, yet the record holds 0; the speaker row below shows type 1
         // coming through. The volume of 35 is kept all the same.
         EXPECT_EQ(p.setDeviceRes[0].deviceType, 0);
         EXPECT_FLOAT_EQ(p.setDeviceRes[0].volume, 35.0f);
         EXPECT_EQ(p.setDeviceRes[0].requestID, "room@1");
         EXPECT_EQ(p.setDeviceRes[0].deviceID, "spk-1");
         EXPECT_EQ(p.setDeviceRes[0].eventType, 9);
     },
     nullptr, nullptr},
    {"volume answer for a speaker",
     [](KRCParserManager &m) { return m.ParsePTResponseProto(VolumeAnswer(1, 60)); }, true,
     {"KRCPtEventSetDevice/2"}, [](const Posted &p) { EXPECT_EQ(p.setDeviceRes[0].deviceType, 1); }, nullptr,
     nullptr},
    {"answer to a selection is not converted, silently",
     [](KRCParserManager &m) { return m.ParsePTResponseProto(VolumeAnswer(1, 60, 1)); }, false, {}, nullptr,
     nullptr, " is absent"},
    {"answer without the echoed request posts nothing",
     [](KRCParserManager &m) {
         auto r = VolumeAnswer(1, 60);
         // Without the echo there is no operation or device to report. That counts as handled: the
         // parser returns true, whereas a missing common result in the next row makes it return
         // false.
         r.clear_pt_request_data();
         return m.ParsePTResponseProto(r);
     },
     true, {}, nullptr, nullptr, nullptr},
    {"answer without its common result",
     [](KRCParserManager &m) {
         auto r = VolumeAnswer(1, 60);
         r.clear_common_res();
         return m.ParsePTResponseProto(r);
     },
     false, {}, nullptr, "commonResponse is absent", nullptr},
    {"answer without the volume",
     [](KRCParserManager &m) {
         auto r = VolumeAnswer(1, 60);
         // The operation is still 0, so the answer is taken for a volume change and the volume
         // becomes required.
         r.mutable_pt_request_data()->mutable_set_media()->mutable_setting()->clear_volume();
         return m.ParsePTResponseProto(r);
     },
     false, {}, nullptr, "volume is absent", nullptr},
    {"device command from the room, ids masked in the log",
     [](KRCParserManager &m) { return m.ParsePTRequestProto(SetDeviceCommand()); }, true,
     {"KRCPtEventSetDevice/1"},
     [](const Posted &p) {
         const KRCMediaDeviceSetting &s = p.setMediaReq[0].mediaDeviceSetting;
         EXPECT_EQ(s.companionKRID, "comp-1");
         // CAMERA arrives as 2 and SELECT_DEVICE as 1 in the record's own fields.
         EXPECT_EQ(s.deviceType, 2);
         EXPECT_EQ(s.operationType, 1);
         EXPECT_EQ(s.deviceID, "cam-1");
         EXPECT_EQ(s.ptzComId.value(), 3);
         // Names left unset in the message stay empty optionals and are not turned into empty
         // strings.
         EXPECT_FALSE(s.deviceAliasName.has_value());
         EXPECT_FALSE(s.deviceDisplayName.has_value());
     },
     "parse SetDeviceReq Done, SetDeviceReq = ", "cam-1"},
    {"device command without a companion room id",
     [](KRCParserManager &m) {
         auto r = SetDeviceCommand();
         r.mutable_set_media()->mutable_setting()->clear_companion_kr_id();
         return m.ParsePTRequestProto(r);
     },
     false, {}, nullptr, "companion_kr_id is absent", nullptr},
    {"microphone test answer is only logged",
     [](KRCParserManager &m) { return m.ParsePTResponseProto(SpeakerAnswer(0, true)); }, true, {}, nullptr,
     "testMicrophoneResponse, result = 7", nullptr},
    {"speaker test answer without the stop flag",
     [](KRCParserManager &m) { return m.ParsePTResponseProto(SpeakerAnswer(1, false)); }, false, {}, nullptr,
     "isStop is absent", nullptr},
    {"speaker test answer",
     [](KRCParserManager &m) { return m.ParsePTResponseProto(SpeakerAnswer(1, true)); }, true,
     {"KRCPtEventSpeakerTesting/2"},
     [](const Posted &p) {
         EXPECT_FLOAT_EQ(p.speakerRes[0].duration, 2.5f);
         EXPECT_TRUE(p.speakerRes[0].stopped);
         EXPECT_EQ(p.speakerRes[0].result, 7);
     },
     "testSpeakerResponse, result = 7, duration = 2.5, stopped = 1", nullptr},
    {"speaker test answer for a camera: nothing",
     [](KRCParserManager &m) { return m.ParsePTResponseProto(SpeakerAnswer(2, true)); }, true, {}, nullptr, nullptr,
     "testSpeakerResponse"},
    {"speaker test progress, ended",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_TEST_SPEAKER);
         n.mutable_test_spk()->set_volume(12);
         n.mutable_test_spk()->set_is_ended(true);
         return Feed(m, n);
     },
     true, {"KRCPtEventSpeakerTesting/3"},
     [](const Posted &p) {
         EXPECT_EQ(p.speakerNot[0].volume, 12);
         EXPECT_TRUE(p.speakerNot[0].isEnded);
     },
     "speaker testing is over", nullptr},
    {"speaker test progress without the end flag",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_TEST_SPEAKER);
         // A volume alone is not enough: the end flag has to be present even while the test goes
         // on.
         n.mutable_test_spk()->set_volume(12);
         return Feed(m, n);
     },
     false, {}, nullptr, "isEnded is absent", nullptr},
    {"microphone level",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_TEST_MICROPHONE);
         n.mutable_test_mic_vol()->set_volume(33);
         return Feed(m, n);
     },
     true, {"KRCPtEventMicrophoneTesting/3"}, [](const Posted &p) { EXPECT_EQ(p.ints[0], 33); },
     "parsing microphoneTestingNotification, volume = 33", nullptr},
    {"microphone level message empty",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_TEST_MICROPHONE);
         // Calling the mutable accessor is enough to make the submessage present, though empty.
         // The failure is therefore about the volume field and not about a missing message.
         n.mutable_test_mic_vol();
         return Feed(m, n);
     },
     false, {}, nullptr, "volume is absent", nullptr},
    {"recording status: room records, controller plays",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_TEST_MIC_RECORDING);
         // The status is told from the room's side and the record from the controller's, so the
         // two are swapped: 2, the room recording, becomes Playing here, and 3, the room playing,
         // becomes Recording in the next row.
         n.mutable_test_mic()->set_status(static_cast<pb::PTTestMicNOT::TestMicStatus>(2));
         return Feed(m, n);
     },
     true, {"KRCPtEventTestMicRecording/3"},
     [](const Posted &p) { EXPECT_EQ(p.recording[0], KRCMicRecordTestStatusPlaying); },
     "MicRecordTestStatus = micRecordTestStatusPlaying", nullptr},
    {"recording status: room plays, controller records",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_TEST_MIC_RECORDING);
         n.mutable_test_mic()->set_status(static_cast<pb::PTTestMicNOT::TestMicStatus>(3));
         return Feed(m, n);
     },
     true, {"KRCPtEventTestMicRecording/3"},
     [](const Posted &p) { EXPECT_EQ(p.recording[0], KRCMicRecordTestStatusRecording); }, nullptr, nullptr},
    {"recording status unspecified is none",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_TEST_MIC_RECORDING);
         // Set explicitly, so the field is present with value 0. It is posted as None rather than
         // dropped.
         n.mutable_test_mic()->set_status(static_cast<pb::PTTestMicNOT::TestMicStatus>(0));
         return Feed(m, n);
     },
     true, {"KRCPtEventTestMicRecording/3"},
     [](const Posted &p) { EXPECT_EQ(p.recording[0], KRCMicRecordTestStatusNone); }, nullptr, nullptr},
    {"checkup failed, restartable, no countdown",
     [](KRCParserManager &m) { return Feed(m, Checkup(5, true, -1)); }, true, {"KRCPtEventAudioCheckup/3"},
     [](const Posted &p) {
         // Traced from Checkup(5, true, -1): status and restart flag are copied, the unset
         // countdown gives -1, and the log has no "restart in" text because there are no seconds
         // to name.
         EXPECT_EQ(p.checkup[0].status, 5);
         EXPECT_TRUE(p.checkup[0].canRestart);
         EXPECT_EQ(p.checkup[0].auxiliaryValue, -1);
         EXPECT_EQ(p.checkup[0].progress, 40);
     },
     "parsing audio checkup notification, checkup failed ", "restart in"},
    {"checkup succeeded, closing",
     [](KRCParserManager &m) { return Feed(m, Checkup(4, false, 3)); }, true, {"KRCPtEventAudioCheckup/3"}, nullptr,
     "parsing audio checkup notification, checkup succeeded, close in 3 seconds", nullptr},
    {"checkup failed, not restartable",
     [](KRCParserManager &m) { return Feed(m, Checkup(5, false, 3)); }, true, {"KRCPtEventAudioCheckup/3"}, nullptr,
     "checkup failed, can't restart KR system", nullptr},
    {"checkup status out of range keeps status 0 and writes no status line",
     [](KRCParserManager &m) { return Feed(m, Checkup(9, false, -1)); }, true, {"KRCPtEventAudioCheckup/3"},
     [](const Posted &p) { EXPECT_EQ(p.checkup[0].status, 0); }, nullptr, "parsing audio checkup notification"},
    {"checkup without a status",
     [](KRCParserManager &m) {
         auto n = Checkup(1, false, -1);
         // Everything else in the message stays filled in, so the missing status alone makes the
         // parse fail. Compare status 9 above, which is present and therefore accepted.
         n.mutable_audio_checkup_status()->clear_status();
         return Feed(m, n);
     },
     false, {}, nullptr, "status is absent", nullptr},
    {"microphone unmuted",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_PERIPHERAL_STATUS);
         // An explicit false is a real state and is posted as 0. The next row leaves the flag
         // unset, and then nothing is posted.
         n.mutable_peripheral_status()->mutable_info()->set_is_microphone_muted(false);
         return Feed(m, n);
     },
     true, {"KRCPtEventPeripheralStatusChanged/3"}, [](const Posted &p) { EXPECT_EQ(p.ints[0], 0); },
     "current selected microphone is unmuted", nullptr},
    {"mute state absent posts nothing",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_PERIPHERAL_STATUS);
         // The info is present but its flag is not: the parser returns true without a post. One
         // level up, in the row after this, a missing info makes it return false.
         n.mutable_peripheral_status()->mutable_info();
         return Feed(m, n);
     },
     true, {}, nullptr, nullptr, nullptr},
    {"mute state without its info",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_PERIPHERAL_STATUS);
         n.mutable_peripheral_status();
         return Feed(m, n);
     },
     false, {}, nullptr, "info is absent", nullptr},
    {"COM devices: an item without its port is dropped, names masked",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_COM_DEVICE_LIST);
         auto *list = n.mutable_com_device_list()->mutable_com_device_list();
         auto *a = list->add_com_devices();
         a->set_com_id(4);
         a->set_friendly_name("Camera serial");
         // This second item has a name but no port. It is left out while the first one is kept, so
         // one incomplete item does not spoil the list.
         list->add_com_devices()->set_friendly_name("no port");
         return Feed(m, n);
     },
     true, {"KRCPtEventCOMDeviceList/3"},
     [](const Posted &p) {
         // ASSERT and not EXPECT, because the lines below index the first device and must not run
         // on an empty list. The numeric port 4 becomes the text id "4".
         ASSERT_EQ(p.devices[0].size(), 1u);
         EXPECT_EQ(p.devices[0][0].id, "4");
         EXPECT_EQ(p.devices[0][0].name, "Camera serial");
     },
     "COM device list count = 1", "Camera serial"},
    {"COM devices all without ports: empty list posted",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_COM_DEVICE_LIST);
         // The only item has no port, so the list ends up empty, and it is posted even so: devices
         // holds one entry, an empty vector.
         n.mutable_com_device_list()->mutable_com_device_list()->add_com_devices();
         return Feed(m, n);
     },
     true, {"KRCPtEventCOMDeviceList/3"}, [](const Posted &p) { EXPECT_TRUE(p.devices[0].empty()); },
     "COM device list count = 0", nullptr},
    {"COM notification without its list",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_COM_DEVICE_LIST);
         n.mutable_com_device_list();
         return Feed(m, n);
     },
     false, {}, nullptr, "com_device_list is absent", nullptr},
    {"speaker volume changed at the room",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_UPDATE_DEVICE_VOLUME);
         n.mutable_device_volume()->set_device_type(1);
         // The volume reaches both the record and the log as given, 0.5, with no scaling.
         n.mutable_device_volume()->set_volume(0.5f);
         return Feed(m, n);
     },
     true, {"KRCPtEventUpdateDeviceVolume/3"},
     [](const Posted &p) {
         EXPECT_EQ(p.volume[0].deviceType, 1);
         EXPECT_FLOAT_EQ(p.volume[0].volume, 0.5f);
     },
     "speaker volume = 0.5", nullptr},
    {"microphone volume changed at the room: nothing",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_UPDATE_DEVICE_VOLUME);
         // Type 0 is a microphone. The notification is accepted but gives no post and no speaker
         // line, since only the speaker's volume is passed on here.
         n.mutable_device_volume()->set_device_type(0);
         n.mutable_device_volume()->set_volume(0.5f);
         return Feed(m, n);
     },
     true, {}, nullptr, nullptr, "speaker volume"},
    {"volume change without a volume",
     [](KRCParserManager &m) {
         auto n = Note(pb::PTRequestProto::PT_UPDATE_DEVICE_VOLUME);
         n.mutable_device_volume()->set_device_type(1);
         return Feed(m, n);
     },
     false, {}, nullptr, "volume is absent", nullptr},
    {"volume notification lacking its message",
     [](KRCParserManager &m) { return Feed(m, Note(pb::PTRequestProto::PT_UPDATE_DEVICE_VOLUME)); }, false, {},
     nullptr, "device_volume notification is absent", nullptr},
};

class DeviceControlParserTest : public ::testing::TestWithParam<Case> {};

// The watch and the log capture both have to exist before feed runs, or posts and log lines would
// be missed. The results are compared as soon as feed returns, so the test relies on posts having
// been delivered by then.
TEST_P(DeviceControlParserTest, PostsTheRecordOrNothing) {
    const Case &c = GetParam();
    Posted posted;
    KRCParserManager manager;
    manager.SetRoomID(kRoom);
    logging::ScopedLogCapture log;
    EXPECT_EQ(c.feed(manager), c.returns);
    // Compares the whole list, so an extra, missing or reordered post fails as well as a wrong
    // name or kind.
    EXPECT_EQ(posted.events, c.events);
    // EXPECT lets the test go on after a mismatch, and the checks index element 0 of the payload
    // vectors. The size comparison keeps them from running when an expected post did not arrive.
    if (c.check && posted.events.size() == c.events.size() && !c.events.empty()) c.check(posted);
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
    if (c.absentLine) {
        EXPECT_FALSE(log.Contains(c.absentLine)) << c.absentLine;
    }
}

// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore: "speaker test progress, ended" turns into "speaker_test_progress__ended". Case names
// must stay distinct after this, since names differing only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(DeviceControl, DeviceControlParserTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char *p = info.param.name; *p; ++p)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                             return name;
                         });

} // namespace

} // namespace device_control_parser_test
