// Room settings, PIN code, profile options and amendments, and the mails, reports and log uploads
// against the fake web: each result reaches its key on "webServiceRouter", and every failure
// switch ends in the web's code, the HTTP status, 5002 or a transport code, never 0.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "Common/KRCCommonService.h"
#include "StoreCommonServiceSink.h"
#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRCWebServiceReceiver.h"
#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

namespace {

struct Posted {
    std::string key, id;
    unsigned type = 0, result = 0;
    std::string text; // PIN, address, short name or amendment id
    size_t issues = 0;
};

Json::Value ParseJson(const std::string &text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    return root;
}

class ProfileMailWeb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        KRCNotificationCenter *r = env.router();
        r->AddObserver(KEY_OnGetKRSettingsFinished, this,
                       KRCWebServiceReceiver::SettingsDone(
                           [this](unsigned result, const TX_webservice::RoomIssueConfiguration_s &issues,
                                  const Text &shortName, const TX_webservice::UserProfile &profile) {
                               const std::string option = profile.keyValueOptions.empty() ||
                                                                  !profile.keyValueOptions[0].value
                                                              ? std::string()
                                                              : profile.keyValueOptions[0].value->str();
                               Posted p{KEY_OnGetKRSettingsFinished, option, 0, result, shortName.str(),
                                        issues.entries.size()};
                               if (issues.entries.size() == 2)
                                   p.id += "|" + issues.entries[0].text.str() + "|" +
                                           std::to_string(issues.entries[1].flag);
                               posts.push_back(p);
                           }));
        r->AddObserver(KEY_OnGetPKRPinCodeFinished, this,
                       KRCWebServiceReceiver::PinCodeDone([this](unsigned result, const Text &pin) {
                           posts.push_back({KEY_OnGetPKRPinCodeFinished, "", 0, result, pin.str()});
                       }));
        r->AddObserver(KEY_OnGetExtraProfileSettingsFinished, this,
                       KRCWebServiceReceiver::ExtraProfileSettingsDone([this](unsigned result, const Text &url) {
                           posts.push_back({KEY_OnGetExtraProfileSettingsFinished, "", 0, result, url.str()});
                       }));
        r->AddObserver(KEY_OnProfileAmendentRequestDone, this,
                       KRCWebServiceReceiver::ProfileAmendmentDone([this](const TX_webservice::ProfileAmendment_s &a) {
                           posts.push_back({KEY_OnProfileAmendentRequestDone, "", 0, 0,
                                             "bits-" + std::to_string(a.changedBits.size()) +
                                                 (a.profile ? "+profile" : "")});
                       }));
        r->AddObserver(KEY_OnSendEmailFinished, this,
                       KRCWebServiceReceiver::SendEmailDone([this](const Text &id, unsigned result) {
                           posts.push_back({KEY_OnSendEmailFinished, id.str(), 0, result, "", 0});
                       }));
        for (const char *key : {KEY_OnSendClientLogsFinished, KEY_OnSendFeedbackFinished, KEY_OnSendReportFinished,
                                KEY_OnBindKeyValueFinished})
            r->AddObserver(
                key, this,
                KRCWebServiceReceiver::TypedRequestDone([this, key](const Text &id, unsigned type, unsigned result) {
                    posts.push_back({key, id.str(), type, result, "", 0});
                }));
    }
    void TearDown() override { env.router()->RemoveObserver(this); }

    // The next post (waits for it).
    std::optional<Posted> Next() {
        const size_t before = taken;
        if (!krctest::RunUntil([&] { return posts.size() > before; })) return std::nullopt;
        return posts[taken++];
    }

    WebEnv env;
    std::vector<Posted> posts;
    size_t taken = 0;
};

} // namespace

