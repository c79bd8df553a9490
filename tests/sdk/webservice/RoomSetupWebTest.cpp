// Room set-up by code, room set-up of the account (calendars, locations) and the room directory
// against the fake web: what each call sends, what its result key carries, and each call's
// success and failures at its key. The calls of the account carry the session of a sign-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "FakeRoomSetup.h"
#include "FakeSignIn.h"
#include "StoreCommonServiceSink.h"
#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRCWebServiceReceiver.h"
#include "WebTestEnv.h"

namespace room_setup_web_test {

using namespace KRC;
using namespace webtest;
using namespace TX_webservice;
using Text = Pmx::CStringT<char>;
using Sensitive = Pmx::CSensitiveStringT<char>;
using R = KRCWebServiceReceiver;

namespace {

struct PhoneSink : krctest::StoreCommonServiceSink {
    Text OnGetClientSubAgent() override { return Text("PHONE-KRC"); }
    Text OnGetClientGUID() override { return Text("guid-phone-1"); }
};

struct Post {
    std::string key;
    unsigned code = 0;
    std::string text; // a summary of the values posted
};

// True when the capture holds exactly this line at this level: "KRCSDK: [<object>::<method>] " + text + " ", whatever
// the object.
bool HasCoreLine(const logging::ScopedLogCapture &log, int level, const std::string &method, const std::string &text) {
    const std::string head = "KRCSDK: [0x", tail = "::" + method + "] " + text + " ";
    for (const auto &l : log.Lines()) {
        if (l.level != level || l.text.size() <= head.size() + tail.size()) continue;
        if (l.text.compare(0, head.size(), head) != 0) continue;
        if (l.text.compare(l.text.size() - tail.size(), tail.size(), tail) != 0) continue;
        const std::string object = l.text.substr(head.size(), l.text.size() - head.size() - tail.size());
        if (object.find_first_not_of("0123456789abcdef") == std::string::npos) return true;
    }
    return false;
}

int Depth(const roomLocationTree_s &t) {
    int d = 0;
    for (const auto &c : t.children)
        d = std::max(d, Depth(c));
    return d + 1;
}

int Depth(const RoomLocationInfo_s &t) {
    int d = 0;
    for (const auto &c : t.children)
        d = std::max(d, Depth(c));
    return d + 1;
}

class RoomSetupWeb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        auto add = [this](const char *key, auto fn) { env.router()->AddObserver(key, this, fn); };
        auto post = [this](const char *key, unsigned code, std::string text) {
            posts.push_back({key, code, std::move(text)});
        };
        add(KEY_OnQueryWithParingCodeFinished,
            R::ParingCodeDone([=](unsigned c, const Text &t1, const Text &t2, int n1, int n2,
                                  const KRHandShakePassiveInfo_s &info, int deploy) {
                post(KEY_OnQueryWithParingCodeFinished, c,
                     t1.str() + "|" + t2.str() + "|" + std::to_string(n1) + "|" + std::to_string(n2) + "|" +
                         info.token.str() + "|" + info.tlsInfo.krFingerPrint.str() + "|" + std::to_string(deploy));
            }));
        add(KEY_OnQueryBindingCodeFinished,
            R::BindingCodeDone([=](unsigned c, const Text &t1, int n1, int n2, int n3, const Text &t2, const Text &t3) {
                post(KEY_OnQueryBindingCodeFinished, c,
                     t1.str() + "|" + std::to_string(n1) + "|" + std::to_string(n2) + "|" + std::to_string(n3) + "|" +
                         t2.str() + "|" + t3.str());
            }));
        add(KEY_OnCheckStatusWithBindingCodeFinished,
            R::BindingStatusDone([=](unsigned c, const Text &a, const Text &b) {
                post(KEY_OnCheckStatusWithBindingCodeFinished, c, a.str() + "|" + b.str());
            }));
        add(KEY_RoDoruPresenceListCalendarFinished,
            R::CalendarListDone([=](unsigned c, const std::vector<roomCalendarService_s> &s) {
                post(KEY_RoDoruPresenceListCalendarFinished, c,
                     s.empty() ? "" : s[0].text2.str() + "|" + s[0].entries.at(0).text3.str());
            }));
        add(KEY_RoDoruPresenceListLocationFinished, R::LocationListDone([=](unsigned c, const roomLocationTree_s &t) {
                post(KEY_RoDoruPresenceListLocationFinished, c,
                     c == 0 ? t.text1.str() + "|" + std::to_string(Depth(t)) : "");
            }));
        add(KEY_OnAssignRoomCalendarFinished,
            R::AssignCalendarDone([=](unsigned c, int action, int type, const roomCalendarResource_s &r) {
                post(KEY_OnAssignRoomCalendarFinished, c,
                     std::to_string(action) + "|" + std::to_string(type) + "|" + r.resourceId.str() + "|" +
                         r.resourceName.str() + "|" + r.resourceEmail.str());
            }));
        add(KEY_OnAssignRoomLocationFinished,
            R::AssignLocationDone([=](unsigned c, const Sensitive &passcode, const R::PasscodeRules &rules) {
                post(KEY_OnAssignRoomLocationFinished, c,
                     passcode.str() + "|" + std::to_string(rules.size()) +
                         (rules.empty() ? "" : "|" + rules[0].rule.str() + "|" + std::to_string(rules[0].number)));
            }));
        add(KEY_OnKRGetRoomLocationIDFinished,
            R::RoomLocationIDDone([=](unsigned c, const Text &a, const Text &b, const Text &room) {
                post(KEY_OnKRGetRoomLocationIDFinished, c, a.str() + "|" + b.str() + "|" + room.str());
            }));
        add(KEY_OnKRGetLocationInfoFinished,
            R::LocationInfoDone([=](unsigned c, const Text &name, const Text &location, const RoomLocationInfo_s &i) {
                post(KEY_OnKRGetLocationInfoFinished, c,
                     name.str() + "|" + location.str() + "|" + i.text1.str() + "|" + std::to_string(Depth(i)));
            }));
        add(KEY_OnCreateRoomFinished, R::CreateRoomDone([=](unsigned c, const Text &id, const Sensitive &passcode,
                                                            KRRoomType type, int n, const R::PasscodeRules &rules) {
                post(KEY_OnCreateRoomFinished, c,
                     id.str() + "|" + passcode.str() + "|" + std::to_string(type) + "|" + std::to_string(n) + "|" +
                         std::to_string(rules.size()));
            }));
        add(KEY_OnUpdateRoomFinished, R::UpdateRoomDone([=](unsigned c, const Text &name, const R::PasscodeRules &r) {
                post(KEY_OnUpdateRoomFinished, c, name.str() + "|" + std::to_string(r.size()));
            }));
        add(KEY_OnKRGetAllRoomsFinished,
            R::AllRoomsDone([=](unsigned c, const Text &next, const std::vector<KaloRoomInfo_s> &rooms) {
                post(KEY_OnKRGetAllRoomsFinished, c,
                     next.str() + "|" + std::to_string(rooms.size()) +
                         (rooms.empty() ? "" : "|" + rooms[1].text1.str() + "|" + rooms[1].texts.at(0).str()));
            }));
        add(KEY_OnListPersonalKaloRoomsFinished,
            R::PersonalRoomsDone([=](unsigned c, const std::vector<KRCRoomInfo> &r) {
                std::string s = std::to_string(r.size());
                for (const auto &room : r)
                    s += "|" + room.text1.str() + "|" + std::to_string(room.number) + "|" + room.text5.str() + "|" +
                         room.text6.str() + room.text7.str();
                post(KEY_OnListPersonalKaloRoomsFinished, c, s);
            }));
        add(KEY_OnKRGetRoomInfoFinished,
            R::RoomInfoDone([=](unsigned c, const Text &a2, const Text &a3, const Text &a4, const Text &a5,
                                const Text &a6, const Text &a7, const Text &a9, const Text &a11, const Text &a17,
                                int n1, int n2, int64_t n64, const KRHandShakePassiveInfo_s &info) {
                post(KEY_OnKRGetRoomInfoFinished, c,
                     a2.str() + a3.str() + a4.str() + a5.str() + a6.str() + a7.str() + a9.str() + a11.str() +
                         a17.str() + "|" + std::to_string(n1) + "|" + std::to_string(n2) + "|" + std::to_string(n64) +
                         "|" + info.token.str());
            }));
    }
    void TearDown() override { env.router()->RemoveObserver(this); }
    // Signs in, so that the calls of the account carry a session.
    void SignIn() {
        size_t logins = 0;
        env.router()->AddObserver(KEY_OnLoginFinished, &logins,
                                  R::LoginDone([&](const LoginResponse_s &) { ++logins; }));
        ASSERT_EQ(env.facade()->Login("user@example.test", Sensitive("pass-word-1"), ""), 1);
        ASSERT_TRUE(krctest::RunUntil([&] { return logins == 1; })) << "the sign-in";
        env.router()->RemoveObserver(&logins);
        ASSERT_FALSE(env.api()->GetKaloSessionID().empty());
    }
    Post Next() {
        const size_t want = seen + 1;
        EXPECT_TRUE(krctest::RunUntil([&] { return posts.size() >= want; })) << "a post on webServiceRouter";
        return posts.size() >= want ? posts[seen++] : Post{"(none)", 0, ""};
    }
    std::string Form(const char *path) {
        const auto sent = env.web().RequestsTo(path);
        return sent.empty() ? std::string() : sent.back().body;
    }

