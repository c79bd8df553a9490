// The init snapshots: room snapshot, meeting snapshot and the init-connect answer that carries them.
// Required parts in order, presence kept, out-of-range values, secrets kept out of the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Internal/DataUtil/ContactRecordsConvert.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCInitConnectRes.h"
#include "Parser/KRCParser.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCBYODRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSIPRecords.h"

namespace init_snapshot_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {
// Builds the string from pointer and length rather than from the pointer alone, so a text with a
// zero byte inside is compared whole and not cut at that byte.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }

// The lines that end with text: a snapshot's lines end with their last word, no blank after it.
size_t LinesEndingWith(const logging::ScopedLogCapture &capture, const std::string &text) {
    // Counting instead of answering yes or no lets the tests demand exactly one such line, so a
    // message logged twice fails as surely as one never logged.
    size_t n = 0;
    // The size test has to come first: for a line shorter than text the subtraction would wrap
    // around and compare would throw. The match is exact to the last character, so "status is
    // absent " with its blank is not counted for "status is absent". An empty text would match
    // every captured line.
    for (const auto &line : capture.Lines())
        n += line.text.size() >= text.size() &&
             line.text.compare(line.text.size() - text.size(), text.size(), text) == 0;
    return n;
}

// Each test gets its own fixture object, so parser state and the saved log level do not carry from
// one test to the next. The two builders return fresh messages by value, which a test may strip or
// extend freely.
class InitSnapshot : public ::testing::Test {
protected:
    void SetUp() override {
        // The minimum log level is global to the process, so the old value is kept here before it
        // is lowered and put back in TearDown.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    // Also undoes a level that a test body changes itself, as the room test does when it goes down
    // to 0. It runs after a failed ASSERT too, so later tests do not inherit the level.
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    // A room snapshot with every required part.
    static pb::PTInitInfos FullRoom() {
        // Each part carries one recognisable value that the tests look up again after conversion,
        // such as "mic" or the single meeting. The feature list is filled in as well, though its
        // absence alone does not change the result.
        pb::PTInitInfos in;
        in.mutable_feature_list()->set_support_web_settings_push_notification(true);
        in.mutable_meeting_list()->add_meetings()->set_meeting_name("Standup");
        in.mutable_settings_info()->add_microphones()->set_device_id("mic");
        in.mutable_status()->set_meeting_status(pb::PTMeetingStatus::IN_MEETING);
        in.mutable_airplayblackmagistatus()->set_is_blackmagic_connected(true);
        return in;
    }
    // A meeting snapshot with every required part.
    static pb::MeetingInitInfos FullMeeting() {
        pb::MeetingInitInfos in;
        in.mutable_meeting_info()->set_meeting_id("123");
        in.set_meeting_locked(1);
        in.mutable_meeting_audio_status()->set_audio_type(pb::MeetingAudioStatus::AUDIO_TELE);
        in.mutable_meeting_video_status()->set_has_source(true);
        in.mutable_meeting_sharing_status()->set_is_paused(true);
        // The user ids are 1, 2 and 3 in list order, so the entry at index 2 must come out with id
        // 3.
        for (int i = 0; i < 3; ++i)
            in.mutable_meeting_participants()->add_participants()->set_user_id(i + 1);
        // The total is needed beside the entries themselves: a participant list without it fails
        // to convert, and the conversion of the meeting snapshot then stops there.
        in.mutable_meeting_participants()->set_total_user_count(3);
        in.mutable_video_page_info()->set_is_first_page(true);
        in.mutable_video_page_info()->set_is_last_page(false);
        return in;
    }
    // Used where a snapshot is converted directly. Tests that watch notifications create their own
    // manager instead, because they have to give it a room ID first.
    KRCParserManager roomParsers; // both snapshots are read by the parsers the manager holds
    int m_oldLevel = 0;
};
} // namespace

// The table removes one part at a time from a full snapshot. The four flags of a row follow the
// reading order, so they are true up to the gap and false from there on: without settings they
// read true, false, false, false.
TEST_F(InitSnapshot, RoomRequiredPartsStopTheConversionInOrder) {
    const struct {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing; each one edits
        // the message it is handed.
        void (*strip)(pb::PTInitInfos &);
        // Says what the parser returns, not whether every part was read. A snapshot without
        // settings, status or airplay state still returns true, although it was cut short.
        bool result;
        // An empty text means that the row checks no log line.
        const char *log;
        bool meetingList, deviceInfos, meetingStatus, airplay;
    } cases[] = {
        {"complete", [](pb::PTInitInfos &) {}, true, "", true, true, true, true},
        // Read to its end, the snapshot is whole whether or not it lists features.
        {"complete, no feature list", [](pb::PTInitInfos &in) { in.clear_feature_list(); }, true, "", true, true, true,
         true},
        {"no feature list, no meeting list",
         [](pb::PTInitInfos &in) {
             // Both lists have to go for the false result expected here; the row before shows that
             // a snapshot lacking just the feature list is still read to its end.
             in.clear_feature_list();
             in.clear_meeting_list();
         },
         false, "meetingList is absent", false, false, false, false},
        {"no settings", [](pb::PTInitInfos &in) { in.clear_settings_info(); }, true, "settingsInfo is absent", true,
         false, false, false},
        {"no status", [](pb::PTInitInfos &in) { in.clear_status(); }, true, "status is absent", true, true, false,
         false},
        // The meeting parser's own lines, which end with their blank.
        {"status not converted", [](pb::PTInitInfos &in) { in.mutable_status()->clear_meeting_status(); }, true,
         "meetingStatus is absent ", true, true, false, false},
        // A newer room's call status does not cut the snapshot short.
        {"unknown call status",
         [](pb::PTInitInfos &in) { in.mutable_status()->set_meeting_status(pb::PTMeetingStatus::PTCallStatus(4)); },
         true, "unknown meeting status = 4 ", true, true, true, true},
        {"no airplay", [](pb::PTInitInfos &in) { in.clear_airplayblackmagistatus(); }, true,
         "airPlayBlackMagicStatus is absent", true, true, true, false},
    };
    for (const auto &c : cases) {
        pb::PTInitInfos in = FullRoom();
        // Generic settings are read after the last required part, so they serve as a marker. They
        // appear in the output exactly when the airplay state does, which shows whether the
        // reading got past all required parts.
        in.mutable_generic_settings()->set_is_my_video_hidden(true);
        c.strip(in);
        KRCPTInitInfos out;
        // The capture begins after the message is built and ends with the iteration, so the count
        // below covers this row's conversion alone.
        logging::ScopedLogCapture capture;
        EXPECT_EQ(roomParsers.ParsePTInitInfos(in, out), c.result) << c.what;
        // The output is marked valid in every row, even in the one where the parser returns false,
        // so valid cannot be used to tell a complete snapshot from a partial one.
        EXPECT_TRUE(out.valid) << c.what;
        // The empty text must be skipped here, since it would match every line and the count would
        // hardly be 1.
        if (*c.log) {
            EXPECT_EQ(LinesEndingWith(capture, c.log), 1u) << c.what;
        }
        EXPECT_EQ(out.meetingList.has_value(), c.meetingList) << c.what;
        EXPECT_EQ(out.deviceInfos.has_value(), c.deviceInfos) << c.what;
        EXPECT_EQ(out.meetingStatus.has_value(), c.meetingStatus) << c.what;
        EXPECT_EQ(out.airplayBlackMagicStatus.has_value(), c.airplay) << c.what;
        // Nothing after a missing required part is converted.
        EXPECT_EQ(out.genericSettings.has_value(), c.airplay) << c.what;
    }
    // The table shows only that a status is present for the unknown value 4. This second reading
    // checks which one: it falls back to not being in a meeting.
    pb::PTInitInfos unknown = FullRoom();
    unknown.mutable_status()->set_meeting_status(pb::PTMeetingStatus::PTCallStatus(4));
    KRCPTInitInfos read;
    roomParsers.ParsePTInitInfos(unknown, read);
    EXPECT_EQ(read.meetingStatus.Get(), KRCMeetingStatusNotInMeeting);
    KRCPTInitInfos out;
    // Goes below the level set in SetUp for the line that names the meeting status. It has to
    // happen before the parser runs, and TearDown restores the original level.
    logging::SetMinLogLevel(0);
    logging::ScopedLogCapture capture;
    roomParsers.ParsePTInitInfos(FullRoom(), out);
    EXPECT_TRUE(capture.Contains("meeting status = IN_MEETING"));
    EXPECT_EQ(out.meetingStatus.Get(), KRCMeetingStatusInMeeting);
    EXPECT_EQ(out.meetingList->meetingItems.size(), 1u);
    EXPECT_EQ(S(out.deviceInfos->microphones.at(0).id), "mic");
    EXPECT_EQ(out.featureListInfo->supportsWebSettingsPushNotification, 1);
    EXPECT_EQ(out.airplayBlackMagicStatus->isBlackMagicConnected, 1);
}

// The stored login types are not the wire numbers: wire 0 stays 0, 2 becomes 8 and 4 becomes 7. A
// field that was not sent gives 2, while an unknown number such as 9 leaves the stored type
// without a value.
TEST_F(InitSnapshot, RoomIdentityAndLoginType) {
    const struct {
        // Keeps an unset field apart from one sent as 0. Both rows have wire 0, but the first
        // expects 2 and the second 0.
        bool present;
        int wire;
        bool expectPresent;
        int expected;
        const char *log;
    } cases[] = {{false, 0, true, 2, "room not login"},
                 {true, 0, true, 0, "login type = 0"},
                 {true, 2, true, 8, "login type = 2"},
                 {true, 4, true, 7, "login type = 4"},
                 {true, 9, false, 0, "unknown login type = 9"}};
    for (const auto &c : cases) {
        // None of the required parts is set, so this also shows that the room's identity is filled
        // in without them. The return value is left unchecked because only the identity matters
        // here.
        pb::PTInitInfos in;
        in.set_email("room@x.example");
        if (c.present) in.set_login_type(static_cast<pb::InitConnectREQ::KPLoginType>(c.wire));
        KRCPTInitInfos out;
        logging::ScopedLogCapture capture;
        roomParsers.ParsePTInitInfos(in, out);
        EXPECT_EQ(out.roomInfo.loginType.has_value(), c.expectPresent) << c.wire;
        // Get is called only once a value is expected, since the row with the unknown type has
        // none to read.
        if (c.expectPresent) {
            EXPECT_EQ(out.roomInfo.loginType.Get(), c.expected) << c.wire;
        }
        EXPECT_TRUE(capture.Contains(c.log)) << c.wire;
        // Without room_info the identity texts are still set, empty.
        EXPECT_TRUE(out.roomInfo.meetingNumber.has_value());
        EXPECT_TRUE(out.roomInfo.roomName.has_value());
        EXPECT_EQ(S(out.roomInfo.chromiumVersion), "");
        EXPECT_EQ(S(out.roomInfo.email.Get()), "room@x.example");
        // The address has to reach the output but must not show up in any log line.
        EXPECT_FALSE(capture.Contains("room@x.example"));
    }
}

// Starts from a full room so that the reading gets past the required parts, then mixes well-formed
// optional parts with ones that lack a needed field. A bad entry costs only itself or its own
// part, and the call as a whole still returns true.
TEST_F(InitSnapshot, RoomOptionalParts) {
    pb::PTInitInfos in = FullRoom();
    // The value 5 is not a known type and is stored as 0. The settings around it are kept, so the
    // enabled flag set next still arrives.
    in.mutable_voice_command_settings()->set_voice_command_type(
        static_cast<pb::VoiceCommandSettings::VoiceCommandType>(5));
    in.mutable_voice_command_settings()->set_enabled_on_kr(true);
    // The output nests two optionals: the outer one says that camera data was sent, the inner one
    // whether it names a camera. Here the outer is set and the inner stays empty.
    in.mutable_wbcamera_info(); // camera data without a camera
    in.mutable_my_presence();   // without a presence: not converted
    in.mutable_screen_lock_status()->set_pass_code("1234");
    in.mutable_hwio_info()->add_device_infos()->set_id(7); // a capture card
    in.mutable_hwio_info()->add_device_infos();            // without its id: dropped
    in.mutable_kr_paap_info()->set_kr_paap_hash_seed("seed-secret");
    in.mutable_kr_paap_info()->mutable_kr_device_info()->set_device_id("dev-123456");
    in.set_sharing_key("share-secret");
    // An empty part is enough to get a local view value of 0 in the output.
    in.mutable_local_view_status();
    auto *adapter = in.add_network_adapter_infos();
    adapter->set_adapter("eth0");
    adapter->set_ip("10.0.0.2"); // without its update type: dropped
    // The pointer is moved on to a second adapter, which differs from the first in having its
    // update type. Two are sent and one is kept, so both the list and the logged count must say 1.
    adapter = in.add_network_adapter_infos();
    adapter->set_adapter("eth1");
    adapter->set_ip("10.0.0.3");
    adapter->set_type(static_cast<pb::NetworkAdapterInfo::UpdateType>(1));
    // The parts are read as the room's own notices of them are: every field of the sharing state, and a count
    // out of range left out.
    in.mutable_airplayblackmagistatus()->set_share_instruction_display_state(
        static_cast<pb::AirPlayBlackMagicStatus::ShareInstructionDisplayState>(1));
    auto *ndi = in.mutable_ndi_usage_settings();
    ndi->set_is_persistent_ndi_enabled(true);
    ndi->set_is_persistent_ndi_locked(false);
    ndi->set_resolution(static_cast<pb::NDIUsageSettings::Resolution>(1));
    ndi->set_frame_rate(static_cast<pb::NDIUsageSettings::FrameRate>(1));
    ndi->set_enable_pre_meeting_ndi(true);
    // The negative count is dropped on its own: the NDI settings are still present in the output,
    // just without an output count.
    ndi->set_output_count(-5);

    KRCPTInitInfos out;
    logging::ScopedLogCapture capture;
    EXPECT_TRUE(roomParsers.ParsePTInitInfos(in, out));
    ASSERT_TRUE(out.voiceCommandSettings.has_value());
    EXPECT_EQ(out.voiceCommandSettings->voiceCommandType, 0);
    EXPECT_TRUE(out.voiceCommandSettings->enabledOnKR);
    ASSERT_TRUE(out.networkCameraInfo.has_value());
    EXPECT_FALSE(out.networkCameraInfo->has_value());
    EXPECT_FALSE(out.myPresence.has_value());
    EXPECT_TRUE(out.screenLockStatus.has_value());
    ASSERT_TRUE(out.hwioInfo.has_value());
    ASSERT_EQ(out.hwioInfo->deviceInfos.size(), 1u) << "the room's capture cards come with the snapshot";
    EXPECT_EQ(out.hwioInfo->deviceInfos[0].deviceID, 7u);
    EXPECT_EQ(out.localView, 0);
    EXPECT_EQ(S(out.paapHashSeed), "seed-secret");
    EXPECT_EQ(S(out.sharingKey.Get()), "share-secret");
    ASSERT_TRUE(out.paapDeviceInfo.has_value());
    EXPECT_EQ(S(out.paapDeviceInfo->deviceId), "dev-123456");
    // The device id is replaced by its length. "dev-123456" has ten characters, hence length:10,
    // and the double blank marks the place where the id itself would stand.
    EXPECT_EQ(capture.Count("received kr_device_info: deviceId =  length:10, deviceModel = "), 1u);
    EXPECT_TRUE(out.companionModeItems.empty());
    // The count is logged even when the list is empty, so a zero in the log is expected output.
    EXPECT_EQ(capture.Count("PTInitInfo: companionModeItems's count = 0"), 1u);
    ASSERT_EQ(out.networkAdapterInfos.size(), 1u);
    EXPECT_EQ(S(out.networkAdapterInfos[0].adapter), "eth1");
    EXPECT_EQ(capture.Count("PTInitInfo: network adapter infos count = 1"), 1u);
    EXPECT_EQ(static_cast<int>(out.airplayBlackMagicStatus->shareInstructionDisplayState), 1);
    ASSERT_TRUE(out.ndiUsageSettings.has_value());
    EXPECT_FALSE(out.ndiUsageSettings->outputCount.has_value());
    // These four values were all put into the message above, and the first three were just found
    // in the output. The log must contain none of them, not even as part of a longer line.
    for (const char *secret : {"seed-secret", "share-secret", "dev-123456", "1234"})
        EXPECT_FALSE(capture.Contains(secret)) << secret;
}

// The snapshot's BYOD state reads as the room's BYOD notices do.
TEST_F(InitSnapshot, RoomBYODStateAsItsNoticesCarryIt) {
    pb::PTInitInfos in = FullRoom();
    auto *byod = in.mutable_byod_mode();
    // The value 7 is outside the known states. It is stored as 0 and does not cost the other BYOD
    // values, which are checked below.
    byod->set_status(static_cast<pb::BYODModeInfo::BYODModeStatus>(7));
    byod->mutable_camera_info()->set_device_id("cam-1");
    byod->set_show_disabled_tip(true);
    byod->set_support_emergency_call(true);
    KRCPTInitInfos out;
    EXPECT_TRUE(roomParsers.ParsePTInitInfos(in, out));
    ASSERT_TRUE(out.byodInfo.has_value());
    EXPECT_EQ(out.byodInfo->status, 0) << "an unknown status is idle";
    ASSERT_TRUE(out.byodInfo->cameraInfo.has_value());
    EXPECT_EQ(S(out.byodInfo->cameraInfo->id), "cam-1");
    EXPECT_TRUE(out.byodInfo->showDisabledTip);
    EXPECT_TRUE(out.byodInfo->supportEmergencyCall);

    // What the room reported of the state (camera, which values, emergency calls) is what its notice of the same state
    // reports, with or without each of the values.
    byod->set_speaker_volume(30);
    // The order false, then true matters. Both passes work on the same message, and auto framing
    // is never cleared again once the second pass has set it.
    for (const bool autoFraming : {false, true}) {
        SCOPED_TRACE(autoFraming ? "auto framing reported" : "no auto framing");
        // The value sent is false on purpose: what counts is that the field was reported, so the
        // output must hold a value even though that value is off.
        if (autoFraming) byod->set_auto_framing_on(false);
        KRCPTInitInfos snapshot;
        roomParsers.ParsePTInitInfos(in, snapshot);
        ASSERT_TRUE(snapshot.byodInfo.has_value());
        const parsertest::Feed feed =
            parsertest::PtNot(pb::PTRequestProto::PT_BYOD_MODE,
                              [&](pb::PTNotificationProto &n) { *n.mutable_byod_mode()->mutable_info() = *byod; });
        // The manager's room ID has to match the watched room, as the notification is looked for
        // under that room and channel. The notice carries a copy of the same BYOD message that the
        // snapshot was read from.
        const parsertest::LastPost notice =
            parsertest::WatchLastPost<KRCBYODModeNot>("byod-room", "nnBYOD", [&](parsertest::LastPost &run) {
                KRCParserManager manager;
                manager.SetRoomID("byod-room");
                run.handled = feed(manager);
            });
        // Stops the test here when no payload of this type was posted, because the next line
        // dereferences the pointer.
        ASSERT_NE(notice.Payload<KRCBYODModeNot>(), nullptr);
        const KRCBYODInfo &noticed = notice.Payload<KRCBYODModeNot>()->info;
        const KRCBYODInfo &report = snapshot.byodInfo.value();
        EXPECT_EQ(report.cameraInfo.has_value(), noticed.cameraInfo.has_value());
        EXPECT_EQ(report.autoFramingOn.has_value(), autoFraming);
        EXPECT_EQ(report.autoFramingOn.has_value(), noticed.autoFramingOn.has_value());
        // The microphone state was never set on the message, so both ways of reading must leave it
        // without a value instead of reporting it as not muted.
        EXPECT_FALSE(report.microphoneMuted.has_value());
        EXPECT_EQ(report.microphoneMuted.has_value(), noticed.microphoneMuted.has_value());
        // With -1 standing in for no value, one comparison covers both presence and number. Two
        // absent values would also compare equal, so the check that follows makes sure the volume
        // of 30 really arrived.
        EXPECT_EQ(report.speakerVolume.value_or(-1), noticed.speakerVolume.value_or(-1));
        EXPECT_TRUE(report.speakerVolume.has_value());
        EXPECT_TRUE(report.supportEmergencyCall);
        EXPECT_EQ(report.supportEmergencyCall, noticed.supportEmergencyCall);
    }

    // Camera, volume and the flags are still in the message. Clearing the status alone removes the
    // whole BYOD state from the output, yet the snapshot itself still converts.
    byod->clear_status(); // without a status the snapshot has no BYOD state
    KRCPTInitInfos without;
    EXPECT_TRUE(roomParsers.ParsePTInitInfos(in, without));
    EXPECT_FALSE(without.byodInfo.has_value());
}

// Unlike the room snapshot, where a gap may still return true, each part taken away here makes the
// conversion return false. The result column therefore also tells whether the optional parts
// behind the required ones were reached.
TEST_F(InitSnapshot, MeetingRequiredPartsInOrder) {
    const struct {
        const char *what;
        void (*strip)(pb::MeetingInitInfos &);
        bool result;
        const char *log;
    } cases[] = {
        {"complete", [](pb::MeetingInitInfos &) {}, true, "parsing MeetingInitInfos"},
        {"no lock", [](pb::MeetingInitInfos &in) { in.clear_meeting_locked(); }, false, "meetingLocked is absent"},
        {"no audio", [](pb::MeetingInitInfos &in) { in.clear_meeting_audio_status(); }, false,
         "meetingAudioStatus is absent"},
        {"no video", [](pb::MeetingInitInfos &in) { in.clear_meeting_video_status(); }, false,
         "meetingVideoStatus is absent"},
        {"no sharing", [](pb::MeetingInitInfos &in) { in.clear_meeting_sharing_status(); }, false,
         "meetingSharingStatus is absent"},
        {"no participants", [](pb::MeetingInitInfos &in) { in.clear_meeting_participants(); }, false,
         "meetingParticipants is absent"},
        {"no page", [](pb::MeetingInitInfos &in) { in.clear_video_page_info(); }, false, "video_page_info is absent"},
        // A list without its total does not convert: the page after it is not read either.
        {"participants without their total",
         [](pb::MeetingInitInfos &in) { in.mutable_meeting_participants()->clear_total_user_count(); }, false,
         "Fail to Parse Init MeetingParticipants"},
    };
    for (const auto &c : cases) {
        pb::MeetingInitInfos in = FullMeeting();
        // The chat count is an optional value read after the required parts, so it is present only
        // in the complete case and shows that a failed conversion stopped early.
        in.set_chat_message_count(4);
        c.strip(in);
        KRCMeetingInitInfos out;
        logging::ScopedLogCapture capture;
        EXPECT_EQ(roomParsers.ParseMeetingInitInfos(in, out), c.result) << c.what;
        EXPECT_EQ(LinesEndingWith(capture, c.log), 1u) << c.what;
        EXPECT_EQ(out.videoPageStatus.has_value(), c.result) << c.what;
        // No row removes the meeting info, and it is read before the others, so it survives every
        // failure and the caller receives a partly filled output.
        EXPECT_TRUE(out.meetingInfo.has_value()) << c.what;
        EXPECT_EQ(out.chatMessageCount.has_value(), c.result) << c.what;
        // The layout status is filled from the wallview status, which none of these messages
        // carries.
        EXPECT_FALSE(out.videoLayoutStatus.has_value()) << c.what;
    }

    KRCMeetingInitInfos out;
    ASSERT_TRUE(roomParsers.ParseMeetingInitInfos(FullMeeting(), out));
    EXPECT_EQ(S(out.meetingInfo->meetingNumber), "123");
    EXPECT_EQ(out.meetingLocked, 1);
    EXPECT_EQ(static_cast<int>(out.audioStatus->audioType), 2);
    EXPECT_EQ(out.sharingStatus->isPaused, 1);
    ASSERT_TRUE(out.participantsInfo.has_value());
    EXPECT_EQ(out.participantsInfo->participantList.size(), 3u);
    EXPECT_EQ(out.participantsInfo->participantList[2].id, 3);
    EXPECT_EQ(out.videoPageStatus->isInFirstPage, 1);

    // An empty meeting info still counts as present. The conversion accepts it, then returns false
    // for want of the parts after it, leaving the audio status without a value.
    pb::MeetingInitInfos only;
    only.mutable_meeting_info();
    KRCMeetingInitInfos partial;
    EXPECT_FALSE(roomParsers.ParseMeetingInitInfos(only, partial));
    EXPECT_TRUE(partial.meetingInfo.has_value());
    EXPECT_FALSE(partial.audioStatus.has_value());
}

// The optional parts come out as the room's later notices of them do: every value carried, a part its converter
// refuses left out (or kept as far as read, where the snapshot always keeps it).
TEST_F(InitSnapshot, MeetingOptionalPartsReadAsTheirNotices) {
    pb::MeetingInitInfos in = FullMeeting();
    in.mutable_hifi_music_mode()->set_is_hifi_music_mode_enabled(true);
    in.mutable_kalo_phone_acr_status_info()->set_is_in_progress(true);
    in.mutable_live_stream_status_info()->set_is_in_progress(true);
    in.mutable_live_stream_status_info()->set_live_channel_name("channel-7");
    in.mutable_network_audio_broadcast()->set_type(pb::NetworkAudioBroadcastNOT::CONNECTION_UPDATE);
    // Comes out under another name: the wallview status of the message fills the video layout
    // status of the output.
    in.mutable_meeting_wallview_status()->set_can_switch_wallview(true);
    in.mutable_camera_sharing_status(); // without its sharing flag: left out
    // without its other privileges and lock: kept as far as read
    in.mutable_whiteboard_settings_info()->set_share_privilege(
        static_cast<pb::WhiteboardSettingsInfo::SharePrivilegeType>(1));
    in.mutable_record_settings_info(); // without its permission info: left out
    // the room-level switches come along as in the room snapshot
    in.mutable_generic_settings()->set_ultrasound_enabled_manually(true);
    in.mutable_generic_settings()->set_is_room_passcode_protection_enabled(true);
    // participant lists without their totals: left out, the backstage's refusal logged as an error
    in.mutable_backstage_participants()->add_participants()->set_user_id(7);
    in.mutable_webinar_bo_participants()->add_participants()->set_user_id(8);
    KRCMeetingInitInfos out;
    logging::ScopedLogCapture capture;
    ASSERT_TRUE(roomParsers.ParseMeetingInitInfos(in, out));
    ASSERT_TRUE(out.hifiMusicMode.has_value());
    EXPECT_EQ(out.hifiMusicMode->isHiFiMusicModeEnabled, 1);
    // This one is a plain member and not an optional, so there is no presence to check before
    // reading it.
    EXPECT_EQ(out.kaloPhoneACRStatusInfo.isInProgress, 1);
    ASSERT_TRUE(out.liveStreamStatusInfo.has_value());
    EXPECT_EQ(S(out.liveStreamStatusInfo->liveChannelName), "channel-7");
    EXPECT_TRUE(out.networkAudioBroadcast.has_value());
    ASSERT_TRUE(out.videoLayoutStatus.has_value());
    EXPECT_EQ(out.videoLayoutStatus->canSwitchWallview, 1);
    EXPECT_FALSE(out.cameraSharingStatus.has_value());
    EXPECT_TRUE(out.whiteboardSettingsInfo.has_value());
    EXPECT_FALSE(out.recordSettingsInfo.has_value());
    EXPECT_EQ(capture.Count("Fail to Parse Init ConfRecordingSettingsInfo"), 1u);
    ASSERT_TRUE(out.genericSettings.has_value());
    EXPECT_EQ(out.genericSettings->ultrasoundEnabledManually, 1);
    EXPECT_EQ(out.genericSettings->isRoomPasscodeProtectionEnabled, 1);
    EXPECT_FALSE(out.backstageParticipantsInfo.has_value());
    EXPECT_FALSE(out.webinarBOParticipantsInfo.has_value());
    // Both levels start at 0, so a line that was never logged leaves a value matching neither
    // expectation and the test fails.
    int backstageLevel = 0, webinarBOLevel = 0;
    for (const auto &line : capture.Lines()) {
        if (line.text.find("Fail to Parse Init BackstageParticipants ") != std::string::npos)
            backstageLevel = line.level;
        if (line.text.find("Fail to Parse Init WebinarBOParticipants") != std::string::npos)
            webinarBOLevel = line.level;
    }
    // The two refusals differ in level although the cause is the same, a list without its total: 4
    // for the backstage list and 3 for the webinar list.
    EXPECT_EQ(backstageLevel, 4);
    EXPECT_EQ(webinarBOLevel, 3);
}

// Looks at values that are present but out of range. They are replaced, kept or dropped depending
// on the field, and in none of these cases does the conversion fail.
TEST_F(InitSnapshot, MeetingValuesAndBounds) {
    // Layout 5 is stored unchanged and logs nothing. Both 9 and -2 are stored as 0 and logged with
    // the number that was sent.
    const struct {
        int layout;
        int stored;
        bool logged;
    } layouts[] = {{9, 0, true}, {5, 5, false}, {-2, 0, true}};
    for (const auto &l : layouts) {
        pb::MeetingInitInfos in = FullMeeting();
        in.set_attendee_view_layout(l.layout);
        KRCMeetingInitInfos out;
        logging::ScopedLogCapture capture;
        ASSERT_TRUE(roomParsers.ParseMeetingInitInfos(in, out));
        // An unknown layout is still a present one: the output holds 0, it is not left empty.
        ASSERT_TRUE(out.attendeeViewLayout.has_value());
        EXPECT_EQ(static_cast<int>(out.attendeeViewLayout.Get()), l.stored);
        EXPECT_EQ(capture.Count("unknown layout = " + std::to_string(l.layout)), l.logged ? 1u : 0u);
    }

    // The status is renumbered on the way: wire 0 becomes 2, 1 stays 1 and 2 becomes 0. An unknown
    // 7 and a field not sent both give 0 as well, so a stored 0 does not tell these three apart.
    const struct {
        bool present;
        int wire;
        int status;
    } focus[] = {{false, 0, 0}, {true, 0, 2}, {true, 1, 1}, {true, 2, 0}, {true, 7, 0}};
    for (const auto &f : focus) {
        pb::MeetingInitInfos in = FullMeeting();
        if (f.present) in.set_focus_mode_status(static_cast<pb::FocusModeNOT::FocusModeStatus>(f.wire));
        KRCMeetingInitInfos out;
        ASSERT_TRUE(roomParsers.ParseMeetingInitInfos(in, out));
        EXPECT_EQ(out.focusModeStatus, f.status) << f.wire;
        // Reading the snapshot sets only the status; this separate flag stays false for every row,
        // including those with status 1 or 2.
        EXPECT_FALSE(out.focusModeEnabled);
    }

    pb::MeetingInitInfos in = FullMeeting();
    // An empty id that was sent is kept as a present, empty value and logged as none.
    in.set_selected_virtual_background_image_id("");
    in.mutable_meeting_participants()->set_start_index(-4);
    // A total of -1 is present and therefore lets the list convert, whereas a list with no total
    // at all is refused.
    in.mutable_meeting_participants()->set_total_user_count(-1);
    KRCMeetingInitInfos out;
    logging::ScopedLogCapture capture;
    ASSERT_TRUE(roomParsers.ParseMeetingInitInfos(in, out));
    ASSERT_TRUE(out.selectedVirtualBackgroundID.has_value());
    EXPECT_EQ(S(out.selectedVirtualBackgroundID.Get()), "");
    EXPECT_TRUE(capture.Contains("parsing selected virtual background id is none"));
    // The snapshot's list carries the total as the room sent it and no start index (the participant helper
    // refuses a negative total before it sizes anything by it).
    EXPECT_FALSE(out.participantsInfo->index.has_value());
    EXPECT_EQ(out.participantsInfo->totalOfParticipants, -1);
}

// The answer has a room part and at most one of two meeting parts in its output. When both are
// sent, the meeting snapshot is taken and the integration part stays empty; the log notes absent
// meeting info only when neither was sent.
TEST_F(InitSnapshot, InitConnectAnswerChoosesTheMeetingPart) {
    const struct {
        const char *what;
        // These four say what goes into the message. The flag meetingComplete has an effect only
        // together with meeting.
        bool featureList, meeting, meetingComplete, integration;
        // The returned result, then which of the two meeting parts the posted answer must hold.
        bool result, mt, integ;
        bool absentLine;
    } cases[] = {
        {"room only, with feature list", true, false, false, false, true, false, false, true},
        {"room only, without feature list", false, false, false, false, true, false, false, true},
        {"meeting without meeting info", true, true, false, false, false, false, false, false},
        {"meeting and integration", false, true, true, true, true, true, false, false},
        {"integration only", false, false, false, true, true, false, true, false},
    };
    for (const auto &c : cases) {
        pb::InitConnectRES in;
        *in.mutable_pt_init_infos() = FullRoom();
        if (!c.featureList) in.mutable_pt_init_infos()->clear_feature_list();
        if (c.meeting) {
            // The incomplete variant sets only the lock. The meeting part is then present but
            // lacks its meeting info, so the result is false and nothing is posted for it, while
            // the integration part is not tried instead.
            if (c.meetingComplete)
                *in.mutable_meeting_init_info() = FullMeeting();
            else
                in.mutable_meeting_init_info()->set_meeting_locked(0);
        }
        if (c.integration) in.mutable_integration_meeting_init_info()->set_meeting_title("Call");
        pb::PTResponseProto response;
        response.set_type(pb::PTRequestProto::PT_INIT_CONNECT);
        *response.mutable_init_connect() = in;
        logging::ScopedLogCapture capture;
        // The manager lives only inside the callback; what it posted is copied into the returned
        // record or kept by it, and is examined afterwards.
        const parsertest::LastPost run = parsertest::WatchLastPost<KRCInitConnectRes>(
            "init-room", "nnParseInitInfo", [&](parsertest::LastPost &post) {
                KRCParserManager manager;
                manager.SetRoomID("init-room");
                post.handled = manager.ParseInitConnectRES(response);
            });
        EXPECT_EQ(run.handled, c.result) << c.what;
        // Posted once whatever the parts' conversions gave.
        EXPECT_EQ(run.posts, 1) << c.what;
        EXPECT_EQ(run.event, "KRCPtEventInitConnect") << c.what;
        EXPECT_EQ(run.kind, 2) << c.what;
        const KRCInitConnectRes *out = run.Payload<KRCInitConnectRes>();
        // Ends the test when the payload is missing or of another type, since the checks below
        // read through the pointer.
        ASSERT_NE(out, nullptr) << c.what;
        EXPECT_EQ(out->event, 4) << c.what;
        // Holds for the row with the false result as well, so a receiver must look at the parts
        // themselves to learn what was converted.
        EXPECT_TRUE(out->valid) << c.what;
        EXPECT_TRUE(out->ptInitInfos.valid) << c.what;
        EXPECT_EQ(out->mtInitInfos.has_value(), c.mt) << c.what;
        EXPECT_EQ(out->integrationMeetingInfo.has_value(), c.integ) << c.what;
        EXPECT_EQ(LinesEndingWith(capture, "ParseInitConnectRES] meeting info is absent"), c.absentLine ? 1u : 0u)
            << c.what;
        // The post's line is the operation's own, not the generic poster's.
        EXPECT_EQ(capture.Count("::ParseInitConnectRES] ParseDone, helper:nnParseInitInfo, "
                                "event:KRCPtEventInitConnect, Message type:2"),
                  1u)
            << c.what;
        EXPECT_FALSE(capture.Contains("::ParseDone] ParseDone, helper:nnParseInitInfo, event:KRCPtEventInitConnect"))
            << c.what;
        // The title is read only where the integration part is expected, as the optional is empty
        // in the other rows.
        if (c.integ) {
            EXPECT_EQ(S(out->integrationMeetingInfo->meetingTitle.Get()), "Call");
        }
    }
}

// The room's SIP service in the snapshot reaches the phone's channel only when the snapshot was read that far.
TEST_F(InitSnapshot, SipServiceFollowsTheRequiredParts) {
    // Runs the same message twice, once whole and once without its last required part, so the
    // missing post can only come from the snapshot being cut short.
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short" : "complete");
        const parsertest::LastPost run =
            parsertest::WatchLastPost<KRCSIPService>("snapshot-room", "nnPhoneCall", [&](parsertest::LastPost &post) {
                KRCParserManager manager;
                manager.SetRoomID("snapshot-room");
                pb::PTResponseProto response;
                response.set_type(pb::PTRequestProto::PT_INIT_CONNECT);
                // A reference into the response, so filling and stripping it changes the message
                // that is parsed below.
                pb::PTInitInfos &in = *response.mutable_init_connect()->mutable_pt_init_infos();
                in = FullRoom();
                in.mutable_sip_service_info()->set_sip_service_status(pb::SIPServiceInfo::SIPServiceStatus_Registered);
                // The airplay state is the last required part. Without it the reading ends before
                // the SIP service, yet the room conversion still returns true, which is why
                // handled is expected to be true in both passes.
                if (cutShort) in.clear_airplayblackmagistatus();
                post.handled = manager.ParsePTResponseProto(response);
            });
        EXPECT_EQ(run.posts, cutShort ? 0 : 1);
        EXPECT_TRUE(run.handled);
    }
}