TEST_F(ProfileMailWeb, SettingsPinAndAmendmentReachTheirKeys) {
    logging::ScopedLogCapture log;
    EXPECT_FALSE(env.facade()->GetKRSettings(""));
    EXPECT_TRUE(env.web().RequestsTo(fakeweb::path::kSettings).empty());

    ASSERT_TRUE(env.facade()->GetKRSettings("room_settings"));
    auto p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnGetKRSettingsFinished);
    EXPECT_EQ(p->result, 0u);
    EXPECT_EQ(p->text, "R9");
    EXPECT_EQ(p->id, "res.localhost|Display broken|0"); // the second issue has no name
    EXPECT_NE(env.web().RequestsTo(fakeweb::path::kSettings).at(0).body.find("key=room_settings"), std::string::npos);

    ASSERT_TRUE(env.facade()->GetPKRPinCode());
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnGetPKRPinCodeFinished);
    EXPECT_EQ(p->result, 0u);
    EXPECT_EQ(p->text, "4711");
    EXPECT_NE(env.web().RequestsTo(fakeweb::path::kSettings).at(1).body.find("key=pkr_screen_lock_pincode"),
              std::string::npos);

    ASSERT_TRUE(env.facade()->GetProfileAmendment({}));
    EXPECT_TRUE(log.Contains("CheckIfNeedGetProfileAmendment, Emit request:"));
    EXPECT_TRUE(log.Contains(" Params size:0"));
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnProfileAmendentRequestDone);
    EXPECT_EQ(p->text, "bits-0+profile");

    TX_webservice::ChangedField field;
    field.name = "option_bits";
    field.numbers[0] = 7;
    ASSERT_TRUE(env.facade()->GetProfileAmendment({field, field}));
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->text, "bits-2+profile");

    ASSERT_TRUE(env.facade()->GetExtraProfileSettings());
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnGetExtraProfileSettingsFinished);
    EXPECT_EQ(p->result, 0u);
    EXPECT_EQ(p->text, "https://localhost/account/terminate");

    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find("4711"), std::string::npos) << line.text;
}

// Each failure of the settings, PIN, option-key and amendment calls: the settings and PIN results
// are posted with the failure (empty PIN), the option-key answer with an empty address, and a
// failed amendment is not posted at all.
TEST_F(ProfileMailWeb, ProfileFailuresEndInTheirResult) {
    struct Case {
        const char *name;
        fakeweb::Switch sw;
        unsigned settings; // expected result; 0 means "any transport code"
        unsigned options;
    };
    const Case cases[] = {
        {"web code", {fakeweb::Switch::ResultCode, 30021149}, 30021149, 30021149},
        {"missing sub-message", {fakeweb::Switch::MissingSubMessage}, 5002, 0xFFFFFFFF /* 0 with no address */},
        {"malformed", {fakeweb::Switch::Malformed}, 5002, 5002},
        {"http error", {fakeweb::Switch::HttpError, 503}, 503, 503},
        {"dropped", {fakeweb::Switch::Drop}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *path :
             {fakeweb::path::kSettings, fakeweb::path::kProfileOptions, fakeweb::path::kProfileAmendment})
            env.web().SetSwitch(path, c.sw);
        auto check = [&](unsigned got, unsigned expected) {
            if (expected == 0)
                EXPECT_NE(got, 0u);
            else
                EXPECT_EQ(got, expected);
        };
        ASSERT_TRUE(env.facade()->GetKRSettings("room_settings"));
        auto p = Next();
        ASSERT_TRUE(p);
        check(p->result, c.settings);
        ASSERT_TRUE(env.facade()->GetPKRPinCode());
        p = Next();
        ASSERT_TRUE(p);
        check(p->result, c.settings);
        EXPECT_EQ(p->text, "");
        ASSERT_TRUE(env.facade()->GetExtraProfileSettings());
        p = Next();
        ASSERT_TRUE(p);
        if (c.options == 0xFFFFFFFF)
            EXPECT_EQ(p->result, 0u);
        else
            check(p->result, c.options);
        EXPECT_EQ(p->text, "");

        // A failed amendment posts nothing: the next post is the settings answer sent after it.
        const size_t amendments = env.web().RequestsTo(fakeweb::path::kProfileAmendment).size();
        ASSERT_TRUE(env.facade()->GetProfileAmendment({}));
        ASSERT_TRUE(krctest::RunUntil(
            [&] { return env.web().RequestsTo(fakeweb::path::kProfileAmendment).size() > amendments; }));
        env.web().ClearSwitches();
        ASSERT_TRUE(env.facade()->GetKRSettings("after"));
        p = Next();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->key, KEY_OnGetKRSettingsFinished);
        EXPECT_EQ(p->result, 0u);
    }
}