    struct Call {
        const char *name;
        const char *path;
        const char *key;
        std::function<int(KRCWebService &)> run;
        std::string expected; // the summary of a success
    };
    // Each call's success and failures (HTTP error, a reply that is not JSON, a success without its
    // data, a dropped connection, a refused certificate) at its key with its code. entity: the call
    // goes through the room web service (a refused certificate is 5003; a success without data is
    // a success with an empty answer).
    void RunFamily(const std::vector<Call> &calls, bool entity = false) {
        kwebtest::TestPki otherPki;
        ASSERT_TRUE(otherPki.ok());
        fakeweb::FakeWeb untrusted(otherPki.certFile(), otherPki.keyFile());
        ASSERT_TRUE(untrusted.Start()) << untrusted.StartError();
        enum Outcome { Success, HttpError, Malformed, NoData, Dropped, CertificateRefused };
        for (const Call &call : calls)
            for (Outcome outcome : {Success, HttpError, Malformed, NoData, Dropped, CertificateRefused}) {
                SCOPED_TRACE(std::string(call.name) + ", outcome " + std::to_string(outcome));
                env.web().ClearSwitches();
                env.api()->SetWebDomain(outcome == CertificateRefused ? untrusted.Domain() : env.web().Domain());
                const fakeweb::Switch switches[] = {{},
                                                    {fakeweb::Switch::HttpError, 503},
                                                    {fakeweb::Switch::Malformed},
                                                    {fakeweb::Switch::MissingSubMessage},
                                                    {fakeweb::Switch::Drop},
                                                    {}};
                env.web().SetSwitch(call.path, switches[outcome]);
                ASSERT_EQ(call.run(*env.facade()), 1);
                const Post p = Next();
                EXPECT_EQ(p.key, call.key);
                switch (outcome) {
                case Success:
                    EXPECT_EQ(p.code, 0u);
                    EXPECT_EQ(p.text, call.expected);
                    break;
                case HttpError:
                    EXPECT_EQ(p.code, 503u);
                    break;
                case Malformed:
                    EXPECT_EQ(p.code, 5002u);
                    break;
                case NoData:
                    EXPECT_EQ(p.code, entity ? 0u : 5002u);
                    break;
                case Dropped:
                    EXPECT_TRUE(p.code > 0 && p.code < 100) << p.code; // the transport's code
                    break;
                case CertificateRefused:
                    EXPECT_EQ(p.code, entity ? 5003u : 60u);
                    EXPECT_TRUE(untrusted.Requests().empty());
                    break;
                }
            }
        env.api()->SetWebDomain(env.web().Domain());
    }

