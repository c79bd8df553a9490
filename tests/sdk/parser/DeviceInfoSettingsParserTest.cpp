// The room's device snapshot, companion-room notices, meeting video settings, room settings and the
// feature list: notifications in, posted records out, with the bounds and required parts that decide
// whether anything is posted at all.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserDeviceSetting.h"
#include "Parser/KRCParserRoomSetting.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCFeatureListInfo.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace device_info_settings_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Collects what a parser posts on one channel of one room.
template <typename T> class Posted {
public:
    // The observer is keyed by this and filters on the payload type T, so several collectors with
    // different T can listen on one channel and each keeps just its own kind. The room must be the
    // one given to the parser's SetRoomID, or nothing arrives here.
    Posted(const char *room, const char *channel)
        : m_center(KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(room)) {
        // The lambda holds a raw this, so the collector has to stay at its address while it is
        // registered. The tests keep it as a plain local.
        m_center->AddObserver(channel, this, [this](KRCNotification *n) {
            const KRCMessage *message = RoomMessageFrom(n);
            if (!message) return;
            const T *payload = RoomMessagePayload<T>(message);
            if (!payload) return;
            // Both vectors grow in the same call, which makes events[i] the event name of
            // records[i].
            events.push_back(message->eventName);
            records.push_back(*payload);
        });
    }
    // Cleanup goes to the shared manager and names neither room nor observer, so it is not limited
    // to this collector. With several collectors in one test it runs once for each of them.
    ~Posted() { KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
    std::vector<std::string> events;
    std::vector<T> records;

private:
    // Borrowed from the shared manager and used just in the constructor; the collector must not
    // delete it.
    KRCNotificationCenter *m_center;
};

// An empty argument leaves the field unset instead of setting it to an empty string: Device("",
// "") has neither field present, Device("", "Side Camera") has a name but no id.
pb::MediaDeviceInfo Device(const std::string &id, const std::string &name) {
    pb::MediaDeviceInfo d;
    if (!id.empty()) d.set_device_id(id);
    if (!name.empty()) d.set_device_name(name);
    return d;
}

// Runs the conversion alone, without a room, because the result comes back through out. The record
// starts fresh, so a member the parser doesn't touch shows the record's own default.
KRCDeviceInfos Convert(const pb::PTSettingsDeviceInfos &in) {
    KRCDeviceInfos out;
    KRCParserDeviceSetting().ParsePTSettingsDeviceInfos(in, out);
    return out;
}

TEST(DeviceSnapshotParsing, EmptySnapshotGivesTheDefaults) {
    logging::ScopedLogCapture log;
    const KRCDeviceInfos out = Convert(pb::PTSettingsDeviceInfos());
    EXPECT_TRUE(out.microphones.empty() && out.speakers.empty() && out.cameras.empty());
    // An empty snapshot doesn't read as all zeros: both volume flags come out as 1 when the sender
    // leaves them out.
    EXPECT_EQ(out.micVolumeAdjustable, 1);
    EXPECT_EQ(out.speakerVolumeAdjustable, 1);
    // Bit 0 is set even when no mask was sent, hence 1 and not 0.
    EXPECT_EQ(out.smartCameraCapability, 1);
    EXPECT_EQ(out.smartCameraMode.mode, 1);
    EXPECT_EQ(out.smartCameraMode.isEnable, 0);
    EXPECT_EQ(out.micPermissionStatus, 0);
    // These members are optional so that "not sent" can be told from a sent false or 0.
    EXPECT_FALSE(out.agcDisabled.has_value() || out.myVideoSettings.has_value() || out.directionalAudio.has_value() ||
                 out.intelligentDirectorInfo.has_value() || out.cameraBoundaryInfo.has_value() ||
                 out.micFeatureList.has_value() || out.advancedNoiseSuppressionMode.has_value());
    EXPECT_TRUE(log.Contains("switchable camera list is empty"));
    EXPECT_TRUE(log.Contains(" deviceInfos multi_camera_info, count = 0"));
}

// One field changed at a time; each row checks the member it feeds.
struct SnapshotCase {
    // The default test names carry just the row index, so this text, streamed into the
    // expectations, is what identifies a failing row.
    const char *name;
    std::function<void(pb::PTSettingsDeviceInfos &)> edit;
    // Rows that look inside an optional dereference it directly, so they rely on the parser having
    // filled it.
    std::function<bool(const KRCDeviceInfos &)> check;
    const char *logLine; // nullptr: no line to look for
};

// The mask keeps bits 1 to 6 and gets bit 0 added: 6 is binary 110 and becomes 111, which is 7.
// 129 is binary 10000001, so bit 7 falls away and 1 remains. The old capability flag gives bit 2
// plus bit 0, 4 + 1 = 5. Unknown values are treated per field: mic permission 7 becomes 0, noise
// suppression mode 5 stays 5.
const SnapshotCase kSnapshotCases[] = {
    {"capability bits 1-6 kept, bit 0 set", [](auto &in) { in.set_smart_camera_support_mask(6); },
     [](const KRCDeviceInfos &o) { return o.smartCameraCapability == 7; }, "smart camera support 7"},
    {"capability bits beyond 6 dropped", [](auto &in) { in.set_smart_camera_support_mask(129); },
     [](const KRCDeviceInfos &o) { return o.smartCameraCapability == 1; }, nullptr},
    {"old capability flag", [](auto &in) { in.set_is_intelligent_vavu_available(true); },
     [](const KRCDeviceInfos &o) { return o.smartCameraCapability == 5; }, "camera intelligent vavu is available"},
    {"old mode flag gives mode 4, not enabled", [](auto &in) { in.set_is_intelligent_vavu_on(true); },
     [](const KRCDeviceInfos &o) { return o.smartCameraMode.mode == 4 && o.smartCameraMode.isEnable == 0; }, nullptr},
    {"director camera number capped at 3", [](auto &in) { in.mutable_director_info()->set_supported_camera_number(5); },
     [](const KRCDeviceInfos &o) { return o.intelligentDirectorInfo->supportedCameraNumber == 3; }, nullptr},
    {"director camera number below the cap kept",
     [](auto &in) { in.mutable_director_info()->set_supported_camera_number(2); },
     [](const KRCDeviceInfos &o) { return o.intelligentDirectorInfo->supportedCameraNumber == 2; }, nullptr},
    {"director without a camera number keeps 3",
     [](auto &in) { in.mutable_director_info()->set_is_region_limited(true); },
     [](const KRCDeviceInfos &o) {
         // The region flag alone makes director_info present, so the record exists and holds 3
         // without a camera number being sent. The same 3 is the cap for a sent one.
         return o.intelligentDirectorInfo->supportedCameraNumber == 3 && o.intelligentDirectorInfo->isRegionLimited;
     },
     nullptr},
    {"unknown mic permission falls back to allowed", [](auto &in) { in.set_mic_permission_status(7); },
     [](const KRCDeviceInfos &o) { return o.micPermissionStatus == 0; }, "kr mic permission status is  "},
    {"unknown noise suppression mode stored as sent", [](auto &in) { in.set_noise_suppression_mode(5); },
     [](const KRCDeviceInfos &o) { return o.advancedNoiseSuppressionMode.value_or(-1) == 5; },
     "advanced noise suppression mode is  "},
    {"switchable camera without id and name dropped, one with a name kept",
     [](auto &in) {
         *in.add_switchable_cameras() = Device("", "");
         *in.add_switchable_cameras() = Device("", "Side Camera");
     },
     [](const KRCDeviceInfos &o) { return o.switchableCameras.size() == 1; },
     "ignore switchable camera: device id and name is nil."},
    {"video settings missing a required field stay absent",
     [](auto &in) {
         // adjust_low_light_value is the field left out. A false in is_auto_adjust_low_light is
         // still a present field. One gap drops the whole block, including the strength of 3.
         auto *s = in.mutable_my_video_settings();
         s->set_is_face_beauty_enabled(true);
         s->set_face_beauty_strength(3);
         s->set_is_adjust_low_light_enabled(true);
         s->set_is_auto_adjust_low_light(false);
     },
     [](const KRCDeviceInfos &o) { return !o.myVideoSettings.has_value(); }, "adjust_low_light_value is absent"},
    {"directional audio without its flag stays absent", [](auto &in) { in.mutable_directional_audio(); },
     [](const KRCDeviceInfos &o) { return !o.directionalAudio.has_value(); }, "is_on is absent"},
    {"AEC disabled logs OFF", [](auto &in) { in.set_disable_aec(true); },
     [](const KRCDeviceInfos &o) { return o.aecDisabled == 1; }, "AEC is OFF"},
    {"highly reverberant room logs ON", [](auto &in) { in.set_is_high_reverberation_room(true); },
     [](const KRCDeviceInfos &o) { return o.highlyReverberantRoom == 1; }, "highly reverberant room is ON"},
};

class DeviceSnapshotCases : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(DeviceSnapshotCases, FieldReachesItsMember) {
    const SnapshotCase &c = GetParam();
    logging::ScopedLogCapture log;
    pb::PTSettingsDeviceInfos in;
    // The row edits an empty message, so its result differs from the defaults only through what it
    // set. The log capture must already exist when Convert runs below.
    c.edit(in);
    EXPECT_TRUE(c.check(Convert(in))) << c.name;
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceSnapshotCases, ::testing::ValuesIn(kSnapshotCases));

// Takes one message through three stages: no device_update, an update without infos, then a full
// one.
TEST(DeviceSnapshotParsing, ChangeNoticeNeedsItsSnapshot) {
    KRCParserDeviceSetting parser;
    parser.SetRoomID("room-devices");
    Posted<KRCDeviceInfos> posted("room-devices", "nnDeviceSetting");
    logging::ScopedLogCapture log;
    pb::PTNotificationProto n;
    EXPECT_FALSE(parser.ParseDevicesChangedNotification(n));
    // Without device_update the refusal is silent; the missing infos inside a present update is
    // what gets logged.
    EXPECT_TRUE(log.Lines().empty());
    // In protobuf the mutable accessor alone marks a submessage as present, even with nothing set
    // in it. Other tests here build empty parts the same way.
    n.mutable_device_update();
    EXPECT_FALSE(parser.ParseDevicesChangedNotification(n));
    EXPECT_TRUE(log.Contains("deviceInfo is absent"));
    *n.mutable_device_update()->mutable_infos()->add_microphones() = Device("mic-1", "Mic");
    EXPECT_TRUE(parser.ParseDevicesChangedNotification(n));
    // One record after three calls shows that the two refused ones posted nothing. ASSERT stops
    // the test before index 0 of an empty vector is read.
    ASSERT_EQ(posted.records.size(), 1u);
    EXPECT_EQ(posted.events[0], "KRCPtEventGetDeviceInfo");
    EXPECT_EQ(posted.records[0].microphones.size(), 1u);
}

// A null id or a false withCameraFlag leaves that field unset, which is not the same as sending an
// empty id or a false. Camera and name are filled in either way, so an entry is dropped for the
// missing field alone.
pb::CompanionKRDeviceInfos Companion(const char *id, bool withCameraFlag) {
    pb::CompanionKRDeviceInfos c;
    if (id) c.set_companion_kr_id(id);
    *c.add_camera_list() = Device("cam-a", "Companion Camera");
    if (withCameraFlag) c.set_is_camera_enable(true);
    c.set_companion_kr_name("Lobby");
    return c;
}

TEST(CompanionParsing, EntriesWithoutTheirRequiredFieldsAreDroppedAlone) {
    KRCParserDeviceSetting parser;
    parser.SetRoomID("room-companion");
    Posted<KRCCompanionKRDeviceUpdateNot> posted("room-companion", "nnDeviceSetting");
    logging::ScopedLogCapture log;
    pb::PTNotificationProto n;
    EXPECT_FALSE(parser.ParseCompanionKRDeviceUpdateNotification(n));
    auto *list = n.mutable_companion_kr_device_info();
    *list->add_companion_kr_device_infos() = Companion(nullptr, true);
    *list->add_companion_kr_device_infos() = Companion("ckr-1", false);
    *list->add_companion_kr_device_infos() = Companion("ckr-2", true);
    // The first entry is refused for its id and the second for its camera flag, yet the call
    // returns true and posts the notice with the third.
    EXPECT_TRUE(parser.ParseCompanionKRDeviceUpdateNotification(n));
    ASSERT_EQ(posted.records.size(), 1u);
    ASSERT_EQ(posted.records[0].companionKRDeviceInfos.size(), 1u);
    const KRCCompanionKRDeviceInfo &kept = posted.records[0].companionKRDeviceInfos[0];
    EXPECT_EQ(kept.companionKRID.str(), "ckr-2");
    EXPECT_EQ(kept.cameraList.size(), 1u);
    // Companion sets no camera count, so 2 is the value that stands when none is sent.
    EXPECT_EQ(kept.maxMultiCameraCount, 2);
    EXPECT_EQ(kept.companionKRName.str(), "Lobby");
    EXPECT_TRUE(log.Contains("Parsing CompanionKRDeviceInfo, companion_kr_id is absent!"));
    EXPECT_TRUE(log.Contains("is_camera_enable is absent"));
    // The count is taken after the filtering: 1, although three entries were sent.
    EXPECT_TRUE(log.Contains("companionKRDeviceInfo's count = 1"));
    EXPECT_FALSE(log.Contains("Lobby")); // the name is masked
}

// notifyType and reason describe the input, the members from posted on what must come out. The
// last three aren't read when posted is false, nor postedReason without a disconnect, so such rows
// hold zeros as filler.
struct CommonCase {
    const char *name;
    int notifyType; // -1: absent
    int reason;     // -1: no disconnect info, -2: disconnect info without a reason
    bool posted;
    int type;
    bool hasDisconnect;
    int postedReason;
};

// Unknown values are mapped and still posted: kind 3 as -1, reason 5 as 0. Missing ones refuse the
// notice: no kind at all, or disconnect info without its reason, even next to a valid kind 0.
const CommonCase kCommonCases[] = {
    {"disconnect without info", 0, -1, true, 0, false, 0},
    {"disconnect at the connection limit", 0, 1, true, 0, true, 1},
    {"unknown notice kind posted as unknown", 3, -1, true, -1, false, 0},
    {"unknown reason keeps Unknown", 0, 5, true, 0, true, 0},
    {"disconnect info without a reason posts nothing", 0, -2, false, 0, false, 0},
    {"no kind posts nothing", -1, -1, false, 0, false, 0},
};

class CompanionCommonCases : public ::testing::TestWithParam<CommonCase> {};

TEST_P(CompanionCommonCases, PostedRecord) {
    const CommonCase &c = GetParam();
    KRCParserDeviceSetting parser;
    parser.SetRoomID("room-companion-common");
    Posted<KRCCompanionKRCommonNot> posted("room-companion-common", "nnDeviceSetting");
    pb::PTNotificationProto n;
    auto *in = n.mutable_companion_kr_common_notify();
    if (c.notifyType >= 0) in->set_notify_type(static_cast<pb::CompanionKRCommonNOT::NotifyType>(c.notifyType));
    // With -2 the info gets its message but no reason. With -1 mutable_disconnect_info must not be
    // called, as the call itself would make the part present.
    if (c.reason != -1) {
        auto *info = in->mutable_disconnect_info();
        info->set_disconnect_message("full");
        if (c.reason >= 0)
            info->set_disconnect_reason(static_cast<pb::CompanionKRDisconnectInfo::DisconnectReason>(c.reason));
    }
    EXPECT_EQ(parser.ParseCompanionKRCommonNotification(n), c.posted) << c.name;
    // Comes before the early return, so a refused notice also has to leave the collector empty.
    ASSERT_EQ(posted.records.size(), c.posted ? 1u : 0u) << c.name;
    if (!c.posted) return;
    EXPECT_EQ(posted.records[0].type, c.type) << c.name;
    // An ASSERT, because disconnectInfo is dereferenced next.
    ASSERT_EQ(posted.records[0].disconnectInfo.has_value(), c.hasDisconnect) << c.name;
    if (c.hasDisconnect) {
        EXPECT_EQ(posted.records[0].disconnectInfo->reason, c.postedReason) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CompanionCommonCases, ::testing::ValuesIn(kCommonCases));

// The two calls differ in the event id alone, so that field decides about posting, while the
// incomplete settings block doesn't prevent it.
TEST(MeetingVideoSettingsParsing, IncompleteSettingsPostZerosButAMissingEventPostsNothing) {
    KRCParserDeviceSetting parser;
    parser.SetRoomID("room-video-settings");
    Posted<KRCMeetingVideoSettingsNot> posted("room-video-settings", "nnDeviceSetting");
    pb::PTNotificationProto n;
    auto *in = n.mutable_meeting_video_settings();
    in->mutable_my_video_settings()->set_is_face_beauty_enabled(true);
    in->mutable_my_video_settings()->set_face_beauty_strength(7);
    EXPECT_FALSE(parser.ParseMeetingVideoSettingsNotification(n)); // no event id
    in->set_event_id("evt-1");
    EXPECT_TRUE(parser.ParseMeetingVideoSettingsNotification(n));
    ASSERT_EQ(posted.records.size(), 1u);
    EXPECT_EQ(posted.records[0].eventID.str(), "evt-1");
    // 7 was sent, yet 0 is posted: the incomplete block is dropped as a whole instead of being
    // copied in part. An observer of this notice sees zeros, not an absent block.
    EXPECT_EQ(posted.records[0].myVideoSettings.faceBeautyStrength, 0);
}

// --- room settings ---

TEST(RoomSettingParsing, ProfilesKeepOnlyKnownIssueDevices) {
    KRCParserRoomSetting parser;
    parser.SetRoomID("room-profiles");
    Posted<KRCRoomProfileList> posted("room-profiles", "nnRoomSetting");
    pb::PTNotificationProto n;
    EXPECT_FALSE(parser.ParseRoomProfileUpdateNotification(n));
    n.mutable_room_profile_update();
    EXPECT_FALSE(parser.ParseRoomProfileUpdateNotification(n)); // no profiles
    auto *profile = n.mutable_room_profile_update()->mutable_profiles()->add_profiles();
    profile->set_profile_id("p1");
    profile->set_is_selected(true);
    // 5 and -1 are dropped and the others keep their order, so {0, 5, 2, -1} becomes {0, 2}. An
    // unknown device doesn't cost the profile itself.
    for (int device : {0, 5, 2, -1})
        profile->add_issue_devices(static_cast<pb::MediaDeviceSetting::DeviceType>(device));
    EXPECT_TRUE(parser.ParseRoomProfileUpdateNotification(n));
    ASSERT_EQ(posted.records.size(), 1u);
    ASSERT_EQ(posted.records[0].profiles.size(), 1u);
    EXPECT_EQ(posted.records[0].profiles[0].issueDevices, (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(posted.records[0].profiles[0].isSelected, 1u);
}

// Sends two settings blocks through one parser. Fields are cleared for the second, so the pair
// shows the difference between a field sent as false and one not sent.
TEST(RoomSettingParsing, GenericSettingsDeriveTheCombinedFlags) {
    KRCParserRoomSetting parser;
    parser.SetRoomID("room-generic");
    Posted<KRCGenericSettings> posted("room-generic", "nnRoomSetting");
    pb::PTNotificationProto n;
    n.mutable_generic_settings();
    EXPECT_FALSE(parser.ParseGenericSettingsNotification(n)); // no settings_info
    auto *in = n.mutable_generic_settings()->mutable_settings_info();
    in->set_is_my_video_muted_when_meeting_begins(true);
    // Present but false: isVideoSharingOptimizable follows the field's presence and becomes 1,
    // isVideoSharingOptimized follows its value and stays 0.
    in->set_is_video_sharing_optimized(false);
    in->set_ultrasound_enabled_manually(false);
    in->set_is_room_passcode_protection_enabled(true);
    EXPECT_TRUE(parser.ParseGenericSettingsNotification(n));
    // clear removes the presence along with the value, so the optimizable flag is 0 in the second
    // record. Setting the field to false again would keep it at 1.
    in->clear_is_video_sharing_optimized();
    in->clear_is_my_video_muted_when_meeting_begins();
    in->clear_ultrasound_enabled_manually();
    in->set_is_my_video_hidden(true);
    in->set_is_conf_self_video_expanded(true);
    EXPECT_TRUE(parser.ParseGenericSettingsNotification(n));
    ASSERT_EQ(posted.records.size(), 2u);
    const KRCGenericSettings &first = posted.records[0];
    EXPECT_EQ(first.isMyVideoHidden, 0);
    EXPECT_EQ(first.isMyAudioVideoMutedWhenMeetingBegins, 1);
    EXPECT_EQ(first.isVideoSharingOptimizable, 1);
    EXPECT_EQ(first.isVideoSharingOptimized, 0);
    // value_or(-1) separates a stored 0 from an empty optional, which would give -1.
    EXPECT_EQ(first.ultrasoundEnabledManually.value_or(-1), 0);
    EXPECT_FALSE(first.isConfSelfVideoExpanded.has_value());
    EXPECT_EQ(first.isRoomPasscodeProtectionEnabled, 1);
    const KRCGenericSettings &second = posted.records[1];
    EXPECT_EQ(second.isMyVideoHidden, 1);
    // The 1 of the first record must not carry over: the field was cleared, so this one reads 0.
    EXPECT_EQ(second.isMyAudioVideoMutedWhenMeetingBegins, 0);
    EXPECT_EQ(second.isVideoSharingOptimizable, 0);
    EXPECT_EQ(second.isVideoSharingOptimized, 0);
    EXPECT_FALSE(second.ultrasoundEnabledManually.has_value());
    EXPECT_EQ(second.isConfSelfVideoExpanded.value_or(-1), 1);
}

// Six collectors share one channel and are told apart by payload type. int and OptionalField<int>
// are different types, so a ringer post doesn't land in ints.
TEST(RoomSettingParsing, ScalarNoticesPostedOrRefused) {
    KRCParserRoomSetting parser;
    parser.SetRoomID("room-scalars");
    Posted<KRCScreenResolutionStatus> screens("room-scalars", "nnRoomSetting");
    Posted<Pmx::OptionalField<int>> ringer("room-scalars", "nnRoomSetting");
    Posted<int> ints("room-scalars", "nnRoomSetting");
    Posted<Pmx::CStringT<char>> domains("room-scalars", "nnRoomSetting");
    Posted<KRCUltrasoundPlayerCandidate> candidates("room-scalars", "nnRoomSetting");
    Posted<KRCUploadKaloLogsInfo> reports("room-scalars", "nnRoomSetting");
    logging::ScopedLogCapture log;

    pb::PTNotificationProto n;
    // The cast puts the bare number 7 into the enum field; the parser posts it as Optimizable and
    // doesn't refuse it.
    n.mutable_screen_resolution_status()->set_status(
        static_cast<pb::ScreenResolutionStatusNOT::ScreenResolutionStatus>(7));
    EXPECT_TRUE(parser.ParseScreenResolutionStatusNotification(n));
    ASSERT_EQ(screens.records.size(), 1u);
    EXPECT_EQ(screens.records[0], KRCScreenResolutionStatusOptimizable);

    n.Clear();
    // An empty silence_ringer still posts. The missing value travels as an empty optional, so an
    // observer can tell it from a 0.
    n.mutable_silence_ringer();
    EXPECT_TRUE(parser.ParseSilenceRingerNotification(n));
    ASSERT_EQ(ringer.records.size(), 1u);
    EXPECT_FALSE(ringer.records[0].has_value());

    n.Clear();
    n.mutable_update_room_passcode_success();
    // Drops the lines of the earlier parses, so the emptiness check below covers the passcode call
    // alone.
    log.Clear();
    EXPECT_FALSE(parser.ParseUpdateRoomPasscodeSuccessNotification(n));
    EXPECT_TRUE(log.Lines().empty());
    n.mutable_support_help_button();
    EXPECT_FALSE(parser.ParseSupportHelpButtonNotification(n));
    n.mutable_audio_issue()->set_is_dismiss(true);
    EXPECT_TRUE(parser.ParseAudioSystemFailureNotification(n));
    // Comparing the whole vector also shows that the refused passcode and help button calls posted
    // no int.
    EXPECT_EQ(ints.records, (std::vector<int>{1}));

    n.Clear();
    n.mutable_workspace_management()->mutable_active_workspace()->set_url("corp.example");
    EXPECT_TRUE(parser.ParseWorkspaceManagementNotification(n));
    ASSERT_EQ(domains.records.size(), 1u);
    EXPECT_EQ(domains.records[0].str(), "corp.example");
    // The domain reaches the observers but must stay out of the log, which still holds the lines
    // of the parse just made.
    EXPECT_FALSE(log.Contains("corp.example"));

    n.Clear();
    // A present but empty candidate is refused, unlike the empty silence_ringer above.
    n.mutable_ultrasound_player_candidate();
    EXPECT_FALSE(parser.ParseUltrasoundPlayerCandidateNotification(n));
    EXPECT_TRUE(candidates.records.empty());

    n.Clear();
    // The email is the required part: a subject alone is refused, and adding the email to the same
    // message makes it pass.
    n.mutable_upload_log_notify()->set_subject("no mail");
    EXPECT_FALSE(parser.ParseSendProblemReportNotification(n));
    n.mutable_upload_log_notify()->set_email("it@example.org");
    EXPECT_TRUE(parser.ParseSendProblemReportNotification(n));
    ASSERT_EQ(reports.records.size(), 1u);
    EXPECT_EQ(reports.records[0].result, 0);
    EXPECT_TRUE(reports.records[0].subject.has_value());
    EXPECT_FALSE(reports.records[0].body.has_value() || reports.records[0].logType.has_value());
}

// The request id and log type of the posted record come from pt_request_data, the request echoed
// in the response, so a successful result alone isn't enough.
TEST(RoomSettingParsing, UploadLogsAnswerNeedsTheEchoedRequest) {
    KRCParserRoomSetting parser;
    parser.SetRoomID("room-upload");
    Posted<KRCUploadKaloLogsInfo> posted("room-upload", "nnRoomSetting");
    logging::ScopedLogCapture log;
    pb::PTResponseProto r;
    r.mutable_common_res()->set_result(0);
    r.mutable_pt_request_data()->mutable_upload_logs()->set_email("it@example.org");
    // Result and email are both there, so the missing request_id alone causes the refusal.
    EXPECT_FALSE(parser.ParseUploadKaloLogsRES(r));
    EXPECT_TRUE(log.Contains("request_id is absent"));
    r.mutable_pt_request_data()->set_request_id("req-9");
    r.mutable_pt_request_data()->mutable_upload_logs()->set_log_type(3);
    EXPECT_TRUE(parser.ParseUploadKaloLogsRES(r));
    ASSERT_EQ(posted.records.size(), 1u);
    EXPECT_EQ(posted.records[0].requestID.str(), "req-9");
    EXPECT_EQ(posted.records[0].logType.value_or(0), 3);
}

TEST(RoomSettingParsing, CapabilityWritesOnlyPresentFields) {
    KRCRoomCapability out;
    // Set beforehand to show that the parser updates the record in place: the message doesn't
    // carry this field, so the 1 survives. A caller that reuses a record keeps older values for
    // absent fields.
    out.shutdownOS = 1;
    pb::KaloRoomCapability in;
    in.set_restart_os(true);
    KRCParserRoomSetting().ParseKaloRoomCapability(in, out);
    EXPECT_EQ(out.restartOS, 1);
    EXPECT_EQ(out.shutdownOS, 1);
    EXPECT_EQ(out.osAutoLogin, 0);
}

TEST(FeatureListParsing, FlagsSummaryCapabilitiesAndAssets) {
    logging::ScopedLogCapture log;
    KRCFeatureListInfo out;
    // Both members start at 1 so that a reset can be seen. Unlike in the room capability, an
    // absent flag does overwrite the record here: supportsClaimHost falls to 0.
    out.supportsHideSelfViewInMeeting = 1;
    out.supportsClaimHost = 1;
    pb::KRFeatureListInfo in;
    KRCParserRoomSetting().ParseFeatureListInfo(in, out);
    EXPECT_EQ(out.supportsClaimHost, 0);
    EXPECT_EQ(out.meetingSummaryCapabilities, 0);
    EXPECT_EQ(out.supportsHideSelfViewInMeeting, 1); // never written by the parser
    EXPECT_TRUE(log.Contains("not support claim host "));
    // An absent flag is logged like any other, its label after a blank.
    EXPECT_TRUE(log.Contains("not support whiteboard settings "));
    EXPECT_TRUE(log.Contains("supportsClaimAndSaveAssets = None"));
    // The searched text would also match a line starting with "not support", so neither form may
    // appear when the capabilities are absent.
    EXPECT_FALSE(log.Contains("support meeting summary"));

    struct Summary {
        int wire;
        uint32_t bits;
    };
    // Absent gives 0, but a sent 0 doesn't: 0 and 2 both come out as bit 31 plus bit 0,
    // 0x80000001, and 1 as bit 0 alone.
    for (const Summary s : {Summary{1, 0x1u}, Summary{0, 0x80000001u}, Summary{2, 0x80000001u}}) {
        in.set_meeting_summary_capabilities(s.wire);
        KRCParserRoomSetting().ParseFeatureListInfo(in, out);
        // The cast brings both sides to uint32_t, since bit 31 would make a signed 32-bit value
        // negative.
        EXPECT_EQ(static_cast<uint32_t>(out.meetingSummaryCapabilities), s.bits) << s.wire;
    }
    // Just the log starts anew; in still carries the wire value 2 from the last round.
    log.Clear();
    // The value isn't reduced to yes or no: 9 is stored as 9.
    in.set_supports_claim_and_save_assets(9);
    in.set_support_network_audio_broadcast(true);
    in.set_feature_flag_6(true);
    KRCParserRoomSetting().ParseFeatureListInfo(in, out);
    EXPECT_EQ(out.supportsClaimAndSaveAssets, 9);
    EXPECT_EQ(out.supportsNetworkAudioBroadcast, 1);
    EXPECT_TRUE(log.Contains("Summary"));
    EXPECT_TRUE(log.Contains("support network audio broadcast "));
    // The text checked above also occurs inside a "not support" line, so this second check is
    // needed to tell on from off.
    EXPECT_FALSE(log.Contains("not support network audio broadcast"));
}

} // namespace

} // namespace device_info_settings_parser_test
