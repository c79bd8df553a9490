// HWIO notifications in, posted records out: type and result mapping, each part present or absent,
// devices, channels and settings dropped at the level their missing field asks for.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "ParserFixture.h"
#include "Parser/KRCParserHWIO.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCHWIODeviceNOT.h"
#include "Util/KRCNotificationCenter.h"
#include "Internal/DataUtil/HWIORecordsConvert.h"

namespace hwio_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Takes plain numbers so that a row can pass any value, and sets all three fields. A row that
// needs an incomplete block clears one afterwards.
pb::HWIOVideoSettings WireVideo(int resolution, int rate, int format) {
    pb::HWIOVideoSettings v;
    v.set_resolution(static_cast<pb::HWIOVideoSettings::Resolution>(resolution));
    v.set_frame_rate(static_cast<pb::HWIOVideoSettings::FrameRate>(rate));
    v.set_format(static_cast<pb::HWIOVideoSettings::Format>(format));
    return v;
}

// Builds a channel that the parser accepts as it stands. The assignment status belongs to that:
// the device list row clears it on one channel and loses that channel.
pb::HWIOChannelInfo WireChannel(uint32_t id) {
    pb::HWIOChannelInfo c;
    c.set_channel_id(id);
    c.set_modality(pb::HWIOChannelInfo::OUTPUT);
    c.set_connector_type(pb::HWIOChannelInfo::SDI);
    c.mutable_assignment_status()->mutable_video_assignment()->set_assignment_type(
        pb::HWIOVideoAssignment::OUTPUT_ACTIVE_SPEAKER);
    return c;
}

struct HWIOCase {
    const char *name;
    // Null leaves hwio_device out of the notification altogether. An empty function couldn't do
    // that, as the runner creates the part in order to pass it in.
    std::function<void(pb::HWIODeviceNOT &)> fill;
    bool posted;
    // Called without a null check once a record was posted, so a row with posted set to true needs
    // one. Refused rows can leave it null.
    std::function<void(const KRCHWIODeviceNOT &)> check;
    const char *logLine;
};

