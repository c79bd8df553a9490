// The meeting's audio notices in, posted records out, through the parser manager's routing: the room's own and a
// participant's audio, the on/off notices, trouble shooting, the host's unmute request, and far-end audio control
// with its device lists. Far-end names and device ids never reach the log.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingInitInfos.h"
#include "Parser/KRCParserAudio.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCAudioNoticeRecords.h"

namespace audio_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using M = pb::MeetingRequestProto;

namespace {

// SetUp gives this id to the manager and the test body gives it to the ChannelWatch. The two have
// to agree, or the test would be watching a different room from the one the parser posts for.
constexpr const char *kRoom = "room-audio-parser";

std::string Text(const Pmx::CStringT<char> &t) { return t.str(); }
// Joins id, name, volume, can-adjust and selected with slashes, so "micC-secret//70/1/0" is a
// device with an id, an empty name, volume 70, adjustable and not selected. A device that was
// never filled reads "//0/0/0".
std::string Device(const KRCFarEndAudioDeviceInfo &d) {
    return Text(d.deviceID) + "/" + Text(d.deviceName) + "/" + std::to_string(d.volume) + "/" +
           std::to_string(d.volumeCanAdjust) + "/" + std::to_string(d.isSelected);
}

// A posted audio record as "<event>:<kind>:<payload fields>".
std::string Summary(const KRCMessage &m) {
    // The expected strings in kCases follow this layout, so a change of order or separator here
    // means changing the table too. "2:3:2/1" reads as event 2, kind 3, audio type 2, muted 1.
    std::ostringstream out;
    out << m.event << ":" << m.messageType << ":";
    // The payload types are tried one after another and the first non-null answer picks the
    // format. The bare int covers the mute-on-entry, attendee-unmute and chime rows, for example
    // "32:3:0".
    if (const int *v = RoomMessagePayload<int>(&m)) {
        out << *v;
    } else if (const auto *s = RoomMessagePayload<KRCAudioStatus>(&m)) {
        out << static_cast<int>(s->audioType) << "/" << s->muted;
    } else if (const auto *u = RoomMessagePayload<KRCMTMeetingMuteUserAudioNot>(&m)) {
        out << u->userId << "/" << static_cast<int>(u->audioStatus.audioType) << "/" << u->audioStatus.muted;
    } else if (const auto *t = RoomMessagePayload<KRCAudioTroubleShootingStatus>(&m)) {
        out << t->isRecording << "/" << t->totalDuration << "/" << t->timeLeft;
    } else if (const auto *h = RoomMessagePayload<KRCAudioRequestUnmuteByhostNot>(&m)) {
        // The disclaimer is optional, so it is read only after has_value. The "-" keeps an absent
        // disclaimer apart from one with an empty title.
        out << h->isShow << "/" << static_cast<int>(h->reason) << "/"
            << (h->disclaimer.has_value() ? Text(h->disclaimer.Get().title) : "-");
    } else if (const auto *c = RoomMessagePayload<KRCFarEndAudioControlInfo>(&m)) {
        // The names are written out in full here because the posted record must carry them, while
        // the log may show only their length.
        out << static_cast<int>(c->type) << "/" << c->farEndUserID << "/" << Text(c->farEndUserName) << "/"
            << c->farEndAudioControllingUserID << "/" << Text(c->farEndAudioControllingUserName);
    } else if (const auto *d = RoomMessagePayload<KRCFarEndAudioControlDeviceInfo>(&m)) {
        out << static_cast<int>(d->type) << "/" << d->farEndUserID << "/" << d->muteState << " mics";
        // Devices are printed in list order, so a dropped, added or reordered entry changes the
        // string and fails the row.
        for (const auto &x : d->microphones)
            out << " " << Device(x);
        out << " spks";
        for (const auto &x : d->speakers)
            out << " " << Device(x);
        // The current devices are records of their own, not references into the lists. The
        // expected strings show this: the current microphone has volume 70, while the list entry
        // with the same id keeps volume 0 and is not marked as selected.
        out << " cur " << Device(d->currentMicrophone) << " " << Device(d->currentSpeaker);
    } else {
        // No row expects a "?", so a record with an unlisted payload type fails its comparison
        // instead of passing unnoticed.
        out << "?";
    }
    return out.str();
}

pb::MeetingNotificationProto Notice(M::MeetingEvent type, const std::function<void(pb::MeetingNotificationProto &)> &fill) {
    pb::MeetingNotificationProto n;
    n.set_type(type);
    // An empty std::function tests false, so passing nullptr leaves a notice with a type and no
    // payload at all. That differs from a fill that only calls a mutable_ accessor, which makes
    // the payload present but without fields. The mute-on-entry rows use both, and the parser logs
    // a different message for each.
    if (fill) fill(n);
    return n;
}

// Sets both fields, so a status built here is complete. The row without a status simply doesn't
// call it.
void Status(pb::MeetingAudioStatus *s, pb::MeetingAudioStatus::AudioType type, bool muted) {
    s->set_audio_type(type);
    s->set_audio_state(muted ? pb::MeetingAudioStatus::AUDIO_MUTED : pb::MeetingAudioStatus::AUDIO_UNMUTED);
}

void AddDevice(google::protobuf::RepeatedPtrField<pb::FarEndAudioDeviceInfoNOT_RemoteAudioDeviceInfo> *list,
               const char *id, const char *name) {
    auto *d = list->Add();
    // A null argument leaves the field unset rather than empty, which is what the parser's "is
    // absent" branch reacts to. It also keeps a null pointer away from the string setter, which
    // needs a real C string.
    if (id) d->set_device_id(id);
    if (name) d->set_device_name(name);
}

// One row of the table. The answer and the post are checked separately because they can differ:
// the STOP row expects false and still expects a record.
struct Case {
    const char *name;
    pb::MeetingNotificationProto notice;
    bool handled;     // what the manager answers
    const char *post; // the one record posted, "" for none
    // A piece of text the log must contain. With "" only the check for private names and ids is
    // made on the log.
    const char *logged;
};
// googletest finds this overload through the namespace of Case and prints the row's name for a
// failing parameter, instead of dumping the bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// googletest builds a new fixture for each row, so a manager never carries state from one notice
// to the next.
class AudioParser : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The minimum log level is shared by the whole program. It is remembered here and put back
        // in TearDown, otherwise tests that run later would inherit level 1.
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        manager.SetRoomID(kRoom);
    }
    void TearDown() override { logging::SetMinLogLevel(m_level); }
    KRCParserManager manager;
    int m_level = 0;
};

