// The room's control-system notices: the device list (defaults posted when the list is unusable, dropped
// entries, mapped enumerations and error codes), the scene list and native room-control events.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRoomControl.h"
#include "ParserTestSupport.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace room_control_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using parsertest::LastPost;
using parsertest::WatchLastPost;

constexpr const char *kRoom = "room-control";
constexpr const char *kChannel = "nnRoomControl";

LastPost DeviceList(const std::function<void(pb::KRCSDeviceListNOT &)> &fill) {
    return WatchLastPost<KRCControlSystemDeviceNot>(kRoom, kChannel, [&](LastPost &run) {
        KRCParserRoomControl parser;
        parser.SetRoomID(kRoom);
        pb::PTNotificationProto n;
        fill(*n.mutable_krcs_device_list());
        run.handled = parser.ParseKRCSDeviceListNotification(n);
    });
}

pb::KRCSDeviceInfo *AddDevice(pb::KRCSDeviceList &list, const char *id) {
    pb::KRCSDeviceInfo *d = list.add_devices();
    if (id) d->set_id(id);
    return d;
}

void ExpectDefaults(const KRCControlSystemDeviceNot &r) {
    EXPECT_FALSE(r.isKRCSEnabled);
    EXPECT_EQ(r.deviceList.errorCode, -1);
    EXPECT_TRUE(r.deviceList.devices.empty());
    EXPECT_EQ(r.deviceList.isHomeScreen, 0);
    EXPECT_EQ(r.deviceList.isEventOnly, 0);
    EXPECT_EQ(r.actionType, 0);
}

TEST(RoomControlParsing, UnusableDeviceListStillPostsTheDefaults) {
    struct Case {
        const char *name;
        std::function<void(pb::KRCSDeviceListNOT &)> fill;
        const char *line;
    };
    const std::vector<Case> cases = {
        {"no device list", [](pb::KRCSDeviceListNOT &) {}, "control system device list is none "},
        {"no action type",
         [](pb::KRCSDeviceListNOT &n) {
             n.mutable_device_list()->set_error_code(0);
             AddDevice(*n.mutable_device_list(), "d1");
         },
         "control system device list is none "},
        {"devices without an error code",
         [](pb::KRCSDeviceListNOT &n) {
             n.mutable_device_list()->set_action_type(pb::KRCSDeviceList::ActionType(1));
             AddDevice(*n.mutable_device_list(), "d1");
         },
         "error_code is absent "},
    };
    for (const Case &c : cases) {
        logging::ScopedLogCapture log;
        const LastPost run = DeviceList(c.fill);
        EXPECT_TRUE(run.handled) << c.name;
        ASSERT_EQ(run.posts, 1) << c.name;
        EXPECT_EQ(run.event, "KRCPtEventControlSystemDeviceList");
        EXPECT_EQ(run.kind, 3);
        ASSERT_NE(run.Payload<KRCControlSystemDeviceNot>(), nullptr) << c.name;
        ExpectDefaults(*run.Payload<KRCControlSystemDeviceNot>());
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
    }
}