// A post needs hwio_device, its type and its result. Below that level a gap costs just the
// setting, channel, device or part it belongs to, and the notice still goes out.
const HWIOCase kCases[] = {
    {"no hwio_device", nullptr, false, nullptr, "hwio_device is absent"},
    {"no notification type", [](pb::HWIODeviceNOT &n) { n.set_result(pb::HWIODeviceNOT::SUCCESS); }, false, nullptr,
     "notification_type is absent"},
    {"no result", [](pb::HWIODeviceNOT &n) { n.set_notification_type(pb::HWIODeviceREQ::LIST_DEVICES); }, false,
     nullptr, "result is absent"},
    {"type and result only: every part absent",
     [](pb::HWIODeviceNOT &n) {
         n.set_notification_type(pb::HWIODeviceREQ::SERVICE_STATUS);
         n.set_result(pb::HWIODeviceNOT::DEVICE_INACCESSIBLE);
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         // The type is service status, yet serviceStatus stays empty: the optional members follow
         // the parts that were sent, not the type.
         EXPECT_EQ(r.type, 4);
         EXPECT_EQ(r.result, 5);
         EXPECT_FALSE(r.listDevices.has_value() || r.configureDevice.has_value() || r.assignDevice.has_value() ||
                      r.deviceUpdate.has_value() || r.serviceStatus.has_value() || r.preference.has_value());
         EXPECT_EQ(r.preference.Get().preferenceType, -1); // what the helper hands on for an absent one
     },
     "parsing HWIODeviceNotification, notification type = Service Status, result = "},
    {"unknown type 7 and result 8 still posted",
     [](pb::HWIODeviceNOT &n) {
         // Unknown numbers get a fallback and no refusal: type 7 becomes 0 and result 8 becomes
         // 255. The list is still converted, so an unknown type doesn't keep the parts from being
         // read.
         n.set_notification_type(static_cast<pb::HWIODeviceREQ::RequestType>(7));
         n.set_result(static_cast<pb::HWIODeviceNOT::Result>(8));
         n.mutable_list_devices();
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         EXPECT_EQ(r.type, 0);
         EXPECT_EQ(r.result, 255);
         EXPECT_TRUE(r.listDevices.has_value());
     },
     "unknown result: 8 "},
    {"device list: a device without id drops out, order kept; bad channels drop",
     [](pb::HWIODeviceNOT &n) {
         // Three devices go in and two come out. In the first, channels 0 to 3 go in and 0 and 2
         // come out.
         n.set_notification_type(pb::HWIODeviceREQ::LIST_DEVICES);
         n.set_result(pb::HWIODeviceNOT::SUCCESS);
         pb::HWIOInfo *info = n.mutable_list_devices();
         info->add_virtual_video_input_ids(3);
         info->add_virtual_video_input_ids(1);
         info->set_is_service_available(true);
         pb::HWIODeviceInfo *a = info->add_device_infos();
         a->set_id(10);
         // An unknown manufacturer, here 9, is stored as 0 and the device stays.
         a->set_manufacturer(static_cast<pb::HWIODeviceInfo::Manufacturer>(9));
         a->set_name("Card A");
         *a->add_channel_infos() = WireChannel(0);
         // Incomplete video settings in the input configuration cost the whole channel here. In
         // the configure answer further down, a missing field leaves just the video half empty.
         pb::HWIOChannelInfo badConfig = WireChannel(1);
         pb::HWIOVideoSettings noRate = WireVideo(2, 3, 1);
         noRate.clear_frame_rate();
         *badConfig.mutable_input_configuration()->mutable_video_settings() = noRate;
         *a->add_channel_infos() = badConfig;
         // In the list of supported settings the incomplete entry alone is dropped, so the channel
         // survives with the one of frame rate 6. Its unknown preference 2 turns into -1, which is
         // also what channel 0 shows for a preference it never sent.
         pb::HWIOChannelInfo badSupported = WireChannel(2);
         *badSupported.add_supported_output_video_settings() = noRate;
         *badSupported.add_supported_output_video_settings() = WireVideo(3, 6, 2);
         badSupported.set_video_convert_preference(static_cast<pb::HWIOChannelInfo::VideoConvertPreference>(2));
         *a->add_channel_infos() = badSupported;
         // Without an assignment status the channel is dropped, although id, modality and
         // connector are there.
         pb::HWIOChannelInfo noStatus = WireChannel(3);
         noStatus.clear_assignment_status();
         *a->add_channel_infos() = noStatus;
         // A name doesn't stand in for an id. The device added after this one must still arrive,
         // which shows that the conversion goes on past a bad entry.
         info->add_device_infos()->set_name("no id");
         info->add_device_infos()->set_id(11);
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         ASSERT_TRUE(r.listDevices.has_value());
         const KRCHWIOInfo &info = r.listDevices.value();
         EXPECT_EQ(info.virtualVideoInputIDs, (std::vector<uint32_t>{3, 1}));
         EXPECT_EQ(info.isServiceAvailable, 1);
         ASSERT_EQ(info.deviceInfos.size(), 2u);
         EXPECT_EQ(info.deviceInfos[0].deviceID, 10u);
         EXPECT_EQ(info.deviceInfos[0].manufacturer, 0);
         EXPECT_EQ(info.deviceInfos[0].name, "Card A");
         EXPECT_EQ(info.deviceInfos[1].deviceID, 11u);
         const auto &channels = info.deviceInfos[0].channelInfos;
         ASSERT_EQ(channels.size(), 2u);
         EXPECT_EQ(channels[0].channelID, 0u);
         EXPECT_EQ(channels[0].videoConvertPreferenceType, -1);
         ASSERT_TRUE(channels[0].assignmentStatus.videoAssignment.has_value());
         EXPECT_EQ(channels[0].assignmentStatus.videoAssignment.value().assignmentType, 5);
         // The index is not the channel id: after the drops, index 1 holds channel 2.
         EXPECT_EQ(channels[1].channelID, 2u);
         ASSERT_EQ(channels[1].supportedOutputVideoSettings.size(), 1u);
         EXPECT_EQ(channels[1].supportedOutputVideoSettings[0].framerate, 6);
         EXPECT_EQ(channels[1].videoConvertPreferenceType, -1);
     },
     "unknown HWIOVideoConvertPreferenceType type: 2 "},
    {"configure answer: video settings without format leave only that half absent",
     [](pb::HWIODeviceNOT &n) {
         n.set_notification_type(pb::HWIODeviceREQ::CONFIGURE_DEVICE);
         n.set_result(pb::HWIODeviceNOT::SUCCESS);
         pb::HWIODeviceConfiguration *c = n.mutable_configure_device();
         c->set_modality(pb::HWIOChannelInfo::INPUT);
         c->set_deviced_id(4);
         c->set_channel_id(2);
         // Starts from complete settings and takes the format away, so that single gap explains
         // the empty video half. Device 4, channel 2 and the audio half must still come through.
         pb::HWIOVideoSettings v = WireVideo(1, 1, 1);
         v.clear_format();
         *c->mutable_configuration()->mutable_video_settings() = v;
         pb::HWIOAudioSettings *a = c->mutable_configuration()->mutable_audio_settings();
         a->set_sample_rate(pb::HWIOAudioSettings::SAMPLERATE_48000);
         // An unknown value weighs less than a missing one: 6 is stored as 0 and the audio
         // settings stay present.
         a->set_channels(static_cast<pb::HWIOAudioSettings::Channels>(6));
         a->set_format(pb::HWIOAudioSettings::LINEAR_PCM_16BIT_INTERLEAVED);
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         ASSERT_TRUE(r.configureDevice.has_value());
         const auto &c = r.configureDevice.value();
         EXPECT_EQ(c.modality, 1);
         EXPECT_EQ(c.deviceID, 4);
         EXPECT_EQ(c.channelID.value(), 2);
         EXPECT_FALSE(c.configuration.videoSettings.has_value());
         ASSERT_TRUE(c.configuration.audioSettings.has_value());
         EXPECT_EQ(c.configuration.audioSettings.value().sampleRate, 48000);
         EXPECT_EQ(c.configuration.audioSettings.value().channels, 0);
     },
     "unknown HWIOAudioSettings channels: 6 "},
    {"assign answer: channel 0 is no channel; grid and gallery page",
     [](pb::HWIODeviceNOT &n) {
         n.set_notification_type(pb::HWIODeviceREQ::ASSIGN_DEVICE);
         n.set_result(pb::HWIODeviceNOT::SUCCESS);
         pb::HWIOAssignDeviceInfo *a = n.mutable_assign_device();
         a->set_device_id(4);
         // In an assign answer a sent 0 becomes an empty channelID. The device list differs: there
         // WireChannel(0) keeps its id 0.
         a->set_channel_id(0);
         pb::HWIOVideoAssignment *v = a->mutable_assignment_status()->mutable_video_assignment();
         v->set_assignment_type(pb::HWIOVideoAssignment::OUTPUT_GALLERY_VIEW);
         v->set_gallery_page(3);
         v->mutable_grid_size()->set_max_rows(2);
         v->mutable_grid_size()->set_max_columns(4);
         // The two halves of the status stand alone: the video assignment is kept while the audio
         // one without a type is logged and left out.
         a->mutable_assignment_status()->mutable_audio_assignment(); // no type: left absent
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         ASSERT_TRUE(r.assignDevice.has_value());
         const auto &a = r.assignDevice.value();
         EXPECT_FALSE(a.channelID.has_value());
         ASSERT_TRUE(a.assignmentStatus.videoAssignment.has_value());
         const auto &v = a.assignmentStatus.videoAssignment.value();
         EXPECT_EQ(v.assignmentType, 8);
         EXPECT_EQ(v.galleryPage.value(), 3u);
         EXPECT_FALSE(v.screenShare.has_value());
         ASSERT_TRUE(v.galleryGrid.has_value());
         EXPECT_EQ(v.galleryGrid.value().maxRows, 2u);
         EXPECT_EQ(v.galleryGrid.value().maxColumns, 4u);
         EXPECT_FALSE(a.assignmentStatus.audioAssignment.has_value());
     },
     "HWIOAudioAssignment assignment_type is absent"},
    {"assign answer without status is left out",
     [](pb::HWIODeviceNOT &n) {
         n.set_notification_type(pb::HWIODeviceREQ::ASSIGN_DEVICE);
         n.set_result(pb::HWIODeviceNOT::INVALID_ASSIGNMENT);
         // Without a status nothing of assign_device is kept, not even the device id, but type and
         // result are still posted.
         n.mutable_assign_device()->set_device_id(1);
     },
     true, [](const KRCHWIODeviceNOT &r) { EXPECT_FALSE(r.assignDevice.has_value()); },
     "HWIOAssignDeviceInfo assignment_status is absent"},
    {"device update and preference",
     [](pb::HWIODeviceNOT &n) {
         // Two parts travel under one type and both are converted, again because presence decides.
         n.set_notification_type(pb::HWIODeviceREQ::DEVICE_UPDATE);
         n.set_result(pb::HWIODeviceNOT::SUCCESS);
         n.mutable_device_update()->set_event_type(pb::HWIODeviceUpdate::DEVICE_REMOVED);
         n.mutable_device_update()->mutable_device_info()->set_id(12);
         n.mutable_video_convert_preference()->set_device_id(12);
         n.mutable_video_convert_preference()->set_video_convert_preference(
             pb::HWIOChannelInfo::VIDEO_CONVERT_PREFER_DEVICE);
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         ASSERT_TRUE(r.deviceUpdate.has_value());
         EXPECT_EQ(r.deviceUpdate.value().eventType, 1);
         EXPECT_EQ(r.deviceUpdate.value().deviceInfo.deviceID, 12u);
         ASSERT_TRUE(r.preference.has_value());
         EXPECT_EQ(r.preference.value().preferenceType, 1);
         EXPECT_FALSE(r.preference.value().channelID.has_value());
     },
     nullptr},
    {"preference without its value is left out",
     [](pb::HWIODeviceNOT &n) {
         n.set_notification_type(pb::HWIODeviceREQ::VIDEO_CONVERT_PREFERENCE);
         n.set_result(pb::HWIODeviceNOT::SUCCESS);
         n.mutable_video_convert_preference()->set_device_id(12);
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         EXPECT_FALSE(r.preference.has_value());
         // Code that reads Get() without asking has_value() sees -1, the same number an unknown
         // preference is given in a channel, and not one of the real choices.
         EXPECT_EQ(r.preference.Get().preferenceType, -1);
     },
     "HWIOVideoConvertPreference video_convert_preference is absent"},
    // One frame can carry tens of thousands of devices or channels: a report converts 64 devices of 16 channels at
    // most, the first ones, in order, and says what it left out.
    {"a flood of devices converts the first 64",
     [](pb::HWIODeviceNOT &n) {
         n.set_notification_type(pb::HWIODeviceREQ::LIST_DEVICES);
         n.set_result(pb::HWIODeviceNOT::SUCCESS);
         // Ids run from 1 in sending order, so a cut that keeps the head of the list must leave 1
         // at the front and 64 at the back.
         for (uint32_t id = 1; id <= 30000; ++id)
             n.mutable_list_devices()->add_device_infos()->set_id(id);
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         ASSERT_TRUE(r.listDevices.has_value());
         const auto &devices = r.listDevices.value().deviceInfos;
         ASSERT_EQ(devices.size(), 64u);
         EXPECT_EQ(devices.front().deviceID, 1u);
         EXPECT_EQ(devices.back().deviceID, 64u);
     },
     "HWIOInfo devices: 30000 sent, the first 64 taken"},
    {"a flood of channels converts the first 16 of the device, in a list and in an update",
     [](pb::HWIODeviceNOT &n) {
         n.set_notification_type(pb::HWIODeviceREQ::DEVICE_UPDATE);
         n.set_result(pb::HWIODeviceNOT::SUCCESS);
         // The same flood goes into a listed device and into the single device of an update, as
         // the limit of 16 channels has to hold on both paths.
         pb::HWIODeviceInfo *listed = n.mutable_service_status()->add_device_infos();
         listed->set_id(3);
         n.mutable_device_update()->set_event_type(pb::HWIODeviceUpdate::DEVICE_CHANGED);
         pb::HWIODeviceInfo *updated = n.mutable_device_update()->mutable_device_info();
         updated->set_id(4);
         for (uint32_t id = 1; id <= 20000; ++id) {
             *listed->add_channel_infos() = WireChannel(id);
             *updated->add_channel_infos() = WireChannel(id);
         }
     },
     true,
     [](const KRCHWIODeviceNOT &r) {
         ASSERT_TRUE(r.serviceStatus.has_value());
         ASSERT_TRUE(r.deviceUpdate.has_value());
         // Both devices get the same checks, so a limit that held on one path alone would fail
         // here.
         for (const KRCHWIODeviceInfo *device :
              {&r.serviceStatus.value().deviceInfos.at(0), &r.deviceUpdate.value().deviceInfo}) {
             ASSERT_EQ(device->channelInfos.size(), 16u);
             EXPECT_EQ(device->channelInfos.front().channelID, 1u);
             EXPECT_EQ(device->channelInfos.back().channelID, 16u);
         }
     },
     "HWIODeviceInfo channels: 20000 sent, the first 16 taken"},
};