// A far-end device notice of type with three microphones (the second without a name) and one speaker.
pb::MeetingNotificationProto DeviceNotice(pb::FarEndAudioDeviceInfoNOT::TYPE type, bool withSpeaker) {
    // Capturing by reference is fine because Notice runs the fill before it returns, while type
    // and withSpeaker are still alive.
    return Notice(M::MT_FAR_END_AUDIO_CONTROL_DEVICE_INFO, [&](auto &n) {
        auto *d = n.mutable_far_end_audio_device_info();
        d->set_type(type);
        d->set_remote_user_id(5121);
        AddDevice(d->mutable_mic_list(), "micA-secret", "Desk microphone");
        // The missing name makes the parser drop this one microphone and log it. micA and micC
        // stay in the list, and the notice is still handled.
        AddDevice(d->mutable_mic_list(), "micB-secret", nullptr);
        AddDevice(d->mutable_mic_list(), "micC-secret", "Headset");
        AddDevice(d->mutable_spk_list(), "spkA-secret", "Ceiling");
        // The current microphone is given by id, volume and flags only. Its name therefore stays
        // empty in the record, although the list holds "Headset" for the same id.
        d->set_cur_mic_id("micC-secret");
        d->set_cur_mic_volume(70);
        d->set_cur_mic_volume_can_adjust(true);
        // The id decides whether the current speaker is taken over. Without it the volume of 30
        // set below is ignored and the record shows "//0/0/0"; with it the record shows
        // "spkA-secret//30/0/0".
        if (withSpeaker) d->set_cur_spk_id("spkA-secret");
        d->set_cur_spk_volume(30);
        // Comes out as the 1 in "5121/1 mics".
        d->set_cur_mic_muted(true);
    });
}