TEST_F(ProfileMailWeb, MailsCarryOnlyThePresentFields) {
    // Invitation: recipient and meeting id are required.
    EXPECT_FALSE(env.facade()->SendMeetingInvitation("", "m-1", "a@b", "ctx"));
    EXPECT_FALSE(env.facade()->SendMeetingInvitation("to@b", "", "a@b", "ctx"));
    EXPECT_FALSE(env.facade()->SendMeetingFeedbackEmail("", "room", "1", "2", "3", "ctx"));
    KRCReleaseCalendarEventEmailInfo release;
    EXPECT_FALSE(env.facade()->SendReleaseCalendarEventEmail(release, "ctx"));
    EXPECT_TRUE(env.web().RequestsTo(fakeweb::path::kEmail).empty());

    ASSERT_TRUE(env.facade()->SendMeetingInvitation("to@b", "m-1", "a@b", "ctx-1"));
    auto p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnSendEmailFinished);
    EXPECT_EQ(p->result, 0u);
    Json::Value sent = ParseJson(env.web().RequestsTo(fakeweb::path::kEmail).back().body);
    EXPECT_EQ(sent["email"]["emailTemplateType"].asInt(), 4);
    EXPECT_EQ(sent["email"]["meetinginviteinfo"]["meetingId"].asString(), "m-1");
    EXPECT_FALSE(sent["email"]["meetinginviteinfo"].isMember("meetingIdHash"));
    EXPECT_FALSE(sent["email"].isMember("meetingfeedbackinfo"));
    EXPECT_EQ(sent["context"].asString(), "ctx-1");

    ASSERT_TRUE(env.facade()->SendMeetingFeedbackEmail("to@b", "", "123", "", "9.1", "ctx"));
    ASSERT_TRUE(Next());
    sent = ParseJson(env.web().RequestsTo(fakeweb::path::kEmail).back().body);
    EXPECT_EQ(sent["email"]["emailTemplateType"].asInt(), 3);
    EXPECT_EQ(sent["email"]["meetingfeedbackinfo"].getMemberNames(),
              (std::vector<std::string>{"krcVersion", "meetingNumber"}));

    // An event type outside 0-2 is left out; the four always-sent texts are present even when empty.
    release.recipient = "it@b";
    for (int type : {7, 0}) {
        release.eventType = type;
        ASSERT_TRUE(env.facade()->SendReleaseCalendarEventEmail(release, "ctx"));
        ASSERT_TRUE(Next());
        sent = ParseJson(env.web().RequestsTo(fakeweb::path::kEmail).back().body);
        const Json::Value &info = sent["email"]["releasecalendareventinfo"];
        EXPECT_EQ(info.isMember("calendarEventType"), type == 0) << type;
        EXPECT_TRUE(info.isMember("creator") && info["creator"].asString().empty());
        EXPECT_FALSE(info.isMember("releaseTime"));
    }

    // The report to IT is sent without a recipient; the request id reaches the caller.
    Text requestId;
    ASSERT_TRUE(env.facade()->SendReportIssueToITEmail("", "10:00", {{11, "Display"}, {12, ""}}, "", "ctx", requestId));
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_FALSE(requestId.empty());
    EXPECT_EQ(p->id, requestId.str());
    sent = ParseJson(env.web().RequestsTo(fakeweb::path::kEmail).back().body);
    EXPECT_EQ(sent["email"]["emailToAddress"].asString(), "");
    const Json::Value &it = sent["email"]["reportroomissuetoitinfo"];
    ASSERT_EQ(it["issue"].size(), 2u);
    EXPECT_EQ(it["issue"][0]["name"].asString(), "Display");
    EXPECT_FALSE(it["issue"][1].isMember("name"));
    EXPECT_EQ(it["issue"][1]["id"].asInt(), 12);
    EXPECT_FALSE(it.isMember("contactEmail"));
}

// The common service's mail and report calls reach the web through its facade; the result of its
// report to IT reaches the application as an e-mail of response type 9.
TEST_F(ProfileMailWeb, TheCommonServiceForwardsMailsAndReportsAndNamesTheReportToIT) {
    struct MailSink : krctest::StoreCommonServiceSink {
        void OnSendEmailFinished(const Text &id, int32_t type, unsigned int result) override {
            mails.push_back(id.str() + " " + std::to_string(type) + " " + std::to_string(result));
        }
        std::vector<std::string> mails;
    };
    auto sink = std::make_shared<MailSink>();
    KRCCommonService *common = env.common();
    common->RegisterSink(sink);

    ASSERT_TRUE(common->SendReportIssueToITEmail("", "10:00", {{11, "Display"}}, "", "ctx"));
    auto p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnSendEmailFinished);
    EXPECT_EQ(sink->mails, std::vector<std::string>{p->id + " 9 0"});
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kEmail).size(), 1u);
    // Only its first result is the report's: a later one of the same id is a plain mail.
    env.router()->PostNotification<const Text &, unsigned>(KEY_OnSendEmailFinished, Text(p->id), 0);
    EXPECT_EQ(sink->mails.back(), p->id + " 1 0");
    ASSERT_TRUE(Next()); // the repost itself

    KRCReleaseCalendarEventEmailInfo release;
    release.recipient = "it@b";
    ASSERT_TRUE(common->SendReleaseCalendarEventEmail(release, "ctx"));
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(sink->mails.back(), p->id + " 1 0") << "a plain mail";
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kEmail).size(), 2u);

    ASSERT_TRUE(common->SendReport("t1", "", "t2", "t3", "t4", "t5", {"a"}));
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnSendReportFinished);
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kReport).size(), 1u);

    const size_t requests = env.web().Requests().size();
    EXPECT_FALSE(common->SendUsageLog("a", "b", "c", {}));
    EXPECT_EQ(env.web().Requests().size(), requests) << "usage logs are never sent";
}

