// Remote commands of the web pushed through the room, against the fake web: a screenshot command
// acknowledged on arrival, uploaded to the file server and acknowledged again with the file
// reference; refused commands; core feature amendments; feature amendments parsed by the
// module; the appearance sent as a feature value.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "AskingProxy.h"
#include "Common/KRCCommonService.h"
#include "KaloPresence/rooms.pb.h"
#include "StoreCommonServiceSink.h"
#include "Util/KRCNotificationCenter.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

namespace {

struct CommandSink : krctest::StoreCommonServiceSink {
    std::string subAgent;
    std::vector<std::string> screenshots;
    int amendments = 0;
    int proxyPrompts = 0;
    Text OnGetClientGUID() override { return Text("guid-77"); }
    Text OnGetClientSubAgent() override { return Text(subAgent); }
    void OnTakeScreenshotNotification(const Text &notifyId) override { screenshots.push_back(notifyId.str()); }
    void OnParseProfileAmendmentDone(const KRCLoginInfo &) override { ++amendments; }
    int OnPromptToInputUserNamePasswordForProxyServer(const Text &, unsigned, const Text &) override {
        return ++proxyPrompts, 0;
    }
};

us::kalo::web::kr::proto::RemoteCmdAckRequest AckAt(const fakeweb::LoggedRequest &r) {
    us::kalo::web::kr::proto::Request request;
    EXPECT_TRUE(request.ParseFromString(r.body));
    return request.remote_cmd_ack();
}

const char *kScreenshotA = R"({"notify_id":"A","cmd_event":9,"take_screenshot_info":{"admin_user_id":"adm-1"}})";

struct RemoteCommandWeb : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        common = env.common();
        common->RegisterSink(sink);
        // A signed-in account: uploads carry its second token.
        KRCUserProfile profile;
        profile.userId = "user-7";
        profile.accountId = "account-token-9";
        common->GetLoginInfo().userProfile = profile;
    }
    size_t Acks() { return env.web().RequestsTo(fakeweb::path::kRemoteCommandAck).size(); }
    // One room-apps call through a proxy that wants credentials, its result waited for; then the
    // proxy is dropped again. Whether the application was asked for credentials.
    bool AskedForProxyCredentials() {
        krctest::AskingProxy proxy;
        EXPECT_NE(proxy.port(), 0u);
        TX_webservice::ProxyConfig_s config;
        config.mode = 0;
        config.proxyString = "http://127.0.0.1:" + std::to_string(proxy.port());
        env.api()->InitProxyConfiguration(config);
        const int before = sink->proxyPrompts;
        bool done = false;
        env.router()->AddObserver(
            KEY_OnGetRoomAppsInfo, &done,
            KRCWebServiceReceiver::RoomAppsDone([&](const Text &, unsigned, const Text &) { done = true; }));
        Text id;
        EXPECT_TRUE(env.facade()->GetRoomAppsInfo(id));
        EXPECT_TRUE(krctest::RunUntil([&] { return done; }));
        env.router()->RemoveObserver(&done);
        // No answer pending: the module may ask at the next refusal.
        env.api()->UserInputUsernamePasswordForProxy("127.0.0.1", proxy.port(), "", "", 1, 0);
        config.mode = 1;
        config.proxyString = "";
        env.api()->InitProxyConfiguration(config);
        return sink->proxyPrompts > before;
    }
    fakeweb::LoggedRequest Ack(size_t i) { return env.web().RequestsTo(fakeweb::path::kRemoteCommandAck).at(i); }

    WebEnv env;
    KRCCommonService *common = nullptr;
    std::shared_ptr<CommandSink> sink = std::make_shared<CommandSink>();
};

} // namespace

