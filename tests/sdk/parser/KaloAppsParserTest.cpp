// The room's in-meeting apps news through the parser manager (status push, app access token) and the apps
// definition of the meeting snapshot: present fields only, lab clients by key, and no token in the log.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserKaloApps.h"
#include "ParserTestSupport.h"
#include "Util/KRCKaloAppsRecords.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace kalo_apps_parser_test {

constexpr const char *kRoom = "kalo-apps-parser-room";

parsertest::LastPost RoomNotice(const std::function<void(pb::PTNotificationProto &)> &fill) {
    return parsertest::WatchLastPost<KRCPTKaloAppsNot>(kRoom, "nnKaloApps", [&](parsertest::LastPost &run) {
        KRCParserManager manager;
        manager.SetRoomID(kRoom);
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_KALO_APPS);
        fill(n);
        run.handled = manager.ParsePTNotificationProto(n);
    });
}

TEST(KaloAppsParser, StatusPush) {
    logging::ScopedLogCapture capture;
    const auto full = RoomNotice([](pb::PTNotificationProto &n) {
        auto *s = n.mutable_kalo_apps()->mutable_apps_status_kpns_notify();
        s->set_status(7);
        s->set_data("{\"k\":1}");
    });
    ASSERT_TRUE(full.handled);
    EXPECT_EQ(full.posts, 1);
    EXPECT_EQ(full.event, "KRCPtEventKaloApps");
    EXPECT_EQ(full.kind, 3);
    EXPECT_EQ(full.last->event, 102);
    const auto *r = full.Payload<KRCPTKaloAppsNot>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->statusNotify.has_value());
    EXPECT_EQ(r->statusNotify.Get().status, 7);
    EXPECT_EQ(std::string(r->statusNotify.Get().data.c_str()), "{\"k\":1}");

    const auto bare = RoomNotice([](pb::PTNotificationProto &n) { n.mutable_kalo_apps(); });
    ASSERT_TRUE(bare.handled);
    ASSERT_NE(bare.Payload<KRCPTKaloAppsNot>(), nullptr);
    EXPECT_FALSE(bare.Payload<KRCPTKaloAppsNot>()->statusNotify.has_value());

    const auto none = RoomNotice([](pb::PTNotificationProto &) {});
    EXPECT_FALSE(none.handled);
    EXPECT_EQ(none.posts, 0);
    EXPECT_TRUE(capture.Contains("kalo_apps is absent"));
    parsertest::ExpectHandlerLinesClosed(capture);
}

TEST(KaloAppsParser, AppAccessToken) {
    struct Case {
        const char *name;
        std::function<void(pb::MeetingNotificationProto &)> fill;
        bool posted;
        int action;
        const char *token;
        const char *logged;
    };
    const std::vector<Case> cases = {
        {"token",
         [](auto &n) {
             n.mutable_meeting_kalo_apps()->set_action(0);
             n.mutable_meeting_kalo_apps()->set_token("tok-secret-1");
         },
         true, 0, "tok-secret-1", nullptr},
        {"token absent", [](auto &n) { n.mutable_meeting_kalo_apps()->set_action(0); }, true, 0, "", nullptr},
        {"other action drops the token",
         [](auto &n) {
             n.mutable_meeting_kalo_apps()->set_action(1);
             n.mutable_meeting_kalo_apps()->set_token("tok-secret-2");
         },
         true, -1, "", nullptr},
        {"action absent", [](auto &n) { n.mutable_meeting_kalo_apps()->set_token("tok-secret-3"); }, false, 0, "",
         "action is absent"},
        {"sub-message absent", [](auto &) {}, false, 0, "", "meeting_kalo_apps is absent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture capture;
        const auto run = parsertest::ManagerNotice<KRCMeetingKaloAppsNot>(
            kRoom, "nnKaloApps", pb::MeetingRequestProto::MT_KALO_APPS,
            [&](pb::MeetingNotificationProto &n) { c.fill(n); });
        EXPECT_EQ(run.handled, c.posted);
        EXPECT_EQ(run.posts, c.posted ? 1 : 0);
        if (c.logged) EXPECT_TRUE(capture.Contains(c.logged));
        EXPECT_FALSE(capture.Contains("tok-secret")) << "the token never reaches the log";
        parsertest::ExpectHandlerLinesClosed(capture);
        if (!c.posted) continue;
        EXPECT_EQ(run.event, "KRCMeetingEventKaloApps");
        EXPECT_EQ(run.kind, 3);
        EXPECT_EQ(run.last->event, 123);
        const auto *r = run.Payload<KRCMeetingKaloAppsNot>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->action, c.action);
        EXPECT_EQ(std::string(r->token.c_str()), c.token);
    }
}