    WebEnv env;
    std::vector<Post> posts;
    size_t seen = 0;
};

} // namespace

TEST_F(RoomSetupWeb, CodeCallsEndAtTheirKeysOnSuccessAndOnEachFailure) {
    RunFamily({
        {"pairing code", fakeweb::path::kSetupPairingQuery, KEY_OnQueryWithParingCodeFinished,
         [](KRCWebService &f) { return f.QueryWithParingCode(fakeweb::kFakePairingCode, "dev-1", "", "", "", ""); },
         "room-1|Board room|2|3|hs-token-1|ZmluZ2VycHJpbnQ=|1"},
        {"binding code", fakeweb::path::kSetupBindingQuery, KEY_OnQueryBindingCodeFinished,
         [](KRCWebService &f) { return f.QueryBindingCode("dev-1", "app-1", "", "", "1,2", "3"); },
         "BIND-CODE-1|600|5|1|https://localhost/bind|room-1"},
        {"binding status", fakeweb::path::kSetupBindingStatus, KEY_OnCheckStatusWithBindingCodeFinished,
         [](KRCWebService &f) { return f.CheckStatusWithBindingCode(fakeweb::kFakeBindingCode, "dev-1", ""); },
         "bound:dev-1|BIND-CODE-1"},
    });
}