TEST_F(RemoteCommandWeb, ScreenshotIsAcknowledgedUploadedAndAcknowledgedWithItsFile) {
    ASSERT_TRUE(common->ParseTakeScreenshotFrom(kScreenshotA));
    EXPECT_EQ(sink->screenshots, std::vector<std::string>{"A"});
    ASSERT_TRUE(krctest::RunUntil([&] { return Acks() == 1; }));
    auto ack = AckAt(Ack(0));
    EXPECT_EQ(ack.rc_notify_id(), "A");
    EXPECT_EQ(ack.cmd_event(), 9);
    EXPECT_EQ(ack.result(), 1001);
    EXPECT_EQ(ack.take_screenshot_info().device_id(), "guid-77");
    EXPECT_EQ(ack.take_screenshot_info().admin_user_id(), "adm-1");

    const std::string image(3000, '\x89');
    ASSERT_TRUE(
        common->UploadFileForTakeScreenshot(image.data(), static_cast<uint32_t>(image.size()), "shot 1.png", "A"));
    ASSERT_TRUE(krctest::RunUntil([&] { return Acks() == 2; }));
    const auto uploads = env.web().RequestsTo(fakeweb::path::kFileUpload);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].body, image);
    EXPECT_EQ(uploads[0].headers.count("kak") ? uploads[0].headers.at("kak") : "", "account-token-9");
    EXPECT_NE(uploads[0].query.find("file_name=shot%201.png"), std::string::npos) << uploads[0].query;
    ack = AckAt(Ack(1));
    EXPECT_EQ(ack.rc_notify_id(), "A");
    EXPECT_EQ(ack.result(), 0);
    ASSERT_EQ(ack.take_screenshot_info().file_ids_size(), 1);
    EXPECT_EQ(ack.take_screenshot_info().file_ids(0), "file-3000-shot 1.png");

    // The command is done: a repeated result changes nothing, and a later image has no command.
    common->OnUploadFile(0, "any-id", "F");
    common->OnUploadFile(0, "", "F");
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(Acks(), 2u);
    logging::ScopedLogCapture log;
    EXPECT_FALSE(common->UploadFileForTakeScreenshot(image.data(), 3, "shot 2.png", "A"));
    EXPECT_TRUE(log.Contains("Not have the take screenshot request from web!"));
}

TEST_F(RemoteCommandWeb, ScreenshotThatIsNotDeliveredIsAcknowledgedWith1100AndForgotten) {
    // The upload fails at the file server. Each acknowledgement goes out on a request of its own, so
    // the next step waits for the one before it to arrive: their order is what is checked.
    ASSERT_TRUE(common->ParseTakeScreenshotFrom(kScreenshotA));
    ASSERT_TRUE(krctest::RunUntil([&] { return Acks() == 1; }));
    env.web().SetSwitch(fakeweb::path::kFileUpload, {fakeweb::Switch::HttpError, 500});
    const char bytes[] = "png";
    ASSERT_TRUE(common->UploadFileForTakeScreenshot(bytes, 3, "s.png", "A"));
    ASSERT_TRUE(krctest::RunUntil([&] { return Acks() == 2; }));
    auto ack = AckAt(Ack(1));
    EXPECT_EQ(ack.result(), 1100);
    EXPECT_EQ(ack.take_screenshot_info().file_ids_size(), 0);
    {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(common->UploadFileForTakeScreenshot(bytes, 3, "s.png", "A")) << "forgotten";
        EXPECT_TRUE(log.Contains("Not have the take screenshot request from web!"));
    }

    // No image: acknowledged at once and forgotten; an unknown command is refused without an answer.
    ASSERT_TRUE(common->ParseTakeScreenshotFrom(kScreenshotA));
    ASSERT_TRUE(krctest::RunUntil([&] { return Acks() == 3; }));
    EXPECT_FALSE(common->UploadFileForTakeScreenshot(nullptr, 0, "s.png", "A"));
    ASSERT_TRUE(krctest::RunUntil([&] { return Acks() == 4; }));
    EXPECT_EQ(AckAt(Ack(3)).result(), 1100);
    for (const char *id : {"A", "B"}) {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(common->UploadFileForTakeScreenshot(bytes, 3, "s.png", id)) << id;
        EXPECT_TRUE(log.Contains("Not have the take screenshot request from web!")) << id;
    }
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kFileUpload).size(), 1u);
}