// Each posted record has kind 3, the kind of a notification. Rows that lack a field leave out just
// that one, so the logged text names the real cause of the refusal. Row names also become test
// names and have to stay distinct.
const Case kCases[] = {
    {"own audio", Notice(M::MT_UPDATE_MY_AUDIO,
                         [](auto &n) { Status(n.mutable_update_my_audio()->mutable_status(), pb::MeetingAudioStatus::AUDIO_TELE, true); }),
     true, "2:3:2/1", ""},
    {"own audio without status", Notice(M::MT_UPDATE_MY_AUDIO, [](auto &n) { n.mutable_update_my_audio(); }), false,
     "", "status is absent "},
    {"participant muted", Notice(M::MT_MUTE_USER_AUDIO,
                                 [](auto &n) {
                                     n.mutable_mute_user_audio()->set_user_id(16778240);
                                     Status(n.mutable_mute_user_audio()->mutable_status(),
                                            pb::MeetingAudioStatus::AUDIO_VOIP, true);
                                 }),
     true, "77:3:16778240/1/1", "parse MuteUserAudioNOT done, noti : "},
    {"participant without id", Notice(M::MT_MUTE_USER_AUDIO,
                                      [](auto &n) {
                                          // The status is complete, so only the missing user id
                                          // can cause the refusal. Nothing is posted, not even a
                                          // record with id 0.
                                          Status(n.mutable_mute_user_audio()->mutable_status(),
                                                 pb::MeetingAudioStatus::AUDIO_VOIP, true);
                                      }),
     false, "", "userId is absent "},
    {"mute on entry off is a value", Notice(M::MT_MUTE_ON_ENTRY, [](auto &n) { n.mutable_mute_on_entry()->set_is_mute(false); }),
     true, "32:3:0", "parsing MuteOnEntryNOT, isMute = false "},
    {"mute on entry without flag", Notice(M::MT_MUTE_ON_ENTRY, [](auto &n) { n.mutable_mute_on_entry(); }), false, "",
     "is_mute is absent "},
    {"mute on entry without payload", Notice(M::MT_MUTE_ON_ENTRY, nullptr), false, "",
     "mute on entry notification is absent "},
    {"trouble shooting", Notice(M::MT_AUDIO_TROUBLESHOOTING,
                                [](auto &n) {
                                    auto *s = n.mutable_audio_trouble_shooting()->mutable_status();
                                    s->set_is_recording(true);
                                    s->set_total_duration(30);
                                    s->set_time_left(12);
                                }),
     true, "26:3:1/30/12", "parsing AudioTroubleShootingStatus, isRecording = true, totalDuration = 30, timeLeft = 12 "},
    {"trouble shooting without time left", Notice(M::MT_AUDIO_TROUBLESHOOTING,
                                                  [](auto &n) {
                                                      // Recording and total duration are present, yet the
                                                      // status is refused whole rather than posted with a
                                                      // time left of 0.
                                                      auto *s = n.mutable_audio_trouble_shooting()->mutable_status();
                                                      s->set_is_recording(true);
                                                      s->set_total_duration(30);
                                                  }),
     false, "", "time_left is absent "},
    {"attendees may not unmute", Notice(M::MT_ALLOW_ATTENDEES_UNMUTE_THEMSELVES,
                                        [](auto &n) {
                                            n.mutable_allow_attendees_unmute_themselves()
                                                ->set_can_attendees_unmute_themselves(false);
                                        }),
     true, "41:3:0", "attendees can not unmute themselves "},
    {"host asks for a spotlight with a disclaimer", Notice(M::MT_AUDIO_REQUEST_UNMUTE_BYHOST,
                                                          [](auto &n) {
                                                              auto *h = n.mutable_audio_request_unmute_byhost();
                                                              h->set_type(pb::HostRequestUnmuteAudioNOT::HOST_REQUEST_SPOTLIGHT);
                                                              h->set_is_show(true);
                                                              h->mutable_disclaimer()->set_title("Be seen");
                                                          }),
     true, "28:3:1/1/Be seen", "host request unmute audiofor Spotlight "},
    {"host cancels a request of an unknown kind",
     Notice(M::MT_AUDIO_REQUEST_UNMUTE_BYHOST,
            [](auto &n) {
                auto *h = n.mutable_audio_request_unmute_byhost();
                // The cast puts in a number the parser has no reason for. The reason falls back to
                // 0 and the cancel is still posted and answered with true, unlike the far-end
                // device notice below, where an unknown type gives false.
                h->set_type(static_cast<pb::HostRequestUnmuteAudioNOT::HostRequestUnmuteAudioType>(7));
                h->set_is_show(false);
            }),
     true, "28:3:0/0/-", "parsing HostRequestUnmuteAudioNOT, host cancel request unmute audio "},
    {"chime allowed", Notice(M::MT_PLAY_JOIN_AND_LEAVE_SOUND,
                             [](auto &n) { n.mutable_play_join_and_leave_sound()->set_allow_play_sound(true); }),
     true, "48:3:1", "parsing PlayJoinAndLeaveSoundNOT, enabled = true "},
    {"take over with both users", Notice(M::MT_FAR_END_AUDIO_CONTROL,
                                         [](auto &n) {
                                             auto *c = n.mutable_far_end_audio_control();
                                             c->set_type(pb::FarEndAudioControlReq::TAKE_OVER);
                                             c->set_remote_user_id(5121);
                                             // This name has ten characters, which is where
                                             // "length:10" in the expected log text comes from.
                                             c->set_remote_user_name("Ann Secret");
                                             c->set_remote_audio_controlling_user_id(7169);
                                             c->set_remote_audio_controlling_user_name("Bo");
                                         }),
     true, "168:3:3/5121/Ann Secret/7169/Bo", "farEndUserName =  length:10, farEndAudioControllingUserID = 7169"},
    {"stop is not a control event", Notice(M::MT_FAR_END_AUDIO_CONTROL,
                                           [](auto &n) {
                                               auto *c = n.mutable_far_end_audio_control();
                                               // For this type the answer is false, but a record in
                                               // its default state is still posted. The user id and
                                               // name set below do not reach it, hence "0/0//0/".
                                               c->set_type(pb::FarEndAudioControlReq::STOP);
                                               c->set_remote_user_id(5121);
                                               c->set_remote_user_name("Ann Secret");
                                           }),
     false, "168:3:0/0//0/", ""},
    {"request by others approved", Notice(M::MT_FAR_END_AUDIO_CONTROL,
                                          [](auto &n) {
                                              auto *c = n.mutable_far_end_audio_control();
                                              c->set_type(pb::FarEndAudioControlReq::APPROVE_BY_OTHERS);
                                              // Names and the controlling user are optional: left
                                              // unset, they come out as empty text and 0, and the
                                              // notice is still handled.
                                              c->set_remote_user_id(5121);
                                          }),
     true, "168:3:15/5121//0/", ""},
    {"control without type", Notice(M::MT_FAR_END_AUDIO_CONTROL, [](auto &n) { n.mutable_far_end_audio_control(); }),
     false, "", "type in farEndAudioControlNOT is absent! "},
    {"initial devices: the unnamed microphone is dropped",
     DeviceNotice(pb::FarEndAudioDeviceInfoNOT::INIT, true), true,
     "169:3:5/5121/1 mics micA-secret/Desk microphone/0/0/0 micC-secret/Headset/0/0/0 spks spkA-secret/Ceiling/0/0/0 "
     "cur micC-secret//70/1/0 spkA-secret//30/0/0",
     "device_name is absent! "},
    {"no current speaker still posts", DeviceNotice(pb::FarEndAudioDeviceInfoNOT::SELECTED_MIC_VOLUME_CHANGE, false),
     true,
     "169:3:10/5121/1 mics micA-secret/Desk microphone/0/0/0 micC-secret/Headset/0/0/0 spks spkA-secret/Ceiling/0/0/0 "
     "cur micC-secret//70/1/0 //0/0/0",
     "cur_spk_id is absent! "},
    {"device notice of an unknown type", Notice(M::MT_FAR_END_AUDIO_CONTROL_DEVICE_INFO,
                                                [](auto &n) {
                                                    // As with STOP, the unknown type gives false
                                                    // together with a default record, so the user id
                                                    // 5121 shows up as 0.
                                                    n.mutable_far_end_audio_device_info()->set_type(
                                                        static_cast<pb::FarEndAudioDeviceInfoNOT::TYPE>(8));
                                                    n.mutable_far_end_audio_device_info()->set_remote_user_id(5121);
                                                }),
     false, "169:3:0/0/0 mics spks cur //0/0/0 //0/0/0", ""},
};