TEST_F(RoomSetupWeb, CodeCallsPlaceTheirInputsAndReadTheDeployFlag) {
    // Only the code: the device-info record carries nothing but its first number.
    ASSERT_EQ(env.facade()->QueryWithParingCode(fakeweb::kFakePairingCode, "", "", "", "", ""), 1);
    Next();
    EXPECT_EQ(Form(fakeweb::path::kSetupPairingQuery), "code=PAIR-CODE-1&device.number1=1");
    ASSERT_EQ(env.facade()->QueryWithParingCode(fakeweb::kFakePairingCode, "a", "b", "c", "d", "e"), 1);
    Next();
    EXPECT_EQ(Form(fakeweb::path::kSetupPairingQuery),
              "code=PAIR-CODE-1&device.number1=1&device.text1=a&device.text2=b&device.text4=c&device.text5=d&"
              "device.text6=e");
    EXPECT_EQ(env.facade()->QueryWithParingCode("", "a", "", "", "", ""), 0);

    // The last complete "enable_deploy_code" option decides; only the value 1 sets the flag, read as the shared
    // decimal reader reads numbers (a leading sign allowed).
    using O = fakeweb::FakeOption;
    const std::pair<std::vector<O>, char> cases[] = {
        {{{"enable_deploy_code", "1"}, {"enable_deploy_code", "0"}}, '0'},
        {{{"enable_deploy_code", "0"}, {"enable_deploy_code", "1"}}, '1'},
        {{{"enable_deploy_code", "2"}}, '0'},
        {{{"enable_deploy_code", "+1"}}, '1'},
        {{{"enable_deploy_code", "1"}, {"enable_deploy_code", std::nullopt}}, '1'},
        {{{std::nullopt, "1"}, {"other", "1"}, {"enable_deploy_code", "x"}}, '0'},
        {{}, '0'},
    };
    for (const auto &[options, flag] : cases) {
        fakeweb::SetPairingCodeOptions(env.web(), options);
        ASSERT_EQ(env.facade()->QueryWithParingCode(fakeweb::kFakePairingCode, "", "", "", "", ""), 1);
        const Post p = Next();
        EXPECT_EQ(p.text.back(), flag) << options.size() << " option(s)";
    }

    // Both support options go out, also with empty values; the status check swaps its first two.
    logging::ScopedLogCapture log;
    ASSERT_EQ(env.facade()->QueryBindingCode("dev 1&x=y", "", "t3", "", "", ""), 1);
    EXPECT_EQ(Next().code, 0u);
    std::string form = Form(fakeweb::path::kSetupBindingQuery);
    for (const char *field : {"device.option.supportRoomTypeOption=&", "device.option.supportLoginTypeOption=&",
                              "device.text1=dev%201%26x%3Dy&", "device.text2=&", "device.text23=t3"})
        EXPECT_NE(form.find(field), std::string::npos) << field << " in " << form;
    ASSERT_EQ(env.facade()->QueryBindingCode("dev-1", "", "", "t4", "1,2", "+01:00"), 1);
    Next();
    form = Form(fakeweb::path::kSetupBindingQuery);
    for (const char *field : {"device.option.supportRoomTypeOption=1%2C2",
                              "device.option.supportLoginTypeOption=%2B01%3A00", "device.text3=t4"})
        EXPECT_NE(form.find(field), std::string::npos) << field << " in " << form;
    EXPECT_TRUE(log.Contains("[WebService::QueryBindingCode] Emit request:TXWS-"));
    ASSERT_EQ(env.facade()->CheckStatusWithBindingCode("a", fakeweb::kFakeBindingCode, "c"), 1);
    const Post p = Next();
    EXPECT_EQ(Form(fakeweb::path::kSetupBindingStatus), "bindingCode=a&deviceId=BIND-CODE-1&extra=c");
    EXPECT_EQ(p.text.substr(p.text.find('|') + 1), "a");
    EXPECT_TRUE(log.Contains("[WebService::CheckStatusWithBindingCode] Emit request:TXWS-"));
}