TEST(KaloAppsParser, AppsDefinitionKeepsWhatTheRoomLeavesOut) {
    pb::KappsProto first;
    first.set_kapps_context("ctx");
    first.set_kapps_index_url("https://apps.example/index");
    first.set_kapps_device_nonce("nonce");
    first.set_kapps_url("https://apps.example");
    first.set_kapps_detail_url("https://apps.example/detail");
    first.set_kapps_client_id("client");
    first.set_flag_7(true);
    first.set_kapps_api_url("https://api.example");
    first.set_kaloroom_app_client_id("room-client");
    first.set_refresh_url("https://apps.example/refresh");
    first.set_flag_16(true);
    first.set_value_17(17);
    first.set_value_18(int64_t{1} << 40);
    first.set_kapps_info_url("https://apps.example/info");
    auto *a = first.add_lab_clients();
    a->set_name("first");
    a->set_client_id("id-a");
    a->set_home_url("https://a.example");
    a->set_value_4(4);
    a->set_client_key(9);
    a->set_flag_6(true);
    auto *b = first.add_lab_clients();
    b->set_name("second");
    b->set_client_key(9);
    first.add_lab_clients()->set_name("keyless");

    kalo_data::KappProtoDef_s out;
    ASSERT_TRUE(KRCParserKaloApps::ParseKaloAppsProto(first, out));
    EXPECT_EQ(out.isSet, 1);
    EXPECT_EQ(std::string(out.kappsContext.c_str()), "ctx");
    EXPECT_EQ(std::string(out.kappsIndexUrl.c_str()), "https://apps.example/index");
    EXPECT_EQ(std::string(out.kappsDeviceNonce.c_str()), "nonce");
    EXPECT_EQ(std::string(out.kappsUrl.c_str()), "https://apps.example");
    EXPECT_EQ(std::string(out.kappsDetailUrl.c_str()), "https://apps.example/detail");
    EXPECT_EQ(std::string(out.kappsClientId.c_str()), "client");
    EXPECT_TRUE(out.flag7);
    EXPECT_EQ(std::string(out.kappsApiUrl.c_str()), "https://api.example");
    EXPECT_EQ(std::string(out.kaloRoomAppClientId.c_str()), "room-client");
    EXPECT_TRUE(out.flag16);
    EXPECT_EQ(out.value17, 17);
    EXPECT_EQ(out.value18, int64_t{1} << 40);
    EXPECT_EQ(std::string(out.kappsInfoUrl.c_str()), "https://apps.example/info");
    ASSERT_EQ(out.labClients.size(), 2u);
    const auto &nine = out.labClients.at(9);
    EXPECT_EQ(std::string(nine.name.c_str()), "second") << "a later client with the same key replaces the first";
    EXPECT_TRUE(nine.clientId.empty());
    EXPECT_TRUE(nine.homeUrl.empty());
    EXPECT_EQ(nine.value4, 0);
    EXPECT_FALSE(nine.flag6);
    EXPECT_EQ(nine.key5, 9);
    EXPECT_EQ(std::string(out.labClients.at(0).name.c_str()), "keyless") << "no key: under key 0";

    pb::KappsProto second;
    second.set_kapps_url("https://apps2.example");
    auto *c = second.add_lab_clients();
    c->set_name("third");
    c->set_client_key(3);
    ASSERT_TRUE(KRCParserKaloApps::ParseKaloAppsProto(second, out));
    EXPECT_EQ(std::string(out.kappsUrl.c_str()), "https://apps2.example");
    EXPECT_EQ(std::string(out.refreshUrl.c_str()), "https://apps.example/refresh") << "absent: the old value stays";
    EXPECT_EQ(out.value17, 17);
    EXPECT_TRUE(out.flag7);
    EXPECT_EQ(out.labClients.size(), 3u) << "the map is added to, not cleared";
    EXPECT_EQ(std::string(out.labClients.at(9).name.c_str()), "second");
}

// The definition is copied into the snapshot and the meeting context: the client it owns must be copied with it,
// not shared, so that each copy can go its own way and be released on its own.
TEST(KaloAppsParser, AppsDefinitionCopiesOwnTheirClient) {
    kalo_data::KappProtoDef_s original;
    original.extraClient.object = std::make_unique<kalo_data::LabClientDef_s>();
    original.extraClient.object->name = "owned";
    original.labClients[2].name = "listed";

    kalo_data::KappProtoDef_s copy(original);
    kalo_data::KappProtoDef_s assigned;
    assigned = original;
    for (kalo_data::KappProtoDef_s *other : {&copy, &assigned}) {
        ASSERT_TRUE(other->extraClient.object);
        EXPECT_NE(other->extraClient.object.get(), original.extraClient.object.get());
        EXPECT_EQ(std::string(other->extraClient.object->name.c_str()), "owned");
        EXPECT_EQ(std::string(other->labClients.at(2).name.c_str()), "listed");
        other->extraClient.object->name = "changed";
    }
    EXPECT_EQ(std::string(original.extraClient.object->name.c_str()), "owned");

    assigned = kalo_data::KappProtoDef_s();
    EXPECT_FALSE(assigned.extraClient.object) << "assigning an empty definition releases the client";
}

} // namespace kalo_apps_parser_test