TEST_F(ProfileMailWeb, FeedbackBindingReportAndLogsArePostedWithTheirRequestType) {
    ASSERT_TRUE(env.facade()->SendFeedback("form", "", "", ""));
    auto p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnSendFeedbackFinished);
    EXPECT_EQ(p->type, 2u);
    EXPECT_EQ(p->result, 0u);
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kFeedback).back().body.find("field."), std::string::npos);

    ASSERT_TRUE(env.facade()->SetCloudRecordingNotificationEmail("acct", 42, "rec@b"));
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnBindKeyValueFinished);
    EXPECT_EQ(p->type, 3u);
    EXPECT_EQ(p->result, 0u);
    EXPECT_NE(env.web().RequestsTo(fakeweb::path::kKeyValueBind).back().body.find("key=cmr_notification_email"),
              std::string::npos);

    ASSERT_TRUE(env.facade()->SendReport("t1", "", "t2", "t3", "t4", "t5", {"a"}));
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnSendReportFinished);
    EXPECT_EQ(p->type, 6u);
    EXPECT_EQ(p->result, 0u);
    const Json::Value report = ParseJson(env.web().RequestsTo(fakeweb::path::kReport).back().body);
    EXPECT_TRUE(report["values"].isMember("from"));
    EXPECT_EQ(report["texts"][1].asString(), "t2");

    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/krc-client.log";
    std::ofstream(path) << "line one\n";
    ASSERT_TRUE(env.facade()->SendClientLogFiles(path));
    p = Next();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->key, KEY_OnSendClientLogsFinished);
    EXPECT_EQ(p->type, 7u);
    EXPECT_EQ(p->result, 0u);
    const auto files = env.web().RequestsTo(fakeweb::path::kClientLogs).back().files;
    ASSERT_EQ(files.count("krc-client.log"), 1u);
    EXPECT_EQ(files.at("krc-client.log"), "line one\n");
    std::remove(path.c_str());
    EXPECT_FALSE(env.facade()->SendClientLogFiles(dir + "/no-such.log"));
    EXPECT_FALSE(env.facade()->SendUsageLog("a", "b", "c", {}));
}

// Every failure switch on the mail, feedback, binding, report and log calls ends in a non-zero
// result: the web's code, the HTTP status, 5002 for an unreadable answer or the transport's code.
TEST_F(ProfileMailWeb, MailAndReportFailuresAreNeverSuccess) {
    const std::string log = ::testing::TempDir() + "/krc-fail.log";
    std::ofstream(log) << "x";
    struct Call {
        const char *path;
        std::function<bool()> send;
    };
    const Call calls[] = {
        {fakeweb::path::kEmail, [&] { return env.facade()->SendMeetingInvitation("to@b", "m", "", ""); }},
        {fakeweb::path::kFeedback, [&] { return env.facade()->SendFeedback("f", "5", "", ""); }},
        {fakeweb::path::kKeyValueBind, [&] { return env.facade()->SetCloudRecordingNotificationEmail("a", 1, "r@b"); }},
        {fakeweb::path::kReport, [&] { return env.facade()->SendReport("", "", "", "", "", "", {}); }},
        {fakeweb::path::kClientLogs, [&] { return env.facade()->SendClientLogFiles(log); }},
    };
    struct Sw {
        fakeweb::Switch sw;
        unsigned expected; // 0: any non-zero transport code
    };
    const Sw switches[] = {{{fakeweb::Switch::ResultCode, 30055017}, 30055017},
                           {{fakeweb::Switch::Malformed}, 5002},
                           {{fakeweb::Switch::HttpError, 500}, 500},
                           {{fakeweb::Switch::Drop}, 0}};
    for (const Call &call : calls)
        for (const Sw &s : switches) {
            SCOPED_TRACE(std::string(call.path) + " switch " + std::to_string(s.sw.kind));
            env.web().SetSwitch(call.path, s.sw);
            ASSERT_TRUE(call.send());
            auto p = Next();
            ASSERT_TRUE(p);
            if (s.expected)
                EXPECT_EQ(p->result, s.expected);
            else
                EXPECT_NE(p->result, 0u);
            env.web().ClearSwitches();
        }
    std::remove(log.c_str());
}