TEST_P(AudioParser, NoticeInRecordOut) {
    const Case &c = GetParam();
    std::vector<std::string> posted;
    // The watch and the log capture have to exist before the parse call, since they can only see
    // what happens during their lifetime. Each record is turned into text inside the callback, so
    // no message has to outlive it.
    parsertest::ChannelWatch watch(kRoom, "nnAudio", [&](const KRCMessage &m) { posted.push_back(Summary(m)); });
    logging::ScopedLogCapture log;
    EXPECT_EQ(manager.ParseMTNotificationProto(c.notice), c.handled);
    if (*c.post) {
        // Comparing the whole vector checks the number of posts as well as the content: a second
        // record fails the row too.
        EXPECT_EQ(posted, std::vector<std::string>{c.post});
    } else {
        EXPECT_TRUE(posted.empty());
    }
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    // Runs for every row. "secret" catches the device ids, which all end in it; the other entries
    // are the far-end user name and device names.
    for (const char *secret : {"secret", "Ann Secret", "Desk microphone", "Headset", "Ceiling"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

// The row names contain spaces and a colon, which googletest doesn't accept in test names, so they
// go through CaseName first.
INSTANTIATE_TEST_SUITE_P(Notices, AudioParser, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return parsertest::CaseName(info.param.name); });

// The meeting snapshot keeps the trouble-shooting status only when it converts whole.
TEST(AudioParserSnapshot, TroubleShootingStatusNeedsEveryField) {
    // The parser is called directly here, without a manager or a room, because the result comes
    // back through the out parameter.
    KRCParserAudio parser;
    pb::InMeetingAudioTroubleShootingStatus in;
    in.set_is_recording(true);
    in.set_total_duration(30);
    KRCAudioTroubleShootingStatus out;
    // A marker that is neither the default nor the value sent later, so any write by the refused
    // call would show.
    out.timeLeft = 99;
    EXPECT_EQ(parser.ParseAudioTroubleShootingStatus(in, out), 0);
    EXPECT_EQ(out.timeLeft, 99) << "a refused status leaves the record alone";
    // The same input is completed rather than rebuilt, which proves that the time left alone
    // decided between 0 and 1.
    in.set_time_left(4);
    EXPECT_EQ(parser.ParseAudioTroubleShootingStatus(in, out), 1);
    EXPECT_EQ(out.isRecording, 1);
    EXPECT_EQ(out.timeLeft, 4);
}

} // namespace

} // namespace audio_parser_test