// The room's SIP service state is posted while the room snapshot is read: before the meeting snapshot's chat state,
// and both before the init answer.
TEST_F(InitSnapshot, SipServiceIsPostedBeforeTheMeetingChatAndTheAnswer) {
    // One list is shared by the observers of all three channels, so it records the order across
    // channels and not just within each.
    std::vector<std::string> posted;
    KRCNotificationCenter *center = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("order-room");
    // The address of the list serves as the observer's key for every channel, which lets a single
    // RemoveObserver call drop all three.
    for (const char *channel : {"nnPhoneCall", "nnMeetingChat", "nnParseInitInfo"})
        center->AddObserver(channel, &posted, [&posted](KRCNotification *n) {
            // A notification that yields no room message is skipped and would show up as a wrong
            // count below.
            if (const KRCMessage *m = RoomMessageFrom(n)) posted.push_back(m->eventName);
        });
    KRCParserManager manager;
    manager.SetRoomID("order-room");
    pb::PTResponseProto response;
    response.set_type(pb::PTRequestProto::PT_INIT_CONNECT);
    pb::InitConnectRES &init = *response.mutable_init_connect();
    *init.mutable_pt_init_infos() = FullRoom();
    init.mutable_pt_init_infos()->mutable_sip_service_info()->set_sip_service_status(
        pb::SIPServiceInfo::SIPServiceStatus_Registered);
    *init.mutable_meeting_init_info() = FullMeeting();
    // All four chat values are set explicitly, including the false and the 0, so that they are
    // present in the message and not merely at their defaults.
    pb::MeetingChatInitInfo &chat = *init.mutable_meeting_init_info()->mutable_chat_init_info();
    chat.set_is_pmc_for_backend_enabled(true);
    chat.set_pmc_user_type(static_cast<pb::MeetingChatInitInfo::PMCUserType>(0));
    chat.set_pmc_tip_need_show(false);
    chat.set_is_team_chat_enabled(true);
    EXPECT_TRUE(manager.ParsePTResponseProto(response));
    // Must come before the ASSERT, which returns from the test on failure. The center is shared
    // and outlives this function, so an observer left behind would write to a list that no longer
    // exists.
    center->RemoveObserver(&posted);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[1], "KRCMeetingEventChatInfo");
    EXPECT_EQ(posted[2], "KRCPtEventInitConnect");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It leaves open which SIP event was posted, and the name is printed if the test fails.
    EXPECT_EQ(posted[0].rfind("KRCPtEventSIP", 0), 0u) << posted[0];
}

} // namespace init_snapshot_test
