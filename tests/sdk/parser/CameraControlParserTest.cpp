// Camera notifications in, posted records out, through the parser manager's routing: the calibration's unknown
// result and its partly refused camera list, boundary entries without values, the far-end control types, the
// intelligent framing that a smart camera mode overrides, a preset report without presets, and the speaker-switching
// setting that needs all three of its values.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCCameraControlRecords.h"
#include "Util/KRCStatisticsRecords.h"

namespace camera_control_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

constexpr const char *kRoom = "room-camera-parser";

struct CameraCase {
    const char *name;
    std::function<bool(KRCParserManager &)> parse;
    const char *event;   // nullptr: nothing is posted
    const char *logLine; // a line the parse writes (nullptr: none checked)
    std::function<bool(const KRCMessage &)> check;
};

pb::PTNotificationProto Pt(pb::PTRequestProto::PtEvent type) {
    pb::PTNotificationProto n;
    n.set_type(type);
    return n;
}

pb::MeetingNotificationProto Mt(pb::MeetingRequestProto::MeetingEvent type) {
    pb::MeetingNotificationProto n;
    n.set_type(type);
    return n;
}

} // namespace

TEST(CameraControlParsing, NoticesInRecordsOut) {
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    const std::vector<CameraCase> cases = {
        {"calibration result 5 is unknown; a camera without its control flag is left out",
         [](KRCParserManager &m) {
             auto n = Pt(pb::PTRequestProto::PT_DIRECTOR_CALIBRATION);
             auto *c = n.mutable_director_calibration();
             c->set_result(static_cast<pb::DirectorCalibrationNOT::CalibrationResult>(5));
             c->mutable_info()->add_camera_infos()->set_device_id("cam-1");
             auto *good = c->mutable_info()->add_camera_infos();
             good->set_device_id("cam-2");
             good->set_can_control_camera(true);
             good->set_is_self_video_mirrored(false);
             good->mutable_camera_preset()->set_supported_preset_count(0);
             good->set_smart_camera_capability(1);
             good->mutable_smart_camera_mode()->set_mode(1);
             c->add_boundary_infos()->set_device_id("cam-2");
             return m.ParsePTNotificationProto(n);
         },
         "KRCPtEventDirectorCalibration", "unknown result: 5",
         [](const KRCMessage &msg) {
             const auto *p = RoomMessagePayload<KRCDirectorCalibrationNot>(&msg);
             return p && p->result == 0 && p->calibrationInfo && p->calibrationInfo.Get().cameras.size() == 1 &&
                    p->cameraBoundaries.size() == 1 && p->cameraBoundaries[0].boundaryValue1 == -1 &&
                    p->cameraBoundaries[0].boundaryValue3 == -1;
         }},
        {"far-end control of type 4",
         [](KRCParserManager &m) {
             auto n = Mt(pb::MeetingRequestProto::MT_CAMERA_CONTROL);
             n.mutable_camera_control()->set_control_type(4);
             return m.ParseMTNotificationProto(n);
         },
         nullptr, "unexpected far end camera control notification type 4", nullptr},
        {"far-end control requested by the far end, the name masked",
         [](KRCParserManager &m) {
             auto n = Mt(pb::MeetingRequestProto::MT_CAMERA_CONTROL);
             n.mutable_camera_control()->set_control_type(3);
             n.mutable_camera_control()->set_user_id(9);
             n.mutable_camera_control()->set_user_name("Ann Example");
             return m.ParseMTNotificationProto(n);
         },
         "KRCMeetingEventCameraControl", "state = RequestedByFarEnd, userId = 9, name = *****",
         [](const KRCMessage &msg) {
             const auto *p = RoomMessagePayload<KRCFarEndCameraControlNot>(&msg);
             return p && p->type == 3 && p->userId == 9 && msg.messageType == KRCRoomMessageTypeNotification;
         }},
        {"intelligent framing on with a smart camera mode: the mode wins",
         [](KRCParserManager &m) {
             auto n = Mt(pb::MeetingRequestProto::MT_CAMERA_INTELLIGENT_VAVU);
             auto *v = n.mutable_intelligent_vavu_status();
             v->set_camera_intelligent_vavu_on(true);
             v->set_can_control_camera(true);
             v->mutable_presetinfo()->set_supported_preset_count(0);
             v->mutable_smart_camera_mode()->set_mode(2);
             v->mutable_smart_camera_mode()->set_is_enable(true);
             return m.ParseMTNotificationProto(n);
         },
         "KRCMeetingEventCameraIntelligentVavu", "smart camera mode is ",
         [](const KRCMessage &msg) {
             const auto *p = RoomMessagePayload<KRCCameraIntelligentVavuNot>(&msg);
             return p && p->isIntelligentVavuOn == 0 && p->smartCameraMode.isEnable == 1 && !p->presetInfo;
         }},
        {"intelligent framing without its preset information",
         [](KRCParserManager &m) {
             auto n = Mt(pb::MeetingRequestProto::MT_CAMERA_INTELLIGENT_VAVU);
             n.mutable_intelligent_vavu_status()->set_camera_intelligent_vavu_on(true);
             n.mutable_intelligent_vavu_status()->set_can_control_camera(true);
             return m.ParseMTNotificationProto(n);
         },
         nullptr, "presetinfo is absent", nullptr},
        {"speaker switching without its preset start index posts nothing",
         [](KRCParserManager &m) {
             auto n = Mt(pb::MeetingRequestProto::MT_SPEAKER_SWITCHING);
             n.mutable_speaker_switching()->set_enable_on_web(true);
             n.mutable_speaker_switching()->set_enable_on_kr(true);
             return m.ParseMTNotificationProto(n);
         },
         nullptr, "preset start index is absent", nullptr},
        {"speaker switching needs the web setting first",
         [](KRCParserManager &m) {
             auto n = Mt(pb::MeetingRequestProto::MT_SPEAKER_SWITCHING);
             n.mutable_speaker_switching()->set_enable_on_kr(true);
             n.mutable_speaker_switching()->set_preset_start_index(2);
             return m.ParseMTNotificationProto(n);
         },
         nullptr, "enable on web is absent", nullptr},
        {"speaker switching with a negative preset start index keeps it",
         [](KRCParserManager &m) {
             auto n = Mt(pb::MeetingRequestProto::MT_SPEAKER_SWITCHING);
             n.mutable_speaker_switching()->set_enable_on_web(false);
             n.mutable_speaker_switching()->set_enable_on_kr(true);
             n.mutable_speaker_switching()->set_preset_start_index(-1);
             return m.ParseMTNotificationProto(n);
         },
         "KRCMeetingEventSpeakerSwitchingSetting", "preset start index = -1",
         [](const KRCMessage &msg) {
             const auto *p = RoomMessagePayload<KRCSpeakerSwitchingSettingNot>(&msg);
             return p && !p->enabledOnWeb && p->enabledOnKR && p->presetStartIndex == -1 &&
                    msg.messageType == KRCRoomMessageTypeNotification;
         }},
        {"a preset report without presets posts an absent record",
         [](KRCParserManager &m) {
             auto n = Pt(pb::PTRequestProto::PT_CAMERA_PRESET);
             n.mutable_camera_preset_updated()->mutable_presetinfo()->set_supported_preset_count(0);
             return m.ParsePTNotificationProto(n);
         },
         "KRCPtEventUpdatedCameraPreset", "ParseUpdatedCameraPresetNotification: supported_preset_count = 0",
         [](const KRCMessage &msg) {
             const auto *typed = dynamic_cast<const KRCRoomMessage<Pmx::OptionalField<KRCCameraPresetInfo>> *>(&msg);
             return typed && typed->value.has_value() && !typed->value.Get().has_value();
         }},
    };
    for (const CameraCase &c : cases) {
        SCOPED_TRACE(c.name);
        KRCParserManager manager;
        manager.SetRoomID(kRoom);
        logging::ScopedLogCapture log;
        std::vector<std::string> events;
        std::vector<bool> checked;
        bool handled = false;
        {
            parsertest::ChannelWatch watch(kRoom, "nnCameraControl", [&](const KRCMessage &m) {
                events.push_back(m.eventName);
                checked.push_back(c.check ? c.check(m) : true);
            });
            handled = c.parse(manager);
        }
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        }
        EXPECT_FALSE(log.Contains("Ann Example")) << "names are masked";
        if (!c.event) {
            EXPECT_FALSE(handled);
            EXPECT_TRUE(events.empty());
            continue;
        }
        EXPECT_TRUE(handled);
        ASSERT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_TRUE(checked.front());
    }
    logging::SetMinLogLevel(level);
}

} // namespace camera_control_parser_test