TEST_F(RemoteCommandWeb, ASecondCommandWithTheSameIdReplacesThePendingOne) {
    ASSERT_TRUE(common->ParseTakeScreenshotFrom(kScreenshotA));
    const char bytes[] = "png";
    ASSERT_TRUE(common->UploadFileForTakeScreenshot(bytes, 3, "s.png", "A"));
    ASSERT_TRUE(common->ParseTakeScreenshotFrom(
        R"({"notify_id":"A","cmd_event":9,"take_screenshot_info":{"admin_user_id":"adm-2"}})"));
    // The first upload's result no longer names a pending command.
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kFileUpload).size() == 1; }));
    ASSERT_TRUE(krctest::RunUntil([&] { return Acks() == 2; })); // the two 1001 acknowledgements
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(Acks(), 2u);
    // A result without a request id names no upload, not the command whose upload has not started.
    common->OnUploadFile(7, "", "F");
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(Acks(), 2u);
    // The second command is the one pending: its image completes it, under its own admin.
    ASSERT_TRUE(common->UploadFileForTakeScreenshot(bytes, 3, "t.png", "A"));
    ASSERT_TRUE(krctest::RunUntil([&] { return Acks() == 3; }));
    const auto ack = AckAt(Ack(2));
    EXPECT_EQ(ack.result(), 0);
    EXPECT_EQ(ack.take_screenshot_info().admin_user_id(), "adm-2");
    ASSERT_EQ(ack.take_screenshot_info().file_ids_size(), 1);
    EXPECT_EQ(ack.take_screenshot_info().file_ids(0), "file-3-t.png");
}