TEST_F(RoomSetupWeb, SetupCallsEndAtTheirKeysOnSuccessAndOnEachFailure) {
    SignIn();
    RunFamily({
        {"calendar list", fakeweb::path::kSetupCalendarList, KEY_RoDoruPresenceListCalendarFinished,
         [](KRCWebService &f) { return f.KaloPresenceCalendarList("ews"); }, "Calendar ews|board@example.test"},
        {"location list", fakeweb::path::kSetupLocationList, KEY_RoDoruPresenceListLocationFinished,
         [](KRCWebService &f) { return f.KaloPresenceLocationList(); }, "loc-1|3"},
        {"assign location", fakeweb::path::kSetupLocationAssign, KEY_OnAssignRoomLocationFinished,
         [](KRCWebService &f) { return f.AssignRoomLocation("room-1", "", 5); }, "pc-secret-1|1|digits|6"},
        {"room location", fakeweb::path::kSetupLocationParent, KEY_OnKRGetRoomLocationIDFinished,
         [](KRCWebService &f) { return f.GetRoomLocationID("room-1"); }, "loc-2|Floor 1|room-1"},
        {"location info", fakeweb::path::kSetupLocationInfo, KEY_OnKRGetLocationInfoFinished,
         [](KRCWebService &f) { return f.GetLocationInfo("loc-2"); }, "Floor 1|loc-2|loc-2|2"},
    });
    RunFamily({{"assign calendar", fakeweb::path::kCalendarAssign, KEY_OnAssignRoomCalendarFinished,
                [](KRCWebService &f) { return f.AssignRoomCalendar("board@example.test", 1, 3, "svc-1", "", "res-1"); },
                "1|3|res-1|Board room|"}},
              true);
}