class HWIOParsing : public ::testing::TestWithParam<HWIOCase> {
protected:
    void SetUp() override {
        // The old level is saved before it is changed and TearDown puts it back; otherwise later
        // tests in the process would run at level 1.
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    void TearDown() override {
        // Runs after the test body, whose observers refer to its local variables. Nothing may be
        // posted in this room between the end of the body and this call.
        KRCNotificationCenterManager::SharedInstance()->Cleanup();
        logging::SetMinLogLevel(m_level);
    }
    int m_level = 0;
};

TEST_P(HWIOParsing, RecordOrNothing) {
    const HWIOCase &c = GetParam();
    KRCParserHWIO parser;
    parser.SetRoomID("room-hwio");
    std::vector<KRCHWIODeviceNOT> posted;
    std::vector<std::string> events;
    // Just its address matters, as the key of the observer; the value is never read.
    int owner = 0;
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter("room-hwio")
        ->AddObserver("nnHWIO", &owner, [&](KRCNotification *n) {
            const KRCMessage *m = RoomMessageFrom(n);
            if (!m) return;
            if (const KRCHWIODeviceNOT *p = RoomMessagePayload<KRCHWIODeviceNOT>(m)) {
                posted.push_back(*p);
                events.push_back(m->eventName);
                // Checked inside the callback because the message itself isn't kept; only its
                // payload and event name are copied out.
                EXPECT_EQ(m->messageType, 3);
            }
        });
    logging::ScopedLogCapture log;
    pb::PTNotificationProto notification;
    // mutable_hwio_device marks the part as present, so it may be reached only when the row has a
    // fill function.
    if (c.fill) c.fill(*notification.mutable_hwio_device());
    EXPECT_EQ(parser.ParseHWIODeviceNotification(notification), c.posted);
    // Covers whatever lines the row caused, not just the one it names, so a row with a null
    // logLine has the form of its lines checked too.
    for (const auto &line : log.Lines())
        EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << '"' << line.text << '"';
    if (c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
    // The return keeps a null check from being called and events[0] from being read when nothing
    // was posted.
    if (!c.posted) {
        EXPECT_TRUE(posted.empty());
        return;
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(events[0], "KRCPtEventHWIODevice");
    // An ASSERT that fails inside the row's function leaves that function alone; no step follows
    // here that would depend on it.
    c.check(posted[0]);
}

INSTANTIATE_TEST_SUITE_P(Table, HWIOParsing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HWIOCase> &info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "no result" becomes "no_result". The names must also be
                             // unique, so two rows may not differ in punctuation alone.
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                             return name;
                         });

// The room session's parser manager hands the HWIO event to the HWIO parser of its room.
TEST_F(HWIOParsing, ParserManagerRoutesTheHWIOEvent) {
    // This test uses the fixture for its log level and clean-up. It has no table row, so GetParam
    // must not be called here.
    KRCParserManager manager;
    manager.SetRoomID("room-hwio");
    int posted = 0;
    int owner = 0;
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter("room-hwio")
        ->AddObserver("nnHWIO", &owner, [&](KRCNotification *n) {
            const KRCMessage *m = RoomMessageFrom(n);
            if (m && RoomMessagePayload<KRCHWIODeviceNOT>(m)) ++posted;
        });
    pb::PTNotificationProto notification;
    // With the event type set but hwio_device missing, the manager returns false. Once the part
    // holds its type and result as well, the same message is accepted.
    notification.set_type(pb::PTRequestProto::PT_HWIO_DEVICE);
    EXPECT_FALSE(manager.ParsePTNotificationProto(notification));
    notification.mutable_hwio_device()->set_notification_type(pb::HWIODeviceREQ::LIST_DEVICES);
    notification.mutable_hwio_device()->set_result(pb::HWIODeviceNOT::SUCCESS);
    EXPECT_TRUE(manager.ParsePTNotificationProto(notification));
    // One post after two calls: the refused one sent nothing, and the accepted one went to the
    // room set on the manager.
    EXPECT_EQ(posted, 1);
}

} // namespace

} // namespace hwio_parser_test