TEST_F(RemoteCommandWeb, InvalidCommandsAreRefusedAndChangeNothing) {
    struct Case {
        const char *payload;
        const char *line; // expected log text, or null
    };
    const Case cases[] = {
        {"not json", nullptr},
        {R"({"notify_id":5,"cmd_event":9})", nullptr},
        {R"({"notify_id":"","cmd_event":9,"take_screenshot_info":{}})", "notify_id is empty!"},
        {R"({"notify_id":"B","cmd_event":9})", "Not valid take screenshot notification! notify_id = B"},
        {R"({"notify_id":"B","cmd_event":7,"take_screenshot_info":{}})",
         "Not valid take screenshot notification! notify_id = B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload);
        logging::ScopedLogCapture log;
        EXPECT_FALSE(common->ParseTakeScreenshotFrom(c.payload));
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
    }
    EXPECT_TRUE(sink->screenshots.empty());

    // A phone controller takes no screenshot: accepted, but nothing kept, sent or told.
    sink->subAgent = "PHONE-KRC";
    EXPECT_TRUE(common->ParseTakeScreenshotFrom(kScreenshotA));
    EXPECT_TRUE(sink->screenshots.empty());
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(Acks(), 0u);
    // Nothing kept: no image finds a command.
    const char bytes[] = "png";
    for (const char *id : {"A", "B", ""}) {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(common->UploadFileForTakeScreenshot(bytes, 3, "s.png", id)) << id;
        EXPECT_TRUE(log.Contains("Not have the take screenshot request from web!")) << id;
    }
}

TEST_F(RemoteCommandWeb, CoreFeatureAmendmentAnnouncesTheChangedIdsInOrder) {
    KRCNotificationCenter *center =
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
    std::vector<std::set<Text>> posted;
    center->AddObserver("nnFeatureAmendmentReqChangeFeatureIDs", this,
                        KRCNotificationCenter::Callback([&](KRCNotification *n) {
                            if (auto *v = dynamic_cast<KRCValueNotification<std::set<Text>> *>(n))
                                posted.push_back(v->GetValue());
                        }));
    EXPECT_TRUE(common->ParseKRCoreFeatureAmendmentNotifyFrom(
        R"({"notify_id":"C","cmd_event":7,"changed_feature_ids":["zeta","alpha"]})"));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(std::vector<Text>(posted[0].begin(), posted[0].end()), (std::vector<Text>{"alpha", "zeta"}));
    {
        logging::ScopedLogCapture log;
        EXPECT_FALSE(common->ParseKRCoreFeatureAmendmentNotifyFrom(R"({"notify_id":"D","cmd_event":7})"));
        EXPECT_TRUE(log.Contains("Not valid KRCoreFeatureAmendmentNotify notification! notify_id = D"));
    }
    EXPECT_FALSE(common->ParseKRCoreFeatureAmendmentNotifyFrom("[]"));
    EXPECT_EQ(posted.size(), 1u);
    center->RemoveObserver(this);
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(Acks(), 0u); // no acknowledgement for event 7
}

TEST_F(RemoteCommandWeb, FeatureAmendmentsFromTheWebAreParsedByTheModuleAndApplied) {
    KRCLoginInfo &login = common->GetLoginInfo();
    login.roomSettings = KRCRoomSettings();
    int roomSettingsPosts = 0;
    KRCNotificationCenter *center =
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
    center->AddObserver("nnGetRoomSettingsFinished", this,
                        KRCNotificationCenter::Callback([&](KRCNotification *) { ++roomSettingsPosts; }));

    // A pushed features record (kind 2): bit 9 of word 1 blocks the module's proxy prompt.
    ASSERT_TRUE(common->ParseFeatureAmendmentFrom(
        R"({"options":{"changed_bits":[{"field":1,"mask":512}],"option1":"512"},
            "settings":{"kr_customize_home_screen":"","max_reserve_duration":"90"}})"));
    EXPECT_EQ(login.roomSettings->featureFlags1[9], 1);
    EXPECT_FALSE(AskedForProxyCredentials());
    common->BlockProxyAuthPrompt(0);
    EXPECT_TRUE(AskedForProxyCredentials());
    EXPECT_EQ(login.roomSettings->deskMaxDurationMins, 90);
    EXPECT_EQ(roomSettingsPosts, 1);
    EXPECT_EQ(sink->amendments, 1);

    // A response (kind 3) with both records: the hybrid first, then the features.
    ASSERT_TRUE(common->ParseFeatureAmendmentResponseFrom(
        R"({"hybrid":{"flag":3,"text":"h"},"features":{"room_work_mode":3}})"));
    EXPECT_EQ(login.roomSettings->hybridFlag, 3);
    EXPECT_EQ(login.roomSettings->roomWorkMode, 3);
    EXPECT_EQ(roomSettingsPosts, 3);

    // Malformed payloads and a response without features change nothing.
    const KRCRoomSettings before = *login.roomSettings;
    for (const char *bad : {"{", R"({"options":{"option1":-1}})", R"({"room_work_mode":"3"})", "[1]"})
        EXPECT_FALSE(common->ParseFeatureAmendmentFrom(bad)) << bad;
    EXPECT_FALSE(common->ParseFeatureAmendmentResponseFrom(R"({"features":{"room_work_mode":true}})"));
    EXPECT_EQ(login.roomSettings->roomWorkMode, before.roomWorkMode);
    EXPECT_EQ(roomSettingsPosts, 3);

    // The answer of the service's own features query takes the same path.
    common->OnGetKRFeatures("req", 0, R"({"features":{"room_work_mode":4}})");
    EXPECT_EQ(login.roomSettings->roomWorkMode, 4);
    common->OnGetKRFeatures("req", 7, R"({"features":{"room_work_mode":5}})");
    EXPECT_EQ(login.roomSettings->roomWorkMode, 4);

    // Without a live sink the pushed amendments are not applied.
    sink.reset();
    EXPECT_FALSE(common->ParseFeatureAmendmentFrom(R"({"room_work_mode":1})"));
    EXPECT_EQ(login.roomSettings->roomWorkMode, 4);
    center->RemoveObserver(this);
}

TEST_F(RemoteCommandWeb, AppearanceIsSentAsAFeatureValue) {
    const std::pair<KRCDarkModeType, std::string> table[] = {{kKRCDarkModeDark, "kp_appearance_dark"},
                                                             {5, ""},
                                                             {kKRCDarkModeDefault, "kp_appearance_default"},
                                                             {kKRCDarkModeLight, "kp_appearance_light"},
                                                             {-1, ""}};
    // One after the other: the fake web serves requests on several threads.
    for (size_t i = 0; i < std::size(table); ++i) {
        ASSERT_TRUE(common->SetDarkMode(table[i].first));
        ASSERT_TRUE(
            krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kFeatureData).size() == i + 1; }));
    }
    const auto sent = env.web().RequestsTo(fakeweb::path::kFeatureData);
    for (size_t i = 0; i < std::size(table); ++i) {
        const std::string &expected = table[i].second;
        Json::Value body;
        Json::Reader().parse(sent[i].body, body);
        ASSERT_EQ(body["items"].size(), 1u);
        EXPECT_EQ(body["items"][0]["id"].asString(), "kp_appearance");
        EXPECT_EQ(body["items"][0]["value"].asString(), expected) << table[i].first;
    }
}