TEST_F(RoomSetupWeb, SetupCallsSendWhatTheyAreGiven) {
    SignIn();
    logging::ScopedLogCapture log;
    ASSERT_EQ(env.facade()->KaloPresenceCalendarList(""), 1);
    Next();
    EXPECT_EQ(Form(fakeweb::path::kSetupCalendarList), "");
    EXPECT_EQ(env.web().RequestsTo(fakeweb::path::kSetupCalendarList).back().cookies.at("kak"),
              env.api()->GetKaloSessionID().str());

    // The request-class calendar assignment needs its first text and posts nothing.
    EXPECT_EQ(env.facade()->AssignRoomCalendar("", "svc", "", ""), 0);
    ASSERT_EQ(env.facade()->AssignRoomCalendar("room-1", "", "", ""), 1);
    ASSERT_TRUE(
        krctest::RunUntil([&] { return env.web().RequestsTo(fakeweb::path::kSetupCalendarAssign).size() == 1; }));
    EXPECT_EQ(Form(fakeweb::path::kSetupCalendarAssign), "room=room-1");
    EXPECT_EQ(env.facade()->AssignRoomLocation("", "loc", 1), 0);

    // The JSON calendar assignment refuses other action types and leaves out empty texts.
    for (int action : {2, -1}) {
        EXPECT_EQ(env.facade()->AssignRoomCalendar("board@example.test", action, 0, "", "", ""), 0);
        EXPECT_TRUE(log.Contains("[WebService::AssignRoomCalendar] Failed to emit request"));
    }
    EXPECT_EQ(env.facade()->AssignRoomCalendar("", 0, 0, "", "", ""), 0);
    EXPECT_TRUE(log.Contains("[kKRAssignCalendarProtocol::ConstructHttp] roomEmail is empty."));
    ASSERT_EQ(env.facade()->AssignRoomCalendar("board@example.test", 0, 4, "", "mail@example.test", ""), 1);
    EXPECT_EQ(Next().text, "0|4|res-new|Board room|mail@example.test");
    Json::Value body;
    std::istringstream in(env.web().RequestsTo(fakeweb::path::kCalendarAssign).back().body);
    std::string errors;
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &body, &errors));
    EXPECT_FALSE(body.isMember("serviceId"));
    EXPECT_FALSE(body.isMember("resourceId"));
    EXPECT_EQ(body["calendarType"].asInt(), 4);
    EXPECT_TRUE(log.Contains("[WebService::AssignRoomCalendar] Emit request:TXWS-"));

    // An empty room still asks; the room text comes back as it was sent. The receiver's line ends as
    // every line of the facade and the receiver ends.
    ASSERT_EQ(env.facade()->GetRoomLocationID(""), 1);
    EXPECT_EQ(Next().text, "|Floor 1|");
    EXPECT_TRUE(HasCoreLine(log, 2, "OnKRGetRoomLocationIDFinished",
                            "NC_PostNotification: type = OnKRGetRoomLocationIDFinished"));
    EXPECT_FALSE(log.Contains("pc-secret-1"));
}

TEST_F(RoomSetupWeb, DirectoryCallsEndAtTheirKeysOnSuccessAndOnEachFailure) {
    SignIn();
    RunFamily({
        {"create room", fakeweb::path::kSetupRoomAdd, KEY_OnCreateRoomFinished,
         [](KRCWebService &f) { return f.CreateNewRoom("Lab", Sensitive("4711"), KRRoomType_Room, ""); },
         "room-9|pc-new-1|1|1|1"},
        {"update room", fakeweb::path::kSetupRoomUpdate, KEY_OnUpdateRoomFinished,
         [](KRCWebService &f) { return f.UpdateRoomNameOrLockCode("room-9", "Lab 2", Sensitive("")); }, "Lab 2|1"},
        {"all rooms", fakeweb::path::kSetupRoomAll, KEY_OnKRGetAllRoomsFinished,
         [](KRCWebService &f) { return f.GetAllRooms(); }, "page-2|2|room-2|video"},
        {"personal rooms", fakeweb::path::kSetupRoomPersonal, KEY_OnListPersonalKaloRoomsFinished,
         [](KRCWebService &f) { return f.ListPersonalKaloRooms(); }, "1|pr-1|2|123456789|"},
        {"room info", fakeweb::path::kSetupRoomInfo, KEY_OnKRGetRoomInfoFinished,
         [](KRCWebService &f) { return f.RequestRoomInfo("room-1", ""); },
         "t2t3t4t5t6t7t9t11t17|10|11|1234567890123|hs-token-1"},
    });
}