TEST(RoomControlParsing, DeviceListKeepsOrderDropsEntriesWithoutIdAndMapsValues) {
    logging::ScopedLogCapture log;
    const LastPost run = DeviceList([](pb::KRCSDeviceListNOT &n) {
        pb::KRCSDeviceList &l = *n.mutable_device_list();
        l.set_action_type(pb::KRCSDeviceList::ActionType(5));
        l.set_error_code(0);
        l.set_is_event_only(true);
        pb::KRCSDeviceInfo *first = AddDevice(l, "d1");
        first->set_status(pb::KRCSDeviceInfo::KRCSDeviceInfoStatus(7));
        pb::KRCSMethod *range = first->add_methods();
        range->set_id("m1");
        range->set_type(pb::KRCSMethod::KRCSMethodType(4));
        range->set_is_main(true);
        pb::KRCSParam *p = range->add_params();
        p->set_id("p1");
        p->set_name("level");
        range->add_params()->set_name("no id");
        first->add_methods()->set_name("no id");
        pb::KRCSMethod *odd = first->add_methods();
        odd->set_id("m2");
        odd->set_type(pb::KRCSMethod::KRCSMethodType(9));
        AddDevice(l, nullptr)->set_name("no id");
        AddDevice(l, "d3")->set_status(pb::KRCSDeviceInfo::KRCSDeviceInfoStatus(2));
    });
    ASSERT_TRUE(run.handled);
    const KRCControlSystemDeviceNot *r = run.Payload<KRCControlSystemDeviceNot>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isKRCSEnabled);
    EXPECT_EQ(r->actionType, 0);
    EXPECT_EQ(r->deviceList.errorCode, 0);
    EXPECT_EQ(r->deviceList.isHomeScreen, 0);
    EXPECT_EQ(r->deviceList.isEventOnly, 1);
    ASSERT_EQ(r->deviceList.devices.size(), 2u);
    const KRCControlSystemDevice &d1 = r->deviceList.devices[0];
    EXPECT_EQ(d1.id, "d1");
    EXPECT_EQ(d1.status, 0);
    ASSERT_EQ(d1.methods.size(), 2u);
    EXPECT_EQ(d1.methods[0].type, 4);
    EXPECT_EQ(d1.methods[0].isMain, 1);
    EXPECT_EQ(d1.methods[0].isHidden, 0);
    ASSERT_EQ(d1.methods[0].params.size(), 1u);
    EXPECT_EQ(d1.methods[0].params[0].value, "");
    EXPECT_EQ(d1.methods[1].id, "m2");
    EXPECT_EQ(d1.methods[1].type, 0);
    EXPECT_TRUE(d1.methods[1].params.empty());
    EXPECT_EQ(r->deviceList.devices[1].id, "d3");
    EXPECT_EQ(r->deviceList.devices[1].status, 2);
    for (const char *line :
         {"device id is absent ", "method id is absent ", "param id is absent ",
          "parse KRCSDeviceList, isEventOnly = true ", "parse KRCSDeviceList, isHomeScreen = false "})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST(RoomControlParsing, ErrorCodesAndTheirTexts) {
    struct Case {
        int wire;
        int errorCode;
        const char *text;
        bool unknownLine;
    };
    for (const Case &c : std::vector<Case>{
             {10, 10, "undefined device", false}, {-1, -1, "unknown", false}, {42, -1, "unknownErrorCode(42)", true}}) {
        logging::ScopedLogCapture log;
        const LastPost run = DeviceList([&](pb::KRCSDeviceListNOT &n) {
            n.mutable_device_list()->set_action_type(pb::KRCSDeviceList::ActionType(2));
            n.mutable_device_list()->set_error_code(c.wire);
        });
        ASSERT_NE(run.Payload<KRCControlSystemDeviceNot>(), nullptr) << c.wire;
        EXPECT_EQ(run.Payload<KRCControlSystemDeviceNot>()->deviceList.errorCode, c.errorCode) << c.wire;
        EXPECT_EQ(run.Payload<KRCControlSystemDeviceNot>()->actionType, 2);
        EXPECT_TRUE(log.Contains(std::string("parse KRCSDeviceList, error code = ") + c.text + " ")) << c.wire;
        EXPECT_EQ(log.Contains("unknown error code: " + std::to_string(c.wire) + " "), c.unknownLine) << c.wire;
    }
}

TEST(RoomControlParsing, SceneListAndNativeRoomControlEvents) {
    using Scenes = std::vector<KRCControlSystemSceneInfo>;
    auto scenes = [](const std::function<void(pb::KRCSCommandNOT &)> &fill) {
        return WatchLastPost<Scenes>(kRoom, kChannel, [&](LastPost &run) {
            KRCParserRoomControl parser;
            parser.SetRoomID(kRoom);
            pb::PTNotificationProto n;
            fill(*n.mutable_krcs_command());
            run.handled = parser.ParseKRCSCommandNotification(n);
        });
    };
    for (const auto &fill : std::vector<std::function<void(pb::KRCSCommandNOT &)>>{
             [](pb::KRCSCommandNOT &) {}, [](pb::KRCSCommandNOT &c) { c.set_command_type(1); }}) {
        const LastPost run = scenes(fill);
        EXPECT_FALSE(run.handled);
        EXPECT_EQ(run.posts, 0);
    }
    LastPost run = scenes([](pb::KRCSCommandNOT &c) { c.set_command_type(0); });
    ASSERT_TRUE(run.handled);
    ASSERT_NE(run.Payload<Scenes>(), nullptr);
    EXPECT_TRUE(run.Payload<Scenes>()->empty());
    EXPECT_EQ(run.event, "KRCPtEventControlSystemSceneList");
    run = scenes([](pb::KRCSCommandNOT &c) {
        c.set_command_type(0);
        c.add_scene_infos()->set_name("no id");
        c.add_scene_infos()->set_id("s2");
    });
    ASSERT_NE(run.Payload<Scenes>(), nullptr);
    ASSERT_EQ(run.Payload<Scenes>()->size(), 1u);
    EXPECT_EQ(run.Payload<Scenes>()->at(0).id, "s2");

    auto nrc = [](const std::function<void(pb::NRCEventNOT &)> &fill) {
        return WatchLastPost<KRCNRCEventNot>(kRoom, kChannel, [&](LastPost &r) {
            KRCParserRoomControl parser;
            parser.SetRoomID(kRoom);
            pb::PTNotificationProto n;
            fill(*n.mutable_nrc_event());
            r.handled = parser.ParseNRCEventNotification(n);
        });
    };
    logging::ScopedLogCapture log;
    run = nrc([](pb::NRCEventNOT &e) { e.set_type("light"); });
    EXPECT_FALSE(run.handled);
    EXPECT_EQ(run.posts, 0);
    EXPECT_TRUE(log.Contains("event is absent "));
    run = nrc([](pb::NRCEventNOT &e) {
        e.set_type("light");
        e.set_event("on");
    });
    ASSERT_TRUE(run.handled);
    ASSERT_NE(run.Payload<KRCNRCEventNot>(), nullptr);
    EXPECT_EQ(run.Payload<KRCNRCEventNot>()->event, "on");
    EXPECT_EQ(run.event, "KRCPtEventNRCEvent");
}

} // namespace room_control_parser_test