TEST_F(RoomSetupWeb, DirectoryCallsSendWhatTheyAreGivenAndTheSessionOnlyToTheMakersHosts) {
    logging::ScopedLogCapture log;
    // Without a sign-in the account's calls go without a session and the web refuses them.
    ASSERT_EQ(env.facade()->GetAllRooms(), 1);
    EXPECT_EQ(Next().code, 401u);
    EXPECT_TRUE(env.web().RequestsTo(fakeweb::path::kSetupRoomAll).back().cookies.empty());
    SignIn();

    EXPECT_EQ(env.facade()->CreateNewRoom("", Sensitive("1"), KRRoomType_Room, "x"), 0);
    ASSERT_EQ(env.facade()->CreateNewRoom("Lab", Sensitive(""), KRRoomType_Personal, ""), 1);
    EXPECT_EQ(Next().text, "room-9|pc-new-1|2|1|1"); // the type asked for, not the web's
    EXPECT_EQ(Form(fakeweb::path::kSetupRoomAdd), "name=Lab&number=0&roomType=2&text4=");
    ASSERT_EQ(env.facade()->CreateNewRoom("Lab", Sensitive("lock-Code-9"), KRRoomType_Room, "t"), 1);
    Next();
    EXPECT_EQ(Form(fakeweb::path::kSetupRoomAdd), "lockCode=lock-Code-9&name=Lab&number=0&roomType=1&text4=t");
    EXPECT_EQ(env.facade()->UpdateRoomNameOrLockCode("", "n", Sensitive("")), 0);
    ASSERT_EQ(env.facade()->UpdateRoomNameOrLockCode("room-9", "", Sensitive("lock-2")), 1);
    EXPECT_EQ(Next().text, "|1"); // no new name: an empty name is posted
    EXPECT_EQ(Form(fakeweb::path::kSetupRoomUpdate), "lockCode=lock-2&number=0&room=room-9");
    ASSERT_EQ(env.facade()->RequestRoomInfo("a", "b"), 1);
    Next();
    EXPECT_EQ(Form(fakeweb::path::kSetupRoomInfo), "text1=a&text2=b"); // not a phone controller
    EXPECT_TRUE(log.Contains("[WebService::RequestRoomInfo] Emit request:TXWS-"));
    // A phone controller names itself in the device record: its device id and the number 9.
    auto phone = std::make_shared<PhoneSink>();
    env.common()->RegisterSink(phone);
    ASSERT_EQ(env.facade()->RequestRoomInfo("a", ""), 1);
    Next();
    EXPECT_EQ(Form(fakeweb::path::kSetupRoomInfo), "device.number1=9&device.text1=guid-phone-1&text1=a&text2=");
    for (const char *secret : {"lock-Code-9", "lock-2", "pc-new-1"})
        EXPECT_FALSE(log.Contains(secret)) << secret;

    // A web domain that is not the maker's never receives the session.
    const size_t before = env.web().Requests().size();
    env.api()->SetWebDomain("https://127.0.0.1:" + std::to_string(env.web().Port()));
    EXPECT_EQ(env.facade()->ListPersonalKaloRooms(), 0);
    EXPECT_TRUE(log.Contains("[WebService::ListPersonalKaloRooms] Failed to emit request"));
    ASSERT_TRUE(env.Barrier());
    EXPECT_EQ(env.Requests().size(), before);
    env.api()->SetWebDomain(env.web().Domain());
}

} // namespace room_setup_web_test
